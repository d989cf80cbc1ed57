// The stored person's contract and offer operations, the player's contract
// queries and squad-status rules.
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/contract_offer.h"
#include "database/code/database.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/job_codes.h"
#include "database/code/rules/league_contract.h"
#include "database/code/rules/loan_contract.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/player_injuries.h"
#include "database/code/records/people/player_training.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/people/actual_player_contracts.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives the tests three clubs of two teams each, held in the database tables of the base fixture.
// Contracts name a club while most queries take a team, so the links between team and club set up
// here are what the tests below depend on.
class PERSON_CONTRACTS_TEST : public DATABASE_TABLES_TEST {
protected:
    void SetUp() override
    {
        // The date and the records below go into the base fixture's database, so its own set-up
        // has to run first.
        DATABASE_TABLES_TEST::SetUp();
        // Months count from 0, so this is 1 July 2005. Ages and the injury and training dates
        // below are worked out from it, so moving it changes their expected results.
        database.set_current_date(TQ_DATE(0, 1, 6, 2005, 0));
        for (int32_t i = 0; i < 3; ++i) {
            clubs[i] = append_with_id<CLUB>(database.get_club_table(), 100 + i);
            for (int32_t j = 0; j < 2; ++j) {
                TEAM* team = new TEAM;
                team->team_type = j;
                database.get_team_table()->append_record(team);
                // The link is made both ways: the team learns its owner here, and the club gets
                // the team in its list on the next line. Index 1 thereby becomes the club's last
                // team, which the employment test relies on.
                team->set_container(clubs[i]);
                EXPECT_TRUE(clubs[i]->append_team(team));
                teams[i][j] = team;
            }
        }
    }

    // A contract of the type with the club, its wage given.
    static CONTRACT* contract_with(int8_t type, TEAM_CONTAINER* club, int32_t wage)
    {
        // The type decides the class that is made. The tests cast type 0 to FULL_CONTRACT, 1 to
        // LOAN_CONTRACT and 5 to LEAGUE_CONTRACT with static_cast, which checks nothing at run
        // time, so type and cast must be changed together. The contract has no holder yet; the
        // caller hands it to a person or deletes it.
        CONTRACT* contract = create_contract(type);
        contract->set_team_container(club);
        contract->weekly_wage = wage;
        return contract;
    }

    // The birthday is 1 January, already past on the fixture's 1 July, so the age is exactly the
    // number given: 27 makes the person born on 1 January 1978.
    static void born_years_ago(PERSON& person, int32_t years)
    {
        person.set_date_of_birth(TQ_DATE(0, 1, 0, 2005 - years, 0));
    }

    CLUB* clubs[3] = {};
    // The first index is the club and the second the team's place in it, which is also its
    // starting team_type.
    TEAM* teams[3][2] = {};
};

// [SECTION] Current contract and the contract club and team

TEST_F(PERSON_CONTRACTS_TEST, a_flagged_contract_is_current_only_while_the_club_team_belongs_to_its_club)
{
    // A contract with the first club is tried with and without its flag against different club
    // teams.
    struct CASE {
        bool flagged;
        int32_t club_team_club; // -1 none
        bool current;
    };
    // The flag alone does no harm, nor does a club team elsewhere alone. The first row joins the
    // two, and the contract stops being current; with no club team at all, the flagged contract
    // still counts.
    const CASE cases[] = {
        { true, 1, false },
        { false, 1, true },
        { true, 0, true },
        { true, -1, true },
    };
    for (const CASE& c : cases) {
        ACTUAL_PLAYER player;
        auto* contract = static_cast<FULL_CONTRACT*>(contract_with(0, clubs[0], 1000));
        // The flag is bit 0 of flags.
        contract->flags = c.flagged ? 1 : 0;
        ASSERT_TRUE(player.add_owned_entry(contract));
        if (c.club_team_club >= 0)
            player.set_club_team(teams[c.club_team_club][0]);
        EXPECT_EQ(player.get_current_contract(), c.current ? contract : nullptr) << c.flagged << c.club_team_club;
    }
}

TEST_F(PERSON_CONTRACTS_TEST, current_contract_skips_loans_trials_and_nations_and_takes_league_contracts)
{
    // The player collects a loan, a type 2 contract and a full contract with a nation, none of
    // which counts as current. The league contract added last does.
    ACTUAL_PLAYER player;
    NATION nation;
    ASSERT_TRUE(player.add_owned_entry(contract_with(1, clubs[0], 10)));
    ASSERT_TRUE(player.add_owned_entry(contract_with(2, clubs[0], 10)));
    ASSERT_TRUE(player.add_owned_entry(contract_with(0, &nation, 10)));
    EXPECT_EQ(player.get_current_contract(), nullptr);
    CONTRACT* league = contract_with(5, clubs[1], 10);
    ASSERT_TRUE(player.add_owned_entry(league));
    EXPECT_EQ(player.get_current_contract(), league);
    EXPECT_EQ(player.get_league_contract(), league);
    // Index 0 holds the type 1 contract and index 1 the type 2 one. The answer is the one at index
    // 1, so the query does not simply stop at the first match.
    EXPECT_EQ(player.get_loan_or_trial_contract(), player.get_contract(1));
    player.remove_contract(player.get_contract(2));
    // The same index is used twice on purpose: the first removal takes the nation's contract,
    // after which the league contract stands at index 2. That leaves 4 - 2 = 2 contracts.
    player.remove_contract(player.get_contract(2));
    EXPECT_EQ(player.get_contract_count(), 2);
}

