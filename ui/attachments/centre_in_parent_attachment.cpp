/*
 * Places a widget about the middle of its parent's content rectangle, axis by axis, and hands the
 * result to place_widget. Each axis is computed from the widget's current size, and an axis that
 * isn't chosen keeps its position.
 */
#include "ui/attachments/centre_in_parent_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/widgets/container.h"

static constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
static constexpr PROPERTY_CODE OFFSET = four_char_code("offs");
static constexpr PROPERTY_CODE GAP = four_char_code("gap ");

CENTRE_IN_PARENT_ATTACHMENT::CENTRE_IN_PARENT_ATTACHMENT() = default;

CENTRE_IN_PARENT_ATTACHMENT::~CENTRE_IN_PARENT_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& CENTRE_IN_PARENT_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<CENTRE_IN_PARENT_ATTACHMENT>::instance(four_char_code("cenp"), four_char_code("atch"), "CENTRE_IN_PARENT_ATTACHMENT");
}

bool CENTRE_IN_PARENT_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case ALIGNMENT: alignment.from_typed_value(value); return true;
    case OFFSET: offset = value.as_short(); return true;
    }
    return LAYOUT_ATTACHMENT::set_property(code, value);
}

void CENTRE_IN_PARENT_ATTACHMENT::apply_layout(WIDGET* widget)
{
    // Has to come before the rectangle is read, as a new layout of the widget may change the size
    // that is centred below.
    if (get_layout_children())
        widget->relayout();
    const CONTAINER* parent = widget->get_parent();
    if (!parent)
        return;
    RECTANGLE area;
    parent->get_rectangle(area);
    RECTANGLE placed = widget->rectangle();
    const uint32_t bits = alignment.get_bits();
    // The halves are cut separately: an area at 10 of width 100, a widget of width 41 and offset 5
    // give 10 + 50 + 5 - 20 = 45.
    if ((bits & LAYOUT_FLAGS::HORIZONTAL) == LAYOUT_FLAGS::HORIZONTAL)
        placed.left = RECTANGLE::narrow(area.left + area.width / 2 + offset - placed.width / 2);
    if ((bits & LAYOUT_FLAGS::VERTICAL) == LAYOUT_FLAGS::VERTICAL)
        placed.top = RECTANGLE::narrow(area.top + area.height / 2 + offset - placed.height / 2);
    place_widget(widget, placed);
}
