#include "ui/charts/graph.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/image_base.h"
#include "ui/drawing/clip_scope.h"
#include "ui/drawing/whole_numbers.h"

#include <algorithm>
#include <cmath>

static constexpr PROPERTY_CODE X_INTERVAL = four_char_code("xint");
static constexpr PROPERTY_CODE Y_INTERVAL = four_char_code("yint");
static constexpr PROPERTY_CODE X_TITLE = four_char_code("xtit");
static constexpr PROPERTY_CODE Y_TITLE = four_char_code("ytit");
static constexpr PROPERTY_CODE DRAW_BARS = four_char_code("drbr");
static constexpr PROPERTY_CODE BAR_WIDTH = four_char_code("brwd");
static constexpr PROPERTY_CODE X_MINIMUM = four_char_code("xmin");
static constexpr PROPERTY_CODE X_MAXIMUM = four_char_code("xmax");
static constexpr PROPERTY_CODE Y_MINIMUM = four_char_code("ymin");
static constexpr PROPERTY_CODE Y_MAXIMUM = four_char_code("ymax");
static constexpr PROPERTY_CODE X_LABELS = four_char_code("xlbs");
static constexpr PROPERTY_CODE Y_LABELS = four_char_code("ylbs");
static constexpr PROPERTY_CODE SERIES = four_char_code("sers");
static constexpr PROPERTY_CODE POINTS = four_char_code("pnts");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE COLOUR_CODE = four_char_code("colr");

// The plot's distance from the widget's left and right edges and from the
// room below it; the labels stand in that room.
static constexpr int32_t LEFT_ROOM = 20;
static constexpr int32_t RIGHT_ROOM = 11;
static constexpr int32_t BOTTOM_ROOM = 20;
// Neighbouring x labels stand further apart than this.
static constexpr int32_t LABEL_SPACING = 20;
// Neighbouring grid lines stand at least this far apart: an interval
// finer than that on the screen draws every so many intervals instead.
static constexpr int32_t GRID_SPACING = 4;
// Between an axis label and the plot's frame.
static constexpr int32_t LABEL_GAP = 3;

static std::vector<GRAPH_LABEL> labels_from(const TYPED_VALUE& value)
{
    std::vector<GRAPH_LABEL> labels;
    if (value.type_id() != TYPED_VALUE::TYPE_TYPED_LIST)
        return labels;
    const TYPED_LIST& list = value.as_typed_list();
    for (int16_t i = 0; i < list.get_count(); ++i) {
        const PROPERTY_VALUE_LIST& entry = list.value_at(i).as_property_list();
        labels.push_back({ entry.get(TEXT).as_string(), entry.get(VALUE).as_real() });
    }
    return labels;
}

static TYPED_VALUE labels_value(const std::vector<GRAPH_LABEL>& labels)
{
    TYPED_LIST list;
    for (const GRAPH_LABEL& label : labels) {
        PROPERTY_VALUE_LIST entry;
        entry.set(TEXT, TYPED_VALUE(label.text));
        entry.set(VALUE, TYPED_VALUE(label.value));
        list.add_value(TYPED_VALUE(entry));
    }
    return TYPED_VALUE(list);
}

static std::vector<GRAPH_SERIES> series_from(const TYPED_VALUE& value)
{
    std::vector<GRAPH_SERIES> result;
    if (value.type_id() != TYPED_VALUE::TYPE_TYPED_LIST)
        return result;
    const TYPED_LIST& list = value.as_typed_list();
    for (int16_t i = 0; i < list.get_count(); ++i) {
        const PROPERTY_VALUE_LIST& entry = list.value_at(i).as_property_list();
        GRAPH_SERIES one;
        one.colour = COLOUR::from_value(entry.get(COLOUR_CODE));
        const TYPED_LIST& numbers = entry.get(POINTS).as_typed_list();
        // A last x without its y is no point.
        for (int16_t n = 0; n + 1 < numbers.get_count(); n += 2)
            one.points.push_back({ numbers.value_at(n).as_real(), numbers.value_at(int16_t(n + 1)).as_real() });
        result.push_back(std::move(one));
    }
    return result;
}

