// The bar charts: their layout, the length of a bar for a value, hovering,
// clicks and selection, controller navigation, and their drawing with the
// default skin (a golden sheet of typical, empty and out-of-range data).
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "ui/charts/bar_chart.h"
#include "ui/tests/chart_test_support.h"
#include "ui/tests/default_skin_pictures.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
constexpr PROPERTY_CODE SELECT_EVENT = four_char_code("sele");
constexpr PROPERTY_CODE ALLOW_SELECTION = four_char_code("alsl");
constexpr PROPERTY_CODE SHOW_NEGATIVE_VALUES = four_char_code("shnv");
constexpr PROPERTY_CODE TICK = four_char_code("tick");
// An id picked for these tests. A test gives it to the chart as its 'sele' property and listen()
// watches for the same id in the parent, so both sides must use this constant.
constexpr uint32_t PICK = four_char_code("pick");

// Shared set-up: place() builds a chart from plain item descriptions and lays it out, listen()
// records what the chart sends to its parent, and the tests compare the rectangles, pixels or
// ticks that result. Drawing tests rely on the base class for the default skin.
class BAR_CHARTS : public DEFAULT_SKIN_PICTURES {
protected:
    BAR_CHARTS() : DEFAULT_SKIN_PICTURES(VOCABULARY::REGISTERED) { }

    // A chart in a parent that writes down the select events that reach
    // it, with the item each pointed at.
    template <typename CHART_CLASS>
    CHART_CLASS* place(RECTANGLE area, const std::vector<CHART_ITEM>& items)
    {
        // The chart joins the parent and gets its rectangle first, then its items, and the layout
        // event comes last. The layout makes one rectangle per item, so items set after it would
        // leave the rectangles of the earlier list.
        CHART_CLASS* chart = place_in<CHART_CLASS>(root, area);
        // Each call replaces the list held here, so source->get_item() refers to the chart placed
        // last.
        source = chart_items(items);
        chart->set_property(ITEMS, source->as_value());
        lay_out_widget(*chart);
        return chart;
    }
    // Recording starts only with this call. The test must still set 'sele' to PICK on its chart;
    // this sets up the receiving side alone.
    void listen()
    {
        root.logged = { PICK };
        root.on_message = [this](uint32_t id, EVENT& event) {
            // The item travels as a pointer in the event's 'item' value, so a test can compare it
            // with source->get_item() for identity rather than for equal text.
            if (id == PICK)
                picked.push_back(MENU_ITEM::from_pointer_value(event.get(four_char_code("item"))));
        };
    }
    // Only the left edges, in index order, so that one comparison checks the spacing of a whole
    // row.
    std::vector<int16_t> lefts(const RECTANGLE_LIST& list) const
    {
        std::vector<int16_t> result;
        for (int16_t i = 0; i < list.get_count(); ++i)
            result.push_back(list.get(i)->left);
        return result;
    }

    // Members are built in this order and destroyed in reverse: the screen comes before the
    // container and outlives it, and the log must exist before it is handed to root.
    SCOPED_SCREEN scope;
    OFFERS log;
    LOGGING_CONTAINER root { "root", log };
    MENU_ITEM_SOURCE_REF source;
    // Plain pointers into the item list, owned by nobody here; they are good only while that list
    // lives.
    std::vector<MENU_ITEM*> picked;
};

} // namespace

// [SECTION] Layout

