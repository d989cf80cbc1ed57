#pragma once
#include "tqos/containers/step_array.h"
#include "tqos/properties/event.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/image_base.h"
#include "tqos/system/mouse_state.h"
#include "tqos/text/forward.h"

#include <cstdint>

// The system's window as the rest of the program sees it.
//
// Index:
//   [SECTION] INPUT_EVENT: one key or character of the input queue
//   [SECTION] WINDOW_SETTINGS: the size, flags and limits a window opens with
//   [SECTION] TQ_WINDOW: back buffer, dirty rectangle, input, placement
//
// Call flow of one tick:
//   platform event pump -> TQ_WINDOW_PLATFORM handlers -> mouse state,
//     input queue, pending event (this class)
//   toolkit tick -> reads and pops the input, takes the wheel, reads the
//     pending event -> draws into the back buffer (pixel_address_for_write
//     marks what it touches) -> present_dirty -> platform copies the dirty
//     rectangle to the screen

// [SECTION] INPUT_EVENT

struct INPUT_EVENT {
    // Key codes. 12 and 13 are also the mouse's back and forward buttons.
    static constexpr uint32_t KEY_ESCAPE = 1;
    static constexpr uint32_t KEY_TAB = 2;
    static constexpr uint32_t KEY_BACKSPACE = 3;
    static constexpr uint32_t KEY_RETURN = 5;
    static constexpr uint32_t KEY_INSERT = 6;
    static constexpr uint32_t KEY_DELETE = 7;
    static constexpr uint32_t KEY_HOME = 8;
    static constexpr uint32_t KEY_END = 9;
    static constexpr uint32_t KEY_PAGE_UP = 10;
    static constexpr uint32_t KEY_PAGE_DOWN = 11;
    static constexpr uint32_t KEY_LEFT = 12;
    static constexpr uint32_t KEY_RIGHT = 13;
    static constexpr uint32_t KEY_UP = 14;
    static constexpr uint32_t KEY_DOWN = 15;
    static constexpr uint32_t KEY_NUM_LOCK = 16;
    static constexpr uint32_t KEY_KEYPAD_DIVIDE = 17;
    static constexpr uint32_t KEY_KEYPAD_MULTIPLY = 18;
    static constexpr uint32_t KEY_KEYPAD_SUBTRACT = 19;
    static constexpr uint32_t KEY_KEYPAD_ADD = 20;
    static constexpr uint32_t KEY_KEYPAD_DECIMAL = 21;
    static constexpr uint32_t KEY_KEYPAD_0 = 22; // to 31 for keypad 9
    static constexpr uint32_t KEY_F1 = 32;       // to 43 for F12

    // Modifier bits, as held when the input arrived.
    static constexpr uint8_t SHIFT = 0x01;
    static constexpr uint8_t CONTROL = 0x02;
    static constexpr uint8_t ALT = 0x04;

    // Kinds.
    static constexpr uint32_t TYPED = 0;
    // A character of an input-method composition still being edited.
    static constexpr uint32_t COMPOSING = 1;
    // A character of a finished input-method result.
    static constexpr uint32_t COMPOSED = 2;

    // 0 for a key that has no character.
    char16_t character = 0;
    // 0 for a plain character.
    uint32_t key_code = 0;
    uint8_t modifiers = 0;
    uint32_t kind = TYPED;
    // The keystroke the event is part of (the window counts them from 1),
    // and whether it is the keystroke's first event. A key held down
    // repeats, and a character that comes after its key's event was queued
    // on its own: those go on with the keystroke that the key began, which
    // ends when the key is let go.
    uint32_t keystroke = 0;
    bool begins_keystroke = true;
};

// [SECTION] WINDOW_SETTINGS

// Limits of a window's client size; TQ_WINDOW::NO_LIMIT (-1) for none.
struct WINDOW_LIMITS {
    int16_t minimum_width = -1;
    int16_t minimum_height = -1;
    int16_t maximum_width = -1;
    int16_t maximum_height = -1;
};

// What a window is opened with.
struct WINDOW_SETTINGS {
    // The client size asked for.
    int16_t width = 0;
    int16_t height = 0;
    // TQ_WINDOW's opening flags.
    uint32_t flags = 0;
    WINDOW_LIMITS limits;
};

// [SECTION] TQ_WINDOW

