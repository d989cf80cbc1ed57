#include "database/code/records/competitions/fixture_name.h"

#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/records/world/stage_name.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A database with one competition ("Premier League", short "Premier",
// three letters "PRL") at index 0 and these stage names:
//   0 id 5    "Group A" / "Grp A"
//   1 id 6    "Final" / "Fin"
//   2 id 73   "First Round" / "R1"   (gives its place to the one after it)
//   3 id 7    "Replay" / "Rep"
//   4 id 137  "Second Round" / "R2"  (likewise)
// and three teams of no container (ids 400-402); a server database.
class FIXTURE_WORLD {
public:
    FIXTURE_WORLD()
    {
        COMP* comp = new COMP;
        comp->set_unique_id(10);
        comp->set_name(STRING("Premier League"), 0);
        comp->set_short_name(STRING("Premier"), 0);
        comp->set_three_letter_name(STRING("PRL"));
        database().get_comp_table()->append_record(comp);
        add_stage_name(5, "Group A", "Grp A");
        add_stage_name(6, "Final", "Fin");
        add_stage_name(73, "First Round", "R1");
        add_stage_name(7, "Replay", "Rep");
        add_stage_name(137, "Second Round", "R2");
        for (int32_t i = 0; i < 3; ++i)
            append_with_id<TEAM_BASE>(database().get_team_table(), 400 + i);
    }

    DATABASE& database() { return fresh.database; }
    DATABASE_RECORD* stage(int32_t index) { return database().get_stage_name_table()->get_record(index); }
    DATABASE_RECORD* team(int32_t index) { return database().get_team_table()->get_record(index); }

private:
    void add_stage_name(int32_t id, const char* long_name, const char* short_name)
    {
        STAGE_NAME* stage_name = new STAGE_NAME;
        stage_name->set_unique_id(id);
        stage_name->set_long_name(STRING(long_name), 0);
        stage_name->set_short_name(STRING(short_name), 0);
        database().get_stage_name_table()->append_record(stage_name);
    }

    DATABASE_WITH_TABLES fresh;
};

std::string narrow(const STRING& text)
{
    std::string out;
    for (char16_t unit : text.view())
        out += char(unit);
    return out;
}

void set_stages(FIXTURE_NAME& name, FIXTURE_WORLD& world, std::initializer_list<int32_t> indices)
{
    int32_t which = 0;
    for (int32_t index : indices)
        name.set_stage_name(which++, index < 0 ? nullptr : world.stage(index));
}

BYTES_STREAM& index_only(BYTES_STREAM& stream)
{
    stream.get_flags().set(STREAM_FLAGS::IS_FILE);
    return stream;
}

// The bytes a name or a fixture writes in the database's form.
template <typename RECORD>
BYTES database_form_of(const RECORD& record)
{
    BYTES_STREAM stream;
    EXPECT_TRUE(record.write_to_database(stream));
    return stream.bytes;
}

// Every proper prefix of a database form fails to read.
template <typename RECORD>
void expect_every_database_form_prefix_refused(const BYTES& bytes, FIXTURE_WORLD& world)
{
    expect_every_prefix_refused(
        bytes, [&](BYTES_STREAM& cut) { return RECORD().read_from_database(cut, &world.database()); });
}

} // namespace

// [SECTION] FIXTURE_NAME

