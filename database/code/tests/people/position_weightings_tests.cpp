/*
 * Saves and reads lists of per-position weighting blocks through in-memory byte streams and
 * compares the exact bytes. The form is one count byte, then for each position a presence byte
 * and, where a block is held, one flag byte and 79 values. Blocks are made with set_weighting,
 * which lengthens the list as needed, and looked up with get_block, which gives null for a
 * position that holds none. A database handed to read keeps a count of values taken otherwise than
 * they stood, so that test compares the rise of this count as well as the bytes.
 */
#include "database/code/records/people/position_weightings.h"

#include "database/code/database.h"
#include "database/code/files/mended_values.h"
#include "database/code/tests/database_test_support.h"

#include <gtest/gtest.h>

namespace {

// The stream form of one block whose flag byte and first values are given,
// the rest 0.
BYTES block_bytes(uint8_t flag, std::vector<uint8_t> first_values)
{
    BYTES bytes { flag };
    // Pads the values with zeros up to VALUE_COUNT: { 7 } ends up as the flag byte, 7 and 78
    // zeros. A longer list would be cut, as resize also shrinks.
    first_values.resize(BASE_PLAYING_DATA::VALUE_COUNT, 0);
    bytes.insert(bytes.end(), first_values.begin(), first_values.end());
    return bytes;
}

} // namespace

