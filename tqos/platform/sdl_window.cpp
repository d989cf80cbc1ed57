#include "tqos/platform/sdl_window.h"

#include "tqos/platform/display_modes.h"
#include "tqos/platform/input_mapping.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/error_report.h"
#include "tqos/system/kernel.h"
#include "tqos/system/settings.h"
#include "tqos/text/string.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

// Index:
//   [SECTION] Platform state
//   [SECTION] Video start and end
//   [SECTION] Displays
//   [SECTION] Opening and closing
//   [SECTION] Full screen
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
// The desktop size last seen on the active window's display, to notice a
// change of resolution (SDL sends no event of its own for that).
static int watched_display = -1;
static int watched_desktop_width = 0;
static int watched_desktop_height = 0;
// Tests give the desktop another size.
static int16_t usable_width_for_testing = 0;
static int16_t usable_height_for_testing = 0;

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
    // A full-screen window gives the desktop its mode back, and gets out of
    // the way, while another program is the active one.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "1");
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
    watched_display = -1;
}

// [SECTION] Displays

void set_usable_desktop_size_for_testing(int16_t width, int16_t height)
{
    usable_width_for_testing = width;
    usable_height_for_testing = height;
}

// The part of a display that windows may use (without panels and docks).
static SDL_Rect usable_bounds(int display)
{
    SDL_Rect bounds { 0, 0, 0, 0 };
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0)
        SDL_GetDisplayBounds(display, &bounds);
    if (usable_width_for_testing > 0 && usable_height_for_testing > 0) {
        bounds.w = usable_width_for_testing;
        bounds.h = usable_height_for_testing;
    }
    return bounds;
}

// The display showing the point; -1 for none.
static int display_at(int x, int y)
{
    const SDL_Point point { x, y };
    const int displays = SDL_GetNumVideoDisplays();
    for (int display = 0; display < displays; ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&point, &bounds))
            return display;
    }
    return -1;
}

