/*
 * Pins the terms that generate_basic_terms and generate_realistic_terms write into a contract for
 * a person, and the figure compare_terms answers. A test builds a WAGE_WORLD, adds a coach or a
 * player to its first team, presets some contract fields, runs a generator and reads the contract
 * back. The basic generator replaces whatever wage it finds, while the realistic one first asks
 * whether the stored wage is plausible. Expected player wages come from calculate_weekly_wage on a
 * second contract, so these tests hold the choice of arguments and the later adjustments, not the
 * base formula. Table tests build a new world per case, so no case inherits another's terms.
 */
#include "database/code/rules/contract.h"
#include "database/code/rules/contract_terms.h"

#include "database/code/rules/job_codes.h"
#include "database/code/rules/loan_contract.h"
#include "database/code/tests/wage_test_support.h"

#include <gtest/gtest.h>

namespace {

// The second argument is the month counted from 0: 7 is August here, and the 5 in LATEST_START is
// June. This date lies before LATEST_START, so a start date taken from it is not moved back.
const TQ_DATE JOINED_CLUB(TQ_SHORT_DATE(15, 7, 2003, 0));
const TQ_SHORT_DATE LATEST_START(20, 5, 2005, 0);

// A coach of reputation 800 at a semi-professional club whose first team
// has reputation 5000: b = 25, Q = 4, c = 10, V = 1000, a fifth of it is
// 200, above the semi-professional minimum of 40.
WAGE_TEST_NON_PLAYER* add_coach(WAGE_WORLD& world)
{
    world.first_team->reputation = 5000;
    world.club->professional_status = CLUB::SEMI_PROFESSIONAL;
    auto* coach = world.add_person<WAGE_TEST_NON_PLAYER>(20);
    // Both generators find the employer through this link; with it null they fill in nothing, as
    // without_a_team_nothing_is_filled shows.
    coach->club_team = world.first_team;
    coach->club_job = JOB_COACH;
    coach->staff_reputation = 800;
    coach->joined_club = JOINED_CLUB;
    return coach;
}

WAGE_TEST_PLAYER* add_player(WAGE_WORLD& world)
{
    auto* player = world.add_person<WAGE_TEST_PLAYER>(10);
    // In order: current reputation, world reputation, a third reputation, ability, and a last
    // value of 120. The table tests call set_standing again to change single entries, so their
    // expected figures depend on the 4000 and 120 repeated there.
    player->set_standing(3000, 2000, 4000, 100, 120);
    player->club_team = world.first_team;
    player->club_job = JOB_PLAYER;
    player->joined_club = JOINED_CLUB;
    return player;
}

} // namespace

// The preset wage of 5000 must give way to 75, while the end date and squad number must survive.
// That separates the fields the basic terms own from those they leave to the caller. The start
// date starts out unset and so takes the day he joined, 15 August 2003.
TEST(CONTRACT_TERMS, basic_terms_are_fixed_values_and_always_store_the_wage)
{
    WAGE_WORLD world;
    WAGE_TEST_NON_PLAYER* coach = add_coach(world);
    LOAN_CONTRACT contract;
    contract.weekly_wage = 5000;
    contract.end_date = TQ_SHORT_DATE(100, 2008);
    contract.squad_number = 7;
    generate_basic_terms(contract, coach);

    EXPECT_EQ(contract.get_team_container(), world.club) << "the employer is the club of his club team";
    EXPECT_EQ(contract.container_kind, 0);
    EXPECT_EQ(contract.weekly_wage, 75) << "no player record";
    EXPECT_EQ(contract.squad_status, 6);
    EXPECT_EQ(contract.status_score, -25);
    EXPECT_EQ(contract.transfer_status, 4);
    EXPECT_EQ(contract.rating_byte, 15 - 10 + 10 + 10);
    EXPECT_EQ(contract.start_date, TQ_SHORT_DATE(JOINED_CLUB));
    EXPECT_EQ(contract.end_date, TQ_SHORT_DATE(100, 2008)) << "left alone";
    EXPECT_EQ(contract.squad_number, 7) << "left alone";

    // A start date after 20 June 2005 is moved back to it; an earlier one
    // stays.
    contract.start_date = TQ_SHORT_DATE(1, 6, 2007, 0);
    // The same contract is used again on purpose: a start date that is already set is no longer
    // replaced by the joining date, only capped. 1 July 2007 becomes 20 June 2005, and 1 January
    // 2004 passes through.
    generate_basic_terms(contract, coach);
    EXPECT_EQ(contract.start_date, LATEST_START);
    contract.start_date = TQ_SHORT_DATE(1, 0, 2004, 0);
    generate_basic_terms(contract, coach);
    EXPECT_EQ(contract.start_date, TQ_SHORT_DATE(1, 0, 2004, 0));
}

