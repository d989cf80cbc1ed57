/*
 * Checks how a player's training, its position entries and a club's two nine-byte sets are read
 * from files of several versions and written in the newest layout. Most tests build the file bytes
 * by hand, read them with a given version, and compare the values and the end position of the
 * stream. Reading depends on the version, while writing takes none. Several tests also cut the
 * bytes at each shorter length, which fixes what a half-read object may hold.
 */
#include "database/code/records/people/player_training.h"

#include "database/code/records/stored_fields.h"
#include "database/code/tests/database_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A training or one of its entries read from a file of `version`, and
// written, as a player's field list reads and writes it.
template <typename PART>
bool read_as_field(PART& part, BYTES_STREAM& in, uint16_t version)
{
    RECORD_READER fields(in, version);
    return fields(part);
}

template <typename PART>
bool write_as_field(const PART& part, BYTES_STREAM& out)
{
    // No version goes in: there is one output layout, so tests that compare written bytes use the
    // newest form.
    RECORD_WRITER fields(out);
    return fields(part);
}

// Gives a copy of the first bytes, to cut a file short. The length must not exceed the size of
// bytes, or the iterator would pass the end; the loops here stay below it.
BYTES prefix(const BYTES& bytes, size_t length)
{
    return BYTES(bytes.begin(), bytes.begin() + ptrdiff_t(length));
}

const BYTES BLOCK_BYTES = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
// The tail every version shares: training byte 0x33, first value -2,
// second value 0x01020304.
const BYTES VALUES_BYTES = { 0x33, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01 };
// Day 10 of 2004, day 300 of 2005.
const BYTES FIRST_DATES_BYTES = { 0x0A, 0x00, 0xD4, 0x07, 0x2C, 0x01, 0xD5, 0x07 };
// Day 1 of 2006, day 2 of 2007.
const BYTES LATER_DATES_BYTES = { 0x01, 0x00, 0xD6, 0x07, 0x02, 0x00, 0xD7, 0x07 };

// The newest form with two entries: places 0x8010 (free role and centre
// back), bytes 0x21 and 0x22, value 0x1234; places 4, bytes 5 and 6, value 7.
BYTES newest_training_bytes()
{
    // The parts take 9 + 1 + 2 x 6 + 9 + 1 + 16 = 48 bytes. Numbers are low byte first, so 0x10,
    // 0x80 is the mask 0x8010. The truncation test counts on the entries ending at bytes 16 and
    // 22.
    return concatenated({ BLOCK_BYTES, { 2 }, { 0x10, 0x80, 0x21, 0x22, 0x34, 0x12 }, { 0x04, 0x00, 5, 6, 7, 0 },
        VALUES_BYTES, { 0x03 }, FIRST_DATES_BYTES, LATER_DATES_BYTES });
}

// Checks just the part common to the 252, 286 and 299 files of these tests. Entries, flags and the
// two later dates differ by version, so each test checks those itself.
void expect_newest_values(const PLAYER_TRAINING& training)
{
    EXPECT_EQ(training.position_block.bytes[0], 1);
    EXPECT_EQ(training.position_block.bytes[8], 9);
    EXPECT_EQ(training.training_byte, 0x33);
    EXPECT_EQ(training.first_value, -2);
    EXPECT_EQ(training.second_value, 0x01020304);
    EXPECT_EQ(training.first_date, TQ_SHORT_DATE(10, 2004));
    EXPECT_EQ(training.end_date, TQ_SHORT_DATE(300, 2005));
}

} // namespace

// [SECTION] POSITION_BLOCK

TEST(POSITION_BLOCK, nine_bytes_in_order)
{
    POSITION_BLOCK block;
    for (int i = 0; i < POSITION_BLOCK::BYTE_COUNT; ++i)
        block.bytes[i] = uint8_t(i + 1);
    BYTES_STREAM out;
    ASSERT_TRUE(block.write_position_block(out));
    EXPECT_EQ(out.bytes, BLOCK_BYTES);

    POSITION_BLOCK copy;
    copy.copy_position_block(block);
    EXPECT_TRUE(copy == block);
    copy.clear();
    EXPECT_TRUE(copy == POSITION_BLOCK());
}

