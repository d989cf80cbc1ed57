#pragma once
#include "tqos/system/folder.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PLAYING_HISTORY;
class PLAYING_HISTORY_INDEX_LIST;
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
// anything else counts as -1, but for one on the grid past the data file's
// whole nodes (a file cut short): a list whose head names such a place as
// its first or last runs on past the end, and is a list not read whole.
//
// The files stay on the disk: a list is read from them when asked for, a
// head and a node at a time, and a change is kept beside them as the new
// records of each list changed, so that a change to one person's list
// never needs a whole file in memory, whatever its size. A list changed
// back to what the files hold is no change. The save plans where the
// changed lists go (their nodes used again in chain order, new nodes after
// the whole ones; a node another list reaches, or that a list the files do
// not hold whole reaches, is never used again, so that a damaged pair whose
// chains run into each other loses no season: a list sharing a node goes
// into new nodes whole), refuses a plan whose new nodes would lie past the last
// position a link can name before anything is written, and streams each
// file into a new one a piece at a time with the plan applied, every field
// in the machine's order (a file of the other order is turned field by field
// as it is read), under a header that says so, with a partial head or node
// at its end after the whole ones as it was read. A pair that was not
// changed goes into another folder as it lies, header and all: the copy
// reads as the files do, whatever their byte order, version or ragged end.
// Every read and write of the pair moves at most FILE_COPY_PIECE_SIZE
// bytes. A walk over every list reads the files in pieces kept for the
// next reads, a bounded number of them, so that it moves large pieces
// rather than a head or a node at a time. A chain walk stops once it comes
// round to a node it met before, so a loop in a damaged file ends the read
// instead of hanging it. A new node never takes or passes the place that a
// list running on past the end names as its last: a node there would end
// that list as if whole, with another person's season.
class HISTORY_FILE {
public:
    static constexpr int32_t RECORD_SIZE = 13;
    static constexpr int32_t NODE_SIZE = RECORD_SIZE + 4;
    static constexpr int32_t HEAD_SIZE = 8;
    static constexpr uint16_t VERSION = 1;

    using RECORD_BYTES = std::array<uint8_t, RECORD_SIZE>;
    // A record as the data file stores it.
    static RECORD_BYTES stored_form(const PLAYING_HISTORY& record);

    HISTORY_FILE() = default;
    HISTORY_FILE(const HISTORY_FILE&) = delete;
    HISTORY_FILE& operator=(const HISTORY_FILE&) = delete;
    ~HISTORY_FILE();

    // Forgets everything read or changed and uses the folder from now on.
    void reset(const FOLDER& folder);

    // The records of the list, new (the caller owns them), in chain order,
    // as the save will write it; false when the list cannot be read (a
    // missing or damaged file, a bad position, a chain that loops, a number
    // the pair has no list of). An empty or cleared list answers true with
    // no records.
    bool read_list(int32_t number, std::vector<PLAYING_HISTORY*>& out);
    // Appends the records to the list, reusing its spare nodes first when
    // saved; a list number of -1 becomes a new list at the end of the
    // index, and a number past the index's lists a new list of that number
    // (the heads before it empty). False, with nothing changed, when the
    // files could not be read.
    bool write_list(int32_t& number, const std::vector<const PLAYING_HISTORY*>& records);
    // The list becomes empty (last -1), keeping its first node for the
    // list's next version. Nothing for -1 or a number past the index.
    // False when the files could not be read.
    bool clear_list(int32_t number);

