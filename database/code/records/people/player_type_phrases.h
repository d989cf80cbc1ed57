#pragma once
#include <cstdint>

// The built-in English phrases of the player types, by unique id: a
// player type shows its phrase, translated into the current language, when
// the language file gives it no usable form. 287 ids have one, in five
// groups: 1-136 positions and descriptions of players, 400-402 the parts
// of a team, 500-514 managers, 700-764 clubs and teams (some carry
// argument tags that the caller fills), 1000-1067 the time, season and
// weather of a match.

inline constexpr int32_t PLAYER_TYPE_PHRASE_COUNT = 287;

// The phrase of a unique id, null for an id without one.
const char* player_type_built_in_phrase(int32_t unique_id);
