#pragma once
#include "database/code/files/database_reader.h"
#include "database/code/files/people_file.h"

#include <cstdint>
#include <memory>

class DATABASE;
class FOLDER;

// FOLDER_LOAD: a database folder loaded a step at a time, so that a program
// that must keep its window painting (the editor) reads on between its
// ticks; DATABASE_READER::load_folder runs the same steps to the end at
// once. The folder is read into a new database, whose contents the
// database takes over only when everything was read and linked whole:
//   the main file: opened, a table a step, its blocks, its links
//   the people file: opened, a run of records at a time, the references
//     that waited for the whole file, the passes after reading
//   the language blocks
//   the contents taken over, then what they replaced deleted
// While a reading step runs, the new database stands in the database's
// process slot, so that the records it reads find it; between steps the
// slot is the database's again and nothing of the load shows. A load that
// fails, or is given up by deleting it, leaves the database as it was, its
// file error saying what failed.
class FOLDER_LOAD {
public:
    enum class STATE : uint8_t { READING, LOADED, FAILED };
    // What get_progress counts up to.
    static constexpr int32_t PROGRESS_END = 1000;
    // About how many records of the people file one step reads.
    static constexpr int32_t RECORDS_PER_STEP = 2048;

    // The folder is read from by every step: it must outlive the load.
    FOLDER_LOAD(DATABASE& database, FOLDER& folder, bool server);
    ~FOLDER_LOAD();
    FOLDER_LOAD(const FOLDER_LOAD&) = delete;
    FOLDER_LOAD& operator=(const FOLDER_LOAD&) = delete;

    // One step; the state after it. Once LOADED or FAILED, nothing more.
    STATE step();
    STATE run_to_end();
    STATE get_state() const { return state; }
    // How far the load is, from 0 to PROGRESS_END, by the bytes of the
    // people file read and the passes done.
    int32_t get_progress() const;
    // The file the next step reads; NONE once the files are read.
    enum class FILE : uint8_t { MAIN, PEOPLE, LANGUAGES, NONE };
    FILE get_file() const;
    // Every file was read and linked whole: the next step takes the
    // database over, and what it held until then goes.
    bool is_read_whole() const { return stage == STAGE::TAKE_OVER; }

private:
    enum class STAGE : uint8_t {
        MAIN_FILE,
        PEOPLE_FILE_OPEN,
        PEOPLE_FILE_RECORDS,
        PEOPLE_FILE_LINKS,
        PEOPLE_FILE_PASSES,
        LANGUAGE_BLOCKS,
        TAKE_OVER,
        RELEASE,
        OVER,
    };

    // The stage's work; false when it failed.
    bool run_stage();
    // What was read goes, the database keeping its tables' room.
    void give_up();

    DATABASE& database;
    FOLDER& folder;
    bool server;
    DATABASE* loaded = nullptr;
    std::unique_ptr<MAIN_FILE_LOAD> main_file;
    PEOPLE_FILE_READER people;
    STAGE stage = STAGE::MAIN_FILE;
    STATE state = STATE::READING;
};
