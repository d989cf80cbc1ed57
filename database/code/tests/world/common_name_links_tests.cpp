/*
 * Tests the small record that ties a first or second name to a common name, from its nine bytes
 * through linking to sorting and searching. The flag byte decides which name table the first index
 * belongs to, so it must be read before the link is resolved. The NAME_TABLES fixture fills the
 * three tables and sets the people pass, and its linked method makes links the way a file does, by
 * reading bytes and then resolving them. The sort order matters because the search by name alone
 * relies on it.
 */
#include "database/code/records/world/common_name_links.h"

#include "database/code/database.h"
#include "database/code/records/people/person_names.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Uses EXPECT and not ASSERT because a fatal assertion needs a function that returns void. After a
// failed write, the bytes written so far are still returned.
BYTES link_bytes(const COMMON_NAME_LINK& link)
{
    BYTES_STREAM stream;
    EXPECT_TRUE(link.write(stream));
    return stream.bytes;
}

// A database whose three name tables hold `count` names each; the ids
// are 100+i for first names, 200+i for second names and 300+i for common
// names.
class NAME_TABLES : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each table gets five records at indexes 0 to 4. The ids start at a different hundred in
        // each, so an id alone tells both the table and the index: 203 is index 3 of the second
        // names.
        for (int32_t i = 0; i < 5; ++i) {
            auto* first = new PERSON_FIRST_NAME(STRING("first"), 0, nullptr);
            first->set_unique_id(100 + i);
            database.get_first_name_table()->append_record(first);
            auto* second = new PERSON_SECOND_NAME(STRING("second"), 0, nullptr);
            second->set_unique_id(200 + i);
            database.get_second_name_table()->append_record(second);
            auto* common = new PERSON_COMMON_NAME(STRING("common"), 0, nullptr);
            common->set_unique_id(300 + i);
            database.get_common_name_table()->append_record(common);
        }
        // Links are resolved only in this pass; a test for another pass must change the mode
        // before it calls linked.
        database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    }

    COMMON_NAME_LINK linked(uint32_t name, uint8_t is_first_name, uint32_t common)
    {
        BYTES_STREAM stream(BYTE_BUILDER().u32(name).u8(is_first_name).u32(common).bytes);
        COMMON_NAME_LINK link;
        EXPECT_TRUE(link.read(stream));
        link.link_references(&fresh.database);
        return link;
    }

    DATABASE_WITH_TABLES fresh;
    // Another name for the database inside fresh, not a copy, so a mode set through it also holds
    // for linked.
    DATABASE& database = fresh.database;
};

} // namespace

TEST(COMMON_NAME_LINK, reads_and_writes_name_flag_and_common_name)
{
    const BYTES bytes = BYTE_BUILDER()
                            .u32(3) // name
                            .u8(1) // a first name
                            .u32(0x01020304) // common name
                            .bytes;
    COMMON_NAME_LINK link;
    ASSERT_TRUE(read_all_of(link, bytes));
    EXPECT_EQ(link.name.get_stored_index(), 3u);
    EXPECT_EQ(link.is_first_name, 1);
    // Four different bytes, so a swapped byte order would show. The link is never resolved here,
    // so it doesn't matter that no table reaches that far.
    EXPECT_EQ(link.common_name.get_stored_index(), 0x01020304u);
    EXPECT_EQ(link_bytes(link), bytes) << "unlinked, it writes back what it read";

    expect_every_prefix_refused(bytes, [](BYTES_STREAM& short_stream) {
        COMMON_NAME_LINK cut;
        return cut.read(short_stream);
    });
    expect_every_short_room_refused(bytes.size(), [&](BYTES_STREAM& short_room) { return link.write(short_room); });
}

TEST(COMMON_NAME_LINK, flag_byte_above_127_stays_a_first_name)
{
    // As a signed byte 0x80 would be -128. The field keeps it as 128 and writes the same byte
    // back, without reducing it to 1.
    COMMON_NAME_LINK link;
    BYTES_STREAM stream(BYTE_BUILDER().u32(0).u8(0x80).u32(0).bytes);
    ASSERT_TRUE(link.read(stream));
    EXPECT_EQ(link.is_first_name, 0x80);
    EXPECT_EQ(link_bytes(link), BYTE_BUILDER().u32(0).u8(0x80).u32(0).bytes);
}

TEST(COMMON_NAME_LINK, new_link_writes_none_for_both_names)
{
    const COMMON_NAME_LINK link;
    EXPECT_EQ(link.is_first_name, 0);
    EXPECT_EQ(link.get_name(), nullptr);
    EXPECT_EQ(link_bytes(link), BYTE_BUILDER().u32(0xFFFFFFFF).u8(0).u32(0xFFFFFFFF).bytes);
}

