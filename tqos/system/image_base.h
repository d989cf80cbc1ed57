#pragma once
#include "tqos/containers/container_instances.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/forward.h"
#include "tqos/properties/geometry.h"
#include "tqos/system/forward.h"
#include "tqos/system/stream.h"
#include "tqos/text/forward.h"

#include <cstdint>

// IMAGE_BASE: the 32-bit drawing surface. Pixels are u32 0xAARRGGBB (alpha
// 255 opaque), rows top to bottom, `stride` pixels apart. The window's back
// buffer is one (TQ_WINDOW), and so is every in-memory picture (IMAGE).
//
// Index:
//   [SECTION] The surface: pixel access, clipping, the stream form (here)
//   [SECTION] Blits, fills and tiles (ui/drawing/rasteriser.cpp)
//   [SECTION] Lines, borders and grids (ui/drawing/lines.cpp)
//   [SECTION] Circles, frames and textures (ui/drawing/shapes.cpp)
//   [SECTION] Colour operations (ui/drawing/colour_operations.cpp)
//   [SECTION] Loading picture files (ui/drawing/image_importer.cpp)
//
// The system layer needs the surface itself (the window is one, a mouse
// pointer is made from one), so the class lives here; the drawing is the
// toolkit's and is defined in ui/drawing/. Code of this library never calls
// a drawing operation: a program that draws links ui.
//
// Coordinates: callers draw in drawing coordinates; the pixel at drawing
// point (x, y) lies at buffer position (x + origin x, y + origin y). The
// clip rectangle is in drawing coordinates, and every operation clips to it
// once (clip_blit) and then walks rows with a pointer and the stride.
//
// Pixels are reached only through region_address (for writing) and
// region_address_for_read; whoever writes calls end_write afterwards.
class IMAGE_BASE : public STREAMABLE {
public:
    // Modes of draw_image and tile.
    static constexpr uint32_t COPY = 0;
    static constexpr uint32_t BLEND = 1;
    // Side bits of draw_border.
    static constexpr uint32_t LEFT_SIDE = 1;
    static constexpr uint32_t RIGHT_SIDE = 2;
    static constexpr uint32_t TOP_SIDE = 4;
    static constexpr uint32_t BOTTOM_SIDE = 8;
    static constexpr uint32_t ALL_SIDES = 15;
    // The most pixels a picture read from a file or a stream may have
    // (4096 x 4096): sizes come from outside, and a damaged file must not
    // make us allocate gigabytes. The toolkit's pictures are far smaller.
    static constexpr int64_t MAXIMUM_LOADED_PIXELS = int64_t(4096) * 4096;

    IMAGE_BASE();
    ~IMAGE_BASE() override;
    IMAGE_BASE(const IMAGE_BASE&) = delete;
    IMAGE_BASE& operator=(const IMAGE_BASE&) = delete;

    // [SECTION] The surface
    //
    // The stream form: width and height as u16, then (when both are above
    // 0) the rows top first, each pixel a u32. Reading sizes of 0 leaves
    // the image as it was and answers true; sizes beyond 32767 or
    // MAXIMUM_LOADED_PIXELS are refused before anything is allocated.
    bool write(OUTPUT_STREAM& stream) const override;
    bool read(INPUT_STREAM& stream) override;

    // A surface whose pixels someone else owns (the window) does nothing.
    virtual void resize_and_fill(int16_t new_width, int16_t new_height, COLOUR colour) = 0;
    // The new pixels are not cleared. A width or height below 1 leaves the
    // surface empty. The clip becomes the whole buffer.
    virtual void allocate(int16_t new_width, int16_t new_height) = 0;
    virtual void free_pixels() = 0;
    virtual int16_t get_width() const = 0;
    virtual int16_t get_height() const = 0;

    // Only as fresh as the last compute_uniform_colour: drawing into an
    // image does not clear the flag. Whoever builds a picture calls it
    // after filling it.
    virtual void compute_uniform_colour();
    virtual bool is_uniform() const;
    virtual COLOUR get_uniform_colour() const;
    virtual void set_uniform_colour(const COLOUR& colour);

