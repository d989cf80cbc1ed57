#pragma once
#include "tqos/system/window.h"

#include <cstdint>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

// Who asks a window to close: the user (its close box, the window system)
// or the system, which wants the program to end (a SIGTERM).
enum class CLOSE_REQUEST { USER, SYSTEM };

// TQ_WINDOW_PLATFORM: the window on SDL2. It owns the SDL window, its
// renderer and a streaming texture the size of the back buffer; presenting
// uploads the dirty rectangle of the back buffer into the texture and shows
// the texture. SDL's events become the window's input state through the
// handlers below, which take plain values so that they can be driven
// without a window system.
//
// Headless (SDL_VIDEODRIVER=dummy, request_headless_video, or no display at
// all) the same code runs on SDL's dummy driver: windows, renderers and
// textures exist, nothing is shown.
//
// Sizes are client sizes; a window's position is that of its frame's
// top-left corner (the client area where there is no frame), which is
// where a window system puts a new window. Full screen takes a display mode of the window's
// size (choose_full_screen_mode) when the display offers one; where it
// cannot switch modes (Wayland, a display without that size) the window
// covers the desktop and the back buffer is scaled up to it, so that the
// program keeps the size it asked for. Leaving full screen, and switching
// away from it, give the desktop its own mode back (SDL does so, and
// minimises the window while it is not the active one).
class TQ_WINDOW_PLATFORM : public TQ_WINDOW {
public:
    // A new window object, not yet open.
    static TQ_WINDOW* create();

    TQ_WINDOW_PLATFORM() = default;
    // Closes the window when it is still open, so neither the SDL window nor
    // the back buffer outlives its object.
    ~TQ_WINDOW_PLATFORM() override;

    // [SECTION] TQ_WINDOW
    //
    // Opens or re-opens the window (flags: SHOW_NORMAL, SHOW_MAXIMISED,
    // FULL_SCREEN, RESTORE_PLACEMENT, KEEP_SCREEN_CHOICE):
    //   RESTORE_PLACEMENT   the placement setting decides full screen or
    //                       windowed (no setting: full screen) unless
    //                       KEEP_SCREEN_CHOICE, and windowed gives position,
    //                       size (held to the limits) and maximised
    //   FULL_SCREEN         only for the first and only window, else
    //                       CANNOT_OPEN_FULL_SCREEN; the limits become the
    //                       size
    //   windowed            a limit pair with one side NO_LIMIT has none; the
    //                       limits give way to the requested size; the
    //                       desktop must hold the smallest window with its
    //                       frame (else DESKTOP_TOO_SMALL), and the size is
    //                       held to the desktop; resizable only with a
    //                       maximum, centred unless placed
    // Answers OK or the error code; saves the placement when it opened.
    int32_t open_window(const STRING& title, int32_t index, const WINDOW_SETTINGS& settings) override;
    void close_window() override;
    void present_dirty_rectangle() override;
    void set_title(const STRING& title) override;
    // At most 255 units.
    void get_title(STRING& out) const override;
    // left, top: the top-left corner of the frame, where a window system
    // puts a new window, so that a saved placement puts it back exactly;
    // width, height: the client size.
    void get_placement_rect(RECTANGLE& out) const override;
    bool is_maximised() const override;
    bool is_minimised() const override;

    bool is_open() const { return window != nullptr; }
    SDL_Window* get_handle() const { return window; }
    // Takes the window off the screen; it stays open until it is closed.
    // Only the end of the run hides a window (hide_windows_at_exit).
    void hide();
    bool is_shown() const;

    // Copies the rectangle (inclusive edges, held to the buffer) of the back
    // buffer to the same place on the screen.
    void present_region(int16_t left, int16_t top, int16_t right, int16_t bottom);
    // What the last present copied, and how many presents there were: the
    // window system's screen cannot be read back everywhere.
    RECTANGLE get_last_presented_area() const { return last_presented_area; }
    int32_t get_present_count() const { return present_count; }

    // A new size (re)allocates the back buffer cleared to 0 with the spare
    // row, asks for a full redraw, marks everything dirty and makes a
    // texture to match. Answers an error code (11 when the texture cannot
    // be made).
    int32_t resize_buffer(int16_t new_width, int16_t new_height);

    // [SECTION] Window-system input
    //
    // The event pump calls these with SDL's values already mapped
    // (input_mapping.h). Each stores `modifiers` as the current modifiers.

