// Files of a database folder that are there and cannot be read: a file of
// no rights, a read error, too many open files, a pipe or a folder standing
// in a file's place. A load is refused at once with the system's reason,
// never waits and never takes such a file for a missing or short one; a
// save never writes over what stands in a file's place; and the folder is
// left byte for byte as it was.

#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/records/clubs/club.h"
#include "tqos/platform/files.h"
#include "tqos/system/folder.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The files a load of a server folder reads, in the order it reads them.
const char* const LOADED_FILES[] = { "server_db.dat", "people_db.dat", "lang_db.dat", "pl_hist_index.dat" };

// Where a load's error puts a file that did not open.
const std::map<std::string, std::string> OPEN_FAILURE_PLACE = {
    { "server_db.dat", "server_db.dat, offset 0: " },
    { "people_db.dat", "people_db.dat: " },
    { "lang_db.dat", "lang_db.dat, table directory: " },
    { "pl_hist_index.dat", "pl_hist_index.dat: " },
};

// What stands at each name of a folder: a file's size and a digest of its
// bytes (readable where a test fails), or what else it is.
using FOLDER_STATE = std::map<std::string, std::string>;

std::string summary_of(const BYTES& bytes)
{
    uint64_t digest = 14695981039346656037ull;
    for (const uint8_t byte : bytes)
        digest = (digest ^ byte) * 1099511628211ull;
    return std::to_string(bytes.size()) + " bytes, digest " + std::to_string(digest);
}

FOLDER_STATE state_of(const SCRATCH_FOLDER& folder)
{
    FOLDER_STATE state;
    for (const std::string& name : folder.names()) {
        struct stat status {};
        const std::string path = folder.native(name);
        if (lstat(path.c_str(), &status) != 0)
            continue;
        if (S_ISFIFO(status.st_mode))
            state[name] = "a named pipe";
        else if (S_ISDIR(status.st_mode))
            state[name] = "a folder";
        else
            state[name] = summary_of(folder.read(name));
    }
    return state;
}

// The answer of `work` (run in a process of its own, which gives up root's
// rights first when `as_nobody`), or "still waiting" when it has not
// answered within half a minute: a load that waits on a pipe would
// otherwise stop the whole test program.
std::string answer_within_half_a_minute(const std::function<std::string()>& work, bool as_nobody = false)
{
    int ends[2];
    if (pipe(ends) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        if (as_nobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(1);
        const std::string answer = work();
        if (write(ends[1], answer.data(), answer.size()) < 0)
            _exit(2);
        _exit(0);
    }
    close(ends[1]);
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting { ends[0], POLLIN, 0 };
        if (left.count() <= 0 || poll(&waiting, 1, int(left.count())) <= 0) {
            kill(child, SIGKILL);
            answer = "still waiting";
            break;
        }
        char buffer[512];
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        answer.append(buffer, size_t(got));
    }
    close(ends[0]);
    waitpid(child, nullptr, 0);
    return answer;
}

class UNREADABLE_FILES_TEST : public testing::Test {
protected:
    UNREADABLE_FILES_TEST()
    {
        for (const auto& entry : std::filesystem::directory_iterator(SAMPLE_DATABASE_FOLDER))
            std::filesystem::copy_file(entry.path(), scratch.native(entry.path().filename().string()));
        database.create_tables();
    }

    // The load's error, or "loaded".
    std::string load(DATABASE& into)
    {
        FOLDER folder = scratch.folder();
        if (DATABASE_READER(into).load_folder(folder, /*server=*/true))
            return "loaded";
        return into.get_file_error().describe().to_utf8();
    }
    std::string load() { return load(database); }

    // The same in a process of its own that must answer in time.
    std::string load_in_time(bool as_nobody = false)
    {
        return answer_within_half_a_minute(
            [this] {
                DATABASE other;
                other.create_tables();
                return load(other);
            },
            as_nobody);
    }

    SCRATCH_FOLDER scratch;
    DATABASE database;
};

} // namespace

