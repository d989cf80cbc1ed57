/*
 * Tests the importers for PCX, RGN, WBMP, PNG, GIF and JPEG, and the lookup by name in load that
 * chooses among them. PCX and RGN input is put together byte by byte by small helpers, while PNG,
 * GIF and JPEG input is written as files into a SCRATCH_FOLDER. read_bytes and written_bytes pass
 * data through a MESSAGE, so an importer can be run on exact or damaged bytes without a file;
 * read_image, write_image and load go through a folder and a name without its extension. Results
 * are compared as 0xAARRGGBB words, row by row from the top left. Damaged input has to come back
 * as false from the read.
 */
#include "ui/drawing/image_importer.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "tqos/system/message.h"
#include "tqos/tests/file_test_support.h"
#include "ui/tests/drawing_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// [SECTION] Hand-written files

void put16(BYTES& bytes, uint16_t value)
{
    // Low byte first: the cast keeps the lower 8 bits, so 0x07E0 is stored as E0 07.
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

void put32(BYTES& bytes, uint32_t value)
{
    // The low half goes first, which with put16 makes the whole word little-endian: 0x000007E0
    // becomes E0 07 00 00.
    put16(bytes, uint16_t(value));
    put16(bytes, uint16_t(value >> 16));
}

// The header values that the PCX tests vary. The tests fill it by position, so the order of the
// members matters. Both extents are inclusive: a width is maximum_x - minimum_x + 1, and the
// defaults describe a picture of 1 x 1. bytes_per_line counts the bytes of one plane in one row
// and may exceed the width.
struct PCX_FIELDS {
    uint8_t version = 5;
    uint8_t planes = 3;
    uint16_t minimum_x = 0;
    uint16_t minimum_y = 0;
    uint16_t maximum_x = 0;
    uint16_t maximum_y = 0;
    uint16_t bytes_per_line = 1;
};

// The 128-byte header, field by field.
BYTES pcx_header(const PCX_FIELDS& fields)
{
    BYTES bytes = { 10, fields.version, 1, 8 }; // manufacturer, version, run-length, 8 bits
    put16(bytes, fields.minimum_x);
    put16(bytes, fields.minimum_y);
    put16(bytes, fields.maximum_x);
    put16(bytes, fields.maximum_y);
    put16(bytes, 72); // resolutions, ignored
    put16(bytes, 72);
    // The palette spans bytes 16 to 63 and the resolutions bytes 12 to 15; the writer test
    // overwrites exactly these ranges, so they must keep their place.
    bytes.insert(bytes.end(), 48, 0xEE); // 16-colour palette, ignored
    bytes.push_back(0);                  // reserved
    bytes.push_back(fields.planes);
    put16(bytes, fields.bytes_per_line);
    put16(bytes, 1);                     // palette kind
    put16(bytes, 0);                     // screen size
    put16(bytes, 0);
    bytes.insert(bytes.end(), 54, 0);    // filler
    // Pixel data is appended straight after the header, so a field added or dropped above would
    // shift it. EXPECT_EQ reports that here instead of leaving it to show up as wrong pixels.
    EXPECT_EQ(bytes.size(), 128u);
    return bytes;
}

// Builds a 48-byte header (two sizes, 8 filler bytes, a 32-byte format block) followed by the
// 16-bit pixels. The sizes are not checked against the number of pixels, which lets the tests make
// files that promise more than they hold.
BYTES rgn_file(uint32_t width, uint32_t height, uint32_t green_mask, const std::vector<uint16_t>& pixels)
{
    BYTES bytes;
    put32(bytes, width);
    put32(bytes, height);
    bytes.insert(bytes.end(), 8, 0xAA); // not interpreted
    BYTES format(32, 0);
    // The green mask goes into bytes 20 to 23 of the format block, which are bytes 36 to 39 of the
    // file, low byte first. The rest of the block stays zero.
    for (int i = 0; i < 4; ++i)
        format[size_t(20 + i)] = uint8_t(green_mask >> (8 * i));
    bytes.insert(bytes.end(), format.begin(), format.end());
    for (uint16_t pixel : pixels)
        put16(bytes, pixel);
    return bytes;
}

bool read_bytes(IMAGE_IMPORTER& importer, const BYTES& bytes, IMAGE& image, uint32_t flags = 0,
    const PROPERTY_VALUE_LIST& options = PROPERTY_VALUE_LIST())
{
    MESSAGE message;
    // An empty vector may return a null data pointer, so nothing is written for it and the
    // importer is given an empty message.
    if (!bytes.empty())
        message.write(bytes.data(), int32_t(bytes.size()));
    // Reading must start at the first byte, not at the end where the write stopped.
    message.rewind();
    return importer.read_from(message, image, flags, options);
}

// Returns whatever the importer wrote, even when it failed, so the bytes mean something only if
// written came back true. They are copied out because the message ends with this function.
BYTES written_bytes(IMAGE_IMPORTER& importer, IMAGE& image, bool& written,
    const PROPERTY_VALUE_LIST& options = PROPERTY_VALUE_LIST())
{
    MESSAGE message;
    written = importer.write_to(message, image, options);
    return BYTES(message.get_bytes(), message.get_bytes() + message.length());
}

} // namespace