TEST_F(PERSON_CONTRACTS_TEST, contract_club_and_team_fall_back_to_the_club_team_only_without_contracts)
{
    // With no contracts, the club team answers for both the club and the team, and it is the very
    // team that was set, not the first team of its club.
    ACTUAL_PLAYER player;
    player.set_club_team(teams[1][1]);
    EXPECT_EQ(player.get_contract_club(), clubs[1]);
    EXPECT_EQ(player.get_contract_team(), teams[1][1]);

    // A loan is not a current contract, but holding it is enough to end the fallback. Both queries
    // then give null although the club team is still set.
    ASSERT_TRUE(player.add_owned_entry(contract_with(1, clubs[0], 10)));
    EXPECT_EQ(player.get_contract_club(), nullptr);
    EXPECT_EQ(player.get_contract_team(), nullptr);

    ASSERT_TRUE(player.add_owned_entry(contract_with(0, clubs[2], 10)));
    EXPECT_EQ(player.get_contract_club(), clubs[2]);
    // The team comes from the contract's club, as its first team; the club team at the second club
    // no longer matters.
    EXPECT_EQ(player.get_contract_team(), teams[2][0]);
}

TEST_F(PERSON_CONTRACTS_TEST, contract_with_a_team_finds_its_owner_or_a_league_contract_playing_there)
{
    ACTUAL_PLAYER player;
    // 7 is the answer when no contract with the team is found, as also for a null team below.
    EXPECT_EQ(player.get_squad_status_with(teams[0][0]), 7);
    auto* league = static_cast<LEAGUE_CONTRACT*>(contract_with(5, clubs[2], 10));
    // The league contract now has two clubs to be found by: its owner is the third club, while its
    // playing team belongs to the second.
    league->set_playing_team(teams[1][0]);
    ASSERT_TRUE(player.add_owned_entry(league));
    CONTRACT* full = contract_with(0, clubs[0], 10);
    full->squad_status = 3;
    ASSERT_TRUE(player.add_owned_entry(full));

    EXPECT_EQ(player.get_contract_with(nullptr), nullptr);
    // The contract names the club, so the search goes by the team's owner and the second team
    // finds it as well as the first would.
    EXPECT_EQ(player.get_contract_with(teams[0][1]), full);
    // The playing team is the first team of this club, yet its second team finds the contract too:
    // the playing team is compared by its club.
    EXPECT_EQ(player.get_contract_with(teams[1][1]), league);
    EXPECT_EQ(player.get_contract_with(teams[2][0]), league);
    EXPECT_EQ(player.get_squad_status_with(teams[0][0]), 3);
    EXPECT_EQ(player.get_squad_status_with(nullptr), 7);
}

// [SECTION] Wage paid by a club

TEST_F(PERSON_CONTRACTS_TEST, weekly_wage_paid_by_a_club_adds_loans_there_and_takes_off_loans_elsewhere)
{
    // A loan contract and a full contract, either of which may be missing, and what the first club
    // is expected to pay in total.
    struct CASE {
        int32_t loan_club; // -1 none
        int32_t loan_wage;
        int32_t current_club; // -1 none
        int32_t current_wage;
        int32_t paid_by_club_0;
    };
    // A loan to the first club adds its wage, 2000 + 500 = 2500, and a loan elsewhere comes off
    // the current wage, 2000 - 500 = 1500. The result does not go below 0: 2000 - 3000 gives 0,
    // and a loan elsewhere without a current contract gives 0, not -500.
    const CASE cases[] = {
        { 1, 500, 0, 2000, 1500 },
        { 0, 500, -1, 0, 500 },
        { 1, 500, -1, 0, 0 },
        { 0, 500, 0, 2000, 2500 },
        { -1, 0, 1, 2000, 0 },
        { 1, 3000, 0, 2000, 0 },
    };
    for (const CASE& c : cases) {
        ACTUAL_PLAYER player;
        if (c.current_club >= 0) {
            ASSERT_TRUE(player.add_owned_entry(contract_with(0, clubs[c.current_club], c.current_wage)));
        }
        if (c.loan_club >= 0) {
            ASSERT_TRUE(player.add_owned_entry(contract_with(1, clubs[c.loan_club], c.loan_wage)));
        }
        EXPECT_EQ(player.get_weekly_wage_paid_by(clubs[0]), c.paid_by_club_0) << c.loan_club << " " << c.current_club;
    }
}

