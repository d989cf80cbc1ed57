#pragma once
#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/records/language_entry.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

// Reads a record of class RECORD from the bytes into position 0 of its
// table; the record, or null when the read failed (then it was deleted).
// Whether the read used up every byte goes to `all_read` when given.
template <typename RECORD>
RECORD* read_whole_record(DATABASE& database, const BYTES& bytes, bool server = true, bool* all_read = nullptr)
{
    BYTES_STREAM stream(bytes);
    RECORD* record = new RECORD;
    if (!read_placed(*record, stream, RECORD_PARTS::WHOLE, &database, 0, 0, record_file(server))) {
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
        EXPECT_FALSE(read_placed(*record, stream, RECORD_PARTS::WHOLE, &database, 0, 0, record_file(server)));
        EXPECT_EQ(table.get_count(), 0) << "a record read only in part is not put in its table";
        delete record;
    }
}

// The bytes a record writes.
template <typename RECORD>
BYTES written_bytes(const RECORD& record, bool server = true)
{
    BYTES_STREAM stream;
    EXPECT_TRUE(write_record(record, stream, CLASS_BYTE_USE::OMITTED, record_file(server)));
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
        EXPECT_FALSE(write_record(record, stream, CLASS_BYTE_USE::OMITTED, record_file(server)));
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

// The language-file entry read from bytes; its answer.
inline bool read_entry(LANGUAGE_ENTRY& entry, const BYTES& bytes)
{
    BYTES_STREAM stream(bytes);
    const bool read = entry.read_from_stream(&stream);
    if (read) {
        EXPECT_EQ(stream.cursor, bytes.size()) << "the entry was not read to its end";
    }
    return read;
}

inline BYTES entry_bytes(const LANGUAGE_ENTRY& entry)
{
    BYTES_STREAM stream;
    EXPECT_TRUE(entry.write_to_stream(&stream));
    return stream.bytes;
}

// An entry read from its bytes, which it writes back unchanged.
template <typename ENTRY>
ENTRY entry_read_from(const BYTES& bytes)
{
    ENTRY entry;
    EXPECT_TRUE(read_entry(entry, bytes));
    EXPECT_EQ(entry_bytes(entry), bytes) << "the entry does not write back what it read";
    return entry;
}

// The bytes of the entry a record gives when its language is saved.
template <typename ENTRY, typename RECORD>
BYTES entry_bytes_taken_from(const RECORD* record)
{
    ENTRY saved;
    saved.set_from_record(record);
    return entry_bytes(saved);
}

// Applies the entry read from `bytes`, whose id no record has: the apply
// still succeeds (the caller checks that no record changed).
template <typename ENTRY>
void apply_entry_of_no_record(DATABASE& database, const BYTES& bytes)
{
    ENTRY missing;
    ASSERT_TRUE(read_entry(missing, bytes));
    EXPECT_TRUE(missing.apply_to_database(&database));
}

// Every proper prefix of an entry fails to read, every refused byte fails
// the write, and a missing stream fails both.
template <typename ENTRY>
void expect_entry_failures_reported(const BYTES& bytes)
{
    for (size_t length = 0; length < bytes.size(); ++length) {
        ENTRY entry;
        BYTES_STREAM stream(BYTES(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        EXPECT_FALSE(entry.read_from_stream(&stream)) << "an entry cut to " << length << " bytes was read";
    }
    ENTRY entry;
    EXPECT_FALSE(entry.read_from_stream(nullptr));
    ASSERT_TRUE(read_entry(entry, bytes));
    for (size_t limit = 0; limit < bytes.size(); ++limit) {
        BYTES_STREAM stream;
        stream.write_limit = limit;
        EXPECT_FALSE(entry.write_to_stream(&stream)) << "entry write cut at " << limit;
    }
    EXPECT_FALSE(entry.write_to_stream(nullptr));
}

// The names these helpers were first reached by, for the tests that still
// name them so.
namespace database_test_bytes {
using ::BYTE_BUILDER;
using ::DATABASE_WITH_TABLES;
using ::expect_every_short_write_fails;
using ::expect_every_truncation_fails;
using ::read_whole_record;
using ::with_class_byte;
using ::written_bytes;
} // namespace database_test_bytes
