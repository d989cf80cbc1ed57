#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The private folder a run of the program keeps its temporary files in,
// and the removal of the folders that runs which ended without removing
// their own (a crash, a kill) left behind.
//
// A run holds an exclusive lock (flock) on the file "run.lock" in its
// folder for as long as it lives, and the system drops the lock when the
// process ends, however it ends: a folder whose lock another process can
// take belongs to no living run. A process id kept in the folder would
// prove nothing, since ids are reused.

// The name of the lock file in a run's folder.
inline constexpr const char* RUN_FOLDER_LOCK_NAME = "run.lock";

// Makes a new folder only this user can enter, named `prefix` (a full path
// up to the random part) and six random letters or digits, and takes its
// lock, which this process holds until platform_release_run_folder (or a
// later platform_make_run_folder) or its end. Where the file system offers
// no locks the folder is made all the same, without a lock file, which
// keeps it from any other run's removal. The new folder's path, without a
// trailing "/"; the empty text, with nothing left behind and the system's
// reason in `reason` ("permission denied" ...), when the folder cannot be
// made or no file can be written in it.
std::u16string platform_make_run_folder(std::u16string_view prefix, std::string& reason);

// Lets go of the lock of the folder platform_make_run_folder made last,
// once the run has removed the folder.
void platform_release_run_folder();

// Removes from `parent` every folder left by a run that has ended: an entry
// named `name_prefix` and six letters or digits that is a folder (not a
// link to one) of this user, closed to everyone else, whose lock file is a
// plain file of this user's that no process holds. Everything else stays as
// it is: links, files, folders of other users or open to them, and folders
// whose lock is held or missing (a run still starting, or one of a program
// that kept no lock). Inside a folder removed, a link is removed as itself,
// never followed. The number of folders removed.
int32_t platform_remove_ended_run_folders(std::u16string_view parent, std::u16string_view name_prefix);
