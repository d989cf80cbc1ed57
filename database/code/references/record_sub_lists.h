#pragma once
#include "database/code/forward.h"
#include "database/code/llist.h"
#include "tqos/containers/array.h"

#include <cstdint>

// Small operations of the editor on the lists that records keep.

// Takes the first occurrence of the team out of the list, keeping the
// order of the rest; the team itself is not deleted. False when the list
// does not hold it.
bool remove_team_from_list(ARRAY<TEAM*, int8_t>& list, TEAM* team);

// Deletes every item of the list and its nodes; the list ends empty.
template <typename T>
void delete_linked_list(LLIST<T>& list)
{
    list.clear();
}
