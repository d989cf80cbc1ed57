#pragma once
#include <cstdint>

class DATABASE;
class FOLDER;
class INPUT_STREAM;

// DATABASE_READER: loads a database's files into a database. The tables
// stay the database's: the reader empties and fills them, and notes what
// stopped a load on the database (DATABASE::get_file_error).
//
// The main file's layout is in main_file.h; the people file and the
// language file are read by their own steps of the database.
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

private:
    // The header block of the main file: the current language's index and,
    // in a server file, the dates, the header flag, the two further dates
    // (from version 144) and the weightings (from version 269).
    bool read_header(INPUT_STREAM& stream, bool server);

    DATABASE& database;
};
