#include "database/code/database.h"
#include "database/code/files/main_file.h"
#include "database/code/records/stored_fields.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/competitions/award.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/rules/contract_offer.h"
#include "database/code/records/world/currency.h"
#include "database/code/records/competitions/fixture_record.h"
#include "database/code/files/histories.h"
#include "database/code/records/people/human_non_player.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/league_body_club.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/national_team.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/person_names.h"
#include "database/code/files/pl_hist_file.h"
#include "database/code/records/people/player_type.h"
#include "database/code/records/world/region.h"
#include "database/code/records/clubs/sponsor.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/records/world/stage_name.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/world/weather.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/process.h"
#include "tqos/system/replacing_file_set.h"
#include "tqos/text/system_language.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The loading and saving of a database folder's files that the main
// file's reader and writer (database_reader.cpp, database_writer.cpp) and
// the people file's steps share: the errors, the tables, the linking
// passes and what a load swaps into the database. The main file's layout
// is in main_file.h.
//
// Index:
//   [SECTION] Errors
//   [SECTION] Tables
//   [SECTION] Linking
//   [SECTION] The folder
//   [SECTION] Loading a folder into a new database

using namespace main_file;

namespace {

// Every record's body ends with its u32 table index and u32 unique id, and
// a class byte stands before it: a table of n records takes at least 9n
// bytes, which bounds what a count may ask for.
constexpr int64_t SMALLEST_RECORD_SIZE = 9;

} // namespace

// [SECTION] Errors

void DATABASE::note_file_error(const char* file, const char* table, int32_t record, int32_t offset,
    const char* reason)
{
    if (file_error.is_set())
        return;
    file_error.file = STRING(file ? file : "");
    file_error.table = STRING(table ? table : "");
    file_error.record = record;
    file_error.offset = offset;
    file_error.reason = STRING(reason ? reason : "");
}

// [SECTION] Tables

