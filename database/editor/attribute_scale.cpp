#include "database/editor/attribute_scale.h"

#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/people/person_scales.h"

#include <cstdlib>

namespace {

bool is_inside_block(int32_t entry)
{
    return entry >= 0 && entry < BASE_PLAYING_DATA::VALUE_COUNT;
}

// The offset nearest `old_offset` that reads `shown`; false when none does.
bool nearest_offset_reading(const ACTUAL_PLAYER& player, int8_t old_offset, int32_t shown, int8_t& offset)
{
    bool found = false;
    int32_t best_distance = 0;
    for (int32_t candidate = -128; candidate <= 127; ++candidate) {
        if (player.get_player_rating(int8_t(candidate), /*twenty_scale=*/true) != shown)
            continue;
        const int32_t distance = std::abs(candidate - int32_t(old_offset));
        if (found && distance >= best_distance)
            continue;
        found = true;
        best_distance = distance;
        offset = int8_t(candidate);
    }
    return found;
}

bool smallest_absolute_byte_reading(int32_t shown, int8_t& byte)
{
    for (int32_t candidate = 1; candidate <= 100; ++candidate) {
        if (ACTUAL_PLAYER::scaled_absolute_attribute(int8_t(candidate)) != shown)
            continue;
        byte = int8_t(candidate);
        return true;
    }
    return false;
}

} // namespace

int32_t shown_attribute(const ACTUAL_PLAYER& player, int32_t entry)
{
    if (!is_inside_block(entry))
        return 0;
    // The attributes as the person filter's rules read them too.
    int32_t shown = 0;
    if (entry >= FIRST_PLAYING_ATTRIBUTE)
        return shown_playing_attribute(player, entry, shown) ? shown : 0;
    return player.get_attribute(int8_t(entry), /*scaled=*/true, /*clamped=*/false);
}

bool stored_attribute_byte(const ACTUAL_PLAYER& player, int32_t entry, int32_t shown, int8_t& byte)
{
    const PLAYING_DATA* data = player.get_playing_data();
    if (!data || !is_inside_block(entry) || shown < LOWEST_SHOWN_ATTRIBUTE || shown > HIGHEST_SHOWN_ATTRIBUTE)
        return false;
    if (entry < BASE_PLAYING_DATA::POSITION_COUNT) {
        byte = int8_t(shown);
        return true;
    }
    if (ACTUAL_PLAYER::is_relative_attribute(entry))
        return nearest_offset_reading(player, int8_t(data->values[entry]), shown, byte);
    return smallest_absolute_byte_reading(shown, byte);
}
