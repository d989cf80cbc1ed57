// The grass of a pitch: the colour records, the conditions and what they
// choose, the wear grid and its interpolation, and the stripes and borders
// it is filled in.
#include "tqos/system/image_base.h"
#include "tqos/system/random.h"
#include "ui/pitch/pitch_grass.h"
#include "ui/tests/drawing_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

// A grid of one value everywhere.
class FLAT_INTERPOLATOR : public PITCH_INTERPOLATOR {
public:
    explicit FLAT_INTERPOLATOR(double value) : value(value) { }
    double value_at(int16_t, int16_t) const override { return value; }
    // Highest indices and not counts: { 3, 3 } describes a grid of 4 by 4.
    GRID_POINT get_max_index() const override { return { 3, 3 }; }

private:
    double value;
};

// A grid whose value at (x, y) is x + 10 y, so that every cell differs.
class RAMP_INTERPOLATOR : public PITCH_INTERPOLATOR {
public:
    // Over 5 columns and 3 rows the values run from 0 at (0, 0) to 24 at (4, 2).
    double value_at(int16_t x, int16_t y) const override { return x + 10.0 * y; }
    GRID_POINT get_max_index() const override { return { 4, 2 }; }
};

// A record that draws one colour only: no ranges.
GRASS_RECORD plain(uint8_t lightness, uint8_t red, uint8_t green, uint8_t blue)
{
    // The order is lightness, then a base and a range for red, green and blue in turn. With each
    // range 0 the result doesn't depend on the generator, so tests with plain records need no
    // particular seed.
    return { lightness, red, 0, green, 0, blue, 0 };
}

// A record draws a colour without alpha, while a pixel read from an image carries 0xFF there. This
// makes the two comparable.
uint32_t opaque(uint32_t colour)
{
    return 0xFF000000u | colour;
}

} // namespace

// [SECTION] Colour records and conditions

TEST(PITCH_GRASS, a_record_wraps_in_eight_bits)
{
    RANDOM random;
    random.set_seeds(0, 0);
    // The lightness is added to each channel separately and nothing carries over into the channel
    // beside it.
    EXPECT_EQ(plain(250, 10, 20, 6).draw(random), 0x040E00u) << "250 + 10 = 4, 250 + 20 = 14, 250 + 6 = 0";
    EXPECT_EQ(plain(30, 47, 84, 33).lightened(5).lightness, 35);
    // Wraps downwards as well: 2 - 5 = -3, which is 253 in eight bits.
    EXPECT_EQ(plain(2, 0, 0, 0).lightened(-5).lightness, 253);
}

TEST(PITCH_GRASS, a_record_draws_blue_then_green_then_red_within_their_ranges)
{
    RANDOM random;
    random.set_seeds(0, 7);
    // With lightness 10 the red runs from 10 + 100 = 110 over 16 values, the green from 60 over 8
    // and the blue from 30 over 4. The upper bounds checked below are the first values outside.
    const GRASS_RECORD record { 10, 100, 16, 50, 8, 20, 4 };
    std::set<uint32_t> reds;
    for (int32_t i = 0; i < 500; ++i) {
        const uint32_t colour = record.draw(random);
        const uint32_t red = colour >> 16;
        const uint32_t green = (colour >> 8) & 0xFF;
        const uint32_t blue = colour & 0xFF;
        ASSERT_GE(red, 110u);
        ASSERT_LT(red, 126u);
        ASSERT_GE(green, 60u);
        ASSERT_LT(green, 68u);
        ASSERT_GE(blue, 30u);
        ASSERT_LT(blue, 34u);
        reds.insert(red);
    }
    // 500 draws for 16 values, from fixed seeds, so the outcome is the same in every run.
    EXPECT_EQ(reds.size(), 16u) << "every value of the range turns up";
    // The order of the draws: the same generator drawn by hand.
    RANDOM by_hand;
    by_hand.set_seeds(0, 3);
    RANDOM drawn;
    drawn.set_seeds(0, 3);
    // Each draw stands in a statement of its own, because C++ leaves open which operand of | is
    // evaluated first. The order matters: a record that drew red first would take other values
    // from the same generator and change every pixel of grass.
    const int32_t blue = by_hand.random(4);
    const int32_t green = by_hand.random(8);
    const int32_t red = by_hand.random(16);
    EXPECT_EQ(record.draw(drawn), uint32_t(110 + red) << 16 | uint32_t(60 + green) << 8 | uint32_t(30 + blue));
}

