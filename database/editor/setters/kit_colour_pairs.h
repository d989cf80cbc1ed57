#pragma once
#include "database/code/forward.h"

// Fills a club's or nation's list of kit colour sets up to two entries (home
// and away), each made from the colours the container shows now for that
// kit (the defaults where it has none) with style 0, so that changing one of
// them leaves the other as it looked. Records nothing and leaves the
// modified flag alone: the kit colour edit that calls it does both. True.
bool ensure_two_colour_pairs(TEAM_CONTAINER* container);
