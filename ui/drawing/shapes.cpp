// Anti-aliased rings and discs, the tinted frame and the random texture of
// IMAGE_BASE (declared in tqos/system/image_base.h).
//
// Circles are computed on a shared grid of 3 x 3 samples per pixel: the
// circle's octant is walked in half-sample steps, the covered samples are
// marked, and each pixel of the bounding box is shaded by how many of its
// nine samples are set. The grid and the frame's shade ramp are shared by
// every surface, so neither operation may be re-entered (one thread).

#include "tqos/system/image_base.h"

#include "tqos/system/random.h"

#include <algorithm>
#include <cstring>

// [SECTION] The coverage grid

static constexpr int32_t GRID_BYTES = 640000;
static uint8_t coverage_grid[GRID_BYTES];

namespace {

struct CIRCLE_GRID {
    int32_t side = 0;   // samples per row and per column: 6R + 3
    int32_t centre = 0; // 3R + 1

    explicit CIRCLE_GRID(int32_t radius) : side(6 * radius + 3), centre(3 * radius + 1)
    {
        memset(coverage_grid, 0, sizeof(coverage_grid));
    }

    // A run of `length` samples from (column, row) one step at a time;
    // samples that would leave the grid (a ring thicker than its radius)
    // are dropped.
    void mark_run(int32_t column, int32_t row, int32_t step_column, int32_t step_row, int32_t length) const
    {
        for (int32_t i = 0; i < length; ++i, column += step_column, row += step_row)
            if (column >= 0 && row >= 0 && column < side && row < side)
                coverage_grid[row * side + column] = 1;
    }

    void fill_row(int32_t row, int32_t from_column, int32_t to_column) const
    {
        if (row < 0 || row >= side)
            return;
        from_column = std::max(from_column, 0);
        to_column = std::min(to_column, side - 1);
        if (from_column <= to_column)
            memset(coverage_grid + row * side + from_column, 1, size_t(to_column - from_column + 1));
    }

    // 0 to 9: the set samples of pixel (i, j) of the bounding box.
    int32_t coverage(int32_t i, int32_t j) const
    {
        const uint8_t* sample = coverage_grid + (3 * j) * side + 3 * i;
        int32_t count = 0;
        for (int32_t v = 0; v < 3; ++v, sample += side)
            count += sample[0] + sample[1] + sample[2];
        return count;
    }
};

// The octant walk of the circle of radius 3R samples in half-sample steps;
// `visit` gets each point (X, Y) and whether x2 was even.
template <typename VISIT>
void walk_octant(int32_t radius, VISIT visit)
{
    int16_t x2 = 0;
    int16_t y2 = int16_t(6 * radius);
    int16_t d = int16_t(-6 * radius);
    while (x2 <= y2) {
        visit(int32_t(x2 >> 1), int32_t(y2 >> 1), (x2 & 1) == 0);
        d = int16_t(d + x2);
        ++x2;
        if (d >= 0) {
            d = int16_t(d - y2);
            --y2;
        }
    }
}

uint32_t channel(uint32_t pixel, int32_t shift)
{
    return (pixel >> shift) & 0xFF;
}

// Mixes the four channels of `top` into `under` in ninths.
uint32_t mix_ninths(uint32_t top, uint32_t under, uint32_t n, bool keep_alpha_opaque)
{
    uint32_t result = 0;
    for (int32_t shift = 0; shift < 32; shift += 8)
        result |= ((channel(top, shift) * n + channel(under, shift) * (9 - n)) / 9) << shift;
    return keep_alpha_opaque ? (result | 0xFF000000u) : result;
}

uint32_t mix_255ths(uint32_t top, uint32_t under, uint32_t a, bool keep_alpha_opaque)
{
    uint32_t result = 0;
    for (int32_t shift = 0; shift < 32; shift += 8)
        result |= ((channel(top, shift) * a + channel(under, shift) * (255 - a)) / 255) << shift;
    return keep_alpha_opaque ? (result | 0xFF000000u) : result;
}

} // namespace

// Shades the pixels of the clipped box by their coverage. The ring keeps
// the alpha byte opaque in its mixed pixels; the disc mixes alpha too.
static void shade_coverage(IMAGE_BASE& image, const CIRCLE_GRID& grid, const RECTANGLE& visible, int16_t skip_x,
    int16_t skip_y, uint16_t width, uint16_t height, COLOUR colour, uint8_t alpha, bool ring)
{
    uint16_t stride = 0;
    uint32_t* row = image.region_address(visible, stride);
    const uint32_t c = colour.get_word();
    for (uint16_t j = 0; row && j < height; ++j, row += stride) {
        for (uint16_t i = 0; i < width; ++i) {
            const uint32_t n = uint32_t(grid.coverage(skip_x + i, skip_y + j));
            if (n == 0)
                continue;
            const uint32_t p = row[i];
            if (alpha == 255) {
                row[i] = n == 9 ? c : mix_ninths(c, p, n, ring);
                continue;
            }
            const uint32_t blended = mix_255ths(c, p, alpha, ring);
            row[i] = n == 9 ? blended : mix_ninths(blended, p, n, ring);
        }
    }
    image.end_write();
}

