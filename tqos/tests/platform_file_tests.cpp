#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/tests/file_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <linux/fs.h>
#include <set>
#include <string>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

BYTES numbered_bytes(size_t n, uint8_t salt)
{
    BYTES bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i * 13 + i / 509 + salt);
    return bytes;
}

// One step of a writer: a block written at the position, or a move.
struct FILE_STEP {
    enum KIND { WRITE, SEEK_FROM_START, SEEK_FROM_END, START_WRITEBACK } kind;
    int64_t amount;
};

} // namespace

// [SECTION] Writeback while writing

// Starting the writeback is a request to the system about bytes already
// written: whatever the window, every byte must land where it was written,
// the position must stay where the writer left it, and a write cut short
// must still say how far it got.
TEST(PLATFORM_FILE, writes_land_where_they_were_written_whatever_the_writeback_window)
{
    // Blocks that fall short of a window, fill one exactly and span several;
    // moves back into bytes already sent on, and to the end again.
    const std::vector<FILE_STEP> steps {
        { FILE_STEP::WRITE, 5000 },
        { FILE_STEP::WRITE, 1 },
        { FILE_STEP::WRITE, 4096 },
        { FILE_STEP::START_WRITEBACK, 0 },
        { FILE_STEP::WRITE, 30000 },
        { FILE_STEP::SEEK_FROM_START, 100 },
        { FILE_STEP::WRITE, 9000 },
        { FILE_STEP::SEEK_FROM_END, 0 },
        { FILE_STEP::WRITE, 3 },
        { FILE_STEP::WRITE, 12288 },
    };
    for (const int64_t window : { int64_t(0), int64_t(1), int64_t(4096), int64_t(10000), int64_t(1) << 30 }) {
        SCOPED_TRACE(window);
        SCRATCH_FOLDER scratch;
        const std::u16string path = utf8_to_utf16(scratch.native("windows.bin"));
        PLATFORM_FILE file;
        ASSERT_TRUE(file.open(path, PLATFORM_OPEN_MODE::WRITE));
        file.set_writeback_window(window);

        BYTES expected;
        int64_t at = 0;
        uint8_t salt = 0;
        for (const FILE_STEP& step : steps) {
            switch (step.kind) {
            case FILE_STEP::WRITE: {
                const BYTES block = numbered_bytes(size_t(step.amount), ++salt);
                ASSERT_EQ(file.write(block.data(), int32_t(block.size())), int32_t(block.size()));
                if (expected.size() < size_t(at + step.amount))
                    expected.resize(size_t(at + step.amount));
                std::copy(block.begin(), block.end(), expected.begin() + at);
                at += step.amount;
                break;
            }
            case FILE_STEP::SEEK_FROM_START:
                ASSERT_TRUE(file.seek(step.amount, PLATFORM_SEEK::FROM_START));
                at = step.amount;
                break;
            case FILE_STEP::SEEK_FROM_END:
                ASSERT_TRUE(file.seek(step.amount, PLATFORM_SEEK::FROM_END));
                at = int64_t(expected.size()) + step.amount;
                break;
            case FILE_STEP::START_WRITEBACK:
                file.start_writeback();
                break;
            }
            ASSERT_EQ(file.tell(), at);
            ASSERT_EQ(file.get_size(), int64_t(expected.size()));
        }
        file.start_writeback();
        EXPECT_EQ(file.tell(), at);
        ASSERT_TRUE(file.sync());
        ASSERT_TRUE(file.close());
        ASSERT_TRUE(scratch.read("windows.bin") == expected) << "the bytes differ";

        // A full disk cuts a block short; the window does not hide it.
        ASSERT_TRUE(file.open(path, PLATFORM_OPEN_MODE::WRITE));
        file.set_writeback_window(window);
        {
            SCOPED_WRITE_LIMIT disk_full(7000);
            const BYTES block = numbered_bytes(20000, 1);
            EXPECT_EQ(file.write(block.data(), 5000), 5000);
            EXPECT_EQ(file.write(block.data(), 20000), 2000);
            EXPECT_EQ(file.tell(), 7000);
        }
        EXPECT_TRUE(file.close());
    }
}

