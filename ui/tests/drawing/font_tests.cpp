/*
 * Checks FONT with glyphs drawn from DejaVu Sans and with tiny font files built in memory. Each
 * fixture test has one loaded font, whose style and glyph cache carry over from call to call, so
 * drawn() sets the style before each picture, and pictures are compared with other drawings by the
 * same font, not with stored ones. The tests without the fixture mostly concern files: they look a
 * name up through a resource proxy on a scratch folder, or hand the bytes straight to
 * read_family_name.
 */
#include "ui/text/font.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/file_name.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "tqos/tests/file_test_support.h"
#include "ui/tests/skin_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <fstream>

namespace {

FOLDER dejavu_folder()
{
    return FOLDER(STRING(DEJAVU_FOLDER.c_str()));
}

class FONT_TEST : public testing::Test {
protected:
    FONT_TEST()
    {
        FOLDER folder = dejavu_folder();
        // A fatal assertion returns and so cannot stand in a constructor: a failed load is
        // recorded, and the test's body still runs.
        EXPECT_TRUE(font.load_font_file(folder, FILE_NAME("DejaVuSans")));
        font.set_size_and_style(0, 12, 12);
    }

    // The pixels of the text drawn on white, 80 x 24.
    static constexpr int WIDTH = 80;
    // Leaves the font in the style it drew with, so a test that measures afterwards has to set the
    // style again.
    std::vector<uint32_t> drawn(const STRING& text, uint32_t style = 0, COLOUR colour = COLOUR(0xFF000000),
        COLOUR outline = COLOUR(0))
    {
        IMAGE image;
        fill_image(image, WIDTH, 24, 0xFFFFFFFF);
        font.set_size_and_style(style, 12, 12);
        font.draw_text(image, 4, 4, colour, outline, text, nullptr);
        return pixels_of(image);
    }

    FONT font;
};

} // namespace

TEST_F(FONT_TEST, the_601st_glyph_trims_the_cache_to_401_and_keeps_the_glyph_asked_for)
{
    // 0x100 to 0x357, 600 characters without 'A' (0x41), so that asking for 'A' makes the 601st
    // record. None is trimmed at 600.
    for (uint32_t character = 0x100; character < 0x100 + 600; ++character)
        ASSERT_NE(font.get_glyph(character), nullptr);
    EXPECT_EQ(font.get_cached_glyph_count(), 600);
    // Used often, so that the trim would choose it last: the new record
    // must survive in any case.
    const GLYPH* fresh = font.get_glyph('A');
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->character, uint32_t('A'));
    EXPECT_EQ(fresh->uses, 1u);
    // Of 601 records 200 are dropped and 401 stay, the new one among them although its one use is
    // as few as any record has.
    EXPECT_EQ(font.get_cached_glyph_count(), 401);
    // A hit finds the same record again.
    EXPECT_EQ(font.get_glyph('A'), fresh);
    EXPECT_EQ(fresh->uses, 2u);
}

TEST_F(FONT_TEST, the_trim_keeps_the_most_used_glyphs)
{
    const GLYPH* favourite = font.get_glyph(0x100);
    for (int i = 0; i < 500; ++i)
        font.get_glyph(0x100);
    // 600 more characters, 0x101 to 0x358: the last one makes 601 records and sets off the trim.
    // Each of them is used once, against 501 uses of the favourite.
    for (uint32_t character = 0x101; character < 0x100 + 601; ++character)
        font.get_glyph(character);
    EXPECT_EQ(font.get_cached_glyph_count(), 401);
    EXPECT_EQ(font.get_glyph(0x100), favourite);
}

TEST_F(FONT_TEST, a_blurred_glyph_is_four_pixels_wider_and_taller)
{
    const GLYPH* sharp = font.get_glyph('W');
    ASSERT_NE(sharp, nullptr);
    const int32_t width = sharp->width;
    const int32_t height = sharp->height;
    font.set_size_and_style(FONT_STYLE::BLURRED, 12, 12);
    const GLYPH* blurred = font.get_glyph('W');
    ASSERT_NE(blurred, nullptr);
    // Two more pixels on each side, 2 + 2 = 4, as far as a window of 5 x 5 pixels reaches past the
    // ink.
    EXPECT_EQ(blurred->width, width + 4);
    EXPECT_EQ(blurred->height, height + 4);
    EXPECT_EQ(blurred->row_length, width + 4);
    // The blur spreads the coverage: the corner pixel sees one source pixel
    // of the 25 at most.
    EXPECT_LE(blurred->bitmap[0], 126 / 25);
}

