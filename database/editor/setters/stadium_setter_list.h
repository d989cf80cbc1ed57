#pragma once
#include "database/editor/forward.h"

// The setters of a stadium (the stadium detail page) and of a stadium
// change (the club stadium page: one change record for an expansion of the
// club's ground, one for a move to another ground).
//
// Field rows: SETTER(name, record class, reach, get, set, kind, clamp,
// unchanged, undo), the arguments of DEFINE_FIELD_SETTER (field_setter.h).
// Rows by hand: SETTER(name), written out in stadium_setters.cpp from the
// same machinery.
//
// Pitch length: 0 (not known) is kept, anything else is forced into
// 90..130 before it is compared. Stadium changes are never compared: every
// call records a step and writes.
#define STADIUM_SETTER_LIST(SETTER) \
    STADIUM_FIELD_ROWS(SETTER) \
    STADIUM_HAND_WRITTEN_ROWS(SETTER)

#define STADIUM_FIELD_ROWS(SETTER) \
    SETTER(stadium_name, STADIUM, &record, holder.get_name(), holder.set_name(value), STRING_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_seating_capacity, STADIUM, &record, holder.get_seating_capacity(), \
        holder.set_seating_capacity(value), LONG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_expansion_capacity, STADIUM, &record, holder.get_expansion_capacity(), \
        holder.set_expansion_capacity(value), LONG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_used_capacity, STADIUM, &record, holder.get_used_capacity(), holder.set_used_capacity(value), \
        LONG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_covd_flag, STADIUM, &record, has_flag_bits(holder.get_facility_flags(), STADIUM::FACILITY_COVERED), \
        holder.set_facility_flags(with_flag_bits(holder.get_facility_flags(), STADIUM::FACILITY_COVERED, value)), \
        FLAG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_uslh_flag, STADIUM, &record, has_flag_bits(holder.get_facility_flags(), STADIUM::FACILITY_USLH), \
        holder.set_facility_flags(with_flag_bits(holder.get_facility_flags(), STADIUM::FACILITY_USLH, value)), \
        FLAG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_notu_flag, STADIUM, &record, has_flag_bits(holder.get_facility_flags(), STADIUM::FACILITY_NOTU), \
        holder.set_facility_flags(with_flag_bits(holder.get_facility_flags(), STADIUM::FACILITY_NOTU, value)), \
        FLAG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_soon_flag, STADIUM, &record, has_flag_bits(holder.get_facility_flags(), STADIUM::FACILITY_SOON), \
        holder.set_facility_flags(with_flag_bits(holder.get_facility_flags(), STADIUM::FACILITY_SOON, value)), \
        FLAG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_decay, STADIUM, &record, holder.get_decay(), holder.set_decay(value), SIGNED_8_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_pitch_length, STADIUM, &record, holder.get_pitch_length(), holder.set_pitch_length(value), \
        SIGNED_16_KIND, value == 0 ? value : clamp_field_value(value, 90, 130), UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_pitch_type, STADIUM, &record, holder.get_pitch_type(), holder.set_pitch_type(value), \
        SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_state, STADIUM, &record, holder.get_state(), holder.set_state(value), SIGNED_8_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    /* The kept byte: cleared when a team takes the ground up. */ \
    SETTER(stadium_preserved_byte, STADIUM, &record, holder.get_preserved_byte(), holder.set_preserved_byte(value), \
        UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_international_use, STADIUM, &record, holder.get_international_use(), \
        holder.set_international_use(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_under21_international_use, STADIUM, &record, holder.get_under21_international_use(), \
        holder.set_under21_international_use(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    /* References: a table index, -1 for none. */ \
    SETTER(stadium_city, STADIUM, &record, holder.get_city(), holder.set_city(value), CITY_REFERENCE, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_owner, STADIUM, &record, holder.get_owner(), holder.set_owner(value), CLUB_TABLE_REFERENCE, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(stadium_neighbour, STADIUM, &record, holder.get_nearby_stadium(), holder.set_nearby_stadium(value), \
        STADIUM_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    /* Stadium changes. */ \
    SETTER(stadium_change_new_capacity, STADIUM_CHANGE, &record, holder.get_new_capacity(), \
        holder.set_new_capacity(value), LONG_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(stadium_change_start_date, STADIUM_CHANGE, &record, holder.get_start_date(), \
        holder.set_start_date(value), DATE_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(stadium_change_end_date, STADIUM_CHANGE, &record, holder.get_end_date(), holder.set_end_date(value), \
        DATE_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(stadium_change_old_stadium, STADIUM_CHANGE, &record, holder.get_old_stadium(), \
        holder.set_old_stadium(value), STADIUM_TABLE_REFERENCE, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(stadium_change_alternative_stadium, STADIUM_CHANGE, &record, holder.get_alternative_stadium(), \
        holder.set_alternative_stadium(value), STADIUM_TABLE_REFERENCE, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(stadium_change_new_stadium, STADIUM_CHANGE, &record, holder.get_new_stadium(), \
        holder.set_new_stadium(value), STADIUM_TABLE_REFERENCE, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES)

// Pitch width: compared before it is clamped (0 kept, else 45..100).
// Capacity: lowering it below the seating capacity lowers the seating with
// it, in one group. Names in every language: one list, one step.
#define STADIUM_HAND_WRITTEN_ROWS(SETTER) \
    SETTER(stadium_pitch_width) \
    SETTER(stadium_capacity) \
    SETTER(stadium_language_names)

STADIUM_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
