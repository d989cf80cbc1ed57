#include "tqos/platform/run_folders.h"

#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Index:
//   [SECTION] The run's own folder
//   [SECTION] Folders of ended runs

namespace {

// mkdtemp's random part: six letters or digits.
constexpr size_t CHOSEN_LENGTH = 6;
// The lock file is made and locked under this name, and only then given
// its own: a run looking for ended runs at that moment never finds a lock
// file that nobody holds yet.
constexpr const char* NEW_LOCK_NAME = "run.lock.new";
// Deeper than anything the program makes in its folder; a deeper tree is
// left, and its folder with it, rather than risk the stack.
constexpr int32_t DEEPEST_FOLDER = 64;

// The lock held for the folder made last; -1 for none.
int run_lock_descriptor = -1;

} // namespace

// [SECTION] The run's own folder

// The process id, for a person who looks into the folder; writing it also
// shows that the folder takes files.
static bool write_process_id(int descriptor)
{
    char text[32];
    const int length = snprintf(text, sizeof text, "%ld\n", long(getpid()));
    return length > 0 && write(descriptor, text, size_t(length)) == length && fsync(descriptor) == 0;
}

// What became of the lock of a new folder.
enum class RUN_LOCK { HELD, NOT_OFFERED, FAILED };

// The lock of a new, empty folder, held in `lock`. Where the file system
// offers no locks (NFS mounted without them, some FUSE file systems) the
// run goes on without one: nothing is left in the folder, and a folder
// without a lock file is never taken for an ended run's. FAILED, with the
// system's reason and nothing left in the folder, when no file can be made
// in it.
static RUN_LOCK take_lock(int folder, int& lock, std::string& reason)
{
    lock = openat(folder, NEW_LOCK_NAME, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock < 0) {
        reason = platform_failure_words(errno);
        return RUN_LOCK::FAILED;
    }
    // A lock just made, that nobody else can know of, is refused only by a
    // file system that has none to give.
    const bool offered = flock(lock, LOCK_EX | LOCK_NB) == 0;
    if (offered && write_process_id(lock) && renameat(folder, NEW_LOCK_NAME, folder, RUN_FOLDER_LOCK_NAME) == 0)
        return RUN_LOCK::HELD;
    const int error = errno;
    close(lock);
    lock = -1;
    unlinkat(folder, NEW_LOCK_NAME, 0);
    if (!offered)
        return RUN_LOCK::NOT_OFFERED;
    reason = platform_failure_words(error);
    return RUN_LOCK::FAILED;
}

std::u16string platform_make_run_folder(std::u16string_view prefix, std::string& reason)
{
    reason.clear();
    std::string made;
    if (!path_to_native(prefix, made)) {
        reason = platform_failure_words(EILSEQ);
        return {};
    }
    made += "XXXXXX";
    if (!mkdtemp(made.data())) {
        reason = platform_failure_words(errno);
        return {};
    }
    const int folder = open(made.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int lock = -1;
    const RUN_LOCK taken = folder < 0 ? RUN_LOCK::FAILED : take_lock(folder, lock, reason);
    if (folder < 0)
        reason = platform_failure_words(errno);
    else
        close(folder);
    if (taken == RUN_LOCK::FAILED) {
        rmdir(made.c_str());
        return {};
    }
    platform_release_run_folder();
    run_lock_descriptor = lock;
    return path_from_native(made);
}

void platform_release_run_folder()
{
    if (run_lock_descriptor < 0)
        return;
    close(run_lock_descriptor); // the last descriptor of the lock file: the lock goes
    run_lock_descriptor = -1;
}

// [SECTION] Folders of ended runs

// The names of a folder's entries but "." and ".."; read whole before
// anything is removed, since removing while reading may skip entries.
static std::vector<std::string> entry_names(int folder)
{
    std::vector<std::string> names;
    const int listed = dup(folder);
    if (listed < 0)
        return names;
    DIR* listing = fdopendir(listed);
    if (!listing) {
        close(listed);
        return names;
    }
    while (const dirent* entry = readdir(listing))
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    closedir(listing);
    return names;
}

static bool is_run_folder_name(const std::string& name, const std::string& prefix)
{
    if (name.size() != prefix.size() + CHOSEN_LENGTH || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Everything in the folder, by descriptor: a link is removed as a file,
// and a subfolder is entered only when it is a folder itself.
static void remove_contents(int folder, int32_t depth)
{
    for (const std::string& name : entry_names(folder)) {
        struct stat status {};
        if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISDIR(status.st_mode)) {
            unlinkat(folder, name.c_str(), 0);
            continue;
        }
        if (depth >= DEEPEST_FOLDER)
            continue;
        const int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0)
            continue;
        remove_contents(inner, depth + 1);
        close(inner);
        unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    }
}

// The lock of a run's folder taken, when its run has ended; -1 when the
// lock is held, missing, or not a plain file of this user.
static int take_ended_runs_lock(int folder)
{
    const int lock = openat(folder, RUN_FOLDER_LOCK_NAME, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (lock < 0)
        return -1;
    struct stat status {};
    if (fstat(lock, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()
        || flock(lock, LOCK_EX | LOCK_NB) != 0) {
        close(lock);
        return -1;
    }
    return lock;
}

// The folder `name` of `parent` removed when it is an ended run's.
static bool remove_if_ended(int parent, const std::string& name)
{
    // Opened without following a link; from here on the folder is reached
    // through this descriptor, so a name changed meanwhile leads nowhere.
    const int folder = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    struct stat status {};
    const bool owned = fstat(folder, &status) == 0 && status.st_uid == geteuid() && (status.st_mode & 077) == 0;
    // Held while the folder is emptied: another run looking at the same
    // moment leaves it alone.
    const int lock = owned ? take_ended_runs_lock(folder) : -1;
    bool removed = false;
    if (lock >= 0) {
        remove_contents(folder, 0);
        // The name still the folder emptied, not one put in its place.
        struct stat now {};
        removed = fstatat(parent, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == status.st_dev
            && now.st_ino == status.st_ino && unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
        close(lock);
    }
    close(folder);
    return removed;
}

int32_t platform_remove_ended_run_folders(std::u16string_view parent, std::u16string_view name_prefix)
{
    std::string prefix;
    std::string parent_path;
    if (!path_to_native(name_prefix, prefix) || !path_to_native(parent, parent_path))
        return 0;
    if (prefix.empty() || prefix.find('/') != std::string::npos || parent_path.empty())
        return 0;
    const int folder = open(parent_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return 0;
    int32_t removed = 0;
    for (const std::string& name : entry_names(folder))
        if (is_run_folder_name(name, prefix) && remove_if_ended(folder, name))
            ++removed;
    close(folder);
    return removed;
}
