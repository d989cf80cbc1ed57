/*
 * Tests the drawing surface itself: clipping, copying, blending and tiling, the movable origin,
 * the stream form and the cached uniform colour. Sources are often numbered pictures, whose pixels
 * carry their own coordinates, so one comparison shows which source pixel landed where. Drawing
 * calls use coordinates relative to the origin and are cut to the clip rectangle, while get_pixel
 * addresses the buffer directly. Blending works in integers and divides by 256 with a shift, so
 * the exact expected values are often one below the ideal ones. A picture counts as uniform only
 * after compute_uniform_colour, and it is then drawn by a different route with its own rounding.
 */
#include "tqos/system/image_base.h"

#include "tqos/system/message.h"
#include "ui/tests/drawing_test_support.h"

#include <gtest/gtest.h>

// A 4 x 4 picture whose pixel (x, y) is 0xFF0000yx, so that every pixel
// says where it came from.
static void numbered_picture(IMAGE& picture, int16_t width = 4, int16_t height = 4, uint32_t alpha = 0xFF)
{
    // x and y take one hex digit each, so neither side may exceed 16; at x = 16 the column would
    // run into the row's digit.
    picture.allocate(width, height);
    for (int16_t y = 0; y < height; ++y)
        for (int16_t x = 0; x < width; ++x)
            set_pixel(picture, x, y, alpha << 24 | uint32_t(y) << 4 | uint32_t(x));
}

TEST(IMAGE_BASE, clip_blit_skips_the_hidden_part_of_the_source)
{
    // visible is what must remain of area after clipping. skip_x and skip_y say how many source
    // columns and rows to pass over first.
    struct CASE {
        const char* what;
        RECTANGLE area;
        bool accepted;
        RECTANGLE visible;
        int16_t skip_x;
        int16_t skip_y;
    };
    // The clip is the whole 10 x 10 image. An area at (-3, -2) of 5 x 5 loses 3 columns and 2
    // rows, leaving 2 x 3 at the corner; cutting at the right or bottom shrinks the size but skips
    // nothing. Column 10 is the first one outside.
    const CASE cases[] = {
        { "inside", RECTANGLE(2, 3, 4, 4), true, RECTANGLE(2, 3, 4, 4), 0, 0 },
        { "left of and above the clip", RECTANGLE(-3, -2, 5, 5), true, RECTANGLE(0, 0, 2, 3), 3, 2 },
        { "over the bottom-right edge", RECTANGLE(8, 9, 5, 5), true, RECTANGLE(8, 9, 2, 1), 0, 0 },
        { "outside", RECTANGLE(10, 0, 3, 3), false, RECTANGLE(), 0, 0 },
        { "empty", RECTANGLE(1, 1, 0, 3), false, RECTANGLE(), 0, 0 },
    };
    IMAGE image;
    fill_image(image, 10, 10, 0);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // clip_blit changes the area in place, so it works on a copy. The skips start at -1 to
        // show that a result of 0 is really written.
        RECTANGLE area = c.area;
        int16_t skip_x = -1;
        int16_t skip_y = -1;
        uint16_t width = 0;
        uint16_t height = 0;
        ASSERT_EQ(image.clip_blit(area, skip_x, skip_y, width, height), c.accepted);
        if (!c.accepted)
            continue;
        EXPECT_EQ(area, c.visible);
        EXPECT_EQ(width, uint16_t(c.visible.width));
        EXPECT_EQ(height, uint16_t(c.visible.height));
        EXPECT_EQ(skip_x, c.skip_x);
        EXPECT_EQ(skip_y, c.skip_y);
    }
}

// Covers both directions: an empty image as the target, then a null or empty image as the source.
// Each call must simply return, with the target unchanged.
TEST(IMAGE_BASE, an_empty_surface_draws_nothing)
{
    IMAGE empty;
    RECTANGLE area(0, 0, 2, 2);
    int16_t skip_x = 0;
    int16_t skip_y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    EXPECT_FALSE(empty.clip_blit(area, skip_x, skip_y, width, height));
    IMAGE source;
    fill_image(source, 2, 2, 0xFFFFFFFF);
    empty.draw_image(0, 0, &source, IMAGE_BASE::COPY, 255);
    empty.fill_rectangle_alpha(area, COLOUR(0xFFFFFFFF), 255);
    empty.tile(area, source, IMAGE_BASE::COPY);
    EXPECT_EQ(empty.get_width(), 0);
    IMAGE target;
    fill_image(target, 2, 2, 0xFF000000);
    target.draw_image(0, 0, nullptr, IMAGE_BASE::COPY, 255);
    target.draw_image(0, 0, &empty, IMAGE_BASE::BLEND, 255);
    target.tile(area, empty, IMAGE_BASE::COPY);
    EXPECT_EQ(pixels_of(target), std::vector<uint32_t>(4, 0xFF000000));
}

