/*
 * Checks how a club's finances bound and scale a weekly wage according to nation, professional
 * status, age, reputation and division. Two queries give the lowest wage and the cap for young
 * players; two further methods rewrite a wage in place, one by nation and one by budget. Most
 * checks are tables in which each row builds its own club, so no row depends on the one before it.
 * The remaining tests cover a missing club or nation, the test for coaching jobs and the effect of
 * a large crowd.
 */
#include "database/code/tests/club_money_test_support.h"
#include "database/code/rules/wage_limits.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t PRO = CLUB::PROFESSIONAL;
constexpr uint8_t SEMI = CLUB::SEMI_PROFESSIONAL;
constexpr uint8_t AMATEUR = CLUB::AMATEUR;

// One row gives a player's circumstances and both answers expected for them. A cap of -1 means
// that there is no cap.
struct MINIMUM_CASE {
    int32_t nation;
    uint8_t status;
    int8_t age;
    int32_t minimum;
    int32_t cap;
};

} // namespace

TEST(WAGE_LIMITS, minimum_wage_and_youth_cap_follow_the_nation_status_and_age)
{
    // In nation 775 the cap of 270 ends at age 21, but the minimum rises from 25 to 110 only at
    // 22, so the two limits have separate age steps. The cap there ignores the status, while the
    // minimum of an amateur club is 0 in the nations tried. Nation 999 gives 30 below 18 and 75
    // from 18, the same as the general minimum used when there is no club.
    const MINIMUM_CASE cases[] = {
        { 775, PRO, 20, 25, 270 },
        { 775, PRO, 21, 25, -1 },
        { 775, PRO, 22, 110, -1 },
        { 775, SEMI, 19, 25, 270 },
        { 135, PRO, 17, 70, -1 },
        { 135, PRO, 18, 400, -1 },
        { 135, SEMI, 30, 70, -1 },
        { 789, PRO, 16, 30, -1 },
        { 789, PRO, 18, 75, -1 },
        { 789, PRO, 19, 175, -1 },
        { 789, SEMI, 16, 10, -1 },
        { 789, SEMI, 17, 50, -1 },
        { 764, SEMI, 20, 160, -1 },
        { 113, PRO, 10, 15, -1 },
        { 113, SEMI, 17, 5, -1 },
        { 113, SEMI, 18, 10, -1 },
        { 761, SEMI, 25, 5, -1 },
        { 1649, SEMI, 18, 20, -1 },
        { 999, PRO, 17, 30, -1 },
        { 999, SEMI, 18, 75, -1 },
        { 775, AMATEUR, 19, 0, 270 },
        { 135, AMATEUR, 30, 0, -1 },
        { 999, AMATEUR, 17, 0, -1 },
    };
    for (const MINIMUM_CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "nation " << c.nation << " status " << int(c.status) << " age "
                                        << int(c.age));
        MONEY_CLUB money(5000);
        money.in_nation(c.nation);
        money.club.professional_status = c.status;
        EXPECT_EQ(money.finance().get_minimum_wage(c.age), c.minimum);
        EXPECT_EQ(money.finance().get_youth_wage_cap(c.age), c.cap);
    }
}

TEST(WAGE_LIMITS, without_a_club_or_nation_the_general_minimum_applies_and_there_is_no_cap)
{
    // This object belongs to no club, so there is neither a status nor a nation to look up, and
    // both queries must cope with that.
    CLUB_FINANCE_BASE loose;
    EXPECT_EQ(loose.get_minimum_wage(17), 30);
    EXPECT_EQ(loose.get_minimum_wage(18), 75);
    EXPECT_EQ(loose.get_youth_wage_cap(16), -1);
    // The amateur minimum of 0 is reached only when the club has a nation.
    MONEY_CLUB stateless(5000);
    stateless.club.professional_status = AMATEUR;
    EXPECT_EQ(stateless.finance().get_minimum_wage(17), 30) << "no nation: even an amateur club";
    EXPECT_EQ(stateless.finance().get_youth_wage_cap(17), -1);
}

TEST(WAGE_LIMITS, the_coaching_jobs_ignore_the_playing_bit)
{
    // Bit 32 is masked out before the job is compared: 34 is 32 + 2 and 35 is 32 + 3, so both
    // count as coaches. The bit alone does not make a coach, as 32 and 36 show.
    for (uint8_t job : { 2, 3, 34, 35 })
        EXPECT_TRUE(is_coach_job(job)) << int(job);
    for (uint8_t job : { 0, 1, 4, 16, 20, 32, 36 })
        EXPECT_FALSE(is_coach_job(job)) << int(job);
}

