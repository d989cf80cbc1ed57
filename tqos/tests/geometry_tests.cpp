/*
 * Checks the rectangle arithmetic of the geometry header, where a rectangle is a left/top corner
 * plus a width and height, and its last pixel lies at left + width - 1. The table-driven tests
 * copy a start rectangle, run one in-place operation on the copy and compare all four fields
 * through a shared helper. Rows are independent, so they can be added or reordered freely, whereas
 * the edge-setting test reuses one rectangle and depends on its order of calls.
 */
#include "tqos/properties/geometry.h"

#include <gtest/gtest.h>

namespace {

struct RECT_CASE {
    const char* name;
    RECTANGLE start;
    RECTANGLE expected;
};

// EXPECT rather than ASSERT lets one run report every differing field. Failures carry the line in
// this helper, so looping callers set a SCOPED_TRACE to tell which row failed.
void expect_rectangle(const RECTANGLE& actual, const RECTANGLE& expected)
{
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

} // namespace

TEST(RECTANGLE_BASE, contains_points_on_its_edges_only)
{
    const RECTANGLE area(10, 20, 5, 3); // x 10..14, y 20..22
    struct CASE {
        COORDINATE point;
        bool inside;
    };
    const CASE cases[] = {
        { { 10, 20 }, true }, { { 14, 22 }, true }, { { 15, 22 }, false }, { { 14, 23 }, false },
        { { 9, 21 }, false }, { { 12, 19 }, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(area.contains(c.point), c.inside);
    }
    EXPECT_FALSE(RECTANGLE(10, 20, 0, 3).contains({ 10, 20 })); // empty
}

TEST(RECTANGLE_BASE, corners_in_any_order_span_both)
{
    RECTANGLE spanned;
    // Both corners are inclusive: x runs 3..7, so the width is 7 - 3 + 1 = 5, and y runs 2..9,
    // giving 8. By the same rule, two equal points below span one pixel, not zero.
    spanned.set_corners(7, 2, 3, 9);
    expect_rectangle(spanned, RECTANGLE(3, 2, 5, 8));

    spanned.from_points({ 4, 4 }, { 4, 4 });
    expect_rectangle(spanned, RECTANGLE(4, 4, 1, 1));

    // The full 16-bit range is 65536 wide: held at the largest width
    // instead of wrapping to a negative one.
    spanned.set_corners(-32768, 0, 32767, 0);
    EXPECT_EQ(spanned.width, 32767);
}

TEST(RECTANGLE_BASE, set_left_and_top_keep_the_far_edge)
{
    RECTANGLE area(10, 10, 10, 10); // right 19, bottom 19
    area.set_left(15);
    expect_rectangle(area, RECTANGLE(15, 10, 5, 10));
    area.set_left(2);
    expect_rectangle(area, RECTANGLE(2, 10, 18, 10));
    area.set_left(20); // right edge + 1
    EXPECT_EQ(area.width, 0);
    // The bottom is still 19, so a top of 25 would give 19 - 25 + 1 = -5. The height stops at 0
    // while the top still moves to the requested value.
    area.set_top(25);
    EXPECT_EQ(area.top, 25);
    EXPECT_EQ(area.height, 0);
}

TEST(RECTANGLE_BASE, clamp_point_moves_onto_the_nearest_pixel)
{
    const RECTANGLE area(10, 10, 5, 5);
    COORDINATE point(0, 100);
    area.clamp_point(point);
    EXPECT_EQ(point, COORDINATE(10, 14));
    point = COORDINATE(12, 11);
    area.clamp_point(point);
    EXPECT_EQ(point, COORDINATE(12, 11));
}

TEST(RECTANGLE_BASE, clip_to_keeps_at_least_one_pixel)
{
    const RECTANGLE bounds(0, 0, 10, 10);
    // Clipping cuts the size: -3 with width 5 covers -3..1, of which 0..1 remains, so width 2.
    // With no overlap on an axis, the result is one pixel at the nearer edge, never an empty
    // rectangle.
    const RECT_CASE cases[] = {
        { "inside stays", { 2, 3, 4, 5 }, { 2, 3, 4, 5 } },
        { "over the right edge is cut", { 8, 0, 5, 10 }, { 8, 0, 2, 10 } },
        { "over the left edge is cut", { -3, 0, 5, 10 }, { 0, 0, 2, 10 } },
        { "wholly right: one pixel at the right edge", { 20, 0, 5, 5 }, { 9, 0, 1, 5 } },
        { "wholly left: one pixel at the left edge", { -20, 0, 5, 5 }, { 0, 0, 1, 5 } },
        { "wholly below: one row at the bottom", { 0, 30, 5, 5 }, { 0, 9, 5, 1 } },
        { "larger on both sides", { -5, -5, 30, 30 }, { 0, 0, 10, 10 } },
    };
    for (const RECT_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        RECTANGLE clipped = c.start;
        clipped.clip_to(bounds);
        expect_rectangle(clipped, c.expected);
    }
}

TEST(RECTANGLE_BASE, intersection_needs_a_shared_pixel)
{
    struct CASE {
        const char* name;
        RECTANGLE a;
        RECTANGLE b;
        // Doubles as the expected yes/no answer: an empty value here means both argument orders
        // must report no intersection.
        RECTANGLE common; // all zero: none
    };
    const CASE cases[] = {
        { "overlap", { 0, 0, 10, 10 }, { 5, 6, 10, 10 }, { 5, 6, 5, 4 } },
        { "inside", { 0, 0, 10, 10 }, { 2, 2, 3, 3 }, { 2, 2, 3, 3 } },
        { "touching edges share nothing", { 0, 0, 10, 10 }, { 10, 0, 5, 5 }, { 0, 0, 0, 0 } },
        { "apart", { 0, 0, 10, 10 }, { 30, 30, 5, 5 }, { 0, 0, 0, 0 } },
        { "empty shares nothing", { 0, 0, 10, 10 }, { 3, 3, 0, 5 }, { 0, 0, 0, 0 } },
        { "one shared corner pixel", { 0, 0, 10, 10 }, { 9, 9, 5, 5 }, { 9, 9, 1, 1 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rectangles_intersect(c.a, c.b), !c.common.is_empty());
        EXPECT_EQ(rectangles_intersect(c.b, c.a), !c.common.is_empty());
        // The intersection overwrites its first argument, hence the copy. Without a shared pixel,
        // left and top must be zeroed too, not just the size.
        RECTANGLE common = c.a;
        intersect_rectangles(common, c.b);
        expect_rectangle(common, c.common);
    }
}

TEST(RECTANGLE_BASE, move_inside_moves_the_least)
{
    const RECTANGLE area(0, 0, 100, 50);
    // Unlike clipping, moving keeps the size: 90 + 20 passes 100, so left becomes 100 - 20 = 80. A
    // width of 150 cannot fit, so left goes to 0 and the right side still hangs over.
    const RECT_CASE cases[] = {
        { "inside stays", { 10, 10, 20, 20 }, { 10, 10, 20, 20 } },
        { "hanging over the right comes back", { 90, 10, 20, 20 }, { 80, 10, 20, 20 } },
        { "wholly right and below", { 300, 200, 20, 20 }, { 80, 30, 20, 20 } },
        { "left and above", { -40, -5, 20, 20 }, { 0, 0, 20, 20 } },
        { "wider than the area keeps the left edge", { 50, 0, 150, 20 }, { 0, 0, 150, 20 } },
    };
    for (const RECT_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        RECTANGLE moved = c.start;
        move_rectangle_inside(moved, area);
        expect_rectangle(moved, c.expected);
    }
}
