#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The file system as the folders and file streams see it: files opened,
// read, written, positioned and closed; entries tested, listed, created,
// renamed, copied and removed. Paths are the system's UTF-16 texts with "/"
// as separator; they become the system's bytes here and nowhere else, a
// byte that is not UTF-8 carried as utf8.h's path_from_native carries it,
// and a name listed comes back the same way. A path that no name on the
// system is (path_to_native) reaches no entry: every call on it fails, as
// one the system refused, with the reason "the name holds characters the
// file system does not take". Nothing reports to the user: a failure is a
// false answer (or -1, or an empty text).
//
// Names are compared without regard to case by the folder code; on a
// case-sensitive file system it asks platform_find_name_ignoring_case for
// the real name of an entry, which scans a folder once and keeps the scan
// until the folder changes.

// How a file is opened; the comments name the C library mode each stands
// for.
enum class PLATFORM_OPEN_MODE {
    READ,              // "rb": an existing file, for reading
    WRITE,             // "wb": created or emptied, for writing
    UPDATE,            // "r+b": an existing file, for reading and writing
    CREATE_FOR_UPDATE, // "w+b": created or emptied, for reading and writing
    APPEND,            // "ab": created when missing; every write goes to the end
    // "wb" for a file only its owner may read or write: created with mode
    // 0600 (an existing one is set to it), and a link at its name is
    // refused rather than followed.
    WRITE_PRIVATE,
};

enum class PLATFORM_SEEK { FROM_START, FROM_CURRENT, FROM_END };

// The calls the test seam can make fail (set_platform_file_fault, below).
enum class PLATFORM_FILE_FAULT { OPEN, READ, WRITE, SEEK, SIZE, POSITION, LOOK, LIST, SHUT };

// One open file. Reads go through a small read-ahead block, so reading a
// text file a character at a time does not cost a system call per
// character; writes go straight to the system, so a failed write is seen by
// the write that failed.
class PLATFORM_FILE {
public:
    static constexpr int32_t READ_AHEAD_SIZE = 4096;

    PLATFORM_FILE() = default;
    PLATFORM_FILE(const PLATFORM_FILE&) = delete;
    PLATFORM_FILE& operator=(const PLATFORM_FILE&) = delete;
    // Closes the file when it is still open.
    ~PLATFORM_FILE();

    [[nodiscard]] bool open(std::u16string_view path, PLATFORM_OPEN_MODE mode);
    // A new, empty file with a unique hidden name in the folder of
    // `target_path` (".name.new-" and six letters or digits), open for
    // writing, with the permissions the target has (or new files get),
    // always readable and writable by its owner, the user saving. Its
    // path goes to `temporary_path`. False, with nothing left behind, also
    // when the new file cannot be given those permissions.
    [[nodiscard]] bool create_beside(std::u16string_view target_path, std::u16string& temporary_path);
    bool is_open() const { return descriptor >= 0; }

    // The bytes read: fewer than n only at the end of the file or after an
    // error; -1 when nothing could be read because of an error.
    int32_t read(void* buffer, int32_t n);
    // A read since opening met an error of the system (an input or output
    // error, say), not the end of the file: get_failure_reason tells which.
    bool has_read_failed() const { return read_failed; }
    // The bytes written: fewer than n only after an error.
    int32_t write(const void* buffer, int32_t n);
    // A seek, a position or a size the system does not give is a failure
    // like a read's: get_failure_reason tells why.
    [[nodiscard]] bool seek(int64_t offset, PLATFORM_SEEK from);
    // -1 on failure.
    int64_t tell();
    // -1 on failure.
    int64_t get_size();
    // Set by a read that met the end of the file, cleared by seeking.
    bool has_met_end() const { return met_end; }
    // Pushes the written bytes to the storage device.
    [[nodiscard]] bool sync();
    // Asks the system to start putting the file's written bytes on the
    // storage device and returns without waiting for them, so that the
    // device works while the program goes on; a later sync() then has
    // little left to wait for. Only a hint: where the system cannot, or
    // when it refuses, nothing happens.
    void start_writeback();
    // From now on, whenever another `window` bytes have been written, starts
    // the writeback of those bytes as start_writeback does (the range ending
    // at the file position, which is exact for a file written front to back).
    // 0 or less: never, as on opening.
    void set_writeback_window(int64_t window);
    // False when the system reports an error on closing (a delayed write
    // error, on some file systems). Closing a closed file answers true.
    bool close();
    // Why the last open, create_beside, read, write, sync or close that
    // failed did, in the program's words ("no space is left on the device",
    // "it is a named pipe, not a file"); empty when none has since the file
    // was opened, or the failure had no reason from the system.
    const std::string& get_failure_reason() const { return failure_reason; }
    // Whether the last open failed because nothing of that name is there
    // (rather than something there that cannot be opened: a link that
    // leads nowhere is there).
    bool failed_as_missing() const;

private:
    // Gives unread read-ahead bytes back to the file position, before a
    // write or a seek.
    bool drop_read_ahead();

