#include "database/code/records/people/actual_player.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/records/world/common_name_link_list.h"
#include "database/code/database.h"
#include "database/code/files/database_file_error.h"
#include "database/code/files/histories.h"
#include "database/code/records/people/light_person_kinds.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/people/person_relationships.h"
#include "database/code/records/people/relationship.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/files/people_file.h"
#include "tqos/system/file_stream.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string text_utf8(const STRING& text)
{
    return utf16_to_utf8(wide_text(text));
}

// The versioned header of a ".dat" file.
BYTES dat_header(uint16_t version)
{
    return BYTE_BUILDER().u8(2).u8(1).u8('t').u8('a').u8('d').u8('.').u16(version).u8(0).bytes;
}

// A placeholder member of staff (kind 6): its table index, the kind, then
// the person part: flags (one byte before version 241), the identity.
BYTES placeholder_entry(uint16_t version, uint32_t table_index, uint32_t unique_id)
{
    BYTE_BUILDER bytes;
    bytes.u32(table_index).u8(6);
    if (version < 241)
        bytes.u8(0);
    else
        bytes.u16(0);
    return bytes.identity(table_index, unique_id).bytes;
}

// A person-data record: class byte 0, eight signed bytes, the identity.
BYTES person_data_record(uint32_t table_index, uint32_t unique_id)
{
    return BYTE_BUILDER().u8(0).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7).u8(8).identity(table_index, unique_id).bytes;
}

// A playing history: class byte 0, person index, year, team index, three
// bytes, value, sequence, the identity.
BYTES playing_history_record(uint32_t person_index, uint32_t table_index, uint32_t unique_id)
{
    return BYTE_BUILDER()
        .u8(0)
        .u32(person_index)
        .u16(2003)
        .u32(0xFFFFFFFF)
        .u8(1)
        .u8(2)
        .u8(3)
        .i32(40)
        .u8(0)
        .identity(table_index, unique_id)
        .bytes;
}

struct PERSON_ENTRY {
    uint32_t table_index;
    uint32_t unique_id;
};

struct HISTORY_ENTRY {
    uint32_t person_index;
    uint32_t unique_id;
};

// A people file as the format tables give it: the four counts, the person
// entries in the order given, one person-data record, two empty sections,
// the histories and (from version 225) the checksum word.
BYTES people_file(uint16_t version, const std::vector<PERSON_ENTRY>& persons, const std::vector<HISTORY_ENTRY>& histories)
{
    BYTE_BUILDER bytes;
    bytes.append(dat_header(version)).u32(uint32_t(persons.size())).u32(1).u32(0).u32(0);
    for (const PERSON_ENTRY& person : persons)
        bytes.append(placeholder_entry(version, person.table_index, person.unique_id));
    bytes.u32(1).append(person_data_record(0, 500)).u32(0).u32(0);
    bytes.u32(uint32_t(histories.size()));
    for (size_t i = 0; i < histories.size(); ++i)
        bytes.append(playing_history_record(histories[i].person_index, uint32_t(i), histories[i].unique_id));
    if (version >= 225)
        bytes.u32(0);
    return bytes.bytes;
}

// The offset of the first person entry: the header and the four counts.
constexpr int32_t FIRST_ENTRY_OFFSET = 9 + 16;

class PEOPLE_FILE_TEST : public ::testing::Test {
protected:
    void SetUp() override { database = make_database(299); }

    static std::unique_ptr<DATABASE> make_database(uint16_t version)
    {
        auto made = std::make_unique<DATABASE>();
        made->create_tables();
        made->set_file_version(version);
        return made;
    }

    bool load(DATABASE& into, const BYTES& bytes)
    {
        scratch.write("people_db.dat", bytes);
        FOLDER folder = scratch.folder();
        return PEOPLE_FILE_READER(into).load(folder, 0, /*apply_edits=*/false, nullptr);
    }

    static bool person_tables_empty(const DATABASE& db)
    {
        return db.get_person_table()->get_count() == 0 && db.get_person_data_table()->get_count() == 0
            && db.get_playing_data_table()->get_count() == 0 && db.get_non_playing_data_table()->get_count() == 0
            && db.get_playing_history_table()->get_count() == 0;
    }

    SCRATCH_FOLDER scratch;
    std::unique_ptr<DATABASE> database;
};

TEST_F(PEOPLE_FILE_TEST, hand_written_file_places_every_person_at_its_stored_index)
{
    for (uint16_t version : { uint16_t(224), uint16_t(240), uint16_t(299) }) {
        std::unique_ptr<DATABASE> db = make_database(version);
        // Stored out of order: the table index places each person.
        const BYTES bytes = people_file(version, { { 2, 30 }, { 0, 10 }, { 1, 20 } }, { { 1, 700 }, { 0, 701 } });
        ASSERT_TRUE(load(*db, bytes)) << version << ": " << text_utf8(db->get_file_error().describe());
        EXPECT_EQ(ids_of(*db->get_person_table()), (std::vector<int32_t> { 10, 20, 30 })) << version;
        EXPECT_TRUE(indices_match_positions(*db->get_person_table()));
        EXPECT_EQ(ids_of(*db->get_person_data_table()), (std::vector<int32_t> { 500 }));
        ASSERT_EQ(db->get_playing_history_table()->get_count(), 2);
        const PLAYING_HISTORY* history = db->get_playing_history_table()->get(0);
        EXPECT_EQ(history->get_person(), db->get_person_table()->get_record(1));
        EXPECT_EQ(history->year, 2003);
        EXPECT_EQ(db->get_playing_history_table()->get(1)->get_person(), db->get_person_table()->get_record(0));
        EXPECT_EQ(db->get_file_version(), 299) << version;
        EXPECT_FALSE(db->get_file_error().is_set());
    }
}

int progress_calls = 0;
void count_progress()
{
    ++progress_calls;
}

