#include "database/code/files/mended_values.h"

#include <algorithm>
#include <cstdio>

namespace {

// What a load tells of a kind of change: the file it was read from (null:
// the main file), then a sentence for one and one for many, whose %u is
// the count.
struct MENDED_VALUE_WORDS {
    const char* file;
    const char* one;
    const char* many;
};

// By MENDED_VALUE.
constexpr MENDED_VALUE_WORDS words[] = {
    { "people_db.dat",
        "a contract names its employer's kind with a byte other than 0 (a club) or 1 (a nation). It is read as a "
        "contract with a nation, as a save writes it; a person keeps a nation's contract only as its manager.",
        "%u contracts name their employer's kind with a byte other than 0 (a club) or 1 (a nation). Each is read "
        "as a contract with a nation, as a save writes it; a person keeps a nation's contract only as its "
        "manager." },
    { nullptr,
        "a club or nation names its own kind with a byte other than 0 for a club or 1 for a nation. It is read as "
        "its own, so that the contracts with it keep it for their employer once saved.",
        "%u clubs or nations name their own kind with a byte other than 0 for a club or 1 for a nation. Each is "
        "read as its own, so that the contracts with it keep it for their employer once saved." },
};
static_assert(std::size(words) == size_t(MENDED_VALUE::COUNT), "words for every mended value");

} // namespace

void MENDED_VALUES::clear()
{
    std::fill(std::begin(counts), std::end(counts), 0u);
}

std::vector<std::string> MENDED_VALUES::describe(const char* main_file) const
{
    std::vector<std::string> sentences;
    for (size_t i = 0; i < std::size(words); ++i) {
        if (counts[i] == 0)
            continue;
        char sentence[400];
        std::snprintf(sentence, sizeof sentence, counts[i] == 1 ? words[i].one : words[i].many, unsigned(counts[i]));
        sentences.push_back(std::string(words[i].file ? words[i].file : main_file) + ": " + sentence);
    }
    return sentences;
}
