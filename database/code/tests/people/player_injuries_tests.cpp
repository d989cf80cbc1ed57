#include "database/code/records/people/player_injuries.h"

#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/files/mended_values.h"
#include "database/code/records/people/light_person_kinds.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"

#include <gtest/gtest.h>

namespace {

// A server database with two injuries (ids 60, 61), one person (900, Ian
// Rush), one competition (300, type 0), two teams of no container (400,
// 401), two stage names (700, 701),
// three nations (500-502) and two continents (800, 801); its current date
// is day 20 of 2005.
class INJURY_WORLD {
public:
    explicit INJURY_WORLD(uint16_t version = 299) : fresh(version)
    {
        fill_table(database().get_injury_table(), 2, 60);
        // The competitions, teams and persons of sub-records travel in the
        // database's typed forms, which only take records of their kind.
        CLIENT_PERSON* person = new CLIENT_PERSON(0, STRING("Ian"), STRING("Rush"), STRING(), nullptr);
        person->set_unique_id(900);
        database().get_person_table()->append_record(person);
        append_with_id<COMP>(database().get_comp_table(), 300);
        for (int32_t i = 0; i < 2; ++i)
            append_with_id<TEAM_BASE>(database().get_team_table(), 400 + i);
        fill_table(database().get_stage_name_table(), 2, 700);
        fill_table(database().get_nation_table(), 3, 500);
        fill_table(database().get_continent_table(), 2, 800);
        database().set_current_date(TQ_DATE(int16_t(20), uint16_t(2005), uint8_t(0)));
    }

    DATABASE& database() { return fresh.database; }
    DATABASE_RECORD* record(DATABASE_TABLE_BASE* table, int32_t index) { return table->get_record(index); }

private:
    DATABASE_WITH_TABLES fresh;
};

BYTES_STREAM& index_only(BYTES_STREAM& stream)
{
    stream.get_flags().set(STREAM_FLAGS::IS_FILE);
    return stream;
}

// The fixture name of an injury as a file holds it: the mask, then the
// competition's and each stage name's index as the mask marks them.
const BYTES COMPETITION_ONLY_NAME = BYTE_BUILDER().u8(0x01).u16(0).bytes;

// An injury's database form; the person index only from version 261.
BYTES injury_body(uint16_t version, const BYTES& name = COMPETITION_ONLY_NAME)
{
    BYTE_BUILDER bytes;
    bytes.u32(1) // injury index
        // the fixture in its message form, as a file holds it
        .date(200, 2005)
        .u16(0) // competition index
        .append(name)
        .u8(3)
        .u8(0).u32(1) // first team
        .u8(0).u32(0xFFFFFFFF) // second team
        .u8(4)
        .u8(5)
        .u32(6)
        .date(198, 2005)
        .u16(14) // days out
        .u16(30) // recovery days
        .u8(1).u8(2).u8(3).u8(4);
    if (version >= 261)
        bytes.u32(0); // person index
    return bytes.bytes;
}

// A ban's database form; the scope's extra byte only from version 244. The
// fixture follows a mark other than 0.
BYTES ban_body(uint16_t version, uint8_t fixture_mark = 1)
{
    BYTE_BUILDER bytes;
    bytes.u8(10).u8(11).u8(12)
        .u16(1000)
        .u8(13)
        .u16(2000)
        .date(150, 2005)
        .u8(1).u32(0); // scope: competition at index 0
    if (version >= 244)
        bytes.u8(9);
    bytes.u8(14).u8(fixture_mark); // last byte, the fixture's mark
    if (fixture_mark == 0)
        return bytes.bytes;
    bytes.date(149, 2005) // the fixture, in its database form
        .u32(0)
        .u32(0).u32(1).u32(0xFFFFFFFF).u32(0xFFFFFFFF)
        .u8(7)
        .u32(0)
        .u32(1)
        .u8(8)
        .u8(9)
        .u32(10);
    return bytes.bytes;
}

const BYTES EXTRA_DATA_BODY = BYTE_BUILDER()
                                  .date(1, 2005)
                                  .date(2, 2005)
                                  .u32(5)
                                  .u8(6)
                                  .u32(0xDEADBEEF)
                                  .u8(7)
                                  .u32(8)
                                  .u8(9)
                                  .u16(3) // squad status
                                  .u8(91)
                                  .bytes;

BYTES holder_bytes(uint16_t version)
{
    return BYTE_BUILDER()
        .u8(1)
        .append(injury_body(version))
        .u8(1)
        .append(ban_body(version))
        .u8(1)
        .append(EXTRA_DATA_BODY)
        .bytes;
}

} // namespace

