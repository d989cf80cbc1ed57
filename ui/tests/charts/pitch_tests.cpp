// The pitch: its image and the markings scaled from yards, the nets, the
// technical areas, which properties render again and which only store,
// and its drawing under each grass condition (golden pictures).
#include "tqos/properties/symbol.h"
#include "ui/pitch/pitch.h"
#include "ui/tests/chart_test_support.h"
#include "ui/tests/default_skin_pictures.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Places pitches of known size in a widget tree, renders them and compares rectangles, single
// pixels, stored properties and whole pictures with expected values. The fixture supplies the
// screen, the root container and helpers that flatten the grass, so that a marking can be told
// from its background by one pixel. Drawing the widget, or calling render_pitch directly, fills
// the pitch image; some property changes empty it again until the next drawing. Most checks
// therefore follow the same order: place, set properties, render, then read.
constexpr PROPERTY_CODE CONDITION = four_char_code("cond");
constexpr PROPERTY_CODE WEAR = four_char_code("wear");
constexpr PROPERTY_CODE STRIPE_COUNT = four_char_code("strp");
constexpr PROPERTY_CODE DRAW_GOALS = four_char_code("drwg");
constexpr PROPERTY_CODE DRAW_PENALTY_SPOTS = four_char_code("drps");
constexpr PROPERTY_CODE DRAW_TECHNICAL_AREA = four_char_code("dtar");
constexpr PROPERTY_CODE LINE_COLOUR = four_char_code("ptlc");
constexpr PROPERTY_CODE VERTICAL = four_char_code("vert");

// A pitch whose line thickness a test chooses.
class THICK_LINED_PITCH : public PITCH {
public:
    // The base constructor has already run here, so this value replaces whatever thickness PITCH
    // chose, and it is in place before the first rendering.
    explicit THICK_LINED_PITCH(int16_t thickness) { line_thickness = thickness; }
};

class PITCHES : public DEFAULT_SKIN_PICTURES {
protected:
    PITCHES() : DEFAULT_SKIN_PICTURES(VOCABULARY::REGISTERED) { }

    // Puts the pitch under root and then gives it its size. Without a second argument it makes a
    // plain PITCH; a test passes its own object when it needs a subclass. Earlier pitches stay in
    // root, so a loop that calls this must keep using the pointer it has just received.
    PITCH* place(RECTANGLE area, PITCH* pitch = nullptr)
    {
        if (!pitch)
            pitch = new PITCH;
        root.add_child(pitch, false, -1);
        pitch->set_rectangle(area);
        return pitch;
    }
    // One plain colour for all the grass: no ranges, no stripes, no wear,
    // so that every marked pixel differs from it.
    static void plain_grass(PITCH& pitch)
    {
        // Call this before rendering. A changed wear or grass byte drops the finished image, and a
        // changed stripe count is stored without a redraw, so pixels read straight afterwards
        // would not show plain grass.
        for (const char* code : { "redr", "grnr", "blur" })
            pitch.set_property(code_of(code), TYPED_VALUE(uint8_t(0)));
        pitch.set_property(STRIPE_COUNT, TYPED_VALUE(int16_t(0)));
        pitch.set_property(WEAR, TYPED_VALUE(0.0));
    }
    // Compares with the background instead of looking for a line colour, so the answer means
    // something only after plain_grass and a rendering. Coordinates are those of the pitch image,
    // not of the widget: a widget position is 20 pixels larger both ways.
    static bool is_marked(const PITCH& pitch, int16_t x, int16_t y)
    {
        // The surround's corner is plain grass.
        return pitch.get_pitch_image().get_pixel(x, y) != pitch.get_pitch_image().get_pixel(1, 1);
    }
    // Goes through the widget's own drawing, which also renders a pitch image that is missing or
    // was dropped. The result is the whole widget, with nets and margins, while get_pitch_image
    // gives the grass and markings alone.
    static std::unique_ptr<IMAGE> drawn(PITCH& pitch) { return draw_widget(pitch, 0xFFE9ECEF); }

    // Members are destroyed in reverse order, so the screen declared here outlives the root
    // container and the widgets in it.
    SCOPED_SCREEN scope;
    CONTAINER root;
};

} // namespace

