/*
 * Drives file streams through real files in a scratch folder and compares the resulting bytes,
 * positions, sizes and failure reasons. A typical test writes through a stream, closes it with a
 * check, compares the raw file byte for byte, and only then reads it back, so that matching
 * mistakes in writing and reading cannot hide each other. Failures come from scoped limits or from
 * faults set for a named file; these are global to the process and have to be cleared before later
 * steps. Saves that replace a file are followed to the end of the stream's life, because the old
 * file must survive anything but a successful commit.
 */
#include "tqos/system/field_block.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/tests/file_test_support.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace {

// Joins the parts in order, so an expected file can be written as a header followed by its data.
BYTES concatenated(std::initializer_list<BYTES> parts)
{
    BYTES all;
    for (const BYTES& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Test data in which a shifted block shows. With i * 7 alone the low byte repeats after 256
// places, and bytes 0 and 4096 would both be 0; the added i / 251 makes byte 4096 equal to 16, so
// a buffer block written twice or left out changes the comparison.
BYTES pattern(size_t n)
{
    BYTES bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i * 7 + i / 251);
    return bytes;
}

// The header of a ".dat" file at version 299, field by field.
const BYTES DAT_299_HEADER {
    0x02,                   // header format
    0x01,                   // byte order: values as written
    0x74, 0x61, 0x64, 0x2E, // file type ".dat", the code 2E 64 61 74 little-endian
    0x2B, 0x01,             // version 299
    0x00,                   // flags
};

// Collects lines until at_end says stop. An empty line cannot be the signal, because it is a
// legitimate line, and read_line's result is checked with EXPECT since a fatal assertion cannot be
// used in a function that returns a value.
std::vector<std::u16string> all_lines(FILE_STREAM& stream)
{
    std::vector<std::u16string> lines;
    while (!stream.at_end()) {
        STRING line;
        EXPECT_EQ(stream.read_line(line), RESULT_CODE::SUCCESS);
        lines.push_back(wide_text(line));
    }
    return lines;
}

} // namespace

// [SECTION] Versioned files

TEST(FILE_STREAM, writes_the_versioned_header_then_the_data)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    FILE_STREAM stream(folder, "server_db", SYMBOL(".dat"), FILE_MODE::WRITE, 299);
    ASSERT_TRUE(stream.is_open());
    EXPECT_EQ(stream.position(), 0) << "positions count from the first byte after the header";
    ASSERT_TRUE(stream.write_long(0x01020304));
    ASSERT_TRUE(stream.write_short(-2));
    // Four bytes of long and two of short; the nine header bytes are not counted.
    EXPECT_EQ(stream.position(), 6);
    // The checksum is still 0 after six data bytes, so the value written next adds four zero bytes
    // at the end of the file.
    EXPECT_EQ(stream.get_checksum(), 0u);
    ASSERT_TRUE(stream.write_unsigned_long(stream.get_checksum()));
    ASSERT_TRUE(stream.close_checked());

    EXPECT_EQ(scratch.read("server_db.dat"),
        concatenated({ DAT_299_HEADER, { 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0, 0, 0, 0 } }));
}

TEST(FILE_STREAM, the_file_type_comes_from_the_extension)
{
    struct CASE {
        const char* extension;
        BYTES type_bytes;
    };
    // The type is a 32-bit code whose first character sits in the highest byte, so it appears
    // reversed in the file. For .xy the code is 2E 78 79 20, stored as 20 79 78 2E; for 0x1234 the
    // number is stored as 34 12 00 00.
    const CASE cases[] = {
        { ".dat", { 0x74, 0x61, 0x64, 0x2E } },
        { ".xy", { 0x20, 0x79, 0x78, 0x2E } },    // padded with a blank
        { ".cache", { 0x63, 0x61, 0x63, 0x2E } }, // the first four characters only
        { "0x1234", { 0x34, 0x12, 0x00, 0x00 } }, // a number names the type itself
    };
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.extension);
        FILE_STREAM stream(folder, "typed", SYMBOL(c.extension), FILE_MODE::WRITE, 1);
        ASSERT_TRUE(stream.close_checked());
        const BYTES bytes = scratch.read(std::string("typed") + c.extension);
        // Nothing was written after opening, so the nine header bytes are the whole file.
        ASSERT_EQ(bytes.size(), 9u);
        // Bytes 2 to 5 hold the type, behind the format byte and the byte-order byte.
        EXPECT_EQ(BYTES(bytes.begin() + 2, bytes.begin() + 6), c.type_bytes);
    }
}

TEST(FILE_STREAM, reading_checks_type_and_version)
{
    SCRATCH_FOLDER scratch;
    scratch.write("people_db.dat", concatenated({ DAT_299_HEADER, { 7, 0, 0, 0 } }));
    FOLDER folder = scratch.folder();

    // Version 0 accepts whatever version the file carries, while 299 asks for exactly what is
    // there. In both rounds get_version must report the number from the file, not the number asked
    // for.
    for (uint16_t version : { 299, 0 }) {
        SCOPED_TRACE(version);
        FILE_STREAM stream(folder, "people_db", SYMBOL(".dat"), FILE_MODE::READ, version);
        ASSERT_TRUE(stream.is_open());
        EXPECT_EQ(stream.get_version(), 299);
        // The file has 13 bytes; the size leaves out the nine of the header.
        EXPECT_EQ(stream.get_size(), 4);
        int32_t value = 0;
        EXPECT_TRUE(stream.read_long(value));
        EXPECT_EQ(value, 7);
    }
    FILE_STREAM newer(folder, "people_db", SYMBOL(".dat"), FILE_MODE::READ, 300);
    EXPECT_FALSE(newer.is_open());

    // The same bytes under another extension carry the wrong type.
    scratch.write("people_db.edt", scratch.read("people_db.dat"));
    // Version 0 rules out a version mismatch, so only the type in the header can refuse this open.
    FILE_STREAM renamed(folder, "people_db", SYMBOL(".edt"), FILE_MODE::READ, 0);
    EXPECT_FALSE(renamed.is_open());

    FILE_STREAM missing(folder, "absent", SYMBOL(".dat"), FILE_MODE::READ, 0);
    EXPECT_FALSE(missing.is_open());

    // Three bytes end after the first byte of the type, inside the header.
    scratch.write("short.dat", BYTES { 0x02, 0x01, 0x74 });
    FILE_STREAM truncated(folder, "short", SYMBOL(".dat"), FILE_MODE::READ, 0);
    EXPECT_FALSE(truncated.is_open());
}

TEST(FILE_STREAM, a_failed_open_names_its_fault)
{
    SCRATCH_FOLDER scratch;
    scratch.write("people_db.dat", concatenated({ DAT_299_HEADER, { 7, 0, 0, 0 } }));
    scratch.write("people_db.edt", concatenated({ DAT_299_HEADER, { 7, 0, 0, 0 } }));
    scratch.write("empty.dat", BYTES {});
    scratch.write("short.dat", BYTES { 0x02, 0x01, 0x74, 0x61 });
    scratch.write("empty.txt", BYTES {});
    scratch.write("one.txt", BYTES { 'a' });
    scratch.make_folder("blocked.dat");
    FOLDER folder = scratch.folder();

    // Which way a case opens its file: through the versioned or text open, through open_raw, or
    // through a stream that replaces the file on commit.
    enum class STREAM_KIND { PLAIN, RAW, REPLACING };
    struct CASE {
        const char* what;
        STREAM_KIND kind;
        const char* name;
        const char* extension;
        FILE_MODE mode;
        uint16_t version;
        FILE_OPEN_FAULT expected;
    };
    // Zero bytes and too few bytes are separate faults: empty.dat gives EMPTY, while the four
    // bytes of short.dat and the single byte of one.txt give BAD_HEADER. An update of an absent
    // file has no row here, because that mode creates the file.
    const CASE cases[] = {
        { "a good file", STREAM_KIND::PLAIN, "people_db", ".dat", FILE_MODE::READ, 299, FILE_OPEN_FAULT::NONE },
        { "no such file", STREAM_KIND::PLAIN, "absent", ".dat", FILE_MODE::READ, 0, FILE_OPEN_FAULT::MISSING },
        { "no such text file", STREAM_KIND::PLAIN, "absent", ".txt", FILE_MODE::TEXT_READ, 0,
            FILE_OPEN_FAULT::MISSING },
        { "no such raw file", STREAM_KIND::RAW, "absent", ".pcx", FILE_MODE::READ, 0, FILE_OPEN_FAULT::MISSING },
        { "no byte at all", STREAM_KIND::PLAIN, "empty", ".dat", FILE_MODE::READ, 0, FILE_OPEN_FAULT::EMPTY },
        { "an update of no byte", STREAM_KIND::PLAIN, "empty", ".dat", FILE_MODE::UPDATE, 0,
            FILE_OPEN_FAULT::EMPTY },
        { "an empty text file", STREAM_KIND::PLAIN, "empty", ".txt", FILE_MODE::TEXT_READ, 0,
            FILE_OPEN_FAULT::EMPTY },
        { "cut inside the header", STREAM_KIND::PLAIN, "short", ".dat", FILE_MODE::READ, 0,
            FILE_OPEN_FAULT::BAD_HEADER },
        { "one byte of text, no room for a mark", STREAM_KIND::PLAIN, "one", ".txt", FILE_MODE::TEXT_READ, 0,
            FILE_OPEN_FAULT::BAD_HEADER },
        { "a .dat header under .edt", STREAM_KIND::PLAIN, "people_db", ".edt", FILE_MODE::READ, 0,
            FILE_OPEN_FAULT::WRONG_TYPE },
        { "updated under .edt", STREAM_KIND::PLAIN, "people_db", ".edt", FILE_MODE::UPDATE, 0,
            FILE_OPEN_FAULT::WRONG_TYPE },
        { "version 299 asked as 300", STREAM_KIND::PLAIN, "people_db", ".dat", FILE_MODE::READ, 300,
            FILE_OPEN_FAULT::WRONG_VERSION },
        { "a folder where the file goes", STREAM_KIND::PLAIN, "blocked", ".dat", FILE_MODE::WRITE, 1,
            FILE_OPEN_FAULT::CANNOT_CREATE },
        { "a folder where the raw file goes", STREAM_KIND::RAW, "blocked", ".dat", FILE_MODE::WRITE, 0,
            FILE_OPEN_FAULT::CANNOT_CREATE },
        { "no mode of FILE_MODE's", STREAM_KIND::PLAIN, "people_db", ".dat", FILE_MODE(42), 0,
            FILE_OPEN_FAULT::UNKNOWN_MODE },
        { "a raw open in no mode of FILE_MODE's", STREAM_KIND::RAW, "people_db", ".dat", FILE_MODE(42), 0,
            FILE_OPEN_FAULT::UNKNOWN_MODE },
        { "a save that would update in place", STREAM_KIND::REPLACING, "people_db", ".dat", FILE_MODE::UPDATE, 0,
            FILE_OPEN_FAULT::UNKNOWN_MODE },
        { "a save opened for reading", STREAM_KIND::REPLACING, "people_db", ".dat", FILE_MODE::READ, 0,
            FILE_OPEN_FAULT::UNKNOWN_MODE },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        FILE_STREAM plain;
        REPLACING_FILE_OUTPUT_STREAM replacing;
        // The call goes through a FILE_STREAM reference, so the replacing rows show that a save
        // refuses UPDATE and READ even for a caller who knows only the base type. Both streams are
        // new in each round, so no fault is carried over from the row before.
        FILE_STREAM& stream = c.kind == STREAM_KIND::REPLACING ? replacing : plain;
        const bool opened = c.kind == STREAM_KIND::RAW
            ? stream.open_raw(folder, c.name, SYMBOL(c.extension), /*native_order=*/true, c.mode)
            : stream.open(folder, c.name, SYMBOL(c.extension), c.mode, c.version);
        EXPECT_EQ(opened, c.expected == FILE_OPEN_FAULT::NONE);
        EXPECT_EQ(stream.is_open(), opened);
        EXPECT_EQ(stream.get_open_fault(), c.expected);
    }
    EXPECT_EQ(scratch.read("people_db.dat"), concatenated({ DAT_299_HEADER, { 7, 0, 0, 0 } }))
        << "a refused save leaves the file alone";

    // The byte-order mark that does not reach the file.
    {
        FILE_STREAM stream;
        // The byte-order mark takes two bytes and only one may be written, so the open itself has
        // to fail.
        SCOPED_WRITE_LIMIT disk_full(1);
        EXPECT_FALSE(stream.open(folder, "full", SYMBOL(".txt"), FILE_MODE::TEXT_WRITE, 0));
        EXPECT_EQ(stream.get_open_fault(), FILE_OPEN_FAULT::WRITE_FAILED);
    }
    // The next open starts afresh.
    FILE_STREAM stream;
    EXPECT_FALSE(stream.open(folder, "absent", SYMBOL(".dat"), FILE_MODE::READ, 0));
    ASSERT_TRUE(stream.open(folder, "people_db", SYMBOL(".dat"), FILE_MODE::READ, 0));
    // The same stream failed with an absent file just before; a successful open must wipe that
    // fault, or a caller would see an old reason.
    EXPECT_EQ(stream.get_open_fault(), FILE_OPEN_FAULT::NONE);
}

