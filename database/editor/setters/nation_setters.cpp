// The setters of a nation: rows (nation_setter_list.h) -> DEFINE_FIELD_SETTER.

#include "database/code/nation.h"
#include "database/editor/field_setter.h"

#define NATION_DEFINE(NAME, FORM, ...) DEFINE_FIELD_SETTER(NAME, __VA_ARGS__)
NATION_SETTER_LIST(NATION_DEFINE)
#undef NATION_DEFINE