// [SECTION] PCX

TEST(IMAGE_IMPORTER_PCX, reads_planes_runs_and_padding)
{
    // One file and its expected outcome: fields make the header and data follows it as the
    // run-length coded rows. pixels is compared only when read is true.
    struct CASE {
        const char* what;
        PCX_FIELDS fields;
        BYTES data;
        uint32_t flags;
        bool read;
        std::vector<uint32_t> pixels;
    };
    // A byte with both top bits set is a run whose lower 6 bits are the count. 0xC6 0x55 thus
    // gives six bytes of 0x55, exactly 2 bytes a line x 3 planes x 1 row, which shows that a run
    // may cross from one plane into the next. In two-channel mode 10 and 30 become 0x0A and 0x1E,
    // while plane 1 and the alpha are dropped. The extents of 0x7FFE give sides of 32767, each
    // within the limit, but over a thousand million pixels.
    const CASE cases[] = {
        { "1 x 1 from equal extents", { 5, 3, 7, 9, 7, 9, 1 }, { 0x10, 0x20, 0x30 }, 0, true, { 0xFF102030 } },
        { "a run carries over the planes", { 5, 3, 0, 0, 1, 0, 2 }, { 0xC6, 0x55 }, 0, true,
            { 0xFF555555, 0xFF555555 } },
        { "a count of 0 gives its value once", { 5, 3, 0, 0, 0, 0, 1 }, { 0xC0, 0x01, 0x02, 0x03 }, 0, true,
            { 0xFF010203 } },
        { "bytes per line beyond the width: one padding byte a plane", { 5, 3, 0, 0, 0, 0, 2 },
            { 0x10, 0x99, 0x20, 0x99, 0x30, 0x99 }, 0, true, { 0xFF102030 } },
        { "two-channel mode: green from plane 0, blue from plane 2", { 5, 3, 0, 0, 0, 0, 1 }, { 10, 20, 30 },
            IMAGE_BASE::LOAD_TWO_CHANNELS, true, { 0x00000A1E } },
        { "version 3 is refused", { 3, 3, 0, 0, 0, 0, 1 }, { 1, 2, 3 }, 0, false, {} },
        { "one plane is refused", { 5, 1, 0, 0, 0, 0, 1 }, { 1, 2, 3 }, 0, false, {} },
        { "a maximum below the minimum is refused", { 5, 3, 5, 0, 3, 0, 1 }, { 1, 2, 3 }, 0, false, {} },
        { "an extent beyond 32767 is refused", { 5, 3, 0, 0, 0x8000, 0, 1 }, { 1, 2, 3 }, 0, false, {} },
        { "more pixels than any picture", { 5, 3, 0, 0, 0x7FFE, 0x7FFE, 1 }, { 1, 2, 3 }, 0, false, {} },
        { "data cut short", { 5, 3, 0, 0, 1, 0, 2 }, { 0x10, 0x11, 0x20 }, 0, false, {} },
        { "a run value cut short", { 5, 3, 0, 0, 0, 0, 1 }, { 0xC3 }, 0, false, {} },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        BYTES bytes = pcx_header(c.fields);
        bytes.insert(bytes.end(), c.data.begin(), c.data.end());
        IMAGE image;
        IMAGE_IMPORTER_PCX importer;
        // ASSERT ends the test on the first wrong outcome, so the pixels of an image that was not
        // read are never compared.
        ASSERT_EQ(read_bytes(importer, bytes, image, c.flags), c.read);
        if (c.read) {
            EXPECT_EQ(pixels_of(image), c.pixels);
        }
    }
    IMAGE image;
    IMAGE_IMPORTER_PCX importer;
    // With parentheses this is 100 bytes of value 10, not two bytes: less than the 128 the header
    // needs, though the first byte is the right manufacturer.
    EXPECT_FALSE(read_bytes(importer, BYTES(100, 10), image)) << "a header cut short";
}

