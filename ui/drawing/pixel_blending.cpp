/*
 * Blends, fills and copies blocks of 32-bit pixels, two bytes at once inside one word, or four
 * pixels at once where SSE2 is present. Block blends use weights that add up to 256, while fills
 * and blend_pixel use weights that add up to 255, so the two groups round differently and cannot
 * stand in for each other. Each SSE2 loop takes whole groups of four and leaves the rest of the
 * row to scalar code, so both paths must give the same bytes.
 */
#include "ui/drawing/pixel_blending.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Red and blue, or alpha and green (shifted down), each in a 16-bit lane.
static constexpr uint32_t LANES = 0x00FF00FF;

// (d x weight_d + s x weight_s) >> 8 in each byte. Each lane's sum is at
// most 255 x 256, so it never carries into the next lane.
static inline uint32_t mix(uint32_t d, uint32_t s, uint32_t weight_d, uint32_t weight_s)
{
    const uint32_t red_blue = ((d & LANES) * weight_d + (s & LANES) * weight_s) >> 8;
    // Left unshifted: the wanted top byte of each sum already sits where alpha and green belong,
    // so the ~LANES mask replaces a shift down and back up.
    const uint32_t alpha_green = ((d >> 8) & LANES) * weight_d + ((s >> 8) & LANES) * weight_s;
    return (red_blue & LANES) | (alpha_green & ~LANES);
}

#if defined(__SSE2__)
// Four pixels at a time, one 16-bit lane per byte: ((s - d) x a + d x 256)
// >> 8. The lane may wrap in between, but the true result lies in 0 to
// 65,280, so the final 16 bits are exact.
static inline __m128i blend_four(__m128i source, __m128i destination, __m128i k, bool scaled)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i source_low = _mm_unpacklo_epi8(source, zero);
    const __m128i source_high = _mm_unpackhi_epi8(source, zero);
    const __m128i destination_low = _mm_unpacklo_epi8(destination, zero);
    const __m128i destination_high = _mm_unpackhi_epi8(destination, zero);
    // 0xFF picks lane 3 of each half four times, which spreads the alpha of each pixel over all
    // four of its lanes.
    __m128i alpha_low = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source_low, 0xFF), 0xFF);
    __m128i alpha_high = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source_high, 0xFF), 0xFF);
    if (scaled) {
        // With k below 255 the product is at most 255 x 254 = 64,770, which fits an unsigned lane;
        // the shift has to be the logical one, or large products would count as negative.
        alpha_low = _mm_srli_epi16(_mm_mullo_epi16(alpha_low, k), 8);
        alpha_high = _mm_srli_epi16(_mm_mullo_epi16(alpha_high, k), 8);
    }
    const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(source_low, destination_low), alpha_low),
                                           _mm_slli_epi16(destination_low, 8)),
        8);
    const __m128i high = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(source_high, destination_high), alpha_high),
            _mm_slli_epi16(destination_high, 8)),
        8);
    // Both halves hold 0 to 255 after the shift, so the pack never saturates.
    return _mm_packus_epi16(low, high);
}
#endif

static inline void blend_one(uint32_t& destination, uint32_t source, uint8_t k)
{
    uint32_t a = source >> 24;
    // Scaling by 255 would not be neutral, as 255 x 255 >> 8 is 254, so full opacity skips it.
    // With a = 128 and k = 128 the alpha becomes 64.
    if (k != 255)
        a = (a * k) >> 8;
    if (a != 0) // the formula gives d exactly
        destination = mix(destination, source, 256 - a, a);
}

void blend_block_kernel(int32_t width, int32_t height, const uint32_t* source, int32_t source_stride,
    uint32_t* destination, int32_t destination_stride, uint8_t k)
{
    for (int32_t y = 0; y < height; ++y, source += source_stride, destination += destination_stride) {
        int32_t x = 0;
#if defined(__SSE2__)
        const __m128i scale = _mm_set1_epi16(k);
        const bool scaled = k != 255;
        for (; x + 4 <= width; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
            // Wholly transparent runs (common in skin pictures) are left alone.
            if ((_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128()))) == 0xFFFF)
                continue;
            // Skipping a clear group is exact, because alpha 0 gives d x 256 >> 8 = d. One visible
            // pixel is enough to send all four through blend_four.
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + x), blend_four(s, d, scale, scaled));
        }
