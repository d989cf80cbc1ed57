/*
 * Checks how a person's relationship list is read, linked, edited and written. Stream tests build
 * the bytes by hand, read them into a list, compare the entries as tuples and often write the list
 * back to compare the bytes. Linking comes after reading and takes two passes, the main file first
 * and then the people file, since person targets wait for the second. The editing tests start from
 * an empty list and look at types, levels and counts after each change. Those that need real
 * targets share a fixture with two clubs, two nations and two persons.
 */
#include "database/code/records/people/person_relationships.h"

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/record_bytes.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>


namespace {

// One entry as {target kind, type, level, extra, target word}.
using ENTRY = std::tuple<int, int, int, int, uint32_t>;

// Lays out one entry in stream order: four single bytes and a 32-bit word, 8 bytes in all. The
// tuple order must stay the same as in as_tuple, or expected and actual entries would no longer
// line up.
BYTE_BUILDER& entry_bytes(BYTE_BUILDER& out, const ENTRY& entry)
{
    return out.u8(uint8_t(std::get<0>(entry)))
        .u8(uint8_t(std::get<1>(entry)))
        .u8(uint8_t(std::get<2>(entry)))
        .u8(uint8_t(std::get<3>(entry)))
        .u32(std::get<4>(entry));
}

// Takes the target as a file index, not a pointer, so an entry compares the same before linking
// and when its target was not found. An entry with no target shows 0xFFFFFFFF.
ENTRY as_tuple(const RELATIONSHIP& entry)
{
    return { entry.target_kind, entry.type, entry.level, entry.extra, entry.get_target_file_index() };
}

// Keeps the list's own order. That matters to the tests, because some removals move the last entry
// into the gap.
std::vector<ENTRY> main_entries(const PERSON_RELATIONSHIPS& list)
{
    std::vector<ENTRY> out;
    for (int32_t i = 0; i < list.get_count(); ++i)
        out.push_back(as_tuple(*list.get_entry(i)));
    return out;
}

std::vector<ENTRY> secondary_entries(const PERSON_RELATIONSHIPS& list)
{
    std::vector<ENTRY> out;
    for (int32_t i = 0; i < list.get_secondary_count(); ++i)
        out.push_back(as_tuple(*list.get_secondary_entry(i)));
    return out;
}

// {type, level} of each entry, for the liking changes.
std::vector<std::pair<int, int>> types_and_levels(const PERSON_RELATIONSHIPS& list)
{
    // The extra byte and the target are left out, so a test that cares about them has to check
    // them separately.
    std::vector<std::pair<int, int>> out;
    for (int32_t i = 0; i < list.get_count(); ++i)
        out.emplace_back(list.get_entry(i)->type, list.get_entry(i)->level);
    return out;
}

// Two records per table make indexes 0 and 1 resolvable. Larger indexes in the linking tests, such
// as 5, 7 and 99, then lie beyond the tables.
class RELATIONSHIPS_WITH_DATABASE : public DATABASE_TABLES_TEST {
protected:
    void SetUp() override
    {
        DATABASE_TABLES_TEST::SetUp();
        for (int32_t i = 0; i < 2; ++i) {
            clubs[i] = append_new<CLUB>(database.get_club_table());
            nations[i] = append_new<NATION>(database.get_nation_table());
            persons[i] = append_new<PERSON>(database.get_person_table());
        }
    }

    void link_both_passes(PERSON_RELATIONSHIPS& list)
    {
        database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
        list.link_references(&database);
        database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
        list.link_references(&database);
    }

    CLUB* clubs[2] {};
    NATION* nations[2] {};
    PERSON* persons[2] {};
};

} // namespace

// [SECTION] Stream body

