/*
 * Checks a player record that merely holds a place in a team, in its stream form and in the
 * answers it gives. The bytes are its own fields, a kind, a team index and for a negative kind the
 * person it stands in for, followed by the PERSON part; which of them are present depends on the
 * file version. Reading leaves the team as an index, and link_references turns it into a pointer
 * in a server database. Later tests set the team directly and show which answers come from it,
 * such as club, nation and condition, and which stay 0 or null.
 */
#include "database/code/records/people/virtual_player.h"

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The PERSON part: u16 flags, u32 table index, u32 unique id.
BYTE_BUILDER& person_part(BYTE_BUILDER& bytes)
{
    return bytes.u16(0x0040).identity(4, 9001);
}

BYTES written(const VIRTUAL_PLAYER& placeholder, bool with_class_byte, bool server = true)
{
    BYTES_STREAM stream;
    EXPECT_TRUE(write_record(placeholder, stream, with_class_byte ? CLASS_BYTE_USE::WRITTEN : CLASS_BYTE_USE::OMITTED, record_file(server)));
    return stream.bytes;
}

class VIRTUAL_PLAYER_TEST : public DATABASE_TABLES_TEST {
protected:
    void SetUp() override
    {
        DATABASE_TABLES_TEST::SetUp();
        // Months count from 0, so this is 1 July 2005, the day from which the condition tests
        // measure.
        database.set_current_date(TQ_DATE(0, 1, 6, 2005, 0));
        nation = append_new<NATION>(database.get_nation_table());
        club = append_new<CLUB>(database.get_club_table());
        // The order of appending fixes the indexes used in the byte cases: in the team table the
        // club's team is 0 and the national team is 1.
        club_team = append_new<TEAM>(database.get_team_table());
        club_team->set_container(club);
        national_team = append_new<TEAM>(database.get_team_table());
        national_team->set_container(nation);
        national_team->team_type = TEAM_TYPE_UNDER_21;
    }

    NATION* nation = nullptr;
    CLUB* club = nullptr;
    TEAM* club_team = nullptr;
    TEAM* national_team = nullptr;
};

} // namespace

// [SECTION] Stream body

