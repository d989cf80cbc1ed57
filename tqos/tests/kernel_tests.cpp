/*
 * Takes a KERNEL through its life inside a private desktop and checks its effect on processes,
 * settings, windows, messages and network peers. A test sets up the desktop, the command line and
 * the processes first, then makes the kernel, usually starts it, and ends with prepare_shut_down
 * and delete. That order matters because the settings given for the run are read during the start
 * and processes are found without being handed over. Helper classes write what the kernel calls to
 * a shared log or record, which the test compares. The current kernel, the control, the user
 * interface system and the command line are global, so a test that sets a command line empties it
 * again.
 */
#include "tqos/system/kernel.h"

#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/folder.h"
#include "tqos/system/main_loop.h"
#include "tqos/system/network_games.h"
#include "tqos/system/settings.h"
#include "tqos/tests/network_test_support.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Names both the kernel and its settings store. make_kernel and store_file have to use the same
// name, or a test would prepare files the kernel does not read.
constexpr const char* APPLICATION = "Kernel Test";

using LOG = std::vector<std::string>;

// Writes what happens to it to a shared log.
class LOGGING_PROCESS : public PROCESS {
public:
    // Nothing passes these objects to the kernel; constructing one is enough for the kernel to
    // find it. Processes therefore have to exist before the start that should call them.
    LOGGING_PROCESS(int32_t id, LOG& log) : PROCESS(id), log(log) { }

    void start_up() override
    {
        // The temporary folder is checked before any process starts.
        const bool has_temporary_folder = platform_is_folder(FOLDER(SYMBOL("temp_folder")).get_path().view());
        // The normal entry is just "start" and the id. If the folder is missing the entry gets
        // longer, so the comparison of the log fails without a check of its own.
        log.push_back("start " + std::to_string(get_id()) + (has_temporary_folder ? "" : " without temp"));
    }
    void shut_down() override { log.push_back("shut " + std::to_string(get_id())); }
    int32_t tick() override
    {
        ++ticks;
        // The wait this process asks for, which the tick test compares with the kernel's own.
        return 20;
    }

    // Held by reference, so the log has to be declared before the process and outlive it.
    LOG& log;
    // Shows whether a pass reached the process, even where the log would say nothing.
    int32_t ticks = 0;
};

// The toolkit's side of the start, as the kernel calls it.
class RECORDING_USER_INTERFACE : public USER_INTERFACE_SYSTEM {
public:
    // Makes itself the current user interface system and withdraws in its destructor. It has to be
    // declared before the kernel is made and live until the kernel has shut down.
    explicit RECORDING_USER_INTERFACE(LOG& log) : log(log) { set_user_interface_system(this); }
    ~RECORDING_USER_INTERFACE() override { set_user_interface_system(nullptr); }

    void load_chosen_skin() override { log.push_back("skin"); }
    void start(const UI_START_BLOCK& block) override
    {
        // Writes the block as it arrives, after the kernel has applied its settings, so the log
        // shows what the user interface is really given.
        log.push_back("user interface " + std::to_string(block.minimum_width) + "x"
            + std::to_string(block.minimum_height) + " flags " + std::to_string(block.flags));
    }
    void show_first_screen(SCREEN* screen) override { log.push_back(screen ? "first screen" : "no screen"); }
    void release_resources() override { log.push_back("release"); }
    void report_join_failure(uint8_t reason) override { log.push_back("join failed " + std::to_string(reason)); }

    LOG& log;
};

// A block with distinct minimum and maximum sizes. Tests look for these numbers again to see which
// fields the kernel changed and which it passed on.
UI_START_BLOCK editor_like_block()
{
    UI_START_BLOCK block;
    block.default_width = 1024;
    block.default_height = 768;
    block.minimum_width = 1024;
    block.maximum_width = 1600;
    block.minimum_height = 768;
    block.maximum_height = 1200;
    block.flags = 12;
    return block;
}

