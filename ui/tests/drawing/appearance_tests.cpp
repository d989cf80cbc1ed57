/*
 * Checks how the name of a skin picture becomes pixels: which files of that name are used, which
 * picture a widget state selects, and where the pieces land. Each test writes small pictures, and
 * descriptions where it needs them, registers their folder, and only then builds an APPEARANCE or
 * loads a COMPOSITE_IMAGE. Where a test must tell pictures apart they differ in colour, so a drawn
 * pixel names the file it came from. The last tests change a colour or the whole skin after the
 * first drawing, and expect the pictures to be loaded anew.
 */
#include "ui/skin/appearance.h"

#include "tqos/properties/flag_names.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/skin/box_style.h"
#include "ui/skin/resource_index.h"
#include "ui/tests/skin_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// There is no flag for disabled: a widget without ENABLED is disabled, so a value of 0 means just
// that.
constexpr uint32_t ENABLED = APPEARANCE::ENABLED_FLAG;
constexpr uint32_t PRESSED = APPEARANCE::PRESSED_FLAG;
constexpr uint32_t OVER = APPEARANCE::OVER_FLAG;
constexpr uint32_t NAVIGATED = APPEARANCE::NAVIGATED_FLAG;

class APPEARANCE_TEST : public SKIN_TEST {
protected:
    APPEARANCE_TEST() { SYMBOL("black").set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF000000))); }

    // Tests name a picture as the skin does, without the "skin/graphics/" in front: what is
    // written here as "b" is loaded as "b".
    void picture(const std::string& name, int32_t width, int32_t height, uint32_t colour)
    {
        write_picture("skin/graphics/" + name, width, height, colour);
    }
    // Writes the nine files of a stretching picture, from "_top_left" to "_bottom_right". The
    // piece in the centre is "_middle_middle".
    void grid(const std::string& name, uint32_t colour)
    {
        for (const char* row : { "_top", "_middle", "_bottom" })
            for (const char* column : { "_left", "_middle", "_right" })
                picture(name + row + column, 2, 2, colour);
    }
    // Draws on a white canvas and returns the corner pixel. White therefore means that nothing was
    // drawn, and of a picture made of pieces only the one at the top left is seen.
    static uint32_t colour_of(COMPOSITE_IMAGE& image)
    {
        IMAGE target;
        fill_image(target, 4, 4, 0xFFFFFFFF);
        image.draw(target, RECTANGLE(0, 0, 4, 4));
        return target.get_pixel(0, 0);
    }
};

} // namespace

// Both a blue single picture and nine green pieces exist under one name. Green in the corner shows
// that the grid was chosen.
TEST_F(APPEARANCE_TEST, nine_pieces_beat_a_single_picture)
{
    picture("boxes/paper", 4, 4, 0xFF0000FF);
    grid("boxes/paper", 0xFF00FF00);
    register_data_subfolder("skin");
    APPEARANCE appearance(STRING("boxes/paper"), false, false, false);
    // Asking for a state picture is enough to load the images, so there is no call to load_images
    // before it.
    COMPOSITE_IMAGE& normal = appearance.select_state_image(ENABLED);
    EXPECT_EQ(normal.get_kind(), COMPOSITE_IMAGE::GRID);
    EXPECT_EQ(normal.get_piece_count(), 9);
    EXPECT_EQ(colour_of(normal), 0xFF00FF00u);
    // A grid stretches: neither size is fixed.
    EXPECT_FALSE(appearance.has_fixed_width());
    EXPECT_FALSE(appearance.has_fixed_height());
}

