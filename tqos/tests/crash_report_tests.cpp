#include "tqos/system/crash_report.h"

#include "tqos/platform/clock.h"
#include "tqos/platform/crash_handler.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/folder.h"
#include "tqos/system/version.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The functions that fault on purpose. They keep external linkage and are
// never inlined, so that their names are in the program's symbol table and
// in the faulting frames, where the report must find them.
__attribute__((noinline)) void crash_test_store_to_unmapped_address()
{
    // Through a volatile pointer, so the compiler neither sees the address
    // nor warns about it.
    volatile int32_t* volatile target = reinterpret_cast<volatile int32_t*>(uintptr_t(8));
    *target = 0;
}

__attribute__((noinline)) void crash_test_abort()
{
    abort();
}

__attribute__((noinline)) void crash_test_raise_bus_error()
{
    raise(SIGBUS);
}

__attribute__((noinline)) void crash_test_raise_floating_point_error()
{
    raise(SIGFPE);
}

__attribute__((noinline)) void crash_test_raise_illegal_instruction()
{
    raise(SIGILL);
}

// Each call takes a kilobyte of stack until none is left: the handler must
// still run, on its own stack. (The flag is never cleared; it only keeps the
// compiler from calling the recursion endless.)
volatile bool crash_test_recursion_goes_on = true;

__attribute__((noinline)) int32_t crash_test_recurse_without_end(int32_t depth)
{
    volatile char room[1024];
    room[0] = char(depth);
    if (!crash_test_recursion_goes_on)
        return room[0];
    return crash_test_recurse_without_end(depth + 1) + room[0];
}

__attribute__((noinline)) void crash_test_overflow_the_stack()
{
    (void)crash_test_recurse_without_end(0);
}

namespace {

std::u16string units_of(const STRING& text)
{
    return std::u16string(text.view());
}

STRING string_of(std::u16string_view text)
{
    return STRING(text.data(), int32_t(text.size()));
}

LOCAL_DATE_TIME date_time(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second)
{
    LOCAL_DATE_TIME time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    return time;
}

// The text of a UTF-16LE file after its byte-order mark; "?" when the file
// does not start with FF FE.
std::u16string utf16_file_text(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE)
        return u"?";
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += char16_t(bytes[i] | (bytes[i + 1] << 8));
    return text;
}

// A dump's name as the program gives it.
std::string dump_name(const char* program, const VERSION& version, const LOCAL_DATE_TIME& time)
{
    const STRING name = make_crash_dump_name(STRING(program), version, time);
    return utf16_to_utf8(name.view());
}

std::vector<uint8_t> report_bytes(std::u16string_view text)
{
    std::vector<uint8_t> bytes { 0xFF, 0xFE };
    const std::vector<uint8_t> units = utf16le_bytes(text);
    bytes.insert(bytes.end(), units.begin(), units.end());
    return bytes;
}

} // namespace

// [SECTION] The dump's name

