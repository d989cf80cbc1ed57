/*
 * Places a widget by a sibling's edge. apply_layout finds the sibling, picks the rectangle to
 * measure, takes one edge from it and adds the offset to get a line, then moves or stretches the
 * widget so that its own side lies on that line. The properties only store choices; they take
 * effect when the layout is applied.
 */
#include "ui/attachments/stick_to_object_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/widgets/container.h"

STICK_TO_OBJECT_ATTACHMENT::STICK_TO_OBJECT_ATTACHMENT() = default;

STICK_TO_OBJECT_ATTACHMENT::~STICK_TO_OBJECT_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& STICK_TO_OBJECT_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<STICK_TO_OBJECT_ATTACHMENT>::instance(four_char_code("stko"), four_char_code("atch"), "STICK_TO_OBJECT_ATTACHMENT");
}

void STICK_TO_OBJECT_ATTACHMENT::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "get_side", four_char_code("gets") },
        { "set_side", four_char_code("sets") },
        { "move_side", four_char_code("move") },
        { "use_active_rectangle", four_char_code("usea") },
        { "use_content_rectangle", four_char_code("usec") },
    };
    register_property_words(words);
}

bool STICK_TO_OBJECT_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case four_char_code("targ"): target = value.as_unsigned_long(); return true;
    case four_char_code("gets"): get_side.from_typed_value(value); return true;
    case four_char_code("sets"): set_side.from_typed_value(value); return true;
    case four_char_code("offs"): offset = value.as_short(); return true;
    // Each turns its option on, whatever the value says.
    case four_char_code("move"): options.set(MOVE); return true;
    case four_char_code("usea"): options.set(USE_ACTIVE_RECTANGLE); return true;
    case four_char_code("usec"): options.set(USE_CONTENT_RECTANGLE); return true;
    }
    return LAYOUT_ATTACHMENT::set_property(code, value);
}

void STICK_TO_OBJECT_ATTACHMENT::apply_layout(WIDGET* widget)
{
    CONTAINER* parent = widget->get_parent();
    // A target of 0 means none was set. Here, and when no child has the id, the widget keeps its
    // place.
    if (!target || !parent)
        return;
    const WIDGET* object = parent->find_child(target);
    if (!object)
        return;
    RECTANGLE measured = object->rectangle();
    // 'usea' wins over 'usec' when both are on; with neither, the sibling's plain rectangle is
    // measured.
    if (options.is_set(USE_ACTIVE_RECTANGLE))
        measured = object->get_property_value(four_char_code("arct")).as_rectangle();
    else if (options.is_set(USE_CONTENT_RECTANGLE))
        object->get_rectangle(measured);

    // A get_side naming no side gives no edge: the widget stays put.
    const uint32_t from = get_side.get_bits();
    int32_t edge = 0;
    if (from & LAYOUT_FLAGS::TOP)
        edge = measured.top;
    else if (from & LAYOUT_FLAGS::BOTTOM)
        edge = measured.wide_bottom();
    else if (from & LAYOUT_FLAGS::LEFT)
        edge = measured.left;
    else if (from & LAYOUT_FLAGS::RIGHT)
        edge = measured.wide_right();
    else
        return;
    // The sum is kept in 32 bits and narrowed only when stored. A positive offset goes down or
    // right whichever side was read, so going beyond a top or left edge takes a negative one.
    const int32_t line = edge + offset;

    RECTANGLE placed = widget->rectangle();
    const uint32_t to = set_side.get_bits();
    if (options.is_set(MOVE)) {
        if (to & LAYOUT_FLAGS::TOP)
            placed.top = RECTANGLE::narrow(line);
        else if (to & LAYOUT_FLAGS::BOTTOM)
            placed.top = RECTANGLE::narrow(line - placed.height + 1);
        else if (to & LAYOUT_FLAGS::LEFT)
            placed.left = RECTANGLE::narrow(line);
        else if (to & LAYOUT_FLAGS::RIGHT)
            placed.left = RECTANGLE::narrow(line - placed.width + 1);
    } else {
        if (to & LAYOUT_FLAGS::TOP)
            placed.set_top(RECTANGLE::narrow(line));
        else if (to & LAYOUT_FLAGS::BOTTOM)
            placed.height = RECTANGLE::narrow(line - placed.top + 1);
        else if (to & LAYOUT_FLAGS::LEFT)
            placed.set_left(RECTANGLE::narrow(line));
        else if (to & LAYOUT_FLAGS::RIGHT)
            placed.width = RECTANGLE::narrow(line - placed.left + 1);
    }
    // If set_side names no side, this is the widget's present rectangle.
    place_widget(widget, placed);
}
