#pragma once
#include "database/editor/forward.h"

// The setters of a match official's page. Every row takes a person and
// reaches the OFFICIAL through its stored-person part; nothing is clamped
// (the page's hint "Range: 0-200" is only a hint), a flag is stored as 1
// or 0, and every row answers true for an unchanged value.
//
// Rows: SETTER(name, get, set, kind): the field read and written on the
// official (`holder`, the new value `value`) and its value kind.
#define OFFICIAL_SETTER_LIST(SETTER) \
    SETTER(official_current_ability, int16_t(holder.current_ability), \
        holder.current_ability = uint16_t(value), SIGNED_16_KIND) \
    SETTER(official_potential_ability, int16_t(holder.potential_ability), \
        holder.potential_ability = uint16_t(value), SIGNED_16_KIND) \
    SETTER(official_reputation, int16_t(holder.current_reputation), \
        holder.current_reputation = uint16_t(value), SIGNED_16_KIND) \
    SETTER(official_flow, holder.flow, holder.flow = value, SIGNED_8_KIND) \
    SETTER(official_discipline, holder.discipline, holder.discipline = value, SIGNED_8_KIND) \
    SETTER(official_important_matches, holder.importance, holder.importance = value, SIGNED_8_KIND) \
    SETTER(official_pressure, holder.pressure, holder.pressure = value, SIGNED_8_KIND) \
    SETTER(official_refereeing, holder.refereeing, holder.refereeing = value, SIGNED_8_KIND) \
    SETTER(official_line, holder.line, holder.line = value, SIGNED_8_KIND) \
    SETTER(official_time, holder.time, holder.time = value, SIGNED_8_KIND) \
    SETTER(official_fifa, holder.fifa_flag != 0, holder.fifa_flag = uint8_t(value), FLAG_KIND) \
    SETTER(official_continental, holder.coff_flag != 0, holder.coff_flag = uint8_t(value), FLAG_KIND) \
    SETTER(official_assistant, holder.asst_flag != 0, holder.asst_flag = uint8_t(value), FLAG_KIND)

OFFICIAL_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
