/*
 * Pins down byte by byte how references to records travel in streams, and how a reader turns them
 * back into records. The stream's file flag picks the form: bare table indices in a file, an index
 * with a unique id or a whole sub-record in a message. Where an id is sent it decides over the
 * index, and a record found elsewhere may then be filed under the index sent, unless the database
 * keeps its indices or is reading peer input. The last tests write competitions, teams and persons
 * with one database registered and read them with that one or another, so registration has to come
 * before each side's calls.
 */
#include "database/code/references/sub_record_references.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/records/people/light_person_kinds.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

namespace {

// A stream as a database file is: references are bare table indices.
BYTES_STREAM& index_only(BYTES_STREAM& stream)
{
    // Reader and writer both look at this flag, so it has to be set before the first reference
    // passes through the stream, on the writing and the reading side alike.
    stream.get_flags().set(STREAM_FLAGS::IS_FILE);
    return stream;
}

} // namespace

TEST(INDEXED_REFERENCE, packs_index_and_unique_id_or_65535_alone)
{
    DATABASE_WITH_TABLES fresh;
    // Ids count up from 700, so the record at index 2 has id 702. The other tests rely on the same
    // rule to name records by id.
    fill_table(fresh.database.get_stage_name_table(), 3, 700);

    BYTES_STREAM stream;
    ASSERT_TRUE(pack_indexed_reference(fresh.database.get_stage_name_table()->get_record(2), stream));
    ASSERT_TRUE(pack_indexed_reference(nullptr, stream));
    TEST_RECORD outside(5); // never put in a table: index -1
    ASSERT_TRUE(pack_indexed_reference(&outside, stream));
    // The packed record takes six bytes and each none only two, with no id after it. The outside
    // record has a unique id of 5, but without a table index it goes out as none.
    EXPECT_EQ(stream.bytes, BYTE_BUILDER().u16(2).u32(702).u16(65535).u16(65535).bytes);
}

TEST(INDEXED_REFERENCE, unpacks_by_index_then_by_unique_id)
{
    struct CASE {
        const char* what;
        BYTES bytes;
        bool answer;
        int32_t expected_id; // -1: none
        bool filed_at_index; // the record found by id takes the index sent
    };
    // The table holds ids 500 to 503 at indices 0 to 3. For index 0 with id 503 the record at
    // index 0 is 500, so the id wins and record 3 is the answer. For index 1 with id 999 the call
    // fails instead of settling for 501.
    const CASE cases[] = {
        { "none", BYTE_BUILDER().u16(65535).bytes, true, -1, false },
        { "index and id agree", BYTE_BUILDER().u16(1).u32(501).bytes, true, 501, false },
        { "id found elsewhere", BYTE_BUILDER().u16(0).u32(503).bytes, true, 503, true },
        { "index beyond the table, id found", BYTE_BUILDER().u16(40).u32(502).bytes, true, 502, true },
        { "id nowhere: refused, not the record at the index", BYTE_BUILDER().u16(1).u32(999).bytes, false, -1,
            false },
        { "negative index", BYTE_BUILDER().u16(0x8000).u32(501).bytes, false, -1, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Unpacking can file a record under a new index, so each case starts from untouched
        // tables.
        DATABASE_WITH_TABLES fresh;
        DATABASE_TABLE_BASE* table = fresh.database.get_nation_table();
        fill_table(table, 4, 500);
        BYTES_STREAM stream(c.bytes);
        // Starting from a real record shows that a null result was put there by the call and is
        // not simply what the caller passed in.
        DATABASE_RECORD* out = table->get_record(3);
        EXPECT_EQ(unpack_indexed_reference(out, stream, table), c.answer);
        if (c.expected_id < 0) {
            EXPECT_EQ(out, nullptr);
            continue;
        }
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->get_unique_id(), c.expected_id);
        if (c.filed_at_index) {
            // Puts the index back together from its two bytes, low byte first: 40 and 0 give 40.
            // Filing works even there, beyond the four records of the main list.
            const int32_t sent = int32_t(c.bytes[0]) | (int32_t(c.bytes[1]) << 8);
            EXPECT_EQ(table->get_peer_record(sent), out);
            EXPECT_EQ(out->get_table_index(), sent);
            // Only the peer lookup and the record's own index change. Id 503 less 500 still finds
            // the record at position 3 of the main list.
            EXPECT_EQ(table->get_record(c.expected_id - 500), out) << "the main list keeps its order";
        }
    }
}

