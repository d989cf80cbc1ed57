#include "database/code/references/stored_reference.h"
#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/database_table.h"
#include "tqos/system/stream.h"

static_assert(alignof(DATABASE_RECORD) >= 2, "a record's address leaves the lowest bit free for the index mark");

void STORED_REFERENCE::set(DATABASE_RECORD* target)
{
    word = word_of(target);
}

void STORED_REFERENCE::link(const DATABASE_TABLE_BASE* table)
{
    if (is_linked())
        return;
    DATABASE_RECORD* target = nullptr;
    // Compared unsigned: NONE and every index the table does not reach are
    // none, and get_record never sees a negative index.
    const uint32_t stored_index = get_stored_index();
    if (table && stored_index != NONE && stored_index < uint32_t(table->get_count()))
        target = table->get_record(int32_t(stored_index));
    set(target);
}

// An index the file holds that its table cannot reach is told to the
// database before it links as none: a file that names a record it does not
// hold is damaged, and the load reports it.
void link_checked_reference(STORED_REFERENCE& reference, const DATABASE* database,
    const DATABASE_TABLE_BASE* table)
{
    const uint32_t index = reference.get_stored_index();
    if (!reference.is_linked() && index != STORED_REFERENCE::NONE
        && (!table || index >= uint32_t(table->get_count())))
        database->note_bad_reference(index, table);
    reference.link(table);
}

void link_or_defer_people_reference(STORED_REFERENCE& reference, const DATABASE* database,
    const DATABASE_TABLE_BASE* table, PEOPLE_LINK kind)
{
    // At once when the target is there (a name, a person read already) or
    // there is none; an index beyond the table waits as well, so that the
    // person reported for it is the first in table order, not in the file's.
    const uint32_t index = reference.get_stored_index();
    if (table
        && (index == STORED_REFERENCE::NONE
            || (index < uint32_t(table->get_count()) && table->get_record(int32_t(index)))))
        reference.link(table);
    else
        database->defer_people_link(reference, table, kind);
}

DATABASE_RECORD* record_at_message_index(const DATABASE_TABLE_BASE* table, int32_t index)
{
    if (!table || index < 0 || index >= table->get_count())
        return nullptr;
    return table->get_record(index);
}

int32_t message_index_of(const DATABASE_RECORD* record)
{
    if (!record || record->get_table_index() < 0)
        return -1;
    return record->get_table_index();
}
