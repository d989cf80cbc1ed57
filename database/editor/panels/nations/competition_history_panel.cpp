/*
 * Fills a table with one row per past edition of the shown competition and writes back what is
 * typed or picked in it. Clicks and edits arrive with the number of their entry; a typed year goes
 * straight to its setter, while a pick passes through open_chooser, the picker and store_pick,
 * which also adjusts the other cells the pick affects. The cached team kind decides which columns
 * show and which teams are offered, and is worked out again from the entries whenever the table is
 * prepared. One picker serves the whole page, so a single field remembers the column it was opened
 * for.
 */
#include "database/editor/panels/nations/competition_history_panel.h"

#include "database/code/records/competitions/comp.h"
#include "database/code/data_item_list.h"
#include "database/code/files/histories.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/filters/world_rules.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/record_creation.h"
#include "database/editor/setters/history_entry_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/option_toggle_button.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/attachments/arrange_attachment.h"
#include "ui/attachments/is_number_attachment.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/table.h"
#include "ui/widgets/group_box.h"

using namespace widget_property;

namespace {

constexpr PROPERTY_CODE PRESSED_HINT = four_char_code("hnt2");
constexpr PROPERTY_CODE GAP = four_char_code("gap ");
constexpr PROPERTY_CODE OFFSET = four_char_code("offs");
constexpr PROPERTY_CODE SHOW_CLEAR = four_char_code("shcb");

constexpr uint32_t YEAR_EVENT = four_char_code("styr");
constexpr uint32_t YEAR_BOX = four_char_code("ywgt");
// The hint in add_row spells this range out in its text, so the two have to change together.
constexpr int32_t HIGHEST_YEAR = 9999;

using COLUMN = COMPETITION_HISTORY_PANEL::COLUMN;

// Per column from the winner on: the ids of its label and its button, the
// button's event, its setter and the choice list it picks from.
struct PICK_COLUMN {
    uint32_t label;
    uint32_t button;
    uint32_t event;
    FIELD_SETTER setter;
    int32_t list;
};

// These values index LIST_TYPES, LIST_TAGS and the panel's lists array, so all of them must keep
// the same order and length.
enum LIST : int32_t { TEAMS, STADIUMS, NATIONS };
const int32_t LIST_TYPES[] = { RECORD_TYPE_TEAM, RECORD_TYPE_STADIUM, RECORD_TYPE_NATION };
const uint32_t LIST_TAGS[] = { four_char_code("ohcl"), four_char_code("ohsl"), four_char_code("ohnl") };

// The rows follow COLUMN from WINNER on, since pick_column finds them by position: STADIUM, which
// is 4, takes row 3. A new column needs its row at the matching place.
const PICK_COLUMN PICK_COLUMNS[COMPETITION_HISTORY_PANEL::COLUMN_COUNT - 1] = {
    { four_char_code("wwgt"), four_char_code("wotw"), four_char_code("wnob"), &set_comp_history_winner, TEAMS },
    { four_char_code("rwgt"), four_char_code("rotw"), four_char_code("ruob"), &set_comp_history_runner_up, TEAMS },
    { four_char_code("twgt"), four_char_code("totw"), four_char_code("tpob"), &set_comp_history_third_place, TEAMS },
    { four_char_code("hswg"), four_char_code("hsow"), four_char_code("hsob"), &set_comp_history_stadium, STADIUMS },
    { four_char_code("hwgt"), four_char_code("hotw"), four_char_code("hoob"), &set_comp_history_host, NATIONS },
    { four_char_code("shwg"), four_char_code("show"), four_char_code("shob"), &set_comp_history_second_host, NATIONS },
};

// YEAR has no row here and would read index -1, so callers pass WINNER or a later column.
const PICK_COLUMN& pick_column(COLUMN column)
{
    return PICK_COLUMNS[column - 1];
}

// The team of a placing or a host: places 0 to 4 of the entry.
int32_t team_place(COLUMN column)
{
    // The stadium is no team, so the columns after it move down one more: THIRD (3) is place 2,
    // HOST (5) is place 3 and SECOND_HOST (6) is place 4. STADIUM itself must not be passed, as it
    // would come out as place 2, the third-placed team.
    return column < COMPETITION_HISTORY_PANEL::STADIUM ? column - 1 : column - 2;
}

const ENTRY_TABLE_PAGE::IDS HISTORY_IDS = {
    four_char_code("chst"),
    four_char_code("delt"),
    four_char_code("add "),
    four_char_code("remv"),
    four_char_code("chts"),
    four_char_code("cler"),
    four_char_code("clcn"),
    "Clear Competition History<COMMENT - title of the question before a competition's whole history is deleted>",
    "Are you sure you want to clear the entire history for the <%comp#1>?<COMMENT - question before a "
    "competition's whole history is deleted; argument 1 is the competition>",
};

COMP_HISTORY* as_history(DATABASE_RECORD* record)
{
    return dynamic_cast<COMP_HISTORY*>(record);
}

// The record a column of the entry shows: a team, the stadium, or a
// host's nation.
DATABASE_RECORD* shown_record(const COMP_HISTORY& history, COLUMN column)
{
    // The stadium is answered first because team_place has no valid answer for it.
    if (column == COMPETITION_HISTORY_PANEL::STADIUM)
        return history.get_stadium();
    DATABASE_RECORD* team = history.get_team(team_place(column));
    if (column < COMPETITION_HISTORY_PANEL::HOST)
        return team;
    // An entry stores a host as a team, but the page shows and picks nations. store_pick makes the
    // opposite step, from the nation to its team.
    const auto* host = dynamic_cast<const TEAM_BASE*>(team);
    return host ? host->get_nation() : nullptr;
}

} // namespace

