#include "tools/skin_generator/skin_generator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::vector<char> bytes_of(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// The committed skin is what the tool draws: after a change to the tool, run
// make_skin data and commit the files it writes.
TEST(SKIN_GENERATOR, remakes_the_committed_default_skin_byte_for_byte)
{
    char pattern[] = "/tmp/skin_generator_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path scratch(pattern);
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(make_default_skin(scratch.string(), written, error)) << error;
    EXPECT_GT(written.size(), 500u);
    const std::filesystem::path committed(SOURCE_DATA_FOLDER);
    for (const std::string& name : written) {
        SCOPED_TRACE(name);
        const std::vector<char> made = bytes_of(scratch / name);
        EXPECT_FALSE(made.empty());
        EXPECT_EQ(made, bytes_of(committed / name));
    }
    // The same run twice writes the same bytes.
    std::vector<std::string> again;
    ASSERT_TRUE(make_default_skin(scratch.string(), again, error)) << error;
    EXPECT_EQ(again, written);
    std::filesystem::remove_all(scratch);
}