// Compares an appearance that has a picture for each state with one that has only the normal
// picture. The number in each colour tells the file: 1 is normal, 2 over, 3 clicked, 4 disabled
// and 5 navigated.
TEST_F(APPEARANCE_TEST, the_state_picture_follows_the_widget_flags)
{
    picture("b", 2, 2, 0xFF000001);
    picture("b_over", 2, 2, 0xFF000002);
    picture("b_clicked", 2, 2, 0xFF000003);
    picture("b_disabled", 2, 2, 0xFF000004);
    picture("b_navigated", 2, 2, 0xFF000005);
    picture("plain", 2, 2, 0xFF000011);
    register_data_subfolder("skin");
    APPEARANCE full(STRING("b"), true, false, false);
    APPEARANCE bare(STRING("plain"), true, false, false);
    struct CASE {
        const char* what;
        uint32_t flags;
        uint32_t full_colour;
        uint32_t bare_colour; // 0: draws nothing
    };
    // Disabled beats pressed, and pressed beats over: ENABLED, PRESSED and OVER together give the
    // clicked picture, while PRESSED without ENABLED gives the disabled one. A missing state
    // picture falls back to the normal one, except for disabled, which then draws nothing.
    const CASE cases[] = {
        { "normal", ENABLED, 0xFF000001, 0xFF000011 },
        { "over", ENABLED | OVER, 0xFF000002, 0xFF000011 },
        { "pressed", ENABLED | PRESSED, 0xFF000003, 0xFF000011 },
        { "pressed and over", ENABLED | PRESSED | OVER, 0xFF000003, 0xFF000011 },
        { "disabled and pressed", PRESSED, 0xFF000004, 0 },
        { "disabled", 0, 0xFF000004, 0 },
        { "navigated", ENABLED | NAVIGATED, 0xFF000005, 0xFF000011 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(colour_of(full.select_state_image(c.flags)), c.full_colour);
        // Zero in the table means the white canvas must come back untouched.
        EXPECT_EQ(colour_of(bare.select_state_image(c.flags)), c.bare_colour ? c.bare_colour : 0xFFFFFFFF);
    }
    // No over picture turns the over state off.
    EXPECT_TRUE(full.uses_over());
    // Built with the over state on, just like full, yet it reports it as off.
    EXPECT_FALSE(bare.uses_over());
    // A single picture fixes both sizes.
    EXPECT_TRUE(full.has_fixed_width());
    EXPECT_TRUE(full.has_fixed_height());
    EXPECT_EQ(full.get_width(ENABLED), 2);
}

TEST_F(APPEARANCE_TEST, a_description_with_mode_1_draws_a_styled_box)
{
    write_text("skin/graphics/styled.xml",
        "<record><integer id=\"mode\" value=\"1\"/><flags id=\"bsty\" value=\"tinted, thin_border\"/>"
        "<colour id=\"colr\" red=\"0\" green=\"0\" blue=\"255\"/></record>");
    // The border style needs this picture, so it has to be in the skin folder before the box is
    // drawn.
    picture("borders/thin_border_normal", 8, 8, 0xFF808080);
    register_data_subfolder("skin");
    APPEARANCE appearance(STRING("styled"), false, false, false);
    COMPOSITE_IMAGE& normal = appearance.select_state_image(ENABLED);
    EXPECT_EQ(normal.get_kind(), COMPOSITE_IMAGE::STYLED_BOX);
    EXPECT_EQ(normal.get_box_style(), BOX_STYLE_FLAGS::TINTED | BOX_STYLE_FLAGS::THIN_BORDER);
    IMAGE drawn;
    fill_image(drawn, 20, 12, 0xFFFFFFFF);
    appearance.draw(drawn, RECTANGLE(0, 0, 20, 12), ENABLED);
    // The expected pixels come from draw_box_style itself, with the flags and the blue of the
    // description. The test thus covers the way from the XML to that call, not the look of the
    // box.
    IMAGE expected;
    fill_image(expected, 20, 12, 0xFFFFFFFF);
    draw_box_style(expected, RECTANGLE(0, 0, 20, 12), BOX_STYLE_FLAGS::TINTED | BOX_STYLE_FLAGS::THIN_BORDER,
        COLOUR(0xFF0000FF), 1.0, nullptr);
    EXPECT_EQ(pixels_of(drawn), pixels_of(expected));
    // Two untouched canvases would be equal as well. The pixel in the middle shows that something
    // was drawn.
    EXPECT_NE(drawn.get_pixel(10, 6), 0xFFFFFFFFu);
}

TEST_F(APPEARANCE_TEST, opacity_0_5_draws_with_alpha_127)
{
    // Two colours: a picture of one colour takes another road through the
    // blend.
    const std::vector<uint32_t> pixels = { 0xFFFF0000, 0xFF00FF00, 0xFF00FF00, 0xFFFF0000 };
    std::filesystem::create_directories(data_path() + "skin/graphics");
    // Written directly, as the picture helper takes a single colour. The folder has to be made
    // first.
    ASSERT_TRUE(write_test_png(data_path() + "skin/graphics/glass.png", 2, 2, pixels));
    write_text("skin/graphics/glass.xml", "<record><real id=\"tran\" value=\"0.5\"/></record>");
    register_data_subfolder("skin");
    COMPOSITE_IMAGE glass;
    glass.load(STRING("glass"));
    EXPECT_EQ(glass.get_kind(), COMPOSITE_IMAGE::SINGLE);
    IMAGE drawn;
    fill_image(drawn, 2, 2, 0xFFFFFFFF);
    glass.draw(drawn, RECTANGLE(0, 0, 2, 2));
    IMAGE source;
    // The same four pixels as in the file, row by row: red, green, then green, red.
    image_from_rows(source, { "rg", "gr" }, { { 'r', 0xFFFF0000 }, { 'g', 0xFF00FF00 } });
    IMAGE expected;
    fill_image(expected, 2, 2, 0xFFFFFFFF);
    // Half of 255 is 127.5, and the fraction is dropped, which gives 127.
    expected.draw_image(0, 0, &source, IMAGE_BASE::BLEND, 127);
    EXPECT_EQ(pixels_of(drawn), pixels_of(expected));
    // A render cache keeps the same look.
    glass.set_caching(true);
    // A fresh canvas, since drawing a half transparent picture over the first result would blend
    // it twice.
    IMAGE cached;
    fill_image(cached, 2, 2, 0xFFFFFFFF);
    glass.draw(cached, RECTANGLE(0, 0, 2, 2));
    EXPECT_EQ(pixels_of(cached), pixels_of(expected));
}

TEST_F(APPEARANCE_TEST, strips_lay_their_ends_at_the_edges_and_tile_the_middle)
{
    picture("h_left", 2, 1, 0xFF000001);
    picture("h_middle", 1, 1, 0xFF000002);
    picture("h_right", 2, 1, 0xFF000003);
    picture("v_top", 1, 1, 0xFF000004);
    picture("v_middle", 1, 1, 0xFF000005);
    picture("v_bottom", 1, 2, 0xFF000006);
    register_data_subfolder("skin");
    COMPOSITE_IMAGE across;
    across.load(STRING("h"));
    EXPECT_EQ(across.get_kind(), COMPOSITE_IMAGE::HORIZONTAL_STRIP);
    // The strip's own width is the sum of its pieces, 2 + 1 + 2. The height of the vertical one
    // below is 1 + 1 + 2.
    EXPECT_EQ(across.get_width(), 5);
    IMAGE row;
    fill_image(row, 9, 1, 0xFFFFFFFF);
    across.draw(row, RECTANGLE(0, 0, 9, 1));
    // Of nine pixels the two ends take 2 each, and the middle picture, one pixel wide, is repeated
    // over the remaining five.
    EXPECT_EQ(pixels_of(row), (std::vector<uint32_t> { 0xFF000001, 0xFF000001, 0xFF000002, 0xFF000002, 0xFF000002,
                                  0xFF000002, 0xFF000002, 0xFF000003, 0xFF000003 }));
    COMPOSITE_IMAGE down;
    down.load(STRING("v"));
    EXPECT_EQ(down.get_kind(), COMPOSITE_IMAGE::VERTICAL_STRIP);
    EXPECT_EQ(down.get_height(), 4);
    IMAGE column;
    fill_image(column, 1, 5, 0xFFFFFFFF);
    down.draw(column, RECTANGLE(0, 0, 1, 5));
    // Five pixels here: 1 for the top, 2 for the bottom, and the middle picture twice in between.
    EXPECT_EQ(pixels_of(column),
        (std::vector<uint32_t> { 0xFF000004, 0xFF000005, 0xFF000005, 0xFF000006, 0xFF000006 }));
    APPEARANCE strip(STRING("h"), false, false, false);
    // Loaded explicitly, because no state picture is asked for before the questions about its
    // size.
    strip.load_images();
    EXPECT_TRUE(strip.has_fixed_height());
    EXPECT_FALSE(strip.has_fixed_width());
}

// Seven of the nine grid pieces exist, so loading starts on a grid and has to give up in the last
// row. It then goes on to the horizontal strip of the same name.
TEST_F(APPEARANCE_TEST, a_grid_that_fails_part_way_leaves_no_rows_behind)
{
    for (const char* row : { "_top", "_middle" })
        for (const char* column : { "_left", "_middle", "_right" })
            picture(std::string("g") + row + column, 2, 2, 0xFF000009);
    picture("g_bottom_left", 2, 2, 0xFF000009);
    picture("g_left", 1, 1, 0xFF000001);
    picture("g_middle", 1, 1, 0xFF000002);
    picture("g_right", 1, 1, 0xFF000003);
    register_data_subfolder("skin");
    COMPOSITE_IMAGE image;
    image.load(STRING("g"));
    EXPECT_EQ(image.get_kind(), COMPOSITE_IMAGE::HORIZONTAL_STRIP);
    // Pieces kept from the failed grid would raise this count above 3, and their colour, ending in
    // 9, could show in the row below.
    EXPECT_EQ(image.get_piece_count(), 3);
    IMAGE row;
    fill_image(row, 3, 1, 0xFFFFFFFF);
    image.draw(row, RECTANGLE(0, 0, 3, 1));
    EXPECT_EQ(pixels_of(row), (std::vector<uint32_t> { 0xFF000001, 0xFF000002, 0xFF000003 }));
}

// A horizontal strip fixes its height by kind, but 'fixh' in the description says otherwise and
// wins.
TEST_F(APPEARANCE_TEST, fixed_sizes_from_the_description_override_the_kind)
{
    picture("wide_left", 2, 4, 0xFF000001);
    picture("wide_middle", 2, 4, 0xFF000001);
    picture("wide_right", 2, 4, 0xFF000001);
    write_text("skin/graphics/wide.xml", "<record><boolean id=\"fixh\" value=\"false\"/>"
                                         "<integer id=\"brdl\" value=\"3\"/><integer id=\"brdt\" value=\"1\"/></record>");
    register_data_subfolder("skin");
    APPEARANCE appearance(STRING("wide"), false, false, false);
    appearance.load_images();
    EXPECT_FALSE(appearance.has_fixed_height());
    RECTANGLE area(10, 10, 40, 20);
    appearance.get_content_rectangle(ENABLED, area, /*inward=*/true, /*apply_fixed=*/false);
    // The rectangle holds left, top, right and bottom. Only the left and top borders are
    // described, and the opposite sides use the same values: 10 + 3 and 10 + 1, then 40 - 3 and 20
    // - 1.
    EXPECT_EQ(area, RECTANGLE(13, 11, 37, 19));
    // Outward adds the same borders again, so the round trip must end at the first rectangle.
    appearance.get_content_rectangle(ENABLED, area, /*inward=*/false, /*apply_fixed=*/false);
    EXPECT_EQ(area, RECTANGLE(10, 10, 40, 20));
}

TEST_F(APPEARANCE_TEST, a_replacement_colour_recolours_the_pictures_and_a_change_reloads_them)
{
    picture("grey", 2, 2, 0xFF808080);
    register_data_subfolder("skin");
    SYMBOL("white").set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFFFFFFFF)));
    APPEARANCE appearance(STRING("grey"), false, false, false);
    // Drawn before the change, which both gives the colour to compare with and makes sure the
    // pictures are loaded, so that the change has something to discard.
    const uint32_t plain = colour_of(appearance.select_state_image(ENABLED));
    bool changed = false;
    // The return value says whether the property is known, while changed reports whether a value
    // became different. It starts as false, so the true below comes from these two calls.
    EXPECT_TRUE(appearance.set_property(four_char_code("rclr"), TYPED_VALUE(COLOUR(0xFFFF0000)), changed));
    EXPECT_TRUE(appearance.set_property(four_char_code("rthr"), TYPED_VALUE(uint32_t(128)), changed));
    EXPECT_TRUE(changed);
    // The change only discards the pictures. The next request for a state picture loads them
    // again, recoloured.
    EXPECT_FALSE(appearance.is_loaded());
    EXPECT_NE(colour_of(appearance.select_state_image(ENABLED)), plain);
    EXPECT_FALSE(appearance.set_property(four_char_code("zzzz"), TYPED_VALUE(int32_t(1)), changed));
    EXPECT_TRUE(is_appearance_property(four_char_code("bsty")));
    // set_property accepts 'rclr' all the same, so this function covers a different set of
    // properties and can't be used to predict what set_property takes.
    EXPECT_FALSE(is_appearance_property(four_char_code("rclr")));
}