TEST_F(PITCHES, the_full_size_pitch_of_a_700_by_460_widget)
{
    PITCH* pitch = place(RECTANGLE(0, 0, 700, 460));
    plain_grass(*pitch);
    const std::unique_ptr<IMAGE> image = drawn(*pitch);
    // The widget loses 20 pixels on each side: 700 - 40 = 660 and 460 - 40 = 420. The pitch then
    // sits 10 pixels inside that image, which leaves 640 by 400.
    EXPECT_EQ(pitch->get_pitch_image().get_width(), 660);
    EXPECT_EQ(pitch->get_pitch_image().get_height(), 420);
    EXPECT_EQ(pitch->get_pitch_rectangle(), RECTANGLE(10, 10, 640, 400));
    // Net rectangles are in image coordinates, so the left net starts at -3, outside the image. On
    // the screen both coordinates grow by 20: -3 becomes 17 and 186 becomes 206.
    EXPECT_EQ(pitch->get_net_rectangle(0), RECTANGLE(-3, 186, 13, 49));
    EXPECT_EQ(pitch->get_net_rectangle(1), RECTANGLE(650, 186, 13, 49));
    EXPECT_EQ(pitch->get_net_screen_rectangle(0), RECTANGLE(17, 206, 13, 49)) << "moved by the margin less the border";
    struct CASE {
        const char* name;
        int16_t x;
        int16_t y;
        bool marked;
    };
    // The expected positions fit six pixels to a yard, counted from the border of 10. The penalty
    // area is 18 yards deep, so its far side is at 10 + 108 = 118; the spot is at 10 + 72 = 82;
    // the arc reaches 82 + 60 = 142. The slanting circle point is 42 pixels off both ways, about
    // 59.4 from the centre. The unmarked points lie close to a marking and catch one that is too
    // thick, misplaced or not clipped.
    const CASE cases[] = {
        { "boundary", 10, 300, true },
        { "halfway line", 330, 100, true },
        { "beside the halfway line", 334, 100, false },
        { "centre spot", 330, 210, true },
        { "centre circle, radius 60", 390, 210, true },
        { "centre circle, aslant", 372, 168, true },
        { "inside the centre circle", 360, 240, false },
        { "penalty area, far side at 118", 118, 200, true },
        { "beyond the penalty area", 122, 200, false },
        { "penalty area, top at 78", 60, 78, true },
        { "penalty area, bottom at 342", 60, 342, true },
        { "above the penalty area", 60, 73, false },
        { "goal area, far side at 46", 46, 200, true },
        { "goal area, top at 150", 30, 150, true },
        { "goal area, bottom at 270", 30, 270, true },
        { "penalty spot at 82", 82, 210, true },
        { "beside the penalty spot", 88, 210, false },
        { "penalty arc outside the area", 142, 210, true },
        { "no arc inside the area", 82, 150, false },
        { "corner arc", 14, 14, true },
        { "no corner arc outside the pitch", 6, 6, false },
        { "right penalty spot", 577, 210, true },
        { "right penalty area's far side", 541, 100, true },
    };
    for (const CASE& c : cases)
        EXPECT_EQ(is_marked(*pitch, c.x, c.y), c.marked) << c.name;
    // The nets are drawn on the screen over the image, never into it.
    EXPECT_NE(image->get_pixel(20, 210), pitch->get_pitch_image().get_pixel(0, 190));
}

TEST_F(PITCHES, an_even_line_thickness_draws_two_centre_spots_one_pixel_apart)
{
    // With thickness 3 the left probe is x = 326 and must be grass. With 4 it is x = 325, which
    // the spot around 329 just reaches. The right probes, 332 and 333, are marked in both cases,
    // so a missing spot cannot pass as an odd one.
    for (int16_t thickness : { int16_t(3), int16_t(4) }) {
        SCOPED_TRACE(thickness);
        PITCH* pitch = place(RECTANGLE(0, 0, 700, 460), new THICK_LINED_PITCH(thickness));
        plain_grass(*pitch);
        pitch->render_pitch(true);
        // The second spot, at (329, 210), reaches one pixel further left.
        EXPECT_EQ(is_marked(*pitch, int16_t(330 - thickness - 1), 210), thickness % 2 == 0);
        EXPECT_TRUE(is_marked(*pitch, int16_t(330 + thickness - 1), 210));
    }
}