TEST(POSITION_BLOCK, a_short_read_keeps_what_came_and_clears_the_rest)
{
    POSITION_BLOCK block;
    // Non-zero filler gives the zeros in the tail a meaning: they can come only from the failed
    // read, which keeps 7, 8, 9 and sets the other six bytes to 0.
    for (uint8_t& byte : block.bytes)
        byte = 0xEE;
    BYTES_STREAM in(BYTES { 7, 8, 9 });
    EXPECT_FALSE(block.read_position_block(in));
    EXPECT_EQ(BYTES(block.bytes, block.bytes + 9), (BYTES { 7, 8, 9, 0, 0, 0, 0, 0, 0 }));
}

// [SECTION] POSITION_TRAINING

TEST(POSITION_TRAINING, each_version_reads_its_own_layout)
{
    struct CASE {
        uint16_t version;
        BYTES bytes;
        uint8_t first_byte;
        uint8_t second_byte;
    };
    // The versions sit on both sides of the two layout changes, 252/253 for the first byte and
    // 257/258 for the second. Up to 257 the file has no second byte, and the entry is expected to
    // show 0.
    const CASE cases[] = {
        // Before 253 the first byte is the low byte of a u16.
        { 252, { 0x10, 0x80, 0x21, 0xFF, 0x34, 0x12 }, 0x21, 0 },
        { 253, { 0x10, 0x80, 0x21, 0x34, 0x12 }, 0x21, 0 },
        { 257, { 0x10, 0x80, 0x21, 0x34, 0x12 }, 0x21, 0 },
        { 258, { 0x10, 0x80, 0x21, 0x22, 0x34, 0x12 }, 0x21, 0x22 },
        { 299, { 0x10, 0x80, 0x21, 0x22, 0x34, 0x12 }, 0x21, 0x22 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        POSITION_TRAINING entry;
        BYTES_STREAM in(c.bytes);
        ASSERT_TRUE(read_as_field(entry, in, c.version));
        // The values could be right with bytes left over, and in a player's record the next field
        // would then start at the wrong place.
        EXPECT_TRUE(in.at_end());
        // The place mask is read whole: the top bit is a place, not a sign.
        EXPECT_EQ(entry.positions.mask, 0x8010);
        EXPECT_EQ(entry.first_byte, c.first_byte);
        EXPECT_EQ(entry.second_byte, c.second_byte);
        EXPECT_EQ(entry.value, 0x1234);

        for (size_t length = 0; length < c.bytes.size(); ++length) {
            SCOPED_TRACE(length);
            POSITION_TRAINING torn;
            BYTES_STREAM short_in(prefix(c.bytes, length));
            EXPECT_FALSE(read_as_field(torn, short_in, c.version));
        }
    }
}

TEST(POSITION_TRAINING, a_swapped_old_file_gives_the_low_byte_of_its_first_u16)
{
    // Version 252, byte-swapped: places 0x8010, the u16 0xFF21, value 0x1234.
    BYTES_STREAM in(BYTES { 0x80, 0x10, 0xFF, 0x21, 0x12, 0x34 });
    // Must be set before the read. A reader that took the first byte of the pair would pass the
    // unswapped 252 case but give 0xFF here.
    in.set_swapped(true);
    POSITION_TRAINING entry;
    ASSERT_TRUE(read_as_field(entry, in, 252));
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(entry.positions.mask, 0x8010);
    EXPECT_EQ(entry.first_byte, 0x21);
    EXPECT_EQ(entry.value, 0x1234);
}

TEST(POSITION_TRAINING, writes_the_newest_layout)
{
    POSITION_TRAINING entry;
    entry.positions.mask = 0x8010;
    entry.first_byte = 0x21;
    entry.second_byte = 0x22;
    entry.value = 0x1234;
    BYTES_STREAM out;
    ASSERT_TRUE(write_as_field(entry, out));
    EXPECT_EQ(out.bytes, (BYTES { 0x10, 0x80, 0x21, 0x22, 0x34, 0x12 }));
}

// [SECTION] POSITION_TRAINING_LIST

TEST(POSITION_TRAINING_LIST, the_128th_entry_is_refused_with_a_warning)
{
    REPORT_CAPTURE capture;
    POSITION_TRAINING_LIST list;
    // Fills the list to its limit of 127; add_entry returns the index of the new entry, 0 to 126.
    // The test does not delete these entries and leaves them to the list.
    for (int i = 0; i < POSITION_TRAINING_LIST::MAXIMUM_COUNT; ++i)
        ASSERT_EQ(list.add_entry(new POSITION_TRAINING), i);
    EXPECT_TRUE(capture.boxes.empty());

    // This one lives on the stack, so a refusing list must neither keep nor delete it: the caller
    // still owns an entry for which add_entry returns -1.
    POSITION_TRAINING refused;
    EXPECT_EQ(list.add_entry(&refused), -1);
    EXPECT_EQ(list.get_count(), 127);
    ASSERT_EQ(capture.boxes.size(), 1u);
    EXPECT_NE(capture.boxes[0].text.find(u"127"), std::u16string::npos);
}

// [SECTION] PLAYER_TRAINING

TEST(PLAYER_TRAINING, reads_the_newest_form)
{
    PLAYER_TRAINING training;
    BYTES_STREAM in(newest_training_bytes());
    ASSERT_TRUE(read_as_field(training, in, 299));
    EXPECT_TRUE(in.at_end());
    expect_newest_values(training);
    ASSERT_EQ(training.position_trainings.get_count(), 2);
    EXPECT_EQ(training.position_trainings.get(0)->positions.mask, 0x8010);
    EXPECT_EQ(training.position_trainings.get(0)->second_byte, 0x22);
    EXPECT_EQ(training.position_trainings.get(1)->value, 7);
    EXPECT_EQ(training.flags, 0x03);
    EXPECT_EQ(training.override_end_date, TQ_SHORT_DATE(1, 2006));
    EXPECT_EQ(training.second_end_date, TQ_SHORT_DATE(2, 2007));
}

TEST(PLAYER_TRAINING, writes_the_newest_form_and_round_trips)
{
    PLAYER_TRAINING training;
    BYTES_STREAM in(newest_training_bytes());
    ASSERT_TRUE(read_as_field(training, in, 299));
    BYTES_STREAM out;
    ASSERT_TRUE(write_as_field(training, out));
    EXPECT_EQ(out.bytes, newest_training_bytes());

    PLAYER_TRAINING copy;
    BYTES_STREAM again(out.bytes);
    ASSERT_TRUE(read_as_field(copy, again, 299));
    BYTES_STREAM copy_out;
    ASSERT_TRUE(write_as_field(copy, copy_out));
    EXPECT_EQ(copy_out.bytes, out.bytes);
}

TEST(PLAYER_TRAINING, files_before_287_leave_the_last_two_dates)
{
    // Version 260: the entries carry their second byte, the dates stop at
    // the end date.
    const BYTES bytes = concatenated({ BLOCK_BYTES, { 1 }, { 0x04, 0x00, 5, 6, 7, 0 }, VALUES_BYTES, { 0x01 },
        FIRST_DATES_BYTES });
    PLAYER_TRAINING training;
    // Set beforehand to tell a skipped date from a cleared one: the read must leave day 5 of 1999
    // alone.
    training.override_end_date = TQ_SHORT_DATE(5, 1999);
    BYTES_STREAM in(bytes);
    ASSERT_TRUE(read_as_field(training, in, 286));
    EXPECT_TRUE(in.at_end());
    expect_newest_values(training);
    EXPECT_EQ(training.flags, 0x01);
    EXPECT_EQ(training.override_end_date, TQ_SHORT_DATE(5, 1999));
    EXPECT_TRUE(training.second_end_date.is_unset());
}

TEST(PLAYER_TRAINING, a_version_252_file_keeps_no_entries_and_no_flags)
{
    const BYTES bytes = concatenated({
        BLOCK_BYTES, { 0xEE, 0xEE },                                // the block, two bytes dropped
        BYTES(11, 0x55),                                            // a second block, dropped
        { 0x10, 0x00, 0x21, 0xFF, 0x34, 0x12 },                     // an old entry, dropped
        VALUES_BYTES, { 0x03 },                                     // flags, dropped
        FIRST_DATES_BYTES, { 0x77 },                                // one more byte, dropped
    });
    PLAYER_TRAINING training;
    // Values set beforehand show that the dropped parts are not stored: the file's flags byte is
    // 0x03, but flags keeps 0x02, and second_end_date keeps day 9 of 2001.
    training.flags = 0x02;
    training.second_end_date = TQ_SHORT_DATE(9, 2001);
    BYTES_STREAM in(bytes);
    ASSERT_TRUE(read_as_field(training, in, 252));
    EXPECT_TRUE(in.at_end());
    expect_newest_values(training);
    EXPECT_EQ(training.position_trainings.get_count(), 0);
    EXPECT_EQ(training.flags, 0x02);
    EXPECT_TRUE(training.override_end_date.is_unset());
    EXPECT_EQ(training.second_end_date, TQ_SHORT_DATE(9, 2001));

    // Dropped bytes still count: a file with 46 of its 47 bytes lacks just the final ignored byte,
    // and the read must fail all the same.
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        PLAYER_TRAINING torn;
        BYTES_STREAM short_in(prefix(bytes, length));
        EXPECT_FALSE(read_as_field(torn, short_in, 252));
    }
}

