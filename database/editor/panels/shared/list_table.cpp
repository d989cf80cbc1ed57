/*
 * Fills table cells with editable widgets, refills whole tables and carries picks from the record
 * picker back to a page. A page opens the picker with itself as event target; the reply holds the
 * picker under 'dlog', and the picked indices are read from its selection. For a refill the order
 * matters: the sort is read first, then the rows are emptied, the caller adds the new ones, and
 * only then does the caller put the sort back.
 */
#include "database/editor/panels/shared/list_table.h"

#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/attachments/arrange_attachment.h"
#include "ui/attachments/is_number_attachment.h"
#include "ui/attachments/stick_to_sides_attachment.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/table.h"
#include "ui/event_handler.h"
#include "ui/widgets/group_box.h"

DATA_ITEM_DIALOG* open_record_picker(DATA_ITEM_LIST* list, EVENT_HANDLER& page, PICKS picks)
{
    DATA_ITEM_DIALOG* picker = open_data_item_dialog(list);
    if (!picker)
        return nullptr;
    // The page is handed over as a bare address, so nothing here keeps it alive while the picker
    // is open.
    picker->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(&page)));
    picker->set_property(DATA_ITEM_DIALOG::SEVERAL, TYPED_VALUE(picks == PICKS::SEVERAL));
    return picker;
}

DATA_ITEM_DIALOG* picker_of_reply(const EVENT& reply)
{
    // The address under 'dlog' has to be that of a WIDGET, because a void pointer can only be cast
    // back to the type it came from. The dynamic cast then gives null for a widget of another
    // kind.
    return dynamic_cast<DATA_ITEM_DIALOG*>(
        static_cast<WIDGET*>(const_cast<void*>(reply.get(four_char_code("dlog")).as_pointer())));
}

std::vector<int32_t> read_picked_records(const EVENT& reply)
{
    std::vector<int32_t> picked;
    DATA_ITEM_DIALOG* picker = picker_of_reply(reply);
    if (!picker)
        return picked;
    TYPED_LIST rows;
    picker->get_selection(rows);
    for (int16_t i = 0; i < rows.get_count(); ++i) {
        // A selected row without an 'id  ' entry still adds an element, -1, so the result has one
        // entry per selected row and callers must test for -1 before using one as an index. The
        // key is padded with two spaces to four characters.
        const TYPED_VALUE* id = rows.value_at(i).as_property_list().find(four_char_code("id  "));
        picked.push_back(id ? id->as_long() : -1);
    }
    return picked;
}

int32_t count_data_rows(const TABLE& table)
{
    // Data row 0 in absolute terms equals the number of heading rows: with one heading and six
    // rows in all, 6 - 1 = 5 data rows.
    return table.get_row_count() - table.to_absolute(0);
}

void clear_list_table(TABLE& table)
{
    table.clear(/*keep_layouts=*/true);
    table.clear_selection();
}

// This relies on the order of the members: `state` is declared before `sorted`, so it is already
// constructed when get_sort_state fills it. With the two declarations swapped, its own
// construction would come after the fill.
KEPT_SORT::KEPT_SORT(const TABLE& table) : sorted(table.get_sort_state(state)) { }

void KEPT_SORT::put_back(TABLE& table) const
{
    table.set_sort_state(state);
}

void KEPT_SORT::put_back_if_sorted(TABLE& table) const
{
    if (sorted)
        table.set_sort_state(state);
}

void sort_again(TABLE& table)
{
    // Setting the very state just read is what makes the table order its rows anew; an unsorted
    // table is left alone.
    KEPT_SORT(table).put_back_if_sorted(table);
}

KEPT_SORT empty_for_refill(TABLE& table)
{
    // Read before anything is emptied. The caller holds the only copy of this sort and has to put
    // it back after adding the rows.
    const KEPT_SORT sort(table);
    // A table not yet initialised would keep its rows.
    table.set_flags(WIDGET::NOT_INITIALISED, false);
    clear_list_table(table);
    return sort;
}

