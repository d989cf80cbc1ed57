#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_coefficient_history.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/competitions/fixture_name.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/human_non_player.h"
#include "database/code/records/people/relationship.h"
#include "database/code/rules/job_codes.h"
#include "database/code/rules/contract.h"
#include "database/code/tests/database_test_support.h"
#include "database/editor/filters/record_filters.h"
#include "fuzz/database_folder_input.h"
#include "tools/check_database_command.h"
#include "tqos/filters/filter_list.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/message.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <sys/stat.h>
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

// The command run in this process, so that the file layer's test seam
// reaches it.
RUN_RESULT run_command(const std::vector<std::string>& words)
{
    RUN_RESULT result;
    FILE* out = std::tmpfile();
    if (!out)
        return result;
    result.status = run_check_database(words, out);
    std::rewind(out);
    char buffer[512];
    while (fgets(buffer, sizeof buffer, out))
        result.output += buffer;
    std::fclose(out);
    return result;
}

// What a folder holds, each entry by name: a file's bytes, or what else
// stands there (a pipe is never read: that would wait for a writer).
std::map<std::string, std::string> contents_of(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_fifo()) {
            contents[name] = "<a named pipe>";
        } else if (entry.is_directory()) {
            contents[name] = "<a folder>";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            contents[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return contents;
}

const char* const SAMPLE_FILES[] = { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat",
    "pl_hist_index.dat" };

BYTES sample_file(const char* name)
{
    std::ifstream in(std::string(SAMPLE_DATABASE_FOLDER) + name, std::ios::binary);
    return BYTES(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sample's files in the folder, `damaged` put in place of its file of
// that name.
void write_sample_with(const SCRATCH_FOLDER& scratch, const char* damaged, const BYTES& bytes)
{
    for (const char* name : SAMPLE_FILES)
        scratch.write(name, sample_file(name));
    scratch.write(damaged, bytes);
}

// Every file of the folder by name.
std::map<std::string, BYTES> files_of(const SCRATCH_FOLDER& scratch)
{
    std::map<std::string, BYTES> files;
    for (const std::string& name : scratch.names())
        files[name] = scratch.read(name);
    return files;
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

// A save into folders not there yet makes them, and a save that fails
// there takes them away again: a refused command leaves no folder behind,
// the folders it made above the one named neither. Faults at the first and
// at a later write of the save.
TEST(CHECK_DATABASE_TEST, a_failed_save_into_a_new_folder_leaves_no_folder_behind)
{
    SCRATCH_FOLDER scratch;
    const std::string made = scratch.native("made");
    const std::string output = made + "/deeper/";
    struct FAULT {
        PLATFORM_FILE_FAULT fault;
        int32_t place;
    };
    for (const FAULT f : { FAULT { PLATFORM_FILE_FAULT::WRITE, 0 }, FAULT { PLATFORM_FILE_FAULT::WRITE, 20 } }) {
        SCOPED_TRACE(testing::Message() << "fault " << int(f.fault) << " at " << f.place);
        set_platform_file_fault("*", f.fault, EIO, f.place, /*once=*/true);
        const RUN_RESULT result = run_command({ "--save-to", output, SAMPLE_DATABASE_FOLDER });
        const bool met = !is_platform_file_fault_set();
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        ASSERT_TRUE(met) << result.output;
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_NE(result.output.find("error: saving into " + output), std::string::npos) << result.output;
        EXPECT_FALSE(std::filesystem::exists(made)) << result.output;
    }
    const RUN_RESULT saved = run_command({ "--save-to", output, SAMPLE_DATABASE_FOLDER });
    EXPECT_EQ(saved.status, 0) << saved.output;
    EXPECT_TRUE(std::filesystem::exists(output + "server_db.dat"));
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

// A folder named by bytes that are not UTF-8 (an older 8-bit encoding) is
// that folder, loaded from, saved into and made as named; two names that
// differ only in such a byte are two folders, and no folder is named by
// the replacement character in their place.
TEST(CHECK_DATABASE_TEST, a_folder_name_that_is_not_utf8_is_loaded_and_saved_into_by_its_own_bytes)
{
    SCRATCH_FOLDER scratch;
    scratch.make_folder("db\xff");
    for (const char* name : SAMPLE_FILES)
        scratch.write(std::string("db\xff/") + name, sample_file(name));
    // Another database, to tell the twins apart: the sample saved without
    // its index.
    scratch.make_folder("other");
    for (const char* name : SAMPLE_FILES)
        if (std::string(name) != "pl_hist_index.dat")
            scratch.write(std::string("other/") + name, sample_file(name));
    const RUN_RESULT loaded = run_check(scratch.native("db\xff"));
    EXPECT_EQ(loaded.status, 0) << loaded.output;
    EXPECT_NE(loaded.output.find(scratch.native("db\xff") + " loaded and linked"), std::string::npos)
        << loaded.output;

    struct CASE {
        const char* what;
        const char* source;
        const char* saved_into;
        // The files the folder saved into holds afterwards.
        const char* holds_as;
    };
    const CASE cases[] = {
        { "a folder saved into, made", "db\xff", "out\xfe", "db\xff" },
        { "a folder on the way, made", "db\xff", "way\xfe/inner", "db\xff" },
        { "the folder loaded, saved into", "db\xff", "db\xff", "db\xff" },
        { "one of twins", "db\xff", "twin\xfe", "db\xff" },
        { "the other twin", "other", "twin\xff", "other" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string saved_into = scratch.native(c.saved_into);
        // The program's own command line once, its words in this process
        // after that.
        const std::vector<std::string> words = { "--save-to", saved_into, scratch.native(c.source) };
        const RUN_RESULT result = &c == cases ? run_program(CHECK_DATABASE_PROGRAM, { words[0], words[1], words[2] })
                                              : run_command(words);
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_NE(result.output.find("saved into " + saved_into + "\n"), std::string::npos) << result.output;
        EXPECT_EQ(contents_of(saved_into), contents_of(scratch.native(c.holds_as)));
        EXPECT_EQ(run_command({ saved_into }).status, 0);
    }
    // The second twin's save left the first as it was.
    EXPECT_EQ(contents_of(scratch.native("twin\xfe")), contents_of(scratch.native("db\xff")));
    EXPECT_NE(contents_of(scratch.native("twin\xfe")), contents_of(scratch.native("twin\xff")));
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string> { "db\xff", "other", "out\xfe", "way\xfe", "twin\xfe", "twin\xff" }));
}

// Little-endian bytes as the database files hold them.
struct FILE_BYTES {
    BYTES bytes;
    FILE_BYTES& u8(uint8_t value)
    {
        bytes.push_back(value);
        return *this;
    }
    FILE_BYTES& u16(uint16_t value) { return u8(uint8_t(value)).u8(uint8_t(value >> 8)); }
    FILE_BYTES& u32(uint32_t value) { return u16(uint16_t(value)).u16(uint16_t(value >> 16)); }
    FILE_BYTES& code(const char* text)
    {
        return u32(uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8
            | uint8_t(text[3]));
    }
    // A STRING: its unit count, the units and a closing zero unit (nothing
    // after the count when empty).
    FILE_BYTES& text(const char* ascii)
    {
        const size_t length = std::string(ascii).size();
        u32(uint32_t(length));
        if (length == 0)
            return *this;
        for (size_t i = 0; i < length; ++i)
            u16(uint8_t(ascii[i]));
        return u16(0);
    }
};

// Where the bytes stand in the file; -1 when they do not.
int64_t find_bytes(const BYTES& file, const BYTES& wanted)
{
    const auto found = std::search(file.begin(), file.end(), wanted.begin(), wanted.end());
    return found == file.end() ? -1 : int64_t(found - file.begin());
}

// A human manager's filter list in the persistent-object form: the list
// 'flst' 'flst' with one person filter 'perf' 'filt' "Young" (editable,
// combined by connectors) of one age rule 'pgfr': enabled, At Most (8),
// And, its values {'fmxv' long 21}, a long that fits a byte taking the
// compact type 17 and that one byte.
FILE_BYTES young_players_list()
{
    FILE_BYTES list;
    list.code("flst").code("flst").u32(1);
    list.code("perf").code("filt").text("Young").text("").u8(1).u32(0xFFFFFFFF).u8(1).u32(1);
    list.code("pgfr").u8(1).u8(8).u8(1).u16(1).code("fmxv").u8(17).u8(21);
    return list;
}

TEST(CHECK_DATABASE_TEST, a_human_managers_saved_filters_load_and_a_damaged_one_is_named_by_the_filter_reader)
{
    // The sample with its first human manager keeping the list, saved as
    // the program saves it.
    register_stored_filter_classes();
    SCRATCH_FOLDER scratch;
    const BYTES list_bytes = young_players_list().bytes;
    {
        DATABASE database;
        database.create_tables();
        FOLDER sample(STRING(utf8_to_utf16(SAMPLE_DATABASE_FOLDER).c_str()));
        ASSERT_TRUE(DATABASE_READER(database).load_folder(sample, true));
        HUMAN_NON_PLAYER* manager = nullptr;
        const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
        for (int32_t i = 0; i < people->get_count() && !manager; ++i)
            manager = dynamic_cast<HUMAN_NON_PLAYER*>(people->get_record(i));
        ASSERT_NE(manager, nullptr) << "the sample keeps a human manager";
        MESSAGE stream;
        ASSERT_TRUE(stream.write(list_bytes.data(), int32_t(list_bytes.size())));
        ASSERT_TRUE(stream.rewind());
        FILTER_LIST* list = nullptr;
        ASSERT_TRUE(read_filter_list_object(stream, list, nullptr));
        manager->add_filter_list(list);
        FOLDER folder = scratch.folder();
        ASSERT_TRUE(DATABASE_WRITER(database).save_folder(folder));
    }
    // The people file holds the list as its table has it.
    BYTES people = scratch.read("people_db.dat");
    const int64_t at = find_bytes(people, list_bytes);
    ASSERT_GE(at, 0) << "the manager's list is written as the format has it";

    const RUN_RESULT loaded = run_check(scratch.native(""));
    EXPECT_EQ(loaded.status, 0) << loaded.output;
    EXPECT_NE(loaded.output.find("loaded and linked"), std::string::npos) << loaded.output;

    // The rule's kind damaged: the report names the list, the filter's
    // class, the filter, the rule and the offset of the kind.
    const int64_t kind_offset = at + int64_t(find_bytes(list_bytes, FILE_BYTES().code("pgfr").bytes));
    people[size_t(kind_offset)] = 'z';
    scratch.write("people_db.dat", people);
    const RUN_RESULT damaged = run_check(scratch.native(""));
    EXPECT_EQ(damaged.status, 1) << damaged.output;
    const std::string reason = "the person's body cannot be read: the human manager's filter list 1: class 'perf' "
                               "'filt', filter 1, rule 1, offset "
        + std::to_string(kind_offset) + ": the rule kind 'pgfz' is not one this filter has";
    EXPECT_NE(damaged.output.find(reason), std::string::npos) << damaged.output;

    // The count of lists, just before the list, made negative: the report
    // names the count and its offset.
    people[size_t(kind_offset)] = 'r';
    const size_t count_offset = size_t(at) - 4;
    for (size_t i = 0; i < 4; ++i)
        people[count_offset + i] = 0xFF;
    scratch.write("people_db.dat", people);
    const RUN_RESULT negative = run_check(scratch.native(""));
    EXPECT_EQ(negative.status, 1) << negative.output;
    const std::string count_reason = "the person's body cannot be read: the human manager's filter list count, offset "
        + std::to_string(count_offset) + ": -1 is below 0";
    EXPECT_NE(negative.output.find(count_reason), std::string::npos) << negative.output;
}

// The playing-history index: the file-stream header (9 bytes), u32 entry
// count, then 8 bytes per entry.
constexpr size_t INDEX_HEADER_SIZE = 9;
constexpr size_t INDEX_ENTRY_SIZE = 8;

uint32_t entry_count_of(const BYTES& index)
{
    uint32_t count = 0;
    for (int i = 3; i >= 0; --i)
        count = count << 8 | index[INDEX_HEADER_SIZE + size_t(i)];
    return count;
}

TEST(CHECK_DATABASE_TEST, a_playing_history_index_cut_short_keeps_its_whole_entries_and_says_so)
{
    const BYTES index = sample_file("pl_hist_index.dat");
    const uint32_t count = entry_count_of(index);
    ASSERT_GE(count, 2u);
    ASSERT_EQ(index.size(), INDEX_HEADER_SIZE + 4 + count * INDEX_ENTRY_SIZE);
    SCRATCH_FOLDER scratch;
    for (const char* name : SAMPLE_FILES)
        scratch.write(name, sample_file(name));
    // The last entry cut after 5 of its 8 bytes.
    scratch.write("pl_hist_index.dat", BYTES(index.begin(), index.end() - 3));

    const RUN_RESULT result = run_program(CHECK_DATABASE_PROGRAM, { "--save-to", scratch.native("saved"), scratch.native("") });
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string warning = "warning: pl_hist_index.dat is cut short: " + std::to_string(count - 1) + " of its "
        + std::to_string(count)
        + " playing-history entries could be read. A save into this folder leaves the file as it is, and one into "
          "another folder takes the "
        + std::to_string(count - 1) + " read.";
    EXPECT_NE(result.output.find(warning), std::string::npos) << result.output;
    // The save keeps every entry the load read, each as it was.
    const BYTES saved = scratch.read("saved/pl_hist_index.dat");
    ASSERT_EQ(saved.size(), index.size() - INDEX_ENTRY_SIZE);
    EXPECT_EQ(entry_count_of(saved), count - 1);
    EXPECT_TRUE(std::equal(saved.begin() + INDEX_HEADER_SIZE + 4, saved.end(), index.begin() + INDEX_HEADER_SIZE + 4));
}

// Saved into the folder it was loaded from, the tool keeps or refuses what
// the program keeps or refuses: an index whose count leaves its entries
// unread stays byte for byte, and a folder whose index header is damaged,
// which the program will not open for editing, is not saved at all.
TEST(CHECK_DATABASE_TEST, a_save_into_the_folder_loaded_keeps_or_refuses_what_the_program_does)
{
    const BYTES index = sample_file("pl_hist_index.dat");
    BYTES zeroed = index;
    std::fill(zeroed.begin() + INDEX_HEADER_SIZE, zeroed.begin() + INDEX_HEADER_SIZE + 4, 0);
    BYTES wrong_type = index;
    wrong_type[2] = 'x';
    struct CASE {
        const char* what;
        BYTES index;
        int status;
        const char* said;
    };
    const CASE cases[] = {
        { "the count zeroed", zeroed, 0, "warning: pl_hist_index.dat is damaged: its count of 0" },
        { "a byte of the header damaged", wrong_type, 1,
            "error: the database file 'pl_hist_index.dat' cannot be opened for editing: the file's header names "
            "another type of file" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        write_sample_with(scratch, "pl_hist_index.dat", c.index);
        const std::map<std::string, BYTES> before = files_of(scratch);

        const RUN_RESULT result
            = run_program(CHECK_DATABASE_PROGRAM, { "--save-to", scratch.native(""), scratch.native("") });
        EXPECT_EQ(result.status, c.status) << result.output;
        EXPECT_NE(result.output.find(c.said), std::string::npos) << result.output;
        EXPECT_EQ(files_of(scratch), before);
    }
}

// An index whose header does not open (the file empty, cut inside its
// header, a byte of its header damaged) is one the program will not open a
// folder for editing with, and the tool saves from it into no folder: the
// load's warning says so, and a save, into the folder or another, is
// refused and leaves both as they were.
TEST(CHECK_DATABASE_TEST, an_index_whose_header_does_not_open_is_said_to_refuse_every_save)
{
    const BYTES index = sample_file("pl_hist_index.dat");
    BYTES wrong_type = index;
    wrong_type[2] = 'x';
    struct CASE {
        const char* what;
        BYTES index;
        const char* reason;
    };
    const CASE cases[] = {
        { "the file empty", BYTES(), "the file is empty" },
        { "cut inside its header", BYTES(index.begin(), index.begin() + 5), "the file ends inside its header" },
        { "a byte of its header damaged", wrong_type, "the file's header names another type of file" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        write_sample_with(scratch, "pl_hist_index.dat", c.index);
        const std::map<std::string, BYTES> before = files_of(scratch);

        const RUN_RESULT checked = run_check(scratch.native(""));
        EXPECT_EQ(checked.status, 0) << checked.output;
        const std::string warning = std::string("warning: pl_hist_index.dat cannot be read (") + c.reason
            + "): none of its playing-history entries could be read. Until the file is mended or removed, the folder "
              "is not opened for editing, and the database is not saved from it into any folder.\n";
        EXPECT_NE(checked.output.find(warning), std::string::npos) << checked.output;
        for (const std::string& into : { scratch.native(""), scratch.native("elsewhere") }) {
            const RUN_RESULT saved = run_program(CHECK_DATABASE_PROGRAM, { "--save-to", into, scratch.native("") });
            EXPECT_EQ(saved.status, 1) << saved.output;
            EXPECT_NE(saved.output.find("error: the database file 'pl_hist_index.dat' cannot be opened for editing: "
                          + std::string(c.reason)),
                std::string::npos)
                << saved.output;
        }
        EXPECT_EQ(files_of(scratch), before) << "nothing written, no folder made";
    }
}

// The sample's language file: the file-stream header (9 bytes), the count,
// then per language its unique id and its block's offset from the end of
// the header, then the blocks.
constexpr size_t LANGUAGE_COUNT_AT = 9;

uint32_t word_at(const BYTES& bytes, size_t at)
{
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = word << 8 | bytes[at + size_t(i)];
    return word;
}

// A language file of the sample's blocks at the places given (0 for its
// first), in that order, as the format gives it.
BYTES sample_languages(const std::vector<size_t>& places)
{
    const BYTES sample = sample_file("lang_db.dat");
    const size_t languages = sample[LANGUAGE_COUNT_AT];
    BYTES file(sample.begin(), sample.begin() + LANGUAGE_COUNT_AT);
    FILE_BYTES directory;
    directory.u8(uint8_t(places.size()));
    BYTES blocks;
    for (const size_t i : places) {
        const size_t entry = LANGUAGE_COUNT_AT + 1 + 8 * i;
        const uint32_t from = word_at(sample, entry + 4);
        const uint32_t to
            = i + 1 < languages ? word_at(sample, entry + 12) : uint32_t(sample.size() - LANGUAGE_COUNT_AT);
        directory.u32(word_at(sample, entry)).u32(uint32_t(1 + 8 * places.size() + blocks.size()));
        blocks.insert(blocks.end(), sample.begin() + LANGUAGE_COUNT_AT + from, sample.begin() + LANGUAGE_COUNT_AT + to);
    }
    file.insert(file.end(), directory.bytes.begin(), directory.bytes.end());
    file.insert(file.end(), blocks.begin(), blocks.end());
    return file;
}

// A language file the load cannot read whole (its count zeroed or cut to
// one of three, ids of languages the database lacks, a block placed beyond
// the end, a directory that leaves the current language's entry in doubt)
// is named at the load, with the languages whose names it could not read.
// A save into its folder leaves it byte for byte, and the sample's other
// files are written as they were: the names of a language in doubt are
// never taken into the main files. A save into another folder writes the
// languages read, and that folder checks whole.
TEST(CHECK_DATABASE_TEST, a_language_file_not_read_whole_survives_a_save_into_its_folder)
{
    const BYTES sample = sample_file("lang_db.dat");
    ASSERT_EQ(sample[LANGUAGE_COUNT_AT], 3);
    ASSERT_EQ(sample_languages({ 0, 1, 2 }), sample) << "the blocks stand in directory order";
    for (const DAMAGED_LANGUAGE_DIRECTORY& c : damaged_language_directories(sample)) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        write_sample_with(scratch, "lang_db.dat", c.file);

        const RUN_RESULT in_place
            = run_program(CHECK_DATABASE_PROGRAM, { "--save-to", scratch.native(""), scratch.native("") });
        ASSERT_EQ(in_place.status, 0) << in_place.output;
        EXPECT_NE(in_place.output.find(std::string("warning: lang_db.dat is not read whole: ") + c.said
                      + " A save into this folder keeps the file as it is; one into another folder has "),
            std::string::npos)
            << in_place.output;
        for (const char* name : SAMPLE_FILES) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(scratch.read(name) == (std::string(name) == "lang_db.dat" ? c.file : sample_file(name)));
        }

        const RUN_RESULT elsewhere
            = run_program(CHECK_DATABASE_PROGRAM, { "--save-to", scratch.native("elsewhere"), scratch.native("") });
        ASSERT_EQ(elsewhere.status, 0) << elsewhere.output;
        EXPECT_EQ(scratch.read("elsewhere/lang_db.dat"), sample_languages(c.blocks_read));
        for (const char* name : { "server_db.dat", "client_db.dat" }) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(scratch.read(std::string("elsewhere/") + name) == sample_file(name)) << "the main file's names";
        }
        const RUN_RESULT loaded = run_check(scratch.native("elsewhere"));
        EXPECT_EQ(loaded.status, 0) << loaded.output;
        EXPECT_EQ(loaded.output.find("warning:"), std::string::npos) << loaded.output;
    }
}

// A server file that is there and cannot be looked at (a link that leads
// nowhere, links in a loop) is an error naming it, never taken for a
// missing one that would have the client file loaded in its place.
TEST(CHECK_DATABASE_TEST, a_server_file_that_is_a_broken_link_is_named_not_passed_over)
{
    struct CASE {
        const char* what;
        const char* target;
        const char* reason;
    };
    const CASE cases[] = {
        { "a link to nothing", "gone.dat", "it is a link that leads nowhere" },
        { "a link in a loop", "server_db.dat", "too many links lead to it" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        for (const char* name : SAMPLE_FILES)
            scratch.write(name, sample_file(name));
        std::filesystem::remove(scratch.native("server_db.dat"));
        std::filesystem::create_symlink(c.target, scratch.native("server_db.dat"));
        const RUN_RESULT result = run_check(scratch.native(""));
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_NE(result.output.find(std::string("error: server_db.dat, offset 0: the file is there but cannot be read: ")
                      + c.reason),
            std::string::npos)
            << result.output;
        EXPECT_EQ(result.output.find("client file"), std::string::npos) << result.output;
    }
}

// A save into another folder takes the playing-history files with it, as
// the program's does: both whole, as they were.
TEST(CHECK_DATABASE_TEST, a_save_into_another_folder_takes_the_playing_history_files)
{
    SCRATCH_FOLDER scratch;
    for (const char* name : SAMPLE_FILES)
        scratch.write(name, sample_file(name));
    // Each a file-stream file of version 1: a list head (first and last
    // node at 0), one node (year 2001, three bytes, value, team id -1,
    // next -1).
    const BYTES header = { 0x02, 0x01, 0x74, 0x61, 0x64, 0x2E, 0x01, 0x00, 0x00 };
    BYTES heads = header;
    FILE_BYTES head;
    head.u32(0).u32(0);
    heads.insert(heads.end(), head.bytes.begin(), head.bytes.end());
    BYTES nodes = header;
    FILE_BYTES node;
    node.u16(2001).u8(1).u8(2).u8(3).u32(44).u32(0xFFFFFFFF).u32(0xFFFFFFFF);
    nodes.insert(nodes.end(), node.bytes.begin(), node.bytes.end());
    scratch.write("pl_hist_id.dat", heads);
    scratch.write("pl_hist_dt.dat", nodes);

    const std::string output = scratch.native("copy");
    const RUN_RESULT result = run_program(CHECK_DATABASE_PROGRAM, { "--save-to", output, scratch.native("") });
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(scratch.read("copy/pl_hist_id.dat"), heads);
    EXPECT_EQ(scratch.read("copy/pl_hist_dt.dat"), nodes);
    EXPECT_EQ(scratch.names("copy").size(), std::size(SAMPLE_FILES) + 2) << "the database and the pair";
}

// The playing-history pair by the format's tables, each a file-stream
// file: the header (format 2, the byte order, 1 the machine's or 0
// swapped, the type 74 61 64 2E and the version in that order, flags 0),
// then one list head (first and last node at 0) and one node (u16 year
// 2001, three bytes, i32 value 44, i32 team id -1, i32 next -1), each value
// in the file's order.
struct HISTORY_PAIR {
    BYTES index;
    BYTES data;
};

HISTORY_PAIR history_pair(bool swapped, uint16_t version)
{
    const auto put = [swapped](BYTES& bytes, uint32_t value, int width) {
        for (int i = 0; i < width; ++i)
            bytes.push_back(uint8_t(value >> (8 * (swapped ? width - 1 - i : i))));
    };
    BYTES header = { 2, uint8_t(swapped ? 0 : 1) };
    put(header, 0x2E646174, 4);
    put(header, version, 2);
    header.push_back(0);
    HISTORY_PAIR pair { header, header };
    put(pair.index, 0, 4);
    put(pair.index, 0, 4);
    put(pair.data, 2001, 2);
    pair.data.insert(pair.data.end(), { 1, 2, 3 });
    put(pair.data, 44, 4);
    put(pair.data, 0xFFFFFFFF, 4);
    put(pair.data, 0xFFFFFFFF, 4);
    return pair;
}

// The sample and a playing-history pair in a folder of its own.
void write_sample_with_pair(const SCRATCH_FOLDER& scratch, const std::string& folder, const HISTORY_PAIR& pair)
{
    if (!folder.empty())
        scratch.make_folder(folder);
    for (const char* name : SAMPLE_FILES)
        scratch.write(folder + name, sample_file(name));
    scratch.write(folder + "pl_hist_id.dat", pair.index);
    scratch.write(folder + "pl_hist_dt.dat", pair.data);
}

// A pair saved into another folder is copied as it lies: the copy reads as
// its source does whatever its byte order, version or ragged end (a copy
// under a header of the machine's order would read a swapped pair
// differently in every field; one of whole nodes alone would drop the
// ragged end, 99 bytes becoming 94).
TEST(CHECK_DATABASE_TEST, a_playing_history_pair_saved_into_another_folder_is_copied_byte_for_byte)
{
    HISTORY_PAIR ragged = history_pair(false, 1);
    for (uint16_t year = 2002; year <= 2005; ++year) {
        const BYTES node(ragged.data.end() - 17, ragged.data.end());
        ragged.data.insert(ragged.data.end(), node.begin(), node.end());
    }
    ragged.data.insert(ragged.data.end(), { 9, 8, 7, 6, 5 });
    ASSERT_EQ(ragged.data.size(), 99u);
    struct CASE {
        const char* what;
        HISTORY_PAIR pair;
    };
    const CASE cases[] = {
        { "a byte-swapped pair", history_pair(true, 1) },
        { "a pair of version 7", history_pair(false, 7) },
        { "a partial node at the end", ragged },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        write_sample_with_pair(scratch, "", c.pair);
        const RUN_RESULT result
            = run_program(CHECK_DATABASE_PROGRAM, { "--save-to", scratch.native("copy"), scratch.native("") });
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(scratch.read("copy/pl_hist_id.dat"), c.pair.index);
        EXPECT_EQ(scratch.read("copy/pl_hist_dt.dat"), c.pair.data);
    }
}

// A playing-history pair the program does not read whole is named as the
// program's load names it: each file of another version (both, when both
// are), and a data file cut short under a list the index names. A pair read
// whole is not named. The tool once said nothing of the pair.
TEST(CHECK_DATABASE_TEST, a_playing_history_pair_not_read_whole_is_named_as_the_program_names_it)
{
    const std::string other_version = ": the file is of version 2, and only version 1 is read. The playing histories "
                                      "it holds are not shown, and a save leaves the pair as it is.\n";
    const std::string cut_short = "warning: pl_hist_dt.dat is not read whole: it is cut short, and a list of seasons "
                                  "runs on past its end. Its seasons are not shown, and a save writes nothing over "
                                  "them.\n";
    // The pair's one list, its head naming a node past the data file's end
    // (first and last at 17, where the file holds one node).
    HISTORY_PAIR cut = history_pair(false, 1);
    FILE_BYTES past_end;
    past_end.u32(17).u32(17);
    std::copy(past_end.bytes.begin(), past_end.bytes.end(), cut.index.end() - 8);
    struct CASE {
        const char* what;
        HISTORY_PAIR pair;
        std::vector<std::string> told;
    };
    const CASE cases[] = {
        { "the index file of version 2", { history_pair(false, 2).index, history_pair(false, 1).data },
            { "warning: pl_hist_id.dat" + other_version } },
        { "the data file of version 2", { history_pair(false, 1).index, history_pair(false, 2).data },
            { "warning: pl_hist_dt.dat" + other_version } },
        { "both of version 2", history_pair(false, 2),
            { "warning: pl_hist_id.dat" + other_version, "warning: pl_hist_dt.dat" + other_version } },
        { "the data file cut short under the list", cut, { cut_short } },
        { "a pair read whole", history_pair(false, 1), {} },
    };
    // The sample's index, its first person naming list 0.
    BYTES index = sample_file("pl_hist_index.dat");
    std::fill(index.begin() + INDEX_HEADER_SIZE + 8, index.begin() + INDEX_HEADER_SIZE + 12, 0);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        write_sample_with_pair(scratch, "", c.pair);
        scratch.write("pl_hist_index.dat", index);
        const RUN_RESULT result = run_check(scratch.native(""));
        ASSERT_EQ(result.status, 0) << result.output;
        for (const std::string& line : c.told)
            EXPECT_NE(result.output.find("\n" + line), std::string::npos) << result.output;
        size_t named = 0;
        for (size_t at = result.output.find("pl_hist_"); at != std::string::npos;
             at = result.output.find("pl_hist_", at + 1))
            ++named;
        EXPECT_EQ(named, c.told.size()) << "no other word of the pair: " << result.output;
    }
}

// A look at the file system, or a listing of a folder, that fails (an input
// or output error) at any place of a check or a save is a failure naming
// what failed, with the system's reason: never "not there" (a client file
// loaded in the server file's place, a history file copied as an empty one,
// an old index or history file left beside a save that has none) nor
// "another folder" (an index the load did not read whole written over in
// its own folder), never a file that is not there, never a folder "made"
// when it was looked at. Every folder is left as it was, or saved whole.
TEST(CHECK_DATABASE_TEST, a_failed_look_at_any_place_fails_the_check_or_the_save_and_changes_nothing)
{
    // A small folder, so that the walk stays cheap: the files an empty
    // database saves, a language file of no language, an index of one
    // entry and a history pair.
    SCRATCH_FOLDER scratch;
    scratch.make_folder("db");
    {
        DATABASE empty;
        empty.create_tables();
        FOLDER folder(STRING(utf8_to_utf16(scratch.native("db/")).c_str()));
        ASSERT_TRUE(DATABASE_WRITER(empty).save_folder(folder));
    }
    const BYTES header = { 0x02, 0x01, 0x74, 0x61, 0x64, 0x2E, 0x2B, 0x01, 0x00 };
    BYTES languages = header;
    languages.push_back(0); // u8 language count
    scratch.write("db/lang_db.dat", languages);
    BYTES index = header;
    FILE_BYTES entry;
    entry.u32(1).u32(7).u32(0);
    index.insert(index.end(), entry.bytes.begin(), entry.bytes.end());
    // Without an index or a history pair: the files an empty database
    // saves and the language file.
    std::filesystem::copy(scratch.native("db"), scratch.native("bare"));
    scratch.write("db/pl_hist_index.dat", index);
    const HISTORY_PAIR pair = history_pair(false, 1);
    scratch.write("db/pl_hist_id.dat", pair.index);
    scratch.write("db/pl_hist_dt.dat", pair.data);
    // One file of the pair alone.
    std::filesystem::copy(scratch.native("bare"), scratch.native("half"));
    scratch.write("half/pl_hist_dt.dat", pair.data);
    // A folder saved into before, holding an index and one file of the
    // pair that a database without them must not leave beside its files.
    scratch.make_folder("old");
    scratch.write("old/pl_hist_index.dat", index);
    scratch.write("old/pl_hist_dt.dat", history_pair(true, 1).data);
    // The same with the index's count zeroed: the load does not read it
    // whole, and a save into its own folder leaves it as it is.
    std::filesystem::copy(scratch.native("db"), scratch.native("own"));
    std::fill(index.begin() + INDEX_HEADER_SIZE, index.begin() + INDEX_HEADER_SIZE + 4, 0);
    scratch.write("own/pl_hist_index.dat", index);
    // And bytes after the language file's directory, which hold no
    // language's names: that file too is kept as it lies.
    languages.insert(languages.end(), { 1, 2, 3 });
    scratch.write("own/lang_db.dat", languages);
    const std::string own = scratch.native("own/");
    const std::string out = scratch.native("out/");
    const std::vector<std::string> sources = { "db/", "bare/", "half/", "own/" };
    std::map<std::string, std::map<std::string, std::string>> sources_before;
    for (const std::string& source : sources)
        sources_before[source] = contents_of(scratch.native(source));

    struct CASE {
        const char* what;
        const char* source;
        // The folder saved into, "out/", holds this one's files first; none
        // for an empty one.
        const char* saved_into_holds;
        std::vector<std::string> words;
        const char* done;
    };
    const CASE cases[] = {
        { "a check", "db/", nullptr, { scratch.native("db/") }, "loaded and linked (server file, version 299)" },
        { "a save into another folder", "db/", nullptr, { "--save-to", out, scratch.native("db/") }, "saved into" },
        { "a save into the folder loaded, by another path", "own/", nullptr, { "--save-to", own + ".", own },
            "saved into" },
        { "a save without an index or a pair into a folder holding an index and half a pair", "bare/", "old/",
            { "--save-to", out, scratch.native("bare/") }, "saved into" },
        { "a save of one file of the pair into a folder holding an index and half a pair", "half/", "old/",
            { "--save-to", out, scratch.native("half/") }, "saved into" },
    };
    struct FAULT {
        const char* what;
        PLATFORM_FILE_FAULT fault;
        // What the error says failed, before the system's reason.
        const char* failed;
    };
    const FAULT faults[] = {
        { "look", PLATFORM_FILE_FAULT::LOOK, "" },
        { "listing", PLATFORM_FILE_FAULT::LIST, "could not be listed" },
    };
    // The error's own line: the warnings of a load before it may name files.
    const auto error_line = [](const std::string& output) {
        const size_t at = output.find("error: ");
        return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
    };
    const auto fill_out = [&](const char* holds) {
        std::filesystem::remove_all(out);
        std::filesystem::create_directory(out);
        if (holds)
            for (const auto& file : std::filesystem::directory_iterator(scratch.native(holds)))
                std::filesystem::copy(file.path(), out);
    };
    int32_t failed = 0;
    for (const CASE& c : cases) {
        // What the save writes when nothing fails.
        fill_out(c.saved_into_holds);
        const std::map<std::string, std::string> out_before = contents_of(out);
        const RUN_RESULT whole = run_command(c.words);
        ASSERT_EQ(whole.status, 0) << c.what << ": " << whole.output;
        const std::map<std::string, std::string> saved_whole = contents_of(out);
        if (c.saved_into_holds) {
            EXPECT_EQ(saved_whole.count("pl_hist_index.dat") ? saved_whole.at("pl_hist_index.dat") : "",
                std::string(header.begin(), header.end()) + std::string(4, '\0'))
                << c.what << ": the old index is emptied";
            EXPECT_NE(saved_whole.at("pl_hist_dt.dat"), out_before.at("pl_hist_dt.dat")) << c.what;
        }
        for (const FAULT& f : faults) {
            for (int32_t place = 0;; ++place) {
                SCOPED_TRACE(testing::Message() << c.what << ", a failed " << f.what << " at place " << place);
                fill_out(c.saved_into_holds);
                set_platform_file_fault("*", f.fault, EIO, place, /*once=*/true);
                const RUN_RESULT result = run_command(c.words);
                const bool met = !is_platform_file_fault_set();
                set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
                for (const std::string& source : sources)
                    EXPECT_EQ(contents_of(scratch.native(source)), sources_before[source]) << source;
                const std::map<std::string, std::string> written = contents_of(out);
                EXPECT_TRUE(written == out_before || written == saved_whole);
                EXPECT_EQ(result.output.find("client file"), std::string::npos) << result.output;
                if (result.status == 0) {
                    EXPECT_NE(result.output.find(c.done), std::string::npos) << result.output;
                    EXPECT_EQ(written, c.words.size() > 1 && c.words[1] == out ? saved_whole : out_before);
                } else {
                    ++failed;
                    EXPECT_EQ(result.status, 1);
                    EXPECT_NE(result.output.find("error: "), std::string::npos) << result.output;
                    EXPECT_NE(result.output.find(std::string(f.failed) + ": the device reported an input or output "
                                                                        "error"),
                        std::string::npos)
                        << result.output;
                    EXPECT_EQ(result.output.find("could not be made"), std::string::npos) << result.output;
                    // A folder that could not be listed is what failed: no
                    // file it may not hold is named.
                    if (f.fault == PLATFORM_FILE_FAULT::LIST) {
                        EXPECT_EQ(error_line(result.output).find(".dat"), std::string::npos) << result.output;
                    }
                    // Nor is a file named before a folder whose look failed.
                    const std::string line = error_line(result.output);
                    if (const size_t folder_named = line.find("the folder "); folder_named != std::string::npos) {
                        EXPECT_EQ(line.substr(0, folder_named).find(".dat"), std::string::npos) << result.output;
                    }
                    EXPECT_EQ(written, out_before);
                }
                if (!met)
                    break;
                ASSERT_LT(place, 1000) << "a place looked at again and again";
            }
        }
    }
    std::filesystem::remove_all(out);
    EXPECT_GT(failed, 0);
}

// A listing of the folder loaded that fails is told as that: the folder is
// named, by its own bytes, and no file that is not there (a folder of the
// client file alone, looked in for the server file, was told as
// "server_db.dat: the folder ... could not be listed").
TEST(CHECK_DATABASE_TEST, a_folder_that_cannot_be_listed_is_named_and_no_file_of_it)
{
    SCRATCH_FOLDER scratch;
    for (const std::string folder : { "db/", "db\xff/" }) {
        write_sample_with_pair(scratch, folder, history_pair(false, 1));
        std::filesystem::remove(scratch.native(folder + "pl_hist_id.dat"));
        std::filesystem::remove(scratch.native(folder + "pl_hist_dt.dat"));
    }
    scratch.make_folder("client");
    for (const char* name : SAMPLE_FILES)
        if (std::string(name) != "server_db.dat" && std::string(name) != "pl_hist_index.dat")
            scratch.write(std::string("client/") + name, sample_file(name));
    scratch.make_folder("out");
    struct CASE {
        const char* what;
        const char* folder;
        // The listings of the folder that pass before the one that fails
        // (the first looks for what an unfinished save left, and passes
        // over a folder it cannot list: nothing is removed then).
        int64_t passing;
        // What the error says before the folder: never a file.
        std::string before;
    };
    const std::string saving = "error: saving into " + scratch.native("out/") + ": ";
    const CASE cases[] = {
        { "the listing of its files", "db", 1, "error: " },
        { "the listing that looks for a file in another case", "db", 2, saving },
        { "the listing of the files of a folder whose name is not UTF-8", "db\xff", 1, "error: " },
        { "the listing that looks for a file in another case in a folder whose name is not UTF-8", "db\xff", 2,
            saving },
        { "the listing that looks for the server file in a folder of the client file alone", "client", 1,
            "error: " },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        set_platform_file_fault(c.folder, PLATFORM_FILE_FAULT::LIST, EIO, c.passing);
        const RUN_RESULT result
            = run_command({ "--save-to", scratch.native("out/"), scratch.native(std::string(c.folder) + "/") });
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.output.find(c.before + "the folder " + scratch.native(c.folder)
                      + " could not be listed: the device reported an input or output error\n"),
            std::string::npos)
            << result.output;
        EXPECT_EQ(result.output.find("cannot be opened for editing"), std::string::npos) << result.output;
        EXPECT_TRUE(scratch.names("out").empty());
    }
}

// A save into a folder whose names cannot be seen, one shut as mode 000
// shuts it (nothing inside can be looked at either) or one of mode 0333
// (listed by no one, searched by all), empty or holding a database, is
// refused in the words of a folder that could not be listed, the folder
// named by its own bytes and no file, and writes nothing there. The save
// into a shut folder was refused for "whether the folder holds an
// unfinished save could not be looked at (.save_in_progress)"; one into a
// folder of mode 0333 holding a database wrote over its files unseen. A
// check of a shut folder names the folder the same way.
TEST(CHECK_DATABASE_TEST, a_save_into_a_folder_that_cannot_be_listed_says_so_and_writes_nothing)
{
    SCRATCH_FOLDER scratch;
    write_sample_with_pair(scratch, "db/", history_pair(false, 1));
    write_sample_with_pair(scratch, "db\xff/", history_pair(false, 1));
    struct CASE {
        const char* what;
        PLATFORM_FILE_FAULT fault;
        // The folder saved into, or null for a check of the one loaded.
        const char* saved_into;
        bool holds_a_database;
        const char* loaded = "db";
    };
    constexpr PLATFORM_FILE_FAULT SHUT = PLATFORM_FILE_FAULT::SHUT;
    constexpr PLATFORM_FILE_FAULT UNLISTED = PLATFORM_FILE_FAULT::LIST;
    const CASE cases[] = {
        { "a save into an empty shut folder", SHUT, "out", false },
        { "a save into a shut folder holding a database", SHUT, "out", true },
        { "a save into a shut folder whose name is not UTF-8", SHUT, "out\xfe", true },
        { "a save into an empty folder that cannot be listed", UNLISTED, "out", false },
        { "a save into a folder that cannot be listed holding a database", UNLISTED, "out", true },
        { "a save into a folder whose name is not UTF-8 that cannot be listed, holding a database", UNLISTED,
            "out\xfe", true },
        { "a check of a shut folder", SHUT, nullptr, false },
        { "a check of a shut folder whose name is not UTF-8", SHUT, nullptr, false, "db\xff" },
    };
    const std::map<std::string, std::string> loaded_before = contents_of(scratch.native("db"));
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> words;
        std::string failed_folder = scratch.native(c.loaded);
        std::string said = "error: ";
        if (c.saved_into) {
            const std::string out = scratch.native(c.saved_into);
            std::filesystem::remove_all(out);
            std::filesystem::create_directory(out);
            if (c.holds_a_database)
                for (const auto& file : std::filesystem::directory_iterator(scratch.native("db")))
                    std::filesystem::copy(file.path(), out);
            words = { "--save-to", out + "/", scratch.native(std::string(c.loaded) + "/") };
            failed_folder = out;
            said += "saving into " + out + "/: ";
        } else {
            words = { scratch.native(std::string(c.loaded) + "/") };
        }
        const std::map<std::string, std::string> before = contents_of(failed_folder);
        set_platform_file_fault(std::filesystem::path(failed_folder).filename().string(), c.fault, EIO);
        const RUN_RESULT result = run_command(words);
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        EXPECT_EQ(result.status, 1) << result.output;
        said += "the folder " + failed_folder + " could not be listed: the device reported an input or output error\n";
        EXPECT_NE(result.output.find(said), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find(".save_in_progress"), std::string::npos) << result.output;
        EXPECT_TRUE(contents_of(failed_folder) == before) << "nothing written";
        EXPECT_TRUE(contents_of(scratch.native("db")) == loaded_before);
    }
}

// A file a save writes is readable and writable by the user who saved it,
// whatever mode the file it replaced had; the rest of that mode stays. A
// folder saved into loads again.
TEST(CHECK_DATABASE_TEST, every_file_a_save_writes_is_readable_and_writable_by_its_user)
{
    SCRATCH_FOLDER scratch;
    write_sample_with_pair(scratch, "db/", history_pair(false, 1));
    const std::vector<std::string> files = { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat",
        "pl_hist_index.dat", "pl_hist_id.dat", "pl_hist_dt.dat" };
    struct CASE {
        mode_t replaced;
        mode_t saved;
    };
    const CASE cases[] = {
        { 0000, 0600 },
        { 0200, 0600 },
        { 0400, 0600 },
        { 0444, 0644 },
        { 0640, 0640 },
        { 0707, 0707 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << "mode 0" << c.replaced);
        std::filesystem::remove_all(scratch.native("out"));
        std::filesystem::copy(scratch.native("db"), scratch.native("out"));
        // Old bytes, so that a file not written shows.
        for (const std::string& file : files) {
            scratch.write("out/" + file, std::string("old"));
            ASSERT_EQ(chmod(scratch.native("out/" + file).c_str(), c.replaced), 0);
        }
        const RUN_RESULT result = run_command({ "--save-to", scratch.native("out/"), scratch.native("db/") });
        ASSERT_EQ(result.status, 0) << result.output;
        for (const std::string& file : files) {
            SCOPED_TRACE(file);
            struct stat status {};
            ASSERT_EQ(stat(scratch.native("out/" + file).c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, c.saved) << std::oct << (status.st_mode & 07777);
            EXPECT_EQ(scratch.read("out/" + file), scratch.read("db/" + file));
        }
        EXPECT_EQ(run_command({ scratch.native("out/") }).status, 0);
    }
}

// Output that does not reach its place (a full disk) is a failure: the
// check's answer is what it prints.
TEST(CHECK_DATABASE_TEST, output_that_cannot_be_written_fails_the_check)
{
    SCRATCH_FOLDER scratch;
    struct CASE {
        const char* what;
        std::vector<std::string> words;
    };
    const CASE cases[] = {
        { "a check", { SAMPLE_DATABASE_FOLDER } },
        { "a save", { "--save-to", scratch.native("saved"), SAMPLE_DATABASE_FOLDER } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::string command = std::string("\"") + CHECK_DATABASE_PROGRAM + "\"";
        for (const std::string& word : c.words)
            command += " \"" + word + "\"";
        const int status = std::system((command + " > /dev/full 2> " + scratch.native("said")).c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const BYTES said = scratch.read("said");
        EXPECT_EQ(std::string(said.begin(), said.end()),
            "error: the output could not be written: no space is left on the device\n");
    }
}

// A folder or a named pipe in the place of a file the save reads or
// writes, in the folder loaded or in the one saved into, refuses the save
// with what stands there, and leaves both folders as they were.
TEST(CHECK_DATABASE_TEST, a_folder_or_a_pipe_in_a_files_place_refuses_the_save_and_changes_nothing)
{
    const char* const files[] = { "server_db.dat", "people_db.dat", "lang_db.dat", "pl_hist_index.dat",
        "pl_hist_id.dat", "pl_hist_dt.dat" };
    struct KIND {
        const char* what;
        bool pipe;
        const char* words;
    };
    const KIND kinds[] = {
        { "a folder", false, "a folder of that name is in the way" },
        { "a named pipe", true, "it is a named pipe, not a file" },
    };
    for (const char* file : files) {
        for (const KIND& kind : kinds) {
            for (const bool in_output : { false, true }) {
                SCOPED_TRACE(testing::Message() << kind.what << " for " << file << " in the folder "
                                                << (in_output ? "saved into" : "loaded"));
                SCRATCH_FOLDER scratch;
                write_sample_with_pair(scratch, "db/", history_pair(false, 1));
                scratch.make_folder("out");
                const std::string place = scratch.native(std::string(in_output ? "out/" : "db/") + file);
                std::filesystem::remove(place);
                if (kind.pipe)
                    ASSERT_EQ(mkfifo(place.c_str(), 0600), 0);
                else
                    std::filesystem::create_directory(place);
                const std::map<std::string, std::string> db_before = contents_of(scratch.native("db/"));
                const std::map<std::string, std::string> out_before = contents_of(scratch.native("out/"));

                const RUN_RESULT result = run_command({ "--save-to", scratch.native("out/"), scratch.native("db/") });
                EXPECT_EQ(result.status, 1) << result.output;
                const std::string refusal = in_output
                    ? "error: saving into " + scratch.native("out/") + ": " + file
                        + ": the file could not be created: " + kind.words + "\n"
                    : std::string("error: the database file '") + file
                        + "' cannot be opened for editing: " + kind.words + "\n";
                EXPECT_NE(result.output.find(refusal), std::string::npos) << result.output;
                EXPECT_EQ(contents_of(scratch.native("db/")), db_before);
                EXPECT_EQ(contents_of(scratch.native("out/")), out_before);
            }
        }
    }
}

// [SECTION] A folder saved, loaded and saved again

// Folders the fuzzer once found saving other bytes once loaded again from
// what they saved, kept as its seeds (fuzz/seeds) and named after the
// fault: each loads with the words given (what the load took otherwise
// than its files held), and the folder it saves loads without a warning
// and saves the same bytes again.
struct SAVED_TWICE_CASE {
    const char* seed;
    const char* told;
};

const SAVED_TWICE_CASE saved_twice_cases[] = {
    { "contract_kind_64_dropped_at_the_second_save",
        "people_db.dat: a contract names its employer's kind with a byte other than 0 (a club) or 1 (a nation). It "
        "is read as a contract with a nation, as a save writes it; a person keeps a nation's contract only as its "
        "manager." },
    // Refused a save into its own folder, which the fuzzer took for a fault.
    { "server_file_with_bytes_after_its_last_item",
        "server_db.dat is not read whole: 26 bytes after its last item were not read. A save into this folder is "
        "refused, as it would lose them, and one into another folder writes what was read." },
};

TEST(CHECK_DATABASE_TEST, a_folder_the_fuzzer_found_saves_the_same_bytes_once_loaded_again)
{
    for (const SAVED_TWICE_CASE& c : saved_twice_cases) {
        SCOPED_TRACE(c.seed);
        std::ifstream seed(std::string(FUZZ_SEED_FOLDER) + c.seed, std::ios::binary);
        const BYTES packed((std::istreambuf_iterator<char>(seed)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(packed.empty());
        const DATABASE_FOLDER_INPUT input = split_database_folder_input(packed.data(), packed.size());
        ASSERT_TRUE(input.server);
        SCRATCH_FOLDER scratch;
        scratch.make_folder("found");
        scratch.write("found/server_db.dat", input.main_file);
        scratch.write("found/people_db.dat", input.people_file);
        scratch.write("found/lang_db.dat", input.language_file);

        const RUN_RESULT first = run_command({ "--save-to", scratch.native("first"), scratch.native("found") });
        ASSERT_EQ(first.status, 0) << first.output;
        EXPECT_NE(first.output.find(std::string("\nwarning: ") + c.told + "\n"), std::string::npos) << first.output;
        const RUN_RESULT second = run_command({ "--save-to", scratch.native("second"), scratch.native("first") });
        ASSERT_EQ(second.status, 0) << second.output;
        EXPECT_EQ(second.output.find("warning:"), std::string::npos) << second.output;
        const std::map<std::string, std::string> saved = contents_of(scratch.native("first"));
        const std::map<std::string, std::string> saved_again = contents_of(scratch.native("second"));
        ASSERT_EQ(saved_again.size(), saved.size());
        for (const auto& [name, bytes] : saved) {
            SCOPED_TRACE(name);
            ASSERT_EQ(saved_again.count(name), 1u);
            EXPECT_EQ(saved_again.at(name).size(), bytes.size());
            EXPECT_TRUE(saved_again.at(name) == bytes) << "the same bytes";
        }
    }
}

// The folder "damaged" saved into "first", told of in one warning line,
// and "first" saved into "second" without a word, to the same bytes.
static void expect_told_once_then_saved_alike(const SCRATCH_FOLDER& scratch, const std::string& told)
{
    const RUN_RESULT first = run_command({ "--save-to", scratch.native("first"), scratch.native("damaged") });
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("\nwarning: " + told + "\n"), std::string::npos) << first.output;
    const RUN_RESULT second = run_command({ "--save-to", scratch.native("second"), scratch.native("first") });
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.find("warning:"), std::string::npos) << second.output;
    for (const char* name : { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(scratch.read(std::string("second/") + name) == scratch.read(std::string("first/") + name));
    }
}

// A club's or a nation's own kind byte that is not its class's: its
// contracts take that kind for their employer's when saved, and the next
// load links them by it, to a nation of the club's index or a club of the
// nation's (the sample's club, past the nation table, failed that load).
// The kind is read as the class's own, and the load says so.
TEST(CHECK_DATABASE_TEST, a_club_or_nation_whose_own_kind_is_not_its_classs_is_read_as_its_own_and_told)
{
    struct CASE {
        const char* what;
        bool club;
        uint8_t kind;
    };
    const CASE cases[] = {
        { "a club of kind 1", true, 1 },
        { "a club of kind 200", true, 200 },
        { "a nation of kind 0", false, 0 },
        { "a nation of kind 64", false, 64 },
    };
    register_stored_filter_classes();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        scratch.make_folder("damaged");
        {
            // The sample, the employer of its last contract of the kind
            // given the kind byte, saved as the program saves it.
            DATABASE database;
            database.create_tables();
            FOLDER sample(STRING(utf8_to_utf16(SAMPLE_DATABASE_FOLDER).c_str()));
            ASSERT_TRUE(DATABASE_READER(database).load_folder(sample, true));
            TEAM_CONTAINER* employer = nullptr;
            const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
            for (int32_t i = 0; i < people->get_count(); ++i)
                if (const auto* person = dynamic_cast<const ACTUAL_PERSON*>(people->get_record(i)))
                    for (int32_t k = 0; k < person->get_contract_count(); ++k)
                        if (TEAM_CONTAINER* held = person->get_contract(k)->get_team_container();
                            held && held->is_club() == c.club)
                            employer = held;
            ASSERT_NE(employer, nullptr) << "the sample employs someone there";
            employer->container_kind = c.kind;
            FOLDER folder(STRING(utf8_to_utf16(scratch.native("damaged/")).c_str()));
            ASSERT_TRUE(DATABASE_WRITER(database).save_folder(folder));
        }
        // The contracts as the sample holds them: the main files alone
        // differ, by the kind byte.
        scratch.write("damaged/people_db.dat", sample_file("people_db.dat"));
        const BYTES damaged = scratch.read("damaged/server_db.dat");
        const BYTES server = sample_file("server_db.dat");
        ASSERT_EQ(damaged.size(), server.size());
        EXPECT_EQ(std::inner_product(damaged.begin(), damaged.end(), server.begin(), 0, std::plus<>(),
                      std::not_equal_to<>()),
            1);
        expect_told_once_then_saved_alike(scratch,
            "server_db.dat: a club or nation names its own kind with a byte other than 0 for a club or 1 for a "
            "nation. It is read as its own, so that the contracts with it keep it for their employer once saved.");
        EXPECT_TRUE(scratch.read("first/people_db.dat") == sample_file("people_db.dat"))
            << "every contract keeps its employer";
    }
}

// The first relationship of a club with a club, null when none has one.
static RELATIONSHIP* first_club_relationship_with_a_club(DATABASE& database)
{
    const DATABASE_TABLE_BASE* clubs = database.get_club_table();
    for (int32_t i = 0; i < clubs->get_count(); ++i)
        if (auto* club = dynamic_cast<TEAM_CONTAINER*>(clubs->get_record(i)))
            for (int32_t k = 0; k < club->get_relationship_count(); ++k)
                if (RELATIONSHIP* entry = club->get_relationship_at(k);
                    entry->target_kind == RELATIONSHIP::KIND_CLUB && entry->get_target())
                    return entry;
    return nullptr;
}

// Where the reader takes what a folder holds otherwise than the writer
// writes it back, the first load takes it as the save writes it and says
// so in one line; the folder that load saved loads without a word and
// saves the same bytes. Each folder is the sample with one record damaged,
// saved as the program saves it.
namespace {

template <typename RECORD>
RECORD* first_of(const DATABASE& database, int32_t record_type)
{
    const DATABASE_TABLE_BASE* table = database.get_table(record_type);
    for (int32_t i = 0; i < table->get_count(); ++i)
        if (auto* record = dynamic_cast<RECORD*>(table->get_record(i)))
            return record;
    return nullptr;
}

CLUB* first_club(const DATABASE& database)
{
    return first_of<CLUB>(database, RECORD_TYPE_CLUB);
}

// The first player, or the first person who does not play.
PERSON* first_person(const DATABASE& database, bool plays)
{
    const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
    for (int32_t i = 0; i < people->get_count(); ++i)
        if (auto* person = dynamic_cast<PERSON*>(people->get_record(i));
            person && (plays ? person->as_player() != nullptr : person->as_non_player() != nullptr))
            return person;
    return nullptr;
}

constexpr const char* PERSON_IN_PLACE_TOLD
    = "server_db.dat: a club or a team names, in a place for a person (its chairman, a director, a scout, its "
      "marked player, its players or staff), no one or someone of another kind than the place asks. He is dropped "
      "from that place, and a save leaves him out.";

} // namespace

TEST(CHECK_DATABASE_TEST, what_a_load_takes_otherwise_than_its_folder_holds_is_told_once_and_saved_alike_after)
{
    struct CASE {
        const char* what;
        // Damages the loaded sample; whether it found what to damage.
        bool (*damage)(DATABASE&);
        const char* told;
    };
    const CASE cases[] = {
        { "a national team of container kind 7",
            [](DATABASE& database) {
                const DATABASE_TABLE_BASE* teams = database.get_team_table();
                for (int32_t i = 0; i < teams->get_count(); ++i)
                    if (auto* team = dynamic_cast<TEAM_BASE*>(teams->get_record(i));
                        team && team->container_kind == CONTAINER_KIND_NATION) {
                        team->container_kind = 7;
                        return true;
                    }
                return false;
            },
            "server_db.dat: a team names its club's or nation's kind with a byte other than 0 (a club) or 1 (a "
            "nation). It is read as a nation's team, as it is linked, and a save writes the nation's kind." },
        { "a club's relationship of kind 7 with a target",
            [](DATABASE& database) {
                RELATIONSHIP* entry = first_club_relationship_with_a_club(database);
                if (entry)
                    entry->target_kind = 7;
                return entry != nullptr;
            },
            "server_db.dat: a club's or nation's relationship names a target by a kind that names no table, with a "
            "target other than none. The target is dropped, and a save writes none." },
        { "a club's relationship with no club",
            [](DATABASE& database) {
                RELATIONSHIP* entry = first_club_relationship_with_a_club(database);
                if (entry)
                    entry->target.set(nullptr);
                return entry != nullptr;
            },
            "server_db.dat: a club or nation has a relationship with a club, nation, person, team or stadium that "
            "is not there. It is dropped." },
        { "a club contract of a chairman",
            [](DATABASE& database) {
                const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
                for (int32_t i = 0; i < people->get_count(); ++i)
                    if (auto* person = dynamic_cast<ACTUAL_PERSON*>(people->get_record(i));
                        person && person->get_contract_count() == 1 && person->get_national_job() == 0
                        && person->get_contract(0)->container_kind == CONTAINER_KIND_CLUB) {
                        person->set_club_job(JOB_CHAIRMAN);
                        return true;
                    }
                return false;
            },
            "people_db.dat: a person has a contract with a club or a nation that none of the person's jobs "
            "accounts for. It is dropped." },
        { "a club's chairman who plays",
            [](DATABASE& database) {
                CLUB* club = first_club(database);
                PERSON* player = first_person(database, /*plays=*/true);
                if (club && player)
                    club->set_chairman(player);
                return club && player;
            },
            PERSON_IN_PLACE_TOLD },
        { "a club's director who plays",
            [](DATABASE& database) {
                CLUB* club = first_club(database);
                PERSON* player = first_person(database, /*plays=*/true);
                if (club && player)
                    club->get_directors().add(STORED_REFERENCE(player));
                return club && player;
            },
            PERSON_IN_PLACE_TOLD },
        { "a club's marked player who does not play",
            [](DATABASE& database) {
                CLUB* club = first_club(database);
                PERSON* official = first_person(database, /*plays=*/false);
                if (club && official)
                    club->set_marked_player(official);
                return club && official;
            },
            PERSON_IN_PLACE_TOLD },
        { "a team's list of other players holding no one",
            [](DATABASE& database) {
                const DATABASE_TABLE_BASE* teams = database.get_team_table();
                for (int32_t i = 0; i < teams->get_count(); ++i)
                    if (auto* team = dynamic_cast<TEAM*>(teams->get_record(i))) {
                        team->get_other_players().add(STORED_REFERENCE());
                        return true;
                    }
                return false;
            },
            PERSON_IN_PLACE_TOLD },
    };
    register_stored_filter_classes();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        scratch.make_folder("damaged");
        {
            DATABASE database;
            database.create_tables();
            FOLDER sample(STRING(utf8_to_utf16(SAMPLE_DATABASE_FOLDER).c_str()));
            ASSERT_TRUE(DATABASE_READER(database).load_folder(sample, true));
            ASSERT_TRUE(c.damage(database)) << "the sample holds what the case damages";
            FOLDER folder(STRING(utf8_to_utf16(scratch.native("damaged/")).c_str()));
            ASSERT_TRUE(DATABASE_WRITER(database).save_folder(folder));
        }
        expect_told_once_then_saved_alike(scratch, c.told);
    }
}

namespace {

// The sample's first human manager.
HUMAN_NON_PLAYER* first_human_manager(const DATABASE& database)
{
    return first_of<HUMAN_NON_PLAYER>(database, RECORD_TYPE_PERSON);
}

// The first human manager's team reference set to the first team, between
// bytes that show where it stands: attribute 22 is 0xA7 and the word after
// the reference 0x5A5B, so that the people file holds A7, the kind 0, the
// index 0 and 5B 5A.
bool mark_human_managers_team(DATABASE& database)
{
    HUMAN_NON_PLAYER* manager = first_human_manager(database);
    if (!manager || database.get_team_table()->get_count() == 0)
        return false;
    manager->attribute_22 = 0xA7;
    manager->team = database.get_team_table()->get_record(0);
    manager->third_word = 0x5A5B;
    return true;
}
const BYTES MARKED_TEAM_REFERENCE = { 0xA7, 0x00, 0x00, 0x00, 0x00, 0x00, 0x5B, 0x5A };

// The first human manager controlled (-1) with his flag and settings word
// showing where the code stands: FF FF, 77, EF BE ED 5E.
bool mark_human_managers_control_code(DATABASE& database)
{
    HUMAN_NON_PLAYER* manager = first_human_manager(database);
    if (!manager)
        return false;
    manager->control_code = -1;
    manager->human_text = STRING();
    manager->control_flag = 0x77;
    manager->settings_word = 0x5EEDBEEF;
    return true;
}
const BYTES MARKED_CONTROL_CODE = { 0xFF, 0xFF, 0x77, 0xEF, 0xBE, 0xED, 0x5E };

// A media decision of kind 0xC3 added to the first human manager, naming no
// one: the people file holds C3, then each person as none (FF FF FF FF)
// and the kind 0.
bool add_human_managers_media_decision(DATABASE& database)
{
    HUMAN_NON_PLAYER* manager = first_human_manager(database);
    if (!manager)
        return false;
    auto* decision = new MEDIA_DECISION;
    decision->kind = 0xC3;
    manager->add_media_decision(decision);
    return true;
}
const BYTES MARKED_MEDIA_DECISION = { 0xC3, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00 };

} // namespace

namespace {

// The first nation.
NATION* first_nation(const DATABASE& database)
{
    return first_of<NATION>(database, RECORD_TYPE_NATION);
}

// The first club's coefficient history made of five seasons whose
// thousandths show where they stand: 0x0A0B0C01 to 0x0A0B0C05, after the
// count 5.
bool mark_club_coefficient_history(DATABASE& database)
{
    CLUB* club = first_club(database);
    if (!club)
        return false;
    delete club->coefficient_history;
    club->coefficient_history = new CLUB_COEFFICIENT_HISTORY;
    for (int32_t season = 1; season <= CLUB_COEFFICIENT_HISTORY::SEASON_COUNT; ++season)
        club->coefficient_history->add(new UEFA_TEAM_YEAR_COEFFICIENT(0x0A0B0C00 + season));
    return true;
}
const BYTES MARKED_COEFFICIENT_HISTORY = { 0x05, 0x01, 0x0C, 0x0B, 0x0A, 0x02, 0x0C, 0x0B, 0x0A, 0x03, 0x0C, 0x0B,
    0x0A, 0x04, 0x0C, 0x0B, 0x0A, 0x05, 0x0C, 0x0B, 0x0A };

// The first nation's eight recent values 0x7101 to 0x7108, after the
// count 8.
bool mark_nation_recent_values(DATABASE& database)
{
    NATION* nation = first_nation(database);
    if (!nation)
        return false;
    nation->recent_values.clear();
    for (int16_t value = 0x7101; value <= 0x7108; ++value)
        nation->recent_values.add(value);
    return true;
}
const BYTES MARKED_RECENT_VALUES = { 0x08, 0x01, 0x71, 0x02, 0x71, 0x03, 0x71, 0x04, 0x71, 0x05, 0x71, 0x06, 0x71,
    0x07, 0x71, 0x08, 0x71 };

// The first human manager's media decisions filled with fifty of kind 0xC3
// naming no one: the count 50, then each decision's kind and its first
// person as none.
bool fill_human_managers_media_decisions(DATABASE& database)
{
    HUMAN_NON_PLAYER* manager = first_human_manager(database);
    if (!manager)
        return false;
    for (int32_t i = 0; i < HUMAN_NON_PLAYER::MEDIA_DECISION_COUNT; ++i) {
        auto* decision = new MEDIA_DECISION;
        decision->kind = 0xC3;
        manager->add_media_decision(decision);
    }
    return true;
}
const BYTES FILLED_MEDIA_DECISIONS = { 0x32, 0xC3, 0xFF, 0xFF, 0xFF, 0xFF, 0x00 };

} // namespace

// What the writer writes one way, whatever the file held there: each folder
// is the sample with one record marked (saved as the program saves it),
// then, where the writer could not have written the fault, the bytes at
// the mark changed by hand. The first load tells of it in one line, and
// what it saved loads without a word and saves the same bytes.
TEST(CHECK_DATABASE_TEST, what_a_record_holds_otherwise_than_a_save_writes_is_told_once_and_saved_alike_after)
{
    struct CASE {
        const char* what;
        bool (*damage)(DATABASE&);
        // The file the hand-made change goes in, the bytes that show where,
        // and the change, given where the mark starts; none for no change.
        const char* file;
        BYTES mark;
        void (*change)(BYTES& file, size_t marked);
        const char* told;
    };
    constexpr const char* TEAM_REFERENCE_TOLD
        = "people_db.dat: a person's record names a team by a reference of a kind other than 0, the plain index. "
          "It is read as the team it names, and a save writes the plain index.";
    constexpr const char* CONTROL_CODE_TOLD
        = "people_db.dat: a human manager's control code is neither -1 (controlled) nor -2 (released), or is -1 "
          "beside a text of his own, which releases him. A save writes -2.";
    constexpr const char* CONTAINER_LIST_TOLD
        = "server_db.dat: a club's or nation's list that keeps its latest entries (a coefficient history, recent "
          "values, coefficients) counts more entries than it keeps. The oldest are dropped, and a save counts and "
          "writes those kept.";
    const CASE cases[] = {
        { "a human manager's team by a reference of kind 3", mark_human_managers_team, "people_db.dat",
            MARKED_TEAM_REFERENCE, [](BYTES& file, size_t marked) { file[marked + 1] = 0x03; }, TEAM_REFERENCE_TOLD },
        { "a human manager's team by a reference of kind 255", mark_human_managers_team, "people_db.dat",
            MARKED_TEAM_REFERENCE, [](BYTES& file, size_t marked) { file[marked + 1] = 0xFF; }, TEAM_REFERENCE_TOLD },
        { "a media decision naming no one by a person reference of kind 7", add_human_managers_media_decision,
            "people_db.dat", MARKED_MEDIA_DECISION, [](BYTES& file, size_t marked) { file[marked + 5] = 0x07; },
            "people_db.dat: a human manager's media decision names a person by a reference of a kind other than 0, "
            "the plain index. It is read as the person it names, and a save writes the plain index." },
        { "a human manager of control code 0", mark_human_managers_control_code, "people_db.dat",
            MARKED_CONTROL_CODE, [](BYTES& file, size_t marked) { file[marked] = file[marked + 1] = 0x00; },
            CONTROL_CODE_TOLD },
        { "a human manager of control code 7", mark_human_managers_control_code, "people_db.dat",
            MARKED_CONTROL_CODE,
            [](BYTES& file, size_t marked) {
                file[marked] = 0x07;
                file[marked + 1] = 0x00;
            },
            CONTROL_CODE_TOLD },
        { "a controlled human manager with a text of his own",
            [](DATABASE& database) {
                HUMAN_NON_PLAYER* manager = first_human_manager(database);
                if (manager) {
                    manager->control_code = -1;
                    manager->human_text = STRING("Mine");
                }
                return manager != nullptr;
            },
            nullptr, {}, nullptr, CONTROL_CODE_TOLD },
        { "a human manager following a fixture played a year before the database's date",
            [](DATABASE& database) {
                HUMAN_NON_PLAYER* manager = first_human_manager(database);
                const TQ_DATE& today = database.get_current_date();
                if (manager)
                    manager->add_followed_fixture(new FIXTURE_ID(
                        1234, TQ_SHORT_DATE(today.get_day_of_year(), uint16_t(today.get_year() - 1))));
                return manager != nullptr;
            },
            nullptr, {}, nullptr,
            "people_db.dat: a human manager follows a fixture played before the database's date. It is dropped, "
            "and a save leaves it out." },
        // Each ring below counted one entry more than it keeps, that entry
        // put after the last.
        { "a club's coefficient history of six seasons", mark_club_coefficient_history, "server_db.dat",
            MARKED_COEFFICIENT_HISTORY,
            [](BYTES& file, size_t marked) {
                file[marked] = 0x06;
                const BYTES sixth = { 0x06, 0x0C, 0x0B, 0x0A };
                file.insert(file.begin() + int64_t(marked + MARKED_COEFFICIENT_HISTORY.size()), sixth.begin(),
                    sixth.end());
            },
            CONTAINER_LIST_TOLD },
        { "a nation's nine recent values", mark_nation_recent_values, "server_db.dat", MARKED_RECENT_VALUES,
            [](BYTES& file, size_t marked) {
                file[marked] = 0x09;
                const BYTES ninth = { 0x09, 0x71 };
                file.insert(
                    file.begin() + int64_t(marked + MARKED_RECENT_VALUES.size()), ninth.begin(), ninth.end());
            },
            CONTAINER_LIST_TOLD },
        { "a human manager's fifty-one media decisions", fill_human_managers_media_decisions, "people_db.dat",
            FILLED_MEDIA_DECISIONS,
            [](BYTES& file, size_t marked) {
                // Each decision is as long as from one kind byte to the next.
                const int64_t first = int64_t(marked) + 1;
                const auto second = std::search(file.begin() + first + 1, file.end(), FILLED_MEDIA_DECISIONS.begin() + 1,
                    FILLED_MEDIA_DECISIONS.end());
                const BYTES decision(file.begin() + first, second);
                file[marked] = 0x33;
                file.insert(file.begin() + first, decision.begin(), decision.end());
            },
            "people_db.dat: a person's list that keeps its latest entries (an official's past matches, a human "
            "manager's media decisions, a player's match forms or attribute snapshots) counts more entries than it "
            "keeps. The oldest are dropped, and a save counts and writes those kept." },
    };
    register_stored_filter_classes();
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        scratch.make_folder("damaged");
        {
            DATABASE database;
            database.create_tables();
            FOLDER sample(STRING(utf8_to_utf16(SAMPLE_DATABASE_FOLDER).c_str()));
            ASSERT_TRUE(DATABASE_READER(database).load_folder(sample, true));
            ASSERT_TRUE(c.damage(database)) << "the sample holds what the case damages";
            FOLDER folder(STRING(utf8_to_utf16(scratch.native("damaged/")).c_str()));
            ASSERT_TRUE(DATABASE_WRITER(database).save_folder(folder));
        }
        if (c.change) {
            const std::string name = std::string("damaged/") + c.file;
            BYTES bytes = scratch.read(name);
            const int64_t marked = find_bytes(bytes, c.mark);
            ASSERT_GE(marked, 0) << "the file holds the mark";
            ASSERT_EQ(find_bytes(BYTES(bytes.begin() + marked + 1, bytes.end()), c.mark), -1) << "once";
            c.change(bytes, size_t(marked));
            scratch.write(name, bytes);
        }
        expect_told_once_then_saved_alike(scratch, c.told);
    }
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
