/*
 * Builds the stored bytes of a non-player by hand, reads them into an ACTUAL_NON_PLAYER, links it
 * to table records, and checks its answers and the bytes it writes back. A read leaves the staff
 * record as a table index; link turns that into a pointer, and the attribute, rating and resource
 * checks work through the pointer. The fixture holds two staff records with different bytes, so a
 * link to the wrong one shows. The physio tests go on to the rating and to the range of days it
 * gives for an injury.
 */
#include "database/code/records/people/actual_non_player.h"

#include "database/code/database.h"
#include "database/code/records/world/injury.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/player_injuries.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/person_kind_test.h"
#include "database/code/tests/record_bytes.h"
#include "database/code/tests/stored_person_bytes.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The values a test varies in the block. The staff record defaults to 1, not 0, so a reader that
// ignored the index and took the first record would be caught. The reserved value has four
// different bytes, so a wrong byte order shows as well.
struct BLOCK_CHOICES {
    uint16_t version = 299;
    uint32_t staff_record = 1;
    int32_t reserved_value = 0x01020304;
};

// The non-player block as the file's table gives it.
BYTES block_bytes(const BLOCK_CHOICES& choices = {})
{
    // Five 16-bit values, four single bytes and two 32-bit values make 10 + 4 + 8 = 22 bytes, or
    // 18 for a file before 246, which lacks the last value.
    BYTE_BUILDER bytes;
    bytes.u16(1200).u16(1500).u16(900).u16(130).u16(170); // home, current, world reputation; abilities
    bytes.u8(3).u8(25).u8(1).u8(7);                       // the four formations
    bytes.u32(choices.staff_record);
    if (choices.version >= 246)
        bytes.i32(choices.reserved_value);
    return bytes.bytes;
}

// Joins the three parts in stream order: the block, the stored-person part, the person part. The
// class byte is left out because read takes a body without it. The parts are built for one file
// version, since an older layout in one of them would shift the bytes behind it.
BYTES server_body(const BLOCK_CHOICES& choices = {}, uint8_t club_job = JOB_COACH)
{
    // The last choice is the index of the person data, here none; a test that needs person data
    // builds its own body with index 0.
    return BYTE_BUILDER()
        .append(block_bytes(choices))
        .append(stored_person_part_bytes({ choices.version, club_job, 0, 0xFFFFFFFF }))
        .append(person_part_bytes(choices.version))
        .bytes;
}

// Adds a current date and two staff records, at table indices 0 and 1, to the shared person tests.
// Tests compare pointers with staff_records to see which record a person was linked to.
class ACTUAL_NON_PLAYER_TEST : public PERSON_KIND_TEST<ACTUAL_NON_PLAYER> {
protected:
    void SetUp() override
    {
        // Months count from 0, so this is 10 April 2005.
        database.set_current_date(TQ_DATE(0, 10, 3, 2005, 0));
        for (int32_t i = 0; i < 2; ++i) {
            staff_records[i] = new NON_PLAYING_DATA;
            // Record 0 holds 1, 2, 3 and so on, record 1 holds 51, 52, 53 and so on. Attribute 0
            // is 1 in the one and 51 in the other, so a value tells both its record and its index.
            for (int32_t v = 0; v < BASE_NON_PLAYING_DATA::VALUE_COUNT; ++v)
                staff_records[i]->values[v] = uint8_t(v + 1 + 50 * i);
            // The table receives the plain pointer and the fixture does not delete it; the array
            // keeps the address for comparison.
            database.get_non_playing_data_table()->append_record(staff_records[i]);
        }
    }

    // A non-player with the given staff record bytes set, linked.
    std::unique_ptr<ACTUAL_NON_PLAYER> staff_member(int16_t ability)
    {
        auto person = std::make_unique<ACTUAL_NON_PLAYER>();
        // Setting the pointer directly needs neither a read nor a link. The person works on the
        // table's own record, not on a copy, so a change on one side is seen on the other.
        person->set_non_playing_data(staff_records[0]);
        person->set_current_ability(ability);
        return person;
    }

    NON_PLAYING_DATA* staff_records[2] {};
};

} // namespace

// [SECTION] Stream body

