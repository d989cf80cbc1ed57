#include "tqos/system/image_base.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "ui/tests/drawing_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFF;

uint32_t ninths(uint32_t colour, uint32_t paper, uint32_t n)
{
    uint32_t result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        result |= ((((colour >> shift) & 0xFF) * n + ((paper >> shift) & 0xFF) * (9 - n)) / 9) << shift;
    return result;
}

} // namespace

// [SECTION] Circles

TEST(CIRCLES, ring_covers_the_band_inside_its_outer_radius)
{
    const uint32_t ink = 0xFF204060;
    IMAGE image;
    fill_image(image, 41, 41, WHITE);
    image.draw_circle(20, 20, 10, 2, COLOUR(ink), 255); // outer radius 11
    struct CASE {
        int16_t x;
        int16_t y;
        uint32_t expected;
    };
    const CASE cases[] = {
        { 30, 20, ink },                   // wholly in the band
        { 10, 20, ink },
        { 20, 30, ink },
        { 31, 20, ninths(ink, WHITE, 6) }, // the outer edge: six samples of nine
        { 9, 20, ninths(ink, WHITE, 6) },
        { 29, 20, ninths(ink, WHITE, 3) }, // the inner edge
        { 28, 20, WHITE },                 // inside the ring
        { 20, 20, WHITE },
        { 32, 20, WHITE },                 // outside
        { 0, 0, WHITE },
    };
    for (const CASE& c : cases)
        EXPECT_EQ(image.get_pixel(c.x, c.y), c.expected) << c.x << ", " << c.y;

    // The grid is cleared each time: the same ring again gives the same
    // pixels on a fresh picture.
    const std::vector<uint32_t> first = pixels_of(image);
    fill_image(image, 41, 41, WHITE);
    image.fill_circle(5, 5, 3, COLOUR(0xFF000000), 255);
    fill_image(image, 41, 41, WHITE);
    image.draw_circle(20, 20, 10, 2, COLOUR(ink), 255);
    EXPECT_EQ(pixels_of(image), first);
}

TEST(CIRCLES, disc_mixes_alpha_too)
{
    IMAGE image;
    fill_image(image, 11, 11, 0xFFFFFFFF);
    image.fill_circle(5, 5, 4, COLOUR(0x00102030), 255);
    EXPECT_EQ(image.get_pixel(5, 5), 0x00102030u) << "full coverage writes the colour, alpha 0 included";
    EXPECT_EQ(image.get_pixel(0, 0), 0xFFFFFFFFu);
    // A partly covered pixel mixes the alpha bytes as well.
    bool some_mixed = false;
    for (int16_t x = 0; x < 11; ++x) {
        const uint32_t alpha = image.get_pixel(x, 5) >> 24;
        some_mixed = some_mixed || (alpha != 0 && alpha != 0xFF);
    }
    EXPECT_TRUE(some_mixed);
}

TEST(CIRCLES, translucent_ring_blends_before_the_coverage)
{
    IMAGE image;
    fill_image(image, 41, 41, 0xFF000000);
    image.draw_circle(20, 20, 10, 2, COLOUR(0xFFFFFFFF), 51);
    // n = 9: (255 x 51 + 0 x 204) / 255 = 51 per channel, alpha 255.
    EXPECT_EQ(image.get_pixel(30, 20), 0xFF333333u);
    // n = 6: (51 x 6 + 0 x 3) / 9 = 34.
    EXPECT_EQ(image.get_pixel(31, 20), 0xFF222222u);
}

// Larger than the sampling grid holds, or thicker than its radius: drawn
// within the grid, never beyond it.
TEST(CIRCLES, circles_beyond_the_grid_stay_inside_it)
{
    IMAGE image;
    fill_image(image, 300, 300, WHITE);
    image.fill_circle(150, 150, 500, COLOUR(0xFF000000), 255);
    EXPECT_EQ(image.get_pixel(150, 150), 0xFF000000u);
    EXPECT_EQ(image.get_pixel(150, 150 - IMAGE_BASE::MAXIMUM_CIRCLE_RADIUS + 2), 0xFF000000u);
    EXPECT_EQ(image.get_pixel(150, 5), WHITE) << "held to the largest radius the grid holds";
    image.draw_circle(150, 150, 5, 40, COLOUR(0xFFFF0000), 255);
    image.draw_circle(150, 150, 200, 200, COLOUR(0xFFFF0000), 255);
    image.fill_circle(150, 150, -3, COLOUR(0xFFFF0000), 255);
}

