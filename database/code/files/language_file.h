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
//
// A block has no length of its own and names no language: only the
// directory tells whose names it holds. A language whose entry is in doubt
// is one the load cannot read, and gets no block: its id named twice, its
// block starting inside the directory or at or before the block of an
// entry listed before it, or a block that starts inside another's or runs
// over another's start. Its names are never taken (the names the main file
// gives stay), and the file is read only in part.
class LANGUAGE_FILE_READER {
public:
    explicit LANGUAGE_FILE_READER(DATABASE& database) : database(database) { }

    // The directory into the languages' block offsets, none for a language
    // whose entry is in doubt (every block of the others is read to tell);
    // "language_database" is tried when "lang_db" is missing. False (the
    // error noted) when neither opens, the directory is damaged or a block
    // does not read whole.
    bool read_directory(FOLDER& folder);
    // A new block of the language, read from the folder's lang_db.dat,
    // owned by the caller; null without a block or file, or when the block
    // is damaged (the error noted).
    DATABASE_LANGUAGE* load_language(LANGUAGE* language, FOLDER& folder);
    // Every language with a block and an entry not in doubt, in the order
    // of the blocks in the file, into the database's language list
    // (emptied first), after the directory was read: a file that lists no
    // language gives a list of none. False (no list left) when one fails.
    // A file not read whole (a language whose entry is in doubt, one the
    // directory does not list or lists without a block, one the database
    // lacks, or bytes neither the directory nor a block read) loads with a
    // warning naming the languages whose names could not be read, and is
    // noted as read in part in its folder
    // (DATABASE::get_files_read_in_part), so that a save there leaves it as
    // it is.
    bool load_blocks(FOLDER& folder);

private:
    // One entry of the directory, in the directory's order.
    struct ENTRY {
        uint32_t unique_id = 0;
        uint32_t offset = 0;
        // The database's language of that id; null when it holds none.
        LANGUAGE* language = nullptr;
        bool in_doubt = false;
    };
    struct DIRECTORY {
        std::vector<ENTRY> entries;
        // Where the directory ends, after the header: no block starts
        // before.
        int64_t end = 0;
    };
    // The directory after the file opened; false (the error noted) when it
    // is damaged or cut short.
    bool read_directory_entries(FILE_STREAM& stream, const char* file, DIRECTORY& directory);
    // Marks the entries in doubt and reads the blocks of the others held
    // by the database, in the order of the file, each language then given
    // its block's offset (none for one in doubt). The blocks go to
    // `blocks` when given; the spans read (from-to, after the header), the
    // directory's first, to `spans`. False (the error noted) when a block
    // does not read whole.
    bool read_blocks(FILE_STREAM& stream, DIRECTORY& directory, std::vector<DATABASE_LANGUAGE*>* blocks,
        std::vector<std::pair<int64_t, int64_t>>& spans);
    // The language's block, from the offset in the open file.
    DATABASE_LANGUAGE* read_block(LANGUAGE* language, uint32_t offset, FILE_STREAM& stream);
    // The load's warning and the note of a file read in part, when a
    // language was listed and not read, or the spans read (sorted here)
    // leave bytes of the file's `size` unread.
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
