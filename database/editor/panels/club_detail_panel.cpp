/*
 * Shows one club and turns what its widgets send into changes made through the database editor.
 * set_record stores the club, works out which links are ticked and refreshes every part. After
 * that handle_message passes the ids the page owns to on_widget_message, which checks the database
 * and the club once and chooses a handler; the handlers rely on that check. The ticks of nation
 * and manager are kept in the page itself, apart from the record, so a box can be ticked before
 * anything has been picked.
 */
#include "database/editor/panels/club_detail_panel.h"

#include "database/code/club.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/nation.h"
#include "database/code/person.h"
#include "database/code/person_names.h"
#include "database/code/record_types.h"
#include "database/code/team.h"
#include "database/code/transfer_info.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/basic_button.h"
#include "ui/screens/screen.h"

#include <algorithm>
#include <limits>

namespace {

constexpr PROPERTY_CODE TEXT = four_char_code("text");
constexpr PROPERTY_CODE VALUE = four_char_code("valu");
constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");

constexpr uint32_t NATION_PAGE = four_char_code("ntnp");
constexpr uint32_t PERSON_PAGE = four_char_code("prsp");

// The club's names in the order of CLUB_NAME_FIELD.
const NAME_FIELD_ROW CLUB_NAME_ROWS[] = {
    { four_char_code("name"), four_char_code("nmbt"), &DATABASE_EDITOR::set_club_name, "long" },
    { four_char_code("shnm"), four_char_code("snbt"), &DATABASE_EDITOR::set_club_short_name, "short" },
    { four_char_code("slnm"), four_char_code("sxbt"), &DATABASE_EDITOR::set_club_six_letter_name, "6letter" },
    { four_char_code("nick"), four_char_code("n1bt"), &DATABASE_EDITOR::set_club_nickname, nullptr },
    { four_char_code("nic2"), four_char_code("n2bt"), &DATABASE_EDITOR::set_club_second_nickname, nullptr },
};

// The database call answers the opposite question, hence the negation: a club the id list does not
// lack has its names locked. The constructor hands this function to the name fields.
bool are_club_names_locked(const DATABASE& database, const DATABASE_RECORD& record)
{
    return !database.id_list_lacks_club(&record);
}

// One row for each RECORD_HOLDERS::KIND, appearances before goals, and within a row the setters
// for holder, first name, second name and count. CLUB_HOLDER_LISTS below must keep the same order
// of kinds, or a holder would be picked from the other record's list.
const RECORD_HOLDERS::SETTERS CLUB_HOLDER_SETTERS[RECORD_HOLDERS::KIND_COUNT] = {
    { &DATABASE_EDITOR::set_club_appearances_record_holder, &DATABASE_EDITOR::set_club_appearances_record_first_name,
        &DATABASE_EDITOR::set_club_appearances_record_second_name, &DATABASE_EDITOR::set_club_appearances_record_count },
    { &DATABASE_EDITOR::set_club_goals_record_holder, &DATABASE_EDITOR::set_club_goals_record_first_name,
        &DATABASE_EDITOR::set_club_goals_record_second_name, &DATABASE_EDITOR::set_club_goals_record_count },
};
const uint32_t CLUB_HOLDER_LISTS[RECORD_HOLDERS::KIND_COUNT] = { four_char_code("cadl"), four_char_code("cgdl") };

// A typed number: the range the field holds and its setter.
struct CLUB_NUMBER_ROW {
    CLUB_DETAIL_PANEL::CHILD child;
    int32_t low;
    int32_t high;
    FIELD_SETTER setter;
};
// 'mora' reads any whole number and holds it to its range afterwards.
constexpr int32_t ANY_NUMBER = 100000000;
// set_number looks a row up by its child, so the order of rows is free, but a number box without a
// row would store nothing. The limits are those of the stored value: a reputation of 40000 is over
// 32767 and is refused, as is a year of -1.
const CLUB_NUMBER_ROW CLUB_NUMBER_ROWS[] = {
    { CLUB_DETAIL_PANEL::REPUTATION, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(),
        &DATABASE_EDITOR::set_club_reputation },
    { CLUB_DETAIL_PANEL::MORA, -ANY_NUMBER, ANY_NUMBER, &DATABASE_EDITOR::set_club_morale },
    { CLUB_DETAIL_PANEL::YEFO, 0, std::numeric_limits<uint16_t>::max(), &DATABASE_EDITOR::set_club_year_founded },
};

// This and show_person_link share one signature so that refresh_group can choose between them in a
// single conditional expression.
bool show_nation_link(WIDGET* label, const DATABASE_RECORD* nation, const char* option)
{
    return RECORD_LINK_LABEL::set_nation_link(label, nation, option);
}

bool show_person_link(WIDGET* label, const DATABASE_RECORD* person, const char* option)
{
    return RECORD_LINK_LABEL::set_person_link(label, person, option);
}

// Looks the records up without creating them, so merely showing a club adds nothing to it. Null
// for a record that is no club and for a club without player records. It takes a plain
// DATABASE_RECORD because it is also passed to the holders as a function.
STARTING_PLAYER_RECORD_INFO* club_player_records(DATABASE_RECORD& record)
{
    auto* club = dynamic_cast<CLUB*>(&record);
    if (!club)
        return nullptr;
    return dynamic_cast<STARTING_PLAYER_RECORD_INFO*>(
        club->find_or_create_transfer_info(STARTING_PLAYER_RECORD_INFO::TYPE, /*create=*/false, -1));
}

} // namespace