// [SECTION] Tinted frames

TEST(TINTED_FRAME, paints_only_the_band_in_shades_of_the_colour)
{
    // Template pixels with equal green and blue have coverage 255 and the
    // green byte as their shade: 64 gives (colour x 64) >> 7.
    IMAGE frame_template;
    fill_image(frame_template, 8, 8, 0x00004040);
    IMAGE image;
    fill_image(image, 20, 20, WHITE);
    image.draw_tinted_frame(RECTANGLE(0, 0, 20, 20), frame_template, 3, COLOUR(0xFFC86400), 255);
    for (int16_t y = 0; y < 20; ++y) {
        for (int16_t x = 0; x < 20; ++x) {
            const bool in_band = x < 3 || x >= 17 || y < 3 || y >= 17;
            EXPECT_EQ(image.get_pixel(x, y), in_band ? 0xFF643200u : WHITE) << x << ", " << y;
        }
    }

    fill_image(image, 20, 20, WHITE);
    image.draw_tinted_frame(RECTANGLE(0, 0, 20, 20), frame_template, 0, COLOUR(0xFFC86400), 255);
    EXPECT_EQ(pixels_of(image), std::vector<uint32_t>(400, WHITE)) << "band 0 draws nothing";
}

TEST(TINTED_FRAME, ramp_darkens_below_128_and_lightens_from_128)
{
    const COLOUR colour(0xFFC86400);
    struct CASE {
        uint32_t shade;
        uint32_t expected;
    };
    COLOUR_VALUES hsl;
    colour.to_hsl(hsl);
    COLOUR through_hsl;
    through_hsl.from_hsl(hsl);
    const CASE cases[] = {
        { 0, 0xFF000000 },
        { 64, 0xFF643200 },
        { 127, 0xFFC66300 },                // (200 x 127) >> 7, (100 x 127) >> 7
        { 128, through_hsl.get_word() },    // the lightness branch at the colour's own lightness
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.shade);
        IMAGE frame_template;
        fill_image(frame_template, 4, 4, c.shade << 8 | c.shade);
        IMAGE image;
        fill_image(image, 4, 4, WHITE);
        image.draw_tinted_frame(RECTANGLE(0, 0, 4, 4), frame_template, 2, colour, 255);
        EXPECT_EQ(image.get_pixel(0, 0), c.expected);
    }
}

TEST(TINTED_FRAME, partial_coverage_mixes_with_the_picture)
{
    // Green - blue - 1 = 0 is no coverage; green 0x81, blue 0x00 is
    // coverage 128 with shade (0x81 x 255 / 128) & 0xFF = 0x01.
    IMAGE frame_template;
    image_from_rows(frame_template, { "ab", "ab" }, { { 'a', 0x00000100 }, { 'b', 0x00008100 } });
    IMAGE image;
    fill_image(image, 2, 2, WHITE);
    image.draw_tinted_frame(RECTANGLE(0, 0, 2, 2), frame_template, 1, COLOUR(0xFF808080), 255);
    EXPECT_EQ(image.get_pixel(0, 0), WHITE) << "coverage 0 leaves the pixel";
    // Shade 1: (0x80 x 1) >> 7 = 1; (255 x 127 + 1 x 128) / 255 = 127.
    EXPECT_EQ(image.get_pixel(1, 0), 0xFF7F7F7Fu);
}

// [SECTION] Random textures

