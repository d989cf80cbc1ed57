// Deleting records of the sample database: for every record type the
// editor deletes, the record most named in the files goes, and then
//   - no file written names it (nor anything deleted with it),
//   - one undo gives back the database that was loaded, byte for byte,
//   - the files saved load again, and every record that named it names
//     none of what the deletion took, and nothing else instead.
//
// Which records a file names is found without the editor's help: every
// record of a table is given an index no real table reaches before a save,
// and the saved files are searched for those indices.

#include "database/code/club.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/language.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/record_deletion.h"
#include "database/editor/reference_fields.h"
#include "database/editor/tests/editor_test_support.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const SAMPLE_FILES[] = { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat",
    "pl_hist_index.dat" };

// Far above any table's count, and unlike any other word of the files.
constexpr uint32_t FIRST_PROBE_INDEX = 0x5AC30000;

FOLDER folder_in(const SCRATCH_FOLDER& scratch, const std::string& name)
{
    scratch.make_folder(name);
    return FOLDER(STRING(utf8_to_utf16(scratch.native(name) + "/").c_str()));
}

// How often each 32-bit word from FIRST_PROBE_INDEX to FIRST_PROBE_INDEX +
// count - 1 stands in the files of the folder, at any offset.
std::vector<int32_t> count_probe_words(const SCRATCH_FOLDER& scratch, const std::string& name, int32_t count)
{
    std::vector<int32_t> found(size_t(count), 0);
    for (const char* file : SAMPLE_FILES) {
        const BYTES bytes = scratch.read(name + "/" + file);
        for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
            const uint32_t word = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16
                | uint32_t(bytes[at + 3]) << 24;
            if (word >= FIRST_PROBE_INDEX && word < FIRST_PROBE_INDEX + uint32_t(count))
                ++found[size_t(word - FIRST_PROBE_INDEX)];
        }
    }
    return found;
}

class RECORD_DELETION_ON_THE_SAMPLE : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch.make_folder("sample");
        for (const char* name : SAMPLE_FILES)
            std::filesystem::copy_file(
                std::string(SAMPLE_DATABASE_FOLDER) + name, scratch.native(std::string("sample/") + name));
    }

    bool load_sample()
    {
        FOLDER sample = folder_in(scratch, "sample");
        return world.database.load_database_folder(sample, true);
    }

    // Compacted and in unique-id order, as the editor's save leaves the
    // tables before it writes.
    void tidy()
    {
        world.editor.rationalise_database();
        world.editor.prepare_loaded_database(false, true);
    }

    bool save_into(const std::string& name)
    {
        FOLDER folder = folder_in(scratch, name);
        return world.database.save_database_folder(folder);
    }

    // Per record of the table, how often the files name it.
    std::vector<int32_t> census(int32_t record_type)
    {
        DATABASE_TABLE_BASE* table = world.database.get_table(record_type);
        const int32_t count = table->get_count();
        for (int32_t i = 0; i < count; ++i)
            table->get_record(i)->set_table_index(int32_t(FIRST_PROBE_INDEX) + i);
        EXPECT_TRUE(save_into("census"));
        table->renumber_records();
        return count_probe_words(scratch, "census", count);
    }

    // How often the files name each record the editor took out of its
    // table.
    std::vector<int32_t> names_of_removed_records()
    {
        DATABASE_EDITOR& editor = world.editor;
        std::vector<int32_t> kept;
        for (int32_t i = 0; i < editor.get_removed_record_count(); ++i) {
            kept.push_back(editor.get_removed_record(i)->get_table_index());
            editor.get_removed_record(i)->set_table_index(int32_t(FIRST_PROBE_INDEX) + i);
        }
        EXPECT_TRUE(save_into("probe"));
        for (int32_t i = 0; i < editor.get_removed_record_count(); ++i)
            editor.get_removed_record(i)->set_table_index(kept[size_t(i)]);
        return count_probe_words(scratch, "probe", editor.get_removed_record_count());
    }

    bool same_files(const std::string& first, const std::string& second) const
    {
        bool same = true;
        for (const char* file : SAMPLE_FILES) {
            const BYTES a = scratch.read(first + "/" + file);
            const BYTES b = scratch.read(second + "/" + file);
            size_t at = 0;
            while (at < a.size() && at < b.size() && a[at] == b[at])
                ++at;
            const bool equal = a == b;
            EXPECT_TRUE(equal) << file << " differs from byte " << at << " (" << a.size() << " and " << b.size()
                               << " bytes)";
            same = same && equal;
        }
        return same;
    }

    SCRATCH_FOLDER scratch;
    EDITOR_WORLD world;
};

