#pragma once
#include "tqos/properties/property_link.h"
#include "tqos/properties/rectangle_list.h"
#include "ui/charts/chart.h"

#include <cstdint>

// BAR_CHART: one bar and one label per item, laid out by the concrete class
// (get_bar_layout) and drawn from the skin's bar and label pictures. A bar
// is as long as its item's 'valu' (0 to 1, or -1 to 1 from the middle with
// 'shnv'); a bar whose rectangle is wider than tall grows to the right,
// any other grows upward. The pointer over a bar or its label hovers it
// (and it stays hovered in the gaps between bars); a click sends the select
// event ('sele') with 'item' pointing at the hovered item, and with
// 'alsl' also ticks it, so that its label is drawn in the skin's
// "selection" colour. With 'alsl' the bars can be reached by controller
// navigation, one by one.
class BAR_CHART : public CHART {
public:
    BAR_CHART();
    ~BAR_CHART() override;

    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    void draw_content(IMAGE_BASE& image) override;

    void layout_chart(EVENT& event) override;
    void track_pointer(EVENT& event) override;
    void on_click(EVENT& event) override;
    bool get_hint(TYPED_VALUE& out) const override;

    // The first bar's and label's rectangles, and the step from one to the
    // next.
    virtual void get_bar_layout(RECTANGLE& bar, COORDINATE& bar_step, RECTANGLE& label, COORDINATE& label_step) = 0;
    virtual APPEARANCE* get_bar_image() = 0;
    virtual APPEARANCE* get_label_image() = 0;
    virtual void draw_label(IMAGE_BASE& image, const MENU_ITEM& item, const RECTANGLE& area, APPEARANCE& appearance);
    virtual void draw_bar(IMAGE_BASE& image, const MENU_ITEM& item, const RECTANGLE& area, APPEARANCE& appearance);

    // [SECTION] Controller navigation
    //
    // The forward directions move to the next bar, the others back.
    int32_t can_navigate_within(int32_t direction) override;
    void navigate_within(int32_t direction) override;
    bool is_navigable() override { return true; }
    bool add_navigation_actions(TYPED_LIST& actions) override;
    bool do_navigation_action(const PROPERTY_VALUE_LIST& action) override;

    // The rectangle of the bar a value fills inside its bar rectangle.
    RECTANGLE bar_extent(const RECTANGLE& area, double value) const;

    const RECTANGLE_LIST& get_bar_rectangles() const { return bar_rectangles; }
    const RECTANGLE_LIST& get_label_rectangles() const { return label_rectangles; }
    int16_t get_hovered_bar() const { return hovered_bar; }
    int32_t get_navigated_bar() const { return navigated_bar; }

protected:
    int16_t get_bar_gap() const { return bar_gap; }
    int16_t get_label_gap() const { return label_gap; }

private:
    void send_select_event(MENU_ITEM& item);

    RECTANGLE_LIST label_rectangles;
    RECTANGLE_LIST bar_rectangles;
    int16_t hovered_bar = -1;
    int16_t bar_gap = 2;
    int16_t label_gap = 2;
    bool show_negative_values = false;
    bool allow_selection = false;
    EVENT_LINK select_event { EVENT_LINK::SELECT };
    int32_t navigated_bar = -1;
};

// VERTICAL_BAR_CHART ('vbch'): the bars side by side across the chart,
// each with its label underneath.
class VERTICAL_BAR_CHART : public BAR_CHART {
public:
    VERTICAL_BAR_CHART();
    ~VERTICAL_BAR_CHART() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void get_bar_layout(RECTANGLE& bar, COORDINATE& bar_step, RECTANGLE& label, COORDINATE& label_step) override;
    APPEARANCE* get_bar_image() override;
    APPEARANCE* get_label_image() override;
};

// HORIZONTAL_BAR_CHART ('hbch'): the bars one below the other, with their
// labels in a column on the left as wide as the widest label.
class HORIZONTAL_BAR_CHART : public BAR_CHART {
public:
    HORIZONTAL_BAR_CHART();
    ~HORIZONTAL_BAR_CHART() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void get_bar_layout(RECTANGLE& bar, COORDINATE& bar_step, RECTANGLE& label, COORDINATE& label_step) override;
    APPEARANCE* get_bar_image() override;
    APPEARANCE* get_label_image() override;
};
