#pragma once
#include "database/editor/forward.h"

// The setters of a nation (NATION, record type 9). Like every other field,
// the statistics counts and bytes of the statistics page are kept in the
// history and change nothing, the modified mark included, when the value
// is the one stored: a user can undo whatever he typed. The youth
// generation keeps its stored byte in the history (0 stands for the
// nation's default), so that undo puts back exactly what was there.
//
// Rows: SETTER(name, FIELD, record class, reach, get, set, kind, clamp,
// unchanged, undo) expands through DEFINE_FIELD_SETTER; SETTER(name,
// BY_HAND) is written in nation_setters.cpp.
#define NATION_SETTER_LIST(SETTER) \
    SETTER(nation_language_names, BY_HAND) \
    SETTER(nation_name, FIELD, NATION, &record, holder.name, holder.name = value, STRING_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_short_name, FIELD, NATION, &record, holder.short_name, holder.short_name = value, STRING_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_three_letter_name, FIELD, NATION, &record, holder.three_letter_name, \
        holder.three_letter_name = value, STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_nationality_name, FIELD, NATION, &record, holder.nationality_name, \
        holder.nationality_name = value, STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_reputation, FIELD, NATION, &record, int16_t(holder.reputation), \
        holder.reputation = uint16_t(value), SIGNED_16_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_club_count, FIELD, NATION, &record, int16_t(holder.club_count), \
        holder.club_count = uint16_t(value), SIGNED_16_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_staff_count, FIELD, NATION, &record, holder.staff_count, holder.staff_count = value, LONG_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_supd_value, FIELD, NATION, &record, int8_t(holder.supd_value), \
        holder.supd_value = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_group_membership, FIELD, NATION, &record, int8_t(holder.group_membership), \
        holder.group_membership = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_importance, FIELD, NATION, &record, int8_t(holder.importance), \
        holder.importance = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_development_state, FIELD, NATION, &record, int8_t(holder.development_state), \
        holder.development_state = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_league_standard, FIELD, NATION, &record, int8_t(holder.league_standard), \
        holder.league_standard = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_economic_factor, FIELD, NATION, &record, int8_t(holder.economic_factor), \
        holder.economic_factor = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_youth_generation, FIELD, NATION, &record, int8_t(holder.youth_generation), \
        holder.youth_generation = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_fifa_ranking_points, FIELD, NATION, &record, int16_t(holder.fifa_ranking_points), \
        holder.fifa_ranking_points = uint16_t(value), SIGNED_16_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)

NATION_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
