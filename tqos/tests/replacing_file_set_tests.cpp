#include "tqos/system/replacing_file_set.h"

#include "tqos/properties/symbol.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// The three files of a save: two replace old ones, the third is new.
const char* const SET_NAMES[] = { "first", "second", "third" };

std::vector<STRING> set_file_names()
{
    return { STRING("first.dat"), STRING("second.dat"), STRING("third.dat") };
}

using FOLDER_CONTENTS = std::map<std::string, BYTES>;

FOLDER_CONTENTS contents_of(const SCRATCH_FOLDER& scratch)
{
    FOLDER_CONTENTS contents;
    for (const std::string& name : scratch.names())
        contents[name] = scratch.read(name);
    return contents;
}

// The files as the old save left them, and as the new one writes them.
const FOLDER_CONTENTS OLD_FILES = { { "first.dat", BYTES { 'o', 'l', 'd', '1' } },
    { "second.dat", BYTES { 'o', 'l', 'd', '2' } }, { "unrelated.txt", BYTES { 'k', 'e', 'p', 't' } } };

// What the new files hold after their header.
BYTES new_payload(int32_t file)
{
    return BYTES { 'n', 'e', 'w', uint8_t('1' + file), 0, 1, 2, 3 };
}

// A new file: the header of a ".dat" file of version 1, then its payload.
BYTES new_bytes(int32_t file)
{
    BYTES bytes { 2, 1, 0x74, 0x61, 0x64, 0x2E, 1, 0, 0 };
    const BYTES payload = new_payload(file);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

FOLDER_CONTENTS new_files()
{
    FOLDER_CONTENTS files = OLD_FILES;
    for (int32_t i = 0; i < 3; ++i)
        files[std::string(SET_NAMES[i]) + ".dat"] = new_bytes(i);
    return files;
}

class REPLACING_FILE_SET_TEST : public ::testing::Test {
protected:
    REPLACING_FILE_SET_TEST()
    {
        for (const auto& [name, bytes] : OLD_FILES)
            scratch.write(name, bytes);
    }

    // Writes the three new files through a set and commits it.
    bool save()
    {
        REPLACING_FILE_SET set(scratch.folder());
        for (int32_t i = 0; i < 3; ++i) {
            REPLACING_FILE_OUTPUT_STREAM* stream = set.open(STRING(SET_NAMES[i]), SYMBOL(".dat"), 1);
            if (!stream)
                return note_failure(set);
            const BYTES bytes = new_payload(i);
            if (!stream->write(bytes.data(), int32_t(bytes.size()))) {
                set.fail_writing(*stream);
                return note_failure(set);
            }
        }
        const bool saved = set.commit();
        (void)note_failure(set);
        return saved;
    }

    bool note_failure(const REPLACING_FILE_SET& set)
    {
        last_failure = set.has_failed() ? utf16_to_utf8(wide_text(set.get_failed_file())) : "";
        last_reason = set.get_failure_reason();
        return false;
    }

    bool finish()
    {
        STRING error;
        const bool finished = finish_interrupted_save(scratch.folder(), set_file_names(), error);
        last_error = utf16_to_utf8(wide_text(error));
        return finished;
    }

    SCRATCH_FOLDER scratch;
    std::string last_failure;
    std::string last_reason;
    std::string last_error;
};

TEST_F(REPLACING_FILE_SET_TEST, a_commit_puts_every_file_in_place_and_leaves_nothing_else)
{
    ASSERT_TRUE(save()) << last_failure;
    EXPECT_EQ(contents_of(scratch), new_files());
    // A save of no files changes nothing and succeeds.
    REPLACING_FILE_SET empty(scratch.folder());
    EXPECT_TRUE(empty.commit());
    EXPECT_EQ(contents_of(scratch), new_files());
}

TEST_F(REPLACING_FILE_SET_TEST, a_set_dropped_without_commit_leaves_the_old_files)
{
    {
        REPLACING_FILE_SET set(scratch.folder());
        ASSERT_NE(set.open(STRING("first"), SYMBOL(".dat"), 1), nullptr);
        ASSERT_NE(set.open(STRING("third"), SYMBOL(".dat"), 1), nullptr);
    }
    EXPECT_EQ(contents_of(scratch), OLD_FILES);
}

TEST_F(REPLACING_FILE_SET_TEST, each_rename_that_fails_leaves_the_old_files_and_says_which_failed_and_why)
{
    int32_t renames = 0;
    {
        SCRATCH_FOLDER counting;
        for (const auto& [name, bytes] : OLD_FILES)
            counting.write(name, bytes);
        SCOPED_RENAME_FAULT count_only(0, 0);
        REPLACING_FILE_SET set(counting.folder());
        for (int32_t i = 0; i < 3; ++i)
            ASSERT_NE(set.open(STRING(SET_NAMES[i]), SYMBOL(".dat"), 1), nullptr);
        ASSERT_TRUE(set.commit());
        renames = SCOPED_RENAME_FAULT::get_renames();
    }
    // The commit file, then two moves for each old file and one for the new.
    struct FAILURE {
        const char* file;
        const char* reason;
    };
    const FAILURE failures[] = {
        { ".save_in_progress",
            "the save could not be recorded in the folder: the file could not be put in place: permission denied" },
        { "first.dat", "the old file could not be moved aside: permission denied" },
        { "first.dat", "the new file could not be put in place: permission denied" },
        { "second.dat", "the old file could not be moved aside: permission denied" },
        { "second.dat", "the new file could not be put in place: permission denied" },
        { "third.dat", "the new file could not be put in place: permission denied" },
    };
    ASSERT_EQ(renames, int32_t(std::size(failures)));
    for (int32_t failing = 1; failing <= renames; ++failing) {
        SCOPED_TRACE(failing);
        {
            SCOPED_RENAME_FAULT fault(failing, 1);
            EXPECT_FALSE(save());
        }
        EXPECT_EQ(contents_of(scratch), OLD_FILES);
        EXPECT_EQ(last_failure, failures[failing - 1].file);
        EXPECT_EQ(last_reason, failures[failing - 1].reason);
    }
}

// The words a save that keeps its new files for the next load ends with.
constexpr const char* KEPT_FOR_THE_NEXT_LOAD
    = "; the new files are kept, and the next load of the folder completes the save with them";

TEST_F(REPLACING_FILE_SET_TEST, when_moving_back_fails_too_the_save_says_the_next_load_completes_it_and_it_does)
{
    // The folder stops taking renames at each point in turn: the save fails
    // and, once something was moved, cannot undo itself. It says which move
    // back failed and what will happen; finish_interrupted_save, as the
    // next load runs it, then puts every new file in place.
    const std::string in_place = "the new file could not be put in place: permission denied";
    const std::string aside = "the old file could not be moved aside: permission denied";
    const std::string moving_back = ", and moving the files back failed too (";
    struct CASE {
        const char* file;
        std::string reason;
    };
    const CASE cases[] = {
        // Before anything was moved (the commit file's rename, the first
        // old file's) there is nothing to move back: the old files stay.
        { ".save_in_progress",
            "the save could not be recorded in the folder: the file could not be put in place: permission denied" },
        { "first.dat", aside },
        { "first.dat",
            in_place + moving_back + "first.dat: the old file could not be put back: permission denied)"
                + KEPT_FOR_THE_NEXT_LOAD },
        { "second.dat",
            aside + moving_back + "first.dat: the new file could not be moved out: permission denied)"
                + KEPT_FOR_THE_NEXT_LOAD },
        { "second.dat",
            in_place + moving_back + "second.dat: the old file could not be put back: permission denied)"
                + KEPT_FOR_THE_NEXT_LOAD },
        { "third.dat",
            in_place + moving_back + "second.dat: the new file could not be moved out: permission denied)"
                + KEPT_FOR_THE_NEXT_LOAD },
    };
    for (int32_t failing = 1; failing <= int32_t(std::size(cases)); ++failing) {
        SCOPED_TRACE(failing);
        const CASE& c = cases[failing - 1];
        for (const std::string& name : scratch.names())
            std::filesystem::remove(scratch.native(name));
        for (const auto& [name, bytes] : OLD_FILES)
            scratch.write(name, bytes);
        {
            SCOPED_RENAME_FAULT fault(failing, -1);
            EXPECT_FALSE(save());
        }
        EXPECT_EQ(last_failure, c.file);
        EXPECT_EQ(last_reason, c.reason);
        ASSERT_TRUE(finish()) << last_error;
        const FOLDER_CONTENTS after = contents_of(scratch);
        EXPECT_EQ(after, failing <= 2 ? OLD_FILES : new_files());
    }
}

// Moving back works, but the commit file cannot be removed after it: it
// stays, so the next load puts the new files in place, and the save says so.
TEST_F(REPLACING_FILE_SET_TEST, a_commit_file_left_after_moving_back_is_told_and_the_next_load_completes_the_save)
{
    {
        // The third rename puts first.dat's new file in place.
        SCOPED_RENAME_FAULT fault(3, 1, SCOPED_RENAME_FAULT::DELETIONS::REFUSED);
        EXPECT_FALSE(save());
    }
    EXPECT_EQ(last_failure, "first.dat");
    EXPECT_EQ(last_reason,
        std::string("the new file could not be put in place: permission denied, and with the old files back the "
                    "record of the save (.save_in_progress) could not be removed: permission denied")
            + KEPT_FOR_THE_NEXT_LOAD);
    EXPECT_EQ(scratch.read("first.dat"), OLD_FILES.at("first.dat")) << "moved back";
    EXPECT_TRUE(scratch.exists(".save_in_progress"));
    ASSERT_TRUE(finish()) << last_error;
    EXPECT_EQ(contents_of(scratch), new_files());
}

// A device error when a file is written out to the disk or closed names the
// file and the step, the commit file's as the data files'; nothing moved.
TEST_F(REPLACING_FILE_SET_TEST, each_sync_and_close_that_fails_names_its_file_and_its_step)
{
    const std::string device = ": the device reported an input or output error";
    const std::string recorded = "the save could not be recorded in the folder: ";
    struct CASE {
        PLATFORM_FILE_STEP step;
        int32_t nth; // the files are written out in order, the commit file last
        const char* file;
        std::string reason;
    };
    const CASE cases[] = {
        { PLATFORM_FILE_STEP::SYNC, 1, "first.dat", "the file could not be written out to the disk" + device },
        { PLATFORM_FILE_STEP::SYNC, 3, "third.dat", "the file could not be written out to the disk" + device },
        { PLATFORM_FILE_STEP::SYNC, 4, ".save_in_progress",
            recorded + "the file could not be written out to the disk" + device },
        { PLATFORM_FILE_STEP::CLOSE, 2, "second.dat", "the file could not be written out to the disk" + device },
        { PLATFORM_FILE_STEP::CLOSE, 4, ".save_in_progress", recorded + "the file could not be closed" + device },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.step == PLATFORM_FILE_STEP::SYNC ? "sync " : "close ") << c.nth);
        {
            SCOPED_FILE_STEP_FAULT fault(c.step, c.nth);
            EXPECT_FALSE(save());
        }
        EXPECT_EQ(last_failure, c.file);
        EXPECT_EQ(last_reason, c.reason);
        EXPECT_EQ(contents_of(scratch), OLD_FILES);
    }
}

