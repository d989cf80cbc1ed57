/*
 * Sets up the page of continent records on REFERENCE_RECORD_PANEL, which still receives the create
 * and delete functions although OFFERS::NOTHING is passed with them.
 */
#include "database/editor/panels/world/continent_panel.h"

#include "database/code/records/world/continent.h"
#include "database/code/record_types.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"

CONTINENT_PANEL::CONTINENT_PANEL()
    : REFERENCE_RECORD_PANEL(RECORD_TYPE_CONTINENT, four_char_code("tdil"), creator_of<create_continent>,
          delete_continent, "continent", OFFERS::NOTHING)
{
}

TQ_DEFINE_PAGE_CLASS(CONTINENT_PANEL, "ctnp")