// The caller owns the kernel. It lives on the heap so that a test can delete it at a chosen point
// and look at what remains afterwards.
KERNEL* make_kernel()
{
    return new KERNEL(STRING(APPLICATION), STRING("Kernel Test Title"), 9091, 1);
}

// The store keeps one file per setting, named after it, so tests can plant a stored value before
// the start and read it back later.
std::string store_file(const PRIVATE_DESKTOP& desktop, const char* name)
{
    return desktop.store(APPLICATION) + "/" + name;
}

} // namespace

// [SECTION] Start and shut-down

TEST(KERNEL, starts_and_shuts_down_the_system_in_order)
{
    PRIVATE_DESKTOP desktop;
    REPORT_CAPTURE boxes;
    LOG log;
    RECORDING_USER_INTERFACE user_interface(log);
    // Created in the order 9, 1, 8, 2 on purpose: the sorted log below can then come only from the
    // kernel, not from the order of construction.
    LOGGING_PROCESS database_editor(9, log);
    LOGGING_PROCESS screen_server(1, log);
    LOGGING_PROCESS database(8, log);
    LOGGING_PROCESS screen_client_manager(2, log);

    KERNEL* kernel = make_kernel();
    // The constructor alone makes the kernel current, as kernel and as control; the start is not
    // needed for that.
    EXPECT_EQ(get_kernel(), kernel);
    EXPECT_EQ(get_control(), static_cast<CONTROL*>(kernel));
    kernel->start(editor_like_block(), /*load_skin=*/true);
    // Processes start by rising id, and the skin and the user interface follow once they all run.
    EXPECT_EQ(log, (LOG { "start 1", "start 2", "start 8", "start 9", "skin", "user interface 1024x768 flags 12" }));
    kernel->start(editor_like_block(), /*load_skin=*/true);
    EXPECT_EQ(log.size(), 6u) << "the start runs once";

    log.clear();
    kernel->prepare_shut_down();
    // The shut-down runs the ids backwards, so a process can still count on those with lower ids.
    // The user interface's resources are released last.
    EXPECT_EQ(log, (LOG { "shut 9", "shut 8", "shut 2", "shut 1", "release" }));
    // The control is given up by the shut-down, while the kernel stays current until it is
    // deleted.
    EXPECT_EQ(get_control(), nullptr);
    EXPECT_TRUE(desktop.temporary_entries().empty()) << "the run's temporary folder is removed";
    delete kernel;
    EXPECT_EQ(get_kernel(), nullptr);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(KERNEL, a_second_copy_is_refused_and_never_enters_the_main_loop)
{
    PRIVATE_DESKTOP desktop;
    REPORT_CAPTURE boxes;
    LOG log;
    LOGGING_PROCESS database(8, log);
    // Claims the name before the kernel exists, so the kernel's own check finds it taken.
    ASSERT_TRUE(is_single_instance(STRING(APPLICATION))); // the copy already running

    KERNEL* kernel = make_kernel();
    EXPECT_FALSE(kernel->is_first_instance());
    // An ASSERT, because the lines below index the first box.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, u"Error");
    EXPECT_EQ(boxes.boxes[0].text, u"Kernel Test is already running.");
    kernel->start(editor_like_block(), /*load_skin=*/true); // the start still finishes
    // main_loop returns at once although the kernel has finished its start. The process count of 0
    // ticks shows that no pass was made.
    EXPECT_TRUE(main_loop());
    EXPECT_EQ(database.ticks, 0);
    // A refused copy has still been started and has made its temporary folder, so it needs the
    // normal shut-down. The last check looks for leftovers.
    kernel->prepare_shut_down();
    delete kernel;
    EXPECT_TRUE(desktop.temporary_entries().empty());
}

TEST(KERNEL, a_second_control_is_an_error)
{
    PRIVATE_DESKTOP desktop;
    REPORT_CAPTURE boxes;
    TEST_CONTROL first("Kernel Test One");
    {
        TEST_CONTROL second("Kernel Test Two");
        // The second control becomes the current one although it is reported as an error and asks
        // the program to quit.
        EXPECT_EQ(get_control(), &second);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, u"Second CONTROL class declared.");
        EXPECT_TRUE(is_quit_requested());
    }
    // The first control is still alive here, but it does not become current again when the second
    // one goes.
    EXPECT_EQ(get_control(), nullptr) << "a control gone is no longer current";
}