TEST(INDEXED_REFERENCE, keep_indices_leaves_a_record_found_by_id_where_it_is)
{
    DATABASE_WITH_TABLES fresh;
    DATABASE_TABLE_BASE* table = fresh.database.get_nation_table();
    fill_table(table, 4, 500);
    fresh.database.set_keep_indices(true);
    // The same bytes as the case of an id found elsewhere, where the record would be filed under
    // index 0. With indices kept it is still found but stays at 3, and the peer array stays empty.
    BYTES_STREAM stream(BYTE_BUILDER().u16(0).u32(503).bytes);
    DATABASE_RECORD* out = nullptr;
    ASSERT_TRUE(unpack_indexed_reference(out, stream, table));
    EXPECT_EQ(out, table->get_record(3));
    EXPECT_EQ(out->get_table_index(), 3);
    EXPECT_EQ(table->get_peer_count(), 0);
}

TEST(INDEXED_REFERENCE, a_peer_reference_only_finds_and_is_refused_without_a_box)
{
    // A box per hostile message would let a peer hold the program up, and
    // filing a peer's index would let it move records in the peer-index
    // arrays.
    REPORT_CAPTURE reports;
    DATABASE_WITH_TABLES fresh;
    DATABASE_TABLE_BASE* table = fresh.database.get_nation_table();
    fill_table(table, 4, 500);
    // Everything from here until the flag is cleared is treated as input from a peer.
    fresh.database.set_reading_peer_input(true);

    BYTES_STREAM elsewhere(BYTE_BUILDER().u16(0).u32(503).bytes);
    DATABASE_RECORD* out = nullptr;
    ASSERT_TRUE(unpack_indexed_reference(out, elsewhere, table));
    EXPECT_EQ(out, table->get_record(3));
    EXPECT_EQ(out->get_table_index(), 3);
    EXPECT_EQ(table->get_peer_count(), 0);

    BYTES_STREAM nowhere(BYTE_BUILDER().u16(1).u32(999).bytes);
    // The previous call left record 3 in out, so the null that follows shows a refusal also clears
    // the result.
    EXPECT_FALSE(unpack_indexed_reference(out, nowhere, table));
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(reports.boxes.empty());
    // The text is kept in the database in place of a box, so the caller can still learn why the
    // input was refused.
    EXPECT_STREQ(fresh.database.get_last_peer_error(), "Unrecognised team in unpack routine");

    // The same bytes without the flag raise exactly one box, which proves the silence above came
    // from the flag and not from the input.
    fresh.database.set_reading_peer_input(false);
    BYTES_STREAM local(BYTE_BUILDER().u16(1).u32(999).bytes);
    EXPECT_FALSE(unpack_indexed_reference(out, local, table));
    EXPECT_EQ(reports.count_of(u"Unrecognised team in unpack routine"), 1u);
}

TEST(INDEXED_REFERENCE, every_truncation_fails)
{
    DATABASE_WITH_TABLES fresh;
    DATABASE_TABLE_BASE* table = fresh.database.get_nation_table();
    fill_table(table, 2, 500);
    // Six bytes, of which every shorter prefix must fail. The first two alone already hold the
    // valid index 1, yet without the id they must not produce a record.
    const BYTES whole = BYTE_BUILDER().u16(1).u32(501).bytes;
    expect_every_prefix_refused(whole, [&](BYTES_STREAM& stream) {
        DATABASE_RECORD* out = nullptr;
        const bool answer = unpack_indexed_reference(out, stream, table);
        EXPECT_EQ(out, nullptr);
        return answer;
    });
}

TEST(INDEXED_REFERENCE, index_only_stream_carries_the_bare_index)
{
    DATABASE_WITH_TABLES fresh;
    DATABASE_TABLE_BASE* table = fresh.database.get_stage_name_table();
    fill_table(table, 3, 700);

    BYTES_STREAM written;
    index_only(written);
    ASSERT_TRUE(write_index_or_indexed_reference(table->get_record(2), written));
    ASSERT_TRUE(write_index_or_indexed_reference(nullptr, written));
    // Two bytes for each reference: the file form drops the id for a record, and none looks the
    // same as in a message.
    EXPECT_EQ(written.bytes, BYTE_BUILDER().u16(2).u16(65535).bytes);

    struct CASE {
        uint16_t index;
        bool answer;
        int32_t expected_id;
    };
    // With three records, index 3 is the first one beyond and is refused, while 65535 succeeds
    // with no record. Both 65535 and 0x8000 have the top bit set, so a reader has to recognise
    // none before it rejects negative indices.
    const CASE cases[] = { { 2, true, 702 }, { 65535, true, -1 }, { 3, false, -1 }, { 0x8000, false, -1 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.index);
        BYTES_STREAM stream(BYTE_BUILDER().u16(c.index).bytes);
        index_only(stream);
        DATABASE_RECORD* out = nullptr;
        EXPECT_EQ(read_index_or_indexed_reference(out, stream, table), c.answer);
        EXPECT_EQ(out ? out->get_unique_id() : -1, c.expected_id);
    }
}

