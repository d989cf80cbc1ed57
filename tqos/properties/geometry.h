#pragma once
#include <cstdint>

// The two geometric values a typed value can hold (types 8 and 9). The
// toolkit builds its full rectangle arithmetic on these; here they are plain
// values with the few operations the value layer needs.
//
// COORDINATE_TYPE is the stored field type (16 bits signed); WIDE_TYPE is
// the type arithmetic on fields is done in before it is cut back.

template <typename COORDINATE_TYPE, typename WIDE_TYPE>
class COORDINATE_BASE {
public:
    constexpr COORDINATE_BASE() = default;
    constexpr COORDINATE_BASE(COORDINATE_TYPE x, COORDINATE_TYPE y) : x(x), y(y) { }

    constexpr bool operator==(const COORDINATE_BASE&) const = default;

    COORDINATE_TYPE x = 0;
    COORDINATE_TYPE y = 0;
};

template <typename COORDINATE_TYPE, typename WIDE_TYPE, int32_t LARGEST>
class RECTANGLE_BASE {
public:
    constexpr RECTANGLE_BASE() = default;
    constexpr RECTANGLE_BASE(COORDINATE_TYPE left, COORDINATE_TYPE top, COORDINATE_TYPE width, COORDINATE_TYPE height)
        : left(left), top(top), width(width), height(height)
    {
    }

    constexpr bool operator==(const RECTANGLE_BASE&) const = default;

    // The inclusive edges, cut to the field type: a rectangle at 0 with
    // width 0 has its right edge at -1.
    constexpr COORDINATE_TYPE right() const { return COORDINATE_TYPE(WIDE_TYPE(left) + WIDE_TYPE(width) - 1); }
    constexpr COORDINATE_TYPE bottom() const { return COORDINATE_TYPE(WIDE_TYPE(top) + WIDE_TYPE(height) - 1); }

    // Whether `other` lies wholly inside this rectangle (edges included).
    constexpr bool contains_rectangle(const RECTANGLE_BASE& other) const
    {
        return left <= other.left && top <= other.top && right() >= other.right() && bottom() >= other.bottom();
    }

    COORDINATE_TYPE left = 0;
    COORDINATE_TYPE top = 0;
    COORDINATE_TYPE width = 0;
    COORDINATE_TYPE height = 0;
};
