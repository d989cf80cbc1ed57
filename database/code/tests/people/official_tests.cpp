/*
 * Checks the official's stored record: its own block, then the stored person part, then the person
 * part. block_bytes composes the block from a BLOCK_CHOICES and server_body adds the other two, so
 * a test changes a few choices and reads the result. The fixture first fills the tables with the
 * city, teams and competition that the default bytes refer to. Team references are resolved during
 * the read, while the home city stays an index until link is called. Further tests cover the ring
 * that keeps the last ten matches, the league lookup, the person queries and the factory.
 */
#include "database/code/records/people/official.h"

#include "database/code/records/world/city.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/person_kind_test.h"
#include "database/code/tests/stored_person_bytes.h"
#include "tqos/system/stream.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One past match: three bytes, the date (time, day, year), two bytes, the
// id, two bytes, two team references of kind 0 (u8 kind, u32 index).
BYTES match_bytes(uint8_t seed, uint32_t first_team, uint32_t second_team)
{
    // The seed spreads different values over the fields, so that swapped fields show. Seed 1 gives
    // bytes 1, 2, 3, day 101, bytes 4, 5, id 9001 and bytes 6, 7. With both team references an
    // entry takes 3 + 5 + 2 + 4 + 2 + 5 + 5 = 26 bytes.
    return BYTE_BUILDER()
        .u8(seed).u8(seed + 1).u8(seed + 2)
        .u8(5).u16(100 + seed).u16(2004)
        .u8(seed + 3).u8(seed + 4)
        .i32(9000 + seed)
        .u8(seed + 5).u8(seed + 6)
        .u8(0).u32(first_team)
        .u8(0).u32(second_team)
        .bytes;
}

// The parts of the block that tests vary. The defaults fit the fixture's tables: city index 0,
// league id 501 and teams 0 and 1, with 0xFFFFFFFF for no team. match_count and matches are not
// tied together, so a test that changes one has to change the other to suit.
struct BLOCK_CHOICES {
    uint16_t version = 299;
    uint32_t city = 0;
    int32_t league = 501;
    uint8_t match_count = 2;
    BYTES matches = BYTE_BUILDER().append(match_bytes(1, 0, 0xFFFFFFFF)).append(match_bytes(20, 1, 0)).bytes;
};

BYTES block_bytes(const BLOCK_CHOICES& choices = {})
{
    BYTE_BUILDER bytes;
    bytes.u32(choices.city);
    bytes.u16(150).u16(180).u16(7000);                        // abilities, reputation
    // The last byte is read as signed: 0xEE is 238, and 238 - 256 = -18.
    bytes.u8(12).u8(13).u8(14).u8(15).u8(16).u8(17).u8(0xEE); // flow ... time (time -18)
    bytes.u8(1).u8(0).u8(1);                                  // fifa, coff, asst
    bytes.i32(choices.league);
    // From version 253 on a count byte and the entries close the block. Below that the block ends
    // with the league, without even a count of 0.
    if (choices.version >= 253)
        bytes.u8(choices.match_count).append(choices.matches);
    return bytes.bytes;
}

BYTES server_body(const BLOCK_CHOICES& choices = {}, uint32_t person_data = 0xFFFFFFFF)
{
    // The same version goes to the block and to both parts behind it, so the layouts of one body
    // cannot disagree.
    return BYTE_BUILDER()
        .append(block_bytes(choices))
        .append(stored_person_part_bytes({ choices.version, 0, 0, person_data }))
        .append(person_part_bytes(choices.version))
        .bytes;
}

// Puts in place the records that the default bytes name. The city and the teams are named by
// index, so the order of the appends matters, and a further team put in front would shift both
// matches. The competition is named by its id.
class OFFICIAL_TEST : public PERSON_KIND_TEST<OFFICIAL, true> {
protected:
    void SetUp() override
    {
        city = append_new<CITY>(database.get_city_table());
        for (TEAM*& team : teams)
            team = append_new<TEAM>(database.get_team_table());
        comp = append_with_id<COMP>(database.get_comp_table(), 501);
    }

    CITY* city = nullptr;
    TEAM* teams[2] {};
    COMP* comp = nullptr;
};

} // namespace

// [SECTION] Stream body