TEST_F(ACTUAL_NON_PLAYER_TEST, reads_hand_written_bytes_links_the_staff_record_and_writes_them_back)
{
    const BYTES body = server_body();
    auto person = read_to_its_end(body);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->get_home_reputation(), 1200);
    EXPECT_EQ(person->get_current_reputation(), 1500);
    EXPECT_EQ(person->get_world_reputation(), 900);
    EXPECT_EQ(person->get_current_ability(), 130);
    EXPECT_EQ(person->get_potential_ability(), 170);
    EXPECT_EQ(person->get_preferred_formation(), 3);
    EXPECT_EQ(person->get_second_preferred_formation(), 25);
    EXPECT_EQ(person->get_defensive_formation(), 1);
    EXPECT_EQ(person->get_attacking_formation(), 7);
    EXPECT_EQ(person->get_reserved_value(), 0x01020304);
    EXPECT_EQ(person->get_unique_id(), 4242);
    EXPECT_EQ(person->get_club_job(), JOB_COACH);
    EXPECT_EQ(person->get_non_playing_data(), nullptr) << "an index until linked";

    // The order matters: before the link the person has just the index 1 and answers null, and the
    // link finds the record by it. The write comes last because it has to turn the pointer back
    // into the same index.
    link(*person);
    EXPECT_EQ(person->get_non_playing_data(), staff_records[1]);
    EXPECT_EQ(written(*person), BYTE_BUILDER().u8(1).append(body).bytes);
}

// Tries both sides of the limit: 245 lacks the field, so the person has -1, and 246 holds it.
// Reading to the exact end also shows that the shorter layout leaves no bytes over.
TEST_F(ACTUAL_NON_PLAYER_TEST, files_before_246_hold_no_reserved_value)
{
    struct CASE {
        uint16_t version;
        int32_t expected;
    };
    const CASE cases[] = { { 231, -1 }, { 245, -1 }, { 246, 0x01020304 }, { 299, 0x01020304 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        // The reader takes the layout from the database's file version, so this must be set before
        // the read and agree with the version the bytes were built for.
        database.set_file_version(c.version);
        const BYTES body = server_body({ c.version, 1, 0x01020304 });
        auto person = read_to_its_end(body);
        ASSERT_NE(person, nullptr);
        EXPECT_EQ(person->get_reserved_value(), c.expected);

        // Saved again, the field is there, and the next read finds it.
        database.set_file_version(299);
        const BYTES saved = written(*person);
        // The save has the newest layout, whatever layout was read. With the version left at 231,
        // the four bytes of the reserved value would be taken for the start of the stored-person
        // part. The + 1 steps over the class byte, which read does not expect.
        auto again = read(BYTES(saved.begin() + 1, saved.end()));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->get_reserved_value(), c.expected);
    }
}

TEST_F(ACTUAL_NON_PLAYER_TEST, the_client_file_holds_the_class_byte_and_the_person_part_only)
{
    const BYTES person_part = person_part_bytes();
    // The false chooses the client file, which has neither the block nor the stored-person part.
    // The unique id still arrives because the person part carries it.
    auto person = read_to_its_end(person_part, false);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->get_unique_id(), 4242);
    EXPECT_EQ(written(*person, true, false), BYTE_BUILDER().u8(1).append(person_part).bytes);
}

TEST_F(ACTUAL_NON_PLAYER_TEST, without_the_class_byte_only_the_block_is_written)
{
    // The two flags of written are the class byte and the server file. With the first off, the
    // record writes its own part and leaves out its bases; in the client file that own part is
    // empty.
    auto person = read(server_body());
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(written(*person, false, true), block_bytes()) << "22 bytes, no class byte, no bases";
    EXPECT_EQ(written(*person, false, true).size(), size_t(ACTUAL_NON_PLAYER::BLOCK_SIZE));
    EXPECT_TRUE(written(*person, false, false).empty());

    BYTES_STREAM block(block_bytes());
    ACTUAL_NON_PLAYER only_block;
    // The read of the own part mirrors that write: the cursor must stop after the 22 bytes, so no
    // base takes part.
    EXPECT_TRUE(read_placed(only_block, block, RECORD_PARTS::OWN, &database, 0, -1, RECORD_FILE::SERVER));
    EXPECT_EQ(block.cursor, block.bytes.size()) << "reads the block alone";
    EXPECT_EQ(only_block.get_current_ability(), 130);
}

TEST_F(ACTUAL_NON_PLAYER_TEST, every_truncation_fails_and_every_short_write_fails)
{
    // The template argument names the kind, and the two functions tell the helper how to read and
    // write it. The body holds all three parts, so a cut can fall in any of them.
    expect_every_truncation_and_short_write_fails<ACTUAL_NON_PLAYER>(
        server_body(), [this](const BYTES& bytes) { return read(bytes); },
        [](const ACTUAL_NON_PLAYER& person) { return written(person); });
}