CONTAINER* make_row_cell(TABLE& table, int32_t column, int32_t row, int32_t alignment)
{
    auto* cell = dynamic_cast<CONTAINER*>(
        table.create_cell_widget(column, row, &GROUP_BOX::class_info(), PROPERTY_VALUE_LIST()));
    if (!cell)
        return nullptr;
    auto* across = new ARRANGE_HORIZONTAL_ATTACHMENT;
    across->set_property(four_char_code("algn"), TYPED_VALUE(alignment));
    across->set_property(four_char_code("gap "), TYPED_VALUE(int32_t(4)));
    across->set_property(four_char_code("offs"), TYPED_VALUE(int32_t(4)));
    cell->add_attachment(across, /*before=*/true);
    return cell;
}

void keep_to_row_height(WIDGET* widget)
{
    if (!widget)
        return;
    auto* stick = new STICK_TO_SIDES_ATTACHMENT;
    stick->set_property(four_char_code("algn"), TYPED_VALUE(int32_t(0x0C)));
    stick->set_property(four_char_code("inse"), TYPED_VALUE(int32_t(2)));
    widget->add_attachment(stick, /*before=*/true);
}

void keep_children_to_cell_height(CONTAINER* cell)
{
    if (!cell)
        return;
    auto* stick = new STICK_TO_SIDES_ATTACHMENT;
    stick->set_property(four_char_code("algn"), TYPED_VALUE(int32_t(0x0C)));
    stick->set_property(four_char_code("laye"), TYPED_VALUE(true));
    stick->set_property(four_char_code("inse"), TYPED_VALUE(int32_t(0)));
    cell->add_attachment(stick, /*before=*/false);
}

void delay_edits(WIDGET* box)
{
    // Half a second: long enough for a number typed at a normal pace.
    constexpr int32_t EDIT_DELAY_MS = 500;
    // Null is accepted, so the result of a cell creation that may fail can be passed straight in.
    if (box)
        box->set_property(widget_property::EDIT_DELAY, TYPED_VALUE(EDIT_DELAY_MS));
}

void keep_in_range(WIDGET& box, IS_NUMBER_ATTACHMENT* validator, int32_t low, int32_t high)
{
    validator->set_property(four_char_code("minv"), TYPED_VALUE(low));
    validator->set_property(four_char_code("maxv"), TYPED_VALUE(high));
    box.add_attachment(validator, /*before=*/true);
}

PROPERTY_VALUE_LIST plain_link_label()
{
    PROPERTY_VALUE_LIST properties;
    properties.set(four_char_code("aprn"), TYPED_VALUE(int32_t(0)));
    return properties;
}

WIDGET* make_number_cell(TABLE& table, int32_t column, int32_t row, uint32_t changed, int16_t index,
    const char* hint, int32_t low, int32_t high, int32_t value)
{
    EVENT edited(changed, 0);
    edited.set(four_char_code("indx"), TYPED_VALUE(index));
    PROPERTY_VALUE_LIST properties;
    properties.set(four_char_code("text"), TYPED_VALUE(STRING(value)));
    // The event goes in as its property list base, 'indx' included, which is how the page can tell
    // which row was edited.
    properties.set(four_char_code("edev"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(edited)));
    STRING text;
    properties.set(four_char_code("hint"), TYPED_VALUE(text.assign_translated(hint)));
    // Sorting goes by the number, not the text shown: as text "10" would come before "9".
    properties.set(four_char_code("srto"), TYPED_VALUE(value));
    auto* box = dynamic_cast<EDIT_BOX*>(table.create_cell_widget(column, row, &EDIT_BOX::class_info(), properties));
    // The validator is created only once there is a box to take it; a failed cell gives null.
    if (box)
        keep_in_range(*box, new IS_NUMBER_ATTACHMENT, low, high);
    return box;
}
