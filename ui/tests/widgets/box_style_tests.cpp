/*
 * Checks draw_box_style on small images that start out white. A test picks style flags, a fill
 * colour and an opacity and draws. It then compares single pixels, the whole image turned into
 * text by shades_of, a second image built with fill_rectangle_alpha, or the content inset handed
 * back through an optional pointer. The fixture registers its named colours before a test body
 * runs, and the grid test relies on two of them. Border pictures and the grass texture are files
 * written by the tests that need them.
 */
#include "ui/skin/box_style.h"

#include "tqos/properties/flag_names.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/tests/skin_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The constructor sets the colours for every test here, while border pictures exist only in a test
// that calls register_borders. The grid test repeats the values of blue6 and blue7 as literals, so
// both places must change together.
class BOX_STYLE_TEST : public SKIN_TEST {
protected:
    BOX_STYLE_TEST()
    {
        SYMBOL("black").set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF000000)));
        SYMBOL("blue6").set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF2F6FB5)));
        SYMBOL("blue7").set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF1F4F86)));
    }
    // Border templates of every kind but the thick one, which is missing.
    void register_borders()
    {
        // Writes six pictures, three kinds in two forms, such as thin_border_normal. They are 24
        // pixels wide, yet the insets expected of them are 2, 5 and 4, so the picture size is not
        // itself the inset.
        for (const char* name : { "thin", "right", "standard" })
            for (const char* form : { "normal", "indented" })
                write_picture(std::string("skin/graphics/borders/") + name + "_border_" + form, 24, 24, 0xFF808080);
        register_data_subfolder("skin");
    }
};

