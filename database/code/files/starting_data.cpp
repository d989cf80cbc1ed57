/*
 * Holds the field lists and linking steps of the starting-data records, with the sort of the
 * club-history table. One transfer_fields template per record serves both reading and writing, so
 * the order of its calls is the file layout, and its && chain stops at the first field that fails.
 * Once the tables are read, link_in ties the stored references to records of their tables. Average
 * points add two counted arrays, whose limit is checked when a season is added and whose elements
 * pass through one shared loop in both directions.
 */
#include "database/code/files/starting_data.h"
#include "database/code/records/stored_fields.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/system/error_report.h"
#include "tqos/system/stream.h"

// [SECTION] Shared steps

namespace {

template <typename VALUE>
int compare_values(VALUE a, VALUE b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

// [SECTION] STARTING_LOAN

STARTING_LOAN::STARTING_LOAN(DATABASE_RECORD* person, DATABASE_RECORD* loan_team, const TQ_SHORT_DATE& start_date,
    const TQ_SHORT_DATE& end_date, uint8_t recall_option, uint8_t squad_option, int32_t loan_fee)
    : person(person),
      loan_team(loan_team),
      start_date(start_date),
      end_date(end_date),
      recall_option(recall_option),
      squad_option(squad_option),
      loan_fee(loan_fee)
{
}

template <typename FIELDS>
bool STARTING_LOAN::transfer_fields(FIELDS& fields)
{
    // The body takes 22 bytes, or 18 before the loan fee came in. Since loan_fee is named for both
    // arguments of the last step, no other value is brought in for an older file: a new record
    // stays at -1.
    return fields(person) && fields(loan_team) && fields(start_date) && fields(end_date) && fields(recall_option)
        && fields(squad_option) && fields.since(VERSION_WITH_LOAN_FEE, loan_fee, loan_fee);
}

// Builds the base class here, where the body of transfer_fields can be seen. The header declares
// the same instantiation extern, so code that includes only the header needs this line to link. A
// new record type needs the same pair.
template class LISTED_RECORD<STARTING_LOAN, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

// The tables are taken from database at once, so it must not be null. Persons link through the
// people form and teams through the world form; a new reference needs its own call here.
void STARTING_LOAN::link_in(DATABASE* database)
{
    link_people_reference(person, database, database->get_person_table());
    link_world_reference(loan_team, database, database->get_team_table());
}

// [SECTION] STARTING_INJURY

STARTING_INJURY::STARTING_INJURY(DATABASE_RECORD* person, DATABASE_RECORD* injury, const TQ_SHORT_DATE& start_date,
    const TQ_SHORT_DATE& end_date, uint8_t is_future, uint8_t is_permanent, int8_t severity)
    : person(person),
      injury(injury),
      start_date(start_date),
      end_date(end_date),
      is_future(is_future),
      is_permanent(is_permanent),
      severity(severity)
{
}

template <typename FIELDS>
bool STARTING_INJURY::transfer_fields(FIELDS& fields)
{
    // Four 4-byte fields and three single bytes make a body of 19 bytes, with no version step: the
    // layout is the same for every file version read here.
    return fields(person) && fields(injury) && fields(start_date) && fields(end_date) && fields(is_future)
        && fields(is_permanent) && fields(severity);
}

template class LISTED_RECORD<STARTING_INJURY, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

void STARTING_INJURY::link_in(DATABASE* database)
{
    link_people_reference(person, database, database->get_person_table());
    link_world_reference(injury, database, database->get_injury_table());
}

// [SECTION] STARTING_CONFIDENCE

template <typename FIELDS>
bool STARTING_CONFIDENCE::transfer_fields(FIELDS& fields)
{
    return fields(person) && fields(board_confidence) && fields(fan_confidence);
}

template class LISTED_RECORD<STARTING_CONFIDENCE, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

void STARTING_CONFIDENCE::link_in(DATABASE* database)
{
    link_people_reference(person, database, database->get_person_table());
}

// [SECTION] STARTING_FUTURE_TRANSFER

STARTING_FUTURE_TRANSFER::STARTING_FUTURE_TRANSFER(DATABASE_RECORD* person, DATABASE_RECORD* buying_team,
    const TQ_SHORT_DATE& transfer_date, int32_t fee, int32_t wage, int8_t contract_length,
    const TQ_SHORT_DATE* second_date)
    : person(person),
      buying_team(buying_team),
      transfer_date(transfer_date),
      fee(fee),
      wage(wage),
      contract_length(contract_length)
{
    // The parameter hides the member of the same name, so this-> is needed to reach the member.
    if (second_date)
        this->second_date = *second_date;
}

template <typename FIELDS>
bool STARTING_FUTURE_TRANSFER::transfer_fields(FIELDS& fields)
{
    // The body is 25 bytes long. The second date is written even when it was never set, so the
    // length does not depend on it.
    return fields(person) && fields(buying_team) && fields(transfer_date) && fields(fee) && fields(wage)
        && fields(contract_length) && fields(second_date);
}

template class LISTED_RECORD<STARTING_FUTURE_TRANSFER, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

void STARTING_FUTURE_TRANSFER::link_in(DATABASE* database)
{
    link_people_reference(person, database, database->get_person_table());
    link_world_reference(buying_team, database, database->get_team_table());
}

// [SECTION] STARTING_CLUB_DEBT

STARTING_CLUB_DEBT::STARTING_CLUB_DEBT(
    DATABASE_RECORD* team, int32_t amount, uint16_t months, uint8_t lender, int32_t second_amount)
    : team(team), amount(amount), months(months), lender(lender), second_amount(second_amount)
{
}

template <typename FIELDS>
bool STARTING_CLUB_DEBT::transfer_fields(FIELDS& fields)
{
    // The file order differs from the order of the members and of the constructor's parameters.
    // Moving a call to match them would still compile, but would misread existing files: the
    // lender byte would be taken from the second amount.
    return fields(team) && fields(amount) && fields(months) && fields(second_amount) && fields(lender);
}

template class LISTED_RECORD<STARTING_CLUB_DEBT, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

void STARTING_CLUB_DEBT::link_in(DATABASE* database)
{
    link_world_reference(team, database, database->get_team_table());
}

// [SECTION] STARTING_MANAGER_HOF_RECORD

STARTING_MANAGER_HOF_RECORD::STARTING_MANAGER_HOF_RECORD(uint8_t level, DATABASE_RECORD* person,
    const STRING& first_name, const STRING& second_name, const STRING& common_name,
    const TQ_SHORT_DATE& date_of_birth, DATABASE_RECORD* nationality, const STRING& team_name,
    DATABASE_RECORD* team, DATABASE_RECORD* nation, DATABASE_RECORD* continent, uint8_t first_count,
    uint8_t second_count)
    : level(level),
      person(person),
      first_name(first_name),
      second_name(second_name),
      common_name(common_name),
      date_of_birth(date_of_birth),
      nationality(nationality),
      team_name(team_name),
      team(team),
      nation(nation),
      continent(continent),
      first_count(first_count),
      second_count(second_count)
{
}

template <typename FIELDS>
bool STARTING_MANAGER_HOF_RECORD::transfer_fields(FIELDS& fields)
{
    // Four strings make the length of this body vary, so the later references can be found only by
    // reading the fields before them in turn.
    return fields(level) && fields(person) && fields(first_name) && fields(second_name) && fields(common_name)
        && fields(date_of_birth) && fields(nationality) && fields(team_name) && fields(team) && fields(nation)
        && fields(continent) && fields(first_count) && fields(second_count);
}

template class LISTED_RECORD<STARTING_MANAGER_HOF_RECORD, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

// The nationality and the nation are two separate references into the same nation table, so each
// needs its own call.
void STARTING_MANAGER_HOF_RECORD::link_in(DATABASE* database)
{
    link_people_reference(person, database, database->get_person_table());
    link_world_reference(nationality, database, database->get_nation_table());
    link_world_reference(team, database, database->get_team_table());
    link_world_reference(nation, database, database->get_nation_table());
    link_world_reference(continent, database, database->get_continent_table());
}

// [SECTION] STARTING_CLUB_HISTORY

template <typename FIELDS>
bool STARTING_CLUB_HISTORY::transfer_fields(FIELDS& fields)
{
    // The main file holds only the identity.
    if (!fields.is_server_file())
        return true;
    // These fields take 21 bytes in a server file. The season year follows the team here, although
    // the class declares it before the team.
    return fields(competition) && fields(team) && fields(season_year) && fields(position) && fields(played)
        && fields(won) && fields(drawn) && fields(lost) && fields(goals_for) && fields(goals_against)
        && fields(points);
}

template class LISTED_RECORD<STARTING_CLUB_HISTORY, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

void STARTING_CLUB_HISTORY::link_in(DATABASE* database)
{
    link_world_reference(competition, database, database->get_comp_table());
    link_world_reference(team, database, database->get_team_table());
}

// The arguments point to table slots, which themselves hold record pointers, hence the double
// step. The downcast is unchecked: the table sorted with this must hold club histories only.
int compare_starting_club_histories(const void* a, const void* b)
{
    const auto* first = static_cast<const STARTING_CLUB_HISTORY*>(*static_cast<DATABASE_RECORD* const*>(a));
    const auto* second = static_cast<const STARTING_CLUB_HISTORY*>(*static_cast<DATABASE_RECORD* const*>(b));
    // An empty slot gives false, which is less than true: empty against filled answers -1, and two
    // empty slots answer 0.
    if (!first || !second)
        return compare_values(first != nullptr, second != nullptr);
    const DATABASE_RECORD* first_team = first->team.get();
    const DATABASE_RECORD* second_team = second->team.get();
    // The ids come from the team records, so the teams must be linked before the sort. Team 7
    // against team 40 answers -1 whatever the seasons are.
    const int by_team = compare_values(first_team ? first_team->get_unique_id() : -1,
        second_team ? second_team->get_unique_id() : -1);
    if (by_team != 0)
        return by_team;
    // Within one team, 2004 against 2005 answers -1. The same season answers 0, which leaves the
    // order to the tie rule of the sort.
    return compare_values(first->season_year, second->season_year);
}

void sort_starting_club_histories(DATABASE_TABLE_BASE& table)
{
    table.sort_records(compare_starting_club_histories, /*renumber=*/true, SORT_TIES::KEPT);
}

// [SECTION] STARTING_BAN

STARTING_BAN::STARTING_BAN(DATABASE_RECORD* person, uint8_t ban_kind, const TQ_SHORT_DATE& date, uint8_t matches)
    : person(person), ban_kind(ban_kind), date(date), matches(matches)
{
}

template <typename FIELDS>
bool STARTING_BAN::transfer_fields(FIELDS& fields)
{
    // The date goes before the kind, unlike in the constructor. The body is 10 bytes, or 9 in a
    // file without the number of matches, where a new record keeps its 0.
    return fields(person) && fields(date) && fields(ban_kind) && fields.since(VERSION_WITH_MATCHES, matches, matches);
}

template class LISTED_RECORD<STARTING_BAN, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

void STARTING_BAN::link_in(DATABASE* database)
{
    link_people_reference(person, database, database->get_person_table());
}

// [SECTION] STARTING_AVERAGE_POINTS

#define TQ_DEFINITION
// TQ_DEFINITION expands to nothing and stands where the header passes extern, so the same macro
// call gives the definition that the header only declares.
TQ_ARRAY_LEVEL(TQ_DEFINITION, int8_t, uint8_t);
#undef TQ_DEFINITION

namespace {

// The count byte is signed: 0x80 and above count as no elements, which is
// how a writer that once wrote a count alone for 128 or more elements is
// read back in step.
template <typename FIELDS, typename VALUE>
bool season_array(FIELDS& fields, ARRAY<VALUE, int8_t>& array)
{
    // When writing, this count goes out. When reading, the next call replaces it with the count in
    // the file, so the loop runs for the incoming elements and not for those already held.
    int8_t count = array.get_count();
    if (!fields(count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        // Reading starts from a zero value for fields to fill; writing sends the stored element.
        // Without the READING test, a read into an empty array would ask for elements it does not
        // have.
        VALUE value = FIELDS::READING ? VALUE {} : array.get(int8_t(i));
        if (!fields(value))
            return false;
        // The test of READING comes first, so a write never adds to the array it is sending. An
        // element the array refuses makes the whole read fail.
        if (FIELDS::READING && array.add(value) < 0)
            return false;
    }
    return true;
}

// The limit is tested before the add: with 126 seasons held the value goes in at index 126, and
// with 127 held the array stays as it was.
template <typename VALUE>
int32_t add_season(ARRAY<VALUE, int8_t>& array, VALUE value)
{
    if (array.get_count() >= STARTING_AVERAGE_POINTS::MAXIMUM_SEASONS) {
        report_error_text(/*warning=*/true, "Average points: no room for another season (127 at most)", NO_ERROR_CODE);
        return -1;
    }
    return array.add(value);
}

} // namespace

STARTING_AVERAGE_POINTS::STARTING_AVERAGE_POINTS(DATABASE_RECORD* team, const DATABASE_RECORD* competition)
    : team(team), competition_id(competition ? competition->get_unique_id() : -1)
{
}

// Only the games array grows here, and only the points array in add_points. A caller must add to
// both for one season index to name the same season in each.
int32_t STARTING_AVERAGE_POINTS::add_games(uint8_t games)
{
    return add_season(games_per_season, games);
}

int32_t STARTING_AVERAGE_POINTS::add_points(int16_t points)
{
    return add_season(points_per_season, points);
}

uint8_t STARTING_AVERAGE_POINTS::get_games(int32_t season) const
{
    // The range is tested on the full 32-bit number, before the cast to int8_t. Season 256 would
    // otherwise narrow to 0 and answer with the first season's games.
    return season >= 0 && season < games_per_season.get_count() ? games_per_season.get(int8_t(season)) : 0;
}

// A stored 0 and a season outside the array look alike to the caller; get_season_count_of_points
// tells them apart.
int16_t STARTING_AVERAGE_POINTS::get_points(int32_t season) const
{
    return season >= 0 && season < points_per_season.get_count() ? points_per_season.get(int8_t(season)) : 0;
}

template <typename FIELDS>
bool STARTING_AVERAGE_POINTS::transfer_fields(FIELDS& fields)
{
    // Games come before points, the reverse of the member order. With two seasons in each array
    // the body is 4 + 4 + (1 + 2) + (1 + 4) = 16 bytes.
    return fields(team) && fields(competition_id) && season_array(fields, games_per_season)
        && season_array(fields, points_per_season);
}

template class LISTED_RECORD<STARTING_AVERAGE_POINTS, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

void STARTING_AVERAGE_POINTS::link_in(DATABASE* database)
{
    link_world_reference(team, database, database->get_team_table());
}

// [SECTION] STARTING_INTERNATIONAL_FRIENDLY

STARTING_INTERNATIONAL_FRIENDLY::STARTING_INTERNATIONAL_FRIENDLY(DATABASE_RECORD* home_nation,
    DATABASE_RECORD* away_nation, const TQ_SHORT_DATE& date, DATABASE_RECORD* stadium)
    : home_nation(home_nation), away_nation(away_nation), date(date), stadium(stadium)
{
}

template <typename FIELDS>
bool STARTING_INTERNATIONAL_FRIENDLY::transfer_fields(FIELDS& fields)
{
    // Three references and a date make 16 bytes, and a friendly without a stadium takes just as
    // many, as the empty reference is still written.
    return fields(home_nation) && fields(away_nation) && fields(stadium) && fields(date);
}

template class LISTED_RECORD<STARTING_INTERNATIONAL_FRIENDLY, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

void STARTING_INTERNATIONAL_FRIENDLY::link_in(DATABASE* database)
{
    link_world_reference(home_nation, database, database->get_nation_table());
    link_world_reference(away_nation, database, database->get_nation_table());
    link_world_reference(stadium, database, database->get_stadium_table());
}

// [SECTION] STARTING_RETIREMENT

STARTING_RETIREMENT::STARTING_RETIREMENT(const DATABASE_RECORD* person, const TQ_SHORT_DATE& date)
    : person_id(person ? person->get_unique_id() : -1), date(date)
{
}

template <typename FIELDS>
bool STARTING_RETIREMENT::transfer_fields(FIELDS& fields)
{
    // Being a unique id and not a table index, the person needs no linking. The class has no
    // link_in, so link_references takes its other branch and answers true without asking the
    // linker.
    return fields(person_id) && fields(date);
}

template class LISTED_RECORD<STARTING_RETIREMENT, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

