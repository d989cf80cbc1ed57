// The graph: its mapping of values to pixels, the label texts and steps,
// what equal ranges, one point, a bar at the minimum and an interval of
// nothing draw, its data properties, and lines and bars (golden picture).
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "ui/charts/graph.h"
#include "ui/tests/chart_test_support.h"
#include "ui/tests/default_skin_pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// These codes must be spelt as the graph spells them. They are plain four-character values, so the
// compiler can't tell a wrong one from a right one.
constexpr PROPERTY_CODE X_MINIMUM = four_char_code("xmin");
constexpr PROPERTY_CODE X_MAXIMUM = four_char_code("xmax");
constexpr PROPERTY_CODE Y_MINIMUM = four_char_code("ymin");
constexpr PROPERTY_CODE Y_MAXIMUM = four_char_code("ymax");
constexpr PROPERTY_CODE X_INTERVAL = four_char_code("xint");
constexpr PROPERTY_CODE Y_INTERVAL = four_char_code("yint");
constexpr PROPERTY_CODE SERIES = four_char_code("sers");
constexpr PROPERTY_CODE X_LABELS = four_char_code("xlbs");
constexpr PROPERTY_CODE DRAW_BARS = four_char_code("drbr");
constexpr PROPERTY_CODE BAR_WIDTH = four_char_code("brwd");
// The slate the skin's graphs stand on.
constexpr uint32_t SLATE = 0xFF8A95A1;

// Builds the nested value the series property takes: a list of property lists, each with a colour
// and one flat list of numbers in the order x, y, x, y. An odd count is passed on as it is, which
// the read-back test relies on.
TYPED_VALUE series_of(const std::vector<std::pair<uint32_t, std::vector<double>>>& all)
{
    TYPED_LIST list;
    for (const auto& [colour, numbers] : all) {
        TYPED_LIST points;
        for (double number : numbers)
            points.add_number(number);
        PROPERTY_VALUE_LIST entry;
        entry.set(four_char_code("colr"), TYPED_VALUE(COLOUR(colour)));
        entry.set(four_char_code("pnts"), TYPED_VALUE(points));
        list.add_value(TYPED_VALUE(entry));
    }
    return TYPED_VALUE(list);
}

// Each label is a text and the axis value it stands at, so labels need not be evenly spaced or
// cover the whole range.
TYPED_VALUE labels_of(const std::vector<std::pair<const char*, double>>& all)
{
    TYPED_LIST list;
    for (const auto& [text, value] : all) {
        PROPERTY_VALUE_LIST entry;
        entry.set(four_char_code("text"), TYPED_VALUE(text));
        entry.set(four_char_code("valu"), TYPED_VALUE(value));
        list.add_value(TYPED_VALUE(entry));
    }
    return TYPED_VALUE(list);
}

class GRAPHS : public DEFAULT_SKIN_PICTURES {
protected:
    GRAPHS() : DEFAULT_SKIN_PICTURES(VOCABULARY::REGISTERED) { }

    // Sets the four ends one by one without ordering them, so a test can pass equal ends or a
    // maximum below the minimum.
    static void set_ranges(GRAPH& graph, double x_minimum, double x_maximum, double y_minimum, double y_maximum)
    {
        graph.set_property(X_MINIMUM, TYPED_VALUE(x_minimum));
        graph.set_property(X_MAXIMUM, TYPED_VALUE(x_maximum));
        graph.set_property(Y_MINIMUM, TYPED_VALUE(y_minimum));
        graph.set_property(Y_MAXIMUM, TYPED_VALUE(y_maximum));
    }
    // The image reaches from (0, 0) to the graph's right and bottom edges: a graph of 200 by 150
    // at (10, 10) gets 210 by 160. Anything drawn too far left or up then still lands in the
    // image. Tests that only want the plot rectangle or the steps call this too, before they ask
    // for them, and drop the image.
    std::unique_ptr<IMAGE> drawn(GRAPH& graph)
    {
        std::unique_ptr<IMAGE> image = std::make_unique<IMAGE>();
        image->resize_and_fill(int16_t(graph.rectangle().left + graph.rectangle().width),
            int16_t(graph.rectangle().top + graph.rectangle().height), COLOUR(SLATE));
        graph.draw_content(*image);
        return image;
    }
};

} // namespace

