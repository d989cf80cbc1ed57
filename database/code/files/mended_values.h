#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What a load took otherwise than its file held it, so that a save writes
// back what the load took and the next load takes it the same way: a byte
// the reader would take in one sense and the writer write in another is
// read as the writer will write it. The records note each change as they
// read; once the load has read everything it tells each kind of change
// that happened, once, with how many times, among its warnings.
enum class MENDED_VALUE : uint8_t {
    // A contract's employer kind that is neither 0 (a club) nor 1 (a
    // nation): the contract is linked to a nation, and a save writes the
    // nation's kind.
    CONTRACT_EMPLOYER_KIND,
    // A club's or a nation's own kind that is not its class's (0 for a
    // club, 1 for a nation): its contracts and teams take its kind for
    // theirs, which a save writes and the next load links by.
    CONTAINER_KIND,
    COUNT
};

class MENDED_VALUES {
public:
    void note(MENDED_VALUE what)
    {
        uint32_t& count = counts[uint8_t(what)];
        if (count < UINT32_MAX)
            ++count;
    }
    uint32_t count_of(MENDED_VALUE what) const { return counts[uint8_t(what)]; }
    void clear();
    // A sentence for each kind noted, in the order of the kinds, naming
    // the file it was read from (the main file by `main_file`).
    std::vector<std::string> describe(const char* main_file) const;

private:
    uint32_t counts[uint8_t(MENDED_VALUE::COUNT)] = {};
};
