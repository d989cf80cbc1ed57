/*
 * Gives a team record its stored fields, its link to the club or nation that holds it, its kit
 * colours, its properties by code and its place in sorted lists. A load fills the fields first,
 * with the container as a table index; link_references then looks that index up in the club or the
 * nation table. The container_kind byte picks the table and later decides whether the container is
 * cast to a club or to a nation, so it and the container reference have to change together. Colour
 * questions go through the kit getters to one chosen container.
 */
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/stored_fields.h"
#include "database/code/records/stored_field_repairs.h"
#include "database/code/files/mended_values.h"

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/references/database_record_reference.h"
#include "database/code/database_table.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/clubs/team_name_forms.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/stream.h"

// Index:
//   [SECTION] Team types
//   [SECTION] Construction and the record interface
//   [SECTION] Container
//   [SECTION] Kit colours
//   [SECTION] Properties
//   [SECTION] Order of team lists

// [SECTION] Team types

namespace {

// The position of a row is its key. Types are stored in files by number, so a new type goes at the
// end; a row put in the middle would rename the ones after it.
struct TEAM_TYPE_ROW {
    const char* name;
    int32_t age_limit;
};

// Indexed by type 0-18. A null name: the type has no name text.
constexpr TEAM_TYPE_ROW TEAM_TYPE_ROWS[] = {
    { "Senior Squad", 100 },
    { "Reserve Squad", 100 },
    { "A Team", 100 },
    { "B Team", 100 },
    { "Superdraft A Team", 100 },
    { "Superdraft B Team", 100 },
    { "Superdraft C Team", 100 },
    { "Superdraft D Team", 100 },
    { nullptr, 100 },
    { "U23 Squad", 23 },
    { "U21 Squad", 21 },
    { "U19 Squad", 19 },
    { "U18 Squad", 18 },
    { "C Team", 19 },
    { "Amateur Team", 100 },
    { "2nd Team", 100 },
    { "2nd Team", 100 },
    { "3rd Team", 19 },
    { "U20 Squad", 20 },
};
// Taken from the array, so that the range check in team_type_row follows when a row is added. The
// 19 rows let types 0 to 18 pass.
constexpr int32_t TEAM_TYPE_ROW_COUNT = int32_t(sizeof(TEAM_TYPE_ROWS) / sizeof(TEAM_TYPE_ROWS[0]));

// A stored type is a signed byte, so a file can hand over a negative number or one above 18. Both
// give null here, and the callers have to test for it.
const TEAM_TYPE_ROW* team_type_row(int32_t type)
{
    if (type < 0 || type >= TEAM_TYPE_ROW_COUNT)
        return nullptr;
    return &TEAM_TYPE_ROWS[type];
}

} // namespace

// Goes by the table and not by is_youth_team: types 13 and 17 answer 19 although they do not count
// as youth teams. A type outside the table answers 100, like a type without a limit.
int32_t team_type_age_limit(int32_t type)
{
    const TEAM_TYPE_ROW* row = team_type_row(type);
    return row ? row->age_limit : 100;
}

void get_team_type_name(int32_t type, STRING& out)
{
    const TEAM_TYPE_ROW* row = team_type_row(type);
    // Type 8 has a row but a null name, so the row and the name are both tested before the
    // translation.
    if (row && row->name)
        out.assign_translated(row->name);
}

// Only -1 empties the text. A caller that uses one string for several types has to clear it
// between calls, since type 1, for example, returns with the previous label still in it.
void get_team_type_label(int32_t type, STRING& out, bool short_form)
{
    switch (type) {
    case -1: out = ""; return;
    case TEAM_TYPE_MAIN: out.assign_translated(short_form ? "Main" : "Main Team"); return;
    case TEAM_TYPE_UNDER_23: out.assign_translated(short_form ? "U23" : "U23 Squad"); return;
    case TEAM_TYPE_UNDER_21: out.assign_translated(short_form ? "U21" : "U21 Squad"); return;
    case TEAM_TYPE_UNDER_19: out.assign_translated(short_form ? "U19" : "U19 Squad"); return;
    case TEAM_TYPE_UNDER_18: out.assign_translated(short_form ? "U18" : "U18 Squad"); return;
    case TEAM_TYPE_UNDER_20: out.assign_translated(short_form ? "U20" : "U20 Squad"); return;
    default: return;
    }
}

// [SECTION] Construction and the record interface