#endif
        // Takes the last zero to three pixels of the row, or the whole row without SSE2.
        for (; x < width; ++x)
            blend_one(destination[x], source[x], k);
    }
}

void fill_colour_kernel(int32_t width, int32_t height, const COLOUR* colour, uint8_t k, uint32_t* destination,
    int32_t destination_stride)
{
    const uint32_t c = colour->get_word();
    // A solid fill needs its own path: the weighted sum would turn a colour byte of 255 over 255
    // into 254.
    if (k == 255) {
        for (int32_t y = 0; y < height; ++y, destination += destination_stride)
            for (int32_t x = 0; x < width; ++x)
                destination[x] = c;
        return;
    }
    // The colour's share is the same for every pixel.
    const uint32_t colour_red_blue = (c & LANES) * k;
    const uint32_t colour_alpha_green = ((c >> 8) & LANES) * k;
    // With k = 128, d = 100 and c = 200 the sum is 100 x 127 + 200 x 128 = 38,300, and the shift
    // gives 149.
    const uint32_t keep = 255u - k;
    for (int32_t y = 0; y < height; ++y, destination += destination_stride) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t d = destination[x];
            const uint32_t red_blue = ((d & LANES) * keep + colour_red_blue) >> 8;
            const uint32_t alpha_green = ((d >> 8) & LANES) * keep + colour_alpha_green;
            destination[x] = (red_blue & LANES) | (alpha_green & ~LANES);
        }
    }
}

// Unlike blend_one, this has no case for alpha 0: the weight of 255 then turns a destination byte
// of 100 into 99.
void blend_pixel(uint32_t& destination, const uint32_t& source)
{
    const uint32_t a = source >> 24;
    destination = mix(destination, source, 255 - a, a);
}

void blend_pixels(uint32_t* destination, const uint32_t* source, int32_t count)
{
    int32_t i = 0;
#if defined(__SSE2__)
    // (d x (255 - a) + s x a) >> 8: each product and their sum stay below
    // 65,536, so the 16-bit lanes never wrap.
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    // Clear groups are not skipped as in blend_block_kernel, since alpha 0 changes the bytes under
    // this formula and the scalar tail changes them too.
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        const __m128i s_low = _mm_unpacklo_epi8(s, zero);
        const __m128i s_high = _mm_unpackhi_epi8(s, zero);
        const __m128i a_low = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s_low, 0xFF), 0xFF);
        const __m128i a_high = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s_high, 0xFF), 0xFF);
        const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero),
                                                             _mm_sub_epi16(full, a_low)),
                                               _mm_mullo_epi16(s_low, a_low)),
            8);
        const __m128i high = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero),
                                                              _mm_sub_epi16(full, a_high)),
                                                _mm_mullo_epi16(s_high, a_high)),
            8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i)
        blend_pixel(destination[i], source[i]);
}

void blend_block(uint16_t width, uint16_t height, const uint32_t* source, uint16_t source_stride,
    uint32_t* destination, uint16_t destination_stride, uint8_t opacity)
{
    blend_block_kernel(width, height, source, source_stride, destination, destination_stride, opacity);
}

void blend_colour(
    uint16_t width, uint16_t height, COLOUR colour, uint32_t* destination, uint16_t stride, uint8_t opacity)
{
    // Alpha 128 at opacity 128 fills with 64. Opacity 255 goes through unscaled and so becomes a
    // solid fill whatever the colour's alpha; blend_uniform in the rasteriser deals with that case
    // before it calls here.
    if (opacity < 255)
        opacity = uint8_t((uint32_t(colour.get_alpha()) * opacity) >> 8);
    fill_colour_kernel(width, height, &colour, opacity, destination, stride);
}

void copy_pixels(uint16_t width, uint16_t height, const uint32_t* source, uint16_t source_stride,
    uint32_t* destination, uint16_t destination_stride)
{
    // memmove keeps a row intact when source and destination overlap within it; rows go top to
    // bottom, so the guarantee covers one row at a time. Strides count pixels, the length bytes.
    for (uint16_t y = 0; y < height; ++y, source += source_stride, destination += destination_stride)
        memmove(destination, source, size_t(width) * sizeof(uint32_t));
}