TEST_F(ACTUAL_NON_PLAYER_TEST, a_staff_record_index_outside_the_table_links_to_none)
{
    // The table holds indices 0 and 1, so 2 is the first one past its end. 0xFFFFFFFF is the
    // stored mark for none, and 0x7FFFFFFF is the largest index that stays positive in a signed
    // 32-bit value.
    for (uint32_t index : { 0xFFFFFFFFu, 2u, 0x7FFFFFFFu }) {
        SCOPED_TRACE(index);
        auto person = read(server_body({ 299, index, -1 }));
        // The read itself succeeds: an index without a record does not make the body invalid, it
        // just leaves the person without a staff record.
        ASSERT_NE(person, nullptr);
        link(*person);
        EXPECT_EQ(person->get_non_playing_data(), nullptr);
    }
}

TEST_F(ACTUAL_NON_PLAYER_TEST, the_factory_makes_a_non_player_for_class_byte_1)
{
    // Held through a PERSON pointer, as the factory returns it, so the as_ functions have to find
    // the derived kind by themselves.
    std::unique_ptr<PERSON> person(create_person(PERSON::CLASS_ACTUAL_NON_PLAYER));
    ASSERT_NE(person, nullptr);
    ACTUAL_NON_PLAYER* staff = person->as_actual_non_player();
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(person->as_non_player(), static_cast<NON_PLAYER*>(staff));
    EXPECT_NE(person->as_actual_person(), nullptr);
    EXPECT_TRUE(person->is_non_player());
    EXPECT_FALSE(person->is_player());
    EXPECT_EQ(person->as_player(), nullptr);
    // A new record starts with the same -1 that a file before 246 gives.
    EXPECT_EQ(staff->get_reserved_value(), -1);
    EXPECT_EQ(staff->get_preferred_formation(), 0);
    EXPECT_EQ(staff->get_non_playing_data(), nullptr);
}

// [SECTION] Values and attributes

TEST(ACTUAL_NON_PLAYER, setters_keep_abilities_and_reputations_within_0_to_10000)
{
    struct CASE {
        int16_t given;
        int16_t stored;
    };
    // The rows lie on both limits and outside them: -5 is raised to 0 and 12000 lowered to 10000,
    // while 0 and 10000 pass unchanged.
    const CASE cases[] = { { -5, 0 }, { 0, 0 }, { 150, 150 }, { 10000, 10000 }, { 12000, 10000 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.given);
        ACTUAL_NON_PLAYER person;
        person.set_current_ability(c.given);
        person.set_potential_ability(c.given);
        person.set_world_reputation(c.given);
        person.set_home_reputation(c.given);
        EXPECT_EQ(person.get_current_ability(), c.stored);
        EXPECT_EQ(person.get_potential_ability(), c.stored);
        EXPECT_EQ(person.get_world_reputation(), c.stored);
        EXPECT_EQ(person.get_home_reputation(), c.stored);
    }
    ACTUAL_NON_PLAYER person;
    // The setter is called through the NON_PLAYER interface and changes nothing in this class. A
    // test that needs a current reputation therefore has to read it from bytes.
    NON_PLAYER& staff = person;
    staff.set_current_reputation(5000);
    EXPECT_EQ(person.get_current_reputation(), 0) << "the current reputation has no setter";
}

// The noted v values fit 10 + raw / 10 + ability / 20: ability 100 and raw 10 give 10 + 1 + 5 =
// 16, ability 40 and raw 5 give 10 + 0.5 + 2 = 12.5. The rating is x cut to a whole number, not
// rounded, since 9.89 gives 9, but x 0.5 still gives 1.
TEST(ACTUAL_NON_PLAYER, the_staff_rating_scales_a_raw_value_by_the_current_ability)
{
    struct CASE {
        int16_t ability;
        int8_t raw;
        int32_t rating;
    };
    const CASE cases[] = {
        { 100, 10, 14 }, // v 16, x 14.37
        { 0, 0, 7 },
        { 200, 20, 20 },
        { 0, -100, 1 },  // x 0.5
        { 40, 5, 9 },    // v 12.5, x 9.89
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ability << ", " << int32_t(c.raw));
        ACTUAL_NON_PLAYER person;
        person.set_current_ability(c.ability);
        EXPECT_EQ(static_cast<PERSON&>(person).get_staff_rating(c.raw), c.rating);
    }
}

