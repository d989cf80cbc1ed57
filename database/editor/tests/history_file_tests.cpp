#include "database/code/files/histories.h"
#include "database/code/files/playing_history_index.h"
#include "database/code/records/people/person.h"
#include "database/editor/editor_messages.h"
#include "database/editor/history_file.h"
#include "database/editor/tests/load_save_test_support.h"
#include "tqos/properties/symbol.h"
#include "tqos/platform/files.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/replacing_file_set.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

// A record with its fields set and no team (its id -1 is written).
std::unique_ptr<PLAYING_HISTORY> history_record(uint16_t year, uint8_t games, int32_t value)
{
    auto record = std::make_unique<PLAYING_HISTORY>();
    record->year = year;
    record->first_byte = 1;
    record->second_byte = games;
    record->third_byte = 3;
    record->value = value;
    return record;
}

// The byte order of a file: the machine's (little-endian), or swapped,
// every value of more than one byte turned end for end.
enum class ORDER : uint8_t { NATIVE, SWAPPED };

void put_value(BYTES& bytes, uint32_t value, int width, ORDER order = ORDER::NATIVE)
{
    for (int i = 0; i < width; ++i) {
        const int byte = order == ORDER::NATIVE ? i : width - 1 - i;
        bytes.push_back(uint8_t(value >> (8 * byte)));
    }
}

void put_long(BYTES& bytes, int32_t value, ORDER order = ORDER::NATIVE)
{
    put_value(bytes, uint32_t(value), 4, order);
}

// One node as the format's table gives it: u16 year, u8 x3, i32 value,
// i32 team id, i32 next.
BYTES node_bytes(uint16_t year, uint8_t games, int32_t value, int32_t next, ORDER order = ORDER::NATIVE)
{
    BYTES bytes;
    put_value(bytes, year, 2, order);
    bytes.insert(bytes.end(), { 1, games, 3 });
    put_long(bytes, value, order);
    put_long(bytes, -1, order);
    put_long(bytes, next, order);
    return bytes;
}

BYTES head_bytes(int32_t first, int32_t last, ORDER order = ORDER::NATIVE)
{
    BYTES bytes;
    put_long(bytes, first, order);
    put_long(bytes, last, order);
    return bytes;
}

// The file stream's header of a ".dat" file: format 2, the byte order (1
// the machine's, 0 swapped), the type 74 61 64 2E and the version in that
// order, flags 0.
BYTES header_bytes(uint16_t version, ORDER order = ORDER::NATIVE)
{
    BYTES bytes = { 2, uint8_t(order == ORDER::NATIVE ? 1 : 0) };
    put_value(bytes, 0x2E646174, 4, order);
    put_value(bytes, version, 2, order);
    bytes.push_back(0);
    return bytes;
}