TEST_F(GRAPHS, equal_ranges_on_either_axis_draw_nothing)
{
    // Axis 0 makes the x range 0 to 0 and axis 1 the y range, with the other left at 0 to 10. A
    // range without extent has no scale to map by, so even the frame is left out and all 30,000
    // pixels stay slate.
    for (int32_t axis = 0; axis < 2; ++axis) {
        GRAPH graph;
        graph.set_rectangle(RECTANGLE(0, 0, 200, 150));
        set_ranges(graph, 0, axis == 0 ? 0 : 10, 0, axis == 1 ? 0 : 10);
        graph.set_property(SERIES, series_of({ { 0xFFFFFFFF, { 0, 0, 5, 5 } } }));
        const std::unique_ptr<IMAGE> image = drawn(graph);
        EXPECT_EQ(count_colour(*image, SLATE, RECTANGLE(0, 0, 200, 150)), 200 * 150) << axis;
    }
}

TEST_F(GRAPHS, values_map_to_the_plot_and_a_reversed_axis_turns_round)
{
    GRAPH graph;
    graph.set_rectangle(RECTANGLE(0, 0, 240, 160));
    set_ranges(graph, 0, 10, 0, 100);
    drawn(graph);
    const RECTANGLE plot = graph.get_plot_rectangle();
    EXPECT_EQ(plot.left, 20);
    // The margins are 20 on the left and 11 on the right, leaving 209 for the plot. The x maximum
    // maps to the column just past the plot, whereas the y minimum maps to its last row, hence the
    // - 1 below.
    EXPECT_EQ(plot.left + plot.width, 240 - 11);
    EXPECT_EQ(graph.x_pixel(0), plot.left);
    EXPECT_EQ(graph.x_pixel(10), plot.left + plot.width);
    EXPECT_EQ(graph.y_pixel(0), plot.top + plot.height - 1);
    EXPECT_LT(graph.y_pixel(80), graph.y_pixel(20)) << "higher values higher up";

    // The graph is not drawn again, so y_pixel() has to follow the new ranges by itself while the
    // plot rectangle stays as it was.
    set_ranges(graph, 0, 10, 100, 0);
    EXPECT_GT(graph.y_pixel(80), graph.y_pixel(20)) << "a range from 100 down draws higher values lower";
    EXPECT_EQ(graph.y_pixel(100), plot.top + plot.height - 1);
}

TEST_F(GRAPHS, bars_over_nought_to_ten_leave_eleven_slots)
{
    GRAPH graph;
    // 251 less the margins of 20 and 11 leaves 220, which is 11 slots of 20 pixels. Bars at 0 to
    // 10 need eleven slots, where a line over the same range has ten intervals.
    graph.set_rectangle(RECTANGLE(0, 0, 251, 160));
    set_ranges(graph, 0, 10, 0, 5);
    graph.set_property(DRAW_BARS, TYPED_VALUE(true));
    drawn(graph);
    const RECTANGLE plot = graph.get_plot_rectangle();
    EXPECT_EQ(plot.width, 220);
    EXPECT_EQ(graph.x_pixel(1) - graph.x_pixel(0), 20);
    EXPECT_EQ(graph.x_pixel(11), plot.left + plot.width) << "the last slot ends at the plot's edge";
}

TEST_F(GRAPHS, one_point_draws_no_line_and_a_bar_at_the_minimum_is_not_drawn)
{
    for (bool bars : { false, true }) {
        SCOPED_TRACE(bars ? "bars" : "lines");
        GRAPH graph;
        graph.set_rectangle(RECTANGLE(0, 0, 200, 150));
        set_ranges(graph, 0, 10, 0, 10);
        graph.set_property(DRAW_BARS, TYPED_VALUE(bars));
        // One point in both rounds: (4, 6) has no second point to be joined to, and (4, 0) is a
        // bar without height. Magenta serves as the series colour so that the count can't pick up
        // grid, frame or text.
        graph.set_property(SERIES, series_of({ { 0xFFFF00FF, { 4, bars ? 0.0 : 6.0 } } }));
        const std::unique_ptr<IMAGE> image = drawn(graph);
        EXPECT_EQ(count_colour(*image, 0xFFFF00FF, RECTANGLE(0, 0, 200, 150)), 0);
    }
    // The counterpart of the loop above: a bar that does have height is drawn in full, which shows
    // that the zero counts are not just a graph that draws no bars.
    GRAPH graph;
    graph.set_rectangle(RECTANGLE(0, 0, 200, 150));
    set_ranges(graph, 0, 10, 0, 10);
    graph.set_property(DRAW_BARS, TYPED_VALUE(true));
    graph.set_property(BAR_WIDTH, TYPED_VALUE(int16_t(6)));
    graph.set_property(SERIES, series_of({ { 0xFFFF00FF, { 4, 5 } } }));
    const std::unique_ptr<IMAGE> image = drawn(graph);
    // Both end rows belong to the bar, hence + 1. The product is exact, so nothing else may cover
    // part of the bar.
    const int32_t bar_height = graph.y_pixel(0) - graph.y_pixel(5) + 1;
    EXPECT_EQ(count_colour(*image, 0xFFFF00FF, RECTANGLE(0, 0, 200, 150)), 6 * bar_height);
}

