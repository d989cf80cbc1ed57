/*
 * Checks a message as a growing run of bytes with one cursor shared by reads and writes, and the
 * two forms in which it leaves memory. The stream form holds an order byte, the position, the
 * length and the raw bytes; the frame form puts a big-endian header before a body part that can
 * also be packed and unpacked alone. The swap flag runs through all of it: it sets the byte order
 * of typed values and travels in both forms. Input that cannot be taken whole must leave the
 * receiving message unchanged.
 */
#include "tqos/system/message.h"

#include "tqos/system/network_transport.h"
#include "tqos/tests/network_test_support.h"

#include <gtest/gtest.h>

namespace {

// The cursor is left after the last byte, so a test that wants to read or overwrite must move it
// first. An empty list skips the write and gives a fresh message.
MESSAGE message_holding(const NET_BYTES& bytes)
{
    MESSAGE message;
    if (!bytes.empty()) {
        EXPECT_TRUE(message.write(bytes.data(), int32_t(bytes.size())));
    }
    return message;
}

NET_BYTES written_form(const MESSAGE& message, bool swapped_target)
{
    BYTES_STREAM stream;
    stream.set_swapped(swapped_target);
    EXPECT_TRUE(message.write_to_stream(stream));
    return stream.bytes;
}

// A transport only for its identification word: no socket is opened.
struct WORD_TRANSPORT : NETWORK {
    // Four different bytes in the word make its byte order visible in a packed frame.
    WORD_TRANSPORT() : NETWORK(1, 0, 0) { set_identification_word(0x01020304); }
};

}

// [SECTION] The cursor

TEST(MESSAGE, a_value_written_reads_back_after_a_rewind)
{
    MESSAGE message;
    EXPECT_TRUE(message.at_end());
    ASSERT_TRUE(message.write_long(-123456));
    EXPECT_EQ(message.length(), 4u);
    EXPECT_EQ(message.position(), 4);
    EXPECT_TRUE(message.at_end());

    // Writing left the cursor at the end, where a read would find nothing.
    ASSERT_TRUE(message.set_position(0));
    int32_t back = 0;
    ASSERT_TRUE(message.read_long(back));
    EXPECT_EQ(back, -123456);
    EXPECT_TRUE(message.at_end());
    EXPECT_FALSE(message.read_long(back));
}

TEST(MESSAGE, a_write_overwrites_at_the_cursor_and_extends_past_the_end)
{
    struct CASE {
        int32_t bytes_written;
        uint32_t length_after;
    };
    // The length becomes the larger of 10 and 2 plus the bytes written: 8 bytes end exactly at 10
    // and add nothing, 9 reach 11, and 12 reach 14.
    const CASE cases[] = { { 4, 10 }, { 8, 10 }, { 9, 11 }, { 12, 14 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.bytes_written);
        MESSAGE message = message_holding({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 });
        ASSERT_TRUE(message.set_position(2));
        const NET_BYTES filler(size_t(c.bytes_written), 0xEE);
        ASSERT_TRUE(message.write(filler.data(), c.bytes_written));
        EXPECT_EQ(message.length(), c.length_after);
        EXPECT_EQ(message.position(), 2 + c.bytes_written);
        const NET_BYTES bytes = bytes_of(message);
        EXPECT_EQ(bytes[1], 1);
        EXPECT_EQ(bytes[2], 0xEE);
        // Four bytes from position 2 cover 2 to 5, so byte 6 is the first that must survive.
        if (c.length_after == 10 && c.bytes_written == 4) {
            EXPECT_EQ(bytes[6], 6); // untouched past the write
        }
    }
}

TEST(MESSAGE, the_position_stays_within_the_bytes)
{
    MESSAGE message = message_holding({ 1, 2, 3 });
    // The position equal to the length is valid, since that is where appending happens; one
    // further is refused, and a refused move leaves the cursor where it was.
    EXPECT_TRUE(message.set_position(3));
    EXPECT_TRUE(message.at_end());
    EXPECT_FALSE(message.set_position(4));
    EXPECT_FALSE(message.set_position(-1));
    EXPECT_EQ(message.position(), 3);
    EXPECT_TRUE(message.set_position(1));
    EXPECT_FALSE(message.at_end());
}

