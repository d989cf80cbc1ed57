/*
 * Serves one competition record: it moves the stored fields to and from a file, links the
 * references and works out the names and colours to show. A text request passes through render
 * into render_for_group, which tries the group text, then the text generated from the type, then
 * the record's own names. Group text names its competition through a wrapper that re-enters the
 * same path with group 0, which is what ends the recursion. While a language is applied, a
 * COMP_LANGUAGE_INDEX must be alive, since language entries reach their competition only through
 * the one registered with the database.
 */
#include "database/code/records/competitions/comp.h"
#include "database/code/records/stored_fields.h"
#include "database/code/records/stored_field_repairs.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/stream.h"

#include <algorithm>
#include <cstring>

namespace {

// The texts of the generated competition types, by type; a null title
// marks a type whose names are its own.
struct GENERATED_COMP_TEXT {
    // Decides alone whether a row counts as generated; find_generated_text doesn't look at the
    // other two texts.
    const char* title;
    const char* sentence;
    const char* three_letters;
};

// The row position is the competition type, so inserting or removing a row shifts every later
// type. Type 7, for instance, reads the eighth row, "Under 20s". has_group_texts names its types
// by number and has to be kept in step.
constexpr GENERATED_COMP_TEXT GENERATED_COMP_TEXTS[] = {
    { nullptr, nullptr, nullptr }, // 0
    { nullptr, nullptr, nullptr }, // 1
    { "Reserves", "reserves", "Res" },
    { "Under 19s", "under 19s", "U19" },
    { nullptr, nullptr, nullptr }, // 4: names in the main file
    { "Under 21s", "under 21s", "U21" },
    { "Under 18s", "under 18s", "U18" },
    { "Under 20s", "under 20s", "U20" },
    { "Reserve Cup", "reserves", "Res" },
    { "Under 19s Cup", "under 19s", "U19" },
    { "Under 21s Cup", "under 21s", "U21" },
    { "Under 18s Cup", "under 18s", "U18" },
    { "Under 20s Cup", "under 20s", "U20" },
    { "Youth Cup", "under 19s", "U19" },
    { "Friendly Cup", "friendly", "FRN<COMMENT: 3 letter abbreviation for 'Friendly' competition>" },
};

constexpr int32_t GENERATED_COMP_TEXT_COUNT = int32_t(sizeof(GENERATED_COMP_TEXTS) / sizeof(GENERATED_COMP_TEXTS[0]));

const GENERATED_COMP_TEXT* find_generated_text(uint8_t type)
{
    // The range test comes first, so a type of 15 or more from a file never indexes past the
    // table.
    if (type >= GENERATED_COMP_TEXT_COUNT || !GENERATED_COMP_TEXTS[type].title)
        return nullptr;
    return &GENERATED_COMP_TEXTS[type];
}

// The group texts apply to the generated types but for the friendly cup.
bool has_group_texts(uint8_t type)
{
    return type == 2 || type == 3 || (type >= 5 && type <= 13);
}

bool is_exactly(const char* option, const char* word)
{
    // A null option matches no word, so callers needn't test for null before comparing.
    return option && std::strcmp(option, word) == 0;
}

bool contains(const char* option, const char* word)
{
    return option && std::strstr(option, word) != nullptr;
}

constexpr int32_t LISTED_COMPETITION_IDS[] = { 20, 104551, 108530, 114553, 114554, 115064, 150716, 150785, 150919,
    150988, 1301432 };

// Two competitions of the shipped database whose names the language files
// leave empty.
constexpr int32_t SWISS_FIRST_LEAGUE_ID = 149300;
constexpr int32_t ENGLISH_REGIONAL_DIVISIONS_ID = 100000022;

// The competition as the group text names it: its text for the option as
// if it were no group, so that "<%comp#1-long>" gives "Under 19s" and not
// the group text again.
class COMP_WITHOUT_GROUP : public STRING_CLIENT {
public:
    explicit COMP_WITHOUT_GROUP(const COMP& comp) : comp(comp) { }

    int8_t render(STRING& out, const char* option) const override;
    const char* get_kind_name() const override { return comp.get_kind_name(); }

private:
    // Held by reference, so the wrapper must not outlive the competition it was made from.
    const COMP& comp;
};

} // namespace

