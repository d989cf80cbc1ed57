#include "tqos/system/image_base.h"

#include "tqos/system/memory.h"

#include <cstring>

// [SECTION] IMAGE_BASE

IMAGE_BASE::~IMAGE_BASE() = default;

IMAGE_BASE_ARRAY::~IMAGE_BASE_ARRAY() = default;

bool IMAGE_BASE::write(OUTPUT_STREAM&) const
{
    return false;
}

bool IMAGE_BASE::read(INPUT_STREAM&)
{
    return false;
}

bool IMAGE_BASE::resize_and_fill(int16_t, int16_t, COLOUR)
{
    return false;
}

bool IMAGE_BASE::allocate_pixels(int16_t, int16_t)
{
    return false;
}

void IMAGE_BASE::free_pixels() { }

uint32_t* IMAGE_BASE::pixel_address_for_drawing(const RECTANGLE& area, int16_t& stride)
{
    return pixel_address(area, stride);
}

uint32_t* IMAGE_BASE::address_in(
    uint32_t* pixels, int16_t columns, int16_t rows, int16_t row_stride, const RECTANGLE& area) const
{
    if (!pixels)
        return nullptr;
    const int32_t x = int32_t(area.left) + origin.x;
    const int32_t y = int32_t(area.top) + origin.y;
    if (x < 0 || y < 0 || x >= columns || y >= rows)
        return nullptr;
    return pixels + size_t(y) * size_t(row_stride) + size_t(x);
}

// [SECTION] IMAGE

IMAGE::~IMAGE()
{
    free_pixels();
}

bool IMAGE::allocate_pixels(int16_t new_width, int16_t new_height)
{
    free_pixels();
    if (new_width < 1 || new_height < 1)
        return false;
    const size_t bytes = size_t(new_width) * size_t(new_height) * sizeof(uint32_t);
    pixels = static_cast<uint32_t*>(allocate_memory(bytes));
    memset(pixels, 0, bytes);
    image_width = new_width;
    image_height = new_height;
    return true;
}

bool IMAGE::resize_and_fill(int16_t new_width, int16_t new_height, COLOUR colour)
{
    if (!allocate_pixels(new_width, new_height))
        return false;
    const size_t count = size_t(new_width) * size_t(new_height);
    for (size_t i = 0; i < count; ++i)
        pixels[i] = colour.get_word();
    return true;
}

void IMAGE::free_pixels()
{
    release_memory(pixels);
    pixels = nullptr;
    image_width = 0;
    image_height = 0;
}

uint32_t* IMAGE::pixel_address(const RECTANGLE& area, int16_t& stride)
{
    stride = image_width;
    return address_in(pixels, image_width, image_height, image_width, area);
}
