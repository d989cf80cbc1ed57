#pragma once
#include "tqos/containers/step_array.h"
#include "tqos/system/forward.h"
#include "tqos/text/string.h"

#include <cstdint>

struct LOCAL_DATE_TIME;

// What a fatal fault leaves behind: a dump file named after the program,
// its version and the local date and time, a "crash report.txt" with the
// call stack, and a message that tells the user where they are.
//
// The signal side (tqos/platform/crash_handler.h) may do nothing but write
// prepared bytes, so this side prepares them in ordinary code, and writes
// the report through the classes below in a fresh process.
//
//   run_program
//     install_crash_handler    the signal side, with the program file's
//                              name and the application folder
//     application start
//     prepare_crash_report     the kernel's short name and version, the
//                              user folder, the texts in the active language
//     main loop, application end, remove_crash_handler
//   after a fault, the signal side writes the dump, then starts the
//   program again as the report helper:
//     run_program -> is_crash_report_request -> run_crash_report_request
//       LINUX_CRASH_HANDLER on the dump -> capture -> write_crash_report
//       -> the "Application Error" box
//
// The run that faulted never returns to its ordinary end and never exits
// with 0 (crash_handler.h).

// [SECTION] STACK_FRAME and CALL_STACK

class STACK_FRAME {
public:
    // No function, no file, line 0.
    STACK_FRAME() = default;
    STACK_FRAME(const STRING& function, const STRING& file, int32_t line);
    virtual ~STACK_FRAME();

    // Appends "<function> [<file>:<line>]" and a line feed; without a
    // function, nothing and false.
    virtual bool append_text(STRING& out) const;
    virtual bool has_function() const;
    // A function, a file, and a line above 0 read as unsigned (so -1, "no
    // line", counts as one).
    virtual bool has_source_line() const;

    // The undecorated name of the function holding the frame's
    // instruction; empty when unknown.
    STRING function;
    // The source file's name without its folders; empty when unknown.
    STRING file;
    // 0 after construction; -1 when the function is known and its line is
    // not.
    int32_t line = 0;
};

// Where a deep stack's report leaves frames out, between its innermost and
// its outermost ones: "... <count> frames left out ..." and a line feed. It
// has no function.
class LEFT_OUT_FRAMES : public STACK_FRAME {
public:
    explicit LEFT_OUT_FRAMES(int32_t count);
    ~LEFT_OUT_FRAMES() override;
    bool append_text(STRING& out) const override;

    int32_t count = 0;
};

// The frames of a call stack, innermost first. Owns them.
class CALL_STACK : public DEL_STEP_ARRAY<STACK_FRAME*, uint16_t, 20> {
public:
    ~CALL_STACK() override;

    // Appends the text of the first `max_frames` frames (of all of them
    // when it is below 0 or above the count). True when the stack has any
    // frame, whether or not text was appended.
    virtual bool write_text(STRING& out, int32_t max_frames) const;
    virtual uint16_t frame_count() const;
    // Outside the count: the bounds report and null.
    virtual STACK_FRAME* get_frame(uint16_t index) const;
};

// [SECTION] CRASH_HANDLER

// The files of one fault, from its call stack.
class CRASH_HANDLER {
public:
    virtual ~CRASH_HANDLER();

    // Takes the call stack of the fault; true when it holds a frame.
    virtual bool capture() = 0;
    // Gives up whatever capture took to look symbols up.
    virtual void release_symbols() = 0;
    // The report, then, only when it was written, the dump (kind 1); true
    // when both were written.
    virtual bool write_crash_files(FOLDER& folder);
    // "crash report.txt" in the folder: the mark FF FE, then the call
    // stack's text (every frame) as UTF-16LE, lines ending in a line feed
    // alone. False, and nothing written, when there is no call stack text.
    // The file has mode 0600; a link at its name is refused (false) and
    // what it points to left alone.
    virtual bool write_crash_report(FOLDER& folder);
    // False without a call stack; else CALL_STACK::write_text.
    virtual bool get_call_stack_text(STRING& out, int32_t max_frames);
    // A call stack with at least one frame.
    virtual bool has_call_stack();
    // The dump file in the folder; `kind` 0 small, 1 with data, 2 with all
    // memory, where the dump's form has such kinds.
    virtual bool write_dump(FOLDER& folder, int32_t kind) = 0;
    // Null when there is none.
    virtual CALL_STACK* get_call_stack() = 0;
};

