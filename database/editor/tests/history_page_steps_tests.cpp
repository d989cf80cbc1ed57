// A season on a person's History page, as the user meets it in the
// program's window on a copy of the sample (its playing-history index
// with it): Add Season clicked, a year typed, a team picked, Ctrl+Z,
// Ctrl+Y, Edit > Undo All, another person's page and Ctrl+S, the page's
// rows read after every step and every file of the folder compared with
// the one loaded after the save (the history pair and the index among
// them), or the saved folder read back.
#include "database/code/database.h"
#include "database/code/files/histories.h"
#include "database/code/files/playing_history_index.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/people/person.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/history_file.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/people/person_history_panel.h"
#include "database/editor/screens/editor_menubar_panel.h"
#include "database/editor/tests/loaded_editor_test_support.h"
#include "database/editor/tests/page_stops_test_support.h"
#include "tqos/platform/files.h"
#include "tqos/system/process.h"
#include "tqos/text/string_client.h"
#include "ui/controls/table.h"
#include "ui/dialogs/file_select_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A season of a stored player's, of another year than the one a case
// gives it.
const PLAYING_HISTORY* a_players_season_not_of(DATABASE& database, int16_t year)
{
    const DATABASE_TABLE<PLAYING_HISTORY>* lines = database.get_playing_history_table();
    for (int32_t i = 0; i < lines->get_count(); ++i)
        if (const PLAYING_HISTORY* line = lines->get(i); line && int16_t(line->year) != year)
            if (auto* person = dynamic_cast<PERSON*>(line->get_person()); person && person->as_actual_player())
                return line;
    return nullptr;
}

// The stored players without a season anywhere: no line in the people
// file and no entry in the index.
std::vector<PERSON*> players_without_seasons(DATABASE& database)
{
    std::set<const DATABASE_RECORD*> with_lines;
    const DATABASE_TABLE<PLAYING_HISTORY>* lines = database.get_playing_history_table();
    for (int32_t i = 0; i < lines->get_count(); ++i)
        if (const PLAYING_HISTORY* line = lines->get(i))
            with_lines.insert(line->get_person());
    std::vector<PERSON*> found;
    const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
    for (int32_t i = 0; i < people->get_count(); ++i) {
        auto* person = dynamic_cast<PERSON*>(people->get_record(i));
        uint32_t value = 0;
        if (person && person->as_actual_player() && !with_lines.count(person)
            && !database.get_playing_history_index().find_value(person->get_unique_id(), value))
            found.push_back(person);
    }
    return found;
}

PERSON_HISTORY_PANEL* history_page(USER& user)
{
    return dynamic_cast<PERSON_HISTORY_PANEL*>(user.child(four_char_code("hist")));
}

// What the user sees: whose History page is shown ("P" the player, "O"
// the other person, "?" anyone else, "-" no History page), then each row's
// year and team as the table shows them ("2001|Unknown"). A table whose
// rows are not the record's seasons says so.
std::string rows_seen(USER& user, const PERSON& player, const PERSON& other)
{
    PERSON_HISTORY_PANEL* page = history_page(user);
    if (!page || !page->get_person())
        return "-";
    TABLE* table = page->get_table();
    std::string seen = page->get_person() == &player ? "P" : page->get_person() == &other ? "O" : "?";
    const int32_t rows = table->get_row_count() - table->get_first_data_row();
    for (int32_t entry = 0; entry < page->get_entry_count(); ++entry)
        seen += " " + text_in(page->get_cell_child(entry, PERSON_HISTORY_PANEL::YEAR_COLUMN, 0)) + "|"
            + text_in(page->get_cell_child(entry, PERSON_HISTORY_PANEL::TEAM_COLUMN, four_char_code("cwgt")));
    // The person's seasons the record holds, which the rows must be.
    int32_t held = 0;
    const DATABASE_TABLE<PLAYING_HISTORY>* lines = user.world.rig.world.database.get_playing_history_table();
    for (int32_t i = 0; i < lines->get_count(); ++i)
        if (lines->get(i) && lines->get(i)->get_person() == page->get_person())
            ++held;
    if (rows != page->get_entry_count() || held != rows)
        seen += " (" + std::to_string(rows) + " rows of " + std::to_string(held) + " seasons)";
    return seen;
}

void pick_team_in_row(USER& user, int32_t index);
void click_in_row(USER& user, int32_t index, PERSON_HISTORY_PANEL::COLUMN column, uint32_t id);

// One step of the user's, by its letter:
//   a  Add Season clicked
//   t  "2001" typed into the last row's year, then Return
//   k  the last row's team ticked, the first team of its list picked
//   d  the last row chosen by a click on it, then Delete clicked
//   z  Ctrl+Z         y  Ctrl+Y
//   u  Edit > Undo All, answered Yes
//   c  Clear History, answered Yes
//   o  the other person picked in the record list, p the player again
//   s  Ctrl+S, the save run to its end
void take_step(USER& user, char step, const PERSON& player, const PERSON& other)
{
    LOADED_EDITOR& world = user.world;
    switch (step) {
    case 'a': user.click(user.child(four_char_code("add "))); break;
    case 't': {
        PERSON_HISTORY_PANEL* page = history_page(user);
        ASSERT_TRUE(page && page->get_entry_count() > 0);
        user.click(page->get_cell_child(page->get_entry_count() - 1, PERSON_HISTORY_PANEL::YEAR_COLUMN, 0));
        user.chord(u'a', INPUT_EVENT::CONTROL);
        user.type("2001");
        user.key(INPUT_EVENT::KEY_RETURN);
        break;
    }
    case 'k': {
        PERSON_HISTORY_PANEL* page = history_page(user);
        ASSERT_TRUE(page && page->get_entry_count() > 0);
        pick_team_in_row(user, page->get_entry_count() - 1);
        break;
    }
    case 'd': {
        PERSON_HISTORY_PANEL* page = history_page(user);
        ASSERT_TRUE(page && page->get_entry_count() > 0);
        // The row chosen where its team cell shows through, beside its box.
        const WIDGET* cell = page->get_cell_child(page->get_entry_count() - 1, PERSON_HISTORY_PANEL::TEAM_COLUMN, 0);
        ASSERT_NE(cell, nullptr);
        user.scroll_into_sight(cell);
        user.click_at(int16_t(cell->rectangle().left + cell->rectangle().width - 2),
            int16_t(cell->rectangle().top + 1));
        WIDGET* remove = user.child(four_char_code("delt"));
        ASSERT_TRUE(remove && !remove->get_property_value(four_char_code("disa")).as_bool()) << "Delete offered";
        user.click(remove);
        break;
    }
    case 'z': user.chord(u'z', INPUT_EVENT::CONTROL); break;
    case 'y': user.chord(u'y', INPUT_EVENT::CONTROL); break;
    case 'u':
        choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("edrs"));
        ASSERT_NE(world.rig.top_dialog(), nullptr) << "Undo All asks";
        user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("yes ")));
        break;
    case 'c':
        user.click(user.child(four_char_code("cler")));
        ASSERT_NE(world.rig.top_dialog(), nullptr) << "Clear History asks";
        user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("yes ")));
        break;
    case 'o': pick_record(user, RECORD_TYPE_PERSON, other.get_unique_id()); break;
    case 'p': pick_record(user, RECORD_TYPE_PERSON, player.get_unique_id()); break;
    case 's':
        user.chord(u's', INPUT_EVENT::CONTROL);
        finish_the_pass(world);
        break;
    default: FAIL() << "no step " << step;
    }
}

// The player and another person without seasons, the player's History page
// shown, in a loaded editor of the cases'.
struct HISTORY_CASE {
    LOADED_EDITOR& world;
    USER user;
    PERSON* player = nullptr;
    PERSON* other = nullptr;

    explicit HISTORY_CASE(LOADED_EDITOR& world, int32_t player_id = -1, int32_t other_id = -1)
        : world(world), user(world)
    {
        DATABASE& database = world.rig.world.database;
        if (player_id < 0) {
            const std::vector<PERSON*> without = players_without_seasons(database);
            if (without.size() < 2)
                return;
            player = without[0];
            other = without[1];
        } else {
            player = dynamic_cast<PERSON*>(database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(player_id));
            other = dynamic_cast<PERSON*>(database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(other_id));
            if (!player || !other)
                return;
        }
        user.open("prsp", nullptr);
        pick_record(user, RECORD_TYPE_PERSON, player->get_unique_id());
        user.show_page(four_char_code("hist"));
    }
    std::string rows() { return rows_seen(user, *player, *other); }
    // The steps, the rows read after each.
    void take(const char* steps, const std::vector<std::string>& rows_after)
    {
        ASSERT_EQ(std::string(steps).size(), rows_after.size()) << "a row of the table per step";
        for (size_t i = 0; steps[i]; ++i) {
            take_step(user, steps[i], *player, *other);
            EXPECT_EQ(rows(), rows_after[i]) << "after " << std::string(steps, i + 1);
        }
    }
};

