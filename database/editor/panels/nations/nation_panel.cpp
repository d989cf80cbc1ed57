/*
 * Sets up the list page for nations by giving the base class the record type, the list's id and
 * the functions that create and delete a nation.
 */
#include "database/editor/panels/nations/nation_panel.h"

#include "database/code/records/clubs/nation.h"
#include "database/code/record_types.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

NATION_PANEL::NATION_PANEL()
    : LISTED_RECORD_PANEL(RECORD_TYPE_NATION, four_char_code("ndil"), creator_of<create_nation>, delete_nation)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(NATION_PANEL, "ntnp", "nation")
