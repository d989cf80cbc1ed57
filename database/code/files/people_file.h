#pragma once
#include "database/code/forward.h"

#include <cstdint>
#include <vector>

class FILE_STREAM;
class FOLDER;
class OUTPUT_STREAM;

// The people file, people_db.dat, read after the main file of the same
// version:
//   u32 person count P, u32 person-data, playing-data and
//   non-playing-data counts; P x (u32 table index, u8 person kind,
//   the person's body); the person-data, playing-data, non-playing-data
//   and playing-history sections (u32 count, then per record class
//   byte 0 and body); from version 225 the checksum word.
// Persons stand grouped by nation (none first), within a nation by
// rating, highest first; the stored table index places each on reading.
//
// Beside it, pl_hist_index.dat: the playing-history index
// (PLAYING_HISTORY_INDEX_LIST), read with the people file and written
// with the server file.
//
// The reader and the writer take the database: its person tables stay
// the database's, and what stopped a load or a save is noted on it
// (DATABASE::get_file_error).

// PEOPLE_FILE_READER: reads the people file into the database's (empty)
// person tables. One reader serves one load.
class PEOPLE_FILE_READER {
public:
    explicit PEOPLE_FILE_READER(DATABASE& database) : database(database) { }

    // Reads the file into the (empty) person tables, links them, closes up
    // the person tables and tidies the name tables (tidy_person_names),
    // reads the playing-history index and rebuilds the actual-player list;
    // the file version becomes 299. On any failure (missing file, a version
    // other than the database's, a count the file cannot hold, an index
    // outside its table, an unknown person kind, a record that fails to
    // read) the five person tables, the index and the actual-player list
    // are emptied again, the error is noted and the answer is false.
    // `progress` (may be null) is called between the steps and once per
    // 1000 persons. A non-zero `reduced` keeps only the persons the
    // reduced loading selects (REDUCED_PEOPLE_SELECTION), with their data
    // records and histories, and gives the playing-history index values to
    // the kept persons instead of the list. `apply_edits` reads the ".ddt"
    // files of the standard database folder first and the folder's ".edt"
    // files after.
    bool load(FOLDER& folder, int32_t reduced, bool apply_edits, void (*progress)());

    // Reads pl_hist_index.dat into the database's index (emptied first).
    // A missing file leaves the index empty; a damaged one empties it too.
    // Either way the people file's load goes on.
    bool load_playing_history_index(FOLDER& folder, bool reduced);

    // Negates the use count of every name a person uses; drops, per run of
    // one nation's names from its 1000th name on, the names nobody uses
    // (with the common-name links that named them); closes up the name
    // tables and rebuilds every nation's name ranges.
    void tidy_person_names();

private:
    // The person counts and entries. In reduced mode each person is kept or
    // removed as he is read, and the data records a kept person names are
    // marked needed for the table loaders.
    bool read_person_list(FILE_STREAM& stream, int32_t reduced, bool apply_edits, void (*progress)());
    // The playing-history section; a history whose person is missing is
    // dropped.
    bool read_playing_history_table(FILE_STREAM& stream);
    void add_league_contracts();
    // The actual player list, in person-table order. `noted_by_position`:
    // reading the persons left each actual player at his table position in
    // the list (nulls between), and no person has moved since, so the list
    // only closes up instead of asking every person his kind again.
    void collect_actual_players(bool noted_by_position);
    // Empties what a failed load had filled.
    void abandon_load();

    // Per name table (first, second, common), the positions of the names
    // some person uses. Reading the persons marks them while each person is
    // at hand, so that tidying the names does not visit a quarter of a
    // million persons again; names_in_use_marked says they are there.
    void start_marking_names_in_use();
    void mark_names_in_use(const PERSON& person);
    void forget_names_in_use();

    DATABASE& database;
    std::vector<bool> names_in_use[3];
    bool names_in_use_marked = false;
};

// PEOPLE_FILE_WRITER: writes the people file and the playing-history index
// from the database's tables.
class PEOPLE_FILE_WRITER {
public:
    explicit PEOPLE_FILE_WRITER(DATABASE& database) : database(database) { }

    // Writes people_db.dat through a file beside it that replaces it only
    // when every write succeeded. The person table is written in file
    // order and left in unique-id order, renumbered, whatever the outcome.
    bool save(FOLDER& folder);
    // The file's contents after the header, into a stream opened by the
    // caller; false at the first write that fails or at an empty slot.
    bool write(FILE_STREAM& stream);

    // Writes the index when playing_history_index_wanted: through a file
    // beside it that replaces it only when every write succeeded. True,
    // writing nothing, when it is not wanted.
    bool save_playing_history_index(FOLDER& folder);
    bool write_playing_history_index(FILE_STREAM& stream) const;
    // Whether a save into the folder writes the index: when the list has
    // entries, or when the folder holds an index already (which is then
    // replaced by an empty one, so that no index of another database stays
    // beside the new history files).
    bool playing_history_index_wanted(FOLDER& folder) const;

private:
    // The counts and the entries of the persons in the order given (the
    // person table's records, in people-file order).
    bool write_person_list(OUTPUT_STREAM& stream, const std::vector<DATABASE_RECORD*>& persons);

    DATABASE& database;
};
