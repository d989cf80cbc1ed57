/*
 * Stacks a container's children in a column. The heights come from the size list, from equal
 * shares or from the children themselves, and each way also gives the height of the whole column.
 * run_start derives the first y from it, and place_run then works downwards. The margin stays
 * fixed here, since pixels left over by sharing go to the children.
 */
#include "ui/attachments/arrange_vertical_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/widgets/container.h"

static constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
static constexpr PROPERTY_CODE OFFSET = four_char_code("offs");
static constexpr PROPERTY_CODE GAP = four_char_code("gap ");

ARRANGE_VERTICAL_ATTACHMENT::ARRANGE_VERTICAL_ATTACHMENT() = default;

ARRANGE_VERTICAL_ATTACHMENT::~ARRANGE_VERTICAL_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& ARRANGE_VERTICAL_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<ARRANGE_VERTICAL_ATTACHMENT>::instance(four_char_code("arve"), four_char_code("atch"), "ARRANGE_VERTICAL_ATTACHMENT");
}

bool ARRANGE_VERTICAL_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case four_char_code("layo"):
        // Cleared before parsing, so that sizes from an earlier value do not linger.
        sizes.reset();
        sizes.parse(value.as_string());
        return true;
    case ALIGNMENT: alignment.from_typed_value(value); return true;
    case GAP: gap = value.as_unsigned_short(); return true;
    case OFFSET: offset = value.as_unsigned_short(); return true;
    }
    return LAYOUT_ATTACHMENT::set_property(code, value);
}

void ARRANGE_VERTICAL_ATTACHMENT::apply_layout(WIDGET* widget)
{
    CONTAINER* container = dynamic_cast<CONTAINER*>(widget);
    if (!container)
        return;
    int32_t n = container->child_count();
    RECTANGLE area;
    container->get_rectangle(area);
    const uint32_t bits = alignment.get_bits();
    // May still hold flags other than a side; the equality tests below then find no side and
    // extend nobody.
    const uint32_t side = bits & ~LAYOUT_FLAGS::EXTEND;
    const bool extend = (bits & LAYOUT_FLAGS::EXTEND) != 0;
    const int32_t margin = offset;
    int32_t total = 0;
    int32_t special = -1;
    int32_t extended_height = 0;

    if (sizes.get_count() > 0) {
        // The column's height, for a start at the bottom or in the middle.
        total = size_run_from_list(*container, sizes, n, area.height - 2 * margin, gap, /*horizontal=*/false);
    } else {
        int32_t m = 0;
        for (int32_t i = 0; i < n; ++i)
            m += qualifies(container->child_at(i)) ? 1 : 0;
        if (bits & LAYOUT_FLAGS::FILL) {
            // Returns before the division by m; with no qualifying child there is nothing to place
            // either.
            if (m == 0)
                return;
            const int32_t space = area.height - 2 * margin - (m - 1) * gap;
            int32_t k = 0;
            for (int32_t i = 0; i < n; ++i) {
                WIDGET* child = container->child_at(i);
                if (!qualifies(child))
                    continue;
                // The first space % m children get one pixel more. Height 101, margin 4, gap 4 and
                // three children leave a space of 85, shared as 29, 28 and 28, which fills the
                // column exactly.
                const int32_t height = space / m + (k++ < space % m ? 1 : 0);
                child->set_property(four_char_code("heig"), TYPED_VALUE(height));
            }
            total = area.height - 2 * margin;
        } else {
            // A position among the qualifying children: the last for top, the first for bottom, m
            // / 2 for middle.
            if (extend)
                special = side == LAYOUT_FLAGS::TOP ? m - 1
                    : side == LAYOUT_FLAGS::BOTTOM  ? 0
                    : side == LAYOUT_FLAGS::MIDDLE  ? m / 2
                                                    : -1;
            total = (m - 1) * gap;
            int32_t k = 0;
            for (int32_t i = 0; i < n; ++i) {
                WIDGET* child = container->child_at(i);
                if (!qualifies(child))
                    continue;
                if (k++ == special)
                    continue;
                // Brings the height up to date before it is added to the total; the sizing asked
                // for is the vertical one alone.
                relayout_with_sizing(child, LAYOUT_FLAGS::VERTICAL);
                total += child->rectangle().height;
            }
            // Both margins are taken off: height 100, margin 4, gap 4 and children of 20 and 30
            // give a total of 58 and leave 34. Starting at 4, the column then ends at 96, a margin
            // short of the bottom.
            extended_height = area.height - 2 * margin - total;
        }
    }

    const int32_t y
        = run_start(area.top, area.height, total, margin, side, LAYOUT_FLAGS::TOP, LAYOUT_FLAGS::BOTTOM, extend);
    place_run(*container, n, y, gap, special, extended_height, /*horizontal=*/false);
}
