#include "database/code/files/mended_values.h"

#include <algorithm>
#include <cstdio>

namespace {

// What a load tells of a kind of change: a sentence for one and one for
// many, whose %u is the count.
struct MENDED_VALUE_WORDS {
    const char* one;
    const char* many;
};

// By MENDED_VALUE.
constexpr MENDED_VALUE_WORDS words[] = {
    { "people_db.dat: a contract names its employer's kind with a byte other than 0 (a club) or 1 (a nation). It "
      "is read as a contract with a nation, as a save writes it; a person keeps a nation's contract only as its "
      "manager.",
        "people_db.dat: %u contracts name their employer's kind with a byte other than 0 (a club) or 1 (a "
        "nation). Each is read as a contract with a nation, as a save writes it; a person keeps a nation's "
        "contract only as its manager." },
};
static_assert(std::size(words) == size_t(MENDED_VALUE::COUNT), "words for every mended value");

} // namespace

void MENDED_VALUES::clear()
{
    std::fill(std::begin(counts), std::end(counts), 0u);
}

std::vector<std::string> MENDED_VALUES::describe() const
{
    std::vector<std::string> sentences;
    for (size_t i = 0; i < std::size(words); ++i) {
        if (counts[i] == 0)
            continue;
        char sentence[400];
        std::snprintf(sentence, sizeof sentence, counts[i] == 1 ? words[i].one : words[i].many, unsigned(counts[i]));
        sentences.push_back(sentence);
    }
    return sentences;
}