TEST_F(PEOPLE_FILE_TEST, progress_is_reported_after_each_step_and_per_thousand_persons)
{
    scratch.write("people_db.dat", people_file(299, { { 0, 10 }, { 1, 20 } }, {}));
    FOLDER folder = scratch.folder();
    progress_calls = 0;
    ASSERT_TRUE(PEOPLE_FILE_READER(*database).load(folder, 0, false, count_progress));
    // Person 0, then the person list, three sections, the histories, the
    // linking, the names, the language links, the league contracts, the
    // index and the edit files.
    EXPECT_EQ(progress_calls, 1 + 11);
}

TEST_F(PEOPLE_FILE_TEST, histories_without_their_person_are_dropped_and_the_table_closes_up)
{
    // Person index -1 (none), beyond the table, and an index in range.
    const BYTES bytes = people_file(299, { { 0, 10 }, { 1, 20 } }, { { 0xFFFFFFFF, 700 }, { 9, 701 }, { 1, 702 } });
    ASSERT_TRUE(load(*database, bytes)) << text_utf8(database->get_file_error().describe());
    EXPECT_EQ(ids_of(*database->get_playing_history_table()), (std::vector<int32_t> { 702 }));
    EXPECT_TRUE(indices_match_positions(*database->get_playing_history_table()));
    EXPECT_EQ(database->get_playing_history_table()->get(0)->get_person(), database->get_person_table()->get_record(1));
}

TEST_F(PEOPLE_FILE_TEST, load_then_save_writes_the_same_bytes)
{
    // Persons without nation or rating stand in unique-id order.
    const BYTES bytes = people_file(299, { { 0, 10 }, { 1, 20 }, { 2, 30 } }, { { 2, 700 }, { 0, 701 } });
    ASSERT_TRUE(load(*database, bytes)) << text_utf8(database->get_file_error().describe());
    SCRATCH_FOLDER out;
    FOLDER out_folder = out.folder();
    ASSERT_TRUE(PEOPLE_FILE_WRITER(*database).save(out_folder)) << text_utf8(database->get_file_error().describe());
    EXPECT_EQ(out.read("people_db.dat"), bytes);
    EXPECT_EQ(out.names(), (std::vector<std::string> { "people_db.dat" }));
}

TEST_F(PEOPLE_FILE_TEST, an_older_file_is_saved_at_the_newest_version)
{
    std::unique_ptr<DATABASE> old_database = make_database(224);
    ASSERT_TRUE(load(*old_database, people_file(224, { { 0, 10 } }, {})));
    SCRATCH_FOLDER out;
    FOLDER out_folder = out.folder();
    ASSERT_TRUE(PEOPLE_FILE_WRITER(*old_database).save(out_folder));
    EXPECT_EQ(out.read("people_db.dat"), people_file(299, { { 0, 10 } }, {}));
}

TEST_F(PEOPLE_FILE_TEST, a_version_other_than_the_main_files_is_refused)
{
    for (uint16_t version : { uint16_t(224), uint16_t(298), uint16_t(300) }) {
        std::unique_ptr<DATABASE> db = make_database(299);
        EXPECT_FALSE(load(*db, people_file(version, { { 0, 10 } }, {}))) << version;
        EXPECT_TRUE(person_tables_empty(*db));
        EXPECT_EQ(text_utf8(db->get_file_error().file), "people_db.dat");
        EXPECT_EQ(db->get_file_version(), 299);
    }
}

TEST_F(PEOPLE_FILE_TEST, a_missing_file_fails_and_names_the_file)
{
    FOLDER folder = scratch.folder();
    EXPECT_FALSE(PEOPLE_FILE_READER(*database).load(folder, 0, false, nullptr));
    EXPECT_EQ(text_utf8(database->get_file_error().file), "people_db.dat");
}

TEST_F(PEOPLE_FILE_TEST, reduced_loading_keeps_the_listed_person_and_drops_the_rest_with_their_records)
{
    // Placeholders without nation: only the one whose id the keep rules
    // list stays; the person-data record nobody kept needs goes, and so do
    // the histories of the persons left out.
    const BYTES bytes
        = people_file(299, { { 0, 10 }, { 1, 115551 }, { 2, 20 } }, { { 0, 700 }, { 1, 701 }, { 2, 702 } });
    scratch.write("people_db.dat", bytes);
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(PEOPLE_FILE_READER(*database).load(folder, 1, false, nullptr))
        << text_utf8(database->get_file_error().describe());
    EXPECT_EQ(ids_of(*database->get_person_table()), (std::vector<int32_t> { 115551 }));
    EXPECT_EQ(database->get_person_table()->get(0)->get_table_index(), 0);
    EXPECT_EQ(database->get_person_data_table()->get_count(), 0);
    EXPECT_EQ(ids_of(*database->get_playing_history_table()), (std::vector<int32_t> { 701 }));
    EXPECT_EQ(database->get_playing_history_table()->get(0)->get_person(), database->get_person_table()->get_record(0));
    EXPECT_EQ(database->get_file_version(), 299);

    // The same file read in full keeps all three.
    std::unique_ptr<DATABASE> full = make_database(299);
    ASSERT_TRUE(load(*full, bytes));
    EXPECT_EQ(ids_of(*full->get_person_table()), (std::vector<int32_t> { 10, 115551, 20 }));
}