TEST(CONTRACT_TERMS, basic_terms_of_a_player_take_the_squad_status_6_wage)
{
    WAGE_WORLD world;
    WAGE_TEST_PLAYER* player = add_player(world);
    LOAN_CONTRACT contract;
    generate_basic_terms(contract, player);
    LOAN_CONTRACT reference;
    // A second contract computes the reference, so nothing stored by the generator can leak into
    // it. The arguments state what the basic terms must ask for: squad status 6, the player's job
    // and no season date.
    const int32_t expected = reference.calculate_weekly_wage(player, world.club, 6, JOB_PLAYER, 0, nullptr);
    // Without this check, two wages of zero would agree and the comparison below would prove
    // nothing.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(contract.weekly_wage, expected);
}

// Covers both ways to have no team: a person without a club team, and an employer that has no
// first team. The wage of 5000 is a marker, since either generator would replace it with something
// else if it went on.
TEST(CONTRACT_TERMS, without_a_team_nothing_is_filled)
{
    WAGE_WORLD world;
    WAGE_TEST_NON_PLAYER* coach = add_coach(world);
    coach->club_team = nullptr;
    LOAN_CONTRACT contract;
    contract.weekly_wage = 5000;
    generate_basic_terms(contract, coach);
    generate_realistic_terms(contract, coach);
    EXPECT_EQ(contract.get_team_container(), nullptr);
    EXPECT_EQ(contract.weekly_wage, 5000);
    EXPECT_EQ(contract.squad_status, CONTRACT::SQUAD_STATUS_NONE);

    // An employer without a first team: the basic terms still fill nothing.
    CLUB* without_teams = append_new<CLUB>(world.database().get_club_table());
    // The coach still has no club team, so the employer now comes from the contract alone.
    contract.set_team_container(without_teams);
    generate_basic_terms(contract, coach);
    EXPECT_EQ(contract.weekly_wage, 5000);
}

// The limits are exclusive on both sides, hence the pairs 140/141 and 339/340. They equal 0.7 and
// 1.7 times the computed 200. A wage outside them is replaced by the computed wage, not pulled to
// the nearer limit: 340 becomes 200, not 339.
TEST(CONTRACT_TERMS, a_non_players_stored_wage_is_kept_when_plausible)
{
    struct CASE {
        int32_t stored;
        int32_t expected;
    } cases[] = {
        // The computed wage is 200: kept only strictly between 140 and 340.
        { 0, 200 },
        { 100, 200 },
        { 140, 200 },
        { 141, 141 },
        { 300, 300 },
        { 339, 339 },
        { 340, 200 },
    };
    for (const CASE& entry : cases) {
        SCOPED_TRACE(entry.stored);
        WAGE_WORLD world;
        WAGE_TEST_NON_PLAYER* coach = add_coach(world);
        LOAN_CONTRACT contract;
        contract.weekly_wage = entry.stored;
        generate_realistic_terms(contract, coach);
        EXPECT_EQ(contract.weekly_wage, entry.expected);
        EXPECT_EQ(coach->get_reserved_value(), 100) << "linked to his club";
    }
}

