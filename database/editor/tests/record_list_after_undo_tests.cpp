// The editor screen's record list after an undo and a redo, on a copy of the
// sample in the program's window, as a user meets it: a change made through
// a page, then Ctrl+Z and Ctrl+Y. After each the list holds a row for every
// record its filter holds (as many as its heading counts, each with its
// record's name), the record shown is the one row highlighted, and the next
// click on a row shows that row's record; a list searched by name or sorted
// by a click on its heading too.
#include "database/code/data_item_list.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/screens/editor_menubar_panel.h"
#include "database/editor/tests/club_page_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What the record list shows, as the user reads it: its heading and each
// row scrolled into view, "<table index> <name>" a row.
struct LIST_SEEN {
    std::string heading;
    std::vector<std::string> rows;
    std::vector<std::string> entries; // the list's own, in its order
    std::vector<uint32_t> highlighted; // the records of the selected rows
};

LIST_SEEN seen_list(USER& user)
{
    LIST_SEEN seen;
    DATA_ITEM_PANEL* panel = user.screen()->get_record_list();
    DATA_ITEM_LIST* list = panel ? panel->get_data_item_list() : nullptr;
    TABLE* rows = panel ? panel->get_table() : nullptr;
    if (!list || !rows)
        return seen;
    const WIDGET* heading = panel->find_child(DATA_ITEM_PANEL::HEADING_BOX);
    seen.heading = plain_text(heading->get_property_value(four_char_code("titl")).as_string());
    for (int32_t row = 0; row < rows->get_property_value(four_char_code("rowc")).as_long(); ++row) {
        rows->bring_row_into_view(rows->to_absolute(row));
        user.tick(1);
        TYPED_VALUE id;
        const std::string record
            = rows->get_row_property(row, four_char_code("id  "), id) ? std::to_string(id.as_unsigned_long()) : "?";
        seen.rows.push_back(record + " " + text_in(rows->get_cell_widget(0, row)));
    }
    for (int32_t position = 0; position < list->get_entry_count(); ++position)
        if (const OPTION* entry = list->get_or_create_option(position))
            seen.entries.push_back(std::to_string(entry->id) + " " + plain_text(entry->text));
    TYPED_LIST selected;
    rows->get_selected_rows(selected);
    for (int32_t i = 0; i < selected.get_count(); ++i)
        seen.highlighted.push_back(selected.get(i)->as_property_list().get(four_char_code("id  ")).as_unsigned_long());
    return seen;
}

// The heading's "(<shown> of <in the table>)" count of rows shown.
int32_t counted_rows(const std::string& heading)
{
    const size_t open = heading.rfind('(');
    return open == std::string::npos ? -1 : std::stoi(heading.substr(open + 1));
}

// The list as it must be: a row for each entry of the list, in its order
// and with its name, as many as the heading counts, and those the rows the
// list held when the same records were last shown whole (`whole`); the
// record shown highlighted alone.
void expect_whole_list(USER& user, const LIST_SEEN& whole, const char* when)
{
    SCOPED_TRACE(when);
    const LIST_SEEN seen = seen_list(user);
    EXPECT_EQ(int32_t(seen.rows.size()), counted_rows(seen.heading)) << seen.heading;
    EXPECT_EQ(seen.rows, seen.entries) << "every entry of the list is a row";
    EXPECT_EQ(seen.rows, whole.rows) << "every record the filter holds";
    EXPECT_EQ(seen.heading, whole.heading);
    const DATABASE_RECORD* shown = shown_record(user);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(seen.highlighted, std::vector<uint32_t> { uint32_t(shown->get_table_index()) })
        << "the record shown is the row highlighted";
}

// The row of another record than the one shown clicked: the pages show it.
void click_another_row(USER& user)
{
    DATA_ITEM_PANEL* panel = user.screen()->get_record_list();
    TABLE* rows = panel->get_table();
    const DATABASE_RECORD* shown = shown_record(user);
    ASSERT_NE(shown, nullptr);
    const int32_t count = rows->get_property_value(four_char_code("rowc")).as_long();
    for (int32_t row = 0; row < count; ++row) {
        TYPED_VALUE id;
        rows->bring_row_into_view(rows->to_absolute(row));
        user.tick(1);
        if (!rows->get_row_property(row, four_char_code("id  "), id)
            || int32_t(id.as_unsigned_long()) == shown->get_table_index())
            continue;
        user.click(rows->get_cell_widget(0, row));
        const DATABASE_RECORD* now = shown_record(user);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->get_table_index(), int32_t(id.as_unsigned_long())) << "the row clicked is the record shown";
        EXPECT_EQ(seen_list(user).highlighted, std::vector<uint32_t> { uint32_t(id.as_unsigned_long()) });
        return;
    }
    FAIL() << "no other row to click";
}

STADIUM* stadium_named(DATABASE& database, const std::string& name)
{
    const DATABASE_TABLE_BASE* table = database.get_table(RECORD_TYPE_STADIUM);
    for (int32_t i = 0; i < table->get_count(); ++i)
        if (auto* ground = dynamic_cast<STADIUM*>(table->get_record(i));
            ground && plain_text(ground->get_name()) == name)
            return ground;
    return nullptr;
}

