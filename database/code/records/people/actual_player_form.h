#pragma once
// The match form a stored player keeps while a human manager follows him:
// free functions over the player, through his form (get_form, set_form).
#include "database/code/forward.h"

// Keeps the form (ensure_form) while a human manager follows the player
// through his club team, his contract team, his national team or a club of
// his clubs list; drops it otherwise.
void update_form_tracking(ACTUAL_PLAYER& player);
// Keeps a form: prunes the one held, else starts an empty one.
void ensure_form(ACTUAL_PLAYER& player);
// Deletes the team forms of teams that belong to none of the player's
// club, his nation and the club of his current contract.
void prune_form(ACTUAL_PLAYER& player);
// Deletes the form.
void drop_form(ACTUAL_PLAYER& player);
