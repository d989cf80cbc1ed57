#include "tqos/system/kernel.h"

#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/folder.h"
#include "tqos/system/main_loop.h"
#include "tqos/system/settings.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* APPLICATION = "Kernel Test";

using LOG = std::vector<std::string>;

// Writes what happens to it to a shared log.
class LOGGING_PROCESS : public PROCESS {
public:
    LOGGING_PROCESS(int32_t id, LOG& log) : PROCESS(id), log(log) { }

    void start_up() override
    {
        // The temporary folder is checked before any process starts.
        const bool has_temporary_folder = platform_is_folder(FOLDER(SYMBOL("temp_folder")).get_path().view());
        log.push_back("start " + std::to_string(get_id()) + (has_temporary_folder ? "" : " without temp"));
    }
    void shut_down() override { log.push_back("shut " + std::to_string(get_id())); }
    int32_t tick() override
    {
        ++ticks;
        return 20;
    }

    LOG& log;
    int32_t ticks = 0;
};

// The toolkit's side of the start, as the kernel calls it.
class RECORDING_USER_INTERFACE : public USER_INTERFACE_SYSTEM {
public:
    explicit RECORDING_USER_INTERFACE(LOG& log) : log(log) { set_user_interface_system(this); }
    ~RECORDING_USER_INTERFACE() override { set_user_interface_system(nullptr); }

    void load_chosen_skin() override { log.push_back("skin"); }
    void start(const UI_START_BLOCK& block) override
    {
        log.push_back("user interface " + std::to_string(block.minimum_width) + "x"
            + std::to_string(block.minimum_height) + " flags " + std::to_string(block.flags));
    }
    void show_first_screen(SCREEN* screen) override { log.push_back(screen ? "first screen" : "no screen"); }
    void release_resources() override { log.push_back("release"); }

    LOG& log;
};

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

KERNEL* make_kernel()
{
    return new KERNEL(STRING(APPLICATION), STRING("Kernel Test Title"), 9091, 1);
}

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
    LOGGING_PROCESS database_editor(9, log);
    LOGGING_PROCESS screen_server(1, log);
    LOGGING_PROCESS database(8, log);
    LOGGING_PROCESS screen_client_manager(2, log);

    KERNEL* kernel = make_kernel();
    EXPECT_EQ(get_kernel(), kernel);
    EXPECT_EQ(get_control(), static_cast<CONTROL*>(kernel));
    kernel->start(editor_like_block(), true);
    EXPECT_EQ(log, (LOG { "start 1", "start 2", "start 8", "start 9", "skin", "user interface 1024x768 flags 12" }));
    kernel->start(editor_like_block(), true);
    EXPECT_EQ(log.size(), 6u) << "the start runs once";

    log.clear();
    kernel->prepare_shut_down();
    EXPECT_EQ(log, (LOG { "shut 9", "shut 8", "shut 2", "shut 1", "release" }));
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
    ASSERT_TRUE(is_single_instance(STRING(APPLICATION))); // the copy already running

    KERNEL* kernel = make_kernel();
    EXPECT_FALSE(kernel->is_first_instance());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, u"Error");
    EXPECT_EQ(boxes.boxes[0].text, u"Kernel Test is already running.");
    kernel->start(editor_like_block(), true); // the start still finishes
    EXPECT_TRUE(main_loop());
    EXPECT_EQ(database.ticks, 0);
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
        EXPECT_EQ(get_control(), &second);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, u"Second CONTROL class declared.");
        EXPECT_TRUE(is_quit_requested());
    }
    EXPECT_EQ(get_control(), nullptr) << "a control gone is no longer current";
}

