#include "database/code/records/people/actual_non_player.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/files/folder_load.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/world/city.h"
#include "database/code/records/world/common_name_link_list.h"
#include "database/code/database.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/clubs/sponsor.h"
#include "database/code/records/clubs/team.h"

#include "database/code/tests/byte_builder.h"
#include "database/code/tests/record_bytes.h"
#include "database/code/tests/stored_person_bytes.h"
#include "tqos/platform/files.h"
#include "tqos/system/file_stream.h"
#include "tqos/tests/file_test_support.h"
#include "database/code/records/people/position_weightings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// [SECTION] Files written by hand from the format's tables

// The stream header of every database file: form 2, byte order 1 (0 for a
// byte-swapped file), type ".dat" (74 61 64 2E), u16 version, flag 0.
BYTES file_header(uint16_t version, bool swapped = false)
{
    BYTE_BUILDER header;
    header.u8(2).u8(swapped ? 0 : 1);
    if (swapped)
        header.u8(0x2E).u8(0x64).u8(0x61).u8(0x74).u8(version >> 8).u8(version);
    else
        header.u8(0x74).u8(0x61).u8(0x64).u8(0x2E).u16(version);
    return header.u8(0).bytes;
}

// The tables of the main file in file order, each with the first version
// that holds it and whether the client file holds it.
struct TABLE_ROW {
    const char* name;
    uint16_t first_version;
    bool in_client;
};

const TABLE_ROW MAIN_FILE_TABLES[] = {
    { "award", 0, true },
    { "city", 0, true },
    { "club", 0, true },
    { "comp", 0, true },
    { "continent", 0, true },
    { "currency", 259, true },
    { "injury", 0, true },
    { "media_source", 37, true },
    { "language", 0, true },
    { "nation", 0, true },
    { "first_name", 0, true },
    { "second_name", 0, true },
    { "common_name", 0, true },
    { "region", 0, true },
    { "sponsor", 0, true },
    { "stadium", 0, true },
    { "stadium_change", 0, true },
    { "stage_name", 0, true },
    { "team", 0, false },
    { "weather", 0, true },
    { "player_type", 0, true },
    { "person_award_history", 0, false },
    { "comp_history", 0, false },
    { "starting_loan", 0, false },
    { "starting_injury", 0, false },
    { "starting_confidence", 0, false },
    { "starting_future_transfer", 0, false },
    { "starting_club_debt", 0, false },
    { "starting_manager_hof_record", 214, false },
    { "starting_club_history", 226, false },
    { "starting_ban", 236, false },
    { "starting_average_points", 249, false },
    { "starting_international_friendly", 252, false },
    { "starting_retirement", 264, false },
    { "actual_player", 282, false },
};

// A main file: the header block, every table of the kind and version
// (a table named in `tables` is given as its count and records, every
// other is empty), the links and the checksum word.
struct MAIN_FILE {
    uint16_t version = 299;
    bool server = true;
    uint32_t language_index = 0xFFFFFFFF;
    std::map<std::string, BYTES> tables;
    BYTES person_language_links = BYTE_BUILDER().u32(0).bytes;
    BYTES common_name_links = BYTE_BUILDER().u32(0).bytes;
    uint32_t checksum = 0;
    BYTES weightings = BYTES { 0 };

    BYTES bytes() const
    {
        BYTE_BUILDER file;
        file.append(file_header(version)).u32(language_index);
        if (server) {
            // Current date 1 March 2004 at 06:00 (time byte 1), start date
            // the same day without time, header flag 3.
            file.u8(1).u16(60).u16(2004).u8(0).u16(60).u16(2004).u8(3);
            if (version >= 144)
                file.u8(0).u16(0).u16(2005).u8(0).u16(1).u16(2005);
            if (version >= 269)
                file.append(weightings);
        }
        for (const TABLE_ROW& row : MAIN_FILE_TABLES) {
            if (version < row.first_version || (!server && !row.in_client))
                continue;
            const auto found = tables.find(row.name);
            if (found == tables.end())
                file.u32(0);
            else
                file.append(found->second);
        }
        if (server) {
            file.append(person_language_links).append(common_name_links);
        }
        // The writer always ends with the word; the reader takes it from
        // the server file of version 225 on.
        if (server ? version >= 225 : true)
            file.u32(checksum);
        return file.bytes;
    }
};

// A sponsor body: name, gender, second name, gender, kept byte, identity.
BYTES sponsor_record(const char* name, uint32_t index, uint32_t unique_id)
{
    return BYTE_BUILDER().u8(0).text(name).u8(0).text("").u8(0).u8(7).identity(index, unique_id).bytes;
}

// A language body (version 259 on): name, gender, kept u32, influence,
// difficulty, three kept u16, nation index, identity.
BYTES language_record(const char* name, uint32_t nation_index, uint32_t index, uint32_t unique_id)
{
    return BYTE_BUILDER()
        .u8(0)
        .text(name)
        .u8(0)
        .u32(0)
        .u8(5)
        .u8(6)
        .u16(0)
        .u16(0)
        .u16(0)
        .u32(nation_index)
        .identity(index, unique_id)
        .bytes;
}

BYTES table_of(std::initializer_list<BYTES> records)
{
    BYTE_BUILDER table;
    table.u32(uint32_t(records.size()));
    for (const BYTES& record : records)
        table.append(record);
    return table.bytes;
}

// The main file of the small database most tests use: two sponsors and
// the English language (unique id 8).
MAIN_FILE small_server_file()
{
    MAIN_FILE file;
    file.language_index = 0;
    file.tables["sponsor"]
        = table_of({ sponsor_record("Arkwright Ales", 0, 40), sponsor_record("Tolmey Tyres", 1, 41) });
    file.tables["language"] = table_of({ language_record("English", 0xFFFFFFFF, 0, 8) });
    return file;
}

// A language file with one block, for the language of unique id 8: the
// count, the directory (id, offset of the block counted from the end of
// the header: 1 + 8), and the block of twelve empty lists.
BYTES language_file()
{
    BYTE_BUILDER file;
    file.append(file_header(299)).u8(1).u32(8).u32(9);
    for (int list = 0; list < 12; ++list)
        file.u32(0);
    return file.bytes;
}

// A people file without persons.
BYTES empty_people_file(uint16_t version)
{
    BYTE_BUILDER file;
    file.append(file_header(version)).u32(0).u32(0).u32(0).u32(0);
    file.u32(0).u32(0).u32(0).u32(0);
    if (version >= 225)
        file.u32(0);
    return file.bytes;
}

class DATABASE_FILES_TEST : public ::testing::Test {
protected:
    DATABASE_FILES_TEST() { database.create_tables(); }

    void write_folder(const BYTES& main_file, bool server = true, uint16_t people_version = 299)
    {
        scratch.write(server ? "server_db.dat" : "client_db.dat", main_file);
        scratch.write("lang_db.dat", language_file());
        scratch.write("people_db.dat", empty_people_file(people_version));
    }

    bool load(bool server = true)
    {
        FOLDER folder = scratch.folder();
        return DATABASE_READER(database).load_main_file(folder, server, /*count_only=*/false, nullptr, nullptr);
    }

    std::string error_text() const
    {
        return database.get_file_error().describe().to_utf8();
    }

    // The folder's file `name` written as `bytes` and the folder loaded into
    // `loaded`, with `warning` its one warning; then each save into the
    // folder, by its path and by `link` (a link to it), the whole folder and
    // the server file alone, leaves the file byte for byte.
    void load_and_save_in_place(
        DATABASE& loaded, const char* name, const BYTES& bytes, const std::string& warning, const std::string& link)
    {
        scratch.write(name, bytes);
        FOLDER folder = scratch.folder();
        loaded.create_tables();
        ASSERT_TRUE(DATABASE_READER(loaded).load_folder(folder, true)) << loaded.get_file_error().describe().to_utf8();
        ASSERT_EQ(loaded.get_load_warnings().size(), 1u);
        EXPECT_EQ(loaded.get_load_warnings()[0].to_utf8(), warning);
        FOLDER by_link(STRING((link + "/").c_str()));
        for (FOLDER* into : { &folder, &by_link }) {
            ASSERT_TRUE(DATABASE_WRITER(loaded).save_folder(*into)) << loaded.get_file_error().describe().to_utf8();
            EXPECT_EQ(scratch.read(name), bytes);
            ASSERT_TRUE(DATABASE_WRITER(loaded).save_main_file(*into, true))
                << loaded.get_file_error().describe().to_utf8();
            EXPECT_EQ(scratch.read(name), bytes);
        }
    }

    SCRATCH_FOLDER scratch;
    DATABASE database;
};

// [SECTION] Loading and saving

TEST_F(DATABASE_FILES_TEST, an_empty_database_writes_the_hand_written_bytes)
{
    // Every table empty: the header block with the dates and the flag, a
    // zero count per table, the two link blocks, the checksum word 0.
    database.set_current_date(TQ_DATE(60, 2004, 1));
    database.set_start_date(TQ_DATE(60, 2004, 0));
    database.set_header_flag(3);
    const TQ_DATE first(0, 2005, 0);
    const TQ_DATE second(1, 2005, 0);
    database.set_header_dates(first, second);

    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_WRITER(database).save_main_file(folder, true)) << error_text();
    EXPECT_EQ(scratch.read("server_db.dat"), MAIN_FILE().bytes());
    ASSERT_TRUE(DATABASE_WRITER(database).save_main_file(folder, false)) << error_text();
    MAIN_FILE client;
    client.server = false;
    EXPECT_EQ(scratch.read("client_db.dat"), client.bytes());
    // Both start with the header of version 299.
    const BYTES start_bytes { 0x02, 0x01, 0x74, 0x61, 0x64, 0x2E, 0x2B, 0x01, 0x00 };
    const BYTES saved = scratch.read("server_db.dat");
    ASSERT_GE(saved.size(), 9u);
    EXPECT_EQ(BYTES(saved.begin(), saved.begin() + 9), start_bytes);
}

TEST_F(DATABASE_FILES_TEST, a_hand_written_server_file_loads_and_saves_back_byte_for_byte)
{
    const BYTES original = small_server_file().bytes();
    write_folder(original);
    ASSERT_TRUE(load()) << error_text();
    EXPECT_EQ(database.get_file_version(), 299);
    EXPECT_EQ(ids_of(*database.get_sponsor_table()), (std::vector<int32_t> { 40, 41 }));
    EXPECT_TRUE(indices_match_positions(*database.get_sponsor_table()));
    EXPECT_EQ(ids_of(*database.get_language_table()), (std::vector<int32_t> { 8 }));
    EXPECT_EQ(database.get_current_date().get_year(), 2004);
    EXPECT_EQ(database.get_header_flag(), 3);
    EXPECT_EQ(database.get_next_unique_id(), 42);

    scratch.write("server_db.dat", BYTES());
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_WRITER(database).save_main_file(folder, true)) << error_text();
    EXPECT_EQ(scratch.read("server_db.dat"), original);
}

