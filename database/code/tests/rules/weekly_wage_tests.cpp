#include "database/code/rules/weekly_wage.h"

#include "database/code/rules/contract.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/light_person_kinds.h"
#include "database/code/rules/loan_contract.h"
#include "database/code/tests/wage_test_support.h"
#include "tqos/system/error_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The player every case starts from: unique id 10 at table index 0 (no
// spread), aged 25, no nation, loyalty, pressure and professionalism 10, no
// position he is competent in, current reputation 3000, world 2000, home
// 4000, ability 100, potential 120, a club team at the professional club of
// reputation 4000 that asks.
//
// By hand: the derived squad status is 4 (3000 is not above 0.75 x 4000);
// the base amount 15000 (no position, world reputation 1750 or more);
// h = 4000 x 0.65 = 2600; R = 3000; W = (50 x 220 + 3000 + 2000 + 4 x 3000
// + 2600) / 9 = 3400; p = 68, so the curve gives (68 x 589.56 + 32 x 1734) x
// 0.01 = 955.78; development level 3 halves it; the ratio 3000 / (500 x 9)
// is raised to 0.85: 406.2. The team-reputation floor (3 x 4000 x 0.68^6 x
// 0.05 = 59.3) and the fixed floor of 100 leave it.
struct WAGE_SCENARIO {
    WAGE_WORLD world;
    WAGE_TEST_PLAYER* player = nullptr;
    std::unique_ptr<CONTRACT> club_contract;
    int8_t squad_status = 0;

    WAGE_SCENARIO()
    {
        player = world.add_person<WAGE_TEST_PLAYER>(10);
        player->set_standing(3000, 2000, 4000, 100, 120);
        player->club_team = world.first_team;
        player->club_job = JOB_PLAYER;
    }

    CONTRACT& give_club_contract(int32_t wage, uint8_t status)
    {
        club_contract.reset(new LOAN_CONTRACT);
        club_contract->weekly_wage = wage;
        club_contract->squad_status = status;
        player->current_contract = club_contract.get();
        return *club_contract;
    }

    int32_t wage(uint8_t tier = 0)
    {
        LOAN_CONTRACT contract;
        return contract.calculate_weekly_wage(player, world.club, squad_status, JOB_PLAYER, tier, nullptr);
    }
};

struct WAGE_CASE {
    const char* name;
    std::function<void(WAGE_SCENARIO&)> setup;
    int32_t expected;
};

} // namespace

TEST(WEEKLY_WAGE, player_wages_follow_the_chain_of_rules)
{
    const WAGE_CASE cases[] = {
        { "the starting player", [](WAGE_SCENARIO&) {}, 406 },
        // Table index 47: k = 7, W = 3400 -/+ 56 by the parity of the id.
        { "even id spreads down", [](WAGE_SCENARIO& s) { s.player->set_table_index(47); }, 399 },
        { "odd id spreads up",
            [](WAGE_SCENARIO& s) {
                s.player->set_table_index(47);
                s.player->set_unique_id(11);
            },
            417 },
        // Competent as an attacker below 6750: base 25000.
        { "attacker", [](WAGE_SCENARIO& s) { s.player->attacker = 15; }, 677 },
        // Squad status 1 with the youth flag: floor 3 x 4000 x P x 1.5 =
        // 1779.6, the wage is raised half-way: (406.2 + 1779.6) / 2.
        { "youth flag, squad status 1",
            [](WAGE_SCENARIO& s) {
                s.player->youth_intake_group = 1;
                s.squad_status = 1;
            },
            1092 },
        // Ability and potential 50, aged 18: W = 2733 x 0.9 = 2459, the
        // curve 571.86, halved and x 0.85: 243.04; raised half-way to the
        // 0.25 floor (296.6): 269.8, then half-way to the 0.3 floor
        // (355.9): 312.9.
        { "youth flag, squad status 3, aged 18: two floors",
            [](WAGE_SCENARIO& s) {
                s.player->set_standing(3000, 2000, 4000, 50, 50);
                s.player->youth_intake_group = 1;
                s.player->age = s.player->age_now = 18;
                s.squad_status = 3;
            },
            312 },
        // Semi-professional, attendance 1000: W = (3400 - 2000) x 0.25 + 700
        // = 1050, spread 4 x k; band 4, so the ratio 3000 / 2000 is cut to
        // 1.15: curve 134.3 x 0.5 x 1.15 = 77.2; the fixed floor of a
        // semi-professional club of reputation above 2250 is 75.
        { "semi-professional club with a small crowd",
            [](WAGE_SCENARIO& s) {
                s.world.club->professional_status = CLUB::SEMI_PROFESSIONAL;
                s.world.club->average_attendance = 1000;
            },
            77 },
        // Division 40: W = (3400 - 3000) x 0.1 + 1125 = 1165; the curve is
        // below the minimum of 175, which halved and x 0.85 is 74.4; the
        // fixed floor of 100 takes over.
        { "amateur division",
            [](WAGE_SCENARIO& s) {
                COMP* division = s.world.add_competition(40);
                s.world.first_team->get_division_reference().set(division);
            },
            100 },
        // A club of nation 1435 pays a foreigner at least 650.
        { "nation minimum for a foreigner",
            [](WAGE_SCENARIO& s) { s.world.club->set_nation(s.world.add_nation(1435, 3, 0)); }, 650 },
        // Blend with the old wage: ((20 - 10) x 2000 + 10 x 406.2) / 20.
        { "loyalty blend with a higher club wage", [](WAGE_SCENARIO& s) { s.give_club_contract(2000, 4); }, 1203 },
        { "a lower club wage is not blended", [](WAGE_SCENARIO& s) { s.give_club_contract(300, 4); }, 406 },
        // At another club with the unwanted flag: squad status 4 gives
        // x 2.5.
        { "unwanted at his club",
            [](WAGE_SCENARIO& s) {
                CLUB* own = s.world.add_club(101, 4000);
                s.player->club_team = own->get_team(0);
                s.give_club_contract(500, 4).contract_flags = 0x10;
            },
            1015 },
        // At another club whose contract says not needed (7): at most the
        // old wage.
        { "not needed at his club",
            [](WAGE_SCENARIO& s) {
                CLUB* own = s.world.add_club(101, 4000);
                s.player->club_team = own->get_team(0);
                s.give_club_contract(250, 7);
            },
            250 },
    };
    for (const WAGE_CASE& entry : cases) {
        SCOPED_TRACE(entry.name);
        WAGE_SCENARIO scenario;
        entry.setup(scenario);
        EXPECT_EQ(scenario.wage(), entry.expected);
    }
}

