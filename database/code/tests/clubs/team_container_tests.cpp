/*
 * Checks the common part of clubs and nations: names, colour sets, teams, relationships,
 * alternative grounds, style bytes and kits. A small concrete container stands in for both kinds,
 * and its bodies are read from hand-built bytes whose blocks depend on the file version and on
 * server or client form. Reading leaves plain table indices. Linking in the main file pass, and
 * later the people file pass, turns them into records and drops some that cannot be found. The
 * remaining tests build containers directly and try rendering, kit colours, relationship queries,
 * the rules for adding teams and the collecting of people.
 */
#include "database/code/records/clubs/team_container.h"

#include "database/code/database.h"
#include "database/code/records/clubs/national_team.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/club_test_support.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// A container of either kind whose answers a test chooses.
class TEST_CONTAINER : public TEAM_CONTAINER {
public:
    // The kind given here is just a starting value. Reading a body overwrites it with the body's
    // first byte.
    explicit TEST_CONTAINER(uint8_t kind) : TEAM_CONTAINER(kind) { }

    // The answer follows container_kind as it is now, so a container built as a club stops being
    // one once a nation body has been read into it.
    bool is_club() const override { return container_kind == CONTAINER_KIND_CLUB; }
    // This lifts the limit of three teams for a club, which add_team asks about.
    bool allows_extra_teams() const override { return extra_teams; }

    bool extra_teams = false;
    STRING nickname;
    uint8_t nickname_gender = 0;

protected:
    // A false answer means that there is no nickname at all, and a true one may still hand out an
    // empty text. Rendering falls back to the short name in both cases.
    bool get_nickname(STRING& out, uint8_t& gender) const override
    {
        if (!is_club())
            return false;
        out = nickname;
        gender = nickname_gender;
        return true;
    }
};

class VIRTUAL_TEST_PERSON : public PERSON {
public:
    // Virtual people are counted by count_players(true) but left out when the players are
    // collected into an array.
    bool is_virtual() const override { return true; }
};

// A person whose contract teams a test chooses.
class LINKED_TEST_PERSON : public PERSON {
public:
    TEAM_BASE* get_club_team() const override { return club_team; }
    TEAM_BASE* get_national_team() const override { return national_team; }

    // Null means no contract team. find_team_of_player then has to search the teams' player lists.
    // The pointers are borrowed from the team table.
    TEAM_BASE* club_team = nullptr;
    TEAM_BASE* national_team = nullptr;
};

// Which gated blocks a body holds.
struct BODY_FORM {
    // The label goes into the failure trace only and has no effect on the bytes.
    const char* label;
    uint16_t version;
    bool server;
};

// The container body of the shared example, with the blocks the form
// carries: kind 1, genders 2 and 3, "Long" and "Sh", two colour sets, two
// teams (indices 0 and 1), one relationship, one alternative ground, the
// seventeen style bytes 1-17 and one kit of 1998; identity (6, 1234).
BYTES example_body(const BODY_FORM& form)
{
    // The blocks must be appended in file order, since the reader has no markers to find them by.
    // The kind is 1, and the linking test shows that this is a nation, so reading the body into a
    // club changes its kind.
    BYTE_BUILDER b;
    b.u8(1).u8(2).u8(3).text("Long").text("Sh");
    b.u8(2);
    b.u16(0x7C00).u16(0x03E0).u16(0x001F).u8(4); // red, green, blue, hoops
    b.u16(0x7FFF).u16(0x0000).u16(0x4210).u8(1); // white, black, grey, plain
    // A client body goes straight from the colour sets to the identity. It has no zero counts in
    // place of the blocks it lacks.
    if (form.server) {
        b.u8(2).u32(0).u32(1);
        b.u8(1).u8(5).u8(23).u8(50).u8(0).u32(7); // a stadium, type 23, level 50
        // The ground count takes two bytes, unlike the one-byte counts around it. The single
        // ground has stadium index 3, no club, and the signed value -5 stored as its 32-bit
        // pattern.
        if (form.version >= 297)
            b.u16(1).u32(3).u32(0xFFFFFFFF).u32(uint32_t(-5));
        // The style bytes are all different, so two fields read in the wrong order would show up
        // in the checks.
        if (form.version >= 212)
            for (uint8_t value = 1; value <= 17; ++value)
                b.u8(value);
        // One kit: three packed colours, style 9, the codes 4 and 5, and the year in two bytes.
        if (form.version >= 265)
            b.u8(1).u16(0x7C00).u16(0x7FFF).u16(0x0000).u8(9).u8(4).u8(5).u16(1998);
    }
    // The identity closes the body in every form: table index 6, then unique id 1234.
    b.u32(6).u32(1234);
    return b.bytes;
}

class TEAM_CONTAINER_TEST : public DATABASE_TABLES_TEST {
protected:
    // The cursor is handed back so that a test can see whether the whole body was consumed.
    // Without that check, a block skipped by mistake near the end could pass unnoticed. The
    // container keeps the table index found in the body.
    bool read(TEAM_CONTAINER& container, const BYTES& bytes, bool server, size_t* used = nullptr)
    {
        BYTES_STREAM stream(bytes);
        const bool answer = read_placed(container, stream, RECORD_PARTS::WHOLE, &database, 0, -1, record_file(server));
        if (used)
            *used = stream.cursor;
        return answer;
    }

    static BYTES written(const TEAM_CONTAINER& container, bool server)
    {
        // With this setting the output starts at the container kind, so it can be compared with
        // the hand-built body directly, without adding a class byte.
        return written_bytes(container, server, CLASS_BYTE_USE::WRITTEN);
    }

    // A full team record appended to the team table.
    TEAM* add_team_record(int32_t type)
    {
        // Records are appended, so in an empty table the first team gets index 0 and the second
        // index 1. The tests build bodies with those indices. The caller gets a plain pointer and
        // must not delete it, as the table has the record.
        TEAM* team = new TEAM;
        team->team_type = type;
        database.get_team_table()->append_record(team);
        return team;
    }

    // People are appended in the order given. They must be in the table because references to them
    // are made from their records.
    void add_people(std::initializer_list<PERSON*> people)
    {
        for (PERSON* person : people)
            database.get_person_table()->append_record(person);
    }

    // Whether the list's item at `index` is the reference to `record`.
    static bool holds_reference_to(const TYPED_LIST& list, int32_t index, const DATABASE_RECORD& record)
    {
        // The list holds property values and not pointers, so the record is turned into the same
        // kind of value first and the two values are compared.
        DATABASE_RECORD_REFERENCE reference;
        record.make_reference(reference);
        return *list.get(index) == reference.to_property_value();
    }
};

// A club of a main team and reserves, both in the team table; the tests
// fill the teams' lists.
class TWO_TEAM_CLUB_TEST : public TEAM_CONTAINER_TEST {
protected:
    // The base SetUp has to run first because it prepares the database whose team table is used
    // here. The main team is appended before the reserves, so it is team 0 of the club and index 0
    // of the table.
    void SetUp() override
    {
        TEAM_CONTAINER_TEST::SetUp();
        main_team = add_team_record(TEAM_TYPE_MAIN);
        reserves = add_team_record(TEAM_TYPE_RESERVES);
        ASSERT_TRUE(club.append_team(main_team));
        ASSERT_TRUE(club.append_team(reserves));
    }

    // The club is a member of the fixture and not a record in the club table, so it lives as long
    // as one test does.
    TEST_CONTAINER club { CONTAINER_KIND_CLUB };
    TEAM* main_team = nullptr;
    TEAM* reserves = nullptr;
};

// [SECTION] The 16-bit colour form