TEST(PLATFORM_FILE, starting_the_writeback_of_a_closed_or_read_file_changes_nothing)
{
    SCRATCH_FOLDER scratch;
    scratch.write("read.bin", BYTES { 1, 2, 3, 4, 5 });
    PLATFORM_FILE file;
    file.start_writeback();
    EXPECT_FALSE(file.is_open());

    ASSERT_TRUE(file.open(utf8_to_utf16(scratch.native("read.bin")), PLATFORM_OPEN_MODE::READ));
    uint8_t first[2] = {};
    ASSERT_EQ(file.read(first, 2), 2);
    file.start_writeback();
    EXPECT_EQ(file.tell(), 2);
    uint8_t rest[8] = {};
    EXPECT_EQ(file.read(rest, 8), 3);
    EXPECT_EQ(rest[0], 3);
    EXPECT_TRUE(file.has_met_end());
    EXPECT_TRUE(file.close());
    EXPECT_EQ(scratch.read("read.bin"), (BYTES { 1, 2, 3, 4, 5 }));
}

// [SECTION] The system's reasons in words

// Every error a file call is known to give has words of its own, and the
// two refusals the system tells apart stay apart: rights to a file the user
// lacks (EACCES), and a change the system allows nobody (EPERM).
TEST(PLATFORM_FAILURE_WORDS, each_error_a_file_call_gives_has_words_of_its_own)
{
    struct CASE {
        int error;
        const char* words;
    };
    const CASE cases[] = {
        { EACCES, "permission denied" },
        { EPERM, "operation not permitted" },
        { EROFS, "the file system is read-only" },
        { ETXTBSY, "the file is a program that is running" },
        { EBUSY, "it is in use" },
        { ENOSPC, "no space is left on the device" },
        { EDQUOT, "the disk quota is used up" },
        { EFBIG, "the file would be larger than allowed" },
        { EOVERFLOW, "the file is too large to be handled here" },
        { EMFILE, "too many files are open in this program" },
        { ENFILE, "too many files are open on this system" },
        { EMLINK, "the folder holds as many entries as the file system allows" },
        { ENOMEM, "not enough memory is left" },
        { ENOLCK, "no more locks are available" },
        { ENOENT, "no such file or folder" },
        { ENAMETOOLONG, "the name is too long" },
        { ELOOP, "too many links lead to it" },
        { ENOTDIR, "a file stands where a folder should be" },
        { EISDIR, "a folder of that name is in the way" },
        { EEXIST, "a file of that name is in the way" },
        { ENOTEMPTY, "the folder is not empty" },
        { EXDEV, "it cannot be moved to another file system" },
        { EILSEQ, "the name holds characters the file system does not take" },
        { EINVAL, "the system does not accept this request" },
        { EIO, "the device reported an input or output error" },
        { EREMOTEIO, "the remote device reported an input or output error" },
        { ENXIO, "the device or address is not there" },
        { ENODEV, "no such device" },
        { ENOMEDIUM, "no medium is in the drive" },
        { EMEDIUMTYPE, "the medium in the drive is of the wrong type" },
        { EUCLEAN, "the file system is damaged and needs checking" },
        { ESTALE, "the file is no longer there on its network server" },
        { ENOTCONN, "the file system is no longer connected" },
        { ETIMEDOUT, "the device or server took too long to answer" },
        { EOPNOTSUPP, "the file system does not support this" },
        { ENOSYS, "the system does not support this" },
        { EBADF, "the file is not open for this" },
        { ESPIPE, "the file cannot be positioned" },
        { EPIPE, "nothing reads at the other end any more" },
        { EFAULT, "the system was given a bad address" },
        { EAGAIN, "the system could not do it just now" },
        { EINTR, "it was interrupted by a signal" },
        { ECANCELED, "it was cancelled" },
    };
    std::set<std::string> seen;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(platform_failure_words(c.error), c.words);
        EXPECT_TRUE(seen.insert(c.words).second) << "words shared with another error";
    }
    // An error no file call gives: the C library's own description, the
    // same in every language setting, with the number to look up.
    EXPECT_EQ(platform_failure_words(EHOSTUNREACH), "no route to host (error 113)");
    EXPECT_EQ(platform_failure_words(4242), "the system refused (error 4242)");
}

namespace {

// The reason a platform call gives in a process of its own, which may
// change what the test process must not (its rights, its mounts).
std::string reason_in_a_child(const std::function<std::string()>& refused, const std::function<bool()>& prepare)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        if (!prepare())
            _exit(1);
        const std::string reason = refused();
        if (write(pipe_ends[1], reason.data(), reason.size()) < 0)
            _exit(2);
        _exit(0);
    }
    close(pipe_ends[1]);
    std::string reason;
    char buffer[256];
    for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        reason.append(buffer, size_t(got));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return reason;
}

