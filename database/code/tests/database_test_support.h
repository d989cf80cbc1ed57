#pragma once
#include "database/code/database_record.h"
#include "database/code/references/database_record_reference.h"
#include "database/code/database_table.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/tests/test_support.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <string>
#include <vector>

// Shared by the database tests: a record whose answers a test sets, and
// small helpers for bytes and texts.

using BYTES = std::vector<uint8_t>;

inline std::u16string text_of(const STRING& text)
{
    return std::u16string(text.view());
}

// A record of no class of the game: its type, kind word, parent and
// related records are whatever the test sets; it knows the properties put
// into `own_properties`.
class TEST_RECORD : public DATABASE_RECORD {
public:
    TEST_RECORD() = default;
    explicit TEST_RECORD(int32_t id) : DATABASE_RECORD(id) { }

    int32_t get_record_type() const override { return record_type; }
    DATABASE_RECORD* get_geographic_parent(uint32_t) const override { return parent; }
    void add_related_references(TYPED_LIST& list) const override
    {
        for (const DATABASE_RECORD* record : related) {
            DATABASE_RECORD_REFERENCE reference;
            record->make_reference(reference);
            list.add_value(reference.to_property_value());
        }
    }
    bool omits_related_items() const override { return omits_related; }
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override
    {
        if (const TYPED_VALUE* own = own_properties.find(code)) {
            value = *own;
            return true;
        }
        return DATABASE_RECORD::get_property(code, value);
    }
    const char* get_kind_name() const override { return kind_name; }

    int32_t record_type = -1;
    DATABASE_RECORD* parent = nullptr;
    std::vector<const DATABASE_RECORD*> related;
    bool omits_related = false;
    PROPERTY_VALUE_LIST own_properties;
    const char* kind_name = "test";
};

inline TEST_RECORD* make_record(int32_t id)
{
    return new TEST_RECORD(id);
}

// The unique ids of a table's slots in order, -99 for an empty slot.
inline std::vector<int32_t> ids_of(const DATABASE_TABLE_BASE& table)
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < table.get_count(); ++i) {
        const DATABASE_RECORD* record = table.get_record(i);
        ids.push_back(record ? record->get_unique_id() : -99);
    }
    return ids;
}

// Whether every record's table index is its position.
inline bool indices_match_positions(const DATABASE_TABLE_BASE& table)
{
    for (int32_t i = 0; i < table.get_count(); ++i) {
        const DATABASE_RECORD* record = table.get_record(i);
        if (record && record->get_table_index() != i)
            return false;
    }
    return true;
}
