// A record table of 250,000 rows whose owner fills them through 'gtrd':
// the first sort (which fills every row), sorting by a number column and
// by a text column against std::sort of the same keys, and a one-row and
// a page scroll with redraw against a memcpy of the back buffer
// ("x_memcpy"). Memory per row is reported as a counter.

#include "memcpy_reference.h"

#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/controls/label.h"
#include "ui/controls/table.h"
#include "ui/skin/skin.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t ROWS = 250000;
constexpr int16_t WIDTH = 1024;
constexpr int16_t HEIGHT = 768;

// Each row: a number with many repeats (so ties reach the texts) and a
// name; the number column also holds the row's text as its sort text.
int32_t number_of(int32_t row) { return int32_t((uint32_t(row) * 2654435761u) % 5000u); }
std::string name_of(int32_t row)
{
    char text[32];
    snprintf(text, sizeof text, "Player %07u", unsigned((uint32_t(row) * 40503u) % 1000003u));
    return text;
}

class OWNER : public CONTAINER {
public:
    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (id != four_char_code("gtrd"))
            return CONTAINER::handle_message(id, event);
        const int32_t from = event.get(four_char_code("frmr")).as_long();
        const int32_t to = event.get(four_char_code("torw")).as_long();
        for (int32_t row = from; row <= to; ++row) {
            if (table->get_cell_widget(0, row))
                continue;
            const std::string name = name_of(row);
            for (int32_t column = 0; column < 2; ++column) {
                WIDGET* cell = new WIDGET;
                cell->set_property(four_char_code("row "), TYPED_VALUE(row));
                cell->set_property(four_char_code("col "), TYPED_VALUE(column));
                cell->set_property(four_char_code("srto"), TYPED_VALUE(column == 0 ? number_of(row) : 0));
                cell->set_property(four_char_code("stxt"), TYPED_VALUE(name.c_str()));
                cell->set_rectangle(RECTANGLE(0, 0, 10, 20));
                table->add_child(cell, false, -1);
            }
        }
        return true;
    }
    TABLE* table = nullptr;
};

struct BENCH_TABLE {
    BENCH_TABLE()
    {
        get_skin().default_control_height = 20;
        table = new TABLE;
        owner.table = table;
        owner.add_child(table, false, -1);
        table->set_rectangle(RECTANGLE(0, 0, WIDTH, HEIGHT));
        table->set_property(four_char_code("layo"), TYPED_VALUE("-1,-1"));
        table->set_property(four_char_code("mode"), TYPED_VALUE("select_rows,stripe_rows,"));
        EVENT init(four_char_code("init"), EVENT::NO_BUBBLE);
        table->handle_event(init);
        table->set_property(four_char_code("rowc"), TYPED_VALUE(ROWS));
        image.allocate(WIDTH, HEIGHT);
    }
    void click(int32_t column)
    {
        EVENT sort(four_char_code("sort"), 0);
        sort.set(four_char_code("col "), TYPED_VALUE(column));
        table->handle_event(sort);
    }
    OWNER owner;
    TABLE* table = nullptr;
    IMAGE image;
};

size_t heap_in_use() { return mallinfo2().uordblks; }

void BM_first_sort_filling_every_row(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = heap_in_use();
        auto bench = std::make_unique<BENCH_TABLE>();
        bench->click(0);
        state.ResumeTiming();
        bench->table->sort_rows();
        state.PauseTiming();
        state.counters["bytes_per_row"] = double(heap_in_use() - before) / ROWS;
        bench.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_first_sort_filling_every_row)->Unit(benchmark::kMillisecond)->Iterations(1);

void sort_by(benchmark::State& state, int32_t column)
{
    BENCH_TABLE bench;
    bench.click(column);
    bench.table->sort_rows();
    for (auto _ : state) {
        bench.click(column); // the direction turns over each time
        bench.table->sort_rows();
    }
}

void BM_sort_by_number(benchmark::State& state) { sort_by(state, 0); }
BENCHMARK(BM_sort_by_number)->Unit(benchmark::kMillisecond);

void BM_sort_by_text(benchmark::State& state) { sort_by(state, 1); }
BENCHMARK(BM_sort_by_text)->Unit(benchmark::kMillisecond);

// The same keys sorted by std::sort directly: a number then a text.
void BM_std_sort_reference(benchmark::State& state)
{
    std::vector<std::pair<int32_t, std::u16string>> keys;
    for (int32_t row = 0; row < ROWS; ++row) {
        const std::string name = name_of(row);
        keys.emplace_back(number_of(row), std::u16string(name.begin(), name.end()));
    }
    bool reverse = false;
    for (auto _ : state) {
        if (reverse)
            std::sort(keys.begin(), keys.end(), std::greater<>());
        else
            std::sort(keys.begin(), keys.end());
        reverse = !reverse;
    }
}
BENCHMARK(BM_std_sort_reference)->Unit(benchmark::kMillisecond);

void scroll_by(benchmark::State& state, int32_t rows)
{
    BENCH_TABLE bench;
    bench.table->layout_rows();
    const double reference = memcpy_seconds(size_t(WIDTH) * HEIGHT * 4);
    bool down = true;
    int32_t steps = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (down)
            bench.table->scroll_down(rows);
        else
            bench.table->scroll_up(rows);
        bench.table->draw(bench.image);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (++steps % 50 == 0)
            down = !down;
    }
    state.counters["x_memcpy"] = seconds / double(state.iterations()) / reference;
}

void BM_scroll_one_row(benchmark::State& state) { scroll_by(state, 1); }
BENCHMARK(BM_scroll_one_row)->Unit(benchmark::kMicrosecond);

void BM_scroll_one_page(benchmark::State& state) { scroll_by(state, HEIGHT / 20); }
BENCHMARK(BM_scroll_one_page)->Unit(benchmark::kMicrosecond);

} // namespace
