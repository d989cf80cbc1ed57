/*
 * Follows one reference field through its life: read as a 32-bit index, linked to a record, and
 * written back as an index. The first cases drive the field alone, then against a small city
 * table, and the last ones go through the database, whose reference mode decides whether a field
 * links at all. Linking happens once, and a field linked to none differs from one not linked yet,
 * so is_linked and get are checked side by side. An index beyond the table is only noted while
 * linking and surfaces when the database is asked to report it.
 */
#include "database/code/references/stored_reference.h"

#include "database/code/records/world/city.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "database/code/tests/database_test_support.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// The field holds either an index read from a file or a linked record in one
// word; these cases pin down that neither is ever taken for the other.

namespace {

// Lowest byte first: 0x80000000 becomes 0, 0, 0, 0x80. Each cast keeps the low eight bits of the
// shifted value.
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
    // The values sit at the edges: 0, which could pass for a null pointer, both sides of the top
    // bit, and the reserved NONE.
    for (const uint32_t index : { 0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, STORED_REFERENCE::NONE }) {
        SCOPED_TRACE(index);
        BYTES_STREAM stream(little_endian(index));
        STORED_REFERENCE reference;
        ASSERT_TRUE(reference.read(stream));
        EXPECT_FALSE(reference.is_linked());
        EXPECT_EQ(reference.get(), nullptr) << "an index never passes for a record";
        EXPECT_EQ(reference.get_stored_index(), index);
        EXPECT_EQ(reference.get_file_index(), index);

        // A field that was never linked must write the bytes it read, so saving before the linking
        // pass loses nothing.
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
    // The 9 is there to be displaced: after set, the stored index is NONE and the file index is
    // the record's own 5, not 9.
    reference.set_stored_index(9);
    reference.set(&city);
    EXPECT_TRUE(reference.is_linked());
    EXPECT_EQ(reference.get(), &city);
    EXPECT_EQ(reference.get_stored_index(), STORED_REFERENCE::NONE);
    EXPECT_EQ(reference.get_file_index(), 5u);

    // Outside its table the record counts as none.
    city.set_table_index(-1);
    // The file index is taken from the record when asked for, not copied when linking, so the same
    // link now gives NONE instead of 5.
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
    // The two cities take indices 0 and 1, which makes 2 the first index beyond the table.
    ASSERT_TRUE(table.put_record_at(first, 0, true));
    ASSERT_TRUE(table.put_record_at(second, 1, true));

    STORED_REFERENCE at_one;
    at_one.set_stored_index(1);
    at_one.link(&table);
    EXPECT_EQ(at_one.get(), second);
    // A second pass leaves a linked field alone.
    at_one.link(nullptr);
    // Linking a fresh field with no table gives none, as the end of this test shows, so still
    // finding the second city proves the call was skipped.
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

// The database's two passes: a world field links in either, a person's or
// a name's only in the people pass; any other mode leaves both alone. An
// index beyond the table links as none and is reported by the database.
// While the people file is read, a world field links, and a person's or a
// name's links when its record is there.
TEST(STORED_REFERENCE, each_pass_links_only_its_own_fields_and_reports_an_index_beyond_the_table)
{
    // Neither value may match one of the named passes. BEYOND only has to lie outside a table that
    // holds a single city.
    constexpr uint8_t NO_PASS = 0;
    constexpr uint8_t UNKNOWN_PASS = 9;
    constexpr uint32_t BEYOND = 7;
    // linked and to_record are separate because a field can be linked and still name no record, as
    // happens for NONE and for an index beyond the table.
    struct CASE {
        const char* name;
        bool people;
        uint8_t pass;
        uint32_t index;
        bool linked;
        bool to_record;
        bool reported;
    };
    // NONE and BEYOND both end linked to none, and only the report tells them apart: naming none
    // is legitimate, index 7 in a table of one is an error. A people field with index 7 in the
    // main pass is not reported, because that pass does not look at it.
    const CASE cases[] = {
        { "world field outside a pass", false, NO_PASS, 0, false, false, false },
        { "world field in an unknown mode", false, UNKNOWN_PASS, 0, false, false, false },
        { "world field in the main pass", false, MAIN_FILE_REFERENCE_PASS, 0, true, true, false },
        { "world field in the people pass", false, PEOPLE_FILE_REFERENCE_PASS, 0, true, true, false },
        { "world field beyond its table", false, MAIN_FILE_REFERENCE_PASS, BEYOND, true, false, true },
        { "world field naming none", false, MAIN_FILE_REFERENCE_PASS, STORED_REFERENCE::NONE, true, false, false },
        { "people field in the main pass", true, MAIN_FILE_REFERENCE_PASS, 0, false, false, false },
        { "people field beyond its table in the main pass", true, MAIN_FILE_REFERENCE_PASS, BEYOND, false, false,
            false },
        { "people field in an unknown mode", true, UNKNOWN_PASS, 0, false, false, false },
        { "people field in the people pass", true, PEOPLE_FILE_REFERENCE_PASS, 0, true, true, false },
        { "people field beyond its table", true, PEOPLE_FILE_REFERENCE_PASS, BEYOND, true, false, true },
        { "people field naming none", true, PEOPLE_FILE_REFERENCE_PASS, STORED_REFERENCE::NONE, true, false, false },
        { "world field in the reading pass", false, PEOPLE_FILE_READING_PASS, 0, true, true, false },
        { "world field beyond its table in the reading pass", false, PEOPLE_FILE_READING_PASS, BEYOND, true, false,
            true },
        { "people field in the reading pass", true, PEOPLE_FILE_READING_PASS, 0, true, true, false },
        { "people field naming none in the reading pass", true, PEOPLE_FILE_READING_PASS, STORED_REFERENCE::NONE,
            true, false, false },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets its own database, so a bad reference noted in one cannot show up in the
        // next.
        DATABASE database;
        ASSERT_TRUE(database.create_tables());
        // The city gets index 0 in a new table. The same table serves world and people cases,
        // since the link function called makes the difference, not the type of record.
        CITY* city = append_new<CITY>(database.get_city_table());
        database.set_reference_mode(test.pass);
        STORED_REFERENCE reference;
        reference.set_stored_index(test.index);
        if (test.people)
            link_people_reference(reference, &database, database.get_city_table());
        else
            link_world_reference(reference, &database, database.get_city_table());
        EXPECT_EQ(reference.is_linked(), test.linked);
        EXPECT_EQ(reference.get(), test.to_record ? city : nullptr);
        // Checked for unlinked fields only, because linking gives up the stored index.
        if (!test.linked) {
            EXPECT_EQ(reference.get_stored_index(), test.index) << "an unlinked field keeps what it read";
        }
        // The link call returns nothing that is checked here. The bad index comes out through this
        // call, which answers true and fills the file error with the record number 4 and offset 12
        // handed to it.
        EXPECT_EQ(database.report_bad_reference("file", "block", 4, 12), test.reported);
        EXPECT_EQ(database.get_file_error().is_set(), test.reported);
        if (test.reported) {
            EXPECT_EQ(database.get_file_error().record, 4);
            EXPECT_EQ(database.get_file_error().offset, 12);
        }
    }
}

// With no database there is no mode to consult, so the field keeps its index 0 for a later pass.
// This differs from calling link with a null table, which settles the field as linked to none.
TEST(STORED_REFERENCE, without_a_database_a_field_is_left_alone)
{
    for (const bool people : { false, true }) {
        SCOPED_TRACE(people);
        STORED_REFERENCE reference;
        reference.set_stored_index(0);
        const DATABASE* none = nullptr;
        if (people)
            link_people_reference(reference, none, nullptr);
        else
            link_world_reference(reference, none, nullptr);
        EXPECT_FALSE(reference.is_linked());
        EXPECT_EQ(reference.get_stored_index(), 0u);
    }
}
