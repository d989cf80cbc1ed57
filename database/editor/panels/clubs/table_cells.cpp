/*
 * Builds and updates the widgets inside table cells whose rows stand for entries of a list.
 * Creation ties the entry's number to the cell's event, and a later update goes from that number
 * back to the row by its id, so the two agree even after the table is sorted. Link cells go
 * further: their toggle opens a picker that carries the entry, and the reply is traced back to it.
 * Functions that cannot find or create their widget return null or false, or do nothing.
 */
#include "database/editor/panels/clubs/table_cells.h"

#include "database/code/record_types.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/is_cash_attachment.h"
#include "database/editor/widgets/option_toggle_button.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/attachments/arrange_attachment.h"
#include "ui/attachments/is_number_attachment.h"
#include "ui/attachments/stick_to_sides_attachment.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/table.h"
#include "ui/widgets/group_box.h"

using namespace widget_property;

namespace {

// Right and extend: the label takes the width the toggle leaves.
constexpr int32_t ROW_OF_TWO = 0x42;

// Looks the row up by id, because its position changes with sorting. Null when the entry has no
// row, or when its cell holds something other than a container.
CONTAINER* link_cell_of(TABLE& table, int32_t column, int32_t entry)
{
    const int32_t row = table.find_row_by_id(uint32_t(entry));
    return dynamic_cast<CONTAINER*>(row >= 0 ? table.get_cell_widget(column, row) : nullptr);
}

} // namespace

STRING range_hint(int32_t lowest, int32_t highest)
{
    STRING hint("[%number#1] - [%number#2]");
    hint.substitute_number(1, lowest);
    hint.substitute_number(2, highest);
    return hint;
}

WIDGET* add_number_cell(TABLE& table, int32_t column, int32_t row, uint32_t event, int32_t entry, int32_t lowest,
    int32_t highest, const STRING& hint, NUMBER_FORM form)
{
    EVENT edited(event, 0);
    // The entry travels inside the event, so the page's handler learns which line was edited
    // without asking the table.
    edited.set(INDEX, TYPED_VALUE(entry));
    PROPERTY_VALUE_LIST box;
    box.set(four_char_code("edev"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(edited)));
    box.set(HINT, TYPED_VALUE(hint));
    WIDGET* cell = table.create_cell_widget(column, row, &EDIT_BOX::class_info(), box);
    if (!cell)
        return nullptr;
    // The validator is made only once the box exists, so a failed creation leaves nothing
    // allocated.
    auto* validator = new IS_NUMBER_ATTACHMENT;
    validator->set_property(four_char_code("minv"), TYPED_VALUE(lowest));
    validator->set_property(four_char_code("maxv"), TYPED_VALUE(highest));
    validator->set_property(four_char_code("allf"), TYPED_VALUE(form == NUMBER_FORM::WITH_FRACTION));
    cell->add_attachment(validator, /*before=*/true);
    return cell;
}

// Puts a label 220 wide and a toggle 20 wide in one cell. Their ids are looked up inside the cell
// found for an entry, so the same two ids can serve every row of the table.
CONTAINER* add_link_cell(TABLE& table, int32_t column, int32_t row, uint32_t label_id, uint32_t toggle_id,
    uint32_t event, int32_t entry, const char* show_hint, const char* hide_hint)
{
    CONTAINER* cell = make_row_cell(table, column, row, ROW_OF_TWO);
    if (!cell)
        return nullptr;
    PROPERTY_VALUE_LIST label;
    label.set(four_char_code("id  "), TYPED_VALUE(label_id));
    label.set(four_char_code("widt"), TYPED_VALUE(int32_t(220)));
    keep_to_row_height(cell->create_child(&CLICKABLE_LABEL::class_info(), label));
    EVENT pressed(event, 0);
    pressed.set(INDEX, TYPED_VALUE(entry));
    STRING show;
    STRING hide;
    PROPERTY_VALUE_LIST toggle;
    toggle.set(four_char_code("id  "), TYPED_VALUE(toggle_id));
    toggle.set(four_char_code("clke"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(pressed)));
    toggle.set(HINT, TYPED_VALUE(show.assign_translated(show_hint)));
    // The toggle gets two hints, the one for showing the picker as its ordinary hint and the one
    // for hiding it as 'hnt2'.
    toggle.set(four_char_code("hnt2"), TYPED_VALUE(hide.assign_translated(hide_hint)));
    toggle.set(four_char_code("widt"), TYPED_VALUE(int32_t(20)));
    keep_to_row_height(cell->create_child(&OPTION_TOGGLE_BUTTON::class_info(), toggle));
    return cell;
}