TEST_F(VIRTUAL_PLAYER_TEST, reads_hand_written_bodies_at_every_version_gate)
{
    struct CASE {
        const char* name;
        uint16_t version;
        BYTES own;          // the bytes before the PERSON part
        int32_t kind;
        int32_t stand_in_index;
        int64_t stand_in_extra;
    };
    const CASE cases[] = {
        { "299, no stand-in", 299, BYTE_BUILDER().i32(0).u32(1).bytes, 0, -1000111, 0 },
        { "299, stand-in", 299, BYTE_BUILDER().u32(0x80000000).u32(0).i32(-7).u64(0x0102030405060708).bytes,
            int32_t(0x80000000), -7, 0x0102030405060708 },
        { "294, stand-in", 294, BYTE_BUILDER().u32(0x80000001).u32(0).i32(12).u64(5).bytes, int32_t(0x80000001),
            12, 5 },
        { "293, no carried value yet", 293, BYTE_BUILDER().u32(0x80000000).u32(0).i32(12).bytes,
            int32_t(0x80000000), 12, 0 },
        { "238, no carried value yet", 238, BYTE_BUILDER().u32(0x80000000).u32(0xFFFFFFFF).i32(3).bytes,
            int32_t(0x80000000), 3, 0 },
        { "237, a wide kind and nothing more", 237, BYTE_BUILDER().u32(0x80000000).u32(1).bytes,
            int32_t(0x80000000), -1000111, 0 },
        { "236, a byte kind is never negative", 236, BYTE_BUILDER().u8(0xFF).u32(1).bytes, 255, -1000111, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        database.set_file_version(c.version);
        BYTE_BUILDER body;
        body.append(c.own);
        // The flags of the PERSON part take two bytes from version 241 and one before it, so
        // 0x0040 is written as the single byte 0x40 for 238 and below.
        if (c.version >= 241)
            person_part(body);
        else
            body.u8(0x40).identity(4, 9001);
        BYTES_STREAM stream(body.bytes);
        VIRTUAL_PLAYER placeholder;
        ASSERT_TRUE(read_placed(placeholder, stream, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::SERVER));
        // Stopping exactly at the end shows that no gate took a field too many or left one unread,
        // which the field values alone might not reveal.
        EXPECT_EQ(stream.cursor, body.bytes.size());
        EXPECT_EQ(placeholder.placeholder_kind, c.kind);
        EXPECT_EQ(placeholder.stand_in_index, c.stand_in_index);
        EXPECT_EQ(placeholder.stand_in_extra, c.stand_in_extra);
        EXPECT_EQ(placeholder.get_unique_id(), 9001);
        EXPECT_EQ(placeholder.get_flags(), 0x0040);

        // Every shorter prefix must fail, wherever the cut falls. A new record and stream are used
        // each time, so nothing carries over from the cut before.
        for (size_t length = 0; length < body.bytes.size(); ++length) {
            BYTES_STREAM cut(BYTES(body.bytes.begin(), body.bytes.begin() + std::ptrdiff_t(length)));
            VIRTUAL_PLAYER partial;
            EXPECT_FALSE(read_placed(partial, cut, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::SERVER)) << "cut at " << length;
        }
    }
}

TEST_F(VIRTUAL_PLAYER_TEST, writes_the_kind_the_team_and_the_stand_in_only_when_the_kind_is_negative)
{
    VIRTUAL_PLAYER placeholder;
    placeholder.set_unique_id(9001);
    placeholder.set_table_index(4);
    placeholder.set_flags(0x0040);
    placeholder.set_team(club_team);
    for (bool server : { true, false }) {
        SCOPED_TRACE(server ? "server" : "client");
        BYTE_BUILDER plain;
        plain.u8(7).u32(0).u32(0);
        person_part(plain);
        EXPECT_EQ(written(placeholder, true, server), plain.bytes);
        EXPECT_EQ(written(placeholder, false, server), BYTE_BUILDER().u32(0).u32(0).bytes)
            << "without the class byte only its own fields";
    }

    // set_stand_in_for fills in the kind and the index but leaves this value alone, so it can be
    // set beforehand. -2 goes out as 64 bits, 0xFFFFFFFFFFFFFFFE.
    placeholder.stand_in_extra = -2;
    // The placeholder stands in for itself here: its table index 4 is encoded as -4 - 2 = -6.
    placeholder.set_stand_in_for(placeholder, /*encoded=*/true);
    BYTE_BUILDER standing_in;
    standing_in.u8(7).u32(0x80000000).u32(0).i32(-6).u64(0xFFFFFFFFFFFFFFFE);
    person_part(standing_in);
    EXPECT_EQ(written(placeholder, true), standing_in.bytes);

    // Read back through the factory, as the loader does.
    std::unique_ptr<PERSON> copy(create_person(PERSON::CLASS_VIRTUAL_PLAYER));
    ASSERT_NE(copy, nullptr);
    // The class byte is left off because it serves to choose the type, which create_person has
    // already been told.
    BYTES_STREAM stream(BYTES(standing_in.bytes.begin() + 1, standing_in.bytes.end()));
    ASSERT_TRUE(read_placed(*copy, stream, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::SERVER));
    BYTES_STREAM again;
    // link_references has not been called on the copy, so the team index that goes out is the one
    // that was read.
    ASSERT_TRUE(write_record(*copy, again, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
    EXPECT_EQ(again.bytes, standing_in.bytes);

    const BYTES whole = written(placeholder, true);
    expect_every_short_room_refused(whole.size(), [&](BYTES_STREAM& short_stream) {
        return write_record(placeholder, short_stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER);
    });
}

TEST_F(VIRTUAL_PLAYER_TEST, the_team_links_only_in_a_server_database)
{
    // Kind 0 and team index 1, which is the national team of the fixture.
    const BYTES body = BYTE_BUILDER().i32(0).u32(1).u16(0).identity(0, 1).bytes;
    for (bool server : { true, false }) {
        SCOPED_TRACE(server ? "server" : "client");
        BYTES_STREAM stream(body);
        VIRTUAL_PLAYER placeholder;
        ASSERT_TRUE(read_placed(placeholder, stream, RECORD_PARTS::WHOLE, &database, 0, -1, record_file(server)));
        database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
        // Linking reports success for a client file too, although the team then stays null. The
        // index is kept in both cases, so saving a client database does not lose the team.
        EXPECT_TRUE(placeholder.link_references(RECORD_LINKER(&database, record_file(server)), RECORD_PARTS::WHOLE));
        EXPECT_EQ(placeholder.get_team(), server ? national_team : nullptr);
        EXPECT_EQ(placeholder.get_team_reference().get_file_index(), 1u) << "an unlinked index is written back";
    }
}

TEST(VIRTUAL_PLAYER, marks_the_person_it_stands_in_for_by_index_or_encoded_index)
{
    VIRTUAL_PLAYER person;
    person.set_table_index(5);
    VIRTUAL_PLAYER placeholder;
    // Index 5 is kept as it is, or encoded as -5 - 2 = -7. In both forms the kind becomes
    // negative, and without that the index would not be saved.
    placeholder.set_stand_in_for(person, /*encoded=*/false);
    EXPECT_EQ(placeholder.placeholder_kind, int32_t(0x80000000));
    EXPECT_EQ(placeholder.stand_in_index, 5);
    placeholder.set_stand_in_for(person, /*encoded=*/true);
    EXPECT_EQ(placeholder.stand_in_index, -7);
}

// [SECTION] Answers

TEST_F(VIRTUAL_PLAYER_TEST, answers_neutral_values_for_every_query_it_would_forward)
{
    VIRTUAL_PLAYER placeholder;
    // A team, an ability and a reputation are set first, so that the zeros and nulls below cannot
    // simply come from fields that were never filled.
    placeholder.set_team(club_team);
    placeholder.set_current_ability(150);
    placeholder.set_world_reputation(9000);
    // Asking through the base class shows that code which knows just a PLAYER gets the neutral
    // answers as well.
    const PLAYER& player = placeholder;
    EXPECT_EQ(placeholder.get_represented_player(), nullptr);
    EXPECT_EQ(player.get_current_ability(), 0);
    EXPECT_EQ(player.get_potential_ability(), 0);
    EXPECT_EQ(player.get_world_reputation(), 0);
    EXPECT_EQ(player.get_current_reputation(), 0);
    EXPECT_EQ(player.get_home_reputation(), 0);
    EXPECT_EQ(player.get_value_multiplier(0), 0.0f);
    EXPECT_EQ(player.get_attribute(75, false, false), 0);
    EXPECT_EQ(player.get_attribute_by_code(3, true, true), 0);
    EXPECT_EQ(player.get_value(), 0);
    EXPECT_EQ(player.get_stored_value(), 0);
    EXPECT_EQ(player.get_weight(), 0);
    EXPECT_EQ(player.get_height(), 0);
    EXPECT_EQ(player.get_playing_data(), nullptr);
    EXPECT_EQ(player.get_goalkeeper_rating(), 0);
    EXPECT_EQ(player.get_striker_rating(), 0);
    EXPECT_EQ(player.get_free_role_rating(), 0);
    EXPECT_EQ(player.get_playing_data_flag_byte(), 0);
    EXPECT_EQ(player.get_injury_susceptibility(true), 0);
    EXPECT_EQ(player.get_position_mask(0), 0);
    EXPECT_EQ(player.get_new_position_mask(0), 0);
    EXPECT_EQ(placeholder.get_age(nullptr), 0);
    EXPECT_TRUE(placeholder.get_date_of_birth().is_unset());
    EXPECT_EQ(placeholder.get_declared_nation(), nullptr);
    EXPECT_EQ(placeholder.get_first_name(), nullptr);
    EXPECT_EQ(placeholder.get_second_name(), nullptr);
    EXPECT_EQ(placeholder.get_common_name(), nullptr);
    EXPECT_EQ(placeholder.get_international_apps(), 0);
    EXPECT_EQ(placeholder.get_international_goals(), 0);
    // The team set above is not given out by these two calls; get_contract_team is the one that
    // returns it.
    EXPECT_EQ(placeholder.get_national_team(), nullptr);
    EXPECT_EQ(placeholder.get_club_team(), nullptr);
    EXPECT_EQ(placeholder.get_club_job(), 0);
    EXPECT_EQ(placeholder.get_national_job(), 0);
    EXPECT_EQ(placeholder.get_relationship(0), nullptr);
    EXPECT_EQ(placeholder.get_relationship_count(), 0);
    EXPECT_EQ(placeholder.collect_nationalities(nullptr), 0);
    EXPECT_EQ(placeholder.get_determination(), 0);
    EXPECT_EQ(placeholder.get_professionalism(), 0);
    EXPECT_EQ(placeholder.get_temperament(), 0);
    EXPECT_FALSE(placeholder.has_player_status_flags());
    EXPECT_FALSE(placeholder.has_player_status_bit());
}

TEST_F(VIRTUAL_PLAYER_TEST, answers_as_a_placeholder_player_of_its_team)
{
    VIRTUAL_PLAYER placeholder;
    placeholder.set_team(national_team);
    EXPECT_TRUE(placeholder.is_player());
    EXPECT_TRUE(placeholder.is_virtual());
    EXPECT_FALSE(placeholder.is_non_player());
    EXPECT_EQ(placeholder.as_player(), static_cast<PLAYER*>(&placeholder));
    EXPECT_EQ(placeholder.as_virtual_player(), &placeholder);
    EXPECT_EQ(placeholder.get_employment_status(), 4);
    STRING name;
    placeholder.get_full_name(name);
    EXPECT_EQ(text_of(name), u"Virtual non player");
    TYPED_VALUE value;
    EXPECT_FALSE(placeholder.get_property(four_char_code("unid"), value));

    EXPECT_EQ(placeholder.get_team_type_with(nation), TEAM_TYPE_UNDER_21);
    EXPECT_EQ(placeholder.get_team_type_with(club), -1) << "a container that does not own the team";
    EXPECT_EQ(placeholder.get_team_type_with(nullptr), -1);
    EXPECT_EQ(placeholder.get_contract_team(), national_team);
    EXPECT_EQ(placeholder.get_contract_club(), nullptr) << "a nation is no club";
    EXPECT_EQ(placeholder.get_nation(), nullptr) << "a national team's placeholder asks the represented player";

    placeholder.set_team(club_team);
    EXPECT_EQ(placeholder.get_contract_club(), club);
    EXPECT_EQ(placeholder.get_nation(), nullptr) << "the club has no nation yet";
    // get_nation goes from the team to its club and on to the club's nation at the time of the
    // call, so the answer changes without the placeholder being touched.
    club->set_nation(nation);
    EXPECT_EQ(placeholder.get_nation(), nation);

    VIRTUAL_PLAYER held;
    held.set_unique_id(77);
    held.set_team(national_team);
    placeholder.set_unique_id(77);
    // The placeholder's own club would answer with the nation, while the held person is in a
    // national team and answers null. A null therefore shows that the held person was asked. That
    // happens while both ids are 77; once his id is 78, the placeholder's own team decides again.
    placeholder.stand_in_person = &held;
    EXPECT_EQ(placeholder.get_nation(), nullptr) << "the person held answers for the placeholder of his id";
    held.set_unique_id(78);
    EXPECT_EQ(placeholder.get_nation(), nation);

    // A placeholder can exist before it has a team, so these lookups must cope with a null one.
    VIRTUAL_PLAYER without_team;
    EXPECT_EQ(without_team.get_contract_club(), nullptr);
    EXPECT_EQ(without_team.get_contract_team(), nullptr);
    EXPECT_EQ(without_team.get_team_type_with(club), -1);
}

TEST_F(VIRTUAL_PLAYER_TEST, the_condition_follows_the_clubs_status_or_the_national_teams_reputation)
{
    struct CASE {
        const char* name;
        bool club_team;
        uint8_t status;
        uint16_t reputation;
        int32_t full;
        int32_t percent;
    };
    // For a club, status 1 gives 10000, 3 gives 9000, and 2 or an unknown status 9500. For a
    // national team the reputation must lie above a limit: 8751 gives 10000 but 8750 gives 9500,
    // and below that the limits are 7250 and 5750. The reputation is compared as a signed 16-bit
    // number, so 40000 counts as -25536 and falls into the lowest group.
    const CASE cases[] = {
        { "professional", true, 1, 0, 10000, 100 },
        { "semi-professional", true, 2, 0, 9500, 95 },
        { "amateur", true, 3, 0, 9000, 90 },
        { "unknown status", true, 7, 0, 9500, 95 },
        { "reputation 8751", false, 0, 8751, 10000, 100 },
        { "reputation 8750", false, 0, 8750, 9500, 95 },
        { "reputation 7251", false, 0, 7251, 9500, 95 },
        { "reputation 7250", false, 0, 7250, 9250, 92 },
        { "reputation 5751", false, 0, 5751, 9250, 92 },
        { "reputation 5750", false, 0, 5750, 9000, 90 },
        { "reputation above 32767 is negative", false, 0, 40000, 9000, 90 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are set for each case, so nothing is left over from the one before. The
        // club has no nation in this test, which keeps the club's date out of the result.
        club->professional_status = c.status;
        national_team->reputation = c.reputation;
        VIRTUAL_PLAYER placeholder;
        placeholder.set_team(c.club_team ? club_team : national_team);
        EXPECT_EQ(placeholder.get_primary_condition(false, false), c.full);
        EXPECT_EQ(placeholder.get_secondary_condition(false, true), c.full);
        EXPECT_EQ(placeholder.get_overall_condition(false), c.full);
        // A first argument of true asks for a percentage, the full value divided by 100 with the
        // fraction dropped: 9250 gives 92.
        EXPECT_EQ(placeholder.get_primary_condition(true, false), c.percent);
        EXPECT_EQ(placeholder.get_overall_condition(true), c.percent);
    }
    // A missing team gives the middle value 9500 and not the 9000 that a reputation of 0 would
    // give.
    VIRTUAL_PLAYER without_team;
    EXPECT_EQ(without_team.get_overall_condition(false), 9500) << "no team, no reputation to read";
    EXPECT_EQ(without_team.get_overall_condition(true), 95);
}

TEST_F(VIRTUAL_PLAYER_TEST, the_condition_drops_before_the_clubs_date)
{
    // The current date is 1 July 2005 (day 181).
    struct CASE {
        const char* name;
        uint8_t status;
        // The day of the year counts from 0, so 181 is the current date itself.
        TQ_SHORT_DATE club_date;
        bool with_nation;
        int32_t full;
        int32_t percent;
    };
    // Each day the club's date lies ahead costs 100: day 191 is ten days off, so 10000 falls to
    // 9000, and one day takes an amateur's 9000 to 8900. Day 10 of 2006 is 194 days off; that is
    // held to 40 days and the loss of 4000 then cut to 3500, leaving 6500. At 35 days the loss is
    // exactly 3500, so 9500 falls to 6000. A date that is today or past costs nothing, and neither
    // does one of a club without a nation.
    const CASE cases[] = {
        { "ten days ahead", 1, TQ_SHORT_DATE(191, 2005), true, 9000, 90 },
        { "one day ahead, amateur", 3, TQ_SHORT_DATE(182, 2005), true, 8900, 89 },
        { "forty days at most, cut at 3500", 1, TQ_SHORT_DATE(10, 2006), true, 6500, 65 },
        { "thirty-five days", 2, TQ_SHORT_DATE(216, 2005), true, 6000, 60 },
        { "the current date is not after it", 1, TQ_SHORT_DATE(181, 2005), true, 10000, 100 },
        { "already passed", 3, TQ_SHORT_DATE(100, 2005), true, 9000, 90 },
        { "a club without a nation", 1, TQ_SHORT_DATE(191, 2005), false, 10000, 100 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        club->professional_status = c.status;
        // Of the club's preserved dates, the first is the one the condition is measured against.
        club->preserved_dates[0] = c.club_date;
        // The same club serves every case, so null has to be set to undo the nation given in the
        // case before.
        club->set_nation(c.with_nation ? nation : nullptr);
        VIRTUAL_PLAYER placeholder;
        placeholder.set_team(club_team);
        EXPECT_EQ(placeholder.get_overall_condition(false), c.full);
        EXPECT_EQ(placeholder.get_primary_condition(true, false), c.percent);
    }
}
