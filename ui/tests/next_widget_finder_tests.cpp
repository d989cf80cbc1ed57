// Focus traversal: Tab and Shift+Tab through the focusable widgets.
#include "ui/screens/next_widget_finder.h"

#include "ui/screens/screen.h"
#include "ui/tests/screen_test_support.h"

#include <gtest/gtest.h>

// Each step starts from the focus the one before it left, so the order of the table matters. From
// w0, Tab goes to w1, past w2 to w3, then round to w0; Shift+Tab goes back to w3, past w2 to w1,
// to w0 and round again.
TEST(NEXT_WIDGET_FINDER, tab_wraps_round_and_shift_tab_goes_the_other_way)
{
    OFFERS log;
    std::vector<WIDGET*> widgets;
    TEST_SCREEN* screen = new TEST_SCREEN(1, &log);
    // The lambda holds references to log and widgets, so both are declared before the rig and
    // outlive it. Clearing first keeps pointers from an earlier build out of the list.
    screen->build = [&](TEST_SCREEN& built) {
        widgets.clear();
        for (int i = 0; i < 4; ++i) {
            WIDGET* widget = place_widget(built, "w", log, RECTANGLE(int16_t(10 + 30 * i), 10, 20, 20),
                i == 2 ? 0 : WIDGET::FOCUSABLE);
            widgets.push_back(widget);
        }
    };
    CLIENT_RIG rig(screen);
    rig.settle();
    ASSERT_EQ(screen->get_focus_widget(), widgets[0]) << "the first focusable widget on opening";
    struct STEP {
        uint8_t modifiers;
        int expected;
    };
    // w2 is not focusable.
    const STEP steps[] = { { 0, 1 }, { 0, 3 }, { 0, 0 }, { INPUT_EVENT::SHIFT, 3 }, { INPUT_EVENT::SHIFT, 1 },
        { INPUT_EVENT::SHIFT, 0 }, { INPUT_EVENT::SHIFT, 3 } };
    for (const STEP& step : steps) {
        rig.window->queue_key(INPUT_EVENT::KEY_TAB, step.modifiers);
        // One tick per key lets the focus move before the next key is queued.
        rig.client->tick();
        EXPECT_EQ(screen->get_focus_widget(), widgets[size_t(step.expected)]);
        EXPECT_TRUE(widgets[size_t(step.expected)]->get_flags() & WIDGET::FOCUSED);
    }
}

TEST(NEXT_WIDGET_FINDER, skips_widgets_without_the_required_flags_or_with_excluded_ones)
{
    CONTAINER box;
    WIDGET* a = sized_widget(1, 1);
    WIDGET* b = sized_widget(1, 1);
    WIDGET* c = sized_widget(1, 1);
    for (WIDGET* widget : { a, b, c }) {
        widget->set_flags(WIDGET::FOCUSABLE | WIDGET::NOT_INITIALISED, true);
        box.add_child(widget, false, -1);
    }
    a->set_flags(WIDGET::NOT_INITIALISED, false);
    c->set_flags(WIDGET::NOT_INITIALISED, false);
    c->disable();
    // The search passes over b and c and may return its own starting widget when nothing else
    // qualifies.
    NEXT_WIDGET_FINDER from_a(a, NEXT_WIDGET_FINDER::FOCUS_REQUIRED, NEXT_WIDGET_FINDER::FOCUS_EXCLUDED);
    box.find_visible_widget_forward(from_a);
    EXPECT_EQ(from_a.get_result(), a) << "b is uninitialised and c disabled: round to a";
    // Without a start, a is still the one widget that passes both flag tests.
    NEXT_WIDGET_FINDER no_start(nullptr, NEXT_WIDGET_FINDER::FOCUS_REQUIRED, NEXT_WIDGET_FINDER::FOCUS_EXCLUDED);
    box.find_visible_widget_backward(no_start);
    EXPECT_EQ(no_start.get_result(), a);
}