TEST(PITCH_GRASS, each_condition_chooses_its_row)
{
    struct CASE {
        int16_t condition;
        int32_t base;
        int32_t worn;
        double contrast;
        double noise;
        bool green_lines;
        bool faint_lines;
    };
    // The mixed conditions show which row wins. 0x05 holds 0x04 and 0x01 and gets the row of 0x04;
    // 0x30 holds 0x20 and 0x10 and gets that of 0x20. 0x09 is different: 0x08 and 0x01 together
    // have a row of their own, with base 2.
    const CASE cases[] = {
        { 0x00, 0, 0, 1.0, 0.2, false, false },
        { 0x04, 0, 1, 0.5, 0.2, false, true },
        { 0x05, 0, 1, 0.5, 0.2, false, true }, // the first matching row wins
        { 0x01, 0, 3, 0.3, 0.2, false, false },
        { 0x09, 2, 3, 0.3, 0.2, false, false },
        { 0x08, 0, 2, 0.5, 0.6, false, false },
        { 0x20, 5, 3, 0.1, 0.5, true, false },
        { 0x30, 5, 3, 0.1, 0.5, true, false },
        { 0x10, 4, 0, 0.0, 0.2, false, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.condition);
        RANDOM random;
        random.set_seeds(0, 0);
        const GRASS_PARAMETERS chosen = choose_grass_parameters(c.condition, random);
        EXPECT_EQ(chosen.base_record, c.base);
        EXPECT_EQ(chosen.worn_record, c.worn);
        // Compared exactly, as the figures are chosen from a table and not calculated.
        EXPECT_EQ(chosen.contrast, c.contrast);
        EXPECT_EQ(chosen.noise, c.noise);
        EXPECT_EQ(chosen.green_lines, c.green_lines);
        EXPECT_EQ(chosen.faint_lines, c.faint_lines);
    }
}

TEST(PITCH_GRASS, maybe_worn_depends_on_the_first_draw_after_reseeding)
{
    RANDOM probe;
    probe.set_seeds(0, 0);
    // Predicts the choice with a second generator of the same seeds: a draw of 6 to 9 out of 0 to
    // 9 means worn, four chances in ten.
    const bool worn = probe.random(10) > 5;
    RANDOM random;
    random.set_seeds(0, 0);
    const GRASS_PARAMETERS chosen = choose_grass_parameters(GRASS_CONDITION::MAYBE_WORN, random);
    EXPECT_EQ(chosen.worn_record, worn ? 3 : 0);
    // Bit 0x04 decides first: no draw is made.
    RANDOM untouched;
    untouched.set_seeds(0, 0);
    choose_grass_parameters(GRASS_CONDITION::FAINT_LINES | GRASS_CONDITION::MAYBE_WORN, untouched);
    RANDOM fresh;
    fresh.set_seeds(0, 0);
    // Equal next values show that the call took nothing from the generator. A needless draw would
    // shift everything drawn after it.
    EXPECT_EQ(untouched.next_value(), fresh.next_value());
}

// [SECTION] The wear grid

