#pragma once
#include "database/editor/forward.h"

// The setters of an injury (the injury detail page).
//
// Field rows: SETTER(name, record class, reach, get, set, kind, clamp,
// unchanged, undo), the arguments of DEFINE_FIELD_SETTER (field_setter.h).
//
// Bits 0 to 3 of the flag byte are four flags, each set or cleared with
// the others kept. `oo28` holds 1 for yes and 2 for no; any other value
// reads as no. The chance is compared as the double entered with the
// stored single-precision value widened, and stored rounded. The name and
// sentence name in every language at once are written by hand
// (injury_setters.cpp).
#define INJURY_SETTER_LIST(SETTER) SETTER(injury_language_names) INJURY_FIELD_ROWS(SETTER)

#define INJURY_FIELD_ROWS(SETTER) \
    SETTER(injury_name, INJURY, &record, holder.get_name(), holder.set_name(value), STRING_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_sentence_name, INJURY, &record, holder.get_sentence_name(), holder.set_sentence_name(value), \
        STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_category, INJURY, &record, holder.get_category(), holder.set_category(value), SIGNED_8_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_cause, INJURY, &record, holder.get_cause(), holder.set_cause(value), SIGNED_8_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_common_season, INJURY, &record, holder.get_common_season(), holder.set_common_season(value), \
        SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_phys_flag, INJURY, &record, has_flag_bits(holder.get_injury_flags(), 0x01), \
        holder.set_injury_flags(with_flag_bits(holder.get_injury_flags(), 0x01, value)), FLAG_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_spec_flag, INJURY, &record, has_flag_bits(holder.get_injury_flags(), 0x02), \
        holder.set_injury_flags(with_flag_bits(holder.get_injury_flags(), 0x02, value)), FLAG_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_inje_flag, INJURY, &record, has_flag_bits(holder.get_injury_flags(), 0x04), \
        holder.set_injury_flags(with_flag_bits(holder.get_injury_flags(), 0x04, value)), FLAG_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_isol_flag, INJURY, &record, has_flag_bits(holder.get_injury_flags(), 0x08), \
        holder.set_injury_flags(with_flag_bits(holder.get_injury_flags(), 0x08, value)), FLAG_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_isco_flag, INJURY, &record, holder.get_isco_flag() != 0, holder.set_isco_flag(uint8_t(value)), \
        FLAG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_chance, INJURY, &record, double(holder.get_chance()), holder.set_chance(float(value)), \
        REAL_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_minimum_days, INJURY, &record, holder.get_minimum_days(), holder.set_minimum_days(value), \
        SIGNED_16_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_extra_days, INJURY, &record, holder.get_extra_days(), holder.set_extra_days(value), \
        SIGNED_16_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_inat, INJURY, &record, holder.get_inat(), holder.set_inat(value), SIGNED_8_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_isrc_flag, INJURY, &record, holder.get_isrc_flag() != 0, holder.set_isrc_flag(uint8_t(value)), \
        FLAG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_severity, INJURY, &record, holder.get_severity(), holder.set_severity(value), SIGNED_8_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_mapc_percentage, INJURY, &record, holder.get_mapc_percentage(), \
        holder.set_mapc_percentage(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_gkpc_percentage, INJURY, &record, holder.get_gkpc_percentage(), \
        holder.set_gkpc_percentage(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_dcpc_percentage, INJURY, &record, holder.get_dcpc_percentage(), \
        holder.set_dcpc_percentage(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(injury_oo28, INJURY, &record, holder.get_oo28(), holder.set_oo28(value), OO28_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES)

INJURY_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
