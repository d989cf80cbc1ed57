/*
 * Sets up the page of city records by handing REFERENCE_RECORD_PANEL the record type, the
 * functions that create and delete a city, and the offer of both.
 */
#include "database/editor/panels/world/city_panel.h"

#include "database/code/records/world/city.h"
#include "database/code/record_types.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"

CITY_PANEL::CITY_PANEL()
    : REFERENCE_RECORD_PANEL(RECORD_TYPE_CITY, four_char_code("ydil"), creator_of<create_city>,
          delete_city, "city", OFFERS::CREATE_AND_DELETE)
{
}

TQ_DEFINE_PAGE_CLASS(CITY_PANEL, "ctyp")
