#pragma once
#include "database/code/forward.h"

#include <cstdint>

class STRING;

// The pieces the person setters share with the person operations of the
// editor (moves, kind changes, new persons).

// The person's FULL_CONTRACT with the team's owner, made when he has
// none: flag (full time) set, status 2, score 25, job the person's club
// job, no squad number, both dates the null date, attached to the person.
// Recorded nowhere and the modified flag untouched. Null for no person, a
// person without stored-person part, no team or a team without owner.
FULL_CONTRACT* get_or_create_full_contract(PERSON* person, TEAM_BASE* team);

// The shared name record of the kind's table (first, second or common
// name code) for the text and nation, its use count already counting the
// caller: an equal record (same text; the same nation, or either without
// one) gains a use, else the equal record released earlier and kept by the
// editor comes back (its unique id with it), else a new record; either with
// one use, the table sorted by name and renumbered. Null for an empty text
// or no table.
PERSON_NAME* find_or_add_person_name(int32_t name_record_type, const STRING& text, NATION* nation);

// Gives back one use of the name record; the last use takes it out of its
// table, found there by identity (a table index may be stale since an
// earlier removal), keeping the others' order; the editor keeps it for an
// undo. A name a common-name link names stays, unused. Nothing for null.
void release_person_name(int32_t name_record_type, PERSON_NAME* name);