TEST(PERSON_RELATIONSHIPS, reads_hand_written_bytes_of_a_current_file)
{
    // A current file holds a count byte and the main entries, then a 32-bit count and the
    // secondary entries, and last the legacy byte. Here that is 1 + 16 + 4 + 8 + 1 = 30 bytes.
    BYTE_BUILDER bytes;
    bytes.u8(2);
    entry_bytes(bytes, { 1, 3, 80, 0, 4 });
    // The word has its high bit set and must come back whole, so it may not pass through a signed
    // or narrower type on the way.
    entry_bytes(bytes, { 53, 16, 7, 9, 0xCAFEF00D });
    bytes.u32(1);
    entry_bytes(bytes, { 2, 97, 100, 1, 0 });
    bytes.u8(0x85);

    BYTES_STREAM stream(bytes.bytes);
    PERSON_RELATIONSHIPS list;
    ASSERT_TRUE(list.read_from_stream(stream, 299));
    EXPECT_EQ(stream.cursor, bytes.bytes.size());
    EXPECT_EQ(main_entries(list), (std::vector<ENTRY> { { 1, 3, 80, 0, 4 }, { 53, 16, 7, 9, 0xCAFEF00D } }));
    EXPECT_EQ(secondary_entries(list), (std::vector<ENTRY> { { 2, 97, 100, 1, 0 } }));
    // The legacy byte is signed: 0x85 reads as -123.
    EXPECT_EQ(list.get_legacy_byte(), int8_t(0x85));

    BYTES_STREAM written;
    ASSERT_TRUE(list.write_to_stream(written));
    EXPECT_EQ(written.bytes, bytes.bytes) << "written back unchanged before linking";
}

TEST(PERSON_RELATIONSHIPS, an_empty_list_writes_three_empty_parts)
{
    PERSON_RELATIONSHIPS list;
    EXPECT_TRUE(list.is_empty());
    BYTES_STREAM stream;
    ASSERT_TRUE(list.write_to_stream(stream));
    // Six bytes: main count 0, a four-byte secondary count of 0, and 0xFF, which is the legacy
    // byte of a new list at -1.
    EXPECT_EQ(stream.bytes, BYTE_BUILDER().u8(0).u32(0).u8(0xFF).bytes);
}

TEST(PERSON_RELATIONSHIPS, a_file_before_277_moves_secondary_entries_and_the_legacy_byte_out)
{
    BYTE_BUILDER bytes;
    bytes.u8(5);
    // Types 97 and 98 are the ones that move to the secondary list. Type 69 ends up in neither
    // list: its extra byte, 42, becomes the legacy byte.
    entry_bytes(bytes, { 1, 97, 10, 0, 11 });
    entry_bytes(bytes, { 1, 3, 50, 0, 12 });
    entry_bytes(bytes, { 0, 69, 0, 42, 0xFFFFFFFF });
    entry_bytes(bytes, { 3, 98, 20, 0, 13 });
    entry_bytes(bytes, { 2, 7, 100, 0, 14 });
    // What follows belongs to the next part: no secondary count is read.
    bytes.u8(0xEE);

    BYTES_STREAM stream(bytes.bytes);
    PERSON_RELATIONSHIPS list;
    ASSERT_TRUE(list.read_from_stream(stream, 276));
    // One byte short of the end: the 0xEE has to be left for whoever reads next.
    EXPECT_EQ(stream.cursor, bytes.bytes.size() - 1);
    // Walked from the last: the 98 goes first (the 7 swaps into its
    // place), then the 69 (the 7 again), then the 97 (the 7 once more).
    EXPECT_EQ(main_entries(list), (std::vector<ENTRY> { { 2, 7, 100, 0, 14 }, { 1, 3, 50, 0, 12 } }));
    // The backward walk also explains this order: the 98 stood later in the file and is therefore
    // moved out before the 97.
    EXPECT_EQ(secondary_entries(list), (std::vector<ENTRY> { { 3, 98, 20, 0, 13 }, { 1, 97, 10, 0, 11 } }));
    EXPECT_EQ(list.get_legacy_byte(), 42);
}

