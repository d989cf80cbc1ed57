#pragma once
#include "database/editor/forward.h"

// The list-shaped fields edited as whole lists: relationships of people,
// clubs and nations and a person's languages (relationship_list_setters.cpp),
// kit colour sets, club history rows, loans and coefficients
// (container_list_setters.cpp), a club's weighted divisions and next-sale
// percentages (weighted_division_setters.cpp). The replacing setters record the whole old
// list and the whole new value, so one undo gives back a whole list; the
// single-entry setters build the new list and hand it to them. Written by
// hand; only the name is read.
#define LIST_VALUE_SETTER_LIST(SETTER) \
    SETTER(person_relationships) \
    SETTER(person_relationship) \
    SETTER(person_relationship_level) \
    SETTER(container_relationships) \
    SETTER(container_relationship) \
    SETTER(container_relationship_level) \
    SETTER(person_languages) \
    SETTER(container_colours) \
    SETTER(colour_pair) \
    SETTER(club_history_row) \
    SETTER(nation_coefficients) \
    SETTER(club_coefficients) \
    SETTER(club_weighted_divisions) \
    SETTER(club_loan) \
    SETTER(club_next_sale)

LIST_VALUE_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
