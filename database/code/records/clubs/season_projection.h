#pragma once
// The season projection, the match price and the player prices of a club's
// finance.
#include "database/code/forward.h"

#include <cstdint>

class CLUB_FINANCE_BASE;

// The expected change of the balance over the coming weeks (0 for a basic
// finance).
int32_t project_season_result(const CLUB_FINANCE_BASE& finance);
// A price level for the club's matches in `competition`.
double get_match_price(const CLUB_FINANCE_BASE& finance, const COMP* competition);
// What the club would pay for the player, and what it would sell him for.
int32_t get_buying_price(const CLUB_FINANCE_BASE& finance, const PERSON* person);
int32_t get_selling_price(const CLUB_FINANCE_BASE& finance, const PERSON* person);