// A file the system will not let the load read (no rights, a file the
// system keeps from everyone, too many files open, a read error at its
// first byte) stops the load with the system's own words, as a missing or
// damaged main file does: no file is taken for one that is missing or cut
// short, the playing-history index included, whose empty place a save
// would otherwise fill with an empty index. The database loaded before
// stays, the folder is left as it was, and once the file can be read again
// the folder loads and saves back byte for byte.
TEST_F(UNREADABLE_FILES_TEST, a_file_the_system_will_not_let_be_read_stops_the_load_with_its_reason)
{
    ASSERT_EQ(load(), "loaded");
    const int32_t clubs = database.get_club_table()->get_count();
    const FOLDER_STATE before = state_of(scratch);
    struct FAULT {
        PLATFORM_FILE_FAULT fault;
        int error;
        const char* reason;
    };
    const FAULT faults[] = {
        { PLATFORM_FILE_FAULT::OPEN, EACCES, "the file is there but cannot be read: permission denied" },
        { PLATFORM_FILE_FAULT::OPEN, EPERM, "the file is there but cannot be read: operation not permitted" },
        { PLATFORM_FILE_FAULT::OPEN, EMFILE,
            "the file is there but cannot be read: too many files are open in this program" },
        { PLATFORM_FILE_FAULT::READ, EIO,
            "the file is there but cannot be read: the device reported an input or output error" },
    };
    for (const char* file : LOADED_FILES) {
        for (const FAULT& fault : faults) {
            SCOPED_TRACE(testing::Message() << file << ", error " << fault.error);
            {
                SCOPED_FILE_FAULT refused(file, fault.fault, fault.error);
                EXPECT_EQ(load(), OPEN_FAILURE_PLACE.at(file) + fault.reason);
            }
            EXPECT_EQ(database.get_club_table()->get_count(), clubs);
            EXPECT_EQ(state_of(scratch), before);
        }
    }
    ASSERT_EQ(load(), "loaded");
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_WRITER(database).save_folder(folder)) << database.get_file_error().describe().to_utf8();
    EXPECT_EQ(state_of(scratch), before);
}

// A read that meets an error of the device inside a file is said as one,
// with the place it stopped at, never as a file that ends early or a
// record that does not read whole.
TEST_F(UNREADABLE_FILES_TEST, a_read_error_inside_a_file_is_told_as_one_not_as_a_short_file)
{
    const FOLDER_STATE before = state_of(scratch);
    const std::string read_error = "the file could not be read: the device reported an input or output error";
    struct CASE {
        const char* file;
        int64_t bad_place;
        const char* place;
    };
    // Each place is the item that began before the bad place and could not
    // be read past it.
    const CASE cases[] = {
        { "server_db.dat", 20000, "server_db.dat, table comp, record 12, offset 19985: " },
        { "people_db.dat", 20000, "people_db.dat, table PERSON, record 64, offset 19939: " },
        { "lang_db.dat", 10000, "lang_db.dat, table language block, record 2, offset 9594: " },
        { "pl_hist_index.dat", 100, "pl_hist_index.dat: " },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.file);
        SCOPED_FILE_FAULT bad_place(c.file, PLATFORM_FILE_FAULT::READ, EIO, c.bad_place);
        EXPECT_EQ(load(), c.place + read_error);
        EXPECT_EQ(state_of(scratch), before);
    }
    // A read error met once, in the block of the language the load shows
    // its names in: a later read of the file (every block, for a save)
    // meeting none does not make the load good without those names.
    {
        SCOPED_FILE_FAULT met_once("lang_db.dat", PLATFORM_FILE_FAULT::READ, EIO, 34, /*once=*/true);
        DATABASE fresh;
        fresh.create_tables();
        EXPECT_EQ(load(fresh), "lang_db.dat, table language block, record 0, offset 34: " + read_error);
        EXPECT_EQ(state_of(scratch), before);
    }
    EXPECT_EQ(load(), "loaded");
}

// A lang_db.dat that is there and cannot be read is never passed over for
// the older name: a readable language_database.dat beside it, which may
// hold older names or another database's, is not loaded in its place.
TEST_F(UNREADABLE_FILES_TEST, a_lang_db_that_cannot_be_read_is_not_passed_over_for_the_older_name)
{
    std::filesystem::copy_file(scratch.native("lang_db.dat"), scratch.native("language_database.dat"));
    const std::string place = OPEN_FAILURE_PLACE.at("lang_db.dat") + "the file is there but cannot be read: ";
    struct FAULT {
        PLATFORM_FILE_FAULT fault;
        int error;
        const char* reason;
    };
    const FAULT faults[] = {
        { PLATFORM_FILE_FAULT::OPEN, EACCES, "permission denied" },
        { PLATFORM_FILE_FAULT::OPEN, EMFILE, "too many files are open in this program" },
        { PLATFORM_FILE_FAULT::READ, EIO, "the device reported an input or output error" },
        { PLATFORM_FILE_FAULT::SEEK, EINVAL, "the system does not accept this request" },
    };
    const FOLDER_STATE before = state_of(scratch);
    for (const FAULT& fault : faults) {
        SCOPED_TRACE(fault.reason);
        SCOPED_FILE_FAULT refused("lang_db.dat", fault.fault, fault.error);
        EXPECT_EQ(load(), place + fault.reason);
        EXPECT_EQ(state_of(scratch), before);
    }
    const BYTES kept = scratch.read("lang_db.dat");
    std::filesystem::remove(scratch.native("lang_db.dat"));
    ASSERT_EQ(mkfifo(scratch.native("lang_db.dat").c_str(), 0600), 0);
    EXPECT_EQ(load_in_time(), place + "it is a named pipe, not a file");
    std::filesystem::remove(scratch.native("lang_db.dat"));
    scratch.write("lang_db.dat", kept);
    EXPECT_EQ(load(), "loaded");
}

