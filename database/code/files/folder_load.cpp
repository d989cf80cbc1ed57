/*
 * Loads a database folder in small steps into a second database, `loaded`, and swaps its contents
 * into the caller's database only once everything has been read. The steps run through the main
 * file, the people file (opened, read in runs, linked, finished) and the language blocks, then the
 * take-over and the release of what was replaced. While a reading step runs, `loaded` is the
 * registered process; between steps the previous one is back. A step that fails never reaches the
 * swap: its error is copied to the caller's database and `loaded` is deleted.
 */
#include "database/code/files/folder_load.h"

#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/language_file.h"
#include "database/code/files/mended_values.h"
#include "tqos/system/process.h"

namespace {

// The database a load reads into, made as start_up makes one but without
// registering anything global again: the database's process slot stays
// the database's. Its tables take the room the last load kept.
DATABASE* make_loading_database(DATABASE& database)
{
    // Read before the new DATABASE is made and put back after it, so the slot does not keep
    // anything the construction puts there. When it was empty, `database` goes into it.
    PROCESS* registered = get_database();
    DATABASE* loading = new DATABASE;
    register_process(registered ? registered : &database);
    loading->create_tables();
    return loading;
}

// The share of the progress bar each stage ends at; the people file's
// records fill most of it.
constexpr int32_t PROGRESS_AFTER_MAIN_FILE = 80;
constexpr int32_t PROGRESS_AFTER_PEOPLE_RECORDS = 880;
constexpr int32_t PROGRESS_AFTER_PEOPLE_LINKS = 920;
constexpr int32_t PROGRESS_AFTER_PEOPLE_PASSES = 950;
constexpr int32_t PROGRESS_AFTER_LANGUAGE_BLOCKS = 970;
constexpr int32_t PROGRESS_AFTER_TAKE_OVER = 980;

} // namespace

FOLDER_LOAD::FOLDER_LOAD(DATABASE& database, FOLDER& folder, bool server)
    : database(database), folder(folder), server(server), loaded(make_loading_database(database)), people(*loaded)
{
    database.clear_file_error();
    database.load_warnings.clear();
    database.lend_room_to(*loaded);
    if (database.playing_history_file)
        loaded->playing_history_file = DATABASE::make_playing_history_file();
}

FOLDER_LOAD::~FOLDER_LOAD()
{
    // True when the load is dropped before its end; after SAVED contents or a failure `loaded` is
    // already null, so nothing is deleted twice.
    if (loaded)
        give_up();
}

void FOLDER_LOAD::give_up()
{
    // The main file's loader was built on `*loaded`, so it goes before the database it works on.
    main_file.reset();
    // The new database's contents go (the old ones, after a take-over),
    // but for its tables' arrays; the record pools stay, as the database's
    // records live in them.
    database.keep_room_of(*loaded);
    delete loaded;
    loaded = nullptr;
}

FOLDER_LOAD::STATE FOLDER_LOAD::step()
{
    if (state != STATE::READING)
        return state;
    // Taken before run_stage, which may move the stage on: the step that reads the language blocks
    // ends with the stage at TAKE_OVER and must still put the slot back.
    const bool reading = stage < STAGE::TAKE_OVER;
    PROCESS* registered = get_database();
    if (reading)
        register_process(loaded);
    const bool done = run_stage();
    if (reading)
        register_process(registered ? registered : &database);
    if (!done) {
        // The error is copied first, because give_up deletes the database that holds it. `loaded`
        // is not null here: the stage that clears it always returns true.
        database.file_error = loaded->get_file_error();
        give_up();
        stage = STAGE::OVER;
        state = STATE::FAILED;
    } else if (stage == STAGE::OVER) {
        state = STATE::LOADED;
    }
    return state;
}

FOLDER_LOAD::STATE FOLDER_LOAD::run_to_end()
{
    while (step() == STATE::READING)
        continue;
    return state;
}

