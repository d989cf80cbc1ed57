#pragma once
#include "database/editor/forward.h"

// The setters of an award (the award detail page).
//
// Field rows: SETTER(name, record class, reach, get, set, kind, clamp,
// unchanged, undo), the arguments of DEFINE_FIELD_SETTER (field_setter.h).
//
// The two colours are never compared: every call records a step; each is
// stored as the files keep it (16 bits). The maximum age keeps 0 (no limit)
// and forces anything else into 16..40; the byte is read signed, so 255
// reads as -1 and becomes 16.
// The names in every language (award_language_names) are written by hand
// in award_setters.cpp.
#define AWARD_SETTER_LIST(SETTER) SETTER(award_language_names) AWARD_FIELD_ROWS(SETTER)

#define AWARD_FIELD_ROWS(SETTER) \
    SETTER(award_name, AWARD, &record, holder.get_name(), holder.set_name(value), STRING_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_short_name, AWARD, &record, holder.get_short_name(), holder.set_short_name(value), STRING_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_reputation, AWARD, &record, holder.get_reputation(), holder.set_reputation(value), SIGNED_16_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_national_reputation, AWARD, &record, holder.get_national_reputation(), \
        holder.set_national_reputation(value), SIGNED_16_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_home_reputation, AWARD, &record, holder.get_home_reputation(), holder.set_home_reputation(value), \
        UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_world_reputation, AWARD, &record, holder.get_world_reputation(), \
        holder.set_world_reputation(value), UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_voting, AWARD, &record, holder.get_voting(), holder.set_voting(value), SIGNED_8_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_first_colour, AWARD, &record, holder.get_colours().foreground_colour, \
        set_award_colour(holder, &DB_COLOUR_PAIR::foreground_colour, value), COLOUR_KIND, AS_THE_FILES_KEEP_IT, \
        UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(award_second_colour, AWARD, &record, holder.get_colours().background_colour, \
        set_award_colour(holder, &DB_COLOUR_PAIR::background_colour, value), COLOUR_KIND, AS_THE_FILES_KEEP_IT, \
        UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(award_category, AWARD, &record, holder.get_category(), holder.set_category(value), SIGNED_8_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_date_rule, AWARD, &record, holder.get_date_rule(), holder.set_date_rule(value), SIGNED_8_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_award_date, AWARD, &record, holder.get_award_date(), holder.set_award_date(value), DATE_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_run_by, AWARD, &record, holder.get_run_by(), holder.set_run_by(value), SIGNED_8_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_based_rule, AWARD, &record, holder.get_based_rule(), holder.set_based_rule(value), SIGNED_8_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_side_rule, AWARD, &record, holder.get_side_rule(), holder.set_side_rule(value), SIGNED_8_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_formation, AWARD, &record, holder.get_formation(), holder.set_formation(value), SIGNED_8_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_maximum_age, AWARD, &record, holder.get_maximum_age(), holder.set_maximum_age(value), \
        SIGNED_8_KIND, value == 0 ? value : clamp_field_value(value, 16, 40), UNCHANGED_TRUE, UNDO_YES) \
    /* Scope references: a table index, -1 for none. */ \
    SETTER(award_continent, AWARD, &record, holder.get_continent(), holder.set_continent(value), \
        CONTINENT_TABLE_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_nation, AWARD, &record, holder.get_nation(), holder.set_nation(value), NATION_TABLE_REFERENCE, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_competition, AWARD, &record, holder.get_competition(), holder.set_competition(value), \
        COMPETITION_TABLE_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)

AWARD_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
