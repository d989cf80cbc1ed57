/*
 * Ties one record type, its list tag and its creator and deleter, all fixed at construction, to
 * the create, delete and select helpers of the paged panel.
 */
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
    // Answers true whatever the pages did with the focus.
    return true;
}

int32_t LISTED_RECORD_PANEL::create_record()
{
    return create_record_with(creator);
}

bool LISTED_RECORD_PANEL::delete_current_record()
{
    return delete_current_record_with(deleter);
}

void LISTED_RECORD_PANEL::get_item_list(DATA_ITEM_LIST*& out)
{
    // Looked up afresh on each call; no list pointer is kept here.
    out = DATABASE_EDITOR::get_item_list(record_type, list_tag);
}

bool LISTED_RECORD_PANEL::select_record(int32_t table_index)
{
    return select_record_in_table(record_type, table_index);
}
