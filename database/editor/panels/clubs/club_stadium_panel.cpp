/*
 * Shows and edits the ground side of one club, using tables that tie widget ids to the setter,
 * range or date behind them. The shared page asks linked_record and is_link_set what a ground
 * field holds, and clear_link and store_pick change it; on_widget_message deals with the boxes,
 * numbers and dates. An edit looks up the record, calls a setter that records undo, then refreshes
 * the widgets from what is stored, so the screen follows the record and not the user's input. The
 * two planned changes are records of their own, looked up through the editor whenever they are
 * needed and not kept in a member.
 */
#include "database/editor/panels/clubs/club_stadium_panel.h"

#include "database/code/records/clubs/club.h"
#include "database/code/record_types.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/clubs/home_ground_fields.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/setters/club_setter_list.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "database/editor/setters/stadium_setter_list.h"
#include "database/editor/setters/team_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/date.h"
#include "ui/controls/popup_button.h"

#include <algorithm>
#include <limits>

using namespace widget_property;

namespace {

// The property of the chooser's reply from which store_date takes the picked date.
constexpr PROPERTY_CODE DATE = four_char_code("date");

// The two kinds of planned change, as find_change looks them up and as
// create_planned_stadium_change is given them.
constexpr uint8_t MOVE = 1;
constexpr uint8_t EXPANSION = 2;
// The type of the club's relationship entry whose target is shown as the reserve stadium.
constexpr uint8_t RESERVE_STADIUM_RELATION = 23;
// The last year the date dialog offers for a planned change.
constexpr uint16_t LAST_CHANGE_YEAR = 2015;

// The parameters are references to arrays of five characters, so only a four-letter literal with
// its closing zero compiles.
constexpr LINKED_RECORD_IDS stadium_ids(const char (&box)[5], const char (&label)[5], const char (&button)[5])
{
    // A pick comes back under the label's id; a double click opens nothing.
    return { four_char_code(box), four_char_code(label), four_char_code(button), four_char_code(label), 0 };
}

// Indexed by GROUP, so the rows must keep the order of that enum. The first row is written out
// because its pick comes back under 'stst' and not under its label's id 'stad'.
const LINKED_GROUP_ROW CLUB_STADIUM_GROUPS[CLUB_STADIUM_PANEL::GROUP_COUNT] = {
    { { four_char_code("stmv"), four_char_code("stad"), four_char_code("stob"), four_char_code("stst"), 0 },
        RECORD_TYPE_STADIUM, four_char_code("csdl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_STADIUM> },
    { stadium_ids("resv", "ress", "reob"), RECORD_TYPE_STADIUM, four_char_code("csdl"),
        RECORD_LINK_LABEL::set_link<RECORD_TYPE_STADIUM> },
    { stadium_ids("easv", "eals", "eaob"), RECORD_TYPE_STADIUM, four_char_code("csdl"),
        RECORD_LINK_LABEL::set_link<RECORD_TYPE_STADIUM> },
    // Its box says whether the move is planned at all.
    { stadium_ids("nesv", "news", "nsob"), RECORD_TYPE_STADIUM, four_char_code("csdl"),
        RECORD_LINK_LABEL::set_link<RECORD_TYPE_STADIUM> },
    { stadium_ids("masv", "mals", "maob"), RECORD_TYPE_STADIUM, four_char_code("csdl"),
        RECORD_LINK_LABEL::set_link<RECORD_TYPE_STADIUM> },
};

using CHILD = CLUB_STADIUM_PANEL::CHILD;

// The numbers of the page: the event a box sends, the club's setter (none
// for the expansion's capacity), what a typed number may be (outside it is
// refused) and the range a kept number is then held to. The attendances are
// held further beside one another (see attendance_range), and the ratings
// take any whole number: a load makes a rating outside 1 to 20 anew.
struct NUMBER_ROW {
    // Names both the widget that shows the number and, in refresh_number, the field it is read
    // from.
    CHILD child;
    uint32_t event;
    // Called on the club, save for CAPACITY, where set_number passes the expansion's record
    // instead.
    FIELD_SETTER setter;
    int32_t low;
    int32_t high;
    // For the three attendances this is just the starting range, which attendance_range narrows by
    // the club's present figures.
    HELD_RANGE held;
};

// Messages are matched on the event and not on CHILD_IDS, because the two can differ: the training
// box is found as 'tfac' but reports as 'sttf'.
const NUMBER_ROW NUMBER_ROWS[] = {
    { CHILD::AVERAGE, four_char_code("avga"), &set_club_average_attendance, LONG_LOW, LONG_HIGH,
        { 0, MOST_ATTENDANCE } },
    { CHILD::LOWEST, four_char_code("mina"), &set_club_minimum_attendance, LONG_LOW, LONG_HIGH,
        { 0, MOST_ATTENDANCE } },
    { CHILD::HIGHEST, four_char_code("maxa"), &set_club_maximum_attendance, LONG_LOW, LONG_HIGH,
        { 0, MOST_ATTENDANCE } },
    { CHILD::HFPC, four_char_code("hfpc"), &set_club_hfpc_percentage, LONG_LOW, LONG_HIGH,
        { 0, 100 } },
    { CHILD::TRAINING, four_char_code("sttf"), &set_club_training_facilities, -ANY_TYPED_NUMBER, ANY_TYPED_NUMBER,
        { CLUB::LOWEST_RATING, CLUB::HIGHEST_RATING } },
    { CHILD::ACADEMY, four_char_code("stya"), &set_club_youth_academy, -ANY_TYPED_NUMBER, ANY_TYPED_NUMBER,
        { CLUB::LOWEST_RATING, CLUB::HIGHEST_RATING } },
    { CHILD::YOUTH, four_char_code("stys"), &set_club_youth_setup, -ANY_TYPED_NUMBER, ANY_TYPED_NUMBER,
        { CLUB::LOWEST_RATING, CLUB::HIGHEST_RATING } },
    { CHILD::CAPACITY, four_char_code("newc"), &set_stadium_change_new_capacity, LONG_LOW,
        LONG_HIGH, { LONG_LOW, LONG_HIGH } },
};

// An attendance held where a load keeps it beside the other two: the
// average no lower than the minimum, and low enough that the maximum stays
// at least the average and a quarter; each no lower than a load lifts it.
HELD_RANGE attendance_range(const CLUB& club, CHILD child, HELD_RANGE held)
{
    // The limits come from the club's other two figures as stored now, so the order of edits
    // matters. To raise all three, the maximum has to go up first, then the average, then the
    // minimum.
    int32_t lowest = held.lowest;
    int32_t highest = held.highest;
    switch (child) {
    case CHILD::AVERAGE:
        lowest = std::max({ lowest, CLUB::LEAST_AVERAGE_ATTENDANCE, club.minimum_attendance });
        highest = std::min(highest, CLUB::highest_average_attendance(club.maximum_attendance));
        break;
    case CHILD::LOWEST:
        // With an average of 5000 and a row range reaching beyond it, the upper end becomes 5000,
        // so a minimum typed as 6000 is held to 5000.
        lowest = std::max(lowest, CLUB::LEAST_MINIMUM_ATTENDANCE);
        highest = std::min(highest, club.average_attendance);
        break;
    // Only the lower end moves here; upwards the maximum is bounded by the row's range alone.
    case CHILD::HIGHEST: lowest = std::max(lowest, CLUB::lowest_maximum_attendance(club.average_attendance)); break;
    // The percentage, the ratings and the capacity do not depend on one another, so their row's
    // range stands as it is.
    default: return held;
    }
    // Fields a load would already change leave no room: the lower end wins.
    lowest = std::min(lowest, held.highest);
    // Keeps the range from turning inside out: a lower end of 3000 with an upper end of 2000 gives
    // 3000 to 3000. The line before has already kept the lower end within the row's range.
    return { lowest, std::max(lowest, highest) };
}

// Null means that the id is no number box's event. is_own_event uses this as a plain yes or no,
// on_widget_message needs the row itself.
const NUMBER_ROW* find_number_row(uint32_t event)
{
    for (const NUMBER_ROW& row : NUMBER_ROWS)
        if (row.event == event)
            return &row;
    return nullptr;
}

// The four dates: which change, which of its dates.
struct DATE_ROW {
    CHILD child;
    // MOVE or EXPANSION, as find_change takes it.
    uint8_t change_type;
    // True for the change's start date, false for its end date.
    bool first;
};
// Used in both directions: to open the chooser on a field's stored date, and to find the change
// and setter when the chooser's reply names that field.
const DATE_ROW DATE_ROWS[] = {
    { CHILD::EXPANSION_START, EXPANSION, true },
    { CHILD::EXPANSION_END, EXPANSION, false },
    { CHILD::MOVE_START, MOVE, true },
    { CHILD::MOVE_END, MOVE, false },
};

// Without a change the result is a default-built date, so the refresh methods and the chooser can
// pass on whatever find_change gave them without a null test.
TQ_DATE date_of(const STADIUM_CHANGE* change, bool first)
{
    if (!change)
        return TQ_DATE();
    return TQ_DATE(first ? change->get_start_date() : change->get_end_date());
}

} // namespace

// Indexed by CHILD, so an id has to stand at its enumerator's place. The compiler refuses too many
// ids but not too few: missing ones would be zeros at the end.
const uint32_t CLUB_STADIUM_PANEL::CHILD_IDS[CHILD_COUNT] = {
    four_char_code("rent"), four_char_code("homd"), four_char_code("avga"), four_char_code("mina"),
    four_char_code("maxa"), four_char_code("hfpc"), four_char_code("tfac"), four_char_code("yoac"),
    four_char_code("yose"), four_char_code("nwcv"), four_char_code("newc"), four_char_code("exsd"),
    four_char_code("exed"), four_char_code("ccgb"), four_char_code("lead"), four_char_code("mvid"),
    four_char_code("nsgb"),
};

CLUB_STADIUM_PANEL::CLUB_STADIUM_PANEL()
    : LINKED_RECORD_PAGE(RECORD_TYPE_CLUB, CLUB_STADIUM_GROUPS, GROUP_COUNT, nullptr, nullptr)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(CLUB_STADIUM_PANEL, "cstd", "club stadium")

CLUB* CLUB_STADIUM_PANEL::get_club()
{
    // Null when the page has no record or when its record is not a club.
    return dynamic_cast<CLUB*>(get_record());
}

WIDGET* CLUB_STADIUM_PANEL::get_child(CHILD child)
{
    // The result can be null. refresh_rent, refresh_home_day and refresh_number test it and return
    // false, leaving the rest of the page to be refreshed.
    return children[child].find(*this, CHILD_IDS[child]);
}

// Looks the change up from the club on every call, so a change deleted or brought back by undo is
// seen at once and no stale pointer is used. Any type other than MOVE is taken as the expansion.
STADIUM_CHANGE* CLUB_STADIUM_PANEL::find_change(uint8_t change_type)
{
    const CLUB* club = get_club();
    const DATABASE_EDITOR* editor = get_database_editor();
    if (!club || !editor)
        return nullptr;
    const int32_t index = change_type == MOVE ? editor->find_stadium_change_type1_index(club)
                                              : editor->find_stadium_change_type2_index(club);
    // A negative index means that the club has no change of this type.
    return index < 0 ? nullptr
                     : dynamic_cast<STADIUM_CHANGE*>(editor->find_record(RECORD_TYPE_STADIUM_CHANGE, index));
}

STADIUM_CHANGE* CLUB_STADIUM_PANEL::get_expansion()
{
    return find_change(EXPANSION);
}

STADIUM_CHANGE* CLUB_STADIUM_PANEL::get_move()
{
    return find_change(MOVE);
}

// The grounds live in different places: a field of the club, a relationship entry, or one of the
// planned changes. Null stands both for a change without a ground and for no change at all, which
// is why is_link_set treats the new stadium apart.
const DATABASE_RECORD* CLUB_STADIUM_PANEL::linked_record(int32_t group)
{
    CLUB* club = get_club();
    if (!club)
        return nullptr;
    switch (group) {
    case STADIUM_GROUP: return club->get_stadium();
    case RESERVE_GROUP: {
        // The reserve stadium is reached through the club's relationships, so a club without such
        // an entry has none.
        const RELATIONSHIP* entry = club->find_relationship_by_type(RESERVE_STADIUM_RELATION);
        return entry ? entry->get_target() : nullptr;
    }
    case EXPANSION_GROUND_GROUP: {
        const STADIUM_CHANGE* expansion = get_expansion();
        return expansion ? expansion->get_alternative_stadium() : nullptr;
    }
    case NEW_STADIUM_GROUP: {
        const STADIUM_CHANGE* move = get_move();
        return move ? move->get_new_stadium() : nullptr;
    }
    // Reached for MOVE_GROUND_GROUP, the ground used during the move.
    default: {
        const STADIUM_CHANGE* move = get_move();
        return move ? move->get_alternative_stadium() : nullptr;
    }
    }
}

// A move planned without a new stadium gives null from linked_record but true here, so the group
// still counts as set and the user can pick the ground next.
bool CLUB_STADIUM_PANEL::is_link_set(int32_t group)
{
    // The move's new stadium is offered as soon as the move is planned.
    if (group == NEW_STADIUM_GROUP)
        return get_move() != nullptr;
    return linked_record(group) != nullptr;
}

// [SECTION] Messages

void CLUB_STADIUM_PANEL::page_initialised()
{
    auto* days = dynamic_cast<POPUP_BUTTON*>(get_child(HOME_DAY));
    // The flag keeps a second call from adding the days twice. It is set only once the popup has
    // been found, so a call made before that does not use up the one filling.
    if (days && !days_filled) {
        days_filled = true;
        fill_home_match_days(*days);
    }
}

// Claims the ids that on_widget_message handles beyond the linked groups. The capacity comes in
// through its number row, and the move's box is left out because it is the NEW_STADIUM_GROUP box.
bool CLUB_STADIUM_PANEL::is_own_event(uint32_t id) const
{
    bool own = find_number_row(id) || id == DATE_CHOOSER::REPLY;
    for (const CHILD child : { RENT, HOME_DAY, EXPANDS, EXPANSION_START, EXPANSION_END, MOVE_START, MOVE_END })
        own = own || id == CHILD_IDS[child];
    return own;
}

bool CLUB_STADIUM_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    CLUB* club = get_club();
    // The message counts as handled here, so the branches below can rely on a loaded database and
    // a club.
    if (!is_database_loaded() || !club)
        return true;
    DATABASE_EDITOR* editor = get_database_editor();
    // Planning or dropping a change comes before the shared boxes: the
    // move's box is its new stadium's.
    if (widget_id == CHILD_IDS[EXPANDS])
        return set_planned_change(EXPANSION, event.get(VALUE).as_bool());
    if (widget_id == CLUB_STADIUM_GROUPS[NEW_STADIUM_GROUP].ids.box)
        return set_planned_change(MOVE, event.get(VALUE).as_bool());
    if (on_shared_message(widget_id, event))
        return true;
    if (const NUMBER_ROW* row = find_number_row(widget_id))
        return set_number(row->child, event.get(TEXT).as_string());
    // All four dates share this one reply id; store_date asks the chooser which field it was
    // opened for.
    if (widget_id == DATE_CHOOSER::REPLY)
        return store_date(event);
    for (const DATE_ROW& row : DATE_ROWS)
        if (widget_id == CHILD_IDS[row.child])
            return open_date_chooser(row.child);
    if (widget_id == CHILD_IDS[RENT]) {
        TYPED_VALUE rented(event.get(VALUE).as_bool());
        set_club_stadium_rented(*editor, club, &rented, /*record_undo=*/true);
        // The tick is worked out again from the stadium's owner, so the box ends up showing what
        // the records say even if the setter did not do as asked.
        return refresh_rent();
    }
    if (widget_id == CHILD_IDS[HOME_DAY]) {
        // Narrowed to a signed byte, the form in which refresh_home_day reads the day back; the
        // offered days 0 to 7 pass unchanged.
        TYPED_VALUE day(int32_t(int8_t(event.get(SELECTION).as_long())));
        set_team_homd(*editor, club->find_team_by_type(TEAM_TYPE_MAIN), &day, /*record_undo=*/true);
        return refresh_home_day();
    }
    return false;
}

// [SECTION] Fields

void CLUB_STADIUM_PANEL::refresh_fields()
{
    refresh_rent();
    refresh_home_day();
    // The capacity is left to refresh_expansion, which fills it together with its disabled state.
    for (const NUMBER_ROW& row : NUMBER_ROWS)
        if (row.child != CAPACITY)
            refresh_number(row.child);
    refresh_expansion();
    refresh_move();
}

bool CLUB_STADIUM_PANEL::refresh_rent()
{
    CLUB* club = get_club();
    WIDGET* box = get_child(RENT);
    if (!club || !box)
        return false;
    return show_stadium_rented(*box, club->get_stadium(), club);
}

bool CLUB_STADIUM_PANEL::refresh_home_day()
{
    CLUB* club = get_club();
    // The home day belongs to the main team and not to the club, so for a club without one the
    // popup is left as it was.
    const TEAM* main_team = club ? club->find_team_by_type(TEAM_TYPE_MAIN) : nullptr;
    WIDGET* popup = get_child(HOME_DAY);
    if (!main_team || !popup)
        return false;
    return popup->set_property(SELECTION, TYPED_VALUE(int32_t(int8_t(main_team->homd))));
}

bool CLUB_STADIUM_PANEL::refresh_number(CHILD child)
{
    CLUB* club = get_club();
    WIDGET* box = get_child(child);
    if (!club || !box)
        return false;
    int32_t shown = 0;
    switch (child) {
    case AVERAGE: shown = club->average_attendance; break;
    case LOWEST: shown = club->minimum_attendance; break;
    case HIGHEST: shown = club->maximum_attendance; break;
    // The cast shows the byte as signed: a stored 0xFF reads as -1, not as 255. The three ratings
    // below are read the same way.
    case HFPC: shown = int8_t(club->hfpc_percentage); break;
    case TRAINING: shown = int8_t(club->training_facilities); break;
    case ACADEMY: shown = int8_t(club->youth_academy); break;
    case YOUTH: shown = int8_t(club->youth_setup); break;
    // CAPACITY ends here, as would any child without a case of its own.
    default: {
        // Without an expansion its capacity box is empty.
        const STADIUM_CHANGE* expansion = get_expansion();
        if (!expansion)
            return set_widget_text(box, STRING());
        shown = expansion->get_new_capacity();
    }
    }
    // A refused text gives way to the stored value, 0 included.
    return set_widget_text(box, STRING(shown));
}

// Two ranges act in turn: a number outside low to high is refused, and one inside it is then held
// to the narrower range. A rating typed as 25 is accepted and held to 20. The refresh at the end
// shows the outcome either way.
bool CLUB_STADIUM_PANEL::set_number(CHILD child, const STRING& text)
{
    CLUB* club = get_club();
    for (const NUMBER_ROW& row : NUMBER_ROWS) {
        if (row.child != child)
            continue;
        // The capacity is stored on the expansion, the other numbers on the club. The cast gives
        // both arms of the choice one pointer type; the holder is null while no expansion is
        // planned.
        DATABASE_RECORD* holder = child == CAPACITY ? static_cast<DATABASE_RECORD*>(get_expansion()) : club;
        const HELD_RANGE held = club ? attendance_range(*club, child, row.held) : row.held;
        store_typed_number(holder, row.setter, text, row.low, row.high, held);
    }
    return refresh_number(child);
}

bool CLUB_STADIUM_PANEL::refresh_expansion()
{
    const STADIUM_CHANGE* expansion = get_expansion();
    WIDGET* box = get_child(EXPANDS);
    WIDGET* capacity = get_child(CAPACITY);
    WIDGET* group_box = get_child(EXPANSION_BOX);
    // All the widgets are tested before the first is touched, so the expansion's part is never
    // left half updated by a missing one.
    if (!get_club() || !box || !capacity || !group_box)
        return false;
    const bool exists = expansion != nullptr;
    // The tick, the capacity and the group box follow from whether the record exists; there is no
    // separate flag to keep in step.
    box->set_property(VALUE, TYPED_VALUE(exists));
    capacity->set_property(DISABLED, TYPED_VALUE(!exists));
    group_box->set_property(DISABLED, TYPED_VALUE(!exists));
    refresh_number(CAPACITY);
    refresh_date_field(get_child(EXPANSION_START), nullptr, date_of(expansion, /*first=*/true),
        UNSET_DATE_LABEL::KEEPS_LABEL_ENABLED);
    refresh_date_field(get_child(EXPANSION_END), nullptr, date_of(expansion, /*first=*/false),
        UNSET_DATE_LABEL::KEEPS_LABEL_ENABLED);
    return true;
}

// Leaves the tick of the move's box alone: that box belongs to NEW_STADIUM_GROUP, whose state
// set_planned_change passes to set_linked.
bool CLUB_STADIUM_PANEL::refresh_move()
{
    const STADIUM_CHANGE* move = get_move();
    WIDGET* group_box = get_child(MOVE_BOX);
    if (!get_club() || !group_box)
        return false;
    group_box->set_property(DISABLED, TYPED_VALUE(move == nullptr));
    refresh_date_field(get_child(MOVE_START), nullptr, date_of(move, /*first=*/true),
        UNSET_DATE_LABEL::KEEPS_LABEL_ENABLED);
    refresh_date_field(get_child(MOVE_END), nullptr, date_of(move, /*first=*/false),
        UNSET_DATE_LABEL::KEEPS_LABEL_ENABLED);
    return true;
}

// [SECTION] Planned changes

bool CLUB_STADIUM_PANEL::set_planned_change(uint8_t change_type, bool wanted)
{
    CLUB* club = get_club();
    DATABASE_EDITOR* editor = get_database_editor();
    // Looked up first so that a record is made or deleted only when the box and the records
    // disagree. Ticking a change that exists, or unticking one that does not, leaves the records
    // alone and just refreshes the page.
    STADIUM_CHANGE* change = find_change(change_type);
    if (!wanted && change)
        delete_stadium_change(*editor, change->get_table_index());
    // A new expansion starts at capacity 0; a new move keeps it unset.
    if (wanted && !change)
        create_planned_stadium_change(*editor, *club, change_type, change_type == EXPANSION ? 0 : -1);
    if (change_type == EXPANSION) {
        // Worked out after the edit: once the expansion is deleted, linked_record gives null and
        // the ground used meanwhile counts as not set.
        set_linked(EXPANSION_GROUND_GROUP, is_link_set(EXPANSION_GROUND_GROUP));
        refresh_expansion();
        return refresh_group(EXPANSION_GROUND_GROUP);
    }
    // A move has two grounds, so both of its groups are brought up to date. A move that names
    // neither gives true for the new stadium and false for the ground used meanwhile.
    set_linked(NEW_STADIUM_GROUP, is_link_set(NEW_STADIUM_GROUP));
    set_linked(MOVE_GROUND_GROUP, is_link_set(MOVE_GROUND_GROUP));
    refresh_move();
    refresh_group(NEW_STADIUM_GROUP);
    return refresh_group(MOVE_GROUND_GROUP);
}

// Needs a club, which on_widget_message, its one caller, has tested for. The field's id goes to
// the chooser so that store_date can tell from the reply which date was picked.
bool CLUB_STADIUM_PANEL::open_date_chooser(CHILD child)
{
    for (const DATE_ROW& row : DATE_ROWS)
        if (row.child == child)
            return dates.open(*this, CHILD_IDS[child], *get_club(), date_of(find_change(row.change_type), row.first),
                DATE_REACH::YEARS_AHEAD, LAST_CHANGE_YEAR);
    return false;
}

bool CLUB_STADIUM_PANEL::store_date(const EVENT& reply)
{
    // Gives the id of the field being answered. An id that matches no date row stores nothing, and
    // the reply still counts as handled.
    const uint32_t field = dates.take_reply(get_club());
    for (const DATE_ROW& row : DATE_ROWS) {
        if (field != CHILD_IDS[row.child])
            continue;
        // No change planned: nothing to date.
        STADIUM_CHANGE* change = find_change(row.change_type);
        TYPED_VALUE date = reply.get(DATE);
        if (change)
            (row.first ? &set_stadium_change_start_date
                                                : &set_stadium_change_end_date)(*get_database_editor(), 
                change, &date, true);
        // Runs even when the change has gone by the time the reply arrives, so the fields then
        // show that nothing is planned.
        return row.change_type == EXPANSION ? refresh_expansion() : refresh_move();
    }
    return true;
}

// [SECTION] Linked records

void CLUB_STADIUM_PANEL::group_refreshed(int32_t group, WIDGET*, WIDGET* button)
{
    // Whether the club rents depends on who owns the stadium, so the rent box has to be worked out
    // again with every refresh of the stadium's group.
    if (group == STADIUM_GROUP)
        refresh_rent();
    // A ground used meanwhile belongs to a planned change.
    if (group == MOVE_GROUND_GROUP && !get_move())
        button->set_property(four_char_code("hidn"), TYPED_VALUE(true));
}

// NEW_STADIUM_GROUP has no case because on_widget_message catches its box first, and unticking it
// there deletes the whole move.
void CLUB_STADIUM_PANEL::clear_link(int32_t group)
{
    DATABASE_EDITOR* editor = get_database_editor();
    // The setters take a table index, and -1 is the one passed for no stadium.
    TYPED_VALUE none(int32_t(-1));
    switch (group) {
    case STADIUM_GROUP: set_club_stadium(*editor, get_club(), &none, /*record_undo=*/true); break;
    case RESERVE_GROUP: set_club_reserve_stadium(*editor, get_club(), &none, /*record_undo=*/true); break;
    case EXPANSION_GROUND_GROUP:
        set_stadium_change_alternative_stadium(*editor, get_expansion(), &none, /*record_undo=*/true);
        break;
    case MOVE_GROUND_GROUP:
        set_stadium_change_alternative_stadium(*editor, get_move(), &none, /*record_undo=*/true);
        break;
    default: break;
    }
}

void CLUB_STADIUM_PANEL::store_pick(int32_t group, int32_t table_index)
{
    // The ground the field holds picked again (its highlighted row) changes
    // nothing: no step, and the planned changes keep the ground they start
    // from.
    if (const DATABASE_RECORD* held = linked_record(group); held && held->get_table_index() == table_index)
        return;
    DATABASE_EDITOR* editor = get_database_editor();
    TYPED_VALUE picked(table_index);
    switch (group) {
    case STADIUM_GROUP: {
        // The club's ground is the ground its planned changes start from:
        // one step changes all three.
        EDIT_GROUP_MARKER together(editor->get_history(), /*record=*/true);
        // The marker lasts until the end of this block, so every setter that belongs to the step
        // has to be called inside the braces.
        set_club_stadium(*editor, get_club(), &picked, /*record_undo=*/true);
        // Either change may be missing. With an expansion but no move, the step holds two edits:
        // the club's stadium and the expansion's old stadium.
        for (STADIUM_CHANGE* change : { get_expansion(), get_move() })
            if (change)
                set_stadium_change_old_stadium(*editor, change, &picked, /*record_undo=*/true);
        break;
    }
    case RESERVE_GROUP: set_club_reserve_stadium(*editor, get_club(), &picked, /*record_undo=*/true); break;
    case EXPANSION_GROUND_GROUP:
        set_stadium_change_alternative_stadium(*editor, get_expansion(), &picked, /*record_undo=*/true);
        break;
    case NEW_STADIUM_GROUP: set_stadium_change_new_stadium(*editor, get_move(), &picked, /*record_undo=*/true); break;
    // Reached for MOVE_GROUND_GROUP, matching the default case of linked_record.
    default: set_stadium_change_alternative_stadium(*editor, get_move(), &picked, /*record_undo=*/true); break;
    }
}
