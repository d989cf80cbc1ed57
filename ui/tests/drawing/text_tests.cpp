/*
 * Checks how text gets its font, size, colour and place, using a small skin that the fixture
 * builds. The fixture gives the text groups values that can be told apart, and the first tests
 * read them back through FONT_SPEC. The later tests lay out blocks of lines, links and editable
 * text, or draw them on an image and look for the ink. Expected positions are mostly worked out
 * from widths and line heights measured with the same font, not from fixed glyph sizes. The text
 * is set before layout is called, and lines, hot spots and rectangles are read after it.
 */
#include "ui/text/font_spec.h"
#include "ui/text/multi_line_string.h"

#include "tqos/properties/flag_names.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/tests/test_support.h"
#include "ui/tests/skin_test_support.h"
#include "ui/text/font.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// The six group colours differ only in their last byte, so a colour read back names its group even
// where two groups share font and size, as menu and text do at size 10.
constexpr COLOUR TITLE_COLOUR(0xFF000001);
constexpr COLOUR CONTROL_COLOUR(0xFF000002);
constexpr COLOUR MENU_COLOUR(0xFF000003);
constexpr COLOUR TEXT_COLOUR(0xFF000004);
constexpr COLOUR HINT_COLOUR(0xFF000005);
constexpr COLOUR HTML_COLOUR(0xFF000006);
constexpr COLOUR DISABLED_COLOUR(0xFF808080);

// The six text groups on DejaVu: every group its own sizes and colour.
class TEXT_TEST : public SKIN_TEST {
protected:
    // gtest builds a new fixture for every test, so the fonts and skin values are put in place
    // again before each test body runs.
    TEXT_TEST()
    {
        copy_font("DejaVuSans.ttf", "skin/fonts/DejaVuSans.ttf");
        copy_font("DejaVuSerif.ttf", "skin/fonts/DejaVuSerif.ttf");
        register_data_subfolder("skin");
        // Each colour is set on the symbol with the group's name, while fonts, styles and sizes go
        // into the skin's own property list further down.
        const std::pair<const char*, COLOUR> colours[] = { { "title", TITLE_COLOUR }, { "control", CONTROL_COLOUR },
            { "menu", MENU_COLOUR }, { "text", TEXT_COLOUR }, { "hint", HINT_COLOUR }, { "html", HTML_COLOUR },
            { "disabled", DISABLED_COLOUR } };
        for (const auto& [name, colour] : colours)
            SYMBOL(name).set_property(four_char_code("colr"), TYPED_VALUE(colour));
        PROPERTY_VALUE_LIST settings;
        const STRING sans("fonts/named/dejavu sans");
        // Five codes share the sans font and the title alone gets the serif, so a title mixed up
        // with another group shows in the font name too.
        for (PROPERTY_CODE code : { four_char_code("txfn"), four_char_code("cnfn"), four_char_code("mnfn"),
                 four_char_code("hnfn"), four_char_code("htmf") })
            settings.set(code, TYPED_VALUE(sans));
        settings.set(four_char_code("tlfn"), TYPED_VALUE(STRING("fonts/named/dejavu serif")));
        // The trailing comma is part of the style string: font_spec_properties reads the title's
        // style back as "bold,".
        settings.set(four_char_code("tlst"), TYPED_VALUE(STRING("bold,")));
        settings.set(four_char_code("dsst"), TYPED_VALUE(STRING("embossed,")));
        // Title, control, menu and text get three sizes each. For text, flags 0x4 give 10 (txsn),
        // 0x104 give 12 (txsl) and 0x304 give 8 (txss). Hint and html have a single entry each, 6
        // and 14, and the tests expect those without any size flag.
        const std::pair<PROPERTY_CODE, int32_t> sizes[] = { { four_char_code("tlss"), 11 },
            { four_char_code("tlsn"), 13 }, { four_char_code("tlsl"), 16 }, { four_char_code("cnss"), 8 },
            { four_char_code("cnsn"), 9 }, { four_char_code("cnsl"), 11 }, { four_char_code("mnss"), 7 },
            { four_char_code("mnsn"), 10 }, { four_char_code("mnsl"), 12 }, { four_char_code("txss"), 8 },
            { four_char_code("txsn"), 10 }, { four_char_code("txsl"), 12 }, { four_char_code("hnss"), 6 },
            { four_char_code("htm3"), 14 } };
        for (const auto& [code, size] : sizes)
            settings.set(code, TYPED_VALUE(size));
        get_skin().set_properties(settings);
    }
};

} // namespace

