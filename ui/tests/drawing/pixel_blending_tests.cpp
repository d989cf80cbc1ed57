/*
 * Pins down the rounding of the pixel blends, which work on four 8-bit lanes and divide by 256
 * with a shift, so an opaque source does not always arrive unchanged. The one-pixel helpers give
 * exact results for single values. The tests of blocks and runs then use per-pixel results as the
 * reference for the wider calls.
 */
#include "ui/drawing/pixel_blending.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the block kernel on a 1 x 1 block, on a copy of the destination, and returns the pixel it
// leaves.
uint32_t blended_block_pixel(uint32_t source, uint32_t destination, uint8_t k)
{
    uint32_t d = destination;
    blend_block_kernel(1, 1, &source, 1, &d, 1, k);
    return d;
}

uint32_t filled_pixel(uint32_t colour, uint32_t destination, uint8_t k)
{
    const COLOUR c(colour);
    uint32_t d = destination;
    fill_colour_kernel(1, 1, &c, k, &d, 1);
    return d;
}

} // namespace

// The source weighs a and the destination 256 - a. At k 255 the alpha is used as it is: 255 x 255
// >> 8 = 254 over black. Below that, a is alpha x k >> 8: k 128 gives 127, and k 1 gives 0, which
// leaves the destination at full weight 256.
TEST(PIXEL_BLENDING, block_kernel_weighs_by_source_alpha_over_256)
{
    struct CASE {
        const char* what;
        uint32_t source;
        uint32_t destination;
        uint8_t k;
        uint32_t expected;
    };
    const CASE cases[] = {
        { "opaque white over black gives 254", 0xFFFFFFFF, 0xFF000000, 255, 0xFFFEFEFE },
        { "k 128 scales alpha 255 to 127", 0xFFFFFFFF, 0x00000000, 128, 0x7E7E7E7E },
        { "alpha 0 leaves the destination", 0x00FFFFFF, 0x12345678, 255, 0x12345678 },
        { "alpha 0 with k below 255 too", 0x00FFFFFF, 0x12345678, 100, 0x12345678 },
        { "k 1 makes any alpha 0", 0xFFFFFFFF, 0x12345678, 1, 0x12345678 },
        // a = 128: (0x40 x 128 + 0xC0 x 128) >> 8 = 0x80 in each colour lane,
        // (0x40 x 128 + 0x80 x 128) >> 8 = 0x60 in the alpha lane.
        { "half alpha averages", 0x80C0C0C0, 0x40404040, 255, 0x60808080 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(blended_block_pixel(c.source, c.destination, c.k), c.expected);
    }
}

// Here the two weights are k and 255 - k, one short of 256, so even k 0 darkens the destination:
// 255 x 255 >> 8 = 254. At k 254 the colour lanes over black give 255 x 254 >> 8 = 253, and the
// alpha lane gives (255 x 254 + 255) >> 8 = 254. Only k 255 is an exact copy.
TEST(PIXEL_BLENDING, fill_kernel_weighs_by_255)
{
    struct CASE {
        const char* what;
        uint32_t colour;
        uint32_t destination;
        uint8_t k;
        uint32_t expected;
    };
    const CASE cases[] = {
        { "k 255 copies the colour, alpha 0 included", 0x00ABCDEF, 0xFF000000, 255, 0x00ABCDEF },
        { "k 0 loses one part in 256", 0x00000000, 0xFFFFFFFF, 0, 0xFEFEFEFE },
        { "k 254 never reaches the colour", 0xFFFFFFFF, 0xFF000000, 254, 0xFEFDFDFD },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(filled_pixel(c.colour, c.destination, c.k), c.expected);
    }
}

// Each variable is named after the source laid over it and starts as the destination.
TEST(PIXEL_BLENDING, blend_pixel_takes_the_source_alpha_over_255)
{
    uint32_t white = 0x00000000;
    blend_pixel(white, 0xFFFFFFFF);
    EXPECT_EQ(white, 0xFEFEFEFEu); // 255 x 255 >> 8
    uint32_t black = 0xFFFFFFFF;
    blend_pixel(black, 0xFF000000);
    EXPECT_EQ(black, 0xFE000000u); // d x 0 + 0, alpha 255 x 255 >> 8
}

TEST(PIXEL_BLENDING, blend_colour_folds_the_colour_alpha_into_the_opacity)
{
    // Colour alpha 128 at opacity 128: k = 64, so 0xFF x 64 >> 8 = 0x3F over black.
    uint32_t pixel = 0x00000000;
    blend_colour(1, 1, COLOUR(0x80FFFFFF), &pixel, 1, 128);
    // The alpha lane is blended like the others, from the colour's own 0x80: 128 x 64 >> 8 = 0x20.
    EXPECT_EQ(pixel, 0x203F3F3Fu);
    // Opacity 255 is a plain fill, whatever the colour's alpha.
    blend_colour(1, 1, COLOUR(0x10203040), &pixel, 1, 255);
    // The pixel still held the earlier blend, so an exact match shows that nothing of it was mixed
    // in.
    EXPECT_EQ(pixel, 0x10203040u);
}

// Wide blocks and narrow ones, rows and strides: every pixel must get the
// per-pixel result, and nothing outside the block may change.
TEST(PIXEL_BLENDING, blocks_of_any_width_give_the_per_pixel_results)
{
    const uint32_t sources[] = { 0xFF102030, 0x80FFFFFF, 0x00ABCDEF, 0x40FF0000, 0xC0000080, 0x01010101 };
    for (const uint8_t k : { uint8_t(255), uint8_t(200) })
    for (int32_t width = 1; width <= 6; ++width) {
        SCOPED_TRACE(testing::Message() << "k " << int(k) << ", width " << width);
        // Both strides are larger than the widest block of 6 and differ from each other, so using
        // one for the other, or the width for either, puts the second row in the wrong place.
        const int32_t source_stride = 7;
        const int32_t destination_stride = 9;
        // The source's padding is opaque white, so a read past the block's width would show in the
        // result.
        std::vector<uint32_t> source(size_t(source_stride) * 2, 0xFFFFFFFF);
        std::vector<uint32_t> destination(size_t(destination_stride) * 2, 0x80406080);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < width; ++x)
                source[size_t(y * source_stride + x)] = sources[(x + y) % 6];
        // Starts as a copy of the whole buffer, padding included, so the comparison also catches
        // writes outside the block.
        std::vector<uint32_t> expected = destination;
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < width; ++x)
                expected[size_t(y * destination_stride + x)]
                    = blended_block_pixel(sources[(x + y) % 6], 0x80406080, k);
        blend_block_kernel(width, 2, source.data(), source_stride, destination.data(), destination_stride, k);
        EXPECT_EQ(destination, expected);
    }
}

TEST(PIXEL_BLENDING, runs_of_pixel_blends_give_the_per_pixel_results)
{
    // Nine pixels, an odd count, so a run handled in pairs or fours would have a remainder to deal
    // with.
    const std::vector<uint32_t> sources = { 0xFF102030, 0x80FFFFFF, 0x00ABCDEF, 0x40FF0000, 0xC0000080, 0x01010101,
        0xFFFFFFFF, 0x7F7F7F7F, 0xFE00FF00 };
    std::vector<uint32_t> destination = { 0x80406080, 0xFFFFFFFF, 0x00000000, 0x12345678, 0xFF000000, 0x9ABCDEF0,
        0x00FFFFFF, 0xFF808080, 0x01020304 };
    // Copied before blend_pixels changes the destination in place.
    std::vector<uint32_t> expected = destination;
    for (size_t i = 0; i < expected.size(); ++i)
        blend_pixel(expected[i], sources[i]);
    blend_pixels(destination.data(), sources.data(), int32_t(sources.size()));
    EXPECT_EQ(destination, expected);
}
