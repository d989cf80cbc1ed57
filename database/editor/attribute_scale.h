#pragma once
#include <cstdint>

class ACTUAL_PLAYER;

// The scale a user reads a player's playing attributes on, and the byte
// that stores a value read on it. The block keeps three kinds of entry:
//
//   entries 0-24          position ratings, kept and read as 1-20
//   relative attributes   an offset from the current ability, read as 1-20
//                         at the player's current ability
//   absolute attributes   kept on 1-100, read as 1-20
//
// The pages and the record filters show and compare the values a user
// reads; the editor's setters keep storing bytes.
//
// The shown attribute is the one the person filter's rules compare
// (person_scales.h): a bound chosen in a filter and a value typed on a page
// mean the same thing.
constexpr int32_t LOWEST_SHOWN_ATTRIBUTE = 1;
constexpr int32_t HIGHEST_SHOWN_ATTRIBUTE = 20;

// The entry as the user reads it; 0 without playing data or for an entry
// outside the block.
int32_t shown_attribute(const ACTUAL_PLAYER& player, int32_t entry);

// The byte that reads `shown` at the player's current ability: a relative
// attribute takes the offset nearest its stored one, an absolute one the
// smallest value on 1-100, a position rating the value itself. False, and
// `byte` untouched, for a value outside 1-20, a player without playing
// data, or a value no byte reads (a relative attribute far from the
// current ability).
bool stored_attribute_byte(const ACTUAL_PLAYER& player, int32_t entry, int32_t shown, int8_t& byte);
