// A scrolling box 1024 x 768 holding 5,000 labels, five to a row, drawn
// with the default skin and its fonts: one step of its vertical bar (every
// label shifted, the box redrawn), against a memcpy of the back buffer.

#include "bench/bench_main.h"
#include "bench/bench_support.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/window.h"
#include "ui/controls/label.h"
#include "ui/controls/scrolling_box.h"
#include "ui/screens/screen.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int16_t WIDTH = 1024;
constexpr int16_t HEIGHT = 768;
constexpr int LABELS = 5000;
constexpr int PER_ROW = 5;
constexpr int16_t ROW = 16;

// The labels' group keeps the height of its rows whatever it is given.
class COLUMN : public GROUP_BOX {
public:
    void set_layout_rectangle(const RECTANGLE& given) override
    {
        RECTANGLE kept = given;
        kept.height = int16_t(LABELS / PER_ROW * ROW);
        set_rectangle(kept);
    }
};

struct BENCH_BOX {
    BENCH_BOX()
    {
        prepare_bench_skin("bench_scrolling_box", "Scrolling Box Benchmark", SOURCE_ROOT "/");
        screen.set_window(&window);
        screen.set_rectangle(RECTANGLE(WIDTH, HEIGHT));
        set_current_screen(&screen);
        COLUMN* column = new COLUMN;
        for (int i = 0; i < LABELS; ++i) {
            LABEL* label = new LABEL;
            char text[32];
            snprintf(text, sizeof text, "Label %d", i);
            label->set_property(four_char_code("text"), TYPED_VALUE(text));
            label->set_rectangle(RECTANGLE(int16_t(i % PER_ROW * 200), int16_t(i / PER_ROW * ROW), 190, ROW));
            column->add_child(label, /*initialise=*/false, -1);
        }
        box = new SCROLLING_BOX;
        box->set_rectangle(RECTANGLE(WIDTH, HEIGHT));
        box->add_child(column, /*initialise=*/false, -1);
        screen.add_child(box, /*initialise=*/false, -1);
        screen.send_init();
        box->get_vertical_bar()->set_rectangle(RECTANGLE(0, 0, 16, HEIGHT));
        EVENT layout(four_char_code("layo"), 0);
        box->handle_event(layout);
        screen.invalidate_window();
        screen.redraw_dirty_rectangles();
    }
    ~BENCH_BOX() { set_current_screen(nullptr); }

    BENCH_WINDOW window { WIDTH, HEIGHT };
    SCREEN screen;
    SCROLLING_BOX* box = nullptr;
};

void BM_scroll_step(benchmark::State& state)
{
    BENCH_BOX bench;
    WIDGET* bar = bench.box->get_vertical_bar();
    int32_t step = 0;
    for (auto _ : state) {
        // Down and back up, one unit at a time, so every step moves.
        step = (step + 1) % 200;
        const int32_t value = step < 100 ? step : 200 - step;
        bar->set_property(four_char_code("valu"), TYPED_VALUE(int32_t(value * 153)));
        bench.screen.redraw_dirty_rectangles();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_scroll_step)->Unit(benchmark::kMicrosecond);

void BM_memcpy_back_buffer(benchmark::State& state) { copy_bytes_as_peer(state, size_t(WIDTH) * HEIGHT * 4); }
BENCHMARK(BM_memcpy_back_buffer)->Unit(benchmark::kMicrosecond);

const BENCH_FIGURE figures[] = {
    { "scrolling box of 5,000 labels: one step", "BM_scroll_step", "memcpy of the back buffer",
        "BM_memcpy_back_buffer" },
};

} // namespace

TQ_BENCH_MAIN(figures)
