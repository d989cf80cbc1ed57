#pragma once
#include "database/code/filterable.h"
#include "tqos/text/forward.h"

#include <cstdint>

// FIXME: the record filters (their rules, the filter of each record type,
// the filter list and panels) come later; these are the least parts the
// choice lists of records need to ask a filter about a record.

// What a filter may consult besides the item; the lists hand an empty one.
class FILTER_CONTEXT {
public:
    virtual ~FILTER_CONTEXT();
};

// A filter of records.
class FILTER {
public:
    virtual ~FILTER();
    // Whether the item passes the filter's rules.
    virtual bool matches(const FILTERABLE& item, FILTER_CONTEXT& context) const = 0;
};

// A record as the choice lists hand it to a filter: its text interface and
// the list's display format word.
class DB_RECORD_FILTER_ITEM : public FILTERABLE {
public:
    static constexpr uint32_t FILTER_TAG = 0x64627263; // 'dbrc'

    DB_RECORD_FILTER_ITEM(const STRING_CLIENT* record, const char* format) : record(record), format(format) { }
    ~DB_RECORD_FILTER_ITEM() override;

    uint32_t get_filter_tag() const override;
    const STRING_CLIENT* get_record() const { return record; }
    // Empty when the list has none.
    const char* get_format() const { return format; }

private:
    const STRING_CLIENT* record;
    const char* format;
};
