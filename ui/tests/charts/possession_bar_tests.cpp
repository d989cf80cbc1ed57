// The possession bar: where the home part, the away part and the marker
// fall, what no maximum or odd values draw, recolouring once per change,
// and its drawing with the default skin.
#include "ui/charts/possession_bar.h"
#include "ui/tests/chart_test_support.h"
#include "ui/tests/default_skin_pictures.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Draws a possession bar onto a small grey picture and reads pixels back to see where its parts
// fall. The fixture loads the default skin, hands one red and blue bar to a container and gives
// the tests show(), which sets the numbers and draws afresh, and middle_row(), which turns one row
// of pixels into letters. A test sets a label, gap or colour first and then draws, since the
// checks look at the picture or at state that drawing changes. The last test draws a sheet of bars
// for comparison with a stored picture.
constexpr PROPERTY_CODE VALUE = four_char_code("valu");
constexpr PROPERTY_CODE MAXIMUM = four_char_code("maxv");
constexpr PROPERTY_CODE HOME_COLOUR = four_char_code("hcol");
constexpr PROPERTY_CODE AWAY_COLOUR = four_char_code("acol");
constexpr PROPERTY_CODE TEXT = four_char_code("text");
constexpr uint32_t RED = 0xFFD02020;
constexpr uint32_t BLUE = 0xFF2020D0;

class POSSESSION : public DEFAULT_SKIN_PICTURES {
protected:
    POSSESSION() : DEFAULT_SKIN_PICTURES(VOCABULARY::REGISTERED)
    {
        // The false leaves out the 'init' event, so a test that needs an initialised bar sends one
        // itself.
        root.add_child(bar, false, -1);
        bar->set_rectangle(RECTANGLE(10, 4, 200, 20));
        bar->set_property(HOME_COLOUR, TYPED_VALUE(COLOUR(RED)));
        bar->set_property(AWAY_COLOUR, TYPED_VALUE(COLOUR(BLUE)));
    }
    // Lays a fresh background before drawing, so a second call in one test sees nothing of the
    // first.
    void show(int32_t value, int32_t maximum)
    {
        bar->set_property(MAXIMUM, TYPED_VALUE(maximum));
        bar->set_property(VALUE, TYPED_VALUE(value));
        fill(image, 220, 28);
        bar->draw_content(image);
    }
    // Along the bar's middle row: 'h' home, 'a' away, 'w' the white
    // marker, '.' anything else.
    std::string middle_row() const
    {
        std::string row;
        for (int16_t x = 10; x < 210; ++x) {
            const uint32_t pixel = image.get_pixel(x, 14);
            // The colours are fixed at the fixture's red and blue: a home part in another colour
            // reads '.', not 'h'.
            row += is_near(pixel, RED) ? 'h' : is_near(pixel, BLUE) ? 'a' : is_near(pixel, 0xFFFFFFFF) ? 'w' : '.';
        }
        return row;
    }

    SCOPED_SCREEN scope;
    CONTAINER root;
    // Created after the base class has loaded the skin and before the constructor body gives it to
    // root. No test deletes it.
    POSSESSION_BAR* bar = new POSSESSION_BAR;
    IMAGE image;
};

} // namespace

TEST_F(POSSESSION, fifty_five_of_a_hundred_gives_home_a_hundred_and_ten_pixels)
{
    show(55, 100);
    const std::string row = middle_row();
    // The home part ends at pixel 109 of the bar, the away part starts at
    // 110 (its light seam) and the marker stands at 100.
    EXPECT_EQ(row[108], 'h');
    EXPECT_EQ(row[109], 'h');
    EXPECT_NE(row[110], 'h');
    EXPECT_EQ(row[120], 'a');
    EXPECT_EQ(row[190], 'a') << "the away part runs to the bar's right edge";
    // Pixel 100 is half of 200 and lies within the home part's 0 to 109, so white here shows the
    // marker painted over the parts.
    EXPECT_EQ(row[100], 'w');
}

TEST_F(POSSESSION, no_possession_draws_only_away_and_all_of_it_only_home)
{
    show(0, 100);
    std::string row = middle_row();
    EXPECT_EQ(row.find('h'), std::string::npos);
    EXPECT_EQ(row[5], 'a');
    EXPECT_EQ(row[100], 'w');
    show(100, 100);
    row = middle_row();
    EXPECT_EQ(row.find('a'), std::string::npos);
    EXPECT_EQ(row[195], 'h');
}

TEST_F(POSSESSION, without_a_maximum_only_the_well_and_the_label_are_drawn)
{
    bar->set_property(TEXT, TYPED_VALUE("Possession"));
    show(40, 0);
    EXPECT_EQ(count_near(image, RED, RECTANGLE(0, 0, 220, 28)), 0);
    EXPECT_EQ(count_near(image, BLUE, RECTANGLE(0, 0, 220, 28)), 0);
    // Searched from x 120 on, so that the left end, where the label is drawn, does not count.
    EXPECT_EQ(count_near(image, 0xFFFFFFFF, RECTANGLE(120, 0, 100, 28)), 0) << "no marker";
}

