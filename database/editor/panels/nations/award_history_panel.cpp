/*
 * Shows an award's past winners as table rows and turns edits in the cells into undoable changes
 * of the history records. Column 0 holds the year and columns 1 to 3 hold the places, each cell
 * with a tick box, a chooser button and a name box. add_row builds the widgets with event codes
 * for their row, fill_row writes a record's values into them, and on_entry_message leads a code
 * back to its entry and place. Picking a person takes two steps: open_person_chooser remembers the
 * place in chooser_place, and on_entry_picked stores the answer there before entry_picker_closed
 * resets it.
 */
#include "database/editor/panels/nations/award_history_panel.h"

#include "database/code/records/competitions/award.h"
#include "database/code/data_item_list.h"
#include "database/code/files/histories.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/record_creation.h"
#include "database/editor/setters/history_entry_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/option_toggle_button.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/attachments/arrange_attachment.h"
#include "ui/attachments/centre_in_parent_attachment.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/table.h"
#include "ui/widgets/group_box.h"

#include <cstdint>

using namespace widget_property;

namespace {

constexpr PROPERTY_CODE PLACE_CODE = four_char_code("perp");

constexpr uint32_t YEAR_EVENT = four_char_code("year");
// These three ids are the same in every place cell, so a widget has to be looked up inside its own
// cell and not from the page.
constexpr uint32_t PERSON_BOX = four_char_code("pvwi");
constexpr uint32_t CHOOSER_BUTTON = four_char_code("slpw");
constexpr uint32_t NAME_BOX = four_char_code("pnwi");

// Per place: the events of its box, its chooser button and its name.
struct PLACE_ROW {
    uint32_t box_event;
    uint32_t chooser_event;
    uint32_t name_event;
    FIELD_SETTER person_setter;
    FIELD_SETTER name_setter;
};

// The order is that of the places: row n goes with get_winner(n) and with table column n + 1. The
// "secv" row is place 1 and so belongs to column 2.
const PLACE_ROW PLACES[AWARD_HISTORY_PANEL::PLACE_COUNT] = {
    { four_char_code("firv"), four_char_code("self"), four_char_code("firn"),
        &set_award_history_first_person, &set_award_history_first_name },
    { four_char_code("secv"), four_char_code("sels"), four_char_code("secn"),
        &set_award_history_second_person, &set_award_history_second_name },
    { four_char_code("thiv"), four_char_code("selt"), four_char_code("thin"),
        &set_award_history_third_person, &set_award_history_third_name },
};

const ENTRY_TABLE_PAGE::IDS HISTORY_IDS = {
    four_char_code("htbl"),
    four_char_code("delt"),
    four_char_code("adsd"),
    four_char_code("remv"),
    four_char_code("ahts"),
    four_char_code("cler"),
    four_char_code("clrc"),
    "Clear Award History<COMMENT - title of the question before an award's whole history is deleted>",
    "Are you sure you want to clear the entire history for the <%award#1>?<COMMENT - question before an award's "
    "whole history is deleted; argument 1 is the award>",
};

PERSON_AWARD_HISTORY* as_history(DATABASE_RECORD* record)
{
    return dynamic_cast<PERSON_AWARD_HISTORY*>(record);
}

} // namespace

AWARD_HISTORY_PANEL::AWARD_HISTORY_PANEL()
    : ENTRY_TABLE_PAGE(RECORD_TYPE_AWARD, RECORD_TYPE_PERSON_AWARD_HISTORY, HISTORY_IDS)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(AWARD_HISTORY_PANEL, "ahdp", "award history")

// [SECTION] Entries

std::vector<DATABASE_RECORD*> AWARD_HISTORY_PANEL::collect_entries(DATABASE_RECORD& shown)
{
    DATABASE_EDITOR* editor = get_database_editor();
    return editor ? editor->find_award_history_records(&shown) : std::vector<DATABASE_RECORD*>();
}

