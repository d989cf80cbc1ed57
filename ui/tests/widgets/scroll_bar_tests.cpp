// Scroll bars: thumb arithmetic, presses, repeats, the wheel and the
// changed event.
#include "ui/controls/scroll_bar.h"

#include "tqos/platform/clock.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

namespace {

// Drives a vertical scroll bar with hand-made mouse and wheel events and checks its value, its
// thumb geometry and the changed events its parent receives. The fixture collects the announced
// values in order, so a test can tell a silent change from an announced one. Time comes from a
// manual clock, and the repeat delay is fixed at 300 in the global skin and put back afterwards.
// Most tests begin with range, which sets the limits and lays the bar out, since the expected rows
// depend on that geometry.
constexpr PROPERTY_CODE VALUE = four_char_code("valu");
constexpr PROPERTY_CODE POSITION = four_char_code("posn");

// A vertical bar 16 x 200 at (100, 0) inside a parent that logs its
// changed events. Without pictures the buttons have no length, so the
// whole bar is track.
struct SCROLL_BAR_FIXTURE : ::testing::Test {
    SCROLL_BAR_FIXTURE()
    {
        set_clock(&clock);
        clock.set_ticks(1000);
        // The skin is shared by the whole test program, so the old delay is kept for the
        // destructor to restore.
        saved_delay = get_skin().button_repeat_delay;
        get_skin().button_repeat_delay = 300;
        bar = new SCROLL_BAR_VERTICAL;
        parent.logged = { code_of("sbcv") };
        // Only the default changed event is collected. A test that gives the bar another event has
        // to look in the log instead.
        parent.on_message = [this](uint32_t id, EVENT& event) {
            if (id == code_of("sbcv"))
                values.push_back(event.get(VALUE).as_long());
        };
        parent.add_child(bar, false, -1);
        // Pictures that do not exist, whatever skin another test loaded.
        bar->set_property(four_char_code("aprn"), TYPED_VALUE("scroll bar test/none"));
        bar->set_rectangle(RECTANGLE(100, 0, 16, 200));
    }
    ~SCROLL_BAR_FIXTURE() override
    {
        get_skin().button_repeat_delay = saved_delay;
        set_clock(nullptr);
    }
    void range(int32_t maximum, int32_t page, int32_t unit = 1)
    {
        bar->set_property(four_char_code("maxv"), TYPED_VALUE(maximum));
        bar->set_property(four_char_code("page"), TYPED_VALUE(page));
        bar->set_property(four_char_code("unit"), TYPED_VALUE(unit));
        // The thumb is measured again here, so presses sent afterwards meet the new geometry.
        bar->layout();
    }
    void mouse(uint32_t id, int16_t y, int32_t modifiers = 0, int32_t delta = 0)
    {
        EVENT event(id, 0);
        // Column 108 is the middle of the bar, which covers 100 to 115. The bar's top is at 0, so
        // y is also the row within the track.
        event.set(POSITION, TYPED_VALUE(COORDINATE(108, y)));
        event.set(four_char_code("mods"), TYPED_VALUE(modifiers));
        event.set(four_char_code("dlta"), TYPED_VALUE(delta));
        bar->handle_event(event);
    }

    MANUAL_CLOCK clock;
    uint32_t saved_delay = 0;
    OFFERS log;
    LOGGING_CONTAINER parent { "parent", log };
    SCROLL_BAR_VERTICAL* bar = nullptr;
    std::vector<int32_t> values;
};

} // namespace

