#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/tests/file_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

BYTES numbered_bytes(size_t n, uint8_t salt)
{
    BYTES bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i * 13 + i / 509 + salt);
    return bytes;
}

// One step of a writer: a block written at the position, or a move.
struct FILE_STEP {
    enum KIND { WRITE, SEEK_FROM_START, SEEK_FROM_END, START_WRITEBACK } kind;
    int64_t amount;
};

} // namespace

// [SECTION] Writeback while writing

// Starting the writeback is a request to the system about bytes already
// written: whatever the window, every byte must land where it was written,
// the position must stay where the writer left it, and a write cut short
// must still say how far it got.
TEST(PLATFORM_FILE, writes_land_where_they_were_written_whatever_the_writeback_window)
{
    // Blocks that fall short of a window, fill one exactly and span several;
    // moves back into bytes already sent on, and to the end again.
    const std::vector<FILE_STEP> steps {
        { FILE_STEP::WRITE, 5000 },
        { FILE_STEP::WRITE, 1 },
        { FILE_STEP::WRITE, 4096 },
        { FILE_STEP::START_WRITEBACK, 0 },
        { FILE_STEP::WRITE, 30000 },
        { FILE_STEP::SEEK_FROM_START, 100 },
        { FILE_STEP::WRITE, 9000 },
        { FILE_STEP::SEEK_FROM_END, 0 },
        { FILE_STEP::WRITE, 3 },
        { FILE_STEP::WRITE, 12288 },
    };
    for (const int64_t window : { int64_t(0), int64_t(1), int64_t(4096), int64_t(10000), int64_t(1) << 30 }) {
        SCOPED_TRACE(window);
        SCRATCH_FOLDER scratch;
        const std::u16string path = utf8_to_utf16(scratch.native("windows.bin"));
        PLATFORM_FILE file;
        ASSERT_TRUE(file.open(path, PLATFORM_OPEN_MODE::WRITE));
        file.set_writeback_window(window);

        BYTES expected;
        int64_t at = 0;
        uint8_t salt = 0;
        for (const FILE_STEP& step : steps) {
            switch (step.kind) {
            case FILE_STEP::WRITE: {
                const BYTES block = numbered_bytes(size_t(step.amount), ++salt);
                ASSERT_EQ(file.write(block.data(), int32_t(block.size())), int32_t(block.size()));
                if (expected.size() < size_t(at + step.amount))
                    expected.resize(size_t(at + step.amount));
                std::copy(block.begin(), block.end(), expected.begin() + at);
                at += step.amount;
                break;
            }
            case FILE_STEP::SEEK_FROM_START:
                ASSERT_TRUE(file.seek(step.amount, PLATFORM_SEEK::FROM_START));
                at = step.amount;
                break;
            case FILE_STEP::SEEK_FROM_END:
                ASSERT_TRUE(file.seek(step.amount, PLATFORM_SEEK::FROM_END));
                at = int64_t(expected.size()) + step.amount;
                break;
            case FILE_STEP::START_WRITEBACK:
                file.start_writeback();
                break;
            }
            ASSERT_EQ(file.tell(), at);
            ASSERT_EQ(file.get_size(), int64_t(expected.size()));
        }
        file.start_writeback();
        EXPECT_EQ(file.tell(), at);
        ASSERT_TRUE(file.sync());
        ASSERT_TRUE(file.close());
        ASSERT_TRUE(scratch.read("windows.bin") == expected) << "the bytes differ";

        // A full disk cuts a block short; the window does not hide it.
        ASSERT_TRUE(file.open(path, PLATFORM_OPEN_MODE::WRITE));
        file.set_writeback_window(window);
        {
            SCOPED_WRITE_LIMIT disk_full(7000);
            const BYTES block = numbered_bytes(20000, 1);
            EXPECT_EQ(file.write(block.data(), 5000), 5000);
            EXPECT_EQ(file.write(block.data(), 20000), 2000);
            EXPECT_EQ(file.tell(), 7000);
        }
        EXPECT_TRUE(file.close());
    }
}

TEST(PLATFORM_FILE, starting_the_writeback_of_a_closed_or_read_file_changes_nothing)
{
    SCRATCH_FOLDER scratch;
    scratch.write("read.bin", BYTES { 1, 2, 3, 4, 5 });
    PLATFORM_FILE file;
    file.start_writeback();
    EXPECT_FALSE(file.is_open());

    ASSERT_TRUE(file.open(utf8_to_utf16(scratch.native("read.bin")), PLATFORM_OPEN_MODE::READ));
    uint8_t first[2] = {};
    ASSERT_EQ(file.read(first, 2), 2);
    file.start_writeback();
    EXPECT_EQ(file.tell(), 2);
    uint8_t rest[8] = {};
    EXPECT_EQ(file.read(rest, 8), 3);
    EXPECT_EQ(rest[0], 3);
    EXPECT_TRUE(file.has_met_end());
    EXPECT_TRUE(file.close());
    EXPECT_EQ(scratch.read("read.bin"), (BYTES { 1, 2, 3, 4, 5 }));
}
