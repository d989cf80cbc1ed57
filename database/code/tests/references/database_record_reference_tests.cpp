/*
 * Checks how a record reference turns into its outer forms and back. A reference joins a record
 * type and a table index in one 32-bit word and may carry a typed value as its content. The tests
 * compare the word, the stream bytes, the property list and the link event with fixed values, so a
 * change to one of these layouts shows up here. The stream tests also fix what an object holds
 * after a read that fails.
 */
#include "database/code/references/database_record_reference.h"

#include "database/code/record_types.h"
#include "database/code/tests/database_test_support.h"
#include "tqos/properties/event.h"
#include "tqos/text/date.h"

#include <gtest/gtest.h>

namespace {

constexpr PROPERTY_CODE code(const char (&text)[5])
{
    return four_char_code(text);
}

const TQ_DATE FIXTURE_DAY(5, 2006, 0);

} // namespace

// The type fills the top byte and the index the low 23 bits. Club is type 3, so index 0x00FFFFFF
// loses bit 23 and gives 0x037FFFFF; index -1 under the none type gives 0xFF7FFFFF.
TEST(DATABASE_RECORD_REFERENCE, packs_type_and_index)
{
    struct CASE {
        int32_t type;
        int32_t index;
        uint32_t packed;
    };
    const CASE cases[] = {
        { RECORD_TYPE_PERSON, 5, 0x01000005 },
        { RECORD_TYPE_APPLICATION, 0, 0x2D000000 },
        { RECORD_TYPE_NONE, 3, 0xFF000003 },        // a kind that never travels: the none type
        { RECORD_TYPE_CLUB, 0x00FFFFFF, 0x037FFFFF }, // bit 23 never comes from the index
        { RECORD_TYPE_NONE, -1, 0xFF7FFFFF },       // everything none: the empty reference
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.packed);
        const DATABASE_RECORD_REFERENCE reference(c.type, c.index);
        EXPECT_EQ(reference.get_packed(), c.packed);
    }
    const DATABASE_RECORD_REFERENCE empty;
    EXPECT_EQ(empty.get_packed(), DATABASE_RECORD_REFERENCE::NONE);
    EXPECT_TRUE(empty.is_none());
    EXPECT_EQ(empty.get_content().type_id(), TYPED_VALUE::TYPE_NULL);
}

TEST(DATABASE_RECORD_REFERENCE, stream_form_bytes)
{
    // Nation is type 9, so the word is 0x09000123 and goes out low byte first.
    const DATABASE_RECORD_REFERENCE plain(RECORD_TYPE_NATION, 0x123);
    BYTES_STREAM plain_stream;
    ASSERT_TRUE(plain.write_to_stream(plain_stream));
    EXPECT_EQ(plain_stream.bytes, (BYTES { 0x23, 0x01, 0x00, 0x09 })) << "four bytes, bit 23 clear";

    // With a content the writer sets bit 23: 0x2B000002 goes out as 0x2B800002 and the typed value
    // follows. The reader takes that bit as the sign that a value must come next.
    const DATABASE_RECORD_REFERENCE fixture(RECORD_TYPE_FIXTURE, 2, TYPED_VALUE(FIXTURE_DAY));
    BYTES_STREAM fixture_stream;
    ASSERT_TRUE(fixture.write_to_stream(fixture_stream));
    const BYTES expected = {
        0x02, 0x00, 0x80, 0x2B, // packed word with bit 23
        0x0D,                   // typed value: a date
        0x00,                   // time byte
        0x05, 0x00,             // day of the year
        0xD6, 0x07,             // year 2006
    };
    EXPECT_EQ(fixture_stream.bytes, expected);

    BYTES_STREAM reading(expected);
    DATABASE_RECORD_REFERENCE read;
    ASSERT_TRUE(read.read_from_stream(reading));
    EXPECT_EQ(read.get_packed(), 0x2B000002u) << "bit 23 is never kept in memory";
    EXPECT_TRUE(read.get_content() == TYPED_VALUE(FIXTURE_DAY));
    EXPECT_TRUE(read == fixture);
}

TEST(DATABASE_RECORD_REFERENCE, a_word_without_content_replaces_an_old_content)
{
    // Starts with a date, so that a leftover would be seen. The word read is 0x01000007 with bit
    // 23 clear, which must reset the content to null.
    DATABASE_RECORD_REFERENCE reference(RECORD_TYPE_FIXTURE, 2, TYPED_VALUE(FIXTURE_DAY));
    BYTES_STREAM stream(BYTES { 0x07, 0x00, 0x00, 0x01 });
    ASSERT_TRUE(reference.read_from_stream(stream));
    EXPECT_EQ(reference.get_packed(), 0x01000007u);
    EXPECT_EQ(reference.get_content().type_id(), TYPED_VALUE::TYPE_NULL);
}

