/*
 * Checks how a set of 32 flag bits turns into text, into a typed value and into stream bytes, and
 * how it comes back from each. The table-driven tests hold their flags through a pointer to the
 * base class, so one loop covers kinds with names and the kind without any. Text is the lossy
 * form: a bit that has no name does not survive it, while a number or the stream keeps all 32
 * bits. One test stands apart and checks the edges and the containment of a rectangle.
 */
#include "tqos/properties/flag_names.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/typed_value.h"
#include "tqos/tests/properties_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using RECTANGLE = RECTANGLE_BASE<int16_t, int32_t, 32767>;

namespace {

// PLAIN stands for the base class itself, which has no names and so reads and writes a number.
enum class KIND { PLAIN, FONT, BOX, TABLE };

// Gives the chosen kind through the base pointer, so the callers reach its names by virtual calls.
// PLAIN leaves the switch and takes the return at the end.
std::unique_ptr<NAMED_FLAGS> make_flags(KIND kind, uint32_t bits = 0)
{
    switch (kind) {
    case KIND::FONT: return std::make_unique<FONT_STYLE>(bits);
    case KIND::BOX: return std::make_unique<BOX_STYLE_FLAGS>(bits);
    case KIND::TABLE: return std::make_unique<TABLE_FLAGS>(bits);
    case KIND::PLAIN: break;
    }
    return std::make_unique<NAMED_FLAGS>(bits);
}

}

