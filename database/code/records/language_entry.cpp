/*
 * Finds the record an entry belongs to by its unique id, and gives bounds-checked access to an
 * entry's one or two names and their genders.
 */
#include "database/code/records/language_entry.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/system/stream.h"

LANGUAGE_ENTRY::~LANGUAGE_ENTRY() = default;

DATABASE_RECORD* LANGUAGE_ENTRY::find_record_in(const DATABASE* database, int32_t record_type) const
{
    const DATABASE_TABLE_BASE* table = database ? database->get_table(record_type) : nullptr;
    return table ? table->find_record_by_id(unique_id) : nullptr;
}

// Any count but 2 becomes 1, so 0 or 5 gives one name and the count never exceeds the arrays.
NAME_LANGUAGE_ENTRY::NAME_LANGUAGE_ENTRY(int32_t name_count) : name_count(name_count == 2 ? 2 : 1) { }

NAME_LANGUAGE_ENTRY::~NAME_LANGUAGE_ENTRY() = default;

const STRING& NAME_LANGUAGE_ENTRY::get_name(int32_t index) const
{
    if (index < 0 || index >= name_count)
        return get_empty_string();
    return names[index];
}

STRING* NAME_LANGUAGE_ENTRY::get_name_field(int32_t index)
{
    // The limit is the entry's own count, not the array size: with one name, index 1 is refused.
    if (index < 0 || index >= name_count)
        return nullptr;
    return &names[index];
}

uint8_t NAME_LANGUAGE_ENTRY::get_name_gender(int32_t index) const
{
    if (index < 0 || index >= name_count)
        return 0;
    return genders[index];
}

void NAME_LANGUAGE_ENTRY::set_name(int32_t index, const STRING& name, uint8_t gender)
{
    if (index < 0 || index >= name_count)
        return;
    names[index] = name;
    genders[index] = gender;
}