TEST(FILE_STREAM, each_open_fault_has_its_own_words)
{
    // The faults that have a text. A fault added to FILE_OPEN_FAULT has to be added here too, or
    // nothing checks that its words differ from the others.
    const FILE_OPEN_FAULT faults[] = { FILE_OPEN_FAULT::UNKNOWN_MODE, FILE_OPEN_FAULT::MISSING,
        FILE_OPEN_FAULT::UNREADABLE, FILE_OPEN_FAULT::CANNOT_CREATE, FILE_OPEN_FAULT::EMPTY,
        FILE_OPEN_FAULT::BAD_HEADER, FILE_OPEN_FAULT::WRONG_TYPE, FILE_OPEN_FAULT::WRONG_VERSION,
        FILE_OPEN_FAULT::WRITE_FAILED };
    std::vector<std::string> seen;
    for (const FILE_OPEN_FAULT fault : faults) {
        const std::string text = describe_open_fault(fault);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(text.rfind("the file", 0), 0u) << text;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << text;
        seen.push_back(text);
    }
    EXPECT_STREQ(describe_open_fault(FILE_OPEN_FAULT::NONE), "");
}

// A file that is there and cannot be read is never taken for a missing or
// a short one: the open says the system's reason, a read error inside the
// file is one, and a mode that makes a missing file never empties one that
// is there and would not open.
TEST(FILE_STREAM, a_file_that_cannot_be_read_says_the_systems_reason)
{
    SCRATCH_FOLDER scratch;
    const BYTES whole = concatenated({ DAT_299_HEADER, { 1, 2, 3, 4, 5, 6, 7, 8 } });
    scratch.write("kept.dat", whole);
    scratch.make_folder("folder.dat");
    // Opening a named pipe for reading normally waits until someone opens it for writing. A stream
    // that did not recognise the pipe could hang this test instead of failing it.
    ASSERT_EQ(mkfifo(scratch.native("pipe.dat").c_str(), 0600), 0);
    FOLDER folder = scratch.folder();
    // Opens with a new stream each time, so the returned reason belongs to this open alone.
    // Version 0 keeps a version mismatch from becoming the cause.
    const auto open_failure = [&](const char* name, FILE_MODE mode) {
        FILE_STREAM stream;
        EXPECT_FALSE(stream.open(folder, name, SYMBOL(".dat"), mode, 0));
        return describe_open_failure(stream);
    };
    struct CASE {
        const char* what;
        const char* name;
        FILE_MODE mode;
        PLATFORM_FILE_FAULT fault;
        int error;
        const char* expected;
    };
    // Rows with error 0 meet a real obstacle in the scratch folder: no file, a folder or a pipe.
    // The others have their errno supplied by a fault on kept.dat, so they do not depend on the
    // rights of the user running the tests.
    const CASE cases[] = {
        { "missing", "absent", FILE_MODE::READ, PLATFORM_FILE_FAULT::OPEN, 0,
            "the file is missing" },
        { "no rights", "kept", FILE_MODE::READ, PLATFORM_FILE_FAULT::OPEN, EACCES,
            "the file is there but cannot be read: permission denied" },
        { "too many files open", "kept", FILE_MODE::READ, PLATFORM_FILE_FAULT::OPEN, EMFILE,
            "the file is there but cannot be read: too many files are open in this program" },
        { "a read error in the header", "kept", FILE_MODE::READ, PLATFORM_FILE_FAULT::READ, EIO,
            "the file is there but cannot be read: the device reported an input or output error" },
        { "a folder", "folder", FILE_MODE::READ, PLATFORM_FILE_FAULT::OPEN, 0,
            "the file is there but cannot be read: a folder of that name is in the way" },
        { "a named pipe", "pipe", FILE_MODE::READ, PLATFORM_FILE_FAULT::OPEN, 0,
            "the file is there but cannot be read: it is a named pipe, not a file" },
        { "a named pipe to write", "pipe", FILE_MODE::WRITE, PLATFORM_FILE_FAULT::OPEN, 0,
            "the file cannot be created: it is a named pipe, not a file" },
        { "an update of no rights", "kept", FILE_MODE::UPDATE, PLATFORM_FILE_FAULT::OPEN, EACCES,
            "the file is there but cannot be read: permission denied" },
        { "an update of a read error", "kept", FILE_MODE::UPDATE, PLATFORM_FILE_FAULT::READ, EIO,
            "the file is there but cannot be read: the device reported an input or output error" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        set_platform_file_fault(c.error ? "kept.dat" : "", c.fault, c.error);
        EXPECT_EQ(open_failure(c.name, c.mode), c.expected);
        // The fault is cleared before the contents are compared, so it cannot reach the next row.
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        EXPECT_EQ(scratch.read("kept.dat"), whole) << "what would not open is not emptied";
    }

    // A bad place inside the file: the bytes before it read, then the read
    // fails, which the stream says is no end of the file.
    set_platform_file_fault("kept.dat", PLATFORM_FILE_FAULT::READ, EIO, 9 + 4);
    FILE_STREAM stream;
    ASSERT_TRUE(stream.open(folder, "kept", SYMBOL(".dat"), FILE_MODE::READ, 0));
    uint32_t value = 0;
    EXPECT_TRUE(stream.read_unsigned_long(value));
    EXPECT_EQ(value, 0x04030201u);
    EXPECT_FALSE(stream.read_unsigned_long(value));
    EXPECT_TRUE(stream.has_read_failed());
    // The failed read must not look like the end of the file; a loop that stops at at_end would
    // otherwise accept half a file as a whole one.
    EXPECT_FALSE(stream.at_end());
    EXPECT_EQ(describe_read_failure(stream), "the file could not be read: the device reported an input or output error");
    set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
    // Read whole, the same file says nothing of the kind.
    ASSERT_TRUE(stream.open(folder, "kept", SYMBOL(".dat"), FILE_MODE::READ, 0));
    // Two longs use up the eight data bytes, so the third read meets the real end. It fails as the
    // earlier one did, but now has_read_failed is false and at_end is true; the reopen has also
    // cleared the failure from before.
    EXPECT_TRUE(stream.read_unsigned_long(value) && stream.read_unsigned_long(value));
    EXPECT_FALSE(stream.read_unsigned_long(value));
    EXPECT_FALSE(stream.has_read_failed());
    EXPECT_TRUE(stream.at_end());
}

// An update that could not open a file that is there (too many files were
// open at that moment) never takes it for a missing one to make anew: the
// file keeps every byte, and opens for the update once the system lets it.
TEST(FILE_STREAM, an_update_that_could_not_open_a_file_once_never_empties_it)
{
    SCRATCH_FOLDER scratch;
    const BYTES whole = concatenated({ DAT_299_HEADER, { 1, 2, 3, 4 } });
    scratch.write("kept.dat", whole);
    FOLDER folder = scratch.folder();
    // The fault fires once and then lets calls through. An update that answered its failed open by
    // creating the file would succeed at that second attempt and empty kept.dat.
    set_platform_file_fault("kept.dat", PLATFORM_FILE_FAULT::OPEN, EMFILE, 0, /*once=*/true);
    FILE_STREAM stream;
    EXPECT_FALSE(stream.open(folder, "kept", SYMBOL(".dat"), FILE_MODE::UPDATE, 0));
    // A fault set to fire once disarms itself when it does, so this also proves that the open
    // reached it.
    EXPECT_FALSE(is_platform_file_fault_set()) << "only the first open failed";
    set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
    EXPECT_EQ(describe_open_failure(stream),
        "the file is there but cannot be read: too many files are open in this program");
    EXPECT_EQ(scratch.read("kept.dat"), whole);
    ASSERT_TRUE(stream.open(folder, "kept", SYMBOL(".dat"), FILE_MODE::UPDATE, 0));
    EXPECT_EQ(stream.position(), 4) << "after the last byte";
    // Opened for update and closed without a write, the file must keep its bytes, header included.
    stream.close();
    EXPECT_EQ(scratch.read("kept.dat"), whole);
}

// A link that leads nowhere, or round in a loop, is there: it is no
// missing file to read, and no mode that makes a missing file makes one
// through it.
TEST(FILE_STREAM, a_link_to_nothing_or_in_a_loop_is_no_missing_file)
{
    SCRATCH_FOLDER scratch;
    // The target is a relative name, looked up beside the link itself. It is never created, so the
    // link exists while what it names does not.
    std::filesystem::create_symlink("gone.dat", scratch.native("dangling.dat"));
    // A link can be made before its target exists, which is how the two can point at each other.
    std::filesystem::create_symlink("loop_b.dat", scratch.native("loop_a.dat"));
    std::filesystem::create_symlink("loop_a.dat", scratch.native("loop_b.dat"));
    FOLDER folder = scratch.folder();
    struct CASE {
        const char* name;
        FILE_MODE mode;
        const char* expected;
    };
    const CASE cases[] = {
        { "dangling", FILE_MODE::READ, "the file is there but cannot be read: it is a link that leads nowhere" },
        { "dangling", FILE_MODE::UPDATE, "the file is there but cannot be read: it is a link that leads nowhere" },
        { "loop_a", FILE_MODE::READ, "the file is there but cannot be read: too many links lead to it" },
        { "loop_a", FILE_MODE::UPDATE, "the file is there but cannot be read: too many links lead to it" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", mode " << int(c.mode));
        FILE_STREAM stream;
        EXPECT_FALSE(stream.open(folder, c.name, SYMBOL(".dat"), c.mode, 299));
        EXPECT_EQ(describe_open_failure(stream), c.expected);
        // UPDATE creates an absent file, and creating through the dangling link would make
        // gone.dat.
        EXPECT_FALSE(scratch.exists("gone.dat")) << "nothing is made through the link";
    }
}

// A seek, a size or a position the system will not give is a failure with
// the system's reason, as a failed read is: a rewind to the header that
// fails is no header cut short, and a header written where the system would
// not tell is no header the data could be placed after.
TEST(FILE_STREAM, an_open_whose_seek_size_or_position_fails_says_the_systems_reason)
{
    SCRATCH_FOLDER scratch;
    const BYTES whole = concatenated({ DAT_299_HEADER, { 1, 2, 3, 4 } });
    scratch.write("kept.dat", whole);
    FOLDER folder = scratch.folder();
    struct CASE {
        const char* what;
        FILE_MODE mode;
        PLATFORM_FILE_FAULT fault;
        // The calls of that kind the open makes before the one that fails.
        int64_t passing;
        FILE_OPEN_FAULT expected;
    };
    // The passing count picks out one call among several of a kind. Opening for update seeks
    // twice: first back to the header, then to the end for appending. Letting one seek pass makes
    // the second fail, while a passing count of 0 in the READ row hits the rewind itself.
    const CASE cases[] = {
        { "the size of a file to read", FILE_MODE::READ, PLATFORM_FILE_FAULT::SIZE, 0, FILE_OPEN_FAULT::UNREADABLE },
        { "the rewind to its header", FILE_MODE::READ, PLATFORM_FILE_FAULT::SEEK, 0, FILE_OPEN_FAULT::UNREADABLE },
        { "the place after its header", FILE_MODE::READ, PLATFORM_FILE_FAULT::POSITION, 0,
            FILE_OPEN_FAULT::UNREADABLE },
        { "the size of a file to update", FILE_MODE::UPDATE, PLATFORM_FILE_FAULT::SIZE, 0,
            FILE_OPEN_FAULT::UNREADABLE },
        { "the seek to the end of a file to update", FILE_MODE::UPDATE, PLATFORM_FILE_FAULT::SEEK, 1,
            FILE_OPEN_FAULT::UNREADABLE },
        { "the place after a header written", FILE_MODE::WRITE, PLATFORM_FILE_FAULT::POSITION, 0,
            FILE_OPEN_FAULT::WRITE_FAILED },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // WRITE gets a name of its own, since opening kept.dat in that mode would replace the
        // contents compared at the end of the round.
        const char* name = c.mode == FILE_MODE::WRITE ? "written" : "kept";
        set_platform_file_fault(std::string(name) + ".dat", c.fault, EINVAL, c.passing, /*once=*/true);
        FILE_STREAM stream;
        EXPECT_FALSE(stream.open(folder, name, SYMBOL(".dat"), c.mode, 0));
        // Without this check a row could pass although the open never made the call it is about.
        EXPECT_FALSE(is_platform_file_fault_set()) << "the call failed";
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        EXPECT_FALSE(stream.is_open());
        EXPECT_EQ(stream.get_open_fault(), c.expected);
        // These are the words for EINVAL, the error given to the fault, so the reason has come
        // through from the system call and was not made up for the fault kind.
        EXPECT_EQ(stream.get_failure_reason(), "the system does not accept this request");
        EXPECT_EQ(scratch.read("kept.dat"), whole);
    }
}

// Once open, a seek, a size or a position that fails is a failed read for
// a stream that reads and a failed write for one that writes: a save that
// met one never puts its file in place.
TEST(FILE_STREAM, a_seek_size_or_position_that_fails_is_a_failed_read_or_write)
{
    SCRATCH_FOLDER scratch;
    const BYTES whole = concatenated({ DAT_299_HEADER, { 1, 2, 3, 4, 5, 6, 7, 8 } });
    scratch.write("kept.dat", whole);
    FOLDER folder = scratch.folder();
    struct CASE {
        const char* what;
        bool writing;
        PLATFORM_FILE_FAULT fault;
        // Makes the call under test and answers whether it worked. Size, position and offset
        // questions report failure as a negative number, so the rows turn it into false with a
        // comparison against 0.
        bool (*call)(FILE_STREAM& stream);
    };
    const CASE cases[] = {
        { "a seek while reading", false, PLATFORM_FILE_FAULT::SEEK, [](FILE_STREAM& stream) { return stream.seek(4); } },
        { "a size while reading", false, PLATFORM_FILE_FAULT::SIZE,
            [](FILE_STREAM& stream) { return stream.get_size() >= 0; } },
        { "a position while reading", false, PLATFORM_FILE_FAULT::POSITION,
            [](FILE_STREAM& stream) {
                uint32_t value = 0;
                return stream.read_unsigned_long(value) && stream.position() >= 0;
            } },
        { "a seek while writing", true, PLATFORM_FILE_FAULT::SEEK,
            [](FILE_STREAM& stream) { return stream.write_long(7) && stream.seek(0); } },
        { "a size while writing", true, PLATFORM_FILE_FAULT::SIZE,
            [](FILE_STREAM& stream) { return stream.write_long(7) && stream.get_size() >= 0; } },
        { "a position while writing", true, PLATFORM_FILE_FAULT::POSITION,
            [](FILE_STREAM& stream) { return stream.write_long(7) && stream.position() >= 0; } },
        // The place an error names is unknown then, never the header's end
        // less one.
        { "a file offset while writing", true, PLATFORM_FILE_FAULT::POSITION,
            [](FILE_STREAM& stream) { return stream.write_long(7) && stream.get_file_offset() >= 0; } },
    };
    const std::string refused = "the system does not accept this request";
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.writing) {
            REPLACING_FILE_OUTPUT_STREAM stream(folder, "kept", SYMBOL(".dat"), FILE_MODE::WRITE, 299);
            ASSERT_TRUE(stream.is_open());
            // Set only after the open has succeeded, because opening makes seek, size and position
            // calls of its own and would use up the single fault.
            set_platform_file_fault("kept.dat", c.fault, EINVAL, 0, /*once=*/true);
            EXPECT_FALSE(c.call(stream));
            set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
            EXPECT_TRUE(stream.has_write_failed());
            // The fault is gone by now and the long itself was accepted, yet the commit must still
            // refuse: the stream remembers that it once lost its place.
            EXPECT_FALSE(stream.commit());
            EXPECT_EQ(stream.get_failure_reason(), refused);
        } else {
            FILE_STREAM stream;
            ASSERT_TRUE(stream.open(folder, "kept", SYMBOL(".dat"), FILE_MODE::READ, 0));
            set_platform_file_fault("kept.dat", c.fault, EINVAL, 0, /*once=*/true);
            EXPECT_FALSE(c.call(stream));
            set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
            EXPECT_TRUE(stream.has_read_failed());
            // A seek, size or position that fails raises both flags: the general one for a failed
            // read and the one that says the place was the trouble.
            EXPECT_TRUE(stream.has_place_failed());
            EXPECT_EQ(describe_read_failure(stream), "the file could not be read: " + refused);
        }
        EXPECT_EQ(scratch.read("kept.dat"), whole);
        // Checked after the stream's scope has ended, so a new file begun by a writing row must
        // have been removed by then.
        EXPECT_EQ(scratch.names(), (std::vector<std::string> { "kept.dat" }));
    }
}

