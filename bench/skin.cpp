// Loading the default skin from its compiled cache, against walking the
// skin's folders (and the common folders) and parsing its descriptions.
// The run has a private home of its own, so that nothing of the user's
// settings or skin cache is read or written.
#include "bench/bench_support.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/kernel.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "tqos/text/string.h"
#include "ui/skin/resource_index.h"
#include "ui/skin/skin.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Once per run: a private home, the source tree's data, a control.
void prepare()
{
    prepare_bench_home("bench_skin", "Skin Benchmark", SOURCE_ROOT "/");
}

void load(benchmark::State& state, bool from_cache)
{
    prepare();
    set_setting(SYMBOL("cache_skin"), TYPED_VALUE(true));
    load_skin(STRING("metallic2006"), false); // writes the cache
    for (auto _ : state) {
        destroy_skin();
        clear_resource_index();
        set_setting(SYMBOL("cache_skin"), TYPED_VALUE(from_cache));
        load_skin(STRING("metallic2006"), false);
        benchmark::DoNotOptimize(get_skin().default_control_width);
    }
}

void skin_from_cache(benchmark::State& state)
{
    load(state, true);
}
BENCHMARK(skin_from_cache)->Unit(benchmark::kMillisecond);

void skin_from_folders(benchmark::State& state)
{
    load(state, false);
}
BENCHMARK(skin_from_folders)->Unit(benchmark::kMillisecond);

} // namespace
