/*
 * Checks a seeded generator draw by draw against std::mt19937, and checks how its seeds are
 * reduced, streamed and taken from the clock. Expected draws depend on the second seed alone.
 * Where raw values are needed beside scaled ones, a twin with equal seeds supplies them, so both
 * must take the same number of draws. The stored seed pair and the running state are checked
 * separately, because setting seeds changes both while reading a stream changes only the pair.
 */
#include "tqos/system/random.h"

#include "tqos/platform/clock.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

// The standard MT19937 output (std::mt19937 as the reference) cut into
// blocks of 624 with each block reversed: the order this system draws in.
static std::vector<uint32_t> expected_values(uint32_t seed, int32_t blocks)
{
    std::mt19937 reference(seed);
    std::vector<uint32_t> values;
    for (int32_t block = 0; block < blocks; ++block) {
        std::vector<uint32_t> one(RANDOM::STATE_SIZE);
        for (uint32_t& value : one)
            value = reference();
        // The last of 624 outputs comes first, so values[0] is the reference's 624th output and
        // values[624] its 1248th.
        values.insert(values.end(), one.rbegin(), one.rend());
    }
    return values;
}

static RANDOM seeded(uint32_t seed_1, uint32_t seed_2)
{
    RANDOM generator;
    generator.set_seeds(seed_1, seed_2);
    return generator;
}

TEST(RANDOM, draws_each_standard_block_from_the_top_down)
{
    for (uint32_t seed : { 0u, 1u, 5489u, 99999u, 4000000000u }) {
        SCOPED_TRACE(seed);
        RANDOM generator = seeded(7, seed);
        const std::vector<uint32_t> expected = expected_values(seed, 2);
        // The first value is the tempered state[623], the 624th state[0];
        // the 625th makes a new block first.
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(generator.next_value(), expected[i]) << "value " << i;
    }
}

TEST(RANDOM, stores_seeds_reduced_but_seeds_the_state_from_seed_2_as_given)
{
    RANDOM generator = seeded(123456, 100005);
    // Both results are remainders modulo 100000: 123456 gives 23456 and 100005 gives 5.
    EXPECT_EQ(generator.get_seeds(), RANDOM_SEED(23456, 5));
    EXPECT_EQ(generator.next_value(), expected_values(100005, 1)[0]);
    // Guards the check above: if seeds 100005 and 5 began alike, it could not tell which one
    // filled the state.
    EXPECT_NE(expected_values(100005, 1)[0], expected_values(5, 1)[0]);

    RANDOM small = seeded(99999, 42);
    EXPECT_EQ(small.get_seeds(), RANDOM_SEED(99999, 42));
}

// The seeds a generator reports give its sequence back, the constructor's
// own seeds included.
TEST(RANDOM, stored_seeds_replay_the_sequence)
{
    RANDOM original;
    // The constructor's seeds must already be below the limit. The state is filled from the
    // unreduced seed, so a larger one would be reported reduced and replay a different sequence.
    EXPECT_LT(original.get_seeds().seed_1, RANDOM_SEED::SEED_LIMIT);
    EXPECT_LT(original.get_seeds().seed_2, RANDOM_SEED::SEED_LIMIT);
    RANDOM replay = seeded(original.get_seeds().seed_1, original.get_seeds().seed_2);
    // 700 draws run past the first block of 624, so the replay also covers making a new block.
    for (int32_t i = 0; i < 700; ++i)
        ASSERT_EQ(original.random(1000), replay.random(1000)) << i;
}

TEST(RANDOM, scales_the_low_31_bits_by_multiplying)
{
    const std::vector<uint32_t> values = expected_values(2024, 1);
    const int32_t limits[] = { 1, 2, 6, 100, 123, 1000000, (1 << 30) - 1 };
    RANDOM generator = seeded(1, 2024);
    size_t next = 0;
    for (int32_t round = 0; round < 40; ++round) {
        for (int32_t n : limits) {
            const uint64_t low_bits = values[next++] & 0x7FFFFFFFu;
            // Doubling the 31-bit value makes the top half of the product the answer: 0x40000000
            // with n = 6 gives 0x300000000, which shifts down to 3. The doubled value stays below
            // 2^32, so the result stays below n.
            const int32_t expected = int32_t((low_bits * 2 * uint64_t(n)) >> 32);
            const int32_t drawn = generator.random(n);
            ASSERT_EQ(drawn, expected) << "n " << n;
            ASSERT_LT(drawn, n);
            ASSERT_GE(drawn, 0);
        }
    }
}

TEST(RANDOM, below_one_answers_zero_and_still_takes_a_value)
{
    RANDOM generator = seeded(1, 77);
    RANDOM twin = seeded(1, 77);
    for (int32_t n : { 0, -1, -1000000 }) {
        EXPECT_EQ(generator.random(n), 0);
        // One raw value is discarded per call, so the last comparison fails if random returns
        // early without drawing.
        twin.next_value();
    }
    EXPECT_EQ(generator.next_value(), twin.next_value());
}

