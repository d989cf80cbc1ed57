/*
 * Keeps contract clauses in one heap block that the object owns, with the live ones in the first
 * `count` slots. Adding, inserting and setting make room through set_capacity before they write,
 * while the removals close the gap, empty the vacated slots and keep the storage. Copies are deep,
 * so two arrays do not share a block.
 */
#include "database/code/rules/clause_array.h"

#include "tqos/containers/container_support.h"

#include <algorithm>

// The members already hold their defaults, null storage and zero counts, so the clear() inside the
// assignment has nothing stale to free.
CLAUSE_ARRAY::CLAUSE_ARRAY(const CLAUSE_ARRAY& other)
{
    *this = other;
}

CLAUSE_ARRAY& CLAUSE_ARRAY::operator=(const CLAUSE_ARRAY& other)
{
    if (this == &other)
        return *this;
    // Clearing sets the count to 0, so set_capacity has no old clauses to carry over. Without the
    // self test above, this would wipe the source.
    clear();
    set_capacity(other.capacity);
    std::copy(other.slots, other.slots + other.count, slots);
    count = other.count;
    return *this;
}

CLAUSE_ARRAY::~CLAUSE_ARRAY()
{
    delete[] slots;
}

void CLAUSE_ARRAY::set_capacity(int32_t n)
{
    if (n == capacity)
        return;
    CONTRACT_CLAUSE* grown = n > 0 ? new CONTRACT_CLAUSE[size_t(n)] : nullptr;
    // Copies no more than the new block can hold. The count is not adjusted here; callers that
    // change it do so afterwards.
    std::copy(slots, slots + std::min<int32_t>(count, n), grown);
    delete[] slots;
    slots = grown;
    capacity = int8_t(n);
}

int32_t CLAUSE_ARRAY::capacity_after_add() const
{
    // Worked out in 32 bits because doubling 96 gives 192, which an int8_t cannot hold; the limit
    // then brings it to 127.
    const int32_t next = capacity < STEP ? capacity + STEP : capacity * 2;
    return std::min<int32_t>(next, LARGEST);
}

int8_t CLAUSE_ARRAY::add(const CONTRACT_CLAUSE& clause)
{
    if (count == capacity) {
        if (capacity == LARGEST)
            return -1;
        set_capacity(capacity_after_add());
    }
    slots[count] = clause;
    return count++;
}

int8_t CLAUSE_ARRAY::insert(const CONTRACT_CLAUSE& clause, int8_t index)
{
    if (index < 0 || index > count) {
        report_array_access_out_of_bounds();
        return -1;
    }
    if (count == capacity) {
        if (capacity == LARGEST)
            return -1;
        set_capacity(std::min<int32_t>(capacity + STEP, LARGEST));
    }
    // Source and target overlap by all but one slot, so the move runs from the back; a forward
    // copy would overwrite clauses not yet moved.
    std::copy_backward(slots + index, slots + count, slots + count + 1);
    slots[index] = clause;
    ++count;
    return index;
}

void CLAUSE_ARRAY::set(const CONTRACT_CLAUSE& clause, int8_t index)
{
    if (index < 0) {
        report_array_access_out_of_bounds();
        return;
    }
    if (index >= count) {
        // Starts at the present capacity, so the storage never shrinks here: with 3 slots, index 7
        // goes through 6 to 9.
        int32_t needed = capacity;
        while (needed <= index)
            needed += STEP;
        if (needed > LARGEST)
            return;
        set_capacity(needed);
        // The slots between the old count and the index are empty clauses.
        std::fill(slots + count, slots + index, CONTRACT_CLAUSE());
        count = int8_t(index + 1);
    }
    slots[index] = clause;
}

void CLAUSE_ARRAY::remove(int8_t index, bool keep_order)
{
    if (!is_valid_index(index)) {
        report_array_access_out_of_bounds();
        return;
    }
    const int8_t last = int8_t(count - 1);
    if (!keep_order)
        std::swap(slots[index], slots[last]);
    else
        std::copy(slots + index + 1, slots + count, slots + index);
    slots[last] = CONTRACT_CLAUSE();
    count = last;
}

void CLAUSE_ARRAY::remove_range(int8_t from, int8_t to)
{
    if (from > to)
        std::swap(from, to);
    if (from < 0 || to >= count) {
        report_remove_range_arguments();
        return;
    }
    // Both bounds are included. With 6 clauses, removing 1 to 3 moves slots 4 and 5 to 1 and 2,
    // empties slots 3 to 5 and leaves a count of 3.
    std::copy(slots + to + 1, slots + count, slots + from);
    const int8_t removed = int8_t(to - from + 1);
    std::fill(slots + count - removed, slots + count, CONTRACT_CLAUSE());
    count = int8_t(count - removed);
}

void CLAUSE_ARRAY::clear()
{
    delete[] slots;
    slots = nullptr;
    count = 0;
    capacity = 0;
}

CONTRACT_CLAUSE& CLAUSE_ARRAY::element(int8_t index)
{
    if (is_valid_index(index))
        return slots[index];
    report_array_access_out_of_bounds();
    // Made once, as the design's arrays do, and emptied each time it is
    // handed out: a write to it reaches neither the array nor a later bad
    // read.
    static CONTRACT_CLAUSE dummy;
    dummy = CONTRACT_CLAUSE();
    return dummy;
}

const CONTRACT_CLAUSE& CLAUSE_ARRAY::element(int8_t index) const
{
    if (is_valid_index(index))
        return slots[index];
    report_array_access_out_of_bounds();
    static const CONTRACT_CLAUSE dummy;
    return dummy;
}

CONTRACT_CLAUSE CLAUSE_ARRAY::get(int8_t index) const
{
    if (is_valid_index(index))
        return slots[index];
    report_array_access_out_of_bounds();
    return CONTRACT_CLAUSE();
}
