// The setters of a nation: rows (nation_setter_list.h) -> DEFINE_FIELD_SETTER,
// and the names in every language by hand.

#include "database/editor/setters/nation_setter_list.h"

#include "database/code/records/clubs/nation.h"
#include "database/editor/field_setter.h"
#include "database/editor/language_names.h"

#define NATION_DEFINE(NAME, FORM, ...) NATION_DEFINE_##FORM(NAME, __VA_ARGS__)
#define NATION_DEFINE_FIELD(NAME, ...) DEFINE_FIELD_SETTER(NAME, __VA_ARGS__)
#define NATION_DEFINE_BY_HAND(NAME, ...)
NATION_SETTER_LIST(NATION_DEFINE)
#undef NATION_DEFINE
#undef NATION_DEFINE_FIELD
#undef NATION_DEFINE_BY_HAND

// The nation's four names in every language at once, as one list
// (capture_language_names): each reply of the language editor is one step.
DEFINE_LANGUAGE_NAMES_SETTER(nation_language_names, NATION_LANGUAGE_NAMES)