    // Starts the writeback of the `length` bytes before the file position.
    void start_writeback_before_position(int64_t length);

    // Keeps the system's reason for the failure; false, for the caller to
    // answer.
    bool note_failure(int error);
    // Whether the test seam fails this call of the kind on this file; the
    // error is then noted.
    bool is_call_faulted(PLATFORM_FILE_FAULT fault);
    bool is_read_watched() const;
    bool is_write_watched() const;
    // The same for an entry that is there and is no regular file.
    bool note_not_a_file(const std::string& words);

    int descriptor = -1;
    bool met_end = false;
    bool read_failed = false;
    // The name the test seam knows the file by: the last part of its path
    // (a file made beside another bears that one's name).
    std::string fault_name;
    // The error number of the last failure; 0 when it had none.
    int failure_error = 0;
    std::string failure_reason;
    int64_t writeback_window = 0;
    // Written since the last writeback was started.
    int64_t written_since_writeback = 0;
    int32_t read_ahead_position = 0;
    int32_t read_ahead_fill = 0;
    uint8_t read_ahead[READ_AHEAD_SIZE];
};

// The system's reason for a failure (an errno value) in the program's words,
// lower case, to follow a colon: "permission denied" (EACCES), "operation
// not permitted" (EPERM), "it cannot be moved to another file system"
// (EXDEV) ... Every error a file call is known to give has words of its own;
// any other is the C library's description with its number.
std::string platform_failure_words(int error);

// Last change of an entry, in universal time (not converted to local time).
struct PLATFORM_FILE_TIME {
    int32_t year = 1900;
    int32_t month = 1; // 1 .. 12
    int32_t day = 1;   // 1 .. 31
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    bool is_valid = false;
};

// The answer of a look at the file system. A look the system could not
// make (no rights to a folder on the way, an input or output error ...) is
// FAILED, with the system's reason: never taken for a yes or a no. "Nothing
// there" is the system's own answer alone: no such entry, or a file
// standing where a folder on the way should be, below which nothing can be.
enum class PLATFORM_LOOK : uint8_t { YES, NO, FAILED };

struct PLATFORM_FILE_INFO {
    bool exists = false;
    // A folder, or a link to one.
    bool is_folder = false;
    // A symbolic link (whatever it points to, even nothing).
    bool is_link = false;
    int64_t size = 0;
    PLATFORM_FILE_TIME last_write;
    // Which entry of which file system it is (a link's is what it leads
    // to): two paths with the same are one entry.
    uint64_t device = 0;
    uint64_t inode = 0;
    // Why what stands there is no file the program can read or replace, in
    // the program's words ("a folder of that name is in the way", "it is a
    // named pipe, not a file" ...); empty for a regular file, a link to one,
    // a link to nothing, or nothing.
    std::string not_a_file;
    // Why the system could not look, in the program's words, when it could
    // not.
    std::string failure_reason;
    // What failed was a folder the entry was looked for in (its look or its
    // listing, while a name that differs only in case was sought), not the
    // entry: `failure_reason` then names that folder, and no file that may
    // not be there.
    bool folder_failed = false;
};

// What stands at the path: YES for a file, a folder or a link (a link to
// nothing too: `exists` is then false but `is_link` true), NO for nothing,
// FAILED when the system could not look at it or at what a link leads to
// (the reason in `info.failure_reason`).
PLATFORM_LOOK platform_look_at(std::u16string_view path, PLATFORM_FILE_INFO& info);
// True when a look found a folder (or a link to one) at the path; false for
// anything else, and when the system could not look: for a move into it or
// a making of it, which then fails on its own.
bool platform_is_folder(std::u16string_view path);