// [SECTION] The record interface

DATABASE_RECORD* nation_or_continent_parent(const STORED_REFERENCE& nation, const STORED_REFERENCE& continent,
    const DATABASE* database)
{
    if (nation.get())
        return nation.get();
    if (continent.get())
        return continent.get();
    // The world continent is looked up in the table each time, so a record with neither nation nor
    // continent has no parent until it belongs to a database with a continent table.
    if (!database || !database->get_continent_table())
        return nullptr;
    return database->get_continent_table()->find_record_by_id(CONTINENT::WORLD_ID);
}

DATABASE_RECORD* COMP::get_geographic_parent(uint32_t) const
{
    return nation_or_continent_parent(nation, continent, get_database());
}

template <typename FIELDS>
bool COMP_TEXTS::transfer_fields(FIELDS& fields)
{
    // This order is the stream layout for reading and writing alike; moving a field changes the
    // format. The first failing field stops the chain.
    return fields(name) && fields(name_gender) && fields(short_name) && fields(short_name_gender)
        && fields(three_letter_name);
}

template <typename FIELDS>
bool COMP::transfer_fields(FIELDS& fields)
{
    // The type has to be transferred before the type 4 test, because on reading that test depends
    // on the value just read. Short name precedes name here, the reverse of the order in
    // COMP_TEXTS. The server-only block is skipped as a successful step, so client files go
    // straight on to the versioned values.
    return fields(texts.name_gender) && fields(texts.short_name_gender) && fields(three_letter_name_gender)
        && fields(colours) && fields(reputation) && fields.discarded(uint16_t(0)) && fields(type)
        && fields(group_number) && (type != TYPE_WITH_STORED_NAMES || (fields(texts.short_name) && fields(texts.name)))
        && fields(continent)
        && fields(nation) && fields(club)
        && (!fields.is_server_file()
            || (fields(history) && fields(random_seed)
                && yes_or_no_byte(fields, uses_squad_numbers, MENDED_VALUE::COMP_SQUAD_NUMBERS_FLAG)))
        && fields.since(FIRST_VERSION_WITH_PRESERVED_VALUES, preserved_long, uint32_t(0))
        && fields.since(FIRST_VERSION_WITH_PRESERVED_VALUES, preserved_short, uint16_t(0));
}

template class LISTED_RECORD<COMP, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

bool COMP::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    return linker.link_in_database([&](DATABASE* database) {
        link_world_reference(continent, database, database->get_continent_table());
        link_world_reference(nation, database, database->get_nation_table());
        link_world_reference(club, database, database->get_club_table());
        // The client file carries no history.
        if (linker.is_server_file())
            link_world_reference(history, database, database->get_comp_history_table());
    });
}

// [SECTION] Texts

int8_t COMP::render(STRING& out, const char* option) const
{
    return render_for_group(out, option, group_number);
}

int8_t COMP::render_for_group(STRING& out, const char* option, int8_t group) const
{
    // Both special cases look only at the long name: if it is empty, the short name is overwritten
    // even when it had a text. The names are stored in the record, so from then on the getters
    // return them too, but not before the first render.
    if (texts.name.is_empty() && unique_id == SWISS_FIRST_LEAGUE_ID) {
        texts.name = "Swiss First League";
        texts.short_name = "First League";
    } else if (texts.name.is_empty() && unique_id == ENGLISH_REGIONAL_DIVISIONS_ID) {
        texts.name = "English Regional Divisions";
        texts.short_name = "Regional Divisions";
    }
    // Tests the group passed in, not the record's group_number, so a caller can ask for the
    // ungrouped text. A group number on a type without group texts is ignored.
    if (has_group_texts(type) && group > 0) {
        render_group_text(out, option, group);
        return int8_t(texts.name_gender);
    }
    uint8_t gender = 0;
    if (get_generated_name(out, option, gender))
        return int8_t(gender);
    return int8_t(render_names(out, option));
}