// A new record for a class byte of the table, from the record pools: byte
// 0 makes the table's own class, and the bytes a table holds besides (a
// league body in the club table, club and national teams in the team
// table, the name kinds in the name tables, the person kinds in the person
// table, a player in the player list). Null for a byte that names no
// record of the table: a record of another class would read itself into
// another table.
static DATABASE_RECORD* create_table_record(const DATABASE& database, const DATABASE_TABLE_BASE& table,
    uint8_t class_byte)
{
    if (&table == database.get_actual_player_table())
        return class_byte == 0 || class_byte == 2 ? create_person(2) : nullptr;
    if (&table == database.get_person_table())
        return create_person(class_byte);
    switch (table.get_record_type()) {
    case RECORD_TYPE_CLUB:
        return create_club_record(class_byte);
    case RECORD_TYPE_TEAM:
        return create_team_record(class_byte);
    case RECORD_TYPE_FIRST_NAME:
    case RECORD_TYPE_SECOND_NAME:
    case RECORD_TYPE_COMMON_NAME:
        switch (class_byte) {
        case 0:
            return new PERSON_NAME;
        case PERSON_FIRST_NAME::CLASS_BYTE:
            return new PERSON_FIRST_NAME;
        case PERSON_SECOND_NAME::CLASS_BYTE:
            return new PERSON_SECOND_NAME;
        case PERSON_COMMON_NAME::CLASS_BYTE:
            return new PERSON_COMMON_NAME;
        default:
            return nullptr;
        }
    default:
        break;
    }
    if (class_byte != 0)
        return nullptr;
    switch (table.get_record_type()) {
    case RECORD_TYPE_AWARD:
        return new AWARD;
    case RECORD_TYPE_CITY:
        return new CITY;
    case RECORD_TYPE_COMP:
        return new COMP;
    case RECORD_TYPE_CONTINENT:
        return new CONTINENT;
    case RECORD_TYPE_CURRENCY:
        return new CURRENCY_RECORD;
    case RECORD_TYPE_INJURY:
        return new INJURY;
    case RECORD_TYPE_MEDIA_SOURCE:
        return new MEDIA_SOURCE;
    case RECORD_TYPE_LANGUAGE:
        return new LANGUAGE;
    case RECORD_TYPE_NATION:
        return new NATION;
    case RECORD_TYPE_REGION:
        return new REGION;
    case RECORD_TYPE_SPONSOR:
        return new SPONSOR;
    case RECORD_TYPE_STADIUM:
        return new STADIUM;
    case RECORD_TYPE_STADIUM_CHANGE:
        return new STADIUM_CHANGE;
    case RECORD_TYPE_STAGE_NAME:
        return new STAGE_NAME;
    case RECORD_TYPE_WEATHER:
        return new WEATHER;
    case RECORD_TYPE_PLAYER_TYPE:
        return new PLAYER_TYPE;
    case RECORD_TYPE_PERSON_AWARD_HISTORY:
        return new PERSON_AWARD_HISTORY;
    case RECORD_TYPE_COMP_HISTORY:
        return new COMP_HISTORY;
    case RECORD_TYPE_PLAYING_HISTORY:
        return new PLAYING_HISTORY;
    case RECORD_TYPE_PERSON_DATA:
        return new PERSON_DATA;
    case RECORD_TYPE_PLAYING_DATA:
        return new PLAYING_DATA;
    case RECORD_TYPE_NON_PLAYING_DATA:
        return new NON_PLAYING_DATA;
    case RECORD_TYPE_STARTING_LOAN:
        return new STARTING_LOAN;
    case RECORD_TYPE_STARTING_INJURY:
        return new STARTING_INJURY;
    case RECORD_TYPE_STARTING_CONFIDENCE:
        return new STARTING_CONFIDENCE;
    case RECORD_TYPE_STARTING_FUTURE_TRANSFER:
        return new STARTING_FUTURE_TRANSFER;
    case RECORD_TYPE_STARTING_CLUB_DEBT:
        return new STARTING_CLUB_DEBT;
    case RECORD_TYPE_STARTING_MANAGER_HOF_RECORD:
        return new STARTING_MANAGER_HOF_RECORD;
    case RECORD_TYPE_STARTING_CLUB_HISTORY:
        return new STARTING_CLUB_HISTORY;
    case RECORD_TYPE_STARTING_BAN:
        return new STARTING_BAN;
    case RECORD_TYPE_STARTING_AVERAGE_POINTS:
        return new STARTING_AVERAGE_POINTS;
    case RECORD_TYPE_STARTING_INTERNATIONAL_FRIENDLY:
        return new STARTING_INTERNATIONAL_FRIENDLY;
    case RECORD_TYPE_STARTING_RETIREMENT:
        return new STARTING_RETIREMENT;
    default:
        return nullptr;
    }
}

bool DATABASE::load_table(DATABASE_TABLE_BASE& table, INPUT_STREAM& stream, bool server, bool reduced,
    const char* file_name)
{
    const char* name = table_name_of(*this, &table);
    // The stream's kind is looked up once, not for every record.
    FILE_STREAM* const file = dynamic_cast<FILE_STREAM*>(&stream);
    const auto offset_now = [file] { return file ? file->get_file_offset() : -1; };
    const int32_t count_offset = offset_now();
    uint32_t count = 0;
    if (!stream.read_unsigned_long(count)) {
        note_file_error(file_name, name, -1, count_offset, "the file ends before the table's record count");
        return false;
    }
    const int64_t left = bytes_left_in(stream);
    if (count > uint32_t(INT32_MAX) || (left >= 0 && int64_t(count) * SMALLEST_RECORD_SIZE > left)) {
        const std::string reason
            = "the record count " + std::to_string(count) + " is more than the rest of the file can hold";
        note_file_error(file_name, name, -1, count_offset, reason.c_str());
        return false;
    }
    // The table grows once to the count, not record by record.
    if (count > 0 && table.get_count() < int32_t(count))
        table.put_record_at(nullptr, int32_t(count) - 1, false);

    RECORD_READER reader(stream, get_file_version(), record_file(server), this);
    for (int32_t i = 0; i < int32_t(count); ++i) {
        const int32_t record_offset = offset_now();
        uint8_t class_byte = 0;
        if (!stream.read_byte(class_byte)) {
            note_file_error(file_name, name, i, record_offset, "the file ends before the record's class byte");
            return false;
        }
        DATABASE_RECORD* record = create_table_record(*this, table, class_byte);
        if (!record) {
            const std::string reason = "class byte " + std::to_string(class_byte) + " names no record of the table";
            note_file_error(file_name, name, i, record_offset, reason.c_str());
            return false;
        }
        // The record is put in its table only once it has read whole.
        const bool read = record->read_from_database(reader, RECORD_PARTS::WHOLE);
        const bool placed = read && table.put_record_at(record, i, true) && table.get_record(i) == record;
        if (!read || !placed) {
            if (!placed)
                delete record;
            const int32_t stopped_at = offset_now();
            const std::string reason = !read
                ? "the record does not read whole (reading stopped at offset " + std::to_string(stopped_at) + ")"
                : std::string("the record did not take its place in the table");
            note_file_error(file_name, name, i, record_offset, reason.c_str());
            return false;
        }
        // A reduced load reads every record and keeps the needed ones.
        if (reduced && !is_record_marked_needed(table, i))
            table.put_record_at(nullptr, i, true);
    }
    return true;
}

