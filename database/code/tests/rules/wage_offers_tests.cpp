#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/database.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/light_person_kinds.h"
#include "database/code/rules/wage_offers.h"
#include "database/code/tests/club_money_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t PLAYING_JOB = 1;

// A player of the given age on 1 July 2020 (the database's date), with
// current and world reputation 6000 and potential ability `potential`.
void make_player(ACTUAL_PLAYER& player, int32_t age, int16_t potential = 150)
{
    player.set_date_of_birth(TQ_DATE(0, 1, 0, 2020 - age, 0));
    player.current_reputation = 6000;
    player.world_reputation = 6000;
    player.potential_ability = potential;
}

} // namespace

TEST(WAGE_OFFERS, without_a_club_the_offer_follows_the_person)
{
    CLUB_FINANCE_BASE loose;
    ACTUAL_PLAYER player;
    player.current_reputation = 6000;
    EXPECT_EQ(calculate_wage_offer(loose, &player, PLAYING_JOB, 1), 30000);
    RETIRED_PERSON neither;
    EXPECT_EQ(calculate_wage_offer(loose, &neither, PLAYING_JOB, 1), 5000);
    EXPECT_EQ(calculate_wage_offer(loose, nullptr, PLAYING_JOB, 1), 0);
}

TEST(WAGE_OFFERS, a_flat_wage_division_pays_by_squad_status)
{
    MONEY_CLUB money(5000);
    money.in_division(40, 10);
    ACTUAL_PLAYER player;
    const int32_t expected[] = { 0, 2500, 2250, 2000, 1750, 1500, 750, 750 };
    for (uint8_t status = 1; status <= 7; ++status)
        EXPECT_EQ(calculate_wage_offer(money.finance(), &player, PLAYING_JOB, status), expected[status])
            << int(status);
    RETIRED_PERSON neither;
    EXPECT_EQ(calculate_wage_offer(money.finance(), &neither, PLAYING_JOB, 1), 3200);
}

TEST(WAGE_OFFERS, a_player_offer_at_a_basic_club)
{
    DATABASE database;
    database.set_current_date(TQ_DATE(0, 1, 6, 2020, 0));
    // Club reputation 5000: 5 x 5000 - 13575 = 11425; current reputation
    // 6000 earns x 1.1 (12567); the 0.75 step and then x 0.3 of the
    // general budget rule.
    const struct {
        int32_t age;
        int16_t potential;
        uint8_t club_status;
        uint8_t squad_status;
        uint8_t job;
        int32_t expected;
    } cases[] = {
        { 25, 150, CLUB::PROFESSIONAL, 1, PLAYING_JOB, 3534 },
        { 25, 150, CLUB::PROFESSIONAL, 4, PLAYING_JOB, 2544 },
        { 25, 150, CLUB::PROFESSIONAL, 6, PLAYING_JOB, 999 },
        { 25, 150, CLUB::PROFESSIONAL, 9, PLAYING_JOB, 2827 },
        { 19, 150, CLUB::PROFESSIONAL, 1, PLAYING_JOB, 3534 },
        { 19, 100, CLUB::PROFESSIONAL, 1, PLAYING_JOB, 1766 },
        { 25, 150, CLUB::SEMI_PROFESSIONAL, 1, PLAYING_JOB, 2650 },
        // Not playing and no staff role: the minimum wage only.
        { 25, 150, CLUB::PROFESSIONAL, 1, 0, 75 },
        { 17, 150, CLUB::PROFESSIONAL, 1, 0, 30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "age " << c.age << " potential " << c.potential << " squad status "
                                        << int(c.squad_status) << " job " << int(c.job));
        MONEY_CLUB money(5000);
        money.in_nation(999);
        money.club.professional_status = c.club_status;
        ACTUAL_PLAYER player;
        make_player(player, c.age, c.potential);
        EXPECT_EQ(calculate_wage_offer(money.finance(), &player, c.job, c.squad_status), c.expected);
    }
}