TEST_F(SCROLL_BAR_FIXTURE, the_thumb_is_sized_by_the_page_and_placed_by_the_value)
{
    struct CASE {
        int32_t maximum;
        int32_t page;
        int32_t value;
        int16_t thumb_length;
        int16_t thumb_offset;
    };
    // The length is track x page / (maximum + page): 200 x 10 / 100 = 20. The offset is the rest
    // of the track x value / maximum: 180 x 45 / 90 = 90. In the last case maximum + page is
    // 3,000,000,000, beyond signed 32 bits, and still gives 66 and 134.
    const CASE cases[] = {
        { 90, 10, 0, 20, 0 },
        { 90, 10, 90, 20, 180 },
        { 90, 10, 45, 20, 90 },
        { 0, 10, 0, 200, 0 },           // nothing to scroll: the thumb fills the track
        { 0, 0, 0, 0, 0 },              // no page either: the picture's own length
        { 250000, 10, 250000, 0, 200 }, // large maxima do not overflow on the way
        { 250000, 10, 125000, 0, 100 },
        { 2000000000, 1000000000, 2000000000, 66, 134 },
    };
    for (const CASE& c : cases) {
        range(c.maximum, c.page);
        // The silent property is used so that the check after the loop can demand that no event
        // was sent at all.
        bar->set_property(four_char_code("vlse"), TYPED_VALUE(c.value));
        bar->layout();
        EXPECT_EQ(bar->get_thumb_length(), c.thumb_length) << c.maximum << " / " << c.page;
        EXPECT_EQ(bar->get_thumb_offset(), c.thumb_offset) << c.maximum << " / " << c.value;
        EXPECT_EQ(bar->get_part_rectangle(SCROLL_BAR_BASE::THUMB).top, c.thumb_offset);
    }
    EXPECT_TRUE(values.empty());
}

TEST_F(SCROLL_BAR_FIXTURE, values_are_kept_in_range_and_only_changes_are_announced)
{
    range(100, 10);
    // Starting from 0, the second 50 changes nothing, -5 becomes 0, 150 becomes 100, and the final
    // 100 is then no change. Limiting comes before the comparison, so only three events remain.
    const int32_t sets[] = { 50, 50, -5, 150, 100 };
    for (int32_t value : sets)
        bar->set_property(VALUE, TYPED_VALUE(value));
    EXPECT_EQ(values, (std::vector<int32_t> { 50, 0, 100 }));
    // Silent sets move the thumb without an event; a lower maximum lowers
    // the value without one either.
    bar->set_property(four_char_code("vlse"), TYPED_VALUE(int32_t(20)));
    EXPECT_EQ(bar->get_value(), 20);
    bar->set_property(four_char_code("maxv"), TYPED_VALUE(int32_t(10)));
    EXPECT_EQ(bar->get_value(), 10);
    EXPECT_EQ(values.size(), 3u);
    // A replaced changed event is what is sent.
    bar->set_property(four_char_code("chev"), TYPED_VALUE(code_of("scrl")));
    // The parent logs only the events it is told to, so the new code must be listed before the
    // value changes.
    parent.logged = { code_of("scrl") };
    bar->set_property(VALUE, TYPED_VALUE(int32_t(3)));
    EXPECT_EQ(log.back(), "parent:scrl");
}

TEST_F(SCROLL_BAR_FIXTURE, the_wheel_steps_by_unit_and_by_page_with_shift)
{
    range(100, 10, 3);
    bar->set_property(VALUE, TYPED_VALUE(int32_t(50)));
    // Setting the start value announced 50, which would otherwise head the list.
    values.clear();
    mouse(code_of("whlm"), 10, 0, 1);
    mouse(code_of("whlm"), 10, 1, 1);
    mouse(code_of("whlm"), 10, 0, -2);
    // A positive delta goes towards 0: 50 - 3 = 47, then with shift a whole page, 47 - 10 = 37. A
    // delta of -2 goes two units the other way, 37 + 6 = 43.
    EXPECT_EQ(values, (std::vector<int32_t> { 47, 37, 43 }));
}

TEST_F(SCROLL_BAR_FIXTURE, presses_on_the_track_page_and_a_held_press_repeats_after_the_delay)
{
    range(100, 10);
    bar->set_property(VALUE, TYPED_VALUE(int32_t(50)));
    values.clear();
    // A thumb of 200 * 10 / 110 = 18 rows at (200 - 18) * 50 / 100 = 91.
    mouse(code_of("msen"), 190);
    // Row 190 lies below the thumb's rows 91 to 108, so the press acts at once and adds one page.
    mouse(code_of("msdn"), 190);
    EXPECT_EQ(values, (std::vector<int32_t> { 60 }));
    mouse(code_of("mssd"), 190);
    // One tick short of the delay, the held press must not repeat.
    clock.advance(299);
    mouse(code_of("mssd"), 190);
    EXPECT_EQ(values.size(), 1u);
    clock.advance(2); // due once the delay has passed
    mouse(code_of("mssd"), 190);
    mouse(code_of("mssd"), 190);
    // The clock stands still between the last two events, yet both page: once the delay is over,
    // each further event of the held button repeats. At 80 the thumb starts at 182 x 80 / 100 =
    // 145 and ends at 162, so the pointer at 190 is still beyond it.
    EXPECT_EQ(values, (std::vector<int32_t> { 60, 70, 80 }));
    mouse(code_of("msup"), 190);
    EXPECT_EQ(bar->get_pressed_part(), SCROLL_BAR_BASE::NO_PART);
    // A press before the thumb pages back.
    mouse(code_of("msmv"), 5);
    mouse(code_of("msdn"), 5);
    // From 80 one page back is 70.
    EXPECT_EQ(values.back(), 70);
}