// '#' black, '.' white, 'd' anything else (darkened).
std::vector<std::string> shades_of(const IMAGE& image)
{
    std::vector<std::string> rows;
    for (int16_t y = 0; y < image.get_height(); ++y) {
        std::string row;
        for (int16_t x = 0; x < image.get_width(); ++x) {
            const uint32_t p = image.get_pixel(x, y);
            // Compares all 32 bits, alpha included, so only opaque black and opaque white get
            // signs of their own. A plain green fill therefore reads as 'd', just like a shaded
            // one.
            row += p == 0xFF000000 ? '#' : p == 0xFFFFFFFF ? '.' : 'd';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST_F(BOX_STYLE_TEST, the_content_inset_counts_the_outline_and_the_border_drawn_or_not)
{
    register_borders();
    struct CASE {
        const char* what;
        uint32_t style;
        int16_t inset;
    };
    // The outline adds 1 to the border: thick 10 plus 1 gives 11, and no border plus 1 gives 1.
    // Thick counts its 10 even though its picture is missing. With thick and thin both set the
    // result is 10, not 12. A divider reports 0 even when the outline flag is set.
    const CASE cases[] = {
        { "thick and outlined, the thick picture missing", BOX_STYLE_FLAGS::THICK_BORDER | BOX_STYLE_FLAGS::OUTLINED,
            11 },
        { "thick", BOX_STYLE_FLAGS::THICK_BORDER, 10 },
        { "thin", BOX_STYLE_FLAGS::THIN_BORDER, 2 },
        { "right", BOX_STYLE_FLAGS::RIGHT_BORDER, 5 },
        { "standard", 0, 4 },
        { "standard, indented", BOX_STYLE_FLAGS::INDENTED, 4 },
        { "thick wins over thin", BOX_STYLE_FLAGS::THICK_BORDER | BOX_STYLE_FLAGS::THIN_BORDER, 10 },
        { "no border, transparent", BOX_STYLE_FLAGS::NO_BORDER | BOX_STYLE_FLAGS::TRANSPARENT, 0 },
        { "no border, outlined", BOX_STYLE_FLAGS::NO_BORDER | BOX_STYLE_FLAGS::OUTLINED, 1 },
        { "a divider", BOX_STYLE_FLAGS::UP_DIVIDER | BOX_STYLE_FLAGS::OUTLINED, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        IMAGE image;
        fill_image(image, 40, 40, 0xFFFFFFFF);
        // Starting from -1 makes a call that leaves the variable unwritten fail, also in the cases
        // that expect 0.
        int16_t inset = -1;
        draw_box_style(image, RECTANGLE(0, 0, 40, 40), c.style, COLOUR(0xFFC0C0C0), 1.0, &inset);
        EXPECT_EQ(inset, c.inset);
    }
}

TEST_F(BOX_STYLE_TEST, no_border_and_transparent_draws_only_the_outline)
{
    IMAGE image;
    fill_image(image, 4, 4, 0xFFFFFFFF);
    // The red fill colour would read as 'd', so the '.' in the middle shows that nothing was
    // filled.
    draw_box_style(image, RECTANGLE(0, 0, 4, 4),
        BOX_STYLE_FLAGS::NO_BORDER | BOX_STYLE_FLAGS::TRANSPARENT | BOX_STYLE_FLAGS::OUTLINED, COLOUR(0xFFFF0000), 1.0,
        nullptr);
    EXPECT_EQ(shades_of(image), (std::vector<std::string> { "####", "#..#", "#..#", "####" }));
}

TEST_F(BOX_STYLE_TEST, tinted_fills_at_0_98_whatever_opacity_is_given)
{
    // 0.98 of 255 is 249.9, cut to 249, the alpha used for the expected image. If the given
    // opacity counted, the first round would fill at about 25 instead.
    for (double opacity : { 0.1, 0.5, 1.0 }) {
        SCOPED_TRACE(opacity);
        IMAGE image;
        fill_image(image, 6, 6, 0xFFFFFFFF);
        draw_box_style(image, RECTANGLE(0, 0, 6, 6), BOX_STYLE_FLAGS::NO_BORDER | BOX_STYLE_FLAGS::TINTED,
            COLOUR(0xFF000000), opacity, nullptr);
        IMAGE expected;
        fill_image(expected, 6, 6, 0xFFFFFFFF);
        expected.fill_rectangle_alpha(RECTANGLE(0, 0, 6, 6), COLOUR(0xFF000000), 249);
        EXPECT_EQ(pixels_of(image), pixels_of(expected));
    }
    IMAGE half;
    fill_image(half, 6, 6, 0xFFFFFFFF);
    // Without TINTED the given opacity does count: 0.5 of 255 is 127.5, cut to 127 and not rounded
    // up to 128.
    draw_box_style(half, RECTANGLE(0, 0, 6, 6), BOX_STYLE_FLAGS::NO_BORDER, COLOUR(0xFF000000), 0.5, nullptr);
    IMAGE expected;
    fill_image(expected, 6, 6, 0xFFFFFFFF);
    expected.fill_rectangle_alpha(RECTANGLE(0, 0, 6, 6), COLOUR(0xFF000000), 127);
    EXPECT_EQ(pixels_of(half), pixels_of(expected));
}

TEST_F(BOX_STYLE_TEST, grass_tiles_are_reused_until_the_size_changes)
{
    std::vector<uint32_t> grass(32 * 32);
    // The shift binds before the OR, so texel 5 becomes 0xFF004500. Red and blue stay 0, so no
    // texel is white and the check at (5, 5) can tell grass from the white start.
    for (size_t i = 0; i < grass.size(); ++i)
        grass[i] = 0xFF004000 | uint32_t(i % 200) << 8;
    std::filesystem::create_directories(data_path() + "graphics/textures");
    ASSERT_TRUE(write_test_png(data_path() + "graphics/textures/grass3.png", 32, 32, grass));
    // Taken as a baseline, so the test does not depend on how many tilings were made before it.
    const uint32_t before = get_grass_tiling_count();
    const uint32_t style = BOX_STYLE_FLAGS::NO_BORDER | BOX_STYLE_FLAGS::GRASSY;
    IMAGE first;
    fill_image(first, 20, 20, 0xFFFFFFFF);
    draw_box_style(first, RECTANGLE(0, 0, 20, 20), style, COLOUR(0xFFFFFFFF), 1.0, nullptr);
    EXPECT_EQ(get_grass_tiling_count(), before + 1);
    EXPECT_NE(first.get_pixel(5, 5), 0xFFFFFFFFu);
    IMAGE second;
    fill_image(second, 20, 20, 0xFFFFFFFF);
    draw_box_style(second, RECTANGLE(0, 0, 20, 20), style, COLOUR(0xFFFFFFFF), 1.0, nullptr);
    EXPECT_EQ(get_grass_tiling_count(), before + 1);
    EXPECT_EQ(pixels_of(first), pixels_of(second));
    // Changing the width alone, from 20 to 16, must cause a new tiling. Drawing over the old
    // content of second does not matter, as only the count is read afterwards.
    draw_box_style(second, RECTANGLE(0, 0, 16, 20), style, COLOUR(0xFFFFFFFF), 1.0, nullptr);
    EXPECT_EQ(get_grass_tiling_count(), before + 2);
}

TEST_F(BOX_STYLE_TEST, textures_and_grids_draw_lines_over_the_fill)
{
    // A line only has to be darker than 0x80 in its lowest byte, so its exact shade may change,
    // while the fill in row 1 must keep its exact colour.
    IMAGE light;
    fill_image(light, 9, 9, 0xFFFFFFFF);
    draw_box_style(light, RECTANGLE(0, 0, 9, 9), BOX_STYLE_FLAGS::NO_BORDER | BOX_STYLE_FLAGS::TEXTURED_LIGHT,
        COLOUR(0xFF808080), 1.0, nullptr);
    // Lines every third row, in a darker grey than the fill.
    EXPECT_LT(light.get_pixel(4, 0) & 0xFF, 0x80u);
    EXPECT_EQ(light.get_pixel(4, 1), 0xFF808080u);
    EXPECT_LT(light.get_pixel(4, 3) & 0xFF, 0x80u);
    // At 17 by 17 pixels, index 8 is the middle column and row. (8, 3) lies on the vertical line,
    // (3, 8) on the horizontal one, and (3, 3) on neither.
    IMAGE grid;
    fill_image(grid, 17, 17, 0xFFFFFFFF);
    draw_box_style(grid, RECTANGLE(0, 0, 17, 17), BOX_STYLE_FLAGS::NO_BORDER | BOX_STYLE_FLAGS::GRIDDED,
        COLOUR(0xFF2F6FB5), 1.0, nullptr);
    // Blue 6 grids in blue 7.
    EXPECT_EQ(grid.get_pixel(8, 3), 0xFF1F4F86u);
    EXPECT_EQ(grid.get_pixel(3, 8), 0xFF1F4F86u);
    EXPECT_EQ(grid.get_pixel(3, 3), 0xFF2F6FB5u);
}

TEST_F(BOX_STYLE_TEST, all_four_dividers_draw_their_shapes)
{
    struct CASE {
        const char* what;
        uint32_t style;
        std::vector<std::string> rows;
    };
    const CASE cases[] = {
        { "up, detached", BOX_STYLE_FLAGS::UP_DIVIDER | BOX_STYLE_FLAGS::DETACHED,
            { ".ddddddd.", "ddddddddd", "ddddddddd", "#########", "........." } },
        { "up, attached", BOX_STYLE_FLAGS::UP_DIVIDER,
            { ".##ddd##.", "##ddddd##", "##ddddd##", "##ddddd##", "#########" } },
        { "down, detached", BOX_STYLE_FLAGS::DOWN_DIVIDER | BOX_STYLE_FLAGS::DETACHED,
            { "#########", "ddddddddd", "ddddddddd", ".ddddddd.", "........." } },
        { "down, attached", BOX_STYLE_FLAGS::DOWN_DIVIDER,
            { "##ddddd##", "##ddddd##", "##ddddd##", ".#######.", "........." } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        IMAGE image;
        // The image is one row taller than the 9 by 4 rectangle, so the fifth row shows what is
        // drawn below it. The attached up divider puts its closing black row there; the other
        // three leave it white.
        fill_image(image, 9, 5, 0xFFFFFFFF);
        draw_box_style(image, RECTANGLE(0, 0, 9, 4), c.style, COLOUR(0xFF00FF00), 1.0, nullptr);
        EXPECT_EQ(shades_of(image), c.rows);
    }
}
