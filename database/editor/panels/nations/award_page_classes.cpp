/*
 * Gathers the class records of the award and competition pages in one table and registers them
 * with a single call.
 */
#include "database/editor/panels/nations/award_page_classes.h"

#include "database/editor/panels/nations/award_detail_panel.h"
#include "database/editor/panels/nations/award_history_panel.h"
#include "database/editor/panels/nations/award_panel.h"
#include "database/editor/panels/nations/competition_history_panel.h"
#include "database/editor/panels/nations/competition_team_panel.h"
#include "database/editor/panels/shared/record_page_class.h"
#include "tqos/properties/class_registry.h"

// A further page of this group is registered by adding its class_info here; the array is passed
// whole, with no count to keep in step.
const PAGE_CLASS_INFO AWARD_PAGE_CLASSES[] = {
    AWARD_PANEL::class_info,
    AWARD_DETAIL_PANEL::class_info,
    AWARD_HISTORY_PANEL::class_info,
    COMPETITION_HISTORY_PANEL::class_info,
    COMPETITION_TEAM_PANEL::class_info,
};

void register_award_page_classes()
{
    register_page_classes(AWARD_PAGE_CLASSES);
}
