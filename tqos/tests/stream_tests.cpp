/*
 * Checks the typed reads and writes that streams build on raw byte transfers, in native
 * (little-endian) and swapped byte order, along with their failures, flags, positions and
 * reference counts. Most tests write into a BYTES_STREAM and then look at its bytes, or rewind it
 * with seek(0) and read back in the order written, because reads and writes carry no tags that
 * tell one field from another. The last tests read a run of fields as one FIXED_FIELD_BLOCK and
 * compare the result with what the single-value writes produced.
 */
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"
#include "tqos/tests/test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using BYTES = std::vector<uint8_t>;

TEST(STREAM, fixed_width_values_in_both_byte_orders)
{
    struct CASE {
        const char* name;
        // Plain function pointers suffice because the lambdas capture nothing; the same call runs
        // on a native and on a swapped stream.
        bool (*write)(OUTPUT_STREAM&);
        BYTES native;
    };
    const CASE cases[] = {
        { "byte", [](OUTPUT_STREAM& s) { return s.write_byte(0xAB); }, { 0xAB } },
        { "short", [](OUTPUT_STREAM& s) { return s.write_short(0x0102); }, { 0x02, 0x01 } },
        { "long", [](OUTPUT_STREAM& s) { return s.write_long(1); }, { 0x01, 0x00, 0x00, 0x00 } },
        { "int", [](OUTPUT_STREAM& s) { return s.write_int(-2); }, { 0xFE, 0xFF, 0xFF, 0xFF } },
        { "large", [](OUTPUT_STREAM& s) { return s.write_large(0x0102030405060708); },
            { 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01 } },
        { "double", [](OUTPUT_STREAM& s) { return s.write_double(1.0); },
            { 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F } },
        { "wide chars", [](OUTPUT_STREAM& s) { return s.write_wide_chars(u"Ab", 2); }, { 0x41, 0x00, 0x62, 0x00 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        BYTES_STREAM plain;
        ASSERT_TRUE(c.write(plain));
        EXPECT_EQ(plain.bytes, c.native);

        BYTES_STREAM swapped;
        swapped.set_swapped(true);
        ASSERT_TRUE(c.write(swapped));
        BYTES reversed = c.native;
        if (std::string(c.name) == "wide chars") {
            // Swapping works within each two-byte unit and keeps the order of the characters: 41
            // 00 62 00 becomes 00 41 00 62. Reversing the whole run, as for a single number, would
            // also turn the text around.
            for (size_t i = 0; i + 1 < reversed.size(); i += 2)
                std::swap(reversed[i], reversed[i + 1]);
        } else {
            std::reverse(reversed.begin(), reversed.end());
        }
        EXPECT_EQ(swapped.bytes, reversed);
    }
}

TEST(STREAM, reads_restore_values_bit_for_bit)
{
    for (bool swap : { false, true }) {
        SCOPED_TRACE(swap ? "swapped" : "native");
        BYTES_STREAM stream;
        stream.set_swapped(swap);
        // A value with no short binary form fills the mantissa, so a lost or misplaced byte would
        // change it.
        const double awkward = -123.456e-78;
        const char16_t units[] = u"\u00E9x";
        ASSERT_TRUE(stream.write_short(-2) && stream.write_unsigned_short(0xFFFE) && stream.write_long(-5)
            && stream.write_unsigned_long(0xDEADBEEF) && stream.write_large(-3) && stream.write_double(awkward)
            && stream.write_wide_chars(units, 2));
        // Reading starts from the first byte again; the fields must then be taken in exactly the
        // order and widths they were written.
        stream.seek(0);
        int16_t s = 0;
        uint16_t us = 0;
        int32_t l = 0;
        uint32_t ul = 0;
        int64_t large = 0;
        double d = 0;
        char16_t read_units[2] = {};
        ASSERT_TRUE(stream.read_short(s) && stream.read_unsigned_short(us) && stream.read_long(l)
            && stream.read_unsigned_long(ul) && stream.read_large(large) && stream.read_double(d)
            && stream.read_wide_chars(read_units, 2));
        EXPECT_EQ(s, -2);
        EXPECT_EQ(us, 0xFFFE);
        EXPECT_EQ(l, -5);
        EXPECT_EQ(ul, 0xDEADBEEFu);
        EXPECT_EQ(large, -3);
        // Comparing the memory rather than the numbers catches a change in any bit, which a
        // comparison with tolerance would let through.
        EXPECT_EQ(std::memcmp(&d, &awkward, sizeof d), 0);
        EXPECT_EQ(read_units[0], u'\u00E9');
        EXPECT_EQ(read_units[1], u'x');
        EXPECT_TRUE(stream.at_end());
    }
}

TEST(STREAM, swapped_write_leaves_the_callers_units_alone)
{
    BYTES_STREAM stream;
    stream.set_swapped(true);
    // The two bytes differ, so a swap done in place in the caller's array would show up as 0x0201.
    char16_t units[] = { 0x0102 };
    ASSERT_TRUE(stream.write_wide_chars(units, 1));
    EXPECT_EQ(units[0], 0x0102);
}

TEST(STREAM, short_read_fails)
{
    BYTES_STREAM stream(BYTES { 1, 2, 3 });
    int32_t value = 0;
    EXPECT_FALSE(stream.read_long(value));
    BYTES_STREAM full(BYTES { 1, 2 });
    // Two bytes hold exactly one short: the first read uses them up and the second finds nothing
    // left.
    int16_t s = 0;
    EXPECT_TRUE(full.read_short(s));
    EXPECT_FALSE(full.read_short(s));
}

// Unit counts whose byte count passes the largest 32-bit count are refused
// before the stream is asked for anything; the largest one that fits is
// passed on whole.
TEST(STREAM, wide_char_counts_are_sized_without_overflow)
{
    // Notes the byte count of each request and then refuses it, so the huge counts below never
    // touch the four-unit buffer they are paired with.
    struct ASKED_STREAM : BYTES_STREAM {
        std::vector<int64_t> asked;
        bool read_bytes(void*, int32_t n, int32_t* count) override
        {
            asked.push_back(n);
            *count = 0;
            return false;
        }
        bool write_bytes(const void*, int32_t n, int32_t* count) override
        {
            asked.push_back(n);
            *count = 0;
            return false;
        }
    };
    struct CASE {
        int32_t units;
        bool swapped;
        std::vector<int64_t> asked;
    };
    // A unit is two bytes. 0x40000000 units would need 0x80000000 bytes, one more than INT32_MAX,
    // so no request may reach the stream; 0x3FFFFFFF units need 0x7FFFFFFE, which fits and arrives
    // as a single request.
    const CASE cases[] = {
        { 0x40000000, false, {} },
        { 0x40000000, true, {} },
        { INT32_MAX, false, {} },
        { 0x3FFFFFFF, false, { 0x7FFFFFFE } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.units << " units, swapped " << c.swapped);
        char16_t units[4] = {};
        ASKED_STREAM reading;
        reading.set_swapped(c.swapped);
        EXPECT_FALSE(reading.read_wide_chars(units, c.units));
        EXPECT_EQ(reading.asked, c.asked);
        ASKED_STREAM writing;
        writing.set_swapped(c.swapped);
        EXPECT_FALSE(writing.write_wide_chars(units, c.units));
        EXPECT_EQ(writing.asked, c.asked);
    }
}

TEST(STREAM, failed_write_answers_false)
{
    BYTES_STREAM stream;
    // One byte short of the four that a long needs. The single byte tried after the failed long is
    // refused as well.
    stream.write_limit = 3;
    EXPECT_FALSE(stream.write_long(7));
    EXPECT_FALSE(stream.write_byte(1));
}

TEST(STREAM, swap_flag_never_starts_set)
{
    BYTES_STREAM stream;
    EXPECT_FALSE(stream.is_swapped());
    struct FLAGGED : BYTES_STREAM {
        // BASE_STREAM is a virtual base, so the most derived class has to initialize it and can
        // hand it flags directly. SWAP is dropped on the way in while IS_FILE is kept; byte order
        // changes through set_swapped.
        FLAGGED() : BASE_STREAM(STREAM_FLAGS(STREAM_FLAGS::SWAP | STREAM_FLAGS::IS_FILE)) { }
    } flagged;
    EXPECT_FALSE(flagged.is_swapped());
    EXPECT_TRUE(flagged.get_flags().is_set(STREAM_FLAGS::IS_FILE));
}

TEST(STREAM, contents_equal_compares_the_rest_and_restores_positions)
{
    BYTES_STREAM a(BYTES { 1, 2, 3 });
    BYTES_STREAM b(BYTES { 9, 2, 3, 4 });
    // From position 1 both streams go on with 2, 3, so the differing first bytes 1 and 9 play no
    // part.
    a.seek(1);
    b.seek(1);
    EXPECT_TRUE(a.contents_equal(b)); // b's extra byte is not compared
    EXPECT_EQ(a.position(), 1);
    EXPECT_EQ(b.position(), 1);
    a.seek(0);
    // Now a stands at 1 while b still stands at 2, so the first pair of bytes already differs.
    EXPECT_FALSE(a.contents_equal(b));
    // Both sides are one stream with one position here, and the comparison still has to answer
    // true and put that position back.
    EXPECT_TRUE(a.contents_equal(a));
    EXPECT_EQ(a.position(), 0);

    BYTES_STREAM shorter(BYTES { 1 });
    BYTES_STREAM longer(BYTES { 1, 2 });
    // The length matters in one direction: the stream asked may not have more left than the other,
    // though the other may have more.
    EXPECT_FALSE(longer.contents_equal(shorter));
}

TEST(NULL_STREAM, refuses_everything)
{
    NULL_STREAM& stream = get_null_stream();
    int32_t value = 0;
    EXPECT_TRUE(stream.at_end());
    EXPECT_FALSE(stream.read_long(value));
    EXPECT_FALSE(stream.write_long(1));
    EXPECT_FALSE(stream.write_wide_chars(u"a", 1));
    EXPECT_FALSE(stream.seek(0));
    EXPECT_EQ(stream.position(), 0);
    // Being valid does not mean being usable: this stream answers true here while it refuses
    // reads, writes and seeks.
    EXPECT_TRUE(stream.is_valid());
}

TEST(STREAM, counted_through_both_sides_once)
{
    bool deleted = false;
    struct NOTING : BYTES_STREAM {
        bool* flag;
        explicit NOTING(bool* f) : flag(f) { }
        ~NOTING() override { *flag = true; }
    };
    // No counter holds the stream yet. The two below take it through different base classes but
    // must raise one shared count, or the first to let go would delete it under the second.
    auto* stream = new NOTING(&deleted);
    {
        REFERENCE_COUNTER<INPUT_STREAM> input(stream);
        REFERENCE_COUNTER<OUTPUT_STREAM> output(stream);
        EXPECT_EQ(stream->get_reference_count(), 2u);
    }
    EXPECT_TRUE(deleted);
}

// [SECTION] FIXED_FIELD_BLOCK

namespace {

// One value of every width, written by the primitives: 21 bytes.
bool write_one_of_each(OUTPUT_STREAM& stream)
{
    // The widths add up as 1 + 2 + 2 + 4 + 4 + 8 = 21, the size given to FIXED_FIELD_BLOCK below.
    // Adding or removing a field means changing that number and the position checks too.
    return stream.write_byte(0xA1) && stream.write_short(-2) && stream.write_unsigned_short(0xB1B2)
        && stream.write_long(-0x01020304) && stream.write_unsigned_long(0xC1C2C3C4)
        && stream.write_large(0x0102030405060708);
}

} // namespace

TEST(FIXED_FIELD_BLOCK, takes_every_width_as_the_primitives_wrote_it)
{
    for (bool swap : { false, true }) {
        SCOPED_TRACE(swap ? "swapped" : "native");
        BYTES_STREAM stream;
        stream.set_swapped(swap);
        // The extra byte 0x7E sits right behind the run and shows later that the block did not
        // read past its 21 bytes.
        ASSERT_TRUE(write_one_of_each(stream) && stream.write_byte(0x7E));
        stream.seek(0);
        FIXED_FIELD_BLOCK<21> block;
        ASSERT_TRUE(block.read(stream));
        // Fields come out in the order written, and each take moves on by the width of its type,
        // so a wrong type would shift every field after it.
        FIXED_FIELDS fields = block.fields();
        uint16_t unsigned_short = 0;
        EXPECT_EQ(fields.take<uint8_t>(), 0xA1);
        EXPECT_EQ(fields.take<int16_t>(), -2);
        fields.take_into(unsigned_short);
        EXPECT_EQ(unsigned_short, 0xB1B2);
        EXPECT_EQ(fields.take<int32_t>(), -0x01020304);
        EXPECT_EQ(fields.take<uint32_t>(), 0xC1C2C3C4u);
        // 13 of the 21 bytes are taken here; the eight of the int64_t remain.
        EXPECT_FALSE(fields.is_used_up());
        EXPECT_EQ(fields.take<int64_t>(), 0x0102030405060708);
        EXPECT_TRUE(fields.is_used_up());
        // The run took its own bytes and no more.
        EXPECT_EQ(stream.position(), 21);
        uint8_t after = 0;
        ASSERT_TRUE(stream.read_byte(after));
        EXPECT_EQ(after, 0x7E);
    }
}

// A stream that ends inside the run fails it and stands at its end, as
// reading the fields one by one would have left it.
TEST(FIXED_FIELD_BLOCK, a_run_cut_short_fails_with_the_stream_at_its_end)
{
    BYTES_STREAM whole;
    ASSERT_TRUE(write_one_of_each(whole));
    // Tries every length from 0 to 20, so the cut falls between fields as well as inside them.
    for (size_t length = 0; length < whole.bytes.size(); ++length) {
        SCOPED_TRACE(length);
        BYTES_STREAM stream(BYTES(whole.bytes.begin(), whole.bytes.begin() + std::ptrdiff_t(length)));
        FIXED_FIELD_BLOCK<21> block;
        EXPECT_FALSE(block.read(stream));
        EXPECT_EQ(stream.position(), int32_t(length));
        EXPECT_TRUE(stream.at_end());
    }
}
