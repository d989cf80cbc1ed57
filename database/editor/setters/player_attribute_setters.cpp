/*
 * Defines the player attribute setters by expanding the shared list, each row through the macro
 * for its shape.
 */
#include "database/editor/setters/player_attribute_setter_list.h"
#include "database/editor/setters/playing_data_entry_setter.h"

#define PLAYER_ATTRIBUTE_ENTRY(NAME, ENTRY)                                                              \
    static_assert(ENTRY >= BASE_PLAYING_DATA::FIRST_ATTRIBUTE && ENTRY <= BASE_PLAYING_DATA::LAST_ATTRIBUTE, \
        "not a playing attribute");                                                                      \
    DEFINE_PLAYING_DATA_ENTRY_SETTER(NAME, ENTRY)
#define PLAYER_ATTRIBUTE_FIELD(NAME, ...) DEFINE_FIELD_SETTER(NAME, __VA_ARGS__)
// Pastes the shape onto the macro name: player_crossing, ENTRY, 25 becomes
// PLAYER_ATTRIBUTE_ENTRY(player_crossing, 25).
#define PLAYER_ATTRIBUTE_DEFINE(NAME, SHAPE, ...) PLAYER_ATTRIBUTE_##SHAPE(NAME, __VA_ARGS__)

PLAYER_ATTRIBUTE_SETTER_LIST(PLAYER_ATTRIBUTE_DEFINE)
