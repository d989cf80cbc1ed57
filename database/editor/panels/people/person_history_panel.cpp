/*
 * Shows one person's season lines as rows of a table and turns what is typed, ticked or picked
 * there into setter calls on those lines. The base page keeps the entries and calls the hooks
 * here: collect_entries finds the lines, add_row builds a row's widgets, fill_row brings them in
 * line with the record. An edit returns through on_entry_message, is stored by store or
 * store_year, and refills its row. The changed flag gathers edits until hand_back writes the lines
 * as one list. That must happen while the page still holds the old person, so leaving and saving
 * hand back before they forget him.
 */
#include "database/editor/panels/people/person_history_panel.h"

#include "database/code/database.h"
#include "database/code/files/histories.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_messages.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/panels/shared/money_field.h"
#include "database/editor/setters/playing_history_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/option_toggle_button.h"
#include "database/editor/widgets/is_cash_attachment.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/attachments/arrange_attachment.h"
#include "ui/attachments/centre_in_parent_attachment.h"
#include "ui/attachments/is_number_attachment.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/table.h"
#include "ui/widgets/group_box.h"

#include <cstdint>

using namespace widget_property;

namespace {

constexpr PROPERTY_CODE SECOND_HINT = four_char_code("hnt2");
constexpr PROPERTY_CODE RETURN_EVENT = four_char_code("rtev");
constexpr PROPERTY_CODE SINGLE_LINE = four_char_code("mlti");

// The same event ids serve all rows: row_event ties an id to its row, and on_entry_message gets
// the line back as an entry index. BEFORE_SAVE is different: it concerns the page as a whole and
// is taken in handle_message.
constexpr uint32_t YEAR_EVENT = four_char_code("styr");
constexpr uint32_t TEAM_BOX_EVENT = four_char_code("stcv");
constexpr uint32_t TEAM_CHOOSER_EVENT = four_char_code("clob");
constexpr uint32_t FEE_BOX_EVENT = four_char_code("stfv");
constexpr uint32_t FEE_EVENT = four_char_code("stfe");
constexpr uint32_t ON_LOAN_EVENT = four_char_code("stol");
constexpr uint32_t APPEARANCES_BOX_EVENT = four_char_code("stav");
constexpr uint32_t APPEARANCES_EVENT = four_char_code("stap");
constexpr uint32_t GOALS_BOX_EVENT = four_char_code("stgv");
constexpr uint32_t GOALS_EVENT = four_char_code("stgl");
constexpr uint32_t BEFORE_SAVE = four_char_code("dbbs");

// Child ids inside a cell. They repeat in every row, so a child has to be looked up through its
// own cell, as get_cell_child and fill_row do; a search from the page could not tell the rows
// apart.
constexpr uint32_t TEAM_BOX = four_char_code("cbvw");
constexpr uint32_t TEAM_LABEL = four_char_code("cwgt");
constexpr uint32_t TEAM_TOGGLE = four_char_code("cotw");
constexpr uint32_t FEE_BOX = four_char_code("fvwg");
constexpr uint32_t FEE = four_char_code("fwgt");
constexpr uint32_t ON_LOAN_BOX = four_char_code("owgt");

// Layout flags of the cells' attachments.
constexpr int32_t LEFT_AND_EXTEND = 0x41;
// From the left, the middle one of the row taking the room the others
// leave: the team's name between its box and its toggle.
constexpr int32_t MIDDLE_EXTENDED = 0x50;
constexpr int32_t VERTICAL = 0x0C;
constexpr int32_t ALL_SIDES = 0x0F;

constexpr const char* UNKNOWN_TEAM = "Unknown<COMMENT - a playing-history line without a team>";
constexpr uint32_t UNREAD_WORDS = four_char_code("unrd");
constexpr const char* UNREAD_TEXT = "His seasons could not be read from the history files.<COMMENT - under a person's "
                                    "playing history whose list in the history files does not read>";

// Appearances and goals: a box ticked while counted, and the count.
struct COUNT_COLUMN {
    PERSON_HISTORY_PANEL::COLUMN column;
    uint32_t box;
    uint32_t box_event;
    uint32_t count;
    uint32_t count_event;
    FIELD_SETTER setter;
    // Used for reading only, in fill_row. Writing goes through the setter, so that the edit passes
    // through the database editor and can be undone.
    uint8_t PLAYING_HISTORY::*field;
};

// Drives building, filling and storing of both count columns. is_entry_event lists its ids
// separately, so a column added here needs its two event ids there as well.
const COUNT_COLUMN COUNTS[] = {
    { PERSON_HISTORY_PANEL::APPEARANCES_COLUMN, four_char_code("avwg"), APPEARANCES_BOX_EVENT, four_char_code("apwg"),
        APPEARANCES_EVENT, &set_playing_history_appearances, &PLAYING_HISTORY::second_byte },
    { PERSON_HISTORY_PANEL::GOALS_COLUMN, four_char_code("gvwg"), GOALS_BOX_EVENT, four_char_code("gowg"), GOALS_EVENT,
        &set_playing_history_goals, &PLAYING_HISTORY::third_byte },
};

const ENTRY_TABLE_PAGE::IDS HISTORY_IDS = {
    four_char_code("htbl"),
    four_char_code("delt"),
    four_char_code("add "),
    four_char_code("remv"),
    four_char_code("phts"),
    four_char_code("cler"),
    four_char_code("clec"),
    "Clear playing history<COMMENT - title of the question before a person's whole playing history is deleted>",
    "Are you sure you want to clear the history?<COMMENT - question before a person's whole playing history is "
    "deleted>",
};

PLAYING_HISTORY* as_line(DATABASE_RECORD* record)
{
    // Gives null for a null record as well as for a record of another type, so callers have one
    // test to make.
    return dynamic_cast<PLAYING_HISTORY*>(record);
}

// A check box centred across the row's height (or, alone in its cell,
// `alignment` all, in the middle of it).
WIDGET* make_check_box(CONTAINER& cell, uint32_t id, const TYPED_VALUE& clicked, int32_t alignment = VERTICAL)
{
    PROPERTY_VALUE_LIST box;
    box.set(four_char_code("id  "), TYPED_VALUE(id));
    box.set(CLICK_EVENT, clicked);
    box.set(AUTO_SIZE, TYPED_VALUE(int32_t(12)));
    box.set(WIDTH, TYPED_VALUE(int32_t(15)));
    WIDGET* made = cell.create_child(&CHECK_BOX::class_info(), box);
    if (made) {
        auto* centred = new CENTRE_IN_PARENT_ATTACHMENT;
        centred->set_property(ALIGNMENT, TYPED_VALUE(alignment));
        made->add_attachment(centred, /*before=*/true);
    }
    return made;
}

// An edit box sending `edited` when an edit ends (Return, or the focus
// leaving it), taking numbers (or amounts, with a cash validator) from low
// to high only.
template <typename VALIDATOR>
WIDGET* make_edit_box(CONTAINER& cell, uint32_t id, const TYPED_VALUE& edited, int32_t low, int32_t high)
{
    // EDIT_EVENT and RETURN_EVENT carry the same event, so both ways of ending an edit reach the
    // same case of on_entry_message.
    PROPERTY_VALUE_LIST box;
    box.set(four_char_code("id  "), TYPED_VALUE(id));
    box.set(EDIT_EVENT, edited);
    box.set(RETURN_EVENT, edited);
    WIDGET* made = cell.create_child(&EDIT_BOX::class_info(), box);
    if (!made)
        return nullptr;
    keep_in_range(*made, new VALIDATOR, low, high);
    keep_to_row_height(made);
    return made;
}

} // namespace