static TYPED_VALUE series_value(const std::vector<GRAPH_SERIES>& series)
{
    TYPED_LIST list;
    for (const GRAPH_SERIES& one : series) {
        TYPED_LIST numbers;
        for (const GRAPH_SERIES::POINT& point : one.points) {
            numbers.add_number(point.x);
            numbers.add_number(point.y);
        }
        PROPERTY_VALUE_LIST entry;
        entry.set(COLOUR_CODE, TYPED_VALUE(one.colour));
        entry.set(POINTS, TYPED_VALUE(numbers));
        list.add_value(TYPED_VALUE(entry));
    }
    return TYPED_VALUE(list);
}

GRAPH::GRAPH()
{
    font.init_from_skin(FONT_SPEC_FLAGS::TEXT);
}

GRAPH::~GRAPH() = default;

const PERSISTENT_CLASS_INFO& GRAPH::class_info()
{
    return CLASS_INFO_TEMPLATE<GRAPH>::instance(four_char_code("grph"), four_char_code("widg"), "GRAPH");
}

void GRAPH::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "draw_bars", DRAW_BARS },
        { "bar_width", BAR_WIDTH },
    };
    register_property_words(words);
}

// [SECTION] Properties

bool GRAPH::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case X_INTERVAL: value = TYPED_VALUE(x_interval); return true;
    case Y_INTERVAL: value = TYPED_VALUE(y_interval); return true;
    case X_TITLE: value = TYPED_VALUE(x_title); return true;
    case Y_TITLE: value = TYPED_VALUE(y_title); return true;
    case DRAW_BARS: value = TYPED_VALUE(draw_bars); return true;
    case BAR_WIDTH: value = TYPED_VALUE(bar_width); return true;
    case X_MINIMUM: value = TYPED_VALUE(x_minimum); return true;
    case X_MAXIMUM: value = TYPED_VALUE(x_maximum); return true;
    case Y_MINIMUM: value = TYPED_VALUE(y_minimum); return true;
    case Y_MAXIMUM: value = TYPED_VALUE(y_maximum); return true;
    case X_LABELS: value = labels_value(x_labels); return true;
    case Y_LABELS: value = labels_value(y_labels); return true;
    case SERIES: value = series_value(series); return true;
    }
    return CONTAINER::get_property(code, value);
}

bool GRAPH::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case X_INTERVAL: x_interval = value.as_real(); break;
    case Y_INTERVAL: y_interval = value.as_real(); break;
    case X_TITLE: x_title = value.as_string(); break;
    case Y_TITLE: y_title = value.as_string(); break;
    case DRAW_BARS: draw_bars = value.as_bool(); break;
    case BAR_WIDTH: bar_width = value.as_short(); break;
    case X_MINIMUM: x_minimum = value.as_real(); break;
    case X_MAXIMUM: x_maximum = value.as_real(); break;
    case Y_MINIMUM: y_minimum = value.as_real(); break;
    case Y_MAXIMUM: y_maximum = value.as_real(); break;
    case X_LABELS: x_labels = labels_from(value); break;
    case Y_LABELS: y_labels = labels_from(value); break;
    case SERIES: series = series_from(value); break;
    default: return CONTAINER::set_property(code, value);
    }
    invalidate();
    return true;
}

// [SECTION] Mapping

int32_t GRAPH::x_pixel(double x) const
{
    const double extra = draw_bars ? 1 : 0;
    if (x_maximum > x_minimum)
        return truncated_whole(plot.left + (x - x_minimum) * plot.width / (extra + x_maximum - x_minimum));
    return truncated_whole(plot.left + (x_minimum - x) * plot.width / (extra + x_minimum - x_maximum));
}

int32_t GRAPH::y_pixel(double y) const
{
    const int32_t bottom = plot.top + plot.height - 1;
    if (y_maximum > y_minimum)
        return truncated_whole(bottom - (y - y_minimum) * plot.height / (y_maximum - y_minimum));
    return truncated_whole(bottom - (y_minimum - y) * plot.height / (y_minimum - y_maximum));
}

