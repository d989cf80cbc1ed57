/*
 * Holds the platform-independent half of a window: a 32-bit back buffer with one bounding box of
 * changed pixels, the placement kept in settings, one pending event, and a queue of keys and
 * characters. Opening joins the current control's window list first, since the index gained there
 * names the placement setting and numbers the title, and then hands over to the platform's
 * open_window. Drawing code asks for a pixel address, which also widens the dirty box, and
 * present_dirty later has the platform copy that box and empties it. Input handlers number
 * keystrokes as they queue events, so a reader can tell a fresh key press from its repeats.
 */
#include "tqos/system/window.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/kernel.h"
#include "tqos/system/memory.h"
#include "tqos/system/settings.h"
#include "tqos/text/string.h"

#include <cstring>

// These codes are the keys inside the stored property list, so changing one makes placements saved
// under the old code unreadable.
static constexpr PROPERTY_CODE CODE_FULL_SCREEN = four_char_code("full");
static constexpr PROPERTY_CODE CODE_MAXIMISED = four_char_code("maxm");
static constexpr PROPERTY_CODE CODE_RECTANGLE = four_char_code("rect");

// Shared by all windows of the program, so save_placement stores the same value whichever window
// it runs for.
static bool full_screen_flag = false;

// [SECTION] Placement settings
//
// The placement is a setting of its own per window ("Window 1" ...): read
// from the cache or the store, never written as a default.

static bool read_placement_setting(const SYMBOL& name, TYPED_VALUE& out)
{
    return get_setting(name, out, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true);
}

static void write_placement_setting(const SYMBOL& name, const TYPED_VALUE& value)
{
    set_setting(name, value);
}

// [SECTION] Error texts

const char* TQ_WINDOW::get_error_text(int32_t code)
{
    // The position in the table is the error code: entry 11 is NO_BACK_BUFFER_MEMORY and entry 14
    // DESKTOP_TOO_SMALL. A new text must keep the order in step with the constants.
    static const char* const texts[] = {
        "Platform function completed OK",
        "Graphics function called before graphics opened",
        "Unable to allocate memory for image data",
        "Image function called with no image data",
        "Unbale to open a file from disk",
        "Unable to write data to file",
        "Unable to read data from file",
        "Unkown PCX file format",
        "Internal JPEG library error",
        "Unable to allocate pattern buffer",
        "Inavlid pattern",
        "Unable to allocate memory for back buffer",
        "Unable to open window",
        "Unable to open fullscreen mode",
        "Desktop is too small for requested window",
    };
    if (code < 0 || code >= int32_t(sizeof texts / sizeof texts[0]))
        return nullptr;
    return texts[code];
}

// [SECTION] Construction

TQ_WINDOW::TQ_WINDOW() : pending_event(EVENT::NO_EVENT, 0)
{
    // A new window starts the program's windows afresh, unless another one
    // is listed: that one may hold the screen, and forgetting it would let
    // a second window open beside a full screen.
    const CONTROL* control = get_control();
    if (!control || control->window_count() == 0)
        full_screen_flag = false;
}

TQ_WINDOW::~TQ_WINDOW()
{
    // close_window is not called here, because in a base destructor a virtual call no longer
    // reaches the platform's override.
    if (CONTROL* control = get_control())
        control->remove_window(this);
    free_back_buffer();
}

// [SECTION] Opening and closing

// A size setting read as the 16-bit number it is kept as; one that no
// buffer could have (a row is at most 8191 pixels) is not believed.
static int16_t size_setting(const char* name, int16_t default_size)
{
    TYPED_VALUE value;
    if (!get_setting(SYMBOL(name), value, TYPED_VALUE(default_size), /*write_default=*/false, /*use_store=*/true))
        return default_size;
    const int32_t size = value.as_long();
    // The range is tested on the 32-bit value before narrowing, so 70000 falls back to the default
    // instead of wrapping to 4464.
    return size >= 1 && size <= 8191 ? int16_t(size) : default_size;
}

STRING TQ_WINDOW::make_title(int32_t index)
{
    STRING title;
    CONTROL* control = get_control();
    if (!control)
        return title;
    title = control->get_name();
    title.translate();
    const KERNEL* kernel = get_kernel();
    // A release returns here, before the number is added, so its second window has the same title
    // as its first.
    if (!kernel || kernel->get_version().get_stage() == VERSION::STAGE_RELEASE)
        return title;
    title += " ";
    title += kernel->get_version_text();
    // Index 0 gets no number. Index 1 gives the name, the version text and " #2".
    if (index > 0) {
        title += " #";
        title += STRING(int32_t(index + 1));
    }
    return title;
}