// The persons' seasons and the history files of a saved folder, read back
// as a new load reads them.
struct SAVED_FOLDER {
    explicit SAVED_FOLDER(LOADED_EDITOR& world) : editor_database(world.rig.world.database)
    {
        database.create_tables();
        FOLDER folder = world.scratch.folder();
        loaded = DATABASE_READER(database).load_folder(folder, /*server=*/true);
        files.reset(folder);
    }
    ~SAVED_FOLDER() { register_process(&editor_database); }
    // The person's seasons in the people file: "year|team id" each.
    std::vector<std::string> seasons_in_people_file(int32_t person_id)
    {
        std::vector<std::string> seasons;
        const DATABASE_TABLE<PLAYING_HISTORY>* lines = database.get_playing_history_table();
        for (int32_t i = 0; i < lines->get_count(); ++i)
            if (const PLAYING_HISTORY* line = lines->get(i);
                line && line->get_person() && line->get_person()->get_unique_id() == person_id)
                seasons.push_back(season_of(*line));
        return seasons;
    }
    // The same in the list the index names for him; "no list" when it
    // names none, "unreadable" when the pair does not read it.
    std::vector<std::string> seasons_in_history_files(int32_t person_id)
    {
        const int32_t number = list_of(person_id);
        if (number < 0)
            return { "no list" };
        std::vector<std::unique_ptr<PLAYING_HISTORY>> read;
        if (!lines_in_history_files(person_id, read))
            return { "unreadable" };
        std::vector<std::string> seasons;
        for (const auto& line : read)
            seasons.push_back(season_of(*line));
        return seasons;
    }
    // His lines in the list the index names for him; false when it names
    // none or the pair does not read it.
    bool lines_in_history_files(int32_t person_id, std::vector<std::unique_ptr<PLAYING_HISTORY>>& lines)
    {
        lines.clear();
        std::vector<PLAYING_HISTORY*> read;
        if (list_of(person_id) < 0 || !files.read_list(list_of(person_id), read))
            return false;
        for (PLAYING_HISTORY* line : read)
            lines.emplace_back(line);
        return true;
    }
    int32_t list_of(int32_t person_id) const
    {
        uint32_t value = PERSON_PLAYING_HISTORY_INDEX::NO_VALUE;
        if (!database.get_playing_history_index().find_value(person_id, value)
            || value == PERSON_PLAYING_HISTORY_INDEX::NO_VALUE)
            return -1;
        return int32_t(value);
    }
    // How many entries of the index name the list.
    int32_t entries_naming(int32_t number) const
    {
        int32_t count = 0;
        const PLAYING_HISTORY_INDEX_LIST& index = database.get_playing_history_index();
        for (int32_t i = 0; i < index.get_count(); ++i)
            count += index.get(i).value == uint32_t(number) ? 1 : 0;
        return count;
    }
    static std::string season_of(const PLAYING_HISTORY& line)
    {
        return std::to_string(int16_t(line.year)) + "|"
            + std::to_string(line.get_team() ? line.get_team()->get_unique_id() : -1);
    }

    DATABASE& editor_database;
    DATABASE database;
    bool loaded = false;
    HISTORY_FILE files;
};

} // namespace

