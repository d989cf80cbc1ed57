#pragma once
#include "tqos/system/kernel.h"
#include "tqos/system/version.h"

// The editor's own start and end, which the entry point calls around the
// main loop (tqos/system/main_loop.h run_program).
//
// create_application, in order:
//   KERNEL                     "Corvane Data Editor", "Corvane",
//                              datagram port 9091, settings version 1; it
//                              reads the command line. A second running
//                              copy ends here, having made and written
//                              nothing
//   register_data_folders      "app_folder", "tqos_folder",
//                              "database_folder", "language_data_folder",
//                              from a "data" that holds the default skin;
//                              without one the run ends here
//   register_editor_classes    every editor class in the class registry
//   global_screen_factory      the screens the screen client makes by id
//   KERNEL::set_version        6.1.0, release, build 72440
//   the language-table check value of the editor's language files
//   the user interface         the screen client manager (process 2)
//   KERNEL::start              with the editor's display limits
//   first screen               INFO_SCREEN in the main window, unless
//                              "console_server" or the start ended in an
//                              error (the skin could not be loaded)

// The kernel's parameters. The name is the window's title and makes the
// settings folder, the single-instance guard and the user folder; the short
// name heads the out-of-memory boxes and names the crash dump.
inline constexpr const char* EDITOR_NAME = "Corvane Data Editor";
inline constexpr const char* EDITOR_SHORT_NAME = "Corvane";
inline constexpr uint16_t EDITOR_DATAGRAM_PORT = 9091;
inline constexpr uint32_t EDITOR_SETTINGS_VERSION = 1;

VERSION get_editor_version();
// 1024 x 768 by default and at least, 1600 x 1200 at most; full screen
// unless the placement of the last run says otherwise (flags 12).
DISPLAY_LIMITS get_editor_display_limits();

// The data folders, each below the application folder (where the standard
// folders find "data": the folder the setting "application_folder" names,
// the program's own folder or the source tree it was built from):
//   "app_folder"            "editor data"
//   "tqos_folder"           "data"
//   "database_folder"       "data/db"
//   "language_data_folder"  "data/languages"
// Without "data" the error "Unable to find data folder!", naming the
// folders looked in, ends the run, and nothing is registered: false. A
// missing subfolder of "data" is registered all the same.
bool register_data_folders();

// Registers every class of the editor with the class registry.
void register_editor_classes();

struct SCREEN_FACTORY_CALL;
// The editor's screens by screen id: 2 the editor, 3 the options, 4 the
// info screen; every other id is unknown.
void global_screen_factory(SCREEN_FACTORY_CALL& call);

// Answers the started kernel; null when the run cannot start (no data
// folder), which the error report has told the user.
KERNEL* create_application();
// Shuts the kernel down and deletes it; nothing for null.
void destroy_application(KERNEL* kernel);