TEST_F(PEOPLE_FILE_TEST, bad_person_entries_fail_with_their_table_index_and_offset)
{
    struct CASE {
        const char* what;
        BYTES entry;
        int32_t record;
    };
    const CASE cases[] = {
        { "kind 0", BYTE_BUILDER().u32(0).u8(0).u16(0).identity(0, 10).bytes, 0 },
        { "kind 10", BYTE_BUILDER().u32(1).u8(10).u16(0).identity(1, 10).bytes, 1 },
        { "kind 255", BYTE_BUILDER().u32(0).u8(255).u16(0).identity(0, 10).bytes, 0 },
        { "index beyond the person count", placeholder_entry(299, 5, 10), 5 },
        { "index all ones", placeholder_entry(299, 0xFFFFFFFF, 10), -1 },
    };
    for (const CASE& c : cases) {
        std::unique_ptr<DATABASE> db = make_database(299);
        BYTE_BUILDER bytes;
        bytes.append(dat_header(299)).u32(2).u32(0).u32(0).u32(0).append(c.entry).append(placeholder_entry(299, 1, 20));
        bytes.u32(0).u32(0).u32(0).u32(0).u32(0);
        EXPECT_FALSE(load(*db, bytes.bytes)) << c.what;
        EXPECT_TRUE(person_tables_empty(*db)) << c.what;
        const DATABASE_FILE_ERROR& error = db->get_file_error();
        EXPECT_EQ(text_utf8(error.file), "people_db.dat") << c.what;
        EXPECT_EQ(text_utf8(error.table), "PERSON") << c.what;
        EXPECT_EQ(error.record, c.record) << c.what;
        EXPECT_EQ(error.offset, FIRST_ENTRY_OFFSET) << c.what;
    }
}

TEST_F(PEOPLE_FILE_TEST, two_entries_at_one_index_fail)
{
    BYTE_BUILDER bytes;
    bytes.append(dat_header(299)).u32(2).u32(0).u32(0).u32(0);
    bytes.append(placeholder_entry(299, 1, 10)).append(placeholder_entry(299, 1, 20));
    bytes.u32(0).u32(0).u32(0).u32(0).u32(0);
    EXPECT_FALSE(load(*database, bytes.bytes));
    EXPECT_TRUE(person_tables_empty(*database));
    EXPECT_EQ(database->get_file_error().record, 1);
    EXPECT_EQ(database->get_file_error().offset, FIRST_ENTRY_OFFSET + int32_t(placeholder_entry(299, 1, 10).size()));
}

TEST_F(PEOPLE_FILE_TEST, counts_the_rest_of_the_file_cannot_hold_are_refused_before_anything_is_sized)
{
    struct CASE {
        const char* what;
        uint32_t counts[4];
    };
    const CASE cases[] = {
        { "persons", { 0x7FFFFFFF, 0, 0, 0 } },
        { "all ones", { 0xFFFFFFFF, 0, 0, 0 } },
        { "person data", { 0, 0x10000000, 0, 0 } },
        { "non-playing data", { 0, 0, 0, 0xFFFFFFFF } },
    };
    for (const CASE& c : cases) {
        std::unique_ptr<DATABASE> db = make_database(299);
        BYTE_BUILDER bytes;
        bytes.append(dat_header(299));
        for (uint32_t count : c.counts)
            bytes.u32(count);
        bytes.u32(0).u32(0).u32(0).u32(0).u32(0);
        EXPECT_FALSE(load(*db, bytes.bytes)) << c.what;
        EXPECT_TRUE(person_tables_empty(*db)) << c.what;
        EXPECT_EQ(db->get_file_error().offset, 9) << c.what;
    }
    // The history count, after everything else read.
    std::unique_ptr<DATABASE> db = make_database(299);
    BYTE_BUILDER bytes;
    bytes.append(dat_header(299)).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0x7FFFFFFF).u32(0);
    EXPECT_FALSE(load(*db, bytes.bytes));
    EXPECT_EQ(text_utf8(db->get_file_error().table), "PLAYING_HISTORY");
    EXPECT_TRUE(person_tables_empty(*db));
}

