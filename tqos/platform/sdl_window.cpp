#include "tqos/platform/sdl_window.h"

#include "tqos/platform/input_mapping.h"
#include "tqos/platform/utf8.h"
#include "tqos/text/string.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

// Index:
//   [SECTION] Platform state
//   [SECTION] Video start and end
//   [SECTION] Opening and closing
//   [SECTION] Presenting
//   [SECTION] Window-system input
//   [SECTION] The message pump
//
// Call flow: dispatch_window_events -> handle_sdl_event -> the window's
// on_... handler -> TQ_WINDOW's input state (queue, mouse, pending event).

// [SECTION] Platform state

// The key under which each SDL window keeps its object.
static const char* const WINDOW_DATA_KEY = "TQ_WINDOW_PLATFORM";

static TQ_WINDOW_PLATFORM* active_window = nullptr;
// True while open_window runs: a repaint then presents nothing.
static bool opening = false;
// True while a repaint is handled: a message box shown from inside one must
// not start another.
static bool painting = false;
// True between the start and the end of an input-method composition: keys
// belong to the input method then.
static bool composing = false;
// True from the first character of a composition until its result or the
// next key: text arriving meanwhile is the composition's result.
static bool result_follows_composition = false;
// FIXME: the current control's window list, once the kernel exists; until
// then the platform counts the windows it has open.
static int32_t open_window_count = 0;

static bool video_started = false;
static bool headless_requested = false;

// [SECTION] Video start and end

static bool has_display()
{
    const char* x11 = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

static bool is_headless_driver_name(const char* name)
{
    return name && (strcmp(name, "dummy") == 0 || strcmp(name, "offscreen") == 0);
}

void request_headless_video()
{
    headless_requested = true;
}

bool is_headless_video()
{
    if (video_started)
        return is_headless_driver_name(SDL_GetCurrentVideoDriver());
    if (headless_requested)
        return true;
    const char* driver = getenv("SDL_VIDEODRIVER");
    if (driver && *driver)
        return is_headless_driver_name(driver);
    return !has_display();
}

// Without a display the program still runs, on the dummy driver, instead of
// failing to open its window.
static bool start_video()
{
    if (video_started)
        return true;
    if (headless_requested)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    else if (is_headless_video())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    video_started = true;
    return true;
}

void shut_down_window_platform()
{
    if (!video_started)
        return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    video_started = false;
}

// [SECTION] Opening and closing

TQ_WINDOW* TQ_WINDOW_PLATFORM::create()
{
    return new TQ_WINDOW_PLATFORM();
}

TQ_WINDOW_PLATFORM::~TQ_WINDOW_PLATFORM()
{
    if (window)
        close_window();
    if (active_window == this)
        active_window = nullptr;
}

TQ_WINDOW_PLATFORM* TQ_WINDOW_PLATFORM::get_active_window()
{
    return active_window;
}

bool TQ_WINDOW_PLATFORM::is_composing()
{
    return composing;
}

int32_t TQ_WINDOW_PLATFORM::open_window(const STRING& title, int32_t index, int16_t requested_width,
    int16_t requested_height, uint32_t flags, int16_t minimum_height, int16_t maximum_height, int16_t minimum_width,
    int16_t maximum_width)
{
    (void)flags; // FIXME: window opening honours them.
    opening = true;
    if (!start_video()) {
        opening = false;
        return CANNOT_OPEN_WINDOW;
    }
    // FIXME: TQ_WINDOW::open names the placement setting before it calls
    // this, once it exists.
    set_index(index);
    set_limits(minimum_width, minimum_height, maximum_width, maximum_height);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        set_work_area(RECTANGLE::narrow(usable.w), RECTANGLE::narrow(usable.h));

    const int width = requested_width > 0 ? requested_width : 1;
    const int height = requested_height > 0 ? requested_height : 1;
    const bool resizable = maximum_width != NO_LIMIT || maximum_height != NO_LIMIT;
    if (!window) {
        const std::string utf8_title = utf16_to_utf8(std::u16string_view(title.get_chars(), size_t(title.get_length())));
        Uint32 sdl_flags = SDL_WINDOW_SHOWN;
        if (resizable)
            sdl_flags |= SDL_WINDOW_RESIZABLE;
        window = SDL_CreateWindow(
            utf8_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, sdl_flags);
        if (!window) {
            opening = false;
            return CANNOT_OPEN_WINDOW;
        }
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) {
            SDL_DestroyWindow(window);
            window = nullptr;
            opening = false;
            return CANNOT_OPEN_WINDOW;
        }
        SDL_SetWindowData(window, WINDOW_DATA_KEY, this);
        ++open_window_count;
    } else {
        SDL_SetWindowResizable(window, resizable ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowSize(window, width, height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    if (minimum_width != NO_LIMIT || minimum_height != NO_LIMIT)
        SDL_SetWindowMinimumSize(window, minimum_width != NO_LIMIT ? minimum_width : 1,
            minimum_height != NO_LIMIT ? minimum_height : 1);
    if (maximum_width != NO_LIMIT || maximum_height != NO_LIMIT)
        SDL_SetWindowMaximumSize(window, maximum_width != NO_LIMIT ? maximum_width : 16384,
            maximum_height != NO_LIMIT ? maximum_height : 16384);
    // Input-method candidate lists appear near the top-left corner.
    SDL_Rect candidates { 10, 10, 1, 1 };
    SDL_SetTextInputRect(&candidates);
    SDL_StartTextInput();
    // A window is active from its opening on.
    active_window = this;

    int client_width = 0;
    int client_height = 0;
    SDL_GetWindowSize(window, &client_width, &client_height);
    opening = false;
    const int32_t code = resize_buffer(RECTANGLE::narrow(client_width), RECTANGLE::narrow(client_height));
    if (code != OK)
        return code;
    save_placement();
    return OK;
}

void TQ_WINDOW_PLATFORM::release_sdl_objects()
{
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window) {
        SDL_SetWindowData(window, WINDOW_DATA_KEY, nullptr);
        SDL_DestroyWindow(window);
        --open_window_count;
    }
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    texture_width = 0;
    texture_height = 0;
}

void TQ_WINDOW_PLATFORM::close_window()
{
    // Destroying a full-screen window puts the desktop's display mode back.
    if (window && is_full_screen())
        SDL_SetWindowFullscreen(window, 0);
    set_full_screen(false);
    release_sdl_objects();
    free_back_buffer();
    // No message box may name a window that is gone as its owner.
    if (active_window == this)
        active_window = nullptr;
}

void TQ_WINDOW_PLATFORM::set_title(const STRING& title)
{
    if (!window || title.is_empty())
        return;
    const std::string utf8_title = utf16_to_utf8(std::u16string_view(title.get_chars(), size_t(title.get_length())));
    SDL_SetWindowTitle(window, utf8_title.c_str());
}

void TQ_WINDOW_PLATFORM::get_title(STRING& out) const
{
    out.clear();
    if (!window)
        return;
    const std::u16string title = utf8_to_utf16(SDL_GetWindowTitle(window));
    const size_t length = title.size() < 255 ? title.size() : 255;
    out.assign(title.data(), int32_t(length));
}

void TQ_WINDOW_PLATFORM::get_placement_rect(RECTANGLE& out) const
{
    out = RECTANGLE();
    if (!window)
        return;
    int x = 0;
    int y = 0;
    int client_width = 0;
    int client_height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &client_width, &client_height);
    out = RECTANGLE(RECTANGLE::narrow(x), RECTANGLE::narrow(y), RECTANGLE::narrow(client_width),
        RECTANGLE::narrow(client_height));
}

bool TQ_WINDOW_PLATFORM::is_maximised() const
{
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED);
}

