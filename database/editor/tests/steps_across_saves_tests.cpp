// A change that takes records out of their tables or puts records in,
// made in the program's window on a copy of the sample, saved, then undone,
// redone and undone whole with a save after each and another record picked
// before each key: every save writes what the history says, in every file
// of the folder, and every table it writes holds its records in ascending
// unique-id order, as a reader finding a record by its id needs. Ctrl+Z and
// Ctrl+Y show the record the step changed, on the page it was changed on.
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/files/histories.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/person.h"
#include "database/code/records/world/city.h"
#include "database/editor/panels/people/person_history_panel.h"
#include "database/editor/screens/editor_menubar_panel.h"
#include "database/editor/tests/loaded_editor_test_support.h"
#include "database/editor/tests/page_stops_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The first table of the database, written as the files hold it, whose
// records are not in ascending unique-id order, with the record that
// breaks it; empty when every table is in order. The three name tables
// keep their names in name order, and the club-history lines are kept by
// team then season.
std::string table_out_of_order(const DATABASE& database)
{
    for (int32_t type = 0; type < RECORD_TYPE_COUNT; ++type) {
        if (type == RECORD_TYPE_FIRST_NAME || type == RECORD_TYPE_SECOND_NAME || type == RECORD_TYPE_COMMON_NAME
            || type == RECORD_TYPE_STARTING_CLUB_HISTORY)
            continue;
        const DATABASE_TABLE_BASE* table = database.get_table(type);
        if (!table)
            continue;
        const DATABASE_RECORD* previous = nullptr;
        for (int32_t i = 0; i < table->get_count(); ++i) {
            const DATABASE_RECORD* record = table->get_record(i);
            if (!record)
                continue;
            if (previous && record->get_unique_id() <= previous->get_unique_id())
                return "table " + std::to_string(type) + ", record " + std::to_string(i) + ": unique id "
                    + std::to_string(record->get_unique_id()) + " not above the previous "
                    + std::to_string(previous->get_unique_id());
            previous = record;
        }
    }
    return std::string();
}

// The folder as the last save left it, read back as a load reads it.
::testing::AssertionResult saved_tables_in_order(LOADED_EDITOR& world)
{
    DATABASE saved;
    const bool read = read_the_saved_folder(world, saved);
    register_process(&world.rig.world.database);
    if (!read)
        return ::testing::AssertionFailure() << "the saved folder does not load";
    const std::string out_of_order = table_out_of_order(saved);
    if (!out_of_order.empty())
        return ::testing::AssertionFailure() << out_of_order;
    return ::testing::AssertionSuccess();
}

void save(USER& user)
{
    user.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(user.world);
    EXPECT_EQ(user.world.rig.top_dialog(), nullptr) << user.world.question_text();
    EXPECT_FALSE(user.world.rig.world.editor.is_modified()) << "saved";
}

// [SECTION] The records of the rows

// The records of a table that pass the test, in table order.
template <typename RECORD>
std::vector<DATABASE_RECORD*> records_where(
    DATABASE& database, int32_t record_type, const std::function<bool(RECORD&)>& wanted)
{
    std::vector<DATABASE_RECORD*> found;
    const DATABASE_TABLE_BASE* table = database.get_table(record_type);
    for (int32_t i = 0; i < table->get_count(); ++i)
        if (auto* record = dynamic_cast<RECORD*>(table->get_record(i)); record && wanted(*record))
            found.push_back(record);
    return found;
}

// The records some line of a table names, each once, in the order of
// their own table.
template <typename LINE>
std::vector<DATABASE_RECORD*> records_named_by_lines(DATABASE& database, int32_t line_type, int32_t record_type,
    const std::function<const DATABASE_RECORD*(const LINE&)>& named)
{
    std::set<const DATABASE_RECORD*> named_records;
    const DATABASE_TABLE_BASE* lines = database.get_table(line_type);
    for (int32_t i = 0; lines && i < lines->get_count(); ++i)
        if (const auto* line = dynamic_cast<const LINE*>(lines->get_record(i)))
            named_records.insert(named(*line));
    return records_where<DATABASE_RECORD>(
        database, record_type, [&](DATABASE_RECORD& record) { return named_records.count(&record) != 0; });
}

