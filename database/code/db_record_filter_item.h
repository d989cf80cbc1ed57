#pragma once
#include "tqos/filters/filterable.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/text/forward.h"

#include <cstdint>

// A record as a record list hands it to its filter: the record through its
// text interface, and the list's display format word, so that the rules
// that look at text see the text the list shows. A list makes one and
// changes only the record for each record it tests.
class DB_RECORD_FILTER_ITEM : public FILTERABLE {
public:
    static constexpr uint32_t FILTER_TAG = four_char_code("dbrc");

    DB_RECORD_FILTER_ITEM(const STRING_CLIENT* record, const char* format) : record(record), format(format) { }
    ~DB_RECORD_FILTER_ITEM() override;

    uint32_t get_filter_tag() const override;
    // Null for an item that holds no record.
    const STRING_CLIENT* get_record() const { return record; }
    void set_record(const STRING_CLIENT* new_record) { record = new_record; }
    // Null or empty when the list has none.
    const char* get_format() const { return format; }

private:
    const STRING_CLIENT* record;
    const char* format;
};