BYTES joined(std::initializer_list<BYTES> parts)
{
    BYTES all;
    for (const BYTES& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The data part of a file of the pair (after the file stream's header).
BYTES data_part(FOLDER folder, const char* name)
{
    FILE_STREAM stream;
    if (!stream.open(folder, STRING(name), SYMBOL(".dat"), FILE_MODE::READ, HISTORY_FILE::VERSION))
        return { 0xEE };
    BYTES bytes(size_t(stream.get_size()));
    if (!bytes.empty()) {
        EXPECT_TRUE(stream.read(bytes.data(), int32_t(bytes.size())));
    }
    return bytes;
}

// Writes the pair with hand-made data parts through the file stream, so
// that their headers are the real ones.
void write_pair(FOLDER folder, const BYTES& index, const BYTES& data)
{
    for (const auto& [name, bytes] : { std::pair { "pl_hist_id", &index }, std::pair { "pl_hist_dt", &data } }) {
        FILE_STREAM stream;
        ASSERT_TRUE(stream.open(folder, STRING(name), SYMBOL(".dat"), FILE_MODE::WRITE, HISTORY_FILE::VERSION));
        if (!bytes->empty()) {
            ASSERT_TRUE(stream.write(bytes->data(), int32_t(bytes->size())));
        }
        stream.close();
    }
}

std::vector<const PLAYING_HISTORY*> pointers(const std::vector<std::unique_ptr<PLAYING_HISTORY>>& records)
{
    std::vector<const PLAYING_HISTORY*> out;
    for (const auto& record : records)
        out.push_back(record.get());
    return out;
}

std::vector<int32_t> values_read(HISTORY_FILE& file, int32_t number, bool* ok = nullptr)
{
    std::vector<PLAYING_HISTORY*> records;
    const bool read = file.read_list(number, records);
    if (ok)
        *ok = read;
    std::vector<int32_t> values;
    for (PLAYING_HISTORY* record : records) {
        values.push_back(record->value);
        delete record;
    }
    return values;
}

} // namespace

TEST(HISTORY_FILE, a_new_list_of_three_is_three_linked_nodes_and_a_head)
{
    EDITOR_WORLD world;
    SCRATCH_FOLDER scratch;
    HISTORY_FILE file;
    file.reset(scratch.folder());
    std::vector<std::unique_ptr<PLAYING_HISTORY>> records;
    records.push_back(history_record(2001, 30, 100));
    records.push_back(history_record(2002, 31, 200));
    records.push_back(history_record(2003, 32, 300));
    int32_t number = -1;
    ASSERT_TRUE(file.write_list(number, pointers(records)));
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(scratch.exists("pl_hist_dt.dat")) << "nothing reaches the disk before the save";

    const char* failed = nullptr;
    ASSERT_TRUE(file.commit(&failed));
    EXPECT_EQ(data_part(scratch.folder(), "pl_hist_id"), head_bytes(0, 34));
    EXPECT_EQ(data_part(scratch.folder(), "pl_hist_dt"),
        joined({ node_bytes(2001, 30, 100, 17), node_bytes(2002, 31, 200, 34), node_bytes(2003, 32, 300, -1) }));

    HISTORY_FILE again;
    again.reset(scratch.folder());
    EXPECT_EQ(values_read(again, 0), (std::vector<int32_t> { 100, 200, 300 }));
}

TEST(HISTORY_FILE, a_shorter_list_reuses_nodes_in_place_and_keeps_the_rest_spare)
{
    EDITOR_WORLD world;
    SCRATCH_FOLDER scratch;
    write_pair(scratch.folder(), head_bytes(0, 34),
        joined({ node_bytes(2001, 30, 100, 17), node_bytes(2002, 31, 200, 34), node_bytes(2003, 32, 300, -1) }));
    HISTORY_FILE file;
    file.reset(scratch.folder());

    struct CASE {
        const char* name;
        std::vector<int32_t> values;
        BYTES head;
        int32_t node_count;
    };
    const CASE cases[] = {
        { "two over three: the third node stays chained after last", { 7, 8 }, head_bytes(0, 17), 3 },
        { "four: the spare node first, then one new node", { 1, 2, 3, 4 }, head_bytes(0, 51), 4 },
        { "none: last -1, first kept", {}, head_bytes(0, -1), 4 },
        { "one after clearing: the first node again", { 9 }, head_bytes(0, 0), 4 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<PLAYING_HISTORY>> records;
        for (int32_t value : c.values)
            records.push_back(history_record(2004, 1, value));
        int32_t number = 0;
        ASSERT_TRUE(file.clear_list(number));
        ASSERT_TRUE(file.write_list(number, pointers(records)));
        EXPECT_EQ(number, 0);
        ASSERT_TRUE(file.commit(nullptr));
        EXPECT_EQ(data_part(scratch.folder(), "pl_hist_id"), c.head);
        EXPECT_EQ(file.get_node_count(), c.node_count);
        bool ok = false;
        EXPECT_EQ(values_read(file, 0, &ok), c.values);
        EXPECT_TRUE(ok);
    }
}

TEST(HISTORY_FILE, damaged_chains_fail_the_read_without_hanging)
{
    EDITOR_WORLD world;
    struct CASE {
        const char* name;
        BYTES index;
        BYTES data;
    };
    const CASE cases[] = {
        { "a loop that never reaches last", head_bytes(0, 34),
            joined({ node_bytes(2001, 1, 1, 17), node_bytes(2002, 1, 2, 0), node_bytes(2003, 1, 3, -1) }) },
        { "a next off the node grid", head_bytes(0, 34),
            joined({ node_bytes(2001, 1, 1, 5), node_bytes(2002, 1, 2, 34), node_bytes(2003, 1, 3, -1) }) },
        { "a first beyond the file", head_bytes(170, 0), node_bytes(2001, 1, 1, -1) },
        { "a list number beyond the index", BYTES(), node_bytes(2001, 1, 1, -1) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        SCRATCH_FOLDER scratch;
        write_pair(scratch.folder(), c.index, c.data);
        HISTORY_FILE file;
        file.reset(scratch.folder());
        bool ok = true;
        EXPECT_TRUE(values_read(file, 0, &ok).empty());
        EXPECT_FALSE(ok);
    }
}

TEST(HISTORY_FILE, a_failed_write_names_the_file_and_leaves_both_old_files)
{
    EDITOR_WORLD world;
    SCRATCH_FOLDER scratch;
    const BYTES index = head_bytes(0, 0);
    const BYTES data = node_bytes(2001, 1, 1, -1);
    write_pair(scratch.folder(), index, data);
    HISTORY_FILE file;
    file.reset(scratch.folder());
    auto record = history_record(2005, 2, 2);
    int32_t number = -1;
    ASSERT_TRUE(file.write_list(number, { record.get() }));
    const char* failed = nullptr;
    {
        SCOPED_WRITE_LIMIT writes(0);
        EXPECT_FALSE(file.commit(&failed));
    }
    EXPECT_STREQ(failed, "pl_hist_dt.dat");
    EXPECT_EQ(data_part(scratch.folder(), "pl_hist_id"), index);
    EXPECT_EQ(data_part(scratch.folder(), "pl_hist_dt"), data);
    EXPECT_TRUE(file.has_changes()) << "a later save tries again";
}

// History files that are there and cannot be read (no rights, a pipe in a
// file's place) are never written over: a list is not written into them,
// and a save into another folder, which copies them, fails saying which
// file and why, leaving both folders as they were.
TEST(HISTORY_FILE, files_that_cannot_be_read_are_never_written_over_and_a_copy_says_why)
{
    EDITOR_WORLD world;
    const BYTES index = head_bytes(0, 0);
    const BYTES data = node_bytes(2001, 1, 1, -1);
    struct CASE {
        const char* what;
        const char* file;
        bool pipe;
        const char* reason;
    };
    const CASE cases[] = {
        { "the data file of no rights", "pl_hist_dt.dat", false,
            "the file is there but cannot be read: permission denied" },
        { "a pipe for the index file", "pl_hist_id.dat", true,
            "the file is there but cannot be read: it is a named pipe, not a file" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        SCRATCH_FOLDER other;
        write_pair(scratch.folder(), index, data);
        if (c.pipe) {
            std::filesystem::remove(scratch.native(c.file));
            ASSERT_EQ(mkfifo(scratch.native(c.file).c_str(), 0600), 0);
        } else {
            set_platform_file_fault(c.file, PLATFORM_FILE_FAULT::OPEN, EACCES);
        }
        HISTORY_FILE file;
        file.reset(scratch.folder());
        auto record = history_record(2005, 2, 2);
        int32_t number = -1;
        EXPECT_FALSE(file.write_list(number, { record.get() }));
        EXPECT_FALSE(file.has_changes());

        REPLACING_FILE_SET set(other.folder());
        EXPECT_FALSE(file.write_into(set, other.folder()));
        EXPECT_EQ(set.get_failed_file().to_utf8(), c.file);
        EXPECT_EQ(set.get_failure_reason(), c.reason);
        EXPECT_FALSE(set.commit());
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);

        EXPECT_TRUE(other.names().empty());
        // Both files as they were (the pipe a pipe still).
        EXPECT_EQ(data_part(scratch.folder(), "pl_hist_dt"), data);
        if (c.pipe) {
            struct stat status {};
            EXPECT_TRUE(stat(scratch.native(c.file).c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
        } else {
            EXPECT_EQ(data_part(scratch.folder(), "pl_hist_id"), index);
        }
    }
}

// A history file that failed to read once (a read error the device does
// not repeat) fails that save into another folder, and is read again at
// the next: that save copies both files whole instead of failing again for
// the old reason.
TEST(HISTORY_FILE, a_file_that_failed_to_read_once_is_read_again_at_the_next_save)
{
    EDITOR_WORLD world;
    SCRATCH_FOLDER scratch;
    const BYTES index = head_bytes(0, 0);
    const BYTES data = node_bytes(2001, 1, 1, -1);
    write_pair(scratch.folder(), index, data);
    HISTORY_FILE file;
    file.reset(scratch.folder());
    SCRATCH_FOLDER other;
    {
        // The file's first read, which brings its header.
        set_platform_file_fault("pl_hist_dt.dat", PLATFORM_FILE_FAULT::READ, EIO, 0, /*once=*/true);
        REPLACING_FILE_SET set(other.folder());
        EXPECT_FALSE(file.write_into(set, other.folder()));
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        EXPECT_EQ(set.get_failed_file().to_utf8(), "pl_hist_dt.dat");
        EXPECT_EQ(set.get_failure_reason(), "the file could not be read: the device reported an input or output error");
    }
    EXPECT_TRUE(other.names().empty());
    REPLACING_FILE_SET set(other.folder());
    ASSERT_TRUE(file.write_into(set, other.folder())) << set.get_failure_reason();
    ASSERT_TRUE(set.commit()) << set.get_failure_reason();
    EXPECT_EQ(data_part(other.folder(), "pl_hist_dt"), data);
    EXPECT_EQ(data_part(other.folder(), "pl_hist_id"), index);
}

TEST(HISTORY_FILE, the_editor_writes_histories_into_the_opened_folder_with_the_save)
{
    LOAD_SAVE_WORLD world;
    ASSERT_TRUE(world.load_sample());
    PERSON* person = world.database.get_person_table()->get(0);
    ASSERT_NE(person, nullptr);
    const int32_t person_id = person->get_unique_id();

    auto later = history_record(2004, 20, 44);
    auto earlier = history_record(2003, 10, 33);
    PLAYING_HISTORY_LIST written;
    written.add(later.get());
    written.add(earlier.get());
    (void)world.editor.write_playing_history(person, &written);
    EXPECT_TRUE(world.editor.is_modified());
    EXPECT_FALSE(world.scratch.exists("pl_hist_dt.dat"));

    world.run_save();
    ASSERT_TRUE(world.editor.did_last_save_succeed());
    EXPECT_TRUE(world.scratch.exists("pl_hist_dt.dat"));
    EXPECT_TRUE(world.scratch.exists("pl_hist_id.dat"));

    // The files hold the list, sorted by year, under the person's number.
    uint32_t number = 0;
    ASSERT_TRUE(world.database.get_playing_history_index().find_value(person_id, number));
    HISTORY_FILE files;
    files.reset(world.folder());
    EXPECT_EQ(values_read(files, int32_t(number)), (std::vector<int32_t> { 33, 44 }));

    // After a new load the person's history is the one written.
    world.run_load(world.folder());
    ASSERT_TRUE(world.editor.is_loaded());
    PERSON* reloaded = dynamic_cast<PERSON*>(world.database.get_person_table()->find_record_by_id(person_id));
    ASSERT_NE(reloaded, nullptr);
    std::unique_ptr<PLAYING_HISTORY_LIST> read(world.editor.get_playing_history(reloaded));
    ASSERT_EQ(read->get_count(), 2);
    EXPECT_EQ(read->get(0)->value, 33);
    EXPECT_EQ(read->get(1)->value, 44);
    EXPECT_EQ(read->get(0)->get_person(), reloaded);
}

TEST(HISTORY_FILE, the_histories_go_in_with_the_database_files_as_one)
{
    LOAD_SAVE_WORLD world;
    ASSERT_TRUE(world.load_sample());
    PERSON* person = world.database.get_person_table()->get(0);
    auto record = history_record(2004, 20, 44);
    PLAYING_HISTORY_LIST written;
    written.add(record.get());
    (void)world.editor.write_playing_history(person, &written);
    std::map<std::string, BYTES> before;
    for (const std::string& name : world.scratch.names())
        before[name] = world.scratch.read(name);

    // The commit file, then the five database files and the two history
    // files moved in (the history files are new: one move each).
    world.run_save();
    ASSERT_TRUE(world.editor.did_last_save_succeed()) << narrow(get_last_editor_message());
    const std::map<std::string, BYTES> saved = [&] {
        std::map<std::string, BYTES> files;
        for (const std::string& name : world.scratch.names())
            files[name] = world.scratch.read(name);
        return files;
    }();
    ASSERT_TRUE(saved.count("pl_hist_dt.dat") && saved.count("pl_hist_id.dat"));

    // A save that fails at any of those moves leaves every file as it was,
    // the history files (none yet) too.
    constexpr int32_t RENAMES = 1 + 5 * 2 + 2;
    for (int32_t failing = 1; failing <= RENAMES; ++failing) {
        SCOPED_TRACE(failing);
        for (const std::string& name : world.scratch.names())
            std::filesystem::remove_all(world.scratch.native(name));
        for (const auto& [name, bytes] : before)
            world.scratch.write(name, bytes);
        (void)world.editor.write_playing_history(person, &written);
        {
            SCOPED_RENAME_FAULT fault(failing, 1);
            world.run_save();
        }
        EXPECT_FALSE(world.editor.did_last_save_succeed());
        std::map<std::string, BYTES> after;
        for (const std::string& name : world.scratch.names())
            after[name] = world.scratch.read(name);
        EXPECT_EQ(after, before);
    }
}

// A pair that was not changed goes into another folder byte for byte, its
// header with it: the copy reads as its source does whatever the files'
// byte order, header form, version or ragged end, where a copy under a new
// header in the machine's order would read every field of a swapped pair
// differently, and one of whole nodes would lose the ragged end.
TEST(HISTORY_FILE, a_pair_copied_into_another_folder_is_its_files_byte_for_byte)
{
    EDITOR_WORLD world;
    // The old header form: 0 (not swapped), the type as four 16-bit units
    // first character first, the version, flags.
    BYTES old_header = { 0, '.', 0, 'd', 0, 'a', 0, 't', 0, 1, 0, 0 };
    struct CASE {
        const char* what;
        BYTES index;
        BYTES data;
        std::vector<int32_t> values; // of list 0, read from source and copy alike
    };
    const CASE cases[] = {
        { "a byte-swapped pair", joined({ header_bytes(1, ORDER::SWAPPED), head_bytes(0, 17, ORDER::SWAPPED) }),
            joined({ header_bytes(1, ORDER::SWAPPED), node_bytes(2001, 30, 100, 17, ORDER::SWAPPED),
                node_bytes(2002, 31, 200, -1, ORDER::SWAPPED) }),
            { 100, 200 } },
        { "the old header form", joined({ old_header, head_bytes(0, 0) }),
            joined({ old_header, node_bytes(2001, 30, 100, -1) }), { 100 } },
        { "a pair of version 7", joined({ header_bytes(7), head_bytes(0, 0) }),
            joined({ header_bytes(7), node_bytes(2001, 30, 100, -1) }), {} },
        { "a partial node at the end", joined({ header_bytes(1), head_bytes(0, 0) }),
            joined({ header_bytes(1), node_bytes(2001, 30, 100, -1), node_bytes(2002, 1, 1, -1),
                node_bytes(2003, 1, 1, -1), node_bytes(2004, 1, 1, -1), node_bytes(2005, 1, 1, -1),
                BYTES { 1, 2, 3, 4, 5 } }),
            { 100 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        scratch.write("pl_hist_id.dat", c.index);
        scratch.write("pl_hist_dt.dat", c.data);
        HISTORY_FILE file;
        file.reset(scratch.folder());
        EXPECT_EQ(values_read(file, 0), c.values);

        SCRATCH_FOLDER other;
        REPLACING_FILE_SET set(other.folder());
        ASSERT_TRUE(file.write_into(set, other.folder())) << set.get_failure_reason();
        ASSERT_TRUE(set.commit()) << set.get_failure_reason();
        EXPECT_EQ(other.read("pl_hist_id.dat"), c.index);
        EXPECT_EQ(other.read("pl_hist_dt.dat"), c.data);
        HISTORY_FILE copy;
        copy.reset(other.folder());
        EXPECT_EQ(values_read(copy, 0), c.values);
    }
}

// A changed pair read from files of the other byte order is written whole
// in the machine's order, under a header that says so: the lists it held
// read as before, and the new one as written. Read as the machine's, the
// swapped positions would name no node and the new nodes would stand among
// swapped ones.
TEST(HISTORY_FILE, a_changed_pair_of_the_other_byte_order_is_written_in_the_machines_order)
{
    EDITOR_WORLD world;
    SCRATCH_FOLDER scratch;
    scratch.write("pl_hist_id.dat", joined({ header_bytes(1, ORDER::SWAPPED), head_bytes(0, 17, ORDER::SWAPPED) }));
    scratch.write("pl_hist_dt.dat",
        joined({ header_bytes(1, ORDER::SWAPPED), node_bytes(2001, 30, 100, 17, ORDER::SWAPPED),
            node_bytes(2002, 31, 200, -1, ORDER::SWAPPED) }));
    HISTORY_FILE file;
    file.reset(scratch.folder());
    EXPECT_EQ(values_read(file, 0), (std::vector<int32_t> { 100, 200 }));
    auto record = history_record(2003, 32, 300);
    int32_t number = -1;
    ASSERT_TRUE(file.write_list(number, { record.get() }));
    EXPECT_EQ(number, 1);
    ASSERT_TRUE(file.commit(nullptr));

    EXPECT_EQ(scratch.read("pl_hist_id.dat"), joined({ header_bytes(1), head_bytes(0, 17), head_bytes(34, 34) }));
    EXPECT_EQ(scratch.read("pl_hist_dt.dat"),
        joined({ header_bytes(1), node_bytes(2001, 30, 100, 17), node_bytes(2002, 31, 200, -1),
            node_bytes(2003, 32, 300, -1) }));
    HISTORY_FILE again;
    again.reset(scratch.folder());
    EXPECT_EQ(values_read(again, 0), (std::vector<int32_t> { 100, 200 }));
    EXPECT_EQ(values_read(again, 1), (std::vector<int32_t> { 300 }));
}

// A changed pair with a partial head or node at the end keeps those bytes
// when saved: the whole heads and nodes, the new ones with them, then the
// ragged end as it was read, which the next read passes over again. Cut
// to whole ones, the save would lose bytes the load never read.
TEST(HISTORY_FILE, a_changed_pair_keeps_its_ragged_ends_after_the_whole_heads_and_nodes)
{
    EDITOR_WORLD world;
    SCRATCH_FOLDER scratch;
    const BYTES index_end = { 7, 7, 7 };
    const BYTES data_end = { 1, 2, 3, 4, 5 };
    scratch.write("pl_hist_id.dat", joined({ header_bytes(1), head_bytes(0, 0), index_end }));
    scratch.write("pl_hist_dt.dat", joined({ header_bytes(1), node_bytes(2001, 30, 100, -1), data_end }));
    HISTORY_FILE file;
    file.reset(scratch.folder());
    EXPECT_EQ(values_read(file, 0), (std::vector<int32_t> { 100 }));
    auto record = history_record(2002, 31, 200);
    int32_t number = -1;
    ASSERT_TRUE(file.write_list(number, { record.get() }));
    EXPECT_EQ(number, 1);
    ASSERT_TRUE(file.commit(nullptr));

    EXPECT_EQ(scratch.read("pl_hist_id.dat"),
        joined({ header_bytes(1), head_bytes(0, 0), head_bytes(17, 17), index_end }));
    EXPECT_EQ(scratch.read("pl_hist_dt.dat"),
        joined({ header_bytes(1), node_bytes(2001, 30, 100, -1), node_bytes(2002, 31, 200, -1), data_end }));
    HISTORY_FILE again;
    again.reset(scratch.folder());
    EXPECT_EQ(values_read(again, 0), (std::vector<int32_t> { 100 }));
    EXPECT_EQ(values_read(again, 1), (std::vector<int32_t> { 200 }));
}

// A list changed and then changed back to what the files hold, however it
// went there and back, is no change: nothing is saved for it, a pair the
// folder did not have is not made, and a list made and emptied again
// leaves the index of lists as it was. Once any change wrote both files
// again, and a list made and emptied was saved as an empty list the folder
// never had.
TEST(HISTORY_FILE, a_list_changed_back_to_what_the_files_hold_is_no_change)
{
    EDITOR_WORLD world;
    const BYTES index = head_bytes(0, 34);
    const BYTES data
        = joined({ node_bytes(2001, 30, 100, 17), node_bytes(2002, 31, 200, 34), node_bytes(2003, 32, 300, -1) });
    const auto records_of = [](std::vector<int32_t> values) {
        std::vector<std::unique_ptr<PLAYING_HISTORY>> records;
        for (size_t i = 0; i < values.size(); ++i)
            records.push_back(history_record(uint16_t(2001 + i), uint8_t(30 + i), values[i]));
        return records;
    };
    const std::vector<int32_t> held = { 100, 200, 300 };
    struct CASE {
        const char* what;
        bool pair_there;
        // The lists each change gives list 0 (-1 for cleared only), the
        // last of them what the files hold.
        std::vector<std::vector<int32_t>> lists;
        bool new_list;
    };
    const CASE cases[] = {
        { "its own records again", true, { held }, false },
        { "longer, then its own again", true, { { 100, 200, 300, 400 }, held }, false },
        { "shorter, then its own again", true, { { 100, 200 }, held }, false },
        { "emptied, then its own again", true, { {}, held }, false },
        { "a new list, emptied again", true, {}, true },
        { "a new list of a folder without a pair, emptied again", false, {}, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        if (c.pair_there)
            write_pair(scratch.folder(), index, data);
        const std::vector<std::string> names_before = scratch.names();
        HISTORY_FILE file;
        file.reset(scratch.folder());
        const int32_t lists_before = file.get_list_count();
        for (const std::vector<int32_t>& values : c.lists) {
            const auto records = records_of(values);
            int32_t number = 0;
            ASSERT_TRUE(file.clear_list(number));
            ASSERT_TRUE(file.write_list(number, pointers(records)));
        }
        if (c.new_list) {
            const auto records = records_of({ 500 });
            int32_t number = -1;
            ASSERT_TRUE(file.write_list(number, pointers(records)));
            EXPECT_EQ(number, lists_before);
            EXPECT_TRUE(file.has_changes());
            ASSERT_TRUE(file.clear_list(number));
        }
        EXPECT_FALSE(file.has_changes());
        EXPECT_EQ(file.get_list_count(), lists_before);
        ASSERT_TRUE(file.commit(nullptr));
        EXPECT_EQ(scratch.names(), names_before) << "no pair made";
        if (c.pair_there) {
            EXPECT_EQ(data_part(scratch.folder(), "pl_hist_id"), index);
            EXPECT_EQ(data_part(scratch.folder(), "pl_hist_dt"), data);
            EXPECT_EQ(values_read(file, 0), held);
        }
        STRING failed_file;
        std::string failure;
        EXPECT_EQ(file.is_written_into(scratch.folder(), failed_file, failure), PLATFORM_LOOK::NO);
    }
}

// A change whose new nodes would lie past the last place a link of the pair
// can name (a data file padded past 2 GiB, as a damaged one can be) is
// refused with its reason before anything is written: a save into the
// folder and into another, and the check a save makes first, all name the
// data file and say why, and both folders stay as they were; nothing of the
// file is read beyond the heads and nodes of the list. A change that uses
// the list's own nodes again needs no place past there and is taken. The
// pair was once read whole into memory for any change, and a change it
// could not take cleared the person's list and lost his seasons.
TEST(HISTORY_FILE, a_change_the_pair_cannot_link_to_is_refused_before_anything_is_written)
{
    EDITOR_WORLD world;
    const BYTES index = head_bytes(0, 17);
    const BYTES data = joined({ node_bytes(2001, 30, 100, 17), node_bytes(2002, 31, 200, -1) });
    const char* const reason = "the seasons added cannot be written: the file is over 2 GiB long, and no link of "
                               "the pair can name a place past that";
    struct CASE {
        const char* what;
        int32_t number; // -1 for a new list
        std::vector<int32_t> values;
        bool refused;
    };
    const CASE cases[] = {
        { "a new list", -1, { 500 }, true },
        { "a list longer than its nodes", 0, { 1, 2, 3 }, true },
        { "a list as long as its nodes", 0, { 1, 2 }, false },
        { "a list shorter than its nodes", 0, { 1 }, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        SCRATCH_FOLDER other;
        write_pair(scratch.folder(), index, data);
        HISTORY_FILE file;
        {
            const SCOPED_FILE_PADDING padded("pl_hist_dt.dat", int64_t(1) << 31);
            SCOPED_TRANSFER_RECORD recording;
            file.reset(scratch.folder());
            std::vector<std::unique_ptr<PLAYING_HISTORY>> records;
            for (int32_t value : c.values)
                records.push_back(history_record(2010, 1, value));
            int32_t number = c.number;
            ASSERT_TRUE(file.clear_list(number));
            ASSERT_TRUE(file.write_list(number, pointers(records)));
            STRING failed_file;
            std::string failure;
            EXPECT_EQ(file.check_changes(failed_file, failure), !c.refused);
            if (!c.refused)
                continue;
            EXPECT_EQ(failed_file.to_utf8(), "pl_hist_dt.dat");
            EXPECT_EQ(failure, reason);

            const char* failed = nullptr;
            EXPECT_FALSE(file.commit(&failed));
            EXPECT_STREQ(failed, "pl_hist_dt.dat");
            REPLACING_FILE_SET set(other.folder());
            EXPECT_FALSE(file.write_into(set, other.folder()));
            EXPECT_EQ(set.get_failed_file().to_utf8(), "pl_hist_dt.dat");
            EXPECT_EQ(set.get_failure_reason(), reason);
            EXPECT_FALSE(set.commit());
            EXPECT_LT(recording.take().most_read_before_a_write, 64 * 1024) << "the file was not read";
        }
        EXPECT_TRUE(other.names().empty());
        EXPECT_EQ(data_part(scratch.folder(), "pl_hist_id"), index);
        EXPECT_EQ(data_part(scratch.folder(), "pl_hist_dt"), data);
        EXPECT_TRUE(file.has_changes()) << "the change is kept for a later save";
        HISTORY_FILE again;
        again.reset(scratch.folder());
        EXPECT_EQ(values_read(again, 0), (std::vector<int32_t> { 100, 200 })) << "the list as it was";
    }
}

namespace {

// An index naming the lists, one person each.
PLAYING_HISTORY_INDEX_LIST index_naming(std::initializer_list<int32_t> lists)
{
    PLAYING_HISTORY_INDEX_LIST index;
    int32_t person_id = 1;
    for (const int32_t list : lists)
        index.add(PERSON_PLAYING_HISTORY_INDEX(person_id++, uint32_t(list)));
    return index;
}

// A new list of the records' values, the check a save makes first, then
// the save itself; whether it was taken, and the reason when not.
bool save_new_list(HISTORY_FILE& file, const std::vector<int32_t>& values, std::string& failure)
{
    std::vector<std::unique_ptr<PLAYING_HISTORY>> records;
    for (const int32_t value : values)
        records.push_back(history_record(2010, 1, value));
    int32_t number = -1;
    EXPECT_TRUE(file.write_list(number, pointers(records)));
    STRING failed_file;
    const bool taken = file.check_changes(failed_file, failure);
    EXPECT_EQ(file.commit(nullptr), taken);
    if (!taken) {
        EXPECT_EQ(failed_file.to_utf8(), "pl_hist_dt.dat");
    }
    return taken;
}

} // namespace

// A data file cut short under a list (the list wholly past its end, its
// last node cut away, or cut inside the node its head names) leaves that
// list not read whole: it reads as no list, where it read as an empty one
// read whole, and the load names the data file. A new list's nodes go no
// further than the place the cut list names as its last, for a node there
// would end that list as if whole, with another person's season in it: a
// save that needs a node there is refused, the pair left as it was, and one
// that fits in the room before it is taken, the cut list still not read.
// The save once put the other person's new node where the cut list pointed,
// and the cut person showed it as his, after a reload too.
TEST(HISTORY_FILE, a_list_that_runs_past_the_data_files_end_is_not_read_and_no_new_node_ends_it)
{
    EDITOR_WORLD world;
    const char* const refused = "the seasons added cannot be written: the file is cut short, and a list of seasons "
                                "that runs on past its end ends where they would go";
    const BYTES whole_list = node_bytes(2001, 1, 100, -1);
    const BYTES cut_node = node_bytes(2002, 1, 200, -1);
    struct CASE {
        const char* what;
        BYTES cut_list_head;
        BYTES data;
        // The seasons of a new list a save takes, and one more it refuses.
        int32_t seasons_taken;
    };
    const CASE cases[] = {
        { "a list wholly past the end", head_bytes(17, 17), whole_list, 0 },
        { "a list whose last node is cut away", head_bytes(17, 34),
            joined({ whole_list, node_bytes(2002, 1, 200, 34) }), 0 },
        { "a list whose node is cut inside it", head_bytes(17, 17),
            joined({ whole_list, BYTES(cut_node.begin(), cut_node.begin() + 5) }), 0 },
        { "a list whose last lies a node's room past the end", head_bytes(51, 51), joined({ whole_list, cut_node }),
            1 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        write_pair(scratch.folder(), joined({ head_bytes(0, 0), c.cut_list_head }), c.data);
        HISTORY_FILE file;
        file.reset(scratch.folder());
        const std::vector<STRING> told = file.describe_files_not_read_whole(index_naming({ 0, 1 }));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].to_utf8(),
            "pl_hist_dt.dat is not read whole: it is cut short, and a list of seasons runs on past its end. Its "
            "seasons are not shown, and a save writes nothing over them.");
        bool read = true;
        EXPECT_TRUE(values_read(file, 1, &read).empty());
        EXPECT_FALSE(read) << "the cut list is not read whole";
        EXPECT_EQ(values_read(file, 0), (std::vector<int32_t> { 100 }));

        const BYTES index_before = data_part(scratch.folder(), "pl_hist_id");
        const BYTES data_before = data_part(scratch.folder(), "pl_hist_dt");
        std::string failure;
        if (c.seasons_taken > 0) {
            ASSERT_TRUE(save_new_list(file, std::vector<int32_t>(size_t(c.seasons_taken), 300), failure)) << failure;
            HISTORY_FILE again;
            again.reset(scratch.folder());
            EXPECT_EQ(values_read(again, 2), std::vector<int32_t>(size_t(c.seasons_taken), 300));
            read = true;
            EXPECT_TRUE(values_read(again, 1, &read).empty());
            EXPECT_FALSE(read) << "the cut list is still not read whole";
        }
        // One season more than there is room for.
        const BYTES index_taken = data_part(scratch.folder(), "pl_hist_id");
        const BYTES data_taken = data_part(scratch.folder(), "pl_hist_dt");
        EXPECT_FALSE(save_new_list(file, { 400, 500 }, failure));
        EXPECT_EQ(failure, refused);
        EXPECT_EQ(data_part(scratch.folder(), "pl_hist_id"), index_taken);
        EXPECT_EQ(data_part(scratch.folder(), "pl_hist_dt"), data_taken);
        if (c.seasons_taken == 0) {
            EXPECT_EQ(index_taken, index_before);
            EXPECT_EQ(data_taken, data_before);
        }
    }
}

// The nodes a cut list still holds inside the file are never written over
// nor used again: a season appended to it refuses the save (what it held
// would be lost), the list emptied and given seasons goes into new nodes
// whole, and another list whose spare link runs into the cut list's node
// takes a new node. The save's walk once took the cut list for an emptied
// one read whole, which reached none of its nodes, and wrote over the
// season the file still held.
TEST(HISTORY_FILE, the_nodes_a_list_cut_short_still_holds_are_never_written_over)
{
    EDITOR_WORLD world;
    // List 0: one season at 0, its spare link on to 17. List 1: its first
    // node at 17, the chain on to 34, past the end, and its last at 51.
    const BYTES index = joined({ head_bytes(0, 0), head_bytes(17, 51) });
    const BYTES data = joined({ node_bytes(2001, 1, 100, 17), node_bytes(2002, 1, 200, 34) });
    struct CASE {
        const char* what;
        int32_t number;
        bool cleared;
        // The data file saved; empty when the save is refused.
        BYTES saved;
        std::vector<int32_t> list_read;
    };
    const CASE cases[] = {
        { "a season appended to the cut list", 1, false, {}, {} },
        { "the cut list emptied and given a season", 1, true,
            joined({ data, node_bytes(2010, 1, 300, -1) }), { 300 } },
        { "a season appended to the list whose spare link runs into it", 0, false,
            joined({ node_bytes(2001, 1, 100, 34), node_bytes(2002, 1, 200, 34), node_bytes(2010, 1, 300, -1) }),
            { 100, 300 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        write_pair(scratch.folder(), index, data);
        HISTORY_FILE file;
        file.reset(scratch.folder());
        auto record = history_record(2010, 1, 300);
        int32_t number = c.number;
        if (c.cleared) {
            ASSERT_TRUE(file.clear_list(number));
        }
        ASSERT_TRUE(file.write_list(number, { record.get() }));
        STRING failed_file;
        std::string failure;
        EXPECT_EQ(file.check_changes(failed_file, failure), !c.saved.empty());
        EXPECT_EQ(file.commit(nullptr), !c.saved.empty());
        if (c.saved.empty()) {
            EXPECT_EQ(failed_file.to_utf8(), "pl_hist_dt.dat");
            EXPECT_EQ(failure, "a list of seasons changed does not read whole, and nothing is written over it");
            EXPECT_EQ(data_part(scratch.folder(), "pl_hist_id"), index);
            EXPECT_EQ(data_part(scratch.folder(), "pl_hist_dt"), data);
            continue;
        }
        EXPECT_EQ(data_part(scratch.folder(), "pl_hist_dt"), c.saved);
        HISTORY_FILE again;
        again.reset(scratch.folder());
        EXPECT_EQ(values_read(again, c.number), c.list_read);
    }
}

// A list whose chain runs backwards through the file, its last node before
// its first, takes a season appended as any other: into the spare node its
// last links on to, wherever that lies, or into a new node after the
// others, linked from its last. Saved and read back, it holds its seasons
// in chain order with the new one at the end, its head naming the new
// last, and the list beside it is as it was, byte for byte.
TEST(HISTORY_FILE, a_season_appended_to_a_list_whose_chain_runs_backwards_ends_it_in_order)
{
    EDITOR_WORLD world;
    struct CASE {
        const char* what;
        BYTES index;
        BYTES data;
        BYTES index_saved;
        BYTES data_saved;
    };
    const CASE cases[] = {
        // List 0: 34 -> 17 -> 0, its last at 0; list 1: one node at 51.
        { "no spare node: a new one at the end", joined({ head_bytes(34, 0), head_bytes(51, 51) }),
            joined({ node_bytes(2003, 1, 3, -1), node_bytes(2002, 1, 2, 0), node_bytes(2001, 1, 1, 17),
                node_bytes(2009, 1, 9, -1) }),
            joined({ head_bytes(34, 68), head_bytes(51, 51) }),
            joined({ node_bytes(2003, 1, 3, 68), node_bytes(2002, 1, 2, 0), node_bytes(2001, 1, 1, 17),
                node_bytes(2009, 1, 9, -1), node_bytes(2010, 1, 4, -1) }) },
        // List 0: 51 -> 34 -> 17, its last at 17, a spare node at 0 after
        // it; list 1: one node at 68.
        { "a spare node before its first: used again", joined({ head_bytes(51, 17), head_bytes(68, 68) }),
            joined({ node_bytes(1999, 1, 0, -1), node_bytes(2003, 1, 3, 0), node_bytes(2002, 1, 2, 17),
                node_bytes(2001, 1, 1, 34), node_bytes(2009, 1, 9, -1) }),
            joined({ head_bytes(51, 0), head_bytes(68, 68) }),
            joined({ node_bytes(2010, 1, 4, -1), node_bytes(2003, 1, 3, 0), node_bytes(2002, 1, 2, 17),
                node_bytes(2001, 1, 1, 34), node_bytes(2009, 1, 9, -1) }) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        write_pair(scratch.folder(), c.index, c.data);
        HISTORY_FILE file;
        file.reset(scratch.folder());
        ASSERT_EQ(values_read(file, 0), (std::vector<int32_t> { 1, 2, 3 }));
        auto record = history_record(2010, 1, 4);
        int32_t number = 0;
        ASSERT_TRUE(file.write_list(number, { record.get() }));
        ASSERT_TRUE(file.commit(nullptr));
        EXPECT_EQ(data_part(scratch.folder(), "pl_hist_id"), c.index_saved);
        EXPECT_EQ(data_part(scratch.folder(), "pl_hist_dt"), c.data_saved);
        HISTORY_FILE again;
        again.reset(scratch.folder());
        EXPECT_EQ(values_read(again, 0), (std::vector<int32_t> { 1, 2, 3, 4 }));
        EXPECT_EQ(values_read(again, 1), (std::vector<int32_t> { 9 }));
    }
}