COMPETITION_HISTORY_PANEL::COMPETITION_HISTORY_PANEL()
    : ENTRY_TABLE_PAGE(RECORD_TYPE_COMP, RECORD_TYPE_COMP_HISTORY, HISTORY_IDS)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(COMPETITION_HISTORY_PANEL, "cmhp", "competition history")

// [SECTION] Entries

std::vector<DATABASE_RECORD*> COMPETITION_HISTORY_PANEL::collect_entries(DATABASE_RECORD& shown)
{
    // Entries are found through their reference to the competition, and without an editor the page
    // simply has none.
    DATABASE_EDITOR* editor = get_database_editor();
    return editor ? editor->find_referring_records(&shown) : std::vector<DATABASE_RECORD*>();
}

bool COMPETITION_HISTORY_PANEL::is_empty_entry(const DATABASE_RECORD& entry) const
{
    // EMPTY_YEAR itself still counts as unfilled: an entry of 1900 with no stadium and no teams is
    // empty, the same entry with 1901 is not. A record of another type is reported as not empty.
    const auto* history = dynamic_cast<const COMP_HISTORY*>(&entry);
    if (!history || history->year > EMPTY_YEAR || history->get_stadium())
        return false;
    for (int32_t place = 0; place < COMP_HISTORY::PLACED_TEAM_COUNT; ++place)
        if (history->get_team(place))
            return false;
    return true;
}

DATABASE_RECORD* COMPETITION_HISTORY_PANEL::create_entry(DATABASE_RECORD& shown)
{
    DATABASE_EDITOR* editor = get_database_editor();
    auto* competition = dynamic_cast<COMP*>(&shown);
    return editor && competition ? create_comp_history(*editor, competition) : nullptr;
}

COMPETITION_HISTORY_PANEL::TEAM_KIND COMPETITION_HISTORY_PANEL::find_team_kind()
{
    // The first team found decides for the whole history: entries are read in order and, within
    // each, the winner, runner-up and third. Hosts are left out, as they are national teams even
    // where they say nothing of the placings. A team without a club counts as national.
    for (int32_t index = 0; index < get_entry_count(); ++index) {
        const COMP_HISTORY* history = as_history(get_entry(index));
        for (int32_t place = 0; history && place < 3; ++place)
            if (const auto* team = dynamic_cast<const TEAM_BASE*>(history->get_team(place)))
                return team->get_club() ? CLUB_TEAMS : NATIONAL_TEAMS;
    }
    return NO_TEAMS;
}

// [SECTION] Rows

void COMPETITION_HISTORY_PANEL::prepare_table(TABLE& table)
{
    // The kind is stored here for store_pick to compare with later. With NO_TEAMS both tests hold,
    // so the stadium and the two hosts are all hidden.
    team_kind = find_team_kind();
    table.set_column_property(STADIUM, HIDDEN, TYPED_VALUE(team_kind != CLUB_TEAMS));
    table.set_column_property(HOST, HIDDEN, TYPED_VALUE(team_kind != NATIONAL_TEAMS));
    table.set_column_property(SECOND_HOST, HIDDEN, TYPED_VALUE(team_kind != NATIONAL_TEAMS));
}

