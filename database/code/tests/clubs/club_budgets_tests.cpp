/*
 * Checks the money rules of a club's finance: starting balance, season settlement, attendance,
 * match income, and wage and transfer budgets. Most tests build a MONEY_CLUB, set a few fields on
 * it and compare a rule's answer with amounts worked out by hand. Where a rule draws random
 * numbers, a twin generator with the same seeds repeats the draws, so the order and bounds of the
 * draws are part of what is tested. The last tests put a human manager in charge and follow how
 * budget grants are used up as they age.
 */
#include "database/code/tests/club_money_test_support.h"
#include "database/code/records/clubs/club_budgets.h"
#include "database/code/database.h"
#include "database/code/records/people/human_non_player.h"
#include "tqos/system/random.h"

#include <gtest/gtest.h>

namespace {

// The values carry no meaning of their own; what counts is that both generators are given the same
// pair.
constexpr uint32_t SEED_1 = 1234;
constexpr uint32_t SEED_2 = 98765;

// Seeds the program's generator and answers a twin that draws the same
// numbers, for the expected values.
RANDOM seeded_twin()
{
    // Call this after the club is set up and directly before the function under test. A draw from
    // the global generator in between would put the twin out of step and make the expected values
    // wrong.
    get_global_random().set_seeds(SEED_1, SEED_2);
    RANDOM twin;
    twin.set_seeds(SEED_1, SEED_2);
    return twin;
}

} // namespace