TEST_F(OFFICIAL_TEST, reads_hand_written_bytes_links_them_and_writes_them_back)
{
    const BYTES body = server_body();
    // Reading to the end also shows that the three parts together account for every byte of the
    // body.
    auto official = read_to_its_end(body);
    ASSERT_NE(official, nullptr);
    EXPECT_EQ(official->current_ability, 150);
    EXPECT_EQ(official->potential_ability, 180);
    EXPECT_EQ(official->get_current_reputation(), 7000);
    EXPECT_EQ(official->flow, 12);
    EXPECT_EQ(official->discipline, 13);
    EXPECT_EQ(official->importance, 14);
    EXPECT_EQ(official->pressure, 15);
    EXPECT_EQ(official->refereeing, 16);
    EXPECT_EQ(official->line, 17);
    EXPECT_EQ(official->time, -18);
    EXPECT_EQ(official->fifa_flag, 1);
    EXPECT_EQ(official->coff_flag, 0);
    EXPECT_EQ(official->asst_flag, 1);
    EXPECT_EQ(official->league_id, 501);
    EXPECT_EQ(official->get_unique_id(), 4242);

    const OFFICIAL_PAST_MATCHES& matches = official->get_past_matches();
    ASSERT_EQ(matches.get_count(), 2);
    const OFFICIAL_MATCH_STATS* first = matches.get(0);
    EXPECT_EQ(first->first_byte, 1);
    EXPECT_EQ(first->third_byte, 3);
    EXPECT_EQ(first->date.get_time(), 5);
    EXPECT_EQ(first->date.get_day_of_year(), 101);
    EXPECT_EQ(first->date.get_year(), 2004);
    EXPECT_EQ(first->fifth_byte, 5);
    EXPECT_EQ(first->first_id, 9001);
    EXPECT_EQ(first->seventh_byte, 7);
    EXPECT_EQ(first->first_team, teams[0]) << "team references are complete when read";
    EXPECT_EQ(first->second_team, nullptr);
    // The second entry has its teams the other way round (1, then 0), so a reader that gave each
    // entry the same team would fail here.
    EXPECT_EQ(matches.get(1)->first_team, teams[1]);

    EXPECT_EQ(official->get_home_city(), nullptr) << "an index until linked";
    link(*official);
    EXPECT_EQ(official->get_home_city(), city);
    // The references are resolved by now and must come out again as the indexes they were read
    // from: 0 for the city, and 0, 0xFFFFFFFF, 1 and 0 for the teams.
    EXPECT_EQ(written(*official), BYTE_BUILDER().u8(4).append(body).bytes);
}

TEST_F(OFFICIAL_TEST, files_before_253_hold_no_past_matches_and_are_saved_with_a_count_of_0)
{
    // Set before the read, to agree with a body that is built for 252 and has no match count. At
    // 253 or above the reader would take the next part's first byte for the count.
    database.set_file_version(252);
    BLOCK_CHOICES old_file;
    old_file.version = 252;
    const BYTES body = server_body(old_file);
    auto official = read_to_its_end(body);
    ASSERT_NE(official, nullptr);
    EXPECT_EQ(official->get_past_matches().get_count(), 0);

    // Keeps the default version 299, so the expected block has a count byte although the record
    // came from a 252 file: saving uses the newer layout.
    BLOCK_CHOICES saved;
    saved.match_count = 0;
    saved.matches.clear();
    BYTES expected_block = block_bytes(saved);
    // Without the class byte only the block is written, not the person parts, which is why it can
    // be compared with block_bytes alone.
    const BYTES block = written(*official, false, true);
    EXPECT_EQ(block, expected_block) << "the count byte 0 follows the league";
}

TEST_F(OFFICIAL_TEST, the_client_file_holds_the_class_byte_and_the_person_part_only)
{
    const BYTES person_part = person_part_bytes();
    auto official = read_to_its_end(person_part, false);
    ASSERT_NE(official, nullptr);
    EXPECT_EQ(written(*official, true, false), BYTE_BUILDER().u8(4).append(person_part).bytes);
    // The block is for the server file only, so with the class byte omitted too nothing is left to
    // write.
    EXPECT_TRUE(written(*official, false, false).empty());
}