TEST_F(DATABASE_FILES_TEST, counting_gives_the_steps_and_reads_nothing)
{
    write_folder(small_server_file().bytes());
    FOLDER folder = scratch.folder();
    uint16_t steps = 0;
    EXPECT_TRUE(DATABASE_READER(database).load_main_file(folder, true, true, &steps, nullptr));
    EXPECT_EQ(steps, 11);
    steps = 0;
    EXPECT_TRUE(DATABASE_READER(database).load_main_file(folder, false, true, &steps, nullptr));
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(database.get_sponsor_table()->get_count(), 0);

    // A real load counts the same steps and calls back after each but the
    // linking step.
    static int calls = 0;
    calls = 0;
    steps = 0;
    ASSERT_TRUE(DATABASE_READER(database).load_main_file(folder, true, false, &steps, [] { ++calls; })) << error_text();
    EXPECT_EQ(steps, 11);
    EXPECT_EQ(calls, 10);
}

// Each version gate: a file of that version lacks the item, and loads
// whole only when the reader skips it too.
TEST_F(DATABASE_FILES_TEST, older_versions_load_through_their_gates)
{
    const uint16_t versions[] = { 36, 37, 143, 144, 213, 214, 224, 225, 226, 258, 259, 268, 269, 281, 282, 299, 350 };
    for (const uint16_t version : versions) {
        SCOPED_TRACE(version);
        MAIN_FILE file;
        file.version = version;
        file.tables["sponsor"] = table_of({ sponsor_record("Arkwright Ales", 0, 40) });
        write_folder(file.bytes());
        database.clear_file_error();
        ASSERT_TRUE(load()) << error_text();
        EXPECT_EQ(ids_of(*database.get_sponsor_table()), (std::vector<int32_t> { 40 }));
    }
}

TEST_F(DATABASE_FILES_TEST, a_client_file_has_no_team_table_and_no_checksum_is_read)
{
    MAIN_FILE file = small_server_file();
    file.server = false;
    BYTES bytes = file.bytes();
    // The reader of the client file stops before the closing word: a file
    // without it loads as well.
    BYTES without_word(bytes.begin(), bytes.end() - 4);
    for (const BYTES& variant : { bytes, without_word }) {
        write_folder(variant, /*server=*/false);
        ASSERT_TRUE(load(false)) << error_text();
        EXPECT_FALSE(database.is_server());
        EXPECT_EQ(database.get_file_version(), 299);
        EXPECT_EQ(ids_of(*database.get_sponsor_table()), (std::vector<int32_t> { 40, 41 }));
    }
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_WRITER(database).save_main_file(folder, false)) << error_text();
    EXPECT_EQ(scratch.read("client_db.dat"), bytes);
}

TEST_F(DATABASE_FILES_TEST, a_checksum_word_other_than_zero_is_accepted)
{
    MAIN_FILE file = small_server_file();
    file.checksum = 0xDEADBEEF;
    write_folder(file.bytes());
    EXPECT_TRUE(load()) << error_text();
}

TEST_F(DATABASE_FILES_TEST, a_byte_swapped_file_reads_every_number_swapped)
{
    // Only the header block and the counts: a swapped zero is zero, a
    // swapped year is not.
    BYTE_BUILDER file;
    file.append(file_header(299, /*swapped=*/true)).u32(0xFFFFFFFF);
    file.u8(1).u8(0).u8(60).u8(0x07).u8(0xD4); // 1 March 2004, 06:00
    file.u8(0).u8(0).u8(60).u8(0x07).u8(0xD4).u8(3);
    file.u8(0).u16(0).u16(0).u8(0).u16(0).u16(0).u8(0);
    for (size_t table = 0; table < std::size(MAIN_FILE_TABLES); ++table)
        file.u32(0);
    file.u32(0).u32(0).u32(0);
    write_folder(file.bytes);
    ASSERT_TRUE(load()) << error_text();
    EXPECT_EQ(database.get_current_date().get_year(), 2004);
    EXPECT_EQ(database.get_current_date().get_day_of_year(), 60);
}

TEST_F(DATABASE_FILES_TEST, the_older_header_form_opens_like_the_newer)
{
    // Form 0: the type as four 16-bit characters, then the version and the
    // flag byte; the rest of the file as in form 2.
    const BYTES form_two = small_server_file().bytes();
    BYTE_BUILDER form_zero;
    form_zero.u8(0).u16('.').u16('d').u16('a').u16('t').u16(299).u8(0);
    form_zero.append(BYTES(form_two.begin() + 9, form_two.end()));
    write_folder(form_zero.bytes);
    ASSERT_TRUE(load()) << error_text();
    EXPECT_EQ(ids_of(*database.get_sponsor_table()), (std::vector<int32_t> { 40, 41 }));

    // Another file type does not open.
    BYTES other_type = form_two;
    other_type[5] = 'x';
    write_folder(other_type);
    EXPECT_FALSE(load());
    EXPECT_EQ(database.get_file_error().offset, 0);
}

TEST_F(DATABASE_FILES_TEST, the_weighting_list_reads_its_present_blocks_and_writes_them_back)
{
    // Count 2: position 0 absent, position 1 present with its extra byte
    // and 79 attribute bytes.
    BYTE_BUILDER weightings;
    weightings.u8(2).u8(0).u8(1).u8(44);
    for (uint32_t attribute = 0; attribute < 79; ++attribute)
        weightings.u8(attribute + 1);
    MAIN_FILE file = small_server_file();
    file.weightings = weightings.bytes;
    write_folder(file.bytes());
    ASSERT_TRUE(load()) << error_text();
    EXPECT_EQ(database.get_position_weightings().get_block(0), nullptr);
    EXPECT_NE(database.get_position_weightings().get_block(1), nullptr);
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_WRITER(database).save_main_file(folder, true)) << error_text();
    EXPECT_EQ(scratch.read("server_db.dat"), file.bytes());

    // A count of 128 or more stands for no entries.
    MAIN_FILE none = small_server_file();
    none.weightings = BYTES { 200 };
    write_folder(none.bytes());
    EXPECT_TRUE(load()) << error_text();
}

// [SECTION] Failures

// Every damage names the file, the table, the record and the offset of the
// item that failed.
TEST_F(DATABASE_FILES_TEST, damage_fails_the_load_with_a_clear_error)
{
    const size_t header_block = 9 + 4 + 11 + 10 + 1;
    // Offsets: the sponsor table comes after 14 empty tables.
    const BYTES language_table = table_of({ language_record("English", 0xFFFFFFFF, 0, 8) });
    const int32_t sponsor_count_offset = int32_t(header_block + 4 * 8 + language_table.size() + 4 * 5);
    struct CASE {
        const char* what;
        std::map<std::string, BYTES> tables;
        const char* table;
        int32_t record;
        int32_t offset;
        const char* reason_part;
        bool links = false;
    };
    const BYTES first = sponsor_record("Arkwright Ales", 0, 40);
    BYTES unknown_class = sponsor_record("Tolmey Tyres", 1, 41);
    unknown_class[0] = 7;
    BYTES too_long_text = BYTE_BUILDER().u8(0).u32(0x7FFFFFFF).bytes;
    const std::map<std::string, BYTES> language { { "language", language_table } };
    const auto with = [&](const char* table, BYTES bytes) {
        std::map<std::string, BYTES> tables = language;
        tables[table] = bytes;
        return tables;
    };
    const CASE cases[] = {
        { "an unknown class byte", with("sponsor", table_of({ first, unknown_class })), "sponsor", 1,
            sponsor_count_offset + 4 + int32_t(first.size()), "class byte 7" },
        { "a count larger than the bytes left", with("sponsor", BYTE_BUILDER().u32(0x10000000).bytes), "sponsor", -1,
            sponsor_count_offset, "record count 268435456" },
        { "a record that fails to read", with("sponsor", table_of({ first, too_long_text })), "sponsor", 1,
            sponsor_count_offset + 4 + int32_t(first.size()), "does not read whole" },
        { "an index beyond its table", { { "language", table_of({ language_record("English", 3, 0, 8) }) } },
            "language",
            0, -1, "index 3 beyond the nation table" },
        { "a linked language beyond its table", language, "person-language links", -1, -1,
            "index 4 beyond the language table", true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        MAIN_FILE file;
        file.tables = c.tables;
        if (c.links)
            file.person_language_links = BYTE_BUILDER().u32(1).u32(0).u32(4).u8(1).bytes;
        write_folder(file.bytes());
        database.clear_file_error();
        EXPECT_FALSE(load());
        const DATABASE_FILE_ERROR& error = database.get_file_error();
        EXPECT_EQ(text_of(error.file), u"server_db.dat");
        EXPECT_EQ(text_of(error.table), utf8_to_utf16(c.table));
        EXPECT_EQ(error.record, c.record);
        EXPECT_EQ(error.offset, c.offset);
        EXPECT_NE(error_text().find(c.reason_part), std::string::npos) << error_text();
    }
}

TEST_F(DATABASE_FILES_TEST, every_truncation_of_a_small_file_fails_cleanly)
{
    const BYTES whole = small_server_file().bytes();
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "first " << length << " of " << whole.size() << " bytes");
        write_folder(BYTES(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
        database.clear_file_error();
        EXPECT_FALSE(load());
        EXPECT_EQ(text_of(database.get_file_error().file), u"server_db.dat");
        if (length >= 9) {
            EXPECT_GE(database.get_file_error().offset, 9);
            EXPECT_LE(database.get_file_error().offset, int32_t(length));
        }
    }
}

TEST_F(DATABASE_FILES_TEST, every_corrupted_byte_reads_or_fails_cleanly)
{
    // Each byte after the stream header set to values that make counts,
    // lengths, class bytes and indices go wrong: the load either reads a
    // database or names what failed, and never reads outside its data.
    const BYTES whole = small_server_file().bytes();
    for (size_t at = 9; at < whole.size(); ++at)
        for (const uint8_t value : { uint8_t(0xFF), uint8_t(0x80), uint8_t(0x07) }) {
            SCOPED_TRACE(testing::Message() << "byte " << at << " set to " << int(value));
            BYTES damaged = whole;
            damaged[at] = value;
            write_folder(damaged);
            database.clear_file_error();
            if (!load()) {
                EXPECT_TRUE(database.get_file_error().is_set());
            }
        }
}

TEST_F(DATABASE_FILES_TEST, a_missing_language_file_fails_the_load)
{
    write_folder(small_server_file().bytes());
    std::filesystem::remove(scratch.native("lang_db.dat"));
    EXPECT_FALSE(load());
    EXPECT_EQ(text_of(database.get_file_error().file), u"lang_db.dat");
}

// [SECTION] The spare member of staff

TEST_F(DATABASE_FILES_TEST, a_server_load_gives_the_spare_member_of_staff_the_values_of_a_new_one)
{
    write_folder(small_server_file().bytes());
    ASSERT_TRUE(load()) << error_text();
    const ACTUAL_NON_PLAYER* spare = database.get_default_non_player();
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->get_home_reputation(), 2500);
    EXPECT_EQ(spare->get_current_reputation(), 2500);
    EXPECT_EQ(spare->get_world_reputation(), 1);
    EXPECT_EQ(spare->get_current_ability(), 80);
    EXPECT_EQ(spare->get_potential_ability(), 200);
    EXPECT_EQ(spare->get_preferred_formation(), 3);
    EXPECT_NE(spare->get_flags() & PERSON::FLAG_SPARE_NON_PLAYER, 0);
    const NON_PLAYING_DATA* staff = spare->get_non_playing_data();
    ASSERT_NE(staff, nullptr);
    for (uint8_t value : staff->values)
        EXPECT_EQ(value, 10);
    // The stored-person part of a new person as well.
    const PERSON_DATA* personality = spare->get_person_data();
    ASSERT_NE(personality, nullptr);
    EXPECT_EQ(personality->get_table_index(), -1) << "his own, in no table";
    for (int8_t value : { personality->adaptability, personality->ambition, personality->loyalty,
             personality->pressure, personality->professionalism, personality->sportsmanship,
             personality->temperament })
        EXPECT_EQ(value, 10);
    EXPECT_EQ(spare->get_date_joined_club(), TQ_DATE(0, 1996, 0));
    EXPECT_EQ(spare->get_contract_end_date(), TQ_DATE(0, 1996, 0));
    EXPECT_EQ(spare->get_nation(), nullptr) << "the file holds no nation to draw";
    EXPECT_EQ(spare->get_club_team(), nullptr);
}

