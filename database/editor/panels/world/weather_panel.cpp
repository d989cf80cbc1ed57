/*
 * Runs the list page of weather records and keeps the season being edited. The page menu gets one
 * item per season, numbered as the seasons are. A season written as the shown page is checked,
 * kept here and handed to the detail page, which redraws its fields for it. Other properties go to
 * the base class.
 */
#include "database/editor/panels/world/weather_panel.h"

#include "database/code/record_types.h"
#include "database/code/records/world/weather.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"

namespace {

// Translators: the seasons of a weather record, in the editor's page menu.
const char* const SEASON_NAMES[WEATHER_PANEL::SEASON_COUNT] = { "Spring", "Summer", "Autumn", "Winter" };

} // namespace

WEATHER_PANEL::WEATHER_PANEL()
    : CREATABLE_RECORD_PANEL(RECORD_TYPE_WEATHER, four_char_code("wdil"), creator_of<create_weather>,
          delete_weather, EMPTY_PLACE::DISABLES_PAGES)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(WEATHER_PANEL, "wthp", "weather")

bool WEATHER_PANEL::build_page_menu(MENU_ITEM_SOURCE* screen_menu, MENU_ITEM_SOURCE* submenu)
{
    // With no submenu nothing is added, and the base class's pages are left out too.
    if (!submenu)
        return false;
    for (int32_t index = 0; index < SEASON_COUNT; ++index) {
        STRING text;
        MENU_ITEM* item = submenu->add_item(text.assign_translated(SEASON_NAMES[index]), uint32_t(index));
        item->set(four_char_code("sele"), TYPED_VALUE(four_char_code("SUBO")));
    }
    // The base class's result is not needed: the seasons are already in the submenu, so the menu
    // has items either way.
    CREATABLE_RECORD_PANEL::build_page_menu(screen_menu, submenu);
    return true;
}

bool WEATHER_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == SHOWN_PAGE) {
        value = TYPED_VALUE(uint32_t(season));
        return true;
    }
    return CREATABLE_RECORD_PANEL::get_property(code, value);
}

bool WEATHER_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code != SHOWN_PAGE)
        return CREATABLE_RECORD_PANEL::set_property(code, value);
    // Only the seasons of the menu: anything else would reach the season
    // bits of the detail page's values.
    const int32_t picked = value.as_long();
    WIDGET* details = find_child(DETAIL_PAGE);
    // The detail page is looked up before the season is kept, so that this panel never reports a
    // season that was not handed on.
    if (picked < 0 || picked >= SEASON_COUNT || !details)
        return true;
    season = picked;
    details->set_property(SHOWN_PAGE, TYPED_VALUE(picked));
    return true;
}