// Checks the written file byte for byte. A row of 100 equal bytes has to be split, because the
// count has only 6 bits: 0xC0 + 63 is 0xFF and 0xC0 + 37 is 0xE5. The pair is repeated for each of
// the three planes, so the writer ends a run at the end of a plane, although the reader accepts
// one that goes on.
TEST(IMAGE_IMPORTER_PCX, writes_the_header_and_runs_of_at_most_63)
{
    IMAGE image;
    fill_image(image, 100, 1, 0xFF000000);
    IMAGE_IMPORTER_PCX importer;
    bool written = false;
    const BYTES bytes = written_bytes(importer, image, written);
    ASSERT_TRUE(written);
    // The maximum is inclusive, so a width of 100 is stored as 99 while bytes per line is 100.
    BYTES expected = pcx_header({ 5, 3, 0, 0, 99, 0, 100 });
    std::fill(expected.begin() + 12, expected.begin() + 16, 0); // resolutions written as 0
    std::fill(expected.begin() + 16, expected.begin() + 64, 0); // palette written as zeros
    for (int plane = 0; plane < 3; ++plane)
        expected.insert(expected.end(), { 0xFF, 0x00, 0xE5, 0x00 }); // 63 and 37 zeros
    EXPECT_EQ(bytes, expected);

    // A single byte of 0xC0 or more is written as a run of 1; a smaller
    // single byte stands alone.
    image_from_rows(image, { "a" }, { { 'a', 0xFFC51234 } });
    // The red byte 0xC5 standing alone would be read back as a run of 5, hence the prefix 0xC1.
    // 0x12 and 0x34 are below 0xC0 and need none.
    const BYTES single = written_bytes(importer, image, written);
    EXPECT_EQ(BYTES(single.begin() + 128, single.end()), (BYTES { 0xC1, 0xC5, 0x12, 0x34 }));

    IMAGE empty;
    EXPECT_EQ(written_bytes(importer, empty, written).size(), 128u) << "an empty picture is the header alone";
    EXPECT_TRUE(written);
}

// Writes a picture through the importer and finds it again through load, which is given only the
// bare name. The colours are opaque because the three planes hold no alpha, and the reader sets it
// to 0xFF.
TEST(IMAGE_IMPORTER_PCX, round_trip_through_a_file_named_rgn)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    IMAGE image;
    image_from_rows(image, { "abca", "ccba" }, { { 'a', 0xFF0000FF }, { 'b', 0xFFC0C0C0 }, { 'c', 0xFF123456 } });
    IMAGE_IMPORTER_PCX importer;
    const PROPERTY_VALUE_LIST options;
    ASSERT_TRUE(importer.write_image(folder, FILE_NAME("picture"), &image, options));
    EXPECT_TRUE(scratch.exists("picture.rgn")) << "PCX pictures are found under .rgn";
    IMAGE read;
    ASSERT_TRUE(read.load(folder, STRING("picture"), 0));
    EXPECT_EQ(pixels_of(read), pixels_of(image));
}

// [SECTION] RGN

