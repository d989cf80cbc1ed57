#pragma once
#include "tqos/containers/array.h"
#include "tqos/system/network_transport.h"
#include "tqos/system/process.h"
#include "tqos/system/version.h"
#include "tqos/text/string.h"

#include <cstdint>

// The control object of a run and the kernel that is this system's control.
//
// Index:
//   [SECTION] UI_START_BLOCK and the user interface's entry points
//   [SECTION] CONTROL
//   [SECTION] KERNEL
//
// Start-up of the program, in order:
//   application start -> KERNEL::KERNEL (the CONTROL part: single-instance
//     check, current control; the PROCESS part: id 0; last the command
//     line into the settings) -> KERNEL::set_version -> KERNEL::start:
//       1 "reset_preferences"   2 "console_server"   3 basic services
//       4 temporary folder      5 every process's start_up
//       6 the chosen skin       7 "power_save" held to 0 .. 10
//       8 the user interface    9 the connection buffers
//   -> start_user_interface (first screen) -> main loop (main_loop.h)
// Shut-down:
//   KERNEL::prepare_shut_down -> shut_down_processes (9 ... 1, then the
//     kernel's own shut_down: class registry, the toolkit's caches, the
//     basic services) -> delete the kernel -> release_single_instance

class SCREEN; // the toolkit's
class TQ_WINDOW;

// [SECTION] UI_START_BLOCK and the user interface's entry points

// The window limits and opening flags the application hands to the user
// interface's start, untouched by the kernel. Sizes are client sizes.
struct UI_START_BLOCK {
    int16_t default_width = 0;
    int16_t default_height = 0;
    int16_t minimum_width = 0;
    int16_t maximum_width = 0;
    int16_t minimum_height = 0;
    int16_t maximum_height = 0;
    // TQ_WINDOW's opening flags.
    uint8_t flags = 0;
};

// The editor names the same record after what it holds.
using DISPLAY_LIMITS = UI_START_BLOCK;

// The block as the settings change it: "small_screen" lowers the minimum
// to 640 x 480, "windowed" makes the flags 1 (a normal window), else
// "fullscreen" makes them 4 (full screen).
UI_START_BLOCK adjust_ui_start_block(const UI_START_BLOCK& block);

// What the kernel asks of the user-interface toolkit. The toolkit builds on
// this library, so it hands its entry points over at start-up
// (set_user_interface_system) instead of being named here.
class USER_INTERFACE_SYSTEM {
public:
    virtual ~USER_INTERFACE_SYSTEM();
    // Loads the skin the setting "skin" chooses; the skin loader hands its
    // settings to set_setting_defaults.
    virtual void load_chosen_skin() = 0;
    // Keeps the block and starts the screen client manager.
    virtual void start(const UI_START_BLOCK& block) = 0;
    virtual void show_first_screen(SCREEN* screen) = 0;
    // Frees the cached appearance resources and the skin resource cache.
    virtual void release_resources() = 0;
};

// Null (the default) runs without a user interface.
void set_user_interface_system(USER_INTERFACE_SYSTEM* system);
USER_INTERFACE_SYSTEM* get_user_interface_system();

// Set by the kernel's start from the setting "console_server": the program
// then runs without a user interface and the application makes no screen.
bool is_console_server();

// Hands the first screen to the user interface; nothing for null.
void start_user_interface(SCREEN* first_screen);

// [SECTION] CONTROL

// The one application control of a run: the application's names and
// version number, the guard against a second running copy, the open
// windows and whether the application is active. The main loop ticks it.
class CONTROL {
public:
    // Becomes the current control. A control made while another is current
    // reports "Second CONTROL class declared."; a second running copy of
    // the application reports "<name> is already running." and is not the
    // first instance. Both are errors, so the main loop never runs.
    // `short_name` titles the out-of-memory boxes.
    CONTROL(const STRING& name, const STRING& short_name, uint32_t version_number);
    CONTROL(const CONTROL&) = delete;
    CONTROL& operator=(const CONTROL&) = delete;
    // Stops being the current control, if it still is.
    virtual ~CONTROL();

    // One pass of the application's work: the wait in milliseconds before
    // the next, -1 to end the program.
    virtual int32_t tick() = 0;
    // Stores the flag and answers it.
    virtual bool set_active(bool active);
    virtual bool is_active() const;

    // The window's index in the list: a window already listed keeps its
    // index, a new one is appended.
    int16_t add_window(TQ_WINDOW* window);
    // A window not listed is ignored.
    void remove_window(TQ_WINDOW* window);
    int16_t window_count() const { return windows.get_count(); }
    TQ_WINDOW* get_window(int16_t index) { return windows.get(index); }

