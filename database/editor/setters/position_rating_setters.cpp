/*
 * Defines the position rating setters from their list; the build fails for an entry outside the
 * ratings' part of the block.
 */
#include "database/editor/setters/playing_data_entry_setter.h"
#include "database/editor/setters/position_rating_setter_list.h"

#define POSITION_RATING_DEFINE(NAME, ENTRY)                                                          \
    static_assert(ENTRY >= 0 && ENTRY < BASE_PLAYING_DATA::POSITION_COUNT, "not a position rating"); \
    DEFINE_PLAYING_DATA_ENTRY_SETTER(NAME, ENTRY)

POSITION_RATING_SETTER_LIST(POSITION_RATING_DEFINE)
