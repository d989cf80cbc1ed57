#pragma once
// Tests asked of any player kind: competence in the places of a position
// mask, eligibility for a national team, and the non-EEC count rule. They
// read only what every player kind answers.
#include "database/code/forward.h"

#include <cstdint>

// Whether the player is rated at least 15 in every place of the position
// mask.
bool is_competent_in_positions(const PLAYER& player, uint16_t mask);
// Whether the player may be taken into the national team.
bool is_eligible_for_national_team(const PLAYER& player, const TEAM_BASE* team);
// 1 when the player is not an EEC national for the club's nation, else 0
// (0 without a player).
int32_t is_non_eec_player(const PLAYER* player, const CLUB* club);
