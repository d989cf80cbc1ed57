/*
 * Sets up the competition page by handing its base class the record type, the code of the list and
 * the functions that create and delete a competition.
 */
#include "database/editor/panels/nations/competition_panel.h"

#include "database/code/records/competitions/comp.h"
#include "database/code/record_types.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

COMPETITION_PANEL::COMPETITION_PANEL()
    : LISTED_RECORD_PANEL(RECORD_TYPE_COMP, four_char_code("odil"), creator_of<create_competition>, delete_competition)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(COMPETITION_PANEL, "cmpp", "competition")