TEST_F(APPEARANCE_TEST, reloading_picks_up_a_new_skin)
{
    picture("x", 1, 1, 0xFF000001);
    register_data_subfolder("skin");
    APPEARANCE appearance(STRING("x"), false, false, false);
    // Draws once with the first skin, so the old picture is loaded when the skin changes.
    EXPECT_EQ(colour_of(appearance.select_state_image(ENABLED)), 0xFF000001u);
    // The index must be emptied before the new folder is registered, so that the name "x" leads to
    // the new file and no longer to the old one.
    clear_resource_index();
    write_picture("other/graphics/x", 1, 1, 0xFF000002);
    register_data_subfolder("other");
    reload_appearances();
    // Already loaded before anything is drawn: reload_appearances reached this object without
    // being given it, and loaded its pictures right away.
    EXPECT_TRUE(appearance.is_loaded());
    EXPECT_EQ(colour_of(appearance.select_state_image(ENABLED)), 0xFF000002u);
}

// A skin whose button has an over picture, loaded after one whose button had
// none: the over state draws the new skin's picture. The over state, found
// missing once, stayed off for good, and a pop-up list that opened on its
// current row drew that row as any other.
TEST_F(APPEARANCE_TEST, reloading_looks_again_for_an_over_picture_the_last_skin_lacked)
{
    picture("b", 1, 1, 0xFF000001);
    register_data_subfolder("skin");
    APPEARANCE appearance(STRING("b"), /*use_over=*/true, false, false);
    // This first request is needed: it makes the appearance look for the over picture and find
    // none, the state that the reload has to clear.
    EXPECT_EQ(colour_of(appearance.select_state_image(ENABLED | OVER)), 0xFF000001u) << "no over picture";
    clear_resource_index();
    // The normal picture has the same colour in both skins, so a 2 at the end can only come from
    // the new over picture.
    write_picture("other/graphics/b", 1, 1, 0xFF000001);
    write_picture("other/graphics/b_over", 1, 1, 0xFF000002);
    register_data_subfolder("other");
    reload_appearances();
    EXPECT_TRUE(appearance.uses_over());
    EXPECT_EQ(colour_of(appearance.select_state_image(ENABLED | OVER)), 0xFF000002u);
}
