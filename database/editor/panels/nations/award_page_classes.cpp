#include "database/editor/panels/nations/award_page_classes.h"

#include "database/editor/panels/nations/award_detail_panel.h"
#include "database/editor/panels/nations/award_history_panel.h"
#include "database/editor/panels/nations/award_panel.h"
#include "database/editor/panels/nations/competition_history_panel.h"
#include "database/editor/panels/nations/competition_team_panel.h"
#include "tqos/properties/class_registry.h"

static const PERSISTENT_CLASS_INFO& (*const AWARD_PAGE_CLASSES[])() = {
    AWARD_PANEL::class_info,
    AWARD_DETAIL_PANEL::class_info,
    AWARD_HISTORY_PANEL::class_info,
    COMPETITION_HISTORY_PANEL::class_info,
    COMPETITION_TEAM_PANEL::class_info,
};

void register_award_page_classes()
{
    for (const auto class_info : AWARD_PAGE_CLASSES)
        class_info().register_class();
}
