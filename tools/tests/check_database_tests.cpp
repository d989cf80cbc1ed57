#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct RUN_RESULT {
    int status = -1;
    std::string output;
};

// Runs a program with its words (each goes in quotes; test paths hold no
// quotes).
RUN_RESULT run_program(const char* program, std::initializer_list<std::string> words)
{
    RUN_RESULT result;
    std::string command = std::string("\"") + program + "\"";
    for (const std::string& word : words)
        command += " \"" + word + "\"";
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

RUN_RESULT run_check(const std::string& folder)
{
    return run_program(CHECK_DATABASE_PROGRAM, { folder });
}

const char* const SAMPLE_FILES[] = { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat",
    "pl_hist_index.dat" };

BYTES sample_file(const char* name)
{
    std::ifstream in(std::string(SAMPLE_DATABASE_FOLDER) + name, std::ios::binary);
    return BYTES(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CHECK_DATABASE_TEST, the_sample_checks_whole_with_its_counts)
{
    const RUN_RESULT result = run_check(SAMPLE_DATABASE_FOLDER);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("loaded and linked"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("club                             28\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("nation                           6\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("playing_data                     63\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("non_playing_data                 36\n"), std::string::npos) << result.output;
}

TEST(CHECK_DATABASE_TEST, a_damaged_copy_names_the_file_table_and_offset)
{
    SCRATCH_FOLDER scratch;
    for (const char* name : { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat" })
        scratch.write(name, sample_file(name));
    // The main file cut in the middle of its tables.
    BYTES server = scratch.read("server_db.dat");
    server.resize(server.size() / 2);
    scratch.write("server_db.dat", server);
    const RUN_RESULT result = run_check(scratch.native(""));
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("error: server_db.dat, table "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("offset"), std::string::npos) << result.output;

    // A folder without database files.
    SCRATCH_FOLDER empty;
    EXPECT_EQ(run_check(empty.native("")).status, 1);
    // A wrong command line: no folder.
    RUN_RESULT usage;
    FILE* pipe = popen((std::string("\"") + CHECK_DATABASE_PROGRAM + "\" 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        usage.output += buffer;
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << usage.output;
    EXPECT_NE(usage.output.find("usage: check_database FOLDER"), std::string::npos);
    // --save-to without its folder, or twice a folder to load.
    EXPECT_EQ(run_program(CHECK_DATABASE_PROGRAM, { SAMPLE_DATABASE_FOLDER, "--save-to" }).status, 2);
    EXPECT_EQ(run_program(CHECK_DATABASE_PROGRAM, { SAMPLE_DATABASE_FOLDER, SAMPLE_DATABASE_FOLDER }).status, 2);
}

TEST(CHECK_DATABASE_TEST, saving_to_a_missing_folder_makes_it_and_writes_the_sample_back_byte_for_byte)
{
    SCRATCH_FOLDER scratch;
    const std::string output = scratch.native("round/trip");
    const RUN_RESULT result = run_program(CHECK_DATABASE_PROGRAM, { "--save-to", output, SAMPLE_DATABASE_FOLDER });
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("saved into " + output), std::string::npos) << result.output;
    for (const char* name : SAMPLE_FILES) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(scratch.read(std::string("round/trip/") + name) == sample_file(name));
    }
    EXPECT_EQ(scratch.names("round/trip").size(), std::size(SAMPLE_FILES)) << "nothing else is left there";
}

TEST(CHECK_DATABASE_TEST, a_folder_that_cannot_be_made_is_named_with_the_reason)
{
    SCRATCH_FOLDER scratch;
    scratch.write("in_the_way", std::string("a file, not a folder"));
    const std::string output = scratch.native("in_the_way/out");
    const RUN_RESULT result = run_program(CHECK_DATABASE_PROGRAM, { "--save-to", output, SAMPLE_DATABASE_FOLDER });
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("the folder " + output + " could not be made: a file of that name is in the way"),
        std::string::npos)
        << result.output;
}

TEST(MAKE_DATABASE_TEST, making_into_a_missing_folder_makes_it_and_one_that_cannot_be_made_is_named)
{
    SCRATCH_FOLDER scratch;
    const RUN_RESULT made = run_program(MAKE_DATABASE_PROGRAM, { scratch.native("new/sample") });
    ASSERT_EQ(made.status, 0) << made.output;
    for (const char* name : SAMPLE_FILES) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(scratch.read(std::string("new/sample/") + name) == sample_file(name));
    }

    scratch.write("in_the_way", std::string("a file, not a folder"));
    const std::string output = scratch.native("in_the_way/sample");
    const RUN_RESULT refused = run_program(MAKE_DATABASE_PROGRAM, { output });
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("the folder " + output + "/ could not be made: a file of that name is in the way"),
        std::string::npos)
        << refused.output;
}

} // namespace
