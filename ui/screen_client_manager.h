#pragma once
#include "tqos/system/kernel.h"
#include "tqos/system/process.h"

#include <cstdint>

class TQ_WINDOW;

// SCREEN_CLIENT_MANAGER: process 2, the owner of the user interface. The
// kernel starts the user interface through it (USER_INTERFACE_SYSTEM), and
// it keeps the window limits and opening flags of the start block for the
// window it opens.
//
// FIXME: the screen system (screen clients with their screens, the screen
// server, skins) replaces this stand-in. Until then the manager opens the
// one window with no screen in it, paints it one colour, drops the input
// nobody reads, and ends the program when the window asks to quit.
class SCREEN_CLIENT_MANAGER : public PROCESS, public USER_INTERFACE_SYSTEM {
public:
    static constexpr int32_t PROCESS_ID = 2;
    // What the window shows while it has no screen.
    static constexpr uint32_t BACKGROUND_COLOUR = 0xFF24435Au;

    SCREEN_CLIENT_MANAGER();
    // Closes the window if the shut-down has not.
    ~SCREEN_CLIENT_MANAGER() override;

    // [SECTION] USER_INTERFACE_SYSTEM
    //
    // FIXME: loads the skin the setting "skin" chooses, once skins exist.
    void load_chosen_skin() override;
    // Keeps the block for the window.
    void start(const UI_START_BLOCK& block) override;
    void show_first_screen(SCREEN* screen) override;
    // FIXME: the toolkit's appearance and skin resource caches.
    void release_resources() override;
    // FIXME: tells the current screen ('jnfl'), once there are screens.
    void report_join_failure(uint8_t reason) override;

    // [SECTION] As process 2
    //
    // Closes and deletes the window.
    void shut_down() override;
    // Paints the window when it needs a full redraw, drops its input and
    // answers -1 (end the program) once it asks to quit; 20 otherwise.
    int32_t tick() override;

    // Opens the window with the start block's size, limits and flags. When
    // full screen cannot be had the window gets one more try windowed, and
    // on a desktop too small for the window one more full screen, before
    // the error is reported (an error: the program ends).
    // Answers the window's error code. One window: a second call answers
    // OK and opens nothing.
    int32_t open_client(SCREEN* first_screen);

    TQ_WINDOW* get_window() const { return window; }
    const UI_START_BLOCK& get_start_block() const { return start_block; }

private:
    void paint();
    void close_window();

    UI_START_BLOCK start_block;
    TQ_WINDOW* window = nullptr;
};

// The one manager of the run, made on first use (and so registered as
// process 2 from then on).
SCREEN_CLIENT_MANAGER& get_screen_client_manager();