TEST(PLAYER_TRAINING, every_truncation_of_the_newest_form_fails)
{
    const BYTES bytes = newest_training_bytes();
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        PLAYER_TRAINING training;
        BYTES_STREAM in(prefix(bytes, length));
        EXPECT_FALSE(read_as_field(training, in, 299));
        // An entry is in the list only when it was read whole.
        const int32_t whole_entries = length >= 22 ? 2 : length >= 16 ? 1 : 0;
        EXPECT_EQ(training.position_trainings.get_count(), whole_entries);
    }
}

TEST(PLAYER_TRAINING, a_count_beyond_the_list_limit_fails_before_reading_entries)
{
    BYTES bytes = concatenated({ BLOCK_BYTES, { 0x80 } });
    // Holds 128 entries of 6 bytes and more than the 26 bytes that follow them, so the read cannot
    // fail for want of data. Position 10 shows that it stopped right after the count byte, 128
    // being one above the limit.
    bytes.resize(bytes.size() + 128 * 6 + 40, 0);
    PLAYER_TRAINING training;
    BYTES_STREAM in(bytes);
    EXPECT_FALSE(read_as_field(training, in, 299));
    EXPECT_EQ(training.position_trainings.get_count(), 0);
    EXPECT_EQ(in.position(), 10);
}

