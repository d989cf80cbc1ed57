/*
 * Configures the page tree with the event that picks a page, the page to start with and the ids of
 * its two pages, counted from the table.
 */
#include "database/editor/panels/nations/nation_preferences_panel.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

#include <iterator>

namespace {

const uint32_t PAGES[] = { NATION_PREFERENCES_PANEL::CLUBS, NATION_PREFERENCES_PANEL::RIVAL_NATIONS };

} // namespace

NATION_PREFERENCES_PANEL::NATION_PREFERENCES_PANEL()
    : PAGE_TREE_PANEL(PAGE_CHOSEN, RIVAL_NATIONS, PAGES, int32_t(std::size(PAGES)))
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(NATION_PREFERENCES_PANEL, "ntpp", "nation preferences")
