/*
 * Hands the shared reference page its record type, its layout name and working create and delete
 * functions; the rest of the behaviour comes from the base class.
 */
#include "database/editor/panels/world/injury_panel.h"

#include "database/code/records/world/injury.h"
#include "database/code/record_types.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"

INJURY_PANEL::INJURY_PANEL()
    : REFERENCE_RECORD_PANEL(RECORD_TYPE_INJURY, four_char_code("idil"), creator_of<create_injury>,
          delete_injury, "injury", OFFERS::NOTHING)
{
}

TQ_DEFINE_PAGE_CLASS(INJURY_PANEL, "ijyp")