TEST(PERSON_RELATIONSHIPS, the_version_gate_is_277)
{
    for (uint16_t version : { 276, 277 }) {
        BYTE_BUILDER bytes;
        bytes.u8(1);
        entry_bytes(bytes, { 1, 97, 10, 0, 11 });
        // The tail exists from 277 on. The cursor check then shows both sides of the gate: 276
        // stops after the entry, and 277 reads five bytes more.
        if (version >= 277)
            bytes.u32(0).u8(0xFF);
        BYTES_STREAM stream(bytes.bytes);
        PERSON_RELATIONSHIPS list;
        ASSERT_TRUE(list.read_from_stream(stream, version));
        EXPECT_EQ(stream.cursor, bytes.bytes.size()) << version;
        // The same type 97 entry stays in the main list at 277 but moves to the secondary one at
        // 276.
        EXPECT_EQ(list.get_count(), version >= 277 ? 1 : 0) << version;
        EXPECT_EQ(list.get_secondary_count(), version >= 277 ? 0 : 1) << version;
    }
}

TEST(PERSON_RELATIONSHIPS, every_truncation_fails)
{
    BYTE_BUILDER bytes;
    bytes.u8(1);
    entry_bytes(bytes, { 1, 3, 80, 0, 4 });
    bytes.u32(1);
    entry_bytes(bytes, { 2, 97, 100, 1, 0 });
    bytes.u8(3);
    // The whole body is 1 + 8 + 4 + 8 + 1 = 22 bytes, so lengths 0 to 21 are tried. The cuts fall
    // inside entries, inside the secondary count and just before the legacy byte.
    for (size_t length = 0; length < bytes.bytes.size(); ++length) {
        BYTES_STREAM stream(BYTES(bytes.bytes.begin(), bytes.bytes.begin() + std::ptrdiff_t(length)));
        PERSON_RELATIONSHIPS list;
        EXPECT_FALSE(list.read_from_stream(stream, 299)) << length;
    }
}

TEST(PERSON_RELATIONSHIPS, a_count_byte_above_127_fails_the_read_instead_of_losing_step)
{
    REPORT_CAPTURE reports;
    // The bytes after the count form a valid empty tail, so the count is the one thing wrong. 0x80
    // is 128, one more than a signed byte can hold.
    BYTES_STREAM stream(BYTE_BUILDER().u8(0x80).u32(0).u8(0xFF).bytes);
    PERSON_RELATIONSHIPS list;
    EXPECT_FALSE(list.read_from_stream(stream, 299));
    EXPECT_EQ(reports.boxes.size(), 1u);
}

TEST(PERSON_RELATIONSHIPS, a_short_write_fails_at_every_point)
{
    PERSON_RELATIONSHIPS list;
    list.add_default_entry();
    // A secondary entry is added so that both lists have something to write, and the short rooms
    // also run out inside the secondary part.
    RELATIONSHIP secondary;
    secondary.type = 98;
    list.add_secondary_entry(secondary);
    BYTES_STREAM whole;
    ASSERT_TRUE(list.write_to_stream(whole));
    expect_every_short_room_refused(whole.bytes.size(), [&](BYTES_STREAM& stream) {
        return list.write_to_stream(stream);
    });
}

// [SECTION] Linking

