#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DATABASE;
class DATABASE_TABLE_BASE;
class FILE_STREAM;
class FOLDER;
class INPUT_STREAM;
class STRING;
enum class FILE_MODE : uint8_t; // tqos/system/file_stream.h

// DATABASE_READER: loads a database's files into a database. The tables
// stay the database's: the reader empties and fills them, and notes what
// stopped a load on the database (DATABASE::get_file_error).
//
// The main file's layout is in main_file.h; the people file and the
// language file have readers of their own (people_file.h,
// language_file.h), which read their tables and link them through this
// one.
class DATABASE_READER {
public:
    explicit DATABASE_READER(DATABASE& database) : database(database) { }

    // The main file, server_db.dat (everything) or client_db.dat (no
    // teams, histories, starting data, player list or links), in place:
    // empties the database, reads the file of the kind asked, links it
    // (pass 1), sorts the club-history lines, then reads the language
    // directory and makes the language of unique id 8 current. With
    // count_only nothing is read and only the steps are counted (11 for a
    // server file, 8 for a client file). The progress function, when
    // given, is called after each step. False, with the database's file
    // error saying what failed, when anything fails; the database is then
    // only partly filled: load_folder is the safe way to load.
    bool load_main_file(FOLDER& folder, bool server, bool count_only, uint16_t* steps, void (*progress)());
    // Loads the main file, the people file and the language blocks of the
    // folder into a new database and, only when all were read and linked
    // whole, makes the database hold what was read. On failure the
    // database is left as it was and its file error says which file,
    // table, record and offset failed. The same load a step at a time is
    // FOLDER_LOAD (folder_load.h).
    bool load_folder(FOLDER& folder, bool server);

    // One table of a database file: u32 count, then per record its class
    // byte and its body; the reader puts each record that read whole into
    // its place. Fails (noting the error) on a count the rest of the file
    // cannot hold, a class byte that names no record of the table, a
    // record that does not read whole or does not take its place, and the
    // end of the file. `reduced`: keep only the positions marked needed
    // (DATABASE::mark_record_needed); every other record is read and
    // deleted.
    bool load_table(DATABASE_TABLE_BASE& table, INPUT_STREAM& stream, bool server, bool reduced,
        const char* file_name);
    // The same table in parts, for a load made a little at a time: the
    // count (checked, the table sized to it), then the records of the
    // positions from `first` to before `end`.
    bool start_table(DATABASE_TABLE_BASE& table, INPUT_STREAM& stream, const char* file_name, uint32_t& count);
    bool load_table_records(DATABASE_TABLE_BASE& table, INPUT_STREAM& stream, bool server, bool reduced,
        const char* file_name, int32_t first, int32_t end);
    // Sets the reference mode and links every table, the person-language
    // links (server database) and the common-name links in that mode. A
    // stored index that lies beyond its table fails the walk: false, with
    // the database's file error naming the record.
    bool link_all_records(uint8_t mode);

private:
    friend class MAIN_FILE_LOAD;
    // The header block of the main file: the current language's index and,
    // in a server file, the dates, the header flag, the two further dates
    // (from version 144) and the weightings (from version 269).
    bool read_header(INPUT_STREAM& stream, bool server);

    DATABASE& database;
};

// MAIN_FILE_LOAD: DATABASE_READER::load_main_file a step at a time, for a
// load made a little at a time (FOLDER_LOAD): the file opened and its
// header read, then each table in a step of its own, the server file's
// blocks, the first linking pass, the language directory. The file stays
// open between the steps. The steps counted and the progress calls are
// load_main_file's.
class MAIN_FILE_LOAD {
public:
    enum class STATE : uint8_t { READING, READ, FAILED };

    MAIN_FILE_LOAD(DATABASE& database, FOLDER& folder, bool server, uint16_t* steps, void (*progress)());
    ~MAIN_FILE_LOAD();
    MAIN_FILE_LOAD(const MAIN_FILE_LOAD&) = delete;
    MAIN_FILE_LOAD& operator=(const MAIN_FILE_LOAD&) = delete;

    // One step; the state after it. Once READ or FAILED (the error noted),
    // nothing more.
    STATE step();

private:
    enum class PART : uint8_t { OPEN, TABLES, SERVER_BLOCKS, LINKS, LANGUAGES, OVER };
    struct TABLE_STEP {
        DATABASE_TABLE_BASE* table;
        // The last table of one of load_main_file's counted steps.
        bool last_of_group;
    };

    bool open();
    bool run_part();
    void count_step(bool call_progress);

    DATABASE& database;
    FOLDER& folder;
    bool server;
    uint16_t* steps;
    void (*progress)();
    std::string file_label;
    std::unique_ptr<FILE_STREAM> stream;
    std::vector<TABLE_STEP> tables;
    size_t next_table = 0;
    PART part = PART::OPEN;
    STATE state = STATE::READING;
};

// A database file read to its last item with `left` bytes still after it,
// which no reading looks at: the load says so, and the file is noted as
// read in part in its folder (FILES_READ_IN_PART), so that a save into
// that folder is refused rather than lose them. Nothing for 0.
void note_bytes_after_last_item(DATABASE& database, const char* file, const STRING& folder_path, int64_t left);

// The ".dat" files of a database folder opened each in `mode` and closed
// again, as a folder is checked before it is opened for editing:
// FILE_MODE::UPDATE for a folder a save will write into (each file must
// then be writable too), FILE_MODE::READ for one it is only read from. The
// names (without ".dat") in `names`. A file of the database that stands
// there as something else than a file (a folder or a pipe of its name) is
// opened for reading, so that nothing is made where it is missing. False
// at the first file that does not open (a damaged header, no rights, a
// pipe or a folder in its place), its name (with ".dat") in `failed` and
// why in `reason`: the system's words, or what is wrong with the file. False
// too when the folder could not be listed: `failed` is then empty, and
// `reason` names the folder and what failed.
bool check_database_files(
    FOLDER& folder, FILE_MODE mode, std::vector<STRING>& names, STRING& failed, std::string& reason);