TEST_F(DATABASE_FILES_TEST, a_new_persons_nation_is_drawn_from_the_nation_table)
{
    NATION* only = append_with_id<NATION>(database.get_nation_table(), 5);
    ACTUAL_NON_PLAYER person;
    person.set_new_non_player_defaults();
    EXPECT_EQ(person.get_nation(), only);
    // A second call replaces his own personality record (the sanitizer
    // would catch the first one lost or deleted twice).
    person.get_person_data()->ambition = 3;
    person.set_new_non_player_defaults();
    ASSERT_NE(person.get_person_data(), nullptr);
    EXPECT_EQ(person.get_person_data()->ambition, 10);
}

TEST_F(DATABASE_FILES_TEST, a_container_without_a_decision_maker_of_its_own_dresses_the_spare_for_it)
{
    write_folder(small_server_file().bytes());
    ASSERT_TRUE(load()) << error_text();
    NATION* nation = append_with_id<NATION>(database.get_nation_table(), 900);
    nation->attacking = 0;
    nation->depth = 25;
    nation->width = 7;
    CLUB* club = append_with_id<CLUB>(database.get_club_table(), 901);
    club->set_nation(nation);
    club->attacking = 15; // a club's own style plays no part
    TEAM* first_team = append_with_id<TEAM>(database.get_team_table(), 901);
    first_team->set_container(club);
    ASSERT_TRUE(club->append_team(first_team));

    struct CASE {
        int32_t reputation;
        int16_t ability;
        int16_t world_reputation;
    };
    const CASE cases[] = { { 4000, 80, 40 }, { 500, 20, 20 }, { 20000, 180, 180 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.reputation);
        nation->reputation = uint16_t(c.reputation);
        first_team->reputation = uint16_t(c.reputation);
        const TEAM_CONTAINER* containers[] = { nation, club };
        for (const TEAM_CONTAINER* container : containers) {
            NON_PLAYER* maker = container->get_decision_maker(0);
            ASSERT_NE(maker, nullptr);
            EXPECT_EQ(maker, database.get_default_non_player()->as_non_player());
            EXPECT_EQ(maker->get_current_ability(), c.ability);
            EXPECT_EQ(maker->get_potential_ability(), c.ability);
            EXPECT_EQ(maker->get_home_reputation(), c.ability);
            EXPECT_EQ(maker->get_world_reputation(), c.world_reputation);
            EXPECT_EQ(maker->get_nation(), nation);
            EXPECT_EQ(maker->get_preferred_formation(), 0);
            EXPECT_EQ(maker->get_attacking(), 1);
            EXPECT_EQ(maker->get_depth(), 20);
            EXPECT_EQ(maker->get_width(), 7);
        }
    }
    EXPECT_EQ(database.get_default_non_player()->get_club_team(), first_team);
    // Without a nation there is nobody to stand in.
    club->set_nation(nullptr);
    EXPECT_EQ(club->get_decision_maker(0), nullptr);
}

// [SECTION] Loading a folder into a new database

TEST_F(DATABASE_FILES_TEST, a_failed_folder_load_leaves_the_database_as_it_was)
{
    write_folder(small_server_file().bytes());
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    ASSERT_EQ(ids_of(*database.get_sponsor_table()), (std::vector<int32_t> { 40, 41 }));
    DATABASE_TABLE_BASE* sponsors = database.get_sponsor_table();
    const DATABASE_RECORD* held = sponsors->get_record(0);

    // A damaged main file, then a people file of another version.
    MAIN_FILE damaged = small_server_file();
    damaged.tables["sponsor"] = table_of({ sponsor_record("Zed", 0, 50), BYTE_BUILDER().u8(9).bytes });
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        if (variant == 0)
            write_folder(damaged.bytes());
        else
            write_folder(small_server_file().bytes(), /*server=*/true, 298);
        EXPECT_FALSE(DATABASE_READER(database).load_folder(folder, /*server=*/true));
        EXPECT_TRUE(database.get_file_error().is_set());
        EXPECT_EQ(text_of(database.get_file_error().file), variant == 0 ? u"server_db.dat" : u"people_db.dat");
        EXPECT_EQ(database.get_sponsor_table(), sponsors);
        EXPECT_EQ(sponsors->get_record(0), held);
        EXPECT_EQ(ids_of(*sponsors), (std::vector<int32_t> { 40, 41 }));
        EXPECT_EQ(get_database(), &database);
    }

    // A good folder replaces the contents; the tables stay the same objects.
    MAIN_FILE other = small_server_file();
    other.tables["sponsor"] = table_of({ sponsor_record("Quill Quarries", 0, 77) });
    write_folder(other.bytes());
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    EXPECT_EQ(database.get_sponsor_table(), sponsors);
    EXPECT_EQ(ids_of(*sponsors), (std::vector<int32_t> { 77 }));
    EXPECT_EQ(get_database(), &database);
}

