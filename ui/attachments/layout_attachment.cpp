/*
 * Carries a 'layo' event to the rule of a derived class and supplies the geometry those rules
 * share. handle_message filters widgets through qualifies and calls apply_layout for the carrier
 * or its children. For rows and columns, size_run_from_list gives the total length, run_start
 * turns that into a starting position, and place_run sets the children from there. Positions and
 * sizes are worked out in 32 bits and narrowed when stored in a rectangle.
 */
#include "ui/attachments/layout_attachment.h"

#include "tqos/properties/flag_names.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "ui/attachments/size_list.h"
#include "ui/widgets/container.h"

#include <cmath>

static constexpr PROPERTY_CODE EMBED_IN_FRAME = four_char_code("einf");
static constexpr PROPERTY_CODE LAYOUT_CHILDREN = four_char_code("laye");
static constexpr uint32_t LAYOUT = four_char_code("layo");

LAYOUT_ATTACHMENT::~LAYOUT_ATTACHMENT() = default;

// Null is answered with false, so callers can pass the result of a failed cast or an empty child
// slot directly.
bool LAYOUT_ATTACHMENT::qualifies(const WIDGET* widget) const
{
    return widget && widget->is_visible() && !widget->has_flags(WIDGET::EXCLUDED_FROM_LAYOUT)
        && widget->has_flags(WIDGET::EMBEDDED_IN_FRAME) == embed_in_frame;
}

bool LAYOUT_ATTACHMENT::handle_message(uint32_t id, EVENT& event)
{
    if (id != LAYOUT)
        return ATTACHMENT::handle_message(id, event);
    WIDGET* widget = dynamic_cast<WIDGET*>(event.get_current_handler());
    // The carrier must qualify even when the rule is for its children: if it is hidden or its
    // frame flag differs, none of them is laid out.
    if (!is_enabled() || !qualifies(widget))
        return false;
    if (!layout_children) {
        apply_layout(widget);
        return false;
    }
    if (CONTAINER* container = dynamic_cast<CONTAINER*>(widget))
        for (int32_t i = 0; i < container->child_count(); ++i)
            if (WIDGET* child = container->child_at(i); qualifies(child))
                apply_layout(child);
    return false;
}

bool LAYOUT_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case EMBED_IN_FRAME: embed_in_frame = value.as_bool(); return true;
    case LAYOUT_CHILDREN: layout_children = value.as_bool(); return true;
    }
    return ATTACHMENT::set_property(code, value);
}

// Only the exclusion flag is tested here; visibility and the frame flag are left to qualifies.
void LAYOUT_ATTACHMENT::place_widget(WIDGET* widget, const RECTANGLE& rectangle)
{
    if (widget && !widget->has_flags(WIDGET::EXCLUDED_FROM_LAYOUT))
        widget->set_layout_rectangle(rectangle);
}

// Without a parent the answer is false and out is left untouched, so the result must be tested
// before out is used.
bool LAYOUT_ATTACHMENT::get_parent_area(const WIDGET* widget, RECTANGLE& out)
{
    const CONTAINER* parent = widget ? widget->get_parent() : nullptr;
    if (!parent)
        return false;
    if (widget->has_flags(WIDGET::EMBEDDED_IN_FRAME))
        out = parent->rectangle();
    else
        parent->get_rectangle(out);
    return true;
}

int32_t LAYOUT_ATTACHMENT::size_run_from_list(
    CONTAINER& container, SIZE_LIST& sizes, int32_t& count, int32_t length, int32_t gap, bool horizontal)
{
    if (count > sizes.get_count())
        count = sizes.get_count();
    // Gaps lie between children only: 3 children in a length of 100 with a gap of 5 leave 90 to
    // share out.
    sizes.distribute_percentages(length - (count - 1) * gap);
    const PROPERTY_CODE size_code = horizontal ? four_char_code("widt") : four_char_code("heig");
    int32_t total = count > 0 ? (count - 1) * gap : 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t size = sizes.result_at(int16_t(i));
        total += size;
        if (WIDGET* child = container.child_at(i))
            child->set_property(size_code, TYPED_VALUE(size));
    }
    return total;
}

// With origin 10, length 200, total 50 and margin 5, the near side gives 15, the far side 155 and
// the middle 10 + 100 - 25 = 85. With extend, all three give 15.
int32_t LAYOUT_ATTACHMENT::run_start(int32_t origin, int32_t length, int32_t total, int32_t margin, uint32_t side,
    uint32_t near_side, uint32_t far_side, bool extend)
{
    if (side == near_side || side == LAYOUT_FLAGS::FILL)
        return origin + margin;
    if (side == far_side)
        return extend ? origin + margin : origin + length - total - margin;
    if (side == LAYOUT_FLAGS::MIDDLE)
        return extend ? origin + margin : origin + length / 2 - total / 2;
    return origin;
}

void LAYOUT_ATTACHMENT::place_run(CONTAINER& container, int32_t count, int32_t position, int32_t gap, int32_t special,
    int32_t special_length, bool horizontal) const
{
    // Counts only qualifying children, so special is not a child index: with the first child
    // hidden, special 0 means the second. A negative special matches none.
    int32_t k = 0;
    for (int32_t i = 0; i < count; ++i) {
        WIDGET* child = container.child_at(i);
        if (!qualifies(child))
            continue;
        // Starting from a copy of the present rectangle keeps the other axis as it was.
        RECTANGLE placed = child->rectangle();
        auto& start = horizontal ? placed.left : placed.top;
        auto& size = horizontal ? placed.width : placed.height;
        start = RECTANGLE::narrow(position);
        if (k++ == special)
            size = RECTANGLE::narrow(special_length);
        place_widget(child, placed);
        // size refers into placed, so a special length moves the following children too. From 10
        // with sizes 20 and 30 and a gap of 5, the starts are 10 and 35.
        position += size + gap;
    }
}

// The factor is pi / 180, as std::sin takes radians. 45 degrees with radius 100 gives 70.71, cut
// to 70; -45 gives -70.
int32_t scaled_sine_of_degrees(int16_t angle, int32_t radius)
{
    return int32_t(std::sin(double(angle) * 0.017453292519943295) * double(radius));
}

int32_t scaled_cosine_of_degrees(int16_t angle, int32_t radius)
{
    return int32_t(std::cos(double(angle) * 0.017453292519943295) * double(radius));
}

// Sends the same message that handle_message above acts on. The widget is used without a test and
// must not be null.
void relayout_with_sizing(WIDGET* widget, uint32_t sizing)
{
    EVENT event(LAYOUT, EVENT::BROADCAST);
    event.set(EVENT::CODE_MASK, TYPED_VALUE(uint32_t(WIDGET::VISIBLE)));
    event.set(four_char_code("szng"), TYPED_VALUE(sizing));
    widget->handle_event(event);
}