namespace {

// One call to the nation adjustment, with the wage going in and the wage expected back. A
// division_id of 0 makes the test pass a null division.
struct NATION_CASE {
    int32_t nation;
    uint8_t standard;
    int16_t reputation;
    uint8_t status;
    int32_t division_id; // 0: none
    uint16_t division_reputation;
    int32_t attendance;
    bool flag;
    int32_t wage;
    int32_t expected;
};

} // namespace

// Several nations appear with more than one wage because the share that is kept depends on the
// amount: nation 116 turns 5000 into 3125 but 20000 into only 5750. Small wages can also rise, as
// in nation 125, where the flag takes 100 to 250. In nation 764 the division's id matters: 20000
// becomes 16000 in division 6 and stays unchanged in division 99 or without a division.
TEST(WAGE_LIMITS, the_nation_adjustment_table)
{
    // Reputation 5000 gives the standing step 99; a standard of 10 or more
    // keeps the plain factor, below 10 the club stands above its league.
    const NATION_CASE cases[] = {
        { 116, 10, 5000, PRO, 0, 0, 10000, false, 20000, 5750 },
        { 116, 10, 5000, PRO, 0, 0, 10000, false, 5000, 3125 },
        { 390, 10, 5000, SEMI, 0, 0, 10000, false, 2000, 2000 },
        { 765, 10, 5000, PRO, 0, 0, 10000, false, 12345, 12345 },
        { 125, 10, 5000, PRO, 0, 0, 10000, true, 100, 250 },
        { 125, 10, 5000, PRO, 0, 0, 10000, true, 1000, 1375 },
        { 125, 10, 5000, PRO, 0, 0, 10000, true, 20000, 16625 },
        { 125, 10, 5000, PRO, 0, 0, 10000, false, 20000, 15875 },
        { 769, 10, 5000, PRO, 0, 0, 10000, false, 20000, 13125 },
        { 769, 5, 5000, PRO, 0, 0, 10000, false, 20000, 14375 },
        { 769, 9, 5000, PRO, 0, 0, 10000, false, 10000, 8250 },
        { 772, 10, 5000, PRO, 0, 0, 10000, false, 10000, 4200 },
        { 772, 10, 5000, PRO, 0, 0, 10000, false, 1000, 800 },
        { 772, 10, 5000, SEMI, 0, 0, 10000, false, 1000, 625 },
        { 799, 10, 5000, PRO, 0, 0, 10000, false, 10000, 4200 },
        { 775, 10, 5000, PRO, 0, 0, 10000, false, 10000, 1550 },
        { 757, 10, 5000, PRO, 0, 0, 10000, false, 10250, 4750 },
        { 757, 10, 5000, PRO, 0, 0, 10000, false, 2250, 1750 },
        { 757, 10, 5000, SEMI, 0, 0, 10000, false, 1000, 625 },
        { 135, 10, 5000, PRO, 0, 0, 10000, false, 10000, 1840 },
        { 135, 10, 5000, PRO, 0, 0, 10000, false, 1000, 700 },
        { 135, 10, 5000, SEMI, 0, 0, 10000, false, 1000, 512 },
        { 1651, 10, 5000, PRO, 0, 0, 10000, false, 100, 150 },
        { 1651, 10, 5000, PRO, 0, 0, 10000, false, 400, 400 },
        { 1651, 10, 5000, PRO, 0, 0, 10000, false, 1000, 1000 },
        { 1651, 10, 5000, PRO, 0, 0, 10000, false, 10000, 5390 },
        { 801, 10, 5000, PRO, 0, 0, 10000, false, 2200, 1700 },
        { 801, 10, 5000, SEMI, 0, 0, 10000, false, 2500, 1000 },
        { 134, 10, 5000, PRO, 0, 0, 10000, false, 1000, 256 },
        { 110, 10, 5000, PRO, 0, 0, 10000, false, 20000, 16000 },
        { 999, 10, 5000, PRO, 0, 0, 10000, false, 40000, 16250 },
        { 999, 10, 5000, PRO, 0, 0, 10000, false, 1001, 500 },
        { 793, 10, 5000, PRO, 0, 0, 10000, false, 10000, 6500 },
        { 793, 4, 5000, PRO, 0, 0, 10000, false, 10000, 10000 },
        { 793, 4, 5000, PRO, 50, 5, 10000, false, 10000, 5000 },
        { 764, 9, 5000, PRO, 7, 15, 10000, false, 2000, 1099 },
        { 764, 9, 5000, PRO, 7, 15, 10000, true, 2000, 1198 },
        { 764, 10, 5000, PRO, 7, 15, 10000, false, 2000, 849 },
        { 764, 10, 5000, PRO, 7, 15, 10000, false, 1500, 1500 },
        { 764, 10, 5000, PRO, 8, 5, 10000, false, 1000, 399 },
        { 764, 10, 5000, SEMI, 8, 5, 10000, false, 1000, 299 },
        { 764, 10, 5000, SEMI, 8, 15, 10000, true, 1000, 298 },
        { 764, 10, 5000, PRO, 6, 15, 10000, false, 20000, 16000 },
        { 764, 10, 5000, PRO, 99, 15, 10000, false, 20000, 20000 },
        { 764, 10, 5000, PRO, 0, 0, 10000, false, 20000, 20000 },
    };
    for (const NATION_CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "nation " << c.nation << " wage " << c.wage);
        MONEY_CLUB money(c.reputation);
        money.in_nation(c.nation, c.standard);
        money.club.average_attendance = c.attendance;
        if (c.division_id != 0)
            money.in_division(c.division_id, c.division_reputation);
        // The adjustment writes its result through this variable, so the row's wage is copied
        // first and stays available for comparison.
        int32_t wage = c.wage;
        money.finance().adjust_wage_for_nation(wage, c.division_id != 0 ? &money.division : nullptr,
            &money.nation, c.reputation, c.status, c.flag);
        EXPECT_EQ(wage, c.expected);
    }
}