bool DATABASE::write_records(const DATABASE_TABLE_BASE& table, OUTPUT_STREAM& stream, bool server)
{
    const int32_t count = table.get_count();
    if (!stream.write_unsigned_long(uint32_t(count)))
        return false;
    RECORD_WRITER writer(stream, record_file(server));
    for (int32_t i = 0; i < count; ++i) {
        const DATABASE_RECORD* record = table.get_record(i);
        // The tables are closed up before a save; a slot left empty would
        // shift every later record's index.
        if (!record || !record->write_to_database(writer, CLASS_BYTE_USE::WRITTEN))
            return false;
    }
    return true;
}

// [SECTION] Linking

void DATABASE::note_bad_reference(uint32_t index, const DATABASE_TABLE_BASE* table) const
{
    if (bad_reference_seen)
        return;
    // A client file carries no teams, so its people still name teams of
    // the server's file: those links are none here, not damage.
    if (!server && table == get_team_table())
        return;
    bad_reference_seen = true;
    bad_reference_index = index;
    bad_reference_table = table;
}

bool DATABASE::report_noted_bad_reference(const char* file, const char* block, int32_t record, int32_t offset)
{
    const std::string reason = "refers to index " + std::to_string(bad_reference_index) + " beyond the "
        + table_name_of(*this, bad_reference_table) + " table ("
        + std::to_string(bad_reference_table ? bad_reference_table->get_count() : 0) + " records)";
    note_file_error(file, block, record, offset, reason.c_str());
    return true;
}

namespace {

// How far ahead in the person table, and how many cache lines back from
// the record part, which linking reads (the largest kinds span about that
// many); the line of the record part itself is the first.
constexpr int32_t PERSON_FETCH_AHEAD = 8;
constexpr int32_t PERSON_FETCH_LINES_BEFORE = 9;

void prefetch_person(const DATABASE_RECORD* record)
{
    if (record)
        record->prefetch_around(PERSON_FETCH_LINES_BEFORE, 1);
}

} // namespace

// The tables a person's reference can wait for.
namespace {

enum PEOPLE_TABLE : uint8_t {
    PENDING_FIRST_NAMES,
    PENDING_SECOND_NAMES,
    PENDING_COMMON_NAMES,
    PENDING_PERSONS,
    PENDING_PERSON_DATA,
    PENDING_PLAYING_DATA,
    PENDING_NON_PLAYING_DATA,
    PENDING_PEOPLE_TABLE_COUNT
};

} // namespace

const DATABASE_TABLE_BASE* DATABASE::pending_link_table(uint8_t table) const
{
    switch (table) {
    case PENDING_FIRST_NAMES:
        return first_name_table;
    case PENDING_SECOND_NAMES:
        return second_name_table;
    case PENDING_COMMON_NAMES:
        return common_name_table;
    case PENDING_PERSONS:
        return person_table;
    case PENDING_PERSON_DATA:
        return person_data_table;
    case PENDING_PLAYING_DATA:
        return playing_data_table;
    case PENDING_NON_PLAYING_DATA:
        return non_playing_data_table;
    default:
        return nullptr;
    }
}

void link_or_defer_people_reference(STORED_REFERENCE& reference, const DATABASE* database,
    const DATABASE_TABLE_BASE* table, PEOPLE_LINK kind)
{
    // At once when the target is there (a name, a person read already) or
    // there is none; an index beyond the table waits as well, so that the
    // person reported for it is the first in table order, not in the file's.
    const uint32_t index = reference.get_stored_index();
    if (table
        && (index == STORED_REFERENCE::NONE
            || (index < uint32_t(table->get_count()) && table->get_record(int32_t(index)))))
        reference.link(table);
    else
        database->defer_people_link(reference, table, kind);
}

