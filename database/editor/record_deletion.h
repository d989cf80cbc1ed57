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

// The deleters that are the deletion of the record at the index and
// nothing more: delete_<name>(editor, index), recorded, or, for the records
// a list setter may keep itself, delete_<name>(editor, index, record_undo).
// What goes with a record is what its references say.
#define RECORD_DELETER_LIST(ROW) \
    ROW(continent, RECORD_TYPE_CONTINENT) \
    /* Its national teams go with it; their people leave them first. */ \
    ROW(nation, RECORD_TYPE_NATION) \
    /* Its history lines go with it. */ \
    ROW(competition, RECORD_TYPE_COMP) \
    /* Its history lines go with it. */ \
    ROW(award, RECORD_TYPE_AWARD) \
    ROW(sponsor, RECORD_TYPE_SPONSOR) \
    ROW(media_source, RECORD_TYPE_MEDIA_SOURCE) \
    ROW(city, RECORD_TYPE_CITY) \
    ROW(weather, RECORD_TYPE_WEATHER) \
    /* Its stadium changes go with it. */ \
    ROW(stadium, RECORD_TYPE_STADIUM) \
    /* Its starting injuries go with it. */ \
    ROW(injury, RECORD_TYPE_INJURY) \
    /* Every member of staff and every player is moved out first (scouts, */ \
    /* physiotherapists, coaches, assistant managers, managers, directors, */ \
    /* players: recorded moves); its teams go with it, and its loans, future */ \
    /* transfers, stadium changes, debts and history rows with them. */ \
    ROW(club, RECORD_TYPE_CLUB)

#define LIST_KEPT_RECORD_DELETER_LIST(ROW) \
    ROW(starting_injury, RECORD_TYPE_STARTING_INJURY) \
    ROW(starting_confidence, RECORD_TYPE_STARTING_CONFIDENCE) \
    ROW(starting_future_transfer, RECORD_TYPE_STARTING_FUTURE_TRANSFER) \
    ROW(starting_loan, RECORD_TYPE_STARTING_LOAN) \
    ROW(starting_ban, RECORD_TYPE_STARTING_BAN) \
    ROW(starting_retirement, RECORD_TYPE_STARTING_RETIREMENT) \
    ROW(comp_history, RECORD_TYPE_COMP_HISTORY) \
    ROW(person_award_history, RECORD_TYPE_PERSON_AWARD_HISTORY) \
    ROW(playing_history, RECORD_TYPE_PLAYING_HISTORY) \
    ROW(starting_club_debt, RECORD_TYPE_STARTING_CLUB_DEBT) \
    ROW(stadium_change, RECORD_TYPE_STADIUM_CHANGE) \
    ROW(starting_club_history, RECORD_TYPE_STARTING_CLUB_HISTORY)

#define TQ_DECLARE_RECORD_DELETER(NAME, RECORD_TYPE) bool delete_##NAME(DATABASE_EDITOR& editor, int32_t index);
#define TQ_DECLARE_LIST_KEPT_RECORD_DELETER(NAME, RECORD_TYPE) \
    bool delete_##NAME(DATABASE_EDITOR& editor, int32_t index, bool record_undo = true);
RECORD_DELETER_LIST(TQ_DECLARE_RECORD_DELETER)
LIST_KEPT_RECORD_DELETER_LIST(TQ_DECLARE_LIST_KEPT_RECORD_DELETER)
#undef TQ_DECLARE_LIST_KEPT_RECORD_DELETER
#undef TQ_DECLARE_RECORD_DELETER

// False for the database's current language, whose names the records
// show and whom the files' header names.
bool delete_language(DATABASE_EDITOR& editor, int32_t index);

// The club's last team (never the first), whose people are moved out, with
// the club made for it when it was added. The team's table index, -1 on
// failure.
int32_t delete_last_team(DATABASE_EDITOR& editor, int32_t index);
// The team delete_last_team would take from the club: its last team when
// that is not its first and has its twin club (the club made with it,
// which shares its unique id and holds no team), through `twin` when
// asked. Null when the club has no such team: a team the game made for the
// club itself has no twin.
TEAM* deletable_last_team(const CLUB& club, CLUB** twin = nullptr);
// Out of club and nation first (recorded moves); his starting records go,
// award histories keep his name as text, his language links go.
bool delete_person(DATABASE_EDITOR& editor, int32_t index);