TEST(IMAGE_BASE, copying_blit_keeps_alpha_and_lands_the_visible_part_at_the_clip_corner)
{
    IMAGE source;
    numbered_picture(source, 4, 4, 0x40);
    IMAGE target;
    fill_image(target, 6, 6, 0xFFEEEEEE);
    target.set_clip_rectangle(RECTANGLE(1, 1, 5, 5));
    // Drawn at (-1, 0), the source covers columns -1 to 2. Target (1, 1) therefore shows source
    // column 2, row 1, which is 0x12, and column 3 is already beyond the source. The alpha of 0x40
    // is copied, not blended.
    target.draw_image(-1, 0, &source, IMAGE_BASE::COPY, 255);
    // Source columns 0 and 1 lie left of the clip, row 0 above it.
    EXPECT_EQ(target.get_pixel(1, 1), 0x40000012u);
    EXPECT_EQ(target.get_pixel(2, 3), 0x40000033u);
    EXPECT_EQ(target.get_pixel(0, 1), 0xFFEEEEEEu) << "outside the clip";
    EXPECT_EQ(target.get_pixel(3, 1), 0xFFEEEEEEu) << "right of the source";
    EXPECT_EQ(target.get_pixel(1, 0), 0xFFEEEEEEu);
}

TEST(IMAGE_BASE, blended_blit_uses_the_source_alpha)
{
    IMAGE source;
    image_from_rows(source, { "ab" }, { { 'a', 0x00FFFFFF }, { 'b', 0xFFFFFFFF } });
    IMAGE target;
    fill_image(target, 2, 1, 0xFF000000);
    target.draw_image(0, 0, &source, IMAGE_BASE::BLEND, 255);
    EXPECT_EQ(target.get_pixel(0, 0), 0xFF000000u) << "alpha 0 leaves the destination";
    // White at alpha 255 gives 255 x 255 >> 8 = 254, so even an opaque pixel loses one step here.
    EXPECT_EQ(target.get_pixel(1, 0), 0xFFFEFEFEu);

    // A uniform source is drawn as a fill, its alpha folded into the
    // opacity: 0x80 x 0x80 >> 8 = 64 (alpha: (255 x 191 + 128 x 64) >> 8).
    IMAGE uniform;
    fill_image(uniform, 2, 1, 0x80FFFFFF);
    // Without this call the picture would not count as uniform and would be blended pixel by pixel
    // instead of as a fill.
    uniform.compute_uniform_colour();
    fill_image(target, 2, 1, 0xFF000000);
    target.draw_image(0, 0, &uniform, IMAGE_BASE::BLEND, 128);
    // Each colour channel is (0 x 191 + 255 x 64) >> 8 = 63 = 0x3F.
    EXPECT_EQ(target.get_pixel(0, 0), 0xDE3F3F3Fu);

    // At full opacity its own alpha counts, as a pixel's does: a clear
    // picture leaves the target alone, a translucent one blends over it.
    IMAGE clear;
    fill_image(clear, 2, 1, 0x00000000);
    clear.compute_uniform_colour();
    fill_image(target, 2, 1, 0xFFC0C0C0);
    target.draw_image(0, 0, &clear, IMAGE_BASE::BLEND, 255);
    EXPECT_EQ(pixels_of(target), (std::vector<uint32_t> { 0xFFC0C0C0, 0xFFC0C0C0 }));
    fill_image(target, 2, 1, 0xFF000000);
    target.draw_image(0, 0, &uniform, IMAGE_BASE::BLEND, 255);
    // The colour made opaque at its own alpha: k = 255 x 0x80 >> 8 = 127.
    EXPECT_EQ(target.get_pixel(0, 0), 0xFE7E7E7Eu);
    fill_image(target, 3, 1, 0xFFC0C0C0);
    target.tile(RECTANGLE(0, 0, 3, 1), clear, IMAGE_BASE::BLEND);
    EXPECT_EQ(target.get_pixel(2, 0), 0xFFC0C0C0u) << "a clear tile leaves the target alone";
}

