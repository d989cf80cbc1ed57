#pragma once
#include <cstdint>

class PLAYER;

// The scales on which a person's values are shown to the user, and so
// compared by anything the user sets against them (the person pages, the
// person filter's rules): one conversion, so that a value typed on a page
// and a bound chosen in a filter mean the same thing.

// The first and last playing attribute numbers (positions come before).
inline constexpr int32_t FIRST_PLAYING_ATTRIBUTE = 25;
inline constexpr int32_t LAST_PLAYING_ATTRIBUTE = 78;

// A playing attribute as shown, on 1..20: the stored byte is an offset from
// the current ability for some attributes and a value on 1..100 for the
// others. False for an attribute number outside 25..78 and for a player
// without playing data.
[[nodiscard]] bool shown_playing_attribute(const PLAYER& player, int32_t attribute, int32_t& value);

// Home, current and world reputation as shown: 1..10000.
inline constexpr int32_t LOWEST_SHOWN_REPUTATION = 1;
inline constexpr int32_t HIGHEST_SHOWN_REPUTATION = 10000;
int32_t shown_reputation(int32_t stored);
