#pragma once
// The peer of the record list's search by two words: every person's name
// as the list shows it, folded as the search folds it, tested for both
// words, with nothing kept between runs.

#include "database/code/database_table.h"
#include "database/code/records/people/person.h"
#include "database/editor/filters/db_record_filter.h"
#include "tqos/text/string.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Times the loop over `people` for `first_word` and `second_word` (folded
// once, before the timing) and counts the people found.
inline void run_plain_two_word_loop(
    benchmark::State& state, const DATABASE_TABLE<PERSON>& people, const std::u16string& first_word,
    const std::u16string& second_word)
{
    const std::u16string first = search_fold(STRING(first_word.c_str()), /*case_sensitive=*/false).to_u16string();
    const std::u16string second = search_fold(STRING(second_word.c_str()), /*case_sensitive=*/false).to_u16string();
    std::vector<int32_t> found;
    for (auto _ : state) {
        found.clear();
        for (int32_t i = 0; i < people.get_count(); ++i) {
            const PERSON* person = people.get(i);
            if (!person)
                continue;
            STRING shown;
            person->render(shown, "reversed");
            const std::u16string folded = search_fold(shown, /*case_sensitive=*/false).to_u16string();
            if (folded.find(first) != std::u16string::npos && folded.find(second) != std::u16string::npos)
                found.push_back(i);
        }
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["entries"] = double(found.size());
}