static bool is_on_a_display(const RECTANGLE& client)
{
    const int displays = SDL_GetNumVideoDisplays();
    for (int display = 0; display < displays; ++display) {
        const SDL_Rect usable = usable_bounds(display);
        const RECTANGLE area(RECTANGLE::narrow(usable.x), RECTANGLE::narrow(usable.y), RECTANGLE::narrow(usable.w),
            RECTANGLE::narrow(usable.h));
        if (rectangles_intersect(client, area))
            return true;
    }
    return false;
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

namespace {

// The opening flag, set for as long as open_window runs and cleared on
// every way out.
class OPENING_SCOPE {
public:
    OPENING_SCOPE() { opening = true; }
    ~OPENING_SCOPE() { opening = false; }
    void end() { opening = false; }
};

} // namespace

// Whether another window keeps this one from having the screen to itself:
// more than one window, or one that is not the first.
static bool shares_the_screen(int32_t index)
{
    const CONTROL* control = get_control();
    const int32_t windows = control ? control->window_count() : 0;
    return windows > 1 || (windows == 1 && index != 0);
}

// The frame round an open window's client area; 0 before the window
// system has framed it (or where it does not say).
static void measure_frame(SDL_Window* window, int16_t& frame_width, int16_t& frame_height, int16_t& caption_and_frame)
{
    frame_width = frame_height = caption_and_frame = 0;
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (!window || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        return;
    frame_width = RECTANGLE::narrow(left > right ? left : right);
    frame_height = RECTANGLE::narrow(bottom);
    caption_and_frame = RECTANGLE::narrow(top);
}

// How far the client area lies from the top-left corner of the frame.
static void frame_offset(SDL_Window* window, int& left, int& top)
{
    int bottom = 0;
    int right = 0;
    left = top = 0;
    if (!window || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        left = top = 0;
}

// The placement of the last run decides full screen or windowed, and where
// and how large a window goes; nothing kept means full screen. Answers
// whether the placement gives a position (in `placement`).
bool TQ_WINDOW_PLATFORM::apply_saved_placement(WINDOW_SETTINGS& settings, RECTANGLE& placement)
{
    if (!(settings.flags & RESTORE_PLACEMENT))
        return false;
    bool placed = false;
    bool full_screen = true;
    bool maximised = false;
    if (load_placement(placement, full_screen, maximised, &placed)) {
        set_limits(settings.limits);
        clamp_size(placement, /*fit_to_work_area=*/false);
    } else {
        full_screen = true;
        maximised = false;
    }
    if (!(settings.flags & KEEP_SCREEN_CHOICE))
        settings.flags = full_screen ? FULL_SCREEN : (settings.flags & ~FULL_SCREEN);
    if (!(settings.flags & FULL_SCREEN)) {
        settings.width = placement.width;
        settings.height = placement.height;
        settings.flags = maximised ? SHOW_MAXIMISED : SHOW_NORMAL;
    }
    return placed;
}

// The display the window goes on: the one it is on, or the one showing the
// saved position.
static int choose_display(SDL_Window* window, const RECTANGLE& placement, bool placed)
{
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (placed) {
        const int placed_display = display_at(placement.left, placement.top);
        if (placed_display >= 0)
            display = placed_display;
    }
    return display < 0 ? 0 : display;
}

// Settles the limits, the work area and the frame, and holds a window's
// size to the desktop: DESKTOP_TOO_SMALL when the desktop cannot hold the
// smallest window with its frame, else OK.
int32_t TQ_WINDOW_PLATFORM::apply_limits(WINDOW_SETTINGS& settings, bool full_screen, const SDL_Rect& desktop)
{
    WINDOW_LIMITS& limits = settings.limits;
    int16_t frame_width = 0;
    int16_t frame_height = 0;
    int16_t caption_and_frame = 0;
    if (full_screen) {
        limits.minimum_width = limits.maximum_width = settings.width;
        limits.minimum_height = limits.maximum_height = settings.height;
        set_work_area(settings.width, settings.height);
    } else {
        // A pair with one side unlimited is no limit at all, and the
        // limits give way to the size asked for.
        if (limits.minimum_width == NO_LIMIT || limits.maximum_width == NO_LIMIT)
            limits.minimum_width = limits.maximum_width = NO_LIMIT;
        if (limits.minimum_height == NO_LIMIT || limits.maximum_height == NO_LIMIT)
            limits.minimum_height = limits.maximum_height = NO_LIMIT;
        if (limits.maximum_width == NO_LIMIT && limits.maximum_height == NO_LIMIT)
            settings.flags &= ~SHOW_MAXIMISED;
        if (limits.minimum_width != NO_LIMIT && limits.minimum_width > settings.width)
            limits.minimum_width = settings.width;
        if (limits.maximum_width != NO_LIMIT && limits.maximum_width < settings.width)
            limits.maximum_width = settings.width;
        if (limits.minimum_height != NO_LIMIT && limits.minimum_height > settings.height)
            limits.minimum_height = settings.height;
        if (limits.maximum_height != NO_LIMIT && limits.maximum_height < settings.height)
            limits.maximum_height = settings.height;

        measure_frame(window, frame_width, frame_height, caption_and_frame);
        set_work_area(RECTANGLE::narrow(desktop.w), RECTANGLE::narrow(desktop.h));
        const int32_t smallest_width
            = (limits.minimum_width != NO_LIMIT ? limits.minimum_width : settings.width) + 2 * frame_width;
        const int32_t smallest_height = (limits.minimum_height != NO_LIMIT ? limits.minimum_height : settings.height)
            + frame_height + caption_and_frame;
        if (desktop.w < smallest_width || desktop.h < smallest_height)
            return DESKTOP_TOO_SMALL;
        if (settings.width > desktop.w - 2 * frame_width)
            settings.width = RECTANGLE::narrow(desktop.w - 2 * frame_width);
        if (settings.height > desktop.h - frame_height - caption_and_frame)
            settings.height = RECTANGLE::narrow(desktop.h - frame_height - caption_and_frame);
    }
    set_limits(limits);
    set_frame_metrics(frame_width, frame_height, caption_and_frame);
    return OK;
}

// Makes the SDL window and its renderer, hidden, or sets an open one's
// title, size and position.
bool TQ_WINDOW_PLATFORM::create_or_reuse(
    const STRING& title, int x, int y, const WINDOW_SETTINGS& settings, bool resizable)
{
    const std::string utf8_title = utf16_to_utf8(std::u16string_view(title.get_chars(), size_t(title.get_length())));
    if (!window) {
        const Uint32 sdl_flags = SDL_WINDOW_HIDDEN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
        window = SDL_CreateWindow(utf8_title.c_str(), x, y, settings.width, settings.height, sdl_flags);
        if (!window)
            return false;
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer) {
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        SDL_SetWindowData(window, WINDOW_DATA_KEY, this);
        return true;
    }
    SDL_HideWindow(window);
    if (!title.is_empty())
        SDL_SetWindowTitle(window, utf8_title.c_str());
    SDL_SetWindowResizable(window, resizable ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(window, settings.width, settings.height);
    // SDL places an open window by its client area.
    int left = 0;
    int top = 0;
    frame_offset(window, left, top);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_ISCENTERED(x) ? x : x + left, SDL_WINDOWPOS_ISCENTERED(y) ? y : y + top);
    return true;
}

// The sizes the user may drag the window to: the limits, held to the
// desktop; none but its own size where there is no limit.
void TQ_WINDOW_PLATFORM::set_drag_limits(const WINDOW_SETTINGS& settings, bool full_screen, const SDL_Rect& desktop)
{
    // SDL refuses a minimum above the maximum in force, so the maximum is
    // lifted first.
    SDL_SetWindowMaximumSize(window, 16384, 16384);
    if (full_screen) {
        SDL_SetWindowMinimumSize(window, 1, 1);
        return;
    }
    const WINDOW_LIMITS& limits = settings.limits;
    const int16_t frame_width = get_frame_width();
    const int16_t frame_height = get_frame_height();
    const int16_t caption_and_frame = get_caption_and_frame_height();
    const int least_width = limits.minimum_width != NO_LIMIT ? limits.minimum_width : settings.width;
    const int least_height = limits.minimum_height != NO_LIMIT ? limits.minimum_height : settings.height;
    int most_width = limits.maximum_width != NO_LIMIT ? limits.maximum_width : settings.width;
    int most_height = limits.maximum_height != NO_LIMIT ? limits.maximum_height : settings.height;
    if (most_width > desktop.w - 2 * frame_width)
        most_width = desktop.w - 2 * frame_width;
    if (most_height > desktop.h - frame_height - caption_and_frame)
        most_height = desktop.h - frame_height - caption_and_frame;
    SDL_SetWindowMinimumSize(window, least_width, least_height);
    SDL_SetWindowMaximumSize(
        window, most_width > least_width ? most_width : least_width, most_height > least_height ? most_height : least_height);
}

int32_t TQ_WINDOW_PLATFORM::open_window(const STRING& title, int32_t index, const WINDOW_SETTINGS& given)
{
    OPENING_SCOPE scope;
    if (!start_video())
        return CANNOT_OPEN_WINDOW;
    set_index(index);
    WINDOW_SETTINGS settings = given;
    if (settings.width <= 0)
        settings.width = 1;
    if (settings.height <= 0)
        settings.height = 1;

    RECTANGLE placement(0, 0, settings.width, settings.height);
    const bool placed = apply_saved_placement(settings, placement);

    // Full screen is the first and only window's; a window cannot join
    // one that has the screen.
    const bool full_screen = (settings.flags & FULL_SCREEN) != 0;
    if (shares_the_screen(index)) {
        if (full_screen)
            return CANNOT_OPEN_FULL_SCREEN;
        if (is_full_screen())
            return CANNOT_OPEN_WINDOW;
    }
    if (window)
        leave_full_screen();
    set_full_screen(false);

    const int display = choose_display(window, placement, placed);
    const SDL_Rect desktop = usable_bounds(display);
    const int32_t limits_code = apply_limits(settings, full_screen, desktop);
    if (limits_code != OK)
        return limits_code;

    // Where the window goes, by the top-left corner of its frame (where a
    // window system puts a new window): centred on the desktop, or where it
    // was, brought back onto the desktop when no display shows any of it.
    int x = SDL_WINDOWPOS_CENTERED_DISPLAY(display);
    int y = SDL_WINDOWPOS_CENTERED_DISPLAY(display);
    if (!full_screen && placed) {
        RECTANGLE outer(placement.left, placement.top, settings.width, settings.height);
        if (!is_on_a_display(outer)) {
            move_rectangle_inside(outer,
                RECTANGLE(RECTANGLE::narrow(desktop.x), RECTANGLE::narrow(desktop.y), RECTANGLE::narrow(desktop.w),
                    RECTANGLE::narrow(desktop.h)));
        }
        x = outer.left;
        y = outer.top;
    } else if (!full_screen) {
        x = desktop.x + (desktop.w - 2 * get_frame_width() - settings.width) / 2;
        y = desktop.y + (desktop.h - get_caption_and_frame_height() - settings.height - get_frame_height()) / 2;
    }

    const bool resizable = !full_screen
        && (settings.limits.maximum_width != NO_LIMIT || settings.limits.maximum_height != NO_LIMIT);
    if (!create_or_reuse(title, x, y, settings, resizable))
        return CANNOT_OPEN_WINDOW;
    set_drag_limits(settings, full_screen, desktop);
    // Input-method candidate lists appear near the top-left corner.
    SDL_Rect candidates { 10, 10, 1, 1 };
    SDL_SetTextInputRect(&candidates);
    SDL_StartTextInput();

    SDL_ShowWindow(window);
    if (settings.flags & SHOW_MAXIMISED)
        SDL_MaximizeWindow(window);
    // A window is active from its opening on.
    active_window = this;
    int16_t width = settings.width;
    int16_t height = settings.height;
    if (full_screen) {
        if (!enter_full_screen(width, height))
            return CANNOT_OPEN_FULL_SCREEN;
        set_full_screen(true);
    } else {
        int client_width = 0;
        int client_height = 0;
        SDL_GetWindowSize(window, &client_width, &client_height);
        width = RECTANGLE::narrow(client_width);
        height = RECTANGLE::narrow(client_height);
    }

    scope.end();
    const int32_t code = resize_buffer(width, height);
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
    }
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    texture_width = 0;
    texture_height = 0;
}

void TQ_WINDOW_PLATFORM::hide()
{
    if (window)
        SDL_HideWindow(window);
}

bool TQ_WINDOW_PLATFORM::is_shown() const
{
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
}

void hide_windows_at_exit()
{
    CONTROL* control = get_control();
    if (!control)
        return;
    for (int16_t i = 0; i < control->window_count(); ++i)
        if (auto* window = dynamic_cast<TQ_WINDOW_PLATFORM*>(control->get_window(i)))
            window->hide();
}

void TQ_WINDOW_PLATFORM::close_window()
{
    // Destroying a full-screen window puts the desktop's display mode back.
    if (window && is_full_screen())
        leave_full_screen();
    if (window)
        set_full_screen(false);
    release_sdl_objects();
    free_back_buffer();
    // No message box may name a window that is gone as its owner.
    if (active_window == this)
        active_window = nullptr;
}

// [SECTION] Full screen

static int32_t number_setting(const char* name)
{
    TYPED_VALUE value;
    if (!get_setting(SYMBOL(name), value, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true))
        return 0;
    return value.as_long();
}

static DISPLAY_MODE mode_of(const SDL_DisplayMode& mode)
{
    DISPLAY_MODE described;
    described.width = mode.w;
    described.height = mode.h;
    // Bytes, not bits: SDL calls 32-bit words holding 24-bit colour 24.
    described.depth = int32_t(SDL_BYTESPERPIXEL(mode.format)) * 8;
    described.rate = mode.refresh_rate;
    return described;
}

// A rate of 0, asked for or offered, matches any.
static bool mode_matches(const DISPLAY_MODE& offered, const DISPLAY_MODE& asked)
{
    return offered.width == asked.width && offered.height == asked.height && offered.depth == asked.depth
        && (asked.rate == 0 || offered.rate == 0 || offered.rate == asked.rate);
}

// Whether the window, as the window system has it, covers the area.
static bool covers(SDL_Window* window, const SDL_Rect& area)
{
    // The window system may answer a move or a resize a moment later.
    for (int wait = 0; wait < 10; ++wait) {
        SDL_PumpEvents();
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &width, &height);
        if (x == area.x && y == area.y && width == area.w && height == area.h)
            return true;
        SDL_Delay(20);
    }
    return false;
}

bool TQ_WINDOW_PLATFORM::enter_full_screen(int16_t full_width, int16_t full_height)
{
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0)
        display = 0;
    int count = SDL_GetNumDisplayModes(display);
    if (count < 0)
        count = 0;
    SDL_DisplayMode* offered = count > 0 ? new SDL_DisplayMode[size_t(count)] : nullptr;
    DISPLAY_MODE* described = count > 0 ? new DISPLAY_MODE[size_t(count)] : nullptr;
    for (int i = 0; i < count; ++i) {
        if (SDL_GetDisplayMode(display, i, &offered[i]) != 0)
            offered[i] = SDL_DisplayMode {};
        described[i] = mode_of(offered[i]);
    }
    SDL_DisplayMode current {};
    const int32_t current_rate = SDL_GetCurrentDisplayMode(display, &current) == 0 ? current.refresh_rate : 0;
    const DISPLAY_MODE wanted = choose_full_screen_mode(described, count, full_width, full_height, current_rate,
        number_setting("refresh rate"), number_setting("bit depth"));
    // Then plainer asks, as a display that refuses one may take the next:
    // any rate at 32 bits, any rate at 16 bits.
    DISPLAY_MODE deep = wanted;
    deep.depth = 32;
    deep.rate = 0;
    DISPLAY_MODE shallow = deep;
    shallow.depth = 16;
    const DISPLAY_MODE asks[] = { wanted, deep, shallow };

    bool entered = false;
    for (const DISPLAY_MODE& ask : asks) {
        for (int i = 0; i < count && !entered; ++i) {
            if (!mode_matches(described[i], ask))
                continue;
            if (SDL_SetWindowDisplayMode(window, &offered[i]) != 0
                || SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0)
                continue;
            int shown_width = 0;
            int shown_height = 0;
            SDL_GetWindowSize(window, &shown_width, &shown_height);
            if (shown_width == full_width && shown_height == full_height)
                entered = true;
            else
                SDL_SetWindowFullscreen(window, 0);
        }
        if (entered)
            break;
    }
    delete[] offered;
    delete[] described;
    if (entered) {
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        scaled_full_screen = false;
        return true;
    }
    // No mode of our size: cover the desktop and scale the buffer up,
    // keeping its shape. The window first covers the display by itself, a
    // window without a frame: a display without a window manager answers
    // no request for the desktop's full screen, and a picture scaled to a
    // size the window never took would show cropped, its top and its
    // menu bar out of sight. A window that could not cover the display
    // gives full screen up, and the caller opens it as a window again.
    SDL_Rect bounds {};
    if (SDL_GetDisplayBounds(display, &bounds) != 0)
        return false;
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    if (!covers(window, bounds) || SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        SDL_SetWindowBordered(window, SDL_TRUE);
        return false;
    }
    SDL_RenderSetLogicalSize(renderer, full_width, full_height);
    scaled_full_screen = true;
    return true;
}

