#pragma once
#include "database/code/files/database_file_error.h"
#include "database/code/database_table.h"
#include "database/code/forward.h"
#include "database/code/files/files_read_in_part.h"
#include "database/code/files/playing_history_index.h"
#include "database/code/record_types.h"
#include "database/code/references/stored_reference.h"
#include "tqos/containers/container_instances.h"
#include "tqos/containers/owning_array.h"
#include "tqos/containers/step_array.h"
#include "tqos/system/process.h"
#include "tqos/text/date.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class COMP_LANGUAGE_INDEX;
class MENDED_VALUES;
enum class MENDED_VALUE : uint8_t; // files/mended_values.h
class CHANGE_FILE_REPORT;
class FOLDER;
class REPLACING_FILE_SET;
class SYMBOL;

// Built once, in database.cpp.
TQ_EXTERN_STEP_ARRAY(int8_t, 1, DATABASE_TABLE_BASE*);
TQ_EXTERN_STEP_ARRAY(int32_t, 50, ACTUAL_PLAYER*);

// The tables of the database, one row each: record class, member name,
// record-type code, and whether the table registry holds it. The rows are
// in member order; clear_records empties the first two groups and keeps
// the third, whose single records stand for the game and the application.
#define DATABASE_WORLD_TABLES(X)                                                    \
    X(AWARD, award, RECORD_TYPE_AWARD, true)                                        \
    X(CITY, city, RECORD_TYPE_CITY, true)                                           \
    X(CLUB, club, RECORD_TYPE_CLUB, true)                                           \
    X(COMP, comp, RECORD_TYPE_COMP, true)                                           \
    X(CONTINENT, continent, RECORD_TYPE_CONTINENT, true)                            \
    X(CURRENCY_RECORD, currency, RECORD_TYPE_CURRENCY, true)                        \
    X(INJURY, injury, RECORD_TYPE_INJURY, true)                                     \
    X(MEDIA_SOURCE, media_source, RECORD_TYPE_MEDIA_SOURCE, true)                   \
    X(LANGUAGE, language, RECORD_TYPE_LANGUAGE, true)                               \
    X(NATION, nation, RECORD_TYPE_NATION, true)                                     \
    X(NON_PLAYING_DATA, non_playing_data, RECORD_TYPE_NON_PLAYING_DATA, true)       \
    X(PERSON, person, RECORD_TYPE_PERSON, true)                                     \
    X(PERSON_DATA, person_data, RECORD_TYPE_PERSON_DATA, true)                      \
    X(PERSON_NAME, first_name, RECORD_TYPE_FIRST_NAME, true)                        \
    X(PERSON_NAME, second_name, RECORD_TYPE_SECOND_NAME, true)                      \
    X(PERSON_NAME, common_name, RECORD_TYPE_COMMON_NAME, true)                      \
    X(PLAYER_TYPE, player_type, RECORD_TYPE_PLAYER_TYPE, true)                      \
    X(PLAYING_DATA, playing_data, RECORD_TYPE_PLAYING_DATA, true)                   \
    X(REGION, region, RECORD_TYPE_REGION, true)                                     \
    X(SPONSOR, sponsor, RECORD_TYPE_SPONSOR, true)                                  \
    X(STADIUM, stadium, RECORD_TYPE_STADIUM, true)                                  \
    X(STADIUM_CHANGE, stadium_change, RECORD_TYPE_STADIUM_CHANGE, true)             \
    X(STAGE_NAME, stage_name, RECORD_TYPE_STAGE_NAME, true)                         \
    X(TEAM_BASE, team, RECORD_TYPE_TEAM, true)                                      \
    X(WEATHER, weather, RECORD_TYPE_WEATHER, true)                                  \
    X(REMOVED_RECORD, removed_record, RECORD_TYPE_REMOVED_RECORD, false)