TEST(PITCH_GRASS, the_wear_pattern_before_noise)
{
    // On row 7 the expected values follow (c * c + (11 - c) * (11 - c)) / 242 for columns 0 to 11:
    // column 5 gives 25 + 36 = 61. Later columns take the value of 22 - c, so 16 equals 6, again
    // 61, and 21 equals 1, which is 1 + 100 = 101.
    WEAR_INTERPOLATOR wear(WEAR_INTERPOLATOR::COLUMNS, WEAR_INTERPOLATOR::ROWS);
    wear.add_wear_pattern();
    EXPECT_DOUBLE_EQ(wear.stored_value(0, 7), 0.5);
    EXPECT_DOUBLE_EQ(wear.stored_value(11, 7), 0.5);
    EXPECT_DOUBLE_EQ(wear.stored_value(5, 7), 61.0 / 242);
    EXPECT_DOUBLE_EQ(wear.stored_value(16, 7), 61.0 / 242);
    EXPECT_DOUBLE_EQ(wear.stored_value(21, 7), 101.0 / 242) << "the last column mirrors column 1, not column 0";
    for (int16_t column = 0; column < 22; ++column) {
        EXPECT_EQ(wear.stored_value(column, 0), 0.0) << column;
        EXPECT_GT(wear.stored_value(column, 13), 0.0) << "row 13 mirrors row 1: " << column;
        EXPECT_LT(wear.stored_value(column, 13), 0.02) << column;
    }
    EXPECT_DOUBLE_EQ(wear.stored_value(3, 13), wear.stored_value(3, 1));
}

TEST(PITCH_GRASS, noise_moves_every_value_by_at_most_half_its_amplitude_and_clamping_holds_them)
{
    // Two grids with the same pattern, one of them left without noise, so the difference between
    // them is the noise alone.
    WEAR_INTERPOLATOR pattern(22, 14);
    pattern.add_wear_pattern();
    WEAR_INTERPOLATOR noisy(22, 14);
    noisy.add_wear_pattern();
    RANDOM random;
    random.set_seeds(0, 0);
    noisy.add_noise(random, 0.6);
    int32_t moved = 0;
    for (int16_t row = 0; row < 14; ++row)
        for (int16_t column = 0; column < 22; ++column) {
            // Measured before clamping, which would hide part of the change. An amplitude of 0.6
            // means from -0.3 up to, but not including, 0.3.
            const double change = noisy.stored_value(column, row) - pattern.stored_value(column, row);
            ASSERT_GE(change, -0.3);
            ASSERT_LT(change, 0.3);
            moved += change != 0 ? 1 : 0;
        }
    // Of the 22 * 14 = 308 values a few may happen to draw a change of exactly 0.
    EXPECT_GT(moved, 290);
    // There is work for it: row 0 of the pattern is 0 throughout, so any negative noise there has
    // gone below the range.
    noisy.clamp_values();
    for (int16_t row = 0; row < 14; ++row)
        for (int16_t column = 0; column < 22; ++column) {
            ASSERT_GE(noisy.stored_value(column, row), 0.0);
            ASSERT_LE(noisy.stored_value(column, row), 1.0);
        }
}

TEST(PITCH_GRASS, a_transposed_grid_runs_its_columns_down)
{
    WEAR_INTERPOLATOR wear(22, 14);
    wear.add_wear_pattern();
    wear.set_transposed(true);
    // The highest indices change places along with the axes, from (21, 13) to (13, 21). value_at()
    // swaps its arguments, while stored_value() still takes the column first.
    EXPECT_EQ(wear.get_max_index().x, 13);
    EXPECT_EQ(wear.get_max_index().y, 21);
    EXPECT_EQ(wear.value_at(7, 21), wear.stored_value(21, 7));
}