// The same for a refusal that root would not meet: the child gives up
// root's rights first.
std::string reason_as_nobody(const std::function<std::string()>& refused)
{
    return reason_in_a_child(refused, [] { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); });
}

std::string reason_of_folder_made(const std::string& path)
{
    std::string reason;
    EXPECT_FALSE(platform_create_folder(utf8_to_utf16(path), &reason));
    return reason;
}

std::string reason_of_file_opened(const std::string& path, PLATFORM_OPEN_MODE mode)
{
    PLATFORM_FILE file;
    EXPECT_FALSE(file.open(utf8_to_utf16(path), mode));
    return file.get_failure_reason();
}

// Makes a file immutable for as long as it lives, where the file system
// and the user's rights allow it.
class SCOPED_IMMUTABLE_FILE {
public:
    explicit SCOPED_IMMUTABLE_FILE(const std::string& path) : path(path) { made = set(true); }
    ~SCOPED_IMMUTABLE_FILE()
    {
        if (made)
            set(false);
    }
    bool is_made() const { return made; }

private:
    bool set(bool immutable) const
    {
        const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        int flags = 0;
        bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        close(descriptor);
        return done;
    }

    std::string path;
    bool made = false;
};

} // namespace

// What the system really refuses, as the file layer says it: each reason in
// the words of the error the system gave.
TEST(PLATFORM_FAILURE_WORDS, real_refusals_are_told_in_the_systems_own_words)
{
    SCRATCH_FOLDER scratch;
    scratch.write("file", "x");
    scratch.make_folder("full/inside");
    const std::string file = scratch.native("file");

    // A folder of the system's own takes no new folder, not even root's.
    EXPECT_EQ(reason_of_folder_made("/sys/Squads"), words_for_a_folder_refused_in_sys());
    // A folder its owner closed to writing, for a user who is not root
    // (root, in the scratch folder only its owner may enter).
    scratch.make_folder("closed");
    std::filesystem::permissions(scratch.native("closed"), std::filesystem::perms(0500));
    EXPECT_EQ(reason_as_nobody([&] { return reason_of_folder_made(scratch.native("closed/Squads")); }),
        "permission denied");

    EXPECT_EQ(reason_of_folder_made(file), "a file of that name is in the way");
    EXPECT_EQ(reason_of_folder_made(file + "/Squads"), "a file stands where a folder should be");
    EXPECT_EQ(reason_of_folder_made(scratch.native("missing/Squads")), "no such file or folder");
    EXPECT_EQ(reason_of_folder_made(scratch.native(std::string(300, 'n'))), "the name is too long");
    std::string reason;
    EXPECT_FALSE(platform_remove_folder(utf8_to_utf16(scratch.native("full")), &reason));
    EXPECT_EQ(reason, "the folder is not empty");

    EXPECT_EQ(reason_of_file_opened(scratch.native("missing.txt"), PLATFORM_OPEN_MODE::READ), "no such file or folder");
    EXPECT_EQ(reason_of_file_opened(scratch.native("full"), PLATFORM_OPEN_MODE::WRITE),
        "a folder of that name is in the way");
    EXPECT_EQ(reason_of_file_opened(scratch.native("full"), PLATFORM_OPEN_MODE::READ),
        "a folder of that name is in the way");
    std::filesystem::create_symlink("loop b", scratch.native("loop a"));
    std::filesystem::create_symlink("loop a", scratch.native("loop b"));
    EXPECT_EQ(reason_of_file_opened(scratch.native("loop a"), PLATFORM_OPEN_MODE::READ), "too many links lead to it");

    // A folder moved into itself.
    EXPECT_FALSE(platform_rename(utf8_to_utf16(scratch.native("full")), utf8_to_utf16(scratch.native("full/inside/full")),
        reason));
    EXPECT_EQ(reason, "the system does not accept this request");

    // Writing a file opened for reading.
    PLATFORM_FILE read_only;
    ASSERT_TRUE(read_only.open(utf8_to_utf16(file), PLATFORM_OPEN_MODE::READ));
    EXPECT_EQ(read_only.write("y", 1), 0);
    EXPECT_EQ(read_only.get_failure_reason(), "the file is not open for this");

    // A device, a named pipe or a folder in a file's place is no file: a
    // pipe opened for reading would wait for a writer, a device may answer
    // for ever. Refused at once, for every mode.
    ASSERT_EQ(mkfifo(scratch.native("pipe").c_str(), 0600), 0);
    for (const PLATFORM_OPEN_MODE mode : { PLATFORM_OPEN_MODE::READ, PLATFORM_OPEN_MODE::WRITE,
             PLATFORM_OPEN_MODE::UPDATE, PLATFORM_OPEN_MODE::APPEND }) {
        SCOPED_TRACE(int(mode));
        EXPECT_EQ(reason_of_file_opened("/dev/full", mode), "it is a device, not a file");
        EXPECT_EQ(reason_of_file_opened(scratch.native("pipe"), mode), "it is a named pipe, not a file");
        EXPECT_EQ(reason_of_file_opened(scratch.native("full"), mode), "a folder of that name is in the way");
    }
    const auto not_a_file = [](const std::string& path) {
        PLATFORM_FILE_INFO info;
        (void)platform_look_at(utf8_to_utf16(path), info);
        return info.not_a_file;
    };
    EXPECT_EQ(not_a_file(scratch.native("pipe")), "it is a named pipe, not a file");
    EXPECT_EQ(not_a_file(file), "");
    EXPECT_EQ(not_a_file(scratch.native("nothing here")), "");
}

