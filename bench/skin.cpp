// Loading the default skin from its compiled cache, and from its folders
// (walking them and the common folders, parsing the descriptions), against
// reading the cache's files plainly. The run has a private home of its own,
// so that nothing of the user's settings or skin cache is read or written.
#include "bench/bench_main.h"
#include "bench/bench_support.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/folder.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/kernel.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "tqos/text/string.h"
#include "ui/skin/resource_index.h"
#include "ui/skin/skin.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
    load_skin(STRING("metallic2006"), /*reload=*/false); // writes the cache
    for (auto _ : state) {
        destroy_skin();
        clear_resource_index();
        set_setting(SYMBOL("cache_skin"), TYPED_VALUE(from_cache));
        load_skin(STRING("metallic2006"), /*reload=*/false);
        benchmark::DoNotOptimize(get_skin().default_control_width);
    }
}

void skin_from_cache(benchmark::State& state)
{
    load(state, /*from_cache=*/true);
}
BENCHMARK(skin_from_cache)->Unit(benchmark::kMillisecond);

void skin_from_folders(benchmark::State& state)
{
    load(state, /*from_cache=*/false);
}
BENCHMARK(skin_from_folders)->Unit(benchmark::kMillisecond);

// The peer: every file of the compiled cache read in one fread each.
void cache_files_read_plainly(benchmark::State& state)
{
    prepare();
    set_setting(SYMBOL("cache_skin"), TYPED_VALUE(true));
    load_skin(STRING("metallic2006"), /*reload=*/false); // writes the cache
    FOLDER cache;
    if (!succeeded(cache.go_to_skin_cache_folder())) {
        state.SkipWithError("no skin cache folder");
        return;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(utf16_to_utf8(cache.get_path().view())))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    std::vector<char> buffer;
    for (auto _ : state) {
        size_t total = 0;
        for (const std::string& name : files) {
            std::FILE* file = std::fopen(name.c_str(), "rb");
            if (!file)
                continue;
            buffer.resize(size_t(std::filesystem::file_size(name)));
            total += std::fread(buffer.data(), 1, buffer.size(), file);
            std::fclose(file);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(cache_files_read_plainly)->Unit(benchmark::kMillisecond);

const BENCH_FIGURE figures[] = {
    { "default skin: load from its compiled cache", "skin_from_cache", "fread of the cache's files",
        "cache_files_read_plainly" },
    { "default skin: load from its folders", "skin_from_folders", "fread of the cache's files",
        "cache_files_read_plainly" },
};

} // namespace

TQ_BENCH_MAIN(figures)
