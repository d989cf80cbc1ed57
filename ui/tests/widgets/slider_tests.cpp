// Sliders: limits, keys, track presses with their repeat, the final
// changed event, items dividing the range, notches and the thumb's
// position.
#include "ui/controls/slider.h"

#include "tqos/platform/clock.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/skin/skin.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The same code names the slider's value property and the value carried in its change events.
constexpr PROPERTY_CODE VALUE = four_char_code("valu");

// A horizontal slider 0..10 at (0, 0), 110 x 20, without pictures (so the
// thumb has no size), under a parent that logs its events' values.
struct SLIDER_FIXTURE : ::testing::Test {
    SLIDER_FIXTURE()
    {
        // Installed before the slider is made, so the slider's timing runs on the test's clock
        // from the start.
        set_clock(&clock);
        clock.set_ticks(1000);
        saved_interval = get_skin().button_repeat_interval;
        get_skin().button_repeat_interval = 20;
        // Sorts the slider's messages into two lists: 'slvc' for each change of the value, 'fnvc'
        // for the final value sent on release.
        parent.on_message = [this](uint32_t id, EVENT& event) {
            if (id == code_of("slvc"))
                changes.push_back(event.get(VALUE).as_long());
            if (id == code_of("fnvc"))
                finals.push_back(event.get(VALUE).as_long());
        };
        // The slider is handed to the parent and the fixture keeps only a plain pointer, which is
        // stale once the parent's children are removed.
        slider = new SLIDER_HORIZONTAL;
        parent.add_child(slider, false, -1);
        slider->set_property(four_char_code("aprn"), TYPED_VALUE("slider test/none"));
        // With a thumb of no size the whole 110 pixels are track, so in the range 0 to 10 each
        // value takes 11 pixels and value 5 sits at 55.
        slider->set_rectangle(RECTANGLE(0, 0, 110, 20));
        slider->set_property(four_char_code("maxv"), TYPED_VALUE(int32_t(10)));
    }
    ~SLIDER_FIXTURE() override
    {
        get_skin().button_repeat_interval = saved_interval;
        // The clock is a member of this fixture, so it must be uninstalled before it is destroyed.
        // The skin's interval is shared too and goes back to its saved value.
        set_clock(nullptr);
        if (source)
            source->release();
    }
    // A key is given either by its code or, with code 0, by its character.
    void key(int32_t code, int32_t character = 0)
    {
        EVENT event(four_char_code("keyp"), 0);
        event.set(four_char_code("code"), TYPED_VALUE(code));
        event.set(four_char_code("key "), TYPED_VALUE(character));
        slider->handle_event(event);
    }
    // The height is fixed at 10, the middle of the 20-pixel slider, because only x matters to a
    // horizontal one.
    void mouse(uint32_t id, int16_t x)
    {
        EVENT event(id, 0);
        event.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(x, 10)));
        slider->handle_event(event);
    }
    // Items with the given 'indx' values (-1: none).
    void give_items(const std::vector<int32_t>& indexes)
    {
        source = new MENU_ITEM_SOURCE;
        // The fixture holds its own reference, which the destructor releases. This function
        // overwrites the pointer, so a test that gives items again must release the old source
        // first.
        source->add_reference();
        for (size_t i = 0; i < indexes.size(); ++i) {
            MENU_ITEM* item = source->add_item(STRING("Item"), code_of("itm0") + uint32_t(i));
            // An item without 'indx' leaves it to the slider to work out its share of the range.
            if (indexes[i] >= 0)
                item->set(four_char_code("indx"), TYPED_VALUE(indexes[i]));
        }
        slider->set_property(four_char_code("itms"), source->as_value());
    }

    MANUAL_CLOCK clock;
    uint32_t saved_interval = 0;
    // Declared before the parent, which is constructed with it, because members are initialised in
    // the order of their declaration.
    OFFERS log;
    LOGGING_CONTAINER parent { "parent", log };
    SLIDER_HORIZONTAL* slider = nullptr;
    MENU_ITEM_SOURCE* source = nullptr;
    std::vector<int32_t> changes;
    std::vector<int32_t> finals;
};

} // namespace

TEST_F(SLIDER_FIXTURE, keys_step_within_the_range_and_the_allowed_limits)
{
    // The allowed maximum of 8 lies below the range's maximum of 10, so End has to stop at 8.
    slider->set_property(four_char_code("maxa"), TYPED_VALUE(int32_t(8)));
    slider->set_property(four_char_code("pint"), TYPED_VALUE(int32_t(3)));
    struct STEP {
        int32_t code;
        int32_t character;
        int32_t value;
    };
    const STEP steps[] = {
        { 9, 0, 8 },   // End stops at the allowed maximum
        { 10, 0, 5 },  // Page Up lowers by the page interval
        { 11, 0, 8 },  // Page Down raises
        { 15, 0, 7 },  // Down lowers by the interval
        { 14, 0, 8 },  // Up raises
        { 12, 0, 7 },  // Left
        { 8, 0, 0 },   // Home
        { 0, 'd', 1 }, // the letter keys
        { 0, 'a', 0 },
        { 0, 'a', 0 }, // no change, no event
    };
    for (const STEP& step : steps) {
        key(step.code, step.character);
        EXPECT_EQ(slider->get_value(), step.value) << step.code << " " << char(step.character);
    }
    // Ten keys give nine events, since the last 'a' finds the value already at 0.
    EXPECT_EQ(changes, (std::vector<int32_t> { 8, 5, 8, 7, 8, 7, 0, 1, 0 }));
}