// An existing folder is not an error here: the caller tests for the folder
// afterwards. On failure `reason`, when given, says why in the program's
// words ("permission denied", "a file of that name is in the way" ...).
bool platform_create_folder(std::u16string_view path, std::string* reason = nullptr);
// Makes the folder and every missing folder above it; an existing folder is
// no error. False when one cannot be made, with the reason in the
// program's words in `reason` ("permission denied", "a file of that name
// is in the way" ...), or when the system could not look at one of them,
// whether it is there or not: that folder's path then goes to `unseen`,
// when given, and the system's reason to `reason`; nothing is made there.
bool platform_create_folder_path(
    std::u16string_view path, std::string& reason, std::u16string* unseen = nullptr);
// The folder must be empty; a link is never followed. On failure
// `reason`, when given, says why, as for platform_create_folder.
bool platform_remove_folder(std::u16string_view path, std::string* reason = nullptr);
// Removes a file or a link (never what a link points to). On failure
// `reason`, when given, says why, as for platform_create_folder.
bool platform_delete_file(std::u16string_view path, std::string* reason = nullptr);
// Replaces an existing `to` in one step, and pushes the change of the
// folder to the storage device.
bool platform_rename(std::u16string_view from, std::u16string_view to);
// The same, with the reason for a failure in the program's words in
// `reason`.
bool platform_rename(std::u16string_view from, std::u16string_view to, std::string& reason);
// The most bytes a copy, or a long run of bytes held in memory, hands the
// system in one read or write: a file of any size goes a piece at a time,
// and a copy never holds more than one piece of it.
constexpr int32_t FILE_COPY_PIECE_SIZE = 1024 * 1024;

// Copies into a new file beside `to`, a piece at a time, then renames it
// over `to`: a copy that fails half way leaves an existing `to` as it was.
// The copy has the permissions of `from`, always readable and writable by
// its owner. On failure `reason`, when given, says what failed and the
// system's reason, in the program's words ("the file could not be read:
// the device reported an input or output error", "writing failed: no space
// is left on the device").
bool platform_copy_file(std::u16string_view from, std::u16string_view to, std::string* reason = nullptr);
// Makes a new folder only this user can enter, named from `prefix` and six
// random characters (`prefix` is a full path up to the random part). The
// new folder's path, or the empty text on failure.
std::u16string platform_make_private_folder(std::u16string_view prefix);

struct PLATFORM_FOLDER_ENTRY {
    std::u16string name;
    bool is_folder = false;
    bool is_link = false;
    // A name that starts with a dot, hidden by convention.
    bool is_hidden = false;
    PLATFORM_FILE_TIME last_write;
};

class PLATFORM_FOLDER_VISITOR {
public:
    virtual ~PLATFORM_FOLDER_VISITOR();
    // False stops the listing.
    virtual bool visit(const PLATFORM_FOLDER_ENTRY& entry) = 0;
};

// Every entry of the folder except "." and "..", in the system's order. An
// entry the system lists but will not let be looked at is still listed, as
// the listing gives it (a folder, a link or else a file), with no time: it
// is there, and what is done with it meets the system's own answer. False
// when the folder cannot be read whole (or a visitor stopped it); the
// system's reason, in the program's words, then goes to `reason` when
// given (empty when a visitor stopped it).
bool platform_list_folder(
    std::u16string_view path, PLATFORM_FOLDER_VISITOR& visitor, std::string* reason = nullptr);

// The real name of the entry of `folder_path` whose name equals `name`
// ignoring case, into `real`: YES. NO when there is none (or no such
// folder), FAILED when the folder could not be looked at or listed, with
// `reason` saying which, as words to follow the folder's name ("could not
// be listed: the device reported an input or output error"). When several match, the one first in byte order. One scan
// per folder is kept and used again until the folder's modification time
// changes or this layer changes the folder itself.
PLATFORM_LOOK platform_find_name_ignoring_case(
    std::u16string_view folder_path, std::u16string_view name, std::u16string& real, std::string& reason);

std::u16string platform_computer_name();
// The full path of the running program file; empty when unknown.
std::u16string platform_executable_path();
// The path as an absolute folder path with its trailing "/": a relative
// path is taken from the working folder. Empty for an empty path, or when
// the working folder is unknown.
std::u16string platform_absolute_folder_path(std::u16string_view path);

// Test seam: every write of this layer after `bytes` more bytes fails as on
// a full disk. A negative count removes the limit.
void set_platform_write_limit(int64_t bytes);