// The same load a step at a time: between the steps the database is what
// it was and holds the process slot; the progress only rises; a load given
// up half-way leaves the database as it was; the save in steps writes the
// files the whole save writes.
TEST_F(DATABASE_FILES_TEST, a_folder_loaded_and_saved_a_step_at_a_time_shows_nothing_until_it_is_whole)
{
    write_folder(small_server_file().bytes());
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    MAIN_FILE other = small_server_file();
    other.tables["sponsor"] = table_of({ sponsor_record("Quill Quarries", 0, 77) });
    write_folder(other.bytes());

    for (const bool given_up : { true, false }) {
        SCOPED_TRACE(given_up ? "given up" : "to the end");
        auto load = std::make_unique<FOLDER_LOAD>(database, folder, /*server=*/true);
        int32_t steps = 0;
        int32_t progress = 0;
        while (load->get_state() == FOLDER_LOAD::STATE::READING && load->get_file() != FOLDER_LOAD::FILE::NONE) {
            (void)load->step();
            ++steps;
            EXPECT_GE(load->get_progress(), progress);
            progress = load->get_progress();
            EXPECT_EQ(get_database(), &database);
            EXPECT_EQ(ids_of(*database.get_sponsor_table()), (std::vector<int32_t> { 40, 41 }));
            if (given_up && steps == 3)
                break;
        }
        if (given_up) {
            load.reset();
            EXPECT_EQ(ids_of(*database.get_sponsor_table()), (std::vector<int32_t> { 40, 41 }));
            EXPECT_EQ(get_database(), &database);
            continue;
        }
        EXPECT_GT(steps, 10) << "a table, a run of records or a pass a step";
        ASSERT_EQ(load->run_to_end(), FOLDER_LOAD::STATE::LOADED) << error_text();
        EXPECT_EQ(load->get_progress(), FOLDER_LOAD::PROGRESS_END);
        EXPECT_EQ(ids_of(*database.get_sponsor_table()), (std::vector<int32_t> { 77 }));
    }

    // Saved in steps, the files are those of a save at once.
    ASSERT_TRUE(DATABASE_WRITER(database).save_folder(folder)) << error_text();
    std::map<std::string, BYTES> whole;
    for (const char* name : { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat" })
        whole[name] = scratch.read(name);
    FOLDER_SAVE save(database, folder);
    int32_t steps = 0;
    while (save.step() == FOLDER_SAVE::STATE::WRITING) {
        ++steps;
        EXPECT_EQ(scratch.read("server_db.dat"), whole["server_db.dat"]) << "the old files stay until the last step";
    }
    EXPECT_EQ(save.get_state(), FOLDER_SAVE::STATE::SAVED) << error_text();
    EXPECT_GT(steps, 5);
    for (const auto& [name, bytes] : whole)
        EXPECT_EQ(scratch.read(name), bytes) << name;
}

// A load reads into the arrays the load before it replaced, emptied: the
// first load's arrays serve the third, whose records are the file's.
TEST_F(DATABASE_FILES_TEST, a_later_folder_load_reads_into_the_arrays_an_earlier_one_let_go)
{
    write_folder(small_server_file().bytes());
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    DATABASE_TABLE_BASE* sponsors = database.get_sponsor_table();
    const DATABASE_RECORD* const* first_slots = sponsors->get_records().slots();
    ASSERT_NE(first_slots, nullptr);
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    EXPECT_NE(sponsors->get_records().slots(), first_slots) << "the second load reads into arrays of its own";
    MAIN_FILE other = small_server_file();
    other.tables["sponsor"] = table_of({ sponsor_record("Quill Quarries", 0, 77) });
    write_folder(other.bytes());
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    EXPECT_EQ(sponsors->get_records().slots(), first_slots);
    EXPECT_EQ(ids_of(*sponsors), (std::vector<int32_t> { 77 }));
    EXPECT_EQ(sponsors->get_record(0)->get_table_index(), 0);
}

TEST_F(DATABASE_FILES_TEST, a_folder_with_any_file_cut_short_leaves_the_database_as_it_was)
{
    write_folder(small_server_file().bytes());
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    const std::vector<int32_t> sponsors = ids_of(*database.get_sponsor_table());
    const std::map<std::string, BYTES> files { { "server_db.dat", small_server_file().bytes() },
        { "people_db.dat", empty_people_file(299) }, { "lang_db.dat", language_file() } };
    for (const auto& [name, whole] : files) {
        // The people file's closing word may be missing: it is read and
        // never examined.
        const size_t cut_to = name == "people_db.dat" ? whole.size() - 4 : whole.size();
        for (size_t length = 0; length < cut_to; ++length) {
            SCOPED_TRACE(testing::Message() << name << ": first " << length << " of " << whole.size() << " bytes");
            write_folder(small_server_file().bytes());
            scratch.write(name, BYTES(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
            EXPECT_FALSE(DATABASE_READER(database).load_folder(folder, true));
            EXPECT_TRUE(database.get_file_error().is_set());
            EXPECT_EQ(ids_of(*database.get_sponsor_table()), sponsors);
            ASSERT_NE(database.get_current_language(), nullptr);
            EXPECT_EQ(database.get_current_language()->get_unique_id(), 8);
        }
    }
}

// [SECTION] Saving

TEST_F(DATABASE_FILES_TEST, a_failed_save_leaves_every_old_file_in_place)
{
    const BYTES original = small_server_file().bytes();
    write_folder(original);
    ASSERT_TRUE(load()) << error_text();
    // Something to tell a new file from the old one.
    database.set_header_flag(9);
    const std::vector<std::string> names_before = scratch.names();
    FOLDER folder = scratch.folder();
    for (const int64_t limit : { int64_t(0), int64_t(1), int64_t(9), int64_t(40), int64_t(original.size()) - 1 }) {
        SCOPED_TRACE(limit);
        bool saved = true;
        {
            SCOPED_WRITE_LIMIT writes(limit);
            saved = DATABASE_WRITER(database).save_main_file(folder, /*server=*/true);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(text_of(database.get_file_error().file), u"server_db.dat");
        EXPECT_EQ(scratch.read("server_db.dat"), original);
        EXPECT_EQ(scratch.names(), names_before) << "no new file is left beside the old ones";
    }
    ASSERT_TRUE(DATABASE_WRITER(database).save_main_file(folder, true)) << error_text();
    EXPECT_NE(scratch.read("server_db.dat"), original);
}

TEST_F(DATABASE_FILES_TEST, saving_with_no_current_language_names_the_language_of_id_8)
{
    write_folder(small_server_file().bytes());
    ASSERT_TRUE(load()) << error_text();
    database.set_current_language(nullptr);
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_WRITER(database).save_main_file(folder, true)) << error_text();
    const BYTES saved = scratch.read("server_db.dat");
    EXPECT_EQ(BYTES(saved.begin() + 9, saved.begin() + 13), (BYTES { 0, 0, 0, 0 }));
    ASSERT_NE(database.get_current_language(), nullptr);
    EXPECT_EQ(database.get_current_language()->get_unique_id(), 8);
}

TEST_F(DATABASE_FILES_TEST, an_empty_slot_fails_the_save)
{
    write_folder(small_server_file().bytes());
    ASSERT_TRUE(load()) << error_text();
    database.get_sponsor_table()->put_record_at(nullptr, 1, true);
    FOLDER folder = scratch.folder();
    EXPECT_FALSE(DATABASE_WRITER(database).save_main_file(folder, true));
    EXPECT_EQ(text_of(database.get_file_error().table), u"sponsor");
    EXPECT_EQ(scratch.read("server_db.dat"), small_server_file().bytes());
}

TEST_F(DATABASE_FILES_TEST, a_folder_loads_and_saves_back_byte_for_byte)
{
    const BYTES main_file = small_server_file().bytes();
    write_folder(main_file);
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    const BYTES people = scratch.read("people_db.dat");
    const BYTES languages = scratch.read("lang_db.dat");
    for (const char* name : { "server_db.dat", "people_db.dat", "lang_db.dat" })
        scratch.write(name, BYTES());
    ASSERT_TRUE(DATABASE_WRITER(database).save_folder(folder)) << error_text();
    EXPECT_EQ(scratch.read("server_db.dat"), main_file);
    EXPECT_EQ(scratch.read("people_db.dat"), people);
    EXPECT_EQ(scratch.read("lang_db.dat"), languages);
    MAIN_FILE client = small_server_file();
    client.server = false;
    EXPECT_EQ(scratch.read("client_db.dat"), client.bytes());
}

TEST_F(DATABASE_FILES_TEST, a_failed_folder_save_leaves_every_old_file_in_place)
{
    write_folder(small_server_file().bytes());
    scratch.write("client_db.dat", BYTES { 1, 2, 3 });
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    database.set_header_flag(9);
    std::map<std::string, BYTES> before;
    for (const std::string& name : scratch.names())
        before[name] = scratch.read(name);
    // Room for the whole server file, or for part of it: each file fails in
    // turn, the last ones only after the first were written.
    const int64_t server_size = int64_t(small_server_file().bytes().size());
    MAIN_FILE client = small_server_file();
    client.server = false;
    const int64_t all_sizes = server_size + int64_t(client.bytes().size() + language_file().size()
        + empty_people_file(299).size());
    for (const int64_t limit : { int64_t(0), int64_t(20), server_size, server_size + 20, all_sizes - 1 }) {
        SCOPED_TRACE(limit);
        bool saved = true;
        {
            SCOPED_WRITE_LIMIT writes(limit);
            saved = DATABASE_WRITER(database).save_folder(folder);
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(database.get_file_error().is_set());
        std::map<std::string, BYTES> after;
        for (const std::string& name : scratch.names())
            after[name] = scratch.read(name);
        EXPECT_EQ(after, before);
    }
}

TEST_F(DATABASE_FILES_TEST, a_full_disk_names_the_file_whose_write_failed_first)
{
    write_folder(small_server_file().bytes());
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    // The files in the order a folder save writes them, with their sizes.
    MAIN_FILE client = small_server_file();
    client.server = false;
    const std::pair<const char16_t*, int64_t> files[] = {
        { u"server_db.dat", int64_t(small_server_file().bytes().size()) },
        { u"lang_db.dat", int64_t(language_file().size()) },
        { u"client_db.dat", int64_t(client.bytes().size()) },
        { u"people_db.dat", int64_t(empty_people_file(299).size()) },
    };
    // Each room ends in the middle of a file (a writer may go back over
    // what it wrote, as the language file's directory is, so the ends of
    // the files are not exact in bytes written).
    int64_t before = 0;
    for (const auto& [name, size] : files) {
        for (const int64_t inside : { size / 4, size / 2 }) {
            SCOPED_TRACE(testing::Message() << "room for " << before + inside << " bytes");
            bool saved = true;
            {
                SCOPED_WRITE_LIMIT writes(before + inside);
                saved = DATABASE_WRITER(database).save_folder(folder);
            }
            EXPECT_FALSE(saved);
            EXPECT_EQ(text_of(database.get_file_error().file), name) << error_text();
            EXPECT_EQ(text_of(database.get_file_error().reason), u"writing failed: no space is left on the device")
                << error_text();
        }
        before += size;
    }
}

std::map<std::string, BYTES> contents_of(const SCRATCH_FOLDER& scratch)
{
    std::map<std::string, BYTES> contents;
    for (const std::string& name : scratch.names())
        contents[name] = scratch.read(name);
    return contents;
}

TEST_F(DATABASE_FILES_TEST, each_failed_rename_of_a_folder_save_leaves_every_old_file)
{
    write_folder(small_server_file().bytes());
    scratch.write("client_db.dat", BYTES { 1, 2, 3 });
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    database.set_header_flag(9);
    const std::map<std::string, BYTES> before = contents_of(scratch);
    // A whole save: the commit file, then each of the four files moved
    // aside and in.
    SCRATCH_FOLDER other;
    for (const auto& [name, bytes] : before)
        other.write(name, bytes);
    int32_t renames = 0;
    {
        SCOPED_RENAME_FAULT count_only(0, 0);
        FOLDER other_folder = other.folder();
        ASSERT_TRUE(DATABASE_WRITER(database).save_folder(other_folder)) << error_text();
        renames = SCOPED_RENAME_FAULT::get_renames();
    }
    // Each failure names the file and the move that failed, with the
    // system's reason.
    struct FAILURE {
        const char16_t* file;
        const char16_t* reason;
    };
    const char16_t* const ASIDE = u"the old file could not be moved aside: permission denied";
    const char16_t* const IN_PLACE = u"the new file could not be put in place: permission denied";
    const FAILURE failures[] = {
        { u".save_in_progress",
            u"the save could not be recorded in the folder: the file could not be put in place: permission denied" },
        { u"server_db.dat", ASIDE },
        { u"server_db.dat", IN_PLACE },
        { u"lang_db.dat", ASIDE },
        { u"lang_db.dat", IN_PLACE },
        { u"client_db.dat", ASIDE },
        { u"client_db.dat", IN_PLACE },
        { u"people_db.dat", ASIDE },
        { u"people_db.dat", IN_PLACE },
    };
    ASSERT_EQ(renames, int32_t(std::size(failures)));
    for (int32_t failing = 1; failing <= renames; ++failing) {
        SCOPED_TRACE(failing);
        bool saved = true;
        {
            SCOPED_RENAME_FAULT fault(failing, 1);
            saved = DATABASE_WRITER(database).save_folder(folder);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(text_of(database.get_file_error().file), failures[failing - 1].file) << error_text();
        EXPECT_EQ(text_of(database.get_file_error().reason), failures[failing - 1].reason) << error_text();
        EXPECT_EQ(contents_of(scratch), before);
    }
}

// A save hit by a second fault, when moving the old files back fails or
// its record cannot be removed after it, keeps the new files on purpose and
// says so: the next load completes the save, and loads the new data.
TEST_F(DATABASE_FILES_TEST, a_save_that_cannot_be_undone_says_the_next_load_completes_it_which_it_does)
{
    write_folder(small_server_file().bytes());
    scratch.write("client_db.dat", BYTES { 1, 2, 3 });
    const std::map<std::string, BYTES> before = contents_of(scratch);
    // The files a save that meets no fault writes.
    SCRATCH_FOLDER clean;
    for (const auto& [name, bytes] : before)
        clean.write(name, bytes);
    {
        DATABASE reference;
        reference.create_tables();
        FOLDER clean_folder = clean.folder();
        ASSERT_TRUE(DATABASE_READER(reference).load_folder(clean_folder, true));
        reference.set_header_flag(9);
        ASSERT_TRUE(DATABASE_WRITER(reference).save_folder(clean_folder));
    }
    const std::map<std::string, BYTES> saved = contents_of(clean);

    const char16_t* const KEPT = u"; the new files are kept, and the next load of the folder completes the save "
                                 u"with them";
    struct CASE {
        const char* what;
        int32_t failing_rename; // the commit file, then each file moved aside and in
        int32_t failing_count;
        SCOPED_RENAME_FAULT::DELETIONS deletions;
        const char16_t* file;
        std::u16string reason;
    };
    const CASE cases[] = {
        { "the server file not put in place, nor the old one back", 3, -1, SCOPED_RENAME_FAULT::DELETIONS::ALLOWED,
            u"server_db.dat",
            std::u16string(u"the new file could not be put in place: permission denied, and moving the files back "
                           u"failed too (server_db.dat: the old file could not be put back: permission denied)")
                + KEPT },
        { "the people file not put in place, and the record not removed after moving back", 9, 1,
            SCOPED_RENAME_FAULT::DELETIONS::REFUSED, u"people_db.dat",
            std::u16string(u"the new file could not be put in place: permission denied, and with the old files "
                           u"back the record of the save (.save_in_progress) could not be removed: permission "
                           u"denied")
                + KEPT },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : scratch.names())
            std::filesystem::remove(scratch.native(name));
        for (const auto& [name, bytes] : before)
            scratch.write(name, bytes);
        DATABASE loaded;
        loaded.create_tables();
        FOLDER folder = scratch.folder();
        ASSERT_TRUE(DATABASE_READER(loaded).load_folder(folder, true));
        loaded.set_header_flag(9);
        {
            SCOPED_RENAME_FAULT fault(c.failing_rename, c.failing_count, c.deletions);
            EXPECT_FALSE(DATABASE_WRITER(loaded).save_folder(folder));
        }
        EXPECT_EQ(text_of(loaded.get_file_error().file), c.file);
        EXPECT_EQ(text_of(loaded.get_file_error().reason), c.reason);
        EXPECT_TRUE(scratch.exists(".save_in_progress"));

        DATABASE next;
        next.create_tables();
        ASSERT_TRUE(DATABASE_READER(next).load_folder(folder, true))
            << next.get_file_error().describe().to_utf8();
        EXPECT_EQ(next.get_header_flag(), 9) << "the new data";
        EXPECT_EQ(contents_of(scratch), saved) << "the new files, whole, and nothing left of the save";
    }
}

TEST_F(DATABASE_FILES_TEST, a_load_first_finishes_a_save_a_crash_cut_short)
{
    // The new folder's files, as a save wrote them.
    write_folder(small_server_file().bytes());
    MAIN_FILE renamed = small_server_file();
    renamed.tables["sponsor"]
        = table_of({ sponsor_record("Arkwright Ales", 0, 40), sponsor_record("Tolmey Tires", 1, 41) });
    const BYTES new_server = renamed.bytes();
    // The crash came after the server file was moved aside and before its
    // new file went in: the commit file says what to do. A new file of an
    // older save that never committed lies about as well.
    const BYTES old_server = scratch.read("server_db.dat");
    std::filesystem::remove(scratch.native("server_db.dat"));
    scratch.write(".server_db.dat.old", old_server);
    scratch.write(".server_db.dat.new-k2J9q0", new_server);
    scratch.write(".people_db.dat.new-ZZZZZZ", BYTES { 9 });
    BYTE_BUILDER commit;
    commit.u8('S').u8('V').u8('I').u8('P').u32(1).u8(1);
    for (const char* name : { "server_db.dat", ".server_db.dat.new-k2J9q0", ".server_db.dat.old" }) {
        commit.u16(uint32_t(std::strlen(name)));
        for (const char* c = name; *c; ++c)
            commit.u8(uint8_t(*c));
    }
    commit.u8('S').u8('V').u8('I').u8('P');
    scratch.write(".save_in_progress", commit.bytes);

    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    EXPECT_EQ(text_of(database.get_sponsor_table()->get(1)->get_name()), u"Tolmey Tires");
    EXPECT_EQ(scratch.read("server_db.dat"), new_server);
    EXPECT_EQ(scratch.names(), (std::vector<std::string> { "lang_db.dat", "people_db.dat", "server_db.dat" }));

    // A commit file that cannot be read stops the load: the folder may mix
    // old and new files.
    scratch.write(".save_in_progress", BYTES { 'S', 'V', 'I', 'P', 1 });
    DATABASE fresh;
    fresh.create_tables();
    EXPECT_FALSE(DATABASE_READER(fresh).load_folder(folder, true));
    EXPECT_EQ(text_of(fresh.get_file_error().file), u".save_in_progress");
}

// [SECTION] A folder another writer of the format wrote

// A team of no club or nation that has played no match, as a writer of the
// format writes it: class byte 10, the team's own part, the TEAM_BASE part
// and the identity.
BYTES new_team_record(uint32_t table_index, uint32_t unique_id)
{
    constexpr uint32_t NONE = 0xFFFFFFFF;
    BYTE_BUILDER b;
    b.u8(10);
    b.u8(0).u8(0).u16(1).u16(0);                 // status bits, last position, reputation, unused
    b.u32(NONE).u32(NONE).u32(NONE).u32(NONE).u32(NONE); // divisions, stadium, manager
    b.u32(NONE).u8(0).u8(0).u32(NONE).u8(0);     // extra competition, setting, homd, competition, stcs
    b.u16(0).u16(0).u16(0).u16(0).u8(0);         // four figures, setting
    b.u32(NONE).f64(0.0).u8(0).u8(0).u8(0);      // other division, factor, options, setting
    b.u8(0).u16(0).u8(0).u8(0);                  // no physiotherapists, players, staff, other players
    b.u16(0);                                    // no fixture blocks
    for (int i = 0; i < 2; ++i)
        // a match record: no date, value -1, kind 0, the team as a typed
        // reference (kind 0, no index), no scores
        b.date(0, 1900).i32(-1).u8(0).u8(0).u32(NONE).u8(255).u8(255);
    b.u8(0).u8(0).u8(1).u32(NONE);               // type, container kind, status, no container
    b.text("Drifters").u8(0).text("").u8(0);
    return b.identity(table_index, unique_id).bytes;
}

// A people file of one youth player (kind 8): his stored-person part, whose
// random seed is one word, and his person part.
BYTES one_youth_people_file()
{
    BYTE_BUILDER file;
    file.append(file_header(299)).u32(1).u32(0).u32(0).u32(0);
    file.u32(0).u8(8).append(stored_person_part_bytes()).u16(0x0004).identity(0, 77);
    file.u32(0).u32(0).u32(0).u32(0);
    return file.u32(0).bytes;
}

TEST_F(DATABASE_FILES_TEST, a_hand_written_folder_with_a_team_and_a_person_loads_and_saves_back_byte_for_byte)
{
    MAIN_FILE main_file = small_server_file();
    main_file.tables["team"] = table_of({ new_team_record(0, 900) });
    const BYTES server = main_file.bytes();
    const BYTES people = one_youth_people_file();
    write_folder(server);
    scratch.write("people_db.dat", people);
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    ASSERT_EQ(database.get_team_table()->get_count(), 1);
    EXPECT_EQ(database.get_team_table()->get_record(0)->get_unique_id(), 900);
    ASSERT_EQ(database.get_person_table()->get_count(), 1);
    EXPECT_EQ(database.get_person_table()->get_record(0)->get_unique_id(), 77);

    for (const char* name : { "server_db.dat", "people_db.dat" })
        scratch.write(name, BYTES());
    ASSERT_TRUE(DATABASE_WRITER(database).save_folder(folder)) << error_text();
    EXPECT_EQ(scratch.read("server_db.dat"), server);
    EXPECT_EQ(scratch.read("people_db.dat"), people);
}

// A club-history line of the server file: class byte 0, no competition,
// the team's table index, the season, the five byte figures and the three
// 16-bit figures (all 0 here), then the identity.
BYTES club_history_record(uint32_t team_index, uint16_t season, uint32_t table_index, uint32_t unique_id)
{
    constexpr uint32_t NONE = 0xFFFFFFFF;
    BYTE_BUILDER b;
    b.u8(0).u32(NONE).u32(team_index).u16(season);
    b.u8(0).u8(0).u8(0).u8(0).u8(0).u16(0).u16(0).u16(0);
    return b.identity(table_index, unique_id).bytes;
}

// The club-history lines of a file: the team's table index and the season
// of each, in file order. A load puts them by team, then season, and lines
// of one team and season stay in the order the file gives them, so that a
// file in that order loads as it lies and saves back the same bytes, and a
// file out of it saves in the order its load of the saved file keeps. A
// sort that let level lines change places (as one of more than sixteen
// lines may) saved a file that loaded back otherwise. Each line's unique
// id falls with its place in the file, so that an order by id would show.
TEST_F(DATABASE_FILES_TEST, club_history_lines_of_one_team_and_season_keep_their_file_order_at_a_load)
{
    struct LINE {
        uint32_t team_index;
        uint16_t season;
    };
    // Six lines each of two teams and two seasons.
    std::vector<LINE> in_order;
    std::vector<LINE> interleaved;
    for (uint32_t team = 0; team < 2; ++team)
        for (uint16_t season = 2000; season <= 2001; ++season)
            for (int line = 0; line < 6; ++line)
                in_order.push_back({ team, season });
    for (int line = 0; line < 24; ++line)
        interleaved.push_back({ uint32_t(line % 2), uint16_t(2001 - line / 2 % 2) });
    struct CASE {
        const char* name;
        const std::vector<LINE>& lines;
        bool saves_as_it_lies;
    };
    const CASE cases[] = {
        { "a file in team-then-season order", in_order, true },
        { "a file of lines by season and team in turn", interleaved, false },
    };
    const uint32_t first_id = 2000;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTES> records;
        for (size_t place = 0; place < c.lines.size(); ++place)
            records.push_back(club_history_record(
                c.lines[place].team_index, c.lines[place].season, uint32_t(place), first_id - uint32_t(place)));
        BYTE_BUILDER history_table;
        history_table.u32(uint32_t(records.size()));
        for (const BYTES& record : records)
            history_table.append(record);
        MAIN_FILE main_file = small_server_file();
        main_file.tables["team"] = table_of({ new_team_record(0, 900), new_team_record(1, 901) });
        main_file.tables["starting_club_history"] = history_table.bytes;
        const BYTES server = main_file.bytes();
        write_folder(server);
        DATABASE loaded;
        loaded.create_tables();
        FOLDER folder = scratch.folder();
        ASSERT_TRUE(DATABASE_READER(loaded).load_folder(folder, true)) << loaded.get_file_error().describe().to_utf8();

        // Team by team, season by season, each line where the file has it
        // among the lines of its team and season.
        std::vector<int32_t> expected;
        for (uint32_t team = 0; team < 2; ++team)
            for (uint16_t season = 2000; season <= 2001; ++season)
                for (size_t place = 0; place < c.lines.size(); ++place)
                    if (c.lines[place].team_index == team && c.lines[place].season == season)
                        expected.push_back(int32_t(first_id - uint32_t(place)));
        const DATABASE_TABLE_BASE& histories = *loaded.get_starting_club_history_table();
        EXPECT_EQ(ids_of(histories), expected);
        EXPECT_TRUE(indices_match_positions(histories));

        ASSERT_TRUE(DATABASE_WRITER(loaded).save_main_file(folder, true))
            << loaded.get_file_error().describe().to_utf8();
        const BYTES saved = scratch.read("server_db.dat");
        if (c.saves_as_it_lies)
            EXPECT_EQ(saved, server);
        DATABASE again;
        again.create_tables();
        ASSERT_TRUE(DATABASE_READER(again).load_folder(folder, true)) << again.get_file_error().describe().to_utf8();
        EXPECT_EQ(ids_of(*again.get_starting_club_history_table()), expected);
        ASSERT_TRUE(DATABASE_WRITER(again).save_main_file(folder, true)) << again.get_file_error().describe().to_utf8();
        EXPECT_EQ(scratch.read("server_db.dat"), saved) << "the saved file loads and saves back the same bytes";
    }
}

// [SECTION] The files beside the main file

// A playing-history index as the format gives it: u32 entry count, then
// the words after it (per entry u32 person id, u32 value).
BYTES index_file(uint32_t count, std::initializer_list<uint32_t> words)
{
    BYTE_BUILDER file;
    file.append(file_header(299)).u32(count);
    for (const uint32_t word : words)
        file.u32(word);
    return file.bytes;
}

// Every file of a folder by name.
std::map<std::string, BYTES> files_of(const SCRATCH_FOLDER& folder)
{
    std::map<std::string, BYTES> files;
    for (const std::string& name : folder.names())
        files[name] = folder.read(name);
    return files;
}

// An index the load could not read whole (its count zeroed or too small
// for the entries after it, the file cut short, its header damaged) keeps
// the entries it holds whole and says so; a save into its folder, under
// any path to it, leaves the file byte for byte, whatever the list holds,
// and a save into another folder takes the entries read.
TEST_F(DATABASE_FILES_TEST, an_index_not_read_whole_is_left_byte_for_byte_by_a_save_into_its_folder)
{
    const std::string kept_here = " A save into this folder leaves the file as it is, and one into another folder ";
    BYTES wrong_type = index_file(2, { 3, 0xAA, 10, 0xBB });
    wrong_type[2] = 'x';
    const BYTES whole_count = index_file(2, { 3, 0xAA, 10, 0xBB });
    struct CASE {
        const char* what;
        BYTES index;
        std::string warning;
        // What a save into another folder writes; empty for no file.
        BYTES elsewhere;
    };
    const CASE cases[] = {
        { "its count zeroed, the entries whole after it", index_file(0, { 3, 0xAA, 10, 0xBB }),
            "pl_hist_index.dat is damaged: its count of 0 playing-history entries leaves 16 bytes after them." + kept_here
                + "takes none of its entries.",
            {} },
        { "a count of one before two entries", index_file(1, { 3, 0xAA, 10, 0xBB }),
            "pl_hist_index.dat is damaged: its count of 1 playing-history entries leaves 8 bytes after them." + kept_here
                + "takes the 1 read.",
            index_file(1, { 3, 0xAA }) },
        { "cut inside its second entry", BYTES(whole_count.begin(), whole_count.end() - 3),
            "pl_hist_index.dat is cut short: 1 of its 2 playing-history entries could be read." + kept_here
                + "takes the 1 read.",
            index_file(1, { 3, 0xAA }) },
        { "cut before its count", BYTES(whole_count.begin(), whole_count.begin() + 11),
            "pl_hist_index.dat is cut short before its entry count: none of its playing-history entries could be "
            "read."
                + kept_here + "takes none of its entries.",
            {} },
        // The program opens no folder for editing with it, nor saves from
        // it (check_database_files), and the warning says so; the file
        // layer keeps it all the same.
        { "a byte of its header damaged", wrong_type,
            "pl_hist_index.dat cannot be read (the file's header names another type of file): none of its "
            "playing-history entries could be read. Until the file is mended or removed, the folder is not opened "
            "for editing, and the database is not saved from it into any folder.",
            {} },
    };
    write_folder(small_server_file().bytes());
    std::filesystem::create_directory_symlink(scratch.path, scratch.path + "_link");
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        DATABASE loaded;
        load_and_save_in_place(loaded, "pl_hist_index.dat", c.index, c.warning, scratch.path + "_link");
        if (HasFatalFailure())
            return;
        SCRATCH_FOLDER other;
        FOLDER other_folder = other.folder();
        ASSERT_TRUE(DATABASE_WRITER(loaded).save_folder(other_folder)) << loaded.get_file_error().describe().to_utf8();
        EXPECT_EQ(other.exists("pl_hist_index.dat"), !c.elsewhere.empty());
        if (!c.elsewhere.empty()) {
            EXPECT_EQ(other.read("pl_hist_index.dat"), c.elsewhere);
        }
    }
    std::filesystem::remove(scratch.path + "_link");
}

// A language file that lists no language is the folder's language file all
// the same: a save writes it as the count 0 alone, so that the folder it
// saves into loads.
TEST_F(DATABASE_FILES_TEST, a_language_file_that_lists_no_language_saves_as_the_count_0_and_loads)
{
    write_folder(small_server_file().bytes());
    // The header, then the language count 0 and no directory.
    const BYTES no_language = { 0x02, 0x01, 0x74, 0x61, 0x64, 0x2E, 0x2B, 0x01, 0x00, 0x00 };
    scratch.write("lang_db.dat", no_language);
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    EXPECT_TRUE(database.has_language_list());
    EXPECT_EQ(database.get_language_count(), 0);
    EXPECT_TRUE(database.get_load_warnings().empty()) << "the file was read whole";

    SCRATCH_FOLDER other;
    FOLDER other_folder = other.folder();
    ASSERT_TRUE(DATABASE_WRITER(database).save_folder(other_folder)) << error_text();
    EXPECT_EQ(other.read("lang_db.dat"), no_language);
    DATABASE again;
    again.create_tables();
    EXPECT_TRUE(DATABASE_READER(again).load_folder(other_folder, true)) << again.get_file_error().describe().to_utf8();
    ASSERT_TRUE(DATABASE_WRITER(database).save_folder(folder)) << error_text();
    EXPECT_EQ(scratch.read("lang_db.dat"), no_language);
}

// A language block whose city list renames one city (name, gender,
// citizens' name, gender) and whose eleven other lists are empty.
BYTES city_renaming_block(uint32_t city_id, const char* name)
{
    BYTE_BUILDER block;
    block.u32(1).u32(city_id).text(name).u8(0).text("").u8(1);
    for (int list = 0; list < 11; ++list)
        block.u32(0);
    return block.bytes;
}

// A language file as the format gives it: the count, the directory
// (unique id, offset of the block counted from the end of the header) and
// the blocks in directory order.
BYTES language_file_of(const std::vector<std::pair<uint32_t, BYTES>>& blocks)
{
    BYTE_BUILDER file;
    file.append(file_header(299)).u8(uint32_t(blocks.size()));
    uint32_t offset = uint32_t(1 + 8 * blocks.size());
    for (const auto& [language_id, block] : blocks) {
        file.u32(language_id).u32(offset);
        offset += uint32_t(block.size());
    }
    for (const auto& [language_id, block] : blocks)
        file.append(block);
    return file.bytes;
}

// A language file the load could not read whole (its count zeroed or cut
// to one of three, ids of languages the database lacks, a block placed
// beyond the end, bytes after the last block, a language whose entry is in
// doubt) loads with a warning naming it and the languages whose names it
// could not read; a language in doubt is never made current. A save into
// its folder, by any path to it, leaves the file byte for byte; a save
// into another folder writes the languages read, and that folder loads
// whole.
TEST_F(DATABASE_FILES_TEST, a_language_file_not_read_whole_is_left_byte_for_byte_by_a_save_into_its_folder)
{
    MAIN_FILE main_file = small_server_file();
    main_file.tables["language"] = table_of({ language_record("English", 0xFFFFFFFF, 0, 8),
        language_record("Deutsch", 0xFFFFFFFF, 1, 3), language_record("Cymraeg", 0xFFFFFFFF, 2, 20) });
    // The city English names: the main file holds its citizens' name, the
    // English block its name and an empty citizens' name.
    CITY kettering;
    kettering.set_unique_id(501);
    kettering.set_table_index(0);
    kettering.set_citizen_name(STRING("Ketteringers"));
    main_file.tables["city"] = table_of({ written_bytes(kettering, true, CLASS_BYTE_USE::WRITTEN) });
    write_folder(main_file.bytes());
    const BYTES english = city_renaming_block(501, "Ashby");
    const BYTES german = city_renaming_block(502, "Eschenbach");
    const BYTES welsh = city_renaming_block(503, "Onnen");
    const BYTES whole = language_file_of({ { 8, english }, { 3, german }, { 20, welsh } });
    // The count is the byte after the 9 of the header; each directory
    // entry 8 bytes after it, its offset the entry's second word.
    constexpr size_t COUNT_AT = 9;
    BYTES count_zeroed = whole;
    count_zeroed[COUNT_AT] = 0;
    BYTES one_of_three = whole;
    one_of_three[COUNT_AT] = 1;
    BYTES bytes_after = whole;
    bytes_after.insert(bytes_after.end(), { 1, 2, 3 });
    // Each entry's offset is the entry's second word.
    constexpr size_t FIRST_OFFSET_AT = COUNT_AT + 1 + 4;
    const uint32_t english_at = 1 + 3 * 8;
    const uint32_t german_at = english_at + uint32_t(english.size());
    const std::string kept = ". A save into this folder keeps the file as it is; one into another folder has ";
    const std::string english_in_doubt
        = " (the file does not tell where those in English lie, so the database keeps the names its main file gives)";
    const std::string in_doubt = " (the file does not tell where they lie, so the database keeps the names its main "
                                 "file gives)";
    struct CASE {
        const char* what;
        BYTES file;
        std::string warning;
        // What a save into another folder writes.
        BYTES elsewhere;
        // Whether the names in English, the language of id 8, are taken:
        // its block names city 501 anew.
        bool english_taken;
    };
    const CASE cases[] = {
        { "its count zeroed", count_zeroed,
            "lang_db.dat is not read whole: the names in English, Deutsch and Cymraeg could not be read" + kept
                + "the names of no language.",
            language_file_of({}), false },
        { "a count of 1 of its 3 languages", one_of_three,
            "lang_db.dat is not read whole: the names in Deutsch and Cymraeg could not be read" + kept
                + "the names in English only.",
            language_file_of({ { 8, english } }), true },
        { "ids of languages the database lacks", with_words_written(whole, COUNT_AT + 1, 8, { 901, 902, 903 }),
            "lang_db.dat is not read whole: the names in English, Deutsch and Cymraeg could not be read, and those of "
            "3 languages the database does not hold (ids 901, 902 and 903) were passed over"
                + kept + "the names of no language.",
            language_file_of({}), false },
        { "a block beyond the end of the file", with_words_written(whole, FIRST_OFFSET_AT + 16, 8, { 0xFFFFFFFF }),
            "lang_db.dat is not read whole: the names in Cymraeg could not be read" + kept
                + "the names in English and Deutsch only.",
            language_file_of({ { 8, english }, { 3, german } }), true },
        { "bytes after its last block", bytes_after,
            "lang_db.dat is not read whole: part of it holds no language's names and was not read" + kept
                + "the names in English, Deutsch and Cymraeg only.",
            whole, true },
        { "the current language named twice", with_words_written(whole, COUNT_AT + 1 + 8, 8, { 8 }),
            "lang_db.dat is not read whole: the names in English and Deutsch could not be read" + english_in_doubt
                + kept + "the names in Cymraeg only.",
            language_file_of({ { 20, welsh } }), false },
        { "two entries at one block", with_words_written(whole, FIRST_OFFSET_AT, 8, { german_at }),
            "lang_db.dat is not read whole: the names in English and Deutsch could not be read" + in_doubt + kept
                + "the names in Cymraeg only.",
            language_file_of({ { 20, welsh } }), false },
        { "a block starting inside another's", with_words_written(whole, FIRST_OFFSET_AT + 8, 8, { english_at + 4 }),
            "lang_db.dat is not read whole: the names in English and Deutsch could not be read" + in_doubt + kept
                + "the names in Cymraeg only.",
            language_file_of({ { 20, welsh } }), false },
        { "a block starting inside the directory", with_words_written(whole, FIRST_OFFSET_AT + 16, 8, { 9 }),
            "lang_db.dat is not read whole: the names in Cymraeg could not be read" + in_doubt + kept
                + "the names in English and Deutsch only.",
            language_file_of({ { 8, english }, { 3, german } }), true },
        { "blocks out of the directory's order", with_words_written(whole, FIRST_OFFSET_AT, 8, { german_at, english_at }),
            "lang_db.dat is not read whole: the names in English and Deutsch could not be read" + in_doubt + kept
                + "the names in Cymraeg only.",
            language_file_of({ { 20, welsh } }), false },
        { "a block of a language the database lacks inside the current language's",
            with_words_written(whole, COUNT_AT + 1 + 8, 4, { 904, english_at + 4 }),
            "lang_db.dat is not read whole: the names in English and Deutsch could not be read" + english_in_doubt
                + ", and those of a language the database does not hold (id 904) were passed over" + kept
                + "the names in Cymraeg only.",
            language_file_of({ { 20, welsh } }), false },
    };
    std::filesystem::create_directory_symlink(scratch.path, scratch.path + "_link");
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        DATABASE loaded;
        {
            // As loaded from the main file written anew: a save of an
            // earlier case wrote the names it took.
            write_folder(main_file.bytes());
            scratch.write("lang_db.dat", c.file);
            FOLDER folder = scratch.folder();
            DATABASE probed;
            probed.create_tables();
            ASSERT_TRUE(DATABASE_READER(probed).load_folder(folder, true))
                << probed.get_file_error().describe().to_utf8();
            const CITY* city = record_as<CITY>(probed.get_city_table()->find(501));
            ASSERT_NE(city, nullptr);
            EXPECT_EQ(city->get_name().to_utf8() + "/" + city->get_citizen_name().to_utf8(),
                c.english_taken ? "Ashby/" : "/Ketteringers");
        }
        load_and_save_in_place(loaded, "lang_db.dat", c.file, c.warning, scratch.path + "_link");
        if (HasFatalFailure())
            return;
        SCRATCH_FOLDER other;
        FOLDER other_folder = other.folder();
        ASSERT_TRUE(DATABASE_WRITER(loaded).save_folder(other_folder)) << loaded.get_file_error().describe().to_utf8();
        EXPECT_EQ(other.read("lang_db.dat"), c.elsewhere);
        DATABASE again;
        again.create_tables();
        ASSERT_TRUE(DATABASE_READER(again).load_folder(other_folder, true))
            << again.get_file_error().describe().to_utf8();
        EXPECT_TRUE(again.get_load_warnings().empty()) << again.get_load_warnings()[0].to_utf8();
        EXPECT_EQ(again.get_language_count(), loaded.get_language_count());
    }
    std::filesystem::remove(scratch.path + "_link");
}

// The folder's files as a test compares them: each file's bytes; for a
// file too large to read in a test (sparse, of gigabytes), its first bytes,
// its size and the entry it is, which a replacement changes.
std::map<std::string, std::string> files_as_they_lie(const SCRATCH_FOLDER& folder)
{
    constexpr std::streamsize READ_WHOLE_UP_TO = 1 << 20;
    std::map<std::string, std::string> files;
    for (const std::string& name : folder.names()) {
        struct stat status {};
        EXPECT_EQ(stat(folder.native(name).c_str(), &status), 0) << name;
        std::ifstream in(folder.native(name), std::ios::binary);
        std::string head(size_t(std::min<std::streamsize>(status.st_size, READ_WHOLE_UP_TO)), '\0');
        in.read(head.data(), std::streamsize(head.size()));
        if (status.st_size > READ_WHOLE_UP_TO)
            head += " ... " + std::to_string(status.st_size) + " bytes, entry " + std::to_string(status.st_ino);
        files[name] = head;
    }
    return files;
}

// A main file or a people file with bytes after its last item (a later
// version's blocks, say, or a file grown past 2 GiB), and a client file
// with bytes after its closing word in a folder without a server file,
// load with a warning naming them. The files must agree with each other,
// so none can stay while the others are written: a save into their
// folder, by any path to it, is refused, naming the file, and leaves every
// file of the folder as it was; a save into another folder writes what was
// read, and that folder loads whole.
TEST_F(DATABASE_FILES_TEST, bytes_after_the_last_item_of_a_main_or_people_file_refuse_a_save_into_its_folder)
{
    MAIN_FILE client = small_server_file();
    client.server = false;
    // Past what a 32-bit size or offset holds: the sample's bytes, then a
    // hole of zeros that costs no disk.
    constexpr int64_t THREE_GIB = int64_t(3) << 30;
    struct CASE {
        const char* file;
        BYTES whole;
        // The folder holds the server file; else the client file alone.
        bool server;
        // The file's size with what follows its last item: 5 bytes, or
        // zeros up to it.
        int64_t size;
    };
    const CASE cases[] = {
        { "server_db.dat", small_server_file().bytes(), true, 0 },
        { "people_db.dat", empty_people_file(299), true, 0 },
        { "client_db.dat", client.bytes(), false, 0 },
        { "server_db.dat", small_server_file().bytes(), true, THREE_GIB },
        { "people_db.dat", empty_people_file(299), true, THREE_GIB },
        { "client_db.dat", client.bytes(), false, THREE_GIB },
    };
    std::filesystem::create_directory_symlink(scratch.path, scratch.path + "_link");
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.size > 0 ? ", 3 GiB" : ", 5 bytes more"));
        for (const std::string& name : scratch.names())
            if (name.find(".dat") != std::string::npos)
                std::filesystem::remove(scratch.native(name));
        write_folder((c.server ? small_server_file() : client).bytes(), c.server);
        BYTES longer = c.whole;
        if (c.size == 0)
            longer.insert(longer.end(), { 0xAB, 0xCD, 0xEF, 0x01, 0x02 });
        scratch.write(c.file, longer);
        if (c.size > 0)
            std::filesystem::resize_file(scratch.native(c.file), uintmax_t(c.size));
        const std::string after = std::to_string(c.size > 0 ? c.size - int64_t(c.whole.size()) : 5);
        FOLDER folder = scratch.folder();
        DATABASE loaded;
        loaded.create_tables();
        ASSERT_TRUE(DATABASE_READER(loaded).load_folder(folder, c.server))
            << loaded.get_file_error().describe().to_utf8();
        ASSERT_EQ(loaded.get_load_warnings().size(), 1u);
        EXPECT_EQ(loaded.get_load_warnings()[0].to_utf8(),
            std::string(c.file) + " is not read whole: " + after
                + " bytes after its last item were not read. A save into this folder is refused, as it would lose "
                  "them, and one into another folder writes what was read.");

        const std::map<std::string, std::string> before = files_as_they_lie(scratch);
        const std::string refusal = std::string(c.file) + ": the load did not read the file whole (" + after
            + " bytes after its last item were not read), and a save into its folder would lose what it did not "
              "read: save the database into another folder";
        FOLDER by_link(STRING((scratch.path + "_link/").c_str()));
        for (FOLDER* into : { &folder, &by_link }) {
            EXPECT_FALSE(DATABASE_WRITER(loaded).save_folder(*into));
            EXPECT_EQ(loaded.get_file_error().describe().to_utf8(), refusal);
            EXPECT_EQ(files_as_they_lie(scratch), before);
        }
        // The file saved alone is refused the same.
        if (std::string(c.file) == "people_db.dat")
            EXPECT_FALSE(PEOPLE_FILE_WRITER(loaded).save(folder));
        else
            EXPECT_FALSE(DATABASE_WRITER(loaded).save_main_file(folder, c.server));
        EXPECT_EQ(loaded.get_file_error().describe().to_utf8(), refusal);
        EXPECT_EQ(files_as_they_lie(scratch), before);

        SCRATCH_FOLDER other;
        FOLDER other_folder = other.folder();
        ASSERT_TRUE(DATABASE_WRITER(loaded).save_folder(other_folder)) << loaded.get_file_error().describe().to_utf8();
        EXPECT_EQ(other.read(c.file), c.whole);
        DATABASE again;
        again.create_tables();
        ASSERT_TRUE(DATABASE_READER(again).load_folder(other_folder, true))
            << again.get_file_error().describe().to_utf8();
        EXPECT_TRUE(again.get_load_warnings().empty());
        // And the folder saved into is the database's own now: a save there
        // writes.
        EXPECT_TRUE(DATABASE_WRITER(again).save_folder(other_folder)) << again.get_file_error().describe().to_utf8();
    }
    std::filesystem::remove(scratch.path + "_link");
}

