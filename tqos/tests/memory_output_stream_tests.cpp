#include "tqos/system/field_block.h"
#include "tqos/system/memory_output_stream.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<uint8_t> numbered(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i * 7 + i / 251);
    return bytes;
}

} // namespace

// Values, field blocks and runs of every size, across block boundaries,
// come out in order and in the byte order of the stream they go to.
TEST(MEMORY_OUTPUT_STREAM, copies_everything_in_order_in_the_target_byte_order)
{
    constexpr int32_t BLOCK = MEMORY_OUTPUT_STREAM::BLOCK_SIZE;
    const std::vector<uint8_t> run = numbered(size_t(BLOCK) * 2 + 100);
    for (const bool swapped : { false, true }) {
        SCOPED_TRACE(swapped);
        BYTES_STREAM target;
        target.set_swapped(swapped);
        BYTES_STREAM expected;
        expected.set_swapped(swapped);
        MEMORY_OUTPUT_STREAM memory(target);
        EXPECT_EQ(memory.is_swapped(), swapped);
        EXPECT_EQ(memory.position(), 0);

        // The same writes to the memory and straight to the expected bytes.
        const auto both = [&](auto write) {
            ASSERT_TRUE(write(static_cast<OUTPUT_STREAM&>(memory)));
            ASSERT_TRUE(write(static_cast<OUTPUT_STREAM&>(expected)));
        };
        both([](OUTPUT_STREAM& s) { return s.write_unsigned_long(0x01020304); });
        // Values until just short of a block's end, then one across it.
        int32_t written = 4;
        while (written + 2 <= BLOCK - 1) {
            both([](OUTPUT_STREAM& s) { return s.write_unsigned_short(0xA1B2); });
            written += 2;
        }
        both([](OUTPUT_STREAM& s) { return s.write_long(-5); });
        both([](OUTPUT_STREAM& s) {
            FIELD_BLOCK<7> block(s);
            block.put_byte(9);
            block.put_unsigned_short(0x1234);
            block.put_long(0x55667788);
            return block.write_to(s);
        });
        both([&](OUTPUT_STREAM& s) { return s.write(run.data(), int32_t(run.size())); });
        both([&](OUTPUT_STREAM& s) { return s.write(run.data(), 0); });
        both([&](OUTPUT_STREAM& s) { return s.write(run.data(), 3); });

        const int64_t size = int64_t(expected.bytes.size());
        EXPECT_EQ(memory.get_size(), size);
        EXPECT_EQ(memory.position(), int32_t(size));
        EXPECT_TRUE(memory.seek(int32_t(size)));
        EXPECT_FALSE(memory.seek(0)) << "only the end can be sought";
        target.write_byte(0xEE); // the copy goes after what the target holds
        ASSERT_TRUE(memory.copy_to(target));
        ASSERT_EQ(target.bytes.size(), expected.bytes.size() + 1);
        EXPECT_EQ(target.bytes[0], 0xEE);
        EXPECT_TRUE(std::equal(expected.bytes.begin(), expected.bytes.end(), target.bytes.begin() + 1));

        // Writing on after a copy, and copying again, gives everything.
        ASSERT_TRUE(memory.write_byte(0x42));
        BYTES_STREAM again;
        ASSERT_TRUE(memory.copy_to(again));
        ASSERT_EQ(again.bytes.size(), expected.bytes.size() + 1);
        EXPECT_EQ(again.bytes.back(), 0x42);
    }
}

TEST(MEMORY_OUTPUT_STREAM, an_empty_stream_copies_nothing_and_a_failed_copy_says_so)
{
    BYTES_STREAM target;
    MEMORY_OUTPUT_STREAM memory(target);
    ASSERT_TRUE(memory.copy_to(target));
    EXPECT_TRUE(target.bytes.empty());
    EXPECT_EQ(memory.get_size(), 0);

    ASSERT_TRUE(memory.write(numbered(1000).data(), 1000));
    BYTES_STREAM full;
    full.write_limit = 10;
    EXPECT_FALSE(memory.copy_to(full));
}
