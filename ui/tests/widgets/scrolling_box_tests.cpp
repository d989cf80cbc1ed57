// Scrolling box: which bars show and their ranges, alignment, scrolling by
// shifting, revealing a widget, the scroll state, keys and the wheel.
#include "ui/controls/scrolling_box.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/scroll_bar.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr PROPERTY_CODE VALUE = four_char_code("valu");
constexpr PROPERTY_CODE MAXIMUM = four_char_code("maxv");

// A content whose layout takes the position it is given and keeps its own
// height (and, when natural_width is set, its own width), writing down the
// sizes it was given and counting its layouts.
class SIZED_CONTENT : public GROUP_BOX {
public:
    SIZED_CONTENT(int16_t natural_width, int16_t natural_height)
        : natural_width(natural_width), natural_height(natural_height)
    {
    }
    void set_layout_rectangle(const RECTANGLE& given) override
    {
        RECTANGLE kept = given;
        kept.height = natural_height;
        if (natural_width >= 0)
            kept.width = natural_width;
        laid_out_widths.push_back(given.width);
        laid_out_heights.push_back(given.height);
        set_rectangle(kept);
    }
    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (id == four_char_code("layo"))
            ++layouts;
        return GROUP_BOX::handle_message(id, event);
    }

    int16_t natural_width;
    int16_t natural_height;
    std::vector<int16_t> laid_out_widths;
    std::vector<int16_t> laid_out_heights;
    int32_t layouts = 0;
};

// A box 200 x 100 at (10, 20) with 16-pixel bars and one content, built.
struct SCROLLING_BOX_FIXTURE : ::testing::Test {
    void make(int16_t content_width, int16_t content_height, bool fit_horizontal = false, bool fit_vertical = true,
        int16_t box_height = 100)
    {
        box = new SCROLLING_BOX;
        parent.add_child(box, false, -1);
        box->set_rectangle(RECTANGLE(10, 20, 200, box_height));
        box->set_property(four_char_code("fith"), TYPED_VALUE(fit_horizontal));
        box->set_property(four_char_code("fitv"), TYPED_VALUE(fit_vertical));
        content = new SIZED_CONTENT(content_width, content_height);
        content->set_id(four_char_code("TEXT"));
        box->add_child(content, false, -1);
        box->send_init();
        if (WIDGET* bar = box->get_vertical_bar())
            bar->set_rectangle(RECTANGLE(0, 0, 16, 1));
        if (WIDGET* bar = box->get_horizontal_bar())
            bar->set_rectangle(RECTANGLE(0, 0, 1, 16));
        // Pictures that do not exist, whatever skin another test loaded.
        for (WIDGET* bar : { box->get_vertical_bar(), box->get_horizontal_bar() })
            if (bar)
                bar->set_property(four_char_code("aprn"), TYPED_VALUE("scrolling box test/none"));
    }
    void layout()
    {
        EVENT event(four_char_code("layo"), 0);
        box->handle_event(event);
    }
    static int32_t long_of(WIDGET* widget, PROPERTY_CODE code) { return widget->get_property_value(code).as_long(); }

    OFFERS log;
    LOGGING_CONTAINER parent { "parent", log };
    SCROLLING_BOX* box = nullptr;
    SIZED_CONTENT* content = nullptr;
};

} // namespace

TEST_F(SCROLLING_BOX_FIXTURE, building_moves_the_first_child_into_the_mask_after_the_bars)
{
    make(-1, 400);
    ASSERT_EQ(box->child_count(), 3);
    EXPECT_EQ(box->child_at(0)->get_id(), code_of("HBAR"));
    EXPECT_EQ(box->child_at(1)->get_id(), code_of("VBAR"));
    EXPECT_EQ(box->child_at(2)->get_id(), code_of("MASK"));
    EXPECT_EQ(box->get_mask()->child_at(0), content);
    EXPECT_EQ(box->get_content(), content);
    // A box without children scrolls an empty group of its own.
    SCROLLING_BOX* empty = new SCROLLING_BOX;
    parent.add_child(empty, false, -1);
    empty->send_init();
    ASSERT_NE(empty->get_content(), nullptr);
    EXPECT_EQ(empty->get_content()->get_id(), code_of("CONT"));
}

