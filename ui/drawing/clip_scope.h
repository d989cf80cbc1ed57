#pragma once
#include "tqos/properties/geometry.h"
#include "tqos/system/image_base.h"

#include <cstdint>

// Narrows an image's clip to a rectangle for the life of the object and
// puts the old clip back afterwards. An empty common part leaves the clip
// alone and says so: the caller then draws nothing, since the image turns
// an empty clip into a one-pixel strip.
class CLIP_SCOPE {
public:
    CLIP_SCOPE(IMAGE_BASE& image, RECTANGLE area) : image(image), saved(image.get_clip_rectangle())
    {
        // A clip 65535 wide marks a surface that must not be drawn on.
        if (saved.is_empty() || uint16_t(saved.width) == 0xFFFF) {
            empty = true;
            return;
        }
        intersect_rectangles(area, saved);
        if (area.is_empty()) {
            empty = true;
            return;
        }
        image.set_clip_rectangle(area);
    }
    ~CLIP_SCOPE()
    {
        if (!empty)
            image.set_clip_rectangle(saved);
    }
    CLIP_SCOPE(const CLIP_SCOPE&) = delete;
    CLIP_SCOPE& operator=(const CLIP_SCOPE&) = delete;

    bool is_empty() const { return empty; }

private:
    IMAGE_BASE& image;
    RECTANGLE saved;
    bool empty = false;
};
