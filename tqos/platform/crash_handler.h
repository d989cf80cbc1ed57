#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The signal side of the crash handler: what runs after a fatal fault
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT).
//
// The fault may strike anywhere, inside malloc with its lock held and its
// lists half changed included, so the handler allocates nothing, takes no
// lock and calls only async-signal-safe functions (open, write, read,
// close, clock_gettime, fork, execve, waitpid, _exit), plus the dynamic
// linker's symbol lookup through backtrace_symbols_fd. Ordinary code
// prepares everything else beforehand (PLATFORM_CRASH_FACTS: the folder,
// the dump's name with its date and time left open, the message texts);
// crash_report.h does that whenever a fact changes.
//
// After a fault, on an alternate stack (a stack overflow leaves no room on
// the stack that overflowed), in this order:
//   1  the local date and time complete the dump's name: the clock's
//      seconds, shifted by the UTC offset worked out when the facts were
//      set (the time zone cannot be asked after a fault: localtime_r may
//      lock and read files)
//   2  the dump file in the folder (its content below)
//   3  a short report on standard error: program, signal, faulting
//      address, and the frames with their symbols
//   4  the reports of earlier faults move one number up ("crash
//      report.txt" becomes "crash report 1.txt" ...), the oldest of the
//      PLATFORM_CRASH_REPORTS_KEPT giving way; the dumps of earlier faults
//      go with their reports, so that the newest of them stay beside the
//      reports kept (platform_remove_earlier_crash_dumps)
//   5  when the program has a report helper (run_program has): a fresh copy
//      of the program, started with CRASH_REPORT_REQUEST, writes "crash
//      report.txt" through the system's report writer (crash_report.h) and
//      shows the message box; the handler waits for it. A fresh process can
//      allocate, translate, undecorate names and open a window, none of
//      which this one may do any more
//   6  what no helper did, the handler does itself: "crash report.txt" in
//      the same text form (with the names as the linker gives them), and
//      the message on standard error
//   7  the notice for the next start (notice_name): the path of the report,
//      or of the dump when no report was written, or nothing when neither
//      was
//   8  _exit(128 + signal number)
// The faulting code is never returned to, and the program's ordinary end
// never runs: shutting down on corrupt state could hang or damage the
// user's files. The exit status is never 0.
//
// The dump: a small UTF-8 text file, readable by people and by the report
// helper, lines ending in a line feed:
//   crash dump of <program> <version>
//   time <year>.<month>.<day> <hour>.<minute>.<second>
//   system <the machine, as the system information describes it>
//   signal <number> <name> code <si_code>
//   address 0x<16 hex digits>        the faulting address (si_addr)
//   instruction 0x<16 hex digits>    the program counter at the fault
//   stack 0x<16 hex digits>          the stack pointer at the fault
//   frames <n>
//   <n lines as backtrace_symbols_fd writes them, innermost first, starting
//    at the faulting frame: "/path/program(symbol+0x1a)[0x55d0c0ffee00]";
//    each outer frame at its return address less one, inside its call. A
//    stack deeper than 128 frames keeps its 64 innermost and its 64
//    outermost, with the line "... <count> frames left out ..." between
//    them (counted in n)>
//   stack words <n>
//   <address>: <word> <word> <word> <word>    (up to 64 words from the
//                                               stack pointer up, in hex)
//   end
// The program counter and stack pointer are 0 on a processor the handler
// does not know. The stack words are what a debugger would show first: the
// return addresses and locals of the faulting frames.

// What the handler writes and where, as UTF-8 texts, each ending in a 0
// byte. An empty folder writes no files.
struct PLATFORM_CRASH_FACTS {
    static constexpr size_t PATH_SIZE = 1024;
    static constexpr size_t NAME_SIZE = 256;
    static constexpr size_t TEXT_SIZE = 2048;

    // Where the dump and the report go, with its trailing "/".
    char folder[PATH_SIZE] = {};
    // The dump's file name with the local date and time as markers: the
    // bytes 1 (year), 2 (month), 3 (day), 4 (hour), 5 (minute) and
    // 6 (second) each stand for that number in decimal, at least two digits.
    char dump_name_template[NAME_SIZE] = {};
    // The report's file name; the reports of earlier faults are numbered
    // after it.
    char report_name[NAME_SIZE] = {};
    // The notice's file name.
    char notice_name[NAME_SIZE] = {};
    // The dump's first line and the report on standard error name them.
    char program_name[NAME_SIZE] = {};
    char version[NAME_SIZE] = {};
    // The machine, for the dump: "Linux Version 6.1.0.18, 8 processors,
    // 15890 MB".
    char system[NAME_SIZE] = {};
    // The message: its title, and its text for a run whose dump was written
    // and for one whose dump was not.
    char title[NAME_SIZE] = {};
    char written_text[TEXT_SIZE] = {};
    char not_written_text[TEXT_SIZE] = {};
    // Whether the running program answers CRASH_REPORT_REQUEST.
    bool has_report_helper = false;
};

