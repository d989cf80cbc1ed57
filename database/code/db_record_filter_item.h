#pragma once
#include "tqos/filters/filterable.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/text/forward.h"

#include <cstdint>

class DATABASE_RECORD;

// A record as a record list hands it to its filter: the record through its
// text interface, and the list's display format word, so that the rules
// that look at text see the text the list shows. A list makes one and
// changes only the record for each record it tests.
//
// The record is also kept as a database record, found once when it is
// set, so that the rules of a pass over a quarter of a million records
// need no cast of their own to reach it.
class DB_RECORD_FILTER_ITEM : public FILTERABLE {
public:
    static constexpr uint32_t FILTER_TAG = four_char_code("dbrc");

    DB_RECORD_FILTER_ITEM(const STRING_CLIENT* record, const char* format) : format(format) { set_record(record); }
    ~DB_RECORD_FILTER_ITEM() override;

    uint32_t get_filter_tag() const override;
    // Null for an item that holds no record.
    const STRING_CLIENT* get_record() const { return record; }
    // Null for an item that holds none, or a text client that is no record.
    const DATABASE_RECORD* get_database_record() const { return database_record; }
    void set_record(const STRING_CLIENT* new_record);
    void set_record(const DATABASE_RECORD* new_record);
    // Null or empty when the list has none.
    const char* get_format() const { return format; }

    // The database record of an item of this class, else null.
    static const DATABASE_RECORD* record_of(const FILTERABLE& item);

private:
    const STRING_CLIENT* record = nullptr;
    const DATABASE_RECORD* database_record = nullptr;
    const char* format;
};
