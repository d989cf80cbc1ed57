/*
 * Writes small PNG and GIF files for tests, using libpng and giflib directly. Both PNG writers go
 * through one template that owns the file and the libpng structures and asks a callback for the
 * bytes of each row. The GIF writer builds the palette, the optional transparency block and the
 * rows in the order the format stores them. Each writer answers false when the file cannot be
 * opened, written or closed.
 */
#include "ui/tests/drawing_test_support.h"

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <string>

// A PNG file of the given header written with libpng, each row made by
// fill_row(y, row) into a buffer of row_bytes (cleared before each row).
template <typename FILL_ROW>
static bool write_png_file(const std::string& path, int32_t width, int32_t height, int bit_depth, int colour_type,
    size_t row_bytes, FILL_ROW fill_row)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp returns 0 at first. With no error handlers given, a libpng error in a later call
    // jumps back here with a nonzero value and takes the same way out as a failed creation. The
    // null tests come first because png_jmpbuf needs a valid png.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, uint32_t(width), uint32_t(height), bit_depth, colour_type, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(row_bytes, 0);
    for (int32_t y = 0; y < height; ++y) {
        // The grey writer only ORs bits in, so leftovers of the previous row would show through.
        std::fill(row.begin(), row.end(), 0);
        fill_row(y, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only on closing, so a failed close counts as a failed
    // write.
    return fclose(file) == 0;
}

bool write_test_png(
    const std::string& path, int32_t width, int32_t height, const std::vector<uint32_t>& pixels, bool with_alpha)
{
    // The buffer has 4 bytes a pixel even without alpha; libpng then reads just the first 3 *
    // width of them.
    return write_png_file(path, width, height, 8, with_alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
        size_t(width) * 4, [&](int32_t y, std::vector<png_byte>& row) {
            // Through pointers: a window's million pixels indexed one call
            // at a time were most of a screenshot under the sanitizers.
            const uint32_t* from = pixels.data() + size_t(y) * size_t(width);
            png_byte* into = row.data();
            for (int32_t x = 0; x < width; ++x) {
                // The pixel is 0xAARRGGBB and PNG stores red first: 0x80112233 becomes 11 22 33
                // 80.
                const uint32_t pixel = from[x];
                *into++ = png_byte(pixel >> 16);
                *into++ = png_byte(pixel >> 8);
                *into++ = png_byte(pixel);
                if (with_alpha)
                    *into++ = png_byte(pixel >> 24);
            }
        });
}

bool write_test_gif(const std::string& path, const TEST_GIF& gif)
{
    int error = 0;
    GifFileType* file = EGifOpenFileName(path.c_str(), false, &error);
    if (!file)
        return false;
    std::vector<GifColorType> colours;
    for (uint32_t colour : gif.palette)
        colours.push_back(GifColorType { GifByteType(colour >> 16), GifByteType(colour >> 8), GifByteType(colour) });
    ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
    // From here on written stays false after the first failure, and the && skips the later write
    // calls.
    bool written = map && EGifPutScreenDesc(file, gif.screen_width, gif.screen_height, 8, 0, map) == GIF_OK;
    if (written && gif.transparent_index >= 0) {
        // The lowest bit of the first byte turns transparency on, the two zeros are the delay, and
        // the last byte is the index. The block has to precede its image.
        const GifByteType control[4] = { 1, 0, 0, GifByteType(gif.transparent_index) };
        written = EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
    }
    // The first row sets the width, so the other rows must be as long.
    const int width = gif.rows.empty() ? 0 : int(gif.rows[0].size());
    const int height = int(gif.rows.size());
    written = written && EGifPutImageDesc(file, gif.left, gif.top, width, height, gif.interlaced, nullptr) == GIF_OK;
    std::vector<int> order;
    if (gif.interlaced) {
        // giflib writes lines as they come, so interlacing is done here. Ten rows go out as 0 8,
        // 4, 2 6, 1 3 5 7 9.
        const int starts[] = { 0, 4, 2, 1 };
        const int steps[] = { 8, 8, 4, 2 };
        for (int pass = 0; pass < 4; ++pass)
            for (int row = starts[pass]; row < height; row += steps[pass])
                order.push_back(row);
    } else {
        for (int row = 0; row < height; ++row)
            order.push_back(row);
    }
    for (int row : order) {
        std::vector<GifPixelType> line(gif.rows[size_t(row)].begin(), gif.rows[size_t(row)].end());
        written = written && EGifPutLine(file, line.data(), width) == GIF_OK;
    }
    GifFreeMapObject(map);
    // The close stands before written so that it also runs after a failure.
    return EGifCloseFile(file, &error) == GIF_OK && written;
}

bool write_test_grey_png(
    const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& samples, int bit_depth)
{
    return write_png_file(path, width, height, bit_depth, PNG_COLOR_TYPE_GRAY, static_cast<size_t>(width),
        [&](int32_t y, std::vector<png_byte>& row) {
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t sample = samples[size_t(y) * size_t(width) + size_t(x)];
                const int32_t bit = x * bit_depth;
                // Samples are packed from the high bits down. At depth 2, x = 5 gives bit 10: byte
                // 1, shifted left by 8 - 2 - 2 = 4. A sample must fit its depth, or it spills into
                // its neighbour.
                row[size_t(bit / 8)] |= png_byte(sample << (8 - bit_depth - bit % 8));
            }
        });
}