// With several kind bits set, one group wins: 0x3 gives the title although 0x2 alone gives the
// control group, and 0xC gives the menu although 0x4 alone gives the text group. The order is not
// that of the bits, since 0x1 beats 0x2 but 0x8 beats 0x4.
TEST_F(TEXT_TEST, the_kind_flags_pick_the_first_group_they_hold)
{
    struct CASE {
        uint32_t flags;
        const char* font;
        uint32_t style;
        uint8_t size;
        COLOUR colour;
    };
    // The last case, 0x404, keeps the font and size 10 of the text group and takes only style and
    // colour from the disabled settings.
    const CASE cases[] = {
        { 0x3, "fonts/named/dejavu serif", FONT_STYLE::BOLD, 13, TITLE_COLOUR },
        { 0x2, "fonts/named/dejavu sans", 0, 9, CONTROL_COLOUR },
        { 0xC, "fonts/named/dejavu sans", 0, 10, MENU_COLOUR },
        { 0x4, "fonts/named/dejavu sans", 0, 10, TEXT_COLOUR },
        { 0x104, "fonts/named/dejavu sans", 0, 12, TEXT_COLOUR },
        { 0x304, "fonts/named/dejavu sans", 0, 8, TEXT_COLOUR },
        { 0x10, "fonts/named/dejavu sans", 0, 6, HINT_COLOUR },
        { 0x20, "fonts/named/dejavu sans", 0, 14, HTML_COLOUR },
        { 0x404, "fonts/named/dejavu sans", FONT_STYLE::EMBOSSED, 10, DISABLED_COLOUR },
    };
    for (const CASE& c : cases) {
        // Failures in the loop all point at the same lines, so the flags are added to tell the
        // cases apart.
        SCOPED_TRACE(c.flags);
        FONT_SPEC spec;
        spec.init_from_skin(c.flags);
        EXPECT_EQ(spec.get_font_name(), SYMBOL(c.font));
        EXPECT_EQ(spec.get_style(), c.style);
        EXPECT_EQ(spec.get_horizontal_size(), c.size);
        EXPECT_EQ(spec.get_vertical_size(), c.size);
        EXPECT_EQ(spec.get_colour(), c.colour);
        EXPECT_NE(spec.get_font(), nullptr);
    }
    // The disabled flag alone changes only the colour and the style.
    FONT_SPEC spec;
    // The first call sets the control group's size 9. The second names no group, so that size has
    // to survive it.
    spec.init_from_skin(0x2);
    spec.init_from_skin(0x400);
    EXPECT_EQ(spec.get_horizontal_size(), 9);
    EXPECT_EQ(spec.get_colour(), DISABLED_COLOUR);
    EXPECT_EQ(spec.get_style(), FONT_STYLE::EMBOSSED);
}