PERSON_HISTORY_PANEL::PERSON_HISTORY_PANEL()
    : ENTRY_TABLE_PAGE(RECORD_TYPE_PERSON, RECORD_TYPE_PLAYING_HISTORY, HISTORY_IDS)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_HISTORY_PANEL, "phsp", "person history")

PERSON* PERSON_HISTORY_PANEL::get_person()
{
    // Null while no person is shown; hand_back and show_whether_seasons_read rely on that to do
    // nothing.
    return dynamic_cast<PERSON*>(get_record());
}

PLAYING_HISTORY* PERSON_HISTORY_PANEL::get_line(int32_t index)
{
    // The index counts entries, not table rows. The result can be null, and the callers test it
    // before they touch the line.
    return as_line(get_entry(index));
}

WIDGET* PERSON_HISTORY_PANEL::get_cell_child(int32_t index, COLUMN column, uint32_t id)
{
    TABLE* table = get_table();
    // Entry order and row order are separate things, since the cells carry sort values; the index
    // has to be translated before the table is asked. A negative row means that no row shows the
    // entry.
    const int32_t row = find_row_of_entry(index);
    WIDGET* cell = table && row >= 0 ? table->get_cell_widget(column, row) : nullptr;
    // Id 0 is answered before the cast to CONTAINER, so it also works for the year, whose cell is
    // the edit box itself and has no children to search.
    if (id == 0 || !cell)
        return cell;
    auto* group = dynamic_cast<CONTAINER*>(cell);
    return group ? group->find_child(id) : nullptr;
}

