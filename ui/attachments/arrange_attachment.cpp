/*
 * Lays out a row or a column with one algorithm, written in terms of an axis description instead
 * of x and y. apply_layout sizes or measures the children in one of three ways: from the size
 * list, by equal shares, or by their own lengths with one child perhaps taking the rest. Each way
 * yields the run's total length, from which run_start finds the first position and place_run sets
 * the children down. A size list takes precedence over "fill".
 */
#include "ui/attachments/arrange_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/widgets/container.h"

static constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
static constexpr PROPERTY_CODE OFFSET = four_char_code("offs");
static constexpr PROPERTY_CODE GAP = four_char_code("gap ");
static constexpr PROPERTY_CODE SIZES = four_char_code("layo");

// What an axis is made of: the rectangle's start and length along it, the
// flags that name its sides, the size property a child is given, and the
// sizing a child is relaid out with before it is measured.
struct ARRANGE_AXIS {
    bool horizontal;
    uint32_t near_side;
    uint32_t far_side;
    PROPERTY_CODE size_code;
    uint32_t sizing;

    int32_t start_of(const RECTANGLE& r) const { return horizontal ? r.left : r.top; }
    int32_t length_of(const RECTANGLE& r) const { return horizontal ? r.width : r.height; }
};

// apply_layout picks one of these two descriptions and then speaks only of near and far sides, so
// a change to the shared steps affects rows and columns alike.
static const ARRANGE_AXIS ACROSS { true, LAYOUT_FLAGS::LEFT, LAYOUT_FLAGS::RIGHT, four_char_code("widt"),
    LAYOUT_FLAGS::HORIZONTAL };
static const ARRANGE_AXIS DOWN { false, LAYOUT_FLAGS::TOP, LAYOUT_FLAGS::BOTTOM, four_char_code("heig"),
    LAYOUT_FLAGS::VERTICAL };

// The default alignment is the near side of the chosen axis.
ARRANGE_ATTACHMENT::ARRANGE_ATTACHMENT(AXIS axis)
    : axis(axis), alignment(axis == AXIS::HORIZONTAL ? LAYOUT_FLAGS::LEFT : LAYOUT_FLAGS::TOP)
{
}

ARRANGE_ATTACHMENT::~ARRANGE_ATTACHMENT() = default;

bool ARRANGE_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case SIZES:
        // Emptied first, so that the list holds the sizes of the new string only.
        sizes.reset();
        sizes.parse(value.as_string());
        return true;
    case ALIGNMENT: alignment.from_typed_value(value); return true;
    case GAP: gap = value.as_short(); return true;
    case OFFSET: offset = value.as_short(); return true;
    }
    return LAYOUT_ATTACHMENT::set_property(code, value);
}

int32_t ARRANGE_ATTACHMENT::count_taking_part(CONTAINER& container, int32_t count) const
{
    // Uses the same test as the loops in apply_layout; the shares and the position of the extended
    // child are right only while the two agree.
    int32_t taking_part = 0;
    for (int32_t i = 0; i < count; ++i)
        taking_part += qualifies(container.child_at(i)) ? 1 : 0;
    return taking_part;
}

void ARRANGE_ATTACHMENT::apply_layout(WIDGET* widget)
{
    CONTAINER* container = dynamic_cast<CONTAINER*>(widget);
    if (!container)
        return;
    const ARRANGE_AXIS& along = axis == AXIS::HORIZONTAL ? ACROSS : DOWN;
    int32_t n = container->child_count();
    RECTANGLE area;
    container->get_rectangle(area);
    const int32_t length = along.length_of(area);
    const uint32_t bits = alignment.get_bits();
    // Only EXTEND is taken out. The comparisons below are for equality, so a side combined with
    // another flag matches none of them.
    const uint32_t side = bits & ~LAYOUT_FLAGS::EXTEND;
    const bool extend = (bits & LAYOUT_FLAGS::EXTEND) != 0;
    int32_t margin = offset;
    int32_t total = 0;
    int32_t special = -1;
    int32_t special_length = 0;

    if (sizes.get_count() > 0) {
        // The run's length, for a start at the far side or in the middle.
        total = size_run_from_list(*container, sizes, n, length - 2 * margin, gap, along.horizontal);
    } else if (bits & LAYOUT_FLAGS::FILL) {
        const int32_t m = count_taking_part(*container, n);
        // Nobody to share with, and the divisions by m below would fail.
        if (m == 0)
            return;
        // With length 111, margin 4, gap 4 and three children, space is 111 - 8 - 8 = 95. A row
        // gives each 31 and moves its margin from 4 to 5 for the 2 pixels left over; a column
        // gives 32, 32 and 31.
        const int32_t space = length - 2 * margin - (m - 1) * gap;
        int32_t k = 0;
        for (int32_t i = 0; i < n; ++i) {
            WIDGET* child = container->child_at(i);
            if (!qualifies(child))
                continue;
            // A row's children are all as wide; a column's first ones are a
            // pixel taller, so that the column is filled to the pixel.
            const int32_t share = space / m + (!along.horizontal && k++ < space % m ? 1 : 0);
            child->set_property(along.size_code, TYPED_VALUE(share));
        }
        total = length - 2 * margin;
        if (along.horizontal)
            margin += (space - (space / m) * m) / 2;
    } else {
        const int32_t m = count_taking_part(*container, n);
        // A position among the children that take part, not a child index; -1 means that none is
        // extended. For "middle", three children give position 1 and four give 2.
        if (extend)
            special = side == along.near_side ? m - 1
                : side == along.far_side      ? 0
                : side == LAYOUT_FLAGS::MIDDLE ? m / 2
                                               : -1;
        // Starts with the gaps alone; the loop adds the measured lengths. The extended child is
        // never added, as its length is what remains.
        total = (m - 1) * gap;
        int32_t k = 0;
        for (int32_t i = 0; i < n; ++i) {
            WIDGET* child = container->child_at(i);
            if (!qualifies(child))
                continue;
            if (k++ == special)
                continue;
            // The child must have its current size along the axis before it is measured on the
            // next line.
            relayout_with_sizing(child, along.sizing);
            total += along.length_of(child->rectangle());
        }
        // A row's extended child reaches its far edge; a column keeps its
        // margin at both ends.
        special_length = length - total - (along.horizontal ? margin : 2 * margin);
    }

    const int32_t start = run_start(along.start_of(area), length, total, margin, side, along.near_side,
        along.far_side, extend);
    place_run(*container, n, start, gap, special, special_length, along.horizontal);
}

// [SECTION] The two axes

ARRANGE_HORIZONTAL_ATTACHMENT::ARRANGE_HORIZONTAL_ATTACHMENT() : ARRANGE_ATTACHMENT(AXIS::HORIZONTAL) { }

ARRANGE_HORIZONTAL_ATTACHMENT::~ARRANGE_HORIZONTAL_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& ARRANGE_HORIZONTAL_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<ARRANGE_HORIZONTAL_ATTACHMENT>::instance(four_char_code("arhz"), four_char_code("atch"),
        "ARRANGE_HORIZONTAL_ATTACHMENT");
}

ARRANGE_VERTICAL_ATTACHMENT::ARRANGE_VERTICAL_ATTACHMENT() : ARRANGE_ATTACHMENT(AXIS::VERTICAL) { }

ARRANGE_VERTICAL_ATTACHMENT::~ARRANGE_VERTICAL_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& ARRANGE_VERTICAL_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<ARRANGE_VERTICAL_ATTACHMENT>::instance(four_char_code("arve"), four_char_code("atch"),
        "ARRANGE_VERTICAL_ATTACHMENT");
}
