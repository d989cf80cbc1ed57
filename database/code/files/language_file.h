#pragma once
#include "database/code/forward.h"
#include "tqos/platform/files.h"

#include <cstdint>
#include <utility>
#include <vector>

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
    // none. False (no list left) when one fails. A file not read whole (a
    // directory entry passed over, for a language the database lacks or
    // without a block, or bytes neither the directory nor a block read)
    // loads with a warning, and is noted as read in part in its folder
    // (DATABASE::get_files_read_in_part), so that a save there leaves it as
    // it is.
    bool load_blocks(FOLDER& folder);

private:
    // What the directory lists: its count, and the ids of the languages
    // the database does not hold.
    struct DIRECTORY {
        int32_t count = 0;
        std::vector<uint32_t> ids_not_held;
    };
    // The directory after the file opened, into the languages' block
    // offsets (and `directory` when given); false (the error noted) when
    // it is damaged or cut short.
    bool read_directory_entries(FILE_STREAM& stream, const char* file, DIRECTORY* directory);
    // The language's block, from its offset in the open file.
    DATABASE_LANGUAGE* read_block(LANGUAGE* language, FILE_STREAM& stream);
    // The load's warning and the note of a file read in part, when the
    // directory lists a language no block was read for, or the spans read
    // (from-to, after the header; sorted here) leave bytes of the file's
    // `size` unread.
    void note_blocks_not_read(const FOLDER& folder, const DIRECTORY& directory,
        std::vector<std::pair<int64_t, int64_t>>& spans, int64_t size);

    DATABASE& database;
};

// LANGUAGE_FILE_WRITER: writes the database's language list.
class LANGUAGE_FILE_WRITER {
public:
    explicit LANGUAGE_FILE_WRITER(DATABASE& database) : database(database) { }

    // Whether a save into the folder writes the language file: when there
    // is a list, and the folder's own file is not one the load read only
    // in part; FAILED, with the system's reason, when that cannot be told.
    PLATFORM_LOOK is_wanted(const FOLDER& folder, std::string& failure) const;
    // Writes lang_db.dat from the language list through a file beside it
    // that replaces it only when every write succeeded; true, writing
    // nothing, when it is not wanted.
    bool save(FOLDER& folder);
    // The file's contents after the header, into a stream opened by the
    // caller; each language's block offset becomes where its block was
    // written.
    bool write(FILE_STREAM& stream);

private:
    DATABASE& database;
};
