/*
 * Checks the person who is a player and a staff member at once, from his stream form to his
 * changes of kind. SetUp stores one staff record and captures a player block; server_body joins
 * that block to hand-written bytes. The tests read those bytes, link the person where the staff
 * record matters, then question him through the two interfaces or write him back. Linking has to
 * follow reading, because until then the staff record is not reachable from the person. The two
 * halves get different abilities and reputations, so an answer from the wrong half shows.
 */
#include "database/code/records/people/actual_plr_and_non_plr.h"

#include "database/code/database.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/person_data.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/person_kind_test.h"
#include "database/code/tests/stored_person_bytes.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The non-player block: reputations 1200, 1500, 900, abilities 130, 170,
// formations 3, 25, 1, 7, staff record 0, reserved value -1.
BYTES non_player_block_bytes()
{
    // Staff record 0 is a table index, the place of the record that SetUp appends, so linking can
    // find it. Five u16, four u8 and two 32-bit values make 22 bytes.
    return BYTE_BUILDER().u16(1200).u16(1500).u16(900).u16(130).u16(170).u8(3).u8(25).u8(1).u8(7).u32(0).i32(-1).bytes;
}

class PLAYER_COACH_TEST : public PERSON_KIND_TEST<ACTUAL_PLAYER_AND_NON_PLAYER> {
protected:
    void SetUp() override
    {
        // The fixture keeps this plain pointer only to compare against and does not delete it.
        staff_record = new NON_PLAYING_DATA;
        // Value v holds v + 1, so a raw value tells its position: index 13 holds 14 and index 26
        // holds 27, the two raw values that the tests on determination and staff rating rely on.
        for (int32_t v = 0; v < BASE_NON_PLAYING_DATA::VALUE_COUNT; ++v)
            staff_record->values[v] = uint8_t(v + 1);
        database.get_non_playing_data_table()->append_record(staff_record);

        // The player block is the actual player's own stream form, taken
        // from a player with values of his own; the frame around it is
        // written by hand below.
        ACTUAL_PLAYER player;
        // These five differ from the matching values in the non-player block (3000 against 1200,
        // 150 against 130), so a getter that reaches the wrong half cannot pass by chance.
        player.home_reputation = 3000;
        player.current_reputation = 4000;
        player.world_reputation = 5000;
        player.current_ability = 150;
        player.potential_ability = 180;
        BYTES_STREAM stream;
        RECORD_WRITER writer(stream, RECORD_FILE::SERVER);
        EXPECT_TRUE(player.write_player_block(writer));
        player_block = stream.bytes;
    }

    // Joins the parts in stream order: both blocks, the shared person parts once, and the two
    // staff job bytes last. The class byte is left out, so a test that compares with a full write
    // puts the 3 in front itself. The club job passed in is the person's own, kept apart from the
    // staff job byte 2 at the end.
    BYTES server_body(uint8_t club_job = JOB_PLAYER | JOB_COACH) const
    {
        return BYTE_BUILDER()
            .append(player_block)
            .append(non_player_block_bytes())
            .append(stored_person_part_bytes({ 299, club_job, 0, 0xFFFFFFFF }))
            .append(person_part_bytes())
            .u8(2).u8(16) // staff club job, staff national job
            .bytes;
    }

    // Sits at index 0 of the non-playing table; linking must yield this very pointer, not an equal
    // copy.
    NON_PLAYING_DATA* staff_record = nullptr;
    BYTES player_block;
};

} // namespace

// [SECTION] Stream body

TEST_F(PLAYER_COACH_TEST, reads_both_blocks_the_shared_parts_and_the_job_bytes_and_writes_them_back)
{
    const BYTES body = server_body();
    auto person = read_to_its_end(body);
    ASSERT_NE(person, nullptr);
    // The two interfaces have getters of the same names, so the type of the reference picks the
    // half: ability 150 through the player, 130 through the staff member.
    const PLAYER& player = *person;
    const NON_PLAYER& staff = *person;
    EXPECT_EQ(player.get_current_ability(), 150);
    EXPECT_EQ(player.get_home_reputation(), 3000);
    EXPECT_EQ(staff.get_current_ability(), 130);
    EXPECT_EQ(staff.get_home_reputation(), 1200);
    EXPECT_EQ(staff.get_attacking_formation(), 7);
    EXPECT_EQ(person->get_unique_id(), 4242);
    EXPECT_EQ(person->get_staff_club_job_field(), 2);
    EXPECT_EQ(person->get_staff_national_job_field(), 16);

    // The staff record pointer is filled in here from the index 0 that was read. Writing after the
    // link also proves that the pointer turns back into the same index.
    link(*person);
    EXPECT_EQ(staff.get_non_playing_data(), staff_record);
    EXPECT_EQ(written(*person), BYTE_BUILDER().u8(3).append(body).bytes);
}

