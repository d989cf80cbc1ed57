#pragma once
#include "tqos/text/forward.h"

#include <cstdint>

class KERNEL;

// The entry point's work and the main loop: the one place where the single
// thread waits.
//
// Each pass of the main loop:
//   dispatch_window_events      every window-system event waiting
//   CONTROL::tick               the kernel runs every process once and
//                               answers the shortest wait asked for
//                               (at most 20 ms; -1 ends the program)
//   wait                        for window input, at most "power_save" ms
//                               (0 .. 10) when that setting is present,
//                               else the tick's answer when above 0;
//                               no wait otherwise
// The loop ends when the quit flag is set (an error report, or a request
// to quit), when a tick answers -1, or when the system asks the program to
// end (SIGINT, SIGTERM, SIGHUP). That request closes the program's window
// when one is open, as the user would, and the user interface ends the run;
// with no window open it sets the quit flag. A second request sets the
// quit flag whatever the user interface is doing; either way the closing
// steps run.

// [SECTION] The command line

// The program's arguments (without the program's own path), each kept as
// the one word the system handed over: the shell has already taken the
// user's quotes away, so blanks, quotes and apostrophes inside an argument
// belong to it, and the settings read each argument as one word
// (parse_program_command_line). The command line text is the arguments
// joined by blanks, an argument holding a blank in double quotes (its value
// after "=", or the whole argument).
void store_program_command_line(int argc, char** argv);
// A command line given as one text, which the settings cut into words at
// blanks, quoted phrases kept together. Forgets the stored arguments.
void set_program_command_line(const STRING& command_line);
// Empty until stored.
STRING get_program_command_line();
// The arguments kept by store_program_command_line; none after
// set_program_command_line. An index outside gives an empty text.
int32_t get_program_argument_count();
STRING get_program_argument(int32_t index);

// [SECTION] The main loop

// False, without a pass, when there is no current control; true once the
// loop has ended.
bool main_loop();

// Set while the main loop runs; the window platform paints only then.
bool is_program_running();

// Test seam: how the loop waits for window input (wait_for_window_events by
// default). Null restores it.
using MAIN_LOOP_WAIT_FUNCTION = void (*)(uint32_t milliseconds);
void set_main_loop_wait_function(MAIN_LOOP_WAIT_FUNCTION function);

// [SECTION] The entry point

// The application's start (it creates, starts and answers the kernel) and
// end (it shuts the kernel down and deletes it).
using APPLICATION_START = KERNEL* (*)();
using APPLICATION_END = void (*)(KERNEL* kernel);

// The program from start to end: installs the crash handler, masks
// floating-point exceptions, keeps the command line, watches for the
// system's requests to end, starts the application, tells the crash handler
// the program's names, version and user folder, runs the main loop, takes
// the windows off the screen, ends the application, gives up the
// single-instance guard and frees the system's global tables. Answers the process's exit code: 0, or 1 when another copy
// of the program was already running and this one did not run. A fatal
// fault ends the process from the crash handler, never with 0
// (crash_report.h). Started as a faulted run's report helper, it only
// writes that report and shows its message.
int run_program(int argc, char** argv, APPLICATION_START start, APPLICATION_END end);