STRING GRAPH::label_text(double value, const std::vector<GRAPH_LABEL>& labels)
{
    STRING text;
    if (labels.empty()) {
        text.format("%d", truncated_whole(value));
        return text;
    }
    for (const GRAPH_LABEL& label : labels)
        if (label.value == value)
            return label.text;
    return text;
}

// The pixels one unit of an axis takes, for the current plot rectangle.
double GRAPH::x_pixels_per_unit() const
{
    const double extra = draw_bars ? 1 : 0;
    return plot.width / (extra + std::fabs(x_maximum - x_minimum));
}

double GRAPH::y_pixels_per_unit() const
{
    return plot.height / std::fabs(y_maximum - y_minimum);
}

double GRAPH::x_label_step() const
{
    const double range = std::fabs(x_maximum - x_minimum);
    const double step = x_interval;
    if (!(step > 0) || !(x_labels.empty() || double(x_labels.size()) >= range))
        return step;
    // The step grows a unit at a time until neighbouring labels stand more
    // than LABEL_SPACING apart, or until it reaches the range. The units are
    // counted at once: a range of millions would take millions of steps.
    const double pixels_per_unit = x_pixels_per_unit();
    const double to_spacing
        = pixels_per_unit > 0 ? std::max(std::floor(LABEL_SPACING / pixels_per_unit - step) + 1, 0.0) : INFINITY;
    const double to_range = std::max(std::ceil(range - step), 0.0);
    double grown = step + std::min(to_spacing, to_range);
    // Where the division rounded across a whole unit, the unit the
    // one-by-one growth stops at.
    if (grown - 1 >= step && (grown - 1) * pixels_per_unit > LABEL_SPACING)
        grown -= 1;
    else if (grown * pixels_per_unit <= LABEL_SPACING && grown < range)
        grown += 1;
    return grown;
}

double GRAPH::widened_step(double interval, double pixels_per_unit, double spacing)
{
    const double step = std::fabs(interval);
    if (!(step > 0) || !(step * pixels_per_unit < spacing))
        return step;
    if (!(pixels_per_unit > 0))
        return INFINITY;
    // The first of 1, 2, 5, 10, 20, 50 ... intervals that stands far enough
    // apart: steps a reader counts in.
    const double needed = spacing / (step * pixels_per_unit);
    double power = std::pow(10.0, std::floor(std::log10(needed)));
    for (;;) {
        for (const double factor : { 1.0, 2.0, 5.0 })
            if (factor * power >= needed)
                return step * factor * power;
        power *= 10;
    }
}

double GRAPH::x_grid_step() const
{
    return widened_step(x_interval, x_pixels_per_unit(), GRID_SPACING);
}

double GRAPH::y_grid_step() const
{
    return widened_step(y_interval, y_pixels_per_unit(), GRID_SPACING);
}

double GRAPH::y_label_step() const
{
    // Labels named by the skin stand where it put them; numbers a line
    // apart at least, so that none covers another.
    if (!y_labels.empty())
        return std::fabs(y_interval);
    return widened_step(y_interval, y_pixels_per_unit(), line_height + 1);
}

// [SECTION] Drawing

void GRAPH::lay_out_plot(const RECTANGLE& area)
{
    const int32_t line = font.get_line_height();
    line_height = line;
    const int32_t below = x_title.is_empty() ? 0 : line;
    // Half a line above the plot for its top label, and the y title's line.
    const int32_t above = (y_title.is_empty() ? 0 : line) + line / 2;
    const int32_t left = area.left + LEFT_ROOM;
    const int32_t right = area.left + area.width - RIGHT_ROOM;
    const int32_t top = area.top + above;
    const int32_t bottom = area.top + area.height - below - BOTTOM_ROOM;
    plot = RECTANGLE(RECTANGLE::narrow(left), RECTANGLE::narrow(top), RECTANGLE::narrow(std::max(right - left, 0)),
        RECTANGLE::narrow(std::max(bottom - top, 0)));
}