// [SECTION] The holder

TEST(PLAYER_INJURIES_AND_BANS, empty_holder_is_three_zero_bytes)
{
    INJURY_WORLD world;
    PLAYER_INJURIES_AND_BANS holder;
    BYTES_STREAM stream;
    ASSERT_TRUE(holder.write(stream));
    EXPECT_EQ(stream.bytes, BYTES({ 0, 0, 0 }));

    BYTES_STREAM empty(BYTES({ 0, 0, 0 }));
    ASSERT_TRUE(holder.read(empty, &world.database()));
    EXPECT_EQ(holder.injury_count(), 0);
    EXPECT_EQ(holder.ban_count(), 0);
    EXPECT_EQ(holder.get_extra_data(), nullptr);
    EXPECT_EQ(holder.injury_at(0), nullptr);
    EXPECT_EQ(holder.injury_at(-1), nullptr);
}

TEST(PLAYER_INJURIES_AND_BANS, a_count_of_128_or_more_fails_the_read)
{
    // No writer puts more than 127 entries in a list: a larger count byte
    // is damage, and taking it for no entries would read the entries that
    // follow as the next fields.
    INJURY_WORLD world;
    struct CASE {
        const char* name;
        BYTES bytes;
    };
    const CASE cases[] = {
        { "injuries 128", { 0x80, 0, 0 } },
        { "injuries 255", { 0xFF, 0, 0 } },
        { "bans 128", { 0, 0x80, 0 } },
        { "bans 200, then what could pass for a flag", { 0, 0xC8, 1 } },
    };
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.name);
        PLAYER_INJURIES_AND_BANS holder;
        BYTES_STREAM stream(one.bytes);
        EXPECT_FALSE(holder.read(stream, &world.database()));
        EXPECT_EQ(holder.injury_count(), 0);
        EXPECT_EQ(holder.ban_count(), 0);
        EXPECT_EQ(holder.get_extra_data(), nullptr);
    }
}

namespace {

// Reads the holder's bytes whole, saves it, and reads and saves what was
// saved again, which must come out the same: what one save writes, the
// next load takes as it stands. The bytes of the first save.
BYTES read_then_save_twice(const BYTES& bytes, DATABASE& database)
{
    BYTES_STREAM stream(bytes);
    index_only(stream);
    PLAYER_INJURIES_AND_BANS read;
    EXPECT_TRUE(read.read(stream, &database));
    EXPECT_EQ(stream.cursor, bytes.size());
    BYTES_STREAM saved;
    index_only(saved);
    EXPECT_TRUE(read.write(saved));
    BYTES_STREAM reread(saved.bytes);
    index_only(reread);
    PLAYER_INJURIES_AND_BANS again;
    EXPECT_TRUE(again.read(reread, &database));
    BYTES_STREAM saved_again;
    index_only(saved_again);
    EXPECT_TRUE(again.write(saved_again));
    EXPECT_EQ(saved_again.bytes, saved.bytes);
    return saved.bytes;
}

} // namespace

