#pragma once
#include "database/code/forward.h"

#include <cstdint>

class STRING;
class TQ_SHORT_DATE;

// The database operations the change-file commands (change_files.h) and
// the sample database's maker end in: new starting-data records and
// stadium changes, club marks and fake clubs. Each takes the database
// whose tables get the records.
//
// Each new record comes from the record pool, takes the next unique id
// (so it can be told apart from every other record across saves) and is
// appended to its table, where its position is its table index.
void add_starting_loan(DATABASE& database, PERSON* person, DATABASE_RECORD* team, const TQ_SHORT_DATE& start_date,
    const TQ_SHORT_DATE& end_date, uint8_t recall_option, uint8_t squad_option, int32_t loan_fee);
void add_starting_injury(DATABASE& database, PERSON* person, DATABASE_RECORD* injury,
    const TQ_SHORT_DATE& start_date, const TQ_SHORT_DATE& end_date, uint8_t is_future, uint8_t is_permanent,
    int8_t severity);
void add_starting_future_transfer(DATABASE& database, PERSON* person, DATABASE_RECORD* team,
    const TQ_SHORT_DATE& date, int32_t fee, int32_t wage, int8_t contract_length, const TQ_SHORT_DATE* second_date);
void add_starting_club_debt(DATABASE& database, DATABASE_RECORD* team, int32_t amount, uint16_t months,
    uint8_t lender, int32_t second_amount);
void add_starting_ban(DATABASE& database, PERSON* person, uint8_t ban_kind, const TQ_SHORT_DATE& date,
    uint8_t matches);
void add_starting_international_friendly(DATABASE& database, DATABASE_RECORD* home_nation,
    DATABASE_RECORD* away_nation, const TQ_SHORT_DATE& date, DATABASE_RECORD* stadium);
STARTING_AVERAGE_POINTS* add_starting_average_points(DATABASE& database, DATABASE_RECORD* team,
    const DATABASE_RECORD* competition);
void add_starting_manager_hof_record(DATABASE& database, uint8_t level, PERSON* person, const STRING& first_name,
    const STRING& second_name, const STRING& common_name, const TQ_SHORT_DATE& date_of_birth,
    DATABASE_RECORD* nationality, const STRING& team_name, DATABASE_RECORD* team, DATABASE_RECORD* nation,
    DATABASE_RECORD* continent, uint8_t first_count, uint8_t second_count);
// A planned stadium change; an id of -1, or one no record has, gives
// none.
void add_stadium_change(DATABASE& database, int32_t team_id, int32_t stadium_id, int32_t new_stadium_id,
    const TQ_SHORT_DATE& first_date, const TQ_SHORT_DATE& second_date, int32_t capacity, uint8_t kind,
    int32_t alternative_stadium_id);
// The team plays at the stadium from the date: a move from its own
// ground, first date 1 January 2000, no new stadium, capacity -1.
void add_ground_share(DATABASE& database, TEAM* team, DATABASE_RECORD* stadium, TQ_SHORT_DATE date);

// Bit 0x40 of the club's flags; nothing for null.
void mark_club_randomised(CLUB* club);
// Makes the club a fake one (bit 0x20 of its flags): every actual
// player of its squads gives his place, and his place in the person
// table, to a new placeholder standing in for a copy of him in the
// actual-player table; he keeps only his contracts with this club and
// joins the database's loose persons. Its staff are marked
// PERSON::FLAG_FAKE_CLUB_STAFF.
void make_fake_club(DATABASE& database, CLUB* club);