// An index or a language file grown past 2 GiB (its bytes, then a hole of
// zeros up to 3 GiB) is read as any other with bytes after what it holds:
// the index keeps every entry its count names, the language file every
// block, each with the words of a file not read whole. A save into their
// folder leaves the file as it lies; one into another folder writes what
// was read.
TEST_F(DATABASE_FILES_TEST, an_index_or_a_language_file_past_2_gib_keeps_its_entries_and_the_rule_of_bytes_after)
{
    constexpr int64_t THREE_GIB = int64_t(3) << 30;
    const BYTES index = index_file(2, { 3, 0xAA, 10, 0xBB });
    struct CASE {
        const char* file;
        BYTES whole;
        std::string warning;
    };
    const CASE cases[] = {
        { "pl_hist_index.dat", index,
            "pl_hist_index.dat is damaged: its count of 2 playing-history entries leaves "
                + std::to_string(THREE_GIB - int64_t(index.size())) + " bytes after them. A save into this folder "
                + "leaves the file as it is, and one into another folder takes the 2 read." },
        { "lang_db.dat", language_file(),
            "lang_db.dat is not read whole: part of it holds no language's names and was not read. A save into this "
            "folder keeps the file as it is; one into another folder has the names in English only." },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.file);
        write_folder(small_server_file().bytes());
        scratch.write(c.file, c.whole);
        std::filesystem::resize_file(scratch.native(c.file), uintmax_t(THREE_GIB));
        FOLDER folder = scratch.folder();
        DATABASE loaded;
        loaded.create_tables();
        ASSERT_TRUE(DATABASE_READER(loaded).load_folder(folder, true)) << loaded.get_file_error().describe().to_utf8();
        ASSERT_EQ(loaded.get_load_warnings().size(), 1u);
        EXPECT_EQ(loaded.get_load_warnings()[0].to_utf8(), c.warning);

        const std::string big = files_as_they_lie(scratch)[c.file];
        ASSERT_TRUE(DATABASE_WRITER(loaded).save_folder(folder)) << loaded.get_file_error().describe().to_utf8();
        EXPECT_EQ(files_as_they_lie(scratch)[c.file], big) << "the file as it lies";
        SCRATCH_FOLDER other;
        FOLDER other_folder = other.folder();
        ASSERT_TRUE(DATABASE_WRITER(loaded).save_folder(other_folder)) << loaded.get_file_error().describe().to_utf8();
        EXPECT_EQ(other.read(c.file), c.whole);
        std::filesystem::remove(scratch.native(c.file));
    }
}

