/*
 * Gives every drawing surface its coordinate and clip handling and its stream form, and implements
 * the surface that keeps its pixels in memory. Drawing coordinates become buffer coordinates by
 * adding the origin, and pixel access then goes through the virtual address calls, which IMAGE
 * answers from one contiguous buffer. The clip is stored in drawing coordinates, so a change of
 * origin or of size has to update it too. Reading from a stream allocates first, then fills the
 * rows through the same write access that drawing uses.
 */
#include "tqos/system/image_base.h"

#include "tqos/system/memory.h"

#include <cstring>

// [SECTION] IMAGE_BASE: the surface

IMAGE_BASE::IMAGE_BASE() = default;

IMAGE_BASE::~IMAGE_BASE() = default;

IMAGE_BASE_ARRAY::~IMAGE_BASE_ARRAY() = default;

// By default a surface keeps no record of being one colour: computing and setting do nothing, and
// is_uniform answers false.
void IMAGE_BASE::compute_uniform_colour() { }

bool IMAGE_BASE::is_uniform() const
{
    return false;
}

COLOUR IMAGE_BASE::get_uniform_colour() const
{
    return COLOUR();
}

void IMAGE_BASE::set_uniform_colour(const COLOUR&) { }

static RECTANGLE moved_by(const RECTANGLE& area, COORDINATE offset)
{
    // The sums are formed in 32 bits before being narrowed. With origin (10, 5), drawing point (3,
    // 2) becomes buffer position (13, 7).
    return RECTANGLE(RECTANGLE::narrow(int32_t(area.left) + offset.x), RECTANGLE::narrow(int32_t(area.top) + offset.y),
        area.width, area.height);
}

uint32_t* IMAGE_BASE::region_address(const RECTANGLE& area, uint16_t& stride)
{
    return pixel_address_for_write(moved_by(area, origin), stride);
}

uint32_t* IMAGE_BASE::region_address_for_read(const RECTANGLE& area, uint16_t& stride)
{
    return pixel_address_for_read(moved_by(area, origin), stride);
}

void IMAGE_BASE::get_bounds(RECTANGLE& out) const
{
    out = RECTANGLE(RECTANGLE::narrow(-int32_t(origin.x)), RECTANGLE::narrow(-int32_t(origin.y)), get_width(),
        get_height());
}

void IMAGE_BASE::set_clip_rectangle(const RECTANGLE& area)
{
    RECTANGLE bounds;
    // The bounds depend on the current origin and size, so both must be up to date before a clip
    // is set.
    get_bounds(bounds);
    clip = area;
    clip.clip_to(bounds);
}

void IMAGE_BASE::clip_rectangle(RECTANGLE& area) const
{
    intersect_rectangles(area, clip);
}

bool IMAGE_BASE::overlaps_clip(const RECTANGLE& area) const
{
    return rectangles_intersect(clip, area);
}

void IMAGE_BASE::set_origin(COORDINATE new_origin)
{
    // Clip plus origin stays constant: moving the origin's x from 0 to 10 turns a clip left of 0
    // into -10, still buffer column 0. Both lines need the old origin, so it is replaced last.
    clip.left = RECTANGLE::narrow(int32_t(clip.left) + origin.x - new_origin.x);
    clip.top = RECTANGLE::narrow(int32_t(clip.top) + origin.y - new_origin.y);
    origin = new_origin;
}

bool IMAGE_BASE::clip_blit(
    RECTANGLE& area, int16_t& skip_x, int16_t& skip_y, uint16_t& visible_width, uint16_t& visible_height) const
{
    // On false the visible sizes are left unset, and here the skips are too, so callers may use
    // them only after true.
    if (get_width() == 0)
        return false;
    skip_x = skip_y = 0;
    // A clip width of 65535 marks a surface that must not be drawn on.
    if (uint16_t(clip.width) == 0xFFFF)
        return false;
    if (!rectangles_intersect(area, clip))
        return false;
    // The skips must be taken before clip_to overwrites the corner. An area with left -5 and width
    // 20 against a clip of left 0 and width 100 gives a skip of 5 and a visible width of 15.
    if (area.left < clip.left)
        skip_x = int16_t(clip.left - area.left);
    if (area.top < clip.top)
        skip_y = int16_t(clip.top - area.top);
    area.clip_to(clip);
    visible_width = uint16_t(area.width);
    visible_height = uint16_t(area.height);
    return true;
}

// [SECTION] IMAGE_BASE: the stream form

bool IMAGE_BASE::write(OUTPUT_STREAM& stream) const
{
    // Reading pixels goes through the same non-const access as drawing.
    IMAGE_BASE& self = const_cast<IMAGE_BASE&>(*this);
    const int16_t width = get_width();
    const int16_t height = get_height();
    if (!stream.write_unsigned_short(uint16_t(width)) || !stream.write_unsigned_short(uint16_t(height)))
        return false;
    if (width <= 0 || height <= 0)
        return true;
    uint16_t stride = 0;
    // Asks in buffer coordinates directly, so neither origin nor clip affects what is saved.
    const uint32_t* row = self.pixel_address_for_read(RECTANGLE(width, height), stride);
    if (!row)
        return false;
    for (int16_t y = 0; y < height; ++y, row += stride) {
        for (int16_t x = 0; x < width; ++x) {
            if (!stream.write_unsigned_long(row[x])) {
                self.end_write();
                return false;
            }
        }
    }
    self.end_write();
    return true;
}

