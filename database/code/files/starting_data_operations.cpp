/*
 * Adds new records to the starting-data and stadium-change tables, and turns an existing club into
 * a fake one. The add functions build a record from their arguments and pass it to one shared
 * helper, which numbers it and gives it to its table, or deletes it when the table is null. The
 * fake-club code takes ids from the same database counter, but places its new records itself,
 * because they must fill places that are already in use in squads and in the person table.
 */
#include "database/code/files/starting_data_operations.h"

#include "database/code/database.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_staff.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_relationships.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/people/virtual_player.h"

// A record made here must be told apart from every other across saves and
// compactions, which address records by unique id: it takes a fresh one,
// above every id read, so appending keeps the table in id order.
template <typename T>
static void append_new_starting_record(DATABASE& database, DATABASE_TABLE<T>* table, T* record)
{
    // The id is taken before the table is looked at, so a call with a null table still spends one.
    record->set_unique_id(database.take_next_unique_id());
    // The caller gives up the record in both branches. With a null table the record is deleted,
    // and a pointer the caller kept must not be used again.
    if (table)
        table->append_record(record);
    else
        delete record;
}

// The arguments go to the constructor unchecked: a null person or team is not filtered out here.
void add_starting_loan(DATABASE& database, PERSON* person, DATABASE_RECORD* team, const TQ_SHORT_DATE& start_date,
    const TQ_SHORT_DATE& end_date, uint8_t recall_option, uint8_t squad_option, int32_t loan_fee)
{
    append_new_starting_record(database, database.get_starting_loan_table(),
        new STARTING_LOAN(person, team, start_date, end_date, recall_option, squad_option, loan_fee));
}

void add_starting_injury(DATABASE& database, PERSON* person, DATABASE_RECORD* injury, const TQ_SHORT_DATE& start_date,
    const TQ_SHORT_DATE& end_date, uint8_t is_future, uint8_t is_permanent, int8_t severity)
{
    append_new_starting_record(database, database.get_starting_injury_table(),
        new STARTING_INJURY(person, injury, start_date, end_date, is_future, is_permanent, severity));
}

void add_starting_future_transfer(DATABASE& database, PERSON* person, DATABASE_RECORD* team, const TQ_SHORT_DATE& date,
    int32_t fee, int32_t wage, int8_t contract_length, const TQ_SHORT_DATE* second_date)
{
    append_new_starting_record(database, database.get_starting_future_transfer_table(),
        new STARTING_FUTURE_TRANSFER(person, team, date, fee, wage, contract_length, second_date));
}

void add_starting_club_debt(DATABASE& database, DATABASE_RECORD* team, int32_t amount, uint16_t months, uint8_t lender,
    int32_t second_amount)
{
    append_new_starting_record(database, database.get_starting_club_debt_table(),
        new STARTING_CLUB_DEBT(team, amount, months, lender, second_amount));
}

void add_starting_ban(DATABASE& database, PERSON* person, uint8_t ban_kind, const TQ_SHORT_DATE& date, uint8_t matches)
{
    append_new_starting_record(
        database, database.get_starting_ban_table(), new STARTING_BAN(person, ban_kind, date, matches));
}

void add_starting_international_friendly(DATABASE& database, DATABASE_RECORD* home_nation, DATABASE_RECORD* away_nation,
    const TQ_SHORT_DATE& date, DATABASE_RECORD* stadium)
{
    append_new_starting_record(database, database.get_starting_international_friendly_table(),
        new STARTING_INTERNATIONAL_FRIENDLY(home_nation, away_nation, date, stadium));
}

STARTING_AVERAGE_POINTS* add_starting_average_points(DATABASE& database, DATABASE_RECORD* team,
    const DATABASE_RECORD* competition)
{
    DATABASE_TABLE<STARTING_AVERAGE_POINTS>* table = database.get_starting_average_points_table();
    // Because the record is handed back, the null table has to be caught before the helper runs;
    // otherwise the helper would delete the record and the caller would get a dangling pointer. On
    // success the table has the record and the caller only borrows it.
    if (!table)
        return nullptr;
    auto* record = new STARTING_AVERAGE_POINTS(team, competition);
    append_new_starting_record(database, table, record);
    return record;
}

