#pragma once
#include "database/code/forward.h"

#include <cstdint>

class TYPED_LIST;

// The value forms of whole lists, recorded as old and new values of the
// list setters (list_value_setter_list.h). Each fills `out` (emptied
// first) with one TYPED_LIST per entry, in list order.

// Per set: index (char), insert (bool), remove (bool), the three colours,
// style (char); both flags false.
void make_colour_list(const TEAM_CONTAINER& container, TYPED_LIST& out);
// Per entry: position (char), target (pointer), relation type, target
// kind, level (chars).
void make_container_relationship_list(const TEAM_CONTAINER& container, TYPED_LIST& out);
void make_person_relationship_list(const PERSON& person, TYPED_LIST& out);
// Flat pairs: the language's table index (long), the person's level in it
// (char, 0 without a link), for each language the links give him. False
// (out unchanged) for no person or no database.
bool get_person_language_list(const PERSON* person, TYPED_LIST& out);
