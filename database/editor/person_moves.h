#pragma once
#include "database/code/forward.h"

class DATABASE_EDITOR;

// The two releases the moves use when a person leaves and joins nothing
// (the setters themselves are set_person_club and its siblings, rows of
// setters/person_move_setter_list.h; the marks around each move are in
// person_engagement.h).

// Dates of joining and contract dates to the null date, wage 0, status -1
// (each through its setter, recorded with the flag), then out of his
// team's container. False for no person.
bool release_person_from_club(DATABASE_EDITOR& editor, PERSON* person, bool record_undo);
// The same for the national side: dates, wage, the contract with the
// nation removed, the manager link cleared for a national manager, the
// national team none. False for no person.
bool release_person_from_nation(DATABASE_EDITOR& editor, PERSON* person, bool record_undo);