void add_starting_manager_hof_record(DATABASE& database, uint8_t level, PERSON* person, const STRING& first_name,
    const STRING& second_name, const STRING& common_name, const TQ_SHORT_DATE& date_of_birth,
    DATABASE_RECORD* nationality, const STRING& team_name, DATABASE_RECORD* team, DATABASE_RECORD* nation,
    DATABASE_RECORD* continent, uint8_t first_count, uint8_t second_count)
{
    append_new_starting_record(database, database.get_starting_manager_hof_record_table(),
        new STARTING_MANAGER_HOF_RECORD(level, person, first_name, second_name, common_name, date_of_birth,
            nationality, team_name, team, nation, continent, first_count, second_count));
}

void add_stadium_change(DATABASE& database, int32_t team_id, int32_t stadium_id, int32_t new_stadium_id,
    const TQ_SHORT_DATE& first_date, const TQ_SHORT_DATE& second_date, int32_t capacity, uint8_t kind,
    int32_t alternative_stadium_id)
{
    DATABASE_TABLE<TEAM_BASE>* teams = database.get_team_table();
    DATABASE_TABLE<STADIUM>* stadiums = database.get_stadium_table();
    // Turns an id into a record. An id of -1 skips the search, and a null stadium table gives null
    // for every id, so the change is still made with that reference empty.
    const auto stadium_of = [stadiums](int32_t id) -> DATABASE_RECORD* {
        return id == -1 || !stadiums ? nullptr : stadiums->find_record_by_id(id);
    };
    auto* change = new STADIUM_CHANGE;
    change->set_team(team_id == -1 || !teams ? nullptr : teams->find_record_by_id(team_id));
    change->set_old_stadium(stadium_of(stadium_id));
    change->set_new_stadium(stadium_of(new_stadium_id));
    change->set_start_date(first_date);
    change->set_end_date(second_date);
    change->set_new_capacity(capacity);
    change->set_change_type(kind);
    change->set_alternative_stadium(stadium_of(alternative_stadium_id));
    append_new_starting_record(database, database.get_stadium_change_table(), change);
}

void add_ground_share(DATABASE& database, TEAM* team, DATABASE_RECORD* stadium, TQ_SHORT_DATE date)
{
    auto* change = new STADIUM_CHANGE;
    change->set_team(team);
    // Read from the team at the time of the call, so a later change of the team's own stadium does
    // not reach this record. A null team gives a change with neither team nor old stadium.
    change->set_old_stadium(team ? team->get_stadium() : nullptr);
    TQ_SHORT_DATE first_date;
    // The month counts from zero: day 1, month 0, year 2000 is 1 January 2000. The start is fixed,
    // and the caller's date goes in below as the end date.
    first_date.set_date(1, 0, 2000, 0);
    change->set_start_date(first_date);
    change->set_end_date(date);
    change->set_change_type(STADIUM_CHANGE::CHANGE_MOVE);
    // The shared ground is stored as the alternative stadium. The new stadium and the capacity are
    // not set here and keep the values the constructor gave them.
    change->set_alternative_stadium(stadium);
    append_new_starting_record(database, database.get_stadium_change_table(), change);
}

void mark_club_randomised(CLUB* club)
{
    // The bit is OR-ed in, so the other marks survive: flags of 0x21 become 0x61, and a second
    // call changes nothing.
    if (club)
        club->flags = uint8_t(club->flags | 0x40);
}

// [SECTION] Fake clubs

namespace {

void mark_fake_club_staff(PERSON* person)
{
    // Setting the bit twice is harmless, so a person who holds several posts can be reached
    // through more than one list.
    if (person)
        person->set_flags(uint16_t(person->get_flags() | PERSON::FLAG_FAKE_CLUB_STAFF));
}

template <typename LIST>
void mark_fake_club_staff_in(const LIST& list)
{
    using INDEX = decltype(list.get_count());
    // Counts in 32 bits and casts back to the list's own index type, so one template serves lists
    // with different count types. The cast to PERSON is unchecked: only lists that hold persons
    // may be passed.
    for (int32_t i = 0; i < list.get_count(); ++i)
        mark_fake_club_staff(static_cast<PERSON*>(list.get(INDEX(i)).get()));
}

} // namespace