void TQ_WINDOW_PLATFORM::leave_full_screen()
{
    if (!window)
        return;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)
        SDL_SetWindowFullscreen(window, 0);
    // A window that covered the display by itself gets its frame back.
    if (scaled_full_screen)
        SDL_SetWindowBordered(window, SDL_TRUE);
    if (renderer)
        SDL_RenderSetLogicalSize(renderer, 0, 0);
    scaled_full_screen = false;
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
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &client_width, &client_height);
    frame_offset(window, left, top);
    out = RECTANGLE(RECTANGLE::narrow(x - left), RECTANGLE::narrow(y - top), RECTANGLE::narrow(client_width),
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
    // undefined after each present, so the whole texture is drawn, on
    // black where a scaled full screen leaves bars beside it.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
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

bool TQ_WINDOW_PLATFORM::is_still_usable()
{
    const int16_t least_width = get_minimum_width();
    const int16_t least_height = get_minimum_height();
    const bool holds_minimum
        = (least_width == NO_LIMIT || get_width() >= least_width) && (least_height == NO_LIMIT || get_height() >= least_height);
    if (is_full_screen())
        return holds_minimum;
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display < 0)
        display = 0;
    const SDL_Rect desktop = usable_bounds(display);
    set_work_area(RECTANGLE::narrow(desktop.w), RECTANGLE::narrow(desktop.h));
    // The same test as opening makes: the desktop holds the smallest
    // window with its frame.
    const bool desktop_holds = (least_width == NO_LIMIT || desktop.w >= least_width + 2 * get_frame_width())
        && (least_height == NO_LIMIT
            || desktop.h >= least_height + get_frame_height() + get_caption_and_frame_height());
    return holds_minimum && desktop_holds;
}

