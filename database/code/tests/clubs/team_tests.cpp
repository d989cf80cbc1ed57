/*
 * Builds team records byte by byte, reads them into a database and checks the fields, the links
 * and the bytes written back, for plain, full and national teams. The byte helpers are joined with
 * the most derived part first; one own-part helper gives the bytes as read, another those a save
 * must produce. Later tests skip the stream and build clubs, nations, teams and people in memory
 * to check name forms, properties, managers and delegation. Their fixtures delete the teams ahead
 * of the containers, while records appended to a database table are left to that table. Some calls
 * change state while answering, so the order of steps inside a test matters.
 */
#include "database/code/records/clubs/team.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/records/people/human_non_player.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/national_team.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/clubs/team_name_forms.h"
#include "database/code/files/mended_values.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/club_test_support.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"
#include "tqos/properties/four_char_code.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The TEAM_BASE part and the identity of the tests' teams: type, kind 0,
// status 1, container index 0, name "Rovers Reserves" (gender 2), an empty
// short name (gender 3).
BYTES team_base_part(uint8_t type, uint32_t table_index, uint32_t unique_id)
{
    // A gender byte follows each of the two strings, and the table index and unique id close the
    // record. They close a full team as well, so a test that finds the right unique id knows that
    // everything in front of it was read at its proper width.
    return BYTE_BUILDER()
        .u8(type)
        .u8(0)
        .u8(1)
        .u32(0)
        .text("Rovers Reserves")
        .u8(2)
        .text("")
        .u8(3)
        .u32(table_index)
        .u32(unique_id)
        .bytes;
}

// A TEAM's own part as a file of the version holds it, with the values the
// tests check. `reputation` and `unused` are the stored words; the match
// records hold values no new record has.
BYTES team_own_part(uint16_t version, uint16_t reputation = 0, uint16_t unused = 0x1234)
{
    // The layout has no tags or lengths, so the place of a field follows from the version alone.
    // At 299 there are 61 bytes before the physiotherapists, 35 for the four lists and the fixture
    // block, and 32 for the two match records, 128 in all.
    BYTE_BUILDER b;
    if (version >= 201)
        b.u8(0x01); // status bits
    b.u8(5).u16(reputation).u16(unused); // last position, reputation, unused
    b.u32(1).u32(2).u32(3).u32(0xFFFFFFFF).u32(10); // division, last, second, stadium, manager
    b.u32(4).u8(7).u8(8).u32(5).u8(9); // extra competition, setting 1, homd, competition, stcs
    // The figures are signed 16-bit values: -2 goes in as 0xFFFE and must come out as -2, not as
    // 65534.
    b.u16(uint16_t(-2)).u16(3).u16(4).u16(5).u8(0x0A); // figures 1-4, setting 2
    b.u32(6); // other division
    // This gate works the other way round from the rest: the word is present up to version 222 and
    // gone from 223. A reader that got it wrong would be four bytes off for the factor, the
    // options and every list behind them.
    if (version < 223)
        b.u32(0xDEADBEEF); // the old word
    b.f64(2.5);
    if (version >= 209)
        b.u8(0x0B).u8(0x0C); // options
    if (version >= 205)
        b.u8(0x0D); // setting 3
    // The counts differ in width: one byte for physiotherapists, staff and other players, two
    // bytes for players and fixture blocks. The entries are u32 indexes, so the two players take 2
    // + 2 * 4 = 10 bytes.
    b.u8(1).u32(20); // physiotherapists
    b.u16(2).u32(21).u32(22); // players
    b.u8(1).u32(23); // staff
    b.u8(0); // other players
    b.u16(1).date(10, 2005).date(20, 2005).u16(77).u8(1).u8(2); // one fixture block
    if (version >= 206)
        for (int i = 0; i < 2; ++i)
            // date, value, kind, the team (kind 0, no index), two scores
            b.date(3, 2004).u32(99).u8(1).u8(0).u32(0xFFFFFFFF).u8(2).u8(3);
    return b.bytes;
}

// The own part as a team writes it back after reading team_own_part(299):
// reputation at least 1, the unused word 0, the match records new.
BYTES team_own_part_written(uint16_t reputation)
{
    // Takes no version, because it is the layout of 299: status bits, options and setting 3
    // present, the old word absent. It is as long as the part that was read, since the two differ
    // in values and not in fields.
    BYTE_BUILDER b;
    b.u8(0x01).u8(5).u16(reputation).u16(0);
    b.u32(1).u32(2).u32(3).u32(0xFFFFFFFF).u32(10);
    b.u32(4).u8(7).u8(8).u32(5).u8(9);
    b.u16(uint16_t(-2)).u16(3).u16(4).u16(5).u8(0x0A);
    b.u32(6).f64(2.5).u8(0x0B).u8(0x0C).u8(0x0D);
    b.u8(1).u32(20).u16(2).u32(21).u32(22).u8(1).u32(23).u8(0);
    b.u16(1).date(10, 2005).date(20, 2005).u16(77).u8(1).u8(2);
    // A new match record has day 0 of 1900, no value, no team and 255 for both scores. The value
    // 0xFFFFFFFF is what get_first_match_record shows as -1 after a read.
    for (int i = 0; i < 2; ++i)
        b.date(0, 1900).u32(0xFFFFFFFF).u8(0).u8(0).u32(0xFFFFFFFF).u8(255).u8(255);
    return b.bytes;
}

// Short ways to read a record into a table place, write it back and cut its input short, on the
// database of the base fixture. Four aliases below give it the names of the record classes under
// test. A team that was read stands in the team table, so the tests do not delete it.
class TEAM_RECORD_TEST : public DATABASE_TABLES_TEST {
protected:
    // Reads a record of class R at table position `position`; a record
    // that failed is deleted here (no table took it).
    template <typename R>
    R* read_record(const BYTES& bytes, bool server, int32_t position)
    {
        return read_record_at<R>(database, bytes, server, position);
    }

    // What the flag leaves out depends on the class. Without it a plain TEAM_BASE loses just its
    // class byte 0, a TEAM writes its own part with neither class byte nor bases, and a
    // NATIONAL_TEAM still writes its byte 11 but stops before the TEAM part.
    static BYTES written(const DATABASE_RECORD& record, bool with_class_byte, bool server)
    {
        return written_bytes(record, server, with_class_byte ? CLASS_BYTE_USE::WRITTEN : CLASS_BYTE_USE::OMITTED);
    }

    // Every shorter input fails and leaves the team table empty.
    template <typename R>
    void expect_every_truncation_fails(const BYTES& bytes, bool server)
    {
        ::expect_every_truncation_fails<R>(database, *database.get_team_table(), bytes, server);
    }
};

} // namespace

// [SECTION] Team types

TEST(TEAM_TYPES, name_age_limit_and_kind_of_every_type)
{
    struct CASE {
        int32_t type;
        const char* name; // null: no name text
        int32_t age_limit;
        bool youth;
        bool b_team;
    };
    // Youth cannot be told from the age limit alone: types 11, 13 and 17 share the limit 19, but
    // 11 is a youth team and the other two are B teams. Types without a name, such as 8, 19 and
    // -16, answer 100 and belong to neither group.
    const CASE cases[] = {
        { 0, "Senior Squad", 100, false, false },
        { 1, "Reserve Squad", 100, false, false },
        { 2, "A Team", 100, false, false },
        { 3, "B Team", 100, false, true },
        { 4, "Superdraft A Team", 100, false, false },
        { 7, "Superdraft D Team", 100, false, false },
        { 8, nullptr, 100, false, false },
        { 9, "U23 Squad", 23, true, false },
        { 10, "U21 Squad", 21, true, false },
        { 11, "U19 Squad", 19, true, false },
        { 12, "U18 Squad", 18, true, false },
        { 13, "C Team", 19, false, true }, // an age limit, yet no youth team
        { 14, "Amateur Team", 100, false, true },
        { 15, "2nd Team", 100, false, true },
        { 16, "2nd Team", 100, false, true },
        { 17, "3rd Team", 19, false, true },
        { 18, "U20 Squad", 20, true, false },
        { 19, nullptr, 100, false, false },
        { -16, nullptr, 100, false, false }, // the byte 0xF0
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        // The starting text tells a string left alone from one that was cleared. For type 8 the
        // call finds no name, so "unchanged" must still be there afterwards.
        STRING name("unchanged");
        get_team_type_name(c.type, name);
        EXPECT_EQ(text_of(name), text_of(STRING(c.name ? c.name : "unchanged")));
        EXPECT_EQ(team_type_age_limit(c.type), c.age_limit);
        // The bare team has no container and no division, so both answers rest on team_type alone.
        // A full TEAM can also become a B team through its division, which a later test covers.
        TEAM_BASE* team = new TEAM_BASE;
        team->team_type = c.type;
        EXPECT_EQ(team->is_youth_team(), c.youth);
        EXPECT_EQ(team->is_b_team(), c.b_team);
        delete team;
    }
}