// A seek, a size or a position the system will not give, at any place a
// load or a save asks for one, fails it with the system's reason naming
// the file: the load leaves the database as it was, the save every old
// file. Past the last place, both run whole (the save writing the same
// bytes again).
TEST_F(DATABASE_FILES_TEST, a_seek_size_or_position_refused_at_any_place_fails_the_load_or_the_save_whole)
{
    write_folder(small_server_file().bytes());
    scratch.write("pl_hist_index.dat", index_file(2, { 3, 0xAA, 10, 0xBB }));
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, true)) << error_text();
    ASSERT_TRUE(DATABASE_WRITER(database).save_folder(folder)) << error_text();
    const std::map<std::string, BYTES> before = files_of(scratch);
    const int32_t sponsors = database.get_sponsor_table()->get_count();
    const std::string refused = "the system does not accept this request";
    struct FAULT {
        PLATFORM_FILE_FAULT fault;
        const char* name;
    };
    const FAULT faults[] = { { PLATFORM_FILE_FAULT::SEEK, "seek" }, { PLATFORM_FILE_FAULT::SIZE, "size" },
        { PLATFORM_FILE_FAULT::POSITION, "position" } };
    const char* const files[] = { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat",
        "pl_hist_index.dat" };
    int32_t places = 0;
    for (const char* file : files) {
        for (const FAULT& fault : faults) {
            // Each place in turn, until the load and the save ask no more.
            for (const bool saving : { false, true }) {
                for (int32_t place = 0;; ++place) {
                    SCOPED_TRACE(testing::Message() << file << ", " << fault.name << " " << place
                                                    << (saving ? " in the save" : " in the load"));
                    set_platform_file_fault(file, fault.fault, EINVAL, place, /*once=*/true);
                    const bool done = saving ? DATABASE_WRITER(database).save_folder(folder)
                                             : DATABASE_READER(database).load_folder(folder, true);
                    const bool met = !is_platform_file_fault_set();
                    set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
                    EXPECT_EQ(files_of(scratch), before);
                    EXPECT_EQ(database.get_sponsor_table()->get_count(), sponsors);
                    EXPECT_EQ(done, !met) << error_text();
                    if (!met)
                        break;
                    ++places;
                    EXPECT_NE(error_text().find(file), std::string::npos) << error_text();
                    EXPECT_NE(error_text().find(refused), std::string::npos) << error_text();
                    ASSERT_LT(place, 100) << "a place asked again and again";
                }
            }
        }
    }
    EXPECT_GT(places, 0);
}

