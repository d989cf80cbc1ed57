// Colour choice: the swatch button, the hue-saturation-lightness selector
// (its areas, markers, presses and drags) and the colour dialog that ties
// the selector to the typed components, and the dialog's picture.
#include "database/editor/dialogs/colour_dialog.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "database/editor/tests/event_notes_test_support.h"
#include "database/editor/widgets/colour_button.h"
#include "database/editor/widgets/hsl_selector.h"
#include "ui/tests/skin_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr PROPERTY_CODE POSITION = four_char_code("posn");
constexpr PROPERTY_CODE TEXT = four_char_code("text");

// Notes what reaches it, but for the mouse events a child passes up.
struct REPLY_CATCHER : EVENT_NOTES {
    REPLY_CATCHER() : EVENT_NOTES({ four_char_code("msdn"), four_char_code("mssd") }) { }
};

// A selector of the size in a parent that notes its change events.
struct SELECTOR_RIG {
    explicit SELECTOR_RIG(const RECTANGLE& area)
    {
        catcher.set_rectangle(RECTANGLE(0, 0, 400, 400));
        selector = new HSL_SELECTOR;
        selector->set_rectangle(area);
        selector->set_property(HSL_SELECTOR::CHANGE_EVENT, TYPED_VALUE(four_char_code("nhsl")));
        catcher.add_child(selector, false, -1);
    }
    void mouse(uint32_t id, int16_t x, int16_t y)
    {
        EVENT event(id, POSITION, TYPED_VALUE(COORDINATE(x, y)), 0);
        selector->handle_event(event);
    }
    COLOUR_VALUES hsl() const { return selector->get_hsl(); }

    // The selector's parent: the change event passes up to it.
    REPLY_CATCHER catcher;
    HSL_SELECTOR* selector = nullptr;
};

std::string text_of(WIDGET* widget)
{
    return widget ? plain_text(widget->get_property_value(TEXT).as_string()) : "(missing)";
}

} // namespace

// [SECTION] COLOUR_BUTTON