TEST(KERNEL, an_unusable_temporary_folder_is_reported)
{
    PRIVATE_DESKTOP desktop;
    REPORT_CAPTURE boxes;
    const std::string blocked = desktop.root.path + "/not a folder";
    // An ordinary file takes the place of the folder, so creating anything below it has to fail
    // whatever rights the user has.
    std::ofstream(blocked) << "x";
    // No system temporary folder, and no user folder to fall back on.
    SCOPED_VARIABLE temporary("TMPDIR", blocked.c_str());
    SCOPED_VARIABLE home("HOME", nullptr);
    SCOPED_VARIABLE data_home("XDG_DATA_HOME", nullptr);
    // Where the fallbacks leave the folder: none of it is the run's.
    const std::string beside_program = PRIVATE_DESKTOP::make(desktop.application_path + "/Kernel Test");
    // Stands for data the program did not make. It lies in a folder a fallback could end up with,
    // and it must survive both the start and the clean-up.
    std::ofstream(beside_program + "/the user's") << "kept";

    KERNEL* kernel = make_kernel();
    kernel->start(editor_like_block(), /*load_skin=*/false);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The system's reason, not a guess at write access.
    EXPECT_EQ(boxes.boxes[0].text,
        utf8_to_utf16("Cannot setup temporary folder in " + blocked + "/: a file stands where a folder should be."));
    // The failure asks the program to quit but does not stop the start, so the kernel still goes
    // through the normal shut-down below.
    EXPECT_TRUE(is_quit_requested());
    EXPECT_TRUE(std::filesystem::exists(beside_program + "/the user's"));
    kernel->prepare_shut_down();
    delete kernel;
}

// [SECTION] Settings read at the start

