#pragma once
#include "tqos/properties/rectangle_list.h"
#include "ui/charts/chart.h"

#include <cstdint>

// STACKED_BAR_CHART: one horizontal bar cut into consecutive segments, one
// per item, each as long as its item's share ('valu'); a label area of
// 'lwid' pixels on the left shows the chart's own text. The first segment
// takes the skin's left picture, the last the right one and the others the
// middle one; of two segments, one whose partner is empty fills the bar
// alone with the single (or empty-single) picture. The last segment takes
// whatever the others left, so that rounding leaves no gap. Stacked charts
// are not navigable and ignore clicks; a segment under the pointer gives
// its item's hint.
class STACKED_BAR_CHART : public CHART {
public:
    STACKED_BAR_CHART();
    ~STACKED_BAR_CHART() override;

    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    void draw_content(IMAGE_BASE& image) override;

    void layout_chart(EVENT& event) override;
    void track_pointer(EVENT& event) override;
    void on_click(EVENT& event) override;
    bool get_hint(TYPED_VALUE& out) const override;

    virtual APPEARANCE* get_single_image() = 0;
    virtual APPEARANCE* get_empty_single_image() = 0;
    virtual APPEARANCE* get_left_image() = 0;
    virtual APPEARANCE* get_middle_image() = 0;
    virtual APPEARANCE* get_right_image() = 0;
    virtual APPEARANCE* get_label_image() = 0;
    virtual bool is_vertical() const = 0;
    virtual void draw_label(IMAGE_BASE& image, APPEARANCE& appearance);
    virtual void draw_segment(IMAGE_BASE& image, const MENU_ITEM& item, const RECTANGLE& area, APPEARANCE& appearance);

    // The picture of segment `index`; null for an index without an item.
    APPEARANCE* get_segment_image(int32_t index);
    // The room right of the label: the widget less the label width.
    RECTANGLE bar_area() const;

    const RECTANGLE_LIST& get_segment_rectangles() const { return segment_rectangles; }
    const RECTANGLE& get_label_rectangle() const { return label_rectangle; }
    int16_t get_hovered_segment() const { return hovered_segment; }
    int16_t get_label_width() const { return label_width; }
    uint32_t get_label_format() const { return label_format; }

private:
    RECTANGLE_LIST segment_rectangles;
    int16_t segment_inset = 2;
    RECTANGLE label_rectangle;
    int16_t hovered_segment = -1;
    int16_t label_width = 20;
    uint32_t label_format = four_char_code("bclf");
};

// HORIZONTAL_STACKED_BAR_CHART ('hsbc'): the plain stacked bar, fed with
// items.
class HORIZONTAL_STACKED_BAR_CHART : public STACKED_BAR_CHART {
public:
    HORIZONTAL_STACKED_BAR_CHART();
    ~HORIZONTAL_STACKED_BAR_CHART() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    APPEARANCE* get_single_image() override;
    APPEARANCE* get_empty_single_image() override;
    APPEARANCE* get_left_image() override;
    APPEARANCE* get_middle_image() override;
    APPEARANCE* get_right_image() override;
    APPEARANCE* get_label_image() override;
    bool is_vertical() const override { return false; }
};

// HORIZONTAL_PERCENTAGE_BAR ('hpeb'): a stacked bar fed with one value and
// its maximum ('valu', a list of 'minv' and 'maxv'), from which it builds
// its own two segments (the value in 'bavc', by default the skin's
// "blue1", and the rest in 'bafc', by default "white") and its label and
// hint, "7/10" or, with 'bclt' 'bclb', "7 (3)". -1 for both stands for no
// value: no segments and the label "-". The colours are read when a value
// arrives.
class HORIZONTAL_PERCENTAGE_BAR : public HORIZONTAL_STACKED_BAR_CHART {
public:
    HORIZONTAL_PERCENTAGE_BAR();
    ~HORIZONTAL_PERCENTAGE_BAR() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    APPEARANCE* get_single_image() override;
    APPEARANCE* get_empty_single_image() override;
    APPEARANCE* get_left_image() override;
    APPEARANCE* get_middle_image() override;
    APPEARANCE* get_right_image() override;
    APPEARANCE* get_label_image() override;

private:
    void set_value(const TYPED_VALUE& value);
};

// HORIZONTAL_COMPARISON_BAR ('hcob'): a percentage bar with a notch at the
// middle, against which the value and the rest are compared.
class HORIZONTAL_COMPARISON_BAR : public HORIZONTAL_PERCENTAGE_BAR {
public:
    HORIZONTAL_COMPARISON_BAR();
    ~HORIZONTAL_COMPARISON_BAR() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void draw_content(IMAGE_BASE& image) override;

    APPEARANCE* get_single_image() override;
    APPEARANCE* get_left_image() override;
    APPEARANCE* get_middle_image() override;
    APPEARANCE* get_right_image() override;
    APPEARANCE* get_label_image() override;
    virtual APPEARANCE* get_notch_image();
};
