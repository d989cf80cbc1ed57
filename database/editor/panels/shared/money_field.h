#pragma once
#include "tqos/text/forward.h"

#include <cstdint>

class WIDGET;

// A money field of a record page: an edit box that shows an amount of the
// base currency in the display currency's long form, with a hint giving
// the range, and takes what the user types in the display currency.

enum class MONEY_HINT : uint8_t {
    // "0 - +2,000,000,000"
    SIGNED_UPPER,
    // "0 - 2,000,000,000"
    PLAIN,
};

// The highest amount the hints announce.
inline constexpr int32_t HIGHEST_MONEY_HINT = 2000000000;

// The amount as money text, and the hint from `lowest` to `highest`;
// whatever the box held gives way to it, a refused text too. False without
// a box.
bool refresh_money_field(
    WIDGET* box, int32_t amount, MONEY_HINT hint, int32_t lowest = 0, int32_t highest = HIGHEST_MONEY_HINT);
// A field whose record holds no amount (a season without a fee, a club
// without debt, a loan without a fee): the hint and no text, as a page shows
// its other values not set, where the mark for none would read as money
// ("-£1"). False without a box.
bool refresh_unset_money_field(
    WIDGET* box, MONEY_HINT hint, int32_t lowest = 0, int32_t highest = HIGHEST_MONEY_HINT);

// A typed amount in the display currency, converted into the base
// currency. False, and nothing read, for a text without digits and for an
// amount that does not fit in 32 bits either way.
bool read_typed_money(const STRING& text, int32_t& amount);
