/*
 * Flows children into rows like words in a text. apply_layout makes one pass, relaying out each
 * child, measuring it and placing it at a running x and y, and opens a new row when a child does
 * not fit or asks for a break. A row's free width is known only once the row has ended, so
 * centring is a second placement of the finished row by centre_row.
 */
#include "ui/attachments/arrange_items_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/widgets/container.h"

ARRANGE_ITEMS_ATTACHMENT::ARRANGE_ITEMS_ATTACHMENT() = default;

ARRANGE_ITEMS_ATTACHMENT::~ARRANGE_ITEMS_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& ARRANGE_ITEMS_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<ARRANGE_ITEMS_ATTACHMENT>::instance(four_char_code("arit"), four_char_code("atch"), "ARRANGE_ITEMS_ATTACHMENT");
}

bool ARRANGE_ITEMS_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case four_char_code("algn"): alignment.from_typed_value(value); return true;
    case four_char_code("gap "): gap = value.as_unsigned_short(); return true;
    case four_char_code("offs"): offset = value.as_unsigned_short(); return true;
    }
    return LAYOUT_ATTACHMENT::set_property(code, value);
}

// Places the children first ... last again, shifted right to centre the
// row, each in a slot of the given size.
static void centre_row(CONTAINER& container, int32_t first, int32_t last, int32_t x0, int32_t shift, int32_t y,
    int32_t width, int32_t height, int32_t gap)
{
    // An empty range places nothing, and a null child leaves its slot free.
    for (int32_t j = first; j <= last; ++j) {
        WIDGET* child = container.child_at(j);
        if (!child)
            continue;
        const int32_t x = x0 + shift + (j - first) * (width + gap);
        LAYOUT_ATTACHMENT::place_widget(child, RECTANGLE(RECTANGLE::narrow(x), RECTANGLE::narrow(y),
                                                   RECTANGLE::narrow(width), RECTANGLE::narrow(height)));
    }
}

void ARRANGE_ITEMS_ATTACHMENT::apply_layout(WIDGET* widget)
{
    CONTAINER* container = dynamic_cast<CONTAINER*>(widget);
    if (!container)
        return;
    RECTANGLE area;
    container->get_rectangle(area);
    const bool centred = alignment.is_set(LAYOUT_FLAGS::MIDDLE);
    const int32_t x0 = area.left + offset;
    // The last pixel column of the area; the offset is not taken off on this side. As x + w is the
    // column after a child, an area from 0 of width 100 accepts a child ending at x + w = 99 and
    // wraps one at 100.
    const int32_t right = area.left + area.width - 1;
    int32_t x = x0;
    int32_t y = area.top + offset;
    int32_t row_height = 0;
    int32_t row_start = 0;
    int32_t last_width = 0;
    int32_t last_height = 0;
    const int32_t n = container->child_count();
    for (int32_t i = 0; i < n; ++i) {
        WIDGET* child = container->child_at(i);
        if (!qualifies(child))
            continue;
        relayout_with_sizing(child, LAYOUT_FLAGS::ALL);
        const int32_t w = child->rectangle().width;
        const int32_t h = child->rectangle().height;
        TYPED_VALUE row_break;
        if (x + w > right || child->get_property(four_char_code("folb"), row_break)) {
            // x already stands a gap beyond the last child. With right 99, gap 4 and two items of
            // 30 placed from 0, x is 68 and the shift 15, so the items move to 15 and 49.
            const int32_t shift = (right - x) / 2;
            if (centred && shift > 0)
                centre_row(*container, row_start, i - 1, x0, shift, y, w, h, gap);
            // Must follow the centring, which still needs the y and x of the finished row. The
            // tallest child of that row sets the step down.
            y += gap + row_height;
            x = x0;
            row_height = 0;
            row_start = i;
        }
        place_widget(child, RECTANGLE(RECTANGLE::narrow(x), RECTANGLE::narrow(y), RECTANGLE::narrow(w),
                                RECTANGLE::narrow(h)));
        x += w + gap;
        if (h > row_height)
            row_height = h;
        last_width = w;
        last_height = h;
    }
    // No later child closes the last row, so it is centred here, at the size of the last child
    // placed.
    const int32_t shift = (right - x) / 2;
    if (centred && shift > 0 && n > 0)
        centre_row(*container, row_start, n - 1, x0, shift, y, last_width, last_height, gap);
}