TEST_F(SCROLLING_BOX_FIXTURE, the_bars_follow_the_overflow_with_their_ranges_and_steps)
{
    struct CASE {
        int16_t content_width; // -1: takes the width it is given
        int16_t content_height;
        bool fit_horizontal;
        int16_t box_height;
        bool vertical;
        int32_t vertical_maximum, vertical_page, vertical_unit;
        bool horizontal;
        int32_t horizontal_maximum;
        RECTANGLE window;
    };
    const CASE cases[] = {
        // Tall content: only the vertical bar, the content 200 - 16 - 5 wide.
        { -1, 400, false, 100, true, 300, 100, 20, false, 0, RECTANGLE(10, 20, 184, 100) },
        // A fitting content: no bar at all.
        { -1, 50, false, 100, false, 0, 10, 1, false, 0, RECTANGLE(10, 20, 200, 100) },
        // Both bars: each maximum holds the other bar and the gap, each bar
        // and the window lose the other's thickness.
        { 500, 400, true, 100, true, 321, 100, 20, true, 321, RECTANGLE(10, 20, 184, 84) },
        // Only the horizontal bar.
        { 500, 50, true, 100, false, 0, 10, 1, true, 300, RECTANGLE(10, 20, 200, 84) },
        // A box 4 high steps by 1, not 0.
        { -1, 400, false, 4, true, 396, 4, 1, false, 0, RECTANGLE(10, 20, 184, 4) },
    };
    for (const CASE& c : cases) {
        parent.remove_all_children(true);
        make(c.content_width, c.content_height, c.fit_horizontal, true, c.box_height);
        layout();
        WIDGET* vertical = box->get_vertical_bar();
        WIDGET* horizontal = box->get_horizontal_bar();
        SCOPED_TRACE(testing::Message() << c.content_width << " x " << c.content_height << " in " << c.box_height);
        EXPECT_EQ(vertical->is_visible(), c.vertical);
        EXPECT_EQ(horizontal->is_visible(), c.horizontal);
        if (c.vertical) {
            EXPECT_EQ(long_of(vertical, MAXIMUM), c.vertical_maximum);
            EXPECT_EQ(long_of(vertical, four_char_code("page")), c.vertical_page);
            EXPECT_EQ(long_of(vertical, four_char_code("unit")), c.vertical_unit);
            EXPECT_EQ(vertical->rectangle(),
                RECTANGLE(194, 20, 16, int16_t(c.horizontal ? c.box_height - 16 : c.box_height)));
        }
        if (c.horizontal) {
            EXPECT_EQ(long_of(horizontal, MAXIMUM), c.horizontal_maximum);
            EXPECT_EQ(horizontal->rectangle(), RECTANGLE(10, 104, int16_t(c.vertical ? 184 : 200), 16));
        }
        EXPECT_EQ(box->get_mask()->rectangle(), c.window);
        EXPECT_EQ(content->rectangle().left, 10);
        EXPECT_EQ(content->rectangle().top, 20);
    }
}

TEST_F(SCROLLING_BOX_FIXTURE, a_fitting_content_is_laid_out_again_with_the_room_of_the_bar)
{
    make(-1, 50);
    layout();
    EXPECT_EQ(content->laid_out_widths, (std::vector<int16_t> { 179, 200 }));
    // Fitting horizontally with a fixed height: laid out again CH + HH + 5 high.
    parent.remove_all_children(true);
    make(150, 60, true, false);
    layout();
    EXPECT_EQ(content->laid_out_heights, (std::vector<int16_t> { 79, 81 }));
}