TEST_F(RELATIONSHIPS_WITH_DATABASE, an_entry_whose_target_does_not_resolve_is_kept_and_written_as_read)
{
    // A target missing here (a person the reduced loading left out, a
    // record of a larger database) is no reason to lose the reference: the
    // entry has no target, and saving writes back the bytes it was read
    // with.
    BYTE_BUILDER bytes;
    bytes.u8(5);
    entry_bytes(bytes, { 3, 1, 60, 0, 1 });  // person 1
    entry_bytes(bytes, { 3, 2, 30, 5, 99 }); // person index beyond the table
    entry_bytes(bytes, { 1, 3, 70, 0, 7 });  // club index beyond the table
    entry_bytes(bytes, { 51, 40, 1, 0, 0x12345678 });
    // The word is already 0xFFFFFFFF because linking clears it for such a kind. Any other value
    // would be lost, and the byte comparison at the end would fail.
    entry_bytes(bytes, { 7, 18, 2, 0, 0xFFFFFFFF }); // a kind with no table
    bytes.u32(1);
    entry_bytes(bytes, { 2, 97, 100, 0, 5 }); // nation beyond the table
    bytes.u8(0xFF);
    BYTES_STREAM stream(bytes.bytes);
    PERSON_RELATIONSHIPS list;
    ASSERT_TRUE(list.read_from_stream(stream, 299));

    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    // The list answers true although several targets are missing. A single entry answers false in
    // that case, as the next test shows.
    EXPECT_TRUE(list.link_references(&database));
    EXPECT_EQ(list.get_entry(0)->get_target(), nullptr) << "people wait for the people-file pass";
    EXPECT_EQ(list.get_entry(0)->get_target_file_index(), 1u);
    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    EXPECT_TRUE(list.link_references(&database));

    ASSERT_EQ(list.get_count(), 5) << "no entry is dropped for a missing target";
    ASSERT_EQ(list.get_secondary_count(), 1);
    EXPECT_EQ(list.get_entry(0)->get_target(), persons[1]);
    EXPECT_EQ(list.get_entry(1)->get_target(), nullptr);
    EXPECT_EQ(as_tuple(*list.get_entry(1)), (ENTRY { 3, 2, 30, 5, 99 }));
    EXPECT_EQ(list.get_entry(2)->get_target(), nullptr);
    EXPECT_EQ(as_tuple(*list.get_entry(2)), (ENTRY { 1, 3, 70, 0, 7 }));
    // Kind 51 carries a plain number in its word, so linking must not take it for an index.
    EXPECT_EQ(list.get_entry(3)->get_plain_value(), 0x12345678u);
    EXPECT_EQ(list.get_entry(4)->get_target(), nullptr);
    EXPECT_EQ(list.get_secondary_entry(0)->get_target(), nullptr);

    BYTES_STREAM written;
    ASSERT_TRUE(list.write_to_stream(written));
    // Covers both ways of saving: the found person is turned back into index 1, and the missing
    // ones keep the index they were read with.
    EXPECT_EQ(written.bytes, bytes.bytes);
}

TEST_F(RELATIONSHIPS_WITH_DATABASE, a_single_entry_answers_false_for_a_missing_target_and_keeps_its_index)
{
    // A club's list drops the entries whose link answers false: the answer
    // stays, whatever the entry keeps.
    struct CASE {
        const char* name;
        ENTRY entry;
        bool answer;
    };
    const CASE cases[] = {
        { "person found", { 3, 1, 60, 0, 1 }, true },
        { "person beyond the table", { 3, 2, 30, 5, 99 }, false },
        { "club beyond the table", { 1, 3, 70, 0, 7 }, false },
        { "no target", { 1, 3, 70, 0, 0xFFFFFFFF }, false },
    };
    // The mode is set once for all cases. Persons are resolved in the people-file pass, so the
    // first case could not answer true in the main one.
    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.name);
        BYTE_BUILDER bytes;
        entry_bytes(bytes, one.entry);
        BYTES_STREAM stream(bytes.bytes);
        RELATIONSHIP entry;
        ASSERT_TRUE(entry.read_from_stream(stream));
        EXPECT_EQ(entry.link_references(&database), one.answer);
        BYTES_STREAM written;
        ASSERT_TRUE(entry.write_to_stream(written));
        // Whatever the answer, the entry writes the bytes it was read from, including the index of
        // a target that was not found.
        EXPECT_EQ(written.bytes, bytes.bytes);
    }

    // A kind that names no table has no target to keep: it loses its word.
    BYTE_BUILDER unknown;
    entry_bytes(unknown, { 7, 18, 2, 0, 42 });
    BYTES_STREAM stream(unknown.bytes);
    RELATIONSHIP entry;
    ASSERT_TRUE(entry.read_from_stream(stream));
    // Here the answer is true although nothing was resolved: without a table there is nothing to
    // miss. The 42 gives way to 0xFFFFFFFF.
    EXPECT_TRUE(entry.link_references(&database));
    EXPECT_EQ(entry.get_target_file_index(), 0xFFFFFFFFu);
}

