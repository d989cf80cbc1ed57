/*
 * Checks a club's projected season result, its match price and the buying and selling prices of
 * players against worked numbers. The projection tests start from one plain club whose result is a
 * sum of six terms, then vary its circumstances row by row so that a wrong term can be traced to a
 * named case. Each table row builds its own MONEY_CLUB, so no change carries over into the next
 * row.
 */
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/season_projection.h"
#include "database/code/tests/club_money_test_support.h"

#include <gtest/gtest.h>

namespace {

// A club without chairman or ground: 18 weeks, training facilities 10,
// reputation 3000, attendance 10000, a balance of 1,000,000, a weekly wage
// bill of 50,000 and no division.
CLUB_FINANCE* plain_projection_club(MONEY_CLUB& money)
{
    money.club.training_facilities = 10;
    money.club.average_attendance = 10000;
    // A balance well above 125,000 keeps the projection at 18 weeks; below that it runs over 20
    // weeks and the weekly terms all grow.
    CLUB_FINANCE* finance = money.give_full_finance(1000000);
    finance->wage_bill = 50000;
    return finance;
}

// -(50000 x 18) - 2500 x 18 - (4750 x 18 x 0.25) - 5 x 3000 x 18
// + 3000 x 10000 x 18 x 0.0005 + 3000 x 3000 x 18 x 0.0005.
constexpr int32_t PLAIN_PROJECTION = -900000 - 45000 - 21375 - 270000 + 270000 + 81000;

} // namespace

TEST(SEASON_PROJECTION, a_plain_club_projects_its_costs_and_incomes_over_18_weeks)
{
    MONEY_CLUB money(3000);
    CLUB_FINANCE* finance = plain_projection_club(money);
    EXPECT_EQ(project_season_result(*finance), PLAIN_PROJECTION);
    // Pins the sum to a literal, so an edit to one term of the constant cannot pass unnoticed.
    EXPECT_EQ(PLAIN_PROJECTION, -885375);
    // A default-constructed finance has nothing to project and gives 0, in the full and the base
    // type alike.
    EXPECT_EQ(project_season_result(CLUB_FINANCE()), 0);
    EXPECT_EQ(project_season_result(CLUB_FINANCE_BASE()), 0);
}