void TQ_WINDOW_PLATFORM::on_activated(bool active)
{
    if (active) {
        active_window = this;
        if (!opening && window && !is_still_usable())
            open({ get_buffer_width(), get_buffer_height(), FULL_SCREEN, get_limits() });
    }
    if (CONTROL* control = get_control())
        control->set_active(active);
}

void TQ_WINDOW_PLATFORM::on_display_change(int16_t new_width, int16_t new_height)
{
    if (opening || is_quit_requested())
        return;
    const bool too_small = (get_minimum_width() != NO_LIMIT && new_width < get_minimum_width())
        || (get_minimum_height() != NO_LIMIT && new_height < get_minimum_height());
    if (too_small) {
        // SDL sets display modes only for full-screen windows, so the
        // desktop's own resolution cannot be put back from here; re-opening
        // from the placement brings a full-screen window back at its size.
        STRING warning;
        warning.assign_translated(
            "The resolution was changed to a resolution smaller than the minimum required. It will automatically "
            "be reverted to its previous resolution.<COMMENT: Error when the user or another application changes "
            "the Windows resolution to something smaller than what we require at a minimum.>");
        report_error(/*warning=*/true, &warning, NO_ERROR_CODE);
        if (open({ get_buffer_width(), get_buffer_height(), RESTORE_PLACEMENT, get_limits() }) != OK) {
            warning.assign_translated(
                "Failed to change the resolution to the required resolution. The application may not run "
                "properly.<COMMENT: error when we tried to force resolution back to the minimum required but failed "
                "to do so.>");
            report_error(/*warning=*/true, &warning, NO_ERROR_CODE);
        }
    }
    on_exposed();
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

void TQ_WINDOW_PLATFORM::on_close_request(CLOSE_REQUEST request)
{
    const CONTROL* control = get_control();
    if (control && control->window_count() > 1) {
        save_placement();
        // Out of the control's list as well: a closed window left there
        // would count as open, and closing the last real one would then
        // close it instead of ending the program.
        close();
        return;
    }
    EVENT quit(four_char_code("QUIT"), EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_SCREEN), 0);
    if (request == CLOSE_REQUEST::SYSTEM)
        quit.set(four_char_code("sysq"), TYPED_VALUE(true));
    set_pending_event(quit);
}

