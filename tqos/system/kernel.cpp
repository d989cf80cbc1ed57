#include "tqos/system/kernel.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/crash_report.h"
#include "tqos/system/error_report.h"
#include "tqos/system/folder.h"
#include "tqos/system/memory.h"
#include "tqos/system/mouse_pointer.h"
#include "tqos/system/network_games.h"
#include "tqos/system/network_settings.h"
#include "tqos/system/platform_services.h"
#include "tqos/system/process_message.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "tqos/system/window.h"
#include "tqos/text/system_language.h"

// Index:
//   [SECTION] The user interface's entry points
//   [SECTION] CONTROL
//   [SECTION] KERNEL: construction and version
//   [SECTION] KERNEL: start
//   [SECTION] KERNEL: ticks and shut-down
//   [SECTION] KERNEL: messages

// [SECTION] The user interface's entry points

static USER_INTERFACE_SYSTEM* user_interface_system = nullptr;
static bool console_server = false;

USER_INTERFACE_SYSTEM::~USER_INTERFACE_SYSTEM() = default;

void set_user_interface_system(USER_INTERFACE_SYSTEM* system)
{
    user_interface_system = system;
}

USER_INTERFACE_SYSTEM* get_user_interface_system()
{
    return user_interface_system;
}

bool is_console_server()
{
    return console_server;
}

// The least client size that "small_screen" allows.
static constexpr int16_t SMALL_SCREEN_MINIMUM_WIDTH = 640;
static constexpr int16_t SMALL_SCREEN_MINIMUM_HEIGHT = 480;

UI_START_BLOCK adjust_ui_start_block(const UI_START_BLOCK& block)
{
    UI_START_BLOCK adjusted = block;
    if (get_setting_bool(SYMBOL("small_screen"), TYPED_VALUE(false), /*write_default=*/false, /*use_store=*/true)) {
        adjusted.minimum_width = SMALL_SCREEN_MINIMUM_WIDTH;
        adjusted.minimum_height = SMALL_SCREEN_MINIMUM_HEIGHT;
    }
    if (get_setting_bool(SYMBOL("windowed"), TYPED_VALUE(false), /*write_default=*/false, /*use_store=*/true))
        adjusted.flags = TQ_WINDOW::SHOW_NORMAL;
    else if (get_setting_bool(SYMBOL("fullscreen"), TYPED_VALUE(false), /*write_default=*/false, /*use_store=*/true))
        adjusted.flags = TQ_WINDOW::FULL_SCREEN;
    return adjusted;
}

void start_user_interface(SCREEN* first_screen)
{
    if (!first_screen || !user_interface_system)
        return;
    user_interface_system->show_first_screen(first_screen);
}

// [SECTION] CONTROL

static CONTROL* current_control = nullptr;

CONTROL* get_control()
{
    return current_control;
}

void set_control(CONTROL* control)
{
    current_control = control;
}

CONTROL::CONTROL(const STRING& name, const STRING& short_name, uint32_t version_number) :
    version_number(version_number)
{
    if (current_control)
        report_error_text(/*warning=*/false, "Second CONTROL class declared.", /*code=*/0);
    this->name = name;
    this->short_name = short_name;
    set_memory_report_names(name.view(), short_name.view());
    if (!is_single_instance(name)) {
        first_instance = false;
        STRING message = name;
        STRING appended;
        appended.assign_translated("<This string is appended to the application name> is already running.");
        message += appended;
        report_error(/*warning=*/false, &message, /*code=*/0);
    }
    current_control = this;
}

CONTROL::~CONTROL()
{
    // A control deleted without its shut-down must not stay reachable.
    if (current_control == this)
        current_control = nullptr;
}

bool CONTROL::set_active(bool new_active)
{
    active = new_active;
    return active;
}

bool CONTROL::is_active() const
{
    return active;
}

int16_t CONTROL::add_window(TQ_WINDOW* window)
{
    for (int16_t i = 0; i < windows.get_count(); ++i)
        if (windows.get(i) == window)
            return i;
    return windows.add(window);
}

void CONTROL::remove_window(TQ_WINDOW* window)
{
    for (int16_t i = 0; i < windows.get_count(); ++i) {
        if (windows.get(i) == window) {
            windows.remove(i, /*delete_removed=*/false);
            return;
        }
    }
}

void CONTROL::start_basic_services()
{
    create_mouse_pointers();
    get_system_language().find_languages();
}

void CONTROL::shut_down_basic_services()
{
    windows.clear(/*delete_elements=*/false, /*free_memory=*/true);
    // The first copy empties and removes the application's temporary
    // folder; every copy removes the private folder it made for its run.
    remove_temporary_folder();
    delete_mouse_pointers();
    get_system_language().reset();
    if (current_control == this)
        current_control = nullptr;
}

