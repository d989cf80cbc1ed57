// The help browser: a keyword search over 200 generated help pages, which
// reads every page again, against one buffered read of the same files; and
// the layout of a text fifty screens long, against measuring its words
// alone.

#include "bench/bench_main.h"
#include "bench/bench_support.h"
#include "tqos/system/folder.h"
#include "ui/help/help_pages.h"
#include "ui/help/html_fonts.h"
#include "ui/help/html_parser.h"
#include "ui/help/html_search_words.h"
#include "ui/help/wrappable_glyph.h"
#include "ui/help/wrappable_glyph_container.h"
#include "ui/skin/resource_index.h"
#include "ui/skin/skin.h"
#include "ui/text/font_spec.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t PAGES = 200;
constexpr int32_t SCREENS = 50;

// The words go unescaped into tag text and quoted attributes, so a new entry must hold no quote,
// angle bracket or ampersand.
const char* const WORDS[] = { "club", "finance", "squad", "stadium", "contract", "player", "nation", "cup", "league",
    "award", "history", "transfer", "loan", "coach", "referee", "weather", "city", "currency", "injury", "sponsor" };
constexpr int32_t WORD_COUNT = int32_t(sizeof WORDS / sizeof WORDS[0]);

// Picks words by stepping 13 places through the list from a start set by the seed. 13 and the
// list's 20 entries share no factor, so 20 words pass before one repeats; a changed list length
// can break that. sentence(1, 3) takes indexes 7, 0 and 13: "cup club coach." The seed must not be
// negative, or the index could be too.
std::string sentence(int32_t seed, int32_t length)
{
    std::string text;
    for (int32_t i = 0; i < length; ++i) {
        text += WORDS[(seed * 7 + i * 13) % WORD_COUNT];
        text += i + 1 < length ? " " : ".";
    }
    return text;
}

// The same number gives the same page, so runs compare like with like. Keywords step by 5 through
// 20 words, so the fifth repeats the first, and each ends in number % 7: page 2 gets "nation2,
// transfer2, city2, finance2, nation2".
std::string generated_page(int32_t number)
{
    std::string keywords;
    for (int32_t i = 0; i < 5; ++i)
        keywords += std::string(i ? ", " : "") + WORDS[(number * 3 + i * 5) % WORD_COUNT] + std::to_string(number % 7);
    std::string page = "<html><head><title>Page " + std::to_string(number) + "</title>"
        + "<meta name=\"description\" content=\"" + sentence(number, 8) + "\" />"
        + "<meta name=\"keywords\" content=\"" + keywords + "\" /></head><body>";
    for (int32_t paragraph = 0; paragraph < 12; ++paragraph)
        page += "<p align=\"justify\">" + sentence(number + paragraph, 30) + "</p>";
    return page + "</body></html>";
}

