/*
 * Loads, saves and rolls over the booking counters a player holds, one class per kind of rule. A
 * type code read beforehand goes to create_booking_count, and the new counter then reads its own
 * body, which does not repeat that code. Reading and writing both run through the kind's
 * transfer_fields, so the two directions share one field order: the kind's own fields, then the
 * base's three.
 */
#include "database/code/records/people/player_booking_counts.h"

#include "database/code/database.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/stored_reference.h"
#include "tqos/system/stream.h"

namespace {

// Every kind of counter reads and writes its one list.
template <typename COUNTER>
bool read_listed(COUNTER& counter, INPUT_STREAM& stream, DATABASE* database)
{
    RECORD_READER reader(stream, database ? database->get_file_version() : 0, RECORD_FILE::SERVER, database);
    // transfer_fields is a template and so cannot be virtual: the static type COUNTER decides
    // which list runs.
    return counter.transfer_fields(reader);
}

template <typename COUNTER>
bool write_listed(const COUNTER& counter, OUTPUT_STREAM& stream)
{
    RECORD_WRITER writer(stream, RECORD_FILE::SERVER);
    return write_fields(counter, writer);
}

} // namespace

// [SECTION] PLAYER_BOOKING_COUNT

PLAYER_BOOKING_COUNT::~PLAYER_BOOKING_COUNT() = default;

bool PLAYER_BOOKING_COUNT::keeps_count(uint8_t threshold) const
{
    // With threshold 5 a count of 5 is kept and a count of 4 is not. 255 needs its own test
    // because as a signed byte it is -1, which any count reaches.
    return threshold != ALWAYS_RESET && int32_t(count) >= int32_t(int8_t(threshold));
}

template <typename FIELDS>
bool PLAYER_BOOKING_COUNT::transfer_fields(FIELDS& fields)
{
    return fields(code) && fields(count) && fields(second_count);
}

bool PLAYER_BOOKING_COUNT::read(INPUT_STREAM& stream, DATABASE* database)
{
    return read_listed(*this, stream, database);
}

bool PLAYER_BOOKING_COUNT::write(OUTPUT_STREAM& stream) const
{
    return write_listed(*this, stream);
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

template <typename FIELDS>
bool PLAYER_BOOKING_COUNT_POINTS::transfer_fields(FIELDS& fields)
{
    return fields(points) && PLAYER_BOOKING_COUNT::transfer_fields(fields);
}

// [SECTION] PLAYER_BOOKING_COUNT_LAST_TEN_GAMES

template <typename FIELDS>
bool PLAYER_BOOKING_COUNT_LAST_TEN_GAMES::transfer_fields(FIELDS& fields)
{
    return fields(recent_games) && PLAYER_BOOKING_COUNT::transfer_fields(fields);
}

bool PLAYER_BOOKING_COUNT_LAST_TEN_GAMES::new_season(uint8_t threshold)
{
    // Cleared before the base decides, so the recent games go even when the count is kept.
    recent_games = 0;
    return PLAYER_BOOKING_COUNT::new_season(threshold);
}

// [SECTION] PLAYER_BOOKING_COUNT_LAST_THREE_SEASONS

template <typename FIELDS>
bool PLAYER_BOOKING_COUNT_LAST_THREE_SEASONS::transfer_fields(FIELDS& fields)
{
    // The file order is oldest season first and the value last, unlike the order of the members.
    return fields(season_counts[TWO_SEASONS_AGO]) && fields(season_counts[LAST_SEASON])
        && fields(season_counts[THIS_SEASON]) && fields(season_value) && PLAYER_BOOKING_COUNT::transfer_fields(fields);
}

bool PLAYER_BOOKING_COUNT_LAST_THREE_SEASONS::new_season(uint8_t threshold)
{
    // The oldest slot is overwritten first, so 1, 2, 3 becomes 2, 3, 0; the reverse order would
    // lose last season's count.
    season_counts[TWO_SEASONS_AGO] = season_counts[LAST_SEASON];
    season_counts[LAST_SEASON] = season_counts[THIS_SEASON];
    season_counts[THIS_SEASON] = 0;
    season_value = 0;
    // The counts go or stay as every counter's do; empty or not, the
    // seasons decide.
    PLAYER_BOOKING_COUNT::new_season(threshold);
    // Tested after the shift: with the count at 0, a 4 collected this season answers false at two
    // season changes and true at the third.
    return season_counts[TWO_SEASONS_AGO] == 0 && season_counts[LAST_SEASON] == 0 && count == 0;
}

// [SECTION] PLAYER_BOOKING_COUNT_LAST_FIVE_GAMES

template <typename FIELDS>
bool PLAYER_BOOKING_COUNT_LAST_FIVE_GAMES::transfer_fields(FIELDS& fields)
{
    return fields(recent_games) && PLAYER_BOOKING_COUNT::transfer_fields(fields);
}

// [SECTION] The kinds' reading and writing

template <typename KIND, uint8_t CODE>
bool PLAYER_BOOKING_COUNT_KIND<KIND, CODE>::read(INPUT_STREAM& stream, DATABASE* database)
{
    // The cast reaches KIND's own list; without it the base's list would be found and the kind's
    // fields skipped.
    return read_listed(static_cast<KIND&>(*this), stream, database);
}

template <typename KIND, uint8_t CODE>
bool PLAYER_BOOKING_COUNT_KIND<KIND, CODE>::write(OUTPUT_STREAM& stream) const
{
    return write_listed(static_cast<const KIND&>(*this), stream);
}

// The bodies of read and write are visible only in this source, so a new kind needs its line here
// to link.
template class PLAYER_BOOKING_COUNT_KIND<PLAYER_BOOKING_COUNT_POINTS, 1>;
template class PLAYER_BOOKING_COUNT_KIND<PLAYER_BOOKING_COUNT_LAST_TEN_GAMES, 2>;
template class PLAYER_BOOKING_COUNT_KIND<PLAYER_BOOKING_COUNT_LAST_THREE_SEASONS, 3>;
template class PLAYER_BOOKING_COUNT_KIND<PLAYER_BOOKING_COUNT_LAST_FIVE_GAMES, 4>;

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
        // An unknown code has no body layout to read, so callers must test for null; otherwise
        // they own the new counter.
        return nullptr;
    }
}