bool IMAGE_BASE::read(INPUT_STREAM& stream)
{
    uint16_t width = 0;
    uint16_t height = 0;
    if (!stream.read_unsigned_short(width) || !stream.read_unsigned_short(height))
        return false;
    if (width == 0 || height == 0)
        return true;
    // Sizes come from outside: refuse what no picture can be before
    // allocating for it.
    if (width > 0x7FFF || height > 0x7FFF || int64_t(width) * height > MAXIMUM_LOADED_PIXELS)
        return false;
    // The casts keep their values because both sizes were held to 32767. The pixel limit works
    // separately: 5000 x 3000 passes, while 20000 x 1000 is refused.
    allocate(int16_t(width), int16_t(height));
    uint16_t stride = 0;
    uint32_t* row = pixel_address_for_write(RECTANGLE(int16_t(width), int16_t(height)), stride);
    if (!row)
        return false;
    for (uint16_t y = 0; y < height; ++y, row += stride) {
        for (uint16_t x = 0; x < width; ++x) {
            if (!stream.read_unsigned_long(row[x])) {
                // A stream that ends early leaves the image at its new size, with only the pixels
                // read so far replaced.
                end_write();
                return false;
            }
        }
    }
    end_write();
    return true;
}

// [SECTION] IMAGE

IMAGE::~IMAGE()
{
    release_memory(pixels);
}

void IMAGE::allocate(int16_t new_width, int16_t new_height)
{
    // One bad side empties both, so -1 x 5 becomes 0 x 0 and the count below cannot wrap.
    if (new_width < 1 || new_height < 1)
        new_width = new_height = 0;
    const size_t count = size_t(new_width) * size_t(new_height);
    // Keep the buffer when it is large enough: pictures are often made
    // again at the same size.
    if (count > allocated_pixels) {
        release_memory(pixels);
        pixels = static_cast<uint32_t*>(allocate_memory(count * sizeof(uint32_t)));
        allocated_pixels = count;
    }
    // The sizes are stored before the clip is set, because set_clip_rectangle reads them back
    // through get_bounds. allocated_pixels is the capacity and may exceed width times height.
    width = new_width;
    height = new_height;
    stride = uint16_t(new_width);
    set_clip_rectangle(RECTANGLE(0, 0, new_width, new_height));
}

void IMAGE::resize_and_fill(int16_t new_width, int16_t new_height, COLOUR colour)
{
    allocate(new_width, new_height);
    // Counts from the members, not the arguments, since allocate may have reduced the size to 0 x
    // 0. Rows have no padding, so one run covers them all.
    const size_t count = size_t(stride) * size_t(height);
    for (size_t i = 0; i < count; ++i)
        pixels[i] = colour.get_word();
}

void IMAGE::free_pixels()
{
    release_memory(pixels);
    pixels = nullptr;
    // With the capacity at 0, the next non-empty allocate has to fetch a new buffer.
    allocated_pixels = 0;
    width = height = 0;
    stride = 0;
}

void IMAGE::compute_uniform_colour()
{
    uniform = true;
    // An empty image ends up uniform with colour 0. Otherwise the first pixel is the reference,
    // compared as a whole word with alpha, and it stays stored even when a later pixel differs.
    uniform_colour = COLOUR(pixels && width > 0 && height > 0 ? pixels[0] : 0);
    for (int16_t y = 0; y < height; ++y) {
        const uint32_t* row = pixels + size_t(y) * stride;
        for (int16_t x = 0; x < width; ++x) {
            if (row[x] != uniform_colour.get_word()) {
                uniform = false;
                return;
            }
        }
    }
}

uint32_t* IMAGE::pixel_address_for_read(const RECTANGLE& buffer_area, uint16_t& out_stride)
{
    out_stride = stride;
    // Only the corner is checked, not the area's width or height: the caller must keep its walk
    // inside the buffer.
    if (!pixels || buffer_area.left < 0 || buffer_area.top < 0 || buffer_area.left >= width
        || buffer_area.top >= height)
        return nullptr;
    return pixels + size_t(buffer_area.top) * stride + size_t(buffer_area.left);
}

uint32_t* IMAGE::pixel_address_for_write(const RECTANGLE& buffer_area, uint16_t& out_stride)
{
    // Memory pixels need no record of what changed, so writing takes the same path as reading.
    return pixel_address_for_read(buffer_area, out_stride);
}

uint32_t IMAGE::get_pixel(int16_t x, int16_t y) const
{
    if (!pixels || x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return pixels[size_t(y) * stride + size_t(x)];
}
