/*
 * Lays out lists of fixed-size boxes and compares where they land with expected coordinates. PAGE
 * adds glyphs in document order and keeps a pointer to each, so a test can set properties,
 * alignment or rise before calling layout and read the rectangles afterwards. Plain words, gaps
 * and breaks are 10 high and a gap is 10 wide, so line tops and wrap points follow by simple
 * addition. Glyphs the layout drops are compared too, as (-1, -1), and the list's height comes out
 * one more than the lines and floats it counts.
 */
#include "ui/help/wrappable_glyph_list.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "ui/help/tests/box_glyph.h"
#include "ui/help/wrappable_glyph.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct POSITION {
    int32_t x;
    int32_t y;
    bool operator==(const POSITION&) const = default;
};

std::ostream& operator<<(std::ostream& out, const POSITION& position)
{
    return out << "(" << position.x << ", " << position.y << ")";
}

// A list built glyph by glyph; the glyphs stay reachable by their index.
struct PAGE {
    WRAPPABLE_GLYPH_LIST list;
    // Bare pointers for looking glyphs up; the list takes the glyphs, so nothing is deleted here.
    std::vector<BOX_GLYPH*> glyphs;

    BOX_GLYPH& add(int16_t width, int16_t height, BOX_GLYPH::KIND kind = BOX_GLYPH::WORD, int32_t baseline = -1)
    {
        BOX_GLYPH* glyph = new BOX_GLYPH(width, height, kind, baseline);
        list.add(glyph);
        glyphs.push_back(glyph);
        return *glyph;
    }
    BOX_GLYPH& word(int16_t width) { return add(width, 10); }
    BOX_GLYPH& gap() { return add(10, 10, BOX_GLYPH::GAP); }
    BOX_GLYPH& line_break() { return add(0, 10, BOX_GLYPH::LINE_BREAK); }
    BOX_GLYPH& floating(int16_t width, int16_t height, uint32_t side)
    {
        BOX_GLYPH& glyph = add(width, height);
        glyph.alignment = side;
        return glyph;
    }
    // Every glyph's place; (-1, -1) for one the layout did not place.
    std::vector<POSITION> positions() const
    {
        std::vector<POSITION> out;
        for (const BOX_GLYPH* glyph : glyphs)
            out.push_back(glyph->is_positioned() ? POSITION { glyph->rectangle.left, glyph->rectangle.top }
                                                 : POSITION { -1, -1 });
        return out;
    }
};

void justify(BOX_GLYPH& glyph, int32_t justification)
{
    // The cases below use 0 for left, 1 for right, 2 for centre and 3 for stretched to both edges.
    // Only this one glyph is marked, so a test marks each glyph of a line.
    glyph.properties.set(four_char_code("just"), TYPED_VALUE(justification));
}

} // namespace

TEST(WRAPPABLE_GLYPH_LIST, stretches_a_wrapped_justified_line_and_leaves_the_last_one_at_the_left)
{
    PAGE page;
    for (int32_t i = 0; i < 4; ++i) {
        if (i > 0)
            justify(page.gap(), 3);
        justify(page.word(30), 3);
    }
    justify(page.line_break(), 3);
    // Three words and two gaps need 110, more than 101, so the first line ends after the second
    // word with 70 used. The second line is ended by the break and keeps its natural spacing.
    page.list.layout(RECTANGLE(0, 0, 101, 50));
    // Free space 31 over two gaps: 15 each, and the pixel left over goes
    // to the later gap.
    const std::vector<POSITION> expected = { { 0, 0 }, { 45, 0 }, { 71, 0 }, { -1, -1 }, { 0, 10 }, { 30, 10 },
        { 40, 10 }, { -1, -1 } };
    EXPECT_EQ(page.positions(), expected);
    EXPECT_EQ(page.glyphs[2]->rectangle.left + page.glyphs[2]->rectangle.width, 101) << "flush with the right edge";
    EXPECT_EQ(page.list.get_height(), 21);
}

