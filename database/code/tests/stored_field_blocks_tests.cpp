#include "database/code/records/stored_field_blocks.h"
#include "database/code/tests/byte_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace {

// A run of every kind of field a block carries, listed once.
struct SAMPLE_RUN {
    static constexpr int32_t SIZE = 1 + 2 + 4 + 8 + 4 + 8 + 4 + 4 + 4 + 3;

    uint8_t byte = 0;
    int16_t signed_short = 0;
    uint32_t word = 0;
    int64_t large = 0;
    float ratio = 0.0f;
    double amount = 0.0;
    STORED_REFERENCE target;
    TQ_DATE when;
    TQ_SHORT_DATE joined;
    std::array<uint8_t, 3> raw {};

    template <typename RUN>
    bool transfer_fields(RUN& run)
    {
        return run(byte) && run(signed_short) && run(word) && run(large) && run(ratio) && run(amount)
            && run(target) && run(day_and_year(when)) && run(joined) && run(byte_run(raw.data(), int32_t(raw.size())));
    }
};

SAMPLE_RUN filled_run()
{
    SAMPLE_RUN run;
    run.byte = 0xA1;
    run.signed_short = -2;
    run.word = 0x01020304;
    run.large = 0x1122334455667788;
    run.ratio = 1.5f;
    run.amount = -0.25;
    run.target.set_stored_index(0x0A0B0C0D);
    run.when = TQ_DATE(int16_t(200), uint16_t(2031), uint8_t(7));
    run.joined = TQ_SHORT_DATE(int16_t(5), uint16_t(2020));
    run.raw = { 0x10, 0x20, 0x30 };
    return run;
}

// The run's bytes as the file's tables give them, in the stream's order.
BYTES run_bytes(bool swapped)
{
    BYTE_BUILDER little;
    little.u8(0xA1).u16(0xFFFE).u32(0x01020304).u64(0x1122334455667788).f32(1.5f).f64(-0.25).u32(0x0A0B0C0D)
        .date(200, 2031).date(5, 2020);
    BYTES bytes = little.bytes;
    if (swapped) {
        // Every value of more than one byte reversed in its own place.
        size_t at = 1;
        for (const size_t width : { 2, 4, 8, 4, 8, 4, 2, 2, 2, 2 }) {
            std::reverse(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + width));
            at += width;
        }
    }
    // The raw bytes are never swapped.
    for (const uint8_t raw : { 0x10, 0x20, 0x30 })
        bytes.push_back(raw);
    return bytes;
}

class STORED_FIELD_BLOCKS : public testing::TestWithParam<bool> { };

TEST_P(STORED_FIELD_BLOCKS, run_reads_and_writes_the_bytes_of_the_tables)
{
    const bool swapped = GetParam();
    const BYTES expected = run_bytes(swapped);
    ASSERT_EQ(expected.size(), size_t(SAMPLE_RUN::SIZE));

    BYTES_STREAM input(expected);
    input.set_swapped(swapped);
    SAMPLE_RUN read;
    ASSERT_TRUE(read_field_run<SAMPLE_RUN::SIZE>(input, [&](auto& run) { return read.transfer_fields(run); }));
    EXPECT_EQ(input.cursor, expected.size());
    const SAMPLE_RUN want = filled_run();
    EXPECT_EQ(read.byte, want.byte);
    EXPECT_EQ(read.signed_short, want.signed_short);
    EXPECT_EQ(read.word, want.word);
    EXPECT_EQ(read.large, want.large);
    EXPECT_EQ(read.ratio, want.ratio);
    EXPECT_EQ(read.amount, want.amount);
    EXPECT_EQ(read.target.get_file_index(), 0x0A0B0C0Du);
    EXPECT_EQ(read.when.get_day_of_year(), 200);
    EXPECT_EQ(read.when.get_year(), 2031);
    EXPECT_EQ(read.when.get_time(), 0) << "the time is no part of the run";
    EXPECT_EQ(read.joined.get_day_of_year(), 5);
    EXPECT_EQ(read.joined.get_year(), 2020);
    EXPECT_EQ(read.raw, want.raw);

    // Written inside a block that carries a byte before the run and one
    // after it, as the record writers put a class byte and the identity.
    BYTES_STREAM output;
    output.set_swapped(swapped);
    FIELD_BLOCK<SAMPLE_RUN::SIZE + 2> block(output);
    block.put_byte(0xC0);
    BLOCK_FIELD_WRITER writer(block);
    ASSERT_TRUE(write_fields(want, writer));
    block.put_byte(0xEE);
    ASSERT_TRUE(block.write_to(output));
    BYTES framed { 0xC0 };
    framed.insert(framed.end(), expected.begin(), expected.end());
    framed.push_back(0xEE);
    EXPECT_EQ(output.bytes, framed);
}

INSTANTIATE_TEST_SUITE_P(byte_orders, STORED_FIELD_BLOCKS, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "swapped" : "little_endian"; });

