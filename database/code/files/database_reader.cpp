#include "database/code/files/database_reader.h"

#include "database/code/files/folder_load.h"

#include "database/code/database.h"
#include "database/code/files/histories.h"
#include "database/code/files/language_file.h"
#include "database/code/files/main_file.h"
#include "database/code/files/people_file.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/league_body_club.h"
#include "database/code/records/clubs/national_team.h"
#include "database/code/records/clubs/sponsor.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/competitions/award.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/people/player_type.h"
#include "database/code/records/stored_fields.h"
#include "database/code/records/world/city.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/world/currency.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/world/region.h"
#include "database/code/records/world/stage_name.h"
#include "database/code/records/world/weather.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/process.h"
#include "tqos/text/system_language.h"
#include "database/code/records/people/person_language_links.h"
#include "database/code/records/people/position_weightings.h"
#include "database/code/records/world/common_name_link_list.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace main_file;

namespace {

constexpr int32_t SERVER_LOAD_STEPS = 11;
constexpr int32_t CLIENT_LOAD_STEPS = 8;

// Every record's body ends with its u32 table index and u32 unique id, and
// a class byte stands before it: a table of n records takes at least 9n
// bytes, which bounds what a count may ask for.
constexpr int64_t SMALLEST_RECORD_SIZE = 9;

} // namespace

// Index:
//   [SECTION] The header
//   [SECTION] Tables
//   [SECTION] Loading the main file
//   [SECTION] Linking
//   [SECTION] Loading a folder into a new database

// [SECTION] The header

bool DATABASE_READER::read_header(INPUT_STREAM& stream, bool server)
{
    DATABASE& d = database;
    if (!d.header_language.read(stream))
        return false;
    if (!server)
        return true;
    if (!d.current_date.read(stream) || !d.start_date.read(stream) || !stream.read_byte(d.header_flag))
        return false;
    if (d.file_version >= FIRST_VERSION_WITH_FURTHER_DATES
        && (!d.first_header_date.read(stream) || !d.second_header_date.read(stream)))
        return false;
    // Positions the file does not hold keep their blocks.
    if (d.file_version >= FIRST_VERSION_WITH_WEIGHTINGS && !d.position_weightings->read(stream, &d))
        return false;
    return true;
}

// [SECTION] Tables

