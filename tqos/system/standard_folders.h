#pragma once
#include "tqos/system/result_code.h"
#include "tqos/text/forward.h"

class FOLDER;

// The standard folders: code asks for a folder by name ("app_folder",
// "user_folder", "temp_folder" ...) and moves on from there; it never
// builds a platform path itself. A standard folder is a SYMBOL whose
// property 'floc' holds a FOLDER (folder.h: set_standard_folder_location,
// is_standard_folder). The first FOLDER made from a standard folder once
// the application's CONTROL exists sets up the system layer's thirteen
// (initialise_standard_folders); an application registers its own before
// that, and those it registers keep its folders:
//
//   "working_folder"       the application folder
//   "tqos_folder"          the data folder; without one the run ends with
//                          "Unable to find data folder!"
//   "app_folder"           the data folder (else the application folder)
//   "user_folder"          FOLDER::go_to_user_folder
//   "prefs_folder"         the application folder
//   "skin_cache_folder"    FOLDER::go_to_skin_cache_folder
//   "temp_folder"          the run's private temporary folder and, for the
//                          first running copy, the subfolder named like the
//                          application in it
//   "system_fonts_folder", "shared_fonts_folder", "user_fonts_folder"
//                          the fonts folder
//   "shared_user_folder"   FOLDER::go_to_shared_user_folder
//   "help_folder"          "help" in the data folder
//   "invalid_folder"       never set: a FOLDER made from it is the root
//
// On Linux the application folder is where "data" and "editor data" are:
// the first of the folder the setting "application_folder" names (stored,
// or the command line's -application_folder=PATH), the program's own
// folder and the source tree it was built from that holds "data"; the user
// folder is $XDG_DATA_HOME/Corvane/<application> (~/.local/share when
// unset); the temporary folder is made with mkdtemp for this user and run
// and removed at the end of the run.

// The data folder, or the error "Unable to find data folder!" naming the
// folders looked in (which ends the run once its start is over) and
// FAILURE.
RESULT_CODE go_to_required_data_folder(FOLDER& folder);

// What the program needs in its data folder besides the folder itself (the
// editor: its skin). A place whose "data" fails the check is passed over as
// if it had none, and the list of the places tried says what it lacked:
// the check answers false with that in `missing` ("no skin ..."). Null, as
// at start, checks nothing. The next search for the application folder
// uses it.
using DATA_FOLDER_CHECK = bool (*)(const FOLDER& data, STRING& missing);
void set_data_folder_check(DATA_FOLDER_CHECK check);

// The application folder is looked for anew on its next use: the command
// line, read now, may name it (a folder given through
// set_application_folder_path stays). The kernel calls it once it has read
// the command line.
void look_for_application_folder_again();

// The setting that names the application folder.
inline constexpr const char* APPLICATION_FOLDER_SETTING = "application_folder";
// The places the application folder was looked for, one a line, in the
// order they were tried, each whose "data" failed the data folder check
// followed by what it lacked in brackets; empty until it was looked for.
STRING get_application_folders_tried();

// A name (the application's) as one folder name: "/" would open a
// subfolder and "." or ".." lead elsewhere, so they become "_".
STRING as_single_folder_name(const STRING& name);

// The end of the run: the first running copy empties and removes the
// subfolder named like the application; every copy then removes the
// private temporary folder of its run, if one was made.
void remove_temporary_folder();

// Why the run's temporary folder could not be made the last time a
// FOLDER::go_to_temporary_folder failed: the system's temporary folder and
// the system's reason ("/tmp/: permission denied"); empty when none failed
// or the reason is not known.
STRING describe_temporary_folder_failure();

// [SECTION] Test seams

// Makes `path` (with its trailing "/") the application folder.
void set_application_folder_path(const STRING& path);
// Forgets the application folder, so that the next use looks for it again.
void forget_application_folder_path();
// The source tree the next search takes for the one the program was built
// from (empty for none), until restore_built_source_folder.
void set_built_source_folder(const STRING& path);
void restore_built_source_folder();
// Forgets the system layer's thirteen standard folders, so that the next
// use sets them up again.
void forget_standard_folders();
