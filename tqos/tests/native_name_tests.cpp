// Names that are not UTF-8 (a folder named in an older 8-bit encoding):
// each byte rides in the program's text as the surrogate that carries it,
// every call of the file layer reaches the entry of those very bytes, and
// a text that no name is reaches none.

#include "tqos/platform/files.h"
#include "tqos/platform/run_folders.h"
#include "tqos/platform/standard_places.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/main_loop.h"
#include "tqos/tests/file_test_support.h"
#include "tqos/tests/scoped_environment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The names of a folder's entries as the system gives them, bytes and all.
std::set<std::string> names_in(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class NAME_COLLECTOR final : public PLATFORM_FOLDER_VISITOR {
public:
    bool visit(const PLATFORM_FOLDER_ENTRY& entry) override
    {
        names.insert(entry.name);
        return true;
    }
    std::set<std::u16string> names;
};

// A native path as the program carries it.
std::u16string carried(const std::string& native)
{
    return path_from_native(native);
}

} // namespace

// Bytes become text and back unchanged, whatever they are; a text that
// would come back as other bytes, or holds a NUL, is no name at all.
TEST(NATIVE_NAMES, bytes_come_back_as_they_went_and_a_text_that_names_nothing_is_refused)
{
    struct CASE {
        const char* what;
        std::string native;
        std::u16string text;
    };
    const CASE cases[] = {
        { "plain", "db", u"db" },
        { "UTF-8", "caf\xc3\xa9", u"caf\u00e9" },
        { "a byte that is no UTF-8", "out\xfe", u"out\xdcfe" },
        { "the last byte", "db\xff", u"db\xdcff" },
        { "a lead byte alone", "a\xc3", u"a\xdcc3" },
        { "a lead byte before a plain character", "\xc3z", u"\xdcc3z" },
        { "an overlong slash", "\xc0\xaf", u"\xdcc0\xdcaf" },
        { "a surrogate written as UTF-8", "\xed\xa0\x80", u"\xdced\xdca0\xdc80" },
        { "the replacement character itself", "db\xef\xbf\xbd", u"db\xfffd" },
        { "beyond the first plane", "\xf0\x9f\x98\x80", u"\xd83d\xde00" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(path_from_native(c.native), c.text);
        std::string native;
        EXPECT_TRUE(path_to_native(c.text, native));
        EXPECT_EQ(native, c.native);
        EXPECT_EQ(text_with_paths_to_native(c.text), c.native);
    }

    struct REFUSED {
        const char* what;
        std::u16string text;
    };
    const REFUSED refused[] = {
        { "a NUL, which would end the name early", std::u16string(u"a\0b", 3) },
        { "a high surrogate alone", u"a\xd800" },
        { "a low surrogate that carries no byte", u"a\xdc41" },
        { "carried bytes that read as a character", u"caf\xdcc3\xdca9" },
    };
    for (const REFUSED& r : refused) {
        SCOPED_TRACE(r.what);
        std::string native = "left over";
        EXPECT_FALSE(path_to_native(r.text, native));
        EXPECT_TRUE(native.empty());
    }
    // Text meant as text is never written as carried bytes.
    EXPECT_EQ(utf16_to_utf8(u"out\xdcfe"), "out\xef\xbf\xbd");
}

// Every call of the file layer on a folder named by bytes that are not
// UTF-8 reaches that folder: two names that differ only in such a byte, and
// the name of the replacement character, are three folders, each of which
// keeps what was written into it.
TEST(NATIVE_NAMES, every_file_call_reaches_the_entry_of_its_own_bytes)
{
    SCRATCH_FOLDER scratch;
    const std::vector<std::string> names = { "db\xfe", "db\xff", "db\xef\xbf\xbd" };
    std::string reason;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::u16string folder = carried(scratch.native(name));
        ASSERT_TRUE(platform_create_folder(folder, &reason)) << reason;
        ASSERT_TRUE(platform_create_folder_path(carried(scratch.native(name + "/deeper/still")), reason)) << reason;
        // A file made beside its place, then put there.
        const std::u16string file = folder + u"/server_db.dat";
        PLATFORM_FILE made;
        std::u16string temporary;
        ASSERT_TRUE(made.create_beside(file, temporary)) << made.get_failure_reason();
        EXPECT_EQ(made.write(name.data(), int32_t(name.size())), int32_t(name.size()));
        ASSERT_TRUE(made.close());
        ASSERT_TRUE(platform_rename(temporary, file, reason)) << reason;
        ASSERT_TRUE(platform_copy_file(file, folder + u"/copy.dat"));
        PLATFORM_FILE extra;
        ASSERT_TRUE(extra.open(folder + u"/extra.dat", PLATFORM_OPEN_MODE::WRITE));
        ASSERT_TRUE(extra.close());
    }
    EXPECT_EQ(names_in(scratch.path), std::set<std::string>(names.begin(), names.end()));
    NAME_COLLECTOR listed;
    ASSERT_TRUE(platform_list_folder(carried(scratch.native("")), listed));
    EXPECT_EQ(listed.names, (std::set<std::u16string> { u"db\xdcfe", u"db\xdcff", u"db\xfffd" }));

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Each folder holds what was written into it, and the program reads
        // it back by the name the listing gave.
        EXPECT_EQ(names_in(scratch.native(name)),
            (std::set<std::string> { "copy.dat", "deeper", "extra.dat", "server_db.dat" }));
        const BYTES written = scratch.read(name + "/server_db.dat");
        EXPECT_EQ(std::string(written.begin(), written.end()), name);
        const std::u16string folder = carried(scratch.native(name));
        EXPECT_TRUE(listed.names.count(carried(name)));
        PLATFORM_FILE_INFO info;
        EXPECT_EQ(platform_look_at(folder, info), PLATFORM_LOOK::YES);
        EXPECT_TRUE(info.is_folder);
        PLATFORM_FILE file;
        ASSERT_TRUE(file.open(folder + u"/server_db.dat", PLATFORM_OPEN_MODE::READ));
        std::string read(name.size(), '\0');
        EXPECT_EQ(file.read(read.data(), int32_t(read.size())), int32_t(name.size()));
        EXPECT_EQ(read, name);
        std::u16string real;
        EXPECT_EQ(platform_find_name_ignoring_case(folder, u"SERVER_DB.DAT", real, reason), PLATFORM_LOOK::YES);
        EXPECT_EQ(real, u"server_db.dat");
        // And removes from it alone.
        EXPECT_TRUE(platform_delete_file(folder + u"/extra.dat", &reason)) << reason;
        EXPECT_TRUE(platform_remove_folder(folder + u"/deeper/still", &reason)) << reason;
        EXPECT_FALSE(scratch.exists(name + "/extra.dat"));
        EXPECT_FALSE(scratch.exists(name + "/deeper/still"));
    }
    for (const std::string& name : names)
        EXPECT_TRUE(scratch.exists(name + "/deeper")) << name;

    // A private folder named from such a prefix is made there, and its name
    // comes back as made.
    const std::u16string made = platform_make_private_folder(carried(scratch.native("db\xfe/run-")));
    ASSERT_FALSE(made.empty());
    std::string made_native;
    ASSERT_TRUE(path_to_native(made, made_native));
    EXPECT_EQ(made_native.rfind(scratch.native("db\xfe/run-"), 0), 0u) << made_native;
    EXPECT_TRUE(std::filesystem::is_directory(made_native));
}

