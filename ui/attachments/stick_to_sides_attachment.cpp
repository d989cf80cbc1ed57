/*
 * Fits a widget to the sides of its parent's area. apply_layout shrinks the area by the inset,
 * then either gives the widget all of it or treats the horizontal and vertical axes separately
 * with stick_axis. An axis with neither of its sides chosen keeps its position and size.
 */
#include "ui/attachments/stick_to_sides_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/widgets/container.h"

static constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
static constexpr PROPERTY_CODE OFFSET = four_char_code("offs");
static constexpr PROPERTY_CODE GAP = four_char_code("gap ");

STICK_TO_SIDES_ATTACHMENT::STICK_TO_SIDES_ATTACHMENT() = default;

STICK_TO_SIDES_ATTACHMENT::~STICK_TO_SIDES_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& STICK_TO_SIDES_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<STICK_TO_SIDES_ATTACHMENT>::instance(four_char_code("stks"), four_char_code("atch"), "STICK_TO_SIDES_ATTACHMENT");
}

bool STICK_TO_SIDES_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case ALIGNMENT: sides.from_typed_value(value); return true;
    case four_char_code("inse"): inset = value.as_short(); return true;
    }
    return LAYOUT_ATTACHMENT::set_property(code, value);
}

// One axis: `start`/`size` of the widget against `area_start`/`area_size`.
static void stick_axis(int16_t& start, int16_t& size, int32_t area_start, int32_t area_size, uint32_t bits,
    uint32_t near_side, uint32_t far_side)
{
    const bool extend = (bits & LAYOUT_FLAGS::EXTEND) != 0;
    if ((bits & (near_side | far_side)) == (near_side | far_side)) {
        start = RECTANGLE::narrow(area_start);
        size = RECTANGLE::narrow(area_size);
    } else if (bits & near_side) {
        if (extend) {
            // Worked out before start is overwritten, as the far edge depends on the old value.
            // Start 30 and size 20 end at 49; with the area starting at 4, the new size is 46. A
            // widget lying wholly before the area would get a negative size, so that becomes 0.
            const int32_t far_edge = int32_t(start) + size - 1;
            const int32_t new_size = far_edge - area_start + 1;
            size = RECTANGLE::narrow(new_size > 0 ? new_size : 0);
        }
        start = RECTANGLE::narrow(area_start);
    } else if (bits & far_side) {
        // With an area of start 4 and size 92, whose last pixel is 95, a widget at 30 of size 20
        // stretches to size 66, or without "extend" moves to 76.
        if (extend)
            size = RECTANGLE::narrow(area_start + area_size - start);
        else
            start = RECTANGLE::narrow(area_start + area_size - size);
    }
}

void STICK_TO_SIDES_ATTACHMENT::apply_layout(WIDGET* widget)
{
    RECTANGLE area;
    if (!get_parent_area(widget, area))
        return;
    // The inset comes off both ends, so the size loses it twice: 100 by 50 at 0, 0 with inset 4
    // becomes 92 by 42 at 4, 4.
    area = RECTANGLE(RECTANGLE::narrow(area.left + inset), RECTANGLE::narrow(area.top + inset),
        RECTANGLE::narrow(area.width - 2 * inset), RECTANGLE::narrow(area.height - 2 * inset));
    const uint32_t bits = sides.get_bits();
    if ((bits & LAYOUT_FLAGS::ALL) == LAYOUT_FLAGS::ALL) {
        place_widget(widget, area);
        return;
    }
    RECTANGLE placed = widget->rectangle();
    // Both axes get the same bits, so "extend" applies to each axis that has just one side chosen.
    stick_axis(placed.left, placed.width, area.left, area.width, bits, LAYOUT_FLAGS::LEFT, LAYOUT_FLAGS::RIGHT);
    stick_axis(placed.top, placed.height, area.top, area.height, bits, LAYOUT_FLAGS::TOP, LAYOUT_FLAGS::BOTTOM);
    place_widget(widget, placed);
}
