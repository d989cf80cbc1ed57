// The screen's input: the pointer state machine, clicks and double clicks,
// drags, the idle count and the tool-tip.
#include "ui/screens/screen.h"

#include "ui/controls/menu_item.h"
#include "ui/tests/screen_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks how a screen turns the mouse, the buttons and the passing of time into messages for its
// widgets, pointer states, idle counts and hints. INPUT_RIG puts three widgets on one screen and
// gathers their messages in one shared log, so the order of the entries across widgets is checked
// too. A test moves the mouse or presses a button, advances the rig's clock where time matters,
// and ticks the client so that the screen acts on it. It then compares the log, or asks the screen
// for its state.
constexpr uint32_t NONE = 0;

// A screen with a plain clickable widget at (10, 10, 40, 20), a draggable
// one at (100, 10, 40, 20) and one with contextual items at
// (200, 10, 40, 20), all logging their mouse events.
struct INPUT_RIG {
    // Parks the mouse at (500, 500), clear of the three widgets, lets the screen settle and
    // empties the log. The first step onto a widget therefore logs its 'msen', and nothing from
    // the setting up shows in a test's expected list.
    INPUT_RIG()
    {
        rig = std::make_unique<CLIENT_RIG>([this] { return make_screen(); });
        rig->move_mouse(500, 500);
        rig->settle();
        rig->client->tick();
        log.clear();
    }
    // The widget pointers are filled in by the build callback, not here, so they stay null until
    // the screen has been built. The callbacks hold `this`, so a rig must stay where it was
    // constructed.
    SCREEN* make_screen()
    {
        screen = new TEST_SCREEN(1, &log);
        screen->logged = { four_char_code("IDLE"), four_char_code("!IDL") };
        screen->build = [this](TEST_SCREEN& built) {
            plain = place_widget(built, "plain", log, RECTANGLE(10, 10, 40, 20));
            draggable = place_widget(built, "drag", log, RECTANGLE(100, 10, 40, 20), WIDGET::DRAGGABLE);
            contextual
                = place_widget(built, "menu", log, RECTANGLE(200, 10, 40, 20), WIDGET::HAS_CONTEXTUAL_ITEMS);
            for (LOGGING_WIDGET* widget : { plain, draggable, contextual })
                widget->logged = { four_char_code("msdn"), four_char_code("msup"), four_char_code("msuo"),
                    four_char_code("clic"), four_char_code("dclc"), four_char_code("drgs"), four_char_code("dgdp"),
                    four_char_code("msen"), four_char_code("msex"), four_char_code("cntx") };
        };
        return screen;
    }
    // One step: the mouse at (x, y) with these buttons, then a tick.
    void step(int16_t x, int16_t y, bool left, bool right = false)
    {
        // The move comes before the buttons, so a press or release happens at the new place. Both
        // buttons are set at each step: one passed as false is let go, which is how a step
        // releases it.
        rig->move_mouse(x, y);
        rig->press(left, MOUSE_STATE::LEFT);
        rig->press(right, MOUSE_STATE::RIGHT);
        rig->client->tick();
    }
    void click(int16_t x, int16_t y)
    {
        step(x, y, true);
        step(x, y, false);
    }

    // Declared before `rig`, so it is destroyed after it: the screen and its widgets hold the
    // log's address and may write to it while they last.
    OFFERS log;
    TEST_SCREEN* screen = nullptr;
    LOGGING_WIDGET* plain = nullptr;
    LOGGING_WIDGET* draggable = nullptr;
    LOGGING_WIDGET* contextual = nullptr;
    std::unique_ptr<CLIENT_RIG> rig;
};

} // namespace