// A season added and then undone, by Ctrl+Z, by Edit > Undo All, or after
// the user went on to another person (which hands the season to the
// history files) and came back by Ctrl+Z: the page shows no row, and
// Ctrl+S saves every file of the folder as it was loaded. The save once
// made a history pair the folder never had and gave the player an entry
// in the index, 36 entries becoming 37.
TEST(HISTORY_PAGE_STEPS, a_season_added_then_undone_is_saved_as_never_added)
{
    struct CASE {
        const char* what;
        const char* steps;
        std::vector<std::string> rows_after;
    };
    const CASE cases[] = {
        { "Add Season, Ctrl+Z, Ctrl+S", "azs", { "P |Unknown", "P", "P" } },
        { "Add Season, Edit > Undo All, Ctrl+S", "aus", { "P |Unknown", "P", "P" } },
        { "Add Season, a year, another person, Ctrl+Z twice, Ctrl+S", "atozzs",
            { "P |Unknown", "P 2001|Unknown", "O", "P |Unknown", "P", "P" } },
        { "Add Season, a year, another person, Edit > Undo All, Ctrl+S", "atous",
            { "P |Unknown", "P 2001|Unknown", "O", "O", "O" } },
    };
    LOADED_EDITOR_FOR_CASES editors([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        HISTORY_CASE steps(world);
        ASSERT_NE(steps.player, nullptr) << "two players without seasons";
        ASSERT_EQ(steps.rows(), "P");
        steps.take(c.steps, c.rows_after);
        EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        EXPECT_FALSE(world.rig.world.editor.is_modified()) << "Ctrl+S saved";
        EXPECT_TRUE(world.folder_as_loaded()) << "every file of the folder as loaded";
    }

    // A player whose seasons the people file carries (and no history
    // pair): a year changed, another person (his seasons handed to the
    // history files), Ctrl+Z: his seasons are those loaded, and Ctrl+S
    // saves every file as loaded, where the save once wrote them into a
    // new history pair.
    SCOPED_TRACE("a player with seasons: a year, another person, Ctrl+Z, Ctrl+S");
    LOADED_EDITOR& world = editors.next_case();
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    DATABASE& database = world.rig.world.database;
    const PLAYING_HISTORY* season = a_players_season_not_of(database, 2001);
    ASSERT_NE(season, nullptr);
    HISTORY_CASE steps(world, season->get_person()->get_unique_id(),
        players_without_seasons(database).at(0)->get_unique_id());
    ASSERT_NE(steps.player, nullptr);
    const std::string first_seen = steps.rows();
    ASSERT_NE(first_seen.find("|"), std::string::npos) << "his seasons shown";
    take_step(steps.user, 't', *steps.player, *steps.other);
    EXPECT_NE(steps.rows(), first_seen);
    steps.take("ozs", { "O", first_seen, first_seen });
    EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
    EXPECT_TRUE(world.folder_as_loaded()) << "every file of the folder as loaded";
}

// Ctrl+Y of Add Season shows the season again, on the page the step
// redoes: from the player's own page, and from another person's page,
// which the redo leaves for the player's History page. The step after
// does what it did before: Add Season gives a second row, and a season
// redone with its year is saved with it. The redo once left the table
// empty while the record held the season (a user who clicked Add Season
// again then had two), and from another person's page stayed there.
TEST(HISTORY_PAGE_STEPS, a_season_redone_is_shown_on_the_page_it_is_redone_on)
{
    struct CASE {
        const char* what;
        const char* steps;
        std::vector<std::string> rows_after;
    };
    const CASE cases[] = {
        { "Add Season, Ctrl+Z, Ctrl+Y, Add Season", "azya",
            { "P |Unknown", "P", "P |Unknown", "P |Unknown |Unknown" } },
        { "Add Season, Ctrl+Z, another person, Ctrl+Y", "azoy", { "P |Unknown", "P", "O", "P |Unknown" } },
        { "Add Season, a year, Ctrl+Z twice, Ctrl+Y twice, Ctrl+S", "atzzyys",
            { "P |Unknown", "P 2001|Unknown", "P |Unknown", "P", "P |Unknown", "P 2001|Unknown", "P 2001|Unknown" } },
    };
    LOADED_EDITOR_FOR_CASES editors([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        HISTORY_CASE steps(world);
        ASSERT_NE(steps.player, nullptr) << "two players without seasons";
        steps.take(c.steps, c.rows_after);
        if (c.steps[std::string(c.steps).size() - 1] != 's')
            continue;
        // Saved: the list the index names for him holds the season redone,
        // no other entry names his list, and the people file, which held
        // none of his seasons, holds none.
        const int32_t id = steps.player->get_unique_id();
        SAVED_FOLDER saved(world);
        ASSERT_TRUE(saved.loaded);
        EXPECT_TRUE(saved.seasons_in_people_file(id).empty());
        EXPECT_EQ(saved.seasons_in_history_files(id), std::vector<std::string> { "2001|-1" });
        EXPECT_EQ(saved.entries_naming(saved.list_of(id)), 1);
    }
}

// The same on the other pages of a table of entries, the History pages of
// a competition and of an award: Add clicked, Ctrl+Z, Ctrl+Y, from the
// record's own page and from another record's, shows the entry again.
TEST(HISTORY_PAGE_STEPS, an_entry_redone_is_shown_on_every_history_page)
{
    struct CASE {
        const char* what;
        const char* panel;
        int32_t record_type;
        bool from_another;
    };
    const CASE cases[] = {
        { "a competition's History", "cmpp", RECORD_TYPE_COMP, false },
        { "a competition's History, redone from another competition", "cmpp", RECORD_TYPE_COMP, true },
        { "an award's History", "awdp", RECORD_TYPE_AWARD, false },
        { "an award's History, redone from another award", "awdp", RECORD_TYPE_AWARD, true },
    };
    LOADED_EDITOR_FOR_CASES editors;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        // The record the page opens on, and another.
        user.open(c.panel, nullptr);
        user.show_page(four_char_code("hist"), code_of(c.panel));
        const DATABASE_RECORD* shown = shown_record(user);
        ASSERT_NE(shown, nullptr);
        const DATABASE_TABLE_BASE* records = world.rig.world.database.get_table(c.record_type);
        const DATABASE_RECORD* another = records->get_record(records->get_record(0) == shown ? 1 : 0);
        ASSERT_NE(another, nullptr);
        // The record shown and the rows of its table of entries.
        const auto seen = [&] {
            auto* page = dynamic_cast<ENTRY_TABLE_PAGE*>(user.child(four_char_code("hist")));
            if (!page || !page->get_record())
                return std::string("no page");
            TABLE* table = page->get_table();
            return std::to_string(page->get_record()->get_unique_id()) + ": "
                + std::to_string(table->get_row_count() - table->get_first_data_row()) + " rows, "
                + std::to_string(page->get_entry_count()) + " entries";
        };
        const auto rows = [&](const DATABASE_RECORD* record, int32_t count) {
            return std::to_string(record->get_unique_id()) + ": " + std::to_string(count) + " rows, "
                + std::to_string(count) + " entries";
        };
        auto* page = dynamic_cast<ENTRY_TABLE_PAGE*>(user.child(four_char_code("hist")));
        ASSERT_NE(page, nullptr);
        const int32_t before = page->get_entry_count();
        user.click(user.child(four_char_code("add ")));
        ASSERT_EQ(seen(), rows(shown, before + 1));
        user.chord(u'z', INPUT_EVENT::CONTROL);
        ASSERT_EQ(seen(), rows(shown, before));
        if (c.from_another)
            pick_record(user, c.record_type, another->get_unique_id());
        user.chord(u'y', INPUT_EVENT::CONTROL);
        EXPECT_EQ(seen(), rows(shown, before + 1)) << "after Ctrl+Y";
        user.click(user.child(four_char_code("add ")));
        EXPECT_EQ(seen(), rows(shown, before + 2)) << "Add again after Ctrl+Y";
    }
}

namespace {

// The first row's box of the column clicked, and a number typed over what
// it shows, then Return.
void type_into_first_row(USER& user, PERSON_HISTORY_PANEL::COLUMN column, uint32_t box, const char* number)
{
    PERSON_HISTORY_PANEL* page = history_page(user);
    ASSERT_NE(page, nullptr);
    WIDGET* typed_into = page->get_cell_child(0, column, box);
    ASSERT_NE(typed_into, nullptr);
    user.scroll_into_sight(typed_into);
    user.click(typed_into);
    user.chord(u'a', INPUT_EVENT::CONTROL);
    user.type(number);
    user.key(INPUT_EVENT::KEY_RETURN);
}

void click_in_row(USER& user, int32_t index, PERSON_HISTORY_PANEL::COLUMN column, uint32_t id)
{
    PERSON_HISTORY_PANEL* page = history_page(user);
    ASSERT_NE(page, nullptr);
    WIDGET* clicked = page->get_cell_child(index, column, id);
    ASSERT_NE(clicked, nullptr);
    user.scroll_into_sight(clicked);
    user.click(clicked);
}

// The row's team ticked, its list opened by the toggle, the first team of
// the list clicked and Select clicked.
void pick_team_in_row(USER& user, int32_t index)
{
    click_in_row(user, index, PERSON_HISTORY_PANEL::TEAM_COLUMN, four_char_code("cbvw"));
    click_in_row(user, index, PERSON_HISTORY_PANEL::TEAM_COLUMN, four_char_code("cotw"));
    auto* picker = dynamic_cast<DATA_ITEM_DIALOG*>(user.world.rig.top_dialog());
    ASSERT_NE(picker, nullptr) << "the team list opened";
    auto* list = dynamic_cast<DATA_ITEM_PANEL*>(picker->find_descendant(DATA_ITEM_DIALOG::PANEL, false));
    ASSERT_NE(list, nullptr);
    TABLE* teams = list->get_table();
    ASSERT_GT(teams->get_row_count(), teams->get_first_data_row());
    user.click(teams->get_cell_widget(0, teams->get_first_data_row()));
    user.click(picker->find_descendant(DATA_ITEM_DIALOG::CONFIRM, false));
    ASSERT_EQ(user.world.rig.top_dialog(), nullptr) << "Select closed the list";
}

void click_in_first_row(USER& user, PERSON_HISTORY_PANEL::COLUMN column, uint32_t id)
{
    click_in_row(user, 0, column, id);
}

void pick_first_team(USER& user)
{
    pick_team_in_row(user, 0);
}

} // namespace

// A season given anything but a year (a team picked, a fee, on loan, the
// appearances or goals typed) is a season: Ctrl+S keeps it, shown and
// saved without a year, where the save once removed it without a word. A
// season given nothing at all stays on the page, which the save leaves
// out of the files.
TEST(HISTORY_PAGE_STEPS, a_season_given_anything_but_a_year_is_kept_by_the_save)
{
    using COLUMN = PERSON_HISTORY_PANEL::COLUMN;
    struct CASE {
        const char* what;
        std::function<void(USER&)> give;
        // The season saved, and what of it the rest of the case checks.
        bool kept;
        std::function<bool(const PLAYING_HISTORY&)> holds;
    };
    const CASE cases[] = {
        { "a team picked", pick_first_team, true, [](const PLAYING_HISTORY& line) { return line.get_team(); } },
        { "a fee",
            [](USER& user) {
                click_in_first_row(user, COLUMN::FEE_COLUMN, four_char_code("fvwg"));
                type_into_first_row(user, COLUMN::FEE_COLUMN, four_char_code("fwgt"), "5000");
            },
            true, [](const PLAYING_HISTORY& line) { return line.value > 0; } },
        { "on loan", [](USER& user) { click_in_first_row(user, COLUMN::ON_LOAN_COLUMN, four_char_code("owgt")); },
            true, [](const PLAYING_HISTORY& line) { return line.first_byte == 1; } },
        { "appearances",
            [](USER& user) { type_into_first_row(user, COLUMN::APPEARANCES_COLUMN, four_char_code("apwg"), "7"); },
            true, [](const PLAYING_HISTORY& line) { return line.second_byte == 7; } },
        { "goals", [](USER& user) { type_into_first_row(user, COLUMN::GOALS_COLUMN, four_char_code("gowg"), "3"); },
            true, [](const PLAYING_HISTORY& line) { return line.third_byte == 3; } },
        { "nothing", [](USER&) { }, false, nullptr },
    };
    LOADED_EDITOR_FOR_CASES editors([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        HISTORY_CASE steps(world);
        ASSERT_NE(steps.player, nullptr);
        steps.take("a", { "P |Unknown" });
        c.give(steps.user);
        const PERSON_HISTORY_PANEL* page = history_page(steps.user);
        ASSERT_TRUE(page && page->get_entry_count() == 1);
        const std::string given = steps.rows();
        steps.take("s", { given });
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        const int32_t id = steps.player->get_unique_id();
        SAVED_FOLDER saved(world);
        ASSERT_TRUE(saved.loaded);
        EXPECT_TRUE(saved.seasons_in_people_file(id).empty()) << "the people file held none of his seasons";
        std::vector<std::unique_ptr<PLAYING_HISTORY>> lines;
        if (!c.kept) {
            EXPECT_EQ(saved.seasons_in_history_files(id), std::vector<std::string> { "no list" });
            continue;
        }
        ASSERT_TRUE(saved.lines_in_history_files(id, lines));
        ASSERT_EQ(lines.size(), 1u) << "in the history files";
        // The pair's form keeps no person: the team is found by its id.
        EXPECT_TRUE(c.holds && c.holds(*lines[0])) << "the season saved holds what was given";
        EXPECT_LE(int16_t(lines[0]->year), PERSON_HISTORY_PANEL::LAST_UNSET_YEAR) << "and no year";
    }
}

namespace {

void put_long(BYTES& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

// A file of the file stream's form, by the format's table: format 2, the
// machine's byte order (1), the type ".dat" as 74 61 64 2E, the version,
// flags 0, then the data.
BYTES stream_file(uint16_t version, const BYTES& data)
{
    BYTES bytes = { 2, 1, 0x74, 0x61, 0x64, 0x2E, uint8_t(version), uint8_t(version >> 8), 0 };
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// A playing-history index of the entries, in person-id order: u32 count,
// then u32 person id and u32 value each.
BYTES index_file(std::map<int32_t, uint32_t> entries)
{
    BYTES data;
    put_long(data, uint32_t(entries.size()));
    for (const auto& [person_id, value] : entries) {
        put_long(data, uint32_t(person_id));
        put_long(data, value);
    }
    return stream_file(299, data);
}

// The sample's index entries, with their values.
std::map<int32_t, uint32_t> sample_index_entries(const DATABASE& database)
{
    std::map<int32_t, uint32_t> entries;
    const PLAYING_HISTORY_INDEX_LIST& index = database.get_playing_history_index();
    for (int32_t i = 0; i < index.get_count(); ++i)
        entries[index.get(i).person_id] = index.get(i).value;
    return entries;
}

// A history pair whose list 0 is one season of the year (no team, not on
// loan, no counts, no fee): a head (0, 0), then a node (u16 year, three
// bytes, i32 fee, i32 team id, i32 next).
void write_pair_of_one_season(const SCRATCH_FOLDER& folder, uint16_t year)
{
    BYTES head;
    put_long(head, 0);
    put_long(head, 0);
    BYTES node = { uint8_t(year), uint8_t(year >> 8), 0, 255, 255 };
    put_long(node, 0xFFFFFFFF);
    put_long(node, 0xFFFFFFFF);
    put_long(node, 0xFFFFFFFF);
    folder.write("pl_hist_id.dat", stream_file(HISTORY_FILE::VERSION, head));
    folder.write("pl_hist_dt.dat", stream_file(HISTORY_FILE::VERSION, node));
}

// The folder opened again as the user opens one, its files changed first.
void open_again(LOADED_EDITOR& world)
{
    open_as_a_user(world, world.scratch.folder());
    finish_the_pass(world);
    ASSERT_TRUE(world.rig.world.editor.is_loaded());
    ASSERT_TRUE(world.rig.world.editor.did_last_load_succeed());
}

} // namespace

// A season given to a player whose folder's index names no list of his: the
// new list takes a number no entry of the index names, and the lists other
// entries name keep their seasons, where it once took the first number past
// the pair's lists, which the index may name already (the sample's index
// named lists 0 to 35 while the folder had no pair), and two persons then
// shared one history. A player whose entry names a list another person's
// entry names too gets a list of his own for his seasons.
TEST(HISTORY_PAGE_STEPS, a_new_history_list_takes_a_number_no_other_entry_names)
{
    struct CASE {
        const char* what;
        bool shared;
        const char* steps;
        std::vector<std::string> rows_after;
    };
    const CASE cases[] = {
        { "an index naming lists 0 to 35 and no pair", false, "ats",
            { "P |Unknown", "P 2001|Unknown", "P 2001|Unknown" } },
        { "the player's entry naming the other's list", true, "tos",
            { "P 2001|Unknown", "O 1999|Unknown", "O 1999|Unknown" } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        DATABASE& database = world.rig.world.database;
        const std::vector<PERSON*> without = players_without_seasons(database);
        ASSERT_GE(without.size(), 2u);
        const int32_t player_id = without[0]->get_unique_id();
        const int32_t other_id = without[1]->get_unique_id();
        std::map<int32_t, uint32_t> entries = sample_index_entries(database);
        ASSERT_EQ(entries.size(), 36u);
        if (c.shared) {
            write_pair_of_one_season(world.scratch, 1999);
            entries[player_id] = 0;
            entries[other_id] = 0;
        } else {
            uint32_t number = 0;
            for (auto& [person_id, value] : entries)
                value = number++;
        }
        world.scratch.write("pl_hist_index.dat", index_file(entries));
        open_again(world);

        HISTORY_CASE steps(world, player_id, other_id);
        ASSERT_NE(steps.player, nullptr);
        ASSERT_EQ(steps.rows(), c.shared ? "P 1999|Unknown" : "P");
        steps.take(c.steps, c.rows_after);
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();

        SAVED_FOLDER saved(world);
        ASSERT_TRUE(saved.loaded);
        const int32_t his = saved.list_of(player_id);
        ASSERT_GE(his, 0);
        EXPECT_EQ(saved.entries_naming(his), 1) << "his list is his alone";
        EXPECT_EQ(saved.seasons_in_history_files(player_id), std::vector<std::string> { "2001|-1" });
        // Every other entry names what it named, and its list holds what it
        // held: the other's season, or nothing.
        for (const auto& [person_id, value] : entries) {
            if (person_id == player_id)
                continue;
            SCOPED_TRACE(person_id);
            EXPECT_EQ(saved.list_of(person_id), value == PERSON_PLAYING_HISTORY_INDEX::NO_VALUE ? -1 : int32_t(value));
            const std::vector<std::string> seasons = saved.seasons_in_history_files(person_id);
            if (person_id == other_id && c.shared) {
                EXPECT_EQ(seasons, std::vector<std::string> { "1999|-1" });
            } else if (value != PERSON_PLAYING_HISTORY_INDEX::NO_VALUE) {
                EXPECT_TRUE(seasons.empty()) << seasons.front();
            }
        }
    }
}

// A player whose seasons the people file carries, a season changed
// (another person shown, which hands his seasons back), then his whole
// history cleared and another person shown again: the people file keeps
// his seasons, so no history list is made for him, his entry names no
// list, and the folder's index names no list its pair does not hold (the
// folder has no pair); saved, he has no season.
TEST(HISTORY_PAGE_STEPS, a_people_file_players_seasons_changed_and_cleared_make_no_history_list)
{
    LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    DATABASE& database = world.rig.world.database;
    const PLAYING_HISTORY* season = a_players_season_not_of(database, 2001);
    ASSERT_NE(season, nullptr);
    const int32_t player_id = season->get_person()->get_unique_id();
    HISTORY_CASE steps(world, player_id, players_without_seasons(database).at(0)->get_unique_id());
    ASSERT_NE(steps.player, nullptr);
    const FOLDER_FILES loaded = files_of_folder(world.scratch.path);
    take_step(steps.user, 't', *steps.player, *steps.other);
    const std::string changed = steps.rows();
    ASSERT_NE(changed.find(" 2001|"), std::string::npos);
    steps.take("o", { "O" });
    ASSERT_FALSE(world.rig.world.editor.get_history_file().has_changes()) << "his seasons stay in the people file";
    steps.take("pcos", { changed, "P", "O", "O" });
    ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
    FOLDER_FILES saved_files = files_of_folder(world.scratch.path);
    EXPECT_FALSE(saved_files.count("pl_hist_id.dat") || saved_files.count("pl_hist_dt.dat")) << "no pair made";
    EXPECT_TRUE(saved_files["pl_hist_index.dat"] == loaded.at("pl_hist_index.dat")) << "the index as loaded";
    SAVED_FOLDER saved(world);
    ASSERT_TRUE(saved.loaded);
    EXPECT_EQ(saved.list_of(player_id), -1);
    EXPECT_TRUE(saved.seasons_in_people_file(player_id).empty()) << "his seasons cleared";
}

// A season added to a player whose history pair's data file is padded past
// 2 GiB (a damaged file can be; its links cannot name a place there), then
// Ctrl+S: the save is refused with the reason, before anything is written
// and without the file read (the largest run read before a write is a few
// heads and nodes); the page still shows both seasons, and every file of
// the folder is as it was. The season undone, Ctrl+S saves, the folder
// still as it was. The save once read the whole file into memory, froze the
// window and wrote the pair with the player's list cleared and neither
// season in it, saying nothing.
TEST(HISTORY_PAGE_STEPS, a_season_the_history_pair_cannot_take_refuses_the_save_and_changes_nothing)
{
    LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    DATABASE& database = world.rig.world.database;
    const std::vector<PERSON*> without = players_without_seasons(database);
    ASSERT_GE(without.size(), 2u);
    const int32_t player_id = without[0]->get_unique_id();
    const int32_t other_id = without[1]->get_unique_id();
    std::map<int32_t, uint32_t> entries = sample_index_entries(database);
    entries[player_id] = 0;
    write_pair_of_one_season(world.scratch, 2003);
    world.scratch.write("pl_hist_index.dat", index_file(entries));
    const SCOPED_FILE_PADDING padded("pl_hist_dt.dat", int64_t(1) << 31);
    open_again(world);
    const FOLDER_FILES before = files_of_folder(world.scratch.path);

    HISTORY_CASE steps(world, player_id, other_id);
    ASSERT_NE(steps.player, nullptr);
    ASSERT_EQ(steps.rows(), "P 2003|Unknown");
    steps.take("at", { "P 2003|Unknown |Unknown", "P 2003|Unknown 2001|Unknown" });
    PLATFORM_TRANSFER_RECORD record;
    {
        SCOPED_TRANSFER_RECORD recording;
        steps.take("s", { "P 2003|Unknown 2001|Unknown" });
        record = recording.take();
    }
    EXPECT_EQ(world.question_title(), "Unable to save the database");
    EXPECT_NE(world.question_text().find("pl_hist_dt.dat: the seasons added cannot be written: the file is over 2 GiB "
                                         "long, and no link of the pair can name a place past that"),
        std::string::npos)
        << world.question_text();
    EXPECT_LT(record.most_read_before_a_write, 64 * 1024) << "the file was not read";
    EXPECT_EQ(record.largest_write, 0) << "refused before any file was written, even beside the old ones";
    ASSERT_NE(world.rig.top_dialog(), nullptr);
    steps.user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("ok  ")));
    EXPECT_EQ(world.rig.top_dialog(), nullptr);
    EXPECT_TRUE(world.rig.world.editor.is_modified()) << "nothing was saved";
    EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), before)) << "every file of the folder as it was";
    EXPECT_EQ(steps.rows(), "P 2003|Unknown 2001|Unknown");

    // The season undone, the save goes through and leaves every file as it
    // was: the season read from the pair stays there alone.
    steps.take("zzs", { "P 2003|Unknown |Unknown", "P 2003|Unknown", "P 2003|Unknown" });
    EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
    EXPECT_FALSE(world.rig.world.editor.is_modified()) << "saved";
    EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), before)) << "every file of the folder as it was";
}

