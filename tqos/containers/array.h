#pragma once
#include "tqos/containers/container_support.h"
#include "tqos/containers/finder.h"
#include "tqos/system/memory.h"

#include <type_traits>
#include <typeinfo>

// ARRAY<T,INDEX>: a contiguous block of elements and a count whose type is a
// parameter. Every list of the system is an ARRAY or a template derived from
// it, all used through the same virtual operations, so code that knows only
// an ARRAY can add, read and remove the elements of any of them.
//
// Cost model: a plain ARRAY keeps no spare room; every add and insert resizes
// the block to exactly one more element. Lists that grow one element at a
// time are stepped arrays (step_array.h). The block moves with realloc, so
// elements move as raw bytes: T is a pointer, a number or a small record.
//
// The index type caps the count (127, 255, 32767 or 2147483647 ...) and its
// value -1 (all bits set) answers "none" or "failed". Every operation checks
// its index: a bad one is reported as the warning "array access out of
// bounds" and nothing outside the elements is read or written; reads then
// answer a dummy element.
template <typename T, typename INDEX>
class ARRAY {
    // Plain char is signed on some machines and unsigned on others; the
    // design's 8-bit signed index is int8_t.
    static_assert(!std::is_same_v<INDEX, char>, "use int8_t for an 8-bit signed index");
    static_assert(std::is_integral_v<INDEX> && !std::is_same_v<INDEX, bool>, "an index is an integer");

public:
    using ELEMENT = T;
    using INDEX_TYPE = INDEX;

    ARRAY() = default;
    ARRAY(const ARRAY&) = delete;
    ARRAY& operator=(const ARRAY&) = delete;
    virtual ~ARRAY()
    {
        release_memory(data);
        data = nullptr;
        count = 0;
    }

    // Appends; answers the new element's index, or -1 when the array is full.
    virtual INDEX add(T element)
    {
        if (count >= largest_count<INDEX>())
            return NONE_INDEX<INDEX>;
        resize_block(int64_t(count) + 1, /*zero_new=*/false);
        data[count] = element;
        count = INDEX(count + 1);
        return INDEX(count - 1);
    }

    // Inserts before `index` (0 ... count); answers `index`, or -1 when the
    // index is bad or the array is full.
    virtual INDEX insert(T element, INDEX index)
    {
        if (!is_insert_position(index)) {
            report_array_access_out_of_bounds();
            return NONE_INDEX<INDEX>;
        }
        if (count >= largest_count<INDEX>())
            return NONE_INDEX<INDEX>;
        resize_block(int64_t(count) + 1, /*zero_new=*/false);
        open_gap(index);
        data[index] = element;
        return index;
    }

    // Stores at `index`; beyond the count the array grows straight to
    // index + 1 elements and the elements skipped over are zero.
    // `delete_replaced` matters only to owning arrays.
    virtual void set(T element, INDEX index, bool delete_replaced = true)
    {
        (void)delete_replaced;
        if (index_in_range(index, count)) {
            data[index] = element;
            return;
        }
        if (!can_grow_to_hold(index, largest_count<INDEX>())) {
            report_array_access_out_of_bounds();
            return;
        }
        resize_block(int64_t(index) + 1, /*zero_new=*/true);
        data[index] = element;
        count = INDEX(index + 1);
    }

    // Removes one element. Without `keep_order` the last element fills the
    // hole. Slots beyond the new count keep their old bytes.
    virtual void remove(INDEX index, bool delete_removed = true, bool keep_order = true)
    {
        (void)delete_removed;
        if (!index_in_range(index, count)) {
            report_array_access_out_of_bounds();
            return;
        }
        remove_checked(index, keep_order);
    }

    // Removes the elements from ... to (either order).
    virtual void remove_range(INDEX from, INDEX to, bool delete_removed = true)
    {
        (void)delete_removed;
        if (!check_range_arguments(from, to))
            return;
        close_range_gap(from, to);
    }

    // Empties the array; with `free_memory` the block is freed too, otherwise
    // it is kept for the next fill.
    virtual void clear(bool delete_elements = true, bool free_memory = true)
    {
        (void)delete_elements;
        if (free_memory && data) {
            release_memory(data);
            data = nullptr;
        }
        count = 0;
    }

    // The element's address, or null (without a report) when out of range.
    virtual T* get_pointer(INDEX index)
    {
        return index_in_range(index, count) ? &data[index] : nullptr;
    }

    // The element; out of range, the report and a dummy element of this
    // instance and slot (a write to it is seen by later bad reads).
    virtual T& element(INDEX index)
    {
        if (index_in_range(index, count))
            return data[index];
        report_array_access_out_of_bounds();
        static T dummy {};
        return dummy;
    }

