// The setters of a competition: rows (competition_setter_list.h) ->
// DEFINE_FIELD_SETTER, and the names in every language by hand.

#include "database/editor/setters/competition_setter_list.h"

#include "database/code/records/competitions/comp.h"
#include "database/editor/field_setter.h"
#include "database/editor/language_names.h"

#define COMPETITION_DEFINE(NAME, FORM, ...) COMPETITION_DEFINE_##FORM(NAME, __VA_ARGS__)
#define COMPETITION_DEFINE_FIELD(NAME, ...) DEFINE_FIELD_SETTER(NAME, __VA_ARGS__)
#define COMPETITION_DEFINE_BY_HAND(NAME, ...)
COMPETITION_SETTER_LIST(COMPETITION_DEFINE)
#undef COMPETITION_DEFINE
#undef COMPETITION_DEFINE_FIELD
#undef COMPETITION_DEFINE_BY_HAND

// The competition's three names in every language at once, as one list
// (capture_language_names): each reply of the language editor is one step.
DEFINE_LANGUAGE_NAMES_SETTER(competition_language_names, COMP_LANGUAGE_NAMES)