// A player's season changed and saved (the people file, which held his
// seasons, holds them changed, and no history list is made for him), then
// undone and saved again: every file of the folder is as loaded. Once the
// seasons given back as first shown were taken for seasons the history
// files held, and the second save left the changed season there.
TEST(HISTORY_PAGE_STEPS, a_season_undone_after_a_save_is_saved_undone_in_every_file)
{
    LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    DATABASE& database = world.rig.world.database;
    const PLAYING_HISTORY* season = a_players_season_not_of(database, 2001);
    ASSERT_NE(season, nullptr);
    const int32_t player_id = season->get_person()->get_unique_id();
    const std::string as_loaded = SAVED_FOLDER::season_of(*season);
    HISTORY_CASE steps(world, player_id, players_without_seasons(database).at(0)->get_unique_id());
    ASSERT_NE(steps.player, nullptr);
    const FOLDER_FILES loaded = files_of_folder(world.scratch.path);
    const std::string first_seen = steps.rows();
    take_step(steps.user, 't', *steps.player, *steps.other);
    steps.take("os", { "O", "O" });
    {
        SAVED_FOLDER saved(world);
        ASSERT_TRUE(saved.loaded);
        const std::string season_changed = "2001" + as_loaded.substr(as_loaded.find('|'));
        EXPECT_EQ(saved.seasons_in_people_file(player_id), std::vector<std::string> { season_changed });
        EXPECT_EQ(saved.seasons_in_history_files(player_id), std::vector<std::string> { "no list" });
    }
    steps.take("zs", { first_seen, first_seen });
    ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
    EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), loaded)) << "every file of the folder as loaded";
    SAVED_FOLDER saved(world);
    ASSERT_TRUE(saved.loaded);
    EXPECT_EQ(saved.seasons_in_people_file(player_id), std::vector<std::string> { as_loaded });
}

