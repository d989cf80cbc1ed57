// The setters of a competition: rows (competition_setter_list.h) ->
// DEFINE_FIELD_SETTER.

#include "database/code/comp.h"
#include "database/editor/field_setter.h"

#define COMPETITION_DEFINE(NAME, FORM, ...) DEFINE_FIELD_SETTER(NAME, __VA_ARGS__)
COMPETITION_SETTER_LIST(COMPETITION_DEFINE)
#undef COMPETITION_DEFINE