TEST(FILE_STREAM, reads_older_headers_and_swapped_files)
{
    struct CASE {
        const char* what;
        BYTES bytes;
    };
    // In the old form the first byte gives the byte order, 0 as written and 1 swapped, and the
    // type follows as four 16-bit characters: 12 header bytes in all. In the current form the
    // first byte is 2, a separate byte gives the order, 1 as written and 0 swapped, and the type
    // takes four bytes: 9 in all. A swapped file holds version 299 as 01 2B.
    const CASE cases[] = {
        { "old form, values as written",
            { 0x00, '.', 0, 'd', 0, 'a', 0, 't', 0, 0x2B, 0x01, 0x00, 0x04, 0x03, 0x02, 0x01 } },
        { "old form, every value swapped",
            { 0x01, 0, '.', 0, 'd', 0, 'a', 0, 't', 0x01, 0x2B, 0x00, 0x01, 0x02, 0x03, 0x04 } },
        { "current form, swapped",
            { 0x02, 0x00, 0x2E, 0x64, 0x61, 0x74, 0x01, 0x2B, 0x00, 0x01, 0x02, 0x03, 0x04 } },
    };
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        scratch.write("old.dat", c.bytes);
        FILE_STREAM stream(folder, "old", SYMBOL(".dat"), FILE_MODE::READ, 299);
        ASSERT_TRUE(stream.is_open());
        EXPECT_EQ(stream.get_file_type(), 0x2E646174u);
        int32_t value = 0;
        EXPECT_TRUE(stream.read_long(value));
        EXPECT_EQ(value, 0x01020304);
        // Four for both header lengths, 12 and 9, because positions count from wherever the data
        // starts.
        EXPECT_EQ(stream.position(), 4);
    }
}

TEST(FILE_STREAM, update_mode_creates_with_a_header_or_appends)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    {
        // The file does not exist yet, so the update creates it and writes the header with version
        // 299. The scope closes it before the file is read.
        FILE_STREAM created(folder, "edits", SYMBOL(".dat"), FILE_MODE::UPDATE, 299);
        ASSERT_TRUE(created.is_open());
        ASSERT_TRUE(created.write_byte(0xAA));
        ASSERT_TRUE(created.close_checked());
    }
    EXPECT_EQ(scratch.read("edits.dat"), concatenated({ DAT_299_HEADER, { 0xAA } }));
    {
        // Version 0 takes the existing header as it is.
        FILE_STREAM existing(folder, "edits", SYMBOL(".dat"), FILE_MODE::UPDATE, 0);
        ASSERT_TRUE(existing.is_open());
        EXPECT_EQ(existing.position(), 1) << "after the last byte";
        ASSERT_TRUE(existing.write_byte(0xBB));
        ASSERT_TRUE(existing.write_byte(0xCC));
        // A write after a read goes where the read stopped.
        ASSERT_TRUE(existing.seek(0));
        uint8_t first = 0;
        // Reading one byte may bring the whole file into the buffer, leaving the system's own
        // place at the end. The write that follows must still land at position 1: AA BB CC becomes
        // AA DD CC, with the file no longer than before.
        ASSERT_TRUE(existing.read_byte(first));
        EXPECT_EQ(first, 0xAA);
        ASSERT_TRUE(existing.write_byte(0xDD));
        EXPECT_EQ(existing.position(), 2);
        ASSERT_TRUE(existing.close_checked());
    }
    EXPECT_EQ(scratch.read("edits.dat"), concatenated({ DAT_299_HEADER, { 0xAA, 0xDD, 0xCC } }));
}

// [SECTION] The buffer

