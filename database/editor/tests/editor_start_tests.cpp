#include "database/editor/editor_application.h"

#include "database/editor/filters/record_filters.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "database/editor/widgets/option_toggle_button.h"
#include "tqos/properties/class_registry.h"
#include "ui/controls/basic_button.h"
#include "ui/screen_client_manager.h"
#include "ui/screens/screen_state.h"

#include "tqos/platform/utf8.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/platform/files.h"
#include "tqos/system/crash_report.h"
#include "tqos/system/folder.h"
#include "tqos/system/main_loop.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/tests/scoped_environment.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <memory>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

uint32_t four_char_code_of(const char* text)
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8
        | uint32_t(uint8_t(text[3]));
}

const char* const DATA_FOLDERS[] = { "app_folder", "tqos_folder", "database_folder", "language_data_folder" };

// The editor's data folders are registered per run; tests forget them.
struct FORGET_DATA_FOLDERS {
    ~FORGET_DATA_FOLDERS()
    {
        for (const char* name : DATA_FOLDERS)
            SYMBOL(name).remove_property(four_char_code("floc"));
    }
};

std::string path_of(const char* standard_folder)
{
    return utf16_to_utf8(FOLDER(SYMBOL(standard_folder)).get_path().view());
}

// The source tree's skin, pictures, languages and help in an application
// folder's "data", as links: what the program needs there to start.
void link_program_data(const std::string& application)
{
    PRIVATE_DESKTOP::make(application + "/data");
    for (const char* folder : { "skins", "graphics", "languages", "help" })
        std::filesystem::create_directory_symlink(std::string(SOURCE_ROOT "/data/") + folder,
            application + "/data/" + folder);
}