// A change of size asks for a new layout, a change of colour does not. The flags are passed by
// reference, so the test sets layout back to false itself before it checks the flag again.
TEST_F(TEXT_TEST, font_spec_properties)
{
    FONT_SPEC spec;
    spec.init_from_skin(FONT_SPEC_FLAGS::TEXT);
    bool layout = false;
    bool redraw = false;
    // Size 0 is accepted but stored as 1 in both directions. Setting 1 afterwards is therefore no
    // change and must leave layout false.
    EXPECT_TRUE(spec.set_property(four_char_code("size"), TYPED_VALUE(int32_t(0)), layout, redraw));
    EXPECT_EQ(spec.get_horizontal_size(), 1);
    EXPECT_EQ(spec.get_vertical_size(), 1);
    EXPECT_TRUE(layout);
    layout = false;
    spec.set_property(four_char_code("size"), TYPED_VALUE(int32_t(1)), layout, redraw);
    EXPECT_FALSE(layout);
    EXPECT_TRUE(spec.set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF123456)), layout, redraw));
    EXPECT_TRUE(redraw);
    EXPECT_FALSE(layout);
    // The words select a group and a size of the skin: title with large gives tlsl, 16, together
    // with the title's colour and bold style.
    EXPECT_TRUE(spec.set_property(four_char_code("spec"), TYPED_VALUE(STRING("title, large")), layout, redraw));
    EXPECT_EQ(spec.get_horizontal_size(), 16);
    EXPECT_EQ(spec.get_colour(), TITLE_COLOUR);
    FONT_SPEC copy;
    layout = false;
    // The value carries a bare pointer to spec, so spec must be alive during the call. Afterwards
    // both specs return the very same font pointer.
    EXPECT_TRUE(copy.set_property(four_char_code("fnts"), TYPED_VALUE(static_cast<const void*>(&spec)), layout, redraw));
    EXPECT_TRUE(layout);
    EXPECT_EQ(copy.get_horizontal_size(), 16);
    EXPECT_EQ(copy.get_font(), spec.get_font());
    TYPED_VALUE style;
    EXPECT_TRUE(spec.get_property(four_char_code("styl"), style));
    EXPECT_EQ(style.as_string(), STRING("bold,"));
    EXPECT_FALSE(spec.set_property(four_char_code("zzzz"), TYPED_VALUE(int32_t(1)), layout, redraw));
    // A new name drops the font found for the old one.
    spec.set_property(four_char_code("font"), TYPED_VALUE(SYMBOL("fonts/named/dejavu sans")), layout, redraw);
    // The copy still has the bold serif taken over earlier, so its font serves as the old one to
    // compare with.
    EXPECT_NE(spec.get_font(), copy.get_font());
}

TEST_F(TEXT_TEST, a_missing_font_warns_on_every_draw_and_measures_nothing)
{
    REPORT_CAPTURE reports;
    FONT_SPEC spec;
    spec.set_font_name(SYMBOL("fonts/named/no such font"));
    EXPECT_EQ(spec.get_font(), nullptr);
    EXPECT_EQ(spec.measure_text_width(STRING("abc"), true), 0);
    IMAGE image;
    fill_image(image, 20, 20, 0xFFFFFFFF);
    spec.draw_text(image, STRING("abc"), RECTANGLE(0, 0, 20, 20), ALIGNMENT_FLAGS::LEFT, false, nullptr, nullptr, nullptr);
    spec.draw_text(image, STRING("abc"), RECTANGLE(0, 0, 20, 20), ALIGNMENT_FLAGS::LEFT, false, nullptr, nullptr, nullptr);
    // Two draws give two reports. The calls of get_font and measure_text_width above add none, and
    // the second draw repeats the warning of the first.
    EXPECT_EQ(reports.count_of(u"Did not find font resource: fonts/named/no such font"), 2u);
}

