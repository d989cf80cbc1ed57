#pragma once
#include "database/code/database_table.h"
#include "database/code/forward.h"
#include "database/code/position_weightings.h"
#include "database/code/record_types.h"
#include "tqos/containers/container_instances.h"
#include "tqos/containers/step_array.h"
#include "tqos/system/process.h"
#include "tqos/text/date.h"

#include <cstdint>

class COMP_LANGUAGE_INDEX;

// Built once, in database_container_instances.cpp.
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
    // True, also before start-up.
    bool clear_records();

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

    // The record a packed reference names, or null.
    DATABASE_RECORD* find_by_packed_id(const DATABASE_RECORD_REFERENCE& reference) const;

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
    void note_unique_id_read(int32_t id);
    // The next id, which is then raised by one.
    int32_t take_next_unique_id() { return next_unique_id++; }

    // [SECTION] Settings the database files carry
    uint16_t get_file_version() const { return file_version; }
    void set_file_version(uint16_t version) { file_version = version; }
    bool is_server() const { return server; }
    void set_server(bool is_server_database) { server = is_server_database; }
    const TQ_DATE& get_current_date() const { return current_date; }
    void set_current_date(const TQ_DATE& date) { current_date = date; }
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
    bool get_family_name_first_blocked() const { return family_name_first_blocked; }
    void set_family_name_first_blocked(bool blocked) { family_name_first_blocked = blocked; }
    bool get_family_name_first_forced() const { return family_name_first_forced; }
    void set_family_name_first_forced(bool forced) { family_name_first_forced = forced; }
    bool allows_family_name_first() const { return !family_name_first_blocked || family_name_first_forced; }
    int32_t get_play_competition_id() const { return play_competition_id; }
    void set_play_competition_id(int32_t id) { play_competition_id = id; }
    int8_t get_database_size() const { return database_size; }
    void set_database_size(int8_t size) { database_size = size; }
    LANGUAGE* get_current_language() const { return current_language; }
    void set_current_language(LANGUAGE* language) { current_language = language; }
    // While a language is applied: the competitions by unique id that the
    // competition name entries search (comp.h); null at every other time.
    const COMP_LANGUAGE_INDEX* get_comp_language_index() const { return comp_language_index; }
    void set_comp_language_index(const COMP_LANGUAGE_INDEX* index) { comp_language_index = index; }

    // [SECTION] Lists
    POSITION_WEIGHTINGS& get_position_weightings() { return position_weightings; }
    void set_weighting(int8_t position, int8_t attribute, uint8_t weight)
    {
        position_weightings.set_weighting(position, attribute, weight);
    }
    ACTUAL_PLAYER_LIST& get_actual_player_list() { return actual_player_list; }
    STEP_ARRAY<int32_t, int32_t, 200>& get_always_keep_ids() { return always_keep_ids; }

    // The name-change id lists, one per kind of record whose names a
    // language's change files may change.
    enum NAME_CHANGE_KIND : int32_t { CLUB_NAMES, NATION_NAMES, COMP_NAMES, STADIUM_NAMES, AWARD_NAMES, CITY_NAMES };
    static constexpr int32_t NAME_CHANGE_KIND_COUNT = 6;
    STEP_ARRAY<int32_t, int16_t, 50>& get_name_change_ids(NAME_CHANGE_KIND kind) { return name_change_ids[kind]; }

private:
    void delete_registry();

#define TQ_DATABASE_TABLE_MEMBER(CLASS, NAME, CODE, REGISTERED) DATABASE_TABLE<CLASS>* NAME##_table = nullptr;
    DATABASE_WORLD_TABLES(TQ_DATABASE_TABLE_MEMBER)
    FIXTURE_TABLE* fixture_table = nullptr;
    ACTUAL_PLAYER_LIST actual_player_list;
    DATABASE_FURTHER_TABLES(TQ_DATABASE_TABLE_MEMBER)
    DATABASE_SINGLE_RECORD_TABLES(TQ_DATABASE_TABLE_MEMBER)
#undef TQ_DATABASE_TABLE_MEMBER

    TABLE_REGISTRY* registry = nullptr;

    // FIXME: the playing-history file and its index, the language list, the
    // person-language links, the loose persons, the common-name links, the
    // contract offers and the spare non-player come with their classes;
    // clear_records and shut_down must then empty or delete them as they
    // do the tables (their elements point at records).
    PLAYING_HISTORY_FILE* playing_history_file = nullptr;
    DATABASE_LANGUAGE* language_list = nullptr;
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
    int8_t database_size = 0;
    POSITION_WEIGHTINGS position_weightings;
    STEP_ARRAY<int32_t, int16_t, 50> name_change_ids[NAME_CHANGE_KIND_COUNT];
};

// Process 8 when it is a DATABASE; null otherwise.
DATABASE* get_database();

// The picture tags the database registers when it starts, with the folder
// each names under "pictures/<kind>/<unique id>/".
void register_database_picture_folders();
