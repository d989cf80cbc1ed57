#pragma once
#include "tqos/containers/container_instances.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/geometry.h"
#include "tqos/system/stream.h"

#include <cstdint>

// IMAGE_BASE: a 32-bit drawing surface. Pixels are u32 0xAARRGGBB (alpha 255
// opaque), rows top to bottom, `stride` pixels apart. The window's back
// buffer is one (TQ_WINDOW), and so is every in-memory picture (IMAGE).
//
// FIXME: this is the least surface the window needs. The toolkit's images
// (drawing with clipping, blending, the importers and the stream form) are
// to be built on it; until then the clip rectangle and origin are only
// carried, and the stream form writes and reads nothing.
class IMAGE_BASE : public STREAMABLE {
public:
    IMAGE_BASE() = default;
    ~IMAGE_BASE() override;

    // FIXME: the toolkit's image stream form. Both answer false for now.
    bool write(OUTPUT_STREAM& stream) const override;
    bool read(INPUT_STREAM& stream) override;

    // Surfaces whose pixels someone else owns (the window) do nothing and
    // answer false.
    virtual bool resize_and_fill(int16_t new_width, int16_t new_height, COLOUR colour);
    virtual bool allocate_pixels(int16_t new_width, int16_t new_height);
    virtual void free_pixels();

    virtual int16_t width() const = 0;
    virtual int16_t height() const = 0;

    // The address of the pixel at the area's top-left corner, offset by the
    // origin, with the row stride in pixels in `stride`. Null when there are
    // no pixels or the corner lies outside the surface: callers clip first,
    // and an unclipped corner must not become a wild pointer.
    virtual uint32_t* pixel_address(const RECTANGLE& area, int16_t& stride) = 0;
    // The same, for code about to draw into the area: a surface that tracks
    // what changed (the window) notes the area.
    virtual uint32_t* pixel_address_for_drawing(const RECTANGLE& area, int16_t& stride);

    const RECTANGLE& get_clip_rectangle() const { return clip_rectangle; }
    void set_clip_rectangle(const RECTANGLE& area) { clip_rectangle = area; }
    COORDINATE get_origin() const { return origin; }
    void set_origin(COORDINATE new_origin) { origin = new_origin; }

protected:
    // The pixel at (x, y) of the area's corner after the origin, or null
    // when it lies outside `columns` x `rows` or there are no pixels.
    uint32_t* address_in(uint32_t* pixels, int16_t columns, int16_t rows, int16_t row_stride, const RECTANGLE& area) const;

private:
    RECTANGLE clip_rectangle;
    COORDINATE origin;
};

// An in-memory picture that owns its pixels (taken with allocate_memory).
// FIXME: the toolkit's IMAGE replaces this with the full picture class.
class IMAGE : public IMAGE_BASE {
public:
    IMAGE() = default;
    ~IMAGE() override;
    IMAGE(const IMAGE&) = delete;
    IMAGE& operator=(const IMAGE&) = delete;

    // A width or height below 1 leaves the image without pixels (and
    // answers false).
    bool resize_and_fill(int16_t new_width, int16_t new_height, COLOUR colour) override;
    // Pixels cleared to 0.
    bool allocate_pixels(int16_t new_width, int16_t new_height) override;
    void free_pixels() override;

    int16_t width() const override { return image_width; }
    int16_t height() const override { return image_height; }
    uint32_t* pixel_address(const RECTANGLE& area, int16_t& stride) override;

    const uint32_t* get_pixels() const { return pixels; }

private:
    uint32_t* pixels = nullptr;
    int16_t image_width = 0;
    int16_t image_height = 0;
};

TQ_EXTERN_DEL_STEP_ARRAY(int32_t, 4, IMAGE_BASE*);

// Private copies of a composite image's pieces, made when a piece's colours
// are changed; parallel to the pieces and owned. A composite has at most
// nine pieces, so the list grows by 4.
class IMAGE_BASE_ARRAY : public DEL_STEP_ARRAY<IMAGE_BASE*, int32_t, 4> {
public:
    ~IMAGE_BASE_ARRAY() override;
};
