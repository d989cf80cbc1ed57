/*
 * Shows the editable filters of a list in a table and carries out the actions on them. A row's id
 * is an index into the list, so an action that changes the list has to call fill_table before the
 * ids are used again, and then update_buttons, since the selection may have changed. Renaming,
 * importing and exporting take two messages: the first opens another dialog and returns, and the
 * answer comes back later as an event with its own id. Copying adds the copy at once and asks for
 * its name afterwards.
 */
#include "ui/filters/filter_list_dialog.h"

#include "tqos/filters/filter.h"
#include "tqos/filters/filter_file.h"
#include "tqos/filters/filter_list.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/label.h"
#include "ui/controls/table.h"
#include "ui/dialogs/file_select_dialog.h"
#include "ui/dialogs/question_dialogs.h"
#include "ui/dialogs/text_dialogs.h"

static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE INDEX = four_char_code("indx");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
static constexpr PROPERTY_CODE ENTRY = four_char_code("edit");
static constexpr PROPERTY_CODE DIALOG_EVENT = four_char_code("dlev");
static constexpr PROPERTY_CODE SORT_STATE = four_char_code("srts");
static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE SORT_ASCENDING = four_char_code("srta");
static constexpr PROPERTY_CODE CHOSEN_FOLDER = four_char_code("sfol");
static constexpr PROPERTY_CODE CHOSEN_FILE = four_char_code("sfil");
static constexpr PROPERTY_CODE CHOSEN_TYPE = four_char_code("styp");
// Used for the answers of the name dialog that call for no action, such as cancelling a rename.
static constexpr uint32_t NO_EVENT = four_char_code("NONE");
// Names are typed into the edit-box dialogs without a limit of their own.
static constexpr int16_t ANY_LENGTH = -1;

namespace {

STRING list_dialog_text(const char* literal)
{
    STRING text;
    text.assign_translated(literal);
    return text;
}

// "This file could not be imported" and the file's name, on lines of
// their own.
STRING file_failure_text(const char* literal, const STRING& file_name, const STRING& detail)
{
    STRING text = list_dialog_text(literal);
    text.append_char(u'\n');
    text.append(file_name.get_chars(), file_name.get_length());
    // A failure without a detail gives two lines, the message and the file name; a detail adds a
    // third. Only the first line goes through translation here.
    if (!detail.is_empty()) {
        text.append_char(u'\n');
        text.append(detail.get_chars(), detail.get_length());
    }
    return text;
}

} // namespace

FILTER_LIST_DIALOG::FILTER_LIST_DIALOG() : DIALOG(2, { .file = "filter list dialog", .width = 700, .height = 400 }) { }

FILTER_LIST_DIALOG::~FILTER_LIST_DIALOG()
{
    delete filter_list;
}

const PERSISTENT_CLASS_INFO& FILTER_LIST_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<FILTER_LIST_DIALOG>::instance(CLASS_ID, four_char_code("widg"), "FILTER_LIST_DIALOG");
}

bool FILTER_LIST_DIALOG::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case FOLDER_CODE:
        // A value of another type leaves the folder as it was but is still reported as handled.
        if (value.type_id() == TYPED_VALUE::TYPE_FOLDER)
            folder = value.as_folder();
        return true;
    // The table is not filled here. The 'init' message does that, so the list has to be given
    // before it.
    case LIST_CODE: filter_list = static_cast<FILTER_LIST*>(value.as_pointer()); return true;
    case TYPE_CODE: file_type = value.as_symbol(); return true;
    }
    return DIALOG::set_property(code, value);
}

// [SECTION] Children

WIDGET* FILTER_LIST_DIALOG::child(uint32_t id, WIDGET*& cached, bool& looked_up)
{
    if (!looked_up) {
        looked_up = true;
        cached = find_descendant(id, /*containers_only=*/false);
    }
    return cached;
}

TABLE* FILTER_LIST_DIALOG::get_table()
{
    // The cache holds a plain WIDGET, so the class is tested on each call and a widget of another
    // class gives null.
    return dynamic_cast<TABLE*>(child(TABLE_ID, table, table_looked_up));
}

// [SECTION] The table and the buttons

