/*
 * Fits an icon into a labelled button by working from the base class's label rectangle. The label
 * gets that rectangle less the icon's width and spacing, while the icon is placed against the full
 * one. The subclass's image may be null, in which case it measures zero and is not drawn. Setting
 * a property to a new value invalidates the widget, and codes not handled here go to the base
 * class.
 */
#include "ui/controls/labelled_button_with_icon.h"

#include "tqos/properties/typed_value.h"
#include "ui/skin/appearance.h"

#include <algorithm>

static constexpr PROPERTY_CODE ICON_ALIGNMENT = four_char_code("ical");
static constexpr PROPERTY_CODE ICON_ENABLED = four_char_code("icen");
static constexpr PROPERTY_CODE ICON_SPACING = four_char_code("icsp");

LABELLED_BUTTON_WITH_ICON::LABELLED_BUTTON_WITH_ICON() = default;

LABELLED_BUTTON_WITH_ICON::~LABELLED_BUTTON_WITH_ICON() = default;

// Measured in the ENABLED state whatever state the button is in, so the layout holds still while
// the drawn state changes.
int16_t LABELLED_BUTTON_WITH_ICON::icon_width()
{
    APPEARANCE* icon = get_icon_image();
    return icon ? icon->get_width(ENABLED) : int16_t(0);
}

int16_t LABELLED_BUTTON_WITH_ICON::icon_height()
{
    APPEARANCE* icon = get_icon_image();
    return icon ? icon->get_height(ENABLED) : int16_t(0);
}

int16_t LABELLED_BUTTON_WITH_ICON::get_preferred_width()
{
    const int16_t base = LABELLED_BUTTON::get_preferred_width();
    if (!icon_enabled)
        return base;
    // A base of 60, spacing of 4 and a 16 pixel icon give 80.
    return int16_t(base + icon_spacing + icon_width());
}

int16_t LABELLED_BUTTON_WITH_ICON::get_preferred_height()
{
    const int16_t base = LABELLED_BUTTON::get_preferred_height();
    return std::max(base, icon_enabled ? icon_height() : int16_t(0));
}

void LABELLED_BUTTON_WITH_ICON::get_label_rectangle(RECTANGLE& out)
{
    LABELLED_BUTTON::get_label_rectangle(out);
    if (!is_icon_drawn())
        return;
    const int16_t taken = int16_t(icon_width() + icon_spacing);
    // For a label rectangle at 10, 100 wide, with 20 taken, "right" leaves 10 and 80, "left"
    // leaves 30 and 80. A centred icon takes no room from the label.
    if (icon_alignment.is_set(ALIGNMENT_FLAGS::RIGHT)) {
        out.width = int16_t(out.width - taken);
    } else if (icon_alignment.is_set(ALIGNMENT_FLAGS::LEFT)) {
        out.left = int16_t(out.left + taken);
        out.width = int16_t(out.width - taken);
    }
}

RECTANGLE LABELLED_BUTTON_WITH_ICON::get_icon_rectangle()
{
    RECTANGLE label;
    // The base version is named outright, because the override has already taken the icon's room
    // away.
    LABELLED_BUTTON::get_label_rectangle(label);
    const int16_t width = icon_width();
    const int16_t height = icon_height();
    // With the rectangle at 10, 100 wide, and a 16 pixel icon, the centre is 52, "right,can_scale"
    // gives 94 at the far edge, and "right" alone follows a 50 pixel label at 64.
    int32_t x = label.left + label.width / 2 - width / 2;
    if (icon_alignment.is_set(ALIGNMENT_FLAGS::LEFT))
        x = label.left;
    else if (icon_alignment.is_set(ALIGNMENT_FLAGS::RIGHT) && icon_alignment.is_set(ALIGNMENT_FLAGS::CAN_SCALE))
        x = label.left + label.width - width;
    else if (icon_alignment.is_set(ALIGNMENT_FLAGS::RIGHT))
        x = is_label_hidden() ? label.left : label.left + get_label_width() + icon_spacing;
    const int32_t y = label.top + label.height / 2 - height / 2;
    return RECTANGLE(int16_t(x), int16_t(y), width, height);
}

void LABELLED_BUTTON_WITH_ICON::draw_content(IMAGE_BASE& image)
{
    LABELLED_BUTTON::draw_content(image);
    if (is_icon_drawn())
        draw_icon(image);
}

void LABELLED_BUTTON_WITH_ICON::draw_icon(IMAGE_BASE& image)
{
    if (APPEARANCE* icon = get_icon_image())
        icon->draw(image, get_icon_rectangle(), get_flags());
}

bool LABELLED_BUTTON_WITH_ICON::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case ICON_ALIGNMENT: {
        STRING names;
        icon_alignment.to_text(names);
        value = TYPED_VALUE(names);
        return true;
    }
    case ICON_ENABLED: value = TYPED_VALUE(icon_enabled); return true;
    case ICON_SPACING: value = TYPED_VALUE(icon_spacing); return true;
    }
    return LABELLED_BUTTON::get_property(code, value);
}

bool LABELLED_BUTTON_WITH_ICON::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case ICON_ALIGNMENT: {
        ALIGNMENT_FLAGS wanted;
        wanted.from_typed_value(value);
        // An unchanged value still returns true, since the code was recognised, but costs no
        // redraw.
        if (wanted.get_bits() != icon_alignment.get_bits()) {
            icon_alignment = wanted;
            invalidate();
        }
        return true;
    }
    case ICON_ENABLED:
        if (value.as_bool() != icon_enabled) {
            icon_enabled = value.as_bool();
            invalidate();
        }
        return true;
    case ICON_SPACING:
        if (value.as_long() != icon_spacing) {
            icon_spacing = value.as_long();
            invalidate();
        }
        return true;
    }
    return LABELLED_BUTTON::set_property(code, value);
}