TEST(WRAPPABLE_GLYPH_LIST, aligns_lines_right_and_centre)
{
    struct CASE {
        const char* name;
        int32_t justification;
        int16_t width;
        std::vector<POSITION> expected;
    };
    const CASE cases[] = {
        { "right", 1, 100, { { 30, 0 }, { 60, 0 }, { 70, 0 } } },
        { "centre", 2, 100, { { 15, 0 }, { 45, 0 }, { 55, 0 } } },
        // One pixel to spare halves to no shift: the justified share-out
        // moves the last glyph alone, by the one pixel.
        { "centre with one pixel to spare", 2, 71, { { 0, 0 }, { 30, 0 }, { 41, 0 } } },
        { "left", 0, 100, { { 0, 0 }, { 30, 0 }, { 40, 0 } } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PAGE page;
        justify(page.word(30), c.justification);
        justify(page.gap(), c.justification);
        justify(page.word(30), c.justification);
        page.list.layout(RECTANGLE(0, 0, c.width, 50));
        EXPECT_EQ(page.positions(), c.expected);
    }
}

TEST(WRAPPABLE_GLYPH_LIST, takes_no_room_for_gaps_at_either_end_of_a_line)
{
    PAGE page;
    page.gap();
    page.word(40);
    page.gap();
    page.word(40);
    page.gap();
    page.line_break();
    page.gap();
    page.line_break();
    page.word(40);
    page.list.layout(RECTANGLE(0, 0, 100, 100));
    // The first line takes 40 + 10 + 40 = 90. The gap after it would just fit into 100, yet it is
    // dropped for standing at the end. The lone gap's line still takes 10, which puts the last
    // word at 20.
    const std::vector<POSITION> expected
        = { { -1, -1 }, { 0, 0 }, { 40, 0 }, { 50, 0 }, { -1, -1 }, { -1, -1 }, { -1, -1 }, { -1, -1 }, { 0, 20 } };
    EXPECT_EQ(page.positions(), expected) << "a line of only a gap is an empty line, as high as its break";
}

TEST(WRAPPABLE_GLYPH_LIST, places_a_word_wider_than_the_page_on_a_line_of_its_own)
{
    PAGE page;
    page.word(20);
    page.gap();
    page.word(150);
    page.gap();
    page.word(20);
    page.list.layout(RECTANGLE(0, 0, 100, 100));
    // The word of 150 is neither split nor dropped: it starts at the left and runs past the edge
    // at 100.
    const std::vector<POSITION> expected = { { 0, 0 }, { -1, -1 }, { 0, 10 }, { -1, -1 }, { 0, 20 } };
    EXPECT_EQ(page.positions(), expected);
}

TEST(WRAPPABLE_GLYPH_LIST, flows_text_beside_a_left_float_until_past_its_bottom)
{
    PAGE page;
    page.floating(40, 25, WRAPPABLE_GLYPH::LEFT);
    for (int32_t i = 0; i < 4; ++i) {
        page.word(50);
        page.gap();
    }
    page.list.layout(RECTANGLE(0, 0, 100, 100));
    // Beside the float 100 - 40 = 60 is left, enough for one word of 50 but not for two. The line
    // at 20 still begins above the float's bottom at 25 and stays beside it; the next, at 30, gets
    // the full width.
    const std::vector<POSITION> expected = { { 0, 0 }, { 40, 0 }, { -1, -1 }, { 40, 10 }, { -1, -1 }, { 40, 20 },
        { -1, -1 }, { 0, 30 }, { -1, -1 } };
    EXPECT_EQ(page.positions(), expected);
}

TEST(WRAPPABLE_GLYPH_LIST, puts_text_below_a_float_when_a_word_cannot_fit_beside_it)
{
    PAGE page;
    page.floating(40, 25, WRAPPABLE_GLYPH::LEFT);
    page.word(30);
    page.gap();
    page.word(70);
    page.list.layout(RECTANGLE(0, 0, 100, 100));
    // The 60 beside the float would hold the word of 30 but not the one of 70, and both go below,
    // from the float's bottom at 25. As 30 + 10 + 70 = 110 is over 100, the second word takes the
    // next line.
    const std::vector<POSITION> expected = { { 0, 0 }, { 0, 25 }, { -1, -1 }, { 0, 35 } };
    EXPECT_EQ(page.positions(), expected);
}

TEST(WRAPPABLE_GLYPH_LIST, places_a_right_float_against_the_right_edge)
{
    PAGE page;
    page.floating(30, 15, WRAPPABLE_GLYPH::RIGHT);
    page.word(60);
    page.gap();
    page.word(60);
    page.list.layout(RECTANGLE(10, 5, 100, 100));
    // The right edge is 10 + 100 = 110, so the float of 30 starts at 80. The second line, at 15,
    // begins above the float's bottom at 20, and its word of 60 fits into the 70 left.
    const std::vector<POSITION> expected = { { 80, 5 }, { 10, 5 }, { -1, -1 }, { 10, 15 } };
    EXPECT_EQ(page.positions(), expected);
}

TEST(WRAPPABLE_GLYPH_LIST, stands_floats_side_by_side)
{
    // Met at the start, each goes at once to the edge the one before left.
    PAGE first;
    first.floating(20, 20, WRAPPABLE_GLYPH::LEFT);
    first.floating(30, 20, WRAPPABLE_GLYPH::LEFT);
    first.word(10);
    first.list.layout(RECTANGLE(0, 0, 100, 100));
    EXPECT_EQ(first.positions(), (std::vector<POSITION> { { 0, 0 }, { 20, 0 }, { 50, 0 } }));

    // Met in a line, they wait for its end and the later one goes first, to
    // the very left.
    PAGE second;
    second.word(10);
    second.floating(20, 20, WRAPPABLE_GLYPH::LEFT);
    second.floating(30, 20, WRAPPABLE_GLYPH::LEFT);
    second.line_break();
    second.word(10);
    second.list.layout(RECTANGLE(0, 0, 100, 100));
    // The float of 20 lands at 30, to the right of the later one, and the text after the break
    // starts at 30 + 20 = 50.
    EXPECT_EQ(second.positions(), (std::vector<POSITION> { { 0, 0 }, { 30, 10 }, { 0, 10 }, { -1, -1 }, { 50, 10 } }));
}

TEST(WRAPPABLE_GLYPH_LIST, counts_a_tall_float_at_the_end_into_the_height_but_not_one_before)
{
    PAGE at_end;
    at_end.word(20);
    at_end.floating(30, 80, WRAPPABLE_GLYPH::LEFT);
    at_end.list.layout(RECTANGLE(0, 0, 100, 100));
    EXPECT_EQ(at_end.glyphs[1]->rectangle.top, 10);
    // The word's line ends at 10, where the waiting float is placed; its 80 count because nothing
    // follows it.
    EXPECT_EQ(at_end.list.get_height(), 10 + 80 + 1);

    PAGE earlier;
    earlier.floating(30, 80, WRAPPABLE_GLYPH::LEFT);
    earlier.word(20);
    earlier.list.layout(RECTANGLE(0, 0, 100, 100));
    // In front of the word the same float reaches down to 80, but only the line of text counts.
    EXPECT_EQ(earlier.list.get_height(), 10 + 1);
}

TEST(WRAPPABLE_GLYPH_LIST, aligns_glyphs_of_different_heights_once_a_line_has_mixed_them)
{
    struct CASE {
        const char* name;
        uint32_t alignment;
        bool picture_first;
        int32_t text_y;
    };
    const CASE cases[] = {
        { "text on the picture's bottom", WRAPPABLE_GLYPH::BOTTOM, false, 30 },
        { "text beside the picture's middle", WRAPPABLE_GLYPH::MIDDLE, false, 15 },
        { "text at the top", WRAPPABLE_GLYPH::TOP, false, 0 },
        // The tallest first sets no mixed heights: nothing moves.
        { "the picture first", WRAPPABLE_GLYPH::BOTTOM, true, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PAGE page;
        if (c.picture_first)
            page.add(40, 40).alignment = c.alignment;
        BOX_GLYPH& text = page.add(30, 12, BOX_GLYPH::WORD, 10);
        if (!c.picture_first)
            page.add(40, 40).alignment = c.alignment;
        page.list.layout(RECTANGLE(0, 0, 200, 100));
        // The text's baseline is 10 below its top, so resting it on the bottom of a picture of 40
        // gives 40 - 10 = 30; the middle is half of that, 15.
        EXPECT_EQ(text.rectangle.top, c.text_y);
        // At 30 the text of 12 reaches down to 42, yet the height stays that of the picture, 40,
        // plus one.
        EXPECT_EQ(page.list.get_height(), 41);
    }
}

TEST(WRAPPABLE_GLYPH_LIST, aligns_every_later_line_once_one_line_mixed_heights)
{
    PAGE page;
    page.add(30, 12, BOX_GLYPH::WORD, 10);
    page.add(40, 40);
    page.line_break();
    page.add(40, 40);
    BOX_GLYPH& later = page.add(30, 12, BOX_GLYPH::WORD, 10);
    page.list.layout(RECTANGLE(0, 0, 200, 200));
    EXPECT_EQ(later.rectangle.top, 40 + 30) << "the second line's tallest glyph is first, yet it is aligned";
}

TEST(WRAPPABLE_GLYPH_LIST, indents_the_lines_after_a_glyph_with_left)
{
    PAGE page;
    page.word(20);
    // The indentation lasts for one line end: the line after this break starts at 50, and the one
    // after the next, plain break is back at 0.
    page.line_break().properties.set(four_char_code("left"), TYPED_VALUE(int32_t(50)));
    page.word(20);
    page.line_break();
    page.word(20);
    page.list.layout(RECTANGLE(0, 0, 200, 200));
    EXPECT_EQ(page.positions(), (std::vector<POSITION> { { 0, 0 }, { -1, -1 }, { 50, 10 }, { -1, -1 }, { 0, 20 } }));
}

TEST(WRAPPABLE_GLYPH_LIST, starts_every_layout_without_indentation)
{
    PAGE page;
    page.floating(20, 20, WRAPPABLE_GLYPH::LEFT);
    page.word(20);
    page.line_break().properties.set(four_char_code("left"), TYPED_VALUE(int32_t(50)));
    page.list.layout(RECTANGLE(0, 0, 200, 200));
    // The first run ends with the 50 of the last break in force. The new width makes this call
    // more than a move, so the float shows whether that value was carried over.
    page.list.layout(RECTANGLE(0, 0, 300, 200));
    EXPECT_EQ(page.glyphs[0]->rectangle.left, 0) << "the float of the first line is not indented by the last line end";
}

TEST(WRAPPABLE_GLYPH_LIST, moves_the_page_when_only_its_place_changes)
{
    const auto build = [](PAGE& page) {
        page.floating(20, 30, WRAPPABLE_GLYPH::LEFT);
        // Two words and a gap take 60 of the 70 beside the float, so the six words make three
        // lines, with placed and dropped gaps to compare.
        for (int32_t i = 0; i < 6; ++i) {
            page.word(25);
            page.gap();
        }
    };
    PAGE moved;
    build(moved);
    moved.list.layout(RECTANGLE(0, 0, 90, 100));
    // The width is the same, but the height is 12 against the fresh page's 100. The results have
    // to agree all the same, so the height passed in must make no difference.
    moved.list.layout(RECTANGLE(7, -40, 90, 12));
    PAGE fresh;
    build(fresh);
    fresh.list.layout(RECTANGLE(7, -40, 90, 100));
    EXPECT_EQ(moved.positions(), fresh.positions());
    EXPECT_EQ(moved.list.get_height(), fresh.list.get_height());
    EXPECT_EQ(moved.list.get_layout_rectangle(), fresh.list.get_layout_rectangle());
}

// A heading's tallest letters stand above its line: the page starts as
// much lower as the first line's glyphs need, so that the page's top edge
// cuts nothing of them; later lines rise into the line above, as text
// does.
TEST(WRAPPABLE_GLYPH_LIST, starts_low_enough_for_the_first_lines_tallest_letters)
{
    PAGE page;
    page.word(40).rise = 3;
    page.word(30).rise = 5;
    page.line_break();
    page.word(20).rise = 9;
    page.list.layout(RECTANGLE(10, 20, 200, 100));
    // The largest rise of the first line, 5, lowers the start from 20 to 25. The rise of 9 on the
    // second line adds nothing, which leaves that line at 25 + 10 = 35.
    EXPECT_EQ(page.positions(), (std::vector<POSITION> { { 10, 25 }, { 50, 25 }, { -1, -1 }, { 10, 35 } }));
    // 5 for the rise, two lines of 10, and one; the page's top of 20 is not part of it.
    EXPECT_EQ(page.list.get_height(), 26);
}

TEST(WRAPPABLE_GLYPH_LIST, lays_out_nothing_in_a_rectangle_without_width)
{
    PAGE page;
    page.word(20);
    page.list.layout(RECTANGLE(0, 0, 0, 100));
    EXPECT_FALSE(page.glyphs[0]->is_positioned());
}