// The stored players whose seasons the people file holds.
std::vector<DATABASE_RECORD*> players_with_seasons(DATABASE& database)
{
    return records_named_by_lines<PLAYING_HISTORY>(database, RECORD_TYPE_PLAYING_HISTORY, RECORD_TYPE_PERSON,
        [](const PLAYING_HISTORY& line) -> const DATABASE_RECORD* {
            auto* person = dynamic_cast<PERSON*>(line.get_person());
            return person && person->as_actual_player() && line.read_from_people_file ? person : nullptr;
        });
}

std::vector<DATABASE_RECORD*> competitions_with_history(DATABASE& database)
{
    return records_named_by_lines<COMP_HISTORY>(database, RECORD_TYPE_COMP_HISTORY, RECORD_TYPE_COMP,
        [](const COMP_HISTORY& line) -> const DATABASE_RECORD* { return line.get_comp(); });
}

std::vector<DATABASE_RECORD*> awards_with_history(DATABASE& database)
{
    return records_named_by_lines<PERSON_AWARD_HISTORY>(database, RECORD_TYPE_PERSON_AWARD_HISTORY,
        RECORD_TYPE_AWARD, [](const PERSON_AWARD_HISTORY& line) -> const DATABASE_RECORD* { return line.get_award(); });
}

// Cities a club names: a deletion clears what names them.
std::vector<DATABASE_RECORD*> cities_of_clubs(DATABASE& database)
{
    std::set<const DATABASE_RECORD*> named;
    for (DATABASE_RECORD* record : records_where<CLUB>(database, RECORD_TYPE_CLUB, [](CLUB&) { return true; }))
        named.insert(static_cast<CLUB*>(record)->get_city());
    return records_where<DATABASE_RECORD>(
        database, RECORD_TYPE_CITY, [&](DATABASE_RECORD& city) { return named.count(&city) != 0; });
}

// Clubs with a main team, those with (or without) a planned change of
// ground of the kind first; none when no club is such (the sample has one
// club with a planned move).
enum class PLANNED : uint8_t { MOVE, EXPANSION };
std::function<std::vector<DATABASE_RECORD*>(DATABASE&)> clubs_planning(PLANNED change, bool planned)
{
    return [change, planned](DATABASE& database) {
        const DATABASE_EDITOR* editor = get_database_editor();
        const auto is_such = [&](DATABASE_RECORD* club) {
            const int32_t index = change == PLANNED::MOVE ? editor->find_stadium_change_type1_index(club)
                                                          : editor->find_stadium_change_type2_index(club);
            return (index >= 0) == planned;
        };
        std::vector<DATABASE_RECORD*> clubs = records_where<CLUB>(
            database, RECORD_TYPE_CLUB, [](CLUB& club) { return club.find_team_by_type(TEAM_TYPE_MAIN) != nullptr; });
        std::stable_partition(clubs.begin(), clubs.end(), is_such);
        if (clubs.empty() || !is_such(clubs.front()))
            return std::vector<DATABASE_RECORD*>();
        return clubs;
    };
}

std::vector<DATABASE_RECORD*> clubs_with_squads(DATABASE& database)
{
    return records_where<CLUB>(database, RECORD_TYPE_CLUB, [](CLUB& club) {
        const TEAM* team = club.find_team_by_type(TEAM_TYPE_MAIN);
        return team && team->get_players().get_count() > 0;
    });
}

std::vector<DATABASE_RECORD*> players_without_relationships(DATABASE& database)
{
    return records_where<PERSON>(database, RECORD_TYPE_PERSON, [](PERSON& person) {
        return person.is_player() && person.as_actual_person()
            && !person.as_actual_person()->get_relationship_list(/*create=*/false);
    });
}

// [SECTION] The steps, as the user takes them

void answer_yes(USER& user)
{
    answer_dialog(user, four_char_code("yes "));
}

void delete_from_edit_menu(USER& user)
{
    choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("eddl"));
    answer_yes(user);
}

// The page's Clear button (Clear History, Clear Squad), answered Yes.
void clear_the_page(USER& user)
{
    click_button(user, four_char_code("cler"));
    answer_yes(user);
}

