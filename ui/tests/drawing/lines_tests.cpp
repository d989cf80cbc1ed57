/*
 * Checks line, border and grid drawing pixel by pixel on small pictures. Cases kept in a table go
 * through check_cases, which fills a fresh picture with the paper colour, sets a clip if one is
 * given, runs the case's drawing call and compares the result with rows of text where '#' is an
 * ink pixel. Blending, the thick border and the grid read single pixels through get_pixel instead,
 * because they need an exact colour or a larger picture.
 */
#include "tqos/system/image_base.h"

#include "ui/tests/drawing_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A pixel counts as drawn only when it equals this value exactly, so the calls in the tables that
// take an opacity pass 255. A blend with the paper would give another colour and the pixel would
// show as '.'.
constexpr uint32_t INK = 0xFF112233;
constexpr uint32_t PAPER = 0xFFFFFFFF;

// One string per row, top row first, and one character per column, so the strings must fit the
// width and height handed to check_cases.
struct LINE_CASE {
    const char* what;
    std::function<void(IMAGE&)> draw;
    std::vector<std::string> expected;
};

// The default clip's width of -2 is a marker for "no clip", not a rectangle to draw in.
void check_cases(const std::vector<LINE_CASE>& cases, int16_t width, int16_t height,
    RECTANGLE clip = RECTANGLE(0, 0, -2, -2))
{
    for (const LINE_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // A new picture for each case: some cases set a clip inside their own drawing call, and it
        // must not reach the next one.
        IMAGE image;
        fill_image(image, width, height, PAPER);
        if (clip.width != -2)
            image.set_clip_rectangle(clip);
        c.draw(image);
        // The whole picture is compared, so a stray pixel fails a case just as a missing one does.
        EXPECT_EQ(rows_of(image, INK), c.expected);
    }
}

} // namespace

// A band of thickness t starts t / 2 before the line's position, in whole numbers: x 3 with t 4
// starts at 3 - 2 = 1 and covers columns 1 to 4, y 2 with t 3 starts at 2 - 1 = 1 and covers rows
// 1 to 3. The last case is 3 wide and 2 high and still counts as vertical, so being wider than
// high does not make a line horizontal.
TEST(LINES, straight_lines_and_bands)
{
    const COLOUR ink(INK);
    check_cases(
        {
            { "vertical, thickness 1: one column", [&](IMAGE& i) { i.draw_line(RECTANGLE(2, 1, 1, 3), 1, ink, 255); },
                { "......", "..#...", "..#...", "..#...", "......" } },
            { "vertical, thickness 4: x - 2 to x + 1",
                [&](IMAGE& i) { i.draw_line(RECTANGLE(3, 1, 1, 2), 4, ink, 255); },
                { "......", ".####.", ".####.", "......", "......" } },
            { "horizontal, thickness 3: rows y - 1 to y + 1",
                [&](IMAGE& i) { i.draw_line(RECTANGLE(1, 2, 3, 1), 3, ink, 255); },
                { "......", ".###..", ".###..", ".###..", "......" } },
            { "a wide vertical rectangle of thickness 1 draws its left column",
                [&](IMAGE& i) { i.draw_line(RECTANGLE(1, 0, 3, 2), 1, ink, 255); },
                { ".#....", ".#....", "......", "......", "......" } },
        },
        6, 5);
}

// Both the background and the colour have alpha 0, yet the drawn pixel must come out with alpha
// 255.
TEST(LINES, blended_line_divides_by_255_and_leaves_alpha_opaque)
{
    IMAGE image;
    fill_image(image, 2, 1, 0x00FFFFFF);
    image.draw_line(RECTANGLE(0, 0, 1, 1), 1, COLOUR(0x00402000), 128);
    // (255 x 127 + c x 128) / 255 per channel.
    const uint32_t red = (255 * 127 + 0x40 * 128) / 255;
    // Whole-number division drops the remainder: red is 40577 / 255 = 159, green 36481 / 255 = 143
    // and blue 127, which makes 0xFF9F8F7F.
    const uint32_t green = (255 * 127 + 0x20 * 128) / 255;
    const uint32_t blue = (255 * 127) / 255;
    EXPECT_EQ(image.get_pixel(0, 0), 0xFF000000u | red << 16 | green << 8 | blue);
    // The neighbour keeps its alpha of 0, which shows that only the pixel drawn on is made opaque.
    EXPECT_EQ(image.get_pixel(1, 0), 0x00FFFFFFu);
}

