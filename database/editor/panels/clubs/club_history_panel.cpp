/*
 * Shows the history lines of one club as table rows and turns each edit into the storing of a
 * whole line. A message arrives in on_widget_message, the handler builds the line's twelve items
 * from the current data, replaces the one that changed and passes the list to store_line, the one
 * way to the database setter. Edited lines are then read back into their row, while adding and
 * removing refill the table because places in the list may shift. That place, called entry, ties
 * everything together: it is the row's id, the index its events carry and the first item of the
 * stored list.
 */
#include "database/editor/panels/clubs/club_history_panel.h"
#include "database/editor/panels/clubs/table_cells.h"

#include "database/code/records/clubs/club.h"
#include "database/code/record_types.h"
#include "database/code/files/starting_data.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/panels/shared/page_question.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/table.h"
#include "ui/dialogs/question_dialogs.h"

using namespace widget_property;

namespace {

constexpr uint32_t DIVISION_LABEL = four_char_code("cwgt");
constexpr uint32_t DIVISION_TOGGLE = four_char_code("cotw");
constexpr uint32_t DIVISION_EVENT = four_char_code("cmob");
constexpr uint32_t CLEAR_CONFIRMED = four_char_code("clcn");

// The columns of figures: their events, the list item each stores and the
// range a typed number must keep. Column 1 is the division.
struct FIGURE_COLUMN {
    int32_t column;
    uint32_t event;
    int16_t item;
    int32_t highest;
};
// Column numbers and item numbers differ, so both are written out: column 7 reacts to 'sgof',
// stores item 9 and takes 0 to 500. Cells, events, refreshes and stores all read this table, so a
// new figure also needs its item in figure_of_line.
constexpr FIGURE_COLUMN FIGURE_COLUMNS[] = {
    { 0, four_char_code("styr"), CLUB_HISTORY_PANEL::YEAR, 9999 },
    { 2, four_char_code("spos"), 4, 50 },
    { 3, four_char_code("spld"), 5, 200 },
    { 4, four_char_code("swon"), 6, 200 },
    { 5, four_char_code("sdrw"), 7, 200 },
    { 6, four_char_code("slst"), 8, 200 },
    { 7, four_char_code("sgof"), 9, 500 },
    { 8, four_char_code("sgoa"), 10, 500 },
    { 9, four_char_code("spnt"), 11, 500 },
};

// Null means the event belongs to no figure column, which is how is_own_event and
// on_widget_message tell figures from the page's other ids.
const FIGURE_COLUMN* figure_of_event(uint32_t id)
{
    for (const FIGURE_COLUMN& figure : FIGURE_COLUMNS)
        if (figure.event == id)
            return &figure;
    return nullptr;
}

// The figures of a line as the list items hold them: the year unsigned,
// the five counts as signed bytes and the three totals as signed shorts.
int32_t figure_of_line(const STARTING_CLUB_HISTORY& line, int16_t item)
{
    switch (item) {
    case CLUB_HISTORY_PANEL::YEAR: return line.season_year;
    case 4: return int8_t(line.position);
    case 5: return int8_t(line.played);
    case 6: return int8_t(line.won);
    case 7: return int8_t(line.drawn);
    case 8: return int8_t(line.lost);
    case 9: return int16_t(line.goals_for);
    case 10: return int16_t(line.goals_against);
    case 11: return int16_t(line.points);
    }
    // Both callers pass items 3 to 11 only, and those have their cases above.
    return 0;
}

} // namespace

CLUB_HISTORY_PANEL::CLUB_HISTORY_PANEL() : KEPT_RECORD_PAGE(ON_INIT::KEEP_FIELDS), club(RECORD_TYPE_CLUB) { }

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(CLUB_HISTORY_PANEL, "clhp", "club history")

CLUB* CLUB_HISTORY_PANEL::get_club()
{
    // Null while no club is kept, so callers test the result before using it.
    return dynamic_cast<CLUB*>(club.get());
}

TABLE* CLUB_HISTORY_PANEL::get_table()
{
    return table.find_as<TABLE>(*this, TABLE_ID);
}

