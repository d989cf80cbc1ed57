#include "tqos/platform/files.h"

#include "tqos/containers/step_array.h"
#include "tqos/platform/utf8.h"
#include "tqos/text/characters.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Index:
//   [SECTION] Paths and helpers
//   [SECTION] PLATFORM_FILE
//   [SECTION] Entries
//   [SECTION] Listing
//   [SECTION] Names that differ only in case
//   [SECTION] Machine and program

// [SECTION] Paths and helpers

static int64_t write_limit = -1;

void set_platform_write_limit(int64_t bytes)
{
    write_limit = bytes;
}

static int64_t transfer_limit = -1;

void set_platform_transfer_limit(int64_t bytes)
{
    transfer_limit = bytes;
}

// Whether the test seam refuses a read or a write that asks for `n` bytes at
// once; errno then says why.
static bool is_transfer_refused(int64_t n)
{
    if (transfer_limit < 0 || n <= transfer_limit)
        return false;
    errno = EINVAL;
    return true;
}

static bool transfers_recorded = false;
static PLATFORM_TRANSFER_RECORD transfer_record;
// The bytes read since the last write, while the record is kept.
static int64_t read_since_write = 0;

void platform_start_transfer_record()
{
    transfers_recorded = true;
    transfer_record = PLATFORM_TRANSFER_RECORD();
    read_since_write = 0;
}

PLATFORM_TRANSFER_RECORD platform_stop_transfer_record()
{
    transfers_recorded = false;
    return transfer_record;
}

// What the seam keeps of a read that asked for `asked` bytes and got `got`.
static void record_read(int64_t asked, int64_t got)
{
    if (!transfers_recorded)
        return;
    transfer_record.largest_read = std::max(transfer_record.largest_read, asked);
    read_since_write += std::max<int64_t>(got, 0);
    transfer_record.most_read_before_a_write = std::max(transfer_record.most_read_before_a_write, read_since_write);
}

static void record_write(int64_t asked)
{
    if (!transfers_recorded)
        return;
    transfer_record.largest_write = std::max(transfer_record.largest_write, asked);
    read_since_write = 0;
}

static bool permissions_refused = false;

void set_platform_permissions_refused(bool refused)
{
    permissions_refused = refused;
}

static PLATFORM_FILE_STEP faulty_step = PLATFORM_FILE_STEP::SYNC;
static int32_t steps_to_fault = 0;

void set_platform_file_step_fault(PLATFORM_FILE_STEP step, int32_t nth)
{
    faulty_step = step;
    steps_to_fault = nth > 0 ? nth : 0;
}

// True when the test seam makes this step fail.
static bool is_step_faulted(PLATFORM_FILE_STEP step)
{
    if (steps_to_fault <= 0 || step != faulty_step)
        return false;
    return --steps_to_fault == 0;
}

static std::string faulty_file_name;
static PLATFORM_FILE_FAULT file_fault = PLATFORM_FILE_FAULT::OPEN;
static int file_fault_error = 0;
// Where a READ or WRITE fault's bad place is.
static int64_t bad_place_offset = 0;
// Seeks, size or position queries that pass before the one that fails.
static int64_t calls_before_fault = 0;
static bool fault_once = false;

void set_platform_file_fault(std::string_view name, PLATFORM_FILE_FAULT fault, int error, int64_t offset, bool once)
{
    faulty_file_name = name;
    file_fault = fault;
    file_fault_error = error;
    bad_place_offset = offset > 0 ? offset : 0;
    calls_before_fault = offset > 0 ? offset : 0;
    fault_once = once;
}

bool is_platform_file_fault_set()
{
    return !faulty_file_name.empty();
}

// Whether the test seam's fault is set for the file or folder of that name.
static bool is_name_faulted(const std::string& name)
{
    return !faulty_file_name.empty() && (faulty_file_name == "*" || name == faulty_file_name);
}

// A call of the faulted kind on a faulted file: whether it is the one that
// fails, the calls before it passing.
static bool is_faulted_call_due()
{
    if (calls_before_fault > 0) {
        --calls_before_fault;
        return false;
    }
    return true;
}

// The fault is met: a fault that fails once is gone.
static int meet_file_fault()
{
    if (fault_once)
        faulty_file_name.clear();
    return file_fault_error;
}

// The name the test seam knows a file at `native` by: its last part.
static std::string fault_name_of(const std::string& native)
{
    const size_t slash = native.rfind('/');
    return native.substr(slash == std::string::npos ? 0 : slash + 1);
}

// Whether the test seam's fault of `fault` is set for the file at `native`.
static bool is_file_faulted(const std::string& native, PLATFORM_FILE_FAULT fault)
{
    return fault == file_fault && is_name_faulted(fault_name_of(native));
}

// Whether the test seam shuts a folder on the way to the entry at `native`
// (not the entry itself): nothing inside a folder the user may not search
// can be looked at or opened.
static bool is_inside_shut_folder(const std::string& native)
{
    if (file_fault != PLATFORM_FILE_FAULT::SHUT || faulty_file_name.empty())
        return false;
    std::string folder = native;
    for (;;) {
        const size_t slash = folder.rfind('/');
        if (slash == std::string::npos)
            return false;
        folder.resize(slash);
        if (is_name_faulted(fault_name_of(folder)))
            return true;
        if (folder.empty())
            return false;
    }
}

// The same for a listing: of a shut folder, or of one inside it.
static bool is_listing_shut(const std::string& native)
{
    return (file_fault == PLATFORM_FILE_FAULT::SHUT && is_name_faulted(fault_name_of(native)))
        || is_inside_shut_folder(native);
}

static std::string padded_file_name;
static int64_t padding_bytes = 0;

void set_platform_file_padding(std::string_view name, int64_t bytes)
{
    padded_file_name = name;
    padding_bytes = bytes;
}