// [SECTION] The person and his lines

bool PERSON_HISTORY_PANEL::set_record(const TYPED_VALUE& record)
{
    auto* person = given_record<PERSON>(record);
    // Showing the same person again skips this block: his pending changes stay flagged and his
    // lines are not handed back in the middle of editing.
    if (person && person != get_record()) {
        // Has to come before forget_record and the base's set_record: hand_back takes both the
        // person and his lines from what the page still holds.
        leave_record();
        forget_record();
        // hand_back returns early, flag untouched, when there is no editor or person. Clearing it
        // here keeps a leftover flag from causing a write for the new person.
        changed = false;
        // Lines not read yet come from the history files into the table,
        // where the page finds them from now on: reading the files again
        // after the page deleted every line would bring them back.
        if (DATABASE_EDITOR* editor = get_database_editor())
            delete editor->get_playing_history(person);
    }
    const bool result = ENTRY_TABLE_PAGE::set_record(record);
    // Has to follow the base's set_record, because it asks get_person for the person now shown.
    show_whether_seasons_read();
    return result;
}

void PERSON_HISTORY_PANEL::show_whether_seasons_read()
{
    WIDGET* words = unread_words.find(*this, UNREAD_WORDS);
    const DATABASE_EDITOR* editor = get_database_editor();
    PERSON* person = get_person();
    if (!words || !editor || !person)
        return;
    // An empty table says nothing of why it is empty: a list the files
    // could not give is told apart from a person without seasons.
    const bool unread = editor->is_history_not_read(person->get_unique_id());
    set_widget_text(words, unread ? translated_text(UNREAD_TEXT) : STRING());
    if (unread)
        words->show();
    else
        words->hide();
}

std::vector<DATABASE_RECORD*> PERSON_HISTORY_PANEL::collect_entries(DATABASE_RECORD& shown)
{
    std::vector<DATABASE_RECORD*> lines;
    DATABASE* database = get_database();
    if (!database)
        return lines;
    // Walks the whole playing-history table, which holds the lines of all people, so the cost
    // grows with the database and not with the person. The lines come in table order, and the
    // vector merely points at records the table holds.
    const DATABASE_TABLE<PLAYING_HISTORY>* table = database->get_playing_history_table();
    for (int32_t i = 0; i < table->get_count(); ++i) {
        PLAYING_HISTORY* line = table->get(i);
        // A slot may be empty, hence the null test. The person is matched by address, so namesakes
        // are not mixed up.
        if (line && line->get_person() == &shown)
            lines.push_back(line);
    }
    return lines;
}

bool PERSON_HISTORY_PANEL::is_empty_entry(const DATABASE_RECORD& entry) const
{
    // Only a line the user gave nothing: a team, a fee, a loan or a count
    // given keeps the line, year or not; the files hold it as they hold any
    // other.
    const auto* line = dynamic_cast<const PLAYING_HISTORY*>(&entry);
    // A record of another type gives false, so it does not count as an empty line.
    return line && is_season_given_nothing(*line);
}

DATABASE_RECORD* PERSON_HISTORY_PANEL::create_entry(DATABASE_RECORD& shown)
{
    DATABASE_EDITOR* editor = get_database_editor();
    PLAYING_HISTORY* line = editor ? add_playing_history_line(*editor, dynamic_cast<PERSON*>(&shown)) : nullptr;
    // A failed add leaves the flag as it was, and a successful one cannot clear an earlier change.
    changed = changed || line;
    return line;
}

void PERSON_HISTORY_PANEL::leave_record()
{
    // The base goes first: a line deleted on leaving raises the flag through entry_deleted, and
    // hand_back should see both that flag and the entries that remain.
    ENTRY_TABLE_PAGE::leave_record();
    hand_back();
}

