/*
 * Paints a pitch's grass as per-pixel blends of two randomly drawn colours. A condition picks the
 * records, contrast and noise; a coarse grid of wear values is then built and stretched over the
 * image's pixels. fill_grass_area lays the stripes and afterwards the surround, both through
 * fill_grass, which asks an interpolator for one row of weights at a time. The choice, the noise
 * and the pixels draw from one generator, so adding, dropping or reordering a single draw changes
 * the grass after it. A wear grid needs its transposition set before its range, and its range
 * before it is read by pixel.
 */
#include "ui/pitch/pitch_grass.h"

#include "tqos/system/image_base.h"
#include "tqos/system/random.h"

#include <algorithm>
#include <cmath>

// [SECTION] Colour records

const GRASS_RECORD DEFAULT_GRASS_RECORDS[GRASS_RECORD_COUNT] = {
    { 30, 47, 31, 84, 24, 33, 0 },
    { 42, 85, 31, 100, 25, 12, 5 },
    { 43, 35, 20, 47, 35, 33, 25 },
    { 7, 27, 55, 39, 51, 11, 0 },
    { 102, 41, 29, 55, 43, 31, 0 },
    { 118, 80, 20, 77, 35, 75, 35 },
};

GRASS_RECORD GRASS_RECORD::lightened(int32_t step) const
{
    GRASS_RECORD result = *this;
    result.lightness = uint8_t(lightness + step);
    return result;
}

// Three separate statements fix the order of the draws, which a single expression would leave to
// the compiler. With record 0 green runs from 30 + 84 = 114 to 137, and red from 77 to 107.
uint32_t GRASS_RECORD::draw(RANDOM& random) const
{
    const uint8_t blue = uint8_t(lightness + blue_base + random.random(blue_range));
    const uint8_t green = uint8_t(lightness + green_base + random.random(green_range));
    const uint8_t red = uint8_t(lightness + red_base + random.random(red_range));
    return uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}

// The order of the tests is the priority of the bits: FAINT_LINES overrides the others, and SNOW
// counts only without PATCHY. The random draw sits behind short-circuits, so it is made only for
// MAYBE_WORN without FAINT_LINES or WORN_GOALMOUTHS; 6 to 9 choose the worn row, and otherwise the
// later bits are still tried.
GRASS_PARAMETERS choose_grass_parameters(int16_t condition, RANDOM& random)
{
    using namespace GRASS_CONDITION;
    GRASS_PARAMETERS chosen;
    if (condition & FAINT_LINES) {
        chosen.worn_record = 1;
        chosen.contrast = 0.5;
        chosen.faint_lines = true;
    } else if ((condition & WORN_GOALMOUTHS) || ((condition & MAYBE_WORN) && random.random(10) > 5)) {
        // PATCHY together with worn goalmouths changes just the base record; the contrast and
        // noise of its own row are not used.
        chosen.base_record = (condition & PATCHY) ? 2 : 0;
        chosen.worn_record = 3;
        chosen.contrast = 0.3;
    } else if (condition & PATCHY) {
        chosen.worn_record = 2;
        chosen.contrast = 0.5;
        chosen.noise = 0.6;
    } else if (condition & SNOW) {
        chosen.base_record = 5;
        chosen.worn_record = 3;
        chosen.contrast = 0.1;
        chosen.noise = 0.5;
        chosen.green_lines = true;
    } else if (condition & LUSH) {
        chosen.base_record = 4;
        chosen.contrast = 0.0;
    }
    return chosen;
}

// [SECTION] Interpolators

PITCH_INTERPOLATOR::PITCH_INTERPOLATOR() = default;
PITCH_INTERPOLATOR::~PITCH_INTERPOLATOR() = default;

PITCH_INTERPOLATOR::GRID_POSITION PITCH_INTERPOLATOR::to_grid(COORDINATE pixel) const
{
    return { (pixel.x - origin.x) * step_x, (pixel.y - origin.y) * step_y };
}

// Takes the grid's size from get_max_index, which depends on the transposition, so a later
// set_transposed needs another set_range. For 22 columns over pixels 10 to 220 the step is 21 /
// 210 = 0.1, and pixel 115 falls at 10.5, halfway between columns 10 and 11.
void PITCH_INTERPOLATOR::set_range(COORDINATE from, COORDINATE to)
{
    origin = from;
    highest = get_max_index();
    const int32_t across = to.x - from.x;
    const int32_t down = to.y - from.y;
    step_x = across != 0 ? double(highest.x) / across : 0.0;
    step_y = down != 0 ? double(highest.y) / down : 0.0;
}

