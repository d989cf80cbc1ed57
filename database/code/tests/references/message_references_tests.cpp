/*
 * Checks how references to records are written, read back and looked up. A reference in a file is
 * the table index alone, in a message the index and then the id, and a none index of all one bits
 * has nothing after it. The message reader wants a peer entry or table record with the id sent,
 * and a client reading its own program's input may file that record under the sender's index. The
 * server flag, the peer input flag and the peer array all live in the fixture's database, so tests
 * set them before each read that depends on them.
 */
#include "database/code/references/message_references.h"

#include "database/code/database.h"
#include "database/code/references/database_record_reference.h"
#include "database/code/database_table.h"
#include "database/code/records/competitions/fixture_record.h"
#include "database/code/record_types.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "tqos/system/stream.h"
#include "tqos/text/date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// The flag picks the form: with IS_FILE set, the same writer or reader handles the index alone,
// without it the index and the id.
BYTES_STREAM file_stream(const BYTES& bytes = BYTES())
{
    BYTES_STREAM stream(bytes);
    stream.get_flags().set(STREAM_FLAGS::IS_FILE, /*on=*/true);
    return stream;
}

// A database with tables; the club table holds test records of the ids
// given, at positions 0, 1, 2 ...
class SENT_REFERENCES : public ::testing::Test {
protected:
    // The tables must exist before clubs() is called, since it dereferences what get_club_table()
    // returns.
    void SetUp() override { database.create_tables(); }

    DATABASE_TABLE_BASE& clubs() { return *database.get_club_table(); }
    using READER = bool (*)(DATABASE&, DATABASE_RECORD*&, INPUT_STREAM&, DATABASE_TABLE_BASE*);
    // Reads a club reference with `read`: what it answers and the id of
    // the club it finds (-99 for none).
    void expect_reading(READER read, BYTES_STREAM& stream, bool result, int32_t found_id)
    {
        DATABASE_RECORD* out = nullptr;
        EXPECT_EQ(read(database, out, stream, &clubs()), result);
        // Works as a mark for none only while no test gives a club the id -99.
        EXPECT_EQ(out ? out->get_unique_id() : -99, found_id);
    }
    void fill_clubs(std::initializer_list<int32_t> ids)
    {
        for (int32_t id : ids) {
            TEST_RECORD* record = make_record(id);
            record->record_type = RECORD_TYPE_CLUB;
            clubs().append_record(record);
        }
    }

    DATABASE database;
    REPORT_CAPTURE reports;
};

} // namespace

// [SECTION] Writers

TEST(RECORD_REFERENCE_WRITERS, write_each_width_in_file_and_message_form)
{
    // Index 5 and the id's bytes have no value in common, so the expected bytes show which field
    // each came from. The id goes out low byte first, as 4, 3, 2, 1.
    TEST_RECORD record(0x01020304);
    record.set_table_index(5);
    using WRITER = bool (*)(const DATABASE_RECORD*, OUTPUT_STREAM&);
    struct CASE {
        const char* name;
        WRITER writer;
        bool file;
        const DATABASE_RECORD* record;
        BYTES expected;
    };
    // The template argument sets the width of the index only; the id stays four bytes, so the
    // short message form takes 2 + 4 = 6. A null record writes the none index and no id.
    // write_record_index_and_id writes the id even to a file stream.
    const CASE cases[] = {
        { "long file", write_record_reference<uint32_t>, true, &record, { 5, 0, 0, 0 } },
        { "long file none", write_record_reference<uint32_t>, true, nullptr, { 0xFF, 0xFF, 0xFF, 0xFF } },
        { "long message", write_record_reference<uint32_t>, false, &record, { 5, 0, 0, 0, 4, 3, 2, 1 } },
        { "long message none", write_record_reference<uint32_t>, false, nullptr, { 0xFF, 0xFF, 0xFF, 0xFF } },
        { "short file", write_record_reference<uint16_t>, true, &record, { 5, 0 } },
        { "short message", write_record_reference<uint16_t>, false, &record, { 5, 0, 4, 3, 2, 1 } },
        { "short message none", write_record_reference<uint16_t>, false, nullptr, { 0xFF, 0xFF } },
        { "byte file", write_record_reference<uint8_t>, true, &record, { 5 } },
        { "byte message", write_record_reference<uint8_t>, false, &record, { 5, 4, 3, 2, 1 } },
        { "byte none", write_record_reference<uint8_t>, false, nullptr, { 0xFF } },
        { "index and id on a file", write_record_index_and_id<uint32_t>, true, &record, { 5, 0, 0, 0, 4, 3, 2, 1 } },
    };
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.name);
        BYTES_STREAM stream = one.file ? file_stream() : BYTES_STREAM();
        EXPECT_TRUE(one.writer(one.record, stream));
        EXPECT_EQ(stream.bytes, one.expected);
        // A stream that takes nothing fails the write.
        BYTES_STREAM full = one.file ? file_stream() : BYTES_STREAM();
        full.write_limit = 0;
        EXPECT_FALSE(one.writer(one.record, full));
    }
}