TEST_F(ACTUAL_NON_PLAYER_TEST, attributes_below_26_are_raw_and_the_rest_rated)
{
    auto person = staff_member(100);
    // Record 0 holds index + 1 at each index.
    EXPECT_EQ(person->get_attribute(25), 26) << "width, raw";
    EXPECT_EQ(person->get_width(), 26);
    EXPECT_EQ(person->get_attribute(26), 16) << "raw 27 rated: v 17.7, x 16.84";
    EXPECT_EQ(person->get_attribute_cchg(), 27) << "the named getters are raw";
    // The derived getters give the rated value of a byte that the named getters give raw: for
    // index 26 that is 16 against 27.
    EXPECT_EQ(person->get_derived_attribute_a(), person->get_attribute(26));
    EXPECT_EQ(person->get_derived_attribute_n(), person->get_attribute(39));
    EXPECT_EQ(person->get_determination(), 14) << "attribute 13, raw";

    // Pairs a getter with its index so that one loop can call them all through a member pointer.
    // Because record 0 holds index + 1, a getter that reads the neighbouring byte is off by one
    // and fails.
    struct NAMED {
        int8_t (ACTUAL_NON_PLAYER::*getter)() const;
        int8_t index;
    };
    const NAMED named[] = {
        { &ACTUAL_NON_PLAYER::get_attacking, 0 },
        { &ACTUAL_NON_PLAYER::get_resources, 11 },
        { &ACTUAL_NON_PLAYER::get_young_players, 12 },
        { &ACTUAL_NON_PLAYER::get_depth, 19 },
        { &ACTUAL_NON_PLAYER::get_flamboyance, 20 },
        { &ACTUAL_NON_PLAYER::get_flexibility, 21 },
        { &ACTUAL_NON_PLAYER::get_attribute_hatr, 22 },
        { &ACTUAL_NON_PLAYER::get_squad_rotation, 23 },
        { &ACTUAL_NON_PLAYER::get_tempo, 24 },
        { &ACTUAL_NON_PLAYER::get_physiotherapy, 32 },
        { &ACTUAL_NON_PLAYER::get_coaching_tactical, 39 },
    };
    for (const NAMED& n : named) {
        SCOPED_TRACE(int32_t(n.index));
        EXPECT_EQ(((*person).*n.getter)(), n.index + 1);
    }
}

TEST(ACTUAL_NON_PLAYER, without_a_staff_record_every_attribute_answers_0)
{
    ACTUAL_NON_PLAYER person;
    person.set_current_ability(200);
    // -1 and 40 lie just outside a staff record, 25 and 26 on either side of the change from raw
    // to rated, and 127 is the largest int8_t. The ability of 200 matters: a rating worked out
    // from a raw 0 would not be 0.
    for (int8_t index : { int8_t(-1), int8_t(0), int8_t(25), int8_t(26), int8_t(39), int8_t(40), int8_t(127) }) {
        SCOPED_TRACE(int32_t(index));
        EXPECT_EQ(person.get_attribute(index), 0);
    }
    EXPECT_EQ(person.get_determination(), 0);
    EXPECT_EQ(person.get_coaching_fitness(), 0);
    person.use_resource(); // nothing to use: no record to touch
    EXPECT_EQ(person.get_resources(), 0);
    EXPECT_EQ(person.get_staff_attribute(10), 0) << "no person data";
}

TEST_F(ACTUAL_NON_PLAYER_TEST, an_index_outside_the_staff_record_answers_0)
{
    // Here a staff record is present, so the 0 comes from the range check and not from the lack of
    // a record.
    auto person = staff_member(100);
    EXPECT_EQ(person->get_attribute(-1), 0);
    EXPECT_EQ(person->get_attribute(40), 0);
    EXPECT_EQ(person->get_attribute(127), 0);
}