TEST(TEAM_TYPES, labels_for_job_titles)
{
    struct CASE {
        int32_t type;
        bool short_form;
        const char* label;
    };
    // Three outcomes are kept apart: a label is written, type -1 empties the text, and types 1 and
    // 13 leave it as it was. The short form drops the second word, so "U21 Squad" becomes "U21"
    // and "Main Team" becomes "Main".
    const CASE cases[] = {
        { 0, false, "Main Team" },
        { 0, true, "Main" },
        { 9, false, "U23 Squad" },
        { 10, true, "U21" },
        { 11, false, "U19 Squad" },
        { 12, true, "U18" },
        { 18, false, "U20 Squad" },
        { -1, false, "" },
        { 1, false, "unchanged" },
        { 13, true, "unchanged" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        STRING label("unchanged");
        get_team_type_label(c.type, label, c.short_form);
        EXPECT_EQ(text_of(label), text_of(STRING(c.label)));
    }
}

// [SECTION] TEAM_BASE body

using TEAM_BASE_BODY = TEAM_RECORD_TEST;

TEST_F(TEAM_BASE_BODY, reads_the_fields_in_file_order_and_takes_its_table_place)
{
    // The values differ from one another where they can, so that two fields read in the wrong
    // order would show. The genders 3 and 5, for example, would come out swapped if the two names
    // were.
    const BYTES bytes = BYTE_BUILDER()
                            .u8(0xF0) // team type -16
                            .u8(1) // container kind: nation
                            .u8(1) // status flag
                            .u32(2) // container index
                            .text("Ab")
                            .u8(3)
                            .text("")
                            .u8(5)
                            .u32(4) // table index
                            .u32(1234) // unique id
                            .bytes;
    // The position passed equals the table index in the bytes, 4, and the team must then be found
    // at that place of the team table.
    TEAM_BASE* team = read_record<TEAM_BASE>(bytes, true, 4);
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(database.get_team_table()->get_record(4), team);
    // The type is a signed byte: 0xF0 is 240, and 240 - 256 = -16.
    EXPECT_EQ(team->team_type, -16);
    EXPECT_FALSE(team->is_youth_team());
    EXPECT_EQ(team->container_kind, 1);
    EXPECT_EQ(team->status_flag, 1);
    // This flag has no byte in the file, so a team that was read must show it as 0.
    EXPECT_EQ(team->transient_flag, 0);
    EXPECT_EQ(team->container.get_stored_index(), 2u);
    EXPECT_EQ(text_of(team->name), u"Ab");
    EXPECT_EQ(team->name_gender, 3);
    EXPECT_TRUE(team->short_name.is_empty());
    EXPECT_EQ(team->short_name_gender, 5);
    EXPECT_EQ(team->get_unique_id(), 1234);
    // Reading a record moves the database's id counter past the id it carried, here 1234.
    // Otherwise a team made later could be given an id already in use.
    EXPECT_GE(database.get_next_unique_id(), 1235);

    // Written back whole: the class byte 0 first.
    BYTES expected { 0 };
    expected.insert(expected.end(), bytes.begin(), bytes.end());
    EXPECT_EQ(written(*team, true, true), expected);
    // For a plain team the flag takes away the class byte and nothing else, so the output equals
    // the input exactly.
    EXPECT_EQ(written(*team, false, true), bytes);
}

TEST_F(TEAM_BASE_BODY, every_truncation_fails_and_places_nothing)
{
    expect_every_truncation_fails<TEAM_BASE>(team_base_part(3, 0, 77), true);
}

// The same index has to lead to different records depending on the kind. Both tables are filled
// with two records each, so index 1 is id 11 among the clubs and id 21 among the nations.
TEST_F(TEAM_BASE_BODY, links_its_container_in_the_table_of_its_kind)
{
    DATABASE_TABLE_BASE* clubs = database.get_club_table();
    DATABASE_TABLE_BASE* nations = database.get_nation_table();
    clubs->append_record(make_record(10));
    clubs->append_record(make_record(11));
    nations->append_record(make_record(20));
    nations->append_record(make_record(21));
    // References are resolved by pass. The containers belong to the main file's pass, so this mode
    // has to be set before link_references is called.
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);

    struct CASE {
        uint8_t kind;
        uint32_t index;
        int32_t linked_id; // -1: none
    };
    // The index 2 is one beyond the two clubs and 0xFFFFFFFF is the value for no record. Both end
    // without a link, which is a normal result and not a failure.
    const CASE cases[] = {
        { 0, 1, 11 },
        { 1, 1, 21 },
        { 2, 0, 20 }, // any kind but 0 is a nation
        { 0, 2, -1 }, // beyond the table
        { 1, 0xFFFFFFFF, -1 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.index);
        TEAM_BASE* team = new TEAM_BASE;
        team->container_kind = c.kind;
        team->container.set_stored_index(c.index);
        // The answer is true for all five rows, including the two that find no record, so a caller
        // cannot use it to tell whether a container was found.
        EXPECT_TRUE(team->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
        const DATABASE_RECORD* linked = team->container.get();
        EXPECT_EQ(linked ? linked->get_unique_id() : -1, c.linked_id);
        delete team;
    }
}

// A container kind other than a club's links the team to a nation: it is
// read as the nation's kind, which a save writes, and the load says so,
// where the kind was written back as read and the team answered neither a
// club's nor a nation's.
TEST_F(TEAM_BASE_BODY, a_container_kind_of_neither_a_club_nor_a_nation_is_read_as_a_nations_and_told)
{
    for (const uint8_t kind : { 0, 1, 2, 50, 255 }) {
        SCOPED_TRACE(int(kind));
        BYTES bytes = team_base_part(3, 0, 77);
        // The kind is the second byte of the TEAM_BASE part, after the type, so it can be
        // overwritten in place without touching the rest.
        bytes[1] = kind;
        const auto told = [&] { return database.get_mended_values().count_of(MENDED_VALUE::TEAM_CONTAINER_KIND); };
        // The count runs on through the whole loop, because the rows share one database. Each row
        // therefore compares with the count before its own read instead of with zero.
        const uint32_t told_before = told();
        TEAM_BASE* team = read_record<TEAM_BASE>(bytes, true, 0);
        ASSERT_NE(team, nullptr);
        const uint8_t taken = kind == 0 ? CONTAINER_KIND_CLUB : CONTAINER_KIND_NATION;
        EXPECT_EQ(team->container_kind, taken);
        // Kinds 0 and 1 pass in silence; 2, 50 and 255 are each counted once. With kind 50 the
        // team holds the nation's kind and the count has risen by one.
        EXPECT_EQ(told() - told_before, kind > 1 ? 1u : 0u);
        BYTES saved = team_base_part(3, 0, 77);
        saved[1] = taken;
        EXPECT_EQ(written(*team, false, true), saved);
        // A second round trip shows that the mending settles: the saved kind is already one of the
        // two valid ones, so the bytes come back equal and the count stays where the first read
        // left it.
        TEAM_BASE* again = read_record<TEAM_BASE>(saved, true, 0);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(written(*again, false, true), saved);
        EXPECT_EQ(told() - told_before, kind > 1 ? 1u : 0u) << "what was saved holds nothing to tell";
    }
}

TEST_F(TEAM_BASE_BODY, a_container_hands_its_index_only_to_a_team_without_one)
{
    TEAM_BASE* team = new TEAM_BASE;
    // Index and kind are taken together, since an index means nothing without the table it belongs
    // to. The second call finds index 5 already there and must change neither; taking just the
    // kind 0 would turn nation 5 into club 5.
    team->adopt_container_index(5, 1);
    EXPECT_EQ(team->container.get_stored_index(), 5u);
    EXPECT_EQ(team->container_kind, 1);
    team->adopt_container_index(6, 0);
    EXPECT_EQ(team->container.get_stored_index(), 5u);
    EXPECT_EQ(team->container_kind, 1);
    delete team;
}

TEST_F(TEAM_BASE_BODY, clearing_the_link_fields)
{
    TEAM_BASE* team = new TEAM_BASE;
    // Each field gets a value other than its cleared one first, so that a field the call forgot
    // would keep it and fail the test.
    team->container.set_stored_index(3);
    team->team_type = 9;
    team->container_kind = 1;
    team->status_flag = 1;
    team->transient_flag = 1;
    team->clear_link_fields();
    EXPECT_EQ(team->container.get(), nullptr);
    // A cleared reference must count as no record. An index of 0 would be wrong here, because 0 is
    // the first place of a table.
    EXPECT_EQ(team->container.get_file_index(), 0xFFFFFFFFu);
    EXPECT_EQ(team->team_type, 0);
    EXPECT_EQ(team->container_kind, 0);
    EXPECT_EQ(team->status_flag, 0);
    EXPECT_EQ(team->transient_flag, 0);
    delete team;
}

// [SECTION] TEAM body

using TEAM_BODY = TEAM_RECORD_TEST;

TEST_F(TEAM_BODY, reads_its_own_part_then_the_bases)
{
    // The own part of the derived class stands in front of the bases, so the type, the names and
    // the unique id come after the lists and match records. A wrong width anywhere in the own part
    // spoils the checks at the end.
    const BYTES bytes = BYTE_BUILDER().append(team_own_part(299)).append(team_base_part(1, 0, 500)).bytes;
    TEAM* team = read_record<TEAM>(bytes, true, 0);
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(database.get_team_table()->get_record(0), team);
    EXPECT_EQ(team->status_bits, 1);
    EXPECT_EQ(team->last_position, 5);
    EXPECT_EQ(team->reputation, 1); // stored 0
    EXPECT_EQ(team->get_division_reference().get_stored_index(), 1u);
    // 0xFFFFFFFF, the stored form of no stadium, is kept as it is when the team is read; nothing
    // is looked up until link_references runs.
    EXPECT_EQ(team->get_stadium_reference().get_stored_index(), 0xFFFFFFFFu);
    EXPECT_EQ(team->get_manager_reference().get_stored_index(), 10u);
    EXPECT_EQ(team->setting_1, 7);
    EXPECT_EQ(team->homd, 8);
    EXPECT_EQ(team->stcs, 9);
    EXPECT_EQ(team->figure_1, -2);
    EXPECT_EQ(team->figure_4, 5);
    EXPECT_EQ(team->setting_2, 0x0A);
    EXPECT_EQ(team->get_other_division_reference().get_stored_index(), 6u);
    EXPECT_EQ(team->factor, 2.5);
    EXPECT_EQ(team->option_1, 0x0B);
    EXPECT_EQ(team->option_2, 0x0C);
    EXPECT_EQ(team->setting_3, 0x0D);
    EXPECT_EQ(team->get_physiotherapists().get_count(), 1);
    // The count is asserted, not just expected, because the next line reads entry 1 and would go
    // beyond a shorter list.
    ASSERT_EQ(team->get_players().get_count(), 2);
    EXPECT_EQ(team->get_players().get(1).get_stored_index(), 22u);
    EXPECT_EQ(team->get_staff().get_count(), 1);
    EXPECT_EQ(team->get_other_players().get_count(), 0);
    ASSERT_EQ(team->get_fixture_block_count(), 1);
    EXPECT_EQ(team->get_fixture_block(0)->second_date.get_day_of_year(), 20);
    EXPECT_EQ(team->get_fixture_block(0)->code, 77);
    EXPECT_EQ(team->get_fixture_block(0)->flag_2, 2);
    // The match records read are dropped.
    EXPECT_EQ(team->get_first_match_record().value, -1);
    EXPECT_EQ(team->team_type, 1);
    EXPECT_EQ(text_of(team->name), u"Rovers Reserves");
    EXPECT_EQ(team->get_unique_id(), 500);
}

TEST_F(TEAM_BODY, writes_class_byte_own_part_and_bases_with_new_match_records)
{
    // Reputation is read as a signed 16-bit value and then raised to at least 1. 0xFFFF becomes -1
    // and so 1; an unsigned reading would have kept 65535.
    const BYTES bytes = BYTE_BUILDER().append(team_own_part(299, 0xFFFF)).append(team_base_part(1, 0, 500)).bytes;
    TEAM* team = read_record<TEAM>(bytes, true, 0);
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->reputation, 1); // 0xFFFF is -1 read as signed
    // The full record is class byte 10, the own part and the bases. The own part comes from the
    // written helper, because the unused word and the match records do not survive the round trip.
    const BYTES expected
        = BYTE_BUILDER().u8(10).append(team_own_part_written(1)).append(team_base_part(1, 0, 500)).bytes;
    EXPECT_EQ(written(*team, true, true), expected);
    // Without the class byte flag: the own part alone.
    EXPECT_EQ(written(*team, false, true), team_own_part_written(1));
}

TEST_F(TEAM_BODY, older_files_leave_out_their_gated_fields)
{
    struct CASE {
        uint16_t version;
        uint8_t status_bits;
        uint8_t option_1;
        uint8_t setting_3;
    };
    // The rows stand on both sides of the gates. Version 208, for instance, has status bits,
    // setting 3, match records and the old word but not the options, so option_1 must be 0 while
    // setting_3 is 0x0D. A field missing from the file is 0 in the team.
    const CASE cases[] = {
        { 200, 0, 0, 0 }, // no status bits, the old word, no options, no setting 3, no match records
        { 204, 1, 0, 0 },
        { 205, 1, 0, 0x0D },
        { 208, 1, 0, 0x0D }, // match records from 206
        { 222, 1, 0x0B, 0x0D }, // still the old word
        { 223, 1, 0x0B, 0x0D },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        // The reader takes the version from the database and not from the bytes, so it must be set
        // before the read and must match the version the bytes were built for.
        database.set_file_version(c.version);
        const BYTES bytes
            = BYTE_BUILDER().append(team_own_part(c.version, 300)).append(team_base_part(2, 0, 600)).bytes;
        TEAM* team = read_record<TEAM>(bytes, true, 0);
        ASSERT_NE(team, nullptr);
        EXPECT_EQ(team->status_bits, c.status_bits);
        EXPECT_EQ(team->option_1, c.option_1);
        EXPECT_EQ(team->setting_3, c.setting_3);
        EXPECT_EQ(team->reputation, 300);
        EXPECT_EQ(team->factor, 2.5);
        EXPECT_EQ(team->get_players().get_count(), 2);
        EXPECT_EQ(team->get_unique_id(), 600); // every byte taken, none left over
        // Every row reads its team to place 0, so the table is emptied before the next one.
        database.get_team_table()->clear_records();
    }
}