int32_t TQ_WINDOW::open(const WINDOW_SETTINGS& settings)
{
    // The settings "fullscreen_width" and "fullscreen_height" decide the
    // size; the size given is their own default in every caller.
    CONTROL* control = get_control();
    if (!control)
        return CANNOT_OPEN_WINDOW;
    // The index is needed before the window opens: set_index builds the settings name from it, and
    // without that name load_placement and save_placement do nothing.
    const int16_t index = control->add_window(this);
    if (index < 0)
        return CANNOT_OPEN_WINDOW;
    WINDOW_SETTINGS sized = settings;
    sized.width = size_setting("fullscreen_width", 1024);
    sized.height = size_setting("fullscreen_height", 768);
    set_index(index);
    const int32_t code = open_window(make_title(index), index, sized);
    // Two opposite corners stretch the dirty box over the whole buffer. The marks are needed even
    // after resize_back_buffer, which marks nothing when the size is unchanged.
    if (pixels) {
        mark_dirty(0, 0);
        mark_dirty(buffer_width - 1, buffer_height - 1);
        present_dirty_rectangle();
    }
    return code;
}

void TQ_WINDOW::close()
{
    if (CONTROL* control = get_control())
        control->remove_window(this);
    close_window();
}

bool TQ_WINDOW::is_full_screen()
{
    return full_screen_flag;
}

void TQ_WINDOW::set_full_screen(bool full_screen)
{
    full_screen_flag = full_screen;
}

// [SECTION] The back buffer

void TQ_WINDOW::resize_back_buffer(int16_t new_width, int16_t new_height)
{
    if (new_width < 1)
        new_width = 1;
    if (new_height < 1)
        new_height = 1;
    // The same size keeps the pixels and the dirty box, so a repeated size message costs no
    // redraw.
    if (pixels && new_width == buffer_width && new_height == buffer_height) {
        client_width = new_width;
        client_height = new_height;
        return;
    }
    free_back_buffer();
    // Widened to size_t before multiplying, so large sizes do not overflow int. For 1024 x 768
    // this is 1024 * 769 * 4 = 3149824 bytes, spare row included.
    const size_t bytes = size_t(new_width) * (size_t(new_height) + 1) * sizeof(uint32_t);
    pixels = static_cast<uint32_t*>(allocate_memory(bytes));
    memset(pixels, 0, bytes);
    stride = new_width;
    buffer_width = client_width = new_width;
    buffer_height = client_height = new_height;
    // The old picture is gone and the new block is blank, so the toolkit has to draw everything
    // again, and the box below covers the whole buffer for the next present.
    full_redraw_needed = true;
    dirty_min_x = 0;
    dirty_min_y = 0;
    dirty_max_x = int16_t(new_width - 1);
    dirty_max_y = int16_t(new_height - 1);
}

// The null pointer is what marks the buffer as absent. The stored sizes stay as they were, so test
// the pointer and not the size.
void TQ_WINDOW::free_back_buffer()
{
    release_memory(pixels);
    pixels = nullptr;
}

// Checks the top left corner alone, so the caller must keep its width and height within the
// buffer. The stride counts pixels, not bytes: with a stride of 1024, the area at left 10, top 2
// starts at pixel 2058. The stride is set even when the answer is null.
uint32_t* TQ_WINDOW::pixel_address_for_read(const RECTANGLE& buffer_area, uint16_t& out_stride)
{
    out_stride = uint16_t(stride);
    if (!pixels || buffer_area.left < 0 || buffer_area.top < 0 || buffer_area.left >= buffer_width
        || buffer_area.top >= buffer_height)
        return nullptr;
    return pixels + size_t(buffer_area.top) * size_t(stride) + size_t(buffer_area.left);
}

// The area is marked before the caller has drawn anything, so the drawing must be finished before
// the next present_dirty, which clears the mark.
uint32_t* TQ_WINDOW::pixel_address_for_write(const RECTANGLE& buffer_area, uint16_t& out_stride)
{
    uint32_t* address = pixel_address_for_read(buffer_area, out_stride);
    mark_area_dirty(buffer_area);
    return address;
}

// [SECTION] The dirty rectangle

bool TQ_WINDOW::mark_dirty(int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x >= buffer_width || y >= buffer_height)
        return false;
    // Minimum and maximum are tested separately, not as alternatives, because the first point
    // after a reset must set both. Marking (10, 20) and then (5, 30) gives x 5 to 10 and y 20 to
    // 30.
    if (dirty_min_x == -1 || x < dirty_min_x)
        dirty_min_x = int16_t(x);
    if (dirty_max_x == -1 || x > dirty_max_x)
        dirty_max_x = int16_t(x);
    if (dirty_min_y == -1 || y < dirty_min_y)
        dirty_min_y = int16_t(y);
    if (dirty_max_y == -1 || y > dirty_max_y)
        dirty_max_y = int16_t(y);
    return true;
}

