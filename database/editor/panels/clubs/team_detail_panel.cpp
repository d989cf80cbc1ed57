/*
 * Edits one of a club's further teams. The page is given the club and finds the team by its
 * position property, so set_record runs again when the position changes and once the widgets
 * exist. Field messages store through an undoable setter and then refresh the field from the team,
 * so a refused value gives way to the stored one. Manager, stadium and last division are linked
 * groups: the base class drives them, and this class says which record each shows and how a pick
 * or a removal is stored. Two flags remember whether the team has names of its own.
 */
#include "database/editor/panels/clubs/team_detail_panel.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/clubs/home_ground_fields.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/setters/record_operation_setter_list.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "database/editor/setters/team_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/popup_button.h"

#include <limits>

using namespace widget_property;

namespace {

// The row order has to agree with the group numbers that linked_record, clear_link and store_pick
// switch on. The manager's row alone carries a list limit.
const LINKED_GROUP_ROW TEAM_GROUPS[TEAM_DETAIL_PANEL::GROUP_COUNT] = {
    { { four_char_code("mngv"), four_char_code("mngr"), four_char_code("maob"), four_char_code("mngr"),
          four_char_code("prsp") },
        RECORD_TYPE_PERSON, four_char_code("tmdl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_PERSON>,
        nullptr, LIST_LIMIT::NON_PLAYERS },
    { { four_char_code("stav"), four_char_code("stad"), four_char_code("stob"), four_char_code("stad"),
          four_char_code("stmp") },
        RECORD_TYPE_STADIUM, four_char_code("tsdl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_STADIUM> },
    { { four_char_code("ldvv"), four_char_code("ldiv"), four_char_code("ldob"), four_char_code("ldiv"),
          four_char_code("cmpp") },
        RECORD_TYPE_COMP, four_char_code("tldl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_COMP> },
};

// The types a further team may take, in the order offered; 15 and 16 both
// read "2nd Team" and each stores itself.
const struct {
    // Also the item's id in the pop-up, so the selection that comes back is this number and not
    // the place in the list: "C Team" gives 13.
    int32_t type;
    const char* text;
} TEAM_TYPES[] = {
    { 1, "Reserve Squad" }, { 2, "A Team" }, { 3, "B Team" }, { 13, "C Team" }, { 15, "2nd Team" },
    { 16, "2nd Team" }, { 17, "3rd Team" }, { 14, "Amateur Team" }, { 9, "U23 Squad" }, { 10, "U21 Squad" },
    { 18, "U20 Squad" }, { 11, "U19 Squad" }, { 12, "U18 Squad" },
};

} // namespace

// Indexed by CHILD, so the order must follow that enum. is_own_event walks the same list, so a new
// editable field needs its id here and a case in on_widget_message.
const uint32_t TEAM_DETAIL_PANEL::CHILD_IDS[CHILD_COUNT] = {
    four_char_code("type"), four_char_code("fnav"), four_char_code("name"), four_char_code("snav"),
    four_char_code("shna"), four_char_code("trep"), four_char_code("rent"), four_char_code("homd"),
    four_char_code("divn"), four_char_code("divv"), four_char_code("lpos"),
};

// The base class holds the team, while the club is kept beside it, because the team is looked up
// from the club again whenever the position changes.
TEAM_DETAIL_PANEL::TEAM_DETAIL_PANEL()
    : LINKED_RECORD_PAGE(RECORD_TYPE_TEAM, TEAM_GROUPS, GROUP_COUNT, nullptr, nullptr), club(RECORD_TYPE_CLUB)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(TEAM_DETAIL_PANEL, "tdtp", "team detail")

TEAM* TEAM_DETAIL_PANEL::get_team()
{
    return dynamic_cast<TEAM*>(get_record());
}

// The two pop-ups come back as null when the widget found is no POPUP_BUTTON, so callers treat a
// wrong widget like a missing one.
WIDGET* TEAM_DETAIL_PANEL::get_child(CHILD child)
{
    WIDGET* widget = children[child].find(*this, CHILD_IDS[child]);
    if (child == TYPE || child == HOME_DAY)
        return dynamic_cast<POPUP_BUTTON*>(widget);
    return widget;
}

// A caretaker counts as the manager here and in clear_link alike; if the two differed, removing
// the link could act on someone other than the person shown.
const DATABASE_RECORD* TEAM_DETAIL_PANEL::linked_record(int32_t group)
{
    const TEAM* team = get_team();
    if (!team)
        return nullptr;
    switch (group) {
    case MANAGER_GROUP: return team->get_manager(/*caretakers_allowed=*/true);
    case STADIUM_GROUP: return team->get_stadium();
    default: return team->get_last_division();
    }
}

// [SECTION] The team shown

bool TEAM_DETAIL_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == TEAM_POSITION) {
        value = TYPED_VALUE(position);
        return true;
    }
    return LINKED_RECORD_PAGE::get_property(code, value);
}

bool TEAM_DETAIL_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code != TEAM_POSITION)
        return LINKED_RECORD_PAGE::set_property(code, value);
    // Position and club can arrive in either order. With a club already kept the team is looked up
    // again at once; otherwise the position waits for set_record.
    position = value.as_char();
    if (CLUB* shown = dynamic_cast<CLUB*>(club.get()))
        set_record(TYPED_VALUE(static_cast<const void*>(shown)));
    return true;
}

bool TEAM_DETAIL_PANEL::set_record(const TYPED_VALUE& record)
{
    // In a club with three teams, positions 1 and 2 show a team; 0 and 3 show none.
    auto* shown = given_record<CLUB>(record);
    // Kept even when the position matches no team, so that a later change of position can still
    // find one.
    club.set(shown);
    // Only the further teams: the senior team is the club's own.
    TEAM* team = shown && position >= 1 && position < shown->get_team_count() ? shown->get_team(position) : nullptr;
    // The ticks start from the stored name fields, not from the rendered text, which is filled in
    // for a derived name too. They are set before the base class takes the team, so a refresh it
    // starts already sees them.
    if (team) {
        own_name = !team->name.is_empty();
        own_short_name = !team->short_name.is_empty();
    }
    // A null team is passed on as well, so the page does not go on holding the team shown before.
    return LINKED_RECORD_PAGE::set_record(TYPED_VALUE(static_cast<const void*>(team)));
}

void TEAM_DETAIL_PANEL::record_shown(DATABASE_RECORD&)
{
    // The record page's title stays the club's.
}

// Needs a team: the pop-up lines read it without a check of their own.
void TEAM_DETAIL_PANEL::refresh_fields()
{
    if (WIDGET* popup = get_child(TYPE))
        popup->set_property(SELECTION, TYPED_VALUE(get_team()->team_type));
    refresh_name(/*short_name=*/false);
    refresh_name(/*short_name=*/true);
    refresh_number(REPUTATION);
    refresh_rent();
    if (WIDGET* popup = get_child(HOME_DAY))
        popup->set_property(SELECTION, TYPED_VALUE(int32_t(get_team()->homd)));
    refresh_division();
    refresh_number(LAST_POSITION);
}

bool TEAM_DETAIL_PANEL::refresh_name(bool short_name)
{
    TEAM* team = get_team();
    WIDGET* box = get_child(short_name ? SHORT_NAME : NAME);
    WIDGET* flag_box = get_child(short_name ? OWN_SHORT_NAME : OWN_NAME);
    if (!team || !box || !flag_box)
        return false;
    // The flag, not the stored name, decides the tick and whether the box can be typed in, so a
    // caller that changes the name must bring the flag up to date first.
    const bool flag = short_name ? own_short_name : own_name;
    box->set_property(DISABLED, TYPED_VALUE(!flag));
    flag_box->set_property(VALUE, TYPED_VALUE(flag));
    STRING text;
    // Gives a text for a derived name too, so the box is filled even while it is disabled.
    // set_own_name depends on this when it copies the text out of the box.
    team->render(text, short_name ? "short_abb" : "");
    return set_widget_text(box, text);
}

bool TEAM_DETAIL_PANEL::refresh_number(CHILD child)
{
    const TEAM* team = get_team();
    WIDGET* box = get_child(child);
    if (!team || !box)
        return false;
    // The casts read the stored bits as signed: a last position held as the byte 255 shows as -1.
    const int32_t number = child == REPUTATION ? int32_t(int16_t(team->reputation)) : int32_t(int8_t(team->last_position));
    // A refused text gives way to the stored value, 0 included.
    return set_widget_text(box, STRING(number));
}

// Depends on the stadium as well as the club, which is why group_refreshed calls it after a change
// of stadium.
bool TEAM_DETAIL_PANEL::refresh_rent()
{
    TEAM* team = get_team();
    WIDGET* box = get_child(RENT);
    if (!team || !box)
        return false;
    return show_stadium_rented(*box, team->get_stadium(), team->get_club());
}

bool TEAM_DETAIL_PANEL::refresh_division()
{
    const TEAM* team = get_team();
    WIDGET* label = get_child(DIVISION);
    WIDGET* box = get_child(DIVISION_SET);
    if (!team || !label || !box)
        return false;
    // Separate from the last division, which is a linked group and can be edited.
    const COMP* division = team->get_division();
    // The competitions place a team in its division: the tick only shows
    // whether one is set, and a click on it could store nothing.
    box->set_property(DISABLED, TYPED_VALUE(true));
    box->set_property(VALUE, TYPED_VALUE(division != nullptr));
    label->set_property(DISABLED, TYPED_VALUE(division == nullptr));
    if (division)
        return RECORD_LINK_LABEL::set_link<RECORD_TYPE_COMP>(label, division, "");
    STRING not_set;
    return label->set_property(TEXT, TYPED_VALUE(not_set.assign_translated("Not Set")));
}

void TEAM_DETAIL_PANEL::fill_popups()
{
    auto* types = dynamic_cast<POPUP_BUTTON*>(get_child(TYPE));
    auto* days = dynamic_cast<POPUP_BUTTON*>(get_child(HOME_DAY));
    if (popups_filled)
        return;
    // Marks the pop-ups as filled for good, since a second pass would append the items again.
    popups_filled = true;
    for (const auto& type : TEAM_TYPES) {
        STRING text;
        if (types)
            types->add_item(text.assign_translated(type.text), uint32_t(type.type), four_char_code("NONE"));
    }
    if (days)
        fill_home_match_days(*days);
}

// [SECTION] Messages

bool TEAM_DETAIL_PANEL::is_own_event(uint32_t id) const
{
    // The division label and its tick are left out because they only display; the other children
    // send changes to store.
    for (const uint32_t child : CHILD_IDS)
        if (child == id && id != CHILD_IDS[DIVISION] && id != CHILD_IDS[DIVISION_SET])
            return true;
    return false;
}

void TEAM_DETAIL_PANEL::page_initialised()
{
    // The items come first, then the club is given again, so that the selections made by the
    // refresh have items to select.
    fill_popups();
    if (CLUB* shown = dynamic_cast<CLUB*>(club.get()))
        set_record(TYPED_VALUE(static_cast<const void*>(shown)));
}

bool TEAM_DETAIL_PANEL::handle_message(uint32_t id, EVENT& event)
{
    // Reads the manager afresh from the team, then lets the message go on to the base class.
    if (id == four_char_code("shwx"))
        refresh_group(MANAGER_GROUP);
    return LINKED_RECORD_PAGE::handle_message(id, event);
}

bool TEAM_DETAIL_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    // Without a database or a team the message counts as handled, so the cases below can use the
    // team unchecked.
    TEAM* team = get_team();
    if (!is_database_loaded() || !team)
        return true;
    // The linked groups are tried first; what they leave is treated as a field of the team.
    if (on_shared_message(widget_id, event))
        return true;
    DATABASE_EDITOR* editor = get_database_editor();
    const STRING text = event.get(TEXT).as_string();
    switch (widget_id) {
    case four_char_code("type"): {
        // Narrowed to a signed byte before it is stored: 13 stays 13, while 255 would become -1.
        TYPED_VALUE type(int32_t(int8_t(event.get(SELECTION).as_long())));
        set_team_type(*editor, team, &type, /*record_undo=*/true);
        // The setter's answer is not looked at. The pop-up is set from the team instead, which
        // undoes the pick on screen if it was refused. Both names are rendered again too, as a
        // derived one is worked out from the team.
        if (WIDGET* popup = get_child(TYPE))
            popup->set_property(SELECTION, TYPED_VALUE(team->team_type));
        refresh_name(/*short_name=*/false);
        return refresh_name(/*short_name=*/true);
    }
    case four_char_code("name"): return set_name(/*short_name=*/false, text);
    case four_char_code("shna"): return set_name(/*short_name=*/true, text);
    case four_char_code("fnav"): return set_own_name(/*short_name=*/false, event.get(VALUE).as_bool());
    case four_char_code("snav"): return set_own_name(/*short_name=*/true, event.get(VALUE).as_bool());
    case four_char_code("trep"): return set_number(REPUTATION, text);
    case four_char_code("lpos"): return set_number(LAST_POSITION, text);
    case four_char_code("rent"): {
        // Stored first and then shown through refresh_rent, so the tick follows the team and not
        // the click.
        TYPED_VALUE rented(event.get(VALUE).as_bool());
        set_team_stadium_rented(*editor, team, &rented, /*record_undo=*/true);
        return refresh_rent();
    }
    case four_char_code("homd"): {
        TYPED_VALUE day(int32_t(int8_t(event.get(SELECTION).as_long())));
        set_team_homd(*editor, team, &day, /*record_undo=*/true);
        if (WIDGET* popup = get_child(HOME_DAY))
            popup->set_property(SELECTION, TYPED_VALUE(int32_t(team->homd)));
        return true;
    }
    }
    return false;
}