// The reports kept: the newest under the report's name, the earlier ones
// numbered 1 (the one before) to 4.
inline constexpr int PLATFORM_CRASH_REPORTS_KEPT = 5;

// Installs the handler for the five signals on its alternate stack, keeping
// the actions and the alternate stack it replaces. False when an action
// could not be set (the handler is then not installed). Installing twice
// changes nothing. Under AddressSanitizer the handler replaces the
// sanitiser's own (which it allows by default); a test that wants the
// sanitiser's report simply does not install it.
bool platform_install_crash_handler();
// Puts back what the install replaced.
void platform_remove_crash_handler();
bool platform_is_crash_handler_installed();

// Copies the facts into the handler's own storage, with the local time's
// UTC offsets from now on (platform_utc_offsets). Safe at any time, as often
// as a fact changes: the handler always sees one whole set, old or new.
void platform_set_crash_facts(const PLATFORM_CRASH_FACTS& facts);

// [SECTION] Pieces of the handler (all async-signal-safe)

struct PLATFORM_CRASH_TIME {
    int32_t year = 1970;
    int32_t month = 1; // 1 .. 12
    int32_t day = 1;   // 1 .. 31
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

// The local time's offset from universal time (seconds, east positive) at
// `now`, and its next change within a year (summer time beginning or
// ending), so that a run that crosses the change still names its dump by
// the local time.
struct PLATFORM_UTC_OFFSETS {
    int32_t offset = 0;
    int64_t change_at = INT64_MAX; // seconds since 1970; none within a year
    int32_t offset_after_change = 0;
};
// Not for the handler: it asks the time zone.
PLATFORM_UTC_OFFSETS platform_utc_offsets(int64_t now);
int32_t platform_utc_offset_at(const PLATFORM_UTC_OFFSETS& offsets, int64_t seconds);

// The date and time `seconds` after 1970-01-01 00:00 UTC, moved by
// `utc_offset` seconds (east positive), in the Gregorian calendar.
PLATFORM_CRASH_TIME platform_crash_time(int64_t seconds, int32_t utc_offset);

// The name with its markers filled (see dump_name_template) into `out`,
// ending in a 0 byte. The length, or -1 (and `out` empty) when it does not
// fit in `size` bytes.
int32_t platform_fill_dump_name(const char* name_template, const PLATFORM_CRASH_TIME& time, char* out, size_t size);

// Removes the dumps of earlier faults from `folder` (its path, with the
// trailing "/") but the newest PLATFORM_CRASH_REPORTS_KEPT - 1, whose
// reports are kept beside the new fault's. A dump of the program is a
// regular file whose name the template gives for any version and any
// date and time; they are ordered by the date and time in their names, and
// dumps of the same second as the last one kept stay with it. `this_dump`
// (the new fault's dump, a name in the folder; may be empty) is neither
// counted nor removed. Links, folders and every other file are left alone.
void platform_remove_earlier_crash_dumps(const char* folder, const char* dump_name_template, const char* this_dump);

// The symbol of one frame line of backtrace_symbols_fd:
// "/bin/prog(_ZN3FOO3barEv+0x1a)[0x5581]" gives "_ZN3FOO3barEv". Empty
// when the line names no symbol ("/bin/prog(+0x1a)[0x5581]", "[0x5581]").
std::string_view platform_frame_symbol(std::string_view line);

// The number of frames the dump's line "... <count> frames left out ..."
// gives; false for any other line.
bool platform_frames_left_out(std::string_view line, uint64_t& count);

// [SECTION] The report helper

// The program run as the report helper gets: CRASH_REPORT_REQUEST, the
// dump's path (empty when no dump was written), the folder's path, the
// message's title and its text; CRASH_REPORT_ARGUMENT_COUNT arguments with
// the program's own. It answers CRASH_REPORT_WRITTEN or
// CRASH_REPORT_NOT_WRITTEN, both after it has shown the message.
inline constexpr const char* CRASH_REPORT_REQUEST = "--tq-crash-report";
inline constexpr int CRASH_REPORT_ARGUMENT_COUNT = 6;
inline constexpr int CRASH_REPORT_WRITTEN = 0;
inline constexpr int CRASH_REPORT_NOT_WRITTEN = 2;

// A C++ symbol as people read it ("_ZN3FOO3barEv" gives "FOO::bar()"); any
// other symbol as it is. Not for the signal handler: it allocates.
std::string platform_undecorate_symbol(std::string_view symbol);