TEST(MESSAGE, a_short_read_takes_what_is_left_and_the_next_one_fails)
{
    MESSAGE message = message_holding({ 1, 2, 3, 4, 5 });
    ASSERT_TRUE(message.set_position(2));
    uint8_t buffer[8] = {};
    // A count that no read could give, so the test can tell whether it was written.
    int32_t count = -7;
    EXPECT_TRUE(message.read_bytes(buffer, 8, &count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(buffer[0], 3);
    EXPECT_EQ(buffer[2], 5);
    EXPECT_TRUE(message.at_end());

    count = -7;
    EXPECT_FALSE(message.read_bytes(buffer, 8, &count));
    EXPECT_EQ(count, -7); // left as it was

    // A typed read that cannot be satisfied whole fails.
    ASSERT_TRUE(message.set_position(3));
    uint32_t word = 0;
    // Two bytes are left after position 3 and the value needs four; unlike read_bytes, a typed
    // read does not settle for a part.
    EXPECT_FALSE(message.read_unsigned_long(word));
}

TEST(MESSAGE, the_swap_flag_reverses_every_multi_byte_value)
{
    MESSAGE message;
    message.set_swapped(true);
    ASSERT_TRUE(message.write_unsigned_long(0x11223344));
    ASSERT_TRUE(message.write_unsigned_short(0x5566));
    EXPECT_EQ(bytes_of(message), (NET_BYTES { 0x11, 0x22, 0x33, 0x44, 0x55, 0x66 }));
    message.rewind();
    uint32_t word = 0;
    ASSERT_TRUE(message.read_unsigned_long(word));
    EXPECT_EQ(word, 0x11223344u);
}

// [SECTION] Copies and clearing

TEST(MESSAGE, a_copy_has_the_flags_bytes_and_position_and_lives_apart)
{
    MESSAGE original = message_holding({ 9, 8, 7 });
    original.set_swapped(true);
    // A further flag, to show that the copy takes more than the swap flag.
    original.get_flags().set(1u << 26);
    // Position 1 is neither the start nor the end, so a copy that reset its cursor either way
    // would show.
    ASSERT_TRUE(original.set_position(1));

    MESSAGE copy(original);
    EXPECT_EQ(bytes_of(copy), bytes_of(original));
    EXPECT_EQ(copy.position(), 1);
    EXPECT_TRUE(copy.is_swapped());
    EXPECT_TRUE(copy.get_flags().is_set(1u << 26));
    EXPECT_EQ(copy.get_reference_count(), 0u);

    // This replaces the 8 at position 1 of the copy; if the two shared their storage, the original
    // would change as well.
    ASSERT_TRUE(copy.write_byte(0x55));
    EXPECT_EQ(bytes_of(original), (NET_BYTES { 9, 8, 7 }));

    // Six bytes before the assignment and three after it: nothing of the old tail may remain.
    MESSAGE assigned = message_holding({ 1, 2, 3, 4, 5, 6 });
    assigned = original;
    EXPECT_EQ(bytes_of(assigned), (NET_BYTES { 9, 8, 7 }));
    EXPECT_EQ(assigned.position(), 1);
    EXPECT_TRUE(assigned.is_swapped());
}

TEST(MESSAGE, clear_empties_and_forgets_the_swap_flag)
{
    MESSAGE message = message_holding({ 1, 2, 3 });
    message.set_swapped(true);
    message.clear();
    EXPECT_EQ(message.length(), 0u);
    EXPECT_EQ(message.position(), 0);
    EXPECT_FALSE(message.is_swapped());
    EXPECT_EQ(message.get_bytes(), nullptr);
    // The low byte comes first again, which shows that the flag's effect is gone along with the
    // flag.
    ASSERT_TRUE(message.write_unsigned_short(0x0102));
    EXPECT_EQ(bytes_of(message), (NET_BYTES { 0x02, 0x01 }));
}

TEST(BYTE_ARRAY, a_copy_holds_exactly_its_bytes_then_grows_by_a_step)
{
    BYTE_ARRAY source;
    source.add(1);
    source.add(2);
    source.add(3);
    EXPECT_EQ(source.get_capacity(), 1024u);

    BYTE_ARRAY copy(source);
    EXPECT_EQ(copy.get_count(), 3u);
    EXPECT_EQ(copy.get_capacity(), 3u);
    EXPECT_EQ(copy.get(2), 3);
    copy.add(4);
    // The full copy grows by the same step of 1024 that the source started with: 3 + 1024 = 1027.
    EXPECT_EQ(copy.get_capacity(), 1027u);
    EXPECT_EQ(source.get_count(), 3u);
}

TEST(MESSAGE, a_long_message_filled_in_small_writes_keeps_every_byte)
{
    MESSAGE message;
    for (uint32_t i = 0; i < 300000; ++i)
        ASSERT_TRUE(message.write_byte(uint8_t(i * 7)));
    ASSERT_EQ(message.length(), 300000u);
    // Looks at 31 places spread over the buffer. 9973 is not a multiple of 256, so the expected
    // value differs from one place to the next.
    for (uint32_t i = 0; i < 300000; i += 9973)
        EXPECT_EQ(message.get_bytes()[i], uint8_t(i * 7)) << i;
}

// [SECTION] Stream form

TEST(MESSAGE, the_stream_form_is_order_byte_position_length_and_raw_bytes)
{
    MESSAGE message = message_holding({ 0xA1, 0xB2, 0xC3 });
    ASSERT_TRUE(message.set_position(1));
    EXPECT_EQ(written_form(message, /*swapped_target=*/false), joined({ { 1 }, le32(1), le32(3), { 0xA1, 0xB2, 0xC3 } }));
    // The words follow the target stream's order; the bytes never change.
    EXPECT_EQ(written_form(message, /*swapped_target=*/true), joined({ { 1 }, be32(1), be32(3), { 0xA1, 0xB2, 0xC3 } }));

    message.set_swapped(true);
    // The order byte describes the message and not the stream: 0 for a swapped message, even when
    // the words around it are little-endian.
    EXPECT_EQ(written_form(message, /*swapped_target=*/false)[0], 0);

    // An empty message takes 9 bytes.
    EXPECT_EQ(written_form(MESSAGE(), /*swapped_target=*/false), joined({ { 1 }, le32(0), le32(0) }));
}

TEST(MESSAGE, the_stream_form_reads_back_bytes_position_and_swap_flag)
{
    struct CASE {
        const char* what;
        NET_BYTES form;
        bool swapped_source;
        NET_BYTES bytes;
        int32_t position;
        bool swapped;
    };
    // The order byte and the order of the source stream are independent. The third row reads its
    // words as big-endian and still gives an unswapped message, and its 5 shows that a non-zero
    // byte other than 1 counts as unswapped too.
    const CASE cases[] = {
        { "native", joined({ { 1 }, le32(2), le32(3), { 7, 8, 9 } }), false, { 7, 8, 9 }, 2, false },
        { "swapped message", joined({ { 0 }, le32(0), le32(2), { 7, 8 } }), false, { 7, 8 }, 0, true },
        { "big-endian stream", joined({ { 5 }, be32(1), be32(1), { 4 } }), true, { 4 }, 1, false },
        { "empty", joined({ { 1 }, le32(0), le32(0) }), false, {}, 0, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        BYTES_STREAM stream(c.form);
        stream.set_swapped(c.swapped_source);
        MESSAGE message;
        ASSERT_TRUE(message.read_from_stream(stream));
        // Reading must stop right after the stored bytes, so that whatever follows in a stream can
        // be read next.
        EXPECT_TRUE(stream.at_end());
        EXPECT_EQ(bytes_of(message), c.bytes);
        EXPECT_EQ(message.position(), c.position);
        EXPECT_EQ(message.is_swapped(), c.swapped);
    }
}

TEST(MESSAGE, a_bad_stream_form_leaves_the_message_as_it_was)
{
    struct CASE {
        const char* what;
        NET_BYTES form;
    };
    // The rows break off at successive stages: no order byte, no length, too few bytes, then a
    // position of 4 in 3 bytes. The last two give lengths that must be refused by what the stream
    // holds.
    const CASE cases[] = {
        { "nothing", {} },
        { "no length", joined({ { 1 }, le32(0) }) },
        { "fewer bytes than the length", joined({ { 1 }, le32(0), le32(5), { 1, 2, 3 } }) },
        { "position past the end", joined({ { 1 }, le32(4), le32(3), { 1, 2, 3 } }) },
        { "a length beyond any message", joined({ { 1 }, le32(0), le32(0xFFFFFFF0), { 1, 2 } }) },
        { "a huge length with little behind it", joined({ { 1 }, le32(0), le32(0x7FFFFFFF), { 1, 2 } }) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        BYTES_STREAM stream(c.form);
        MESSAGE message = message_holding({ 0x42, 0x43 });
        // The order byte in these forms is 1, so a flag applied before the whole form was checked
        // would show up as a cleared one.
        message.set_swapped(true);
        EXPECT_FALSE(message.read_from_stream(stream));
        EXPECT_EQ(bytes_of(message), (NET_BYTES { 0x42, 0x43 }));
        EXPECT_EQ(message.position(), 2);
        EXPECT_TRUE(message.is_swapped());
    }
}

TEST(MESSAGE, reading_into_a_longer_message_leaves_exactly_the_stored_bytes)
{
    BYTES_STREAM stream(joined({ { 1 }, le32(0), le32(2), { 7, 8 } }));
    MESSAGE message = message_holding({ 1, 2, 3, 4, 5 });
    ASSERT_TRUE(message.read_from_stream(stream));
    EXPECT_EQ(bytes_of(message), (NET_BYTES { 7, 8 }));
}

// [SECTION] Frames of a plain message

TEST(MESSAGE, a_packed_frame_has_a_big_endian_header_and_a_body_part)
{
    WORD_TRANSPORT transport;
    MESSAGE message = message_holding({ 0xAA, 0xBB, 0xCC });
    uint8_t buffer[64] = {};
    // 19 is 8 bytes of header (word and size), 8 of body words (order and length) and 3 of
    // content. The size in the header counts the body part alone, hence 11.
    ASSERT_EQ(message.pack(transport, buffer, sizeof buffer), 19);
    EXPECT_EQ(NET_BYTES(buffer, buffer + 19),
        joined({ be32(0x01020304), be32(11), le32(1), le32(3), { 0xAA, 0xBB, 0xCC } }));

    // A swapped message says so with a zero word, and its length is in its
    // own (big-endian) order.
    message.set_swapped(true);
    ASSERT_EQ(message.pack(transport, buffer, sizeof buffer), 19);
    EXPECT_EQ(NET_BYTES(buffer, buffer + 19),
        joined({ be32(0x01020304), be32(11), le32(0), be32(3), { 0xAA, 0xBB, 0xCC } }));
}

TEST(MESSAGE, a_frame_that_does_not_fit_packs_nothing)
{
    WORD_TRANSPORT transport;
    MESSAGE message = message_holding({ 1, 2, 3 });
    uint8_t buffer[19] = {};
    // The sizes stop before and at the end of the header, one byte short of the two body words,
    // and one byte short of the whole frame.
    for (uint32_t size : { 0u, 7u, 8u, 15u, 18u }) {
        SCOPED_TRACE(size);
        EXPECT_EQ(message.pack(transport, buffer, size), 0);
    }
    EXPECT_EQ(message.pack(transport, buffer, 19), 19);
    EXPECT_EQ(message.pack_body(buffer, 10), 0);
    EXPECT_EQ(message.pack_body(buffer, 11), 11);
}

TEST(MESSAGE, a_body_part_unpacks_in_either_byte_order)
{
    struct CASE {
        const char* what;
        NET_BYTES part;
        bool swapped;
    };
    const CASE cases[] = {
        { "little-endian", joined({ le32(1), le32(2), { 0x12, 0x34 } }), false },
        { "any non-zero word", joined({ le32(0x01000000), le32(2), { 0x12, 0x34 } }), false },
        { "big-endian", joined({ le32(0), be32(2), { 0x12, 0x34 } }), true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        NET_BYTES part = c.part;
        part.push_back(0x99); // the next part's bytes are not taken
        MESSAGE message;
        // The result is the number of bytes used, 4 + 4 + 2 = 10, although 11 were offered; a
        // caller can step on to the next part by it.
        EXPECT_EQ(message.unpack_body(part.data(), uint32_t(part.size())), 10u);
        EXPECT_EQ(bytes_of(message), (NET_BYTES { 0x12, 0x34 }));
        EXPECT_EQ(message.is_swapped(), c.swapped);
        message.rewind();
        uint16_t value = 0;
        ASSERT_TRUE(message.read_unsigned_short(value));
        // The content bytes 12 34 are the same in each row; only the flag taken from the order
        // word decides how they read.
        EXPECT_EQ(value, c.swapped ? 0x1234 : 0x3412);
    }
}

TEST(MESSAGE, a_body_part_longer_than_its_bytes_is_refused)
{
    // The length 0xFFFFFFFF plus the 8 bytes of words wraps round to 7 in 32 bits, which would
    // seem to fit in 10 bytes, so the check must not rest on such a sum.
    const NET_BYTES cases[] = {
        {},
        joined({ le32(1) }),
        joined({ le32(1), le32(3), { 1, 2 } }),
        joined({ le32(1), le32(0xFFFFFFFF), { 1, 2 } }),
        joined({ le32(0), le32(3), { 1, 2, 3 } }), // a big-endian 3 is 50 million
    };
    for (const NET_BYTES& part : cases) {
        SCOPED_TRACE(part.size());
        MESSAGE message;
        EXPECT_EQ(message.unpack_body(part.data(), uint32_t(part.size())), 0u);
        EXPECT_EQ(message.length(), 0u);
        // The last row carries a zero order word, so this also shows that a refused part does not
        // set the flag.
        EXPECT_FALSE(message.is_swapped());
    }
}