TEST_F(GRAPHS, points_beyond_the_ranges_stay_inside_the_plot)
{
    GRAPH graph;
    graph.set_rectangle(RECTANGLE(10, 10, 200, 150));
    set_ranges(graph, 0, 10, 0, 10);
    // The points are (-20, 50), (30, -40) and (5, 5). The first segment starts and ends outside
    // yet crosses the plot, entering at y = 10 near x = 2.2 and leaving at y = 0 near x = 7.8, so
    // it has to be cut and not dropped.
    graph.set_property(SERIES, series_of({ { 0xFFFF00FF, { -20, 50, 30, -40, 5, 5 } } }));
    const std::unique_ptr<IMAGE> image = drawn(graph);
    const RECTANGLE plot = graph.get_plot_rectangle();
    EXPECT_GT(count_colour(*image, 0xFFFF00FF, plot), 0);
    // Equal counts over the whole image and over the plot mean that no pixel of the line lies
    // outside.
    EXPECT_EQ(count_colour(*image, 0xFFFF00FF, RECTANGLE(0, 0, 210, 160)), count_colour(*image, 0xFFFF00FF, plot));
}

TEST_F(GRAPHS, an_interval_of_nothing_ends_the_grid_and_label_loops)
{
    // A loop that adds the interval never gets on with 0, moves away from the maximum with -2, and
    // can't compare with NaN. A loop that failed to end would show as a test that hangs.
    for (double interval : { 0.0, -2.0, double(NAN) }) {
        SCOPED_TRACE(interval);
        GRAPH graph;
        graph.set_rectangle(RECTANGLE(0, 0, 200, 150));
        set_ranges(graph, 0, 10, 0, 10);
        graph.set_property(X_INTERVAL, TYPED_VALUE(interval));
        graph.set_property(Y_INTERVAL, TYPED_VALUE(interval));
        const std::unique_ptr<IMAGE> image = drawn(graph);
        EXPECT_GT(count_colour(*image, 0xFFFFFFFF, RECTANGLE(0, 0, 200, 150)), 0) << "the frame is drawn";
    }
}

TEST_F(GRAPHS, an_interval_too_fine_for_the_screen_draws_a_grid_line_every_few_pixels)
{
    // Every interval a line would draw 100,000 lines, or more than 2^31
    // of them, over a plot a few hundred pixels high.
    struct CASE {
        const char* name;
        double x_maximum;
        double y_maximum;
    };
    // In each case one axis is far too long and the other stays at 0 to 10. Ten billion is more
    // than a 32-bit count can hold, so the number of lines can't be worked out in int32_t.
    const CASE cases[] = {
        { "0 to 100,000 up", 10, 100000 },
        { "0 to 10 billion up", 10, 1.0e10 },
        { "0 to a million across", 1.0e6, 10 },
        { "0 to 10 billion across", 1.0e10, 10 },
    };
    const uint32_t grey = COLOUR::from_named_colour(SYMBOL("grey1")).get_word();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        GRAPH graph;
        graph.set_rectangle(RECTANGLE(0, 0, 300, 220));
        set_ranges(graph, 0, c.x_maximum, 0, c.y_maximum);
        const std::unique_ptr<IMAGE> image = drawn(graph);
        const RECTANGLE plot = graph.get_plot_rectangle();
        // Grid rows down the plot's left edge, grid columns along its top,
        // just inside the frame.
        int32_t rows = 0;
        // Reads a single column, one pixel in from the frame, so each horizontal grid line counts
        // once and the frame's own rows are left out.
        for (int32_t y = plot.top + 1; y < plot.top + plot.height - 1; ++y)
            rows += image->get_pixel(int16_t(plot.left + 1), int16_t(y)) == grey ? 1 : 0;
        int32_t columns = 0;
        for (int32_t x = plot.left + 2; x < plot.left + plot.width - 1; ++x)
            columns += image->get_pixel(int16_t(x), int16_t(plot.top + 1)) == grey ? 1 : 0;
        EXPECT_GT(rows + columns, 0) << "a grid is drawn";
        // One line in four pixels at most: a plot 180 high may have no more than 46 rows.
        EXPECT_LE(rows, plot.height / 4 + 1);
        EXPECT_LE(columns, plot.width / 4 + 1);
        // Steps a reader counts in: 1, 2 or 5 times a power of ten.
        const double step = c.y_maximum > c.x_maximum ? graph.y_grid_step() : graph.x_grid_step();
        // Divides out the power of ten: a step of 2000 has log10 of about 3.3, so it is divided by
        // 1000 and leaves 2. A step of 2500 would leave 2.5 and fail.
        const double leading = step / std::pow(10.0, std::floor(std::log10(step)));
        EXPECT_TRUE(leading == 1 || leading == 2 || leading == 5) << step;
    }
}