std::vector<STARTING_CLUB_HISTORY*> CLUB_HISTORY_PANEL::get_lines()
{
    const DATABASE_EDITOR* editor = get_database_editor();
    CLUB* shown = get_club();
    if (!editor || !shown)
        return {};
    // An index in this vector is the entry used by rows, events and stores. It holds only until
    // the next change of the list, so take the lines anew after a store.
    return records_of_class<STARTING_CLUB_HISTORY>(editor->find_club_history_records(shown));
}

DATA_ITEM_LIST* CLUB_HISTORY_PANEL::get_division_list()
{
    // Looked up on first need and kept; a null answer is not remembered, so the next call asks
    // again.
    if (!division_list)
        division_list = DATABASE_EDITOR::get_item_list(RECORD_TYPE_COMP, four_char_code("chcl"));
    return division_list;
}

TYPED_LIST CLUB_HISTORY_PANEL::build_line_values(int32_t entry)
{
    // The values must be added in the order of the ITEM enum, because with_item replaces an item
    // by its place. An entry outside the list gives a new line's values rather than an error,
    // which add_line relies on.
    const std::vector<STARTING_CLUB_HISTORY*> lines = get_lines();
    const STARTING_CLUB_HISTORY* line
        = entry >= 0 && entry < int32_t(lines.size()) ? lines[size_t(entry)] : nullptr;
    TYPED_LIST values;
    // The entry goes first; -1 tells the setter that the line is new.
    values.add_value(TYPED_VALUE(int16_t(line ? entry : -1)));
    values.add_value(TYPED_VALUE(false));
    const DATABASE_RECORD* division = line ? line->competition.get() : nullptr;
    // A division is stored as its table index, with -1 for none.
    values.add_value(TYPED_VALUE(division ? division->get_table_index() : int32_t(-1)));
    // Runs from item 3 to item 11, nine figures after the three items above, which makes twelve.
    for (int16_t item = YEAR; item < ITEM_COUNT; ++item)
        values.add_value(TYPED_VALUE(line ? figure_of_line(*line, item) : int32_t(0)));
    return values;
}

// [SECTION] Showing the club

bool CLUB_HISTORY_PANEL::set_record(const TYPED_VALUE& record)
{
    auto* shown = given_record<CLUB>(record);
    if (!shown)
        return false;
    // The club is set before the fill, since fill_table and get_lines read it through get_club.
    club.set(shown);
    return fill_table();
}

bool CLUB_HISTORY_PANEL::fill_table()
{
    TABLE* rows = get_table();
    if (!get_club() || !rows)
        return false;
    // The sort is taken off while rows are added, because add_row uses the entry as the row
    // number. Once it is put back the two may differ, and rows have to be found by id.
    const KEPT_SORT sort = empty_for_refill(*rows);
    const int32_t count = int32_t(get_lines().size());
    for (int32_t entry = 0; entry < count; ++entry)
        if (!add_row(entry) || !refresh_row(entry))
            return false;
    sort.put_back(*rows);
    // The refill can change the selection, so the button is brought up to date last.
    update_remove_button();
    return true;
}

bool CLUB_HISTORY_PANEL::add_row(int32_t entry)
{
    TABLE* rows = get_table();
    if (!rows)
        return false;
    for (const FIGURE_COLUMN& figure : FIGURE_COLUMNS)
        if (!add_number_cell(*rows, figure.column, entry, figure.event, entry, 0, figure.highest,
                range_hint(0, figure.highest)))
            return false;
    if (!add_link_cell(*rows, DIVISION_COLUMN, entry, DIVISION_LABEL, DIVISION_TOGGLE, DIVISION_EVENT, entry,
            "show division list", "hide division list"))
        return false;
    // The id has to be in place before refresh_row runs, which finds the row by it.
    return rows->set_row_property(entry, ITEM_ID, TYPED_VALUE(uint32_t(entry)));
}