TEST(COLOUR_BUTTON, adds_its_colour_to_its_click)
{
    SKINNED_DESKTOP desktop;
    REPLY_CATCHER catcher;
    auto* made = new COLOUR_BUTTON;
    catcher.add_child(made, false, -1);
    COLOUR_BUTTON& button = *made;
    EXPECT_EQ(button.get_colour(), COLOUR::from_named_colour(SYMBOL("black")));
    button.set_property(four_char_code("clke"), TYPED_VALUE(four_char_code("kitc")));
    button.set_property(COLOUR_BUTTON::COLOUR_CODE, TYPED_VALUE(COLOUR(0xFF336699)));
    EXPECT_EQ(button.get_property_value(COLOUR_BUTTON::COLOUR_CODE).as_colour(), COLOUR(0xFF336699));
    EVENT click(four_char_code("clic"), 0);
    EXPECT_TRUE(button.handle_event(click));
    ASSERT_EQ(catcher.ids, std::vector<uint32_t> { four_char_code("kitc") });
    EXPECT_EQ(catcher.last().get(COLOUR_BUTTON::COLOUR_CODE).as_colour(), COLOUR(0xFF336699));
    // The swatch is the colour inside a frame of the skin's edge colour,
    // so that a white swatch shows on a white page; greyed when disabled.
    button.set_rectangle(RECTANGLE(2, 2, 5, 4));
    IMAGE image;
    image.resize_and_fill(9, 8, COLOUR(0xFFFFFFFF));
    button.set_property(COLOUR_BUTTON::COLOUR_CODE, TYPED_VALUE(COLOUR(0xFFFFFFFF)));
    button.draw_content(image);
    const uint32_t edge = COLOUR::from_named_colour(SYMBOL("edge")).get_word();
    EXPECT_NE(edge, 0xFFFFFFFFu);
    for (const auto& [x, y] : { std::pair { 2, 2 }, { 6, 2 }, { 2, 5 }, { 6, 5 }, { 4, 2 }, { 2, 3 } })
        EXPECT_EQ(image.get_pixel(int16_t(x), int16_t(y)), edge) << x << "," << y;
    EXPECT_EQ(image.get_pixel(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(image.get_pixel(5, 4), 0xFFFFFFFFu);
    EXPECT_EQ(image.get_pixel(7, 3), 0xFFFFFFFFu) << "nothing drawn outside";
    button.set_property(four_char_code("disa"), TYPED_VALUE(true));
    button.draw_content(image);
    EXPECT_EQ(image.get_pixel(2, 2), COLOUR::from_named_colour(SYMBOL("disabled edge")).get_word());
}

// [SECTION] HSL_SELECTOR

TEST(HSL_SELECTOR, lays_out_its_square_and_hue_bar_in_its_rectangle)
{
    struct CASE {
        RECTANGLE area;
        RECTANGLE square;
        RECTANGLE hue_bar;
    };
    const CASE cases[] = {
        // Wider than tall: a rectangular saturation-lightness area.
        { RECTANGLE(10, 20, 200, 100), RECTANGLE(14, 24, 170, 92), RECTANGLE(192, 24, 10, 92) },
        // Taller than wide: the square and the bar as high as it is wide.
        { RECTANGLE(0, 0, 80, 200), RECTANGLE(4, 4, 50, 50), RECTANGLE(62, 4, 10, 50) },
        // The smallest square there is.
        { RECTANGLE(0, 0, 31, 9), RECTANGLE(4, 4, 1, 1), RECTANGLE(13, 4, 10, 1) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.area.width);
        SELECTOR_RIG rig(c.area);
        EXPECT_EQ(rig.selector->get_square(), c.square);
        EXPECT_EQ(rig.selector->get_hue_bar(), c.hue_bar);
    }
}

TEST(HSL_SELECTOR, places_its_markers_from_the_colour_without_telling_anyone)
{
    SELECTOR_RIG rig(RECTANGLE(0, 0, 230, 208));
    // Square (4, 4, 200, 200), bar (212, 4, 10, 200).
    rig.selector->set_property(HSL_SELECTOR::HSL, TYPED_VALUE(uint32_t(0x7F33CC)));
    const COLOUR_VALUES hsl = rig.hsl();
    EXPECT_NEAR(hsl.first, 127.0 / 255, 1e-9);
    EXPECT_NEAR(hsl.second, 51.0 / 255, 1e-9);
    EXPECT_NEAR(hsl.third, 204.0 / 255, 1e-9);
    EXPECT_EQ(rig.selector->get_square_marker(), RECTANGLE(4 + 40 - 4, 4 + 160 - 4, 8, 8));
    EXPECT_EQ(rig.selector->get_hue_marker(), RECTANGLE(221, 4 + 99 - 2, 4, 5));
    EXPECT_EQ(rig.selector->get_property_value(HSL_SELECTOR::HSL).as_unsigned_long(), 0x7F33CCu);
    EXPECT_TRUE(rig.catcher.ids.empty());
    // A colour goes in through its hue, saturation and lightness.
    rig.selector->set_property(HSL_SELECTOR::COLOUR_CODE, TYPED_VALUE(COLOUR(0xFFFF0000)));
    EXPECT_EQ(rig.selector->get_property_value(HSL_SELECTOR::COLOUR_CODE).as_colour(), COLOUR(0xFFFF0000));
    EXPECT_TRUE(rig.catcher.ids.empty());
}

// A press picks the area it falls in; the drag stays there, held to its
// edges; each pick tells the change event's target.
TEST(HSL_SELECTOR, presses_and_drags_pick_inside_the_area_they_started_in)
{
    struct STEP {
        uint32_t id;
        int16_t x;
        int16_t y;
        HSL_SELECTOR::DRAG drag;
        uint32_t packed; // -1: no change event
    };
    // Square (4, 4, 201, 201): fractions step by 1/200. Bar (213, 4, 10,
    // 201), its click area reaching the right edge at 231.
    const STEP steps[] = {
        { four_char_code("msdn"), 4 + 100, 4 + 50, HSL_SELECTOR::DRAG::SQUARE, 0x007F3F },
        // Dragged out of the square: held to its edges.
        { four_char_code("mssd"), 500, -40, HSL_SELECTOR::DRAG::SQUARE, 0x00FF00 },
        { four_char_code("mssd"), -5, 300, HSL_SELECTOR::DRAG::SQUARE, 0x0000FF },
        // In the margin right of the bar: the hue at that height.
        { four_char_code("msdn"), 228, 4 + 100, HSL_SELECTOR::DRAG::HUE_BAR, 0x7F00FF },
        { four_char_code("mssd"), 0, 1000, HSL_SELECTOR::DRAG::HUE_BAR, 0xFF00FF },
        // Outside both: nothing, and the moves after it change nothing.
        { four_char_code("msdn"), 208, 100, HSL_SELECTOR::DRAG::NONE, uint32_t(-1) },
        { four_char_code("mssd"), 20, 20, HSL_SELECTOR::DRAG::NONE, uint32_t(-1) },
    };
    SELECTOR_RIG rig(RECTANGLE(0, 0, 231, 209));
    ASSERT_EQ(rig.selector->get_square(), RECTANGLE(4, 4, 201, 201));
    uint32_t last_packed = 0;
    for (const STEP& step : steps) {
        SCOPED_TRACE(testing::Message() << step.x << "," << step.y);
        rig.catcher.ids.clear();
        rig.mouse(step.id, step.x, step.y);
        EXPECT_EQ(rig.selector->get_drag(), step.drag);
        if (step.packed == uint32_t(-1)) {
            EXPECT_TRUE(rig.catcher.ids.empty());
            EXPECT_EQ(pack_hsl(rig.hsl()), last_packed);
            continue;
        }
        ASSERT_EQ(rig.catcher.ids, std::vector<uint32_t> { four_char_code("nhsl") });
        EXPECT_EQ(rig.catcher.last().get(HSL_SELECTOR::HSL).as_unsigned_long(), step.packed);
        COLOUR expected;
        expected.from_hsl(rig.hsl());
        EXPECT_EQ(rig.catcher.last().get(HSL_SELECTOR::COLOUR_CODE).as_colour(), expected);
        EXPECT_EQ(pack_hsl(rig.hsl()), step.packed);
        last_packed = step.packed;
    }
}

// The hue marker is a small triangle pointing left at the bar, its tip on
// the bar's last column; the square marker a ring around the pick.
TEST(HSL_SELECTOR, draws_its_markers_over_the_square_and_the_bar)
{
    SELECTOR_RIG rig(RECTANGLE(0, 0, 231, 209));
    rig.selector->set_property(HSL_SELECTOR::HSL, TYPED_VALUE(uint32_t(0x7F7F7F)));
    IMAGE image;
    image.resize_and_fill(231, 209, COLOUR(0xFFFFFFFF));
    rig.selector->draw_content(image);
    const RECTANGLE marker = rig.selector->get_hue_marker();
    ASSERT_EQ(marker.left, 222);
    // Column 222 is the bar's last; the marker reaches 3 pixels beyond it.
    IMAGE tip;
    tip.allocate(4, 5);
    tip.copy_region_from(&image, marker);
    const COLOUR bar_colour = COLOUR(image.get_pixel(222, int16_t(marker.top - 3)));
    EXPECT_NE(bar_colour, COLOUR(0xFF000000));
    EXPECT_EQ(rows_of(tip, 0xFF000000), (std::vector<std::string> { "...#", ".###", "####", ".###", "...#" }));
    // The ring: dark pixels around the pick, the square's own colour
    // inside it.
    const RECTANGLE ring = rig.selector->get_square_marker();
    int32_t dark = 0;
    for (int16_t y = ring.top; y < ring.top + ring.height; ++y)
        for (int16_t x = ring.left; x < ring.left + ring.width; ++x)
            dark += COLOUR(image.get_pixel(x, y)).get_green() < 40 ? 1 : 0;
    EXPECT_GT(dark, 8);
    EXPECT_GT(COLOUR(image.get_pixel(int16_t(ring.left + 4), int16_t(ring.top + 4))).get_green(), 40);
}

// A square or bar one pixel long has only its start: no division by zero.
TEST(HSL_SELECTOR, a_one_pixel_square_picks_its_only_pixel)
{
    SELECTOR_RIG rig(RECTANGLE(0, 0, 31, 9));
    rig.mouse(four_char_code("msdn"), 4, 4);
    EXPECT_EQ(rig.selector->get_drag(), HSL_SELECTOR::DRAG::SQUARE);
    EXPECT_EQ(pack_hsl(rig.hsl()), 0u);
    rig.mouse(four_char_code("msdn"), 15, 4);
    EXPECT_EQ(rig.selector->get_drag(), HSL_SELECTOR::DRAG::HUE_BAR);
    EXPECT_EQ(pack_hsl(rig.hsl()), 0u);
    IMAGE image;
    image.resize_and_fill(31, 9, COLOUR(0xFFFFFFFF));
    rig.selector->draw_content(image);
    // The square's one pixel is black (lightness 0).
    EXPECT_EQ(image.get_pixel(4, 4), 0xFF000000u);
}

// [SECTION] COLOUR_DIALOG

namespace {

// The colour dialog over the info screen, its reply aimed at a catcher.
struct COLOUR_DIALOG_RIG {
    explicit COLOUR_DIALOG_RIG(COLOUR colour)
        : editor_rig([] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); })
    {
        dialog = open_colour_dialog(colour);
        if (dialog)
            dialog->set_property(four_char_code("evtg"), TYPED_VALUE(static_cast<const void*>(&catcher)));
        editor_rig.rig->settle();
    }
    WIDGET* child(uint32_t id) const { return dialog->find_descendant(id, false); }
    std::string text(uint32_t id) const { return text_of(child(id)); }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const uint32_t id : { four_char_code("red "), four_char_code("gren"), four_char_code("blue"),
                 four_char_code("hue "), four_char_code("satr"), four_char_code("lght") })
            out.push_back(text(id));
        return out;
    }
    HSL_SELECTOR* selector() const { return dynamic_cast<HSL_SELECTOR*>(child(COLOUR_DIALOG::SELECTOR)); }
    COLOUR swatch() const { return child(COLOUR_DIALOG::NEW_COLOUR)->get_property_value(COLOUR_BUTTON::COLOUR_CODE).as_colour(); }
    void type(uint32_t event_id, const char* text)
    {
        EVENT changed(event_id, TEXT, TYPED_VALUE(text), 0);
        dialog->handle_event(changed);
    }

    REPLY_CATCHER catcher;
    EDITOR_SCREEN_RIG editor_rig;
    COLOUR_DIALOG* dialog = nullptr;
};

