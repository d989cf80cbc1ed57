/*
 * Checks the linked list LLIST and its lazily made form LAZY_LLIST: moving all nodes from one list
 * to another, removing items during a walk, and refusing items past a limit. Contents are compared
 * through a forward pass over the nodes, with separate checks on the back links, the ends and the
 * count. Tests that go past a limit hold a REPORT_CAPTURE, whose boxes count the warnings.
 */
#include "database/code/llist.h"

#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Follows only the next links, so a wrong previous link would not show here.
std::vector<uint32_t> values_of(const LLIST<uint32_t>& list)
{
    std::vector<uint32_t> out;
    for (auto* node = list.get_first(); node; node = node->next)
        out.push_back(*node->item);
    return out;
}

} // namespace

TEST(LLIST, moving_all_nodes_appends_them_in_order_and_empties_the_other)
{
    LLIST<uint32_t> list;
    LLIST<uint32_t> other;
    list.append_copy(1);
    other.append_copy(2);
    other.append_copy(3);
    EXPECT_TRUE(list.append_all(other));
    EXPECT_EQ(values_of(list), (std::vector<uint32_t> { 1, 2, 3 }));
    // Two steps back from 3 cross the join between the lists and must reach 1.
    EXPECT_EQ(list.get_last()->previous->previous, list.get_first());
    EXPECT_EQ(other.get_count(), 0);
    EXPECT_EQ(other.get_first(), nullptr);
    EXPECT_EQ(other.get_last(), nullptr);
}

TEST(LLIST, a_walk_survives_the_removal_of_the_item_it_gave_and_of_the_next)
{
    LLIST<uint32_t> list;
    for (uint32_t value : { 5, 6, 7, 8 })
        list.append_copy(value);
    // The walk keeps the node it will give next: once 5 is given it holds 6, so removing 5 does
    // not disturb it.
    EXPECT_EQ(*list.start_walk(), 5u);
    EXPECT_TRUE(list.remove_matching([](uint32_t value) { return value == 5; }));
    EXPECT_EQ(*list.next_in_walk(), 6u);
    EXPECT_TRUE(list.remove_matching([](uint32_t value) { return value == 7; }))
        << "the node the cursor holds: the cursor moves on to its successor";
    EXPECT_FALSE(list.remove_matching([](uint32_t value) { return value == 7; }));
    // The cursor held 7 when that was removed and moved on to 8.
    EXPECT_EQ(*list.next_in_walk(), 8u);
    EXPECT_EQ(list.next_in_walk(), nullptr);
    EXPECT_EQ(values_of(list), (std::vector<uint32_t> { 6, 8 }));
    EXPECT_EQ(*list.get_last()->item, 8u);
    EXPECT_EQ(list.get_first()->next, list.get_last());
    EXPECT_EQ(list.get_count(), 2);
}

TEST(LLIST, a_full_list_refuses_more_with_a_warning)
{
    REPORT_CAPTURE reports;
    LLIST<uint32_t> list(3);
    for (uint32_t value = 0; value < 3; ++value)
        ASSERT_NE(list.append_copy(value), nullptr);
    EXPECT_EQ(list.append_copy(9), nullptr);
    EXPECT_EQ(list.get_count(), 3);
    EXPECT_EQ(reports.boxes.size(), 1u);

    LLIST<uint32_t> other;
    other.append_copy(10);
    list.append_all(other);
    EXPECT_EQ(list.get_count(), 3);
    EXPECT_EQ(other.get_count(), 1) << "what does not fit stays where it was";
    EXPECT_EQ(reports.boxes.size(), 2u);

    LLIST<uint32_t> byte_counted;
    // Makes 256 appends; the last finds 255 items and is refused.
    for (uint32_t value = 0; value < 256; ++value)
        byte_counted.append_copy(value);
    EXPECT_EQ(byte_counted.get_count(), 255) << "the count is a byte in the files";
}

TEST(LAZY_LLIST, reads_as_empty_until_used_and_keeps_its_limit)
{
    REPORT_CAPTURE reports;
    LAZY_LLIST<uint32_t, 2> list;
    EXPECT_EQ(list.get_count(), 0);
    EXPECT_EQ(list.get_first(), nullptr);
    // The test accepts any value, so false here means there was nothing to remove.
    EXPECT_FALSE(list.remove_matching([](uint32_t) { return true; }));

    LAZY_LLIST<uint32_t, 2> other;
    EXPECT_TRUE(list.append_all(other)) << "moving from a list never made";
    EXPECT_EQ(list.get_count(), 0);

    other.append_copy(1);
    other.append_copy(2);
    EXPECT_EQ(other.append_copy(3), nullptr) << "the limit holds";
    EXPECT_EQ(reports.boxes.size(), 1u);
    EXPECT_TRUE(list.append_all(other));
    EXPECT_EQ(values_of(list.get_list()), (std::vector<uint32_t> { 1, 2 }));
    EXPECT_EQ(other.get_count(), 0);
    // The list came into use through append_all, and still has the limit from its template
    // argument.
    EXPECT_EQ(list.get_list().get_limit(), 2);
    EXPECT_TRUE(list.remove_matching([](uint32_t value) { return value == 1; }));
    EXPECT_EQ(values_of(list.get_list()), (std::vector<uint32_t> { 2 }));
}
