#pragma once
#include "database/code/forward.h"
#include "tqos/platform/files.h"

#include <cstdint>
#include <memory>
#include <vector>

class FILE_STREAM;
class REDUCED_PEOPLE_SELECTION;
class ACTUAL_PERSON;
struct PEOPLE_FILE_ORDER;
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
    explicit PEOPLE_FILE_READER(DATABASE& database);
    ~PEOPLE_FILE_READER();
    PEOPLE_FILE_READER(const PEOPLE_FILE_READER&) = delete;
    PEOPLE_FILE_READER& operator=(const PEOPLE_FILE_READER&) = delete;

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

    // The same load in parts, for a load made a little at a time
    // (FOLDER_LOAD), which reads on between the parts:
    //   start      the file opened (kept open), its counts read, the
    //              tables sized
    //   read_some  about `records` more records (the persons, then each
    //              data section, then the histories at once); ALL once
    //              the file is read to its end and closed
    //   link       the references that waited for the whole file
    //   finish     the passes after reading
    // A part that fails answers false (FAILED) with the tables emptied
    // again and the error noted, and the load is over. The progress
    // function of `load` is not called.
    enum class READ : uint8_t { MORE, ALL, FAILED };
    bool start(FOLDER& folder, int32_t reduced, bool apply_edits);
    READ read_some(int32_t records);
    bool link();
    bool finish(FOLDER& folder);
    // How far the reading is: the bytes read of the file's size.
    int64_t get_bytes_read() const;
    int64_t get_file_size() const { return file_size; }

    // Reads pl_hist_index.dat into the database's index (emptied first).
    // A missing file leaves the index empty. A damaged one (its header, a
    // file cut short, a count that leaves bytes after the entries) keeps
    // the entries it holds whole, with a warning, and the load goes on; the
    // file is then noted as read in part in its folder, so that a save into
    // that folder leaves it as it is (DATABASE::get_files_read_in_part). A
    // file that is there and cannot be read (no rights, a read error, a
    // seek, size or position the system would not give, a pipe or a folder
    // in its place) stops the load with the system's reason, as the other
    // files of the folder do.
    enum class INDEX_READ : uint8_t { WHOLE, NONE_OR_PART, REFUSED };
    INDEX_READ load_playing_history_index(FOLDER& folder, bool reduced);

    // Negates the use count of every name a person uses; drops, per run of
    // one nation's names from its 1000th name on, the names nobody uses
    // (with the common-name links that named them); closes up the name
    // tables and rebuilds every nation's name ranges.
    void tidy_person_names();

private:
    // Where a load in parts is.
    enum class PART : uint8_t { PERSONS, SECTION_COUNT, SECTION_RECORDS, HISTORIES, READ_WHOLE, FAILED };

    // The person counts (the tables sized to them), then the entries up to
    // the `end`th, then what the entries leave. In reduced mode each person
    // is kept or removed as he is read, and the data records a kept person
    // names are marked needed for the table loaders.
    bool start_person_list();
    bool read_persons(uint32_t end);
    void end_person_list();
    // Closes the file and empties what the load had filled.
    READ fail();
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

    // The load in parts: the open file, what it asked for, and how far it
    // is (the records of the person list or of the section being read).
    std::unique_ptr<FILE_STREAM> stream;
    std::unique_ptr<REDUCED_PEOPLE_SELECTION> selection;
    void (*progress)() = nullptr;
    int32_t reduced = 0;
    bool apply_edits = false;
    PART part = PART::PERSONS;
    int32_t section = 0;
    uint32_t record_count = 0;
    uint32_t next_record = 0;
    int64_t file_size = 0;
    // The bytes after the file's last item, which no reading looks at.
    int64_t bytes_after_last_item = 0;
};

// PEOPLE_FILE_WRITER: writes the people file and the playing-history index
// from the database's tables.
class PEOPLE_FILE_WRITER {
public:
    explicit PEOPLE_FILE_WRITER(DATABASE& database);
    ~PEOPLE_FILE_WRITER();
    PEOPLE_FILE_WRITER(const PEOPLE_FILE_WRITER&) = delete;
    PEOPLE_FILE_WRITER& operator=(const PEOPLE_FILE_WRITER&) = delete;

    // Writes people_db.dat through a file beside it that replaces it only
    // when every write succeeded. The person table is written in file
    // order and left in unique-id order, renumbered, whatever the outcome.
    bool save(FOLDER& folder);
    // The file's contents after the header, into a stream opened by the
    // caller; false at the first write that fails or at an empty slot.
    bool write(FILE_STREAM& stream);

    // The same write in parts, for a save made a little at a time
    // (FOLDER_SAVE): start puts the persons in file order and writes the
    // counts, each write_some writes about `records` more records (the
    // persons, then each data section, then the histories and the checksum
    // at once) until it answers ALL, and finish puts the person table back
    // in unique-id order, numbered, however the write went. The stream
    // stays the caller's; a part that fails answers false (FAILED) with
    // the error noted.
    enum class WRITE : uint8_t { MORE, ALL, FAILED };
    bool start(FILE_STREAM& stream);
    WRITE write_some(int32_t records);
    void finish();
    // How far the write is: the records written of the persons and their
    // data records.
    int64_t get_records_written() const;
    int64_t get_record_count() const;

    // Writes the index when playing_history_index_wanted: through a file
    // beside it that replaces it only when every write succeeded. True,
    // writing nothing, when it is not wanted.
    bool save_playing_history_index(FOLDER& folder);
    bool write_playing_history_index(FILE_STREAM& stream) const;
    // Whether a save into the folder writes the index: never over the
    // folder's own file that the list does not hold whole; otherwise when
    // the list has entries, or when the folder holds an index already
    // (which is then replaced by an empty one, so that no index of another
    // database stays beside the new history files). FAILED when the folder
    // or its index could not be looked at, or the folder listed, `failure`
    // saying why: such a save writes nothing. `folder_failed`, when given,
    // is then true where the words name the folder and no file.
    PLATFORM_LOOK playing_history_index_wanted(
        FOLDER& folder, std::string& failure, bool* folder_failed = nullptr) const;

private:
    enum class PART : uint8_t { PERSONS, SECTION_COUNT, SECTION_RECORDS, HISTORIES, WRITTEN };
    // write_some without noting a failure.
    WRITE write_part(int32_t records);
    // The entries of the persons in file order, up to the `end`th.
    bool write_persons(int32_t end);

    DATABASE& database;
    // The write in parts: the stream, the persons in file order, how far
    // it is, and the persons some places ahead whose parts are being
    // fetched.
    static constexpr int32_t STORED_PLACES = 16;
    FILE_STREAM* stream = nullptr;
    std::unique_ptr<PEOPLE_FILE_ORDER> order;
    PART part = PART::PERSONS;
    int32_t section = 0;
    int32_t next_record = 0;
    const ACTUAL_PERSON* stored_ahead[STORED_PLACES] = {};
};