#define DATABASE_FURTHER_TABLES(X)                                                                          \
    X(ACTUAL_PLAYER, actual_player, RECORD_TYPE_ACTUAL_PLAYER, false)                                       \
    X(COMP_HISTORY, comp_history, RECORD_TYPE_COMP_HISTORY, true)                                           \
    X(PLAYING_HISTORY, playing_history, RECORD_TYPE_PLAYING_HISTORY, true)                                  \
    X(PERSON_AWARD_HISTORY, person_award_history, RECORD_TYPE_PERSON_AWARD_HISTORY, true)                   \
    X(STARTING_LOAN, starting_loan, RECORD_TYPE_STARTING_LOAN, true)                                        \
    X(STARTING_INJURY, starting_injury, RECORD_TYPE_STARTING_INJURY, true)                                  \
    X(STARTING_CONFIDENCE, starting_confidence, RECORD_TYPE_STARTING_CONFIDENCE, true)                      \
    X(STARTING_FUTURE_TRANSFER, starting_future_transfer, RECORD_TYPE_STARTING_FUTURE_TRANSFER, true)       \
    X(STARTING_CLUB_DEBT, starting_club_debt, RECORD_TYPE_STARTING_CLUB_DEBT, true)                         \
    X(STARTING_MANAGER_HOF_RECORD, starting_manager_hof_record, RECORD_TYPE_STARTING_MANAGER_HOF_RECORD, true) \
    X(STARTING_CLUB_HISTORY, starting_club_history, RECORD_TYPE_STARTING_CLUB_HISTORY, true)                \
    X(STARTING_BAN, starting_ban, RECORD_TYPE_STARTING_BAN, true)                                           \
    X(STARTING_AVERAGE_POINTS, starting_average_points, RECORD_TYPE_STARTING_AVERAGE_POINTS, true)          \
    X(STARTING_INTERNATIONAL_FRIENDLY, starting_international_friendly,                                     \
        RECORD_TYPE_STARTING_INTERNATIONAL_FRIENDLY, true)                                                  \
    X(STARTING_RETIREMENT, starting_retirement, RECORD_TYPE_STARTING_RETIREMENT, true)

#define DATABASE_SINGLE_RECORD_TABLES(X)                                    \
    X(GAME_DATABASE_RECORD, game_record, RECORD_TYPE_GAME, true)            \
    X(APP_DATABASE_RECORD, app_record, RECORD_TYPE_APPLICATION, true)

#define DATABASE_ALL_TABLES(X) DATABASE_WORLD_TABLES(X) DATABASE_FURTHER_TABLES(X) DATABASE_SINGLE_RECORD_TABLES(X)

// The registry of tables by record-type code: slot c holds the table of
// code c, null for the codes that name no registered table. It owns nothing.
class TABLE_REGISTRY : public STEP_ARRAY<DATABASE_TABLE_BASE*, int8_t, 1> {
public:
    ~TABLE_REGISTRY() override;
};

// Contract offers the database holds besides those of the persons, owned,
// in the order added.
class CONTRACT_OFFER_LIST {
public:
    CONTRACT_OFFER_LIST() = default;
    CONTRACT_OFFER_LIST(const CONTRACT_OFFER_LIST&) = delete;
    CONTRACT_OFFER_LIST& operator=(const CONTRACT_OFFER_LIST&) = delete;
    ~CONTRACT_OFFER_LIST();

    int32_t get_count() const { return int32_t(offers.size()); }
    CONTRACT_OFFER* get(int32_t index) const;
    // Takes the offer.
    void add(CONTRACT_OFFER* offer);
    // Deletes every offer.
    void clear();
    void swap_contents(CONTRACT_OFFER_LIST& other) { offers.swap(other.offers); }

private:
    std::vector<CONTRACT_OFFER*> offers;
};

// The actual-player part of every person that has one, in person-table
// order; it owns nothing.
class ACTUAL_PLAYER_LIST : public STEP_ARRAY<ACTUAL_PLAYER*, int32_t, 50> {
public:
    ~ACTUAL_PLAYER_LIST() override;
};

// DATABASE: the one object that holds the loaded game database, process 8.
// It owns one table per record type and through them every record, the
// lists and settings the database files carry besides the tables, and the
// fixture table.
//
// Life: constructed (no tables) -> start_up (tables made and empty, picture
// folders registered) -> any number of loads, each beginning with
// clear_records -> shut_down (everything deleted, record pools released).
// Tables are never replaced, so a pointer to a table stays good for the
// whole run.
//
// As a process it does no work on its tick (PROCESS::tick's 20 ms); its
// message handler passes record messages on.
class DATABASE : public PROCESS {
public:
    static constexpr int32_t PROCESS_ID = 8;
    // Message codes.
    static constexpr uint32_t CODE_RECORDS = 0;
    static constexpr uint32_t CODE_REQUEST_RECORDS = 1;
    static constexpr uint32_t CODE_DATE_FIXES = 0x47444154; // 'GDAT'

