/*
 * Connects the nation page to the nation table: it gives the page its class and layout, supplies
 * the list of nations, and passes selecting, making and deleting on to shared functions. Making
 * and deleting both need the database editor and give up without it, while selecting goes straight
 * to the table by index.
 */
#include "database/editor/panels/nation_panel.h"

#include "database/code/data_item_list.h"
#include "database/code/database_table.h"
#include "database/code/nation.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

NATION_PANEL::NATION_PANEL() = default;

NATION_PANEL::~NATION_PANEL() = default;

const PERSISTENT_CLASS_INFO& NATION_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<NATION_PANEL>::instance(four_char_code("ntnp"), four_char_code("widg"), "NATION_PANEL");
}

void NATION_PANEL::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE("nation");
}

bool NATION_PANEL::set_initial_focus()
{
    give_pages_first_focus();
    return true;
}

// The result is -1 when there is no editor, no loaded database or no nation made; otherwise it is
// the new nation's table index, the same kind of number select_record takes.
int32_t NATION_PANEL::create_record()
{
    DATABASE_EDITOR* editor = get_database_editor();
    if (!editor || !is_database_loaded())
        return -1;
    const NATION* made = create_nation(*editor);
    return made ? made->get_table_index() : -1;
}

bool NATION_PANEL::delete_current_record()
{
    DATA_ITEM_LIST* list = get_panel_data_item_list();
    DATABASE_EDITOR* editor = get_database_editor();
    if (!list || !editor)
        return false;
    return delete_nation(*editor, list->get_current());
}

void NATION_PANEL::get_item_list(DATA_ITEM_LIST*& out)
{
    out = DATABASE_EDITOR::get_item_list(RECORD_TYPE_NATION, four_char_code("ndil"));
}

bool NATION_PANEL::select_record(int32_t table_index)
{
    return select_record_in_table(RECORD_TYPE_NATION, table_index);
}