static PLATFORM_FILE_CHANGE_HOOK file_change_hook = nullptr;

void set_platform_file_change_hook(PLATFORM_FILE_CHANGE_HOOK hook)
{
    file_change_hook = hook;
}

// False when the test seam refuses the change.
static bool is_file_change_allowed(PLATFORM_FILE_CHANGE change)
{
    return !file_change_hook || file_change_hook(change);
}

// The bytes the system calls take, each as the path carries it
// (path_to_native). Trailing separators go (except for the top folder
// itself), so that a folder path names the folder and a link to a folder is
// seen as the link, not followed. False, `native` empty, for a path that no
// name on the system is: it must reach no entry, least of all another one.
static bool native_path(std::u16string_view path, std::string& native)
{
    if (!path_to_native(path, native))
        return false;
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return true;
}

// The error of a path that no name on the system is.
static constexpr int NO_SUCH_NAME = EILSEQ;

// The folder that holds the entry: "/a/b" gives "/a", "/a" gives "/", a
// name without a separator the current folder.
static std::string parent_of(const std::string& native)
{
    const size_t slash = native.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return native.substr(0, slash);
}

static std::string last_component(const std::string& native)
{
    const size_t slash = native.rfind('/');
    return slash == std::string::npos ? native : native.substr(slash + 1);
}

static void forget_scan(const std::string& folder);

// Whether the system's error of a look or an open says that nothing of that
// name is there: no such entry, or a file standing where a folder on the
// way should be (nothing can be below a file, and nothing can be made
// there either). Any other error is a look the system could not make, and
// is never taken for nothing there. The one place that decides it, for
// every look and every open of this layer.
static bool error_means_nothing_there(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

// One look at the entry at the path: through a link to what it leads to
// (stat), or at the link itself (lstat). 0, or the system's error; the test
// seam's LOOK fault fails it.
static int look_at_native(const std::string& native, struct stat& status, bool through_link)
{
    if ((is_file_faulted(native, PLATFORM_FILE_FAULT::LOOK) || is_inside_shut_folder(native))
        && is_faulted_call_due())
        return meet_file_fault();
    const int result = through_link ? stat(native.c_str(), &status) : lstat(native.c_str(), &status);
    return result == 0 ? 0 : errno;
}

static void folder_changed_for(const std::string& native)
{
    forget_scan(parent_of(native));
}

static PLATFORM_FILE_TIME file_time_of(const struct timespec& moment)
{
    PLATFORM_FILE_TIME time;
    struct tm fields {};
    const time_t seconds = moment.tv_sec;
    if (!gmtime_r(&seconds, &fields))
        return time;
    time.year = fields.tm_year + 1900;
    time.month = fields.tm_mon + 1;
    time.day = fields.tm_mday;
    time.hour = fields.tm_hour;
    time.minute = fields.tm_min;
    time.second = fields.tm_sec;
    time.is_valid = true;
    return time;
}

std::string platform_failure_words(int error)
{
    switch (error) {
    // Refusals: the two the system tells apart stay apart, since they ask
    // different things of the user (rights to the file, or a file the
    // system will not change for anyone: immutable, or a system folder).
    case EACCES: return "permission denied";
    case EPERM: return "operation not permitted";
    case EROFS: return "the file system is read-only";
    case ETXTBSY: return "the file is a program that is running";
    case EBUSY: return "it is in use";
    // Room and limits.
    case ENOSPC: return "no space is left on the device";
    case EDQUOT: return "the disk quota is used up";
    case EFBIG: return "the file would be larger than allowed";
    case EOVERFLOW: return "the file is too large to be handled here";
    case EMFILE: return "too many files are open in this program";
    case ENFILE: return "too many files are open on this system";
    case EMLINK: return "the folder holds as many entries as the file system allows";
    case ENOMEM: return "not enough memory is left";
    case ENOLCK: return "no more locks are available";
    // Names and places.
    case ENOENT: return "no such file or folder";
    case ENAMETOOLONG: return "the name is too long";
    case ELOOP: return "too many links lead to it";
    case ENOTDIR: return "a file stands where a folder should be";
    case EISDIR: return "a folder of that name is in the way";
    case EEXIST: return "a file of that name is in the way";
    case ENOTEMPTY: return "the folder is not empty";
    case EXDEV: return "it cannot be moved to another file system";
    case EILSEQ: return "the name holds characters the file system does not take";
    case EINVAL: return "the system does not accept this request";
    // The device and its file system.
    case EIO: return "the device reported an input or output error";
    case EREMOTEIO: return "the remote device reported an input or output error";
    case ENXIO: return "the device or address is not there";
    case ENODEV: return "no such device";
    case ENOMEDIUM: return "no medium is in the drive";
    case EMEDIUMTYPE: return "the medium in the drive is of the wrong type";
    case EUCLEAN: return "the file system is damaged and needs checking";
    case ESTALE: return "the file is no longer there on its network server";
    case ENOTCONN: return "the file system is no longer connected";
    case ETIMEDOUT: return "the device or server took too long to answer";
    case EOPNOTSUPP: return "the file system does not support this";
    case ENOSYS: return "the system does not support this";
    // How the file was used.
    case EBADF: return "the file is not open for this";
    case ESPIPE: return "the file cannot be positioned";
    case EPIPE: return "nothing reads at the other end any more";
    case EFAULT: return "the system was given a bad address";
    case EAGAIN: return "the system could not do it just now";
    case EINTR: return "it was interrupted by a signal";
    case ECANCELED: return "it was cancelled";
    }
    // An error no file call is known to give: the C library's description
    // (the same in every language setting) and the number to look up.
    const char* description = strerrordesc_np(error);
    if (!description)
        return "the system refused (error " + std::to_string(error) + ")";
    std::string words(description);
    if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z')
        words[0] = char(words[0] - 'A' + 'a');
    return words + " (error " + std::to_string(error) + ")";
}

// Why an entry of this kind cannot be read or replaced as a file; empty for
// a regular file. Opening a named pipe for reading waits for a writer, and
// a device may answer forever: the program takes neither for a file.
static std::string not_a_file_words(mode_t kind)
{
    if (S_ISREG(kind))
        return {};
    if (S_ISDIR(kind))
        return platform_failure_words(EISDIR);
    if (S_ISFIFO(kind))
        return "it is a named pipe, not a file";
    if (S_ISSOCK(kind))
        return "it is a socket, not a file";
    if (S_ISCHR(kind) || S_ISBLK(kind))
        return "it is a device, not a file";
    return "it is not a file";
}

// Writes everything, retrying after interruptions and partial writes; the
// bytes written, fewer than n only after an error. `fault_watched`: the
// file is one the test seam writes as a disk with a bad place.
static int64_t write_all(int descriptor, const uint8_t* bytes, int64_t n, bool fault_watched = false)
{
    record_write(n);
    if (is_transfer_refused(n))
        return 0;
    int64_t allowed = n;
    // The error of the place where the write stops short.
    int cut_error = 0;
    if (fault_watched && file_fault == PLATFORM_FILE_FAULT::WRITE) {
        const off_t at = lseek(descriptor, 0, SEEK_CUR);
        if (at >= 0 && int64_t(at) + n > bad_place_offset) {
            allowed = std::max<int64_t>(bad_place_offset - int64_t(at), 0);
            cut_error = meet_file_fault();
        }
    }
    if (write_limit >= 0 && allowed > write_limit) {
        allowed = write_limit;
        cut_error = ENOSPC;
    }
    int64_t done = 0;
    while (done < allowed) {
        const ssize_t went = ::write(descriptor, bytes + done, size_t(allowed - done));
        if (went < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        done += went;
    }
    if (write_limit >= 0)
        write_limit -= done;
    if (done < n && done == allowed)
        errno = cut_error;
    return done;
}

static ssize_t read_some(int descriptor, void* buffer, size_t n, bool fault_watched = false)
{
    if (is_transfer_refused(int64_t(n))) {
        record_read(int64_t(n), 0);
        return -1;
    }
    // The test seam's bad place: reads stop short of it and fail on it, or
    // the one read that starts there fails once.
    if (fault_watched && file_fault == PLATFORM_FILE_FAULT::READ) {
        const off_t at = lseek(descriptor, 0, SEEK_CUR);
        if (fault_once ? at == bad_place_offset : at >= bad_place_offset) {
            errno = meet_file_fault();
            return -1;
        }
        if (!fault_once && int64_t(n) > bad_place_offset - at)
            n = size_t(bad_place_offset - at);
    }
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, n);
        if (got >= 0 || errno != EINTR) {
            record_read(int64_t(n), got);
            return got;
        }
    }
}