// Every entry below `folder` with its size and last write, one a line:
// what a run changed there shows as a difference.
std::string describe_tree(const std::string& folder)
{
    std::vector<std::string> lines;
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        const std::filesystem::directory_entry& entry = *it;
        if (entry.is_symlink()) {
            it.disable_recursion_pending();
            lines.push_back(entry.path().string() + " link");
            continue;
        }
        const auto written = entry.last_write_time(ignored).time_since_epoch().count();
        lines.push_back(entry.path().string() + " " + (entry.is_directory() ? "folder" : std::to_string(entry.file_size()))
            + " " + std::to_string(written));
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// [SECTION] Running the program

// Long enough for a slow, sanitised build on a busy machine; a healthy run
// takes a fraction of it.
constexpr auto PATIENCE = std::chrono::seconds(60);

// One run of the program, started from a copy placed in a private
// application folder (so that it finds that folder's "data" and "editor
// data", never the source tree's), with the environment of the test's
// private desktop. Standard error goes to a file.
class PROGRAM_RUN {
public:
    PROGRAM_RUN(const std::string& program, const std::vector<std::string>& arguments, const std::string& error_file) :
        error_file(error_file)
    {
        std::vector<char*> argv { const_cast<char*>(program.c_str()) };
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_GT(pid, 0) << "the program did not start";
    }
    PROGRAM_RUN(const PROGRAM_RUN&) = delete;
    PROGRAM_RUN& operator=(const PROGRAM_RUN&) = delete;
    // A run the test left behind is stopped, never left running.
    ~PROGRAM_RUN()
    {
        if (is_running()) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    bool is_running()
    {
        if (pid <= 0 || exited)
            return false;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) != pid)
            return true;
        note_exit(status);
        return false;
    }

    // Waits until `path` exists (the run has got that far); false when the
    // run ended first or took too long.
    bool wait_for_file(const std::string& path)
    {
        const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::filesystem::exists(path))
                return true;
            if (!is_running())
                return std::filesystem::exists(path);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The exit code, or -1 when the run was ended by a signal or took too
    // long.
    int wait_for_exit()
    {
        const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
        while (is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return exited ? exit_code : -1;
    }

    void send(int signal_number) { kill(pid, signal_number); }
    std::string error_output() const { return read_whole_file(error_file); }

    // How often the run's main thread has gone to sleep and been woken (its
    // voluntary context switches); -1 when that cannot be read.
    long wake_ups() const
    {
        const std::string status = read_whole_file("/proc/" + std::to_string(pid) + "/status");
        const std::string field = "voluntary_ctxt_switches:";
        const size_t at = status.find("\n" + field);
        return at == std::string::npos ? -1 : std::stol(status.substr(at + 1 + field.size()));
    }

private:
    void note_exit(int status)
    {
        exited = true;
        exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid = -1;
    bool exited = false;
    int exit_code = -1;
    std::string error_file;
};

// A private desktop with a copy of the program in its application folder.
class EDITOR_PROGRAM_TEST : public testing::Test {
protected:
    EDITOR_PROGRAM_TEST()
    {
        PRIVATE_DESKTOP::make(desktop.application_path + "/editor data");
        PRIVATE_DESKTOP::make(desktop.application_path + "/data/db");
        link_program_data(desktop.application_path);
        program = desktop.application_path + "/corvane_editor";
        std::filesystem::copy_file(CORVANE_EDITOR_PROGRAM, program);
    }

    std::string store_file(const char* name) const { return desktop.store("Corvane Data Editor") + "/" + name; }
    std::string error_file(const char* run) const { return desktop.root.path + "/" + run + ".stderr"; }

    PRIVATE_DESKTOP desktop;
    SCOPED_VARIABLE headless { "SDL_VIDEODRIVER", "dummy" };
    std::string program;
};

} // namespace

// [SECTION] The editor's start, in this process

TEST(EDITOR_START, registers_the_data_folders_below_the_application_folder)
{
    PRIVATE_DESKTOP desktop;
    FORGET_DATA_FOLDERS forget;
    PRIVATE_DESKTOP::make(desktop.application_path + "/editor data");
    PRIVATE_DESKTOP::make(desktop.application_path + "/data/db");
    register_data_folders();

    const std::string application = desktop.application_path + "/";
    EXPECT_EQ(path_of("app_folder"), application + "editor data/");
    EXPECT_EQ(path_of("tqos_folder"), application + "data/");
    EXPECT_EQ(path_of("database_folder"), application + "data/db/");
    // A folder that is missing is not entered; the folder is registered
    // all the same.
    EXPECT_EQ(path_of("language_data_folder"), application + "data/");
}

TEST(EDITOR_START, starts_a_kernel_with_the_editors_names_version_and_limits)
{
    PRIVATE_DESKTOP desktop;
    link_program_data(desktop.application_path);
    FORGET_DATA_FOLDERS forget;
    REPORT_CAPTURE boxes;
    set_program_command_line(STRING("-console_server"));

    KERNEL* kernel = create_application();
    ASSERT_NE(kernel, nullptr);
    EXPECT_EQ(get_kernel(), kernel);
    EXPECT_EQ(kernel->get_name(), STRING("Corvane Data Editor"));
    EXPECT_EQ(kernel->get_short_name(), STRING("Corvane"));
    EXPECT_EQ(kernel->get_version(), VERSION(6, 1, 0, 4, 72440, 0));
    EXPECT_EQ(kernel->get_version_text(), STRING("6.1"));
    EXPECT_EQ(kernel->get_datagram_port(), 9091);
    EXPECT_TRUE(is_console_server());
    // The console server shows nothing.
    EXPECT_EQ(get_screen_client_manager().get_client_count(), 0);
    const DISPLAY_LIMITS& limits = kernel->get_ui_start_block();
    EXPECT_EQ(limits.default_width, 1024);
    EXPECT_EQ(limits.default_height, 768);
    EXPECT_EQ(limits.minimum_width, 1024);
    EXPECT_EQ(limits.maximum_width, 1600);
    EXPECT_EQ(limits.minimum_height, 768);
    EXPECT_EQ(limits.maximum_height, 1200);
    EXPECT_EQ(limits.flags, 12);
    EXPECT_EQ(settings_key().to_utf8(), desktop.store("Corvane Data Editor") + "/");
    EXPECT_TRUE(boxes.boxes.empty());

    destroy_application(kernel);
    EXPECT_EQ(get_kernel(), nullptr);
    destroy_application(nullptr);
    set_program_command_line(STRING());
}

TEST(EDITOR_START, registers_the_editors_classes_in_order)
{
    register_editor_classes();
    struct CASE {
        const char* code;
        const char* kind;
        const char* name;
    };
    const CASE cases[] = {
        { "dtip", "widg", "DATA_ITEM_PANEL" },
        { "optg", "widg", "OPTION_TOGGLE_BUTTON" },
        { "colb", "widg", "COLOUR_BUTTON" },
        { "hsls", "widg", "HSL_SELECTOR" },
        { "clkl", "widg", "CLICKABLE_LABEL" },
        { "idtb", "widg", "ID_TITLED_BOX" },
        { "ditb", "widg", "DATA_ITEM_TITLED_BOX" },
        { "isch", "atch", "IS_CASH_ATTACHMENT" },
        { "clbf", "filt", "CLUB_FILTER" },
        { "perf", "filt", "PERSON_FILTER" },
        { "citf", "filt", "CITY_FILTER" },
        { "comf", "filt", "COMPETITION_FILTER" },
        { "awaf", "filt", "AWARD_FILTER" },
        { "medf", "filt", "MEDIA_FILTER" },
        { "natf", "filt", "NATION_FILTER" },
        { "staf", "filt", "STADIUM_FILTER" },
        { "injf", "filt", "INJURY_FILTER" },
        { "dbrf", "filt", "DB_RECORD_FILTER" },
        { "flst", "flst", "FILTER_LIST" },
        { "rnfp", "widg", "DB_RECORD_NAME_FILTER_PANEL" },
        { "difp", "widg", "DATA_ITEM_FILTER_PANEL" },
        { "efdg", "widg", "EDITOR_FILTER_DIALOG" },
        { "dtid", "widg", "DATA_ITEM_DIALOG" },
        { "colr", "widg", "COLOUR_DIALOG" },
        { "laed", "widg", "LANGUAGE_EDITOR_DIALOG" },
        { "cssl", "widg", "CASH_SELECTION_LIST" },
        { "gdrc", "dbrc", "GAME_GAME_DATABASE_RECORD" },
        { "adrc", "dbrc", "GAME_APP_DATABASE_RECORD" },
    };
    int32_t previous = -1;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const PERSISTENT_CLASS_INFO* info = find_class_info_by_id(
            four_char_code_of(c.code), four_char_code_of(c.kind));
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->get_class_name(), c.name);
        EXPECT_EQ(find_class_info(TYPED_VALUE(c.name), 0), info);
        int32_t position = -1;
        for (int32_t i = 0; i < class_registry_count(); ++i)
            if (class_registry_get(i) == info)
                position = i;
        // The toolkit registers the clickable label too: where it stands
        // depends on which of the two came first in this run.
        if (info == &CLICKABLE_LABEL::class_info())
            continue;
        EXPECT_GT(position, previous) << "in the list's order";
        previous = position;
    }
    // A second call answers the same record, without building another.
    EXPECT_EQ(&ID_TITLED_BOX::class_info(), &ID_TITLED_BOX::class_info());
    EXPECT_EQ(&PERSON_FILTER::class_info(), &PERSON_FILTER::class_info());
    // The plain record filter has a class id of its own, so that a filter
    // file holding one reads it back as itself and not as a club filter;
    // the team filter, made only by code, is not registered.
    EXPECT_EQ(find_class_info_by_id(four_char_code("clbf"), four_char_code("filt")), &CLUB_FILTER::class_info());
    EXPECT_EQ(find_class_info_by_id(four_char_code("dbrf"), four_char_code("filt")), &DB_RECORD_FILTER::class_info());
    EXPECT_EQ(find_class_info_by_id(four_char_code("teaf"), four_char_code("filt")), nullptr);
    // Made from the registry, a filter comes with its name rule.
    auto* made = dynamic_cast<PERSON_FILTER*>(create_from_class_info(&PERSON_FILTER::class_info()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_rule_count(), 1);
    EXPECT_TRUE((made->get_flags() & FILTER::EDITABLE) != 0);
    delete made;
}