bool CLUB_HISTORY_PANEL::refresh_row(int32_t entry)
{
    TABLE* rows = get_table();
    const std::vector<STARTING_CLUB_HISTORY*> lines = get_lines();
    if (!rows || entry < 0 || entry >= int32_t(lines.size()))
        return false;
    // In a sorted table the line at entry 2 may stand in row 0, so the row is looked up rather
    // than taken from the entry.
    const int32_t row = rows->find_row_by_id(uint32_t(entry));
    if (row < 0)
        return false;
    const STARTING_CLUB_HISTORY& line = *lines[size_t(entry)];
    for (const FIGURE_COLUMN& figure : FIGURE_COLUMNS) {
        WIDGET* cell = rows->get_cell_widget(figure.column, row);
        // One value feeds the text, SORT_VALUE and the table's sort key. They must stay equal,
        // since set_figure compares a typed number with SORT_VALUE to see whether anything
        // changed.
        const int32_t value = figure_of_line(line, figure.item);
        // A refused text gives way to the stored figure, 0 included.
        set_widget_text(cell, STRING(value));
        if (cell)
            cell->set_property(SORT_VALUE, TYPED_VALUE(value));
        // The table keeps the keys it learnt: it is told the new one.
        rows->set_cell_sort_key(figure.column, row, value, STRING());
    }
    return show_competition_cell(*rows, DIVISION_COLUMN, entry, DIVISION_LABEL, line.competition.get());
}

void CLUB_HISTORY_PANEL::update_remove_button()
{
    TABLE* rows = get_table();
    // A missing table counts as nothing selected and disables the button too.
    if (WIDGET* button = remove_button.find(*this, REMOVE_BUTTON))
        button->set_property(DISABLED, TYPED_VALUE(!rows || rows->count_selected_rows() == 0));
}

// [SECTION] Messages

bool CLUB_HISTORY_PANEL::is_own_event(uint32_t id) const
{
    // These ids and the figure events are the ones on_widget_message handles; keep the two in step
    // when adding one.
    switch (id) {
    case four_char_code("add "):
    case four_char_code("adit"):
    case four_char_code("canc"):
    case four_char_code("chts"):
    case four_char_code("cler"):
    case four_char_code("remv"):
    case CLEAR_CONFIRMED:
    case DIVISION_EVENT: return true;
    }
    return figure_of_event(id) != nullptr;
}

DATABASE_RECORD* CLUB_HISTORY_PANEL::kept_record()
{
    return get_club();
}

bool CLUB_HISTORY_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    // With no database or no club the message is answered with true and changes nothing, so the
    // handlers below start with a club.
    if (!is_database_loaded() || !get_club())
        return true;
    if (const FIGURE_COLUMN* figure = figure_of_event(widget_id))
        return set_figure(figure->column, event.get(INDEX).as_short(), event.get(TEXT).as_string());
    switch (widget_id) {
    case four_char_code("add "): return add_line();
    case four_char_code("remv"): return remove_selected_line();
    case four_char_code("cler"): confirm_clear(); return true;
    case CLEAR_CONFIRMED: return clear_lines();
    case four_char_code("chts"): update_remove_button(); return true;
    case DIVISION_EVENT: open_division_chooser(event.get(INDEX).as_long()); return true;
    case four_char_code("adit"):
        if (on_division_chosen(event))
            release_division_toggle(event);
        return true;
    case four_char_code("canc"): release_division_toggle(event); return true;
    }
    return false;
}

// [SECTION] Changes

bool CLUB_HISTORY_PANEL::store_line(const TYPED_LIST& values)
{
    DATABASE_EDITOR* editor = get_database_editor();
    CLUB* shown = get_club();
    if (!editor || !shown)
        return false;
    TYPED_VALUE value(values);
    // The items decide what happens: entry -1 adds a line, DELETE set to true removes one, and
    // otherwise the line at that entry is overwritten with all its figures.
    return set_club_history_row(*editor, shown, &value, /*record_undo=*/true);
}

