/*
 * Sets up two record pages by handing the shared base a record type, a creation function and a
 * deletion function. The pages add no behaviour here, so choosing, creating and deleting a record
 * run in the base, which differs between them only through these arguments.
 */
#include "database/editor/panels/clubs/stadium_panels.h"

#include "database/code/record_types.h"
#include "database/code/records/clubs/sponsor.h"
#include "database/code/records/clubs/stadium.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

STADIUM_PANEL::STADIUM_PANEL()
    : CREATABLE_RECORD_PANEL(RECORD_TYPE_STADIUM, four_char_code("sdil"), creator_of<create_stadium>,
          delete_stadium, EMPTY_PLACE::DISABLES_PAGES)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(STADIUM_PANEL, "stmp", "stadium")

SPONSOR_PANEL::SPONSOR_PANEL()
    : CREATABLE_RECORD_PANEL(RECORD_TYPE_SPONSOR, four_char_code("rdil"), creator_of<create_sponsor>,
          delete_sponsor, EMPTY_PLACE::LEAVES_PAGES)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(SPONSOR_PANEL, "sprp", "sponsor")
