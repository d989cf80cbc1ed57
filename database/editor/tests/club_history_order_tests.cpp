// A club's History page on a copy of the sample in the program's window,
// a line changed as the user changes it so that it stands elsewhere in the
// order a load gives the club-history lines (by team, then season): Ctrl+S
// writes every line where a load of the saved file puts it, so that the
// saved folder, loaded and saved unchanged, writes every file with the same
// bytes; Ctrl+Z then Ctrl+S gives back every file as loaded, Ctrl+Y then
// Ctrl+S the files of the change again. The save sorts the lines the page
// shows: after every step the page's rows are the club's lines as they
// stand, and each Ctrl+Z and Ctrl+Y gives back the lines it gave before.
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/tests/byte_builder.h"
#include "database/editor/panels/clubs/club_history_panel.h"
#include "database/editor/tests/club_page_test_support.h"
#include "database/editor/widget_property_codes.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The club of the first club-history line: the lines of its first team
// come first in the order, so that any line of its moved anywhere else
// is out of that order.
CLUB* club_of_the_first_line(DATABASE& database)
{
    const DATABASE_TABLE<STARTING_CLUB_HISTORY>* lines = database.get_starting_club_history_table();
    const STARTING_CLUB_HISTORY* first = lines->get_count() > 0 ? lines->get(0) : nullptr;
    const auto* team = first ? dynamic_cast<const TEAM_BASE*>(first->team.get()) : nullptr;
    return team ? dynamic_cast<CLUB*>(team->get_club()) : nullptr;
}

CLUB_HISTORY_PANEL* history_page(USER& user)
{
    const std::map<std::string, CONTAINER*> pages = shown_pages(user);
    const auto found = pages.find("club history");
    return found == pages.end() ? nullptr : dynamic_cast<CLUB_HISTORY_PANEL*>(found->second);
}

// What the user sees: the year of each row of the History page, top to
// bottom, a line the club did not have when loaded marked "*". A row that
// shows another year than the line it stands for, or a table whose rows
// are not the club's lines, says so.
std::string rows_seen(USER& user, const std::set<const STARTING_CLUB_HISTORY*>& loaded_lines)
{
    CLUB_HISTORY_PANEL* page = history_page(user);
    if (!page)
        return "no History page";
    TABLE* rows = page->get_table();
    const std::vector<STARTING_CLUB_HISTORY*> lines = page->get_lines();
    const int32_t row_count = rows->get_row_count() - rows->get_first_data_row();
    std::string seen;
    for (int32_t row = 0; row < row_count; ++row) {
        const std::string year = text_in(rows->get_cell_widget(0, row));
        seen += (row > 0 ? " " : "") + year;
        TYPED_VALUE id;
        const int32_t entry = rows->get_row_property(row, widget_property::ITEM_ID, id) ? id.as_long() : -1;
        if (entry < 0 || entry >= int32_t(lines.size())) {
            seen += "(no line)";
            continue;
        }
        if (!loaded_lines.count(lines[size_t(entry)]))
            seen += "*";
        if (std::to_string(lines[size_t(entry)]->season_year) != year)
            seen += "(line of " + std::to_string(lines[size_t(entry)]->season_year) + ")";
    }
    if (row_count != int32_t(lines.size()))
        seen += " (" + std::to_string(row_count) + " rows of " + std::to_string(lines.size()) + " lines)";
    return seen;
}

// The row of the History page that shows the year.
int32_t row_of_year(USER& user, const char* year)
{
    CLUB_HISTORY_PANEL* page = history_page(user);
    TABLE* rows = page ? page->get_table() : nullptr;
    for (int32_t row = 0; rows && row < rows->get_row_count() - rows->get_first_data_row(); ++row)
        if (text_in(rows->get_cell_widget(0, row)) == year)
            return row;
    return -1;
}

// The year typed over that of the row that shows `year`, the box then left
// by Tab: the page stores a figure as its box is left.
void type_year(USER& user, const char* year, const char* typed)
{
    const int32_t row = row_of_year(user, year);
    ASSERT_GE(row, 0) << "a row of " << year;
    type_into(user, history_page(user)->get_table()->get_cell_widget(0, row), typed, INPUT_EVENT::KEY_TAB);
}