// Indexed by CHILD, so both orders must change together. The id 'name' is also the box of the
// first name row; its messages are handled as a name and not as a number.
const uint32_t CLUB_DETAIL_PANEL::CHILD_IDS[CHILD_COUNT] = {
    four_char_code("name"), four_char_code("rept"), four_char_code("mora"), four_char_code("yefo"),
};

// Indexed by GROUP. The same row serves to find the widgets, to recognise their messages and to
// open the chooser, so a changed id has to match the layout as well.
const LINKED_RECORD_IDS CLUB_DETAIL_PANEL::GROUPS[GROUP_COUNT] = {
    { four_char_code("natv"), four_char_code("natn"), four_char_code("ntob"), four_char_code("ntst"), NATION_PAGE },
    { four_char_code("mngv"), four_char_code("mang"), four_char_code("mgob"), four_char_code("stmg"), PERSON_PAGE },
};

// The name and holder helpers work from the tables above, which are what make them a club's.
CLUB_DETAIL_PANEL::CLUB_DETAIL_PANEL()
    : club(RECORD_TYPE_CLUB),
      names(CLUB_NAME_ROWS, int32_t(std::size(CLUB_NAME_ROWS)), CLUB_LANGUAGE_NAMES,
          &DATABASE_EDITOR::set_club_language_names, are_club_names_locked),
      holders(CLUB_HOLDER_SETTERS, CLUB_HOLDER_LISTS)
{
}

CLUB_DETAIL_PANEL::~CLUB_DETAIL_PANEL() = default;

const PERSISTENT_CLASS_INFO& CLUB_DETAIL_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<CLUB_DETAIL_PANEL>::instance(
        four_char_code("cdtp"), four_char_code("widg"), "CLUB_DETAIL_PANEL");
}

void CLUB_DETAIL_PANEL::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE("club detail");
}

// Null when the page holds no record or one that is no club. on_widget_message tests this before
// it calls a handler, which is why set_name, set_number and pick use the result without a test of
// their own.
CLUB* CLUB_DETAIL_PANEL::get_club()
{
    return dynamic_cast<CLUB*>(club.get());
}

WIDGET* CLUB_DETAIL_PANEL::get_child(CHILD child)
{
    return children[child].find(*this, CHILD_IDS[child]);
}