TEST_F(BAR_CHARTS, three_vertical_bars_share_a_hundred_pixels)
{
    VERTICAL_BAR_CHART* chart
        = place<VERTICAL_BAR_CHART>(RECTANGLE(10, 5, 100, 80), { { "A", 0.5 }, { "B", 0.5 }, { "C", 0.5 } });
    // 100 - 4 gaps of 2 = 92; 92 / 3 = 30 each, one pixel left over on
    // each side before the first gap.
    EXPECT_EQ(lefts(chart->get_bar_rectangles()), (std::vector<int16_t> { 13, 45, 77 }));
    EXPECT_EQ(lefts(chart->get_label_rectangles()), (std::vector<int16_t> { 13, 45, 77 }));
    // The height depends on the font in use, so it is asked of the chart instead of being written
    // as a number.
    const int16_t text_height = int16_t(chart->get_text_block().get_text_height());
    const RECTANGLE& bar = *chart->get_bar_rectangles().get(0);
    // The bar starts at the top of the area and ends 2 pixels above the label, which sits on the
    // bottom edge: 80 = bar + 2 + text height.
    EXPECT_EQ(bar, RECTANGLE(13, 5, 30, int16_t(80 - 2 - text_height)));
    EXPECT_EQ(*chart->get_label_rectangles().get(2), RECTANGLE(77, int16_t(5 + 80 - text_height), 30, text_height));
}

TEST_F(BAR_CHARTS, horizontal_labels_take_the_widest_text_in_the_default_font)
{
    HORIZONTAL_BAR_CHART* chart = place<HORIZONTAL_BAR_CHART>(
        RECTANGLE(0, 0, 200, 62), { { "Attack", 0.5 }, { nullptr, 0.5 }, { "Wide midfield", 0.5 } });
    // Measured apart from the chart, with no font set on the string, so the expected width is that
    // of the default font. The second item has no 'text' at all and must not disturb the search
    // for the widest.
    MULTI_LINE_STRING widest;
    widest.set_text(STRING("Wide midfield"));
    const int16_t label_width = int16_t(widest.measure_text_width());
    ASSERT_GT(label_width, 0);
    // 62 - 4 gaps of 2 = 54; 18 each, no pixel left over.
    EXPECT_EQ(*chart->get_label_rectangles().get(0), RECTANGLE(0, 2, label_width, 18));
    // A gap of 2 separates label and bar, and the bar takes the rest of the width: 200 - 2 - label
    // width.
    EXPECT_EQ(*chart->get_bar_rectangles().get(0),
        RECTANGLE(int16_t(2 + label_width), 2, int16_t(198 - label_width), 18));
    // First gap 2, then two steps of bar and gap: 2 + 2 * (18 + 2) = 42.
    EXPECT_EQ(chart->get_bar_rectangles().get(2)->top, 42);
}

TEST_F(BAR_CHARTS, no_items_lay_out_and_draw_nothing)
{
    for (bool vertical : { true, false }) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        // The two chart classes are unrelated pointer types to the conditional operator, so one
        // side is cast to the base and the other then converts by itself.
        BAR_CHART* chart = vertical ? static_cast<BAR_CHART*>(place<VERTICAL_BAR_CHART>(RECTANGLE(0, 0, 60, 40), {}))
                                    : place<HORIZONTAL_BAR_CHART>(RECTANGLE(0, 0, 60, 40), {});
        EXPECT_EQ(chart->get_bar_rectangles().get_count(), 0);
        EXPECT_TRUE(draws_nothing(*chart));
    }
}

// [SECTION] The length of a bar

