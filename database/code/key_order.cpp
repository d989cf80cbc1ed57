#include "database/code/key_order.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <numeric>
#include <utility>

namespace {

// At most 2048 counters of 4 bytes: a histogram stays in the first-level
// cache, and a pass writes to few enough places at once to keep them there.
constexpr int MAXIMUM_DIGIT_BITS = 11;

constexpr int PART_COUNT = 4;

// The parts of a key, the most significant first.
struct KEY_PARTS {
    uint32_t value[PART_COUNT];

    explicit KEY_PARTS(const ORDER_KEY& key)
        : value { uint32_t(key.high >> 32), uint32_t(key.high), uint32_t(key.low >> 32), uint32_t(key.low) }
    {
    }
};

// How the keys are narrowed: each part the sort looks at is made relative
// to its smallest value and takes only the bits its spread needs, packed
// below the parts before it. Order is kept, since each part stays below
// 2^width.
struct KEY_PACKING {
    uint32_t smallest[PART_COUNT] = { UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX };
    uint32_t largest[PART_COUNT] = {};
    int width[PART_COUNT] = {};
    int parts_used = PART_COUNT;
    int total_width = 0;

    void include(const KEY_PARTS& parts)
    {
        for (int i = 0; i < PART_COUNT; ++i) {
            smallest[i] = std::min(smallest[i], parts.value[i]);
            largest[i] = std::max(largest[i], parts.value[i]);
        }
    }
    // After every key was included: the first `used` parts are packed.
    void finish(int used)
    {
        parts_used = used;
        total_width = 0;
        for (int i = 0; i < parts_used; ++i) {
            width[i] = int(std::bit_width(largest[i] - smallest[i]));
            total_width += width[i];
        }
    }
    uint64_t pack(const KEY_PARTS& parts) const
    {
        uint64_t packed = 0;
        for (int i = 0; i < parts_used; ++i)
            packed = packed << width[i] | uint32_t(parts.value[i] - smallest[i]);
        return packed;
    }
};

// Sorts by bits [first_bit, first_bit + width) of the values, least
// significant digit first; each pass is stable, so the order the earlier
// passes made holds among values with equal digits.
void radix_sort(std::vector<uint64_t>& values, int first_bit, int width)
{
    if (width <= 0)
        return;
    const int passes = (width + MAXIMUM_DIGIT_BITS - 1) / MAXIMUM_DIGIT_BITS;
    const int digit_bits = (width + passes - 1) / passes;
    const uint64_t digit_mask = (uint64_t(1) << digit_bits) - 1;
    std::vector<uint64_t> spare(values.size());
    std::vector<uint32_t> counts(size_t(1) << digit_bits);
    for (int pass = 0; pass < passes; ++pass) {
        const int shift = first_bit + pass * digit_bits;
        std::fill(counts.begin(), counts.end(), 0);
        for (const uint64_t value : values)
            ++counts[size_t(value >> shift & digit_mask)];
        // A digit every value shares would move nothing.
        if (std::find(counts.begin(), counts.end(), uint32_t(values.size())) != counts.end())
            continue;
        uint32_t start = 0;
        for (uint32_t& count : counts)
            start += std::exchange(count, start);
        for (const uint64_t value : values)
            spare[counts[size_t(value >> shift & digit_mask)]++] = value;
        values.swap(spare);
    }
}

} // namespace

void sort_packed_keys(std::vector<uint64_t>& values, int position_width, int key_width)
{
    radix_sort(values, position_width, key_width);
}

std::vector<uint32_t> positions_in_key_order(const std::vector<ORDER_KEY>& keys)
{
    const size_t count = keys.size();
    std::vector<uint32_t> positions(count);
    if (count == 0)
        return positions;

    // Keys that come in order of their last part (the people file's
    // persons come in unique-id order) need not be sorted by it: the
    // position, which breaks ties, already orders them so.
    KEY_PACKING packing;
    bool in_last_part_order = true;
    uint32_t previous_last_part = 0;
    for (const ORDER_KEY& key : keys) {
        const KEY_PARTS parts(key);
        packing.include(parts);
        in_last_part_order = in_last_part_order && parts.value[PART_COUNT - 1] >= previous_last_part;
        previous_last_part = parts.value[PART_COUNT - 1];
    }
    packing.finish(in_last_part_order ? PART_COUNT - 1 : PART_COUNT);
    const int key_width = packing.total_width;
    const int position_width = int(std::bit_width(uint64_t(count - 1)));
    if (key_width + position_width > 64) {
        std::iota(positions.begin(), positions.end(), 0u);
        std::stable_sort(positions.begin(), positions.end(),
            [&keys](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
        return positions;
    }

    // The position fills the lowest bits: it carries the key's place
    // through the sort, and as the least significant part of the value it
    // breaks ties the stable way.
    std::vector<uint64_t> values(count);
    for (size_t i = 0; i < count; ++i) {
        values[i] = packing.pack(KEY_PARTS(keys[i])) << position_width | i;
    }
    radix_sort(values, position_width, key_width);
    const uint64_t position_mask = (uint64_t(1) << position_width) - 1;
    for (size_t i = 0; i < count; ++i)
        positions[i] = uint32_t(values[i] & position_mask);
    return positions;
}