TEST_F(TEXT_TEST, text_is_placed_by_its_alignment)
{
    FONT_SPEC spec;
    spec.init_from_skin(FONT_SPEC_FLAGS::TEXT);
    const STRING text("Placed");
    const int32_t width = spec.measure_text_width(text, false);
    const int32_t line_height = spec.get_line_height();
    IMAGE image;
    fill_image(image, 200, 60, 0xFFFFFFFF);
    struct CASE {
        uint32_t alignment;
        int32_t x;
        int32_t y;
    };
    // The area is exactly as wide as the text, so there is no slack to share out and every
    // expected x stays at or beside the left edge, 10.
    const RECTANGLE area(10, 5, int16_t(width), 40);
    // Bottom alignment ends the line at the area's end, 5 + 40. Vertical centring goes by half the
    // ascent, not half the line height: an ascent of 12 would give y = 5 + 20 - 6 = 19.
    const CASE cases[] = {
        { ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::TOP, 10, 5 },
        // Exactly as wide as the area: one pixel left of it.
        { ALIGNMENT_FLAGS::RIGHT | ALIGNMENT_FLAGS::TOP, 9, 5 },
        { ALIGNMENT_FLAGS::CENTRE_X | ALIGNMENT_FLAGS::BOTTOM, 10 + width / 2 - width / 2, 5 + 40 - line_height },
        { ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::CENTRE_Y, 10, 5 + 20 - spec.get_ascent() / 2 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.alignment);
        int16_t x = 0;
        int16_t y = 0;
        // The start of the text comes back through x and y. The image is not refilled between
        // cases because its pixels are not looked at.
        spec.draw_text(image, text, area, c.alignment, false, &x, &y, nullptr);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST_F(TEXT_TEST, can_scale_narrows_the_text_but_not_below_size_10)
{
    FONT_SPEC spec;
    spec.init_from_skin(FONT_SPEC_FLAGS::TITLE | FONT_SPEC_FLAGS::LARGE); // 16
    const STRING text("Scaled title");
    const int32_t full = spec.measure_text_width(text, false);
    // Draws on a fresh white image and returns the last column with ink, or -1 without any. The
    // whole image is searched, so ink that runs past a narrow area counts as well.
    auto ink_right = [&](int16_t area_width) {
        IMAGE image;
        fill_image(image, 300, 40, 0xFFFFFFFF);
        spec.draw_text(image, text, RECTANGLE(0, 0, area_width, 40),
            ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::CAN_SCALE | ALIGNMENT_FLAGS::TOP, false, nullptr, nullptr, nullptr);
        int32_t right = -1;
        for (int16_t y = 0; y < 40; ++y)
            for (int16_t x = 0; x < 300; ++x)
                if (image.get_pixel(x, y) != 0xFFFFFFFF)
                    right = std::max<int32_t>(right, x);
        return right;
    };
    // One text in three areas: ample room, 12 pixels too few, and 10 pixels, which is too narrow
    // even for the smallest size.
    const int32_t roomy = ink_right(300);
    const int32_t narrowed = ink_right(int16_t(full - 12));
    const int32_t floor = ink_right(10);
    EXPECT_LT(narrowed, roomy);
    // Being shorter than the unscaled text is not enough: the ink has to end within the area
    // given.
    EXPECT_LE(narrowed, full - 12);
    EXPECT_LT(floor, narrowed);
    EXPECT_GT(floor, 10); // size 10 overflows the area
    EXPECT_EQ(spec.get_horizontal_size(), 16); // the FONT_SPEC itself is unchanged
}

// [SECTION] Multi-line text

namespace {

// Turns the lines into plain strings that gtest can compare and print. Each UTF-16 unit is cut
// down to a char, which is enough for the ASCII texts used here. The callers lay the text out
// first.
std::vector<std::string> lines_of(const MULTI_LINE_STRING& text)
{
    std::vector<std::string> lines;
    for (int32_t i = 0; i < text.line_count(); ++i) {
        std::string line;
        const STRING units = text.line_text(i);
        for (char16_t unit : units.view())
            line += char(unit);
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST_F(TEXT_TEST, wrapping_breaks_at_line_ends_and_between_words_only)
{
    MULTI_LINE_STRING block;
    // With 2 pixels added this holds "one two" but not "three" after it. Measuring with the
    // block's own font keeps the case independent of glyph sizes.
    const int32_t one_two = block.get_font().measure_text_width(STRING("one two"), false);
    struct CASE {
        const char16_t* text;
        int16_t width;
        bool multiline;
        std::vector<std::string> lines;
    };
    // A carriage return and a line feed count as two line ends, so the pair leaves an empty line
    // just as two line feeds do. Double spaces are kept and a tab comes out as one space. A word
    // wider than the area stays whole on its own line. With multiline off the width no longer
    // breaks the text, but a line feed still does.
    const CASE cases[] = {
        { u"word\n\nword", 300, true, { "word", "", "word" } },
        { u"word\r\nword", 300, true, { "word", "", "word" } },
        { u"one two three", int16_t(one_two + 2), true, { "one two", "three" } },
        { u"one  two\tthree", 300, true, { "one  two three" } },
        { u"Supercalifragilistic", 10, true, { "Supercalifragilistic" } },
        { u"tiny Supercalifragilistic tiny", 10, true, { "tiny", "Supercalifragilistic", "tiny" } },
        { u"one two three", 10, false, { "one two three" } },
        { u"one\ntwo", 10, false, { "one", "two" } },
    };
    // One block serves all cases, so each sets the mode and the text anew before layout.
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        block.set_multiline(c.multiline);
        block.set_text(STRING(c.text));
        block.layout(RECTANGLE(0, 0, c.width, 200));
        EXPECT_EQ(lines_of(block), c.lines);
    }
}

TEST_F(TEXT_TEST, text_properties_and_positions)
{
    MULTI_LINE_STRING block;
    bool changed = false;
    bool needs_layout = false;
    // The space at the end is dropped: "ab cd " is read back as "ab cd".
    EXPECT_TRUE(block.set_property(four_char_code("text"), TYPED_VALUE(STRING("ab cd ")), changed, needs_layout));
    EXPECT_TRUE(changed);
    EXPECT_EQ(block.get_text(), STRING("ab cd"));
    // The expected answer here is false, unlike for "text" and "algn", so the outcome is read
    // through is_multiline.
    EXPECT_FALSE(block.set_property(four_char_code("mlti"), TYPED_VALUE(false), changed, needs_layout));
    EXPECT_FALSE(block.is_multiline());
    EXPECT_TRUE(block.set_property(four_char_code("algn"), TYPED_VALUE(STRING("right, top")), changed, needs_layout));
    EXPECT_EQ(block.get_alignment(), ALIGNMENT_FLAGS::RIGHT | ALIGNMENT_FLAGS::TOP);
    block.set_multiline(true);
    block.set_text(STRING("aa\nbbb\ncccc"));
    block.layout(RECTANGLE(0, 0, 300, 300));
    EXPECT_EQ(block.position_of(1, 1), 4);
    EXPECT_EQ(block.position_of(9, 0), 11);
    const int32_t line_height = block.get_font().get_line_height();
    EXPECT_EQ(block.get_text_height(), 3 * line_height);
    // Scrolled beyond the last full page, the top line is pulled back.
    block.set_top_line(2);
    block.layout(RECTANGLE(0, 0, 300, int16_t(2 * line_height)));
    EXPECT_EQ(block.get_top_line(), 1);
    block.layout(RECTANGLE(0, 0, 300, 300));
    EXPECT_EQ(block.get_top_line(), 0);
}

TEST_F(TEXT_TEST, a_link_keeps_the_full_stop_after_it_and_its_hot_spot_covers_it)
{
    CLICKABLE_TEXT text;
    // A link is \x01, a record, \x02, the words shown and a closing \x01. The shown text leaves
    // out the marks and the record.
    text.set_text(STRING(u"see \x01<record><string id=\"url \" value=\"x\"/></record>\x02here\x01. more"));
    EXPECT_EQ(text.shown_text(), STRING("see here. more"));
    text.set_alignment(ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::TOP);
    text.layout(RECTANGLE(0, 0, 300, 100));
    // An assertion, because hot_spot(0) is read right after it.
    ASSERT_EQ(text.hot_spot_count(), 1);
    const HOT_SPOT& spot = text.hot_spot(0);
    FONT_SPEC& font = text.get_font();
    const int32_t space = font.measure_text_width(STRING(" "), true);
    EXPECT_EQ(spot.x, font.measure_text_width(STRING("see"), false) + space);
    // The spot reaches to the width of "see here.", so the full stop is clickable although it
    // stands after the closing mark.
    EXPECT_EQ(spot.x + spot.width - 1, font.measure_text_width(STRING("see here."), false));
    // Property codes have four characters, so the id in the record is "url " with its space.
    EXPECT_EQ(spot.properties.get(four_char_code("url ")).as_string(), STRING("x"));
    // Compared by address: the hit test returns the stored spot itself. At x = 1 the point is over
    // "see", outside the link.
    EXPECT_EQ(text.hot_spot_at(COORDINATE(int16_t(spot.x + 1), 2), RECTANGLE(0, 0, 300, 100)), &spot);
    EXPECT_EQ(text.hot_spot_at(COORDINATE(1, 2), RECTANGLE(0, 0, 300, 100)), nullptr);
}

TEST_F(TEXT_TEST, a_link_wrapped_onto_the_next_line_continues_its_hot_spot)
{
    CLICKABLE_TEXT text;
    text.set_alignment(ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::TOP);
    // The literal is split after \x02 because f and a are hex digits: written in one piece, the
    // escape would swallow them and become a single character.
    text.set_text(STRING(u"go \x01<record/>\x02" u"far away\x01 now"));
    // The wider of the two expected lines, so that either fits and the break falls inside the
    // link.
    const int32_t width = std::max(text.get_font().measure_text_width(STRING("go far"), false),
        text.get_font().measure_text_width(STRING("away now"), false));
    text.layout(RECTANGLE(0, 0, int16_t(width + 2), 100));
    EXPECT_EQ(lines_of(text), (std::vector<std::string> { "go far", "away now" }));
    ASSERT_EQ(text.hot_spot_count(), 2);
    // Only the second piece carries cnHS, which marks it as the continuation of the first.
    EXPECT_FALSE(text.hot_spot(0).properties.get_bool(four_char_code("cnHS")));
    EXPECT_TRUE(text.hot_spot(1).properties.get_bool(four_char_code("cnHS")));
    EXPECT_EQ(text.hot_spot(1).x, 0);
    EXPECT_EQ(text.hot_spot(1).y, text.get_font().get_line_height());
    // The continued spot ends with "away"; the word "now" on the same line is not part of the
    // link.
    EXPECT_EQ(text.hot_spot(1).x + text.hot_spot(1).width - 1, text.get_font().measure_text_width(STRING("away"), false));
}

TEST_F(TEXT_TEST, editable_text_records_a_rectangle_per_character_and_line_end)
{
    EDITABLE_TEXT text;
    text.set_text(STRING("ab\ncd"));
    text.layout(RECTANGLE(0, 0, 300, 100));
    // Two letters, a line end, two letters and the end of the text: 2 + 1 + 2 + 1 = 6.
    ASSERT_EQ(text.character_rectangle_count(), 6);
    RECTANGLE first;
    RECTANGLE end;
    RECTANGLE second_line;
    ASSERT_TRUE(text.character_rectangle(0, first));
    // Index 2 is the line feed, recorded with width 1. Index 3 is therefore the "c" that starts
    // the second line.
    ASSERT_TRUE(text.character_rectangle(2, end));
    ASSERT_TRUE(text.character_rectangle(3, second_line));
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(end.width, 1);
    EXPECT_EQ(second_line.left, 0);
    EXPECT_EQ(second_line.top, text.get_font().get_line_height());
    RECTANGLE none;
    // Valid indices run from 0 to 5, so 6 is the first to be refused.
    EXPECT_FALSE(text.character_rectangle(6, none));
}

namespace {

// The first and last rows holding any pixel that is not the background.
std::pair<int32_t, int32_t> ink_rows(const IMAGE& image, uint32_t background)
{
    // Both stay -1 when there is no ink, and the caller asserts against that before it compares
    // rows.
    int32_t first = -1;
    int32_t last = -1;
    for (int16_t y = 0; y < image.get_height(); ++y)
        for (int16_t x = 0; x < image.get_width(); ++x)
            if (image.get_pixel(x, y) != background) {
                if (first < 0)
                    first = y;
                // Rows are visited from top to bottom, so the latest one with ink is the last.
                last = y;
            }
    return { first, last };
}

} // namespace

TEST_F(TEXT_TEST, the_block_of_lines_sits_by_the_vertical_alignment)
{
    MULTI_LINE_STRING block;
    block.set_text(STRING("Top\nBottom"));
    const int32_t line_height = block.get_font().get_line_height();
    struct CASE {
        uint32_t alignment;
        int32_t lowest_first_row;
        int32_t highest_last_row;
    };
    // Bounds, not exact rows, since glyphs need not fill their line. The values -100 and 100 lie
    // outside rows 0 to 99 and leave that side open, so only the centred case is bounded on both
    // sides.
    const CASE cases[] = {
        { ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::TOP, -100, 2 * line_height + 2 },
        { ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::BOTTOM, 100 - 2 * line_height - 4, 100 },
        { ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::CENTRE_Y, 50 - line_height - 4, 50 + line_height + 2 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.alignment);
        block.set_alignment(c.alignment);
        // A new image for each case, or ink from the previous alignment would widen the rows
        // found.
        IMAGE image;
        fill_image(image, 120, 100, 0xFFFFFFFF);
        block.draw(image, RECTANGLE(0, 0, 120, 100), /*enabled=*/true);
        const auto [first, last] = ink_rows(image, 0xFFFFFFFF);
        ASSERT_GE(first, 0);
        EXPECT_GE(first, c.lowest_first_row);
        EXPECT_LE(last, c.highest_last_row);
        EXPECT_GT(last - first, line_height); // both lines drawn
    }
}

TEST_F(TEXT_TEST, disabled_and_greyed_text_take_the_disabled_colour)
{
    // The two passes test one cause each: first not greyed but drawn as disabled, then greyed but
    // drawn as enabled.
    for (bool greyed : { false, true }) {
        SCOPED_TRACE(greyed);
        MULTI_LINE_STRING block;
        block.set_text(STRING("Ink"));
        block.set_greyed(greyed);
        IMAGE image;
        fill_image(image, 80, 30, 0xFFFFFFFF);
        block.draw(image, RECTANGLE(0, 0, 80, 30), /*enabled=*/greyed);
        bool disabled_colour = false;
        bool text_colour = false;
        for (int16_t y = 0; y < 30; ++y)
            for (int16_t x = 0; x < 80; ++x) {
                // A single pixel of exactly this colour is enough to set a flag for the whole
                // image.
                disabled_colour = disabled_colour || image.get_pixel(x, y) == DISABLED_COLOUR.get_word();
                text_colour = text_colour || image.get_pixel(x, y) == TEXT_COLOUR.get_word();
            }
        EXPECT_TRUE(disabled_colour);
        EXPECT_FALSE(text_colour);
    }
}

TEST_F(TEXT_TEST, hot_spots_move_with_the_horizontal_alignment)
{
    const STRING source(u"\x01<record/>\x02link\x01");
    CLICKABLE_TEXT left;
    left.set_alignment(ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::TOP);
    left.set_text(source);
    left.layout(RECTANGLE(0, 0, 200, 40));
    // The width of the link is the same under every alignment, so it is measured once and used for
    // all three.
    const int32_t width = left.get_font().measure_text_width(STRING("link"), false);
    // For a link 30 pixels wide in the area of 200 the expected x is 0, 85 and 170. Right
    // alignment has no extra pixel here, unlike the draw_text case above.
    for (const auto& [alignment, x] : { std::pair { ALIGNMENT_FLAGS::LEFT, 0 },
             std::pair { ALIGNMENT_FLAGS::CENTRE_X, (200 - width) / 2 }, std::pair { ALIGNMENT_FLAGS::RIGHT, 200 - width } }) {
        SCOPED_TRACE(alignment);
        CLICKABLE_TEXT text;
        text.set_alignment(alignment | ALIGNMENT_FLAGS::TOP);
        text.set_text(source);
        text.layout(RECTANGLE(0, 0, 200, 40));
        ASSERT_EQ(text.hot_spot_count(), 1);
        EXPECT_EQ(text.hot_spot(0).x, x);
    }
}