// The expected sums keep the term order of PLAIN_PROJECTION, so a row can be compared with it term
// by term; an extra term is slipped in where it applies. The last term also varies by nation:
// 81,000 falls to a quarter, 20,250, in 772 and to 35 percent, 28,350, in 110.
TEST(SEASON_PROJECTION, each_term_of_the_projection)
{
    const struct {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so a row reaches its club
        // and finance through the two arguments.
        void (*change)(MONEY_CLUB&, CLUB_FINANCE&);
        int32_t expected;
    } cases[] = {
        // 20 weeks below a balance of 125,000.
        { "small balance", [](MONEY_CLUB&, CLUB_FINANCE& f) { f.balance = 100000; },
            -1000000 - 50000 - 23750 - 300000 + 300000 + 90000 },
        // ... and below 25 x the reputation: - 3000 x 12.5.
        { "tiny balance", [](MONEY_CLUB&, CLUB_FINANCE& f) { f.balance = 50000; },
            -1000000 - 50000 - 23750 - 37500 - 300000 + 300000 + 90000 },
        { "owned ground", [](MONEY_CLUB& m, CLUB_FINANCE&) { m.at_ground(20000, /*owned=*/true); },
            -900000 - 378000 - 21375 - 270000 + 270000 + 162000 },
        { "rented ground", [](MONEY_CLUB& m, CLUB_FINANCE&) { m.at_ground(20000, /*owned=*/false); },
            -900000 - 720000 - 21375 - 270000 + 270000 + 81000 },
        { "semi-professional owner",
            [](MONEY_CLUB& m, CLUB_FINANCE&) {
                // Over 18 weeks the second term is 20,000 a week here, 360,000 in all, against
                // 21,000 a week for the professional owner and 40,000 for the tenant. Owning the
                // ground also doubles the last term to 162,000.
                m.at_ground(20000, /*owned=*/true);
                m.club.professional_status = CLUB::SEMI_PROFESSIONAL;
            },
            -900000 - 360000 - 21375 - 270000 + 270000 + 162000 },
        { "poor training", [](MONEY_CLUB& m, CLUB_FINANCE&) { m.club.training_facilities = 4; },
            -900000 - 45000 - 3600 - 270000 + 270000 + 81000 },
        { "rich training", [](MONEY_CLUB& m, CLUB_FINANCE&) { m.club.training_facilities = 20; },
            -900000 - 45000 - 72000 - 270000 + 270000 + 81000 },
        { "division", [](MONEY_CLUB& m, CLUB_FINANCE&) { m.in_division(500, 10); },
            PLAIN_PROJECTION + 100000 },
        { "division of 769", // 26 weeks
            [](MONEY_CLUB& m, CLUB_FINANCE&) {
                // All six weekly terms stretch to 26 weeks, for example 50,000 x 26 = 1,300,000 in
                // wages, and the division adds 250,000.
                m.in_nation(769);
                m.in_division(500, 10);
            },
            -1300000 - 65000 - 30875 - 390000 + 390000 + 250000 + 117000 },
        { "division of 765",
            [](MONEY_CLUB& m, CLUB_FINANCE&) {
                // The same division call brings 500,000 here instead of 100,000, while the length
                // stays at 18 weeks.
                m.in_nation(765);
                m.in_division(500, 10);
            },
            PLAIN_PROJECTION + 500000 },
        { "small commercial market", [](MONEY_CLUB& m, CLUB_FINANCE&) { m.in_nation(772); },
            -900000 - 45000 - 21375 - 270000 + 270000 + 20250 },
        { "110", [](MONEY_CLUB& m, CLUB_FINANCE&) { m.in_nation(110); },
            -900000 - 45000 - 21375 - 270000 + 270000 + 28350 },
        { "fees received", [](MONEY_CLUB&, CLUB_FINANCE& f) {
             // The charge is a tenth of the net fees: 1,500,000 - 500,000 leaves 1,000,000, which
             // costs 100,000.
             f.running_totals[FINANCE_RECORD::TRANSFER_FEES_RECEIVED] = 1500000;
             f.running_totals[FINANCE_RECORD::TRANSFER_FEES_PAID] = 500000;
         },
            PLAIN_PROJECTION - 100000 },
        { "fees paid", [](MONEY_CLUB&, CLUB_FINANCE& f) {
             // Net fees are negative here, and they neither cost nor earn anything.
             f.running_totals[FINANCE_RECORD::TRANSFER_FEES_PAID] = 1500000;
         },
            PLAIN_PROJECTION },
    };
    for (const auto& c : cases) {
        MONEY_CLUB money(3000);
        CLUB_FINANCE* finance = plain_projection_club(money);
        // Must run after the plain setup, because a row overwrites values such as the balance that
        // the setup has just assigned.
        c.change(money, *finance);
        EXPECT_EQ(project_season_result(*finance), c.expected) << c.name;
    }
}

