#pragma once
#include <cstdint>

// The points and rectangles of the whole system: the values a typed value
// holds (types 8 and 9), the window's placement, and the toolkit's widget
// rectangles, clip rectangles and dirty areas.
//
// COORDINATE_TYPE is the stored field type (16 bits signed); WIDE_TYPE is
// the type arithmetic on fields is done in before it is cut back. LARGEST is
// the largest field value: a result that does not fit (a width made from two
// far-apart corners) is held at LARGEST, or at -LARGEST - 1 below, instead
// of wrapping round to a negative size.
//
// All four fields compare as signed numbers. The right edge is
// left + width - 1 and the bottom edge top + height - 1; a width or height
// of 0 (or less) is empty.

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
    using POINT = COORDINATE_BASE<COORDINATE_TYPE, WIDE_TYPE>;

    constexpr RECTANGLE_BASE() = default;
    // At (0, 0).
    constexpr RECTANGLE_BASE(COORDINATE_TYPE width, COORDINATE_TYPE height) : width(width), height(height) { }
    constexpr RECTANGLE_BASE(COORDINATE_TYPE left, COORDINATE_TYPE top, COORDINATE_TYPE width, COORDINATE_TYPE height)
        : left(left), top(top), width(width), height(height)
    {
    }

    constexpr bool operator==(const RECTANGLE_BASE&) const = default;

    constexpr void assign(const RECTANGLE_BASE& other) { *this = other; }

    // A field value from a wide result, held at the ends of the field's
    // range instead of wrapping.
    static constexpr COORDINATE_TYPE narrow(WIDE_TYPE value)
    {
        if (value > WIDE_TYPE(LARGEST))
            return COORDINATE_TYPE(LARGEST);
        if (value < -WIDE_TYPE(LARGEST) - 1)
            return COORDINATE_TYPE(-WIDE_TYPE(LARGEST) - 1);
        return COORDINATE_TYPE(value);
    }

    // The inclusive edges, cut to the field type: a rectangle at 0 with
    // width 0 has its right edge at -1.
    constexpr COORDINATE_TYPE right() const { return COORDINATE_TYPE(wide_right()); }
    constexpr COORDINATE_TYPE bottom() const { return COORDINATE_TYPE(wide_bottom()); }
    constexpr WIDE_TYPE wide_right() const { return WIDE_TYPE(left) + WIDE_TYPE(width) - 1; }
    constexpr WIDE_TYPE wide_bottom() const { return WIDE_TYPE(top) + WIDE_TYPE(height) - 1; }

    constexpr bool is_empty() const { return width <= 0 || height <= 0; }

    // Edges included.
    constexpr bool contains(const POINT& point) const
    {
        return left <= point.x && WIDE_TYPE(point.x) <= wide_right() && top <= point.y
            && WIDE_TYPE(point.y) <= wide_bottom();
    }

    // Whether `other` lies wholly inside this rectangle (edges included).
    constexpr bool contains_rectangle(const RECTANGLE_BASE& other) const
    {
        return left <= other.left && top <= other.top && wide_right() >= other.wide_right()
            && wide_bottom() >= other.wide_bottom();
    }

    // The rectangle spanning two corners given in any order; both corners
    // are inside it.
    constexpr void set_corners(COORDINATE_TYPE x1, COORDINATE_TYPE y1, COORDINATE_TYPE x2, COORDINATE_TYPE y2)
    {
        const COORDINATE_TYPE low_x = x1 < x2 ? x1 : x2;
        const COORDINATE_TYPE high_x = x1 < x2 ? x2 : x1;
        const COORDINATE_TYPE low_y = y1 < y2 ? y1 : y2;
        const COORDINATE_TYPE high_y = y1 < y2 ? y2 : y1;
        left = low_x;
        top = low_y;
        width = narrow(WIDE_TYPE(high_x) - WIDE_TYPE(low_x) + 1);
        height = narrow(WIDE_TYPE(high_y) - WIDE_TYPE(low_y) + 1);
    }
    constexpr void from_points(const POINT& first, const POINT& second)
    {
        set_corners(first.x, first.y, second.x, second.y);
    }

    // Moves the left edge to x and keeps the right edge; a left edge at or
    // beyond the right edge + 1 leaves the width 0.
    constexpr void set_left(COORDINATE_TYPE x)
    {
        const WIDE_TYPE new_width = wide_right() - WIDE_TYPE(x) + 1;
        left = x;
        width = new_width > 0 ? narrow(new_width) : COORDINATE_TYPE(0);
    }
    constexpr void set_top(COORDINATE_TYPE y)
    {
        const WIDE_TYPE new_height = wide_bottom() - WIDE_TYPE(y) + 1;
        top = y;
        height = new_height > 0 ? narrow(new_height) : COORDINATE_TYPE(0);
    }

    // Moves the point onto the nearest pixel of the rectangle, one axis at a
    // time. An empty axis holds the point at its left (top) edge.
    constexpr void clamp_point(POINT& point) const
    {
        if (WIDE_TYPE(point.x) > wide_right())
            point.x = narrow(wide_right());
        if (point.x < left)
            point.x = left;
        if (WIDE_TYPE(point.y) > wide_bottom())
            point.y = narrow(wide_bottom());
        if (point.y < top)
            point.y = top;
    }

    // Moves the rectangle into the bounds, keeping at least one pixel in
    // each direction: a rectangle wholly outside ends as a one-pixel strip
    // along the nearest edge of the bounds.
    constexpr void clip_to(const RECTANGLE_BASE& bounds)
    {
        clip_axis(left, width, bounds.left, bounds.wide_right());
        clip_axis(top, height, bounds.top, bounds.wide_bottom());
    }

    COORDINATE_TYPE left = 0;
    COORDINATE_TYPE top = 0;
    COORDINATE_TYPE width = 0;
    COORDINATE_TYPE height = 0;

