/*
 * Builds the page that shows and edits one currency record, using neither the name table nor the
 * linked groups of LINKED_RECORD_PAGE. Its fields are numbered by FIELD, and that number picks the
 * setter, the widget id and the text to show. An edit goes from on_own_field to store_field, which
 * checks rates, calls the setter and has refresh_field redraw the widget from the record.
 */
#include "database/editor/panels/world/currency_detail_panel.h"

#include "database/code/records/world/currency.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/setters/currency_language_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"

#include <cmath>

using namespace widget_property;

namespace {

// Indexed by FIELD and called through one shared signature, so a setter out of place would write a
// typed text into another field without a compile error.
const FIELD_SETTER CURRENCY_SETTERS[CURRENCY_DETAIL_PANEL::FIELD_COUNT] = {
    &set_currency_name,
    &set_currency_short_name,
    &set_currency_three_letter_code,
    &set_currency_symbol,
    &set_currency_exchange_rate,
    &set_currency_second_exchange_rate,
    &set_currency_third_exchange_rate,
};

// Relies on the rates standing last in FIELD, starting with EXCHANGE_RATE; a text field added
// after them would be taken for a rate.
bool is_figure(CURRENCY_DETAIL_PANEL::FIELD field)
{
    return field >= CURRENCY_DETAIL_PANEL::EXCHANGE_RATE;
}

STRING field_text(const CURRENCY_RECORD& currency, CURRENCY_DETAIL_PANEL::FIELD field)
{
    const float figures[] = { currency.get_exchange_rate(), currency.get_second_exchange_rate(),
        currency.get_third_exchange_rate() };
    switch (field) {
    case CURRENCY_DETAIL_PANEL::NAME: return currency.get_name();
    case CURRENCY_DETAIL_PANEL::SHORT_NAME: return currency.get_short_name();
    case CURRENCY_DETAIL_PANEL::THREE_LETTER_NAME: return currency.get_three_letter_code();
    case CURRENCY_DETAIL_PANEL::SYMBOL: return currency.get_symbol();
    default: break;
    }
    STRING text("<%fraction#1>");
    // EXCHANGE_RATE itself gives index 0, the next field 1 and the last 2, so the array above has
    // to keep the order of the rates in FIELD.
    text.substitute_fraction(1, double(figures[field - CURRENCY_DETAIL_PANEL::EXCHANGE_RATE]));
    return text;
}

} // namespace

const uint32_t CURRENCY_DETAIL_PANEL::FIELD_IDS[FIELD_COUNT] = { four_char_code("name"), four_char_code("shna"),
    four_char_code("tla "), four_char_code("symb"), four_char_code("exra"), four_char_code("aexr"),
    four_char_code("vaer") };

CURRENCY_DETAIL_PANEL::CURRENCY_DETAIL_PANEL()
    : LINKED_RECORD_PAGE(RECORD_TYPE_CURRENCY, nullptr, 0, nullptr, nullptr)
{
    // Registers the ids whose positions come back as the field number in on_own_field, which casts
    // it straight to FIELD.
    own_fields_are(FIELD_IDS);
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(CURRENCY_DETAIL_PANEL, "cudp", "currency detail")

CURRENCY_RECORD* CURRENCY_DETAIL_PANEL::get_currency()
{
    return dynamic_cast<CURRENCY_RECORD*>(get_record());
}

void CURRENCY_DETAIL_PANEL::page_initialised()
{
    show_record_again();
}

bool CURRENCY_DETAIL_PANEL::on_own_field(int32_t field, EVENT& event)
{
    return store_field(FIELD(field), event.get(TEXT).as_string());
}

bool CURRENCY_DETAIL_PANEL::store_field(FIELD field, const STRING& typed)
{
    CURRENCY_RECORD* shown = get_currency();
    DATABASE_EDITOR* editor = get_database_editor();
    // Starts as the typed text, which is what the name, code and symbol setters receive; for a
    // rate it is replaced below by the number.
    TYPED_VALUE value(typed);
    if (is_figure(field)) {
        // A rate of 0 once narrowed to the 32-bit real it is kept as is
        // refused as well.
        double figure = 0.0;
        // The check is made on the narrowed value: 1e-50 is above 0 as a double but becomes 0 as a
        // float. Writing it as a negated "greater than" also refuses a NaN, for which each ordered
        // comparison is false.
        if (!read_typed_single_real(typed, figure) || !(float(figure) > 0.0f))
            return refresh_field(field);
        value = TYPED_VALUE(figure);
    }
    const FIELD_SETTER setter = CURRENCY_SETTERS[int32_t(field)];
    setter(*editor, shown, &value, true);
    if (field == NAME) {
        // The title and the lists show the name the currency holds.
        set_title(shown->get_name());
        notify_record_changed(shown);
    }
    return refresh_field(field);
}

// Shows what the record holds, not what was typed, so after a refused rate the previous one
// reappears.
bool CURRENCY_DETAIL_PANEL::refresh_field(FIELD field)
{
    const CURRENCY_RECORD* shown = get_currency();
    WIDGET* widget = widgets[field].find(*this, FIELD_IDS[field]);
    if (!shown || !widget)
        return false;
    return set_widget_text(widget, field_text(*shown, field));
}

void CURRENCY_DETAIL_PANEL::refresh_fields()
{
    // Each field is redrawn on its own, so one without a widget does not stop the rest.
    for (int32_t field = 0; field < FIELD_COUNT; ++field)
        refresh_field(FIELD(field));
}