bool CLUB_HISTORY_PANEL::set_figure(int32_t column, int32_t entry, const STRING& text)
{
    TABLE* rows = get_table();
    const int32_t row = rows ? rows->find_row_by_id(uint32_t(entry)) : -1;
    WIDGET* cell = row >= 0 ? rows->get_cell_widget(column, row) : nullptr;
    const FIGURE_COLUMN* figure = nullptr;
    // Turns the table column into its figure, whose item and range are needed below. A column
    // without one, such as the division's, ends in false.
    for (const FIGURE_COLUMN& candidate : FIGURE_COLUMNS)
        if (candidate.column == column)
            figure = &candidate;
    if (!cell || !figure)
        return false;
    int32_t number = 0;
    // For the position column 50 is the highest number: "51" is refused and the row shown again,
    // while "12" goes on to be stored as item 4.
    if (!read_typed_number(text, 0, figure->highest, number))
        return refresh_row(entry);
    // The number the cell stands for already: nothing to record.
    if (number == cell->get_property_value(SORT_VALUE).as_long())
        return true;
    // The result is not tested, because the refresh reads the line back and so shows the old
    // figure if the store failed.
    store_line(with_item(build_line_values(entry), figure->item, TYPED_VALUE(number)));
    if (!refresh_row(entry))
        return false;
    // The changed row takes its place in the table's sort again.
    sort_again(*rows);
    return true;
}

bool CLUB_HISTORY_PANEL::add_line()
{
    // Entry -1 lies outside any list, so the values are those of an empty new line. The table is
    // refilled afterwards so that its ids match the list again.
    if (!get_table() || !store_line(build_line_values(-1)))
        return false;
    return fill_table();
}

bool CLUB_HISTORY_PANEL::remove_selected_line()
{
    TABLE* rows = get_table();
    if (!rows || rows->count_selected_rows() == 0)
        return false;
    // Takes the row's id, not its row number, so the right line goes from a sorted table. Only the
    // first selected row is removed.
    const int32_t entry = int32_t(rows->get_first_selected_row_id());
    // Removing entry 2 of five turns entries 3 and 4 into 2 and 3, so the refill has to give the
    // rows new ids.
    if (!store_line(with_item(build_line_values(entry), DELETE, TYPED_VALUE(true))))
        return false;
    return fill_table();
}

void CLUB_HISTORY_PANEL::confirm_clear()
{
    STRING title;
    STRING text;
    title.assign_translated("Clear Club History");
    text.assign_translated("Are you sure you want to clear the entire history for <%club#1-short>?");
    text.substitute_client(1, get_club(), NO_LINK_KIND);
    // Only asks; the clearing starts when the yes reply comes back as CLEAR_CONFIRMED through
    // on_widget_message.
    ask_page_question(*this, title, text, CLEAR_CONFIRMED);
}

bool CLUB_HISTORY_PANEL::clear_lines()
{
    // The whole history cleared is one undo step.
    EDIT_GROUP_MARKER together(get_edit_history(), /*record=*/true);
    // Goes from last to first so that the entries still to be removed keep their places: three
    // lines go as 2, 1, 0. An empty history skips the loop and just refills.
    for (int32_t entry = int32_t(get_lines().size()) - 1; entry >= 0; --entry)
        if (!store_line(with_item(build_line_values(entry), DELETE, TYPED_VALUE(true))))
            return false;
    return fill_table();
}

// [SECTION] The division picker

void CLUB_HISTORY_PANEL::open_division_chooser(int32_t entry)
{
    // The entry goes along with the picker, so that its reply can name the line again through
    // entry_of_link_cell_picker.
    open_link_cell_picker(get_division_list(), *this, entry);
}

bool CLUB_HISTORY_PANEL::on_division_chosen(EVENT& event)
{
    const int32_t entry = entry_of_link_cell_picker(event);
    // A negative entry means the event names no row, so nothing is stored.
    if (entry < 0)
        return false;
    const std::vector<int32_t> picked = read_picked_records(event);
    // An empty list is no answer at all and leaves the line alone, unlike a list holding -1.
    if (picked.empty())
        return false;
    // -1 when nothing was picked: the line's division is cleared.
    const int32_t division = picked.front();
    if (!store_line(with_item(build_line_values(entry), DIVISION, TYPED_VALUE(division))))
        return false;
    return refresh_row(entry);
}

// Serves both a stored choice and a cancelled picker.
void CLUB_HISTORY_PANEL::release_division_toggle(EVENT& event)
{
    const int32_t entry = entry_of_link_cell_picker(event);
    if (TABLE* rows = get_table(); rows && entry >= 0)
        release_link_toggle(*rows, DIVISION_COLUMN, entry, DIVISION_TOGGLE);
}
