// Widget transitions: a captured picture slid or faded for 150 ms instead
// of the widget, counted at the screen client.
#include "ui/widgets/widget_transition.h"

#include "tqos/system/image_base.h"
#include "ui/tests/screen_test_support.h"

#include <gtest/gtest.h>

namespace {

// Fills its rectangle with one opaque colour.
class SOLID_WIDGET : public LOGGING_WIDGET {
public:
    SOLID_WIDGET(OFFERS& log, uint32_t colour) : LOGGING_WIDGET("solid", log), colour(colour)
    {
        // Only the start and end messages of a transition are logged, so the tests can compare the
        // whole log.
        logged = { four_char_code("TRAS"), four_char_code("TRAE") };
    }
    void draw_content(IMAGE_BASE& image) override { image.fill_rectangle_alpha(rectangle(), COLOUR(colour), 255); }
    uint32_t colour;
};

// Blending at full opacity keeps 255 of 256 parts: 0xFE of red.
bool is_red(uint32_t pixel)
{
    // Red may fall a little short, as 0xFE does, but green and blue must be exactly 0. The alpha
    // byte is not looked at.
    return ((pixel >> 16) & 0xFF) >= 0xF0 && (pixel & 0xFFFF) == 0;
}

struct TRANSITION_RIG {
    TRANSITION_RIG()
    {
        rig.settle();
        image.resize_and_fill(300, 200, COLOUR(0xFF000000u));
        image.set_clip_rectangle(RECTANGLE(0, 0, 300, 200));
    }
    void clear() { image.fill_rectangle_alpha(RECTANGLE(0, 0, 300, 200), COLOUR(0xFF000000u), 255); }

    // The order of these members matters. The function given to rig fills screen and widget, so
    // their null initialisers must have run before it, and the widget keeps a reference to log,
    // which must outlive the rig.
    OFFERS log;
    TEST_SCREEN* screen = nullptr;
    SOLID_WIDGET* widget = nullptr;
    CLIENT_RIG rig { [this] { return build_first(); } };
    // The tests draw the widget straight into this picture and not through the window, so they
    // decide when each frame is drawn. They clear it between frames, or the colour of the frame
    // before would still be found.
    IMAGE image;

private:
    SCREEN* build_first()
    {
        screen = new TEST_SCREEN(1);
        screen->build = [this](TEST_SCREEN& built) {
            widget = new SOLID_WIDGET(log, 0xFFFF0000u);
            widget->set_rectangle(RECTANGLE(100, 100, 40, 20));
            built.add_child(widget, true, -1);
        };
        return screen;
    }
};

} // namespace

TEST(WIDGET_TRANSITION, a_slide_in_from_0_minus_1_starts_one_height_above_and_ends_in_place)
{
    TRANSITION_RIG t;
    // The offsets count in widget sizes: -1 times the height 20 puts the first frame at y 80 to
    // 100, so 85 is red and 105 is not.
    t.widget->set_transition(new WIDGET_TRANSITION_SLIDE(t.widget, true, 0.0f, -1.0f));
    EXPECT_EQ(t.rig.client->get_running_transitions(), 1);
    t.widget->draw(t.image);
    EXPECT_TRUE(is_red(pixel_at(t.image, 110, 85))) << "one height (20) above";
    EXPECT_EQ(pixel_at(t.image, 110, 105), 0xFF000000u);
    EXPECT_EQ(t.log, (OFFERS { "solid:TRAS" }));

    t.clear();
    // Half of the 150 ms leaves half of the offset: the picture covers y 90 to 110, with 91 just
    // inside and 89 just outside. The time comes from the rig's clock, so the frame does not
    // depend on the speed of the machine.
    t.rig.clock.advance(75);
    t.widget->draw(t.image);
    EXPECT_TRUE(is_red(pixel_at(t.image, 110, 91))) << "half way: 10 above";
    EXPECT_EQ(pixel_at(t.image, 110, 89), 0xFF000000u);

    t.clear();
    // This makes 225 ms in all. Past its duration the slide stops at the widget's own place and
    // does not run on beyond it.
    t.rig.clock.advance(WIDGET_TRANSITION::DURATION_MS);
    t.widget->draw(t.image);
    EXPECT_TRUE(is_red(pixel_at(t.image, 110, 105))) << "the last frame in place";
    EXPECT_EQ(t.widget->get_transition()->get_state(), WIDGET_TRANSITION::FINISHED);
    t.clear();
    t.widget->draw(t.image);
    EXPECT_EQ(pixel_at(t.image, 110, 105), 0xFF000000u) << "finished: nothing until the next tick";

    // Drawing only marks the transition as finished. The tick takes it from the widget, and the
    // running count and the subscription to TRAN go with it.
    t.rig.client->tick();
    EXPECT_EQ(t.widget->get_transition(), nullptr) << "the 'TRAN' tick ends it";
    EXPECT_EQ(t.rig.client->get_running_transitions(), 0);
    EXPECT_EQ(t.rig.client->subscriber_count(four_char_code("TRAN")), 0);
    EXPECT_EQ(t.log, (OFFERS { "solid:TRAS", "solid:TRAE" }));
}

TEST(WIDGET_TRANSITION, a_fade_out_ends_at_alpha_0_and_a_fade_in_at_full)
{
    for (bool fading_in : { false, true }) {
        TRANSITION_RIG t;
        t.widget->set_transition(new WIDGET_TRANSITION_FADE(t.widget, fading_in));
        t.widget->draw(t.image);
        // The first frame shows the opposite of the last: a fade out starts red and a fade in
        // starts with nothing visible.
        EXPECT_EQ(is_red(pixel_at(t.image, 110, 105)), !fading_in) << fading_in;
        t.clear();
        t.rig.clock.advance(WIDGET_TRANSITION::DURATION_MS);
        t.widget->draw(t.image);
        if (fading_in)
            EXPECT_TRUE(is_red(pixel_at(t.image, 110, 105)));
        else
            EXPECT_EQ(pixel_at(t.image, 110, 105), 0xFF000000u) << "the last frame at alpha 0";
    }
}

TEST(WIDGET_TRANSITION, replacing_a_transition_counts_one_end_and_one_begin)
{
    TRANSITION_RIG t;
    t.widget->set_transition(new WIDGET_TRANSITION_FADE(t.widget, true));
    // Had the replaced fade not been ended, the count would be 2 and could not come back to 0
    // below.
    t.widget->set_transition(new WIDGET_TRANSITION_FADE(t.widget, false));
    EXPECT_EQ(t.rig.client->get_running_transitions(), 1);
    EXPECT_EQ(t.rig.client->get_wait_ms(), 1) << "ticks quickly while it runs";
    // No tick follows: a widget given up for deletion ends its transition at once, so the client
    // does not count one that nobody will finish.
    t.widget->delete_deferred();
    EXPECT_EQ(t.rig.client->get_running_transitions(), 0) << "killed: ended";
}
