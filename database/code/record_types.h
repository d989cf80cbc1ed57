#pragma once
#include <cstdint>

// Record-type codes. Every table of the database is named by one: the code
// travels in the top byte of a packed record reference, keys the editor's
// undo entries, links and choice lists, and tells a record that reads
// itself which table it belongs in. A record class answers its table's code
// from get_record_type only when its records travel in messages and links;
// the others answer RECORD_TYPE_NONE.
//
// Codes 4, 18, 28 and 34 name no table, and 43 names the fixture table,
// which is not a DATABASE_TABLE; the registry keeps those slots empty. The
// actual-player table shares code 1 with the person table and stays out of
// the registry, as does the table of removed records (code -1).

inline constexpr int32_t RECORD_TYPE_NONE = -1;
inline constexpr int32_t RECORD_TYPE_REMOVED_RECORD = -1;
inline constexpr int32_t RECORD_TYPE_AWARD = 0;
inline constexpr int32_t RECORD_TYPE_PERSON = 1;
inline constexpr int32_t RECORD_TYPE_ACTUAL_PLAYER = 1;
inline constexpr int32_t RECORD_TYPE_CITY = 2;
inline constexpr int32_t RECORD_TYPE_CLUB = 3;
inline constexpr int32_t RECORD_TYPE_CONTINENT = 5;
inline constexpr int32_t RECORD_TYPE_INJURY = 6;
inline constexpr int32_t RECORD_TYPE_MEDIA_SOURCE = 7;
inline constexpr int32_t RECORD_TYPE_LANGUAGE = 8;
inline constexpr int32_t RECORD_TYPE_NATION = 9;
inline constexpr int32_t RECORD_TYPE_NON_PLAYING_DATA = 10;
inline constexpr int32_t RECORD_TYPE_PLAYING_DATA = 11;
inline constexpr int32_t RECORD_TYPE_PERSON_AWARD_HISTORY = 12;
inline constexpr int32_t RECORD_TYPE_PERSON_DATA = 13;
inline constexpr int32_t RECORD_TYPE_PLAYING_HISTORY = 14;
inline constexpr int32_t RECORD_TYPE_FIRST_NAME = 15;
inline constexpr int32_t RECORD_TYPE_SECOND_NAME = 16;
inline constexpr int32_t RECORD_TYPE_COMMON_NAME = 17;
inline constexpr int32_t RECORD_TYPE_REGION = 19;
inline constexpr int32_t RECORD_TYPE_SPONSOR = 20;
inline constexpr int32_t RECORD_TYPE_STADIUM = 21;
inline constexpr int32_t RECORD_TYPE_STADIUM_CHANGE = 22;
inline constexpr int32_t RECORD_TYPE_STAGE_NAME = 23;
inline constexpr int32_t RECORD_TYPE_TEAM = 24;
inline constexpr int32_t RECORD_TYPE_COMP = 25;
inline constexpr int32_t RECORD_TYPE_COMP_HISTORY = 26;
inline constexpr int32_t RECORD_TYPE_WEATHER = 27;
inline constexpr int32_t RECORD_TYPE_STARTING_LOAN = 29;
inline constexpr int32_t RECORD_TYPE_STARTING_INJURY = 30;
inline constexpr int32_t RECORD_TYPE_STARTING_CONFIDENCE = 31;
inline constexpr int32_t RECORD_TYPE_STARTING_FUTURE_TRANSFER = 32;
inline constexpr int32_t RECORD_TYPE_STARTING_CLUB_DEBT = 33;
inline constexpr int32_t RECORD_TYPE_PLAYER_TYPE = 35;
inline constexpr int32_t RECORD_TYPE_STARTING_MANAGER_HOF_RECORD = 36;
inline constexpr int32_t RECORD_TYPE_STARTING_CLUB_HISTORY = 37;
inline constexpr int32_t RECORD_TYPE_STARTING_BAN = 38;
inline constexpr int32_t RECORD_TYPE_STARTING_AVERAGE_POINTS = 39;
inline constexpr int32_t RECORD_TYPE_STARTING_INTERNATIONAL_FRIENDLY = 40;
inline constexpr int32_t RECORD_TYPE_CURRENCY = 41;
inline constexpr int32_t RECORD_TYPE_STARTING_RETIREMENT = 42;
inline constexpr int32_t RECORD_TYPE_FIXTURE = 43;
inline constexpr int32_t RECORD_TYPE_GAME = 44;
inline constexpr int32_t RECORD_TYPE_APPLICATION = 45;

// The table registry's slots: codes 0 to 45.
inline constexpr int32_t RECORD_TYPE_COUNT = 46;
