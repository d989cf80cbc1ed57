#pragma once
#include "database/editor/forward.h"

// The record operations with the setter's signature: a person's change of
// kind (person_kind_changes.cpp), the rented flag of a team's stadium
// (record_creation.cpp) and a record's place in its table, which a
// deletion records (record_deletion.cpp). Written by hand; only the name
// is read.
#define RECORD_OPERATION_SETTER_LIST(SETTER) \
    SETTER(person_kind) \
    SETTER(team_stadium_rented) \
    SETTER(record_presence)

RECORD_OPERATION_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