// A ban's fixture or the extra data marked by another byte than 0 or 1 is
// read as the byte is taken (a fixture there, no extra data), which a save
// writes as 1 or 0: the load says so, and what was saved reads and saves
// the same again.
TEST(PLAYER_INJURIES_AND_BANS, a_part_marked_by_another_byte_than_0_or_1_is_told)
{
    INJURY_WORLD world;
    DATABASE& database = world.database();
    // No injuries, one ban, then the extra data's mark and, for 1, its body.
    const auto holder = [](uint8_t fixture_mark, uint8_t extra_mark) {
        BYTE_BUILDER bytes;
        bytes.u8(0).u8(1).append(ban_body(299, fixture_mark)).u8(extra_mark);
        if (extra_mark == 1)
            bytes.append(EXTRA_DATA_BODY);
        return bytes.bytes;
    };
    struct CASE {
        uint8_t fixture_mark;
        uint8_t extra_mark;
        uint32_t told;
    };
    const CASE cases[] = { { 2, 1, 1 }, { 255, 0, 1 }, { 1, 2, 1 }, { 0, 128, 1 }, { 7, 9, 2 }, { 1, 1, 0 },
        { 0, 0, 0 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "fixture " << int(c.fixture_mark) << ", extra data " << int(c.extra_mark));
        const auto told = [&] { return database.get_mended_values().count_of(MENDED_VALUE::INJURY_PRESENCE_FLAG); };
        const uint32_t told_before = told();
        const BYTES bytes = holder(c.fixture_mark, c.extra_mark);
        EXPECT_EQ(read_then_save_twice(bytes, database), holder(c.fixture_mark == 0 ? 0 : 1, c.extra_mark == 1 ? 1 : 0));
        EXPECT_EQ(told() - told_before, c.told) << "told once, and what was saved holds nothing to tell";
    }
}