TEAM_BASE::TEAM_BASE() = default;

// The container goes through set_container so that the kind comes from the container itself. With
// a null container the kind stays at its default 0, the club kind.
TEAM_BASE::TEAM_BASE(int32_t type, TEAM_CONTAINER* new_container, uint8_t new_status_flag)
    : team_type(type), status_flag(new_status_flag)
{
    set_container(new_container);
}

// A container kind other than a club's is linked to a nation: it is read as
// the nation's kind, which a save writes, and the load is told.
template <typename FIELDS>
static bool container_kind_field(FIELDS& fields, uint8_t& container_kind)
{
    if (!fields(container_kind))
        return false;
    // The byte is corrected only on the way in; a write sends it as it stands. The branch is also
    // not compiled for a writing FIELDS, which therefore needs no database().
    if constexpr (FIELDS::READING) {
        // A byte of 7 becomes 1. The link treats every kind but 0 as a nation, while the national
        // team property tests for exactly 1; without the correction the two would disagree about
        // such a team.
        if (container_kind != CONTAINER_KIND_CLUB && container_kind != CONTAINER_KIND_NATION) {
            container_kind = CONTAINER_KIND_NATION;
            note_mended_value(fields.database(), MENDED_VALUE::TEAM_CONTAINER_KIND);
        }
    }
    return true;
}

// The type is held as a whole number and stored as a signed byte.
template <typename FIELDS>
bool TEAM_BASE::transfer_fields(FIELDS& fields)
{
    // One local serves both directions: a write sends the narrowed copy, a read replaces it and
    // the lambda carries it back to team_type. Types from -128 to 127 survive the trip.
    int8_t stored_type = int8_t(team_type);
    // The order of this chain is the file format, for reading and writing at once. It stops at the
    // first field that fails, and the members after that one keep their values.
    return fields(stored_type) && after_reading(fields, [&] { team_type = stored_type; })
        && container_kind_field(fields, container_kind) && fields(status_flag) && fields(container) && fields(name) && fields(name_gender) && fields(short_name)
        && fields(short_name_gender);
}

bool TEAM_BASE::start_reading(const RECORD_READER& reader)
{
    if (!reader.database())
        return false;
    // The flag is not among the transferred fields, so a read would leave it at whatever value the
    // record had.
    transient_flag = 0;
    return true;
}

// Pairs with the extern template declaration in the header: files that include it rely on the
// members instantiated here.
template class LISTED_RECORD<TEAM_BASE>;

bool TEAM_BASE::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    DATABASE* const database = linker.database();
    // With no database there is no table to search. That counts as success, and the container is
    // left as it was.
    if (!database)
        return true;
    // An index means something only within its own table, so the kind has to be settled before
    // this runs. A container that lists this team may have supplied both through
    // adopt_container_index. The casts give the two table types the common type the conditional
    // operator needs.
    const DATABASE_TABLE_BASE* table = container_kind != CONTAINER_KIND_CLUB
        ? static_cast<const DATABASE_TABLE_BASE*>(database->get_nation_table())
        : static_cast<const DATABASE_TABLE_BASE*>(database->get_club_table());
    link_world_reference(container, database, table);
    return true;
}

bool TEAM_BASE::collect_ancestor_entries(TYPED_VALUE&) const
{
    return false;
}

bool TEAM_BASE::get_context_properties(TYPED_VALUE& out) const
{
    const TEAM_CONTAINER* holder = get_container();
    return holder && holder->get_context_properties(out);
}

int8_t TEAM_BASE::render(STRING& out, const char* option) const
{
    return team_name_text(*this, out, option);
}

int32_t TEAM_BASE::add_player_references(TYPED_LIST&) const
{
    return 0;
}

// Goes through the virtual method, so a derived class that lists its players is answered here too
// without a second override.
int32_t TEAM_BASE::add_player_references_again(TYPED_LIST& list) const
{
    return add_player_references(list);
}

// Reserves, the A team and the superdraft teams do not count. The answer also decides in
// get_colour_source whether the team's id is looked up among the clubs, so a type added here may
// change whose colours it wears.
bool TEAM_BASE::is_b_team() const
{
    switch (team_type) {
    case TEAM_TYPE_B:
    case TEAM_TYPE_C:
    case TEAM_TYPE_AMATEUR:
    case TEAM_TYPE_SECOND:
    case TEAM_TYPE_SECOND_NUMBERED:
    case TEAM_TYPE_THIRD:
        return true;
    default:
        return false;
    }
}

