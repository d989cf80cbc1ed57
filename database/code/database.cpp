#include "database/code/database.h"

#include "database/code/rules/contract_offer.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/human_non_player.h"
#include "database/code/records/people/person.h"
#include "database/code/references/database_record_reference.h"
#include "database/code/references/record_messages.h"
#include "database/code/records/competitions/fixture_record.h"
#include "database/code/records/world/game_records.h"
#include "database/code/files/change_files.h"
#include "database/code/files/database_language.h"
#include "database/code/files/language_file.h"
#include "database/code/files/main_file.h"
#include "database/code/files/mended_values.h"
#include "database/code/files/pl_hist_file.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/world/language.h"
#include "database/code/record_pool.h"
#include "database/code/records/world/removed_record.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/error_report.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/process_message.h"
#include "tqos/system/replacing_file_set.h"
#include "tqos/text/string.h"
#include "database/code/records/people/person_language_links.h"
#include "database/code/records/people/position_weightings.h"
#include "database/code/records/world/common_name_link_list.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Index:
//   [SECTION] Construction and the process
//   [SECTION] Tables
//   [SECTION] Finding records
//   [SECTION] Reading another database's messages
//   [SECTION] Name-change id lists
//   [SECTION] Settings
//   [SECTION] The reduced people load's needed marks
//   [SECTION] Languages
//   [SECTION] File errors
//   [SECTION] Linking
//   [SECTION] The folder
//   [SECTION] Loading a folder into a new database
//   [SECTION] The one definition of the lists declared in the header

TABLE_REGISTRY::~TABLE_REGISTRY() = default;
ACTUAL_PLAYER_LIST::~ACTUAL_PLAYER_LIST() = default;
CONTRACT_OFFER_LIST::~CONTRACT_OFFER_LIST()
{
    clear();
}

CONTRACT_OFFER* CONTRACT_OFFER_LIST::get(int32_t index) const
{
    return index >= 0 && index < get_count() ? offers[size_t(index)] : nullptr;
}

void CONTRACT_OFFER_LIST::add(CONTRACT_OFFER* offer)
{
    if (offer)
        offers.push_back(offer);
}

void CONTRACT_OFFER_LIST::clear()
{
    for (CONTRACT_OFFER* offer : offers)
        delete offer;
    offers.clear();
}

DATABASE* get_database()
{
    // get_process reports an id beyond the list; a program without a
    // database is not an error here.
    if (process_count() <= DATABASE::PROCESS_ID)
        return nullptr;
    return dynamic_cast<DATABASE*>(get_process(DATABASE::PROCESS_ID));
}

void register_database_picture_folders()
{
    struct PICTURE_FOLDER {
        uint32_t tag;
        const char* folder;
    };
    static constexpr PICTURE_FOLDER folders[] = {
        { four_char_code("bgnd"), "background" },
        { four_char_code("port"), "portrait" },
        { four_char_code("logo"), "logo" },
        { four_char_code("spsr"), "sponsor" },
        { four_char_code("kit1"), "kits/home" },
        { four_char_code("kit2"), "kits/away" },
        { four_char_code("kit3"), "kits/third" },
        { four_char_code("picn"), "match icon" },
        { four_char_code("flag"), "flag" },
        { four_char_code("icon"), "icon" },
    };
    const STRING base_path("pictures/");
    for (const PICTURE_FOLDER& folder : folders)
        register_picture_folder(folder.tag, base_path, STRING(folder.folder));
}

// [SECTION] Construction and the process

DATABASE::DATABASE()
    : PROCESS(PROCESS_ID),
      person_language_links(std::make_unique<PERSON_LANGUAGE_LINK_LIST>()),
      position_weightings(std::make_unique<POSITION_WEIGHTINGS>()),
      common_name_links(std::make_unique<COMMON_NAME_LINK_LIST>()),
      mended_values(std::make_unique<MENDED_VALUES>())
{
}

void DATABASE::note_mended_value(MENDED_VALUE what) const
{
    mended_values->note(what);
}

void note_mended_value(const DATABASE* database, MENDED_VALUE what)
{
    if (database)
        database->note_mended_value(what);
}

void DATABASE::set_weighting(int8_t position, int8_t attribute, uint8_t weight)
{
    position_weightings->set_weighting(position, attribute, weight);
}

