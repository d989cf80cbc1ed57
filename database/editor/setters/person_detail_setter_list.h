#pragma once
#include "database/editor/forward.h"

// The setters of a person's detail, reputation and mental pages.
//
// Field rows: SETTER(name, record class, reach, get, set, kind, clamp,
// unchanged, undo), the arguments of DEFINE_FIELD_SETTER (field_setter.h).
// Nothing here is clamped: counts keep their low 8 bits, attributes their
// low 8 bits as a signed value, reputations and abilities their low 16
// bits. The reputation rows read through the part's own getter and write
// the field as it stands (the game's own setters of those fields clamp).
//
// Rows by hand: SETTER(name), written out in person_detail_setters.cpp
// from the same machinery, for a setter with effects of its own.
#define PERSON_DETAIL_SETTER_LIST(SETTER) \
    PERSON_DETAIL_FIELD_ROWS(SETTER) \
    PERSON_DETAIL_HAND_WRITTEN_ROWS(SETTER)

#define PERSON_DETAIL_FIELD_ROWS(SETTER) \
    /* The detail page. */ \
    SETTER(person_female, ACTUAL_PERSON, &record, holder.female != 0, holder.female = uint8_t(value), \
        FLAG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(person_date_of_birth, PERSON, &record, holder.get_date_of_birth(), \
        holder.set_date_of_birth(TQ_DATE(value)), DATE_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(person_international_apps, PERSON, &record, holder.get_international_apps(), \
        holder.set_international_apps(value), UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(person_international_goals, PERSON, &record, holder.get_international_goals(), \
        holder.set_international_goals(value), UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(person_u21_international_apps, ACTUAL_PERSON, &record, holder.get_u21_international_apps(), \
        holder.u21_international_apps = value, UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(person_u21_international_goals, ACTUAL_PERSON, &record, holder.get_u21_international_goals(), \
        holder.u21_international_goals = value, UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(player_declared_for_nation, ACTUAL_PLAYER, &record, holder.detail_check_flag != 0, \
        holder.detail_check_flag = uint8_t(value), FLAG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    /* The reputation page, player side. */ \
    SETTER(player_home_reputation, PERSON, record.as_actual_player(), holder.get_home_reputation(), \
        holder.home_reputation = uint16_t(value), SIGNED_16_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(player_current_reputation, PERSON, record.as_actual_player(), holder.get_current_reputation(), \
        holder.current_reputation = uint16_t(value), SIGNED_16_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(player_world_reputation, PERSON, record.as_actual_player(), holder.get_world_reputation(), \
        holder.world_reputation = uint16_t(value), SIGNED_16_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(player_current_ability, PERSON, record.as_actual_player(), holder.get_current_ability(), \
        holder.current_ability = value, SIGNED_16_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(player_potential_ability, PERSON, record.as_actual_player(), holder.get_potential_ability(), \
        holder.potential_ability = value, SIGNED_16_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    /* The reputation page, non-player side. */ \
    SETTER(non_player_home_reputation, PERSON, record.as_actual_non_player(), holder.get_home_reputation(), \
        holder.store_home_reputation(value), SIGNED_16_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(non_player_current_reputation, PERSON, record.as_actual_non_player(), \
        holder.get_current_reputation(), holder.store_current_reputation(value), SIGNED_16_KIND, NO_CLAMP, \
        UNCHANGED_FALSE, UNDO_YES) \
    SETTER(non_player_world_reputation, PERSON, record.as_actual_non_player(), holder.get_world_reputation(), \
        holder.store_world_reputation(value), SIGNED_16_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(non_player_current_ability, PERSON, record.as_actual_non_player(), holder.get_current_ability(), \
        holder.store_current_ability(value), SIGNED_16_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(non_player_potential_ability, PERSON, record.as_actual_non_player(), \
        holder.get_potential_ability(), holder.store_potential_ability(value), SIGNED_16_KIND, NO_CLAMP, \
        UNCHANGED_FALSE, UNDO_YES) \
    /* The mental page: the person's PERSON_DATA record. */ \
    SETTER(person_adaptability, ACTUAL_PERSON, record.get_person_data(), holder.adaptability, \
        holder.adaptability = value, SIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(person_ambition, ACTUAL_PERSON, record.get_person_data(), holder.ambition, \
        holder.ambition = value, SIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(person_loyalty, ACTUAL_PERSON, record.get_person_data(), holder.loyalty, \
        holder.loyalty = value, SIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(person_pressure, ACTUAL_PERSON, record.get_person_data(), holder.pressure, \
        holder.pressure = value, SIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(person_professionalism, ACTUAL_PERSON, record.get_person_data(), holder.professionalism, \
        holder.professionalism = value, SIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(person_sportsmanship, ACTUAL_PERSON, record.get_person_data(), holder.sportsmanship, \
        holder.sportsmanship = value, SIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(person_temperament, ACTUAL_PERSON, record.get_person_data(), holder.temperament, \
        holder.temperament = value, SIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(person_controversy, PERSON, stored_person_data_of(record), holder.controversy, \
        holder.controversy = value, SIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES)

// The retirement mark is an entry of type 10 in the person's relationship
// list: setting it adds or removes that entry.
#define PERSON_DETAIL_HAND_WRITTEN_ROWS(SETTER) \
    SETTER(person_international_retirement)

PERSON_DETAIL_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
