// A 1024 x 768 screen of 500 widgets in a window's back buffer: a full
// redraw and the redraw of one widget, against a memcpy of the back buffer.
// Target: a full redraw under 5 ms.

#include "bench/bench_main.h"
#include "bench/bench_support.h"
#include "tqos/system/image_base.h"
#include "tqos/system/window.h"
#include "ui/screens/screen.h"
#include "ui/widgets/widget.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Builds a screen holding a 25 by 20 grid of tiles over a window's back buffer, then times marking
// an area dirty and redrawing it. Each drawing benchmark makes its own screen outside the timed
// loop, so only the invalidation and the redraw are measured. A plain copy of as many bytes as the
// buffer holds is the yardstick for both.
constexpr int16_t WIDTH = 1024;
constexpr int16_t HEIGHT = 768;
constexpr int COLUMNS = 25;
constexpr int ROWS = 20;

// A widget that fills its rectangle and draws a border, as a plain skinned
// panel would.
class TILE : public WIDGET {
public:
    explicit TILE(uint32_t colour) : colour(colour) { }
    void draw_content(IMAGE_BASE& image) override
    {
        image.fill_rectangle_alpha(rectangle(), COLOUR(colour), 255);
        image.draw_border(rectangle(), 1, COLOUR(0xFF202020u), 255, IMAGE_BASE::ALL_SIDES);
    }
    uint32_t colour;
};

struct BENCH_SCREEN {
    BENCH_SCREEN()
    {
        screen.set_window(&window);
        screen.set_rectangle(RECTANGLE(WIDTH, HEIGHT));
        set_current_screen(&screen);
        // Whole-number division gives cells of 40 by 38, so the grid covers 1000 by 760 and leaves
        // a strip bare at the right and bottom.
        const int16_t cell_width = WIDTH / COLUMNS;
        const int16_t cell_height = HEIGHT / ROWS;
        for (int row = 0; row < ROWS; ++row)
            for (int column = 0; column < COLUMNS; ++column) {
                // The product can pass 24 bits (377 * 0x010203 in the last tile); the OR keeps the
                // top byte at 0xFF regardless.
                TILE* tile = new TILE(0xFF000000u | uint32_t(row * 11 + column * 7) * 0x010203u);
                tile->set_rectangle(RECTANGLE(int16_t(column * cell_width + 2), int16_t(row * cell_height + 2),
                    int16_t(cell_width - 4), int16_t(cell_height - 4)));
                screen.add_child(tile, /*initialise=*/false, -1);
            }
        screen.send_init();
        // Drops the areas dirtied during setup, so that the first timed redraw covers only what
        // the benchmark invalidates.
        screen.clear_dirty_rectangles();
    }
    // Runs before the members are destroyed, so the current screen never points at a dead one.
    ~BENCH_SCREEN() { set_current_screen(nullptr); }

    // Declared before the screen, so it outlives the screen that refers to it.
    BENCH_WINDOW window { WIDTH, HEIGHT };
    SCREEN screen;
};

template <typename DRAW>
void run_drawing(benchmark::State& state, DRAW draw)
{
    for (auto _ : state) {
        draw();
        benchmark::ClobberMemory();
    }
}

void BM_memcpy_back_buffer(benchmark::State& state) { copy_bytes_as_peer(state, size_t(WIDTH) * HEIGHT * 4); }
BENCHMARK(BM_memcpy_back_buffer);

void BM_full_redraw(benchmark::State& state)
{
    BENCH_SCREEN bench;
    run_drawing(state, [&] {
        bench.screen.invalidate_window();
        bench.screen.redraw_dirty_rectangles();
    });
}
BENCHMARK(BM_full_redraw)->Unit(benchmark::kMillisecond);

void BM_one_widget_redraw(benchmark::State& state)
{
    BENCH_SCREEN bench;
    WIDGET* tile = bench.screen.child_at(COLUMNS * ROWS / 2);
    run_drawing(state, [&] {
        // Marks this tile alone, in place of the whole window.
        tile->invalidate();
        bench.screen.redraw_dirty_rectangles();
    });
}
BENCHMARK(BM_one_widget_redraw)->Unit(benchmark::kMicrosecond);

// The benchmark names must match the registered functions' names exactly.
const BENCH_FIGURE figures[] = {
    { "screen of 500 widgets: full redraw", "BM_full_redraw", "memcpy of the back buffer", "BM_memcpy_back_buffer" },
    { "screen of 500 widgets: one widget redrawn", "BM_one_widget_redraw", "memcpy of the back buffer",
        "BM_memcpy_back_buffer" },
};

} // namespace

TQ_BENCH_MAIN(figures)