using DELETER = bool (*)(DATABASE_EDITOR&, int32_t);

struct DELETION_CASE {
    const char* name;
    int32_t record_type;
    DELETER deleter;
};

const DELETION_CASE DELETION_CASES[] = {
    { "continent", RECORD_TYPE_CONTINENT, delete_continent },
    { "nation", RECORD_TYPE_NATION, delete_nation },
    { "competition", RECORD_TYPE_COMP, delete_competition },
    { "award", RECORD_TYPE_AWARD, delete_award },
    { "sponsor", RECORD_TYPE_SPONSOR, delete_sponsor },
    { "media source", RECORD_TYPE_MEDIA_SOURCE, delete_media_source },
    { "starting injury", RECORD_TYPE_STARTING_INJURY, [](DATABASE_EDITOR& editor, int32_t index) { return delete_starting_injury(editor, index); } },
    { "starting confidence", RECORD_TYPE_STARTING_CONFIDENCE, [](DATABASE_EDITOR& editor, int32_t index) { return delete_starting_confidence(editor, index); } },
    { "starting future transfer", RECORD_TYPE_STARTING_FUTURE_TRANSFER, [](DATABASE_EDITOR& editor, int32_t index) { return delete_starting_future_transfer(editor, index); } },
    { "starting loan", RECORD_TYPE_STARTING_LOAN, [](DATABASE_EDITOR& editor, int32_t index) { return delete_starting_loan(editor, index); } },
    { "starting ban", RECORD_TYPE_STARTING_BAN, [](DATABASE_EDITOR& editor, int32_t index) { return delete_starting_ban(editor, index); } },
    { "starting retirement", RECORD_TYPE_STARTING_RETIREMENT, [](DATABASE_EDITOR& editor, int32_t index) { return delete_starting_retirement(editor, index); } },
    { "competition history", RECORD_TYPE_COMP_HISTORY, [](DATABASE_EDITOR& editor, int32_t index) { return delete_comp_history(editor, index); } },
    { "award history", RECORD_TYPE_PERSON_AWARD_HISTORY, [](DATABASE_EDITOR& editor, int32_t index) { return delete_person_award_history(editor, index); } },
    { "playing history", RECORD_TYPE_PLAYING_HISTORY, [](DATABASE_EDITOR& editor, int32_t index) { return delete_playing_history(editor, index); } },
    { "starting club debt", RECORD_TYPE_STARTING_CLUB_DEBT, [](DATABASE_EDITOR& editor, int32_t index) { return delete_starting_club_debt(editor, index); } },
    { "stadium change", RECORD_TYPE_STADIUM_CHANGE, [](DATABASE_EDITOR& editor, int32_t index) { return delete_stadium_change(editor, index); } },
    { "starting club history", RECORD_TYPE_STARTING_CLUB_HISTORY, [](DATABASE_EDITOR& editor, int32_t index) { return delete_starting_club_history(editor, index); } },
    { "city", RECORD_TYPE_CITY, delete_city },
    { "weather", RECORD_TYPE_WEATHER, delete_weather },
    { "stadium", RECORD_TYPE_STADIUM, delete_stadium },
    { "language", RECORD_TYPE_LANGUAGE, delete_language },
    { "injury", RECORD_TYPE_INJURY, delete_injury },
    { "club", RECORD_TYPE_CLUB, delete_club },
    { "person", RECORD_TYPE_PERSON, delete_person },
};

// A record's unique id with its table, the way it is known across a save.
using RECORD_KEY = std::pair<int32_t, int32_t>;

RECORD_KEY key_of(int32_t record_type, const DATABASE_RECORD* record)
{
    return { record_type, record ? record->get_unique_id() : -1 };
}

// What one field of a record names, by key, sorted.
std::vector<RECORD_KEY> named_by(const REFERENCE_FIELD& field, DATABASE_RECORD& holder)
{
    std::vector<DATABASE_RECORD*> targets;
    collect_field_targets(field, holder, targets);
    std::vector<RECORD_KEY> keys;
    for (DATABASE_RECORD* target : targets)
        keys.push_back(key_of(find_target_record_type(field, *target), target));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// A record that names the deleted one, and what the field names.
struct FORMER_HOLDER {
    int32_t field;
    RECORD_KEY holder;
    std::vector<RECORD_KEY> named;
};

} // namespace

