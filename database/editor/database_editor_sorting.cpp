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
#include "database/code/records/people/person_language_links.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <utility>
#include <tuple>
#include <unordered_map>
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

// The people by "surname, first" without accents (the panels' key,
// make_surname_key), with each key made once: a table of hundreds of
// thousands of persons is sorted by comparing ready keys, never by
// rendering names inside the comparison.
static void sort_people_by_whole_keys(DATABASE_TABLE_BASE& people)
{
    PERSON_SORT_KEY_CACHE keys;
    people.sort_records_by_key([&](const DATABASE_RECORD* record) {
        const auto* person = dynamic_cast<const PERSON*>(record);
        return std::pair<bool, std::u16string>(
            person != nullptr, person ? std::u16string(keys.key_of(*person).view()) : std::u16string());
    });
}

namespace {

// The same order without a key per person. A person renders his surname
// as his common name, else his second name, else his first, and his first
// name as his common name, else his first: unless he has a nick name or
// writes his family name first, his two texts are those of his name
// records, and each name record's text is folded once for all who use it.
// The distinct surnames, each followed by ", ", are sorted once, and so are
// the distinct first names; the persons are then ordered by the two ranks.
// That orders them as the whole keys would, unless one surname followed by
// ", " begins another: then the whole keys are made after all.
class PEOPLE_NAME_ORDER {
public:
    explicit PEOPLE_NAME_ORDER(const DATABASE& database) : family_names(database.allows_family_name_first())
    {
        for (int32_t kind = 0; kind < 3; ++kind) {
            name_tables[kind] = database.get_person_name_table(NAME_TABLE_CODES[kind]);
            name_texts[kind].assign(size_t(name_tables[kind] ? name_tables[kind]->get_count() : 0), NOT_MADE);
        }
    }

    // False, the table untouched, when the ranks would not order the
    // persons as their whole keys do.
    bool sort(DATABASE_TABLE_BASE& people)
    {
        const int32_t count = people.get_count();
        std::vector<std::pair<int32_t, int32_t>> texts_of(size_t(count), { -1, -1 });
        // The persons lie in memory in the order they were read, not in
        // table order: each is fetched some places ahead.
        constexpr int32_t FETCH_AHEAD = 8;
        for (int32_t i = 0; i < count; ++i) {
            if (i + FETCH_AHEAD < count)
                if (const DATABASE_RECORD* ahead = people.get_record(i + FETCH_AHEAD))
                    ahead->prefetch_around(PERSON_LINES_BEFORE, 1);
            if (const PERSON* person = record_as<PERSON>(people.get_record(i)))
                texts_of[size_t(i)] = texts_of_person(*person);
        }
        std::vector<int32_t> surname_ranks;
        std::vector<int32_t> first_ranks;
        if (!rank(texts_of, /*surnames=*/true, surname_ranks) || !rank(texts_of, /*surnames=*/false, first_ranks))
            return false;
        // Empty slots first, then by the two ranks; persons level on both
        // keep their order.
        std::vector<uint64_t> keys(size_t(count), 0);
        for (int32_t i = 0; i < count; ++i)
            if (texts_of[size_t(i)].first >= 0)
                keys[size_t(i)] = (uint64_t(surname_ranks[size_t(texts_of[size_t(i)].first)] + 1) << 32)
                    | uint32_t(first_ranks[size_t(texts_of[size_t(i)].second)]);
        people.sort_records_by_slot_keys(keys);
        return true;
    }

private:
    static constexpr int32_t NOT_MADE = -1;
    // The cache lines before a person's record part that his names are
    // read from (the largest kinds span about that many).
    static constexpr int32_t PERSON_LINES_BEFORE = 9;
    static constexpr int32_t NAME_TABLE_CODES[3] = { RECORD_TYPE_FIRST_NAME, RECORD_TYPE_SECOND_NAME,
        RECORD_TYPE_COMMON_NAME };

