#pragma once
#include "tqos/properties/geometry.h"
#include "tqos/system/forward.h"

#include <cstdint>
#include <vector>

// The grass of a pitch: colours drawn at random from small colour records,
// mowing stripes in two shades, and worn patches that follow the wear of a
// football pitch (the strip down the middle, the goalmouths, the centre
// circle) with random variation. Everything is drawn from the pitch's own
// generator, reseeded before each rendering, so the same properties always
// give the same picture.
//
// Call flow of one rendering (PITCH::render_pitch):
//   choose_grass_parameters  the records, contrast and noise of a condition
//   build_wear_grid          22 x 14 values: pattern, noise, clamped
//   fill_grass_area          stripes and borders, each by fill_grass

// A grass colour: each channel is lightness + base + a random number below
// its range, in 8-bit arithmetic that wraps.
struct GRASS_RECORD {
    uint8_t lightness = 0;
    uint8_t red_base = 0;
    uint8_t red_range = 0;
    uint8_t green_base = 0;
    uint8_t green_range = 0;
    uint8_t blue_base = 0;
    uint8_t blue_range = 0;

    bool operator==(const GRASS_RECORD&) const = default;
    // The record with its lightness moved by `step`, wrapping.
    GRASS_RECORD lightened(int32_t step) const;
    // Draws blue, green and red, in that order, and answers 0x00RRGGBB.
    uint32_t draw(RANDOM& random) const;
};

// Record 0 is the pitch's own (its grass properties); 1 to 5 are fixed.
constexpr int32_t GRASS_RECORD_COUNT = 6;
extern const GRASS_RECORD DEFAULT_GRASS_RECORDS[GRASS_RECORD_COUNT];

// Bits of the grass condition ('cond').
namespace GRASS_CONDITION {
constexpr int16_t WORN_GOALMOUTHS = 0x01;
constexpr int16_t MAYBE_WORN = 0x02;
constexpr int16_t FAINT_LINES = 0x04;
constexpr int16_t PATCHY = 0x08;
constexpr int16_t LUSH = 0x10;
constexpr int16_t SNOW = 0x20;
}

// What a condition chooses: the base and worn records, the stripe
// contrast, the amplitude of the wear noise, and the lines.
struct GRASS_PARAMETERS {
    int32_t base_record = 0;
    int32_t worn_record = 0;
    double contrast = 1.0;
    double noise = 0.2;
    bool green_lines = false;
    bool faint_lines = false;
};

// The first matching row of the condition table; a condition of bit 0x02
// alone draws random(10) for its row, the first draw of a rendering.
GRASS_PARAMETERS choose_grass_parameters(int16_t condition, RANDOM& random);

// A bilinear interpolator over a grid of values spread across a rectangle
// of pixels. With `transposed` the grid's columns run down the pixels
// instead of across, so that a vertical pitch keeps its wear along its
// length.
class PITCH_INTERPOLATOR {
public:
    struct GRID_POINT {
        int16_t x = 0;
        int16_t y = 0;
    };
    struct GRID_POSITION {
        double x = 0;
        double y = 0;
    };

    PITCH_INTERPOLATOR();
    virtual ~PITCH_INTERPOLATOR();

    virtual double value_at(int16_t x, int16_t y) const = 0;
    virtual GRID_POINT get_max_index() const = 0;
    virtual GRID_POSITION to_grid(COORDINATE pixel) const;

    // The pixels from `from` to `to` span the whole grid. A range of one
    // pixel (or none) on an axis maps every pixel to the grid's first
    // point on it, rather than dividing by zero.
    void set_range(COORDINATE from, COORDINATE to);
    double value_at_clamped(int32_t x, int32_t y) const;
    double interpolate(COORDINATE pixel) const;
    // interpolate for `count` pixels of a row from (x, y), each value the
    // same as interpolate gives, with the grid read once per row rather
    // than four times per pixel.
    void interpolate_row(int16_t x, int16_t y, int32_t count, double* out) const;

    void set_transposed(bool on) { transposed = on; }
    bool is_transposed() const { return transposed; }
    GRID_POINT get_highest_index() const { return highest; }

private:
    GRID_POINT highest;
    GRID_POINT lowest;
    double step_x = 0;
    double step_y = 0;
    COORDINATE origin;

protected:
    bool transposed = false;
};

// The wear of a pitch: 22 columns along its length, 14 rows across.
class WEAR_INTERPOLATOR : public PITCH_INTERPOLATOR {
public:
    static constexpr int16_t COLUMNS = 22;
    static constexpr int16_t ROWS = 14;

    WEAR_INTERPOLATOR(int16_t columns, int16_t rows);
    ~WEAR_INTERPOLATOR() override;

    double value_at(int16_t x, int16_t y) const override;
    GRID_POINT get_max_index() const override;

    // The fixed pattern of a football pitch's wear, added to every value.
    void add_wear_pattern();
    // To every value, row by row, r - amplitude / 2 with r drawn in
    // [0, amplitude).
    void add_noise(RANDOM& random, double amplitude);
    void clamp_values();

    // The stored value at column, row, whatever the transposition.
    double stored_value(int16_t column, int16_t row) const;

private:
    std::vector<double> values;
    int16_t columns = 0;
    int16_t rows = 0;
};

// The touchlines and the surround: no wear anywhere.
class TOUCHLINE_INTERPOLATOR : public PITCH_INTERPOLATOR {
public:
    TOUCHLINE_INTERPOLATOR();
    ~TOUCHLINE_INTERPOLATOR() override;

    double value_at(int16_t x, int16_t y) const override;
    GRID_POINT get_max_index() const override;
};

// One rendering's wear: reseeding and choosing come first, at the caller.
void build_wear_grid(WEAR_INTERPOLATOR& wear, RANDOM& random, double noise);

// Fills the rectangle, clipped to the image, with grass: per pixel a base
// colour and a worn colour, mixed by the interpolated wear times `wear`
// (held to 0 .. 1).
void fill_grass(IMAGE_BASE& image, const RECTANGLE& area, const PITCH_INTERPOLATOR& interpolator,
    const GRASS_RECORD& base, const GRASS_RECORD& worn, RANDOM& random, double wear);

// The image's grass in stripes across the pitch's length, then its
// borders. `border` is the grass beyond the lines, `technical_depth` the
// room kept above (beside) the pitch for the technical areas, and `grown`
// the rows (columns) the image has beyond its height (width) to keep a
// pitch pushed down by deep technical areas whole.
struct GRASS_LAYOUT {
    bool vertical = false;
    int16_t width = 0;
    int16_t height = 0;
    int16_t border = 0;
    int16_t technical_depth = 0;
    int16_t stripe_count = 0;
    int16_t grown = 0;
};
void fill_grass_area(IMAGE_BASE& image, const GRASS_LAYOUT& layout, const GRASS_RECORD& base,
    const GRASS_RECORD& worn, const GRASS_RECORD& border_worn, double contrast, const PITCH_INTERPOLATOR& wear,
    RANDOM& random, double wear_factor);