TEST(FIXTURE_NAME, text_by_option)
{
    struct CASE {
        int32_t comp_index;
        std::initializer_list<int32_t> stages; // table indices, -1 a gap
        const char* option;
        const char* expected;
    };
    const CASE cases[] = {
        { 0, { 0, 1 }, "short", "Premier Grp A Fin" },
        { 0, { 0, 1 }, "long", "Premier League Group A Final" },
        { 0, { 0, 1, 3 }, "", "Premier League Group A Final Replay" },
        { 0, {}, "short", "Premier" },
        { 0, {}, "long", "Premier League" },
        { 0, { 0 }, "nocomp-short", "Grp A" },
        { 0, {}, "nocomp-short", "Premier" }, // nothing else to show: the competition stays
        { -1, {}, "short", "Friendly" },
        { -1, {}, "3letter", "FRN" },
        { 0, { 0 }, "3letter", "PRL" },
        { -1, {}, "comp_only", "tournament" },
        { -1, {}, "comp_only_inc_friendly", "Friendly" }, // never taken for "comp_only"
        { 0, { 0, 1 }, "comp_only", "Premier" },
        { 0, { 0, 1 }, "comp_only_inc_friendly", "Premier" },
        { -1, { 2, 1 }, "short", "Fin" }, // a first stage of id 73 gives way to the second
        { -1, { 4, 1 }, "long", "Final" }, // and so does one of id 137
        { -1, { 2 }, "short", "R1" }, // with no second it shows itself
        { -1, { 0, -1, 3 }, "short", "Grp A Rep" }, // no gaps
        { 7, {}, "short", "Friendly" }, // an index beyond the table is no competition
        { -5, { 1 }, "short", "Fin" },
    };
    FIXTURE_WORLD world;
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.comp_index << " '" << c.option << "'");
        FIXTURE_NAME name;
        name.comp_index = c.comp_index;
        set_stages(name, world, c.stages);
        STRING out("before");
        name.get_text(out, c.option);
        EXPECT_EQ(narrow(out), c.expected);
    }
}

TEST(FIXTURE_NAME, long_form_of_nothing_leaves_the_text_and_answers_true)
{
    FIXTURE_WORLD world;
    FIXTURE_NAME name;
    STRING out("kept");
    EXPECT_TRUE(name.get_text(out, "long"));
    EXPECT_EQ(narrow(out), "kept");
    EXPECT_STREQ(name.get_kind_name(), "fixture_name");
}

TEST(FIXTURE_NAME, fills_a_text_tag_of_its_own_kind)
{
    FIXTURE_WORLD world;
    FIXTURE_NAME name;
    name.comp_index = 0;
    set_stages(name, world, { 1 });
    STRING text("Injured in the <%fixture_name#1-short>");
    text.substitute_client(1, &name, NO_LINK_KIND);
    EXPECT_EQ(narrow(text), "Injured in the Premier Fin");
}

TEST(FIXTURE_NAME, database_form_is_indices_linked_later)
{
    FIXTURE_WORLD world;
    const BYTES bytes = BYTE_BUILDER().u32(0).u32(3).u32(0xFFFFFFFF).u32(1).bytes;
    FIXTURE_NAME name;
    BYTES_STREAM stream(bytes);
    ASSERT_TRUE(name.read_from_database(stream, &world.database()));
    EXPECT_EQ(name.comp_index, 0);
    EXPECT_EQ(name.get_stage_name(0), nullptr) << "not linked yet";

    EXPECT_EQ(database_form_of(name), bytes) << "an unlinked name writes back what it read";

    world.database().set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    name.link_references(&world.database());
    EXPECT_EQ(name.get_stage_name(0), world.stage(3));
    EXPECT_EQ(name.get_stage_name(1), nullptr);
    EXPECT_EQ(name.get_stage_name(2), world.stage(1));
    EXPECT_EQ(database_form_of(name), bytes);
    expect_every_database_form_prefix_refused<FIXTURE_NAME>(bytes, world);
}

