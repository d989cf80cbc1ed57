/*
 * Holds the table of standard shapes, finds a picture's hot spot from its alpha and keeps one
 * program-wide list of pointers. create_mouse_pointers fills that list through
 * register_mouse_pointer, which makes it on first use; get_mouse_pointer lends out pointers the
 * list still owns. After delete_mouse_pointers, pointers obtained earlier must no longer be used.
 */
#include "tqos/system/mouse_pointer.h"

#include "tqos/containers/step_array.h"
#include "tqos/platform/platform_mouse_pointer.h"

MOUSE_POINTER::~MOUSE_POINTER() = default;

const STANDARD_MOUSE_POINTER standard_mouse_pointers[STANDARD_MOUSE_POINTER_COUNT] = {
    { "system", 101 },
    { "clickable", 110 },
    { "clicked", 111 },
    { "draggable", 112 },
    { "dragging", 113 },
    { "editable", 110 },
    { "editing", 115 },
    { "busy", 102 },
};

FALLBACK_CURSOR get_fallback_cursor(uint16_t resource_id)
{
    switch (resource_id) {
    case 102: return FALLBACK_CURSOR::WAIT;
    case 113: return FALLBACK_CURSOR::HAND;
    case 115: return FALLBACK_CURSOR::TEXT_BEAM;
    default: return FALLBACK_CURSOR::ARROW;
    }
}

COORDINATE find_pointer_hot_spot(const uint32_t* pixels, uint16_t stride, int16_t width, int16_t height)
{
    COORDINATE hot_spot;
    uint32_t best_alpha = 0;
    for (int16_t y = 0; pixels && y < height; ++y) {
        for (int16_t x = 0; x < width; ++x) {
            const uint32_t alpha = pixels[size_t(y) * stride + size_t(x)] >> 24;
            // Stops taking new pixels once the best alpha has reached 200. With alphas 50, 120,
            // 210, 255 in row order the third pixel wins: 210 replaces 120, and 255 comes too
            // late.
            if (alpha > best_alpha && best_alpha < 200) {
                hot_spot = COORDINATE(x, y);
                best_alpha = alpha;
            }
        }
    }
    return hot_spot;
}

// [SECTION] The picture reader

static POINTER_PICTURE_READER pointer_picture_reader = nullptr;

void set_pointer_picture_reader(POINTER_PICTURE_READER reader)
{
    pointer_picture_reader = reader;
}

POINTER_PICTURE_READER get_pointer_picture_reader()
{
    return pointer_picture_reader;
}

// [SECTION] The pointer list

using MOUSE_POINTER_LIST = DEL_STEP_ARRAY<MOUSE_POINTER*, int16_t, 8>;

// Made on first use, deleted with every pointer by delete_mouse_pointers.
static MOUSE_POINTER_LIST* mouse_pointers = nullptr;

void register_mouse_pointer(int16_t index, MOUSE_POINTER* pointer)
{
    // Ownership passed to the list with the call, so a pointer that cannot be stored is deleted
    // here.
    if (index < 0) {
        delete pointer;
        return;
    }
    if (!mouse_pointers)
        mouse_pointers = new MOUSE_POINTER_LIST;
    // Pads with null entries until the index exists: index 5 on an empty list adds six.
    while (mouse_pointers->get_count() <= index)
        mouse_pointers->add(nullptr);
    mouse_pointers->set(pointer, index, /*delete_replaced=*/true);
}

MOUSE_POINTER* get_mouse_pointer(int16_t index)
{
    if (!mouse_pointers || index < 0 || index >= mouse_pointers->get_count())
        return nullptr;
    return mouse_pointers->get(index);
}

int16_t get_mouse_pointer_count()
{
    return mouse_pointers ? mouse_pointers->get_count() : 0;
}

void create_mouse_pointers()
{
    for (int16_t i = 0; i < STANDARD_MOUSE_POINTER_COUNT; ++i)
        register_mouse_pointer(i,
            new PLATFORM_MOUSE_POINTER(STRING(standard_mouse_pointers[i].name), standard_mouse_pointers[i].resource_id));
}

void delete_mouse_pointers()
{
    if (!mouse_pointers)
        return;
    mouse_pointers->clear(/*delete_elements=*/true, /*free_memory=*/true);
    delete mouse_pointers;
    // Lets a later register_mouse_pointer start a new list.
    mouse_pointers = nullptr;
}
