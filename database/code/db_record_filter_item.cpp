#include "database/code/db_record_filter_item.h"

DB_RECORD_FILTER_ITEM::~DB_RECORD_FILTER_ITEM() = default;

uint32_t DB_RECORD_FILTER_ITEM::get_filter_tag() const
{
    return FILTER_TAG;
}
