#pragma once
#include <cstdint>

// One 32-bit colour word, as a type-4 value holds it. The word 0 is the
// default colour. The toolkit gives the word its channels; this layer only
// carries it.
class COLOUR {
public:
    constexpr COLOUR() = default;
    constexpr explicit COLOUR(uint32_t word) : word(word) { }

    constexpr uint32_t get_word() const { return word; }
    constexpr bool operator==(const COLOUR&) const = default;

private:
    uint32_t word = 0;
};