WIDGET* CLUB_DETAIL_PANEL::get_group_child(GROUP group, int32_t part)
{
    // The order of this array defines the part numbers used throughout: 0 is the tick box, 1 the
    // name label, 2 the button that opens the chooser. Neither group nor part is range-checked.
    const uint32_t ids[] = { GROUPS[group].box, GROUPS[group].label, GROUPS[group].button };
    WIDGET* widget = group_widgets[group][part].find(*this, ids[part]);
    // The name label is a record link or nothing.
    if (part == 1)
        return dynamic_cast<CLICKABLE_LABEL*>(widget);
    return widget;
}

STARTING_PLAYER_RECORD_INFO* CLUB_DETAIL_PANEL::get_player_records()
{
    CLUB* shown = get_club();
    return shown ? club_player_records(*shown) : nullptr;
}

// The record now behind a group, read from the club on each call, so after a setter has run it
// shows whether the change was taken. Anything but NATION_GROUP is answered with the manager.
const DATABASE_RECORD* CLUB_DETAIL_PANEL::linked_record(GROUP group)
{
    CLUB* shown = get_club();
    if (!shown)
        return nullptr;
    if (group == NATION_GROUP)
        return shown->get_nation();
    return shown->get_manager_checked();
}

// [SECTION] Messages

bool CLUB_DETAIL_PANEL::is_own_event(uint32_t id)
{
    // Each id that on_widget_message handles has to be recognised here; one left out would go to
    // the base class and never reach its branch.
    for (const uint32_t child : CHILD_IDS)
        if (child == id)
            return true;
    for (const NAME_FIELD_ROW& row : CLUB_NAME_ROWS)
        if (id == row.box || id == row.button)
            return true;
    for (const LINKED_RECORD_IDS& group : GROUPS)
        if (id == group.box || id == group.button || id == group.select_event)
            return true;
    return RECORD_HOLDERS::is_own_event(id) || id == REPUTATION_EVENT || id == RECORD_CHOOSER::CLOSE_CHOOSER
        || id == LANGUAGE_NAMES_EDITOR::REPLY;
}

bool CLUB_DETAIL_PANEL::handle_message(uint32_t id, EVENT& event)
{
    // The page refreshes its manager here and still lets the base class have the message, whereas
    // a message with one of the page's own ids ends in on_widget_message.
    if (id == four_char_code("shwx"))
        refresh_group(MANAGER_GROUP);
    else if (is_own_event(id))
        return on_widget_message(id, event);
    return EDITOR_DATA_PANEL::handle_message(id, event);
}

bool CLUB_DETAIL_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    // Without a database or a club the message still counts as answered, so the base class does
    // not get it.
    if (!is_database_loaded())
        return true;
    CLUB* shown = get_club();
    if (!shown)
        return true;
    const STRING text = event.get(TEXT).as_string();
    // A name box is recognised by its row index, and row 0 is a valid answer, so the test is for 0
    // or more and not for non-zero.
    if (const int32_t field = names.find_box(widget_id); field >= 0)
        return set_name(field, text);
    // Counts as answered whatever open_languages returns.
    if (names.find_button(widget_id) >= 0)
        return names.open_languages(*this, *shown, widget_id) || true;
    if (widget_id == LANGUAGE_NAMES_EDITOR::REPLY)
        return store_language_names(event);
    // The reputation is stored on its own event: the box's id 'rept' is accepted by is_own_event,
    // but no branch here stores a number for it.
    if (widget_id == REPUTATION_EVENT)
        return set_number(REPUTATION, text);
    if (widget_id == CHILD_IDS[MORA] || widget_id == CHILD_IDS[YEFO])
        return set_number(widget_id == CHILD_IDS[MORA] ? MORA : YEFO, text);
    if (widget_id == RECORD_CHOOSER::CLOSE_CHOOSER)
        return toggle_record_chooser(widget_id, false);
    // The holders' buttons are taken before holders.on_message sees the message, because opening
    // goes through toggle_record_chooser, as it does for nation and manager.
    for (int32_t kind = 0; kind < RECORD_HOLDERS::KIND_COUNT; ++kind)
        if (widget_id == RECORD_HOLDERS::GROUPS[kind].button)
            return toggle_record_chooser(widget_id, event.get(VALUE).as_bool());
    if (holders.on_message(*this, chooser, *shown, club_player_records, widget_id, event))
        return true;
    // One group owns three ids with different values: the box sends its tick, the button its
    // pressed state and the select event the index of the chosen entry.
    for (int32_t group = 0; group < GROUP_COUNT; ++group) {
        const LINKED_RECORD_IDS& ids = GROUPS[group];
        if (widget_id == ids.box)
            return set_link_flag(GROUP(group), event.get(VALUE).as_bool());
        if (widget_id == ids.button)
            return toggle_record_chooser(widget_id, event.get(VALUE).as_bool());
        if (widget_id == ids.select_event)
            return pick(GROUP(group), event.get(SELECTION).as_long());
    }
    return true;
}

