/*
 * Checks the youth player record end to end: its bytes in both file kinds, its linking, its
 * answers to player queries and its condition. Two builder functions lay out the stored-person
 * part and the person part, and the tests join them into a server body or use the second alone as
 * a client body. The fixture fills the name and person data tables first, so that the indexes in
 * those bytes resolve once both reference passes have run. The remaining tests use a youth player
 * made directly, whose answers depend on the fixture's records and the database date.
 */
#include "database/code/records/people/youth_player.h"

#include "database/code/database.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/person_names.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A stored-person part of version 299 with the first and second name at
// index 0 of their tables and the person data at index 0; nothing else set.
BYTES stored_person_part()
{
    // The calls must stay in reading order, because the record takes its fields from the stream
    // one after another. Index 0 is a real reference to the fixture's first record of a table,
    // while 0xFFFFFFFF stands for no reference.
    BYTE_BUILDER bytes;
    bytes.u32(0).u32(0).u32(0xFFFFFFFF);                   // first, second, common name
    bytes.text("Youth");                                    // full name
    bytes.date(40, 1989).u8(0).u32(0xFFFFFFFF).u32(0xFFFFFFFF); // birth, female, nation, linked club
    bytes.u8(0).u8(0).u8(0).u8(0);                           // international counts
    bytes.u32(0xFFFFFFFF).u8(0).date(0, 1900);               // national team, job, joined
    bytes.u32(0xFFFFFFFF).u8(0).date(0, 1900);               // club team, job, joined
    bytes.u8(0).u32(0).u32(0xFFFFFFFF);                      // language level, person data, city
    bytes.u8(0).u32(0).u32(1);                               // values, extra value, random seed
    bytes.u8(0).u8(0).u8(0).u16(0).u8(0);                    // contracts, offers, relationships, clubs, nicks
    bytes.date(0, 1900).u8(0).date(0, 1900);                 // contract end, international flag, extra date
    return bytes.bytes;
}

// The PERSON part: u16 flags, u32 table index, u32 unique id.
BYTES person_part()
{
    // The flags 0x0008 and the id 4242 are the values the reading tests expect back, so change
    // them together.
    return BYTE_BUILDER().u16(0x0008).identity(2, 4242).bytes;
}

// Adds the records that stored_person_part refers to; a test that links needs them present
// beforehand.
class YOUTH_PLAYER_TEST : public DATABASE_TABLES_TEST {
protected:
    void SetUp() override
    {
        // The base creates the tables, so it must run before anything is appended to them.
        DATABASE_TABLES_TEST::SetUp();
        // Months count from 0, so this is 20 June 2005.
        database.set_current_date(TQ_DATE(0, 20, 5, 2005, 0));
        // Each of the three appends is the first in its table, which gives the records index 0 as
        // the stored bytes expect.
        first_name = append_new<PERSON_FIRST_NAME>(database.get_first_name_table(), STRING("Wayne"), 0, nullptr);
        second_name = append_new<PERSON_SECOND_NAME>(database.get_second_name_table(), STRING("Rooney"), 0, nullptr);
        person_data = append_new<PERSON_DATA>(database.get_person_data_table());
    }

    PERSON_FIRST_NAME* first_name = nullptr;
    PERSON_SECOND_NAME* second_name = nullptr;
    PERSON_DATA* person_data = nullptr;
};

} // namespace

// [SECTION] Stream body

