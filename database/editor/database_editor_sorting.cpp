#include "database/editor/database_editor.h"

#include "database/code/data_item_list.h"

#include "database/code/records/competitions/award.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/files/database_language.h"
#include "database/code/database_table.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/people/player_type.h"
#include "database/code/record_types.h"
#include "database/code/records/world/region.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/world/stage_name.h"
#include "database/code/records/clubs/team_base.h"
#include "database/editor/editor_record_helpers.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/settings.h"
#include "tqos/text/string.h"
#include "tqos/text/string_client.h"
#include "tqos/text/system_language.h"

#include <climits>
#include <string>
#include <string_view>
#include <utility>
#include <tuple>
#include <vector>

// [SECTION] Index
//   keys of the display order (one per record, made once per sort)
//   prepare_loaded_database: display order or unique-id order
//   the display order kept across a save
//   index_person_names, rationalise_database
//   language data: load, capture, switch, change

// The fifteen tables the editor reorders, in the order it does so.
static constexpr int32_t REORDERED_TABLES[] = { RECORD_TYPE_CITY, RECORD_TYPE_CLUB, RECORD_TYPE_TEAM,
    RECORD_TYPE_CONTINENT, RECORD_TYPE_NATION, RECORD_TYPE_STADIUM, RECORD_TYPE_WEATHER, RECORD_TYPE_REGION,
    RECORD_TYPE_COMP, RECORD_TYPE_AWARD, RECORD_TYPE_SPONSOR, RECORD_TYPE_MEDIA_SOURCE, RECORD_TYPE_LANGUAGE,
    RECORD_TYPE_INJURY, RECORD_TYPE_CURRENCY };

// A record's display text in lower case (cities and the other text
// tables).
static std::u16string lower_text_key(const DATABASE_RECORD* record)
{
    if (!record)
        return std::u16string();
    STRING text;
    STRING_CLIENT::to_string(*record, text, "");
    text.to_lower();
    return std::u16string(text.view());
}

// A club's or nation's name as the record lists show it (its plain text
// form, the short name) without accents, case kept; an empty slot after
// every record. The lists sort by this order, so a key from the long name
// would leave "Republic of Aldoria" after "Costamar" in a list that shows
// "Aldoria".
static std::pair<bool, std::u16string> container_name_key(const DATABASE_RECORD* record)
{
    const auto* container = dynamic_cast<const TEAM_CONTAINER*>(record);
    if (!container)
        return { true, std::u16string() };
    STRING text;
    STRING_CLIENT::to_string(*container, text, "");
    return { false, text.without_accents().to_u16string() };
}

// A team by its club's name, then by its own short text.
static std::tuple<bool, std::u16string, std::u16string> team_key(const DATABASE_RECORD* record)
{
    const auto* team = dynamic_cast<const TEAM_BASE*>(record);
    if (!team)
        return { true, std::u16string(), std::u16string() };
    const auto club_key = container_name_key(team->get_club());
    STRING short_text;
    STRING_CLIENT::to_string(*team, short_text, "short");
    return { false, club_key.second, short_text.without_accents().to_u16string() };
}

static std::u16string name_field_key(const DATABASE_RECORD* record)
{
    if (const auto* continent = dynamic_cast<const CONTINENT*>(record))
        return std::u16string(continent->get_name().view());
    if (const auto* region = dynamic_cast<const REGION*>(record))
        return std::u16string(region->get_name().view());
    return std::u16string();
}

static void sort_display_table(DATABASE_TABLE_BASE& table)
{
    switch (table.get_record_type()) {
    case RECORD_TYPE_CLUB:
    case RECORD_TYPE_NATION:
        table.sort_records_by_key(container_name_key);
        break;
    case RECORD_TYPE_TEAM:
        table.sort_records_by_key(team_key);
        break;
    case RECORD_TYPE_CONTINENT:
    case RECORD_TYPE_REGION:
        table.sort_records_by_key(name_field_key);
        break;
    default:
        table.sort_records_by_key(lower_text_key);
        break;
    }
    table.renumber_records();
}

