/*
 * Shows the entries belonging to one record as rows of a table, and lets the user add, remove,
 * clear and pick for them. The record kept drives everything: collect gathers its entries, then
 * fill_table draws a row for each, with the entry's index as the row's ITEM_ID. An index is
 * therefore good only until the next collect, and adding, removing and clearing all end with
 * collect followed by fill_table. Derived pages supply the steps that gather, create, draw and
 * judge entries. Empty entries are deleted when the page turns to another record or the screen is
 * left.
 */
#include "database/editor/panels/shared/entry_table_page.h"

#include "database/code/database_record.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/panels/shared/page_question.h"
#include "database/editor/record_deletion.h"
#include "database/editor/setters/record_operation_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/controls/table.h"

using namespace widget_property;

namespace {

constexpr uint32_t SCREEN_LEFT = four_char_code("sccl");
constexpr uint32_t PICKER_CANCELLED = four_char_code("canc");

// Whether a step of the history, done or undone, changes a field of the
// entry: it was given something once, and an undo that emptied it again
// is one its redo fills. Its coming and going into the table is no such
// step.
bool is_changed_by_a_step(const DATABASE_EDITOR& editor, const DATABASE_RECORD& entry)
{
    const DATABASE_EDIT_HISTORY* history = editor.get_history();
    if (!history)
        return false;
    const int32_t type = editor.find_record_type(&entry);
    for (int32_t i = 0; i < history->get_edit_count(); ++i) {
        const DATABASE_EDIT* edit = history->get_edit(i);
        // An edit keeps its first value alone once no step names it.
        if (!edit || edit->is_group_marker() || edit->get_field() == &set_record_presence || edit->get_count() < 2)
            continue;
        const DATABASE_EDIT_KEY& key = edit->get_key();
        // A key without a record pointer is matched by unique id and record type together, since
        // an id alone could belong to a record of another type. A negative id matches nothing.
        if (key.record == &entry
            || (!key.record && key.unique_id >= 0 && key.unique_id == entry.get_unique_id() && key.record_type == type))
            return true;
    }
    return false;
}

} // namespace

ENTRY_TABLE_PAGE::ENTRY_TABLE_PAGE(int32_t record_type, int32_t entry_type, const IDS& ids)
    : ids(ids), entry_type(entry_type), record(record_type)
{
}

ENTRY_TABLE_PAGE::~ENTRY_TABLE_PAGE() = default;

TABLE* ENTRY_TABLE_PAGE::get_table()
{
    return table.find_as<TABLE>(*this, ids.table);
}

DATABASE_RECORD* ENTRY_TABLE_PAGE::get_entry(int32_t index)
{
    // Callers must allow for null even within the range: the slot looks its record up again, and
    // the record may have been deleted since collect.
    if (index < 0 || index >= get_entry_count())
        return nullptr;
    return entries[size_t(index)].get();
}

void ENTRY_TABLE_PAGE::collect()
{
    // Cleared before the record is looked up, so a page whose record is gone ends with no entries
    // instead of the old ones.
    entries.clear();
    DATABASE_RECORD* shown = record.get();
    if (!shown)
        return;
    for (DATABASE_RECORD* entry : collect_entries(*shown)) {
        entries.emplace_back(entry_type);
        entries.back().set(entry);
    }
}

// [SECTION] Showing a record

bool ENTRY_TABLE_PAGE::set_record(const TYPED_VALUE& value)
{
    auto* shown = static_cast<DATABASE_RECORD*>(const_cast<void*>(value.as_pointer()));
    DATABASE_RECORD* before = record.get();
    if (!shown)
        return true;
    // Only turning to another record drops the empty entries: an undo or
    // a redo shows the same record again and keeps them.
    if (before && before != shown)
        leave_record();
    // The old record and its entries have to stay in place until leave_record is done, because it
    // deletes through them. Only then is the new record set, and collect reads it from there.
    record.set(shown);
    collect();
    fill_table();
    return true;
}

void ENTRY_TABLE_PAGE::prepare_table(TABLE&) { }

void ENTRY_TABLE_PAGE::fill_table()
{
    TABLE* found = get_table();
    if (!found || !record.get())
        return;
    prepare_table(*found);
    // The sort goes back on only after the last row. Until then row number and entry index are the
    // same number, which the loop relies on when it addresses rows by index.
    const KEPT_SORT sort = empty_for_refill(*found);
    for (int32_t index = 0; index < get_entry_count(); ++index) {
        add_row(*found, index);
        found->set_row_property(index, ITEM_ID, TYPED_VALUE(index));
        // An entry that is gone still keeps its row and id, so the rows after it do not shift
        // against their indices.
        if (DATABASE_RECORD* entry = get_entry(index))
            fill_row(*found, index, *entry);
    }
    sort.put_back_if_sorted(*found);
    refresh_delete_button();
}