// One change made through a page: the page shown (the record list then
// shows its type's list whole), then the change.
struct CHANGE {
    const char* name;
    std::function<void(USER&, DATABASE&)> show;
    std::function<void(USER&, DATABASE&)> make;
};

} // namespace

// Ctrl+Z and Ctrl+Y after each kind of change: the record list holds what
// it held before the change, then after it, every time with the record
// shown highlighted, and a click on another row shows that row's record.
TEST(RECORD_LIST_AFTER_UNDO, undo_and_redo_of_every_kind_of_change_leave_the_list_whole)
{
    const auto club_of = [](DATABASE& database) { return club_named(database, CLUB_NAME); };
    const auto mover = [](DATABASE& database) { return first_person_of_kind(database, PERSON_KIND::PLAYER); };
    const CHANGE changes[] = {
        // Clubs, Almena Albion B's Details, Stadium: Choose, Elm Park: the
        // undo once lost a club's row and the highlight.
        { "another club's ground picked for the B team",
            [&](USER& user, DATABASE& database) { ASSERT_TRUE(show_details(user, *club_of(database), 1)); },
            [](USER& user, DATABASE& database) {
                STADIUM* elm_park = stadium_named(database, "Elm Park");
                ASSERT_NE(elm_park, nullptr);
                ASSERT_NE(elm_park->get_owner(), nullptr) << "another club's ground";
                pick_in_chooser(user, "stav", "stob", *elm_park);
            } },
        { "a club field typed on the club's Details page",
            [&](USER& user, DATABASE& database) { ASSERT_TRUE(show_details(user, *club_of(database), 0)); },
            [](USER& user, DATABASE&) { type_into(user, "yefo", "1899"); } },
        { "the club's name typed on its Details page",
            [&](USER& user, DATABASE& database) { ASSERT_TRUE(show_details(user, *club_of(database), 0)); },
            [](USER& user, DATABASE&) { type_into(user, "shnm", "Zenith Albion"); } },
        { "a team field typed on the B team's Details page",
            [&](USER& user, DATABASE& database) { ASSERT_TRUE(show_details(user, *club_of(database), 1)); },
            [](USER& user, DATABASE&) { type_into(user, "trep", "4321"); } },
        { "another club's ground picked for the club on its Stadium page",
            [&](USER& user, DATABASE& database) {
                ASSERT_TRUE(show_club_page(user, *club_of(database), 0, "Stadium", "club stadium"));
            },
            [](USER& user, DATABASE& database) {
                pick_in_chooser(user, "stmv", "stob", *stadium_named(database, "Elm Park"));
            } },
        { "the B team deleted with the Delete Team command",
            [&](USER& user, DATABASE& database) { ASSERT_TRUE(show_details(user, *club_of(database), 0)); },
            [&](USER& user, DATABASE& database) {
                user.world.rig.send(four_char_code("cdct"));
                user.world.answer("yes ");
                ASSERT_EQ(club_of(database)->get_team_count(), 1) << "deleted";
            } },
        { "a player moved to another club on his Contract page",
            [&](USER& user, DATABASE& database) {
                user.open("prsp", "cont");
                pick_record(user, RECORD_TYPE_PERSON, mover(database)->get_unique_id());
            },
            [&](USER& user, DATABASE& database) {
                const PERSON* player = mover(database);
                CLUB* other = club_of(database);
                ASSERT_NE(player->get_club(), other);
                pick_in_chooser(user, "clbv", "clob", *other->find_team_by_type(TEAM_TYPE_MAIN));
                ASSERT_EQ(player->get_club(), other) << "moved";
            } },
    };
    // The list read row by row after every step: drawn once a change stands.
    LOADED_EDITOR_FOR_CASES shared_editor(LOADED_EDITOR::walk_screen);
    for (const CHANGE& change : changes) {
        SCOPED_TRACE(change.name);
        LOADED_EDITOR& world = shared_editor.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        DATABASE& database = world.rig.world.database;
        change.show(user, database);
        const LIST_SEEN before = seen_list(user);
        change.make(user, database);
        ASSERT_TRUE(world.rig.world.editor.can_undo()) << "the change is a step";
        world.draw_window();
        const LIST_SEEN after = seen_list(user);
        expect_whole_list(user, after, "after the change");

        user.chord(u'z', INPUT_EVENT::CONTROL);
        expect_whole_list(user, before, "after Ctrl+Z");
        click_another_row(user);

        user.chord(u'y', INPUT_EVENT::CONTROL);
        expect_whole_list(user, after, "after Ctrl+Y");
        click_another_row(user);
    }
}

