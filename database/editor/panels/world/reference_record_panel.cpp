/*
 * Answers the editor's questions about a reference record page from two things fixed at
 * construction, the layout name and what the page offers. The name and the delete check look at
 * the list's chosen record only when the page offers creating and deleting. Otherwise both answer
 * false whatever is chosen.
 */
#include "database/editor/panels/world/reference_record_panel.h"

#include "database/code/data_item_list.h"
#include "database/code/database_record.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"

REFERENCE_RECORD_PANEL::REFERENCE_RECORD_PANEL(int32_t record_type, uint32_t list_tag, CREATOR creator,
    DELETER deleter, const char* layout, OFFERS offers)
    : LISTED_RECORD_PANEL(record_type, list_tag, creator, deleter), layout(layout), offers(offers)
{
}

REFERENCE_RECORD_PANEL::~REFERENCE_RECORD_PANEL() = default;

void REFERENCE_RECORD_PANEL::get_layout_name(TYPED_VALUE& out) const
{
    // Only the pointer was kept at construction, so the layout text must live as long as the
    // panel.
    out = TYPED_VALUE(layout);
}

bool REFERENCE_RECORD_PANEL::get_current_record_name(STRING& out)
{
    const DATABASE_RECORD* record = offers == OFFERS::CREATE_AND_DELETE ? get_current_record() : nullptr;
    if (!record)
        return false;
    record->render(out, "");
    return true;
}

bool REFERENCE_RECORD_PANEL::can_delete_record()
{
    DATA_ITEM_LIST* list = offers == OFFERS::CREATE_AND_DELETE ? get_panel_data_item_list() : nullptr;
    return list && list->get_entry_count() > 0 && list->get_current() != SUB_OPTIONS::NONE;
}
