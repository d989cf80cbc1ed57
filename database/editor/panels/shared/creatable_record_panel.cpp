/*
 * Answers for the current record of a page: its name, whether it can be deleted, and the move to
 * another one. The panel's list says which record is current, and the editor finds it by the
 * page's record type.
 */
#include "database/editor/panels/shared/creatable_record_panel.h"

#include "database/code/data_item_list.h"
#include "database/code/database_record.h"
#include "database/editor/database_editor.h"

CREATABLE_RECORD_PANEL::CREATABLE_RECORD_PANEL(
    int32_t record_type, uint32_t list_tag, CREATOR creator, DELETER deleter, EMPTY_PLACE empty_place)
    : LISTED_RECORD_PANEL(record_type, list_tag, creator, deleter), shown_type(record_type), empty_place(empty_place)
{
}

CREATABLE_RECORD_PANEL::~CREATABLE_RECORD_PANEL() = default;

bool CREATABLE_RECORD_PANEL::get_current_record_name(STRING& out)
{
    const DATA_ITEM_LIST* list = get_panel_data_item_list();
    const DATABASE_EDITOR* editor = get_database_editor();
    const int32_t current = list ? list->get_current() : -1;
    // The list's current entry is used directly as the table index; -1, for no list or no current
    // entry, never reaches find_record.
    const DATABASE_RECORD* record = editor && current >= 0 ? editor->find_record(shown_type, current) : nullptr;
    if (!record)
        return false;
    record->render(out, "");
    return true;
}

bool CREATABLE_RECORD_PANEL::can_delete_record()
{
    DATA_ITEM_LIST* list = get_panel_data_item_list();
    // An empty list is refused even if it still reports a current entry.
    return list && list->get_entry_count() > 0 && list->get_current() != -1;
}

bool CREATABLE_RECORD_PANEL::select_record(int32_t table_index)
{
    return select_record_in_table(shown_type, table_index, empty_place);
}
