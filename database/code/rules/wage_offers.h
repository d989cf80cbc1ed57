#pragma once
// What a club would offer a person a week, read off the club's finance: a
// full finance weighs the club's money and wage budget, the basic one only
// the club's standing.
#include "database/code/forward.h"

class CLUB_FINANCE_BASE;

#include <cstdint>

// The weekly wage the club would offer the person for `job` at squad status
// `squad_status` (1 the most important, 1 to 6); 0 for no offer.
int32_t calculate_wage_offer(const CLUB_FINANCE_BASE& finance, const PERSON* person, uint8_t job,
    uint8_t squad_status);
// Whether the club's wages are paid on a lower scale than its standing
// suggests: a club that is not professional, or one in a small market.
bool is_modest_wage_market(const CLUB_FINANCE_BASE& finance);