void DATABASE::defer_people_link(STORED_REFERENCE& field, const DATABASE_TABLE_BASE* table, PEOPLE_LINK kind) const
{
    uint8_t code = 0;
    while (code < PENDING_PEOPLE_TABLE_COUNT && pending_link_table(code) != table)
        ++code;
    // No table a person's reference names: linked now, as pass 2 would.
    if (code == PENDING_PEOPLE_TABLE_COUNT || !table) {
        link_checked_reference(field, this, table);
        return;
    }
    PENDING_PEOPLE_LINK pending;
    pending.target = &field;
    pending.position = reading_person_position;
    pending.table = code;
    pending.kind = kind == PEOPLE_LINK::RELATIONSHIP_TARGET ? PENDING_PEOPLE_LINK::RELATIONSHIP_TARGET
                                                             : PENDING_PEOPLE_LINK::FIELD;
    pending_people_links.push_back(pending);
}

void DATABASE::defer_person_fix_up(PERSON& person, PERSON_FIX_UP what) const
{
    PENDING_PEOPLE_LINK pending;
    pending.target = &person;
    pending.position = reading_person_position;
    switch (what) {
    case PERSON_FIX_UP::PLAYING_DATA:
        pending.kind = PENDING_PEOPLE_LINK::PLAYING_DATA;
        break;
    case PERSON_FIX_UP::NATIONALITY_FROM_NAMES:
        pending.kind = PENDING_PEOPLE_LINK::NATIONALITY_FROM_NAMES;
        break;
    case PERSON_FIX_UP::HUMAN_MANAGER:
        pending.kind = PENDING_PEOPLE_LINK::HUMAN_MANAGER;
        break;
    }
    pending_people_links.push_back(pending);
}

// The report must not depend on the order the list was made in (the
// file's): it names the first bad index in table order, as a walk over the
// persons in table order would, so each person's first bad index is noted
// on its own (his entries come together, in the order of his fields) and
// the one of the lowest position kept.
int32_t DATABASE::resolve_pending_people_links()
{
    const bool seen_before = bad_reference_seen;
    int32_t first_bad_position = -1;
    uint32_t first_bad_index = 0;
    const DATABASE_TABLE_BASE* first_bad_table = nullptr;
    for (const PENDING_PEOPLE_LINK& pending : pending_people_links) {
        switch (pending.kind) {
        case PENDING_PEOPLE_LINK::FIELD:
            link_checked_reference(*static_cast<STORED_REFERENCE*>(pending.target), this,
                pending_link_table(pending.table));
            break;
        case PENDING_PEOPLE_LINK::RELATIONSHIP_TARGET: {
            // A relationship whose person is missing keeps the index it
            // read, so that saving writes back what was read.
            STORED_REFERENCE& target = *static_cast<STORED_REFERENCE*>(pending.target);
            const uint32_t read_index = target.get_stored_index();
            link_checked_reference(target, this, pending_link_table(pending.table));
            if (!target.get() && read_index != STORED_REFERENCE::NONE)
                target.set_stored_index(read_index);
            break;
        }
        case PENDING_PEOPLE_LINK::PLAYING_DATA:
            if (ACTUAL_PLAYER* player = static_cast<PERSON*>(pending.target)->as_actual_player())
                player->link_playing_data(*this);
            break;
        case PENDING_PEOPLE_LINK::NATIONALITY_FROM_NAMES:
            if (ACTUAL_PERSON* person = static_cast<PERSON*>(pending.target)->as_actual_person())
                person->take_nationality_from_names(*this);
            break;
        case PENDING_PEOPLE_LINK::HUMAN_MANAGER:
            if (HUMAN_NON_PLAYER* manager = static_cast<PERSON*>(pending.target)->as_human_non_player())
                manager->link_after_people_file(*this);
            break;
        }
        if (seen_before || !bad_reference_seen)
            continue;
        if (first_bad_position < 0 || pending.position < first_bad_position) {
            first_bad_position = pending.position;
            first_bad_index = bad_reference_index;
            first_bad_table = bad_reference_table;
        }
        bad_reference_seen = false;
    }
    if (first_bad_position >= 0) {
        bad_reference_seen = true;
        bad_reference_index = first_bad_index;
        bad_reference_table = first_bad_table;
    }
    pending_people_links.clear();
    pending_people_links.shrink_to_fit();
    people_links_pending = false;
    return first_bad_position;
}

