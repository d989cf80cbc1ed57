#include "database/editor/panels/nations/award_panel.h"

#include "database/code/records/competitions/award.h"
#include "database/code/data_item_list.h"
#include "database/code/record_types.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

static DATABASE_RECORD* make_award(DATABASE_EDITOR& editor)
{
    return create_award(editor);
}

AWARD_PANEL::AWARD_PANEL()
    : LISTED_RECORD_PANEL(RECORD_TYPE_AWARD, four_char_code("adil"), make_award, delete_award)
{
}

AWARD_PANEL::~AWARD_PANEL() = default;

const PERSISTENT_CLASS_INFO& AWARD_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<AWARD_PANEL>::instance(four_char_code("awdp"), four_char_code("widg"), "AWARD_PANEL");
}

void AWARD_PANEL::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE("award");
}

bool AWARD_PANEL::has_current_record()
{
    DATA_ITEM_LIST* list = get_panel_data_item_list();
    return list && list->get_entry_count() > 0 && list->get_current() != SUB_OPTIONS::NONE;
}