TEST(KERNEL, reset_preferences_wipes_the_store_only_when_given_for_the_run)
{
    struct CASE {
        const char* what;
        const char* command_line;
        // Plants the setting in the store itself. A value left there must not wipe the store at
        // each start, so this row expects the other file to survive.
        bool stored_as_true;
        bool wiped;
    };
    const CASE cases[] = {
        { "on the command line", "-reset_preferences", false, true },
        { "left in the store", "", true, false },
        { "not asked for", "", false, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PRIVATE_DESKTOP desktop;
        // An unrelated setting, which serves as the witness: it disappears exactly when the store
        // is wiped.
        write_file_bytes(store_file(desktop, "kept"), setting_document(u"<string id=\"valu\" value=\"x\"/>"));
        if (c.stored_as_true)
            write_file_bytes(store_file(desktop, "reset_preferences"),
                setting_document(u"<boolean id=\"valu\" value=\"true\"/>"));
        // Has to come before the kernel is made and started, because the option counts for that
        // start.
        set_program_command_line(STRING(c.command_line));

        KERNEL* kernel = make_kernel();
        kernel->start(editor_like_block(), /*load_skin=*/false);
        EXPECT_EQ(std::filesystem::exists(store_file(desktop, "kept")), !c.wiped);
        if (c.wiped) {
            // After the wipe the option is stored as false, so the store is not left quite empty.
            EXPECT_EQ(read_file_bytes(store_file(desktop, "reset_preferences")),
                setting_document(u"<boolean id=\"valu\" value=\"false\"/>"));
        }
        kernel->prepare_shut_down();
        delete kernel;
    }
    // The command line is global; left set, it would reach the kernels of later tests.
    set_program_command_line(STRING());
}

TEST(KERNEL, power_save_is_held_to_0_to_10_milliseconds)
{
    struct CASE {
        const char* what;
        const char* command_line;
        const char16_t* stored;                  // the value's element, if stored
        // What the run itself sees. No value means that the setting is not set for the run, which
        // is different from 0.
        std::optional<int32_t> cached;           // for the run
        const char16_t* stored_after;            // the value's element, if stored
    };
    // Values are pulled to the nearest limit, and the corrected value is written back: 25 becomes
    // 10, -3 becomes 0. This also holds for the command line, where 50 leaves a stored 10. A plain
    // 0 is treated differently: it is removed for the run and nothing is written, so -3 ends as a
    // cached 0 while a given 0 ends as no value.
    const CASE cases[] = {
        { "too long", "", u"<integer id=\"valu\" value=\"25\"/>", 10, u"<integer id=\"valu\" value=\"10\"/>" },
        { "negative", "", u"<integer id=\"valu\" value=\"-3\"/>", 0, u"<integer id=\"valu\" value=\"0\"/>" },
        { "within", "", u"<integer id=\"valu\" value=\"5\"/>", 5, u"<integer id=\"valu\" value=\"5\"/>" },
        // 0 is dropped for the run only; the stored 0 stays.
        { "stored 0", "", u"<integer id=\"valu\" value=\"0\"/>", std::nullopt, u"<integer id=\"valu\" value=\"0\"/>" },
        { "0 on the command line", "-power_save=0", nullptr, std::nullopt, nullptr },
        { "too long on the command line", "-power_save=50", nullptr, 10, u"<integer id=\"valu\" value=\"10\"/>" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PRIVATE_DESKTOP desktop;
        if (c.stored)
            write_file_bytes(store_file(desktop, "power_save"), setting_document(c.stored));
        set_program_command_line(STRING(c.command_line));

        KERNEL* kernel = make_kernel();
        kernel->start(editor_like_block(), /*load_skin=*/false);
        TYPED_VALUE cached;
        // Asks for the run's value alone. Reading the store would hide that a 0 was dropped, and
        // writing a default could create the file whose absence is checked below.
        const bool is_cached = get_setting(SYMBOL("power_save"), cached, TYPED_VALUE(), /*write_default=*/false,
            /*use_store=*/false);
        // Turned into an optional, so that a missing value and a cached 0 do not compare equal.
        EXPECT_EQ(is_cached ? std::optional<int32_t>(cached.as_long()) : std::nullopt, c.cached);
        if (c.stored_after) {
            EXPECT_EQ(read_file_bytes(store_file(desktop, "power_save")), setting_document(c.stored_after));
        } else {
            EXPECT_FALSE(std::filesystem::exists(store_file(desktop, "power_save")));
        }
        kernel->prepare_shut_down();
        delete kernel;
    }
    set_program_command_line(STRING());
}

TEST(KERNEL, console_server_and_the_window_settings_are_read_at_the_start)
{
    struct CASE {
        const char* command_line;
        bool console_server;
        int16_t minimum_width;
        int16_t minimum_height;
        uint8_t flags;
    };
    // Each option changes its own part of the block: the small screen lowers the minimum size and
    // leaves the flags. With both window options given, the flags are those of the windowed mode,
    // so it wins over full screen. With neither, the block's own 12 is kept.
    const CASE cases[] = {
        { "", false, 1024, 768, 12 },
        { "-console_server -small_screen", true, 640, 480, 12 },
        { "-windowed -fullscreen", false, 1024, 768, 1 },
        { "-fullscreen", false, 1024, 768, 4 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.command_line);
        PRIVATE_DESKTOP desktop;
        set_program_command_line(STRING(c.command_line));
        KERNEL* kernel = make_kernel();
        kernel->start(editor_like_block(), /*load_skin=*/false);
        EXPECT_EQ(is_console_server(), c.console_server);
        // The kernel's own copy of the block after the settings were applied. This test has no
        // user interface, so the result is read from here.
        const UI_START_BLOCK& block = kernel->get_ui_start_block();
        EXPECT_EQ(block.minimum_width, c.minimum_width);
        EXPECT_EQ(block.minimum_height, c.minimum_height);
        EXPECT_EQ(block.maximum_width, 1600) << "the rest of the block is passed on untouched";
        EXPECT_EQ(block.flags, c.flags);
        kernel->prepare_shut_down();
        delete kernel;
    }
    set_program_command_line(STRING());
}

// [SECTION] Ticks, version and windows

TEST(KERNEL, ticks_every_process_and_asks_for_less_when_active)
{
    PRIVATE_DESKTOP desktop;
    LOG log;
    LOGGING_PROCESS database(8, log);
    KERNEL* kernel = make_kernel();
    // Works on a kernel that was not started; this test needs no start and hence no shut-down
    // before the delete.
    kernel->set_version(VERSION(6, 1, 0, VERSION::STAGE_RELEASE, 72440, VERSION::KIND_FULL), 0x51584564, 7);
    EXPECT_EQ(kernel->get_version_text(), STRING("6.1"));
    EXPECT_EQ(kernel->identification_word(), 0x51584564u);
    EXPECT_EQ(kernel->get_network_version(), 7);

    // The kernel's own wait, 20 while the program is active and 50 while it is not. These calls do
    // not tick the other processes.
    EXPECT_EQ(kernel->process_tick(), 20);
    kernel->set_active(false);
    EXPECT_EQ(kernel->process_tick(), 50);
    // The pass never answers more than 20.
    CONTROL& control = *kernel;
    EXPECT_EQ(control.tick(), 20);
    // Three ticks were made, but only the one through CONTROL passed over the processes, so the
    // count is 1.
    EXPECT_EQ(database.ticks, 1);
    delete kernel;
}

TEST(CONTROL, windows_keep_their_index)
{
    PRIVATE_DESKTOP desktop;
    TEST_CONTROL control(APPLICATION);
    // Made-up addresses with no window behind them. The control may store and compare these
    // pointers but must not follow them, or the test would crash.
    TQ_WINDOW* const first = reinterpret_cast<TQ_WINDOW*>(0x1000);
    TQ_WINDOW* const second = reinterpret_cast<TQ_WINDOW*>(0x2000);
    TQ_WINDOW* const third = reinterpret_cast<TQ_WINDOW*>(0x3000);
    EXPECT_EQ(control.add_window(first), 0);
    EXPECT_EQ(control.add_window(second), 1);
    // Adding a window again returns the index it already has and does not make the list longer.
    EXPECT_EQ(control.add_window(first), 0);
    EXPECT_EQ(control.window_count(), 2);
    EXPECT_EQ(control.add_window(third), 2);
    control.remove_window(second);
    control.remove_window(second); // not listed: ignored
    EXPECT_EQ(control.window_count(), 2);
    // The third window was added at index 2 and is found at 1 after the removal. An index
    // therefore holds only until a window is removed.
    EXPECT_EQ(control.get_window(1), third);
}

// [SECTION] Messages

TEST(KERNEL, delivers_posted_messages_on_its_next_tick_and_asks_for_5_meanwhile)
{
    PRIVATE_DESKTOP desktop;
    PROCESS_RECORD record;
    RECORDING_PROCESS editor(9, record);
    KERNEL* kernel = make_kernel();
    CONTROL& control = *kernel;

    // The first address is the sender and the second the destination. Process 0 is the kernel, so
    // the reply goes to process 9.
    TQOS_MSG request(KERNEL::CODE_ECHO_REQUEST, NETWORK_ADDRESS(9, 65535), NETWORK_ADDRESS(0, 65535));
    request.write_unsigned_long(41);
    ASSERT_TRUE(request.send());
    request.rewind();
    request.write_unsigned_long(99); // the queue holds its own copy
    // Sending only queues the message; nothing is delivered until the kernel ticks.
    EXPECT_EQ(kernel->get_queued_message_count(), 1);

    // The kernel answers the echo while it drains; the reply waits for the
    // next tick, and the pass says so.
    EXPECT_EQ(control.tick(), KERNEL::MESSAGES_WAITING_WAIT);
    EXPECT_TRUE(record.messages.empty());
    EXPECT_EQ(control.tick(), 20);
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0].code, KERNEL::CODE_ECHO_REPLY);
    // The echo adds one to the word it was sent, 41 to 42. The overwritten 99 would have come back
    // as 100, so this also proves the copy.
    EXPECT_EQ(record.messages[0].first_word, 42u);
    EXPECT_EQ(record.messages[0].from_machine, NETWORK_ADDRESS::THIS_PROGRAM);
    EXPECT_EQ(kernel->get_queued_message_count(), 0);

    // Handled inside the send when it says so.
    TQOS_MSG at_once(four_char_code("now!"), NETWORK_ADDRESS(0, 65535), NETWORK_ADDRESS(9, 65535));
    at_once.set_deliver_at_once(true);
    ASSERT_TRUE(at_once.send());
    // No tick lies between the send and this check, so the message did not pass through the queue.
    ASSERT_EQ(record.messages.size(), 2u);
    EXPECT_EQ(record.messages[1].code, four_char_code("now!"));

    // No destination is refused; a message for no process is queued and
    // dropped on delivery.
    TQOS_MSG nowhere(four_char_code("lost"), NETWORK_ADDRESS(0, 65535), NETWORK_ADDRESS(9, NETWORK_ADDRESS::NO_MACHINE));
    EXPECT_FALSE(nowhere.send());
    TQOS_MSG to_nobody;
    EXPECT_TRUE(to_nobody.send());
    EXPECT_EQ(control.tick(), 20);
    EXPECT_EQ(record.messages.size(), 2u);

    // Messages left waiting go with the kernel.
    EXPECT_TRUE(request.send());
    delete kernel;
    TQOS_MSG without_kernel(KERNEL::CODE_ECHO_REQUEST, NETWORK_ADDRESS(9, 65535), NETWORK_ADDRESS(0, 65535));
    // Without a kernel there is no queue to take the message, and the send has to say so by its
    // result.
    EXPECT_FALSE(without_kernel.send());
}