TEST_F(SLIDER_FIXTURE, a_stored_value_is_kept_silently_until_the_next_user_change)
{
    // 50 is far above the maximum of 10. Storing it neither limits it nor sends an event.
    slider->set_property(VALUE, TYPED_VALUE(int32_t(50)));
    EXPECT_EQ(slider->get_value(), 50);
    EXPECT_TRUE(changes.empty());
    // The first key brings the value back into the range, so the single event carries 10.
    key(13);
    EXPECT_EQ(changes, (std::vector<int32_t> { 10 }));
    // The navigation actions step by the interval.
    PROPERTY_VALUE_LIST action(four_char_code("acte"), TYPED_VALUE(code_of("desl")));
    EXPECT_TRUE(slider->do_navigation_action(action));
    EXPECT_EQ(slider->get_value(), 9);
    TYPED_LIST actions;
    EXPECT_TRUE(slider->add_navigation_actions(actions));
    EXPECT_EQ(actions.get_count(), 2);
}

TEST_F(SLIDER_FIXTURE, holding_on_the_track_repeats_once_per_five_repeat_intervals_in_one_direction)
{
    slider->set_property(VALUE, TYPED_VALUE(int32_t(5)));
    mouse(code_of("msmv"), 100);
    // Value 5 sits at 55, so a press at 100 is to its right and raises the value by one step. It
    // doesn't jump to the value under the pointer.
    mouse(code_of("msdn"), 100);
    EXPECT_EQ(slider->get_value(), 6);
    struct HOLD {
        uint32_t elapsed;
        int16_t x;
        int32_t value;
    };
    // The period is 5 x 20 ms, due once it has passed; moving past the
    // thumb keeps the direction.
    const HOLD holds[] = { { 50, 100, 6 }, { 50, 100, 6 }, { 1, 100, 7 }, { 99, 2, 7 }, { 1, 2, 8 } };
    // Counted from the press, the samples fall at 50, 100, 101, 200 and 201 ms. At exactly 100
    // nothing happens and 101 gives 7. 201 gives 8, only 100 ms after that, so the second period
    // counts from when the first was due. The last two samples are left of the thumb, yet the
    // value still rises.
    for (const HOLD& hold : holds) {
        clock.advance(hold.elapsed);
        mouse(code_of("mssd"), hold.x);
        EXPECT_EQ(slider->get_value(), hold.value) << hold.elapsed;
    }
    mouse(code_of("msup"), 2);
    // A new press chooses its direction again: 2 is left of the thumb, which sits at 88 for value
    // 8, so the value falls to 7. Each release reports the value it ends on, hence 8 and then 7.
    mouse(code_of("msdn"), 2);
    mouse(code_of("msup"), 2);
    EXPECT_EQ(finals, (std::vector<int32_t> { 8, 7 }));
    // A release without a press sends nothing.
    mouse(code_of("msup"), 2);
    EXPECT_EQ(finals.size(), 2u);
}

TEST_F(SLIDER_FIXTURE, items_share_the_range_and_the_middle_item_takes_the_rest)
{
    struct CASE {
        int32_t minimum, maximum;
        std::vector<int32_t> indexes;
        std::vector<int32_t> spans;
        int32_t range_end;
    };
    // Three plain items over ten values get 3 each, and the middle one takes the remaining value.
    // When the middle item names 4, the first covers 0 to 3 and the last 5 to 9. Twelve items
    // don't fit into ten values, so there are no spans and the maximum grows to 11, which gives
    // one value for each item.
    const std::vector<CASE> cases = {
        { 0, 9, { -1, -1, -1 }, { 3, 4, 3 }, 9 },
        { 0, 9, { -1, 4, -1 }, { 4, 1, 5 }, 9 },
        { 0, 9, { 0, 1, 2 }, { 1, 1, 1 }, 9 }, // every item names its value
        { 0, 9, std::vector<int32_t>(12, -1), {}, 11 },
    };
    for (const CASE& c : cases) {
        // The old slider goes first, and only then is the source it was using released.
        parent.remove_all_children(true);
        if (source)
            source->release();
        source = nullptr;
        slider = new SLIDER_HORIZONTAL;
        parent.add_child(slider, false, -1);
        slider->set_property(four_char_code("minv"), TYPED_VALUE(c.minimum));
        slider->set_property(four_char_code("maxv"), TYPED_VALUE(c.maximum));
        slider->set_property(VALUE, TYPED_VALUE(int32_t(5)));
        give_items(c.indexes);
        EXPECT_EQ(slider->get_item_spans(), c.spans) << c.indexes.size();
        EXPECT_EQ(slider->get_maximum(), c.range_end);
    }
    // The last case stored 5 before its items were given, so 0 shows that setting the items
    // changed the value.
    EXPECT_EQ(slider->get_value(), 0);
    // With the spans 3, 4, 3 the values 3 to 6 show the second item.
    parent.remove_all_children(true);
    source->release();
    slider = new SLIDER_HORIZONTAL;
    parent.add_child(slider, false, -1);
    slider->set_property(four_char_code("maxv"), TYPED_VALUE(int32_t(9)));
    give_items({ -1, -1, -1 });
    // The index of the item expected for each value: the second item begins at 3 and the third at
    // 7, which is 3 + 4.
    const int32_t expected[10] = { 0, 0, 0, 1, 1, 1, 1, 2, 2, 2 };
    for (int32_t v = 0; v < 10; ++v) {
        slider->set_property(VALUE, TYPED_VALUE(v));
        EXPECT_EQ(slider->current_item(), source->get_item(expected[v])) << v;
    }
    slider->set_property(four_char_code("minv"), TYPED_VALUE(int32_t(4)));
    EXPECT_EQ(slider->get_minimum(), 0) << "the range is the items' while they are set";
}

