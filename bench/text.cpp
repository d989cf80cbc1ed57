// The text type against the standard library, in the same run.
#include "bench/bench_main.h"
#include "tqos/text/common_string_heap.h"
#include "tqos/text/string.h"
#include "tqos/text/translation.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <vector>

static constexpr int32_t TEXT_COUNT = 1000;

static std::u16string sample_text(int32_t i)
{
    std::u16string text = u"Sporting Club de Portugal ";
    for (char c : std::to_string(i))
        text += char16_t(c);
    return text;
}

// [SECTION] Copy: a shared record against a fresh buffer per copy.

static void string_copy(benchmark::State& state)
{
    std::vector<STRING> sources;
    for (int32_t i = 0; i < TEXT_COUNT; ++i) {
        const std::u16string text = sample_text(i);
        sources.emplace_back(text.data(), int32_t(text.size()));
    }
    for (auto _ : state) {
        std::vector<STRING> copies(sources);
        benchmark::DoNotOptimize(copies.data());
    }
}
BENCHMARK(string_copy);

static void u16string_copy(benchmark::State& state)
{
    std::vector<std::u16string> sources;
    for (int32_t i = 0; i < TEXT_COUNT; ++i)
        sources.push_back(sample_text(i));
    for (auto _ : state) {
        std::vector<std::u16string> copies(sources);
        benchmark::DoNotOptimize(copies.data());
    }
}
BENCHMARK(u16string_copy);

// [SECTION] Append: short texts built a piece at a time.

static void string_append(benchmark::State& state)
{
    const STRING piece("name, ");
    for (auto _ : state) {
        STRING text;
        for (int32_t i = 0; i < 100; ++i) {
            text += piece;
            text += u'x';
        }
        benchmark::DoNotOptimize(text.get_chars());
    }
}
BENCHMARK(string_append);

