/*
 * Loads a pointer picture into a fixed pixel buffer at construction and turns it into an SDL
 * cursor on the first activation after video is up. The constructor passes what the reader
 * delivers to build_from_picture, which fills the buffer, size and hot spot that make_cursor later
 * uses. If a step fails, the default fields stay and a system cursor is chosen by resource_id. A
 * picture must be taken in before the cursor is made, since cursor_made is never reset and a later
 * picture would not change the cursor shown.
 */
#include "tqos/platform/platform_mouse_pointer.h"

#include "tqos/properties/symbol.h"
#include "tqos/system/file_name.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"

#include <SDL.h>

#include <cstring>

PLATFORM_MOUSE_POINTER::PLATFORM_MOUSE_POINTER(const STRING& name, uint16_t resource_id) : resource_id(resource_id)
{
    const POINTER_PICTURE_READER reader = get_pointer_picture_reader();
    if (!reader)
        return;
    FOLDER folder(SYMBOL("tqos_folder"));
    if (!succeeded(folder.enter_folder(FILE_NAME("graphics"))) || !succeeded(folder.enter_folder(FILE_NAME("cursors"))))
        return;
    IMAGE picture;
    picture.resize_and_fill(MAXIMUM_SIZE, MAXIMUM_SIZE, COLOUR(0xFF000000));
    if (reader(folder, FILE_NAME(name), picture))
        build_from_picture(picture);
}

PLATFORM_MOUSE_POINTER::~PLATFORM_MOUSE_POINTER()
{
    if (cursor && !cursor_borrowed)
        SDL_FreeCursor(cursor);
}

bool PLATFORM_MOUSE_POINTER::build_from_picture(IMAGE_BASE& picture)
{
    int16_t width = picture.get_width();
    int16_t height = picture.get_height();
    uint16_t stride = 0;
    const uint32_t* pixels = picture.region_address_for_read(RECTANGLE(width, height), stride);
    if (!pixels || width <= 0 || height <= 0)
        return false;
    // A larger picture is cut to its top-left corner.
    if (width > MAXIMUM_SIZE)
        width = MAXIMUM_SIZE;
    if (height > MAXIMUM_SIZE)
        height = MAXIMUM_SIZE;
    // Zero is fully transparent, so a 20 x 10 picture leaves columns 20 to 31 and rows 10 to 31
    // invisible.
    memset(cursor_pixels, 0, sizeof(cursor_pixels));
    // The stride counts pixels, not bytes: source row y starts at y * stride, its copy at y * 32.
    for (int16_t y = 0; y < height; ++y)
        memcpy(cursor_pixels + y * MAXIMUM_SIZE, pixels + size_t(y) * stride, size_t(width) * sizeof(uint32_t));
    picture.end_write();
    size = COORDINATE(width, height);
    hot_spot = find_pointer_hot_spot(cursor_pixels, MAXIMUM_SIZE, width, height);
    from_picture = true;
    return true;
}

static SDL_SystemCursor system_cursor_of(FALLBACK_CURSOR kind)
{
    switch (kind) {
    case FALLBACK_CURSOR::WAIT: return SDL_SYSTEM_CURSOR_WAIT;
    case FALLBACK_CURSOR::HAND: return SDL_SYSTEM_CURSOR_HAND;
    case FALLBACK_CURSOR::TEXT_BEAM: return SDL_SYSTEM_CURSOR_IBEAM;
    case FALLBACK_CURSOR::ARROW: break;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

void PLATFORM_MOUSE_POINTER::make_cursor()
{
    // Without video cursor_made stays false, so a later activation tries again; once video is up
    // there is only one attempt.
    if (cursor_made || SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    cursor_made = true;
    if (from_picture) {
        // The surface borrows cursor_pixels, with rows of 128 bytes; SDL copies them into the
        // cursor, so the surface can go at once.
        SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(cursor_pixels, MAXIMUM_SIZE, MAXIMUM_SIZE, 32,
            MAXIMUM_SIZE * 4, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
        if (surface) {
            cursor = SDL_CreateColorCursor(surface, hot_spot.x, hot_spot.y);
            SDL_FreeSurface(surface);
        }
    }
    // Also reached when SDL refuses the picture's surface or cursor.
    if (!cursor)
        cursor = SDL_CreateSystemCursor(system_cursor_of(get_fallback_cursor(resource_id)));
    if (!cursor) {
        cursor = SDL_GetCursor();
        cursor_borrowed = true;
    }
}

void PLATFORM_MOUSE_POINTER::activate()
{
    make_cursor();
    if (!cursor)
        return;
    SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
}

void PLATFORM_MOUSE_POINTER::hide()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_ShowCursor(SDL_DISABLE);
}
