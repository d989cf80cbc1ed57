/*
 * Keeps one record under two pointers that both setters replace together, so that a filter rule
 * reaches the database record after a tag comparison alone.
 */
#include "database/code/db_record_filter_item.h"

#include "database/code/database_record.h"

DB_RECORD_FILTER_ITEM::~DB_RECORD_FILTER_ITEM() = default;

uint32_t DB_RECORD_FILTER_ITEM::get_filter_tag() const
{
    return FILTER_TAG;
}

void DB_RECORD_FILTER_ITEM::set_record(const STRING_CLIENT* new_record)
{
    record = new_record;
    // A null argument gives null here too, so clearing the item clears both pointers.
    database_record = dynamic_cast<const DATABASE_RECORD*>(new_record);
}

void DB_RECORD_FILTER_ITEM::set_record(const DATABASE_RECORD* new_record)
{
    record = new_record;
    database_record = new_record;
}

const DATABASE_RECORD* DB_RECORD_FILTER_ITEM::record_of(const FILTERABLE& item)
{
    // Only this class answers the tag.
    if (item.get_filter_tag() != FILTER_TAG)
        return nullptr;
    return static_cast<const DB_RECORD_FILTER_ITEM&>(item).database_record;
}