PL_HIST_FILE* DATABASE::make_playing_history_file()
{
    return new PL_HIST_FILE(FOLDER(SYMBOL("database_folder")), FILE_NAME("pl_hist"), SYMBOL(".dat"), 1);
}

// The tables and everything they hold went with shut_down; a database that
// was never shut down (a test's) still gives its records back.
DATABASE::~DATABASE()
{
    delete_tables();
    delete playing_history_file;
    delete default_non_player;
}

void DATABASE::start_up()
{
    create_tables();
    register_database_picture_folders();
    delete playing_history_file;
    playing_history_file = make_playing_history_file();
}

void DATABASE::shut_down()
{
    delete_tables();
    delete playing_history_file;
    playing_history_file = nullptr;
    delete default_non_player;
    default_non_player = nullptr;
    clear_picture_folders();
    release_record_pools();
}

void DATABASE::handle_message(TQOS_MSG& message, uint8_t)
{
    switch (message.get_code()) {
    case CODE_RECORDS:
        receive_record_message(*this, message);
        break;
    case CODE_REQUEST_RECORDS:
        request_referenced_records(*this, message);
        break;
    case CODE_DATE_FIXES:
        apply_date_fixes(*this, message);
        break;
    default:
        break;
    }
}

// [SECTION] Tables

