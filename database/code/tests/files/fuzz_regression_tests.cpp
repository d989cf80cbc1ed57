// Inputs the database folder fuzzer (fuzz/) once failed on, kept so that
// the faults stay mended: each folder must load and save again, or fail
// with an error set, and never trip the sanitizers.
#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"

#include "fuzz/database_folder_input.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct KEPT_INPUT_FILE {
    const char* fault;
    const char* file_name;
    bool loads;
};

// Each input is kept as a file in fuzz_inputs/ beside this file, named
// after the fault it once showed.
const KEPT_INPUT_FILE kept_input_files[] = {
    { "a club's average attendance near the top of its range overflowed the scaled maximum",
        "attendance_near_the_top_of_its_range", false },
    { "an injury's minimum days near the top of their range overflowed the derived day counts",
        "injury_days_near_the_top_of_their_range", false },
    { "a language block offset near the top of its range overflowed the offset the error names",
        "language_block_offset_near_the_top_of_its_range", false },
    { "a weighting block at a position the list cannot hold was neither kept nor deleted",
        "weighting_block_the_list_cannot_hold", false },
    { "a contract's employer index beyond the club table went unreported, leaving a person that did not save",
        "employer_beyond_the_club_table", false },
};

std::vector<uint8_t> read_kept_input_file(const char* name)
{
    std::ifstream file(std::string(FUZZ_INPUT_FOLDER) + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void expect_folder_loads_or_fails_cleanly(const std::vector<uint8_t>& bytes, bool loads)
{
    const DATABASE_FOLDER_INPUT folder_input = split_database_folder_input(bytes.data(), bytes.size());
    SCRATCH_FOLDER scratch;
    scratch.write(folder_input.server ? "server_db.dat" : "client_db.dat", folder_input.main_file);
    scratch.write("people_db.dat", folder_input.people_file);
    scratch.write("lang_db.dat", folder_input.language_file);

    DATABASE database;
    database.create_tables();
    FOLDER folder = scratch.folder();
    const bool loaded = DATABASE_READER(database).load_folder(folder, folder_input.server);
    EXPECT_EQ(loaded, loads);
    EXPECT_EQ(database.get_file_error().is_set(), !loaded);
    // A folder that loads must save, or the user's edits are lost.
    if (loaded) {
        EXPECT_TRUE(
            folder_input.server ? DATABASE_WRITER(database).save_folder(folder)
                                : DATABASE_WRITER(database).save_main_file(folder, false));
    }
}

TEST(KEPT_FUZZ_INPUTS, each_folder_loads_or_fails_cleanly)
{
    for (const KEPT_INPUT_FILE& input : kept_input_files) {
        SCOPED_TRACE(input.fault);
        const std::vector<uint8_t> bytes = read_kept_input_file(input.file_name);
        ASSERT_FALSE(bytes.empty()) << input.file_name;
        expect_folder_loads_or_fails_cleanly(bytes, input.loads);
    }
}

} // namespace
