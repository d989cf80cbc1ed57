/*
 * Presents the records of a table as a list of options, holding table indices rather than the
 * records. A rebuild walks the table's slots, drops the empty ones and those the filter rejects,
 * and keeps the remaining indices in index_map. Option text is rendered when an option is created,
 * and the option's id carries the table index, so the text can be refreshed later without the map.
 */
#include "database/code/database_list.h"

#include "database/code/database_record.h"
#include "database/code/db_record_filter_item.h"
#include "tqos/filters/filter.h"
#include "tqos/filters/filter_context.h"

DATABASE_LIST_BASE::DATABASE_LIST_BASE(DATABASE_TABLE_BASE* table, uint32_t list_id, const STRING& title,
    FILTER* filter, const char* format)
    : DATA_ITEM_LIST(list_id, title, format, filter), table(table)
{
}

DATABASE_LIST_BASE::~DATABASE_LIST_BASE() = default;

int32_t DATABASE_LIST_BASE::get_record_type() const
{
    return table->get_record_type();
}

int32_t DATABASE_LIST_BASE::get_table_index(int32_t position)
{
    prepare_entries();
    if (position < 0 || position >= int32_t(index_map.size()))
        return NONE;
    return index_map[size_t(position)];
}

void DATABASE_LIST_BASE::render_record(const DATABASE_RECORD& record, STRING& out) const
{
    const char* format = get_format();
    // An empty format is passed on as null. get_format() itself must not return null, because its
    // first character is read here.
    record.render(out, format[0] != '\0' ? format : nullptr);
}

void DATABASE_LIST_BASE::rebuild()
{
    const int32_t slots = table->get_count();
    clear_options();
    index_map.clear();
    index_map.reserve(size_t(slots));
    // One item and one context serve every record the filter is asked
    // about: only the record changes.
    const FILTER* filter = get_filter();
    DB_RECORD_FILTER_ITEM item(nullptr, get_format());
    FILTER_CONTEXT context;
    int32_t empty = 0;
    for (int32_t i = 0; i < slots; ++i) {
        const DATABASE_RECORD* record = table->get_record(i);
        if (!record) {
            ++empty;
            continue;
        }
        if (filter) {
            item.set_record(record);
            if (!filter->matches(item, context))
                continue;
        }
        index_map.push_back(i);
    }
    const int32_t entries = int32_t(index_map.size());
    if (entries > 0) {
        // One empty slot per entry; the options are made when asked for.
        set(nullptr, entries - 1, /*delete_replaced=*/false);
        set_capacity(entries);
    }
    // Counts occupied slots before filtering: with 10 slots, 2 of them empty, and 5 matches,
    // index_map has 5 entries and total_count is 8.
    total_count = slots - empty;
    set_stale(false);
}

void DATABASE_LIST_BASE::reset()
{
    DATA_ITEM_LIST::reset();
    index_map.clear();
    // clear() alone would keep the storage reserved by the last rebuild.
    index_map.shrink_to_fit();
    total_count = 0;
}

OPTION* DATABASE_LIST_BASE::create_option(int32_t position)
{
    const int32_t index = get_table_index(position);
    if (index == NONE)
        return nullptr;
    const DATABASE_RECORD* record = table->get_record(index);
    if (!record)
        return nullptr;
    OPTION* option = new OPTION;
    render_record(*record, option->text);
    option->id = record->get_table_index();
    option->enabled = 1;
    return option;
}

bool DATABASE_LIST_BASE::refresh_option_text(OPTION& option) const
{
    if (option.id < 0)
        return false;
    const DATABASE_RECORD* record = table->get_record(option.id);
    if (!record)
        return false;
    render_record(*record, option.text);
    return true;
}

// Swaps the selection from a table index to the record's unique id, or to NONE if the slot is
// empty. Pair it with current_from_unique_id(): a second call in a row would look up the id as an
// index.
void DATABASE_LIST_BASE::current_to_unique_id()
{
    if (current == NONE)
        return;
    const DATABASE_RECORD* record = table->get_record(current);
    current = record ? record->get_unique_id() : NONE;
}

void DATABASE_LIST_BASE::current_from_unique_id()
{
    if (current == NONE)
        return;
    if (const DATABASE_RECORD* record = table->find_record_by_id(current))
        current = record->get_table_index();
}