TEST_F(BAR_CHARTS, a_value_fills_its_bar_from_the_bottom_the_left_or_the_middle)
{
    struct CASE {
        const char* name;
        RECTANGLE bar;
        double value;
        bool negative_shown;
        RECTANGLE filled;
    };
    // The middle cases have odd sizes, so there is a true middle pixel and both directions include
    // it. A width of 101 from 10 has its middle at 60: +1.0 fills 60 to 109, -1.0 fills 11 to 60,
    // 50 pixels each. A height of 41 gives 20 for a full half, so 0.5 fills 10.
    const CASE cases[] = {
        { "upward from the bottom", RECTANGLE(0, 10, 20, 50), 0.5, false, RECTANGLE(0, 35, 20, 25) },
        { "no value, no length", RECTANGLE(0, 10, 20, 50), 0.0, false, RECTANGLE(0, 60, 20, 0) },
        { "wider than tall grows to the right", RECTANGLE(5, 0, 40, 12), 0.75, false, RECTANGLE(5, 0, 30, 12) },
        { "cut toward zero", RECTANGLE(0, 0, 30, 7), 0.99, false, RECTANGLE(0, 0, 29, 7) },
        { "from the middle, to the right", RECTANGLE(10, 0, 101, 8), 1.0, true, RECTANGLE(60, 0, 50, 8) },
        { "from the middle, to the left", RECTANGLE(10, 0, 101, 8), -1.0, true, RECTANGLE(11, 0, 50, 8) },
        { "from the middle, upward", RECTANGLE(0, 0, 8, 41), 0.5, true, RECTANGLE(0, 11, 8, 10) },
        { "from the middle, downward", RECTANGLE(0, 0, 8, 41), -0.5, true, RECTANGLE(0, 20, 8, 10) },
    };
    // This chart has no parent, items or layout: bar_extent() works from the rectangle and value
    // passed in. The direction follows the shape of the rectangle, which is why a vertical chart
    // can serve the wide cases too.
    VERTICAL_BAR_CHART chart;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case, true or false, because the one chart keeps the property from the
        // case before.
        chart.set_property(SHOW_NEGATIVE_VALUES, TYPED_VALUE(c.negative_shown));
        EXPECT_EQ(chart.bar_extent(c.bar, c.value), c.filled);
    }
}

TEST_F(BAR_CHARTS, an_item_without_a_value_draws_a_bar_of_no_length_over_its_label)
{
    // The value is left at NAN, so chart_items() sets no 'valu'; that differs from an item whose
    // value is 0.
    VERTICAL_BAR_CHART* chart = place<VERTICAL_BAR_CHART>(RECTANGLE(0, 0, 40, 60), { { "Empty" } });
    IMAGE image;
    fill(image, 40, 60);
    const std::vector<uint32_t> before = pixels_of(image);
    chart->draw_content(image);
    const RECTANGLE& label = *chart->get_label_rectangles().get(0);
    EXPECT_EQ(first_change_outside(before, image, { label }), COORDINATE(-1, -1)) << "only the label is drawn";
}

TEST_F(BAR_CHARTS, values_beyond_their_range_stay_inside_their_bars)
{
    // Without 'shnv' a negative value has a negative length: nothing.
    VERTICAL_BAR_CHART* chart = place<VERTICAL_BAR_CHART>(
        RECTANGLE(20, 20, 90, 80), { { "Over", 1.8, 0xFFC03020 }, { "Under", -0.7, 0xFF2050C0 }, { "Wide", 12.0 } });
    IMAGE image;
    fill(image, 130, 120);
    const std::vector<uint32_t> before = pixels_of(image);
    chart->draw_content(image);
    std::vector<RECTANGLE> parts;
    for (int16_t i = 0; i < 3; ++i) {
        parts.push_back(*chart->get_bar_rectangles().get(i));
        parts.push_back(*chart->get_label_rectangles().get(i));
    }
    EXPECT_EQ(first_change_outside(before, image, parts), COORDINATE(-1, -1));
    const RECTANGLE& under = *chart->get_bar_rectangles().get(1);
    EXPECT_EQ(count_near(image, 0xFF2050C0, under), 0) << "a negative length draws nothing";
    // Shows that the colour test can find a drawn bar, so the count of 0 for the negative one
    // means something.
    EXPECT_GT(count_near(image, 0xFFC03020, *chart->get_bar_rectangles().get(0)), 0);
}