// TEAM_CONTAINER::add_team asks this of the second team in a list, to decide whether new reserves
// go in front of it.
bool TEAM_BASE::is_youth_team() const
{
    switch (team_type) {
    case TEAM_TYPE_UNDER_23:
    case TEAM_TYPE_UNDER_21:
    case TEAM_TYPE_UNDER_19:
    case TEAM_TYPE_UNDER_18:
    case TEAM_TYPE_UNDER_20:
        return true;
    default:
        return false;
    }
}

// Clears this side of the link only; the container's list of teams is changed by
// TEAM_CONTAINER::remove_team. Zero is a real value for type and kind, so the cleared record reads
// as a main team of the club kind with no container.
void TEAM_BASE::clear_link_fields()
{
    container.set(nullptr);
    team_type = 0;
    container_kind = 0;
    status_flag = 0;
    transient_flag = 0;
}

// [SECTION] Container

TEAM_CONTAINER* TEAM_BASE::get_container() const
{
    // The club and nation tables hold only containers.
    return static_cast<TEAM_CONTAINER*>(container.get());
}

// Sets the team's side of the link only; the container's list is filled by append_team or
// add_team. A null container leaves the old kind in place, so a national team that loses its
// container still reads as national.
void TEAM_BASE::set_container(TEAM_CONTAINER* new_container)
{
    container.set(new_container);
    if (new_container)
        container_kind = new_container->get_container_kind();
}

// Called while a container links its list of teams. A linked record or a stored index is each
// enough to refuse, so what the team's own body said wins over the container's list, and the first
// container to offer an index keeps the team.
void TEAM_BASE::adopt_container_index(uint32_t index, uint8_t kind)
{
    if (container.is_linked() || container.get_stored_index() != STORED_REFERENCE::NONE)
        return;
    container.set_stored_index(index);
    // The kind travels with the index, because link_references reads it to choose the table the
    // index belongs to.
    container_kind = kind;
}

CLUB* TEAM_BASE::get_club() const
{
    // The static cast below checks nothing at run time; this test is what makes it valid.
    if (container_kind != CONTAINER_KIND_CLUB)
        return nullptr;
    return static_cast<CLUB*>(get_container());
}

NATION* TEAM_BASE::get_nation() const
{
    if (container_kind != CONTAINER_KIND_CLUB)
        return static_cast<NATION*>(get_container());
    const CLUB* club = get_club();
    return club ? club->get_nation() : nullptr;
}

// Parts from get_nation only for a club team, where the club is asked for the nation it plays in
// and not its own. For a team held by a nation both give the same record.
NATION* TEAM_BASE::get_competition_nation() const
{
    if (container_kind != CONTAINER_KIND_CLUB)
        return static_cast<NATION*>(get_container());
    const CLUB* club = get_club();
    return club ? club->get_playing_nation() : nullptr;
}

// [SECTION] Kit colours

const TEAM_CONTAINER* TEAM_BASE::get_colour_source() const
{
    // A B team of the shipped data may stand for a club of its own (same
    // unique id): when that club has colours, the team wears them.
    const DATABASE* database = get_database();
    // An id of -1 is not looked up. A team that is not a B team stops at the first test, without a
    // search of the club table.
    if (is_b_team() && unique_id != -1 && database && database->get_club_table()) {
        const DATABASE_RECORD* club = database->get_club_table()->find_record_by_id(unique_id);
        const TEAM_CONTAINER* own_club = static_cast<const TEAM_CONTAINER*>(club);
        // The true count is needed: with at_least_two set, a club without any colour set would
        // answer 2 and be taken as the source.
        if (own_club && own_club->get_kit_count(/*at_least_two=*/false) > 0)
            return own_club;
    }
    return get_container();
}

// Without a container the team has no colours to give: the output stays as
// it was and the style reads "no colour set".
COLOUR TEAM_BASE::get_kit_first_colour(COLOUR& out, int32_t kit_index, bool for_match) const
{
    // The colour goes into the caller's variable and is returned as a copy too. get_property
    // passes a newly made COLOUR, so that default is what it gives for a team with no container.
    if (const TEAM_CONTAINER* source = get_colour_source())
        source->get_kit_first_colour(out, kit_index, for_match);
    return out;
}