TEST(CRASH_DUMP_NAME, names_the_program_its_version_and_the_local_time)
{
    struct CASE {
        const char* short_name;
        VERSION version;
        LOCAL_DATE_TIME time;
        const char* name;
    };
    const CASE cases[] = {
        { "Corvane", VERSION(6, 1, 0, VERSION::STAGE_RELEASE, 72440, VERSION::KIND_FULL),
            date_time(2006, 3, 7, 4, 5, 9), "Corvane v6.1.0.72440 (2006.03.07 04.05.09).dmp" },
        // The minor as stored (to_text would show 3), a revision of 0
        // written, the stage left out.
        { "Corvane", VERSION(2, 1, 0, VERSION::STAGE_BETA, 5, VERSION::KIND_TEST),
            date_time(1999, 12, 31, 23, 59, 59), "Corvane v2.1.0.5 (1999.12.31 23.59.59).dmp" },
        // A "/" would make the name a path into a folder that is not there.
        { "A/B", VERSION(), date_time(2024, 10, 11, 12, 13, 14), "A_B v0.0.0.0 (2024.10.11 12.13.14).dmp" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const STRING name = make_crash_dump_name(STRING(c.short_name), c.version, c.time);
        EXPECT_EQ(utf16_to_utf8(name.view()), c.name);
    }
}

// The signal side cannot expand markup; what it fills in must give the very
// name the markup gives.
TEST(CRASH_DUMP_NAME, signal_side_fills_the_template_to_the_same_name)
{
    const STRING short_name("Corvane");
    const VERSION version(6, 1, 0, VERSION::STAGE_RELEASE, 72440, VERSION::KIND_FULL);
    const STRING template_text = make_crash_dump_name_template(short_name, version);
    const std::string name_template = utf16_to_utf8(template_text.view());
    const LOCAL_DATE_TIME times[] = {
        date_time(2006, 3, 7, 4, 5, 9),
        date_time(1999, 12, 31, 23, 59, 59),
        date_time(2024, 2, 29, 0, 0, 0),
        date_time(2010, 10, 10, 10, 10, 10),
    };
    for (const LOCAL_DATE_TIME& time : times) {
        const STRING name = make_crash_dump_name(short_name, version, time);
        const std::string expected = utf16_to_utf8(name.view());
        SCOPED_TRACE(expected);
        PLATFORM_CRASH_TIME crash_time;
        crash_time.year = time.year;
        crash_time.month = time.month;
        crash_time.day = time.day;
        crash_time.hour = time.hour;
        crash_time.minute = time.minute;
        crash_time.second = time.second;
        char filled[256];
        ASSERT_EQ(platform_fill_dump_name(name_template.c_str(), crash_time, filled, sizeof filled),
            int32_t(expected.size()));
        EXPECT_EQ(std::string(filled), expected);
        // One byte short of room for the terminating 0: nothing, not a
        // name without its ".dmp".
        EXPECT_EQ(platform_fill_dump_name(name_template.c_str(), crash_time, filled, expected.size()), -1);
        EXPECT_EQ(filled[0], 0);
    }
}

TEST(CRASH_DUMP_NAME, local_time_comes_from_the_seconds_and_the_offset)
{
    struct CASE {
        int64_t seconds;
        int32_t offset;
        PLATFORM_CRASH_TIME time;
    };
    const CASE cases[] = {
        { 0, 0, { 1970, 1, 1, 0, 0, 0 } },
        { 0, -5 * 3600, { 1969, 12, 31, 19, 0, 0 } },
        { 951782400, 0, { 2000, 2, 29, 0, 0, 0 } },            // a leap day of a 400th year
        { 1704067199, 3600, { 2024, 1, 1, 0, 59, 59 } },       // the offset crosses the year
        { 4107542400, 0, { 2100, 3, 1, 0, 0, 0 } },            // 2100 has no 29 February
        { 1143687600, 9 * 3600 + 1800, { 2006, 3, 30, 12, 30, 0 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.seconds);
        const PLATFORM_CRASH_TIME time = platform_crash_time(c.seconds, c.offset);
        EXPECT_EQ(time.year, c.time.year);
        EXPECT_EQ(time.month, c.time.month);
        EXPECT_EQ(time.day, c.time.day);
        EXPECT_EQ(time.hour, c.time.hour);
        EXPECT_EQ(time.minute, c.time.minute);
        EXPECT_EQ(time.second, c.time.second);
    }
    // And across two centuries against the C library's calendar.
    for (int64_t seconds = -2208988800; seconds < 4102444800; seconds += 7777777) {
        const time_t value = time_t(seconds);
        struct tm expected {};
        ASSERT_TRUE(gmtime_r(&value, &expected));
        const PLATFORM_CRASH_TIME time = platform_crash_time(seconds, 0);
        ASSERT_EQ(time.year, expected.tm_year + 1900) << seconds;
        ASSERT_EQ(time.month, expected.tm_mon + 1) << seconds;
        ASSERT_EQ(time.day, expected.tm_mday) << seconds;
        ASSERT_EQ(time.hour * 3600 + time.minute * 60 + time.second,
            expected.tm_hour * 3600 + expected.tm_min * 60 + expected.tm_sec)
            << seconds;
    }
}

namespace {

// A time zone for as long as it lives.
struct SCOPED_TIME_ZONE {
    explicit SCOPED_TIME_ZONE(const char* zone) : variable("TZ", zone) { tzset(); }
    ~SCOPED_TIME_ZONE() { tzset(); } // after the variable below is put back
    SCOPED_VARIABLE variable;
};

} // namespace

// A run that goes on over a change of summer time names its dump by the
// local time of the fault, not of the start.
TEST(CRASH_DUMP_NAME, local_time_follows_a_change_of_summer_time)
{
    {
        // British time by rule, so that no time-zone file is needed.
        SCOPED_TIME_ZONE british("GMT0BST,M3.5.0/1,M10.5.0");
        const int64_t spring_change = 1711846800; // 2024-03-31 01:00 UTC
        const PLATFORM_UTC_OFFSETS spring = platform_utc_offsets(1711800000);
        EXPECT_EQ(spring.offset, 0);
        EXPECT_EQ(spring.change_at, spring_change);
        EXPECT_EQ(platform_utc_offset_at(spring, spring_change - 1), 0);
        EXPECT_EQ(platform_utc_offset_at(spring, spring_change), 3600);

        const int64_t autumn_change = 1729990800; // 2024-10-27 01:00 UTC
        const PLATFORM_UTC_OFFSETS autumn = platform_utc_offsets(spring_change);
        EXPECT_EQ(autumn.offset, 3600);
        EXPECT_EQ(autumn.change_at, autumn_change);
        EXPECT_EQ(platform_utc_offset_at(autumn, autumn_change), 0);
    }
    SCOPED_TIME_ZONE universal("UTC0");
    const PLATFORM_UTC_OFFSETS none = platform_utc_offsets(1711800000);
    EXPECT_EQ(none.change_at, INT64_MAX);
    EXPECT_EQ(platform_utc_offset_at(none, INT64_MAX - 1), 0);
}

// [SECTION] Frames and their text

TEST(CRASH_FRAME_SYMBOL, reads_the_symbol_of_a_backtrace_line)
{
    struct CASE {
        const char* line;
        const char* symbol;
    };
    const CASE cases[] = {
        { "/bin/prog(_ZN3FOO3barEv+0x1a)[0x5581]", "_ZN3FOO3barEv" },
        { "/lib/libc.so.6(__libc_start_main+0x85)[0x7f01]", "__libc_start_main" },
        { "/odd (folder)/prog(main+0x2)[0x1]", "main" }, // brackets in the path
        { "/bin/prog(+0x1a)[0x5581]", "" },              // a function the linker does not name
        { "[0x5581]", "" },
        { "/bin/prog(main+0x2", "" }, // cut short by a full pipe
        { "", "" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(platform_frame_symbol(c.line), c.symbol);
    }
    EXPECT_EQ(platform_undecorate_symbol("_ZN3FOO3barEv"), "FOO::bar()");
    EXPECT_EQ(platform_undecorate_symbol("_Z4fadei"), "fade(int)");
    EXPECT_EQ(platform_undecorate_symbol("__libc_start_main"), "__libc_start_main");
}

TEST(CRASH_CALL_STACK, renders_one_line_per_frame)
{
    struct CASE {
        const char* function;
        const char* file;
        int32_t line;
        const char16_t* text; // null: nothing appended
        bool has_source_line;
    };
    const CASE cases[] = {
        { "run_program", "main_loop.cpp", 143, u"run_program [main_loop.cpp:143]\n", true },
        { "FOO::bar()", "", -1, u"FOO::bar() [:-1]\n", false },  // no line information
        { "FOO::bar()", "foo.cpp", -1, u"FOO::bar() [foo.cpp:-1]\n", true }, // -1 is above 0 unsigned
        { "FOO::bar()", "foo.cpp", 0, u"FOO::bar() [foo.cpp:0]\n", false },
        { "", "foo.cpp", 7, nullptr, false },                                 // no function
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.function);
        const STACK_FRAME frame(STRING(c.function), STRING(c.file), c.line);
        STRING out("before\n");
        EXPECT_EQ(frame.append_text(out), c.text != nullptr);
        EXPECT_EQ(units_of(out), std::u16string(u"before\n") + (c.text ? c.text : u""));
        EXPECT_EQ(frame.has_source_line(), c.has_source_line);
    }

    // A template's name longer than the formatter's 1024 units keeps its
    // whole line.
    const std::u16string long_name(1500, u'x');
    STRING out;
    EXPECT_TRUE(STACK_FRAME(string_of(long_name), STRING(), -1).append_text(out));
    EXPECT_EQ(units_of(out), long_name + u" [:-1]\n");
}

TEST(CRASH_CALL_STACK, writes_as_many_frames_as_asked)
{
    CALL_STACK stack;
    STRING out;
    EXPECT_FALSE(stack.write_text(out, -1));
    for (const char* name : { "one", "two", "three", "four", "five" })
        stack.add(new STACK_FRAME(STRING(name), STRING(), -1));

    struct CASE {
        int32_t max_frames;
        const char16_t* text;
    };
    const CASE cases[] = {
        { 2, u"one [:-1]\ntwo [:-1]\n" },
        { 0, u"" }, // nothing appended, yet there are frames
        { -1, u"one [:-1]\ntwo [:-1]\nthree [:-1]\nfour [:-1]\nfive [:-1]\n" },
        { 99, u"one [:-1]\ntwo [:-1]\nthree [:-1]\nfour [:-1]\nfive [:-1]\n" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.max_frames);
        STRING text;
        EXPECT_TRUE(stack.write_text(text, c.max_frames));
        EXPECT_EQ(units_of(text), c.text);
    }
}

// [SECTION] Writing the report and the dump

namespace {

// A handler whose call stack and dump a test sets by hand.
class TEST_CRASH_HANDLER : public CRASH_HANDLER {
public:
    bool capture() override { return has_call_stack(); }
    void release_symbols() override { }
    bool write_dump(FOLDER&, int32_t kind) override
    {
        dump_kinds.push_back(kind);
        return dump_succeeds;
    }
    CALL_STACK* get_call_stack() override { return &call_stack; }

    CALL_STACK call_stack;
    bool dump_succeeds = true;
    std::vector<int32_t> dump_kinds;
};

class CRASH_FILES : public testing::Test {
protected:
    std::string report_path() const { return scratch.file("crash report.txt"); }

    TEMPORARY_FOLDER scratch;
    FOLDER folder { STRING((scratch.path + "/").c_str()) };
    REPORT_CAPTURE boxes;
};

} // namespace

TEST_F(CRASH_FILES, report_comes_first_and_the_dump_only_after_it)
{
    TEST_CRASH_HANDLER handler;
    // No call stack: no report, and so no dump.
    EXPECT_FALSE(handler.write_crash_files(folder));
    EXPECT_FALSE(file_exists(report_path()));
    EXPECT_TRUE(handler.dump_kinds.empty());

    handler.call_stack.add(new STACK_FRAME(STRING("FOO::bar()"), STRING("foo.cpp"), 12));
    handler.call_stack.add(new STACK_FRAME(STRING("main"), STRING(), -1));
    EXPECT_TRUE(handler.write_crash_files(folder));
    EXPECT_EQ(handler.dump_kinds, std::vector<int32_t> { 1 });
    // The mark, then UTF-16LE with a line feed alone at each line's end.
    EXPECT_EQ(read_file_bytes(report_path()), report_bytes(u"FOO::bar() [foo.cpp:12]\nmain [:-1]\n"));

    handler.dump_succeeds = false;
    EXPECT_FALSE(handler.write_crash_files(folder));
    EXPECT_TRUE(file_exists(report_path()));
}

TEST_F(CRASH_FILES, report_that_cannot_be_written_says_so)
{
    TEST_CRASH_HANDLER handler;
    handler.call_stack.add(new STACK_FRAME(STRING("main"), STRING(), -1));
    // A folder in the way of the file.
    std::filesystem::create_directories(report_path());
    EXPECT_FALSE(handler.write_crash_report(folder));
    EXPECT_TRUE(handler.dump_kinds.empty());
    EXPECT_TRUE(boxes.boxes.empty()) << "writing files shows nothing";
}

namespace {

// A dump as the signal side writes it, with four frames: two that name a
// C++ function, one the linker has no name for, one of the C library.
const char* const HAND_WRITTEN_DUMP = "crash dump of Corvane 6.1.0.72440\n"
                                      "time 2006.03.07 04.05.09\n"
                                      "signal 11 SIGSEGV code 1\n"
                                      "address 0x0000000000000008\n"
                                      "instruction 0x00005581c0ffee00\n"
                                      "stack 0x00007ffc00001000\n"
                                      "frames 4\n"
                                      "/app/prog(_ZN3FOO3barEv+0x1a)[0x5581c0ffee00]\n"
                                      "/app/prog(+0x1234)[0x5581c0ff1234]\n"
                                      "/app/prog(_Z4fadei+0x99)[0x5581c0ff0099]\n"
                                      "/lib/libc.so.6(__libc_start_main+0x85)[0x7f0100000085]\n"
                                      "stack words 4\n"
                                      "0x00007ffc00001000: 0000000000000001 0000000000000002 "
                                      "0000000000000003 0000000000000004\n"
                                      "end\n";

const char16_t* const HAND_WRITTEN_REPORT = u"FOO::bar() [:-1]\nfade(int) [:-1]\n__libc_start_main [:-1]\n";

} // namespace

TEST_F(CRASH_FILES, report_helper_reads_the_dump_of_the_run_that_faulted)
{
    const std::string dump = scratch.file("Corvane v6.1.0.72440 (2006.03.07 04.05.09).dmp");
    write_file_bytes(dump, std::vector<uint8_t>(HAND_WRITTEN_DUMP, HAND_WRITTEN_DUMP + strlen(HAND_WRITTEN_DUMP)));
    const std::string folder_path = scratch.path + "/";
    const char* arguments[] = { "prog", CRASH_REPORT_REQUEST, dump.c_str(), folder_path.c_str(), "Title",
        "The text", nullptr };
    char** argv = const_cast<char**>(arguments);

    ASSERT_TRUE(is_crash_report_request(CRASH_REPORT_ARGUMENT_COUNT, argv));
    EXPECT_EQ(run_crash_report_request(CRASH_REPORT_ARGUMENT_COUNT, argv), CRASH_REPORT_WRITTEN);
    EXPECT_EQ(read_file_bytes(report_path()), report_bytes(HAND_WRITTEN_REPORT));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, u"Title");
    EXPECT_EQ(boxes.boxes[0].text, u"The text");
    EXPECT_EQ(boxes.beeps, 1);

    // No dump was written: nothing to report from, but the user is told.
    std::filesystem::remove(report_path());
    arguments[2] = "";
    EXPECT_EQ(run_crash_report_request(CRASH_REPORT_ARGUMENT_COUNT, argv), CRASH_REPORT_NOT_WRITTEN);
    EXPECT_FALSE(file_exists(report_path()));
    EXPECT_EQ(boxes.boxes.size(), 2u);

    // Only the request itself, with all its arguments, is one.
    EXPECT_FALSE(is_crash_report_request(CRASH_REPORT_ARGUMENT_COUNT - 1, argv));
    arguments[1] = "--tq-crash-reportx";
    EXPECT_FALSE(is_crash_report_request(CRASH_REPORT_ARGUMENT_COUNT, argv));
}

// A deep stack's dump keeps its innermost and outermost frames, with the
// number left out between them; the report says so in the same place.
TEST_F(CRASH_FILES, report_helper_keeps_where_frames_were_left_out)
{
    const std::string dump = scratch.file("deep.dmp");
    const std::string text = "crash dump of Corvane 6.1.0.72440\n"
                             "frames 4\n"
                             "/app/prog(_ZN3FOO3barEv+0x1a)[0x5581c0ffee00]\n"
                             "... 9000 frames left out ...\n"
                             "/app/prog(_Z4fadei+0x99)[0x5581c0ff0099]\n"
                             "/lib/libc.so.6(__libc_start_main+0x85)[0x7f0100000085]\n"
                             "stack words 0\n"
                             "end\n";
    write_file_bytes(dump, std::vector<uint8_t>(text.begin(), text.end()));
    LINUX_CRASH_HANDLER handler(string_of(utf8_to_utf16(dump)));
    ASSERT_TRUE(handler.capture());
    EXPECT_EQ(handler.get_call_stack()->frame_count(), 4);
    ASSERT_TRUE(handler.write_crash_report(folder));
    EXPECT_EQ(read_file_bytes(report_path()),
        report_bytes(u"FOO::bar() [:-1]\n... 9000 frames left out ...\nfade(int) [:-1]\n__libc_start_main [:-1]\n"));
}

TEST(CRASH_FRAME_SYMBOL, reads_the_frames_left_out)
{
    struct CASE {
        const char* line;
        bool is_gap;
        uint64_t count;
    };
    const CASE cases[] = {
        { "... 9000 frames left out ...", true, 9000 },
        { "... 1 frames left out ...", true, 1 },
        { "... frames left out ...", false, 0 },
        { "... 9x frames left out ...", false, 0 },
        { "... 9000 frames left out", false, 0 },
        { "/app/prog(_ZN3FOO3barEv+0x1a)[0x5581c0ffee00]", false, 0 },
        { "... 1234567890123456789 frames left out ...", false, 0 }, // more than a walk can count
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.line);
        uint64_t count = 0;
        EXPECT_EQ(platform_frames_left_out(c.line, count), c.is_gap);
        EXPECT_EQ(count, c.count);
    }
}

