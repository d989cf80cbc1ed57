#pragma once
#include "database/code/files/people_file.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

class DATABASE;
class DATABASE_TABLE_BASE;
class FILE_STREAM;
class FOLDER;
class OUTPUT_STREAM;
class REPLACING_FILE_OUTPUT_STREAM;
class REPLACING_FILE_SET;

// DATABASE_WRITER: saves a database's files. Every save goes through a
// set of files beside the old ones that replaces them only when every file
// was written whole, all at once (REPLACING_FILE_SET); what stopped a save
// is noted on the database (DATABASE::get_file_error) and the old files
// are left as they were. A folder that cannot be listed refuses every save
// before anything in it is looked at ("the folder F could not be listed:
// ...", no file named).
//
// The main file's layout is in main_file.h; the people file and the
// language file have writers of their own (people_file.h,
// language_file.h), which this one calls to save a whole folder.
class DATABASE_WRITER {
public:
    explicit DATABASE_WRITER(DATABASE& database) : database(database) { }

    // Writes the main file of the kind asked at version 299, and with the
    // server file the playing-history index and the language file.
    bool save_main_file(FOLDER& folder, bool server);
    // Saves the server file (with the index and the language file), the
    // client file and the people file, and whatever `more_files` writes into
    // the same set (the editor's playing-history files).
    bool save_folder(FOLDER& folder, const std::function<bool(REPLACING_FILE_SET&)>& more_files = nullptr);
    // The main file of the kind after the stream header, into a stream the
    // caller opened; false (the error noted) at the first failed write. The
    // server file's counts a load derives are derived first, from the
    // records as they stand (derived_values.h).
    bool write_main_file(FILE_STREAM& stream, bool server);
    // One table as DATABASE_READER::load_table reads it: u32 slot count,
    // then every record with its class byte; false on an empty slot or a
    // failed write.
    static bool write_records(const DATABASE_TABLE_BASE& table, OUTPUT_STREAM& stream, bool server);
    // The records of the positions from `first` to before `end` alone.
    static bool write_record_range(const DATABASE_TABLE_BASE& table, OUTPUT_STREAM& stream, bool server,
        int32_t first, int32_t end);

private:
    // The header block as read_header reads it, always in the newest form.
    bool write_header(OUTPUT_STREAM& stream, bool server);

    DATABASE& database;
};

// FOLDER_SAVE: save_folder a step at a time, so that a program that must
// keep its window painting (the editor) writes on between its ticks; the
// same steps run to the end at once are save_folder:
//   the server file, then its companions (the playing-history index and
//   the language file), the client file, the people file a run of records
//   at a time, the caller's own files, and last every file put in place
//   at once.
// Until the last step the new files stand beside the old ones: a save that
// fails, or is given up by deleting it, leaves the old files as they were
// and the person table in unique-id order, the database's file error
// saying what failed. The tables must not change while the save runs.
class SAVE_SET;
class FOLDER_SAVE {
public:
    enum class STATE : uint8_t { WRITING, SAVED, FAILED };
    // What get_progress counts up to.
    static constexpr int32_t PROGRESS_END = 1000;
    // About how many records of the people file one step writes.
    static constexpr int32_t RECORDS_PER_STEP = 2048;

    // The folder is written into by every step: it must outlive the save.
    FOLDER_SAVE(DATABASE& database, FOLDER& folder, std::function<bool(REPLACING_FILE_SET&)> more_files = nullptr);
    ~FOLDER_SAVE();
    FOLDER_SAVE(const FOLDER_SAVE&) = delete;
    FOLDER_SAVE& operator=(const FOLDER_SAVE&) = delete;

    // One step; the state after it. Once SAVED or FAILED, nothing more.
    STATE step();
    STATE run_to_end();
    STATE get_state() const { return state; }
    // How far the save is, from 0 to PROGRESS_END, by the files written
    // and the records of the people file.
    int32_t get_progress() const;
    // The main file the next step writes (the server file with its
    // companions), or the people file; NONE after them.
    enum class FILE : uint8_t { SERVER, CLIENT, PEOPLE, NONE };
    FILE get_file() const;

private:
    enum class STAGE : uint8_t {
        START,
        SERVER_FILE,
        COMPANIONS,
        CLIENT_FILE,
        PEOPLE_FILE_OPEN,
        PEOPLE_FILE_RECORDS,
        MORE_FILES,
        COMMIT,
        OVER,
    };

    // The stage's work; false when it failed (the error noted).
    bool run_stage();
    // The people file's write failed: the table back in order, the set
    // told.
    bool fail_people_file();

    DATABASE& database;
    FOLDER& folder;
    std::function<bool(REPLACING_FILE_SET&)> more_files;
    std::unique_ptr<SAVE_SET> set;
    PEOPLE_FILE_WRITER people;
    REPLACING_FILE_OUTPUT_STREAM* people_stream = nullptr;
    STAGE stage = STAGE::START;
    STATE state = STATE::WRITING;
};

// Whether a save into the folder may write over each of the files (named
// with ".dat"): false, the error noted, for the first the load read only
// in part in that very folder (DATABASE::get_files_read_in_part). The main
// files and the people file must agree with one another, so such a file
// refuses the save there before anything is written.
bool may_write_over(DATABASE& database, const FOLDER& folder, std::initializer_list<const char*> files);

// Saves one database file alone, `name`.dat at `version`: a save an earlier
// one left unfinished is finished first, then the file is written anew
// beside the old one through `write` and put in its place. False, the error
// noted against `file` as a whole, when it cannot be created or put in
// place; a `write` that fails has noted where, or is noted as
// `write_failed` when that is given.
bool save_database_file(DATABASE& database, FOLDER& folder, const char* name, const char* file, uint16_t version,
    const std::function<bool(FILE_STREAM&)>& write, const char* write_failed = nullptr);