    DATABASE();
    ~DATABASE() override;

    // [SECTION] As a process
    void start_up() override;
    void shut_down() override;
    void handle_message(TQOS_MSG& message, uint8_t path_position) override;

    // [SECTION] Tables
    //
    // Makes every table (empty), the registry and the fixture table, and the
    // two single records: one game record of the class registered as
    // 'gdrc' (a GAME_GAME_DATABASE_RECORD when none is), and one
    // application record when a class is registered as 'adrc'. True.
    bool create_tables();
    // Deletes the registry and every table with every record. True.
    bool delete_tables();
    bool has_tables() const { return registry != nullptr; }
    // Empties the database before a load: every table but the game and
    // application records, the fixture table, and every list that points
    // at records. Keeps the dates, the header flag, the next unique id,
    // the file version, the server flag, the weightings and the id lists.
    // True, also before start-up. A load empties the tables keeping their
    // arrays' room, which it fills again.
    bool clear_records(TABLE_ROOM room = TABLE_ROOM::RELEASE);

    // The registered table of a record-type code; null for an empty slot,
    // a code outside 0-45, or before start-up.
    DATABASE_TABLE_BASE* get_table(int32_t record_type) const;
    int32_t get_registry_count() const;
    FIXTURE_TABLE* get_fixture_table() const { return fixture_table; }

#define TQ_DATABASE_TABLE_GETTER(CLASS, NAME, CODE, REGISTERED) \
    DATABASE_TABLE<CLASS>* get_##NAME##_table() const { return NAME##_table; }
    DATABASE_ALL_TABLES(TQ_DATABASE_TABLE_GETTER)
#undef TQ_DATABASE_TABLE_GETTER

    // The game record (always one after start-up) and the application
    // record (null when no class is registered for it).
    DATABASE_RECORD* get_game_record() const;
    DATABASE_RECORD* get_application_record() const;

    // [SECTION] Reading another database's messages
    //
    // The references another database sends (references/message_references.h
    // and typed_references.h) and the record messages (record_messages.h)
    // find, and on a client make, the records it names; what they ask of
    // the database while they read is here.
    //
    // Whether what is being read came from another machine: then records
    // may be found, never created, filed or changed.
    bool is_reading_peer_input() const { return reading_peer_input; }
    void set_reading_peer_input(bool from_peer) { reading_peer_input = from_peer; }
    // A reference a message names that this database refuses (an id no
    // record has, an index the table lacks). Read from a peer it shows
    // nothing, since a box per hostile message would let a peer hold the
    // program up: the reason is kept for get_last_peer_error(). Read from
    // this program's own processes it is a warning.
    void refuse_sent_reference(const char* reason);
    // The reason of the last reference refused from a peer; "" when none.
    const char* get_last_peer_error() const { return last_peer_error; }

    // Notes the name of a record the database does not hold: the removed
    // record of that id takes the name, or one is made and added in
    // unique-id order.
    void add_removed_record(int32_t unique_id, const STRING& name);

    // [SECTION] Unique ids
    //
    // One above the highest unique id read so far; new records take theirs
    // from it.
    int32_t get_next_unique_id() const { return next_unique_id; }
    void set_next_unique_id(int32_t id) { next_unique_id = id; }
    // A record read the id: the next id is raised to id + 1 unless it is
    // above already.
    void note_unique_id_read(int32_t id)
    {
        if (next_unique_id <= id)
            next_unique_id = id < INT32_MAX ? id + 1 : id;
    }
    // The next id, which is then raised by one.
    int32_t take_next_unique_id() { return next_unique_id++; }