TEST(SCREEN_INPUT, the_pointer_state_machine_moves_through_its_six_states)
{
    struct STEP {
        int16_t x;
        int16_t y;
        bool left;
        bool right;
        // Expected after the step's tick: 0 with nothing pressed, 1 a press on the draggable
        // widget, 2 a drag, 3 a plain press, 4 the right button down on contextual items, 5 their
        // menu with an item.
        int32_t state;
    };
    struct CASE {
        const char* name;
        uint32_t context_answer; // 0: not handled, 1: handled with no item, 2: with an item
        bool refuse_drag;
        std::vector<STEP> steps;
    };
    // In the drag case the press is at x 110. At 113 the mouse has moved far enough, yet the state
    // is still 1, as the drag starts on the step after; at 115 it is 2, or 3 when refused. The
    // right button likewise gives 4 first, and the answer to 'cntx' shows on the second step: it
    // stays 4, falls back to 3 or becomes 5.
    const CASE cases[] = {
        { "press and release", 0, false, { { 20, 20, true, false, 3 }, { 20, 20, false, false, 0 } } },
        { "press on a draggable widget, release", 0, false,
            { { 110, 20, true, false, 1 }, { 110, 20, false, false, 0 } } },
        { "a drag", 0, false,
            { { 110, 20, true, false, 1 }, { 113, 20, true, false, 1 }, { 115, 20, true, false, 2 },
                { 30, 20, true, false, 2 }, { 30, 20, false, false, 0 } } },
        { "a refused drag stays a press", 0, true,
            { { 110, 20, true, false, 1 }, { 113, 20, true, false, 1 }, { 115, 20, true, false, 3 },
                { 115, 20, false, false, 0 } } },
        { "right button on contextual items, released", 1, false,
            { { 210, 20, false, true, 4 }, { 210, 20, false, true, 4 }, { 210, 20, false, false, 0 } } },
        { "right button, context not handled: a press", 0, false,
            { { 210, 20, false, true, 4 }, { 210, 20, false, true, 3 }, { 210, 20, false, false, 0 } } },
        { "right button, a menu with items", 2, false,
            { { 210, 20, false, true, 4 }, { 210, 20, false, true, 5 }, { 210, 20, false, false, 0 } } },
        { "right button elsewhere is a press", 0, false,
            { { 20, 20, false, true, 3 }, { 20, 20, false, false, 0 } } },
    };
    for (const CASE& c : cases) {
        // A new rig for each case, so that no press, drag or menu is carried over from the one
        // before.
        INPUT_RIG input;
        input.contextual->on_message = [&](uint32_t id, EVENT& event) {
            if (id != four_char_code("cntx") || c.context_answer == 0)
                return;
            // The event carries a pointer to the menu's item source. Adding "Copy" there is what
            // makes the menu one with items, and so state 5 instead of 4.
            if (c.context_answer == 2)
                static_cast<MENU_ITEM_SOURCE*>(MENU_ITEM::from_pointer_value(event.get(four_char_code("itms"))))
                    ->add_item(STRING("Copy"), four_char_code("COPY"));
        };
        // Filling the menu is not enough: the widget must also report 'cntx' as handled. With 0 it
        // does not, and the right button becomes a plain press.
        input.contextual->answers = c.context_answer != 0 ? four_char_code("cntx") : 0;
        // The drag is offered with 'drgs', and the source turns it down by setting 'drok' to false
        // in that same event.
        input.draggable->on_message = [&](uint32_t id, EVENT& event) {
            if (id == four_char_code("drgs") && c.refuse_drag)
                event.set(four_char_code("drok"), TYPED_VALUE(false));
        };
        int n = 0;
        for (const STEP& s : c.steps) {
            input.step(s.x, s.y, s.left, s.right);
            EXPECT_EQ(input.screen->get_pointer_state(), s.state) << c.name << ", step " << n;
            ++n;
        }
        EXPECT_EQ(input.screen->get_drag(), nullptr) << c.name;
    }
}

TEST(SCREEN_INPUT, a_small_move_is_still_a_click_and_a_drag_starts_a_step_after_the_move_is_seen)
{
    {
        INPUT_RIG input;
        input.step(110, 20, true);
        // Two pixels across is too little for a drag, however many steps it lasts, so the release
        // is still a click. In the block below one pixel down is added, (2, 1) from the press, and
        // that is enough.
        input.step(112, 20, true);
        input.step(112, 20, true);
        input.step(112, 20, false);
        EXPECT_EQ(input.log, (OFFERS { "drag:msen", "drag:msdn", "drag:msup", "drag:clic" }));
    }
    {
        INPUT_RIG input;
        input.step(110, 20, true);
        input.step(112, 21, true);
        EXPECT_EQ(input.screen->get_pointer_state(), 1) << "the move is seen";
        input.step(112, 21, true);
        EXPECT_EQ(input.screen->get_pointer_state(), 2) << "the drag starts";
        // During a drag the widgets still get 'msex' and 'msen' as the mouse passes. On release
        // the target's 'dgdp' comes before the source's 'msup', and there is no 'clic'.
        input.step(20, 20, true);
        input.step(20, 20, false);
        EXPECT_EQ(input.log,
            (OFFERS { "drag:msen", "drag:msdn", "drag:drgs", "drag:msex", "plain:msen", "plain:dgdp", "drag:msup" }))
            << "the drop goes to the widget under the mouse, the release to the source";
    }
}