// A text that no name on the system is reaches no entry: every call fails
// before anything is read or written, in the system's words, and the
// folder stays as it was (nothing made at "caf" + U+FFFD or at "café").
TEST(NATIVE_NAMES, a_text_that_no_name_is_reaches_no_entry)
{
    SCRATCH_FOLDER scratch;
    scratch.write("caf\xc3\xa9", std::string("the real one"));
    scratch.make_folder("folder");
    const std::set<std::string> before = names_in(scratch.path);
    const std::string words = "the name holds characters the file system does not take";
    const std::u16string base = carried(scratch.native(""));
    for (const std::u16string& name : { std::u16string(u"caf\xdcc3\xdca9"), std::u16string(u"caf\xd800") }) {
        const std::u16string path = base + name;
        std::string reason;
        PLATFORM_FILE_INFO info;
        EXPECT_EQ(platform_look_at(path, info), PLATFORM_LOOK::FAILED);
        EXPECT_EQ(info.failure_reason, words);
        EXPECT_FALSE(platform_is_folder(path));
        PLATFORM_FILE file;
        EXPECT_FALSE(file.open(path, PLATFORM_OPEN_MODE::READ));
        EXPECT_EQ(file.get_failure_reason(), words);
        EXPECT_FALSE(file.failed_as_missing());
        EXPECT_FALSE(file.open(path, PLATFORM_OPEN_MODE::WRITE));
        EXPECT_EQ(file.get_failure_reason(), words);
        std::u16string temporary;
        EXPECT_FALSE(file.create_beside(path, temporary));
        EXPECT_EQ(file.get_failure_reason(), words);
        EXPECT_FALSE(platform_create_folder(path, &reason));
        EXPECT_EQ(reason, words);
        EXPECT_FALSE(platform_create_folder_path(path + u"/below", reason));
        EXPECT_EQ(reason, words);
        EXPECT_FALSE(platform_delete_file(path, &reason));
        EXPECT_EQ(reason, words);
        EXPECT_FALSE(platform_remove_folder(path, &reason));
        EXPECT_EQ(reason, words);
        EXPECT_FALSE(platform_rename(base + u"folder", path, reason));
        EXPECT_EQ(reason, words);
        EXPECT_FALSE(platform_copy_file(base + u"caf\u00e9", path));
        NAME_COLLECTOR listed;
        EXPECT_FALSE(platform_list_folder(path, listed, &reason));
        EXPECT_EQ(reason, words);
        std::u16string real;
        EXPECT_EQ(platform_find_name_ignoring_case(path, u"x", real, reason), PLATFORM_LOOK::FAILED);
        EXPECT_TRUE(platform_make_private_folder(path).empty());
        EXPECT_TRUE(platform_make_run_folder(path, reason).empty());
        EXPECT_EQ(reason, words);
        EXPECT_EQ(names_in(scratch.path), before);
    }
}