// A count or a mark a save writes otherwise is read as it is taken and the
// load says so: a count of 128 or more (no positions) is written as 0,
// positions counted past the last block are not written, a block marked
// by another byte than 1 is written with 1. What was saved reads and saves
// the same again.
TEST(POSITION_WEIGHTINGS, a_count_or_mark_a_save_writes_otherwise_is_told)
{
    DATABASE database;
    const BYTES block = block_bytes(0, { 7 });
    struct CASE {
        const char* what;
        BYTES read;
        BYTES saved;
        // How far the database's count must rise while the case is read.
        uint32_t told;
    };
    // Absent positions after the last block do not lengthen the list, so three of them are saved
    // as the single byte 0. An absent position in front of a block keeps its 0 byte, as the block
    // would otherwise move to another index.
    const CASE cases[] = {
        { "a count of 128", { 0x80 }, { 0x00 }, 1 },
        { "a count of 255", { 0xFF }, { 0x00 }, 1 },
        { "a position past the last block", concatenated({ { 0x02, 0x01 }, block, { 0x00 } }),
            concatenated({ { 0x01, 0x01 }, block }), 1 },
        { "no block in three positions", { 0x03, 0x00, 0x00, 0x00 }, { 0x00 }, 1 },
        { "a block marked by 2", concatenated({ { 0x01, 0x02 }, block }), concatenated({ { 0x01, 0x01 }, block }),
            1 },
        { "a block marked by 255 after none", concatenated({ { 0x02, 0x00, 0xFF }, block }),
            concatenated({ { 0x02, 0x00, 0x01 }, block }), 1 },
        { "as a save writes it", concatenated({ { 0x02, 0x00, 0x01 }, block }),
            concatenated({ { 0x02, 0x00, 0x01 }, block }), 0 },
        { "none", { 0x00 }, { 0x00 }, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const auto told = [&] { return database.get_mended_values().count_of(MENDED_VALUE::POSITION_WEIGHTINGS); };
        // One database serves the whole table and its count keeps growing, so a case is judged by
        // the rise from this point and not by the total.
        const uint32_t told_before = told();
        BYTES_STREAM stream(c.read);
        POSITION_WEIGHTINGS list;
        ASSERT_TRUE(list.read(stream, &database));
        EXPECT_EQ(told() - told_before, c.told);
        BYTES_STREAM saved;
        ASSERT_TRUE(list.write(saved));
        EXPECT_EQ(saved.bytes, c.saved);
        BYTES_STREAM reread(saved.bytes);
        POSITION_WEIGHTINGS again;
        ASSERT_TRUE(again.read(reread, &database));
        BYTES_STREAM saved_again;
        ASSERT_TRUE(again.write(saved_again));
        EXPECT_EQ(saved_again.bytes, saved.bytes);
        EXPECT_EQ(told() - told_before, c.told) << "what was saved holds nothing to tell";
    }
}

TEST(POSITION_WEIGHTINGS, an_empty_list_is_one_byte)
{
    const POSITION_WEIGHTINGS list;
    BYTES_STREAM stream;
    ASSERT_TRUE(list.write(stream));
    EXPECT_EQ(stream.bytes, BYTES { 0x00 });
}

TEST(POSITION_WEIGHTINGS, sparse_positions_are_written_with_presence_bytes)
{
    POSITION_WEIGHTINGS list;
    list.set_weighting(0, 0, 0x11);
    // This makes the list four long; positions 1 and 2 come into being without blocks and cost one
    // byte each in the stream.
    list.set_weighting(3, 2, 0x22);
    BYTES_STREAM stream;
    ASSERT_TRUE(list.write(stream));
    const BYTES expected = concatenated({
        { 0x04 },                               // count
        { 0x01 }, block_bytes(0, { 0x11 }),      // position 0
        { 0x00 },                               // position 1: none
        { 0x00 },                               // position 2: none
        { 0x01 }, block_bytes(0, { 0, 0, 0x22 }), // position 3
    });
    EXPECT_EQ(stream.bytes, expected);

    BYTES_STREAM reading(expected);
    POSITION_WEIGHTINGS read;
    ASSERT_TRUE(read.read(reading));
    ASSERT_EQ(read.get_count(), 4);
    EXPECT_EQ(read.get_block(1), nullptr);
    EXPECT_EQ(read.get_block(2), nullptr);
    ASSERT_NE(read.get_block(3), nullptr);
    EXPECT_EQ(read.get_block(3)->values[2], 0x22);
    EXPECT_TRUE(reading.at_end());
}

TEST(POSITION_WEIGHTINGS, the_flag_byte_comes_first_and_the_extra_byte_is_not_streamed)
{
    POSITION_WEIGHTINGS list;
    // 78 is the last value index, so 0x33 must end the stream. If the extra byte were written, the
    // length or the last byte would differ.
    list.set_weighting(0, 78, 0x33);
    BASE_PLAYING_DATA& block = *list.element(0);
    block.flag_byte = 0x44;
    block.extra_byte = 0x55;
    BYTES_STREAM stream;
    ASSERT_TRUE(list.write(stream));
    // Count and presence byte, then the flag byte, then the values: 82 bytes.
    ASSERT_EQ(stream.bytes.size(), 2u + 1 + 79);
    EXPECT_EQ(stream.bytes[2], 0x44);
    EXPECT_EQ(stream.bytes.back(), 0x33);
}

TEST(POSITION_WEIGHTINGS, reading_merges_into_what_is_held)
{
    POSITION_WEIGHTINGS list;
    list.set_weighting(0, 5, 1);
    list.set_weighting(1, 5, 2);
    // Two positions: 0 absent (kept), 1 replaced.
    BYTES_STREAM stream(concatenated({ { 0x02, 0x00, 0x01 }, block_bytes(0, { 9 }) }));
    ASSERT_TRUE(list.read(stream));
    EXPECT_EQ(list.get_block(0)->values[5], 1);
    // A block that is present replaces the held one whole, so the 2 set above gives way to the
    // stream's 0 and is not kept beside the new 9.
    EXPECT_EQ(list.get_block(1)->values[5], 0);
    EXPECT_EQ(list.get_block(1)->values[0], 9);
}

TEST(POSITION_WEIGHTINGS, counts_of_128_and_above_read_nothing)
{
    for (uint8_t count : { uint8_t(128), uint8_t(200), uint8_t(255) }) {
        SCOPED_TRACE(int(count));
        // The 0x01 behind the count would be taken as a presence byte if positions were read. The
        // stream staying at 1 shows that reading ended with the count.
        BYTES_STREAM stream(BYTES { count, 0x01 });
        POSITION_WEIGHTINGS list;
        EXPECT_TRUE(list.read(stream));
        EXPECT_EQ(list.get_count(), 0);
        EXPECT_EQ(stream.position(), 1);
    }
}

TEST(POSITION_WEIGHTINGS, a_short_stream_fails_and_drops_the_torn_block)
{
    const BYTES whole = concatenated({ { 0x02, 0x01 }, block_bytes(0, { 7 }), { 0x01 }, block_bytes(0, { 8 }) });
    // The whole stream is 1 + 2 * 81 = 163 bytes. The cuts fall before the count, after it, after
    // the first presence byte, inside the first block and one byte before the end of the second.
    for (size_t length : { size_t(0), size_t(1), size_t(2), size_t(40), whole.size() - 1 }) {
        SCOPED_TRACE(length);
        BYTES_STREAM stream(BYTES(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
        POSITION_WEIGHTINGS list;
        EXPECT_FALSE(list.read(stream));
        // Position 1's block is never kept half read.
        EXPECT_EQ(list.get_block(1), nullptr);
    }
    BYTES_STREAM full;
    // One block needs 82 bytes in all, so the room runs out inside it and the write must report
    // that.
    full.write_limit = 10;
    POSITION_WEIGHTINGS list;
    list.set_weighting(0, 0, 1);
    EXPECT_FALSE(list.write(full));
}

TEST(POSITION_WEIGHTINGS, set_weighting_grows_the_list_with_empty_positions)
{
    POSITION_WEIGHTINGS list;
    list.set_weighting(0, 25, 1);
    list.set_weighting(1, 25, 1);
    list.set_weighting(20, 40, -3);
    ASSERT_EQ(list.get_count(), 21);
    for (int8_t position = 2; position < 20; ++position)
        EXPECT_EQ(list.get_block(position), nullptr) << int(position);
    // Values are held as unsigned bytes, so -3 is stored as 253 and has to be cast back to compare
    // as a weight.
    EXPECT_EQ(int8_t(list.get_block(20)->values[40]), -3);
    list.set_weighting(20, 41, 4);
    EXPECT_EQ(list.get_block(20)->values[40], uint8_t(-3)) << "the same block";

    // Value indexes run from 0 to 78. A refused call may neither create a block nor lengthen the
    // list, which the two checks below look at.
    list.set_weighting(2, 79, 1); // no attribute 79
    list.set_weighting(-1, 0, 1);
    EXPECT_EQ(list.get_block(2), nullptr);
    EXPECT_EQ(list.get_count(), 21);
}

TEST(POSITION_WEIGHTINGS, a_position_the_list_cannot_hold_fails_the_read_and_keeps_no_block)
{
    // The list grows in steps within its 8-bit index, so the last positions
    // a count can name may lie beyond what it can hold.
    int8_t unholdable = -1;
    const POSITION_WEIGHTINGS probe;
    // The search ends at 126 because the count written below is one more, and 127 is the highest
    // count that is read as positions. With 128 the read would end before it came to the block.
    for (int8_t position = 0; position < 127 && unholdable < 0; ++position)
        if (!probe.can_set_at(position))
            unholdable = position;
    if (unholdable < 0)
        GTEST_SKIP() << "the list holds every position";
    // Absent bytes lead up to the position that cannot be held. If that were 100, the stream would
    // be the count 101, a hundred zeros, then 1 and the block.
    BYTES bytes { uint8_t(unholdable + 1) };
    bytes.insert(bytes.end(), size_t(unholdable), 0x00);
    bytes.push_back(0x01);
    bytes = concatenated({ bytes, block_bytes(0, { 7 }) });
    BYTES_STREAM stream(bytes);
    POSITION_WEIGHTINGS list;
    EXPECT_FALSE(list.read(stream));
    EXPECT_EQ(list.get_count(), 0);
    // Setting a weight there changes nothing (and leaves no block behind).
    list.set_weighting(unholdable, 0, 1);
    EXPECT_EQ(list.get_block(unholdable), nullptr);
}
