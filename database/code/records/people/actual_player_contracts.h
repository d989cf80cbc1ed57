#pragma once
// The contract rules of a stored player: settling his flagged contracts,
// the rating a replacement contract inherits and the squad status he would
// have at a club. Free functions over the player.
#include "database/code/forward.h"

#include <cstdint>

class CONTRACT;

// Settles the flagged full contracts with clubs, last to first: one with a
// club other than his club team's is removed and deleted, the others lose
// the flag.
void settle_flagged_contracts(ACTUAL_PLAYER& player);
// The rating byte a contract inherits when it replaces the old one: the
// old rating plus a bonus for the rise in wage and the new status flag at
// the player's age, at most 80; -1 when either is missing.
int16_t calculate_new_contract_rating(
    const ACTUAL_PLAYER& player, const CONTRACT* old_contract, const CONTRACT* new_contract);
// The squad status (1-8) the player would have in the club's squad.
uint8_t calculate_squad_status(const ACTUAL_PLAYER& player, const TEAM_CONTAINER* club);
