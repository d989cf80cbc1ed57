// Files larger than the most one read or write of the file layer may move,
// copied by every road that copies a file in a save or a backup: the tool's
// --save-to, the editor's Save As of a pair it did not change and of one it
// changed, and the backup copies made as a folder is opened.
#include "database/code/database.h"
#include "database/code/files/playing_history_index.h"
#include "database/code/files/histories.h"
#include "database/code/records/people/person.h"
#include "database/editor/database_editor.h"
#include "database/editor/history_file.h"
#include "database/editor/screens/editor_menubar_panel.h"
#include "database/editor/tests/loaded_editor_test_support.h"
#include "tools/check_database_command.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/file_stream.h"
#include "tqos/tests/file_test_support.h"
#include "ui/dialogs/file_select_dialog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The playing-history pair of a long-lived database, by the format's
// tables, each file larger than a piece of a copy: the file-stream header
// (format 2, the machine's byte order 1, the type 74 61 64 2E, version 1,
// flags 0), then list heads (the first list's first and last node at 0,
// every other list empty, -1 and -1), and nodes (u16 year, three bytes,
// i32 value, i32 team id -1, i32 next -1) with a partial node at the end,
// which a copy keeps.
struct LARGE_PAIR {
    BYTES index;
    BYTES data;
    int32_t list_count = 0;
    size_t whole_data_size = 0; // without the partial node
};

void put_long(BYTES& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

const LARGE_PAIR& large_pair()
{
    static const LARGE_PAIR pair = [] {
        const BYTES header = { 2, 1, 0x74, 0x61, 0x64, 0x2E, 1, 0, 0 };
        LARGE_PAIR made { header, header };
        made.list_count = FILE_COPY_PIECE_SIZE / 8 + 100;
        for (int32_t list = 0; list < made.list_count; ++list) {
            put_long(made.index, list == 0 ? 0 : 0xFFFFFFFF);
            put_long(made.index, list == 0 ? 0 : 0xFFFFFFFF);
        }
        const int32_t node_count = 2 * FILE_COPY_PIECE_SIZE / 17 + 100;
        for (int32_t node = 0; node < node_count; ++node) {
            made.data.push_back(uint8_t(1950 + node % 60));
            made.data.push_back(uint8_t((1950 + node % 60) >> 8));
            made.data.insert(made.data.end(), { uint8_t(node), uint8_t(node >> 8), uint8_t(node >> 16) });
            put_long(made.data, uint32_t(node));
            put_long(made.data, 0xFFFFFFFF);
            put_long(made.data, 0xFFFFFFFF);
        }
        made.whole_data_size = made.data.size();
        made.data.insert(made.data.end(), { 9, 8, 7, 6, 5 });
        return made;
    }();
    return pair;
}

// The pair an older database left in a folder saved into.
void write_older_pair(const SCRATCH_FOLDER& folder)
{
    folder.write("pl_hist_id.dat", "an older database's index");
    folder.write("pl_hist_dt.dat", "an older database's histories");
}

void write_large_pair(const SCRATCH_FOLDER& folder)
{
    folder.write("pl_hist_id.dat", large_pair().index);
    folder.write("pl_hist_dt.dat", large_pair().data);
}

// The tool run in this process, so that the file layer's seams reach it:
// its exit status and what it printed.
std::pair<int, std::string> run_tool(const std::vector<std::string>& words)
{
    FILE* out = std::tmpfile();
    if (!out)
        return { -1, "" };
    const int status = run_check_database(words, out);
    std::rewind(out);
    std::string printed;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, out))
        printed += buffer;
    std::fclose(out);
    return { status, printed };
}

std::string path_of(const FOLDER& folder)
{
    return utf16_to_utf8(folder.get_path().view());
}

// Whether the copy held no more than a piece of what it read at once: no
// read or write of the file layer moved more than a piece, and no more
// than a piece (and the headers and buffers read as the files opened) was
// read before the next write. A copy that read a whole file into memory,
// in one read or piece by piece, holds the whole file there.
void expect_held_a_piece_at_most(const PLATFORM_TRANSFER_RECORD& record)
{
    EXPECT_LE(record.largest_read, FILE_COPY_PIECE_SIZE);
    EXPECT_LE(record.largest_write, FILE_COPY_PIECE_SIZE);
    EXPECT_LE(record.most_read_before_a_write, FILE_COPY_PIECE_SIZE + 4 * FILE_STREAM::BUFFER_SIZE);
    EXPECT_GT(record.most_read_before_a_write, 0) << "the copy was recorded";
}

} // namespace