COLOUR TEAM_BASE::get_kit_second_colour(COLOUR& out, int32_t kit_index, bool for_match) const
{
    if (const TEAM_CONTAINER* source = get_colour_source())
        source->get_kit_second_colour(out, kit_index, for_match);
    return out;
}

COLOUR TEAM_BASE::get_kit_third_colour(COLOUR& out, int32_t kit_index, bool for_match) const
{
    if (const TEAM_CONTAINER* source = get_colour_source())
        source->get_kit_third_colour(out, kit_index, for_match);
    return out;
}

uint8_t TEAM_BASE::get_kit_style(int32_t kit_index, bool for_match) const
{
    const TEAM_CONTAINER* source = get_colour_source();
    // The container also answers 255 for a kit without a set, so callers have one value to test
    // for both cases.
    return source ? source->get_kit_style(kit_index, for_match) : 255;
}

// [SECTION] Properties

namespace {

// These have to be constant expressions, since get_property uses them as case labels; two equal
// codes there would not compile.
constexpr PROPERTY_CODE CODE_MADE_AT_RUN_TIME = four_char_code("Tint");
constexpr PROPERTY_CODE CODE_TRANSIENT = four_char_code("Tcth");
constexpr PROPERTY_CODE CODE_TYPE = four_char_code("Ttyp");
constexpr PROPERTY_CODE CODE_TEAM_INDEX = four_char_code("Ttea");
constexpr PROPERTY_CODE CODE_LONG_NAME = four_char_code("Tlna");
constexpr PROPERTY_CODE CODE_LONG_NAME_GENDER = four_char_code("Tlng");
constexpr PROPERTY_CODE CODE_SHORT_NAME = four_char_code("Tsna");
constexpr PROPERTY_CODE CODE_SHORT_NAME_GENDER = four_char_code("Tsng");
constexpr PROPERTY_CODE CODE_NAMES = four_char_code("Tnam");
constexpr PROPERTY_CODE CODE_IS_CLUB_TEAM = four_char_code("Tisc");
constexpr PROPERTY_CODE CODE_IS_NATIONAL_TEAM = four_char_code("Tisn");
constexpr PROPERTY_CODE CODE_IS_MAIN_TEAM = four_char_code("Tift");
constexpr PROPERTY_CODE CODE_IS_RESERVES = four_char_code("Tirt");
constexpr PROPERTY_CODE CODE_IS_A_TEAM = four_char_code("Tiat");
constexpr PROPERTY_CODE CODE_IS_UNDER_23 = four_char_code("Ti3t");
constexpr PROPERTY_CODE CODE_IS_UNDER_21 = four_char_code("Ti1t");
constexpr PROPERTY_CODE CODE_IS_UNDER_20 = four_char_code("Ti0t");
constexpr PROPERTY_CODE CODE_IS_B_TEAM = four_char_code("Tibt");
constexpr PROPERTY_CODE CODE_COMPETITION_NATION = four_char_code("Tbna");
constexpr PROPERTY_CODE CODE_CONTAINER = four_char_code("Tcon");
constexpr PROPERTY_CODE CODE_CONTAINER_OTHER = four_char_code("Tcot");
constexpr PROPERTY_CODE CODE_CONTAINER_FLAG = four_char_code("TChb");
constexpr PROPERTY_CODE CODE_CLUB = four_char_code("Cclu");
constexpr PROPERTY_CODE CODE_NATION = four_char_code("Nnat");
constexpr PROPERTY_CODE CODE_LINK = four_char_code("link");
constexpr PROPERTY_CODE CODE_GOAL_FOREGROUND = four_char_code("Tgfc");
constexpr PROPERTY_CODE CODE_GOAL_BACKGROUND = four_char_code("Tgbc");
constexpr PROPERTY_CODE CODE_FOREGROUND = four_char_code("fcol");
constexpr PROPERTY_CODE CODE_BACKGROUND = four_char_code("bkcl");
constexpr PROPERTY_CODE CODE_OUTLINE = four_char_code("ocol");

// The kit colour codes for a match: which colour of which kit.
struct KIT_COLOUR_CODE {
    PROPERTY_CODE code;
    int32_t which; // 0 foreground, 1 background, 2 outline, 3 style
    int32_t kit_index;
};

// Four kinds of answer for each of kits 0, 1 and 2. Tbc2, for example, has which 1 and kit_index
// 1: the background of the second kit.
constexpr KIT_COLOUR_CODE KIT_COLOUR_CODES[] = {
    { four_char_code("Tfc1"), 0, 0 },
    { four_char_code("Tfc2"), 0, 1 },
    { four_char_code("Tfc3"), 0, 2 },
    { four_char_code("Tbc1"), 1, 0 },
    { four_char_code("Tbc2"), 1, 1 },
    { four_char_code("Tbc3"), 1, 2 },
    { four_char_code("Toc1"), 2, 0 },
    { four_char_code("Toc2"), 2, 1 },
    { four_char_code("Toc3"), 2, 2 },
    { four_char_code("TksH"), 3, 0 },
    { four_char_code("TksA"), 3, 1 },
    { four_char_code("Tks3"), 3, 2 },
};

} // namespace

