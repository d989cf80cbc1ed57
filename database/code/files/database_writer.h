#pragma once
#include <cstdint>
#include <functional>

class DATABASE;
class DATABASE_TABLE_BASE;
class FILE_STREAM;
class FOLDER;
class OUTPUT_STREAM;
class REPLACING_FILE_SET;

// DATABASE_WRITER: saves a database's files. Every save goes through a
// set of files beside the old ones that replaces them only when every file
// was written whole, all at once (REPLACING_FILE_SET); what stopped a save
// is noted on the database (DATABASE::get_file_error) and the old files
// are left as they were.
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
    // caller opened; false (the error noted) at the first failed write.
    bool write_main_file(FILE_STREAM& stream, bool server);
    // One table as DATABASE_READER::load_table reads it: u32 slot count,
    // then every record with its class byte; false on an empty slot or a
    // failed write.
    static bool write_records(const DATABASE_TABLE_BASE& table, OUTPUT_STREAM& stream, bool server);

private:
    // The header block as read_header reads it, always in the newest form.
    bool write_header(OUTPUT_STREAM& stream, bool server);

    DATABASE& database;
};

// Saves one database file alone, `name`.dat at `version`: a save an earlier
// one left unfinished is finished first, then the file is written anew
// beside the old one through `write` and put in its place. False, the error
// noted against `file` as a whole, when it cannot be created or put in
// place; a `write` that fails has noted where, or is noted as
// `write_failed` when that is given.
bool save_database_file(DATABASE& database, FOLDER& folder, const char* name, const char* file, uint16_t version,
    const std::function<bool(FILE_STREAM&)>& write, const char* write_failed = nullptr);
