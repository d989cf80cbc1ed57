#include "database/code/filter.h"

FILTER_CONTEXT::~FILTER_CONTEXT() = default;

FILTER::~FILTER() = default;

DB_RECORD_FILTER_ITEM::~DB_RECORD_FILTER_ITEM() = default;

uint32_t DB_RECORD_FILTER_ITEM::get_filter_tag() const
{
    return FILTER_TAG;
}
