#include "tqos/system/main_loop.h"

#include "tqos/platform/process_control.h"
#include "tqos/platform/utf8.h"
#include "tqos/platform/sdl_window.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/error_report.h"
#include "tqos/system/kernel.h"
#include "tqos/system/settings.h"
#include "tqos/tests/private_desktop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <vector>

namespace {

// The waits the loop asked for, instead of waiting.
std::vector<uint32_t> waits;

void record_wait(uint32_t milliseconds)
{
    waits.push_back(milliseconds);
}

// A control whose ticks answer a script, then -1; it may act on a tick.
class SCRIPTED_CONTROL : public CONTROL {
public:
    SCRIPTED_CONTROL(std::vector<int32_t> answers) :
        CONTROL(STRING("Main Loop Test"), STRING("Main Loop Test"), 1), answers(std::move(answers))
    {
    }

    int32_t tick() override
    {
        const size_t pass = ticks++;
        if (on_tick)
            on_tick(pass);
        return pass < answers.size() ? answers[pass] : -1;
    }

    std::vector<int32_t> answers;
    size_t ticks = 0;
    std::function<void(size_t pass)> on_tick;
};

// Records the waits for as long as it lives.
struct RECORDED_WAITS {
    RECORDED_WAITS()
    {
        waits.clear();
        set_main_loop_wait_function(record_wait);
    }
    ~RECORDED_WAITS() { set_main_loop_wait_function(nullptr); }
};

} // namespace