TEST(IMAGE_IMPORTER_RGN, reads_565_and_555_pixels)
{
    // Each channel is moved to the top of its byte and the low bits stay zero, so full intensity
    // is 31 x 8 = 0xF8 for 5 bits and 63 x 4 = 0xFC for 6 bits. The mask decides the layout:
    // 0x7FFF is white as 5-5-5, but as 5-6-5 its top five bits would give a red of only 15 x 8 =
    // 0x78. A mask that is neither usual value still gives a readable picture.
    struct CASE {
        const char* what;
        uint32_t green_mask;
        uint16_t pixel;
        uint32_t expected;
    };
    const CASE cases[] = {
        { "5-6-5 white", 0x000007E0, 0xFFFF, 0xFFF8FCF8 },
        { "5-6-5 red", 0x000007E0, 0xF800, 0xFFF80000 },
        { "5-6-5, the mask byte-swapped", 0xE0070000, 0x07E0, 0xFF00FC00 },
        { "5-5-5 white", 0x000003E0, 0x7FFF, 0xFFF8F8F8 },
        { "5-5-5 blue", 0x12345678, 0x001F, 0xFF0000F8 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        IMAGE image;
        IMAGE_IMPORTER_RGN importer;
        ASSERT_TRUE(read_bytes(importer, rgn_file(1, 1, c.green_mask, { c.pixel }), image));
        EXPECT_EQ(pixels_of(image), std::vector<uint32_t> { c.expected });
    }
}

TEST(IMAGE_IMPORTER_RGN, damaged_files_are_refused)
{
    struct CASE {
        const char* what;
        BYTES bytes;
    };
    BYTES short_header = rgn_file(1, 1, 0x7E0, {});
    // 30 bytes end inside the format block, before the green mask at byte 36.
    short_header.resize(30);
    const CASE cases[] = {
        { "width 0", rgn_file(0, 1, 0x7E0, {}) },
        { "height 0", rgn_file(1, 0, 0x7E0, {}) },
        { "width beyond 32767", rgn_file(40000, 1, 0x7E0, { 0 }) },
        { "more pixels than any picture", rgn_file(30000, 30000, 0x7E0, { 0 }) },
        { "header cut short", short_header },
        { "pixels cut short", rgn_file(2, 2, 0x7E0, { 1, 2, 3 }) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        IMAGE image;
        IMAGE_IMPORTER_RGN importer;
        EXPECT_FALSE(read_bytes(importer, c.bytes, image));
    }
}

// [SECTION] WBMP

TEST(IMAGE_IMPORTER_WBMP, writes_packed_rows_and_refuses_large_pictures)
{
    IMAGE_IMPORTER_WBMP importer;
    IMAGE image;
    // 10 pixels: black ones clear their bit; the last byte is padded with
    // set bits. Alpha does not count.
    image_from_rows(image, { "kwkwwwwwwk" }, { { 'k', 0xFF000000 }, { 'w', 0x00010000 } });
    bool written = false;
    // After the two zero bytes come the width 10 and the height 1. The first eight pixels,
    // kwkwwwww, give 01011111 = 0x5F; the last two, wk, give 10 and six padding bits of 1,
    // 10111111 = 0xBF. The w pixels have a red of 1 and an alpha of 0, so a colour just off black
    // already sets its bit.
    EXPECT_EQ(written_bytes(importer, image, written), (BYTES { 0x00, 0x00, 0x0A, 0x01, 0x5F, 0xBF }));
    EXPECT_TRUE(written);

    fill_image(image, 200, 1, 0xFFFFFFFF);
    // Sizes are stored in groups of 7 bits, with the top bit set when another byte follows: 200 =
    // 1 x 128 + 72 gives 0x81 0x48. The 200 pixels then fill 25 bytes.
    const BYTES header = written_bytes(importer, image, written);
    EXPECT_EQ(BYTES(header.begin(), header.begin() + 5), (BYTES { 0x00, 0x00, 0x81, 0x48, 0x01 }));
    EXPECT_EQ(header.size(), 5u + 25u);

    fill_image(image, 256, 10, 0xFFFFFFFF);
    written_bytes(importer, image, written);
    EXPECT_FALSE(written);
}

// Writing is supported but loading is not. The check that mono.wbm exists matters, since without
// it load could fail merely because no file was there.
TEST(IMAGE_IMPORTER_WBMP, a_wbm_file_is_never_loaded)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    IMAGE image;
    fill_image(image, 8, 1, 0xFFFFFFFF);
    IMAGE_IMPORTER_WBMP importer;
    const PROPERTY_VALUE_LIST options;
    ASSERT_TRUE(importer.write_image(folder, FILE_NAME("mono"), &image, options));
    EXPECT_TRUE(scratch.exists("mono.wbm"));
    IMAGE read;
    EXPECT_FALSE(read.load(folder, STRING("mono"), 0));
}

// [SECTION] PNG

TEST(IMAGE_IMPORTER_PNG, reads_every_pixel_with_its_alpha_and_widens_rgb)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    // The mix of alphas shows that colours are stored as they are: multiplied by its alpha of 1,
    // 0x01020304 would lose its colour. The same list without alpha must come back with 0xFF in
    // the top byte, so 0x80FFFFFF becomes 0xFFFFFFFF.
    const std::vector<uint32_t> pixels = { 0xFF102030, 0x80FFFFFF, 0x00000000, 0xC0A0B0C0, 0xFF000000, 0x01020304 };
    ASSERT_TRUE(write_test_png(scratch.native("alpha.png"), 3, 2, pixels));
    ASSERT_TRUE(write_test_png(scratch.native("opaque.png"), 3, 2, pixels, /*with_alpha=*/false));
    IMAGE image;
    IMAGE_IMPORTER_PNG importer;
    const PROPERTY_VALUE_LIST options;
    ASSERT_TRUE(importer.read_image(folder, FILE_NAME("alpha"), &image, 0, options));
    EXPECT_EQ(pixels_of(image), pixels);
    ASSERT_TRUE(importer.read_image(folder, FILE_NAME("opaque"), &image, 0, options));
    std::vector<uint32_t> opaque;
    for (uint32_t pixel : pixels)
        opaque.push_back(pixel | 0xFF000000);
    EXPECT_EQ(pixels_of(image), opaque);
}