void COMPETITION_HISTORY_PANEL::add_row(TABLE& table, int32_t row)
{
    // Only the widgets are built here, without any data; fill_row finds them again by the ids
    // given here and puts the entry's values in.
    PROPERTY_VALUE_LIST year;
    year.set(four_char_code("id  "), TYPED_VALUE(YEAR_BOX));
    // The event carries the row's entry number, which on_entry_message needs to tell one row's
    // year box from another's.
    year.set(EDIT_EVENT, row_event(YEAR_EVENT, row));
    STRING range;
    year.set(HINT, TYPED_VALUE(range.assign_translated("Range: 0-9999<COMMENT - hint of a year box>")));
    // Only a year can be typed, as in a person's history.
    if (WIDGET* box = table.create_cell_widget(YEAR, row, &EDIT_BOX::class_info(), year))
        keep_in_range(*box, new IS_NUMBER_ATTACHMENT, 0, HIGHEST_YEAR);
    STRING show_hint;
    STRING hide_hint;
    show_hint.assign_translated("show club list<COMMENT - hint of a button that opens a list to pick from>");
    hide_hint.assign_translated("hide club list<COMMENT - hint of a button that closes the list to pick from>");
    // Widgets are made for hidden columns too, so fill_row can treat every column alike.
    for (int32_t column = WINNER; column < COLUMN_COUNT; ++column) {
        auto* cell = dynamic_cast<CONTAINER*>(
            table.create_cell_widget(column, row, &GROUP_BOX::class_info(), PROPERTY_VALUE_LIST()));
        if (!cell)
            continue;
        // The name takes the cell's width but for the button at its right;
        // both keep to the cell's top and bottom.
        auto* across = new ARRANGE_HORIZONTAL_ATTACHMENT;
        across->set_property(ALIGNMENT, TYPED_VALUE(uint32_t(0x42)));
        across->set_property(GAP, TYPED_VALUE(int32_t(4)));
        across->set_property(OFFSET, TYPED_VALUE(int32_t(4)));
        cell->add_attachment(across, /*before=*/false);
        keep_children_to_cell_height(cell);
        const PICK_COLUMN& pick = pick_column(COLUMN(column));
        if (WIDGET* label = cell->create_child(&CLICKABLE_LABEL::class_info(), plain_link_label()))
            label->set_id(pick.label);
        PROPERTY_VALUE_LIST button;
        // The button sends the event of its own column, and on_entry_message finds the column
        // again from that event alone. The events in PICK_COLUMNS must therefore differ from each
        // other and from YEAR_EVENT.
        button.set(CLICK_EVENT, row_event(pick.event, row));
        button.set(HINT, TYPED_VALUE(show_hint));
        button.set(PRESSED_HINT, TYPED_VALUE(hide_hint));
        button.set(WIDTH, TYPED_VALUE(int32_t(20)));
        if (WIDGET* chooser_button = cell->create_child(&OPTION_TOGGLE_BUTTON::class_info(), button))
            chooser_button->set_id(pick.button);
    }
}

void COMPETITION_HISTORY_PANEL::fill_row(TABLE& table, int32_t row, DATABASE_RECORD& entry)
{
    // A record of another type leaves the row as it is.
    const COMP_HISTORY* history = as_history(&entry);
    if (!history)
        return;
    if (WIDGET* year = table.get_cell_widget(YEAR, row)) {
        set_widget_number_text(year, int32_t(int16_t(history->year)), WHEN_EMPTY::WRITE);
        // The number is given beside the text for sorting, since as text 900 would come after
        // 1900.
        year->set_property(SORT_VALUE, TYPED_VALUE(int32_t(int16_t(history->year))));
    }
    for (int32_t column = WINNER; column < COLUMN_COUNT; ++column) {
        auto* cell = dynamic_cast<CONTAINER*>(table.get_cell_widget(column, row));
        WIDGET* label = cell ? cell->find_child(pick_column(COLUMN(column)).label) : nullptr;
        if (!label)
            continue;
        // This is the nation in the host columns, not the stored team, so the link type chosen
        // below has to follow the same split of columns as shown_record.
        const DATABASE_RECORD* shown = shown_record(*history, COLUMN(column));
        if (column == STADIUM)
            RECORD_LINK_LABEL::set_link<RECORD_TYPE_STADIUM>(label, shown, "");
        else if (column >= HOST)
            RECORD_LINK_LABEL::set_link<RECORD_TYPE_NATION>(label, shown, "");
        else
            RECORD_LINK_LABEL::set_link<RECORD_TYPE_TEAM>(label, shown, "short");
        // A row is filled again after a pick is cleared, so the old name must go explicitly; the
        // cell copies this text just below.
        if (!shown)
            label->set_property(TEXT, TYPED_VALUE(STRING()));
        // The cell takes the label's text, so that the column sorts by it.
        cell->set_property(TEXT, label->get_property_value(TEXT));
    }
}