// [SECTION] Replacing a contract

TEST_F(PERSON_CONTRACTS_TEST, replacing_a_coach_contract_by_a_player_coach_job_drops_the_player_bit_for_staff)
{
    ACTUAL_NON_PLAYER coach;
    coach.set_club_team(teams[0][0]);
    coach.set_club_job(JOB_COACH);
    CONTRACT* old_contract = contract_with(0, clubs[0], 800);
    old_contract->set_job(JOB_COACH);
    // Only the old contract gets this score, so finding 42 on the new one shows that the
    // replacement carries it over.
    old_contract->status_score = 42;
    ASSERT_TRUE(coach.add_owned_entry(old_contract));

    CONTRACT* new_contract = contract_with(0, clubs[0], 900);
    // The job is a set of bits. For a non-player the replacement takes JOB_PLAYER out again, which
    // leaves JOB_COACH, the same job as before.
    new_contract->set_job(JOB_COACH | JOB_PLAYER);
    EXPECT_TRUE(coach.replace_contract(new_contract, old_contract));

    // The new contract takes the place of the old one instead of joining it. The old pointer is
    // not read again after this.
    ASSERT_EQ(coach.get_contract_count(), 1);
    EXPECT_EQ(coach.get_contract(0), new_contract);
    EXPECT_EQ(new_contract->get_person(), &coach);
    EXPECT_EQ(new_contract->get_job(), JOB_COACH);
    EXPECT_EQ(new_contract->status_score, 42);
    // The job did not change once the bit went, so no list was touched.
    EXPECT_EQ(teams[0][0]->get_staff_count(), 0);
}

TEST_F(PERSON_CONTRACTS_TEST, replacing_a_contract_moves_the_person_between_the_club_lists)
{
    // Scouts are listed by the club, while physiotherapists and other staff are listed by the
    // team, so the first replacement has to take the person out of one record's list and into
    // another's.
    ACTUAL_NON_PLAYER staff;
    staff.set_club_team(teams[0][0]);
    staff.set_club_job(JOB_SCOUT);
    CONTRACT* scout_contract = contract_with(0, clubs[0], 800);
    scout_contract->set_job(JOB_SCOUT);
    ASSERT_TRUE(staff.add_owned_entry(scout_contract));
    // The list is filled by hand here, so that the replacement has an entry to take out.
    clubs[0]->get_scouts().add(STORED_REFERENCE(&staff));

    CONTRACT* physio_contract = contract_with(0, clubs[0], 800);
    physio_contract->set_job(JOB_PHYSIO);
    EXPECT_TRUE(staff.replace_contract(physio_contract, scout_contract));
    EXPECT_EQ(clubs[0]->get_scout_count(), 0);
    ASSERT_EQ(teams[0][0]->get_physiotherapist_count(), 1);
    EXPECT_EQ(teams[0][0]->get_physiotherapist(0), &staff);
    // The replacement also updates the person's own club job, which the next replacement starts
    // from.
    EXPECT_EQ(staff.get_club_job(), JOB_PHYSIO);

    CONTRACT* coach_contract = contract_with(0, clubs[0], 800);
    coach_contract->set_job(JOB_COACH);
    EXPECT_TRUE(staff.replace_contract(coach_contract, physio_contract));
    EXPECT_EQ(teams[0][0]->get_physiotherapist_count(), 0);
    ASSERT_EQ(teams[0][0]->get_staff_count(), 1);
    EXPECT_EQ(teams[0][0]->get_staff_member(0), &staff);
    EXPECT_EQ(staff.get_contract_count(), 1);
}