static mode_t current_umask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

namespace {

// The permissions a file made beside another is given, and whose they are,
// in the words of a failure to give them.
struct NEW_FILE_PERMISSIONS {
    mode_t mode = 0;
    const char* whose = "";
};

} // namespace

// A file saved over `existing` keeps its permissions; a file new to its
// folder gets those any new file gets there (either way the user who saves
// may read and write it: make_file_beside). False, with the reason in
// `failure`, when the system would not let the old file be looked at: its
// permissions are not known, and a new file's would not be its.
static bool permissions_for(const std::string& existing, NEW_FILE_PERMISSIONS& permissions, std::string& failure)
{
    struct stat status {};
    const int error = look_at_native(existing, status, /*through_link=*/true);
    if (error == 0) {
        permissions = { mode_t(status.st_mode & 07777), "the permissions of the file it replaces" };
        return true;
    }
    if (!error_means_nothing_there(error)) {
        failure = "the file it replaces could not be looked at: " + platform_failure_words(error);
        return false;
    }
    permissions = { mode_t(0666 & ~current_umask()), "the permissions a new file gets" };
    return true;
}

// A new hidden file beside the target, named after it (".name.new-" and six
// characters the system chooses, which tells it from any file a user
// keeps), with the given permissions; -1, with the reason in `failure`, when
// it cannot be made or cannot take them: a file left readable by its owner
// alone would put a saved file in place with a mode the old one never had.
// The owner's read and write are always given: a file saved with a mode of
// 000 (or 200) could not be read back by the user who saved it, and the
// save would be lost to him; the rest of the mode is kept as it was.
static int make_file_beside(const std::string& target, const NEW_FILE_PERMISSIONS& permissions, std::string& made,
    std::string& failure)
{
    const mode_t mode = permissions.mode | S_IRUSR | S_IWUSR;
    made = parent_of(target) + "/." + last_component(target) + ".new-XXXXXX";
    const int descriptor = mkostemp(made.data(), O_CLOEXEC);
    if (descriptor < 0) {
        failure = platform_failure_words(errno);
        return -1;
    }
    if (permissions_refused || fchmod(descriptor, mode) != 0) {
        const int error = permissions_refused ? EPERM : errno;
        ::close(descriptor);
        ::unlink(made.c_str());
        failure = std::string("the new file cannot be given ") + permissions.whose + ": "
            + platform_failure_words(error);
        return -1;
    }
    folder_changed_for(target);
    return descriptor;
}

// [SECTION] PLATFORM_FILE

PLATFORM_FILE::~PLATFORM_FILE()
{
    close();
}