namespace {

// A free agent of a nation (development level 1, league standard 0) joining
// the club: h = 4000 x 0.375 = 1500, W = (11000 + 3000 + 2000 + 12000 +
// 1500) / 9 = 3277; no development cut, the ratio 0.85.
void make_free_agent(WAGE_SCENARIO& s, bool other_region)
{
    REGION* home = s.world.add_region(1);
    REGION* away = other_region ? s.world.add_region(2) : home;
    s.player->nation = s.world.add_nation(1, 1, 0, home);
    s.world.club->set_nation(s.world.add_nation(2, 1, 0, away));
    s.player->club_team = nullptr;
}

// A star at a club of reputation 8000 (band 17): current and world
// reputation 9000, home 9000 (h = 5850), ability 190, potential 195,
// competent as an attacker, loyalty 10 and pressure 16. W = (50 x 385 +
// 9000 + 9000 + 4 x 9000 + 5850) / 9 = 8788, above 5000: the cubic term;
// tier 1 with low loyalty and high pressure starts from 87500: 59385.2,
// times the ratio 9000 / 8500: 62878.4.
void make_star(WAGE_SCENARIO& s)
{
    s.world.first_team->reputation = 8000;
    s.player->set_standing(9000, 9000, 9000, 190, 195);
    s.player->attacker = 15;
    s.player->pressure = 16;
}

} // namespace

TEST(WEEKLY_WAGE, foreign_players_and_stars)
{
    struct CASE {
        const char* name;
        std::function<void(WAGE_SCENARIO&)> setup;
        uint8_t tier;
        int32_t expected;
    } cases[] = {
        // W x 1.05 = 3440: curve 983.2 x 0.85.
        { "free agent from another region", [](WAGE_SCENARIO& s) { make_free_agent(s, true); }, 0, 835 },
        { "free agent from the same region", [](WAGE_SCENARIO& s) { make_free_agent(s, false); }, 0, 770 },
        // Any other nation holds band 17 at 3250 x 17.
        { "star, tier 1, band cap", make_star, 1, 55250 },
        // Tier 2 starts from 65000: 46709.7, below the cap.
        { "star, tier 2", make_star, 2, 46709 },
        // Nation 765 caps softly at 5000 x 17 = 85000.
        { "star, tier 1, soft-cap nation",
            [](WAGE_SCENARIO& s) {
                make_star(s);
                s.world.club->set_nation(s.world.add_nation(765, 1, 0));
            },
            1, 62878 },
        // With the club's flag bit 0 the soft cap is 3250 x 17 = 55250 and
        // a tenth of the rest is kept: 55250 + 762.8.
        { "star, tier 1, soft-cap nation, flagged club",
            [](WAGE_SCENARIO& s) {
                make_star(s);
                s.world.club->set_nation(s.world.add_nation(765, 1, 0));
                s.world.club->flags = 0x01;
            },
            1, 56012 },
        // Not competent anywhere: above 40000 only a fifth is kept, 40000 +
        // (55250 - 40000) x 0.2.
        { "star without a position",
            [](WAGE_SCENARIO& s) {
                make_star(s);
                s.player->attacker = 1;
            },
            1, 43050 },
    };
    for (const CASE& entry : cases) {
        SCOPED_TRACE(entry.name);
        WAGE_SCENARIO scenario;
        entry.setup(scenario);
        EXPECT_EQ(scenario.wage(entry.tier), entry.expected);
    }
}