// The commit file that cannot be made is named as such, with the reason.
TEST_F(REPLACING_FILE_SET_TEST, a_commit_file_that_cannot_be_created_names_that_step)
{
    REPLACING_FILE_SET set(scratch.folder());
    for (int32_t i = 0; i < 3; ++i)
        ASSERT_NE(set.open(STRING(SET_NAMES[i]), SYMBOL(".dat"), 1), nullptr);
    {
        // Only the commit file is made from here on.
        SCOPED_PERMISSIONS_REFUSED refused;
        EXPECT_FALSE(set.commit());
    }
    EXPECT_EQ(set.get_failed_file(), STRING(".save_in_progress"));
    EXPECT_EQ(set.get_failure_reason(),
        "the save could not be recorded in the folder: the file could not be created: the new file cannot be given "
        "the permissions a new file gets: operation not permitted");
    EXPECT_EQ(contents_of(scratch), OLD_FILES);
}

TEST_F(REPLACING_FILE_SET_TEST, a_full_disk_names_the_file_whose_write_failed_first)
{
    // The first file's bytes stay in its buffer until the second is
    // opened: that is where they fail, and the first file is named.
    {
        SCOPED_WRITE_LIMIT limit(0);
        EXPECT_FALSE(save());
    }
    EXPECT_EQ(last_failure, "first.dat");
    EXPECT_EQ(last_reason, "writing failed: no space is left on the device");
    EXPECT_EQ(contents_of(scratch), OLD_FILES);
}