// Grey values are spread over the full range and copied to red, green and blue. With 2 bits the
// step is 255 / 3 = 85, so 1 becomes 0x55 and 2 becomes 0xAA; with 8 bits the value is kept.
TEST(IMAGE_IMPORTER_PNG, grey_pictures_are_widened_to_32_bits)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(write_test_grey_png(scratch.native("grey8.png"), 3, 1, { 0x00, 0x7F, 0xFF }, 8));
    ASSERT_TRUE(write_test_grey_png(scratch.native("grey2.png"), 4, 1, { 0, 1, 2, 3 }, 2));
    IMAGE image;
    IMAGE_IMPORTER_PNG importer;
    ASSERT_TRUE(importer.read_image(folder, FILE_NAME("grey8"), &image, 0, PROPERTY_VALUE_LIST()));
    EXPECT_EQ(pixels_of(image), (std::vector<uint32_t> { 0xFF000000, 0xFF7F7F7F, 0xFFFFFFFF }));
    ASSERT_TRUE(importer.read_image(folder, FILE_NAME("grey2"), &image, 0, PROPERTY_VALUE_LIST()));
    EXPECT_EQ(pixels_of(image), (std::vector<uint32_t> { 0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF }));
}

TEST(IMAGE_IMPORTER_PNG, damaged_files_are_refused)
{
    SCRATCH_FOLDER scratch;
    ASSERT_TRUE(write_test_png(scratch.native("good.png"), 4, 4, std::vector<uint32_t>(16, 0xFF00FF00)));
    const BYTES good = scratch.read("good.png");
    ASSERT_TRUE(write_test_png(scratch.native("wide.png"), 40000, 1, std::vector<uint32_t>(40000, 0xFF00FF00)));
    struct CASE {
        const char* what;
        BYTES bytes;
    };
    // 20 bytes stop inside the header chunk, after the width. Taking 20 off the end removes more
    // than the closing chunk, which is 12 bytes long, so the chunk before it is damaged too.
    const CASE cases[] = {
        { "empty", {} },
        { "three bytes", BYTES(good.begin(), good.begin() + 3) },
        { "not a PNG signature", BYTES { 0x89, 'P', 'N', 'X', 0, 0, 0, 0 } },
        { "cut in the header", BYTES(good.begin(), good.begin() + 20) },
        { "cut in the data", BYTES(good.begin(), good.end() - 20) },
        { "wider than any picture", scratch.read("wide.png") },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        IMAGE image;
        IMAGE_IMPORTER_PNG importer;
        EXPECT_FALSE(read_bytes(importer, c.bytes, image));
        // The bound is 4 and not 0 because a file cut in its data may already have given the image
        // its proper width of 4.
        EXPECT_LE(image.get_width(), 4) << "nothing allocated for a refused size";
    }
}

// [SECTION] GIF