TEST_F(TEAM_BODY, a_client_file_holds_only_the_bases)
{
    const BYTES bytes = team_base_part(0, 0, 700);
    TEAM* team = read_record<TEAM>(bytes, false, 0);
    ASSERT_NE(team, nullptr);
    // The own fields keep what a new TEAM has, as no own part was read. The lower limit of 1 for
    // the reputation belongs to reading that part, which is why 0 can be seen here.
    EXPECT_EQ(team->reputation, 0);
    EXPECT_EQ(team->figure_1, 10000);
    EXPECT_EQ(team->get_unique_id(), 700);
    // Reading and writing agree on the short form: class byte 10, then the bases, with nothing of
    // the own part in between.
    EXPECT_EQ(written(*team, true, false), BYTE_BUILDER().u8(10).append(bytes).bytes);
}

TEST_F(TEAM_BODY, every_truncation_fails_and_places_nothing)
{
    expect_every_truncation_fails<TEAM>(
        BYTE_BUILDER().append(team_own_part(299)).append(team_base_part(1, 0, 500)).bytes, true);
}

TEST_F(TEAM_BODY, counts_beyond_a_list_limit_are_refused)
{
    // 200 physiotherapists cannot be held by a list of at most 127.
    BYTES bytes = team_own_part(299);
    // 6 bytes of small fields, 5 references, 11 bytes of competitions and
    // settings, 9 of figures, the other division, the factor, the options
    // and setting 3.
    const size_t physiotherapist_count_at = 6 + 20 + 11 + 9 + 4 + 8 + 2 + 1;
    // Guards the offset: 6 + 20 + 11 + 9 + 4 + 8 + 2 + 1 = 61 must be the count byte, which is 1
    // in these bytes. If a field is added to the layout, this stops the test before it changes the
    // wrong byte.
    ASSERT_EQ(bytes[physiotherapist_count_at], 1);
    // As a signed byte 200 would be -56, so a reader that trusted the byte could end up with a
    // negative count. The read has to fail as a whole, and null is the sign of that.
    bytes[physiotherapist_count_at] = 200;
    EXPECT_EQ(read_record<TEAM>(bytes, true, 0), nullptr);
}

TEST_F(TEAM_BODY, linking_moves_certain_other_divisions_to_the_division)
{
    // The competitions take the places 0 to 6 in the order of the ids, so index 1 is id 101, index
    // 5 is id 105 and index 6 is id 5111902.
    DATABASE_TABLE_BASE* competitions = database.get_comp_table();
    for (int32_t id : { 100, 101, 102, 103, 104, 105, 5111902 })
        competitions->append_record(make_record(id));
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);

    struct CASE {
        int32_t other_id_index;
        int32_t division_id;
        int32_t other_id; // -1: none
    };
    // In the first row the other division, index 6, replaces the division 101 and its own
    // reference is emptied. In the second row the index 5 gets no such treatment: the division
    // stays 101 and the other division 105.
    const CASE cases[] = {
        { 6, 5111902, -1 },
        { 5, 101, 105 }, // an ordinary competition stays where it is
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.other_id_index);
        TEAM* team = new TEAM;
        team->get_division_reference().set_stored_index(1);
        team->get_other_division_reference().set_stored_index(uint32_t(c.other_id_index));
        // The move needs the id of the other division, which is known once the reference is
        // linked, so it happens during linking and not while the file is read.
        team->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE);
        ASSERT_NE(team->get_division_reference().get(), nullptr);
        EXPECT_EQ(team->get_division_reference().get()->get_unique_id(), c.division_id);
        const DATABASE_RECORD* other = team->get_other_division_reference().get();
        EXPECT_EQ(other ? other->get_unique_id() : -1, c.other_id);
        // The people are linked in the people file's pass only.
        EXPECT_FALSE(team->get_manager_reference().is_linked());
        delete team;
    }
}

TEST_F(TEAM_BODY, the_people_pass_removes_entries_that_name_nobody)
{
    // Three people stand at the places 0, 1 and 2 with the ids 1, 2 and 3. The indexes 9 and 8 in
    // the player list therefore name nobody.
    DATABASE_TABLE_BASE* people = database.get_person_table();
    for (int32_t id : { 1, 2, 3 })
        people->append_record(make_record(id));
    // In this pass the people are linked, the ones the main file's pass leaves alone. An entry
    // that still names nobody can be dropped now, because the person table is filled.
    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    TEAM* team = new TEAM;
    // Players 0, 9 (none), 1, 8 (none), 2.
    for (uint32_t index : { 0u, 9u, 1u, 8u, 2u }) {
        STORED_REFERENCE reference;
        reference.set_stored_index(index);
        team->get_players().add(reference);
    }
    team->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::OWN);
    // Trace of the indexes 0, 9, 1, 8, 2: place 3 holds 8 and takes the last entry, giving 0, 9,
    // 1, 2. Place 1 holds 9 and takes the last entry again, giving 0, 2, 1, which are the ids 1, 3
    // and 2. The order of the players is not kept.
    std::vector<int32_t> ids;
    for (int16_t i = 0; i < team->get_players().get_count(); ++i)
        ids.push_back(team->get_players().get(i).get()->get_unique_id());
    // From the last to the first, the last entry fills each hole.
    EXPECT_EQ(ids, (std::vector<int32_t> { 1, 3, 2 }));
    delete team;
}

// [SECTION] NATIONAL_TEAM body

using NATIONAL_TEAM_BODY = TEAM_RECORD_TEST;

namespace {

// A national team's own part: two dates, five single bytes, a count byte and then the replacements
// of nine bytes each, a u32 person index, a u32 value and a flag. With two replacements that is 8
// + 5 + 1 + 18 = 32 bytes. A save gives the same bytes back, so one helper serves for reading and
// writing.
BYTES national_own_part()
{
    return BYTE_BUILDER()
        .date(5, 2004) // first date
        .date(40, 2005) // flag expiry date
        .u8(26)
        .u8(2)
        .u8(1) // timed flag
        .u8(4)
        .u8(5)
        .u8(2) // replacements
        .u32(30)
        .u32(0xFFFFFFFF)
        .u8(0)
        .u32(31)
        .u32(7)
        .u8(1)
        .bytes;
}

} // namespace

TEST_F(NATIONAL_TEAM_BODY, reads_its_part_the_team_part_and_the_bases)
{
    // Three parts in a row, from the most derived class to the base: national part, TEAM part,
    // TEAM_BASE part. The unique id 800 at the far end comes out right when all three were read in
    // full.
    const BYTES bytes = BYTE_BUILDER()
                            .append(national_own_part())
                            .append(team_own_part(299, 50))
                            .append(team_base_part(10, 0, 800))
                            .bytes;
    NATIONAL_TEAM* team = read_record<NATIONAL_TEAM>(bytes, true, 0);
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(database.get_team_table()->get_record(0), team);
    EXPECT_EQ(team->first_date.get_day_of_year(), 5);
    EXPECT_EQ(team->flag_expiry_date.get_year(), 2005);
    EXPECT_EQ(team->byte_2, 2);
    EXPECT_EQ(team->timed_flag, 1);
    EXPECT_EQ(team->byte_5, 5);
    ASSERT_EQ(team->get_replacement_count(), 2);
    // The second entry is the telling one. If a replacement were read a byte too short or too
    // long, the index 31, the value 7 and the flag 1 would be wrong, though the first entry might
    // still look right.
    EXPECT_EQ(team->get_replacement(1).person_index, 31u);
    EXPECT_EQ(team->get_replacement(1).value, 7u);
    EXPECT_EQ(team->get_replacement(1).flag, 1);
    EXPECT_EQ(team->reputation, 50);
    EXPECT_EQ(team->team_type, 10);
    EXPECT_EQ(team->get_unique_id(), 800);

    // The national part comes back unchanged, while the TEAM part in the middle is the written
    // form with new match records and the unused word 0. The reputation 50 is above the lower
    // limit and is kept.
    const BYTES expected = BYTE_BUILDER()
                               .u8(11)
                               .append(national_own_part())
                               .append(team_own_part_written(50))
                               .append(team_base_part(10, 0, 800))
                               .bytes;
    EXPECT_EQ(written(*team, true, true), expected);
}

TEST_F(NATIONAL_TEAM_BODY, a_new_team_writes_its_default_bytes)
{
    NATIONAL_TEAM* team = new NATIONAL_TEAM;
    // Byte 11 stands here although the class byte flag is off: a national team writes it in either
    // case. After it come two empty dates, 26 for byte_1, zeros and a replacement count of 0, and
    // nothing of the TEAM part.
    const BYTES own = BYTE_BUILDER().u8(11).date(0, 1900).date(0, 1900).u8(26).u8(0).u8(0).u8(0).u8(0).u8(0).bytes;
    EXPECT_EQ(written(*team, false, true), own);
    delete team;
}

TEST_F(NATIONAL_TEAM_BODY, a_client_file_holds_the_class_byte_and_the_bases)
{
    const BYTES bases = team_base_part(9, 0, 900);
    NATIONAL_TEAM* team = read_record<NATIONAL_TEAM>(bases, false, 0);
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->byte_1, 26);
    EXPECT_EQ(written(*team, true, false), BYTE_BUILDER().u8(11).append(bases).bytes);
    // With the flag off and the client file chosen, the class byte is all that is left: the
    // national part is for the server file and the bases depend on the flag.
    EXPECT_EQ(written(*team, false, false), BYTES { 11 });
}

TEST_F(NATIONAL_TEAM_BODY, every_truncation_fails_and_places_nothing)
{
    expect_every_truncation_fails<NATIONAL_TEAM>(BYTE_BUILDER()
                                                     .append(national_own_part())
                                                     .append(team_own_part(299))
                                                     .append(team_base_part(10, 0, 800))
                                                     .bytes,
        true);
}

TEST_F(NATIONAL_TEAM_BODY, the_timed_flag_holds_to_the_end_of_its_expiry_day)
{
    struct CASE {
        uint8_t flag;
        int16_t today_day;
        uint16_t today_year;
        uint8_t expected;
    };
    // The expiry date is day 40 of 2005. On day 40 the flag still holds and on day 41 it is gone.
    // The year is compared first, so day 0 of 2006 is past the date although 0 is less than 40.
    const CASE cases[] = {
        { 1, 40, 2005, 1 },
        { 1, 41, 2005, 0 },
        { 1, 0, 2006, 0 },
        { 1, 200, 2004, 1 }, // a later expiry year holds whatever the day
        { 0, 0, 2000, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.today_day);
        NATIONAL_TEAM* team = new NATIONAL_TEAM;
        team->timed_flag = c.flag;
        team->flag_expiry_date = TQ_SHORT_DATE(40, 2005);
        // get_timed_flag compares with the database's current date, so the date is set before the
        // flag is asked for.
        database.set_current_date(TQ_DATE(c.today_day, c.today_year, 0));
        // This getter can change the team: once the date has passed it also clears the stored
        // field. Calling it on day 41 turns timed_flag from 1 to 0, and setting the date back
        // would not bring it back.
        EXPECT_EQ(team->get_timed_flag(), c.expected);
        EXPECT_EQ(team->timed_flag, c.expected); // cleared for the next save
        delete team;
    }
}