namespace {

// A history pair by its heads (first, last) and its nodes (year, next),
// each a season of no team, not on loan, no counts, no fee; the data file
// cut short by the bytes given.
void write_pair(const SCRATCH_FOLDER& folder, const std::vector<std::pair<int32_t, int32_t>>& heads,
    const std::vector<std::pair<uint16_t, int32_t>>& nodes, uint16_t version = HISTORY_FILE::VERSION,
    size_t bytes_cut_off = 0)
{
    BYTES head_bytes;
    for (const auto& [first, last] : heads) {
        put_long(head_bytes, uint32_t(first));
        put_long(head_bytes, uint32_t(last));
    }
    BYTES node_bytes;
    for (const auto& [year, next] : nodes) {
        node_bytes.insert(node_bytes.end(), { uint8_t(year), uint8_t(year >> 8), 0, 255, 255 });
        put_long(node_bytes, 0xFFFFFFFF);
        put_long(node_bytes, 0xFFFFFFFF);
        put_long(node_bytes, uint32_t(next));
    }
    node_bytes.resize(node_bytes.size() - bytes_cut_off);
    folder.write("pl_hist_id.dat", stream_file(version, head_bytes));
    folder.write("pl_hist_dt.dat", stream_file(version, node_bytes));
}

constexpr int32_t NODE = HISTORY_FILE::NODE_SIZE;

// The sample's folder with a history pair whose list 0 is the player P's
// one season and list 1 the player R's, opened again as the user opens a
// folder; Q is a third player without seasons. By default P's season is of
// 1999 and R's of 1998, each list its own node. The data file may be cut
// short by some bytes.
struct PAIRED_PLAYERS {
    int32_t p = -1;
    int32_t r = -1;
    int32_t q = -1;
    FOLDER_FILES loaded;

    explicit PAIRED_PLAYERS(LOADED_EDITOR& world, const std::vector<std::pair<int32_t, int32_t>>& heads = { { 0, 0 }, { NODE, NODE } },
        const std::vector<std::pair<uint16_t, int32_t>>& nodes = { { 1999, -1 }, { 1998, -1 } },
        uint16_t version = HISTORY_FILE::VERSION, size_t bytes_cut_off = 0)
    {
        DATABASE& database = world.rig.world.database;
        const std::vector<PERSON*> without = players_without_seasons(database);
        if (without.size() < 3)
            return;
        p = without[0]->get_unique_id();
        r = without[1]->get_unique_id();
        q = without[2]->get_unique_id();
        std::map<int32_t, uint32_t> entries = sample_index_entries(database);
        entries[p] = 0;
        entries[r] = 1;
        write_pair(world.scratch, heads, nodes, version, bytes_cut_off);
        world.scratch.write("pl_hist_index.dat", index_file(entries));
        open_again(world);
        loaded = files_of_folder(world.scratch.path);
    }
};

// What a History page says under the table of a person whose seasons the
// history files could not give.
const std::string UNREAD_WORDS = "His seasons could not be read from the history files.";

// The person's History page shown by picking him in the record list.
void show_history_of(USER& user, int32_t person_id)
{
    pick_record(user, RECORD_TYPE_PERSON, person_id);
}

// Add Season, a year and Ctrl+S on the person shown (`who` as the rows name
// him): the save refused with the words given, every file of the folder as
// loaded, and the refusal answered OK where the button stands.
void add_a_season_and_see_the_save_refused(
    HISTORY_CASE& steps, const std::string& who, const std::string& words, const FOLDER_FILES& loaded)
{
    steps.take("ats", { who + " |Unknown", who + " 2001|Unknown", who + " 2001|Unknown" });
    LOADED_EDITOR& world = steps.world;
    EXPECT_EQ(world.question_title(), "Unable to save the database");
    EXPECT_NE(world.question_text().find(words), std::string::npos) << world.question_text();
    EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), loaded)) << "every file of the folder as loaded";
    ASSERT_NE(world.rig.top_dialog(), nullptr) << "the save's refusal";
    steps.user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("ok  ")));
}

// The season just added undone (its year, then itself) and Ctrl+S: the save
// goes, and every file of the folder is as loaded.
void undo_the_season_and_save(HISTORY_CASE& steps, const std::string& who, const FOLDER_FILES& loaded)
{
    steps.take("zzs", { who + " |Unknown", who, who });
    LOADED_EDITOR& world = steps.world;
    EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
    EXPECT_FALSE(world.rig.world.editor.is_modified()) << "saved";
    EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), loaded)) << "every file of the folder as loaded";
}

} // namespace

