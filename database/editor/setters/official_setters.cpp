// The setters of a match official's page (official_setter_list.h).

#include "database/editor/setters/official_setter_list.h"

#include "database/code/records/people/official.h"
#include "database/code/records/people/person.h"
#include "database/editor/field_setter.h"
#include "database/editor/setters/person_setter_parts.h"

#include <cstdint>

// Rows carry four of the nine arguments; the five fixed here hold for every row, so none can
// choose its own clamp.
#define OFFICIAL_DEFINE(NAME, GET, SET, KIND) \
    DEFINE_FIELD_SETTER(NAME, PERSON, official_of(record), GET, SET, KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)
// The header declares from this same list, so a new row needs no edit here.
OFFICIAL_SETTER_LIST(OFFICIAL_DEFINE)
#undef OFFICIAL_DEFINE