TEST_F(GRAPHS, numbers_beside_a_long_axis_stand_a_line_apart_and_a_zero_line_stays_white)
{
    GRAPH graph;
    graph.set_rectangle(RECTANGLE(0, 0, 300, 220));
    set_ranges(graph, 0, 10, 0, 100000);
    drawn(graph);
    // The distance in pixels between two numbers: the label step times the pixels per unit of the
    // y axis.
    const double line_pixels = graph.y_label_step() * graph.get_plot_rectangle().height / 100000;
    EXPECT_GE(line_pixels, 13) << "no number covers the next";
    // Half the step would be too tight. With a plot 180 high, for example, 10,000 gives 18 pixels
    // and 5,000 only 9.
    EXPECT_LT(graph.y_label_step() / 2 * graph.get_plot_rectangle().height / 100000, 13) << "nor more apart than needed";
    graph.set_property(X_LABELS, labels_of({ { "a", 0 }, { "b", 10 } }));
    EXPECT_EQ(graph.x_label_step(), 1) << "labels of the skin's keep the interval";

    // The units a far x axis grows by, counted at once.
    set_ranges(graph, 0, 1.0e9, 0, 10);
    // Takes the two labels away again, since with them the step would keep to the interval.
    graph.set_property(X_LABELS, TYPED_VALUE());
    drawn(graph);
    const double step = graph.x_label_step();
    const double pixels_per_unit = graph.get_plot_rectangle().width / 1.0e9;
    // Together these two lines pin the smallest whole step that puts more than 20 pixels between
    // labels: the step itself passes and one unit less does not.
    EXPECT_GT(step * pixels_per_unit, 20);
    EXPECT_LE((step - 1) * pixels_per_unit, 20);

    // From -49,999 to 50,001 the line at 0 falls between the widened steps
    // of a grid that starts at -49,999: it is still drawn, in white.
    set_ranges(graph, 0, 10, -49999, 50001);
    const std::unique_ptr<IMAGE> image = drawn(graph);
    // Looks 5 pixels into the plot, clear of the frame, on the row that 0 maps to.
    EXPECT_EQ(image->get_pixel(int16_t(graph.get_plot_rectangle().left + 5), int16_t(graph.y_pixel(0))), 0xFFFFFFFF);
}

TEST_F(GRAPHS, label_texts_come_from_the_labels_or_the_whole_number)
{
    const std::vector<GRAPH_LABEL> none;
    const std::vector<GRAPH_LABEL> months = { { STRING("Aug"), 1 }, { STRING("Sep"), 2 } };
    struct CASE {
        double value;
        const std::vector<GRAPH_LABEL>* labels;
        const char* text;
    };
    // Without labels the number is cut towards zero, so -3.5 gives -3 and not -4. With labels only
    // their own values count: 2 finds Sep, while 1.5 lies between the two months.
    const CASE cases[] = { { 7.9, &none, "7" }, { -3.5, &none, "-3" }, { 2, &months, "Sep" }, { 1.5, &months, "" } };
    for (const CASE& c : cases)
        EXPECT_TRUE(GRAPH::label_text(c.value, *c.labels) == STRING(c.text)) << c.value;
}

TEST_F(GRAPHS, x_labels_spread_until_they_stand_apart)
{
    GRAPH graph;
    // 131 less the margins of 20 and 11 leaves the 100 pixels reckoned with below.
    graph.set_rectangle(RECTANGLE(0, 0, 131, 150));
    set_ranges(graph, 0, 50, 0, 10);
    drawn(graph);
    // 100 pixels for 50 units: 2 each; a step of 11 is the first over 20.
    EXPECT_EQ(graph.x_label_step(), 11);
    graph.set_property(X_LABELS, labels_of({ { "a", 0 }, { "b", 10 } }));
    EXPECT_EQ(graph.x_label_step(), 1) << "fewer labels than the range: the interval stands";
}