TEST_F(FONT_TEST, coverage_stays_on_the_126_scale)
{
    const GLYPH* glyph = font.get_glyph('M');
    ASSERT_NE(glyph, nullptr);
    int32_t highest = 0;
    for (int32_t i = 0; i < glyph->row_length * glyph->height; ++i)
        highest = std::max<int32_t>(highest, glyph->bitmap[size_t(i)]);
    EXPECT_EQ(highest, 126);
}

TEST_F(FONT_TEST, a_tab_neither_draws_nor_advances)
{
    EXPECT_EQ(font.measure_text(STRING(u"A\tB"), true), font.measure_text(STRING(u"AB"), true));
    EXPECT_EQ((drawn(STRING(u"A\tB"))), (drawn(STRING(u"AB"))));
}

TEST_F(FONT_TEST, character_128_draws_the_euro_sign_and_the_text_keeps_128)
{
    STRING text;
    text += char16_t(128);
    const std::vector<uint32_t> euro = drawn(text);
    EXPECT_EQ(text.char_at(0), char16_t(128));
    STRING real_euro;
    real_euro += char16_t(0x20AC);
    EXPECT_EQ(euro, drawn(real_euro));
    EXPECT_NE(euro, drawn(STRING(u"C")));
}

TEST_F(FONT_TEST, an_italic_change_keeps_the_scaler_and_a_bold_change_remakes_it)
{
    const uint32_t made = font.get_scaler_generation();
    font.set_size_and_style(FONT_STYLE::ITALIC, 12, 12);
    font.set_size_and_style(FONT_STYLE::SEMI_ITALIC, 14, 14);
    EXPECT_EQ(font.get_scaler_generation(), made);
    font.set_size_and_style(FONT_STYLE::BOLD, 14, 14);
    EXPECT_EQ(font.get_scaler_generation(), made + 1);
    font.set_size_and_style(FONT_STYLE::BOLD | FONT_STYLE::ITALIC, 14, 14);
    EXPECT_EQ(font.get_scaler_generation(), made + 1);
    font.set_size_and_style(FONT_STYLE::SEMI_BOLD, 14, 14);
    EXPECT_EQ(font.get_scaler_generation(), made + 2);
}

TEST_F(FONT_TEST, bold_and_italic_change_the_glyphs)
{
    const std::vector<uint32_t> plain = (drawn(STRING(u"Hl")));
    for (uint32_t style : { FONT_STYLE::SEMI_BOLD, FONT_STYLE::BOLD, FONT_STYLE::SEMI_ITALIC, FONT_STYLE::ITALIC }) {
        SCOPED_TRACE(style);
        EXPECT_NE((drawn(STRING(u"Hl"), style)), plain);
    }
    // Bolder is wider.
    font.set_size_and_style(0, 12, 12);
    // The loop above ends in the italic style, so the plain width is right only because the style
    // was set back to 0 first.
    const int32_t plain_width = font.measure_text(STRING(u"Hello"), true);
    font.set_size_and_style(FONT_STYLE::BOLD, 12, 12);
    EXPECT_GT(font.measure_text(STRING(u"Hello"), true), plain_width);
}