// Whether the saved server file holds the club-history lines in the order
// a load gives them. A load sorts them, so the order written is read from
// the bytes: each line read back is found in the file by its body and
// unique id, with the table index written between them, which must be its
// place after the load.
::testing::AssertionResult lines_saved_in_load_order(LOADED_EDITOR& world)
{
    DATABASE saved;
    const bool read = read_the_saved_folder(world, saved);
    register_process(&world.rig.world.database);
    if (!read)
        return ::testing::AssertionFailure() << "the saved folder does not load";
    const BYTES server_file = world.scratch.read("server_db.dat");
    const DATABASE_TABLE<STARTING_CLUB_HISTORY>& lines = *saved.get_starting_club_history_table();
    using KEY = std::tuple<int32_t, uint16_t>;
    KEY previous { INT32_MIN, 0 };
    for (int32_t place = 0; place < lines.get_count(); ++place) {
        const STARTING_CLUB_HISTORY& line = *lines.get(place);
        const DATABASE_RECORD* team = line.team.get();
        const DATABASE_RECORD* competition = line.competition.get();
        const KEY key { team ? team->get_unique_id() : -1, line.season_year };
        if (key < previous)
            return ::testing::AssertionFailure() << "the load gives line " << place << " out of order";
        previous = key;
        BYTE_BUILDER body;
        body.u32(competition ? uint32_t(competition->get_table_index()) : 0xFFFFFFFF)
            .u32(team ? uint32_t(team->get_table_index()) : 0xFFFFFFFF)
            .u16(line.season_year)
            .u8(line.position)
            .u8(line.played)
            .u8(line.won)
            .u8(line.drawn)
            .u8(line.lost)
            .u16(line.goals_for)
            .u16(line.goals_against)
            .u16(line.points)
            .identity(uint32_t(place), uint32_t(line.get_unique_id()));
        if (std::search(server_file.begin(), server_file.end(), body.bytes.begin(), body.bytes.end())
            == server_file.end())
            return ::testing::AssertionFailure() << "line " << place << " (unique id " << line.get_unique_id()
                                                 << ", season " << line.season_year
                                                 << ") is not written at that place";
    }
    return ::testing::AssertionSuccess();
}

// Ctrl with the letter, a save it starts run to its end.
void press(USER& user, char16_t letter)
{
    user.chord(letter, INPUT_EVENT::CONTROL);
    finish_the_pass(user.world);
}

// A change of the club's lines, 2023, 2024 and 2025 in the sample, made on
// its History page, and the rows the page shows: after the change, after
// Ctrl+S, after each Ctrl+Z of the change's steps, after Ctrl+S again,
// then after each Ctrl+Y (the last Ctrl+S shows them as the first).
struct CASE {
    const char* name;
    std::function<void(USER&)> change;
    const char* changed;
    const char* saved;
    std::vector<const char*> undone;
    const char* undone_saved;
    std::vector<const char*> redone;
};

void add_line_of(USER& user, const char* year)
{
    user.click(user.child(four_char_code("add ")));
    type_year(user, "0", year);
}

