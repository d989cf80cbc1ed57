#pragma once
#include "tqos/text/forward.h"

#include <cstdint>

// The text that replaces one argument tag: the rendered value with what its
// grammar blocks ("{an}<%club#1>", "<%person#1>{s}") ask for in the current
// language, chosen with the value's grammatical info.
//
// Every language understands "upper" and "lower" (the whole before-block:
// upper-case the value's first character, or lower-case all of it) and the
// flags "upper-" and "lower-" in front of another directive. The gender
// information of the language file may then give the text before and after
// the value outright, by the value's grammatical class; otherwise the rule
// set of the current language makes it:
//
//   English, English (US)   articles "an", "An", "the", "The"; possessive "s"
//   French                  articles before positions, months, stadiums;
//                           "de le " and "à le " contracted afterwards
//   German                  player-type forms "pos1" to "pos3"; genitive "s"
//   Italian                 the noun after a number: "partita", "giorni" ...
//   Korean                  the particle that fits the value's last sound
//   Norwegian, Swedish      articles, player-type forms "the 1" ...,
//                           genitive "s" placed before a team suffix
//   Spanish, Portuguese     no block is kept
//   any other               the blocks stay as written
STRING inflect_word(const STRING& before, const STRING& value, const STRING& after, int16_t grammatical_info);

// [SECTION] Rule sets
//
// Each takes the before-block, the value and the after-block of one tag and
// may change all three; the grammatical info is French's test for "de la"
// and Norwegian's gender (0 common, anything else neuter).
void inflect_english(STRING& before, STRING& value, STRING& after);
void inflect_french(STRING& before, STRING& value, STRING& after, int16_t grammatical_info);
void inflect_italian(STRING& before, STRING& value, STRING& after);
void inflect_korean(STRING& before, STRING& value, STRING& after);
void inflect_german(STRING& before, STRING& value, STRING& after);
void inflect_norwegian(STRING& before, STRING& value, STRING& after, int16_t grammatical_info);
void inflect_swedish(STRING& before, STRING& value, STRING& after);

// The first "de le ", else "de Le ", "à le ", "à Le " of the text becomes
// "du " or "au ": at most one contraction per text.
void apply_french_contraction(STRING& text);

// [SECTION] Player-type forms
//
// A player type rendered in the language ("schneller Torjäger") becomes
// the form asked for, by the language's own table; a name that is in no row
// (compared exactly) or a form number outside 1 to 3 (1 to 2 in Swedish)
// leaves the value as it is.
void german_player_type_form(STRING& value, int32_t form);
void norwegian_player_type_form(STRING& value, int32_t form);
void swedish_player_type_form(STRING& value, int32_t form);