static void u16string_append(benchmark::State& state)
{
    const std::u16string piece = u"name, ";
    for (auto _ : state) {
        std::u16string text;
        for (int32_t i = 0; i < 100; ++i) {
            text += piece;
            text += u'x';
        }
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(u16string_append);

// [SECTION] Long texts: a document built one unit at a time, well past the
// scratch slots (an XML settings document or an escaped description).

static void string_append_long(benchmark::State& state)
{
    for (auto _ : state) {
        STRING text;
        for (int32_t i = 0; i < 60000; ++i)
            text += char16_t(u'a' + i % 26);
        benchmark::DoNotOptimize(text.get_chars());
    }
}
BENCHMARK(string_append_long)->Unit(benchmark::kMillisecond);

static void u16string_append_long(benchmark::State& state)
{
    for (auto _ : state) {
        std::u16string text;
        for (int32_t i = 0; i < 60000; ++i)
            text += char16_t(u'a' + i % 26);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(u16string_append_long)->Unit(benchmark::kMillisecond);

// [SECTION] Compare: equal-length texts that differ at the end.

static void string_compare(benchmark::State& state)
{
    std::vector<STRING> texts;
    for (int32_t i = 0; i < TEXT_COUNT; ++i) {
        const std::u16string text = sample_text(i % 10 + 100);
        texts.emplace_back(text.data(), int32_t(text.size()));
    }
    for (auto _ : state) {
        int32_t below = 0;
        for (int32_t i = 1; i < TEXT_COUNT; ++i)
            below += texts[size_t(i - 1)].compare(texts[size_t(i)]) < 0;
        benchmark::DoNotOptimize(below);
    }
}
BENCHMARK(string_compare);

static void u16string_compare(benchmark::State& state)
{
    std::vector<std::u16string> texts;
    for (int32_t i = 0; i < TEXT_COUNT; ++i)
        texts.push_back(sample_text(i % 10 + 100));
    for (auto _ : state) {
        int32_t below = 0;
        for (int32_t i = 1; i < TEXT_COUNT; ++i)
            below += texts[size_t(i - 1)].compare(texts[size_t(i)]) < 0;
        benchmark::DoNotOptimize(below);
    }
}
BENCHMARK(u16string_compare);

// [SECTION] Translate and fill: 100,000 short literals, each looked up in a
// small language table (every lookup hits) and filled with two arguments.

static constexpr int32_t LITERAL_COUNT = 100000;

static const char* const BENCH_LITERALS[] = {
    "<%number#1> goals in <%number#2> games",
    "Signed for <%string#1> on <%number#2>",
    "Capacity: <%number#1> (<%number#2> seated)",
    "Round <%number#1> of <%number#2>[comment - cup stage]",
    "<%string#1> won <%number#2> trophies",
    "Age <%number#1>, <%number#2> caps",
    "Contract ends in <%number#1-text> years and <%number#2> days",
    "<%number#1-nth> of <%number#2>",
};

static void fill_language_table(bool translated)
{
    COMMON_STRING_DICTIONARY<char16_t>& table = get_translation_table();
    table.clear();
    if (!translated)
        return;
    for (const char* literal : BENCH_LITERALS) {
        const STRING key(literal);
        // Most translations carry no comment; the one of the cup stage keeps
        // its key's, so that hit pays for stripping it.
        STRING text(key);
        text += " (DE)";
        table.add_variant(table.add_key(key.get_chars(), key.get_length()), text.get_chars(), text.get_length(), 1);
    }
}

static void translate_and_fill(benchmark::State& state, bool translated)
{
    fill_language_table(translated);
    const STRING club("Sporting Club de Portugal");
    constexpr int32_t literal_kinds = int32_t(std::size(BENCH_LITERALS));
    for (auto _ : state) {
        int32_t total_length = 0;
        for (int32_t i = 0; i < LITERAL_COUNT; ++i) {
            STRING text;
            text.assign_translated(BENCH_LITERALS[i % literal_kinds]);
            text.substitute_number(1, i % 40).substitute_string(1, club).substitute_number(2, i);
            total_length += text.get_length();
        }
        benchmark::DoNotOptimize(total_length);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * LITERAL_COUNT);
    get_translation_table().clear();
}

static void string_translate_and_fill(benchmark::State& state)
{
    translate_and_fill(state, /*translated=*/true);
}
BENCHMARK(string_translate_and_fill)->Unit(benchmark::kMillisecond);

// The same literals with no language loaded: each lookup misses and the
// English text (with its comments stripped) is made afresh.
static void string_translate_and_fill_untranslated(benchmark::State& state)
{
    translate_and_fill(state, /*translated=*/false);
}
BENCHMARK(string_translate_and_fill_untranslated)->Unit(benchmark::kMillisecond);

// The peer: the same texts filled with std::u16string, each tag found and
// replaced by its value's digits (or the club), with nothing to translate
// and no comments to strip.
static void replace_tag(std::u16string& text, std::u16string_view key, const std::u16string& value)
{
    for (size_t start = text.find(key); start != std::u16string::npos; start = text.find(key, start)) {
        const size_t end = text.find_first_of(u">]", start + key.size());
        text.replace(start - 2, end - start + 3, value);
        start = start - 2 + value.size();
    }
}

static std::u16string digits(int32_t value)
{
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

static void u16string_fill(benchmark::State& state)
{
    std::vector<std::u16string> literals;
    for (const char* literal : BENCH_LITERALS)
        literals.emplace_back(literal, literal + std::char_traits<char>::length(literal));
    const std::u16string club = u"Sporting Club de Portugal";
    for (auto _ : state) {
        int32_t total_length = 0;
        for (int32_t i = 0; i < LITERAL_COUNT; ++i) {
            std::u16string text = literals[size_t(i) % literals.size()];
            replace_tag(text, u"number#1", digits(i % 40));
            replace_tag(text, u"string#1", club);
            replace_tag(text, u"number#2", digits(i));
            total_length += int32_t(text.size());
        }
        benchmark::DoNotOptimize(total_length);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * LITERAL_COUNT);
}
BENCHMARK(u16string_fill)->Unit(benchmark::kMillisecond);

static const BENCH_FIGURE figures[] = {
    { "STRING: copy 1,000 texts", "string_copy", "std::u16string", "u16string_copy" },
    { "STRING: append a piece at a time", "string_append", "std::u16string", "u16string_append" },
    { "STRING: append 60,000 units", "string_append_long", "std::u16string", "u16string_append_long" },
    { "STRING: compare 1,000 texts", "string_compare", "std::u16string", "u16string_compare" },
    { "STRING: translate and fill 100,000 literals", "string_translate_and_fill",
        "std::u16string find and replace", "u16string_fill" },
    { "STRING: fill 100,000 untranslated literals", "string_translate_and_fill_untranslated",
        "std::u16string find and replace", "u16string_fill" },
};

TQ_BENCH_MAIN(figures)