TEST_F(ACTUAL_NON_PLAYER_TEST, staff_attributes_follow_the_code_table_and_board_members_have_none)
{
    // Ability 200 brings the rated codes to 20, so in the table below 20 means rated and a smaller
    // positive number means raw: code 1 gives 13, the byte at index 12. A code outside the table
    // gives -1.
    auto person = staff_member(200);
    // Every rated byte of record 0 is at least 27, which at ability 200
    // rates 20; the raw bytes are index + 1.
    struct CASE {
        int8_t code;
        int8_t expected;
    };
    const CASE cases[] = {
        { 0, 20 }, { 1, 13 }, { 2, 20 }, { 8, 20 }, { 9, 20 },
        { 11, 14 }, // determination, raw
        { 14, 5 },  // discipline, raw
        { 16, 20 }, { 22, 10 }, { 23, -1 }, { 100, -1 }, { -1, -1 },
    };
    person->set_club_job(JOB_COACH);
    for (const CASE& c : cases) {
        SCOPED_TRACE(int32_t(c.code));
        EXPECT_EQ(person->get_staff_attribute(c.code), c.expected);
    }
    for (uint8_t job : { JOB_CHAIRMAN, JOB_DIRECTOR, JOB_MANAGING_DIRECTOR, JOB_DIRECTOR_OF_FOOTBALL,
             JOB_GENERAL_MANAGER }) {
        SCOPED_TRACE(int32_t(job));
        person->set_club_job(job);
        // The job is looked at before the code: code 23 gave -1 to the coach above, and gives 0 to
        // a board member.
        for (int8_t code : { int8_t(0), int8_t(16), int8_t(22), int8_t(23) })
            EXPECT_EQ(person->get_staff_attribute(code), 0);
    }
}

TEST_F(ACTUAL_NON_PLAYER_TEST, staff_attribute_10_and_the_personality_codes_come_from_the_person_data)
{
    // Becomes index 0 of the person data table, the index that the stored-person part below names.
    // The three values differ, so codes that were mixed up would show.
    auto* data = new PERSON_DATA;
    data->adaptability = 17;
    data->ambition = 3;
    data->pressure = 9;
    database.get_person_data_table()->append_record(data);
    {
        auto person = read(BYTE_BUILDER()
                               .append(block_bytes())
                               .append(stored_person_part_bytes({ 299, JOB_COACH, 0, 0 }))
                               .append(person_part_bytes())
                               .bytes);
        ASSERT_NE(person, nullptr);
        link(*person);
        EXPECT_EQ(person->get_staff_attribute(10), 17);
        EXPECT_EQ(person->get_staff_attribute(17), 3);
        EXPECT_EQ(person->get_staff_attribute(19), 9);
    }
}

TEST_F(ACTUAL_NON_PLAYER_TEST, using_a_resource_counts_down_and_stops_at_none)
{
    auto person = staff_member(100);
    // Written straight into the table's record, which the person shares. The last check looks
    // there too, because the count has to go down in the record itself.
    staff_records[0]->values[ACTUAL_NON_PLAYER::ATTRIBUTE_RESOURCES] = 2;
    person->use_resource();
    EXPECT_EQ(person->get_resources(), 1);
    person->use_resource();
    EXPECT_EQ(person->get_resources(), 0);
    // At 0 the byte must be left alone: taking 1 from an unsigned 0 would turn an empty stock into
    // a full one.
    person->use_resource();
    EXPECT_EQ(person->get_resources(), 0) << "never wraps round to 255";
    EXPECT_EQ(staff_records[0]->values[ACTUAL_NON_PLAYER::ATTRIBUTE_RESOURCES], 0);
}

TEST_F(ACTUAL_NON_PLAYER_TEST, the_staff_record_is_set_by_index_or_by_record_and_never_to_none)
{
    ACTUAL_NON_PLAYER person;
    // This index is looked up at once in the running database, unlike one read from a file, which
    // waits for link.
    person.set_non_playing_data_index(1);
    EXPECT_EQ(person.get_non_playing_data(), staff_records[1]);
    // An index outside the table leaves the earlier record in place, whereas linking a stored
    // index outside the table gives none.
    for (int32_t index : { -1, 2, 1000 }) {
        person.set_non_playing_data_index(index);
        EXPECT_EQ(person.get_non_playing_data(), staff_records[1]) << index;
    }
    person.set_non_playing_data(nullptr);
    EXPECT_EQ(person.get_non_playing_data(), staff_records[1]);
    person.set_non_playing_data(staff_records[0]);
    EXPECT_EQ(person.get_non_playing_data(), staff_records[0]);
}

TEST(ACTUAL_NON_PLAYER, formation_codes_have_names_and_other_values_show_not_set)
{
    EXPECT_STREQ(ACTUAL_NON_PLAYER::get_formation_name(0), "Not Set");
    EXPECT_STREQ(ACTUAL_NON_PLAYER::get_formation_name(3), "4-4-2");
    EXPECT_STREQ(ACTUAL_NON_PLAYER::get_formation_name(18), "4-2-3-1 Sweeper");
    EXPECT_STREQ(ACTUAL_NON_PLAYER::get_formation_name(25), "4-4-2 Diamond");
    EXPECT_STREQ(ACTUAL_NON_PLAYER::get_formation_name(26), "Not Set");
    EXPECT_STREQ(ACTUAL_NON_PLAYER::get_formation_name(-1), "Not Set");
}