TEST_F(PERSON_CONTRACTS_TEST, replacing_gives_a_player_the_rating_of_the_change_and_keeps_an_unmatched_contract)
{
    ACTUAL_PLAYER player;
    born_years_ago(player, 27);
    CONTRACT* old_contract = contract_with(0, clubs[0], 1000);
    // The byte is unsigned but is read as a signed rating: -20 is stored as 236. The bonus of 5
    // brings it to -15, stored as 241.
    old_contract->rating_byte = uint8_t(int8_t(-20));
    ASSERT_TRUE(player.add_owned_entry(old_contract));

    // Same wage, status flag 0: 1.0 + 1.0 = 2.0 gives a bonus of 5.
    CONTRACT* new_contract = contract_with(0, clubs[0], 1000);
    EXPECT_TRUE(player.replace_contract(new_contract, old_contract));
    EXPECT_EQ(int8_t(new_contract->rating_byte), -15);

    // The club's wage bill follows the change of wage.
    clubs[0]->make_full_finance(/*mls=*/false, /*randomise=*/false);
    auto* finance = dynamic_cast<CLUB_FINANCE*>(clubs[0]->get_finance());
    // A failed dynamic_cast gives null, and the assertion ends the test before the wage bill is
    // read through it.
    ASSERT_NE(finance, nullptr);
    // The bill is noted before the replacement because the test compares the change, 1250 - 1000 =
    // 250, and not the total.
    const int32_t bill = finance->wage_bill;
    CONTRACT* raised = contract_with(0, clubs[0], 1250);
    EXPECT_TRUE(player.replace_contract(raised, new_contract));
    EXPECT_EQ(finance->wage_bill - bill, 250);
    // The contract this name stood for has just been replaced and is no longer held, so the name
    // moves on to the held one before it is used again below.
    new_contract = raised;

    // A contract with another club that replaces nothing is kept.
    CONTRACT* elsewhere = contract_with(0, clubs[1], 10);
    // False means that nothing was replaced, not that the contract was refused. The player has
    // taken it, as the next two checks show, so the caller must not delete it.
    EXPECT_FALSE(player.replace_contract(elsewhere, nullptr));
    ASSERT_EQ(player.get_contract_count(), 2);
    EXPECT_EQ(player.get_contract(1), elsewhere);
    // A null new contract changes nothing: the contract named as the old one is still held at the
    // end of the test.
    EXPECT_FALSE(player.replace_contract(nullptr, new_contract));
    // A held contract passed as the new one stays held, unchanged.
    EXPECT_FALSE(player.replace_contract(elsewhere, new_contract));
    ASSERT_EQ(player.get_contract_count(), 2);
    EXPECT_EQ(player.get_contract(0), new_contract);
    EXPECT_EQ(player.get_contract(1), elsewhere);
}

// [SECTION] Offers

TEST_F(PERSON_CONTRACTS_TEST, offers_are_found_by_team_and_removed_by_a_copy_or_by_club)
{
    // Offers are looked up through the club of the contract they carry, or matched value by value
    // against another offer.
    ACTUAL_PLAYER player;
    auto* first = new CONTRACT_OFFER;
    first->set_contract(contract_with(0, clubs[0], 10));
    first->first_byte = 2;
    auto* second = new CONTRACT_OFFER;
    second->set_contract(contract_with(0, clubs[1], 10));
    player.get_contract_offers().append(first);
    player.get_contract_offers().append(second);

    EXPECT_EQ(player.find_contract_offer(teams[0][1], false), first);
    // The same team with true as the second argument does not get this offer, whose first_byte is
    // 2.
    EXPECT_EQ(player.find_contract_offer(teams[0][1], true), nullptr);
    EXPECT_EQ(player.find_contract_offer(teams[2][0], false), nullptr);

    // A field-by-field copy of an offer finds the held one; an offer that
    // differs in one value does not.
    auto* plain = new CONTRACT_OFFER;
    plain->first_value = 55;
    plain->six_values[3] = 7;
    player.get_contract_offers().append(plain);
    CONTRACT_OFFER copy;
    // The copy is a separate object, so a match has to come from its values and not from its
    // address.
    copy.copy_from(*plain);
    // One value out of step, 8 against 7, is enough to make the removal fail; setting it back two
    // lines below makes it succeed.
    copy.six_values[3] = 8;
    EXPECT_FALSE(player.remove_contract_offer(&copy));
    copy.six_values[3] = 7;
    EXPECT_TRUE(player.remove_contract_offer(&copy));
    EXPECT_EQ(player.get_contract_offers().get_count(), 2);
    // A held offer passed directly also matches itself. It is gone afterwards, so only the first
    // offer is left.
    EXPECT_TRUE(player.remove_contract_offer(second));
    EXPECT_EQ(player.get_contract_offers().get_count(), 1);

    // The offer of this club was the one just removed, so there is nothing to find and the count
    // stays at 1.
    player.remove_contract_offer_for(teams[1][0]);
    EXPECT_EQ(player.get_contract_offers().get_count(), 1);
    player.remove_contract_offer_for(teams[0][0]);
    EXPECT_EQ(player.get_contract_offers().get_count(), 0);
}