TEST_F(RECORD_DELETION_ON_THE_SAMPLE, no_file_names_a_deleted_record_one_undo_restores_it_and_holders_name_none)
{
    for (const DELETION_CASE& c : DELETION_CASES) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load_sample());
        tidy();
        ASSERT_TRUE(save_into("before"));
        DATABASE_TABLE_BASE* table = world.database.get_table(c.record_type);
        ASSERT_NE(table, nullptr);
        if (table->get_count() == 0)
            continue; // the sample holds none (its playing histories stay in their files)
        std::vector<int32_t> counts = census(c.record_type);
        // The current language is not deleted (below): the next one is.
        if (c.record_type == RECORD_TYPE_LANGUAGE) {
            const DATABASE_RECORD* current = world.database.get_current_language();
            ASSERT_NE(current, nullptr);
            EXPECT_FALSE(delete_language(world.editor, current->get_table_index()));
            EXPECT_EQ(world.editor.get_removed_record_count(), 0);
            counts[size_t(current->get_table_index())] = -1;
        }
        const int32_t index = int32_t(std::max_element(counts.begin(), counts.end()) - counts.begin());
        DATABASE_RECORD* deleted = table->get_record(index);
        const RECORD_KEY deleted_key = key_of(c.record_type, deleted);

        // Who names it, field by field, before it goes.
        std::vector<FORMER_HOLDER> holders;
        for (int32_t field = 0; field < get_reference_field_count(); ++field) {
            const REFERENCE_FIELD& row = get_reference_field(field);
            DATABASE_TABLE_BASE* holder_table = world.database.get_table(row.holder_type);
            for (int32_t i = 0; holder_table && i < holder_table->get_count(); ++i) {
                DATABASE_RECORD* holder = holder_table->get_record(i);
                if (holder && field_names(row, *holder, *deleted))
                    holders.push_back({ field, key_of(row.holder_type, holder), named_by(row, *holder) });
            }
        }

        DATABASE_EDITOR& editor = world.editor;
        const int32_t steps_before = editor.get_history()->get_step_count();
        ASSERT_TRUE(c.deleter(editor, index));
        EXPECT_TRUE(editor.holds_removed_record(deleted));

        // One undo, and the database is the one loaded.
        ASSERT_GT(editor.get_history()->get_step_count(), steps_before);
        ASSERT_TRUE(editor.undo());
        EXPECT_FALSE(editor.holds_removed_record(deleted));
        tidy();
        ASSERT_TRUE(save_into("undone"));
        EXPECT_TRUE(same_files("before", "undone"));

        // Done again, nothing written names what went.
        ASSERT_TRUE(editor.redo());
        EXPECT_TRUE(editor.holds_removed_record(deleted));
        tidy();
        for (int32_t count : names_of_removed_records())
            EXPECT_EQ(count, 0) << "a file names a record the deletion took";

        // Saved and loaded again (below): the records that named it name
        // none of what went, and nothing else in its place.
        ASSERT_TRUE(save_into("after"));

        FOLDER after = folder_in(scratch, "after");
        ASSERT_TRUE(world.database.load_database_folder(after, true))
            << utf16_to_utf8(std::u16string(world.database.get_file_error().describe().view()));
        for (const FORMER_HOLDER& former : holders) {
            const REFERENCE_FIELD& row = get_reference_field(former.field);
            DATABASE_TABLE_BASE* holder_table = world.database.get_table(row.holder_type);
            DATABASE_RECORD* holder = holder_table->find_record_by_id(former.holder.second);
            if (row.release == REFERENCE_RELEASE::DELETE_HOLDER) {
                EXPECT_EQ(holder, nullptr) << row.name << ": the holder goes with what it names";
                continue;
            }
            ASSERT_NE(holder, nullptr) << row.name;
            std::vector<RECORD_KEY> expected = former.named;
            expected.erase(std::remove(expected.begin(), expected.end(), deleted_key), expected.end());
            std::vector<RECORD_KEY> now = named_by(row, *holder);
            for (const RECORD_KEY& key : now)
                EXPECT_NE(key, deleted_key) << row.name;
            EXPECT_TRUE(std::includes(expected.begin(), expected.end(), now.begin(), now.end()))
                << row.name << ": the holder names a record it did not name before";
        }
        editor.get_history()->clear(true);
        editor.release_removed_records();
    }
}