bool TQ_WINDOW_PLATFORM::is_minimised() const
{
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED);
}

// [SECTION] Presenting

bool TQ_WINDOW_PLATFORM::make_texture()
{
    if (texture && texture_width == get_buffer_width() && texture_height == get_buffer_height())
        return true;
    if (texture)
        SDL_DestroyTexture(texture);
    texture = nullptr;
    texture_width = 0;
    texture_height = 0;
    if (!renderer)
        return false;
    // The buffer's pixels are 32-bit words 0xAARRGGBB, which is SDL's
    // ARGB8888 on every byte order.
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, get_buffer_width(),
        get_buffer_height());
    if (!texture)
        return false;
    texture_width = get_buffer_width();
    texture_height = get_buffer_height();
    return true;
}

int32_t TQ_WINDOW_PLATFORM::resize_buffer(int16_t new_width, int16_t new_height)
{
    resize_back_buffer(new_width, new_height);
    if (!window)
        return OK;
    return make_texture() ? OK : NO_BACK_BUFFER_MEMORY;
}

void TQ_WINDOW_PLATFORM::present_dirty_rectangle()
{
    const RECTANGLE dirty = get_dirty_rectangle();
    present_region(dirty.left, dirty.top, dirty.right(), dirty.bottom());
}

void TQ_WINDOW_PLATFORM::present_region(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    if (!texture || !get_pixels())
        return;
    RECTANGLE area;
    area.set_corners(left, top, right, bottom);
    intersect_rectangles(area, RECTANGLE(get_buffer_width(), get_buffer_height()));
    if (area.is_empty())
        return;
    const SDL_Rect rectangle { area.left, area.top, area.width, area.height };
    const uint32_t* first = get_pixels() + size_t(area.top) * size_t(get_stride()) + size_t(area.left);
    SDL_UpdateTexture(texture, &rectangle, first, int(get_stride()) * int(sizeof(uint32_t)));
    // Only the dirty part is uploaded; the renderer's own back buffer is
    // undefined after each present, so the whole texture is drawn.
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    last_presented_area = area;
    ++present_count;
}

