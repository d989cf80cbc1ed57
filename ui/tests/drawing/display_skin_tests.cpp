// The default skin's part for the charts and the pitch: every picture the
// widgets look up resolves in its states, the pictures' settings and the
// named colours are there, and the match layouts load.
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "ui/pitch/match_panels.h"
#include "ui/skin/appearance.h"
#include "ui/skin/resource_index.h"
#include "ui/tests/default_skin_pictures.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Reports a missing picture as false instead of failing, so a test can also assert that a name has
// no picture.
bool loads(const std::string& name)
{
    COMPOSITE_IMAGE image;
    image.load(STRING(name.c_str()));
    return !image.is_empty();
}

class DISPLAY_SKIN : public DEFAULT_SKIN_PICTURES {
protected:
    DISPLAY_SKIN() : DEFAULT_SKIN_PICTURES(VOCABULARY::REGISTERED) { }
};

} // namespace

TEST_F(DISPLAY_SKIN, every_picture_of_the_charts_and_the_pitch_resolves)
{
    // Bars and segments are drawn disabled too.
    std::vector<std::string> with_disabled = { "charts/bar/vertical/bar", "charts/bar/horizontal/bar" };
    // Three families by four parts give 12 names, such as
    // "charts/bar/horizontal_percentage/middle". With the two whole bars above and the two empty
    // segments below, 16 names are tried, each plain and with "_disabled".
    for (const char* family : { "horizontal", "horizontal_percentage", "horizontal_comparison" })
        for (const char* part : { "single", "left", "middle", "right" })
            with_disabled.push_back(std::string("charts/bar/") + family + "/" + part);
    for (const char* family : { "horizontal", "horizontal_percentage" })
        with_disabled.push_back(std::string("charts/bar/") + family + "/empty_single");
    for (const std::string& name : with_disabled) {
        EXPECT_TRUE(loads(name)) << name;
        EXPECT_TRUE(loads(name + "_disabled")) << name;
    }
    // A bar chart's label shows a picture only when its item is ticked.
    EXPECT_FALSE(loads("charts/bar/vertical/label"));
    const char* const plain[] = { "charts/bar/vertical/label_clicked", "charts/bar/horizontal/label",
        "charts/bar/horizontal/label_clicked",
        "charts/bar/horizontal_percentage/label", "charts/bar/horizontal_comparison/label",
        "charts/bar/horizontal_comparison/notch", "charts/graph/backdrop", "possession/label", "possession/home",
        "possession/away", "possession/well", "possession/centre", "pitch/nets/left/net", "pitch/nets/right/net",
        "pitch/nets/top/net", "pitch/nets/bottom/net", "pitch/dugout/horizontal/dugout",
        "pitch/dugout/vertical/dugout", "pitch/infobar/time", "pitch/infobar/score" };
    for (const char* name : plain)
        EXPECT_TRUE(loads(name)) << name;
    for (const char* icon : { "replay", "yellow card", "red card", "offside", "foul" }) {
        PICTURE_RESOURCE picture;
        find_picture(picture, STRING((std::string("pitch/icons/") + icon).c_str()), PICTURE_PROXY::NO_SIZE,
            PICTURE_PROXY::NO_SIZE, 0);
        // The resource is tested first because the image is read through it; a name that resolves
        // to a resource without an image fails too.
        EXPECT_TRUE(picture && picture->get_image()) << icon;
    }
}