TEST_F(REPLACING_FILE_SET_TEST, each_write_that_fails_names_its_file_what_failed_and_the_systems_reason)
{
    // Each new file is 17 bytes (its header and payload); a file's bytes
    // go to the disk when the next file is opened, the last file's and the
    // commit file's in the commit.
    struct CASE {
        int64_t room;
        const char* file;
        const char* reason;
    };
    const CASE cases[] = {
        { 0, "first.dat", "writing failed: no space is left on the device" },
        { 17 + 5, "second.dat", "writing failed: no space is left on the device" },
        { 2 * 17, "third.dat", "writing failed: no space is left on the device" },
        { 3 * 17, ".save_in_progress",
            "the save could not be recorded in the folder: writing failed: no space is left on the device" },
        { 3 * 17 + 10, ".save_in_progress",
            "the save could not be recorded in the folder: writing failed: no space is left on the device" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.room);
        {
            SCOPED_WRITE_LIMIT limit(c.room);
            EXPECT_FALSE(save());
        }
        EXPECT_EQ(last_failure, c.file);
        EXPECT_EQ(last_reason, c.reason);
        EXPECT_EQ(contents_of(scratch), OLD_FILES);
    }
    // With room for the commit file too, the save goes through.
    {
        SCOPED_WRITE_LIMIT limit(3 * 17 + 1000);
        EXPECT_TRUE(save()) << last_reason;
    }
    EXPECT_EQ(contents_of(scratch), new_files());
}

