/*
 * Checks how an ARRAY travels through a byte stream inside a STREAM_ARRAY: first the count in the
 * array's count type, then the elements in the stream's byte order. The wrapper works on the
 * caller's array, so what a read adds shows up there. BYTES_STREAM supplies the bytes from memory,
 * and its write_limit brings about the failed writes.
 */
#include "tqos/containers/stream_array.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

using BYTES = std::vector<uint8_t>;

TEST(STREAM_ARRAY, writes_count_then_elements_in_stream_order)
{
    ARRAY<int16_t, int8_t> values;
    values.add(1);
    // 258 is 0x0102, two different bytes, so the order shows: 02 01 native, 01 02 swapped. The
    // one-byte count reads the same either way.
    values.add(258);
    BYTES_STREAM native;
    EXPECT_TRUE(native.write_object(STREAM_ARRAY<int16_t, int8_t>(values)));
    EXPECT_EQ(native.bytes, (BYTES { 0x02, 0x01, 0x00, 0x02, 0x01 }));

    BYTES_STREAM swapped;
    swapped.set_swapped(true);
    EXPECT_TRUE(swapped.write_object(STREAM_ARRAY<int16_t, int8_t>(values)));
    EXPECT_EQ(swapped.bytes, (BYTES { 0x02, 0x00, 0x01, 0x01, 0x02 }));

    ARRAY<char, int8_t> bytes;
    bytes.add('x');
    BYTES_STREAM byte_stream;
    EXPECT_TRUE(byte_stream.write_object(STREAM_ARRAY<char, int8_t>(bytes)));
    EXPECT_EQ(byte_stream.bytes, (BYTES { 0x01, 'x' }));
}

TEST(STREAM_ARRAY, empty_array_is_one_zero_byte)
{
    ARRAY<char, int8_t> empty;
    BYTES_STREAM stream;
    EXPECT_TRUE(stream.write_object(STREAM_ARRAY<char, int8_t>(empty)));
    EXPECT_EQ(stream.bytes, (BYTES { 0x00 }));
    stream.seek(0);
    STREAM_ARRAY<char, int8_t> reader(empty);
    EXPECT_TRUE(stream.read_object(reader));
    EXPECT_EQ(empty.get_count(), 0);
}

TEST(STREAM_ARRAY, failed_writes_answer_false)
{
    ARRAY<char, int8_t> empty;
    BYTES_STREAM no_room;
    no_room.write_limit = 0;
    EXPECT_FALSE(no_room.write_object(STREAM_ARRAY<char, int8_t>(empty))); // not even the count went

    ARRAY<int16_t, int8_t> values;
    values.add(5);
    values.add(6);
    BYTES_STREAM short_room;
    // The count takes one byte and the first element two, so the limit of 3 is reached just before
    // the second element.
    short_room.write_limit = 3;
    EXPECT_FALSE(short_room.write_object(STREAM_ARRAY<int16_t, int8_t>(values)));
}

TEST(STREAM_ARRAY, reading_appends)
{
    ARRAY<int16_t, int8_t> values;
    values.add(7);
    BYTES_STREAM stream(BYTES { 0x02, 0x01, 0x00, 0x02, 0x01 });
    STREAM_ARRAY<int16_t, int8_t> reader(values);
    EXPECT_TRUE(stream.read_object(reader));
    ASSERT_EQ(values.get_count(), 3);
    EXPECT_EQ(values.get(0), 7);
    EXPECT_EQ(values.get(1), 1);
    EXPECT_EQ(values.get(2), 258);
}

TEST(STREAM_ARRAY, bad_counts_and_truncation)
{
    ARRAY<char, int8_t> values;
    STREAM_ARRAY<char, int8_t> reader(values);
    // 0x80 is -128 as an int8_t count: the read succeeds and adds nothing.
    BYTES_STREAM negative(BYTES { 0x80, 1, 2 });
    EXPECT_TRUE(negative.read_object(reader));
    EXPECT_EQ(values.get_count(), 0);

    // The count promises three elements but one byte follows, so the read must fail.
    BYTES_STREAM truncated(BYTES { 0x03, 'a' });
    EXPECT_FALSE(truncated.read_object(reader));
    BYTES_STREAM nothing;
    EXPECT_FALSE(nothing.read_object(reader));
}
