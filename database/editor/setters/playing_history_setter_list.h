#pragma once
#include "database/editor/forward.h"

// The setters of one line of a person's playing history, as his history
// page edits it: the season's year, the team, the fee, the on-loan flag,
// appearances and goals. Each is an undoable step that marks the database
// modified, and a value equal to the field records nothing.
//
// Field rows: SETTER(name, record class, reach, get, set, kind, clamp,
// unchanged, undo), the arguments of DEFINE_FIELD_SETTER (field_setter.h).
//
// The year is a signed 16-bit year; numbers keep the low bits of their
// width (the page's validators give the ranges). The team is a TEAM table
// index; anything else (a nation's side, an index outside the table)
// leaves the line without a team. The fee is in the base currency, -1 for
// none; appearances and goals 255 for none.
#define PLAYING_HISTORY_SETTER_LIST(SETTER) \
    SETTER(playing_history_year, PLAYING_HISTORY, &record, int16_t(holder.year), holder.year = uint16_t(value), \
        SIGNED_16_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(playing_history_team, PLAYING_HISTORY, &record, dynamic_cast<TEAM*>(holder.get_team()), \
        holder.set_team(value), PLAYING_HISTORY_TEAM_REFERENCE, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(playing_history_fee, PLAYING_HISTORY, &record, holder.value, holder.value = value, LONG_KIND, NO_CLAMP, \
        UNCHANGED_FALSE, UNDO_YES) \
    SETTER(playing_history_on_loan, PLAYING_HISTORY, &record, holder.first_byte != 0, \
        holder.first_byte = uint8_t(value), FLAG_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(playing_history_appearances, PLAYING_HISTORY, &record, holder.second_byte, \
        holder.second_byte = value, UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(playing_history_goals, PLAYING_HISTORY, &record, holder.third_byte, holder.third_byte = value, \
        UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES)

class DATABASE_EDITOR;
class PERSON;
class PLAYING_HISTORY;

// A new line of the person's history (year 1900, no team, no fee, not on
// loan, no appearances or goals counted yet), stored as one undoable step:
// an undo takes it out again. Null when it cannot be stored.
PLAYING_HISTORY* add_playing_history_line(DATABASE_EDITOR& editor, PERSON* person);
// Whether the line holds nothing given: no year (1900 or earlier, as a
// new line holds), and every other field as Add Season makes a line.
bool is_season_given_nothing(const PLAYING_HISTORY& line);
// Deletes the line as one undoable step; an undo brings it back whole.
// False for no line or one the table does not hold.
bool remove_playing_history_line(DATABASE_EDITOR& editor, PLAYING_HISTORY* line);

PLAYING_HISTORY_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