TEST(TEAM_CONTAINER_COLOURS, reads_five_bits_a_channel_and_makes_the_colour_opaque)
{
    struct CASE {
        uint16_t packed;
        uint32_t word;
    };
    // Each five-bit channel is shifted up by three bits and the alpha is set to 0xFF. 0x4210 holds
    // 16 in each channel, and 16 shifted by three is 0x80. The largest channel value, 31, gives
    // 0xF8 and not 0xFF, so white read from a file is not quite 0xFFFFFFFF.
    const CASE cases[] = {
        { 0x7C00, 0xFFF80000 }, // red in bits 10-14
        { 0x03E0, 0xFF00F800 }, // green in bits 5-9
        { 0x001F, 0xFF0000F8 }, // blue in bits 0-4
        { 0x7FFF, 0xFFF8F8F8 },
        { 0x0000, 0xFF000000 },
        { 0x8000, 0xFF000000 }, // the top bit carries nothing
        { 0x4210, 0xFF808080 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.packed);
        // The packed colour is stored low byte first: 0x7C00 is the bytes 00 7C.
        BYTES_STREAM stream(BYTES { uint8_t(c.packed), uint8_t(c.packed >> 8) });
        COLOUR colour;
        ASSERT_TRUE(colour.read(stream));
        EXPECT_EQ(colour.get_word(), c.word);
    }
    // One byte is half a colour, and the read must report that instead of using what it has.
    BYTES_STREAM short_stream(BYTES { 0x1F });
    COLOUR colour;
    EXPECT_FALSE(colour.read(short_stream));
}

TEST(TEAM_CONTAINER_COLOURS, writes_the_top_five_bits_of_each_channel)
{
    struct CASE {
        uint32_t word;
        uint16_t packed;
    };
    // The parts of the first case are joined as 2 << 10 | 6 << 5 | 10, which is 2048 + 192 + 10 =
    // 2250, or 0x08CA. The bits cut off are lost, so a colour may come back darker after saving
    // and loading.
    const CASE cases[] = {
        { 0xFF123456, 0x08CA }, // 0x12>>3 = 2, 0x34>>3 = 6, 0x56>>3 = 10
        { 0x00FFFFFF, 0x7FFF }, // alpha plays no part
        { 0xFF070707, 0x0000 }, // the low three bits of a channel are lost
        { 0xFFF80000, 0x7C00 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.word);
        BYTES_STREAM stream;
        ASSERT_TRUE(COLOUR(c.word).write(stream));
        EXPECT_EQ(stream.bytes, (BYTES { uint8_t(c.packed), uint8_t(c.packed >> 8) }));
    }
}

// [SECTION] The body

TEST_F(TEAM_CONTAINER_TEST, reads_every_field_of_a_hand_written_server_body)
{
    // Built as a club on purpose: the body says kind 1, so the check below can tell the value read
    // from the value constructed.
    TEST_CONTAINER container(CONTAINER_KIND_CLUB);
    const BYTES bytes = example_body({ "299", 299, true });
    size_t used = 0;
    ASSERT_TRUE(read(container, bytes, true, &used));
    // The cursor at the end of the bytes proves that no block was left over or read twice.
    EXPECT_EQ(used, bytes.size());

    EXPECT_EQ(container.container_kind, 1) << "the body's kind replaces the constructor's";
    EXPECT_EQ(container.name_gender, 2);
    EXPECT_EQ(container.short_name_gender, 3);
    EXPECT_EQ(text_of(container.name), u"Long");
    EXPECT_EQ(text_of(container.short_name), u"Sh");
    ASSERT_EQ(container.colour_pairs.get_count(), 2);
    const DB_COLOUR_PAIR& home = container.colour_pairs.element(0);
    EXPECT_EQ(home.foreground_colour.get_word(), 0xFFF80000u);
    EXPECT_EQ(home.background_colour.get_word(), 0xFF00F800u);
    EXPECT_EQ(home.outline_colour.get_word(), 0xFF0000F8u);
    EXPECT_EQ(home.kit_style, 4);
    EXPECT_EQ(container.colour_pairs.element(1).kit_style, 1);

    EXPECT_EQ(container.get_team_count(), 2);
    ASSERT_EQ(container.get_relationship_count(), 1);
    // The relationship has not been linked, so its target is still the file index 7. No stadium
    // with that index needs to exist for the read to succeed.
    const RELATIONSHIP* entry = container.get_relationship_at(0);
    EXPECT_EQ(entry->target_kind, RELATIONSHIP::KIND_STADIUM);
    EXPECT_EQ(entry->type, 23);
    EXPECT_EQ(entry->level, 50);
    EXPECT_EQ(entry->get_target_file_index(), 7u);

    ASSERT_EQ(container.alternative_stadiums.get_count(), 1);
    const ALTERNATIVE_STADIUM* ground = container.alternative_stadiums.get(0);
    // The two references of a ground stand on their own: the stadium has index 3 while the club is
    // none.
    EXPECT_EQ(ground->stadium.get_file_index(), 3u);
    EXPECT_EQ(ground->club.get_file_index(), 0xFFFFFFFFu);
    EXPECT_EQ(ground->value, -5);

    // The members are listed in file order, so element i must be i + 1. A wrong value then names
    // the style byte that went astray.
    const uint8_t style[] = { container.attacking, container.depth, container.directness, container.flamboyance,
        container.flexibility, container.free_roles, container.marking, container.offside_trap, container.pressing,
        container.sitting_back, container.tempo, container.play, container.width, container.preferred_formation,
        container.second_preferred_formation, container.defensive_formation, container.attacking_formation };
    for (int32_t i = 0; i < 17; ++i)
        EXPECT_EQ(style[i], i + 1) << "style byte " << i;

    ASSERT_EQ(container.kits.get_count(), 1);
    const TEAM_KIT_FOR_YEAR* kit = container.kits.get(0);
    EXPECT_EQ(kit->colours.foreground_colour.get_word(), 0xFFF80000u);
    EXPECT_EQ(kit->colours.background_colour.get_word(), 0xFFF8F8F8u);
    EXPECT_EQ(kit->colours.kit_style, 9);
    EXPECT_EQ(kit->first_code, 4);
    EXPECT_EQ(kit->second_code, 5);
    EXPECT_EQ(kit->year, 1998);

    EXPECT_EQ(container.get_table_index(), 6);
    EXPECT_EQ(container.get_unique_id(), 1234);
    // Reading id 1234 pushes the database's counter to one above it, so a record created later
    // cannot receive an id that is already in use.
    EXPECT_EQ(database.get_next_unique_id(), 1235);
    EXPECT_EQ(database.get_club_table()->get_count(), 0) << "the container part places nothing";

    // Unlinked references write the index they were read with. After linking, the index comes from
    // the record, as the linking tests show.
    EXPECT_EQ(written(container, true), bytes) << "an unlinked body writes back what it read";
}