TEST(IMAGE_BASE, keyed_blit_leaves_key_pixels_alone)
{
    IMAGE source;
    image_from_rows(source, { "kx", "xk" }, { { 'k', 0xFFFF00FF }, { 'x', 0x11223344 } });
    IMAGE target;
    fill_image(target, 2, 2, 0xFF000000);
    // The key is compared with the pixel; other pixels are copied as they are, so the alpha of
    // 0x11 arrives unblended.
    target.draw_image_keyed(0, 0, source, COLOUR(0xFFFF00FF));
    EXPECT_EQ(pixels_of(target), (std::vector<uint32_t> { 0xFF000000, 0x11223344, 0x11223344, 0xFF000000 }));
}

TEST(IMAGE_BASE, tile_keeps_the_pattern_anchored_at_the_unclipped_corner)
{
    IMAGE pattern;
    numbered_picture(pattern, 10, 10);
    IMAGE target;
    fill_image(target, 30, 30, 0);
    target.set_clip_rectangle(RECTANGLE(3, 12, 27, 18));
    // A pattern anchored at the clip corner instead would show its pixel (0, 0) at (3, 12). At
    // (24, 19) the source is column 4, row 9, hence 0x94.
    target.tile(RECTANGLE(0, 0, 25, 25), pattern, IMAGE_BASE::COPY);
    // The first visible pixel is source column 3, row 2 (12 mod 10).
    EXPECT_EQ(target.get_pixel(3, 12), 0xFF000023u);
    EXPECT_EQ(target.get_pixel(9, 12), 0xFF000029u);
    EXPECT_EQ(target.get_pixel(10, 12), 0xFF000020u) << "wraps to column 0";
    EXPECT_EQ(target.get_pixel(24, 19), 0xFF000094u);
    EXPECT_EQ(target.get_pixel(5, 20), 0xFF000005u) << "wraps to row 0";
    EXPECT_EQ(target.get_pixel(25, 20), 0u) << "right of the area";
    EXPECT_EQ(target.get_pixel(2, 20), 0u) << "left of the clip";
}

TEST(IMAGE_BASE, blended_tile_and_uniform_tiles)
{
    IMAGE pattern;
    image_from_rows(pattern, { "ab" }, { { 'a', 0x00FFFFFF }, { 'b', 0xFFFFFFFF } });
    IMAGE target;
    fill_image(target, 4, 1, 0xFF000000);
    target.tile(RECTANGLE(0, 0, 4, 1), pattern, IMAGE_BASE::BLEND);
    // Weights 255 - a and a: white at alpha 255 over black gives 254.
    EXPECT_EQ(pixels_of(target), (std::vector<uint32_t> { 0xFE000000, 0xFEFEFEFE, 0xFE000000, 0xFEFEFEFE }));

    IMAGE uniform;
    fill_image(uniform, 3, 3, 0x80FFFFFF);
    uniform.compute_uniform_colour();
    fill_image(target, 4, 1, 0xFF000000);
    target.tile(RECTANGLE(0, 0, 4, 1), uniform, IMAGE_BASE::COPY);
    EXPECT_EQ(target.get_pixel(3, 0), 0x80FFFFFFu);
    fill_image(target, 4, 1, 0xFF000000);
    target.tile(RECTANGLE(0, 0, 4, 1), uniform, IMAGE_BASE::BLEND); // its own alpha, 0x80
    // Weights 127 and 128: the colour is 255 x 128 >> 8 = 127 and the alpha (255 x 127 + 128 x
    // 128) >> 8 = 190 = 0xBE. The same picture drawn with draw_image at full opacity gives
    // 0xFE7E7E7E, so the two routes are not interchangeable.
    EXPECT_EQ(target.get_pixel(0, 0), 0xBE7F7F7Fu);
    fill_image(target, 4, 1, 0xFF000000);
    target.tile(RECTANGLE(0, 0, 4, 1), uniform, 7); // other modes draw nothing
    EXPECT_EQ(target.get_pixel(0, 0), 0xFF000000u);
}

TEST(IMAGE_BASE, set_origin_keeps_the_clip_on_the_same_pixels)
{
    IMAGE image;
    fill_image(image, 20, 20, 0);
    image.set_clip_rectangle(RECTANGLE(8, 4, 6, 6));
    // Moving the origin by 5 shifts the clip from 8 to 3 in drawing coordinates, so that it still
    // covers the same buffer pixels. The bounds move likewise and start at -5.
    image.set_origin(COORDINATE(5, 0));
    EXPECT_EQ(image.get_clip_rectangle(), RECTANGLE(3, 4, 6, 6));
    // Drawing point (3, 4) is buffer pixel (8, 4).
    image.fill_rectangle_alpha(RECTANGLE(3, 4, 1, 1), COLOUR(0xFF123456), 255);
    EXPECT_EQ(image.get_pixel(8, 4), 0xFF123456u);
    RECTANGLE bounds;
    image.get_bounds(bounds);
    EXPECT_EQ(bounds, RECTANGLE(-5, 0, 20, 20));
}

