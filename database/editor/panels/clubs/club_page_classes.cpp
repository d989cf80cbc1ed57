/*
 * Gathers the class descriptions of the club, team, stadium, nation and competition pages in one
 * table and hands them to the class registry in a single call. Layouts create pages by name, so
 * the call has to come before the first layout that uses one of them.
 */
#include "database/editor/panels/clubs/club_page_classes.h"

#include "database/editor/panels/clubs/club_detail_panel.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/clubs/club_stadium_panel.h"
#include "database/editor/panels/nations/competition_detail_panel.h"
#include "database/editor/panels/nations/competition_panel.h"
#include "database/editor/panels/nations/nation_detail_panel.h"
#include "database/editor/panels/nations/nation_panel.h"
#include "database/editor/panels/clubs/team_detail_panel.h"
#include "database/editor/panels/clubs/stadium_detail_panel.h"
#include "database/editor/panels/clubs/board_page.h"
#include "database/editor/panels/clubs/club_competitions_panel.h"
#include "database/editor/panels/clubs/club_finance_panel.h"
#include "database/editor/panels/clubs/club_history_panel.h"
#include "database/editor/panels/clubs/squad_pages.h"
#include "database/editor/panels/clubs/staff_pages.h"
#include "database/editor/panels/clubs/team_container_attributes_panel.h"
#include "database/editor/panels/clubs/team_container_colours_panel.h"
#include "database/editor/panels/clubs/club_preferences_panel.h"
#include "database/editor/panels/shared/record_page_class.h"
#include "tqos/properties/class_registry.h"

// A page class left out of this table is not registered here, even if its header is included
// above. Each entry is the static class_info of its page class.
const PAGE_CLASS_INFO CLUB_PAGE_CLASSES[] = {
    CLUB_PANEL::class_info,
    CLUB_DETAIL_PANEL::class_info,
    NATION_PANEL::class_info,
    NATION_DETAIL_PANEL::class_info,
    TEAM_DETAIL_PANEL::class_info,
    COMPETITION_PANEL::class_info,
    COMPETITION_DETAIL_PANEL::class_info,
    STADIUM_DETAIL_PANEL::class_info,
    CLUB_STADIUM_PANEL::class_info,
    CLUB_SQUAD_PANEL::class_info,
    TEAM_SQUAD_PANEL::class_info,
    CLUB_STAFF_PANEL::class_info,
    TEAM_STAFF_PANEL::class_info,
    CLUB_BOARD_PANEL::class_info,
    CLUB_HISTORY_PANEL::class_info,
    TEAM_CONTAINER_ATTRIBUTES_PANEL::class_info,
    TEAM_CONTAINER_COLOURS_PANEL::class_info,
    CLUB_PREFERENCES_PANEL::class_info,
    CLUB_COMPETITIONS_PANEL::class_info,
    CLUB_FINANCE_PANEL::class_info,
};

void register_club_page_classes()
{
    // The array is passed without a count or an end marker, so a new entry needs no change here.
    register_page_classes(CLUB_PAGE_CLASSES);
}
