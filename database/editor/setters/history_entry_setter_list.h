#pragma once
#include "database/editor/forward.h"

// The setters of the history entries (an award's winners by year, a
// competition's editions) and of the team fields an exchange of teams in a
// competition changes. Each edit is a step of its own; a page that
// changes two fields at once brackets them in one group.
//
// Rows: SETTER(name, record class, reach, get, set, kind, clamp,
// unchanged, undo), the arguments of DEFINE_FIELD_SETTER (field_setter.h).
// References are table indices, -1 for none.
#define HISTORY_ENTRY_SETTER_LIST(SETTER) \
    SETTER(award_history_year, PERSON_AWARD_HISTORY, &record, holder.year, holder.year = value, UNSIGNED_16_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    AWARD_HISTORY_PLACE_SETTERS(SETTER, first, 0) \
    AWARD_HISTORY_PLACE_SETTERS(SETTER, second, 1) \
    AWARD_HISTORY_PLACE_SETTERS(SETTER, third, 2) \
    SETTER(comp_history_year, COMP_HISTORY, &record, holder.year, holder.year = value, UNSIGNED_16_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    COMP_HISTORY_TEAM_SETTER(SETTER, winner, 0) \
    COMP_HISTORY_TEAM_SETTER(SETTER, runner_up, 1) \
    COMP_HISTORY_TEAM_SETTER(SETTER, third_place, 2) \
    COMP_HISTORY_TEAM_SETTER(SETTER, host, 3) \
    COMP_HISTORY_TEAM_SETTER(SETTER, second_host, 4) \
    SETTER(comp_history_stadium, COMP_HISTORY, &record, holder.get_stadium(), holder.set_stadium(value), \
        STADIUM_TABLE_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)

// The person and the name of one place of an award history entry:
// set_award_history_<PLACE>_person and _name.
#define AWARD_HISTORY_PLACE_SETTERS(SETTER, PLACE, INDEX) \
    SETTER(award_history_##PLACE##_person, PERSON_AWARD_HISTORY, &record.get_winner(INDEX), holder.person.get(), \
        holder.person.set(value), PERSON_TABLE_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(award_history_##PLACE##_name, PERSON_AWARD_HISTORY, &record.get_winner(INDEX), holder.text, \
        holder.text = value, STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)

// One placed team of a competition's edition: set_comp_history_<PLACE>.
#define COMP_HISTORY_TEAM_SETTER(SETTER, PLACE, INDEX) \
    SETTER(comp_history_##PLACE, COMP_HISTORY, &record, holder.get_team(INDEX), holder.set_team(INDEX, value), \
        TEAM_TABLE_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)

HISTORY_ENTRY_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
