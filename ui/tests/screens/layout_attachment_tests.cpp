/*
 * Layout rules are attached to widgets, the parent is laid out, and the resulting rectangles are
 * compared with ones worked out by hand. Rules that arrange or measure children sit on the
 * container, while rules that place one widget sit on that widget and take effect when its parent
 * is laid out. Tests with a table build a fresh parent for each case, because a layout changes the
 * rectangles that the next one would start from. Rectangles are left, top, width and height, so
 * the last column is left + width - 1, and children share the coordinates of their container
 * instead of counting from its corner.
 */
#include "ui/attachments/layout_attachment.h"

#include "ui/attachments/arrange_attachment.h"
#include "ui/attachments/arrange_items_attachment.h"
#include "ui/attachments/around_centre_attachment.h"
#include "ui/attachments/autosize_attachment.h"
#include "ui/attachments/centre_in_parent_attachment.h"
#include "ui/attachments/fill_space_attachment.h"
#include "ui/attachments/fit_children_attachment.h"
#include "ui/attachments/offset_parent_attachment.h"
#include "ui/attachments/size_list.h"
#include "ui/attachments/stick_to_object_attachment.h"
#include "ui/attachments/stick_to_sides_attachment.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
// The trailing space is the fourth character of the code and has to stay.
constexpr PROPERTY_CODE GAP = four_char_code("gap ");
constexpr PROPERTY_CODE OFFSET = four_char_code("offs");
constexpr PROPERTY_CODE SIZES = four_char_code("layo");

// A container at (10, 20) with children of the given sizes, all at the
// container's corner, and one rule on the container.
struct ARRANGEMENT {
    ARRANGEMENT(RECTANGLE area, std::initializer_list<std::pair<int16_t, int16_t>> sizes)
    {
        container.set_rectangle(area);
        for (const auto& [width, height] : sizes) {
            WIDGET* child = sized_widget(width, height);
            child->set_rectangle(RECTANGLE(area.left, area.top, width, height));
            container.add_child(child, false, -1);
        }
    }

    // Sets the properties before attaching the rule and expects each one to be accepted. Returns
    // the rule so that a test can change it between layouts.
    template <typename RULE>
    RULE* attach(std::initializer_list<std::pair<PROPERTY_CODE, TYPED_VALUE>> properties)
    {
        RULE* rule = new RULE;
        for (const auto& [code, value] : properties)
            EXPECT_TRUE(rule->set_property(code, value));
        container.add_attachment(rule, true);
        return rule;
    }

    void lay_out() { container.relayout(); }
    RECTANGLE at(int32_t index) const { return container.child_at(index)->rectangle(); }

    CONTAINER container;
};

} // namespace

TEST(SIZE_LIST, distributes_fixed_sizes_and_shares)
{
    struct CASE {
        const char* sizes;
        int32_t available;
        bool distributed;
        std::vector<int32_t> results;
    };
    // Positive entries are fixed sizes and negative ones are shares of what the fixed sizes leave:
    // 300 - 100 = 200, split into 100 and 100. Shares count against their own sum, so -25 and -25
    // split 10 into 5 and 5. Fractions are carried along: 101 gives 33.33, 33.33 and 34.34, and
    // the remainders 33 + 33 + 34 add one pixel to the last, so that the results sum to 101.
    const CASE cases[] = {
        { "100 -50 -50", 300, true, { 100, 100, 100 } },
        { "100 0", 300, true, { 100, 0 } },
        { "-33 -33 -34", 100, true, { 33, 33, 34 } },
        { "-33,-33,-34", 101, true, { 33, 33, 35 } }, // the carry passes 100 at the third
        { "-25 -25", 10, true, { 5, 5 } },
        { "200 -50", 200, false, { 0, 0 } }, // nothing left for the shares
        { "", 50, true, {} },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.sizes) + " of " + std::to_string(c.available));
        SIZE_LIST sizes;
        sizes.parse(STRING(c.sizes));
        // When the fixed sizes use up the space but shares remain, the call returns false and the
        // results read 0, the fixed entry included.
        EXPECT_EQ(sizes.distribute_percentages(c.available), c.distributed);
        std::vector<int32_t> results;
        for (int16_t i = 0; i < sizes.get_count(); ++i)
            results.push_back(sizes.result_at(i));
        EXPECT_EQ(results, c.results);
    }
}

