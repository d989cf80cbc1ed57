#pragma once
#include "tqos/properties/geometry.h"
#include "tqos/system/forward.h"

#include <cstdint>

// The pointer shapes the user interface shows over the window. Each shape
// is a MOUSE_POINTER, made at the system layer's start from a 32-bit PNG
// picture with alpha in the "cursors" folder of the "graphics" folder of the
// data folder ("tqos_folder"), named after the shape. Without a picture a
// system cursor of the shape's kind serves, and without that the cursor
// shown at the time. The pointer list owns the pointers by index.
class MOUSE_POINTER {
public:
    virtual ~MOUSE_POINTER();
    // Makes this pointer the one shown.
    virtual void activate() = 0;
    virtual void hide() = 0;
    virtual COORDINATE get_hot_spot() const = 0;
    // Width and height.
    virtual COORDINATE get_size() const = 0;
};

// The standard shapes, by index: their names (the pictures' file names)
// and the cursor that stands in without a picture.
static constexpr int16_t STANDARD_MOUSE_POINTER_COUNT = 8;
enum class FALLBACK_CURSOR : uint8_t { ARROW, WAIT, HAND, TEXT_BEAM };
struct STANDARD_MOUSE_POINTER {
    const char* name;
    uint16_t resource_id;
};
extern const STANDARD_MOUSE_POINTER standard_mouse_pointers[STANDARD_MOUSE_POINTER_COUNT];
// 102 the wait cursor, 113 the hand, 115 the text beam, every other
// (101, 110 to 112, 114) the arrow.
FALLBACK_CURSOR get_fallback_cursor(uint16_t resource_id);

// The first pixel in row order whose alpha reaches 200; when none does,
// the first with the highest alpha; (0, 0) when every alpha is 0.
COORDINATE find_pointer_hot_spot(const uint32_t* pixels, uint16_t stride, int16_t width, int16_t height);

// Reads the PNG picture `name` of the folder into the image. The toolkit
// owns the PNG importer and installs this at start-up; without it every
// pointer uses its fallback cursor.
using POINTER_PICTURE_READER = bool (*)(FOLDER& folder, const FILE_NAME& name, IMAGE& picture);
void set_pointer_picture_reader(POINTER_PICTURE_READER reader);
POINTER_PICTURE_READER get_pointer_picture_reader();

// The pointer list: it owns what it holds. Storing at an index deletes the
// pointer that was there; null outside the list.
void register_mouse_pointer(int16_t index, MOUSE_POINTER* pointer);
MOUSE_POINTER* get_mouse_pointer(int16_t index);
// The entries of the list, empty ones included; 0 without a list.
int16_t get_mouse_pointer_count();
// The eight standard pointers, registered at their indexes.
void create_mouse_pointers();
void delete_mouse_pointers();