void GRAPH::draw_content(IMAGE_BASE& image)
{
    if (x_maximum == x_minimum || y_maximum == y_minimum)
        return;
    const RECTANGLE& area = rectangle();
    const CLIP_SCOPE clip(image, area);
    if (clip.is_empty())
        return;
    lay_out_plot(area);
    draw_titles(image, area);
    if (plot.is_empty())
        return;
    draw_labels(image);
    draw_grid(image);
    image.draw_border(plot, 1, COLOUR::from_named_colour(SYMBOL("white")), 255, IMAGE_BASE::ALL_SIDES);
    draw_series(image);
}

void GRAPH::draw_titles(IMAGE_BASE& image, const RECTANGLE& area)
{
    const int16_t line = RECTANGLE::narrow(font.get_line_height());
    if (!x_title.is_empty())
        font.draw_text(image, x_title,
            RECTANGLE(area.left, RECTANGLE::narrow(area.top + area.height - line), area.width, line),
            ALIGNMENT_FLAGS::CENTRE, /*draw_when_empty=*/false, nullptr, nullptr, nullptr);
    if (!y_title.is_empty())
        font.draw_text(image, y_title, RECTANGLE(area.left, area.top, area.width, line),
            ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::TOP, /*draw_when_empty=*/false, nullptr, nullptr, nullptr);
}

// The values minimum + k x step, k = 0, 1, 2 ... while k x step stays
// within the range (below it with `below_range`), the first skipped with
// `from_one`; handed to `visit` in order. Without labels every value is
// visited; with labels only those a label names, found from the labels, so
// that a long axis with a few labels costs the labels, not the steps.
template <typename VISIT>
static void for_each_step(double minimum, double direction, double step, double range, bool from_one, bool below_range,
    const std::vector<GRAPH_LABEL>* labels, const VISIT& visit)
{
    // An interval of 0 (or not a number) would never reach the range.
    if (!(step > 0))
        return;
    const auto inside = [&](double k) { return below_range ? k * step < range : k * step <= range; };
    if (labels && !labels->empty()) {
        std::vector<double> places;
        for (const GRAPH_LABEL& label : *labels) {
            const double k = std::round((label.value - minimum) * direction / step);
            if (k >= (from_one ? 1 : 0) && inside(k) && minimum + direction * k * step == label.value)
                places.push_back(k);
        }
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        for (const double k : places)
            visit(minimum + direction * k * step, k);
        return;
    }
    // Counted in a real, not a 32-bit number: a range of more than 2^31
    // intervals must end too (the steps are widened before they get here).
    for (double k = from_one ? 1 : 0; inside(k); ++k)
        visit(minimum + direction * k * step, k);
}

void GRAPH::draw_labels(IMAGE_BASE& image)
{
    const int16_t line = RECTANGLE::narrow(font.get_line_height());
    const double y_range = std::fabs(y_maximum - y_minimum);
    const double y_direction = y_maximum > y_minimum ? 1 : -1;
    for_each_step(y_minimum, y_direction, y_label_step(), y_range, /*from_one=*/false, /*below_range=*/false,
        &y_labels, [&](double value, double) {
            const STRING text = label_text(value, y_labels);
            if (text.is_empty())
                return;
            const RECTANGLE place(rectangle().left, RECTANGLE::narrow(y_pixel(value) - line / 2),
                RECTANGLE::narrow(plot.left - rectangle().left - LABEL_GAP), line);
            font.draw_text(image, text, place, ALIGNMENT_FLAGS::RIGHT | ALIGNMENT_FLAGS::CENTRE_Y,
                /*draw_when_empty=*/false, nullptr, nullptr, nullptr);
        });
    const double x_range = std::fabs(x_maximum - x_minimum);
    const double x_direction = x_maximum > x_minimum ? 1 : -1;
    for_each_step(x_minimum, x_direction, x_label_step(), x_range, /*from_one=*/false, /*below_range=*/false,
        &x_labels, [&](double value, double) {
        const STRING text = label_text(value, x_labels);
        if (text.is_empty())
            return;
        int32_t centre = x_pixel(value);
        // A bar's label stands under the middle of its slot.
        if (draw_bars)
            centre = (centre + x_pixel(value + x_direction * x_interval)) / 2;
        const int32_t width = font.measure_text_width(text, /*all_advances=*/false) + 2;
        const RECTANGLE place(RECTANGLE::narrow(centre - width / 2),
            RECTANGLE::narrow(plot.top + plot.height + LABEL_GAP), RECTANGLE::narrow(width), line);
        font.draw_text(image, text, place, ALIGNMENT_FLAGS::CENTRE, /*draw_when_empty=*/false, nullptr, nullptr,
            nullptr);
    });
}

