#include "tqos/platform/run_folders.h"

#include "tqos/platform/utf8.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* PREFIX = "Corvane_Data_Editor.";

mode_t mode_of(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? mode_t(status.st_mode & 07777) : mode_t(0);
}

int32_t remove_ended(const SCRATCH_FOLDER& parent)
{
    return platform_remove_ended_run_folders(utf8_to_utf16(parent.path), utf8_to_utf16(PREFIX));
}

// A folder as a run of the program leaves it: closed to others, its lock
// file inside (held by nobody unless the caller takes it), something in it.
void make_left_folder(const std::string& path)
{
    std::filesystem::create_directory(path);
    std::filesystem::permissions(path, std::filesystem::perms(0700));
    std::ofstream(path + "/" + RUN_FOLDER_LOCK_NAME) << "4242\n";
    std::filesystem::create_directories(path + "/Corvane Data Editor/skin_texts");
    std::ofstream(path + "/Corvane Data Editor/skin_texts/text.xml") << "<record/>";
}

// The lock of a run's folder, held for as long as it lives, as the run that
// owns the folder holds it.
class HELD_LOCK {
public:
    explicit HELD_LOCK(const std::string& folder)
        : descriptor(open((folder + "/" + RUN_FOLDER_LOCK_NAME).c_str(), O_RDONLY | O_CLOEXEC))
    {
        EXPECT_GE(descriptor, 0);
        EXPECT_EQ(flock(descriptor, LOCK_EX | LOCK_NB), 0);
    }
    HELD_LOCK(const HELD_LOCK&) = delete;
    HELD_LOCK& operator=(const HELD_LOCK&) = delete;
    ~HELD_LOCK() { close(descriptor); }

private:
    int descriptor;
};

} // namespace

