// The operations that change the colours of a whole picture or of a
// rectangle, on IMAGE_BASE (declared in tqos/system/image_base.h). Skin
// pictures are recoloured with them after loading.

#include "tqos/system/image_base.h"

#include "tqos/properties/symbol.h"
#include "ui/drawing/pixel_blending.h"

void IMAGE_BASE::darken_half(const RECTANGLE& area)
{
    RECTANGLE visible = area;
    int16_t skip_x = 0;
    int16_t skip_y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    if (!clip_blit(visible, skip_x, skip_y, width, height))
        return;
    uint16_t stride = 0;
    uint32_t* row = region_address(visible, stride);
    for (uint16_t y = 0; row && y < height; ++y, row += stride)
        for (uint16_t x = 0; x < width; ++x)
            row[x] = (row[x] & 0xFF000000u) | ((row[x] >> 1) & 0x007F7F7Fu);
    end_write();
}

// Walks every pixel of the buffer, whatever the origin and the clip.
template <typename CHANGE>
static void change_every_pixel(IMAGE_BASE& image, CHANGE change)
{
    const int16_t width = image.get_width();
    const int16_t height = image.get_height();
    if (width <= 0 || height <= 0)
        return;
    uint16_t stride = 0;
    uint32_t* row = image.pixel_address_for_write(RECTANGLE(width, height), stride);
    for (int16_t y = 0; row && y < height; ++y, row += stride)
        for (int16_t x = 0; x < width; ++x)
            row[x] = change(row[x]);
    image.end_write();
}

static uint32_t modulated(uint32_t pixel, uint32_t k)
{
    uint32_t result = 0;
    for (int32_t shift = 0; shift < 32; shift += 8)
        result |= ((((pixel >> shift) & 0xFF) * ((k >> shift) & 0xFF)) >> 8) << shift;
    return result;
}

void IMAGE_BASE::modulate(COLOUR k)
{
    change_every_pixel(*this, [k](uint32_t pixel) { return modulated(pixel, k.get_word()); });
    if (is_uniform())
        set_uniform_colour(COLOUR(modulated(get_uniform_colour().get_word(), k.get_word())));
}

// The colour with `alpha` in its alpha byte, as the source of blend_pixel.
static uint32_t with_alpha(COLOUR colour, uint32_t alpha)
{
    return (colour.get_word() & 0x00FFFFFFu) | alpha << 24;
}

void IMAGE_BASE::replace_colour(COLOUR base, uint8_t threshold)
{
    const COLOUR white = COLOUR::from_named_colour(SYMBOL("white"));
    const COLOUR black = COLOUR::from_named_colour(SYMBOL("black"));
    const uint32_t t = threshold;
    change_every_pixel(*this, [&](uint32_t pixel) {
        const uint32_t grey = (((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
        uint32_t result = base.get_word();
        // grey > t means t < 255, and grey < t means t > 0: no division
        // by zero.
        if (grey > t)
            blend_pixel(result, with_alpha(white, (grey - t) * 255 / (255 - t)));
        else if (grey < t)
            blend_pixel(result, with_alpha(black, (t - grey) * 255 / t));
        return (result & 0x00FFFFFFu) | (pixel & 0xFF000000u);
    });
    if (is_uniform())
        compute_uniform_colour();
}

void IMAGE_BASE::map_channels(COLOUR c1, COLOUR c2, COLOUR c3)
{
    change_every_pixel(*this, [&](uint32_t pixel) {
        uint32_t result = (c1.get_word() & 0x00FFFFFFu) | ((pixel >> 16) & 0xFF) << 24;
        blend_pixel(result, with_alpha(c2, (pixel >> 8) & 0xFF));
        blend_pixel(result, with_alpha(c3, pixel & 0xFF));
        return (result & 0x00FFFFFFu) | (pixel & 0xFF000000u);
    });
    if (is_uniform())
        compute_uniform_colour();
}
