#pragma once
#include "database/code/database.h"

#include <cstdint>
#include <string>

// The main database file, server_db.dat or client_db.dat, after the stream
// header (02 01 74 61 64 2E, u16 version, 00). Every number is
// little-endian unless the header says the file is byte-swapped; counts and
// indices are u32, 0xFFFFFFFF for none.
//
//   u32 index of the current language in the language table     both
//   the current date and the start date (u8 time, u16 day of the
//   year, u16 year each), u8 header flag                           server
//   two further dates                               from 144,     server
//   the position weightings                         from 269,     server
//   tables: award, city, club, comp, continent, currency (from
//   259), injury, media source (from 37), language, nation, first,
//   second and common names, region, sponsor, stadium, stadium
//   change, stage name, team (server only), weather, player type
//   tables: person award history, comp history, the starting data
//   (manager hall of fame from 214, club history from 226, bans from
//   236, average points from 249, international friendlies from
//   252, retirements from 264), the player list (from 282)         server
//   person-language links: u32 count, count x (u32 person, u32
//   language, u8 level)                                            server
//   common-name links: u32 count, count x 9 bytes                  server
//   u32 checksum word, always 0 (read from 225, server file only)
//
// A table is a u32 count and per record a class byte and the record's
// body; a record's place in the table is its table index.
//
// What the reader and the writer of the main file share: the versions
// that brought a block or a table, the gated tables of the server file and
// the names the file and its tables go by in an error.
namespace main_file {

inline constexpr uint16_t NEWEST_MAIN_FILE_VERSION = 299;
inline constexpr uint16_t FIRST_VERSION_WITH_FURTHER_DATES = 144;
inline constexpr uint16_t FIRST_VERSION_WITH_WEIGHTINGS = 269;
inline constexpr uint16_t FIRST_VERSION_WITH_CHECKSUM = 225;
inline constexpr uint16_t FIRST_VERSION_WITH_CURRENCIES = 259;
inline constexpr uint16_t FIRST_VERSION_WITH_MEDIA_SOURCES = 37;
// The language a database falls back on when it names none.
inline constexpr int32_t DEFAULT_LANGUAGE_ID = 8;

inline const char* main_file_name(bool server)
{
    return server ? "server_db" : "client_db";
}

inline std::string main_file_label(bool server)
{
    return std::string(main_file_name(server)) + ".dat";
}

// The gated tables of the server file after the world tables, in file
// order, with the first version that holds each.
struct GATED_TABLE {
    DATABASE_TABLE_BASE* (*get)(const DATABASE&);
    uint16_t first_version;
};

#define TQ_TABLE_OF(NAME) \
    +[](const DATABASE& database) -> DATABASE_TABLE_BASE* { return database.get_##NAME##_table(); }

inline const GATED_TABLE SERVER_TABLES[] = {
    { TQ_TABLE_OF(person_award_history), 0 },
    { TQ_TABLE_OF(comp_history), 0 },
    { TQ_TABLE_OF(starting_loan), 0 },
    { TQ_TABLE_OF(starting_injury), 0 },
    { TQ_TABLE_OF(starting_confidence), 0 },
    { TQ_TABLE_OF(starting_future_transfer), 0 },
    { TQ_TABLE_OF(starting_club_debt), 0 },
    { TQ_TABLE_OF(starting_manager_hof_record), 214 },
    { TQ_TABLE_OF(starting_club_history), 226 },
    { TQ_TABLE_OF(starting_ban), 236 },
    { TQ_TABLE_OF(starting_average_points), 249 },
    { TQ_TABLE_OF(starting_international_friendly), 252 },
    { TQ_TABLE_OF(starting_retirement), 264 },
    { TQ_TABLE_OF(actual_player), 282 },
};

#undef TQ_TABLE_OF

// The name a table goes by in an error: its member name ("club",
// "first_name", "actual_player").
inline const char* table_name_of(const DATABASE& database, const DATABASE_TABLE_BASE* table)
{
#define TQ_DATABASE_TABLE_NAME(CLASS, NAME, CODE, REGISTERED) \
    if (table == database.get_##NAME##_table())               \
        return #NAME;
    DATABASE_ALL_TABLES(TQ_DATABASE_TABLE_NAME)
#undef TQ_DATABASE_TABLE_NAME
    return "unknown";
}

} // namespace main_file
