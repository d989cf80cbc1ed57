/*
 * Checks which path each standard folder name leads to, using a private desktop: a throwaway tree
 * with its own application, data home and temporary folders. A test lays out the tree first, then
 * makes a TEST_CONTROL, which stands for the running application; the standard folders are set up
 * on the first use after that. Results are compared as UTF-8 paths ending in a slash, where an
 * empty path means the root or no folder. The later tests drive the search for the application
 * folder, which remembers its answer and so has to be told to forget it between searches.
 */
#include "tqos/system/standard_folders.h"

#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/error_report.h"
#include "tqos/system/folder.h"
#include "tqos/system/settings.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

// The blank matters: the run's temporary folder turns it into an underscore, while the user folder
// and the application's subfolder keep it.
constexpr const char* APPLICATION = "Folder Test";

// Looks the name up afresh through its symbol, so the first call after the application exists also
// triggers the set-up of the folders. A name without a folder gives "".
std::string path_of(const char* standard_folder)
{
    return utf16_to_utf8(FOLDER(SYMBOL(standard_folder)).get_path().view());
}

// The one folder the run made in `parent`: named after the application
// with blanks made underscores, a dot and six random characters.
std::string run_folder_in(const std::string& parent)
{
    const std::vector<std::string> entries = PRIVATE_DESKTOP::entries_of(parent);
    EXPECT_EQ(entries.size(), 1u) << "exactly one run folder in " << parent;
    // EXPECT_EQ does not leave the function, and ASSERT_EQ cannot be used in one that returns a
    // value, so this return keeps entries[0] from being read out of an empty list. The "?" then
    // makes the caller's comparison fail too.
    if (entries.size() != 1)
        return "?";
    // rfind with position 0 can match only at the start, so this is a "starts with" test.
    EXPECT_EQ(entries[0].rfind("Folder_Test.", 0), 0u) << entries[0];
    // The prefix has 12 characters, so a full name has 18.
    EXPECT_EQ(entries[0].size(), std::string("Folder_Test.").size() + 6);
    return parent + "/" + entries[0] + "/";
}

} // namespace

