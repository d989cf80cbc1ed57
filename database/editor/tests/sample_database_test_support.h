#pragma once
// The sample database (data/db) loaded into an editor world, with the
// ways its tests look at the files it saves:
//   census                 how often the files name each record of a table
//   names_of_removed_records
//                          how often they name the records the editor took
//                          out of their tables
// Both give the records indices no table reaches, save, and search the
// saved files for those indices: no help from the editor's own idea of
// what names what.

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/editor/database_editor.h"
#include "database/editor/reference_fields.h"
#include "database/editor/tests/editor_test_support.h"
#include "tqos/platform/utf8.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

inline const char* const SAMPLE_FILES[] = { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat",
    "pl_hist_index.dat" };

// Far above any table's count, and unlike any other word of the files.
inline constexpr uint32_t FIRST_PROBE_INDEX = 0x5AC30000;

inline FOLDER folder_in(const SCRATCH_FOLDER& scratch, const std::string& name)
{
    scratch.make_folder(name);
    return FOLDER(STRING(utf8_to_utf16(scratch.native(name) + "/").c_str()));
}

// The sample's files copied into the scratch folder's subfolder.
inline void copy_sample_into(const SCRATCH_FOLDER& scratch, const std::string& name)
{
    scratch.make_folder(name);
    for (const char* file : SAMPLE_FILES)
        std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + file, scratch.native(name + "/" + file));
}

inline bool load_folder(DATABASE& database, const SCRATCH_FOLDER& scratch, const std::string& name)
{
    FOLDER folder = folder_in(scratch, name);
    return DATABASE_READER(database).load_folder(folder, /*server=*/true);
}

// Saved as the records stand, without the editor's tidying.
inline bool save_records_into(DATABASE& database, const SCRATCH_FOLDER& scratch, const std::string& name)
{
    FOLDER folder = folder_in(scratch, name);
    return DATABASE_WRITER(database).save_folder(folder);
}

// How often each 32-bit word from FIRST_PROBE_INDEX to FIRST_PROBE_INDEX +
// count - 1 stands in the files of the folder, at any offset.
inline std::vector<int32_t> count_probe_words(const SCRATCH_FOLDER& scratch, const std::string& name, int32_t count)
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

class SAMPLE_DATABASE_TEST : public ::testing::Test {
protected:
    void SetUp() override { copy_sample_into(scratch, "sample"); }

    bool load_sample() { return load_folder(world.database, scratch, "sample"); }

    // Compacted and in unique-id order, as the editor's save leaves the
    // tables before it writes.
    void tidy()
    {
        world.editor.rationalise_database();
        world.editor.prepare_loaded_database(false, true);
    }

    bool save_into(const std::string& name) { return save_records_into(world.database, scratch, name); }

    // Saved as the editor saves: tidied first.
    bool save_tidied_into(const std::string& name)
    {
        tidy();
        return save_into(name);
    }

    // The sample loaded and saved into "before": the files an undo must
    // give back.
    bool load_sample_and_save_before() { return load_sample() && save_tidied_into("before"); }

    // A folder saved earlier, loaded in place of what the world holds.
    bool load_saved(const std::string& name) { return load_folder(world.database, scratch, name); }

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

// A record's unique id with its table, the way it is known across a save.
using RECORD_KEY = std::pair<int32_t, int32_t>;

inline RECORD_KEY key_of(int32_t record_type, const DATABASE_RECORD* record)
{
    return { record_type, record ? record->get_unique_id() : -1 };
}

// Each record that names the target, with the field it names it in (its
// number and row).
template <typename VISIT>
void for_each_holder(DATABASE& database, const DATABASE_RECORD& target, VISIT visit)
{
    for (int32_t field = 0; field < get_reference_field_count(); ++field) {
        const REFERENCE_FIELD& row = get_reference_field(field);
        DATABASE_TABLE_BASE* table = database.get_table(row.holder_type);
        for (int32_t i = 0; table && i < table->get_count(); ++i)
            if (DATABASE_RECORD* holder = table->get_record(i); holder && field_names(row, *holder, target))
                visit(field, row, *holder);
    }
}

// What one field of a record names, by key, sorted.
inline std::vector<RECORD_KEY> named_by(const REFERENCE_FIELD& field, DATABASE_RECORD& holder)
{
    std::vector<DATABASE_RECORD*> targets;
    collect_field_targets(field, holder, targets);
    std::vector<RECORD_KEY> keys;
    for (DATABASE_RECORD* target : targets)
        keys.push_back(key_of(find_target_record_type(field, *target), target));
    std::sort(keys.begin(), keys.end());
    return keys;
}

