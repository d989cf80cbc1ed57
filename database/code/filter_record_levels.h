#pragma once
#include <cstdint>
#include <vector>

class DATABASE;
class FILTER_LIST;

// Filters kept inside the database (a human manager's stored lists) name
// their chosen records as the game does, by table index; in memory, and in
// filter files, a record rule names its record by unique id, so that it
// keeps naming the same record across saves and sorts. These translate a
// list's record rules between the two forms.
//
// A stored index that names no record, and a unique id whose record is
// gone, both become -1 (none chosen): the database has no other way to
// name them.

// After a load: table indices to unique ids.
void record_levels_to_unique_ids(FILTER_LIST& list, const DATABASE& database);

// For a save: unique ids to table indices; answers the levels as they were,
// for restore_record_levels once the list is written.
std::vector<int32_t> record_levels_to_table_indices(FILTER_LIST& list, const DATABASE& database);
void restore_record_levels(FILTER_LIST& list, const std::vector<int32_t>& levels);
