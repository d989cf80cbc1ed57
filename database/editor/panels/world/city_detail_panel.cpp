/*
 * Builds the page that shows and edits one city record. The tables at the top tell
 * LINKED_RECORD_PAGE which name fields and which links to a nation, language and weather the page
 * has, while the class handles the remaining widgets through the CHILD enum. An event from such a
 * widget is matched to its CHILD by on_own_message, written by store_child through a setter, and
 * then redrawn from the record by refresh_child. The enums, the id list and the group table are
 * tied together by position, so their orders have to change together.
 */
#include "database/editor/panels/world/city_detail_panel.h"

#include "database/code/records/world/city.h"
#include "database/code/database.h"
#include "database/code/records/world/language.h"
#include "database/code/record_types.h"
#include "database/code/records/world/weather.h"
#include "database/editor/database_editor.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/panels/shared/media_links.h"
#include "database/editor/setters/city_continent_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/popup_button.h"
#include "ui/widgets/container.h"

#include <iterator>
#include <limits>

using namespace widget_property;

namespace {

const NAME_FIELD_ROW CITY_NAME_ROWS[] = {
    { four_char_code("name"), four_char_code("nmbt"), &set_city_name, "long" },
    { four_char_code("cizn"), four_char_code("cdbt"), &set_city_citizen_name, nullptr },
};

// The lock holds as soon as the database's id list has this city, hence the negation of a question
// that asks whether it is lacking.
bool are_city_names_locked(const DATABASE& database, const DATABASE_RECORD& record)
{
    return !database.id_list_lacks_city(&record);
}

// The row count is taken from the table itself, so a row added to CITY_NAME_ROWS is counted
// without a change here.
const LINKED_RECORD_PAGE::NAMES CITY_NAMES = { CITY_NAME_ROWS, int32_t(std::size(CITY_NAME_ROWS)),
    CITY_LANGUAGE_NAMES, &set_city_language_names, are_city_names_locked, CITY_NAME };

// A language is picked under its label's id.
const LINKED_GROUP_ROW CITY_GROUPS[CITY_DETAIL_PANEL::GROUP_COUNT] = {
    { { four_char_code("natv"), four_char_code("natn"), four_char_code("ntob"), four_char_code("snat"),
          four_char_code("ntnp") },
        RECORD_TYPE_NATION, four_char_code("yndl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_NATION>,
        &set_city_nation },
    { { four_char_code("lanv"), four_char_code("lang"), four_char_code("laob"), four_char_code("lang"),
          four_char_code("lngp") },
        RECORD_TYPE_LANGUAGE, four_char_code("yldl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_LANGUAGE>,
        &set_city_language },
    { { four_char_code("wtrv"), four_char_code("wthr"), four_char_code("wtob"), four_char_code("swhr"),
          four_char_code("wthp") },
        RECORD_TYPE_WEATHER, four_char_code("ywdl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_WEATHER>,
        &set_city_weather },
};

// Translators: the classes of a city's number of inhabitants, in the
// pop-up of the city page; the position is the class stored.
const char* const INHABITANT_TEXTS[CITY_DETAIL_PANEL::INHABITANT_CLASSES] = {
    "Unknown",
    "0 - 1,000",
    "1,001 - 2,500",
    "2,501 - 5,000",
    "5,001 - 10,000",
    "10,001 - 25,000",
    "25,001 - 50,000",
    "50,001 - 100,000",
    "100,001 - 250,000",
    "250,001 - 500,000",
    "500,001 - 1,000,000",
    "1,000,001 - 2,500,000",
    "2,500,001 - 5,000,000",
    "5,000,001 - 10,000,000",
    "10,000,001 - 20,000,000",
    "20,000,001+",
};

} // namespace

// Indexed by CHILD: get_child looks a widget up under the id at its own position, so an id out of
// order would tie a field to another field's widget.
const uint32_t CITY_DETAIL_PANEL::CHILD_IDS[CHILD_COUNT] = { four_char_code("lati"), four_char_code("long"),
    four_char_code("alti"), four_char_code("attr"), four_char_code("inha"), four_char_code("medi") };

CITY_DETAIL_PANEL::CITY_DETAIL_PANEL() : LINKED_RECORD_PAGE(RECORD_TYPE_CITY, CITY_GROUPS, GROUP_COUNT, &CITY_NAMES, nullptr)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(CITY_DETAIL_PANEL, "ctdp", "city detail")

CITY* CITY_DETAIL_PANEL::get_city()
{
    // The result is null when there is no record or the record is not a CITY, which is why
    // refresh_child tests it before reading.
    return dynamic_cast<CITY*>(get_record());
}

// The pop-up and the media box are looked up by their widget class, because fill_inhabitants and
// refresh_child go on to use them as a POPUP_BUTTON and a CONTAINER. The other children are used
// as plain widgets.
WIDGET* CITY_DETAIL_PANEL::get_child(CHILD child)
{
    switch (child) {
    case INHABITANTS: return children[child].find_as<POPUP_BUTTON>(*this, CHILD_IDS[child]);
    case MEDIA: return children[child].find_as<CONTAINER>(*this, CHILD_IDS[child]);
    default: return children[child].find(*this, CHILD_IDS[child]);
    }
}

const DATABASE_RECORD* CITY_DETAIL_PANEL::linked_record(int32_t group)
{
    // The getters stand in GROUP order, the same order as CITY_GROUPS: group 1 is the language in
    // both. Moving one without the other would show one kind of record under another group's
    // label.
    return record_linked_by(get_city(), group, &CITY::get_nation, &CITY::get_local_language, &CITY::get_weather);
}

// [SECTION] Messages

void CITY_DETAIL_PANEL::page_initialised()
{
    // The items have to be in the pop-up before refresh_child selects one of them by position.
    fill_inhabitants();
    refresh_child(INHABITANTS);
}

bool CITY_DETAIL_PANEL::is_own_event(uint32_t id) const
{
    // All six ids count as the page's own, including the media box, although on_own_message stores
    // nothing for that one.
    return index_of_id(CHILD_IDS, id) >= 0;
}

bool CITY_DETAIL_PANEL::on_own_message(uint32_t widget_id, EVENT& event)
{
    // The loop stops before MEDIA, so the enum order decides what can be edited: a field placed
    // after MEDIA would never reach store_child. For 'inha' it stops at child 4, INHABITANTS.
    for (int32_t child = 0; child < MEDIA; ++child)
        if (widget_id == CHILD_IDS[child])
            return store_child(CHILD(child), event);
    return false;
}

// [SECTION] Fields

void CITY_DETAIL_PANEL::fill_inhabitants()
{
    auto* popup = dynamic_cast<POPUP_BUTTON*>(get_child(INHABITANTS));
    // The flag is set only once the pop-up has been found, so a call that finds none leaves a
    // later call free to fill it. After that the flag keeps the items from being added twice.
    if (!popup || inhabitants_filled)
        return;
    inhabitants_filled = true;
    add_translated_items(*popup, INHABITANT_TEXTS);
}

// Writes one field and then redraws it from the record whether or not anything was stored. The
// result is that of the redraw, so a refused entry cannot be told from it.
bool CITY_DETAIL_PANEL::store_child(CHILD child, const EVENT& event)
{
    CITY* shown = get_city();
    DATABASE_EDITOR* editor = get_database_editor();
    const STRING typed = event.get(TEXT).as_string();
    int32_t number = 0;
    TYPED_VALUE value;
    // A text that is no number, or a number the field cannot hold, stores
    // nothing: the stored value is shown again.
    switch (child) {
    case LATITUDE: store_typed_real(shown, &set_city_latitude, typed); break;
    case LONGITUDE: store_typed_real(shown, &set_city_longitude, typed); break;
    case ALTITUDE: store_typed_number(shown, &set_city_altitude, typed, SHORT_LOW, SHORT_HIGH); break;
    case ATTR: store_typed_number(shown, &set_city_attraction, typed, BYTE_LOW, BYTE_HIGH); break;
    case INHABITANTS:
        number = event.get(SELECTION).as_long();
        // The selected position is itself the class stored, so 3 stands for "2,501 - 5,000". The
        // range check accepts 0 to 15; a selection of -1 or 16 leaves the record as it was.
        if (number >= 0 && number < INHABITANT_CLASSES) {
            value = TYPED_VALUE(number);
            set_city_inhabitants(*editor, shown, &value, /*record_undo=*/true);
        }
        break;
    default: break;
    }
    return refresh_child(child);
}

bool CITY_DETAIL_PANEL::refresh_child(CHILD child)
{
    const CITY* shown = get_city();
    WIDGET* widget = get_child(child);
    if (!shown || !widget)
        return false;
    switch (child) {
    case LATITUDE: return set_widget_text(widget, fraction_text(shown->get_latitude()));
    case LONGITUDE: return set_widget_text(widget, fraction_text(shown->get_longitude()));
    // The cast reads the low 16 bits as a signed number, so a bit pattern of 65531 is shown as -5.
    // The attraction below is read the same way from 8 bits, where 255 is shown as -1.
    case ALTITUDE: return set_widget_text(widget, STRING(int32_t(int16_t(shown->get_altitude()))));
    case ATTR: return set_widget_text(widget, STRING(int32_t(int8_t(shown->get_attraction()))));
    case INHABITANTS: return widget->set_property(SELECTION, TYPED_VALUE(int32_t(shown->get_inhabitants())));
    default:
        // Only MEDIA is expected to get here. The static_cast relies on get_child having looked
        // that child up as a CONTAINER.
        return fill_media_links(*static_cast<CONTAINER*>(widget), MEDIA_SCOPE::CITY, shown->get_unique_id());
    }
}

void CITY_DETAIL_PANEL::refresh_fields()
{
    // The results are ignored on purpose of the loop: a child whose widget is not found does not
    // keep the later ones from being redrawn.
    for (int32_t child = 0; child < CHILD_COUNT; ++child)
        refresh_child(CHILD(child));
}

// [SECTION] Linked records

void CITY_DETAIL_PANEL::group_refreshed(int32_t group, WIDGET* box, WIDGET*)
{
    // A city keeps a nation once it has one: it can be replaced, not cleared.
    if (group == NATION_GROUP)
        box->set_property(DISABLED, TYPED_VALUE(is_linked(group)));
}
