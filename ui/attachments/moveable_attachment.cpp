/*
 * Turns mouse messages into moves of the widget that the attachment sits on. A press goes to grab,
 * which stores the distance from the pointer to the widget's centre. Each later 'mssd' goes to
 * drag, which adds that distance to the new pointer position and moves the widget by the
 * difference from its present centre. The stored distance is the only state the two share, so a
 * drag relies on the press that came before it.
 */
#include "ui/attachments/moveable_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/widgets/container.h"
#include "ui/widgets/widget.h"

static constexpr PROPERTY_CODE MODE = four_char_code("mode");
static constexpr PROPERTY_CODE DISABLE_LAYOUTS = four_char_code("disl");
static constexpr PROPERTY_CODE REQUEST_LAYOUT = four_char_code("rlay");
static constexpr PROPERTY_CODE PIN_IN_PARENT = four_char_code("pinp");
static constexpr PROPERTY_CODE KEEP_IN_PARENT = four_char_code("kinp");
static constexpr PROPERTY_CODE IGNORE_CHILDREN = four_char_code("ignc");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");

MOVEABLE_ATTACHMENT::~MOVEABLE_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& MOVEABLE_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<MOVEABLE_ATTACHMENT>::instance(four_char_code("mvat"), four_char_code("atch"),
        "MOVEABLE_ATTACHMENT");
}

void MOVEABLE_ATTACHMENT::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "disable_layouts", DISABLE_LAYOUTS },
        { "request_layout", REQUEST_LAYOUT },
        { "pin_in_parent", PIN_IN_PARENT },
        { "keep_in_parent", KEEP_IN_PARENT },
        { "ignore_clicks_on_children", IGNORE_CHILDREN },
    };
    register_property_words(words);
}

bool MOVEABLE_ATTACHMENT::handle_message(uint32_t id, EVENT& event)
{
    WIDGET* widget = dynamic_cast<WIDGET*>(event.get_current_handler());
    // The cast gives null when the current handler is not a WIDGET. In that case, or when
    // disabled, the base class gets the message, 'init' included.
    if (!is_enabled() || !widget)
        return ATTACHMENT::handle_message(id, event);
    switch (id) {
    case four_char_code("init"): widget->set_flags(WIDGET::CLICKABLE, true); return false;
    case four_char_code("msdn"):
    case four_char_code("mssd"):
        // A press on a child reaches this widget only by bubbling up; the
        // child's own handler was its first receiver.
        if (ignore_clicks_on_children && event.get_sender() != widget)
            return false;
        if (id == four_char_code("msdn"))
            grab(widget, event);
        else
            drag(widget, event);
        return false;
    }
    return ATTACHMENT::handle_message(id, event);
}

void MOVEABLE_ATTACHMENT::grab(WIDGET* widget, const EVENT& event)
{
    const RECTANGLE& bounds = widget->rectangle();
    const COORDINATE pointer = event.get(POSITION).as_coordinate();
    // Centre minus pointer, so that drag can add it back. With left 100, width 50 and the pointer
    // at 110, the centre is 125 and grab_x is 15. The halving rounds down for odd sizes; drag
    // halves in the same way, so the lost half pixel causes no drift.
    grab_x = int16_t(bounds.left + bounds.width / 2 - pointer.x);
    grab_y = int16_t(bounds.top + bounds.height / 2 - pointer.y);
    // Sent once for each accepted press, before any movement, and not repeated by drag.
    if (disable_layouts)
        widget->send_event(four_char_code("dsla"), 0);
}

void MOVEABLE_ATTACHMENT::drag(WIDGET* widget, const EVENT& event)
{
    // A copy, because the limits below work by changing the pointer position; the widget's move is
    // then worked out from the changed value.
    COORDINATE pointer = event.get(POSITION).as_coordinate();
    const RECTANGLE& bounds = widget->rectangle();
    // A widget without a parent has no area to be held in, so it follows the pointer freely.
    if (CONTAINER* parent = widget->get_parent(); parent && (pin_in_parent || keep_in_parent)) {
        RECTANGLE area;
        parent->get_rectangle(area);
        // Tested first, so 'pinp' wins when both are set; 'kinp' is on by default. Only the
        // pointer is clamped, so the widget may still stick out by as much as the grab point
        // allows.
        if (pin_in_parent) {
            area.clamp_point(pointer);
        } else {
            // Where the widget would go, moved back inside the parent.
            int32_t left = pointer.x + grab_x - bounds.width / 2;
            int32_t top = pointer.y + grab_y - bounds.height / 2;
            // Right and bottom are the last pixels covered, hence the 1 taken off here and from
            // the area's edges below.
            const int32_t right = left + bounds.width - 1;
            const int32_t bottom = top + bounds.height - 1;
            int32_t dx = 0;
            int32_t dy = 0;
            if (left < area.left)
                dx = area.left - left;
            else if (right > area.left + area.width - 1)
                dx = area.left + area.width - 1 - right;
            if (top < area.top)
                dy = area.top - top;
            else if (bottom > area.top + area.height - 1)
                dy = area.top + area.height - 1 - bottom;
            // Shifting the pointer shifts the widget equally. In an area of left 0 and width 200,
            // a widget 50 wide with grab_x 15 and the pointer at 190 would cover 180 to 229. So dx
            // is -30, the pointer counts as 160, and the widget ends up on 150 to 199.
            pointer.x = int16_t(pointer.x + dx);
            pointer.y = int16_t(pointer.y + dy);
        }
    }
    // move_by takes a distance, so the present centre is subtracted from the wanted one. With the
    // centre at 125, grab_x 15 and the pointer at 130, the widget moves 20 to the right.
    const int32_t centre_x = bounds.left + bounds.width / 2;
    const int32_t centre_y = bounds.top + bounds.height / 2;
    widget->move_by(COORDINATE(int16_t(pointer.x + grab_x - centre_x), int16_t(pointer.y + grab_y - centre_y)));
    if (request_layout)
        widget->request_layout();
}

bool MOVEABLE_ATTACHMENT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case MODE: value = TYPED_VALUE(mode); return true;
    case DISABLE_LAYOUTS: value = TYPED_VALUE(disable_layouts); return true;
    case REQUEST_LAYOUT: value = TYPED_VALUE(request_layout); return true;
    case PIN_IN_PARENT: value = TYPED_VALUE(pin_in_parent); return true;
    case KEEP_IN_PARENT: value = TYPED_VALUE(keep_in_parent); return true;
    case IGNORE_CHILDREN: value = TYPED_VALUE(ignore_clicks_on_children); return true;
    }
    return ATTACHMENT::get_property(code, value);
}

bool MOVEABLE_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case MODE: mode = value.as_unsigned_long(); return true;
    case DISABLE_LAYOUTS: disable_layouts = value.as_bool(); return true;
    case REQUEST_LAYOUT: request_layout = value.as_bool(); return true;
    case PIN_IN_PARENT: pin_in_parent = value.as_bool(); return true;
    case KEEP_IN_PARENT: keep_in_parent = value.as_bool(); return true;
    case IGNORE_CHILDREN: ignore_clicks_on_children = value.as_bool(); return true;
    }
    return ATTACHMENT::set_property(code, value);
}