double PITCH_INTERPOLATOR::value_at_clamped(int32_t x, int32_t y) const
{
    return value_at(int16_t(std::clamp<int32_t>(x, lowest.x, highest.x)),
        int16_t(std::clamp<int32_t>(y, lowest.y, highest.y)));
}

// The four corners of a grid cell weighed by the position inside it, in
// one order for every caller so that a row and a point give the same
// doubles.
static inline double bilinear(double q00, double q10, double q01, double q11, double fx, double fy)
{
    return (q00 * (1 - fx) + q10 * fx) * (1 - fy) + (q01 * (1 - fx) + q11 * fx) * fy;
}

// On the last pixel of the range i is already the highest index; clamping i + 1 back to it makes
// both corners equal, so the edge value comes out unchanged.
double PITCH_INTERPOLATOR::interpolate(COORDINATE pixel) const
{
    const GRID_POSITION position = to_grid(pixel);
    const int32_t i = int32_t(position.x);
    const int32_t j = int32_t(position.y);
    const double fx = position.x - i;
    const double fy = position.y - j;
    return bilinear(value_at_clamped(i, j), value_at_clamped(i + 1, j), value_at_clamped(i, j + 1),
        value_at_clamped(i + 1, j + 1), fx, fy);
}

void PITCH_INTERPOLATOR::interpolate_row(int16_t x, int16_t y, int32_t count, double* out) const
{
    const GRID_POSITION first = to_grid(COORDINATE(x, y));
    const int32_t j = int32_t(first.y);
    const double fy = first.y - j;
    // The two grid rows around this pixel row, one column beyond the last
    // so that i + 1 needs no test; clamped as value_at_clamped clamps.
    const int32_t columns = highest.x - lowest.x + 1;
    std::vector<double> upper(size_t(columns) + 1);
    std::vector<double> lower(size_t(columns) + 1);
    for (int32_t c = 0; c <= columns; ++c) {
        upper[size_t(c)] = value_at_clamped(lowest.x + c, j);
        lower[size_t(c)] = value_at_clamped(lowest.x + c, j + 1);
    }
    for (int32_t k = 0; k < count; ++k) {
        // The same integer subtraction and multiplication as in to_grid; adding step_x from pixel
        // to pixel instead would gather rounding errors and differ from interpolate.
        const double gx = (x + k - origin.x) * step_x;
        const int32_t i = int32_t(gx);
        const double fx = gx - i;
        // Outside the grid both corners are the nearest edge value, as
        // value_at_clamped gives them.
        const int32_t left = std::clamp<int32_t>(i, lowest.x, highest.x) - lowest.x;
        const int32_t right = std::clamp<int32_t>(i + 1, lowest.x, highest.x) - lowest.x;
        out[k] = bilinear(upper[size_t(left)], upper[size_t(right)], lower[size_t(left)], lower[size_t(right)], fx, fy);
    }
}

// At least one column and one row are kept, so the highest index is never negative. The size of
// `values` is computed from the parameters, as the members of the same names are initialised after
// it.
WEAR_INTERPOLATOR::WEAR_INTERPOLATOR(int16_t columns, int16_t rows)
    : values(size_t(std::max<int16_t>(columns, 1)) * size_t(std::max<int16_t>(rows, 1)), 0.0),
      columns(std::max<int16_t>(columns, 1)), rows(std::max<int16_t>(rows, 1))
{
}

WEAR_INTERPOLATOR::~WEAR_INTERPOLATOR() = default;

double WEAR_INTERPOLATOR::stored_value(int16_t column, int16_t row) const
{
    if (column < 0 || row < 0 || column >= columns || row >= rows)
        return 0.0;
    return values[size_t(row) * size_t(columns) + size_t(column)];
}

double WEAR_INTERPOLATOR::value_at(int16_t x, int16_t y) const
{
    // Only reading swaps the axes; the storage stays row by row in both orientations, so the
    // pattern and the noise are written alike for either.
    return transposed ? stored_value(y, x) : stored_value(x, y);
}

PITCH_INTERPOLATOR::GRID_POINT WEAR_INTERPOLATOR::get_max_index() const
{
    if (transposed)
        return { int16_t(rows - 1), int16_t(columns - 1) };
    return { int16_t(columns - 1), int16_t(rows - 1) };
}