TEST(MAIN_LOOP, waits_for_power_save_when_set_else_for_the_ticks_answer)
{
    struct CASE {
        const char* what;
        const char* command_line;
        const char16_t* stored; // "power_save" in the store
        std::vector<int32_t> answers;
        std::vector<uint32_t> expected_waits;
    };
    const CASE cases[] = {
        { "the tick's answer when above 0", "", nullptr, { 20, 5, 0, -5 }, { 20, 5 } },
        { "power save whatever the tick asks", "-power_save=5", nullptr, { 20, 0, 20 }, { 5, 5, 5 } },
        // Held to 10 even when the store holds more than the kernel left.
        { "power save read from the store", "", u"<integer id=\"valu\" value=\"25\"/>", { 20, 20 }, { 10, 10 } },
        { "a stored 0 waits 0", "", u"<integer id=\"valu\" value=\"0\"/>", { 20 }, { 0 } },
        { "a negative value waits 0", "-power_save=-4", nullptr, { 20 }, { 0 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PRIVATE_DESKTOP desktop;
        RECORDED_WAITS recorded;
        if (c.stored)
            write_file_bytes(desktop.store("Main Loop Test") + "/power_save", setting_document(c.stored));
        parse_command_line(STRING(c.command_line), PROPERTY_VALUE_LIST());
        SCRIPTED_CONTROL control(c.answers);

        EXPECT_TRUE(main_loop());
        EXPECT_EQ(control.ticks, c.answers.size() + 1) << "one pass per answer, then the -1";
        EXPECT_EQ(waits, c.expected_waits);
        EXPECT_TRUE(is_quit_requested()) << "-1 ends the program";
    }
}

TEST(MAIN_LOOP, ends_after_the_pass_that_asked_to_quit)
{
    PRIVATE_DESKTOP desktop;
    RECORDED_WAITS recorded;
    SCRIPTED_CONTROL control({ 20, 20, 20, 20 });
    control.on_tick = [](size_t pass) {
        if (pass == 1)
            request_quit();
    };
    EXPECT_TRUE(main_loop());
    EXPECT_EQ(control.ticks, 2u);
    EXPECT_EQ(waits.size(), 2u) << "the pass that asked still ends with its wait";
}

TEST(MAIN_LOOP, runs_no_pass_when_the_run_already_failed_or_has_no_control)
{
    PRIVATE_DESKTOP desktop;
    RECORDED_WAITS recorded;
    EXPECT_FALSE(main_loop());
    SCRIPTED_CONTROL control({ 20 });
    request_quit();
    EXPECT_TRUE(main_loop());
    EXPECT_EQ(control.ticks, 0u);
}

TEST(MAIN_LOOP, a_request_to_end_from_the_system_ends_the_run_like_quitting)
{
    for (int signal_number : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(signal_number);
        PRIVATE_DESKTOP desktop;
        RECORDED_WAITS recorded;
        platform_watch_termination_signals();
        SCRIPTED_CONTROL control({ 20, 20, 20, 20 });
        control.on_tick = [signal_number](size_t pass) {
            if (pass == 1)
                raise(signal_number);
        };
        EXPECT_TRUE(main_loop());
        EXPECT_EQ(control.ticks, 2u);
        EXPECT_TRUE(is_quit_requested());
        platform_stop_watching_termination_signals();
    }
}

TEST(MAIN_LOOP, a_request_to_end_from_the_system_closes_the_open_window)
{
    PRIVATE_DESKTOP desktop;
    RECORDED_WAITS recorded;
    request_headless_video();
    platform_watch_termination_signals();
    SCRIPTED_CONTROL control({ 20, 20, 20, 20, 20 });
    TQ_WINDOW_PLATFORM window;
    ASSERT_EQ(window.open({ 1024, 768, TQ_WINDOW::SHOW_NORMAL, {} }), TQ_WINDOW::OK);
    // The user interface's part: it ends the run when the window asks to
    // quit.
    control.on_tick = [&](size_t pass) {
        if (pass == 1)
            raise(SIGTERM);
        if (window.get_pending_event().get_id() == four_char_code("QUIT"))
            control.answers.resize(pass);
    };
    EXPECT_TRUE(main_loop());
    EXPECT_EQ(control.ticks, 3u) << "the pass after the request sees the window's 'QUIT'";
    EXPECT_TRUE(is_quit_requested());
    platform_stop_watching_termination_signals();
}

TEST(MAIN_LOOP, a_second_request_to_end_ends_the_run_without_the_user_interface)
{
    PRIVATE_DESKTOP desktop;
    RECORDED_WAITS recorded;
    request_headless_video();
    platform_watch_termination_signals();
    // A user interface that never ends the run (a question left open, a
    // program that hangs on to its window).
    SCRIPTED_CONTROL control({ 20, 20, 20, 20, 20 });
    TQ_WINDOW_PLATFORM window;
    ASSERT_EQ(window.open({ 1024, 768, TQ_WINDOW::SHOW_NORMAL, {} }), TQ_WINDOW::OK);
    control.on_tick = [](size_t pass) {
        if (pass == 1) {
            raise(SIGTERM);
            raise(SIGINT);
        }
    };
    EXPECT_TRUE(main_loop()) << "the loop ends, the process does not";
    EXPECT_EQ(control.ticks, 2u) << "no pass after the second request";
    EXPECT_TRUE(is_quit_requested());
    EXPECT_TRUE(platform_is_termination_insisted());
    platform_stop_watching_termination_signals();
}

namespace {

TQ_WINDOW_PLATFORM* exit_test_window = nullptr;
int exit_test_window_shown = -1;

KERNEL* start_with_a_window()
{
    request_headless_video();
    new SCRIPTED_CONTROL({ 20 });
    exit_test_window = new TQ_WINDOW_PLATFORM;
    if (exit_test_window->open({ 1024, 768, TQ_WINDOW::SHOW_NORMAL, {} }) != TQ_WINDOW::OK || !exit_test_window->is_shown())
        _exit(90);
    return nullptr;
}

void end_noting_the_window(KERNEL*)
{
    exit_test_window_shown = exit_test_window->is_shown() ? 1 : 0;
    if (!exit_test_window->is_open())
        exit_test_window_shown = 2;
}

} // namespace

// Once the main loop has ended the window leaves the screen before the
// application's end, which may free a large database for seconds: a window
// nobody paints would stand there black all that time. In a process of its
// own, since the entry point frees the system's global tables.
TEST(PROGRAM_END, the_window_leaves_the_screen_before_the_application_ends)
{
    PRIVATE_DESKTOP desktop;
    const pid_t child = fork();
    if (child == 0) {
        char name[] = "main_loop_test";
        char* argv[] = { name, nullptr };
        (void)run_program(1, argv, start_with_a_window, end_noting_the_window);
        _exit(exit_test_window_shown);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: still shown at the application's end; 2: closed already; 90: never shown";
}

// Two requests end the run through its closing steps; a third, for a run
// that does not end (or ends slowly), ends the process at once by the
// signal, as the system's default would, but removes the run's private
// folder first, as the closing steps would have. A link inside is removed,
// and what it points to kept.
TEST(PROGRAM_END, a_third_request_to_end_removes_the_private_folder_and_ends_at_once)
{
    TEMPORARY_FOLDER scratch;
    const std::string run_folder = scratch.path + "/Corvane_Data_Editor.abc123/";
    std::filesystem::create_directories(run_folder + "Corvane Data Editor/skin_texts/1");
    std::ofstream(run_folder + "Corvane Data Editor/skin_texts/1/text.xml") << "<record/>";
    std::ofstream(run_folder + "note.tmp") << "note";
    std::ofstream(scratch.path + "/kept.txt") << "kept";
    std::filesystem::create_symlink(scratch.path + "/kept.txt", run_folder + "link");
    std::filesystem::create_directory_symlink(scratch.path, run_folder + "folder link");

    const pid_t child = fork();
    if (child == 0) {
        platform_watch_termination_signals();
        platform_remove_on_forced_end(utf8_to_utf16(run_folder));
        raise(SIGTERM);
        raise(SIGINT);
        if (!platform_is_termination_insisted() || !std::filesystem::exists(run_folder))
            _exit(90);
        std::ofstream(scratch.path + "/still running") << "";
        raise(SIGTERM);
        _exit(91); // the third request did not end the process
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_TRUE(std::filesystem::exists(scratch.path + "/still running")) << "two requests leave the run going";
    EXPECT_FALSE(std::filesystem::exists(run_folder));
    EXPECT_TRUE(std::filesystem::exists(scratch.path + "/kept.txt"));
}

TEST(PROGRAM_COMMAND_LINE, each_argument_stays_one_word)
{
    PRIVATE_DESKTOP desktop;
    const char* arguments[] = { "corvane_editor", "--skin=My Skin", "-windowed", "a loose word", "-power_save=3" };
    store_program_command_line(5, const_cast<char**>(arguments));
    EXPECT_EQ(get_program_command_line(),
        STRING("--skin=\"My Skin\" -windowed \"a loose word\" -power_save=3"));

    parse_program_command_line();
    EXPECT_EQ(get_setting_string(SYMBOL("skin"), TYPED_VALUE(), /*write_default=*/false, /*use_store=*/false), STRING("My Skin"));
    EXPECT_TRUE(get_setting_bool(SYMBOL("windowed"), TYPED_VALUE(), /*write_default=*/false, /*use_store=*/false));
    EXPECT_EQ(get_setting_string(SYMBOL("power_save"), TYPED_VALUE(), /*write_default=*/false, /*use_store=*/false), STRING("3"));
    set_program_command_line(STRING());
}

// The shell has taken the user's quotes away; what quotes are left belong
// to the argument and never reach into the next one.
TEST(PROGRAM_COMMAND_LINE, quotes_inside_an_argument_stay_in_it)
{
    struct CASE {
        const char* argument;
        const char* name;
        const char16_t* value;
    };
    const CASE cases[] = {
        { "-program_test_quote=a\"b", "program_test_quote", u"a\"b" },
        { "-program_test_apostrophe=it's", "program_test_apostrophe", u"it's" },
        { "-program_test_both=My \"Big\" 'Folder", "program_test_both", u"My \"Big\" 'Folder" },
        { "\"-program_test_loose", "program_test_loose", nullptr }, // not a setting word
        // A value the user wrote in double quotes loses them, as in a
        // command line given as one text.
        { "-program_test_quoted=\"a b\"", "program_test_quoted", u"a b" },
        { "-program_test_last", "program_test_last", u"" },
    };
    PRIVATE_DESKTOP desktop;
    std::vector<const char*> arguments { "corvane_editor" };
    for (const CASE& c : cases)
        arguments.push_back(c.argument);
    store_program_command_line(int(arguments.size()), const_cast<char**>(arguments.data()));
    EXPECT_EQ(get_program_argument_count(), int32_t(arguments.size() - 1));
    parse_program_command_line();

    for (const CASE& c : cases) {
        SCOPED_TRACE(c.argument);
        TYPED_VALUE value;
        const bool found = get_setting(SYMBOL(c.name), value, TYPED_VALUE(), /*write_default=*/false,
            /*use_store=*/false);
        if (!c.value) {
            EXPECT_FALSE(found);
        } else if (!*c.value) {
            ASSERT_TRUE(found);
            EXPECT_TRUE(value.as_bool()) << "a word without a value is true";
        } else {
            ASSERT_TRUE(found);
            EXPECT_EQ(value.as_string(), STRING(c.value));
        }
    }
    set_program_command_line(STRING());
    EXPECT_EQ(get_program_argument_count(), 0);
}