// [SECTION] KERNEL: construction and version

KERNEL_CONTROL_BASE::~KERNEL_CONTROL_BASE() = default;
KERNEL_PROCESS_BASE::~KERNEL_PROCESS_BASE() = default;

// The kernel's place in the process list: the first.
static constexpr int32_t KERNEL_PROCESS_ID = 0;
static constexpr uint16_t KERNEL_CONNECTIONS = 200;
// One group of listening sockets and one of datagram sockets: the network
// games' host and their broadcasts.
static constexpr uint16_t KERNEL_LISTENING_GROUPS = 1;
static constexpr uint16_t KERNEL_DATAGRAM_GROUPS = 1;

KERNEL::KERNEL(const STRING& name, const STRING& short_name, uint16_t datagram_port, uint32_t version_number) :
    KERNEL_CONTROL_BASE(name, short_name, version_number),
    KERNEL_PROCESS_BASE(KERNEL_PROCESS_ID),
    NETWORK(KERNEL_CONNECTIONS, KERNEL_LISTENING_GROUPS, KERNEL_DATAGRAM_GROUPS),
    datagram_port(datagram_port)
{
    // Last, so that the command line is cached before any setting is read.
    parse_program_command_line();
    // The command line may name the folder of the program's data, which
    // the crash handler's start may have looked for already.
    look_for_application_folder_again();
}

KERNEL::~KERNEL()
{
    // The queues go with the members, before the transport: nothing left
    // in them can be delivered any more.
    delete games;
}

void KERNEL::set_version(const VERSION& new_version, uint32_t identification_word, uint16_t new_network_version)
{
    version = new_version;
    version.to_text(version_text, VERSION::STAGE_DISPLAY::UNLESS_RELEASE, VERSION::MINOR_DISPLAY::PLAIN);
    set_identification_word(identification_word);
    network_version = new_network_version;
    if (games)
        games->set_identity(get_name(), version_text, network_version);
}

// [SECTION] KERNEL: start

// "reset_preferences" counts only for this run (command line or skin): a
// value left in the store must not wipe the store at every start.
static void reset_preferences_when_asked()
{
    const SYMBOL reset_preferences("reset_preferences");
    if (!get_setting_bool(reset_preferences, TYPED_VALUE(false), /*write_default=*/false, /*use_store=*/false))
        return;
    reset_settings();
    set_setting(reset_preferences, TYPED_VALUE(false));
}

static void check_temporary_folder()
{
    FOLDER folder(SYMBOL("temp_folder"));
    if (succeeded(folder.go_to_temporary_folder()))
        return;
    // The system's reason where it gave one: write access is only one of
    // many (a full disk, a read-only file system, a file in the way).
    const STRING failure = describe_temporary_folder_failure();
    STRING message;
    if (failure.is_empty()) {
        message.assign_translated(
            "Cannot setup temporary folder. Please check you have write access to the game directory.");
    } else {
        message.assign_translated("Cannot setup temporary folder in <%string#1>.").substitute_string(1, failure);
    }
    report_error(/*warning=*/false, &message, /*code=*/0);
}

// Every process registered now is started once, in id order. The list is
// looked up afresh after each start, which may create or remove processes.
static void start_processes()
{
    for (int32_t id = 0; id < process_count(); ++id) {
        PROCESS* process = get_process(id);
        if (process)
            process->start_up();
    }
}

// The main loop waits at most "power_save" ms per pass when it is set, so
// it is held to 0 .. 10 here: 0 means "off" for this run.
static void normalise_power_save()
{
    const SYMBOL power_save("power_save");
    TYPED_VALUE value;
    if (!get_setting(power_save, value, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true))
        return;
    const int32_t wait = value.as_long();
    if (wait == 0)
        remove_setting(power_save);
    else if (wait < 0)
        set_setting(power_save, TYPED_VALUE(int16_t(0)));
    else if (wait > 10)
        set_setting(power_save, TYPED_VALUE(int16_t(10)));
}

// The network games are made here, not at construction: their port and the
// hosted game's password are settings, and the command line is only read
// at the end of the constructor. A refused second copy opens nothing: its
// main loop never runs, and its sockets would only fail to bind where the
// first copy already listens.
void KERNEL::start_network()
{
    datagram_port = get_network_datagram_port(datagram_port);
    games = new NETWORK_GAMES(*this, datagram_port);
    games->set_identity(get_name(), version_text, network_version);
    if (is_first_instance())
        open_from_settings(datagram_port);
}