TEST_F(NATIONAL_TEAM_BODY, replacements_are_appended_without_a_duplicate_test)
{
    NATIONAL_TEAM* team = new NATIONAL_TEAM;
    TEST_RECORD* person = make_record(42);
    // A replacement keeps the person's table index, here 17, so the index has to be set before the
    // person is added.
    person->set_table_index(17);
    // A null person is passed over and adds no entry.
    team->add_replacement(nullptr);
    EXPECT_EQ(team->get_replacement_count(), 0);
    team->add_replacement(person);
    // The same person a second time makes a second entry, so a caller who wants no duplicates has
    // to look first. A new entry starts with the value 0xFFFFFFFF and the flag 0.
    team->add_replacement(person);
    ASSERT_EQ(team->get_replacement_count(), 2);
    for (int8_t i = 0; i < 2; ++i) {
        EXPECT_EQ(team->get_replacement(i).person_index, 17u);
        EXPECT_EQ(team->get_replacement(i).value, 0xFFFFFFFFu);
        EXPECT_EQ(team->get_replacement(i).flag, 0);
    }
    delete person;
    delete team;
}

// [SECTION] The lettered-team style

TEST(LETTERED_TEAM_STYLE, rewrites_the_endings_in_order)
{
    struct CASE {
        const char* text;
        const char* rewritten;
    };
    // The longer endings are tried ahead of the bare letter. If " B" went first, "Betis SAD B"
    // would become "Betis SAD"B"" and the S.A.D. could no longer be moved behind the letter. In
    // the last row the first " SAD B" is in the middle, so that step passes, and ", S.A.D. B" at
    // the end is rewritten instead.
    const CASE cases[] = {
        { "Betis SAD B", "Betis\"B\", S.A.D." },
        { "Betis, S.A.D. B", "Betis\"B\", S.A.D." },
        { "Real C.F. S.A.D.", "RealC.F., S.A.D." }, // the blank before the ending goes too
        { "Betis S.A.D. B", "Betis\"B\", S.A.D." },
        { "Sevilla B", "Sevilla\"B\"" },
        { "Betis SAD C", "Betis\"C\", S.A.D." },
        { "Betis, S.A.D. C", "Betis\"C\", S.A.D." },
        { "Betis S.A.D. C", "Betis\"C\", S.A.D." },
        { "Sevilla C", "Sevilla\"C\"" },
        { "Sevilla", "Sevilla" },
        { "B", "B" },
        { "Sevilla b", "Sevilla b" }, // exact case
        // "SAD B" occurs first at the start, so its step passes; " B" is
        // looked for in the last two characters only.
        { "SAD B Sevilla SAD B", "SAD B Sevilla SAD\"B\"" },
        { "Betis SAD B, S.A.D. B", "Betis SAD B\"B\", S.A.D." },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        STRING text(c.text);
        // The text is changed in place and there is no answer to check, so a text without such an
        // ending, like "Sevilla" or "B", has to come back as it went in.
        rewrite_lettered_team_suffixes(text);
        EXPECT_EQ(text_of(text), text_of(STRING(c.rewritten)));
    }
}

// [SECTION] Name forms

namespace {

// A club and a nation with every name form set, and teams of them.
class TEAM_NAME_TEST : public ::testing::Test {
protected:
    // The genders 1 to 5 are all different, so the gender a form answers also tells which name it
    // was built from: 1 is the club's long name, 2 its short one, 3 its nickname, 4 and 5 the
    // nation's names.
    void SetUp() override
    {
        database.create_tables();
        nation = new NATION;
        // An id other than 796, which switches on the lettered-team style. A test that wants the
        // style sets the id itself.
        nation->set_unique_id(40);
        give_names(*nation, "Republic of Testland", 4, "Testland", 5);
        nation->three_letter_name = "TST";
        club = new CLUB;
        club->set_unique_id(41);
        give_names(*club, "Rovers FC", 1, "Rovers United", 2);
        club->six_letter_name = "ROVUTD";
        club->nickname = "The Robins";
        club->nickname_gender = 3;
        club->set_nation(nation);
    }

    // Teams go first because they point at the club or nation as their container; the club goes
    // before the nation it refers to.
    void TearDown() override
    {
        for (TEAM_BASE* team : teams)
            delete team;
        delete club;
        delete nation;
    }

    // Makes a team that knows its container but is not in the container's own list, which is
    // enough for names and properties. The fixture keeps the pointer and deletes the team, so a
    // test must not. A null container is allowed.
    TEAM_BASE* team_of(TEAM_CONTAINER* container, int32_t type)
    {
        TEAM_BASE* team = new TEAM_BASE;
        team->set_container(container);
        team->team_type = type;
        teams.push_back(team);
        return team;
    }

    // The text for the option, starting from "keep" (a form without a text
    // leaves it), and the gender answered.
    static std::u16string name_of(const TEAM_BASE& team, const char* option, int8_t* gender = nullptr)
    {
        STRING out("keep");
        // render gives two results: the text through its first argument and the gender as its
        // return value. The gender is passed on just where a test asks for it.
        const int8_t answered = team.render(out, option);
        if (gender)
            *gender = answered;
        return text_of(out);
    }

    DATABASE database;
    NATION* nation = nullptr;
    CLUB* club = nullptr;
    std::vector<TEAM_BASE*> teams;
};

// A team type with the texts expected for the options "short", "short_abb", "six_letter" and
// "long", in that order. The club and the national tests share it.
struct FORM_CASE {
    int32_t type;
    const char16_t* short_form;
    const char16_t* abbreviated_form;
    const char16_t* six_letter_form;
    const char16_t* long_form;
};

} // namespace

using TEAM_NAME_FORMS = TEAM_NAME_TEST;

TEST_F(TEAM_NAME_FORMS, club_teams_without_names_of_their_own)
{
    // A form is a container name plus an ending for the type. For type 1 the short form is "Rovers
    // United" and "Reserves", the abbreviated one shortens the ending to "Res.", and the
    // six-letter one puts that after "ROVUTD". The long form takes the club's long name and can
    // have a longer ending, as type 4 shows with "Superdraft A" against "A".
    const FORM_CASE cases[] = {
        { 0, u"Rovers United", u"Rovers United", u"ROVUTD", u"Rovers FC" },
        { 1, u"Rovers United Reserves", u"Rovers United Res.", u"ROVUTD Res.", u"Rovers FC Reserves" },
        { 3, u"Rovers United B", u"Rovers United B", u"ROVUTD B", u"Rovers FC B" },
        { 4, u"Rovers United A", u"Rovers United A", u"ROVUTD A", u"Rovers FC Superdraft A" },
        { 8, u"Rovers United Waiver", u"Rovers United Wvr", u"ROVUTD Wvr", u"Rovers FC Waiver" },
        { 9, u"Rovers United Under 23s", u"Rovers United U23s", u"ROVUTD U23s", u"Rovers FC Under 23s" },
        { 14, u"Rovers United (A)", u"Rovers United (A)", u"ROVUTD (A)", u"Rovers FC (A)" },
        { 15, u"Rovers United II", u"Rovers United II", u"ROVUTD II", u"Rovers FC II" },
        { 16, u"Rovers United 2", u"Rovers United 2", u"ROVUTD 2", u"Rovers FC 2" },
        { 17, u"Rovers United 3", u"Rovers United 3", u"ROVUTD 3", u"Rovers FC 3" },
        { 18, u"Rovers United Under 20s", u"Rovers United U20s", u"ROVUTD U20s", u"Rovers FC Under 20s" },
        { 25, u"keep", u"keep", u"keep", u"keep" }, // no row: the text stays
    };
    for (const FORM_CASE& c : cases) {
        SCOPED_TRACE(c.type);
        const TEAM_BASE& team = *team_of(club, c.type);
        // Starts at -1, which is none of the genders set, so a missing answer would show. The
        // gender comes from the container even for type 25, where no text is written.
        int8_t gender = -1;
        EXPECT_EQ(name_of(team, "short", &gender), c.short_form);
        EXPECT_EQ(gender, 2); // the club's short name's
        EXPECT_EQ(name_of(team, "short_abb"), c.abbreviated_form);
        EXPECT_EQ(name_of(team, "six_letter"), c.six_letter_form);
        EXPECT_EQ(name_of(team, "long", &gender), c.long_form);
        EXPECT_EQ(gender, 1); // the club's name's
        // A null option means the long form.
        EXPECT_EQ(name_of(team, nullptr), c.long_form);
    }
}

TEST_F(TEAM_NAME_FORMS, national_teams_without_names_of_their_own)
{
    // Nations have their own set of endings, without one for type 1. There the three shorter forms
    // say "Unknown Team", while the long form writes nothing and leaves "keep".
    const FORM_CASE cases[] = {
        { 0, u"Testland", u"Testland", u"TST", u"Republic of Testland" },
        { 3, u"Testland B", u"Testland B", u"TST B", u"Republic of Testland B" },
        { 10, u"Testland Under 21s", u"Testland U21s", u"TST U21s", u"Republic of Testland Under 21s" },
        { 18, u"Testland Under 20s", u"Testland U20s", u"TST U20s", u"Republic of Testland Under 20s" },
        { 1, u"Unknown Team", u"Unknown Team", u"Unknown Team", u"keep" },
    };
    for (const FORM_CASE& c : cases) {
        SCOPED_TRACE(c.type);
        const TEAM_BASE& team = *team_of(nation, c.type);
        EXPECT_EQ(name_of(team, "short"), c.short_form);
        EXPECT_EQ(name_of(team, "short_abb"), c.abbreviated_form);
        EXPECT_EQ(name_of(team, "six_letter"), c.six_letter_form);
        EXPECT_EQ(name_of(team, "long"), c.long_form);
    }
}

TEST_F(TEAM_NAME_FORMS, the_other_options)
{
    struct CASE {
        bool national;
        int32_t type;
        const char* option;
        const char16_t* text;
    };
    // "typeonly" gives the ending alone where that can stand by itself, as "Reserves" does. The
    // main team has no ending and type 5 has just a letter, so both answer with the container's
    // short name in front. A nation answers its short name for either nickname option, and the
    // type is left off.
    const CASE cases[] = {
        { false, 1, "short-notype", u"Rovers United" },
        { false, 1, "long-notype", u"Rovers FC" },
        { false, 1, "typeonly", u"Reserves" },
        { false, 0, "typeonly", u"Rovers United" },
        { false, 0, "typeonly breadcrumb", u"Senior Squad" },
        { false, 5, "typeonly", u"Rovers United B" },
        { false, 25, "typeonly", u"keep" },
        { true, 10, "typeonly", u"Under 21s" },
        { true, 0, "typeonly", u"Testland" },
        { false, 1, "breadcrumb", u"Rovers United Res." },
        { false, 1, "nickname", u"The Robins" },
        { false, 1, "nickname_no_the_english_only", u"Robins" },
        { true, 10, "nickname", u"Testland" },
        { true, 10, "nickname_no_the_english_only", u"Testland" },
        { false, 1, "long_limited_length", u"Rovers FC Reserves" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.option);
        // One branch is cast because a NATION pointer and a CLUB pointer have no common type for
        // the conditional; with the base class on one side the other converts to it.
        const TEAM_BASE& team = *team_of(c.national ? static_cast<TEAM_CONTAINER*>(nation) : club, c.type);
        EXPECT_EQ(name_of(team, c.option), c.text);
    }
}

TEST_F(TEAM_NAME_FORMS, a_team_of_its_own_name_shows_it)
{
    TEAM_BASE& team = *team_of(club, 1);
    // Once the team has names of its own, they stand in for the container's name and the ending
    // together. The genders 6 and 7 occur nowhere else in the fixture and show which of the two
    // names was taken.
    give_names(team, "Rovers Second XI", 6, "Rovers 2nd", 7);
    struct CASE {
        const char* option;
        const char16_t* text;
        int8_t gender;
    };
    // The own short name even comes before the club's nickname. An empty option acts like "long".
    // The six-letter form still uses the club's text with the ending, and so the club's gender 2.
    const CASE cases[] = {
        { "long", u"Rovers Second XI", 6 },
        { "", u"Rovers Second XI", 6 },
        { "short", u"Rovers 2nd", 7 },
        { "short_abb", u"Rovers 2nd", 7 },
        { "breadcrumb", u"Rovers 2nd", 7 },
        { "nickname", u"Rovers 2nd", 7 },
        { "six_letter", u"ROVUTD Res.", 2 }, // the six-letter form has no own text
        { "long_limited_length", u"Rovers Second XI", 6 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.option);
        int8_t gender = -1;
        EXPECT_EQ(name_of(team, c.option, &gender), c.text);
        EXPECT_EQ(gender, c.gender);
    }
}

