/*
 * Builds language data files byte by byte, reads them through LANGUAGE_FILE_READER, and checks
 * what reaches the database, what a save writes back and which errors damaged files leave. Reading
 * has two stages: read_directory stores a block offset in each listed language the database holds,
 * and only then can load_blocks or set_current_language fetch the blocks. A new reader is made for
 * each call, so the offsets travel through the shared database, not through the reader. Each test
 * starts with its own database, one city named Home and an empty scratch folder.
 */
#include "database/code/records/world/city.h"
#include "database/code/database.h"
#include "database/code/files/database_file_error.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/language.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/files/language_file.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns a STRING into UTF-8 so that it can be compared with plain literals and printed when a
// check fails.
std::string text_utf8(const STRING& text)
{
    return utf16_to_utf8(wide_text(text));
}

BYTES dat_header(uint16_t version)
{
    // Nine bytes in all: two, then the four characters, two for the version and one zero. The sums
    // with 9 in the tests below count on this length.
    return BYTE_BUILDER().u8(2).u8(1).u8('t').u8('a').u8('d').u8('.').u16(version).u8(0).bytes;
}

// A language block whose city list renames one city (long name, gender,
// citizen name, gender) and whose eleven other lists are empty.
BYTES block_renaming_city(uint32_t city_id, const char* name, const char* citizens)
{
    BYTE_BUILDER bytes;
    bytes.u32(1).u32(city_id).text(name).u8(0).text(citizens).u8(1);
    // Each empty list is just its zero count, 44 bytes here. With the 10 bytes of counts, id and
    // genders above, a block takes 54 bytes plus its two texts.
    for (int32_t i = 0; i < 11; ++i)
        bytes.u32(0);
    return bytes.bytes;
}

// The id goes into the directory entry only. The block's own bytes do not say which language they
// belong to.
struct BLOCK {
    uint32_t language_id;
    BYTES bytes;
};

// The file as the format gives it: the count, the directory (unique id,
// offset counted after the header), the blocks in directory order.
BYTES language_file(const std::vector<BLOCK>& blocks)
{
    BYTE_BUILDER bytes;
    // The count is a single byte, so a file built here can list at most 255 blocks.
    bytes.append(dat_header(299)).u8(uint32_t(blocks.size()));
    // The first block follows the count byte and eight bytes per entry. With two blocks it has
    // offset 17, which is byte 26 of the file once the header is added.
    uint32_t offset = uint32_t(1 + 8 * blocks.size());
    for (const BLOCK& block : blocks) {
        bytes.u32(block.language_id).u32(offset);
        // The blocks lie end to end, so each offset is the one before plus that block's size. The
        // loop below must therefore append them in the same order.
        offset += uint32_t(block.bytes.size());
    }
    for (const BLOCK& block : blocks)
        bytes.append(block.bytes);
    return bytes.bytes;
}

class LANGUAGE_FILE_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.create_tables();
        // The same number as in the headers built above, so that a saved file can match a built
        // one byte for byte.
        database.set_file_version(299);
        const char* names[] = { "English", "Deutsch", "Chinese Simple" };
        const int32_t ids[] = { 8, 3, 20 };
        for (int32_t i = 0; i < 3; ++i) {
            // The indexes used throughout are 0 for English, 1 for Deutsch and 2 for Chinese
            // Simple, which is not the order of the table.
            languages[i] = new LANGUAGE;
            languages[i]->set_unique_id(ids[i]);
            languages[i]->set_name(STRING(names[i]));
        }
        // The table in unique-id order.
        database.get_language_table()->append_record(languages[1]);
        database.get_language_table()->append_record(languages[0]);
        database.get_language_table()->append_record(languages[2]);
        city = new CITY;
        // The blocks rename a city by this id, so another number here would leave the city's name
        // untouched.
        city->set_unique_id(77);
        city->set_name(STRING("Home"));
        database.get_city_table()->append_record(city);
    }

    // Language 8 comes before language 3, the reverse of the table, so a test can tell file order
    // from table order. Language 20 has no entry and stays without a block.
    BYTES two_language_file()
    {
        return language_file({ { 8, block_renaming_city(77, "Townsville", "Towners") },
            { 3, block_renaming_city(77, "Stadt", "Staedter") } });
    }

    DATABASE database;
    LANGUAGE* languages[3] = {};
    CITY* city = nullptr;
    SCRATCH_FOLDER scratch;
};