void PERSON_HISTORY_PANEL::hand_back()
{
    DATABASE_EDITOR* editor = get_database_editor();
    PERSON* person = get_person();
    // With nothing changed the list is not written, so merely looking through people leaves their
    // files and career totals alone.
    if (!changed || !editor || !person)
        return;
    PLAYING_HISTORY_LIST list;
    // Entries without a line are skipped; the others go in entry order, whatever order the rows
    // are shown in.
    for (int32_t index = 0; index < get_entry_count(); ++index)
        if (PLAYING_HISTORY* line = get_line(index))
            list.add(line);
    (void)editor->write_playing_history(person, &list);
    // A second call before the next edit does nothing, so leaving the page after a save does not
    // write the same list again.
    changed = false;
}

// [SECTION] Rows

void PERSON_HISTORY_PANEL::add_row(TABLE& table, int32_t row)
{
    // add_row builds widgets in their state for a line given nothing; what the line holds is put
    // in by fill_row. The row number goes into the events here, once, at creation.
    PROPERTY_VALUE_LIST year;
    year.set(EDIT_EVENT, row_event(YEAR_EVENT, row));
    year.set(RETURN_EVENT, row_event(YEAR_EVENT, row));
    year.set(HINT, TYPED_VALUE(translated_text("Range: 0-9999")));
    // The edit box is the cell itself, with no container around it, so fill_row reaches it with
    // get_cell_widget and not through a child id.
    if (WIDGET* box = table.create_cell_widget(YEAR_COLUMN, row, &EDIT_BOX::class_info(), year))
        keep_in_range(*box, new IS_NUMBER_ATTACHMENT, 0, 9999);

    if (CONTAINER* team = make_row_cell(table, TEAM_COLUMN, row, MIDDLE_EXTENDED)) {
        make_check_box(*team, TEAM_BOX, row_event(TEAM_BOX_EVENT, row));
        PROPERTY_VALUE_LIST label;
        label.set(four_char_code("id  "), TYPED_VALUE(TEAM_LABEL));
        label.set(SINGLE_LINE, TYPED_VALUE(false));
        label.set(four_char_code("aprn"), TYPED_VALUE(int32_t(0)));
        // Label disabled, text unknown and toggle hidden together make up the state without a
        // team; fill_row opens label and toggle together once there is a team or the box is
        // ticked.
        label.set(DISABLED, TYPED_VALUE(true));
        label.set(TEXT, TYPED_VALUE(translated_text(UNKNOWN_TEAM)));
        keep_to_row_height(team->create_child(&CLICKABLE_LABEL::class_info(), label));
        PROPERTY_VALUE_LIST toggle;
        toggle.set(four_char_code("id  "), TYPED_VALUE(TEAM_TOGGLE));
        toggle.set(CLICK_EVENT, row_event(TEAM_CHOOSER_EVENT, row));
        toggle.set(HIDDEN, TYPED_VALUE(true));
        toggle.set(WIDTH, TYPED_VALUE(int32_t(20)));
        toggle.set(HINT, TYPED_VALUE(translated_text("show club list")));
        toggle.set(SECOND_HINT, TYPED_VALUE(translated_text("hide club list")));
        keep_to_row_height(team->create_child(&OPTION_TOGGLE_BUTTON::class_info(), toggle));
    }

    if (CONTAINER* fee = make_row_cell(table, FEE_COLUMN, row, LEFT_AND_EXTEND)) {
        make_check_box(*fee, FEE_BOX, row_event(FEE_BOX_EVENT, row));
        // The lower limit is NO_FEE, -1, so the value meaning no fee passes the range check, while
        // 0 remains a real fee.
        if (WIDGET* box = make_edit_box<IS_CASH_ATTACHMENT>(*fee, FEE, row_event(FEE_EVENT, row), NO_FEE, HIGHEST_FEE)) {
            box->set_property(DISABLED, TYPED_VALUE(true));
            refresh_unset_money_field(box, MONEY_HINT::SIGNED_UPPER);
        }
    }

    // This cell holds nothing but its check box, so it is a plain group box with the box centred
    // both ways, without the row layout of the other cells.
    auto* on_loan = dynamic_cast<CONTAINER*>(
        table.create_cell_widget(ON_LOAN_COLUMN, row, &GROUP_BOX::class_info(), PROPERTY_VALUE_LIST()));
    if (on_loan)
        make_check_box(*on_loan, ON_LOAN_BOX, row_event(ON_LOAN_EVENT, row), ALL_SIDES);

    for (const COUNT_COLUMN& count : COUNTS) {
        CONTAINER* cell = make_row_cell(table, count.column, row, LEFT_AND_EXTEND);
        if (!cell)
            continue;
        make_check_box(*cell, count.box, row_event(count.box_event, row));
        if (WIDGET* box = make_edit_box<IS_NUMBER_ATTACHMENT>(
                *cell, count.count, row_event(count.count_event, row), 0, HIGHEST_COUNT)) {
            box->set_property(TEXT, TYPED_VALUE("0"));
            box->set_property(HINT, TYPED_VALUE(translated_text("Range: 0-99")));
        }
    }
}

