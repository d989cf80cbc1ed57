#pragma once
#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/tests/database_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

// In a namespace of their own, so that the test helpers of the same names
// in world_record_test_support.h stay different classes; the names are then
// brought in for the test files that include this header (the two headers
// do not go into one file).
namespace database_test_bytes {

// Little-endian bytes written by hand, field by field, for checking record
// stream forms against the format's own tables rather than against our
// writer.
class BYTE_BUILDER {
public:
    BYTE_BUILDER& u8(uint8_t value)
    {
        bytes.push_back(value);
        return *this;
    }
    BYTE_BUILDER& u16(uint16_t value) { return u8(uint8_t(value)).u8(uint8_t(value >> 8)); }
    BYTE_BUILDER& u32(uint32_t value) { return u16(uint16_t(value)).u16(uint16_t(value >> 16)); }
    // A date: u16 day of the year, u16 year.
    BYTE_BUILDER& date(uint16_t day, uint16_t year) { return u16(day).u16(year); }
    // A text: u32 count, then the count UTF-16 units and a 0 unit (nothing
    // after the count for the empty text). Latin-1 only.
    BYTE_BUILDER& text(const char* latin)
    {
        const uint32_t count = uint32_t(std::strlen(latin));
        u32(count);
        if (count == 0)
            return *this;
        for (uint32_t i = 0; i < count; ++i)
            u16(uint8_t(latin[i]));
        return u16(0);
    }
    // The identity every record body ends with.
    BYTE_BUILDER& identity(uint32_t table_index, uint32_t unique_id) { return u32(table_index).u32(unique_id); }
    BYTE_BUILDER& append(const BYTES& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }

    BYTES bytes;
};

// The bytes a record writes: its class byte 0 and then what it reads.
inline BYTES with_class_byte(const BYTES& body)
{
    BYTES written { 0 };
    written.insert(written.end(), body.begin(), body.end());
    return written;
}

// Reads a record of class RECORD from the bytes into position 0 of its
// table; the record, or null when the read failed (then it was deleted).
// Whether the read used up every byte goes to `all_read` when given.
template <typename RECORD>
RECORD* read_whole_record(DATABASE& database, const BYTES& bytes, bool server = true, bool* all_read = nullptr)
{
    BYTES_STREAM stream(bytes);
    RECORD* record = new RECORD;
    if (!record->read_from_database(&stream, true, &database, 0, 0, server)) {
        delete record;
        return nullptr;
    }
    if (all_read)
        *all_read = stream.cursor == bytes.size();
    return record;
}

// Every shorter prefix of a record's bytes fails to read and leaves the
// table without the record.
template <typename RECORD>
void expect_every_truncation_fails(DATABASE& database, const DATABASE_TABLE_BASE& table, const BYTES& bytes,
    bool server = true)
{
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "first " << length << " of " << bytes.size() << " bytes");
        BYTES_STREAM stream(BYTES(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        RECORD* record = new RECORD;
        EXPECT_FALSE(record->read_from_database(&stream, true, &database, 0, 0, server));
        EXPECT_EQ(table.get_count(), 0) << "a record read only in part is not put in its table";
        delete record;
    }
}

// The bytes a record writes.
template <typename RECORD>
BYTES written_bytes(const RECORD& record, bool server = true)
{
    BYTES_STREAM stream;
    EXPECT_TRUE(record.write_to_database(&stream, false, server));
    return stream.bytes;
}

// A writer that runs out of room at every point answers false.
template <typename RECORD>
void expect_every_short_write_fails(const RECORD& record, bool server = true)
{
    const BYTES whole = written_bytes(record, server);
    for (size_t limit = 0; limit < whole.size(); ++limit) {
        SCOPED_TRACE(testing::Message() << "room for " << limit << " of " << whole.size() << " bytes");
        BYTES_STREAM stream;
        stream.write_limit = limit;
        EXPECT_FALSE(record.write_to_database(&stream, false, server));
    }
}

// A database with its tables and a file version, for reading records.
class DATABASE_WITH_TABLES {
public:
    explicit DATABASE_WITH_TABLES(uint16_t version = 299)
    {
        database.create_tables();
        database.set_file_version(version);
    }

    DATABASE database;
};

} // namespace database_test_bytes

using namespace database_test_bytes;