TEST_F(LANGUAGE_FILE_TEST, directory_gives_each_language_the_offset_of_its_block)
{
    // A directory entry of a language the database does not hold is passed over.
    const BYTES bytes = language_file({ { 8, block_renaming_city(77, "A", "B") }, { 99, block_renaming_city(1, "", "") },
        { 3, block_renaming_city(77, "C", "D") } });
    scratch.write("lang_db.dat", bytes);
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(LANGUAGE_FILE_READER(database).read_directory(folder));
    // The count byte and three entries make 25. The entry of language 99 takes up room although no
    // language receives its offset.
    const uint32_t first = 1 + 8 * 3;
    EXPECT_EQ(languages[0]->get_block_offset(), first);
    EXPECT_EQ(languages[1]->get_block_offset(),
        first + block_renaming_city(77, "A", "B").size() + block_renaming_city(1, "", "").size());
    // Not listed in the directory, so it keeps the marker for having no block.
    EXPECT_EQ(languages[2]->get_block_offset(), LANGUAGE::NO_BLOCK);
}

TEST_F(LANGUAGE_FILE_TEST, the_older_file_name_is_read_when_the_new_one_is_missing)
{
    scratch.write("language_database.dat", two_language_file());
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(LANGUAGE_FILE_READER(database).read_directory(folder));
    // The count byte and two entries, 1 + 8 * 2.
    EXPECT_EQ(languages[0]->get_block_offset(), 17u);

    SCRATCH_FOLDER empty;
    FOLDER empty_folder = empty.folder();
    // With neither name present the read fails, and the error names the newer file.
    EXPECT_FALSE(LANGUAGE_FILE_READER(database).read_directory(empty_folder));
    EXPECT_EQ(text_utf8(database.get_file_error().file), "lang_db.dat");
}

TEST_F(LANGUAGE_FILE_TEST, loading_every_block_and_saving_writes_the_same_bytes)
{
    const BYTES bytes = two_language_file();
    scratch.write("lang_db.dat", bytes);
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(LANGUAGE_FILE_READER(database).read_directory(folder));
    // This second reader finds the blocks through the offsets the first one left in the languages.
    ASSERT_TRUE(LANGUAGE_FILE_READER(database).load_blocks(folder)) << text_utf8(database.get_file_error().describe());
    ASSERT_EQ(database.get_language_count(), 2);
    // In the order of the file, not of the table.
    EXPECT_EQ(database.get_language_at(0)->get_language(), languages[0]);
    EXPECT_EQ(database.get_language_at(1)->get_language(), languages[1]);
    // An index one past the end gives null, and a language that was not loaded gives -1 below.
    EXPECT_EQ(database.get_language_at(2), nullptr);
    EXPECT_EQ(database.find_language_index(languages[1]), 1);
    EXPECT_EQ(database.find_language_index(languages[2]), -1);

    SCRATCH_FOLDER out;
    FOLDER out_folder = out.folder();
    ASSERT_TRUE(LANGUAGE_FILE_WRITER(database).save(out_folder));
    // The bytes can match only if the writer keeps the order of the list, 8 before 3. Sorting by
    // id or following the table would swap the blocks.
    EXPECT_EQ(out.read("lang_db.dat"), bytes);
    EXPECT_EQ(out.names(), (std::vector<std::string> { "lang_db.dat" }));
}