TEST(EDITOR_START, the_screen_factory_answers_for_the_editors_three_screens)
{
    struct CASE {
        uint32_t kind;
        bool exists;
        const char* class_name;
        bool makes_a_screen;
    };
    const CASE cases[] = {
        { 2, true, "EDITOR_SCREEN", true },
        { 3, true, "OPTIONS_SCREEN", true },
        { 4, true, "INFO_SCREEN", true },
        { 0, false, nullptr, false },
        { 1, false, nullptr, false },
        { 5, false, nullptr, false },
        { 0xFFFFFFFF, false, nullptr, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const int32_t operation : { SCREEN_FACTORY_CALL::EXISTS, SCREEN_FACTORY_CALL::CLASS_NAME,
                 SCREEN_FACTORY_CALL::BUILD_FROM_PROPERTIES, SCREEN_FACTORY_CALL::PEER_KIND,
                 SCREEN_FACTORY_CALL::BUILD_FROM_STREAM, 5, -1 }) {
            SCOPED_TRACE(operation);
            SCREEN_FACTORY_CALL call;
            call.kind = c.kind;
            call.operation = operation;
            global_screen_factory(call);
            EXPECT_EQ(call.exists, operation == SCREEN_FACTORY_CALL::EXISTS && c.exists);
            if (operation == SCREEN_FACTORY_CALL::CLASS_NAME && c.class_name)
                EXPECT_STREQ(call.class_name, c.class_name);
            else
                EXPECT_EQ(call.class_name, nullptr);
            const bool builds = operation == SCREEN_FACTORY_CALL::BUILD_FROM_PROPERTIES
                || operation == SCREEN_FACTORY_CALL::BUILD_FROM_STREAM;
            EXPECT_EQ(call.screen != nullptr, builds && c.makes_a_screen);
            if (!call.screen)
                continue;
            EXPECT_EQ(call.screen->get_kind(), c.kind);
            // From a saved state the info screen is no fresh start, and the
            // editor screen opens no load dialog.
            if (auto* info = dynamic_cast<INFO_SCREEN*>(call.screen)) {
                EXPECT_FALSE(info->is_fresh_start());
            }
            if (auto* editor = dynamic_cast<EDITOR_SCREEN*>(call.screen)) {
                EXPECT_FALSE(editor->opens_load_dialog());
            }
            delete call.screen;
        }
    }
}