TEST(CONTRACT_TERMS, a_person_of_neither_kind_is_given_minus_one)
{
    WAGE_WORLD world;
    // A plain PERSON, neither player nor non-player. He does have a club team, so the generator
    // gets past the missing-team exit and reaches the wage step, where -1 marks that no wage could
    // be worked out.
    auto* nobody = world.add_person<WAGE_TEST_PERSON<PERSON>>(30);
    nobody->club_team = world.first_team;
    LOAN_CONTRACT contract;
    generate_realistic_terms(contract, nobody);
    EXPECT_EQ(contract.weekly_wage, -1);
}

// The two cases with a wage of 100 differ only in age: at 17 it counts as a part-time wage and is
// computed anew, at 16 it stands. A stored 0 means there is no wage yet.
TEST(CONTRACT_TERMS, a_players_plausible_wage_is_kept_and_a_part_time_one_recomputed)
{
    struct CASE {
        const char* name;
        int32_t stored;
        int32_t age_at_season;
        bool recomputed;
    } cases[] = {
        // X = max(3000, 4000): anything up to 60000 is kept.
        { "plausible", 1000, 20, false },
        { "too high", 60001, 20, true },
        { "part-time wage, aged 17", 100, 17, true },
        { "part-time wage, aged 16", 100, 16, false },
        { "nothing stored", 0, 20, true },
    };
    for (const CASE& entry : cases) {
        SCOPED_TRACE(entry.name);
        WAGE_WORLD world;
        WAGE_TEST_PLAYER* player = add_player(world);
        player->age = entry.age_at_season;
        LOAN_CONTRACT contract;
        contract.weekly_wage = entry.stored;
        generate_realistic_terms(contract, player);
        if (entry.recomputed && entry.stored != 60001)
            EXPECT_NE(contract.weekly_wage, entry.stored);
        else
            EXPECT_EQ(contract.weekly_wage, entry.stored);
    }
}

// Takes the unadjusted wage from a reference contract and applies the expected adjustment by hand.
// Older or strong players have the whole wage scaled; young ones only the part above 350. The
// young factor loses one step for each year below 24: 18 gives six steps and 16 gives eight. An
// ability of exactly 120 still takes the larger step of 0.1.
TEST(CONTRACT_TERMS, a_computed_player_wage_is_adjusted_by_age_and_standing)
{
    struct CASE {
        const char* name;
        int32_t age;
        int16_t current;
        int16_t world_reputation;
        int16_t ability;
        bool developed_nation; // a nation of development level 1: no cut
        float factor;   // applied to the whole wage
        float young;    // the factor of the part above 350; 0: none
    } cases[] = {
        { "not strong, 30", 30, 3000, 2000, 100, false, 0.95f, 0.0f },
        { "not strong, 35", 35, 3000, 2000, 100, false, 0.75f, 0.0f },
        // Strong: world reputation above 4250 and 3600 + 500 above 4000.
        { "strong, 30", 30, 3600, 5000, 100, false, 1.05f, 0.0f },
        { "strong, 25", 25, 3600, 5000, 100, false, 1.15f, 0.0f },
        { "not strong, 25", 25, 3000, 2000, 100, false, 1.0f, 0.0f },
        // 18: 1 - 6 x 0.1.
        { "not strong, 18", 18, 3000, 2000, 80, false, 1.0f, 0.4f },
        // Ability above 120: 1 - 6 x 0.05.
        { "not strong, 18, able", 18, 3000, 2000, 130, false, 1.0f, 0.7f },
        // 16: 1 - 8 x 0.1 = 0.2, raised to 0.25.
        { "not strong, 16", 16, 4700, 2000, 120, true, 1.0f, 0.25f },
    };
    for (const CASE& entry : cases) {
        SCOPED_TRACE(entry.name);
        WAGE_WORLD world;
        WAGE_TEST_PLAYER* player = add_player(world);
        // Both ages are set alike, so the table's single age holds whichever of the two a step
        // reads.
        player->age = player->age_now = entry.age;
        player->set_standing(entry.current, entry.world_reputation, 4000, entry.ability, 120);
        // An attacker's base amount keeps every wage above 350.
        player->attacker = 15;
        if (entry.developed_nation) {
            // A 16-year-old's base amount is 5000 (derived squad status 5).
            player->nation = world.add_nation(1, 1, 0);
            player->set_standing(entry.current, entry.world_reputation, 4000, entry.ability, 200);
        }
        LOAN_CONTRACT reference;
        const TQ_DATE season = world.database().get_second_header_date();
        const float computed = float(reference.calculate_weekly_wage(player, world.club, 0, JOB_PLAYER, 0, &season));
        if (entry.young > 0.0f) {
            // The young formula only means a cut when there is a part above 350. A computed 300
            // with factor 0.4 would come out as 330, a rise. Being an ASSERT, a failure here also
            // ends the remaining cases.
            ASSERT_GT(computed, 350.0f);
        }
        // For example, a computed 1000 with a young factor of 0.4 gives 650 x 0.4 + 350 = 610.
        const float expected
            = entry.young > 0.0f ? (computed - 350.0f) * entry.young + 350.0f : computed * entry.factor;

        LOAN_CONTRACT contract;
        generate_realistic_terms(contract, player);
        // The conversion drops the fraction, so the generator has to truncate as well; rounding
        // would differ by one for some wages.
        EXPECT_EQ(contract.weekly_wage, int32_t(expected));
    }
}

