// The progress bar: value and maximum rules, the 64-bit fill, and its
// pictures drawn with the default skin.
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/controls/progress_bar.h"
#include "ui/skin/appearance.h"
#include "ui/tests/default_skin_pictures.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <functional>

#include <vector>

namespace {

// Checks the progress bar at three levels: the pure fill arithmetic, the rules for stored values,
// and the pixels that come out. The plain tests drive a bar through its properties and advance,
// then read the value back or count dirty rectangles on a scoped screen. The picture tests share a
// fixture that draws a bar straight into an image, without a window, and mostly compare two
// drawings with each other, so they hold for whatever the skin looks like. Only the last one
// relies on a named golden picture.
constexpr PROPERTY_CODE VALUE = four_char_code("valu");
constexpr PROPERTY_CODE MAXIMUM = four_char_code("maxv");

TEST(PROGRESS_BAR_FILL, is_computed_in_64_bits_and_limited_to_the_content)
{
    struct CASE {
        int32_t width;
        int32_t value;
        int32_t maximum;
        int32_t fill;
    };
    // Division truncates, so 100 x 2 / 3 gives 66. A maximum of 0 gives no fill instead of a
    // division by zero. Only the upper end is limited: 250 of 100 stops at the width, while -10 of
    // 100 comes back as -10, so drawing code must cope with a negative width.
    const CASE cases[] = {
        { 100, 0, 0, 0 },
        { 100, 50, 0, 0 },
        { 100, 1, 3, 33 },
        { 100, 2, 3, 66 },
        { 1000, 3000000, 4000000, 750 }, // 1000 x 3,000,000 overflows 32 bits
        { 300, 2000000000, 2000000000, 300 },
        { 100, 250, 100, 100 },
        { 100, -10, 100, -10 },
    };
    for (const CASE& c : cases)
        EXPECT_EQ(PROGRESS_BAR::fill_width(c.width, c.value, c.maximum), c.fill)
            << c.width << " " << c.value << "/" << c.maximum;
}

TEST(PROGRESS_BAR_VALUES, follow_the_value_and_maximum_rules)
{
    struct CASE {
        const char* name;
        int32_t maximum;
        TYPED_VALUE given;
        int32_t stored;
    };
    // The type of the given value selects the rule. A long is taken as it is, even 25 of 10, while
    // a real is scaled: 7 x 0.5 = 3.5 is stored as 3, and 7 x -0.5 = -3.5 as -3, not -4. A real of
    // 1.5 stops at the maximum, 200, not 300.
    const CASE cases[] = {
        { "a long is stored unchanged", 10, TYPED_VALUE(int32_t(4)), 4 },
        { "a long above the maximum is not limited", 10, TYPED_VALUE(int32_t(25)), 25 },
        { "a real is a fraction of the maximum", 7, TYPED_VALUE(0.5), 3 },
        { "a real above 1 stores the maximum", 200, TYPED_VALUE(1.5), 200 },
        { "a negative real truncates toward zero", 7, TYPED_VALUE(-0.5), -3 },
    };
    for (const CASE& c : cases) {
        PROGRESS_BAR bar;
        // The maximum must come first, because a real is turned into a long against the maximum
        // when it is set.
        bar.set_property(MAXIMUM, TYPED_VALUE(c.maximum));
        bar.set_property(VALUE, c.given);
        EXPECT_EQ(bar.get_value(), c.stored) << c.name;
        EXPECT_EQ(bar.get_property_value(four_char_code("stat")).as_long(), c.stored) << c.name;
    }
}

TEST(PROGRESS_BAR_VALUES, lowering_the_maximum_lowers_the_value_and_advance_stops_there)
{
    PROGRESS_BAR bar;
    bar.set_property(MAXIMUM, TYPED_VALUE(int32_t(100)));
    bar.set_property(VALUE, TYPED_VALUE(int32_t(80)));
    // Setting a maximum is what pulls the value down, here from 80 to 50. Setting a value above
    // the maximum does not, as the 70 further down shows.
    bar.set_property(MAXIMUM, TYPED_VALUE(int32_t(50)));
    EXPECT_EQ(bar.get_value(), 50);
    bar.advance(10);
    EXPECT_EQ(bar.get_value(), 50);

    bar.set_property(VALUE, TYPED_VALUE(int32_t(45)));
    bar.advance(10);
    EXPECT_EQ(bar.get_value(), 50);
    // A value stored above the maximum stays where it is.
    bar.set_property(VALUE, TYPED_VALUE(int32_t(70)));
    bar.advance(-100);
    EXPECT_EQ(bar.get_value(), 70);
    // Near the top of the range the sum never wraps.
    bar.set_property(MAXIMUM, TYPED_VALUE(INT32_MAX));
    // One below the top, so that adding INT32_MAX would wrap to a negative number in 32 bits.
    bar.set_property(VALUE, TYPED_VALUE(INT32_MAX - 1));
    bar.advance(INT32_MAX);
    EXPECT_EQ(bar.get_value(), INT32_MAX);
}

TEST(PROGRESS_BAR_VALUES, only_a_change_invalidates)
{
    SCOPED_SCREEN scope;
    PROGRESS_BAR bar;
    EVENT init(four_char_code("init"), 0);
    bar.handle_event(init);
    bar.set_rectangle(RECTANGLE(0, 0, 50, 10));
    bar.set_property(MAXIMUM, TYPED_VALUE(int32_t(10)));
    bar.set_property(VALUE, TYPED_VALUE(int32_t(10)));
    struct STEP {
        const char* name;
        std::function<void()> action;
        int32_t dirty;
    };
    // The steps share one bar and depend on their order: the first three need value and maximum
    // both at 10, the fourth leaves the value at 3, and the last advances it to 5.
    const STEP steps[] = {
        { "the same value", [&] { bar.set_property(VALUE, TYPED_VALUE(int32_t(10))); }, 0 },
        { "advance at the maximum", [&] { bar.advance(1); }, 0 },
        { "the same maximum", [&] { bar.set_property(MAXIMUM, TYPED_VALUE(int32_t(10))); }, 0 },
        { "a new value", [&] { bar.set_property(VALUE, TYPED_VALUE(int32_t(3))); }, 1 },
        // Without a window an immediate update still reaches the screen.
        { "an immediate update", [&] {
             bar.set_property(four_char_code("iupd"), TYPED_VALUE(true));
             bar.advance(2);
         }, 1 },
    };
    for (const STEP& step : steps) {
        // Clearing before each step makes the count belong to that step alone, without the
        // rectangles left by the setup.
        scope.screen.clear_dirty_rectangles();
        step.action();
        EXPECT_EQ(scope.screen.dirty_rectangle_count(), step.dirty) << step.name;
    }
}

class PROGRESS_BAR_PICTURES : public DEFAULT_SKIN_PICTURES {
protected:
    // The pixels of the bar drawn alone on the background.
    static std::vector<uint32_t> drawn(PROGRESS_BAR& bar)
    {
        IMAGE image;
        fill(image, 120, 20);
        bar.draw_content(image);
        return pixels_of(image);
    }
    static void configure(PROGRESS_BAR& bar, int32_t value, int32_t maximum)
    {
        bar.set_rectangle(RECTANGLE(2, 2, 100, 14));
        // Maximum before value: a maximum set afterwards would lower a larger value, and the 40 of
        // 10 case would silently become 10 of 10.
        bar.set_property(MAXIMUM, TYPED_VALUE(maximum));
        bar.set_property(VALUE, TYPED_VALUE(value));
    }
};

TEST_F(PROGRESS_BAR_PICTURES, draw_no_full_part_without_a_maximum_or_below_zero)
{
    PROGRESS_BAR bar;
    configure(bar, 0, 0);
    const std::vector<uint32_t> empty = drawn(bar);
    IMAGE only_empty;
    fill(only_empty, 120, 20);
    // The reference is the empty picture drawn directly, so the test proves that the bar adds
    // nothing to it.
    bar.get_empty_image()->draw(only_empty, bar.rectangle(), bar.get_flags());
    EXPECT_EQ(empty, pixels_of(only_empty));

    struct CASE {
        int32_t value;
        int32_t maximum;
        bool same_as_empty;
    };
    // 1 of 1000 on a bar 100 wide is 100 x 1 / 1000 = 0 columns, so it looks empty too. The last
    // case, half full, shows that the comparison can tell a difference.
    const CASE cases[] = { { 80, 0, true }, { -5, 10, true }, { 1, 1000, true }, { 5, 10, false } };
    for (const CASE& c : cases) {
        PROGRESS_BAR other;
        configure(other, c.value, c.maximum);
        EXPECT_EQ(drawn(other) == empty, c.same_as_empty) << c.value << "/" << c.maximum;
    }
}

TEST_F(PROGRESS_BAR_PICTURES, a_value_above_the_maximum_draws_a_full_bar)
{
    PROGRESS_BAR full;
    configure(full, 10, 10);
    PROGRESS_BAR above;
    configure(above, 40, 10);
    // The stored value stays 40; the limit applies only to what is drawn.
    EXPECT_EQ(above.get_value(), 40);
    EXPECT_EQ(drawn(above), drawn(full));
}

TEST_F(PROGRESS_BAR_PICTURES, a_label_with_no_inset_takes_its_text_width_and_the_gap)
{
    PROGRESS_BAR labelled;
    configure(labelled, 5, 10);
    labelled.set_property(four_char_code("text"), TYPED_VALUE("Saving"));
    labelled.set_property(four_char_code("gap "), TYPED_VALUE(int16_t(6)));
    const int32_t front = labelled.get_label().measure_text_width() + 6;
    // A text measured as 0 wide would leave just the gap and make the comparison below say nothing
    // about labels.
    ASSERT_GT(front, 6);
    const std::vector<uint32_t> with_label = drawn(labelled);

    PROGRESS_BAR plain;
    configure(plain, 5, 10);
    // The plain bar starts where the label ends and loses the same width, so both bars end at
    // column 102.
    plain.set_rectangle(RECTANGLE(int16_t(2 + front), 2, int16_t(100 - front), 14));
    const std::vector<uint32_t> bar_alone = drawn(plain);
    // Only the area right of the label is compared, rows 2 to 15, since the label's own pixels
    // differ. The index is row by row in an image 120 wide.
    for (int32_t y = 2; y < 16; ++y)
        for (int32_t x = 2 + front; x < 102; ++x)
            ASSERT_EQ(with_label[size_t(y * 120 + x)], bar_alone[size_t(y * 120 + x)]) << x << "," << y;
}

TEST_F(PROGRESS_BAR_PICTURES, bars_in_several_states)
{
    struct CASE {
        int32_t value;
        int32_t maximum;
        const char* label;
    };
    const CASE cases[] = {
        { 0, 100, "" },
        { 1, 3, "" },
        { 100, 100, "" },
        { 45, 100, "Loading" },
    };
    IMAGE image;
    // Four rows of 22 after a margin of 8 make 96: the bars start at 8, 30, 52 and 74, and the
    // last ends at 88. A new case needs a taller image, so the 4 must follow the table.
    fill(image, 180, 8 + 22 * 4);
    int16_t y = 8;
    for (const CASE& c : cases) {
        PROGRESS_BAR bar;
        bar.set_rectangle(RECTANGLE(8, y, 164, 14));
        bar.set_property(MAXIMUM, TYPED_VALUE(c.maximum));
        bar.set_property(VALUE, TYPED_VALUE(c.value));
        bar.set_property(four_char_code("text"), TYPED_VALUE(c.label));
        bar.set_property(four_char_code("gap "), TYPED_VALUE(int16_t(4)));
        bar.draw_content(image);
        y = int16_t(y + 22);
    }
    expect_golden_picture("progress_bars", image);
}

} // namespace
