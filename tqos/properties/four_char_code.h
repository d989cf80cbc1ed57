#pragma once
#include <cstdint>

// A four-character code from its four characters, the first the most
// significant byte: four_char_code("valu") is the code written 'valu'.
// (Multi-character literals would do the same but draw a warning.)
constexpr uint32_t four_char_code(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8
        | uint32_t(uint8_t(text[3]));
}