TEST_F(CRASH_FILES, call_stack_of_a_damaged_dump_is_what_the_dump_holds)
{
    struct CASE {
        const char* dump;
        const char16_t* report; // null: no call stack
    };
    const CASE cases[] = {
        { "crash dump of X 0.0.0.0\nframes 1\n/p(main+0x1)[0x1]\nend\n", u"main [:-1]\n" },
        // The count promises more than the file holds.
        { "frames 99999999\n/p(main+0x1)[0x1]\n", u"main [:-1]\n" },
        // A count that is no number is no heading; the frames after a good
        // one count.
        { "frames x\n/p(bad+0x1)[0x1]\nframes 1\n/p(good+0x1)[0x1]\n", u"good [:-1]\n" },
        { "frames 2\n/p(+0x1)[0x1]\n[0x2]\n", nullptr },
        { "crash dump of X 0.0.0.0\n/p(main+0x1)[0x1]\n", nullptr },
        { "", nullptr },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.dump);
        write_file_bytes(scratch.file("crash.dmp"), std::vector<uint8_t>(c.dump, c.dump + strlen(c.dump)));
        LINUX_CRASH_HANDLER handler(STRING((scratch.path + "/crash.dmp").c_str()));
        EXPECT_EQ(handler.capture(), c.report != nullptr);
        STRING text;
        handler.get_call_stack_text(text, -1);
        EXPECT_EQ(units_of(text), c.report ? c.report : u"");
    }
    LINUX_CRASH_HANDLER missing(STRING((scratch.path + "/missing.dmp").c_str()));
    EXPECT_FALSE(missing.capture());
    EXPECT_FALSE(missing.has_call_stack());
}