    // The address of the buffer pixel at the area's top-left corner
    // (buffer coordinates, no origin), with the row stride in pixels in
    // `stride`. Null when there are no pixels or the corner lies outside
    // the buffer: callers clip first, and an unclipped corner must not
    // become a wild pointer.
    virtual uint32_t* pixel_address_for_read(const RECTANGLE& buffer_area, uint16_t& stride) = 0;
    // The same, for writing: a surface that tracks what changed (the
    // window) notes the area.
    virtual uint32_t* pixel_address_for_write(const RECTANGLE& buffer_area, uint16_t& stride) = 0;
    // After every batch of writes.
    virtual void end_write() = 0;

    // In drawing coordinates (moved by the origin).
    uint32_t* region_address(const RECTANGLE& area, uint16_t& stride);
    uint32_t* region_address_for_read(const RECTANGLE& area, uint16_t& stride);
    // The whole buffer in drawing coordinates: (-origin, width, height).
    void get_bounds(RECTANGLE& out) const;

    const RECTANGLE& get_clip_rectangle() const { return clip; }
    // The clip becomes `area` held to the bounds.
    void set_clip_rectangle(const RECTANGLE& area);
    // `area` becomes its common part with the clip.
    void clip_rectangle(RECTANGLE& area) const;
    bool overlaps_clip(const RECTANGLE& area) const;
    COORDINATE get_origin() const { return origin; }
    // The clip moves with the origin, so that it keeps covering the same
    // buffer pixels.
    void set_origin(COORDINATE new_origin);

    // Clips a destination rectangle: false (nothing to draw) for an empty
    // surface, a clip of width 65535 (-1 here), or a rectangle outside the
    // clip. Otherwise `area` becomes the visible part, `skip_x` and
    // `skip_y` the offsets of its first visible pixel from the unclipped
    // corner (so a source or a pattern keeps its phase) and `visible_width`
    // and `visible_height` its size.
    bool clip_blit(RECTANGLE& area, int16_t& skip_x, int16_t& skip_y, uint16_t& visible_width,
        uint16_t& visible_height) const;

    // [SECTION] Blits, fills and tiles
    //
    // BLEND lays the source over with its own alpha, scaled by `alpha`
    // below 255; any other mode copies the pixels, alpha included.
    void draw_image(int16_t x, int16_t y, IMAGE_BASE* source, uint32_t mode, uint8_t alpha);
    // Source pixels equal to the key (all four bytes) leave the
    // destination as it was.
    void draw_image_keyed(int16_t x, int16_t y, IMAGE_BASE& source, COLOUR key);
    // The colour's own alpha is not consulted; 255 fills plainly.
    void fill_rectangle_alpha(const RECTANGLE& area, COLOUR colour, uint8_t alpha);
    // Copies of the source laid edge to edge from the area's top-left
    // corner (COPY or BLEND).
    void tile(const RECTANGLE& area, IMAGE_BASE& source, uint32_t mode);
    // This image becomes a copy of the source's pixels at `area`.
    void copy_region_from(IMAGE_BASE* source, const RECTANGLE& area);

    // [SECTION] Lines, borders and grids
    //
    // A horizontal line is a rectangle of height 1, a vertical one of
    // width 1; a sloped line runs from the top-left to the bottom-right
    // corner. A dash period below 1 draws a solid line.
    void draw_line(const RECTANGLE& area, int16_t thickness, COLOUR colour, uint8_t alpha);
    void draw_horizontal_line(const RECTANGLE& area, COLOUR colour, bool dashed, int8_t period, uint8_t gap);
    void draw_vertical_line(const RECTANGLE& area, COLOUR colour, bool dashed, int8_t period, uint8_t gap);
    void draw_bresenham_line(COORDINATE from, COORDINATE to, COLOUR colour, bool dashed, int8_t period, uint8_t gap);
    void draw_corner_to_corner_line(
        const RECTANGLE& area, COLOUR colour, int16_t thickness, bool dashed, int8_t period, uint8_t gap);
    void draw_border(const RECTANGLE& area, int16_t thickness, COLOUR colour, uint8_t alpha, uint32_t sides);
    void draw_grid(const RECTANGLE& area, int16_t step_x, int16_t step_y, int16_t thickness, COLOUR colour,
        uint8_t alpha);