const CASE CASES[] = {
    { "a line added for an earlier season than the club's others",
        [](USER& user) { add_line_of(user, "2020"); }, "2023 2024 2025 2020*", "2020* 2023 2024 2025",
        { "0* 2023 2024 2025", "2023 2024 2025" }, "2023 2024 2025",
        { "2023 2024 2025 0*", "2023 2024 2025 2020*" } },
    { "a line added for a season the club has a line of", [](USER& user) { add_line_of(user, "2024"); },
        "2023 2024 2025 2024*", "2023 2024 2024* 2025", { "2023 2024 0* 2025", "2023 2024 2025" },
        "2023 2024 2025", { "2023 2024 2025 0*", "2023 2024 2025 2024*" } },
    // Undone after the save, the line keeps the place the save gave it
    // until the next save sorts it back; redone after that save, the
    // place that save gave it.
    { "a line's season changed so that it moves", [](USER& user) { type_year(user, "2025", "2022"); },
        "2023 2024 2022", "2022 2023 2024", { "2025 2023 2024" }, "2023 2024 2025", { "2023 2024 2022" } },
    // Given back after the save closed up its slot, the line stands last
    // until the save puts it where the order does.
    { "a line deleted",
        [](USER& user) {
            const int32_t row = row_of_year(user, "2024");
            ASSERT_GE(row, 0);
            // The row chosen by a click between its division's name and
            // the toggle beside it, where the row shows through.
            auto* cell = dynamic_cast<CONTAINER*>(
                history_page(user)->get_table()->get_cell_widget(CLUB_HISTORY_PANEL::DIVISION_COLUMN, row));
            const WIDGET* name = cell ? cell->find_child(four_char_code("cwgt")) : nullptr;
            const WIDGET* toggle = cell ? cell->find_child(four_char_code("cotw")) : nullptr;
            ASSERT_TRUE(name && toggle);
            const RECTANGLE& beside = name->rectangle();
            ASSERT_LT(beside.left + beside.width, toggle->rectangle().left) << "room between them";
            user.click_at(int16_t((beside.left + beside.width + toggle->rectangle().left) / 2),
                int16_t(beside.top + beside.height / 2));
            WIDGET* remove = user.child(CLUB_HISTORY_PANEL::REMOVE_BUTTON);
            ASSERT_TRUE(remove && !remove->get_property_value(four_char_code("disa")).as_bool()) << "Delete offered";
            user.click(remove);
        },
        "2023 2025", "2023 2025", { "2023 2025 2024" }, "2023 2024 2025", { "2023 2025" } },
};

} // namespace

TEST(CLUB_HISTORY_ORDER, a_save_writes_the_club_history_lines_where_a_load_of_the_saved_file_puts_them)
{
    LOADED_EDITOR_FOR_CASES editors;
    for (const CASE& c : CASES) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        DATABASE_EDITOR& editor = world.rig.world.editor;
        CLUB* club = club_of_the_first_line(world.rig.world.database);
        ASSERT_NE(club, nullptr);
        ASSERT_TRUE(show_club_page(user, *club, 0, "History", "club history"));
        std::set<const STARTING_CLUB_HISTORY*> loaded_lines;
        for (const STARTING_CLUB_HISTORY* line : history_page(user)->get_lines())
            loaded_lines.insert(line);
        ASSERT_EQ(rows_seen(user, loaded_lines), "2023 2024 2025") << "the sample's lines";
        const int16_t position = editor.get_history()->get_step_position();

        c.change(user);
        ASSERT_EQ(editor.get_history()->get_step_position(), position + int16_t(c.undone.size()))
            << "the steps of the change";
        EXPECT_EQ(rows_seen(user, loaded_lines), c.changed);
        press(user, u's');
        ASSERT_TRUE(editor.did_last_save_succeed());
        const FOLDER_FILES changed = files_of_folder(world.scratch.path);
        EXPECT_EQ(rows_seen(user, loaded_lines), c.saved) << "after Ctrl+S";
        EXPECT_TRUE(lines_saved_in_load_order(world));
        EXPECT_TRUE(saves_unchanged_as_it_is(world)) << "the saved folder loaded and saved unchanged";

        for (const char* rows : c.undone) {
            press(user, u'z');
            EXPECT_EQ(rows_seen(user, loaded_lines), rows) << "after Ctrl+Z";
        }
        press(user, u's');
        EXPECT_TRUE(world.folder_as_loaded()) << "Ctrl+Z, Ctrl+S";
        EXPECT_EQ(rows_seen(user, loaded_lines), c.undone_saved) << "after Ctrl+Z, Ctrl+S";
        for (const char* rows : c.redone) {
            press(user, u'y');
            EXPECT_EQ(rows_seen(user, loaded_lines), rows) << "after Ctrl+Y";
        }
        press(user, u's');
        EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), changed)) << "Ctrl+Y, Ctrl+S";
        EXPECT_EQ(rows_seen(user, loaded_lines), c.saved) << "after Ctrl+Y, Ctrl+S";
        EXPECT_TRUE(lines_saved_in_load_order(world));
    }
}