TEST_F(FONT_TEST, every_effect_draws_in_its_own_colours)
{
    const COLOUR red(0xFFFF0000);
    const COLOUR blue(0xFF0000FF);
    struct CASE {
        uint32_t style;
        bool uses_text_colour;
        bool uses_outline_colour;
        bool darkens_outside_ink; // the shadow or the carved edge
    };
    const CASE cases[] = {
        { 0, true, false, false },
        { FONT_STYLE::SHADOWED, true, false, true },
        { FONT_STYLE::OUTLINED, true, true, false },
        { FONT_STYLE::EMBOSSED, true, false, false },
        { FONT_STYLE::CHISELED, false, false, true },
        // Spread out, the coverage never reaches the full colour.
        { FONT_STYLE::BLURRED, false, false, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.style);
        IMAGE image;
        fill_image(image, 80, 24, 0xFF808080);
        font.set_size_and_style(c.style, 12, 12);
        font.draw_text(image, 4, 4, red, blue, STRING(u"Ox"), nullptr);
        bool text_colour = false;
        bool outline_colour = false;
        bool darker = false;
        for (int16_t y = 0; y < image.get_height(); ++y)
            for (int16_t x = 0; x < image.get_width(); ++x) {
                const uint32_t p = image.get_pixel(x, y);
                text_colour = text_colour || p == red.get_word();
                outline_colour = outline_colour || p == blue.get_word();
                // Red and blue must both fall below the grey's 0x80. Red ink half way over grey
                // gives about 0xBF red and 0x40 blue, and blue ink the reverse, so an edge of
                // either ink over the grey is not taken for a shadow.
                darker = darker || ((p & 0xFF) < 0x80 && ((p >> 16) & 0xFF) < 0x80);
            }
        EXPECT_EQ(text_colour, c.uses_text_colour);
        EXPECT_EQ(outline_colour, c.uses_outline_colour);
        // Darkness is demanded where the row says so but not forbidden elsewhere: where red and
        // blue ink mix half and half, both channels can come to 0x7F without a shadow.
        if (c.darkens_outside_ink) {
            EXPECT_TRUE(darker);
        }
    }
}

TEST_F(FONT_TEST, an_outline_in_the_text_colour_draws_plain_text)
{
    const COLOUR red(0xFFFF0000);
    EXPECT_EQ((drawn(STRING(u"Ox"), FONT_STYLE::OUTLINED, red, red)), (drawn(STRING(u"Ox"), 0, red)));
}

TEST_F(FONT_TEST, translucent_text_blends_by_its_opacity)
{
    // The opaque picture serves as a mask: where it is full black, the coverage is the full 126,
    // and the translucent pixel there can be worked out exactly.
    const std::vector<uint32_t> opaque = drawn(STRING(u"I"), 0, COLOUR(0xFF000000));
    const std::vector<uint32_t> half = drawn(STRING(u"I"), 0, COLOUR(0x80000000));
    bool found = false;
    for (size_t i = 0; i < opaque.size(); ++i)
        if (opaque[i] == 0xFF000000) {
            found = true;
            // 126 x 128 / 256 = 63 of 126: half way to black.
            EXPECT_EQ(half[i], 0xFF7F7F7Fu);
        }
    EXPECT_TRUE(found);
}

TEST_F(FONT_TEST, a_callback_sees_every_cell_and_may_keep_a_glyph_from_being_drawn)
{
    class SKIP_SECOND : public GLYPH_CALLBACK {
    public:
        bool on_glyph(const RECTANGLE& cell) override
        {
            cells.push_back(cell);
            // True keeps the glyph from being drawn. The cell is pushed first, so the size is 2
            // during the second call alone.
            return cells.size() == 2;
        }
        std::vector<RECTANGLE> cells;
    } callback;
    IMAGE image;
    fill_image(image, 80, 24, 0xFFFFFFFF);
    font.draw_text(image, 4, 4, COLOUR(0xFF000000), COLOUR(0), STRING(u"III"), &callback);
    ASSERT_EQ(callback.cells.size(), 4u); // three glyphs and the end
    EXPECT_EQ(callback.cells[0].left, 4);
    EXPECT_EQ(callback.cells[3].width, 1);
    EXPECT_EQ(callback.cells[1].left + callback.cells[1].width, callback.cells[2].left);
    // The second I is missing: the ink of "I I" with a gap.
    IMAGE expected;
    fill_image(expected, 80, 24, 0xFFFFFFFF);
    font.draw_text(expected, 4, 4, COLOUR(0xFF000000), COLOUR(0), STRING(u"I"), nullptr);
    font.draw_text(expected, callback.cells[2].left, 4, COLOUR(0xFF000000), COLOUR(0), STRING(u"I"), nullptr);
    EXPECT_EQ(pixels_of(image), pixels_of(expected));
}

TEST_F(FONT_TEST, measuring_counts_the_ink_of_the_last_character_unless_all_advances_are_asked)
{
    const int32_t with_advance = font.measure_text(STRING(u"Hi"), true);
    const int32_t with_ink = font.measure_text(STRING(u"Hi"), false);
    EXPECT_GT(with_advance, 0);
    EXPECT_LT(with_ink, with_advance); // the i's ink ends before its advance
    EXPECT_GT(font.get_line_height(), font.get_ascent());
}