// A run the stream ends inside sets none of its fields, wherever it ends.
TEST(stored_field_blocks, a_short_run_sets_nothing)
{
    const BYTES whole = run_bytes(/*swapped=*/false);
    expect_every_prefix_refused(whole, [&](BYTES_STREAM& input) {
        SAMPLE_RUN read;
        read.byte = 9;
        read.target.set_stored_index(5);
        read.when = TQ_DATE(int16_t(3), uint16_t(1999), uint8_t(1));
        read.raw = { 1, 2, 3 };
        const bool answer = read_field_run<SAMPLE_RUN::SIZE>(input, [&](auto& run) { return read.transfer_fields(run); });
        EXPECT_EQ(read.byte, 9);
        EXPECT_EQ(read.signed_short, 0);
        EXPECT_EQ(read.large, 0);
        EXPECT_EQ(read.target.get_file_index(), 5u);
        EXPECT_EQ(read.when.get_year(), 1999);
        EXPECT_EQ(read.raw, (std::array<uint8_t, 3> { 1, 2, 3 }));
        return answer;
    });
}

// A list with a version gate reads field by field and writes as one block,
// which always holds the gated field.
struct GATED_LIST {
    static constexpr uint16_t SCORE_SINCE = 250;
    uint8_t kind = 0;
    uint16_t score = 0;

    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(kind) && fields.since(SCORE_SINCE, score, uint16_t(7));
    }
};

TEST(stored_field_blocks, a_gated_list_reads_by_version_and_writes_whole)
{
    struct CASE {
        uint16_t version;
        BYTES bytes;
        uint16_t expected_score;
    };
    const CASE cases[] = {
        { GATED_LIST::SCORE_SINCE - 1, { 0x03 }, 7 },
        { GATED_LIST::SCORE_SINCE, { 0x03, 0x34, 0x12 }, 0x1234 },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(testing::Message() << "version " << test.version);
        BYTES_STREAM input(test.bytes);
        RECORD_READER reader(input, test.version);
        GATED_LIST list;
        ASSERT_TRUE(list.transfer_fields(reader));
        EXPECT_EQ(list.kind, 3);
        EXPECT_EQ(list.score, test.expected_score);
        EXPECT_EQ(input.cursor, test.bytes.size());
    }

    GATED_LIST list;
    list.kind = 3;
    list.score = 0x1234;
    BYTES_STREAM output;
    FIELD_BLOCK<3> block(output);
    BLOCK_FIELD_WRITER writer(block);
    ASSERT_TRUE(list.transfer_fields(writer));
    ASSERT_TRUE(block.write_to(output));
    EXPECT_EQ(output.bytes, (BYTES { 0x03, 0x34, 0x12 }));
}

// One read of a widened field: the file's version, its bytes and the value
// they give.
template <typename VALUE>
struct WIDENED_CASE {
    uint16_t version;
    BYTES bytes;
    VALUE expected;
};

// Each case read whole by `read` (the reader and the field) gives its value
// and uses every byte; short by one byte, the read fails and the field
// keeps what it held.
template <typename VALUE, typename READ>
void expect_widened_reads(std::initializer_list<WIDENED_CASE<VALUE>> cases, READ read)
{
    for (const WIDENED_CASE<VALUE>& test : cases) {
        SCOPED_TRACE(testing::Message() << "version " << test.version);
        BYTES_STREAM input(test.bytes);
        RECORD_READER reader(input, test.version);
        VALUE value = 0x1234;
        ASSERT_TRUE(read(reader, value));
        EXPECT_EQ(value, test.expected);
        EXPECT_EQ(input.cursor, test.bytes.size());

        BYTES_STREAM short_input(BYTES(test.bytes.begin(), test.bytes.end() - 1));
        RECORD_READER short_reader(short_input, test.version);
        VALUE kept = 0x1234;
        EXPECT_FALSE(read(short_reader, kept));
        EXPECT_EQ(kept, 0x1234);
    }
}

// A field older files keep narrower is read at the width of the file's
// version, widened without its sign, and always written wide.
TEST(stored_field_blocks, a_widened_field_takes_the_width_of_the_files_version)
{
    constexpr uint16_t WIDE_SINCE = 241;
    expect_widened_reads<uint16_t>(
        {
            { WIDE_SINCE - 1, { 0x80 }, 0x0080 },
            { WIDE_SINCE - 1, { 0xFF }, 0x00FF },
            { WIDE_SINCE, { 0x01, 0x80 }, 0x8001 },
            { WIDE_SINCE + 50, { 0xFF, 0xFF }, 0xFFFF },
        },
        [&](RECORD_READER& reader, uint16_t& flags) { return widened_since<uint8_t>(reader, WIDE_SINCE, flags); });

    BYTES_STREAM output;
    FIELD_BLOCK<2> block(output);
    BLOCK_FIELD_WRITER writer(block);
    uint16_t flags = 0x8001;
    ASSERT_TRUE(widened_since<uint8_t>(writer, WIDE_SINCE, flags));
    ASSERT_TRUE(block.write_to(output));
    EXPECT_EQ(output.bytes, (BYTES { 0x01, 0x80 }));
}