TEST(WAGE_LIMITS, a_large_crowd_lifts_the_factor_of_793_only_when_the_club_stands_above_its_league)
{
    MONEY_CLUB money(5000);
    money.in_nation(793, 8);
    money.club.average_attendance = 40000;
    int32_t wage = 10000;
    // 99 / 8 x 0.2 x 0.65 = 1.60875, times 1.5, at most 1.0.
    money.finance().adjust_wage_for_nation(wage, nullptr, &money.nation, 5000, PRO, /*flag=*/false);
    EXPECT_EQ(wage, 10000);
    // The crowd drops to 10000 as well, so the factor of 1.5 is gone and the club's standing alone
    // has to reach the limit of 1.0.
    money.nation.league_standard = 6;
    money.club.average_attendance = 10000;
    // Each call overwrites the wage, so it is set again before the next one.
    wage = 1000;
    // 99 / 6 x 0.13 = 2.145 at most 1.0: the wage stands.
    money.finance().adjust_wage_for_nation(wage, nullptr, &money.nation, 5000, PRO, /*flag=*/false);
    EXPECT_EQ(wage, 1000);
    // A standard of 30 is above the limit of 10, so the club's standing no longer helps and the
    // plain factor remains: 1000 x 0.65 = 650.
    money.nation.league_standard = 30;
    wage = 1000;
    money.finance().adjust_wage_for_nation(wage, nullptr, &money.nation, 5000, PRO, /*flag=*/false);
    EXPECT_EQ(wage, 650);
}

namespace {

// One call to the budget adjustment. The reputation sets both the cap on the wage and, for a
// professional club, the level.
struct BUDGET_CASE {
    int32_t nation;
    uint8_t standard;
    int16_t reputation; // above 8250 a professional club is at level 2
    uint8_t status;
    int8_t age;
    uint16_t division_reputation; // 0: no division
    int32_t wage;
    int32_t expected;
};

} // namespace

