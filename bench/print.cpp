// A table of 250,000 rows exported as an HTML page and as a text page,
// against one buffered write of the same bytes.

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

void BM_html_export(benchmark::State& state)
{
    EXPORT_FIXTURE& f = fixture();
    for (auto _ : state) {
        f.manager.begin_html_page(f.folder, FILE_NAME("page"), STRING("Players"));
        f.manager.write_html_table(TYPED_VALUE(STRING("Players")));
        benchmark::DoNotOptimize(f.manager.end_html_page());
    }
}
BENCHMARK(BM_html_export)->Unit(benchmark::kMillisecond);

void BM_text_export(benchmark::State& state)
{
    EXPORT_FIXTURE& f = fixture();
    for (auto _ : state) {
        f.manager.begin_text_page(f.folder, FILE_NAME("page"), STRING("Players"));
        f.manager.write_text_table(TYPED_VALUE(STRING("Players")));
        benchmark::DoNotOptimize(f.manager.end_text_page());
    }
}
BENCHMARK(BM_text_export)->Unit(benchmark::kMillisecond);

// The peer: the bytes of each page, made once, written in one go.
void write_peer(benchmark::State& state, const char* made, const char* written)
{
    const std::string bytes = fixture().read(made);
    const std::string target = fixture().path + "/" + written;
    for (auto _ : state) {
        std::FILE* file = std::fopen(target.c_str(), "wb");
        benchmark::DoNotOptimize(std::fwrite(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_html_peer_one_write(benchmark::State& state)
{
    write_peer(state, "page.html", "peer.html");
}
BENCHMARK(BM_html_peer_one_write)->Unit(benchmark::kMillisecond);

void BM_text_peer_one_write(benchmark::State& state)
{
    write_peer(state, "page.rtf", "peer.rtf");
}
BENCHMARK(BM_text_peer_one_write)->Unit(benchmark::kMillisecond);

} // namespace
