/*
 * Sends hand-written bytes through the lists of a language file and checks that they come back
 * unchanged, and that cut-off bytes are refused. Both tests draw on one table of cases: they put
 * the count of two before a case's entries and ask a new DATABASE_LANGUAGE for the list at the
 * case's place. The first test reads that section and writes it out again, while the second passes
 * the reading step to a shared check that supplies the shortened input.
 */
#include "database/code/records/competitions/award.h"
#include "database/code/records/world/city.h"
#include "database/code/records/world/continent.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/people/player_type.h"
#include "database/code/records/world/region.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/tests/world_record_test_support.h"

#include <gtest/gtest.h>

namespace {

// Two entries of each list of the world records, written by hand, as the
// language file's section holds them (u32 count, then the entries).
struct LIST_CASE {
    // The number get_list_in_section_order takes. It is not an index into the cases, which skip 1
    // and 4.
    int32_t place;
    const char* name;
    // Holds the entries alone; the tests put the count in front.
    BYTES entries;
};

BYTES two_name_entry(uint32_t id, std::u16string_view first, std::u16string_view second)
{
    // The bytes after the two texts differ, so writing one in the other's place would change the
    // output.
    return BYTE_BUILDER().u32(id).text(first).u8(1).text(second).u8(2).bytes;
}

std::vector<LIST_CASE> list_cases()
{
    // Empty texts are among the entries, as in Hull's second one. The second player type ends
    // after two zero bytes with no texts, while the first has two texts after its bytes.
    return {
        { 0, "city",
            BYTE_BUILDER().append(two_name_entry(1, u"Leeds", u"Loiner")).append(two_name_entry(2, u"Hull", u"")).bytes },
        { 2, "continent",
            BYTE_BUILDER()
                .u32(1).text(u"Europe").u8(1).text(u"EUR").text(u"European").text(u"Union").u8(0).text(u"U").u8(0).u8(1)
                .text(u"form")
                .u32(2).text(u"Asia").u8(0).text(u"ASI").text(u"Asian").text(u"").u8(0).text(u"").u8(0).u8(0)
                .bytes },
        { 3, "injury",
            BYTE_BUILDER().append(two_name_entry(5, u"Sprain", u"a sprain")).append(two_name_entry(6, u"Cut", u"a cut")).bytes },
        { 5, "award",
            BYTE_BUILDER().append(two_name_entry(7, u"Player", u"P")).append(two_name_entry(8, u"Team", u"T")).bytes },
        { 6, "stadium", BYTE_BUILDER().u32(9).text(u"Home Park").u8(1).u32(10).text(u"Away Park").u8(0).bytes },
        { 9, "region",
            BYTE_BUILDER().u32(11).text(u"Nordic").u8(1).text(u"Nordic").u32(12).text(u"").u8(0).bytes },
        { 10, "player type",
            BYTE_BUILDER().u32(1).u8(2).u8(2).text(u"keeper").text(u"keepers").u32(2).u8(0).u8(0).bytes },
        { 11, "media source",
            BYTE_BUILDER().append(two_name_entry(13, u"Gazette", u"The Gazette")).append(two_name_entry(14, u"Post", u"The Post")).bytes },
    };
}

TEST(WORLD_LANGUAGE_LISTS, every_list_reads_and_writes_the_same_bytes)
{
    for (const LIST_CASE& c : list_cases()) {
        const BYTES section = BYTE_BUILDER().u32(2).append(c.entries).bytes;
        DATABASE_LANGUAGE language(nullptr);
        LANGUAGE_ENTRY_LIST* list = language.get_list_in_section_order(c.place);
        // Stops the test here on null, since the next steps call through the pointer.
        ASSERT_NE(list, nullptr) << c.name;
        BYTES_STREAM input(section);
        ASSERT_TRUE(list->read(input)) << c.name;
        EXPECT_EQ(input.cursor, section.size()) << c.name;
        EXPECT_EQ(list->get_count(), 2) << c.name;
        BYTES_STREAM output;
        ASSERT_TRUE(list->write(output)) << c.name;
        EXPECT_EQ(output.bytes, section) << c.name;
    }
}

TEST(WORLD_LANGUAGE_LISTS, every_truncated_list_fails_to_read)
{
    for (const LIST_CASE& c : list_cases()) {
        const BYTES section = BYTE_BUILDER().u32(2).append(c.entries).bytes;
        SCOPED_TRACE(c.name);
        expect_every_prefix_refused(section, [&](BYTES_STREAM& input) {
            // A new language for each attempt keeps entries from an earlier prefix out of this
            // one.
            DATABASE_LANGUAGE language(nullptr);
            return language.get_list_in_section_order(c.place)->read(input);
        });
    }
}

} // namespace
