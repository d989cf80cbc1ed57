#pragma once
#include "tqos/text/forward.h"

#include <cstdint>

// The text of a position mask (the bits of POSITION_MASK, positions.h) in
// the style that the option text names. The style is found by a word the
// text contains, tested in this order, the first found deciding:
//
//   "general"       the broad area in the words of the player types 400
//                   (defence), 401 (midfield) and 402 (attack), in the
//                   form numbered by the first number of the style
//   "short"         GK, SW, D ... joined by "/", sides as letters: "D/M RL"
//   "medium"        full words, sides as words: "Defender Right/Left"
//   "alpha"         sorting letters, the first side only: "CE A"
//   null or empty   "long": full words, sides in brackets
//   "long-nosides"  full words without sides
//   "long"          as null or empty
//   "lowercase", "database"  nothing
//   anything else   no positions, only the first side's sorting letter
//
// A goalkeeper is shown as a goalkeeper alone. `out` is emptied first.
// Answers 0, except in the general style: the phrase's gender, or the
// style's number when none of the defender, midfielder and striker bits is
// set.
int8_t format_position_name(uint16_t mask, STRING& out, const char* style);
