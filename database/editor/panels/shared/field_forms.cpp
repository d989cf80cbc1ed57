/*
 * Carries values between a page's widgets and the record being edited. One pair of functions shows
 * a stored number in a widget and reads back what the widget sent. The store functions check and
 * convert a value, then hand it to the field's setter with undo recording on. A true result means
 * the setter was called, not that the record changed. The last two functions fill and order
 * pop-ups.
 */
#include "database/editor/panels/shared/field_forms.h"

#include "database/editor/database_editor.h"
#include "database/editor/editor_messages.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/controls/popup_button.h"
#include "ui/widgets/widget.h"

#include <algorithm>

using namespace widget_property;

bool show_field_value(WIDGET* widget, FIELD_FORM form, int32_t value)
{
    if (!widget)
        return false;
    switch (form) {
    case FIELD_FORM::NUMBER: return set_widget_text(widget, STRING(value));
    case FIELD_FORM::FLAG: return widget->set_property(VALUE, TYPED_VALUE(value != 0));
    case FIELD_FORM::CHOICE: break;
    }
    // CHOICE leaves the switch to get here, so the value is passed as the item's id, not its
    // position in the menu.
    return widget->set_property(SELECTION, TYPED_VALUE(value));
}

bool read_field_value(const EVENT& event, FIELD_FORM form, int32_t low, int32_t high, TYPED_VALUE& out)
{
    switch (form) {
    case FIELD_FORM::NUMBER: {
        int32_t number = 0;
        // On failure out is left untouched, so the caller must not use it after a false result.
        if (!read_typed_number(event.get(TEXT).as_string(), low, high, number))
            return false;
        out = TYPED_VALUE(number);
        return true;
    }
    case FIELD_FORM::FLAG: out = TYPED_VALUE(event.get(VALUE).as_bool()); return true;
    case FIELD_FORM::CHOICE: break;
    }
    out = TYPED_VALUE(int32_t(event.get(SELECTION).as_long()));
    return true;
}

bool store_field_value(DATABASE_RECORD* record, FIELD_SETTER setter, TYPED_VALUE value)
{
    DATABASE_EDITOR* editor = get_database_editor();
    if (!record || !editor)
        return false;
    setter(*editor, record, &value, /*record_undo=*/true);
    return true;
}

bool store_typed_number(DATABASE_RECORD* record, FIELD_SETTER setter, const STRING& text, int32_t low, int32_t high)
{
    return store_typed_number(record, setter, text, low, high, HELD_RANGE { low, high });
}

bool store_typed_number(
    DATABASE_RECORD* record, FIELD_SETTER setter, const STRING& text, int32_t low, int32_t high, HELD_RANGE held)
{
    int32_t number = 0;
    DATABASE_EDITOR* editor = get_database_editor();
    if (!editor || !read_typed_number(text, low, high, number))
        return false;
    // Two ranges apply in turn: low to high decides whether the text is taken at all, held decides
    // what is stored. With 0 to 255 accepted and 1 to 200 held, "250" stores 200, while "300"
    // stores nothing.
    TYPED_VALUE value(std::clamp(number, held.lowest, held.highest));
    setter(*editor, record, &value, /*record_undo=*/true);
    return true;
}

bool store_typed_held_number(DATABASE_RECORD* record, FIELD_SETTER setter, const STRING& text, HELD_RANGE held)
{
    return store_typed_number(record, setter, text, -ANY_TYPED_NUMBER, ANY_TYPED_NUMBER, held);
}

bool store_typed_real(DATABASE_RECORD* record, FIELD_SETTER setter, const STRING& text)
{
    double real = 0.0;
    if (!read_typed_single_real(text, real))
        return false;
    return store_field_value(record, setter, TYPED_VALUE(real));
}

void sort_by_text(POPUP_BUTTON& popup)
{
    if (MENU_ITEM_SOURCE* items = popup.get_items())
        items->sort_items(-1, -1, /*by_runs=*/false);
}

void add_translated_items(POPUP_BUTTON& popup, const char* const* texts, int32_t count, int32_t first_id)
{
    // Ids follow the array order: three texts with a first_id of 5 get 5, 6 and 7.
    for (int32_t i = 0; i < count; ++i)
        popup.add_item(translated_text(texts[i]), uint32_t(first_id + i));
}
