/*
 * Converts a colour between its 32-bit word and named symbols, typed values, the 16-bit stream
 * word, fractions, and hue, saturation and lightness. Reading a stream word, fractions or HSL
 * builds a whole new word, so the alpha held before is lost. Shading goes through to_hsl, changes
 * only the lightness and returns through from_hsl, so those two must agree on counting hue in
 * sixths of a turn from red.
 */
#include "tqos/properties/colour.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/stream.h"

// The arithmetic below is single steps of double precision in a fixed
// order: shading a skin must give the same bytes on every machine.

static constexpr PROPERTY_CODE NAMED_COLOUR_PROPERTY = four_char_code("colr");
static constexpr double ONE_255TH = 0.00392156862745098;
static constexpr double ONE_SIXTH = 0.16666666666666666;

// [SECTION] Named colours and typed values

COLOUR COLOUR::from_named_colour(const SYMBOL& name)
{
    return name.get_property(NAMED_COLOUR_PROPERTY).as_colour();
}

bool COLOUR::equals_named_colour(const SYMBOL& name) const
{
    // Alpha counts too: a colour set by from_fractions, whose alpha is 0, does not equal a named
    // one with the same channels and alpha 255.
    return *this == from_named_colour(name);
}

COLOUR COLOUR::from_value(const TYPED_VALUE& value)
{
    return value.as_colour();
}

// [SECTION] Stream form

bool COLOUR::write(OUTPUT_STREAM& stream) const
{
    return stream.write_unsigned_short(to_stream_word());
}

bool COLOUR::read(INPUT_STREAM& stream)
{
    uint16_t value = 0;
    if (!stream.read_unsigned_short(value))
        return false;
    *this = from_stream_word(value);
    return true;
}

// [SECTION] Fractions and HSL

void COLOUR::to_fractions(COLOUR_VALUES& out) const
{
    out.first = get_red() / 255.0;
    out.second = get_green() / 255.0;
    out.third = get_blue() / 255.0;
}

void COLOUR::from_fractions(const COLOUR_VALUES& fractions)
{
    // 0.5 gives 127, not 128. Fractions must stay within 0 to 1, because the narrowing keeps only
    // the low byte.
    const uint8_t red = uint8_t(int32_t(fractions.first * 255.0));
    const uint8_t green = uint8_t(int32_t(fractions.second * 255.0));
    const uint8_t blue = uint8_t(int32_t(fractions.third * 255.0));
    *this = from_channels(red, green, blue, 0);
}

void COLOUR::to_hsl(COLOUR_VALUES& out) const
{
    const double red = get_red() * ONE_255TH;
    const double green = get_green() * ONE_255TH;
    const double blue = get_blue() * ONE_255TH;
    double maximum = red > green ? red : green;
    if (blue > maximum)
        maximum = blue;
    double minimum = red < green ? red : green;
    if (blue < minimum)
        minimum = blue;
    const double lightness = (maximum + minimum) / 2;
    out.third = lightness;
    // A grey has no hue, and its delta would be a zero divisor below.
    if (maximum == minimum) {
        out.first = 0;
        out.second = 0;
        return;
    }
    const double delta = maximum - minimum;
    out.second = lightness <= 0.5 ? delta / (maximum + minimum) : delta / (2 - maximum - minimum);
    const double red_distance = (maximum - red) / delta;
    const double green_distance = (maximum - green) / delta;
    const double blue_distance = (maximum - blue) / delta;
    double hue = 0;
    // The extremes are copies of channels, so exact comparison works. Pure green has blue at the
    // minimum and red_distance 1, giving hue 2, a third of a turn.
    if (red == maximum)
        hue = green == minimum ? 5 + blue_distance : 1 - green_distance;
    else if (green == maximum)
        hue = blue == minimum ? 1 + red_distance : 3 - blue_distance;
    else
        hue = red == minimum ? 3 + green_distance : 5 - red_distance;
    out.first = hue * ONE_SIXTH;
}

void COLOUR::from_hsl(const COLOUR_VALUES& hsl)
{
    const double hue = hsl.first;
    const double saturation = hsl.second;
    const double lightness = hsl.third;
    const double high = lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    if (high <= 0) {
        *this = from_channels(0, 0, 0);
        return;
    }
    // Lightness is the midpoint of the highest and lowest channels.
    const double low = 2 * lightness - high;
    const double turn = hue * 6;
    int32_t sextant = int32_t(turn);
    // The last sextant runs up to and including the full turn.
    if (sextant == 6 && turn <= 6)
        sextant = 5;
    // How far the moving channel has travelled within its sextant. Hue 0.25, saturation 1 and
    // lightness 0.5 give turn 1.5 and rise 0.5, so case 1 makes red 127, green 255 and blue 0.
    const double rise = (high - low) * (turn - sextant);
    double red = 0;
    double green = 0;
    double blue = 0;
    switch (sextant) {
    case 0: red = high, green = low + rise, blue = low; break;
    case 1: red = high - rise, green = high, blue = low; break;
    case 2: red = low, green = high, blue = low + rise; break;
    case 3: red = low, green = high - rise, blue = high; break;
    case 4: red = low + rise, green = low, blue = high; break;
    case 5: red = high, green = low, blue = high - rise; break;
    default: *this = from_channels(0, 0, 0); return;
    }
    *this = from_channels(uint8_t(int32_t(red * 255)), uint8_t(int32_t(green * 255)), uint8_t(int32_t(blue * 255)));
}

void COLOUR::adjust_lightness(COLOUR& out, int8_t step, bool bounce) const
{
    if (step == 0) {
        out = *this;
        return;
    }
    COLOUR_VALUES hsl;
    to_hsl(hsl);
    if (bounce) {
        if (step < 0 && hsl.third <= 0.05)
            step = int8_t(-step);
        if (step > 0 && hsl.third >= 0.95)
            step = int8_t(-step);
    }
    // Scaling would leave black black, so dark colours move by a fixed 0.02 a step: black with
    // step 5 reaches lightness 0.1, a grey of 25.
    if (hsl.third <= 0.05) {
        hsl.third = hsl.third + step * 0.02;
    } else {
        // Step 5 takes 0.5 to 0.6. From step -25 down the factor is 0 or negative, which from_hsl
        // turns into black.
        hsl.third = hsl.third * (1 + step * 0.04);
        if (hsl.third >= 1)
            hsl.third = 1.0;
    }
    out.from_hsl(hsl);
}