    // [SECTION] Settings the database files carry
    uint16_t get_file_version() const { return file_version; }
    void set_file_version(uint16_t version) { file_version = version; }
    bool is_server() const { return server; }
    void set_server(bool is_server_database) { server = is_server_database; }
    const TQ_DATE& get_current_date() const { return current_date; }
    void set_current_date(const TQ_DATE& date) { current_date = date; }
    // The playing-history files of the database folder, from start-up to
    // shut-down; null outside.
    PL_HIST_FILE* get_playing_history_file() const { return playing_history_file; }
    const TQ_DATE& get_start_date() const { return start_date; }
    void set_start_date(const TQ_DATE& date) { start_date = date; }
    const TQ_DATE& get_first_header_date() const { return first_header_date; }
    const TQ_DATE& get_second_header_date() const { return second_header_date; }
    void set_header_dates(const TQ_DATE& first, const TQ_DATE& second);
    uint8_t get_header_flag() const { return header_flag; }
    void set_header_flag(uint8_t flag) { header_flag = flag; }
    uint8_t get_reference_mode() const { return reference_mode; }
    void set_reference_mode(uint8_t mode) { reference_mode = mode; }
    bool get_keep_indices() const { return keep_indices; }
    void set_keep_indices(bool keep) { keep_indices = keep; }
    // Set by the constructor; it allows the renaming of teams by club names
    // and the change-file command that changes a player's name.
    bool get_full_data_flag() const { return full_data_flag; }
    // The two switches of the family-name-first order of names (both off
    // when made): names are written family name first when the first is
    // off or the second on.
    void set_family_name_first_blocked(bool blocked) { family_name_first_blocked = blocked; }
    void set_family_name_first_forced(bool forced) { family_name_first_forced = forced; }
    bool allows_family_name_first() const { return !family_name_first_blocked || family_name_first_forced; }
    int32_t get_play_competition_id() const { return play_competition_id; }
    void set_play_competition_id(int32_t id) { play_competition_id = id; }
    int8_t get_database_size() const { return database_size; }
    void set_database_size(int8_t size) { database_size = size; }
    LANGUAGE* get_current_language() const { return current_language; }
    // The unique id of the current language, -1 when none is set.
    int32_t get_current_language_id() const;
    void set_current_language(LANGUAGE* language) { current_language = language; }
    // While a language is applied: the competitions by unique id that the
    // competition name entries search (comp.h); null at every other time.
    const COMP_LANGUAGE_INDEX* get_comp_language_index() const { return comp_language_index; }
    void set_comp_language_index(const COMP_LANGUAGE_INDEX* index) { comp_language_index = index; }

    // [SECTION] Lists
    POSITION_WEIGHTINGS& get_position_weightings() { return *position_weightings; }
    void set_weighting(int8_t position, int8_t attribute, uint8_t weight);
    ACTUAL_PLAYER_LIST& get_actual_player_list() { return actual_player_list; }
    // Contract offers held by the database itself rather than by a person:
    // no file carries them, and whatever adds one hands it over (owned
    // here). Linked in the first pass of a server database's load.
    CONTRACT_OFFER_LIST& get_contract_offers() { return contract_offers; }
    // Links every offer of the list with this database. True.
    bool link_contract_offers();
    // The persons a fake club took out of the person table. Other records
    // may still name them, so they live, owned here, until the records go.
    const DEL_ARRAY<PERSON*, int32_t>& get_loose_persons() const { return loose_persons; }
    // Takes a person out of every table's care: owned here from now on.
    void keep_loose_person(PERSON* person) { loose_persons.add(person); }
    STEP_ARRAY<int32_t, int32_t, 200>& get_always_keep_ids() { return always_keep_ids; }
    // The languages people speak beyond their nationality's first.
    PERSON_LANGUAGE_LINK_LIST& get_person_language_links() { return *person_language_links; }
    const PERSON_LANGUAGE_LINK_LIST& get_person_language_links() const { return *person_language_links; }