static int open_flags(PLATFORM_OPEN_MODE mode)
{
    switch (mode) {
    case PLATFORM_OPEN_MODE::READ:
        return O_RDONLY;
    case PLATFORM_OPEN_MODE::WRITE:
        return O_WRONLY | O_CREAT | O_TRUNC;
    case PLATFORM_OPEN_MODE::UPDATE:
        return O_RDWR;
    case PLATFORM_OPEN_MODE::CREATE_FOR_UPDATE:
        return O_RDWR | O_CREAT | O_TRUNC;
    case PLATFORM_OPEN_MODE::APPEND:
        return O_WRONLY | O_CREAT | O_APPEND;
    case PLATFORM_OPEN_MODE::WRITE_PRIVATE:
        return O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW;
    }
    return O_RDONLY;
}

bool PLATFORM_FILE::note_failure(int error)
{
    failure_error = error;
    failure_reason = platform_failure_words(error);
    return false;
}

bool PLATFORM_FILE::is_call_faulted(PLATFORM_FILE_FAULT fault)
{
    if (fault != file_fault || !is_name_faulted(fault_name) || !is_faulted_call_due())
        return false;
    (void)note_failure(meet_file_fault());
    return true;
}

// Whether the test seam reads this file as one with a bad place.
bool PLATFORM_FILE::is_read_watched() const
{
    return file_fault == PLATFORM_FILE_FAULT::READ && is_name_faulted(fault_name);
}

// The same for its writes.
bool PLATFORM_FILE::is_write_watched() const
{
    return file_fault == PLATFORM_FILE_FAULT::WRITE && is_name_faulted(fault_name);
}

bool PLATFORM_FILE::failed_as_missing() const
{
    return error_means_nothing_there(failure_error);
}

bool PLATFORM_FILE::note_not_a_file(const std::string& words)
{
    failure_error = 0;
    failure_reason = words;
    return false;
}

