#pragma once
#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/records/language_entry.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

// Reads a record of class RECORD from the bytes as the loader does: its
// `parts`, then its place at `position` of its table (none when negative).
// The record, or null when the read failed (then it was deleted). How many
// bytes the read used goes to `used` when given.
template <typename RECORD>
RECORD* read_record_at(DATABASE& database, const BYTES& bytes, bool server, int32_t position, size_t* used = nullptr,
    RECORD_PARTS parts = RECORD_PARTS::WHOLE)
{
    BYTES_STREAM stream(bytes);
    RECORD_READER reader(stream, database.get_file_version(), record_file(server), &database);
    // Made and read through its base in one step, as a table's loader
    // does: the shape in which an optimiser that misjudges a new object's
    // type sends the read to the base's or drops it, which the optimised
    // build of these tests (optimised_record_read_tests) is there to catch.
    DATABASE_RECORD* made = new RECORD;
    const bool read = made->read_from_database(reader, parts);
    RECORD* record = static_cast<RECORD*>(made);
    if (!read || !place_in_home_table(*record, &database, 0, position)) {
        delete record;
        return nullptr;
    }
    if (used)
        *used = stream.cursor;
    return record;
}

// Reads a record of class RECORD from the bytes into position 0 of its
// table; the record, or null when the read failed (then it was deleted).
template <typename RECORD>
RECORD* read_whole_record(DATABASE& database, const BYTES& bytes, bool server = true)
{
    return read_record_at<RECORD>(database, bytes, server, 0);
}

// As read_whole_record, for bytes that hold the record and nothing more:
// the read uses every byte and the record stands at position 0 of its
// table.
template <typename RECORD>
RECORD* read_record_to_its_end(DATABASE& database, const BYTES& bytes, bool server = true)
{
    size_t used = 0;
    RECORD* record = read_record_at<RECORD>(database, bytes, server, 0, &used);
    if (record) {
        EXPECT_EQ(used, bytes.size()) << "the record was not read to its end";
        const DATABASE_TABLE_BASE* table = home_table_of(database, *record, 0);
        EXPECT_TRUE(table && table->get_record(0) == record) << "not put at its table's first position";
    }
    return record;
}

// Every shorter prefix of a record's bytes fails to read and leaves the
// table without the record.
template <typename RECORD>
void expect_every_truncation_fails(DATABASE& database, const DATABASE_TABLE_BASE& table, const BYTES& bytes,
    bool server = true)
{
    expect_every_prefix_refused(bytes, [&](BYTES_STREAM& stream) {
        RECORD* record = new RECORD;
        const bool read = read_placed(*record, stream, RECORD_PARTS::WHOLE, &database, 0, 0, record_file(server));
        EXPECT_EQ(table.get_count(), 0) << "a record read only in part is not put in its table";
        delete record;
        return read;
    });
}

// The bytes a record writes, without its class byte unless asked.
template <typename RECORD>
BYTES written_bytes(const RECORD& record, bool server = true, CLASS_BYTE_USE class_byte = CLASS_BYTE_USE::OMITTED)
{
    BYTES_STREAM stream;
    EXPECT_TRUE(write_record(record, stream, class_byte, record_file(server)));
    return stream.bytes;
}

// A writer that runs out of room at every point answers false.
template <typename RECORD>
void expect_every_short_write_fails(const RECORD& record, bool server = true,
    CLASS_BYTE_USE class_byte = CLASS_BYTE_USE::OMITTED)
{
    expect_every_short_room_refused(written_bytes(record, server, class_byte).size(),
        [&](BYTES_STREAM& stream) { return write_record(record, stream, class_byte, record_file(server)); });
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

// A test over a database that has its tables and reads the newest file
// version.
class DATABASE_TABLES_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.create_tables();
        database.set_file_version(299);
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
    expect_every_prefix_refused(bytes, [](BYTES_STREAM& stream) { return ENTRY().read_from_stream(&stream); });
    ENTRY entry;
    EXPECT_FALSE(entry.read_from_stream(nullptr));
    ASSERT_TRUE(read_entry(entry, bytes));
    expect_every_short_room_refused(bytes.size(), [&](BYTES_STREAM& stream) { return entry.write_to_stream(&stream); });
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
