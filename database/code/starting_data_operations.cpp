// The database operations the change-file commands end in: new
// starting-data records and stadium changes, club marks and the
// name-change lists.

#include "database/code/database.h"
#include "database/code/club.h"
#include "database/code/person.h"
#include "database/code/stadium.h"
#include "database/code/stadium_change.h"
#include "database/code/starting_data.h"
#include "database/code/team.h"
#include "database/code/team_base.h"

// A record made here must be told apart from every other across saves and
// compactions, which address records by unique id: it takes a fresh one,
// above every id read, so appending keeps the table in id order.
template <typename T>
static void append_new_starting_record(DATABASE& database, DATABASE_TABLE<T>* table, T* record)
{
    // The id is drawn before the table is looked at, so a call on a database without that table
    // still uses one up. Ids may therefore have gaps.
    record->set_unique_id(database.take_next_unique_id());
    // The record goes to the table or, when there is none, is deleted here, so a caller that
    // passes a fresh `new` has nothing to free. It may use the pointer afterwards only if it has
    // checked that the table is not null.
    if (table)
        table->append_record(record);
    else
        delete record;
}

// T is deduced from both the table and the record, so the two must be of the same record type or
// the call does not compile. The caller is not told when the table is missing and the loan is
// dropped.
void DATABASE::add_starting_loan(PERSON* person, DATABASE_RECORD* team, const TQ_SHORT_DATE& start_date,
    const TQ_SHORT_DATE& end_date, uint8_t recall_option, uint8_t squad_option, int32_t loan_fee)
{
    append_new_starting_record(*this, get_starting_loan_table(),
        new STARTING_LOAN(person, team, start_date, end_date, recall_option, squad_option, loan_fee));
}

void DATABASE::add_starting_injury(PERSON* person, DATABASE_RECORD* injury, const TQ_SHORT_DATE& start_date,
    const TQ_SHORT_DATE& end_date, uint8_t is_future, uint8_t is_permanent, int8_t severity)
{
    append_new_starting_record(*this, get_starting_injury_table(),
        new STARTING_INJURY(person, injury, start_date, end_date, is_future, is_permanent, severity));
}

void DATABASE::add_starting_future_transfer(PERSON* person, DATABASE_RECORD* team, const TQ_SHORT_DATE& date,
    int32_t fee, int32_t wage, int8_t contract_length, const TQ_SHORT_DATE* second_date)
{
    append_new_starting_record(*this, get_starting_future_transfer_table(),
        new STARTING_FUTURE_TRANSFER(person, team, date, fee, wage, contract_length, second_date));
}

void DATABASE::add_starting_club_debt(DATABASE_RECORD* team, int32_t amount, uint16_t months, uint8_t lender,
    int32_t second_amount)
{
    append_new_starting_record(*this, get_starting_club_debt_table(),
        new STARTING_CLUB_DEBT(team, amount, months, lender, second_amount));
}

void DATABASE::add_starting_ban(PERSON* person, uint8_t ban_kind, const TQ_SHORT_DATE& date, uint8_t matches)
{
    append_new_starting_record(*this, get_starting_ban_table(), new STARTING_BAN(person, ban_kind, date, matches));
}

void DATABASE::add_starting_international_friendly(DATABASE_RECORD* home_nation, DATABASE_RECORD* away_nation,
    const TQ_SHORT_DATE& date, DATABASE_RECORD* stadium)
{
    append_new_starting_record(*this, get_starting_international_friendly_table(),
        new STARTING_INTERNATIONAL_FRIENDLY(home_nation, away_nation, date, stadium));
}

// Unlike the other functions that add starting records, this one hands the record back for the
// caller to go on filling in, so null must be expected when the table is missing.
STARTING_AVERAGE_POINTS* DATABASE::add_starting_average_points(DATABASE_RECORD* team,
    const DATABASE_RECORD* competition)
{
    DATABASE_TABLE<STARTING_AVERAGE_POINTS>* table = get_starting_average_points_table();
    // Checked before the record is made: append_new_starting_record would delete it without a
    // table, and the return below would then hand out a dangling pointer. Leaving early also uses
    // up no unique id.
    if (!table)
        return nullptr;
    auto* record = new STARTING_AVERAGE_POINTS(team, competition);
    append_new_starting_record(*this, table, record);
    return record;
}

