#pragma once
#include "database/code/forward.h"

class FILE_STREAM;
class FOLDER;

// The language file, lang_db.dat: u8 language count n; n x (u32 language
// unique id, u32 block offset); the n blocks (DATABASE_LANGUAGE). Offsets
// count from the first byte after the header.
//
// The reader and the writer take the database: the language list and the
// languages' block offsets stay the database's, and what stopped a load or
// a save is noted on it (DATABASE::get_file_error).

// LANGUAGE_FILE_READER: reads the directory and the blocks of a folder's
// language file.
class LANGUAGE_FILE_READER {
public:
    explicit LANGUAGE_FILE_READER(DATABASE& database) : database(database) { }

    // The directory into the languages' block offsets; "language_database"
    // is tried when "lang_db" is missing. False (the error noted) when
    // neither opens or the directory is damaged.
    bool read_directory(FOLDER& folder);
    // A new block of the language, read from the folder's lang_db.dat,
    // owned by the caller; null without a block or file, or when the block
    // is damaged (the error noted).
    DATABASE_LANGUAGE* load_language(LANGUAGE* language, FOLDER& folder);
    // Every language with a block, in the order of the blocks in the file,
    // into the database's language list (emptied first), after the
    // directory was read: a file that lists no language gives a list of
    // none. False (no list left) when one fails.
    bool load_blocks(FOLDER& folder);

private:
    // The directory after the file opened; false (the error noted) when it
    // is damaged or cut short.
    bool read_directory_entries(FILE_STREAM& stream, const char* file);

    DATABASE& database;
};

// LANGUAGE_FILE_WRITER: writes the database's language list.
class LANGUAGE_FILE_WRITER {
public:
    explicit LANGUAGE_FILE_WRITER(DATABASE& database) : database(database) { }

    // Writes lang_db.dat from the language list through a file beside it
    // that replaces it only when every write succeeded; true, writing
    // nothing, without a list.
    bool save(FOLDER& folder);
    // The file's contents after the header, into a stream opened by the
    // caller; each language's block offset becomes where its block was
    // written.
    bool write(FILE_STREAM& stream);

private:
    DATABASE& database;
};