// Test seam: from now on a read or a write of this layer that hands the
// system more than `bytes` bytes at once fails, moving nothing, as a count
// the system does not accept ("the system does not accept this request"):
// a copy of a file larger than that shows it went in pieces. A negative
// count removes the limit.
void set_platform_transfer_limit(int64_t bytes);

// What the file layer asked of the system while the test seam kept its
// record: the most bytes one read and one write asked for, and the most
// bytes read with no write between them, which is the most a copy held
// at once of what it read, however it read it.
struct PLATFORM_TRANSFER_RECORD {
    int64_t largest_read = 0;
    int64_t largest_write = 0;
    int64_t most_read_before_a_write = 0;
};

// Test seam: from now on the reads and writes of this layer are recorded,
// until platform_stop_transfer_record gives the record.
void platform_start_transfer_record();
PLATFORM_TRANSFER_RECORD platform_stop_transfer_record();

// Test seam: from now on a file named `name` (the last part of its path)
// measures `bytes` more than it holds, as a file padded past its end would
// (a damaged one, past 2 GiB): only its size says so, and a read past what
// it holds meets its end. An empty name removes the padding.
void set_platform_file_padding(std::string_view name, int64_t bytes);

// Test seam: while set, a new file made beside another (create_beside)
// cannot be given that file's permissions, as on a file system that
// refuses them.
void set_platform_permissions_refused(bool refused);

// Test seam: from now on the `nth` sync (or close) of a file of this layer
// (1 for the next) fails as when the device reports an input or output
// error; a close still lets go of the file. 0 or less fails none.
enum class PLATFORM_FILE_STEP { SYNC, CLOSE };
void set_platform_file_step_fault(PLATFORM_FILE_STEP step, int32_t nth);

// Test seam for files that are there and cannot be read, positioned or
// measured: from now on, a file named `name` (the last part of its path; a
// new file made beside one to replace it bears that one's name) meets the
// fault with the system error `error`:
//   OPEN      opening it fails (a file of no rights, too many open files
//             ...); with `once` only the next open does;
//   READ      it reads as a disk with a bad place at byte `offset`: a read
//             from the system stops short before it, and one that starts
//             there fails (an input or output error). With `once`, only the
//             first read that starts at `offset` fails, as a device that
//             reads it at the next try, and no read stops short;
//   WRITE     it is written as a disk with a bad place at byte `offset`: a
//             write that reaches it moves the bytes before it and fails
//             there; with `once` only the first such write does;
//   SEEK      a seek,
//   SIZE      a size query,
//   POSITION  a position query: the calls of that kind on such files pass
//             `offset` times, then fail, each later one too unless `once`;
//   LOOK      a look at an entry by its path (what stands there and what a
//             link leads to, the look at each entry of a listing, at a
//             folder before its names are scanned or made): as SEEK;
//   LIST      the listing of a folder by that name (its last part), for
//             its entries or for a scan of its names: as SEEK, the
//             listing failing as a read of the folder's names would.
//   SHUT      a folder by that name (its last part) shut to the user, as
//             one of mode 000 is to all but the superuser: its listing,
//             and every look at and every open of an entry inside it (at
//             any depth) fail, as SEEK; the folder itself is seen.
// The name "*" stands for every file and folder, so that a test can walk a
// fault over every place of a whole load or save. A fault with `once` is
// gone once met. An empty name removes the fault.
void set_platform_file_fault(
    std::string_view name, PLATFORM_FILE_FAULT fault, int error, int64_t offset = 0, bool once = false);
// Whether the fault set is still there: false once a fault with `once` was
// met (or none is set), so that a test walking over the places of a fault
// knows when it walked past the last.
bool is_platform_file_fault_set();

// Test seam for saves that a failure or a crash must not tear: the hook is
// asked before every rename and every deletion of a file this layer makes
// (platform_rename, platform_delete_file and the rename that ends
// platform_copy_file). Answering false makes that change fail as the system
// would refuse it, changing nothing, for the reason "permission denied";
// the hook may also end the process there, as a crash would. Null, as at
// start, asks nothing.
enum class PLATFORM_FILE_CHANGE { RENAME, DELETE };
using PLATFORM_FILE_CHANGE_HOOK = bool (*)(PLATFORM_FILE_CHANGE change);
void set_platform_file_change_hook(PLATFORM_FILE_CHANGE_HOOK hook);