TEST(FONT, an_unloaded_font_measures_nothing_and_draws_nothing)
{
    FONT font;
    FOLDER folder(STRING("/nonexistent_t25_folder/"));
    EXPECT_FALSE(font.load_font_file(folder, FILE_NAME("none")));
    EXPECT_EQ(font.measure_text(STRING(u"abc"), true), 0);
    EXPECT_EQ(font.get_line_height(), 0);
    IMAGE image;
    fill_image(image, 8, 8, 0xFFFFFFFF);
    font.draw_text(image, 0, 0, COLOUR(0xFF000000), COLOUR(0), STRING(u"abc"), nullptr);
    EXPECT_EQ(image.get_pixel(2, 2), 0xFFFFFFFFu);
}

TEST(FONT, a_complemented_font_file_loads_and_is_named_after_itself)
{
    SCRATCH_FOLDER scratch;
    std::ifstream in(DEJAVU_FOLDER + "DejaVuSans.ttf", std::ios::binary);
    BYTES bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // 255 - byte undoes itself, 0x41 becoming 0xBE and 0xBE again 0x41, so a loader can restore
    // the font with the same step.
    for (uint8_t& byte : bytes)
        byte = uint8_t(255 - byte);
    scratch.write("Hidden.2kt", bytes);
    FONT font;
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(font.load_font_file(folder, FILE_NAME("Hidden")));
    EXPECT_GT(font.measure_text(STRING(u"abc"), true), 0);
    RESOURCE_PROXY proxy(SYMBOL("Hidden"), SYMBOL(scratch.text()), false);
    // The proxy names its folder by a symbol; the FOLDER itself hangs on that symbol as "fold" and
    // must be there before the name is asked for.
    SYMBOL(scratch.text()).set_property(four_char_code("fold"), TYPED_VALUE(scratch.folder()));
    STRING name;
    ASSERT_TRUE(FONT::get_family_name(proxy, name));
    EXPECT_EQ(name, STRING("Hidden"));
}

// [SECTION] Family names

namespace {

// Big-endian, as font files store their numbers: 0x0102 becomes 01 02. The bytes must already be
// there, since nothing grows the vector.
void put_u16(BYTES& bytes, size_t at, uint16_t value)
{
    bytes[at] = uint8_t(value >> 8);
    bytes[at + 1] = uint8_t(value);
}

void put_u32(BYTES& bytes, size_t at, uint32_t value)
{
    put_u16(bytes, at, uint16_t(value >> 16));
    put_u16(bytes, at + 2, uint16_t(value));
}

// A font file of one table, 'name', with one record of name id 4 ("Ab").
BYTES name_table_file()
{
    // Header 12, directory entry 16, name table header 6, name record 12 and text 2 make 48 bytes.
    // So the entry starts at 12, the table at 28, its record at 34 and the text at 46.
    BYTES bytes(12 + 16 + 6 + 12 + 2, 0);
    put_u32(bytes, 0, 0x00010000); // version
    put_u16(bytes, 4, 1); // one table
    put_u32(bytes, 12, 0x6E616D65); // 'name'
    put_u32(bytes, 12 + 8, 28); // offset
    put_u32(bytes, 12 + 12, 20); // length
    put_u16(bytes, 28 + 2, 1); // one record
    // Counted from the table's start, not the file's: 6 + 12 = 18, and 28 + 18 = 46, where the
    // text is written.
    put_u16(bytes, 28 + 4, 18); // strings at 28 + 18
    put_u16(bytes, 34 + 0, 1); // platform
    put_u16(bytes, 34 + 6, 4); // name id 4
    put_u16(bytes, 34 + 8, 2); // length
    put_u16(bytes, 34 + 10, 0); // offset
    bytes[46] = 'A';
    bytes[47] = 'b';
    return bytes;
}

} // namespace