TEST(IMAGE_IMPORTER_GIF, first_image_on_the_logical_screen)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    // A 2 x 2 image placed at (1, 1) on a 4 x 3 screen. The picture takes the size of the screen,
    // so image pixel (0, 0) is word 1 x 4 + 1 = 5 of the result and pixel (1, 1) is word 10; the
    // other two have the transparent index 1.
    TEST_GIF gif;
    gif.screen_width = 4;
    gif.screen_height = 3;
    gif.palette = { 0x102030, 0xFFFFFF };
    gif.left = 1;
    gif.top = 1;
    gif.rows = { { 0, 1 }, { 1, 0 } };
    gif.transparent_index = 1;
    ASSERT_TRUE(write_test_gif(scratch.native("screen.gif"), gif));
    IMAGE image;
    ASSERT_TRUE(image.load(folder, STRING("screen"), 0));
    // Outside the image: never written, left transparent black; index 1 is
    // the transparent one.
    EXPECT_EQ(pixels_of(image), (std::vector<uint32_t> { 0, 0, 0, 0, 0, 0xFF102030, 0, 0, 0, 0, 0xFF102030, 0 }));
}

TEST(IMAGE_IMPORTER_GIF, interlaced_rows_land_in_display_order)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    TEST_GIF gif;
    gif.screen_width = 1;
    gif.screen_height = 10;
    // Colour n is the number n and row n uses index n, so a pixel tells which row it came from.
    // Interlaced rows are stored as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9; a reader that
    // ignored this would show 8 in the second row.
    gif.palette = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };
    for (uint8_t row = 0; row < 10; ++row)
        gif.rows.push_back({ row });
    gif.interlaced = true;
    ASSERT_TRUE(write_test_gif(scratch.native("interlaced.gif"), gif));
    IMAGE image;
    IMAGE_IMPORTER_GIF importer;
    ASSERT_TRUE(importer.read_image(folder, FILE_NAME("interlaced"), &image, 0, PROPERTY_VALUE_LIST()));
    for (int16_t y = 0; y < 10; ++y)
        EXPECT_EQ(image.get_pixel(0, y), 0xFF000000u | uint32_t(y)) << y;
}

// A 3 x 3 image at (1, 1) on a 2 x 2 screen has only its first pixel on the screen, which gives
// the single 0xFFAAAAAA. Index 3 falls outside the screen there, so a second file puts it at (0,
// 0), where the lookup beyond the two colours must leave the pixel transparent.
TEST(IMAGE_IMPORTER_GIF, indices_and_rectangles_beyond_their_limits_stay_inside)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    TEST_GIF gif;
    gif.screen_width = 2;
    gif.screen_height = 2;
    gif.palette = { 0xAAAAAA, 0xBBBBBB };
    gif.left = 1;
    gif.top = 1;
    gif.rows = { { 0, 1, 0 }, { 3, 1, 1 }, { 1, 1, 1 } }; // index 3 beyond a two-colour map
    ASSERT_TRUE(write_test_gif(scratch.native("beyond.gif"), gif));
    IMAGE image;
    IMAGE_IMPORTER_GIF importer;
    ASSERT_TRUE(importer.read_image(folder, FILE_NAME("beyond"), &image, 0, PROPERTY_VALUE_LIST()));
    EXPECT_EQ(pixels_of(image), (std::vector<uint32_t> { 0, 0, 0, 0xFFAAAAAA }));
    gif.rows = { { 3 } };
    gif.left = 0;
    gif.top = 0;
    ASSERT_TRUE(write_test_gif(scratch.native("index.gif"), gif));
    ASSERT_TRUE(importer.read_image(folder, FILE_NAME("index"), &image, 0, PROPERTY_VALUE_LIST()));
    EXPECT_EQ(image.get_pixel(0, 0), 0u) << "an index beyond the map reads nothing from beyond it";

    const BYTES good = scratch.read("index.gif");
    EXPECT_FALSE(read_bytes(importer, BYTES(good.begin(), good.begin() + 20), image)) << "cut short";
    EXPECT_FALSE(read_bytes(importer, BYTES { 'G', 'I', 'F', '8', '9', 'a' }, image));

    // Found by fuzzing: a 5 x 2304 screen whose image claims 23097 x 53560
    // pixels. It is refused before anything is allocated for the frame.
    const BYTES huge_frame = { 0x47, 0x49, 0x46, 0x38, 0x37, 0x61, 0x05, 0x00, 0x00, 0x09, 0xF1, 0x00, 0x00, 0x00,
        0x00, 0x00, 0xFF, 0x00, 0x00, 0x40, 0x00, 0x3B, 0x00, 0x00, 0xFF, 0x21, 0xF9, 0x04, 0x01, 0x40, 0x00, 0x03,
        0x00, 0x2C, 0x01, 0x00, 0x32, 0xC0, 0x39, 0x5A, 0x38, 0xD1, 0x14, 0x00, 0x3B };
    EXPECT_FALSE(read_bytes(importer, huge_frame, image));
}

