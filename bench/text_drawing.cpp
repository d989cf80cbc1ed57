// A page of text (40 lines of 80 characters) drawn from a warm glyph cache,
// against FreeType loading and rendering every glyph of the same page
// afresh and laying its coverage on the page in the plainest way.
#include "bench/bench_main.h"
#include "tqos/properties/colour.h"
#include "tqos/system/file_name.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "tqos/text/string.h"
#include "ui/text/font.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

namespace {

const char* const FONT_FOLDER = "/usr/share/fonts/truetype/dejavu/";
constexpr int LINES = 40;

std::vector<STRING> page_lines()
{
    static const std::string words = "The quick brown fox jumps over the lazy dog while a forward scores twice. ";
    std::vector<STRING> lines;
    for (int line = 0; line < LINES; ++line) {
        std::string text;
        for (size_t i = 0; text.size() < 80; ++i)
            text += words[(i + size_t(line) * 7) % words.size()];
        lines.push_back(STRING(text.c_str()));
    }
    return lines;
}

void page_from_warm_cache(benchmark::State& state)
{
    FONT font;
    FOLDER folder { STRING(FONT_FOLDER) };
    if (!font.load_font_file(folder, FILE_NAME("DejaVuSans"))) {
        state.SkipWithError("no DejaVu Sans");
        return;
    }
    font.set_size_and_style(0, 10, 10);
    const std::vector<STRING> lines = page_lines();
    IMAGE page;
    page.resize_and_fill(800, 600, COLOUR(0xFFFFFFFF));
    for (const STRING& line : lines) // warm the cache
        font.draw_text(page, 0, 0, COLOUR(0xFF000000), COLOUR(0), line, nullptr);
    // Font loading, page filling and the warming pass stay outside this loop, so only drawing from
    // the cache is timed.
    for (auto _ : state) {
        // Lines are 14 pixels apart: the first is drawn at y 4 and the last at 4 + 39 * 14 = 550,
        // inside the 600-pixel page.
        for (int i = 0; i < LINES; ++i)
            font.draw_text(page, 4, int16_t(4 + i * 14), COLOUR(0xFF000000), COLOUR(0), lines[size_t(i)], nullptr);
        benchmark::DoNotOptimize(page.get_pixels());
    }
    // Items are characters: 40 * 80 = 3,200 for each iteration, counted alike in both benchmarks
    // so that their rates compare.
    state.SetItemsProcessed(int64_t(state.iterations()) * LINES * 80);
}
BENCHMARK(page_from_warm_cache)->Unit(benchmark::kMicrosecond);

void page_rendered_afresh(benchmark::State& state)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0
        || FT_New_Face(library, (std::string(FONT_FOLDER) + "DejaVuSans.ttf").c_str(), 0, &face) != 0) {
        state.SkipWithError("no DejaVu Sans");
        return;
    }
    // FreeType takes sizes in 64ths of a point, so 10 << 6 is 10 points, about 13.3 pixels at 96
    // dpi.
    FT_Set_Char_Size(face, 10 << 6, 10 << 6, 96, 96);
    const std::vector<STRING> lines = page_lines();
    std::vector<uint32_t> page(800 * 600, 0xFFFFFFFF);
    for (auto _ : state) {
        for (int i = 0; i < LINES; ++i) {
            int32_t pen = 4;
            // FreeType places glyphs from the baseline, set here 10 pixels below the line's top:
            // 14 for the first line.
            const int32_t baseline = 4 + i * 14 + 10;
            for (char16_t unit : lines[size_t(i)].view()) {
                if (FT_Load_Char(face, unit, FT_LOAD_RENDER) != 0)
                    continue;
                // The bitmap belongs to the face's single glyph slot and is overwritten by the
                // next load, so it is used up before the loop moves on.
                const FT_Bitmap& bitmap = face->glyph->bitmap;
                for (uint32_t row = 0; row < bitmap.rows; ++row)
                    for (uint32_t column = 0; column < bitmap.width; ++column) {
                        const int32_t x = pen + face->glyph->bitmap_left + int32_t(column);
                        const int32_t y = baseline - face->glyph->bitmap_top + int32_t(row);
                        if (x < 0 || y < 0 || x >= 800 || y >= 600)
                            continue;
                        // Rows are pitch bytes apart, which can differ from the width.
                        const uint32_t coverage = bitmap.buffer[int64_t(row) * bitmap.pitch + column];
                        // Black on white: coverage 255 gives grey 0, and 64 gives 191, stored as
                        // 0xFFBFBFBF.
                        const uint32_t grey = 255 - coverage;
                        page[size_t(y) * 800 + size_t(x)] = 0xFF000000 | grey << 16 | grey << 8 | grey;
                    }
                // The advance is in 64ths of a pixel: 512 moves the pen by 8.
                pen += int32_t(face->glyph->advance.x >> 6);
            }
        }
        benchmark::DoNotOptimize(page.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * LINES * 80);
    // The face goes first, because closing the library would destroy it as well.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(page_rendered_afresh)->Unit(benchmark::kMicrosecond);

// The second and fourth strings must match the function names given to BENCHMARK above.
const BENCH_FIGURE figures[] = {
    { "a page of text from a warm glyph cache", "page_from_warm_cache", "FreeType rendering it afresh",
        "page_rendered_afresh" },
};

} // namespace

TQ_BENCH_MAIN(figures)
