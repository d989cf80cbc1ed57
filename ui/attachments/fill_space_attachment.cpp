/*
 * Finds room for a widget among its siblings by starting from the parent's whole content rectangle
 * and cutting it down for each visible sibling in the way. The cut is greedy: each step keeps only
 * the largest remaining part, so the order of the children can change the result.
 */
#include "ui/attachments/fill_space_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/widgets/container.h"

FILL_SPACE_ATTACHMENT::FILL_SPACE_ATTACHMENT() = default;

FILL_SPACE_ATTACHMENT::~FILL_SPACE_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& FILL_SPACE_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<FILL_SPACE_ATTACHMENT>::instance(four_char_code("fils"), four_char_code("atch"), "FILL_SPACE_ATTACHMENT");
}

void FILL_SPACE_ATTACHMENT::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "layout_children", four_char_code("laye") },
    };
    register_property_words(words);
}

bool FILL_SPACE_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == four_char_code("inse")) {
        inset = value.as_unsigned_short();
        return true;
    }
    return LAYOUT_ATTACHMENT::set_property(code, value);
}

static int64_t area_of(const RECTANGLE& r)
{
    // A negative side counts as zero, since two of them, such as -3 by -4, would otherwise
    // multiply to a positive area and could win the comparison.
    return int64_t(r.width < 0 ? 0 : r.width) * int64_t(r.height < 0 ? 0 : r.height);
}

static RECTANGLE make_rectangle(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return RECTANGLE(RECTANGLE::narrow(x), RECTANGLE::narrow(y), RECTANGLE::narrow(width), RECTANGLE::narrow(height));
}

void FILL_SPACE_ATTACHMENT::apply_layout(WIDGET* widget)
{
    const CONTAINER* parent = widget->get_parent();
    if (!parent)
        return;
    RECTANGLE free;
    parent->get_rectangle(free);
    for (int32_t i = 0; i < parent->child_count(); ++i) {
        WIDGET* sibling = parent->child_at(i);
        if (!sibling || sibling == widget || !sibling->is_visible())
            continue;
        TYPED_VALUE active;
        const RECTANGLE s = sibling->get_property(four_char_code("arct"), active)
                && active.type_id() == TYPED_VALUE::TYPE_RECTANGLE
            ? active.as_rectangle()
            : sibling->rectangle();
        // Tested against what is left by now, so a sibling that lies in a part already cut off has
        // no effect.
        if (!rectangles_intersect(s, free))
            continue;
        const int32_t right_start = s.left + s.width - 2;
        const int32_t below_start = s.top + s.height;
        const int32_t right_width = free.width - (right_start - free.left);
        const int32_t below_height = free.height - (below_start - free.top);
        // A sibling at 0, 0 of 100 by 20 in a free area of 100 by 100 gives areas of 200 right,
        // 200 left, 8000 below and 0 above, so 0, 20, 100, 80 is kept.
        const RECTANGLE candidates[] = {
            make_rectangle(right_start, free.top, right_width < 0 ? 0 : right_width, free.height),
            make_rectangle(free.left, free.top, s.left - free.left + 2, free.height),
            make_rectangle(free.left, below_start, free.width, below_height < 0 ? 0 : below_height),
            make_rectangle(free.left, free.top, free.width, s.top - free.top),
        };
        RECTANGLE chosen = candidates[0];
        // Strictly larger, so on a tie the earlier candidate stays: right, left, below, above.
        for (int k = 1; k < 4; ++k)
            if (area_of(candidates[k]) > area_of(chosen))
                chosen = candidates[k];
        free = chosen;
    }
    widget->set_layout_rectangle(make_rectangle(free.left + inset, free.top + inset, free.width - 2 * inset,
        free.height - 2 * inset));
}