// [SECTION] JPEG

namespace {

// A size of 0 leaves its option out altogether, so a test can ask for a width alone or for no
// size. A negative size is not 0 and is passed on to the importer.
PROPERTY_VALUE_LIST size_options(int32_t width, int32_t height)
{
    PROPERTY_VALUE_LIST options;
    if (width)
        options.set(four_char_code("widt"), TYPED_VALUE(width));
    if (height)
        options.set(four_char_code("heig"), TYPED_VALUE(height));
    return options;
}

// Writes a grey JPEG whose value at (x, y) is (x * 50 + y * 10) % 256, so neighbouring pixels of a
// small picture differ clearly. The multiplication by 0x010101 copies the value into the three
// colour bytes. ASSERT_TRUE leaves only this helper on failure; the calling test goes on.
void write_test_jpeg(FOLDER& folder, const char* name, int16_t width, int16_t height)
{
    IMAGE image;
    image.allocate(width, height);
    for (int16_t y = 0; y < height; ++y)
        for (int16_t x = 0; x < width; ++x)
            set_pixel(image, x, y, 0xFF000000u | 0x010101u * uint32_t((x * 50 + y * 10) % 256));
    IMAGE_IMPORTER_JPEG importer;
    ASSERT_TRUE(importer.write_image(folder, FILE_NAME(name), &image, PROPERTY_VALUE_LIST()));
}

} // namespace

// Scaled pictures are compared with the same file decoded at its natural size, not with the
// colours written, so the loss from JPEG does not matter and the pixels can match exactly. The
// first and last columns and rows stay at the edges: 4 to 2 takes columns 0 and 3, and 2 to 4
// takes 0, 0, 0, 1, which is x * (2 - 1) / (4 - 1) rounded down.
TEST(IMAGE_IMPORTER_JPEG, nearest_neighbour_keeps_the_first_row_that_lands)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    write_test_jpeg(folder, "four", 4, 4);
    write_test_jpeg(folder, "two", 2, 2);
    IMAGE_IMPORTER_JPEG importer;
    IMAGE natural;
    ASSERT_TRUE(importer.read_image(folder, FILE_NAME("four"), &natural, IMAGE_BASE::LOAD_NATURAL_SIZE, {}));
    ASSERT_EQ(natural.get_width(), 4);
    // The decoded colours are near the written ones (the format is lossy).
    EXPECT_NEAR(double((natural.get_pixel(3, 0) >> 16) & 0xFF), 150.0, 4.0);

    IMAGE reduced;
    ASSERT_TRUE(importer.read_image(folder, FILE_NAME("four"), &reduced, 0, size_options(2, 2)));
    EXPECT_EQ(pixels_of(reduced), (std::vector<uint32_t> { natural.get_pixel(0, 0), natural.get_pixel(3, 0),
                                     natural.get_pixel(0, 3), natural.get_pixel(3, 3) }));

    IMAGE small;
    ASSERT_TRUE(importer.read_image(folder, FILE_NAME("two"), &small, IMAGE_BASE::LOAD_NATURAL_SIZE, {}));
    IMAGE enlarged;
    ASSERT_TRUE(importer.read_image(folder, FILE_NAME("two"), &enlarged, 0, size_options(4, 4)));
    for (int16_t y = 0; y < 4; ++y)
        for (int16_t x = 0; x < 4; ++x)
            EXPECT_EQ(enlarged.get_pixel(x, y), small.get_pixel(x < 3 ? 0 : 1, y < 3 ? 0 : 1)) << x << ", " << y;
}

