#pragma once
// Seating people in a nation's teams and taking them out, and the list of
// players a human national manager may call up: free functions over the
// nation. NATION's seating overrides of TEAM_CONTAINER answer through them.
#include "database/code/forward.h"
#include "tqos/text/forward.h"

#include <cstdint>

// Seat a person in one of the nation's teams (the main team when the team
// given is not the nation's); see the .cpp for the refusals. A refused
// seating leaves nothing changed. `mode` 0xFF is the editor's direct
// placement.
bool add_person_to_nation(NATION& nation, PERSON* person, uint8_t job, TEAM_BASE* team, const TQ_SHORT_DATE* date,
    uint8_t mode);
// Takes the person out of the team given, else his national team; false
// when there is neither.
bool remove_person_from_nation(NATION& nation, PERSON* person, uint8_t job, TEAM_BASE* team);
// Whether the nation follows the player: its list of players gathered for
// a human manager holds him (the list keys persons by table index). False
// while the nation keeps no such list.
bool nation_lists_person(const NATION& nation, const PERSON* player);
