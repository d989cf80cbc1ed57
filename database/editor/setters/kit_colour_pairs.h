#pragma once
#include "database/code/forward.h"
#include "database/code/records/clubs/team_container.h"
#include "tqos/properties/typed_list.h"

#include <cstdint>

// The kit a club or nation shows at the place when its list holds none
// there: the skin's default colours of that place, style 0.
DB_COLOUR_PAIR default_colour_pair(const TEAM_CONTAINER& container, int32_t kit);

// Fills a club's or nation's list of kit colour sets up to two entries (home
// and away), each made from the colours the container shows now for that
// kit (the defaults where it has none) with style 0, so that changing one of
// them leaves the other as it looked. Records nothing and leaves the
// modified flag alone. True.
bool ensure_two_colour_pairs(TEAM_CONTAINER* container);

// COLOUR_DATA, one kit change as set_colour_pair takes it:
// the kit's place (char), the add flag (a new kit at the place), the
// remove flag (the kit at the place goes), the foreground, background and
// outline colours, and the style (char). With neither flag the kit at the
// place takes the colours and style.
TYPED_LIST make_colour_data(int32_t kit, bool add, bool remove, const DB_COLOUR_PAIR& colours);