void COMP::render_group_text(STRING& out, const char* option, int8_t group) const
{
    // Compared exactly, unlike the "short" test in render_names, so "breadcrumb" or a longer
    // option holding "short" gets the full group text.
    if (is_exactly(option, "short")) {
        out.assign_translated("Group <%number#1><COMMENT - for example Group 1>");
        out.substitute_number(1, group);
        return;
    }
    uint8_t gender = 0;
    // The gender filled in here is dropped; render_for_group answers the name's gender, which is
    // the same value.
    if (is_exactly(option, "3letter")) {
        get_generated_name(out, option, gender);
        return;
    }
    // For type 3, group 2 and an English nation this becomes "English Under 19s Group 2"; with no
    // nation it is "Under 19s Group 2".
    out.assign_translated(
        "<%nation#1-nationality> <%comp#1-long> Group <%number#1><COMMENT - for example English Under 19s Group 1>");
    out.substitute_number(1, group);
    if (const DATABASE_RECORD* own_nation = nation.get()) {
        out.substitute_client(1, own_nation, NO_LINK_KIND, "nation");
    } else {
        // Without a nation the tag must not show as it stands; the text
        // then starts with the competition.
        out.substitute_string(1, STRING(), nullptr, "nation");
        out.trim_left();
    }
    // Passing the competition itself would render with its own group_number and come back to this
    // method without end.
    const COMP_WITHOUT_GROUP without_group(*this);
    out.substitute_client(1, &without_group, NO_LINK_KIND, "comp");
}

uint8_t COMP::render_names(STRING& out, const char* option) const
{
    if (!option || !*option || is_exactly(option, "long")) {
        out = texts.name.is_empty() ? texts.short_name : texts.name;
        return texts.name_gender;
    }
    // Tested before "3letter" and the fallback, so an option that merely contains "short" selects
    // the short name.
    if (contains(option, "short")) {
        out = texts.short_name.is_empty() ? texts.name : texts.short_name;
        return texts.short_name_gender;
    }
    // No other name stands in here: without a three-letter name the text is empty.
    if (is_exactly(option, "3letter")) {
        out = texts.three_letter_name;
        return 0;
    }
    if (is_exactly(option, "breadcrumb")) {
        out = texts.short_name.is_empty() ? texts.name : texts.short_name;
        return texts.short_name_gender;
    }
    // Options without a meaning for own names, such as "sentence", end here and give the long
    // name.
    out = texts.name.is_empty() ? texts.short_name : texts.name;
    return texts.name_gender;
}

bool COMP::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    return false;
}

bool COMP::get_generated_name(STRING& out, const char* option, uint8_t& gender) const
{
    const GENERATED_COMP_TEXT* text = find_generated_text(type);
    // Leaves before out and gender are touched, so the caller can go on to the record's own names.
    if (!text)
        return false;
    if (is_exactly(option, "3letter"))
        out.assign_translated(text->three_letters);
    else if (is_exactly(option, "sentence"))
        out.assign_translated(text->sentence);
    else
        out.assign_translated(text->title);
    gender = texts.name_gender;
    return true;
}

COLOUR& COMP::get_colour_first(COLOUR& out) const
{
    // The cast gives null both for a missing nation and for a record that isn't a TEAM_CONTAINER;
    // either way the competition's own colours are used.
    if (const TEAM_CONTAINER* container = dynamic_cast<const TEAM_CONTAINER*>(nation.get()))
        return container->get_kit_first_colour(out, 0, /*for_match=*/false);
    return own_first_colour(colours, out);
}

COLOUR& COMP::get_colour_second(COLOUR& out) const
{
    if (const TEAM_CONTAINER* container = dynamic_cast<const TEAM_CONTAINER*>(nation.get()))
        return container->get_kit_second_colour(out, 0, /*for_match=*/false);
    return own_second_colour(colours, out);
}

namespace {

COLOUR& own_colour(const DB_COLOUR_PAIR& colours, const COLOUR& chosen, const char* unset_colour, COLOUR& out)
{
    // A colour word of 0 means unset, but the pair is judged together. With foreground 0 and
    // background set, the first colour is the stored 0 foreground and not "black"; the named
    // colour is used only when both words are 0.
    if (colours.foreground_colour.get_word() != 0 || colours.background_colour.get_word() != 0)
        out = chosen;
    else
        out = COLOUR::from_named_colour(SYMBOL(unset_colour));
    return out;
}

} // namespace

