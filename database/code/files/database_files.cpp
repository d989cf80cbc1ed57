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

// What the readers and writers of the database's files (database_reader.h,
// database_writer.h, people_file.h, language_file.h) and the record
// linkers share with the database: the errors, the bad references and the
// people file's waiting links, the folder and what a load swaps into the
// database.
//
// Index:
//   [SECTION] Errors
//   [SECTION] Linking
//   [SECTION] The folder
//   [SECTION] Loading a folder into a new database

using namespace main_file;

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

void DATABASE::swap_loose_persons(DATABASE& other)
{
    DEL_ARRAY<PERSON*, int32_t> held;
    for (int32_t i = 0; i < loose_persons.get_count(); ++i)
        held.add(loose_persons.get(i));
    loose_persons.clear(/*delete_elements=*/false, /*free_memory=*/true);
    for (int32_t i = 0; i < other.loose_persons.get_count(); ++i)
        loose_persons.add(other.loose_persons.get(i));
    other.loose_persons.clear(/*delete_elements=*/false, /*free_memory=*/true);
    for (int32_t i = 0; i < held.get_count(); ++i)
        other.loose_persons.add(held.get(i));
    held.clear(/*delete_elements=*/false, /*free_memory=*/true);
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