    // The name-change id lists, one per kind of record whose names a
    // language's change files may change.
    enum NAME_CHANGE_KIND : int32_t { CLUB_NAMES, NATION_NAMES, COMP_NAMES, STADIUM_NAMES, AWARD_NAMES, CITY_NAMES };
    static constexpr int32_t NAME_CHANGE_KIND_COUNT = 6;
    STEP_ARRAY<int32_t, int16_t, 50>& get_name_change_ids(NAME_CHANGE_KIND kind) { return name_change_ids[kind]; }
    // Appends a record's unique id to the list of its kind (a record named
    // twice stands there twice).
    void add_name_change_id(NAME_CHANGE_KIND kind, int32_t unique_id) { name_change_ids[kind].add(unique_id); }
    // Each true when the record's unique id is not in the list of its kind,
    // false when it is; false for no record. The search is linear, sorted
    // or not.
    bool id_list_lacks_club(const DATABASE_RECORD* record) const { return id_list_lacks(CLUB_NAMES, record); }
    bool id_list_lacks_nation(const DATABASE_RECORD* record) const { return id_list_lacks(NATION_NAMES, record); }
    bool id_list_lacks_comp(const DATABASE_RECORD* record) const { return id_list_lacks(COMP_NAMES, record); }
    bool id_list_lacks_stadium(const DATABASE_RECORD* record) const { return id_list_lacks(STADIUM_NAMES, record); }
    bool id_list_lacks_award(const DATABASE_RECORD* record) const { return id_list_lacks(AWARD_NAMES, record); }
    bool id_list_lacks_city(const DATABASE_RECORD* record) const { return id_list_lacks(CITY_NAMES, record); }
    bool id_list_lacks(NAME_CHANGE_KIND kind, const DATABASE_RECORD* record) const;
    // Sorts each list ascending; repeats stay, side by side.
    void sort_id_lists();
    // Empties the six lists.
    void clear_id_lists();
    // Each appends the record's unique id to its name-change list; nothing
    // for null.
    void add_club_name_change_id(const DATABASE_RECORD* record) { add_name_change_id_of(CLUB_NAMES, record); }
    void add_nation_name_change_id(const DATABASE_RECORD* record) { add_name_change_id_of(NATION_NAMES, record); }
    void add_comp_name_change_id(const DATABASE_RECORD* record) { add_name_change_id_of(COMP_NAMES, record); }
    void add_stadium_name_change_id(const DATABASE_RECORD* record) { add_name_change_id_of(STADIUM_NAMES, record); }
    void add_award_name_change_id(const DATABASE_RECORD* record) { add_name_change_id_of(AWARD_NAMES, record); }
    void add_city_name_change_id(const DATABASE_RECORD* record) { add_name_change_id_of(CITY_NAMES, record); }
    void add_name_change_id_of(NAME_CHANGE_KIND kind, const DATABASE_RECORD* record);

    // [SECTION] Database files
    //
    // Loading and saving the database's files are readers' and writers'
    // that take the database: DATABASE_READER and DATABASE_WRITER for the
    // folder and its main file (files/database_reader.h,
    // files/database_writer.h), the people file's (files/people_file.h)
    // and the language file's (files/language_file.h). What they and the
    // record linkers share with the database is here.
    //
    // The names of the files a save of a database folder writes (the main
    // files, the people, language and playing-history files).
    static const std::vector<STRING>& get_folder_file_names();
    // Before a folder is read or written: what a save cut short by a crash
    // left in it is finished (a recorded save is put in place whole) and
    // its leftover files are removed (REPLACING_FILE_SET). False, with the
    // error noted, when the folder holds a save that cannot be finished: it
    // must not be read then, as it may mix old and new files.
    bool finish_interrupted_save(FOLDER& folder);
    // Moves everything a load fills between this database and another: the
    // records of every table (the tables themselves stay), the lists and
    // the settings the files carry.
    void swap_loaded_contents(DATABASE& other);

    // Called by the reference linkers for an index beyond its table; the
    // first is kept for report_bad_reference.
    void note_bad_reference(uint32_t index, const DATABASE_TABLE_BASE* table) const;
    // When a bad index has been noted since bad_reference_seen was last
    // cleared: sets the file error (naming the index and its table) at the
    // given place, and true.
    // Inline: the people file asks it after every person and history.
    bool report_bad_reference(const char* file, const char* block, int32_t record, int64_t offset)
    {
        return bad_reference_seen && report_noted_bad_reference(file, block, record, offset);
    }
    // The reading pass of the people file (PEOPLE_FILE_READING_PASS): a
    // person's reference, or something else of him, that must wait for
    // the records after him, noted with the person being read. Const, as
    // the linkers see the database so; the list is the load's scratch.
    void defer_people_link(STORED_REFERENCE& field, const DATABASE_TABLE_BASE* table, PEOPLE_LINK kind) const;
    void defer_person_fix_up(PERSON& person, PERSON_FIX_UP what) const;
    size_t get_pending_people_link_count() const { return pending_people_links.size(); }
    // Forgets what was noted from `count` on (a person left out, or one
    // whose entries moved and are noted again).
    void drop_pending_people_links(size_t count) const
    {
        pending_people_links.resize(std::min(count, pending_people_links.size()));
    }