TEST(PITCH_GRASS, interpolation_is_bilinear_and_a_row_gives_the_same_values)
{
    RAMP_INTERPOLATOR ramp;
    // 5 x 3 grid points spread over the pixels 10..50 and 0..20.
    ramp.set_range(COORDINATE(10, 0), COORDINATE(50, 20));
    struct CASE {
        COORDINATE pixel;
        double expected;
    };
    const CASE cases[] = {
        { COORDINATE(10, 0), 0.0 },  // the first grid point
        { COORDINATE(50, 20), 24.0 }, // the last
        { COORDINATE(20, 0), 1.0 },
        { COORDINATE(15, 10), 10.5 }, // between four points
        { COORDINATE(0, 0), 0.0 },   // left of the grid: its edge
        { COORDINATE(60, 25), 24.0 }, // beyond: clamped
    };
    for (const CASE& c : cases)
        EXPECT_DOUBLE_EQ(ramp.interpolate(c.pixel), c.expected) << c.pixel.x << ", " << c.pixel.y;
    // Rows from above the grid to below it and 70 pixels from x = -5, so the row version is tested
    // beyond all four edges. The comparison is exact: filling by rows may not differ from single
    // pixels even by rounding.
    for (int16_t y = -2; y < 24; y += 3) {
        double row[70];
        ramp.interpolate_row(-5, y, 70, row);
        for (int16_t x = -5; x < 65; ++x)
            ASSERT_EQ(row[x + 5], ramp.interpolate(COORDINATE(x, y))) << x << ", " << y;
    }
}

TEST(PITCH_GRASS, a_grid_over_one_pixel_divides_by_nothing)
{
    RAMP_INTERPOLATOR ramp;
    // First and last pixel coincide, so there is no distance to divide by. Every pixel, near or
    // far, then gets the value of grid point (0, 0).
    ramp.set_range(COORDINATE(7, 7), COORDINATE(7, 7));
    EXPECT_EQ(ramp.interpolate(COORDINATE(7, 7)), 0.0);
    EXPECT_EQ(ramp.interpolate(COORDINATE(100, -100)), 0.0);
}

// [SECTION] Filling

TEST(PITCH_GRASS, wear_mixes_the_worn_colour_in_and_never_below_nothing)
{
    struct CASE {
        const char* name;
        double wear;
        uint32_t expected;
    };
    // Base 200 / worn 100 in each channel; the grid says 0.25.
    const CASE cases[] = {
        { "no wear", 0.0, 0x00C7C7C7 },                   // 200 * 255 / 256
        { "as the grid says", 1.0, 0x00AEAEAE },          // a = 63: (200 * 192 + 100 * 63) / 256
        { "doubled", 2.0, 0x00959595 },                   // a = 127
        { "up to full wear", 5.0, 0x00636363 },           // a = 255: 100 * 255 / 256
        { "below nothing counts as nothing", -1.0, 0x00C7C7C7 },
    };
    const FLAT_INTERPOLATOR flat(0.25);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        IMAGE image;
        fill_image(image, 4, 2, 0xFF000000);
        RANDOM random;
        // The mix is a = 255 * wear * grid value, held between 0 and 255 and cut to a whole
        // number: 255 * 1.0 * 0.25 = 63.75 gives 63. The weights a and 255 - a add up to 255 but
        // are divided by 256, which is why unworn 200 comes out as 199, or 0xC7.
        fill_grass(image, RECTANGLE(4, 2), flat, plain(0, 200, 200, 200), plain(0, 100, 100, 100), random, c.wear);
        // The far corner is read, which also shows that the fill reaches the last column and row.
        EXPECT_EQ(image.get_pixel(3, 1), opaque(c.expected));
    }
}

TEST(PITCH_GRASS, a_rectangle_is_filled_only_where_it_meets_the_image)
{
    IMAGE image;
    fill_image(image, 6, 4, 0xFF000000);
    RANDOM random;
    const FLAT_INTERPOLATOR none(0.0);
    // Covers x from -3 to 1 and y from 2 to 10, so only columns 0 and 1 of rows 2 and 3 are in the
    // image. Green comes out as 0xFE because 255 * 255 / 256 is cut to 254.
    fill_grass(image, RECTANGLE(-3, 2, 5, 9), none, plain(0, 0, 255, 0), plain(0, 0, 0, 0), random, 1.0);
    EXPECT_EQ(rows_of(image, 0xFF00FE00), (std::vector<std::string> { "......", "......", "##....", "##...." }));
    fill_grass(image, RECTANGLE(2, 1, 0, 3), none, plain(0, 255, 0, 0), plain(0, 0, 0, 0), random, 1.0);
    EXPECT_EQ(rows_of(image, 0xFFFE0000), (std::vector<std::string>(4, "......"))) << "no width, nothing";
}

