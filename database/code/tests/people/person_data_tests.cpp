/*
 * Pins down the byte layout of the PERSON_DATA, PLAYING_DATA and NON_PLAYING_DATA records as they
 * are read into the database tables and written back. Bytes go in through read_record, which
 * leaves a record that was read with its table, and come out through written. The server form
 * holds the record's values and then an identity of eight bytes, while the client form leaves the
 * values out. Writers put a class byte in front that the readers do not expect, so the round trips
 * drop it in between. The tag tests need no database.
 */
#include "database/code/records/people/person_data.h"

#include "database/code/records/people/base_playing_data.h"
#include "database/code/database.h"
#include "database/code/record_types.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"
#include "tqos/properties/four_char_code.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Packs four characters with the first in the highest byte, so "goal" becomes 0x676F616C. Going
// through uint8_t first keeps a negative char from spreading its sign over the higher bytes. The
// tag must have at least four characters.
uint32_t code_of(const char* tag)
{
    return uint32_t(uint8_t(tag[0])) << 24 | uint32_t(uint8_t(tag[1])) << 16 | uint32_t(uint8_t(tag[2])) << 8
        | uint32_t(uint8_t(tag[3]));
}

// u32 table index, u32 unique id, little-endian.
BYTES identity_bytes(uint32_t index, uint32_t id)
{
    // The id 7001 is 0x1B59 and becomes 59 1B 00 00.
    return { uint8_t(index), uint8_t(index >> 8), uint8_t(index >> 16), uint8_t(index >> 24), uint8_t(id),
        uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24) };
}

// A database with its tables, for the readers to put their records into.
class DATA_RECORD_TEST : public DATABASE_TABLES_TEST {
protected:
    // Reads one record of class R from the bytes into table position
    // `position`; answers the reader's answer. A record that failed is
    // deleted here (no table took it).
    template <typename R>
    bool read_record(const BYTES& bytes, bool server, int32_t position, R** out = nullptr)
    {
        BYTES_STREAM stream(bytes);
        R* record = new R;
        // The position decides where the record lands, not the index in the bytes: a PLAYING_DATA
        // test below sends index 0 with position 1 and finds the record at 1.
        const bool read = read_placed(*record, stream, RECORD_PARTS::WHOLE, &database, 0, position, record_file(server));
        if (!read) {
            delete record;
            record = nullptr;
        }
        // After a failed read the caller gets null and not a pointer to the deleted record.
        if (out)
            *out = record;
        return read;
    }

    template <typename R>
    static BYTES written(const R& record, bool server)
    {
        BYTES_STREAM stream;
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        // OMITTED asks for no class byte, yet these records write one all the same, as the tests
        // below expect.
        EXPECT_TRUE(write_record(record, stream, CLASS_BYTE_USE::OMITTED, record_file(server)));
        return stream.bytes;
    }
};

} // namespace

// [SECTION] PERSON_DATA

using PERSON_DATA_RECORD = DATA_RECORD_TEST;

TEST_F(PERSON_DATA_RECORD, reads_the_eight_signed_bytes_then_the_identity)
{
    // The server form as the loader meets it after the class byte.
    const BYTES body = concatenated({ { 20, 19, 0xFF, 1, 2, 3, 0x80, 7 }, identity_bytes(2, 7001) });
    PERSON_DATA* record = nullptr;
    ASSERT_TRUE(read_record(body, true, 2, &record));

    EXPECT_EQ(record->adaptability, 20);
    EXPECT_EQ(record->ambition, 19);
    // The bytes are signed, so 0xFF reads as -1 and, further down, 0x80 as -128.
    EXPECT_EQ(record->loyalty, -1);
    EXPECT_EQ(record->pressure, 1);
    EXPECT_EQ(record->professionalism, 2);
    EXPECT_EQ(record->sportsmanship, 3);
    EXPECT_EQ(record->temperament, -128);
    EXPECT_EQ(record->controversy, 7);
    EXPECT_EQ(record->get_unique_id(), 7001);
    EXPECT_EQ(record->get_table_index(), 2);
    EXPECT_EQ(database.get_person_data_table()->get_record(2), record);
    // Reading an id moves the database's next free id past it, so a new record cannot be given
    // 7001 again.
    EXPECT_EQ(database.get_next_unique_id(), 7002);
}

