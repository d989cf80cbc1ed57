/*
 * Collects the class descriptions of the person pages in one table and registers them together.
 * The table is the only thing to extend for a further page: its header is included above, its
 * class_info added below, and the registering function picks it up unchanged.
 */
#include "database/editor/panels/people/person_page_classes.h"

#include "database/editor/panels/people/person_attribute_languages_panel.h"
#include "database/editor/panels/people/person_attributes_coaching_panel.h"
#include "database/editor/panels/people/person_attributes_formations_panel.h"
#include "database/editor/panels/people/person_attributes_mental_panel.h"
#include "database/editor/panels/people/person_attributes_official_panel.h"
#include "database/editor/panels/people/person_attributes_panel.h"
#include "database/editor/panels/people/person_attributes_playing_non_techical_panel.h"
#include "database/editor/panels/people/person_attributes_playing_preferred_move_panel.h"
#include "database/editor/panels/people/person_attributes_playing_techical_panel.h"
#include "database/editor/panels/people/person_attributes_position_panel.h"
#include "database/editor/panels/people/person_attributes_reputation_panel.h"
#include "database/editor/panels/people/person_configuration_panel.h"
#include "database/editor/panels/people/person_contract_panel.h"
#include "database/editor/panels/people/person_detail_panel.h"
#include "database/editor/panels/people/person_history_panel.h"
#include "database/editor/panels/people/person_panel.h"
#include "database/editor/panels/people/person_preferences_panel.h"
#include "database/editor/panels/shared/relationships_panel.h"
#include "database/editor/panels/shared/record_page_class.h"
#include "tqos/properties/class_registry.h"

// The table has no end marker and is handed on without a count, so its length has to come from the
// array type; passing it through a plain pointer would lose it. RELATIONSHIPS_PANEL comes from the
// shared panels but is registered here with the person pages.
const PAGE_CLASS_INFO PERSON_PAGE_CLASSES[] = {
    PERSON_PANEL::class_info,
    PERSON_DETAIL_PANEL::class_info,
    PERSON_ATTRIBUTES_PANEL::class_info,
    PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL::class_info,
    PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL::class_info,
    PERSON_ATTRIBUTES_COACHING_PANEL::class_info,
    PERSON_ATTRIBUTES_POSITION_PANEL::class_info,
    PERSON_ATTRIBUTES_REPUTATION_PANEL::class_info,
    PERSON_ATTRIBUTES_MENTAL_PANEL::class_info,
    PERSON_ATTRIBUTES_OFFICIAL_PANEL::class_info,
    PERSON_CONTRACT_PANEL::class_info,
    PERSON_CONFIGURATION_PANEL::class_info,
    PERSON_PREFERENCES_PANEL::class_info,
    RELATIONSHIPS_PANEL::class_info,
    PERSON_PREFERENCE_NATION_PANEL::class_info,
    PERSON_ATTRIBUTE_LANGUAGES_PANEL::class_info,
    PERSON_ATTRIBUTES_FORMATIONS_PANEL::class_info,
    PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL::class_info,
    PERSON_HISTORY_PANEL::class_info,
};

void register_person_page_classes()
{
    register_page_classes(PERSON_PAGE_CLASSES);
    // Class registration does not take in this panel's property names, so they have a call of
    // their own; it belongs with the table's entry for the panel.
    RELATIONSHIPS_PANEL::register_property_names();
}