    // The window moved: its placement is saved.
    void on_moved();
    // Activation: a full-screen window gets its mode back from SDL; an
    // activated window becomes the active one and, unless it is being
    // opened, checks that it is still usable (at least its minimum size,
    // and a desktop that holds that) and re-opens itself full screen when
    // it is not. The current control is told either way.
    void on_activated(bool active);
    // The desktop of the window's display now measures `new_width` x
    // `new_height`. Smaller than the window's minimum: the user is warned,
    // and the window re-opens from its placement (warning again when that
    // fails). Then everything is presented again. Nothing while opening or
    // once the program is ending.
    void on_display_change(int16_t new_width, int16_t new_height);
    // The client area changed size: a new buffer, presented, and the
    // placement saved; nothing in full screen or while minimised.
    void on_resized(int16_t new_width, int16_t new_height);
    // The window system lost the window's picture: everything is presented
    // again, unless the buffer waits for its first full redraw. A repaint
    // changes no input state.
    void on_exposed();
    // The user asked to close the window. With other windows of the
    // current control open it saves its placement and closes (leaving the
    // control's list); the only window stays open and leaves the event
    // 'QUIT' aimed at the screen ('evtg' = 'scrn') pending. A request of
    // the system's (a SIGTERM) carries 'sysq' true in it: the program is to
    // end, asking only what would otherwise be lost.
    void on_close_request(CLOSE_REQUEST request = CLOSE_REQUEST::USER);
    // `key_code` 0 for a key without a code; `character` what the key types
    // that SDL's text input does not deliver (character_for_sdl_key).
    // Ignored while an input-method composition is under way. A key held
    // down comes again and again, REPEATED.
    void on_key_down(uint32_t key_code, char16_t character, uint8_t modifiers, KEY_DOWN down = KEY_DOWN::PRESSED);
    void on_key_up(uint8_t modifiers);
    // What the keys held when text arrives make of it (accepts_text_input).
    enum class TEXT_KEYS {
        TYPING,   // no modifier, Shift, AltGr: the text is typed
        SHORTCUT, // Control or Alt: the chord types nothing of SDL's text
    };
    // Text that was typed, or the result of a composition. Text that came
    // with a shortcut is dropped, unless it ends a composition.
    void on_text_input(const char16_t* text, int32_t length, uint8_t modifiers, TEXT_KEYS keys);
    // The composition being edited; empty when it ended or was cancelled.
    // Its characters are queued as one changing character.
    void on_text_editing(const char16_t* text, int32_t length, uint8_t modifiers);
    void on_mouse_move(int16_t x, int16_t y, uint8_t modifiers);
    void on_mouse_leave();
    // `button` a MOUSE_STATE bit. Letting go of an extra button also queues
    // its key (12 or 13).
    void on_mouse_button(uint32_t button, bool down, uint8_t modifiers);
    // `delta` in 120ths of a notch. Whole notches go to the mouse state; the
    // rest is kept for the next turn, so a fine wheel or a touch pad that
    // moves less than a notch per event still scrolls.
    void on_mouse_wheel(int32_t delta, uint8_t modifiers);

    // The window last activated, or null: the owner of message boxes.
    static TQ_WINDOW_PLATFORM* get_active_window();
    static bool is_composing();

    // Whether full screen covers the desktop with the back buffer scaled up
    // to it, for want of a display mode of the window's size.
    bool is_scaled_full_screen() const { return scaled_full_screen; }

private:
    // The steps of open_window, in order.
    bool apply_saved_placement(WINDOW_SETTINGS& settings, RECTANGLE& placement);
    int32_t apply_limits(WINDOW_SETTINGS& settings, bool full_screen, const SDL_Rect& desktop);
    bool create_or_reuse(const STRING& title, int x, int y, const WINDOW_SETTINGS& settings, bool resizable);
    void set_drag_limits(const WINDOW_SETTINGS& settings, bool full_screen, const SDL_Rect& desktop);

    bool make_texture();
    void release_sdl_objects();
    bool enter_full_screen(int16_t full_width, int16_t full_height);
    void leave_full_screen();
    bool is_still_usable();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int16_t texture_width = 0;
    int16_t texture_height = 0;
    int32_t wheel_remainder = 0;
    bool scaled_full_screen = false;
    RECTANGLE last_presented_area;
    int32_t present_count = 0;
};

// [SECTION] The message pump

// Handles every window-system event waiting, each by the window it belongs
// to. Nothing happens before a window was opened.
void dispatch_window_events();
// Waits at most `milliseconds` for a window-system event, then handles
// every event waiting; false when none came.
bool wait_for_window_events(uint32_t milliseconds);

// Makes every window of this run headless (SDL's dummy driver), whatever
// the environment says. Only before the first window opens; tests call it.
void request_headless_video();
// Whether no window system is there to show anything: a headless driver
// asked for or chosen, or no display to open windows on.
bool is_headless_video();
// Closes SDL's video at the end of the run.
void shut_down_window_platform();
// Takes the current control's windows off the screen when the main loop
// has ended: the application's end may free a large database for seconds,
// in which a window that is painted no more would stand there black. They
// are closed as usual afterwards.
void hide_windows_at_exit();

// Asks the active window (else the current control's first open one) to
// close, as if its close box had been clicked; false when no window is
// open. The main loop hands the system's requests to end here, so that the
// program ends the way it does when the user closes its window.
bool request_window_close(CLOSE_REQUEST request = CLOSE_REQUEST::USER);

// Test seam: the usable desktop size answered in place of the display's
// (both 0 puts the display's back). Only sizes change; positions stay.
void set_usable_desktop_size_for_testing(int16_t width, int16_t height);