TEST_F(SCROLL_BAR_FIXTURE, the_thumb_follows_the_pointer_and_never_divides_by_zero)
{
    range(100, 10);
    // The thumb at 0 .. 17: take it at its 6th row and pull to 95.
    mouse(code_of("msen"), 5);
    mouse(code_of("msdn"), 5);
    ASSERT_EQ(bar->get_pressed_part(), SCROLL_BAR_BASE::THUMB);
    TYPED_VALUE shape;
    // The cursor shape is asked for while the thumb is held, before the button is released.
    ASSERT_TRUE(bar->get_property(four_char_code("curs"), shape));
    EXPECT_EQ(shape.as_long(), 4);
    mouse(code_of("mssd"), 95);
    // The row where the thumb was taken, 5, is subtracted, so the thumb does not jump to the
    // pointer. 9000 / 182 = 49.45 is cut to 49.
    EXPECT_EQ(bar->get_value(), 49); // (95 - 5) * 100 / 182
    mouse(code_of("msup"), 95);

    // With nothing to scroll the thumb fills the track: holding it does
    // nothing at all.
    range(0, 10);
    values.clear();
    mouse(code_of("msen"), 50);
    mouse(code_of("msdn"), 50);
    mouse(code_of("mssd"), 150);
    EXPECT_EQ(bar->get_value(), 0);
    EXPECT_TRUE(values.empty());
}

TEST_F(SCROLL_BAR_FIXTURE, an_appearance_names_the_four_part_pictures)
{
    PROPERTY_VALUE_LIST with_slash(four_char_code("file"), TYPED_VALUE("skins/x/"));
    PROPERTY_VALUE_LIST without_slash(four_char_code("file"), TYPED_VALUE("skins/x"));
    struct CASE {
        TYPED_VALUE value;
        const char* less;
        const char* body;
    };
    // A plain string gets a slash before the part's name. The text under 'file' is joined as it
    // stands, so a caller must end it with a slash, or "skins/x" and "less" run together as
    // "skins/xless".
    const CASE cases[] = {
        { TYPED_VALUE("scrollbar/vertical/blue"), "scrollbar/vertical/blue/less", "scrollbar/vertical/blue/body" },
        { TYPED_VALUE(with_slash), "skins/x/less", "skins/x/body" },
        { TYPED_VALUE(without_slash), "skins/xless", "skins/xbody" },
    };
    for (const CASE& c : cases) {
        SCROLL_BAR_VERTICAL fresh;
        fresh.set_property(four_char_code("aprn"), c.value);
        EXPECT_EQ(fresh.get_less_part()->get_name(), STRING(c.less));
        EXPECT_EQ(fresh.get_body_part()->get_name(), STRING(c.body));
    }
}

TEST_F(SCROLL_BAR_FIXTURE, all_four_classes_are_registered_with_their_directions)
{
    struct CASE {
        const PERSISTENT_CLASS_INFO& info;
        const char* code;
        bool vertical;
    };
    const CASE cases[] = {
        { SCROLL_BAR_VERTICAL::class_info(), "sbar", true },
        { SCROLL_BAR_HORIZONTAL::class_info(), "hbar", false },
        { SCROLL_BAR_VERTICAL_BLUE::class_info(), "sbra", true },
        { SCROLL_BAR_HORIZONTAL_BLUE::class_info(), "hbra", false },
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(c.info.get_class_id(), code_of(c.code));
        // The instance is made through its class information, as code that knows only the
        // registered class would do it, and the test owns the result.
        PERSISTENT* made = c.info.create_instance();
        // The cast to the common base lets one loop check the direction of all four classes.
        SCROLL_BAR_BASE* created = dynamic_cast<SCROLL_BAR_BASE*>(made);
        ASSERT_NE(created, nullptr) << c.code;
        EXPECT_EQ(created->is_vertical(), c.vertical) << c.code;
        delete made;
    }
}