// The full finance reads a wage level off the club's standing and money.
// The cases below are worked through level by level; nation 765 leaves the
// wage alone in both nation adjustments, so the tables and the squad status
// steps show plainly.
TEST(WAGE_OFFERS, a_player_offer_at_a_full_finance_club)
{
    DATABASE database;
    database.set_current_date(TQ_DATE(0, 1, 6, 2020, 0));
    const struct {
        const char* name;
        int32_t nation_id;
        uint8_t league_standard;
        uint8_t club_status;
        int32_t attendance;
        int32_t balance;
        bool benefactor;
        bool flag_c;
        int32_t wage_budget;
        int32_t wage_bill;
        int32_t age;
        uint8_t squad_status;
        int32_t expected;
    } cases[] = {
        // Standing 3000 + 125 x (10 + 12) = 5750: level 13.5, + 1, + 0.5
        // (level 0), + 0.25 (professional), - 0.25 (a player), + 0.125
        // (nation 765) = 15.125: 0.9 x 8000 + 0.1 x 13250 = 8525.
        // Status 3 pays three quarters.
        { "status 3", 765, 10, CLUB::PROFESSIONAL, 10000, 1000000, false, false, 200000, 0, 25, 3, 6393 },
        // Without a wage budget the offer stops at 3200 first.
        { "no wage budget", 765, 10, CLUB::PROFESSIONAL, 10000, 1000000, false, false, 0, 0, 25, 3, 2400 },
        // A key player in a competition of reputation 12: + 1.5 below
        // level 17, so 16.625: 0.4 x 13250 + 0.6 x 18000 = 16100, then
        // 11150 + (16100 - 10000) = 17250.
        { "status 1", 765, 10, CLUB::PROFESSIONAL, 10000, 1000000, false, false, 200000, 0, 25, 1, 17250 },
        // No status given, under 23: status 6; 8525 becomes
        // 100 + 8500 x 0.2 = 1800, then 500 + 1300 x 0.1 = 630.
        { "settled status 6", 765, 10, CLUB::PROFESSIONAL, 10000, 1000000, false, false, 200000, 0, 20, 0, 630 },
        // A balance above 156 weeks of wages: + 1.5 below level 17, so
        // 16.625 (16100), three quarters of it.
        { "wealthy against the bill", 765, 10, CLUB::PROFESSIONAL, 10000, 1000000, false, false, 200000, 5000, 25,
            3, 12075 },
        // The club's flag: x 1.1 at reputation 6000 (9377), then 0.75.
        { "flag c", 765, 10, CLUB::PROFESSIONAL, 10000, 1000000, false, true, 200000, 0, 25, 3, 7032 },
        // Semi-professional, crowd 1000: + 0.75 at level 0, - 1 above 12,
        // no professional steps: 14.125, 0.9 x 5000 + 0.1 x 8000 = 5300;
        // status 4: 650 + 4300 x 0.25 = 1725.
        { "semi-professional", 765, 10, CLUB::SEMI_PROFESSIONAL, 1000, 1000000, false, false, 200000, 0, 25, 4,
            1725 },
        // Benefactor and 20,000,000: standing 3625 + 2750 = 6375, level
        // 15.75 + 2.5 = 18.25; the table wage 21000 at 18 lifts it by 1
        // (standing above 5000) and takes 3 - 2 = 1 off again; - 0.25,
        // + 0.125 = 18.125: 0.9 x 21000 + 0.1 x 25000 = 21400, capped at
        // a tenth of the wage budget (20000), three quarters of it.
        { "rich benefactor", 765, 10, CLUB::PROFESSIONAL, 10000, 20000000, true, false, 200000, 0, 25, 3, 15000 },
        // A rich nation (1649, standard 20): standing 3000 + 1500 + 2100
        // = 6600, level 16.7 + 0.25 - 0.25, then + 0.5 + 0.375 (crowd
        // 30000) + 0.25 (reputation 6000) = 17.825: 0.2 x 18000 + 0.8 x
        // 21000 = 20400; the budget rule keeps 0.375 of it (7650); status
        // 3 pays 5737.
        { "rich nation", 1649, 20, CLUB::PROFESSIONAL, 30000, 1000000, false, false, 200000, 0, 25, 3, 5737 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MONEY_CLUB money(6000);
        money.in_nation(c.nation_id, c.league_standard, 1).in_division(7, 12);
        money.club.professional_status = c.club_status;
        money.club.average_attendance = c.attendance;
        CLUB_FINANCE* finance = money.give_full_finance(c.balance);
        finance->has_benefactor = c.benefactor ? 1 : 0;
        finance->flag_c = c.flag_c ? 1 : 0;
        finance->wage_budget = c.wage_budget;
        finance->wage_bill = c.wage_bill;
        ACTUAL_PLAYER player;
        make_player(player, c.age);
        EXPECT_EQ(calculate_wage_offer(*finance, &player, PLAYING_JOB, c.squad_status), c.expected);
    }
}

TEST(WAGE_OFFERS, a_full_finance_makes_no_offer_without_a_nation_or_as_an_amateur_club)
{
    ACTUAL_PLAYER player;
    MONEY_CLUB stateless(6000);
    EXPECT_EQ(calculate_wage_offer(*stateless.give_full_finance(1000000), &player, PLAYING_JOB, 3), 0);
    MONEY_CLUB amateur(6000);
    amateur.in_nation(765);
    amateur.club.professional_status = CLUB::AMATEUR;
    EXPECT_EQ(calculate_wage_offer(*amateur.give_full_finance(1000000), &player, PLAYING_JOB, 3), 0);
    CLUB_FINANCE loose;
    EXPECT_EQ(calculate_wage_offer(loose, &player, PLAYING_JOB, 3), 0);
    MONEY_CLUB flat(6000);
    flat.in_nation(765).in_division(40, 10);
    EXPECT_EQ(calculate_wage_offer(*flat.give_full_finance(1000000), &player, PLAYING_JOB, 2), 2250);
}

TEST(WAGE_OFFERS, modest_wage_markets)
{
    const struct {
        int32_t nation_id;
        uint8_t development_state;
        uint8_t club_status;
        int32_t attendance;
        bool expected;
    } cases[] = {
        { 999, 1, CLUB::PROFESSIONAL, 10000, false },
        { 999, 2, CLUB::PROFESSIONAL, 10000, true },
        { 999, 1, CLUB::SEMI_PROFESSIONAL, 10000, true },
        { 110, 1, CLUB::PROFESSIONAL, 60000, true },
        { 763, 1, CLUB::PROFESSIONAL, 17499, true },
        { 763, 1, CLUB::PROFESSIONAL, 17500, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "nation " << c.nation_id << " attendance " << c.attendance);
        MONEY_CLUB money(6000);
        money.in_nation(c.nation_id, 10, c.development_state);
        money.club.professional_status = c.club_status;
        money.club.average_attendance = c.attendance;
        EXPECT_EQ(is_modest_wage_market(money.finance()), c.expected);
    }
    CLUB_FINANCE_BASE loose;
    EXPECT_FALSE(is_modest_wage_market(loose));
}

TEST(WAGE_OFFERS, a_full_finance_settles_a_missing_squad_status_by_ability)
{
    DATABASE database;
    database.set_current_date(TQ_DATE(0, 1, 6, 2020, 0));
    // Ability 150 outranks a club of reputation 6000 (below 50 x 150):
    // status 2, so the level-15.125 wage of 8525 earns x 0.95 (8098). At
    // ability 100 the status is 4: 650 + 7525 x 0.25 = 2531.
    const struct {
        int16_t ability;
        int32_t expected;
    } cases[] = { { 150, 8098 }, { 100, 2531 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ability);
        MONEY_CLUB money(6000);
        money.in_nation(765, 10, 1).in_division(7, 12);
        CLUB_FINANCE* finance = money.give_full_finance(1000000);
        finance->wage_budget = 200000;
        ACTUAL_PLAYER player;
        make_player(player, 25);
        player.current_ability = c.ability;
        EXPECT_EQ(calculate_wage_offer(*finance, &player, PLAYING_JOB, 0), c.expected);
    }
}

TEST(WAGE_OFFERS, a_rich_full_finance_at_the_top_level_pays_staff_from_its_balance)
{
    // 100,000,000 in the bank: a manager at least balance / 5000, an
    // assistant manager balance / 7500, a coach balance / 15000.
    const struct {
        uint8_t job;
        int32_t expected;
    } cases[] = { { JOB_MANAGER, 20000 }, { JOB_ASSISTANT_MANAGER, 13333 }, { JOB_COACH, 6666 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.job));
        MONEY_CLUB money(6000);
        money.in_nation(765, 10, 1).in_division(7, 12);
        money.give_full_finance(100000000);
        money.club.finance_level = 2;
        ACTUAL_NON_PLAYER staff;
        EXPECT_EQ(calculate_wage_offer(money.finance(), &staff, c.job, 0), c.expected);
    }
}
