/*
 * Ties the shared reference page to the language records, passing real create and delete functions
 * even though OFFERS::NOTHING keeps both off the screen.
 */
#include "database/editor/panels/world/language_panel.h"

#include "database/code/records/world/language.h"
#include "database/code/record_types.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"

LANGUAGE_PANEL::LANGUAGE_PANEL()
    : REFERENCE_RECORD_PANEL(RECORD_TYPE_LANGUAGE, four_char_code("ldil"), creator_of<create_language>,
          delete_language, "language", OFFERS::NOTHING)
{
}

TQ_DEFINE_PAGE_CLASS(LANGUAGE_PANEL, "lngp")