TEST_F(PEOPLE_FILE_TEST, every_truncation_fails_cleanly_except_inside_the_checksum)
{
    const BYTES whole = people_file(299, { { 1, 20 }, { 0, 10 } }, { { 0, 700 } });
    for (size_t length = 0; length < whole.size(); ++length) {
        std::unique_ptr<DATABASE> db = make_database(299);
        const bool loaded = load(*db, BYTES(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
        if (length >= whole.size() - 4) {
            // The checksum word is not looked at, nor whether it is there.
            EXPECT_TRUE(loaded) << length;
            continue;
        }
        EXPECT_FALSE(loaded) << length;
        EXPECT_TRUE(person_tables_empty(*db)) << length;
        EXPECT_EQ(text_utf8(db->get_file_error().file), "people_db.dat") << length;
        EXPECT_EQ(db->get_file_version(), 299) << length;
    }
}

TEST_F(PEOPLE_FILE_TEST, a_failed_save_leaves_the_old_file_and_puts_the_persons_back_in_order)
{
    ASSERT_TRUE(load(*database, people_file(299, { { 0, 10 }, { 1, 20 }, { 2, 30 } }, {})));
    const BYTES old_bytes = BYTE_BUILDER().append(dat_header(299)).u32(12345).bytes;
    scratch.write("people_db.dat", old_bytes);
    FOLDER folder = scratch.folder();
    for (int64_t limit : { 0, 5, 40 }) {
        database->clear_file_error();
        {
            SCOPED_WRITE_LIMIT write_limit(limit);
            EXPECT_FALSE(PEOPLE_FILE_WRITER(*database).save(folder)) << limit;
        }
        EXPECT_EQ(scratch.read("people_db.dat"), old_bytes) << limit;
        EXPECT_EQ(scratch.names(), (std::vector<std::string> { "people_db.dat" })) << limit;
        EXPECT_EQ(text_utf8(database->get_file_error().file), "people_db.dat") << limit;
        // The small file fails only when it is written out, and says why.
        EXPECT_EQ(text_utf8(database->get_file_error().reason),
            "the file could not be written out whole or put in place: no space is left on the device")
            << limit;
        EXPECT_EQ(ids_of(*database->get_person_table()), (std::vector<int32_t> { 10, 20, 30 }));
        EXPECT_TRUE(indices_match_positions(*database->get_person_table()));
    }
}

TEST_F(PEOPLE_FILE_TEST, a_full_disk_in_the_middle_of_the_persons_names_the_failed_write_and_the_systems_reason)
{
    // More persons than the stream's buffer holds: the write that fails is
    // one of theirs.
    std::vector<PERSON_ENTRY> persons;
    for (uint32_t i = 0; i < 400; ++i)
        persons.push_back({ i, 10 + i });
    ASSERT_TRUE(load(*database, people_file(299, persons, {})));
    const BYTES old_bytes = scratch.read("people_db.dat");
    ASSERT_GT(old_bytes.size(), size_t(FILE_STREAM::BUFFER_SIZE));
    FOLDER folder = scratch.folder();
    database->clear_file_error();
    {
        SCOPED_WRITE_LIMIT write_limit(1000);
        EXPECT_FALSE(PEOPLE_FILE_WRITER(*database).save(folder));
    }
    EXPECT_EQ(text_utf8(database->get_file_error().describe()),
        "people_db.dat: writing failed: no space is left on the device");
    EXPECT_EQ(scratch.read("people_db.dat"), old_bytes);
    EXPECT_EQ(scratch.names(), (std::vector<std::string> { "people_db.dat" }));
}

TEST_F(PEOPLE_FILE_TEST, a_save_leaves_the_persons_in_unique_id_order_whatever_their_order_before)
{
    ASSERT_TRUE(load(*database, people_file(299, { { 0, 10 }, { 1, 20 }, { 2, 30 } }, {})));
    DATABASE_TABLE_BASE& persons = *database->get_person_table();
    persons.sort_records([](const void* a, const void* b) { return -compare_persons_by_unique_id(a, b); },
        /*renumber=*/true);
    ASSERT_EQ(ids_of(persons), (std::vector<int32_t> { 30, 20, 10 }));
    SCRATCH_FOLDER out;
    FOLDER out_folder = out.folder();
    ASSERT_TRUE(PEOPLE_FILE_WRITER(*database).save(out_folder)) << text_utf8(database->get_file_error().describe());
    EXPECT_EQ(ids_of(persons), (std::vector<int32_t> { 10, 20, 30 }));
    EXPECT_TRUE(indices_match_positions(persons));
    EXPECT_EQ(persons.find_record_by_id(20), persons.get_record(1));
}

TEST_F(PEOPLE_FILE_TEST, a_save_with_an_empty_slot_fails_and_leaves_the_old_file)
{
    ASSERT_TRUE(load(*database, people_file(299, { { 0, 10 } }, {})));
    database->get_person_data_table()->put_record_at(nullptr, 0, true);
    const BYTES old_bytes = BYTE_BUILDER().append(dat_header(299)).u32(7).bytes;
    scratch.write("people_db.dat", old_bytes);
    FOLDER folder = scratch.folder();
    EXPECT_FALSE(PEOPLE_FILE_WRITER(*database).save(folder));
    EXPECT_EQ(scratch.read("people_db.dat"), old_bytes);
}

// A placeholder member of staff whose nation and ratings a test sets. It
// writes as every placeholder does (kind, flags, identity: 11 bytes after
// its table index), so the order of the entries can be read off the file.
class RATED_PLACEHOLDER : public VIRTUAL_NON_PLAYER {
public:
    NATION* get_nation() const override { return nation; }
    int16_t get_world_reputation() const override { return world; }
    int16_t get_current_reputation() const override { return current; }
    int16_t get_current_ability() const override { return ability; }

    NATION* nation = nullptr;
    int16_t world = 0;
    int16_t current = 0;
    int16_t ability = 0;
};

// A rated placeholder as a test lists it: the nation is a place in the
// test's nations, -1 for none.
struct RATED_PERSON {
    int32_t unique_id;
    int32_t nation;
    int16_t world;
    int16_t current;
    int16_t ability;
};

std::array<NATION*, 2> add_two_nations(DATABASE& database)
{
    std::array<NATION*, 2> nations = { new NATION, new NATION };
    for (int32_t i = 0; i < 2; ++i) {
        nations[size_t(i)]->set_unique_id(900 + i);
        database.get_nation_table()->append_record(nations[size_t(i)]);
    }
    return nations;
}

RATED_PLACEHOLDER* make_rated_person(const RATED_PERSON& rated, const std::array<NATION*, 2>& nations)
{
    auto* person = new RATED_PLACEHOLDER;
    person->set_unique_id(rated.unique_id);
    person->nation = rated.nation < 0 ? nullptr : nations[size_t(rated.nation)];
    person->world = rated.world;
    person->current = rated.current;
    person->ability = rated.ability;
    return person;
}

// The unique ids of the person entries of a saved file of placeholders, in
// the order written.
std::vector<int32_t> entry_ids(const BYTES& file, int32_t person_count)
{
    constexpr size_t ENTRY_SIZE = 4 + 1 + 2 + 4 + 4;
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < person_count; ++i) {
        const size_t id_offset = size_t(FIRST_ENTRY_OFFSET) + size_t(i) * ENTRY_SIZE + ENTRY_SIZE - 4;
        if (id_offset + 4 > file.size())
            break;
        ids.push_back(int32_t(uint32_t(file[id_offset]) | uint32_t(file[id_offset + 1]) << 8
            | uint32_t(file[id_offset + 2]) << 16 | uint32_t(file[id_offset + 3]) << 24));
    }
    return ids;
}

TEST_F(PEOPLE_FILE_TEST, persons_are_written_without_nation_first_then_by_nation_index_and_falling_rating)
{
    const std::array<NATION*, 2> nations = add_two_nations(*database);
    // In unique-id order, as a load leaves the table. The rating is the
    // largest of the world reputation, half the current one (truncated
    // toward zero) and the ability.
    const RATED_PERSON cases[] = {
        { 5, -1, 10, 0, 0 },
        { 10, 1, 0, 0, 50 },
        { 20, -1, 0, 181, 0 }, // 90
        { 30, 0, 50, 0, 0 },
        { 40, 0, 0, 141, 0 }, // 70, level with 50: the lower id first
        { 50, 0, 70, 0, 0 },
        { 60, 1, -5, -3, -7 }, // -1: below a rating of 0
        { 70, 1, 0, 1, 0 }, // 0
    };
    for (const RATED_PERSON& c : cases)
        database->get_person_table()->append_record(make_rated_person(c, nations));
    SCRATCH_FOLDER out;
    FOLDER out_folder = out.folder();
    ASSERT_TRUE(PEOPLE_FILE_WRITER(*database).save(out_folder)) << text_utf8(database->get_file_error().describe());
    EXPECT_EQ(entry_ids(out.read("people_db.dat"), 8), (std::vector<int32_t> { 20, 5, 40, 50, 30, 10, 70, 60 }));
    EXPECT_EQ(ids_of(*database->get_person_table()), (std::vector<int32_t> { 5, 10, 20, 30, 40, 50, 60, 70 }));
    EXPECT_TRUE(indices_match_positions(*database->get_person_table()));
}

TEST_F(PEOPLE_FILE_TEST, the_written_order_holds_for_extreme_ratings_whatever_the_table_order)
{
    const std::array<NATION*, 2> nations = add_two_nations(*database);
    const RATED_PERSON persons[] = {
        { 1, 1, 32767, 0, 0 }, // the highest rating there is
        { 2, 1, -32768, -32768, -32768 }, // the lowest: half the current, -16384
        { 3, -1, 0, 0, 0 },
        { 4, 0, 5, 0, 0 },
        { 5, 0, 0, 0, 5 }, // level with 4: the lower id first
        { 6, -1, 0, 1, 0 }, // 0, level with 3
        { 7, 1, 0, 0, 0 },
    };
    const std::vector<int32_t> written = { 3, 6, 4, 5, 1, 7, 2 };
    // The table's slots, by place in the persons above: a load leaves them
    // in unique-id order, an edit may leave them in any.
    struct CASE {
        const char* name;
        std::vector<int32_t> slots;
    };
    const CASE cases[] = {
        { "in unique-id order", { 0, 1, 2, 3, 4, 5, 6 } },
        { "reversed", { 6, 5, 4, 3, 2, 1, 0 } },
        { "level persons swapped", { 0, 1, 5, 4, 3, 2, 6 } },
        { "one out of place", { 1, 2, 3, 4, 5, 6, 0 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        DATABASE_TABLE_BASE& table = *database->get_person_table();
        table.clear_records();
        for (const int32_t place : c.slots)
            table.append_record(make_rated_person(persons[place], nations));
        SCRATCH_FOLDER out;
        FOLDER out_folder = out.folder();
        ASSERT_TRUE(PEOPLE_FILE_WRITER(*database).save(out_folder)) << text_utf8(database->get_file_error().describe());
        EXPECT_EQ(entry_ids(out.read("people_db.dat"), 7), written);
        EXPECT_EQ(ids_of(table), (std::vector<int32_t> { 1, 2, 3, 4, 5, 6, 7 }));
        EXPECT_TRUE(indices_match_positions(table));
    }
}

TEST_F(PEOPLE_FILE_TEST, a_save_renumbers_a_table_in_order_whose_indices_strayed)
{
    ASSERT_TRUE(load(*database, people_file(299, { { 0, 10 }, { 1, 20 }, { 2, 30 } }, {})));
    DATABASE_TABLE_BASE& persons = *database->get_person_table();
    persons.get_record(2)->set_table_index(7);
    SCRATCH_FOLDER out;
    FOLDER out_folder = out.folder();
    // The index the person held is what his entry names.
    ASSERT_TRUE(PEOPLE_FILE_WRITER(*database).save(out_folder));
    const BYTES saved = out.read("people_db.dat");
    ASSERT_GT(saved.size(), size_t(FIRST_ENTRY_OFFSET) + 3 * 15);
    EXPECT_EQ(saved[size_t(FIRST_ENTRY_OFFSET) + 2 * 15], 7);
    EXPECT_EQ(ids_of(persons), (std::vector<int32_t> { 10, 20, 30 }));
    EXPECT_TRUE(indices_match_positions(persons));
}

// [SECTION] The name pass

// A person of no kind of the game that answers the first name it is given.
class PERSON_WITH_FIRST_NAME : public PERSON {
public:
    PERSON_FIRST_NAME* get_first_name(int32_t) const override { return first_name; }
    PERSON_FIRST_NAME* first_name = nullptr;
};

class NAME_TIDY_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.create_tables();
        for (NATION*& nation : nations)
            nation = append_with_id<NATION>(database.get_nation_table(), database.get_nation_table()->get_count() + 1);
    }

    PERSON_FIRST_NAME* add_first_name(NATION* nation, uint16_t use_count)
    {
        auto* name = new PERSON_FIRST_NAME(STRING("n"), 0, nation);
        name->set_use_count(use_count);
        name->set_unique_id(next_id++);
        database.get_first_name_table()->append_record(name);
        return name;
    }

    void add_person_using(PERSON_FIRST_NAME* name)
    {
        auto* person = new PERSON_WITH_FIRST_NAME;
        person->first_name = name;
        person->set_unique_id(next_id++);
        database.get_person_table()->append_record(person);
    }

    DATABASE database;
    NATION* nations[2] = {};
    int32_t next_id = 1;
};

TEST_F(NAME_TIDY_TEST, each_nation_keeps_its_first_999_names_and_the_used_ones)
{
    add_first_name(nullptr, 1);
    std::vector<PERSON_FIRST_NAME*> names;
    for (int32_t i = 0; i < 1500; ++i)
        names.push_back(add_first_name(nations[0], 1));
    for (int32_t i = 1200; i < 1210; ++i)
        add_person_using(names[size_t(i)]);
    // A fixed name and a name of count 0 are never dropped.
    names[1300]->set_use_count(PERSON_NAME::FIXED_USE_COUNT);
    names[1301]->set_use_count(0);
    for (int32_t i = 0; i < 5; ++i)
        add_first_name(nations[1], 1);

    auto* common = new PERSON_COMMON_NAME(STRING("c"), 0, nations[0]);
    common->set_unique_id(next_id++);
    database.get_common_name_table()->append_record(common);
    const int32_t linked_positions[] = { 5, 1400, 1205 };
    for (int32_t position : linked_positions) {
        auto* link = new COMMON_NAME_LINK;
        link->name.set(names[size_t(position)]);
        link->common_name.set(common);
        link->is_first_name = 1;
        database.get_common_name_links().add(link);
    }
    const int32_t kept_id = names[1205]->get_unique_id();

    PEOPLE_FILE_READER(database).tidy_person_names();

    DATABASE_TABLE<PERSON_NAME>& table = *database.get_first_name_table();
    // One without nation, 999 + 10 used + 2 never dropped, and 5.
    EXPECT_EQ(table.get_count(), 1 + 999 + 10 + 2 + 5);
    EXPECT_TRUE(indices_match_positions(table));
    EXPECT_EQ(nations[0]->name_ranges[0].first, 1);
    EXPECT_EQ(nations[0]->name_ranges[0].count, 999 + 10 + 2);
    EXPECT_EQ(nations[1]->name_ranges[0].first, 1 + 999 + 10 + 2);
    EXPECT_EQ(nations[1]->name_ranges[0].count, 5);
    EXPECT_EQ(nations[0]->name_ranges[2].first, 0);
    EXPECT_EQ(nations[0]->name_ranges[2].count, 1);
    EXPECT_EQ(nations[1]->name_ranges[1].first, -1);
    EXPECT_EQ(nations[1]->name_ranges[1].count, 0);
    // The link that named a dropped name went with it.
    ASSERT_EQ(database.get_common_name_links().get_count(), 2);
    EXPECT_NE(table.find_record_by_id(kept_id), nullptr);
    for (int32_t i = 0; i < database.get_common_name_links().get_count(); ++i)
        EXPECT_NE(database.get_common_name_links().get(i)->get_name()->get_unique_id(), -1);
    // Use counts are left as they were.
    EXPECT_EQ(table.get(1)->get_use_count(), 1);
}

TEST_F(NAME_TIDY_TEST, a_nation_whose_names_are_split_gets_its_last_run_and_all_its_names)
{
    add_first_name(nations[0], 0);
    add_first_name(nations[1], 0);
    add_first_name(nations[0], 0);
    add_first_name(nations[0], 0);
    PEOPLE_FILE_READER(database).tidy_person_names();
    EXPECT_EQ(nations[0]->name_ranges[0].first, 2);
    EXPECT_EQ(nations[0]->name_ranges[0].count, 3);
    EXPECT_EQ(nations[1]->name_ranges[0].first, 1);
    EXPECT_EQ(nations[1]->name_ranges[0].count, 1);
}

// [SECTION] The people pass over players

// Players made in memory and written as a save writes them, into a file
// that lists them in an order of its own; the main-file tables they name
// (first names of one nation) are made in memory too.
class PEOPLE_PASS_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.create_tables();
        database.set_file_version(299);
        nation = append_with_id<NATION>(database.get_nation_table(), 1);
    }

    void TearDown() override
    {
        for (DATABASE_RECORD* record : detached)
            delete record;
    }

    PERSON_FIRST_NAME* add_first_name()
    {
        auto* name = new PERSON_FIRST_NAME(STRING("n"), 0, nation);
        name->set_use_count(1);
        name->set_unique_id(next_id++);
        database.get_first_name_table()->append_record(name);
        return name;
    }

    // A record outside every table that writes as the given table index.
    template <typename R>
    R* detached_at(int32_t table_index)
    {
        auto* record = new R;
        record->set_table_index(table_index);
        detached.push_back(record);
        return record;
    }

    // A player with the first name and the person-data record at the table
    // indexes given; an index beyond the tables is damage.
    BYTES player_entry(uint32_t table_index, int32_t unique_id, int32_t first_name, int32_t person_data)
    {
        ACTUAL_PLAYER player;
        player.set_unique_id(unique_id);
        PERSON_FIRST_NAME* name = first_name < database.get_first_name_table()->get_count()
            ? static_cast<PERSON_FIRST_NAME*>(database.get_first_name_table()->get(first_name))
            : detached_at<PERSON_FIRST_NAME>(first_name);
        player.set_first_name(name);
        player.set_person_data(detached_at<PERSON_DATA>(person_data));
        BYTES_STREAM stream;
        EXPECT_TRUE(write_record(player, stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
        return BYTE_BUILDER().u32(table_index).append(stream.bytes).bytes;
    }

    // A player as player_entry makes him, who likes the persons at the
    // table indexes given.
    BYTES player_liking(uint32_t table_index, int32_t unique_id, const std::vector<int32_t>& liked)
    {
        ACTUAL_PLAYER player;
        player.set_unique_id(unique_id);
        player.set_first_name(static_cast<PERSON_FIRST_NAME*>(database.get_first_name_table()->get(0)));
        player.set_person_data(detached_at<PERSON_DATA>(0));
        for (const int32_t target : liked)
            player.get_relationship_list(/*create=*/true)
                ->add_favourite_staff(detached_at<ACTUAL_PLAYER>(target), 5, 0);
        BYTES_STREAM stream;
        EXPECT_TRUE(write_record(player, stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
        return BYTE_BUILDER().u32(table_index).append(stream.bytes).bytes;
    }

    // The entries in the order given, one person-data record, no other
    // data record and no history.
    static BYTES file_of(const std::vector<BYTES>& entries)
    {
        BYTE_BUILDER bytes;
        bytes.append(dat_header(299)).u32(uint32_t(entries.size())).u32(1).u32(0).u32(0);
        for (const BYTES& entry : entries)
            bytes.append(entry);
        bytes.u32(1).append(person_data_record(0, 500)).u32(0).u32(0).u32(0).u32(0);
        return bytes.bytes;
    }

    bool load(const BYTES& bytes)
    {
        scratch.write("people_db.dat", bytes);
        FOLDER folder = scratch.folder();
        return PEOPLE_FILE_READER(database).load(folder, 0, /*apply_edits=*/false, nullptr);
    }

    DATABASE database;
    NATION* nation = nullptr;
    std::vector<DATABASE_RECORD*> detached;
    int32_t next_id = 1;
    SCRATCH_FOLDER scratch;
};

// The persons are linked in the order the file lists them, but the index
// reported is the one a walk in table order meets first: that of the lowest
// table index, and within a person the first field.
TEST_F(PEOPLE_PASS_TEST, the_first_bad_index_in_table_order_is_reported_whatever_the_file_order)
{
    struct PLAYER {
        int32_t first_name;
        int32_t person_data;
    };
    struct CASE {
        const char* what;
        PLAYER players[3]; // by table index; the file lists 2, 0, 1
        int32_t record;
        const char* reason_part;
    };
    const CASE cases[] = {
        { "the later-listed of two bad persons is first in the table", { { 0, 0 }, { 0, 8 }, { 0, 9 } }, 1,
            "index 8 beyond the person_data table" },
        { "the first in the table is listed second", { { 0, 7 }, { 0, 0 }, { 0, 9 } }, 0,
            "index 7 beyond the person_data table" },
        { "only the first listed is bad", { { 0, 0 }, { 0, 0 }, { 0, 9 } }, 2, "index 9 beyond the person_data table" },
        { "a person's name comes before his data", { { 0, 0 }, { 6, 8 }, { 0, 0 } }, 1,
            "index 6 beyond the first_name table" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        database.clear_file_error();
        for (int32_t i = 0; i < 3; ++i)
            add_first_name();
        std::vector<BYTES> entries;
        for (uint32_t table_index : { 2u, 0u, 1u }) {
            const PLAYER& player = c.players[table_index];
            const int32_t unique_id = int32_t(10 + table_index);
            entries.push_back(player_entry(table_index, unique_id, player.first_name, player.person_data));
        }
        EXPECT_FALSE(load(file_of(entries)));
        const DATABASE_FILE_ERROR& error = database.get_file_error();
        EXPECT_EQ(text_utf8(error.file), "people_db.dat");
        EXPECT_EQ(text_utf8(error.table), "person");
        EXPECT_EQ(error.record, c.record);
        EXPECT_EQ(error.offset, -1);
        EXPECT_NE(text_utf8(error.describe()).find(c.reason_part), std::string::npos) << text_utf8(error.describe());
        EXPECT_EQ(database.get_person_table()->get_count(), 0);
        database.get_first_name_table()->clear_records();
    }
}

// A person is linked as he is read, and what names a person listed after
// him waits until the whole file is in: every relationship finds its
// person, whether listed before or after, and every player his data.
TEST_F(PEOPLE_PASS_TEST, persons_listed_later_are_found_once_the_file_is_read)
{
    add_first_name();
    // Listed 2, 0, 1: the first listed likes the two after him, the second
    // the one before him and himself.
    const BYTES bytes = file_of({ player_liking(2, 12, { 0, 1 }), player_liking(0, 10, { 2, 0 }),
        player_liking(1, 11, {}) });
    ASSERT_TRUE(load(bytes)) << text_utf8(database.get_file_error().describe());
    const DATABASE_TABLE<PERSON>& persons = *database.get_person_table();
    ASSERT_EQ(persons.get_count(), 3);
    const struct {
        int32_t person;
        std::vector<int32_t> liked;
    } expected[] = { { 2, { 0, 1 } }, { 0, { 2, 0 } }, { 1, {} } };
    for (const auto& c : expected) {
        SCOPED_TRACE(c.person);
        const PERSON* person = persons.get(c.person);
        ASSERT_NE(person, nullptr);
        ASSERT_EQ(person->get_relationship_count(), int32_t(c.liked.size()));
        for (size_t i = 0; i < c.liked.size(); ++i)
            EXPECT_EQ(person->get_relationship(int32_t(i))->get_target(), persons.get(c.liked[i]));
        EXPECT_EQ(person->get_person_data(), database.get_person_data_table()->get(0));
    }
    EXPECT_EQ(database.get_actual_player_list().get_count(), 3);
}

// The names the persons use are noted while the persons are read and linked;
// tidying the names afterwards keeps exactly those beyond a nation's first
// 999, and a later tidy on its own finds them again from the persons.
TEST_F(PEOPLE_PASS_TEST, the_load_keeps_the_names_its_persons_use_and_a_later_tidy_agrees)
{
    for (int32_t i = 0; i < 1004; ++i)
        add_first_name();
    const int32_t late_id = database.get_first_name_table()->get(1001)->get_unique_id();
    const int32_t early_id = database.get_first_name_table()->get(5)->get_unique_id();
    const BYTES bytes = file_of({ player_entry(1, 20, 1001, 0), player_entry(0, 10, 5, 0) });
    ASSERT_TRUE(load(bytes)) << text_utf8(database.get_file_error().describe());

    // The first 999 stay; of the five after them only the used one.
    DATABASE_TABLE<PERSON_NAME>& names = *database.get_first_name_table();
    ASSERT_EQ(names.get_count(), 1000);
    EXPECT_EQ(names.get(999)->get_unique_id(), late_id);
    EXPECT_EQ(names.get(5)->get_unique_id(), early_id);
    EXPECT_EQ(nation->name_ranges[0].count, 1000);
    const PERSON* late = database.get_person_table()->get(1);
    const PERSON* early = database.get_person_table()->get(0);
    EXPECT_EQ(late->get_first_name(), names.get(999));
    EXPECT_EQ(early->get_first_name(), names.get(5));
    EXPECT_EQ(late->get_person_data(), database.get_person_data_table()->get(0));
    EXPECT_EQ(database.get_actual_player_list().get_count(), 2);

    PEOPLE_FILE_READER(database).tidy_person_names();
    ASSERT_EQ(names.get_count(), 1000);
    EXPECT_EQ(names.get(999)->get_unique_id(), late_id);
    EXPECT_EQ(late->get_first_name(), names.get(999));
}

// [SECTION] The playing-history index

class PLAYING_HISTORY_INDEX_TEST : public ::testing::Test {
protected:
    void SetUp() override { database.create_tables(); }

    BYTES index_file(const std::vector<std::pair<uint32_t, uint32_t>>& entries)
    {
        BYTE_BUILDER bytes;
        bytes.append(dat_header(299)).u32(uint32_t(entries.size()));
        for (const auto& [id, value] : entries)
            bytes.u32(id).u32(value);
        return bytes.bytes;
    }

    DATABASE database;
    SCRATCH_FOLDER scratch;
};

TEST_F(PLAYING_HISTORY_INDEX_TEST, hand_written_index_reads_looks_up_and_writes_back)
{
    const BYTES bytes = index_file({ { 3, 0xAA }, { 10, 0xBB }, { 0x7FFFFFF0, 0xCC } });
    scratch.write("pl_hist_index.dat", bytes);
    FOLDER folder = scratch.folder();
    ASSERT_EQ(PEOPLE_FILE_READER(database).load_playing_history_index(folder, false), PEOPLE_FILE_READER::INDEX_READ::WHOLE);
    EXPECT_EQ(database.get_playing_history_index().get_count(), 3);
    uint32_t value = 0;
    EXPECT_TRUE(database.get_playing_history_index().find_value(10, value));
    EXPECT_EQ(value, 0xBBu);
    EXPECT_TRUE(database.get_playing_history_index().find_value(0x7FFFFFF0, value));
    EXPECT_EQ(value, 0xCCu);
    EXPECT_FALSE(database.get_playing_history_index().find_value(4, value));

    SCRATCH_FOLDER out;
    FOLDER out_folder = out.folder();
    ASSERT_TRUE(PEOPLE_FILE_WRITER(database).save_playing_history_index(out_folder));
    EXPECT_EQ(out.read("pl_hist_index.dat"), bytes);
}

TEST_F(PLAYING_HISTORY_INDEX_TEST, damaged_or_missing_index_keeps_only_the_entries_before_the_damage)
{
    const BYTES whole = index_file({ { 3, 0xAA }, { 10, 0xBB } });
    const size_t entries_start = whole.size() - 2 * 8;
    FOLDER folder = scratch.folder();
    EXPECT_EQ(PEOPLE_FILE_READER(database).load_playing_history_index(folder, false), PEOPLE_FILE_READER::INDEX_READ::NONE_OR_PART);
    EXPECT_TRUE(database.get_playing_history_index().is_empty());
    for (size_t length = 0; length < whole.size(); ++length) {
        scratch.write("pl_hist_index.dat", BYTES(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
        EXPECT_EQ(PEOPLE_FILE_READER(database).load_playing_history_index(folder, false), PEOPLE_FILE_READER::INDEX_READ::NONE_OR_PART) << length;
        const int32_t kept = length < entries_start ? 0 : int32_t((length - entries_start) / 8);
        EXPECT_EQ(database.get_playing_history_index().get_count(), kept) << length;
        uint32_t value = 0;
        EXPECT_EQ(database.get_playing_history_index().find_value(3, value), kept >= 1) << length;
        EXPECT_FALSE(database.get_playing_history_index().find_value(10, value)) << length;
    }
    // A count the file cannot hold keeps the one entry it does hold.
    scratch.write("pl_hist_index.dat", BYTE_BUILDER().append(dat_header(299)).u32(0x20000000).u32(1).u32(2).bytes);
    EXPECT_EQ(PEOPLE_FILE_READER(database).load_playing_history_index(folder, false), PEOPLE_FILE_READER::INDEX_READ::NONE_OR_PART);
    EXPECT_EQ(database.get_playing_history_index().get_count(), 1);
}

TEST_F(PLAYING_HISTORY_INDEX_TEST, an_empty_index_writes_no_file_but_replaces_a_stale_one)
{
    FOLDER folder = scratch.folder();
    ASSERT_TRUE(PEOPLE_FILE_WRITER(database).save_playing_history_index(folder));
    EXPECT_FALSE(scratch.exists("pl_hist_index.dat"));

    scratch.write("pl_hist_index.dat", index_file({ { 3, 0xAA } }));
    ASSERT_TRUE(PEOPLE_FILE_WRITER(database).save_playing_history_index(folder));
    EXPECT_EQ(scratch.read("pl_hist_index.dat"), index_file({}));

    // An index of no entries reads as the empty list and writes back the same.
    ASSERT_EQ(PEOPLE_FILE_READER(database).load_playing_history_index(folder, false), PEOPLE_FILE_READER::INDEX_READ::WHOLE);
    EXPECT_TRUE(database.get_playing_history_index().is_empty());
    ASSERT_TRUE(PEOPLE_FILE_WRITER(database).save_playing_history_index(folder));
    EXPECT_EQ(scratch.read("pl_hist_index.dat"), index_file({}));
}

TEST_F(PLAYING_HISTORY_INDEX_TEST, a_failed_save_leaves_the_old_index)
{
    const BYTES old_bytes = index_file({ { 1, 2 } });
    scratch.write("pl_hist_index.dat", old_bytes);
    database.get_playing_history_index().add(PERSON_PLAYING_HISTORY_INDEX(5, 6));
    database.get_playing_history_index().add(PERSON_PLAYING_HISTORY_INDEX(7, 8));
    FOLDER folder = scratch.folder();
    {
        SCOPED_WRITE_LIMIT write_limit(12);
        EXPECT_FALSE(PEOPLE_FILE_WRITER(database).save_playing_history_index(folder));
    }
    EXPECT_EQ(scratch.read("pl_hist_index.dat"), old_bytes);
    EXPECT_EQ(scratch.names(), (std::vector<std::string> { "pl_hist_index.dat" }));
}

} // namespace