TEST_F(LANGUAGE_FILE_TEST, without_a_language_list_nothing_is_written)
{
    FOLDER folder = scratch.folder();
    // Having nothing to save counts as success, not as an error.
    EXPECT_TRUE(LANGUAGE_FILE_WRITER(database).save(folder));
    EXPECT_FALSE(scratch.exists("lang_db.dat"));
}

TEST_F(LANGUAGE_FILE_TEST, selecting_a_language_applies_its_block_once)
{
    scratch.write("lang_db.dat", two_language_file());
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(LANGUAGE_FILE_READER(database).read_directory(folder));
    // Read from the file, since there is no list.
    ASSERT_TRUE(database.set_current_language(languages[1], &folder));
    EXPECT_EQ(database.get_current_language(), languages[1]);
    EXPECT_EQ(text_utf8(city->get_name()), "Stadt");
    EXPECT_EQ(text_utf8(city->get_citizen_name()), "Staedter");
    // The same language again does not apply its block again.
    city->set_name(STRING("changed"));
    EXPECT_TRUE(database.set_current_language(languages[1], &folder));
    EXPECT_EQ(text_utf8(city->get_name()), "changed");
    // A language without a block cannot be made current.
    EXPECT_FALSE(database.set_current_language(languages[2], &folder));
    EXPECT_EQ(database.get_current_language(), languages[1]);
}

TEST_F(LANGUAGE_FILE_TEST, selecting_by_name_takes_a_prefix_in_any_case)
{
    scratch.write("lang_db.dat", language_file({ { 8, block_renaming_city(77, "Townsville", "T") },
        { 3, block_renaming_city(77, "Stadt", "S") }, { 20, block_renaming_city(77, "Zhong", "Z") } }));
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(LANGUAGE_FILE_READER(database).read_directory(folder));
    // The given text may be shorter than the language's name and differ in case. "chinese
    // (simplified)" is no prefix of "Chinese Simple", as they part at the bracket, yet it must
    // select that language too.
    struct CASE {
        const char* given;
        LANGUAGE* expected;
    };
    const CASE cases[] = {
        { "ENG", languages[0] },
        { "deu", languages[1] },
        { "chinese (simplified)", languages[2] },
        { "chin", languages[2] },
        { "english", languages[0] },
    };
    for (const CASE& c : cases) {
        EXPECT_TRUE(database.select_language_by_name(STRING(c.given), folder)) << c.given;
        EXPECT_EQ(database.get_current_language(), c.expected) << c.given;
    }
    // An unknown name fails and keeps the current language, which is English because the last case
    // chose it.
    EXPECT_FALSE(database.select_language_by_name(STRING("klingon"), folder));
    EXPECT_EQ(database.get_current_language(), languages[0]);
}

