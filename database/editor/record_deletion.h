#pragma once
#include "database/code/forward.h"

#include <cstdint>

class DATABASE_EDITOR;

// Deleting records. Whatever any record of the database says about the
// record goes first, each reference released as the table of reference
// fields says (reference_fields.h): cleared, the holder deleted with it,
// or the holder moved away by an editor operation. Then the record leaves
// its table (its slot emptied, its index -1, the record kept by the
// editor). All of it is one edit group, recorded with the flag, so one
// undo puts the record back in its slot and gives every reference back.
//
// Each takes a table index and answers false (-1) for an empty table or
// no record at the index. The grouped ones open their group with
// recording on; the others record when `record_undo` is set, which the
// setters that keep a whole list of such records themselves turn off.

// Every reference to the record (of the table of the code) released, then
// the record out of its table; false when it is not in that table.
bool delete_record(DATABASE_EDITOR& editor, int32_t record_type, DATABASE_RECORD& record, bool record_undo);
// Records, with the flag, that the record has just been added to the table
// of the code: an undo takes it out again (the editor keeps it), a redo
// puts it back in its slot. Nothing for a record not in that table.
void record_added_record(DATABASE_EDITOR& editor, int32_t record_type, DATABASE_RECORD& record, bool record_undo);

bool delete_continent(DATABASE_EDITOR& editor, int32_t index);
// Its national teams go with it; their people leave them first.
bool delete_nation(DATABASE_EDITOR& editor, int32_t index);
// Its history lines go with it.
bool delete_competition(DATABASE_EDITOR& editor, int32_t index);
// Its history lines go with it.
bool delete_award(DATABASE_EDITOR& editor, int32_t index);
bool delete_sponsor(DATABASE_EDITOR& editor, int32_t index);
bool delete_media_source(DATABASE_EDITOR& editor, int32_t index);
bool delete_starting_injury(DATABASE_EDITOR& editor, int32_t index, bool record_undo = true);
bool delete_starting_confidence(DATABASE_EDITOR& editor, int32_t index, bool record_undo = true);
bool delete_starting_future_transfer(DATABASE_EDITOR& editor, int32_t index, bool record_undo = true);
bool delete_starting_loan(DATABASE_EDITOR& editor, int32_t index, bool record_undo = true);
bool delete_starting_ban(DATABASE_EDITOR& editor, int32_t index, bool record_undo = true);
bool delete_starting_retirement(DATABASE_EDITOR& editor, int32_t index, bool record_undo = true);
bool delete_comp_history(DATABASE_EDITOR& editor, int32_t index, bool record_undo = true);
bool delete_person_award_history(DATABASE_EDITOR& editor, int32_t index, bool record_undo = true);
bool delete_playing_history(DATABASE_EDITOR& editor, int32_t index, bool record_undo = true);
bool delete_starting_club_debt(DATABASE_EDITOR& editor, int32_t index, bool record_undo = true);
bool delete_stadium_change(DATABASE_EDITOR& editor, int32_t index, bool record_undo = true);
bool delete_starting_club_history(DATABASE_EDITOR& editor, int32_t index, bool record_undo = true);

bool delete_city(DATABASE_EDITOR& editor, int32_t index);
bool delete_weather(DATABASE_EDITOR& editor, int32_t index);
// Its stadium changes go with it.
bool delete_stadium(DATABASE_EDITOR& editor, int32_t index);
// False for the database's current language, whose names the records
// show and whom the files' header names.
bool delete_language(DATABASE_EDITOR& editor, int32_t index);
// Its starting injuries go with it.
bool delete_injury(DATABASE_EDITOR& editor, int32_t index);

// Every member of staff and every player is moved out first (scouts,
// physiotherapists, coaches, assistant managers, managers, directors,
// players: recorded moves); its teams go with it, and its loans, future
// transfers, stadium changes, debts and history rows with them.
bool delete_club(DATABASE_EDITOR& editor, int32_t index);
// The club's last team (never the first), whose people are moved out, with
// the club made for it when it was added. The team's table index, -1 on
// failure.
int32_t delete_last_team(DATABASE_EDITOR& editor, int32_t index);
// Out of club and nation first (recorded moves); his starting records go,
// award histories keep his name as text, his language links go.
bool delete_person(DATABASE_EDITOR& editor, int32_t index);