TEST_F(SLIDER_FIXTURE, notches_and_the_middle_value_sit_where_they_should)
{
    slider->set_property(four_char_code("dnot"), TYPED_VALUE(true));
    slider->set_property(four_char_code("freq"), TYPED_VALUE(int32_t(5)));
    // Notches stand at the multiples of the frequency, and the maximum is then added. With 5 the
    // maximum is itself a multiple and appears twice. With 4 the multiples end at 8 and 10
    // follows.
    EXPECT_EQ(slider->notch_values(), (std::vector<int32_t> { 0, 5, 10, 10 }));
    slider->set_property(four_char_code("freq"), TYPED_VALUE(int32_t(4)));
    EXPECT_EQ(slider->notch_values(), (std::vector<int32_t> { 0, 4, 8, 10 }));
    // A negative frequency is stored as 0.
    slider->set_property(four_char_code("freq"), TYPED_VALUE(int32_t(-3)));
    EXPECT_EQ(slider->get_property_value(four_char_code("freq")).as_long(), 0);
    // 0..5 with the middle notch: one notch, at the exact centre.
    slider->set_property(four_char_code("dnot"), TYPED_VALUE(false));
    slider->set_property(four_char_code("dmno"), TYPED_VALUE(true));
    slider->set_property(four_char_code("maxv"), TYPED_VALUE(int32_t(5)));
    // The middle of 0 to 5 is 2.5, which rounds up to 3.
    EXPECT_EQ(slider->notch_values(), (std::vector<int32_t> { 3 }));
    // Plain scaling would put 3 at 110 x 3 / 5 = 66, but the middle value is drawn at the centre,
    // 55. Its neighbour 2 keeps its scaled place, 110 x 2 / 5 = 44.
    EXPECT_EQ(slider->position_from_value(3), 55);
    EXPECT_EQ(slider->position_from_value(2), 44);
    // A range of one value draws everything at the start.
    slider->set_property(four_char_code("maxv"), TYPED_VALUE(int32_t(0)));
    // Minimum and maximum are equal here, so there is no range to divide by.
    EXPECT_EQ(slider->position_from_value(0), 0);
}

TEST_F(SLIDER_FIXTURE, a_thumb_that_fills_its_track_keeps_the_value)
{
    // A width of 0 leaves the thumb no room to move, so a point can't be turned into a value and
    // the present one is returned.
    slider->set_rectangle(RECTANGLE(0, 0, 0, 20));
    slider->set_property(VALUE, TYPED_VALUE(int32_t(4)));
    EXPECT_EQ(slider->value_from_point(COORDINATE(60, 10)), 4);
    SLIDER_VERTICAL vertical;
    vertical.set_property(four_char_code("aprn"), TYPED_VALUE("slider test/none"));
    vertical.set_rectangle(RECTANGLE(0, 0, 20, 100));
    vertical.set_property(four_char_code("maxv"), TYPED_VALUE(int32_t(10)));
    // Halfway down a 100-pixel track is 5 in the range 0 to 10.
    EXPECT_EQ(vertical.value_from_point(COORDINATE(10, 50)), 5);
    EXPECT_EQ(vertical.position_from_value(10), 100) << "raising the value moves the thumb down";
    // The same rule along the other axis: without height, the stored 7 comes back whatever the
    // point.
    vertical.set_rectangle(RECTANGLE(0, 0, 20, 0));
    vertical.set_property(VALUE, TYPED_VALUE(int32_t(7)));
    EXPECT_EQ(vertical.value_from_point(COORDINATE(10, 50)), 7);
}