// Abstract: opening, closing, presenting, the title and the placement
// queries are the platform's (TQ_WINDOW_PLATFORM). The platform owns the
// operating-system window and fills in the input state; the toolkit reads
// it once per tick, draws into the back buffer and presents what changed.
//
// The back buffer has room for height + 1 rows: one spare row below the
// picture, so that code reading a row ahead at the bottom edge stays inside
// the block. width = buffer width = stride and height = buffer height after
// every resize.
class TQ_WINDOW : public IMAGE_BASE {
public:
    // [SECTION] Error codes of open_window and the platform's image calls
    static constexpr int32_t OK = 0;
    static constexpr int32_t NO_BACK_BUFFER_MEMORY = 11;
    static constexpr int32_t CANNOT_OPEN_WINDOW = 12;
    static constexpr int32_t CANNOT_OPEN_FULL_SCREEN = 13;
    static constexpr int32_t DESKTOP_TOO_SMALL = 14;
    // The platform's text for an error code, as the user sees it; null for
    // a code outside 0 ... 14.
    static const char* get_error_text(int32_t code);

    // [SECTION] Flags of open_window
    static constexpr uint32_t SHOW_NORMAL = 1;
    // Only honoured for a window with a maximum size.
    static constexpr uint32_t SHOW_MAXIMISED = 2;
    static constexpr uint32_t FULL_SCREEN = 4;
    static constexpr uint32_t RESTORE_PLACEMENT = 8;
    // Keep the caller's choice of full screen or windowed even when the
    // saved placement says otherwise.
    static constexpr uint32_t KEEP_SCREEN_CHOICE = 16;

    // No limit (of the limits of the client size).
    static constexpr int16_t NO_LIMIT = -1;

    // No buffer, nothing dirty, size 0, empty queue, nothing pending, no
    // settings name yet. Clears the full-screen flag while the current
    // control lists no window.
    TQ_WINDOW();
    // Leaves the current control's window list, so that no list keeps a
    // window that is gone, and frees the back buffer if the platform has
    // not.
    ~TQ_WINDOW() override;
    TQ_WINDOW(const TQ_WINDOW&) = delete;
    TQ_WINDOW& operator=(const TQ_WINDOW&) = delete;

    // [SECTION] Opening and closing
    //
    // Joins the current control's window list (its index there names the
    // placement setting) and opens the window (open_window) with the
    // control's name as title, followed, unless the program's version is a
    // release, by the version text and for a second window on by " #n".
    // The size comes from the settings "fullscreen_width" and
    // "fullscreen_height" (1024 x 768 by default), whatever the size in
    // `settings`; the flags and limits are passed on. Everything is
    // presented once. Answers open_window's error code, or
    // CANNOT_OPEN_WINDOW without a current control.
    int32_t open(const WINDOW_SETTINGS& settings);
    // Leaves the current control's window list, then close_window.
    void close();
    // The title open gives the window at `index`.
    static STRING make_title(int32_t index);

    // [SECTION] The platform's operations
    //
    // Opens (or re-opens) the window with the settings' client size, flags
    // and limits (NO_LIMIT for none); answers an error code.
    virtual int32_t open_window(const STRING& title, int32_t index, const WINDOW_SETTINGS& settings) = 0;
    virtual void close_window() = 0;
    // Copies the dirty rectangle of the back buffer to the screen.
    virtual void present_dirty_rectangle() = 0;
    // An empty title changes nothing.
    virtual void set_title(const STRING& title) = 0;
    virtual void get_title(STRING& out) const = 0;
    // left, top: where the window sits on the desktop; width, height: the
    // client size.
    virtual void get_placement_rect(RECTANGLE& out) const = 0;
    virtual bool is_maximised() const = 0;
    virtual bool is_minimised() const = 0;

    // [SECTION] IMAGE_BASE: the back buffer as a drawing surface
    //
    // The buffer is the platform's (resize_back_buffer): the surface's own
    // allocation calls do nothing.
    void resize_and_fill(int16_t, int16_t, COLOUR) override { }
    void allocate(int16_t, int16_t) override { }
    void free_pixels() override { }
    int16_t get_width() const override { return client_width; }
    int16_t get_height() const override { return client_height; }
    // Buffer coordinates; null outside the buffer.
    uint32_t* pixel_address_for_read(const RECTANGLE& buffer_area, uint16_t& stride) override;
    // Marks the part of the area that lies in the buffer dirty.
    uint32_t* pixel_address_for_write(const RECTANGLE& buffer_area, uint16_t& stride) override;
    void end_write() override { }

