/*
 * Paints a button as a flat swatch and carries its colour through the property system. A write of
 * the colour property ends in set_colour, which asks for a redraw only when the value differs.
 * Reads and clicks hand out the same stored colour, and property codes other than the colour's
 * fall through to BASIC_BUTTON.
 */
#include "database/editor/widgets/colour_button.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"

COLOUR_BUTTON::COLOUR_BUTTON() : colour(COLOUR::from_named_colour(SYMBOL("black"))) { }

TQ_DEFINE_WIDGET_CLASS(COLOUR_BUTTON, four_char_code("colb"))

void COLOUR_BUTTON::set_colour(COLOUR new_colour)
{
    if (new_colour == colour)
        return;
    colour = new_colour;
    invalidate();
}

void COLOUR_BUTTON::draw_content(IMAGE_BASE& image)
{
    image.fill_rectangle_alpha(rectangle(), colour, 255);
    // Framed as the skin frames its controls: a white swatch on a light
    // page, or a colour the page shares, still shows where it is.
    const COLOUR frame = COLOUR::from_named_colour(SYMBOL(is_enabled() ? "edge" : "disabled edge"));
    image.draw_border(rectangle(), 1, frame, 255, IMAGE_BASE::ALL_SIDES);
}

bool COLOUR_BUTTON::on_click(EVENT& event)
{
    // Set ahead of the base call, so that whatever BASIC_BUTTON does with the event already finds
    // the colour in it.
    event.set(COLOUR_CODE, TYPED_VALUE(colour));
    return BASIC_BUTTON::on_click(event);
}

bool COLOUR_BUTTON::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == COLOUR_CODE) {
        value = TYPED_VALUE(colour);
        return true;
    }
    return BASIC_BUTTON::get_property(code, value);
}

bool COLOUR_BUTTON::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == COLOUR_CODE) {
        set_colour(COLOUR::from_value(value));
        return true;
    }
    return BASIC_BUTTON::set_property(code, value);
}
