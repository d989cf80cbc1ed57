#pragma once
#include "database/editor/forward.h"

// Rows: SETTER(name, entry of the PLAYING_DATA block). Entries 3 and 15
// share the name "Defensive Midfielder", 5 and 20 "Attacking Midfielder",
// and 22 has none: the setters are told apart by their entry.
#define POSITION_RATING_SETTER_LIST(SETTER) \
    SETTER(player_rating_goalkeeper, 0) \
    SETTER(player_rating_sweeper, 1) \
    SETTER(player_rating_defender, 2) \
    SETTER(player_rating_defensive_midfielder, 3) \
    SETTER(player_rating_midfielder, 4) \
    SETTER(player_rating_attacking_midfielder, 5) \
    SETTER(player_rating_attacker, 6) \
    SETTER(player_rating_wing_back, 7) \
    SETTER(player_rating_free_role, 8) \
    SETTER(player_rating_right_side, 9) \
    SETTER(player_rating_left_side, 10) \
    SETTER(player_rating_central, 11) \
    SETTER(player_rating_left_back, 12) \
    SETTER(player_rating_centre_back, 13) \
    SETTER(player_rating_right_back, 14) \
    SETTER(player_rating_defensive_midfielder_centre, 15) \
    SETTER(player_rating_left_midfielder, 16) \
    SETTER(player_rating_central_midfielder, 17) \
    SETTER(player_rating_right_midfielder, 18) \
    SETTER(player_rating_left_winger, 19) \
    SETTER(player_rating_attacking_midfielder_centre, 20) \
    SETTER(player_rating_right_winger, 21) \
    SETTER(player_rating_attacker_centre, 22) \
    SETTER(player_rating_left_wing_back, 23) \
    SETTER(player_rating_right_wing_back, 24)

POSITION_RATING_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