bool FOLDER_LOAD::run_stage()
{
    switch (stage) {
    case STAGE::MAIN_FILE:
        // Made on the first step and kept while it answers READING, so later steps carry on from
        // where it stopped.
        if (!main_file)
            main_file = std::make_unique<MAIN_FILE_LOAD>(*loaded, folder, server, nullptr, nullptr);
        switch (main_file->step()) {
        case MAIN_FILE_LOAD::STATE::READING: return true;
        case MAIN_FILE_LOAD::STATE::READ:
            main_file.reset();
            stage = STAGE::PEOPLE_FILE_OPEN;
            return true;
        case MAIN_FILE_LOAD::STATE::FAILED: return false;
        }
        return false;
    case STAGE::PEOPLE_FILE_OPEN:
        // The stage moves on before the work is done; should the work fail, step sets it to OVER
        // anyway.
        stage = STAGE::PEOPLE_FILE_RECORDS;
        return people.start(folder, 0, /*apply_edits=*/false);
    case STAGE::PEOPLE_FILE_RECORDS:
        switch (people.read_some(RECORDS_PER_STEP)) {
        // The stage stays as it is, so the next step reads the next run of records.
        case PEOPLE_FILE_READER::READ::MORE: return true;
        case PEOPLE_FILE_READER::READ::ALL: stage = STAGE::PEOPLE_FILE_LINKS; return true;
        case PEOPLE_FILE_READER::READ::FAILED: return false;
        }
        return false;
    case STAGE::PEOPLE_FILE_LINKS:
        stage = STAGE::PEOPLE_FILE_PASSES;
        return people.link();
    case STAGE::PEOPLE_FILE_PASSES:
        stage = STAGE::LANGUAGE_BLOCKS;
        return people.finish(folder);
    case STAGE::LANGUAGE_BLOCKS:
        // Every language block comes into memory, so that a save writes
        // the language file back as it was read.
        stage = STAGE::TAKE_OVER;
        return LANGUAGE_FILE_READER(*loaded).load_blocks(folder);
    case STAGE::TAKE_OVER:
        // Noted on `loaded` before the swaps below, so that these warnings reach the database
        // together with those the reading left.
        for (const std::string& mended :
            loaded->get_mended_values().describe(server ? "server_db.dat" : "client_db.dat"))
            loaded->note_load_warning(STRING(mended.c_str()));
        database.swap_loaded_contents(*loaded);
        database.load_warnings.swap(loaded->load_warnings);
        stage = STAGE::RELEASE;
        return true;
    case STAGE::RELEASE:
        // After the swap `loaded` holds the old contents, so this frees them, in a step apart from
        // the take-over.
        give_up();
        stage = STAGE::OVER;
        return true;
    case STAGE::OVER:
        return true;
    }
    return false;
}

int32_t FOLDER_LOAD::get_progress() const
{
    switch (stage) {
    case STAGE::MAIN_FILE:
    case STAGE::PEOPLE_FILE_OPEN: return 0;
    case STAGE::PEOPLE_FILE_RECORDS: {
        const int64_t size = people.get_file_size();
        // With 250 of 1000 bytes read the share is 250 * 800 / 1000 = 200, which makes the
        // progress 280. A size of 0 gives no share instead of a division by zero.
        const int64_t share = size > 0 ? people.get_bytes_read() * (PROGRESS_AFTER_PEOPLE_RECORDS - PROGRESS_AFTER_MAIN_FILE) / size : 0;
        return PROGRESS_AFTER_MAIN_FILE + int32_t(share);
    }
    case STAGE::PEOPLE_FILE_LINKS: return PROGRESS_AFTER_PEOPLE_RECORDS;
    case STAGE::PEOPLE_FILE_PASSES: return PROGRESS_AFTER_PEOPLE_LINKS;
    case STAGE::LANGUAGE_BLOCKS: return PROGRESS_AFTER_PEOPLE_PASSES;
    case STAGE::TAKE_OVER: return PROGRESS_AFTER_LANGUAGE_BLOCKS;
    case STAGE::RELEASE: return PROGRESS_AFTER_TAKE_OVER;
    case STAGE::OVER: return PROGRESS_END;
    }
    return 0;
}

FOLDER_LOAD::FILE FOLDER_LOAD::get_file() const
{
    switch (stage) {
    case STAGE::MAIN_FILE: return FILE::MAIN;
    case STAGE::PEOPLE_FILE_OPEN:
    case STAGE::PEOPLE_FILE_RECORDS:
    case STAGE::PEOPLE_FILE_LINKS:
    case STAGE::PEOPLE_FILE_PASSES: return FILE::PEOPLE;
    case STAGE::LANGUAGE_BLOCKS: return FILE::LANGUAGES;
    default: return FILE::NONE;
    }
}