// [SECTION] Message-form readers

TEST_F(SENT_REFERENCES, an_index_and_its_id_find_the_record)
{
    fill_clubs({ 10, 20, 30 });
    // Id 20 does stand at index 1, so index and id agree and no warning is raised.
    BYTES_STREAM stream(BYTE_BUILDER().u32(1).u32(20).bytes);
    DATABASE_RECORD* out = nullptr;
    EXPECT_TRUE(unpack_record_by_index_and_id<uint32_t>(database, out, stream, &clubs()));
    EXPECT_EQ(out, clubs().get_record(1));
    EXPECT_TRUE(reports.boxes.empty());

    BYTES_STREAM none(BYTE_BUILDER().u32(0xFFFFFFFF).u32(20).bytes);
    // Starts on a real record, so the null expected below shows that the reader cleared it. None
    // is a valid answer, hence the true result.
    out = clubs().get_record(0);
    EXPECT_TRUE(unpack_record_by_index_and_id<uint32_t>(database, out, none, &clubs()));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(none.cursor, 4u) << "nothing follows the none index";
}

TEST_F(SENT_REFERENCES, a_record_found_by_id_is_filed_at_the_sender_index_only_on_a_local_client)
{
    // Ten clubs put id 100 at index 9, while the message names index 5, where id 60 stands. The
    // two disagree, and the id decides which record is meant.
    fill_clubs({ 10, 20, 30, 40, 50, 60, 70, 80, 90, 100 });
    DATABASE_RECORD* tenth = clubs().get_record(9);
    const BYTES sent = BYTE_BUILDER().u32(5).u32(100).bytes;
    struct CASE {
        const char* name;
        bool server;
        bool from_peer;
        bool filed;
    };
    const CASE cases[] = {
        { "client, own process", false, false, true },
        { "server", true, false, false },
        { "client, peer", false, true, false },
    };
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.name);
        // Filing changes both the peer array and the record's own index, from 9 to 5. Both are put
        // back here, or the next case would start from that state.
        clubs().clear_peer_records();
        tenth->set_table_index(9);
        // Filing needs both flags off. Either one set still lets the record be found, but it is
        // not filed.
        database.set_server(one.server);
        database.set_reading_peer_input(one.from_peer);
        BYTES_STREAM stream(sent);
        DATABASE_RECORD* out = nullptr;
        EXPECT_TRUE(unpack_record_by_index_and_id<uint32_t>(database, out, stream, &clubs()));
        EXPECT_EQ(out, tenth);
        EXPECT_EQ(clubs().get_record(9), tenth) << "the main array is not touched";
        EXPECT_EQ(clubs().get_record(5)->get_unique_id(), 60);
        if (one.filed) {
            EXPECT_EQ(clubs().get_peer_record(5), tenth);
            EXPECT_EQ(tenth->get_table_index(), 5);
        } else {
            EXPECT_EQ(clubs().get_peer_count(), 0);
            EXPECT_EQ(tenth->get_table_index(), 9);
        }
    }
    EXPECT_TRUE(reports.boxes.empty());
}

