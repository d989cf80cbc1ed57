// The pitch with players: the scale, margins and border it takes from its
// size, the net size, the clock and the score, the replay picture and the
// notification panel, and its drawing at two sizes (golden pictures).
#include "tqos/platform/clock.h"
#include "tqos/properties/symbol.h"
#include "ui/pitch/match_panels.h"
#include "ui/pitch/pitch_with_players.h"
#include "ui/tests/chart_test_support.h"
#include "ui/tests/default_skin_pictures.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Drives the match pitch through its properties, events and a clock that moves only when a test
// advances it, then checks layout numbers, dirty rectangles, fade states and pictures. Size and
// orientation decide the scale, and the scale decides margins, border and net size; a layout
// marked dirty is brought up to date by the next drawing. Clock, score and replay changes are
// expected to redraw their own parts. The fixture's place helper takes a pitch through
// initialisation first, because the notification panel is created there.
constexpr PROPERTY_CODE MINUTES = four_char_code("minu");
constexpr PROPERTY_CODE SECONDS = four_char_code("secs");
constexpr PROPERTY_CODE HOME_SCORE = four_char_code("hscl");
constexpr PROPERTY_CODE AWAY_SCORE = four_char_code("ascl");
constexpr PROPERTY_CODE REPLAY = four_char_code("ispl");
constexpr PROPERTY_CODE VERTICAL = four_char_code("vert");
constexpr PROPERTY_CODE DRAW_DUGOUT = four_char_code("drdu");
constexpr PROPERTY_CODE DRAW_TECHNICAL_AREA = four_char_code("dtar");

class PLAYERS_PITCH : public DEFAULT_SKIN_PICTURES {
protected:
    PLAYERS_PITCH() : DEFAULT_SKIN_PICTURES(VOCABULARY::REGISTERED)
    {
        // Makes the test's clock the one in use. This runs after the members are built, so the
        // address given away belongs to a finished object.
        set_clock(&clock);
        clock.set_ticks(1000);
    }
    // The body runs before the members are destroyed, so the clock is withdrawn while it still
    // exists and no pointer to it is left for the next test.
    ~PLAYERS_PITCH() override { set_clock(nullptr); }

    // The orientation is set before send_init because initialisation picks the notification
    // panel's layout by it. The layout rectangle comes last and repeats the same area, so a later
    // set_layout_rectangle with other coordinates counts as a move or a new size.
    PITCH_WITH_PLAYERS* place(RECTANGLE area, bool vertical = false)
    {
        PITCH_WITH_PLAYERS* pitch = new PITCH_WITH_PLAYERS;
        root.add_child(pitch, false, -1);
        pitch->set_property(VERTICAL, TYPED_VALUE(vertical));
        pitch->set_rectangle(area);
        pitch->send_init();
        pitch->set_layout_rectangle(area);
        return pitch;
    }
    static std::unique_ptr<IMAGE> drawn(PITCH_WITH_PLAYERS& pitch) { return draw_widget(pitch, 0xFFE9ECEF); }

    // Declared first and so destroyed last, after the root container and the screen.
    MANUAL_CLOCK clock;
    SCOPED_SCREEN scope;
    CONTAINER root;
};

} // namespace