TEST(KERNEL, an_unusable_temporary_folder_is_reported)
{
    PRIVATE_DESKTOP desktop;
    REPORT_CAPTURE boxes;
    const std::string blocked = desktop.root.path + "/not a folder";
    std::ofstream(blocked) << "x";
    // No system temporary folder, and no user folder to fall back on.
    SCOPED_VARIABLE temporary("TMPDIR", blocked.c_str());
    SCOPED_VARIABLE home("HOME", nullptr);
    SCOPED_VARIABLE data_home("XDG_DATA_HOME", nullptr);
    // Where the fallbacks leave the folder: none of it is the run's.
    const std::string beside_program = PRIVATE_DESKTOP::make(desktop.application_path + "/Kernel Test");
    std::ofstream(beside_program + "/the user's") << "kept";

    KERNEL* kernel = make_kernel();
    kernel->start(editor_like_block(), false);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
        u"Cannot setup temporary folder. Please check you have write access to the game directory.");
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
        write_file_bytes(store_file(desktop, "kept"), setting_document(u"<string id=\"valu\" value=\"x\"/>"));
        if (c.stored_as_true)
            write_file_bytes(store_file(desktop, "reset_preferences"),
                setting_document(u"<boolean id=\"valu\" value=\"true\"/>"));
        set_program_command_line(STRING(c.command_line));

        KERNEL* kernel = make_kernel();
        kernel->start(editor_like_block(), false);
        EXPECT_EQ(std::filesystem::exists(store_file(desktop, "kept")), !c.wiped);
        if (c.wiped) {
            EXPECT_EQ(read_file_bytes(store_file(desktop, "reset_preferences")),
                setting_document(u"<boolean id=\"valu\" value=\"false\"/>"));
        }
        kernel->prepare_shut_down();
        delete kernel;
    }
    set_program_command_line(STRING());
}

TEST(KERNEL, power_save_is_held_to_0_to_10_milliseconds)
{
    struct CASE {
        const char* what;
        const char* command_line;
        const char16_t* stored;                  // the value's element, if stored
        std::optional<int32_t> cached;           // for the run
        const char16_t* stored_after;            // the value's element, if stored
    };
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
        kernel->start(editor_like_block(), false);
        TYPED_VALUE cached;
        const bool is_cached = get_setting(SYMBOL("power_save"), cached, TYPED_VALUE(), false, false);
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
        kernel->start(editor_like_block(), false);
        EXPECT_EQ(is_console_server(), c.console_server);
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
    kernel->set_version(VERSION(6, 1, 0, VERSION::STAGE_RELEASE, 72440, VERSION::KIND_FULL), 0x51584564, 7);
    EXPECT_EQ(kernel->get_version_text(), STRING("6.1"));
    EXPECT_EQ(kernel->identification_word(), 0x51584564u);
    EXPECT_EQ(kernel->get_network_version(), 7);

    EXPECT_EQ(kernel->process_tick(), 20);
    kernel->set_active(false);
    EXPECT_EQ(kernel->process_tick(), 50);
    // The pass never answers more than 20.
    CONTROL& control = *kernel;
    EXPECT_EQ(control.tick(), 20);
    EXPECT_EQ(database.ticks, 1);
    delete kernel;
}

TEST(CONTROL, windows_keep_their_index)
{
    PRIVATE_DESKTOP desktop;
    TEST_CONTROL control(APPLICATION);
    TQ_WINDOW* const first = reinterpret_cast<TQ_WINDOW*>(0x1000);
    TQ_WINDOW* const second = reinterpret_cast<TQ_WINDOW*>(0x2000);
    TQ_WINDOW* const third = reinterpret_cast<TQ_WINDOW*>(0x3000);
    EXPECT_EQ(control.add_window(first), 0);
    EXPECT_EQ(control.add_window(second), 1);
    EXPECT_EQ(control.add_window(first), 0);
    EXPECT_EQ(control.window_count(), 2);
    EXPECT_EQ(control.add_window(third), 2);
    control.remove_window(second);
    control.remove_window(second); // not listed: ignored
    EXPECT_EQ(control.window_count(), 2);
    EXPECT_EQ(control.get_window(1), third);
}