TEST(PLAYER_TRAINING, a_writer_stops_at_the_first_failed_write)
{
    PLAYER_TRAINING training;
    BYTES_STREAM in(newest_training_bytes());
    ASSERT_TRUE(read_as_field(training, in, 299));
    expect_every_short_room_refused(newest_training_bytes().size(), [&](BYTES_STREAM& out) {
        return write_as_field(training, out);
    });
}

TEST(PLAYER_TRAINING, reset_empties_everything)
{
    PLAYER_TRAINING training;
    BYTES_STREAM in(newest_training_bytes());
    ASSERT_TRUE(read_as_field(training, in, 299));
    // Reading the full form first gives each number checked below a non-zero value and sets all
    // four dates, so a field that reset() missed would show.
    training.reset();
    EXPECT_EQ(training.position_trainings.get_count(), 0);
    EXPECT_EQ(training.training_byte, 0);
    EXPECT_EQ(training.first_value, 0);
    EXPECT_EQ(training.second_value, 0);
    EXPECT_EQ(training.flags, 0);
    EXPECT_TRUE(training.first_date.is_unset());
    EXPECT_TRUE(training.end_date.is_unset());
    EXPECT_TRUE(training.override_end_date.is_unset());
    EXPECT_TRUE(training.second_end_date.is_unset());
    // The block is no number of the reset.
    EXPECT_EQ(training.position_block.bytes[0], 1);
}