// The start date passes through three steps in order: the cap at 20 June 2005, the shortening of a
// long past, and the joining date as a lower limit. From the cap to 1 July 2011 is 2202 days, well
// over the 1095 of the first case. The expected dates come out as 3 July 2009, 2 July 2010 and 4
// July 2008; in the last case 1 January 2010 is later than 3 July 2009 and wins.
TEST(CONTRACT_TERMS, an_old_contract_keeps_only_a_few_years_of_its_past)
{
    struct CASE {
        const char* name;
        int32_t age;
        int16_t world_reputation;
        TQ_DATE joined;
        TQ_SHORT_DATE expected;
    } cases[] = {
        // Moved back to 20 June 2005 first, then (D = 1095 days for world
        // reputation 6000) to 104 weeks before 1 July 2011.
        { "aged 25, world 6000", 25, 6000, JOINED_CLUB, TQ_SHORT_DATE(TQ_DATE(TQ_SHORT_DATE(1, 6, 2011, 0)).subtract_days(728)) },
        // 52 weeks when under 21.
        { "aged 20", 20, 2000, JOINED_CLUB, TQ_SHORT_DATE(TQ_DATE(TQ_SHORT_DATE(1, 6, 2011, 0)).subtract_days(364)) },
        // 156 weeks otherwise.
        { "aged 25, world 2000", 25, 2000, JOINED_CLUB, TQ_SHORT_DATE(TQ_DATE(TQ_SHORT_DATE(1, 6, 2011, 0)).subtract_days(1092)) },
        // Never before the day he joined.
        { "joined later", 25, 6000, TQ_DATE(TQ_SHORT_DATE(1, 0, 2010, 0)), TQ_SHORT_DATE(1, 0, 2010, 0) },
    };
    for (const CASE& entry : cases) {
        SCOPED_TRACE(entry.name);
        WAGE_WORLD world;
        world.database().set_current_date(TQ_DATE(TQ_SHORT_DATE(1, 6, 2011, 0)));
        WAGE_TEST_PLAYER* player = add_player(world);
        player->age = player->age_now = entry.age;
        player->set_standing(3000, entry.world_reputation, 4000, 100, 120);
        player->joined_club = entry.joined;
        LOAN_CONTRACT contract;
        // A plausible wage, so that it is kept and only the dates are at work here.
        contract.weekly_wage = 1000;
        contract.start_date = TQ_SHORT_DATE(1, 6, 2007, 0);
        generate_realistic_terms(contract, player);
        EXPECT_EQ(contract.start_date, entry.expected);
    }
}