TEST(FIXTURE_NAME, message_form_sends_a_mask_and_the_parts_present)
{
    FIXTURE_WORLD world;
    FIXTURE_NAME name;
    name.comp_index = 0;
    set_stages(name, world, { -1, 0, 1 });

    const BYTES message = BYTE_BUILDER()
                              .u8(0x0D) // competition, second and third stage name
                              .u16(0).u8(0).u8(1).u32(10) // competition: index, type, from a server, id
                              .u16(0).u32(5) // Group A: index, unique id
                              .u16(1).u32(6) // Final
                              .bytes;
    BYTES_STREAM stream;
    ASSERT_TRUE(name.write(stream));
    EXPECT_EQ(stream.bytes, message);

    FIXTURE_NAME copy;
    copy.set_stage_name(0, world.stage(3)); // replaced by none: its bit is clear
    BYTES_STREAM reading(message);
    ASSERT_TRUE(copy.read(reading));
    EXPECT_EQ(copy.comp_index, 0);
    EXPECT_EQ(copy.get_stage_name(0), nullptr);
    EXPECT_EQ(copy.get_stage_name(1), world.stage(0));
    EXPECT_EQ(copy.get_stage_name(2), world.stage(1));

    // As a database file holds it: bare indices.
    const BYTES file_form = BYTE_BUILDER().u8(0x0D).u16(0).u16(0).u16(1).bytes;
    BYTES_STREAM file;
    index_only(file);
    ASSERT_TRUE(name.write(file));
    EXPECT_EQ(file.bytes, file_form);
    BYTES_STREAM file_reading(file_form);
    index_only(file_reading);
    FIXTURE_NAME from_file;
    ASSERT_TRUE(from_file.read(file_reading));
    EXPECT_EQ(from_file.get_stage_name(1), world.stage(0));

    // An empty name is the mask alone; comp_index becomes -1.
    BYTES_STREAM empty(BYTE_BUILDER().u8(0).bytes);
    ASSERT_TRUE(copy.read(empty));
    EXPECT_EQ(copy.comp_index, -1);
    EXPECT_EQ(copy.get_stage_name(1), nullptr);

    expect_every_prefix_refused(message, [&](BYTES_STREAM& cut) {
        FIXTURE_NAME partial;
        partial.comp_index = 42;
        const bool answer = partial.read(cut);
        EXPECT_EQ(partial.comp_index, 42) << "a failed read keeps the name as it was";
        return answer;
    });
}

// [SECTION] SHORT_FIXTURE

namespace {

void fill_fixture(SHORT_FIXTURE& fixture, FIXTURE_WORLD& world)
{
    fixture.date = TQ_SHORT_DATE(int16_t(100), uint16_t(2005));
    fixture.comp_index = 0;
    fixture.name.comp_index = 0;
    fixture.name.set_stage_name(0, world.stage(1));
    fixture.first_byte = 7;
    fixture.set_first_team(world.team(2));
    fixture.set_second_team(nullptr);
    fixture.second_byte = 8;
    fixture.third_byte = 0xF9;
    fixture.fixture_value = -3;
}

} // namespace

TEST(SHORT_FIXTURE, database_form_reads_links_and_writes)
{
    FIXTURE_WORLD world;
    const BYTES bytes = BYTE_BUILDER()
                            .date(100, 2005)
                            .u32(0) // competition index
                            .u32(0).u32(1).u32(0xFFFFFFFF).u32(0xFFFFFFFF) // name
                            .u8(7)
                            .u32(2) // first team
                            .u32(0xFFFFFFFF) // second team
                            .u8(8)
                            .u8(0xF9)
                            .u32(0xFFFFFFFD)
                            .bytes;
    SHORT_FIXTURE fixture;
    BYTES_STREAM stream(bytes);
    ASSERT_TRUE(fixture.read_from_database(stream, &world.database()));
    EXPECT_EQ(stream.cursor, bytes.size());
    EXPECT_EQ(fixture.date, TQ_SHORT_DATE(int16_t(100), uint16_t(2005)));
    EXPECT_EQ(fixture.fixture_value, -3);
    EXPECT_EQ(fixture.get_first_team(), nullptr) << "not linked yet";

    world.database().set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    fixture.link_references(&world.database());
    EXPECT_EQ(fixture.get_first_team(), world.team(2));
    EXPECT_EQ(fixture.get_second_team(), nullptr);
    EXPECT_EQ(fixture.name.get_stage_name(0), world.stage(1));

    EXPECT_EQ(database_form_of(fixture), bytes);

    SHORT_FIXTURE filled;
    fill_fixture(filled, world);
    EXPECT_EQ(database_form_of(filled), bytes);
    expect_every_database_form_prefix_refused<SHORT_FIXTURE>(bytes, world);
}