TEST(LAYOUT_ATTACHMENT, leaves_out_hidden_excluded_and_other_frame_parts)
{
    ARRANGEMENT row(RECTANGLE(0, 0, 100, 20), { { 10, 10 }, { 10, 10 }, { 10, 10 }, { 10, 10 } });
    row.attach<ARRANGE_HORIZONTAL_ATTACHMENT>({ { GAP, TYPED_VALUE(int32_t(5)) }, { OFFSET, TYPED_VALUE(int32_t(0)) } });
    row.container.child_at(0)->set_flags(WIDGET::VISIBLE, false);
    row.container.child_at(1)->set_flags(WIDGET::EXCLUDED_FROM_LAYOUT, true);
    // 77 and 88 are positions this row would not produce, so finding them unchanged shows that the
    // rule left these children alone.
    row.container.child_at(1)->set_rectangle(RECTANGLE(77, 0, 10, 10));
    row.container.child_at(2)->set_flags(WIDGET::EMBEDDED_IN_FRAME, true);
    row.container.child_at(2)->set_rectangle(RECTANGLE(88, 0, 10, 10));
    row.lay_out();
    EXPECT_EQ(row.at(1).left, 77);
    EXPECT_EQ(row.at(2).left, 88);
    // Counting even one of the other three would start this child at 10 + 5 = 15.
    EXPECT_EQ(row.at(3).left, 0); // the only one taking part: no gap before it
}

TEST(CENTRE_IN_PARENT_ATTACHMENT, centres_on_the_axes_its_alignment_names)
{
    // The offset is added on the axes the alignment names: with 3, 50 and 40 become 53 and 43. An
    // axis that is not named keeps its starting coordinate, 10 or 20. Halves are cut to whole
    // pixels: 101 / 2 is 50 and 51 / 2 is 25.
    struct CASE {
        const char* alignment;
        int16_t offset;
        RECTANGLE expected;
    };
    // The parent is 101 x 51 at (10, 20); the widget 20 x 10 at (10, 20).
    const CASE cases[] = {
        { "all", 0, RECTANGLE(50, 40, 20, 10) }, // 10 + 50 - 10, 20 + 25 - 5
        { "all", 3, RECTANGLE(53, 43, 20, 10) },
        { "horizontal", 0, RECTANGLE(50, 20, 20, 10) },
        { "vertical", 0, RECTANGLE(10, 40, 20, 10) },
        { "left", 0, RECTANGLE(10, 20, 20, 10) }, // one side names no axis
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.alignment);
        CONTAINER parent;
        parent.set_rectangle(RECTANGLE(10, 20, 101, 51));
        WIDGET* widget = sized_widget(20, 10);
        widget->set_rectangle(RECTANGLE(10, 20, 20, 10));
        parent.add_child(widget, false, -1);
        CENTRE_IN_PARENT_ATTACHMENT* rule = new CENTRE_IN_PARENT_ATTACHMENT;
        rule->set_property(ALIGNMENT, TYPED_VALUE(c.alignment));
        rule->set_property(OFFSET, TYPED_VALUE(c.offset));
        widget->add_attachment(rule, true);
        parent.relayout();
        EXPECT_EQ(widget->rectangle(), c.expected);
    }
}

TEST(STICK_TO_SIDES_ATTACHMENT, keeps_a_widget_against_the_chosen_sides_inside_the_inset)
{
    // One side moves the widget and keeps its size: for right, 4 + 192 - 20 = 176. With extend the
    // opposite edge stays where it was and the size changes: for left, columns 4 to 69 make 66,
    // and for right, 50 to 195 make 146. Naming both sides of an axis fills the area along it, and
    // an axis without a side is left as it was.
    struct CASE {
        const char* sides;
        RECTANGLE expected;
    };
    // The parent is (0, 0, 200, 100), inset 4: the area (4, 4, 192, 92).
    // The widget starts at (50, 30), 20 x 10.
    const CASE cases[] = {
        { "all", RECTANGLE(4, 4, 192, 92) },
        { "left", RECTANGLE(4, 30, 20, 10) },
        { "left,extend", RECTANGLE(4, 30, 66, 10) }, // the right edge stays at 69
        { "right", RECTANGLE(176, 30, 20, 10) },
        { "right,extend", RECTANGLE(50, 30, 146, 10) },
        { "horizontal", RECTANGLE(4, 30, 192, 10) },
        { "top,right", RECTANGLE(176, 4, 20, 10) },
        { "bottom", RECTANGLE(50, 86, 20, 10) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.sides);
        CONTAINER parent;
        parent.set_rectangle(RECTANGLE(0, 0, 200, 100));
        WIDGET* widget = sized_widget(20, 10);
        widget->set_rectangle(RECTANGLE(50, 30, 20, 10));
        parent.add_child(widget, false, -1);
        // The inset is not set here, so the 4 in these cases is the rule's own default.
        STICK_TO_SIDES_ATTACHMENT* rule = new STICK_TO_SIDES_ATTACHMENT;
        rule->set_property(ALIGNMENT, TYPED_VALUE(c.sides));
        widget->add_attachment(rule, true);
        parent.relayout();
        EXPECT_EQ(widget->rectangle(), c.expected);
    }
}