TEST_F(TEAM_NAME_FORMS, a_long_main_team_name_is_limited_to_the_short_one)
{
    // The limit is 20 characters, and a longer name is not cut off in the middle but replaced by
    // the short name along with its gender. 20 characters stay, 21 and 22 become "Rovers United".
    TEAM_BASE& main_team = *team_of(club, 0);
    int8_t gender = -1;
    EXPECT_EQ(name_of(main_team, "long_limited_length", &gender), u"Rovers FC");
    EXPECT_EQ(gender, 1);
    club->name = "Rovers Football Club X"; // 22 characters
    EXPECT_EQ(name_of(main_team, "long_limited_length", &gender), u"Rovers United");
    EXPECT_EQ(gender, 2);
    club->name = "Rovers Football Club"; // 20 characters: fits
    EXPECT_EQ(name_of(main_team, "long_limited_length"), u"Rovers Football Club");
    club->name = "Rovers Football Clubs"; // 21 characters
    EXPECT_EQ(name_of(main_team, "long_limited_length"), u"Rovers United");
    // Only the main team is cut.
    EXPECT_EQ(name_of(*team_of(club, 1), "long_limited_length"), u"Rovers Football Clubs Reserves");
}

TEST_F(TEAM_NAME_FORMS, one_nation_writes_lettered_teams_in_its_own_style)
{
    club->name = "Real Betis S.A.D.";
    club->short_name = "Betis";
    struct CASE {
        int32_t nation_id;
        int32_t type;
        const char* option;
        const char16_t* text;
    };
    // The usual form is built first and then rewritten: "Real Betis S.A.D. B" becomes "Real
    // Betis"B", S.A.D." under id 796. The reserves contain "S.A.D." too, but not at the end, so
    // nothing is changed there. Under id 40 the same team keeps the plain ending.
    const CASE cases[] = {
        { 796, 3, "short", u"Betis\"B\"" },
        { 796, 3, "long", u"Real Betis\"B\", S.A.D." },
        { 796, 13, "long", u"Real Betis\"C\", S.A.D." },
        { 796, 1, "long", u"Real Betis S.A.D. Reserves" },
        { 796, 3, "short_abb", u"Betis B" }, // the abbreviated form is left alone
        { 40, 3, "short", u"Betis B" },
        { 40, 3, "long", u"Real Betis S.A.D. B" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.option);
        // The club refers to this same nation object, so changing its id here changes the style
        // for the team made on the next line.
        nation->set_unique_id(c.nation_id);
        EXPECT_EQ(name_of(*team_of(club, c.type), c.option), c.text);
    }
}

TEST_F(TEAM_NAME_FORMS, a_team_without_a_container_keeps_the_markup)
{
    // With no container there is nothing to put in place of the club markup, so it stays in the
    // text while the ending for type 1 is added as usual. The gender is then 0.
    TEAM_BASE& team = *team_of(nullptr, 1);
    int8_t gender = -1;
    EXPECT_EQ(name_of(team, "short", &gender), u"<%club#1-short> Reserves");
    EXPECT_EQ(gender, 0);
}

TEST_F(TEAM_NAME_FORMS, team_lists_sort_by_container_then_team)
{
    CLUB* accented = new CLUB;
    // Without its accent the name is "Abbey", which comes before "Abbot" at the fourth letter. By
    // its raw code, 0xC1, it would come after every plain capital letter and the first check below
    // would fail.
    accented->short_name = u"\u00C1bbey"; // sorts after "B..." unless the accent goes
    CLUB* plain = new CLUB;
    plain->short_name = "Abbot";
    TEAM_BASE* abbey = team_of(accented, 0);
    TEAM_BASE* abbot = team_of(plain, 0);
    TEAM_BASE* rovers = team_of(club, 0);
    TEAM_BASE* rovers_reserves = team_of(club, 1);
    // A team without a container sorts behind those that have one, and two such teams count as
    // equal. Both directions are checked, because a sort needs answers that agree when the
    // arguments are swapped.
    TEAM_BASE* homeless = team_of(nullptr, 0);
    EXPECT_LT(compare_teams(abbey, abbot), 0);
    EXPECT_GT(compare_teams(abbot, abbey), 0);
    EXPECT_LT(compare_teams(abbot, rovers), 0);
    EXPECT_LT(compare_teams(rovers, rovers_reserves), 0); // "Rovers United" before "... Reserves"
    EXPECT_GT(compare_teams(rovers_reserves, rovers), 0);
    EXPECT_EQ(compare_teams(rovers, rovers), 0);
    EXPECT_GT(compare_teams(homeless, abbey), 0);
    EXPECT_LT(compare_teams(abbey, homeless), 0);
    EXPECT_EQ(compare_teams(homeless, team_of(nullptr, 0)), 0);
    // The two extra clubs are deleted here, but the teams live on until TearDown. Their containers
    // are taken away first so that none is left pointing at a deleted club.
    for (TEAM_BASE* team : teams)
        team->set_container(nullptr);
    delete accented;
    delete plain;
}

// [SECTION] Properties and kit colours

using TEAM_PROPERTIES = TEAM_NAME_TEST;

TEST_F(TEAM_PROPERTIES, a_plain_team_answers_its_fields)
{
    TEAM_BASE& team = *team_of(club, 9);
    team.set_table_index(12);
    team.status_flag = 1;
    team.short_name = "Kids";
    team.short_name_gender = 0xFE;
    // Four letters and the closing zero, hence five characters.
    struct CASE {
        char code[5];
        int32_t value;
    };
    const CASE cases[] = {
        { "Tint", 1 },
        { "Tcth", 0 },
        { "Ttyp", 9 },
        { "Ttea", 12 },
        { "Tsng", -2 }, // from a signed byte
        { "Tisc", 1 },
        { "Tisn", 0 },
        { "Tift", 0 },
        { "Ti3t", 1 },
        { "Ti1t", 0 },
        { "Tibt", 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.code);
        // A fresh value for each row, so that an answer from the row before cannot pass for this
        // one.
        TYPED_VALUE value;
        ASSERT_TRUE(team.get_property(four_char_code(c.code), value));
        EXPECT_EQ(value.as_long(), c.value);
    }
    TYPED_VALUE names;
    ASSERT_TRUE(team.get_property(four_char_code("Tnam"), names));
    // Points into the value above and copies nothing, so names has to stay alive and unchanged
    // while the list is in use.
    const PROPERTY_VALUE_LIST* list = &names.as_property_list();
    ASSERT_NE(list->find(four_char_code("Tsna")), nullptr);
    EXPECT_EQ(text_of(list->find(four_char_code("Tsna"))->as_string()), u"Kids");
    EXPECT_TRUE(list->find(four_char_code("Tisc"))->as_bool());
}

TEST_F(TEAM_PROPERTIES, a_full_team_answers_none)
{
    TEAM* team = new TEAM;
    team->team_type = 9;
    // The 77 is a marker: a full TEAM turns the code down, and the value must come back untouched.
    // The same code on a plain TEAM_BASE is answered in the test before.
    TYPED_VALUE value(int32_t(77));
    EXPECT_FALSE(team->get_property(four_char_code("Ttyp"), value));
    EXPECT_EQ(value.as_long(), 77);
    delete team;
}

TEST_F(TEAM_PROPERTIES, container_codes_without_a_container)
{
    TEAM_BASE& team = *team_of(nullptr, 0);
    // Codes about the container differ when there is none. "TChb" and "Tcon" are still answered,
    // with false and 0 in place of the 77, while "link" is turned down.
    TYPED_VALUE value(int32_t(77));
    EXPECT_TRUE(team.get_property(four_char_code("TChb"), value));
    EXPECT_FALSE(value.as_bool());
    EXPECT_TRUE(team.get_property(four_char_code("Tcon"), value));
    EXPECT_EQ(value.as_long(), 0);
    EXPECT_FALSE(team.get_property(four_char_code("link"), value));
}

TEST_F(TEAM_PROPERTIES, kit_style_of_a_missing_colour_set_answers_false)
{
    database.set_server(false);
    DB_COLOUR_PAIR home;
    home.kit_style = 4;
    // The club has a single colour pair, the first. "TksH" finds it and answers its style 4;
    // "TksA" needs a pair the club does not have and is turned down instead of answering a
    // default.
    club->colour_pairs.add(home);
    TEAM_BASE& team = *team_of(club, 0);
    TYPED_VALUE value;
    ASSERT_TRUE(team.get_property(four_char_code("TksH"), value));
    EXPECT_EQ(value.as_long(), 4);
    EXPECT_FALSE(team.get_property(four_char_code("TksA"), value));
}

TEST_F(TEAM_PROPERTIES, a_b_team_standing_for_a_club_wears_its_colours)
{
    database.set_server(false);
    DB_COLOUR_PAIR container_kit;
    container_kit.foreground_colour = COLOUR(0xFF112233);
    club->colour_pairs.add(container_kit);
    // This club is in the table, where it can be found by id, and belongs to the table, so it is
    // not deleted here. It starts without colours, so at first it cannot supply any.
    CLUB* own_club = append_with_id<CLUB>(database.get_club_table(), 900);

    TEAM_BASE& b_team = *team_of(club, 3);
    // The shared id 900 is the whole link between the B team and the club it stands for; nothing
    // else joins them.
    b_team.set_unique_id(900);
    COLOUR colour;
    // The club of the same id has no colours: the container's.
    EXPECT_EQ(b_team.get_kit_first_colour(colour, 0, false), COLOUR(0xFF112233));
    DB_COLOUR_PAIR own_kit;
    own_kit.foreground_colour = COLOUR(0xFF445566);
    own_club->colour_pairs.add(own_kit);
    // The same question has a new answer as soon as the club has a colour pair, so the choice
    // between the two clubs is made on each call and not remembered.
    EXPECT_EQ(b_team.get_kit_first_colour(colour, 0, false), COLOUR(0xFF445566));
    // Only a B team looks for such a club.
    TEAM_BASE& reserves = *team_of(club, 1);
    reserves.set_unique_id(900);
    EXPECT_EQ(reserves.get_kit_first_colour(colour, 0, false), COLOUR(0xFF112233));
}

// [SECTION] Managers and new teams

namespace {

// A person whose jobs and kind the test sets.
class TEST_PERSON : public PERSON {
public:
    explicit TEST_PERSON(int32_t id) { set_unique_id(id); }

    // The overrides answer from plain fields, so a test gives somebody a job by assignment and
    // needs no contract or person table for it.
    uint8_t get_club_job() const override { return club_job; }
    uint8_t get_national_job() const override { return national_job; }
    bool is_human_manager() const override { return human; }
    bool is_virtual() const override { return virtual_person; }

    uint8_t club_job = 0;
    uint8_t national_job = 0;
    bool human = false;
    bool virtual_person = false;
};

// The values for player and coach are single bits that can be joined: a coach who also plays has 2
// | 1 = 3, and manager and coach is 16 + 2 = 18.
constexpr uint8_t JOB_PLAYER = 1;
constexpr uint8_t JOB_COACH = 2;
constexpr uint8_t JOB_MANAGER = 16;
constexpr uint8_t JOB_MANAGER_AND_COACH = 18;
constexpr uint8_t JOB_ASSISTANT_MANAGER = 20;
constexpr uint8_t JOB_CARETAKER_MANAGER = 28;

// Builds real links between containers, teams and people, and keeps what it made in two lists for
// TearDown. Unlike the name fixture, its teams stand in their container's list, because managers
// are looked up through the neighbouring teams.
class TEAM_PEOPLE_TEST : public ::testing::Test {
protected:
    void SetUp() override { database.create_tables(); }