// [SECTION] Tables and links

TEST_F(DATABASE_FILES_TEST, name_tables_take_the_plain_name_and_the_name_kinds)
{
    // A name body: text, u16 use count, u32 nation index, identity.
    const auto name_record = [](uint8_t class_byte, const char* text, uint32_t index, uint32_t unique_id) {
        return BYTE_BUILDER().u8(class_byte).text(text).u16(1).u32(0xFFFFFFFF).identity(index, unique_id).bytes;
    };
    BYTES_STREAM stream(table_of({ name_record(0, "Ada", 0, 3), name_record(13, "Bea", 1, 4) }));
    DATABASE_TABLE_BASE& names = *database.get_first_name_table();
    ASSERT_TRUE(DATABASE_READER(database).load_table(names, stream, true, false, "server_db.dat"));
    ASSERT_EQ(names.get_count(), 2);
    EXPECT_EQ(database.get_first_name_table()->get(0)->get_class_byte(), 0);
    EXPECT_EQ(database.get_first_name_table()->get(0)->get_record_type(), -1);
    EXPECT_EQ(database.get_first_name_table()->get(1)->get_class_byte(), 13);

    // A count of 0 reads nothing and leaves the table as it was.
    BYTES_STREAM empty(BYTE_BUILDER().u32(0).bytes);
    ASSERT_TRUE(DATABASE_READER(database).load_table(names, empty, true, false, "server_db.dat"));
    EXPECT_EQ(names.get_count(), 2);
    // A stream that ends after the count fails at the first class byte.
    BYTES_STREAM cut(BYTE_BUILDER().u32(1).bytes);
    EXPECT_FALSE(
        DATABASE_READER(database).load_table(*database.get_sponsor_table(), cut, true, false, "server_db.dat"));
    EXPECT_EQ(database.get_file_error().record, 0);
}