TEST_F(CRASH_FILES, dump_is_brought_into_the_folder_asked_for)
{
    write_file_bytes(scratch.file("crash.dmp"), { 'd', 'u', 'm', 'p' });
    LINUX_CRASH_HANDLER handler(STRING((scratch.path + "/crash.dmp").c_str()));
    EXPECT_TRUE(handler.write_dump(folder, 1));

    std::filesystem::create_directories(scratch.file("other"));
    FOLDER other(STRING((scratch.path + "/other/").c_str()));
    EXPECT_TRUE(handler.write_dump(other, 1));
    EXPECT_EQ(read_file_bytes(scratch.file("other/crash.dmp")), (std::vector<uint8_t> { 'd', 'u', 'm', 'p' }));

    std::filesystem::remove(scratch.file("crash.dmp"));
    EXPECT_FALSE(handler.write_dump(folder, 1));
}

TEST_F(CRASH_FILES, report_helpers_files_are_the_users_alone_and_never_written_through_a_link)
{
    // With nothing masked, only the writer itself can keep others out.
    struct NO_UMASK {
        mode_t old_mask = umask(0);
        ~NO_UMASK() { umask(old_mask); }
    } no_umask;
    const std::string dump = scratch.file("crash.dmp");
    write_file_bytes(dump, std::vector<uint8_t>(HAND_WRITTEN_DUMP, HAND_WRITTEN_DUMP + strlen(HAND_WRITTEN_DUMP)));
    // As the handler leaves it.
    ASSERT_EQ(chmod(dump.c_str(), 0600), 0);
    const std::string folder_path = scratch.path + "/";
    const char* arguments[] = { "prog", CRASH_REPORT_REQUEST, dump.c_str(), folder_path.c_str(), "Title",
        "The text", nullptr };
    char** argv = const_cast<char**>(arguments);
    auto mode_of = [](const std::string& path) {
        struct stat status {};
        EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
        return status.st_mode & 07777;
    };

    // A new report, and one left readable by an earlier run.
    EXPECT_EQ(run_crash_report_request(CRASH_REPORT_ARGUMENT_COUNT, argv), CRASH_REPORT_WRITTEN);
    EXPECT_EQ(mode_of(report_path()), mode_t(0600));
    ASSERT_EQ(chmod(report_path().c_str(), 0644), 0);
    EXPECT_EQ(run_crash_report_request(CRASH_REPORT_ARGUMENT_COUNT, argv), CRASH_REPORT_WRITTEN);
    EXPECT_EQ(mode_of(report_path()), mode_t(0600));
    EXPECT_EQ(read_file_bytes(report_path()), report_bytes(HAND_WRITTEN_REPORT));

    // A link planted where the report goes points at a file of the user's.
    const std::string kept = scratch.file("kept.txt");
    write_file_bytes(kept, { 'k', 'e', 'p', 't' });
    ASSERT_EQ(chmod(kept.c_str(), 0644), 0);
    std::filesystem::remove(report_path());
    std::filesystem::create_symlink(kept, report_path());
    EXPECT_EQ(run_crash_report_request(CRASH_REPORT_ARGUMENT_COUNT, argv), CRASH_REPORT_NOT_WRITTEN);
    EXPECT_TRUE(std::filesystem::is_symlink(report_path()));
    EXPECT_EQ(read_whole_file(kept), "kept");
    EXPECT_EQ(mode_of(kept), mode_t(0644));
    EXPECT_EQ(boxes.boxes.size(), 3u) << "the user is told either way";

    // The dump brought into another folder, over a link planted there.
    std::filesystem::create_directories(scratch.file("other"));
    std::filesystem::create_symlink(kept, scratch.file("other/crash.dmp"));
    FOLDER other(STRING((scratch.path + "/other/").c_str()));
    LINUX_CRASH_HANDLER handler(STRING(dump.c_str()));
    EXPECT_TRUE(handler.write_dump(other, 1));
    EXPECT_FALSE(std::filesystem::is_symlink(scratch.file("other/crash.dmp")));
    EXPECT_EQ(mode_of(scratch.file("other/crash.dmp")), mode_t(0600));
    EXPECT_EQ(read_whole_file(scratch.file("other/crash.dmp")), HAND_WRITTEN_DUMP);
    EXPECT_EQ(read_whole_file(kept), "kept");
}