using TEXTS = std::vector<std::string>;

} // namespace

TEST(COLOUR_DIALOG, shows_the_colour_it_opens_with_in_every_form)
{
    COLOUR_DIALOG_RIG rig(COLOUR(0xFF336699));
    ASSERT_NE(rig.dialog, nullptr);
    // 0x336699: hue 210 degrees, saturation 0.5, lightness 0.4, in the
    // single precision of the conversion.
    EXPECT_EQ(rig.texts(), (TEXTS { "51", "102", "153", "149", "127", "102" }));
    EXPECT_EQ(rig.swatch(), COLOUR(0xFF336699));
    EXPECT_EQ(rig.dialog->get_colour(), COLOUR(0xFF336699));
    ASSERT_NE(rig.selector(), nullptr);
    EXPECT_EQ(rig.selector()->get_property_value(HSL_SELECTOR::HSL).as_unsigned_long(),
        rig.dialog->get_property_value(COLOUR_DIALOG::HSL).as_unsigned_long());
}

// A typed component replaces its part of the colour; the other forms
// follow, and the typed text stays as typed. Numbers beyond 0 to 255 are
// held to that range.
TEST(COLOUR_DIALOG, a_typed_component_changes_the_colour_and_stays_as_typed)
{
    struct CASE {
        uint32_t event_id;
        const char* typed;
        uint32_t colour;
        TEXTS texts;
    };
    const CASE cases[] = {
        { four_char_code("chgr"), "300", 0xFFFF6699, { "300", "102", "153", "241", "255", "179" } },
        { four_char_code("chgg"), "-7", 0xFF330099, { "51", "-7", "153", "184", "255", "77" } },
        { four_char_code("chgb"), "0", 0xFF336600, { "51", "102", "0", "64", "255", "51" } },
        { four_char_code("chgh"), "0", 0xFF993232, { "153", "50", "50", "0", "127", "102" } },
        { four_char_code("chgl"), "400", 0xFFFFFFFF, { "255", "255", "255", "149", "127", "400" } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.event_id);
        COLOUR_DIALOG_RIG rig(COLOUR(0xFF336699));
        ASSERT_NE(rig.dialog, nullptr);
        rig.type(c.event_id, c.typed);
        EXPECT_EQ(rig.texts(), c.texts);
        EXPECT_EQ(rig.dialog->get_colour(), COLOUR(c.colour));
        EXPECT_EQ(rig.swatch(), COLOUR(c.colour));
    }
}

