/*
 * Sets up the list page of media sources wholly through the base class's constructor, which gets
 * the record type, the list's tag and the functions that create and delete a source.
 */
#include "database/editor/panels/world/media_panel.h"

#include "database/code/records/world/media_source.h"
#include "database/code/record_types.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

MEDIA_PANEL::MEDIA_PANEL()
    : CREATABLE_RECORD_PANEL(RECORD_TYPE_MEDIA_SOURCE, four_char_code("mdil"), creator_of<create_media_source>,
          delete_media_source, EMPTY_PLACE::DISABLES_PAGES)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(MEDIA_PANEL, "mdap", "media")