// The dumps go with their reports: of the earlier faults' dumps, those of
// the four reports that move up stay beside the new fault's, by the time in
// their names whatever their version. Nothing else in the folder is touched,
// however much its name looks like a dump's.
TEST_F(CRASH_FILES, only_the_dumps_of_the_reports_kept_stay)
{
    const VERSION older(1, 0, 0, VERSION::STAGE_RELEASE, 7, VERSION::KIND_FULL);
    const VERSION newer(2, 0, 0, VERSION::STAGE_RELEASE, 3, VERSION::KIND_FULL);
    // Oldest first. The oldest is of the newer version: in the order of
    // the names it would be among the newest.
    const std::string earlier[] = {
        dump_name("Crash Test", newer, date_time(2025, 12, 31, 23, 59, 59)),
        dump_name("Crash Test", older, date_time(2026, 1, 1, 0, 0, 0)),
        dump_name("Crash Test", newer, date_time(2026, 1, 1, 0, 0, 1)),
        dump_name("Crash Test", older, date_time(2026, 2, 10, 8, 0, 0)),
        dump_name("Crash Test", newer, date_time(2026, 10, 2, 0, 0, 0)),
    };
    // Before the others, so that only its being the new fault's keeps it.
    const std::string this_dump = dump_name("Crash Test", newer, date_time(2020, 1, 1, 0, 0, 0));
    const std::vector<std::string> others = {
        "crash report.txt",
        "crash report 4.txt",
        "notes.txt",
        dump_name("Other Program", older, date_time(2020, 1, 1, 0, 0, 0)),
        dump_name("Crash Testing", older, date_time(2020, 1, 1, 0, 0, 0)),
        "Crash Test v (2020.01.01 00.00.00).dmp",
        "Crash Test v1.0.0.7 (2020.1.1 0.0.0).dmp",
        dump_name("Crash Test", older, date_time(2020, 1, 1, 0, 0, 0)) + ".txt",
        "Crash Test notes.dmp",
    };
    for (const std::string& name : others)
        std::ofstream(scratch.file(name)) << name;
    for (const std::string& name : earlier)
        std::ofstream(scratch.file(name)) << name;
    std::ofstream(scratch.file(this_dump)) << this_dump;
    // A link and a folder named as old dumps are no dumps.
    const std::string link = dump_name("Crash Test", older, date_time(2019, 1, 1, 0, 0, 0));
    std::filesystem::create_symlink(scratch.file("notes.txt"), scratch.file(link));
    const std::string subfolder = dump_name("Crash Test", older, date_time(2019, 1, 1, 0, 0, 1));
    std::filesystem::create_directory(scratch.file(subfolder));
    std::ofstream(scratch.file(subfolder + "/inside.txt")) << "inside";

    const std::string folder_path = scratch.path + "/";
    const STRING template_text = make_crash_dump_name_template(STRING("Crash Test"), newer);
    const std::string name_template = utf16_to_utf8(template_text.view());
    platform_remove_earlier_crash_dumps(folder_path.c_str(), name_template.c_str(), this_dump.c_str());

    std::vector<std::string> expected = others;
    expected.insert(expected.end(), { link, subfolder, this_dump, earlier[1], earlier[2], earlier[3], earlier[4] });
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(PRIVATE_DESKTOP::entries_of(scratch.path), expected);
    for (const std::string& name : expected) {
        if (name == subfolder)
            continue;
        EXPECT_EQ(read_whole_file(scratch.file(name)), name == link ? "notes.txt" : name) << name;
    }
    EXPECT_EQ(read_whole_file(scratch.file(subfolder + "/inside.txt")), "inside");

    // A fault whose dump could not be written still moves the reports up:
    // the dump of the report that gave way goes with it, the oldest by
    // its time.
    platform_remove_earlier_crash_dumps(folder_path.c_str(), name_template.c_str(), "");
    expected.erase(std::find(expected.begin(), expected.end(), this_dump));
    EXPECT_EQ(PRIVATE_DESKTOP::entries_of(scratch.path), expected);
}

TEST(CRASH_MESSAGE, tells_where_the_files_are_only_when_they_were_written)
{
    EXPECT_EQ(units_of(make_crash_message_title()), u"Application Error");
    EXPECT_EQ(units_of(make_crash_message_text(STRING("host/home/ann/Corvane"), /*dump_written=*/true)),
        u"A serious error was encountered and the application will close. An error file has been generated "
        u"in:\nhost/home/ann/Corvane ");
    EXPECT_EQ(units_of(make_crash_message_text(STRING("host/home/ann/Corvane"), /*dump_written=*/false)),
        u"A serious error was encountered and the application will close. No error file could be written.");
}

// [SECTION] A fault, in a child process