void TQ_WINDOW_PLATFORM::on_key_down(uint32_t key_code, char16_t character, uint8_t modifiers, KEY_DOWN down)
{
    set_current_modifiers(modifiers);
    if (composing)
        return;
    result_follows_composition = false;
    queue_key(key_code, modifiers, down);
    if (character != 0)
        queue_character(character, modifiers, INPUT_EVENT::TYPED, /*replace=*/true);
}

void TQ_WINDOW_PLATFORM::on_key_up(uint8_t modifiers)
{
    set_current_modifiers(modifiers);
    end_keystroke();
}

void TQ_WINDOW_PLATFORM::on_text_input(const char16_t* text, int32_t length, uint8_t modifiers, TEXT_KEYS keys)
{
    set_current_modifiers(modifiers);
    if (result_follows_composition || composing) {
        for (int32_t i = 0; i < length; ++i)
            queue_character(text[i], modifiers, INPUT_EVENT::COMPOSED, /*replace=*/false);
        composing = false;
        result_follows_composition = false;
        return;
    }
    if (keys == TEXT_KEYS::SHORTCUT)
        return;
    for (int32_t i = 0; i < length; ++i)
        queue_character(text[i], modifiers, INPUT_EVENT::TYPED, /*replace=*/true);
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
        queue_character(text[i], modifiers, INPUT_EVENT::COMPOSING, /*replace=*/true);
}

