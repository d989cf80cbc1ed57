#pragma once
#include "database/editor/forward.h"

// The setters of a team (TEAM, record type 24) and the playing-style
// setters of a team container (a club or a nation: each edit is kept under
// the container's own table, 3 or 9).
//
// Rows: SETTER(name, FIELD, record class, reach, get, set, kind, clamp,
// unchanged, undo) expands through DEFINE_FIELD_SETTER; SETTER(name,
// BY_HAND) is a setter with other effects, written in team_setters.cpp.
// Style bytes are 1-20 ratings and the formation bytes indices of the
// formation list (0 "Not Set"); neither is clamped: the panels offer only
// valid values.
#define TEAM_SETTER_LIST(SETTER) \
    SETTER(team_type, BY_HAND) \
    SETTER(team_name, BY_HAND) \
    SETTER(team_short_name, BY_HAND) \
    SETTER(team_reputation, FIELD, TEAM, &record, int16_t(holder.reputation), \
        holder.set_reputation(uint16_t(value)), SIGNED_16_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(team_homd, FIELD, TEAM, &record, int8_t(holder.homd), holder.homd = uint8_t(value), SIGNED_8_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(team_last_position, FIELD, TEAM, &record, int8_t(holder.last_position), \
        holder.last_position = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, attacking) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, depth) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, directness) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, flamboyance) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, flexibility) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, free_roles) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, marking) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, offside_trap) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, pressing) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, sitting_back) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, tempo) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, play) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, width) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, preferred_formation) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, second_preferred_formation) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, defensive_formation) \
    TEAM_CONTAINER_STYLE_SETTER(SETTER, attacking_formation)

// One style byte of a club or a nation: set_team_container_<STYLE_FIELD>.
#define TEAM_CONTAINER_STYLE_SETTER(SETTER, STYLE_FIELD) \
    SETTER(team_container_##STYLE_FIELD, FIELD, TEAM_CONTAINER, &record, int8_t(holder.STYLE_FIELD), \
        holder.STYLE_FIELD = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)

TEAM_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