TEST(CLUB_BUDGETS, a_debt_beyond_35_million_is_mostly_written_off)
{
    // Of the part beyond 35,000,000 only 15 percent stays. For -50,000,000 the excess is
    // 15,000,000, of which 2,250,000 is kept, giving -37,250,000. An excess of 1 keeps 0.15, which
    // is cut to 0, and an excess of 100 keeps 15.
    CLUB_FINANCE full;
    const struct {
        int32_t amount;
        int32_t expected;
    } cases[] = {
        { -50000000, -37250000 },
        { -35000000, -35000000 },
        { -35000001, -35000000 },
        { -35000100, -35000015 },
        { 0, 0 },
        { 90000000, 90000000 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(soften_debt(full, c.amount), c.expected) << c.amount;
    CLUB_FINANCE_BASE basic;
    EXPECT_EQ(soften_debt(basic, -50000000), -50000000) << "a basic finance keeps every debt";
}

TEST(CLUB_BUDGETS, a_full_finance_starts_from_the_reputation_table_scaled_to_its_nation)
{
    // The 500,000 in the first case is a twentieth of the table's 10,000,000, as 1,125,000 is of
    // 22,500,000. The listed indices fit reputation / 500 - 1, so 8000 gives 15 and 2500 gives 4.
    // A semi-professional club gets a third of the professional amount and an amateur one a fifth:
    // 2,631,578 becomes 877,192 or 526,315.
    const struct {
        int32_t reputation;
        uint8_t status;
        uint8_t standard;
        uint8_t development;
        int32_t before_spread; // the value the random spread is applied to
    } cases[] = {
        // Reputation 8000: index 15, 10,000,000; 10 x 10 / 19 x 500,000.
        { 8000, CLUB::PROFESSIONAL, 10, 1, 2631578 },
        { 8000, CLUB::SEMI_PROFESSIONAL, 10, 1, 877192 },
        { 8000, CLUB::AMATEUR, 10, 1, 526315 },
        // Development state 2 halves it; 0 counts as 1 and 7 as 3.
        { 8000, CLUB::PROFESSIONAL, 10, 2, 1315789 },
        { 8000, CLUB::PROFESSIONAL, 10, 0, 2631578 },
        { 8000, CLUB::PROFESSIONAL, 10, 7, 877192 },
        // Reputation 2500: index 4, 150,000; at most 0.5 x 2500 x 2500.
        { 2500, CLUB::PROFESSIONAL, 20, 1, 157894 },
        // Reputation 2000: index 3, 0.
        { 2000, CLUB::PROFESSIONAL, 20, 1, 0 },
        // Reputation 10000: index 19, 22,500,000; 20 x 20 / 19 x 1,125,000.
        { 10000, CLUB::PROFESSIONAL, 20, 1, 23684210 },

    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "reputation " << c.reputation << " status " << int(c.status)
                                        << " development " << int(c.development));
        // A new club for each case, so no finance flag or balance carries over from the one
        // before.
        MONEY_CLUB money(c.reputation);
        money.in_nation(999, c.standard, c.development);
        money.club.professional_status = c.status;
        CLUB_FINANCE* finance = money.give_full_finance(0);
        RANDOM twin = seeded_twin();
        // Two separate statements, because the order in which operands of one expression are
        // evaluated is not fixed and the upward draw has to come first. Each bound is a fifth of
        // the value: 2,631,578 gives 526,315.
        const int32_t up = twin.random(c.before_spread / 5);
        const int32_t down = twin.random(c.before_spread / 5);
        EXPECT_EQ(clamp_initial_balance(*finance, 0), c.before_spread + up - down);
    }
}

TEST(CLUB_BUDGETS, a_full_finance_spreads_a_modest_balance_and_settles_the_rest)
{
    {
        // A balance below 3 r x r is kept, give or take a tenth.
        MONEY_CLUB money(8000);
        // With reputation 8000 the bound 3 x 8000 x 8000 is 192,000,000, so 1,000,000 is well
        // below it. The spread here is a tenth, 100,000 each way, and not the fifth used when the
        // balance comes from the table.
        money.in_nation(999);
        CLUB_FINANCE* finance = money.give_full_finance(1000000);
        RANDOM twin = seeded_twin();
        const int32_t up = twin.random(100000);
        const int32_t expected = 1000000 + up - twin.random(100000);
        EXPECT_EQ(clamp_initial_balance(*finance, 1000000), expected);
    }
    {
        // A negative start becomes 50,000 on a coin toss.
        MONEY_CLUB money(1000);
        money.in_nation(999);
        CLUB_FINANCE* finance = money.give_full_finance(0);
        RANDOM twin = seeded_twin();
        // The toss is the first of three draws and decides the bound of the other two: 50,000 / 5
        // is 10,000, while an unchanged -375,000 gives -75,000. Leaving out the toss in the twin
        // would shift both spread draws.
        int32_t value = -375000;
        if (twin.random(2) != 0)
            value = 50000;
        const int32_t up = twin.random(value / 5);
        const int32_t expected = value + up - twin.random(value / 5);
        EXPECT_EQ(clamp_initial_balance(*finance, 0), expected);
    }
    {
        MONEY_CLUB money(1000);
        CLUB_FINANCE* finance = money.give_full_finance(0);
        // The twin is not needed, as these answers have no random part; the call only puts the
        // global generator in a known state.
        seeded_twin();
        EXPECT_EQ(clamp_initial_balance(*finance, 0), 0) << "no nation: nothing";
        // The benefactor's amount is given even though this club has no nation, which on its own
        // led to 0 just above.
        finance->has_benefactor = 1;
        EXPECT_EQ(clamp_initial_balance(*finance, 0), 25000000);
        // has_benefactor is still 1 here, so the answer of -7 also shows that a given balance goes
        // before the benefactor's 25,000,000. The flag is cleared as it is used.
        finance->keep_given_balance = 1;
        EXPECT_EQ(clamp_initial_balance(*finance, -7), -7) << "a given balance is kept once";
        EXPECT_EQ(finance->keep_given_balance, 0);
    }
    {
        // A big club of 793 in debt beyond 250 x its reputation starts at 0.
        MONEY_CLUB money(7000);
        // The limit is 250 x 7000 = 1,750,000, so a debt of 2,000,000 lies beyond it in both
        // halves. Only the attendance differs: 40,000 wipes the debt out and 20,000 leaves it
        // exactly as given, without a random spread.
        money.in_nation(793);
        money.club.average_attendance = 40000;
        CLUB_FINANCE* finance = money.give_full_finance(-2000000);
        EXPECT_EQ(clamp_initial_balance(*finance, -2000000), 0);
        money.club.average_attendance = 20000;
        EXPECT_EQ(clamp_initial_balance(*finance, -2000000), -2000000);
    }
}

TEST(CLUB_BUDGETS, a_basic_finance_limits_its_balance_by_reputation)
{
    // The limit holds in both directions: 5,000,000 is cut to 1,500,000, a debt of 2,000,000 is
    // cut to -1,500,000, and 100 passes unchanged.
    MONEY_CLUB money(1000); // limit 1,500,000
    CLUB_FINANCE_BASE& finance = money.finance();
    EXPECT_EQ(clamp_initial_balance(finance, 5000000), 1500000);
    EXPECT_EQ(clamp_initial_balance(finance, 100), 100);
    // The debt is stored as well as passed, and the stored balance is put back to 0 before the
    // benefactor case.
    finance.balance = -2000000;
    EXPECT_EQ(clamp_initial_balance(finance, -2000000), -1500000);
    finance.balance = 0;
    // A benefactor's 25,000,000 is not held to the reputation limit of 1,500,000.
    finance.has_benefactor = 1;
    EXPECT_EQ(clamp_initial_balance(finance, 100), 25000000);
    // A stored balance other than the expected answer shows that attach_to_club writes the result
    // back.
    finance.balance = 9000000;
    finance.attach_to_club(&money.club);
    EXPECT_EQ(finance.balance, 25000000) << "attaching settles the balance";
}

TEST(CLUB_BUDGETS, the_healthy_balance_level)
{
    // The amounts above 0 for nation 999 fit whole steps of 50,000 for each 250 of reputation
    // above 5000: 6000 gives 4 steps, 200,000, and 5300 gives 1, 50,000. A reputation of 5250
    // still gives 0, and so does a club without a division. In nation 793 an attendance of 10,000
    // halves the amount, while 12,500 leaves it whole.
    const struct {
        int32_t reputation;
        uint16_t division_reputation; // 0: none
        int32_t nation;
        int32_t attendance;
        int32_t expected;
    } cases[] = {
        { 5250, 17, 999, 10000, 0 },
        { 6000, 0, 999, 10000, 0 },
        { 6000, 17, 999, 10000, 200000 },
        { 10000, 17, 999, 10000, 1000000 },
        { 5300, 1, 999, 10000, 50000 },
        { 6000, 17, 793, 10000, 100000 },
        { 6000, 17, 793, 12500, 200000 },
    };
    for (const auto& c : cases) {
        MONEY_CLUB money(c.reputation);
        money.in_nation(c.nation);
        money.club.average_attendance = c.attendance;
        if (c.division_reputation != 0)
            money.in_division(500, c.division_reputation);
        EXPECT_EQ(get_healthy_balance_level(money.finance()), c.expected) << c.reputation << " " << c.nation;
    }
    // A finance that belongs to no club must answer 0 and not follow its club pointer.
    CLUB_FINANCE_BASE loose;
    EXPECT_EQ(get_healthy_balance_level(loose), 0);
}

TEST(CLUB_BUDGETS, the_expected_transfer_budget_without_a_manager)
{
    // The boost adds half: 9,500,000 becomes 14,250,000. At a balance of 150,000,000 it changes
    // nothing, and between balances of 0 and 20,000,000 the answer stays the same. The nation ids
    // other than 999 are those with amounts of their own.
    const struct {
        int32_t reputation;
        int32_t nation;
        int32_t balance;
        bool boost;
        int32_t expected;
    } cases[] = {
        { 4000, 999, 20000000, false, 9500000 },
        { 4000, 999, 20000000, true, 14250000 },
        { 4000, 999, 150000000, false, 59500000 },
        { 4000, 999, 150000000, true, 59500000 },
        { 4000, 999, 0, false, 9500000 },
        { 4000, 776, 0, false, 12000000 },
        { 4000, 769, 0, true, 11250000 },
        // Level 1 (above 6250) and 2 (above 8250).
        { 7000, 765, 0, false, 20212500 },
        { 9000, 771, 0, false, 22500000 },
    };
    for (const auto& c : cases) {
        MONEY_CLUB money(c.reputation);
        money.in_nation(c.nation);
        money.finance().balance = c.balance;
        EXPECT_EQ(get_expected_transfer_budget(money.finance(), c.boost), c.expected)
            << c.reputation << " " << c.nation << " " << c.balance;
    }
    // Without a club there is neither reputation nor nation to go by, yet the answer is an amount
    // and not 0.
    CLUB_FINANCE_BASE loose;
    EXPECT_EQ(get_expected_transfer_budget(loose, true), 15000000);
}

TEST(CLUB_BUDGETS, settling_the_season_keeps_85_percent_of_a_healthy_balance)
{
    MONEY_CLUB money(10000);
    // The division is needed, since a club without one has a healthy level of 0. With the level at
    // 1,000,000, the 20,000,000 is above it and is cut to 85 percent, 17,000,000, while the
    // 500,000 further down is below it and stays whole.
    money.in_division(500, 17); // healthy level 1,000,000
    CLUB_FINANCE* finance = money.give_full_finance(20000000);
    // Set beforehand so that the check for 0 shows the settlement clears it.
    finance->flag_c = 1;
    EXPECT_EQ(settle_season_balance(*finance, nullptr, nullptr), 17000000);
    EXPECT_EQ(finance->balance, 17000000);
    EXPECT_EQ(finance->flag_c, 0);
    finance->balance = 500000;
    EXPECT_EQ(settle_season_balance(*finance, nullptr, nullptr), 500000);
    // Built without MONEY_CLUB, which always appends a first team. The finance has to be linked
    // both ways by hand: the club points to it and it points back to the club.
    CLUB teamless;
    CLUB_FINANCE_BASE& basic = *(teamless.finance = new CLUB_FINANCE_BASE);
    basic.club = &teamless;
    basic.balance = 20000000;
    EXPECT_EQ(settle_season_balance(basic, nullptr, nullptr), 0) << "a club without a team";
    EXPECT_EQ(start_new_season(basic, nullptr, nullptr), 0);
    EXPECT_EQ(basic.balance, 0) << "a basic finance takes the settled answer as its balance";
}

TEST(CLUB_BUDGETS, the_expected_attendance_never_writes_the_ground)
{
    MONEY_CLUB money(1000);
    money.club.average_attendance = 10000;
    STADIUM& ground = money.at_ground(300, /*owned=*/true);
    CLUB_FINANCE* finance = money.give_full_finance(0);
    finance->committed_attendance = 1000;
    // Starts at a value no attendance ratio can have, so the check below fails if the function
    // leaves the reference unwritten.
    double ratio = -1.0;
    // Counted as 2500: min(10000 x 0.1, trunc(2500 x 0.875 x 0.875)).
    EXPECT_EQ(get_expected_attendance(*finance, ratio), 1000);
    // The divisor is 2500 x 0.875 = 2187.5 and not the full capacity, which makes the ratio about
    // 0.457.
    EXPECT_DOUBLE_EQ(ratio, 1000 / (2500 * 0.875));
    EXPECT_EQ(ground.get_capacity(), 300) << "a query leaves the stadium as it is";

    // Now the ground sets the limit: 20,000 x 0.875 x 0.875 is 15,312.5, cut to 15,312. The ratio
    // is exactly 0.875, so it is not worked out from the truncated figure, as 15,312 / 17,500
    // would fall just short.
    money.team->reputation = 10000;
    ground.set_capacity(20000);
    money.club.average_attendance = 50000;
    finance->committed_attendance = 30000;
    EXPECT_EQ(get_expected_attendance(*finance, ratio), 15312);
    EXPECT_DOUBLE_EQ(ratio, 0.875);
    // The club had no nation until now. Nation 111 alone turns the same attendance and ground into
    // 0, and the ratio is written as 0 too.
    money.in_nation(111);
    EXPECT_EQ(get_expected_attendance(*finance, ratio), 0);
    EXPECT_DOUBLE_EQ(ratio, 0.0);
}

TEST(CLUB_BUDGETS, initialising_a_full_finance_sizes_the_ground_and_sets_its_budgets)
{
    MONEY_CLUB money(1000);
    money.club.average_attendance = 10000;
    STADIUM& ground = money.at_ground(300, /*owned=*/true);
    CLUB_FINANCE* finance = money.give_full_finance(0);
    finance->wage_bill = 5000;
    finance->transfer_restriction = 2;
    seeded_twin();
    // give_full_finance has already linked the finance to its club. The checks on the ground and
    // the club below rely on that link surviving a null argument.
    finance->attach_to_club(nullptr);
    EXPECT_EQ(ground.get_capacity(), 2500) << "a ground below 500 is given the size it is counted at";
    EXPECT_EQ(finance->balance, 0) << "no nation: a starting balance of 0";
    EXPECT_EQ(ground.get_decay(), 10) << "no money: the ground decays fastest";
    EXPECT_EQ(finance->wage_bill, 0);
    EXPECT_EQ(finance->transfer_restriction, 0);
    EXPECT_EQ(finance->committed_attendance, 250) << "a quarter of the expected 1000";
    // 1000 + 25 x 10 below 1251: 1000 x 10000 x 0.000125.
    EXPECT_EQ(finance->expected_match_income, 1250);
    EXPECT_EQ(finance->season_transfer_budget, finance->transfer_budget);
    EXPECT_NE(money.club.sponsor_deal, nullptr);
    // give_finance left the level at FINANCE_LEVEL_UNKNOWN, so the 0 has been worked out while
    // attaching.
    EXPECT_EQ(money.club.finance_level, 0);
    // No chairman, no eligible manager, a balance of 0 at reputation 1000.
    EXPECT_EQ(finance->sale_reinvest_percent, 40);

    // This club has neither a nation nor a ground, so the benefactor is the only source of its
    // balance. A tenth of 25,000,000 gives the transfer budget of 2,500,000.
    MONEY_CLUB rich(1000);
    CLUB_FINANCE* benefactor_finance = rich.give_full_finance(0);
    benefactor_finance->has_benefactor = 1;
    seeded_twin();
    benefactor_finance->attach_to_club(nullptr);
    EXPECT_EQ(benefactor_finance->balance, 25000000);
    EXPECT_EQ(benefactor_finance->wage_budget, 0);
    // At level 0 at least a tenth of the balance.
    EXPECT_EQ(benefactor_finance->transfer_budget, 2500000);
    EXPECT_EQ(benefactor_finance->season_transfer_budget, 2500000);
}

TEST(CLUB_BUDGETS, the_expected_match_income)
{
    // The rows for 999 fit reputation x attendance x a rate: 5000 x 10,000 x 0.000375 is 18,750,
    // and standard and importance 0 lower the rate to 0.000125, giving 6250. Nation 801 gets a
    // quarter of 18,750, cut to 4687. Nation 793 depends on attendance: 9000 gives a fifth of
    // 16,875, 10,000 gives 35 percent of 18,750, and 20,000 gives the whole 37,500.
    const struct {
        int32_t nation; // 0: none
        uint8_t importance;
        uint8_t standard;
        uint8_t development;
        int32_t attendance;
        int32_t expected;
    } cases[] = {
        // Standing 5000 + 250 without a chairman.
        { 0, 0, 0, 1, 10000, 18750 },
        { 999, 20, 20, 1, 10000, 18750 },
        { 999, 0, 0, 1, 10000, 6250 },
        { 999, 20, 20, 2, 10000, 12500 },
        { 999, 20, 20, 3, 10000, 12500 },
        { 999, 20, 20, 0, 10000, 12500 },
        { 801, 20, 20, 1, 10000, 4687 },
        { 793, 20, 20, 1, 10000, 6562 },
        { 793, 20, 20, 1, 9000, 3375 },
        { 793, 20, 20, 1, 20000, 37500 },
    };
    for (const auto& c : cases) {
        MONEY_CLUB money(5000);
        if (c.nation != 0)
            money.in_nation(c.nation, c.standard, c.development, c.importance);
        money.club.average_attendance = c.attendance;
        CLUB_FINANCE* finance = money.give_full_finance(0);
        EXPECT_EQ(get_expected_match_income(*finance), c.expected) << c.nation << " " << int(c.development);
    }
    // No club means no reputation or attendance, and the answer is then 250 and not 0.
    CLUB_FINANCE loose;
    EXPECT_EQ(get_expected_match_income(loose), 250);
}

TEST(CLUB_BUDGETS, the_transfer_budget_limits)
{
    MONEY_CLUB money(2000); // small limit 100,000, large 800,000
    CLUB_FINANCE* finance = money.give_full_finance(0);
    // Both limits are exclusive: exactly 100,000 is not below the small one and exactly 800,000 is
    // not above the large one.
    const struct {
        int32_t budget;
        bool below_small;
        bool above_large;
    } cases[] = {
        { 0, true, false },
        { -5, true, false },
        { 99999, true, false },
        { 100000, false, false },
        { 800000, false, false },
        { 800001, false, true },
    };
    for (const auto& c : cases) {
        finance->transfer_budget = c.budget;
        EXPECT_EQ(transfer_budget_below_small_limit(*finance), c.below_small) << c.budget;
        EXPECT_EQ(transfer_budget_above_large_limit(*finance), c.above_large) << c.budget;
    }
    // Halved, the limits are 50,000 and 400,000. Both budgets that follow lie between the old and
    // the new limit, so each check would turn out the other way if the division were ignored.
    money.in_division(500, 9); // the limits halve
    finance->transfer_budget = 60000;
    EXPECT_FALSE(transfer_budget_below_small_limit(*finance));
    finance->transfer_budget = 400001;
    EXPECT_TRUE(transfer_budget_above_large_limit(*finance));
    // Without a club there are no limits to compare with, so even a budget of 0 does not count as
    // below the small one.
    CLUB_FINANCE loose;
    loose.transfer_budget = 0;
    EXPECT_FALSE(transfer_budget_below_small_limit(loose));
    EXPECT_FALSE(transfer_budget_below_small_limit(CLUB_FINANCE_BASE()));
}

TEST(CLUB_BUDGETS, the_transfer_budget_restrictions_and_the_balance_floor)
{
    MONEY_CLUB money(5000);
    money.in_nation(999);
    CLUB_FINANCE* finance = money.give_full_finance(10000000);
    finance->transfer_budget = 3000000;
    // The restriction removes the 3,000,000, yet the budget does not end at 0: a tenth of the
    // 10,000,000 balance is still granted at level 0, and reason 0x08 records that.
    finance->transfer_restriction = 1;
    uint32_t reasons = 0;
    int32_t percent = 0;
    // Forced to 0, then lifted to a tenth of the balance at level 0.
    EXPECT_EQ(calculate_transfer_budget(*finance, &reasons, &percent, true), 1000000);
    EXPECT_EQ(finance->transfer_budget, 1000000);
    EXPECT_EQ(finance->season_transfer_budget, 1000000);
    EXPECT_EQ(reasons, 0x08u) << "level 0";
    EXPECT_EQ(finance->budget_reasons, 0x08u);
    // Balance 10,000,000 at reputation 5000, no chairman, no manager.
    EXPECT_EQ(percent, 70);
    // With no balance the tenth is 0 as well, so it cannot hide a negative budget. The null
    // pointers show that the reasons and the percentage are optional.
    finance->balance = 0;
    finance->transfer_restriction = 0;
    finance->transfer_budget = -5;
    calculate_transfer_budget(*finance, nullptr, nullptr, /*store=*/true);
    EXPECT_GE(finance->transfer_budget, 0) << "a negative budget is cleared first";
    CLUB_FINANCE without_club;
    EXPECT_EQ(calculate_transfer_budget(without_club, nullptr, nullptr, true), 0);
}

TEST(CLUB_BUDGETS, a_new_season_moves_the_ledgers_and_a_benefactor_tops_up_a_small_balance)
{
    MONEY_CLUB money(5000);
    CLUB_FINANCE* finance = money.give_full_finance(1000000);
    // A recognisable amount to follow: it must turn up in last season's ledger and be gone from
    // the new one.
    finance->this_season.categories[FINANCE_RECORD::INCOME_1] = 777;
    finance->committed_attendance = 99;
    finance->committed_attendance_ratio = 0.5;
    finance->has_benefactor = 1;
    RANDOM twin = seeded_twin();
    // These match the first two draws start_new_season takes from the generator. Draws of 3 and 1
    // would give (2 + 3 + 1) x 2,500,000 = 15,000,000, paid on top of the 1,000,000 already held.
    const int32_t first = twin.random(6);
    const int32_t second = twin.random(6);
    int32_t out_a = -1;
    int32_t out_b = -1;
    EXPECT_EQ(start_new_season(*finance, &out_a, &out_b), 0);
    EXPECT_EQ(finance->last_season.categories[FINANCE_RECORD::INCOME_1], 777);
    EXPECT_EQ(finance->this_season.categories[FINANCE_RECORD::INCOME_1], 0);
    EXPECT_EQ(finance->this_season.tag, -1);
    const int32_t injection = (2 + first + second) * 2500000;
    EXPECT_EQ(finance->balance, 1000000 + injection);
    // The ledgers have to move before the injection is booked; in the other order it would be
    // counted in the season just ended.
    EXPECT_EQ(finance->last_season.categories[FINANCE_RECORD::BENEFACTOR_INJECTIONS], 0);
    EXPECT_EQ(finance->this_season.categories[FINANCE_RECORD::BENEFACTOR_INJECTIONS], injection);
    EXPECT_EQ(finance->committed_attendance, 0);
    EXPECT_DOUBLE_EQ(finance->committed_attendance_ratio, 0.0);
    EXPECT_EQ(out_a, 0x08) << "the reasons";
    EXPECT_EQ(out_b, finance->sale_reinvest_percent);
    EXPECT_EQ(finance->season_transfer_budget, finance->transfer_budget);
    // The flag is not used up by the injection.
    EXPECT_EQ(finance->has_benefactor, 1);
}

TEST(CLUB_BUDGETS, an_empty_club_has_no_wage_bill)
{
    MONEY_CLUB money(5000);
    CLUB_FINANCE* finance = money.give_full_finance(0);
    finance->wage_bill = 5000;
    finance->wage_figure_a = 7;
    // The answer and the stored figure differ: 1000 is returned while 0 is written to wage_bill.
    EXPECT_EQ(recalculate_wage_bill(*finance), 1000);
    EXPECT_EQ(finance->wage_bill, 0);
    EXPECT_EQ(finance->wage_figure_a, 0);
    finance->wage_bill = 5000;
    EXPECT_EQ(finance->get_wage_bill(), 5000) << "without an eligible manager the stored bill answers";
}

// [SECTION] A human manager's budget grants

namespace {

// A club (unique id 77) run by a human manager, on day 200 of 2005.
class MANAGER_GRANTS : public ::testing::Test {
protected:
    // The date comes from the database and the grants from the team's manager, so both must be in
    // place before a budget is worked out.
    void SetUp() override
    {
        database.set_current_date(TQ_DATE(TODAY, 2005, 0));
        money.club.set_unique_id(77);
        money.in_nation(999);
        money.team->get_manager_reference().set(&manager);
        finance = money.give_full_finance(0);
    }
    // `manager` is declared after `money` and so is destroyed first. Clearing the reference keeps
    // the team from pointing at a dead manager while the club is torn down.
    void TearDown() override { money.team->get_manager_reference().set(nullptr); }

    // Adds a grant dated in 2005, the year set as the current date, so its age is simply TODAY
    // minus `day`.
    void grant(int32_t club_id, int32_t wage, int32_t transfer, int16_t day)
    {
        BUDGET_GRANT entry;
        entry.club_id = uint32_t(club_id);
        entry.wage_grant = wage;
        entry.transfer_grant = transfer;
        entry.date = TQ_SHORT_DATE(day, 2005);
        manager.budget_grants.push_back(entry);
    }

    static constexpr int16_t TODAY = 200;
    DATABASE database;
    MONEY_CLUB money { 5000 };
    HUMAN_NON_PLAYER manager;
    // Owned by the club in `money`; the fixture must not delete it.
    CLUB_FINANCE* finance = nullptr;
};

} // namespace

// Each part of a grant is marked GRANT_TAKEN on its own, and the entry goes once both are. A wage
// grant is used up on the day it is made, reused untouched up to 100 days, and at 101 days marked
// as taken without being paid. Without a usable grant the budget becomes 0 here, not the earlier
// 3000.
TEST_F(MANAGER_GRANTS, the_wage_budget_takes_a_grant_by_its_age)
{
    constexpr int32_t TAKEN = BUDGET_GRANT::GRANT_TAKEN;
    struct CASE {
        const char* name;
        int32_t club_id;
        int32_t wage;
        int32_t transfer;
        int16_t day;
        int32_t budget;
        bool dated_today;      // the club's grant date becomes today
        int32_t wage_left;     // the entry's wage grant afterwards
        bool entry_kept;
    };
    const CASE cases[] = {
        { "granted today: taken", 77, 5000, 900, TODAY, 5000, true, TAKEN, true },
        { "granted today, the transfer part taken: removed", 77, 5000, TAKEN, TODAY, 5000, true, TAKEN, false },
        { "50 days old: kept and used", 77, 5000, 900, TODAY - 50, 5000, true, 5000, true },
        { "100 days old: still used", 77, 5000, 900, TODAY - 100, 5000, true, 5000, true },
        { "dated later: used", 77, 5000, 900, TODAY + 10, 5000, true, 5000, true },
        { "101 days old: only taken", 77, 5000, 900, TODAY - 101, 0, false, TAKEN, true },
        { "already taken: no grant", 77, TAKEN, 900, TODAY, 0, false, TAKEN, true },
        { "for another club: no grant", 78, 5000, 900, TODAY, 0, false, 5000, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        manager.budget_grants.clear();
        // The first case sets this to today, so without the reset the cases that expect no date
        // would fail.
        finance->budget_grant_date = TQ_SHORT_DATE();
        finance->wage_budget = 3000;
        grant(c.club_id, c.wage, c.transfer, c.day);
        EXPECT_EQ(update_wage_budget(*finance, true), c.budget);
        EXPECT_EQ(finance->wage_budget, c.budget);
        EXPECT_EQ(finance->budget_grant_date == TQ_SHORT_DATE(TODAY, 2005), c.dated_today);
        // Stops the test on a wrong size, because the next check reads element 0.
        ASSERT_EQ(manager.budget_grants.size(), c.entry_kept ? 1u : 0u);
        if (c.entry_kept) {
            EXPECT_EQ(manager.budget_grants[0].wage_grant, c.wage_left);
        }
    }
}

// A grant made today wins even over a larger budget, so 3,000,000 drops to 2,000,000. At 30 days
// the larger of the two counts: 3,000,000 stays, but 500,000 is raised to 2,000,000. An older
// grant is not used up, so the last case leaves its entry whole.
TEST_F(MANAGER_GRANTS, the_transfer_budget_takes_the_grant_in_place_of_the_formula)
{
    struct CASE {
        const char* name;
        int16_t day;
        int32_t current;
        int32_t budget;
    };
    const CASE cases[] = {
        { "granted today: the grant", TODAY, 3000000, 2000000 },
        { "30 days old: the larger of grant and budget", TODAY - 30, 3000000, 3000000 },
        { "30 days old, a smaller budget", TODAY - 30, 500000, 2000000 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        manager.budget_grants.clear();
        grant(77, 1000, 2000000, c.day);
        finance->transfer_budget = c.current;
        EXPECT_EQ(calculate_transfer_budget(*finance, nullptr, nullptr, false), c.budget);
    }
    // The grant taken today is gone for the next calculation, and the
    // grant date of today lets the budget stand without the formula.
    EXPECT_EQ(manager.budget_grants[0].transfer_grant, 2000000);
    manager.budget_grants.clear();
    // The wage part is already marked as taken, so taking the transfer part completes the entry
    // and it is removed.
    grant(77, BUDGET_GRANT::GRANT_TAKEN, 2000000, TODAY);
    finance->transfer_budget = 100000;
    EXPECT_EQ(calculate_transfer_budget(*finance, nullptr, nullptr, false), 2000000);
    EXPECT_TRUE(manager.budget_grants.empty());
    // The answer is the 100,000 set above and not the 2,000,000 just granted: with `store` false
    // the earlier call left transfer_budget alone.
    EXPECT_EQ(calculate_transfer_budget(*finance, nullptr, nullptr, false), 100000);
}