TEST(FILE_STREAM, blocks_of_every_size_pass_the_buffer_intact)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    const BYTES data = pattern(20000);
    // Sizes that fill the buffer exactly, cross its end, and pass it by.
    const int32_t sizes[] = { 1, 3, 4096, 4095, 5000, 2, 4097, 1000 };
    {
        FILE_STREAM out(folder, "blocks", SYMBOL(".dat"), FILE_MODE::WRITE, 299);
        size_t at = 0;
        for (int32_t size : sizes) {
            ASSERT_TRUE(out.write(data.data() + at, size));
            // The running total is the wanted position after each block, whether the block waited
            // in the buffer or went straight to the file.
            at += size_t(size);
            EXPECT_EQ(out.position(), int32_t(at));
        }
        ASSERT_TRUE(out.close_checked());
    }
    size_t total = 0;
    for (int32_t size : sizes)
        total += size_t(size);
    // The sizes add up to 18294 bytes, so only that much of the 20000-byte pattern is expected
    // behind the header.
    EXPECT_EQ(scratch.read("blocks.dat"), concatenated({ DAT_299_HEADER, BYTES(data.begin(), data.begin() + long(total)) }));

    FILE_STREAM in(folder, "blocks", SYMBOL(".dat"), FILE_MODE::READ, 299);
    size_t at = 0;
    // Other sizes than those written, so block borders fall in different places on the way in.
    // Together they read 14193 bytes, which leaves data behind them and no read touching the end.
    for (int32_t size : { 7, 4096, 6000, 1, 4089 }) {
        SCOPED_TRACE(size);
        BYTES got(static_cast<size_t>(size));
        ASSERT_TRUE(in.read(got.data(), size));
        EXPECT_EQ(got, BYTES(data.begin() + long(at), data.begin() + long(at) + size));
        at += size_t(size);
    }
    EXPECT_EQ(in.position(), int32_t(at));
    // A jump back to the first block after the buffer has moved far on; bytes left over from the
    // later block must not be handed out.
    ASSERT_TRUE(in.seek(3));
    uint8_t byte = 0;
    ASSERT_TRUE(in.read_byte(byte));
    EXPECT_EQ(byte, data[3]);
}

// The fixed-width primitives go through the buffer inline; whatever mix
// of them, of blocks and of position questions comes, the bytes and the
// positions must be those of one byte at a time.
TEST(FILE_STREAM, the_inline_primitives_keep_in_step_with_the_buffer)
{
    // The default capacity and an odd one that is no multiple of it, so values cross the end of
    // the buffer at different places.
    for (const int32_t capacity : { FILE_STREAM::BUFFER_SIZE, 3 * FILE_STREAM::BUFFER_SIZE + 1 }) {
        SCOPED_TRACE(capacity);
        SCRATCH_FOLDER scratch;
        FOLDER folder = scratch.folder();
        const BYTES block = pattern(5000);
        BYTES expected;
        // Builds the expected bytes by shifting, lowest byte first, without help from the stream.
        // Casting to one byte keeps the low 8 bits, so 0x0102 with width 2 becomes 02 01.
        const auto expect_value = [&expected](uint32_t value, int32_t width) {
            for (int32_t i = 0; i < width; ++i)
                expected.push_back(uint8_t(value >> (8 * i)));
        };
        constexpr int32_t ROUNDS = 3000;
        {
            FILE_STREAM out;
            ASSERT_TRUE(out.set_buffer_capacity(capacity));
            ASSERT_TRUE(out.open(folder, "mixed", SYMBOL(".dat"), FILE_MODE::WRITE, 299));
            for (int32_t i = 0; i < ROUNDS; ++i) {
                ASSERT_TRUE(out.write_byte(uint8_t(i)));
                ASSERT_TRUE(out.write_short(int16_t(i * 3)));
                // The product wraps around at 32 bits, which is well defined for unsigned values,
                // and gives neighbouring rounds very different bytes.
                ASSERT_TRUE(out.write_unsigned_long(uint32_t(i) * 2654435761u));
                expect_value(uint32_t(i), 1);
                expect_value(uint32_t(i * 3), 2);
                expect_value(uint32_t(i) * 2654435761u, 4);
                // Asked only now and then, so long stretches run with no question between the
                // writes. 97 rounds are 679 bytes, which puts the question at changing places in
                // the buffer.
                if (i % 97 == 0) {
                    ASSERT_EQ(out.position(), int32_t(expected.size()));
                }
                // True in rounds 500, 1500 and 2500. Each adds a block of 5000 bytes, larger than
                // the default buffer, between the small values; with 3000 rounds of 7 bytes the
                // data comes to 36000 bytes.
                if (i % 1000 == 500) {
                    ASSERT_TRUE(out.write(block.data(), int32_t(block.size())));
                    expected.insert(expected.end(), block.begin(), block.end());
                }
            }
            EXPECT_EQ(out.position(), int32_t(expected.size()));
            ASSERT_TRUE(out.close_checked());
        }
        EXPECT_EQ(scratch.read("mixed.dat"), concatenated({ DAT_299_HEADER, expected }));

        FILE_STREAM in;
        ASSERT_TRUE(in.set_buffer_capacity(capacity));
        ASSERT_TRUE(in.open(folder, "mixed", SYMBOL(".dat"), FILE_MODE::READ, 299));
        int32_t at = 0;
        for (int32_t i = 0; i < ROUNDS; ++i) {
            uint8_t byte = 0;
            int16_t half = 0;
            uint32_t word = 0;
            ASSERT_TRUE(in.read_byte(byte) && in.read_short(half) && in.read_unsigned_long(word)) << i;
            ASSERT_EQ(byte, uint8_t(i));
            ASSERT_EQ(half, int16_t(i * 3));
            ASSERT_EQ(word, uint32_t(i) * 2654435761u);
            at += 7;
            // A different spacing from the 97 of the writing loop, so positions are asked at other
            // places than before.
            if (i % 89 == 0) {
                ASSERT_EQ(in.position(), at);
            }
            if (i % 1000 == 500) {
                BYTES got(block.size());
                ASSERT_TRUE(in.read(got.data(), int32_t(got.size())));
                ASSERT_EQ(got, block);
                at += int32_t(block.size());
            }
        }
        EXPECT_EQ(in.position(), int32_t(expected.size()));
        // All 36000 bytes are used up, so one more read must fail and only then is the end asked
        // for.
        uint8_t past_end = 0;
        EXPECT_FALSE(in.read_byte(past_end));
        EXPECT_TRUE(in.at_end());

        // Back into the middle (round 1234, after the first block): the
        // next value is the one written there.
        const int32_t round_1234 = 7 * 1234 + int32_t(block.size());
        // Only the block after round 500 lies before round 1234, so that round starts at 7 * 1234
        // + 5000 = 13638. One more skips its byte value and lands on the short, which holds 3702.
        ASSERT_TRUE(in.seek(round_1234 + 1));
        int16_t half = 0;
        ASSERT_TRUE(in.read_short(half));
        EXPECT_EQ(half, int16_t(1234 * 3));
        EXPECT_EQ(in.position(), round_1234 + 3);
    }
}

// Readers ask for the file offset before every record and then read on:
// the offset must follow every read, the runs read in one go and the
// single values alike, across the buffer's blocks, after a seek, and in a
// file with a header and one without.
TEST(FILE_STREAM, the_file_offset_follows_reads_of_runs_and_values_across_blocks)
{
    struct CASE {
        const char* name;
        bool versioned;
        bool native_order;
        // Where the first data byte lies in the file: 9 behind a header, 0 in a raw file. File
        // offsets include it, positions do not.
        int32_t data_start;
    };
    const CASE cases[] = {
        { "versioned, native", true, true, 9 },
        { "raw, swapped", false, false, 0 },
    };
    // A record: a run of a u16 and a u32, then a byte; 7 bytes, so that
    // records straddle the 4096-byte blocks at every phase.
    constexpr int32_t RECORD = 7;
    // 2000 records of 7 bytes make 14000 bytes, enough to pass several buffer blocks.
    constexpr int32_t ROUNDS = 2000;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        SCRATCH_FOLDER scratch;
        FOLDER folder = scratch.folder();
        const SYMBOL extension(c.versioned ? ".dat" : ".raw");
        {
            FILE_STREAM out;
            ASSERT_TRUE(c.versioned ? out.open(folder, "records", extension, FILE_MODE::WRITE, 299)
                                    : out.open_raw(folder, "records", extension, c.native_order, FILE_MODE::WRITE));
            for (int32_t i = 0; i < ROUNDS; ++i)
                ASSERT_TRUE(out.write_unsigned_short(uint16_t(i)) && out.write_unsigned_long(uint32_t(i) * 40503u)
                    && out.write_byte(uint8_t(i)));
            ASSERT_TRUE(out.close_checked());
        }
        FILE_STREAM in;
        ASSERT_TRUE(c.versioned ? in.open(folder, "records", extension, FILE_MODE::READ, 299)
                                : in.open_raw(folder, "records", extension, c.native_order, FILE_MODE::READ));
        ASSERT_EQ(in.get_data_start(), c.data_start);
        for (int32_t i = 0; i < ROUNDS; ++i) {
            // In the versioned file, record 2 starts at file offset 9 + 14 = 23 while its position
            // is 14. The raw file gives 14 for both.
            ASSERT_EQ(in.get_file_offset(), c.data_start + i * RECORD) << i;
            // In two rounds out of three the offset is asked without a position question, so it
            // cannot depend on position having just looked up the place.
            if (i % 3 == 0) {
                ASSERT_EQ(in.position(), i * RECORD) << i;
            }
            // Takes the six bytes of the u16 and the u32 in one read. The fields must then be
            // taken in the order and widths in which they were written, since a run carries no
            // marks between them.
            FIXED_FIELD_BLOCK<6> run;
            ASSERT_TRUE(run.read(in)) << i;
            FIXED_FIELDS fields = run.fields();
            ASSERT_EQ(fields.take<uint16_t>(), uint16_t(i));
            // The same number is expected from the swapped file, so the fields have to follow the
            // stream's byte order just as single reads do.
            ASSERT_EQ(fields.take<uint32_t>(), uint32_t(i) * 40503u);
            ASSERT_EQ(in.get_file_offset(), c.data_start + i * RECORD + 6) << i;
            uint8_t byte = 0;
            ASSERT_TRUE(in.read_byte(byte));
            ASSERT_EQ(byte, uint8_t(i));
        }
        EXPECT_EQ(in.get_file_offset(), c.data_start + ROUNDS * RECORD);
        FIXED_FIELD_BLOCK<6> past_end;
        // With the data used up not one of the six bytes is there, and the block must report
        // failure.
        EXPECT_FALSE(past_end.read(in));

        // A seek forgets where the buffer stood; the offset is learnt again.
        ASSERT_TRUE(in.seek(1234 * RECORD + 2));
        // The seek went two bytes into record 1234, past its u16, so the next long is that
        // record's own: 1234 * 40503. Reading it moves the offset from 8640 to 8644 behind the
        // data start.
        EXPECT_EQ(in.get_file_offset(), c.data_start + 1234 * RECORD + 2);
        uint32_t word = 0;
        ASSERT_TRUE(in.read_unsigned_long(word));
        EXPECT_EQ(word, 1234u * 40503u);
        EXPECT_EQ(in.get_file_offset(), c.data_start + 1234 * RECORD + 6);
        EXPECT_EQ(in.position(), 1234 * RECORD + 6);

        in.close();
        // A closed stream has no place, and -1 says so; 0 would be a valid offset in a raw file.
        EXPECT_EQ(in.get_file_offset(), -1);
    }
}

