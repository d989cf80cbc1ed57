#pragma once
// How a person judges other people: the ratings a club's judge gives. The
// records keep nothing of a judge's own eye for ability, so the judge is
// named for what the rating means and every judge sees alike.
#include "database/code/forward.h"

#include <cstdint>

// The judge's rating of the other person's ability (ability scale x 50;
// `kind` 1 the current ability); 0 for no person.
int16_t get_judgement_rating(const PERSON& judge, const PERSON* person, uint8_t kind);
// The judge's judgement of the player's ability (`kind` 1 the potential,
// otherwise the current), on the ability scale, with `value` (0-10000) the
// rating it builds on; 0 for no player.
int32_t judge_value(const PERSON& judge, const PLAYER* player, uint8_t kind, int32_t value);
