/*
 * Turns stored player values into the figures shown to the user; a refused attribute leaves the
 * caller's value untouched.
 */
#include "database/code/records/people/person_scales.h"

#include "database/code/records/people/person.h"

#include <algorithm>

bool shown_playing_attribute(const PLAYER& player, int32_t attribute, int32_t& value)
{
    if (attribute < FIRST_PLAYING_ATTRIBUTE || attribute > LAST_PLAYING_ATTRIBUTE || !player.get_playing_data())
        return false;
    value = player.get_attribute(int8_t(attribute), /*scaled=*/true, /*clamped=*/false);
    return true;
}

int32_t shown_reputation(int32_t stored)
{
    // A stored 0 is shown as 1, and 12000 as 10000.
    return std::clamp(stored, LOWEST_SHOWN_REPUTATION, HIGHEST_SHOWN_REPUTATION);
}