TEST_F(REPLACING_FILE_SET_TEST, a_new_file_that_cannot_take_the_old_files_permissions_fails_the_save_and_says_why)
{
    {
        SCOPED_PERMISSIONS_REFUSED refused;
        EXPECT_FALSE(save());
    }
    EXPECT_EQ(last_failure, "first.dat");
    EXPECT_EQ(last_reason,
        "the file could not be created: the new file cannot be given the permissions of the file it replaces: "
        "operation not permitted");
    EXPECT_EQ(contents_of(scratch), OLD_FILES) << "no new file is left beside the old ones";
}

// [SECTION] Finishing an interrupted save

// A commit file written by hand: signature, count, entries (old-file flag,
// then three names with u16 byte counts), signature.
BYTES commit_file(const std::vector<std::pair<std::string, bool>>& entries, const std::string& new_mark = "AbC123")
{
    BYTES bytes { 'S', 'V', 'I', 'P', uint8_t(entries.size()), 0, 0, 0 };
    const auto name = [&](const std::string& text) {
        bytes.push_back(uint8_t(text.size()));
        bytes.push_back(0);
        bytes.insert(bytes.end(), text.begin(), text.end());
    };
    for (const auto& [file, had_old] : entries) {
        bytes.push_back(had_old ? 1 : 0);
        name(file);
        name("." + file + ".new-" + new_mark);
        name("." + file + ".old");
    }
    bytes.insert(bytes.end(), { 'S', 'V', 'I', 'P' });
    return bytes;
}