// Mirrored about the middle column and row: the last column takes the
// values of column 1 and the last row those of row 1, while column 0 and
// row 0 have no partner.
void WEAR_INTERPOLATOR::add_wear_pattern()
{
    // For 22 x 14 the divisor is 2 * 121 * 49 = 11858. Along row 7 the wear is 121 * 49 / 11858 =
    // 0.5 at column 0 and again at column 11, and dips to 61 * 49 / 11858, about 0.25, at column
    // 5. It falls with the square of r to nothing at row 0.
    const double half_columns = columns * 0.5;
    const double half_rows = rows * 0.5;
    const double divisor = 2 * half_columns * half_columns * half_rows * half_rows;
    for (int16_t row = 0; row < rows; ++row) {
        const double r = row <= half_rows ? row : rows - row;
        for (int16_t column = 0; column < columns; ++column) {
            const double c = column <= half_columns ? column : columns - column;
            const double d = std::trunc(half_columns - c);
            values[size_t(row) * size_t(columns) + size_t(column)] += (d * d + c * c) * r * r / divisor;
        }
    }
}

void WEAR_INTERPOLATOR::add_noise(RANDOM& random, double amplitude)
{
    for (double& value : values)
        value += random.random_fraction(amplitude) - amplitude / 2;
}

// Near row 0 the pattern is close to zero, so noise of amplitude 0.2, which reaches 0.1 below,
// would leave negative weights there.
void WEAR_INTERPOLATOR::clamp_values()
{
    for (double& value : values)
        value = std::clamp(value, 0.0, 1.0);
}

TOUCHLINE_INTERPOLATOR::TOUCHLINE_INTERPOLATOR() = default;
TOUCHLINE_INTERPOLATOR::~TOUCHLINE_INTERPOLATOR() = default;

double TOUCHLINE_INTERPOLATOR::value_at(int16_t, int16_t) const
{
    return 0.0;
}

// Two points on each axis are enough for a constant value, and still give set_range a step to
// compute.
PITCH_INTERPOLATOR::GRID_POINT TOUCHLINE_INTERPOLATOR::get_max_index() const
{
    return { 1, 1 };
}

// The pattern is added to what the grid holds, so the grid must be new: a second call would pile
// wear on wear. Clamping comes last because the noise can push values out of range.
void build_wear_grid(WEAR_INTERPOLATOR& wear, RANDOM& random, double noise)
{
    wear.add_wear_pattern();
    wear.add_noise(random, noise);
    wear.clamp_values();
}

// [SECTION] Filling

void fill_grass(IMAGE_BASE& image, const RECTANGLE& area, const PITCH_INTERPOLATOR& interpolator,
    const GRASS_RECORD& base, const GRASS_RECORD& worn, RANDOM& random, double wear)
{
    RECTANGLE clipped = area;
    RECTANGLE bounds;
    image.get_bounds(bounds);
    intersect_rectangles(clipped, bounds);
    if (clipped.is_empty())
        return;
    // A negative wear would turn the mix inside out: it counts as none.
    const double factor = std::max(wear, 0.0);
    std::vector<double> weights(size_t(clipped.width));
    uint16_t stride = 0;
    uint32_t* row = image.region_address(clipped, stride);
    for (int16_t y = 0; row && y < clipped.height; ++y, row += stride) {
        // The interpolator is given image coordinates, not ones relative to the area, so the wear
        // runs on unbroken from one stripe to the next.
        interpolator.interpolate_row(clipped.left, int16_t(clipped.top + y), clipped.width, weights.data());
        for (int16_t x = 0; x < clipped.width; ++x) {
            // Both colours are drawn even where the weight is zero, so the number of draws depends
            // on the clipped area and not on the wear.
            const uint32_t base_colour = base.draw(random);
            const uint32_t worn_colour = worn.draw(random);
            const double weight = std::min(weights[size_t(x)] * factor, 1.0);
            // Weight 0.5 gives a = 127, and channels 200 and 100 mix to (200 * 128 + 100 * 127) /
            // 256 = 149. The two shares add up to 255 but are divided by 256, so a channel stays
            // below 255 and cannot spill into its neighbour.
            const uint32_t a = uint32_t(weight * 255);
            uint32_t pixel = 0xFF000000u;
            for (int32_t shift = 0; shift < 24; shift += 8) {
                const uint32_t from = (base_colour >> shift) & 0xFF;
                const uint32_t to = (worn_colour >> shift) & 0xFF;
                pixel |= ((from * (255 - a) + to * a) / 256) << shift;
            }
            row[x] = pixel;
        }
    }
    image.end_write();
}

namespace {

// The stripes of one pitch, along x for a horizontal pitch and along y for
// a vertical one: `along` and `across` name the axes of the pitch's
// length and width.
struct STRIPER {
    IMAGE_BASE& image;
    const GRASS_LAYOUT& layout;
    const GRASS_RECORD& worn;
    const PITCH_INTERPOLATOR& wear;
    RANDOM& random;
    double wear_factor;