WIDGET* add_money_cell(TABLE& table, int32_t column, int32_t row, uint32_t event, int32_t entry, int32_t highest)
{
    EVENT edited(event, 0);
    edited.set(INDEX, TYPED_VALUE(entry));
    PROPERTY_VALUE_LIST box;
    box.set(four_char_code("edev"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(edited)));
    // Return stores the amount as well, as in the page's other money boxes.
    box.set(four_char_code("rtev"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(edited)));
    WIDGET* cell = table.create_cell_widget(column, row, &EDIT_BOX::class_info(), box);
    if (cell) {
        delay_edits(cell);
        // Zero is the lowest amount for every money cell; only the upper limit is the caller's
        // choice.
        keep_in_range(*cell, new IS_CASH_ATTACHMENT, 0, highest);
    }
    return cell;
}

bool show_competition_cell(TABLE& table, int32_t column, int32_t entry, uint32_t label_id,
    const DATABASE_RECORD* competition)
{
    // Fixes the link function to the competition type, leaving the lookup and the text to
    // show_record_cell().
    return show_record_cell(table, column, entry, label_id, competition, RECORD_LINK_LABEL::set_link<RECORD_TYPE_COMP>);
}

bool show_record_cell(
    TABLE& table, int32_t column, int32_t entry, uint32_t label_id, const DATABASE_RECORD* record, SHOW_LINK show_link)
{
    CONTAINER* cell = link_cell_of(table, column, entry);
    WIDGET* label = cell ? cell->find_child(label_id) : nullptr;
    if (!label)
        return false;
    show_link(label, record, "");
    // The cell copies its text from the label, so this must follow show_link(); done earlier, it
    // would pick up the name of the record shown before.
    return cell->set_property(TEXT, label->get_property_value(TEXT));
}

void release_link_toggle(TABLE& table, int32_t column, int32_t entry, uint32_t toggle_id)
{
    CONTAINER* cell = link_cell_of(table, column, entry);
    // A row that has gone in the meantime is passed over silently, so this may be called after the
    // table has changed.
    if (WIDGET* toggle = cell ? cell->find_child(toggle_id) : nullptr)
        toggle->set_property(SELECTION, TYPED_VALUE(false));
}

DATA_ITEM_DIALOG* open_link_cell_picker(DATA_ITEM_LIST* list, EVENT_HANDLER& page, int32_t entry)
{
    DATA_ITEM_DIALOG* picker = open_record_picker(list, page, PICKS::ONE);
    // Stored on the picker itself, so entry_of_link_cell_picker() can read it back from whichever
    // picker sent the reply.
    if (picker)
        picker->set_property(INDEX, TYPED_VALUE(entry));
    return picker;
}

int32_t entry_of_link_cell_picker(const EVENT& reply)
{
    const DATA_ITEM_DIALOG* picker = picker_of_reply(reply);
    // Entries count from 0, so -1 cannot be mistaken for the first one.
    return picker ? picker->get_property_value(INDEX).as_long() : -1;
}

// Builds a new list and leaves the given one alone. With items 5, 7, 9, item 1 and value 8 the
// result is 5, 8, 9. An item outside the list replaces nothing and adds nothing: the result is a
// plain copy.
TYPED_LIST with_item(const TYPED_LIST& items, int16_t item, const TYPED_VALUE& value)
{
    TYPED_LIST changed;
    for (int16_t i = 0; i < items.get_count(); ++i)
        changed.add_value(i == item ? value : items.value_at(i));
    return changed;
}