// The run's own folder: only its user may enter it, and it holds the lock,
// which the run keeps: its own look for ended runs passes it over, and
// once it lets go (its folder removed by then), the folder counts as an
// ended run's.
TEST(RUN_FOLDERS, a_run_holds_the_lock_of_its_folder_until_it_lets_go)
{
    SCRATCH_FOLDER parent;
    std::string reason;
    const std::string made = utf16_to_utf8(platform_make_run_folder(utf8_to_utf16(parent.native(PREFIX)), reason));
    ASSERT_FALSE(made.empty()) << reason;
    EXPECT_EQ(reason, "");
    const std::string name = made.substr(parent.path.size() + 1);
    EXPECT_EQ(name.rfind(PREFIX, 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string(PREFIX).size() + 6);
    EXPECT_EQ(mode_of(made), mode_t(0700));
    EXPECT_EQ(parent.names(name), std::vector<std::string> { RUN_FOLDER_LOCK_NAME }) << "nothing else left in it";
    EXPECT_EQ(parent.read(name + "/" + RUN_FOLDER_LOCK_NAME), BYTES([] {
        const std::string id = std::to_string(getpid()) + "\n";
        return BYTES(id.begin(), id.end());
    }()));

    EXPECT_EQ(remove_ended(parent), 0);
    EXPECT_TRUE(std::filesystem::is_directory(made));

    platform_release_run_folder();
    EXPECT_EQ(remove_ended(parent), 1);
    EXPECT_TRUE(parent.names().empty());
}

// A folder that cannot be made says why in the system's words, and leaves
// nothing behind.
TEST(RUN_FOLDERS, a_folder_that_cannot_be_made_names_the_systems_reason)
{
    SCRATCH_FOLDER parent;
    parent.write("a file", "kept");
    std::string reason;
    EXPECT_TRUE(platform_make_run_folder(utf8_to_utf16(parent.native("a file/") + PREFIX), reason).empty());
    EXPECT_EQ(reason, "a file stands where a folder should be");
    reason.clear();
    EXPECT_TRUE(platform_make_run_folder(utf8_to_utf16(parent.native("no such folder/") + PREFIX), reason).empty());
    EXPECT_EQ(reason, "no such file or folder");
    EXPECT_EQ(parent.names(), std::vector<std::string> { "a file" });
}

// Only folders of ended runs go, whatever stands beside them with a name
// like theirs: a living run's folder, a folder without a lock, one of
// another user or open to others, a link, a file, a lock that is a link,
// names that only look alike. Inside an ended run's folder, links go as
// themselves, and what they point to stays.
TEST(RUN_FOLDERS, only_folders_of_ended_runs_are_removed)
{
    SCRATCH_FOLDER parent;
    SCRATCH_FOLDER outside;
    outside.write("kept.txt", "kept");
    outside.make_folder("kept folder");
    outside.write("kept folder/inside.txt", "kept");
    make_left_folder(outside.native("target"));

    const std::string ended = parent.native(std::string(PREFIX) + "Ended1");
    make_left_folder(ended);
    std::filesystem::create_symlink(outside.native("kept.txt"), ended + "/link to a file");
    std::filesystem::create_directory_symlink(outside.native("kept folder"), ended + "/Corvane Data Editor/link");
    std::filesystem::create_directories(ended + "/deep/er/still");

    struct KEPT {
        const char* what;
        std::string name;
        void (*make)(const std::string& path, const SCRATCH_FOLDER& outside);
    };
    const KEPT kept[] = {
        { "a living run's", "Living", [](const std::string& path, const SCRATCH_FOLDER&) { make_left_folder(path); } },
        { "without a lock (a run starting, or an older program's)", "NoLock",
            [](const std::string& path, const SCRATCH_FOLDER&) {
                make_left_folder(path);
                std::filesystem::remove(path + "/" + RUN_FOLDER_LOCK_NAME);
            } },
        { "open to others", "Open12",
            [](const std::string& path, const SCRATCH_FOLDER&) {
                make_left_folder(path);
                std::filesystem::permissions(path, std::filesystem::perms(0755));
            } },
        { "a link to an ended run's folder", "Linked",
            [](const std::string& path, const SCRATCH_FOLDER& outside) {
                std::filesystem::create_directory_symlink(outside.native("target"), path);
            } },
        { "a file", "AFile1", [](const std::string& path, const SCRATCH_FOLDER&) { std::ofstream(path) << "x"; } },
        { "a lock that is a link", "LockLk",
            [](const std::string& path, const SCRATCH_FOLDER& outside) {
                make_left_folder(path);
                std::filesystem::remove(path + "/" + RUN_FOLDER_LOCK_NAME);
                std::filesystem::create_symlink(outside.native("kept.txt"), path + "/" + RUN_FOLDER_LOCK_NAME);
            } },
        { "a lock that is a folder", "LockFd",
            [](const std::string& path, const SCRATCH_FOLDER&) {
                make_left_folder(path);
                std::filesystem::remove(path + "/" + RUN_FOLDER_LOCK_NAME);
                std::filesystem::create_directory(path + "/" + RUN_FOLDER_LOCK_NAME);
            } },
        { "five characters", "Ended", [](const std::string& path, const SCRATCH_FOLDER&) { make_left_folder(path); } },
        { "seven characters", "Ended12",
            [](const std::string& path, const SCRATCH_FOLDER&) { make_left_folder(path); } },
        { "not a letter or digit", "End-d1",
            [](const std::string& path, const SCRATCH_FOLDER&) { make_left_folder(path); } },
    };
    for (const KEPT& k : kept)
        k.make(parent.native(std::string(PREFIX) + k.name), outside);
    make_left_folder(parent.native("Other_Program.Ended1"));
    make_left_folder(parent.native("corvane_data_editor.Ended1"));
    // Another user's, where this test may give a folder away.
    const std::string foreign = parent.native(std::string(PREFIX) + "Foreig");
    make_left_folder(foreign);
    const bool given_away = geteuid() == 0 && chown(foreign.c_str(), 65534, 65534) == 0
        && chown((foreign + "/" + RUN_FOLDER_LOCK_NAME).c_str(), 65534, 65534) == 0;
    if (!given_away)
        std::cout << "a folder cannot be given to another user here: that case is passed over\n";
    const std::vector<std::string> before = parent.names();

    {
        HELD_LOCK living(parent.native(std::string(PREFIX) + "Living"));
        EXPECT_EQ(remove_ended(parent), 1);
    }
    std::vector<std::string> expected = before;
    expected.erase(std::find(expected.begin(), expected.end(), std::string(PREFIX) + "Ended1"));
    EXPECT_EQ(parent.names(), expected);
    for (const KEPT& k : kept) {
        SCOPED_TRACE(k.what);
        EXPECT_TRUE(parent.exists(std::string(PREFIX) + k.name));
    }
    EXPECT_EQ(parent.names(std::string(PREFIX) + "Living/Corvane Data Editor/skin_texts"),
        std::vector<std::string> { "text.xml" })
        << "a living run's folder is not emptied either";
    EXPECT_EQ(outside.names(), (std::vector<std::string> { "kept folder", "kept.txt", "target" }));
    EXPECT_EQ(outside.names("kept folder"), std::vector<std::string> { "inside.txt" });
    EXPECT_EQ(outside.names("target").size(), 2u);
    EXPECT_EQ(mode_of(parent.native(std::string(PREFIX) + "Open12")), mode_t(0755));

    // Once the run that held it has ended, its folder goes too.
    EXPECT_EQ(remove_ended(parent), 1);
    EXPECT_FALSE(parent.exists(std::string(PREFIX) + "Living"));
}

// A run that crashes leaves its folder; the lock goes with its process,
// however it ends, so the next look removes the folder, and not before.
TEST(RUN_FOLDERS, a_crashed_runs_folder_is_removed_once_its_process_is_gone)
{
    SCRATCH_FOLDER parent;
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t run = fork();
    if (run == 0) {
        close(report[0]);
        std::string reason;
        const std::string made
            = utf16_to_utf8(platform_make_run_folder(utf8_to_utf16(parent.native(PREFIX)), reason));
        if (write(report[1], made.data(), made.size()) < 0)
            _exit(1);
        close(report[1]);
        for (;;)
            pause();
    }
    ASSERT_GT(run, 0);
    close(report[1]);
    std::string made;
    char buffer[512];
    for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;)
        made.append(buffer, size_t(got));
    close(report[0]);
    ASSERT_FALSE(made.empty());

    EXPECT_EQ(remove_ended(parent), 0);
    EXPECT_TRUE(std::filesystem::is_directory(made)) << "its run is alive";

    kill(run, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(run, &status, 0), run);
    ASSERT_TRUE(std::filesystem::is_directory(made)) << "a crash removes nothing";
    EXPECT_EQ(remove_ended(parent), 1);
    EXPECT_FALSE(std::filesystem::exists(made));
}