// Ctrl+Z after a save gives back the season its step changed, and no
// other: P's season (read from the pair) given the year 2001 and saved,
// after a step that left an empty slot in the table of seasons before it
// (Q's Add Season undone, or a people-file player's seasons cleared), then
// Ctrl+Z. The save closed the slot up, and the undo, which looked for a
// season without a unique id by its table index, gave R's season P's year
// (or did nothing). Saved again, the pair holds P's 1999 and R's 1998, and
// Ctrl+Y, saved, P's 2001; each file of the folder compared with what the
// user saved.
TEST(HISTORY_PAGE_STEPS, an_undo_after_a_save_changes_the_season_its_step_changed)
{
    struct CASE {
        const char* what;
        bool clear_a_people_file_history;
    };
    const CASE cases[] = {
        { "Q's Add Season undone first", false },
        { "a people-file player's History cleared first", true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        PAIRED_PLAYERS players(world);
        ASSERT_GE(players.q, 0);
        DATABASE& database = world.rig.world.database;
        const PLAYING_HISTORY* cleared = a_players_season_not_of(database, 2001);
        ASSERT_NE(cleared, nullptr);
        const int32_t first = c.clear_a_people_file_history ? cleared->get_person()->get_unique_id() : players.q;
        HISTORY_CASE steps(world, first, players.p);
        ASSERT_NE(steps.player, nullptr);
        if (c.clear_a_people_file_history)
            take_step(steps.user, 'c', *steps.player, *steps.other);
        else
            steps.take("az", { "P |Unknown", "P" });

        // P's and R's seasons read from the pair, then P's year typed.
        HISTORY_CASE on_p { world, players.p, players.r };
        ASSERT_EQ(on_p.rows(), "P 1999|Unknown");
        show_history_of(on_p.user, players.r);
        ASSERT_EQ(on_p.rows(), "O 1998|Unknown");
        show_history_of(on_p.user, players.p);
        on_p.take("ts", { "P 2001|Unknown", "P 2001|Unknown" });
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        const FOLDER_FILES saved_with_2001 = files_of_folder(world.scratch.path);

        on_p.take("z", { "P 1999|Unknown" });
        show_history_of(on_p.user, players.r);
        EXPECT_EQ(on_p.rows(), "O 1998|Unknown") << "R's season untouched by the undo";
        on_p.take("s", { "O 1998|Unknown" });
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        {
            SAVED_FOLDER saved(world);
            ASSERT_TRUE(saved.loaded);
            EXPECT_EQ(saved.seasons_in_history_files(players.p), std::vector<std::string> { "1999|-1" });
            EXPECT_EQ(saved.seasons_in_history_files(players.r), std::vector<std::string> { "1998|-1" });
            EXPECT_TRUE(saved.seasons_in_people_file(players.p).empty());
            EXPECT_TRUE(saved.seasons_in_people_file(players.r).empty());
        }
        if (!c.clear_a_people_file_history) {
            EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), players.loaded)) << "every file of the folder as loaded";
        }

        // Redone from R's page: P's page with his 2001, saved as the first
        // save saved it.
        on_p.take("ys", { "P 2001|Unknown", "P 2001|Unknown" });
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), saved_with_2001)) << "every file as the first save wrote it";
    }
}

// Showing a person's seasons changes nothing a save writes: P's and R's
// History pages shown (their seasons read from the pair), then Ctrl+S,
// leaves every file of the folder as loaded, where the people file gained
// their seasons, each without a unique id. A change made beside the view
// saves as it saves without the view.
TEST(HISTORY_PAGE_STEPS, a_view_of_a_history_changes_nothing_a_save_writes)
{
    struct CASE {
        const char* what;
        bool view;
    };
    const CASE cases[] = { { "without the view", false }, { "with P's and R's History pages shown", true } };
    std::vector<FOLDER_FILES> saved;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        PAIRED_PLAYERS players(world);
        ASSERT_GE(players.q, 0);
        if (c.view) {
            HISTORY_CASE steps(world, players.p, players.r);
            ASSERT_EQ(steps.rows(), "P 1999|Unknown");
            show_history_of(steps.user, players.r);
            ASSERT_EQ(steps.rows(), "O 1998|Unknown");
            steps.take("s", { "O 1998|Unknown" });
            ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
            EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), players.loaded)) << "every file of the folder as loaded";
        }
        // Then a season added to Q and saved.
        HISTORY_CASE on_q(world, players.q, players.p);
        on_q.take("ats", { "P |Unknown", "P 2001|Unknown", "P 2001|Unknown" });
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        saved.push_back(files_of_folder(world.scratch.path));
        SAVED_FOLDER read_back(world);
        ASSERT_TRUE(read_back.loaded);
        const DATABASE_TABLE<PLAYING_HISTORY>* lines = read_back.database.get_playing_history_table();
        for (int32_t i = 0; i < lines->get_count(); ++i)
            EXPECT_TRUE(lines->get(i) && lines->get(i)->get_unique_id() >= 0) << "every season saved has its id";
    }
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_TRUE(same_folder_files(saved[0], saved[1])) << "the view changed what the save wrote";
}

// A history pair that the system refuses to read at the save (its open or
// a read failing, for good or once) never reads as a pair without the
// player's list: a refusal for good refuses the save, naming the file, and
// leaves every file of the folder as the user last saved it; the save
// tried again once the files read writes what a save without the fault
// writes. A refusal once is met by the hand-back before the save and the
// save reads the files again. The save once went on, wrote the player's
// seasons as a new list, left his old one named by nobody, and after three
// such failures gave him another person's list.
TEST(HISTORY_PAGE_STEPS, a_history_pair_that_fails_to_read_at_the_save_refuses_it_and_changes_nothing)
{
    struct CASE {
        const char* what;
        const char* file;
        PLATFORM_FILE_FAULT fault;
        int error;
        bool once;
    };
    const CASE cases[] = {
        { "the data file's open refused", "pl_hist_dt.dat", PLATFORM_FILE_FAULT::OPEN, EACCES, false },
        { "the index file's open refused", "pl_hist_id.dat", PLATFORM_FILE_FAULT::OPEN, EACCES, false },
        { "every read of the data file failing", "pl_hist_dt.dat", PLATFORM_FILE_FAULT::READ, EIO, false },
        { "the data file's open refused once", "pl_hist_dt.dat", PLATFORM_FILE_FAULT::OPEN, EACCES, true },
        { "a read of the index file failing once", "pl_hist_id.dat", PLATFORM_FILE_FAULT::READ, EIO, true },
    };
    // P's season given 2001 and saved, then 2002 and saved: the folder a
    // save without faults leaves.
    const auto twice_saved = [](LOADED_EDITOR& world, const CASE* c) -> FOLDER_FILES {
        PAIRED_PLAYERS players(world);
        HISTORY_CASE steps(world, players.p, players.r);
        steps.take("ts", { "P 2001|Unknown", "P 2001|Unknown" });
        EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        const FOLDER_FILES first_saved = files_of_folder(world.scratch.path);
        type_into_first_row(steps.user, PERSON_HISTORY_PANEL::YEAR_COLUMN, 0, "2002");
        const FOLDER_FILES before = files_of_folder(world.scratch.path);
        if (c)
            set_platform_file_fault(c->file, c->fault, c->error, 0, c->once);
        steps.take("s", { "P 2002|Unknown" });
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        if (c && !c->once) {
            EXPECT_EQ(world.question_title(), "Unable to save the database");
            EXPECT_NE(world.question_text().find(c->file), std::string::npos) << world.question_text();
            EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), before)) << "every file as the user last saved it";
            EXPECT_TRUE(same_folder_files(before, first_saved));
            if (!world.rig.top_dialog())
                return FOLDER_FILES();
            steps.user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("ok  ")));
            EXPECT_TRUE(world.rig.world.editor.is_modified()) << "nothing was saved";
            steps.take("s", { "P 2002|Unknown" });
        }
        EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        SAVED_FOLDER saved(world);
        EXPECT_TRUE(saved.loaded);
        EXPECT_EQ(saved.seasons_in_history_files(players.p), std::vector<std::string> { "2002|-1" });
        EXPECT_EQ(saved.seasons_in_history_files(players.r), std::vector<std::string> { "1998|-1" });
        return files_of_folder(world.scratch.path);
    };
    FOLDER_FILES without_faults;
    {
        LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        without_faults = twice_saved(world, nullptr);
    }
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        EXPECT_TRUE(same_folder_files(twice_saved(world, &c), without_faults)) << "the bytes a save without the fault writes";
    }
}