TEST_F(PITCHES, hidden_penalty_spots_only_on_a_vertical_pitch)
{
    for (bool vertical : { false, true }) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        PITCH* pitch = place(vertical ? RECTANGLE(0, 0, 460, 700) : RECTANGLE(0, 0, 700, 460));
        plain_grass(*pitch);
        pitch->set_property(VERTICAL, TYPED_VALUE(vertical));
        pitch->set_property(DRAW_PENALTY_SPOTS, TYPED_VALUE(false));
        pitch->render_pitch(true);
        // Turning the pitch swaps the two coordinates: the first spot stays 72 pixels from its
        // goal line, at (82, 210) lying and at (210, 82) standing. The widget's sides are swapped
        // too, which keeps the scale the same.
        const int16_t spot_x = vertical ? 210 : 82;
        const int16_t spot_y = vertical ? 82 : 210;
        EXPECT_EQ(is_marked(*pitch, spot_x, spot_y), !vertical);
        EXPECT_TRUE(is_marked(*pitch, vertical ? 210 : 330, vertical ? 330 : 210)) << "the centre spot stays";
    }
}

TEST_F(PITCHES, technical_areas_move_the_pitch_and_stay_moved)
{
    PITCH* pitch = place(RECTANGLE(0, 0, 700, 460));
    plain_grass(*pitch);
    pitch->set_property(DRAW_TECHNICAL_AREA, TYPED_VALUE(true));
    // The depth is known as soon as the property is set, but the pitch rectangle is read after
    // render_pitch, which applies it.
    EXPECT_EQ(pitch->get_technical_depth(), 22);
    pitch->render_pitch(true);
    // The top moves from 10 to 10 + 22 = 32, so the far touchline ends at 32 + 400 = 432. An image
    // still 420 high would cut it off; at 440 the line is kept, with 8 pixels of surround below
    // it.
    EXPECT_EQ(pitch->get_pitch_rectangle(), RECTANGLE(10, 32, 640, 400)) << "22 pixels lower";
    // 12 pixels deeper than the border: the image grows into the 20 pixels
    // of margin below it and keeps the far touchline.
    EXPECT_EQ(pitch->get_pitch_image().get_height(), 440);
    EXPECT_TRUE(is_marked(*pitch, 300, 431));
    EXPECT_FALSE(is_marked(*pitch, 300, 436));
    // q = (330 - 10) / 3 = 106: beside the halfway line, from the top of
    // the image to 20 pixels above the touchline.
    EXPECT_EQ(pitch->get_technical_rectangle(0), RECTANGLE(214, 0, 107, 13));
    EXPECT_EQ(pitch->get_technical_rectangle(1), RECTANGLE(340, 0, 107, 13));
    EXPECT_TRUE(is_marked(*pitch, 214, 5));
    EXPECT_FALSE(is_marked(*pitch, 250, 0)) << "no top side";

    pitch->set_property(DRAW_TECHNICAL_AREA, TYPED_VALUE(false));
    // Switching the areas off removes their lines but not the shift: the depth and the pitch's top
    // at 32 remain, so the markings do not jump back.
    EXPECT_EQ(pitch->get_technical_depth(), 22);
    pitch->render_pitch(true);
    EXPECT_EQ(pitch->get_pitch_rectangle().top, 32);
    EXPECT_FALSE(is_marked(*pitch, 214, 5));
}