void KERNEL::start(const UI_START_BLOCK& block, bool load_skin)
{
    if (started)
        return;
    started = true;
    reset_preferences_when_asked();
    console_server
        = get_setting_bool(SYMBOL("console_server"), TYPED_VALUE(false), /*write_default=*/false, /*use_store=*/true);
    start_basic_services();
    check_temporary_folder();
    // Before the window opens, so that the box stands on its own rather
    // than over a window not drawn yet.
    tell_of_last_crash();
    start_processes();
    // Without a user interface handed over (set_user_interface_system) no
    // skin is loaded, so there are no skin defaults, and nothing starts:
    // the block is only kept.
    if (load_skin && user_interface_system)
        user_interface_system->load_chosen_skin();
    normalise_power_save();
    ui_start_block = adjust_ui_start_block(block);
    if (user_interface_system)
        user_interface_system->start(ui_start_block);
    start_network();
}

// [SECTION] KERNEL: ticks and shut-down

int32_t KERNEL::control_tick()
{
    return run_processes();
}

void KERNEL::start_up() { }

// The tick's answer when no message waits, while the control is active or
// not (MESSAGES_WAITING_WAIT when one does).
static constexpr int32_t ACTIVE_WAIT = 20;
static constexpr int32_t INACTIVE_WAIT = 50;

int32_t KERNEL::process_tick()
{
    poll_connections(network_queue);
    if (games)
        games->tick();
    local_queue.drain();
    network_queue.drain();
    if (!local_queue.is_empty() || !network_queue.is_empty())
        return MESSAGES_WAITING_WAIT;
    return is_active() ? ACTIVE_WAIT : INACTIVE_WAIT;
}

void KERNEL::shut_down()
{
    delete_class_registry();
    if (user_interface_system)
        user_interface_system->release_resources();
    shut_down_basic_services();
}

void KERNEL::stop_hosting(uint16_t port)
{
    if (games)
        games->stop_hosting(port);
}

void KERNEL::prepare_shut_down()
{
    stop_hosting(0);
    disconnect(TCPIP::ALL_CONNECTIONS);
    shut_down_processes();
}

// [SECTION] KERNEL: messages

bool KERNEL::post_message(TQOS_MSG& message)
{
    return post_process_message(message, local_queue, *this);
}

void KERNEL::deliver(TQOS_MSG& message)
{
    deliver_process_message(message);
}

void KERNEL::clear_queues()
{
    local_queue.clear();
    network_queue.clear();
}

void KERNEL::handle_message(TQOS_MSG& message, uint8_t path_position)
{
    (void)path_position;
    const uint16_t sender = message.get_source().get_machine();
    switch (message.get_code()) {
    case CODE_ECHO_REQUEST: {
        TQOS_MSG reply;
        if (make_echo_reply(message, reply))
            post_message(reply);
        return;
    }
    case CODE_PASSWORD_REQUEST:
        answer_password_request(message);
        return;
    case CODE_BAD_VERSION:
        join_failed(sender, PASSWORD_WRONG_VERSION);
        return;
    case CODE_PASSWORD_FAILED: {
        // A refusal without its reason came from a peer that does not
        // speak our form.
        uint8_t reason = PASSWORD_WRONG_VERSION;
        if (!message.read_byte(reason))
            reason = PASSWORD_WRONG_VERSION;
        join_failed(sender, reason);
        return;
    }
    default:
        return;
    }
}

void KERNEL::answer_password_request(TQOS_MSG& request)
{
    const uint16_t sender = request.get_source().get_machine();
    const STRING password = games ? games->get_password() : STRING();
    const uint8_t result = check_password_request(
        request, password, network_version, identification_word(), is_banned(peer_address_text(sender)));
    if (result == PASSWORD_ACCEPTED)
        return;
    TQOS_MSG refusal(CODE_PASSWORD_FAILED, request);
    refusal.write_byte(result);
    post_message(refusal);
}

// The connection goes first, so that the user interface, told next, finds
// it closed. A refusal from this program itself (machine 65535) ends every
// connection.
void KERNEL::join_failed(uint16_t machine, uint8_t reason)
{
    disconnect(machine == NETWORK_ADDRESS::THIS_PROGRAM ? TCPIP::ALL_CONNECTIONS : int32_t(machine));
    if (user_interface_system)
        user_interface_system->report_join_failure(reason);
}

KERNEL* get_kernel()
{
    if (process_count() <= KERNEL_PROCESS_ID)
        return nullptr;
    return dynamic_cast<KERNEL*>(get_process(KERNEL_PROCESS_ID));
}