TEST_F(YOUTH_PLAYER_TEST, reads_and_writes_the_stored_person_and_person_parts_only)
{
    BYTE_BUILDER server_body;
    server_body.append(stored_person_part()).append(person_part());
    std::unique_ptr<PERSON> person(create_person(PERSON::CLASS_YOUTH_PLAYER));
    ASSERT_NE(person, nullptr);
    YOUTH_PLAYER* youth = person->as_youth_player();
    ASSERT_NE(youth, nullptr);
    // The body starts without a class byte; that byte appears only when the record is written
    // below.
    BYTES_STREAM stream(server_body.bytes);
    ASSERT_TRUE(read_placed(*youth, stream, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::SERVER));
    EXPECT_EQ(stream.cursor, server_body.bytes.size());
    EXPECT_EQ(youth->get_unique_id(), 4242);
    EXPECT_EQ(youth->get_flags(), 0x0008);
    // The links are checked only after both passes have run, main file first and people file
    // second.
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    EXPECT_TRUE(youth->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    EXPECT_TRUE(youth->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(youth->get_person_data(), person_data) << "the stored-person part was linked";
    // The qualified call bypasses the youth player's own getter, which answers null even when a
    // name is set.
    EXPECT_EQ(youth->ACTUAL_PERSON::get_first_name(), first_name);

    BYTES_STREAM written;
    ASSERT_TRUE(write_record(*youth, written, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
    // The server form is the class byte 8 followed by exactly the bytes that were read, so a round
    // trip loses nothing.
    EXPECT_EQ(written.bytes, BYTE_BUILDER().u8(8).append(server_body.bytes).bytes);

    BYTES_STREAM client;
    ASSERT_TRUE(write_record(*youth, client, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::MAIN));
    // For the main file the stored-person part is dropped, although this record holds one, leaving
    // 8 and the ten bytes of the person part.
    EXPECT_EQ(client.bytes, BYTE_BUILDER().u8(8).append(person_part()).bytes);

    // A youth player adds no bytes of its own: leaving out the class byte writes nothing at all,
    // and reading or linking just its own part succeeds without moving the cursor.
    BYTES_STREAM nothing;
    EXPECT_TRUE(write_record(*youth, nothing, CLASS_BYTE_USE::OMITTED, RECORD_FILE::SERVER));
    EXPECT_TRUE(nothing.bytes.empty());
    BYTES_STREAM untouched(server_body.bytes);
    EXPECT_TRUE(read_placed(*youth, untouched, RECORD_PARTS::OWN, &database, 0, -1, RECORD_FILE::SERVER));
    EXPECT_EQ(untouched.cursor, 0u);
    EXPECT_TRUE(youth->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::OWN));
}

TEST_F(YOUTH_PLAYER_TEST, a_client_body_is_the_person_part_alone)
{
    const BYTES body = person_part();
    BYTES_STREAM stream(body);
    YOUTH_PLAYER youth;
    ASSERT_TRUE(read_placed(youth, stream, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::MAIN));
    EXPECT_EQ(stream.cursor, body.size());
    EXPECT_EQ(youth.get_unique_id(), 4242);
}

TEST_F(YOUTH_PLAYER_TEST, every_truncation_and_every_short_write_fails)
{
    BYTE_BUILDER body;
    body.append(stored_person_part()).append(person_part());
    // The length stops one short of the full body, since the whole body must read. Each cut gets a
    // fresh record, so nothing from an earlier partial read carries over.
    for (size_t length = 0; length < body.bytes.size(); ++length) {
        BYTES_STREAM stream(BYTES(body.bytes.begin(), body.bytes.begin() + std::ptrdiff_t(length)));
        YOUTH_PLAYER youth;
        EXPECT_FALSE(read_placed(youth, stream, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::SERVER)) << "cut at " << length;
    }
    YOUTH_PLAYER youth;
    BYTES_STREAM stream(body.bytes);
    ASSERT_TRUE(read_placed(youth, stream, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::SERVER));
    // The limit runs up to and including the body size because the class byte makes the output one
    // byte longer: room for exactly the body is still one byte too little.
    for (size_t limit = 0; limit <= body.bytes.size(); ++limit) {
        BYTES_STREAM short_stream;
        short_stream.write_limit = limit;
        EXPECT_FALSE(write_record(youth, short_stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER)) << "room for " << limit;
    }
}

// [SECTION] Answers

TEST_F(YOUTH_PLAYER_TEST, shows_no_names_and_answers_every_player_query_neutrally)
{
    YOUTH_PLAYER youth;
    youth.set_first_name(first_name);
    youth.set_second_name(second_name);
    EXPECT_EQ(youth.get_first_name(), nullptr);
    EXPECT_EQ(youth.get_second_name(), nullptr);
    EXPECT_EQ(youth.get_common_name(), nullptr);

    // Non-zero values go in first, so the zeros expected below cannot merely be the defaults of an
    // untouched record.
    youth.set_current_ability(150);
    youth.set_potential_ability(190);
    youth.set_world_reputation(5000);
    youth.set_current_reputation(5000);
    youth.set_home_reputation(5000);
    youth.set_playing_data_by_index(0);
    // Queries go through the base reference, as code that knows only a PLAYER would make them.
    const PLAYER& player = youth;
    EXPECT_EQ(player.get_current_ability(), 0);
    EXPECT_EQ(player.get_potential_ability(), 0);
    EXPECT_EQ(player.get_world_reputation(), 0);
    EXPECT_EQ(player.get_current_reputation(), 0);
    EXPECT_EQ(player.get_home_reputation(), 0);
    EXPECT_EQ(player.get_value_multiplier(3), 0.0f);
    EXPECT_EQ(player.get_attribute(76, true, false), 0);
    EXPECT_EQ(player.get_value(), 0);
    EXPECT_EQ(player.get_stored_value(), 0);
    // Here the neutral answer is -1, not 0.
    EXPECT_EQ(player.get_team_type_with(nullptr), -1);
    EXPECT_EQ(player.get_attribute_by_code(1, false, false), 0);
    EXPECT_EQ(player.get_weight(), 0);
    EXPECT_EQ(player.get_height(), 0);
    EXPECT_EQ(player.get_playing_data(), nullptr);
    EXPECT_EQ(player.get_goalkeeper_rating(), 0);
    EXPECT_EQ(player.get_free_role_rating(), 0);
    EXPECT_EQ(player.get_playing_data_flag_byte(), 0);
    EXPECT_EQ(player.get_injury_susceptibility(false), 0);

    EXPECT_TRUE(youth.is_player());
    EXPECT_TRUE(youth.is_youth_player());
    EXPECT_FALSE(youth.is_virtual());
    EXPECT_EQ(youth.as_player(), &player);
    EXPECT_EQ(youth.as_youth_player(), &youth);
    // The cast selects the ACTUAL_PERSON base, the same address the conversion has to return.
    EXPECT_EQ(youth.as_actual_person(), static_cast<ACTUAL_PERSON*>(&youth));
    EXPECT_EQ(youth.get_determination(), 0);
    TYPED_VALUE value;
    EXPECT_FALSE(youth.get_property(four_char_code("unid"), value));
}

TEST_F(YOUTH_PLAYER_TEST, the_condition_is_full_until_a_season_link_counts_the_days_to_july)
{
    YOUTH_PLAYER youth;
    youth.set_person_data(person_data);
    person_data->professionalism = 10;
    // Without a season link the date is not counted, although the fixture's date is eleven days
    // before July.
    EXPECT_EQ(youth.get_overall_condition(false), 10000) << "no season link";
    EXPECT_EQ(youth.get_primary_condition(true, false), 100);

    const int season = 1;
    youth.season_link = &season;
    struct CASE {
        int32_t day_of_month;
        int32_t month;
        int8_t professionalism;
        int32_t full;
        int32_t percent;
    };
    // Each day left until 1 July cuts 200 of 10000, and professionalism lowers the cut by a
    // thousandth of it per point. For 20 June that is 11 * 200 = 2200, less 2200 * 10 / 1000 = 22,
    // so 10000 - 2178 = 7822. At -20 one day costs 200 + 4. The cut stops at 5000: 30 days would
    // cost 6000. The percentage rounds up, so 78.22 becomes 79.
    const CASE cases[] = {
        { 20, 5, 10, 7822, 79 },   // 11 days: 2200 - 22
        { 30, 5, 0, 9800, 98 },    // 1 day
        { 30, 5, -20, 9796, 98 },  // a negative professionalism adds to the cut
        { 1, 5, 0, 5000, 50 },     // 30 days: at most 50 points
        { 1, 5, -100, 5000, 50 },  // never below half
        { 1, 6, 10, 10000, 100 },  // the season has started
        { 2, 11, 0, 10000, 100 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day_of_month << "/" << c.month + 1);
        // Only the date and the professionalism change between rows while the youth player stays
        // the same, so the condition has to be worked out anew on each call.
        database.set_current_date(TQ_DATE(0, c.day_of_month, c.month, 2005, 0));
        person_data->professionalism = c.professionalism;
        EXPECT_EQ(youth.get_primary_condition(false, false), c.full);
        EXPECT_EQ(youth.get_secondary_condition(false, true), c.full);
        EXPECT_EQ(youth.get_overall_condition(false), c.full);
        EXPECT_EQ(youth.get_overall_condition(true), c.percent);
    }
}
