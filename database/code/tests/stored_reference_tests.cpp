#include "database/code/stored_reference.h"

#include "database/code/city.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// The field holds either an index read from a file or a linked record in one
// word; these cases pin down that neither is ever taken for the other.

namespace {

std::vector<uint8_t> little_endian(uint32_t value)
{
    return { uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24) };
}

} // namespace

TEST(STORED_REFERENCE, a_new_field_is_unlinked_and_names_none)
{
    const STORED_REFERENCE reference;
    EXPECT_FALSE(reference.is_linked());
    EXPECT_EQ(reference.get(), nullptr);
    EXPECT_EQ(reference.get_stored_index(), STORED_REFERENCE::NONE);
    EXPECT_EQ(reference.get_file_index(), STORED_REFERENCE::NONE);
}

TEST(STORED_REFERENCE, every_index_read_comes_back_unchanged_and_unlinked)
{
    for (const uint32_t index : { 0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, STORED_REFERENCE::NONE }) {
        SCOPED_TRACE(index);
        BYTES_STREAM stream(little_endian(index));
        STORED_REFERENCE reference;
        ASSERT_TRUE(reference.read(stream));
        EXPECT_FALSE(reference.is_linked());
        EXPECT_EQ(reference.get(), nullptr) << "an index never passes for a record";
        EXPECT_EQ(reference.get_stored_index(), index);
        EXPECT_EQ(reference.get_file_index(), index);

        BYTES_STREAM written;
        ASSERT_TRUE(reference.write(written));
        EXPECT_EQ(written.bytes, little_endian(index));
    }
}

TEST(STORED_REFERENCE, a_linked_record_writes_its_table_index)
{
    CITY city;
    city.set_table_index(5);
    STORED_REFERENCE reference;
    reference.set_stored_index(9);
    reference.set(&city);
    EXPECT_TRUE(reference.is_linked());
    EXPECT_EQ(reference.get(), &city);
    EXPECT_EQ(reference.get_stored_index(), STORED_REFERENCE::NONE);
    EXPECT_EQ(reference.get_file_index(), 5u);

    // Outside its table the record counts as none.
    city.set_table_index(-1);
    EXPECT_EQ(reference.get_file_index(), STORED_REFERENCE::NONE);

    // Linked to none is not the same as unlinked.
    reference.set(nullptr);
    EXPECT_TRUE(reference.is_linked());
    EXPECT_EQ(reference.get(), nullptr);
    EXPECT_EQ(reference.get_file_index(), STORED_REFERENCE::NONE);
}

TEST(STORED_REFERENCE, links_once_to_the_record_at_its_index)
{
    DATABASE_TABLE<CITY> table(RECORD_TYPE_CITY);
    CITY* first = new CITY;
    CITY* second = new CITY;
    ASSERT_TRUE(table.put_record_at(first, 0, true));
    ASSERT_TRUE(table.put_record_at(second, 1, true));

    STORED_REFERENCE at_one;
    at_one.set_stored_index(1);
    at_one.link(&table);
    EXPECT_EQ(at_one.get(), second);
    // A second pass leaves a linked field alone.
    at_one.link(nullptr);
    EXPECT_EQ(at_one.get(), second);

    // Beyond the table, none, and no table at all all link to none.
    for (const uint32_t index : { 2u, 0xFFFFFFFEu, STORED_REFERENCE::NONE }) {
        SCOPED_TRACE(index);
        STORED_REFERENCE reference;
        reference.set_stored_index(index);
        reference.link(&table);
        EXPECT_TRUE(reference.is_linked());
        EXPECT_EQ(reference.get(), nullptr);
    }
    STORED_REFERENCE without_table;
    without_table.set_stored_index(0);
    without_table.link(nullptr);
    EXPECT_TRUE(without_table.is_linked());
    EXPECT_EQ(without_table.get(), nullptr);
}
