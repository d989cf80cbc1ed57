// The person choice list of a large database: built with no search text,
// against a plain loop collecting the same table indices; 1,000 entries
// found by table index and 1,000 current entries found again by unique id,
// against std::lower_bound over sorted arrays of the same keys. All in one
// run.
//
// The database (250,000 people) is made at the start of the run by
// make_database into a private temporary folder, loaded once, and removed
// at the end.
#include "bench/bench_main.h"
#include "bench/large_database.h"
#include "database/code/database.h"
#include "database/code/database_list.h"
#include "database/code/records/people/person.h"
#include "database/code/db_record_filter_item.h"
#include "database/code/record_types.h"
#include "database/editor/filters/record_filters.h"
#include "tqos/filters/filter_context.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t LOOKUPS = 1000;
constexpr uint32_t LIST_TAG = 0x626E646C; // 'bndl'

// The loaded world: the database, the person list over it, and the keys
// the lookups ask for.
struct WORLD {
    WORLD()
    {
        if (!large.load_into(database))
            return;
        people = database.get_person_table();
        list = std::make_unique<DATABASE_LIST<PERSON>>(
            people, LIST_TAG, STRING("People"), new PERSON_FILTER, "reversed");
        // The same keys, sorted, for the peers.
        for (int32_t i = 0; i < people->get_count(); ++i)
            if (const DATABASE_RECORD* person = people->get_record(i)) {
                indices.push_back(i);
                by_unique_id.emplace_back(person->get_unique_id(), i);
            }
        std::sort(by_unique_id.begin(), by_unique_id.end());
        std::mt19937 random(2006);
        std::uniform_int_distribution<size_t> pick(0, indices.size() - 1);
        for (int32_t k = 0; k < LOOKUPS; ++k) {
            const int32_t index = indices[pick(random)];
            sought_indices.push_back(index);
            sought_unique_ids.push_back(people->get_record(index)->get_unique_id());
        }
    }
    ~WORLD()
    {
        list.reset();
    }

    LARGE_DATABASE_FOLDER large { "bench_choice_list" };
    DATABASE database;
    DATABASE_TABLE<PERSON>* people = nullptr;
    std::unique_ptr<DATABASE_LIST<PERSON>> list;
    std::vector<int32_t> indices;
    std::vector<std::pair<int32_t, int32_t>> by_unique_id;
    std::vector<int32_t> sought_indices;
    std::vector<int32_t> sought_unique_ids;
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

void BM_person_list_rebuild(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    for (auto _ : state) {
        world->list->rebuild();
        benchmark::DoNotOptimize(world->list->get_count());
    }
}

// The peer: the table indices of the records, collected by a plain loop.
void BM_plain_index_loop(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    std::vector<int32_t> collected;
    for (auto _ : state) {
        collected.clear();
        collected.reserve(size_t(world->people->get_count()));
        for (int32_t i = 0; i < world->people->get_count(); ++i)
            if (world->people->get_record(i))
                collected.push_back(i);
        benchmark::DoNotOptimize(collected.data());
    }
}

void BM_find_option_by_id_1000(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    world->list->rebuild();
    for (auto _ : state)
        for (const int32_t index : world->sought_indices)
            benchmark::DoNotOptimize(world->list->find_option_by_id(index));
}

void BM_current_from_unique_id_1000(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    for (auto _ : state)
        for (const int32_t unique_id : world->sought_unique_ids) {
            world->list->set_current(unique_id);
            world->list->current_from_unique_id();
            benchmark::DoNotOptimize(world->list->get_current());
        }
}

// The peer of both lookups: std::lower_bound over the sorted keys.
void BM_lower_bound_1000(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    for (auto _ : state)
        for (const int32_t index : world->sought_indices)
            benchmark::DoNotOptimize(std::lower_bound(world->indices.begin(), world->indices.end(), index));
}

void BM_lower_bound_by_unique_id_1000(benchmark::State& state)
{
    WORLD* world = loaded_world(state);
    if (!world)
        return;
    for (auto _ : state)
        for (const int32_t unique_id : world->sought_unique_ids)
            benchmark::DoNotOptimize(std::lower_bound(world->by_unique_id.begin(), world->by_unique_id.end(),
                std::make_pair(unique_id, int32_t(-1)))
                                         ->second);
}

} // namespace

BENCHMARK(BM_person_list_rebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_index_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_find_option_by_id_1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_lower_bound_1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_current_from_unique_id_1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_lower_bound_by_unique_id_1000)->Unit(benchmark::kMicrosecond);

namespace {

const BENCH_FIGURE figures[] = {
    { "person choice list of 250,000 built", "BM_person_list_rebuild", "a loop collecting the indices",
        "BM_plain_index_loop" },
    { "1,000 entries found by index", "BM_find_option_by_id_1000", "std::lower_bound", "BM_lower_bound_1000" },
    { "1,000 current entries found by unique id", "BM_current_from_unique_id_1000", "std::lower_bound",
        "BM_lower_bound_by_unique_id_1000" },
};

} // namespace

TQ_BENCH_MAIN(figures)
