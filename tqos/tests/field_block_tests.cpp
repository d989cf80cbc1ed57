/*
 * Checks a block that gathers values of different widths and hands them to a stream in one write,
 * in the byte order of that stream. The same seven values go into most of the blocks, and the
 * bytes that come out are compared with two tables, one for each byte order. Another test compares
 * single values with what the stream's own write functions produce. A stream defined here shows
 * whether a block went through the write window or through write_bytes.
 */
#include "tqos/system/field_block.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using BYTES = std::vector<uint8_t>;

namespace {

// A stream that shows `room` bytes of its own as the write window; what
// does not go through the window arrives through write_bytes.
class WINDOWED_STREAM : public STREAM {
public:
    // The room must not exceed the 32 bytes of the array, since the window is set to end at window
    // + room.
    explicit WINDOWED_STREAM(int32_t room)
    {
        // A filler that none of the test values contains, so a place that was never written can be
        // told from one that was.
        std::fill(std::begin(window), std::end(window), uint8_t(0xEE));
        set_write_window(window, window + room);
    }
    bool seek(int64_t) override { return false; }
    int64_t position() override { return 0; }
    bool at_end() override { return true; }
    // Reading and seeking are refused, because the tests only write to this stream.
    bool read_bytes(void*, int32_t, int32_t* count) override
    {
        *count = 0;
        return false;
    }
    // Takes everything it is given and says so, which lets a test see exactly what went past the
    // window.
    bool write_bytes(const void* buffer, int32_t n, int32_t* count) override
    {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        written.insert(written.end(), bytes, bytes + n);
        *count = n;
        return true;
    }
    // What was written through the window lies between its start and the next free place; if
    // nothing was, the two are equal and the result is empty.
    BYTES in_window() const
    {
        const uint8_t* next = get_write_window_next();
        return BYTES(window, next);
    }

    uint8_t window[32];
    BYTES written;
};

// One of each value, the bytes the block holds afterwards in the machine's
// order.
void put_one_of_each(FIELD_BLOCK<32>& block)
{
    // Together the values take 1 + 2 + 2 + 4 + 4 + 8 + 3 = 24 bytes, a total the window test
    // relies on. Most have bytes that all differ, so a wrong order shows at once.
    block.put_byte(0xAB);
    block.put_short(-2);
    block.put_unsigned_short(0x0102);
    block.put_long(0x01020304);
    block.put_unsigned_long(0xA1B2C3D4);
    block.put_large(0x0102030405060708);
    const uint8_t raw[] = { 0x11, 0x22, 0x33 };
    block.put_bytes(raw, 3);
}

// Lowest byte first: 0x0102 is stored as 02 01, and -2, which is 0xFFFE, as FE FF. The table holds
// for machines with that order.
const BYTES ONE_OF_EACH_NATIVE {
    0xAB,                                           // byte
    0xFE, 0xFF,                                     // short -2
    0x02, 0x01,                                     // unsigned short
    0x04, 0x03, 0x02, 0x01,                         // long
    0xD4, 0xC3, 0xB2, 0xA1,                         // unsigned long
    0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, // large
    0x11, 0x22, 0x33,                               // bytes, never swapped
};

// Each number is reversed within its own width, while the single byte and the three raw bytes stay
// as they were. The order of the values does not change.
const BYTES ONE_OF_EACH_SWAPPED {
    0xAB,
    0xFF, 0xFE,
    0x01, 0x02,
    0x01, 0x02, 0x03, 0x04,
    0xA1, 0xB2, 0xC3, 0xD4,
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
    0x11, 0x22, 0x33,
};

} // namespace

TEST(FIELD_BLOCK, puts_each_value_in_the_streams_byte_order)
{
    for (bool swapped : { false, true }) {
        SCOPED_TRACE(swapped ? "swapped" : "native");
        BYTES_STREAM stream;
        // The put calls take no stream, so the block learns the byte order from the stream it is
        // constructed with. The order is therefore set first.
        stream.set_swapped(swapped);
        FIELD_BLOCK<32> block(stream);
        put_one_of_each(block);
        EXPECT_EQ(block.get_size(), int32_t(ONE_OF_EACH_NATIVE.size()));
        EXPECT_TRUE(stream.bytes.empty()) << "nothing reaches the stream before the block is written";
        ASSERT_TRUE(block.write_to(stream));
        EXPECT_EQ(stream.bytes, swapped ? ONE_OF_EACH_SWAPPED : ONE_OF_EACH_NATIVE);
    }
}

