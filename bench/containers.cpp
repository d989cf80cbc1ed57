// The container templates against the standard library, in the same run.
#include "bench/bench_main.h"
#include "tqos/containers/step_array.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

static constexpr int32_t MILLION = 1000000;
static constexpr int32_t HUNDRED_THOUSAND = 100000;

static void step_array_add(benchmark::State& state)
{
    for (auto _ : state) {
        // A new array for each iteration, so growing from empty and freeing are both part of the
        // measured time.
        STEP_ARRAY<int32_t, int32_t, 100> array;
        for (int32_t i = 0; i < MILLION; ++i)
            array.add(i);
        // Lets the result escape, so that the compiler cannot drop the filling loop as unused
        // work.
        benchmark::DoNotOptimize(array.get_pointer(0));
    }
}
BENCHMARK(step_array_add);

static void vector_push_back(benchmark::State& state)
{
    for (auto _ : state) {
        // No reserve, so that the vector also pays for its growth.
        std::vector<int32_t> vector;
        for (int32_t i = 0; i < MILLION; ++i)
            vector.push_back(i);
        benchmark::DoNotOptimize(vector.data());
    }
}
BENCHMARK(vector_push_back);

struct RECORD {
    int32_t id;
};

// Only the adding is measured: the records live outside the loop, and the
// array is emptied without deleting them.
static void del_step_array_add(benchmark::State& state)
{
    // Never resized after this, so the addresses handed to the array stay valid throughout.
    std::vector<RECORD> records(MILLION);
    for (auto _ : state) {
        DEL_STEP_ARRAY<RECORD*, int32_t, 50> array;
        for (int32_t i = 0; i < MILLION; ++i)
            array.add(&records[size_t(i)]);
        benchmark::DoNotOptimize(array.get_pointer(0));
        // The records are elements of one vector's block and belong to it; deleting them one by
        // one would be invalid.
        array.clear(/*delete_elements=*/false, /*free_memory=*/true);
    }
}
BENCHMARK(del_step_array_add);

static void vector_of_pointers_push_back(benchmark::State& state)
{
    std::vector<RECORD> records(MILLION);
    for (auto _ : state) {
        std::vector<RECORD*> vector;
        for (int32_t i = 0; i < MILLION; ++i)
            vector.push_back(&records[size_t(i)]);
        benchmark::DoNotOptimize(vector.data());
    }
}
BENCHMARK(vector_of_pointers_push_back);

// Each value from 0 to n - 1 once, in an order fixed by the seed, so that a benchmark and its peer
// work on the same data.
static std::vector<int32_t> shuffled_values(int32_t n)
{
    std::vector<int32_t> values(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        values[size_t(i)] = i;
    std::mt19937 generator(12345);
    std::shuffle(values.begin(), values.end(), generator);
    return values;
}

// Looks for the element stored last, so the whole array is walked.
static void finder_find(benchmark::State& state)
{
    const std::vector<int32_t> values = shuffled_values(HUNDRED_THOUSAND);
    STEP_ARRAY<int32_t, int32_t, 100> array;
    for (int32_t v : values)
        array.add(v);
    // The values are distinct, so this one matches only at the last position and the search cannot
    // stop early.
    const int32_t sought = values.back();
    for (auto _ : state)
        benchmark::DoNotOptimize(array.find(EQUALITY_FINDER<int32_t>(sought)));
}
BENCHMARK(finder_find);

static void std_find(benchmark::State& state)
{
    const std::vector<int32_t> values = shuffled_values(HUNDRED_THOUSAND);
    const int32_t sought = values.back();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::find(values.begin(), values.end(), sought));
}
BENCHMARK(std_find);

static void sorter_sort(benchmark::State& state)
{
    const std::vector<int32_t> values = shuffled_values(HUNDRED_THOUSAND);
    SIMPLE_SORTER<int32_t> sorter;
    for (auto _ : state) {
        // Sorting changes the array in place, so each iteration needs a new shuffled one;
        // otherwise later rounds would sort sorted data. The refill is kept out of the time.
        state.PauseTiming();
        STEP_ARRAY<int32_t, int32_t, 100> array;
        array.set_capacity(HUNDRED_THOUSAND);
        for (int32_t v : values)
            array.add(v);
        state.ResumeTiming();
        array.sort(sorter);
        benchmark::DoNotOptimize(array.get_pointer(0));
    }
}
BENCHMARK(sorter_sort);

static void std_sort(benchmark::State& state)
{
    const std::vector<int32_t> values = shuffled_values(HUNDRED_THOUSAND);
    for (auto _ : state) {
        state.PauseTiming();
        // The untimed copy restores the shuffled order, as the refill does in sorter_sort.
        std::vector<int32_t> copy = values;
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(std_sort);

// The second and fourth texts must match the names of the registered functions exactly, because a
// figure whose run is not found is left out of the table without an error. No counters are given,
// so times are compared.
static const BENCH_FIGURE figures[] = {
    { "STEP_ARRAY: add a million numbers", "step_array_add", "std::vector push_back", "vector_push_back" },
    { "DEL_STEP_ARRAY: add a million pointers", "del_step_array_add", "std::vector push_back",
        "vector_of_pointers_push_back" },
    { "FINDER: find the last of 100,000 numbers", "finder_find", "std::find", "std_find" },
    { "SORTER: sort 100,000 numbers", "sorter_sort", "std::sort", "std_sort" },
};

TQ_BENCH_MAIN(figures)