bool DATABASE::create_tables()
{
    if (has_tables())
        return true;
    registry = new TABLE_REGISTRY;
#define TQ_DATABASE_CREATE_TABLE(CLASS, NAME, CODE, REGISTERED) \
    NAME##_table = new DATABASE_TABLE<CLASS>(CODE);             \
    if (REGISTERED)                                             \
        registry->set(NAME##_table, int8_t(CODE), false);
    DATABASE_WORLD_TABLES(TQ_DATABASE_CREATE_TABLE)
    fixture_table = new FIXTURE_TABLE;
    DATABASE_FURTHER_TABLES(TQ_DATABASE_CREATE_TABLE)
    DATABASE_SINGLE_RECORD_TABLES(TQ_DATABASE_CREATE_TABLE)
#undef TQ_DATABASE_CREATE_TABLE
    // Slots 4, 18, 28, 34 and 43 stay empty; the registry always has a slot
    // for every code, whichever tables are registered.
    if (registry->get_count() < RECORD_TYPE_COUNT)
        registry->set(nullptr, int8_t(RECORD_TYPE_COUNT - 1), /*delete_replaced=*/false);

    // There is always exactly one game record: made from the class
    // registered as 'gdrc' (the editor's), or from the game record's own
    // class when nothing is registered, so that the chain of parents always
    // ends at the game and the application.
    DATABASE_RECORD* game = nullptr;
    if (const PERSISTENT_CLASS_INFO* info = find_class_info_by_id(four_char_code("gdrc"), four_char_code("dbrc")))
        game = dynamic_cast<DATABASE_RECORD*>(create_from_class_info(info));
    if (!game)
        game = new GAME_GAME_DATABASE_RECORD;
    game_record_table->append_record(game);

    if (const PERSISTENT_CLASS_INFO* info = find_class_info_by_id(four_char_code("adrc"), four_char_code("dbrc")))
        if (PERSISTENT* object = create_from_class_info(info)) {
            if (DATABASE_RECORD* application = dynamic_cast<DATABASE_RECORD*>(object))
                app_record_table->append_record(application);
            else
                delete object;
        }
    return true;
}

void DATABASE::delete_registry()
{
    delete registry;
    registry = nullptr;
}

bool DATABASE::delete_tables()
{
    delete_registry();
    loose_persons.clear(/*delete_elements=*/true, /*free_memory=*/true);
    contract_offers.clear();
#define TQ_DATABASE_DELETE_TABLE(CLASS, NAME, CODE, REGISTERED) \
    delete NAME##_table;                                        \
    NAME##_table = nullptr;
    DATABASE_WORLD_TABLES(TQ_DATABASE_DELETE_TABLE)
    // The links point at persons and languages just deleted.
    person_language_links->clear();
    common_name_links->clear();
    // Its blocks belong to languages just deleted.
    delete_language_list();
    playing_history_index.clear();
    files_read_in_part.clear();
    mended_values->clear();
    delete fixture_table;
    fixture_table = nullptr;
    DATABASE_FURTHER_TABLES(TQ_DATABASE_DELETE_TABLE)
    DATABASE_SINGLE_RECORD_TABLES(TQ_DATABASE_DELETE_TABLE)
#undef TQ_DATABASE_DELETE_TABLE

    // Every list below pointed at records just deleted.
    actual_player_list.clear(/*delete_elements=*/false, /*free_memory=*/true);
    current_language = nullptr;
    return true;
}

bool DATABASE::clear_records(TABLE_ROOM room)
{
    if (!has_tables())
        return true;
    loose_persons.clear(/*delete_elements=*/true, /*free_memory=*/true);
#define TQ_DATABASE_CLEAR_TABLE(CLASS, NAME, CODE, REGISTERED) NAME##_table->clear_records(room);
    DATABASE_WORLD_TABLES(TQ_DATABASE_CLEAR_TABLE)
    fixture_table->clear(/*delete_elements=*/true, /*free_memory=*/true);
    DATABASE_FURTHER_TABLES(TQ_DATABASE_CLEAR_TABLE)
#undef TQ_DATABASE_CLEAR_TABLE

    person_language_links->clear();
    common_name_links->clear();
    delete_language_list();
    playing_history_index.clear();
    files_read_in_part.clear();
    mended_values->clear();
    contract_offers.clear();
    // A fresh file object: what the last one learnt of the files (their
    // free places) belongs to the database being replaced.
    if (playing_history_file) {
        delete playing_history_file;
        playing_history_file = make_playing_history_file();
    }

    // Nothing may keep pointing at the records just deleted: the
    // actual-player list names persons of the person table and the current
    // language is a record of the language table. The next load sets both
    // again.
    actual_player_list.clear(/*delete_elements=*/false, /*free_memory=*/true);
    current_language = nullptr;
    play_competition_id = -1;
    return true;
}

DATABASE_TABLE_BASE* DATABASE::get_table(int32_t record_type) const
{
    if (!registry || record_type < 0 || record_type >= registry->get_count())
        return nullptr;
    return registry->get(int8_t(record_type));
}

int32_t DATABASE::get_registry_count() const
{
    return registry ? registry->get_count() : 0;
}

DATABASE_RECORD* DATABASE::get_game_record() const
{
    return game_record_table ? game_record_table->get_record(0) : nullptr;
}

DATABASE_RECORD* DATABASE::get_application_record() const
{
    return app_record_table ? app_record_table->get_record(0) : nullptr;
}

// [SECTION] Finding records

void DATABASE::add_removed_record(int32_t unique_id, const STRING& name)
{
    if (!removed_record_table)
        return;
    if (REMOVED_RECORD* held = removed_record_table->find(unique_id)) {
        held->set_name(name);
        return;
    }
    removed_record_table->add_record_in_order(new REMOVED_RECORD(unique_id, name));
}

// [SECTION] Reading another database's messages

void DATABASE::refuse_sent_reference(const char* reason)
{
    if (reading_peer_input) {
        last_peer_error = reason ? reason : "";
        return;
    }
    report_error_text(/*warning=*/true, reason, NO_ERROR_CODE);
}

// [SECTION] Name-change id lists

bool DATABASE::id_list_lacks(NAME_CHANGE_KIND kind, const DATABASE_RECORD* record) const
{
    if (!record)
        return false;
    const int32_t unique_id = record->get_unique_id();
    const STEP_ARRAY<int32_t, int16_t, 50>& ids = name_change_ids[kind];
    for (int16_t i = 0; i < ids.get_count(); ++i)
        if (ids.get(i) == unique_id)
            return false;
    return true;
}

void DATABASE::sort_id_lists()
{
    for (STEP_ARRAY<int32_t, int16_t, 50>& ids : name_change_ids) {
        const int16_t count = ids.get_count();
        if (count < 2)
            continue;
        std::vector<int32_t> sorted;
        sorted.reserve(size_t(count));
        for (int16_t i = 0; i < count; ++i)
            sorted.push_back(ids.get(i));
        std::sort(sorted.begin(), sorted.end());
        for (int16_t i = 0; i < count; ++i)
            ids.set(sorted[size_t(i)], i, /*delete_replaced=*/false);
    }
}

void DATABASE::clear_id_lists()
{
    for (STEP_ARRAY<int32_t, int16_t, 50>& ids : name_change_ids)
        ids.clear(/*delete_elements=*/true, /*free_memory=*/true);
}

void DATABASE::add_name_change_id_of(NAME_CHANGE_KIND kind, const DATABASE_RECORD* record)
{
    if (record)
        add_name_change_id(kind, record->get_unique_id());
}

bool DATABASE::note_language_change_files_applied(int32_t language_id)
{
    for (int16_t index = 0; index < languages_with_change_files_applied.get_count(); ++index)
        if (languages_with_change_files_applied.get(index) == language_id)
            return false;
    languages_with_change_files_applied.add(language_id);
    return true;
}

// [SECTION] Settings

void DATABASE::set_header_dates(const TQ_DATE& first, const TQ_DATE& second)
{
    first_header_date = first;
    second_header_date = second;
}

int32_t DATABASE::get_current_language_id() const
{
    return current_language ? current_language->get_unique_id() : -1;
}

// [SECTION] The reduced people load's needed marks

void DATABASE::mark_record_needed(const DATABASE_TABLE_BASE& table, int32_t index)
{
    if (index < 0 || index >= table.get_count())
        return;
    NEEDED_MARKS* marks = nullptr;
    for (NEEDED_MARKS& entry : needed_marks)
        if (entry.table == &table)
            marks = &entry;
    if (!marks) {
        needed_marks.push_back(NEEDED_MARKS { &table, {} });
        marks = &needed_marks.back();
    }
    if (marks->positions.size() < size_t(table.get_count()))
        marks->positions.resize(size_t(table.get_count()), false);
    marks->positions[size_t(index)] = true;
}

bool DATABASE::is_record_marked_needed(const DATABASE_TABLE_BASE& table, int32_t index) const
{
    if (index < 0)
        return false;
    for (const NEEDED_MARKS& entry : needed_marks)
        if (entry.table == &table)
            return size_t(index) < entry.positions.size() && entry.positions[size_t(index)];
    return false;
}

// [SECTION] Languages

namespace {

// The list's count is one byte in the language file.
constexpr size_t LARGEST_LANGUAGE_COUNT = 255;

// The standard database folder; false while none is registered (then the
// root of the computer would stand in for it, and no change file is
// looked for there).
bool find_database_folder(FOLDER& out)
{
    static const SYMBOL name("database_folder");
    if (!is_standard_folder(name))
        return false;
    out = FOLDER(name);
    return true;
}

} // namespace

uint8_t DATABASE::get_language_count() const
{
    return language_list ? uint8_t(language_list->size()) : 0;
}

DATABASE_LANGUAGE* DATABASE::get_language_at(int32_t position) const
{
    if (!language_list || position < 0 || size_t(position) >= language_list->size())
        return nullptr;
    return (*language_list)[size_t(position)];
}

bool DATABASE::add_language(DATABASE_LANGUAGE* block)
{
    if (!block || !block->get_language() || (language_list && language_list->size() >= LARGEST_LANGUAGE_COUNT)) {
        delete block;
        return false;
    }
    make_language_list();
    language_list->push_back(block);
    return true;
}

void DATABASE::make_language_list()
{
    if (!language_list)
        language_list = new std::vector<DATABASE_LANGUAGE*>;
}

int8_t DATABASE::find_language_index(const LANGUAGE* language) const
{
    if (!language_list)
        return -1;
    for (size_t i = language_list->size(); i-- > 0;)
        if ((*language_list)[i]->get_language() == language)
            return int8_t(i);
    return -1;
}

void DATABASE::delete_language_list()
{
    if (!language_list)
        return;
    for (DATABASE_LANGUAGE* block : *language_list)
        delete block;
    delete language_list;
    language_list = nullptr;
}

bool DATABASE::set_current_language(LANGUAGE* language, FOLDER* folder)
{
    bool result = true;
    if (language != current_language) {
        DATABASE_LANGUAGE* block = nullptr;
        DATABASE_LANGUAGE* loaded = nullptr;
        const int8_t position = find_language_index(language);
        if (position >= 0) {
            block = get_language_at(position);
        } else if (folder) {
            block = loaded = LANGUAGE_FILE_READER(*this).load_language(language, *folder);
        } else {
            FOLDER database_folder;
            if (find_database_folder(database_folder))
                block = loaded = LANGUAGE_FILE_READER(*this).load_language(language, database_folder);
        }
        if (!block) {
            result = false;
        } else {
            if (removed_record_table)
                removed_record_table->clear_records();
            current_language = language;
            result = block->apply(*this);
            delete loaded;
            if (removed_record_table)
                removed_record_table->sort_records(compare_records_by_unique_id, /*renumber=*/true);
        }
    }
    // The change files of the language follow every selection.
    clear_name_change_lists();
    FOLDER database_folder;
    if (find_database_folder(database_folder))
        (void)apply_language_change_files(*this, database_folder);
    return result;
}

bool DATABASE::select_language_by_name(const STRING& name, FOLDER& folder)
{
    if (!has_tables())
        return false;
    for (int32_t i = 0; i < language_table->get_count(); ++i) {
        LANGUAGE* language = language_table->get(i);
        if (!language)
            continue;
        const STRING& own_name = language->get_name();
        if (own_name.find(name, 0, /*case_sensitive=*/false) == 0
            || (own_name.equals_c_string("Chinese Simple") && name.equals_c_string("chinese (simplified)")))
            return set_current_language(language, &folder);
    }
    return language_table->get_count() == 0;
}

DATABASE_TABLE<PERSON_NAME>* DATABASE::get_person_name_table(int32_t record_type) const
{
    switch (record_type) {
    case RECORD_TYPE_SECOND_NAME:
        return second_name_table;
    case RECORD_TYPE_COMMON_NAME:
        return common_name_table;
    default:
        return first_name_table;
    }
}


// [SECTION] File errors
//
// What the readers and writers of the database's files
// (files/database_reader.h, database_writer.h, people_file.h,
// language_file.h) and the record linkers share with the database: the
// errors, the bad references and the people file's waiting links, the
// folder and what a load swaps into the database.

void DATABASE::note_file_error(const char* file, const char* table, int32_t record, int64_t offset,
    const char* reason)
{
    if (file_error.is_set())
        return;
    file_error.file = STRING(file ? file : "");
    file_error.table = STRING(table ? table : "");
    file_error.record = record;
    file_error.offset = offset;
    file_error.reason = STRING(text_with_paths_from_native(reason ? reason : "").c_str());
}

void DATABASE::note_read_failure(const char* file, const FILE_STREAM& stream)
{
    // A stream that did not open said why when it failed.
    if (!stream.has_read_failed() || stream.get_open_fault() != FILE_OPEN_FAULT::NONE)
        return;
    const std::string reason = describe_read_failure(stream);
    if (!file_error.is_set()) {
        note_file_error(file, "", -1, -1, reason.c_str());
        return;
    }
    file_error.reason = STRING(text_with_paths_from_native(reason).c_str());
}

void DATABASE::note_open_failure(const char* file, const char* table, int64_t offset, const FILE_STREAM& stream)
{
    const std::string reason = describe_open_failure(stream);
    if (stream.has_folder_failed())
        note_file_error("", "", -1, -1, reason.c_str());
    else
        note_file_error(file, table, -1, offset, reason.c_str());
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

bool DATABASE::report_noted_bad_reference(const char* file, const char* block, int32_t record, int64_t offset)
{
    const std::string reason = "refers to index " + std::to_string(bad_reference_index) + " beyond the "
        + main_file::table_name_of(*this, bad_reference_table) + " table ("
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
    bool folder_failed = false;
    if (::finish_interrupted_save(folder, get_folder_file_names(), error, &folder_failed))
        return true;
    // A path in the words goes back to its own bytes, as noted errors hold
    // them; a folder that could not be listed is named, and no file.
    const std::string reason = text_with_paths_to_native(error.view());
    note_file_error(folder_failed ? "" : REPLACING_FILE_SET::COMMIT_FILE_NAME, "", -1, -1, reason.c_str());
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
    person_language_links->swap_contents(*other.person_language_links);
    common_name_links->swap_contents(*other.common_name_links);
    playing_history_index.swap_contents(other.playing_history_index);
    files_read_in_part.swap_contents(other.files_read_in_part);
    std::swap(*mended_values, *other.mended_values);
    position_weightings->swap_contents(*other.position_weightings);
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

// [SECTION] The one definition of the lists declared in the header
//
// An explicit instantiation without `extern`: the levels' KIND is empty.

TQ_ARRAY_LEVEL(, int8_t, DATABASE_TABLE_BASE*);
TQ_STEP_ARRAY_LEVELS(, int8_t, 1, DATABASE_TABLE_BASE*); // TABLE_REGISTRY

TQ_ARRAY_LEVEL(, int32_t, ACTUAL_PLAYER*);
TQ_STEP_ARRAY_LEVELS(, int32_t, 50, ACTUAL_PLAYER*); // ACTUAL_PLAYER_LIST
