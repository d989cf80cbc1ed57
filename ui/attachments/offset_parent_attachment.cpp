/*
 * Stores a rectangle given as 'rect' and writes it to the widget when apply_layout runs. Setting
 * the property alone moves nothing.
 */
#include "ui/attachments/offset_parent_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/widgets/container.h"

OFFSET_PARENT_ATTACHMENT::OFFSET_PARENT_ATTACHMENT() = default;

OFFSET_PARENT_ATTACHMENT::~OFFSET_PARENT_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& OFFSET_PARENT_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<OFFSET_PARENT_ATTACHMENT>::instance(four_char_code("offs"), four_char_code("atch"), "OFFSET_PARENT_ATTACHMENT");
}

bool OFFSET_PARENT_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == four_char_code("rect")) {
        place = value.as_rectangle();
        return true;
    }
    return LAYOUT_ATTACHMENT::set_property(code, value);
}

// Through the widget's own properties, which measure from the parent.
void OFFSET_PARENT_ATTACHMENT::apply_layout(WIDGET* widget)
{
    // Both sizes must be zero for the position-only case. A place of 10, 20, 0, 0 sets just left
    // 10 and top 20, while one of width 0 and height 30 goes through 'rect' and gives the widget
    // zero width.
    if (place.width == 0 && place.height == 0) {
        widget->set_property(four_char_code("top "), TYPED_VALUE(place.top));
        widget->set_property(four_char_code("left"), TYPED_VALUE(place.left));
        return;
    }
    widget->set_property(four_char_code("rect"), TYPED_VALUE(place));
}