void PERSON_HISTORY_PANEL::fill_row(TABLE& table, int32_t row, DATABASE_RECORD& entry)
{
    // Runs again after edits, refused ones included, so it must bring the widgets to the line's
    // values from whatever state they are in.
    PLAYING_HISTORY* line = as_line(&entry);
    if (!line)
        return;
    // Null for the year column, whose cell is no container. The row is known here, so no
    // translation from an entry index is needed, unlike in get_cell_child.
    const auto group = [&](COLUMN column) { return dynamic_cast<CONTAINER*>(table.get_cell_widget(column, row)); };
    const auto child = [&](COLUMN column, uint32_t id) {
        CONTAINER* cell = group(column);
        return cell ? cell->find_child(id) : nullptr;
    };

    // A year not given yet (a new line holds 1900) shows empty.
    const int32_t year = int16_t(line->year);
    if (WIDGET* box = table.get_cell_widget(YEAR_COLUMN, row)) {
        if (year <= LAST_UNSET_YEAR)
            set_widget_text(box, STRING());
        else
            set_widget_number_text(box, year, WHEN_EMPTY::WRITE);
        // The stored number, not the text, is given for sorting: a line holding 1900 shows empty
        // but still has a place before 1901.
        box->set_property(SORT_VALUE, TYPED_VALUE(year));
    }

    // A box the user has just ticked stays ticked until a team is picked.
    const DATABASE_RECORD* team = dynamic_cast<const TEAM*>(line->get_team());
    WIDGET* team_box = child(TEAM_COLUMN, TEAM_BOX);
    // Set but not cleared here: without a team the tick is the user's own, and clearing it would
    // close the chooser's toggle before he could pick.
    if (team_box && team)
        team_box->set_property(PRESSED_IN, TYPED_VALUE(true));
    // Three cases follow: a team gives its link; a tick without a team gives an open label and
    // toggle but no link; neither gives the unknown text, a disabled label and a hidden toggle.
    const bool team_shown = team || (team_box && team_box->get_property_value(PRESSED_IN).as_bool());
    if (WIDGET* label = child(TEAM_COLUMN, TEAM_LABEL)) {
        if (team)
            RECORD_LINK_LABEL::set_link<RECORD_TYPE_TEAM>(label, team, "short");
        else
            RECORD_LINK_LABEL::clear_record_link(label);
        if (!team_shown)
            set_widget_text(label, translated_text(UNKNOWN_TEAM));
        label->set_property(DISABLED, TYPED_VALUE(!team_shown));
        // Must come after the label's text is settled, since that text is the sort value; taken
        // earlier, the row would sort by the team shown before.
        if (CONTAINER* cell = group(TEAM_COLUMN))
            cell->set_property(SORT_VALUE, label->get_property_value(TEXT));
    }
    if (WIDGET* toggle = child(TEAM_COLUMN, TEAM_TOGGLE))
        toggle->set_property(HIDDEN, TYPED_VALUE(!team_shown));

    // Likewise a fee box just ticked opens the amount, still without a fee.
    WIDGET* fee_box = child(FEE_COLUMN, FEE_BOX);
    // A fee of 0 counts as a fee, because 0 > -1: the box is ticked and the amount shown. Just -1
    // and below mean none.
    const bool has_fee = line->value > NO_FEE;
    if (fee_box && has_fee)
        fee_box->set_property(VALUE, TYPED_VALUE(true));
    const bool fee_shown = has_fee || (fee_box && fee_box->get_property_value(VALUE).as_bool());
    if (WIDGET* fee = child(FEE_COLUMN, FEE)) {
        fee->set_property(DISABLED, TYPED_VALUE(!fee_shown));
        if (has_fee)
            refresh_money_field(fee, line->value, MONEY_HINT::SIGNED_UPPER);
        else
            refresh_unset_money_field(fee, MONEY_HINT::SIGNED_UPPER);
    }
    if (CONTAINER* cell = group(FEE_COLUMN))
        cell->set_property(SORT_VALUE, TYPED_VALUE(line->value));

    // Set both ways, unlike the team and fee boxes: the click is stored at once, so the line alone
    // decides the tick.
    if (WIDGET* box = child(ON_LOAN_COLUMN, ON_LOAN_BOX))
        box->set_property(PRESSED_IN, TYPED_VALUE(line->first_byte != 0));
    if (CONTAINER* cell = group(ON_LOAN_COLUMN))
        cell->set_property(SORT_VALUE, TYPED_VALUE(int32_t(line->first_byte)));

    for (const COUNT_COLUMN& count : COUNTS) {
        const uint8_t value = line->*count.field;
        // 0 and not counted differ: 0 shows "0" in an open field, 255 shows "-" in a disabled one.
        // Ticking stores 0 straight away, so the box can follow the line without remembering a
        // tick.
        const bool counted = value != NOT_COUNTED;
        if (WIDGET* box = child(count.column, count.box))
            box->set_property(VALUE, TYPED_VALUE(counted));
        if (WIDGET* box = child(count.column, count.count)) {
            if (counted)
                set_widget_number_text(box, value, WHEN_EMPTY::WRITE);
            else
                set_widget_text(box, STRING("-"));
            box->set_property(DISABLED, TYPED_VALUE(!counted));
        }
        // A count not taken sorts as 0; its stored 255 would put it above the highest real count,
        // 99.
        if (CONTAINER* cell = group(count.column))
            cell->set_property(SORT_VALUE, TYPED_VALUE(counted ? int32_t(value) : int32_t(0)));
    }
}