TEST_F(NAME_TABLES, second_name_index_links_in_the_second_name_table)
{
    const COMMON_NAME_LINK second = linked(3, 0, 1);
    ASSERT_NE(second.get_name(), nullptr);
    EXPECT_EQ(second.get_name()->get_unique_id(), 203) << "the fourth second name, not the fourth first name";
    EXPECT_EQ(second.get_common_name()->get_unique_id(), 301);

    const COMMON_NAME_LINK first = linked(3, 1, 4);
    EXPECT_EQ(first.get_name()->get_unique_id(), 103);
    EXPECT_EQ(first.get_common_name()->get_unique_id(), 304);
    // Once linked, the link writes the table indexes of its records, which are the same 3 and 4
    // that were read.
    EXPECT_EQ(link_bytes(first), BYTE_BUILDER().u32(3).u8(1).u32(4).bytes);
}

TEST_F(NAME_TABLES, null_or_unreachable_index_links_to_none_and_writes_none)
{
    // The tables end at index 4, so 5 is the first index out of reach. It is written back as none,
    // so the number read is lost after linking, while the flag stays 1.
    const COMMON_NAME_LINK beyond = linked(5, 1, 0xFFFFFFFF);
    EXPECT_EQ(beyond.get_name(), nullptr);
    EXPECT_EQ(beyond.get_common_name(), nullptr);
    EXPECT_EQ(link_bytes(beyond), BYTE_BUILDER().u32(0xFFFFFFFF).u8(1).u32(0xFFFFFFFF).bytes);
}

TEST_F(NAME_TABLES, links_only_in_the_people_pass)
{
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    const COMMON_NAME_LINK early = linked(1, 1, 1);
    EXPECT_FALSE(early.name.is_linked()) << "the names are not read yet";
    // The indexes survive a pass that doesn't link them, so they are still there for the people
    // pass.
    EXPECT_EQ(link_bytes(early), BYTE_BUILDER().u32(1).u8(1).u32(1).bytes);
}

TEST_F(NAME_TABLES, sorts_first_names_first_then_by_name_and_common_name)
{
    std::vector<COMMON_NAME_LINK> links = {
        linked(2, 0, 1),
        linked(4, 1, 0),
        linked(2, 0, 0),
        linked(0, 1, 3),
        linked(2, 0, 1), // the same as the first
        linked(1, 0, 2),
        linked(0, 1, 2),
    };
    // Run twice from different starting orders: the result is the same.
    std::vector<COMMON_NAME_LINK> reversed(links.rbegin(), links.rend());
    // The comparison gives a negative number, zero or a positive one; std::sort needs a plain
    // "comes before", hence the test for below zero.
    const auto by_order
        = [](const COMMON_NAME_LINK& a, const COMMON_NAME_LINK& b) { return compare_common_name_links(a, b) < 0; };
    std::sort(links.begin(), links.end(), by_order);
    std::sort(reversed.begin(), reversed.end(), by_order);

    struct KEY {
        int32_t name;
        int32_t common;
        bool operator==(const KEY&) const = default;
    };
    std::vector<KEY> keys;
    for (size_t i = 0; i < links.size(); ++i) {
        keys.push_back({ links[i].get_name()->get_unique_id(), links[i].get_common_name()->get_unique_id() });
        // Equal links may end up in either order, since std::sort isn't stable, so the two results
        // are compared by the ordering itself and not by which link came from where.
        EXPECT_EQ(compare_common_name_links(links[i], reversed[i]), 0) << i;
    }
    // The ids in the hundreds are first names and come before the second names in the 200s,
    // whatever the index: 104 stands before 201. Within one name the common name decides, as with
    // 302 before 303. All names in a table share one text here, so the text can't be what orders
    // them.
    const std::vector<KEY> expected = {
        { 100, 302 },
        { 100, 303 },
        { 104, 300 },
        { 201, 302 },
        { 202, 300 },
        { 202, 301 },
        { 202, 301 }, // equal links stand side by side
    };
    EXPECT_EQ(keys, expected);

    // The search key is the name alone.
    const COMMON_NAME_LINK key = linked(2, 0, 0xFFFFFFFF);
    const auto by_name
        = [](const COMMON_NAME_LINK& a, const COMMON_NAME_LINK& b) { return compare_common_name_link_names(a, b) < 0; };
    // A binary search needs links already sorted by name. The full order provides that, because it
    // compares the common name only between equal names. Of the three links for 202 the search
    // gives the first, the one with common name 300.
    const auto found = std::lower_bound(links.begin(), links.end(), key, by_name);
    ASSERT_NE(found, links.end());
    EXPECT_EQ(found->get_name()->get_unique_id(), 202);
    EXPECT_EQ(found->get_common_name()->get_unique_id(), 300);
    EXPECT_EQ(compare_common_name_link_names(*found, key), 0);
    // Index 3 of the second names is 203, which sorts after every link in the list, so the search
    // runs to the end.
    EXPECT_EQ(std::lower_bound(links.begin(), links.end(), linked(3, 0, 0), by_name), links.end());
}