// A damaged pair whose chains run into each other loses no season to a
// season added: P's list whose last node links on to R's first, or whose
// chain R's list joins: P's season added and saved leaves R's season as it
// was and P's list holds his seasons. A list the files do not hold whole
// (its chain broken before its last node) shows none of its seasons, and a
// season added to it refuses the save rather than write over it. The save
// once took R's node for a spare one of P's and wrote over R's only season.
TEST(HISTORY_PAGE_STEPS, a_season_added_where_lists_run_together_writes_over_no_other_list)
{
    struct CASE {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> heads;
        std::vector<std::pair<uint16_t, int32_t>> nodes;
        const char* shown;
        // P's and R's seasons saved; none when the save is refused.
        std::vector<std::string> p_saved;
        std::vector<std::string> r_saved;
    };
    const CASE cases[] = {
        { "P's last node linking on to R's first", { { 0, 0 }, { NODE, NODE } }, { { 1999, NODE }, { 1998, -1 } },
            "P 1999|Unknown", { "1999|-1", "2001|-1" }, { "1998|-1" } },
        { "R's list joining P's chain", { { 0, NODE }, { NODE, NODE } }, { { 1999, NODE }, { 1998, -1 } },
            "P 1999|Unknown 1998|Unknown", { "1998|-1", "1999|-1", "2001|-1" }, { "1998|-1" } },
        { "P's chain broken before its last node", { { 0, NODE }, { 2 * NODE, 2 * NODE } },
            { { 1999, -1 }, { 1997, -1 }, { 1998, -1 } }, "P", {}, { "1998|-1" } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        PAIRED_PLAYERS players(world, c.heads, c.nodes);
        ASSERT_GE(players.q, 0);
        HISTORY_CASE steps(world, players.p, players.r);
        ASSERT_EQ(steps.rows(), c.shown);
        show_history_of(steps.user, players.r);
        ASSERT_EQ(steps.rows(), "O 1998|Unknown");
        show_history_of(steps.user, players.p);
        steps.take("at", { std::string(c.shown) + " |Unknown", std::string(c.shown) + " 2001|Unknown" });
        take_step(steps.user, 's', *steps.player, *steps.other);
        if (c.p_saved.empty()) {
            EXPECT_EQ(world.question_title(), "Unable to save the database");
            EXPECT_NE(world.question_text().find("pl_hist_dt.dat"), std::string::npos) << world.question_text();
            EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), players.loaded)) << "every file of the folder as loaded";
            continue;
        }
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        SAVED_FOLDER saved(world);
        ASSERT_TRUE(saved.loaded);
        EXPECT_EQ(saved.seasons_in_history_files(players.p), c.p_saved);
        EXPECT_EQ(saved.seasons_in_history_files(players.r), c.r_saved);
    }
}

// A history pair of a version the program does not read is named by the
// load with why, as a file read short of whole is; the History pages show
// none of its seasons, a save leaves it as it lies (into the folder and
// into another), and a season given a player who needs a list of it
// refuses the save, naming the file, rather than write over it. Every
// History page once came up empty without a word.
TEST(HISTORY_PAGE_STEPS, a_history_pair_of_another_version_is_told_at_the_load_and_kept_as_it_lies)
{
    LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    PAIRED_PLAYERS players(world, { { 0, 0 }, { NODE, NODE } }, { { 1999, -1 }, { 1998, -1 } }, 2);
    ASSERT_GE(players.q, 0);
    // The load's warning, as the window shows it, answered OK where the
    // button stands.
    EXPECT_EQ(world.question_title(), "Warning");
    for (const char* file : { "pl_hist_id.dat", "pl_hist_dt.dat" }) {
        EXPECT_NE(world.question_text().find(std::string(file)
                      + ": the file is of version 2, and only version 1 is read. The playing histories it holds are "
                        "not shown, and a save leaves the pair as it is."),
            std::string::npos)
            << world.question_text();
    }
    USER hands(world);
    ASSERT_NE(world.rig.top_dialog(), nullptr);
    hands.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("ok  ")));
    ASSERT_EQ(world.rig.top_dialog(), nullptr);

    HISTORY_CASE steps(world, players.p, players.r);
    EXPECT_EQ(steps.rows(), "P") << "none of its seasons shown";
    EXPECT_EQ(text_in(steps.user.child(four_char_code("unrd"))), UNREAD_WORDS) << "the page says why";
    steps.take("s", { "P" });
    EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
    EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), players.loaded)) << "every file of the folder as loaded";

    show_history_of(steps.user, players.q);
    add_a_season_and_see_the_save_refused(steps, "?", "pl_hist_id.dat", players.loaded);
    // The season undone, nothing is asked of the pair: the save goes.
    undo_the_season_and_save(steps, "?", players.loaded);
}

// A history pair whose data file is cut short under R's list (the list
// wholly past the end, its last node cut away, or cut inside the node its
// head names): the load names the data file and why, the warning answered
// OK where it stands; R's History page shows none of his seasons, P's shows
// his. A season added to Q, whose new list would end where R's list ends,
// refuses the save, naming the file and why, and once undone the save goes;
// a season added to R refuses the save, as his page showed none of his
// seasons. After each, every file of the folder is as loaded. The load once
// said nothing and R's page came up empty as if his list were read whole;
// Q's season saved went where R's list pointed, and R showed it as his,
// after a reload too, or R's season added wrote over the season the file
// still held.
TEST(HISTORY_PAGE_STEPS, a_pair_cut_short_under_a_list_is_told_at_the_load_and_loses_no_season)
{
    struct CASE {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> heads;
        std::vector<std::pair<uint16_t, int32_t>> nodes;
        size_t bytes_cut_off;
    };
    const CASE cases[] = {
        { "R's list wholly past the end", { { 0, 0 }, { NODE, NODE } }, { { 1999, -1 } }, 0 },
        { "R's last node cut away", { { 0, 0 }, { NODE, 2 * NODE } }, { { 1999, -1 }, { 1998, 2 * NODE } }, 0 },
        { "the data file cut inside R's node", { { 0, 0 }, { NODE, NODE } }, { { 1999, -1 }, { 1998, -1 } },
            NODE - 5 },
    };
    const std::string cut_short = "pl_hist_dt.dat is not read whole: it is cut short, and a list of seasons runs on "
                                  "past its end. Its seasons are not shown, and a save writes nothing over them.";
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        PAIRED_PLAYERS players(world, c.heads, c.nodes, HISTORY_FILE::VERSION, c.bytes_cut_off);
        ASSERT_GE(players.q, 0);
        EXPECT_EQ(world.question_title(), "Warning");
        EXPECT_NE(world.question_text().find(cut_short), std::string::npos) << world.question_text();
        USER hands(world);
        ASSERT_NE(world.rig.top_dialog(), nullptr) << "the load's warning";
        hands.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("ok  ")));
        ASSERT_EQ(world.rig.top_dialog(), nullptr);

        HISTORY_CASE steps(world, players.p, players.r);
        EXPECT_EQ(steps.rows(), "P 1999|Unknown");
        EXPECT_EQ(steps.user.child(four_char_code("unrd")), nullptr) << "P's seasons read: no words";
        show_history_of(steps.user, players.r);
        EXPECT_EQ(steps.rows(), "O") << "none of R's seasons";
        EXPECT_EQ(text_in(steps.user.child(four_char_code("unrd"))), UNREAD_WORDS) << "the page says why";

        // Q's season: refused, then undone and saved.
        show_history_of(steps.user, players.q);
        add_a_season_and_see_the_save_refused(steps, "?",
            "pl_hist_dt.dat: the seasons added cannot be written: the file is cut short, and a list of seasons that "
            "runs on past its end ends where they would go",
            players.loaded);
        undo_the_season_and_save(steps, "?", players.loaded);

        // R's season: refused.
        show_history_of(steps.user, players.r);
        add_a_season_and_see_the_save_refused(steps, "O",
            "pl_hist_dt.dat: the seasons of a person whose History page was shown could not be read from it then",
            players.loaded);
    }
}

namespace {

// A player and another person for a case, the folder's files as they stand
// then: P and R of a history pair written into the folder and opened
// again, or a player whose seasons the people file holds and a player
// without seasons.
struct PLAYER_AND_OTHER {
    int32_t player_id = -1;
    int32_t other_id = -1;
    FOLDER_FILES loaded;

    PLAYER_AND_OTHER(LOADED_EDITOR& world, bool paired) : loaded(world.files_as_loaded)
    {
        DATABASE& database = world.rig.world.database;
        if (paired) {
            PAIRED_PLAYERS players(world);
            if (players.q < 0)
                return;
            player_id = players.p;
            other_id = players.r;
            loaded = players.loaded;
            return;
        }
        const PLAYING_HISTORY* season = a_players_season_not_of(database, 2001);
        const std::vector<PERSON*> without = players_without_seasons(database);
        if (!season || without.empty())
            return;
        player_id = season->get_person()->get_unique_id();
        other_id = without.front()->get_unique_id();
    }
};

// The road's start: the player's History page shown, his rows and the
// other person's read on the way.
struct SEASON_ROAD {
    PLAYER_AND_OTHER chosen;
    HISTORY_CASE steps;
    std::string before;
    std::string other;

    SEASON_ROAD(LOADED_EDITOR& world, bool paired)
        : chosen(world, paired), steps(world, chosen.player_id, chosen.other_id)
    {
        if (chosen.player_id < 0 || !steps.player)
            return;
        before = steps.rows();
        show_history_of(steps.user, chosen.other_id);
        other = steps.rows();
        show_history_of(steps.user, chosen.player_id);
    }
};

} // namespace