// A file past what 32 bits count (a sparse one: a header, a hole, a few
// bytes beyond 2 GiB and 4 GiB) is measured, placed, read and written at
// its true places: a size, a position, a file offset or the bytes left
// past 2^31 are never taken for "not known".
TEST(FILE_STREAM, sizes_and_places_past_2_gib_are_the_files_own)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    scratch.write("large.dat", DAT_299_HEADER);
    // Both places break in 32 bits, each in its own way: 2^31 + 5 would turn negative, and 2^32 +
    // 3 would become 3, a place near the start of the data.
    constexpr int64_t PAST_2_GIB = (int64_t(1) << 31) + 5;
    constexpr int64_t PAST_4_GIB = (int64_t(1) << 32) + 3;
    const int64_t header = int64_t(DAT_299_HEADER.size());
    // Extends the file with a hole to just past the last long, so writing there fills the end and
    // leaves the size as it is. The header was written first because UPDATE checks it.
    std::filesystem::resize_file(scratch.native("large.dat"), uintmax_t(header + PAST_4_GIB + 4));
    {
        FILE_STREAM out;
        ASSERT_TRUE(out.open(folder, "large", SYMBOL(".dat"), FILE_MODE::UPDATE, 299));
        for (const int64_t at : { PAST_2_GIB, PAST_4_GIB }) {
            ASSERT_TRUE(out.seek(at)) << at;
            EXPECT_EQ(out.position(), at);
            // Only the low 32 bits are stored: 0x80000005 at the first place and 3 at the second.
            // Neither is 0, which is what a read from the untouched hole would give.
            ASSERT_TRUE(out.write_unsigned_long(uint32_t(at)));
            EXPECT_EQ(out.position(), at + 4);
        }
        EXPECT_EQ(out.get_size(), PAST_4_GIB + 4);
        ASSERT_TRUE(out.close_checked());
    }
    FILE_STREAM in;
    ASSERT_TRUE(in.open(folder, "large", SYMBOL(".dat"), FILE_MODE::READ, 299));
    EXPECT_EQ(in.get_size(), PAST_4_GIB + 4);
    EXPECT_EQ(stream_bytes_left(in), PAST_4_GIB + 4);
    for (const int64_t at : { PAST_2_GIB, PAST_4_GIB }) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(in.seek(at));
        EXPECT_EQ(in.position(), at);
        EXPECT_EQ(in.get_file_offset(), header + at);
        EXPECT_EQ(stream_place(in), header + at);
        uint32_t word = 0;
        ASSERT_TRUE(in.read_unsigned_long(word));
        EXPECT_EQ(word, uint32_t(at));
        EXPECT_EQ(in.position(), at + 4);
        EXPECT_EQ(in.get_file_offset(), header + at + 4);
        // After the long at the place, PAST_4_GIB + 4 - (at + 4) bytes are left. At the second
        // place that is 0, and the answer must be a plain 0, not a failure.
        EXPECT_EQ(stream_bytes_left(in), PAST_4_GIB - at);
    }
    EXPECT_FALSE(in.has_read_failed());
    EXPECT_FALSE(in.has_place_failed());
}

TEST(FILE_STREAM, swapped_values_pass_the_buffer_swapped)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    {
        RAW_FILE_OUTPUT_STREAM out(folder, "swapped", SYMBOL(".raw"), /*native_order=*/false, FILE_MODE::WRITE);
        ASSERT_TRUE(out.is_open());
        ASSERT_TRUE(out.write_unsigned_short(0x0102) && out.write_unsigned_long(0x03040506) && out.write_byte(7));
        ASSERT_TRUE(out.close_checked());
    }
    // Swapped, the highest byte comes first. The file is compared before it is read back, since a
    // stream that swapped neither way would also return the right values.
    EXPECT_EQ(scratch.read("swapped.raw"), (BYTES { 1, 2, 3, 4, 5, 6, 7 }));
    RAW_FILE_INPUT_STREAM in(folder, "swapped", SYMBOL(".raw"), /*native_order=*/false, FILE_MODE::READ);
    uint16_t half = 0;
    uint32_t word = 0;
    ASSERT_TRUE(in.read_unsigned_short(half) && in.read_unsigned_long(word));
    EXPECT_EQ(half, 0x0102);
    EXPECT_EQ(word, 0x03040506u);
}

TEST(FILE_STREAM, a_larger_buffer_is_chosen_before_opening)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    FILE_STREAM stream;
    // The default size is the smallest allowed. A refused request must leave the capacity as it
    // was.
    EXPECT_FALSE(stream.set_buffer_capacity(FILE_STREAM::BUFFER_SIZE - 1));
    EXPECT_EQ(stream.get_buffer_capacity(), FILE_STREAM::BUFFER_SIZE);
    ASSERT_TRUE(stream.set_buffer_capacity(4 * FILE_STREAM::BUFFER_SIZE));
    ASSERT_TRUE(stream.open(folder, "large", SYMBOL(".dat"), FILE_MODE::WRITE, 1));
    EXPECT_FALSE(stream.set_buffer_capacity(FILE_STREAM::BUFFER_SIZE)) << "not while open";
    EXPECT_EQ(stream.get_buffer_capacity(), 4 * FILE_STREAM::BUFFER_SIZE);

    // A block that fits the larger buffer waits in it; the failure to write
    // it out shows at the flush, and the stream remembers it.
    SCOPED_WRITE_LIMIT disk_full(100);
    const BYTES data = pattern(size_t(FILE_STREAM::BUFFER_SIZE));
    // 4096 bytes fit into the 16384 of the larger buffer, so the write succeeds without touching
    // the file; nothing has hit the limit of 100 yet.
    EXPECT_TRUE(stream.write(data.data(), int32_t(data.size())));
    EXPECT_FALSE(stream.flush());
    EXPECT_TRUE(stream.has_write_failed());
    // Closing repeats the earlier failure. A caller who checks only the close still learns that
    // the file is incomplete.
    EXPECT_FALSE(stream.close_checked());
}

TEST(FILE_STREAM, the_end_is_known_only_after_a_read_meets_it)
{
    SCRATCH_FOLDER scratch;
    scratch.write("tiny.dat", concatenated({ DAT_299_HEADER, { 1, 2, 3 } }));
    FOLDER folder = scratch.folder();
    FILE_STREAM stream(folder, "tiny", SYMBOL(".dat"), FILE_MODE::READ, 0);
    ASSERT_TRUE(stream.is_open());

    uint8_t bytes[8] = {};
    int32_t count = 0;
    ASSERT_TRUE(stream.read_bytes(bytes, 3, &count));
    EXPECT_EQ(count, 3);
    // The whole file came in one block, whose short read met the end.
    EXPECT_TRUE(stream.at_end());

    ASSERT_TRUE(stream.seek(1));
    // Seeking forgets that the end was met, even though the file has not changed.
    EXPECT_FALSE(stream.at_end());
    // Asked for eight bytes with two left, read_bytes succeeds and reports 2 through the count.
    // Callers who need the full number must look at the count, because false comes only when
    // nothing could be read.
    EXPECT_TRUE(stream.read_bytes(bytes, 8, &count)) << "a partial block at the end";
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(stream.read_bytes(bytes, 1, &count)) << "nothing left";
    EXPECT_TRUE(stream.at_end());

    FILE_STREAM closed;
    // A stream that was never opened counts as being at its end, so loops that run until at_end
    // stop at once. Position and size answer -1, which no open stream can have.
    EXPECT_TRUE(closed.at_end());
    EXPECT_EQ(closed.position(), -1);
    EXPECT_EQ(closed.get_size(), -1);
}

// [SECTION] Failed writes

TEST(FILE_STREAM, a_write_that_does_not_reach_the_file_is_a_failure)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();

    // Small writes sit in the buffer; the failure shows when it is written
    // out at the close.
    {
        FILE_STREAM stream(folder, "full", SYMBOL(".dat"), FILE_MODE::WRITE, 1);
        ASSERT_TRUE(stream.is_open());
        // The header and the long need 13 bytes and only five may be written. The long is still
        // accepted, since it only goes into the buffer.
        SCOPED_WRITE_LIMIT disk_full(5);
        EXPECT_TRUE(stream.write_long(1));
        EXPECT_FALSE(stream.flush());
        EXPECT_TRUE(stream.has_write_failed());
        EXPECT_FALSE(stream.close_checked());
    }
    // A full buffer that cannot be written fails the write that filled it.
    {
        FILE_STREAM stream(folder, "full", SYMBOL(".dat"), FILE_MODE::WRITE, 1);
        SCOPED_WRITE_LIMIT disk_full(100);
        const BYTES data = pattern(4096);
        // With its header the file needs 4105 bytes, more than the buffer holds, so bytes have to
        // go out during this call and it meets the limit itself.
        EXPECT_FALSE(stream.write(data.data(), 4096));
        EXPECT_TRUE(stream.has_write_failed());
        EXPECT_FALSE(stream.close_checked());
    }
    // Unbuffered text.
    {
        FILE_STREAM stream(folder, "full", SYMBOL(".txt"), FILE_MODE::TEXT_WRITE, 0);
        SCOPED_WRITE_LIMIT disk_full(3);
        // Five letters, CR and LF take 14 bytes in UTF-16, beyond the three allowed. Text is not
        // held back in the buffer, so write_line reports the failure directly.
        EXPECT_EQ(stream.write_line(STRING("hello")), RESULT_CODE::FAILURE);
        EXPECT_FALSE(stream.close_checked());
    }
    // A stream whose writes all went reports success.
    FILE_STREAM fine(folder, "fine", SYMBOL(".dat"), FILE_MODE::WRITE, 1);
    EXPECT_TRUE(fine.write_long(1));
    EXPECT_TRUE(fine.flush());
    EXPECT_TRUE(fine.close_checked());
}

TEST(FILE_STREAM, writes_in_a_reading_mode_are_refused)
{
    SCRATCH_FOLDER scratch;
    scratch.write("data.dat", concatenated({ DAT_299_HEADER, { 1, 2, 3, 4 } }));
    FOLDER folder = scratch.folder();
    FILE_STREAM stream(folder, "data", SYMBOL(".dat"), FILE_MODE::READ, 0);
    ASSERT_TRUE(stream.is_open());
    // Three kinds of write are tried, and each must be refused before it touches the buffer or the
    // position. The read that follows would otherwise start at the wrong byte or return one of the
    // written values.
    EXPECT_FALSE(stream.write_long(9));
    EXPECT_EQ(stream.write_text(STRING("x")), RESULT_CODE::FAILURE);
    EXPECT_FALSE(stream.write_packed_byte('x'));
    int32_t value = 0;
    EXPECT_TRUE(stream.read_long(value));
    EXPECT_EQ(value, 0x04030201) << "the buffer of read bytes was not written into";
}

// [SECTION] Saving over the user's data

