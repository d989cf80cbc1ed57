// The record list on the person list of a large database (250,000 people):
// a new list shown (its rows counted, the ones in view filled and drawn)
// against a plain loop over the same records taking their names, and the
// list sorted by its name heading, both ways in turn, against std::sort of
// the same names. All in one run, with the default skin's fonts.
//
// The database is made at the start of the run by make_database into a
// private temporary folder, loaded once, and removed at the end.
#include "bench/bench_main.h"
#include "bench/bench_support.h"
#include "bench/large_database.h"
#include "database/code/database.h"
#include "database/code/database_list.h"
#include "database/code/person.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "ui/controls/table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int16_t WIDTH = 260;
constexpr int16_t HEIGHT = 640;
constexpr uint32_t LIST_TAG = 0x626E726C; // 'bnrl'

// The loaded database and its person list.
struct WORLD {
    WORLD()
    {
        prepare_bench_skin("bench_record_list", "Record List Benchmark", SOURCE_ROOT "/");
        if (large.path.empty())
            return;
        database.create_tables();
        FOLDER folder(STRING(utf8_to_utf16(large.path).c_str()));
        if (!database.load_database_folder(folder, true)) {
            std::fprintf(stderr, "bench_record_list: the large database could not be loaded\n");
            return;
        }
        people = database.get_person_table();
        list = std::make_unique<DATABASE_LIST<PERSON>>(
            people, LIST_TAG, STRING("People"), new PERSON_FILTER, "reversed");
        list->rebuild();
        for (int32_t i = 0; i < list->get_count(); ++i)
            names.emplace_back(list->get_or_create_option(i)->text.view());
    }

    LARGE_DATABASE_FOLDER large { "bench_record_list" };
    DATABASE database;
    DATABASE_TABLE<PERSON>* people = nullptr;
    std::unique_ptr<DATABASE_LIST<PERSON>> list;
    std::vector<std::u16string> names;
};

WORLD* loaded_world(benchmark::State& state)
{
    static WORLD held;
    if (!held.list) {
        state.SkipWithError("no database");
        return nullptr;
    }
    return &held;
}

IMAGE& image()
{
    static IMAGE made;
    if (made.get_width() != WIDTH)
        made.allocate(WIDTH, HEIGHT);
    return made;
}

// A record list as the skin's layout makes it: the panel with its table of
// one name column under a heading.
struct RECORD_LIST {
    RECORD_LIST()
    {
        table = new TABLE;
        table->set_id(DATA_ITEM_PANEL::TABLE_ID);
        panel.add_child(table, false, -1);
        table->set_rectangle(RECTANGLE(0, 0, WIDTH, HEIGHT));
        table->set_property(four_char_code("layo"), TYPED_VALUE("-1"));
        TYPED_LIST headings;
        headings.add_value(TYPED_VALUE("Name"));
        table->set_property(four_char_code("hdgs"), TYPED_VALUE(headings));
        table->set_property(four_char_code("mode"), TYPED_VALUE("select_rows,stripe_rows,"));
        EVENT init(four_char_code("init"), EVENT::NO_BUBBLE);
        panel.handle_event(init);
    }
    // Shown as a new list: counted, the rows in view filled, drawn.
    void show(DATA_ITEM_LIST& list)
    {
        panel.set_data_item_list(&list);
        table->layout_rows();
        table->draw(image());
    }
    void click_name_heading()
    {
        EVENT sort(four_char_code("sort"), 0);
        sort.set(four_char_code("col "), TYPED_VALUE(int32_t(0)));
        table->handle_event(sort);
    }

    DATA_ITEM_PANEL panel;
    TABLE* table = nullptr;
};

void BM_person_list_shown(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<RECORD_LIST>();
        state.ResumeTiming();
        shown->show(*world->list);
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_person_list_shown)->Unit(benchmark::kMillisecond);

// The peer of showing: a plain loop over the same records taking their
// names as the list shows them.
void BM_plain_loop_over_names(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    std::vector<STRING> taken;
    for (auto _ : state) {
        taken.clear();
        taken.reserve(size_t(world->people->get_count()));
        for (int32_t i = 0; i < world->people->get_count(); ++i)
            if (const PERSON* person = world->people->get(i)) {
                STRING name;
                person->render(name, "reversed");
                taken.push_back(name);
            }
        benchmark::DoNotOptimize(taken.data());
    }
}
BENCHMARK(BM_plain_loop_over_names)->Unit(benchmark::kMillisecond);

void BM_sorted_by_name_heading(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    RECORD_LIST shown;
    shown.show(*world->list);
    // The first sort asks for every name once; the runs measure the sorts.
    shown.click_name_heading();
    shown.table->sort_rows();
    for (auto _ : state) {
        shown.click_name_heading(); // the direction turns over each time
        shown.table->sort_rows();
    }
}
BENCHMARK(BM_sorted_by_name_heading)->Unit(benchmark::kMillisecond);

// The peer: std::sort of the same names, both ways in turn.
void BM_std_sort_names(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    std::vector<std::u16string> names = world->names;
    bool reverse = false;
    for (auto _ : state) {
        if (reverse)
            std::sort(names.begin(), names.end(), std::greater<>());
        else
            std::sort(names.begin(), names.end());
        reverse = !reverse;
    }
}
BENCHMARK(BM_std_sort_names)->Unit(benchmark::kMillisecond);

const BENCH_FIGURE figures[] = {
    { "record list: the person list of 250,000 shown", "BM_person_list_shown", "a loop taking the same names",
        "BM_plain_loop_over_names" },
    { "record list: sorted by its name heading, both ways", "BM_sorted_by_name_heading",
        "std::sort of the same names", "BM_std_sort_names" },
};

} // namespace

TQ_BENCH_MAIN(figures)
