#include "database/code/key_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// The order a plain stable sort by comparison gives: what the packed radix
// sort must reproduce exactly, ties included.
std::vector<uint32_t> compared_order(const std::vector<ORDER_KEY>& keys)
{
    std::vector<uint32_t> positions(keys.size());
    std::iota(positions.begin(), positions.end(), 0u);
    std::stable_sort(positions.begin(), positions.end(), [&keys](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
    return positions;
}

ORDER_KEY key_of(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth)
{
    return ORDER_KEY { uint64_t(first) << 32 | second, uint64_t(third) << 32 | fourth };
}

// Keys whose four parts each take `spread` values from a random base, from a
// fixed seed; `last_part_rising` gives the last parts in rising order, as
// the people file's persons come in unique-id order.
std::vector<ORDER_KEY> random_keys(size_t count, const uint32_t (&spread)[4], bool last_part_rising, uint32_t seed)
{
    std::mt19937 random(seed);
    uint32_t base[4];
    for (uint32_t& part : base)
        part = random();
    std::vector<ORDER_KEY> keys(count);
    uint32_t rising = base[3];
    for (ORDER_KEY& key : keys) {
        uint32_t parts[4];
        for (int i = 0; i < 4; ++i)
            parts[i] = base[i] + (spread[i] > 1 ? uint32_t(random() % spread[i]) : 0);
        if (last_part_rising) {
            rising += spread[3] > 1 ? uint32_t(random() % 3) : 0;
            parts[3] = rising;
        }
        key = key_of(parts[0], parts[1], parts[2], parts[3]);
    }
    return keys;
}

} // namespace

TEST(KEY_ORDER, small_tables_come_out_in_key_order_with_ties_in_their_first_order)
{
    struct CASE {
        const char* name;
        std::vector<ORDER_KEY> keys;
        std::vector<uint32_t> order;
    };
    const CASE cases[] = {
        { "no keys", {}, {} },
        { "one key", { key_of(5, 5, 5, 5) }, { 0 } },
        { "the high word decides before the low word",
            { key_of(0, 2, 0, 0), key_of(0, 1, 9, 9), key_of(0, 1, 9, 8) }, { 2, 1, 0 } },
        { "each part counts unsigned, the most significant first",
            { key_of(0x80000000u, 0, 0, 0), key_of(0x7FFFFFFFu, 0xFFFFFFFFu, 0, 0), key_of(0, 0, 1, 0),
                key_of(0, 0, 0, 0xFFFFFFFFu) },
            { 3, 2, 1, 0 } },
        { "equal keys keep their order",
            { key_of(1, 1, 1, 1), key_of(0, 0, 0, 0), key_of(1, 1, 1, 1), key_of(0, 0, 0, 0) }, { 1, 3, 0, 2 } },
        { "every key the same", { key_of(7, 7, 7, 7), key_of(7, 7, 7, 7), key_of(7, 7, 7, 7) }, { 0, 1, 2 } },
        // The last parts rise, so only the other parts are sorted by; the
        // first order must still settle the ties.
        { "last parts already rising",
            { key_of(0, 0, 2, 10), key_of(0, 0, 1, 11), key_of(0, 0, 2, 11), key_of(0, 0, 1, 12) }, { 1, 3, 0, 2 } },
        { "last parts rising with repeats", { key_of(0, 0, 2, 10), key_of(0, 0, 1, 10), key_of(0, 0, 2, 10) },
            { 1, 0, 2 } },
        { "the extremes of every part",
            { key_of(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu), key_of(0, 0, 0, 0),
                key_of(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFEu) },
            { 1, 2, 0 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(positions_in_key_order(c.keys), c.order);
        EXPECT_EQ(compared_order(c.keys), c.order) << "the case itself is wrong";
    }
}

TEST(KEY_ORDER, large_tables_match_a_stable_comparison_sort_however_the_parts_spread)
{
    struct CASE {
        const char* name;
        uint32_t spread[4];
        bool last_part_rising;
    };
    // The spreads choose how many bits the packed key takes: from a few
    // (one digit pass) through several passes to more than a word holds,
    // where the sort compares instead.
    const CASE cases[] = {
        { "the people file's shape", { 1, 24, 10000, 1u << 20 }, true },
        { "the same, ids out of order", { 1, 24, 10000, 1u << 20 }, false },
        { "an empty slot among the persons", { 2, 24, 100, 1000 }, false },
        { "many ties", { 1, 3, 4, 5 }, false },
        { "parts spread over a digit's boundary", { 2048, 2049, 1, 4097 }, false },
        { "just fits beside the positions", { 1u << 15, 1, 1u << 15, 1u << 16 }, false },
        { "too wide for one word", { 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu }, false },
        { "too wide, last parts rising", { 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 3 }, true },
    };
    uint32_t seed = 1;
    for (const CASE& c : cases) {
        for (size_t count : { size_t(2), size_t(1000), size_t(70000) }) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(count) + " keys");
            const std::vector<ORDER_KEY> keys = random_keys(count, c.spread, c.last_part_rising, seed++);
            EXPECT_EQ(positions_in_key_order(keys), compared_order(keys));
        }
    }
}
