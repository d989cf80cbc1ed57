#pragma once
#include "database/editor/widget_class.h"
#include "tqos/properties/colour.h"
#include "ui/controls/basic_button.h"

#include <cstdint>

// COLOUR_BUTTON ('colb'): a swatch of one colour ('colr', the skin's
// "black" at first) in a one-pixel frame of the skin's "edge" colour
// ("disabled edge" while disabled), that adds its colour to its click
// event, so that the kit panels learn which colour was picked.
class COLOUR_BUTTON : public BASIC_BUTTON {
public:
    static constexpr PROPERTY_CODE COLOUR_CODE = four_char_code("colr");

    TQ_WIDGET_CLASS(COLOUR_BUTTON)

    void draw_content(IMAGE_BASE& image) override;
    bool on_click(EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    COLOUR get_colour() const { return colour; }
    void set_colour(COLOUR new_colour);

private:
    COLOUR colour;
};
