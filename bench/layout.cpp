// Building and laying out a screen of 2,000 widgets from its description,
// and laying it out again after a resize, against the same rectangles
// computed in a plain loop.
#include "bench/bench_main.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/text/string.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/toolkit_classes.h"
#include "ui/widgets/container.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int ROWS = 40;
constexpr int CELLS_PER_ROW = 49; // 40 rows + 40 x 49 cells = 2,000 widgets
// The 40 rows count as widgets beside their 1,960 cells; the enclosing panel is left out.
constexpr int WIDGET_COUNT = ROWS + ROWS * CELLS_PER_ROW;

// Rows share the panel's height; the cells of a row share its width.
std::string screen_description()
{
    // The gap of 1 and offset of 2, here and in the rows below, come back as plain numbers in
    // plain_layout, so a change to either has to be made in both places.
    std::string text = "<panel>\n"
                       "<layout class=\"ARRANGE_VERTICAL_ATTACHMENT\" alignment=\"fill\" gap=\"1\" offset=\"2\"/>\n";
    for (int row = 0; row < ROWS; ++row) {
        text += "<container>\n"
                "<layout class=\"STICK_TO_SIDES_ATTACHMENT\" alignment=\"horizontal\" inset=\"0\"/>\n"
                "<layout class=\"ARRANGE_HORIZONTAL_ATTACHMENT\" alignment=\"fill\" gap=\"1\" offset=\"2\" priority=\"1\"/>\n";
        for (int cell = 0; cell < CELLS_PER_ROW; ++cell)
            text += "<widget class=\"group_box\">"
                    "<layout class=\"STICK_TO_SIDES_ATTACHMENT\" alignment=\"vertical\" inset=\"1\"/></widget>\n";
        text += "</container>\n";
    }
    return text + "</panel>\n";
}

// Registration happens on the first call only, since both widget benchmarks come through here in
// one process; the description is built and set again on every call.
SYMBOL prepare_screen()
{
    static bool registered = false;
    if (!registered) {
        register_toolkit_classes();
        register_widget_properties();
        override_xml_cache(/*enabled=*/true);
        registered = true;
    }
    SYMBOL name("screens/benchmark");
    const std::string text = screen_description();
    set_text_resource(name, text.data(), int32_t(text.size()));
    return name;
}

void lay_out(CONTAINER& screen, int16_t width, int16_t height)
{
    screen.set_rectangle(RECTANGLE(0, 0, width, height));
    screen.relayout();
}

// Parse, build, lay out, resize, lay out again.
void BM_layout_build_from_description(benchmark::State& state)
{
    SYMBOL name = prepare_screen();
    for (auto _ : state) {
        // The symbol outlives the rounds, so whatever an earlier load left under this property is
        // dropped first, to have the parse counted in every round.
        name.remove_property(four_char_code("!xml"));
        // Made inside the loop, so that making and destroying the whole tree is timed too.
        CONTAINER screen;
        load_widget_file(name, &screen);
        lay_out(screen, 1280, 960);
        lay_out(screen, 1920, 1080);
        // Index 39 is the last row, which relies on the load having put the rows directly under
        // the screen.
        benchmark::DoNotOptimize(screen.child_at(ROWS - 1)->rectangle());
    }
    state.counters["widgets"] = WIDGET_COUNT;
    // Inverting the rate gives seconds per widget: a round of 2 ms over 2,000 widgets shows as 1
    // microsecond. Here a round is one build and two layouts.
    state.counters["per_widget"] = benchmark::Counter(WIDGET_COUNT, benchmark::Counter::kIsIterationInvariantRate
            | benchmark::Counter::kInvert);
}
BENCHMARK(BM_layout_build_from_description)->Unit(benchmark::kMillisecond);

// One full relayout of the built screen after a resize: what a window
// resize costs per frame.
void BM_layout_relayout_after_resize(benchmark::State& state)
{
    CONTAINER screen;
    // Built once, before the timing, so the rounds hold nothing but layout.
    load_widget_file(prepare_screen(), &screen);
    bool large = false;
    for (auto _ : state) {
        // Flipped before use: the first round lays out at 1920 x 1080, the next at 1280 x 960, so
        // both sides change every round.
        large = !large;
        lay_out(screen, large ? 1920 : 1280, large ? 1080 : 960);
        benchmark::DoNotOptimize(screen.child_at(ROWS - 1)->rectangle());
    }
    state.counters["per_widget"] = benchmark::Counter(WIDGET_COUNT, benchmark::Counter::kIsIterationInvariantRate
            | benchmark::Counter::kInvert);
}
BENCHMARK(BM_layout_relayout_after_resize)->Unit(benchmark::kMicrosecond);

