/*
 * Ties the award record list to the shared listed-record page and reports whether that list has a
 * current award.
 */
#include "database/editor/panels/nations/award_panel.h"

#include "database/code/records/competitions/award.h"
#include "database/code/data_item_list.h"
#include "database/code/record_types.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

AWARD_PANEL::AWARD_PANEL()
    : LISTED_RECORD_PANEL(RECORD_TYPE_AWARD, four_char_code("adil"), creator_of<create_award>, delete_award)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(AWARD_PANEL, "awdp", "award")

bool AWARD_PANEL::has_current_record()
{
    // The null test comes first because the later tests read through the pointer; without a list
    // the answer is false.
    DATA_ITEM_LIST* list = get_panel_data_item_list();
    return list && list->get_entry_count() > 0 && list->get_current() != SUB_OPTIONS::NONE;
}