    // Whether both files can be looked at and measured (a missing file
    // reads as an empty one); when not, `failed_file` names the file and
    // `failure` says why. A failure is never taken for a pair without
    // lists: it is asked again at the next need.
    bool is_readable();
    bool is_readable(STRING& failed_file, std::string& failure);
    // What a load tells of the pair, a line for each file of it that is not
    // read whole: one that cannot be read (another version, a file the
    // system refuses; both when both are so), or a data file cut short
    // under lists that run on past its end. None for a pair read whole, or
    // for a folder without one. Only the lists the folder's playing-history
    // index names are read, for no one reaches another: those found are
    // kept clear of new nodes from now on.
    std::vector<STRING> describe_files_not_read_whole(const PLAYING_HISTORY_INDEX_LIST& index);
    // Whether the save can write the changes: false when the files could
    // not be read or when a new node would lie past the last position a
    // link can name; `failed_file` then names the file and `failure` says
    // why. Nothing is written either way.
    bool check_changes(STRING& failed_file, std::string& failure);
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
    // committed, mark_saved. Changed files go as planned, others as they
    // lie in their folder (a missing one as an empty file). False when that
    // is not known, when the changes cannot be written (check_changes), when
    // the files do not read, or a file of the set could not be opened or
    // written (the set notes which).
    bool write_into(REPLACING_FILE_SET& set, const FOLDER& target);
    // Nothing is unsaved; the files are read from the folder saved into
    // from now on.
    void mark_saved(const FOLDER& target);
    bool has_changes() const { return !changes.empty(); }
    // Whether the list of the number differs from what the files hold.
    bool has_change(int32_t number) const { return changes.count(number) != 0; }
    // The list of the number goes back to what the files hold.
    void drop_change(int32_t number) { changes.erase(number); }

    // The nodes and the lists of the pair as a save would write them; the
    // lists the files hold alone in get_saved_list_count.
    int32_t get_node_count();
    int32_t get_list_count();
    int32_t get_saved_list_count();

private:
    struct HEAD {
        int32_t first = -1;
        int32_t last = -1;
        // The places past the data file's whole nodes that the head names
        // as its first (true) and its last (-1 for none).
        bool first_past_end = false;
        int32_t last_past_end = -1;
        // A list not cleared whose first or last lies past the end.
        bool runs_past_end() const { return last_past_end >= 0 || (first_past_end && last >= 0); }
    };
    // One file of the pair as it lies: its whole heads or nodes and the
    // partial one after them.
    struct PART {
        bool there = false;
        int64_t whole = 0;
        int64_t tail = 0;
    };
    // What a list of the files becomes: emptied first or not, then these
    // records appended.
    struct LIST_CHANGE {
        bool cleared = false;
        std::vector<RECORD_BYTES> appended;
    };
    struct DISK;
    struct PLAN;
    // Which nodes the lists of the files reach, one bit each: a node no
    // list reaches is spare; one that two lists reach, or that a list the
    // files do not hold whole reaches, is never written over.
    struct REACH {
        bool known = false;
        std::vector<bool> reached;
        std::vector<bool> kept;
    };
    // Walks every list of the files once; false when a file did not read.
    bool find_reach(DISK& disk);
    // The lists whose heads run on past the data file's end, each with the
    // place past the end its head names as its last (-1 for none). They
    // stay so after a save, which never writes a node at or past those
    // places nor changes those heads.
    struct LISTS_PAST_END {
        bool known = false;
        std::vector<std::pair<int32_t, int32_t>> lasts;
    };
    // Reads the heads of the lists (every list when none are given) once;
    // false when a file did not read.
    bool find_lists_past_end(DISK& disk, const std::vector<int32_t>* numbers = nullptr);

    bool ensure_shape();
    bool read_saved_list(DISK& disk, int32_t number, std::vector<RECORD_BYTES>& out);
    bool read_current_list(DISK& disk, int32_t number, std::vector<RECORD_BYTES>& out);
    // The change of the list is dropped when it gives back what the files
    // hold.
    void settle(DISK& disk, int32_t number);
    bool make_plan(PLAN& plan, STRING& failed_file, std::string& failure);
    bool write_changed_into(REPLACING_FILE_SET& set);

    FOLDER folder;
    PART index_part;
    PART data_part;
    bool shape_known = false;
    // Which files of the pair could not be read, and why, when the last
    // look at them failed; the first of them stops what needed the pair.
    std::vector<std::pair<const char*, std::string>> shape_failures;
    std::map<int32_t, LIST_CHANGE> changes;
    REACH reach;
    LISTS_PAST_END lists_past_end;
};