// The name of an injury's fixture marks its competition and stage names
// in a mask: a bit that names no part, or a part marked as there that
// names no record, is read as the records it names, and a save marks those
// alone. The load says so, and what was saved reads and saves the same
// again without a word.
TEST(PLAYER_INJURIES_AND_BANS, a_fixture_name_marked_otherwise_than_written_is_told)
{
    INJURY_WORLD world;
    DATABASE& database = world.database();
    // One injury whose fixture has the name, no bans, no extra data.
    const auto holder = [](const BYTES& name) {
        return BYTE_BUILDER().u8(1).append(injury_body(299, name)).u8(0).u8(0).bytes;
    };
    const auto name = [](uint8_t mask, std::initializer_list<uint16_t> indices) {
        BYTE_BUILDER bytes;
        bytes.u8(mask);
        for (uint16_t index : indices)
            bytes.u16(index);
        return bytes.bytes;
    };
    struct CASE {
        const char* what;
        BYTES read;
        BYTES saved;
        uint32_t told;
    };
    const CASE cases[] = {
        { "a bit that names no part", name(0x11, { 0 }), name(0x01, { 0 }), 1 },
        { "the top bit", name(0x81, { 0 }), name(0x01, { 0 }), 1 },
        { "a competition marked that is none", name(0x01, { 0xFFFF }), name(0x00, {}), 1 },
        { "a second stage name marked that is none", name(0x05, { 0, 0xFFFF }), name(0x01, { 0 }), 1 },
        { "every bit, the parts none", name(0xFF, { 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF }), name(0x00, {}), 1 },
        { "a competition and a first stage name", name(0x03, { 0, 1 }), name(0x03, { 0, 1 }), 0 },
        { "a third stage name alone", name(0x08, { 0 }), name(0x08, { 0 }), 0 },
        { "nothing", name(0x00, {}), name(0x00, {}), 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const auto told = [&] { return database.get_mended_values().count_of(MENDED_VALUE::FIXTURE_NAME_MASK); };
        const uint32_t told_before = told();
        const BYTES bytes = holder(c.read);
        EXPECT_EQ(read_then_save_twice(bytes, database), holder(c.saved));
        EXPECT_EQ(told() - told_before, c.told) << "told once, and what was saved holds nothing to tell";
    }
}

TEST(PLAYER_INJURIES_AND_BANS, reads_links_and_writes_injury_ban_and_extra_data)
{
    INJURY_WORLD world;
    DATABASE& database = world.database();
    const BYTES bytes = holder_bytes(299);
    PLAYER_INJURIES_AND_BANS holder;
    BYTES_STREAM stream(bytes);
    index_only(stream);
    ASSERT_TRUE(holder.read(stream, &database));
    EXPECT_EQ(stream.cursor, bytes.size());
    ASSERT_EQ(holder.injury_count(), 1);
    ASSERT_EQ(holder.ban_count(), 1);
    EXPECT_EQ(holder.injury_at(1), nullptr) << "a position equal to the count";

    const PLAYER_INJURY* injury = holder.injury_at(0);
    ASSERT_NE(injury, nullptr);
    EXPECT_EQ(injury->list_index, 0);
    EXPECT_EQ(injury->date, TQ_SHORT_DATE(int16_t(198), uint16_t(2005)));
    EXPECT_EQ(injury->days_out, 14);
    EXPECT_EQ(injury->recovery_days, 30);
    EXPECT_EQ(injury->injury_bytes[3], 4);
    // The fixture's references were placed as it was read.
    EXPECT_EQ(injury->fixture.get_first_team(), database.get_team_table()->get_record(1));
    EXPECT_EQ(injury->fixture.comp_index, 0);
    EXPECT_EQ(injury->get_injury(), nullptr) << "not linked yet";

    const PLAYER_BAN* ban = holder.ban_at(0);
    ASSERT_NE(ban, nullptr);
    EXPECT_EQ(ban->first_word, 1000);
    EXPECT_EQ(ban->second_word, 2000);
    EXPECT_EQ(ban->scope.scope_type, 1);
    EXPECT_EQ(ban->scope.scope_id, 0);
    EXPECT_EQ(ban->scope.scope_extra, 9);
    ASSERT_NE(ban->get_fixture(), nullptr);
    EXPECT_EQ(ban->get_fixture()->fixture_value, 10);

    ASSERT_NE(holder.get_extra_data(), nullptr);
    EXPECT_EQ(holder.get_extra_data()->squad_status, 3);
    EXPECT_EQ(holder.get_extra_data()->seed, 0xDEADBEEFu);

    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    EXPECT_TRUE(holder.link(&database));
    EXPECT_EQ(injury->get_injury(), database.get_injury_table()->get_record(1));
    EXPECT_EQ(injury->get_person(), nullptr) << "a person is linked in the people pass";
    EXPECT_EQ(ban->get_fixture()->get_first_team(), database.get_team_table()->get_record(0));
    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    EXPECT_TRUE(holder.link(&database));
    EXPECT_EQ(injury->get_person(), database.get_person_table()->get_record(0));

    BYTES_STREAM written;
    index_only(written);
    ASSERT_TRUE(holder.write(written));
    EXPECT_EQ(written.bytes, bytes);
}

TEST(PLAYER_INJURIES_AND_BANS, an_injury_in_a_file_takes_its_fixtures_teams_in_every_typed_form)
{
    // Another writer of the format may name the fixture's teams in full
    // (kind 2: index, id, type, flag, container kind and container) or by
    // index and id (kind 1) instead of by index alone.
    struct CASE {
        const char* what;
        BYTES first_team;
        int32_t expected_index;
    };
    const CASE cases[] = {
        { "index", BYTE_BUILDER().u8(0).u32(1).bytes, 1 },
        { "index and id", BYTE_BUILDER().u8(1).u32(1).u32(401).bytes, 1 },
        { "index and the id of another", BYTE_BUILDER().u8(1).u32(0).u32(401).bytes, 1 },
        { "in full, of no container", BYTE_BUILDER().u8(2).u32(1).u32(401).u8(0).u8(255).u8(50).u32(0xFFFFFFFF).bytes,
            1 },
        { "in full, none", BYTE_BUILDER().u8(2).u32(0xFFFFFFFF).bytes, -1 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        INJURY_WORLD world;
        BYTES body = injury_body(299);
        // The first team follows the date (4), the competition (2), the
        // name (3) and a byte.
        const size_t first_team = 4 + 4 + 2 + 3 + 1;
        body.erase(body.begin() + std::ptrdiff_t(first_team), body.begin() + std::ptrdiff_t(first_team + 5));
        body.insert(body.begin() + std::ptrdiff_t(first_team), c.first_team.begin(), c.first_team.end());
        const BYTES bytes = BYTE_BUILDER().u8(1).append(body).u8(0).u8(0).bytes;
        PLAYER_INJURIES_AND_BANS holder;
        BYTES_STREAM stream(bytes);
        index_only(stream);
        ASSERT_TRUE(holder.read(stream, &world.database()));
        EXPECT_EQ(stream.cursor, bytes.size());
        ASSERT_EQ(holder.injury_count(), 1);
        const DATABASE_RECORD* team = holder.injury_at(0)->fixture.get_first_team();
        EXPECT_EQ(team ? team->get_table_index() : -1, c.expected_index);
    }
}

TEST(PLAYER_INJURIES_AND_BANS, every_truncation_fails)
{
    INJURY_WORLD world;
    const BYTES bytes = holder_bytes(299);
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "first " << length << " of " << bytes.size() << " bytes");
        BYTES_STREAM cut(BYTES(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        index_only(cut);
        PLAYER_INJURIES_AND_BANS holder;
        EXPECT_FALSE(holder.read(cut, &world.database()));
    }
}

TEST(PLAYER_INJURIES_AND_BANS, older_files_lack_the_injury_person_and_the_scope_extra)
{
    struct CASE {
        uint16_t version;
        bool has_person_index;
        uint8_t scope_extra;
    };
    const CASE cases[] = { { 243, false, 255 }, { 244, false, 9 }, { 260, false, 9 }, { 261, true, 9 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        INJURY_WORLD world(c.version);
        const BYTES bytes = holder_bytes(c.version);
        PLAYER_INJURIES_AND_BANS holder;
        BYTES_STREAM stream(bytes);
        index_only(stream);
        ASSERT_TRUE(holder.read(stream, &world.database()));
        EXPECT_EQ(stream.cursor, bytes.size());
        EXPECT_EQ(holder.ban_at(0)->scope.scope_extra, c.scope_extra);
        world.database().set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
        holder.link(&world.database());
        EXPECT_EQ(holder.injury_at(0)->get_person() != nullptr, c.has_person_index);

        // Written in the newest form whatever was read.
        BYTES_STREAM written;
        index_only(written);
        ASSERT_TRUE(holder.write(written));
        BYTES newest = holder_bytes(299);
        if (!c.has_person_index) {
            // The injury had no person: none is written.
            const size_t person_at = 1 + injury_body(299).size() - 4;
            for (size_t i = 0; i < 4; ++i)
                newest[person_at + i] = 0xFF;
        }
        if (c.scope_extra == 255)
            newest[1 + injury_body(299).size() + 1 + 17] = 255;
        EXPECT_EQ(written.bytes, newest);
    }
}

TEST(PLAYER_INJURIES_AND_BANS, extra_data_is_made_with_its_defaults_on_request)
{
    INJURY_WORLD world;
    PLAYER_INJURIES_AND_BANS holder;
    PLAYER_EXTRA_DATA* extra = holder.get_or_create_extra_data();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(holder.get_or_create_extra_data(), extra);
    EXPECT_EQ(extra->first_date, TQ_SHORT_DATE(int16_t(20), uint16_t(2005)));
    EXPECT_EQ(extra->second_date, TQ_SHORT_DATE(int16_t(20), uint16_t(2005)));
    EXPECT_EQ(extra->first_id, -1);
    EXPECT_EQ(extra->seed, 0xFFFFFFFFu);
    EXPECT_EQ(extra->second_id, -1);
    EXPECT_EQ(extra->squad_status, 0);
    EXPECT_EQ(extra->fourth_byte, 90);

    BYTES_STREAM stream;
    ASSERT_TRUE(holder.write(stream));
    EXPECT_EQ(stream.bytes, BYTE_BUILDER()
                                .u8(0)
                                .u8(0)
                                .u8(1)
                                .date(20, 2005)
                                .date(20, 2005)
                                .u32(0xFFFFFFFF)
                                .u8(0)
                                .u32(0xFFFFFFFF)
                                .u8(0)
                                .u32(0xFFFFFFFF)
                                .u8(0)
                                .u16(0)
                                .u8(90)
                                .bytes);
}

TEST(PLAYER_INJURIES_AND_BANS, a_full_list_refuses_another_entry)
{
    INJURY_WORLD world;
    PLAYER_INJURIES_AND_BANS holder;
    for (int32_t i = 0; i < PLAYER_INJURIES_AND_BANS::MAXIMUM_COUNT; ++i)
        ASSERT_EQ(holder.add_injury(new PLAYER_INJURY), i);
    EXPECT_EQ(holder.injury_at(126)->list_index, 126);
    PLAYER_INJURY* refused = new PLAYER_INJURY;
    EXPECT_EQ(holder.add_injury(refused), -1);
    EXPECT_EQ(holder.injury_count(), 127);
    delete refused; // still the caller's
    for (int32_t i = 0; i < PLAYER_INJURIES_AND_BANS::MAXIMUM_COUNT; ++i)
        ASSERT_EQ(holder.add_ban(new PLAYER_BAN), i);
    PLAYER_BAN* refused_ban = new PLAYER_BAN;
    EXPECT_EQ(holder.add_ban(refused_ban), -1);
    delete refused_ban;

    BYTES_STREAM stream;
    ASSERT_TRUE(holder.write(stream));
    EXPECT_EQ(stream.bytes[0], 127);
}

// [SECTION] PLAYER_INJURY

TEST(PLAYER_INJURY, new_injury_defaults)
{
    const PLAYER_INJURY injury;
    EXPECT_EQ(injury.list_index, 255);
    EXPECT_EQ(injury.get_injury(), nullptr);
    EXPECT_EQ(injury.get_person(), nullptr);
    EXPECT_TRUE(injury.date.is_unset());
    EXPECT_EQ(injury.injury_bytes[2], 0);
    EXPECT_EQ(injury.injury_bytes[3], 0);
    EXPECT_EQ(injury.fixture.comp_index, -1);
}

TEST(PLAYER_INJURY, days_left_until_playing_and_until_recovered)
{
    struct CASE {
        const char* what;
        TQ_SHORT_DATE start;
        uint16_t days_out;
        uint16_t recovery_days;
        TQ_SHORT_DATE today;
        int32_t out_left;
        int32_t recovery_left;
    };
    const TQ_SHORT_DATE unset;
    const CASE cases[] = {
        { "no day given", { 100, 2005 }, 5, 10, unset, 5, 10 },
        { "3 days before recovery", { 100, 2005 }, 5, 10, { 107, 2005 }, -2, 3 },
        { "on the recovery day", { 100, 2005 }, 5, 10, { 110, 2005 }, -5, 0 },
        { "3 days after recovery: recovered", { 100, 2005 }, 5, 10, { 113, 2005 }, -8, 0 },
        { "a year after recovery", { 100, 2005 }, 5, 10, { 110, 2006 }, -370, 0 },
        { "over the new year", { 360, 2003 }, 6, 10, { 0, 2004 }, 1, 5 },
        // 2004 has 366 days: day 360 + 10 is day 4 of 2005.
        { "over a leap year's end", { 360, 2004 }, 6, 10, { 0, 2005 }, 0, 4 },
        { "over 29 February", { 55, 2004 }, 3, 5, { 58, 2004 }, 0, 2 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PLAYER_INJURY injury;
        injury.date = c.start;
        injury.days_out = c.days_out;
        injury.recovery_days = c.recovery_days;
        EXPECT_EQ(injury.days_out_left(c.today), c.out_left);
        EXPECT_EQ(injury.recovery_days_left(c.today), c.recovery_left);
    }
    PLAYER_INJURY injury;
    injury.date = TQ_SHORT_DATE(int16_t(360), uint16_t(2004));
    injury.days_out = 6;
    injury.recovery_days = 10;
    EXPECT_EQ(injury.out_until_date(), TQ_SHORT_DATE(int16_t(0), uint16_t(2005)));
    EXPECT_EQ(injury.recovery_date(), TQ_SHORT_DATE(int16_t(4), uint16_t(2005)));
}

TEST(PLAYER_INJURY, message_form_carries_the_injury_by_index_and_id)
{
    INJURY_WORLD world;
    DATABASE& database = world.database();
    PLAYER_INJURY injury;
    injury.set_injury(database.get_injury_table()->get_record(1));
    injury.fixture.date = TQ_SHORT_DATE(int16_t(200), uint16_t(2005));
    injury.fixture.set_first_team(database.get_team_table()->get_record(0));
    injury.date = TQ_SHORT_DATE(int16_t(198), uint16_t(2005));
    injury.days_out = 14;
    injury.recovery_days = 30;
    for (int32_t i = 0; i < PLAYER_INJURY::INJURY_BYTE_COUNT; ++i)
        injury.injury_bytes[i] = uint8_t(i + 1);
    injury.set_person(database.get_person_table()->get_record(0));

    const BYTES message = BYTE_BUILDER()
                              .u16(1).u32(61) // injury: index, unique id
                              .date(200, 2005) // fixture
                              .u16(65535) // no competition
                              .u8(0) // empty name
                              .u8(0)
                              // first team in full: index, id, type, no flag,
                              // container kind 50 and no club
                              .u32(0).u32(400).u8(0).u8(255).u8(50).u32(0xFFFFFFFF)
                              .u32(0xFFFFFFFF) // no second team
                              .u8(0)
                              .u8(0)
                              .u32(0)
                              .date(198, 2005)
                              .u16(14)
                              .u16(30)
                              .u8(1).u8(2).u8(3).u8(4)
                              // person from a server: index, kind 16 with the
                              // id, the names, no nick names, the last byte
                              .u32(0).u8(20).u32(900).text("Ian").text("Rush").text("").u8(0).u8(0)
                              .bytes;
    BYTES_STREAM stream;
    ASSERT_TRUE(injury.write(stream));
    EXPECT_EQ(stream.bytes, message);

    PLAYER_INJURY copy;
    BYTES_STREAM reading(message);
    ASSERT_TRUE(copy.read(reading));
    EXPECT_EQ(copy.get_injury(), database.get_injury_table()->get_record(1));
    EXPECT_EQ(copy.fixture.get_first_team(), database.get_team_table()->get_record(0));
    EXPECT_EQ(copy.get_person(), database.get_person_table()->get_record(0));
    EXPECT_EQ(copy.recovery_days, 30);
    EXPECT_EQ(copy.injury_bytes[2], 3);

    for (size_t length = 0; length < message.size(); ++length) {
        SCOPED_TRACE(length);
        BYTES_STREAM cut(BYTES(message.begin(), message.begin() + std::ptrdiff_t(length)));
        PLAYER_INJURY partial;
        EXPECT_FALSE(partial.read(cut));
    }

    // An injury whose id the receiver does not know is refused.
    BYTES unknown = message;
    unknown[2] = 99;
    BYTES_STREAM unknown_stream(unknown);
    PLAYER_INJURY refused;
    EXPECT_FALSE(refused.read(unknown_stream));
}

// [SECTION] PLAYER_BAN

TEST(PLAYER_BAN, new_ban_defaults)
{
    const PLAYER_BAN ban;
    EXPECT_EQ(ban.ban_bytes[0], 255);
    EXPECT_EQ(ban.first_word, 65535);
    EXPECT_EQ(ban.fourth_byte, 255);
    EXPECT_EQ(ban.second_word, 65535);
    EXPECT_TRUE(ban.date.is_unset());
    EXPECT_EQ(ban.scope.scope_id, -1);
    EXPECT_EQ(ban.scope.scope_extra, 255);
    EXPECT_EQ(ban.last_byte, 255);
    EXPECT_EQ(ban.get_fixture(), nullptr);
}

TEST(PLAYER_BAN, message_form_sends_the_scope_as_a_reference_by_its_type)
{
    struct CASE {
        uint8_t scope_type;
        int32_t scope_id;
        BYTES reference; // the bytes after type and extra
        int32_t received_id;
    };
    const CASE cases[] = {
        { 1, 0, BYTE_BUILDER().u16(0).u8(0).u8(1).u32(300).bytes, 0 }, // competition from a server
        { 5, 2, BYTE_BUILDER().u16(2).u32(502).bytes, 2 }, // nation
        { 6, 1, BYTE_BUILDER().u16(1).u32(501).bytes, 1 },
        { 10, -1, BYTE_BUILDER().u16(65535).bytes, -1 },
        { 15, 1, BYTE_BUILDER().u8(1).u32(801).bytes, 1 }, // continent
        { 2, 77, {}, -1 }, // names nothing: no reference, and none arrives
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(int(c.scope_type));
        INJURY_WORLD world;
        PLAYER_BAN ban;
        ban.ban_bytes[0] = 1;
        ban.ban_bytes[1] = 2;
        ban.ban_bytes[2] = 3;
        ban.first_word = 400;
        ban.fourth_byte = 4;
        ban.second_word = 500;
        ban.date = TQ_SHORT_DATE(int16_t(10), uint16_t(2006));
        ban.scope.scope_type = c.scope_type;
        ban.scope.scope_id = c.scope_id;
        ban.scope.scope_extra = 6;
        ban.last_byte = 7;
        const BYTES message = BYTE_BUILDER()
                                  .u8(1).u8(2).u8(3)
                                  .u16(400)
                                  .u8(4)
                                  .u16(500)
                                  .date(10, 2006)
                                  .u8(c.scope_type)
                                  .u8(6)
                                  .append(c.reference)
                                  .u8(7)
                                  .u8(0) // no fixture
                                  .bytes;
        BYTES_STREAM stream;
        ASSERT_TRUE(ban.write(stream));
        EXPECT_EQ(stream.bytes, message);

        PLAYER_BAN copy;
        copy.set_fixture(new SHORT_FIXTURE);
        BYTES_STREAM reading(message);
        ASSERT_TRUE(copy.read(reading));
        EXPECT_EQ(reading.cursor, message.size());
        EXPECT_EQ(copy.scope.scope_id, c.received_id);
        EXPECT_EQ(copy.scope.scope_extra, 6);
        EXPECT_EQ(copy.second_word, 500);
        EXPECT_EQ(copy.last_byte, 7);
        EXPECT_EQ(copy.get_fixture(), nullptr);

        // The database form keeps the id as a plain number, whatever the type.
        BYTES_STREAM file;
        index_only(file);
        ASSERT_TRUE(ban.write_to_database(file));
        EXPECT_EQ(BYTES(file.bytes.begin() + 12, file.bytes.begin() + 17),
            BYTE_BUILDER().u8(c.scope_type).u32(uint32_t(c.scope_id)).bytes);

        for (size_t length = 0; length < message.size(); ++length) {
            SCOPED_TRACE(length);
            BYTES_STREAM cut(BYTES(message.begin(), message.begin() + std::ptrdiff_t(length)));
            PLAYER_BAN partial;
            EXPECT_FALSE(partial.read(cut));
        }
    }
}

TEST(PLAYER_BAN, message_form_carries_its_fixture_in_message_form)
{
    INJURY_WORLD world;
    PLAYER_BAN ban;
    SHORT_FIXTURE* fixture = new SHORT_FIXTURE;
    fixture->fixture_value = 12;
    fixture->set_second_team(world.database().get_team_table()->get_record(1));
    ban.set_fixture(fixture);
    BYTES_STREAM stream;
    ASSERT_TRUE(ban.write(stream));

    PLAYER_BAN copy;
    BYTES_STREAM reading(stream.bytes);
    ASSERT_TRUE(copy.read(reading));
    ASSERT_NE(copy.get_fixture(), nullptr);
    EXPECT_EQ(copy.get_fixture()->fixture_value, 12);
    EXPECT_EQ(copy.get_fixture()->get_second_team(), world.database().get_team_table()->get_record(1));
    EXPECT_EQ(copy.scope.scope_id, -1);
}

TEST(PLAYER_INJURIES_AND_BANS, a_writer_out_of_room_answers_false)
{
    INJURY_WORLD world;
    PLAYER_INJURIES_AND_BANS holder;
    BYTES_STREAM stream(holder_bytes(299));
    index_only(stream);
    ASSERT_TRUE(holder.read(stream, &world.database()));
    for (int32_t form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "database form" : "ban and injury message forms");
        BYTES_STREAM whole;
        index_only(whole);
        ASSERT_TRUE(
            form == 0 ? holder.write(whole) : holder.ban_at(0)->write(whole) && holder.injury_at(0)->write(whole));
        for (size_t limit = 0; limit < whole.bytes.size(); ++limit) {
            SCOPED_TRACE(limit);
            BYTES_STREAM cramped;
            index_only(cramped);
            cramped.write_limit = limit;
            EXPECT_FALSE(form == 0 ? holder.write(cramped)
                                   : holder.ban_at(0)->write(cramped) && holder.injury_at(0)->write(cramped));
        }
    }
}