TEST(REPLACING_FILE_OUTPUT_STREAM, replaces_the_old_file_only_when_everything_was_written)
{
    SCRATCH_FOLDER scratch;
    scratch.write("server_db.dat", "old database");
    FOLDER folder = scratch.folder();

    // A save that fails half way.
    {
        // Declared before the stream and so destroyed after it: the limit still holds while the
        // stream cleans up.
        SCOPED_WRITE_LIMIT disk_full(6000);
        REPLACING_FILE_OUTPUT_STREAM stream(folder, "server_db", SYMBOL(".dat"), FILE_MODE::WRITE, 299);
        ASSERT_TRUE(stream.is_open());
        const BYTES data = pattern(10000);
        // The result is ignored on purpose of the check below: commit has to notice a failed write
        // even when the caller did not.
        stream.write(data.data(), 10000);
        EXPECT_FALSE(stream.commit());
        EXPECT_EQ(stream.get_failure_reason(), "no space is left on the device");
    }
    const BYTES old_file = scratch.read("server_db.dat");
    EXPECT_EQ(std::string(old_file.begin(), old_file.end()), "old database");
    // The stream is gone by now and must have taken its unfinished file with it.
    EXPECT_EQ(scratch.names(), (std::vector<std::string> { "server_db.dat" })) << "no new file left behind";

    // A failure that shows only when the last bytes are written out.
    {
        REPLACING_FILE_OUTPUT_STREAM stream(folder, "server_db", SYMBOL(".dat"), FILE_MODE::WRITE, 299);
        // Set after the open, so the save starts normally. The long is accepted into the buffer,
        // and the commit is the first step that has to write.
        SCOPED_WRITE_LIMIT disk_full(0);
        EXPECT_TRUE(stream.write_long(5));
        EXPECT_FALSE(stream.commit());
    }
    EXPECT_EQ(scratch.names(), (std::vector<std::string> { "server_db.dat" }));
    // The 12 characters of the old text; a saved file with header and long would have 13 bytes.
    EXPECT_EQ(scratch.read("server_db.dat").size(), 12u);

    // Written whole, but the folder refuses to take the new file in.
    {
        REPLACING_FILE_OUTPUT_STREAM stream(folder, "server_db", SYMBOL(".dat"), FILE_MODE::WRITE, 299);
        EXPECT_TRUE(stream.write_long(6));
        // Writing has worked up to here, and only the rename that puts the new file in the old
        // one's place is refused.
        SCOPED_RENAME_FAULT refused(1, -1);
        EXPECT_FALSE(stream.commit());
        EXPECT_EQ(stream.get_failure_reason(), "permission denied");
    }
    EXPECT_EQ(scratch.names(), (std::vector<std::string> { "server_db.dat" }));
    EXPECT_EQ(scratch.read("server_db.dat").size(), 12u);

    // Dropped without commit.
    {
        REPLACING_FILE_OUTPUT_STREAM stream(folder, "server_db", SYMBOL(".dat"), FILE_MODE::WRITE, 299);
        // No commit follows, so leaving the scope must throw the new file away. Success at writing
        // alone never replaces anything.
        EXPECT_TRUE(stream.write_long(5));
    }
    EXPECT_EQ(scratch.names(), (std::vector<std::string> { "server_db.dat" }));
    EXPECT_EQ(scratch.read("server_db.dat").size(), 12u);

    // A save that succeeds.
    {
        REPLACING_FILE_OUTPUT_STREAM stream(folder, "server_db", SYMBOL(".dat"), FILE_MODE::WRITE, 299);
        EXPECT_TRUE(stream.write_long(5));
        EXPECT_TRUE(stream.commit());
        // A successful commit also closes the stream; there is nothing more to write to.
        EXPECT_FALSE(stream.is_open());
    }
    EXPECT_EQ(scratch.read("server_db.dat"), concatenated({ DAT_299_HEADER, { 5, 0, 0, 0 } }));
    EXPECT_EQ(scratch.names(), (std::vector<std::string> { "server_db.dat" }));
}

// The permission bits of a file, with the file type masked out. A file that cannot be asked gives
// 0, as one with mode 0000 does; the two are not confused here because no expected value is 0.
static mode_t permissions_of(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : mode_t(0);
}

TEST(REPLACING_FILE_OUTPUT_STREAM, a_saved_file_keeps_the_old_files_permissions_or_the_save_fails_and_says_why)
{
    SCRATCH_FOLDER scratch;
    scratch.write("server_db.dat", "old database");
    const std::string path = scratch.native("server_db.dat");
    FOLDER folder = scratch.folder();
    // Always readable and writable by the user saving, or what was saved
    // could not be read back; the rest as it was. A copy (a backup) the
    // same, from the file it copies.
    struct MODES {
        mode_t replaced;
        mode_t saved;
    };
    // The saved mode is the old one with 0600 added. So 0444 becomes 0644 and 0070 becomes 0670,
    // while 0640 already holds both bits and stays.
    const MODES modes[] = { { 0644, 0644 }, { 0640, 0640 }, { 0604, 0604 }, { 0000, 0600 }, { 0200, 0600 },
        { 0444, 0644 }, { 0070, 0670 } };
    for (const MODES& m : modes) {
        SCOPED_TRACE(testing::Message() << std::oct << m.replaced);
        ASSERT_EQ(chmod(path.c_str(), m.replaced), 0);
        REPLACING_FILE_OUTPUT_STREAM stream(folder, "server_db", SYMBOL(".dat"), FILE_MODE::WRITE, 299);
        ASSERT_TRUE(stream.is_open());
        EXPECT_TRUE(stream.write_long(5));
        EXPECT_TRUE(stream.commit());
        EXPECT_EQ(permissions_of(path), m.saved) << std::oct << permissions_of(path);
        // The commit has just put a file with the saved mode in place, so the original mode is set
        // again; otherwise the copy would start from bits already repaired.
        ASSERT_EQ(chmod(path.c_str(), m.replaced), 0);
        ASSERT_EQ(folder.copy_file("server_db", SYMBOL(".dat"), "copy", SYMBOL(".dat"), folder), RESULT_CODE::SUCCESS);
        EXPECT_EQ(permissions_of(scratch.native("copy.dat")), m.saved) << std::oct << permissions_of(path);
        // Removes the copy so that the next round creates it anew, and so that the folder listings
        // further down find only server_db.dat.
        std::filesystem::remove(scratch.native("copy.dat"));
    }

    // A file system that refuses them: no new file, and the old one as it
    // was, rather than a file only its owner may read put in its place. A
    // file new to its folder replaces none: the reason says which
    // permissions it could not take.
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    const BYTES before = scratch.read("server_db.dat");
    struct CASE {
        const char* name;
        const char* reason;
    };
    const CASE cases[] = {
        // A file system that takes no permissions refuses them as an
        // operation, not for want of rights to the file.
        { "server_db",
            "the new file cannot be given the permissions of the file it replaces: operation not permitted" },
        { "client_db", "the new file cannot be given the permissions a new file gets: operation not permitted" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Lives longer than the stream declared after it, so permissions stay refused for the
            // whole attempt.
            SCOPED_PERMISSIONS_REFUSED refused;
            REPLACING_FILE_OUTPUT_STREAM stream(folder, c.name, SYMBOL(".dat"), FILE_MODE::WRITE, 299);
            // The refusal shows at the open, before the caller has written a byte.
            EXPECT_FALSE(stream.is_open());
            EXPECT_EQ(stream.get_failure_reason(), c.reason);
        }
        // For client_db this also means that no file of that name appears, although there was none
        // to protect.
        EXPECT_EQ(scratch.names(), (std::vector<std::string> { "server_db.dat" }));
        EXPECT_EQ(scratch.read("server_db.dat"), before);
        EXPECT_EQ(permissions_of(path), mode_t(0644));
    }
}

TEST(REPLACING_FILE_OUTPUT_STREAM, saves_over_the_file_whose_name_differs_in_case_and_refuses_updates)
{
    SCRATCH_FOLDER scratch;
    scratch.write("Config.TXT", "old");
    FOLDER folder = scratch.folder();

    REFERENCE_COUNTER<REPLACING_FILE_OUTPUT_STREAM> stream
        = folder.open_replacing_output_stream("config", SYMBOL(".txt"), FILE_MODE::TEXT_WRITE, 0);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->write_line(STRING("ok")), RESULT_CODE::SUCCESS);
    EXPECT_TRUE(stream->commit());
    // The save asked for config.txt but keeps the spelling found in the folder. On a file system
    // that tells case apart, using the new spelling would leave two files.
    EXPECT_EQ(scratch.names(), (std::vector<std::string> { "Config.TXT" }));
    EXPECT_EQ(scratch.read("Config.TXT"), (BYTES { 0xFF, 0xFE, 'o', 0, 'k', 0, 13, 0, 10, 0 }));

    // A replacing stream starts from an empty new file, so modes that build on the old contents or
    // read them have no meaning for it and yield an empty handle.
    for (const FILE_MODE mode : { FILE_MODE::UPDATE, FILE_MODE::APPEND, FILE_MODE::READ }) {
        SCOPED_TRACE(int(mode));
        EXPECT_FALSE(folder.open_replacing_output_stream("config", SYMBOL(".txt"), mode, 0));
    }
    EXPECT_EQ(scratch.names(), (std::vector<std::string> { "Config.TXT" }));

    // Raw files through open_raw.
    REPLACING_FILE_OUTPUT_STREAM raw;
    ASSERT_TRUE(raw.open_raw(folder, "picture", SYMBOL(".pcx"), /*native_order=*/true, FILE_MODE::WRITE));
    EXPECT_TRUE(raw.write_short(0x0A05));
    EXPECT_TRUE(raw.commit());
    // A raw save has no header: the two bytes of the short are the whole file, lowest byte first.
    EXPECT_EQ(scratch.read("picture.pcx"), (BYTES { 0x05, 0x0A }));
}