void DATABASE::add_starting_manager_hof_record(uint8_t level, PERSON* person, const STRING& first_name,
    const STRING& second_name, const STRING& common_name, const TQ_SHORT_DATE& date_of_birth,
    DATABASE_RECORD* nationality, const STRING& team_name, DATABASE_RECORD* team, DATABASE_RECORD* nation,
    DATABASE_RECORD* continent, uint8_t first_count, uint8_t second_count)
{
    append_new_starting_record(*this, get_starting_manager_hof_record_table(),
        new STARTING_MANAGER_HOF_RECORD(level, person, first_name, second_name, common_name, date_of_birth,
            nationality, team_name, team, nation, continent, first_count, second_count));
}

// Takes ids where the other functions take records, and turns them into pointers through the team
// and stadium tables. An id of -1 stands for no record.
void DATABASE::add_stadium_change(int32_t team_id, int32_t stadium_id, int32_t new_stadium_id,
    const TQ_SHORT_DATE& first_date, const TQ_SHORT_DATE& second_date, int32_t capacity, uint8_t kind,
    int32_t alternative_stadium_id)
{
    DATABASE_TABLE<TEAM_BASE>* teams = get_team_table();
    DATABASE_TABLE<STADIUM>* stadiums = get_stadium_table();
    // The table pointer is tested before the lookup, so a database without stadiums gives null for
    // all three stadiums instead of a call through a null table.
    const auto stadium_of = [stadiums](int32_t id) -> DATABASE_RECORD* {
        return id == -1 || !stadiums ? nullptr : stadiums->find_record_by_id(id);
    };
    // All fields are set before the append, since the change is deleted there when the database
    // has no stadium change table.
    auto* change = new STADIUM_CHANGE;
    change->set_team(team_id == -1 || !teams ? nullptr : teams->find_record_by_id(team_id));
    change->set_old_stadium(stadium_of(stadium_id));
    change->set_new_stadium(stadium_of(new_stadium_id));
    change->set_start_date(first_date);
    change->set_end_date(second_date);
    change->set_new_capacity(capacity);
    change->set_change_type(kind);
    change->set_alternative_stadium(stadium_of(alternative_stadium_id));
    append_new_starting_record(*this, get_stadium_change_table(), change);
}

// Records the share as a stadium change whose alternative stadium is the shared ground. The team's
// present stadium is kept as the old one, and a null team leaves both team and old stadium null.
// New stadium and capacity are not set here and keep what the constructor gave them.
void DATABASE::add_ground_share(TEAM* team, DATABASE_RECORD* stadium, TQ_SHORT_DATE date)
{
    auto* change = new STADIUM_CHANGE;
    change->set_team(team);
    change->set_old_stadium(team ? team->get_stadium() : nullptr);
    TQ_SHORT_DATE first_date;
    // The start is the same fixed date for each ground share; only the end comes from the caller.
    first_date.set_date(1, 0, 2000, 0);
    change->set_start_date(first_date);
    change->set_end_date(date);
    change->set_change_type(STADIUM_CHANGE::CHANGE_MOVE);
    change->set_alternative_stadium(stadium);
    append_new_starting_record(*this, get_stadium_change_table(), change);
}

void DATABASE::mark_club_randomised(CLUB* club)
{
    // The bit is added to those already set, so 0x05 becomes 0x45 and marking a club twice changes
    // nothing. The cast is there because `|` on a uint8_t yields an int.
    if (club)
        club->flags = uint8_t(club->flags | 0x40);
}

// The list receives the record's unique id and not its pointer, so the record must already have
// its final id when this is called. A null record adds nothing.
void DATABASE::add_name_change_id_of(NAME_CHANGE_KIND kind, const DATABASE_RECORD* record)
{
    if (record)
        add_name_change_id(kind, record->get_unique_id());
}