bool DATABASE::link_all_records(uint8_t mode)
{
    set_reference_mode(mode);
    bad_reference_seen = false;
    const bool server_links = server;
    const RECORD_LINKER linker(this, record_file(server_links));
    const std::string file = mode == PEOPLE_FILE_REFERENCE_PASS ? std::string("people_db.dat")
                                                                : main_file_label(server);
    // The first bad index met is reported with the record that held it.
    std::string where;
    int32_t where_record = -1;
    const auto check = [&](const char* block, int32_t record) {
        if (bad_reference_seen && where.empty()) {
            where = block;
            where_record = record;
        }
    };
    // Named only when it holds the first bad reference: looking a table's
    // name up for every record would cost more than linking it.
    const auto check_record = [&](const DATABASE_TABLE_BASE* table, int32_t record) {
        if (bad_reference_seen && where.empty())
            check(table_name_of(*this, table), record);
    };

    link_world_reference(header_language, this, get_language_table());
    if (header_language.is_linked())
        current_language = record_as<LANGUAGE>(header_language.get());
    check("header", -1);

    DATABASE_TABLE_BASE* const tables[] = {
        award_table,
        city_table,
        club_table,
        comp_table,
        continent_table,
        currency_table,
        media_source_table,
        language_table,
        nation_table,
        non_playing_data_table,
        person_table,
        person_data_table,
        first_name_table,
        second_name_table,
        common_name_table,
        player_type_table,
        playing_data_table,
        region_table,
        sponsor_table,
        stadium_table,
        stadium_change_table,
        stage_name_table,
        team_table,
        weather_table,
        comp_history_table,
        playing_history_table,
        person_award_history_table,
        starting_loan_table,
        starting_injury_table,
        starting_confidence_table,
        starting_future_transfer_table,
        starting_club_debt_table,
        starting_manager_hof_record_table,
        starting_club_history_table,
        starting_ban_table,
        starting_average_points_table,
        starting_international_friendly_table,
        starting_retirement_table,
        actual_player_table,
    };
    for (DATABASE_TABLE_BASE* table : tables) {
        if (!table)
            continue;
        const int32_t count = table->get_count();
        // A person's parts lie before the record part the table points at,
        // and the persons' table order is not their order in memory: the
        // person some places ahead is fetched while this one links.
        const bool persons = table == person_table;
        if (persons && mode == PEOPLE_FILE_REFERENCE_PASS && people_links_pending) {
            const int32_t bad_position = resolve_pending_people_links();
            if (bad_position >= 0)
                check_record(table, bad_position);
            continue;
        }
        for (int32_t i = 0; i < count; ++i) {
            if (persons && i + PERSON_FETCH_AHEAD < count)
                prefetch_person(table->get_record(i + PERSON_FETCH_AHEAD));
            DATABASE_RECORD* record = table->get_record(i);
            if (!record)
                continue;
            record->link_references(linker, RECORD_PARTS::WHOLE);
            check_record(table, i);
        }
    }
    if (server_links) {
        person_language_links.link_references(this);
        check("person-language links", -1);
        link_contract_offers();
        check("contract offers", -1);
    }
    common_name_links.link_references(this);
    check("common-name links", -1);

    return !report_bad_reference(file.c_str(), where.c_str(), where_record, -1);
}

bool DATABASE::link_contract_offers()
{
    for (int32_t i = 0; i < contract_offers.get_count(); ++i)
        if (CONTRACT_OFFER* offer = contract_offers.get(i))
            offer->link_references(this);
    return true;
}

// [SECTION] The folder

const std::vector<STRING>& DATABASE::get_folder_file_names()
{
    static const std::vector<STRING> names { STRING("server_db.dat"), STRING("client_db.dat"),
        STRING("people_db.dat"), STRING("lang_db.dat"), STRING("pl_hist_index.dat"), STRING("pl_hist_id.dat"),
        STRING("pl_hist_dt.dat") };
    return names;
}