TYPED_VALUE ENTRY_TABLE_PAGE::row_event(uint32_t id, int32_t index)
{
    EVENT event(id, 0);
    event.set(ENTRY_INDEX, TYPED_VALUE(index));
    // The cast picks out the event's property list, so the value is made from a list that carries
    // ENTRY_INDEX and not from the event type.
    return TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(event));
}

bool ENTRY_TABLE_PAGE::store_year(int32_t index, const STRING& text, FIELD_SETTER setter)
{
    DATABASE_RECORD* entry = get_entry(index);
    if (!entry)
        return true;
    int32_t year = 0;
    if (read_typed_number(text, 0, 9999, year)) {
        TYPED_VALUE value(year);
        setter(*get_database_editor(), entry, &value, true);
    }
    // Refilled whether or not a year was stored: text refused for the range 0 to 9999 is replaced
    // by the year the entry still has.
    refill_row(index);
    return true;
}

DATA_ITEM_DIALOG* ENTRY_TABLE_PAGE::open_entry_picker(DATA_ITEM_LIST* list, int32_t index)
{
    DATA_ITEM_DIALOG* dialog = open_record_picker(list, *this, PICKS::ONE);
    if (!dialog)
        return nullptr;
    dialog->set_property(ENTRY_INDEX, TYPED_VALUE(index));
    // The dialog and the entry it was opened for are noted together, and only after it has opened;
    // read_picked_index accepts a reply from this dialog alone.
    picker = static_cast<const void*>(static_cast<WIDGET*>(dialog));
    picker_entry = index;
    return dialog;
}

