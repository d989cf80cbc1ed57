// The setters of a non-player's formations and his discipline
// (non_player_formation_setter_list.h).

#include "database/editor/setters/non_player_formation_setter_list.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"
#include "database/editor/field_setter.h"
#include "database/editor/setters/person_setter_parts.h"

#include <cstdint>

NON_PLAYER_FORMATION_SETTER_LIST(DEFINE_FIELD_SETTER)
