/*
 * Sets up the shared tree page with the four preference groups, the event sent when an entry is
 * chosen and the rivals as the starting group; it adds no behaviour.
 */
#include "database/editor/panels/clubs/club_preferences_panel.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

#include <iterator>

namespace {

const uint32_t GROUPS[] = { CLUB_PREFERENCES_PANEL::FAVOURITES, CLUB_PREFERENCES_PANEL::CLUBS,
    CLUB_PREFERENCES_PANEL::DISLIKES, CLUB_PREFERENCES_PANEL::RIVALS };

} // namespace

CLUB_PREFERENCES_PANEL::CLUB_PREFERENCES_PANEL()
    : PAGE_TREE_PANEL(PAGE_CHOSEN, RIVALS, GROUPS, int32_t(std::size(GROUPS)), ON_NULL_RECORD::PAGE_SHOWN_AGAIN)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(CLUB_PREFERENCES_PANEL, "cpdp", "club preferences")
