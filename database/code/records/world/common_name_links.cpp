/*
 * Turns a link's stored indices into name records and defines the order the list is sorted and
 * searched by. A link starts as two bare indices and a flag, and link_references later resolves
 * them against the name tables. The comparisons work in both states: on the records once linked,
 * on the file indices before.
 */
#include "database/code/records/world/common_name_links.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/stored_fields.h"
#include "tqos/system/stream.h"

bool COMMON_NAME_LINK::read(INPUT_STREAM& stream)
{
    return read_part(*this, stream);
}

bool COMMON_NAME_LINK::link_references(DATABASE* database)
{
    // Without a database nothing is resolved, yet the answer is still true and both references
    // stay as they were.
    if (!database)
        return true;
    // The flag is a whole byte: any value but 0 means a first name.
    const DATABASE_TABLE_BASE* names = database->get_second_name_table();
    if (is_first_name != 0)
        names = database->get_first_name_table();
    // The stream holds the name index ahead of the flag that picks its table, so the table can be
    // chosen only after the whole link is read.
    link_people_reference(name, database, names);
    link_people_reference(common_name, database, database->get_common_name_table());
    return true;
}

bool COMMON_NAME_LINK::write(OUTPUT_STREAM& stream) const
{
    return write_part(*this, stream);
}

PERSON_NAME* COMMON_NAME_LINK::get_name() const
{
    return record_as<PERSON_NAME>(name.get());
}

PERSON_NAME* COMMON_NAME_LINK::get_common_name() const
{
    return record_as<PERSON_NAME>(common_name.get());
}

namespace {

template <typename VALUE>
int compare_values(VALUE a, VALUE b)
{
    // Compared rather than subtracted: with unsigned values 1 - 2 wraps to a large positive number
    // and would reverse the order.
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Linked references by the record's unique id and then its table index
// (none first); otherwise by the index the file holds.
int compare_references(const STORED_REFERENCE& a, const STORED_REFERENCE& b)
{
    const DATABASE_RECORD* first = a.get();
    const DATABASE_RECORD* second = b.get();
    if (!first || !second) {
        // Exactly one side is linked: a linked `a` against an unlinked `b` compares true with
        // false and gives 1, so the unlinked one goes first.
        if (first || second)
            return compare_values(first != nullptr, second != nullptr);
        return compare_values(a.get_file_index(), b.get_file_index());
    }
    const int by_id = compare_values(first->get_unique_id(), second->get_unique_id());
    if (by_id != 0)
        return by_id;
    return compare_values(first->get_table_index(), second->get_table_index());
}

} // namespace

int compare_common_name_link_names(const COMMON_NAME_LINK& a, const COMMON_NAME_LINK& b)
{
    // First names (a non-zero flag) before second names.
    const int by_kind = compare_values(a.is_first_name == 0, b.is_first_name == 0);
    // Only zero or non-zero counts, so flags 1 and 2 tie here and go on to the name, while 1
    // against 0 gives -1.
    if (by_kind != 0)
        return by_kind;
    return compare_references(a.name, b.name);
}

int compare_common_name_links(const COMMON_NAME_LINK& a, const COMMON_NAME_LINK& b)
{
    const int by_name = compare_common_name_link_names(a, b);
    if (by_name != 0)
        return by_name;
    return compare_references(a.common_name, b.common_name);
}
