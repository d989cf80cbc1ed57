/*
 * Shows one language and stores changes to its two figures and its nation. A message from the name
 * or a figure reaches on_own_field, which stores only figures, then refresh_child writes the
 * record's value back over the input. The nation goes through the base page instead: the group row
 * supplies its setter and label function, and linked_record names the nation held. CHILD and
 * CHILD_IDS must keep the same order, because one index serves both.
 */
#include "database/editor/panels/world/language_detail_panel.h"

#include "database/code/records/world/language.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/setters/currency_language_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"

#include <limits>

using namespace widget_property;

namespace {

// The nation is picked under its label's id.
const LINKED_GROUP_ROW LANGUAGE_GROUPS[LANGUAGE_DETAIL_PANEL::GROUP_COUNT] = {
    { { four_char_code("ntvl"), four_char_code("nati"), four_char_code("ntob"), four_char_code("nati"),
          four_char_code("ntnp") },
        RECORD_TYPE_NATION, four_char_code("lndl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_NATION>,
        &set_language_nation },
};

} // namespace

const uint32_t LANGUAGE_DETAIL_PANEL::CHILD_IDS[CHILD_COUNT] = { four_char_code("name"), four_char_code("infl"),
    four_char_code("diff") };

LANGUAGE_DETAIL_PANEL::LANGUAGE_DETAIL_PANEL()
    : LINKED_RECORD_PAGE(RECORD_TYPE_LANGUAGE, LANGUAGE_GROUPS, GROUP_COUNT, nullptr, nullptr)
{
    own_fields_are(CHILD_IDS);
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(LANGUAGE_DETAIL_PANEL, "lgdp", "language detail")

LANGUAGE* LANGUAGE_DETAIL_PANEL::get_language()
{
    return dynamic_cast<LANGUAGE*>(get_record());
}

bool LANGUAGE_DETAIL_PANEL::set_initial_focus()
{
    return focus_widget(get_child(NAME));
}

// The group number is ignored because the nation is the only group; a second group would need a
// choice here.
const DATABASE_RECORD* LANGUAGE_DETAIL_PANEL::linked_record(int32_t)
{
    const LANGUAGE* shown = get_language();
    return shown ? shown->get_nation() : nullptr;
}

bool LANGUAGE_DETAIL_PANEL::on_own_field(int32_t field, EVENT& event)
{
    LANGUAGE* shown = get_language();
    const CHILD child = CHILD(field);
    // A figure that is no number or does not fit 8 bits stores nothing.
    if (child != NAME)
        store_typed_number(shown,
            child == INFLUENCE ? &set_language_influence : &set_language_difficulty,
            event.get(TEXT).as_string(), BYTE_LOW, BYTE_HIGH);
    // Runs for the name as well, which is how typed text there gives way to the stored name.
    return refresh_child(child);
}

bool LANGUAGE_DETAIL_PANEL::refresh_child(CHILD child)
{
    const LANGUAGE* shown = get_language();
    WIDGET* widget = get_child(child);
    if (!shown || !widget)
        return false;
    STRING text;
    switch (child) {
    case NAME: shown->render(text, ""); break;
    // Read as a signed byte, so a stored 0xFF is shown as -1 and not 255.
    case INFLUENCE: text = STRING(int32_t(int8_t(shown->get_influence()))); break;
    default: text = STRING(int32_t(int8_t(shown->get_difficulty()))); break;
    }
    return set_widget_text(widget, text);
}

void LANGUAGE_DETAIL_PANEL::refresh_fields()
{
    for (int32_t child = 0; child < CHILD_COUNT; ++child)
        refresh_child(CHILD(child));
}