bool ENTRY_TABLE_PAGE::read_picked_index(const EVENT& reply, int32_t& table_index) const
{
    auto* dialog = static_cast<DATA_ITEM_DIALOG*>(const_cast<void*>(reply.get(DIALOG_VALUE).as_pointer()));
    // The address is compared before the dialog is used, so that get_selection is called only on
    // the picker opened last.
    if (!dialog || static_cast<const void*>(static_cast<WIDGET*>(dialog)) != picker)
        return false;
    TYPED_LIST selection;
    dialog->get_selection(selection);
    // Exactly one picked row counts. With none or several, table_index keeps the caller's value.
    if (selection.get_count() != 1 || selection.value_at(0).type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
        return false;
    const PROPERTY_VALUE_LIST& picked = selection.value_at(0).as_property_list();
    if (!picked.has(ITEM_ID))
        return false;
    table_index = picked.get(ITEM_ID).as_long();
    return true;
}

int32_t ENTRY_TABLE_PAGE::find_row_of_entry(int32_t index)
{
    TABLE* found = get_table();
    // Entry index and row number part company once the table is sorted: entry 0 may stand in row
    // 4, and only the row's id still leads to it. -1 means no table here.
    return found ? found->find_row_by_id(uint32_t(index)) : -1;
}

bool ENTRY_TABLE_PAGE::refill_row(int32_t index)
{
    TABLE* found = get_table();
    DATABASE_RECORD* entry = get_entry(index);
    const int32_t row = find_row_of_entry(index);
    if (!found || !entry || row < 0)
        return false;
    fill_row(*found, row, *entry);
    return true;
}

// The button follows the selection, so this runs after each refill as well as on a selection
// change.
void ENTRY_TABLE_PAGE::refresh_delete_button()
{
    TABLE* found = get_table();
    WIDGET* button = delete_button.find(*this, ids.delete_button);
    if (!found || !button)
        return;
    if (found->count_selected_rows() > 0)
        button->enable();
    else
        button->disable();
}

// [SECTION] Messages

bool ENTRY_TABLE_PAGE::handle_message(uint32_t id, EVENT& event)
{
    // Handled ahead of the page's own messages and still passed on, so the base class also learns
    // that the screen was left.
    if (id == SCREEN_LEFT) {
        leave_record();
        return EDITOR_DATA_PANEL::handle_message(id, event);
    }
    const bool own = id == ids.add || id == ids.remove || id == ids.selection_changed || id == ids.clear
        || id == ids.clear_confirmed || id == DATA_ITEM_DIALOG::REPLY || id == PICKER_CANCELLED || is_entry_event(id);
    if (!own)
        return EDITOR_DATA_PANEL::handle_message(id, event);
    return on_widget_message(id, event);
}

bool ENTRY_TABLE_PAGE::on_widget_message(uint32_t id, EVENT& event)
{
    // Without a database or a record the page's own messages are answered and nothing is done, so
    // the branches below can count on both.
    if (!is_database_loaded() || !record.get())
        return true;
    if (id == ids.add)
        add_item();
    else if (id == ids.remove)
        remove_selected();
    else if (id == ids.selection_changed)
        refresh_delete_button();
    else if (id == ids.clear)
        confirm_clear();
    else if (id == ids.clear_confirmed)
        clear_all();
    else if (id == DATA_ITEM_DIALOG::REPLY) {
        // The reply is read before the picker is closed: closing clears the address that
        // read_picked_index compares with, and every reply would be refused in the other order.
        on_entry_picked(picker_entry, event);
        close_entry_picker();
    } else if (id == PICKER_CANCELLED)
        close_entry_picker();
    else
        return on_entry_message(id, event);
    return true;
}

void ENTRY_TABLE_PAGE::close_entry_picker()
{
    // The derived page is told first, while the picker and its entry index are still set.
    entry_picker_closed();
    picker = nullptr;
    picker_entry = -1;
}

void ENTRY_TABLE_PAGE::add_item()
{
    DATABASE_RECORD* shown = record.get();
    if (!shown || !create_entry(*shown))
        return;
    collect();
    fill_table();
}

// Deletes one entry as an undoable edit but leaves the list of entries alone, so the other indices
// stay good while a caller loops. The caller has to collect afterwards.
bool ENTRY_TABLE_PAGE::delete_entry(int32_t index)
{
    DATABASE_RECORD* entry = get_entry(index);
    DATABASE_EDITOR* editor = get_database_editor();
    if (!entry || !editor || !delete_record(*editor, entry_type, *entry, /*record_undo=*/true))
        return false;
    entry_deleted();
    return true;
}

void ENTRY_TABLE_PAGE::remove_selected()
{
    TABLE* found = get_table();
    TYPED_VALUE first;
    // Only the first selected row goes.
    if (!found || !found->get_first_selected_row(first) || first.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
        return;
    const PROPERTY_VALUE_LIST& row = first.as_property_list();
    if (!row.has(ITEM_ID))
        return;
    // The id is the entry's index, not the row's place, so the right entry goes from a sorted
    // table too.
    delete_entry(row.get(ITEM_ID).as_long());
    collect();
    fill_table();
}

void ENTRY_TABLE_PAGE::confirm_clear()
{
    DATABASE_RECORD* shown = record.get();
    STRING title;
    STRING text;
    title.assign_translated(ids.clear_title);
    text.assign_translated(ids.clear_text);
    text.substitute_client(1, shown, NO_LINK_KIND);
    // Nothing is deleted yet; clear_all runs when the clear_confirmed message comes back.
    ask_page_question(*this, title, text, ids.clear_confirmed);
}

void ENTRY_TABLE_PAGE::clear_all()
{
    {
        // From the last to the first, all of them one undo step.
        EDIT_GROUP_MARKER together(get_edit_history(), /*record=*/true);
        for (int32_t index = get_entry_count() - 1; index >= 0; --index)
            delete_entry(index);
    }
    // The inner block has ended by now, and the group marker with it, so the rebuilding lies
    // outside the undo step.
    collect();
    fill_table();
}

void ENTRY_TABLE_PAGE::leave_record()
{
    remove_empty_entries();
}

// Unlike leave_record, this lets go of the record without deleting its empty entries, and does not
// touch the table's rows.
void ENTRY_TABLE_PAGE::forget_record()
{
    record.set(nullptr);
    entries.clear();
}

void ENTRY_TABLE_PAGE::remove_empty_entries()
{
    const DATABASE_EDITOR* editor = get_database_editor();
    if (!record.get() || !editor)
        return;
    bool removed = false;
    // An entry emptied by an undo stays: deleting it would be a step that
    // spends the redo giving it back its values.
    for (int32_t index = get_entry_count() - 1; index >= 0; --index) {
        const DATABASE_RECORD* entry = get_entry(index);
        // delete_entry stands first in the condition because it must run for each such entry; with
        // removed in front, the loop would stop deleting after its first success.
        if (entry && is_empty_entry(*entry) && !is_changed_by_a_step(*editor, *entry))
            removed = delete_entry(index) || removed;
    }
    // Only the list is gathered again. When the page turns to another record, set_record collects
    // and fills the table for it afterwards.
    if (removed)
        collect();
}