void FILTER_LIST_DIALOG::fill_table()
{
    TABLE* rows = get_table();
    if (!rows || !filter_list)
        return;
    rows->clear(/*keep_layouts=*/true);
    int32_t row = 0;
    for (int32_t i = 0; i < filter_list->get_count(); ++i) {
        const FILTER* filter = filter_list->get(i);
        // Fixed filters get no row, so row numbers and list indexes drift apart. In a list of 4
        // where index 1 is fixed, rows 0, 1 and 2 carry the ids 0, 2 and 3; that is why actions
        // read the id and not the row number.
        if (!filter || !filter->is_editable())
            continue;
        rows->set_row_property(row, ID, TYPED_VALUE(uint32_t(i)));
        if (WIDGET* name = rows->create_cell_widget(0, row, &LABEL::class_info(), PROPERTY_VALUE_LIST()))
            name->set_property(TEXT, TYPED_VALUE(filter->get_name()));
        ++row;
    }
    // One sorted column, the first, ascending: the rows in name order.
    PROPERTY_VALUE_LIST state(ITEMS, TYPED_VALUE(int32_t(1)));
    // Key 0 stands for the first and only sort entry, and its value 0 is the column. Sorting does
    // no harm to the actions, because they find filters by row id.
    state.set(PROPERTY_CODE(0), TYPED_VALUE(int32_t(0)));
    state.set(SORT_ASCENDING, TYPED_VALUE(true));
    rows->set_property(SORT_STATE, TYPED_VALUE(state));
}

void FILTER_LIST_DIALOG::update_buttons()
{
    TABLE* rows = get_table();
    WIDGET* exporting = child(EXPORT, export_button, export_looked_up);
    WIDGET* copying = child(COPY, copy_button, copy_looked_up);
    WIDGET* renaming = child(RENAME, rename_button, rename_looked_up);
    WIDGET* deleting = child(DELETE, delete_button, delete_looked_up);
    // The buttons are set together or not at all: if one widget is missing from the layout, the
    // others keep their state.
    if (!rows || !exporting || !copying || !renaming || !deleting)
        return;
    const int32_t selected = rows->count_selected_rows();
    // With no row selected all four are disabled, with one all are enabled, and with three only
    // export and delete remain.
    exporting->set_property(DISABLED, TYPED_VALUE(selected == 0));
    deleting->set_property(DISABLED, TYPED_VALUE(selected == 0));
    copying->set_property(DISABLED, TYPED_VALUE(selected != 1));
    renaming->set_property(DISABLED, TYPED_VALUE(selected != 1));
}

// [SECTION] Messages

bool FILTER_LIST_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("init"):
        // The rows have to be there before the buttons are set from their selection.
        fill_table();
        update_buttons();
        return DIALOG::handle_message(id, event);
    case ROWS_SELECTED: update_buttons(); return true;
    case DELETE: delete_selected(); return true;
    // Sent by the name dialog when naming a fresh copy is cancelled; the index is that of the
    // copy.
    case DELETE_ONE: delete_filter(event.get(INDEX).as_long()); return true;
    case RENAME: {
        const int32_t index = single_selected_filter();
        return index >= 0
            && ask_for_name("Rename Filter", "Enter a new name for this filter", index, /*delete_on_cancel=*/false);
    }
    case NEW_NAME: return rename(event);
    case COPY: return copy_selected();
    case IMPORT:
        // Only opens the dialog. The reading happens when its reply arrives as IMPORT_CHOSEN;
        // export works the same way.
        open_file_dialog(list_dialog_text("Select a filter file to import"), folder, file_type,
            reply_event(IMPORT_CHOSEN));
        return true;
    case IMPORT_CHOSEN: return import_file(event);
    case EXPORT:
        open_file_select_dialog(list_dialog_text("Choose a file to export filters to"), folder, STRING(), file_type,
            reply_event(EXPORT_CHOSEN));
        return true;
    case EXPORT_CHOSEN: return export_selected(event);
    }
    return DIALOG::handle_message(id, event);
}