COLOUR& own_first_colour(const DB_COLOUR_PAIR& colours, COLOUR& out)
{
    return own_colour(colours, colours.foreground_colour, "black", out);
}

COLOUR& own_second_colour(const DB_COLOUR_PAIR& colours, COLOUR& out)
{
    return own_colour(colours, colours.background_colour, "white", out);
}

// [SECTION] The game's competition rules

bool COMP::passes_display_test(int32_t) const
{
    return false;
}

uint8_t COMP::get_club_professional_status(const CLUB* club_record) const
{
    // A null club answers 0, the same as a club whose status is 0.
    return club_record ? club_record->professional_status : 0;
}

bool COMP::is_b_team_competition() const
{
    return false;
}

int8_t COMP::get_group_number() const
{
    return group_number;
}

bool COMP::is_listed_competition() const
{
    return std::find(std::begin(LISTED_COMPETITION_IDS), std::end(LISTED_COMPETITION_IDS), unique_id)
        != std::end(LISTED_COMPETITION_IDS);
}

int32_t COMP::list_nations(ARRAY<DATABASE_RECORD*, int32_t>& list) const
{
    // Earlier contents are dropped even when there is no nation, so the answer is 0 or 1.
    list.clear();
    if (nation.get())
        list.add(nation.get());
    return list.get_count();
}

int32_t COMP::list_continents(ARRAY<DATABASE_RECORD*, int32_t>& list) const
{
    list.clear();
    if (continent.get())
        list.add(continent.get());
    return list.get_count();
}

int8_t COMP_WITHOUT_GROUP::render(STRING& out, const char* option) const
{
    // Group 0 fails the "group > 0" test in render_for_group, so the text comes from the type or
    // the names and never from render_group_text.
    return comp.render_for_group(out, option, 0);
}

// [SECTION] COMP_LANG

// The three-letter name's gender is the competition's own: the entry
// carries none.
template <typename FIELDS>
bool COMP_LANG::transfer_fields(FIELDS& fields)
{
    return fields(texts, &COMP::get_texts, &COMP::set_texts);
}

bool COMP_LANG::apply_to_database(DATABASE* database) const
{
    // Answers true even when no index is registered, so a skipped entry isn't reported as a
    // failure.
    if (database && database->get_comp_language_index())
        copy_to_record(*this, database->get_comp_language_index()->find(unique_id));
    return true;
}

// [SECTION] COMP_LANGUAGE_INDEX

COMP_LANGUAGE_INDEX::COMP_LANGUAGE_INDEX(DATABASE& database) :
    database(database), previous(database.get_comp_language_index())
{
    if (const DATABASE_TABLE<COMP>* table = database.get_comp_table()) {
        // Starting at -1 keeps id 0 and leaves out negative ids.
        int32_t last_id = -1;
        for (int32_t i = 0; i < table->get_count(); ++i) {
            COMP* comp = table->get(i);
            // Keeps the list strictly increasing, which the binary search in find relies on. Table
            // ids 5, 9, 7, 9, 12 give 5, 9, 12: the 7 and the second 9 are passed over and can't
            // be found.
            if (!comp || comp->get_unique_id() <= last_id)
                continue;
            comps.push_back(comp);
            last_id = comp->get_unique_id();
        }
    }
    // Registered even when there is no competition table; searches then find nothing. The list is
    // a snapshot of unowned pointers, so competitions added to the table later are not in it.
    database.set_comp_language_index(this);
}

COMP_LANGUAGE_INDEX::~COMP_LANGUAGE_INDEX()
{
    // Puts back whichever index was registered before, so nested indexes must be destroyed in the
    // reverse order of their creation.
    database.set_comp_language_index(previous);
}

COMP* COMP_LANGUAGE_INDEX::find(int32_t unique_id) const
{
    const auto found = std::lower_bound(comps.begin(), comps.end(), unique_id,
        [](const COMP* comp, int32_t id) { return comp->get_unique_id() < id; });
    // lower_bound stops at the first id not below the one sought, so equality still needs
    // checking: seeking 7 among 5, 9, 12 lands on 9 and answers null.
    if (found == comps.end() || (*found)->get_unique_id() != unique_id)
        return nullptr;
    return *found;
}

template class LISTED_LANGUAGE_ENTRY<COMP_LANG, COMP>;