// [SECTION] Messages

bool COMPETITION_HISTORY_PANEL::is_entry_event(uint32_t id) const
{
    // This has to accept the same ids that on_entry_message handles, which is why both go through
    // PICK_COLUMNS.
    if (id == YEAR_EVENT)
        return true;
    for (const PICK_COLUMN& column : PICK_COLUMNS)
        if (id == column.event)
            return true;
    return false;
}

bool COMPETITION_HISTORY_PANEL::on_entry_message(uint32_t id, EVENT& event)
{
    // The number names an entry, not a row of the table, and is used with get_entry from here on.
    const int32_t index = event.get(ENTRY_INDEX).as_long();
    if (id == YEAR_EVENT)
        return store_year(index, event.get(TEXT).as_string(), &set_comp_history_year);
    for (int32_t column = WINNER; column < COLUMN_COUNT; ++column)
        if (id == pick_column(COLUMN(column)).event)
            return open_chooser(index, COLUMN(column));
    return false;
}

bool COMPETITION_HISTORY_PANEL::open_chooser(int32_t index, COLUMN column)
{
    // True is returned even when no picker opens, as the click has been dealt with either way.
    const COMP_HISTORY* history = as_history(get_entry(index));
    if (!history)
        return true;
    const int32_t list = pick_column(column).list;
    // Each list is fetched once and kept: the three placings share the team list and the two hosts
    // share the nation list.
    if (!lists[list])
        lists[list] = DATABASE_EDITOR::get_item_list(LIST_TYPES[list], LIST_TAGS[list]);
    // The team list is narrowed again on every opening, because the kind of team or the shown
    // competition may have changed since the last one.
    if (list == TEAMS)
        keep_to_team_kind(lists[list]);
    DATA_ITEM_DIALOG* dialog = open_entry_picker(lists[list], index);
    if (!dialog)
        return true;
    const DATABASE_RECORD* shown = shown_record(*history, column);
    dialog->set_property(ITEM_ID, TYPED_VALUE(pick_column(column).event));
    // The picker starts on the record the cell shows, by its table index, or on -1 for an empty
    // cell. For a host this is the nation's index, matching the nation list.
    dialog->set_property(SELECTION, TYPED_VALUE(shown ? shown->get_table_index() : int32_t(-1)));
    dialog->set_property(SHOW_CLEAR, TYPED_VALUE(true));
    // The column is noted only once a dialog exists. on_entry_picked stores into it and
    // entry_picker_closed releases its button.
    chooser_column = column;
    return true;
}

void COMPETITION_HISTORY_PANEL::keep_to_team_kind(DATA_ITEM_LIST* list)
{
    FILTER* filter = list ? list->get_filter() : nullptr;
    if (!filter)
        return;
    // The teams the history already names set the kind offered; a club
    // competition of a nation offers that nation's clubs only.
    TEAM_FILTER wanted(static_cast<uint8_t>(team_kind));
    // The kind reaches the filter above as a bare number, so the order of TEAM_KIND matters to it.
    // The nation rule is added for club teams alone, and a competition without a nation offers
    // clubs of all nations.
    const auto* competition = dynamic_cast<const COMP*>(get_record());
    const DATABASE_RECORD* nation = competition ? competition->get_nation() : nullptr;
    if (team_kind == CLUB_TEAMS && nation) {
        auto* rule = new TEAM_NATION_FILTER_RULE;
        rule->set_chosen_index(nation->get_table_index());
        wanted.add_rule(rule);
    }
    // The list keeps its own filter object and takes over the settings of the local one. It is
    // rebuilt at once, so the stale mark can be dropped afterwards; dropping it without the
    // rebuild would leave the former choice on offer.
    filter->copy_from(wanted);
    list->rebuild();
    list->set_stale(false);
}