    // [SECTION] Circles, frames and textures
    //
    // Anti-aliased on a 3 x 3 sampling grid shared by every surface (not
    // re-entrant). The outer radius is held to MAXIMUM_CIRCLE_RADIUS, the
    // largest the grid holds.
    static constexpr int16_t MAXIMUM_CIRCLE_RADIUS = 132;
    void draw_circle(int16_t centre_x, int16_t centre_y, int16_t radius, int16_t thickness, COLOUR colour,
        uint8_t alpha);
    void fill_circle(int16_t centre_x, int16_t centre_y, int16_t radius, COLOUR colour, uint8_t alpha);
    // Paints the band of `band` pixels along the area's edge from a grey
    // template in shades of the colour.
    void draw_tinted_frame(const RECTANGLE& area, IMAGE_BASE& frame_template, int16_t band, COLOUR colour,
        uint8_t alpha);
    // Fills the area with random pieces of the texture (single pixels when
    // both block sizes are at most 1). Draws nothing when the texture is not
    // larger than a block.
    void fill_random_texture(const RECTANGLE& area, IMAGE_BASE& texture, int16_t block_width, int16_t block_height);

    // [SECTION] Colour operations
    void darken_half(const RECTANGLE& area);
    // Every channel times the matching channel of k, shifted down by 8.
    void modulate(COLOUR k);
    // Recolours a grey picture: light parts toward the skin's "white",
    // dark parts toward its "black", around the base colour.
    void replace_colour(COLOUR base, uint8_t threshold);
    // Green and blue weigh c2 and c3 over c1.
    void map_channels(COLOUR c1, COLOUR c2, COLOUR c3);

    // [SECTION] Loading picture files
    //
    // Tries the importers in turn (PNG, RGN, JPEG, GIF, PCX, WBMP), each
    // with its own extension; when none reads the file, a subfolder of that
    // name is taken as a set of alternatives and one of its files, chosen
    // at random, is loaded. A failed load may leave partial pixels: the
    // caller discards the picture. Flags: LOAD_NATURAL_SIZE,
    // LOAD_TWO_CHANNELS, LOAD_KEEP_ASPECT; options 'widt', 'heig', 'gmma'.
    static constexpr uint32_t LOAD_NATURAL_SIZE = 1;
    static constexpr uint32_t LOAD_TWO_CHANNELS = 2;
    static constexpr uint32_t LOAD_KEEP_ASPECT = 4;
    bool load(FOLDER& folder, const FILE_NAME& name, uint32_t flags, const PROPERTY_VALUE_LIST& options);
    bool load(FOLDER& folder, const STRING& name, uint32_t flags);

private:
    RECTANGLE clip;
    COORDINATE origin;
};

// An in-memory picture that owns its pixels.
class IMAGE : public IMAGE_BASE {
public:
    // Empty: no pixels, sizes 0, not uniform, uniform colour 0.
    IMAGE() = default;
    ~IMAGE() override;

    void resize_and_fill(int16_t new_width, int16_t new_height, COLOUR colour) override;
    void allocate(int16_t new_width, int16_t new_height) override;
    // The clip rectangle keeps its last value.
    void free_pixels() override;
    int16_t get_width() const override { return width; }
    int16_t get_height() const override { return height; }

    void compute_uniform_colour() override;
    bool is_uniform() const override { return uniform; }
    COLOUR get_uniform_colour() const override { return uniform_colour; }
    // The flag is not touched.
    void set_uniform_colour(const COLOUR& colour) override { uniform_colour = colour; }

    uint32_t* pixel_address_for_read(const RECTANGLE& buffer_area, uint16_t& out_stride) override;
    uint32_t* pixel_address_for_write(const RECTANGLE& buffer_area, uint16_t& out_stride) override;
    void end_write() override { }

    const uint32_t* get_pixels() const { return pixels; }
    // The pixel at buffer position (x, y), 0 outside: for tests and for
    // code that reads one pixel.
    uint32_t get_pixel(int16_t x, int16_t y) const;

private:
    uint32_t* pixels = nullptr;
    size_t allocated_pixels = 0;
    int16_t width = 0;
    int16_t height = 0;
    uint16_t stride = 0;
    bool uniform = false;
    COLOUR uniform_colour;
};

TQ_EXTERN_DEL_STEP_ARRAY(int32_t, 4, IMAGE_BASE*);

// Private copies of a composite image's pieces, made when a piece's colours
// are changed; parallel to the pieces and owned. A composite has at most
// nine pieces, so the list grows by 4.
class IMAGE_BASE_ARRAY : public DEL_STEP_ARRAY<IMAGE_BASE*, int32_t, 4> {
public:
    ~IMAGE_BASE_ARRAY() override;
};