void make_fake_club(DATABASE& database, CLUB* club)
{
    if (!club)
        return;
    DATABASE_TABLE<PERSON>* person_table = database.get_person_table();
    DATABASE_TABLE<ACTUAL_PLAYER>* actual_player_table = database.get_actual_player_table();
    club->flags = uint8_t(club->flags | 0x20);
    for (int32_t t = 0; t < club->get_team_count(); ++t) {
        TEAM* team = club->get_team(t);
        if (!team)
            continue;
        TEAM_SQUAD_LIST& squad = team->get_players();
        // Each place is refilled rather than removed, so the other players keep their positions in
        // the squad.
        for (int32_t place = int32_t(squad.get_count()) - 1; place >= 0; --place) {
            PERSON* person = static_cast<PERSON*>(squad.get(int16_t(place)).get());
            ACTUAL_PLAYER* player = person ? person->as_actual_player() : nullptr;
            if (!player)
                continue; // a placeholder already, or an empty place

            // Only the contracts with this club stay.
            for (int32_t i = 0; i < player->get_contract_count();) {
                // The index moves on only when a contract stays, since after a removal the next
                // one has taken its place. With contracts A, B and this club's, i stays 0 while A
                // and B go, then becomes 1 and the loop ends.
                CONTRACT* contract = player->get_contract(i);
                if (contract && contract->get_team_container() != club)
                    player->remove_contract(contract);
                else
                    ++i;
            }
            // A player-coach keeps his staff job, without the playing role.
            if (person->as_actual_non_player()) {
                // The appointment is made only when the job has a staff role and taking the player
                // role out of it succeeds; a plain player is left alone.
                uint8_t job = person->get_club_job();
                if (job_has_staff_role(job) && job_remove_role(job, JOB_PLAYER))
                    appoint_staff(*club, person, job, team, nullptr);
            }

            // Copied after the contracts are cut and any staff job is given, so the copy starts
            // from the player as those steps left him.
            auto* copy = new ACTUAL_PLAYER;
            copy->copy_from(*player);
            // Only the copy loses its relationships; the player's own list is untouched. Passing
            // false for create avoids making a list just to empty it.
            if (PERSON_RELATIONSHIPS* relationships = copy->get_relationship_list(/*create=*/false))
                while (relationships->get_count() > 0)
                    relationships->remove_at(relationships->get_count() - 1);

            auto* placeholder = new VIRTUAL_PLAYER;
            placeholder->set_unique_id(database.take_next_unique_id());
            placeholder->set_team(team);
            // The replaced player must not be deleted: he is still used below and is handed to the
            // loose persons.
            squad.set(STORED_REFERENCE(placeholder), int16_t(place), /*delete_replaced=*/false);

            if (actual_player_table)
                actual_player_table->append_record(copy);
            placeholder->set_actual_player(*copy, /*encoded=*/true);

            // Read before the player is handed over, so that his old place is known whatever the
            // handover does to his index.
            const int32_t index = person->get_table_index();
            database.keep_loose_person(person);
            // The index is trusted only if the table really holds this person there. If it says 12
            // but record 12 is someone else, that record stays and the placeholder is kept loose.
            if (person_table && index >= 0 && person_table->get_record(index) == person)
                person_table->put_record_at(placeholder, index, false);
            else
                database.keep_loose_person(placeholder); // not in the table: owned all the same
            // With no table to take the copy, the loose persons own it, since the placeholder
            // still refers to it.
            if (!actual_player_table)
                database.keep_loose_person(copy);
        }
        // Runs after the squad loop, so player-coaches appointed there are marked too if they now
        // stand in these lists.
        mark_fake_club_staff_in(team->get_staff());
        mark_fake_club_staff_in(team->get_physiotherapists());
        mark_fake_club_staff(team->get_manager(/*caretakers_allowed=*/true));
    }
    // These lists belong to the club rather than a team, so they are marked once, even when the
    // club has no teams.
    mark_fake_club_staff_in(club->get_directors());
    mark_fake_club_staff_in(club->get_scouts());
}