// A typed hue reaches the selector: its hue marker moves and its square is
// drawn in the new hue.
TEST(COLOUR_DIALOG, a_typed_hue_moves_the_selector)
{
    COLOUR_DIALOG_RIG rig(COLOUR(0xFF336699));
    ASSERT_NE(rig.dialog, nullptr);
    HSL_SELECTOR* selector = rig.selector();
    ASSERT_NE(selector, nullptr);
    const RECTANGLE square = selector->get_square();
    const RECTANGLE hue_marker = selector->get_hue_marker();
    const RECTANGLE square_marker = selector->get_square_marker();
    IMAGE before;
    before.resize_and_fill(640, 480, COLOUR(0xFFFFFFFF));
    selector->draw_content(before);
    rig.type(four_char_code("chgh"), "0");
    IMAGE after;
    after.resize_and_fill(640, 480, COLOUR(0xFFFFFFFF));
    selector->draw_content(after);
    EXPECT_LT(selector->get_hue_marker().top, hue_marker.top);
    EXPECT_EQ(selector->get_square_marker(), square_marker);
    const int16_t x = int16_t(square.left + square.width - 2);
    const int16_t y = int16_t(square.top + square.height / 2);
    EXPECT_NE(before.get_pixel(x, y), after.get_pixel(x, y));
    EXPECT_EQ(selector->get_property_value(HSL_SELECTOR::HSL).as_unsigned_long() >> 16, 0u);
}