    COMMON_NAME_LINK_LIST& get_common_name_links() { return *common_name_links; }
    ACTUAL_NON_PLAYER* get_default_non_player() const { return default_non_player; }

    const DATABASE_FILE_ERROR& get_file_error() const { return file_error; }
    void clear_file_error()
    {
        file_error.clear();
        record_read_reason = STRING();
    }
    // What a load read but found wanting without failing (a file cut short
    // whose first entries were kept), a sentence each, for the program to
    // show and the tools to print; each load starts them anew.
    const std::vector<STRING>& get_load_warnings() const { return load_warnings; }
    void note_load_warning(const STRING& warning) { load_warnings.push_back(warning); }
    // A value the records being read took otherwise than their file held
    // it, as a save will write it (MENDED_VALUES): noted through the
    // database they are read into, which a record may only see as const,
    // and told among the warnings once the load has read everything.
    void note_mended_value(MENDED_VALUE what) const;
    const MENDED_VALUES& get_mended_values() const { return *mended_values; }
    // The files the last load read only in part, by folder: a save into
    // that folder never writes over them (FILES_READ_IN_PART). Emptied with
    // the records.
    const FILES_READ_IN_PART& get_files_read_in_part() const { return files_read_in_part; }
    FILES_READ_IN_PART& get_files_read_in_part() { return files_read_in_part; }
    // A record whose body does not read may say why before it answers
    // false (a human manager's filter list names its own fault); the loader
    // reading it puts the reason in its error, beside the file, table,
    // record and offset it knows. Taking it forgets it.
    void note_record_read_reason(const STRING& reason) { record_read_reason = reason; }
    STRING take_record_read_reason()
    {
        STRING reason = record_read_reason;
        record_read_reason = STRING();
        return reason;
    }
    // Keeps the first error of a load or save; later ones are its
    // consequences.
    void note_file_error(const char* file, const char* table, int32_t record, int64_t offset, const char* reason);
    // After a reader stopped on the stream: when a read met an error of the
    // system, the error noted says so with the system's reason, in place
    // of the short file or record the reader took it for; the place stays.
    void note_read_failure(const char* file, const FILE_STREAM& stream);
    // A file that did not open, as note_file_error with the stream's words
    // (describe_open_failure); where what failed was the look at or the
    // listing of the folder it was looked for in, the error names that
    // folder alone, and no file nor place in it.
    void note_open_failure(const char* file, const char* table, int64_t offset, const FILE_STREAM& stream);

    // [SECTION] Language change files
    //
    // The ".lnc" files of a language apply once per load of the languages
    // (apply_language_change_files, files/change_files.h): notes that the
    // language's files are read now; false when they were read already
    // since the languages were last loaded.
    bool note_language_change_files_applied(int32_t language_id);
    // Called when the languages are loaded anew: every language's ".lnc"
    // files may apply once more.
    void forget_applied_language_change_files()
    {
        languages_with_change_files_applied.clear(/*delete_elements=*/true, /*free_memory=*/false);
    }

    // [SECTION] The reduced people load's needed marks
    //
    // The needed marker: the record at that position of a person data,
    // playing data or non-playing data section is kept by a reduced table
    // load (REDUCED_PEOPLE_SELECTION marks, DATABASE_READER::load_table
    // keeps). It is kept beside the table, never in the slot, so that a
    // mark can never pass for a record. A position outside the table's
    // slots is not marked.
    void mark_record_needed(const DATABASE_TABLE_BASE& table, int32_t index);
    bool is_record_marked_needed(const DATABASE_TABLE_BASE& table, int32_t index) const;
    // Forgets every mark.
    void clear_needed_marks() { needed_marks.clear(); }