TEST_F(GRAPHS, its_data_read_back_as_given)
{
    GRAPH graph;
    // The second series has three numbers, 5, 6 and 7: one point (5, 6) and an x left over.
    const TYPED_VALUE series = series_of({ { 0xFF112233, { 1, 2, 3, 4 } }, { 0xFF445566, { 5, 6, 7 } } });
    graph.set_property(SERIES, series);
    ASSERT_EQ(graph.get_series().size(), 2u);
    EXPECT_EQ(graph.get_series()[1].points.size(), 1u) << "a last x without its y is no point";
    const TYPED_VALUE back = graph.get_property_value(SERIES);
    EXPECT_EQ(back.as_typed_list().get_count(), 2);
    // Setting the value that was read back must give the same series, so reading and writing have
    // to use the same form. The checks below look at the result of this second setting.
    graph.set_property(SERIES, back);
    EXPECT_EQ(graph.get_series()[0].points[1].y, 4.0);
    EXPECT_EQ(graph.get_series()[0].colour, COLOUR(0xFF112233));
    graph.set_property(X_LABELS, labels_of({ { "Aug", 1 } }));
    EXPECT_TRUE(graph.get_property_value(X_LABELS)
                    .as_typed_list()
                    .value_at(0)
                    .as_property_list()
                    .get(four_char_code("text"))
                    .as_string()
        == STRING("Aug"));
    graph.set_property(SERIES, TYPED_VALUE(int32_t(3)));
    EXPECT_TRUE(graph.get_series().empty()) << "anything but a list clears them";
}

// Two graphs share one sheet, side by side at 280 pixels each, so they draw straight into it and
// not through drawn(), which makes an image of its own. The second one also shows that a graph
// draws correctly away from x = 0.
TEST_F(GRAPHS, golden_lines_and_bars)
{
    IMAGE sheet;
    sheet.resize_and_fill(560, 220, COLOUR(SLATE));
    // Goal difference over ten matchdays, crossing 0 (drawn in white), and
    // goals by month as bars.
    GRAPH lines;
    lines.set_rectangle(RECTANGLE(0, 0, 280, 220));
    set_ranges(lines, 1, 10, -10, 20);
    // Steps of 5 from -10 meet 0 exactly, so here the zero line is one of the ordinary grid lines.
    lines.set_property(Y_INTERVAL, TYPED_VALUE(5.0));
    lines.set_property(four_char_code("xtit"), TYPED_VALUE("Matchday"));
    lines.set_property(four_char_code("ytit"), TYPED_VALUE("Goal difference"));
    lines.set_property(SERIES,
        series_of({ { 0xFF14324F, { 1, 2, 2, 1, 3, 4, 4, 7, 5, 6, 6, 9, 7, 12, 8, 11, 9, 14, 10, 17 } },
            { 0xFFFFFFFF, { 1, -1, 2, -3, 3, -2, 4, -6, 5, -4, 6, -5, 7, -1, 8, 2, 9, 1, 10, 3 } } }));
    lines.draw_content(sheet);
    GRAPH bars;
    bars.set_rectangle(RECTANGLE(280, 0, 280, 220));
    set_ranges(bars, 1, 6, 0, 8);
    bars.set_property(Y_INTERVAL, TYPED_VALUE(2.0));
    bars.set_property(DRAW_BARS, TYPED_VALUE(true));
    bars.set_property(BAR_WIDTH, TYPED_VALUE(int16_t(18)));
    bars.set_property(four_char_code("xtit"), TYPED_VALUE("Goals by month"));
    bars.set_property(X_LABELS,
        labels_of({ { "Aug", 1 }, { "Sep", 2 }, { "Oct", 3 }, { "Nov", 4 }, { "Dec", 5 }, { "Jan", 6 } }));
    // November's pair is (4, 0), a value at the minimum, so its slot has a label but no bar.
    bars.set_property(SERIES,
        series_of({ { 0xFF14324F, { 1, 4, 2, 7, 3, 5, 4, 0, 5, 2, 6, 6 } } }));
    bars.draw_content(sheet);
    expect_golden_picture("graphs", sheet);
}