bool PLATFORM_FILE::open(std::u16string_view path, PLATFORM_OPEN_MODE mode)
{
    close();
    failure_reason.clear();
    failure_error = 0;
    read_failed = false;
    if (path.empty())
        return false;
    std::string native;
    if (!native_path(path, native))
        return note_failure(NO_SUCH_NAME);
    const int flags = open_flags(mode);
    const bool is_private = mode == PLATFORM_OPEN_MODE::WRITE_PRIVATE;
    if (is_file_faulted(native, PLATFORM_FILE_FAULT::OPEN)
        || (is_inside_shut_folder(native) && is_faulted_call_due()))
        return note_failure(meet_file_fault());
    // Not blocking while it opens: a named pipe would wait for its other
    // end (for ever, for a load), and a pipe opened for writing with no
    // reader fails at once instead (ENXIO).
    const int opened = ::open(native.c_str(), flags | O_CLOEXEC | O_NONBLOCK, is_private ? 0600 : 0666);
    if (opened < 0) {
        const int error = errno;
        if (error_means_nothing_there(error)) {
            // A link to nothing is there, and is no missing file that a
            // mode which makes one might make through it; a look that
            // cannot tell is no missing file either.
            struct stat link {};
            const int look = look_at_native(native, link, /*through_link=*/false);
            if (look == 0 && S_ISLNK(link.st_mode))
                return note_not_a_file("it is a link that leads nowhere");
            return note_failure(look == 0 || error_means_nothing_there(look) ? error : look);
        }
        PLATFORM_FILE_INFO info;
        if (platform_look_at(path, info) == PLATFORM_LOOK::YES && !info.not_a_file.empty())
            return note_not_a_file(info.not_a_file);
        return note_failure(error);
    }
    // Only a regular file is a file here: a folder opens for reading on
    // this system, a pipe or a device would block or never end. A private
    // file left readable by others (or made narrower by the umask) gets the
    // owner's mode before anything is written to it.
    struct stat status {};
    if (fstat(opened, &status) != 0) {
        const int error = errno;
        ::close(opened);
        return note_failure(error);
    }
    if (const std::string not_a_file = not_a_file_words(status.st_mode); !not_a_file.empty()) {
        ::close(opened);
        return note_not_a_file(not_a_file);
    }
    if ((is_private && (status.st_mode & 07777) != 0600 && fchmod(opened, 0600) != 0)
        || fcntl(opened, F_SETFL, fcntl(opened, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(opened);
        return note_failure(error);
    }
    if (flags & O_CREAT)
        folder_changed_for(native);
    fault_name = fault_name_of(native);
    descriptor = opened;
    met_end = false;
    read_ahead_position = read_ahead_fill = 0;
    set_writeback_window(0);
    return true;
}

bool PLATFORM_FILE::create_beside(std::u16string_view target_path, std::u16string& temporary_path)
{
    close();
    failure_reason.clear();
    failure_error = 0;
    read_failed = false;
    if (target_path.empty())
        return false;
    std::string target;
    if (!native_path(target_path, target))
        return note_failure(NO_SUCH_NAME);
    // The new file stands for the one it replaces.
    fault_name = fault_name_of(target);
    NEW_FILE_PERMISSIONS permissions;
    if (!permissions_for(target, permissions, failure_reason))
        return false;
    std::string made;
    const int opened = make_file_beside(target, permissions, made, failure_reason);
    if (opened < 0)
        return false;
    descriptor = opened;
    met_end = false;
    read_ahead_position = read_ahead_fill = 0;
    set_writeback_window(0);
    temporary_path = path_from_native(made);
    return true;
}

int32_t PLATFORM_FILE::read(void* buffer, int32_t n)
{
    if (descriptor < 0 || n < 0)
        return -1;
    auto* out = static_cast<uint8_t*>(buffer);
    int32_t done = 0;
    while (done < n) {
        if (read_ahead_position < read_ahead_fill) {
            int32_t take = read_ahead_fill - read_ahead_position;
            if (take > n - done)
                take = n - done;
            std::memcpy(out + done, read_ahead + read_ahead_position, size_t(take));
            read_ahead_position += take;
            done += take;
            continue;
        }
        // Large requests skip the read-ahead block.
        const bool direct = n - done >= READ_AHEAD_SIZE;
        const bool watched = is_read_watched();
        const ssize_t got = direct ? read_some(descriptor, out + done, size_t(n - done), watched)
                                   : read_some(descriptor, read_ahead, READ_AHEAD_SIZE, watched);
        if (got < 0) {
            (void)note_failure(errno);
            read_failed = true;
            return done > 0 ? done : -1;
        }
        if (got == 0) {
            met_end = true;
            break;
        }
        if (direct) {
            done += int32_t(got);
        } else {
            read_ahead_position = 0;
            read_ahead_fill = int32_t(got);
        }
    }
    return done;
}

bool PLATFORM_FILE::drop_read_ahead()
{
    const int32_t unread = read_ahead_fill - read_ahead_position;
    read_ahead_position = read_ahead_fill = 0;
    if (unread == 0)
        return true;
    return lseek(descriptor, -off_t(unread), SEEK_CUR) >= 0 || note_failure(errno);
}

int32_t PLATFORM_FILE::write(const void* buffer, int32_t n)
{
    if (descriptor < 0 || n < 0)
        return -1;
    if (!drop_read_ahead())
        return -1;
    const int64_t written = write_all(descriptor, static_cast<const uint8_t*>(buffer), n, is_write_watched());
    if (written < n)
        (void)note_failure(errno);
    if (writeback_window > 0 && written > 0) {
        written_since_writeback += written;
        if (written_since_writeback >= writeback_window) {
            start_writeback_before_position(written_since_writeback);
            written_since_writeback = 0;
        }
    }
    return int32_t(written);
}

bool PLATFORM_FILE::seek(int64_t offset, PLATFORM_SEEK from)
{
    if (descriptor < 0)
        return false;
    if (is_call_faulted(PLATFORM_FILE_FAULT::SEEK) || !drop_read_ahead())
        return false;
    const int whence = from == PLATFORM_SEEK::FROM_START ? SEEK_SET
        : from == PLATFORM_SEEK::FROM_CURRENT            ? SEEK_CUR
                                                         : SEEK_END;
    if (lseek(descriptor, off_t(offset), whence) < 0)
        return note_failure(errno);
    met_end = false;
    return true;
}

int64_t PLATFORM_FILE::tell()
{
    if (descriptor < 0)
        return -1;
    if (is_call_faulted(PLATFORM_FILE_FAULT::POSITION))
        return -1;
    const off_t at = lseek(descriptor, 0, SEEK_CUR);
    if (at < 0) {
        (void)note_failure(errno);
        return -1;
    }
    return int64_t(at) - (read_ahead_fill - read_ahead_position);
}

int64_t PLATFORM_FILE::get_size()
{
    if (descriptor < 0)
        return -1;
    if (is_call_faulted(PLATFORM_FILE_FAULT::SIZE))
        return -1;
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        (void)note_failure(errno);
        return -1;
    }
    const bool padded = !padded_file_name.empty() && fault_name == padded_file_name;
    return int64_t(status.st_size) + (padded ? padding_bytes : 0);
}

bool PLATFORM_FILE::sync()
{
    if (descriptor < 0)
        return false;
    if (is_step_faulted(PLATFORM_FILE_STEP::SYNC))
        return note_failure(EIO);
    return fsync(descriptor) == 0 || note_failure(errno);
}

// Offset and length 0 name the whole file. Writeback started this way does
// not wait for the device nor report its errors: sync() still does both.
static void start_writeback_of(int descriptor, int64_t offset, int64_t length)
{
#if defined(__linux__) && defined(SYNC_FILE_RANGE_WRITE)
    (void)sync_file_range(descriptor, off_t(offset), off_t(length), SYNC_FILE_RANGE_WRITE);
#else
    (void)descriptor;
    (void)offset;
    (void)length;
#endif
}

void PLATFORM_FILE::start_writeback()
{
    if (descriptor < 0)
        return;
    written_since_writeback = 0;
    start_writeback_of(descriptor, 0, 0);
}

void PLATFORM_FILE::set_writeback_window(int64_t window)
{
    writeback_window = window > 0 ? window : 0;
    written_since_writeback = 0;
}

void PLATFORM_FILE::start_writeback_before_position(int64_t length)
{
    const off_t end = lseek(descriptor, 0, SEEK_CUR);
    if (end < 0)
        return;
    const int64_t start = int64_t(end) > length ? int64_t(end) - length : 0;
    start_writeback_of(descriptor, start, int64_t(end) - start);
}

bool PLATFORM_FILE::close()
{
    if (descriptor < 0)
        return true;
    // The descriptor is gone whatever close answers; retrying could close
    // a descriptor opened meanwhile.
    const bool faulted = is_step_faulted(PLATFORM_FILE_STEP::CLOSE);
    const bool closed = ::close(descriptor) == 0 ? !faulted || note_failure(EIO) : note_failure(errno);
    descriptor = -1;
    met_end = false;
    read_ahead_position = read_ahead_fill = 0;
    set_writeback_window(0);
    return closed;
}

// [SECTION] Entries

PLATFORM_LOOK platform_look_at(std::u16string_view path, PLATFORM_FILE_INFO& info)
{
    info = PLATFORM_FILE_INFO();
    if (path.empty())
        return PLATFORM_LOOK::NO;
    std::string native;
    if (!native_path(path, native)) {
        info.failure_reason = platform_failure_words(NO_SUCH_NAME);
        return PLATFORM_LOOK::FAILED;
    }
    const auto failed = [&](int error) {
        if (error_means_nothing_there(error))
            return PLATFORM_LOOK::NO;
        info.failure_reason = platform_failure_words(error);
        return PLATFORM_LOOK::FAILED;
    };
    struct stat status {};
    if (const int error = look_at_native(native, status, /*through_link=*/false); error != 0)
        return failed(error);
    if (S_ISLNK(status.st_mode)) {
        info.is_link = true;
        // A link to nothing, or one of links in a loop, which lead nowhere
        // either, is there all the same.
        const int error = look_at_native(native, status, /*through_link=*/true);
        if (error == ELOOP || (error != 0 && error_means_nothing_there(error)))
            return PLATFORM_LOOK::YES;
        if (error != 0)
            return failed(error);
    }
    info.exists = true;
    info.is_folder = S_ISDIR(status.st_mode);
    info.size = int64_t(status.st_size);
    info.last_write = file_time_of(status.st_mtim);
    info.device = uint64_t(status.st_dev);
    info.inode = uint64_t(status.st_ino);
    info.not_a_file = not_a_file_words(status.st_mode);
    return PLATFORM_LOOK::YES;
}

bool platform_is_folder(std::u16string_view path)
{
    PLATFORM_FILE_INFO info;
    return platform_look_at(path, info) == PLATFORM_LOOK::YES && info.is_folder;
}

// Keeps the words for the system's reason where the caller asked for them;
// false, for the caller to answer.
static bool note_change_failure(std::string* reason, int error)
{
    if (reason)
        *reason = platform_failure_words(error);
    return false;
}

bool platform_create_folder(std::u16string_view path, std::string* reason)
{
    std::string native;
    if (path.empty())
        return note_change_failure(reason, ENOENT);
    if (!native_path(path, native))
        return note_change_failure(reason, NO_SUCH_NAME);
    if (mkdir(native.c_str(), 0777) != 0)
        return note_change_failure(reason, errno);
    folder_changed_for(native);
    return true;
}

// The words for the reason a folder could not be made.
static std::string folder_failure_reason(int error)
{
    if (error == EEXIST || error == ENOTDIR)
        return "a file of that name is in the way";
    return platform_failure_words(error);
}

bool platform_create_folder_path(std::u16string_view path, std::string& reason, std::u16string* unseen)
{
    std::string native;
    if (path.empty()) {
        reason = "the name is empty";
        return false;
    }
    if (!native_path(path, native)) {
        reason = platform_failure_words(NO_SUCH_NAME);
        return false;
    }
    // Each folder from the top down; the ones already there are passed.
    size_t end = native[0] == '/' ? 1 : 0;
    while (end <= native.size()) {
        end = native.find('/', end);
        if (end == std::string::npos)
            end = native.size();
        const std::string part = native.substr(0, end);
        struct stat status {};
        const int look = look_at_native(part, status, /*through_link=*/true);
        if (look == 0) {
            if (!S_ISDIR(status.st_mode)) {
                reason = folder_failure_reason(ENOTDIR);
                return false;
            }
        } else if (!error_means_nothing_there(look)) {
            reason = platform_failure_words(look);
            if (unseen)
                *unseen = path_from_native(part);
            return false;
        } else if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            reason = folder_failure_reason(errno);
            return false;
        } else {
            folder_changed_for(part);
        }
        ++end;
    }
    return true;
}