// Marking only the two corners of the unclipped area would lose a drawing
// that hangs over an edge of the buffer: its outer corner is refused, and
// the dirty rectangle would end at the inner one.
void TQ_WINDOW::mark_area_dirty(const RECTANGLE& area)
{
    RECTANGLE visible = area;
    intersect_rectangles(visible, RECTANGLE(buffer_width, buffer_height));
    if (visible.is_empty())
        return;
    mark_dirty(visible.left, visible.top);
    mark_dirty(visible.wide_right(), visible.wide_bottom());
}

RECTANGLE TQ_WINDOW::get_dirty_rectangle() const
{
    if (!is_dirty())
        return RECTANGLE();
    RECTANGLE dirty;
    dirty.set_corners(dirty_min_x, dirty_min_y, dirty_max_x, dirty_max_y);
    return dirty;
}

void TQ_WINDOW::present_dirty()
{
    if (!is_dirty() || !pixels)
        return;
    // The platform reads the dirty rectangle while copying, so it is reset afterwards. Without a
    // buffer the marks are kept for a later call.
    present_dirty_rectangle();
    reset_dirty_rectangle();
}

// [SECTION] Placement

void TQ_WINDOW::set_index(int32_t index)
{
    STRING name;
    name.format("Window %d", int(index + 1));
    settings_name = SYMBOL(name);
}

void TQ_WINDOW::save_placement()
{
    if (settings_name.is_null())
        return;
    PROPERTY_VALUE_LIST placement;
    TYPED_VALUE stored;
    // Starts from the stored list because the whole value is written back below. A save in full
    // screen changes just 'full', and the windowed state and rectangle from earlier stay in the
    // setting.
    if (read_placement_setting(settings_name, stored))
        placement = stored.as_property_list();
    placement.set(CODE_FULL_SCREEN, TYPED_VALUE(full_screen_flag));
    if (!full_screen_flag) {
        const bool maximised = is_maximised();
        placement.set(CODE_MAXIMISED, TYPED_VALUE(maximised));
        if (!maximised && !is_minimised()) {
            RECTANGLE rectangle;
            get_placement_rect(rectangle);
            placement.set(CODE_RECTANGLE, TYPED_VALUE(rectangle));
        }
    }
    write_placement_setting(settings_name, TYPED_VALUE(placement));
}

// When this answers false, the rectangle and both flags keep the caller's values, so the caller
// should fill in its defaults first.
bool TQ_WINDOW::load_placement(RECTANGLE& rectangle, bool& full_screen, bool& maximised, bool* has_rectangle) const
{
    if (has_rectangle)
        *has_rectangle = false;
    TYPED_VALUE stored;
    if (settings_name.is_null() || !read_placement_setting(settings_name, stored))
        return false;
    const PROPERTY_VALUE_LIST& placement = stored.as_property_list();
    full_screen = placement.get_bool(CODE_FULL_SCREEN);
    maximised = placement.get_bool(CODE_MAXIMISED);
    const RECTANGLE& saved = placement.get(CODE_RECTANGLE).as_rectangle();
    // A rectangle without a size cannot be restored, so the caller's own is left alone. The answer
    // is still true, since both flags have been read.
    if (saved.width == 0 || saved.height == 0)
        return true;
    rectangle = saved;
    if (has_rectangle)
        *has_rectangle = true;
    return true;
}

void TQ_WINDOW::clamp_size(RECTANGLE& rectangle, bool fit_to_work_area) const
{
    // NO_LIMIT has to be tested apart: it is -1, and as a maximum it would cut any ordinary width
    // down to -1. With limits 640 and 1600, a width of 500 becomes 640 and 2000 becomes 1600. At
    // most one branch applies, so the minimum must not exceed the maximum.
    if (minimum_width != NO_LIMIT && rectangle.width < minimum_width)
        rectangle.width = minimum_width;
    else if (maximum_width != NO_LIMIT && rectangle.width > maximum_width)
        rectangle.width = maximum_width;
    if (minimum_height != NO_LIMIT && rectangle.height < minimum_height)
        rectangle.height = minimum_height;
    else if (maximum_height != NO_LIMIT && rectangle.height > maximum_height)
        rectangle.height = maximum_height;
    if (!fit_to_work_area)
        return;
    const RECTANGLE work_area(work_area_width, work_area_height);
    // Tested after the size is settled, since the size decides whether the two meet. A rectangle
    // that is partly on the desktop stays where it is.
    if (!rectangles_intersect(rectangle, work_area))
        move_rectangle_inside(rectangle, work_area);
}

