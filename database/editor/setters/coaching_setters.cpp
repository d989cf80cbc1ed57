// The setters of the coaching page (coaching_setter_list.h): one byte of a
// non-player's staff record each.

#include "database/editor/setters/coaching_setter_list.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"
#include "database/editor/field_setter.h"
#include "database/editor/setters/person_setter_parts.h"

#include <cstdint>

// A row's reach word is pasted onto COACHING_REACH_ and the result expands to the function named
// here, so a new reach word in the list needs its own define.
#define COACHING_REACH_NON_PLAYER_PART staff_data_of_non_player_part
#define COACHING_REACH_ACTUAL_NON_PLAYER_CAST staff_data_by_cast

// The byte is stored unsigned but read signed: -1 is kept as 255 and reads back as -1, so undo
// restores the same bits.
#define COACHING_DEFINE(NAME, BYTE, REACH, UNCHANGED) \
    DEFINE_FIELD_SETTER(NAME, PERSON, COACHING_REACH_##REACH(record), int8_t(holder.values[BYTE]), \
        holder.values[BYTE] = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED, UNDO_YES)
COACHING_SETTER_LIST(COACHING_DEFINE)
#undef COACHING_DEFINE