// Rows that differ in one field isolate its effect: in nation 999 a division reputation of 10, 13
// and 16 gives 15.0, 18.5 and 22.0, and in 797 semi-professional status lowers 4.5 to 3.45.
TEST(SEASON_PROJECTION, the_match_price)
{
    const struct {
        int32_t reputation;
        int32_t nation; // 0: none
        uint16_t division_reputation; // 0: no competition
        uint8_t status;
        double expected;
    } cases[] = {
        { 100, 0, 0, CLUB::PROFESSIONAL, 1.0 },
        { 5000, 0, 0, CLUB::PROFESSIONAL, 20.0 },
        { 5000, 999, 10, CLUB::PROFESSIONAL, 15.0 },
        { 5000, 999, 13, CLUB::PROFESSIONAL, 18.5 },
        { 5000, 999, 16, CLUB::PROFESSIONAL, 22.0 },
        { 100, 999, 1, CLUB::PROFESSIONAL, 1.0 },
        { 1000, 765, 2, CLUB::PROFESSIONAL, 5.0 },
        { 1000, 796, 2, CLUB::PROFESSIONAL, 4.0 },
        { 1000, 776, 2, CLUB::PROFESSIONAL, 5.0 },
        { 1000, 797, 2, CLUB::PROFESSIONAL, 4.5 },
        { 1000, 797, 2, CLUB::SEMI_PROFESSIONAL, 3.45 },
        { 5000, 801, 10, CLUB::PROFESSIONAL, 7.3125 },
        { 100, 801, 1, CLUB::PROFESSIONAL, 1.5 },
        { 5000, 802, 10, CLUB::PROFESSIONAL, 4.875 },
        { 1000, 764, 2, CLUB::PROFESSIONAL, 7.0 },
        { 5000, 134, 10, CLUB::PROFESSIONAL, 2.625 },
        { 5000, 110, 10, CLUB::PROFESSIONAL, 8.0 },
        { 1000, 111, 2, CLUB::PROFESSIONAL, 4.5 },
        { 100, 111, 1, CLUB::PROFESSIONAL, 2.0 },
        { 1000, 760, 2, CLUB::PROFESSIONAL, 2.25 },
        { 5000, 1651, 10, CLUB::PROFESSIONAL, 3.75 },
        { 1000, 1651, 2, CLUB::PROFESSIONAL, 1.0 },
        { 10000, 1651, 20, CLUB::PROFESSIONAL, 9.0 },
        { 1000, 390, 2, CLUB::PROFESSIONAL, 5.0 },
        { 100, 379, 1, CLUB::PROFESSIONAL, 1.25 },
        { 5000, 45, 10, CLUB::PROFESSIONAL, 4.125 },
    };
    for (const auto& c : cases) {
        MONEY_CLUB money(c.reputation);
        if (c.nation != 0)
            money.in_nation(c.nation);
        money.club.professional_status = c.status;
        // Stays null for rows without a competition, which is a different input from a competition
        // of reputation 0.
        const COMP* competition = nullptr;
        if (c.division_reputation != 0) {
            // The division is handed straight to get_match_price; the club itself is not placed in
            // it through in_division.
            money.division.reputation = c.division_reputation;
            competition = &money.division;
        }
        EXPECT_DOUBLE_EQ(get_match_price(money.finance(), competition), c.expected)
            << c.reputation << " " << c.nation << " " << c.division_reputation;
    }
    EXPECT_DOUBLE_EQ(get_match_price(CLUB_FINANCE_BASE(), nullptr), 4.0);
}

TEST(SEASON_PROJECTION, player_prices_without_a_club_or_a_player)
{
    MONEY_CLUB money(8000);
    CLUB_FINANCE* finance = money.give_full_finance(0);
    // With no player to price, the buying price is 50,000,000, while the selling price below is 0.
    EXPECT_EQ(get_buying_price(*finance, nullptr), 50000000);
    ACTUAL_PLAYER free_agent;
    EXPECT_EQ(get_buying_price(*finance, &free_agent), 0) << "a person at no club";
    EXPECT_EQ(get_selling_price(*finance, &free_agent), 0) << "not at this club";
    EXPECT_EQ(get_selling_price(*finance, nullptr), 0);
    CLUB_FINANCE_BASE basic;
    // A base finance gives 50,000,000 even for a real player object, where the full finance above
    // gave 0 for the same one.
    EXPECT_EQ(get_buying_price(basic, &free_agent), 50000000);
    EXPECT_EQ(get_selling_price(basic, &free_agent), 0);
}