// Stores the limits without resizing anything; they take effect when clamp_size next runs.
void TQ_WINDOW::set_limits(const WINDOW_LIMITS& limits)
{
    minimum_width = limits.minimum_width;
    minimum_height = limits.minimum_height;
    maximum_width = limits.maximum_width;
    maximum_height = limits.maximum_height;
}

void TQ_WINDOW::set_work_area(int16_t new_width, int16_t new_height)
{
    work_area_width = new_width;
    work_area_height = new_height;
}

void TQ_WINDOW::set_frame_metrics(int16_t new_frame_width, int16_t new_frame_height, int16_t new_caption_and_frame_height)
{
    frame_width = new_frame_width;
    frame_height = new_frame_height;
    caption_and_frame_height = new_caption_and_frame_height;
}

// [SECTION] The pending event

void TQ_WINDOW::set_pending_event(const EVENT& event)
{
    // There is one slot, so a second event replaces one that has not been read yet.
    pending_event = event;
}

void TQ_WINDOW::clear_pending_event()
{
    pending_event = EVENT(EVENT::NO_EVENT, 0);
}

// [SECTION] The input queue

void TQ_WINDOW::queue_key(uint32_t key_code, uint8_t modifiers, KEY_DOWN down)
{
    // Cleared before the return for code 0, so that this key's character cannot end up in the
    // event of the key before.
    key_awaits_character = false;
    // A repeat of a held key keeps the number. Holding Return gives events that share one
    // keystroke, with begins_keystroke true on the first alone.
    if (down == KEY_DOWN::PRESSED || !key_held) {
        ++keystroke;
        keystroke_queued = false;
    }
    key_held = true;
    // The keystroke has begun even though nothing is queued. Its character, arriving through
    // queue_character while the key is held, then becomes the keystroke's first event.
    if (key_code == 0)
        return;
    add_keystroke_event(new INPUT_EVENT { 0, key_code, modifiers, INPUT_EVENT::TYPED });
    key_awaits_character = true;
}

void TQ_WINDOW::queue_character(char16_t character, uint8_t modifiers, uint32_t kind, bool replace)
{
    const int32_t count = input_queue.get_count();
    if (replace && count > 0) {
        INPUT_EVENT& newest = *input_queue.get(count - 1);
        // The flag ensures that the newest event is this keystroke's key event, still without its
        // character. The event keeps the modifiers of the key press.
        if (kind == INPUT_EVENT::TYPED && key_awaits_character) {
            newest.character = character;
            key_awaits_character = false;
            return;
        }
        // Both must be COMPOSING: a finished result is appended after the composition's last state
        // and does not overwrite it.
        if (kind == INPUT_EVENT::COMPOSING && newest.kind == INPUT_EVENT::COMPOSING) {
            newest.character = character;
            newest.modifiers = modifiers;
            return;
        }
    }
    // Reached when nothing was merged. The wait ends even for character 0, which is not queued.
    key_awaits_character = false;
    if (character == 0)
        return;
    // Typed while no key is held (a composition's characters, a character
    // the system sends on its own): a keystroke of its own.
    if (kind != INPUT_EVENT::TYPED || !key_held) {
        ++keystroke;
        keystroke_queued = false;
    }
    add_keystroke_event(new INPUT_EVENT { character, 0, modifiers, kind });
}

// Takes over the event, which the queue deletes when it is popped. The flag is read before it is
// set, so just the first event of a keystroke is marked as beginning it.
void TQ_WINDOW::add_keystroke_event(INPUT_EVENT* event)
{
    event->keystroke = keystroke;
    event->begins_keystroke = !keystroke_queued;
    keystroke_queued = true;
    input_queue.add(event);
}

void TQ_WINDOW::pop_input_event()
{
    if (input_queue.get_count() == 0)
        return;
    // The oldest event is at index 0, so removal must keep the order or later keys would be read
    // out of turn.
    input_queue.remove(0, /*delete_removed=*/true, /*keep_order=*/true);
    if (input_queue.get_count() == 0) {
        // The event that was waiting for a character is gone. While others remain, the newest is
        // still queued and the wait stays valid.
        key_awaits_character = false;
        return;
    }
    current_modifiers = input_queue.get(0)->modifiers;
}

// The queue keeps ownership: the pointer must not be used after pop_input_event has deleted that
// event.
const INPUT_EVENT* TQ_WINDOW::get_input_event(int32_t index) const
{
    if (index < 0 || index >= input_queue.get_count())
        return nullptr;
    return input_queue.get(index);
}
