#pragma once
#include "database/code/forward.h"
#include "tqos/system/forward.h"

#include <cstdint>

// The counters of bookings a player has collected, by the kind of rule
// that counts them. Which rule a counter follows is its type code, which
// the player's stream body writes before the counter's own body.
//
// Stream bodies:
//   0 base               u8 code, u8 count, u8 second count
//   1 points             u16 points, then the base body
//   2 last ten games     u16 recent games, then the base body
//   3 last three seasons u8 two seasons ago, u8 last season, u8 this
//                        season, u16 season value, then the base body
//   4 last five games    u8 recent games, then the base body
//
// new_season (threshold) starts a new season and answers whether the
// counter is now empty and may be dropped. A counter whose count reaches
// the threshold (taken as a signed byte, so 128-254 never reach) is kept as
// it is; 255 always resets.
class PLAYER_BOOKING_COUNT {
public:
    static constexpr uint8_t TYPE_CODE = 0;
    static constexpr uint8_t ALWAYS_RESET = 255;

    virtual ~PLAYER_BOOKING_COUNT();

    [[nodiscard]] virtual bool read(INPUT_STREAM& stream, DATABASE* database);
    [[nodiscard]] virtual bool write(OUTPUT_STREAM& stream) const;
    virtual bool new_season(uint8_t threshold);
    virtual uint8_t get_type_code() const;
    // The counter's stored fields, for reading and writing; each kind's own
    // come before these.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    uint8_t code = 0;
    uint8_t count = 0;
    uint8_t second_count = 0;

protected:
    // Whether the count is kept over the new season.
    bool keeps_count(uint8_t threshold) const;
};

// What every kind of counter defines alike: its type code, and reading and
// writing through its own list of stored fields (KIND::transfer_fields).
template <typename KIND, uint8_t CODE>
class PLAYER_BOOKING_COUNT_KIND : public PLAYER_BOOKING_COUNT {
public:
    static constexpr uint8_t TYPE_CODE = CODE;

    bool read(INPUT_STREAM& stream, DATABASE* database) override;
    bool write(OUTPUT_STREAM& stream) const override;
    uint8_t get_type_code() const override { return CODE; }
};

class PLAYER_BOOKING_COUNT_POINTS : public PLAYER_BOOKING_COUNT_KIND<PLAYER_BOOKING_COUNT_POINTS, 1> {
public:
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    uint16_t points = 0;
};

class PLAYER_BOOKING_COUNT_LAST_TEN_GAMES
    : public PLAYER_BOOKING_COUNT_KIND<PLAYER_BOOKING_COUNT_LAST_TEN_GAMES, 2> {
public:
    // Forgets the recent games, then as the base.
    bool new_season(uint8_t threshold) override;
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    uint16_t recent_games = 0;
};

class PLAYER_BOOKING_COUNT_LAST_THREE_SEASONS
    : public PLAYER_BOOKING_COUNT_KIND<PLAYER_BOOKING_COUNT_LAST_THREE_SEASONS, 3> {
public:
    static constexpr int32_t TWO_SEASONS_AGO = 0;
    static constexpr int32_t LAST_SEASON = 1;
    static constexpr int32_t THIS_SEASON = 2;

    // Shifts the seasons back one; the season value always goes, the
    // counts unless kept. Empty when two seasons ago, last season and the
    // count are all 0.
    bool new_season(uint8_t threshold) override;
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    uint16_t season_value = 0;
    uint8_t season_counts[3] = { 0, 0, 0 };
};

class PLAYER_BOOKING_COUNT_LAST_FIVE_GAMES
    : public PLAYER_BOOKING_COUNT_KIND<PLAYER_BOOKING_COUNT_LAST_FIVE_GAMES, 4> {
public:
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    uint8_t recent_games = 0;
};

// A new counter of the type (0-4); null for any other code.
PLAYER_BOOKING_COUNT* create_booking_count(uint8_t type_code);
