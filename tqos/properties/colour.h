#pragma once
#include "tqos/properties/forward.h"
#include "tqos/system/forward.h"

#include <cstdint>

// Red, green and blue fractions (0 to 1, in that order), or hue, saturation
// and lightness (hue as a fraction of a full turn).
struct COLOUR_VALUES {
    double first = 0;
    double second = 0;
    double third = 0;
};

// One 32-bit colour word 0xAARRGGBB (in memory blue, green, red, alpha):
// the colour of a type-4 value, the pixel of every image, a skin's named
// colour. Alpha 255 is opaque. The word 0 is the default colour.
//
// Its stream form is one 16-bit word, bit 15 clear, then red, green and
// blue in 5 bits each (the top five bits of each channel): a colour read
// back has its low three bits 0 and alpha 255, so white reads as 248s.
class COLOUR {
public:
    constexpr COLOUR() = default;
    constexpr explicit COLOUR(uint32_t word) : word(word) { }
    static constexpr COLOUR from_channels(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
    {
        return COLOUR(uint32_t(alpha) << 24 | uint32_t(red) << 16 | uint32_t(green) << 8 | blue);
    }

    constexpr uint32_t get_word() const { return word; }
    constexpr uint8_t get_alpha() const { return uint8_t(word >> 24); }
    constexpr uint8_t get_red() const { return uint8_t(word >> 16); }
    constexpr uint8_t get_green() const { return uint8_t(word >> 8); }
    constexpr uint8_t get_blue() const { return uint8_t(word); }
    constexpr bool operator==(const COLOUR&) const = default;

    // [SECTION] Named colours: a symbol whose 'colr' property holds a colour.
    static COLOUR from_named_colour(const SYMBOL& name);
    // All 32 bits compared.
    bool equals_named_colour(const SYMBOL& name) const;
    static COLOUR from_value(const TYPED_VALUE& value);

    // [SECTION] The 16-bit stream form
    bool write(OUTPUT_STREAM& stream) const;
    // False, leaving the colour unchanged, when the word is not there.
    bool read(INPUT_STREAM& stream);
    constexpr uint16_t to_stream_word() const
    {
        return uint16_t((get_red() >> 3) << 10 | (get_green() >> 3) << 5 | (get_blue() >> 3));
    }
    static constexpr COLOUR from_stream_word(uint16_t value)
    {
        return from_channels(uint8_t(((value >> 10) & 0x1F) << 3), uint8_t(((value >> 5) & 0x1F) << 3),
            uint8_t((value & 0x1F) << 3));
    }
    // The colour as its stream form keeps it: what a write and a read give
    // back (each channel's low three bits 0, alpha 255). A field the files
    // hold in this form stores this, so that a save and a load leave it as
    // the user saw it.
    constexpr COLOUR kept_by_stream_form() const { return from_stream_word(to_stream_word()); }

    // [SECTION] Fractions, hue, saturation and lightness
    void to_fractions(COLOUR_VALUES& out) const;
    // Each fraction times 255, truncated; the alpha byte is 0.
    void from_fractions(const COLOUR_VALUES& fractions);
    void to_hsl(COLOUR_VALUES& out) const;
    // Alpha 255. A hue of a full turn (1) is red: to_hsl gives it for every
    // red whose green and blue are equal, so it must not turn black. A
    // negative hue gives black.
    void from_hsl(const COLOUR_VALUES& hsl);
    // The colour lighter (step > 0) or darker by `step` steps of lightness;
    // with `bounce`, a step that cannot go further in its direction (black
    // darkened, white lightened) turns round. Step 0 copies the colour.
    void adjust_lightness(COLOUR& out, int8_t step, bool bounce) const;

private:
    uint32_t word = 0;
};