TEST_F(PERSON_DATA_RECORD, writes_the_class_byte_whatever_the_flag_says)
{
    PERSON_DATA record;
    record.set_unique_id(0x01020304);
    record.set_table_index(5);
    record.loyalty = -2;
    record.controversy = 9;

    // The class byte comes first, so loyalty, the third value, stands at index 3: -2 is 0xFE.
    const BYTES expected_server = concatenated({ { 0, 0, 0, 0xFE, 0, 0, 0, 0, 9 }, identity_bytes(5, 0x01020304) });
    EXPECT_EQ(written(record, true), expected_server);
    BYTES_STREAM with_flag;
    ASSERT_TRUE(write_record(record, with_flag, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
    EXPECT_EQ(with_flag.bytes, expected_server);

    // The client form: the class byte and the identity only.
    EXPECT_EQ(written(record, false), concatenated({ { 0 }, identity_bytes(5, 0x01020304) }));
}

TEST_F(PERSON_DATA_RECORD, round_trips_through_its_writer)
{
    PERSON_DATA original;
    original.set_unique_id(44);
    for (int32_t field = 0; field < PERSON_DATA::FIELD_COUNT; ++field)
        original.set_value(field, int8_t(field * 17 - 60));
    BYTES bytes = written(original, true);
    ASSERT_EQ(bytes.front(), 0); // the loader's class byte
    // The reader starts after the class byte; left in place, it would shift every value by one.
    bytes.erase(bytes.begin());

    PERSON_DATA* copy = nullptr;
    ASSERT_TRUE(read_record(bytes, true, 0, &copy));
    for (int32_t field = 0; field < PERSON_DATA::FIELD_COUNT; ++field)
        EXPECT_EQ(copy->get_value(field), original.get_value(field)) << field;
    EXPECT_EQ(copy->get_unique_id(), 44);
}

TEST_F(PERSON_DATA_RECORD, the_client_form_reads_only_the_identity)
{
    PERSON_DATA* record = nullptr;
    ASSERT_TRUE(read_record(identity_bytes(0, 12), false, 0, &record));
    EXPECT_EQ(record->get_unique_id(), 12);
    // The client bytes carry no values, so the fields keep the 0 of a new record.
    for (int32_t field = 0; field < PERSON_DATA::FIELD_COUNT; ++field)
        EXPECT_EQ(record->get_value(field), 0);
}

TEST_F(PERSON_DATA_RECORD, every_truncation_fails_and_stores_nothing)
{
    const BYTES body = concatenated({ { 1, 2, 3, 4, 5, 6, 7, 8 }, identity_bytes(0, 3) });
    // The body has 16 bytes and lengths 0 to 15 are tried. From 8 on the values are complete and
    // only the identity is cut, so the record must not enter the table before its identity has
    // been read.
    for (size_t length = 0; length < body.size(); ++length) {
        SCOPED_TRACE(length);
        // The type is spelled out because no argument is passed from which it could be deduced.
        EXPECT_FALSE(read_record<PERSON_DATA>(BYTES(body.begin(), body.begin() + ptrdiff_t(length)), true, 0));
        EXPECT_EQ(database.get_person_data_table()->get_record(0), nullptr);
    }
}

TEST_F(PERSON_DATA_RECORD, fails_without_a_database)
{
    // A local record will do, since without a database no table can take it. The bytes make up a
    // whole identity, which leaves the null database as the reason for the failure.
    PERSON_DATA record;
    BYTES_STREAM stream(identity_bytes(0, 1));
    EXPECT_FALSE(read_placed(record, stream, RECORD_PARTS::WHOLE, nullptr, 0, 0, RECORD_FILE::MAIN));
}

TEST_F(PERSON_DATA_RECORD, a_writer_stops_at_the_first_failed_write)
{
    PERSON_DATA record;
    // The full record takes 17 bytes: 1 class byte, 8 values and 8 of identity. Any smaller room
    // has to make the write fail.
    expect_every_short_room_refused(17, [&](BYTES_STREAM& stream) {
        return write_record(record, stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER);
    });
}

TEST(PERSON_DATA, field_tags_follow_the_editor)
{
    EXPECT_EQ(PERSON_DATA::get_field_tag(PERSON_DATA::ADAPTABILITY), four_char_code("adpt"));
    EXPECT_EQ(PERSON_DATA::get_field_tag(PERSON_DATA::CONTROVERSY), four_char_code("cntv"));
    EXPECT_EQ(PERSON_DATA::get_field_tag(8), 0u);
    EXPECT_EQ(PERSON_DATA::find_field_by_tag(four_char_code("prof")), PERSON_DATA::PROFESSIONALISM);
    EXPECT_EQ(PERSON_DATA::find_field_by_tag(four_char_code("xxxx")), -1);
    // A tag of 0 is what get_field_tag answers for a field that does not exist, so a search for it
    // must not find one.
    EXPECT_EQ(PERSON_DATA::find_field_by_tag(0), -1);

    PERSON_DATA record;
    // Values outside 0 to 7 are ignored on writing and read as 0, so a caller may pass an
    // unchecked field number.
    record.set_value(-1, 5);
    record.set_value(8, 5);
    EXPECT_EQ(record.get_value(8), 0);
    EXPECT_EQ(record.get_record_type(), RECORD_TYPE_PERSON_DATA);
}

// [SECTION] PLAYING_DATA

using PLAYING_DATA_RECORD = DATA_RECORD_TEST;

namespace {

// 79 values counting up from 1, the extra byte, the identity.
BYTES playing_data_body(uint8_t extra, uint32_t index, uint32_t id)
{
    // Starting at 1 keeps each value different from the 0 of an unread field. With the extra byte
    // and the identity the body has 79 + 1 + 8 = 88 bytes.
    BYTES body;
    for (int32_t i = 0; i < BASE_PLAYING_DATA::VALUE_COUNT; ++i)
        body.push_back(uint8_t(i + 1));
    body.push_back(extra);
    return concatenated({ body, identity_bytes(index, id) });
}

} // namespace

TEST_F(PLAYING_DATA_RECORD, reads_the_raw_values_then_the_extra_byte_and_clears_the_flag)
{
    PLAYING_DATA* record = nullptr;
    ASSERT_TRUE(read_record(playing_data_body(0xC3, 0, 900), true, 1, &record));
    EXPECT_EQ(record->values[0], 1);
    EXPECT_EQ(record->values[24], 25);
    EXPECT_EQ(record->values[78], 79);
    EXPECT_EQ(record->extra_byte, 0xC3);
    EXPECT_EQ(record->flag_byte, 0);
    EXPECT_EQ(record->get_unique_id(), 900);
    // The bytes said index 0; the position passed to the reader wins.
    EXPECT_EQ(record->get_table_index(), 1);
    EXPECT_EQ(database.get_playing_data_table()->get_record(1), record);
}

TEST_F(PLAYING_DATA_RECORD, reading_clears_a_flag_byte_that_was_set)
{
    for (bool server : { true, false }) {
        SCOPED_TRACE(server);
        // The record is made here because read_record makes its own, which would leave no chance
        // to set the flag first. It is on the heap since the table keeps it after the read.
        PLAYING_DATA* record = new PLAYING_DATA;
        record->flag_byte = 0x5A;
        BYTES_STREAM stream(server ? playing_data_body(1, 0, 1) : identity_bytes(0, 1));
        ASSERT_TRUE(read_placed(*record, stream, RECORD_PARTS::WHOLE, &database, 0, 0, record_file(server)));
        EXPECT_EQ(record->flag_byte, 0);
    }
}

TEST_F(PLAYING_DATA_RECORD, writes_values_and_extra_byte_but_never_the_flag)
{
    PLAYING_DATA record;
    record.set_unique_id(900);
    for (int32_t i = 0; i < BASE_PLAYING_DATA::VALUE_COUNT; ++i)
        record.values[i] = uint8_t(i + 1);
    record.flag_byte = 0x77;
    record.extra_byte = 0xC3;

    // The table index was never set and is written as 0xFFFFFFFF. The flag's 0x77 appears nowhere
    // in the expected bytes.
    EXPECT_EQ(written(record, true), concatenated({ { 0 }, playing_data_body(0xC3, 0xFFFFFFFF, 900) }));
    EXPECT_EQ(written(record, false), concatenated({ { 0 }, identity_bytes(0xFFFFFFFF, 900) }));
}

TEST_F(PLAYING_DATA_RECORD, round_trips_and_every_truncation_fails)
{
    PLAYING_DATA original;
    original.set_unique_id(31);
    for (int32_t i = 0; i < BASE_PLAYING_DATA::VALUE_COUNT; ++i)
        original.values[i] = uint8_t(200 - i);
    original.extra_byte = 4;
    BYTES bytes = written(original, true);
    bytes.erase(bytes.begin());

    PLAYING_DATA* copy = nullptr;
    ASSERT_TRUE(read_record(bytes, true, 0, &copy));
    EXPECT_EQ(BYTES(copy->values, copy->values + BASE_PLAYING_DATA::VALUE_COUNT),
        BYTES(original.values, original.values + BASE_PLAYING_DATA::VALUE_COUNT));
    EXPECT_EQ(copy->extra_byte, 4);

    // The successful read above left its record in the table. It has to go before the loop can
    // expect a count of 0, and copy is not to be used after this.
    database.get_playing_data_table()->clear_records();
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(read_record<PLAYING_DATA>(BYTES(bytes.begin(), bytes.begin() + ptrdiff_t(length)), true, 0));
        EXPECT_EQ(database.get_playing_data_table()->get_count(), 0);
    }
}

TEST_F(PLAYING_DATA_RECORD, a_short_value_block_leaves_the_values_as_they_were)
{
    PLAYING_DATA record;
    record.values[0] = 9;
    // 40 bytes are too few for the 79 values. The block is taken whole or not at all, so the first
    // value stays 9 although a byte for it was there.
    BYTES_STREAM stream(BYTES(40, 0xAA));
    EXPECT_FALSE(read_placed(record, stream, RECORD_PARTS::WHOLE, &database, 0, 0, RECORD_FILE::SERVER));
    EXPECT_EQ(record.values[0], 9);
}

TEST(PLAYING_DATA, value_tags_cover_positions_and_attributes)
{
    struct CASE {
        int32_t index;
        const char* tag;
    };
    // Indexes 29 and 55 share the tag "long", so a tag alone does not always tell which value is
    // meant.
    const CASE cases[] = {
        { 0, "goal" }, { 22, "attc" }, { 24, "wbrs" }, { 25, "cros" }, { 29, "long" }, { 55, "long" },
        { 67, "baln" }, { 77, "cosu" }, { 78, "conc" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(BASE_PLAYING_DATA::get_value_tag(c.index), code_of(c.tag));
    }
    EXPECT_EQ(BASE_PLAYING_DATA::get_value_tag(79), 0u);
    EXPECT_EQ(BASE_PLAYING_DATA::get_value_tag(-1), 0u);
    EXPECT_EQ(PLAYING_DATA().get_record_type(), RECORD_TYPE_PLAYING_DATA);
}

// [SECTION] NON_PLAYING_DATA

using NON_PLAYING_DATA_RECORD = DATA_RECORD_TEST;

namespace {

BYTES counting_bytes(int32_t n)
{
    BYTES bytes;
    // Starting at 100 makes a stored byte easy to tell from the 0 of one that was not read.
    for (int32_t i = 0; i < n; ++i)
        bytes.push_back(uint8_t(100 + i));
    return bytes;
}

} // namespace

TEST_F(NON_PLAYING_DATA_RECORD, the_version_decides_between_34_and_40_bytes)
{
    struct CASE {
        uint16_t version;
        int32_t stored;
    };
    // The limit lies between 253 and 254. Below it the last six values are not in the bytes and
    // stay 0, and the identity follows right after the 34th.
    const CASE cases[] = { { 200, 34 }, { 253, 34 }, { 254, 40 }, { 299, 40 }, { 400, 40 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        // The version belongs to the database, not to the record's bytes, so it has to be set
        // before the read.
        database.set_file_version(c.version);
        NON_PLAYING_DATA* record = nullptr;
        ASSERT_TRUE(read_record(concatenated({ counting_bytes(c.stored), identity_bytes(0, 55) }), true, 0, &record));
        for (int32_t i = 0; i < BASE_NON_PLAYING_DATA::VALUE_COUNT; ++i)
            EXPECT_EQ(record->values[i], i < c.stored ? 100 + i : 0) << i;
        EXPECT_EQ(record->get_unique_id(), 55);
    }
}

TEST_F(NON_PLAYING_DATA_RECORD, writes_all_forty_bytes_as_one_block)
{
    NON_PLAYING_DATA record;
    record.set_unique_id(3);
    record.set_table_index(1);
    const BYTES values = counting_bytes(40);
    std::copy(values.begin(), values.end(), record.values);

    // The identity follows directly on the fortieth value, and the client form again keeps just
    // the class byte and the identity.
    EXPECT_EQ(written(record, true), concatenated({ { 0 }, values, identity_bytes(1, 3) }));
    EXPECT_EQ(written(record, false), concatenated({ { 0 }, identity_bytes(1, 3) }));
}

TEST_F(NON_PLAYING_DATA_RECORD, every_truncation_fails_at_old_and_new_versions)
{
    // The two versions on either side of the limit, so that both lengths of the block are cut at
    // each byte.
    for (uint16_t version : { uint16_t(253), uint16_t(254) }) {
        SCOPED_TRACE(version);
        database.set_file_version(version);
        const BYTES body = concatenated({ counting_bytes(version >= 254 ? 40 : 34), identity_bytes(0, 8) });
        for (size_t length = 0; length < body.size(); ++length) {
            SCOPED_TRACE(length);
            EXPECT_FALSE(
                read_record<NON_PLAYING_DATA>(BYTES(body.begin(), body.begin() + ptrdiff_t(length)), true, 0));
            EXPECT_EQ(database.get_non_playing_data_table()->get_count(), 0);
        }
        // The whole body must be accepted; this shows that the failures above came from the
        // missing bytes and not from a faulty body.
        EXPECT_TRUE(read_record<NON_PLAYING_DATA>(body, true, 0));
        // The record just read would spoil the count of 0 expected in the next round.
        database.get_non_playing_data_table()->clear_records();
    }
}

TEST_F(NON_PLAYING_DATA_RECORD, round_trips_at_the_newest_version)
{
    NON_PLAYING_DATA original;
    original.set_unique_id(77);
    for (int32_t i = 0; i < BASE_NON_PLAYING_DATA::VALUE_COUNT; ++i)
        original.values[i] = uint8_t(i * 3);
    BYTES bytes = written(original, true);
    bytes.erase(bytes.begin());
    NON_PLAYING_DATA* copy = nullptr;
    // No version is set here, so the fixture's own must be 254 or above for the forty bytes to be
    // read back.
    ASSERT_TRUE(read_record(bytes, true, 3, &copy));
    EXPECT_EQ(BYTES(copy->values, copy->values + 40), BYTES(original.values, original.values + 40));
    EXPECT_EQ(database.get_non_playing_data_table()->get_record(3), copy);
    // The record was placed at position 3, so the table has grown to 4 entries although just one
    // record was read.
    EXPECT_EQ(database.get_non_playing_data_table()->get_count(), 4);
}

TEST(NON_PLAYING_DATA, value_tags_leave_byte_38_untagged)
{
    EXPECT_EQ(BASE_NON_PLAYING_DATA::get_value_tag(0), four_char_code("attk"));
    EXPECT_EQ(BASE_NON_PLAYING_DATA::get_value_tag(13), four_char_code("detr"));
    EXPECT_EQ(BASE_NON_PLAYING_DATA::get_value_tag(37), four_char_code("come"));
    // Index 38 is a real value without a tag and answers 0 just like index 40, which is past the
    // end. Searching for 0 further down must therefore give -1 and not 38.
    EXPECT_EQ(BASE_NON_PLAYING_DATA::get_value_tag(38), 0u);
    EXPECT_EQ(BASE_NON_PLAYING_DATA::get_value_tag(39), four_char_code("cota"));
    EXPECT_EQ(BASE_NON_PLAYING_DATA::get_value_tag(40), 0u);
    EXPECT_EQ(BASE_NON_PLAYING_DATA::find_value_by_tag(four_char_code("potn")), 29);
    EXPECT_EQ(BASE_NON_PLAYING_DATA::find_value_by_tag(0), -1);
    EXPECT_EQ(NON_PLAYING_DATA().get_record_type(), RECORD_TYPE_NON_PLAYING_DATA);
}