TEST_F(OFFICIAL_TEST, every_truncation_fails_and_every_short_write_fails)
{
    // The default body has two matches, so the cuts fall inside entries and between them as well
    // as in the fixed fields and the person parts.
    expect_every_truncation_and_short_write_fails<OFFICIAL>(
        server_body(), [this](const BYTES& bytes) { return read(bytes); },
        [](const OFFICIAL& official) { return written(official); }, true);
}

TEST_F(OFFICIAL_TEST, a_count_above_ten_reads_every_entry_and_keeps_the_last_ten)
{
    // Counts from 128 once read as none, leaving the entries unread and the
    // stream out of step; every announced entry is read now.
    for (uint8_t count : { uint8_t(11), uint8_t(130) }) {
        SCOPED_TRACE(int32_t(count));
        BLOCK_CHOICES choices;
        choices.match_count = count;
        BYTE_BUILDER matches;
        // The seed is the entry's position, and first_byte repeats it. That is how the checks
        // below tell which entries stayed.
        for (int32_t i = 0; i < count; ++i)
            matches.append(match_bytes(uint8_t(i), 0, 1));
        choices.matches = matches.bytes;
        const BYTES body = server_body(choices);
        auto official = read_to_its_end(body);
        ASSERT_NE(official, nullptr);
        EXPECT_EQ(official->get_unique_id(), 4242) << "the person part after the matches is read in step";
        const OFFICIAL_PAST_MATCHES& ring = official->get_past_matches();
        ASSERT_EQ(ring.get_count(), 10);
        // For 11 entries the ring holds positions 1 to 10, for 130 it holds 120 to 129.
        EXPECT_EQ(ring.get(0)->first_byte, count - 10);
        EXPECT_EQ(ring.get(9)->first_byte, count - 1);
    }
}

TEST_F(OFFICIAL_TEST, a_team_index_outside_the_team_table_fails_the_read)
{
    BLOCK_CHOICES choices;
    choices.match_count = 1;
    // The team table has indexes 0 and 1 only. Unlike 0xFFFFFFFF, which reads as no team, 7 is a
    // broken reference and the whole official is refused.
    choices.matches = match_bytes(1, 7, 0);
    EXPECT_EQ(read(server_body(choices)), nullptr);
}

TEST_F(OFFICIAL_TEST, eleven_matches_leave_the_last_ten_written_oldest_first)
{
    auto official = read(server_body());
    ASSERT_NE(official, nullptr);
    OFFICIAL_PAST_MATCHES& ring = official->get_past_matches();
    // The two matches from the default body have to go first, or they would count towards the ten.
    ring.clear();
    for (int32_t i = 0; i < 11; ++i) {
        auto* entry = new OFFICIAL_MATCH_STATS;
        entry->first_id = i;
        entry->first_team = teams[i % 2];
        // The ring has the entry from here on and the test does not delete it. The eleventh add
        // pushes out the oldest, id 0.
        ring.add(entry);
    }
    ASSERT_EQ(ring.get_count(), 10);
    EXPECT_EQ(ring.get(0)->first_id, 1);

    BYTES_STREAM stream;
    // The ring is written directly and not through write_record, so the test sets the file flag
    // itself.
    stream.get_flags().set(STREAM_FLAGS::IS_FILE);
    ASSERT_TRUE(ring.write(stream));
    ASSERT_EQ(stream.bytes[0], 10);
    // Each entry of 26 bytes: 3 bytes, 5 date bytes, 2 bytes, then the id.
    for (int32_t i = 0; i < 10; ++i) {
        // One count byte, then i whole entries, then the 10 bytes in front of the id: 11 for the
        // first entry, 37 for the second. Comparing only the id's low byte is enough, as the ids
        // run from 1 to 10.
        const size_t id_at = 1 + size_t(i) * 26 + 10;
        EXPECT_EQ(stream.bytes[id_at], uint8_t(i + 1)) << i;
    }
}

TEST_F(OFFICIAL_TEST, the_home_city_index_links_to_none_outside_the_city_table)
{
    // The first value stands for no city, the second is one past the only record. Neither fails
    // the read, unlike a bad team index; the link just leaves the city null.
    for (uint32_t index : { 0xFFFFFFFFu, 1u }) {
        SCOPED_TRACE(index);
        BLOCK_CHOICES choices;
        choices.city = index;
        auto official = read(server_body(choices));
        ASSERT_NE(official, nullptr);
        link(*official);
        EXPECT_EQ(official->get_home_city(), nullptr);
    }
}