// The tool's save into another folder, the editor's Save As of the pair as
// it lies and of a pair the user changed, and the backup copies made as the
// user opens a folder, each under a file layer that refuses any read or
// write of more than a piece: every copy goes in pieces, and holds no more
// than a piece of a file at once (a copy that read the whole file into
// memory, piece by piece, once passed), the history pair
// byte for byte as it lies (a changed one with its new node between its
// whole nodes and its ragged end), where the tool once wrote a pair whose
// data file was 2^32 + 5 bytes long as a file of 5 bytes. A read or a
// write that fails half way (a bad place on the disk) refuses the save or
// the opening with the system's reason, where the reason once went missing,
// and leaves the folder saved into (or the user's folder of copies) as it
// was, byte for byte, an older database's pair there included.
TEST(LARGE_COPIES, every_copy_of_a_save_or_backup_goes_in_pieces_and_a_failed_one_says_why_and_changes_nothing)
{
    enum class ROAD { TOOL_SAVE_TO, SAVE_AS, SAVE_AS_CHANGED, BACKUP };
    enum class FAULT { NONE, READ, WRITE };
    struct CASE {
        const char* what;
        ROAD road;
        FAULT fault;
        const char* reason; // of the refusal, null when the copy succeeds
    };
    const char* const READ_FAILED = "pl_hist_dt.dat: the file could not be read: the device reported an input or "
                                    "output error";
    const char* const WRITE_FAILED = "pl_hist_dt.dat: writing failed: the device reported an input or output error";
    // The tool first: it loads a database of its own, which must not stand
    // beside the editor's.
    const CASE cases[] = {
        { "the tool's --save-to", ROAD::TOOL_SAVE_TO, FAULT::NONE, nullptr },
        { "the tool's --save-to, a bad place in the data file", ROAD::TOOL_SAVE_TO, FAULT::READ, READ_FAILED },
        { "the tool's --save-to, a bad place under its copy", ROAD::TOOL_SAVE_TO, FAULT::WRITE, WRITE_FAILED },
        { "Save As, a bad place in the data file", ROAD::SAVE_AS, FAULT::READ, READ_FAILED },
        { "Save As, a bad place under its copy", ROAD::SAVE_AS, FAULT::WRITE, WRITE_FAILED },
        { "the backup, a bad place in the data file", ROAD::BACKUP, FAULT::READ,
            "Unable to copy the database file 'pl_hist_dt.dat' into the backup folder: the file could not be read: "
            "the device reported an input or output error." },
        { "the backup, a bad place under its copy", ROAD::BACKUP, FAULT::WRITE,
            "Unable to copy the database file 'pl_hist_dt.dat' into the backup folder: writing failed: the device "
            "reported an input or output error." },
        { "Save As", ROAD::SAVE_AS, FAULT::NONE, nullptr },
        { "the backup", ROAD::BACKUP, FAULT::NONE, nullptr },
        { "Save As of a changed pair, a bad place under its copy", ROAD::SAVE_AS_CHANGED, FAULT::WRITE, WRITE_FAILED },
        { "Save As of a changed pair", ROAD::SAVE_AS_CHANGED, FAULT::NONE, nullptr },
    };
    const LARGE_PAIR& pair = large_pair();
    // Past the first piece, so that the copy has begun.
    const int64_t bad_place = FILE_COPY_PIECE_SIZE + 1000;
    // A changed pair stays in the editor's memory, changed, after a save
    // that failed: its cases start on an editor of their own.
    std::optional<LOADED_EDITOR_FOR_CASES> editors;
    // One case; a fatal failure ends it alone.
    const auto run_case = [&](const CASE& c) {
        // The folder the pair is copied into, an older database's pair
        // there, and the folder it is copied from.
        SCRATCH_FOLDER target;
        write_older_pair(target);
        const FOLDER_FILES target_before = files_of_folder(target.path);
        // The case's fault, if any, at the bad place.
        const auto fault = [&] {
            if (c.fault == FAULT::NONE)
                return std::unique_ptr<SCOPED_FILE_FAULT>();
            const PLATFORM_FILE_FAULT kind = c.fault == FAULT::READ ? PLATFORM_FILE_FAULT::READ
                                                                   : PLATFORM_FILE_FAULT::WRITE;
            return std::make_unique<SCOPED_FILE_FAULT>("pl_hist_dt.dat", kind, EIO, bad_place);
        };

        if (c.road == ROAD::TOOL_SAVE_TO) {
            SCRATCH_FOLDER source;
            for (const char* name : { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat",
                     "pl_hist_index.dat" })
                std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + name, source.native(name));
            write_large_pair(source);
            std::pair<int, std::string> result;
            PLATFORM_TRANSFER_RECORD record;
            {
                SCOPED_TRANSFER_LIMIT in_pieces(FILE_COPY_PIECE_SIZE);
                SCOPED_TRANSFER_RECORD recording;
                const auto faulted = fault();
                result = run_tool({ "--save-to", target.path, source.path });
                record = recording.take();
            }
            if (!c.reason) {
                ASSERT_EQ(result.first, 0) << result.second;
                expect_held_a_piece_at_most(record);
                EXPECT_TRUE(target.read("pl_hist_id.dat") == pair.index);
                EXPECT_TRUE(target.read("pl_hist_dt.dat") == pair.data);
                return;
            }
            EXPECT_EQ(result.first, 1);
            EXPECT_NE(result.second.find("error: saving into " + target.path + ": " + c.reason + "\n"),
                std::string::npos)
                << result.second;
            EXPECT_TRUE(same_folder_files(files_of_folder(target.path), target_before))
                << "the folder saved into as it was";
            return;
        }

        if (!editors || c.road == ROAD::SAVE_AS_CHANGED)
            editors.emplace();
        LOADED_EDITOR& world = editors->next_case();
        ASSERT_TRUE(world.loaded);
        DATABASE_EDITOR& editor = world.rig.world.editor;
        USER user(world);
        write_large_pair(world.scratch);
        // The pair is the case's own, written after the load: it goes again
        // at the case's end, so that a case that leaves the editor on its
        // folder leaves every file of it as loaded, and the next case goes
        // on with this editor.
        struct PAIR_TAKEN_AWAY {
            const SCRATCH_FOLDER& folder;
            ~PAIR_TAKEN_AWAY()
            {
                std::filesystem::remove(folder.native("pl_hist_id.dat"));
                std::filesystem::remove(folder.native("pl_hist_dt.dat"));
            }
        } const taken_away { world.scratch };
        const FOLDER_FILES own_before = files_of_folder(world.scratch.path);

        if (c.road == ROAD::BACKUP) {
            SCRATCH_FOLDER second;
            for (const char* name : DATABASE_FILES)
                std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + name, second.native(name));
            write_large_pair(second);
            const FOLDER_FILES second_before = files_of_folder(second.path);
            const std::string copies = path_of(FOLDER(SYMBOL("user_folder"))) + "backup/"
                + DATABASE_EDITOR::get_backup_folder_name(second.folder()).to_utf8();
            // Editor, Info, then Open Editor, as the user opens another
            // folder.
            choose_from_menu_bar(user, four_char_code("edpr"), four_char_code("ibtn"));
            CONTAINER* info = static_cast<CONTAINER*>(world.rig.current());
            user.click(info->find_child(four_char_code("open")));
            FILE_SELECT_DIALOG* dialog = choose_main_file(world, second.folder());
            ASSERT_NE(dialog, nullptr);
            user.click(dialog->find_descendant(four_char_code("slct"), false));
            ASSERT_EQ(world.question_title(), "Backup Database");
            PLATFORM_TRANSFER_RECORD record;
            {
                SCOPED_TRANSFER_LIMIT in_pieces(FILE_COPY_PIECE_SIZE);
                SCOPED_TRANSFER_RECORD recording;
                const auto faulted = fault();
                user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("yes ")));
                finish_the_pass(world);
                record = recording.take();
            }
            EXPECT_TRUE(same_folder_files(files_of_folder(second.path), second_before))
                << "the folder opened as it was";
            if (!c.reason) {
                expect_held_a_piece_at_most(record);
                EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
                ASSERT_TRUE(editor.get_database_folder().same_path(second.folder()));
                EXPECT_TRUE(same_folder_files(files_of_folder(copies), second_before)) << "every file copied whole";
                std::filesystem::remove_all(copies);
                return;
            }
            EXPECT_EQ(world.question_title(), "Unable to make a copy of the database");
            EXPECT_NE(world.question_text().find(c.reason), std::string::npos) << world.question_text();
            user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("ok  ")));
            EXPECT_FALSE(std::filesystem::exists(copies)) << "no copy is left of a backup refused";
            EXPECT_TRUE(editor.get_database_folder().same_path(world.scratch.folder()));
            return;
        }

        // Save As: of the pair as it lies, or after the user gave a person
        // a history, which the pair then holds as a new list.
        const auto hearing = world.hear_the_editor();
        PERSON* person = world.first_player();
        ASSERT_NE(person, nullptr);
        auto season = std::make_unique<PLAYING_HISTORY>();
        season->year = 2004;
        season->second_byte = 20;
        season->value = 44;
        // What the change and the save held at once of the pair.
        PLATFORM_TRANSFER_RECORD change_record;
        if (c.road == ROAD::SAVE_AS_CHANGED) {
            SCOPED_TRANSFER_LIMIT in_pieces(FILE_COPY_PIECE_SIZE);
            SCOPED_TRANSFER_RECORD recording;
            PLAYING_HISTORY_LIST written;
            written.add(season.get());
            ASSERT_TRUE(editor.write_playing_history(person, &written));
            change_record = recording.take();
        }
        choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::FILE_BUTTON, four_char_code("a100"));
        auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(world.rig.top_dialog());
        ASSERT_NE(dialog, nullptr) << "the folder dialog";
        dialog->set_property(four_char_code("sfol"), TYPED_VALUE(target.folder()));
        user.click(dialog->find_descendant(four_char_code("slct"), false));
        ASSERT_EQ(world.question_title(), "Replace Database?");
        PLATFORM_TRANSFER_RECORD record;
        {
            SCOPED_TRANSFER_LIMIT in_pieces(FILE_COPY_PIECE_SIZE);
            SCOPED_TRANSFER_RECORD recording;
            const auto faulted = fault();
            user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("yes ")));
            ASSERT_TRUE(editor.is_saving());
            finish_the_pass(world);
            record = recording.take();
        }
        EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), own_before))
            << "the database's own folder as it was";
        if (c.reason) {
            EXPECT_EQ(world.question_title(), "Unable to save the database");
            EXPECT_EQ(world.question_text(),
                std::string(c.reason) + "\n\nThe database was not saved into the folder '" + path_of(target.folder())
                    + "'. It stays with its own folder '" + path_of(world.scratch.folder()) + "'.");
            user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("ok  ")));
            EXPECT_TRUE(same_folder_files(files_of_folder(target.path), target_before))
                << "the folder saved into as it was";
            return;
        }
        EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        ASSERT_TRUE(editor.get_database_folder().same_path(target.folder()));
        expect_held_a_piece_at_most(record);
        // The change itself reads the heads and nodes of one list.
        EXPECT_LT(change_record.most_read_before_a_write, 64 * 1024);
        if (c.road == ROAD::SAVE_AS) {
            EXPECT_TRUE(target.read("pl_hist_id.dat") == pair.index);
            EXPECT_TRUE(target.read("pl_hist_dt.dat") == pair.data);
            return;
        }
        // The changed pair: every head and whole node as it was, the new
        // list's head and node after them, then the data file's ragged end.
        const BYTES index = target.read("pl_hist_id.dat");
        const BYTES data = target.read("pl_hist_dt.dat");
        ASSERT_EQ(index.size(), pair.index.size() + HISTORY_FILE::HEAD_SIZE);
        ASSERT_EQ(data.size(), pair.data.size() + HISTORY_FILE::NODE_SIZE);
        const auto whole_end = pair.data.begin() + std::ptrdiff_t(pair.whole_data_size);
        const auto ragged_size = std::ptrdiff_t(pair.data.size() - pair.whole_data_size);
        EXPECT_TRUE(std::equal(pair.index.begin(), pair.index.end(), index.begin()));
        EXPECT_TRUE(std::equal(pair.data.begin(), whole_end, data.begin()));
        EXPECT_TRUE(std::equal(whole_end, pair.data.end(), data.end() - ragged_size));
        HISTORY_FILE copy;
        copy.reset(target.folder());
        std::vector<PLAYING_HISTORY*> listed;
        EXPECT_TRUE(copy.read_list(pair.list_count, listed));
        const std::vector<std::unique_ptr<PLAYING_HISTORY>> read(listed.begin(), listed.end());
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0]->value, 44);
        EXPECT_EQ(read[0]->year, 2004);
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        run_case(c);
    }
}
