#pragma once
// The budget rules of a club's finance: the starting balance, the wage and
// transfer budgets, the reinvest share, the expected match income and
// attendance, and the turn of the season. A full finance weighs the club's
// money; the other kinds answer plainly (no debt relief, a wage bill of
// 1000, no budget limits).
#include "database/code/forward.h"

#include <cstdint>

class CLUB_FINANCE_BASE;
class CLUB_FINANCE;

// [SECTION] Every finance kind

// The balance a club should keep before it spends; 0 for a club outside the
// richer leagues.
int32_t get_healthy_balance_level(const CLUB_FINANCE_BASE& finance);
// The transfer budget the club's standing would justify; `boost_small`
// lifts a modest one by half.
int32_t get_expected_transfer_budget(const CLUB_FINANCE_BASE& finance, bool boost_small);
// Takes the season's share off a healthy balance and answers the new
// balance; the two out values are left as they are.
int32_t settle_season_balance(CLUB_FINANCE_BASE& finance, int32_t* out_a, int32_t* out_b);
// The starting balance a new club may have, given `amount`.
int32_t clamp_initial_balance(CLUB_FINANCE_BASE& finance, int32_t amount);
// A debt too large to carry is mostly written off (full finance only).
int32_t soften_debt(const CLUB_FINANCE_BASE& finance, int32_t amount);
// Sums the weekly wages of the club's players into the wage bill.
int32_t recalculate_wage_bill(CLUB_FINANCE_BASE& finance);
bool transfer_budget_below_small_limit(const CLUB_FINANCE_BASE& finance);
bool transfer_budget_above_large_limit(const CLUB_FINANCE_BASE& finance);
// Settles the closing season; -1 when a benefactor left the club, else 0.
int32_t start_new_season(CLUB_FINANCE_BASE& finance, int32_t* out_a, int32_t* out_b);

// [SECTION] The full finance's own budgets

// The balance, budgets, expected income and attendance of a full finance
// just given its club (nothing without one).
void settle_starting_budgets(CLUB_FINANCE& finance);
// The wage budget the club may spend; `store` keeps it.
int32_t update_wage_budget(CLUB_FINANCE& finance, bool store);
// The transfer budget for the coming period; the reasons behind it and the
// reinvest percentage go to the out values when given.
int32_t calculate_transfer_budget(CLUB_FINANCE& finance, uint32_t* reasons, int32_t* percent, bool store);
// The share of sale income the club may reinvest, kept and answered.
int32_t update_sale_reinvest_percent(CLUB_FINANCE& finance);
// The match income the club can count on; 250 without a club.
int32_t get_expected_match_income(const CLUB_FINANCE& finance);
// The attendance the club can count on, at most the safe share of its
// ground; `ratio` gets the share already committed. A query: nothing is
// written to the stadium.
int32_t get_expected_attendance(const CLUB_FINANCE& finance, double& ratio);
int32_t get_nation_transfer_cap(const CLUB_FINANCE& finance);
bool is_strict_budget_nation(const CLUB_FINANCE& finance);