static bool clip_circle_box(const IMAGE_BASE& image, int16_t centre_x, int16_t centre_y, int32_t radius,
    RECTANGLE& box, int16_t& skip_x, int16_t& skip_y, uint16_t& width, uint16_t& height)
{
    box = RECTANGLE(RECTANGLE::narrow(centre_x - radius), RECTANGLE::narrow(centre_y - radius),
        RECTANGLE::narrow(2 * radius + 1), RECTANGLE::narrow(2 * radius + 1));
    return image.clip_blit(box, skip_x, skip_y, width, height);
}

void IMAGE_BASE::draw_circle(
    int16_t centre_x, int16_t centre_y, int16_t radius, int16_t thickness, COLOUR colour, uint8_t alpha)
{
    // The grid holds an outer radius of MAXIMUM_CIRCLE_RADIUS; a larger
    // circle is drawn at that radius rather than beyond the grid.
    const int32_t outer = std::min<int32_t>(radius + (thickness >> 1), MAXIMUM_CIRCLE_RADIUS);
    if (outer < 0)
        return;
    RECTANGLE box;
    int16_t skip_x = 0;
    int16_t skip_y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    if (!clip_circle_box(*this, centre_x, centre_y, outer, box, skip_x, skip_y, width, height))
        return;
    const CIRCLE_GRID grid(outer);
    const int32_t run = 3 * int32_t(thickness);
    const int32_t c = grid.centre;
    if (run > 0) {
        walk_octant(outer, [&](int32_t x, int32_t y, bool) {
            grid.mark_run(c + x, c + y, 0, -1, run);
            grid.mark_run(c + x, c - y, 0, 1, run);
            grid.mark_run(c - x, c - y, 0, 1, run);
            grid.mark_run(c - x, c + y, 0, -1, run);
            grid.mark_run(c + y, c + x, -1, 0, run);
            grid.mark_run(c + y, c - x, -1, 0, run);
            grid.mark_run(c - y, c - x, 1, 0, run);
            grid.mark_run(c - y, c + x, 1, 0, run);
        });
    }
    shade_coverage(*this, grid, box, skip_x, skip_y, width, height, colour, alpha, /*ring=*/true);
}

void IMAGE_BASE::fill_circle(int16_t centre_x, int16_t centre_y, int16_t radius, COLOUR colour, uint8_t alpha)
{
    const int32_t outer = std::min<int32_t>(radius, MAXIMUM_CIRCLE_RADIUS);
    if (outer < 0)
        return;
    RECTANGLE box;
    int16_t skip_x = 0;
    int16_t skip_y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    if (!clip_circle_box(*this, centre_x, centre_y, outer, box, skip_x, skip_y, width, height))
        return;
    const CIRCLE_GRID grid(outer);
    const int32_t c = grid.centre;
    walk_octant(outer, [&](int32_t x, int32_t y, bool even) {
        if (!even)
            return;
        grid.fill_row(c + y, c - x, c + x);
        grid.fill_row(c - y, c - x, c + x);
        grid.fill_row(c + x, c - y, c + y);
        grid.fill_row(c - x, c - y, c + y);
    });
    shade_coverage(*this, grid, box, skip_x, skip_y, width, height, colour, alpha, /*ring=*/false);
}

// [SECTION] The tinted frame

namespace {

// 256 shades of one colour: 0 to 127 darken it toward black, 128 to 255
// raise its lightness. Built for one colour at a time.
struct SHADE_RAMP {
    COLOUR colour = COLOUR(0xFFFF);
    uint32_t shades[256] = {};

    void build(COLOUR new_colour)
    {
        COLOUR_VALUES hsl;
        new_colour.to_hsl(hsl);
        for (uint32_t i = 0; i < 256; ++i) {
            if (i <= 127) {
                shades[i] = 0xFF000000u | ((uint32_t(new_colour.get_red()) * i) >> 7) << 16
                    | ((uint32_t(new_colour.get_green()) * i) >> 7) << 8 | ((uint32_t(new_colour.get_blue()) * i) >> 7);
                continue;
            }
            COLOUR_VALUES shade = hsl;
            shade.third = (i - 128) * (1.0 / 256) + hsl.third;
            if (shade.third <= 0)
                shade.third = 0;
            if (shade.third >= 1)
                shade.third = 1;
            COLOUR result;
            result.from_hsl(shade);
            shades[i] = result.get_word() | 0xFF000000u;
        }
        colour = new_colour;
    }
};

SHADE_RAMP shade_ramp;

// The template row (or column) for frame position `position` of `extent`:
// the template's corners keep their size, its middle stretches.
int32_t template_index(int32_t position, int32_t extent, int32_t half, int32_t template_extent)
{
    if (position <= half)
        return position;
    if (position > extent - half)
        return template_extent + (position - extent);
    return half;
}

} // namespace