// [SECTION] Showing the club

bool CLUB_DETAIL_PANEL::set_record(const TYPED_VALUE& record)
{
    // The value carries an untyped pointer, so the sender must have stored it as a DATABASE_RECORD
    // pointer; the dynamic cast can then sort out records of another type, which end up as null.
    auto* shown = dynamic_cast<CLUB*>(static_cast<DATABASE_RECORD*>(const_cast<void*>(record.as_pointer())));
    club.set(shown);
    if (!shown)
        return true;
    set_title_id(uint32_t(shown->get_unique_id()));
    // The ticks have to be worked out before refresh_all, which reads them; otherwise the new club
    // would be shown with the ticks of the one before. The holders' flags are taken first for the
    // same reason.
    for (int32_t group = 0; group < GROUP_COUNT; ++group)
        linked[group] = linked_record(GROUP(group)) != nullptr;
    holders.take_flags(get_player_records());
    refresh_all();
    return true;
}

// Needs a club to be set: the result of get_club is dereferenced at once. set_record calls it only
// after its null test.
void CLUB_DETAIL_PANEL::refresh_all()
{
    names.refresh_all(*this, *get_club());
    refresh_group(NATION_GROUP);
    for (const CHILD number : { REPUTATION, MORA, YEFO })
        refresh_number(number);
    refresh_group(MANAGER_GROUP);
    refresh_holders();
    restore_record_chooser();
}

void CLUB_DETAIL_PANEL::refresh_holders()
{
    for (int32_t kind = 0; kind < RECORD_HOLDERS::KIND_COUNT; ++kind)
        holders.refresh(*this, chooser, RECORD_HOLDERS::KIND(kind), get_player_records());
}

bool CLUB_DETAIL_PANEL::refresh_number(CHILD child)
{
    CLUB* shown = get_club();
    WIDGET* box = get_child(child);
    if (!shown || !box)
        return false;
    // The casts fix how each field is read, in line with the ranges in CLUB_NUMBER_ROWS: a year of
    // 65535 shows as 65535 and not as -1. LONG_NAME is no number and gives false.
    int32_t number = 0;
    switch (child) {
    case REPUTATION: number = int16_t(shown->get_reputation()); break;
    case MORA: number = int8_t(shown->morale); break;
    case YEFO: number = uint16_t(shown->year_founded); break;
    default: return false;
    }
    // A refused text gives way to the stored value, 0 included.
    return set_widget_text(box, STRING(number));
}

bool CLUB_DETAIL_PANEL::refresh_group(GROUP group)
{
    CLUB* shown = get_club();
    if (!shown)
        return false;
    // All three widgets are required: if the layout lacks one, or the label is no CLICKABLE_LABEL,
    // the group is left untouched and the answer is false.
    WIDGET* parts[] = { get_group_child(group, 0), get_group_child(group, 1), get_group_child(group, 2) };
    if (!parts[0] || !parts[1] || !parts[2])
        return false;
    auto show_link = group == NATION_GROUP ? show_nation_link : show_person_link;
    refresh_linked_record(*this, chooser, group_widgets[group], GROUPS[group], linked[group], linked_record(group),
        show_link);
    if (group != NATION_GROUP)
        return true;
    // A club in a division keeps its nation: the league decides it.
    const bool in_division = shown->get_division() != nullptr;
    // These writes follow refresh_linked_record so that the division has the last word on box and
    // button. The box is disabled only while ticked: a club in a division that has no nation yet
    // can still have its box ticked, though its button stays hidden.
    parts[0]->set_property(DISABLED, TYPED_VALUE(linked[group] && in_division));
    if (in_division)
        parts[2]->set_property(HIDDEN, TYPED_VALUE(true));
    return true;
}