// A period counts the drawn pixels and the gap together: period 4 with gap 1 draws three pixels
// and skips one.
TEST(LINES, dashes_start_at_the_first_visible_pixel)
{
    const COLOUR ink(INK);
    check_cases(
        {
            { "period 4, gap 1", [&](IMAGE& i) { i.draw_horizontal_line(RECTANGLE(0, 0, 10, 1), ink, true, 4, 1); },
                { "###.###.##", ".........." } },
            { "clipped on the left: the phase starts at the clip",
                [&](IMAGE& i) {
                    // Counted from x 0, the gaps would fall on x 3 and 7. Counted from the clip at
                    // x 2 they fall on x 5 and 9, as the expected row shows.
                    i.set_clip_rectangle(RECTANGLE(2, 0, 8, 2));
                    i.draw_horizontal_line(RECTANGLE(0, 0, 10, 1), ink, true, 4, 1);
                },
                { "..###.###.", ".........." } },
            { "a period of 0 draws a solid line",
                [&](IMAGE& i) { i.draw_horizontal_line(RECTANGLE(0, 1, 10, 1), ink, true, 0, 1); },
                { "..........", "##########" } },
            { "not dashed", [&](IMAGE& i) { i.draw_horizontal_line(RECTANGLE(1, 1, 3, 1), ink, false, 4, 1); },
                { "..........", ".###......" } },
        },
        10, 2);
    // Down a column the count works the same way: rows 0 and 1 are drawn, row 2 is the gap, and
    // rows 3 and 4 start the next period.
    check_cases({ { "vertical, period 3, gap 1",
                    [&](IMAGE& i) { i.draw_vertical_line(RECTANGLE(1, 0, 1, 5), ink, true, 3, 1); },
                    { ".#.", ".#.", "...", ".#.", ".#." } } },
        3, 5);
}

// Both end points are drawn. For (0, 0) to (4, 1) the error e starts at 2 x 1 - 4 = -2. While e is
// below 0 the line stays on its row and e grows by 2; at 0 or more it moves down a row and e
// changes by 2 - 8 = -6. That puts the step at x 2. Drawn backwards, the line must still step
// there, so the order of the end points does not change the pixels.
TEST(LINES, bresenham_lines)
{
    const COLOUR ink(INK);
    check_cases(
        {
            { "(0, 0) to (4, 1): e runs -2, 0, -6, -4, -2",
                [&](IMAGE& i) { i.draw_bresenham_line(COORDINATE(0, 0), COORDINATE(4, 1), ink, false, 0, 0); },
                { "##...", "..###", ".....", ".....", "....." } },
            { "the same drawn backwards",
                [&](IMAGE& i) { i.draw_bresenham_line(COORDINATE(4, 1), COORDINATE(0, 0), ink, false, 0, 0); },
                { "##...", "..###", ".....", ".....", "....." } },
            { "diagonal", [&](IMAGE& i) { i.draw_bresenham_line(COORDINATE(0, 0), COORDINATE(3, 3), ink, false, 0, 0); },
                { "#....", ".#...", "..#..", "...#.", "....." } },
            { "steep, right to left",
                [&](IMAGE& i) { i.draw_bresenham_line(COORDINATE(3, 0), COORDINATE(1, 4), ink, false, 0, 0); },
                { "...#.", "..#..", "..#..", ".#...", ".#..." } },
            { "dashed, period 2 gap 1",
                [&](IMAGE& i) { i.draw_bresenham_line(COORDINATE(0, 2), COORDINATE(4, 2), ink, true, 2, 1); },
                { ".....", ".....", "#.#.#", ".....", "....." } },
            { "beyond the picture: only the pixels inside the clip",
                [&](IMAGE& i) { i.draw_bresenham_line(COORDINATE(-2, 4), COORDINATE(8, 4), ink, false, 0, 0); },
                { ".....", ".....", ".....", ".....", "#####" } },
        },
        5, 5);
    // The first point is outside the clip: the dash counter starts at 0 on
    // the second pixel.
    check_cases({ { "dash counter after a hidden first pixel",
                    [&](IMAGE& i) { i.draw_bresenham_line(COORDINATE(0, 0), COORDINATE(6, 0), ink, true, 3, 1); },
                    { ".##.##." } } },
        7, 1, RECTANGLE(1, 0, 6, 1));
}

