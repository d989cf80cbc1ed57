#pragma once
#include <cstdint>

class ACTUAL_PLAYER;
class PERSON;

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

// The scale a user reads a member of staff's attributes on, the bytes of
// the staff record of his non-player part, and the byte that stores a value
// read on it:
//
//   entries 0-25          kept and read as they are, 0-20
//   entries 26-39         an offset from the current ability, read as 1-20
//                         through the person's get_staff_rating
//                         (ACTUAL_NON_PLAYER::FIRST_RATED_ATTRIBUTE on)
//
// A typed value, a step of increase or decrease all and a value set for
// all mean what the user reads, which is what the game reads.
constexpr int32_t LOWEST_SHOWN_RAW_STAFF_ATTRIBUTE = 0;

// The entry as the user reads it; false for a person without a staff
// record or an entry outside it.
bool shown_staff_attribute(PERSON& person, int32_t entry, int32_t& shown);

// The byte that reads `shown`: an entry below 26 the value itself (0-20),
// a rated entry the offset nearest its stored one that reads it at the
// person's current ability. False, and `byte` untouched, for a value
// outside the entry's scale, a person without a staff record, or a value
// no byte reads (a rating far from the current ability).
bool stored_staff_attribute_byte(PERSON& person, int32_t entry, int32_t shown, int8_t& byte);