TEST(ARRANGE_HORIZONTAL_ATTACHMENT, lays_children_out_in_a_row)
{
    // Left adds width and gap from the offset on: 10 + 4 = 14, 14 + 10 + 4 = 28, 28 + 20 + 4 = 52.
    // Right works back from the far edge: 110 - 4 - 30 = 76, then 52 and 38. Middle ignores the
    // offset: 100 - 68 leaves 32, and half of it gives 26. With extend the offset counts at the
    // near end alone, so the row runs up to the container's far edge; right extend stretches the
    // first child, to 100 - (20 + 30 + 8) - 4 = 38.
    struct CASE {
        const char* what;
        const char* alignment;
        const char* sizes;
        std::vector<RECTANGLE> expected;
    };
    // The container is (10, 20, 100, 30), gap 4, offset 4; children 10, 20
    // and 30 wide, heights 5, 6, 7.
    const CASE cases[] = {
        { "left", "left", "", { RECTANGLE(14, 20, 10, 5), RECTANGLE(28, 20, 20, 6), RECTANGLE(52, 20, 30, 7) } },
        { "right", "right", "", { RECTANGLE(38, 20, 10, 5), RECTANGLE(52, 20, 20, 6), RECTANGLE(76, 20, 30, 7) } },
        { "middle", "middle", "", { RECTANGLE(26, 20, 10, 5), RECTANGLE(40, 20, 20, 6), RECTANGLE(64, 20, 30, 7) } },
        // The last takes what the others, the gaps and the offset leave:
        // 100 - (10 + 20 + 8) - 4 = 58.
        { "left extend", "left,extend", "", { RECTANGLE(14, 20, 10, 5), RECTANGLE(28, 20, 20, 6), RECTANGLE(52, 20, 58, 7) } },
        { "right extend", "right,extend", "", { RECTANGLE(14, 20, 38, 5), RECTANGLE(56, 20, 20, 6), RECTANGLE(80, 20, 30, 7) } },
        // 92 - 8 = 84 shared out: 28 each.
        { "fill", "fill", "", { RECTANGLE(14, 20, 28, 5), RECTANGLE(46, 20, 28, 6), RECTANGLE(78, 20, 28, 7) } },
        // 92 - 8 = 84: 21 + 21 + 42.
        { "sizes", "left", "-25 -25 -50", { RECTANGLE(14, 20, 21, 5), RECTANGLE(39, 20, 21, 6), RECTANGLE(64, 20, 42, 7) } },
        // Only two sizes: the third child is neither sized nor placed.
        { "short size list", "left", "40 40", { RECTANGLE(14, 20, 40, 5), RECTANGLE(58, 20, 40, 6), RECTANGLE(10, 20, 30, 7) } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ARRANGEMENT row(RECTANGLE(10, 20, 100, 30), { { 10, 5 }, { 20, 6 }, { 30, 7 } });
        row.attach<ARRANGE_HORIZONTAL_ATTACHMENT>({ { ALIGNMENT, TYPED_VALUE(c.alignment) }, { SIZES, TYPED_VALUE(c.sizes) } });
        row.lay_out();
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(row.at(i), c.expected[size_t(i)]) << "child " << i;
        // Laid out again, nothing moves.
        row.lay_out();
        // The second pass starts from sizes that the first one changed. In left extend the third
        // child is now 58 wide and has to come out at 58 again, so its own width must not enter
        // the sum that is taken off.
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(row.at(i), c.expected[size_t(i)]) << "child " << i << " again";
    }
}

TEST(ARRANGE_VERTICAL_ATTACHMENT, stacks_children)
{
    // Fill gives the spare pixel to the first child: 100 / 3 is 33 with 1 over. Bottom works back
    // from the end: 100 - 3 - 30 = 67, 67 - 2 - 20 = 45, 45 - 2 - 10 = 33. With extend the offset
    // is kept free at both ends, unlike in the row: bottom extend gives the first child 100 - 6 -
    // 4 - 20 - 30 = 40, and the last one ends at 97. Top with left ignores the offset of 5 but
    // still applies the gap: 0, 11, 32.
    struct CASE {
        const char* what;
        const char* alignment;
        const char* sizes;
        int32_t gap;
        int32_t offset;
        std::vector<RECTANGLE> expected;
    };
    // The container is (0, 0, 50, 100); children 10, 20 and 30 high.
    const CASE cases[] = {
        { "fill", "fill", "", 0, 0, { RECTANGLE(0, 0, 5, 34), RECTANGLE(0, 34, 6, 33), RECTANGLE(0, 67, 7, 33) } },
        { "top", "top", "", 2, 3, { RECTANGLE(0, 3, 5, 10), RECTANGLE(0, 15, 6, 20), RECTANGLE(0, 37, 7, 30) } },
        { "bottom", "bottom", "", 2, 3, { RECTANGLE(0, 33, 5, 10), RECTANGLE(0, 45, 6, 20), RECTANGLE(0, 67, 7, 30) } },
        { "middle", "middle", "", 0, 0, { RECTANGLE(0, 20, 5, 10), RECTANGLE(0, 30, 6, 20), RECTANGLE(0, 50, 7, 30) } },
        // The last takes what the others leave: 100 - 6 - 4 - 10 - 20 = 60.
        { "top extend", "top,extend", "", 2, 3, { RECTANGLE(0, 3, 5, 10), RECTANGLE(0, 15, 6, 20), RECTANGLE(0, 37, 7, 60) } },
        { "bottom extend", "bottom,extend", "", 2, 3, { RECTANGLE(0, 3, 5, 40), RECTANGLE(0, 45, 6, 20), RECTANGLE(0, 67, 7, 30) } },
        { "sizes", "top", "20 -50 -50", 0, 0, { RECTANGLE(0, 0, 5, 20), RECTANGLE(0, 20, 6, 40), RECTANGLE(0, 60, 7, 40) } },
        // A combination is none of the alignments: the top edge.
        { "top and left", "top,left", "", 1, 5, { RECTANGLE(0, 0, 5, 10), RECTANGLE(0, 11, 6, 20), RECTANGLE(0, 32, 7, 30) } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ARRANGEMENT column(RECTANGLE(0, 0, 50, 100), { { 5, 10 }, { 6, 20 }, { 7, 30 } });
        column.attach<ARRANGE_VERTICAL_ATTACHMENT>({ { ALIGNMENT, TYPED_VALUE(c.alignment) },
            { SIZES, TYPED_VALUE(c.sizes) }, { GAP, TYPED_VALUE(c.gap) }, { OFFSET, TYPED_VALUE(c.offset) } });
        column.lay_out();
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(column.at(i), c.expected[size_t(i)]) << "child " << i;
    }
}

TEST(ARRANGE_VERTICAL_ATTACHMENT, a_hidden_child_keeps_its_place_but_takes_no_gap)
{
    ARRANGEMENT column(RECTANGLE(0, 0, 50, 100), { { 5, 10 }, { 6, 20 }, { 7, 30 } });
    column.attach<ARRANGE_VERTICAL_ATTACHMENT>({ { ALIGNMENT, TYPED_VALUE("top") }, { GAP, TYPED_VALUE(int32_t(4)) },
        { OFFSET, TYPED_VALUE(int32_t(0)) } });
    column.container.child_at(1)->set_flags(WIDGET::VISIBLE, false);
    column.lay_out();
    EXPECT_EQ(column.at(0), RECTANGLE(0, 0, 5, 10));
    EXPECT_EQ(column.at(1), RECTANGLE(0, 0, 6, 20));
    // 10 + 4 = 14: one gap, not two, and none of the hidden child's 20 pixels.
    EXPECT_EQ(column.at(2), RECTANGLE(0, 14, 7, 30));
}

// A row and a column are one rule along two axes: the same gap and offset
// from a description, read as signed (a negative gap overlaps the
// children, as buttons sharing a border do), with the same defaults.
TEST(ARRANGE_ATTACHMENT, rows_and_columns_read_their_gap_and_offset_alike)
{
    struct CASE {
        const char* what;
        std::vector<std::pair<PROPERTY_CODE, TYPED_VALUE>> given;
        std::vector<int16_t> starts;
    };
    // Starts advance by size plus gap: 4, 4 + 10 + 4 = 18, 18 + 10 + 4 = 32. A gap of -2 steps by
    // 8 and one of -1 by 9. Container and children are square, so one list of starts serves both
    // axes.
    const CASE cases[] = {
        { "defaults: gap 4, offset 4, from the near side", {}, { 4, 18, 32 } },
        { "a negative gap overlaps", { { GAP, TYPED_VALUE(int32_t(-2)) }, { OFFSET, TYPED_VALUE(int32_t(0)) } },
            { 0, 8, 16 } },
        { "as texts from a description", { { GAP, TYPED_VALUE("-1") }, { OFFSET, TYPED_VALUE("3") } }, { 3, 12, 21 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ARRANGEMENT row(RECTANGLE(0, 0, 100, 100), { { 10, 10 }, { 10, 10 }, { 10, 10 } });
        ARRANGEMENT column(RECTANGLE(0, 0, 100, 100), { { 10, 10 }, { 10, 10 }, { 10, 10 } });
        // Attached without properties, so that the first case sees the defaults; the others set
        // theirs on the attached rule before the layout.
        ARRANGE_HORIZONTAL_ATTACHMENT* across = row.attach<ARRANGE_HORIZONTAL_ATTACHMENT>({});
        ARRANGE_VERTICAL_ATTACHMENT* down = column.attach<ARRANGE_VERTICAL_ATTACHMENT>({});
        for (const auto& [code, value] : c.given) {
            EXPECT_TRUE(across->set_property(code, value));
            EXPECT_TRUE(down->set_property(code, value));
        }
        row.lay_out();
        column.lay_out();
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(row.at(i).left, c.starts[size_t(i)]) << "across, child " << i;
            EXPECT_EQ(column.at(i).top, c.starts[size_t(i)]) << "down, child " << i;
        }
    }
}

TEST(ARRANGE_ITEMS_ATTACHMENT, flows_children_into_rows)
{
    // The container is (0, 0, 100, 100): the right edge is column 99.
    ARRANGEMENT flow(RECTANGLE(0, 0, 100, 100), { { 40, 10 }, { 40, 15 }, { 40, 10 }, { 120, 5 }, { 10, 10 } });
    flow.attach<ARRANGE_ITEMS_ATTACHMENT>({ { GAP, TYPED_VALUE(int32_t(5)) }, { OFFSET, TYPED_VALUE(int32_t(2)) } });
    flow.container.child_at(4)->set_property(four_char_code("folb"), TYPED_VALUE(true));
    flow.lay_out();
    // Rows advance by their tallest child and the gap: 2 + 15 + 5 = 22, 22 + 10 + 5 = 37, 37 + 5 +
    // 5 = 47. The child wider than the container gets a row of its own and keeps its width.
    EXPECT_EQ(flow.at(0), RECTANGLE(2, 2, 40, 10));
    EXPECT_EQ(flow.at(1), RECTANGLE(47, 2, 40, 15));
    // 92 + 40 lies beyond 99: the next row, below the tallest of the first.
    EXPECT_EQ(flow.at(2), RECTANGLE(2, 22, 40, 10));
    EXPECT_EQ(flow.at(3), RECTANGLE(2, 37, 120, 5));
    // A forced break.
    EXPECT_EQ(flow.at(4), RECTANGLE(2, 47, 10, 10));

    // A first child wider than the row closes the empty first row.
    ARRANGEMENT wide(RECTANGLE(0, 0, 100, 100), { { 150, 10 } });
    wide.attach<ARRANGE_ITEMS_ATTACHMENT>({ { GAP, TYPED_VALUE(int32_t(5)) }, { OFFSET, TYPED_VALUE(int32_t(2)) } });
    wide.lay_out();
    // The empty row has no height but its gap still counts: 2 + 0 + 5 = 7.
    EXPECT_EQ(wide.at(0), RECTANGLE(2, 7, 150, 10));
}

TEST(ARRANGE_ITEMS_ATTACHMENT, centres_rows_of_equal_items)
{
    ARRANGEMENT flow(RECTANGLE(0, 0, 101, 100), { { 30, 10 }, { 30, 10 }, { 30, 10 }, { 30, 10 } });
    // A row's length includes the gap after its last child: three make 3 * (30 + 5) = 105, and one
    // makes 35.
    flow.attach<ARRANGE_ITEMS_ATTACHMENT>({ { ALIGNMENT, TYPED_VALUE("middle") }, { GAP, TYPED_VALUE(int32_t(5)) } });
    flow.lay_out();
    // Row one holds three (at 0, 35 and 70; the fourth would end beyond
    // column 100), and its shift (100 - 105) / 2 is negative, so it stays.
    // Row two holds one: shift (100 - 35) / 2 = 32.
    EXPECT_EQ(flow.at(0), RECTANGLE(0, 0, 30, 10));
    EXPECT_EQ(flow.at(2), RECTANGLE(70, 0, 30, 10));
    EXPECT_EQ(flow.at(3), RECTANGLE(32, 15, 30, 10));
}

TEST(FIT_CHILDREN_ATTACHMENT, sizes_a_container_to_its_children)
{
    // The offset is added once per axis, to the size that the alignment selects. Extend goes by
    // where the children lie: the second ends at column 30 + 60 - 1 = 89 and row 20 + 8 - 1 = 27,
    // so 93 and 31. Fill goes by sums: 40 + 2 + 60 = 102 and 5 + 2 + 8 = 15, so 106 and 19. An
    // axis that is not named keeps its size of 10.
    struct CASE {
        const char* alignment;
        RECTANGLE expected;
    };
    // The container is (0, 0, 10, 10), offset 4, gap 2; children 40 x 5 at
    // (0, 0) and 60 x 8 at (30, 20).
    const CASE cases[] = {
        { "all", RECTANGLE(0, 0, 64, 12) }, // the largest: 4 + 60, 4 + 8
        { "horizontal", RECTANGLE(0, 0, 64, 10) },
        { "all,extend", RECTANGLE(0, 0, 93, 31) }, // extents 89 and 27
        { "all,fill", RECTANGLE(0, 0, 106, 19) }, // sums with gaps: 102, 15
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.alignment);
        ARRANGEMENT fit(RECTANGLE(0, 0, 10, 10), { { 40, 5 }, { 60, 8 } });
        fit.container.child_at(1)->set_rectangle(RECTANGLE(30, 20, 60, 8));
        fit.attach<FIT_CHILDREN_ATTACHMENT>({ { ALIGNMENT, TYPED_VALUE(c.alignment) }, { GAP, TYPED_VALUE(int32_t(2)) } });
        fit.lay_out();
        EXPECT_EQ(fit.container.rectangle(), c.expected);
    }
    // Only the rule's group counts.
    ARRANGEMENT grouped(RECTANGLE(0, 0, 10, 10), { { 40, 5 }, { 60, 8 } });
    grouped.container.child_at(1)->set_property(four_char_code("grup"), TYPED_VALUE(int32_t(1)));
    grouped.attach<FIT_CHILDREN_ATTACHMENT>({ { ALIGNMENT, TYPED_VALUE("horizontal") } });
    grouped.lay_out();
    // 4 + 40 = 44; with the child of group 1 counted it would be 4 + 60 = 64.
    EXPECT_EQ(grouped.container.rectangle().width, 44);
}

TEST(FILL_SPACE_ATTACHMENT, takes_the_largest_free_area_beside_the_siblings)
{
    ARRANGEMENT parent(RECTANGLE(0, 0, 100, 100), { { 50, 100 }, { 10, 10 } });
    FILL_SPACE_ATTACHMENT* rule = new FILL_SPACE_ATTACHMENT;
    WIDGET* filler = parent.container.child_at(1);
    filler->add_attachment(rule, true);
    // The free half is columns 50 to 99. Starting two pixels earlier gives a left of 48 and a
    // width of 52, while the right edge stays at the parent's.
    parent.lay_out();
    // The right half, two pixels over the sibling.
    EXPECT_EQ(filler->rectangle(), RECTANGLE(48, 0, 52, 100));

    rule->set_property(four_char_code("inse"), TYPED_VALUE(int32_t(3)));
    parent.container.child_at(0)->set_rectangle(RECTANGLE(0, 0, 100, 30)); // a strip along the top
    parent.lay_out();
    // The area under the strip is (0, 30, 100, 70), and 3 off at each side leaves 100 - 6 = 94 by
    // 70 - 6 = 64. The filler's own earlier rectangle must not count as taken, or the right half
    // would be lost.
    EXPECT_EQ(filler->rectangle(), RECTANGLE(3, 33, 94, 64));
}

TEST(OFFSET_PARENT_ATTACHMENT, places_relative_to_the_parent)
{
    ARRANGEMENT parent(RECTANGLE(100, 200, 300, 300), { { 20, 10 } });
    OFFSET_PARENT_ATTACHMENT* rule = new OFFSET_PARENT_ATTACHMENT;
    parent.container.child_at(0)->add_attachment(rule, true);
    rule->set_property(four_char_code("rect"), TYPED_VALUE(RECTANGLE(5, 6, 0, 0)));
    parent.lay_out();
    EXPECT_EQ(parent.at(0), RECTANGLE(105, 206, 20, 10)); // a zero size only moves
    rule->set_property(four_char_code("rect"), TYPED_VALUE(RECTANGLE(5, 6, 70, 80)));
    parent.lay_out();
    // The place is worked out from the parent again, not added to the earlier result, so it is
    // still 105 and 206.
    EXPECT_EQ(parent.at(0), RECTANGLE(105, 206, 70, 80));
}

TEST(AROUND_CENTRE_ATTACHMENT, places_a_widget_on_a_circle_round_the_parent_centre)
{
    // Angles run clockwise from straight up, so 90 at radius 50 is the point (150, 50); centring
    // the widget there gives 145 and 47. Left,top puts its corner on the point, and right,bottom
    // its last column and row: 150 - 10 + 1 = 141, 50 - 6 + 1 = 45. The parent's edge is no limit:
    // straight up gives a top of -3.
    struct CASE {
        int16_t angle;
        // An integer is a radius in pixels, a fraction is a part of the shorter half side: 0.5 *
        // 50 = 25, so the left is 100 + 25 - 5 = 120.
        TYPED_VALUE radius;
        const char* alignment;
        RECTANGLE expected;
    };
    // The parent (0, 0, 200, 100) has its centre at (100, 50); the widget
    // is 10 x 6.
    const CASE cases[] = {
        { 90, TYPED_VALUE(int32_t(50)), "", RECTANGLE(145, 47, 10, 6) }, // 50 right
        { 180, TYPED_VALUE(int32_t(50)), "", RECTANGLE(95, 97, 10, 6) }, // 50 below
        { 0, TYPED_VALUE(int32_t(50)), "", RECTANGLE(95, -3, 10, 6) }, // straight up
        { 90, TYPED_VALUE(int32_t(50)), "left,top", RECTANGLE(150, 50, 10, 6) },
        { 90, TYPED_VALUE(int32_t(50)), "right,bottom", RECTANGLE(141, 45, 10, 6) },
        { 90, TYPED_VALUE(0.5), "", RECTANGLE(120, 47, 10, 6) }, // half of min(100, 50)
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " " + c.alignment);
        ARRANGEMENT parent(RECTANGLE(0, 0, 200, 100), { { 10, 6 } });
        ALIGNMENT_FLAGS alignment;
        alignment.from_text(STRING(c.alignment));
        AROUND_CENTRE_ATTACHMENT* rule = new AROUND_CENTRE_ATTACHMENT(alignment, 80, 0);
        rule->set_property(four_char_code("radi"), c.radius);
        rule->set_property(four_char_code("angl"), TYPED_VALUE(c.angle));
        parent.container.child_at(0)->add_attachment(rule, true);
        parent.lay_out();
        EXPECT_EQ(parent.at(0), c.expected);
    }
}

TEST(STICK_TO_OBJECT_ATTACHMENT, lines_a_side_up_with_a_sibling)
{
    // The offset is added to the target's edge whichever side is read: for left to right, 50 + 2 =
    // 52 becomes the widget's last column, so its left is 52 - 20 + 1 = 33. With move the size is
    // kept. Without it the opposite edge stays and the size changes: 42 - 10 + 1 = 33 rows, 81 -
    // 10 + 1 = 72 columns. Where the new edge passes the opposite one, the size becomes 0 and not
    // negative.
    struct CASE {
        const char* get_side;
        const char* set_side;
        bool move;
        RECTANGLE expected;
    };
    // The target is (50, 40, 30, 20): right column 79, bottom row 59. The
    // widget is (10, 10, 20, 10); the offset 2.
    const CASE cases[] = {
        { "right", "left", true, RECTANGLE(81, 10, 20, 10) },
        { "left", "right", true, RECTANGLE(33, 10, 20, 10) },
        { "bottom", "top", true, RECTANGLE(10, 61, 20, 10) },
        { "top", "bottom", false, RECTANGLE(10, 10, 20, 33) }, // the bottom stretches to 42
        { "right", "right", false, RECTANGLE(10, 10, 72, 10) },
        { "left", "left", false, RECTANGLE(52, 10, 0, 10) }, // past the right edge: no width
        { "", "left", true, RECTANGLE(10, 10, 20, 10) }, // no edge: stays
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.get_side) + " to " + c.set_side);
        ARRANGEMENT parent(RECTANGLE(0, 0, 200, 200), { { 30, 20 }, { 20, 10 } });
        parent.container.child_at(0)->set_rectangle(RECTANGLE(50, 40, 30, 20));
        parent.container.child_at(0)->set_id(four_char_code("targ"));
        parent.container.child_at(1)->set_rectangle(RECTANGLE(10, 10, 20, 10));
        STICK_TO_OBJECT_ATTACHMENT* rule = new STICK_TO_OBJECT_ATTACHMENT;
        // The first targ is the property's code, the second the id given to the sibling above.
        rule->set_property(four_char_code("targ"), TYPED_VALUE("targ"));
        rule->set_property(four_char_code("gets"), TYPED_VALUE(c.get_side));
        rule->set_property(four_char_code("sets"), TYPED_VALUE(c.set_side));
        rule->set_property(OFFSET, TYPED_VALUE(int32_t(2)));
        // Stretching is chosen by leaving the property out, since setting it to false would still
        // turn moving on.
        if (c.move)
            rule->set_property(four_char_code("move"), TYPED_VALUE(false)); // any value turns it on
        parent.container.child_at(1)->add_attachment(rule, true);
        parent.lay_out();
        EXPECT_EQ(parent.at(1), c.expected);
    }
}