TEST(IMAGE_BASE, stream_form_round_trip_and_hand_written_bytes)
{
    IMAGE image;
    image_from_rows(image, { "ab" }, { { 'a', 0x11223344 }, { 'b', 0xAABBCCDD } });
    MESSAGE message;
    ASSERT_TRUE(image.write(message));
    const std::vector<uint8_t> expected = {
        0x02, 0x00, 0x01, 0x00,   // width 2, height 1
        0x44, 0x33, 0x22, 0x11,   // first pixel, little-endian
        0xDD, 0xCC, 0xBB, 0xAA,
    };
    EXPECT_EQ(std::vector<uint8_t>(message.get_bytes(), message.get_bytes() + message.length()), expected);
    message.rewind();
    IMAGE copy;
    ASSERT_TRUE(copy.read(message));
    EXPECT_EQ(pixels_of(copy), pixels_of(image));
}

// Reading an empty picture succeeds but changes nothing, so a true result does not mean that the
// target was replaced.
TEST(IMAGE_BASE, empty_stream_form_leaves_the_target_alone)
{
    IMAGE empty;
    MESSAGE message;
    ASSERT_TRUE(empty.write(message));
    EXPECT_EQ(message.length(), 4u) << "only the two sizes";
    message.rewind();
    IMAGE target;
    fill_image(target, 1, 1, 0xFF00FF00);
    EXPECT_TRUE(target.read(message));
    EXPECT_EQ(target.get_width(), 1);
    EXPECT_EQ(target.get_pixel(0, 0), 0xFF00FF00u);
}

// Sizes come from outside: a damaged stream is refused before anything is
// allocated for it.
TEST(IMAGE_BASE, damaged_stream_forms_are_refused)
{
    struct CASE {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The sizes are 16-bit and little-endian: 00 80 is 32768, one too many. 0x7F00 is 32512, which
    // is allowed for a side, but 32512 x 32512 is over a thousand million pixels. The last case
    // promises 2 pixels, or 8 bytes, and has 5.
    const CASE cases[] = {
        { "no height", { 0x01, 0x00, 0x01 } },
        { "width beyond 32767", { 0x00, 0x80, 0x01, 0x00 } },
        { "more pixels than any picture", { 0x00, 0x7F, 0x00, 0x7F } },
        { "pixels cut short", { 0x02, 0x00, 0x01, 0x00, 0x44, 0x33, 0x22, 0x11, 0xDD } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        MESSAGE message;
        message.write(c.bytes.data(), int32_t(c.bytes.size()));
        message.rewind();
        IMAGE image;
        EXPECT_FALSE(image.read(message));
    }
}

TEST(IMAGE_BASE, copy_region_from_takes_a_snapshot)
{
    IMAGE source;
    numbered_picture(source);
    IMAGE snapshot;
    snapshot.copy_region_from(&source, RECTANGLE(1, 2, 2, 2));
    EXPECT_EQ(pixels_of(snapshot), (std::vector<uint32_t> { 0xFF000021, 0xFF000022, 0xFF000031, 0xFF000032 }));
    // Partly beyond the source: the rest is transparent black, not bytes
    // from beyond the source's buffer.
    snapshot.copy_region_from(&source, RECTANGLE(3, 3, 2, 2));
    // Only source pixel (3, 3) exists. The snapshot held four other pixels from the first copy, so
    // the zeros also show that nothing old remains.
    EXPECT_EQ(pixels_of(snapshot), (std::vector<uint32_t> { 0xFF000033, 0, 0, 0 }));
}

// The uniform colour is a stored result, not a live one. Since draw_image and tile use it to draw
// a fill, a picture changed after the computation must have it computed again before it serves as
// a source, or the old colour is drawn.
TEST(IMAGE, uniform_colour_is_as_fresh_as_its_last_computation)
{
    IMAGE image;
    fill_image(image, 3, 2, 0x12345678);
    EXPECT_FALSE(image.is_uniform()) << "a new image is not uniform until computed";
    image.compute_uniform_colour();
    EXPECT_TRUE(image.is_uniform());
    EXPECT_EQ(image.get_uniform_colour().get_word(), 0x12345678u);
    set_pixel(image, 2, 1, 0);
    EXPECT_TRUE(image.is_uniform()) << "drawing does not clear the flag";
    image.compute_uniform_colour();
    EXPECT_FALSE(image.is_uniform());
}
