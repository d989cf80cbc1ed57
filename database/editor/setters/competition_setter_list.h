#pragma once
#include "database/editor/forward.h"

// The setters of a competition (COMP, record type 25). The type, the two
// colours and the squad-number flag are not compared: every call is a step.
// A colour is stored as the files keep it (16 bits).
// The names keep their grammatical genders.
//
// Rows: SETTER(name, FIELD, record class, reach, get, set, kind, clamp,
// unchanged, undo) expands through DEFINE_FIELD_SETTER; SETTER(name,
// BY_HAND) is written in competition_setters.cpp.
#define COMPETITION_SETTER_LIST(SETTER) \
    SETTER(competition_language_names, BY_HAND) \
    SETTER(competition_name, FIELD, COMP, &record, holder.get_name(), \
        holder.set_name(value, holder.get_name_gender()), STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(competition_short_name, FIELD, COMP, &record, holder.get_short_name(), \
        holder.set_short_name(value, holder.get_short_name_gender()), STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, \
        UNDO_YES) \
    SETTER(competition_three_letter_name, FIELD, COMP, &record, holder.get_three_letter_name(), \
        holder.set_three_letter_name(value), STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(competition_type, FIELD, COMP, &record, int8_t(holder.type), holder.type = uint8_t(value), \
        SIGNED_8_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(competition_reputation, FIELD, COMP, &record, int16_t(holder.reputation), \
        holder.reputation = uint16_t(value), SIGNED_16_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(competition_foreground_colour, FIELD, COMP, &record, holder.colours.foreground_colour, \
        holder.colours.foreground_colour = value, COLOUR_KIND, AS_THE_FILES_KEEP_IT, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(competition_background_colour, FIELD, COMP, &record, holder.colours.background_colour, \
        holder.colours.background_colour = value, COLOUR_KIND, AS_THE_FILES_KEEP_IT, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(competition_uses_squad_numbers, FIELD, COMP, &record, holder.uses_squad_numbers, \
        holder.uses_squad_numbers = value, FLAG_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES)

COMPETITION_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