// Where the user may not read a file of the folder (the file's rights, not
// a fault of ours made up for the test), the load says so.
TEST_F(UNREADABLE_FILES_TEST, a_file_of_no_rights_is_refused_with_permission_denied)
{
    // The child that loads gives up root's rights; it must reach the
    // folder and every other file in it.
    std::filesystem::permissions(scratch.path, std::filesystem::perms(0755));
    for (const std::string& name : scratch.names())
        std::filesystem::permissions(scratch.native(name), std::filesystem::perms(0644));
    const FOLDER_STATE before = state_of(scratch);
    for (const char* file : LOADED_FILES) {
        SCOPED_TRACE(file);
        std::filesystem::permissions(scratch.native(file), std::filesystem::perms(0000));
        EXPECT_EQ(load_in_time(/*as_nobody=*/true),
            OPEN_FAILURE_PLACE.at(file) + "the file is there but cannot be read: permission denied");
        std::filesystem::permissions(scratch.native(file), std::filesystem::perms(0644));
        EXPECT_EQ(state_of(scratch), before);
    }
}

// A named pipe or a folder in the place of a file the load opens is
// refused at once with what it is: opening a pipe for reading would wait
// for a writer that never comes. The record of an unfinished save is such
// a file too.
TEST_F(UNREADABLE_FILES_TEST, a_pipe_or_a_folder_in_a_files_place_is_refused_at_once)
{
    std::vector<std::string> names(std::begin(LOADED_FILES), std::end(LOADED_FILES));
    names.push_back(".save_in_progress");
    const auto place = [](const std::string& name) {
        if (name == ".save_in_progress")
            return std::string(".save_in_progress: the folder holds an unfinished save whose record "
                               "(.save_in_progress) cannot be read: ");
        return OPEN_FAILURE_PLACE.at(name) + "the file is there but cannot be read: ";
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = scratch.native(name);
        const BYTES kept = name[0] == '.' ? BYTES() : scratch.read(name);
        std::filesystem::remove(path);

        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        FOLDER_STATE before = state_of(scratch);
        EXPECT_EQ(load_in_time(), place(name) + "it is a named pipe, not a file");
        EXPECT_EQ(state_of(scratch), before);
        std::filesystem::remove(path);

        std::filesystem::create_directory(path);
        before = state_of(scratch);
        EXPECT_EQ(load(), place(name) + "a folder of that name is in the way");
        EXPECT_EQ(state_of(scratch), before);
        std::filesystem::remove(path);

        if (name[0] != '.')
            scratch.write(name, kept);
    }
    EXPECT_EQ(load(), "loaded");
}

// A save never moves aside what stands in a file's place when it is no
// file (a folder, a pipe: the user's, and no old file to replace): the save
// fails with what is in the way, and the folder is left as it was, without
// a new file beside it.
TEST_F(UNREADABLE_FILES_TEST, a_save_refuses_a_pipe_or_a_folder_in_a_files_place_and_leaves_the_folder)
{
    ASSERT_EQ(load(), "loaded");
    SCRATCH_FOLDER target;
    for (const char* name : { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat", "pl_hist_index.dat" }) {
        for (const bool pipe : { true, false }) {
            SCOPED_TRACE(testing::Message() << name << (pipe ? " as a pipe" : " as a folder"));
            const std::string path = target.native(name);
            if (pipe)
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            else
                std::filesystem::create_directory(path);
            const FOLDER_STATE before = state_of(target);
            const std::string answer = answer_within_half_a_minute([&] {
                FOLDER folder = target.folder();
                if (DATABASE_WRITER(database).save_folder(folder))
                    return std::string("saved");
                return database.get_file_error().describe().to_utf8();
            });
            EXPECT_EQ(answer,
                std::string(name) + ": the file could not be created: "
                    + (pipe ? "it is a named pipe, not a file" : "a folder of that name is in the way"));
            EXPECT_EQ(state_of(target), before);
            std::filesystem::remove(path);
        }
    }
}
