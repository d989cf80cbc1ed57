#pragma once
#include <cstdint>

// Flag fields that share one byte: a setter of one flag reads and writes
// its own bits and keeps the others.

inline bool has_flag_bits(uint8_t flags, uint8_t bits)
{
    return (flags & bits) != 0;
}

inline uint8_t with_flag_bits(uint8_t flags, uint8_t bits, bool set)
{
    return set ? uint8_t(flags | bits) : uint8_t(flags & ~bits);
}