// An entry counts as empty when its year is EMPTY_YEAR or lower and no place has a person or a
// text. Year 1900 with three blank places is empty; 1901 with the same places is not, nor is 1900
// with one typed name. A record of another type is never reported empty.
bool AWARD_HISTORY_PANEL::is_empty_entry(const DATABASE_RECORD& entry) const
{
    const auto* history = dynamic_cast<const PERSON_AWARD_HISTORY*>(&entry);
    if (!history || history->year > EMPTY_YEAR)
        return false;
    for (int32_t place = 0; place < PLACE_COUNT; ++place) {
        const AWARD_WINNER& winner = history->get_winner(place);
        if (winner.person.get() || !winner.text.is_empty())
            return false;
    }
    return true;
}

// No entry is made without an editor or when the record shown is not an award; the result is then
// null.
DATABASE_RECORD* AWARD_HISTORY_PANEL::create_entry(DATABASE_RECORD& shown)
{
    DATABASE_EDITOR* editor = get_database_editor();
    auto* award = dynamic_cast<AWARD*>(&shown);
    return editor && award ? create_person_award_history(*editor, award) : nullptr;
}

// [SECTION] Rows

void AWARD_HISTORY_PANEL::add_row(TABLE& table, int32_t row)
{
    PROPERTY_VALUE_LIST year;
    year.set(EDIT_EVENT, row_event(YEAR_EVENT, row));
    delay_edits(table.create_cell_widget(0, row, &EDIT_BOX::class_info(), year));
    for (int32_t place = 0; place < PLACE_COUNT; ++place) {
        // Places start at column 1, since column 0 is the year. A cell that is no container is
        // left without children, and fill_row and get_place_child pass over it in the same way.
        auto* cell = dynamic_cast<CONTAINER*>(
            table.create_cell_widget(place + 1, row, &GROUP_BOX::class_info(), PROPERTY_VALUE_LIST()));
        if (!cell)
            continue;
        // The table gives the cell its place; inside it the box, the
        // chooser button and the name stand in a row, the name taking what
        // is left, the button and the name from the cell's top to its
        // bottom.
        auto* across = new ARRANGE_HORIZONTAL_ATTACHMENT;
        across->set_property(ALIGNMENT, TYPED_VALUE(uint32_t(0x41)));
        cell->add_attachment(across, /*before=*/false);
        keep_children_to_cell_height(cell);

        PROPERTY_VALUE_LIST box;
        box.set(CLICK_EVENT, row_event(PLACES[place].box_event, row));
        box.set(AUTO_SIZE, TYPED_VALUE(int32_t(12)));
        box.set(WIDTH, TYPED_VALUE(int32_t(15)));
        WIDGET* person_box = cell->create_child(&CHECK_BOX::class_info(), box);
        if (person_box) {
            person_box->set_id(PERSON_BOX);
            auto* centred = new CENTRE_IN_PARENT_ATTACHMENT;
            centred->set_property(ALIGNMENT, TYPED_VALUE(uint32_t(0x0C)));
            person_box->add_attachment(centred, /*before=*/false);
        }
        PROPERTY_VALUE_LIST chooser_button;
        chooser_button.set(CLICK_EVENT, row_event(PLACES[place].chooser_event, row));
        chooser_button.set(WIDTH, TYPED_VALUE(int32_t(20)));
        WIDGET* button = cell->create_child(&OPTION_TOGGLE_BUTTON::class_info(), chooser_button);
        if (button)
            button->set_id(CHOOSER_BUTTON);
        PROPERTY_VALUE_LIST name;
        name.set(EDIT_EVENT, row_event(PLACES[place].name_event, row));
        if (WIDGET* name_box = cell->create_child(&EDIT_BOX::class_info(), name)) {
            name_box->set_id(NAME_BOX);
            delay_edits(name_box);
        }
    }
}