    const STRING& get_name() const { return name; }
    const STRING& get_short_name() const { return short_name; }
    uint32_t get_version_number() const { return version_number; }
    bool is_first_instance() const { return first_instance; }

protected:
    // The mouse pointers and the language files.
    void start_basic_services();
    // Frees the window list, removes the temporary folder, deletes the
    // mouse pointers, clears the language tables and stops being the
    // current control.
    void shut_down_basic_services();

private:
    ARRAY<TQ_WINDOW*, int16_t> windows;
    STRING name;
    STRING short_name;
    bool first_instance = true;
    uint32_t version_number = 0;
    bool active = true;
};

// Null while no control exists.
CONTROL* get_control();
void set_control(CONTROL* control);

// [SECTION] KERNEL

// CONTROL and PROCESS both call their tick `tick`, and the kernel's two
// ticks do different things: the control's runs the tick pass over every
// process, the process's is the kernel's own work as process 0. Each of
// these two bases passes its tick on under a name of its own, so neither
// override can catch the other's calls.
class KERNEL_CONTROL_BASE : public CONTROL {
public:
    using CONTROL::CONTROL;
    ~KERNEL_CONTROL_BASE() override;
    int32_t tick() final { return control_tick(); }
    virtual int32_t control_tick() = 0;
};

class KERNEL_PROCESS_BASE : public PROCESS {
public:
    using PROCESS::PROCESS;
    ~KERNEL_PROCESS_BASE() override;
    int32_t tick() final { return process_tick(); }
    virtual int32_t process_tick() = 0;
};

// The control of this system: a CONTROL, process 0 and the network
// transport in one object.
//
// FIXME: the kernel's messaging plugs in here: the local and network
// message queues, post_message and delivery, frames read from connections
// in process_tick, the kernel's own messages (handle_message) and the
// network games (stop_hosting in prepare_shut_down). The transport
// (NETWORK), MESSAGE_QUEUE, post_process_message and NETWORK_GAMES exist.
class KERNEL : public KERNEL_CONTROL_BASE, public KERNEL_PROCESS_BASE, public NETWORK {
public:
    // The CONTROL part with the names and version number, process 0, a
    // transport of 200 connections, and last the program's command line
    // read into the settings.
    KERNEL(const STRING& name, const STRING& short_name, uint16_t datagram_port, uint32_t version_number);
    ~KERNEL() override;

    // The program's version, with its text ("6.1.0" style, stage letter and
    // build unless a release), the word every frame starts with, and the
    // network version peers must share.
    void set_version(const VERSION& version, uint32_t identification_word = NETWORK::DEFAULT_IDENTIFICATION_WORD,
        uint16_t network_version = 65535);
    const VERSION& get_version() const { return version; }
    const STRING& get_version_text() const { return version_text; }
    uint16_t get_network_version() const { return network_version; }
    uint16_t get_datagram_port() const { return datagram_port; }

    // The program's start, in the order at the top of this file. Runs once;
    // a second call does nothing.
    void start(const UI_START_BLOCK& block, bool load_skin);
    // The block the user interface was started with (after the settings
    // changed it), for the window's opening.
    const UI_START_BLOCK& get_ui_start_block() const { return ui_start_block; }

    // [SECTION] As the CONTROL
    // The tick pass over every process (run_processes).
    int32_t control_tick() override;

    // [SECTION] As process 0
    // Nothing: the kernel is started by start.
    void start_up() override;
    // The last shut-down of all: the class registry, the toolkit's caches,
    // then the basic services.
    void shut_down() override;
    // 20 ms while the application is active, 50 when it is not.
    int32_t process_tick() override;
    // FIXME: the kernel's own messages ('PWVD', 'BADV', 'PWFL', 'exmt').
    void handle_message(TQOS_MSG& message, uint8_t path_position) override;

    // FIXME: queues a message for this program or frames it onto its
    // connection; until the kernel's messaging is built nothing is
    // accepted.
    bool post_message(TQOS_MSG& message);

    // Closes every connection and shuts every process down, the kernel
    // last. The program's end calls it just before deleting the kernel.
    void prepare_shut_down();

private:
    uint16_t datagram_port;
    VERSION version;
    STRING version_text;
    uint16_t network_version = 65535;
    UI_START_BLOCK ui_start_block;
    bool started = false;
};

// Process 0 when it is a KERNEL; null otherwise.
KERNEL* get_kernel();