    void TearDown() override
    {
        // Teams are deleted ahead of the clubs, nations and people, to which their references
        // point.
        for (TEAM* team : teams)
            delete team;
        for (DATABASE_RECORD* record : records)
            delete record;
    }

    // Makes a TEAM for a club and a NATIONAL_TEAM for a nation. The order of the calls matters: it
    // gives the team its place in the container, which decides the following team and the entry of
    // a delegation.
    TEAM* add_team(TEAM_CONTAINER* container, int32_t type)
    {
        TEAM* team = container->is_club() ? new TEAM : new NATIONAL_TEAM;
        team->set_container(container);
        team->team_type = type;
        container->append_team(team);
        teams.push_back(team);
        return team;
    }

    TEST_PERSON* person(int32_t id, uint8_t club_job, uint8_t national_job = 0)
    {
        TEST_PERSON* made = new TEST_PERSON(id);
        made->club_job = club_job;
        made->national_job = national_job;
        records.push_back(made);
        return made;
    }

    template <typename C>
    C* container()
    {
        C* made = new C;
        records.push_back(made);
        return made;
    }

    // Puts the person on the team's staff list and does no more; the person's own club team stays
    // unset. Tests that need both sides set it themselves.
    static void add_staff(TEAM* team, PERSON* member) { team->get_staff().add(STORED_REFERENCE(member)); }

    // Turns nobody into -1, so a failed check prints an id and a missing manager does not end in a
    // null access.
    static int32_t id_of(const PERSON* person) { return person ? person->get_unique_id() : -1; }

    DATABASE database;
    std::vector<TEAM*> teams;
    std::vector<DATABASE_RECORD*> records;
};

} // namespace

using TEAM_MANAGER = TEAM_PEOPLE_TEST;

TEST_F(TEAM_MANAGER, club_teams_follow_the_main_team_except_b_teams)
{
    CLUB* club = container<CLUB>();
    TEAM* main_team = add_team(club, 0);
    TEAM* reserves = add_team(club, 1);
    TEAM* b_team = add_team(club, 3);
    // The reserves get a manager of their own on purpose. Both of their answers below must still
    // be 1, the main team's manager.
    main_team->get_manager_reference().set(person(1, JOB_MANAGER));
    reserves->get_manager_reference().set(person(2, JOB_MANAGER));

    EXPECT_EQ(id_of(main_team->get_manager(true)), 1);
    EXPECT_EQ(id_of(reserves->get_manager(true)), 1); // its own manager does not count
    EXPECT_EQ(id_of(reserves->get_manager(false)), 1);
    // A B team stands alone: with no manager and no staff it has nobody, although the main team
    // has a manager.
    EXPECT_EQ(b_team->get_manager(true), nullptr);

    // The assistant is added ahead of the caretaker, so the answer 4 shows that the job decides
    // and not the place in the list.
    add_staff(b_team, person(3, JOB_ASSISTANT_MANAGER));
    add_staff(b_team, person(4, JOB_CARETAKER_MANAGER));
    EXPECT_EQ(id_of(b_team->get_manager(true)), 4);
    // With false the caretakers are left out, and since no manager is set the answer is nobody.
    // Once person 5 is the manager he comes before the caretaker even when caretakers are allowed.
    EXPECT_EQ(b_team->get_manager(false), nullptr);
    b_team->get_manager_reference().set(person(5, JOB_MANAGER));
    EXPECT_EQ(id_of(b_team->get_manager(true)), 5);
    EXPECT_EQ(id_of(club->get_manager()), 1);
}

TEST_F(TEAM_MANAGER, a_national_youth_team_falls_back_on_the_senior_manager)
{
    NATION* nation = container<NATION>();
    TEAM* senior = add_team(nation, 0);
    TEAM* under_21 = add_team(nation, 10);
    senior->get_manager_reference().set(person(1, 0, JOB_MANAGER));
    // The fall-back on the senior team belongs to the wider search. With false the under-21s have
    // nobody, unlike a club's reserves, who get the main team's manager either way.
    EXPECT_EQ(id_of(under_21->get_manager(true)), 1);
    EXPECT_EQ(under_21->get_manager(false), nullptr);
    // A caretaker is found by his national job.
    add_staff(under_21, person(2, JOB_CARETAKER_MANAGER, 0));
    EXPECT_EQ(id_of(under_21->get_manager(true)), 1);
    // Person 2 was a caretaker at a club and was passed over. Person 3 has the job on the national
    // side and comes before the senior manager.
    add_staff(under_21, person(3, 0, JOB_CARETAKER_MANAGER));
    EXPECT_EQ(id_of(under_21->get_manager(true)), 3);
    // The senior team has nobody to fall back on.
    senior->get_manager_reference().set(nullptr);
    EXPECT_EQ(senior->get_manager(true), nullptr);
}

TEST_F(TEAM_MANAGER, the_assistant_is_looked_for_in_the_following_teams_too)
{
    CLUB* club = container<CLUB>();
    TEAM* main_team = add_team(club, 0);
    TEAM* reserves = add_team(club, 1);
    TEAM* youth = add_team(club, 10);
    // A caretaker manager is not an assistant, and neither is person 2, whose job is 2. The search
    // goes on through the reserves to the youth team and finds person 3 there.
    add_staff(main_team, person(1, JOB_CARETAKER_MANAGER));
    add_staff(reserves, person(2, 2));
    add_staff(youth, person(3, JOB_ASSISTANT_MANAGER));
    EXPECT_EQ(id_of(main_team->get_assistant_manager()), 3);
    EXPECT_EQ(reserves->get_next_team(), youth);
    EXPECT_EQ(youth->get_next_team(), nullptr);
    // Job 26 counts as an assistant too. The reserves come before the youth team, so person 4 is
    // now met first and 3 is no longer the answer.
    add_staff(reserves, person(4, 26)); // caretaker assistant
    EXPECT_EQ(id_of(main_team->get_assistant_manager()), 4);
}

TEST_F(TEAM_MANAGER, a_club_teams_staff_in_order)
{
    CLUB* club = container<CLUB>();
    TEAM* main_team = add_team(club, 0);
    TEAM* reserves = add_team(club, 1);
    TEAM* b_team = add_team(club, 3);
    main_team->get_manager_reference().set(person(1, JOB_MANAGER));
    add_staff(main_team, person(2, 2));
    add_staff(reserves, person(3, JOB_ASSISTANT_MANAGER));
    add_staff(b_team, person(4, JOB_ASSISTANT_MANAGER));
    main_team->get_physiotherapists().add(STORED_REFERENCE(person(5, 12)));

    ARRAY<PERSON*, int32_t> people;
    // The call fills the array and answers how many it holds: four, since person 4 is on the staff
    // of the B team. Assistant 3 comes from the reserves but goes ahead of the main team's own
    // coach, so people are grouped by job before team.
    EXPECT_EQ(main_team->collect_staff(people), 4);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < people.get_count(); ++i)
        ids.push_back(id_of(people.get(i)));
    // The manager, the assistants, the other staff, the physiotherapists;
    // the B team keeps its own staff.
    EXPECT_EQ(ids, (std::vector<int32_t> { 1, 3, 2, 5 }));
}

TEST_F(TEAM_MANAGER, player_references_leave_out_virtual_people)
{
    TEAM* team = add_team(container<CLUB>(), 0);
    TEST_PERSON* real = person(1, 1);
    // The references in the list are made from table indexes, so the person who is to appear needs
    // one, here 7.
    real->set_table_index(7);
    TEST_PERSON* imagined = person(2, 1);
    imagined->virtual_person = true;
    team->get_players().add(STORED_REFERENCE(real));
    team->get_players().add(STORED_REFERENCE(imagined));
    TYPED_LIST list;
    // The answer is the number of references added, and virtual people are not counted in it.
    EXPECT_EQ(team->add_player_references_again(list), 1);
    ASSERT_EQ(list.get_count(), 1);
    EXPECT_EQ(DATABASE_RECORD_REFERENCE(list.value_at(0)).get_index(), 7);
}

// [SECTION] A human manager's delegation

namespace {

// A club of four teams (main, reserves, under-19s, B team) run by a human
// manager at the main team, a nation of three (senior, under-21s,
// under-23s), and members of staff; the people stand in the person table,
// where a delegation names them by index.
class TEAM_DELEGATION : public TEAM_PEOPLE_TEST {
protected:
    void SetUp() override
    {
        // Has to come first: it creates the tables, and stored() below appends people to the
        // person table.
        TEAM_PEOPLE_TEST::SetUp();
        club = container<CLUB>();
        // The order fixes the entry numbers used in the tests: in the club 0 main, 1 reserves, 2
        // youth and 3 B team; in the nation 0 senior, 1 under-21s and 2 under-23s.
        main_team = add_team(club, TEAM_TYPE_MAIN);
        reserves = add_team(club, TEAM_TYPE_RESERVES);
        youth = add_team(club, TEAM_TYPE_UNDER_19);
        b_team = add_team(club, TEAM_TYPE_B);
        nation = container<NATION>();
        senior = add_team(nation, TEAM_TYPE_MAIN);
        under_21 = add_team(nation, TEAM_TYPE_UNDER_21);
        under_23 = add_team(nation, TEAM_TYPE_UNDER_23);
        human = stored<HUMAN_NON_PLAYER>();
        human->control_code = -1; // in charge
        // Both directions are set, the human's club team and the main team's manager. The
        // delegation is consulted when the team's manager is such a human.
        human->set_club_team(main_team);
        main_team->get_manager_reference().set(human);
        coach = stored<ACTUAL_NON_PLAYER>();
        coach->set_club_team(reserves);
        // Has no club team, so he can be named by an entry without being one of the club's staff.
        stranger = stored<ACTUAL_NON_PLAYER>();
    }

    template <typename KIND>
    KIND* stored()
    {
        // The id is 700 plus the number of people so far, so each is different. The table takes
        // the person, and for that reason he is not added to records, where he would be deleted a
        // second time.
        KIND* made = append_with_id<KIND>(database.get_person_table(), 700 + database.get_person_table()->get_count());
        return made;
    }

    // Block 0 is for the club and block 1 for the nation. The index is the team's place in its
    // container.
    STAFF_ASSIGNMENT& club_entry(int32_t index) { return human->staff_blocks[0].entries[index]; }
    STAFF_ASSIGNMENT& national_entry(int32_t index) { return human->staff_blocks[1].entries[index]; }

    CLUB* club = nullptr;
    TEAM* main_team = nullptr;
    TEAM* reserves = nullptr;
    TEAM* youth = nullptr;
    TEAM* b_team = nullptr;
    NATION* nation = nullptr;
    TEAM* senior = nullptr;
    TEAM* under_21 = nullptr;
    TEAM* under_23 = nullptr;
    HUMAN_NON_PLAYER* human = nullptr;
    ACTUAL_NON_PLAYER* coach = nullptr;
    ACTUAL_NON_PLAYER* stranger = nullptr;
};

// Turns the result into a PERSON pointer, so it can be compared with people of different classes.
PERSON* as_person(NON_PLAYER* non_player)
{
    return non_player;
}

} // namespace

