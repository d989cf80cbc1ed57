/*
 * Checks how persons enter, change and leave the seats of a club, and who then speaks for it.
 * add_person and remove_person work on the club's board and scouts, on its teams' manager, staff,
 * physio and player lists, and on the person's own club team and job. Appointments, vacancies, the
 * collecting functions and the choice of the best physio depend on those same seats. The last
 * tests take the person chosen from them as the judge whose view of a player feeds the valuation.
 * The fixture supplies a club with a main team and reserves, and another club beside it.
 */
#include "database/code/records/people/actual_non_player.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_staff.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/person_data.h"
#include "database/code/rules/player_value.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/record_bytes.h"
#include "database/code/tests/staff_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace {

using CLUB_STAFF_TEST = TWO_CLUBS_STAFF_TEST;

} // namespace

TEST_F(CLUB_STAFF_TEST, board_members_and_scouts_take_the_club_seats)
{
    // A null team stands for the main team: the chairman holds a seat of the club, yet his club
    // team becomes main_team.
    ACTUAL_NON_PLAYER* chairman = add_person<ACTUAL_NON_PLAYER>(10);
    ACTUAL_NON_PLAYER* director = add_person<ACTUAL_NON_PLAYER>(11);
    ACTUAL_NON_PLAYER* scout = add_person<ACTUAL_NON_PLAYER>(12);
    const TQ_SHORT_DATE joined(100, 2004);
    ASSERT_TRUE(club->add_person(chairman, CHAIRMAN_JOB, nullptr, &joined, DIRECT, false));
    ASSERT_TRUE(club->add_person(director, DIRECTOR_JOB, nullptr, nullptr, DIRECT, false));
    ASSERT_TRUE(club->add_person(scout, SCOUT_JOB, nullptr, nullptr, DIRECT, false));
    // Scouts are not checked for duplicates here, so a second placement adds a second entry;
    // appoint_staff, in contrast, seats a scout once.
    ASSERT_TRUE(club->add_person(scout, SCOUT_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_EQ(club->get_chairman(), chairman);
    EXPECT_EQ(ids_in(club->get_directors()), (std::vector<int32_t> { 11 }));
    EXPECT_EQ(ids_in(club->get_scouts()), (std::vector<int32_t> { 12, 12 }));
    EXPECT_EQ(chairman->get_club_team(), main_team);
    EXPECT_EQ(chairman->get_club_job(), CHAIRMAN_JOB);
    EXPECT_EQ(chairman->get_date_joined_club().get_day_of_year(), 100);

    // A second chairman is refused; the first stays (his club team has
    // already been set, as a placement does first).
    ACTUAL_NON_PLAYER* second = add_person<ACTUAL_NON_PLAYER>(13);
    EXPECT_FALSE(club->add_person(second, CHAIRMAN_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_EQ(club->get_chairman(), chairman);
    EXPECT_EQ(second->get_club_job(), 0);

    // Removal takes the first matching scout entry.
    ASSERT_TRUE(club->remove_person(scout, SCOUT_JOB, main_team, false, false));
    EXPECT_EQ(ids_in(club->get_scouts()), (std::vector<int32_t> { 12 }));
    // With no team named, the removal also clears the person's club team. A removal naming a team
    // other than his own leaves it set, as the test of the manager removal shows.
    ASSERT_TRUE(club->remove_person(chairman, CHAIRMAN_JOB, nullptr, false, false));
    EXPECT_EQ(club->get_chairman(), nullptr);
    EXPECT_EQ(chairman->get_club_team(), nullptr);
    ASSERT_TRUE(club->remove_person(director, DIRECTOR_JOB, nullptr, false, false));
    EXPECT_EQ(club->get_director_count(), 0);
}

TEST_F(CLUB_STAFF_TEST, a_manager_for_a_filled_seat_becomes_a_coach)
{
    // The seat goes to the first manager; later ones are taken on rather than refused, with the
    // manager's part of their job turned into a coach's. The playing manager keeps his player's
    // part and so stands in both the staff and the player list. The appointed manager himself is
    // in neither, as his seat is a separate reference of the team.
    ACTUAL_NON_PLAYER* manager = add_person<ACTUAL_NON_PLAYER>(20);
    ACTUAL_NON_PLAYER* newcomer = add_person<ACTUAL_NON_PLAYER>(21);
    ACTUAL_PLAYER_AND_NON_PLAYER* playing = add_person<ACTUAL_PLAYER_AND_NON_PLAYER>(22);
    ASSERT_TRUE(club->add_person(manager, MANAGER_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_EQ(main_team->get_appointed_manager(), manager);

    ASSERT_TRUE(club->add_person(newcomer, MANAGER_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_EQ(main_team->get_appointed_manager(), manager);
    EXPECT_EQ(newcomer->get_club_job(), COACH_JOB);
    ASSERT_TRUE(club->add_person(playing, PLAYING_MANAGER_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_EQ(playing->get_club_job(), PLAYING_COACH_JOB);
    EXPECT_EQ(ids_in(main_team->get_staff()), (std::vector<int32_t> { 21, 22 }));
    EXPECT_EQ(ids_in(main_team->get_players()), (std::vector<int32_t> { 22 }));
    EXPECT_FALSE(has_vacancy_for_job(*club, MANAGER_JOB, nullptr));
}

TEST_F(CLUB_STAFF_TEST, a_new_manager_sends_the_caretaker_back_to_his_job)
{
    // Each row is a caretaker's job and the job he falls back to once the seat is filled. Job 30
    // also ends as a plain coach, and the last row shows that the low bit of an assistant's job is
    // carried over.
    const struct {
        uint8_t caretaker_job;
        uint8_t expected_job;
    } cases[] = {
        { CARETAKER_COACH_JOB, COACH_JOB },
        { 30, COACH_JOB },
        { CARETAKER_ASSISTANT_JOB, ASSISTANT_JOB },
        { CARETAKER_ASSISTANT_JOB | 1, ASSISTANT_JOB | 1 },
    };
    int32_t id = 30;
    for (const auto& c : cases) {
        // Empties the manager's seat and the staff list, so the people of the row before cannot
        // fill this row's seats. The ids keep counting up, which gives each row new persons.
        main_team->get_manager_reference().set(nullptr);
        main_team->get_staff().clear(/*delete_elements=*/false, /*free_memory=*/false);
        ACTUAL_PLAYER_AND_NON_PLAYER* caretaker = add_person<ACTUAL_PLAYER_AND_NON_PLAYER>(id++);
        // The caretaker is seated by hand so that he has exactly the row's job, without add_person
        // having a say in it. That takes three steps: the staff entry, the club team and the job.
        // The manager's seat still counts as vacant beside him.
        main_team->get_staff().add(STORED_REFERENCE(caretaker));
        caretaker->set_club_team(main_team);
        caretaker->set_club_job(c.caretaker_job);
        EXPECT_TRUE(has_vacancy_for_job(*club, MANAGER_JOB, main_team));

        ACTUAL_NON_PLAYER* manager = add_person<ACTUAL_NON_PLAYER>(id++);
        ASSERT_TRUE(club->add_person(manager, MANAGER_JOB, main_team, nullptr, DIRECT, false));
        EXPECT_EQ(main_team->get_appointed_manager(), manager) << int(c.caretaker_job);
        EXPECT_EQ(manager->get_club_job(), MANAGER_JOB);
        EXPECT_EQ(caretaker->get_club_job(), c.expected_job) << int(c.caretaker_job);
    }
}

TEST_F(CLUB_STAFF_TEST, players_join_a_squad_once)
{
    // A squad takes a player once: the second placement answers false and the list keeps one
    // entry. Staff lists differ, as a coach can be added twice.
    ACTUAL_PLAYER* player = add_person<ACTUAL_PLAYER>(40);
    ACTUAL_NON_PLAYER* coach = add_person<ACTUAL_NON_PLAYER>(41);
    ASSERT_TRUE(club->add_person(player, PLAYER_JOB, reserves, nullptr, DIRECT, false));
    EXPECT_FALSE(club->add_person(player, PLAYER_JOB, reserves, nullptr, DIRECT, false));
    EXPECT_EQ(ids_in(reserves->get_players()), (std::vector<int32_t> { 40 }));
    EXPECT_EQ(player->get_club_team(), reserves);
    // A player's job for a person without a player part is refused.
    EXPECT_FALSE(club->add_person(coach, PLAYER_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_EQ(main_team->get_player_count(), 0);
    // A team of another club is replaced by the first team.
    ACTUAL_NON_PLAYER* physio = add_person<ACTUAL_NON_PLAYER>(42);
    ASSERT_TRUE(club->add_person(physio, PHYSIO_JOB, other_team, nullptr, DIRECT, false));
    EXPECT_EQ(ids_in(main_team->get_physiotherapists()), (std::vector<int32_t> { 42 }));
    EXPECT_EQ(other_team->get_physiotherapist_count(), 0);
    // A placement through employment needs an actual person.
    ACTUAL_NON_PLAYER* coach_by_record = add_person<ACTUAL_NON_PLAYER>(43);
    EXPECT_TRUE(club->add_person(coach_by_record, COACH_JOB, nullptr, nullptr, 2, false));
    EXPECT_EQ(coach_by_record->get_club_team(), nullptr);
}

TEST_F(CLUB_STAFF_TEST, removal_takes_the_first_staff_entry_and_the_last_player_entry)
{
    ACTUAL_NON_PLAYER* coach = add_person<ACTUAL_NON_PLAYER>(50);
    ACTUAL_NON_PLAYER* other = add_person<ACTUAL_NON_PLAYER>(51);
    // The coach is entered on both sides of a colleague, giving 50, 51, 50. Dropping the first
    // match leaves 51, 50; dropping the last would leave 50, 51, so the order of the ids tells the
    // two apart.
    ASSERT_TRUE(club->add_person(coach, COACH_JOB, nullptr, nullptr, DIRECT, false));
    ASSERT_TRUE(club->add_person(other, COACH_JOB, nullptr, nullptr, DIRECT, false));
    ASSERT_TRUE(club->add_person(coach, COACH_JOB, nullptr, nullptr, DIRECT, false));
    ASSERT_TRUE(club->remove_person(coach, COACH_JOB, nullptr, false, false));
    EXPECT_EQ(ids_in(main_team->get_staff()), (std::vector<int32_t> { 51, 50 }));

    ACTUAL_PLAYER* player = add_person<ACTUAL_PLAYER>(52);
    ACTUAL_PLAYER* team_mate = add_person<ACTUAL_PLAYER>(53);
    TEAM_SQUAD_LIST& players = main_team->get_players();
    // The entries go straight into the list, because add_person refuses a player already in the
    // squad. From 52, 53, 52 the last match goes, leaving 52, 53.
    players.add(STORED_REFERENCE(player));
    players.add(STORED_REFERENCE(team_mate));
    players.add(STORED_REFERENCE(player));
    // Found through the squad: he has no club team of his own.
    ASSERT_TRUE(club->remove_person(player, PLAYER_JOB, nullptr, false, false));
    EXPECT_EQ(ids_in(players), (std::vector<int32_t> { 52, 53 }));
    // A person the club cannot place answers false.
    ACTUAL_PLAYER* stranger = add_person<ACTUAL_PLAYER>(54);
    EXPECT_FALSE(club->remove_person(stranger, PLAYER_JOB, nullptr, false, false));
}

TEST_F(CLUB_STAFF_TEST, removing_one_role_of_a_combined_job_keeps_the_rest)
{
    ACTUAL_PLAYER_AND_NON_PLAYER* player_coach = add_person<ACTUAL_PLAYER_AND_NON_PLAYER>(60);
    ASSERT_TRUE(club->add_person(player_coach, PLAYING_COACH_JOB, nullptr, nullptr, DIRECT, false));
    // Only the coach's part is removed: he leaves the staff list but stays in the squad with
    // PLAYER_JOB. Because a part of the job remains, his club team is kept, even with the contract
    // flag set.
    ASSERT_TRUE(club->remove_person(player_coach, COACH_JOB, nullptr, true, false));
    EXPECT_EQ(player_coach->get_club_team(), main_team);
    EXPECT_EQ(player_coach->get_club_job(), PLAYER_JOB);
    EXPECT_EQ(main_team->get_staff_count(), 0);
    EXPECT_EQ(ids_in(main_team->get_players()), (std::vector<int32_t> { 60 }));
}

TEST_F(CLUB_STAFF_TEST, dropping_a_contract_dates_the_move_today_unless_it_was_a_loan_or_a_trial)
{
    const TQ_DATE today(TQ_SHORT_DATE(200, 2005));
    const TQ_DATE earlier(TQ_SHORT_DATE(10, 1999));
    database().set_current_date(today);
    struct CASE {
        int8_t contract_type;
        bool drop_contract;
        const TQ_DATE& move_date;
    };
    const CASE cases[] = {
        { CONTRACT::TYPE_FULL, true, today },
        { CONTRACT::TYPE_LOAN, true, earlier },
        { CONTRACT::TYPE_TRIAL, true, earlier },
        { CONTRACT::TYPE_FULL, false, earlier },
    };
    int32_t id = 80;
    for (const CASE& c : cases) {
        SCOPED_TRACE(int32_t(c.contract_type));
        ACTUAL_PLAYER* player = add_person<ACTUAL_PLAYER>(id++);
        ASSERT_TRUE(club->add_person(player, PLAYER_JOB, nullptr, nullptr, DIRECT, false));
        CONTRACT* contract = create_contract(c.contract_type);
        contract->set_team_container(club);
        ASSERT_TRUE(player->add_owned_entry(contract));
        // A known old date is planted first, so that an untouched date can be told from one set to
        // today. The full contract with the drop flag moves it to day 200 of 2005; a loan, a trial
        // or a cleared flag leaves day 10 of 1999.
        player->set_contract_end_date(earlier);
        ASSERT_TRUE(club->remove_person(player, PLAYER_JOB, nullptr, c.drop_contract, false));
        EXPECT_EQ(player->get_contract_end_date(), c.move_date);
    }
}

TEST_F(CLUB_STAFF_TEST, a_manager_removal_naming_another_team_clears_the_main_team)
{
    ACTUAL_NON_PLAYER* manager = add_person<ACTUAL_NON_PLAYER>(70);
    ACTUAL_NON_PLAYER* reserve_manager = add_person<ACTUAL_NON_PLAYER>(71);
    ASSERT_TRUE(club->add_person(manager, MANAGER_JOB, nullptr, nullptr, DIRECT, false));
    // The reserves' manager is put into the seat directly, so both teams have one and the test can
    // show which seat is cleared. The removal names the reserves but empties the main team's seat,
    // where this manager sits.
    reserves->get_manager_reference().set(reserve_manager);
    ASSERT_TRUE(club->remove_person(manager, MANAGER_JOB, reserves, false, false));
    EXPECT_EQ(main_team->get_appointed_manager(), nullptr);
    EXPECT_EQ(reserves->get_appointed_manager(), reserve_manager);
    // His club team is the main team, not the one named: he keeps it.
    EXPECT_EQ(manager->get_club_team(), main_team);
}

TEST_F(CLUB_STAFF_TEST, vacancies_by_job)
{
    ACTUAL_NON_PLAYER* manager = add_person<ACTUAL_NON_PLAYER>(80);
    ASSERT_TRUE(club->add_person(manager, MANAGER_JOB, nullptr, nullptr, DIRECT, false));
    // Only the manager is seated at this point. A null team asks about the main team's seat, so
    // both of its rows are false, while the reserves' own seat is free. Further down, the
    // chairman's and the assistant's seats close once one person holds them.
    const struct {
        uint8_t job;
        TEAM* team;
        bool expected;
    } cases[] = {
        { CHAIRMAN_JOB, nullptr, true }, { DIRECTOR_JOB, nullptr, true }, { MANAGER_JOB, nullptr, false },
        { MANAGER_JOB, main_team, false }, { MANAGER_JOB, reserves, true }, { ASSISTANT_JOB, main_team, true },
        { COACH_JOB, main_team, true }, { SCOUT_JOB, nullptr, true }, { PHYSIO_JOB, nullptr, true },
        { PLAYER_JOB, main_team, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(has_vacancy_for_job(*club, c.job, c.team), c.expected) << int(c.job);

    ACTUAL_NON_PLAYER* chairman = add_person<ACTUAL_NON_PLAYER>(81);
    ASSERT_TRUE(club->add_person(chairman, CHAIRMAN_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_FALSE(has_vacancy_for_job(*club, CHAIRMAN_JOB, nullptr));
    ACTUAL_NON_PLAYER* assistant = add_person<ACTUAL_NON_PLAYER>(82);
    ASSERT_TRUE(club->add_person(assistant, ASSISTANT_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_FALSE(has_vacancy_for_job(*club, ASSISTANT_JOB, main_team));
}

TEST_F(CLUB_STAFF_TEST, staff_lists_walk_every_team)
{
    ACTUAL_NON_PLAYER* manager = add_person<ACTUAL_NON_PLAYER>(90);
    ACTUAL_NON_PLAYER* physio = add_person<ACTUAL_NON_PLAYER>(91);
    ACTUAL_NON_PLAYER* reserve_physio = add_person<ACTUAL_NON_PLAYER>(92);
    ASSERT_TRUE(club->add_person(manager, MANAGER_JOB, nullptr, nullptr, DIRECT, false));
    ASSERT_TRUE(club->add_person(physio, PHYSIO_JOB, nullptr, nullptr, DIRECT, false));
    ASSERT_TRUE(club->add_person(reserve_physio, PHYSIO_JOB, reserves, nullptr, DIRECT, false));

    // The list is filled team by team, main team first. The count is asserted before the entries
    // are read, so a short list ends the test instead of reading past its end.
    ARRAY<PERSON*, int32_t> physios;
    collect_physiotherapists(*club, &physios);
    ASSERT_EQ(physios.get_count(), 2);
    EXPECT_EQ(physios.get(0), physio);
    EXPECT_EQ(physios.get(1), reserve_physio);
    ARRAY<PERSON*, int32_t> managers;
    collect_managers(*club, &managers);
    // The reserves answer the main team's manager.
    ASSERT_EQ(managers.get_count(), 2);
    EXPECT_EQ(managers.get(1), manager);
    collect_managers(*club, nullptr);
}

TEST_F(CLUB_STAFF_TEST, the_decision_maker_is_the_first_of_manager_assistant_coach_chairman)
{
    // People are added from the lowest rank to the highest, so each step must replace the answer
    // before it; adding the manager first would hide the others. Coach and assistant sit in the
    // reserves, which shows that the search goes beyond the main team.
    EXPECT_EQ(club->get_decision_maker(1), nullptr);
    ACTUAL_NON_PLAYER* chairman = add_person<ACTUAL_NON_PLAYER>(95);
    ASSERT_TRUE(club->add_person(chairman, CHAIRMAN_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_EQ(club->get_decision_maker(1), chairman);
    ACTUAL_NON_PLAYER* coach = add_person<ACTUAL_NON_PLAYER>(96);
    ASSERT_TRUE(club->add_person(coach, COACH_JOB, reserves, nullptr, DIRECT, false));
    EXPECT_EQ(club->get_decision_maker(1), coach);
    ACTUAL_NON_PLAYER* assistant = add_person<ACTUAL_NON_PLAYER>(97);
    ASSERT_TRUE(club->add_person(assistant, ASSISTANT_JOB, reserves, nullptr, DIRECT, false));
    EXPECT_EQ(club->get_decision_maker(1), assistant);
    ACTUAL_NON_PLAYER* manager = add_person<ACTUAL_NON_PLAYER>(98);
    ASSERT_TRUE(club->add_person(manager, MANAGER_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_EQ(club->get_decision_maker(1), manager);
    // Without the manager-first flag the assistant comes first.
    EXPECT_EQ(club->get_decision_maker(0), assistant);
}

TEST_F(CLUB_STAFF_TEST, the_deciding_coach_has_the_highest_rating_and_the_first_wins_a_tie)
{
    // A later coach wins only with a strictly higher rating: ability 150 after 120 takes over, 140
    // after 150 does not, and a second 150 leaves the first in place. The club has no manager or
    // assistant here, as either would decide before a coach.
    struct CASE {
        const char* name;
        std::vector<int16_t> abilities; // of the reserves' coaches, in order
        int32_t decider;                // the coach's position
    };
    const CASE cases[] = {
        { "one coach", { 120 }, 0 },
        { "a better coach later", { 120, 150, 140 }, 1 },
        { "a tie", { 150, 150 }, 0 },
        { "the best first", { 160, 20 }, 0 },
    };
    int32_t next_id = 80;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ACTUAL_NON_PLAYER*> coaches;
        for (int16_t ability : c.abilities) {
            ACTUAL_NON_PLAYER* coach = add_person<ACTUAL_NON_PLAYER>(next_id++);
            coach->set_current_ability(ability);
            ASSERT_TRUE(club->add_person(coach, COACH_JOB, reserves, nullptr, DIRECT, false));
            coaches.push_back(coach);
        }
        EXPECT_EQ(club->get_decision_maker(1), coaches[size_t(c.decider)]);
        // Empties the staff list so that this row's coaches do not compete in the next one.
        reserves->get_staff().clear(/*delete_elements=*/false, /*free_memory=*/true);
    }
}

TEST_F(CLUB_STAFF_TEST, an_appointment_gives_the_job_and_one_seat_and_leaves_the_squad_alone)
{
    ACTUAL_PLAYER_AND_NON_PLAYER* player_coach = add_person<ACTUAL_PLAYER_AND_NON_PLAYER>(60);
    ASSERT_TRUE(club->add_person(player_coach, PLAYING_COACH_JOB, reserves, nullptr, DIRECT, false));
    // A contract with the club is attached, since an appointment has to change the job there as
    // well as on the person: both go from PLAYING_COACH_JOB to COACH_JOB.
    CONTRACT* contract = create_contract(0);
    contract->set_team_container(club);
    contract->set_job(PLAYING_COACH_JOB);
    ASSERT_TRUE(player_coach->add_owned_entry(contract));

    const TQ_SHORT_DATE joined(40, 2005);
    // He already sits in the reserves' staff, and the appointment leaves him with one entry where
    // a second add_person would give two. His squad entry stays, although the new job has no
    // player's part.
    ASSERT_TRUE(appoint_staff(*club, player_coach, COACH_JOB, reserves, &joined));
    EXPECT_EQ(player_coach->get_club_job(), COACH_JOB);
    EXPECT_EQ(player_coach->get_staff_club_job(), COACH_JOB);
    EXPECT_EQ(contract->get_job(), COACH_JOB);
    EXPECT_EQ(player_coach->get_date_joined_club().get_day_of_year(), 40);
    EXPECT_EQ(ids_in(reserves->get_staff()), (std::vector<int32_t> { 60 })) << "seated once";
    EXPECT_EQ(ids_in(reserves->get_players()), (std::vector<int32_t> { 60 })) << "the squad is untouched";

    // A team of another club stands for the club's first team; a physio's
    // and a scout's seats.
    ACTUAL_NON_PLAYER* physio = add_person<ACTUAL_NON_PLAYER>(61);
    ASSERT_TRUE(appoint_staff(*club, physio, PHYSIO_JOB, other_team, nullptr));
    EXPECT_EQ(physio->get_club_team(), main_team);
    EXPECT_EQ(ids_in(main_team->get_physiotherapists()), (std::vector<int32_t> { 61 }));
    ACTUAL_NON_PLAYER* scout = add_person<ACTUAL_NON_PLAYER>(62);
    ASSERT_TRUE(appoint_staff(*club, scout, SCOUT_JOB, nullptr, nullptr));
    ASSERT_TRUE(appoint_staff(*club, scout, SCOUT_JOB, nullptr, nullptr));
    EXPECT_EQ(ids_in(club->get_scouts()), (std::vector<int32_t> { 62 }));

    // Only a non-player takes a seat; nobody, or a club without teams,
    // gets nothing.
    ACTUAL_PLAYER* player = add_person<ACTUAL_PLAYER>(63);
    // The appointment succeeds and sets the job, but he is a player only and so gets no entry in
    // the staff list. A true answer therefore means that the job was given, not that a seat was.
    ASSERT_TRUE(appoint_staff(*club, player, COACH_JOB, main_team, nullptr));
    EXPECT_EQ(player->get_club_job(), COACH_JOB);
    EXPECT_TRUE(ids_in(main_team->get_staff()).empty());
    EXPECT_FALSE(appoint_staff(*club, nullptr, COACH_JOB, main_team, nullptr));
    // This club has no first team that could stand in for the missing one, so even a scout, whose
    // seat belongs to the club, is refused.
    CLUB* empty_club = add_club(103);
    EXPECT_FALSE(appoint_staff(*empty_club, scout, SCOUT_JOB, nullptr, nullptr));
}

TEST_F(CLUB_STAFF_TEST, counting_players_leaves_out_virtual_persons_and_applies_the_test)
{
    ACTUAL_PLAYER* first = add_person<ACTUAL_PLAYER>(110);
    ACTUAL_PLAYER* second = add_person<ACTUAL_PLAYER>(111);
    ACTUAL_PLAYER* reserve = add_person<ACTUAL_PLAYER>(112);
    ASSERT_TRUE(club->add_person(first, PLAYER_JOB, nullptr, nullptr, DIRECT, false));
    ASSERT_TRUE(club->add_person(second, PLAYER_JOB, nullptr, nullptr, DIRECT, false));
    ASSERT_TRUE(club->add_person(reserve, PLAYER_JOB, reserves, nullptr, DIRECT, false));
    EXPECT_EQ(count_club_players(*club, nullptr), 3);
    // The test function gets the player and the club being counted. Team 1 is the reserves, so one
    // of the three players passes; a null function lets the players of both teams count.
    const CLUB_PLAYER_TEST only_reserves = [](const PLAYER* player, const CLUB* owner) {
        return player->get_club_team() == owner->get_team(1);
    };
    EXPECT_EQ(count_club_players(*club, only_reserves), 1);
    EXPECT_EQ(count_club_players(*other_club, nullptr), 0);
}

// [SECTION] Staff lists, the best physio and the club's judge

namespace {

// A non-player with ability 200 and a physiotherapy of 20 rates as a
// physio at his current reputation / 100 (1 to 99).
void make_physio(ACTUAL_NON_PLAYER& physio, NON_PLAYING_DATA& data, uint16_t reputation)
{
    data.values[ACTUAL_NON_PLAYER::ATTRIBUTE_PHYSIOTHERAPY] = 20;
    // The current reputation has no setter: read the block in.
    BYTES_STREAM stream(
        BYTE_BUILDER().u16(0).u16(reputation).u16(0).u16(200).u16(0).u32(0).u32(0xFFFFFFFF).i32(-1).bytes);
    // In the block, the second u16 is the reputation and the fourth the ability of 200.
    // ASSERT_TRUE returns only from this helper, so after a failed read the calling test would go
    // on with a physio who has not been given his data.
    ASSERT_TRUE(read_placed(physio, stream, RECORD_PARTS::OWN, nullptr, 0, -1, RECORD_FILE::SERVER));
    physio.set_non_playing_data(&data);
}

} // namespace

TEST_F(CLUB_STAFF_TEST, staff_members_of_every_team_and_only_coaches_on_request)
{
    ACTUAL_NON_PLAYER* coach = add_person<ACTUAL_NON_PLAYER>(120);
    ACTUAL_NON_PLAYER* assistant = add_person<ACTUAL_NON_PLAYER>(121);
    ACTUAL_NON_PLAYER* reserve_caretaker = add_person<ACTUAL_NON_PLAYER>(122);
    ACTUAL_NON_PLAYER* elsewhere = add_person<ACTUAL_NON_PLAYER>(123);
    ASSERT_TRUE(club->add_person(coach, COACH_JOB, nullptr, nullptr, DIRECT, false));
    ASSERT_TRUE(club->add_person(assistant, ASSISTANT_JOB, nullptr, nullptr, DIRECT, false));
    ASSERT_TRUE(club->add_person(reserve_caretaker, CARETAKER_COACH_JOB, reserves, nullptr, DIRECT, false));
    ASSERT_TRUE(other_club->add_person(elsewhere, COACH_JOB, nullptr, nullptr, DIRECT, false));

    ARRAY<PERSON*, int32_t> all;
    club->for_each_staff_member(&all, /*coaches_only=*/false);
    ASSERT_EQ(all.get_count(), 3);
    EXPECT_EQ(all.get(0), coach);
    EXPECT_EQ(all.get(1), assistant);
    EXPECT_EQ(all.get(2), reserve_caretaker);
    // Appended after what the list holds.
    ARRAY<PERSON*, int32_t> coaches;
    coaches.add(elsewhere);
    // coaches_only lets through the coach and the caretaker coach but not the assistant. The entry
    // already in the list keeps position 0, so the found ones start at 1.
    club->for_each_staff_member(&coaches, /*coaches_only=*/true);
    ASSERT_EQ(coaches.get_count(), 3);
    EXPECT_EQ(coaches.get(1), coach);
    EXPECT_EQ(coaches.get(2), reserve_caretaker);
    club->for_each_staff_member(nullptr, /*coaches_only=*/false);
}

TEST_F(CLUB_STAFF_TEST, the_best_physio_has_the_highest_rating_and_the_first_wins_a_tie)
{
    struct CASE {
        std::vector<uint16_t> main_reputations;
        std::vector<uint16_t> reserve_reputations;
        int32_t best; // position over main then reserves; -1 none
    };
    // The rating is the reputation / 100 in whole numbers, held between 1 and 99. So 3000, 5000
    // and 5000 rate 30, 50 and 50, and the first 50 wins; 2000 and 2100 rate 20 and 21, and the
    // reserves' physio wins.
    const CASE cases[] = {
        { {}, {}, -1 },
        { { 3000 }, {}, 0 },
        { { 3000, 5000 }, { 5000 }, 1 },
        { { 3000 }, { 9900, 9999 }, 1 }, // 99 and 99: the first
        { { 0, 50 }, {}, 0 },            // both rate 1
        { { 2000 }, { 2100 }, 1 },
    };
    int32_t next_id = 200;
    // Each physio is given a pointer to his data. Growing a deque at its end leaves the existing
    // elements where they are, so earlier pointers stay valid; a vector could move them.
    std::deque<NON_PLAYING_DATA> data;
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "case with best " << c.best);
        CLUB* judged = add_club(next_id++);
        TEAM* first = add_team(judged, TEAM_TYPE_MAIN, next_id++);
        TEAM* second = add_team(judged, TEAM_TYPE_RESERVES, next_id++);
        std::vector<ACTUAL_NON_PLAYER*> physios;
        for (int32_t side = 0; side < 2; ++side)
            for (uint16_t reputation : side == 0 ? c.main_reputations : c.reserve_reputations) {
                ACTUAL_NON_PLAYER* physio = add_person<ACTUAL_NON_PLAYER>(next_id++);
                data.emplace_back();
                make_physio(*physio, data.back(), reputation);
                ASSERT_TRUE(judged->add_person(physio, PHYSIO_JOB, side == 0 ? first : second, nullptr, DIRECT, false));
                physios.push_back(physio);
            }
        NON_PLAYER* expected = c.best >= 0 ? physios[size_t(c.best)] : nullptr;
        EXPECT_EQ(get_best_physio(*judged), expected);
    }
}

TEST_F(CLUB_STAFF_TEST, a_club_without_a_judge_rates_1500_and_judges_by_half_the_ability)
{
    // Neither club has been given staff here, so the rating is the fixed 1500 and does not follow
    // the player's ability of 121.
    ACTUAL_PLAYER* player = add_person<ACTUAL_PLAYER>(130);
    player->set_current_ability(121);
    player->set_potential_ability(181);
    EXPECT_EQ(get_decision_maker_rating(*other_club, player, 1), 1500);

    struct CASE {
        uint8_t kind;
        int32_t value;
        int32_t judgement;
    };
    // Kind 1 starts from half the potential, 181 / 2 = 90; kinds 0 and 2 start from half the
    // current ability, 121 / 2 = 60. The value / 100 is added to this, so 5099 adds 50. The value
    // is capped at the top but not at 0, since -150 takes 1 off.
    const CASE cases[] = {
        { 1, 12345, 90 + 100 }, // the value is capped at 10000
        { 1, 10000, 90 + 100 },
        { 1, 5099, 90 + 50 },
        { 0, 5099, 60 + 50 },
        { 2, 0, 60 },
        { 1, -150, 90 - 1 }, // divisions round toward zero
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << int32_t(c.kind) << " " << c.value);
        EXPECT_EQ(get_decision_maker_judgement(*club, player, c.kind, c.value), c.judgement);
    }
}

TEST_F(CLUB_STAFF_TEST, the_judge_is_the_decision_maker_else_the_chairman)
{
    ACTUAL_PLAYER* player = add_person<ACTUAL_PLAYER>(131);
    player->set_current_ability(140);
    player->set_potential_ability(170);
    ACTUAL_NON_PLAYER* chairman = add_person<ACTUAL_NON_PLAYER>(132);
    // The chairman is the only person placed in the club, so the choice falls through to him. His
    // rating is 140 x 50 = 7000, in place of the 1500 of a club without a judge.
    ASSERT_TRUE(club->add_person(chairman, CHAIRMAN_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_EQ(get_judging_person(*club), chairman);
    // A judge rates the ability on the ability scale x 50.
    EXPECT_EQ(get_decision_maker_rating(*club, player, 1), 7000);
    EXPECT_EQ(get_decision_maker_judgement(*club, player, 1, 20000), 85 + 100);
    ACTUAL_NON_PLAYER* manager = add_person<ACTUAL_NON_PLAYER>(133);
    ASSERT_TRUE(club->add_person(manager, MANAGER_JOB, nullptr, nullptr, DIRECT, false));
    EXPECT_EQ(get_judging_person(*club), manager);
    EXPECT_EQ(get_decision_maker_rating(*club, nullptr, 1), 0);
}

TEST_F(CLUB_STAFF_TEST, the_valuation_asks_the_clubs_judge)
{
    ACTUAL_PLAYER* player = add_person<ACTUAL_PLAYER>(140);
    player->set_current_ability(100);
    player->set_potential_ability(151);
    // Created once and used on both sides of the chairman's arrival. The later ability rating
    // differs, so the judge is looked up at each question and not stored when the valuation is
    // made.
    const CLUB_VALUATION valuation(*club);
    EXPECT_EQ(valuation.judge_ability(*player), 1500);
    EXPECT_EQ(valuation.judge_potential(*player, 5099), 75 + 50);
    ACTUAL_NON_PLAYER* chairman = add_person<ACTUAL_NON_PLAYER>(141);
    ASSERT_TRUE(club->add_person(chairman, CHAIRMAN_JOB, nullptr, nullptr, DIRECT, false));
    // With a judge the ability counts 50-fold, 100 x 50 = 5000. The potential gives 151 / 2 = 75
    // either way, and 12000 is capped at 10000, adding 100.
    EXPECT_EQ(valuation.judge_ability(*player), 5000);
    EXPECT_EQ(valuation.judge_potential(*player, 12000), 75 + 100);
}