// A pick in the selector becomes the new colour and every text.
TEST(COLOUR_DIALOG, a_pick_in_the_selector_becomes_the_colour)
{
    COLOUR_DIALOG_RIG rig(COLOUR(0xFF336699));
    ASSERT_NE(rig.dialog, nullptr);
    HSL_SELECTOR* selector = rig.selector();
    ASSERT_NE(selector, nullptr);
    const RECTANGLE square = selector->get_square();
    // The top-left corner of the square: black.
    EVENT press(four_char_code("msdn"), POSITION, TYPED_VALUE(COORDINATE(square.left, square.top)), 0);
    selector->handle_event(press);
    EXPECT_EQ(rig.dialog->get_colour(), COLOUR(0xFF000000));
    EXPECT_EQ(rig.swatch(), COLOUR(0xFF000000));
    // The hue went through the selector's packed byte.
    EXPECT_EQ(rig.texts(), (TEXTS { "0", "0", "0", "148", "0", "0" }));
}

// OK answers with the colour and its packed hue, saturation and
// lightness; Cancel with nothing of it.
TEST(COLOUR_DIALOG, accepting_replies_with_the_colour)
{
    for (const uint32_t button : { DIALOG::OK, DIALOG::CANCEL }) {
        SCOPED_TRACE(button);
        COLOUR_DIALOG_RIG rig(COLOUR(0xFF336699));
        ASSERT_NE(rig.dialog, nullptr);
        rig.type(four_char_code("chgb"), "0");
        EVENT click(four_char_code("clic"), 0);
        rig.child(button)->handle_event(click);
        ASSERT_EQ(rig.catcher.ids.size(), 1u);
        if (button == DIALOG::CANCEL) {
            EXPECT_EQ(rig.catcher.ids[0], DIALOG::CANCEL);
            EXPECT_FALSE(rig.catcher.last().has(COLOUR_DIALOG::COLOUR_CODE));
            continue;
        }
        EXPECT_EQ(rig.catcher.ids[0], COLOUR_DIALOG::ACCEPT);
        EXPECT_EQ(rig.catcher.last().get(COLOUR_DIALOG::COLOUR_CODE).as_colour(), COLOUR(0xFF336600));
        EXPECT_EQ(rig.catcher.last().get(COLOUR_DIALOG::HSL).as_unsigned_long(),
            pack_hsl(rig.dialog->get_hsl()));
    }
}

TEST(COLOUR_DIALOG, the_colour_dialog)
{
    COLOUR_DIALOG_RIG rig(COLOUR(0xFF2E7D32));
    ASSERT_NE(rig.dialog, nullptr);
    rig.editor_rig.expect_widget_picture("colour_dialog", rig.dialog);
}