// A client file has neither of the two blocks nor the stored-person part, yet the job bytes still
// come last and the class byte 3 still comes first.
TEST_F(PLAYER_COACH_TEST, the_client_file_holds_the_person_part_and_the_job_bytes)
{
    const BYTES body = BYTE_BUILDER().append(person_part_bytes()).u8(3).u8(0).bytes;
    auto person = read_to_its_end(body, false);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->get_staff_club_job_field(), 3);
    EXPECT_EQ(written(*person, true, false), BYTE_BUILDER().u8(3).append(body).bytes);
}

// With the bases left out, the server and the client form are the same two bytes, and no class
// byte is written either.
TEST_F(PLAYER_COACH_TEST, without_the_bases_only_the_two_job_bytes_are_read_and_written)
{
    auto person = read(server_body());
    ASSERT_NE(person, nullptr);
    for (bool server : { true, false }) {
        SCOPED_TRACE(server);
        EXPECT_EQ(written(*person, false, server), BYTE_BUILDER().u8(2).u8(16).bytes);

        // The 0xAA is a guard after the two job bytes: a cursor of 2 shows that the read stopped
        // before it, although more data was there.
        BYTES_STREAM stream(BYTE_BUILDER().u8(6).u8(8).u8(0xAA).bytes);
        ACTUAL_PLAYER_AND_NON_PLAYER alone;
        EXPECT_TRUE(read_placed(alone, stream, RECORD_PARTS::OWN, &database, 0, -1, record_file(server)));
        EXPECT_EQ(stream.cursor, 2u);
        EXPECT_EQ(alone.get_staff_club_job_field(), 6);
        EXPECT_EQ(alone.get_staff_national_job_field(), 8);
    }
}

// The lambdas hand the shared helper this kind's reader and writer. The full server body is used
// so that cuts fall in both blocks, in the shared parts and between the two job bytes.
TEST_F(PLAYER_COACH_TEST, every_truncation_fails_and_every_short_write_fails)
{
    expect_every_truncation_and_short_write_fails<ACTUAL_PLAYER_AND_NON_PLAYER>(
        server_body(), [this](const BYTES& bytes) { return read(bytes); },
        [](const ACTUAL_PLAYER_AND_NON_PLAYER& person) { return written(person); });
}

TEST_F(PLAYER_COACH_TEST, linking_without_the_bases_links_nothing)
{
    auto person = read(server_body());
    ASSERT_NE(person, nullptr);
    // The people pass is the one in which a staff record can be linked, so a null pointer
    // afterwards comes from leaving the bases out and not from a wrong pass. Having nothing to
    // link still counts as success.
    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    EXPECT_TRUE(person->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::OWN));
    EXPECT_EQ(static_cast<NON_PLAYER&>(*person).get_non_playing_data(), nullptr);
}

TEST(ACTUAL_PLAYER_AND_NON_PLAYER, the_factory_makes_one_for_class_byte_3)
{
    std::unique_ptr<PERSON> person(create_person(PERSON::CLASS_ACTUAL_PLAYER_AND_NON_PLAYER));
    ASSERT_NE(person, nullptr);
    ACTUAL_PLAYER_AND_NON_PLAYER* both = person->as_actual_player_and_non_player();
    ASSERT_NE(both, nullptr);
    // The bases of an object with several bases can lie at different addresses. The static_cast
    // gives the right address for each base, and the conversion methods must return that same one.
    EXPECT_EQ(person->as_actual_player(), static_cast<ACTUAL_PLAYER*>(both));
    EXPECT_EQ(person->as_actual_non_player(), static_cast<ACTUAL_NON_PLAYER*>(both));
    EXPECT_EQ(person->as_player(), static_cast<PLAYER*>(both));
    EXPECT_EQ(person->as_non_player(), static_cast<NON_PLAYER*>(both));
    EXPECT_EQ(person->as_actual_person(), static_cast<ACTUAL_PERSON*>(both));
    EXPECT_TRUE(person->is_player());
    EXPECT_TRUE(person->is_non_player());
    EXPECT_EQ(both->get_staff_club_job_field(), 0);
}

// [SECTION] Which half answers

