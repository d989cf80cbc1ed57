// The stacked, percentage and comparison bars: the segments a value makes,
// their widths, the label and hint texts, the notch, and their drawing
// with the default skin.
#include "tqos/properties/symbol.h"
#include "ui/charts/stacked_bar_chart.h"
#include "ui/tests/chart_test_support.h"
#include "ui/tests/default_skin_pictures.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks horizontal bars divided into segments, both through the numbers they lay out and through
// the pixels they draw. A chart is placed in the fixture's container, given its properties, laid
// out with lay_out_widget() and then questioned or drawn. The items behind the segments can be
// read as soon as a value is set, but the rectangles belong to the layout and must be laid out
// again after a change. The percentage and comparison bars make their own two items from a value
// and a maximum, while the plain stacked chart is given a list.
constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
constexpr PROPERTY_CODE VALUE = four_char_code("valu");
constexpr PROPERTY_CODE LABEL_WIDTH = four_char_code("lwid");
constexpr PROPERTY_CODE LABEL_FORMAT = four_char_code("bclt");
constexpr PROPERTY_CODE HINT = four_char_code("hint");
constexpr PROPERTY_CODE TEXT = four_char_code("text");

class STACKED_BARS : public DEFAULT_SKIN_PICTURES {
protected:
    STACKED_BARS() : DEFAULT_SKIN_PICTURES(VOCABULARY::REGISTERED) { }

    // Makes a new chart for each call, so properties set in one round of a loop do not reach the
    // next. The tests do not delete what it returns.
    template <typename CHART_CLASS>
    CHART_CLASS* place(RECTANGLE area)
    {
        return place_in<CHART_CLASS>(root, area);
    }
    // Reads the rectangles of the last layout, so lay_out_widget() has to run after the properties
    // are set.
    static std::vector<int16_t> widths(const STACKED_BAR_CHART& chart)
    {
        std::vector<int16_t> result;
        for (int16_t i = 0; i < chart.get_segment_rectangles().get_count(); ++i)
            result.push_back(chart.get_segment_rectangles().get(i)->width);
        return result;
    }
    // Walks until item_at() gives null, so a chart without items yields an empty list. It needs no
    // layout.
    static std::vector<double> shares(const STACKED_BAR_CHART& chart)
    {
        std::vector<double> result;
        for (int32_t i = 0; chart.item_at(i); ++i)
            result.push_back(chart.item_at(i)->get(VALUE).as_real());
        return result;
    }

    SCOPED_SCREEN scope;
    // Must stay above root, which is constructed with it.
    OFFERS log;
    LOGGING_CONTAINER root { "root", log };
};

} // namespace