    virtual const T& element(INDEX index) const
    {
        if (index_in_range(index, count))
            return data[index];
        report_array_access_out_of_bounds();
        static const T dummy {};
        return dummy;
    }

    // A copy of the element; out of range, the report and an all-zero element.
    virtual T get(INDEX index) const
    {
        if (index_in_range(index, count))
            return data[index];
        report_array_access_out_of_bounds();
        return zero_element();
    }

    // Owning arrays delete the element at `index`; a plain array owns nothing.
    virtual void delete_element_at(INDEX index)
    {
        if (!index_in_range(index, count))
            report_array_access_out_of_bounds();
    }

    INDEX get_count() const { return count; }
    bool is_empty() const { return count == 0; }
    bool has_block() const { return data != nullptr; }

    void swap_elements(INDEX i, INDEX j)
    {
        if (!index_in_range(i, count) || !index_in_range(j, count)) {
            report_array_access_out_of_bounds();
            return;
        }
        T held = data[i];
        data[i] = data[j];
        data[j] = held;
    }

    // The index of the first element that matches, or -1.
    int32_t find(const FINDER<T>& finder) const { return find(finder, 0, -1); }

    // The same over the elements from ... to; a negative `from` starts at 0
    // and a negative `to`, or one past the end, stops at the last element.
    int32_t find(const FINDER<T>& finder, int32_t from, int32_t to) const
    {
        if (!data)
            return -1;
        if (from < 0)
            from = 0;
        if (to >= int64_t(count) || to < 0)
            to = int32_t(int64_t(count) - 1);
        if (to < from)
            return -1;
        // The plain equality finder's rule is known, so its search compares
        // directly; a finder derived from it may have a rule of its own, and
        // is asked element by element like any other.
        if (typeid(finder) == typeid(EQUALITY_FINDER<T>)) {
            const T& sought = static_cast<const EQUALITY_FINDER<T>&>(finder).get_value();
            // Four elements a round, so the loop's own test is paid once per
            // four comparisons; a plain loop takes twice as long as the
            // standard library's search.
            int64_t i = from;
            for (; i + 3 <= to; i += 4) {
                if (data[i] == sought)
                    return int32_t(i);
                if (data[i + 1] == sought)
                    return int32_t(i + 1);
                if (data[i + 2] == sought)
                    return int32_t(i + 2);
                if (data[i + 3] == sought)
                    return int32_t(i + 3);
            }
            for (; i <= to; ++i)
                if (data[i] == sought)
                    return int32_t(i);
            return -1;
        }
        for (int64_t i = from; i <= to; ++i)
            if (finder.matches(&data[i]))
                return int32_t(i);
        return -1;
    }

    // Sorts the elements first ... last, or all of them when either bound is
    // -1. Elements that compare equal keep their order. A range outside the
    // array is reported and not sorted.
    void sort(SORTER<T>& sorter, int32_t first = -1, int32_t last = -1)
    {
        current_sorter = &sorter;
        if (sorter.wants_preparation())
            for (int64_t i = 0; i < int64_t(count); ++i)
                sorter.prepare_element(data[i]);
        if (first == -1 || last == -1) {
            first = 0;
            last = int32_t(int64_t(count) - 1);
        } else if (first < 0 || last >= int64_t(count)) {
            report_array_access_out_of_bounds();
            last = first - 1;
        }
        if (data && last > first)
            merge_sort(data + first, int64_t(last) - int64_t(first) + 1, sorter);
        current_sorter = nullptr;
    }

    using ACCEPT_FUNCTION = bool (*)(T element);
    using COMPARE_FUNCTION = int (*)(const void* a, const void* b);

    // Makes this array a filtered and optionally sorted copy of `source`.
    void copy_from(ARRAY& source, ACCEPT_FUNCTION accept = nullptr, COMPARE_FUNCTION compare = nullptr)
    {
        if (&source == this)
            return;
        clear(/*delete_elements=*/true, /*free_memory=*/true);
        const int64_t n = source.get_count();
        for (int64_t i = 0; i < n; ++i) {
            const T* element_pointer = source.get_pointer(INDEX(i));
            if (!accept || accept(*element_pointer))
                add(*element_pointer);
        }
        if (compare && data && count >= 2)
            qsort_with(data, int64_t(count), sizeof(T), compare);
    }

protected:
    // Resizes the block to n elements; with `zero_new` the elements from the
    // count up to n - 1 are zero. A block resized to 0 is freed.
    void resize_block(int64_t n, bool zero_new)
    {
        data = static_cast<T*>(realloc_with_retry(data, size_t(n) * sizeof(T)));
        if (zero_new && n > int64_t(count))
            zero_bytes(data + count, (n - int64_t(count)) * int64_t(sizeof(T)));
    }