TEST_F(DISPLAY_SKIN, the_pictures_settings_and_the_named_colours_are_there)
{
    struct SETTING {
        const char* picture;
        const char* code;
        int32_t value;
    };
    const SETTING settings[] = {
        { "charts/bar/horizontal/left", "brdl", 3 },
        { "charts/bar/horizontal/right", "brdr", 3 },
        { "charts/bar/horizontal_percentage/left", "brdl", 3 },
        { "charts/bar/horizontal_comparison/right", "brdr", 3 },
        { "pitch/infobar/time", "size", 10 },
        { "pitch/infobar/score", "size", 9 },
    };
    for (const SETTING& setting : settings) {
        APPEARANCE appearance(STRING(setting.picture), false, false, false);
        TYPED_VALUE value;
        // A missing property ends the test, since no value would be left to compare.
        ASSERT_TRUE(appearance.get_image_property(APPEARANCE::ENABLED_FLAG, code_of(setting.code), value))
            << setting.picture << " " << setting.code;
        EXPECT_EQ(value.as_long(), setting.value) << setting.picture;
    }
    APPEARANCE time(STRING("pitch/infobar/time"), false, false, false);
    TYPED_VALUE colour;
    ASSERT_TRUE(time.get_image_property(APPEARANCE::ENABLED_FLAG, four_char_code("colr"), colour));
    EXPECT_EQ(colour.as_colour(), COLOUR(0xFFFFFFFF));
    // Each colour is a symbol that must carry a "colr" property; its value is left open, so a skin
    // may change the shade without failing here.
    for (const char* name : { "blue1", "green2", "grey1", "red1", "selection", "black", "white" })
        EXPECT_TRUE(SYMBOL(name).has_property(four_char_code("colr"))) << name;
}

TEST_F(DISPLAY_SKIN, the_match_layouts_load_with_the_children_the_panels_fill)
{
    // Declared before the root, so it is destroyed after the root and the widgets under it.
    SCOPED_SCREEN scope;
    CONTAINER root;
    for (const char* layout : { "match notification", "match notification small" }) {
        PROPERTY_VALUE_LIST properties;
        // The layout is picked by the "file" property at creation, so both layouts are tried with
        // the same panel class and must offer the same five children.
        properties.set(four_char_code("file"), TYPED_VALUE(layout));
        WIDGET* panel = root.create_child(&MATCH_NOTIFICATION_PANEL::class_info(), properties);
        ASSERT_NE(panel, nullptr);
        for (const char* id : { "MNmn", "MNty", "MNpn", "MNtn", "MNpc" })
            EXPECT_NE(static_cast<CONTAINER*>(panel)->find_child(code_of(id)), nullptr) << layout << " " << id;
    }
    // No "file" is given: the score panel must come up with its three children from its class
    // alone.
    WIDGET* score = root.create_child(&MATCH_SCORE_TIME_PANEL::class_info(), PROPERTY_VALUE_LIST());
    for (const char* id : { "MStm", "MShs", "MSas" })
        EXPECT_NE(static_cast<CONTAINER*>(score)->find_child(code_of(id)), nullptr) << id;
}

TEST_F(DISPLAY_SKIN, the_score_panel_lays_the_clock_beside_the_two_sides)
{
    SCOPED_SCREEN scope;
    CONTAINER root;
    root.set_rectangle(RECTANGLE(0, 0, 400, 300));
    CONTAINER* score = static_cast<CONTAINER*>(
        root.create_child(&MATCH_SCORE_TIME_PANEL::class_info(), PROPERTY_VALUE_LIST()));
    // The panel spans 100 to 272 across and 100 to 144 down; the expected numbers below follow
    // from it.
    score->set_rectangle(RECTANGLE(100, 100, 172, 44));
    root.send_init();
    // Broadcast after the rectangles are set and the widgets initialised, so the children are
    // placed from the panel's final area. The mask addresses visible widgets.
    EVENT event(four_char_code("layo"), EVENT::BROADCAST);
    event.set(EVENT::CODE_MASK, TYPED_VALUE(uint32_t(WIDGET::VISIBLE)));
    root.handle_event(event);
    const RECTANGLE clock = score->find_child(code_of("MStm"))->rectangle();
    const RECTANGLE home = score->find_child(code_of("MShs"))->rectangle();
    const RECTANGLE away = score->find_child(code_of("MSas"))->rectangle();
    // Eight pixels in from the panel's left edge, 100 + 8: a child's rectangle is in the same
    // coordinates as the panel's, not relative to it.
    EXPECT_EQ(clock.left, 108);
    EXPECT_LT(clock.left + clock.width, home.left);
    EXPECT_EQ(home.left, away.left);
    // Home may touch away but not overlap it, while the clock above needs a gap before the sides.
    // The last bound is the panel's bottom edge, 100 + 44.
    EXPECT_LE(home.top + home.height, away.top);
    EXPECT_LE(away.top + away.height, 144);
}