// [SECTION] Kind changes and defaults

TEST_F(ACTUAL_NON_PLAYER_TEST, taking_over_copies_the_block_of_a_non_player_only)
{
    auto old_staff = read(server_body());
    ASSERT_NE(old_staff, nullptr);
    // Linked first, so that there is a pointer to pass on and not just an index.
    link(*old_staff);

    ACTUAL_NON_PLAYER successor;
    successor.take_over_from(*old_staff);
    EXPECT_EQ(successor.get_current_ability(), 130);
    EXPECT_EQ(successor.get_home_reputation(), 1200);
    EXPECT_EQ(successor.get_attacking_formation(), 7);
    EXPECT_EQ(successor.get_reserved_value(), 0x01020304);
    EXPECT_EQ(successor.get_non_playing_data(), staff_records[1]) << "shared, not copied";
    EXPECT_EQ(successor.get_unique_id(), 4242) << "and the stored-person part";
    EXPECT_EQ(old_staff->get_non_playing_data(), staff_records[1]);

    // A plain person has no block to give, so the values of the first take-over stay while the
    // unique id is replaced.
    ACTUAL_PERSON plain;
    plain.set_unique_id(77);
    successor.take_over_from(plain);
    EXPECT_EQ(successor.get_unique_id(), 77);
    EXPECT_EQ(successor.get_current_ability(), 130) << "a person without the block leaves it";
    EXPECT_EQ(successor.get_non_playing_data(), staff_records[1]);
}

TEST_F(ACTUAL_NON_PLAYER_TEST, resetting_clears_the_block_and_the_stored_person_part)
{
    auto person = read(server_body());
    ASSERT_NE(person, nullptr);
    link(*person);
    person->reset_fields();
    EXPECT_EQ(person->get_current_ability(), 0);
    EXPECT_EQ(person->get_world_reputation(), 0);
    EXPECT_EQ(person->get_second_preferred_formation(), 0);
    EXPECT_EQ(person->get_non_playing_data(), nullptr);
    // For this field cleared means -1, as in a new record; the other numbers go to 0.
    EXPECT_EQ(person->get_reserved_value(), -1);
    EXPECT_EQ(person->get_club_job(), 0);
}

TEST_F(ACTUAL_NON_PLAYER_TEST, new_staff_defaults_make_an_own_staff_record_of_tens)
{
    ACTUAL_NON_PLAYER spare;
    // Starting from a table record shows that the defaults put a new record in its place and do
    // not write tens into one that other persons may share.
    spare.set_non_playing_data(staff_records[0]);
    spare.set_new_non_player_defaults();
    EXPECT_EQ(spare.get_home_reputation(), 2500);
    EXPECT_EQ(spare.get_current_reputation(), 2500);
    EXPECT_EQ(spare.get_world_reputation(), 1);
    EXPECT_EQ(spare.get_current_ability(), 80);
    EXPECT_EQ(spare.get_potential_ability(), 200);
    EXPECT_EQ(spare.get_preferred_formation(), 3);
    EXPECT_TRUE(spare.get_flags() & PERSON::FLAG_SPARE_NON_PLAYER);
    const NON_PLAYING_DATA* own = spare.get_non_playing_data();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, staff_records[0]);
    for (uint8_t value : own->values)
        EXPECT_EQ(value, 10);
    EXPECT_EQ(database.get_non_playing_data_table()->get_count(), 2) << "the record is in no table";
    EXPECT_EQ(staff_records[0]->values[0], 1) << "the table's record is left alone";

    spare.set_new_non_player_defaults(); // replaces its own record; the sanitiser sees any leak
    EXPECT_NE(spare.get_non_playing_data(), nullptr);

    // A successor takes the own record with it, so it outlives the spare.
    auto successor = std::make_unique<ACTUAL_NON_PLAYER>();
    {
        // Both persons go on sharing a record from the table, but an own record changes hands.
        // Were it left with the old spare, the successor would read freed memory once this block
        // ends.
        ACTUAL_NON_PLAYER old_spare;
        old_spare.set_new_non_player_defaults();
        successor->take_over_from(old_spare);
    }
    ASSERT_NE(successor->get_non_playing_data(), nullptr);
    EXPECT_EQ(successor->get_non_playing_data()->values[39], 10);
}

// [SECTION] The physio's judgement