// In nation 116 a wage of 200000 is first cut to 98010. The part above 50000 is then 48010, of
// which a tenth, 4801, is added to the 8750 that 50000 gives, making 13551. At reputation 9000 the
// cap of 320410 lies above the wage and does not bite.
TEST(WAGE_LIMITS, the_budget_adjustment_table)
{
    // The last three rows for nation 999 separate reputation from status: at 9000 a professional
    // club gets 19950, but a semi-professional one stays at 18750, the same as a professional club
    // at 5000. The two rows for nation 772 with standard 2 differ only in the division, which
    // lowers the result from 10000 to 6000.
    const BUDGET_CASE cases[] = {
        // 116: capped at q x q x 10 = 98010, then s = 0.25 below level 2.
        { 116, 10, 5000, PRO, 25, 0, 200000, 13551 },
        { 116, 10, 5000, PRO, 25, 0, 50000, 8750 },
        { 116, 10, 5000, PRO, 25, 0, 5000, 3125 },
        { 116, 10, 5000, PRO, 25, 0, 2000, 2000 },
        // Reputation 9000: q = 179, cap 320410, level 2 so s = 0.5.
        { 116, 10, 9000, PRO, 25, 0, 200000, 45000 },
        { 390, 10, 5000, PRO, 25, 0, 200000, 11301 },
        { 758, 10, 5000, PRO, 17, 0, 2000, 167 },
        { 758, 10, 5000, PRO, 20, 0, 2000, 211 },
        { 765, 10, 5000, SEMI, 17, 0, 1000, 500 },
        { 765, 10, 5000, PRO, 17, 0, 1000, 1000 },
        { 776, 10, 5000, SEMI, 18, 0, 1000, 1000 },
        { 772, 10, 5000, PRO, 25, 0, 100000, 26250 },
        { 772, 10, 5000, PRO, 25, 0, 200000, 30375 },
        { 772, 2, 5000, PRO, 25, 3, 10000, 6000 },
        { 772, 2, 5000, PRO, 25, 0, 10000, 10000 },
        { 799, 10, 5000, PRO, 25, 0, 100000, 26250 },
        { 775, 10, 5000, PRO, 25, 0, 400000, 26250 },
        { 769, 10, 5000, PRO, 25, 0, 1000, 1187 },
        { 769, 10, 5000, PRO, 25, 0, 30000, 20500 },
        { 771, 10, 5000, PRO, 25, 0, 35000, 28500 },
        { 771, 10, 9000, PRO, 25, 0, 35000, 30000 },
        { 760, 10, 5000, PRO, 25, 0, 10000, 1012 },
        { 795, 10, 5000, PRO, 25, 0, 10000, 1000 },
        { 999, 10, 5000, PRO, 25, 0, 100000, 18750 },
        { 999, 10, 9000, PRO, 25, 0, 100000, 19950 },
        { 999, 10, 9000, SEMI, 25, 0, 100000, 18750 },
    };
    for (const BUDGET_CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "nation " << c.nation << " reputation " << c.reputation << " wage "
                                        << c.wage);
        MONEY_CLUB money(c.reputation);
        money.in_nation(c.nation, c.standard);
        // The status is set on the club and also passed to the call below, so the two agree.
        money.club.professional_status = c.status;
        // The division's id is the same in each row that has one; only its reputation varies.
        if (c.division_reputation != 0)
            money.in_division(500, c.division_reputation);
        int32_t wage = c.wage;
        money.finance().adjust_wage_for_budget(wage, c.division_reputation != 0 ? &money.division : nullptr,
            &money.nation, c.reputation, c.status, c.age, /*flag=*/false);
        EXPECT_EQ(wage, c.expected);
    }
}

TEST(WAGE_LIMITS, both_adjustments_leave_the_wage_alone_without_a_nation_or_a_club)
{
    // This club is never given a nation, and the calls pass null for it as well. One wage runs
    // through all four calls without being reset, since none of them may change it.
    MONEY_CLUB money(5000);
    int32_t wage = 123456;
    money.finance().adjust_wage_for_nation(wage, nullptr, nullptr, 5000, PRO, /*flag=*/true);
    money.finance().adjust_wage_for_budget(wage, nullptr, nullptr, 5000, PRO, 25, /*flag=*/true);
    EXPECT_EQ(wage, 123456);
    CLUB_FINANCE_BASE loose;
    NATION nation;
    // Nation 999 does cut large wages when there is a club, for instance 100000 to 18750 in the
    // budget table. The unchanged wage below is therefore due to the missing club and not to the
    // nation.
    nation.set_unique_id(999);
    loose.adjust_wage_for_nation(wage, nullptr, &nation, 5000, PRO, /*flag=*/false);
    loose.adjust_wage_for_budget(wage, nullptr, &nation, 5000, PRO, 25, /*flag=*/false);
    EXPECT_EQ(wage, 123456);
}