TEST_F(PERSON_CONTRACTS_TEST, employment_status_is_young_for_under_17s_and_a_young_last_team_else_full_time)
{
    // A status of 0 stands for part time or no contract, 1 for full time and 2 for young.
    struct CASE {
        const char* name;
        int32_t age;
        int32_t employment; // of a full contract with the first club; -1 none
        int32_t team;       // the club team: -1 none, 0 first, 1 second (last)
        int32_t team_type;  // of that team
        int32_t status;
    };
    // The contract is looked at before the age: a player of 16 is young with a contract but gets 0
    // without one. A young last team outweighs the contract, so the part-time player of 25 in the
    // last row gets 2. The same type 18 team gives 2 at index 1 and 1 at index 0, since just the
    // last team counts.
    const CASE cases[] = {
        { "no contract, no team", 25, -1, -1, 0, 0 },
        { "full time", 25, 1, 0, 0, 1 },
        { "part time", 25, 0, 0, 0, 0 },
        { "under 17 on a contract", 16, 1, 0, 0, 2 },
        { "under 17 without a contract", 16, -1, -1, 0, 0 },
        { "U20 side, the club's last", 25, 1, 1, 18, 2 },
        { "U20 side, not the last", 25, 1, 0, 18, 1 },
        { "U21 side, the last: no age limit of 20 or less", 25, 1, 1, 10, 1 },
        { "U18 side, the last, part time", 25, 0, 1, 12, 2 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        ACTUAL_PLAYER player;
        born_years_ago(player, c.age);
        if (c.employment >= 0) {
            auto* contract = static_cast<FULL_CONTRACT*>(contract_with(0, clubs[0], 1000));
            contract->employment = uint8_t(c.employment);
            ASSERT_TRUE(player.add_owned_entry(contract));
        }
        if (c.team >= 0) {
            teams[0][c.team]->team_type = c.team_type;
            player.set_club_team(teams[0][c.team]);
        }
        EXPECT_EQ(player.get_employment_status(), c.status);
        // The teams are shared by all the cases, so their types are put back to the fixture's
        // values before the next case reads them.
        teams[0][0]->team_type = 0;
        teams[0][1]->team_type = 1;
    }
}

TEST_F(PERSON_CONTRACTS_TEST, employment_status_reads_a_league_contract_when_there_is_no_current_one)
{
    ACTUAL_PLAYER player;
    born_years_ago(player, 25);
    // This is the player's one contract, and its full_time plays the part that employment has in a
    // full contract.
    auto* league = static_cast<LEAGUE_CONTRACT*>(contract_with(5, clubs[1], 10));
    league->full_time = 1;
    ASSERT_TRUE(player.add_owned_entry(league));
    EXPECT_EQ(player.get_employment_status(), 1);
    league->full_time = 0;
    EXPECT_EQ(player.get_employment_status(), 0);
    // Age outweighs the contract here as well: full_time is still 0, yet the status is 2 and not
    // 0.
    born_years_ago(player, 15);
    EXPECT_EQ(player.get_employment_status(), 2);
}

// [SECTION] Player contract queries

TEST_F(PERSON_CONTRACTS_TEST, new_contract_rating_follows_the_wage_ratio_and_the_status_flag_at_the_age)
{
    struct CASE {
        int32_t age;
        uint8_t status_flag;
        int32_t old_wage;
        int32_t new_wage;
        int8_t old_rating;
        int16_t rating;
    };
    // The rating is the old rating plus a bonus picked by t, the sum of a part for the status flag
    // and the ratio of new wage to old. In the third row t is 5.0 + 6000 / 1000 = 11, so 40 is
    // added to 10. In the sixth, 78 + 5 = 83 is held at 80. The bonus does not climb steadily with
    // t: 2.0 and 1.5 give 5, but 1.0 gives 10.
    const CASE cases[] = {
        { 27, 0, 1000, 1000, 0, 5 }, // t 2.0
        { 27, 0, 1000, 500, 0, 5 }, // t 1.5
        { 33, 64, 1000, 6000, 10, 50 }, // 5.0 + 6.0 = 11 > 10: 40
        { 20, 8, 1000, 2000, 0, 15 }, // 3.0 + 2.0 = 5.0: not above 5, above 3.5
        { 25, 16, 1000, 6000, 0, 30 }, // 2.0 + 6.0 = 8: 30
        { 25, 0, 1000, 1000, 78, 80 }, // capped
        { 25, 0, 0, 0, 0, 10 }, // no old wage: 1.0 + 0.0 = 1 gives 10
    };
    for (const CASE& c : cases) {
        ACTUAL_PLAYER player;
        born_years_ago(player, c.age);
        auto* old_contract = static_cast<FULL_CONTRACT*>(contract_with(0, clubs[0], c.old_wage));
        old_contract->rating_byte = uint8_t(c.old_rating);
        auto* new_contract = static_cast<FULL_CONTRACT*>(contract_with(0, clubs[0], c.new_wage));
        new_contract->status_flag = c.status_flag;
        EXPECT_EQ(calculate_new_contract_rating(player, old_contract, new_contract), c.rating)
            << c.age << " " << int32_t(c.status_flag) << " " << c.new_wage;
        // Without an old contract there is no ratio to work out, and -1 says so.
        EXPECT_EQ(calculate_new_contract_rating(player, nullptr, new_contract), -1);
        // No player was given these two contracts, so the test itself has to delete them.
        delete old_contract;
        delete new_contract;
    }
}

TEST_F(PERSON_CONTRACTS_TEST, squad_status_from_abilities_at_a_club_of_reputation_8000)
{
    // The reputation is set on the club's first team; the club itself is not given one.
    teams[2][0]->set_reputation(8000);
    struct CASE {
        int16_t current_ability;
        int16_t current_reputation;
        int16_t potential_ability;
        int32_t age;
        uint8_t status;
    };
    // Pairs of rows sit on either side of a limit. At age 20 a potential of 138 gives 6 and 139
    // gives 5; at age 30 a reputation of 7000 gives 2 and 6500 gives 3. An ability of 161 gives 1
    // even with a reputation of 0.
    const CASE cases[] = {
        { 161, 0, 161, 30, 1 },
        { 150, 2000, 150, 30, 4 },
        { 150, 2000, 138, 20, 6 },
        { 150, 2000, 139, 20, 5 },
        { 150, 7000, 150, 30, 2 },
        { 150, 6500, 150, 30, 3 },
        // 1.25 x 8000 is not below 10000: the sum 15000 decides.
        { 100, 10000, 100, 30, 2 },
    };
    for (const CASE& c : cases) {
        // The player has no contract and no club team, which leaves ability, reputation and age to
        // decide. The next test covers a player at his own club.
        ACTUAL_PLAYER player;
        born_years_ago(player, c.age);
        player.current_ability = c.current_ability;
        player.potential_ability = c.potential_ability;
        player.current_reputation = uint16_t(c.current_reputation);
        EXPECT_EQ(calculate_squad_status(player, clubs[2]), c.status) << c.current_ability << " " << c.age;
    }
    ACTUAL_PLAYER player;
    // No club gives 7, the same value that get_squad_status_with answers when it finds no
    // contract.
    EXPECT_EQ(calculate_squad_status(player, nullptr), 7);
}

TEST_F(PERSON_CONTRACTS_TEST, squad_status_at_the_own_club_follows_the_current_contract)
{
    struct CASE {
        // Goes into the contract's squad_status, and the next field into its status_score.
        uint8_t q;
        int8_t p;
        int32_t age;
        uint8_t status;
    };
    // With q at 1, a p of 26 gives 2 and 25 gives 3, so a single point changes the status. Age can
    // do the same: q 3 with p 56 gives 2 at 24 and 3 at 34. A q of 9 ends at 7.
    const CASE cases[] = {
        { 0, 80, 25, 1 }, { 0, 40, 25, 2 }, { 0, 10, 25, 3 }, { 0, -30, 25, 7 }, { 0, 0, 25, 4 },
        { 0, 1, 20, 5 }, { 0, -29, 20, 6 }, { 1, 46, 25, 1 }, { 1, 26, 25, 2 }, { 1, 25, 25, 3 },
        { 3, 56, 24, 2 }, { 3, 56, 34, 3 }, { 4, 66, 35, 3 }, { 4, 66, 24, 2 }, { 4, -30, 23, 5 },
        { 5, 76, 25, 2 }, { 5, 76, 35, 4 }, { 6, -50, 24, 7 }, { 6, 31, 24, 2 }, { 9, 0, 25, 7 },
    };
    for (const CASE& c : cases) {
        ACTUAL_PLAYER player;
        born_years_ago(player, c.age);
        // The club team and the contract name the same club as the call below, and this is what
        // makes it the player's own club.
        player.set_club_team(teams[0][0]);
        CONTRACT* contract = contract_with(0, clubs[0], 10);
        contract->squad_status = c.q;
        contract->status_score = c.p;
        ASSERT_TRUE(player.add_owned_entry(contract));
        EXPECT_EQ(calculate_squad_status(player, clubs[0]), c.status)
            << int32_t(c.q) << " " << int32_t(c.p) << " " << c.age;
    }
}

TEST_F(PERSON_CONTRACTS_TEST, flagged_contracts_are_settled_by_the_club_team)
{
    ACTUAL_PLAYER player;
    auto* flagged_elsewhere = static_cast<FULL_CONTRACT*>(contract_with(0, clubs[1], 10));
    flagged_elsewhere->flags = 1;
    flagged_elsewhere->percentage = 40;
    ASSERT_TRUE(player.add_owned_entry(flagged_elsewhere));
    EXPECT_TRUE(player.has_flagged_contract_with(clubs[1]));
    EXPECT_EQ(player.get_flagged_contract_percentage(clubs[1]), 40);
    // A club without a flagged contract gives 0, which a caller cannot tell from a flagged
    // contract at 0 percent.
    EXPECT_EQ(player.get_flagged_contract_percentage(clubs[0]), 0);

    // Without a club team the flag is only cleared.
    settle_flagged_contracts(player);
    // The contract itself is kept, so the pointer may be used again to set the flag for the second
    // half.
    ASSERT_EQ(player.get_contract_count(), 1);
    EXPECT_FALSE(player.has_flagged_contract_with(clubs[1]));

    // With a club team of a third club the flagged contract goes.
    flagged_elsewhere->flags = 1;
    player.set_club_team(teams[2][0]);
    settle_flagged_contracts(player);
    // The contract's club is the second and the club team's the third, so the flagged contract is
    // removed. Its pointer must not be used from here on.
    EXPECT_EQ(player.get_contract_count(), 0);
}

TEST_F(PERSON_CONTRACTS_TEST, flagged_contract_clubs_and_the_listed_and_marked_tests)
{
    ACTUAL_PLAYER player;
    player.set_club_team(teams[0][0]);
    auto* own = static_cast<FULL_CONTRACT*>(contract_with(0, clubs[0], 10));
    own->flags = 1;
    auto* other = static_cast<FULL_CONTRACT*>(contract_with(0, clubs[1], 10));
    other->flags = 1;
    other->transfer_status = 0x08;
    ASSERT_TRUE(player.add_owned_entry(own));
    CLUB* own_club = nullptr;
    TEAM_CONTAINER* other_club = nullptr;
    // The answer is true when both clubs are found. After false, one of the two may still have
    // been filled in, as the next check shows.
    EXPECT_FALSE(player.get_flagged_contract_clubs(&own_club, &other_club));
    EXPECT_EQ(own_club, clubs[0]);
    EXPECT_EQ(other_club, nullptr);
    // Not both: the current contract (the own one) decides.
    EXPECT_FALSE(player.has_listed_contract());
    own->transfer_status = 0x02;
    EXPECT_TRUE(player.is_current_contract_marked());

    ASSERT_TRUE(player.add_owned_entry(other));
    // The second flagged contract is with a club other than the club team's, so it fills the other
    // place and both are now found.
    EXPECT_TRUE(player.get_flagged_contract_clubs(&own_club, &other_club));
    EXPECT_EQ(other_club, clubs[1]);
    EXPECT_TRUE(player.has_listed_contract());

    ASSERT_TRUE(player.add_owned_entry(contract_with(1, clubs[2], 10)));
    EXPECT_TRUE(player.has_loan_contract());
    EXPECT_FALSE(player.has_trial_contract());
    // The own contract still has 0x02 in its transfer_status, but with the other flagged contract
    // and the loan added the answer is no longer true.
    EXPECT_FALSE(player.is_current_contract_marked());
}

TEST_F(PERSON_CONTRACTS_TEST, loan_word_4096_is_passed_over_and_unplaced_future_contracts_use_bit_31)
{
    ACTUAL_PLAYER player;
    auto* loan = static_cast<LOAN_CONTRACT*>(contract_with(1, clubs[1], 10));
    // The same loan is asked about three times: without a club team, with one, and with another
    // loan_word. Both a club team and a word other than 4096 are in place when the answer turns to
    // true.
    loan->loan_word = 4096;
    ASSERT_TRUE(player.add_owned_entry(loan));
    EXPECT_FALSE(player.has_loan_contract_not_4096()); // no club team
    player.set_club_team(teams[0][0]);
    EXPECT_FALSE(player.has_loan_contract_not_4096());
    loan->loan_word = 4;
    EXPECT_TRUE(player.has_loan_contract_not_4096());

    EXPECT_FALSE(player.has_unplaced_future_contract());
    CONTRACT* current = contract_with(0, clubs[0], 10);
    // The loan alone did not count a moment ago; this contract with bit 31 set does.
    current->contract_flags = 0x80000000u;
    current->status_score = -12;
    ASSERT_TRUE(player.add_owned_entry(current));
    EXPECT_TRUE(player.has_unplaced_future_contract());
    // The score comes from the full contract, although the loan stands before it in the list.
    EXPECT_EQ(player.get_current_contract_score(), -12);
}

TEST_F(PERSON_CONTRACTS_TEST, squad_numbers_are_read_and_set_on_the_contract_with_the_team_owner)
{
    ACTUAL_PLAYER player;
    EXPECT_EQ(player.get_club_squad_number(0), -1);
    player.set_club_team(teams[0][1]);
    // A club team is not enough: the number is kept on a contract, and there is none yet.
    EXPECT_EQ(player.get_club_squad_number(0), -1);
    ASSERT_TRUE(player.add_owned_entry(contract_with(0, clubs[0], 10)));
    // The number is set through the first team and read back through the second, the club team.
    // Both lead to the same owner and so to the same contract.
    player.set_squad_number_with(teams[0][0], 9);
    EXPECT_EQ(player.get_club_squad_number(0), 9);
    // The player has no contract with this club, so there is nowhere to put the number: the call
    // does nothing, and reading gives -1.
    player.set_squad_number_with(teams[1][0], 4);
    EXPECT_EQ(player.get_squad_number_with(teams[1][0], 0), -1);
}

// [SECTION] Injuries, squad status and training windows

TEST_F(PERSON_CONTRACTS_TEST, a_player_without_a_holder_is_fit_and_asking_the_squad_status_makes_one)
{
    ACTUAL_PLAYER player;
    EXPECT_FALSE(player.is_injured());
    EXPECT_EQ(player.get_injury_days_left(), -1);
    EXPECT_EQ(player.get_injury_days_total(), -1);
    EXPECT_EQ(player.get_injury_record(), nullptr);
    EXPECT_EQ(player.get_injury_status(), 0);
    EXPECT_EQ(player.get_injuries_and_bans(), nullptr);
    // This query is not a pure read: it creates the missing holder. The check for a null holder
    // must therefore stand before it.
    EXPECT_EQ(player.get_squad_status(), 0);
    EXPECT_NE(player.get_injuries_and_bans(), nullptr);
}

TEST_F(PERSON_CONTRACTS_TEST, the_worst_injury_is_the_longest_recovery_the_later_one_on_ties)
{
    ACTUAL_PLAYER player;
    // Creating the extra data also creates the holder, which the next line fetches and the loop
    // uses without a null check.
    player.get_or_create_extra_data()->squad_status = 3;
    PLAYER_INJURIES_AND_BANS* holder = player.get_injuries_and_bans();
    // The second and third injuries tie at 30 days, so the result shows which of two equal ones is
    // taken.
    const uint16_t recoveries[] = { 20, 30, 30, 10 };
    const uint16_t days_out[] = { 40, 5, 8, 12 };
    PLAYER_INJURY* injuries[4] = {};
    for (int32_t i = 0; i < 4; ++i) {
        injuries[i] = new PLAYER_INJURY;
        injuries[i]->recovery_days = recoveries[i];
        injuries[i]->days_out = days_out[i];
        ASSERT_EQ(holder->add_injury(injuries[i]), i);
    }
    EXPECT_TRUE(player.is_injured());
    EXPECT_EQ(player.get_injury_record(), injuries[2]);
    EXPECT_EQ(player.get_injury_days_left(), 30);
    // The total does not come from the worst injury, whose days_out is 8. It is the largest
    // days_out of the four, which belongs to the first injury.
    EXPECT_EQ(player.get_injury_days_total(), 40);
    EXPECT_EQ(player.get_squad_status(), 3);
}

TEST_F(PERSON_CONTRACTS_TEST, injury_status_by_the_injury_bytes_and_the_days_since_it_began)
{
    // The rows come in groups. With a first byte of 2, a recovery of 5 days gives 1 and 6 days
    // gives 2. A third byte of 4 gives 1 even with 60 days to go. With both bytes 0 the days since
    // the start count against days_out: 29 of 30 gives 2, and 30 of 30 gives 1.
    struct CASE {
        uint8_t first_byte;
        uint8_t third_byte;
        uint16_t recovery_days;
        uint16_t days_out;
        int16_t days_ago;
        uint8_t status;
    };
    // Today is day 181 of 2005.
    const CASE cases[] = {
        { 2, 0, 5, 30, 0, 1 },
        { 2, 0, 6, 30, 0, 2 },
        { 0, 4, 60, 30, 0, 1 },
        { 0, 0, 60, 30, 29, 2 },
        { 0, 0, 60, 30, 30, 1 },
    };
    for (const CASE& c : cases) {
        ACTUAL_PLAYER player;
        player.get_or_create_extra_data();
        auto* injury = new PLAYER_INJURY;
        injury->injury_bytes[0] = c.first_byte;
        injury->injury_bytes[2] = c.third_byte;
        injury->recovery_days = c.recovery_days;
        injury->days_out = c.days_out;
        const TQ_DATE& today = database.get_current_date();
        // The day is worked out within the current year: 181 - 30 = 151. A days_ago above 181
        // would give a negative day.
        injury->date = TQ_SHORT_DATE(int16_t(today.get_day_of_year() - c.days_ago), today.get_year());
        ASSERT_EQ(player.get_injuries_and_bans()->add_injury(injury), 0);
        EXPECT_EQ(player.get_injury_status(), c.status) << int32_t(c.first_byte) << " " << c.recovery_days << " "
                                                        << c.days_ago;
    }
}

TEST_F(PERSON_CONTRACTS_TEST, training_windows_stop_once_their_end_date_is_past)
{
    const TQ_DATE& today = database.get_current_date();
    const TQ_SHORT_DATE yesterday(int16_t(today.get_day_of_year() - 1), today.get_year());
    const TQ_SHORT_DATE same_day(today.get_day_of_year(), today.get_year());

    ACTUAL_PLAYER player;
    PLAYER_TRAINING& training = player.get_training();
    EXPECT_FALSE(player.is_position_training_active());
    training.flags = PLAYER_TRAINING::POSITION_TRAINING_ACTIVE | PLAYER_TRAINING::SECOND_TRAINING_ACTIVE;
    training.end_date = yesterday;
    // The ordinary end date is already past, so the training can be active just because the
    // override is put before it.
    training.override_end_date = same_day;
    training.second_end_date = same_day;
    // The override end date counts when set; today is not past.
    EXPECT_TRUE(player.is_position_training_active());
    EXPECT_TRUE(player.is_second_training_active());
    // A default date counts as not set, which brings yesterday's end date back into force.
    training.override_end_date = TQ_SHORT_DATE();
    EXPECT_FALSE(player.is_position_training_active());
    // Asking is what switches the training off: the query clears the flag once it finds the end
    // date past.
    EXPECT_EQ(training.flags & PLAYER_TRAINING::POSITION_TRAINING_ACTIVE, 0);
    training.second_end_date = yesterday;
    EXPECT_FALSE(player.is_second_training_active());
    EXPECT_EQ(training.flags, 0);
}

} // namespace