TEST(KERNEL, refuses_join_requests_with_the_reason_byte)
{
    struct CASE {
        const char* what;
        const char* password;
        uint16_t network_version;
        // The reason byte that is expected. No value means that the request is not refused.
        std::optional<uint8_t> refusal;
    };
    // Each cause has its own number, so the joining side can tell a missing password from a wrong
    // one. The last row gives the right password and is refused for its version alone.
    const CASE cases[] = {
        { "the right password", "secret", 65535, std::nullopt },
        { "a wrong password", "guess", 65535, uint8_t(254) },
        { "no password", "", 65535, uint8_t(253) },
        { "another network version", "secret", 1, uint8_t(255) },
    };
    PRIVATE_DESKTOP desktop;
    // The password has to be set before the kernel is made, since it belongs to the settings of
    // the run.
    set_program_command_line(STRING("-network_game_password=secret"));
    PROCESS_RECORD record;
    RECORDING_PROCESS joining(9, record);
    uint8_t reason = 0;
    // Reads the byte while the message is being delivered. If there is none the reason becomes 0,
    // which matches no row, so the test cannot pass on a value left from the row before.
    joining.on_message = [&reason](TQOS_MSG& message) {
        message.rewind();
        if (!message.read_byte(reason))
            reason = 0;
    };
    KERNEL* kernel = make_kernel();
    kernel->start(editor_like_block(), /*load_skin=*/false);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The count below is meant for one row, so the messages of earlier rows have to go first.
        record.messages.clear();
        TQOS_MSG request(KERNEL::CODE_PASSWORD_REQUEST, NETWORK_ADDRESS(9, 65535), NETWORK_ADDRESS(0, 65535));
        write_password_request(request, STRING(c.password), c.network_version, kernel->identification_word());
        ASSERT_TRUE(request.send());
        // Two ticks for one answer: the first handles the request and queues the refusal, the
        // second delivers it to process 9.
        kernel->process_tick();
        kernel->process_tick();
        if (!c.refusal) {
            // An accepted request sends nothing to the joining process in these two ticks, so
            // silence is the expected result.
            EXPECT_TRUE(record.messages.empty());
            continue;
        }
        ASSERT_EQ(record.messages.size(), 1u);
        EXPECT_EQ(record.messages[0].code, KERNEL::CODE_PASSWORD_FAILED);
        EXPECT_EQ(reason, *c.refusal);
    }
    kernel->prepare_shut_down();
    delete kernel;
    set_program_command_line(STRING());
}