TEST_F(BAR_CHARTS, new_items_before_the_next_layout_are_drawn_index_by_index)
{
    VERTICAL_BAR_CHART* chart
        = place<VERTICAL_BAR_CHART>(RECTANGLE(0, 0, 90, 60), { { "A", 0.5 }, { "B", 0.5 }, { "C", 0.5 } });
    // Kept in a local while source still holds the first three items; both lists live until the
    // test ends.
    const MENU_ITEM_SOURCE_REF fewer = chart_items({ { "Only", 0.9, 0xFF10A010 } });
    chart->set_property(ITEMS, fewer->as_value());
    ASSERT_EQ(chart->get_bar_rectangles().get_count(), 3) << "the old rectangles until the layout";
    IMAGE image;
    fill(image, 90, 60);
    chart->draw_content(image);
    EXPECT_GT(count_near(image, 0xFF10A010, *chart->get_bar_rectangles().get(0)), 0);
    // The third old rectangle can still be pointed at, but index 2 has no item in the new list of
    // one.
    point_at(*chart, four_char_code("msmv"), chart->get_bar_rectangles().get(2)->left, 30);
    EXPECT_EQ(chart->get_property_value(four_char_code("hint")).type_id(), TYPED_VALUE::TYPE_NULL)
        << "no item, no hint";
    EVENT click(four_char_code("clic"), 0);
    // Nothing is compared afterwards: the click on an index without an item just has to be
    // survived.
    chart->handle_event(click);
}

// [SECTION] Pointer, clicks and selection

TEST_F(BAR_CHARTS, the_bar_under_the_pointer_stays_hovered_in_the_gaps)
{
    listen();
    VERTICAL_BAR_CHART* chart = place<VERTICAL_BAR_CHART>(
        RECTANGLE(0, 0, 100, 80), { { "A", 0.5, 0, false, "First" }, { "B", 0.5, 0, false, "Second" }, { "C", 0.5 } });
    EVENT click(four_char_code("clic"), 0);
    chart->handle_event(click);
    EXPECT_TRUE(picked.empty()) << "a click before any hover sends nothing";
    chart->set_property(SELECT_EVENT, TYPED_VALUE(PICK));

    // With a width of 100 the bars start at 3, 35 and 67 and are 30 wide, so x = 40 is in the
    // second bar, 66 in the gap after it (65 and 66) and 80 in the third. Entering and moving both
    // set the hovered bar.
    point_at(*chart, four_char_code("msen"), 40, 10);
    EXPECT_EQ(chart->get_hovered_bar(), 1);
    EXPECT_TRUE(chart->get_property_value(four_char_code("hint")).as_string() == STRING("Second"));
    // The gap between the second and third bars belongs to none.
    point_at(*chart, four_char_code("msmv"), 66, 10);
    EXPECT_EQ(chart->get_hovered_bar(), 1);
    EXPECT_TRUE(chart->get_property_value(four_char_code("hint")).as_string() == STRING("Second"));
    point_at(*chart, four_char_code("msmv"), 80, 10);
    EXPECT_EQ(chart->get_hovered_bar(), 2);
    EXPECT_EQ(chart->get_property_value(four_char_code("hint")).type_id(), TYPED_VALUE::TYPE_NULL)
        << "an item without a hint";
}

TEST_F(BAR_CHARTS, a_click_sends_the_hovered_item_and_ticks_it_only_when_selection_is_allowed)
{
    listen();
    VERTICAL_BAR_CHART* chart = place<VERTICAL_BAR_CHART>(
        RECTANGLE(0, 0, 100, 80), { { "A", 0.5, 0, true }, { "B", 0.5 }, { "C", 0.5 } });
    chart->set_property(SELECT_EVENT, TYPED_VALUE(PICK));
    // x = 80 lies in the third bar (67 to 96), so the click that follows, which carries no
    // position, concerns item 2.
    point_at(*chart, four_char_code("msmv"), 80, 10);
    EVENT click(four_char_code("clic"), 0);
    chart->handle_event(click);
    // Stops the test here if nothing arrived, since picked[0] is read next.
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], source->get_item(2));
    EXPECT_FALSE(source->get_item(2)->get_bool(TICK)) << "without 'alsl' nothing is ticked";
    EXPECT_TRUE(source->get_item(0)->get_bool(TICK));

    chart->set_property(ALLOW_SELECTION, TYPED_VALUE(true));
    scope.screen.clear_dirty_rectangles();
    EVENT again(four_char_code("clic"), 0);
    chart->handle_event(again);
    // No pointer event came between the clicks: the hovered bar is remembered, so the second click
    // sends the same item again.
    EXPECT_EQ(picked.size(), 2u);
    EXPECT_TRUE(source->get_item(2)->get_bool(TICK));
    EXPECT_FALSE(source->get_item(0)->get_bool(TICK)) << "ticked exclusively";
}

