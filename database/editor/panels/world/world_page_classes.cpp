/*
 * Gathers the class descriptions of the world record pages in one table and hands them to the
 * class registry in a single call. The call has to come before a layout that names one of these
 * pages is built.
 */
#include "database/editor/panels/world/world_page_classes.h"

#include "database/editor/panels/world/city_detail_panel.h"
#include "database/editor/panels/world/city_panel.h"
#include "database/editor/panels/world/continent_detail_panel.h"
#include "database/editor/panels/world/continent_panel.h"
#include "database/editor/panels/world/currency_detail_panel.h"
#include "database/editor/panels/world/currency_panel.h"
#include "database/editor/panels/world/injury_detail_panel.h"
#include "database/editor/panels/world/language_detail_panel.h"
#include "database/editor/panels/world/language_panel.h"
#include "database/editor/panels/world/media_detail_panel.h"
#include "database/editor/panels/world/weather_detail_panel.h"
#include "database/editor/panels/shared/record_page_class.h"
#include "tqos/properties/class_registry.h"

// Each entry is the class_info of its page class, so adding a page here also needs its header
// included above.
const PAGE_CLASS_INFO WORLD_PAGE_CLASSES[] = {
    CITY_PANEL::class_info,
    CITY_DETAIL_PANEL::class_info,
    CONTINENT_PANEL::class_info,
    CONTINENT_DETAIL_PANEL::class_info,
    LANGUAGE_PANEL::class_info,
    LANGUAGE_DETAIL_PANEL::class_info,
    CURRENCY_PANEL::class_info,
    CURRENCY_DETAIL_PANEL::class_info,
    INJURY_DETAIL_PANEL::class_info,
    MEDIA_DETAIL_PANEL::class_info,
    WEATHER_DETAIL_PANEL::class_info,
};

void register_world_page_classes()
{
    // The array goes without a count or an end marker: its length comes from its type, so entries
    // can be added freely.
    register_page_classes(WORLD_PAGE_CLASSES);
}