// A field whose older form is a signed byte is widened with its sign.
TEST(stored_field_blocks, a_sign_widened_field_keeps_its_sign_from_older_files)
{
    constexpr uint16_t WIDE_SINCE = 274;
    expect_widened_reads<int16_t>(
        {
            { WIDE_SINCE - 1, { 0x80 }, -128 },
            { WIDE_SINCE - 1, { 0xFF }, -1 },
            { WIDE_SINCE - 1, { 0x7F }, 127 },
            { WIDE_SINCE, { 0x01, 0x80 }, int16_t(0x8001) },
        },
        [&](RECORD_READER& reader, int16_t& value) { return sign_widened_since<int8_t>(reader, WIDE_SINCE, value); });

    BYTES_STREAM output;
    RECORD_WRITER writer(output);
    int16_t value = -2;
    ASSERT_TRUE(sign_widened_since<int8_t>(writer, WIDE_SINCE, value));
    EXPECT_EQ(output.bytes, (BYTES { 0xFE, 0xFF }));
}

// Counts the writes that reach the stream.
class COUNTING_STREAM : public BYTES_STREAM {
public:
    bool write_bytes(const void* buffer, int32_t n, int32_t* count) override
    {
        ++writes;
        return BYTES_STREAM::write_bytes(buffer, n, count);
    }
    int32_t writes = 0;
};

// A body as contracts have it: a reference newer files carry, a fixed run
// whose first field a save puts right, a byte only older files carry and
// a byte newer files add; written as one block in the newest layout.
struct BODY_WITH_RUNS {
    static constexpr uint16_t TARGET_SINCE = 213;
    static constexpr uint16_t DROPPED_UNTIL = 245;
    static constexpr uint16_t LAST_SINCE = 256;
    static constexpr int32_t RUN_SIZE = 3;
    static constexpr int32_t CAPACITY = 4 + RUN_SIZE + 1;

    STORED_REFERENCE target;
    int8_t kind = -1;
    uint16_t score = 0;
    uint8_t last = 0;
    // What a save writes for the kind, whatever was read.
    int8_t current_kind = 50;

    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return one_block<CAPACITY>(fields, [this](auto& body) {
            return body.since(TARGET_SINCE, target)
                && fixed_run<RUN_SIZE>(body, [this](auto& run) { return written_as(run, kind, current_kind) && run(score); })
                && dropped_before<uint8_t>(body, DROPPED_UNTIL) && body.since(LAST_SINCE, last);
        });
    }
};

TEST(stored_field_blocks, runs_read_by_version_and_go_out_as_one_block)
{
    struct CASE {
        uint16_t version;
        BYTES bytes;
        uint32_t target;
        uint8_t last;
    };
    // Unread fields keep what they held: target none (all ones), last 0.
    const CASE cases[] = {
        { 212, { 0x07, 0x34, 0x12, 0xEE }, 0xFFFFFFFF, 0 },
        { 213, { 0x0D, 0x0C, 0x0B, 0x0A, 0x07, 0x34, 0x12, 0xEE }, 0x0A0B0C0D, 0 },
        { 245, { 0x0D, 0x0C, 0x0B, 0x0A, 0x07, 0x34, 0x12 }, 0x0A0B0C0D, 0 },
        { 256, { 0x0D, 0x0C, 0x0B, 0x0A, 0x07, 0x34, 0x12, 0x66 }, 0x0A0B0C0D, 0x66 },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(testing::Message() << "version " << test.version);
        BYTES_STREAM input(test.bytes);
        RECORD_READER reader(input, test.version);
        BODY_WITH_RUNS body;
        ASSERT_TRUE(body.transfer_fields(reader));
        EXPECT_EQ(body.target.get_file_index(), test.target);
        EXPECT_EQ(body.kind, 7);
        EXPECT_EQ(body.score, 0x1234);
        EXPECT_EQ(body.last, test.last);
        EXPECT_EQ(input.cursor, test.bytes.size());

        // A stream that ends inside the run sets none of it.
        const size_t run_start = test.version >= BODY_WITH_RUNS::TARGET_SINCE ? 4 : 0;
        for (size_t length = run_start; length < run_start + BODY_WITH_RUNS::RUN_SIZE; ++length) {
            BYTES_STREAM cut(BYTES(test.bytes.begin(), test.bytes.begin() + std::ptrdiff_t(length)));
            RECORD_READER cut_reader(cut, test.version);
            BODY_WITH_RUNS kept;
            EXPECT_FALSE(kept.transfer_fields(cut_reader));
            EXPECT_EQ(kept.kind, -1);
            EXPECT_EQ(kept.score, 0);
        }
    }

    BODY_WITH_RUNS body;
    body.target.set_stored_index(0x0A0B0C0D);
    body.kind = 7;
    body.score = 0x1234;
    body.last = 0x66;
    COUNTING_STREAM output;
    RECORD_WRITER writer(output);
    ASSERT_TRUE(write_fields(body, writer));
    EXPECT_EQ(output.bytes, (BYTES { 0x0D, 0x0C, 0x0B, 0x0A, 50, 0x34, 0x12, 0x66 }))
        << "the newest layout, the kind as the record answers it now";
    EXPECT_EQ(output.writes, 1);
}

} // namespace
