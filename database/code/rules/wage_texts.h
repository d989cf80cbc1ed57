#pragma once
#include "tqos/text/forward.h"

#include <cstdint>

// Weekly wages as the user sees them: always per week, in the display
// currency.

// The flag bits of format_wage_text.
inline constexpr uint8_t WAGE_TEXT_LONG_CASH = 0x02;
inline constexpr uint8_t WAGE_TEXT_CASH_ONLY = 0x04;
inline constexpr uint8_t WAGE_TEXT_SHORT_SUFFIX = 0x08;
inline constexpr uint8_t WAGE_TEXT_NO_ROUNDING = 0x20;

// The weekly amount in the display currency, rounded as the bits say; the
// amount itself is not scaled.
int64_t weekly_wage_display_value(int32_t weekly_amount, uint8_t rounding);

// The wage text: the cash amount (short or long form, rounded or not)
// followed by "per week" or, with the short-suffix bit, "p/w"; with the
// cash-only bit the cash amount alone. The long form is dropped for a
// display currency whose amounts round in steps above 400, where it would
// only add noise.
void format_wage_text(int32_t weekly_amount, STRING& out, uint8_t flags);