void AWARD_HISTORY_PANEL::fill_row(TABLE& table, int32_t row, DATABASE_RECORD& entry)
{
    PERSON_AWARD_HISTORY* history = as_history(&entry);
    if (!history)
        return;
    if (WIDGET* year = table.get_cell_widget(0, row)) {
        // Reading the year as a signed 16-bit number makes 65535 show as -1. The sort value is set
        // from the same number, so it agrees with the text.
        set_widget_number_text(year, int32_t(int16_t(history->year)), WHEN_EMPTY::WRITE);
        year->set_property(SORT_VALUE, TYPED_VALUE(int32_t(int16_t(history->year))));
    }
    for (int32_t place = 0; place < PLACE_COUNT; ++place) {
        auto* cell = dynamic_cast<CONTAINER*>(table.get_cell_widget(place + 1, row));
        if (!cell)
            continue;
        const AWARD_WINNER& winner = history->get_winner(place);
        // The three widgets follow the link alone: with a person the box is ticked, the chooser
        // button shown and the name locked; without one the box is clear, the button hidden and
        // the name free for typing.
        const bool has_person = winner.person.get() != nullptr;
        cell->set_property(SORT_VALUE, TYPED_VALUE(winner.text));
        if (WIDGET* box = cell->find_child(PERSON_BOX))
            box->set_property(VALUE, TYPED_VALUE(has_person));
        if (WIDGET* button = cell->find_child(CHOOSER_BUTTON))
            button->set_property(HIDDEN, TYPED_VALUE(!has_person));
        if (WIDGET* name = cell->find_child(NAME_BOX)) {
            // A person linked without a name stored is shown by his own.
            STRING text = winner.text;
            if (text.is_empty() && has_person)
                winner.person.get()->render(text, "");
            set_widget_text(name, text);
            name->set_property(DISABLED, TYPED_VALUE(has_person));
        }
    }
}

// An entry's index is not its table row, so the row is looked up on each call. Null comes back
// when there is no table, the row is negative, or the cell or widget is absent.
WIDGET* AWARD_HISTORY_PANEL::get_place_child(int32_t index, int32_t place, uint32_t id)
{
    TABLE* table = get_table();
    const int32_t row = find_row_of_entry(index);
    auto* cell = table && row >= 0 ? dynamic_cast<CONTAINER*>(table->get_cell_widget(place + 1, row)) : nullptr;
    return cell ? cell->find_child(id) : nullptr;
}

// [SECTION] Messages

bool AWARD_HISTORY_PANEL::is_entry_event(uint32_t id) const
{
    // The codes accepted here must match those handled in on_entry_message; a new widget event has
    // to be added to both.
    if (id == YEAR_EVENT)
        return true;
    for (const PLACE_ROW& place : PLACES)
        if (id == place.box_event || id == place.chooser_event || id == place.name_event)
            return true;
    return false;
}

bool AWARD_HISTORY_PANEL::on_entry_message(uint32_t id, EVENT& event)
{
    const int32_t index = event.get(ENTRY_INDEX).as_long();
    if (id == YEAR_EVENT)
        return store_year(index, event.get(TEXT).as_string(), &set_award_history_year);
    for (int32_t place = 0; place < PLACE_COUNT; ++place) {
        if (id == PLACES[place].box_event)
            return tick_place(index, place, event.get(VALUE).as_bool());
        if (id == PLACES[place].chooser_event)
            return open_person_chooser(index, place);
        if (id == PLACES[place].name_event)
            return set_place_name(index, place, event.get(TEXT).as_string());
    }
    return false;
}

bool AWARD_HISTORY_PANEL::set_place_name(int32_t index, int32_t place, const STRING& text)
{
    DATABASE_RECORD* entry = get_entry(index);
    if (!entry)
        return true;
    TYPED_VALUE value(text);
    const FIELD_SETTER setter = PLACES[place].name_setter;
    setter(*get_database_editor(), entry, &value, true);
    refill_row(index);
    return true;
}