// Builds a reply addressed straight to this dialog. The target is a raw pointer, so the dialog has
// to be alive when the reply is delivered.
EVENT FILTER_LIST_DIALOG::reply_event(uint32_t id) const
{
    EVENT reply(id, 0);
    reply.set(DIALOG_EVENT, TYPED_VALUE(true));
    reply.set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_DIRECT));
    // Converted to WIDGET first because a void pointer keeps no type: reading it back as a WIDGET
    // is right only if it was stored as one.
    reply.set(EVENT::CODE_DIRECT, TYPED_VALUE(static_cast<const void*>(static_cast<const WIDGET*>(this))));
    return reply;
}

int32_t FILTER_LIST_DIALOG::single_selected_filter()
{
    TABLE* rows = get_table();
    if (!rows || !filter_list || rows->count_selected_rows() != 1)
        return -1;
    const int32_t index = int32_t(rows->get_first_selected_row_id());
    // Callers use the filter at this index without further tests, so the range and the entry
    // itself are both checked here.
    return index >= 0 && index < filter_list->get_count() && filter_list->get(index) ? index : -1;
}

// [SECTION] Deleting, renaming and copying

void FILTER_LIST_DIALOG::delete_selected()
{
    TABLE* rows = get_table();
    if (!rows || !filter_list)
        return;
    TYPED_LIST selected;
    rows->get_selected_rows(selected);
    // The first pass only empties the slots, so the indexes read from the rows stay valid.
    // Removing at once would shift them: with 1 and 3 selected out of 5, removing 1 moves the
    // filter at 3 to 2, and index 3 would then hit the one that was at 4. The second pass runs
    // from the back, where a removal shifts only entries already looked at.
    for (int16_t i = 0; i < selected.get_count(); ++i) {
        const int32_t index = int32_t(selected.value_at(i).as_property_list().get(ID).as_unsigned_long());
        if (index >= 0 && index < filter_list->get_count())
            filter_list->set(nullptr, index, /*delete_old=*/true);
    }
    // Closing the gaps keeps the others in their order.
    for (int32_t i = filter_list->get_count() - 1; i >= 0; --i)
        if (!filter_list->get(i))
            filter_list->remove(i, /*delete_element=*/false, /*keep_order=*/true);
    fill_table();
    update_buttons();
}

void FILTER_LIST_DIALOG::delete_filter(int32_t index)
{
    if (!filter_list || index < 0 || index >= filter_list->get_count())
        return;
    // With a single index nothing later depends on the old positions, so it can be removed in one
    // step.
    filter_list->remove(index, /*delete_element=*/true, /*keep_order=*/true);
    fill_table();
    update_buttons();
}

// Shows the name dialog and returns before the user answers. The index travels inside the events,
// since nothing else remembers which filter is being named. Callers must pass the index of an
// existing filter, because its name is read without a test.
bool FILTER_LIST_DIALOG::ask_for_name(const char* title, const char* prompt, int32_t index, bool delete_on_cancel)
{
    // The name dialog hands its answers to its event target, this dialog,
    // and then closes.
    EVENT named(NEW_NAME, 0);
    named.set(DIALOG_EVENT, TYPED_VALUE(true));
    named.set(INDEX, TYPED_VALUE(index));
    // Cancelling after a copy removes the copy; cancelling a rename changes nothing.
    EVENT cancelled(delete_on_cancel ? DELETE_ONE : NO_EVENT, 0);
    cancelled.set(DIALOG_EVENT, TYPED_VALUE(true));
    cancelled.set(INDEX, TYPED_VALUE(index));
    const EVENT none(NO_EVENT, 0);
    WIDGET* dialog = show_edit_box_dialog(list_dialog_text(title), list_dialog_text(prompt), named, cancelled,
        /*hide_text=*/false, none, none, ANY_LENGTH);
    if (!dialog)
        return false;
    dialog->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(this))));
    // The field starts with the present name. Its text comes back under the same key, ENTRY, where
    // rename reads it.
    if (WIDGET* entry = dialog->find_descendant(ENTRY, /*containers_only=*/false))
        entry->set_property(TEXT, TYPED_VALUE(filter_list->get(index)->get_name()));
    return true;
}

