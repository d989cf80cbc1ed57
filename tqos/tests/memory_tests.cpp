/*
 * Drives the allocator into running out of memory and checks error reports. The fixture installs a
 * heap that fails on demand, so a test sets the count of refusals, allocates, and then looks at
 * the reserve, the reported boxes or the count left. The report tests go through the title, text,
 * quit flag and beep. Where boxes or beeps are examined, a REPORT_CAPTURE is constructed before
 * the call that reports.
 */
#include "tqos/system/error_report.h"
#include "tqos/system/memory.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
int failures_left = 0;

// A heap that refuses the next `failures_left` requests.
void* failing_heap(void* block, size_t size)
{
    // One refusal is used up per request: with a count of 1 the first request fails and the
    // allocator's retry gets through.
    if (failures_left > 0) {
        --failures_left;
        return nullptr;
    }
    return realloc(block, size);
}

class MEMORY : public testing::Test {
protected:
    void SetUp() override
    {
        set_memory_report_names(u"Test Editor", u"Editor");
        restore_memory_reserve();
        set_heap_resize_function(failing_heap);
    }
    void TearDown() override
    {
        // Take failing_heap out before restoring the reserve, so refusals left over, such as the 5
        // of the zero-byte test, cannot hit that step.
        set_heap_resize_function(nullptr);
        restore_memory_reserve();
        failures_left = 0;
    }
};
}

TEST_F(MEMORY, zero_bytes_need_no_memory)
{
    failures_left = 5;
    EXPECT_EQ(allocate_memory(0), nullptr);
    EXPECT_EQ(failures_left, 5); // the heap was not even asked
    EXPECT_TRUE(has_memory_reserve());
}

TEST_F(MEMORY, first_exhaustion_releases_the_reserve_and_warns_once)
{
    REPORT_CAPTURE capture;
    failures_left = 1;
    void* block = allocate_memory(64);
    ASSERT_NE(block, nullptr);
    release_memory(block);
    EXPECT_FALSE(has_memory_reserve());
    ASSERT_EQ(capture.boxes.size(), 1u);
    EXPECT_EQ(capture.boxes[0].title, u"Editor Memory Warning");
    EXPECT_EQ(capture.boxes[0].text,
        u"Test Editor is running dangerously low on memory. Please quit and free up some memory.");
}

TEST_F(MEMORY, second_exhaustion_ends_the_process)
{
    // The statement runs in a child process, so the spent reserve and the exit do not touch this
    // one; the text is matched against the child's stderr.
    EXPECT_EXIT(
        {
            failures_left = 1;
            release_memory(allocate_memory(8)); // spends the reserve
            failures_left = 1;
            allocate_memory(8);
        },
        testing::ExitedWithCode(255), "Editor Out Of Memory: Test Editor has run out of memory and will now quit.");
}

TEST_F(MEMORY, new_goes_through_the_same_allocator)
{
    REPORT_CAPTURE capture;
    failures_left = 1;
    int* value = new int(3);
    EXPECT_EQ(*value, 3);
    delete value;
    EXPECT_EQ(capture.boxes.size(), 1u);
}

TEST(ERROR_REPORT, titles_codes_and_the_quit_flag)
{
    struct CASE {
        bool warning;
        const char* message;
        int16_t code;
        std::u16string title;
        std::u16string text;
        bool quits;
    };
    const CASE cases[] = {
        { true, "x", 0, u"Warning", u"x", false },
        { false, "x", 0, u"Error", u"x", true },
        { true, "x", 7, u"Warning 0x0007", u"Warning 0x0007: x", false },
        { true, nullptr, 18, u"Warning 0x0012", u"Warning 0x0012: ", false },
        { true, "x", -1, u"Warning 0xFFFFFFFF", u"Warning 0xFFFFFFFF: x", false }, // widened with its sign
        { true, "\xE9t\xE9", 0, u"Warning", u"\u00E9t\u00E9", false }, // 8-bit text widens byte for byte
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "(null)");
        // The quit flag outlives a report. Without this, the error row, which sets it, would make
        // the warning rows after it fail.
        clear_quit_request();
        REPORT_CAPTURE capture;
        report_error_text(c.warning, c.message, c.code);
        ASSERT_EQ(capture.boxes.size(), 1u);
        EXPECT_EQ(capture.boxes[0].title, c.title);
        EXPECT_EQ(capture.boxes[0].text, c.text);
        EXPECT_EQ(is_quit_requested(), c.quits);
        EXPECT_EQ(capture.beeps, 1);
    }
    clear_quit_request();
}

TEST(ERROR_REPORT, empty_box_is_not_shown_but_beeps)
{
    REPORT_CAPTURE capture;
    report_error_text(/*warning=*/true, "", NO_ERROR_CODE);
    EXPECT_TRUE(capture.boxes.empty());
    EXPECT_EQ(capture.beeps, 1);
    // Either part being empty is enough to suppress the box.
    show_message_box(u"", u"text");
    show_message_box(u"title", u"");
    EXPECT_TRUE(capture.boxes.empty());
}
