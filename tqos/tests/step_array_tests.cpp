/*
 * Pins down how the stepped arrays, the owning arrays and the stack grow, refuse, remove and
 * delete. The template arguments are the element type, the index type, which limits the capacity,
 * and the growth step. The first tests use plain numbers and watch capacities and return values.
 * The owning ones store TRACKED objects, whose ids land in one shared list when they are deleted,
 * so a test can tell what was deleted, how often and in which order.
 */
#include "tqos/containers/step_array.h"
#include "tqos/tests/test_support.h"
#include "tqos/tests/tracked_object.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <vector>

namespace {
// Adds empty elements and notes the capacity only when it differs from the last one noted, so the
// result is the series of block sizes. A refused add leaves no trace in it.
template <typename ARRAY_TYPE>
std::vector<int64_t> capacities_while_adding(ARRAY_TYPE& array, int adds)
{
    std::vector<int64_t> seen;
    for (int i = 0; i < adds; ++i) {
        array.add(typename ARRAY_TYPE::ELEMENT {});
        if (seen.empty() || seen.back() != array.get_capacity())
            seen.push_back(array.get_capacity());
    }
    return seen;
}
}

TEST(STEP_ARRAY, grows_by_step_then_doubles)
{
    STEP_ARRAY<int32_t, int32_t, 10> ten;
    // The counts are the smallest that show the last size: the 11th add takes the capacity from 10
    // to 20 and the 21st to 40. With a step of 1, the 9th add brings 16.
    EXPECT_EQ(capacities_while_adding(ten, 21), (std::vector<int64_t> { 10, 20, 40 }));
    STEP_ARRAY<int32_t, int32_t, 1> one;
    EXPECT_EQ(capacities_while_adding(one, 9), (std::vector<int64_t> { 1, 2, 4, 8, 16 }));
}

TEST(STEP_ARRAY, growth_near_the_largest_capacity)
{
    // Plain stepped arrays jump to the largest capacity; owning ones creep.
    STEP_ARRAY<int32_t, int8_t, 5> plain;
    // Doubling 80 would give 160, more than an 8-bit signed index can count, so the 81st add goes
    // straight to 127.
    EXPECT_EQ(capacities_while_adding(plain, 81), (std::vector<int64_t> { 5, 10, 20, 40, 80, 127 }));
    DEL_STEP_ARRAY<TRACKED*, int8_t, 5> owning;
    // The owning array grows by a single element from 80 on, so each further add brings a new
    // capacity.
    EXPECT_EQ(capacities_while_adding(owning, 83), (std::vector<int64_t> { 5, 10, 20, 40, 80, 81, 82, 83 }));

    // Fills the rest up to 127, from where an add must answer -1 and leave the count alone.
    for (int i = plain.get_count(); i < 127; ++i)
        plain.add(i);
    EXPECT_EQ(plain.add(1), -1);
    EXPECT_EQ(plain.get_count(), 127);
    for (int i = owning.get_count(); i < 127; ++i)
        owning.add(nullptr);
    EXPECT_EQ(owning.add(nullptr), -1);
    EXPECT_EQ(owning.get_capacity(), 127);

    // An unsigned 8-bit index stops at the signed largest value too, and
    // answers the all-ones index when full.
    STEP_ARRAY<int32_t, uint8_t, 8> unsigned_small;
    for (int i = 0; i < 127; ++i)
        ASSERT_EQ(unsigned_small.add(i), i);
    EXPECT_EQ(unsigned_small.add(1), 255);
    EXPECT_EQ(unsigned_small.get_capacity(), 127);
}

TEST(STEP_ARRAY, full_short_array_refuses_add)
{
    STEP_ARRAY<uint8_t, int16_t, 1000> array;
    // Reserves the largest 16-bit capacity at once, though it is no multiple of the step, so the
    // adds below never have to grow the block.
    array.set_capacity(32767);
    for (int i = 0; i < 32767; ++i)
        array.add(1);
    EXPECT_EQ(array.add(2), -1);
    EXPECT_EQ(array.get_count(), 32767);
    EXPECT_EQ(array.insert(2, 0), -1);
    EXPECT_EQ(array.get_capacity(), 32767);
}