// Tries the kit table, then the switch, then DATABASE_RECORD. True means the code was handled, not
// that there is something to show: several codes answer true with an empty value when the club,
// nation or container is absent.
bool TEAM_BASE::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    for (const KIT_COLOUR_CODE& row : KIT_COLOUR_CODES) {
        if (row.code != code)
            continue;
        COLOUR colour;
        switch (row.which) {
        case 0: value = TYPED_VALUE(get_kit_first_colour(colour, row.kit_index, /*for_match=*/true)); return true;
        case 1: value = TYPED_VALUE(get_kit_second_colour(colour, row.kit_index, /*for_match=*/true)); return true;
        case 2: value = TYPED_VALUE(get_kit_third_colour(colour, row.kit_index, /*for_match=*/true)); return true;
        default: {
            const uint8_t style = get_kit_style(row.kit_index, /*for_match=*/true);
            // No style leaves the code unanswered, while the colour codes of the same table answer
            // true in any case.
            if (style == 255)
                return false;
            // Goes through a signed byte, so a style of 200 is given out as -56. The genders below
            // are treated the same way, and a gender byte of 255 reads as -1.
            value = TYPED_VALUE(int32_t(int8_t(style)));
            return true;
        }
        }
    }

    const TEAM_CONTAINER* holder = get_container();
    switch (code) {
    case CODE_MADE_AT_RUN_TIME: value = TYPED_VALUE(status_flag != 0); return true;
    case CODE_TRANSIENT: value = TYPED_VALUE(transient_flag != 0); return true;
    case CODE_TYPE: value = TYPED_VALUE(team_type); return true;
    case CODE_TEAM_INDEX: value = TYPED_VALUE(table_index); return true;
    case CODE_LONG_NAME: value = TYPED_VALUE(name); return true;
    case CODE_LONG_NAME_GENDER: value = TYPED_VALUE(int32_t(int8_t(name_gender))); return true;
    case CODE_SHORT_NAME: value = TYPED_VALUE(short_name); return true;
    case CODE_SHORT_NAME_GENDER: value = TYPED_VALUE(int32_t(int8_t(short_name_gender))); return true;
    case CODE_NAMES: {
        PROPERTY_VALUE_LIST names;
        // The call names TEAM_BASE, so an override in a derived class takes no part. None of the
        // seven parts is CODE_NAMES itself, so the method does not call itself without end.
        for (PROPERTY_CODE part : { CODE_SHORT_NAME, CODE_SHORT_NAME_GENDER, CODE_LONG_NAME, CODE_LONG_NAME_GENDER,
                 CODE_CONTAINER, CODE_IS_NATIONAL_TEAM, CODE_IS_CLUB_TEAM }) {
            // Made anew for each part: the result of the call is not tested, and a part that left
            // the value alone would otherwise repeat the one before.
            TYPED_VALUE answer;
            TEAM_BASE::get_property(part, answer);
            names.set(part, answer);
        }
        value = TYPED_VALUE(names);
        return true;
    }
    // Told by the kind byte and not by the link, so a team without a container answers too.
    case CODE_IS_CLUB_TEAM: value = TYPED_VALUE(container_kind == CONTAINER_KIND_CLUB); return true;
    case CODE_IS_NATIONAL_TEAM: value = TYPED_VALUE(container_kind == CONTAINER_KIND_NATION); return true;
    case CODE_IS_MAIN_TEAM: value = TYPED_VALUE(team_type == TEAM_TYPE_MAIN); return true;
    case CODE_IS_RESERVES: value = TYPED_VALUE(team_type == TEAM_TYPE_RESERVES); return true;
    case CODE_IS_A_TEAM: value = TYPED_VALUE(team_type == TEAM_TYPE_A); return true;
    case CODE_IS_UNDER_23: value = TYPED_VALUE(team_type == TEAM_TYPE_UNDER_23); return true;
    case CODE_IS_UNDER_21: value = TYPED_VALUE(team_type == TEAM_TYPE_UNDER_21); return true;
    case CODE_IS_UNDER_20: value = TYPED_VALUE(team_type == TEAM_TYPE_UNDER_20); return true;
    case CODE_IS_B_TEAM: value = TYPED_VALUE(is_b_team()); return true;
    case CODE_COMPETITION_NATION: {
        const NATION* nation = get_competition_nation();
        // The nation goes out as its table index, whereas CODE_NATION lets the nation answer for
        // itself.
        value = nation ? TYPED_VALUE(nation->get_table_index()) : TYPED_VALUE();
        return true;
    }
    // The codes without a kit number mean kit 0 and do not ask for a match, so they show the
    // stored colours even where TEAM_CONTAINER holds its sets back for matches.
    case CODE_FOREGROUND: {
        COLOUR colour;
        value = TYPED_VALUE(get_kit_first_colour(colour, 0, /*for_match=*/false));
        return true;
    }
    case CODE_BACKGROUND: {
        COLOUR colour;
        value = TYPED_VALUE(get_kit_second_colour(colour, 0, /*for_match=*/false));
        return true;
    }
    case CODE_OUTLINE: {
        COLOUR colour;
        value = TYPED_VALUE(get_kit_third_colour(colour, 0, /*for_match=*/false));
        return true;
    }
    // The goal colours are the same for all teams; no container or kit is asked.
    case CODE_GOAL_FOREGROUND: value = TYPED_VALUE(COLOUR::from_named_colour(SYMBOL("yellow1"))); return true;
    case CODE_GOAL_BACKGROUND: value = TYPED_VALUE(COLOUR::from_named_colour(SYMBOL("red1"))); return true;
    case CODE_CONTAINER:
    case CODE_CONTAINER_OTHER:
    case CODE_CONTAINER_FLAG:
        // The code is passed on unchanged and the container's verdict is not looked at: the answer
        // is true even if it left the value alone.
        if (holder) {
            holder->get_property(code, value);
            return true;
        }
        value = code == CODE_CONTAINER_FLAG ? TYPED_VALUE(false) : TYPED_VALUE();
        return true;
    case CODE_CLUB:
        // The kind is tested as well, so a team held by a nation gets the empty value and not the
        // nation's answer to a club code.
        if (holder && container_kind == CONTAINER_KIND_CLUB) {
            holder->get_property(code, value);
            return true;
        }
        value = TYPED_VALUE();
        return true;
    case CODE_NATION: {
        const NATION* nation = get_nation();
        if (nation) {
            nation->get_property(code, value);
            return true;
        }
        value = TYPED_VALUE();
        return true;
    }
    case CODE_LINK:
        // Here the container's verdict is passed on, so this code can go unanswered.
        return holder && holder->get_property(code, value);
    default:
        break;
    }
    return DATABASE_RECORD::get_property(code, value);
}

// [SECTION] Order of team lists

int compare_teams(const TEAM_BASE* first, const TEAM_BASE* second)
{
    // Null teams are allowed. They count as teams without a container and later compare with an
    // empty name.
    const TEAM_CONTAINER* first_container = first ? first->get_container() : nullptr;
    const TEAM_CONTAINER* second_container = second ? second->get_container() : nullptr;
    // The mixed cases are settled before any text is compared. The two tests mirror each other, so
    // that swapping the arguments swaps the sign, as a sort requires.
    if (first_container && !second_container)
        return -1;
    if (!first_container && second_container)
        return 1;
    if (first_container && second_container) {
        const int32_t order = first_container->get_short_name().without_accents().compare(
            second_container->get_short_name().without_accents(), /*case_sensitive=*/true);
        // Two teams of one container, or of two containers with equal short names, give 0 and go
        // on to the teams' own names.
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    STRING first_name;
    STRING second_name;
    if (first)
        first->render(first_name, "short");
    if (second)
        second->render(second_name, "short");
    const int32_t order = first_name.without_accents().compare(second_name.without_accents(), /*case_sensitive=*/true);
    // 0 means equal names and not the same record, so a sort that is not stable may leave such
    // teams in either order.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