// A save's bytes are sent on to the disk window by window while it is
// written. Whatever block sizes cross the windows, and whether the buffer is
// the small one or a database file's, the new file must hold the bytes in
// order, positions and sizes must count every byte, and the old file must
// stay in place until the commit.
TEST(REPLACING_FILE_OUTPUT_STREAM, a_file_of_several_writeback_windows_is_saved_byte_for_byte)
{
    const int64_t window = REPLACING_FILE_OUTPUT_STREAM::WRITEBACK_WINDOW;
    // Two and a half windows and some odd bytes, so the data ends inside a window and the last
    // part is sent on only by the commit.
    const BYTES data = pattern(size_t(window * 5 / 2 + 12345));
    // Small values through the buffer, blocks that fill it or pass it by.
    const int32_t block_sizes[] = { 1, 7, 4096, 100000, 3, 300000, 65536, 4095 };
    // With the small buffer many blocks pass it by; the 256 KiB buffer collects most of them, but
    // not the block of 300000 bytes.
    for (const int32_t capacity : { FILE_STREAM::BUFFER_SIZE, 256 * 1024 }) {
        SCOPED_TRACE(capacity);
        SCRATCH_FOLDER scratch;
        scratch.write("people_db.dat", "old database");
        FOLDER folder = scratch.folder();
        {
            REPLACING_FILE_OUTPUT_STREAM stream;
            ASSERT_TRUE(stream.set_buffer_capacity(capacity));
            ASSERT_TRUE(stream.open(folder, "people_db", SYMBOL(".dat"), FILE_MODE::WRITE, 299));
            size_t at = 0;
            bool sent_early = false;
            for (size_t block = 0; at < data.size(); ++block) {
                // The sizes are used in turn, over and over, and the last block is cut to what is
                // left of the data.
                const size_t size = std::min(size_t(block_sizes[block % std::size(block_sizes)]), data.size() - at);
                ASSERT_TRUE(stream.write(data.data() + at, int32_t(size)));
                // Taken before the total grows, so that comparing it with the window reached
                // afterwards tells whether this block crossed a border.
                const int64_t window_before = int64_t(at) / window;
                at += size;
                ASSERT_EQ(stream.position(), int32_t(at));
                if (int64_t(at) / window != window_before) {
                    ASSERT_EQ(stream.get_size(), int32_t(at)) << "past window " << int64_t(at) / window;
                    // Asked again after the size, because finding the size must not move the place
                    // where the next block goes.
                    ASSERT_EQ(stream.position(), int32_t(at));
                }
                // A file may be sent on whole and still be written to.
                if (!sent_early && int64_t(at) > window * 3 / 2) {
                    EXPECT_TRUE(stream.start_writing_out());
                    EXPECT_EQ(stream.position(), int32_t(at));
                    sent_early = true;
                }
            }
            // Looked at just before the commit, when the new file has taken all its data and the
            // old one must still be untouched.
            const BYTES old_file = scratch.read("people_db.dat");
            EXPECT_EQ(std::string(old_file.begin(), old_file.end()), "old database");
            EXPECT_EQ(scratch.names().size(), 2u) << "the new file waits beside the old one";
            ASSERT_TRUE(stream.commit());
        }
        EXPECT_EQ(scratch.names(), (std::vector<std::string> { "people_db.dat" }));

        // Read back through the stream: the header checked, every byte
        // compared, nothing after them.
        FILE_STREAM in;
        ASSERT_TRUE(in.set_buffer_capacity(capacity));
        ASSERT_TRUE(in.open(folder, "people_db", SYMBOL(".dat"), FILE_MODE::READ, 299));
        EXPECT_EQ(in.get_size(), int32_t(data.size()));
        BYTES got(data.size());
        // One read for the whole file, far larger than either buffer.
        ASSERT_TRUE(in.read(got.data(), int32_t(got.size())));
        ASSERT_TRUE(got == data) << "the bytes differ";
        EXPECT_EQ(in.position(), int32_t(data.size()));
        uint8_t past_end = 0;
        EXPECT_FALSE(in.read_byte(past_end));
        EXPECT_TRUE(in.at_end());
    }
}

TEST(REPLACING_FILE_OUTPUT_STREAM, a_write_that_fails_after_several_windows_leaves_the_old_file)
{
    const int64_t window = REPLACING_FILE_OUTPUT_STREAM::WRITEBACK_WINDOW;
    const BYTES data = pattern(size_t(window * 3));
    // The disk fills in a later window: seen by the write itself, by sending
    // the file on early, or only when the buffer is written out at the end.
    struct CASE {
        const char* name;
        int64_t room;
    };
    // The first row runs out of room 100 bytes into the third window. In the second the file needs
    // the data and nine header bytes but has room for ten bytes less than the data, so it falls 19
    // bytes short at the very end.
    const CASE cases[] = {
        { "a block fails", window * 2 + 100 },
        { "the buffer fails at the end", int64_t(data.size()) - 10 },
    };
    for (const CASE& test_case : cases) {
        for (const bool send_early : { false, true }) {
            SCOPED_TRACE(testing::Message() << test_case.name << (send_early ? ", sent early" : ""));
            SCRATCH_FOLDER scratch;
            scratch.write("server_db.dat", "old database");
            FOLDER folder = scratch.folder();
            {
                SCOPED_WRITE_LIMIT disk_full(test_case.room);
                REPLACING_FILE_OUTPUT_STREAM stream;
                ASSERT_TRUE(stream.set_buffer_capacity(256 * 1024));
                ASSERT_TRUE(stream.open(folder, "server_db", SYMBOL(".dat"), FILE_MODE::WRITE, 299));
                // Goes on writing after a failure and ignores the results, as a careless caller
                // might. A later block must not make the stream forget the earlier failure.
                for (size_t at = 0; at < data.size(); at += 100000)
                    (void)stream.write(data.data() + at, int32_t(std::min<size_t>(100000, data.size() - at)));
                if (send_early) {
                    // Sending the file on early also has to write out what waits in the buffer, so
                    // this call meets the full disk in the row where the blocks themselves may all
                    // have been accepted.
                    EXPECT_FALSE(stream.start_writing_out());
                }
                EXPECT_FALSE(stream.commit());
                // The refused commit closes the stream as well, so no further bytes can be added
                // to a file that has been given up.
                EXPECT_FALSE(stream.is_open());
            }
            const BYTES old_file = scratch.read("server_db.dat");
            EXPECT_EQ(std::string(old_file.begin(), old_file.end()), "old database");
            EXPECT_EQ(scratch.names(), (std::vector<std::string> { "server_db.dat" })) << "no new file left behind";
        }
    }
}

// Written out, a new file waits, whole and closed, for its commit; the
// old file stays until then, and for good when the commit never comes.
TEST(REPLACING_FILE_OUTPUT_STREAM, a_written_out_file_replaces_the_old_one_only_on_commit)
{
    // What happens to a new file that is written out and waiting: it is put in place, closed, left
    // to the destructor, or abandoned because the same stream opens another file.
    enum class ENDING { COMMIT, CLOSE, DROP, REOPEN };
    struct CASE {
        const char* name;
        ENDING ending;
        bool replaced;
        std::vector<std::string> names;
    };
    const CASE cases[] = {
        { "commit", ENDING::COMMIT, true, { "client_db.dat" } },
        { "close", ENDING::CLOSE, false, { "client_db.dat" } },
        { "dropped", ENDING::DROP, false, { "client_db.dat" } },
        { "opened again for another file", ENDING::REOPEN, false, { "client_db.dat", "other.dat" } },
    };
    for (const CASE& test_case : cases) {
        SCOPED_TRACE(test_case.name);
        SCRATCH_FOLDER scratch;
        scratch.write("client_db.dat", "old database");
        FOLDER folder = scratch.folder();
        {
            REPLACING_FILE_OUTPUT_STREAM stream(folder, "client_db", SYMBOL(".dat"), FILE_MODE::WRITE, 299);
            ASSERT_TRUE(stream.write_long(5));
            // Finishes and closes the new file without putting it in place. From here on the
            // stream only remembers that a commit is still possible.
            ASSERT_TRUE(stream.write_out());
            EXPECT_FALSE(stream.is_open());
            EXPECT_FALSE(stream.write_long(6)) << "closed once written out";
            EXPECT_TRUE(stream.write_out()) << "a second time changes nothing";
            const BYTES old_file = scratch.read("client_db.dat");
            EXPECT_EQ(std::string(old_file.begin(), old_file.end()), "old database");
            EXPECT_EQ(scratch.names().size(), 2u);
            switch (test_case.ending) {
            case ENDING::COMMIT:
                EXPECT_TRUE(stream.commit());
                // The first commit has used up the waiting file, and a second one must not report
                // success for nothing.
                EXPECT_FALSE(stream.commit()) << "nothing left to put in place";
                break;
            case ENDING::CLOSE:
                // An explicit close gives the waiting file up, so the commit after it has nothing
                // to put in place.
                stream.close();
                EXPECT_FALSE(stream.commit());
                break;
            case ENDING::DROP:
                break;
            // Opening another file must first discard the one waiting for client_db. The stream
            // must also forget that it was written out, or the commit would leave out the long
            // written next.
            case ENDING::REOPEN:
                // The new file is written out afresh, not taken as done.
                ASSERT_TRUE(stream.open(folder, "other", SYMBOL(".dat"), FILE_MODE::WRITE, 299));
                ASSERT_TRUE(stream.write_long(7));
                EXPECT_TRUE(stream.commit());
                EXPECT_EQ(scratch.read("other.dat"), concatenated({ DAT_299_HEADER, { 7, 0, 0, 0 } }));
                break;
            }
        }
        const BYTES written = concatenated({ DAT_299_HEADER, { 5, 0, 0, 0 } });
        const BYTES old_file { 'o', 'l', 'd', ' ', 'd', 'a', 't', 'a', 'b', 'a', 's', 'e' };
        // Compared after the stream's scope has ended, because the dropped case is decided only by
        // the destructor.
        EXPECT_EQ(scratch.read("client_db.dat"), test_case.replaced ? written : old_file);
        EXPECT_EQ(scratch.names(), test_case.names) << "no new file left behind";
    }
}

// [SECTION] Opening through a folder

TEST(FILE_STREAM, folders_open_input_streams_in_the_mode_asked_for)
{
    SCRATCH_FOLDER scratch;
    scratch.write("lang_db.dat", concatenated({ DAT_299_HEADER, { 0x2A, 0, 0, 0 } }));
    FOLDER folder = scratch.folder();

    // Read as a versioned file: the header is checked and skipped, not
    // taken for text.
    REFERENCE_COUNTER<INPUT_STREAM> input = folder.open_input_stream("LANG_DB", SYMBOL(".dat"), FILE_MODE::READ, 299);
    // The folder found lang_db.dat although it was asked for LANG_DB.
    ASSERT_TRUE(input);
    int32_t value = 0;
    EXPECT_TRUE(input->read_long(value));
    EXPECT_EQ(value, 0x2A);

    EXPECT_FALSE(folder.open_input_stream("lang_db", SYMBOL(".dat"), FILE_MODE::READ, 300));
    // The mode has to be refused before the file is touched, since opening for WRITE would empty
    // it. The size of 13 bytes checked below, nine of header and four of data, shows that it was
    // not.
    EXPECT_FALSE(folder.open_input_stream("lang_db", SYMBOL(".dat"), FILE_MODE::WRITE, 299)) << "not an input mode";
    EXPECT_FALSE(folder.open_output_stream("lang_db", SYMBOL(".dat"), FILE_MODE::READ, 299)) << "not an output mode";
    EXPECT_EQ(scratch.read("lang_db.dat").size(), 13u) << "nothing was overwritten";

    REFERENCE_COUNTER<INPUT_STREAM> raw = folder.open_raw_input_stream("lang_db", SYMBOL(".dat"),
        /*native_order=*/false, FILE_MODE::READ);
    ASSERT_TRUE(raw);
    uint16_t first = 0;
    EXPECT_TRUE(raw->read_unsigned_short(first));
    // The file begins 02 01. A raw open does not skip the header, and swapped reading puts the
    // first byte highest; in native order the value would be 0x0102.
    EXPECT_EQ(first, 0x0201) << "raw, and swapped as asked";

    REFERENCE_COUNTER<OUTPUT_STREAM> output
        = folder.open_raw_output_stream("out", SYMBOL(".bin"), /*native_order=*/true, FILE_MODE::WRITE);
    ASSERT_TRUE(output);
    EXPECT_TRUE(output->write_short(0x0102));
    // Letting go of the handle writes out what the buffer still holds, so the file can be compared
    // on the next line.
    output = nullptr; // the last handle closes the file
    EXPECT_EQ(scratch.read("out.bin"), (BYTES { 0x02, 0x01 }));
}

// [SECTION] Text files

