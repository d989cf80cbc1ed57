// The database tables against a std::vector of records with a
// std::unordered_map index, in the same run: inserting records in unique-id
// order, finding records by unique id, sorting a table.
#include "bench/bench_main.h"
#include "database/code/database_table.h"
#include "database/code/key_order.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

static constexpr int32_t RECORD_COUNT = 300000;
static constexpr int32_t FIND_COUNT = 100000;

// A record with a payload of the size of a small game record.
class BENCH_RECORD : public DATABASE_RECORD {
public:
    explicit BENCH_RECORD(int32_t id) : DATABASE_RECORD(id) { }
    int32_t payload[8] = {};
};

// The standard peer's record: the same size, a virtual destructor, and the
// heap's allocation.
struct PEER_RECORD {
    explicit PEER_RECORD(int32_t id) : unique_id(id) { }
    virtual ~PEER_RECORD() = default;
    int32_t unique_id;
    int32_t table_index = -1;
    unsigned char padding[sizeof(BENCH_RECORD) - sizeof(void*) - 2 * sizeof(int32_t)] = {};
};
static_assert(sizeof(PEER_RECORD) == sizeof(BENCH_RECORD));

struct PEER_TABLE {
    std::vector<std::unique_ptr<PEER_RECORD>> records;
    std::unordered_map<int32_t, int32_t> index;

    void append(std::unique_ptr<PEER_RECORD> record)
    {
        record->table_index = int32_t(records.size());
        index.emplace(record->unique_id, record->table_index);
        records.push_back(std::move(record));
    }
    PEER_RECORD* find(int32_t unique_id) const
    {
        const auto found = index.find(unique_id);
        return found == index.end() ? nullptr : records[size_t(found->second)].get();
    }
};

static int32_t id_of(int32_t i)
{
    return i * 3 + 1;
}

static std::vector<int32_t> ids_to_find()
{
    std::vector<int32_t> ids;
    std::mt19937 generator(12345);
    std::uniform_int_distribution<int32_t> pick(0, RECORD_COUNT - 1);
    for (int32_t i = 0; i < FIND_COUNT; ++i)
        ids.push_back(id_of(pick(generator)));
    return ids;
}

// [SECTION] Inserting in order
//
// Both end with a table ready to be searched by id: ours builds its index on
// the first search, so one search is part of the work.

static void table_insert_in_order(benchmark::State& state)
{
    for (auto _ : state) {
        DATABASE_TABLE<BENCH_RECORD> table(0);
        for (int32_t i = 0; i < RECORD_COUNT; ++i)
            table.add_record_in_order(new BENCH_RECORD(id_of(i)));
        benchmark::DoNotOptimize(table.find_record_by_id(id_of(0)));
    }
}
BENCHMARK(table_insert_in_order)->Unit(benchmark::kMillisecond);

static void vector_and_map_insert_in_order(benchmark::State& state)
{
    for (auto _ : state) {
        PEER_TABLE table;
        for (int32_t i = 0; i < RECORD_COUNT; ++i)
            table.append(std::make_unique<PEER_RECORD>(id_of(i)));
        benchmark::DoNotOptimize(table.find(id_of(0)));
    }
}
BENCHMARK(vector_and_map_insert_in_order)->Unit(benchmark::kMillisecond);

// [SECTION] Finding by unique id

static void table_find_by_id(benchmark::State& state)
{
    DATABASE_TABLE<BENCH_RECORD> table(0);
    for (int32_t i = 0; i < RECORD_COUNT; ++i)
        table.append_record(new BENCH_RECORD(id_of(i)));
    const std::vector<int32_t> ids = ids_to_find();
    table.find_record_by_id(ids[0]);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t id : ids)
            sum += table.find_record_by_id(id)->get_table_index();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(table_find_by_id)->Unit(benchmark::kMillisecond);

static void vector_and_map_find_by_id(benchmark::State& state)
{
    PEER_TABLE table;
    for (int32_t i = 0; i < RECORD_COUNT; ++i)
        table.append(std::make_unique<PEER_RECORD>(id_of(i)));
    const std::vector<int32_t> ids = ids_to_find();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t id : ids)
            sum += table.find(id)->table_index;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(vector_and_map_find_by_id)->Unit(benchmark::kMillisecond);

// [SECTION] Sorting
//
// Each round sorts a shuffled table by unique id and renumbers it; the
// shuffle is not timed.