namespace {

// A free loopback port: one the system just handed out and took back.
uint16_t free_loopback_port()
{
    // Port 0 lets the system choose. The probe is destroyed on return, which frees the port for
    // the kernel.
    TCPIP probe(1, 1, 0, 2048);
    return probe.open_listening(0, STRING("127.0.0.1"));
}

// A peer of the kernel over loopback: its own transport, its messages
// arriving in its own queue.
struct KERNEL_PEER {
    explicit KERNEL_PEER(KERNEL& kernel) : kernel(kernel) { }

    // Returns the index of the connection, or a negative number if it failed; callers check that
    // before they cast it to the unsigned type the sends take.
    int32_t connect_to(uint16_t port)
    {
        const int32_t index = transport.connect(STRING("127.0.0.1"), port);
        if (index >= 0)
            connections.push_back(index);
        return index;
    }
    // Ticks the kernel and polls the peer until `done`.
    bool run_until(const std::function<bool()>& done)
    {
        // One round sends the peer's output, lets the kernel work and then collects what came
        // back. Both ends run in this one thread, so without the kernel's tick in the loop no
        // answer could ever arrive.
        return poll_until([&] {
            transport.flush_output();
            kernel.process_tick();
            transport.poll_connections(received);
            return done();
        });
    }
    // The oldest message received, or null if there is none. The queue keeps it, so the pointer
    // ends with received.clear().
    TQOS_MSG* reply() const { return received.get_head(); }