TEST(SCREEN_INPUT, clicks_within_the_double_click_time_are_double_clicks)
{
    INPUT_RIG input;
    input.click(20, 20);
    // The clicks fall at 0, 200, 400 and 600 ms. Each is 200 ms after the last, so the fourth
    // would be a double click too if the period began again with every 'dclc'; it runs from the
    // 'clic' at 0.
    input.rig->clock.advance(200);
    input.click(20, 20);
    input.rig->clock.advance(200);
    input.click(20, 20);
    input.rig->clock.advance(200);
    input.click(20, 20);
    OFFERS clicks;
    for (const std::string& entry : input.log)
        if (entry.find("clic") != std::string::npos || entry.find("dclc") != std::string::npos)
            clicks.push_back(entry);
    // The third is still within the period of the first 'clic'; the fourth
    // is past it.
    EXPECT_EQ(clicks, (OFFERS { "plain:clic", "plain:dclc", "plain:dclc", "plain:clic" }));
}

TEST(SCREEN_INPUT, a_release_outside_the_pressed_widget_is_no_click)
{
    INPUT_RIG input;
    input.step(20, 20, true);
    input.step(110, 20, true);
    // The release is told to both widgets: 'msup' to the one under the mouse, then 'msuo' to the
    // one that was pressed. Neither gets a 'clic'.
    input.step(110, 20, false);
    EXPECT_EQ(input.log, (OFFERS { "plain:msen", "plain:msdn", "plain:msex", "drag:msen", "drag:msup", "plain:msuo" }));
}

TEST(SCREEN_INPUT, idle_seconds_are_counted_and_input_ends_them)
{
    INPUT_RIG input;
    std::vector<int32_t> times;
    input.screen->on_message = [&](uint32_t id, EVENT& event) {
        if (id == four_char_code("IDLE") || id == four_char_code("!IDL"))
            times.push_back(event.get(four_char_code("time")).as_long());
    };
    // 2500 ms hold two whole seconds. Each of the two ticks reports one of them, with 'time' 1 and
    // then 2, and the '!IDL' sent when input comes carries the last count, 2.
    input.rig->clock.advance(2500);
    input.rig->client->tick();
    input.rig->client->tick();
    input.step(20, 20, true);
    input.step(20, 20, false);
    EXPECT_EQ(input.log, (OFFERS { "screen1:IDLE", "screen1:IDLE", "plain:msen", "screen1:!IDL", "plain:msdn",
                             "plain:msup", "plain:clic" }));
    EXPECT_EQ(times, (std::vector<int32_t> { 1, 2, 2 }));
    EXPECT_EQ(input.screen->get_idle_seconds(), 0);
}

TEST(SCREEN_INPUT, the_pointer_shape_follows_the_widget_under_the_mouse)
{
    // Declared before the rig so that the pointers outlast the window that uses them.
    SCOPED_POINTERS pointers(8);
    INPUT_RIG input;
    struct CASE {
        int16_t x;
        bool left;
        int32_t shape;
    };
    // The widgets' own 'curs': clickable 1, draggable 3; nothing 0.
    const CASE cases[] = { { 110, false, 3 }, { 20, false, 1 }, { 500, false, 0 }, { 20, true, 1 } };
    // The cases share one rig and run in order: the third leaves the widgets, so the last shows
    // the shape coming back from 0 with the button already down.
    for (const CASE& c : cases) {
        input.step(c.x, 20, c.left);
        input.rig->client->tick();
        EXPECT_EQ(input.rig->window->get_mouse_state().get_current_shape(), c.shape) << c.x << " " << c.left;
    }
}

// [SECTION] Tool-tips

TEST(SCREEN_HINT, a_long_hint_wraps_to_at_most_200_pixels)
{
    INPUT_RIG input;
    STRING text;
    // Forty words of four letters and 39 spaces make 199 characters, far too many for one line of
    // 200 pixels.
    for (int i = 0; i < 40; ++i)
        text += i == 0 ? "word" : " word";
    input.screen->show_hint(text, COORDINATE(300, 100), 3);
    const RECTANGLE hint = input.screen->get_hint_rectangle();
    EXPECT_GT(hint.width, 0);
    EXPECT_LE(hint.width, 200);
    EXPECT_GT(hint.height, 15) << "more than one line";
    EXPECT_EQ(hint.left, 300 - hint.width / 2) << "centred on the pointer";
    EXPECT_EQ(hint.top, 100) << "no pointer: nothing to keep clear of";
}

