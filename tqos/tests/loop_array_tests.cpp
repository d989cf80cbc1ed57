/*
 * Checks the ring container through its public calls, comparing both the order seen from the
 * oldest element and the slot numbers beneath it. The tests fill small rings past their capacity,
 * so logical index 0 and slot 0 come apart. Ownership is checked through the shared log
 * TRACKED::deleted, which each test using it must clear first.
 */
#include "tqos/containers/loop_array.h"
#include "tqos/tests/test_support.h"
#include "tqos/tests/tracked_object.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Copies the ring out oldest first, so tests can compare contents without depending on where the
// start lies.
template <typename ARRAY_TYPE>
std::vector<typename ARRAY_TYPE::ELEMENT> logical(const ARRAY_TYPE& ring)
{
    std::vector<typename ARRAY_TYPE::ELEMENT> result;
    for (int i = 0; i < ring.get_count(); ++i)
        result.push_back(ring.get(typename ARRAY_TYPE::INDEX_TYPE(i)));
    return result;
}
}

TEST(LOOP_ARRAY, full_ring_drops_the_oldest)
{
    LOOP_ARRAY<char, int8_t, 5> ring;
    std::vector<int> positions;
    for (char c = 'a'; c <= 'g'; ++c)
        positions.push_back(ring.add(c));
    // add returns the slot written, not the logical index: the sixth add wraps to slot 0 over 'a',
    // the seventh to slot 1 over 'b', which leaves the start at 2.
    EXPECT_EQ(positions, (std::vector<int> { 0, 1, 2, 3, 4, 0, 1 }));
    EXPECT_EQ(ring.get_count(), 5);
    EXPECT_EQ(ring.get_start(), 2);
    EXPECT_EQ(logical(ring), (std::vector<char> { 'c', 'd', 'e', 'f', 'g' }));
}

TEST(LOOP_ARRAY, remove_keeps_order_and_start)
{
    LOOP_ARRAY<int16_t, int8_t, 4> ring;
    for (int16_t v = 1; v <= 6; ++v)
        ring.add(v); // holds 3 4 5 6, start 2
    ring.remove(0, /*delete_removed=*/false, /*keep_order=*/false); // order is kept whatever the flag
    EXPECT_EQ(logical(ring), (std::vector<int16_t> { 4, 5, 6 }));
    // The start stays put, so the later elements have moved down one place to close the gap.
    EXPECT_EQ(ring.get_start(), 2);
    ring.remove(2);
    EXPECT_EQ(logical(ring), (std::vector<int16_t> { 4, 5 }));
    ring.add(7);
    ring.add(8);
    // 7 and 8 fill the ring again, so 9 pushes out 4.
    ring.add(9);
    EXPECT_EQ(logical(ring), (std::vector<int16_t> { 5, 7, 8, 9 }));
}

TEST(LOOP_ARRAY, positional_writes_are_ignored_and_bad_indices_reported)
{
    REPORT_CAPTURE capture;
    LOOP_ARRAY<int16_t, int8_t, 3> ring;
    ring.add(1);
    ring.add(2);
    EXPECT_EQ(ring.insert(7, 0), 0);
    ring.set(7, 0);
    ring.remove_range(0, 1);
    EXPECT_EQ(logical(ring), (std::vector<int16_t> { 1, 2 }));
    EXPECT_EQ(capture.bounds_reports(), 0u);

    EXPECT_EQ(ring.get_pointer(-1), nullptr);
    EXPECT_EQ(ring.get_pointer(2), nullptr);
    EXPECT_EQ(capture.bounds_reports(), 0u);
    // With two elements held, index 2 is outside although the capacity is 3. This write is
    // reported and must not reach the contents; the read below yields 0.
    ring.element(2) = 5;
    EXPECT_EQ(ring.get(3), 0);
    ring.remove(2); // outside the ring: reported, nothing moves
    ring.remove(-1);
    EXPECT_EQ(capture.bounds_reports(), 4u);
    EXPECT_EQ(logical(ring), (std::vector<int16_t> { 1, 2 }));

    LOOP_ARRAY<int16_t, int8_t, 3> empty;
    empty.remove(0);
    EXPECT_EQ(empty.get_count(), 0);
}

TEST(LOOP_ARRAY, history_written_and_read_back_keeps_logical_order)
{
    LOOP_ARRAY<int16_t, int8_t, 8> ring;
    for (int16_t v = 0; v < 11; ++v)
        ring.add(v);
    // The source holds 3 to 10 from slot 3; eight adds fill the copy exactly, so it never wraps.
    LOOP_ARRAY<int16_t, int8_t, 8> reloaded;
    for (int16_t v : logical(ring))
        reloaded.add(v);
    EXPECT_EQ(logical(reloaded), logical(ring));
    EXPECT_EQ(reloaded.get_start(), 0);
}

TEST(LOOP_ARRAY, clear_of_plain_ring_never_deletes)
{
    TRACKED::deleted.clear();
    // Lives on the stack, so the ring must not delete it even when asked to.
    TRACKED kept(1);
    LOOP_ARRAY<TRACKED*, int8_t, 2> ring;
    ring.add(&kept);
    ring.clear(/*delete_elements=*/true, /*free_memory=*/true);
    EXPECT_TRUE(TRACKED::deleted.empty());
    EXPECT_FALSE(ring.has_block());
}

TEST(DEL_LOOP_ARRAY, owns_and_deletes_what_it_drops)
{
    TRACKED::deleted.clear();
    {
        DEL_LOOP_ARRAY<TRACKED*, int8_t, 5> ring;
        ring.add(nullptr);
        for (int id = 2; id <= 5; ++id)
            ring.add(new TRACKED(id));
        ring.add(new TRACKED(6)); // drops the null oldest without a call
        EXPECT_TRUE(TRACKED::deleted.empty());
        ring.add(new TRACKED(7)); // drops 2
        EXPECT_EQ(TRACKED::deleted, (std::vector<int> { 2 }));

        ring.remove(0, /*delete_removed=*/true);
        EXPECT_EQ(TRACKED::deleted.back(), 3);
        TRACKED* handed_back = ring.get(0);
        ring.remove(0, /*delete_removed=*/false);
        // The caller owns 4 once it is removed undeleted, and this delete logs it.
        delete handed_back;

        ring.clear(/*delete_elements=*/true, /*free_memory=*/false); // oldest first, block kept
        EXPECT_EQ(TRACKED::deleted, (std::vector<int> { 2, 3, 4, 5, 6, 7 }));
        EXPECT_TRUE(ring.has_block());
        // Slot 0 again shows that clear also reset the start.
        EXPECT_EQ(ring.add(new TRACKED(8)), 0);
    }
    // The ring's destructor deleted the 8 it still held.
    EXPECT_EQ(TRACKED::deleted.back(), 8);
    EXPECT_EQ(TRACKED::deleted.size(), 7u);
}
