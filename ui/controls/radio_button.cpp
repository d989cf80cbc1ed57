/*
 * Makes buttons under one parent exclusive when their group values are equal. A click on a button
 * that isn't on switches the others off and then this one on, before the base class handles the
 * click. The picture for each state comes from radio_links, which starts with shared defaults and
 * can be changed through properties.
 */
#include "ui/controls/radio_button.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/table.h"
#include "ui/skin/appearance.h"

static constexpr PROPERTY_CODE GROUP = four_char_code("grup");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");

// The state is used as the array index, so it must be 0 to 2, in the order off, on, mixed. The
// pictures are shared between buttons.
static APPEARANCE* radio_picture(int32_t state)
{
    static APPEARANCE* pictures[3] = {};
    static const char* const names[3] = { "radio/off", "radio/on", "radio/mixed" };
    if (!pictures[state])
        pictures[state]
            = new APPEARANCE(STRING(names[state]), /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
    return pictures[state];
}

RADIO_BUTTON::RADIO_BUTTON()
{
    for (int32_t i = 0; i < 3; ++i)
        radio_links.set_default(i, radio_picture(i));
}

RADIO_BUTTON::~RADIO_BUTTON() = default;

const PERSISTENT_CLASS_INFO& RADIO_BUTTON::class_info()
{
    return CLASS_INFO_TEMPLATE<RADIO_BUTTON>::instance(four_char_code("rdio"), four_char_code("widg"), "RADIO_BUTTON");
}

APPEARANCE* RADIO_BUTTON::get_appearance() { return radio_links.get(get_state()); }

bool RADIO_BUTTON::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    bool changed = false;
    if (radio_links.set_property(code, value, changed)) {
        if (changed)
            invalidate();
        return true;
    }
    return CHECK_BOX::set_property(code, value);
}

bool RADIO_BUTTON::on_click(EVENT& event)
{
    // Clicking a button that is already on leaves it on, so a click can't empty the group, but the
    // base class still handles it.
    if (get_state() != ON)
        select_exclusively();
    return BASIC_BUTTON::on_click(event);
}

void RADIO_BUTTON::select_exclusively()
{
    const TYPED_VALUE group = get_property_value(GROUP);
    CONTAINER* parent = get_parent();
    // Without a parent there is no group to search, and the button's own state is left unchanged
    // too.
    if (!parent)
        return;
    auto turn_off = [&](WIDGET* widget) {
        // The cast gives null for a null widget as well as for other kinds, so empty table cells
        // and unrelated children are skipped alike.
        RADIO_BUTTON* other = dynamic_cast<RADIO_BUTTON*>(widget);
        if (!other || other == this || !(other->get_property_value(GROUP) == group))
            return;
        other->set_property(VALUE, TYPED_VALUE(false));
        other->set_property(SELECTION, TYPED_VALUE(false));
    };
    // A table's widgets are reached cell by cell, other parents' through their child list. Neither
    // walk descends further, so buttons in nested containers aren't switched off.
    if (const TABLE* table = dynamic_cast<const TABLE*>(parent)) {
        const int32_t columns = table->get_column_count();
        for (int32_t row = 0; row < table->get_row_count(); ++row)
            for (int32_t column = 0; column < columns; ++column)
                turn_off(table->get_cell_widget(column, row));
    } else {
        for (int32_t i = 0; i < parent->child_count(); ++i)
            turn_off(parent->child_at(i));
    }
    // This button goes on last, when the previous choice is already off.
    set_property(VALUE, TYPED_VALUE(true));
    set_property(SELECTION, TYPED_VALUE(true));
}
