// Lines, borders and grids of IMAGE_BASE (declared in
// tqos/system/image_base.h). Straight lines clip once through clip_blit;
// the Bresenham line tests each pixel against the clip instead.

#include "tqos/system/image_base.h"

#include <utility>

// The pixel with the colour laid over it at opacity a below 255: red,
// green and blue by exact division by 255, alpha opaque.
static inline uint32_t line_blend(uint32_t pixel, uint32_t colour, uint32_t a)
{
    const uint32_t keep = 255 - a;
    const uint32_t red = (((pixel >> 16) & 0xFF) * keep + ((colour >> 16) & 0xFF) * a) / 255;
    const uint32_t green = (((pixel >> 8) & 0xFF) * keep + ((colour >> 8) & 0xFF) * a) / 255;
    const uint32_t blue = ((pixel & 0xFF) * keep + (colour & 0xFF) * a) / 255;
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

// The length of the drawn part of each dash period; a period below 1 is
// no pattern at all, so the line is solid.
static inline bool is_dash_pixel(bool dashed, int8_t period, uint8_t gap, int32_t counter)
{
    if (!dashed || period < 1)
        return true;
    const int8_t on_length = int8_t(period - gap);
    return counter % period < on_length;
}

void IMAGE_BASE::draw_line(const RECTANGLE& area, int16_t thickness, COLOUR colour, uint8_t alpha)
{
    RECTANGLE band = area;
    bool single_column = false;
    if (band.height == 1) {
        if (thickness > 1) {
            band.top = RECTANGLE::narrow(int32_t(band.top) - thickness / 2);
            band.height = thickness;
        }
    } else if (thickness < 2) {
        single_column = true;
    } else {
        band.left = RECTANGLE::narrow(int32_t(band.left) - thickness / 2);
        band.width = thickness;
    }
    int16_t skip_x = 0;
    int16_t skip_y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    if (!clip_blit(band, skip_x, skip_y, width, height))
        return;
    if (single_column)
        width = 1;
    uint16_t stride = 0;
    uint32_t* row = region_address(band, stride);
    const uint32_t word = colour.get_word();
    for (uint16_t y = 0; row && y < height; ++y, row += stride) {
        for (uint16_t x = 0; x < width; ++x)
            row[x] = alpha == 255 ? word : line_blend(row[x], word, alpha);
    }
    end_write();
}

// A straight line one pixel thick, clipped once: a row or a column. The
// dash phase starts at the first visible pixel.
static void draw_straight_line(
    IMAGE_BASE& image, const RECTANGLE& area, COLOUR colour, bool dashed, int8_t period, uint8_t gap, bool vertical)
{
    RECTANGLE line = area;
    int16_t skip_x = 0;
    int16_t skip_y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    if (!image.clip_blit(line, skip_x, skip_y, width, height))
        return;
    uint16_t stride = 0;
    uint32_t* first = image.region_address(line, stride);
    const uint16_t count = vertical ? height : width;
    const size_t step = vertical ? stride : 1;
    for (uint16_t i = 0; first && i < count; ++i)
        if (is_dash_pixel(dashed, period, gap, i))
            first[i * step] = colour.get_word();
    image.end_write();
}

void IMAGE_BASE::draw_horizontal_line(const RECTANGLE& area, COLOUR colour, bool dashed, int8_t period, uint8_t gap)
{
    draw_straight_line(*this, area, colour, dashed, period, gap, /*vertical=*/false);
}

void IMAGE_BASE::draw_vertical_line(const RECTANGLE& area, COLOUR colour, bool dashed, int8_t period, uint8_t gap)
{
    draw_straight_line(*this, area, colour, dashed, period, gap, /*vertical=*/true);
}

void IMAGE_BASE::draw_bresenham_line(
    COORDINATE from, COORDINATE to, COLOUR colour, bool dashed, int8_t period, uint8_t gap)
{
    RECTANGLE bounds;
    get_bounds(bounds);
    uint16_t stride = 0;
    uint32_t* buffer = region_address(bounds, stride);
    if (!buffer) {
        end_write();
        return;
    }
    const RECTANGLE clip_area = get_clip_rectangle();
    const COORDINATE shift = get_origin();
    const uint32_t word = colour.get_word();
    // The clip lies inside the buffer, so a pixel inside the clip is a
    // pixel of the buffer.
    auto plot = [&](int32_t x, int32_t y) {
        if (x < clip_area.left || y < clip_area.top || x > clip_area.wide_right() || y > clip_area.wide_bottom())
            return false;
        buffer[size_t(y + shift.y) * stride + size_t(x + shift.x)] = word;
        return true;
    };
    const int32_t across = from.x > to.x ? from.x - to.x : to.x - from.x;
    const int32_t down = from.y > to.y ? from.y - to.y : to.y - from.y;
    const bool steep = across < down;
    if (steep ? from.y > to.y : from.x > to.x)
        std::swap(from, to);
    // Along the long axis (a) and the short one (b).
    int32_t a = steep ? from.y : from.x;
    int32_t b = steep ? from.x : from.y;
    const int32_t a_end = steep ? to.y : to.x;
    const int32_t b_step = steep ? (to.x > from.x ? 1 : -1) : (to.y > from.y ? 1 : -1);
    const int32_t long_delta = steep ? down : across;
    const int32_t short_delta = steep ? across : down;
    int32_t error = 2 * short_delta - long_delta;
    int32_t counter = (steep ? plot(b, a) : plot(a, b)) ? 1 : 0;
    for (++a; a <= a_end; ++a) {
        if (int16_t(error) >= 0) {
            b += b_step;
            error += 2 * (short_delta - long_delta);
        } else {
            error += 2 * short_delta;
        }
        if (is_dash_pixel(dashed, period, gap, counter)) {
            if (steep)
                plot(b, a);
            else
                plot(a, b);
        }
        ++counter;
    }
    end_write();
}

void IMAGE_BASE::draw_corner_to_corner_line(
    const RECTANGLE& area, COLOUR colour, int16_t thickness, bool dashed, int8_t period, uint8_t gap)
{
    if (thickness < 2) {
        if (area.height == 1)
            draw_horizontal_line(area, colour, dashed, period, gap);
        else if (area.width == 1)
            draw_vertical_line(area, colour, dashed, period, gap);
        else
            draw_bresenham_line(COORDINATE(area.left, area.top),
                COORDINATE(RECTANGLE::narrow(area.wide_right()), RECTANGLE::narrow(area.wide_bottom())), colour, dashed,
                period, gap);
        return;
    }
    const int32_t half = thickness / 2;
    const bool steep = area.width <= area.height;
    for (int32_t k = 0; k < thickness; ++k) {
        RECTANGLE copy;
        if (steep)
            copy.set_corners(RECTANGLE::narrow(area.left - half + k), area.top,
                RECTANGLE::narrow(area.wide_right() - half + k), RECTANGLE::narrow(area.wide_bottom()));
        else
            copy.set_corners(area.left, RECTANGLE::narrow(area.top - half + k),
                RECTANGLE::narrow(area.wide_right()), RECTANGLE::narrow(area.wide_bottom() - half + k));
        draw_corner_to_corner_line(copy, colour, 1, dashed, period, gap);
    }
}

void IMAGE_BASE::draw_border(const RECTANGLE& area, int16_t thickness, COLOUR colour, uint8_t alpha, uint32_t sides)
{
    if (thickness <= 1) {
        if (sides & TOP_SIDE)
            draw_line(RECTANGLE(area.left, area.top, area.width, 1), 1, colour, alpha);
        if (sides & BOTTOM_SIDE)
            draw_line(RECTANGLE(area.left, RECTANGLE::narrow(area.wide_bottom()), area.width, 1), 1, colour, alpha);
        if (area.height <= 1)
            return;
        // The corners belong to the top and bottom lines.
        const int16_t side_top = RECTANGLE::narrow(int32_t(area.top) + 1);
        const int16_t side_height = RECTANGLE::narrow(int32_t(area.height) - 2);
        if (sides & LEFT_SIDE)
            draw_line(RECTANGLE(area.left, side_top, 1, side_height), 1, colour, alpha);
        if (sides & RIGHT_SIDE)
            draw_line(RECTANGLE(RECTANGLE::narrow(area.wide_right()), side_top, 1, side_height), 1, colour, alpha);
        return;
    }
    // Centred on the area's edge, the odd pixel inside.
    const int32_t half = thickness >> 1;
    int32_t left = area.left - half;
    int32_t top = area.top - half;
    int32_t width = area.width + 2 * half;
    int32_t height = area.height + 2 * half;
    for (int16_t ring = 0; ring < thickness; ++ring, ++left, ++top, width -= 2, height -= 2)
        draw_border(RECTANGLE(RECTANGLE::narrow(left), RECTANGLE::narrow(top), RECTANGLE::narrow(width),
                        RECTANGLE::narrow(height)),
            1, colour, alpha, sides);
}

void IMAGE_BASE::draw_grid(
    const RECTANGLE& area, int16_t step_x, int16_t step_y, int16_t thickness, COLOUR colour, uint8_t alpha)
{
    // A width that is a multiple of the step puts the last line one pixel
    // beyond the area; the clip decides whether it shows.
    if (step_x > 0) {
        const int32_t count = area.width / step_x + 1;
        for (int32_t i = 0; i < count; ++i)
            draw_line(RECTANGLE(RECTANGLE::narrow(area.left + i * step_x), area.top, 1, area.height), thickness,
                colour, alpha);
    }
    if (step_y > 0) {
        const int32_t count = area.height / step_y + 1;
        for (int32_t i = 0; i < count; ++i)
            draw_line(RECTANGLE(area.left, RECTANGLE::narrow(area.top + i * step_y), area.width, 1), thickness,
                colour, alpha);
    }
}
