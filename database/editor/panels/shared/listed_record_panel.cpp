#include "database/editor/panels/shared/listed_record_panel.h"

#include "database/code/data_item_list.h"
#include "database/code/database_record.h"
#include "database/editor/database_editor.h"

LISTED_RECORD_PANEL::LISTED_RECORD_PANEL(int32_t record_type, uint32_t list_tag, CREATOR creator, DELETER deleter)
    : record_type(record_type), list_tag(list_tag), creator(creator), deleter(deleter)
{
}

LISTED_RECORD_PANEL::~LISTED_RECORD_PANEL() = default;

bool LISTED_RECORD_PANEL::set_initial_focus()
{
    give_pages_first_focus();
    return true;
}

int32_t LISTED_RECORD_PANEL::create_record()
{
    DATABASE_EDITOR* editor = get_database_editor();
    if (!editor || !is_database_loaded())
        return -1;
    const DATABASE_RECORD* made = creator(*editor);
    return made ? made->get_table_index() : -1;
}

bool LISTED_RECORD_PANEL::delete_current_record()
{
    DATA_ITEM_LIST* list = get_panel_data_item_list();
    DATABASE_EDITOR* editor = get_database_editor();
    if (!list || !editor)
        return false;
    return deleter(*editor, list->get_current());
}

void LISTED_RECORD_PANEL::get_item_list(DATA_ITEM_LIST*& out)
{
    out = DATABASE_EDITOR::get_item_list(record_type, list_tag);
}

bool LISTED_RECORD_PANEL::select_record(int32_t table_index)
{
    return select_record_in_table(record_type, table_index);
}
