/*
 * Finds a team in a list by pointer equality and removes that one entry.
 */
#include "database/code/references/record_sub_lists.h"

#include "tqos/containers/finder.h"

bool remove_team_from_list(ARRAY<TEAM*, int8_t>& list, TEAM* team)
{
    if (!list.has_block())
        return false;
    const int32_t found = list.find(EQUALITY_FINDER<TEAM*>(team));
    if (found < 0)
        return false;
    // The narrowing fits, since the list's own index type is int8_t.
    list.remove(int8_t(found), /*delete_removed=*/false, /*keep_order=*/true);
    return true;
}