bool platform_remove_folder(std::u16string_view path, std::string* reason)
{
    std::string native;
    if (path.empty())
        return note_change_failure(reason, ENOENT);
    if (!native_path(path, native))
        return note_change_failure(reason, NO_SUCH_NAME);
    if (rmdir(native.c_str()) != 0)
        return note_change_failure(reason, errno);
    folder_changed_for(native);
    forget_scan(native);
    return true;
}

// A change the test seam refuses fails as one the user may not make.
static bool refuse_change(std::string& reason)
{
    reason = platform_failure_words(EACCES);
    return false;
}

bool platform_delete_file(std::u16string_view path, std::string* reason)
{
    std::string native;
    if (path.empty())
        return note_change_failure(reason, ENOENT);
    if (!native_path(path, native))
        return note_change_failure(reason, NO_SUCH_NAME);
    // The test seam refuses as the system would.
    if (!is_file_change_allowed(PLATFORM_FILE_CHANGE::DELETE))
        return note_change_failure(reason, EACCES);
    if (unlink(native.c_str()) != 0)
        return note_change_failure(reason, errno);
    folder_changed_for(native);
    return true;
}

bool platform_rename(std::u16string_view from, std::u16string_view to)
{
    std::string reason;
    return platform_rename(from, to, reason);
}

bool platform_rename(std::u16string_view from, std::u16string_view to, std::string& reason)
{
    reason.clear();
    if (from.empty() || to.empty()) {
        reason = "the name is empty";
        return false;
    }
    std::string source;
    std::string target;
    if (!native_path(from, source) || !native_path(to, target)) {
        reason = platform_failure_words(NO_SUCH_NAME);
        return false;
    }
    if (!is_file_change_allowed(PLATFORM_FILE_CHANGE::RENAME))
        return refuse_change(reason);
    if (rename(source.c_str(), target.c_str()) != 0) {
        reason = platform_failure_words(errno);
        return false;
    }
    // The new name is on the disk only once its folder is; a failure here
    // changes nothing the caller could act on.
    const int folder = ::open(parent_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        ::close(folder);
    }
    folder_changed_for(source);
    folder_changed_for(target);
    forget_scan(source);
    return true;
}