TEST(DATABASE_RECORD_REFERENCE, failed_reads)
{
    // Two of the four bytes are too few for the word, so neither word nor content is replaced.
    DATABASE_RECORD_REFERENCE reference(RECORD_TYPE_CLUB, 9, TYPED_VALUE(int32_t(4)));
    BYTES_STREAM short_word(BYTES { 0x05, 0x00 });
    EXPECT_FALSE(reference.read_from_stream(short_word));
    EXPECT_EQ(reference.get_packed(), 0x03000009u) << "unchanged";
    EXPECT_EQ(reference.get_content().as_long(), 4);

    // Type 0, index 5, a content announced and missing.
    BYTES_STREAM no_content(BYTES { 0x05, 0x00, 0x80, 0x00 });
    // The word 0x00800005 is complete and is stored before the content is tried, so a failed read
    // can still leave a new type and index behind.
    EXPECT_FALSE(reference.read_from_stream(no_content));
    EXPECT_EQ(reference.get_packed(), 0x00000005u);

    BYTES_STREAM full;
    // The limit has room for the packed word alone, so the failure comes from the content after
    // it.
    full.write_limit = 4;
    const DATABASE_RECORD_REFERENCE with_content(RECORD_TYPE_FIXTURE, 1, TYPED_VALUE(FIXTURE_DAY));
    EXPECT_FALSE(with_content.write_to_stream(full));
}

TEST(DATABASE_RECORD_REFERENCE, property_value_form)
{
    const DATABASE_RECORD_REFERENCE plain(RECORD_TYPE_COMP, 17);
    const TYPED_VALUE plain_value = plain.to_property_value();
    const PROPERTY_VALUE_LIST& plain_list = plain_value.as_property_list();
    ASSERT_EQ(plain_list.get_count(), 1) << "no 'dcnt' for a null content";
    EXPECT_EQ(plain_list.get(code("dref")).type_id(), TYPED_VALUE::TYPE_LONG);
    EXPECT_EQ(plain_list.get(code("dref")).as_unsigned_long(), 0x19000011u);
    const DATABASE_RECORD_REFERENCE back(plain_value);
    EXPECT_EQ(back.get_packed(), plain.get_packed());
    EXPECT_EQ(back.get_content().type_id(), TYPED_VALUE::TYPE_NULL);

    const DATABASE_RECORD_REFERENCE dated(RECORD_TYPE_FIXTURE, 0, TYPED_VALUE(FIXTURE_DAY));
    const TYPED_VALUE dated_value = dated.to_property_value();
    EXPECT_TRUE(dated_value.as_property_list().get(code("dcnt")) == TYPED_VALUE(FIXTURE_DAY));
    EXPECT_TRUE(DATABASE_RECORD_REFERENCE(dated_value) == dated);

    // Without 'dref' a list names no record, whatever else it holds.
    PROPERTY_VALUE_LIST without_reference(code("dcnt"), TYPED_VALUE(int32_t(3)));
    // Starts as a club with a content, to show that both are reset.
    DATABASE_RECORD_REFERENCE reference(RECORD_TYPE_CLUB, 1, TYPED_VALUE(int32_t(8)));
    reference.from_property_value(TYPED_VALUE(without_reference));
    EXPECT_EQ(reference.get_packed(), 0xFF7FFFFFu);
    EXPECT_EQ(reference.get_content().type_id(), TYPED_VALUE::TYPE_NULL);
}

TEST(DATABASE_RECORD_REFERENCE, link_events)
{
    // The id is 4 and the index 3. Award is type 0, so the expected word 0x00000003 shows that the
    // index is used and that a zero type byte is a real type, not none.
    TEST_RECORD record(4);
    record.record_type = RECORD_TYPE_AWARD;
    record.set_table_index(3);
    const EVENT plain = build_link_event(record, TYPED_VALUE(), code("NULL"));
    EXPECT_EQ(plain.get_id(), code("LINK"));
    EXPECT_EQ(plain.get(code("evtg")).as_unsigned_long(), code("scrn"));
    EXPECT_FALSE(plain.has(code("sect"))) << "'NULL' names no section";
    EXPECT_EQ(DATABASE_RECORD_REFERENCE(plain.get(code("dref"))).get_packed(), 0x00000003u);

    const EVENT with_section = build_link_event(record, TYPED_VALUE(int32_t(9)), code("hist"));
    EXPECT_EQ(with_section.get(code("sect")).as_unsigned_long(), code("hist"));
    EXPECT_EQ(DATABASE_RECORD_REFERENCE(with_section.get(code("dref"))).get_content().as_long(), 9);
}