    // The person's surname and first-name texts, by text number.
    std::pair<int32_t, int32_t> texts_of_person(const PERSON& person)
    {
        const PERSON_NAME* names[3] = { person.get_first_name(), person.get_second_name(), person.get_common_name() };
        int32_t known[3] = { NOT_MADE, NOT_MADE, NOT_MADE };
        // PERSON::uses_family_name_first, with the database's leave asked
        // once for all.
        const bool family_name_first = family_names && names[0] && names[1]
            && names[0]->has_family_name_first_nation() && names[1]->has_family_name_first_nation();
        bool plain = !person.has_nick_names() && !family_name_first;
        for (int32_t kind = 0; plain && kind < 3; ++kind)
            if (names[kind]) {
                known[kind] = text_of_name(kind, *names[kind]);
                plain = known[kind] != NOT_MADE;
            }
        if (!plain) {
            // Made as the whole key makes them.
            STRING surname;
            STRING first;
            person.render(surname, "surname");
            person.render(first, "first");
            return { intern(surname.without_accents()), intern(first.without_accents()) };
        }
        const auto first_of = [&](std::initializer_list<int32_t> kinds) {
            for (int32_t kind : kinds)
                if (names[kind])
                    return known[kind];
            return intern(STRING());
        };
        return { first_of({ 2, 1, 0 }), first_of({ 2, 0 }) };
    }

    // The folded text of a name of the database's name table of the kind;
    // NOT_MADE for a name that is not in its table.
    int32_t text_of_name(int32_t kind, const PERSON_NAME& name)
    {
        const int32_t index = name.get_table_index();
        const DATABASE_TABLE_BASE* table = name_tables[kind];
        if (!table || index < 0 || index >= table->get_count() || table->get_record(index) != &name)
            return NOT_MADE;
        int32_t& text = name_texts[kind][size_t(index)];
        if (text == NOT_MADE)
            text = intern(name.get_name().without_accents());
        return text;
    }

    int32_t intern(const STRING& text)
    {
        const auto [found, added] = numbers.emplace(std::u16string(text.view()), int32_t(texts.size()));
        if (added)
            texts.push_back(&found->first);
        return found->second;
    }

    // The rank of every text used as a surname (followed by ", ") or as a
    // first name, among the others so used; false when one surname
    // followed by ", " begins another.
    bool rank(const std::vector<std::pair<int32_t, int32_t>>& texts_of, bool surnames, std::vector<int32_t>& ranks)
    {
        std::vector<bool> used(texts.size(), false);
        for (const auto& pair : texts_of)
            if (pair.first >= 0)
                used[size_t(surnames ? pair.first : pair.second)] = true;
        std::vector<int32_t> order;
        for (size_t i = 0; i < texts.size(); ++i)
            if (used[i])
                order.push_back(int32_t(i));
        const std::u16string suffix = surnames ? std::u16string(u", ") : std::u16string();
        std::vector<std::u16string> shown(texts.size());
        for (int32_t text : order)
            shown[size_t(text)] = *texts[size_t(text)] + suffix;
        std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return shown[size_t(a)] < shown[size_t(b)]; });
        ranks.assign(texts.size(), 0);
        for (size_t place = 0; place < order.size(); ++place) {
            const std::u16string& text = shown[size_t(order[place])];
            if (surnames && place + 1 < order.size() && shown[size_t(order[place + 1])].starts_with(text))
                return false;
            ranks[size_t(order[place])] = int32_t(place);
        }
        return true;
    }

    // Whether the database lets any name be written family name first.
    bool family_names;
    const DATABASE_TABLE_BASE* name_tables[3] = {};
    std::vector<int32_t> name_texts[3];
    std::unordered_map<std::u16string, int32_t> numbers;
    std::vector<const std::u16string*> texts;
};

} // namespace

static void sort_people_by_name(DATABASE& database, DATABASE_TABLE_BASE& people)
{
    if (!PEOPLE_NAME_ORDER(database).sort(people))
        sort_people_by_whole_keys(people);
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
            sort_people_by_name(*database, *people);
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

bool DATABASE_EDITOR::is_reordered_by_save(const DATABASE_TABLE_BASE& table) const
{
    DATABASE* database = get_database();
    if (!database)
        return false;
    // The writer puts the club-history lines in the order a load gives
    // them, whatever order they stand in.
    if (&table == database->get_starting_club_history_table())
        return true;
    const std::vector<DATABASE_TABLE_BASE*> tables = tables_a_save_reorders(*database);
    return std::find(tables.begin(), tables.end(), &table) != tables.end();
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