    // [SECTION] The playing-history index
    //
    // pl_hist_index.dat, read and written with the people file
    // (files/people_file.h).
    const PLAYING_HISTORY_INDEX_LIST& get_playing_history_index() const { return playing_history_index; }
    PLAYING_HISTORY_INDEX_LIST& get_playing_history_index() { return playing_history_index; }

    // [SECTION] Languages
    //
    // The language blocks of lang_db.dat (files/language_file.h reads and
    // writes them) that the database holds in memory, and the current
    // language.
    //
    // Makes the language current and applies its block (from the language
    // list, else read from the folder, else from the standard database
    // folder when `folder` is null); then the language-change files.
    bool set_current_language(LANGUAGE* language, FOLDER* folder);
    // The first language whose name begins with the given one (any case),
    // "chinese (simplified)" also finding "Chinese Simple".
    bool select_language_by_name(const STRING& name, FOLDER& folder);
    bool has_language_list() const { return language_list != nullptr; }
    uint8_t get_language_count() const;
    // Null outside the list.
    DATABASE_LANGUAGE* get_language_at(int32_t position) const;
    // Takes the block (the list is made on first use); false, the block
    // deleted, when it is null, has no language or the list is full.
    bool add_language(DATABASE_LANGUAGE* block);
    // The list, empty, where there is none: a folder whose language file
    // lists no language has a list of none, which a save writes as a file
    // holding only the count 0.
    void make_language_list();
    // From the last entry down; -1 when absent or without a list.
    int8_t find_language_index(const LANGUAGE* language) const;
    void delete_language_list();
    void clear_name_change_lists() { clear_id_lists(); }
    // 15 first names, 16 second names, 17 common names, any other code
    // first names.
    DATABASE_TABLE<PERSON_NAME>* get_person_name_table(int32_t record_type) const;

private:
    // They load and save the database's files into and out of its tables.
    friend class DATABASE_READER;
    friend class DATABASE_WRITER;
    friend class FOLDER_LOAD;
    friend class MAIN_FILE_LOAD;
    friend class PEOPLE_FILE_READER;

    void delete_registry();
    // The playing-history file object of the standard database folder.
    static PL_HIST_FILE* make_playing_history_file();
    // report_bad_reference once a bad index has been noted.
    bool report_noted_bad_reference(const char* file, const char* block, int32_t record, int64_t offset);
    void swap_loose_persons(DATABASE& other);

#define TQ_DATABASE_TABLE_MEMBER(CLASS, NAME, CODE, REGISTERED) DATABASE_TABLE<CLASS>* NAME##_table = nullptr;
    DATABASE_WORLD_TABLES(TQ_DATABASE_TABLE_MEMBER)
    FIXTURE_TABLE* fixture_table = nullptr;
    ACTUAL_PLAYER_LIST actual_player_list;
    DATABASE_FURTHER_TABLES(TQ_DATABASE_TABLE_MEMBER)
    DATABASE_SINGLE_RECORD_TABLES(TQ_DATABASE_TABLE_MEMBER)
#undef TQ_DATABASE_TABLE_MEMBER

    TABLE_REGISTRY* registry = nullptr;

    // The record arrays of the tables a folder load last replaced, emptied,
    // by table in member order: the next load's tables take their room, so
    // that a quarter of a million slots are not made (and their pages
    // faulted in) anew at every load.
    std::vector<std::unique_ptr<RECORD_ARRAY>> room_between_loads;
    // Empties `replaced` (the database a load read into, holding what it
    // replaced or a partial load) and keeps its tables' arrays; lends them
    // to the tables of `loading`.
    void keep_room_of(DATABASE& replaced);
    void lend_room_to(DATABASE& loading);

    // Deleted before the tables, in clear_records and delete_tables: they
    // come from the record pools, which shut_down releases.
    DEL_ARRAY<PERSON*, int32_t> loose_persons;
    // Emptied with the tables, as its offers' contracts point at records.
    CONTRACT_OFFER_LIST contract_offers;
    PL_HIST_FILE* playing_history_file = nullptr;
    // The language blocks in memory; absent until the first is added.
    std::vector<DATABASE_LANGUAGE*>* language_list = nullptr;
    PLAYING_HISTORY_INDEX_LIST playing_history_index;
    ACTUAL_NON_PLAYER* default_non_player = nullptr;