// [SECTION] Messages

bool PERSON_HISTORY_PANEL::handle_message(uint32_t id, EVENT& event)
{
    if (id == BEFORE_SAVE) {
        // What the page changed goes to the files, every line kept: the save
        // leaves a line given nothing out of them, and takes nothing the
        // steps name away from the table. It sorts and compacts the tables:
        // the rows let go of their lines until the screen shows the person
        // again.
        hand_back();
        forget_record();
        // An open picker was opened for an entry the page has just let go, so its reply would have
        // no line to reach.
        close_entry_picker();
    }
    // The base gets the message too, whether or not it was handled above.
    return ENTRY_TABLE_PAGE::handle_message(id, event);
}

bool PERSON_HISTORY_PANEL::is_entry_event(uint32_t id) const
{
    // An id handled in on_entry_message has to be listed here as well, the count ids included,
    // even though those are handled through COUNTS.
    switch (id) {
    case YEAR_EVENT:
    case TEAM_BOX_EVENT:
    case TEAM_CHOOSER_EVENT:
    case FEE_BOX_EVENT:
    case FEE_EVENT:
    case ON_LOAN_EVENT:
    case APPEARANCES_BOX_EVENT:
    case APPEARANCES_EVENT:
    case GOALS_BOX_EVENT:
    case GOALS_EVENT: return true;
    }
    return false;
}

bool PERSON_HISTORY_PANEL::on_entry_message(uint32_t id, EVENT& event)
{
    // Read once for all cases: edit events use the text, ticks use the value, and the team chooser
    // needs just the index.
    const int32_t index = event.get(ENTRY_INDEX).as_long();
    const bool ticked = event.get(VALUE).as_bool();
    const STRING text = event.get(TEXT).as_string();
    switch (id) {
    case YEAR_EVENT: {
        PLAYING_HISTORY* line = get_line(index);
        if (!line)
            return false;
        // The outcome of store_year is judged by comparing the year before and after, so typing
        // 1998 over 1998, or a text that stores nothing, does not mark the person as changed.
        const uint16_t before = line->year;
        store_year(index, text, &set_playing_history_year);
        changed = changed || line->year != before;
        return true;
    }
    case TEAM_BOX_EVENT: return tick_team(index, ticked);
    case TEAM_CHOOSER_EVENT: return open_team_chooser(index);
    case FEE_BOX_EVENT:
        // Ticked, the amount opens; nothing is stored until one is typed.
        return ticked ? refill_row(index) : store(index, &set_playing_history_fee, TYPED_VALUE(NO_FEE));
    case FEE_EVENT: return store_fee(index, text);
    case ON_LOAN_EVENT: return store(index, &set_playing_history_on_loan, TYPED_VALUE(ticked));
    }
    for (const COUNT_COLUMN& count : COUNTS) {
        // Ticking stores 0 and unticking 255. For example, unticking a line with 12 goals stores
        // 255, and the refill then shows "-"; ticking again starts from 0, not from 12.
        if (id == count.box_event)
            return store(index, count.setter, TYPED_VALUE(int32_t(ticked ? 0 : NOT_COUNTED)));
        if (id == count.count_event)
            return store_count(index, count.setter, text);
    }
    return false;
}