TEST(STEP_ARRAY, insert_into_full_array_grows_one_step)
{
    STEP_ARRAY<int32_t, int32_t, 100> array;
    array.set_capacity(300);
    for (int i = 0; i < 300; ++i)
        array.add(i);
    array.insert(-1, 0);
    // Insert grows a full block by one step, 300 to 400; doubling, as add does, would have made it
    // 600.
    EXPECT_EQ(array.get_capacity(), 400);
    EXPECT_EQ(array.get(0), -1);
    // The former last element, 299, has moved up by one place.
    EXPECT_EQ(array.get(300), 299);
}

TEST(STEP_ARRAY, set_beyond_the_count_steps_up_and_zeroes)
{
    STEP_ARRAY<int32_t, int32_t, 10> empty;
    empty.set(5, 25);
    // Index 25 needs 26 places, and set counts up in steps from nothing: 10, 20, 30. Doubling
    // would have ended at 40.
    EXPECT_EQ(empty.get_capacity(), 30);
    EXPECT_EQ(empty.get_count(), 26);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(empty.get(i), 0);

    // Elements once held between the count and the index read as zero.
    STEP_ARRAY<int32_t, int32_t, 10> used;
    for (int i = 1; i <= 8; ++i)
        used.add(i);
    // Both ends are included, so five of the eight elements go and three stay.
    used.remove_range(3, 7);
    // Index 7 fits in the present block, so nothing grows here; the gap at 3 to 6 has to be zeroed
    // even without a new block.
    used.set(9, 7);
    EXPECT_EQ(used.get_count(), 8);
    EXPECT_EQ(used.get_capacity(), 10);
    for (int i = 3; i < 7; ++i)
        EXPECT_EQ(used.get(i), 0);
    EXPECT_EQ(used.get(7), 9);
}

namespace {
// An index that stepping the capacity cannot reach within the index type is
// quietly refused: nothing stored, nothing reported, the block as it was.
template <typename ARRAY_TYPE>
void expect_quiet_refusal(int64_t index)
{
    SCOPED_TRACE(testing::Message() << "index " << index);
    REPORT_CAPTURE capture;
    ARRAY_TYPE array;
    // One element first, so there is a block whose address and capacity can be compared
    // afterwards.
    array.add({});
    const int64_t capacity = array.get_capacity();
    const auto* block = array.get_pointer(0);
    array.set({}, typename ARRAY_TYPE::INDEX_TYPE(index));
    EXPECT_EQ(array.get_count(), 1);
    EXPECT_EQ(array.get_capacity(), capacity);
    // An unchanged address shows that the block was not moved or replaced before the refusal.
    EXPECT_EQ(array.get_pointer(0), block);
    EXPECT_EQ(capture.boxes.size(), 0u);
}
}

TEST(STEP_ARRAY, set_out_of_stepping_reach_changes_nothing)
{
    // From capacity 5, steps of 5 pass 127 (at 130) before reaching 125.
    expect_quiet_refusal<STEP_ARRAY<int32_t, int8_t, 5>>(125);
    expect_quiet_refusal<STEP_ARRAY<int32_t, int8_t, 5>>(127);
    expect_quiet_refusal<STEP_ARRAY<int32_t, uint8_t, 8>>(200); // beyond the signed largest value
    expect_quiet_refusal<STEP_ARRAY<int32_t, int16_t, 1000>>(32000); // 33000 would pass 32767
    expect_quiet_refusal<DEL_STEP_ARRAY<TRACKED*, int8_t, 5>>(127);

    STEP_ARRAY<int32_t, int8_t, 5> reachable; // the last index stepping reaches
    reachable.add(1);
    // Index 124 needs 125 places, which is 25 steps of 5 and still within 127.
    reachable.set(2, 124);
    EXPECT_EQ(reachable.get_capacity(), 125);
    EXPECT_EQ(reachable.get(124), 2);
}

TEST(STEP_ARRAY, set_capacity_reserves_and_trims)
{
    STEP_ARRAY<int32_t, int32_t, 10> array;
    for (int i = 0; i < 5; ++i)
        array.add(i + 1);
    // Five elements are in use, so the request for 2 changes nothing: the capacity is not even
    // trimmed to 5.
    array.set_capacity(2);
    EXPECT_EQ(array.get_capacity(), 10); // never below the elements in use

    STEP_ARRAY<int32_t, int32_t, 10> pair;
    pair.add(1);
    pair.add(2);
    pair.set_capacity(100);
    EXPECT_EQ(pair.get_capacity(), 100);
    // The elements must survive the move into the larger block.
    EXPECT_EQ(*pair.get_pointer(1), 2);
    // With both flags off only the count is reset; the block stays for reuse.
    pair.clear(/*delete_elements=*/false, /*free_memory=*/false);
    EXPECT_EQ(pair.get_capacity(), 100);
    EXPECT_TRUE(pair.has_block());
    // With no elements in use, a capacity of 0 gives the block back.
    pair.set_capacity(0);
    EXPECT_FALSE(pair.has_block());
    EXPECT_EQ(pair.get_capacity(), 0);
}