    // A stripe from `start` along the length, `length` long, across the
    // pitch's whole width.
    void fill_stripe(int32_t start, int32_t length, const GRASS_RECORD& shade) const
    {
        const int32_t b = layout.border;
        const int32_t t = layout.technical_depth;
        const int32_t extent = layout.vertical ? layout.width : layout.height;
        const int32_t across_start = b + t;
        // The + 1 takes in the lines on both sides: an extent of 420 with a border of 10 gives 401
        // pixels, 10 to 410 before the technical depth is added.
        const int32_t across_length = extent - 2 * b + 1;
        const RECTANGLE area = layout.vertical
            ? RECTANGLE(RECTANGLE::narrow(across_start), RECTANGLE::narrow(start), RECTANGLE::narrow(across_length),
                  RECTANGLE::narrow(length))
            : RECTANGLE(RECTANGLE::narrow(start), RECTANGLE::narrow(across_start), RECTANGLE::narrow(length),
                  RECTANGLE::narrow(across_length));
        fill_grass(image, area, wear, shade, worn, random, wear_factor);
    }
};

} // namespace

void fill_grass_area(IMAGE_BASE& image, const GRASS_LAYOUT& layout, const GRASS_RECORD& base,
    const GRASS_RECORD& worn, const GRASS_RECORD& border_worn, double contrast, const PITCH_INTERPOLATOR& wear,
    RANDOM& random, double wear_factor)
{
    // The cast cuts toward zero: contrast 1.0 moves the lightness by 5 either way, 0.5 by 2, and
    // 0.1 by nothing, which leaves both shades equal and the stripes invisible.
    const GRASS_RECORD shades[2] = { base.lightened(int32_t(5 * contrast)), base.lightened(int32_t(-5 * contrast)) };
    const int32_t w = layout.width;
    const int32_t h = layout.height;
    const int32_t b = layout.border;
    const int32_t t = layout.technical_depth;
    const int32_t length = layout.vertical ? h : w;
    const STRIPER striper { image, layout, worn, wear, random, wear_factor };
    const int32_t stripe = layout.stripe_count > 0 ? (length - 2 * b) / layout.stripe_count : 0;
    if (stripe < 1) {
        // No stripe would be a pixel long: the pitch is one area.
        striper.fill_stripe(b, length - 2 * b + 1, shades[0]);
    } else {
        // Outward from the halfway line on each side, alternating, so that
        // the two stripes at the middle differ.
        int32_t shade = 0;
        int32_t at = length / 2 - stripe;
        // Runs on while a stripe still reaches the pitch, so the last may start before the border.
        // With length 725, border 10 and stripes of 50 they start at 312, 262 and so on to 12,
        // then -38, which covers pixels 10 and 11. Such a remainder keeps its neighbour's shade,
        // as the shade changes only for a whole stripe.
        while (at + stripe - 1 >= b) {
            striper.fill_stripe(at, stripe, shades[shade]);
            at -= stripe;
            if (at >= b)
                shade ^= 1;
        }
        shade ^= 1;
        at = length / 2;
        while (at <= length - b) {
            striper.fill_stripe(at, stripe, shades[shade]);
            at += stripe;
            if (at + stripe - 1 <= length - b)
                shade ^= 1;
        }
    }
    // The surround and the technical areas' strip, without wear.
    TOUCHLINE_INTERPOLATOR touchline;
    // The range has no effect on the result, since the value is zero everywhere.
    touchline.set_range(COORDINATE(0, 0), COORDINATE(RECTANGLE::narrow(w - 1), RECTANGLE::narrow(h - 1)));
    const auto border_fill = [&](int32_t x, int32_t y, int32_t width, int32_t height) {
        fill_grass(image,
            RECTANGLE(RECTANGLE::narrow(x), RECTANGLE::narrow(y), RECTANGLE::narrow(width), RECTANGLE::narrow(height)),
            touchline, shades[0], border_worn, random, wear_factor);
    };
    // These fills must follow the stripes, whose ends can run past the lines into the surround.
    // They overlap at the corners, where the later one wins. The technical depth moves the far
    // strip's start by t and shortens it by t, so it still ends at the image's grown edge.
    const int32_t grown = layout.grown;
    if (layout.vertical) {
        border_fill(0, 0, b + t, h);
        border_fill(w + t - b, 0, b - t + grown, h);
        border_fill(0, 0, w + grown, b);
        border_fill(0, h - b + 1, w + grown, b);
    } else {
        border_fill(0, 0, w, b + t);
        border_fill(0, h + t - b, w, b - t + grown);
        border_fill(0, 0, b, h + grown);
        border_fill(w - b + 1, 0, b, h + grown);
    }
}