bool CLUB_DETAIL_PANEL::set_initial_focus()
{
    WIDGET* long_name = get_child(LONG_NAME);
    SCREEN* screen = get_screen();
    if (long_name && screen)
        screen->set_focus(long_name);
    return true;
}

// [SECTION] Changes

bool CLUB_DETAIL_PANEL::set_name(int32_t field, const STRING& text)
{
    CLUB* shown = get_club();
    names.store(*this, *shown, field, text);
    // The field is a row index from CLUB_NAME_ROWS, so this test holds only while the rows keep
    // the order of CLUB_NAME_FIELD.
    if (field == CLUB_SHORT_NAME) {
        set_title(text);
        notify_record_changed(shown);
    }
    return true;
}

bool CLUB_DETAIL_PANEL::set_number(CHILD child, const STRING& text)
{
    CLUB* shown = get_club();
    for (const CLUB_NUMBER_ROW& row : CLUB_NUMBER_ROWS) {
        int32_t number = 0;
        if (row.child != child || !read_typed_number(text, row.low, row.high, number))
            continue;
        // 'mora' is clamped only after reading, so a typed 35 is stored as 20 and -4 as 0. The
        // other numbers are refused by their range instead: a year of 70000 is above 65535, the
        // row is skipped and the box returns to the old year.
        if (child == MORA)
            number = std::clamp(number, LOWEST_MORA, HIGHEST_MORA);
        TYPED_VALUE value(number);
        (get_database_editor()->*row.setter)(shown, &value, true);
    }
    // Refused or stored, the box shows what the club now holds.
    refresh_number(child);
    return true;
}

bool CLUB_DETAIL_PANEL::set_link_flag(GROUP group, bool is_set)
{
    CLUB* shown = get_club();
    if (!shown)
        return true;
    // Ticking changes only this flag and the look of the group; the club itself changes once a
    // record is picked. Unticking clears the link at once, with -1 standing for no record.
    linked[group] = is_set;
    if (!is_set) {
        DATABASE_EDITOR* editor = get_database_editor();
        TYPED_VALUE none(int32_t(-1));
        switch (group) {
        case NATION_GROUP: editor->set_club_nation(shown, &none, true); break;
        case MANAGER_GROUP:
            // The manager leaves the club: a team is never left with a
            // manager the page no longer shows.
            if (PERSON* manager = shown->get_manager_checked())
                editor->set_person_club(manager, &none, true);
            break;
        case GROUP_COUNT: break;
        }
    }
    return refresh_group(group);
}

bool CLUB_DETAIL_PANEL::pick(GROUP group, int32_t index)
{
    CLUB* shown = get_club();
    DATABASE_EDITOR* editor = get_database_editor();
    TYPED_VALUE chosen(index);
    // The nation is set on the club itself, the manager on its main team, so for a club without a
    // main team a picked manager changes nothing.
    if (group == NATION_GROUP) {
        editor->set_club_nation(shown, &chosen, true);
    } else if (TEAM* main_team = shown->find_team_by_type(TEAM_TYPE_MAIN)) {
        editor->set_team_manager(main_team, &chosen, true);
    }
    // A pick can set the tick but never clears it. If the setter refused the record, a ticked
    // group stays ticked with its old link, and an unticked one stays unticked as long as the club
    // has no such record.
    linked[group] = linked[group] || linked_record(group) != nullptr;
    return refresh_group(group);
}

// [SECTION] The record chooser

