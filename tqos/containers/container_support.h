#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

// Non-template pieces shared by every container template: the two reports
// and the limits that follow from an index type.

// "array access out of bounds", as a warning: the program goes on.
void report_array_access_out_of_bounds();
// "ARRAY::remove_range() - arguments out of range", as a warning.
void report_remove_range_arguments();

// Zeroes `bytes` bytes at `block` (kept out of line so the templates stay
// free of <cstring>).
void zero_bytes(void* block, int64_t bytes);

// The C library's qsort, kept out of line for the same reason.
void qsort_with(void* block, int64_t n, size_t size, int (*compare)(const void*, const void*));

template <typename INDEX>
constexpr INDEX NONE_INDEX = INDEX(-1);

// The most elements a plain array with this index type can hold: the
// largest value of the type.
template <typename INDEX>
constexpr int64_t largest_count()
{
    return int64_t(std::numeric_limits<INDEX>::max());
}

// The most elements a stepped array can hold: the largest value of the
// signed type of the index's width (127 for either 8-bit index), so that
// the growth tests never have to deal with a capacity that wraps.
template <typename INDEX>
constexpr int64_t largest_capacity()
{
    return int64_t(std::numeric_limits<std::make_signed_t<INDEX>>::max());
}

// Whether `index` names an element of an array of `count` elements. An
// unsigned index has no negative values to test.
template <typename INDEX>
constexpr bool index_in_range(INDEX index, INDEX count)
{
    if constexpr (std::is_signed_v<INDEX>)
        return index >= 0 && index < count;
    else
        return index < count;
}