TEST_F(SCROLLING_BOX_FIXTURE, a_content_with_a_minimum_width_scrolls_sideways_in_a_narrower_box)
{
    struct CASE {
        int16_t minimum;
        bool fit_vertical;
        int16_t content_height;
        bool horizontal;
        bool vertical;
        int16_t given_width;
        int32_t horizontal_maximum;
        RECTANGLE window;
    };
    const CASE cases[] = {
        // Wider than the box, as high as the box: the content keeps its
        // width and the box's height less the bar and the gap.
        { 300, false, 79, true, false, 300, 100, RECTANGLE(10, 20, 200, 84) },
        // No wider than the box: the content fills it and nothing scrolls.
        { 200, false, 100, false, false, 200, 0, RECTANGLE(10, 20, 200, 100) },
        { 120, false, 100, false, false, 200, 0, RECTANGLE(10, 20, 200, 100) },
        // A tall content of its own height scrolls both ways.
        { 300, true, 400, true, true, 300, 121, RECTANGLE(10, 20, 184, 84) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "minimum " << c.minimum << ", " << c.content_height << " high");
        parent.remove_all_children(true);
        make(-1, c.content_height, false, c.fit_vertical);
        box->set_property(four_char_code("mncw"), TYPED_VALUE(int32_t(c.minimum)));
        layout();
        EXPECT_EQ(box->get_horizontal_bar()->is_visible(), c.horizontal);
        EXPECT_EQ(box->get_vertical_bar()->is_visible(), c.vertical);
        ASSERT_FALSE(content->laid_out_widths.empty());
        EXPECT_EQ(content->laid_out_widths.front(), c.given_width);
        EXPECT_EQ(content->rectangle().width, c.given_width);
        if (c.horizontal) {
            EXPECT_EQ(long_of(box->get_horizontal_bar(), MAXIMUM), c.horizontal_maximum);
        }
        EXPECT_EQ(box->get_mask()->rectangle(), c.window);
    }
    // Scrolled to its end, the content's right edge meets the window's.
    parent.remove_all_children(true);
    make(-1, 79, false, false);
    box->set_property(four_char_code("mncw"), TYPED_VALUE(int32_t(300)));
    layout();
    box->get_horizontal_bar()->set_property(VALUE, TYPED_VALUE(int32_t(100)));
    box->apply_scroll_bars();
    EXPECT_EQ(content->rectangle().left + content->rectangle().width, 10 + 200);
}

