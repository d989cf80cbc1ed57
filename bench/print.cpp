// A table of 250,000 rows exported as an HTML page and as a text page,
// against one fwrite of the same bytes into a new file that then replaces
// the old one, as the export's file does. Both are measured in CPU time,
// each round starting with nothing waiting to be written anywhere (an
// untimed sync): a write that finds the system's dirty pages over their
// limit is made to write them out itself, which would measure whatever
// the machine wrote before. The export also puts its file on the disk
// (fsync), a wait the peer leaves out: without it the peer is what any
// export must at least do, and so bounds it.
#include "bench/bench_main.h"

#include "tqos/platform/utf8.h"
#include "tqos/system/file_name.h"
#include "tqos/system/folder.h"
#include "tqos/properties/typed_value.h"
#include "ui/printing/print_manager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

constexpr int32_t ROWS = 250000;

struct EXPORT_FIXTURE {
    EXPORT_FIXTURE()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tq_print_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
        folder = FOLDER(STRING(utf8_to_utf16(path + "/").c_str()));
        DEL_ARRAY<STRING*, int32_t> headings;
        for (const char* heading : { "Name", "Club", "Value" })
            headings.add(new STRING(heading));
        manager.begin_table(headings, nullptr);
        for (int32_t column = 0; column < 3; ++column) {
            DEL_ARRAY<STRING*, int32_t> values;
            values.set(nullptr, ROWS - 1);
            for (int32_t row = 0; row < ROWS; ++row) {
                STRING text;
                text.format(column == 0 ? "Player %ld" : column == 1 ? "Club & Co %ld" : "%ld,000", row);
                values.set(new STRING(text), row);
            }
            manager.add_to_column(1, column, values);
        }
    }
    ~EXPORT_FIXTURE()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::string read(const char* name) const
    {
        std::ifstream stream(path + "/" + name, std::ios::binary);
        std::ostringstream contents;
        contents << stream.rdbuf();
        return contents.str();
    }

    std::string path;
    FOLDER folder;
    PRINT_MANAGER manager;
};

EXPORT_FIXTURE& fixture()
{
    static EXPORT_FIXTURE instance;
    return instance;
}

bool export_page(bool html)
{
    EXPORT_FIXTURE& f = fixture();
    if (html) {
        f.manager.begin_html_page(f.folder, FILE_NAME("page"), STRING("Players"));
        f.manager.write_html_table(TYPED_VALUE(STRING("Players")));
        return f.manager.end_html_page();
    }
    f.manager.begin_text_page(f.folder, FILE_NAME("page"), STRING("Players"));
    f.manager.write_text_table(TYPED_VALUE(STRING("Players")));
    return f.manager.end_text_page();
}

// Writes out everything the system holds to be written, outside the time.
void start_clean(benchmark::State& state)
{
    state.PauseTiming();
    sync();
    state.ResumeTiming();
}

void BM_html_export(benchmark::State& state)
{
    for (auto _ : state) {
        start_clean(state);
        benchmark::DoNotOptimize(export_page(/*html=*/true));
    }
}
BENCHMARK(BM_html_export)->Unit(benchmark::kMillisecond);

void BM_text_export(benchmark::State& state)
{
    for (auto _ : state) {
        start_clean(state);
        benchmark::DoNotOptimize(export_page(/*html=*/false));
    }
}
BENCHMARK(BM_text_export)->Unit(benchmark::kMillisecond);

// The peer: the bytes of each page, made once, written in one fwrite into a
// new file that is renamed over the old one. Truncating the old file in
// place instead makes some file systems write the file out on close, which
// would measure that, not the write.
void write_peer(benchmark::State& state, bool html, const char* made, const char* written)
{
    export_page(html);
    const std::string bytes = fixture().read(made);
    if (bytes.empty()) {
        state.SkipWithError("the export's page is missing");
        return;
    }
    const std::string target = fixture().path + "/" + written;
    const std::string fresh = target + ".new";
    for (auto _ : state) {
        start_clean(state);
        std::FILE* file = std::fopen(fresh.c_str(), "wb");
        const bool written_whole
            = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
        if (file)
            std::fclose(file);
        if (!written_whole || std::rename(fresh.c_str(), target.c_str()) != 0) {
            state.SkipWithError("the peer could not write its file");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_html_peer_one_write(benchmark::State& state)
{
    write_peer(state, /*html=*/true, "page.html", "peer.html");
}
BENCHMARK(BM_html_peer_one_write)->Unit(benchmark::kMillisecond);

void BM_text_peer_one_write(benchmark::State& state)
{
    write_peer(state, /*html=*/false, "page.txt", "peer.txt");
}
BENCHMARK(BM_text_peer_one_write)->Unit(benchmark::kMillisecond);

const BENCH_FIGURE figures[] = {
    { "export 250,000 rows as an HTML page", "BM_html_export", "one fwrite of the page",
        "BM_html_peer_one_write" },
    { "export 250,000 rows as a text page", "BM_text_export", "one fwrite of the page",
        "BM_text_peer_one_write" },
};

} // namespace

TQ_BENCH_MAIN(figures)
