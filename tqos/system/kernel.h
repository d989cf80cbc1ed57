#pragma once
#include "tqos/containers/array.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/system/message_queue.h"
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
//       4 temporary folder, and the notice of the last run's crash
//         (tell_of_last_crash)  5 every process's start_up
//       6 the chosen skin       7 "power_save" held to 0 .. 10
//       8 the user interface    9 the network games, and the sockets
//                                 the network settings ask for
//   -> start_user_interface (first screen) -> main loop (main_loop.h)
// Shut-down:
//   KERNEL::prepare_shut_down -> end a hosted game, close every connection
//     -> shut_down_processes (9 ... 1, then the
//     kernel's own shut_down: class registry, the toolkit's caches, the
//     basic services) -> delete the kernel -> release_single_instance

class NETWORK_GAMES;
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
// to 640 x 480, "windowed" makes the flags TQ_WINDOW::SHOW_NORMAL, else
// "fullscreen" makes them TQ_WINDOW::FULL_SCREEN.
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
    // A game this program tried to join refused it: `reason` is the byte
    // of the refusal ('PWFL'), 255 for a peer that does not speak our form.
    virtual void report_join_failure(uint8_t reason) = 0;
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
// transport in one object. As process 0 it is the post office: process
// messages for this program wait in its local queue, messages that came
// over connections in its network queue, and both are delivered on its
// tick. It also answers its own messages and runs the network games.
//
// One tick of process 0 (process_tick):
//   poll_connections     accept a waiting connection, read frames (every
//                        length checked; a bad frame closes its connection)
//                        into the network queue
//   network games        at most one datagram, then pings and silences
//   drain                the local queue, then the network queue: what was
//                        queued when the drain began; a message posted
//                        meanwhile waits for the next tick
//   answer               5 while a queue still holds messages, else 20
//                        (active) or 50 (inactive)
//
// Nothing is opened unless a setting asks for it (network_settings.h); the
// kernel's start opens what the settings say.
class KERNEL : public KERNEL_CONTROL_BASE, public KERNEL_PROCESS_BASE, public NETWORK {
public:
    // The kernel's own message codes.
    static constexpr uint32_t CODE_PASSWORD_REQUEST = four_char_code("PWVD");
    static constexpr uint32_t CODE_PASSWORD_FAILED = four_char_code("PWFL");
    static constexpr uint32_t CODE_BAD_VERSION = four_char_code("BADV");
    static constexpr uint32_t CODE_ECHO_REQUEST = four_char_code("exmt");
    static constexpr uint32_t CODE_ECHO_REPLY = four_char_code("exmf");
    // The tick's answer while messages wait.
    static constexpr int32_t MESSAGES_WAITING_WAIT = 5;

    // The CONTROL part with the names and version number, process 0, a
    // transport of 200 connections, and last the program's command line
    // read into the settings. `datagram_port` is the network games' port
    // unless the setting "network_datagram_port" names another.
    KERNEL(const STRING& name, const STRING& short_name, uint16_t datagram_port, uint32_t version_number);
    // Deletes every message still queued, then closes the transport.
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

    // The program's start, in the order at the top of this file, and last
    // the sockets the network settings ask for. Runs once; a second call
    // does nothing.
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
    // The tick above.
    int32_t process_tick() override;
    // The kernel's own messages:
    //   'exmt' n                      answered by 'exmf' n + 1
    //   'PWVD' password, version, word  a join request: refused with 'PWFL'
    //                                 and the reason byte, else nothing
    //   'BADV'                        the peer does not speak our form
    //   'PWFL' reason                 our join request was refused
    // The last two close the sender's connection (every connection for a
    // message from this program) and tell the user interface.
    void handle_message(TQOS_MSG& message, uint8_t path_position) override;

    // [SECTION] Messages
    //
    // A message for this program (machine 65535) is queued as a copy and
    // delivered on the next tick (the caller keeps its own), or handled at
    // once when it says so (TQOS_MSG::DELIVER_AT_ONCE); one for no machine
    // (65534) is refused; any other machine is a connection, and the
    // message is framed onto it, every process being told when that
    // connection turns out to be closed. Answers whether it was accepted.
    bool post_message(TQOS_MSG& message);
    // Hands a message to its process (or every process) now.
    void deliver(TQOS_MSG& message);
    // Messages waiting for the next tick.
    int32_t get_queued_message_count() const { return local_queue.get_count() + network_queue.get_count(); }
    // Deletes every waiting message of both queues undelivered.
    void clear_queues();

    // [SECTION] Network games
    //
    // Null until the kernel has started.
    NETWORK_GAMES* get_network_games() const { return games; }
    // Ends a hosted game (see NETWORK_GAMES::stop_hosting).
    void stop_hosting(uint16_t port);
    // Join requests from these peer addresses are refused.
    void ban_address(const STRING& address_text) { banned_addresses.ban(address_text); }
    bool is_banned(const STRING& address_text) const { return banned_addresses.is_banned(address_text); }

    // Ends any hosted game, closes every connection (telling every
    // process) and shuts every process down, the kernel last. The
    // program's end calls it just before deleting the kernel.
    void prepare_shut_down();

private:
    void start_network();
    void answer_password_request(TQOS_MSG& request);
    void join_failed(uint16_t machine, uint8_t reason);

    uint16_t datagram_port;
    VERSION version;
    STRING version_text;
    uint16_t network_version = 65535;
    UI_START_BLOCK ui_start_block;
    bool started = false;
    MESSAGE_QUEUE local_queue;
    MESSAGE_QUEUE network_queue;
    BANNED_ADDRESS_LIST banned_addresses;
    NETWORK_GAMES* games = nullptr;
};

// Process 0 when it is a KERNEL; null otherwise.
KERNEL* get_kernel();
