/*
 * Tests how PL_HIST_FILE finds room for a record in a history data file, and how long a DATABASE
 * keeps such an object. The tests write link records to a scratch file, open it raw and call
 * find_free_slot, which leaves the stream at the place to use. The first call scans the file for
 * free records; later calls use up that list and then go to the end of the file.
 */
#include "database/code/files/pl_hist_file.h"

#include "database/code/database.h"

#include "tqos/system/file_stream.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Link records of the history files: two signed 32-bit offsets each.
BYTES link_records(std::initializer_list<int32_t> second_offsets)
{
    // The first offset counts up from 1, so only the second can be -1, the value that makes a
    // record free. Each is written low byte first, going through an unsigned value so that -1
    // becomes four 0xFF bytes. A record takes 8 bytes, so record n starts at 8 x n.
    BYTES bytes;
    int32_t first = 1;
    for (const int32_t second : second_offsets) {
        for (const int32_t value : { first++, second })
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(uint8_t(uint32_t(value) >> shift));
    }
    return bytes;
}

class PL_HIST_FILE_TEST : public ::testing::Test {
protected:
    // Opens `bytes` as a raw history file; the positions are the file's.
    bool open(const BYTES& bytes)
    {
        scratch.write("pl_hist_dt.dat", bytes);
        FOLDER folder = scratch.folder();
        return stream.open_raw(folder, "pl_hist_dt", SYMBOL(".dat"), /*native_order=*/true, FILE_MODE::READ);
    }

    // Declared before the stream, so the stream is destroyed first and the folder object outlives
    // it.
    SCRATCH_FOLDER scratch;
    FILE_STREAM stream;
    // The folder need not exist, because find_free_slot works on the stream it is given and not on
    // this path.
    PL_HIST_FILE file { FOLDER(STRING("/nowhere/")), FILE_NAME("pl_hist"), SYMBOL(".dat"), 1 };
};

TEST_F(PL_HIST_FILE_TEST, names_the_pair_of_files)
{
    EXPECT_EQ(std::u16string(file.get_index_file_name().view()), u"pl_hist_id");
    EXPECT_EQ(std::u16string(file.get_data_file_name().view()), u"pl_hist_dt");
    EXPECT_EQ(file.get_mode(), 1);
    EXPECT_FALSE(file.is_scanned());
    EXPECT_EQ(file.get_free_positions().get_count(), 0);
}

TEST_F(PL_HIST_FILE_TEST, hands_out_free_records_then_the_end)
{
    // Records at 0, 8 and 16; those at 8 and 16 are free.
    ASSERT_TRUE(open(link_records({ 5, -1, -1 })));
    file.find_free_slot(stream);
    EXPECT_TRUE(file.is_scanned());
    EXPECT_EQ(stream.position(), 8);
    file.find_free_slot(stream);
    EXPECT_EQ(stream.position(), 16);
    file.find_free_slot(stream);
    EXPECT_EQ(stream.position(), 24);
    file.find_free_slot(stream);
    EXPECT_EQ(stream.position(), 24) << "the file is not scanned again";
}

TEST_F(PL_HIST_FILE_TEST, the_last_free_record_moves_to_the_front)
{
    ASSERT_TRUE(open(link_records({ 5, -1, -1, -1 })));
    // The free list starts as 8, 16, 24. Taking 8 puts the last entry in its place, leaving 24,
    // 16; taking 24 leaves 16. With the list empty, the fourth call gives the end of the file, 32.
    for (const int32_t expected : { 8, 24, 16, 32 }) {
        file.find_free_slot(stream);
        EXPECT_EQ(stream.position(), expected);
    }
}

TEST_F(PL_HIST_FILE_TEST, the_scan_stops_at_a_cut_record)
{
    // The third record is cut short: it is not read, and the end of the
    // file is after its four bytes.
    BYTES bytes = link_records({ -1, 7, -1 });
    // Two whole records take 16 bytes, so 20 keeps the first offset of the third and drops its -1.
    bytes.resize(20);
    ASSERT_TRUE(open(bytes));
    file.find_free_slot(stream);
    EXPECT_EQ(stream.position(), 0);
    file.find_free_slot(stream);
    EXPECT_EQ(stream.position(), 20);
    EXPECT_EQ(file.get_free_positions().get_count(), 0);
}

TEST_F(PL_HIST_FILE_TEST, an_empty_or_closed_file_has_no_free_records)
{
    ASSERT_TRUE(open({}));
    file.find_free_slot(stream);
    EXPECT_EQ(stream.position(), 0);
    EXPECT_TRUE(file.is_scanned());

    // A stream that was never opened still counts as scanned, with nothing free; a fresh object is
    // used because the first one has already done its scan.
    PL_HIST_FILE other(FOLDER(STRING("/nowhere/")), FILE_NAME("pl_hist"), SYMBOL(".dat"), 1);
    FILE_STREAM closed;
    other.find_free_slot(closed);
    EXPECT_TRUE(other.is_scanned());
    EXPECT_EQ(other.get_free_positions().get_count(), 0);
}

TEST(PL_HIST_FILE_OF_THE_DATABASE, lives_from_start_up_to_shut_down)
{
    DATABASE database;
    EXPECT_EQ(database.get_playing_history_file(), nullptr);
    database.start_up();
    // The database owns this object and lets go of it in shut_down, so the pointer is read only
    // before that call.
    const PL_HIST_FILE* file = database.get_playing_history_file();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::u16string(file->get_data_file_name().view()), u"pl_hist_dt");
    EXPECT_EQ(file->get_mode(), 1);
    database.shut_down();
    EXPECT_EQ(database.get_playing_history_file(), nullptr);
    // A database that is started again gets a fresh object.
    database.start_up();
    EXPECT_NE(database.get_playing_history_file(), nullptr);
}

} // namespace
