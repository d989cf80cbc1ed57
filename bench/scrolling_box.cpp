// A scrolling box 1024 x 768 holding 5,000 labels, five to a row: one step
// of its vertical bar (every label shifted, the box redrawn), reported as
// a multiple of a memcpy of the back buffer ("x_memcpy") measured in the
// same run.

#include "bench/bench_support.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/window.h"
#include "ui/controls/label.h"
#include "ui/controls/scrolling_box.h"
#include "ui/screens/screen.h"

#include <benchmark/benchmark.h>

#include <chrono>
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
            column->add_child(label, false, -1);
        }
        box = new SCROLLING_BOX;
        box->set_rectangle(RECTANGLE(WIDTH, HEIGHT));
        box->add_child(column, false, -1);
        screen.add_child(box, false, -1);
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

double memcpy_seconds()
{
    static double seconds = 0;
    if (seconds > 0)
        return seconds;
    const size_t bytes = size_t(WIDTH) * HEIGHT * 4;
    std::vector<uint8_t> from(bytes, 1);
    std::vector<uint8_t> to(bytes, 2);
    for (int batch = 0; batch < 5; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i) {
            memcpy(to.data(), from.data(), bytes);
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        }
        const double batch_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 20;
        if (seconds == 0 || batch_seconds < seconds)
            seconds = batch_seconds;
    }
    return seconds;
}

void BM_scroll_step(benchmark::State& state)
{
    BENCH_BOX bench;
    WIDGET* bar = bench.box->get_vertical_bar();
    const double reference = memcpy_seconds();
    int32_t step = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Down and back up, one unit at a time, so every step moves.
        step = (step + 1) % 200;
        const int32_t value = step < 100 ? step : 200 - step;
        bar->set_property(four_char_code("valu"), TYPED_VALUE(int32_t(value * 153)));
        bench.screen.redraw_dirty_rectangles();
        benchmark::ClobberMemory();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["x_memcpy"] = seconds / double(state.iterations()) / reference;
}
BENCHMARK(BM_scroll_step)->Unit(benchmark::kMicrosecond);

} // namespace