// The test process shares its signal actions with every later test (and
// with the sanitiser): what the handler replaced must come back.
TEST(CRASH_HANDLER_INSTALL, puts_back_the_actions_it_replaced)
{
    struct sigaction before {};
    sigaction(SIGSEGV, nullptr, &before);
    ASSERT_TRUE(platform_install_crash_handler());
    EXPECT_TRUE(platform_install_crash_handler()) << "a second install changes nothing";
    struct sigaction during {};
    sigaction(SIGSEGV, nullptr, &during);
    EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
    EXPECT_TRUE(during.sa_flags & SA_ONSTACK);
    platform_remove_crash_handler();
    struct sigaction after {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
    EXPECT_FALSE(platform_is_crash_handler_installed());
}

namespace {

// A control named "Crash Test" on a private desktop: its user folder is
// where the files of a fault go.
//
// The child installs the handler after the fork, so it replaces whatever
// handlers AddressSanitizer installed (the sanitiser allows that by
// default), and the sanitised build reports faults the same way as any
// other. The faults are a real store to an unmapped address and signals
// raised directly: a null pointer or a division by zero would be stopped by
// UndefinedBehaviorSanitizer before it became a signal.
class CRASH_IN_CHILD : public testing::Test {
protected:
    struct RESULT {
        int exit_code = -1; // -1: ended by a signal, not by the handler's _exit
        std::string error_output;
        std::vector<std::string> dumps;
    };

    std::string user_folder() const { return desktop.data_home_path + "/Corvane/Crash Test"; }

    enum class STANDARD_ERROR { FILE, CLOSED_PIPE };

    // Runs `fault` in a child process with the crash handler installed;
    // `before_fault` runs between the install and the fault. Standard error
    // goes to a file, or to a pipe nobody reads.
    RESULT crash(void (*fault)(), void (*before_fault)(const std::string& folder) = nullptr,
        STANDARD_ERROR standard_error = STANDARD_ERROR::FILE)
    {
        const std::string error_file = desktop.root.path + "/child.stderr";
        const std::string folder = user_folder();
        const pid_t child = fork();
        if (child == 0) {
            int error = open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int ends[2];
            if (standard_error == STANDARD_ERROR::CLOSED_PIPE && pipe(ends) == 0) {
                close(ends[0]);
                error = ends[1];
            }
            dup2(error, STDERR_FILENO);
            if (!install_crash_handler(CRASH_REPORT_HELPER::NONE))
                _exit(90);
            if (before_fault)
                before_fault(folder);
            fault();
            _exit(91); // the fault did not end the child
        }
        RESULT result;
        int status = 0;
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
            result.exit_code = WEXITSTATUS(status);
        result.error_output = read_whole_file(error_file);
        for (const std::string& name : PRIVATE_DESKTOP::entries_of(folder))
            if (name.ends_with(".dmp"))
                result.dumps.push_back(name);
        return result;
    }

    // The dump names a run that faulted between `before` and `after` may
    // have.
    static std::set<std::string> names_between(time_t before, time_t after)
    {
        std::set<std::string> names;
        for (time_t second = before; second <= after; ++second) {
            struct tm local {};
            localtime_r(&second, &local);
            const LOCAL_DATE_TIME time = date_time(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
            const STRING name = make_crash_dump_name(STRING("Crash Test"), VERSION(), time);
            names.insert(utf16_to_utf8(name.view()));
        }
        return names;
    }

    std::string message(const char* text) const
    {
        return std::string("Application Error: A serious error was encountered and the application will close. ") + text
            + "\n";
    }

    PRIVATE_DESKTOP desktop;
    TEST_CONTROL control { "Crash Test" };
};

} // namespace

TEST_F(CRASH_IN_CHILD, fault_leaves_the_dump_the_report_and_a_failed_exit)
{
    const time_t before = time(nullptr);
    const RESULT result = crash(crash_test_store_to_unmapped_address);
    const time_t after = time(nullptr);

    EXPECT_EQ(result.exit_code, 128 + SIGSEGV);
    ASSERT_EQ(result.dumps.size(), 1u) << result.error_output;
    EXPECT_TRUE(names_between(before, after).count(result.dumps[0])) << result.dumps[0];

    const std::string dump = read_whole_file(user_folder() + "/" + result.dumps[0]);
    EXPECT_TRUE(dump.starts_with("crash dump of Crash Test 0.0.0.0\ntime ")) << dump;
    EXPECT_NE(dump.find("\nsystem Linux Version "), std::string::npos) << dump;
    EXPECT_NE(dump.find("\nsignal 11 SIGSEGV code 1\naddress 0x0000000000000008\ninstruction 0x"), std::string::npos)
        << dump;
    // The handler's own frames are left out: the first frame is the one
    // that faulted.
    const size_t frames = dump.find("\nframes ");
    ASSERT_NE(frames, std::string::npos) << dump;
    const size_t first_frame = dump.find('\n', frames + 1) + 1;
    EXPECT_NE(dump.substr(first_frame, dump.find('\n', first_frame) - first_frame)
                  .find("crash_test_store_to_unmapped_address"),
        std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\nstack words "), std::string::npos) << dump;
    EXPECT_TRUE(dump.ends_with("\nend\n")) << dump;

    // Without a report helper the handler writes the report itself.
    const std::u16string report = utf16_file_text(read_file_bytes(user_folder() + "/crash report.txt"));
    EXPECT_TRUE(report.starts_with(u"_Z36crash_test_store_to_unmapped_addressv [:-1]\n")) << utf16_to_utf8(report);
    EXPECT_TRUE(report.ends_with(u" [:-1]\n")) << utf16_to_utf8(report);

    EXPECT_NE(result.error_output.find("Crash Test 0.0.0.0: fatal signal 11 (SIGSEGV) at address "
                                       "0x0000000000000008\n"),
        std::string::npos)
        << result.error_output;
    EXPECT_TRUE(result.error_output.ends_with(
        message(("An error file has been generated in:\n" + user_folder() + " ").c_str())))
        << result.error_output;
}

TEST_F(CRASH_IN_CHILD, every_fatal_signal_is_reported)
{
    struct CASE {
        void (*fault)();
        int signal_number;
        const char* line;
        const char* function;
    };
    const CASE cases[] = {
        { crash_test_abort, SIGABRT, "signal 6 SIGABRT", "crash_test_abort" },
        { crash_test_raise_bus_error, SIGBUS, "signal 7 SIGBUS", "crash_test_raise_bus_error" },
        { crash_test_raise_floating_point_error, SIGFPE, "signal 8 SIGFPE", "crash_test_raise_floating_point_error" },
        { crash_test_raise_illegal_instruction, SIGILL, "signal 4 SIGILL", "crash_test_raise_illegal_instruction" },
        // The handler runs on its own stack when the program's has none left.
        { crash_test_overflow_the_stack, SIGSEGV, "signal 11 SIGSEGV", "crash_test_recurse_without_end" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.line);
        std::filesystem::remove_all(user_folder());
        const RESULT result = crash(c.fault);
        EXPECT_EQ(result.exit_code, 128 + c.signal_number);
        ASSERT_EQ(result.dumps.size(), 1u) << result.error_output;
        const std::string dump = read_whole_file(user_folder() + "/" + result.dumps[0]);
        EXPECT_NE(dump.find(std::string("\n") + c.line + " code "), std::string::npos) << dump;
        EXPECT_NE(dump.find(c.function), std::string::npos) << dump;
        const std::u16string report = utf16_file_text(read_file_bytes(user_folder() + "/crash report.txt"));
        EXPECT_NE(utf16_to_utf8(report).find(c.function), std::string::npos) << utf16_to_utf8(report);
    }
}

namespace {

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

} // namespace

// A recursion without end: the report keeps the innermost frames, where it
// faulted, and the outermost, where the recursion was entered from, with
// the count of those between.
TEST_F(CRASH_IN_CHILD, deep_stack_keeps_its_outermost_frames_too)
{
    const RESULT result = crash(crash_test_overflow_the_stack);
    EXPECT_EQ(result.exit_code, 128 + SIGSEGV);
    ASSERT_EQ(result.dumps.size(), 1u) << result.error_output;
    const std::string dump = read_whole_file(user_folder() + "/" + result.dumps[0]);
    EXPECT_NE(dump.find("\nframes 129\n"), std::string::npos) << dump;

    // The report leaves out the frames without a symbol (the C library's
    // start has none): the 64 innermost frames, which all have one, then the
    // line saying how many were left out, then the outermost.
    const std::vector<std::string> report
        = lines_of(utf16_to_utf8(utf16_file_text(read_file_bytes(user_folder() + "/crash report.txt"))));
    ASSERT_GT(report.size(), 66u);
    for (size_t i = 0; i < 64; ++i)
        EXPECT_NE(report[i].find("crash_test_recurse_without_end"), std::string::npos) << i << ": " << report[i];
    uint64_t left_out = 0;
    ASSERT_TRUE(platform_frames_left_out(report[64], left_out)) << report[64];
    // A kilobyte of stack a call: thousands of calls before it ran out.
    EXPECT_GT(left_out, 1000u);
    const std::vector<std::string> outermost(report.begin() + 65, report.end());
    EXPECT_LE(outermost.size(), 64u);
    const auto holds = [&](const char* line_part) {
        return std::any_of(outermost.begin(), outermost.end(),
            [&](const std::string& line) { return line.find(line_part) != std::string::npos; });
    };
    EXPECT_TRUE(holds("crash_test_overflow_the_stack")) << "the recursion's caller";
    EXPECT_TRUE(holds("main [:-1]")) << "the program's entry";
}

// The report takes the plain name; the earlier ones move one number up, the
// oldest kept giving way, so that the last five faults can be read.
TEST_F(CRASH_IN_CHILD, earlier_reports_are_kept_under_numbers)
{
    const RESULT result = crash(crash_test_store_to_unmapped_address, [](const std::string& folder) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/crash report.txt") << "newest before";
        std::ofstream(folder + "/crash report 1.txt") << "second";
        std::ofstream(folder + "/crash report 3.txt") << "fourth";
        std::ofstream(folder + "/crash report 4.txt") << "fifth";
    });
    EXPECT_EQ(result.exit_code, 128 + SIGSEGV);
    const std::u16string report = utf16_file_text(read_file_bytes(user_folder() + "/crash report.txt"));
    EXPECT_TRUE(report.starts_with(u"_Z36crash_test_store_to_unmapped_addressv [:-1]\n")) << utf16_to_utf8(report);
    EXPECT_EQ(read_whole_file(user_folder() + "/crash report 1.txt"), "newest before");
    EXPECT_EQ(read_whole_file(user_folder() + "/crash report 2.txt"), "second");
    EXPECT_FALSE(file_exists(user_folder() + "/crash report 3.txt")) << "there was no third to move up";
    EXPECT_EQ(read_whole_file(user_folder() + "/crash report 4.txt"), "fourth");
    EXPECT_FALSE(file_exists(user_folder() + "/crash report 5.txt"));
}

namespace {

// The dump of the fault `age` faults before the last, 0 the newest.
std::string earlier_dump(int age)
{
    return dump_name("Crash Test", VERSION(), date_time(2020, 1, 10 - age, 12, 0, 0));
}

std::string numbered_report(int number)
{
    return number == 0 ? "crash report.txt" : "crash report " + std::to_string(number) + ".txt";
}

} // namespace

// After five faults, a sixth: its report and dump take the newest places,
// the oldest report gives way and its dump with it, and nothing else of the
// user's folder changes.
TEST_F(CRASH_IN_CHILD, the_oldest_dump_gives_way_with_its_report)
{
    const time_t before = time(nullptr);
    const RESULT result = crash(crash_test_store_to_unmapped_address, [](const std::string& folder) {
        std::filesystem::create_directories(folder);
        for (int age = 0; age < PLATFORM_CRASH_REPORTS_KEPT; ++age) {
            std::ofstream(folder + "/" + numbered_report(age)) << "report " << age;
            std::ofstream(folder + "/" + earlier_dump(age)) << "dump " << age;
        }
        std::ofstream(folder + "/notes.txt") << "notes";
        std::ofstream(folder + "/Other Program v1.0.0.0 (2020.01.01 00.00.00).dmp") << "other";
    });
    const time_t after = time(nullptr);
    EXPECT_EQ(result.exit_code, 128 + SIGSEGV);

    const std::set<std::string> new_dumps = names_between(before, after);
    const auto new_dump = std::find_if(result.dumps.begin(), result.dumps.end(),
        [&](const std::string& name) { return new_dumps.count(name) > 0; });
    ASSERT_NE(new_dump, result.dumps.end()) << result.error_output;
    std::vector<std::string> expected
        = { "crash notice.txt", "notes.txt", "Other Program v1.0.0.0 (2020.01.01 00.00.00).dmp", *new_dump };
    for (int number = 0; number < PLATFORM_CRASH_REPORTS_KEPT; ++number)
        expected.push_back(numbered_report(number));
    for (int age = 0; age < PLATFORM_CRASH_REPORTS_KEPT - 1; ++age)
        expected.push_back(earlier_dump(age));
    std::sort(expected.begin(), expected.end());
    // The files: the program keeps folders of its own there.
    std::vector<std::string> files;
    for (const std::string& name : PRIVATE_DESKTOP::entries_of(user_folder()))
        if (std::filesystem::is_regular_file(user_folder() + "/" + name))
            files.push_back(name);
    EXPECT_EQ(files, expected);

    const std::u16string report = utf16_file_text(read_file_bytes(user_folder() + "/crash report.txt"));
    EXPECT_TRUE(report.starts_with(u"_Z36crash_test_store_to_unmapped_addressv [:-1]\n")) << utf16_to_utf8(report);
    for (int age = 0; age < PLATFORM_CRASH_REPORTS_KEPT - 1; ++age) {
        EXPECT_EQ(read_whole_file(user_folder() + "/" + numbered_report(age + 1)), "report " + std::to_string(age));
        EXPECT_EQ(read_whole_file(user_folder() + "/" + earlier_dump(age)), "dump " + std::to_string(age));
    }
    EXPECT_EQ(read_whole_file(user_folder() + "/notes.txt"), "notes");
    EXPECT_EQ(read_whole_file(user_folder() + "/Other Program v1.0.0.0 (2020.01.01 00.00.00).dmp"), "other");
}

// The fault leaves a notice; the next start shows it once, naming the
// report, and removes it.
TEST_F(CRASH_IN_CHILD, next_start_is_told_where_the_report_is)
{
    const RESULT result = crash(crash_test_store_to_unmapped_address);
    EXPECT_EQ(result.exit_code, 128 + SIGSEGV);
    const std::string notice = user_folder() + "/crash notice.txt";
    EXPECT_EQ(read_whole_file(notice), user_folder() + "/crash report.txt");

    REPORT_CAPTURE boxes;
    tell_of_last_crash();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, u"Unexpected End");
    EXPECT_EQ(boxes.boxes[0].text,
        u"Crash Test ended unexpectedly the last time it ran. A report of what happened was written to:\n"
            + utf8_to_utf16(user_folder()) + u"/crash report.txt");
    EXPECT_FALSE(file_exists(notice));
    tell_of_last_crash();
    EXPECT_EQ(boxes.boxes.size(), 1u) << "told once";
}

TEST_F(CRASH_IN_CHILD, notice_without_a_report_and_from_before_the_user_folder)
{
    struct CASE {
        const char* what;
        std::string folder;
        const char* written;
        const char16_t* text;
    };
    const CASE cases[] = {
        { "nothing was written", user_folder(), "",
            u"Crash Test ended unexpectedly the last time it ran. No report of it could be written." },
        // A fault before the control existed left its files in the
        // application folder.
        { "in the application folder", desktop.application_path, "/app/Corvane v1.dmp",
            u"Crash Test ended unexpectedly the last time it ran. A report of what happened was written "
            u"to:\n/app/Corvane v1.dmp" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(c.folder);
        std::ofstream(c.folder + "/crash notice.txt") << c.written;
        REPORT_CAPTURE boxes;
        tell_of_last_crash();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, c.text);
        EXPECT_FALSE(file_exists(c.folder + "/crash notice.txt"));
    }
    REPORT_CAPTURE boxes;
    tell_of_last_crash();
    EXPECT_TRUE(boxes.boxes.empty()) << "no notice, nothing to tell";
}

TEST_F(CRASH_IN_CHILD, folder_that_cannot_take_the_dump_is_not_named)
{
    // After the facts were prepared the folder becomes a file, which no
    // file can be made in (not even by root).
    const RESULT result = crash(crash_test_store_to_unmapped_address, [](const std::string& folder) {
        std::filesystem::remove_all(folder);
        std::ofstream(folder) << "in the way";
    });
    EXPECT_EQ(result.exit_code, 128 + SIGSEGV);
    EXPECT_NE(result.error_output.find("fatal signal 11 (SIGSEGV)"), std::string::npos) << result.error_output;
    EXPECT_TRUE(result.error_output.ends_with(message("No error file could be written.")))
        << result.error_output;
}

TEST_F(CRASH_IN_CHILD, files_are_the_users_alone_and_never_written_through_a_link)
{
    const RESULT made = crash(crash_test_store_to_unmapped_address);
    ASSERT_EQ(made.dumps.size(), 1u) << made.error_output;
    for (const std::string& name : { made.dumps[0], std::string("crash report.txt") }) {
        SCOPED_TRACE(name);
        struct stat status {};
        ASSERT_EQ(stat((user_folder() + "/" + name).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode_t(0600));
    }

    // A report left from an earlier crash, readable by others, is kept
    // aside; the new one is made for the user alone.
    std::filesystem::remove_all(user_folder());
    const RESULT again = crash(crash_test_store_to_unmapped_address, [](const std::string& folder) {
        std::filesystem::create_directories(folder);
        const std::string earlier = folder + "/crash report.txt";
        std::ofstream(earlier) << "earlier";
        chmod(earlier.c_str(), 0644);
    });
    EXPECT_EQ(again.exit_code, 128 + SIGSEGV);
    struct stat report_status {};
    ASSERT_EQ(stat((user_folder() + "/crash report.txt").c_str(), &report_status), 0);
    EXPECT_EQ(report_status.st_mode & 07777, mode_t(0600));

    // Links planted where the files go (the dump under every name the
    // next seconds could give it) point at a file of the user's.
    std::filesystem::remove_all(user_folder());
    const RESULT planted = crash(crash_test_store_to_unmapped_address, [](const std::string& folder) {
        std::filesystem::create_directories(folder);
        const std::string target = folder + "/kept.txt";
        std::ofstream(target) << "kept";
        std::filesystem::create_symlink(target, folder + "/crash report.txt");
        const time_t now = time(nullptr);
        for (const std::string& name : names_between(now - 1, now + 5))
            std::filesystem::create_symlink(target, folder + "/" + name);
    });
    EXPECT_EQ(planted.exit_code, 128 + SIGSEGV);
    EXPECT_EQ(read_whole_file(user_folder() + "/kept.txt"), "kept");
    // The link moved aside as an earlier report; the new one is a file.
    EXPECT_TRUE(std::filesystem::is_symlink(user_folder() + "/crash report 1.txt"));
    EXPECT_FALSE(std::filesystem::is_symlink(user_folder() + "/crash report.txt"));
    EXPECT_TRUE(planted.error_output.ends_with(message("No error file could be written.")))
        << planted.error_output;
}

TEST_F(CRASH_IN_CHILD, standard_error_nobody_reads_does_not_stop_the_files)
{
    const RESULT result = crash(crash_test_store_to_unmapped_address, nullptr, STANDARD_ERROR::CLOSED_PIPE);
    EXPECT_EQ(result.exit_code, 128 + SIGSEGV) << "not ended by SIGPIPE half way";
    EXPECT_EQ(result.dumps.size(), 1u);
    EXPECT_TRUE(file_exists(user_folder() + "/crash report.txt"));
}