// The people by "surname, first" without accents (the panels' key), each
// key made once: a table of hundreds of thousands of persons is sorted by
// comparing ready keys, never by rendering names inside the comparison.
static void sort_people_by_name(DATABASE_TABLE_BASE& people)
{
    PERSON_SORT_KEY_CACHE keys;
    people.sort_records_by_key([&](const DATABASE_RECORD* record) {
        const auto* person = dynamic_cast<const PERSON*>(record);
        return std::pair<bool, std::u16string>(
            person != nullptr, person ? std::u16string(keys.key_of(*person).view()) : std::u16string());
    });
    people.renumber_records();
}

// Names by their text, unit by unit, then by their nation's index (none
// first). The keys look at the names' own texts, which stay put while the
// table is sorted.
static void sort_names_by_text(DATABASE_TABLE_BASE& names)
{
    names.sort_records_by_key([](const DATABASE_RECORD* record) {
        const auto* name = record_as<const PERSON_NAME>(const_cast<DATABASE_RECORD*>(record));
        if (!name)
            return std::tuple<bool, std::u16string_view, int32_t>(false, std::u16string_view(), -1);
        const NATION* nation = name->get_nation();
        return std::tuple<bool, std::u16string_view, int32_t>(
            true, name->get_name().view(), nation ? nation->get_table_index() : -1);
    });
    names.renumber_records();
}

// [SECTION] The two orders

bool DATABASE_EDITOR::prepare_loaded_database(bool by_name, bool with_people)
{
    order_tables(by_name ? ORDER_PART::DISPLAY_TABLES_BY_NAME : ORDER_PART::DISPLAY_TABLES_BY_ID);
    if (with_people) {
        order_tables(by_name ? ORDER_PART::NAMES_BY_TEXT : ORDER_PART::NAMES_BY_NATION);
        order_tables(by_name ? ORDER_PART::PEOPLE_BY_NAME : ORDER_PART::PEOPLE_BY_ID);
    }
    // Only a sort by name of everything makes the display order whole.
    settle_order(/*display_order_whole=*/by_name && with_people);
    return true;
}

void DATABASE_EDITOR::settle_order(bool display_order_whole)
{
    display_order_current = display_order_whole;
    // The links follow the persons' and languages' new indices.
    if (DATABASE* database = get_database())
        database->get_person_language_links().clean_and_sort();
}

void DATABASE_EDITOR::order_tables(ORDER_PART part)
{
    DATABASE* database = get_database();
    if (!database)
        return;
    DATABASE_TABLE_BASE* people = database->get_table(RECORD_TYPE_PERSON);
    constexpr int32_t NAME_TABLES[] = { RECORD_TYPE_FIRST_NAME, RECORD_TYPE_SECOND_NAME, RECORD_TYPE_COMMON_NAME };
    switch (part) {
    case ORDER_PART::DISPLAY_TABLES_BY_NAME:
    case ORDER_PART::DISPLAY_TABLES_BY_ID:
        for (int32_t code : REORDERED_TABLES)
            if (DATABASE_TABLE_BASE* table = database->get_table(code)) {
                if (part == ORDER_PART::DISPLAY_TABLES_BY_NAME)
                    sort_display_table(*table);
                else
                    table->sort_records_by_unique_id();
            }
        break;
    case ORDER_PART::NAMES_BY_TEXT:
        for (int32_t code : NAME_TABLES)
            sort_names_by_text(*database->get_person_name_table(code));
        break;
    case ORDER_PART::NAMES_BY_NATION:
        // Indexed by their nations' indices: after the display tables.
        for (int32_t code : NAME_TABLES)
            index_person_names(*database->get_person_name_table(code));
        break;
    case ORDER_PART::PEOPLE_BY_NAME:
        if (people)
            sort_people_by_name(*people);
        break;
    case ORDER_PART::PEOPLE_BY_ID:
        if (people)
            people->sort_records_by_unique_id();
        break;
    }
}

// [SECTION] The display order kept across a save