TEST_F(SENT_REFERENCES, an_unknown_id_or_an_index_beyond_the_table_is_refused_with_a_warning)
{
    fill_clubs({ 10, 20, 30 });
    struct CASE {
        const char* name;
        BYTES bytes;
        size_t warnings;
    };
    // A complete reference that fits nothing warns once. With three clubs, index 3 is the first
    // past the end and is refused even though id 30 exists. A negative index and input that ends
    // early fail without a warning.
    const CASE cases[] = {
        { "id no record has", BYTE_BUILDER().u32(1).u32(999).bytes, 1 },
        { "index beyond the table, id known", BYTE_BUILDER().u32(3).u32(30).bytes, 1 },
        { "huge index", BYTE_BUILDER().u32(0x7FFFFFFE).u32(10).bytes, 1 },
        { "negative index", BYTE_BUILDER().u32(0x80000000).u32(10).bytes, 0 },
        { "cut in the id", BYTE_BUILDER().u32(1).u16(20).bytes, 0 },
        { "cut in the index", BYTE_BUILDER().u16(1).bytes, 0 },
        { "empty", BYTES(), 0 },
    };
    for (bool server : { true, false }) {
        database.set_server(server);
        for (const CASE& one : cases) {
            SCOPED_TRACE(testing::Message() << one.name << (server ? " on a server" : " on a client"));
            reports.boxes.clear();
            BYTES_STREAM stream(one.bytes);
            // Starts on a record, so a reader that left it alone on failure would be caught, also
            // on cut or empty input.
            DATABASE_RECORD* out = clubs().get_record(0);
            EXPECT_FALSE(unpack_record_by_index_and_id<uint32_t>(database, out, stream, &clubs()));
            EXPECT_EQ(out, nullptr) << "never the record that stands at the index";
            EXPECT_EQ(reports.count_of(u"Unrecognised team in unpack routine")
                    + reports.count_of(u"Unrecognised record index in unpack routine"),
                one.warnings);
            EXPECT_EQ(clubs().get_peer_count(), 0);
        }
    }
}

TEST_F(SENT_REFERENCES, a_peer_reference_is_refused_without_a_box_and_its_reason_kept)
{
    // A box per hostile message would let a peer hold the program up: a
    // peer's refusal is kept, this program's own is a warning.
    fill_clubs({ 10, 20, 30 });
    struct CASE {
        const char* name;
        BYTES bytes;
        const char* reason;
    };
    const CASE cases[] = {
        { "id no record has", BYTE_BUILDER().u32(1).u32(999).bytes, "Unrecognised team in unpack routine" },
        { "index beyond the table", BYTE_BUILDER().u32(3).u32(30).bytes, "Unrecognised record index in unpack routine" },
    };
    database.set_server(false);
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.name);
        reports.boxes.clear();
        // The same bytes are read twice with only this flag changed: first the reason goes to
        // get_last_peer_error(), then into one box.
        database.set_reading_peer_input(true);
        BYTES_STREAM from_peer(one.bytes);
        DATABASE_RECORD* out = nullptr;
        EXPECT_FALSE(unpack_record_by_index_and_id<uint32_t>(database, out, from_peer, &clubs()));
        EXPECT_EQ(out, nullptr);
        EXPECT_TRUE(reports.boxes.empty());
        EXPECT_STREQ(database.get_last_peer_error(), one.reason);

        database.set_reading_peer_input(false);
        BYTES_STREAM local(one.bytes);
        EXPECT_FALSE(unpack_record_by_index_and_id<uint32_t>(database, out, local, &clubs()));
        ASSERT_EQ(reports.boxes.size(), 1u);
        // The reason is plain ASCII, so widening it char by char gives the UTF-16 text of the box.
        EXPECT_EQ(reports.boxes[0].text, std::u16string(one.reason, one.reason + std::strlen(one.reason)));
    }
}

// A narrow index is read as signed: byte 0x80 is -128 and refused, byte 0xFF is -1 and means none.
// The refusal comes only after the id has been read, so the cursor stands at 1 + 4 = 5, past the
// whole reference. None stops at 1, because no id belongs to it.
TEST_F(SENT_REFERENCES, narrow_readers_refuse_a_negative_index_after_its_id)
{
    fill_clubs({ 10, 20 });
    const READER short_form = unpack_record_by_index_and_id<uint16_t>;
    const READER byte_form = unpack_record_by_index_and_id<uint8_t>;
    struct CASE {
        const char* name;
        READER reader;
        BYTES bytes;
        bool result;
        int32_t found_id;
        size_t read;
    };
    const CASE cases[] = {
        { "byte 0x80", byte_form, BYTE_BUILDER().u8(0x80).u32(10).bytes, false, -99, 5 },
        { "byte 0xFE", byte_form, BYTE_BUILDER().u8(0xFE).u32(10).bytes, false, -99, 5 },
        { "byte none", byte_form, BYTE_BUILDER().u8(0xFF).u32(10).bytes, true, -99, 1 },
        { "byte 1", byte_form, BYTE_BUILDER().u8(1).u32(20).bytes, true, 20, 5 },
        { "short 0x8000", short_form, BYTE_BUILDER().u16(0x8000).u32(10).bytes, false, -99, 6 },
        { "short none", short_form, BYTE_BUILDER().u16(0xFFFF).u32(10).bytes, true, -99, 2 },
        { "short 0", short_form, BYTE_BUILDER().u16(0).u32(10).bytes, true, 10, 6 },
        { "short 0, wrong id", short_form, BYTE_BUILDER().u16(0).u32(11).bytes, false, -99, 6 },
    };
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.name);
        BYTES_STREAM stream(one.bytes);
        expect_reading(one.reader, stream, one.result, one.found_id);
        EXPECT_EQ(stream.cursor, one.read);
    }
}