bool DATABASE::finish_interrupted_save(FOLDER& folder)
{
    STRING error;
    if (::finish_interrupted_save(folder, get_folder_file_names(), error))
        return true;
    const std::string reason = utf16_to_utf8(std::u16string(error.view()));
    note_file_error(REPLACING_FILE_SET::COMMIT_FILE_NAME, "", -1, -1, reason.c_str());
    return false;
}

// [SECTION] Loading a folder into a new database

void DATABASE::swap_loaded_contents(DATABASE& other)
{
#define TQ_DATABASE_SWAP_TABLE(CLASS, NAME, CODE, REGISTERED) \
    if (NAME##_table && other.NAME##_table)                   \
        NAME##_table->swap_records(*other.NAME##_table);
    DATABASE_WORLD_TABLES(TQ_DATABASE_SWAP_TABLE)
    DATABASE_FURTHER_TABLES(TQ_DATABASE_SWAP_TABLE)
#undef TQ_DATABASE_SWAP_TABLE
    if (fixture_table && other.fixture_table)
        fixture_table->swap_contents(*other.fixture_table);
    actual_player_list.swap_contents(other.actual_player_list);
    swap_loose_persons(other);
    contract_offers.swap_contents(other.contract_offers);
    person_language_links.swap_contents(other.person_language_links);
    common_name_links.swap_contents(other.common_name_links);
    playing_history_index.swap_contents(other.playing_history_index);
    position_weightings.swap_contents(other.position_weightings);
    for (int32_t kind = 0; kind < NAME_CHANGE_KIND_COUNT; ++kind)
        name_change_ids[kind].swap_contents(other.name_change_ids[kind]);
    languages_with_change_files_applied.swap_contents(other.languages_with_change_files_applied);
    std::swap(language_list, other.language_list);
    std::swap(playing_history_file, other.playing_history_file);
    std::swap(default_non_player, other.default_non_player);
    std::swap(current_language, other.current_language);
    std::swap(header_language, other.header_language);
    std::swap(next_unique_id, other.next_unique_id);
    std::swap(server, other.server);
    std::swap(file_version, other.file_version);
    std::swap(first_header_date, other.first_header_date);
    std::swap(second_header_date, other.second_header_date);
    std::swap(reference_mode, other.reference_mode);
    std::swap(current_date, other.current_date);
    std::swap(start_date, other.start_date);
    std::swap(header_flag, other.header_flag);
    std::swap(play_competition_id, other.play_competition_id);
}

void DATABASE::keep_room_of(DATABASE& replaced)
{
    replaced.clear_records(TABLE_ROOM::KEEP);
    size_t slot = 0;
    const auto keep = [this, &slot](DATABASE_TABLE_BASE* table) {
        if (slot == room_between_loads.size())
            room_between_loads.push_back(std::make_unique<RECORD_ARRAY>());
        RECORD_ARRAY& room = *room_between_loads[slot++];
        // The larger of what was kept and what this load's tables had.
        if (table && table->get_records().get_capacity() > room.get_capacity()) {
            room.clear(/*delete_elements=*/true, /*free_memory=*/true);
            table->exchange_room(room);
        }
    };
#define TQ_DATABASE_KEEP_ROOM(CLASS, NAME, CODE, REGISTERED) keep(replaced.NAME##_table);
    DATABASE_WORLD_TABLES(TQ_DATABASE_KEEP_ROOM)
    DATABASE_FURTHER_TABLES(TQ_DATABASE_KEEP_ROOM)
#undef TQ_DATABASE_KEEP_ROOM
}

void DATABASE::lend_room_to(DATABASE& loading)
{
    size_t slot = 0;
    const auto lend = [this, &slot](DATABASE_TABLE_BASE* table) {
        if (slot < room_between_loads.size() && table)
            table->exchange_room(*room_between_loads[slot]);
        ++slot;
    };
#define TQ_DATABASE_LEND_ROOM(CLASS, NAME, CODE, REGISTERED) lend(loading.NAME##_table);
    DATABASE_WORLD_TABLES(TQ_DATABASE_LEND_ROOM)
    DATABASE_FURTHER_TABLES(TQ_DATABASE_LEND_ROOM)
#undef TQ_DATABASE_LEND_ROOM
}
