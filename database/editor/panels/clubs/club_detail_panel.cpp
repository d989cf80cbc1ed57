/*
 * Shows and edits a club's basic data: names, nation, manager, record holders and three typed
 * numbers. The tables at the top describe the fields, and the base page works from them, calling
 * back here for the linked records and the page's own events. A typed number goes through the
 * table row that matches its box and is then read back from the club. Links are cleared and picked
 * by this class itself, because nation and manager are written by different setters and the
 * manager belongs to the senior team.
 */
#include "database/editor/panels/clubs/club_detail_panel.h"

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/team.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/database_editor.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/setters/club_setter_list.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/setters/record_holder_setter_list.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"

#include <algorithm>
#include <iterator>
#include <limits>

using namespace widget_property;

namespace {

// The club's names in the order of CLUB_NAME_FIELD.
const NAME_FIELD_ROW CLUB_NAME_ROWS[] = {
    { four_char_code("name"), four_char_code("nmbt"), &set_club_name, "long" },
    { four_char_code("shnm"), four_char_code("snbt"), &set_club_short_name, "short" },
    { four_char_code("slnm"), four_char_code("sxbt"), &set_club_six_letter_name, "6letter" },
    { four_char_code("nick"), four_char_code("n1bt"), &set_club_nickname, nullptr },
    { four_char_code("nic2"), four_char_code("n2bt"), &set_club_second_nickname, nullptr },
};

// The database call answers the opposite question, hence the negation: the names are locked unless
// the id list lacks the club.
bool are_club_names_locked(const DATABASE& database, const DATABASE_RECORD& record)
{
    return !database.id_list_lacks_club(&record);
}

const LINKED_RECORD_PAGE::NAMES CLUB_NAMES = { CLUB_NAME_ROWS, int32_t(std::size(CLUB_NAME_ROWS)),
    CLUB_LANGUAGE_NAMES, &set_club_language_names, are_club_names_locked, CLUB_SHORT_NAME };

// The rows follow the record kinds, appearances first and goals second, and CLUB_HOLDER_LISTS
// below has to keep the same order.
const RECORD_HOLDERS::SETTERS CLUB_HOLDER_SETTERS[RECORD_HOLDERS::KIND_COUNT] = {
    { &set_club_appearances_record_holder, &set_club_appearances_record_first_name,
        &set_club_appearances_record_second_name,
        &set_club_appearances_record_count },
    { &set_club_goals_record_holder, &set_club_goals_record_first_name,
        &set_club_goals_record_second_name, &set_club_goals_record_count },
};
const uint32_t CLUB_HOLDER_LISTS[RECORD_HOLDERS::KIND_COUNT] = { four_char_code("cadl"), four_char_code("cgdl") };

const LINKED_RECORD_PAGE::HOLDERS CLUB_HOLDERS = { CLUB_HOLDER_SETTERS, CLUB_HOLDER_LISTS,
    RECORD_HOLDERS::records_of };

// The order is that of the group numbers, nation before manager, which linked_record repeats.
// Neither row names a setter, since clear_link and store_pick do the writing.
const LINKED_GROUP_ROW CLUB_GROUPS[CLUB_DETAIL_PANEL::GROUP_COUNT] = {
    { { four_char_code("natv"), four_char_code("natn"), four_char_code("ntob"), four_char_code("ntst"),
          four_char_code("ntnp") },
        RECORD_TYPE_NATION, four_char_code("cndl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_NATION> },
    { { four_char_code("mngv"), four_char_code("mang"), four_char_code("mgob"), four_char_code("stmg"),
          four_char_code("prsp") },
        RECORD_TYPE_PERSON, four_char_code("cmdl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_PERSON>,
        nullptr, LIST_LIMIT::NON_PLAYERS },
};

// A typed number: the range it may be typed in, the range the field holds
// it to and its setter.
struct CLUB_NUMBER_ROW {
    CLUB_DETAIL_PANEL::CHILD child;
    int32_t low;
    int32_t high;
    HELD_RANGE held;
    FIELD_SETTER setter;
};
// 'mora' reads any whole number and holds it to its range afterwards; a
// reputation below the least a load keeps is refused.
static_assert(CLUB_DETAIL_PANEL::LOWEST_MORA == CLUB::LEAST_MORALE, "a morale a load keeps");
// The year is an unsigned 16-bit number, so 65535 is the highest that can be typed.
constexpr int32_t HIGHEST_YEAR = std::numeric_limits<uint16_t>::max();
const CLUB_NUMBER_ROW CLUB_NUMBER_ROWS[] = {
    { CLUB_DETAIL_PANEL::REPUTATION, TEAM::LEAST_REPUTATION, SHORT_HIGH, { TEAM::LEAST_REPUTATION, SHORT_HIGH },
        &set_club_reputation },
    { CLUB_DETAIL_PANEL::MORA, -ANY_TYPED_NUMBER, ANY_TYPED_NUMBER,
        { CLUB_DETAIL_PANEL::LOWEST_MORA, CLUB_DETAIL_PANEL::HIGHEST_MORA }, &set_club_morale },
    { CLUB_DETAIL_PANEL::YEFO, 0, HIGHEST_YEAR, { 0, HIGHEST_YEAR }, &set_club_year_founded },
};

} // namespace

// Indexed by CHILD, like the array of numbers in refresh_number, so both must keep the order
// reputation, morale, year.
const uint32_t CLUB_DETAIL_PANEL::CHILD_IDS[CHILD_COUNT] = {
    four_char_code("rept"), four_char_code("mora"), four_char_code("yefo"),
};

CLUB_DETAIL_PANEL::CLUB_DETAIL_PANEL()
    : LINKED_RECORD_PAGE(RECORD_TYPE_CLUB, CLUB_GROUPS, GROUP_COUNT,
          &CLUB_NAMES,
          &CLUB_HOLDERS)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(CLUB_DETAIL_PANEL, "cdtp", "club detail")

CLUB* CLUB_DETAIL_PANEL::get_club()
{
    return dynamic_cast<CLUB*>(get_record());
}

const DATABASE_RECORD* CLUB_DETAIL_PANEL::linked_record(int32_t group)
{
    // A group's number picks the getter: the nation comes first and the manager second.
    return record_linked_by(get_club(), group, &CLUB::get_nation, &CLUB::get_manager_checked);
}

// [SECTION] Messages

bool CLUB_DETAIL_PANEL::handle_message(uint32_t id, EVENT& event)
{
    // The manager is drawn again before the base page sees the message. The message is not used up
    // here, and the base page's answer is what the caller gets.
    if (id == four_char_code("shwx"))
        refresh_group(MANAGER_GROUP);
    return LINKED_RECORD_PAGE::handle_message(id, event);
}

bool CLUB_DETAIL_PANEL::is_own_event(uint32_t id) const
{
    // Reputation reports under an event id of its own, while the other two boxes send their child
    // ids. on_own_message makes the same distinction.
    return id == REPUTATION_EVENT || id == CHILD_IDS[MORA] || id == CHILD_IDS[YEFO];
}

bool CLUB_DETAIL_PANEL::on_own_message(uint32_t widget_id, EVENT& event)
{
    const STRING text = event.get(TEXT).as_string();
    if (widget_id == REPUTATION_EVENT)
        return set_number(REPUTATION, text);
    if (widget_id == CHILD_IDS[MORA] || widget_id == CHILD_IDS[YEFO])
        return set_number(widget_id == CHILD_IDS[MORA] ? MORA : YEFO, text);
    return false;
}

// [SECTION] Fields

void CLUB_DETAIL_PANEL::refresh_fields()
{
    for (const CHILD number : { REPUTATION, MORA, YEFO })
        refresh_number(number);
}

bool CLUB_DETAIL_PANEL::refresh_number(CHILD child)
{
    CLUB* shown = get_club();
    WIDGET* box = get_child(child);
    if (!shown || !box)
        return false;
    // The casts fix how the stored bits are read. A founding year of 40000 stays 40000 as an
    // unsigned number, where a signed 16-bit reading would give -25536.
    const int32_t numbers[] = { int16_t(shown->get_reputation()), int8_t(shown->morale),
        uint16_t(shown->year_founded) };
    // A refused text gives way to the stored value, 0 included.
    return set_widget_text(box, STRING(numbers[child]));
}

bool CLUB_DETAIL_PANEL::set_number(CHILD child, const STRING& text)
{
    CLUB* shown = get_club();
    // The row is found by its child value, not by position, so the table's order does not matter
    // here. A child without a row would store nothing and just be redrawn.
    for (const CLUB_NUMBER_ROW& row : CLUB_NUMBER_ROWS)
        if (row.child == child)
            store_typed_number(shown, row.setter, text, row.low, row.high, row.held);
    // Refused or stored, the box shows what the club now holds.
    return refresh_number(child);
}

// [SECTION] Linked records

void CLUB_DETAIL_PANEL::group_refreshed(int32_t group, WIDGET* box, WIDGET* button)
{
    if (group != NATION_GROUP)
        return;
    // A club in a division keeps its nation: the league decides it.
    const bool in_division = get_club()->get_division() != nullptr;
    // A club in a division but without a nation keeps its box enabled, so that a missing nation
    // can still be filled in. The button is hidden in both cases.
    box->set_property(DISABLED, TYPED_VALUE(is_linked(group) && in_division));
    if (in_division)
        button->set_property(HIDDEN, TYPED_VALUE(true));
}

void CLUB_DETAIL_PANEL::clear_link(int32_t group)
{
    CLUB* shown = get_club();
    DATABASE_EDITOR* editor = get_database_editor();
    // The setters take -1 as no record, for the nation as well as for the manager's club.
    TYPED_VALUE none(int32_t(-1));
    if (group == NATION_GROUP) {
        set_club_nation(*editor, shown, &none, /*record_undo=*/true);
        return;
    }
    // The manager leaves the club: a team is never left with a manager the
    // page no longer shows.
    if (PERSON* manager = shown->get_manager_checked())
        set_person_club(*editor, manager, &none, /*record_undo=*/true);
}

void CLUB_DETAIL_PANEL::store_pick(int32_t group, int32_t table_index)
{
    CLUB* shown = get_club();
    DATABASE_EDITOR* editor = get_database_editor();
    TYPED_VALUE chosen(table_index);
    // The picked table index means a nation or a person, depending on the group. A manager is
    // stored on the senior team, so for a club without one the pick changes nothing.
    if (group == NATION_GROUP)
        set_club_nation(*editor, shown, &chosen, /*record_undo=*/true);
    else if (TEAM* main_team = shown->find_team_by_type(TEAM_TYPE_MAIN))
        set_team_manager(*editor, main_team, &chosen, /*record_undo=*/true);
}