// [SECTION] Window-system input

void TQ_WINDOW_PLATFORM::on_moved()
{
    save_placement();
}

void TQ_WINDOW_PLATFORM::on_resized(int16_t new_width, int16_t new_height)
{
    if (is_full_screen() || is_minimised())
        return;
    resize_buffer(new_width, new_height);
    present_dirty();
    save_placement();
}

void TQ_WINDOW_PLATFORM::on_activated(bool active)
{
    // FIXME: window opening brings the activation rules of full screen
    // (leaving and re-entering the display mode, re-opening a window the
    // desktop has become too small for) and tells the current control.
    if (active)
        active_window = this;
}

void TQ_WINDOW_PLATFORM::on_exposed()
{
    if (opening || painting || needs_full_redraw() || !get_pixels())
        return;
    painting = true;
    mark_dirty(0, 0);
    mark_dirty(get_buffer_width() - 1, get_buffer_height() - 1);
    present_dirty();
    painting = false;
}

void TQ_WINDOW_PLATFORM::on_close_request()
{
    if (open_window_count > 1) {
        save_placement();
        close_window();
        return;
    }
    set_pending_event(EVENT(four_char_code("QUIT"), EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_SCREEN), 0));
}

void TQ_WINDOW_PLATFORM::on_key_down(uint32_t key_code, char16_t character, uint8_t modifiers)
{
    set_current_modifiers(modifiers);
    if (composing)
        return;
    result_follows_composition = false;
    queue_key(key_code, modifiers);
    if (character != 0)
        queue_character(character, modifiers, INPUT_EVENT::TYPED, true);
}

void TQ_WINDOW_PLATFORM::on_key_up(uint8_t modifiers)
{
    set_current_modifiers(modifiers);
    end_keystroke();
}

void TQ_WINDOW_PLATFORM::on_text_input(const char16_t* text, int32_t length, uint8_t modifiers)
{
    set_current_modifiers(modifiers);
    if (result_follows_composition || composing) {
        for (int32_t i = 0; i < length; ++i)
            queue_character(text[i], modifiers, INPUT_EVENT::COMPOSED, false);
        composing = false;
        result_follows_composition = false;
        return;
    }
    if (!accepts_text_input(modifiers))
        return;
    for (int32_t i = 0; i < length; ++i)
        queue_character(text[i], modifiers, INPUT_EVENT::TYPED, true);
}

void TQ_WINDOW_PLATFORM::on_text_editing(const char16_t* text, int32_t length, uint8_t modifiers)
{
    set_current_modifiers(modifiers);
    if (length == 0) {
        composing = false;
        return;
    }
    composing = true;
    result_follows_composition = true;
    for (int32_t i = 0; i < length; ++i)
        queue_character(text[i], modifiers, INPUT_EVENT::COMPOSING, true);
}

void TQ_WINDOW_PLATFORM::on_mouse_move(int16_t x, int16_t y, uint8_t modifiers)
{
    set_current_modifiers(modifiers);
    get_mouse_state().activate_pointer();
    get_mouse_state().set_position(x, y);
}

void TQ_WINDOW_PLATFORM::on_mouse_leave()
{
    get_mouse_state().set_outside();
}

void TQ_WINDOW_PLATFORM::on_mouse_button(uint32_t button, bool down, uint8_t modifiers)
{
    set_current_modifiers(modifiers);
    MOUSE_STATE& mouse = get_mouse_state();
    mouse.set_button(button, down);
    mouse.set_modifiers(modifiers);
    if (!down)
        queue_key(key_code_for_released_button(button), modifiers);
}

void TQ_WINDOW_PLATFORM::on_mouse_wheel(int32_t delta, uint8_t modifiers)
{
    set_current_modifiers(modifiers);
    const int64_t turned = int64_t(wheel_remainder) + delta;
    const int64_t notches = turned / 120;
    wheel_remainder = int32_t(turned - notches * 120);
    MOUSE_STATE& mouse = get_mouse_state();
    mouse.add_wheel(int32_t(notches));
    mouse.set_modifiers(modifiers);
}

