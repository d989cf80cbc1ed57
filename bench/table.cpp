// A record table of 250,000 rows whose owner fills them through 'gtrd', as
// the record list does: the first show sorted by a number column, sorting
// by a number column and by a text column (each against std::sort of the
// same keys under the same comparison), memory per row (against a vector
// of the same keys), and scrolling a row and a page with redraw (against a
// memcpy of the back buffer). The cells are labels drawn with the default
// skin.

#include "bench/bench_main.h"
#include "bench/bench_support.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/controls/label.h"
#include "ui/controls/table.h"
#include "ui/skin/skin.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t ROWS = 250000;
constexpr int16_t WIDTH = 1024;
constexpr int16_t HEIGHT = 768;
constexpr PROPERTY_CODE TEXT = four_char_code("text");
constexpr PROPERTY_CODE SORT_ORDER = four_char_code("srto");
constexpr PROPERTY_CODE SORT_TEXT = four_char_code("stxt");

// The owner's records: a number with many repeats (so that ties reach the
// names) and a name. They are the records themselves, made once, outside
// every measurement.
struct RECORDS {
    RECORDS()
    {
        numbers.reserve(ROWS);
        names.reserve(ROWS);
        for (int32_t row = 0; row < ROWS; ++row) {
            numbers.push_back(int32_t((uint32_t(row) * 2654435761u) % 5000u));
            char text[32];
            std::snprintf(text, sizeof text, "Player %07u", unsigned((uint32_t(row) * 40503u) % 1000003u));
            names.emplace_back(text);
        }
    }
    std::vector<int32_t> numbers;
    std::vector<STRING> names;
};

const RECORDS& records()
{
    static const RECORDS made;
    return made;
}

void prepare()
{
    prepare_bench_skin("bench_table", "Table Benchmark", SOURCE_ROOT "/");
    records();
}

// Fills the rows the table asks for: the keys alone when that is all it
// wants, else a label per cell. A place holds the row made at its 'indx'.
class OWNER : public CONTAINER {
public:
    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (id != four_char_code("gtrd"))
            return CONTAINER::handle_message(id, event);
        const RECORDS& data = records();
        const int32_t from = event.get(four_char_code("frmr")).as_long();
        const int32_t to = event.get(four_char_code("torw")).as_long();
        const bool keys_only = event.get(TABLE::SORT_KEYS_ONLY).as_bool();
        for (int32_t place = from; place <= to; ++place) {
            TYPED_VALUE index;
            if (!table->get_row_property(place, four_char_code("indx"), index))
                continue;
            const size_t row = size_t(index.as_long());
            table->set_row_property(place, four_char_code("id  "), TYPED_VALUE(uint32_t(row + 1)));
            if (keys_only) {
                table->set_cell_sort_key(0, place, data.numbers[row], data.names[row]);
                table->set_cell_sort_key(1, place, 0, data.names[row]);
                continue;
            }
            PROPERTY_VALUE_LIST number(TEXT, TYPED_VALUE(STRING(data.numbers[row])));
            number.set(SORT_ORDER, TYPED_VALUE(data.numbers[row]));
            number.set(SORT_TEXT, TYPED_VALUE(data.names[row]));
            table->create_cell_widget(0, place, &LABEL::class_info(), number);
            PROPERTY_VALUE_LIST name(TEXT, TYPED_VALUE(data.names[row]));
            name.set(SORT_TEXT, TYPED_VALUE(data.names[row]));
            table->create_cell_widget(1, place, &LABEL::class_info(), name);
        }
        return true;
    }
    TABLE* table = nullptr;
};

struct BENCH_TABLE {
    BENCH_TABLE()
    {
        prepare();
        table = new TABLE;
        owner.table = table;
        owner.add_child(table, /*initialise=*/false, -1);
        table->set_rectangle(RECTANGLE(0, 0, WIDTH, HEIGHT));
        table->set_property(four_char_code("layo"), TYPED_VALUE("90,-1"));
        TYPED_LIST headings;
        headings.add_value(TYPED_VALUE("Number"));
        headings.add_value(TYPED_VALUE("Name"));
        table->set_property(four_char_code("hdgs"), TYPED_VALUE(headings));
        table->set_property(four_char_code("mode"), TYPED_VALUE("select_rows,stripe_rows,"));
        EVENT init(four_char_code("init"), EVENT::NO_BUBBLE);
        table->handle_event(init);
        table->set_property(four_char_code("rowc"), TYPED_VALUE(ROWS));
    }
    void click(int32_t column)
    {
        EVENT sort(four_char_code("sort"), 0);
        sort.set(four_char_code("col "), TYPED_VALUE(column));
        table->handle_event(sort);
    }
    // Sorted by the column, shown and drawn.
    void show_sorted_by(int32_t column)
    {
        click(column);
        table->layout_rows();
        table->draw(image());
    }
    static IMAGE& image()
    {
        static IMAGE made;
        if (made.get_width() != WIDTH)
            made.allocate(WIDTH, HEIGHT);
        return made;
    }