// The crash handler of the report helper. The fault happened in another run
// of the program, whose signal handler wrote the dump; the call stack comes
// from there.
class LINUX_CRASH_HANDLER : public CRASH_HANDLER {
public:
    // The dump's full path.
    explicit LINUX_CRASH_HANDLER(const STRING& dump_path);
    ~LINUX_CRASH_HANDLER() override;

    // Reads the dump's frames that name a symbol, undecorated, and where
    // the dump left frames out a LEFT_OUT_FRAMES. The linker's tables know
    // no source lines, so each frame has no file and line -1. False when
    // the dump cannot be read or names no symbol; a dump that ends early
    // gives the frames it has.
    bool capture() override;
    // Nothing is held: the symbols were looked up in the run that faulted.
    void release_symbols() override;
    // The dump was written at the fault; it is copied into the folder when
    // it lies elsewhere. True when the folder holds it. The dump has one
    // form, so the kind changes nothing.
    bool write_dump(FOLDER& folder, int32_t kind) override;
    CALL_STACK* get_call_stack() override { return &call_stack; }

private:
    STRING dump_path;
    CALL_STACK call_stack;
};

// [SECTION] Names and texts

// "<short name> v<major>.<minor>.<revision>.<build> (<year>.<month>.<day>
// <hour>.<minute>.<second>).dmp", the month and the rest with two digits at
// least, the minor as stored (not shifted as VERSION::to_text shows it) and
// the stage left out. A "/" or a control character of the short name
// becomes "_", so the name stays one file in the folder.
STRING make_crash_dump_name(const STRING& short_name, const VERSION& version, const LOCAL_DATE_TIME& time);
// The same name with the date and time left as the markers the signal side
// fills (PLATFORM_CRASH_FACTS::dump_name_template): the units 1 (year) to
// 6 (second).
STRING make_crash_dump_name_template(const STRING& short_name, const VERSION& version);
// "Application Error", in the active language.
STRING make_crash_message_title();
// In the active language. With a dump: the words ending in a colon, then
// the folder's path (as typed, FOLDER::get_typed_path) on the next line. Without one it says that no error
// file could be written, so the user is never sent to look for a file that
// is not there.
STRING make_crash_message_text(const STRING& folder_path_from_root, bool dump_written);

// [SECTION] The program's crash handling

enum class CRASH_REPORT_HELPER {
    NONE,
    // The running program answers the helper's request: its entry point
    // calls run_crash_report_request when is_crash_report_request.
    THIS_PROGRAM,
};

// Installs the signal side and prepares its facts (prepare_crash_report).
// False when the signals could not be taken.
bool install_crash_handler(CRASH_REPORT_HELPER helper);
// Hands the signal side what the run knows now: the current control's
// short name (before there is one, the program file's name), the kernel's
// version (0.0.0.0 before), the folder (the user folder once the control
// exists, is the first running copy and has one, else the application
// folder), the report's name "crash report.txt", the notice's "crash
// notice.txt" and the message texts in the active language. Again whenever
// one of them changes.
void prepare_crash_report();
// The notice a fault left for the next start: shown once (the program's
// name "ended unexpectedly", and the path of the report, or of the dump,
// that the fault left), then removed. Looked for in the user folder and the
// application folder; nothing when there is none. Only the first running
// copy looks: a second copy changes nothing.
void tell_of_last_crash();
// Puts back the signal actions the install replaced.
void remove_crash_handler();

// Whether the program was started as the report helper of a run that
// faulted (crash_handler.h: CRASH_REPORT_REQUEST and its arguments).
bool is_crash_report_request(int argc, char** argv);
// Writes the report of that run from its dump, then shows the message.
// The helper's exit code: CRASH_REPORT_WRITTEN or CRASH_REPORT_NOT_WRITTEN.
int run_crash_report_request(int argc, char** argv);

// Test seam, in debug builds only: the setting "crash_on_purpose", from this
// run's command line alone (never the store, where it would crash every
// later run), faults on purpose: "abort" calls abort, any other value
// writes to an address no program maps. Release builds compile nothing in.
void crash_on_purpose_if_asked();
