/*
 * Checks a list of pointers against vectors of the expected pointers, with one item and with
 * several. Items are told apart by address and the ints behind them are never read, so arrays of
 * zeros serve as sources of distinct pointers.
 */
#include "database/code/small_pointer_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<int*> items_of(const SMALL_POINTER_LIST<int>& list)
{
    return std::vector<int*>(list.begin(), list.end());
}

} // namespace

TEST(SMALL_POINTER_LIST, keeps_order_as_it_grows_past_the_pointer_held_in_place)
{
    int values[9] = {};
    SMALL_POINTER_LIST<int> list;
    EXPECT_TRUE(list.empty());
    std::vector<int*> expected;
    for (int& value : values) {
        list.push_back(&value);
        expected.push_back(&value);
        // Compared after every push, so a pointer lost or reordered by growth is reported at the
        // size where it happens.
        ASSERT_EQ(items_of(list), expected) << "after " << expected.size();
    }
    EXPECT_EQ(list.size(), 9u);
    EXPECT_EQ(list[4], &values[4]);
    list[4] = &values[0];
    EXPECT_EQ(list[4], &values[0]) << "a slot can be written through";
}

TEST(SMALL_POINTER_LIST, erase_closes_up_in_order)
{
    int values[5] = {};
    // One held in place, and several on the heap.
    for (int count : { 1, 5 }) {
        SMALL_POINTER_LIST<int> list;
        for (int i = 0; i < count; ++i)
            list.push_back(&values[i]);
        int** found = std::find(list.begin(), list.end(), &values[0]);
        ASSERT_NE(found, list.end());
        list.erase(found);
        std::vector<int*> expected;
        for (int i = 1; i < count; ++i)
            expected.push_back(&values[i]);
        EXPECT_EQ(items_of(list), expected);
        if (count == 5) {
            // The list now holds the addresses of values 1, 2, 3 and 4. Erasing offset 3 drops the
            // last, with nothing behind it to move; erasing offset 1 then drops 2 and leaves 1 and
            // 3.
            list.erase(list.begin() + 3);
            expected.pop_back();
            list.erase(list.begin() + 1);
            expected.erase(expected.begin() + 1);
            EXPECT_EQ(items_of(list), expected);
        }
    }
}

TEST(SMALL_POINTER_LIST, moving_takes_the_items_and_leaves_the_other_empty)
{
    int values[3] = {};
    for (int count : { 1, 3 }) {
        SMALL_POINTER_LIST<int> list;
        for (int i = 0; i < count; ++i)
            list.push_back(&values[i]);
        SMALL_POINTER_LIST<int> other;
        // Two items are put in first so that the assignment has contents to replace, with fewer
        // items when count is 1 and with more when it is 3.
        other.push_back(&values[2]);
        other.push_back(&values[1]);
        other = std::move(list);
        EXPECT_EQ(other.size(), size_t(count));
        EXPECT_EQ(other[0], &values[0]);
        EXPECT_TRUE(list.empty());
        list.push_back(&values[1]);
        EXPECT_EQ(items_of(list), (std::vector<int*> { &values[1] })) << "the emptied list is usable";
        other.clear();
        EXPECT_TRUE(other.empty());
        other.push_back(&values[2]);
        EXPECT_EQ(items_of(other), (std::vector<int*> { &values[2] }));
    }
}
