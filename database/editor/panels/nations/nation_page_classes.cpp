/*
 * Gathers the class records of three nation pages in one table and registers them with a single
 * call, which must run before a layout can create any of them by name.
 */
#include "database/editor/panels/nations/nation_page_classes.h"

#include "database/editor/panels/nations/nation_coefficients_panel.h"
#include "database/editor/panels/nations/nation_preferences_panel.h"
#include "database/editor/panels/nations/nation_statistics_panel.h"
#include "database/editor/panels/shared/record_page_class.h"
#include "tqos/properties/class_registry.h"

const PAGE_CLASS_INFO NATION_PAGE_CLASSES[] = {
    NATION_STATISITICS_PANEL::class_info,
    NATION_COEFFICIENTS_PANEL::class_info,
    NATION_PREFERENCES_PANEL::class_info,
};

void register_nation_page_classes()
{
    register_page_classes(NATION_PAGE_CLASSES);
}