// The tables whose order a save changes: the display tables, the persons
// and the three name tables.
static std::vector<DATABASE_TABLE_BASE*> tables_a_save_reorders(DATABASE& database)
{
    std::vector<DATABASE_TABLE_BASE*> tables;
    for (int32_t code : REORDERED_TABLES)
        if (DATABASE_TABLE_BASE* table = database.get_table(code))
            tables.push_back(table);
    if (DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON))
        tables.push_back(people);
    for (int32_t code : { RECORD_TYPE_FIRST_NAME, RECORD_TYPE_SECOND_NAME, RECORD_TYPE_COMMON_NAME })
        if (DATABASE_TABLE_BASE* names = database.get_person_name_table(code))
            tables.push_back(names);
    return tables;
}

int64_t DATABASE_EDITOR::count_reordered_slots() const
{
    DATABASE* database = get_database();
    int64_t slots = 0;
    if (database)
        for (const DATABASE_TABLE_BASE* table : tables_a_save_reorders(*database))
            slots += table->get_count();
    return slots;
}

std::vector<std::vector<DATABASE_RECORD*>> DATABASE_EDITOR::keep_display_order() const
{
    std::vector<std::vector<DATABASE_RECORD*>> kept;
    DATABASE* database = get_database();
    if (!database || !display_order_current)
        return kept;
    for (const DATABASE_TABLE_BASE* table : tables_a_save_reorders(*database))
        kept.push_back(table->get_order());
    return kept;
}

bool DATABASE_EDITOR::restore_display_order(const std::vector<std::vector<DATABASE_RECORD*>>& kept)
{
    DATABASE* database = get_database();
    if (!database || kept.empty())
        return false;
    const std::vector<DATABASE_TABLE_BASE*> tables = tables_a_save_reorders(*database);
    if (tables.size() != kept.size())
        return false;
    // Each table goes back whole or not at all; a table that changed since
    // (it never should in a save) sends everything to the sort by name.
    for (size_t i = 0; i < tables.size(); ++i)
        if (!tables[i]->restore_order(kept[i])) {
            prepare_loaded_database(/*by_name=*/true, /*with_people=*/true);
            return true;
        }
    display_order_current = true;
    database->get_person_language_links().clean_and_sort();
    return true;
}

void DATABASE_EDITOR::index_person_names(DATABASE_TABLE_BASE& table)
{
    // By the owner's index, then by use count, highest first, then by unique
    // id, so that a name made since the last save goes after the names it
    // ties with, as a file keeps them; names without an owner after every
    // owner's run. The order written is the same on every run.
    table.sort_records_by_key([](const DATABASE_RECORD* record) {
        const auto* name = record_as<const PERSON_NAME>(const_cast<DATABASE_RECORD*>(record));
        const NATION* owner = name ? name->get_nation() : nullptr;
        return std::tuple<bool, bool, int32_t, int32_t, int32_t>(record != nullptr, owner == nullptr,
            owner ? owner->get_table_index() : -1, name ? -int32_t(name->get_use_count()) : 0,
            record ? record->get_unique_id() : -1);
    });
    table.renumber_records();

    const int32_t kind = table.get_record_type() == RECORD_TYPE_FIRST_NAME ? 0
        : table.get_record_type() == RECORD_TYPE_SECOND_NAME                ? 1
                                                                            : 2;
    const NATION* previous = nullptr;
    for (int32_t i = 0; i < table.get_count(); ++i) {
        const auto* name = record_as<const PERSON_NAME>(table.get_record(i));
        NATION* owner = name ? name->get_nation() : nullptr;
        if (!owner)
            continue;
        if (owner != previous) {
            owner->name_ranges[kind].first = i;
            owner->name_ranges[kind].count = 0;
            previous = owner;
        }
        ++owner->name_ranges[kind].count;
    }
}

// [SECTION] Rationalising

