#pragma once
#include <cstdint>

class DATABASE;
class DATABASE_TABLE_BASE;
class FOLDER;
class INPUT_STREAM;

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
    // table, record and offset failed. The progress function, when given,
    // is called after each step of reading the main file.
    bool load_folder(FOLDER& folder, bool server, void (*progress)() = nullptr);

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
    // Sets the reference mode and links every table, the person-language
    // links (server database) and the common-name links in that mode. A
    // stored index that lies beyond its table fails the walk: false, with
    // the database's file error naming the record.
    bool link_all_records(uint8_t mode);

private:
    // The header block of the main file: the current language's index and,
    // in a server file, the dates, the header flag, the two further dates
    // (from version 144) and the weightings (from version 269).
    bool read_header(INPUT_STREAM& stream, bool server);

    DATABASE& database;
};