bool FILTER_LIST_DIALOG::rename(const EVENT& event)
{
    const int32_t index = event.get(INDEX).as_long();
    // The index was fixed when the name dialog opened, so it is tested against the list as it is
    // now.
    if (!filter_list || index < 0 || index >= filter_list->get_count() || !filter_list->get(index))
        return false;
    FILTER* filter = filter_list->get(index);
    filter->set_name(event.get(ENTRY).as_string());
    // Has to follow set_name, since it is the new name that may clash. The refill then puts the
    // row in its new place in name order.
    filter_list->make_name_unique(filter);
    fill_table();
    update_buttons();
    return true;
}

bool FILTER_LIST_DIALOG::copy_selected()
{
    const int32_t index = single_selected_filter();
    if (index < 0)
        return false;
    const FILTER* source = filter_list->get(index);
    // Made from the source's own class info, so the copy has the same derived class as the source
    // and not just the base.
    auto* copy = dynamic_cast<FILTER*>(create_from_class_info(&source->get_class_info()));
    if (!copy)
        return false;
    copy->copy_from(*source);
    // The copy is in the list, under a unique name, before the user is asked. If the name dialog
    // cannot be shown it simply keeps that name.
    filter_list->add(copy);
    filter_list->make_name_unique(copy);
    fill_table();
    update_buttons();
    // The copy was added last: in a list of 5 it gets index 5, and that is the entry a cancel
    // deletes.
    return ask_for_name(
        "Copy Filter", "Enter a new name for this new filter", filter_list->get_count() - 1, /*delete_on_cancel=*/true);
}

// [SECTION] Filter files

bool FILTER_LIST_DIALOG::import_file(const EVENT& event)
{
    if (!filter_list)
        return true;
    // A reply without a folder falls back to the one the file dialog started in.
    FOLDER chosen_folder = event.get(CHOSEN_FOLDER).type_id() == TYPED_VALUE::TYPE_FOLDER
        ? event.get(CHOSEN_FOLDER).as_folder()
        : folder;
    const STRING name = event.get(CHOSEN_FILE).as_string();
    // The whole file is read before anything is added: a damaged file adds
    // nothing.
    FILTER_LIST read_list;
    STRING error;
    if (!read_filter_file(chosen_folder, name, event.get(CHOSEN_TYPE).as_symbol(), read_list, error)) {
        show_ok_dialog(list_dialog_text("Import Filter"),
            file_failure_text("This file could not be imported", name, error), DIALOG::OK);
        // The failure has been shown to the user, so the message counts as handled.
        return true;
    }
    // The list receives copies, so the filters that were read can go with read_list at the end of
    // this method.
    filter_list->add_copies(read_list);
    fill_table();
    update_buttons();
    return true;
}

bool FILTER_LIST_DIALOG::export_selected(const EVENT& event)
{
    TABLE* rows = get_table();
    if (!rows)
        return false;
    // Holds borrowed pointers to filters that filter_list owns. No return may come between filling
    // it and the clear below, or its end would delete them.
    FILTER_LIST chosen;
    if (filter_list) {
        TYPED_LIST selected;
        rows->get_selected_rows(selected);
        for (int16_t i = 0; i < selected.get_count(); ++i) {
            const int32_t index = int32_t(selected.value_at(i).as_property_list().get(ID).as_unsigned_long());
            if (index >= 0 && index < filter_list->get_count() && filter_list->get(index))
                chosen.add(filter_list->get(index));
        }
    }
    FOLDER chosen_folder = event.get(CHOSEN_FOLDER).type_id() == TYPED_VALUE::TYPE_FOLDER
        ? event.get(CHOSEN_FOLDER).as_folder()
        : folder;
    const STRING name = event.get(CHOSEN_FILE).as_string();
    STRING error;
    // The result is kept so that the borrowed filters are released first, whether or not the
    // writing worked.
    const bool written = write_filter_file(chosen_folder, name, event.get(CHOSEN_TYPE).as_symbol(), chosen, error);
    // The filters stay the list's.
    chosen.clear(/*delete_elements=*/false, /*free=*/true);
    if (!written)
        show_ok_dialog(list_dialog_text("Export Filter"),
            file_failure_text("This file could not be created", name, error), DIALOG::OK);
    return true;
}