void GRAPH::draw_grid(IMAGE_BASE& image)
{
    const COLOUR grid = COLOUR::from_named_colour(SYMBOL("grey1"));
    const COLOUR zero = COLOUR::from_named_colour(SYMBOL("white"));
    const double x_range = std::fabs(x_maximum - x_minimum);
    const double x_direction = x_maximum > x_minimum ? 1 : -1;
    if (x_interval > 0)
        for_each_step(x_minimum, x_direction, x_grid_step(), x_range, /*from_one=*/true, /*below_range=*/true,
            nullptr, [&](double value, double) {
                const int32_t x = x_pixel(value);
                image.draw_line(RECTANGLE(RECTANGLE::narrow(x), plot.top, 1, plot.height), 1, grid, 255);
            });
    const double y_range = std::fabs(y_maximum - y_minimum);
    const double y_direction = y_maximum > y_minimum ? 1 : -1;
    const auto draw_row = [&](double value, const COLOUR& colour) {
        image.draw_line(RECTANGLE(plot.left, RECTANGLE::narrow(y_pixel(value)), plot.width, 1), 1, colour, 255);
    };
    for_each_step(y_minimum, y_direction, y_grid_step(), y_range, /*from_one=*/false, /*below_range=*/true, nullptr,
        [&](double value, double k) { draw_row(value, k != 0 && value == 0 ? zero : grid); });
    // The zero line stays white where it falls on an interval the widened
    // grid passes over.
    const double y_step = std::fabs(y_interval);
    if (y_step > 0 && y_grid_step() != y_step) {
        const double k = std::round(-y_minimum * y_direction / y_step);
        if (k >= 1 && k * y_step < y_range && y_minimum + y_direction * k * y_step == 0)
            draw_row(0, zero);
    }
}

void GRAPH::draw_series(IMAGE_BASE& image)
{
    // Points beyond the ranges stay inside the plot.
    const CLIP_SCOPE clip(image, plot);
    if (clip.is_empty())
        return;
    const double x_direction = x_maximum > x_minimum ? 1 : -1;
    for (const GRAPH_SERIES& one : series) {
        if (!draw_bars) {
            // Two pixels thick, doubled across its run: a one-pixel line
            // is lost on the grid.
            for (size_t i = 1; i < one.points.size(); ++i) {
                const int32_t x1 = x_pixel(one.points[i - 1].x);
                const int32_t y1 = y_pixel(one.points[i - 1].y);
                const int32_t x2 = x_pixel(one.points[i].x);
                const int32_t y2 = y_pixel(one.points[i].y);
                const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
                for (int32_t offset = 0; offset < 2; ++offset) {
                    const int32_t dx = steep ? offset : 0;
                    const int32_t dy = steep ? 0 : offset;
                    image.draw_bresenham_line(COORDINATE(RECTANGLE::narrow(x1 + dx), RECTANGLE::narrow(y1 + dy)),
                        COORDINATE(RECTANGLE::narrow(x2 + dx), RECTANGLE::narrow(y2 + dy)), one.colour,
                            /*dashed=*/false, 0, 0);
                }
            }
            continue;
        }
        const int32_t base = y_pixel(y_minimum);
        for (const GRAPH_SERIES::POINT& point : one.points) {
            if (point.y == y_minimum)
                continue;
            const int32_t centre = (x_pixel(point.x) + x_pixel(point.x + x_direction * x_interval)) / 2;
            const int32_t top = std::min(base, y_pixel(point.y));
            const int32_t bottom = std::max(base, y_pixel(point.y));
            image.fill_rectangle_alpha(RECTANGLE(RECTANGLE::narrow(centre - bar_width / 2), RECTANGLE::narrow(top),
                                           bar_width, RECTANGLE::narrow(bottom - top + 1)),
                one.colour, 255);
        }
    }
}