TEST(RANDOM_TEXTURE, blocks_are_whole_pieces_of_the_texture)
{
    IMAGE texture;
    texture.allocate(6, 6);
    for (int16_t y = 0; y < 6; ++y)
        for (int16_t x = 0; x < 6; ++x)
            set_pixel(texture, x, y, 0xFF000000u | uint32_t(y) << 8 | uint32_t(x));
    IMAGE image;
    fill_image(image, 5, 4, 0);
    image.fill_random_texture(RECTANGLE(0, 0, 5, 4), texture, 2, 2);
    // Every 2 x 2 block (and the 1-wide last column) is a piece of the
    // texture: right is one column on, down one row on.
    for (int16_t top = 0; top < 4; top += 2) {
        for (int16_t left = 0; left < 5; left += 2) {
            const uint32_t corner = image.get_pixel(left, top);
            ASSERT_NE(corner, 0u);
            EXPECT_EQ(image.get_pixel(left, top + 1), corner + 0x100);
            if (left + 1 < 5) {
                EXPECT_EQ(image.get_pixel(left + 1, top), corner + 1);
            }
        }
    }
}

TEST(RANDOM_TEXTURE, tiny_textures_and_blocks_divide_by_nothing)
{
    IMAGE single;
    fill_image(single, 1, 1, 0xFF123456);
    IMAGE image;
    fill_image(image, 3, 3, 0);
    image.fill_random_texture(RECTANGLE(0, 0, 3, 3), single, 0, 0);
    EXPECT_EQ(pixels_of(image), std::vector<uint32_t>(9, 0xFF123456)) << "single pixels from a 1 x 1 texture";
    fill_image(image, 3, 3, 0);
    image.fill_random_texture(RECTANGLE(0, 0, 3, 3), single, 0, 5);
    image.fill_random_texture(RECTANGLE(0, 0, 3, 3), single, 2, 2);
    EXPECT_EQ(pixels_of(image), std::vector<uint32_t>(9, 0)) << "a texture no larger than a block draws nothing";
}

// [SECTION] Colour operations

TEST(COLOUR_OPERATIONS, darken_half_and_modulate)
{
    IMAGE image;
    fill_image(image, 2, 1, 0xFF804020);
    image.darken_half(RECTANGLE(1, 0, 5, 5));
    EXPECT_EQ(pixels_of(image), (std::vector<uint32_t> { 0xFF804020, 0xFF402010 }));

    fill_image(image, 2, 1, 0xFF804020);
    image.compute_uniform_colour();
    image.modulate(COLOUR(0xFFFFFFFF));
    EXPECT_EQ(pixels_of(image), std::vector<uint32_t>(2, 0xFE7F3F1F)) << "x 255 >> 8 darkens by one step";
    EXPECT_EQ(image.get_uniform_colour().get_word(), 0xFE7F3F1Fu);
}

TEST(COLOUR_OPERATIONS, replace_colour_recolours_around_the_threshold)
{
    SYMBOL("white").set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFFFFFFFF)));
    SYMBOL("black").set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF000000)));
    IMAGE image;
    image_from_rows(image, { "gwk" }, { { 'g', 0x40808080 }, { 'w', 0x80FFFFFF }, { 'k', 0xFF000000 } });
    image.replace_colour(COLOUR(0xFF336699), 128);
    EXPECT_EQ(image.get_pixel(0, 0), 0x40336699u) << "at the threshold: the base colour, the pixel's alpha";
    EXPECT_EQ(image.get_pixel(1, 0), 0x80FEFEFEu) << "white blended in at alpha 255";
    EXPECT_EQ(image.get_pixel(2, 0), 0xFF000000u) << "black blended in at alpha 255";
}

TEST(COLOUR_OPERATIONS, map_channels_weighs_green_and_blue)
{
    IMAGE image;
    image_from_rows(image, { "rg" }, { { 'r', 0xFFFF0000 }, { 'g', 0x7F00FF00 } });
    image.map_channels(COLOUR(0xFFC86432), COLOUR(0xFF0A141E), COLOUR(0xFF000000));
    // Red: c1 passed twice through x 255 >> 8 (200 to 198).
    EXPECT_EQ(image.get_pixel(0, 0), 0xFFC66230u);
    // Green: c2 at full weight, then dimmed once by the zero-weight blue.
    EXPECT_EQ(image.get_pixel(1, 0), 0x7F08121Cu);
}