TEST(OFFICIAL, without_a_database_only_an_empty_ring_is_written)
{
    // A database left over from elsewhere would let the second write below find its teams' table,
    // so the test makes sure that there is none.
    ASSERT_EQ(get_database(), nullptr);
    OFFICIAL made;
    BYTES_STREAM empty;
    ASSERT_TRUE(write_record(made, empty, CLASS_BYTE_USE::OMITTED, RECORD_FILE::SERVER));
    EXPECT_EQ(empty.bytes.back(), 0) << "count 0 after the league";
    // One entry is enough to make the write fail, even though it names no team.
    made.get_past_matches().add(new OFFICIAL_MATCH_STATS);
    BYTES_STREAM stream;
    EXPECT_FALSE(write_record(made, stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
    EXPECT_EQ(made.get_league(), nullptr);
}

// [SECTION] Queries

TEST_F(OFFICIAL_TEST, the_league_is_the_competition_of_its_id_or_none)
{
    OFFICIAL official;
    EXPECT_EQ(official.league_id, 0) << "a new official's league";
    // The lookup goes by id and not by position, so 0 does not find the competition the fixture
    // added.
    EXPECT_EQ(official.get_league(), nullptr);
    official.league_id = 501;
    EXPECT_EQ(official.get_league(), comp);
    official.league_id = -1;
    EXPECT_EQ(official.get_league(), nullptr);
    official.league_id = 502;
    EXPECT_EQ(official.get_league(), nullptr);
}

TEST_F(OFFICIAL_TEST, pressure_is_its_own_and_the_other_personality_values_come_from_the_person_data)
{
    auto* data = new PERSON_DATA;
    // Differs from the 15 in the official's own block, so the check on pressure shows which of the
    // two is used.
    data->pressure = 3;
    data->ambition = 11;
    database.get_person_data_table()->append_record(data);
    // Index 0 is the person data appended above. The official reaches it only once it is linked.
    auto official = read(server_body({}, 0));
    ASSERT_NE(official, nullptr);
    link(*official);
    PERSON& person = *official;
    EXPECT_EQ(person.get_pressure(), 15);
    EXPECT_EQ(person.get_ambition(), 11);
    EXPECT_TRUE(person.is_official());
    EXPECT_EQ(person.as_official(), official.get());
    EXPECT_FALSE(person.is_player());
    EXPECT_FALSE(person.is_non_player());
    EXPECT_EQ(person.as_player(), nullptr);
    EXPECT_EQ(person.as_non_player(), nullptr);
}

TEST_F(OFFICIAL_TEST, taking_over_carries_only_the_stored_person_part)
{
    auto official = read(server_body());
    ASSERT_NE(official, nullptr);
    OFFICIAL successor;
    // The successor's own block stays as a new official has it, with abilities and league at 0 and
    // no matches.
    successor.take_over_from(*official);
    EXPECT_EQ(successor.get_unique_id(), 4242);
    EXPECT_EQ(successor.current_ability, 0);
    EXPECT_EQ(successor.league_id, 0);
    EXPECT_EQ(successor.get_past_matches().get_count(), 0);

    // The receiver need not be an official: a plain ACTUAL_PERSON takes over the same part.
    ACTUAL_PERSON plain;
    plain.take_over_from(*official);
    EXPECT_EQ(plain.get_unique_id(), 4242);
    EXPECT_EQ(official->get_past_matches().get_count(), 2) << "the old official keeps its block";
}

TEST(OFFICIAL, the_factory_makes_an_official_for_class_byte_4)
{
    std::unique_ptr<PERSON> person(create_person(PERSON::CLASS_OFFICIAL));
    ASSERT_NE(person, nullptr);
    ASSERT_NE(person->as_official(), nullptr);
    // An official also answers as an actual person, the kind that take_over_from was used with
    // above.
    EXPECT_NE(person->as_actual_person(), nullptr);
    EXPECT_TRUE(person->is_official());
}