TEST_F(PLAYERS_PITCH, the_scale_margins_and_border_follow_the_widget)
{
    struct CASE {
        const char* name;
        bool vertical;
        // The smaller of the two ratios between the widget and a field of 1260 by 910 units,
        // border included, with the sides swapped for a vertical pitch.
        double pixels_per_unit;
        int16_t image_width;
        int16_t image_height;
        int16_t border;
        int16_t margins[4]; // left, top, right, bottom
        int32_t net_size_code;
    };
    // The pitch itself is 1100 by 750 units with 80 around it. At 800 / 1260 = 0.635 that gives
    // 698 by 476 and a border of 50.8, rounded to 51. The margins share what is left: 600 - 476 =
    // 124 makes 62 and 62, while 800 - 357 = 443 is odd and makes 222 and 221.
    const CASE cases[] = {
        // min(800 / 1260, 600 / 910): 698 x 476 pixels of pitch.
        { "horizontal", false, 800.0 / 1260, 698 + 2 * 51, 476 + 2 * 51, 51, { 51, 62, 51, 62 }, 1 },
        // min(800 / 910, 600 / 1260): 357 x 524; 881 is over 877.5.
        { "vertical", true, 600.0 / 1260, 357 + 2 * 38, 524 + 2 * 38, 38, { 222, 38, 221, 38 }, 1 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PITCH_WITH_PLAYERS* pitch = place(RECTANGLE(0, 0, 800, 600), c.vertical);
        // Drawing does the layout; the values below are its results, and the last check confirms
        // that it left nothing dirty.
        drawn(*pitch);
        EXPECT_DOUBLE_EQ(pitch->get_pixels_per_unit(), c.pixels_per_unit);
        EXPECT_FLOAT_EQ(pitch->get_scale(), float(c.pixels_per_unit * 10));
        EXPECT_EQ(pitch->get_border(), c.border);
        EXPECT_EQ(pitch->get_margin_left(), c.margins[0]);
        EXPECT_EQ(pitch->get_margin_top(), c.margins[1]);
        EXPECT_EQ(pitch->get_margin_right(), c.margins[2]);
        EXPECT_EQ(pitch->get_margin_bottom(), c.margins[3]);
        EXPECT_EQ(pitch->get_pitch_image().get_width(), c.image_width);
        EXPECT_EQ(pitch->get_pitch_image().get_height(), c.image_height);
        EXPECT_EQ(pitch->get_net_size_code(), c.net_size_code);
        // The widget's extent along the pitch's length: its width when the pitch lies, its height
        // when it stands.
        EXPECT_EQ(pitch->get_length_extent(), c.vertical ? 600 : 800);
        EXPECT_FALSE(pitch->is_layout_dirty());
    }
}

TEST_F(PLAYERS_PITCH, the_net_size_code_by_the_pitch_pixels)
{
    struct CASE {
        int16_t width;
        int16_t height;
        bool vertical;
        int32_t code;
    };
    // The code goes by width plus height of the pitch in pixels, with steps at 877.5 and 1755. For
    // example 179 + 262 = 441 gives 0, 357 + 524 = 881 gives 1, 846 + 577 = 1423 is still 1, and
    // 1100 + 750 = 1850 gives 2.
    const CASE cases[] = {
        { 400, 300, true, 0 },     // 179 x 262
        { 800, 600, true, 1 },     // 357 x 524: together over 877.5
        { 1000, 1500, true, 2 },   // 824 x 1209
        { 1000, 700, false, 1 },   // 846 x 577: together within 1755
        { 1260, 910, false, 2 },   // 1100 x 750: together over 1755
        { 1600, 1200, false, 2 },  // 1397 x 952
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        PITCH_WITH_PLAYERS* pitch = place(RECTANGLE(0, 0, c.width, c.height), c.vertical);
        // Laying out is enough to set the code; no drawing is needed.
        pitch->layout_players();
        EXPECT_EQ(pitch->get_net_size_code(), c.code);
    }
}

TEST_F(PLAYERS_PITCH, the_clock_shows_minutes_and_seconds_in_its_own_field)
{
    PITCH_WITH_PLAYERS* pitch = place(RECTANGLE(0, 0, 800, 600));
    // The layout places the clock, so the rectangle read at the end depends on this first drawing.
    drawn(*pitch);
    pitch->set_property(MINUTES, TYPED_VALUE(int16_t(7)));
    pitch->set_property(SECONDS, TYPED_VALUE(int8_t(5)));
    EXPECT_TRUE(pitch->clock_text() == STRING("07:05"));
    // Two digits are a minimum, not a limit: 7 is padded to 07, while 100 keeps all three digits.
    pitch->set_property(MINUTES, TYPED_VALUE(int16_t(100)));
    pitch->set_property(SECONDS, TYPED_VALUE(int8_t(0)));
    EXPECT_TRUE(pitch->clock_text() == STRING("100:00"));
    // The information bar starts 4 pixels inside the pitch image's corner.
    EXPECT_EQ(pitch->get_clock_rectangle().left, 4);
    // Top margin less border gives the image's corner: 62 - 51 = 11, and 4 more makes 15. Across,
    // both are 51, which leaves just the 4.
    EXPECT_EQ(pitch->get_clock_rectangle().top, 62 - 51 + 4);
}

TEST_F(PLAYERS_PITCH, a_new_second_redraws_the_clock_alone)
{
    PITCH_WITH_PLAYERS* pitch = place(RECTANGLE(0, 0, 800, 600));
    pitch->set_property(MINUTES, TYPED_VALUE(int16_t(12)));
    pitch->set_property(SECONDS, TYPED_VALUE(int8_t(5)));
    drawn(*pitch);
    scope.screen.clear_dirty_rectangles();
    // Minutes have to be set before seconds. The change of second triggers the redraw, which then
    // shows both; a minute set afterwards would wait for the next second.
    pitch->set_property(MINUTES, TYPED_VALUE(int16_t(13)));
    EXPECT_EQ(scope.screen.dirty_rectangle_count(), 0) << "minutes alone do not redraw";
    pitch->set_property(SECONDS, TYPED_VALUE(int8_t(6)));
    // Asserted, not merely expected, because the next lines read the first rectangle and there
    // must be one.
    ASSERT_EQ(scope.screen.dirty_rectangle_count(), 1);
    EXPECT_TRUE(scope.screen.dirty_rectangle_at(0).contains_rectangle(pitch->get_clock_rectangle()));
    // Containing the clock is not enough, since a redraw of the whole widget would do that too;
    // this rules it out.
    EXPECT_FALSE(scope.screen.dirty_rectangle_at(0).contains_rectangle(pitch->rectangle()));
    scope.screen.clear_dirty_rectangles();
    // Repeating the second that is already shown must cost nothing.
    pitch->set_property(SECONDS, TYPED_VALUE(int8_t(6)));
    EXPECT_EQ(scope.screen.dirty_rectangle_count(), 0);
    pitch->set_property(HOME_SCORE, TYPED_VALUE("ROVERS  2"));
    ASSERT_EQ(scope.screen.dirty_rectangle_count(), 1);
    EXPECT_TRUE(scope.screen.dirty_rectangle_at(0).contains_rectangle(pitch->get_score_box()));
}

TEST_F(PLAYERS_PITCH, turning_the_pitch_lays_it_out_again_only_when_it_turns)
{
    PITCH_WITH_PLAYERS* pitch = place(RECTANGLE(0, 0, 400, 300));
    drawn(*pitch);
    // The pitch is already horizontal, so this write changes nothing and the layout from the
    // drawing above stays valid.
    pitch->set_property(VERTICAL, TYPED_VALUE(false));
    EXPECT_FALSE(pitch->is_layout_dirty());
    pitch->set_property(VERTICAL, TYPED_VALUE(true));
    EXPECT_TRUE(pitch->is_layout_dirty());
    // The new net picture shows that the drawing acted on the dirty layout and did not just clear
    // the flag.
    drawn(*pitch);
    EXPECT_EQ(pitch->get_net_picture(0)->get_name(), STRING("pitch/nets/top/net"));
}

TEST_F(PLAYERS_PITCH, a_new_size_lays_out_again_and_a_move_carries_the_clock_along)
{
    PITCH_WITH_PLAYERS* pitch = place(RECTANGLE(0, 0, 800, 600));
    drawn(*pitch);
    const RECTANGLE clock_at = pitch->get_clock_rectangle();
    pitch->set_layout_rectangle(RECTANGLE(30, 20, 800, 600));
    EXPECT_FALSE(pitch->is_layout_dirty()) << "a move is no new size";
    // The clock's rectangle is kept in screen coordinates, so a move has to shift it by the same
    // 30 and 20 although no layout runs. Its size stays as it was.
    EXPECT_EQ(pitch->get_clock_rectangle(), RECTANGLE(int16_t(clock_at.left + 30), int16_t(clock_at.top + 20),
                                               clock_at.width, clock_at.height));
    // Same corner, other size: the scale depends on the size, so the layout is marked dirty and
    // waits for the next drawing.
    pitch->set_layout_rectangle(RECTANGLE(30, 20, 640, 480));
    EXPECT_TRUE(pitch->is_layout_dirty());
}

TEST_F(PLAYERS_PITCH, its_notification_panel_comes_with_initialisation_hidden)
{
    for (bool vertical : { false, true }) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        PITCH_WITH_PLAYERS* pitch = place(RECTANGLE(0, 0, 400, 300), vertical);
        MATCH_NOTIFICATION_PANEL* panel = pitch->get_notification_panel();
        // Stops the test here when the panel is missing, because the following lines use the
        // pointer.
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->get_parent(), pitch);
        EXPECT_FALSE(panel->is_visible());
        // A standing pitch gets the small layout. The choice shows right after place, before
        // anything is drawn.
        EXPECT_TRUE(panel->get_property_value(code_of("file")).as_string()
            == STRING(vertical ? "match notification small" : "match notification"));
        EXPECT_NE(panel->find_child(code_of("MNmn")), nullptr) << "its layout loaded";
    }
}