DATA_ITEM_LIST* CLUB_DETAIL_PANEL::get_list(GROUP group)
{
    // One list tag for each GROUP, nation first. The list is asked for on first use and then kept
    // by the page; a null answer is not kept, so the next call asks again.
    static const uint32_t LISTS[GROUP_COUNT] = { four_char_code("cndl"), four_char_code("cmdl") };
    // FIXME: the managers' list should hold non-players only, through a
    // person-type filter rule the record filters do not offer yet; the
    // manager setter refuses a player meanwhile.
    if (!lists[group])
        lists[group] = DATABASE_EDITOR::get_item_list(group == NATION_GROUP ? RECORD_TYPE_NATION : RECORD_TYPE_PERSON, LISTS[group]);
    return lists[group];
}

bool CLUB_DETAIL_PANEL::toggle_record_chooser(uint32_t id, bool pressed)
{
    // Closing takes no notice of the id, so CLOSE_CHOOSER can come through here as well as a
    // released button.
    if (!pressed) {
        chooser.close(*this, get_group_child(NATION_GROUP, 2));
        return true;
    }
    // The id is compared with the buttons of both tables, the groups first and then the holders;
    // an id found in neither opens nothing.
    for (int32_t group = 0; group < GROUP_COUNT; ++group) {
        if (GROUPS[group].button != id)
            continue;
        DATA_ITEM_LIST* list = get_list(GROUP(group));
        select_record_in_list(list, linked_record(GROUP(group)), nullptr);
        chooser.open(*this, list, GROUPS[group]);
    }
    for (int32_t kind = 0; kind < RECORD_HOLDERS::KIND_COUNT; ++kind) {
        if (RECORD_HOLDERS::GROUPS[kind].button != id)
            continue;
        DATA_ITEM_LIST* list = holders.get_list(RECORD_HOLDERS::KIND(kind));
        select_record_in_list(list, RECORD_HOLDERS::find_holder(get_player_records(), RECORD_HOLDERS::KIND(kind)), nullptr);
        chooser.open(*this, list, RECORD_HOLDERS::GROUPS[kind]);
    }
    return true;
}

void CLUB_DETAIL_PANEL::restore_record_chooser()
{
    // The previous pick is dropped before any button is looked at, so that it cannot carry over to
    // the club now shown.
    chooser.forget_pick(*this);
    uint32_t open = 0;
    for (int32_t group = 0; group < GROUP_COUNT; ++group) {
        WIDGET* button = get_group_child(GROUP(group), 2);
        // This call does two jobs: it moves the group's list to the club's present record, pressed
        // or not, and it tells whether the button is pressed. A group whose button is missing gets
        // neither.
        if (button && select_record_in_list(get_list(GROUP(group)), linked_record(GROUP(group)), button))
            open = GROUPS[group].button;
    }
    for (int32_t kind = 0; kind < RECORD_HOLDERS::KIND_COUNT; ++kind) {
        const auto holder_kind = RECORD_HOLDERS::KIND(kind);
        WIDGET* button = holders.get_button(*this, holder_kind);
        // The later match overwrites the earlier one. If the buttons of the manager and of the
        // goals record were both pressed, the goals list would be the one opened.
        if (button && select_record_in_list(holders.get_list(holder_kind), RECORD_HOLDERS::find_holder(get_player_records(), holder_kind), button))
            open = RECORD_HOLDERS::GROUPS[kind].button;
    }
    // Goes the same way as a real press, so the chooser opens again with the list and ids of that
    // button. Zero means that no button was pressed.
    if (open != 0)
        toggle_record_chooser(open, true);
}

// [SECTION] Names in every language

bool CLUB_DETAIL_PANEL::store_language_names(const EVENT& reply)
{
    CLUB* shown = get_club();
    // The short name names the club in the lists and the title.
    if (names.store_reply(*this, reply, shown) == CLUB_SHORT_NAME) {
        // The title is read from the club after store_reply has run, so it shows the stored name.
        // A reply for another field leaves title and lists alone.
        set_title(shown->short_name);
        notify_record_changed(shown);
    }
    return true;
}
