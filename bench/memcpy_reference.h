#pragma once
// The yardstick of the drawing benchmarks: what they draw is reported as a
// multiple of one memcpy of as many bytes, timed in the same run
// ("x_memcpy"), so that the figures travel between machines.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

// Seconds for one memcpy of `bytes`, measured once a run: the fastest of a
// few warm batches, so that a busy machine makes the ratios err on the slow
// side rather than flatter the drawing.
inline double memcpy_seconds(size_t bytes)
{
    static size_t measured_bytes = 0;
    static double seconds = 0;
    if (seconds > 0 && measured_bytes == bytes)
        return seconds;
    std::vector<uint8_t> from(bytes, 1);
    std::vector<uint8_t> to(bytes, 2);
    memcpy(to.data(), from.data(), bytes);
    const int rounds = 20;
    double fastest = 0;
    for (int batch = 0; batch < 5; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) {
            memcpy(to.data(), from.data(), bytes);
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        }
        const double batch_seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
        if (fastest == 0 || batch_seconds < fastest)
            fastest = batch_seconds;
    }
    measured_bytes = bytes;
    seconds = fastest;
    return seconds;
}

// Runs `draw` for the benchmark and reports its time per run as a multiple
// of memcpy_seconds(bytes).
template <typename DRAW>
void time_against_memcpy(benchmark::State& state, size_t bytes, DRAW draw)
{
    const double reference = memcpy_seconds(bytes);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        draw();
        benchmark::ClobberMemory();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["x_memcpy"] = seconds / double(state.iterations()) / reference;
}