// The program's folder: a private one whose data holds the generated pages
// and the default skin's fonts.
struct HELP_FIXTURE {
    HELP_FIXTURE()
    {
        // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
        // writable string of our own.
        std::string pattern = (std::filesystem::temp_directory_path() / "tq_help_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "bench_help: no temporary folder\n");
            std::exit(1);
        }
        root = pattern;
        const std::filesystem::path pages_folder = std::filesystem::path(root) / "data" / "help" / "english";
        std::filesystem::create_directories(pages_folder);
        for (int32_t number = 0; number < PAGES; ++number) {
            char name[32];
            // Three digits give every name the same length, page_000.htm to page_199.htm.
            std::snprintf(name, sizeof name, "page_%03d.htm", int(number));
            const std::filesystem::path path = pages_folder / name;
            // The unnamed stream closes at the end of this statement, so the page is written out
            // before anything scans the folder.
            std::ofstream(path, std::ios::binary) << generated_page(number);
            page_paths.push_back(path.string());
        }
        const std::filesystem::path fonts = std::filesystem::path(root) / "data" / "fonts";
        std::filesystem::create_directories(fonts);
        std::filesystem::copy_file(std::string(SOURCE_ROOT) + "/data/skins/metallic2006/fonts/DejaVuSans.ttf",
            fonts / "DejaVuSans.ttf");
        // The pages and the font are on disk by now, so whatever these calls look up under the
        // folder is already there.
        prepare_bench_home("tq_help_home", "bench_help", (root + "/").c_str());
        register_folder(FOLDER(STRING((root + "/data/").c_str())));
        SKIN& skin = get_skin();
        // One font and one size throughout keep the layout figures independent of the skin's own
        // settings. This has to be set before a text is parsed or laid out.
        skin.html_font = SYMBOL("fonts/named/dejavu sans");
        for (uint8_t& size : skin.html_sizes)
            size = 11;
    }
    ~HELP_FIXTURE()
    {
        // The overload with an error code keeps a failed removal from throwing out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::string root;
    std::vector<std::string> page_paths;
};

// Built on the first call and destroyed at normal exit, so a run that selects none of these
// benchmarks creates no folder.
HELP_FIXTURE& fixture()
{
    static HELP_FIXTURE instance;
    return instance;
}

// [SECTION] Keyword search

void BM_help_keyword_search(benchmark::State& state)
{
    // Called ahead of the loop so that writing the pages is not timed.
    fixture();
    const STRING query("finance");
    size_t found = 0;
    for (auto _ : state) {
        // Both lists are new in each pass, so no words or results carry over from the one before.
        HTML_SEARCH_WORD_LIST words;
        scan_help_keywords(words);
        HTML_FILE_LIST pages;
        words.find_pages(query, pages);
        found = size_t(pages.get_count());
        benchmark::DoNotOptimize(found);
    }
    // A search without a match would still give a time, so an empty result is reported as an
    // error.
    if (found == 0)
        state.SkipWithError("the search found nothing");
}
BENCHMARK(BM_help_keyword_search)->Unit(benchmark::kMillisecond);

// The peer: the same files, each read whole into memory.
void BM_help_keyword_search_peer_read_files(benchmark::State& state)
{
    const std::vector<std::string>& paths = fixture().page_paths;
    size_t bytes = 0;
    for (auto _ : state) {
        // Reset in each pass, so it ends as the size of one pass, which is multiplied by the
        // iterations below.
        bytes = 0;
        for (const std::string& path : paths) {
            std::ifstream file(path, std::ios::binary);
            std::ostringstream contents;
            contents << file.rdbuf();
            bytes += contents.str().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_help_keyword_search_peer_read_files)->Unit(benchmark::kMillisecond);

// [SECTION] Layout

// A text of fifty screens, parsed once.
WRAPPABLE_GLYPH_CONTAINER& long_page()
{
    static std::unique_ptr<WRAPPABLE_GLYPH_CONTAINER> page = [] {
        // The skin's font must be set before parsing. Finishing the fixture first also means it is
        // destroyed after this page.
        fixture();
        std::string text = "<body>";
        for (int32_t screen = 0; screen < SCREENS; ++screen) {
            text += "<h2>Screen " + std::to_string(screen) + "</h2>";
            for (int32_t paragraph = 0; paragraph < 3; ++paragraph)
                text += "<p align=\"justify\">" + sentence(screen * 3 + paragraph, 70) + "</p>";
        }
        text += "</body>";
        HTML_ANCHOR_MAP anchors;
        HTML_PARSER parser(anchors);
        parser.parse(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()));
        // The parser and the anchor map end with this lambda; the container lives on because the
        // pointer takes ownership of it.
        return std::unique_ptr<WRAPPABLE_GLYPH_CONTAINER>(parser.take_glyph_container());
    }();
    return *page;
}

void BM_help_layout_fifty_screens(benchmark::State& state)
{
    WRAPPABLE_GLYPH_LIST& glyphs = long_page().get_glyph_list();
    int16_t width = 600;
    for (auto _ : state) {
        // Another width each time: the same one would be no work at all.
        width = int16_t(width == 600 ? 601 : 600);
        glyphs.layout(RECTANGLE(0, 0, width, 400));
        benchmark::DoNotOptimize(glyphs.get_height());
    }
    state.counters["glyphs"] = double(glyphs.get_count());
    state.counters["height"] = double(glyphs.get_height());
    // At the limit the time might cover only part of the text, so the figure is refused.
    if (glyphs.get_height() >= WRAPPABLE_GLYPH_LIST::LAYOUT_HEIGHT)
        state.SkipWithError("the text is longer than a layout goes");
}
BENCHMARK(BM_help_layout_fifty_screens)->Unit(benchmark::kMillisecond);

// The peer: each word of the same text measured in its font, once.
void BM_help_layout_peer_measure_words(benchmark::State& state)
{
    WRAPPABLE_GLYPH_CONTAINER& page = long_page();
    for (auto _ : state) {
        int64_t total = 0;
        // Glyphs that are not text give a null cast and are skipped; the layout benchmark works on
        // this same page.
        for (int32_t i = 0; i < page.get_glyph_count(); ++i)
            if (auto* text = dynamic_cast<TEXT_GLYPH*>(page.get_glyph(i)))
                total += text->get_font()->measure_text_width(text->get_text(), /*all_advances=*/true);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_help_layout_peer_measure_words)->Unit(benchmark::kMillisecond);

// The strings repeat the function names that BENCHMARK registers, and the compiler does not check
// them: rename both together.
const BENCH_FIGURE figures[] = {
    { "keyword search over 200 help pages", "BM_help_keyword_search", "reading the same files",
        "BM_help_keyword_search_peer_read_files" },
    { "layout of a text fifty screens long", "BM_help_layout_fifty_screens", "measuring its words",
        "BM_help_layout_peer_measure_words" },
};

} // namespace

TQ_BENCH_MAIN(figures)