TEST(FONT, the_family_name_is_read_from_the_name_table)
{
    const BYTES good = name_table_file();
    STRING name;
    ASSERT_TRUE(FONT::read_family_name(good.data(), good.size(), name));
    EXPECT_EQ(name, STRING("Ab"));

    std::ifstream in(DEJAVU_FOLDER + "DejaVuSans.ttf", std::ios::binary);
    const BYTES dejavu((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(FONT::read_family_name(dejavu.data(), dejavu.size(), name));
    EXPECT_EQ(name, STRING("DejaVu Sans"));
}

// The name looked for in a font file of a skin's folder, as the skin's scan
// looks, reads the directory and the name table alone: the same name as
// the whole file gives, wherever the table stands, and none from a file cut
// short or without the table.
TEST(FONT, the_family_name_of_a_font_file_is_the_one_its_name_table_holds)
{
    std::ifstream in(DEJAVU_FOLDER + "DejaVuSans.ttf", std::ios::binary);
    const BYTES dejavu((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(dejavu.empty());
    // The table past a kilobyte of other bytes, the directory pointing there.
    BYTES moved = name_table_file();
    // The filler goes in between the directory and the table. Only the directory's offset has to
    // follow, 28 + 1000 = 1028, because the text's offset is counted from the table.
    moved.insert(moved.begin() + 28, 1000, uint8_t(0xEE));
    put_u32(moved, 12 + 8, 28 + 1000);
    BYTES nameless = name_table_file();
    put_u32(nameless, 12, 0x78787878);
    struct CASE {
        const char* what;
        BYTES file;
        const char* name; // null: none found
    };
    std::vector<CASE> cases = {
        { "DejaVu Sans", dejavu, "DejaVu Sans" },
        { "one table", name_table_file(), "Ab" },
        { "the table far into the file", moved, "Ab" },
        { "no name table", nameless, nullptr },
    };
    const BYTES whole = name_table_file();
    // The cuts fall in turn before any byte, inside the header (12), inside the directory entry
    // (12 to 27), inside the name table's header (28 to 33) and on the last letter, 47 of 48
    // bytes.
    for (const size_t cut : { size_t(0), size_t(11), size_t(20), size_t(30), whole.size() - 1 })
        cases.push_back({ "cut short", BYTES(whole.begin(), whole.begin() + ptrdiff_t(cut)), nullptr });
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.file.size()) + " bytes");
        SCRATCH_FOLDER scratch;
        scratch.write("Face.ttf", c.file);
        RESOURCE_PROXY proxy(SYMBOL("Face"), SYMBOL(scratch.text()), false);
        SYMBOL(scratch.text()).set_property(four_char_code("fold"), TYPED_VALUE(scratch.folder()));
        STRING name;
        EXPECT_EQ(FONT::get_family_name(proxy, name), c.name != nullptr);
        if (c.name) {
            EXPECT_EQ(name, STRING(c.name));
        }
    }
}

TEST(FONT, offsets_outside_the_file_give_no_name)
{
    struct CASE {
        const char* what;
        size_t at;
        uint32_t value;
        bool is_u32;
    };
    // One field is damaged per row: the text would start at 46 + 60000, or end at 46 + 300 = 346,
    // in a file of 48 bytes.
    const CASE cases[] = {
        { "table offset beyond the file", 12 + 8, 0x7FFFFFF0, true },
        { "string beyond the file", 34 + 10, 60000, false },
        { "string length beyond the file", 34 + 8, 300, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        BYTES bytes = name_table_file();
        if (c.is_u32)
            put_u32(bytes, c.at, c.value);
        else
            put_u16(bytes, c.at, uint16_t(c.value));
        STRING name;
        EXPECT_FALSE(FONT::read_family_name(bytes.data(), bytes.size(), name));
    }
    // Counts beyond the directory or the table, with no name found in reach.
    BYTES counted = name_table_file();
    // With id 1 the one real record does not match, so it cannot end the search before the false
    // count matters: 500 records of 12 bytes need 6000, in a file of 48.
    put_u16(counted, 34 + 6, 1);
    put_u16(counted, 28 + 2, 500);
    STRING name;
    EXPECT_FALSE(FONT::read_family_name(counted.data(), counted.size(), name));
    // The record count is put back and the table's tag changed, so this time the search depends on
    // the directory, where 40 entries would need 12 + 640 bytes.
    put_u16(counted, 28 + 2, 1);
    put_u32(counted, 12, 0x78787878);
    put_u16(counted, 4, 40);
    EXPECT_FALSE(FONT::read_family_name(counted.data(), counted.size(), name));
    const BYTES good = name_table_file();
    // Every shorter length from 0 to 47 is tried on the full buffer, so the reader must go by the
    // size it is told, not by what lies behind it.
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(FONT::read_family_name(good.data(), cut, name)) << cut;
}