TEST(ACTUAL_NON_PLAYER, the_physio_rating_multiplies_skill_ability_and_reputation)
{
    // Skill and ability count as 100 each in these rows, so the rating is reputation / 100 before
    // its limits: 100 x 100 x 50 / 10000 = 50 for a reputation of 5000.
    struct CASE {
        uint8_t raw_physiotherapy;
        int16_t ability;
        int16_t reputation;
        int8_t rating;
    };
    // Ability 200 rates raw 20 as 20.
    const CASE cases[] = {
        { 20, 200, 5000, 50 },
        { 20, 200, 10000, 99 }, // 100, at most 99
        { 20, 200, 0, 1 },      // 0, at least 1
        { 20, 200, 199, 1 },    // reputation / 100 is 1: 100 x 100 x 1 / 10000
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ability << ", " << c.reputation);
        // The record is on the stack and declared before the person, so it still exists when the
        // person is destroyed. A record set by pointer stays the caller's, and the person must not
        // delete it.
        NON_PLAYING_DATA data;
        data.values[ACTUAL_NON_PLAYER::ATTRIBUTE_PHYSIOTHERAPY] = c.raw_physiotherapy;
        ACTUAL_NON_PLAYER physio;
        physio.set_non_playing_data(&data);
        physio.set_current_ability(c.ability);
        // The current reputation has no setter: read it in.
        BYTES_STREAM stream(BYTE_BUILDER().u16(0).u16(uint32_t(c.reputation)).u16(0).u16(uint32_t(c.ability))
                .u16(0).u32(0).u32(0xFFFFFFFF).i32(-1).bytes);
        // The bytes are one whole block: the ability stands in it again, in fourth place, and
        // u32(0) covers the four formation bytes. The own part needs no database, as reading it
        // keeps the staff record as an index.
        ASSERT_TRUE(read_placed(physio, stream, RECORD_PARTS::OWN, nullptr, 0, -1, RECORD_FILE::SERVER));
        // The block just read names no staff record, so the record has to be set again before the
        // rating asks for it.
        physio.set_non_playing_data(&data);
        EXPECT_EQ(physio.get_physio_rating(), c.rating);
    }
}

// Holds a physio rated 50 (raw skill 20, ability 200, reputation 5000) and one injury record in
// the table. The expected day ranges in these tests are worked out for that physio.
class INJURY_ESTIMATE_TEST : public DATABASE_TABLES_TEST {
protected:
    void SetUp() override
    {
        DATABASE_TABLES_TEST::SetUp();
        database.set_current_date(TQ_DATE(0, 10, 3, 2005, 0));
        injury_record = append_new<INJURY>(database.get_injury_table());
        physiotherapy.values[ACTUAL_NON_PLAYER::ATTRIBUTE_PHYSIOTHERAPY] = 20;
        physio.set_non_playing_data(&physiotherapy);
        BYTES_STREAM stream(BYTE_BUILDER().u16(0).u16(5000).u16(0).u16(200).u16(0).u32(0).u32(0xFFFFFFFF).i32(-1)
                .bytes);
        EXPECT_TRUE(read_placed(physio, stream, RECORD_PARTS::OWN, nullptr, 0, -1, RECORD_FILE::SERVER));
        physio.set_non_playing_data(&physiotherapy);
    }

    // The physio's estimate of the days an injury keeps a player out, by
    // the treatment kind.
    struct ESTIMATE {
        uint16_t low;
        uint16_t high;
    };
    ESTIMATE estimate(const PLAYER_INJURY* injury, uint8_t kind)
    {
        // Both limits start at 0, so a 65535 or a 1 in the answer must have been written by the
        // call.
        ESTIMATE days { 0, 0 };
        physio.estimate_injury_duration(injury, &days.low, &days.high, kind);
        return days;
    }

    // An injury of the fixture's kind that began today.
    void begin_today(PLAYER_INJURY& injury)
    {
        injury.set_injury(injury_record);
        injury.date = database.get_current_date();
    }

    INJURY* injury_record = nullptr;
    // Declared before the physio that points to it, and therefore destroyed after it.
    NON_PLAYING_DATA physiotherapy;
    ACTUAL_NON_PLAYER physio;
};

