#pragma once
#include "tqos/system/image_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Small pictures for the drawing tests: made in memory, read back pixel by
// pixel or as rows of text ('#' where the ink is, '.' elsewhere) that show
// a shape at a glance in a failure message.

inline void fill_image(IMAGE& image, int16_t width, int16_t height, uint32_t colour)
{
    image.resize_and_fill(width, height, COLOUR(colour));
}

inline void set_pixel(IMAGE& image, int16_t x, int16_t y, uint32_t colour)
{
    uint16_t stride = 0;
    uint32_t* pixel = image.region_address(RECTANGLE(x, y, 1, 1), stride);
    ASSERT_NE(pixel, nullptr);
    *pixel = colour;
}

// Pixels from rows of text: each character names a colour in the legend.
inline void image_from_rows(IMAGE& image, const std::vector<std::string>& rows,
    const std::vector<std::pair<char, uint32_t>>& legend)
{
    image.allocate(int16_t(rows[0].size()), int16_t(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            for (const auto& [character, colour] : legend)
                if (rows[y][x] == character)
                    set_pixel(image, int16_t(x), int16_t(y), colour);
}

inline std::vector<std::string> rows_of(const IMAGE& image, uint32_t ink)
{
    std::vector<std::string> rows;
    for (int16_t y = 0; y < image.get_height(); ++y) {
        std::string row;
        for (int16_t x = 0; x < image.get_width(); ++x)
            row += image.get_pixel(x, y) == ink ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The picture's pixels, row by row. Copied a row at a time: a window's
// million pixels read one call each were most of the time of a golden
// comparison under the sanitizers.
inline std::vector<uint32_t> pixels_of(const IMAGE& image)
{
    const size_t width = size_t(std::max<int16_t>(image.get_width(), 0));
    const size_t height = size_t(std::max<int16_t>(image.get_height(), 0));
    const uint32_t* rows = image.get_pixels();
    if (!rows)
        return std::vector<uint32_t>(width * height, 0);
    // An IMAGE's rows lie one after another, its stride its width.
    return std::vector<uint32_t>(rows, rows + width * height);
}

// A PNG file of the pixels (8-bit RGBA), written with libpng directly so
// that the importer under test never checks its own writer.
bool write_test_png(const std::string& path, int32_t width, int32_t height, const std::vector<uint32_t>& pixels,
    bool with_alpha = true);
// A grey PNG of `bit_depth` (1, 2, 4 or 8) bits a sample.
bool write_test_grey_png(
    const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& samples, int bit_depth);

// A GIF file with a global colour table and one image placed at (left,
// top) on the logical screen; `rows` are the image's index rows in display
// order (written in pass order when interlaced). A transparent index below
// 0 writes no graphics control extension.
struct TEST_GIF {
    int32_t screen_width = 0;
    int32_t screen_height = 0;
    std::vector<uint32_t> palette; // 0x00RRGGBB, a power of two long
    int32_t left = 0;
    int32_t top = 0;
    std::vector<std::vector<uint8_t>> rows;
    int32_t transparent_index = -1;
    bool interlaced = false;
};
bool write_test_gif(const std::string& path, const TEST_GIF& gif);