// The copy of platform_copy_file; false, with what failed and why in
// `reason`, when it did not reach `target` whole.
static bool copy_native_file(const std::string& source, const std::string& target, std::string& reason)
{
    const auto failed = [&reason](const char* what, const std::string& why) {
        reason = std::string(what) + ": " + why;
        return false;
    };
    // The test seam knows the new file by the name of the file it will
    // replace, as a file made beside another.
    const bool reads_watched = is_file_faulted(source, PLATFORM_FILE_FAULT::READ);
    const bool writes_watched = is_file_faulted(target, PLATFORM_FILE_FAULT::WRITE);
    // Not blocking while it opens, as PLATFORM_FILE::open: a named pipe
    // would wait for a writer.
    const int input = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (input < 0) {
        const int error = errno;
        // "No such file" would only say again that it is missing.
        if (error_means_nothing_there(error)) {
            reason = "the file is missing";
            return false;
        }
        return failed("the file is there but cannot be read", platform_failure_words(error));
    }
    struct stat status {};
    if (fstat(input, &status) != 0 || fcntl(input, F_SETFL, fcntl(input, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(input);
        return failed("the file is there but cannot be read", platform_failure_words(error));
    }
    if (const std::string not_a_file = not_a_file_words(status.st_mode); !not_a_file.empty()) {
        ::close(input);
        return failed("the file is there but cannot be read", not_a_file);
    }
    std::string made;
    std::string failure;
    const int output = make_file_beside(
        target, { mode_t(status.st_mode & 07777), "the permissions of the file it copies" }, made, failure);
    if (output < 0) {
        ::close(input);
        return failed("the file could not be created", failure);
    }
    bool copied = true;
    std::vector<uint8_t> piece(static_cast<size_t>(FILE_COPY_PIECE_SIZE));
    for (;;) {
        const ssize_t got = read_some(input, piece.data(), piece.size(), reads_watched);
        if (got < 0) {
            copied = failed("the file could not be read", platform_failure_words(errno));
            break;
        }
        if (got == 0)
            break;
        if (write_all(output, piece.data(), got, writes_watched) != got) {
            copied = failed("writing failed", platform_failure_words(errno));
            break;
        }
    }
    ::close(input);
    if (copied && fsync(output) != 0)
        copied = failed("the file could not be written out to the disk", platform_failure_words(errno));
    if (::close(output) != 0 && copied)
        copied = failed("the file could not be closed", platform_failure_words(errno));
    if (copied && !is_file_change_allowed(PLATFORM_FILE_CHANGE::RENAME))
        copied = failed("the file could not be put in place", platform_failure_words(EACCES));
    if (copied && rename(made.c_str(), target.c_str()) != 0)
        copied = failed("the file could not be put in place", platform_failure_words(errno));
    if (!copied)
        unlink(made.c_str());
    folder_changed_for(target);
    return copied;
}

bool platform_copy_file(std::u16string_view from, std::u16string_view to, std::string* reason)
{
    std::string source;
    std::string target;
    std::string why;
    bool copied = false;
    if (from.empty() || to.empty())
        why = platform_failure_words(ENOENT);
    else if (!native_path(from, source) || !native_path(to, target))
        why = platform_failure_words(NO_SUCH_NAME);
    else
        copied = copy_native_file(source, target, why);
    if (!copied && reason)
        *reason = why;
    return copied;
}

std::u16string platform_make_private_folder(std::u16string_view prefix)
{
    std::string pattern;
    if (!path_to_native(prefix, pattern))
        return {};
    pattern += "XXXXXX";
    if (!mkdtemp(pattern.data()))
        return {};
    folder_changed_for(pattern);
    return path_from_native(pattern);
}

// [SECTION] Listing

PLATFORM_FOLDER_VISITOR::~PLATFORM_FOLDER_VISITOR() = default;

// The listing of platform_list_folder; false, with the system's error in
// `error` (0 when the visitor stopped it), when it did not list every entry.
static bool list_native_folder(const std::string& native, PLATFORM_FOLDER_VISITOR& visitor, int& error)
{
    error = 0;
    if ((is_file_faulted(native, PLATFORM_FILE_FAULT::LIST) || is_listing_shut(native)) && is_faulted_call_due()) {
        error = meet_file_fault();
        return false;
    }
    DIR* folder = opendir(native.c_str());
    if (!folder) {
        error = errno;
        return false;
    }
    const std::string prefix = native == "/" ? native : native + "/";
    bool complete = true;
    for (;;) {
        errno = 0;
        const dirent* found = readdir(folder);
        if (!found) {
            error = errno;
            complete = error == 0;
            break;
        }
        if (std::strcmp(found->d_name, ".") == 0 || std::strcmp(found->d_name, "..") == 0)
            continue;
        const std::string full = prefix + found->d_name;
        PLATFORM_FOLDER_ENTRY entry;
        entry.name = path_from_native(found->d_name);
        entry.is_hidden = found->d_name[0] == '.';
        struct stat status {};
        if (const int look = look_at_native(full, status, /*through_link=*/false); look != 0) {
            if (error_means_nothing_there(look))
                continue; // gone meanwhile
            // There, but not to be looked at: as the listing gives it.
            entry.is_folder = found->d_type == DT_DIR;
            entry.is_link = found->d_type == DT_LNK;
        } else {
            if (S_ISLNK(status.st_mode)) {
                entry.is_link = true;
                struct stat target {};
                if (look_at_native(full, target, /*through_link=*/true) == 0)
                    status = target;
            }
            entry.is_folder = S_ISDIR(status.st_mode);
            entry.last_write = file_time_of(status.st_mtim);
        }
        if (!visitor.visit(entry)) {
            complete = false;
            break;
        }
    }
    closedir(folder);
    return complete;
}

bool platform_list_folder(std::u16string_view path, PLATFORM_FOLDER_VISITOR& visitor, std::string* reason)
{
    if (path.empty())
        return note_change_failure(reason, ENOENT);
    std::string native;
    if (!native_path(path, native))
        return note_change_failure(reason, NO_SUCH_NAME);
    int error = 0;
    if (list_native_folder(native, visitor, error))
        return true;
    if (reason)
        *reason = error != 0 ? platform_failure_words(error) : std::string();
    return false;
}

// [SECTION] Names that differ only in case
//
// A folder's names are kept folded (the system's own case tables, as
// FILE_NAME compares them) and sorted, so a lookup is a binary search. A
// scan stays valid while the folder's change times stay as they were; this
// layer also forgets a scan itself whenever it changes the folder, since a
// coarse file-system clock may not show a change made within the same tick.

struct SCANNED_NAME {
    std::u16string folded;
    std::u16string real;
};

class SCANNED_NAME_SORTER final : public SORTER<SCANNED_NAME*> {
public:
    int compare(SCANNED_NAME* const* a, SCANNED_NAME* const* b) override
    {
        const int by_folded = (*a)->folded.compare((*b)->folded);
        return by_folded != 0 ? by_folded : (*a)->real.compare((*b)->real);
    }
};

struct FOLDER_SCAN {
    std::string folder;
    struct timespec modified {};
    struct timespec changed {};
    ino_t inode = 0;
    DEL_STEP_ARRAY<SCANNED_NAME*, int32_t, 64> names;
};

// Enough for the folders a program works in at one time; the oldest goes
// first.
static constexpr int32_t MOST_SCANS_KEPT = 16;

static DEL_STEP_ARRAY<FOLDER_SCAN*, int32_t, 8>& scans()
{
    // Never destroyed: a lookup at exit still finds it.
    static auto* list = new DEL_STEP_ARRAY<FOLDER_SCAN*, int32_t, 8>();
    return *list;
}

static std::u16string folded(std::u16string_view name)
{
    std::u16string text(name);
    for (char16_t& unit : text)
        unit = to_lower_char(unit);
    return text;
}

static int32_t find_scan(const std::string& folder)
{
    for (int32_t i = 0; i < scans().get_count(); ++i)
        if (scans().get(i)->folder == folder)
            return i;
    return -1;
}

static void forget_scan(const std::string& folder)
{
    const int32_t index = find_scan(folder);
    if (index >= 0)
        scans().remove(index);
}

static bool same_time(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

class SCAN_COLLECTOR final : public PLATFORM_FOLDER_VISITOR {
public:
    explicit SCAN_COLLECTOR(FOLDER_SCAN& scan) : scan(scan) { }
    bool visit(const PLATFORM_FOLDER_ENTRY& entry) override
    {
        scan.names.add(new SCANNED_NAME { folded(entry.name), entry.name });
        return true;
    }

private:
    FOLDER_SCAN& scan;
};

// The folder's scan, made anew when it changed; null, with the system's
// error in `error` (ENOTDIR for an entry that is no folder), when the folder
// could not be looked at or listed (`listed` false for the look).
static FOLDER_SCAN* up_to_date_scan(const std::string& folder, int& error, bool& listed)
{
    listed = false;
    struct stat status {};
    error = look_at_native(folder, status, /*through_link=*/true);
    if (error != 0 || !S_ISDIR(status.st_mode)) {
        if (error == 0)
            error = ENOTDIR;
        forget_scan(folder);
        return nullptr;
    }
    const int32_t index = find_scan(folder);
    if (index >= 0) {
        FOLDER_SCAN* scan = scans().get(index);
        if (same_time(scan->modified, status.st_mtim) && same_time(scan->changed, status.st_ctim)
            && scan->inode == status.st_ino)
            return scan;
        scans().remove(index);
    }
    auto* scan = new FOLDER_SCAN;
    scan->folder = folder;
    scan->modified = status.st_mtim;
    scan->changed = status.st_ctim;
    scan->inode = status.st_ino;
    SCAN_COLLECTOR collector(*scan);
    listed = true;
    if (!list_native_folder(folder, collector, error)) {
        delete scan;
        return nullptr;
    }
    SCANNED_NAME_SORTER sorter;
    scan->names.sort(sorter);
    if (scans().get_count() >= MOST_SCANS_KEPT)
        scans().remove(0);
    scans().add(scan);
    return scan;
}

PLATFORM_LOOK platform_find_name_ignoring_case(
    std::u16string_view folder_path, std::u16string_view name, std::u16string& real, std::string& reason)
{
    real.clear();
    if (folder_path.empty() || name.empty())
        return PLATFORM_LOOK::NO;
    int error = 0;
    bool listed = false;
    std::string native;
    FOLDER_SCAN* scan = native_path(folder_path, native) ? up_to_date_scan(native, error, listed) : nullptr;
    if (native.empty())
        error = NO_SUCH_NAME;
    if (!scan) {
        if (error_means_nothing_there(error))
            return PLATFORM_LOOK::NO;
        reason = std::string(listed ? "could not be listed: " : "could not be looked at: ")
            + platform_failure_words(error);
        return PLATFORM_LOOK::FAILED;
    }
    const std::u16string key = folded(name);
    // The first name whose folded form is not below the key.
    int32_t low = 0;
    int32_t high = scan->names.get_count();
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (scan->names.get(middle)->folded < key)
            low = middle + 1;
        else
            high = middle;
    }
    if (low >= scan->names.get_count() || scan->names.get(low)->folded != key)
        return PLATFORM_LOOK::NO;
    real = scan->names.get(low)->real;
    return PLATFORM_LOOK::YES;
}

// [SECTION] Machine and program

std::u16string platform_computer_name()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return utf8_to_utf16(name);
}

std::u16string platform_executable_path()
{
    char path[PATH_MAX + 1] = {};
    const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    if (length <= 0)
        return {};
    return path_from_native(std::string_view(path, size_t(length)));
}

std::u16string platform_absolute_folder_path(std::u16string_view path)
{
    if (path.empty())
        return {};
    std::u16string absolute(path);
    if (absolute[0] != u'/') {
        char working[PATH_MAX + 1] = {};
        if (!getcwd(working, PATH_MAX))
            return {};
        std::u16string folder = path_from_native(working);
        if (folder.empty() || folder.back() != u'/')
            folder += u'/';
        absolute = folder + absolute;
    }
    if (absolute.back() != u'/')
        absolute += u'/';
    return absolute;
}
