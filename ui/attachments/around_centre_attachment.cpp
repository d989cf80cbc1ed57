/*
 * Places a widget at a point on a circle round the centre of its parent. set_property stores the
 * radius, the angle and the shift; apply_layout turns them into a point within the parent's
 * rectangle and moves the widget so that its aligned edge or its centre lies there. A fractional
 * radius is worked out again at each layout, so it follows the parent's size.
 */
#include "ui/attachments/around_centre_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/widgets/container.h"

AROUND_CENTRE_ATTACHMENT::AROUND_CENTRE_ATTACHMENT() = default;

AROUND_CENTRE_ATTACHMENT::AROUND_CENTRE_ATTACHMENT(ALIGNMENT_FLAGS alignment, int16_t radius, int16_t angle)
    : alignment(alignment), radius(radius), angle(angle)
{
}

AROUND_CENTRE_ATTACHMENT::~AROUND_CENTRE_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& AROUND_CENTRE_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<AROUND_CENTRE_ATTACHMENT>::instance(four_char_code("acep"), four_char_code("atch"), "AROUND_CENTRE_ATTACHMENT");
}

void AROUND_CENTRE_ATTACHMENT::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "radius", four_char_code("radi") },
        { "angle", four_char_code("angl") },
    };
    register_property_words(words);
}

bool AROUND_CENTRE_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case four_char_code("radi"):
        if (value.type_id() == TYPED_VALUE::TYPE_REAL) {
            radius_fraction = value.as_real();
        } else {
            // A pixel radius has to clear the fraction, since apply_layout overwrites the radius
            // whenever the fraction is not zero.
            radius = value.as_short();
            radius_fraction = 0.0;
        }
        return true;
    case four_char_code("angl"): angle = value.as_short(); return true;
    case four_char_code("offs"): {
        const PROPERTY_VALUE_LIST& shift = value.as_property_list();
        offset_x = shift.get(four_char_code("left")).as_short();
        offset_y = shift.get(four_char_code("top ")).as_short();
        return true;
    }
    }
    return LAYOUT_ATTACHMENT::set_property(code, value);
}

void AROUND_CENTRE_ATTACHMENT::apply_layout(WIDGET* widget)
{
    // Done before the widget's rectangle is read below, because every alignment but left and top
    // needs its final size.
    if (get_layout_children())
        relayout_with_sizing(widget, LAYOUT_FLAGS::ALL);
    const CONTAINER* parent = widget->get_parent();
    if (!parent)
        return;
    RECTANGLE area;
    parent->get_rectangle(area);
    if (radius_fraction != 0.0) {
        // A parent of 200 by 100 has a smaller half-extent of 50, so a fraction of 0.5 gives a
        // radius of 25.
        const int32_t half = area.width / 2 < area.height / 2 ? area.width / 2 : area.height / 2;
        radius = int16_t(double(half) * radius_fraction);
    }
    const int32_t x = area.left + area.width / 2 + offset_x + scaled_sine_of_degrees(angle, radius);
    // The cosine is subtracted because y grows downwards: angle 0 must give a point above the
    // centre.
    const int32_t y = area.top + area.height / 2 + offset_y - scaled_cosine_of_degrees(angle, radius);
    RECTANGLE placed = widget->rectangle();
    const uint32_t bits = alignment.get_bits();
    // Left wins if both left and right are set, and neither means centred; top and bottom work
    // alike. The + 1 puts the last pixel on the point: with x 125 and width 20, left is 106 and
    // the last column is 125.
    if (bits & ALIGNMENT_FLAGS::LEFT)
        placed.left = RECTANGLE::narrow(x);
    else if (bits & ALIGNMENT_FLAGS::RIGHT)
        placed.left = RECTANGLE::narrow(x - placed.width + 1);
    else
        placed.left = RECTANGLE::narrow(x - placed.width / 2);
    if (bits & ALIGNMENT_FLAGS::TOP)
        placed.top = RECTANGLE::narrow(y);
    else if (bits & ALIGNMENT_FLAGS::BOTTOM)
        placed.top = RECTANGLE::narrow(y - placed.height + 1);
    else
        placed.top = RECTANGLE::narrow(y - placed.height / 2);
    place_widget(widget, placed);
}
