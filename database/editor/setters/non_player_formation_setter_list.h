#pragma once
#include "database/editor/forward.h"

// The setters of a non-player's formations page and the discipline byte of
// the coaching page, all signed 8-bit, unclamped (a formation code outside
// the page's list is stored as given) and recorded for undo. Every row
// reaches the person's stored non-player part; the formations are held by
// the part itself, discipline by its NON_PLAYING_DATA.
//
// Rows: SETTER(name, record class, reach, get, set, kind, clamp,
// unchanged, undo), the arguments of DEFINE_FIELD_SETTER (field_setter.h).
#define NON_PLAYER_FORMATION_SETTER_LIST(SETTER) \
    SETTER(non_player_preferred_formation, PERSON, record.as_actual_non_player(), \
        holder.get_preferred_formation(), holder.set_preferred_formation(value), SIGNED_8_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(non_player_second_preferred_formation, PERSON, record.as_actual_non_player(), \
        holder.get_second_preferred_formation(), holder.set_second_preferred_formation(value), SIGNED_8_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(non_player_defensive_formation, PERSON, record.as_actual_non_player(), \
        holder.get_defensive_formation(), holder.set_defensive_formation(value), SIGNED_8_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(non_player_attacking_formation, PERSON, record.as_actual_non_player(), \
        holder.get_attacking_formation(), holder.set_attacking_formation(value), SIGNED_8_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(non_player_discipline, PERSON, staff_data_of_non_player_part(record), \
        int8_t(holder.values[STAFF_DISCIPLINE]), holder.values[STAFF_DISCIPLINE] = uint8_t(value), \
        SIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES)

NON_PLAYER_FORMATION_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
