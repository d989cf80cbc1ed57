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

// Runs check_database on a folder (the path goes in quotes; test paths
// hold no quotes).
RUN_RESULT run_check(const std::string& folder)
{
    RUN_RESULT result;
    const std::string command = std::string("\"") + CHECK_DATABASE_PROGRAM + "\" \"" + folder + "\" 2>&1";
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

TEST(CHECK_DATABASE_TEST, the_sample_checks_whole_with_its_counts)
{
    const RUN_RESULT result = run_check(SAMPLE_DATABASE_FOLDER);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("loaded and linked"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("club                             18\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("nation                           6\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("playing_data                     45\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("non_playing_data                 27\n"), std::string::npos) << result.output;
}

TEST(CHECK_DATABASE_TEST, a_damaged_copy_names_the_file_table_and_offset)
{
    SCRATCH_FOLDER scratch;
    for (const char* name : { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat" }) {
        std::ifstream in(std::string(SAMPLE_DATABASE_FOLDER) + name, std::ios::binary);
        scratch.write(name, BYTES(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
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
}

} // namespace