    uint32_t* get_pixels() const { return pixels; }
    int16_t get_stride() const { return stride; }
    int16_t get_buffer_width() const { return buffer_width; }
    int16_t get_buffer_height() const { return buffer_height; }

    // Set when the buffer has just been (re)allocated and cleared: the
    // toolkit redraws everything and clears it. Until then a repaint asked
    // for by the window system presents nothing.
    bool needs_full_redraw() const { return full_redraw_needed; }
    void clear_needs_full_redraw() { full_redraw_needed = false; }

    // True from construction; the toolkit consults it before it switches
    // between full screen and windowed, and sets it again when it takes the
    // window over.
    bool is_mode_switch_allowed() const { return mode_switch_allowed; }
    void set_mode_switch_allowed(bool allowed) { mode_switch_allowed = allowed; }

    // [SECTION] The dirty rectangle
    //
    // The bounding box of every point marked since the last present:
    // minimum and maximum x and y, inclusive; all four -1 when clean.

    // False, changing nothing, for a point outside the buffer.
    bool mark_dirty(int32_t x, int32_t y);
    // Marks the area's two corners, after clipping it to the buffer.
    void mark_area_dirty(const RECTANGLE& area);
    bool is_dirty() const { return dirty_min_x != -1 && dirty_max_x != -1 && dirty_min_y != -1 && dirty_max_y != -1; }
    // The dirty rectangle, or an empty one at (0, 0) when clean.
    RECTANGLE get_dirty_rectangle() const;
    // When something is dirty and a buffer exists: present it and start
    // clean again.
    void present_dirty();

    // [SECTION] Placement
    //
    // Kept across runs in the setting "Window n" (n = the window's index
    // + 1): a property list with 'full' (full screen), 'maxm' (maximised)
    // and 'rect' (the placement rectangle).

    // The setting's name for the window at `index`.
    void set_index(int32_t index);
    const SYMBOL& get_settings_name() const { return settings_name; }
    // Stores the current placement, over what the setting held: always
    // 'full'; 'maxm' when windowed; 'rect' only for a window that is
    // neither maximised nor minimised, so the size to restore to survives.
    // Runs after every move and size change and whenever the window opens.
    void save_placement();
    // False when nothing is stored. Otherwise full screen and maximised from
    // the setting, and the rectangle's position and size replaced when the
    // stored one has a width and height (`has_rectangle` says whether).
    bool load_placement(
        RECTANGLE& rectangle, bool& full_screen, bool& maximised, bool* has_rectangle = nullptr) const;
    // Holds the rectangle's size within the limits (NO_LIMIT does not
    // apply); with `fit_to_work_area`, a rectangle that shares no pixel with
    // the work area is moved inside it.
    void clamp_size(RECTANGLE& rectangle, bool fit_to_work_area) const;

    // Limits of the client size.
    void set_limits(const WINDOW_LIMITS& limits);
    WINDOW_LIMITS get_limits() const { return { minimum_width, minimum_height, maximum_width, maximum_height }; }
    int16_t get_minimum_width() const { return minimum_width; }
    int16_t get_minimum_height() const { return minimum_height; }
    int16_t get_maximum_width() const { return maximum_width; }
    int16_t get_maximum_height() const { return maximum_height; }
    // The usable desktop (the screen in full screen).
    void set_work_area(int16_t new_width, int16_t new_height);
    int16_t get_work_area_width() const { return work_area_width; }
    int16_t get_work_area_height() const { return work_area_height; }
    // Sizes of the frame round the client area; 0 in full screen.
    void set_frame_metrics(int16_t frame_width, int16_t frame_height, int16_t caption_and_frame_height);
    int16_t get_frame_width() const { return frame_width; }
    int16_t get_frame_height() const { return frame_height; }
    int16_t get_caption_and_frame_height() const { return caption_and_frame_height; }

    // True while the display runs in a mode the program set for full
    // screen. One flag for the whole program.
    static bool is_full_screen();
    static void set_full_screen(bool full_screen);

    // [SECTION] The pending event
    //
    // One user-interface event left for the toolkit (closing the window
    // leaves 'QUIT'); its id is EVENT::NO_EVENT when nothing is pending.
    const EVENT& get_pending_event() const { return pending_event; }
    bool has_pending_event() const { return pending_event.get_id() != EVENT::NO_EVENT; }
    // A copy of the event: its properties and all its words.
    void set_pending_event(const EVENT& event);
    void clear_pending_event();