TEST_F(SCROLLING_BOX_FIXTURE, a_shown_part_naming_its_own_minimum_width_needs_that_width_instead_of_the_boxs)
{
    // The parts of the content, as pages of which one shows at a time: -1
    // names no minimum_width of its own.
    struct PART {
        int32_t minimum;
        bool shown;
    };
    struct CASE {
        const char* name;
        std::vector<PART> parts;
        int16_t given_width;
        bool horizontal;
    };
    const CASE cases[] = {
        { "a part that needs less than the box fills the box", { { 120, true } }, 200, false },
        { "a part that needs more scrolls", { { 250, true } }, 250, true },
        { "a part that names nothing needs the box's minimum", { { -1, true } }, 300, true },
        { "a hidden part needs nothing", { { 120, true }, { 400, false } }, 200, false },
        { "the widest need of the shown parts counts", { { 120, true }, { -1, true } }, 300, true },
        { "a content showing no part needs the box's minimum", { { 120, false } }, 300, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        parent.remove_all_children(true);
        make(-1, 79, false, false);
        box->set_property(four_char_code("mncw"), TYPED_VALUE(int32_t(300)));
        for (const PART& part : c.parts) {
            WIDGET* widget = sized_widget(10, 10);
            if (part.minimum >= 0)
                widget->set_property(four_char_code("minw"), TYPED_VALUE(part.minimum));
            content->add_child(widget, true, -1);
            if (!part.shown)
                widget->hide();
        }
        layout();
        EXPECT_EQ(content->laid_out_widths.front(), c.given_width);
        EXPECT_EQ(box->get_horizontal_bar()->is_visible(), c.horizontal);
    }

    // Another part shown, as another page, is laid out again for its own
    // need: the sideways scroll of the last goes with its bar.
    parent.remove_all_children(true);
    make(-1, 79, false, false);
    box->set_property(four_char_code("mncw"), TYPED_VALUE(int32_t(300)));
    WIDGET* wide = sized_widget(10, 10);
    WIDGET* narrow = sized_widget(10, 10);
    narrow->set_property(four_char_code("minw"), TYPED_VALUE(int32_t(0)));
    content->add_child(wide, true, -1);
    content->add_child(narrow, true, -1);
    narrow->hide();
    layout();
    box->set_horizontal_scroll_position(100);
    ASSERT_EQ(content->rectangle().left, 10 - 100);
    wide->hide();
    narrow->show();
    layout();
    EXPECT_EQ(content->rectangle(), RECTANGLE(10, 20, 200, 79));
    EXPECT_FALSE(box->get_horizontal_bar()->is_visible());
    EXPECT_EQ(box->get_horizontal_scroll_position(), 0);
}

TEST_F(SCROLLING_BOX_FIXTURE, right_and_bottom_alignment_place_a_small_content_in_the_corner)
{
    make(50, 40, true);
    box->set_property(four_char_code("algn"), TYPED_VALUE("right,bottom"));
    layout();
    EXPECT_EQ(content->rectangle(), RECTANGLE(160, 80, 50, 40));
    // A content that needs the vertical bar ignores bottom.
    parent.remove_all_children(true);
    make(50, 400, true);
    box->set_property(four_char_code("algn"), TYPED_VALUE("right,bottom"));
    layout();
    EXPECT_EQ(content->rectangle(), RECTANGLE(144, 20, 50, 400));
}

TEST_F(SCROLLING_BOX_FIXTURE, scrolling_shifts_every_widget_in_the_window_without_a_new_layout)
{
    make(-1, 400);
    WIDGET* inner = sized_widget(20, 10, code_of("INNR"));
    content->add_child(inner, true, -1);
    layout();
    inner->set_rectangle(RECTANGLE(30, 70, 20, 10));
    const int32_t layouts = content->layouts;
    box->get_vertical_bar()->set_property(VALUE, TYPED_VALUE(int32_t(50)));
    EXPECT_EQ(box->get_scroll_y(), -50);
    EXPECT_EQ(content->rectangle().top, -30);
    EXPECT_EQ(inner->rectangle().top, 20);
    EXPECT_EQ(content->layouts, layouts);
    // A value past the range is kept within it.
    box->get_vertical_bar()->set_property(VALUE, TYPED_VALUE(int32_t(5000)));
    EXPECT_EQ(box->get_vertical_scroll_position(), 300);
    EXPECT_EQ(inner->rectangle().top, -230);
    // A new layout keeps the position, and the widgets inside the content
    // stay where the scroll put them.
    layout();
    EXPECT_EQ(content->rectangle().top, -280);
    EXPECT_EQ(inner->rectangle().top, -230);
    EXPECT_EQ(box->get_vertical_scroll_position(), 300);
}

TEST_F(SCROLLING_BOX_FIXTURE, a_selection_is_revealed_once_after_the_layout_and_clamped_to_the_range)
{
    make(-1, 400);
    layout();
    // The content's top is at y 20: the deep widget lies 120 below it.
    GROUP_BOX* group = new GROUP_BOX;
    group->set_rectangle(RECTANGLE(10, 100, 50, 50));
    content->add_child(group, true, -1);
    WIDGET* deep = sized_widget(20, 10, code_of("DEEP"));
    deep->set_rectangle(RECTANGLE(10, 140, 20, 10));
    group->add_child(deep, true, -1);
    WIDGET* low = sized_widget(20, 10, code_of("LOWW"));
    low->set_rectangle(RECTANGLE(10, 410, 20, 10));
    content->add_child(low, true, -1);
    box->set_property(four_char_code("slct"), TYPED_VALUE(code_of("DEEP")));
    layout();
    EVENT tick(four_char_code("RVEL"), 0);
    box->handle_event(tick);
    EXPECT_EQ(box->get_vertical_scroll_position(), 120);
    EXPECT_EQ(deep->rectangle().top, 20);
    // Only once: a moved bar stays where it was put.
    box->get_vertical_bar()->set_property(VALUE, TYPED_VALUE(int32_t(0)));
    box->handle_event(tick);
    EXPECT_EQ(box->get_vertical_scroll_position(), 0);
    // 'itsl' names the widget through its selection list; a widget past
    // the range scrolls as far as the range goes.
    EVENT selected(four_char_code("itsl"), 0);
    PROPERTY_VALUE_LIST selection;
    selection.set(four_char_code("id  "), TYPED_VALUE(code_of("LOWW")));
    selected.set(four_char_code("slct"), TYPED_VALUE(selection));
    EXPECT_TRUE(box->handle_event(selected));
    box->handle_event(tick);
    EXPECT_EQ(box->get_vertical_scroll_position(), 300);
    // A widget above the content's top brings the window to the top.
    WIDGET* above = sized_widget(20, 10);
    above->set_rectangle(RECTANGLE(10, int16_t(content->rectangle().top - 5), 20, 10));
    content->add_child(above, true, -1);
    box->reveal_child(above);
    EXPECT_EQ(box->get_vertical_scroll_position(), 0);
}

TEST_F(SCROLLING_BOX_FIXTURE, scroll_to_show_keeps_a_visible_range_and_clamps_every_new_position)
{
    struct CASE {
        int32_t position, top, bottom;
        bool align_bottom;
        int32_t expected;
    };
    const CASE cases[] = {
        { 0, 10, 50, false, 0 },      // fully visible
        { 0, 0, 100, false, 0 },      // both ends on the window's edges
        { 0, 150, 180, false, 140 },  // 10-pixel margin above
        { 0, 150, 180, true, 90 },    // 10-pixel margin below
        { 20, 9, 30, false, 0 },      // computes -1: still scrolls, to 0
        { 20, 8, 30, false, 0 },      // computes -2: raised to 0
        { 0, 390, 420, true, 300 },   // past the end: the maximum
    };
    make(-1, 400);
    layout();
    for (const CASE& c : cases) {
        box->set_vertical_scroll_position(c.position);
        box->scroll_to_show(c.top, c.bottom, c.align_bottom);
        EXPECT_EQ(box->get_vertical_scroll_position(), c.expected) << c.top << ".." << c.bottom;
        EXPECT_EQ(content->rectangle().top, 20 - c.expected);
    }
}

TEST_F(SCROLLING_BOX_FIXTURE, the_wheel_and_keys_go_to_the_visible_bar)
{
    make(500, 50, true);
    layout();
    EVENT wheel(four_char_code("whlm"), 0);
    wheel.set(four_char_code("mods"), TYPED_VALUE(int32_t(0)));
    wheel.set(four_char_code("dlta"), TYPED_VALUE(int32_t(-1)));
    EXPECT_TRUE(box->handle_event(wheel));
    EXPECT_EQ(long_of(box->get_horizontal_bar(), VALUE), 40);
    EXPECT_EQ(content->rectangle().left, -30);
    // 'g' and 't' step the vertical bar, and only a visible one.
    EVENT key(four_char_code("keyp"), 0);
    key.set(four_char_code("key "), TYPED_VALUE(int32_t('g')));
    EXPECT_FALSE(box->handle_message(four_char_code("keyp"), key) && box->get_vertical_bar()->is_visible());
    parent.remove_all_children(true);
    make(-1, 400);
    layout();
    const int32_t keys[] = { 'g', 'g', 't' };
    for (int32_t character : keys) {
        key.set(four_char_code("key "), TYPED_VALUE(character));
        EXPECT_TRUE(box->handle_message(four_char_code("keyp"), key));
    }
    EXPECT_EQ(box->get_vertical_scroll_position(), 20);
    key.set(four_char_code("key "), TYPED_VALUE(int32_t('x')));
    EXPECT_FALSE(box->on_key(key));
}

TEST_F(SCROLLING_BOX_FIXTURE, the_state_round_trips_and_raises_a_maximum_until_the_next_layout)
{
    make(500, 400, true);
    layout();
    box->set_vertical_scroll_position(30);
    box->get_horizontal_bar()->set_property(VALUE, TYPED_VALUE(int32_t(70)));
    const TYPED_VALUE state = box->get_property_value(four_char_code("stat"));
    EXPECT_EQ(state.as_property_list().find(code_of("HBAR"))->as_long(), 70);
    EXPECT_EQ(state.as_property_list().find(code_of("VBAR"))->as_long(), 30);
    box->set_vertical_scroll_position(0);
    box->get_horizontal_bar()->set_property(MAXIMUM, TYPED_VALUE(int32_t(0)));
    PROPERTY_VALUE_LIST saved(state.as_property_list());
    saved.set(code_of("HBAR"), TYPED_VALUE(int32_t(900)));
    box->set_property(four_char_code("stat"), TYPED_VALUE(saved));
    EXPECT_EQ(long_of(box->get_horizontal_bar(), VALUE), 900);
    EXPECT_EQ(box->get_vertical_scroll_position(), 30);
    layout();
    EXPECT_EQ(long_of(box->get_horizontal_bar(), VALUE), 321);
    // A missing entry sets that bar to 0.
    box->set_property(four_char_code("stat"), TYPED_VALUE(PROPERTY_VALUE_LIST()));
    EXPECT_EQ(box->get_vertical_scroll_position(), 0);
    EXPECT_EQ(long_of(box->get_horizontal_bar(), VALUE), 0);
}

TEST_F(SCROLLING_BOX_FIXTURE, before_it_is_built_the_box_does_nothing)
{
    SCROLLING_BOX* unbuilt = new SCROLLING_BOX;
    parent.add_child(unbuilt, false, -1);
    unbuilt->set_rectangle(RECTANGLE(0, 0, 100, 100));
    unbuilt->scroll_to_show(50, 200, false);
    unbuilt->set_vertical_scroll_position(40);
    unbuilt->apply_scroll_bars();
    unbuilt->layout_content();
    unbuilt->reveal_child(nullptr);
    EXPECT_EQ(unbuilt->get_vertical_scroll_position(), 0);
    PROPERTY_VALUE_LIST state;
    state.set(code_of("VBAR"), TYPED_VALUE(int32_t(10)));
    EXPECT_TRUE(unbuilt->set_property(four_char_code("stat"), TYPED_VALUE(state)));
    EXPECT_TRUE(unbuilt->get_property_value(four_char_code("stat")).as_property_list().is_empty());
    EXPECT_EQ(unbuilt->child_count(), 0);
}

TEST_F(SCROLLING_BOX_FIXTURE, bar_classes_are_chosen_by_name_and_an_unknown_one_keeps_the_default)
{
    SCROLL_BAR_VERTICAL_BLUE::class_info().register_class();
    box = new SCROLLING_BOX;
    parent.add_child(box, false, -1);
    box->set_property(four_char_code("scbc"), TYPED_VALUE("SCROLL_BAR_VERTICAL_BLUE"));
    box->set_property(four_char_code("hsbc"), TYPED_VALUE("NO_SUCH_BAR_CLASS"));
    box->send_init();
    EXPECT_EQ(&box->get_vertical_bar()->get_class_info(), &SCROLL_BAR_VERTICAL_BLUE::class_info());
    EXPECT_EQ(&box->get_horizontal_bar()->get_class_info(), &SCROLL_BAR_HORIZONTAL::class_info());
}

// A widget asks the boxes around it to scroll it into view: the nearest box
// only when it has 'sEtS', in the content's rows, at the bottom for the
// directions 2 and 4.
TEST_F(SCROLLING_BOX_FIXTURE, a_widget_scrolls_the_box_around_it_only_when_the_box_asks_for_it)
{
    struct CASE {
        const char* name;
        int set_flag; // -1: not set
        int32_t direction, position, expected;
    };
    const CASE cases[] = {
        { "no flag", -1, 1, 0, 0 },
        { "flag off", 0, 1, 0, 0 },
        { "backward: at the top", 1, 1, 0, 140 },
        { "direction 3: at the top", 1, 3, 0, 140 },
        { "direction 2: at the bottom", 1, 2, 0, 89 },
        { "direction 4: at the bottom", 1, 4, 0, 89 },
        { "already in view", 1, 2, 100, 100 },
    };
    make(-1, 400);
    layout();
    // Rows 150 .. 179 of the content.
    WIDGET* row = new WIDGET;
    content->add_child(row, false, -1);
    row->set_rectangle(RECTANGLE(15, int16_t(content->rectangle().top + 150), 50, 30));
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.set_flag >= 0)
            box->set_property(four_char_code("sEtS"), TYPED_VALUE(c.set_flag == 1));
        box->set_vertical_scroll_position(c.position);
        row->scroll_enclosing_to_show(c.direction);
        EXPECT_EQ(box->get_vertical_scroll_position(), c.expected);
        EXPECT_EQ(row->rectangle().top - content->rectangle().top, 150) << "scrolling moves the row with the content";
    }
}