TEST_F(BAR_CHARTS, a_ticked_label_is_drawn_in_the_selection_colour_whatever_its_own)
{
    VERTICAL_BAR_CHART* chart
        = place<VERTICAL_BAR_CHART>(RECTANGLE(0, 0, 120, 70), { { "Plain", 0.4 }, { "Chosen", 0.6, 0, true } });
    // Set on the items directly because the colour in CHART_ITEM becomes 'barc', the bar's colour,
    // whereas 'colr' colours the label. It comes after the layout and still counts, as the drawing
    // reads it from the item.
    source->get_item(1)->set(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFFFF00FF)));
    source->get_item(0)->set(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF00A000)));
    IMAGE image;
    fill(image, 120, 70);
    chart->draw_content(image);
    // Looked up by name, so the test follows whatever colour is defined as the selection.
    const uint32_t selection = COLOUR::from_named_colour(SYMBOL("selection")).get_word();
    const RECTANGLE& chosen = *chart->get_label_rectangles().get(1);
    EXPECT_GT(count_near(image, selection, chosen), 0);
    EXPECT_EQ(count_near(image, 0xFFFF00FF, chosen), 0);
    EXPECT_GT(count_near(image, 0xFF00A000, *chart->get_label_rectangles().get(0)), 0) << "an item's own colour";
}

// [SECTION] Controller navigation

TEST_F(BAR_CHARTS, navigation_walks_the_bars_only_with_selection_allowed)
{
    listen();
    VERTICAL_BAR_CHART* chart
        = place<VERTICAL_BAR_CHART>(RECTANGLE(0, 0, 100, 80), { { "A", 0.5 }, { "B", 0.5 }, { "C", 0.5 } });
    chart->set_property(SELECT_EVENT, TYPED_VALUE(PICK));
    EXPECT_EQ(chart->can_navigate_within(WIDGET::NAVIGATE_RIGHT), 0) << "skipped without 'alsl'";
    chart->set_property(ALLOW_SELECTION, TYPED_VALUE(true));
    EXPECT_EQ(chart->can_navigate_within(WIDGET::NAVIGATE_RIGHT), 1);

    // No bar is navigated yet (-1). Up and left go backward, down and right forward, also in a
    // vertical chart.
    chart->navigate_within(WIDGET::NAVIGATE_UP);
    EXPECT_EQ(chart->get_navigated_bar(), 2) << "backward from none: the last bar";
    EXPECT_EQ(chart->can_navigate_within(WIDGET::NAVIGATE_DOWN), 0);
    // can_navigate_within() has just answered 0, yet the move is still carried out and resets the
    // index to -1.
    chart->navigate_within(WIDGET::NAVIGATE_DOWN);
    EXPECT_EQ(chart->get_navigated_bar(), -1) << "forward from the last bar leaves the chart";
    // From -1 the first step forward reaches bar 0 and the second bar 1.
    chart->navigate_within(WIDGET::NAVIGATE_RIGHT);
    chart->navigate_within(WIDGET::NAVIGATE_RIGHT);
    EXPECT_EQ(chart->get_navigated_bar(), 1);
    EXPECT_EQ(chart->can_navigate_within(WIDGET::NAVIGATE_LEFT), 1);

    TYPED_LIST actions;
    ASSERT_TRUE(chart->add_navigation_actions(actions));
    // The action describes the navigated bar: 'acte' holds its index and 'nvDS' its item's text.
    // Handing the same list back to the chart is what performs it.
    const PROPERTY_VALUE_LIST& action = actions.value_at(0).as_property_list();
    EXPECT_EQ(action.get(four_char_code("acte")).as_long(), 1);
    EXPECT_TRUE(action.get(four_char_code("nvDS")).as_string() == STRING("B"));
    // Ticks and sends the item as a click does, but takes the bar from the action; no pointer
    // event has happened in this test.
    EXPECT_TRUE(chart->do_navigation_action(action));
    EXPECT_TRUE(source->get_item(1)->get_bool(TICK));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], source->get_item(1));

    // Losing the focus forgets the navigated bar, and without one there is no action to offer.
    EVENT lost(four_char_code("focl"), 0);
    chart->handle_event(lost);
    EXPECT_EQ(chart->get_navigated_bar(), -1);
    EXPECT_FALSE(chart->add_navigation_actions(actions));
}

