#pragma once
#include "database/editor/forward.h"

// The setters of the coaching page: one per staff attribute byte of a
// non-player's NON_PLAYING_DATA (setters/person_setter_parts.h), each
// signed 8-bit, unclamped and recorded for undo. Discipline, the page's
// remaining byte, is a row of the non-player formation setters.
//
// Rows: SETTER(name, byte, reach, unchanged). The reach is how the
// non-player part is found: NON_PLAYER_PART asks the person for it,
// ACTUAL_NON_PLAYER_CAST casts the person; both find the part of every
// stored non-player kind, a player who also holds a staff job included.
#define COACHING_SETTER_LIST(SETTER) \
    SETTER(non_player_attacking, STAFF_ATTACKING, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_business, STAFF_BUSINESS, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_technique, STAFF_TECHNIQUE, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_directness, STAFF_DIRECTNESS, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_free_roles, STAFF_FREE_ROLES, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_interference, STAFF_INTERFERENCE, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_marking, STAFF_MARKING, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_offside, STAFF_OFFSIDE, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_patience, STAFF_PATIENCE, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_pressing, STAFF_PRESSING, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_resources, STAFF_RESOURCES, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_youngsters, STAFF_YOUNGSTERS, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_determination, STAFF_DETERMINATION, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_buying_players, STAFF_BUYING_PLAYERS, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_mind_games, STAFF_MIND_GAMES, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_sit_back, STAFF_SIT_BACK, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_use_playmaker, STAFF_USE_PLAYMAKER, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_use_substitutes, STAFF_USE_SUBSTITUTES, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_depth, STAFF_DEPTH, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_flamboyance, STAFF_FLAMBOYANCE, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_flexibility, STAFF_FLEXIBILITY, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_hard_tackling, STAFF_HARD_TACKLING, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_squad_rotation, STAFF_SQUAD_ROTATION, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_tempo, STAFF_TEMPO, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_width, STAFF_WIDTH, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_cchg, STAFF_CCHG, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_chgk, STAFF_CHGK, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_judging_ability, STAFF_JUDGING_ABILITY, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_judging_potential, STAFF_JUDGING_POTENTIAL, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_man_management, STAFF_MAN_MANAGEMENT, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_motivation, STAFF_MOTIVATION, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_physiotherapy, STAFF_PHYSIOTHERAPY, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_tactics, STAFF_TACTICS, NON_PLAYER_PART, UNCHANGED_FALSE) \
    SETTER(non_player_coaching_attacking, STAFF_COACHING_ATTACKING, ACTUAL_NON_PLAYER_CAST, UNCHANGED_TRUE) \
    SETTER(non_player_coaching_defending, STAFF_COACHING_DEFENDING, ACTUAL_NON_PLAYER_CAST, UNCHANGED_TRUE) \
    SETTER(non_player_coaching_fitness, STAFF_COACHING_FITNESS, ACTUAL_NON_PLAYER_CAST, UNCHANGED_TRUE) \
    SETTER(non_player_coaching_mental, STAFF_COACHING_MENTAL, ACTUAL_NON_PLAYER_CAST, UNCHANGED_TRUE) \
    SETTER(non_player_coaching_tactical, STAFF_COACHING_TACTICAL, ACTUAL_NON_PLAYER_CAST, UNCHANGED_TRUE)

COACHING_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