TEST(STACK, push_top_pop)
{
    // Catches the report from popping the empty stack, so it can be counted at the end.
    REPORT_CAPTURE capture;
    STACK<int32_t, int16_t, 5> stack;
    stack.push(1);
    stack.push(2);
    EXPECT_EQ(stack.top(), 2);
    EXPECT_EQ(stack.pop(), 2);
    EXPECT_EQ(stack.pop(), 1);
    EXPECT_EQ(stack.get_count(), 0);
    EXPECT_EQ(stack.pop(), 0); // empty: reported, the count stays 0
    EXPECT_EQ(stack.get_count(), 0);
    EXPECT_EQ(capture.bounds_reports(), 1u);
}

class OWNING_ARRAYS : public testing::Test {
protected:
    // The list of deleted ids is static and shared between tests, so it is emptied before each
    // one.
    void SetUp() override { TRACKED::deleted.clear(); }

    // Makes one object per id and hands it to the array, which then owns it. The id 0 stands for a
    // null slot.
    template <typename ARRAY_TYPE>
    static void fill(ARRAY_TYPE& array, std::initializer_list<int> ids)
    {
        for (int id : ids)
            array.add(id ? new TRACKED(id) : nullptr);
    }

    // The reverse of fill: gives the ids in array order, with 0 for a null slot.
    template <typename ARRAY_TYPE>
    static std::vector<int> ids(ARRAY_TYPE& array)
    {
        std::vector<int> result;
        for (int i = 0; i < array.get_count(); ++i) {
            TRACKED* element = *array.get_pointer(i);
            result.push_back(element ? element->id : 0);
        }
        return result;
    }
};

TEST_F(OWNING_ARRAYS, remove_deletes_once_or_hands_back)
{
    DEL_STEP_ARRAY<TRACKED*, int32_t, 4> stepped;
    fill(stepped, { 1, 2, 3 });
    stepped.remove(1, /*delete_removed=*/true, /*keep_order=*/false);
    EXPECT_EQ(TRACKED::deleted, (std::vector<int> { 2 }));
    EXPECT_EQ(ids(stepped), (std::vector<int> { 1, 3 }));

    // Fetched before the removal, because afterwards the array no longer knows the object and the
    // test has to delete it.
    TRACKED* handed_back = stepped.get(1);
    stepped.remove(1, /*delete_removed=*/false, /*keep_order=*/true);
    EXPECT_EQ(TRACKED::deleted.size(), 1u);
    delete handed_back;

    DEL_ARRAY<TRACKED*, int32_t> plain;
    fill(plain, { 4, 5, 6 });
    plain.remove(0, /*delete_removed=*/true, /*keep_order=*/false);
    // Without keep_order the last element fills the gap: 4, 5, 6 without the first becomes 6, 5.
    EXPECT_EQ(ids(plain), (std::vector<int> { 6, 5 }));
    EXPECT_EQ(TRACKED::deleted.back(), 4);
}

TEST_F(OWNING_ARRAYS, set_deletes_the_replaced_element_only_inside)
{
    DEL_STEP_ARRAY<TRACKED*, int32_t, 4> array;
    fill(array, { 1, 2 });
    array.set(new TRACKED(3), 1, /*delete_replaced=*/true);
    EXPECT_EQ(TRACKED::deleted, (std::vector<int> { 2 }));

    // The replaced object is not deleted by the array this time, so its pointer is saved first and
    // freed by the test.
    TRACKED* kept = array.get(1);
    array.set(new TRACKED(4), 1, /*delete_replaced=*/false);
    EXPECT_EQ(TRACKED::deleted.size(), 1u);
    delete kept;

    // Index 4 lies beyond the two elements held, so there is nothing to replace or delete; slots 2
    // and 3 become null.
    array.set(new TRACKED(5), 4, /*delete_replaced=*/true);
    EXPECT_EQ(ids(array), (std::vector<int> { 1, 4, 0, 0, 5 }));
    EXPECT_EQ(TRACKED::deleted.size(), 2u);

    // Storing an element over itself must not delete it.
    array.set(array.get(0), 0, /*delete_replaced=*/true);
    EXPECT_EQ(array.get(0)->id, 1);
    EXPECT_EQ(TRACKED::deleted.size(), 2u);
}

