#include "ui/screen_client_manager.h"

#include "tqos/platform/sdl_window.h"
#include "tqos/properties/event.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/system/error_report.h"
#include "tqos/system/window.h"

static constexpr uint32_t QUIT_EVENT = four_char_code("QUIT");
static constexpr int32_t END_PROGRAM = -1;
static constexpr int32_t TICK_WAIT = 20;

SCREEN_CLIENT_MANAGER::SCREEN_CLIENT_MANAGER() : PROCESS(PROCESS_ID) { }

SCREEN_CLIENT_MANAGER::~SCREEN_CLIENT_MANAGER()
{
    close_window();
}

SCREEN_CLIENT_MANAGER& get_screen_client_manager()
{
    static SCREEN_CLIENT_MANAGER manager;
    return manager;
}

// [SECTION] USER_INTERFACE_SYSTEM

void SCREEN_CLIENT_MANAGER::load_chosen_skin() { }

void SCREEN_CLIENT_MANAGER::start(const UI_START_BLOCK& block)
{
    start_block = block;
}

void SCREEN_CLIENT_MANAGER::show_first_screen(SCREEN* screen)
{
    open_client(screen);
}

void SCREEN_CLIENT_MANAGER::release_resources() { }

void SCREEN_CLIENT_MANAGER::report_join_failure(uint8_t reason)
{
    (void)reason;
}

// [SECTION] The window

int32_t SCREEN_CLIENT_MANAGER::open_client(SCREEN* first_screen)
{
    (void)first_screen; // FIXME: the screen client shows it.
    if (window)
        return TQ_WINDOW::OK;
    window = TQ_WINDOW_PLATFORM::create();
    const UI_START_BLOCK& block = start_block;
    int32_t code = window->open(block.default_width, block.default_height, block.flags, block.minimum_height,
        block.maximum_height, block.minimum_width, block.maximum_width);
    // Full screen may fail where a window fits, and a desktop too small for
    // the window may still take the full screen.
    uint32_t other_mode = 0;
    if (code == TQ_WINDOW::CANNOT_OPEN_FULL_SCREEN)
        other_mode = TQ_WINDOW::SHOW_NORMAL;
    else if (code == TQ_WINDOW::DESKTOP_TOO_SMALL)
        other_mode = TQ_WINDOW::FULL_SCREEN;
    if (other_mode != 0)
        code = window->open(block.default_width, block.default_height, other_mode, block.minimum_height,
            block.maximum_height, block.minimum_width, block.maximum_width);
    if (code != TQ_WINDOW::OK) {
        close_window();
        report_error_text(false, TQ_WINDOW::get_error_text(code), int16_t(code));
        return code;
    }
    paint();
    return TQ_WINDOW::OK;
}

void SCREEN_CLIENT_MANAGER::paint()
{
    int16_t stride = 0;
    const RECTANGLE whole(window->get_buffer_width(), window->get_buffer_height());
    uint32_t* row = window->pixel_address_for_drawing(whole, stride);
    for (int16_t y = 0; row && y < whole.height; ++y, row += stride)
        for (int16_t x = 0; x < whole.width; ++x)
            row[x] = BACKGROUND_COLOUR;
    window->clear_needs_full_redraw();
    window->present_dirty();
}

void SCREEN_CLIENT_MANAGER::close_window()
{
    if (!window)
        return;
    window->close();
    delete window;
    window = nullptr;
}

// [SECTION] As process 2

void SCREEN_CLIENT_MANAGER::shut_down()
{
    close_window();
}

int32_t SCREEN_CLIENT_MANAGER::tick()
{
    if (!window)
        return TICK_WAIT;
    // FIXME: the screen client hands the keys, characters and wheel turns
    // to its screen; nobody reads them yet, and they must not pile up.
    while (window->get_input_count() > 0)
        window->pop_input_event();
    window->get_mouse_state().take_wheel();
    if (window->needs_full_redraw())
        paint();
    if (!window->has_pending_event())
        return TICK_WAIT;
    const bool quit = window->get_pending_event().get_id() == QUIT_EVENT;
    window->clear_pending_event();
    // FIXME: the screen client hands the event to its current screen, whose
    // 'QUIT' ends the program once nothing is left unsaved; with no screen
    // yet it ends the program here.
    return quit ? END_PROGRAM : TICK_WAIT;
}