// The far corner is x + width - 1, y + height - 1, so a 5 x 2 rectangle gives the line (0, 0) to
// (4, 1). Thick lines repeat the thin one: x 2 with t 2 fills columns 1 and 2, y 2 with t 3 fills
// rows 1 to 3.
TEST(LINES, corner_to_corner_lines)
{
    const COLOUR ink(INK);
    check_cases(
        {
            { "thin: a Bresenham line",
                [&](IMAGE& i) { i.draw_corner_to_corner_line(RECTANGLE(0, 0, 5, 2), ink, 1, false, 0, 0); },
                { "##...", "..###", ".....", ".....", "....." } },
            { "thin, height 1: a horizontal line",
                [&](IMAGE& i) { i.draw_corner_to_corner_line(RECTANGLE(1, 3, 3, 1), ink, 1, false, 0, 0); },
                { ".....", ".....", ".....", ".###.", "....." } },
            { "thick and steep: copies shifted right from x - t / 2",
                [&](IMAGE& i) { i.draw_corner_to_corner_line(RECTANGLE(2, 0, 1, 3), ink, 2, false, 0, 0); },
                { ".##..", ".##..", ".##..", ".....", "....." } },
            { "thick and flat: copies shifted down from y - t / 2",
                [&](IMAGE& i) { i.draw_corner_to_corner_line(RECTANGLE(0, 2, 4, 1), ink, 3, false, 0, 0); },
                { ".....", "####.", "####.", "####.", "....." } },
        },
        5, 5);
}

// Without the top and bottom, the left and right sides skip the first and last rows. A height of 5
// leaves rows 1 to 3, and a height of 2 leaves none.
TEST(LINES, borders)
{
    const COLOUR ink(INK);
    check_cases(
        {
            { "all sides", [&](IMAGE& i) { i.draw_border(RECTANGLE(1, 1, 4, 3), 1, ink, 255, IMAGE_BASE::ALL_SIDES); },
                { "......", ".####.", ".#..#.", ".####.", "......" } },
            { "left and right leave the corners to top and bottom",
                [&](IMAGE& i) {
                    i.draw_border(RECTANGLE(1, 0, 4, 5), 1, ink, 255, IMAGE_BASE::LEFT_SIDE | IMAGE_BASE::RIGHT_SIDE);
                },
                { "......", ".#..#.", ".#..#.", ".#..#.", "......" } },
            { "left and right on a height of 2 draw nothing",
                [&](IMAGE& i) {
                    i.draw_border(RECTANGLE(1, 1, 4, 2), 1, ink, 255, IMAGE_BASE::LEFT_SIDE | IMAGE_BASE::RIGHT_SIDE);
                },
                { "......", "......", "......", "......", "......" } },
        },
        6, 5);
    // The outer ring covers 1 to 5 and the inner one 2 to 4 in both directions, so only the centre
    // pixel (3, 3) stays paper.
    check_cases({ { "thickness 2: one ring outside the edge, one on it",
                    [&](IMAGE& i) { i.draw_border(RECTANGLE(2, 2, 3, 3), 2, ink, 255, IMAGE_BASE::ALL_SIDES); },
                    { ".......", ".#####.", ".#####.", ".##.##.", ".#####.", ".#####.", "......." } } },
        7, 7);
}

TEST(LINES, thick_border_covers_the_band_round_the_edge)
{
    IMAGE image;
    fill_image(image, 40, 30, PAPER);
    image.draw_border(RECTANGLE(10, 10, 20, 10), 3, COLOUR(INK), 255, IMAGE_BASE::ALL_SIDES);
    // (9, 9) to (30, 20): three rings from (9, 9, 22, 12) inward.
    for (int16_t y = 0; y < 30; ++y) {
        for (int16_t x = 0; x < 40; ++x) {
            const bool in_outer = x >= 9 && x <= 30 && y >= 9 && y <= 20;
            // Three rings inward from 9 use up 9, 10 and 11, so the hole starts at 12. On the far
            // sides it ends at 30 - 3 = 27 and 20 - 3 = 17.
            const bool in_inner = x >= 12 && x <= 27 && y >= 12 && y <= 17;
            EXPECT_EQ(image.get_pixel(x, y) == INK, in_outer && !in_inner) << x << ", " << y;
        }
    }
}

TEST(LINES, grid_lines_fall_every_step_and_one_past_a_whole_multiple)
{
    IMAGE image;
    // Larger than the grid's 100 x 50, so that the closing lines at x 100 and y 50, one past the
    // rectangle, have room to show.
    fill_image(image, 110, 60, PAPER);
    image.draw_grid(RECTANGLE(0, 0, 100, 50), 25, 10, 1, COLOUR(INK), 255);
    std::vector<int16_t> columns;
    // Row 5 lies between the horizontal lines at 0 and 10, so the ink found on it belongs to
    // vertical lines. Column 13 does the same for the rows below.
    for (int16_t x = 0; x < 110; ++x)
        if (image.get_pixel(x, 5) == INK)
            columns.push_back(x);
    EXPECT_EQ(columns, (std::vector<int16_t> { 0, 25, 50, 75, 100 }));
    std::vector<int16_t> rows;
    for (int16_t y = 0; y < 60; ++y)
        if (image.get_pixel(13, y) == INK)
            rows.push_back(y);
    EXPECT_EQ(rows, (std::vector<int16_t> { 0, 10, 20, 30, 40, 50 }));
}