TEST_F(TEAM_DELEGATION, the_entry_of_a_team_is_found_by_its_place_in_its_container)
{
    // Addresses are compared, not contents: the call hands out the entry itself, so a change made
    // through it changes the human's delegation.
    EXPECT_EQ(human->get_team_delegation(reserves), &club_entry(1));
    EXPECT_EQ(human->get_team_delegation(under_23), &national_entry(2));
    EXPECT_EQ(human->get_team_delegation(nullptr), nullptr);
    TEAM* loose = new TEAM;
    teams.push_back(loose);
    EXPECT_EQ(human->get_team_delegation(loose), nullptr); // in no container
    // A new block leaves him the first team alone.
    EXPECT_EQ(club_entry(0).flag_d, 1);
    EXPECT_EQ(club_entry(1).flag_d, 0);
}

TEST_F(TEAM_DELEGATION, a_handed_over_team_answers_the_delegate_and_his_own_team_answers_him)
{
    // A person index in an entry names the delegate, while flag_d says that the human runs the
    // team himself. Entry 1 gets the first and entry 2 the second, so the reserves answer the
    // coach and the youth team the human.
    club_entry(1).person_index = coach->get_table_index();
    club_entry(2).flag_d = 1;
    EXPECT_EQ(main_team->get_manager(true), human);
    EXPECT_EQ(reserves->get_manager(true), coach);
    EXPECT_EQ(youth->get_manager(true), human); // he runs it himself
    // Without caretakers the delegation is not asked.
    EXPECT_EQ(reserves->get_manager(false), human);

    NON_PLAYER* manager = nullptr;
    // The return value tells whether the human is in charge himself: false means the manager
    // handed back is somebody else. For a team outside his delegation, or no team, the answer is
    // true.
    EXPECT_FALSE(human->resolve_team_manager(reserves, manager));
    EXPECT_EQ(as_person(manager), coach);
    EXPECT_TRUE(human->resolve_team_manager(main_team, manager));
    EXPECT_EQ(as_person(manager), human);
    EXPECT_TRUE(human->resolve_team_manager(senior, manager)); // not one of his
    EXPECT_EQ(as_person(manager), human);
    EXPECT_TRUE(human->resolve_team_manager(nullptr, manager));
}

TEST_F(TEAM_DELEGATION, a_delegate_who_no_longer_works_for_the_club_is_forgotten)
{
    club_entry(1).person_index = stranger->get_table_index();
    // Asking for the manager also tidies the entry: the stranger has no team at this club, so the
    // index is set to -1 and the team is left with nobody. The human does not step back in by
    // himself.
    EXPECT_EQ(reserves->get_manager(true), nullptr);
    EXPECT_EQ(club_entry(1).person_index, -1);
    club_entry(3).person_index = 999; // beyond the person table
    // A B team does not follow the main team, so it needs the human as its own manager before
    // entry 3 is looked at. The index 999 must be refused by its size before a person is fetched.
    b_team->get_manager_reference().set(human);
    EXPECT_EQ(b_team->get_manager(true), nullptr);
}

TEST_F(TEAM_DELEGATION, the_manager_check_asks_the_delegation_for_teams_but_the_main_and_under_23_teams)
{
    // Of the club's entries this leaves 0 and 2 with the human. Entry 1 has neither the flag nor a
    // delegate, so the reserves fail the check.
    club_entry(2).flag_d = 1;
    EXPECT_TRUE(main_team->check_manager_eligibility(false));
    EXPECT_FALSE(reserves->check_manager_eligibility(false)); // handed to nobody
    EXPECT_TRUE(youth->check_manager_eligibility(false));

    // At his nation he runs the under-21s; the under-23s go with the
    // senior team.
    human->set_national_team(under_21);
    under_23->get_manager_reference().set(human);
    // The under-23s' own entry is switched on and the senior one off. The check fails all the
    // same, and passes when entry 0 is switched on, so entry 0 decides for them.
    national_entry(2).flag_d = 1;
    national_entry(0).flag_d = 0;
    EXPECT_EQ(under_23->get_manager(true), human);
    EXPECT_FALSE(under_23->check_manager_eligibility(false));
    national_entry(0).flag_d = 1;
    EXPECT_TRUE(under_23->check_manager_eligibility(false));
}

TEST_F(TEAM_DELEGATION, a_club_role_counts_under_an_eligible_manager_and_a_squad_place_only_where_the_human_keeps_it)
{
    ACTUAL_PLAYER* player = stored<ACTUAL_PLAYER>();
    // Asked before a club team is set: without one the answer is false, and no manager is looked
    // for.
    EXPECT_FALSE(player->check_club_team_role()) << "no club team";
    player->set_club_team(reserves);
    player->set_club_job(JOB_PLAYER);
    reserves->get_players().add(STORED_REFERENCE(player));
    // Without a contract the side is his club team; the reserves follow the
    // main team's human, who has not handed them over here.
    club_entry(1).flag_d = 1;
    EXPECT_TRUE(player->check_club_team_role());
    // flag_a is a second condition for a squad player, beside flag_d. With flag_d at 1 the manager
    // check still passes, so the failure comes from flag_a alone. It is put back to 0 before
    // flag_d is tried.
    club_entry(1).flag_a = 1;
    EXPECT_FALSE(player->check_club_team_role()) << "the human's entry for the squad is not 0";
    club_entry(1).flag_a = 0;
    club_entry(1).flag_d = 0;
    EXPECT_FALSE(player->check_club_team_role()) << "handed to nobody: no manager";

    // A member of staff needs only the manager check.
    ACTUAL_NON_PLAYER* member = stored<ACTUAL_NON_PLAYER>();
    member->set_club_team(main_team);
    member->set_club_job(JOB_COACH);
    EXPECT_TRUE(member->check_club_team_role());
    // The human is still the main team's manager but is no longer in charge, which is enough to
    // fail. He is put back in charge before the next step, so that the last failure comes from the
    // coach being manager.
    human->control_code = HUMAN_NON_PLAYER::CONTROL_CODE_RELEASED;
    EXPECT_FALSE(member->check_club_team_role()) << "a human out of charge fails the check";
    human->control_code = -1;
    main_team->get_manager_reference().set(coach);
    EXPECT_FALSE(member->check_club_team_role()) << "not a human manager";
}

TEST_F(TEAM_DELEGATION, a_human_managed_club_keeps_its_players_forms_and_another_drops_them)
{
    ACTUAL_PLAYER* player = stored<ACTUAL_PLAYER>();
    // The player is in the youth team, not the main team, so the update has to go through all the
    // club's squads and take the human from the main team.
    youth->get_players().add(STORED_REFERENCE(player));
    EXPECT_EQ(player->get_form(), nullptr);
    club->update_player_forms();
    EXPECT_NE(player->get_form(), nullptr);
    // The coach is not a human manager, so the same call that made the form now removes it.
    main_team->get_manager_reference().set(coach);
    club->update_player_forms();
    EXPECT_EQ(player->get_form(), nullptr);
    // A player followed by a human-managed club of his list keeps it.
    main_team->get_manager_reference().set(human);
    player->add_club_list_entry(club);
    CLUB* other = container<CLUB>();
    TEAM* other_team = add_team(other, TEAM_TYPE_MAIN);
    other_team->get_players().add(STORED_REFERENCE(player));
    // The form was dropped above and the other club has no manager, so by its own squad it would
    // get none. The club on the player's list has its human manager again, and that is why this
    // call gives him a form.
    other->update_player_forms();
    EXPECT_NE(player->get_form(), nullptr);
}

// [SECTION] The staff jobs a club team's save puts right