TEST_F(PLAYERS_PITCH, a_small_notification_fills_the_panel)
{
    PITCH_WITH_PLAYERS* pitch = place(RECTANGLE(0, 0, 600, 420));
    pitch->show_notification(STRING("pitch/icons/yellow card"), STRING("Late tackle"), STRING("Booked"),
        STRING("D. Marlow"), STRING("Harbour Town"), 1, false);
    MATCH_NOTIFICATION_PANEL* panel = pitch->get_notification_panel();
    EXPECT_TRUE(panel->is_visible());
    // Reads the texts back from the panel's children, which proves that they reached the loaded
    // layout: the fourth argument went to 'MNpn' and the second to 'MNmn'.
    EXPECT_TRUE(panel->get_child_string(code_of("MNpn"), STRING()) == STRING("D. Marlow"));
    EXPECT_TRUE(panel->get_child_string(code_of("MNmn"), STRING()) == STRING("Late tackle"));
}

TEST_F(PLAYERS_PITCH, the_replay_picture_shows_once_and_fades_in_and_out)
{
    PITCH_WITH_PLAYERS* pitch = place(RECTANGLE(0, 0, 800, 600));
    drawn(*pitch);
    scope.screen.clear_dirty_rectangles();
    // Turning the property on starts the fade at the clock's present tick and asks for one redraw;
    // the picture is not yet opaque.
    pitch->set_property(REPLAY, TYPED_VALUE(true));
    EXPECT_EQ(pitch->get_notification_state(), PITCH_WITH_PLAYERS::FADE_IN);
    EXPECT_EQ(scope.screen.dirty_rectangle_count(), 1);
    const RECTANGLE shown = pitch->get_notification_rectangle();
    // The picture's far corner lies 17 pixels inside the pitch: 800 - 51 - 17 = 732 across and 600
    // - 62 - 17 = 521 down.
    EXPECT_EQ(shown.left + shown.width, 800 - 51 - 17);
    EXPECT_EQ(shown.top + shown.height, 600 - 62 - 17);
    scope.screen.clear_dirty_rectangles();
    pitch->set_property(REPLAY, TYPED_VALUE(true));
    EXPECT_EQ(scope.screen.dirty_rectangle_count(), 0) << "already showing";

    EVENT tick(four_char_code("TICK"), 0);
    // Opacity is read after a tick event, which takes the time from the clock. At 250 ticks the
    // fade is well under way; at 250 + 300 = 550 it has finished and holds at 255.
    clock.advance(250);
    pitch->handle_event(tick);
    EXPECT_GT(pitch->get_notification_opacity(), 100);
    clock.advance(300);
    pitch->handle_event(tick);
    EXPECT_EQ(pitch->get_notification_opacity(), 255);
    // Turning the property off starts the fade out. One tick event 600 ticks later must bring it
    // straight to 0 and to its final state, however few events came in between.
    pitch->set_property(REPLAY, TYPED_VALUE(false));
    clock.advance(600);
    pitch->handle_event(tick);
    EXPECT_EQ(pitch->get_notification_opacity(), 0);
    EXPECT_EQ(pitch->get_notification_state(), PITCH_WITH_PLAYERS::NOTIFICATION_DONE);
}

