/*
 * Tests and changes bits through masks; bits outside the mask keep their values, except that
 * set_bits replaces the whole word.
 */
#pragma once
#include <cstdint>

// The system's named bit-set value: one 32-bit word.
class FLAGS {
public:
    constexpr FLAGS() = default;
    constexpr explicit FLAGS(uint32_t initial) : bits(initial) { }

    constexpr uint32_t get_bits() const { return bits; }
    constexpr void set_bits(uint32_t value) { bits = value; }
    // One shared bit is enough: bits 4 with mask 6 gives true, and mask 0 gives false.
    constexpr bool is_set(uint32_t mask) const { return (bits & mask) != 0; }
    constexpr void set(uint32_t mask) { bits |= mask; }
    constexpr void clear(uint32_t mask) { bits &= ~mask; }
    constexpr void set(uint32_t mask, bool on) { on ? set(mask) : clear(mask); }

    constexpr bool operator==(const FLAGS&) const = default;

protected:
    uint32_t bits = 0;
};