TEST_F(STACKED_BARS, a_percentage_becomes_two_segments_a_label_and_a_hint)
{
    struct CASE {
        const char* name;
        double value;
        double maximum;
        bool bracketed;
        std::vector<double> shares;
        const char* label;
        // Which picture each segment takes: 's' single, 'e' empty-single,
        // 'l' left, 'r' right.
        const char* pictures;
    };
    // A pair of -1 means no value: no segments and the label "-". A maximum of 0 counts as 1, so
    // 0.5 of 0 gives the shares 0.5 and 0.5, while the label drops the fraction and reads "0/1".
    const CASE cases[] = {
        { "seven of ten", 7, 10, false, { 0.7, 0.3 }, "7/10", "lr" },
        { "seven of ten in brackets", 7, 10, true, { 0.7, 0.3 }, "7 (3)", "lr" },
        { "the whole", 10, 10, false, { 1.0, 0.0 }, "10/10", "sr" },
        { "nothing of ten", 0, 10, false, { 0.0, 1.0 }, "0/10", "le" },
        { "no value at all", -1, -1, false, {}, "-", "" },
        { "no maximum", 0.5, 0, false, { 0.5, 0.5 }, "0/1", "lr" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HORIZONTAL_PERCENTAGE_BAR* bar = place<HORIZONTAL_PERCENTAGE_BAR>(RECTANGLE(0, 0, 240, 20));
        bar->set_property(LABEL_WIDTH, TYPED_VALUE(int16_t(40)));
        if (c.bracketed)
            bar->set_property(LABEL_FORMAT, TYPED_VALUE(four_char_code("bclb")));
        // Set before the value, so that the check below can tell a hint that was replaced from one
        // left alone.
        bar->set_property(HINT, TYPED_VALUE("before"));
        bar->set_property(VALUE, percentage(c.value, c.maximum));
        lay_out_widget(*bar);
        // The doubles are compared exactly. The remainder has to come out as (10 - 7) / 10 does; 1
        // - 0.7 gives 0.30000000000000004 and would fail.
        EXPECT_EQ(shares(*bar), c.shares);
        EXPECT_TRUE(bar->get_property_value(TEXT).as_string() == STRING(c.label)) << c.label;
        const STRING hint = bar->get_property_value(HINT).as_string();
        // Wrapped in a std::string because comparing two character pointers would compare
        // addresses.
        EXPECT_TRUE(hint == STRING(std::string(c.label) == "-" ? "before" : c.label))
            << "the hint keeps its text for -";
        std::string pictures;
        for (int32_t i = 0; bar->item_at(i); ++i) {
            APPEARANCE* picture = bar->get_segment_image(i);
            // Pictures are told apart by address, and the first match decides the letter. For 10
            // of 10 the full segment is 's' and the empty one beside it still takes the right
            // picture, giving "sr"; 'm' is anything else.
            pictures += picture == bar->get_single_image() ? 's'
                : picture == bar->get_empty_single_image() ? 'e'
                : picture == bar->get_left_image()         ? 'l'
                : picture == bar->get_right_image()        ? 'r'
                                                           : 'm';
        }
        EXPECT_EQ(pictures, c.pictures);
    }
}

TEST_F(STACKED_BARS, the_whole_and_nothing_fill_the_bar_with_one_segment)
{
    HORIZONTAL_PERCENTAGE_BAR* bar = place<HORIZONTAL_PERCENTAGE_BAR>(RECTANGLE(0, 0, 240, 20));
    bar->set_property(LABEL_WIDTH, TYPED_VALUE(int16_t(40)));
    bar->set_property(VALUE, percentage(10, 10));
    lay_out_widget(*bar);
    // 240 less the label's 40 leaves 200, and the full segment takes all of it, with nothing held
    // back for rounded ends.
    EXPECT_EQ(widths(*bar), (std::vector<int16_t> { 200, 0 }));
    // The same bar is used again, so this also shows that a new value replaces the old segments.
    bar->set_property(VALUE, percentage(0, 10));
    lay_out_widget(*bar);
    EXPECT_EQ(widths(*bar), (std::vector<int16_t> { 0, 200 }));
}

TEST_F(STACKED_BARS, segments_leave_room_for_the_rounded_ends_and_the_last_takes_the_rest)
{
    // The skin's left and right pictures have ends of 3 pixels: the room
    // is 200 - 6 = 194.
    HORIZONTAL_STACKED_BAR_CHART* bar = place<HORIZONTAL_STACKED_BAR_CHART>(RECTANGLE(0, 0, 220, 24));
    const MENU_ITEM_SOURCE_REF items = chart_items({ { "a", 0.2 }, { "b", 0.3 }, { "c", 0.5 } });
    bar->set_property(ITEMS, items->as_value());
    lay_out_widget(*bar);
    // 0.2 * 194 = 38.8 is cut to 38 and gains the left end's 3, giving 41. 0.3 * 194 = 58.2
    // becomes 58. The last takes 200 - 41 - 58 = 101, so the pixels lost by cutting leave no gap
    // at the right.
    EXPECT_EQ(widths(*bar), (std::vector<int16_t> { 41, 58, 101 }));
    // Segments start right of the label, which is 20 wide here although no label width was set.
    EXPECT_EQ(bar->get_segment_rectangles().get(1)->left, 20 + 41);
    EXPECT_EQ(*bar->get_segment_rectangles().get(0), RECTANGLE(20, 2, 41, 20)) << "inset 2 above and below";
    EXPECT_EQ(bar->get_label_rectangle(), RECTANGLE(0, 0, 20, 24));

    // Unlike the percentage bar, which gives a whole its single picture, the plain chart keeps the
    // left one.
    const MENU_ITEM_SOURCE_REF one = chart_items({ { "only", 1.0 } });
    bar->set_property(ITEMS, one->as_value());
    lay_out_widget(*bar);
    EXPECT_EQ(bar->get_segment_image(0), bar->get_left_image()) << "a lone segment takes the left picture";
}

TEST_F(STACKED_BARS, without_a_label_width_there_is_no_label_and_the_bar_takes_the_whole_width)
{
    HORIZONTAL_PERCENTAGE_BAR* bar = place<HORIZONTAL_PERCENTAGE_BAR>(RECTANGLE(0, 0, 150, 20));
    bar->set_property(LABEL_WIDTH, TYPED_VALUE(int16_t(0)));
    bar->set_property(VALUE, percentage(3, 4));
    lay_out_widget(*bar);
    EXPECT_TRUE(bar->get_text_block().get_text().is_empty());
    EXPECT_EQ(bar->get_label_rectangle().width, 0);
    // The last segment's right edge is compared, not its width, so a shift or a gap before it
    // would show too.
    EXPECT_EQ(bar->get_segment_rectangles().get(1)->left + bar->get_segment_rectangles().get(1)->width, 150);
}

TEST_F(STACKED_BARS, a_value_that_is_no_list_reads_as_nothing_of_nothing)
{
    HORIZONTAL_PERCENTAGE_BAR* bar = place<HORIZONTAL_PERCENTAGE_BAR>(RECTANGLE(0, 0, 150, 20));
    // A plain number in place of the value and maximum pair. It leaves one empty segment over the
    // whole bar, whereas the pair -1 and -1 leaves no segments; both read "-".
    bar->set_property(VALUE, TYPED_VALUE(int32_t(12)));
    // Read without a layout: setting the value has already remade the items.
    EXPECT_EQ(shares(*bar), (std::vector<double> { 0.0, 1.0 }));
    EXPECT_TRUE(bar->get_property_value(TEXT).as_string() == STRING("-"));
    // And 'itms' that is no item source leaves none: nothing is drawn.
    bar->set_property(ITEMS, TYPED_VALUE(int32_t(3)));
    EXPECT_EQ(bar->get_items(), nullptr);
    lay_out_widget(*bar);
    EXPECT_TRUE(draws_nothing(*bar));
}

TEST_F(STACKED_BARS, a_value_above_its_maximum_stays_inside_the_bar)
{
    HORIZONTAL_PERCENTAGE_BAR* bar = place<HORIZONTAL_PERCENTAGE_BAR>(RECTANGLE(10, 10, 160, 20));
    bar->set_property(LABEL_WIDTH, TYPED_VALUE(int16_t(40)));
    // 25 of 10 is a share of 2.5, which in the 120 pixels right of the label would reach about
    // 300.
    bar->set_property(VALUE, percentage(25, 10));
    lay_out_widget(*bar);
    IMAGE image;
    // Leaves 30 pixels to the right of the bar and 10 on the other sides, where a stray pixel
    // would be found.
    fill(image, 200, 40);
    const std::vector<uint32_t> before = pixels_of(image);
    bar->draw_content(image);
    EXPECT_EQ(first_change_outside(before, image, { bar->rectangle() }), COORDINATE(-1, -1));
}

TEST_F(STACKED_BARS, the_comparison_notch_stands_at_the_bars_middle_whatever_the_values)
{
    struct CASE {
        double value;
        int16_t label_width;
        int16_t middle;
    };
    // The bar's middle: the widget's without a label, else the middle of
    // the room right of the label.
    const CASE cases[] = { { 2.0, 0, 100 }, { 9.0, 0, 100 }, { 5.0, 40, 120 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << ", label " << c.label_width);
        HORIZONTAL_COMPARISON_BAR* bar = place<HORIZONTAL_COMPARISON_BAR>(RECTANGLE(0, 0, 200, 20));
        bar->set_property(LABEL_WIDTH, TYPED_VALUE(c.label_width));
        bar->set_property(VALUE, percentage(c.value, 10));
        lay_out_widget(*bar);
        IMAGE image;
        fill(image, 200, 20);
        bar->draw_content(image);
        // The notch's dark line runs down its middle column, caps included.
        const uint32_t ink = 0xFF1E2328;
        // The widget starts at 0, 0, so picture and widget coordinates agree: 0 and 19 are its top
        // and bottom rows.
        EXPECT_TRUE(is_near(image.get_pixel(c.middle, 0), ink));
        EXPECT_TRUE(is_near(image.get_pixel(c.middle, 10), ink));
        EXPECT_TRUE(is_near(image.get_pixel(c.middle, 19), ink));
        // The next column is tested at half height, where the line must not be wider to the right.
        EXPECT_FALSE(is_near(image.get_pixel(int16_t(c.middle + 1), 10), ink));
    }
}

TEST_F(STACKED_BARS, golden_sheet_of_typical_empty_and_out_of_range_bars)
{
    IMAGE sheet;
    fill(sheet, 560, 168);
    struct ROW {
        int32_t kind; // 0 stacked, 1 percentage, 2 comparison
        double value;
        double maximum;
        bool bracketed;
    };
    // The fifth row, 14 of 10, goes beyond its maximum, and the fourth has no value.
    const ROW rows[] = {
        { 1, 7, 10, false }, { 1, 10, 10, false }, { 1, 0, 10, true }, { 1, -1, -1, false }, { 1, 14, 10, false },
        { 2, 55, 100, false }, { 2, 31, 100, true },
    };
    // Seven rows 22 apart, the last from 140 to 158, fill the left half of a sheet 168 high.
    int16_t y = 8;
    for (const ROW& row : rows) {
        // Both branches must give one pointer type, which works because a comparison bar is also a
        // percentage bar.
        HORIZONTAL_PERCENTAGE_BAR* bar = row.kind == 2 ? place<HORIZONTAL_COMPARISON_BAR>(RECTANGLE(8, y, 260, 18))
                                                       : place<HORIZONTAL_PERCENTAGE_BAR>(RECTANGLE(8, y, 260, 18));
        bar->set_property(LABEL_WIDTH, TYPED_VALUE(int16_t(56)));
        bar->set_property(four_char_code("algn"), TYPED_VALUE("centre"));
        if (row.bracketed)
            bar->set_property(LABEL_FORMAT, TYPED_VALUE(four_char_code("bclb")));
        bar->set_property(VALUE, percentage(row.value, row.maximum));
        lay_out_widget(*bar);
        bar->draw_content(sheet);
        y = int16_t(y + 22);
    }
    // Plain stacked bars: typical, coloured by item and by the chart, one
    // share beyond the bar, and no items.
    const std::vector<std::vector<CHART_ITEM>> stacks = {
        { { "won", 0.45, 0xFF3F7D5A }, { "drawn", 0.3, 0xFFB8902E }, { "lost", 0.25, 0xFFA8413B } },
        { { "a", 0.2 }, { "b", 0.5, 0xFF2F6FB5 }, { "c", 0.3 } },
        { { "x", 0.6, 0xFF3F7D5A }, { "y", 0.9, 0xFF2F6FB5 }, { "z", 0.2 } },
        {},
    };
    // Back to the top for the second column, which starts at x 290, right of the first column's
    // end at 268.
    y = 8;
    for (const std::vector<CHART_ITEM>& stack : stacks) {
        HORIZONTAL_STACKED_BAR_CHART* bar = place<HORIZONTAL_STACKED_BAR_CHART>(RECTANGLE(290, y, 260, 24));
        bar->set_property(LABEL_WIDTH, TYPED_VALUE(int16_t(60)));
        // The plain chart's label is given as text; the percentage bars above make theirs from the
        // value.
        bar->set_property(TEXT, TYPED_VALUE("Results"));
        bar->set_property(four_char_code("algn"), TYPED_VALUE("centre"));
        // Items without a colour of their own take the chart's. The third stack adds up to 0.6 +
        // 0.9 + 0.2 = 1.7 of the bar.
        const MENU_ITEM_SOURCE_REF items = chart_items(stack);
        bar->set_property(ITEMS, items->as_value());
        lay_out_widget(*bar);
        bar->draw_content(sheet);
        y = int16_t(y + 30);
    }
    expect_golden_picture("stacked_bars", sheet);
}