TEST_F(POSSESSION, odd_values_and_a_label_wider_than_the_bar_stay_inside_it)
{
    struct CASE {
        const char* name;
        int32_t value;
        int32_t maximum;
        const char* label;
    };
    // Taken literally, 180 of 100 would be 360 pixels of a bar 200 wide, and -30 of 100 would be
    // -60.
    const CASE cases[] = {
        { "above the maximum", 180, 100, nullptr },
        { "below zero", -30, 100, nullptr },
        { "a label wider than the widget", 50, 100, "A label far too wide for a bar two hundred pixels wide" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // One bar serves all cases, so the text is set in each round, also where the case has no
        // label.
        bar->set_property(TEXT, TYPED_VALUE(c.label ? c.label : ""));
        bar->set_property(MAXIMUM, TYPED_VALUE(c.maximum));
        bar->set_property(VALUE, TYPED_VALUE(c.value));
        fill(image, 220, 28);
        // Taken between the background and the drawing, which is why this test does not use
        // show().
        const std::vector<uint32_t> before = pixels_of(image);
        bar->draw_content(image);
        // (-1, -1) stands for no changed pixel outside the bar. The picture leaves 10 pixels at
        // the sides and 4 above and below to catch one.
        EXPECT_EQ(first_change_outside(before, image, { bar->rectangle() }), COORDINATE(-1, -1));
    }
}

TEST_F(POSSESSION, a_label_sets_the_gap_and_moves_the_bar)
{
    // Set to 20 first, so that the 5 read below cannot be the value given here.
    bar->set_property(four_char_code("gap "), TYPED_VALUE(int16_t(20)));
    bar->set_property(TEXT, TYPED_VALUE("Ball"));
    show(50, 100);
    EXPECT_EQ(bar->get_property_value(four_char_code("gap ")).as_long(), 5);
    const int32_t label_width = bar->get_label().measure_text_width();
    // The bar's left edge 10, the label, the gap 5 and 10 pixels more: a label 24 wide gives x 49,
    // which must no longer be background.
    EXPECT_NE(image.get_pixel(int16_t(10 + label_width + 5 + 10), 14), 0xFFE9ECEF) << "the bar after the label";
}

TEST_F(POSSESSION, the_same_colour_again_neither_recolours_nor_redraws)
{
    EVENT init(four_char_code("init"), 0);
    bar->handle_event(init);
    // The fixture's colours are still waiting to be applied; this drawing applies them and clears
    // the flag.
    show(50, 100);
    EXPECT_FALSE(bar->are_colours_changed());
    // Forgets what the earlier property changes marked, so the counts below belong to the colour
    // changes alone.
    scope.screen.clear_dirty_rectangles();
    bar->set_property(HOME_COLOUR, TYPED_VALUE(COLOUR(RED)));
    EXPECT_FALSE(bar->are_colours_changed());
    EXPECT_EQ(scope.screen.dirty_rectangle_count(), 0);
    bar->set_property(HOME_COLOUR, TYPED_VALUE(COLOUR(0xFF10A010)));
    EXPECT_TRUE(bar->are_colours_changed());
    EXPECT_EQ(scope.screen.dirty_rectangle_count(), 1);
    show(50, 100);
    EXPECT_FALSE(bar->are_colours_changed()) << "recoloured once, when drawn";
    // Pixel 60 of the row is x 70 of the picture, inside the home half; it has stopped being red.
    EXPECT_EQ(middle_row()[60], '.');
    EXPECT_TRUE(is_near(image.get_pixel(70, 14), 0xFF10A010));
}

TEST_F(POSSESSION, two_bars_of_different_colours_keep_their_own)
{
    POSSESSION_BAR* other = new POSSESSION_BAR;
    root.add_child(other, false, -1);
    other->set_rectangle(RECTANGLE(10, 4, 200, 20));
    other->set_property(HOME_COLOUR, TYPED_VALUE(COLOUR(0xFF10A010)));
    other->set_property(MAXIMUM, TYPED_VALUE(int32_t(100)));
    other->set_property(VALUE, TYPED_VALUE(int32_t(50)));
    show(50, 100);
    // Both bars cover the same rectangle, so the background is laid again to show the second bar's
    // colours alone.
    fill(image, 220, 28);
    other->draw_content(image);
    EXPECT_TRUE(is_near(image.get_pixel(70, 14), 0xFF10A010));
    // Drawn again without setting a property: the other bar's green must not have reached this
    // one.
    bar->draw_content(image);
    EXPECT_TRUE(is_near(image.get_pixel(70, 14), RED));
}

TEST_F(POSSESSION, golden_sheet_of_typical_empty_and_out_of_range_bars)
{
    IMAGE sheet;
    fill(sheet, 300, 150);
    struct ROW {
        int32_t value;
        int32_t maximum;
        const char* label;
        bool default_colours;
    };
    const ROW rows[] = {
        { 58, 100, "58%", false }, { 50, 100, nullptr, true }, { 0, 100, "Home", false }, { 100, 100, nullptr, false },
        { 30, 0, "None", false }, { 140, 100, nullptr, false },
    };
    // Six rows 24 apart put the last at 6 + 5 * 24 = 126, ending at 146 of the sheet's 150.
    int16_t y = 6;
    for (const ROW& row : rows) {
        POSSESSION_BAR* shown = new POSSESSION_BAR;
        root.add_child(shown, false, -1);
        shown->set_rectangle(RECTANGLE(8, y, 284, 20));
        // A row with default colours sets neither, so the sheet also shows what a bar draws
        // unasked.
        if (!row.default_colours) {
            shown->set_property(HOME_COLOUR, TYPED_VALUE(COLOUR(0xFF2F6FB5)));
            shown->set_property(AWAY_COLOUR, TYPED_VALUE(COLOUR(0xFFB8902E)));
        }
        if (row.label)
            shown->set_property(TEXT, TYPED_VALUE(row.label));
        shown->set_property(MAXIMUM, TYPED_VALUE(row.maximum));
        shown->set_property(VALUE, TYPED_VALUE(row.value));
        shown->draw_content(sheet);
        y = int16_t(y + 24);
    }
    expect_golden_picture("possession_bars", sheet);
}