TEST(RANDOM, fraction_is_a_millionth_grid_of_x)
{
    RANDOM generator = seeded(3, 31337);
    RANDOM twin = seeded(3, 31337);
    for (double x : { 1.0, 0.5, 250.0, -2.0 }) {
        const int32_t step = twin.random(1000000);
        // Compared exactly, so the order of the multiplications matters: another order could round
        // differently.
        EXPECT_EQ(generator.random_fraction(x), double(step) * x * 0.000001);
    }
    for (int32_t i = 0; i < 200; ++i) {
        const double value = generator.random_fraction(3.0);
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 3.0);
    }
}

TEST(RANDOM, writes_its_two_seeds)
{
    RANDOM generator = seeded(74565, 99999); // 0x00012345, 0x0001869F
    BYTES_STREAM stream;
    ASSERT_TRUE(generator.write(stream));
    EXPECT_EQ(stream.bytes, (std::vector<uint8_t> { 0x45, 0x23, 0x01, 0x00, 0x9F, 0x86, 0x01, 0x00 }));

    BYTES_STREAM swapped;
    swapped.set_swapped(true);
    ASSERT_TRUE(generator.write(swapped));
    EXPECT_EQ(swapped.bytes, (std::vector<uint8_t> { 0x00, 0x01, 0x23, 0x45, 0x00, 0x01, 0x86, 0x9F }));

    // 0 and 3 stop within the first seed, 4 and 7 within the second, so a failure in either must
    // be reported.
    for (size_t limit : { 0u, 3u, 4u, 7u }) {
        BYTES_STREAM failing;
        failing.write_limit = limit;
        EXPECT_FALSE(generator.write(failing)) << limit;
    }
}

TEST(RANDOM, reading_replaces_the_seeds_and_not_the_state)
{
    RANDOM generator = seeded(10, 20);
    RANDOM twin = seeded(10, 20);
    BYTES_STREAM stream({ 0x01, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00 });
    ASSERT_TRUE(generator.read(stream));
    EXPECT_EQ(generator.get_seeds(), RANDOM_SEED(1, 0x102));
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(generator.next_value(), twin.next_value());
}

TEST(RANDOM, truncated_seeds_leave_the_old_ones)
{
    // With 4 bytes the first seed is complete, yet it must not be stored without the second.
    for (size_t length : { 0u, 3u, 4u, 7u }) {
        SCOPED_TRACE(length);
        RANDOM generator = seeded(10, 20);
        BYTES_STREAM stream(std::vector<uint8_t>(length, 0xAB));
        EXPECT_FALSE(generator.read(stream));
        EXPECT_EQ(generator.get_seeds(), RANDOM_SEED(10, 20));
    }
}

TEST(RANDOM_SEED, stream_form)
{
    const RANDOM_SEED seed(0x04030201u, 0x08070605u);
    BYTES_STREAM stream;
    ASSERT_TRUE(seed.write(stream));
    EXPECT_EQ(stream.bytes, (std::vector<uint8_t> { 1, 2, 3, 4, 5, 6, 7, 8 }));

    RANDOM_SEED read_back;
    stream.seek(0);
    ASSERT_TRUE(read_back.read(stream));
    EXPECT_EQ(read_back, seed);
}


TEST(GLOBAL_RANDOM, seeds_from_the_tick_count_and_drops_one_value)
{
    SCOPED_CLOCK clock(1000);
    GLOBAL_RANDOM generator;
    EXPECT_EQ(generator.get_seeds(), RANDOM_SEED(1000 % 270, 1000 % 569));
    const std::vector<uint32_t> expected = expected_values(1000 % 569, 1);
    // Starts at 1 because the constructor has already used up expected[0].
    for (size_t i = 1; i < 10; ++i)
        EXPECT_EQ(generator.next_value(), expected[i]) << i;
}

TEST(GLOBAL_RANDOM, has_only_569_starting_states)
{
    GLOBAL_RANDOM* first = nullptr;
    GLOBAL_RANDOM* second = nullptr;
    {
        SCOPED_CLOCK clock(431);
        first = new GLOBAL_RANDOM;
    }
    {
        // This tick count is 4414, which leaves 431 modulo 569 as before, but 94 modulo 270
        // instead of 161. The stored pairs therefore differ while the draws agree.
        SCOPED_CLOCK clock(431 + 569 * 7);
        second = new GLOBAL_RANDOM;
    }
    EXPECT_NE(first->get_seeds(), second->get_seeds());
    for (int32_t i = 0; i < 50; ++i)
        EXPECT_EQ(first->random(1000), second->random(1000));
    delete first;
    delete second;
}

TEST(GLOBAL_RANDOM, one_global_generator)
{
    GLOBAL_RANDOM& global = get_global_random();
    EXPECT_EQ(&global, &get_global_random());
    // No clock is fixed here, so only the ranges of the remainders can be checked.
    EXPECT_LT(global.get_seeds().seed_1, 270u);
    EXPECT_LT(global.get_seeds().seed_2, 569u);
}