private:
    static constexpr void clip_axis(COORDINATE_TYPE& start, COORDINATE_TYPE& size, WIDE_TYPE low, WIDE_TYPE high)
    {
        WIDE_TYPE position = start;
        WIDE_TYPE extent = size;
        if (position < low) {
            extent -= low - position;
            if (extent < 0)
                extent = 0;
            position = low;
        } else if (position > high) {
            extent += position - high; // the far edge stays where it was
            position = high;
        }
        const WIDE_TYPE end = position + extent - 1;
        if (end > high)
            extent = high - position + 1;
        else if (end < low)
            extent = low - position + 1;
        start = narrow(position);
        size = narrow(extent);
    }
};

using COORDINATE = COORDINATE_BASE<int16_t, int32_t>;
using RECTANGLE = RECTANGLE_BASE<int16_t, int32_t, 32767>;

// Whether the two share at least one pixel; an empty rectangle shares none.
template <typename C, typename W, int32_t L>
constexpr bool rectangles_intersect(const RECTANGLE_BASE<C, W, L>& a, const RECTANGLE_BASE<C, W, L>& b)
{
    const W left = a.left > b.left ? a.left : b.left;
    const W top = a.top > b.top ? a.top : b.top;
    const W right = a.wide_right() < b.wide_right() ? a.wide_right() : b.wide_right();
    const W bottom = a.wide_bottom() < b.wide_bottom() ? a.wide_bottom() : b.wide_bottom();
    return left <= right && top <= bottom;
}

// `a` becomes the part the two share, or all four fields 0 when they share
// no pixel (rectangles that only touch share none).
template <typename C, typename W, int32_t L>
constexpr void intersect_rectangles(RECTANGLE_BASE<C, W, L>& a, const RECTANGLE_BASE<C, W, L>& b)
{
    const W left = a.left > b.left ? a.left : b.left;
    const W top = a.top > b.top ? a.top : b.top;
    const W right = a.wide_right() < b.wide_right() ? a.wide_right() : b.wide_right();
    const W bottom = a.wide_bottom() < b.wide_bottom() ? a.wide_bottom() : b.wide_bottom();
    if (left > right || top > bottom) {
        a = RECTANGLE_BASE<C, W, L>();
        return;
    }
    a = RECTANGLE_BASE<C, W, L>(C(left), C(top), C(right - left + 1), C(bottom - top + 1));
}

// Moves the rectangle (its size unchanged) by the least amount that puts its
// left and top edges inside the area and, where it fits, its right and
// bottom edges too; a rectangle wider or higher than the area keeps its left
// or top edge on the area's.
template <typename C, typename W, int32_t L>
constexpr void move_rectangle_inside(RECTANGLE_BASE<C, W, L>& rectangle, const RECTANGLE_BASE<C, W, L>& area)
{
    W left = rectangle.left;
    if (rectangle.wide_right() > area.wide_right())
        left -= rectangle.wide_right() - area.wide_right();
    if (left < area.left)
        left = area.left;
    W top = rectangle.top;
    if (rectangle.wide_bottom() > area.wide_bottom())
        top -= rectangle.wide_bottom() - area.wide_bottom();
    if (top < area.top)
        top = area.top;
    rectangle.left = RECTANGLE_BASE<C, W, L>::narrow(left);
    rectangle.top = RECTANGLE_BASE<C, W, L>::narrow(top);
}
