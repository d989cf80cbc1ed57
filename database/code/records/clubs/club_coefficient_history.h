#pragma once
#include "database/code/forward.h"
#include "database/code/records/stored_fields.h"
#include "tqos/containers/loop_array.h"
#include "tqos/system/forward.h"

#include <cstdint>

// One season's continental coefficient of a club, in thousandths (1234
// stands for 1.234).
class UEFA_TEAM_YEAR_COEFFICIENT {
public:
    explicit UEFA_TEAM_YEAR_COEFFICIENT(int32_t value = 0) : thousandths(value) { }

    int32_t thousandths = 0;
};

// CLUB_COEFFICIENT_HISTORY: the continental coefficients a club earned in
// its last five seasons, oldest first, and their total as last computed.
// A club owns at most one; it travels inside the club's server body.
//
// Stream form: u8 first byte, u8 second byte, the total's float bit pattern
// (as a 32-bit integer), i32 total in thousandths, u8 count, then that many
// i32 thousandths, oldest first. Entries are appended in order, so a count
// above five keeps the last five.
class CLUB_COEFFICIENT_HISTORY : public DEL_LOOP_ARRAY<UEFA_TEAM_YEAR_COEFFICIENT*, int8_t, 5> {
public:
    static constexpr int32_t SEASON_COUNT = 5;

    // A club's share of its nation's seasons: for each of five seasons the
    // nation's coefficient (the next season's when `from_next_season` is
    // set) times 0.33, in thousandths; then the totals. A season the nation
    // does not have counts as 0. A missing nation gives an empty history.
    static CLUB_COEFFICIENT_HISTORY* create_from_nation(const NATION* nation, bool from_next_season);
    // The same from a nation's list of season coefficients, oldest first
    // (`seasons` may be null when the count is 0): five seasons when there
    // is a nation, none without.
    static CLUB_COEFFICIENT_HISTORY* create_from_seasons(const float* seasons, int32_t season_count,
        bool from_next_season, bool has_nation);

    // Stores `value` in thousandths at the season `index`; an index outside
    // the entries is reported as a warning ("invalid year <index>, count
    // <count>") and stores nothing. The totals wait for recompute_total.
    void set_year_coefficient(int32_t index, float value);
    // Sums the seasons, oldest first, held as a float after each addition.
    void recompute_total();

    [[nodiscard]] bool read(INPUT_STREAM& stream);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    // The stored fields, in stream order, for reading and writing; they
    // depend on no file version. Reading appends the seasons read.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    uint8_t first_byte = 0;
    uint8_t second_byte = 0;
    int32_t total_thousandths = 0;
    float total = 0.0f;
};

// The season at `index` (0 the oldest) as a coefficient; 0 for a missing
// history or an index outside its entries.
double get_year_coefficient(const CLUB_COEFFICIENT_HISTORY* history, int32_t index);
