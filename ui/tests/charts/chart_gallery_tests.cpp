// The chart and pitch gallery: every widget of the charts and the pitch,
// made by class name from a screen description in the default skin, fed
// through its properties and shown in the program's own window on SDL's
// headless driver; the back buffer is compared with a golden screenshot.
#include "tqos/platform/clock.h"
#include "tqos/platform/sdl_window.h"
#include "tqos/properties/typed_list.h"
#include "tqos/system/standard_folders.h"
#include "tqos/system/window.h"
#include "ui/screen_client_manager.h"
#include "ui/screens/screen.h"
#include "ui/screens/screen_client.h"
#include "ui/skin/appearance.h"
#include "ui/tests/chart_test_support.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/screen_test_support.h"
#include "ui/tests/skin_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The ids are four characters long because the test looks each widget up by code_of(id). No
// positions are given here: the test sets them through at(). The two plain boxes come before what
// stands on them: back fills all 1024 by 720, and slte (368 by 236) leaves 4 pixels round the
// graph (360 by 228).
constexpr const char* GALLERY_LAYOUT = R"(<screen>
    <widget class="PLAIN_BOX" id="back" width="1024" height="720"/>
    <widget class="PITCH" id="ptch" width="700" height="460" pitch_draw_technical_area="true"
        pitch_grass_red_random="0" pitch_grass_green_random="0" pitch_grass_blue_random="0" pitch_stripe_count="10"/>
    <widget class="VERTICAL_BAR_CHART" id="vbch" width="296" height="150" allow_selection="true"/>
    <widget class="HORIZONTAL_BAR_CHART" id="hbch" width="296" height="112" show_negative_values="true"/>
    <widget class="HORIZONTAL_STACKED_BAR_CHART" id="hsbc" width="296" height="24" text="Results" alignment="centre"/>
    <widget class="HORIZONTAL_PERCENTAGE_BAR" id="hpeb" width="296" height="20" alignment="centre"/>
    <widget class="HORIZONTAL_COMPARISON_BAR" id="hcob" width="296" height="20" alignment="centre"
        bar_value_colour="green3"/>
    <widget class="POSSESSION_BAR" id="poss" width="296" height="20" text="Ball"/>
    <widget class="MATCH_SCORE_TIME_PANEL" id="mstp" width="172" height="44"/>
    <widget class="PITCH_WITH_PLAYERS" id="ptwp" width="340" height="236" pitch_draw_dugout="true"
        pitch_draw_technical_area="true"/>
    <widget class="PLAIN_BOX" id="slte" width="368" height="236" appearance="charts/graph/backdrop"/>
    <widget class="GRAPH" id="grph" width="360" height="228" draw_bars="true" bar_width="14"/>
</screen>)";

// Climbs three folders from the golden pictures, so a golden folder of /src/ui/tests/golden gives
// /src. weakly_canonical() resolves the ".." steps, and the result ends in the folder's name
// without a slash.
std::string source_root()
{
    return std::filesystem::weakly_canonical(std::filesystem::path(TQ_GOLDEN_FOLDER) / ".." / ".." / "..").string();
}

// The constructor changes state shared by the whole process (application folder, settings, skin,
// clock), and the destructor takes down what later tests must not meet, above all the pointer to
// this fixture's clock.
class CHART_GALLERY : public SKIN_TEST {
protected:
    CHART_GALLERY()
    {
        // The slash is added here because source_root() returns none. The new folder is set first,
        // so that folders looked up after the two forget calls start from it.
        set_application_folder_path(STRING((source_root() + "/").c_str()));
        forget_standard_folders();
        forget_search_folders();
        set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
        // The same 1024 by 720 as the start block and the back box in the layout. Change all of
        // them together, and the golden picture with them.
        set_setting(SYMBOL("fullscreen_width"), TYPED_VALUE(int32_t(1024)));
        set_setting(SYMBOL("fullscreen_height"), TYPED_VALUE(int32_t(720)));
        // The layouts are read with the toolkit's words, which must be there
        // before the skin.
        register_description_vocabulary();
        load_skin(STRING("metallic2006"), false);
        reload_appearances();
        request_headless_video();
        // Only the address is handed over, so the destructor must set the clock back to nullptr
        // before the member goes.
        set_clock(&clock);
        // A fixed start, moved on only by tick(), gives every run the same times and so the same
        // picture.
        clock.set_ticks(5000000);
    }
    ~CHART_GALLERY() override
    {
        // The manager is shut down first, while the clock, the skin and the text resource it may
        // still use are in place.
        manager.shut_down();
        set_current_screen(nullptr);
        set_root_container(nullptr);
        set_clock(nullptr);
        set_text_resource(SYMBOL("screens/chart gallery"), "");
        forget_all();
        reload_appearances();
    }
    // Places the widget of the id where the gallery shows it.
    WIDGET* at(SCREEN& screen, const char* id, RECTANGLE area)
    {
        // A missing widget is reported with its id and returned as nullptr, so the remaining
        // widgets are still placed and one run names every id that fails.
        WIDGET* widget = screen.find_child(code_of(id));
        EXPECT_NE(widget, nullptr) << id;
        if (!widget)
            return nullptr;
        // Both rectangles get the same area, so that the layout asked for later in the test has
        // the same figures to work from.
        widget->set_rectangle(area);
        widget->set_layout_rectangle(area);
        return widget;
    }
    // One frame of the program. The clock moves before the manager ticks, so each manager tick
    // sees a time 30 later than the one before.
    void tick()
    {
        dispatch_window_events();
        clock.advance(30);
        manager.tick();
    }