TEST_F(INJURY_ESTIMATE_TEST, a_physio_of_50_judges_a_fresh_injury_at_12_to_18_days)
{
    ASSERT_EQ(physio.get_physio_rating(), 50);
    injury_record->set_minimum_days(10);
    injury_record->set_extra_days(10);
    PLAYER_INJURY injury;
    begin_today(injury);
    // The low end is 10 x 0.7 cut to 6, as the single-precision factor is slightly under 0.7, and
    // the high end 20 x 1.3 cut to 25. The range 12 to 18 centres on 15, half way between them in
    // whole days.
    const ESTIMATE days = estimate(&injury, 1);
    EXPECT_EQ(days.low, 12);
    EXPECT_EQ(days.high, 18);
}

TEST_F(INJURY_ESTIMATE_TEST, no_injury_record_or_no_kind_gives_no_estimate)
{
    PLAYER_INJURY injury;
    injury.date = database.get_current_date();
    const ESTIMATE without_a_record = estimate(&injury, 1);
    EXPECT_EQ(without_a_record.low, 65535);
    EXPECT_EQ(without_a_record.high, 65535);

    EXPECT_EQ(estimate(nullptr, 1).low, 65535);

    // Kind 0 and none on the injury, two days in: no estimate either.
    injury_record->set_minimum_days(10);
    injury_record->set_extra_days(10);
    injury.set_injury(injury_record);
    injury.recovery_days = 20;
    // The date is two days back in the same year, as 10 April is far enough from 1 January. The
    // subtraction is done in int, hence the cast.
    injury.date = TQ_SHORT_DATE(int16_t(database.get_current_date().get_day_of_year() - 2), 2005);
    const ESTIMATE without_a_kind = estimate(&injury, 0);
    EXPECT_EQ(without_a_kind.low, 65535);
    EXPECT_EQ(without_a_kind.high, 65535);
}

TEST_F(INJURY_ESTIMATE_TEST, an_injury_of_no_days_at_all_is_judged_without_dividing_by_zero)
{
    PLAYER_INJURY injury;
    begin_today(injury); // every pair and stored day 0
    const ESTIMATE days = estimate(&injury, 1);
    // The low limit is at least 1 even here, so it lies above the high one; a caller cannot rely
    // on low <= high.
    EXPECT_EQ(days.low, 1);
    EXPECT_EQ(days.high, 0) << "nothing left: twice the days left, not a wrapped count";
}

TEST_F(INJURY_ESTIMATE_TEST, the_treatment_kind_chooses_the_duration_pair)
{
    injury_record->set_minimum_days(20);
    injury_record->set_extra_days(40);
    // Has to follow both setters, because the three further pairs are worked out from them. Kind 1
    // uses the pair 20 and 40 as it was set.
    injury_record->derive_days(); // (24, 4), (30, 60), (60, 40)
    PLAYER_INJURY injury;
    begin_today(injury);
    // Kind 1 traced: 0.7 x 20 is cut to 13 and 1.3 x 60 to 77. Half the distance is 32, so the
    // total is 13 + 32 = 45. The weight 0.75 leaves a quarter of 32, which is 8 days either way:
    // 37 to 53.
    struct CASE {
        uint8_t kind;
        uint16_t low;
        uint16_t high;
    };
    // lo = 0.7 m, hi = 1.3 (m + e), each a single-precision factor taken
    // wide and cut; total = lo + (hi - lo) / 2; w 0.75.
    const CASE cases[] = {
        { 1, 37, 53 }, // lo 13, hi 77, total 45
        { 2, 23, 29 }, // lo 16, hi 36, total 26; under 30 days left
        { 4, 56, 80 }, // lo 20, hi 116, total 68
        { 8, 74, 96 }, // lo 41, hi 129, total 85
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(int32_t(c.kind));
        const ESTIMATE days = estimate(&injury, c.kind);
        EXPECT_EQ(days.low, c.low);
        EXPECT_EQ(days.high, c.high);
    }
}

TEST(ACTUAL_NON_PLAYER, without_a_running_database_nothing_is_looked_up)
{
    // States the condition for the rest: a database still running from another test would let the
    // lookups below succeed.
    ASSERT_EQ(get_database(), nullptr);
    ACTUAL_NON_PLAYER person;
    person.set_non_playing_data_index(0);
    EXPECT_EQ(person.get_non_playing_data(), nullptr);

    INJURY injury_record;
    injury_record.set_minimum_days(10);
    PLAYER_INJURY injury;
    injury.set_injury(&injury_record);
    uint16_t low = 0;
    uint16_t high = 0;
    person.estimate_injury_duration(&injury, &low, &high, 1);
    EXPECT_EQ(low, 65535) << "no current date to judge by";
    EXPECT_EQ(high, 65535);
}