// The places the environment names, the run's folder made in them and the
// command line keep their bytes as the system gave them.
TEST(NATIVE_NAMES, the_environment_the_run_folder_and_the_command_line_keep_their_bytes)
{
    SCRATCH_FOLDER scratch;
    const std::string home = scratch.native("home\xe9");
    const std::string temporary = scratch.native("tmp\xe9");
    scratch.make_folder("home\xe9");
    scratch.make_folder("tmp\xe9");
    SCOPED_VARIABLE home_variable("HOME", home.c_str());
    SCOPED_VARIABLE data_variable("XDG_DATA_HOME", nullptr);
    SCOPED_VARIABLE temporary_variable("TMPDIR", temporary.c_str());
    EXPECT_EQ(platform_home_folder(), carried(home + "/"));
    EXPECT_EQ(platform_user_data_home(/*create=*/true), carried(home + "/.local/share/"));
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share"));
    EXPECT_EQ(platform_temporary_root(), carried(temporary + "/"));

    std::string reason;
    const std::u16string run = platform_make_run_folder(platform_temporary_root() + u"run-", reason);
    ASSERT_FALSE(run.empty()) << reason;
    std::string run_native;
    ASSERT_TRUE(path_to_native(run, run_native));
    EXPECT_EQ(run_native.rfind(temporary + "/run-", 0), 0u) << run_native;
    EXPECT_TRUE(std::filesystem::exists(run_native + "/" + RUN_FOLDER_LOCK_NAME));
    platform_release_run_folder();
    EXPECT_EQ(platform_remove_ended_run_folders(platform_temporary_root(), u"run-"), 1);
    EXPECT_TRUE(names_in(temporary).empty());

    const char* arguments[] = { "corvane_editor", "--folder=db\xfe", "db\xff" };
    store_program_command_line(3, const_cast<char**>(arguments));
    ASSERT_EQ(get_program_argument_count(), 2);
    const STRING first = get_program_argument(0);
    const STRING second = get_program_argument(1);
    EXPECT_EQ(std::u16string(first.view()), u"--folder=db\xdcfe");
    EXPECT_EQ(std::u16string(second.view()), u"db\xdcff");
    set_program_command_line(STRING());
}
