/*
 * Shows and edits one weather record, one season at a time. The season set through 'poss' decides
 * which of the record's seasons the fields read and which one a typed value is written to. Typed
 * text goes from on_own_field to store_field, which checks it, packs it with the season and calls
 * that field's setter. The field is then read back from the record, so the screen shows what is
 * stored and not what was typed.
 */
#include "database/editor/panels/world/weather_detail_panel.h"

#include "database/code/record_types.h"
#include "database/code/records/world/weather.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/world/weather_panel.h"
#include "database/editor/setters/weather_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"

#include <iterator>
#include <limits>

using namespace widget_property;

namespace {

constexpr PROPERTY_CODE WEATHER_SEASON_SHOWN = four_char_code("poss");

// The setters of the season fields, from the start day on, in the order of
// WEATHER_DETAIL_PANEL::FIELD.
const FIELD_SETTER SEASON_SETTERS[] = {
    &set_weather_sday,
    &set_weather_calm,
    &set_weather_breezy,
    &set_weather_gusty,
    &set_weather_strong,
    &set_weather_gale,
    &set_weather_dry,
    &set_weather_wet,
    &set_weather_drizzle,
    &set_weather_showers,
    &set_weather_downpour,
    &set_weather_freezing,
    &set_weather_cold,
    &set_weather_mild,
    &set_weather_fine,
    &set_weather_warm,
    &set_weather_hot,
    &set_weather_very_hot,
};
// The name has no season setter, hence one less than the fields. This checks the count alone: two
// setters swapped would still compile and store into each other's fields, so keep the order of
// FIELD by hand.
static_assert(std::size(SEASON_SETTERS) == WEATHER_DETAIL_PANEL::FIELD_COUNT - 1, "one setter per season field");

// The field's number in the season as shown: the start day as 16 bits,
// every value as a signed byte.
int32_t season_number(const WEATHER_SEASON& season, WEATHER_DETAIL_PANEL::FIELD field)
{
    if (field == WEATHER_DETAIL_PANEL::START_DAY)
        return season.sday;
    // The values are numbered from CALM, so WET (8) reads value 6 (8 - 2). A stored byte of 0xFF
    // shows as -1.
    return int8_t(*season.get_chance(field - WEATHER_DETAIL_PANEL::CALM));
}

} // namespace

// Indexed by FIELD: get_field_widget looks a widget up by the id at the field's own number, so a
// new field needs its id at the same position here.
const uint32_t WEATHER_DETAIL_PANEL::FIELD_IDS[FIELD_COUNT] = { four_char_code("name"), four_char_code("sday"),
    four_char_code("calm"), four_char_code("brzy"), four_char_code("gsty"), four_char_code("strg"),
    four_char_code("gale"), four_char_code("dry "), four_char_code("wet "), four_char_code("drzl"),
    four_char_code("shwr"), four_char_code("dwnp"), four_char_code("frze"), four_char_code("cold"),
    four_char_code("mild"), four_char_code("fine"), four_char_code("warm"), four_char_code("hot "),
    four_char_code("vhot") };

WEATHER_DETAIL_PANEL::WEATHER_DETAIL_PANEL() : LINKED_RECORD_PAGE(RECORD_TYPE_WEATHER, nullptr, 0, nullptr, nullptr)
{
    own_fields_are(FIELD_IDS);
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(WEATHER_DETAIL_PANEL, "whdp", "weather detail")

WEATHER* WEATHER_DETAIL_PANEL::get_weather()
{
    return dynamic_cast<WEATHER*>(get_record());
}

bool WEATHER_DETAIL_PANEL::set_initial_focus()
{
    return focus_widget(get_field_widget(NAME));
}

bool WEATHER_DETAIL_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == WEATHER_SEASON_SHOWN) {
        value = TYPED_VALUE(season);
        return true;
    }
    return LINKED_RECORD_PAGE::get_property(code, value);
}

bool WEATHER_DETAIL_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code != WEATHER_SEASON_SHOWN)
        return LINKED_RECORD_PAGE::set_property(code, value);
    // A season out of range still returns true: the property is this page's own, so it is not
    // passed on to the base class, and the season shown stays.
    const int32_t picked = value.as_long();
    if (picked < 0 || picked >= WEATHER_PANEL::SEASON_COUNT)
        return true;
    // Set before the refresh, because refresh_field reads the season to choose the values it
    // shows.
    season = picked;
    refresh_fields();
    return true;
}

// [SECTION] Messages

bool WEATHER_DETAIL_PANEL::on_own_field(int32_t field, EVENT& event)
{
    return store_field(FIELD(field), event.get(TEXT).as_string());
}

// [SECTION] Fields

bool WEATHER_DETAIL_PANEL::store_field(FIELD field, const STRING& typed)
{
    WEATHER* shown = get_weather();
    DATABASE_EDITOR* editor = get_database_editor();
    if (field == NAME) {
        TYPED_VALUE value(typed);
        // The name belongs to the whole record, so it goes to its setter without season bits. The
        // title and the change notice come after the setter, so that both work from the stored
        // name.
        set_weather_name(*editor, shown, &value, /*record_undo=*/true);
        set_title(shown->get_name());
        notify_record_changed(shown);
        return refresh_field(NAME);
    }
    const bool is_day = field == START_DAY;
    int32_t number = 0;
    // Text that is refused never reaches a setter, so it leaves no undo step; refreshing the field
    // replaces it with the stored number.
    if (!read_typed_number(typed, is_day ? SHORT_LOW : BYTE_LOW,
            is_day ? SHORT_HIGH : BYTE_HIGH, number))
        return refresh_field(field);
    // A day that all four seasons would start on is one a load throws away.
    if (is_day && !shown->keeps_start_day(season, int16_t(number)))
        return refresh_field(field);
    // The number's low 16 bits under the season: the two never overlap.
    TYPED_VALUE value(int32_t(uint32_t(number) & 0xFFFFu) | (season << 16));
    // For -5 in season 2 the value is 0x2FFFB: the mask cuts -5 to 0xFFFB, as its sign bits would
    // otherwise overwrite the season. The setters start at START_DAY, so WET (8) takes entry 7.
    const FIELD_SETTER setter = SEASON_SETTERS[int32_t(field) - int32_t(START_DAY)];
    setter(*editor, shown, &value, true);
    return refresh_field(field);
}

bool WEATHER_DETAIL_PANEL::refresh_field(FIELD field)
{
    WEATHER* shown = get_weather();
    WIDGET* widget = get_field_widget(field);
    if (!shown || !widget)
        return false;
    // The name is answered before the season is looked up, so it shows even when the record has no
    // such season.
    if (field == NAME)
        return set_widget_text(widget, shown->get_name());
    const WEATHER_SEASON* shown_season = shown->get_season(season);
    if (!shown_season)
        return false;
    return set_widget_number_text(widget, season_number(*shown_season, field), WHEN_EMPTY::WRITE);
}

void WEATHER_DETAIL_PANEL::refresh_fields()
{
    // Stops at the first field that cannot be shown.
    for (int32_t field = 0; field < FIELD_COUNT; ++field)
        if (!refresh_field(FIELD(field)))
            return;
}