// [SECTION] The program, end to end

// Run only by the test below, in a process of its own: the program's entry
// point with no data folder anywhere it looks (the folder the command line
// names is empty, the test program's folder holds none, and no source tree
// is known).
TEST(EDITOR_START, DISABLED_the_program_without_data_folders)
{
    const char* empty = getenv("CORVANE_EMPTY_APPLICATION_FOLDER");
    if (!empty)
        GTEST_SKIP() << "run by the test below";
    set_built_source_folder(STRING());
    forget_application_folder_path();
    std::string named = std::string("-application_folder=") + empty;
    char program[] = "corvane_editor";
    char* argv[] = { program, named.data(), nullptr };
    const int status = run_program(2, argv, create_application, destroy_application);
    std::fflush(nullptr);
    _exit(status);
}

// Without data folders the program tells the terminal (and, with a window
// system, a box) where it looked, opens no window and ends with status 1.
// A "data" that holds no skin is refused the same way, and the run leaves
// nothing behind: above all no skin cache, which every later start would
// take for the skin.
TEST(EDITOR_START, without_data_folders_the_program_says_where_it_looked_and_fails)
{
    struct CASE {
        const char* what;
        bool empty_data_folder;
        const char* said_of_the_folder;
    };
    const CASE cases[] = {
        { "no data folder", false, "/\n" },
        { "an empty data folder", true, "/ (its \"data\" holds no skin \"metallic2006\")\n" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PRIVATE_DESKTOP desktop;
        const std::string empty = desktop.root.path + "/empty";
        PRIVATE_DESKTOP::make(empty);
        if (c.empty_data_folder)
            PRIVATE_DESKTOP::make(empty + "/data");
        SCOPED_VARIABLE headless("SDL_VIDEODRIVER", "dummy");
        SCOPED_VARIABLE folder("CORVANE_EMPTY_APPLICATION_FOLDER", empty.c_str());
        SCOPED_VARIABLE shards("GTEST_TOTAL_SHARDS", nullptr);
        SCOPED_VARIABLE shard("GTEST_SHARD_INDEX", nullptr);
        const std::string error = desktop.root.path + "/stderr";
        PROGRAM_RUN run("/proc/self/exe",
            { "--gtest_filter=EDITOR_START.DISABLED_the_program_without_data_folders",
                "--gtest_also_run_disabled_tests" },
            error);
        EXPECT_EQ(run.wait_for_exit(), 1);
        const std::string said = run.error_output();
        EXPECT_NE(said.find("Error: Unable to find data folder!"), std::string::npos) << said;
        EXPECT_NE(said.find("The folder \"data\" was looked for in:\n" + empty + c.said_of_the_folder), std::string::npos)
            << said;
        const std::string program = utf16_to_utf8(platform_executable_path());
        EXPECT_NE(said.find(program.substr(0, program.rfind('/') + 1)), std::string::npos) << said;
        EXPECT_FALSE(std::filesystem::exists(desktop.store("Corvane Data Editor") + "/Window 1")) << "no window opened";
        EXPECT_TRUE(PRIVATE_DESKTOP::entries_of(desktop.data_home_path).empty()) << "no skin cache, no user folder";
        EXPECT_TRUE(PRIVATE_DESKTOP::entries_of(empty + "/data").empty());
    }
}

// A start named to a folder whose "data" is empty passes it over, as it
// would a folder without one, and runs on the data beside the program; the
// skin cache it leaves is the whole skin's, which the next ordinary start
// uses without a word.
TEST_F(EDITOR_PROGRAM_TEST, a_start_with_an_empty_data_folder_spoils_no_later_start)
{
    const std::string empty = desktop.root.path + "/empty";
    PRIVATE_DESKTOP::make(empty + "/data");
    PROGRAM_RUN first(program, { "-windowed", "-application_folder=" + empty }, error_file("empty"));
    ASSERT_TRUE(first.wait_for_file(store_file("Window 1"))) << first.error_output();
    first.send(SIGTERM);
    EXPECT_EQ(first.wait_for_exit(), 0);
    EXPECT_EQ(first.error_output(), "");
    std::string cache;
    for (const auto& entry :
        std::filesystem::recursive_directory_iterator(desktop.data_home_path + "/Corvane/Corvane Data Editor/cache"))
        if (entry.path().filename() == "metallic2006.dat")
            cache = entry.path().string();
    ASSERT_FALSE(cache.empty()) << "no skin cache";
    // The whole skin: several hundred kilobytes, not the few of an empty one.
    EXPECT_GT(std::filesystem::file_size(cache), 100000u);
    EXPECT_TRUE(PRIVATE_DESKTOP::entries_of(empty + "/data").empty());

    std::filesystem::remove(store_file("Window 1"));
    PROGRAM_RUN next(program, { "-windowed" }, error_file("next"));
    ASSERT_TRUE(next.wait_for_file(store_file("Window 1"))) << next.error_output();
    next.send(SIGTERM);
    EXPECT_EQ(next.wait_for_exit(), 0);
    EXPECT_EQ(next.error_output(), "") << "the cache of the first start serves";
}

// A copy of the program with no data folder beside it (as in a build folder
// outside the source tree) runs on the data of the source tree it was built
// from; the system's request to end ends it at once, nothing being
// modified.
TEST_F(EDITOR_PROGRAM_TEST, a_copy_without_data_beside_it_runs_on_its_source_trees_and_ends_on_request)
{
    std::filesystem::remove_all(desktop.application_path + "/data");
    std::filesystem::remove_all(desktop.application_path + "/editor data");
    PROGRAM_RUN run(program, { "-windowed" }, error_file("outside"));
    ASSERT_TRUE(run.wait_for_file(store_file("Window 1"))) << run.error_output();
    run.send(SIGTERM);
    EXPECT_EQ(run.wait_for_exit(), 0);
    EXPECT_EQ(run.error_output(), "");
}

TEST_F(EDITOR_PROGRAM_TEST, runs_once_per_user_and_ends_cleanly_when_asked)
{
    PROGRAM_RUN first(program, { "-power_save=25" }, error_file("first"));
    // The start has stored "power_save" held to 10, after taking the
    // single-instance lock and setting up its folders.
    ASSERT_TRUE(first.wait_for_file(store_file("power_save"))) << first.error_output();
    EXPECT_EQ(read_file_bytes(store_file("power_save")), setting_document(u"<integer id=\"valu\" value=\"10\"/>"));
    EXPECT_TRUE(std::filesystem::is_directory(desktop.data_home_path + "/Corvane/Corvane Data Editor/cache"));
    const std::vector<std::string> temporary = desktop.temporary_entries();
    ASSERT_EQ(temporary.size(), 1u);
    EXPECT_EQ(temporary[0].rfind("Corvane_Data_Editor.", 0), 0u) << temporary[0];
    EXPECT_TRUE(std::filesystem::is_directory(desktop.temporary_path + "/" + temporary[0] + "/Corvane Data Editor"));

    // The second copy says that the first runs, and makes and writes
    // nothing anywhere: no folder, no skin cache, no setting, and a notice
    // of an earlier crash stays for the first copy's next start.
    const std::string user_folder = desktop.data_home_path + "/Corvane/Corvane Data Editor";
    // Once the first copy shows its info screen it writes nothing more.
    ASSERT_TRUE(first.wait_for_file(store_file("INFO_SCREEN"))) << first.error_output();
    std::ofstream(user_folder + "/crash notice.txt") << "";
    const std::vector<std::string> places = { desktop.home_path, desktop.config_path, desktop.data_home_path,
        desktop.runtime_path, desktop.temporary_path, desktop.application_path };
    std::string before;
    for (const std::string& place : places)
        before += describe_tree(place);
    PROGRAM_RUN second(program, {}, error_file("second"));
    EXPECT_EQ(second.wait_for_exit(), 1);
    EXPECT_EQ(second.error_output(), "Error: Corvane Data Editor is already running.\n");
    std::string after;
    for (const std::string& place : places)
        after += describe_tree(place);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(first.is_running()) << "the first copy is not disturbed";
    std::filesystem::remove(user_folder + "/crash notice.txt");

    // The first request ends the run, nothing being modified; a second, sent
    // at once, changes nothing.
    first.send(SIGTERM);
    first.send(SIGINT);
    EXPECT_EQ(first.wait_for_exit(), 0);
    EXPECT_EQ(first.error_output(), "");
    EXPECT_TRUE(desktop.temporary_entries().empty()) << "the run's temporary folder goes with it";
    EXPECT_TRUE(std::filesystem::exists(store_file("power_save"))) << "settings outlive the run";
}

// A request to end while the window is open closes the window: with
// nothing modified the program ends without a question, and a second
// request sent at once changes nothing. The placement setting is written
// when the window opens.
TEST_F(EDITOR_PROGRAM_TEST, opens_its_window_and_ends_when_the_window_is_closed)
{
    struct CASE {
        const char* what;
        std::vector<std::string> arguments;
        int signal_number;
        const char16_t* placement;
    };
    const CASE cases[] = {
        { "full screen by default", {}, SIGTERM,
            u"<record id=\"valu\">\r\n\t\t<boolean id=\"full\" value=\"true\"/>\r\n\t</record>" },
        // The desktop of SDL's dummy driver is 1024 x 768: the window fills
        // it, centred.
        { "windowed when asked", { "-windowed" }, SIGINT,
            u"<record id=\"valu\">\r\n\t\t<boolean id=\"full\" value=\"false\"/>\r\n"
            u"\t\t<boolean id=\"maxm\" value=\"false\"/>\r\n"
            u"\t\t<rectangle id=\"rect\" left=\"0\" top=\"0\" right=\"1023\" bottom=\"767\"/>\r\n\t</record>" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(store_file("Window 1"));
        PROGRAM_RUN run(program, c.arguments, error_file("window"));
        ASSERT_TRUE(run.wait_for_file(store_file("Window 1"))) << run.error_output();
        EXPECT_TRUE(run.is_running());
        // Once the info screen shows, the system's request closes the
        // window and ends the run; a second request would end it whatever
        // the screen is doing.
        run.send(c.signal_number);
        run.send(c.signal_number == SIGTERM ? SIGINT : SIGTERM);
        EXPECT_EQ(run.wait_for_exit(), 0);
        EXPECT_EQ(run.error_output(), "");
        EXPECT_EQ(read_file_bytes(store_file("Window 1")), setting_document(c.placement));
        EXPECT_TRUE(desktop.temporary_entries().empty());
    }
}

TEST_F(EDITOR_PROGRAM_TEST, resets_its_preferences_when_asked_and_stops_on_interrupt)
{
    write_file_bytes(store_file("skin"), setting_document(u"<string id=\"valu\" value=\"old\"/>"));
    PROGRAM_RUN run(program, { "-reset_preferences", "-console_server" }, error_file("run"));
    ASSERT_TRUE(run.wait_for_file(store_file("reset_preferences"))) << run.error_output();
    EXPECT_FALSE(std::filesystem::exists(store_file("skin")));
    EXPECT_EQ(read_file_bytes(store_file("reset_preferences")),
        setting_document(u"<boolean id=\"valu\" value=\"false\"/>"));

    run.send(SIGINT);
    EXPECT_EQ(run.wait_for_exit(), 0);
    EXPECT_EQ(run.error_output(), "");
}

// A second request while the first is still under way ends the run without
// waiting for the user interface, but through its closing steps: the
// temporary folder goes, and the status is not the one of a refused second
// copy. Two different signals, so that the system cannot merge them into
// one.
TEST_F(EDITOR_PROGRAM_TEST, a_second_request_to_end_still_ends_cleanly)
{
    PROGRAM_RUN run(program, { "-windowed" }, error_file("twice"));
    ASSERT_TRUE(run.wait_for_file(store_file("Window 1"))) << run.error_output();
    ASSERT_EQ(desktop.temporary_entries().size(), 1u);

    run.send(SIGTERM);
    run.send(SIGINT);
    EXPECT_EQ(run.wait_for_exit(), 0);
    EXPECT_EQ(run.error_output(), "");
    EXPECT_TRUE(desktop.temporary_entries().empty()) << "the run's temporary folder goes with it";
}

// The program's own crash handler takes the fault: it replaces the handler
// AddressSanitizer installed (which the sanitiser allows by default), and
// the fault on purpose is a store to an unmapped address that neither
// sanitiser stops before it happens.
TEST_F(EDITOR_PROGRAM_TEST, fault_leaves_its_files_and_a_failed_exit)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the fault on purpose is compiled into debug builds only";
#endif
    const std::string user_folder = desktop.data_home_path + "/Corvane/Corvane Data Editor";
    const time_t before = time(nullptr);
    PROGRAM_RUN run(program, { "-crash_on_purpose" }, error_file("crash"));
    EXPECT_EQ(run.wait_for_exit(), 128 + SIGSEGV) << run.error_output();
    const time_t after = time(nullptr);

    // The dump, named by the kernel's short name and version and the time
    // of the fault.
    std::vector<std::string> dumps;
    for (const std::string& name : PRIVATE_DESKTOP::entries_of(user_folder))
        if (name.ends_with(".dmp"))
            dumps.push_back(name);
    ASSERT_EQ(dumps.size(), 1u) << run.error_output();
    bool named_by_its_time = false;
    for (time_t second = before; second <= after; ++second) {
        struct tm local {};
        localtime_r(&second, &local);
        LOCAL_DATE_TIME time;
        time.year = local.tm_year + 1900;
        time.month = local.tm_mon + 1;
        time.day = local.tm_mday;
        time.hour = local.tm_hour;
        time.minute = local.tm_min;
        time.second = local.tm_sec;
        named_by_its_time = named_by_its_time
            || dumps[0] == make_crash_dump_name(STRING("Corvane"), get_editor_version(), time).to_utf8();
    }
    EXPECT_TRUE(named_by_its_time) << dumps[0];
    EXPECT_TRUE(read_whole_file(user_folder + "/" + dumps[0]).starts_with("crash dump of Corvane 6.1.0.72440\n"));

    // The report, written by the program's report helper: the names are
    // undecorated, which the signal handler itself cannot do.
    const std::vector<uint8_t> bytes = read_file_bytes(user_folder + "/crash report.txt");
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    std::u16string report;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        report += char16_t(bytes[i] | (bytes[i + 1] << 8));
    EXPECT_TRUE(report.starts_with(u"crash_on_purpose_if_asked() [:-1]\nrun_program(int, char**, "))
        << utf16_to_utf8(report);

    // Standard error: the short report, then the message, once.
    const std::string error = run.error_output();
    EXPECT_TRUE(error.starts_with("Corvane 6.1.0.72440: fatal signal 11 (SIGSEGV) at address 0x0000000000000008\n"))
        << error;
    const std::string message = "Application Error: A serious error was encountered and the application will close. "
                                "An error file has been generated in:\n"
        + user_folder + " \n";
    EXPECT_TRUE(error.ends_with(message)) << error;
    EXPECT_EQ(error.find(message), error.rfind(message)) << error;

    // The next start says so, before its window opens, and names the
    // report; the start after it says nothing.
    for (const char* run_name : { "after the crash", "later" }) {
        SCOPED_TRACE(run_name);
        std::filesystem::remove(store_file("Window 1"));
        PROGRAM_RUN next(program, { "-windowed" }, error_file("next"));
        ASSERT_TRUE(next.wait_for_file(store_file("Window 1"))) << next.error_output();
        next.send(SIGTERM);
        EXPECT_EQ(next.wait_for_exit(), 0);
        const std::string notice = std::string(run_name) == "later"
            ? std::string()
            : "Unexpected End: Corvane Data Editor ended unexpectedly the last time it ran. A report of what "
              "happened was written to:\n"
                + user_folder + "/crash report.txt\n";
        EXPECT_EQ(next.error_output(), notice);
    }
}

// A run that crashes cannot remove its private temporary folder; the next
// start removes the folders of the runs that ended so, and nothing else of
// what the temporary folder holds: a folder of a name like theirs that no
// run holds a lock in, a file and a link of such names.
TEST_F(EDITOR_PROGRAM_TEST, a_start_removes_the_temporary_folders_crashed_runs_left_and_nothing_else)
{
    const std::string others = desktop.root.path + "/others";
    PRIVATE_DESKTOP::make(others);
    const std::vector<std::string> neighbours = { "Corvane_Data_Editor.File12", "Corvane_Data_Editor.Link12",
        "Corvane_Data_Editor.NoLock", "Corvane_Data_Editor.abc1234", "Other_Program.abc123" };
    std::ofstream(desktop.temporary_path + "/" + neighbours[0]) << "kept";
    std::filesystem::create_directory_symlink(others, desktop.temporary_path + "/" + neighbours[1]);
    for (size_t i = 2; i < neighbours.size(); ++i) {
        PRIVATE_DESKTOP::make(desktop.temporary_path + "/" + neighbours[i]);
        std::filesystem::permissions(desktop.temporary_path + "/" + neighbours[i], std::filesystem::perms(0700));
        std::ofstream(desktop.temporary_path + "/" + neighbours[i] + "/kept.txt") << "kept";
    }
    // The lock file, free, in the folders whose names are not a run's.
    for (size_t i = 3; i < neighbours.size(); ++i)
        std::ofstream(desktop.temporary_path + "/" + neighbours[i] + "/run.lock") << "1\n";

    // Two runs end without their closing steps: one killed, one by a fault
    // its crash handler reports.
    std::vector<std::string> left;
    const auto new_entries = [&] {
        std::vector<std::string> found;
        for (const std::string& name : desktop.temporary_entries())
            if (std::find(neighbours.begin(), neighbours.end(), name) == neighbours.end()
                && std::find(left.begin(), left.end(), name) == left.end())
                found.push_back(name);
        return found;
    };
    {
        PROGRAM_RUN killed(program, { "-windowed" }, error_file("killed"));
        ASSERT_TRUE(killed.wait_for_file(store_file("Window 1"))) << killed.error_output();
        killed.send(SIGKILL);
        EXPECT_EQ(killed.wait_for_exit(), -1);
        const std::vector<std::string> made = new_entries();
        ASSERT_EQ(made.size(), 1u) << "the killed run's folder is left";
        left.push_back(made[0]);
    }
#ifndef NDEBUG
    {
        PROGRAM_RUN crashed(program, { "-crash_on_purpose" }, error_file("crashed"));
        EXPECT_EQ(crashed.wait_for_exit(), 128 + SIGSEGV) << crashed.error_output();
        const std::vector<std::string> made = new_entries();
        ASSERT_EQ(made.size(), 1u) << "the crashed run's folder is left";
        left.push_back(made[0]);
    }
#endif

    std::filesystem::remove(store_file("Window 1"));
    PROGRAM_RUN next(program, { "-windowed" }, error_file("next"));
    ASSERT_TRUE(next.wait_for_file(store_file("Window 1"))) << next.error_output();
    for (const std::string& name : left)
        EXPECT_FALSE(std::filesystem::exists(desktop.temporary_path + "/" + name)) << name;
    EXPECT_EQ(new_entries().size(), 1u) << "the run's own folder";
    next.send(SIGTERM);
    EXPECT_EQ(next.wait_for_exit(), 0);

    std::vector<std::string> expected = neighbours;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(desktop.temporary_entries(), expected);
    for (size_t i = 2; i < neighbours.size(); ++i)
        EXPECT_TRUE(std::filesystem::exists(desktop.temporary_path + "/" + neighbours[i] + "/kept.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(others));
}

// Where the file system offers no locks (NFS mounted without its lock
// service, some FUSE file systems), the program starts all the same, its
// run's folder without a lock file; a later start where locks work leaves
// that folder alone while its run lives, and the run removes it at its end.
TEST_F(EDITOR_PROGRAM_TEST, starts_where_the_file_system_offers_no_locks)
{
    const char* const errors[] = { "ENOLCK", "EOPNOTSUPP" };
    for (const char* error : errors) {
        SCOPED_TRACE(error);
        std::filesystem::remove(store_file("Window 1"));
        std::unique_ptr<PROGRAM_RUN> unlocked;
        {
            // Every flock of the run fails with the error; the sanitizers'
            // runtime need not come first among the libraries then.
            const char* options = getenv("ASAN_OPTIONS");
            const std::string asan = std::string(options ? options : "") + ":verify_asan_link_order=0";
            SCOPED_VARIABLE preload("LD_PRELOAD", REFUSED_FILE_LOCKS_LIBRARY);
            SCOPED_VARIABLE asan_options("ASAN_OPTIONS", asan.c_str());
            SCOPED_VARIABLE refused("REFUSED_FILE_LOCK_ERROR", error);
            unlocked = std::make_unique<PROGRAM_RUN>(program, std::vector<std::string> { "-windowed" },
                error_file("unlocked"));
        }
        ASSERT_TRUE(unlocked->wait_for_file(store_file("Window 1"))) << unlocked->error_output();
        const std::vector<std::string> made = desktop.temporary_entries();
        ASSERT_EQ(made.size(), 1u);
        const std::string folder = desktop.temporary_path + "/" + made[0];
        EXPECT_TRUE(std::filesystem::is_directory(folder + "/Corvane Data Editor"));
        EXPECT_FALSE(std::filesystem::exists(folder + "/run.lock")) << "no lock file where no lock is held";

        std::filesystem::remove(store_file("Window 1"));
        PROGRAM_RUN locked(program, { "-windowed" }, error_file("locked"));
        ASSERT_TRUE(locked.wait_for_file(store_file("Window 1"))) << locked.error_output();
        EXPECT_TRUE(std::filesystem::is_directory(folder + "/Corvane Data Editor")) << "a living run's folder stays";
        EXPECT_EQ(desktop.temporary_entries().size(), 2u);
        locked.send(SIGTERM);
        EXPECT_EQ(locked.wait_for_exit(), 0);

        unlocked->send(SIGTERM);
        EXPECT_EQ(unlocked->wait_for_exit(), 0);
        EXPECT_EQ(unlocked->error_output(), "");
        EXPECT_TRUE(desktop.temporary_entries().empty()) << "each run removes its own folder";
    }
}

// At rest the program sleeps between ticks, which ask for at most 20 ms:
// no more than fifty wake-ups a second, however the window system waits
// (SDL's own waiting call looks for events every millisecond on the dummy
// driver).
TEST_F(EDITOR_PROGRAM_TEST, at_rest_it_wakes_at_most_fifty_times_a_second)
{
    PROGRAM_RUN run(program, { "-windowed" }, error_file("rest"));
    ASSERT_TRUE(run.wait_for_file(store_file("Window 1"))) << run.error_output();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto start = std::chrono::steady_clock::now();
    const long before = run.wake_ups();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long after = run.wake_ups();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_GE(before, 0);
    const double per_second = double(after - before) / seconds;
    EXPECT_GT(after - before, 0) << "the program keeps ticking";
    EXPECT_LE(per_second, 50.0 * 1.05) << (after - before) << " wake-ups in " << seconds << " s";
    // The first request asks the user whether to quit; the second ends the
    // run.
    run.send(SIGTERM);
    run.send(SIGINT);
    EXPECT_EQ(run.wait_for_exit(), 0);
    EXPECT_EQ(run.error_output(), "");
}