// A name typed into the filter box and Return: the list holds the clubs
// whose names hold it. A redo that renames the club shown out of the
// filter takes its row away, counted, and the undo brings it back
// highlighted.
TEST(RECORD_LIST_AFTER_UNDO, a_club_renamed_out_of_the_name_filter_leaves_the_list_and_comes_back)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    CLUB* club = club_named(world.rig.world.database, CLUB_NAME);
    ASSERT_TRUE(show_details(user, *club, 0));
    type_into(user, "filt", "Alm");
    const LIST_SEEN filtered = seen_list(user);
    ASSERT_EQ(filtered.rows, std::vector<std::string> { std::to_string(club->get_table_index()) + " Almena Albion" });
    ASSERT_EQ(filtered.heading, "Clubs: (1 of 28)");
    type_into(user, "shnm", "Zenith Albion");
    ASSERT_EQ(plain_text(club->short_name), "Zenith Albion");

    user.chord(u'z', INPUT_EVENT::CONTROL);
    expect_whole_list(user, filtered, "after Ctrl+Z");
    user.chord(u'y', INPUT_EVENT::CONTROL);
    {
        SCOPED_TRACE("after Ctrl+Y");
        const LIST_SEEN seen = seen_list(user);
        EXPECT_EQ(seen.heading, "Clubs: (0 of 28)");
        EXPECT_EQ(seen.rows, std::vector<std::string>());
        EXPECT_EQ(seen.entries, std::vector<std::string>());
        EXPECT_EQ(shown_record(user), club) << "the page still shows the club";
    }
    user.chord(u'z', INPUT_EVENT::CONTROL);
    expect_whole_list(user, filtered, "after Ctrl+Z again");
}

// The club list sorted by name, Z to A, by two clicks on its heading: a
// club renamed on its page renames its own row, wherever the sort put it,
// and undo and redo leave every row in its place.
TEST(RECORD_LIST_AFTER_UNDO, a_renamed_club_renames_its_own_row_in_a_sorted_list)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    CLUB* club = club_named(world.rig.world.database, CLUB_NAME);
    ASSERT_TRUE(show_details(user, *club, 0));
    TABLE* rows = user.screen()->get_record_list()->get_table();
    user.click(rows->get_cell_widget(0, -1));
    user.click(rows->get_cell_widget(0, -1));
    const LIST_SEEN sorted = seen_list(user);
    const std::string club_row = std::to_string(club->get_table_index()) + " Almena Albion";
    ASSERT_EQ(sorted.rows.back(), club_row) << "Z to A";
    std::vector<std::string> renamed = sorted.rows;
    renamed.back() = std::to_string(club->get_table_index()) + " Zenith Albion";

    type_into(user, "shnm", "Zenith Albion");
    EXPECT_EQ(seen_list(user).rows, renamed);
    user.chord(u'z', INPUT_EVENT::CONTROL);
    EXPECT_EQ(seen_list(user).rows, sorted.rows) << "after Ctrl+Z";
    user.chord(u'y', INPUT_EVENT::CONTROL);
    EXPECT_EQ(seen_list(user).rows, renamed) << "after Ctrl+Y";
    EXPECT_EQ(seen_list(user).highlighted, std::vector<uint32_t> { uint32_t(club->get_table_index()) });
}

// Edit > Undo All chosen while another type's list is shown: the clubs'
// list, shown again by a click in the Records tree, holds the rows it held
// before the change, the club under its own name again, where it came back
// as it was left, the row under the name undone.
TEST(RECORD_LIST_AFTER_UNDO, undo_all_from_another_types_list_leaves_the_changed_list_as_before)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    CLUB* club = club_named(world.rig.world.database, CLUB_NAME);
    ASSERT_TRUE(show_details(user, *club, 0));
    type_into(user, "filt", "Alm");
    const LIST_SEEN filtered = seen_list(user);
    ASSERT_EQ(filtered.heading, "Clubs: (1 of 28)");
    type_into(user, "shnm", "Zenith Albion");
    ASSERT_NE(seen_list(user).rows, filtered.rows) << "the row renamed";

    auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
    ASSERT_NE(tree, nullptr);
    MENU_ITEM* stadiums = tree_entry(*tree, nullptr, "Stadiums");
    ASSERT_NE(stadiums, nullptr);
    click_tree_entry(user, *tree, *stadiums, /*open_folder=*/false);
    ASSERT_EQ(user.world.current_list()->get_record_type(), RECORD_TYPE_STADIUM);
    choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("edrs"));
    auto* question = static_cast<CONTAINER*>(world.rig.top_dialog());
    ASSERT_NE(question, nullptr) << "Undo All asks first";
    user.click(question->find_child(four_char_code("yes ")));
    ASSERT_EQ(plain_text(club->short_name), "Almena Albion");

    MENU_ITEM* clubs = tree_entry(*tree, nullptr, "Clubs");
    ASSERT_NE(clubs, nullptr);
    open_folder(user, *tree, *clubs);
    MENU_ITEM* details = tree_entry(*tree, clubs, "Details");
    ASSERT_NE(details, nullptr);
    click_tree_entry(user, *tree, *details, /*open_folder=*/false);
    ASSERT_EQ(shown_record(user), club);
    expect_whole_list(user, filtered, "the clubs' list shown again");
}