    KERNEL& kernel;
    NETWORK transport { 4, 0, 0 };
    MESSAGE_QUEUE received;
    std::vector<int32_t> connections;
};

} // namespace

TEST(KERNEL, answers_a_peer_on_the_port_a_setting_opened)
{
    PRIVATE_DESKTOP desktop;
    LOG log;
    RECORDING_USER_INTERFACE user_interface(log);
    const uint16_t port = free_loopback_port();
    ASSERT_NE(port, 0);
    // Has to be in place before the start, which is when the kernel opens the port.
    set_program_command_line(STRING(("-network_listen_port=" + std::to_string(port)).c_str()));
    KERNEL* kernel = make_kernel();
    kernel->start(editor_like_block(), /*load_skin=*/false);
    // Drops what the start has logged, so that the later check can compare the whole log with the
    // join failure alone.
    log.clear();
    KERNEL_PEER peer(*kernel);

    // The echo: from the peer's process 7 to the kernel, and back.
    const int32_t connection = peer.connect_to(port);
    ASSERT_GE(connection, 0);
    TQOS_MSG request(KERNEL::CODE_ECHO_REQUEST, NETWORK_ADDRESS(7, 65535), NETWORK_ADDRESS(0, 65535));
    request.write_unsigned_long(41);
    ASSERT_GT(request.send_framed(peer.transport, uint16_t(connection)), 0);
    ASSERT_TRUE(peer.run_until([&] { return peer.reply() != nullptr; }));
    // A reference into the peer's queue, not to be used after the clear below.
    TQOS_MSG& reply = *peer.reply();
    EXPECT_EQ(reply.get_code(), KERNEL::CODE_ECHO_REPLY);
    // The reply goes back to the process that asked, 7, with the kernel's 0 as its source: the two
    // addresses have changed places.
    EXPECT_EQ(reply.get_destination().get_process(), 7u);
    EXPECT_EQ(reply.get_source().get_process(), 0u);
    reply.rewind();
    uint32_t answer = 0;
    ASSERT_TRUE(reply.read_unsigned_long(answer));
    EXPECT_EQ(answer, 42u);
    // The next wait ends as soon as a message is there, so an old reply left in the queue would
    // end it too early.
    peer.received.clear();

    // A banned peer is refused with 251 even with the right password.
    kernel->ban_address(STRING("127.0.0.1"));
    TQOS_MSG join(KERNEL::CODE_PASSWORD_REQUEST, NETWORK_ADDRESS(7, 65535), NETWORK_ADDRESS(0, 65535));
    // No password is set for this run, so the empty one is right, and the version and
    // identification are the kernel's own. The ban is the one reason left for a refusal.
    write_password_request(join, STRING(), kernel->get_network_version(), kernel->identification_word());
    ASSERT_GT(join.send_framed(peer.transport, uint16_t(connection)), 0);
    ASSERT_TRUE(peer.run_until([&] { return peer.reply() != nullptr; }));
    EXPECT_EQ(peer.reply()->get_code(), KERNEL::CODE_PASSWORD_FAILED);
    peer.reply()->rewind();
    uint8_t reason = 0;
    ASSERT_TRUE(peer.reply()->read_byte(reason));
    EXPECT_EQ(reason, 251);
    peer.received.clear();

    // A peer that says we do not speak its form loses its connection, and
    // the user interface hears that joining failed.
    TQOS_MSG bad_version(KERNEL::CODE_BAD_VERSION, NETWORK_ADDRESS(7, 65535), NETWORK_ADDRESS(0, 65535));
    ASSERT_GT(bad_version.send_framed(peer.transport, uint16_t(connection)), 0);
    // Waits until the peer's own transport sees the close, which shows that the kernel ended the
    // connection.
    ASSERT_TRUE(peer.run_until([&] { return !peer.transport.is_connected(connection); }));
    EXPECT_EQ(log, (LOG { "join failed 255" }));

    // Bytes that are no frame of ours close their connection and nothing
    // else: the kernel goes on answering others.
    const int32_t stranger = peer.connect_to(port);
    ASSERT_GE(stranger, 0);
    const NET_BYTES garbage = joined({ be32(0x48545450), be32(64) }); // "HTTP" ...
    // Sent straight through the transport, because send_framed would wrap the bytes in a valid
    // frame.
    ASSERT_EQ(peer.transport.send(uint16_t(stranger), garbage.data(), int32_t(garbage.size())),
        int32_t(garbage.size()));
    ASSERT_TRUE(peer.run_until([&] { return !peer.transport.is_connected(stranger); }));
    // The bad bytes leave an error text behind, but the sender gets no message in answer.
    EXPECT_FALSE(kernel->get_last_error().is_empty());
    EXPECT_TRUE(peer.received.is_empty());
    // Both earlier connections are closed by now, so the last check needs a new one.
    const int32_t friendly = peer.connect_to(port);
    ASSERT_GE(friendly, 0);
    // The request still holds 41 from the first echo; it is rewound and sent again over the new
    // connection.
    request.rewind();
    ASSERT_GT(request.send_framed(peer.transport, uint16_t(friendly)), 0);
    ASSERT_TRUE(peer.run_until([&] { return peer.reply() != nullptr; }));
    // The address is still banned here, yet the echo is answered: in this test the ban refuses
    // joining, not the connection or other requests.
    EXPECT_EQ(peer.reply()->get_code(), KERNEL::CODE_ECHO_REPLY);

    kernel->prepare_shut_down();
    delete kernel;
    set_program_command_line(STRING());
}