// A season given a year or a team, saved, then undone (its year or team
// taken back, the season given nothing again) and saved, then redone and
// saved, another person picked before each key: the season stays on the
// page and in the steps while the save leaves it out of the files, so
// that the files are as loaded after the undo (but for the node the
// history pair's data file keeps spare after its list, which the next
// longer list takes) and as first saved after the redo. The save once took
// the emptied season away as a step of its own,
// which spent the redo: Ctrl+Y then gave nothing back, the year typed and
// saved was gone, and Ctrl+Z showed again an empty row the record did not
// hold. For a player whose seasons are in the history pair and for one
// whose seasons are in the people file.
TEST(HISTORY_PAGE_STEPS, a_season_emptied_by_an_undo_after_a_save_stays_for_its_redo)
{
    struct CASE {
        const char* what;
        bool paired;
        char give;
    };
    const CASE cases[] = {
        { "the pair's player, a year", true, 't' },
        { "the pair's player, a team", true, 'k' },
        { "a people-file player, a year", false, 't' },
        { "a people-file player, a team", false, 'k' },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        SEASON_ROAD road(world, c.paired);
        ASSERT_GE(road.chosen.player_id, 0);
        ASSERT_NE(road.steps.player, nullptr);
        HISTORY_CASE& steps = road.steps;
        const int32_t player_id = road.chosen.player_id;
        const int32_t other_id = road.chosen.other_id;
        const FOLDER_FILES& loaded = road.chosen.loaded;
        const std::string& before = road.before;
        const std::string& other = road.other;
        const std::string emptied = before + " |Unknown";
        steps.take("a", { emptied });
        take_step(steps.user, c.give, *steps.player, *steps.other);
        const std::string given = steps.rows();
        ASSERT_NE(given, emptied);
        steps.take("s", { given });
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        const FOLDER_FILES saved_given = files_of_folder(world.scratch.path);
        EXPECT_FALSE(same_folder_files(saved_given, loaded)) << "the season saved";

        // Every file as loaded; of the pair's data file, the lists.
        const auto expect_as_loaded = [&] {
            FOLDER_FILES now = files_of_folder(world.scratch.path);
            FOLDER_FILES expected = loaded;
            if (c.paired) {
                now.erase("pl_hist_dt.dat");
                expected.erase("pl_hist_dt.dat");
                SAVED_FOLDER saved(world);
                ASSERT_TRUE(saved.loaded);
                EXPECT_EQ(saved.seasons_in_history_files(player_id), std::vector<std::string> { "1999|-1" });
                EXPECT_EQ(saved.seasons_in_history_files(other_id), std::vector<std::string> { "1998|-1" });
            }
            EXPECT_TRUE(same_folder_files(now, expected)) << "every file as loaded";
        };
        steps.take("ozs", { other, emptied, emptied });
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        expect_as_loaded();

        steps.take("oys", { other, given, given });
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), saved_given)) << "every file as first saved";

        // The step after: the season undone whole from the other's page,
        // one row fewer, and saved as loaded.
        steps.take("ozzs", { other, emptied, before, before });
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        expect_as_loaded();
    }
}

// A season deleted, saved, given back by Ctrl+Z and saved, then deleted
// again by Ctrl+Y and given back again by Ctrl+Z, another person picked
// before each key and a save after each: one season each time, every file
// as loaded whenever it is back and as first saved whenever it is gone.
// For a season read from the history pair, whose redo from another
// player's page once did nothing and whose next undo doubled it (the save
// then wrote it twice into the pair), and for a people-file season.
TEST(HISTORY_PAGE_STEPS, a_season_deleted_and_given_back_across_saves_stays_one_season)
{
    struct CASE {
        const char* what;
        bool paired;
    };
    const CASE cases[] = { { "a season of the pair", true }, { "a people-file season", false } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        SEASON_ROAD road(world, c.paired);
        ASSERT_GE(road.chosen.player_id, 0);
        ASSERT_NE(road.steps.player, nullptr);
        HISTORY_CASE& steps = road.steps;
        const int32_t player_id = road.chosen.player_id;
        const int32_t other_id = road.chosen.other_id;
        const FOLDER_FILES& loaded = road.chosen.loaded;
        const std::string& before = road.before;
        const std::string& other = road.other;
        take_step(steps.user, 'd', *steps.player, *steps.other);
        const std::string deleted = steps.rows();
        ASSERT_NE(deleted, before);
        steps.take("s", { deleted });
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        const FOLDER_FILES saved_deleted = files_of_folder(world.scratch.path);

        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            steps.take("ozs", { other, before, before });
            ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
            EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), loaded)) << "every file as loaded";
            steps.take("oys", { other, deleted, deleted });
            ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
            EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), saved_deleted))
                << "every file as first saved";
        }
    }
}

// A person whose list the program does not read (a pair of another
// version, or his list run past the end of a data file cut short): Add
// Season on his page, then Ctrl+Z, gives him back as shown, and he needs
// nothing of the pair: a change beside it that needs nothing of the pair
// (a people-file player's year) saves, and so does Save As into an empty
// folder, which gets the pair as it lies. Once any change saved after such
// an undo was refused, naming the pair's file, until a reload dropped it.
// A season he keeps needs the pair: the refusal names him, the season and
// the way out, and once the season is undone the save goes.
TEST(HISTORY_PAGE_STEPS, a_season_added_and_undone_on_a_list_not_read_needs_nothing_of_the_pair)
{
    struct CASE {
        const char* what;
        uint16_t version;
        std::vector<std::pair<int32_t, int32_t>> heads;
        std::vector<std::pair<uint16_t, int32_t>> nodes;
        bool r_not_read;
    };
    const CASE cases[] = {
        { "a pair of another version", 2, { { 0, 0 }, { NODE, NODE } }, { { 1999, -1 }, { 1998, -1 } }, false },
        { "R's list past the end of a data file cut short", HISTORY_FILE::VERSION, { { 0, 0 }, { NODE, NODE } },
            { { 1999, -1 } }, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        PAIRED_PLAYERS players(world, c.heads, c.nodes, c.version);
        ASSERT_GE(players.q, 0);
        ASSERT_EQ(world.question_title(), "Warning") << "the load names the pair";
        USER hands(world);
        hands.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("ok  ")));
        ASSERT_EQ(world.rig.top_dialog(), nullptr);
        DATABASE& database = world.rig.world.database;
        const int32_t not_read = c.r_not_read ? players.r : players.p;
        const PLAYING_HISTORY* season = a_players_season_not_of(database, 2001);
        ASSERT_NE(season, nullptr);
        const int32_t people_file_player = season->get_person()->get_unique_id();

        HISTORY_CASE steps(world, not_read, people_file_player);
        ASSERT_EQ(steps.rows(), "P") << "none of his seasons shown";
        steps.take("az", { "P |Unknown", "P" });
        show_history_of(steps.user, people_file_player);
        take_step(steps.user, 't', *steps.player, *steps.other);
        steps.take("s", { steps.rows() });
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        EXPECT_FALSE(world.rig.world.editor.is_modified()) << "saved";
        FOLDER_FILES saved = files_of_folder(world.scratch.path);
        for (const char* name : { "pl_hist_id.dat", "pl_hist_dt.dat", "pl_hist_index.dat" })
            EXPECT_TRUE(saved[name] == players.loaded.at(name)) << name << " as loaded";
        EXPECT_FALSE(saved["people_db.dat"] == players.loaded.at("people_db.dat")) << "the year saved";

        // A season he keeps needs the pair: refused, naming him and the way
        // out; undone, the save goes.
        show_history_of(steps.user, not_read);
        STRING name;
        STRING_CLIENT::to_string(*steps.player, name, "");
        add_a_season_and_see_the_save_refused(steps, "P",
            "The seasons of " + name.to_utf8() + " as changed (2001) need it: undo that change to save the rest",
            saved);
        undo_the_season_and_save(steps, "P", saved);

        // Save As into an empty folder: every file, the pair as it lies.
        SCRATCH_FOLDER elsewhere;
        choose_from_menu_bar(steps.user, EDITOR_MENUBAR_PANEL::FILE_BUTTON, four_char_code("a100"));
        auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(world.rig.top_dialog());
        ASSERT_NE(dialog, nullptr) << "the folder dialog";
        dialog->set_property(four_char_code("sfol"), TYPED_VALUE(elsewhere.folder()));
        steps.user.click(dialog->find_descendant(four_char_code("slct"), false));
        finish_the_pass(world);
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        EXPECT_TRUE(same_folder_files(files_of_folder(elsewhere.path), saved)) << "the folder saved as, as saved";
    }
}