TEST_F(DATABASE_FILES_TEST, the_player_list_takes_class_bytes_0_and_2_into_its_own_table)
{
    // A player as its class writes it (class byte 2), once as written and
    // once under class byte 0.
    DATABASE_RECORD* written = create_person(2);
    ASSERT_NE(written, nullptr);
    written->set_unique_id(70);
    written->set_table_index(0);
    BYTES_STREAM out;
    ASSERT_TRUE(write_record(*written, out, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
    delete written;
    ASSERT_EQ(out.bytes.at(0), 2);
    database.set_file_version(299);
    BYTES as_zero = out.bytes;
    as_zero[0] = 0;
    BYTES_STREAM in(table_of({ out.bytes, as_zero }));
    DATABASE_TABLE_BASE& players = *database.get_actual_player_table();
    ASSERT_TRUE(DATABASE_READER(database).load_table(players, in, true, false, "server_db.dat")) << error_text();
    ASSERT_EQ(players.get_count(), 2);
    EXPECT_TRUE(indices_match_positions(players));
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_NE(dynamic_cast<ACTUAL_PLAYER*>(players.get_record(i)), nullptr);
    EXPECT_EQ(database.get_person_table()->get_count(), 0) << "the player list is not the person table";

    // Written back, both carry class byte 2.
    BYTES_STREAM again;
    ASSERT_TRUE(DATABASE_WRITER::write_records(players, again, true));
    BYTES expected = table_of({ out.bytes, out.bytes });
    // The second player stands at index 1.
    expected[4 + out.bytes.size() * 2 - 8] = 1;
    EXPECT_EQ(again.bytes, expected);

    // Any other class byte is refused, and nothing is left behind.
    BYTES other = out.bytes;
    other[0] = 1;
    BYTES_STREAM refused(table_of({ other }));
    database.clear_file_error();
    EXPECT_FALSE(DATABASE_READER(database).load_table(players, refused, true, false, "server_db.dat"));
    EXPECT_EQ(text_of(database.get_file_error().table), u"actual_player");
}

TEST(COMMON_NAME_LINK_LIST_TEST, reading_drops_links_to_none_and_linking_drops_repeats)
{
    DATABASE database;
    database.create_tables();
    // Links of 9 bytes: name index, first-name flag, common-name index.
    BYTES block = BYTE_BUILDER()
                      .u32(5)
                      .u32(0)
                      .u8(1)
                      .u32(1) // (0, 1)
                      .u32(0)
                      .u8(1)
                      .u32(1) // (0, 1) again
                      .u32(0xFFFFFFFF)
                      .u8(1)
                      .u32(1) // no name
                      .u32(0)
                      .u8(1)
                      .u32(2) // (0, 2)
                      .u32(0)
                      .u8(0)
                      .u32(0xFFFFFFFF) // no common name
                      .bytes;
    COMMON_NAME_LINK_LIST links;
    BYTES_STREAM stream(block);
    ASSERT_TRUE(links.read_block(stream, int64_t(block.size()) - 0));
    EXPECT_EQ(links.get_count(), 3);
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    links.link_references(&database);
    EXPECT_EQ(links.get_count(), 2);

    // A count the rest of the file cannot hold is refused before reading.
    COMMON_NAME_LINK_LIST refused;
    BYTES_STREAM short_stream(BYTE_BUILDER().u32(3).u32(0).u8(1).u32(1).bytes);
    EXPECT_FALSE(refused.read_block(short_stream, 13));
    EXPECT_EQ(refused.get_count(), 0);
}

} // namespace

// The people file's pass links the main file's records again, for their
// references to persons: a bad one is named with the file the record is
// stored in, as a bad reference the main file's own pass meets is.
TEST(SAMPLE_FOLDER_LINKS, a_bad_reference_names_the_file_its_record_is_stored_in)
{
    SCRATCH_FOLDER scratch;
    for (const auto& entry : std::filesystem::directory_iterator(SAMPLE_DATABASE_FOLDER))
        std::filesystem::copy_file(entry.path(), scratch.native(entry.path().filename().string()));
    DATABASE database;
    database.create_tables();
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(DATABASE_READER(database).load_folder(folder, /*server=*/true))
        << database.get_file_error().describe().to_utf8();
    CLUB* club = database.get_club_table()->get(0);
    ASSERT_NE(club, nullptr);
    ASSERT_GE(database.get_person_table()->get_count(), 2);

    // Where the club's chairman and nation stand in the file: the club's
    // bytes as stored, and the four that change with each.
    const BYTES stored = written_bytes(*club);
    const BYTES server = scratch.read("server_db.dat");
    const auto found = std::search(server.begin(), server.end(), stored.begin(), stored.end());
    ASSERT_NE(found, server.end()) << "the club's bytes are in the file";
    ASSERT_EQ(std::search(found + 1, server.end(), stored.begin(), stored.end()), server.end());
    const size_t club_offset = size_t(found - server.begin());
    const auto place_of_change = [&](auto change) {
        change();
        const BYTES changed = written_bytes(*club);
        EXPECT_EQ(changed.size(), stored.size());
        size_t first = 0;
        while (first < stored.size() && stored[first] == changed[first])
            ++first;
        return first;
    };
    PERSON* chairman = club->get_chairman();
    const size_t chairman_at = place_of_change([&] {
        club->set_chairman(database.get_person_table()->get(chairman == database.get_person_table()->get(0) ? 1 : 0));
    });
    club->set_chairman(chairman);
    NATION* nation = club->get_nation();
    const size_t nation_at = place_of_change([&] {
        club->set_nation(database.get_nation_table()->get(nation == database.get_nation_table()->get(0) ? 1 : 0));
    });
    club->set_nation(nation);

    struct CASE {
        const char* what;
        size_t at;
    };
    const CASE cases[] = {
        { "a chairman, linked in the people file's pass", chairman_at },
        { "a nation, linked in the main file's pass", nation_at },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        BYTES damaged = server;
        for (size_t i = 0; i < 4; ++i)
            damaged[club_offset + c.at + i] = uint8_t(0x00FFFFFF >> (8 * i));
        scratch.write("server_db.dat", damaged);
        DATABASE other;
        other.create_tables();
        EXPECT_FALSE(DATABASE_READER(other).load_folder(folder, /*server=*/true));
        const DATABASE_FILE_ERROR& error = other.get_file_error();
        EXPECT_EQ(error.file.to_utf8(), "server_db.dat") << error.describe().to_utf8();
        EXPECT_EQ(error.table.to_utf8(), "club");
        EXPECT_EQ(error.record, 0);
    }
}