TEST_F(PLAYER_COACH_TEST, each_interface_answers_from_its_own_half)
{
    auto person = read(server_body());
    ASSERT_NE(person, nullptr);
    // The link is needed for the staff attributes below, which come from the staff record and not
    // from the person's own bytes.
    link(*person);
    PLAYER& player = *person;
    NON_PLAYER& staff = *person;
    PERSON& everyone = *person;

    // The same-named operations of the two interfaces stay apart.
    EXPECT_EQ(player.get_potential_ability(), 180);
    EXPECT_EQ(staff.get_potential_ability(), 170);
    EXPECT_EQ(player.get_world_reputation(), 5000);
    EXPECT_EQ(staff.get_world_reputation(), 900);
    // The new value also feeds the staff rating checks further down, so this call must stay ahead
    // of them.
    staff.set_current_ability(90);
    EXPECT_EQ(staff.get_current_ability(), 90);
    EXPECT_EQ(player.get_current_ability(), 150) << "the player's ability is not the staff member's";
    staff.set_current_reputation(7000);
    EXPECT_EQ(staff.get_current_reputation(), 1500) << "the non-player's setter does nothing";
    EXPECT_EQ(player.get_current_reputation(), 4000);

    // The determination is the player's attribute (0 without playing
    // data), not the staff record's raw 14.
    EXPECT_EQ(everyone.get_determination(), static_cast<ACTUAL_PLAYER&>(*person).ACTUAL_PLAYER::get_determination());
    EXPECT_NE(everyone.get_determination(), 14);
    // Staff attributes are rated on the staff scale: ability 90, raw 27.
    EXPECT_EQ(everyone.get_staff_rating(27), static_cast<ACTUAL_NON_PLAYER&>(*person).ACTUAL_NON_PLAYER::get_staff_rating(27));
    // Attribute 26 holds raw 27, as SetUp stores index + 1, so asking by index and rating the raw
    // value must agree.
    EXPECT_EQ(staff.get_attribute(26), everyone.get_staff_rating(27));
    EXPECT_EQ(everyone.as_actual_player_and_non_player(), person.get());
}

// The getter of the staff job can change the stored staff field, so the order and number of the
// questions are part of what is tested; an extra call in between would change the results.
TEST_F(PLAYER_COACH_TEST, staff_jobs_follow_the_persons_jobs_apart_from_the_player_bit)
{
    ACTUAL_PLAYER_AND_NON_PLAYER person;
    NON_PLAYER& staff = person;
    person.set_club_job(JOB_PLAYER | JOB_COACH);
    // The person's job is 3 and the staff field still 0. They differ, so the job is taken over
    // with the player bit removed: 3 becomes 2.
    EXPECT_EQ(staff.get_staff_club_job(), JOB_COACH) << "the first question takes the job without the player bit";
    EXPECT_EQ(person.get_staff_club_job_field(), JOB_COACH);
    EXPECT_EQ(staff.get_staff_club_job(), JOB_PLAYER | JOB_COACH)
        << "asked again: 3 differs from 2 and has a staff role";
    EXPECT_EQ(person.get_club_job(), JOB_PLAYER | JOB_COACH) << "the person's own job stays";

    ACTUAL_PLAYER_AND_NON_PLAYER pure_player;
    NON_PLAYER& pure_staff = pure_player;
    // The staff field is set before the person becomes a pure player. His job 1 has no staff role,
    // so the field keeps 2 however often it is asked.
    pure_staff.set_staff_club_job(JOB_COACH);
    pure_player.set_club_job(JOB_PLAYER);
    EXPECT_EQ(pure_staff.get_staff_club_job(), JOB_COACH) << "a job without a staff role is not taken";
    EXPECT_EQ(pure_staff.get_staff_club_job(), JOB_COACH);

    // Setting removes the player bit as well, and writes the staff field alone: the person's own
    // club job stays JOB_PLAYER.
    pure_staff.set_staff_club_job(JOB_MANAGER_AND_COACH | JOB_PLAYER);
    EXPECT_EQ(pure_player.get_staff_club_job_field(), JOB_MANAGER_AND_COACH);
    EXPECT_EQ(pure_player.get_club_job(), JOB_PLAYER);

    // The national job follows the same rule with a field of its own: the first answer lacks the
    // player bit, the second has it.
    person.set_national_job(JOB_PLAYER | JOB_MANAGER);
    EXPECT_EQ(staff.get_staff_national_job(), JOB_MANAGER);
    EXPECT_EQ(staff.get_staff_national_job(), JOB_PLAYER | JOB_MANAGER);
    staff.set_staff_national_job(JOB_PLAYER | JOB_ASSISTANT_MANAGER);
    EXPECT_EQ(person.get_staff_national_job_field(), JOB_ASSISTANT_MANAGER);
    EXPECT_EQ(person.get_national_job(), JOB_PLAYER | JOB_MANAGER);

    // A plain non-player's staff jobs are the person's jobs.
    ACTUAL_NON_PLAYER coach;
    coach.set_club_job(JOB_COACH);
    NON_PLAYER& plain = coach;
    EXPECT_EQ(plain.get_staff_club_job(), JOB_COACH);
    // Without a separate staff field the setter writes through to the person's own job, unlike in
    // the combined kind above.
    plain.set_staff_club_job(JOB_SCOUT);
    EXPECT_EQ(coach.get_club_job(), JOB_SCOUT);
}

