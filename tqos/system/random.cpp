#include "tqos/system/random.h"

#include "tqos/platform/clock.h"

#include <cstdlib>
#include <ctime>

// [SECTION] RANDOM_SEED

RANDOM_SEED::~RANDOM_SEED() = default;

bool RANDOM_SEED::write(OUTPUT_STREAM& stream) const
{
    return stream.write_unsigned_long(seed_1) && stream.write_unsigned_long(seed_2);
}

bool RANDOM_SEED::read(INPUT_STREAM& stream)
{
    uint32_t first = 0;
    uint32_t second = 0;
    if (!stream.read_unsigned_long(first) || !stream.read_unsigned_long(second))
        return false;
    seed_1 = first;
    seed_2 = second;
    return true;
}

// [SECTION] MT19937

static constexpr int32_t MIDDLE_DISTANCE = 397;
static constexpr uint32_t SEEDING_MULTIPLIER = 1812433253u;
static constexpr uint32_t TWIST_MATRIX = 0x9908B0DFu;
static constexpr uint32_t UPPER_BIT = 0x80000000u;
static constexpr uint32_t LOWER_BITS = 0x7FFFFFFFu;

static uint32_t tempered(uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

static uint32_t twisted(uint32_t upper_source, uint32_t lower_source, uint32_t far_word)
{
    const uint32_t y = (upper_source & UPPER_BIT) | (lower_source & LOWER_BITS);
    return far_word ^ (y >> 1) ^ ((y & 1u) ? TWIST_MATRIX : 0u);
}

void RANDOM::seed_state(uint32_t seed)
{
    state[0] = seed;
    for (int32_t i = 1; i < STATE_SIZE; ++i)
        state[i] = SEEDING_MULTIPLIER * (state[i - 1] ^ (state[i - 1] >> 30)) + uint32_t(i);
    make_block();
}

// The standard twist, in place and in index order (the words past 227 use
// words already twisted in this block, as the published algorithm does).
void RANDOM::make_block()
{
    for (int32_t i = 0; i < STATE_SIZE; ++i) {
        const int32_t next = (i + 1) % STATE_SIZE;
        const int32_t far = (i + MIDDLE_DISTANCE) % STATE_SIZE;
        state[i] = twisted(state[i], state[next], state[far]);
    }
    index = STATE_SIZE;
}

uint32_t RANDOM::next_value()
{
    if (index < 1)
        make_block();
    --index;
    return tempered(state[index]);
}

// [SECTION] RANDOM

// The C library's generator only picks the seeds of new generators; it is
// seeded once, by the first generator of the run.
static bool c_library_generator_seeded = false;

RANDOM::RANDOM()
{
    if (!c_library_generator_seeded) {
        srand(unsigned(time(nullptr)));
        c_library_generator_seeded = true;
    }
    const uint32_t first = uint32_t(rand()) % RANDOM_SEED::SEED_LIMIT;
    const uint32_t second = uint32_t(rand()) % RANDOM_SEED::SEED_LIMIT;
    set_seeds(second, first);
}

RANDOM::~RANDOM() = default;

void RANDOM::set_seeds(uint32_t seed_1, uint32_t seed_2)
{
    seeds.seed_1 = seed_1 % RANDOM_SEED::SEED_LIMIT;
    seeds.seed_2 = seed_2 % RANDOM_SEED::SEED_LIMIT;
    seed_state(seed_2);
}

int32_t RANDOM::random(int32_t n)
{
    // Only the low 31 bits are used, scaled to 0 .. n - 1 by a multiply
    // rather than a remainder.
    const uint64_t value = next_value() & LOWER_BITS;
    if (n < 1)
        return 0;
    return int32_t((value * 2u * uint64_t(n)) >> 32);
}

double RANDOM::random_fraction(double x)
{
    return double(random(1000000)) * x * 0.000001;
}

bool RANDOM::write(OUTPUT_STREAM& stream) const
{
    return seeds.write(stream);
}

bool RANDOM::read(INPUT_STREAM& stream)
{
    return seeds.read(stream);
}

// [SECTION] GLOBAL_RANDOM

GLOBAL_RANDOM::GLOBAL_RANDOM()
{
    const uint32_t first = get_tick_count() % 569u;
    const uint32_t second = get_tick_count() % 270u;
    set_seeds(second, first);
    random(123); // drawn and dropped: the sequence starts at its second value
}

GLOBAL_RANDOM::~GLOBAL_RANDOM() = default;

GLOBAL_RANDOM& get_global_random()
{
    // Made on first use, so a global constructor elsewhere may draw from it
    // safely; the reference below makes sure that is before the program
    // starts.
    static GLOBAL_RANDOM generator;
    return generator;
}

[[maybe_unused]] static GLOBAL_RANDOM& global_random_at_start = get_global_random();
