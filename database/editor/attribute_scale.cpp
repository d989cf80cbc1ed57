/*
 * Converts between the bytes a person's record stores and the values a user reads, for playing
 * attributes and for staff attributes. Each half pairs a reader, which turns a stored byte into a
 * shown value, with an inverse that finds a byte for a typed value. Where the reading depends on
 * the person, the inverse has no formula: it tries candidate bytes through the reading function
 * and keeps one that gives the wanted value. Nothing here writes to a record; the caller receives
 * the byte.
 */
#include "database/editor/attribute_scale.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/person_scales.h"
#include "database/editor/setters/person_setter_parts.h"

#include <cstdlib>

namespace {

bool is_inside_block(int32_t entry)
{
    return entry >= 0 && entry < BASE_PLAYING_DATA::VALUE_COUNT;
}

// The offset nearest `old_offset` that `rating` reads as `shown`; false
// when none does.
template <typename RATING>
bool nearest_offset_reading(const RATING& rating, int8_t old_offset, int32_t shown, int8_t& offset)
{
    bool found = false;
    int32_t best_distance = 0;
    // The counter is wider than the int8_t it stands for, so it can reach 128 and end the loop; an
    // int8_t counter could never exceed 127.
    for (int32_t candidate = -128; candidate <= 127; ++candidate) {
        if (rating(int8_t(candidate)) != shown)
            continue;
        const int32_t distance = std::abs(candidate - int32_t(old_offset));
        // Several offsets can read as the same value. With an old offset of 10 and matches at 4 to
        // 8, the distance falls from 6 to 2 and 8 wins. On a tie the earlier, lower candidate
        // stays: from 0, a match at -3 beats one at 3.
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
    // Going upwards makes the first match the smallest byte.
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
    // Everything is checked before `byte` is written or `values` is indexed.
    if (!data || !is_inside_block(entry) || shown < LOWEST_SHOWN_ATTRIBUTE || shown > HIGHEST_SHOWN_ATTRIBUTE)
        return false;
    if (entry < BASE_PLAYING_DATA::POSITION_COUNT) {
        byte = int8_t(shown);
        return true;
    }
    if (ACTUAL_PLAYER::is_relative_attribute(entry)) {
        const auto rating = [&player](int8_t offset) { return player.get_player_rating(offset, /*twenty_scale=*/true); };
        return nearest_offset_reading(rating, int8_t(data->values[entry]), shown, byte);
    }
    return smallest_absolute_byte_reading(shown, byte);
}

// [SECTION] Staff attributes

namespace {

bool is_inside_staff_record(int32_t entry)
{
    return entry >= 0 && entry < BASE_NON_PLAYING_DATA::VALUE_COUNT;
}

} // namespace

bool shown_staff_attribute(PERSON& person, int32_t entry, int32_t& shown)
{
    const NON_PLAYING_DATA* data = staff_data_of_non_player_part(person);
    if (!data || !is_inside_staff_record(entry))
        return false;
    // The signed cast keeps offsets below zero: a byte of 0xF6 is -10, not 246.
    const int8_t byte = int8_t(data->values[entry]);
    // Through the person, so that a kind with a rating scale of its own
    // reads its own way, as the records do.
    shown = entry < ACTUAL_NON_PLAYER::FIRST_RATED_ATTRIBUTE ? byte : person.get_staff_rating(byte);
    return true;
}

bool stored_staff_attribute_byte(PERSON& person, int32_t entry, int32_t shown, int8_t& byte)
{
    const NON_PLAYING_DATA* data = staff_data_of_non_player_part(person);
    // Only the upper bound is common to both kinds of entry; each branch below tests its own lower
    // bound, since 0 is valid for a raw entry but not for a rated one.
    if (!data || !is_inside_staff_record(entry) || shown > HIGHEST_SHOWN_ATTRIBUTE)
        return false;
    if (entry < ACTUAL_NON_PLAYER::FIRST_RATED_ATTRIBUTE) {
        if (shown < LOWEST_SHOWN_RAW_STAFF_ATTRIBUTE)
            return false;
        byte = int8_t(shown);
        return true;
    }
    if (shown < LOWEST_SHOWN_ATTRIBUTE)
        return false;
    const auto rating = [&person](int8_t offset) { return person.get_staff_rating(offset); };
    return nearest_offset_reading(rating, int8_t(data->values[entry]), shown, byte);
}
