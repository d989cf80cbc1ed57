#pragma once
#include "tqos/system/mouse_pointer.h"
#include "tqos/text/string.h"

#include <cstdint>

struct SDL_Cursor;

// A mouse pointer as an SDL colour cursor. The cursor is made when the
// pointer is first shown, since SDL can only make cursors once its video
// is up and the pointers are made before the window opens.
//
// From a picture: the top-left 32 x 32 pixels at most, copied unchanged
// (0xAARRGGBB, alpha from the picture); size and hot spot from the picture
// (find_pointer_hot_spot). Without one: SDL's system cursor of the shape's
// kind, with the size 32 x 32 and the hot spot (6, 6); when SDL has none,
// the cursor shown at that time.
class PLATFORM_MOUSE_POINTER : public MOUSE_POINTER {
public:
    static constexpr int16_t MAXIMUM_SIZE = 32;

    // Reads the picture `name` from the cursors folder.
    PLATFORM_MOUSE_POINTER(const STRING& name, uint16_t resource_id);
    ~PLATFORM_MOUSE_POINTER() override;
    PLATFORM_MOUSE_POINTER(const PLATFORM_MOUSE_POINTER&) = delete;
    PLATFORM_MOUSE_POINTER& operator=(const PLATFORM_MOUSE_POINTER&) = delete;

    void activate() override;
    void hide() override;
    COORDINATE get_hot_spot() const override { return hot_spot; }
    COORDINATE get_size() const override { return size; }

    // Takes the cursor from a picture; false (the fields unchanged) for a
    // picture without pixels.
    bool build_from_picture(IMAGE_BASE& picture);
    bool has_picture() const { return from_picture; }
    // The cursor's pixels, row by row, 32 to a row.
    const uint32_t* get_cursor_pixels() const { return cursor_pixels; }

private:
    void make_cursor();

    uint32_t cursor_pixels[MAXIMUM_SIZE * MAXIMUM_SIZE] = {};
    SDL_Cursor* cursor = nullptr;
    COORDINATE size = COORDINATE(32, 32);
    COORDINATE hot_spot = COORDINATE(6, 6);
    uint16_t resource_id = 0;
    bool from_picture = false;
    bool cursor_made = false;
    // The cursor shown at the time, borrowed: never freed by us.
    bool cursor_borrowed = false;
};