// [SECTION] Changes

bool PERSON_HISTORY_PANEL::store(int32_t index, FIELD_SETTER setter, TYPED_VALUE value)
{
    PLAYING_HISTORY* line = get_line(index);
    if (!line)
        return false;
    // The flag rises only when the setter reports success. The final argument asks for the edit to
    // be recorded for undo.
    if (setter(*get_database_editor(), line, &value, true))
        changed = true;
    // Done even when the setter refuses, so the widgets go back to what the line really holds.
    refill_row(index);
    return true;
}

bool PERSON_HISTORY_PANEL::store_count(int32_t index, FIELD_SETTER setter, const STRING& text)
{
    int32_t count = 0;
    // A text outside 0 to 99, such as "120", stores nothing and the row shows the old count again.
    // As 255 is out of range, not counted cannot be typed, just unticked.
    if (!read_typed_number(text, 0, HIGHEST_COUNT, count))
        return refill_row(index);
    return store(index, setter, TYPED_VALUE(count));
}

bool PERSON_HISTORY_PANEL::store_fee(int32_t index, const STRING& text)
{
    int32_t fee = 0;
    // The money reader takes no limits, so the range is tested here: -5 and 2000000001 are
    // refused, 0 is a fee, and -1 passes and stores no fee.
    if (!read_typed_money(text, fee) || fee < NO_FEE || fee > HIGHEST_FEE)
        return refill_row(index);
    return store(index, &set_playing_history_fee, TYPED_VALUE(fee));
}

bool PERSON_HISTORY_PANEL::tick_team(int32_t index, bool ticked)
{
    if (!get_line(index))
        return false;
    // Ticked, the label and the chooser open; nothing is stored until a
    // team is picked.
    if (ticked)
        return refill_row(index);
    // A team index of -1 takes the team off the line. The refill then finds neither team nor tick,
    // so the label returns to the unknown text and the toggle hides.
    return store(index, &set_playing_history_team, TYPED_VALUE(int32_t(-1)));
}

bool PERSON_HISTORY_PANEL::open_team_chooser(int32_t index)
{
    PLAYING_HISTORY* line = get_line(index);
    if (!line)
        return false;
    // Fetched on first use and kept in the page, so all rows and later openings share one team
    // list.
    if (!teams)
        teams = DATABASE_EDITOR::get_item_list(RECORD_TYPE_TEAM, four_char_code("phcl"));
    // The picker remembers the entry index; the choice comes back through on_entry_picked, and
    // entry_picker_closed uses the same index to find the toggle.
    open_entry_picker(teams, index);
    return true;
}

void PERSON_HISTORY_PANEL::on_entry_picked(int32_t index, const EVENT& reply)
{
    // A reply reaches only the line the picker was opened for.
    int32_t team_index = -1;
    if (!get_line(index) || !read_picked_index(reply, team_index))
        return;
    const DATABASE_EDITOR* editor = get_database_editor();
    // Nothing picked, or a place that holds no team: the line keeps its own.
    if (dynamic_cast<TEAM*>(editor->find_record(RECORD_TYPE_TEAM, team_index)))
        store(index, &set_playing_history_team, TYPED_VALUE(team_index));
}

void PERSON_HISTORY_PANEL::entry_picker_closed()
{
    // The entry is turned into its present row at this moment, since rows may have been reordered
    // while the picker was open. Without a picker entry or a row there is no toggle to release.
    WIDGET* toggle = get_picker_entry() >= 0 ? get_cell_child(get_picker_entry(), TEAM_COLUMN, TEAM_TOGGLE) : nullptr;
    if (toggle)
        toggle->set_property(PRESSED_IN, TYPED_VALUE(false));
}
