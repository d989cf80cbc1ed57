// Loading the default skin from its compiled cache, against walking the
// skin's folders (and the common folders) and parsing its descriptions.
// The run has a private home of its own, so that nothing of the user's
// settings or skin cache is read or written.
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

class BENCH_CONTROL : public CONTROL {
public:
    BENCH_CONTROL() : CONTROL(STRING("Skin Benchmark"), STRING("Skin Benchmark"), 1) { }
    int32_t tick() override { return 20; }
};

// Once per run: a private home, the source tree's data, a control.
void prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    char pattern[] = "/tmp/bench_skin_XXXXXX";
    const std::string home = mkdtemp(pattern);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    set_application_folder_path(STRING(SOURCE_ROOT "/"));
    static BENCH_CONTROL control;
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