TEST(IMAGE_IMPORTER_JPEG, requested_sizes)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    write_test_jpeg(folder, "wide", 400, 200);
    struct CASE {
        const char* what;
        uint32_t flags;
        int32_t width;
        int32_t height;
        int16_t expected_width;
        int16_t expected_height;
    };
    // A request that cannot be used is ignored as a whole: with a width of -5 the valid height of
    // 10 does not count either. With the aspect kept, the width alone fixes the height.
    const CASE cases[] = {
        { "keep aspect: h = 100 x 200 / 400", IMAGE_BASE::LOAD_KEEP_ASPECT, 100, 0, 100, 50 },
        { "both given", 0, 30, 70, 30, 70 },
        { "natural size wins over a request", IMAGE_BASE::LOAD_NATURAL_SIZE, 30, 70, 400, 200 },
        { "no size asked for: the natural size", 0, 0, 0, 400, 200 },
        { "a scale of 0 by aspect: the natural size", IMAGE_BASE::LOAD_KEEP_ASPECT, 0, 0, 400, 200 },
        { "a negative width: the natural size", 0, -5, 10, 400, 200 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        IMAGE image;
        IMAGE_IMPORTER_JPEG importer;
        ASSERT_TRUE(importer.read_image(folder, FILE_NAME("wide"), &image, c.flags, size_options(c.width, c.height)));
        EXPECT_EQ(image.get_width(), c.expected_width);
        EXPECT_EQ(image.get_height(), c.expected_height);
    }
}

TEST(IMAGE_IMPORTER_JPEG, damaged_files_are_refused)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    write_test_jpeg(folder, "good", 8, 8);
    const BYTES good = scratch.read("good.jpg");
    IMAGE_IMPORTER_JPEG importer;
    IMAGE image;
    EXPECT_FALSE(read_bytes(importer, {}, image));
    EXPECT_FALSE(read_bytes(importer, BYTES(good.begin(), good.begin() + 30), image));
    // Only the start and end markers, with no picture between them.
    EXPECT_FALSE(read_bytes(importer, BYTES { 0xFF, 0xD8, 0xFF, 0xD9 }, image));
    EXPECT_FALSE(read_bytes(importer, BYTES(good.begin(), good.end() - 40), image)) << "cut in the scan";
    // The whole file is read last, with the same importer and image. This shows that the refusals
    // came from the damage and that a failed read does not spoil the next one.
    EXPECT_TRUE(read_bytes(importer, good, image));
}

// [SECTION] Loading

TEST(IMAGE_BASE_LOAD, importers_are_asked_in_order)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(write_test_png(scratch.native("both.png"), 1, 1, { 0xFF0000FF }));
    IMAGE pcx;
    fill_image(pcx, 1, 1, 0xFFFF0000);
    IMAGE_IMPORTER_PCX pcx_importer;
    // The PCX importer writes both.rgn, so two files now answer to the same name. One is blue and
    // the other red, and the colour tells which was loaded.
    ASSERT_TRUE(pcx_importer.write_image(folder, FILE_NAME("both"), &pcx, PROPERTY_VALUE_LIST()));
    // The extensions are crossed: PCX pictures are stored under .rgn, and here RGN data lies under
    // .pcx.
    scratch.write("rgn.pcx", rgn_file(1, 1, 0x7E0, { 0xF800 }));
    struct CASE {
        const char* name;
        bool loaded;
        uint32_t pixel;
    };
    const CASE cases[] = {
        { "both", true, 0xFF0000FF }, // the PNG file is asked for first
        { "rgn", true, 0xFFF80000 },  // an RGN picture under .pcx
        { "missing", false, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        IMAGE image;
        ASSERT_EQ(image.load(folder, STRING(c.name), 0), c.loaded);
        if (c.loaded) {
            EXPECT_EQ(image.get_pixel(0, 0), c.pixel);
        }
    }
}

// When the name is that of a folder, load takes a picture from inside it. Any of the three colours
// is accepted, so the test does not depend on which one is picked, and it does not prove that each
// can be. A folder with no readable picture makes load return false.
TEST(IMAGE_BASE_LOAD, a_folder_of_alternatives_gives_one_of_its_pictures)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    scratch.make_folder("choice");
    const uint32_t colours[] = { 0xFF111111, 0xFF222222, 0xFF333333 };
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(write_test_png(scratch.native("choice/option" + std::to_string(i) + ".png"), 1, 1, { colours[i] }));
    for (int attempt = 0; attempt < 5; ++attempt) {
        IMAGE image;
        ASSERT_TRUE(image.load(folder, STRING("choice"), 0));
        const uint32_t pixel = image.get_pixel(0, 0);
        EXPECT_TRUE(pixel == colours[0] || pixel == colours[1] || pixel == colours[2]);
    }
    scratch.make_folder("unreadable");
    scratch.write("unreadable/a.png", "not a picture");
    scratch.write("unreadable/b.txt", "nor this");
    IMAGE image;
    EXPECT_FALSE(image.load(folder, STRING("unreadable"), 0));
}