TEST_F(SCROLLING_BOX_FIXTURE, scrolling_into_view_goes_outwards_while_each_box_asks_for_it)
{
    struct CASE {
        const char* name;
        bool inner_flag, outer_flag;
        int32_t inner_expected, outer_expected;
    };
    const CASE cases[] = {
        { "both boxes", true, true, 190, 240 },
        { "the outer box does not ask", true, false, 190, 0 },
        { "the nearest box does not ask: none scrolls", false, true, 0, 0 },
    };
    make(-1, 400);
    layout();
    // An inner box on rows 250 .. 329 of the outer content, its own
    // content 300 high with a widget on its rows 200 .. 219.
    SCROLLING_BOX* inner = new SCROLLING_BOX;
    content->add_child(inner, false, -1);
    inner->set_rectangle(RECTANGLE(20, int16_t(content->rectangle().top + 250), 150, 80));
    SIZED_CONTENT* inner_content = new SIZED_CONTENT(-1, 300);
    inner->add_child(inner_content, false, -1);
    inner->send_init();
    for (WIDGET* bar : { inner->get_vertical_bar(), inner->get_horizontal_bar() })
        if (bar)
            bar->set_property(four_char_code("aprn"), TYPED_VALUE("scrolling box test/none"));
    if (WIDGET* bar = inner->get_vertical_bar())
        bar->set_rectangle(RECTANGLE(0, 0, 16, 1));
    EVENT relayout(four_char_code("layo"), 0);
    inner->handle_event(relayout);
    WIDGET* row = new WIDGET;
    inner_content->add_child(row, false, -1);
    row->set_rectangle(RECTANGLE(25, int16_t(inner_content->rectangle().top + 200), 50, 20));
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        inner->set_property(four_char_code("sEtS"), TYPED_VALUE(c.inner_flag));
        box->set_property(four_char_code("sEtS"), TYPED_VALUE(c.outer_flag));
        inner->set_vertical_scroll_position(0);
        box->set_vertical_scroll_position(0);
        row->scroll_enclosing_to_show(1);
        EXPECT_EQ(inner->get_vertical_scroll_position(), c.inner_expected);
        EXPECT_EQ(box->get_vertical_scroll_position(), c.outer_expected);
    }
}