TEST_F(OWNING_ARRAYS, remove_range_deletes_in_order)
{
    DEL_STEP_ARRAY<TRACKED*, int32_t, 4> array;
    fill(array, { 1, 2, 3, 4 });
    // The bounds are given in reverse, yet the range is 0 to 2 and the deletions still run from
    // the lowest index up.
    array.remove_range(2, 0, /*delete_removed=*/true);
    EXPECT_EQ(TRACKED::deleted, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(ids(array), (std::vector<int> { 4 }));
}

TEST_F(OWNING_ARRAYS, clear_deletes_or_only_frees)
{
    DEL_STEP_ARRAY<TRACKED*, int32_t, 4> array;
    fill(array, { 1, 2 });
    array.clear(/*delete_elements=*/true, /*free_memory=*/false);
    EXPECT_EQ(TRACKED::deleted, (std::vector<int> { 1, 2 }));
    EXPECT_TRUE(array.has_block());
    EXPECT_EQ(array.get_capacity(), 4);

    // Lives on the stack, so the array must let go of it without deleting it. It is also destroyed
    // before the array, which has to be empty by then.
    TRACKED kept(9);
    array.add(&kept);
    array.clear(/*delete_elements=*/false, /*free_memory=*/true);
    EXPECT_FALSE(array.has_block());
    EXPECT_EQ(TRACKED::deleted.size(), 2u);
}

TEST_F(OWNING_ARRAYS, delete_element_at_leaves_a_null_slot)
{
    DEL_STEP_ARRAY<TRACKED*, int32_t, 4> stepped;
    fill(stepped, { 1, 2 });
    // The object goes but its slot stays as null, so the count is unchanged and the array's
    // destructor does not delete it a second time.
    stepped.delete_element_at(0);
    EXPECT_EQ(ids(stepped), (std::vector<int> { 0, 2 }));
    EXPECT_EQ(stepped.get_count(), 2);

    DEL_ARRAY<TRACKED*, int32_t> plain;
    fill(plain, { 3 });
    plain.delete_element_at(0);
    EXPECT_EQ(plain.get(0), nullptr); // nothing dangling for the destructor
}

TEST_F(OWNING_ARRAYS, destruction_deletes_each_element_once)
{
    {
        DEL_STEP_ARRAY<TRACKED*, int32_t, 4> stepped;
        fill(stepped, { 1, 0, 3 });
        DEL_ARRAY<TRACKED*, int16_t> plain;
        fill(plain, { 4 });
        auto* held_by_pointer = new DEL_STEP_ARRAY<TRACKED*, int32_t, 2>;
        fill(*held_by_pointer, { 5 });
        // Deleting through the base type works only if the destructor is virtual; otherwise object
        // 5 would not be deleted properly.
        ARRAY<TRACKED*, int32_t>* as_base = held_by_pointer;
        delete as_base;
        EXPECT_EQ(TRACKED::deleted, (std::vector<int> { 5 }));
    }
    std::vector<int> deleted = TRACKED::deleted;
    // Sorted because the arrays go in reverse order of declaration, so 4 is deleted before 1 and
    // 3. The null slot leaves no entry.
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<int> { 1, 3, 4, 5 }));
}

// A class that replaces how its elements die empties itself before the
// base levels run.
TEST_F(OWNING_ARRAYS, derived_deletion_runs_in_the_derived_destructor)
{
    struct COUNTING_ARRAY : BASE_DEL_STEP_ARRAY<TRACKED*, int16_t, 50> {
        int* calls;
        explicit COUNTING_ARRAY(int* counter) : calls(counter) { }
        // Once this destructor has finished, a virtual call from a base destructor no longer
        // reaches the delete_element below. The elements must therefore go here, while the
        // override is still in force.
        ~COUNTING_ARRAY() override { clear(/*delete_elements=*/true, /*free_memory=*/true); }
        void delete_element(TRACKED** slot) override
        {
            ++*calls;
            delete *slot;
        }
    };
    int calls = 0;
    {
        COUNTING_ARRAY array(&calls);
        fill(array, { 1, 2 });
    }
    // Two elements, two calls and two deletions: the base destructors found the array empty and
    // deleted nothing again.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(TRACKED::deleted.size(), 2u);
}