// [SECTION] Kind changes

TEST_F(PLAYER_COACH_TEST, taking_over_copies_one_block_only)
{
    auto source = read(server_body());
    ASSERT_NE(source, nullptr);
    link(*source);

    ACTUAL_PLAYER player;
    player.current_ability = 111;
    player.set_unique_id(5);
    ACTUAL_PLAYER_AND_NON_PLAYER from_player;
    // The half that the source lacks keeps its constructed state: ability 0 and reserved value -1.
    // The shared person part, here the id 5, comes along.
    from_player.take_over_from(player);
    EXPECT_EQ(static_cast<PLAYER&>(from_player).get_current_ability(), 111);
    EXPECT_EQ(static_cast<NON_PLAYER&>(from_player).get_current_ability(), 0);
    EXPECT_EQ(from_player.get_reserved_value(), -1) << "the non-player block as constructed";
    EXPECT_EQ(from_player.get_unique_id(), 5);

    ACTUAL_NON_PLAYER coach;
    coach.set_current_ability(77);
    // The link to the staff record moves with the non-player block, so the new person needs no
    // linking of his own.
    coach.set_non_playing_data(staff_record);
    ACTUAL_PLAYER_AND_NON_PLAYER from_coach;
    from_coach.take_over_from(coach);
    EXPECT_EQ(static_cast<NON_PLAYER&>(from_coach).get_current_ability(), 77);
    EXPECT_EQ(static_cast<NON_PLAYER&>(from_coach).get_non_playing_data(), staff_record);
    EXPECT_EQ(static_cast<PLAYER&>(from_coach).get_current_ability(), 0);

    ACTUAL_PLAYER_AND_NON_PLAYER from_both;
    // The source has staff ability 130 and job bytes 2 and 16, so the zeros below show that they
    // were left behind and not that there was nothing to copy.
    from_both.take_over_from(*source);
    EXPECT_EQ(static_cast<PLAYER&>(from_both).get_current_ability(), 150);
    EXPECT_EQ(static_cast<NON_PLAYER&>(from_both).get_current_ability(), 0) << "only the player block";
    EXPECT_EQ(from_both.get_staff_club_job_field(), 0) << "the job bytes are never copied";
    EXPECT_EQ(from_both.get_unique_id(), 4242);

    ACTUAL_PERSON plain;
    plain.set_unique_id(9);
    // The source has no block to give. Only the shared part changes, and the ability 150 taken
    // over earlier stays.
    from_both.take_over_from(plain);
    EXPECT_EQ(from_both.get_unique_id(), 9);
    EXPECT_EQ(static_cast<PLAYER&>(from_both).get_current_ability(), 150);
}

TEST_F(PLAYER_COACH_TEST, resetting_leaves_the_player_block_and_the_job_bytes)
{
    auto person = read(server_body());
    ASSERT_NE(person, nullptr);
    // Linked first, so that the null staff record below is the work of the reset.
    link(*person);
    ACTUAL_PERSON& stored = *person;
    // Called through the shared base, the reset still reaches the non-player half: ability 130
    // becomes 0 and the record is let go. The person's club job goes from 3 to 0, while the
    // separate staff job bytes stay.
    stored.reset_fields();
    EXPECT_EQ(static_cast<NON_PLAYER&>(*person).get_current_ability(), 0);
    EXPECT_EQ(static_cast<NON_PLAYER&>(*person).get_non_playing_data(), nullptr);
    EXPECT_EQ(static_cast<PLAYER&>(*person).get_current_ability(), 150);
    EXPECT_EQ(person->get_staff_club_job_field(), 2);
    EXPECT_EQ(person->get_staff_national_job_field(), 16);
    EXPECT_EQ(person->get_club_job(), 0) << "the stored-person part is reset";
}