    // [SECTION] The input queue
    //
    // Keys and characters, oldest first. A key-down whose key has a code
    // queues a key event; the character the same keystroke types is then
    // merged into that event instead of queued on its own, so the toolkit
    // sees Return as one event with key code 5 and character 13. Only that
    // one event takes the character: a character never overwrites one
    // already queued.

    // A key pressed begins a keystroke; one held down repeats it, going on
    // with the keystroke of its first press (a repeat without one begins
    // it). Code 0 (a key without a code of its own) queues nothing, and
    // ends the wait for a character of the key before.
    enum class KEY_DOWN { PRESSED, REPEATED };
    void queue_key(uint32_t key_code, uint8_t modifiers, KEY_DOWN down = KEY_DOWN::PRESSED);
    // With `replace`: a typed character goes into the key event the same
    // keystroke has just queued, and a character of a composition still
    // being edited replaces the newest event when that is one too (so the
    // composition shows as one changing character). Otherwise, or when
    // there is nothing to merge with, a non-zero character is appended.
    void queue_character(char16_t character, uint8_t modifiers, uint32_t kind, bool replace);
    // The keystroke is over (its key let go): a character arriving later is
    // not its, but one of its own.
    void end_keystroke()
    {
        key_awaits_character = false;
        key_held = false;
    }
    // Deletes the oldest event (nothing when empty); the current modifiers
    // become those of the next one, when there is one.
    void pop_input_event();
    int32_t get_input_count() const { return input_queue.get_count(); }
    // Oldest first; null outside the queue.
    const INPUT_EVENT* get_input_event(int32_t index) const;
    const INPUT_EVENT* peek_input_event() const { return get_input_event(0); }

    // The modifiers of the last window message, or after a pop those of
    // the next queued event.
    uint8_t get_current_modifiers() const { return current_modifiers; }
    void set_current_modifiers(uint8_t modifiers) { current_modifiers = modifiers; }

    // [SECTION] The mouse
    MOUSE_STATE& get_mouse_state() { return mouse_state; }
    const MOUSE_STATE& get_mouse_state() const { return mouse_state; }

protected:
    // The platform's buffer management. A new size (or no buffer yet)
    // allocates (height + 1) rows cleared to 0, sets the full-redraw flag
    // and marks the whole buffer dirty; the same size only stores the
    // client size again. Sizes below 1 are taken as 1.
    void resize_back_buffer(int16_t new_width, int16_t new_height);
    void free_back_buffer();
    void reset_dirty_rectangle() { dirty_min_x = dirty_max_x = dirty_min_y = dirty_max_y = -1; }

private:
    // Queued as the next event of the newest keystroke.
    void add_keystroke_event(INPUT_EVENT* event);

    MOUSE_STATE mouse_state;
    DEL_STEP_ARRAY<INPUT_EVENT*, int32_t, 10> input_queue;
    uint8_t current_modifiers = 0;
    // Whether the newest queued event is the key event of a keystroke whose
    // character has not arrived yet.
    bool key_awaits_character = false;
    // The newest keystroke, whether its key is still held and whether any
    // event of it has been queued.
    uint32_t keystroke = 0;
    bool key_held = false;
    bool keystroke_queued = false;
    EVENT pending_event;
    uint32_t* pixels = nullptr;
    SYMBOL settings_name;
    bool full_redraw_needed = false;
    int16_t stride = 0;
    bool mode_switch_allowed = true;
    int16_t dirty_min_x = -1;
    int16_t dirty_max_x = -1;
    int16_t dirty_min_y = -1;
    int16_t dirty_max_y = -1;
    int16_t buffer_width = 0;
    int16_t buffer_height = 0;
    int16_t minimum_width = NO_LIMIT;
    int16_t minimum_height = NO_LIMIT;
    int16_t maximum_width = NO_LIMIT;
    int16_t maximum_height = NO_LIMIT;
    int16_t frame_height = 0;
    int16_t frame_width = 0;
    int16_t caption_and_frame_height = 0;
    int16_t work_area_width = 0;
    int16_t work_area_height = 0;
    int16_t client_width = 0;
    int16_t client_height = 0;
};