void click_tick(USER& user, const char* id)
{
    click_button(user, code_of(id));
}

PERSON_HISTORY_PANEL* history_page(USER& user)
{
    return dynamic_cast<PERSON_HISTORY_PANEL*>(user.child(four_char_code("hist")));
}

// A widget of the History page's last row, brought into sight.
WIDGET* in_last_season(USER& user, PERSON_HISTORY_PANEL::COLUMN column, uint32_t id)
{
    PERSON_HISTORY_PANEL* page = history_page(user);
    WIDGET* widget = page && page->get_entry_count() > 0 ? page->get_cell_child(page->get_entry_count() - 1, column, id)
                                                          : nullptr;
    EXPECT_NE(widget, nullptr) << "the last season's " << id_text(id);
    if (widget)
        user.scroll_into_sight(widget);
    return widget;
}

// The last season chosen by a click where its team cell shows through,
// beside its box, then Delete clicked.
void delete_last_season(USER& user)
{
    const WIDGET* cell = in_last_season(user, PERSON_HISTORY_PANEL::TEAM_COLUMN, 0);
    ASSERT_NE(cell, nullptr);
    user.click_at(int16_t(cell->rectangle().left + cell->rectangle().width - 2), int16_t(cell->rectangle().top + 1));
    click_button(user, four_char_code("delt"));
}

void add_season_with_a_year(USER& user)
{
    click_button(user, four_char_code("add "));
    type_into(user, in_last_season(user, PERSON_HISTORY_PANEL::YEAR_COLUMN, 0), "2001");
}

// Add Season, then the new season's team ticked, its list opened and the
// first team picked.
void add_season_with_a_team(USER& user)
{
    click_button(user, four_char_code("add "));
    user.click(in_last_season(user, PERSON_HISTORY_PANEL::TEAM_COLUMN, four_char_code("cbvw")));
    user.click(in_last_season(user, PERSON_HISTORY_PANEL::TEAM_COLUMN, four_char_code("cotw")));
    pick_first_rows(user, 1);
}

void add_a_favourite_club(USER& user)
{
    click_button(user, four_char_code("add "));
    pick_first_rows(user, 1);
}

} // namespace