void COMPETITION_HISTORY_PANEL::on_entry_picked(int32_t index, const EVENT& reply)
{
    // A reply reaches only the cell the picker was opened for.
    int32_t table_index = -1;
    // A reply without a usable answer stores nothing, which differs from an answer of -1, which
    // clears the cell.
    if (read_picked_index(reply, table_index))
        store_pick(index, chooser_column, table_index);
}

bool COMPETITION_HISTORY_PANEL::store_pick(int32_t index, COLUMN column, int32_t table_index)
{
    COMP_HISTORY* history = as_history(get_entry(index));
    DATABASE_EDITOR* editor = get_database_editor();
    // YEAR is turned away because it has no setter among PICK_COLUMNS. Nothing has been written up
    // to here.
    if (!history || !editor || column <= YEAR || column >= COLUMN_COUNT)
        return false;
    // The picked record and what it takes from the other cells, one step.
    EDIT_GROUP_MARKER group(editor->get_history(), /*record=*/true);
    TYPED_VALUE none(int32_t(-1));
    int32_t stored = table_index;
    if (column >= HOST) {
        // A host is the nation's own team.
        const auto* nation = dynamic_cast<const NATION*>(editor->find_record(RECORD_TYPE_NATION, table_index));
        // The index picked is one of the nation table and has to be turned into one of the team
        // table. If no nation or no such team is found, -1 is stored and the host becomes empty.
        const TEAM* team = nation ? nation->find_team_by_type(0) : nullptr;
        stored = team ? team->get_table_index() : -1;
        const COLUMN other = column == HOST ? SECOND_HOST : HOST;
        // One nation cannot fill both host cells, and the first host wins. With A as host and B as
        // second host, picking B as host clears the second host, while picking A as second host
        // leaves that cell empty. The test on stored keeps an empty pick from matching an empty
        // other host.
        if (stored >= 0 && history->get_team(team_place(other)) == team) {
            if (column == HOST) {
                const FIELD_SETTER clear_other = pick_column(other).setter;
                clear_other(*editor, history, &none, true);
            } else {
                stored = -1;
            }
        }
    }
    TYPED_VALUE value(stored);
    const FIELD_SETTER setter = pick_column(column).setter;
    setter(*editor, history, &value, true);
    // The place is read back after the setter has run, so the comparison uses what the entry
    // really holds. A cleared place skips the loop, as otherwise it would match the other empty
    // places.
    if (column <= THIRD && history->get_team(team_place(column))) {
        // A team stands once among the three places.
        for (int32_t place = WINNER; place <= THIRD; ++place) {
            if (place == column || history->get_team(team_place(COLUMN(place))) != history->get_team(team_place(column)))
                continue;
            const FIELD_SETTER clear_place = pick_column(COLUMN(place)).setter;
            clear_place(*editor, history, &none, true);
        }
    }
    // A pick can change the kind of the whole history, such as the first club entered in an empty
    // one, and then other columns have to show. The whole table is filled again in that case,
    // otherwise only this row.
    if (column <= THIRD && find_team_kind() != team_kind)
        fill_table();
    else
        refill_row(index);
    return true;
}

void COMPETITION_HISTORY_PANEL::entry_picker_closed()
{
    TABLE* table = get_table();
    // The row is looked up from the entry, since a pick may have filled the table again while the
    // picker was open. The test for a column beyond YEAR also keeps pick_column from being asked
    // for a row it lacks.
    const int32_t row = find_row_of_entry(get_picker_entry());
    auto* cell = table && row >= 0 && chooser_column > YEAR
        ? dynamic_cast<CONTAINER*>(table->get_cell_widget(chooser_column, row))
        : nullptr;
    if (WIDGET* button = cell ? cell->find_child(pick_column(chooser_column).button) : nullptr)
        button->set_property(PRESSED_IN, TYPED_VALUE(false));
    // YEAR stands for no open picker, so a stray answer after this is refused by store_pick.
    chooser_column = YEAR;
}