TEST(PLAYER_TRAINING, stopping_the_position_training_unsets_its_dates)
{
    PLAYER_TRAINING training;
    BYTES_STREAM in(newest_training_bytes());
    ASSERT_TRUE(read_as_field(training, in, 299));

    // Flag bit 0x02 belongs to the second training, so 0x03 becomes 0x01. Its end date stays when
    // it is switched off.
    training.set_second_training_active(false);
    EXPECT_EQ(training.flags, 0x01);
    EXPECT_FALSE(training.second_end_date.is_unset());
    training.set_second_training_active(true);
    EXPECT_EQ(training.flags, 0x03);

    // Clears bit 0x01 and unsets the three dates of the position training, but not the second
    // training's date. Switching it on again sets just the flag; the dates do not come back.
    training.set_position_training_active(false);
    EXPECT_EQ(training.flags, 0x02);
    EXPECT_TRUE(training.first_date.is_unset());
    EXPECT_TRUE(training.end_date.is_unset());
    EXPECT_TRUE(training.override_end_date.is_unset());
    EXPECT_EQ(training.second_end_date, TQ_SHORT_DATE(2, 2007));

    training.set_position_training_active(true);
    EXPECT_EQ(training.flags, 0x03);
    EXPECT_TRUE(training.first_date.is_unset());
}

// [SECTION] A club's two nine-byte sets

TEST(CLUB_BYTE_SETS, each_version_reads_what_its_files_hold)
{
    const BYTES first = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    const BYTES second = { 11, 12, 13, 14, 15, 16, 17, 18, 19 };
    const BYTES longs(12, 0xAB);
    struct CASE {
        uint16_t version;
        BYTES bytes;
        bool first_read;
        bool second_read;
    };
    // Version 252 has 12 bytes to pass over, 253 and 254 have nothing, 255 and 256 the first set,
    // and from 257 on both sets. The empty rows must succeed without reading.
    const CASE cases[] = {
        { 252, longs, false, false },
        { 253, {}, false, false },
        { 254, {}, false, false },
        { 255, first, true, false },
        { 256, first, true, false },
        { 257, concatenated({ first, second }), true, true },
        { 299, concatenated({ first, second }), true, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        POSITION_BLOCK first_set;
        POSITION_BLOCK second_set;
        // Markers in byte 0 show whether a set was touched: an unread set keeps 0xEE or 0xDD there
        // and 0 in byte 8.
        first_set.bytes[0] = 0xEE;
        second_set.bytes[0] = 0xDD;
        BYTES_STREAM in(c.bytes);
        ASSERT_TRUE(club_byte_sets_read(first_set, second_set, in, c.version));
        EXPECT_TRUE(in.at_end());
        EXPECT_EQ(first_set.bytes[0], c.first_read ? 1 : 0xEE);
        EXPECT_EQ(first_set.bytes[8], c.first_read ? 9 : 0);
        EXPECT_EQ(second_set.bytes[0], c.second_read ? 11 : 0xDD);
        EXPECT_EQ(second_set.bytes[8], c.second_read ? 19 : 0);

        for (size_t length = 0; length < c.bytes.size(); ++length) {
            SCOPED_TRACE(length);
            POSITION_BLOCK a;
            POSITION_BLOCK b;
            BYTES_STREAM short_in(prefix(c.bytes, length));
            EXPECT_FALSE(club_byte_sets_read(a, b, short_in, c.version));
            // A torn raw block leaves its set as it was; a whole one stays.
            const bool first_whole = c.first_read && length >= size_t(POSITION_BLOCK::BYTE_COUNT);
            EXPECT_EQ(a.bytes[0], first_whole ? 1 : 0);
            EXPECT_TRUE(b == POSITION_BLOCK());
        }
    }
}

TEST(CLUB_BYTE_SETS, writes_the_first_set_then_the_second)
{
    POSITION_BLOCK first;
    POSITION_BLOCK second;
    for (int i = 0; i < POSITION_BLOCK::BYTE_COUNT; ++i) {
        first.bytes[i] = uint8_t(i + 1);
        second.bytes[i] = uint8_t(i + 11);
    }
    BYTES_STREAM out;
    ASSERT_TRUE(club_byte_sets_write(first, second, out));
    EXPECT_EQ(out.bytes, (BYTES { 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19 }));

    // Limit 0 fails in the first set, 9 has room for exactly that set and fails in the second, and
    // 17 is one byte short of the full 18.
    for (size_t limit : { size_t(0), size_t(9), size_t(17) }) {
        BYTES_STREAM short_out;
        short_out.write_limit = limit;
        EXPECT_FALSE(club_byte_sets_write(first, second, short_out));
    }
}