TEST(WEEKLY_WAGE, the_curve_blends_below_5000_and_is_cubic_above)
{
    struct CASE {
        int32_t base;
        int32_t score;
        float expected;
    } cases[] = {
        // p = 100: the cubic term alone, 10000 x 1e-12 x 5000^3.
        { 10000, 5000, 1250.0f },
        { 10000, 5001, 1250.75f },
        // 1% of 0.00125 and 99% of 0.25.
        { 10000, 50, 0.2475125f },
        // p = 68 (see the starting player).
        { 15000, 3400, 955.7808f },
    };
    for (const CASE& entry : cases) {
        SCOPED_TRACE(entry.score);
        EXPECT_NEAR(weekly_wage_curve(entry.base, entry.score), entry.expected, entry.expected * 1e-5f);
    }
}

TEST(WEEKLY_WAGE, staff_are_paid_the_staff_wage)
{
    WAGE_WORLD world;
    auto* coach = world.add_person<WAGE_TEST_NON_PLAYER>(20);
    coach->club_team = world.first_team;
    coach->club_job = JOB_COACH;
    coach->staff_reputation = 5000;
    LOAN_CONTRACT contract;
    // b = 4000 / 200 = 20, Q = 25, c = trunc(4000 x 0.002) = 8: V = 4000, a
    // coach's fifth.
    EXPECT_EQ(contract.calculate_weekly_wage(coach, world.club, 0, 0, 0, nullptr), 800);

    // A player job held by a non-player flagged to be paid as a coach.
    coach->club_job = JOB_PLAYER;
    coach->set_flags(0x0001);
    EXPECT_EQ(contract.calculate_weekly_wage(coach, world.club, 0, 0, 0, nullptr), 800);

    // No job at all: 120, above the fixed floor of 100.
    coach->club_job = 0;
    EXPECT_EQ(contract.calculate_weekly_wage(coach, world.club, 0, 0, 0, nullptr), 120);
}

TEST(WEEKLY_WAGE, a_player_job_without_a_player_record_is_paid_without_dividing_by_zero)
{
    WAGE_WORLD world;
    auto* person = world.add_person<WAGE_TEST_NON_PLAYER>(20);
    person->club_team = world.first_team;
    person->club_job = JOB_PLAYER;
    LOAN_CONTRACT contract;
    // Table index 0: 5000 / 80 = 62.5, raised to the fixed floor of 100.
    EXPECT_EQ(contract.calculate_weekly_wage(person, world.club, 0, 0, 0, nullptr), 100);
}

TEST(WEEKLY_WAGE, missing_people_and_employers_answer_zero_and_neither_kind_is_an_error)
{
    WAGE_SCENARIO scenario;
    LOAN_CONTRACT contract;
    EXPECT_EQ(contract.calculate_weekly_wage(nullptr, scenario.world.club, 0, JOB_PLAYER, 0, nullptr), 0);
    EXPECT_EQ(contract.calculate_weekly_wage(scenario.player, nullptr, 0, JOB_PLAYER, 0, nullptr), 0);
    CLUB* without_teams = append_new<CLUB>(scenario.world.database().get_club_table());
    EXPECT_EQ(contract.calculate_weekly_wage(scenario.player, without_teams, 0, JOB_PLAYER, 0, nullptr), 0);

    clear_quit_request();
    auto* nobody = scenario.world.add_person<WAGE_TEST_PERSON<PERSON>>(30);
    nobody->club_team = scenario.world.first_team;
    EXPECT_EQ(contract.calculate_weekly_wage(nobody, scenario.world.club, 0, JOB_PLAYER, 0, nullptr),
        CONTRACT::WEEKLY_WAGE_ERROR);
    EXPECT_FALSE(is_quit_requested()) << "the program goes on";
}