// A new record for a class byte of the table, from the record pools: byte
// 0 makes the table's own class, and the bytes a table holds besides (a
// league body in the club table, club and national teams in the team
// table, the name kinds in the name tables, the person kinds in the person
// table, a player in the player list). Null for a byte that names no
// record of the table: a record of another class would read itself into
// another table. Kept inline in the table's read loop: out of line, its
// tests of the table cost every record of a large table a call.
[[gnu::always_inline]] static inline DATABASE_RECORD* create_table_record(const DATABASE& database, const DATABASE_TABLE_BASE& table,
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

bool DATABASE_READER::load_table(DATABASE_TABLE_BASE& table, INPUT_STREAM& stream, bool server, bool reduced,
    const char* file_name)
{
    uint32_t count = 0;
    return start_table(table, stream, file_name, count)
        && load_table_records(table, stream, server, reduced, file_name, 0, int32_t(count));
}

bool DATABASE_READER::start_table(DATABASE_TABLE_BASE& table, INPUT_STREAM& stream, const char* file_name,
    uint32_t& count)
{
    DATABASE& d = database;
    const char* name = table_name_of(d, &table);
    const int64_t count_offset = file_offset_of(stream);
    count = 0;
    if (!stream.read_unsigned_long(count)) {
        d.note_file_error(file_name, name, -1, count_offset, "the file ends before the table's record count");
        return false;
    }
    int64_t left = 0;
    if (!measure_bytes_left(stream, left)) {
        d.note_file_error(file_name, name, -1, count_offset, UNMEASURED_FILE);
        return false;
    }
    if (count > uint32_t(INT32_MAX) || (left >= 0 && int64_t(count) * SMALLEST_RECORD_SIZE > left)) {
        const std::string reason
            = "the record count " + std::to_string(count) + " is more than the rest of the file can hold";
        d.note_file_error(file_name, name, -1, count_offset, reason.c_str());
        return false;
    }
    // The table grows once to the count, not record by record.
    if (count > 0 && table.get_count() < int32_t(count))
        table.put_record_at(nullptr, int32_t(count) - 1, false);
    return true;
}

bool DATABASE_READER::load_table_records(DATABASE_TABLE_BASE& table, INPUT_STREAM& stream, bool server, bool reduced,
    const char* file_name, int32_t first, int32_t end)
{
    DATABASE& d = database;
    const char* name = table_name_of(d, &table);
    // The stream's kind is looked up once, not for every record.
    FILE_STREAM* const file = dynamic_cast<FILE_STREAM*>(&stream);
    const auto offset_now = [file] { return file ? file->get_file_offset() : -1; };
    RECORD_READER reader(stream, d.get_file_version(), record_file(server), &d);
    for (int32_t i = first; i < end; ++i) {
        const int64_t record_offset = offset_now();
        uint8_t class_byte = 0;
        if (!stream.read_byte(class_byte)) {
            d.note_file_error(file_name, name, i, record_offset, "the file ends before the record's class byte");
            return false;
        }
        DATABASE_RECORD* record = create_table_record(d, table, class_byte);
        if (!record) {
            const std::string reason = "class byte " + std::to_string(class_byte) + " names no record of the table";
            d.note_file_error(file_name, name, i, record_offset, reason.c_str());
            return false;
        }
        // The record is put in its table only once it has read whole.
        const bool read = record->read_from_database(reader, RECORD_PARTS::WHOLE);
        const bool placed = read && table.put_record_at(record, i, true) && table.get_record(i) == record;
        if (!read || !placed) {
            if (!placed)
                delete record;
            const int64_t stopped_at = offset_now();
            const std::string reason = !read
                ? "the record does not read whole (reading stopped at offset " + std::to_string(stopped_at) + ")"
                : std::string("the record did not take its place in the table");
            d.note_file_error(file_name, name, i, record_offset, reason.c_str());
            return false;
        }
        // A reduced load reads every record and keeps the needed ones.
        if (reduced && !d.is_record_marked_needed(table, i))
            table.put_record_at(nullptr, i, true);
    }
    return true;
}

// [SECTION] Loading the main file

bool DATABASE_READER::load_main_file(FOLDER& folder, bool server, bool count_only, uint16_t* steps,
    void (*progress)())
{
    if (count_only) {
        if (steps)
            *steps = uint16_t(*steps + (server ? SERVER_LOAD_STEPS : CLIENT_LOAD_STEPS));
        return true;
    }
    MAIN_FILE_LOAD load(database, folder, server, steps, progress);
    MAIN_FILE_LOAD::STATE state = MAIN_FILE_LOAD::STATE::READING;
    while (state == MAIN_FILE_LOAD::STATE::READING)
        state = load.step();
    return state == MAIN_FILE_LOAD::STATE::READ;
}

// [SECTION] The main file a step at a time

MAIN_FILE_LOAD::MAIN_FILE_LOAD(DATABASE& database, FOLDER& folder, bool server, uint16_t* steps, void (*progress)())
    : database(database), folder(folder), server(server), steps(steps), progress(progress),
      file_label(main_file_label(server))
{
}

MAIN_FILE_LOAD::~MAIN_FILE_LOAD() = default;

void MAIN_FILE_LOAD::count_step(bool call_progress)
{
    if (steps)
        ++*steps;
    if (call_progress && progress)
        progress();
}

bool MAIN_FILE_LOAD::open()
{
    DATABASE& d = database;
    d.clear_file_error();
    // A fresh spare non-player, every table emptied, the file opened and
    // its header read.
    if (server) {
        delete d.default_non_player;
        d.default_non_player = nullptr;
        if (PERSON* person = create_person(1)) {
            d.default_non_player = dynamic_cast<ACTUAL_NON_PLAYER*>(person);
            if (d.default_non_player)
                d.default_non_player->reset_fields();
            else
                delete person;
        }
    }
    d.clear_records(TABLE_ROOM::KEEP);
    d.common_name_links->clear();
    d.header_language = STORED_REFERENCE();
    d.set_server(server);
    if (!d.finish_interrupted_save(folder))
        return false;
    stream = std::make_unique<FILE_STREAM>();
    (void)stream->set_buffer_capacity(DATABASE_FILE_BUFFER_SIZE);
    if (!stream->open(folder, STRING(main_file_name(server)), SYMBOL(".dat"), FILE_MODE::READ, 0)) {
        d.note_open_failure(file_label.c_str(), "", 0, *stream);
        return false;
    }
    d.file_version = stream->get_version();
    const int64_t header_offset = file_offset_of(*stream);
    if (!DATABASE_READER(d).read_header(*stream, server)) {
        d.note_file_error(file_label.c_str(), "header", -1, header_offset, "the header block does not read whole");
        return false;
    }
    // The tables in file order, each read in a step of its own; after the
    // last table of each group the step of the count (and the progress
    // call) ends.
    const uint16_t version = d.file_version;
    const auto add = [this](DATABASE_TABLE_BASE* table, bool last_of_group) {
        tables.push_back({ table, last_of_group });
    };
    add(d.award_table, false);
    add(d.city_table, true);
    add(d.club_table, true);
    add(d.comp_table, false);
    add(d.continent_table, false);
    if (version >= FIRST_VERSION_WITH_CURRENCIES)
        add(d.currency_table, false);
    add(d.injury_table, false);
    if (version >= FIRST_VERSION_WITH_MEDIA_SOURCES)
        add(d.media_source_table, false);
    add(d.language_table, true);
    add(d.nation_table, false);
    add(d.first_name_table, false);
    add(d.second_name_table, false);
    add(d.common_name_table, false);
    add(d.region_table, true);
    add(d.sponsor_table, false);
    add(d.stadium_table, false);
    add(d.stadium_change_table, false);
    add(d.stage_name_table, false);
    if (server)
        add(d.team_table, false);
    add(d.weather_table, false);
    add(d.player_type_table, true);
    if (server) {
        for (const GATED_TABLE& gated_table : SERVER_TABLES)
            if (version >= gated_table.first_version)
                add(gated_table.get(d), false);
        tables.back().last_of_group = true;
    }
    count_step(true);
    return true;
}

MAIN_FILE_LOAD::STATE MAIN_FILE_LOAD::step()
{
    if (state != STATE::READING)
        return state;
    if (!run_part()) {
        if (stream)
            database.note_read_failure(file_label.c_str(), *stream);
        state = STATE::FAILED;
    }
    else if (part == PART::OVER)
        state = STATE::READ;
    return state;
}

bool MAIN_FILE_LOAD::run_part()
{
    DATABASE& d = database;
    const char* file_name = file_label.c_str();
    switch (part) {
    case PART::OPEN:
        part = PART::TABLES;
        return open();
    case PART::TABLES: {
        const TABLE_STEP& table = tables[next_table++];
        if (!table.table || !DATABASE_READER(d).load_table(*table.table, *stream, server, /*reduced=*/false, file_name))
            return false;
        if (table.last_of_group)
            count_step(true);
        if (next_table == tables.size())
            part = server ? PART::SERVER_BLOCKS : PART::LINKS;
        return true;
    }
    case PART::SERVER_BLOCKS: {
        const int64_t links_offset = file_offset_of(*stream);
        // The list takes no room for the count before its links arrive, so
        // a damaged count ends at the end of the file.
        if (!d.person_language_links->read_from_stream(*stream)) {
            d.note_file_error(file_name, "person-language links", -1, links_offset, "the block does not read whole");
            return false;
        }
        count_step(true);

        const int64_t common_offset = file_offset_of(*stream);
        int64_t left = 0;
        if (!measure_bytes_left(*stream, left)) {
            d.note_file_error(file_name, "common-name links", -1, common_offset, UNMEASURED_FILE);
            return false;
        }
        if (!d.common_name_links->read_block(*stream, left)) {
            d.note_file_error(file_name, "common-name links", -1, common_offset,
                "the block does not read whole or its count is more than the rest of the file can hold");
            return false;
        }
        // The checksum word: read, never examined.
        const int64_t checksum_offset = file_offset_of(*stream);
        uint32_t checksum = 0;
        if (d.file_version >= FIRST_VERSION_WITH_CHECKSUM && !stream->read_unsigned_long(checksum)) {
            d.note_file_error(file_name, "checksum", -1, checksum_offset, "the file ends before the checksum word");
            return false;
        }
        // Bytes after it (a later version's blocks, say) are kept from a
        // save that would drop them.
        int64_t after = 0;
        if (!measure_bytes_left(*stream, after)) {
            d.note_file_error(file_name, "", -1, file_offset_of(*stream), UNMEASURED_FILE);
            return false;
        }
        note_bytes_after_last_item(d, file_name, folder.get_path(), after);
        count_step(true);
        part = PART::LINKS;
        return true;
    }
    case PART::LINKS:
        // A seek, size or position the system would not give, met where
        // the reading went on, fails the file as a read error does.
        if (stream->has_place_failed())
            return false;
        // A client file ends with the checksum word, which its reader
        // leaves unread; what follows it is kept as the server file's is.
        if (!server) {
            int64_t after = 0;
            if (!measure_bytes_left(*stream, after)) {
                d.note_file_error(file_name, "", -1, file_offset_of(*stream), UNMEASURED_FILE);
                return false;
            }
            if (d.file_version >= FIRST_VERSION_WITH_CHECKSUM)
                after = std::max<int64_t>(after - int64_t(sizeof(uint32_t)), 0);
            note_bytes_after_last_item(d, file_name, folder.get_path(), after);
        }
        stream->close();
        // The first linking pass, then the club-history lines in their
        // order.
        if (!DATABASE_READER(d).link_all_records(MAIN_FILE_REFERENCE_PASS))
            return false;
        sort_starting_club_histories(*d.starting_club_history_table);
        count_step(false);
        part = PART::LANGUAGES;
        return true;
    case PART::LANGUAGES:
        // The language file's directory and the language of id 8.
        if (!LANGUAGE_FILE_READER(d).read_directory(folder)) {
            d.note_file_error("lang_db.dat", "directory", -1, -1, "the language file's directory could not be read");
            return false;
        }
        d.current_language = nullptr;
        // The names the load shows are this language's: a block it could
        // not read (a read error, a block cut short) stops the load with
        // why, even should a later read of the file meet no fault. A
        // folder without the language goes on without its names.
        if (const bool clean = !d.get_file_error().is_set();
            !d.set_current_language(d.language_table->find(DEFAULT_LANGUAGE_ID), &folder) && clean
            && d.get_file_error().is_set())
            return false;
        if (d.default_non_player)
            d.default_non_player->set_new_non_player_defaults();
        count_step(true);
        // A client file: the language the program runs in.
        if (!server) {
            d.select_language_by_name(get_system_language().get_current_entry(), folder);
            d.file_version = NEWEST_MAIN_FILE_VERSION;
        }
        part = PART::OVER;
        return true;
    case PART::OVER:
        return true;
    }
    return false;
}

// [SECTION] Linking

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

// The tables the people file holds; every other table is the main file's.
static bool is_people_file_table(const DATABASE& d, const DATABASE_TABLE_BASE* table)
{
    return table == d.get_person_table() || table == d.get_person_data_table() || table == d.get_playing_data_table()
        || table == d.get_non_playing_data_table() || table == d.get_playing_history_table()
        || table == d.get_actual_player_table();
}

bool DATABASE_READER::link_all_records(uint8_t mode)
{
    DATABASE& d = database;
    d.set_reference_mode(mode);
    d.bad_reference_seen = false;
    const bool server_links = d.server;
    const RECORD_LINKER linker(&d, record_file(server_links));
    // The people file's pass links the main file's records again (their
    // references to persons wait for it): a bad reference is named with
    // the file its record is stored in, whichever pass met it.
    const std::string main_file = main_file_label(d.server);
    const std::string pass_file = mode == PEOPLE_FILE_REFERENCE_PASS ? std::string("people_db.dat") : main_file;
    // The first bad index met is reported with the record that held it.
    std::string where;
    std::string where_file;
    int32_t where_record = -1;
    const auto check_in = [&](const std::string& file, const char* block, int32_t record) {
        if (d.bad_reference_seen && where.empty()) {
            where_file = file;
            where = block;
            where_record = record;
        }
    };
    const auto check = [&](const char* block, int32_t record) { check_in(pass_file, block, record); };
    // Named only when it holds the first bad reference: looking a table's
    // name up for every record would cost more than linking it.
    const auto check_record = [&](const DATABASE_TABLE_BASE* table, int32_t record) {
        if (d.bad_reference_seen && where.empty())
            check_in(is_people_file_table(d, table) ? pass_file : main_file, table_name_of(d, table), record);
    };

    link_world_reference(d.header_language, &d, d.get_language_table());
    if (d.header_language.is_linked())
        d.current_language = record_as<LANGUAGE>(d.header_language.get());
    check_in(main_file, "header", -1);

    DATABASE_TABLE_BASE* const tables[] = {
        d.award_table,
        d.city_table,
        d.club_table,
        d.comp_table,
        d.continent_table,
        d.currency_table,
        d.media_source_table,
        d.language_table,
        d.nation_table,
        d.non_playing_data_table,
        d.person_table,
        d.person_data_table,
        d.first_name_table,
        d.second_name_table,
        d.common_name_table,
        d.player_type_table,
        d.playing_data_table,
        d.region_table,
        d.sponsor_table,
        d.stadium_table,
        d.stadium_change_table,
        d.stage_name_table,
        d.team_table,
        d.weather_table,
        d.comp_history_table,
        d.playing_history_table,
        d.person_award_history_table,
        d.starting_loan_table,
        d.starting_injury_table,
        d.starting_confidence_table,
        d.starting_future_transfer_table,
        d.starting_club_debt_table,
        d.starting_manager_hof_record_table,
        d.starting_club_history_table,
        d.starting_ban_table,
        d.starting_average_points_table,
        d.starting_international_friendly_table,
        d.starting_retirement_table,
        d.actual_player_table,
    };
    for (DATABASE_TABLE_BASE* table : tables) {
        if (!table)
            continue;
        const int32_t count = table->get_count();
        // A person's parts lie before the record part the table points at,
        // and the persons' table order is not their order in memory: the
        // person some places ahead is fetched while this one links.
        const bool persons = table == d.person_table;
        if (persons && mode == PEOPLE_FILE_REFERENCE_PASS && d.people_links_pending) {
            const int32_t bad_position = d.resolve_pending_people_links();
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
        d.person_language_links->link_references(&d);
        check_in(main_file, "person-language links", -1);
        d.link_contract_offers();
        check("contract offers", -1);
    }
    d.common_name_links->link_references(&d);
    check_in(main_file, "common-name links", -1);

    return !d.report_bad_reference(where_file.empty() ? pass_file.c_str() : where_file.c_str(), where.c_str(),
        where_record, -1);
}

// [SECTION] Loading a folder into a new database

bool DATABASE_READER::load_folder(FOLDER& folder, bool server)
{
    return FOLDER_LOAD(database, folder, server).run_to_end() == FOLDER_LOAD::STATE::LOADED;
}

// [SECTION] Bytes after the last item

void note_bytes_after_last_item(DATABASE& database, const char* file, const STRING& folder_path, int64_t left)
{
    if (left <= 0)
        return;
    char what[80];
    std::snprintf(what, sizeof what, "%lld bytes after its last item were not read", (long long)left);
    database.get_files_read_in_part().note(file, folder_path, what);
    const std::string warning = std::string(file) + " is not read whole: " + what
        + ". A save into this folder is refused, as it would lose them, and one into another folder writes what "
          "was read.";
    database.note_load_warning(STRING(warning.c_str()));
}

// [SECTION] Checking a folder's files

// Why a file did not open: the system's reason, or what is wrong with the
// file (a file may be there and refuse for many reasons besides being
// read-only: a pipe in its place, a read error, a damaged header).
static std::string why_not_opened(const FILE_STREAM& stream)
{
    return stream.get_failure_reason().empty() ? std::string(describe_open_fault(stream.get_open_fault()))
                                               : stream.get_failure_reason();
}

// Whether the listed entry stands at the database file's name `base` +
// ".dat", in any case: a file of that kind, or a folder of the whole name.
static bool stands_at(const FILE_DESC& entry, const STRING& base, const SYMBOL& extension)
{
    if (entry.kind == SYMBOL("fold")) {
        STRING whole = base;
        whole += ".dat";
        return entry.name.compare(whole, /*case_sensitive=*/false) == 0;
    }
    return entry.kind == extension && entry.name.compare(base, /*case_sensitive=*/false) == 0;
}

bool check_database_files(
    FOLDER& folder, FILE_MODE mode, std::vector<STRING>& names, STRING& failed, std::string& reason)
{
    const SYMBOL extension(".dat");
    names.clear();
    failed = STRING();
    // A listing that fails is no folder of fewer files: the folder is
    // named, and no file that may not be there.
    FILE_DESC_LIST entries;
    if (!succeeded(folder.get_every_entry(SYMBOL("*"), entries, reason)))
        return false;
    for (int32_t i = 0; i < entries.get_count(); ++i) {
        const FILE_DESC* file = entries.get(i);
        if (!(file->kind == extension) || file->name.is_empty() || file->name.char_at(0) == u'.')
            continue;
        FILE_STREAM stream;
        const bool opened = stream.open(folder, file->name, extension, mode, 0);
        stream.close();
        if (!opened) {
            reason = why_not_opened(stream);
            failed = file->name;
            failed += ".dat";
            return false;
        }
        names.push_back(file->name);
    }
    // A file of the database that the listing did not give as a file (a
    // folder or a pipe in its place) is refused in the same words, before
    // anything is read or copied. Opened for reading, so that nothing is
    // ever made where the file is missing; one the listing does not hold
    // in any case is missing, and is not looked for again.
    for (const STRING& name : DATABASE::get_folder_file_names()) {
        const STRING base = name.left(name.get_length() - 4); // less ".dat"
        if (std::find(names.begin(), names.end(), base) != names.end())
            continue;
        bool listed = false;
        for (int32_t i = 0; i < entries.get_count() && !listed; ++i)
            listed = stands_at(*entries.get(i), base, extension);
        if (!listed)
            continue;
        FILE_STREAM stream;
        const bool opened = stream.open(folder, FILE_NAME(base), extension, FILE_MODE::READ, 0);
        stream.close();
        if (!opened && stream.get_open_fault() != FILE_OPEN_FAULT::MISSING) {
            reason = why_not_opened(stream);
            failed = name;
            return false;
        }
    }
    return true;
}
