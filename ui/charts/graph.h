#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/geometry.h"
#include "tqos/text/string.h"
#include "ui/text/font_spec.h"
#include "ui/widgets/container.h"

#include <cstdint>
#include <vector>

// One line (or row of bars) of a graph: its points in the graph's units
// and its colour.
struct GRAPH_SERIES {
    struct POINT {
        double x = 0;
        double y = 0;
    };
    std::vector<POINT> points;
    COLOUR colour;
};

// A text shown beside an axis in place of the number it names.
struct GRAPH_LABEL {
    STRING text;
    double value = 0;
};

// GRAPH ('grph'): series of points plotted inside the widget as lines
// joining them or, with 'drbr', as bars 'brwd' wide, over a grid in the
// skin's "grey1" with a "white" frame and zero line, the axes labelled
// every interval ('xint', 'yint') and titled ('xtit', 'ytit'); an interval
// too fine for the screen is drawn every so many intervals. A graph
// draws on its container's background, so a skin gives it a backdrop on
// which both the white lines and the text colour stand out.
//
// The data arrive through properties of the graph's own:
//   'xmin' 'xmax' 'ymin' 'ymax'  the ranges (reals); a maximum below its
//                                minimum turns the axis round
//   'xlbs' 'ylbs'                the axis labels: a typed list of property
//                                lists, each 'text' and 'valu' (the value
//                                it names); without labels an axis shows
//                                its whole numbers
//   'sers'                       the series: a typed list of property
//                                lists, each 'colr' and 'pnts' (a typed
//                                list of reals, x and y of each point in
//                                turn)
// Each replaces what was there, and the graph redraws. Until it has two
// different ends on both axes it draws nothing.
class GRAPH : public CONTAINER {
public:
    GRAPH();
    ~GRAPH() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // The plot rectangle of the last drawing.
    const RECTANGLE& get_plot_rectangle() const { return plot; }
    // The pixel of a value on each axis, for the current plot rectangle.
    int32_t x_pixel(double x) const;
    int32_t y_pixel(double y) const;
    // The text of an axis value: its label's, or its whole number without
    // labels; empty for a value no label names.
    static STRING label_text(double value, const std::vector<GRAPH_LABEL>& labels);
    // The distance between x labels: the interval, grown while neighbouring
    // labels would stand 20 pixels or less apart.
    double x_label_step() const;
    // The distance between y labels: the interval, or without labels of
    // the skin's the first of 1, 2, 5, 10, 20 ... intervals that keeps the
    // numbers a line apart.
    double y_label_step() const;
    // The distance between grid lines: the interval, or the first of 1, 2,
    // 5, 10, 20 ... intervals that keeps them a few pixels apart, so that a
    // drawing takes a line per few pixels at most, whatever the range.
    double x_grid_step() const;
    double y_grid_step() const;
    // The first of 1, 2, 5, 10, 20 ... times the interval (taken without
    // its sign) that stands `spacing` pixels or more apart at
    // `pixels_per_unit`; the interval itself when that already does, or
    // when it is not above 0.
    static double widened_step(double interval, double pixels_per_unit, double spacing);

    const std::vector<GRAPH_SERIES>& get_series() const { return series; }

private:
    double x_pixels_per_unit() const;
    double y_pixels_per_unit() const;
    void lay_out_plot(const RECTANGLE& area);
    void draw_titles(IMAGE_BASE& image, const RECTANGLE& area);
    void draw_labels(IMAGE_BASE& image);
    void draw_grid(IMAGE_BASE& image);
    void draw_series(IMAGE_BASE& image);

    std::vector<GRAPH_SERIES> series;
    std::vector<GRAPH_LABEL> x_labels;
    std::vector<GRAPH_LABEL> y_labels;
    double x_minimum = 0;
    double y_minimum = 0;
    double x_maximum = 0;
    double y_maximum = 0;
    double x_interval = 1.0;
    double y_interval = 1.0;
    STRING x_title;
    STRING y_title;
    FONT_SPEC font;
    RECTANGLE plot;
    // The font's line, as the last drawing measured it.
    int32_t line_height = 0;
    bool draw_bars = false;
    int16_t bar_width = 5;
};