bool DATABASE_EDITOR::rationalise_database()
{
    DATABASE* database = get_database();
    if (!database)
        return true;
    const auto compact = [&](int32_t code) {
        if (DATABASE_TABLE_BASE* table = database->get_table(code))
            table->remove_empty_slots();
    };
    compact(RECORD_TYPE_CITY);
    compact(RECORD_TYPE_CLUB);
    for (int32_t i = 0; i < database->get_club_table()->get_count(); ++i)
        tidy_club(database->get_club_table()->get(i));
    compact(RECORD_TYPE_TEAM);
    compact(RECORD_TYPE_CONTINENT);
    compact(RECORD_TYPE_NATION);
    for (int32_t i = 0; i < database->get_nation_table()->get_count(); ++i)
        tidy_nation(database->get_nation_table()->get(i));
    for (int32_t code : { RECORD_TYPE_PERSON, RECORD_TYPE_STADIUM, RECORD_TYPE_WEATHER, RECORD_TYPE_REGION,
             RECORD_TYPE_COMP, RECORD_TYPE_AWARD, RECORD_TYPE_SPONSOR, RECORD_TYPE_MEDIA_SOURCE, RECORD_TYPE_INJURY,
             RECORD_TYPE_CURRENCY, RECORD_TYPE_LANGUAGE, RECORD_TYPE_STARTING_INJURY, RECORD_TYPE_STARTING_CONFIDENCE,
             RECORD_TYPE_STARTING_FUTURE_TRANSFER, RECORD_TYPE_STARTING_LOAN, RECORD_TYPE_STARTING_BAN,
             RECORD_TYPE_STARTING_RETIREMENT, RECORD_TYPE_STARTING_CLUB_DEBT, RECORD_TYPE_STADIUM_CHANGE,
             RECORD_TYPE_STARTING_CLUB_HISTORY, RECORD_TYPE_COMP_HISTORY, RECORD_TYPE_PERSON_AWARD_HISTORY,
             RECORD_TYPE_PLAYING_HISTORY })
        compact(code);
    // A deletion also takes the friendlies of a nation and the average
    // points of a team it takes: their tables cannot be written with the
    // slots left.
    for (int32_t code : { RECORD_TYPE_STARTING_INTERNATIONAL_FRIENDLY, RECORD_TYPE_STARTING_AVERAGE_POINTS })
        compact(code);
    // A change of kind undone takes the playing or staff data it made out
    // of its table: the people file cannot be written with the slot left.
    for (int32_t code : { RECORD_TYPE_PERSON_DATA, RECORD_TYPE_PLAYING_DATA, RECORD_TYPE_NON_PLAYING_DATA })
        compact(code);
    return true;
}

// [SECTION] Language data

bool DATABASE_EDITOR::save_current_language()
{
    DATABASE* database = get_database();
    if (!database || !database->get_current_language())
        return false;
    const int8_t slot = database->find_language_index(database->get_current_language());
    DATABASE_LANGUAGE* data = slot >= 0 ? database->get_language_at(slot) : nullptr;
    if (!data)
        return false;
    // The entry of the language is refilled in place: it stays where the
    // language file's directory expects it.
    data->capture_names(*database);
    return true;
}

bool DATABASE_EDITOR::switch_database_language(const STRING& name)
{
    DATABASE* database = get_database();
    if (!loaded || !database)
        return true;
    rationalise_database();
    // Names are applied to the records found by unique id.
    prepare_loaded_database(/*by_name=*/false, /*with_people=*/false);
    // The name-change id lists stay as they are: the database fills them
    // when it reads a language's change files, which it does once per
    // load, so emptying them here would lose them for good.
    bool ok = save_current_language();
    if (ok)
        ok = database->select_language_by_name(name, database_folder);
    prepare_loaded_database(/*by_name=*/true, /*with_people=*/false);
    return ok;
}

void DATABASE_EDITOR::change_language(int8_t index)
{
    // The switch sorts the tables by the names in the new language: every
    // list keeps its pick by the record's unique id, as a save does, so
    // that the pages show the same records afterwards.
    LIST_DATA_ITEM_LIST* lists = get_list_data_item_list();
    lists->remember_current_items();
    SYSTEM_LANGUAGE& languages = get_system_language();
    (void)languages.select_language(index);
    STRING name = languages.get_entry(index);
    if (!switch_database_language(name)) {
        name = STRING("English");
        (void)languages.select_language(0);
        (void)switch_database_language(name);
    }
    (void)set_setting(SYMBOL("Language"), TYPED_VALUE(name));
    lists->restore_current_items();
    // The lists' texts and titles in the new language.
    retitle_item_lists();
}