// [SECTION] The message pump

static TQ_WINDOW_PLATFORM* window_for_id(Uint32 window_id)
{
    SDL_Window* window = SDL_GetWindowFromID(window_id);
    if (!window)
        return nullptr;
    return static_cast<TQ_WINDOW_PLATFORM*>(SDL_GetWindowData(window, WINDOW_DATA_KEY));
}

static uint8_t current_sdl_modifiers()
{
    return modifiers_for_sdl_modifiers(SDL_GetModState());
}

static void handle_window_event(TQ_WINDOW_PLATFORM& target, const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_MOVED:
        target.on_moved();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        target.on_resized(RECTANGLE::narrow(event.data1), RECTANGLE::narrow(event.data2));
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        target.on_activated(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        target.on_activated(false);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        target.on_exposed();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        target.on_close_request();
        break;
    case SDL_WINDOWEVENT_LEAVE:
        target.on_mouse_leave();
        break;
    }
}

static void handle_text(TQ_WINDOW_PLATFORM& target, const char* utf8_text, bool editing)
{
    const std::u16string text = utf8_to_utf16(utf8_text);
    const uint8_t modifiers = current_sdl_modifiers();
    if (editing)
        target.on_text_editing(text.data(), int32_t(text.size()), modifiers);
    else
        target.on_text_input(text.data(), int32_t(text.size()), modifiers);
}

static void handle_sdl_event(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) {
        // Also what an interrupt from the terminal becomes: the same as
        // closing the window.
        if (active_window)
            active_window->on_close_request();
        return;
    }
    TQ_WINDOW_PLATFORM* target = nullptr;
    switch (event.type) {
    case SDL_WINDOWEVENT:
        target = window_for_id(event.window.windowID);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        target = window_for_id(event.key.windowID);
        break;
    case SDL_TEXTINPUT:
        target = window_for_id(event.text.windowID);
        break;
    case SDL_TEXTEDITING:
        target = window_for_id(event.edit.windowID);
        break;
    case SDL_MOUSEMOTION:
        target = window_for_id(event.motion.windowID);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        target = window_for_id(event.button.windowID);
        break;
    case SDL_MOUSEWHEEL:
        target = window_for_id(event.wheel.windowID);
        break;
    }
    // Input without a window of its own (some drivers name none) goes to
    // the active window.
    if (!target && event.type != SDL_WINDOWEVENT)
        target = active_window;
    if (!target)
        return;
    target->set_current_modifiers(current_sdl_modifiers());

    switch (event.type) {
    case SDL_WINDOWEVENT:
        handle_window_event(*target, event.window);
        break;
    case SDL_KEYDOWN: {
        const SDL_Keysym& key = event.key.keysym;
        const uint8_t modifiers = modifiers_for_sdl_modifiers(key.mod);
        target->on_key_down(key_code_for_sdl_key(key.sym, num_lock_for_sdl_modifiers(key.mod)),
            character_for_sdl_key(key.sym, modifiers), modifiers);
        break;
    }
    case SDL_KEYUP:
        target->on_key_up(modifiers_for_sdl_modifiers(event.key.keysym.mod));
        break;
    case SDL_TEXTINPUT:
        handle_text(*target, event.text.text, false);
        break;
    case SDL_TEXTEDITING:
        handle_text(*target, event.edit.text, true);
        break;
    case SDL_MOUSEMOTION:
        target->on_mouse_move(
            RECTANGLE::narrow(event.motion.x), RECTANGLE::narrow(event.motion.y), current_sdl_modifiers());
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const uint32_t button = mouse_button_for_sdl_button(event.button.button);
        if (button != 0)
            target->on_mouse_button(button, event.type == SDL_MOUSEBUTTONDOWN, current_sdl_modifiers());
        break;
    }
    case SDL_MOUSEWHEEL:
        target->on_mouse_wheel(
            wheel_delta_for_sdl_wheel(event.wheel.y, event.wheel.preciseY, event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED),
            current_sdl_modifiers());
        break;
    }
    // FIXME: window opening handles display changes (SDL_DISPLAYEVENT).
}

void dispatch_window_events()
{
    if (!video_started)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle_sdl_event(event);
}

bool wait_for_window_events(uint32_t milliseconds)
{
    if (!video_started) {
        SDL_Delay(milliseconds);
        return false;
    }
    SDL_Event event;
    const int timeout = milliseconds > 0x7FFFFFFF ? 0x7FFFFFFF : int(milliseconds);
    if (!SDL_WaitEventTimeout(&event, timeout))
        return false;
    handle_sdl_event(event);
    dispatch_window_events();
    return true;
}