// Each kind of step that adds a record, takes one away or empties one: the
// change, Ctrl+S; another record of the kind picked, Ctrl+Z, Ctrl+S;
// another picked, Ctrl+Y, Ctrl+S; Edit > Undo All, Ctrl+S. The step undone
// saves the files as loaded and redone as first saved, every table read
// back in unique-id order, and Ctrl+Z and Ctrl+Y show the step's record on
// its page. A record a deletion took out once came back at the end of its
// table after a save had closed up its slot; a season added and given a
// year, whose year was undone after a save, was taken away by the next
// save, and Ctrl+Y had no season to give the year back to.
TEST(STEPS_ACROSS_SAVES, a_step_undone_and_redone_after_a_save_is_saved_as_the_history_says)
{
    struct ROW {
        const char* what;
        const char* panel; // the record type's page
        const char* page; // its page in the Records tree; null: the first
        const char* tree_page; // an entry of the page's own tree; null for none
        int32_t record_type;
        // The records the step may change, the first changed and the
        // second picked before the undo and the redo.
        std::function<std::vector<DATABASE_RECORD*>(DATABASE&)> records;
        std::function<void(USER&)> step;
        // The step takes its record out of its table: its redo shows
        // another.
        bool takes_record_away;
    };
    const ROW rows[] = {
        { "a person deleted from the Edit menu", "prsp", nullptr, nullptr, RECORD_TYPE_PERSON, players_with_seasons,
            delete_from_edit_menu, true },
        { "a city deleted from the Edit menu", "ctyp", nullptr, nullptr, RECORD_TYPE_CITY, cities_of_clubs,
            delete_from_edit_menu, true },
        { "a player's history cleared", "prsp", "hist", nullptr, RECORD_TYPE_PERSON, players_with_seasons,
            clear_the_page, false },
        { "a competition's history cleared", "cmpp", "hist", nullptr, RECORD_TYPE_COMP, competitions_with_history,
            clear_the_page, false },
        { "an award's history cleared", "awdp", "hist", nullptr, RECORD_TYPE_AWARD, awards_with_history,
            clear_the_page, false },
        { "a player's season deleted", "prsp", "hist", nullptr, RECORD_TYPE_PERSON, players_with_seasons,
            delete_last_season, false },
        { "a stadium move planned", "clbp", "cstd", nullptr, RECORD_TYPE_CLUB, clubs_planning(PLANNED::MOVE, false),
            [](USER& user) { click_tick(user, "nesv"); }, false },
        { "a planned stadium move dropped", "clbp", "cstd", nullptr, RECORD_TYPE_CLUB,
            clubs_planning(PLANNED::MOVE, true), [](USER& user) { click_tick(user, "nesv"); }, false },
        { "an expansion planned", "clbp", "cstd", nullptr, RECORD_TYPE_CLUB, clubs_planning(PLANNED::EXPANSION, false),
            [](USER& user) { click_tick(user, "nwcv"); }, false },
        { "a planned expansion dropped", "clbp", "cstd", nullptr, RECORD_TYPE_CLUB,
            clubs_planning(PLANNED::EXPANSION, true), [](USER& user) { click_tick(user, "nwcv"); }, false },
        { "a season added with a year", "prsp", "hist", nullptr, RECORD_TYPE_PERSON, players_with_seasons,
            add_season_with_a_year, false },
        { "a season added with a team", "prsp", "hist", nullptr, RECORD_TYPE_PERSON, players_with_seasons,
            add_season_with_a_team, false },
        { "a first relationship", "prsp", "pref", "ppfc", RECORD_TYPE_PERSON, players_without_relationships,
            add_a_favourite_club, false },
        { "a squad cleared", "clbp", "csqd", nullptr, RECORD_TYPE_CLUB, clubs_with_squads, clear_the_page, false },
    };
    LOADED_EDITOR_FOR_CASES editors;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.what);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        const std::vector<DATABASE_RECORD*> records = row.records(world.rig.world.database);
        ASSERT_GE(records.size(), 2u) << "two records of the kind";
        const int32_t changed = records[0]->get_unique_id();
        const int32_t another = records[1]->get_unique_id();
        user.open(row.panel, nullptr);
        if (row.page)
            user.show_page(code_of(row.page), code_of(row.panel));
        pick_record(user, row.record_type, changed);
        if (row.tree_page)
            show_tree_page(user, code_of(row.tree_page));
        const std::string place = place_seen(user);

        row.step(user);
        save(user);
        const FOLDER_FILES changed_files = files_of_folder(world.scratch.path);
        EXPECT_FALSE(world.folder_as_loaded()) << "the step changed nothing";
        EXPECT_TRUE(saved_tables_in_order(world)) << "changed";

        pick_record(user, row.record_type, another);
        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_EQ(place_seen(user), place) << "undone";
        save(user);
        EXPECT_TRUE(world.folder_as_loaded()) << "undone";
        EXPECT_TRUE(saved_tables_in_order(world)) << "undone";

        pick_record(user, row.record_type, another);
        user.chord(u'y', INPUT_EVENT::CONTROL);
        if (row.takes_record_away) {
            EXPECT_EQ(world.rig.world.database.get_table(row.record_type)->find_record_by_id(changed), nullptr)
                << "redone";
            // Where it was made: the page of the type, another record shown.
            const auto page_of_place = [](const std::string& seen) {
                const size_t page = seen.find(" / ");
                return page == std::string::npos ? seen : seen.substr(0, 4) + seen.substr(page);
            };
            EXPECT_EQ(page_of_place(place_seen(user)), page_of_place(place)) << "redone";
        } else {
            EXPECT_EQ(place_seen(user), place) << "redone";
        }
        save(user);
        EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), changed_files)) << "redone";
        EXPECT_TRUE(saved_tables_in_order(world)) << "redone";

        choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("edrs"));
        answer_yes(user);
        save(user);
        EXPECT_TRUE(world.folder_as_loaded()) << "undone whole";
        EXPECT_TRUE(saved_tables_in_order(world)) << "undone whole";
    }
}