// A continent travels in the byte-wide form of the same codec: a bare u8
// index in a file, the u8 index and the u32 unique id in a message; 255
// alone is none either way.
TEST(INDEXED_REFERENCE, a_continent_travels_in_the_byte_wide_form)
{
    REPORT_CAPTURE reports;
    DATABASE_WITH_TABLES fresh;
    DATABASE_TABLE_BASE* table = fresh.database.get_continent_table();
    fill_table(table, 3, 800);

    BYTES_STREAM file;
    index_only(file);
    BYTES_STREAM message;
    // Both streams get the same two calls, so any difference in their bytes comes from the file
    // flag alone.
    for (BYTES_STREAM* stream : { &file, &message }) {
        ASSERT_TRUE(write_continent_reference_in_message(table->get_record(2), *stream));
        ASSERT_TRUE(write_continent_reference_in_message(nullptr, *stream));
    }
    EXPECT_EQ(file.bytes, BYTE_BUILDER().u8(2).u8(255).bytes);
    // Six bytes: one for the index, four for the id, and the single 255. The file above needs two.
    EXPECT_EQ(message.bytes, BYTE_BUILDER().u8(2).u32(802).u8(255).bytes);

    struct CASE {
        const char* what;
        bool from_file;
        BYTES bytes;
        bool answer;
        int32_t expected_id; // -1: none
    };
    // The narrow form keeps the rules of the wide one: 0x80 is refused as negative although 255 is
    // none, and index 0 with id 802 yields 802. In the cut case only two of the id's four bytes
    // are present.
    const CASE cases[] = {
        { "file: an index", true, BYTE_BUILDER().u8(2).bytes, true, 802 },
        { "file: none", true, BYTE_BUILDER().u8(255).bytes, true, -1 },
        { "file: beyond the table", true, BYTE_BUILDER().u8(3).bytes, false, -1 },
        { "message: index and id agree", false, BYTE_BUILDER().u8(1).u32(801).bytes, true, 801 },
        { "message: the id found elsewhere", false, BYTE_BUILDER().u8(0).u32(802).bytes, true, 802 },
        { "message: none", false, BYTE_BUILDER().u8(255).bytes, true, -1 },
        { "message: an id no record has", false, BYTE_BUILDER().u8(1).u32(999).bytes, false, -1 },
        { "message: an index with its top bit set", false, BYTE_BUILDER().u8(0x80).u32(801).bytes, false, -1 },
        { "message: cut inside the id", false, BYTE_BUILDER().u8(1).u16(801).bytes, false, -1 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        BYTES_STREAM stream(c.bytes);
        if (c.from_file)
            index_only(stream);
        DATABASE_RECORD* out = table->get_record(0);
        EXPECT_EQ(read_continent_reference_in_message(out, stream), c.answer);
        EXPECT_EQ(out ? out->get_unique_id() : -1, c.expected_id);
    }
    // One box for the whole loop, from the id 999 that no record has. The other refusals do not
    // raise this text.
    EXPECT_EQ(reports.count_of(u"Unrecognised team in unpack routine"), 1u);
}

namespace {

// The records the forms name: competitions 300 and 301 (type 4, with its
// names), the club 500 and teams 400, 401 and the club's team 402, and
// persons 600 and 601.
void add_sub_record_targets(DATABASE& database)
{
    // Append order fixes the indices the expected bytes rely on: competition 301 gets index 1, and
    // further down team 402 gets index 2 and person 601 index 1.
    for (int32_t i = 0; i < 2; ++i) {
        COMP* comp = new COMP;
        comp->set_unique_id(300 + i);
        comp->type = uint8_t(i == 1 ? 4 : 0);
        comp->group_number = 3;
        comp->set_name(STRING("Premier League"), 0);
        comp->set_short_name(STRING("Premier"), 0);
        database.get_comp_table()->append_record(comp);
    }
    CLUB* club = append_with_id<CLUB>(database.get_club_table(), 500);
    for (int32_t i = 0; i < 2; ++i)
        append_with_id<TEAM_BASE>(database.get_team_table(), 400 + i);
    // Constructed with type 2 and the club as its container, which is what makes the full form
    // carry the club's index and id.
    TEAM_BASE* club_team = new TEAM_BASE(2, club, 0);
    club_team->set_unique_id(402);
    database.get_team_table()->append_record(club_team);
    for (int32_t i = 0; i < 2; ++i) {
        CLIENT_PERSON* person = new CLIENT_PERSON(0, STRING("Jo"), STRING(i ? "Bloggs" : "Soap"), STRING(), nullptr);
        person->set_unique_id(600 + i);
        database.get_person_table()->append_record(person);
    }
}

// The club's team in full: index, id, type, flag 255, container kind 50,
// the club's index and id.
BYTES full_club_team()
{
    // These numbers mirror add_sub_record_targets: the team is third in its table, hence index 2,
    // and the club is first in its own, hence 0. Reordering the records there changes these bytes.
    return BYTE_BUILDER().u32(2).u32(402).u8(2).u8(255).u8(50).u32(0).u32(500).bytes;
}

} // namespace

TEST(SUB_RECORD_REFERENCES, files_carry_bare_indices_and_take_a_full_team)
{
    DATABASE_WITH_TABLES fresh;
    DATABASE& database = fresh.database;
    // The competition, team and person calls take no database or table, so they work on the
    // registered one.
    register_process(&database);
    add_sub_record_targets(database);

    BYTES_STREAM file;
    index_only(file);
    ASSERT_TRUE(write_comp_reference_in_message(database.get_comp_table()->get_record(1), file));
    ASSERT_TRUE(write_comp_reference_in_message(nullptr, file));
    ASSERT_TRUE(write_team_reference_in_message(database.get_team_table()->get_record(2), file));
    ASSERT_TRUE(write_team_reference_in_message(nullptr, file));
    ASSERT_TRUE(write_person_reference_in_message(database.get_person_table()->get_record(1), file));
    ASSERT_TRUE(write_person_reference_in_message(nullptr, file));
    // A team's kind byte comes before its index, a person's after it. A competition has no kind
    // byte and a narrower index, so its none is 65535 and not 0xFFFFFFFF.
    const BYTES expected = BYTE_BUILDER()
                               .u16(1) // competition: index
                               .u16(65535)
                               .u8(0).u32(2) // team: kind 0, index
                               .u8(0).u32(0xFFFFFFFF)
                               .u32(1).u8(0) // person: index, kind 0
                               .u32(0xFFFFFFFF).u8(0)
                               .bytes;
    EXPECT_EQ(file.bytes, expected);

    // A reader must go by the kind byte even in a file. The last entry sends index 0, where team
    // 400 sits, with id 402, and the id decides.
    BYTES_STREAM reading(BYTE_BUILDER()
                             .append(expected)
                             .u8(2).append(full_club_team()) // a full team, as another writer may put it
                             .u8(1).u32(0).u32(402)          // a team whose index moved, by its id
                             .bytes);
    index_only(reading);
    DATABASE_RECORD* out = nullptr;
    // The reads run in the order of the writes, and each starts where the last one stopped, so a
    // reader that takes a byte too many or too few breaks those after it.
    ASSERT_TRUE(read_comp_reference_in_message(out, reading));
    EXPECT_EQ(out, database.get_comp_table()->get_record(1));
    ASSERT_TRUE(read_comp_reference_in_message(out, reading));
    // out still held competition 301 from the read before, so none has to overwrite it.
    EXPECT_EQ(out, nullptr);
    ASSERT_TRUE(read_team_reference_in_message(out, reading));
    EXPECT_EQ(out, database.get_team_table()->get_record(2));
    ASSERT_TRUE(read_team_reference_in_message(out, reading));
    EXPECT_EQ(out, nullptr);
    ASSERT_TRUE(read_person_reference_in_message(out, reading));
    EXPECT_EQ(out, database.get_person_table()->get_record(1));
    ASSERT_TRUE(read_person_reference_in_message(out, reading));
    EXPECT_EQ(out, nullptr);
    ASSERT_TRUE(read_team_reference_in_message(out, reading));
    EXPECT_EQ(out, database.get_team_table()->get_record(2));
    ASSERT_TRUE(read_team_reference_in_message(out, reading));
    EXPECT_EQ(out, database.get_team_table()->get_record(2));

    // What names no record of the table is refused, never skipped over.
    struct REFUSED {
        const char* what;
        BYTES bytes;
        // Holding the reader in the case lets competitions and teams share one loop.
        bool (*reader)(DATABASE_RECORD*&, INPUT_STREAM&);
    };
    // The tables hold two competitions and three teams, so index 9 and index 3 both lie beyond.
    // The other two cases send index 0, which exists, with id 999, which does not, and the valid
    // index must not rescue them.
    const REFUSED refused[] = {
        { "a competition beyond the table", BYTE_BUILDER().u16(9).bytes, read_comp_reference_in_message },
        { "a team beyond the table", BYTE_BUILDER().u8(0).u32(3).bytes, read_team_reference_in_message },
        { "a team of an unknown id", BYTE_BUILDER().u8(1).u32(0).u32(999).bytes, read_team_reference_in_message },
        { "a full team of an unknown id", BYTE_BUILDER().u8(2).u32(0).u32(999).u8(0).u8(255).u8(1).u16(0xFFFF).bytes,
            read_team_reference_in_message },
    };
    for (const REFUSED& r : refused) {
        SCOPED_TRACE(r.what);
        REPORT_CAPTURE reports;
        BYTES_STREAM stream(r.bytes);
        index_only(stream);
        DATABASE_RECORD* result = nullptr;
        EXPECT_FALSE(r.reader(result, stream));
        EXPECT_EQ(result, nullptr);
    }
}

TEST(SUB_RECORD_REFERENCES, a_server_sends_them_in_full_and_a_client_of_this_program_takes_them)
{
    DATABASE server;
    server.create_tables();
    add_sub_record_targets(server);
    DATABASE client;
    client.create_tables();
    client.set_server(false);
    // The client starts with this club and no competitions, teams or persons, so those have to be
    // built from the message. The club must be there beforehand, because the team names its
    // container by index and id only.
    CLUB* club = append_with_id<CLUB>(client.get_club_table(), 500);

    // The writers run as the server: its records are the ones looked up, and its role shows in the
    // message as the byte after the competition's type.
    register_process(&server);
    BYTES_STREAM message;
    ASSERT_TRUE(write_comp_reference_in_message(server.get_comp_table()->get_record(1), message));
    ASSERT_TRUE(write_team_reference_in_message(server.get_team_table()->get_record(2), message));
    ASSERT_TRUE(write_person_reference_in_message(server.get_person_table()->get_record(1), message));
    // The names are spelled out because the receiver may not have the record yet. Nation and
    // continent are the none values of the wide and narrow indexed forms, and the 3 is the group
    // number set on the competition.
    const BYTES expected = BYTE_BUILDER()
                               // competition: index, type 4, from a server, id, no nation,
                               // no continent, group byte, the two names
                               .u16(1).u8(4).u8(1).u32(301).u16(0xFFFF).u8(0xFF).u8(3)
                               .text("Premier League").text("Premier")
                               .append(full_club_team())
                               // person: index, kind 16 with its id, the names, no nick
                               // names, the last byte
                               .u32(1).u8(20).u32(601).text("Jo").text("Bloggs").text("").u8(0).u8(0)
                               .bytes;
    EXPECT_EQ(message.bytes, expected);

    // Switches sides before reading. Without it the records would be resolved in the server's
    // tables, where they already exist.
    register_process(&client);
    BYTES_STREAM reading(expected);
    DATABASE_RECORD* out = nullptr;
    ASSERT_TRUE(read_comp_reference_in_message(out, reading));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->get_unique_id(), 301);
    EXPECT_EQ(text_of(record_as<COMP>(out)->get_name()), u"Premier League");
    // The competition can be looked up by the server's index 1, although the client's own table
    // was empty before the read.
    EXPECT_EQ(client.get_comp_table()->get_peer_record(1), out);
    ASSERT_TRUE(read_team_reference_in_message(out, reading));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->get_unique_id(), 402);
    // The container is the client's own club object, found through the id 500 in the message, and
    // not the server's.
    EXPECT_EQ(record_as<TEAM_BASE>(out)->get_container(), club);
    ASSERT_TRUE(read_person_reference_in_message(out, reading));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->get_unique_id(), 601);
    // The person stands at the index sent, 1, in the main list, although no other person was added
    // to the client.
    EXPECT_EQ(client.get_person_table()->get_record(1), out);
    // The cursor at the very end shows that the three readers together took every byte, including
    // the person's last one.
    EXPECT_EQ(reading.cursor, expected.size());
}