TEST(FILE_STREAM, writes_utf16_text_with_the_byte_order_mark)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    {
        TEXT_FILE_OUTPUT_STREAM stream(folder, "report", SYMBOL(".txt"), 0);
        ASSERT_TRUE(stream.is_open());
        EXPECT_EQ(stream.write_line(STRING(u"A\u00E9\u20AC")), RESULT_CODE::SUCCESS);
        // An empty line still writes its CR and LF, four bytes; only write_text with an empty text
        // adds nothing.
        EXPECT_EQ(stream.write_line(STRING()), RESULT_CODE::SUCCESS);
        EXPECT_EQ(stream.write_text(STRING()), RESULT_CODE::SUCCESS) << "nothing to write is no failure";
        EXPECT_EQ(stream.write_text(STRING("z")), RESULT_CODE::SUCCESS);
        EXPECT_TRUE(stream.close_checked());
    }
    EXPECT_EQ(scratch.read("report.txt"),
        (BYTES { 0xFF, 0xFE, 'A', 0, 0xE9, 0, 0xAC, 0x20, 13, 0, 10, 0, 13, 0, 10, 0, 'z', 0 }));

    FILE_STREAM text(folder, "report", SYMBOL(".txt"), FILE_MODE::TEXT_READ, 0);
    ASSERT_TRUE(text.is_open());
    // The last line has no line end and still counts. No empty line follows it, because the text
    // stops right after the z.
    EXPECT_EQ(all_lines(text), (std::vector<std::u16string> { u"A\u00E9\u20AC", u"", u"z" }));
}

TEST(FILE_STREAM, reads_lines_in_every_encoding_and_line_end)
{
    struct CASE {
        const char* what;
        BYTES bytes;
        std::vector<std::u16string> lines;
    };
    // CR LF, a lone CR and a lone LF each end one line. After a CR the reader has to look at the
    // next unit and keep it when it is no LF, or the c in the first row would be lost. Without a
    // mark the two bytes inspected for one belong to the text and must be read again.
    const CASE cases[] = {
        { "UTF-16 little-endian, CR LF, CR and LF",
            { 0xFF, 0xFE, 'a', 0, 13, 0, 10, 0, 'b', 0, 13, 0, 'c', 0, 10, 0, 'd', 0 }, { u"a", u"b", u"c", u"d" } },
        { "UTF-16 big-endian", { 0xFE, 0xFF, 0, 'a', 0x20, 0xAC, 0, 10, 0, 'b' }, { u"a\u20AC", u"b" } },
        // No mark: 8-bit text read from its first byte, where 0xFF is a
        // character like any other, not the end.
        { "8-bit", { 'c', 'a', 'f', 0xE9, 13, 10, 0xFF, '!' }, { u"caf\u00E9", u"\u00FF!" } },
        { "8-bit, two bytes", { 'o', 'k' }, { u"ok" } },
        // A final line end leaves one empty line, told from the end by
        // at_end only.
        { "final line end", { 'x', 10 }, { u"x", u"" } },
    };
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        scratch.write("lines.txt", c.bytes);
        FILE_STREAM stream(folder, "lines", SYMBOL(".txt"), FILE_MODE::TEXT_READ, 0);
        ASSERT_TRUE(stream.is_open());
        EXPECT_EQ(all_lines(stream), c.lines);
    }

    // Two bytes are the least in which a mark can be looked for; the row with ok above is the
    // shortest text that opens.
    for (const BYTES& too_short : { BYTES {}, BYTES { 'x' } }) {
        scratch.write("lines.txt", too_short);
        FILE_STREAM stream(folder, "lines", SYMBOL(".txt"), FILE_MODE::TEXT_READ, 0);
        EXPECT_FALSE(stream.is_open()) << "a text file needs two bytes";
    }
}

TEST(FILE_STREAM, a_long_line_comes_back_whole)
{
    SCRATCH_FOLDER scratch;
    BYTES bytes { 0xFF, 0xFE };
    std::u16string expected;
    // 5000 units take 10000 bytes, more than two default buffers, so the line has to be put
    // together from several fills.
    for (int i = 0; i < 5000; ++i) {
        const char16_t unit = char16_t(u'a' + i % 26);
        expected += unit;
        bytes.push_back(uint8_t(unit));
        bytes.push_back(0);
    }
    scratch.write("long.txt", bytes);
    FOLDER folder = scratch.folder();
    FILE_STREAM stream(folder, "long", SYMBOL(".txt"), FILE_MODE::TEXT_READ, 0);
    STRING line;
    EXPECT_EQ(stream.read_line(line), RESULT_CODE::SUCCESS);
    EXPECT_EQ(wide_text(line), expected);
    // Reading at the end also reports success and hands back an empty line. The result code cannot
    // stop a loop; at_end has to.
    EXPECT_EQ(stream.read_line(line), RESULT_CODE::SUCCESS);
    EXPECT_TRUE(line.is_empty());
    EXPECT_TRUE(stream.at_end());
}

TEST(FILE_STREAM, a_stream_that_read_8_bit_text_writes_8_bit_text)
{
    SCRATCH_FOLDER scratch;
    scratch.write("legacy.txt", "old");
    FOLDER folder = scratch.folder();
    FILE_STREAM stream(folder, "legacy", SYMBOL(".txt"), FILE_MODE::TEXT_READ, 0);
    ASSERT_TRUE(stream.is_open());
    STRING line;
    EXPECT_EQ(stream.read_line(line), RESULT_CODE::SUCCESS);
    EXPECT_EQ(wide_text(line), u"old");
    // A refused write must not alter what the stream has learnt about the encoding, which the next
    // open relies on.
    EXPECT_EQ(stream.write_line(STRING("no")), RESULT_CODE::FAILURE) << "not in a reading mode";

    // The same stream object has to be opened again, because it is the one that remembers reading
    // 8-bit text. A new stream would write a mark and two bytes for a character.
    ASSERT_TRUE(stream.open(folder, "legacy", SYMBOL(".txt"), FILE_MODE::TEXT_WRITE, 0));
    EXPECT_EQ(stream.write_line(STRING(u"n\u00E9w")), RESULT_CODE::SUCCESS);
    EXPECT_TRUE(stream.close_checked());
    EXPECT_EQ(scratch.read("legacy.txt"), (BYTES { 'n', 0xE9, 'w', 13, 10 })) << "no mark, one byte a character";
}

TEST(FILE_STREAM, append_mode_marks_only_a_new_file)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    // The first pass creates the file and writes the mark, the second finds it and adds only its
    // line. A mark in the middle would be read as a character. The file ends with 2 + 6 + 6 = 14
    // bytes.
    for (int pass = 0; pass < 2; ++pass) {
        FILE_STREAM stream(folder, "log", SYMBOL(".txt"), FILE_MODE::APPEND, 0);
        ASSERT_TRUE(stream.is_open());
        EXPECT_EQ(stream.write_line(STRING("x")), RESULT_CODE::SUCCESS);
        EXPECT_TRUE(stream.close_checked());
    }
    EXPECT_EQ(scratch.read("log.txt"), (BYTES { 0xFF, 0xFE, 'x', 0, 13, 0, 10, 0, 'x', 0, 13, 0, 10, 0 }));
}

// [SECTION] Run-length packing

TEST(FILE_STREAM, packs_runs_of_bytes)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    {
        FILE_STREAM stream;
        ASSERT_TRUE(stream.open_raw(folder, "image", SYMBOL(".pcx"), /*native_order=*/true, FILE_MODE::WRITE));
        // A count byte is 0xC0 plus the length, which leaves six bits and at most 63 repeats. So
        // 70 bytes split into FF 41 for 63 and C7 41 for the other 7.
        for (int i = 0; i < 70; ++i)
            EXPECT_TRUE(stream.write_packed_byte('\x41'));
        // A single byte usually stands for itself, but 0xC5 has its two top bits set and would be
        // read as a count of 5, so it is written as C1 C5. No byte comes after it, which leaves it
        // to the close to write out this last run.
        EXPECT_TRUE(stream.write_packed_byte('\xC5'));
        EXPECT_TRUE(stream.close_checked());
    }
    // 63 and 7 of 0x41, then 0xC5 alone, which needs a count of its own.
    EXPECT_EQ(scratch.read("image.pcx"), (BYTES { 0xFF, 0x41, 0xC7, 0x41, 0xC1, 0xC5 }));

    // Read back, with an empty run (count 0) in the middle, which is skipped.
    scratch.write("image.pcx", BYTES { 0xC3, 0x41, 0xC0, 0x99, 0x07, 0xC1, 0xC5 });
    FILE_STREAM stream;
    ASSERT_TRUE(stream.open_raw(folder, "image", SYMBOL(".pcx"), /*native_order=*/true, FILE_MODE::READ));
    std::string bytes;
    char byte = 0;
    // Ends when no further byte can be unpacked. C3 41 gives three bytes, C0 99 none, 07 stands
    // for itself and C1 C5 gives one, five in all. The empty run must not end the loop, or 07 and
    // C5 would be lost.
    while (stream.read_packed_byte(byte))
        bytes += byte;
    EXPECT_EQ(bytes, std::string("\x41\x41\x41\x07\xC5"));
    EXPECT_FALSE(stream.write_packed_byte('x')) << "packing is for writing streams";
}

// [SECTION] Small pieces

TEST(FILE_LLIST_OFFSETS, an_empty_chain_is_two_minus_ones)
{
    BYTES_STREAM stream;
    // A new pair starts with -1 in both places, stored as eight FF bytes. Zero could not mean
    // empty, since it is a possible offset in a file.
    FILE_LLIST_OFFSETS empty;
    ASSERT_TRUE(empty.write(stream));
    EXPECT_EQ(stream.bytes, (BYTES { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }));

    BYTES_STREAM filled(BYTES { 9, 0, 0, 0, 0x10, 0, 0, 0 });
    FILE_LLIST_OFFSETS offsets;
    ASSERT_TRUE(offsets.read(filled));
    EXPECT_EQ(offsets.first, 9);
    EXPECT_EQ(offsets.last, 16);
    // Five bytes hold the first offset and only one byte of the second, so the read as a whole
    // fails.
    BYTES_STREAM truncated(BYTES { 9, 0, 0, 0, 0x10 });
    EXPECT_FALSE(offsets.read(truncated));
}

TEST(FILE_STREAM, widens_8_bit_text_byte_for_byte)
{
    char16_t units[4] = {};
    // Bytes from 0x80 up must widen without a sign: 0xE9 becomes 0x00E9, where a signed char would
    // give 0xFFE9.
    EXPECT_EQ(code_page_to_wide_chars("a\xE9\xFF", 3, units, 4), 3);
    EXPECT_EQ(std::u16string(units, 3), u"a\u00E9\u00FF");
    EXPECT_EQ(code_page_to_wide_chars("abc", 3, units, 2), 2) << "no more than the capacity";
    EXPECT_EQ(code_page_to_wide_chars(nullptr, 3, units, 4), -1);
    EXPECT_EQ(code_page_to_wide_chars("abc", 3, nullptr, 4), -1);
    EXPECT_EQ(code_page_to_wide_chars("abc", 3, units, 0), -1);
    // A length of zero is answered with -1, like a null pointer or no capacity, so callers with
    // possibly empty text must test for that first.
    EXPECT_EQ(code_page_to_wide_chars("abc", 0, units, 4), -1);
}
