#pragma once
#include "database/editor/forward.h"

// The operations that move a person between clubs, nations and jobs
// (person_moves.cpp). Each has the setter's signature and is recorded
// under its own identity; each is one undo group. Written by hand; only
// the name is read.
//
// person_engagement is the record of what these operations do to a
// person's engagement: his contracts (clauses included), dates of joining,
// club and national team, jobs, female flag and his seats at his club
// (squad, staff, posts, in their places). Each operation marks it before
// and after its change (person_engagement.h), so that one undo gives back
// the engagement exactly as it was, the seat in the squad list included,
// and one redo the engagement the change made.
#define PERSON_MOVE_SETTER_LIST(SETTER) \
    SETTER(person_club) \
    SETTER(person_employing_nation) \
    SETTER(person_job) \
    SETTER(person_nation_job) \
    SETTER(team_manager) \
    SETTER(nation_manager) \
    SETTER(person_engagement)

PERSON_MOVE_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