void IMAGE_BASE::draw_tinted_frame(
    const RECTANGLE& area, IMAGE_BASE& frame_template, int16_t band, COLOUR colour, uint8_t alpha)
{
    const int32_t template_width = frame_template.get_width();
    const int32_t template_height = frame_template.get_height();
    if (template_width <= 0 || template_height <= 0)
        return;
    const RECTANGLE grown(RECTANGLE::narrow(area.left - band), RECTANGLE::narrow(area.top - band),
        RECTANGLE::narrow(area.width + 2 * band), RECTANGLE::narrow(area.height + 2 * band));
    if (!overlaps_clip(grown))
        return;
    RECTANGLE visible = area;
    int16_t skip_x = 0;
    int16_t skip_y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    if (!clip_blit(visible, skip_x, skip_y, width, height))
        return;
    if (!(shade_ramp.colour == colour))
        shade_ramp.build(colour);
    const int32_t full_width = area.width;
    const int32_t full_height = area.height;
    const int32_t half_width = std::min(full_width, template_width) >> 1;
    const int32_t half_height = std::min(full_height, template_height) >> 1;
    uint16_t template_stride = 0;
    uint16_t stride = 0;
    const uint32_t* pattern
        = frame_template.region_address_for_read(RECTANGLE(int16_t(template_width), int16_t(template_height)),
            template_stride);
    uint32_t* row = region_address(visible, stride);
    for (uint16_t j = 0; pattern && row && j < height; ++j, row += stride) {
        const int32_t py = skip_y + j;
        const bool inside_rows = band <= py && py < full_height - band;
        const int32_t ty = template_index(py, full_height, half_height, template_height);
        for (uint16_t i = 0; i < width; ++i) {
            const int32_t px = skip_x + i;
            if (inside_rows && band <= px && px < full_width - band)
                continue;
            const int32_t tx = template_index(px, full_width, half_width, template_width);
            if (tx < 0 || ty < 0 || tx >= template_width || ty >= template_height)
                continue;
            const uint32_t s = pattern[size_t(ty) * template_stride + size_t(tx)];
            const uint32_t k = (channel(s, 8) - channel(s, 0) - 1) & 0xFF;
            if (k == 0)
                continue;
            const uint32_t shade = (((s >> 8) * 255) / k) & 0xFF;
            const uint32_t t = shade_ramp.shades[shade];
            const uint32_t p = row[i];
            if (alpha == 255) {
                row[i] = k == 255 ? t : mix_255ths(t, p, k, /*keep_alpha_opaque=*/true);
                continue;
            }
            const uint32_t blended = mix_255ths(t, p, alpha, /*keep_alpha_opaque=*/true);
            row[i] = k == 255 ? blended : mix_255ths(blended, p, k, /*keep_alpha_opaque=*/true);
        }
    }
    end_write();
    frame_template.end_write();
}

// [SECTION] The random texture

void IMAGE_BASE::fill_random_texture(const RECTANGLE& area, IMAGE_BASE& texture, int16_t block_width, int16_t block_height)
{
    const int32_t texture_width = texture.get_width();
    const int32_t texture_height = texture.get_height();
    if (texture_width <= 0 || texture_height <= 0)
        return;
    RECTANGLE visible = area;
    int16_t skip_x = 0;
    int16_t skip_y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    if (!clip_blit(visible, skip_x, skip_y, width, height))
        return;
    // A block of 0 would never move on; it is a block of 1.
    const int32_t block_across = std::max<int32_t>(block_width, 1);
    const int32_t block_down = std::max<int32_t>(block_height, 1);
    const bool single_pixels = block_across == 1 && block_down == 1;
    // Blocks are cut from the texture at random corners, which needs room
    // for the corner to move.
    if (!single_pixels && (texture_width <= block_across || texture_height <= block_down))
        return;
    uint16_t texture_stride = 0;
    uint16_t stride = 0;
    const uint32_t* pixels
        = texture.region_address_for_read(RECTANGLE(int16_t(texture_width), int16_t(texture_height)), texture_stride);
    uint32_t* to = region_address(visible, stride);
    GLOBAL_RANDOM& random = get_global_random();
    auto next = [&random]() { return random.random(32768); };
    if (pixels && to && single_pixels) {
        for (uint16_t y = 0; y < height; ++y, to += stride) {
            for (uint16_t x = 0; x < width; ++x) {
                const int32_t row = next() % texture_height;
                const int32_t column = next() % texture_width;
                to[x] = pixels[size_t(row) * texture_stride + size_t(column)];
            }
        }
    } else if (pixels && to) {
        for (int32_t top = 0; top < height; top += block_down) {
            const int32_t rows = std::min<int32_t>(block_down, height - top);
            for (int32_t left = 0; left < width; left += block_across) {
                const int32_t columns = std::min<int32_t>(block_across, width - left);
                const int32_t column = next() % (texture_width - block_across);
                const int32_t row = next() % (texture_height - block_down);
                for (int32_t y = 0; y < rows; ++y)
                    memcpy(to + size_t(top + y) * stride + size_t(left),
                        pixels + size_t(row + y) * texture_stride + size_t(column), size_t(columns) * sizeof(uint32_t));
            }
        }
    }
    end_write();
    texture.end_write();
}
