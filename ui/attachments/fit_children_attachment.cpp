/*
 * Resizes a container around its children in three stages: the children that take part are laid
 * out, their rectangles are measured on each chosen axis, and the container gets a rectangle with
 * the new sizes and its old position. The alignment flags do double duty, choosing both the axes
 * and the way of measuring.
 */
#include "ui/attachments/fit_children_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/widgets/container.h"

FIT_CHILDREN_ATTACHMENT::FIT_CHILDREN_ATTACHMENT() = default;

FIT_CHILDREN_ATTACHMENT::~FIT_CHILDREN_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& FIT_CHILDREN_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<FIT_CHILDREN_ATTACHMENT>::instance(four_char_code("fitc"), four_char_code("atch"), "FIT_CHILDREN_ATTACHMENT");
}

static constexpr PROPERTY_CODE GROUP = four_char_code("grup");

bool FIT_CHILDREN_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case GROUP: group = value.as_short(); return true;
    case four_char_code("algn"): alignment.from_typed_value(value); return true;
    case four_char_code("gap "): gap = value.as_unsigned_short(); return true;
    case four_char_code("offs"): offset = value.as_unsigned_short(); return true;
    }
    return LAYOUT_ATTACHMENT::set_property(code, value);
}

bool FIT_CHILDREN_ATTACHMENT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case GROUP: value = TYPED_VALUE(int32_t(group)); return true;
    case four_char_code("algn"): alignment.to_typed_value(value); return true;
    case four_char_code("gap "): value = TYPED_VALUE(int32_t(gap)); return true;
    case four_char_code("offs"): value = TYPED_VALUE(int32_t(offset)); return true;
    }
    return LAYOUT_ATTACHMENT::get_property(code, value);
}

void FIT_CHILDREN_ATTACHMENT::apply_layout(WIDGET* widget)
{
    CONTAINER* container = dynamic_cast<CONTAINER*>(widget);
    if (!container)
        return;
    const uint32_t bits = alignment.get_bits();
    enum class MODE { LARGEST, EXTENT, SUM };
    // Extend is tested first, so it wins when both flags are set; neither flag means the largest
    // child.
    const MODE mode = (bits & LAYOUT_FLAGS::EXTEND) ? MODE::EXTENT
        : (bits & LAYOUT_FLAGS::FILL)               ? MODE::SUM
                                                    : MODE::LARGEST;
    const auto takes_part = [&](WIDGET* child) {
        return qualifies(child) && child->get_property_value(GROUP).as_long() == group;
    };
    const int32_t n = container->child_count();
    // The children are all laid out before one is measured, as fit_axis reads the rectangles that
    // this may change.
    for (int32_t i = 0; i < n; ++i)
        if (WIDGET* child = container->child_at(i); takes_part(child))
            relayout_with_sizing(child, bits);

    const RECTANGLE whole = container->rectangle();
    RECTANGLE content;
    container->get_rectangle(content);
    RECTANGLE fitted = whole;
    const auto fit_axis = [&](bool horizontal) {
        // The sum adds a gap with each child, so starting at minus one gap leaves gaps only
        // between them: sizes 30 and 20 with gap 5 give -5 + 35 + 25 = 55.
        int32_t extent = mode == MODE::LARGEST ? 0 : -int32_t(gap);
        for (int32_t i = 0; i < n; ++i) {
            WIDGET* child = container->child_at(i);
            if (!takes_part(child))
                continue;
            const RECTANGLE& r = child->rectangle();
            const int32_t size = horizontal ? r.width : r.height;
            // Position of the child's last pixel within the content: left 10 and width 20 in a
            // content that starts at 4 give 25.
            const int32_t far_edge = horizontal ? r.left + r.width - 1 - content.left : r.top + r.height - 1 - content.top;
            if (mode == MODE::LARGEST)
                extent = size > extent ? size : extent;
            else if (mode == MODE::EXTENT)
                extent = far_edge > extent ? far_edge : extent;
            else
                extent += gap + size;
        }
        // The difference of the two rectangles is the frame, kept around the new content: 120
        // outside, 110 inside, offset 4 and extent 55 give 69.
        return horizontal ? whole.width - content.width + offset + extent
                          : whole.height - content.height + offset + extent;
    };
    if ((bits & LAYOUT_FLAGS::HORIZONTAL) == LAYOUT_FLAGS::HORIZONTAL)
        fitted.width = RECTANGLE::narrow(fit_axis(true));
    if ((bits & LAYOUT_FLAGS::VERTICAL) == LAYOUT_FLAGS::VERTICAL)
        fitted.height = RECTANGLE::narrow(fit_axis(false));
    container->set_layout_rectangle(fitted);
}
