#pragma once
#include <cstdint>
#include <vector>

// ORDER_KEY: the key of one item of an order, worked out once. It is 128
// bits: the high word compares first, then the low word, both unsigned.
// Each word holds two 32-bit parts, the more significant in its upper half;
// a part made from a signed value has its sign bit flipped, so that
// unsigned order is signed order.
struct ORDER_KEY {
    uint64_t high = 0;
    uint64_t low = 0;

    bool operator<(const ORDER_KEY& other) const
    {
        return high != other.high ? high < other.high : low < other.low;
    }

    // A word of two parts made from signed values, `first` the more
    // significant.
    static uint64_t signed_word(int32_t first, int32_t second)
    {
        return uint64_t(uint32_t(first) ^ 0x80000000u) << 32 | uint64_t(uint32_t(second) ^ 0x80000000u);
    }
};

// The positions of the keys (0 to count - 1) in ascending key order. The
// order is stable: keys that are equal keep the order they came in, so the
// result never depends on how the sort went about it.
//
// Built for the large tables (the people file orders a quarter of a million
// persons): each of the four parts is made relative to its smallest value,
// and the parts are packed as tightly as their spread allows, together with
// the position, into one 64-bit word per key. A radix sort then takes one
// pass per 11 bits of packed key, over words that stay in the cache. Keys
// that come in order of their last part (the persons, coming in unique-id
// order, with the id last) are not sorted by that part at all: the
// position already orders them by it. Keys whose parts spread too widely
// for one word (over 2^64 combinations with the positions) are sorted by
// comparison instead. Memory: two words per key besides the answer.
std::vector<uint32_t> positions_in_key_order(const std::vector<ORDER_KEY>& keys);

// Sorts values that each hold a key in bits [position_width, position_width
// + key_width) above a position of their own in the bits below, by the key
// alone; the values must come in ascending position order, which equal
// keys then keep. Whatever lies above the key's bits must be the same in
// every value. The radix sort positions_in_key_order uses, for a caller
// that packed its keys itself: one pass per 11 bits of key.
void sort_packed_keys(std::vector<uint64_t>& values, int position_width, int key_width);
