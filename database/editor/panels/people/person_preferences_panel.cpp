/*
 * Gives the page tree its five preference pages; 'ppfc' is also passed on its own, by position, so
 * it has to stay first in PAGES.
 */
#include "database/editor/panels/people/person_preferences_panel.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

#include <iterator>

namespace {

const uint32_t PAGES[] = { four_char_code("ppfc"), four_char_code("ppdc"), four_char_code("ppds"),
    four_char_code("ppfs"), four_char_code("ppon") };

} // namespace

PERSON_PREFERENCES_PANEL::PERSON_PREFERENCES_PANEL()
    : PAGE_TREE_PANEL(PAGE_CHOSEN, PAGES[0], PAGES, int32_t(std::size(PAGES)))
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_PREFERENCES_PANEL, "pprp", "person preferences")