    OWNER owner;
    TABLE* table = nullptr;
};

size_t heap_in_use() { return mallinfo2().uordblks; }

void BM_first_show_sorted_by_number(benchmark::State& state)
{
    prepare();
    BENCH_TABLE::image();
    double bytes_per_row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = heap_in_use();
        state.ResumeTiming();
        auto bench = std::make_unique<BENCH_TABLE>();
        bench->show_sorted_by(0);
        state.PauseTiming();
        bytes_per_row = double(heap_in_use() - before) / ROWS;
        bench.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = bytes_per_row;
}
BENCHMARK(BM_first_show_sorted_by_number)->Unit(benchmark::kMillisecond);

void sort_by(benchmark::State& state, int32_t column)
{
    BENCH_TABLE bench;
    bench.show_sorted_by(column);
    for (auto _ : state) {
        bench.click(column); // the direction turns over each time
        bench.table->sort_rows();
    }
}

void BM_sort_by_number(benchmark::State& state) { sort_by(state, 0); }
BENCHMARK(BM_sort_by_number)->Unit(benchmark::kMillisecond);

void BM_sort_by_text(benchmark::State& state) { sort_by(state, 1); }
BENCHMARK(BM_sort_by_text)->Unit(benchmark::kMillisecond);

// The peers: the same keys sorted by std::sort, both ways in turn, under
// the same comparison (the number, then the name; or the name), and the
// memory a vector of them takes per row.
template <typename KEY, typename MAKE>
void std_sort_peer(benchmark::State& state, MAKE make)
{
    const RECORDS& data = records();
    const size_t before = heap_in_use();
    std::vector<KEY> keys;
    keys.reserve(ROWS);
    for (int32_t row = 0; row < ROWS; ++row)
        keys.push_back(make(data, size_t(row)));
    state.counters["bytes_per_row"] = double(heap_in_use() - before) / ROWS;
    bool reverse = false;
    for (auto _ : state) {
        if (reverse)
            std::sort(keys.begin(), keys.end(), std::greater<>());
        else
            std::sort(keys.begin(), keys.end());
        reverse = !reverse;
    }
}

void BM_std_sort_number_keys(benchmark::State& state)
{
    std_sort_peer<std::pair<int32_t, std::u16string>>(state, [](const RECORDS& data, size_t row) {
        return std::make_pair(data.numbers[row], std::u16string(data.names[row].view()));
    });
}
BENCHMARK(BM_std_sort_number_keys)->Unit(benchmark::kMillisecond);

void BM_std_sort_texts(benchmark::State& state)
{
    std_sort_peer<std::u16string>(
        state, [](const RECORDS& data, size_t row) { return std::u16string(data.names[row].view()); });
}
BENCHMARK(BM_std_sort_texts)->Unit(benchmark::kMillisecond);

void scroll_by(benchmark::State& state, int32_t rows)
{
    BENCH_TABLE bench;
    bench.show_sorted_by(0);
    const int32_t step = rows > 0 ? rows : bench.table->get_rows_shown();
    bool down = true;
    int32_t steps = 0;
    for (auto _ : state) {
        if (down)
            bench.table->scroll_down(step);
        else
            bench.table->scroll_up(step);
        bench.table->draw(BENCH_TABLE::image());
        benchmark::ClobberMemory();
        if (++steps % 50 == 0)
            down = !down;
    }
}

void BM_scroll_one_row(benchmark::State& state) { scroll_by(state, 1); }
BENCHMARK(BM_scroll_one_row)->Unit(benchmark::kMicrosecond);

void BM_scroll_one_page(benchmark::State& state) { scroll_by(state, 0); }
BENCHMARK(BM_scroll_one_page)->Unit(benchmark::kMicrosecond);

void BM_memcpy_back_buffer(benchmark::State& state) { copy_bytes_as_peer(state, size_t(WIDTH) * HEIGHT * 4); }
BENCHMARK(BM_memcpy_back_buffer)->Unit(benchmark::kMicrosecond);

const BENCH_FIGURE figures[] = {
    { "table of 250,000 rows: first show, sorted by a number", "BM_first_show_sorted_by_number",
        "std::sort of the same keys", "BM_std_sort_number_keys" },
    { "table: sort by a number column", "BM_sort_by_number", "std::sort of the same keys", "BM_std_sort_number_keys" },
    { "table: sort by a text column", "BM_sort_by_text", "std::sort of the same texts", "BM_std_sort_texts" },
    { "table: memory per row", "BM_first_show_sorted_by_number", "a std::vector of the same keys",
        "BM_std_sort_number_keys", "bytes_per_row", "bytes_per_row", "B" },
    { "table: scroll a row, with redraw", "BM_scroll_one_row", "memcpy of the back buffer", "BM_memcpy_back_buffer" },
    { "table: scroll a page, with redraw", "BM_scroll_one_page", "memcpy of the back buffer", "BM_memcpy_back_buffer" },
};

} // namespace

TQ_BENCH_MAIN(figures)