    // Declared before the manager, hence destroyed after it.
    MANUAL_CLOCK clock;
    SCREEN_CLIENT_MANAGER manager;
};

} // namespace

// The order matters: start the manager, give the layout text, open the screen, let it settle,
// place the widgets, feed them, then draw and compare.
TEST_F(CHART_GALLERY, every_chart_and_pitch_widget_on_one_screen)
{
    UI_START_BLOCK block;
    block.default_width = 1024;
    block.default_height = 720;
    block.minimum_width = block.maximum_width = block.minimum_height = block.maximum_height = -1;
    block.flags = TQ_WINDOW::SHOW_NORMAL;
    manager.start(block);
    // Read once the classes have registered their words.
    set_text_resource(SYMBOL("screens/chart gallery"), GALLERY_LAYOUT);
    TEST_SCREEN* screen = new TEST_SCREEN(1);
    // The name lacks the "screens/" that the text resource above carries. The two must match, or
    // the screen finds no layout of this name.
    screen->set_property(four_char_code("file"), TYPED_VALUE("chart gallery"));
    ASSERT_EQ(manager.open_client(screen), TQ_WINDOW::OK);
    // The platform's own window class is needed for is_dirty() and as the source of the copied
    // pixels.
    auto* window = dynamic_cast<TQ_WINDOW_PLATFORM*>(manager.get_window());
    ASSERT_NE(window, nullptr);
    // The screen is not taken to be current straight after open_client(); these frames let the
    // opening finish before the check below.
    for (int i = 0; i < 5; ++i)
        tick();
    ASSERT_EQ(manager.get_client(0)->get_current(), screen);

    at(*screen, "back", RECTANGLE(0, 0, 1024, 720));
    at(*screen, "ptch", RECTANGLE(8, 8, 700, 460));
    WIDGET* vertical = at(*screen, "vbch", RECTANGLE(720, 8, 296, 150));
    WIDGET* horizontal = at(*screen, "hbch", RECTANGLE(720, 166, 296, 112));
    WIDGET* stacked = at(*screen, "hsbc", RECTANGLE(720, 290, 296, 24));
    WIDGET* percentage_bar = at(*screen, "hpeb", RECTANGLE(720, 322, 296, 20));
    WIDGET* comparison = at(*screen, "hcob", RECTANGLE(720, 350, 296, 20));
    WIDGET* possession = at(*screen, "poss", RECTANGLE(720, 378, 296, 20));
    WIDGET* score = at(*screen, "mstp", RECTANGLE(720, 414, 172, 44));
    WIDGET* match = at(*screen, "ptwp", RECTANGLE(8, 476, 340, 236));
    at(*screen, "slte", RECTANGLE(356, 476, 368, 236));
    WIDGET* graph = at(*screen, "grph", RECTANGLE(360, 480, 360, 228));
    // Stops before a null pointer is used. back, ptch and slte are absent because their pointers
    // are not needed again; at() has already reported them if missing.
    ASSERT_TRUE(
        vertical && horizontal && stacked && percentage_bar && comparison && possession && score && match && graph);

    // MID has no colour of its own and DEF alone carries the extra flag, so one chart shows the
    // given and the default forms side by side.
    const MENU_ITEM_SOURCE_REF squad = chart_items({ { "GK", 0.55, 0xFF3F7D5A }, { "DEF", 0.8, 0xFF2F6FB5, true },
        { "MID", 0.68 }, { "FWD", 0.35, 0xFFB8902E } });
    vertical->set_property(four_char_code("itms"), squad->as_value());
    // Two values lie below zero, which is what show_negative_values in the layout is there for.
    const MENU_ITEM_SOURCE_REF form = chart_items(
        { { "Home", 0.6, 0xFF3F7D5A }, { "Away", -0.45 }, { "Cups", 0.25, 0xFF2F6FB5 }, { "Friendlies", -0.9 } });
    horizontal->set_property(four_char_code("itms"), form->as_value());
    // The three shares add up to 1: 0.45 + 0.3 + 0.25.
    const MENU_ITEM_SOURCE_REF results
        = chart_items({ { "won", 0.45, 0xFF3F7D5A }, { "drawn", 0.3, 0xFFB8902E }, { "lost", 0.25, 0xFFA8413B } });
    stacked->set_property(four_char_code("lwid"), TYPED_VALUE(int16_t(64)));
    stacked->set_property(four_char_code("itms"), results->as_value());
    percentage_bar->set_property(four_char_code("lwid"), TYPED_VALUE(int16_t(64)));
    percentage_bar->set_property(four_char_code("valu"), percentage(78, 100));
    comparison->set_property(four_char_code("lwid"), TYPED_VALUE(int16_t(64)));
    comparison->set_property(four_char_code("valu"), percentage(61, 100));
    possession->set_property(four_char_code("maxv"), TYPED_VALUE(int32_t(100)));
    possession->set_property(four_char_code("valu"), TYPED_VALUE(int32_t(57)));
    possession->set_property(four_char_code("hcol"), TYPED_VALUE(COLOUR(0xFF2F6FB5)));
    possession->set_property(four_char_code("acol"), TYPED_VALUE(COLOUR(0xFFB8902E)));
    // These texts belong to children of the panel, addressed by the child's id. The cast is
    // unchecked and holds because mstp is a MATCH_SCORE_TIME_PANEL in the layout.
    static_cast<CONTAINER*>(score)->set_child_property(code_of("MStm"), four_char_code("text"), TYPED_VALUE("67:42"));
    static_cast<CONTAINER*>(score)->set_child_property(code_of("MShs"), four_char_code("text"),
        TYPED_VALUE("Rovers 2"));
    static_cast<CONTAINER*>(score)->set_child_property(code_of("MSas"), four_char_code("text"),
        TYPED_VALUE("United 1"));
    // A layout may hide this panel, so it is shown explicitly once its texts are in.
    score->set_property(four_char_code("hidn"), TYPED_VALUE(false));

    match->set_property(four_char_code("minu"), TYPED_VALUE(int16_t(67)));
    match->set_property(four_char_code("secs"), TYPED_VALUE(int8_t(42)));
    match->set_property(four_char_code("hscl"), TYPED_VALUE("ROVERS  2"));
    match->set_property(four_char_code("ascl"), TYPED_VALUE("UNITED  1"));

    TYPED_LIST series;
    TYPED_LIST points;
    // x and y alternate in one flat list: twelve numbers make the six points (1, 4), (2, 6), (3,
    // 5), (4, 8), (5, 3) and (6, 7), all inside the ranges set below.
    for (double number : { 1.0, 4.0, 2.0, 6.0, 3.0, 5.0, 4.0, 8.0, 5.0, 3.0, 6.0, 7.0 })
        points.add_number(number);
    PROPERTY_VALUE_LIST line;
    line.set(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF14324F)));
    line.set(four_char_code("pnts"), TYPED_VALUE(points));
    series.add_value(TYPED_VALUE(line));
    graph->set_property(four_char_code("xmin"), TYPED_VALUE(1.0));
    graph->set_property(four_char_code("xmax"), TYPED_VALUE(6.0));
    graph->set_property(four_char_code("ymin"), TYPED_VALUE(0.0));
    graph->set_property(four_char_code("ymax"), TYPED_VALUE(10.0));
    graph->set_property(four_char_code("yint"), TYPED_VALUE(2.0));
    graph->set_property(four_char_code("xtit"), TYPED_VALUE("Goals by month"));
    graph->set_property(four_char_code("sers"), TYPED_VALUE(series));

    screen->request_layout();
    screen->invalidate();
    for (int i = 0; i < 4; ++i)
        tick();
    // Checked before the copy, since a window still waiting to present could give a picture that
    // lacks the last changes.
    EXPECT_FALSE(window->is_dirty()) << "everything drawn has been presented";
    IMAGE shot;
    // Copies at the window's actual size instead of a fixed 1024 by 720, so a window of the wrong
    // size shows up in the comparison too.
    shot.copy_region_from(window, RECTANGLE(0, 0, window->get_width(), window->get_height()));
    expect_golden_picture("chart_gallery", shot);
}