TEST_F(PLAYERS_PITCH, without_markers_clicks_hover_and_keys_change_nothing)
{
    PITCH_WITH_PLAYERS* pitch = place(RECTANGLE(0, 0, 400, 300));
    // With no players placed, even the middle of the widget finds nobody, and -1 is the answer for
    // that.
    EXPECT_EQ(pitch->player_at(COORDINATE(200, 150)), -1);
    point_at(*pitch, four_char_code("clic"), 200, 150);
    point_at(*pitch, four_char_code("mshv"), 200, 150);
    // Selects an index that no marker has. Like the click and the hover above, it has to be
    // harmless, and the hint read back shows that the pitch still takes properties.
    pitch->set_property(four_char_code("slct"), TYPED_VALUE(int16_t(2)));
    pitch->set_property(four_char_code("hint"), TYPED_VALUE("The pitch"));
    EXPECT_TRUE(pitch->get_property_value(four_char_code("hint")).as_string() == STRING("The pitch"));
}

// [SECTION] Golden pictures

TEST_F(PLAYERS_PITCH, golden_match_pitch_lying_and_standing)
{
    {
        PITCH_WITH_PLAYERS* pitch = place(RECTANGLE(0, 0, 480, 340));
        pitch->set_property(DRAW_TECHNICAL_AREA, TYPED_VALUE(true));
        pitch->set_property(DRAW_DUGOUT, TYPED_VALUE(true));
        pitch->set_property(MINUTES, TYPED_VALUE(int16_t(67)));
        pitch->set_property(SECONDS, TYPED_VALUE(int8_t(42)));
        pitch->set_property(HOME_SCORE, TYPED_VALUE("ROVERS  2"));
        pitch->set_property(AWAY_SCORE, TYPED_VALUE("UNITED  1"));
        pitch->set_property(REPLAY, TYPED_VALUE(true));
        // Lets the replay picture fade in fully, so the stored picture does not depend on a stage
        // of the fade.
        clock.advance(600);
        EVENT tick(four_char_code("TICK"), 0);
        pitch->handle_event(tick);
        expect_golden_picture("pitch_with_players_lying", *drawn(*pitch));
    }
    {
        // The first pitch remains in root, but the drawing is asked of this one alone.
        PITCH_WITH_PLAYERS* pitch = place(RECTANGLE(0, 0, 300, 400), true);
        pitch->set_property(four_char_code("cond"), TYPED_VALUE(int16_t(0x08)));
        pitch->set_property(DRAW_TECHNICAL_AREA, TYPED_VALUE(true));
        pitch->set_property(DRAW_DUGOUT, TYPED_VALUE(true));
        pitch->set_property(MINUTES, TYPED_VALUE(int16_t(7)));
        pitch->set_property(SECONDS, TYPED_VALUE(int8_t(5)));
        pitch->show_notification(STRING("pitch/icons/red card"), STRING("Violent conduct"), STRING("Sent off"),
            STRING("K. Oduya"), STRING("Northgate"), 1, false);
        // Sent after show_notification, so that the layout runs with the panel visible and its
        // texts filled in before the picture is taken.
        EVENT layout(four_char_code("layo"), EVENT::BROADCAST);
        pitch->handle_event(layout);
        expect_golden_picture("pitch_with_players_standing", *drawn(*pitch));
    }
}