// [SECTION] Changes

bool TEAM_DETAIL_PANEL::set_name(bool short_name, const STRING& text)
{
    // An empty text also drops the tick, so the refresh at the end disables the box. Any other
    // text leaves the tick as it was.
    TEAM* team = get_team();
    // An empty name gives the team the derived name again.
    if (text.is_empty())
        (short_name ? own_short_name : own_name) = false;
    TYPED_VALUE value(text);
    DATABASE_EDITOR* editor = get_database_editor();
    if (short_name)
        set_team_short_name(*editor, team, &value, /*record_undo=*/true);
    else
        set_team_name(*editor, team, &value, /*record_undo=*/true);
    return refresh_name(short_name);
}

bool TEAM_DETAIL_PANEL::set_own_name(bool short_name, bool is_set)
{
    bool& flag = short_name ? own_short_name : own_name;
    // A tick that already stands as asked stores nothing and so leaves no undo step.
    if (flag == is_set)
        return true;
    // Set before set_name, whose refresh reads it to enable or disable the box.
    flag = is_set;
    // Ticked: the name shown (the derived one) becomes the team's own.
    STRING text;
    if (is_set)
        if (WIDGET* box = get_child(short_name ? SHORT_NAME : NAME))
            text = box->get_property_value(TEXT).as_string();
    // When unticking, the text is still empty, so this stores an empty name and the derived one
    // returns.
    set_name(short_name, text);
    // Ticking with an empty box ends unticked, because there is no name to keep: is_set is true
    // but the text is empty, so the flag is false. The refresh after it shows that result.
    flag = is_set && !text.is_empty();
    return refresh_name(short_name);
}

