// A save killed at any moment: the next load finds the old database or the
// new one, whole, and nothing else in the folder.
#include "tools/database_generator/database_generator.h"

#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/records/world/game_records.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <string>
#include <sys/wait.h>

namespace {

using FOLDER_CONTENTS = std::map<std::string, BYTES>;

FOLDER_CONTENTS contents_of(const SCRATCH_FOLDER& scratch, const std::string& subfolder)
{
    FOLDER_CONTENTS contents;
    for (const std::string& name : scratch.names(subfolder))
        contents[name] = scratch.read(subfolder + "/" + name);
    return contents;
}

void write_contents(const SCRATCH_FOLDER& scratch, const std::string& subfolder, const FOLDER_CONTENTS& contents)
{
    std::filesystem::remove_all(scratch.native(subfolder));
    scratch.make_folder(subfolder);
    for (const auto& [name, bytes] : contents)
        scratch.write(subfolder + "/" + name, bytes);
}

FOLDER folder_of(const SCRATCH_FOLDER& scratch, const std::string& subfolder)
{
    return FOLDER(STRING(utf8_to_utf16(scratch.native(subfolder) + "/").c_str()));
}

std::string error_text(const DATABASE& database)
{
    return database.get_file_error().describe().to_utf8();
}

// Each file of the folder and whether it is an old file, a new one or
// neither.
std::string describe_against(const FOLDER_CONTENTS& after, const FOLDER_CONTENTS& old_files,
    const FOLDER_CONTENTS& new_files)
{
    std::string text;
    for (const auto& [name, bytes] : after) {
        const bool old_file = old_files.count(name) && old_files.at(name) == bytes;
        const bool new_file = new_files.count(name) && new_files.at(name) == bytes;
        text += name + (old_file ? " old" : "") + (new_file ? " new" : "") + (old_file || new_file ? "" : " neither")
            + "\n";
    }
    return text;
}

// check_database's output for the folder, and its exit status 0 as
// "status 0" at the end (anything else named there).
std::string run_check_database(const std::string& folder)
{
    const std::string command = std::string("\"") + CHECK_DATABASE_PROGRAM + "\" \"" + folder + "\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "check_database did not start";
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = pclose(pipe);
    output += "status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return output;
}

// The child process dies at this rename or deletion of the file layer.
int32_t changes_before_death = 0;
int32_t changes_seen = 0;

bool die_at_the_chosen_change(PLATFORM_FILE_CHANGE)
{
    if (++changes_seen == changes_before_death)
        std::raise(SIGKILL);
    return true;
}

// Loads the database of `from` and saves it into `into`.
bool load_and_save(const FOLDER& from, const FOLDER& into)
{
    DATABASE database;
    database.create_tables();
    FOLDER source = from;
    FOLDER target = into;
    return DATABASE_READER(database).load_folder(source, /*server=*/true)
        && DATABASE_WRITER(database).save_folder(target);
}

class DATABASE_SAVE_CRASH_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        register_database_record_classes();
        // The old database is the sample; the new one another made with
        // another seed, so that the files differ (the language file, which
        // holds no drawn values, is the same in both).
        std::string error;
        ASSERT_TRUE(make_database_folder(folder_of(scratch, "old").get_path(), GENERATOR_SETTINGS(), error)) << error;
        GENERATOR_SETTINGS other;
        other.seed = 2;
        ASSERT_TRUE(make_database_folder(folder_of(scratch, "new").get_path(), other, error)) << error;
        old_files = contents_of(scratch, "old");
        new_files = contents_of(scratch, "new");
        ASSERT_EQ(old_files.size(), new_files.size());
        for (const char* name : { "server_db.dat", "client_db.dat", "people_db.dat", "pl_hist_index.dat" }) {
            SCOPED_TRACE(name);
            ASSERT_NE(old_files.at(name), new_files.at(name));
        }
    }

    std::string describe(const FOLDER_CONTENTS& after) const { return describe_against(after, old_files, new_files); }

    SCRATCH_FOLDER scratch;
    FOLDER_CONTENTS old_files;
    FOLDER_CONTENTS new_files;
};

TEST_F(DATABASE_SAVE_CRASH_TEST, a_save_killed_at_any_change_of_the_folder_loads_old_or_new_whole)
{
    // How many renames and deletions a whole save makes.
    write_contents(scratch, "saved", old_files);
    int32_t changes = 0;
    {
        SCOPED_RENAME_FAULT count_only(0, 0);
        ASSERT_TRUE(load_and_save(folder_of(scratch, "new"), folder_of(scratch, "saved")));
        changes = SCOPED_RENAME_FAULT::get_renames() + SCOPED_RENAME_FAULT::get_deletions();
    }
    ASSERT_EQ(contents_of(scratch, "saved"), new_files);
    ASSERT_GE(changes, 11) << "the commit file, then two moves per file";

    // The child is a fork of this process (the "fast" style): it saves into
    // this test's own folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    bool saw_old = false;
    bool saw_new = false;
    for (int32_t death = 1; death <= changes; ++death) {
        SCOPED_TRACE(testing::Message() << "killed at change " << death << " of " << changes);
        write_contents(scratch, "saved", old_files);
        const FOLDER from = folder_of(scratch, "new");
        const FOLDER into = folder_of(scratch, "saved");
        EXPECT_EXIT(
            {
                changes_before_death = death;
                changes_seen = 0;
                set_platform_file_change_hook(&die_at_the_chosen_change);
                (void)load_and_save(from, into);
                std::exit(0);
            },
            testing::KilledBySignal(SIGKILL), "");

        // The command-line check, run once, finishes the save before it
        // judges the folder: a main file moved aside is back in place by
        // then, and the folder is read as the server folder it is.
        const std::string checked = run_check_database(scratch.native("saved"));
        EXPECT_NE(checked.find("loaded and linked (server file"), std::string::npos) << checked;
        EXPECT_NE(checked.find("status 0"), std::string::npos) << checked;

        DATABASE database;
        database.create_tables();
        FOLDER saved = folder_of(scratch, "saved");
        ASSERT_TRUE(DATABASE_READER(database).load_folder(saved, /*server=*/true)) << error_text(database);
        const FOLDER_CONTENTS after = contents_of(scratch, "saved");
        const bool is_old = after == old_files;
        const bool is_new = after == new_files;
        EXPECT_TRUE(is_old || is_new) << "the folder mixes old and new files, or keeps leftovers:\n"
                                      << describe(after);
        saw_old = saw_old || is_old;
        saw_new = saw_new || is_new;
    }
    EXPECT_TRUE(saw_old && saw_new) << "the deaths fall before and after the save's decision";
}

} // namespace