// The peer: the same rectangles from a plain loop over a vector.
struct PLAIN_RECTANGLE {
    int x, y, width, height;
};

// Splits what is left after the gaps and both offsets, handing the spare pixels one each to the
// first pieces. For a height of 960 and 40 rows, 960 - 4 - 39 = 917, so 37 rows get 23 pixels and
// the last 3 get 22; they end at 958, the offset short of the edge.
void fill_share(int start, int extent, int count, int gap, int offset, std::vector<int>& starts, std::vector<int>& sizes)
{
    const int space = extent - 2 * offset - (count - 1) * gap;
    starts.resize(size_t(count));
    sizes.resize(size_t(count));
    int at = start + offset;
    for (int i = 0; i < count; ++i) {
        sizes[size_t(i)] = space / count + (i < space % count ? 1 : 0);
        starts[size_t(i)] = at;
        at += sizes[size_t(i)] + gap;
    }
}

// Writes by index without growing the vector, which must already hold WIDGET_COUNT entries: each
// row, then its 49 cells.
void plain_layout(std::vector<PLAIN_RECTANGLE>& rectangles, int width, int height)
{
    std::vector<int> row_starts, row_heights, cell_starts, cell_widths;
    fill_share(0, height, ROWS, 1, 2, row_starts, row_heights);
    size_t next = 0;
    for (int row = 0; row < ROWS; ++row) {
        rectangles[next++] = { 0, row_starts[size_t(row)], width, row_heights[size_t(row)] };
        const int inner = width - 4;
        const int each = (inner - (CELLS_PER_ROW - 1)) / CELLS_PER_ROW;
        // Unlike the rows, cells are all equally wide and the spare pixels are halved to centre
        // them. At a width of 1280, 1276 - 48 = 1228 gives 25 each with 3 over, so the first cell
        // starts at 2 + 1 = 3.
        const int leftover = (inner - (CELLS_PER_ROW - 1) - each * CELLS_PER_ROW) / 2;
        int x = 2 + leftover;
        for (int cell = 0; cell < CELLS_PER_ROW; ++cell) {
            // One pixel is kept free above and below, as the cells' inset of 1 asks: a row at 2 of
            // height 23 gives cells at 3 of height 21.
            rectangles[next++] = { x, row_starts[size_t(row)] + 1, each, row_heights[size_t(row)] - 2 };
            x += each + 1;
        }
    }
}

void BM_layout_plain_loop_peer(benchmark::State& state)
{
    std::vector<PLAIN_RECTANGLE> rectangles(WIDGET_COUNT);
    bool large = false;
    for (auto _ : state) {
        large = !large;
        plain_layout(rectangles, large ? 1920 : 1280, large ? 1080 : 960);
        benchmark::DoNotOptimize(rectangles.data());
        // Makes the compiler treat the stored rectangles as read, so it cannot drop the writes of
        // a round that the next one overwrites.
        benchmark::ClobberMemory();
    }
    state.counters["per_widget"] = benchmark::Counter(WIDGET_COUNT, benchmark::Counter::kIsIterationInvariantRate
            | benchmark::Counter::kInvert);
}
BENCHMARK(BM_layout_plain_loop_peer)->Unit(benchmark::kMicrosecond);

// The benchmarks are paired by the names they are registered under, so renaming a function means
// changing its string here. One peer round is a single layout, also where it stands against the
// build with its two.
const BENCH_FIGURE figures[] = {
    { "2,000 widgets: build from the description and lay out", "BM_layout_build_from_description",
        "a plain loop computing the rectangles", "BM_layout_plain_loop_peer" },
    { "2,000 widgets: lay out again after a resize", "BM_layout_relayout_after_resize",
        "a plain loop computing the rectangles", "BM_layout_plain_loop_peer" },
};

} // namespace

TQ_BENCH_MAIN(figures)