// [SECTION] Adding and the limit

TEST(PERSON_RELATIONSHIPS, adding_past_127_entries_is_refused_with_a_warning)
{
    REPORT_CAPTURE reports;
    PERSON_RELATIONSHIPS list;
    // 127 is the most the count byte can carry, since a read refuses anything above it.
    for (int32_t i = 0; i < 127; ++i)
        ASSERT_TRUE(list.add_default_entry());
    EXPECT_TRUE(reports.boxes.empty());
    EXPECT_FALSE(list.add_default_entry());
    EXPECT_FALSE(list.add_entry(nullptr, 7, 100, RELATIONSHIP::KIND_NATION));
    EXPECT_FALSE(list.add_team_entry(nullptr, 1, 1));
    // No result is tested for this call, so its refusal shows in the unchanged count and in the
    // fourth report below.
    list.set_team_key_entry(nullptr, 3, 25, 0);
    EXPECT_EQ(list.get_count(), 127);
    EXPECT_EQ(reports.boxes.size(), 4u);

    BYTES_STREAM stream;
    ASSERT_TRUE(list.write_to_stream(stream));
    BYTES_STREAM back(stream.bytes);
    PERSON_RELATIONSHIPS read;
    ASSERT_TRUE(read.read_from_stream(back, 299));
    EXPECT_EQ(read.get_count(), 127) << "a full list reads back whole";
}

TEST(PERSON_RELATIONSHIPS, team_and_default_entries)
{
    PERSON_RELATIONSHIPS list;
    list.add_team_entry(nullptr, 5, 1);
    list.add_team_entry(nullptr, 6, 0);
    list.add_default_entry();
    // The last argument of add_team_entry picks the type, 1 for type 11 and 0 for type 12, and the
    // middle one is the level. A null team leaves the target word at 0xFFFFFFFF.
    const std::vector<ENTRY> expected {
        { 4, 11, 5, 0, 0xFFFFFFFF },
        { 4, 12, 6, 0, 0xFFFFFFFF },
        { 0, 10, 100, 0, 0xFFFFFFFF },
    };
    EXPECT_EQ(main_entries(list), expected);
    EXPECT_EQ(list.count_team_entries(), 2);
    int32_t kind = 0;
    // The kind comes back through the pointer: 16 for the type 12 entry and 1 for the type 11
    // entry. The index runs over the team entries, and the default entry is not among them.
    list.get_team_entry(1, &kind);
    EXPECT_EQ(kind, 16);
    list.get_team_entry(0, &kind);
    EXPECT_EQ(kind, 1);
    EXPECT_TRUE(list.has_default_entry());
}

// [SECTION] Liking changes