// The wage moves the status number in either direction: 1 becomes 2 at 12000, but 6 becomes 4 at
// 13000 and 7 becomes 5 at 2200. Score and rating follow the status the contract came with, not
// the new one: each row starting at 1 ends with 70 and 60, whatever its final status.
TEST(CONTRACT_TERMS, the_squad_status_is_lowered_to_fit_the_wage)
{
    struct CASE {
        const char* name;
        uint8_t status;
        int32_t wage;
        int32_t age;
        uint16_t club_reputation;
        uint8_t expected_status;
        int8_t expected_score;
        uint8_t expected_rating;
    } cases[] = {
        { "1, 12000", 1, 12000, 23, 6000, 2, 70, 20 + 40 },
        { "1, 8000, aged 23", 1, 8000, 23, 6000, 5, 70, 20 + 40 },
        { "1, 8000, aged 24", 1, 8000, 24, 6000, 4, 70, 20 + 40 },
        { "1, 20000", 1, 20000, 23, 6000, 1, 70, 20 + 40 },
        { "3, 2000, aged 23", 3, 2000, 23, 6000, 6, 25, 20 + 15 },
        { "6, 13000", 6, 13000, 30, 6000, 4, -25, 20 + 5 },
        { "2, 3000 at reputation 4000", 2, 3000, 30, 4000, 3, 55, 20 + 25 },
        { "2, 400 at reputation 4000", 2, 400, 20, 4000, 6, 55, 20 + 25 },
        { "7, 2200 at reputation 4000", 7, 2200, 20, 4000, 5, -20, 20 },
        { "reputation 3250 changes nothing", 1, 400, 20, 3250, 1, 70, 20 + 40 },
    };
    for (const CASE& entry : cases) {
        SCOPED_TRACE(entry.name);
        WAGE_WORLD world;
        world.first_team->reputation = entry.club_reputation;
        WAGE_TEST_PLAYER* player = add_player(world);
        player->set_standing(3000, 2000, 4000, 100, 120);
        player->age = player->age_now = entry.age;
        LOAN_CONTRACT contract;
        contract.squad_status = entry.status;
        contract.weekly_wage = entry.wage; // kept: at most 15 x the club reputation
        generate_realistic_terms(contract, player);
        // The status is judged against the wage, so the checks below mean something only if the
        // stored wage came through unchanged.
        EXPECT_EQ(contract.weekly_wage, entry.wage);
        EXPECT_EQ(contract.squad_status, entry.expected_status);
        EXPECT_EQ(contract.status_score, entry.expected_score);
        EXPECT_EQ(contract.rating_byte, entry.expected_rating);
        EXPECT_EQ(contract.transfer_status, 4);
    }
}

TEST(CONTRACT_TERMS, a_contract_other_than_a_full_one_rates_another_by_its_own_wage)
{
    WAGE_WORLD world;
    WAGE_TEST_NON_PLAYER* coach = add_coach(world);
    LOAN_CONTRACT demanded;
    demanded.weekly_wage = 1234;
    LOAN_CONTRACT other;
    other.weekly_wage = 99999;
    // Start values other than 0, and different from each other, so that even a write of zero
    // through either pointer would show.
    int32_t reasons = 7;
    int32_t zero = 8;
    EXPECT_EQ(compare_terms(demanded, coach, &other, &reasons, &zero), 1234);
    // Person, other contract and both result pointers may be null for this kind, because the
    // answer is the contract's own wage.
    EXPECT_EQ(compare_terms(demanded, nullptr, nullptr, nullptr, nullptr), 1234);
    EXPECT_EQ(reasons, 7) << "only a full contract gives reasons";
    EXPECT_EQ(zero, 8);
}
