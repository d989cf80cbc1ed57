// Blits, fills, tiles and snapshots of IMAGE_BASE (declared in
// tqos/system/image_base.h). Each operation clips once (clip_blit), takes
// the row addresses once, then walks rows with the stride; a uniform source
// is drawn as a fill.

#include "tqos/system/image_base.h"

#include "ui/drawing/pixel_blending.h"

#include <algorithm>
#include <cstring>

// A picture of one colour laid over as a fill. At full opacity its own
// alpha counts, as every pixel's does in a blended blit: a clear picture
// (the face of a clickable label) leaves the target as it was instead of
// filling it with its colour.
static void blend_uniform(uint16_t width, uint16_t height, COLOUR colour, uint32_t* to, uint16_t stride, uint8_t alpha)
{
    const uint8_t own = colour.get_alpha();
    if (own == 0 || alpha == 0)
        return;
    if (alpha == 255 && own < 255)
        blend_colour(width, height, COLOUR(colour.get_word() | 0xFF000000u), to, stride, own);
    else
        blend_colour(width, height, colour, to, stride, alpha);
}

void IMAGE_BASE::draw_image(int16_t x, int16_t y, IMAGE_BASE* source, uint32_t mode, uint8_t alpha)
{
    if (!source || source->get_width() == 0)
        return;
    RECTANGLE area(x, y, source->get_width(), source->get_height());
    int16_t skip_x = 0;
    int16_t skip_y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    if (!clip_blit(area, skip_x, skip_y, width, height))
        return;
    uint16_t source_stride = 0;
    uint16_t stride = 0;
    const uint32_t* from = source->region_address_for_read(RECTANGLE(skip_x, skip_y, width, height), source_stride);
    uint32_t* to = region_address(area, stride);
    if (from && to) {
        if (mode != BLEND)
            copy_pixels(width, height, from, source_stride, to, stride);
        else if (source->is_uniform())
            blend_uniform(width, height, source->get_uniform_colour(), to, stride, alpha);
        else
            blend_block(width, height, from, source_stride, to, stride, alpha);
    }
    end_write();
    source->end_write();
}

void IMAGE_BASE::draw_image_keyed(int16_t x, int16_t y, IMAGE_BASE& source, COLOUR key)
{
    if (source.get_width() == 0)
        return;
    RECTANGLE area(x, y, source.get_width(), source.get_height());
    int16_t skip_x = 0;
    int16_t skip_y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    if (!clip_blit(area, skip_x, skip_y, width, height))
        return;
    uint16_t source_stride = 0;
    uint16_t stride = 0;
    const uint32_t* from = source.region_address_for_read(RECTANGLE(skip_x, skip_y, width, height), source_stride);
    uint32_t* to = region_address(area, stride);
    const uint32_t transparent = key.get_word();
    for (uint16_t row = 0; from && to && row < height; ++row, from += source_stride, to += stride)
        for (uint16_t column = 0; column < width; ++column)
            if (from[column] != transparent)
                to[column] = from[column];
    end_write();
    source.end_write();
}

void IMAGE_BASE::fill_rectangle_alpha(const RECTANGLE& area, COLOUR colour, uint8_t alpha)
{
    RECTANGLE visible = area;
    int16_t skip_x = 0;
    int16_t skip_y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    if (!clip_blit(visible, skip_x, skip_y, width, height))
        return;
    uint16_t stride = 0;
    uint32_t* to = region_address(visible, stride);
    if (to)
        fill_colour_kernel(width, height, &colour, alpha, to, stride);
    end_write();
}

void IMAGE_BASE::tile(const RECTANGLE& area, IMAGE_BASE& source, uint32_t mode)
{
    const int16_t source_width = source.get_width();
    const int16_t source_height = source.get_height();
    if (source_width <= 0 || source_height <= 0)
        return;
    RECTANGLE visible = area;
    int16_t skip_x = 0;
    int16_t skip_y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    if (!clip_blit(visible, skip_x, skip_y, width, height))
        return;
    if (mode != COPY && mode != BLEND)
        return;
    if (source.is_uniform()) {
        const COLOUR colour = source.get_uniform_colour();
        // A clear picture laid over leaves the target exactly as it was.
        if (mode == BLEND && colour.get_alpha() == 0)
            return;
        fill_rectangle_alpha(visible, colour, mode == COPY ? 255 : colour.get_alpha());
        return;
    }
    uint16_t source_stride = 0;
    uint16_t stride = 0;
    const uint32_t* pattern = source.region_address_for_read(RECTANGLE(source_width, source_height), source_stride);
    uint32_t* to = region_address(visible, stride);
    // The pattern stays anchored at the unclipped corner: the first visible
    // pixel takes the source pixel that lies under it there.
    const int32_t first_column = skip_x % source_width;
    int32_t source_row = skip_y % source_height;
    for (uint16_t row = 0; pattern && to && row < height; ++row, to += stride) {
        const uint32_t* from = pattern + size_t(source_row) * source_stride;
        int32_t column = first_column;
        // Whole runs of the source row at a time.
        for (int32_t done = 0; done < width;) {
            const int32_t run = std::min<int32_t>(source_width - column, width - done);
            if (mode == COPY)
                memcpy(to + done, from + column, size_t(run) * sizeof(uint32_t));
            else
                blend_pixels(to + done, from + column, run);
            done += run;
            column = 0;
        }
        if (++source_row == source_height)
            source_row = 0;
    }
    end_write();
    source.end_write();
}

void IMAGE_BASE::copy_region_from(IMAGE_BASE* source, const RECTANGLE& area)
{
    if (!source)
        return;
    allocate(area.width, area.height);
    if (get_width() == 0)
        return;
    // Only the part of the area that lies on the source is copied; the
    // rest of the snapshot is transparent black rather than bytes read from
    // beyond the source's buffer.
    RECTANGLE bounds;
    source->get_bounds(bounds);
    RECTANGLE present = area;
    intersect_rectangles(present, bounds);
    uint16_t stride = 0;
    uint32_t* to = region_address(RECTANGLE(get_width(), get_height()), stride);
    if (to && !(present == area))
        for (int16_t row = 0; row < get_height(); ++row)
            memset(to + size_t(row) * stride, 0, size_t(get_width()) * sizeof(uint32_t));
    if (to && !present.is_empty()) {
        uint16_t source_stride = 0;
        const uint32_t* from = source->region_address_for_read(present, source_stride);
        uint32_t* corner = to + size_t(present.top - area.top) * stride + size_t(present.left - area.left);
        if (from)
            copy_pixels(uint16_t(present.width), uint16_t(present.height), from, source_stride, corner, stride);
    }
    end_write();
    source->end_write();
}