    // From <= to after the call. Refuses (with the range warning) a negative
    // bound, a bound of 10000000 or more, or one past the last element.
    bool check_range_arguments(INDEX& from, INDEX& to) const
    {
        if (from > to) {
            const INDEX held = from;
            from = to;
            to = held;
        }
        bool valid = int64_t(to) < 10000000 && int64_t(to) < int64_t(count);
        if constexpr (std::is_signed_v<INDEX>)
            valid = valid && from >= 0;
        if (!valid)
            report_remove_range_arguments();
        return valid;
    }

    void close_range_gap(INDEX from, INDEX to)
    {
        const int64_t removed = int64_t(to) - int64_t(from) + 1;
        for (int64_t j = int64_t(to) + 1; j < int64_t(count); ++j)
            data[j - removed] = data[j];
        count = INDEX(int64_t(count) - removed);
    }

    // Index checked; the element at `index` is dropped without deletion.
    void remove_checked(INDEX index, bool keep_order)
    {
        const INDEX last = INDEX(count - 1);
        if (!keep_order && index != last) {
            data[index] = data[last];
        } else {
            for (int64_t i = index; i < int64_t(last); ++i)
                data[i] = data[i + 1];
        }
        count = last;
    }

    bool is_insert_position(INDEX index) const
    {
        if constexpr (std::is_signed_v<INDEX>)
            if (index < 0)
                return false;
        return index <= count;
    }

    // Whether an array may grow so that `index` is its last element.
    static bool can_grow_to_hold(INDEX index, int64_t largest)
    {
        if constexpr (std::is_signed_v<INDEX>)
            if (index < 0)
                return false;
        return int64_t(index) < largest;
    }

    // The block already has room for count + 1 elements: moves the elements
    // from `index` up by one and counts the new one.
    void open_gap(INDEX index)
    {
        for (int64_t i = count; i > int64_t(index); --i)
            data[i] = data[i - 1];
        count = INDEX(count + 1);
    }

    // A stable merge sort whose every loop is bounded by explicit indices, so
    // that a sorter whose answers change during the sort (or contradict each
    // other) can only leave the range in some order: it never makes the sort
    // read or write outside it. Short runs are sorted by insertion, then the
    // runs are merged pairwise, back and forth between the range and a
    // scratch block.
    static void merge_sort(T* range, int64_t n, SORTER<T>& sorter)
    {
        constexpr int64_t RUN = 16;
        for (int64_t start = 0; start < n; start += RUN)
            insertion_sort(range + start, n - start < RUN ? n - start : RUN, sorter);
        if (n <= RUN)
            return;
        T* scratch = static_cast<T*>(realloc_with_retry(nullptr, size_t(n) * sizeof(T)));
        T* from = range;
        T* to = scratch;
        for (int64_t width = RUN; width < n; width *= 2) {
            for (int64_t low = 0; low < n; low += 2 * width) {
                const int64_t middle = low + width < n ? low + width : n;
                const int64_t high = middle + width < n ? middle + width : n;
                merge_runs(from, low, middle, high, to, sorter);
            }
            T* held = from;
            from = to;
            to = held;
        }
        if (from != range)
            for (int64_t i = 0; i < n; ++i)
                range[i] = from[i];
        release_memory(scratch);
    }

    static void insertion_sort(T* run, int64_t n, SORTER<T>& sorter)
    {
        for (int64_t i = 1; i < n; ++i) {
            const T moving = run[i];
            int64_t j = i;
            for (; j > 0 && sorter.compare(&run[j - 1], &moving) > 0; --j)
                run[j] = run[j - 1];
            run[j] = moving;
        }
    }

    // Merges from[low ... middle - 1] and from[middle ... high - 1] into
    // to[low ... high - 1]; on equal elements the left run's comes first.
    static void merge_runs(const T* from, int64_t low, int64_t middle, int64_t high, T* to, SORTER<T>& sorter)
    {
        int64_t left = low;
        int64_t right = middle;
        int64_t out = low;
        while (left < middle && right < high)
            to[out++] = sorter.compare(&from[right], &from[left]) < 0 ? from[right++] : from[left++];
        while (left < middle)
            to[out++] = from[left++];
        while (right < high)
            to[out++] = from[right++];
    }

    static T zero_element()
    {
        if constexpr (std::is_trivially_copyable_v<T>) {
            T result;
            zero_bytes(&result, int64_t(sizeof(T)));
            return result;
        } else {
            return T {};
        }
    }

    T* data = nullptr;
    INDEX count = 0;
};