void TQ_WINDOW_PLATFORM::on_mouse_move(int16_t x, int16_t y, uint8_t modifiers)
{
    set_current_modifiers(modifiers);
    get_mouse_state().show_current();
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
        target.on_activated(/*active=*/true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        target.on_activated(/*active=*/false);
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

// The key last pressed and not yet let go, and its modifiers: SDL sends a
// key's text right after its key-down, and the keys held then, not those
// held when the event is handled, say whether it was typed. Its release
// alone ends its keystroke: another key let go meanwhile (keys rolled
// over) leaves its repeats going on with it.
static uint32_t pressed_key_sdl_modifiers = 0;
static SDL_Keycode pressed_key = SDLK_UNKNOWN;
static bool key_pressed = false;

static void handle_text(TQ_WINDOW_PLATFORM& target, const char* utf8_text, bool editing)
{
    const std::u16string text = utf8_to_utf16(utf8_text);
    const uint8_t modifiers = current_sdl_modifiers();
    if (editing) {
        target.on_text_editing(text.data(), int32_t(text.size()), modifiers);
        return;
    }
    const uint32_t held = key_pressed ? pressed_key_sdl_modifiers : uint32_t(SDL_GetModState());
    target.on_text_input(text.data(), int32_t(text.size()), modifiers,
        accepts_text_input(held) ? TQ_WINDOW_PLATFORM::TEXT_KEYS::TYPING : TQ_WINDOW_PLATFORM::TEXT_KEYS::SHORTCUT);
}

static void handle_sdl_event(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) {
        // The window system asks the program to end: the same as closing
        // the window.
        request_window_close();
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
        pressed_key_sdl_modifiers = key.mod;
        pressed_key = key.sym;
        key_pressed = true;
        const uint8_t modifiers = modifiers_for_sdl_modifiers(key.mod);
        target->on_key_down(key_code_for_sdl_key(key.sym, num_lock_for_sdl_modifiers(key.mod)),
            character_for_sdl_key(key.sym, modifiers), modifiers,
            event.key.repeat != 0 ? TQ_WINDOW::KEY_DOWN::REPEATED : TQ_WINDOW::KEY_DOWN::PRESSED);
        break;
    }
    case SDL_KEYUP:
        if (!key_pressed || event.key.keysym.sym != pressed_key)
            break;
        key_pressed = false;
        target->on_key_up(modifiers_for_sdl_modifiers(event.key.keysym.mod));
        break;
    case SDL_TEXTINPUT:
        handle_text(*target, event.text.text, /*editing=*/false);
        break;
    case SDL_TEXTEDITING:
        handle_text(*target, event.edit.text, /*editing=*/true);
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
    // Display events (SDL_DISPLAYEVENT) need nothing of their own: the
    // desktop's size is looked at after every batch of events.
}

// SDL keeps each display's desktop mode up to date but sends no event when
// it changes, so the active window's display is looked at after every
// batch of events. A window that moved to another display has seen no
// change.
static void watch_desktop_size()
{
    TQ_WINDOW_PLATFORM* target = active_window;
    if (!target || !target->get_handle())
        return;
    const int display = SDL_GetWindowDisplayIndex(target->get_handle());
    SDL_DisplayMode desktop {};
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &desktop) != 0)
        return;
    if (display == watched_display && desktop.w == watched_desktop_width && desktop.h == watched_desktop_height)
        return;
    const bool same_display = display == watched_display;
    watched_display = display;
    watched_desktop_width = desktop.w;
    watched_desktop_height = desktop.h;
    if (same_display)
        target->on_display_change(RECTANGLE::narrow(desktop.w), RECTANGLE::narrow(desktop.h));
}