TEST(SCREEN_HINT, placement_keeps_clears_and_flips_above_near_the_bottom)
{
    // The pointer's hot spot is at (2, 3) in a picture of 20 by 24, so the first hint's top is 100
    // + 24 - 3 = 121.
    SCOPED_POINTERS pointers(8, COORDINATE(2, 3), COORDINATE(20, 24));
    INPUT_RIG input;
    input.rig->window->get_mouse_state().select_shape(1);
    const int16_t bottom = input.rig->window->get_height();

    input.screen->show_hint(STRING("Short tip"), COORDINATE(300, 100), 3);
    const RECTANGLE first = input.screen->get_hint_rectangle();
    EXPECT_EQ(first.top, 100 + 24 - 3) << "below the hot spot by the picture's height";
    input.screen->show_hint(STRING("Short tip"), COORDINATE(340, 120), 3);
    EXPECT_EQ(input.screen->get_hint_rectangle(), first) << "the same text keeps its place";

    // Another text is needed here, as the same one would keep its place whatever the coordinate.
    // With a window 600 high and a hint 20 high, the top would be 595 - 20 - 3 + 1 = 573.
    input.screen->show_hint(STRING("Near the bottom"), COORDINATE(300, int16_t(bottom - 5)), 3);
    const RECTANGLE low = input.screen->get_hint_rectangle();
    EXPECT_EQ(low.top, bottom - 5 - low.height - 3 + 1) << "above the pointer";

    // An empty text takes the hint away and leaves an empty rectangle.
    input.screen->show_hint(STRING(), COORDINATE(300, 100), 3);
    EXPECT_EQ(input.screen->get_hint_rectangle(), RECTANGLE());
}

TEST(SCREEN_HINT, hovering_shows_the_widget_hint_and_moving_to_another_widget_clears_it)
{
    INPUT_RIG input;
    input.plain->set_property(four_char_code("hint"), TYPED_VALUE("Plain widget"));
    input.step(20, 20, false);
    EXPECT_EQ(input.screen->get_hint_rectangle().width, 0);
    // The wait is read from the screen's timings and passed by one, so the test holds whatever the
    // hover time is set to.
    input.rig->clock.advance(get_screen_timings().hover + 1);
    input.step(20, 20, false);
    EXPECT_TRUE(input.screen->get_hint_text() == STRING("Plain widget"));
    EXPECT_GT(input.screen->get_hint_rectangle().width, 0);
    // The hint goes at once, without a tick, and the new text has to wait out the whole hover time
    // again.
    input.plain->set_property(four_char_code("hint"), TYPED_VALUE("Another hint"));
    EXPECT_EQ(input.screen->get_hint_rectangle().width, 0) << "a new hint removes the one on show";
    input.rig->clock.advance(get_screen_timings().hover + 1);
    input.step(20, 20, false);
    EXPECT_TRUE(input.screen->get_hint_text() == STRING("Another hint"));

    input.step(110, 20, false);
    EXPECT_TRUE(input.screen->get_hint_text().is_empty());
    EXPECT_EQ(input.screen->get_hint_rectangle().width, 0);
}

TEST(SCREEN_INPUT, a_click_shorter_than_a_tick_is_still_a_click)
{
    INPUT_RIG input;
    input.step(20, 20, false);
    // Down and up with no tick between: at both ticks the button is already up, so the screen has
    // to work from the recorded presses and not from the button's present state.
    input.rig->press(true);
    input.rig->press(false);
    input.rig->client->tick();
    input.rig->client->tick();
    EXPECT_EQ(input.log, (OFFERS { "plain:msen", "plain:msdn", "plain:msup", "plain:clic" }));
}

TEST(SCREEN_INPUT, while_the_screen_takes_no_input_clicks_and_keys_are_let_go_and_never_arrive_later)
{
    INPUT_RIG input;
    bool taking = false;
    // Reads `taking` at each call, so the test can switch input on later without touching the
    // screen.
    input.screen->takes_input = [&taking] { return taking; };
    input.click(20, 20);
    input.rig->window->queue_key(5, 0);
    input.rig->client->tick();
    EXPECT_EQ(input.log, OFFERS {}) << "nothing reaches a widget meanwhile";
    EXPECT_EQ(input.rig->window->get_input_count(), 0) << "the keys are let go";

    taking = true;
    input.rig->client->tick();
    // The log is still empty before this tick, so 'msen' alone proves that the earlier click was
    // dropped and not kept back. The click that follows adds no second 'msen', as the mouse has
    // not left the widget.
    EXPECT_EQ(input.log, OFFERS { "plain:msen" })
        << "the pointer is found over the widget, but the click and the key do not arrive once input is taken again";
    input.click(20, 20);
    EXPECT_EQ(input.log, (OFFERS { "plain:msen", "plain:msdn", "plain:msup", "plain:clic" }));
}
