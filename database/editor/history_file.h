#pragma once
#include "tqos/system/folder.h"

#include <cstdint>
#include <string>
#include <vector>

class PLAYING_HISTORY;
class REPLACING_FILE_SET;

// HISTORY_FILE: the playing histories of the persons of one database
// folder, in the pair of files "pl_hist_id.dat" (list heads) and
// "pl_hist_dt.dat" (records), both versioned file-stream files of version 1.
//
// Index file data: 8-byte heads, list number n at byte 8n:
//   i32 first   position of the list's first node, -1 none
//   i32 last    position of its last node, -1 for an empty or cleared list
// Data file data: 17-byte nodes, a node's position its byte offset:
//   13 bytes    the record (u16 year, u8 x3, i32 value, i32 team unique id)
//   i32 next    the next node of the chain, -1 at the end
// A cleared list keeps its first node; nodes after a list's last are spare
// nodes of a longer earlier version, used again before the file grows. A
// position is good only below the data size and on the 17-byte grid;
// anything else counts as -1.
//
// Both files are read into memory when first needed and changed there,
// every field in the machine's order (a file of the other order is turned
// field by field as it is read, as the file stream turns what it reads);
// commit writes them back with the save in that order, under a header that
// says so, each through a new file that replaces the old one only when
// written whole, with a partial head or node at its end after the whole
// ones as it was read. A pair that was not changed goes into another folder as
// it lies, header and all: the copy reads as the files do, whatever their
// byte order, version or ragged end, and is streamed from file to file a
// piece at a time, never held whole, whatever its size. Every read and
// write of the pair moves at most FILE_COPY_PIECE_SIZE bytes. A chain walk never takes more steps
// than the file has nodes, so a loop in a damaged file ends the read
// instead of hanging it.
class HISTORY_FILE {
public:
    static constexpr int32_t RECORD_SIZE = 13;
    static constexpr int32_t NODE_SIZE = RECORD_SIZE + 4;
    static constexpr int32_t HEAD_SIZE = 8;
    static constexpr uint16_t VERSION = 1;

    HISTORY_FILE() = default;
    HISTORY_FILE(const HISTORY_FILE&) = delete;
    HISTORY_FILE& operator=(const HISTORY_FILE&) = delete;
    ~HISTORY_FILE();

    // Forgets everything read or changed and uses the folder from now on.
    void reset(const FOLDER& folder);

    // The records of the list, new (the caller owns them), in chain order;
    // false when the list cannot be read (a missing or damaged file, a bad
    // position, a chain longer than the file). An empty or cleared list
    // answers true with no records.
    bool read_list(int32_t number, std::vector<PLAYING_HISTORY*>& out);
    // Appends the records to the list, reusing its spare nodes first; a
    // list number of -1 becomes a new list at the end of the index. False
    // when the files could not be read, or when the new nodes could lie
    // past the last position a link can name (nothing is changed then).
    bool write_list(int32_t& number, const std::vector<const PLAYING_HISTORY*>& records);
    // The list becomes empty (last -1), keeping its first node for the
    // list's next version. Nothing for -1 or a number beyond the index.
    // False when the files could not be read.
    bool clear_list(int32_t number);

    // Writes both files into the folder when anything changed, put in place
    // as one. False when a file could not be written; `failed_file` then
    // names it, and the old files stay as they were.
    bool commit(const char** failed_file);
    // Whether a save into the folder writes both files (YES): when anything
    // changed, and, into a folder other than the one they are read from
    // (Save As), whenever either folder holds them, so that the new folder
    // gets these histories and never keeps another database's beside its
    // index. FAILED when a folder or a file could not be looked at:
    // `failed_file` names the file of the pair whose save it stops, and
    // `failure` says why; `folder_failed`, when given, true where the words
    // name a folder that could not be looked at or listed, and no file.
    PLATFORM_LOOK is_written_into(
        const FOLDER& target, STRING& failed_file, std::string& failure, bool* folder_failed = nullptr);
    // Both files, when is_written_into the set's folder, into a set that
    // puts them in place with others (a database save); once the set is
    // committed, mark_saved. Changed files go as they stand in memory,
    // others as they lie in their folder (a missing one as an empty file).
    // False when that is not known, when the files to carry over do not
    // read, or a file of the set could not be opened or written (the set
    // notes which).
    bool write_into(REPLACING_FILE_SET& set, const FOLDER& target);
    // Nothing is unsaved; the files are read from the folder saved into
    // from now on.
    void mark_saved(const FOLDER& target);
    bool has_changes() const { return changed; }

    // The position when it is good, else -1.
    int32_t check_position(int32_t position) const;
    int32_t get_node_count() const { return int32_t(data.size() / NODE_SIZE); }
    int32_t get_list_count() const { return int32_t(index.size() / HEAD_SIZE); }

private:
    struct HEAD {
        int32_t first = -1;
        int32_t last = -1;
    };
    bool ensure_read();
    HEAD read_head(int32_t number) const;
    void write_head(int32_t number, const HEAD& head);
    int32_t read_next(int32_t position) const;
    void write_next(int32_t position, int32_t next);
    void write_record(int32_t position, const PLAYING_HISTORY& record);
    int32_t append_node(const PLAYING_HISTORY& record);
    void append_record(HEAD& head, const PLAYING_HISTORY& record);

    FOLDER folder;
    std::vector<uint8_t> index;
    std::vector<uint8_t> data;
    // A partial head or node at a file's end, as it was read.
    std::vector<uint8_t> index_tail;
    std::vector<uint8_t> data_tail;
    bool read_done = false;
    bool read_ok = false;
    // Which file of the pair could not be read, and why.
    const char* read_failed_file = "";
    std::string read_failure;
    bool changed = false;
};
