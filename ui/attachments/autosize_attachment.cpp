/*
 * Turns the sizing flags into automatic width and height flags when 'init' arrives, and leaves the
 * sizing itself to the widgets. The flags go to the widget or to its direct children, as
 * get_layout_children says; then the event goes on to the layout base like any other.
 */
#include "ui/attachments/autosize_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/widgets/container.h"

AUTOSIZE_ATTACHMENT::AUTOSIZE_ATTACHMENT() = default;

AUTOSIZE_ATTACHMENT::~AUTOSIZE_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& AUTOSIZE_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<AUTOSIZE_ATTACHMENT>::instance(four_char_code("asiz"), four_char_code("atch"), "AUTOSIZE_ATTACHMENT");
}

bool AUTOSIZE_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == four_char_code("szng")) {
        sizing.from_typed_value(value);
        return true;
    }
    return LAYOUT_ATTACHMENT::set_property(code, value);
}

bool AUTOSIZE_ATTACHMENT::handle_message(uint32_t id, EVENT& event)
{
    WIDGET* widget = dynamic_cast<WIDGET*>(event.get_current_handler());
    if (id == four_char_code("init") && widget) {
        const uint32_t bits = sizing.get_bits();
        uint32_t automatic = 0;
        // Both side bits are needed: left alone gives no automatic width, while left, right and
        // top together give width but not height.
        if ((bits & LAYOUT_FLAGS::HORIZONTAL) == LAYOUT_FLAGS::HORIZONTAL)
            automatic |= WIDGET::AUTO_WIDTH;
        if ((bits & LAYOUT_FLAGS::VERTICAL) == LAYOUT_FLAGS::VERTICAL)
            automatic |= WIDGET::AUTO_HEIGHT;
        CONTAINER* container = dynamic_cast<CONTAINER*>(widget);
        // With layout children set, the widget's own flags stay as they are, and a widget that
        // isn't a container gets nothing.
        if (!get_layout_children())
            widget->set_flags(automatic, true);
        else if (container)
            for (int32_t i = 0; i < container->child_count(); ++i)
                if (WIDGET* child = container->child_at(i))
                    child->set_flags(automatic, true);
    }
    return LAYOUT_ATTACHMENT::handle_message(id, event);
}

// The widgets size themselves.
void AUTOSIZE_ATTACHMENT::apply_layout(WIDGET*) { }
