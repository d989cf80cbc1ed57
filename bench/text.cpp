// The text type against the standard library, in the same run.
#include "tqos/text/string.h"

#include <benchmark/benchmark.h>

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