TEST_F(REPLACING_FILE_SET_TEST, finishing_carries_out_a_commit_file_from_any_point_of_the_moves)
{
    // A crash in the moves left: first.dat moved in (its old file aside),
    // second.dat's old file aside and its new file waiting, third.dat's new
    // file waiting; a new file of an older crash lies about too.
    scratch.write(".save_in_progress",
        commit_file({ { "first.dat", true }, { "second.dat", true }, { "third.dat", false } }));
    scratch.write("first.dat", new_bytes(0));
    scratch.write(".first.dat.old", BYTES { 'o', 'l', 'd', '1' });
    std::filesystem::remove(scratch.native("second.dat"));
    scratch.write(".second.dat.old", BYTES { 'o', 'l', 'd', '2' });
    scratch.write(".second.dat.new-AbC123", new_bytes(1));
    scratch.write(".third.dat.new-AbC123", new_bytes(2));
    scratch.write(".first.dat.new-zz9YY8", BYTES { 'x' });
    ASSERT_TRUE(finish()) << last_error;
    EXPECT_EQ(contents_of(scratch), new_files());
    // Nothing left to do: a second call changes nothing.
    ASSERT_TRUE(finish());
    EXPECT_EQ(contents_of(scratch), new_files());
}

TEST_F(REPLACING_FILE_SET_TEST, finishing_removes_leftovers_of_a_save_that_never_committed_and_nothing_else)
{
    scratch.write(".first.dat.new-Q1w2E3", BYTES { 'h', 'a', 'l', 'f' });
    scratch.write(".THIRD.DAT.new-a1b2c3", BYTES { 'h' });
    scratch.write(".second.dat.old", BYTES { 'o' });
    scratch.write("..save_in_progress.new-x1y2z3", BYTES { 'S' });
    // Not ours: other names, other marks.
    scratch.write(".first.dat.backup", BYTES { 'b' });
    scratch.write(".first.dat.new-Q1w2E", BYTES { 'b' });
    scratch.write(".other.dat.new-Q1w2E3", BYTES { 'b' });
    scratch.write("first.dat.new-Q1w2E3", BYTES { 'b' });
    ASSERT_TRUE(finish()) << last_error;
    FOLDER_CONTENTS expected = OLD_FILES;
    for (const char* name : { ".first.dat.backup", ".first.dat.new-Q1w2E", ".other.dat.new-Q1w2E3", "first.dat.new-Q1w2E3" })
        expected[name] = BYTES { 'b' };
    EXPECT_EQ(contents_of(scratch), expected);
}

TEST_F(REPLACING_FILE_SET_TEST, a_commit_file_that_cannot_be_trusted_is_refused_and_nothing_moves)
{
    struct CASE {
        const char* what;
        BYTES bytes;
    };
    BYTES cut = commit_file({ { "first.dat", true } });
    cut.pop_back();
    BYTES no_count = commit_file({ { "first.dat", true } });
    no_count[4] = 0;
    const CASE cases[] = {
        { "cut short", cut },
        { "no files", no_count },
        { "a file the save does not write", commit_file({ { "people.txt", true } }) },
        { "a new file of another mark", commit_file({ { "first.dat", true } }, "../x/y") },
        { "a new file of another name", commit_file({ { "first.dat", true } }, "AbC12") },
        { "a path for a name", commit_file({ { "sub/first.dat", true } }) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        scratch.write(".save_in_progress", c.bytes);
        scratch.write(".first.dat.new-AbC123", new_bytes(0));
        EXPECT_FALSE(finish());
        EXPECT_NE(last_error.find(".save_in_progress"), std::string::npos) << last_error;
        EXPECT_EQ(scratch.read("first.dat"), OLD_FILES.at("first.dat"));
        EXPECT_TRUE(scratch.exists(".first.dat.new-AbC123"));
    }
}

TEST_F(REPLACING_FILE_SET_TEST, a_commit_file_whose_moves_cannot_be_made_fails_the_finish)
{
    scratch.write(".save_in_progress", commit_file({ { "first.dat", true } }));
    scratch.write(".first.dat.new-AbC123", new_bytes(0));
    {
        SCOPED_RENAME_FAULT fault(1, -1);
        EXPECT_FALSE(finish());
    }
    EXPECT_NE(last_error.find("first.dat could not be put in place: permission denied"), std::string::npos)
        << last_error;
    EXPECT_TRUE(scratch.exists(".save_in_progress"));
    ASSERT_TRUE(finish()) << last_error;
    EXPECT_EQ(scratch.read("first.dat"), new_bytes(0));
    EXPECT_FALSE(scratch.exists(".save_in_progress"));
}

} // namespace