static int compare_scrambled(const void* a, const void* b)
{
    const uint32_t first = uint32_t((*static_cast<DATABASE_RECORD* const*>(a))->get_unique_id_field()) * 2654435761u;
    const uint32_t second = uint32_t((*static_cast<DATABASE_RECORD* const*>(b))->get_unique_id_field()) * 2654435761u;
    return (first > second) - (first < second);
}

static void table_sort(benchmark::State& state)
{
    DATABASE_TABLE<BENCH_RECORD> table(0);
    for (int32_t i = 0; i < RECORD_COUNT; ++i)
        table.append_record(new BENCH_RECORD(id_of(i)));
    for (auto _ : state) {
        state.PauseTiming();
        table.sort_records(compare_scrambled, /*renumber=*/false);
        state.ResumeTiming();
        table.sort_records(compare_records_by_unique_id, /*renumber=*/true);
        benchmark::DoNotOptimize(table.get_record(0));
    }
}
BENCHMARK(table_sort)->Unit(benchmark::kMillisecond);

static void vector_sort(benchmark::State& state)
{
    PEER_TABLE table;
    for (int32_t i = 0; i < RECORD_COUNT; ++i)
        table.append(std::make_unique<PEER_RECORD>(id_of(i)));
    std::mt19937 generator(12345);
    for (auto _ : state) {
        state.PauseTiming();
        std::shuffle(table.records.begin(), table.records.end(), generator);
        state.ResumeTiming();
        std::sort(table.records.begin(), table.records.end(),
            [](const std::unique_ptr<PEER_RECORD>& a, const std::unique_ptr<PEER_RECORD>& b) {
                return a->unique_id < b->unique_id;
            });
        for (size_t i = 0; i < table.records.size(); ++i)
            table.records[i]->table_index = int32_t(i);
        benchmark::DoNotOptimize(table.records.data());
    }
}
BENCHMARK(vector_sort)->Unit(benchmark::kMillisecond);

// [SECTION] Ordering by a worked-out key
//
// The people file's order of a quarter of a million persons: 24 nations,
// ratings up to 10000 and ids below a million, the keys given in id order
// (as a load leaves the person table) or in a shuffled order; the radix
// sort of positions_in_key_order against a stable comparison sort.

static std::vector<ORDER_KEY> people_file_keys(bool in_id_order)
{
    constexpr int32_t PERSON_COUNT = 250000;
    std::mt19937 generator(12345);
    std::vector<ORDER_KEY> keys(static_cast<size_t>(PERSON_COUNT));
    for (int32_t i = 0; i < PERSON_COUNT; ++i) {
        const uint32_t nation = 0x80000000u + generator() % 24;
        const uint32_t negated_rating = 0x80000000u - generator() % 10000;
        const uint32_t unique_id = 0x80000000u + uint32_t(i) * 3;
        keys[size_t(i)]
            = ORDER_KEY { uint64_t(0x80000001u) << 32 | nation, uint64_t(negated_rating) << 32 | unique_id };
    }
    if (!in_id_order)
        std::shuffle(keys.begin(), keys.end(), generator);
    return keys;
}

static void key_order_radix(benchmark::State& state)
{
    const std::vector<ORDER_KEY> keys = people_file_keys(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(positions_in_key_order(keys).data());
}
BENCHMARK(key_order_radix)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

static void key_order_compared(benchmark::State& state)
{
    const std::vector<ORDER_KEY> keys = people_file_keys(state.range(0) != 0);
    for (auto _ : state) {
        std::vector<uint32_t> positions(keys.size());
        for (size_t i = 0; i < positions.size(); ++i)
            positions[i] = uint32_t(i);
        std::stable_sort(positions.begin(), positions.end(),
            [&keys](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
        benchmark::DoNotOptimize(positions.data());
    }
}
BENCHMARK(key_order_compared)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

static const BENCH_FIGURE figures[] = {
    { "database table: insert 300,000 records in id order", "table_insert_in_order",
        "std::vector and std::unordered_map", "vector_and_map_insert_in_order" },
    { "database table: find 100,000 records by unique id", "table_find_by_id", "std::vector and std::unordered_map",
        "vector_and_map_find_by_id" },
    { "database table: sort 300,000 records by unique id", "table_sort", "std::sort of the records", "vector_sort" },
    { "people file order: 250,000 keys in id order", "key_order_radix/1", "std::stable_sort of the keys",
        "key_order_compared/1" },
    { "people file order: 250,000 keys shuffled", "key_order_radix/0", "std::stable_sort of the keys",
        "key_order_compared/0" },
};

TQ_BENCH_MAIN(figures)
