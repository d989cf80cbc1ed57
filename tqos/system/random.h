#pragma once
#include "tqos/system/stream.h"

#include <cstdint>

// The system's pseudo-random numbers: a Mersenne Twister (MT19937) per
// generator, seedable so that a run (and a test) can be replayed.

// The two seeds last given to a generator, kept below SEED_LIMIT.
// Stream form: seed 1, seed 2, 32 bits each in the stream's byte order.
class RANDOM_SEED : public STREAMABLE {
public:
    static constexpr uint32_t SEED_LIMIT = 100000;

    RANDOM_SEED() = default;
    RANDOM_SEED(uint32_t seed_1, uint32_t seed_2) : seed_1(seed_1), seed_2(seed_2) { }
    ~RANDOM_SEED() override;

    bool write(OUTPUT_STREAM& stream) const override;
    // Both seeds change only when both were read.
    bool read(INPUT_STREAM& stream) override;

    bool operator==(const RANDOM_SEED& other) const { return seed_1 == other.seed_1 && seed_2 == other.seed_2; }

    uint32_t seed_1 = 0;
    uint32_t seed_2 = 0;
};

// The generator's state is seeded, twisted and tempered as in the published
// MT19937; what is this system's own is the order within a block: after each
// twist the values are taken from the top of the state down, state[623]
// first and state[0] last. A generator's sequence is therefore each block of
// the standard MT19937 output, reversed.
//
// Its stream form is its seeds only (as RANDOM_SEED); reading replaces the
// stored seeds and leaves the state alone, so a reader that wants the
// sequence back calls set_seeds with them.
class RANDOM : public STREAMABLE {
public:
    static constexpr int32_t STATE_SIZE = 624;

    // Seeded from the C library's generator, itself seeded once per run from
    // the time of day.
    RANDOM();
    ~RANDOM() override;

    // Stores both seeds reduced modulo SEED_LIMIT, but seeds the state from
    // seed_2 as passed in: the stored seeds describe this sequence only when
    // seed_2 was below the limit.
    void set_seeds(uint32_t seed_1, uint32_t seed_2);
    const RANDOM_SEED& get_seeds() const { return seeds; }

    // A whole number 0 .. n - 1, for 1 <= n < 2^30; n below 1 answers 0.
    // Every call takes one value from the sequence.
    int32_t random(int32_t n);
    // random(1000000) * x * 0.000001: [0, x) on a grid of x / 1000000.
    double random_fraction(double x);

    // The next tempered 32-bit value of the sequence, all bits.
    uint32_t next_value();

    bool write(OUTPUT_STREAM& stream) const override;
    bool read(INPUT_STREAM& stream) override;

private:
    void seed_state(uint32_t seed);
    void make_block();

    uint32_t state[STATE_SIZE] = {};
    // Values left in the current block; a new block is made below 1.
    int32_t index = 0;
    RANDOM_SEED seeds;
};

// The one program-wide generator. It differs from RANDOM only in its seeds,
// taken from the tick count when it is made, so it can start in 569 states
// only.
class GLOBAL_RANDOM : public RANDOM {
public:
    GLOBAL_RANDOM();
    ~GLOBAL_RANDOM() override;
};

// The global generator, made before the program starts.
GLOBAL_RANDOM& get_global_random();