namespace {

// Prefers 33 x 7.
class PREFERRING_WIDGET : public WIDGET {
public:
    int16_t get_preferred_width() override { return 33; }
    int16_t get_preferred_height() override { return 7; }
};

} // namespace

TEST(AUTOSIZE_ATTACHMENT, marks_widgets_that_take_their_preferred_size)
{
    CONTAINER parent;
    PREFERRING_WIDGET* first = new PREFERRING_WIDGET;
    PREFERRING_WIDGET* second = new PREFERRING_WIDGET;
    second->set_flags(WIDGET::VISIBLE, false); // marked all the same
    parent.add_child(first, false, -1);
    parent.add_child(second, false, -1);
    AUTOSIZE_ATTACHMENT* rule = new AUTOSIZE_ATTACHMENT;
    rule->set_property(four_char_code("szng"), TYPED_VALUE("horizontal"));
    rule->set_property(four_char_code("laye"), TYPED_VALUE(true));
    parent.add_attachment(rule, true);
    parent.send_init();
    // Masking both bits also checks that AUTO_HEIGHT stayed off, since the sizing names horizontal
    // alone.
    EXPECT_EQ(first->get_flags() & (WIDGET::AUTO_WIDTH | WIDGET::AUTO_HEIGHT), WIDGET::AUTO_WIDTH);
    EXPECT_EQ(second->get_flags() & (WIDGET::AUTO_WIDTH | WIDGET::AUTO_HEIGHT), WIDGET::AUTO_WIDTH);
    parent.relayout();
    // The height stays 0: without AUTO_HEIGHT the preferred 7 is not used.
    EXPECT_EQ(first->rectangle(), RECTANGLE(0, 0, 33, 0));
    EXPECT_TRUE(first->has_flags(WIDGET::LAST_LAYOUT_SIZING));
}