bool TEAM_DETAIL_PANEL::set_number(CHILD child, const STRING& text)
{
    TEAM* team = get_team();
    // The upper limits fit the signed widths refresh_number reads back, 16 bits for the reputation
    // and 8 for the last position. A child that is neither stores nothing.
    if (child == REPUTATION)
        store_typed_number(team, &set_team_reputation, text, TEAM::LEAST_REPUTATION, SHORT_HIGH);
    if (child == LAST_POSITION)
        store_typed_number(team, &set_team_last_position, text, BYTE_LOW, BYTE_HIGH);
    // Refused or stored, the box shows what the team now holds.
    return refresh_number(child);
}

// [SECTION] Linked records

void TEAM_DETAIL_PANEL::group_refreshed(int32_t group, WIDGET*, WIDGET*)
{
    // Whether the ground is rented is judged by the team's stadium, so the tick has to follow when
    // that link changes.
    if (group == STADIUM_GROUP)
        refresh_rent();
}

void TEAM_DETAIL_PANEL::clear_link(int32_t group)
{
    TEAM* team = get_team();
    DATABASE_EDITOR* editor = get_database_editor();
    // Stands for no record where store_pick passes a table index. In the manager's case it is the
    // person's club that is emptied, not a field of the team.
    TYPED_VALUE none(int32_t(-1));
    switch (group) {
    case MANAGER_GROUP:
        // The manager leaves his club: the team is never left with a
        // manager the page no longer shows.
        if (PERSON* manager = team->get_manager(/*caretakers_allowed=*/true))
            set_person_club(*editor, manager, &none, /*record_undo=*/true);
        break;
    case STADIUM_GROUP: set_team_stadium(*editor, team, &none, /*record_undo=*/true); break;
    default: set_team_last_division(*editor, team, &none, /*record_undo=*/true); break;
    }
}

// The index counts within the table of the group's record type: people, stadiums or competitions.
// A manager is set on the team here, whereas clear_link works on the person.
void TEAM_DETAIL_PANEL::store_pick(int32_t group, int32_t table_index)
{
    TEAM* team = get_team();
    DATABASE_EDITOR* editor = get_database_editor();
    TYPED_VALUE chosen(table_index);
    switch (group) {
    case MANAGER_GROUP: set_team_manager(*editor, team, &chosen, /*record_undo=*/true); break;
    case STADIUM_GROUP: set_team_stadium(*editor, team, &chosen, /*record_undo=*/true); break;
    default: set_team_last_division(*editor, team, &chosen, /*record_undo=*/true); break;
    }
}
