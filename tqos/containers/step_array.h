#pragma once
#include "tqos/containers/owning_array.h"

// Stepped arrays keep spare room: the block holds `capacity` elements of
// which the first `count` are in use, and it grows by a step that is part of
// the type. `add` grows to STEP, then doubles; `insert` into a full array
// grows by exactly one step and `set` beyond the capacity steps up until the
// index fits, since both serve lists that are mostly appended to. Removing
// and clearing without freeing keep the block and its capacity, so a list
// refilled over and over is not reallocated each time.
//
// The largest capacity is the largest value of the signed type of the
// index's width (127, 32767, 2147483647); growth never wraps past it.

// What `add` does when doubling would pass the largest capacity: the plain
// stepped array jumps straight to it; the owning ones creep up one element
// per add.
enum class FULL_GROWTH { JUMP_TO_LARGEST, ONE_AT_A_TIME };

// The growth shared by STEP_ARRAY (over ARRAY) and BASE_DEL_STEP_ARRAY
// (over BASE_DEL_ARRAY); within the count, `set` and `clear` are the base's,
// so the owning variant deletes what it replaces.
template <typename BASE, auto STEP, FULL_GROWTH GROWTH>
class STEPPED_ARRAY : public BASE {
    using T = typename BASE::ELEMENT;
    using INDEX = typename BASE::INDEX_TYPE;
    static_assert(STEP > 0, "a step is positive");
    static constexpr int64_t LARGEST = largest_capacity<INDEX>();

public:
    ~STEPPED_ARRAY() override { capacity = 0; }

    INDEX add(T element) override
    {
        const INDEX index = this->count;
        if (index == capacity) [[unlikely]] {
            const int64_t next = capacity_after_add();
            if (next < 0)
                return NONE_INDEX<INDEX>;
            grow_block(next);
        }
        this->data[index] = element;
        this->count = INDEX(index + 1);
        return index;
    }

    INDEX insert(T element, INDEX index) override
    {
        if (!this->is_insert_position(index)) {
            report_array_access_out_of_bounds();
            return NONE_INDEX<INDEX>;
        }
        if (this->count == capacity) {
            if (int64_t(capacity) >= LARGEST)
                return NONE_INDEX<INDEX>;
            const int64_t next = int64_t(capacity) + STEP;
            grow_block(next < LARGEST ? next : LARGEST);
        }
        this->open_gap(index);
        this->data[index] = element;
        return index;
    }

    // Beyond the count the capacity steps up (never doubles) until the index
    // fits. An index that stepping cannot reach within the index type is a
    // store the array cannot make: nothing is stored and nothing reported.
    void set(T element, INDEX index, bool delete_replaced = true) override
    {
        if (index_in_range(index, this->count)) {
            BASE::set(element, index, delete_replaced);
            return;
        }
        if (is_negative(index)) {
            report_array_access_out_of_bounds();
            return;
        }
        const int64_t needed = capacity_to_hold(index);
        if (needed < 0)
            return;
        if (needed != int64_t(capacity))
            grow_block(needed);
        // The skipped elements may hold stale bytes of earlier elements.
        zero_bytes(this->data + this->count, (int64_t(index) - int64_t(this->count)) * int64_t(sizeof(T)));
        this->data[index] = element;
        this->count = INDEX(index + 1);
    }

    // Whether `set` would store at `index` rather than refuse it.
    bool can_set_at(INDEX index) const
    {
        return index_in_range(index, this->count) || (!is_negative(index) && capacity_to_hold(index) >= 0);
    }

    void clear(bool delete_elements = true, bool free_memory = true) override
    {
        BASE::clear(delete_elements, free_memory);
        if (free_memory)
            capacity = 0;
    }

    INDEX get_capacity() const { return capacity; }

    // Exchanges the elements (and blocks) of two arrays of the same type
    // without copying: how a list built apart replaces another at once.
    void swap_contents(STEPPED_ARRAY& other)
    {
        T* held_data = this->data;
        const INDEX held_count = this->count;
        const INDEX held_capacity = capacity;
        this->data = other.data;
        this->count = other.count;
        capacity = other.capacity;
        other.data = held_data;
        other.count = held_count;
        other.capacity = held_capacity;
    }

    // Reserves room before many adds, or trims a finished list to its size;
    // never below the elements in use.
    void set_capacity(INDEX n)
    {
        if (int64_t(this->count) > int64_t(n))
            return;
        if (n == 0) {
            clear(/*delete_elements=*/true, /*free_memory=*/true);
            return;
        }
        if (n == capacity || int64_t(n) > LARGEST)
            return;
        capacity = n;
        this->resize_block(int64_t(n), /*zero_new=*/true);
    }

protected:
    INDEX capacity = 0;

private:
    static bool is_negative(INDEX index)
    {
        if constexpr (std::is_signed_v<INDEX>)
            return index < 0;
        else
            return false;
    }

    // The capacity that holds `index` (not negative): the present one, or
    // the present one stepped up until the index fits; -1 when stepping
    // would pass the largest capacity first.
    int64_t capacity_to_hold(INDEX index) const
    {
        if (int64_t(index) < int64_t(capacity))
            return capacity;
        const int64_t steps = (int64_t(index) - int64_t(capacity)) / STEP + 1;
        const int64_t next = int64_t(capacity) + steps * STEP;
        return next <= LARGEST ? next : -1;
    }

    // -1 when the array is already at the largest capacity.
    int64_t capacity_after_add() const
    {
        const int64_t current = capacity;
        const int64_t next = current < int64_t(STEP) ? current + STEP : current * 2;
        if (next <= LARGEST)
            return next;
        if (current >= LARGEST)
            return -1;
        return GROWTH == FULL_GROWTH::JUMP_TO_LARGEST ? LARGEST : current + 1;
    }

    // The new elements are not zeroed: nothing reads beyond the count, and
    // `set` zeroes what it skips over itself.
    void grow_block(int64_t next)
    {
        capacity = INDEX(next);
        this->resize_block(next, /*zero_new=*/false);
    }
};

template <typename T, typename INDEX, auto STEP>
class STEP_ARRAY : public STEPPED_ARRAY<ARRAY<T, INDEX>, STEP, FULL_GROWTH::JUMP_TO_LARGEST> { };

// A last-in, first-out stack over a stepped array; it owns nothing.
template <typename T, typename INDEX, auto STEP>
class STACK : public STEP_ARRAY<T, INDEX, STEP> {
public:
    void push(T element) { this->add(element); }
    const T& top() const { return this->element(INDEX(this->count - 1)); }

    // On an empty stack: the bounds report, a zero element, and the count
    // stays 0.
    T pop()
    {
        const T value = this->get(INDEX(this->count - 1));
        if (this->count > 0)
            this->count = INDEX(this->count - 1);
        return value;
    }
};

template <typename T, typename INDEX, auto STEP>
class BASE_DEL_STEP_ARRAY : public STEPPED_ARRAY<BASE_DEL_ARRAY<T, INDEX>, STEP, FULL_GROWTH::ONE_AT_A_TIME> { };

// The usual base of owning list classes: deletes its elements with `delete`
// and leaves the slot null.
template <typename T, typename INDEX, auto STEP>
class DEL_STEP_ARRAY : public BASE_DEL_STEP_ARRAY<T, INDEX, STEP> {
public:
    ~DEL_STEP_ARRAY() override { this->clear(/*delete_elements=*/true, /*free_memory=*/true); }

    void delete_element(T* slot) override
    {
        delete *slot;
        *slot = nullptr;
    }
};
