/*
 * Builds a pop-up of formation names whose item ids are the stored codes.
 */
#include "database/editor/panels/shared/formation_popup.h"

#include "database/editor/database_editor.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/text/string.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

void fill_formation_popup(POPUP_BUTTON& popup)
{
    constexpr uint32_t NO_EVENT = four_char_code("NONE");
    for (int32_t code = 0; code < FORMATION_COUNT; ++code) {
        STRING name;
        get_formation_name(int8_t(code), name);
        popup.add_item(name, uint32_t(code), NO_EVENT);
    }
    // In the order of the names; the codes stay what is stored.
    MENU_ITEM_SOURCE* items = popup.get_items();
    // The sort takes first and last positions, so 26 items are sorted from 0 to 25; fewer than two
    // need no ordering.
    if (items && items->item_count() > 1)
        items->sort_items(0, items->item_count() - 1, /*by_runs=*/false);
}