TEST_F(TEAM_CONTAINER_TEST, older_and_client_bodies_skip_their_blocks_and_save_in_the_newest_layout)
{
    // The three server versions lie just below the gates: 296 is below 297, 264 below 265 and 211
    // below 212. Each one therefore loses one more block than the one before it.
    const BODY_FORM forms[] = {
        { "client", 299, false },
        { "version 296: no alternative grounds", 296, true },
        { "version 264: style, no kits", 264, true },
        { "version 211: neither style nor kits", 211, true },
    };
    for (const BODY_FORM& form : forms) {
        SCOPED_TRACE(form.label);
        // The version has to be set before reading, since the body itself does not say which
        // blocks it has.
        database.set_file_version(form.version);
        TEST_CONTAINER container(CONTAINER_KIND_CLUB);
        const BYTES bytes = example_body(form);
        size_t used = 0;
        ASSERT_TRUE(read(container, bytes, form.server, &used));
        // A reader that tried to read a missing block would take bytes from the identity, so a
        // fully used body and the right unique id together show that the gates agree.
        EXPECT_EQ(used, bytes.size());
        EXPECT_EQ(container.get_unique_id(), 1234);
        EXPECT_EQ(container.colour_pairs.get_count(), 2);
        EXPECT_EQ(container.get_team_count(), form.server ? 2 : 0);
        EXPECT_EQ(container.get_relationship_count(), form.server ? 1 : 0);
        EXPECT_EQ(container.alternative_stadiums.get_count(), form.server && form.version >= 297 ? 1 : 0);
        EXPECT_EQ(container.attacking, form.server && form.version >= 212 ? 1 : 0);
        EXPECT_EQ(container.attacking_formation, form.server && form.version >= 212 ? 17 : 0);
        EXPECT_EQ(container.kits.get_count(), form.server && form.version >= 265 ? 1 : 0);

        // The client form writes what it read; the server form always the
        // newest layout, with the missing blocks empty or zero.
        EXPECT_EQ(written(container, false), example_body({ "", 299, false }));
        if (!form.server)
            continue;
        // The expected bytes are built separately, as example_body leaves a gated block out,
        // whereas the writer puts an empty one in its place.
        BYTE_BUILDER newest;
        newest.u8(1).u8(2).u8(3).text("Long").text("Sh").u8(2);
        newest.u16(0x7C00).u16(0x03E0).u16(0x001F).u8(4).u16(0x7FFF).u16(0x0000).u16(0x4210).u8(1);
        newest.u8(2).u32(0).u32(1).u8(1).u8(5).u8(23).u8(50).u8(0).u32(7);
        // All the forms here are older than 297, so no ground was read and the two-byte count is
        // zero.
        newest.u16(0);
        // Style bytes have no count, so a body from before version 212 must still give seventeen
        // zeros. Without them the kit count after them would be read as a style byte.
        for (uint8_t value = 1; value <= 17; ++value)
            newest.u8(form.version >= 212 ? value : 0);
        if (form.version >= 265)
            newest.u8(1).u16(0x7C00).u16(0x7FFF).u16(0x0000).u8(9).u8(4).u8(5).u16(1998);
        else
            newest.u8(0);
        newest.u32(6).u32(1234);
        EXPECT_EQ(written(container, true), newest.bytes);
    }
}

TEST_F(TEAM_CONTAINER_TEST, every_truncated_body_fails_to_read)
{
    for (bool server : { true, false }) {
        const BYTES bytes = example_body({ "", 299, server });
        // The loop stops one short of the full size, so even a body lacking its last byte has to
        // fail. A new container for each length keeps fields of an earlier attempt from hiding a
        // failure.
        for (size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(testing::Message() << (server ? "server" : "client") << ", first " << length << " bytes");
            TEST_CONTAINER container(CONTAINER_KIND_CLUB);
            EXPECT_FALSE(read(container, BYTES(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)), server));
        }
    }
}

TEST_F(TEAM_CONTAINER_TEST, refuses_counts_its_lists_cannot_hold)
{
    // Colour sets, teams, relationships and kits have signed 8-bit counts.
    BYTE_BUILDER colours;
    // A signed 8-bit count ends at 127, and the byte 200 would be -56. The count must be refused
    // before anything is added, which is why the list is still empty afterwards.
    colours.u8(0).u8(0).u8(0).text("").text("").u8(200);
    TEST_CONTAINER first(CONTAINER_KIND_CLUB);
    EXPECT_FALSE(read(first, colours.bytes, false));
    EXPECT_EQ(first.colour_pairs.get_count(), 0);

    BYTE_BUILDER team_list;
    // The zero before it is the colour count. 128 is the first team count that no longer fits, so
    // this tests the limit itself.
    team_list.u8(0).u8(0).u8(0).text("").text("").u8(0).u8(128);
    TEST_CONTAINER second(CONTAINER_KIND_CLUB);
    EXPECT_FALSE(read(second, team_list.bytes, true));
    EXPECT_EQ(second.get_team_count(), 0);

    BYTE_BUILDER grounds;
    // The three zeros are the counts of colours, teams and relationships. The ground count has 16
    // bits, and 0x8000 is 32768, one above the largest signed value, 32767.
    grounds.u8(0).u8(0).u8(0).text("").text("").u8(0).u8(0).u8(0).u16(0x8000);
    TEST_CONTAINER third(CONTAINER_KIND_CLUB);
    EXPECT_FALSE(read(third, grounds.bytes, true));
}

TEST_F(TEAM_CONTAINER_TEST, a_writer_that_runs_out_of_room_fails_at_every_point)
{
    TEST_CONTAINER container(CONTAINER_KIND_CLUB);
    // A complete container is read first so that the writer passes through every block, and the
    // short writes can then fail inside any of them.
    ASSERT_TRUE(read(container, example_body({ "", 299, true }), true));
    for (bool server : { true, false }) {
        expect_every_short_write_fails(container, server, CLASS_BYTE_USE::WRITTEN);
    }
}

// [SECTION] Linking

