#pragma once
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/people/person.h"
#include "database/editor/field_setter.h"

// A player's position ratings (entries 0 to 24) and playing attributes
// (entries 25 to 78) are signed bytes of one block, his PLAYING_DATA, so
// their setters differ only by the entry they write: each is one row, made
// here from the entry. A person without a stored-player part, or a player
// without a PLAYING_DATA record, has none of these fields.

inline PLAYING_DATA* playing_data_of(PERSON& person)
{
    ACTUAL_PLAYER* player = person.as_actual_player();
    return player ? player->get_playing_data() : nullptr;
}

// Unchanged answers false; no range: the byte read is the byte stored.
#define DEFINE_PLAYING_DATA_ENTRY_SETTER(NAME, ENTRY)                                                  \
    DEFINE_FIELD_SETTER(NAME, PERSON, playing_data_of(record), int8_t(holder.values[ENTRY]),           \
        holder.values[ENTRY] = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES)