TEST(STANDARD_FOLDERS, the_first_copy_finds_every_folder)
{
    // Declared first and so destroyed last, after the control and the capture that work on top of
    // it.
    PRIVATE_DESKTOP desktop;
    // Without this folder "help_folder" would give the data folder itself, as a later test
    // expects.
    PRIVATE_DESKTOP::make(desktop.application_path + "/data/help");
    REPORT_CAPTURE boxes;
    TEST_CONTROL control(APPLICATION);

    const std::string application = desktop.application_path + "/";
    const std::string user = desktop.data_home_path + "/Corvane/Folder Test/";
    // Depends on the machine running the test: where the system has no such fonts folder, the
    // string stays empty and the three font names are expected to give the application folder.
    const std::string fonts = utf16_to_utf8(platform_is_folder(u"/usr/share/fonts") ? u"/usr/share/fonts/" : u"");
    struct CASE {
        const char* name;
        std::string expected;
    };
    const CASE cases[] = {
        { "working_folder", application },
        { "tqos_folder", application + "data/" },
        { "app_folder", application + "data/" },
        { "user_folder", user },
        { "prefs_folder", application },
        { "skin_cache_folder", user + "cache/" },
        { "system_fonts_folder", fonts.empty() ? application : fonts },
        { "shared_fonts_folder", fonts.empty() ? application : fonts },
        { "user_fonts_folder", fonts.empty() ? application : fonts },
        { "shared_user_folder", application },
        { "help_folder", application + "data/help/" },
        { "invalid_folder", "" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(path_of(c.name), c.expected);
    }
    // Kept out of the table because the run folder's name is random. The expected path is built
    // from what is found on disk, for example ".../Folder_Test.a1B2c3/Folder Test/".
    const std::string temporary = path_of("temp_folder");
    EXPECT_EQ(temporary, run_folder_in(desktop.temporary_path) + "Folder Test/");
    // The cache folder must exist on disk by now, not just be named.
    EXPECT_TRUE(platform_is_folder(utf8_to_utf16(user + "cache")));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(STANDARD_FOLDERS, the_user_folder_comes_from_the_setting_then_beside_the_program_then_the_users_data)
{
    struct CASE {
        const char* what;
        bool user_data_beside_program;
        const char* command_line;
        const char* expected; // below the private desktop's root
    };
    // The third case has both a "user data" folder and the setting, which shows that the setting
    // wins. Its location is followed from app/data/: one step up is app/, the second is the
    // desktop's root, and there "elsewhere" is found.
    const CASE cases[] = {
        { "the user's data folder", false, "", "/share/Corvane/Folder Test/" },
        { "beside the program", true, "", "/app/user data/" },
        { "the setting, from wherever the folder stands", true, "-user_data_location=../../elsewhere", "/elsewhere/" },
        // The setting is read from the command line or the skin only; a
        // location that cannot be followed falls back.
        { "a location that is not there", false, "-user_data_location=../nowhere", "/share/Corvane/Folder Test/" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // A new desktop for each case, so that the "user data" folder made for one cannot decide
        // the next.
        PRIVATE_DESKTOP desktop;
        if (c.user_data_beside_program)
            PRIVATE_DESKTOP::make(desktop.application_path + "/user data");
        // Made in every case, so only the command line decides whether it is chosen.
        PRIVATE_DESKTOP::make(desktop.root.path + "/elsewhere");
        parse_command_line(STRING(c.command_line), PROPERTY_VALUE_LIST());
        TEST_CONTROL control(APPLICATION);
        // Starts in the data folder, the place the relative locations in the table are counted
        // from.
        FOLDER folder(STRING((desktop.application_path + "/data/").c_str()));
        folder.go_to_user_folder();
        EXPECT_EQ(utf16_to_utf8(folder.get_path().view()), desktop.root.path + c.expected);
    }
}

TEST(STANDARD_FOLDERS, the_root_is_a_folder_with_a_path)
{
    PRIVATE_DESKTOP desktop;
    REPORT_CAPTURE boxes;
    TEST_CONTROL control(APPLICATION);
    const std::string application = desktop.application_path + "/";
    const std::string fonts = utf16_to_utf8(platform_is_folder(u"/usr/share/fonts") ? u"/usr/share/fonts/" : u"");
    struct CASE {
        const char* what;
        // A pointer to member function lets one loop drive the different moves; it is called below
        // as (root.*c.go)().
        RESULT_CODE (FOLDER::*go)();
        std::string expected;
    };
    const CASE cases[] = {
        { "application", &FOLDER::go_to_application_folder, application },
        { "data", &FOLDER::go_to_data_folder, application + "data/" },
        { "fonts", &FOLDER::go_to_fonts_folder, fonts.empty() ? application : fonts },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // A new root each time, since the move changes the object itself. The braces are needed:
        // with round brackets the line would declare a function named root instead of an object.
        FOLDER root { STRING() };
        ASSERT_TRUE(root.is_root());
        EXPECT_EQ((root.*c.go)(), RESULT_CODE::SUCCESS);
        EXPECT_EQ(utf16_to_utf8(root.get_path().view()), c.expected);
    }
    FOLDER root { STRING() };
    EXPECT_EQ(root.go_to_temporary_folder(), RESULT_CODE::SUCCESS);
    // Going to the temporary folder directly ends in the run folder itself; only the name
    // "temp_folder" adds the "Folder Test/" below it.
    EXPECT_EQ(utf16_to_utf8(root.get_path().view()), run_folder_in(desktop.temporary_path));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(STANDARD_FOLDERS, a_user_data_location_that_reaches_the_root_leaves_the_other_folders_in_place)
{
    std::string beyond_the_root;
    // Sixty-four steps up, meant to be more than the desktop's path has levels, so the walk runs
    // out of parents.
    for (int32_t i = 0; i < 64; ++i)
        beyond_the_root += "../";
    struct CASE {
        const char* what;
        std::string location;
        std::string user_folder; // below the private desktop's root, or the root itself
    };
    const CASE cases[] = {
        { "the root itself", "/..", "" },
        // The walk stops at the root, and the user folder falls back.
        { "beyond the root", beyond_the_root, "/share/Corvane/Folder Test/" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PRIVATE_DESKTOP desktop;
        REPORT_CAPTURE boxes;
        parse_command_line(STRING(("-user_data_location=" + c.location).c_str()), PROPERTY_VALUE_LIST());
        TEST_CONTROL control(APPLICATION);

        // An empty expectation means the root, whose path reads as "", so the desktop's root must
        // not be put in front of it.
        EXPECT_EQ(path_of("user_folder"), c.user_folder.empty() ? "" : desktop.root.path + c.user_folder);
        EXPECT_EQ(path_of("prefs_folder"), desktop.application_path + "/");
        // No help folder was made in this desktop, so the name gives the data folder.
        EXPECT_EQ(path_of("help_folder"), desktop.application_path + "/data/");
        EXPECT_EQ(path_of("temp_folder"), run_folder_in(desktop.temporary_path) + "Folder Test/");
        // The kernel's check at start.
        FOLDER temporary(SYMBOL("temp_folder"));
        EXPECT_EQ(temporary.go_to_temporary_folder(), RESULT_CODE::SUCCESS);
        EXPECT_TRUE(boxes.boxes.empty());
        // A missing data folder reports an error and asks to quit; an odd user location must do
        // neither.
        EXPECT_FALSE(is_quit_requested());
    }
}

TEST(STANDARD_FOLDERS, a_second_copy_makes_no_user_folder_and_no_application_subfolder)
{
    PRIVATE_DESKTOP desktop;
    REPORT_CAPTURE boxes;
    // Claims the application's name before the control is made, so the control finds it taken and
    // counts as a second copy.
    ASSERT_TRUE(is_single_instance(STRING(APPLICATION))); // the first copy
    TEST_CONTROL second(APPLICATION);
    ASSERT_FALSE(second.is_first_instance());

    const std::string application = desktop.application_path + "/";
    EXPECT_EQ(path_of("user_folder"), application);
    // With no user folder of its own, the second copy's cache moves below the data folder; a first
    // copy has it in the user folder.
    EXPECT_EQ(path_of("skin_cache_folder"), application + "data/cache/");
    const std::string temporary = path_of("temp_folder");
    // The path ends at the run folder, without the "Folder Test/" that a first copy gets.
    EXPECT_EQ(temporary, run_folder_in(desktop.temporary_path));
    // Asking for the user folder must not have created anything in the user's data home.
    EXPECT_TRUE(PRIVATE_DESKTOP::entries_of(desktop.data_home_path).empty());

    // Its own run folder is still removed at its end.
    remove_temporary_folder();
    EXPECT_TRUE(desktop.temporary_entries().empty());
}

TEST(STANDARD_FOLDERS, the_temporary_folder_is_private_to_the_run_and_removed_at_its_end)
{
    PRIVATE_DESKTOP desktop;
    // What others left in the shared temporary folder, among it a folder
    // named like the application: none of it is the run's to empty.
    PRIVATE_DESKTOP::make(desktop.temporary_path + "/Folder Test");
    // The unnamed stream is destroyed at the end of the statement, which closes the file, so its
    // content is on disk before the run starts.
    std::ofstream(desktop.temporary_path + "/Folder Test/someone else's") << "kept";
    std::ofstream(desktop.temporary_path + "/other program's file") << "kept";
    TEST_CONTROL control(APPLICATION);

    const std::string temporary = path_of("temp_folder");
    // Puts a file in the run's folder, so the removal below has to cope with a folder that is not
    // empty.
    std::ofstream(temporary + "left by the run") << "removed";
    struct stat status {};
    ASSERT_EQ(stat(temporary.c_str(), &status), 0);
    // Cuts the 12 characters of "Folder Test/" off the end, which leaves the run folder with its
    // closing slash, the form get_path gives further down.
    const std::string run_folder = temporary.substr(0, temporary.size() - std::string("Folder Test/").size());
    ASSERT_EQ(stat(run_folder.c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions: 0700 is read, write and enter
    // for the owner and nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "only this user may enter the run's folder";

    // The kernel's check goes to the same folder again.
    FOLDER again(SYMBOL("temp_folder"));
    ASSERT_EQ(again.go_to_temporary_folder(), RESULT_CODE::SUCCESS);
    EXPECT_EQ(utf16_to_utf8(again.get_path().view()), run_folder);

    remove_temporary_folder();
    // The whole list is compared, so a leftover run folder fails here just as a lost foreign file
    // does.
    EXPECT_EQ(desktop.temporary_entries(), (std::vector<std::string> { "Folder Test", "other program's file" }));
    EXPECT_EQ(PRIVATE_DESKTOP::entries_of(desktop.temporary_path + "/Folder Test"),
        std::vector<std::string> { "someone else's" });
}

TEST(STANDARD_FOLDERS, a_system_temporary_folder_that_cannot_be_used_gives_way_to_the_user_folder)
{
    PRIVATE_DESKTOP desktop;
    // A file where the temporary folder should be: nothing can be made in it.
    const std::string blocked = desktop.root.path + "/not a folder";
    std::ofstream(blocked) << "x";
    // Set before the first use of a standard folder, because that is when the run folder is made.
    SCOPED_VARIABLE unusable_temporary("TMPDIR", blocked.c_str());
    TEST_CONTROL control(APPLICATION);

    const std::string temporary = path_of("temp_folder");
    const std::string temp_in_user_folder = desktop.data_home_path + "/Corvane/Folder Test/temp";
    // The layout stays the same inside the user folder: "temp", then the run folder, then the
    // application's subfolder.
    EXPECT_EQ(temporary, run_folder_in(temp_in_user_folder) + "Folder Test/");
}

TEST(STANDARD_FOLDERS, folders_the_application_registered_first_are_kept)
{
    PRIVATE_DESKTOP desktop;
    // With the data folder gone, any attempt to look for it would open an error box, which the
    // check on the boxes below would catch.
    std::filesystem::remove(desktop.application_path + "/data");
    REPORT_CAPTURE boxes;
    FOLDER own(STRING((desktop.root.path + "/").c_str()));
    // Both names are registered because both would otherwise lead to the missing data folder.
    set_standard_folder_location(SYMBOL("tqos_folder"), own);
    set_standard_folder_location(SYMBOL("app_folder"), own);
    TEST_CONTROL control(APPLICATION);

    EXPECT_EQ(path_of("tqos_folder"), desktop.root.path + "/");
    EXPECT_EQ(path_of("app_folder"), desktop.root.path + "/");
    EXPECT_TRUE(boxes.boxes.empty()) << "the data folder was not asked for";
    // The location sits on the symbol as a property and outlives this test's objects, so it is
    // taken off again before other tests use the same names.
    SYMBOL("tqos_folder").remove_property(four_char_code("floc"));
    SYMBOL("app_folder").remove_property(four_char_code("floc"));
}

TEST(STANDARD_FOLDERS, a_missing_data_folder_ends_the_run)
{
    PRIVATE_DESKTOP desktop;
    std::filesystem::remove(desktop.application_path + "/data");
    REPORT_CAPTURE boxes;
    TEST_CONTROL control(APPLICATION);

    // The name still gives a usable path, the application folder, although the run is asked to
    // end.
    EXPECT_EQ(path_of("tqos_folder"), desktop.application_path + "/");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, u"Error");
    // Only the bare sentence is expected here; after a search for the application folder the
    // places looked in follow it, as tested further down.
    EXPECT_EQ(boxes.boxes[0].text, u"Unable to find data folder!");
    EXPECT_TRUE(is_quit_requested());
}

TEST(STANDARD_FOLDERS, nothing_is_set_up_before_the_application_exists)
{
    PRIVATE_DESKTOP desktop;
    // Without an application these names give the root and create nothing on disk.
    EXPECT_TRUE(FOLDER(SYMBOL("user_folder")).is_root());
    EXPECT_TRUE(FOLDER(SYMBOL("temp_folder")).is_root());
    EXPECT_TRUE(desktop.temporary_entries().empty());
    // Once it exists, the first use sets them up.
    TEST_CONTROL control(APPLICATION);
    // The early lookups must not have marked the folders as set up, or this name would still give
    // the root.
    EXPECT_EQ(path_of("prefs_folder"), desktop.application_path + "/");
}

// The search for the application folder, from a private desktop whose
// source tree and named folders the cases make; the test program's own
// folder holds no "data".
class APPLICATION_FOLDER_SEARCH : public testing::Test {
protected:
    // The source folder and the remembered path are kept outside the fixture, so they are put back
    // here for the tests that follow. This body runs before the desktop member is destroyed.
    ~APPLICATION_FOLDER_SEARCH() override
    {
        restore_built_source_folder();
        forget_application_folder_path();
    }
    // The folder the search settles on, below the desktop's root ("" for
    // the program's own folder), with the folders it tried.
    std::string search(const std::string& named, const std::string& source)
    {
        if (!named.empty())
            parse_command_line(STRING(("-application_folder=" + named).c_str()), PROPERTY_VALUE_LIST());
        set_built_source_folder(STRING(source.c_str()));
        // The path is remembered once found, so it is forgotten after the inputs are set and
        // before it is asked for; otherwise the previous case's answer would come back.
        forget_application_folder_path();
        STRING found;
        get_application_folder_path(found);
        const STRING folders = get_application_folders_tried();
        tried = utf16_to_utf8(folders.view());
        const std::string path = utf16_to_utf8(found.view());
        // Only a path that starts with the desktop's root is cut: with root "/tmp/d",
        // "/tmp/d/source/" becomes "/source/". One outside it gives "".
        return path.rfind(desktop.root.path, 0) == 0 ? path.substr(desktop.root.path.size()) : "";
    }

    PRIVATE_DESKTOP desktop;
    // The folders the latest search looked in, separated by line breaks.
    std::string tried;
};

TEST_F(APPLICATION_FOLDER_SEARCH, takes_the_named_folder_then_the_program_folder_then_the_source_tree)
{
    const std::string root = desktop.root.path;
    PRIVATE_DESKTOP::make(root + "/named/data");
    PRIVATE_DESKTOP::make(root + "/empty");
    PRIVATE_DESKTOP::make(root + "/source/data");
    const std::string program = utf16_to_utf8(platform_executable_path());
    // Keeps everything up to and including the last slash: "/build/tests" gives "/build/".
    const std::string beside = program.substr(0, program.rfind('/') + 1);
    struct CASE {
        const char* what;
        std::string named;
        std::string source;
        const char* expected;
    };
    const CASE cases[] = {
        { "a build anywhere finds the source tree it was built from", "", root + "/source", "/source/" },
        { "the folder the command line names comes first", root + "/named", root + "/source", "/named/" },
        { "a named folder without data gives way", root + "/empty/", root + "/source", "/source/" },
        // Nothing holds "data": the program's own folder stands, and the
        // missing data folder is reported when it is asked for.
        { "none holds data", root + "/empty", root + "/empty", "" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(search(c.named, c.source), c.expected);
        // Releases the settings so that a folder named in one case does not carry over into the
        // next.
        release_settings();
    }
    // Each place once, in the order tried.
    EXPECT_EQ(tried, root + "/empty/\n" + beside);
}

TEST_F(APPLICATION_FOLDER_SEARCH, a_missing_data_folder_names_the_folders_looked_in)
{
    const std::string root = desktop.root.path;
    PRIVATE_DESKTOP::make(root + "/empty");
    // Run only for what it leaves behind, the remembered path and the list of folders tried; the
    // answer itself is not needed.
    search(root + "/empty", "");
    const std::string program = utf16_to_utf8(platform_executable_path());
    const std::string beside = program.substr(0, program.rfind('/') + 1);
    REPORT_CAPTURE boxes;
    FOLDER data;
    EXPECT_FALSE(succeeded(go_to_required_data_folder(data)));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, u"Error");
    EXPECT_EQ(utf16_to_utf8(boxes.boxes[0].text),
        "Unable to find data folder!\n\nThe folder \"data\" was looked for in:\n" + root + "/empty/\n" + beside);
    EXPECT_TRUE(is_quit_requested());
    EXPECT_TRUE(is_error_reported());
}

TEST(APPLICATION_FOLDER, a_relative_path_is_taken_from_the_working_folder)
{
    const std::string working = std::filesystem::current_path().string();
    // The ".." stays in the path: it is made absolute and given a closing slash, but not
    // shortened, and the folder need not exist.
    EXPECT_EQ(utf16_to_utf8(platform_absolute_folder_path(u"data/../x")), working + "/data/../x/");
    EXPECT_EQ(utf16_to_utf8(platform_absolute_folder_path(u"/abs/olute/")), "/abs/olute/");
    // An empty path stays empty instead of turning into the working folder.
    EXPECT_TRUE(platform_absolute_folder_path(u"").empty());
}