TEST_F(SENT_REFERENCES, a_peer_entry_with_the_id_wins_and_one_with_another_id_falls_through)
{
    // The main table has id 10 at index 0 and the peer array id 77. Reading (0, 77) must give the
    // peer entry; reading (0, 10) must pass over it and give the table's record.
    fill_clubs({ 10, 20 });
    TEST_RECORD mirrored(77);
    database.set_server(false);
    clubs().set_peer_record(&mirrored, 0);

    BYTES_STREAM peer(BYTE_BUILDER().u32(0).u32(77).bytes);
    DATABASE_RECORD* out = nullptr;
    EXPECT_TRUE(unpack_record_by_index_and_id<uint32_t>(database, out, peer, &clubs()));
    EXPECT_EQ(out, &mirrored);

    BYTES_STREAM main(BYTE_BUILDER().u32(0).u32(10).bytes);
    EXPECT_TRUE(unpack_record_by_index_and_id<uint32_t>(database, out, main, &clubs()));
    EXPECT_EQ(out, clubs().get_record(0));
    // mirrored is destroyed at the end of this function, before the fixture's database, so the
    // peer array must let go of its address first.
    clubs().clear_peer_records();
}

// [SECTION] File-form readers

TEST_F(SENT_REFERENCES, file_readers_take_the_index_alone_and_refuse_what_the_table_cannot_hold)
{
    // A file has no id to check the index against, so the range decides: with two clubs, 0 and 1
    // are found, -1 is none and succeeds, 2 and -2 fail.
    fill_clubs({ 10, 20 });
    const READER long_form = read_record_reference<uint32_t>;
    const READER short_form = read_record_reference<uint16_t>;
    const READER byte_form = read_record_reference<uint8_t>;
    struct CASE {
        const char* name;
        READER reader;
        BYTES bytes;
        bool result;
        int32_t found_id;
    };
    const CASE cases[] = {
        { "long 1", long_form, BYTE_BUILDER().u32(1).bytes, true, 20 },
        { "long none", long_form, BYTE_BUILDER().u32(0xFFFFFFFF).bytes, true, -99 },
        { "long -2", long_form, BYTE_BUILDER().u32(0xFFFFFFFE).bytes, false, -99 },
        { "long count", long_form, BYTE_BUILDER().u32(2).bytes, false, -99 },
        { "short 0", short_form, BYTE_BUILDER().u16(0).bytes, true, 10 },
        { "short 0x8000", short_form, BYTE_BUILDER().u16(0x8000).bytes, false, -99 },
        { "short none", short_form, BYTE_BUILDER().u16(0xFFFF).bytes, true, -99 },
        { "byte 0x80", byte_form, BYTE_BUILDER().u8(0x80).bytes, false, -99 },
        { "byte none", byte_form, BYTE_BUILDER().u8(0xFF).bytes, true, -99 },
        { "byte cut", byte_form, BYTES(), false, -99 },
        { "long cut", long_form, BYTE_BUILDER().u16(1).bytes, false, -99 },
    };
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.name);
        BYTES_STREAM stream = file_stream(one.bytes);
        expect_reading(one.reader, stream, one.result, one.found_id);
    }
}