TEST_F(TEAM_DELEGATION, saving_a_club_team_turns_a_staff_manager_into_a_coach_of_his_contract)
{
    struct CASE {
        uint8_t job;
        uint8_t contract_job;
        bool in_squad;
        uint8_t job_after;
    };
    // The new job comes from the contract and the squad. A manager with a manager's contract
    // becomes a coach, 2, and with a place in the squad 2 | 1 = 3. A contract of 18 already
    // includes a coach's job, so the person simply takes 18.
    const CASE cases[] = {
        { JOB_MANAGER, JOB_MANAGER, false, JOB_COACH },
        { JOB_MANAGER, JOB_MANAGER, true, uint8_t(JOB_COACH | JOB_PLAYER) },
        { JOB_MANAGER, JOB_MANAGER_AND_COACH, false, JOB_MANAGER_AND_COACH }, // a coach's job already
        { JOB_COACH, JOB_MANAGER, false, JOB_COACH },                           // no manager's job: untouched
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(int32_t(c.job_after));
        TEAM* team = add_team(club, TEAM_TYPE_RESERVES);
        ACTUAL_NON_PLAYER* member = stored<ACTUAL_NON_PLAYER>();
        member->set_club_team(team);
        member->set_club_job(c.job);
        CONTRACT* contract = create_contract(CONTRACT::TYPE_FULL);
        // The contract has to be with this club, since the job put right is the one held at the
        // team's container. The member takes the contract with add_owned_entry, so it is not
        // deleted here.
        contract->set_team_container(club);
        contract->set_job(c.contract_job);
        ASSERT_TRUE(member->add_owned_entry(contract));
        add_staff(team, member);
        if (c.in_squad)
            team->get_players().add(STORED_REFERENCE(member));
        BYTES_STREAM written;
        // Writing is not free of side effects: the member and the contract are changed while the
        // team is saved to the server file. The bytes themselves are not looked at here.
        ASSERT_TRUE(write_record(*team, written, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
        EXPECT_EQ(member->get_club_job(), c.job_after);
        // The contract follows the person, so that the two agree after the save. In the last row
        // nothing is put right, and they keep their different jobs.
        EXPECT_EQ(contract->get_job(), c.job == JOB_MANAGER ? c.job_after : c.contract_job);
        // The client file holds no staff: nothing is put right for it.
        member->set_club_job(JOB_MANAGER);
        contract->set_job(JOB_MANAGER);
        BYTES_STREAM client;
        ASSERT_TRUE(write_record(*team, client, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::MAIN));
        EXPECT_EQ(member->get_club_job(), JOB_MANAGER);
    }
}

using TEAM_INITIALISE = TEAM_PEOPLE_TEST;

TEST_F(TEAM_INITIALISE, a_new_team_takes_half_the_main_teams_reputation)
{
    CLUB* club = container<CLUB>();
    club->set_unique_id(5000);
    // Makes the ids predictable. The main team takes 5000 from the club and leaves the counter
    // alone, so the next team gets 9000 and the counter goes to 9001.
    database.set_next_unique_id(9000);
    TEAM* main_team = new TEAM;
    teams.push_back(main_team);
    main_team->initialise(club, 0, 1, nullptr, 1);
    EXPECT_EQ(main_team->get_unique_id(), 5000); // the main team shares the club's id
    EXPECT_EQ(main_team->reputation, 100); // no main team yet
    EXPECT_EQ(main_team->status_bits, 0);
    // The team is not in the club's list until now, which is why its own reputation was the fixed
    // 100. It has to be added before the second team is initialised, or that one would find no
    // main team either.
    club->append_team(main_team);
    // An odd number, to show the rounding: 3001 / 2 is 1500 in whole numbers.
    main_team->reputation = 3001;

    TEAM* a_team = new TEAM;
    teams.push_back(a_team);
    // Values other than the defaults, to show that initialise sets them again: the factor goes
    // back to 1.0 and figure_1 to 10000.
    a_team->factor = 7.0;
    a_team->figure_1 = 3;
    a_team->initialise(club, 2, 1, nullptr, 0);
    EXPECT_EQ(a_team->get_unique_id(), 9000);
    EXPECT_EQ(database.get_next_unique_id(), 9001);
    EXPECT_EQ(a_team->reputation, 1500);
    EXPECT_EQ(a_team->status_bits, 1);
    EXPECT_EQ(a_team->status_flag, 1);
    EXPECT_EQ(a_team->team_type, 2);
    EXPECT_EQ(a_team->container_kind, 0);
    EXPECT_EQ(a_team->get_container(), club);
    EXPECT_EQ(a_team->factor, 1.0);
    EXPECT_EQ(a_team->figure_1, 10000);
    EXPECT_EQ(a_team->get_division(), nullptr);
}

// [SECTION] The team table's classes

using TEAM_TABLE_RECORDS = TEAM_RECORD_TEST;

TEST_F(TEAM_TABLE_RECORDS, the_class_byte_chooses_the_class_and_whole_records_round_trip)
{
    struct CASE {
        uint8_t class_byte;
        BYTES body; // after the class byte
        bool server;
    };
    // Classes 0, 10 and 11 each appear in the server and the client form. The TEAM parts use the
    // written form with reputation 40, because a round trip gives equal bytes just when nothing in
    // the input is mended or dropped.
    const CASE cases[] = {
        { 0, team_base_part(0, 0, 100), true },
        { 0, team_base_part(0, 0, 100), false },
        { 10, BYTE_BUILDER().append(team_own_part_written(40)).append(team_base_part(1, 0, 101)).bytes, true },
        { 10, team_base_part(1, 0, 101), false },
        { 11,
            BYTE_BUILDER()
                .append(national_own_part())
                .append(team_own_part_written(40))
                .append(team_base_part(10, 0, 102))
                .bytes,
            true },
        { 11, team_base_part(10, 0, 102), false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(int(c.class_byte));
        const BYTES whole = BYTE_BUILDER().u8(c.class_byte).append(c.body).bytes;
        BYTES_STREAM stream(whole);
        uint8_t class_byte = 0xFF;
        // The class byte is read on its own, ahead of the record: it decides which object is
        // created, and that object then reads the rest of the stream.
        ASSERT_TRUE(stream.read_byte(class_byte));
        TEAM_BASE* record = create_team_record(class_byte);
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(read_placed(*record, stream, RECORD_PARTS::WHOLE, &database, 0, 0, record_file(c.server)));
        // No byte may be left over. A reader that stopped early could otherwise pass for a class
        // whose last fields happen to look right.
        EXPECT_TRUE(stream.at_end());
        EXPECT_EQ(database.get_team_table()->get(0), record);
        EXPECT_EQ(written(*record, true, c.server), whole);
        database.get_team_table()->clear_records();
    }
    // Any of these bytes gives no record. A caller therefore has to test the result for null
    // before reading on.
    for (int32_t other : { 1, 9, 12, 255 })
        EXPECT_EQ(create_team_record(other), nullptr);
}

TEST_F(TEAM_INITIALISE, a_team_without_a_ground_plays_at_the_main_teams)
{
    CLUB* club = container<CLUB>();
    TEAM* main_team = add_team(club, 0);
    TEAM* reserves = add_team(club, 1);
    STADIUM* home = container<STADIUM>();
    STADIUM* small = container<STADIUM>();
    // Neither team has a ground yet, so the search ends with nobody to ask and answers null.
    EXPECT_EQ(reserves->get_stadium(), nullptr);
    main_team->set_stadium(home);
    EXPECT_EQ(reserves->get_stadium(), home);
    // A negative capacity, which set_stadium turns to 2500. The stadium itself is changed, not a
    // copy held by the team.
    small->set_capacity(-2500);
    reserves->set_stadium(small);
    // A ground of its own comes before the main team's. Passing null later does not take it away,
    // so set_stadium cannot be used to send a team back to the shared ground.
    EXPECT_EQ(reserves->get_stadium(), small);
    EXPECT_EQ(small->get_capacity(), 2500); // turned round
    reserves->set_stadium(nullptr);
    EXPECT_EQ(reserves->get_stadium(), small); // nothing changes without a stadium
}

TEST_F(TEAM_INITIALISE, a_stadium_taken_on_loses_its_preserved_byte)
{
    CLUB* club = container<CLUB>();
    TEAM* main_team = add_team(club, 0);
    STADIUM* ground = container<STADIUM>();
    ground->set_capacity(12000);
    // Any value but 0 will do, to show that taking the stadium on clears it. The capacity is
    // positive and must stay at 12000.
    ground->set_preserved_byte(0x5A);
    main_team->set_stadium(ground);
    EXPECT_EQ(ground->get_preserved_byte(), 0);
    EXPECT_EQ(ground->get_capacity(), 12000) << "a positive capacity is kept";

    STADIUM* other = container<STADIUM>();
    other->set_preserved_byte(0x11);
    main_team->set_stadium(nullptr);
    EXPECT_EQ(other->get_preserved_byte(), 0x11) << "no stadium given touches none";
}

TEST_F(TEAM_PROPERTIES, the_competition_nation_is_the_nation_played_in)
{
    nation->set_table_index(3);
    TYPED_VALUE value(int32_t(77));
    // A club's team finds the nation through its club, a national team has it as its container.
    // Both lead to the same nation, so both answer its table index 3.
    ASSERT_TRUE(team_of(club, 1)->get_property(four_char_code("Tbna"), value));
    EXPECT_EQ(value.as_long(), 3);
    ASSERT_TRUE(team_of(nation, 10)->get_property(four_char_code("Tbna"), value));
    EXPECT_EQ(value.as_long(), 3);
    // No nation: the empty value.
    ASSERT_TRUE(team_of(nullptr, 1)->get_property(four_char_code("Tbna"), value));
    // The code is answered even without a nation, and the value is then emptied. Had it been left
    // alone, it would still hold the 3 from the check before.
    EXPECT_EQ(value.type_id(), TYPED_VALUE().type_id());
    EXPECT_EQ(team_of(club, 0)->get_nation(), nation);
    EXPECT_EQ(team_of(nation, 9)->get_nation(), nation);
    EXPECT_EQ(team_of(club, 0)->get_club(), club);
    EXPECT_EQ(team_of(nation, 9)->get_club(), nullptr);
}

namespace {

// A competition that counts its teams as B teams.
class B_TEAM_COMPETITION : public COMP {
public:
    bool is_b_team_competition() const override { return true; }
};

} // namespace

TEST_F(TEAM_MANAGER, a_team_in_a_b_team_competition_is_a_b_team)
{
    CLUB* club = container<CLUB>();
    TEAM* main_team = add_team(club, 0);
    TEAM* reserves = add_team(club, 1);
    TEAM* b_team = add_team(club, 3);
    EXPECT_FALSE(reserves->is_b_team());
    EXPECT_TRUE(b_team->is_b_team());
    B_TEAM_COMPETITION* league = new B_TEAM_COMPETITION;
    // Kept in records, so it is deleted after the teams whose division it is.
    records.push_back(league);
    // Both teams get the same division, so the different answers below come from the team type and
    // not from the competition.
    for (TEAM* team : { main_team, reserves })
        team->get_division_reference().set(league);
    EXPECT_TRUE(reserves->is_b_team());
    EXPECT_FALSE(main_team->is_b_team()); // never the main team
    // Now a B team, the reserves keep their own manager.
    reserves->get_manager_reference().set(person(2, JOB_MANAGER));
    main_team->get_manager_reference().set(person(1, JOB_MANAGER));
    // Before the division was set, the reserves would have answered the main team's manager, 1.
    // Being a B team changes who is in charge as well as what the team is called.
    EXPECT_EQ(id_of(reserves->get_manager(true)), 2);
}

TEST_F(TEAM_MANAGER, a_club_team_shows_its_manager_and_its_clubs_nation)
{
    CLUB* club = container<CLUB>();
    NATION* nation = container<NATION>();
    nation->set_table_index(4);
    club->set_nation(nation);
    TEAM* main_team = add_team(club, 0);
    TEAM* reserves = add_team(club, 1);
    TEST_PERSON* boss = person(1, JOB_MANAGER);
    boss->set_table_index(9);
    main_team->get_manager_reference().set(boss);
    TYPED_LIST list;
    // Asked of the reserves, who have no manager of their own: the person at index 9 is the main
    // team's. The manager comes first and the nation second, and the nation is the one of the
    // club.
    reserves->add_display_references(list);
    ASSERT_EQ(list.get_count(), 2);
    const DATABASE_RECORD_REFERENCE first(list.value_at(0));
    const DATABASE_RECORD_REFERENCE second(list.value_at(1));
    EXPECT_EQ(first.get_record_type_byte(), RECORD_TYPE_PERSON);
    EXPECT_EQ(first.get_index(), 9);
    EXPECT_EQ(second.get_record_type_byte(), RECORD_TYPE_NATION);
    EXPECT_EQ(second.get_index(), 4);
}

TEST_F(TEAM_BODY, match_records_naming_a_team_are_stepped_over_whole)
{
    // The team of a match record is a typed team reference: a kind byte,
    // then for kind 2 the full team, for the other kinds the u32 index and,
    // for kind 1, the u32 unique id.
    BYTES own = team_own_part(299);
    // A match record without a team is 4 bytes of date, 4 of value, 1 of kind, 5 for the team and
    // 2 scores, 16 together. Two of them end the own part, so cutting 32 bytes leaves room for
    // longer ones.
    own.resize(own.size() - 2 * 16); // the two match records of the none form
    struct CASE {
        const char* what;
        BYTES first_team;
        BYTES second_team;
    };
    // The references differ in length, which is the point of the test. Kind 0 takes 5 bytes and
    // kind 1 takes 9, but just 5 with the index 0xFFFFFFFF, as no unique id follows then. A full
    // team takes 20 bytes with container kind 50, 16 with kind 0 and 14 with a nation.
    const CASE cases[] = {
        { "full teams of a club and of a nation",
            // kind 2: index, id, type, flag, kind 50, club index and id
            BYTE_BUILDER().u8(2).u32(4).u32(1234).u8(0).u8(255).u8(50).u32(2).u32(77).bytes,
            // kind 2: a nation's team, the nation as a 16-bit index
            BYTE_BUILDER().u8(2).u32(5).u32(1235).u8(10).u8(255).u8(1).u16(3).bytes },
        { "a full team whose club is a 32-bit reference, as the reader takes container kind 0",
            BYTE_BUILDER().u8(2).u32(4).u32(1234).u8(0).u8(255).u8(0).u32(2).bytes,
            BYTE_BUILDER().u8(0).u32(7).bytes },
        { "an index, and an index with its unique id", BYTE_BUILDER().u8(0).u32(7).bytes,
            BYTE_BUILDER().u8(1).u32(8).u32(4321).bytes },
        { "no team of kind 2 and of kind 1", BYTE_BUILDER().u8(2).u32(0xFFFFFFFF).bytes,
            BYTE_BUILDER().u8(1).u32(0xFFFFFFFF).bytes },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const BYTES bytes = BYTE_BUILDER()
                                .append(own)
                                .date(3, 2004)
                                .u32(99)
                                .u8(1)
                                .append(c.first_team)
                                .u8(2)
                                .u8(1)
                                .date(4, 2004)
                                .u32(98)
                                .u8(0)
                                .append(c.second_team)
                                .u8(0)
                                .u8(0)
                                .append(team_base_part(1, 0, 555))
                                .bytes;
        TEAM* team = read_record<TEAM>(bytes, true, 0);
        ASSERT_NE(team, nullptr);
        // The bases follow directly on the second match record. A single byte too many or too few
        // in either team reference would give an id other than 555.
        EXPECT_EQ(team->get_unique_id(), 555);
        EXPECT_EQ(team->get_first_match_record().team, nullptr);
        // The second record in the file has the score 0, so 255 shows that it was read past and a
        // new record stands in its place.
        EXPECT_EQ(team->get_second_match_record().first_score, 255);
        // Empties place 0 of the team table, so the next row can read its team there.
        database.get_team_table()->put_record_at(nullptr, 0, true);
    }
}
