/*
 * Builds the page that shows and edits one continent record. The names are described by a table
 * passed to LINKED_RECORD_PAGE, with name_typed adjusting what was typed, and no linked groups are
 * used. The 'rgns' figure is handled here and lives in two places: the number in the record and
 * the text in rgns_text. The widget is always written from rgns_text, so each path that changes
 * what is shown has to set that text first.
 */
#include "database/editor/panels/world/continent_detail_panel.h"

#include "database/code/records/world/continent.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/panels/shared/media_links.h"
#include "database/editor/setters/city_continent_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/widgets/container.h"

#include <iterator>

using namespace widget_property;

namespace {

const NAME_FIELD_ROW CONTINENT_NAME_ROWS[] = {
    { four_char_code("name"), four_char_code("nmbt"), &set_continent_name, "long" },
    { four_char_code("shnm"), four_char_code("tnbt"), &set_continent_three_letter_name, "3letter" },
    { four_char_code("cnnm"), four_char_code("cobt"), &set_continent_continentality,
        "continentality" },
    { four_char_code("fdnm"), four_char_code("febt"), &set_continent_federation_name, "federation" },
    { four_char_code("fsnm"), four_char_code("ftbt"), &set_continent_federation_short_name,
        "federation_short" },
};

const LINKED_RECORD_PAGE::NAMES CONTINENT_NAMES = { CONTINENT_NAME_ROWS, int32_t(std::size(CONTINENT_NAME_ROWS)),
    CONTINENT_LANGUAGE_NAMES, &set_continent_language_names, NAME_FIELDS::never_locked,
    CONTINENT_NAME };

} // namespace

// Indexed by CHILD, so the order has to follow that enum.
const uint32_t CONTINENT_DETAIL_PANEL::CHILD_IDS[CHILD_COUNT] = { four_char_code("rgns"), four_char_code("medi") };

CONTINENT_DETAIL_PANEL::CONTINENT_DETAIL_PANEL()
    : LINKED_RECORD_PAGE(RECORD_TYPE_CONTINENT, nullptr, 0, &CONTINENT_NAMES, nullptr)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(CONTINENT_DETAIL_PANEL, "cndp", "continent detail")

CONTINENT* CONTINENT_DETAIL_PANEL::get_continent()
{
    return dynamic_cast<CONTINENT*>(get_record());
}

WIDGET* CONTINENT_DETAIL_PANEL::get_child(CHILD child)
{
    if (child == MEDIA)
        return children[child].find_as<CONTAINER>(*this, CHILD_IDS[child]);
    return children[child].find(*this, CHILD_IDS[child]);
}

bool CONTINENT_DETAIL_PANEL::is_own_event(uint32_t id) const
{
    // The media box is left out: it is only filled by refresh_fields and takes no input here.
    return id == CHILD_IDS[RGNS];
}

bool CONTINENT_DETAIL_PANEL::on_own_message(uint32_t widget_id, EVENT& event)
{
    CONTINENT* shown = get_continent();
    if (widget_id != CHILD_IDS[RGNS])
        return false;
    const STRING typed = event.get(TEXT).as_string();
    // Both outcomes return true, since the event was meant for this field either way. A refused
    // text is replaced by the stored figure, while an accepted "0.50" stays "0.50" in the box and
    // is not rewritten from the number.
    if (!store_typed_real(shown, &set_continent_regional_strength, typed)) {
        show_stored_rgns();
        return true;
    }
    // The figure is stored; the box keeps the text as typed.
    rgns_text = typed;
    set_widget_text(get_child(RGNS), rgns_text);
    return true;
}

// Replaces the kept text with the figure of the record now shown, so that text typed for one
// continent is not carried over to the next.
void CONTINENT_DETAIL_PANEL::record_shown(DATABASE_RECORD& shown)
{
    LINKED_RECORD_PAGE::record_shown(shown);
    rgns_text.assign_double(double(static_cast<CONTINENT&>(shown).get_regional_strength()));
}

// Drops a refused entry by rebuilding the text from the record. With no continent shown, the text
// kept so far is written back unchanged.
void CONTINENT_DETAIL_PANEL::show_stored_rgns()
{
    if (const CONTINENT* shown = get_continent())
        rgns_text.assign_double(double(shown->get_regional_strength()));
    set_widget_text(get_child(RGNS), rgns_text);
}

void CONTINENT_DETAIL_PANEL::refresh_fields()
{
    const CONTINENT* shown = get_continent();
    set_widget_text(get_child(RGNS), rgns_text);
    // The cast leaves a null pointer null, so the test covers a media box that was not found. The
    // links also need a continent, as they are looked up by its unique id.
    if (auto* media = static_cast<CONTAINER*>(get_child(MEDIA)); media && shown)
        fill_media_links(*media, MEDIA_SCOPE::CONTINENT, shown->get_unique_id());
}

// Works on a copy because the text passed in is const. A three-letter name typed as "eur" is
// returned as "EUR"; the other name fields come back as typed.
STRING CONTINENT_DETAIL_PANEL::name_typed(int32_t field, const STRING& text)
{
    STRING stored(text);
    if (field == CONTINENT_THREE_LETTER_NAME)
        stored.to_upper();
    return stored;
}
