#include "database/code/records/people/player_booking_counts.h"

#include "database/code/references/stored_reference.h"
#include "tqos/system/stream.h"

// [SECTION] PLAYER_BOOKING_COUNT

PLAYER_BOOKING_COUNT::~PLAYER_BOOKING_COUNT() = default;

bool PLAYER_BOOKING_COUNT::keeps_count(uint8_t threshold) const
{
    return threshold != ALWAYS_RESET && int32_t(count) >= int32_t(int8_t(threshold));
}

bool PLAYER_BOOKING_COUNT::read_base(INPUT_STREAM& stream)
{
    return read_field(stream, code) && read_field(stream, count) && read_field(stream, second_count);
}

bool PLAYER_BOOKING_COUNT::write_base(OUTPUT_STREAM& stream) const
{
    return stream.write_byte(code) && stream.write_byte(count) && stream.write_byte(second_count);
}

bool PLAYER_BOOKING_COUNT::read(INPUT_STREAM& stream, DATABASE*)
{
    return read_base(stream);
}

bool PLAYER_BOOKING_COUNT::write(OUTPUT_STREAM& stream) const
{
    return write_base(stream);
}

bool PLAYER_BOOKING_COUNT::new_season(uint8_t threshold)
{
    if (keeps_count(threshold))
        return false;
    count = 0;
    second_count = 0;
    return true;
}

uint8_t PLAYER_BOOKING_COUNT::get_type_code() const
{
    return TYPE_CODE;
}

// [SECTION] PLAYER_BOOKING_COUNT_POINTS

bool PLAYER_BOOKING_COUNT_POINTS::read(INPUT_STREAM& stream, DATABASE*)
{
    return read_field(stream, points) && read_base(stream);
}

bool PLAYER_BOOKING_COUNT_POINTS::write(OUTPUT_STREAM& stream) const
{
    return stream.write_unsigned_short(points) && write_base(stream);
}

uint8_t PLAYER_BOOKING_COUNT_POINTS::get_type_code() const
{
    return TYPE_CODE;
}

// [SECTION] PLAYER_BOOKING_COUNT_LAST_TEN_GAMES

bool PLAYER_BOOKING_COUNT_LAST_TEN_GAMES::read(INPUT_STREAM& stream, DATABASE*)
{
    return read_field(stream, recent_games) && read_base(stream);
}

bool PLAYER_BOOKING_COUNT_LAST_TEN_GAMES::write(OUTPUT_STREAM& stream) const
{
    return stream.write_unsigned_short(recent_games) && write_base(stream);
}

bool PLAYER_BOOKING_COUNT_LAST_TEN_GAMES::new_season(uint8_t threshold)
{
    recent_games = 0;
    return PLAYER_BOOKING_COUNT::new_season(threshold);
}

uint8_t PLAYER_BOOKING_COUNT_LAST_TEN_GAMES::get_type_code() const
{
    return TYPE_CODE;
}

// [SECTION] PLAYER_BOOKING_COUNT_LAST_THREE_SEASONS

bool PLAYER_BOOKING_COUNT_LAST_THREE_SEASONS::read(INPUT_STREAM& stream, DATABASE*)
{
    return read_field(stream, season_counts[TWO_SEASONS_AGO]) && read_field(stream, season_counts[LAST_SEASON])
        && read_field(stream, season_counts[THIS_SEASON]) && read_field(stream, season_value) && read_base(stream);
}

bool PLAYER_BOOKING_COUNT_LAST_THREE_SEASONS::write(OUTPUT_STREAM& stream) const
{
    return stream.write_byte(season_counts[TWO_SEASONS_AGO]) && stream.write_byte(season_counts[LAST_SEASON])
        && stream.write_byte(season_counts[THIS_SEASON]) && stream.write_unsigned_short(season_value)
        && write_base(stream);
}

bool PLAYER_BOOKING_COUNT_LAST_THREE_SEASONS::new_season(uint8_t threshold)
{
    season_counts[TWO_SEASONS_AGO] = season_counts[LAST_SEASON];
    season_counts[LAST_SEASON] = season_counts[THIS_SEASON];
    season_counts[THIS_SEASON] = 0;
    season_value = 0;
    if (!keeps_count(threshold)) {
        count = 0;
        second_count = 0;
    }
    return season_counts[TWO_SEASONS_AGO] == 0 && season_counts[LAST_SEASON] == 0 && count == 0;
}

uint8_t PLAYER_BOOKING_COUNT_LAST_THREE_SEASONS::get_type_code() const
{
    return TYPE_CODE;
}

// [SECTION] PLAYER_BOOKING_COUNT_LAST_FIVE_GAMES

bool PLAYER_BOOKING_COUNT_LAST_FIVE_GAMES::read(INPUT_STREAM& stream, DATABASE*)
{
    return read_field(stream, recent_games) && read_base(stream);
}

bool PLAYER_BOOKING_COUNT_LAST_FIVE_GAMES::write(OUTPUT_STREAM& stream) const
{
    return stream.write_byte(recent_games) && write_base(stream);
}

uint8_t PLAYER_BOOKING_COUNT_LAST_FIVE_GAMES::get_type_code() const
{
    return TYPE_CODE;
}

// [SECTION] The factory

PLAYER_BOOKING_COUNT* create_booking_count(uint8_t type_code)
{
    switch (type_code) {
    case PLAYER_BOOKING_COUNT::TYPE_CODE:
        return new PLAYER_BOOKING_COUNT;
    case PLAYER_BOOKING_COUNT_POINTS::TYPE_CODE:
        return new PLAYER_BOOKING_COUNT_POINTS;
    case PLAYER_BOOKING_COUNT_LAST_TEN_GAMES::TYPE_CODE:
        return new PLAYER_BOOKING_COUNT_LAST_TEN_GAMES;
    case PLAYER_BOOKING_COUNT_LAST_THREE_SEASONS::TYPE_CODE:
        return new PLAYER_BOOKING_COUNT_LAST_THREE_SEASONS;
    case PLAYER_BOOKING_COUNT_LAST_FIVE_GAMES::TYPE_CODE:
        return new PLAYER_BOOKING_COUNT_LAST_FIVE_GAMES;
    default:
        return nullptr;
    }
}