// [SECTION] Golden sheet

TEST_F(BAR_CHARTS, golden_sheet_of_typical_empty_and_out_of_range_charts)
{
    // Three columns 220 apart and two rows 150 apart, panels of 200 by 130 with a margin of 10:
    // 450 + 200 + 10 = 660 and 160 + 130 + 10 = 300.
    IMAGE sheet;
    fill(sheet, 660, 300);
    const std::vector<CHART_ITEM> squad = { { "GK", 0.55, 0xFF3F7D5A }, { "DEF", 0.8, 0xFF2F6FB5, true, "Defenders" },
        { "MID", 0.68 }, { "FWD", 0.35, 0xFFB8902E } };
    // One value above 1, one below 0 without negative values shown, and one in range to compare
    // them with.
    const std::vector<CHART_ITEM> wild
        = { { "Over", 1.6, 0xFF2F6FB5 }, { "Below", -0.4 }, { "Fine", 0.5, 0xFF3F7D5A } };
    const std::vector<CHART_ITEM> balance
        = { { "Home", 0.6, 0xFF3F7D5A }, { "Away", -0.45 }, { "Cups", 0.25, 0xFF2F6FB5 }, { "Friendlies", -0.9 } };
    struct PANEL {
        bool vertical;
        RECTANGLE area;
        // Points at one of the lists above, so several panels can share one; the lists must
        // outlive the panels. The empty list has a name for the same reason.
        const std::vector<CHART_ITEM>* items;
        bool negative;
    };
    const std::vector<CHART_ITEM> none;
    const PANEL panels[] = {
        { true, RECTANGLE(10, 10, 200, 130), &squad, false },
        { true, RECTANGLE(230, 10, 200, 130), &none, false },
        { true, RECTANGLE(450, 10, 200, 130), &wild, false },
        { false, RECTANGLE(10, 160, 200, 130), &balance, true },
        { false, RECTANGLE(230, 160, 200, 130), &squad, false },
        { false, RECTANGLE(450, 160, 200, 130), &wild, false },
    };
    for (const PANEL& panel : panels) {
        sheet.draw_border(panel.area, 1, COLOUR(0xFFC3C7CB), 255, IMAGE_BASE::ALL_SIDES);
        BAR_CHART* chart = panel.vertical ? static_cast<BAR_CHART*>(new VERTICAL_BAR_CHART) : new HORIZONTAL_BAR_CHART;
        root.add_child(chart, false, -1);
        // Inset by 4 on every side, leaving 192 by 122, so the chart does not cover the panel's
        // border.
        chart->set_rectangle(RECTANGLE(int16_t(panel.area.left + 4), int16_t(panel.area.top + 4),
            int16_t(panel.area.width - 8), int16_t(panel.area.height - 8)));
        chart->set_property(SHOW_NEGATIVE_VALUES, TYPED_VALUE(panel.negative));
        // Held until the end of the pass, so the items are alive through both the layout and the
        // drawing.
        const MENU_ITEM_SOURCE_REF items = chart_items(*panel.items);
        chart->set_property(ITEMS, items->as_value());
        lay_out_widget(*chart);
        // Drawn straight into the shared sheet at the chart's own position, so all six panels end
        // up in one picture and are compared together after the loop.
        chart->draw_content(sheet);
    }
    expect_golden_picture("bar_charts", sheet);
}
