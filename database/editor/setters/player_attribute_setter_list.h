/*
 * Holds the one table from which a player's attribute setters are both declared and defined. The
 * list takes a macro as its argument: expanded here with TQ_DECLARE_FIELD_SETTER it gives the
 * declarations, and player_attribute_setters.cpp expands the same rows with
 * PLAYER_ATTRIBUTE_DEFINE to give the bodies. The second column picks the kind of body: ENTRY rows
 * share the player's byte block, while FIELD rows carry their own reach, read and write
 * expressions. A value equal to the stored one answers false in an ENTRY row (UNCHANGED_FALSE) but
 * true for player_preferred_moves (UNCHANGED_TRUE), so callers can't read the result alike for
 * both.
 */
#pragma once
#include "database/editor/forward.h"

// Rows, in one of two shapes:
//   SETTER(name, ENTRY, entry)  a playing attribute, an entry (25 to 78) of
//                               the player's PLAYING_DATA block
//   SETTER(name, FIELD, ...)    a field of the stored-player part, in the
//                               columns of DEFINE_FIELD_SETTER
// Height and weight are not compared: every call records and writes.
#define PLAYER_ATTRIBUTE_SETTER_LIST(SETTER) \
    SETTER(player_crossing, ENTRY, 25) \
    SETTER(player_dribbling, ENTRY, 26) \
    SETTER(player_finishing, ENTRY, 27) \
    SETTER(player_heading, ENTRY, 28) \
    SETTER(player_long_shots, ENTRY, 29) \
    SETTER(player_marking, ENTRY, 30) \
    SETTER(player_movement, ENTRY, 31) \
    SETTER(player_passing, ENTRY, 32) \
    SETTER(player_penalties, ENTRY, 33) \
    SETTER(player_tackling, ENTRY, 34) \
    SETTER(player_vision, ENTRY, 35) \
    SETTER(player_handling, ENTRY, 36) \
    SETTER(player_aerial_ability, ENTRY, 37) \
    SETTER(player_command_of_area, ENTRY, 38) \
    SETTER(player_communication, ENTRY, 39) \
    SETTER(player_kicking, ENTRY, 40) \
    SETTER(player_throwing, ENTRY, 41) \
    SETTER(player_anticipation, ENTRY, 42) \
    SETTER(player_decisions, ENTRY, 43) \
    SETTER(player_one_on_ones, ENTRY, 44) \
    SETTER(player_positioning, ENTRY, 45) \
    SETTER(player_reflexes, ENTRY, 46) \
    SETTER(player_first_touch, ENTRY, 47) \
    SETTER(player_technique, ENTRY, 48) \
    SETTER(player_left_foot, ENTRY, 49) \
    SETTER(player_right_foot, ENTRY, 50) \
    SETTER(player_flair, ENTRY, 51) \
    SETTER(player_corners, ENTRY, 52) \
    SETTER(player_teamwork, ENTRY, 53) \
    SETTER(player_work_rate, ENTRY, 54) \
    SETTER(player_long_throws, ENTRY, 55) \
    SETTER(player_eccentricity, ENTRY, 56) \
    SETTER(player_rushing_out, ENTRY, 57) \
    SETTER(player_tendency_to_punch_ball, ENTRY, 58) \
    SETTER(player_acceleration, ENTRY, 59) \
    SETTER(player_free_kicks, ENTRY, 60) \
    SETTER(player_strength, ENTRY, 61) \
    SETTER(player_stamina, ENTRY, 62) \
    SETTER(player_pace, ENTRY, 63) \
    SETTER(player_jumping, ENTRY, 64) \
    SETTER(player_leadership, ENTRY, 65) \
    SETTER(player_dirtiness, ENTRY, 66) \
    SETTER(player_balance, ENTRY, 67) \
    SETTER(player_bravery, ENTRY, 68) \
    SETTER(player_consistency, ENTRY, 69) \
    SETTER(player_aggression, ENTRY, 70) \
    SETTER(player_agility, ENTRY, 71) \
    SETTER(player_important_matches, ENTRY, 72) \
    SETTER(player_injury_proneness, ENTRY, 73) \
    SETTER(player_versatility, ENTRY, 74) \
    SETTER(player_natural_fitness, ENTRY, 75) \
    SETTER(player_determination, ENTRY, 76) \
    SETTER(player_composure, ENTRY, 77) \
    SETTER(player_concentration, ENTRY, 78) \
    SETTER(player_height, FIELD, PERSON, record.as_actual_player(), int16_t(holder.height), \
        holder.height = uint16_t(value), SIGNED_16_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(player_weight, FIELD, PERSON, record.as_actual_player(), int16_t(holder.weight), \
        holder.weight = uint16_t(value), SIGNED_16_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(player_preferred_moves, FIELD, PERSON, record.as_actual_player(), \
        int64_t(holder.get_preferred_moves()), holder.preferred_moves = uint64_t(value), LARGE_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES)

// A new row needs no second edit, since it is declared here and defined by the expansion in the
// .cpp. The expressions in the FIELD rows use the names record, holder and value, which have a
// meaning only inside the defining macro. Entry numbers must follow the layout of the block: the
// .cpp checks that each lies in the attribute range, so two rows with the same number would still
// compile.
PLAYER_ATTRIBUTE_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