TEST(FIELD_BLOCK, writes_what_the_stream_primitives_write)
{
    // Each row writes one value in two ways, through a block and through the stream itself. As the
    // results are compared with each other and not with a table, the test does not depend on the
    // machine's byte order.
    struct CASE {
        const char* name;
        void (*put)(FIELD_BLOCK<8>&);
        bool (*write)(OUTPUT_STREAM&);
    };
    // The values have a sign or high bits to lose: -300 is 0xFED4 in two bytes. The large and the
    // double fill the block of 8 bytes completely.
    const CASE cases[] = {
        { "byte", [](FIELD_BLOCK<8>& b) { b.put_byte(0x80); }, [](OUTPUT_STREAM& s) { return s.write_byte(0x80); } },
        { "short", [](FIELD_BLOCK<8>& b) { b.put_short(-300); }, [](OUTPUT_STREAM& s) { return s.write_short(-300); } },
        { "unsigned short", [](FIELD_BLOCK<8>& b) { b.put_unsigned_short(0xFFFE); },
            [](OUTPUT_STREAM& s) { return s.write_unsigned_short(0xFFFE); } },
        { "long", [](FIELD_BLOCK<8>& b) { b.put_long(-70000); }, [](OUTPUT_STREAM& s) { return s.write_long(-70000); } },
        { "unsigned long", [](FIELD_BLOCK<8>& b) { b.put_unsigned_long(0xFFFFFFFF); },
            [](OUTPUT_STREAM& s) { return s.write_unsigned_long(0xFFFFFFFF); } },
        { "large", [](FIELD_BLOCK<8>& b) { b.put_large(-5); }, [](OUTPUT_STREAM& s) { return s.write_large(-5); } },
        { "double", [](FIELD_BLOCK<8>& b) { b.put_double(-123.456e-78); },
            [](OUTPUT_STREAM& s) { return s.write_double(-123.456e-78); } },
    };
    for (const CASE& c : cases) {
        for (bool swapped : { false, true }) {
            SCOPED_TRACE(testing::Message() << c.name << (swapped ? ", swapped" : ", native"));
            BYTES_STREAM by_primitive;
            by_primitive.set_swapped(swapped);
            ASSERT_TRUE(c.write(by_primitive));
            BYTES_STREAM by_block;
            by_block.set_swapped(swapped);
            FIELD_BLOCK<8> block(by_block);
            c.put(block);
            ASSERT_TRUE(block.write_to(by_block));
            EXPECT_EQ(by_block.bytes, by_primitive.bytes);
        }
    }
}

TEST(FIELD_BLOCK, goes_through_the_window_only_when_all_of_it_fits)
{
    struct CASE {
        int32_t room;
        bool in_window;
    };
    // The block is 24 bytes long. With 24 bytes of room it still goes through the window; with 23
    // it must not be split, so nothing lands in the window and all of it reaches write_bytes.
    const CASE cases[] = {
        { 32, true },
        { 24, true },  // exactly the block
        { 23, false }, // one byte short: all of it through write, none in the window
        { 0, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.room);
        WINDOWED_STREAM stream(c.room);
        FIELD_BLOCK<32> block(stream);
        put_one_of_each(block);
        ASSERT_TRUE(block.write_to(stream));
        EXPECT_EQ(stream.in_window(), c.in_window ? ONE_OF_EACH_NATIVE : BYTES());
        EXPECT_EQ(stream.written, c.in_window ? BYTES() : ONE_OF_EACH_NATIVE);
    }
}

TEST(FIELD_BLOCK, a_write_that_does_not_all_go_answers_false)
{
    // The limits are nothing at all, a stop after the byte and the first short, and one byte less
    // than the block. Each must give false, even when only the last byte is missing.
    for (size_t limit : { size_t(0), size_t(3), ONE_OF_EACH_NATIVE.size() - 1 }) {
        SCOPED_TRACE(limit);
        BYTES_STREAM stream;
        stream.write_limit = limit;
        FIELD_BLOCK<32> block(stream);
        put_one_of_each(block);
        EXPECT_FALSE(block.write_to(stream));
    }
    BYTES_STREAM roomy;
    // A limit of exactly the block's size is enough, which fixes the border from the other side.
    roomy.write_limit = ONE_OF_EACH_NATIVE.size();
    FIELD_BLOCK<32> block(roomy);
    put_one_of_each(block);
    EXPECT_TRUE(block.write_to(roomy));
}

TEST(FIELD_BLOCK, an_empty_block_writes_nothing_and_succeeds)
{
    // There is no room in the window, but an empty block needs none. Success must not depend on a
    // window being there, and write_bytes must receive nothing.
    WINDOWED_STREAM windowed(0);
    FIELD_BLOCK<4> block(windowed);
    EXPECT_TRUE(block.write_to(windowed));
    EXPECT_TRUE(windowed.written.empty());
}
