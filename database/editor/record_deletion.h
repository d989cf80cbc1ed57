#pragma once
#include "database/code/forward.h"

#include <cstdint>

class DATABASE_EDITOR;

// Deleting records. A record leaves its table through the editor's store
// for the table (its slot emptied, the record kept by the editor); that is
// never recorded for undo. What other records say about it is changed
// first, through the setters, inside one edit group, so one undo gives
// those references back (to the slot the record left, which stays empty).
//
// Each takes a table index and answers false (-1) for an empty table or
// no record at the index; a grouped deletion still clears references that
// name the index.

// Grouped as well: the nations, competitions and awards of the continent
// lose it; the cities, clubs, competitions, awards and languages of a
// nation lose it; the awards, team divisions and officials of a
// competition lose it; an award's history lines go with it.
bool delete_continent(DATABASE_EDITOR& editor, int32_t index);
bool delete_nation(DATABASE_EDITOR& editor, int32_t index);
bool delete_competition(DATABASE_EDITOR& editor, int32_t index);
bool delete_award(DATABASE_EDITOR& editor, int32_t index);
bool delete_sponsor(DATABASE_EDITOR& editor, int32_t index);
bool delete_media_source(DATABASE_EDITOR& editor, int32_t index);
bool delete_starting_injury(DATABASE_EDITOR& editor, int32_t index);
bool delete_starting_confidence(DATABASE_EDITOR& editor, int32_t index);
bool delete_starting_future_transfer(DATABASE_EDITOR& editor, int32_t index);
bool delete_starting_loan(DATABASE_EDITOR& editor, int32_t index);
bool delete_starting_ban(DATABASE_EDITOR& editor, int32_t index);
bool delete_starting_retirement(DATABASE_EDITOR& editor, int32_t index);
bool delete_comp_history(DATABASE_EDITOR& editor, int32_t index);
bool delete_person_award_history(DATABASE_EDITOR& editor, int32_t index);
bool delete_playing_history(DATABASE_EDITOR& editor, int32_t index);
bool delete_starting_club_debt(DATABASE_EDITOR& editor, int32_t index);
bool delete_stadium_change(DATABASE_EDITOR& editor, int32_t index);
bool delete_starting_club_history(DATABASE_EDITOR& editor, int32_t index);

// Grouped: the stadiums and nations of the city, and the people born
// there, lose it.
bool delete_city(DATABASE_EDITOR& editor, int32_t index);
// Grouped: the cities with the weather lose it.
bool delete_weather(DATABASE_EDITOR& editor, int32_t index);
// Grouped: clubs, neighbouring stadiums and nations playing there lose it
// (recorded); competition histories and club relationships forget it and
// its stadium changes go (not recorded).
bool delete_stadium(DATABASE_EDITOR& editor, int32_t index);
// Grouped: the nations speaking it lose it from their three languages.
bool delete_language(DATABASE_EDITOR& editor, int32_t index);
// Grouped: the starting injuries of the injury go with it.
bool delete_injury(DATABASE_EDITOR& editor, int32_t index);

// Grouped: the stadiums it owns lose their owner, every member of staff
// and every player is moved out (recorded moves), relationships to it,
// its loans, future transfers, stadium changes, debts and history rows go,
// competition and playing histories forget its teams; then its teams and
// the club leave their tables.
bool delete_club(DATABASE_EDITOR& editor, int32_t index);
// Grouped: the club's last team (never the first), whose people are moved
// out, with the club made for it when it was added. The team's record id,
// -1 on failure.
int32_t delete_last_team(DATABASE_EDITOR& editor, int32_t index);
// Grouped: out of club and nation (not recorded), relationships to him,
// his starting records go, award histories keep his name as text.
bool delete_person(DATABASE_EDITOR& editor, int32_t index);