TEST_F(PITCHES, which_properties_render_again_and_which_only_store)
{
    PITCH* pitch = place(RECTANGLE(0, 0, 700, 460));
    EVENT init(four_char_code("init"), 0);
    pitch->handle_event(init);
    drawn(*pitch);
    struct CASE {
        const char* name;
        PROPERTY_CODE code;
        TYPED_VALUE value;
        // Number of dirty rectangles the change adds to the screen; 0 means that the value is
        // stored without asking for a redraw.
        int32_t dirty;
        // Whether the change empties the pitch image, seen as a width of 0, so that the next
        // drawing must render it afresh. The line colour asks for a redraw yet keeps the image.
        bool dropped;
    };
    // The order matters, because all cases run on one pitch and their values pile up: the second
    // condition case is a repeat only because the first has just set the same value.
    const CASE cases[] = {
        { "stripe count", STRIPE_COUNT, TYPED_VALUE(int16_t(10)), 0, false },
        { "nets hidden", DRAW_GOALS, TYPED_VALUE(false), 0, false },
        { "condition", CONDITION, TYPED_VALUE(int16_t(0x08)), 1, true },
        { "the same condition", CONDITION, TYPED_VALUE(int16_t(0x08)), 0, false },
        { "wear", WEAR, TYPED_VALUE(0.5), 1, true },
        { "a grass byte", code_of("grnb"), TYPED_VALUE(uint8_t(70)), 1, true },
        { "line colour", LINE_COLOUR, TYPED_VALUE(COLOUR(0xFFFF0000)), 1, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawing first restores an image that the previous case dropped, and clearing afterwards
        // leaves only the rectangles this change causes.
        drawn(*pitch);
        scope.screen.clear_dirty_rectangles();
        pitch->set_property(c.code, c.value);
        EXPECT_EQ(scope.screen.dirty_rectangle_count(), c.dirty);
        EXPECT_EQ(pitch->get_pitch_image().get_width() == 0, c.dropped);
    }
    EXPECT_EQ(pitch->get_property_value(STRIPE_COUNT).as_long(), 10);
    EXPECT_EQ(pitch->get_property_value(code_of("grnb")).as_long(), 70);
    EXPECT_EQ(pitch->get_property_value(WEAR).as_real(), 0.5);
}

TEST_F(PITCHES, the_line_colour_starts_white_at_every_rendering)
{
    PITCH* pitch = place(RECTANGLE(0, 0, 700, 460));
    pitch->render_pitch(true);
    // The grass is not flattened here, so equal pixels also require its pattern to come out the
    // same at each rendering.
    const std::vector<uint32_t> white_lines = pixels_of(pitch->get_pitch_image());
    pitch->set_property(LINE_COLOUR, TYPED_VALUE(COLOUR(0xFFFF0000)));
    pitch->render_pitch(true);
    EXPECT_EQ(pixels_of(pitch->get_pitch_image()), white_lines) << "two renderings are identical, whatever 'ptlc' said";
    // Under this condition the rendering itself replaces the white with its own colour, so the
    // getter is read after render_pitch.
    pitch->set_property(CONDITION, TYPED_VALUE(int16_t(0x20)));
    pitch->render_pitch(true);
    EXPECT_EQ(pitch->get_line_colour(), COLOUR::from_named_colour(SYMBOL("green2")));
}

TEST_F(PITCHES, faint_lines_belong_to_their_condition_only)
{
    PITCH* pitch = place(RECTANGLE(0, 0, 700, 460));
    pitch->set_property(CONDITION, TYPED_VALUE(int16_t(0x04)));
    pitch->render_pitch(true);
    EXPECT_EQ(pitch->get_line_opacity(), 0.25);
    // Leaving the faint condition must bring the default opacity back at the next rendering; an
    // opacity that was set and never reset would fail here.
    pitch->set_property(CONDITION, TYPED_VALUE(int16_t(0)));
    pitch->render_pitch(true);
    EXPECT_EQ(pitch->get_line_opacity(), PITCH::DEFAULT_LINE_OPACITY);
}

TEST_F(PITCHES, a_widget_smaller_than_its_margins_has_no_pitch)
{
    // The margins take 40 pixels from each dimension. A width of 40 leaves exactly 0, a height of
    // 20 leaves less than nothing, and the last area is empty from the start.
    for (RECTANGLE area : { RECTANGLE(0, 0, 40, 300), RECTANGLE(0, 0, 300, 20), RECTANGLE(0, 0, 0, 0) }) {
        PITCH* pitch = place(area);
        IMAGE image;
        // The target is larger than any of the areas, so stray drawing would land inside it and
        // show up in the comparison.
        fill(image, 320, 320);
        const std::vector<uint32_t> before = pixels_of(image);
        pitch->draw_content(image);
        EXPECT_EQ(pitch->get_pitch_image().get_width(), 0);
        EXPECT_EQ(pixels_of(image), before);
    }
}

TEST_F(PITCHES, turning_the_pitch_renders_it_again_lying_the_other_way)
{
    // A square widget keeps its size when the pitch turns, so the new rendering can come only from
    // the property. The net's 256 moves from top to left, 24 pixels before the image's middle at
    // 280.
    PITCH* pitch = place(RECTANGLE(0, 0, 600, 600));
    drawn(*pitch);
    EXPECT_EQ(pitch->get_net_rectangle(0).top, 256);
    pitch->set_property(VERTICAL, TYPED_VALUE(true));
    EXPECT_EQ(pitch->get_pitch_image().get_width(), 0);
    drawn(*pitch);
    EXPECT_EQ(pitch->get_net_rectangle(0).left, 256) << "the first goal at the top";
    EXPECT_EQ(pitch->get_net_picture(0)->get_name(), STRING("pitch/nets/top/net"));
}

TEST_F(PITCHES, a_resized_pitch_is_rendered_at_its_new_size)
{
    PITCH* pitch = place(RECTANGLE(0, 0, 700, 460));
    drawn(*pitch);
    // Nothing is rendered by hand: the second drawing must notice the new size itself. 720 - 40 =
    // 680 and 480 - 40 = 440.
    pitch->set_rectangle(RECTANGLE(0, 0, 720, 480));
    drawn(*pitch);
    EXPECT_EQ(pitch->get_pitch_image().get_width(), 680);
    EXPECT_EQ(pitch->get_pitch_image().get_height(), 440);
}

// [SECTION] Golden pictures

TEST_F(PITCHES, golden_horizontal_pitch_with_technical_areas)
{
    // Keeps the default stripes and wear, unlike the pixel checks above, so the stored picture
    // covers the grass as well as the lines.
    PITCH* pitch = place(RECTANGLE(0, 0, 700, 460));
    pitch->set_property(DRAW_TECHNICAL_AREA, TYPED_VALUE(true));
    expect_golden_picture("pitch_horizontal", *drawn(*pitch));
}

TEST_F(PITCHES, golden_sheet_of_every_grass_condition_both_ways)
{
    // Each condition's goalmouth: a horizontal pitch's left one, then a
    // vertical pitch's top one with its technical area.
    const int16_t conditions[] = { 0x01, 0x02, 0x04, 0x08, 0x10, 0x20 };
    constexpr int16_t CELL = 160;
    IMAGE sheet;
    // Six columns, one for each condition, by two rows: 960 by 320 pixels, horizontal pitches
    // above and vertical ones below.
    fill(sheet, int16_t(6 * CELL), int16_t(2 * CELL));
    for (int32_t i = 0; i < 6; ++i) {
        for (bool vertical : { false, true }) {
            // A new pitch for each cell, so that no line colour or opacity carries over from the
            // condition before it.
            PITCH* pitch = place(vertical ? RECTANGLE(0, 0, 460, 700) : RECTANGLE(0, 0, 700, 460));
            pitch->set_property(VERTICAL, TYPED_VALUE(vertical));
            pitch->set_property(CONDITION, TYPED_VALUE(conditions[i]));
            pitch->set_property(DRAW_TECHNICAL_AREA, TYPED_VALUE(vertical));
            const std::unique_ptr<IMAGE> whole = drawn(*pitch);
            // Cut from the widget's picture, not from the pitch image, so that the net is
            // included. The lying goalmouth is centred on y = 230, which is 210 plus the margin of
            // 20.
            const RECTANGLE goalmouth = vertical ? RECTANGLE(172, 14, CELL, CELL) : RECTANGLE(14, 150, CELL, CELL);
            IMAGE cell;
            cell.copy_region_from(whole.get(), goalmouth);
            sheet.draw_image(int16_t(i * CELL), int16_t(vertical ? CELL : 0), &cell, IMAGE_BASE::COPY, 255);
        }
    }
    expect_golden_picture("pitch_conditions", sheet);
}
