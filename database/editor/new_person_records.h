#pragma once
#include "database/code/forward.h"

#include <cstdint>

class DATABASE_EDITOR;

// New people and the companion records a person needs in the people
// file's other tables. Nothing here is recorded for undo: creating a
// record is not an edit.
//
// Without a template the new person is complete and appended to the
// PERSON table: nationality the nation of unique id 765 (none when
// absent), his companion records, job byte 1 (player), 2 (non-player) or
// 17 (playing manager), and, for the first two, the names "New" "Person"
// and a birth 20 years before the second header date. Unique ids come
// from the database's counter, the companion records first.
//
// With a template (a change of kind) the new person takes the template's
// stored-person part, and its player or staff part when the template has
// one, gets the companion records his kind needs and lacks, and is put in
// the template's place in the PERSON table. He keeps the template's
// unique id: he is the same person to every recorded edit, which names
// its record by unique id. The template stays alive, kept by the editor.
//
// Each answers the new person, or null when he could not be made.
ACTUAL_PLAYER* create_player(DATABASE_EDITOR& editor, PERSON* template_person);
ACTUAL_NON_PLAYER* create_non_player(DATABASE_EDITOR& editor, PERSON* template_person);
ACTUAL_PLAYER_AND_NON_PLAYER* create_player_and_non_player(DATABASE_EDITOR& editor, PERSON* template_person);
// An official, of no competition (-1). Made from a model he keeps the
// model's nationality; a new one (or a model without nationality) belongs
// to the nation of unique id 765 (none when absent).
OFFICIAL* create_official(DATABASE_EDITOR& editor, PERSON* model);

// The companion records, zeroed, appended to their tables, each with the
// next unique id.
PERSON_DATA* create_person_data();
PLAYING_DATA* create_playing_data();
NON_PLAYING_DATA* create_non_playing_data();

// The unique id of the nation new people and officials belong to.
inline constexpr int32_t NEW_PERSON_NATION_ID = 765;