TEST_F(LANGUAGE_FILE_TEST, every_truncation_of_the_directory_fails_cleanly)
{
    const BYTES whole = two_language_file();
    FOLDER folder = scratch.folder();
    // The header, the count and the two directory entries.
    for (size_t length = 0; length < 9 + 1 + 16; ++length) {
        scratch.write("lang_db.dat", BYTES(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
        // Without this, an error left by the previous length could satisfy the check below.
        database.clear_file_error();
        EXPECT_FALSE(LANGUAGE_FILE_READER(database).read_directory(folder)) << length;
        EXPECT_EQ(text_utf8(database.get_file_error().file), "lang_db.dat") << length;
    }
}

TEST_F(LANGUAGE_FILE_TEST, every_truncation_of_a_block_fails_its_load)
{
    const BYTES whole = two_language_file();
    FOLDER folder = scratch.folder();
    scratch.write("lang_db.dat", whole);
    // The directory is read once from the whole file, so the offsets are known and each failure
    // below comes from a block.
    ASSERT_TRUE(LANGUAGE_FILE_READER(database).read_directory(folder));
    // Starts at byte 26, where the first block begins, and ends one byte short of the whole file.
    for (size_t length = 9 + 17; length < whole.size(); ++length) {
        scratch.write("lang_db.dat", BYTES(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
        database.clear_file_error();
        EXPECT_FALSE(LANGUAGE_FILE_READER(database).load_blocks(folder)) << length;
        // Once the first block fits, only the second is cut, and still the list must be empty: a
        // failed load keeps none of the blocks.
        EXPECT_EQ(database.get_language_count(), 0) << length;
        EXPECT_EQ(text_utf8(database.get_file_error().table), "language block") << length;
        // Deutsch has the last block, so it is cut at every length. The name must stay Home, as no
        // part of a broken block may be applied.
        EXPECT_FALSE(database.set_current_language(languages[1], &folder)) << length;
        EXPECT_EQ(text_utf8(city->get_name()), "Home") << length;
    }
}

TEST_F(LANGUAGE_FILE_TEST, a_directory_claiming_more_than_the_file_holds_is_refused)
{
    // A count of 200 needs 1600 bytes of entries, but only 8 follow. The error points at the count
    // byte, just after the header.
    scratch.write("lang_db.dat", BYTE_BUILDER().append(dat_header(299)).u8(200).u32(8).u32(0).bytes);
    FOLDER folder = scratch.folder();
    EXPECT_FALSE(LANGUAGE_FILE_READER(database).read_directory(folder));
    EXPECT_EQ(database.get_file_error().offset, 9);
    // A block offset beyond the end of the file, up to the top of the
    // range: the directory names a block that is not there, at its offset
    // in the file, the header counted.
    for (uint32_t offset : { uint32_t(5000), uint32_t(INT32_MAX), uint32_t(INT32_MAX) - 3, uint32_t(0xFFFFFFFE) }) {
        scratch.write("lang_db.dat", BYTE_BUILDER().append(dat_header(299)).u8(1).u32(8).u32(offset).bytes);
        database.clear_file_error();
        EXPECT_FALSE(LANGUAGE_FILE_READER(database).read_directory(folder)) << offset;
        EXPECT_EQ(text_utf8(database.get_file_error().reason), "the block of language 8 lies beyond the end of the file")
            << offset;
        // The sum needs 64 bits: 0xFFFFFFFE + 9 is 4294967303, which would wrap to 7 in 32 bits.
        EXPECT_EQ(database.get_file_error().offset, 9 + int64_t(offset)) << offset;
    }
}

TEST_F(LANGUAGE_FILE_TEST, a_failed_save_leaves_the_old_file)
{
    scratch.write("lang_db.dat", two_language_file());
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(LANGUAGE_FILE_READER(database).read_directory(folder));
    // The blocks must be loaded first, since a save without a language list succeeds without
    // writing.
    ASSERT_TRUE(LANGUAGE_FILE_READER(database).load_blocks(folder));
    // A file with no languages, unlike what the save would write, so any replacement shows.
    const BYTES old_bytes = BYTE_BUILDER().append(dat_header(299)).u8(0).bytes;
    scratch.write("lang_db.dat", old_bytes);
    // Counted in bytes, these stop the save at the very start, inside the first directory entry
    // (bytes 10 to 17) and inside the first block, which begins at 26.
    for (int64_t limit : { 0, 12, 60 }) {
        database.clear_file_error();
        {
            SCOPED_WRITE_LIMIT write_limit(limit);
            EXPECT_FALSE(LANGUAGE_FILE_WRITER(database).save(folder)) << limit;
        }
        // The file, what failed, and the system's reason.
        EXPECT_EQ(text_utf8(database.get_file_error().describe()),
            "lang_db.dat: writing failed: no space is left on the device")
            << limit;
        EXPECT_EQ(scratch.read("lang_db.dat"), old_bytes) << limit;
        // No partly written second file may remain beside the old one.
        EXPECT_EQ(scratch.names(), (std::vector<std::string> { "lang_db.dat" })) << limit;
    }
}

} // namespace