// Refusals that need something of the machine: a file system that keeps
// files immutable, a second file system, root's rights. Where the machine
// lacks it, that case says so and is passed over.
TEST(PLATFORM_FAILURE_WORDS, refusals_of_the_machine_are_told_in_the_systems_own_words)
{
    SCRATCH_FOLDER scratch;
    scratch.write("kept", "x");
    const std::u16string kept = utf8_to_utf16(scratch.native("kept"));
    std::string reason;

    // An immutable file: nobody may change it, root included.
    {
        SCOPED_IMMUTABLE_FILE immutable(scratch.native("kept"));
        if (immutable.is_made()) {
            EXPECT_FALSE(platform_delete_file(kept, &reason));
            EXPECT_EQ(reason, "operation not permitted");
            EXPECT_EQ(reason_of_file_opened(scratch.native("kept"), PLATFORM_OPEN_MODE::APPEND),
                "operation not permitted");
        } else {
            std::cout << "no immutable file on this file system: passed over\n";
        }
    }

    // Moved to another file system.
    struct stat here {};
    struct stat shared {};
    if (stat(scratch.path.c_str(), &here) == 0 && stat("/dev/shm", &shared) == 0 && here.st_dev != shared.st_dev) {
        const std::string elsewhere = "/dev/shm/platform_failure_words_" + std::to_string(getpid());
        EXPECT_FALSE(platform_rename(kept, utf8_to_utf16(elsewhere), reason));
        EXPECT_EQ(reason, "it cannot be moved to another file system");
        std::filesystem::remove(elsewhere);
    } else {
        std::cout << "no second file system at /dev/shm: passed over\n";
    }

    // A full file system: a tiny one, mounted by a child in a mount
    // namespace of its own, where the machine lets it.
    {
        scratch.make_folder("tiny");
        const std::string tiny = scratch.native("tiny");
        bool mounted = false;
        const std::string answer = reason_in_a_child(
            [&] {
                if (!mounted)
                    return std::string("passed over");
                PLATFORM_FILE filled;
                const std::vector<char> block(64 * 1024, 'x');
                return filled.open(utf8_to_utf16(tiny + "/filled"), PLATFORM_OPEN_MODE::WRITE)
                        && filled.write(block.data(), int32_t(block.size())) < int32_t(block.size())
                    ? filled.get_failure_reason()
                    : std::string("filled");
            },
            [&] {
                mounted = unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                    && mount("tmpfs", tiny.c_str(), "tmpfs", 0, "size=16k") == 0;
                return true;
            });
        if (answer == "passed over")
            std::cout << "no file system of our own to fill: passed over\n";
        else
            EXPECT_EQ(answer, "no space is left on the device");
    }

    // A file system's mount point is in use, for root; others may not
    // remove it at all.
    EXPECT_FALSE(platform_remove_folder(u"/proc", &reason));
    EXPECT_EQ(reason, geteuid() == 0 ? "it is in use" : "permission denied");

    // No descriptor left for this program: the limit lowered to the
    // descriptors open now.
    struct rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const int lowest_free = dup(0);
    ASSERT_GE(lowest_free, 0);
    close(lowest_free);
    struct rlimit lowered = limit;
    lowered.rlim_cur = rlim_t(lowest_free);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    reason = reason_of_file_opened(scratch.native("kept"), PLATFORM_OPEN_MODE::READ);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    EXPECT_EQ(reason, "too many files are open in this program");

    // A program file while it runs: a copy of one, started here.
    std::filesystem::copy_file("/bin/sleep", scratch.native("sleeper"));
    std::filesystem::permissions(scratch.native("sleeper"), std::filesystem::perms(0700));
    const pid_t sleeper = fork();
    if (sleeper == 0) {
        const std::string program = scratch.native("sleeper");
        execl(program.c_str(), program.c_str(), "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(sleeper, 0);
    // Until the child has started the program, the file may still open.
    for (int attempt = 0; attempt < 500; ++attempt) {
        PLATFORM_FILE program;
        if (!program.open(utf8_to_utf16(scratch.native("sleeper")), PLATFORM_OPEN_MODE::UPDATE)) {
            reason = program.get_failure_reason();
            break;
        }
        program.close();
        usleep(10000);
    }
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);
    EXPECT_EQ(reason, "the file is a program that is running");
}

// [SECTION] Looks

// A look answers yes, no, or that the system could not look, with its
// reason: only "no such entry" (or a file where a folder on the way should
// be) is nothing there. A link is there whatever it leads to, unless what
// it leads to could not be looked at.
TEST(PLATFORM_LOOK, tells_nothing_there_from_a_look_the_system_could_not_make)
{
    SCRATCH_FOLDER scratch;
    scratch.write("file", std::string("bytes"));
    scratch.make_folder("folder");
    std::filesystem::create_symlink("gone", scratch.native("to nothing"));
    std::filesystem::create_symlink("loop", scratch.native("loop"));
    std::filesystem::create_symlink("file", scratch.native("to the file"));
    struct CASE {
        const char* what;
        const char* name;
        // The looks at the name that pass before one fails; -1 for none.
        int32_t failing_after;
        PLATFORM_LOOK look;
        bool exists;
        bool is_link;
        const char* reason;
    };
    const CASE cases[] = {
        { "a file", "file", -1, PLATFORM_LOOK::YES, true, false, "" },
        { "a folder", "folder", -1, PLATFORM_LOOK::YES, true, false, "" },
        { "nothing", "missing", -1, PLATFORM_LOOK::NO, false, false, "" },
        { "a name below a file", "file/inside", -1, PLATFORM_LOOK::NO, false, false, "" },
        { "a link to nothing", "to nothing", -1, PLATFORM_LOOK::YES, false, true, "" },
        { "links in a loop", "loop", -1, PLATFORM_LOOK::YES, false, true, "" },
        { "a file the system will not look at", "file", 0, PLATFORM_LOOK::FAILED, false, false, "permission denied" },
        { "a link whose file the system will not look at", "to the file", 1, PLATFORM_LOOK::FAILED, false, true,
            "permission denied" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::filesystem::path(c.name).filename().string();
        if (c.failing_after >= 0)
            set_platform_file_fault(name, PLATFORM_FILE_FAULT::LOOK, EACCES, c.failing_after);
        PLATFORM_FILE_INFO info;
        EXPECT_EQ(platform_look_at(utf8_to_utf16(scratch.native(c.name)), info), c.look);
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        EXPECT_EQ(info.exists, c.exists);
        EXPECT_EQ(info.is_link, c.is_link);
        EXPECT_EQ(info.failure_reason, c.reason);
    }

    // A name looked for in a folder that cannot be looked at, or whose
    // names cannot be read, is neither found nor missing; the words say
    // which failed, to follow the folder's name.
    std::u16string real;
    std::string reason;
    const std::string folder_name = std::filesystem::path(scratch.path).filename().string();
    set_platform_file_fault(folder_name, PLATFORM_FILE_FAULT::LOOK, EIO);
    EXPECT_EQ(platform_find_name_ignoring_case(utf8_to_utf16(scratch.native("")), u"FILE", real, reason),
        PLATFORM_LOOK::FAILED);
    set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
    EXPECT_EQ(reason, "could not be looked at: the device reported an input or output error");
    set_platform_file_fault(folder_name, PLATFORM_FILE_FAULT::LIST, EIO);
    EXPECT_EQ(platform_find_name_ignoring_case(utf8_to_utf16(scratch.native("")), u"FILE", real, reason),
        PLATFORM_LOOK::FAILED);
    set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
    EXPECT_EQ(reason, "could not be listed: the device reported an input or output error");
    EXPECT_EQ(platform_find_name_ignoring_case(utf8_to_utf16(scratch.native("")), u"FILE", real, reason),
        PLATFORM_LOOK::YES);
    EXPECT_EQ(real, u"file");
    EXPECT_EQ(platform_find_name_ignoring_case(utf8_to_utf16(scratch.native("missing")), u"FILE", real, reason),
        PLATFORM_LOOK::NO);
}
