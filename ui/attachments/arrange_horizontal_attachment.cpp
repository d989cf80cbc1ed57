/*
 * Lays a container's children out in a row. apply_layout first settles the widths, from the size
 * list if there is one, else by equal shares or by measuring, and so learns the width of the whole
 * row. run_start then turns that width, the margin and the side into the first x, and place_run
 * positions the children from there.
 */
#include "ui/attachments/arrange_horizontal_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/widgets/container.h"

static constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
static constexpr PROPERTY_CODE OFFSET = four_char_code("offs");
static constexpr PROPERTY_CODE GAP = four_char_code("gap ");

ARRANGE_HORIZONTAL_ATTACHMENT::ARRANGE_HORIZONTAL_ATTACHMENT() = default;

ARRANGE_HORIZONTAL_ATTACHMENT::~ARRANGE_HORIZONTAL_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& ARRANGE_HORIZONTAL_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<ARRANGE_HORIZONTAL_ATTACHMENT>::instance(four_char_code("arhz"), four_char_code("atch"), "ARRANGE_HORIZONTAL_ATTACHMENT");
}

bool ARRANGE_HORIZONTAL_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case four_char_code("layo"):
        // The old sizes go first, so that setting the property again replaces the list.
        sizes.reset();
        sizes.parse(value.as_string());
        return true;
    case ALIGNMENT: alignment.from_typed_value(value); return true;
    case GAP: gap = value.as_short(); return true;
    case OFFSET: offset = value.as_short(); return true;
    }
    return LAYOUT_ATTACHMENT::set_property(code, value);
}

void ARRANGE_HORIZONTAL_ATTACHMENT::apply_layout(WIDGET* widget)
{
    CONTAINER* container = dynamic_cast<CONTAINER*>(widget);
    if (!container)
        return;
    int32_t n = container->child_count();
    RECTANGLE area;
    container->get_rectangle(area);
    const uint32_t bits = alignment.get_bits();
    const uint32_t side = bits & ~LAYOUT_FLAGS::EXTEND;
    const bool extend = (bits & LAYOUT_FLAGS::EXTEND) != 0;
    int32_t margin = offset;
    int32_t total = 0;
    int32_t remaining = 0;
    int32_t special = -1;

    if (sizes.get_count() == 0) {
        int32_t m = 0;
        // Counted beforehand, because both the number of gaps and the position of the extended
        // child depend on it.
        for (int32_t i = 0; i < n; ++i)
            m += qualifies(container->child_at(i)) ? 1 : 0;
        if (!(bits & LAYOUT_FLAGS::FILL)) {
            // Counts only qualifying children, as k does below; -1 stands for no extended child.
            // With four children, "middle" extends the one at position 2.
            if (extend)
                special = side == LAYOUT_FLAGS::LEFT ? m - 1
                    : side == LAYOUT_FLAGS::RIGHT    ? 0
                    : side == LAYOUT_FLAGS::MIDDLE   ? m / 2
                                                     : -1;
            total = (m - 1) * gap;
            int32_t k = 0;
            for (int32_t i = 0; i < n; ++i) {
                WIDGET* child = container->child_at(i);
                if (!qualifies(child))
                    continue;
                // k has to advance for the skipped child too, or the later ones would be compared
                // with the wrong position.
                if (k++ == special)
                    continue;
                child->relayout();
                total += child->rectangle().width;
            }
            // Only one margin is taken off, so the extended child runs to the right edge: width
            // 300, children of 80 and 50, gap 4 and margin 4 leave 300 - 138 - 4 = 158.
            remaining = area.width - total - margin;
        } else {
            const int32_t inner = area.width - 2 * margin;
            const int32_t free = inner - (m - 1) * gap;
            // Guards the division when no child qualifies.
            const int32_t each = m > 0 ? free / m : 0;
            for (int32_t i = 0; i < n; ++i)
                if (WIDGET* child = container->child_at(i); qualifies(child))
                    child->set_property(four_char_code("widt"), TYPED_VALUE(each));
            total = inner;
            // Splits the pixels lost in the division between both ends. Width 201, margin 4, gap 4
            // and three children give free 185 and widths of 61; the 2 left over raise the margin
            // to 5. Only the local margin changes, so the next layout starts from the offset
            // again.
            margin += (free - each * m) / 2;
        }
    } else {
        // The row's width, for a start on the right or in the middle.
        total = size_run_from_list(*container, sizes, n, area.width - 2 * margin, gap, /*horizontal=*/true);
    }

    const int32_t x
        = run_start(area.left, area.width, total, margin, side, LAYOUT_FLAGS::LEFT, LAYOUT_FLAGS::RIGHT, extend);
    place_run(*container, n, x, gap, special, remaining, /*horizontal=*/true);
}