TEST(SHORT_FIXTURE, message_form_round_trips_with_references_in_message_form)
{
    FIXTURE_WORLD world;
    SHORT_FIXTURE fixture;
    fill_fixture(fixture, world);
    const BYTES message = BYTE_BUILDER()
                              .date(100, 2005)
                              .u16(0).u8(0).u8(1).u32(10) // competition
                              .u8(0x03).u16(0).u8(0).u8(1).u32(10).u16(1).u32(6) // name: competition, Final
                              .u8(7)
                              // first team in full: index, id, type, no flag,
                              // container kind 50 and no club
                              .u32(2).u32(402).u8(0).u8(255).u8(50).u32(0xFFFFFFFF)
                              .u32(0xFFFFFFFF) // no second team
                              .u8(8)
                              .u8(0xF9)
                              .u32(0xFFFFFFFD)
                              .bytes;
    BYTES_STREAM stream;
    ASSERT_TRUE(fixture.write(stream));
    EXPECT_EQ(stream.bytes, message);

    SHORT_FIXTURE copy;
    ASSERT_TRUE(read_all_of(copy, message));
    EXPECT_EQ(copy.date, fixture.date);
    EXPECT_EQ(copy.comp_index, 0);
    EXPECT_EQ(copy.name.get_stage_name(0), world.stage(1));
    EXPECT_EQ(copy.first_byte, 7);
    EXPECT_EQ(copy.get_first_team(), world.team(2));
    EXPECT_EQ(copy.get_second_team(), nullptr);
    EXPECT_EQ(copy.third_byte, 0xF9);
    EXPECT_EQ(copy.fixture_value, -3);
}

// A message cut anywhere is a failed read, and the fixture keeps what it
// had: a torn match must not pass for a whole one.
TEST(SHORT_FIXTURE, message_form_reports_a_failed_read)
{
    FIXTURE_WORLD world;
    SHORT_FIXTURE fixture;
    fill_fixture(fixture, world);
    BYTES_STREAM stream;
    ASSERT_TRUE(fixture.write(stream));
    const BYTES message = stream.bytes;
    expect_every_prefix_refused(message, [&](BYTES_STREAM& cut) {
        SHORT_FIXTURE partial;
        partial.fixture_value = 55;
        const bool answer = partial.read(cut);
        EXPECT_EQ(partial.fixture_value, 55);
        EXPECT_EQ(partial.comp_index, -1);
        EXPECT_TRUE(partial.date.is_unset());
        return answer;
    });
    // So is a reference the reader cannot place.
    BYTES bad_team = message;
    // The first team's unique id (after its index; 10 bytes of the second
    // team and three fields follow the 15 of the first): no team has it.
    bad_team[bad_team.size() - 21] = 9;
    BYTES_STREAM bad(bad_team);
    SHORT_FIXTURE refused;
    EXPECT_FALSE(refused.read(bad));
}

// [SECTION] FIXTURE_ID

TEST(FIXTURE_ID, travels_as_packed_date_key_and_id)
{
    const FIXTURE_ID id(123456, TQ_SHORT_DATE(int16_t(40), uint16_t(2004)));
    const BYTES bytes = BYTE_BUILDER().u32((2004u * 512u + 40u) * 256u).u32(123456).bytes;
    BYTES_STREAM stream;
    ASSERT_TRUE(id.write(stream));
    EXPECT_EQ(stream.bytes, bytes);

    FIXTURE_ID copy;
    BYTES_STREAM reading(bytes);
    ASSERT_TRUE(copy.read(reading));
    EXPECT_EQ(copy.fixture_id, 123456);
    EXPECT_EQ(copy.get_date(), TQ_SHORT_DATE(int16_t(40), uint16_t(2004)));

    const FIXTURE_ID fresh;
    EXPECT_EQ(fresh.fixture_id, -1);
    EXPECT_TRUE(fresh.get_date().is_unset());

    expect_every_prefix_refused(bytes, [&](BYTES_STREAM& cut) {
        FIXTURE_ID partial;
        const bool answer = partial.read(cut);
        EXPECT_EQ(partial.fixture_id, -1);
        EXPECT_TRUE(partial.get_date().is_unset()) << "the date is taken only with the id";
        return answer;
    });
}