TEST_F(TEAM_CONTAINER_TEST, linking_lists_the_teams_and_tells_them_their_container)
{
    TEAM* main_team = add_team_record(TEAM_TYPE_MAIN);
    TEAM* reserves = add_team_record(TEAM_TYPE_RESERVES);
    // A team that already names a container keeps it.
    reserves->adopt_container_index(40, CONTAINER_KIND_CLUB);

    // The nation table owns the container, so that the teams' own link
    // finds it at its index.
    TEST_CONTAINER& container = *new TEST_CONTAINER(CONTAINER_KIND_CLUB);
    // Index 6 is also the table index in the body's identity. The two must agree, because the
    // teams look for their container under that index.
    database.get_nation_table()->put_record_at(&container, 6, true);
    BYTE_BUILDER body;
    body.u8(1).u8(0).u8(0).text("Nation").text("N").u8(0);
    // The team table holds two records, at 0 and 1, so index 9 can lead nowhere.
    body.u8(3).u32(0).u32(1).u32(9); // the third index is beyond the table
    body.u8(0).u16(0);
    body.repeated(0, 17);
    body.u8(0).u32(6).u32(77);
    ASSERT_TRUE(read(container, body.bytes, true));

    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    // The container is linked before its teams, because this step gives the main team the
    // container index and kind that its own link needs.
    EXPECT_TRUE(container.link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    // The team that was not found keeps its place as an empty entry. Dropping it would shift the
    // teams behind it, and callers address teams by position. They must therefore expect null from
    // get_team even below the count.
    ASSERT_EQ(container.get_team_count(), 3);
    EXPECT_EQ(container.get_team(0), main_team);
    EXPECT_EQ(container.get_main_team(), main_team);
    EXPECT_EQ(container.get_team(1), reserves);
    EXPECT_EQ(container.get_team(2), nullptr);
    EXPECT_EQ(container.get_team(3), nullptr);
    // The teams link after the containers: the main team finds its nation,
    // the reserves keep the container index they had (here none).
    EXPECT_EQ(main_team->container_kind, CONTAINER_KIND_NATION);
    // Until now the main team holds the kind and index of its container. This call looks the
    // record up.
    EXPECT_TRUE(main_team->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(main_team->get_container(), &container);
    EXPECT_EQ(reserves->container_kind, CONTAINER_KIND_CLUB);
    EXPECT_TRUE(reserves->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(reserves->get_container(), nullptr);
    EXPECT_EQ(container.find_team_by_type(TEAM_TYPE_RESERVES), reserves);
    EXPECT_EQ(container.find_team_by_type(TEAM_TYPE_UNDER_21), nullptr);
    // The static form takes the container as an argument and answers -1 when either pointer is
    // null, so callers need no check of their own.
    EXPECT_EQ(TEAM_CONTAINER::get_team_index(&container, reserves), 1);
    EXPECT_EQ(TEAM_CONTAINER::get_team_index(&container, nullptr), -1);
    EXPECT_EQ(TEAM_CONTAINER::get_team_index(nullptr, reserves), -1);

    // The linked list writes the teams' table indices; the one that linked
    // to none is written as none.
    BYTE_BUILDER expected;
    expected.u8(1).u8(0).u8(0).text("Nation").text("N").u8(0);
    // The index 9 from the original body is not kept. Saving after linking turns it into
    // 0xFFFFFFFF for good.
    expected.u8(3).u32(0).u32(1).u32(0xFFFFFFFF);
    expected.u8(0).u16(0);
    expected.repeated(0, 17);
    expected.u8(0).u32(6).u32(77);
    EXPECT_EQ(written(container, true), expected.bytes);
}

TEST_F(TEAM_CONTAINER_TEST, linking_drops_relationships_whose_target_is_gone)
{
    // The club and the stadium are each the first record of their table, so index 0 is the one
    // valid target for both kinds.
    TEST_RECORD* club = make_record(500);
    database.get_club_table()->append_record(club);
    STADIUM* stadium = append_new<STADIUM>(database.get_stadium_table());

    struct ENTRY {
        uint8_t kind;
        uint32_t target;
    };
    const ENTRY entries[] = {
        { RELATIONSHIP::KIND_CLUB, 0 },     // found
        { RELATIONSHIP::KIND_CLUB, 4 },     // beyond the club table: dropped
        { RELATIONSHIP::KIND_PERSON, 0 },   // a person: left for the people file's pass
        { 6, 123456 },                      // a plain value: never converted
        { 9, 3 },                           // an unknown kind loses its target
        { RELATIONSHIP::KIND_STADIUM, 0 },  // found
        { RELATIONSHIP::KIND_NATION, 0xFFFFFFFF }, // none: dropped
    };
    TEST_CONTAINER container(CONTAINER_KIND_CLUB);
    BYTE_BUILDER body;
    body.u8(0).u8(0).u8(0).text("").text("").u8(0).u8(0);
    body.u8(uint8_t(std::size(entries)));
    // An entry takes eight bytes: kind, type 5, level 60, one more byte and a four-byte target.
    // What the target means depends on the kind.
    for (const ENTRY& entry : entries)
        body.u8(entry.kind).u8(5).u8(60).u8(1).u32(entry.target);
    body.u16(0);
    body.repeated(0, 17);
    body.u8(0).u32(0).u32(1);
    ASSERT_TRUE(read(container, body.bytes, true));

    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    ASSERT_TRUE(container.link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    // Two of the seven are dropped, the club index 4 and the nation that is none. The others close
    // up in their old order: club, person, plain value, unknown kind, stadium.
    ASSERT_EQ(container.get_relationship_count(), 5);
    EXPECT_EQ(container.get_relationship_at(0)->get_target(), club);
    EXPECT_EQ(container.get_relationship_at(1)->target_kind, RELATIONSHIP::KIND_PERSON);
    EXPECT_EQ(container.get_relationship_at(2)->get_plain_value(), 123456u);
    EXPECT_EQ(container.get_relationship_at(3)->get_target(), nullptr);
    EXPECT_EQ(container.get_relationship_at(4)->get_target(), stadium);
    // The entries are of type 5, so their level 60 is found through the linked record. The lookup
    // compares targets and therefore works only after linking.
    EXPECT_EQ(container.get_type5_or_6_relationship_level(club), 60);
    EXPECT_EQ(container.get_type5_or_6_relationship_level(stadium), 60);

    // The people file's pass finds no person at index 0.
    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    ASSERT_TRUE(container.link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    ASSERT_EQ(container.get_relationship_count(), 4);
    EXPECT_EQ(container.get_relationship_at(1)->get_plain_value(), 123456u);

    // Written back: the plain value as it was, the lost target as none.
    const BYTES bytes = written(container, true);
    // The bytes before the first entry are kind and genders (3), two empty texts (4 each) and the
    // counts of colours, teams and relationships, 14 in all. The comparison starts one byte
    // earlier, at offset 13, to take in the relationship count.
    const size_t entries_at = 3 + 4 + 4 + 1 + 1 + 1;
    BYTE_BUILDER expected;
    expected.u8(4);
    expected.u8(1).u8(5).u8(60).u8(1).u32(0);
    expected.u8(6).u8(5).u8(60).u8(1).u32(123456);
    // The entry of the unknown kind 9 is kept with its type and level, but its old target 3 is
    // gone.
    expected.u8(9).u8(5).u8(60).u8(1).u32(0xFFFFFFFF);
    expected.u8(5).u8(5).u8(60).u8(1).u32(0);
    EXPECT_EQ(BYTES(bytes.begin() + std::ptrdiff_t(entries_at - 1),
                  bytes.begin() + std::ptrdiff_t(entries_at - 1 + expected.bytes.size())),
        expected.bytes);
}

TEST_F(TEAM_CONTAINER_TEST, linking_keeps_alternative_grounds_whose_references_are_none)
{
    STADIUM* stadium = append_new<STADIUM>(database.get_stadium_table());
    TEST_RECORD* club = make_record(9);
    database.get_club_table()->append_record(club);

    TEST_CONTAINER container(CONTAINER_KIND_CLUB);
    BYTE_BUILDER body;
    body.u8(0).u8(0).u8(0).text("").text("").u8(0).u8(0).u8(0);
    // The first ground is stadium 0, club 0, value 1. The second is stadium 5, which is beyond the
    // table, no club, and value 2.
    body.u16(2).u32(0).u32(0).u32(1).u32(5).u32(0xFFFFFFFF).u32(2);
    body.repeated(0, 17);
    body.u8(0).u32(0).u32(1);
    ASSERT_TRUE(read(container, body.bytes, true));

    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    ASSERT_TRUE(container.link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    // Unlike relationships, a ground stays in the list when neither reference leads to a record.
    // Its value 2 is still there to be read and saved.
    ASSERT_EQ(container.alternative_stadiums.get_count(), 2);
    EXPECT_EQ(container.alternative_stadiums.get(0)->stadium.get(), stadium);
    EXPECT_EQ(container.alternative_stadiums.get(0)->club.get(), club);
    EXPECT_EQ(container.alternative_stadiums.get(1)->stadium.get(), nullptr);
    EXPECT_EQ(container.alternative_stadiums.get(1)->club.get(), nullptr);
    EXPECT_EQ(container.alternative_stadiums.get(1)->value, 2);
}

TEST_F(TEAM_CONTAINER_TEST, a_client_body_links_nothing)
{
    // A team exists at index 0, so the empty team list below comes from the client body and not
    // from an empty table.
    add_team_record(TEAM_TYPE_MAIN);
    TEST_CONTAINER container(CONTAINER_KIND_CLUB);
    ASSERT_TRUE(read(container, example_body({ "", 299, false }), false));
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    EXPECT_TRUE(container.link_references(RECORD_LINKER(&database, RECORD_FILE::MAIN), RECORD_PARTS::WHOLE));
    EXPECT_EQ(container.get_team_count(), 0);
    EXPECT_EQ(container.get_main_team(), nullptr);
    // Without a main team there is no one to ask for a manager, and the answer is null instead of
    // a crash.
    EXPECT_EQ(container.get_manager(), nullptr);
}

// [SECTION] Kits

class TEAM_CONTAINER_KIT_TEST : public TEAM_CONTAINER_TEST {
protected:
    static constexpr uint32_t WHITE = 0xFFFFFFFF;
    static constexpr uint32_t BLUE3 = 0xFF2040C0;
    static constexpr uint32_t BLACK = 0xFF000000;

    void SetUp() override
    {
        TEAM_CONTAINER_TEST::SetUp();
        // The default kit colours are looked up as the "colr" property of named symbols, so they
        // must be set before any kit is asked for.
        for (const auto& [name, word] : { std::pair { "white", WHITE }, { "blue3", BLUE3 }, { "black", BLACK } })
            SYMBOL(name).set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(word)));
    }
    void TearDown() override
    {
        // Symbols outlive the fixture. Colours left on them would change the defaults seen by
        // tests that run later in the same process.
        for (const char* name : { "white", "blue3", "black" })
            SYMBOL(name).remove_property(four_char_code("colr"));
    }

    // Holds what the four kit getters answer for one kit, so that a test can compare them
    // together.
    struct COLOURS {
        uint32_t first;
        uint32_t second;
        uint32_t third;
        uint8_t style;
    };
    static COLOURS colours_of(const TEAM_CONTAINER& container, int32_t kit, bool for_match)
    {
        // The getters take a colour to fill in, and giving each its own object keeps one answer
        // from overwriting another.
        COLOUR first;
        COLOUR second;
        COLOUR third;
        return { container.get_kit_first_colour(first, kit, for_match).get_word(),
            container.get_kit_second_colour(second, kit, for_match).get_word(),
            container.get_kit_third_colour(third, kit, for_match).get_word(),
            container.get_kit_style(kit, for_match) };
    }
};

TEST_F(TEAM_CONTAINER_KIT_TEST, a_container_without_colour_sets_answers_the_skin_defaults)
{
    TEST_CONTAINER container(CONTAINER_KIND_CLUB);
    // Asked with true, the answer is 2 even without colour sets. Asked with false, it is the
    // number of sets the container really has.
    EXPECT_EQ(container.get_kit_count(true), 2);
    EXPECT_EQ(container.get_kit_count(false), 0);
    EXPECT_EQ(container.get_kit_colour_set(0, false), nullptr);

    struct CASE {
        int32_t kit;
        COLOURS expected;
    };
    // Kit 0 is white with blue3, and any other number, even -1, gives the two swapped. The style
    // 255 marks a kit that does not come from a colour set.
    const CASE cases[] = {
        { 0, { WHITE, BLUE3, BLACK, 255 } },
        { 1, { BLUE3, WHITE, BLACK, 255 } },
        { 2, { BLUE3, WHITE, BLACK, 255 } },
        { -1, { BLUE3, WHITE, BLACK, 255 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.kit);
        const COLOURS got = colours_of(container, c.kit, /*for_match=*/false);
        EXPECT_EQ(got.first, c.expected.first);
        EXPECT_EQ(got.second, c.expected.second);
        EXPECT_EQ(got.third, c.expected.third);
        EXPECT_EQ(got.style, c.expected.style);
    }
}

TEST_F(TEAM_CONTAINER_KIT_TEST, colour_sets_answer_by_index_except_for_a_match_on_a_full_database)
{
    TEST_CONTAINER container(CONTAINER_KIND_CLUB);
    DB_COLOUR_PAIR home;
    home.foreground_colour = COLOUR(0xFF111111);
    home.background_colour = COLOUR(0xFF222222);
    home.outline_colour = COLOUR(0xFF333333);
    home.kit_style = 3;
    container.colour_pairs.add(home);
    // The added set raises the count asked with false from 0 to 1, while the other stays at 2.
    EXPECT_EQ(container.get_kit_count(true), 2);
    EXPECT_EQ(container.get_kit_count(false), 1);

    COLOURS got = colours_of(container, 0, /*for_match=*/false);
    EXPECT_EQ(got.first, 0xFF111111u);
    EXPECT_EQ(got.second, 0xFF222222u);
    EXPECT_EQ(got.third, 0xFF333333u);
    EXPECT_EQ(got.style, 3);
    got = colours_of(container, 1, /*for_match=*/false);
    EXPECT_EQ(got.first, BLUE3) << "kit 1 is beyond the list";

    // On a full database a match ignores the container's own sets and takes the defaults. The same
    // container is asked before and after, so the flag alone makes the difference.
    database.set_server(true);
    got = colours_of(container, 0, /*for_match=*/true);
    EXPECT_EQ(got.first, WHITE);
    EXPECT_EQ(got.second, BLUE3);
    EXPECT_EQ(got.style, 255);
    EXPECT_EQ(container.get_kit_colour_set(0, true), nullptr);

    // With the flag off again, the set answers for a match too.
    database.set_server(false);
    EXPECT_EQ(colours_of(container, 0, true).first, 0xFF111111u);
}

// [SECTION] Text

TEST_F(TEAM_CONTAINER_TEST, renders_names_by_the_words_the_option_contains)
{
    TEST_CONTAINER club(CONTAINER_KIND_CLUB);
    // The genders 1 to 5 are all different, and so the gender that render returns tells which name
    // it picked.
    give_names(club, "Arsenal Football Club", 1, "Arsenal", 2);
    club.nickname = "The Gunners";
    club.nickname_gender = 3;
    TEST_CONTAINER nation(CONTAINER_KIND_NATION);
    give_names(nation, "Republic of Ireland", 4, "Ireland", 5);

    struct CASE {
        const TEST_CONTAINER* container;
        const char* option;
        const char16_t* text;
        int8_t gender;
    };
    // An option is searched for words and not compared as a whole: "club#1-full" gives the long
    // name because it contains "full". An option with no known word, an empty one and null all
    // give the short name. A nation has no nickname, so it answers with its short name.
    const CASE cases[] = {
        { &club, "long", u"Arsenal Football Club", 1 },
        { &club, "club#1-full", u"Arsenal Football Club", 1 },
        { &club, "short", u"Arsenal", 2 },
        { &club, "short_abb", u"Arsenal", 2 },
        { &club, "long_short", u"Arsenal Football Club", 1 }, // "long" is tested first
        { &club, "", u"Arsenal", 2 },
        { &club, nullptr, u"Arsenal", 2 },
        { &club, "anything", u"Arsenal", 2 },
        { &club, "nickname", u"The Gunners", 3 },
        { &club, "nickname_no_the_english_only", u"Gunners", 3 },
        { &nation, "nickname", u"Ireland", 5 },
        { &nation, "nickname_no_the_english_only", u"Ireland", 5 },
        { &nation, "long", u"Republic of Ireland", 4 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.option ? c.option : "(none)");
        STRING out;
        EXPECT_EQ(c.container->render(out, c.option), c.gender);
        EXPECT_EQ(text_of(out), c.text);
        // get_name_text must choose the same name as render for the same option. It reports
        // success instead of the gender.
        STRING through_name_text;
        EXPECT_TRUE(c.container->get_name_text(through_name_text, c.option));
        EXPECT_EQ(text_of(through_name_text), c.text);
    }
}

TEST_F(TEAM_CONTAINER_TEST, a_nickname_that_is_empty_or_only_the_article_falls_back_to_the_short_name)
{
    struct CASE {
        const char* nickname;
        const char* option;
        const char16_t* text;
    };
    // The English article is cut only by the longer option, and the comparison is exact, capital
    // and space included. Cutting "The " from "The " leaves nothing, and that is what brings in
    // the short name. The plain option leaves the same text as it is.
    const CASE cases[] = {
        { "", "nickname", u"Arsenal" },
        { "The ", "nickname_no_the_english_only", u"Arsenal" },
        { "The ", "nickname", u"The " },
        { "the Gunners", "nickname_no_the_english_only", u"the Gunners" }, // only "The " exactly
        { "Gunners", "nickname_no_the_english_only", u"Gunners" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.nickname);
        TEST_CONTAINER club(CONTAINER_KIND_CLUB);
        club.short_name = "Arsenal";
        club.nickname = c.nickname;
        STRING out;
        club.render(out, c.option);
        EXPECT_EQ(text_of(out), c.text);
    }
}

TEST_F(TEAM_CONTAINER_TEST, the_container_part_answers_no_property)
{
    TEST_CONTAINER container(CONTAINER_KIND_CLUB);
    container.set_unique_id(5);
    // The marker 77 must survive the refused read.
    TYPED_VALUE value(int32_t(77));
    EXPECT_FALSE(container.get_property(four_char_code("unid"), value));
    EXPECT_EQ(value.as_long(), 77);
    EXPECT_FALSE(container.set_property(four_char_code("unid"), TYPED_VALUE(int32_t(1))));
}

// [SECTION] Relationships

TEST_F(TEAM_CONTAINER_TEST, relationship_queries_find_entries_by_type_and_target)
{
    TEST_RECORD* person = make_record(1);
    TEST_RECORD* other = make_record(2);
    TEST_CONTAINER container(CONTAINER_KIND_CLUB);
    // The target is set as a pointer, so no linking is needed and the records do not have to be in
    // a table.
    auto add = [&](uint8_t type, DATABASE_RECORD* target, int8_t level) {
        RELATIONSHIP entry;
        entry.set_target(target, RELATIONSHIP::KIND_PERSON);
        entry.type = type;
        entry.level = level;
        container.add_relationship(entry);
    };
    // The positions matter below: index 0 has type 3, index 1 type 2, indices 2 and 3 type 1, and
    // index 4 type 6.
    add(3, person, 10);
    add(2, person, 30);
    add(1, person, 20);
    add(1, other, 40);
    add(6, other, 70);

    EXPECT_EQ(container.get_type1_relationship_level(person), 20);
    EXPECT_EQ(container.get_type1_relationship_level(other), 40);
    EXPECT_EQ(container.get_type2_relationship_level(person), 30);
    EXPECT_EQ(container.get_type2_relationship_level(other), 0);
    // Type 6 is enough for this query, just as type 5 was in the linking test.
    EXPECT_EQ(container.get_type5_or_6_relationship_level(other), 70);
    EXPECT_EQ(container.get_type5_or_6_relationship_level(person), 0);
    // Type 3 is passed over; the type-2 entry comes first.
    EXPECT_EQ(container.get_signed_relationship_level(person), -30);
    // A type 1 entry counts as positive and a type 2 entry as negative. For person, the type 2
    // entry at index 1 comes before the type 1 entry at index 2, so the answer is -30 and not 20.
    EXPECT_EQ(container.get_signed_relationship_level(other), 40);
    EXPECT_EQ(container.get_signed_relationship_level(nullptr), 0);

    int32_t index = -1;
    EXPECT_EQ(container.find_relationship_by_type(1, &index), container.get_relationship_at(2));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(container.find_relationship_by_type(6), container.get_relationship_at(4));
    // The index is reset so that the check can show that a failed search leaves it alone. Callers
    // should go by the returned pointer.
    index = -1;
    EXPECT_EQ(container.find_relationship_by_type(23, &index), nullptr);
    EXPECT_EQ(index, -1);

    // 5 equals the count and is the first invalid position. Removing there, or at a negative
    // index, does nothing.
    for (int32_t bad : { 5, -1, 100 }) {
        container.remove_relationship_at(bad);
        EXPECT_EQ(container.get_relationship_count(), 5);
    }
    // This removes the type 2 entry. The type 1 entry behind it moves from 2 to 1, so indices that
    // a caller saved earlier are no longer valid.
    container.remove_relationship_at(1);
    ASSERT_EQ(container.get_relationship_count(), 4);
    EXPECT_EQ(container.get_relationship_at(1)->type, 1) << "the later entries keep their order";
    EXPECT_EQ(container.get_relationship_at(4), nullptr);

    // These records were not put in a table, so the test has to delete them itself.
    delete person;
    delete other;
}

TEST_F(TEAM_CONTAINER_TEST, drops_relationships_to_records_that_left_their_tables)
{
    TEST_RECORD* gone_person = make_record(1);
    TEST_RECORD* kept_person = make_record(2);
    TEST_RECORD* gone_club = make_record(3);
    TEST_RECORD* gone_team = make_record(4);
    TEST_RECORD* gone_nation = make_record(5);
    // A record counts as still present when it has a table index. None of the other records is
    // given one, so they look like records that have left their tables.
    kept_person->set_table_index(0);
    TEST_CONTAINER container(CONTAINER_KIND_CLUB);
    auto add = [&](DATABASE_RECORD* target, uint8_t kind) {
        RELATIONSHIP entry;
        entry.set_target(target, kind);
        entry.type = kind;
        container.add_relationship(entry);
    };
    add(gone_person, RELATIONSHIP::KIND_PERSON);
    add(gone_club, RELATIONSHIP::KIND_CLUB);
    add(kept_person, RELATIONSHIP::KIND_PERSON);
    // An entry without a target is not the same as one whose target is gone, and both clean-ups
    // leave it in place.
    add(nullptr, RELATIONSHIP::KIND_PERSON);
    add(gone_team, RELATIONSHIP::KIND_TEAM);
    add(gone_nation, RELATIONSHIP::KIND_NATION);

    // Only the person without a table index goes, which takes the six entries to five. Missing
    // clubs, teams and nations wait for the wider clean-up.
    container.drop_removed_people();
    ASSERT_EQ(container.get_relationship_count(), 5);
    EXPECT_EQ(container.get_relationship_at(0)->get_target(), gone_club);
    EXPECT_EQ(container.get_relationship_at(1)->get_target(), kept_person);

    // This also drops the club and the team without an index, so three remain: the kept person,
    // the entry without a target, and the nation.
    container.drop_removed_records();
    ASSERT_EQ(container.get_relationship_count(), 3);
    EXPECT_EQ(container.get_relationship_at(0)->get_target(), kept_person);
    EXPECT_EQ(container.get_relationship_at(1)->get_target(), nullptr);
    EXPECT_EQ(container.get_relationship_at(2)->get_target(), gone_nation) << "nations are not dropped";

    for (TEST_RECORD* record : { gone_person, kept_person, gone_club, gone_team, gone_nation })
        delete record;
}

// [SECTION] Teams and players

TEST_F(TEAM_CONTAINER_TEST, add_team_refuses_as_the_rules_say_and_then_changes_nothing)
{
    // One row is a container with its present teams, the type to add, and whether add_team should
    // accept it. The types are written as numbers: 0 is the main team, 1 the reserves and 3 the B
    // team.
    struct CASE {
        const char* label;
        uint8_t kind;
        int32_t unique_id;
        std::vector<int32_t> existing;
        int32_t new_type;
        bool extra_teams;
        bool added;
    };
    // The rule on reserves works in one direction: reserves are refused beside a B team, but a B
    // team may join reserves. The limit of three teams holds for clubs without extra teams and not
    // for nations. The two named container ids refuse reserves and nothing else.
    const CASE cases[] = {
        { "a type the club has", CONTAINER_KIND_CLUB, 10, { 0, 2 }, 2, false, false },
        { "reserves beside a B team", CONTAINER_KIND_CLUB, 10, { 0, 3 }, 1, false, false },
        { "reserves for container 130774", CONTAINER_KIND_CLUB, 130774, { 0 }, 1, false, false },
        { "reserves for container 5705626", CONTAINER_KIND_NATION, 5705626, { 0 }, 1, false, false },
        { "another type for container 130774", CONTAINER_KIND_CLUB, 130774, { 0 }, 2, false, true },
        { "a fourth club team", CONTAINER_KIND_CLUB, 10, { 0, 1, 2 }, 10, false, false },
        { "a fourth team where extra teams are allowed", CONTAINER_KIND_CLUB, 10, { 0, 1, 2 }, 10, true,
            true },
        { "a fourth nation team", CONTAINER_KIND_NATION, 10, { 0, 9, 10 }, 11, false, true },
        { "a B team beside reserves", CONTAINER_KIND_CLUB, 10, { 0, 1 }, 3, false, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        // The table is emptied for each row so that its count starts from zero. The container of
        // the previous row is already gone by then.
        database.get_team_table()->clear_records();
        TEST_CONTAINER container(c.kind);
        container.set_unique_id(c.unique_id);
        container.extra_teams = c.extra_teams;
        for (int32_t type : c.existing)
            ASSERT_TRUE(container.append_team(add_team_record(type)));
        const int32_t table_count = database.get_team_table()->get_count();

        EXPECT_EQ(container.add_team(c.new_type, 0), c.added);
        // The list and the table must grow together or not at all. A refusal that came after the
        // record was made would leave a stray team in the table, which the second count would
        // show.
        EXPECT_EQ(container.get_team_count(), int8_t(c.existing.size() + (c.added ? 1 : 0)));
        EXPECT_EQ(database.get_team_table()->get_count(), table_count + (c.added ? 1 : 0));
    }
}

TEST_F(TEAM_CONTAINER_TEST, a_new_team_is_made_initialised_listed_and_stored)
{
    // A known counter makes the new team's id predictable: the reserves created below must get
    // 900.
    database.set_next_unique_id(900);
    TEST_CONTAINER club(CONTAINER_KIND_CLUB);
    club.set_unique_id(40);
    TEAM* main_team = add_team_record(TEAM_TYPE_MAIN);
    main_team->reputation = 5000;
    ASSERT_TRUE(club.append_team(main_team));

    ASSERT_TRUE(club.add_team(TEAM_TYPE_RESERVES, 0));
    ASSERT_EQ(club.get_team_count(), 2);
    TEAM* reserves = club.get_team(1);
    ASSERT_NE(reserves, nullptr);
    EXPECT_EQ(dynamic_cast<NATIONAL_TEAM*>(reserves), nullptr) << "a club's team is a plain TEAM";
    EXPECT_EQ(reserves->team_type, TEAM_TYPE_RESERVES);
    EXPECT_EQ(reserves->status_flag, 1);
    EXPECT_EQ(reserves->get_container(), &club);
    EXPECT_EQ(reserves->get_unique_id(), 900);
    // The main team took index 0, so the new record is appended at 1 and the table and the club
    // refer to the same object.
    EXPECT_EQ(reserves->get_table_index(), 1);
    EXPECT_EQ(database.get_team_table()->get_record(1), reserves);

    // The container's kind decides which class is created, even though the team type is the same
    // as a club's main team.
    TEST_CONTAINER nation(CONTAINER_KIND_NATION);
    ASSERT_TRUE(nation.add_team(TEAM_TYPE_MAIN, 0));
    EXPECT_NE(dynamic_cast<NATIONAL_TEAM*>(nation.get_team(0)), nullptr) << "a nation's team is a national team";
}

TEST_F(TEAM_CONTAINER_TEST, new_reserves_go_second_when_the_second_team_is_a_youth_team)
{
    struct CASE {
        int32_t second_type;
        int32_t new_type;
        int32_t expected_index;
    };
    // With an under-21 or under-18 team in second place, new reserves are put in at index 1 and
    // the youth team moves to 2. Any other new team goes to the end, and the order of the first
    // two stays.
    const CASE cases[] = {
        { TEAM_TYPE_UNDER_21, TEAM_TYPE_RESERVES, 1 },
        { TEAM_TYPE_UNDER_18, TEAM_TYPE_RESERVES, 1 },
        { TEAM_TYPE_UNDER_21, TEAM_TYPE_A, 2 }, // only reserves move up
        { TEAM_TYPE_B, TEAM_TYPE_A, 2 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.second_type << " then " << c.new_type);
        database.get_team_table()->clear_records();
        TEST_CONTAINER club(CONTAINER_KIND_CLUB);
        ASSERT_TRUE(club.append_team(add_team_record(TEAM_TYPE_MAIN)));
        ASSERT_TRUE(club.append_team(add_team_record(c.second_type)));
        ASSERT_TRUE(club.add_team(c.new_type, 0));
        // Checked before the type is read, since get_team answers null for a position it does not
        // have.
        ASSERT_NE(club.get_team(c.expected_index), nullptr);
        EXPECT_EQ(club.get_team(c.expected_index)->team_type, c.new_type);
    }
}

TEST_F(TEAM_CONTAINER_TEST, a_new_team_takes_the_second_teams_ground_or_the_reserve_ground_relationship)
{
    STADIUM* home_ground = new STADIUM;
    STADIUM* second_ground = new STADIUM;
    STADIUM* reserve_ground = new STADIUM;
    for (STADIUM* stadium : { home_ground, second_ground, reserve_ground })
        database.get_stadium_table()->append_record(stadium);

    // The second team plays elsewhere: the new team follows it, and the
    // relationship stays.
    TEST_CONTAINER club(CONTAINER_KIND_CLUB);
    // The two teams start on different grounds, which is the condition for the new team to follow
    // the second one.
    TEAM* main_team = add_team_record(TEAM_TYPE_MAIN);
    main_team->get_stadium_reference().set(home_ground);
    TEAM* second = add_team_record(TEAM_TYPE_UNDER_21);
    second->get_stadium_reference().set(second_ground);
    ASSERT_TRUE(club.append_team(main_team));
    ASSERT_TRUE(club.append_team(second));
    RELATIONSHIP ground;
    ground.set_target(reserve_ground, RELATIONSHIP::KIND_STADIUM);
    // This type marks the stadium that is set aside for a reserve team. It is used when the second
    // team does not have a ground of its own.
    ground.type = TEAM_CONTAINER::RESERVE_GROUND_RELATION;
    club.add_relationship(ground);
    ASSERT_TRUE(club.add_team(TEAM_TYPE_A, 0));
    EXPECT_EQ(club.find_team_by_type(TEAM_TYPE_A)->get_stadium(), second_ground);
    EXPECT_EQ(club.get_relationship_count(), 1);

    // The second team shares the main ground: the relationship's ground is
    // used up.
    second->get_stadium_reference().set(home_ground);
    // The club already has its three teams, and without this a fourth would be refused before the
    // ground is chosen.
    club.extra_teams = true;
    // The second team now shares the main ground, so the new team gets the ground from the
    // relationship. That entry is removed in the process and cannot serve another team.
    ASSERT_TRUE(club.add_team(TEAM_TYPE_B, 0));
    EXPECT_EQ(club.find_team_by_type(TEAM_TYPE_B)->get_stadium_reference().get(), reserve_ground);
    EXPECT_EQ(club.get_relationship_count(), 0);
}

TEST_F(TWO_TEAM_CLUB_TEST, finds_counts_and_collects_the_players_of_all_teams)
{
    PERSON* first = new PERSON;
    PERSON* second = new PERSON;
    PERSON* virtual_player = new VIRTUAL_TEST_PERSON;
    PERSON* stranger = new PERSON;
    add_people({ first, second, virtual_player, stranger });

    // The main team has one real and one virtual player and the reserves have one real player. The
    // stranger is in the person table but in no team.
    main_team->get_players().add(STORED_REFERENCE(first));
    main_team->get_players().add(STORED_REFERENCE(virtual_player));
    reserves->get_players().add(STORED_REFERENCE(second));

    EXPECT_EQ(club.find_team_of_player(first, false), main_team);
    EXPECT_EQ(club.find_team_of_player(second, false), reserves);
    EXPECT_EQ(club.find_team_of_player(second, true), reserves) << "no contract team: the lists decide";
    EXPECT_EQ(club.find_team_of_player(stranger, false), nullptr);
    EXPECT_EQ(club.find_team_of_player(nullptr, false), nullptr);

    // The three players are the two real ones and the virtual one, who counts here.
    EXPECT_EQ(club.count_players(true), 3);

    STEP_ARRAY<PERSON*, int32_t, 50> players;
    players.add(stranger);
    // The answer is the size of the array and not the number added: one stranger plus two players
    // gives 3.
    EXPECT_EQ(club.collect_players(players), 3) << "collecting appends to what is there";
    ASSERT_EQ(players.get_count(), 3);
    EXPECT_EQ(players.get(1), first);
    EXPECT_EQ(players.get(2), second) << "the virtual person is left out";
    // These calls build on each other. The array holds 3 and gets the same two players again,
    // which makes 5, as repeats are not filtered. for_each_player starts over with 2, and the last
    // call adds two more to reach 4.
    EXPECT_EQ(club.count_players_into(players), 5);
    EXPECT_EQ(club.for_each_player(players), 2) << "for_each_player empties the array first";
    EXPECT_EQ(club.collect_players_again(players), 4);
}

TEST_F(TWO_TEAM_CLUB_TEST, the_persons_own_team_answers_first_when_it_belongs_to_the_container)
{
    LINKED_TEST_PERSON* player = append_new<LINKED_TEST_PERSON>(database.get_person_table());
    TEST_CONTAINER nation(CONTAINER_KIND_NATION);
    TEAM* national_team = add_team_record(TEAM_TYPE_MAIN);
    TEAM* elsewhere = add_team_record(TEAM_TYPE_MAIN);
    // A contract team is accepted only if its container is the one being asked, so the teams must
    // be told where they belong.
    main_team->set_container(&club);
    reserves->set_container(&club);
    national_team->set_container(&nation);
    ASSERT_TRUE(nation.append_team(national_team));
    // The lists hold him in the main team; his contract says reserves.
    main_team->get_players().add(STORED_REFERENCE(player));
    // The contract and the lists disagree on purpose, so the answer shows which of them was used.
    player->club_team = reserves;
    player->national_team = national_team;

    EXPECT_EQ(club.find_team_of_player(player, true), reserves);
    EXPECT_EQ(club.find_team_of_player(player, false), main_team);
    EXPECT_EQ(nation.find_team_of_player(player, true), national_team) << "a nation asks for the national team";
    // A contract team of another container is passed over for the lists.
    player->club_team = elsewhere;
    EXPECT_EQ(club.find_team_of_player(player, true), main_team);
    player->national_team = nullptr;
    // With no national team on the person and no players listed in the nation's team, both ways
    // end without a result.
    EXPECT_EQ(nation.find_team_of_player(player, true), nullptr);
}

TEST_F(TWO_TEAM_CLUB_TEST, player_references_of_all_teams_are_appended)
{
    PERSON* first = new PERSON;
    PERSON* second = new PERSON;
    add_people({ first, second });
    main_team->get_players().add(STORED_REFERENCE(first));
    reserves->get_players().add(STORED_REFERENCE(second));
    reserves->get_players().add(STORED_REFERENCE(first));

    TYPED_LIST list;
    // A value that is already in the list shows that the references are appended and the list is
    // not cleared.
    list.add_value(TYPED_VALUE(int32_t(1)));
    // The answer is the number added, 3, and not the new size, 4, unlike collect_players. The
    // first player is listed in both teams and appears twice.
    EXPECT_EQ(club.collect_player_references(list), 3) << "team by team, as each team gives them";
    ASSERT_EQ(list.get_count(), 4);
    // Index 0 is the number put in beforehand and index 1 the main team's player, so the reserves
    // begin at index 2.
    EXPECT_TRUE(holds_reference_to(list, 2, *second));
    EXPECT_EQ(club.add_player_references(list), 3);
}

TEST_F(TWO_TEAM_CLUB_TEST, person_references_are_collected_once_each)
{
    PERSON* coach = new PERSON;
    PERSON* physio = new PERSON;
    add_people({ coach, physio });
    // The coach is entered three times, as staff of both teams and as physiotherapist of the
    // reserves. The physio is entered once.
    main_team->get_staff().add(STORED_REFERENCE(coach));
    main_team->get_physiotherapists().add(STORED_REFERENCE(physio));
    reserves->get_staff().add(STORED_REFERENCE(coach));
    reserves->get_physiotherapists().add(STORED_REFERENCE(coach));

    TYPED_LIST list;
    list.add_value(TYPED_VALUE(int32_t(5)));
    // Four entries give two new references. The check for repeats looks at the list itself, which
    // is why the second call further down adds nothing.
    EXPECT_EQ(club.collect_person_references(list), 2);
    ASSERT_EQ(list.get_count(), 3);
    EXPECT_TRUE(holds_reference_to(list, 1, *coach));
    EXPECT_TRUE(holds_reference_to(list, 2, *physio));
    EXPECT_EQ(club.collect_person_references(list), 0) << "nobody twice";
}

TEST(TYPED_VALUE_FINDER, matches_an_existing_equal_value_only)
{
    TYPED_VALUE seven(int32_t(7));
    TYPED_VALUE eight(int32_t(8));
    // The finder is given the address of a list slot, and the slot is a pointer to a value. An
    // empty slot has to be handled as no match.
    TYPED_VALUE* present = &seven;
    TYPED_VALUE* other = &eight;
    TYPED_VALUE* missing = nullptr;
    const TYPED_VALUE_FINDER finder(TYPED_VALUE(int32_t(7)));
    // The finder holds its own 7 and the slot points to another object, so it is the values that
    // are compared and not the addresses.
    EXPECT_TRUE(finder.matches(&present));
    EXPECT_FALSE(finder.matches(&other));
    EXPECT_FALSE(finder.matches(&missing));
}

TEST(TEAM_CONTAINER_DEFAULTS, a_new_container_is_empty_with_style_bytes_zero)
{
    // No body is read, so these are the values that the constructor sets. Blocks missing from
    // older files leave the same ones in place.
    TEST_CONTAINER container(CONTAINER_KIND_NATION);
    EXPECT_EQ(container.container_kind, CONTAINER_KIND_NATION);
    EXPECT_TRUE(container.name.is_empty());
    EXPECT_TRUE(container.name_copy.is_empty());
    EXPECT_EQ(container.get_team_count(), 0);
    EXPECT_EQ(container.attacking, 0);
    EXPECT_EQ(container.attacking_formation, 0);
    EXPECT_FALSE(container.allows_extra_teams());
    EXPECT_EQ(container.get_inherited_value(), 0);
    // The common container part has no way to add or remove a person and answers false, here even
    // with null arguments.
    EXPECT_FALSE(container.add_person(nullptr, 0, nullptr, nullptr, 0xFF, false));
    EXPECT_FALSE(container.remove_person(nullptr, 0, nullptr, true, true));
}

} // namespace