void dispatch_window_events()
{
    if (!video_started)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle_sdl_event(event);
    watch_desktop_size();
}

bool request_window_close(CLOSE_REQUEST request)
{
    TQ_WINDOW_PLATFORM* target = active_window && active_window->is_open() ? active_window : nullptr;
    if (CONTROL* control = get_control()) {
        for (int16_t i = 0; !target && i < control->window_count(); ++i) {
            auto* candidate = dynamic_cast<TQ_WINDOW_PLATFORM*>(control->get_window(i));
            if (candidate && candidate->is_open())
                target = candidate;
        }
    }
    if (!target)
        return false;
    target->on_close_request(request);
    return true;
}

// SDL's waiting call sleeps in the kernel until input comes only on a
// window system that can wake it (X11, Wayland). On the headless drivers it
// looks for events every millisecond instead: a program at rest would wake
// a thousand times a second. There no event can come but one this thread
// posts, so one look and one sleep wait as well.
static bool sdl_sleeps_until_input()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (strcmp(driver, "x11") == 0 || strcmp(driver, "wayland") == 0);
}

bool wait_for_window_events(uint32_t milliseconds)
{
    if (!video_started) {
        SDL_Delay(milliseconds);
        return false;
    }
    SDL_Event event;
    const int timeout = milliseconds > 0x7FFFFFFF ? 0x7FFFFFFF : int(milliseconds);
    if (sdl_sleeps_until_input()) {
        if (!SDL_WaitEventTimeout(&event, timeout))
            return false;
    } else if (!SDL_PollEvent(&event)) {
        SDL_Delay(milliseconds);
        return false;
    }
    handle_sdl_event(event);
    dispatch_window_events();
    return true;
}