TEST_F(RELATIONSHIPS_WITH_DATABASE, liking_changes_cancel_favourite_against_disliked)
{
    using LEVELS = std::vector<std::pair<int, int>>;
    struct CASE {
        const char* name;
        int favourite; // 0: no favourite entry
        int disliked;  // 0: no disliked entry
        bool add_favourite;
        int amount;
        LEVELS expected;
    };
    // Type 3 is the favourite and type 4 the disliked entry. The change is applied to its own side
    // first and the two sides are then set off: 60 + 10 = 70 against 40 leaves favourite 30, and
    // 10 + 10 = 20 against 40 leaves disliked 20. A tie removes both. In the second case 30 - 50 =
    // -20 turns the favourite into a disliked 20.
    const CASE cases[] = {
        { "favourite 30, disliked by 30: both gone", 30, 0, false, 30, {} },
        { "favourite 30, disliked by 50: disliked 20", 30, 0, false, 50, { { 4, 20 } } },
        { "favourite 30, disliked by 10: favourite 20", 30, 0, false, 10, { { 3, 20 } } },
        { "favourite 90 raised by 40 is capped at 100", 90, 0, true, 40, { { 3, 100 } } },
        { "nothing: a new favourite", 0, 0, true, 25, { { 3, 25 } } },
        { "favourite 10 with disliked 40 raised by 30: equal, both gone", 10, 40, true, 30, {} },
        { "favourite 10 with disliked 40 raised by 10: disliked 20", 10, 40, true, 10, { { 4, 20 } } },
        { "favourite 60 with disliked 40 raised by 10: favourite 30", 60, 40, true, 10, { { 3, 30 } } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PERSON_RELATIONSHIPS list;
        if (c.favourite)
            list.add_entry(clubs[0], 3, int8_t(c.favourite), RELATIONSHIP::KIND_CLUB);
        if (c.disliked)
            list.add_entry(clubs[0], 4, int8_t(c.disliked), RELATIONSHIP::KIND_CLUB);
        if (c.add_favourite)
            list.add_favourite_club(clubs[0], int8_t(c.amount), 9);
        else
            list.add_disliked_club(clubs[0], int8_t(c.amount), 9);
        EXPECT_EQ(types_and_levels(list), c.expected);
        // Each change passes 9 as its note, so an extra of 0 shows that the club changes drop it.
        for (int32_t i = 0; i < list.get_count(); ++i)
            EXPECT_EQ(list.get_entry(i)->extra, 0) << "only the disliked-staff change keeps its note";
    }
}

TEST_F(RELATIONSHIPS_WITH_DATABASE, a_disliked_staff_entry_lowered_below_zero_becomes_a_favourite)
{
    PERSON_RELATIONSHIPS list;
    list.add_entry(persons[0], 2, 10, RELATIONSHIP::KIND_PERSON);
    list.add_favourite_staff(persons[0], 25, 7);
    // 10 - 25 = -15, so the disliked type 2 gives way to a favourite of type 1 at level 15, and
    // the list still holds one entry.
    EXPECT_EQ(types_and_levels(list), (std::vector<std::pair<int, int>> { { 1, 15 } }));
    EXPECT_EQ(list.get_entry(0)->extra, 0);
    EXPECT_EQ(list.get_staff_opinion(persons[0]), 15);

    list.add_disliked_staff(persons[1], 12, 7);
    ASSERT_EQ(list.get_count(), 2);
    EXPECT_EQ(list.get_entry(1)->extra, 7) << "the disliked-staff change keeps its note";
    // The opinion is signed: a favourite level counts as positive and a disliked one as negative.
    EXPECT_EQ(list.get_staff_opinion(persons[1]), -12);
    // A second dislike raises the same entry, 12 + 3 = 15, and its note replaces the earlier one.
    list.add_disliked_staff(persons[1], 3, 8);
    EXPECT_EQ(list.get_entry(1)->extra, 8);
    EXPECT_EQ(list.get_entry(1)->level, 15);
}

TEST_F(RELATIONSHIPS_WITH_DATABASE, liking_changes_add_only_while_at_most_125_entries_are_held)
{
    REPORT_CAPTURE reports;
    PERSON_RELATIONSHIPS list;
    for (int32_t i = 0; i < 125; ++i)
        list.add_default_entry();
    // With exactly 125 held the change may still add, which makes 126. The next new club finds 126
    // and is turned away, one entry before the hard limit of 127.
    list.add_favourite_club(clubs[0], 10, 0);
    EXPECT_EQ(list.get_count(), 126);
    list.add_favourite_club(clubs[1], 10, 0);
    EXPECT_EQ(list.get_count(), 126) << "more than 125: nothing happens";
    // 10 + 10 = 20 on an entry already there. The limit guards new entries, not changes to
    // existing ones.
    list.add_favourite_club(clubs[0], 10, 0);
    EXPECT_EQ(list.get_level(3, clubs[0]), 20) << "an existing entry still changes";
    EXPECT_TRUE(reports.boxes.empty()) << "the liking changes stop silently";
}

// [SECTION] Removals and keyed team entries

TEST(PERSON_RELATIONSHIPS, leaving_a_club_removes_the_club_bound_types_in_order)
{
    PERSON_RELATIONSHIPS list;
    // Several types that stay sit right beside types that go: 21 after 20, 37 between 36 and 38,
    // 44 between 43 and 45. A rule that took whole ranges would fail here.
    const uint8_t types[] = { 3, 16, 20, 21, 30, 36, 37, 38, 43, 44, 45, 48, 80, 82, 83, 85, 88, 89 };
    for (uint8_t type : types)
        list.add_entry(nullptr, type, 1, 0);
    list.remove_club_bound_entries();
    std::vector<int> left;
    for (int32_t i = 0; i < list.get_count(); ++i)
        left.push_back(list.get_entry(i)->type);
    // The survivors keep their original order, unlike the old-file read above, where the last
    // entry jumps into the gap.
    EXPECT_EQ(left, (std::vector<int> { 3, 21, 37, 44, 83, 89 }));
}

TEST(PERSON_RELATIONSHIPS, removing_an_address_outside_the_list_changes_nothing)
{
    PERSON_RELATIONSHIPS list;
    list.add_default_entry();
    // An entry is removed by its address in the list, so one that lives elsewhere, or a null
    // pointer, matches nothing. Positions are valid from 0 to the count less one, which makes 1
    // the first bad one here.
    RELATIONSHIP elsewhere;
    list.remove_entry(&elsewhere);
    list.remove_entry(nullptr);
    list.remove_at(1);
    list.remove_at(-1);
    EXPECT_EQ(list.get_count(), 1);
    list.remove_entry(list.get_entry(0));
    EXPECT_EQ(list.get_count(), 0);
}

TEST_F(RELATIONSHIPS_WITH_DATABASE, keyed_team_entries_are_set_found_and_released)
{
    TEAM* team = append_new<TEAM>(database.get_team_table());
    PERSON_RELATIONSHIPS list;
    // The arguments after the team are the key, the type and the extra byte. Keys 4 and 5 give two
    // separate entries for the same team.
    list.set_team_key_entry(team, 4, 25, 1);
    list.set_team_key_entry(team, 5, 28, 0);
    RELATIONSHIP* found = nullptr;
    EXPECT_TRUE(list.find_team_key_entry(team, 4, &found));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->extra, 1);
    // False does not mean absent: the pointer is still set to the entry of key 5. For key 6, which
    // has no entry, the pointer is cleared, so a caller can tell the two apart.
    EXPECT_FALSE(list.find_team_key_entry(team, 5, &found)) << "type 28 is not held";
    EXPECT_NE(found, nullptr);
    EXPECT_FALSE(list.find_team_key_entry(team, 6, &found));
    EXPECT_EQ(found, nullptr);

    list.set_team_key_entry(team, 4, 26, 2);
    EXPECT_EQ(list.get_count(), 2) << "the entry of that key changes in place";
    // A null team does not shield the entry: the one of key 4 is reached although it was set for a
    // team. It stays in the list and its type goes from 26 to 27.
    list.release_team_key_entries(nullptr, 4, 0);
    EXPECT_EQ(list.get_entry(0)->type, 27);
    // This release takes the type 28 entry of key 5 out of the list, so the count falls from 2 to
    // 1.
    list.release_team_key_entries(team, 5, -1);
    EXPECT_EQ(list.get_count(), 1);
}