bool AWARD_HISTORY_PANEL::tick_place(int32_t index, int32_t place, bool ticked)
{
    DATABASE_RECORD* entry = get_entry(index);
    if (!entry)
        return true;
    // A tick only readies the widgets: the button appears and the name box is locked. If nobody is
    // picked, the next refill_row brings back the stored state.
    if (ticked) {
        // Nothing is stored until a person is picked.
        if (WIDGET* button = get_place_child(index, place, CHOOSER_BUTTON))
            button->set_property(HIDDEN, TYPED_VALUE(false));
        if (WIDGET* name = get_place_child(index, place, NAME_BOX))
            name->set_property(DISABLED, TYPED_VALUE(true));
        return true;
    }
    DATABASE_EDITOR* editor = get_database_editor();
    // The marker lives to the end of the function, so both setter calls fall into one undo step.
    EDIT_GROUP_MARKER group(editor->get_history(), /*record=*/true);
    TYPED_VALUE nobody(int32_t(-1));
    TYPED_VALUE no_name { STRING() };
    const PLACE_ROW& row = PLACES[place];
    row.person_setter(*editor, entry, &nobody, true);
    // The name has to go with the person. Left behind, it would stay in the record as a typed
    // winner, because fill_row shows any stored text.
    row.name_setter(*editor, entry, &no_name, true);
    refill_row(index);
    return true;
}

bool AWARD_HISTORY_PANEL::open_person_chooser(int32_t index, int32_t place)
{
    PERSON_AWARD_HISTORY* history = as_history(get_entry(index));
    if (!history)
        return true;
    if (!people)
        people = DATABASE_EDITOR::get_item_list(RECORD_TYPE_PERSON, four_char_code("ahpl"));
    DATA_ITEM_DIALOG* dialog = open_entry_picker(people, index);
    if (!dialog)
        return true;
    const DATABASE_RECORD* person = history->get_winner(place).person.get();
    dialog->set_property(PLACE_CODE, TYPED_VALUE(PLACES[place].chooser_event));
    dialog->set_property(SELECTION, TYPED_VALUE(person ? person->get_table_index() : int32_t(-1)));
    // Set only once a dialog exists, because on_entry_picked uses it to choose the setters and
    // entry_picker_closed to find the button.
    chooser_place = place;
    return true;
}

void AWARD_HISTORY_PANEL::on_entry_picked(int32_t index, const EVENT& reply)
{
    // A reply reaches only the place the picker was opened for.
    int32_t person_index = -1;
    DATABASE_RECORD* entry = get_entry(index);
    // A missing entry or a reply without a readable index leaves the place as it was.
    if (!entry || !read_picked_index(reply, person_index))
        return;
    DATABASE_EDITOR* editor = get_database_editor();
    DATABASE_RECORD* person = editor->find_record(RECORD_TYPE_PERSON, person_index);
    STRING name;
    if (person)
        person->render(name, "");
    // The person and his name are one step.
    EDIT_GROUP_MARKER group(editor->get_history(), /*record=*/true);
    // An index that finds no person is stored as -1 with an empty name, which clears the place
    // just as unticking does. With a person found at index 12, 12 and his rendered name are
    // stored.
    TYPED_VALUE picked(person ? person_index : int32_t(-1));
    TYPED_VALUE picked_name(name);
    // chooser_place must still be 0 to 2 here, so the reply has to be handled before
    // entry_picker_closed sets it to -1.
    const PLACE_ROW& row = PLACES[chooser_place];
    row.person_setter(*editor, entry, &picked, true);
    row.name_setter(*editor, entry, &picked_name, true);
    refill_row(index);
}

// Lets the chooser button spring back up. The button is found through the picker's entry and
// chooser_place, so the place is reset last; with -1 no button is touched.
void AWARD_HISTORY_PANEL::entry_picker_closed()
{
    if (chooser_place >= 0)
        if (WIDGET* button = get_place_child(get_picker_entry(), chooser_place, CHOOSER_BUTTON))
            button->set_property(PRESSED_IN, TYPED_VALUE(false));
    chooser_place = -1;
}