// Three widths share one stream, so a reader that takes a byte too many or too few upsets those
// after it. The file form is 4 + 2 + 1 = 7 bytes, the message form 8 + 2 + 5 = 15, the none
// reference having no id.
TEST_F(SENT_REFERENCES, references_written_read_back_in_both_forms)
{
    fill_clubs({ 10, 20, 30 });
    for (bool file : { true, false }) {
        SCOPED_TRACE(file ? "file" : "message");
        BYTES_STREAM out = file ? file_stream() : BYTES_STREAM();
        ASSERT_TRUE(write_record_reference<uint32_t>(clubs().get_record(2), out));
        ASSERT_TRUE(write_record_reference<uint16_t>(nullptr, out));
        ASSERT_TRUE(write_record_reference<uint8_t>(clubs().get_record(1), out));
        BYTES_STREAM in = file ? file_stream(out.bytes) : BYTES_STREAM(out.bytes);
        DATABASE_RECORD* a = nullptr;
        // Set to a record beforehand, so the null expected later must come from reading the none
        // reference.
        DATABASE_RECORD* b = clubs().get_record(0);
        DATABASE_RECORD* c = nullptr;
        EXPECT_TRUE(read_record_reference<uint32_t>(database, a, in, &clubs()));
        EXPECT_TRUE(read_record_reference<uint16_t>(database, b, in, &clubs()));
        EXPECT_TRUE(read_record_reference<uint8_t>(database, c, in, &clubs()));
        EXPECT_EQ(a, clubs().get_record(2));
        EXPECT_EQ(b, nullptr);
        EXPECT_EQ(c, clubs().get_record(1));
        EXPECT_EQ(in.cursor, out.bytes.size());
    }
}

// [SECTION] Lookups by a sender's index and packed references

TEST_F(SENT_REFERENCES, an_index_inside_the_peer_array_answers_its_entry_even_when_empty)
{
    fill_clubs({ 10, 20, 30 });
    TEST_RECORD mirrored(77);
    // Setting entry 1 makes the peer array two long, with entry 0 empty. An index inside that
    // length is answered from the peer array, so 0 gives null. Index 2 lies past it and falls back
    // to the main table; 3 and the negatives lie outside both.
    clubs().set_peer_record(&mirrored, 1);
    EXPECT_EQ(record_by_sender_index(&clubs(), 1), &mirrored);
    EXPECT_EQ(record_by_sender_index(&clubs(), 0), nullptr)
        << "an empty peer entry, though the table has a record there";
    EXPECT_EQ(record_by_sender_index(&clubs(), 2), clubs().get_record(2));
    EXPECT_EQ(record_by_sender_index(&clubs(), 3), nullptr);
    EXPECT_EQ(record_by_sender_index(&clubs(), -1), nullptr);
    EXPECT_EQ(record_by_sender_index(&clubs(), -5), nullptr);
    clubs().clear_peer_records();
    EXPECT_EQ(record_by_sender_index(database.get_game_record_table(), 0), database.get_game_record());
    EXPECT_TRUE(reports.boxes.empty()) << "a bad index is no report";
}

TEST_F(SENT_REFERENCES, a_packed_reference_finds_only_what_its_type_and_index_name)
{
    fill_clubs({ 10, 20 });
    TEST_RECORD* city = make_record(5);
    database.get_city_table()->append_record(city);
    struct CASE {
        const char* name;
        uint32_t packed;
        const DATABASE_RECORD* expected;
    };
    // The top byte is the type and the low 23 bits the index, so 0x03000001 is club 1 and
    // 0x2C000000 the game. Name types and types such as 4, 46 and 200 answer null, just like an
    // index out of range.
    const CASE cases[] = {
        { "none", 0xFF7FFFFF, nullptr },
        { "club 1", 0x03000001, clubs().get_record(1) },
        { "club beyond", 0x03000002, nullptr },
        { "club, index none", 0x037FFFFF, nullptr },
        { "city 0", 0x02000000, city },
        { "first names", 0x0F000000, nullptr },
        { "second names", 0x10000000, nullptr },
        { "common names", 0x11000000, nullptr },
        { "type 4", 0x04000000, nullptr },
        { "type 46", 0x2E000000, nullptr },
        { "type 200", 0xC8000000, nullptr },
        { "game", 0x2C000000, database.get_game_record() },
        { "fixture of no team", 0x2B7FFFFF, nullptr },
        { "fixture of club 0", 0x2B000000, nullptr },
    };
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.name);
        DATABASE_RECORD_REFERENCE reference;
        reference.set_packed(one.packed);
        EXPECT_EQ(find_by_packed_id(database, reference), one.expected);
    }
    // A fixture reference carrying a date still finds none: a reference
    // never makes a fixture.
    const DATABASE_RECORD_REFERENCE fixture(RECORD_TYPE_FIXTURE, 0, TYPED_VALUE(TQ_DATE(10, 2004, 0)));
    EXPECT_EQ(find_by_packed_id(database, fixture), nullptr);
    // A lookup that made the fixture on demand would show here as a count of 1.
    EXPECT_EQ(database.get_fixture_table()->get_count(), 0);
}
