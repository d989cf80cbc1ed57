#pragma once
// What several benchmarks set up alike: a back buffer without a window
// system, a private home with the source tree as the program's folder and
// its default skin, and the drawing benchmarks' peer, one memcpy of the
// back buffer.

#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/kernel.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "tqos/system/window.h"
#include "tqos/text/string.h"
#include "ui/skin/skin.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// A back buffer of the given size without a window system.
class BENCH_WINDOW : public TQ_WINDOW {
public:
    BENCH_WINDOW(int16_t width, int16_t height) : width(width), height(height)
    {
        resize_back_buffer(width, height);
        clear_needs_full_redraw();
    }
    ~BENCH_WINDOW() override { free_back_buffer(); }
    int32_t open_window(const STRING&, int32_t, const WINDOW_SETTINGS&) override
    {
        return OK;
    }
    void close_window() override { }
    void present_dirty_rectangle() override { }
    void set_title(const STRING&) override { }
    void get_title(STRING& out) const override { out.clear(); }
    void get_placement_rect(RECTANGLE& out) const override { out = RECTANGLE(width, height); }
    bool is_maximised() const override { return false; }
    bool is_minimised() const override { return false; }

private:
    int16_t width;
    int16_t height;
};

// The control a benchmark's run needs, named after it.
class BENCH_CONTROL : public CONTROL {
public:
    explicit BENCH_CONTROL(const char* name) : CONTROL(STRING(name), STRING(name), 1) { }
    int32_t tick() override { return 20; }
};

// The private home of this run, removed with everything in it when the run
// ends, so that benchmark runs leave nothing under /tmp.
inline std::string& private_bench_home()
{
    static std::string home;
    return home;
}

inline void remove_private_bench_home()
{
    std::error_code ignored;
    if (!private_bench_home().empty())
        std::filesystem::remove_all(private_bench_home(), ignored);
}

// A private home under /tmp, so that nothing of the user's settings or
// caches is read or written; the program's folders follow it.
inline void use_private_bench_home(const char* home_prefix, const char* name)
{
    std::string pattern = std::string("/tmp/") + home_prefix + "_XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "%s: no private home could be made under /tmp\n", name);
        std::exit(1);
    }
    const std::string home = pattern;
    private_bench_home() = home;
    std::atexit(remove_private_bench_home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
}

// Once per run: the private home, `application_folder` (the source tree,
// with its data) as the program's folder, and a control named `name`.
inline void prepare_bench_home(const char* home_prefix, const char* name, const char* application_folder)
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    use_private_bench_home(home_prefix, name);
    set_application_folder_path(STRING(application_folder));
    static BENCH_CONTROL control(name);
}

// Once per run: the private home, and the default skin loaded from the
// source tree's folders (with its fonts), so that what a benchmark draws is
// what the program draws.
inline void prepare_bench_skin(const char* home_prefix, const char* name, const char* application_folder)
{
    static bool loaded = false;
    prepare_bench_home(home_prefix, name, application_folder);
    if (loaded)
        return;
    loaded = true;
    set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
    load_skin(STRING("metallic2006"), /*reload=*/false);
}

// The drawing benchmarks' peer: one memcpy of `bytes`, the copy of a back
// buffer that every frame needs at the least.
inline void copy_bytes_as_peer(benchmark::State& state, size_t bytes)
{
    std::vector<uint8_t> from(bytes, 1);
    std::vector<uint8_t> to(bytes, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