TEST(NAMED_FLAGS, to_text_writes_the_names_of_the_set_flags)
{
    struct CASE {
        const char* what;
        KIND kind;
        uint32_t bits;
        std::u16string text;
    };
    // Bold is 0x002 and italic 0x008, so 0x00A gives both names, each followed by a comma. 0x20000
    // has no name: alone it gives an empty text, and beside 0x4000 it simply drops out.
    const CASE cases[] = {
        { "bold and italic, with a trailing comma", KIND::FONT, 0x00A, u"bold,italic," },
        { "no bits: nothing, not plain", KIND::FONT, 0, u"" },
        { "an unnamed bit is lost", KIND::BOX, 0x20000, u"" },
        { "named and unnamed bits", KIND::BOX, 0x20000 | 0x4000, u"down_diveder," },
        { "table order, not bit order", KIND::TABLE, (1u << 5) | (1u << 6), u"fill_columns,fill_table," },
        { "needs_sorting comes late", KIND::TABLE, (1u << 10) | (1u << 11), u"manual_sort,needs_sorting," },
        { "no names: a signed number", KIND::PLAIN, 0xFFFFFFFF, u"-1" },
        { "no names: zero", KIND::PLAIN, 0, u"0" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const auto flags = make_flags(c.kind, c.bits);
        STRING text;
        flags->to_text(text);
        EXPECT_EQ(text_of(text), c.text);

        TYPED_VALUE value;
        flags->to_typed_value(value);
        EXPECT_EQ(value.type_id(), TYPED_VALUE::TYPE_STRING);
        EXPECT_EQ(text_of(value.as_string()), c.text);
    }

    // Names are appended; a text without names replaces.
    STRING text("style=");
    // The name lands behind "style=", but the 16 after it wipes the whole text, so a caller
    // building a longer text must know which kind it holds.
    FONT_STYLE(FONT_STYLE::EMBOSSED).to_text(text);
    EXPECT_EQ(text_of(text), u"style=embossed,");
    NAMED_FLAGS(16).to_text(text);
    EXPECT_EQ(text_of(text), u"16");
}

TEST(NAMED_FLAGS, from_text_reads_names_exactly)
{
    struct CASE {
        const char* what;
        KIND kind;
        const char16_t* text;
        uint32_t bits;
    };
    // Commas and blanks both separate names, and empty parts between them count for nothing. For a
    // kind without names, "-2" wraps to 0xFFFFFFFE, and "abc" is filled up with a blank to four
    // characters.
    const CASE cases[] = {
        { "plain", KIND::FONT, u"plain", 0 },
        { "default", KIND::FONT, u"default", 0 },
        { "names match with case", KIND::FONT, u"Bold", 0 },
        { "comma and blank", KIND::FONT, u"bold, italic", 0x00A },
        { "stray separators", KIND::FONT, u",,bold ,  italic,", 0x00A },
        { "unknown words are ignored", KIND::FONT, u"bold heavy", 0x002 },
        { "the misspelt divider", KIND::BOX, u"down_diveder,up_divider", 0x6000 },
        { "the right spelling is not a name", KIND::BOX, u"down_divider", 0 },
        { "table flags", KIND::TABLE, u"select_rows,needs_sorting,select_on_navigate",
            (1u << 1) | (1u << 10) | (1u << 26) },
        { "no names: hexadecimal", KIND::PLAIN, u"0x10", 16 },
        { "no names: decimal", KIND::PLAIN, u"-2", 0xFFFFFFFE },
        { "no names: a four-character code", KIND::PLAIN, u"abc", four_char_code("abc ") },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The upper 16 bits start set, so a reading that only added bits to the old ones would
        // fail each case, "plain" included.
        const auto flags = make_flags(c.kind, 0xFFFF0000);
        flags->from_text(STRING(c.text));
        EXPECT_EQ(flags->get_bits(), c.bits);
    }
}

TEST(NAMED_FLAGS, from_typed_value_takes_names_or_a_number)
{
    FONT_STYLE style;
    style.from_typed_value(TYPED_VALUE(int32_t(10)));
    EXPECT_EQ(style.get_bits(), 0x00Au);
    style.from_typed_value(TYPED_VALUE("semi_bold,"));
    EXPECT_EQ(style.get_bits(), 0x001u);
    style.from_typed_value(TYPED_VALUE("10")); // a text is read as names, never as a number
    EXPECT_EQ(style.get_bits(), 0u);
    // The top bit is set here, so the number must pass through unsigned and whole.
    style.from_typed_value(TYPED_VALUE(uint32_t(0x80000001)));
    EXPECT_EQ(style.get_bits(), 0x80000001u);

    // Round trip of every named bit through text.
    TABLE_FLAGS all((1u << 27) - 1);
    STRING text;
    all.to_text(text);
    TABLE_FLAGS back;
    back.from_text(text);
    // Bits 0 to 26 go out, but 7, 8, 9 and 19 have no name and are lost, which leaves 23 of the
    // 27.
    EXPECT_EQ(back.get_bits(), ((1u << 27) - 1) & ~((1u << 7) | (1u << 8) | (1u << 9) | (1u << 19)));
}

TEST(NAMED_FLAGS, stream_form_is_one_word_in_the_streams_order)
{
    const TABLE_FLAGS flags(0x01020304);
    // The native order puts the lowest byte first, so 0x01020304 becomes 4, 3, 2, 1.
    EXPECT_EQ(written_bytes(STREAM_ORDER::NATIVE, [&](OUTPUT_STREAM& s) { return flags.write(s); }),
        (BYTES { 4, 3, 2, 1 }));
    EXPECT_EQ(written_bytes(STREAM_ORDER::SWAPPED, [&](OUTPUT_STREAM& s) { return flags.write(s); }),
        (BYTES { 1, 2, 3, 4 }));

    BYTES_STREAM swapped = reading_stream({ 1, 2, 3, 4 }, STREAM_ORDER::SWAPPED);
    TABLE_FLAGS back;
    ASSERT_TRUE(back.read(swapped));
    EXPECT_EQ(back.get_bits(), 0x01020304u);

    // Two of the four bytes are there. The failed read must leave the value of the read before it.
    BYTES_STREAM cut({ 1, 2 });
    EXPECT_FALSE(back.read(cut));
    EXPECT_EQ(back.get_bits(), 0x01020304u);
}

TEST(RECTANGLE_BASE, edges_and_containment)
{
    // The right edge is the last column inside, left + width - 1, so a width of 0 gives -1. For
    // the area below, 10 + 10 - 1 is 19 and 5 + 20 - 1 is 24.
    EXPECT_EQ(RECTANGLE(0, 0, 0, 0).right(), -1);
    const RECTANGLE area(10, 5, 10, 20);
    EXPECT_EQ(area.right(), 19);
    EXPECT_EQ(area.bottom(), 24);

    EXPECT_TRUE(area.contains_rectangle(area));
    EXPECT_TRUE(area.contains_rectangle(RECTANGLE(11, 6, 2, 2)));
    EXPECT_FALSE(area.contains_rectangle(RECTANGLE(10, 5, 11, 20))); // one column further right
    EXPECT_FALSE(area.contains_rectangle(RECTANGLE(9, 5, 2, 2)));
    // The bottom would be 5 + 21 - 1 = 25, one row below the area's 24.
    EXPECT_FALSE(area.contains_rectangle(RECTANGLE(10, 5, 10, 21)));
}

TEST(LAYOUT_FLAGS, toolkit_flag_kinds_read_and_write_their_names)
{
    struct CASE {
        const char* kind;
        std::unique_ptr<NAMED_FLAGS> flags;
        const char* text;
        uint32_t bits;
        const char* written;
    };
    // One word may set several bits: "all fill" is the four sides, 0xF, with fill, 0x20, which
    // makes 0x2F.
    CASE cases[] = {
        // Written by single sides, so that every value reads back the same.
        { "layout", std::make_unique<LAYOUT_FLAGS>(), "horizontal", 0x3, "left,right," },
        { "layout", std::make_unique<LAYOUT_FLAGS>(), "top, extend", 0x44, "top,extend," },
        { "layout", std::make_unique<LAYOUT_FLAGS>(), "all fill", 0x2F, "left,right,top,bottom,fill," },
        { "alignment", std::make_unique<ALIGNMENT_FLAGS>(), "centre", 0x3, "centre_x,centre_y," },
        { "alignment", std::make_unique<ALIGNMENT_FLAGS>(), "left top can_scale", 0x54, "left,top,can_scale," },
        // Bits without a name are dropped when written.
        { "widget", std::make_unique<WIDGET_FLAGS>(), "visible,accepts_focus", 0x8002, "visible,accepts_focus," },
    };
    for (CASE& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.text);
        c.flags->from_text(STRING(c.text));
        EXPECT_EQ(c.flags->get_bits(), c.bits);
        STRING written;
        c.flags->to_text(written);
        const STRING expected(c.written);
        EXPECT_EQ(std::u16string(written.view()), std::u16string(expected.view()));
    }
    // Of these two bits only 0x1 has a name, so 0x10 leaves no trace in the text.
    WIDGET_FLAGS unnamed(0x10 | 0x1);
    STRING written;
    unnamed.to_text(written);
    EXPECT_EQ(written, STRING("initialised,"));
}