namespace {

// The stripes along a horizontal image's middle row: the shade of each
// pixel, '1' or '2', from the stripes' two plain colours.
std::string stripes_of(int16_t width, int16_t border, int16_t count)
{
    IMAGE image;
    fill_image(image, width, 40, 0xFF000000);
    GRASS_LAYOUT layout;
    layout.width = width;
    layout.height = 40;
    layout.border = border;
    layout.stripe_count = count;
    RANDOM random;
    const FLAT_INTERPOLATOR none(0.0);
    // Contrast 2 moves the lightness by 10 either way.
    fill_grass_area(image, layout, plain(100, 0, 0, 0), plain(0, 0, 0, 0), plain(0, 0, 0, 0), 2.0, none, random, 1.0);
    std::string row;
    for (int16_t x = 0; x < width; ++x) {
        // The other parts of the records are 0, so blue is the lightness alone: 110 * 255 / 256
        // gives 109 and 90 * 255 / 256 gives 89. Any other value becomes '?' and fails the
        // comparison.
        const uint32_t blue = image.get_pixel(x, 20) & 0xFF;
        row += blue == 109 ? '1' : blue == 89 ? '2' : '?';
    }
    return row;
}

} // namespace

TEST(PITCH_GRASS, fourteen_stripes_on_a_280_pixel_pitch_are_20_pixels_each)
{
    // 300 less two borders of 10 is 280, and 280 / 14 = 20. The middle is at 150, with seven
    // stripes on each side.
    const std::string row = stripes_of(300, 10, 14);
    // Borders of 10 in shade 1, then from the middle outward: shade 1
    // leftward, shade 2 rightward, alternating every 20 pixels.
    EXPECT_EQ(row.substr(0, 10), std::string(10, '1'));
    EXPECT_EQ(row.substr(130, 20), std::string(20, '1'));
    EXPECT_EQ(row.substr(150, 20), std::string(20, '2'));
    EXPECT_EQ(row.substr(110, 20), std::string(20, '2'));
    EXPECT_EQ(row.substr(170, 20), std::string(20, '1'));
    // Seven is odd, so the outermost stripe on the left has the shade that the left half began
    // with at the middle, which is also the border's.
    EXPECT_EQ(row.substr(10, 20), std::string(20, '1'));
    EXPECT_EQ(row.substr(250, 20), std::string(20, '1'));
    EXPECT_EQ(row.substr(270, 21), std::string(21, '2')) << "the last stripe runs on into the border's column";
    EXPECT_EQ(row.substr(291), std::string(9, '1')) << "the right border";
}

TEST(PITCH_GRASS, stripes_shorter_than_a_pixel_leave_one_plain_area)
{
    struct CASE {
        const char* name;
        int16_t count;
    };
    // The borders leave 100 pixels. A count of 0 can't divide them, a negative one gives no
    // length, and 500 gives 100 / 500 = 0 whole pixels. A stripe of no length would never move on,
    // so the area is filled in one shade.
    const CASE cases[] = { { "no stripes", 0 }, { "a negative count", -3 }, { "more stripes than pixels", 500 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stripes_of(120, 10, c.count), std::string(120, '1'));
    }
}

TEST(PITCH_GRASS, with_no_contrast_both_shades_are_the_base_record)
{
    // The base record of condition 0x10, whose contrast is 0.0. The shades differ by 5 times the
    // contrast either way, and both 0.0 and -0.0 become the integer 0.
    const GRASS_RECORD lush = DEFAULT_GRASS_RECORDS[4];
    EXPECT_EQ(lush.lightened(int32_t(5 * 0.0)), lush.lightened(int32_t(-5 * 0.0)));
    EXPECT_EQ(lush.lightened(int32_t(5 * 0.0)), lush);
}