    LANGUAGE* current_language = nullptr;
    const COMP_LANGUAGE_INDEX* comp_language_index = nullptr;
    int32_t next_unique_id = 0;
    bool server = true;
    uint16_t file_version = 0;
    TQ_DATE first_header_date;
    TQ_DATE second_header_date;
    uint8_t reference_mode = 0;
    bool keep_indices = false;
    bool full_data_flag = true;
    bool family_name_first_blocked = false;
    bool family_name_first_forced = false;
    int32_t play_competition_id = -1;
    TQ_DATE current_date;
    TQ_DATE start_date;
    uint8_t header_flag = 0;
    STEP_ARRAY<int32_t, int32_t, 200> always_keep_ids;
    // Made with the database and kept as long, like the weightings and the
    // common-name links below: held through pointers so that their record
    // families stay out of this header, which most of the program includes.
    const std::unique_ptr<PERSON_LANGUAGE_LINK_LIST> person_language_links;
    int8_t database_size = 0;
    // The positions a reduced load keeps, per table (see mark_record_needed).
    struct NEEDED_MARKS {
        const DATABASE_TABLE_BASE* table = nullptr;
        std::vector<bool> positions;
    };
    std::vector<NEEDED_MARKS> needed_marks;
    const std::unique_ptr<POSITION_WEIGHTINGS> position_weightings;
    STEP_ARRAY<int32_t, int16_t, 50> name_change_ids[NAME_CHANGE_KIND_COUNT];
    bool reading_peer_input = false;
    // Database files.
    const std::unique_ptr<COMMON_NAME_LINK_LIST> common_name_links;
    DATABASE_FILE_ERROR file_error;
    STRING record_read_reason;
    std::vector<STRING> load_warnings;
    const std::unique_ptr<MENDED_VALUES> mended_values;
    FILES_READ_IN_PART files_read_in_part;
    // The first index beyond its table met while linking, for
    // link_all_records' report.
    mutable bool bad_reference_seen = false;
    mutable uint32_t bad_reference_index = 0;
    mutable const DATABASE_TABLE_BASE* bad_reference_table = nullptr;
    // While the people file loads, the persons are linked as they are
    // read, and what of them must wait for later records is noted here, in
    // the order met: the field (or the person, for a fix-up), the person's
    // table position and what to do. link_all_records resolves the list in
    // place of walking the persons again, which would bring a heap many
    // times the size of the cache back in for a few fields each. Empty at
    // any other time.
    struct PENDING_PEOPLE_LINK {
        enum KIND : uint8_t { FIELD, RELATIONSHIP_TARGET, PLAYING_DATA, NATIONALITY_FROM_NAMES, HUMAN_MANAGER };
        // The STORED_REFERENCE, or the PERSON of a fix-up.
        void* target = nullptr;
        int32_t position = -1;
        // PEOPLE_TABLES' index of the field's table.
        uint8_t table = 0;
        uint8_t kind = FIELD;
    };
    mutable std::vector<PENDING_PEOPLE_LINK> pending_people_links;
    // The reading pass ran: the persons are linked but for the list.
    bool people_links_pending = false;
    // The table position of the person being read.
    int32_t reading_person_position = -1;
    // The tables a pending field can name, by PENDING_PEOPLE_LINK::table.
    const DATABASE_TABLE_BASE* pending_link_table(uint8_t table) const;
    // Links what the list holds; the position of the first person in
    // table order with a bad index, or -1.
    int32_t resolve_pending_people_links();
    // The current language's index as the main file's header holds it,
    // until the first linking pass turns it into the record.
    STORED_REFERENCE header_language;
    // The unique ids of the languages whose ".lnc" files were read since
    // the languages were last loaded.
    STEP_ARRAY<int32_t, int16_t, 50> languages_with_change_files_applied;
    const char* last_peer_error = "";
};

// Process 8 when it is a DATABASE; null otherwise.
DATABASE* get_database();

// The picture tags the database registers when it starts, with the folder
// each names under "pictures/<kind>/<unique id>/".
void register_database_picture_folders();
