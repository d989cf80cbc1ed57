// The editor screen on the default skin's "editor" layout: its pages, the
// record list that follows them, the menu states, and the commands whose
// answers come back later (questions, the database editor's notices).
#include "database/code/records/clubs/club.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/database_test_support.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_messages.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/filters/saved_filters.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/shared/paged_record_panel.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/screens/editor_menubar_panel.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/screens/options_screen.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/person.h"
#include "database/editor/setters/person_detail_setter_list.h"
#include "database/editor/setters/team_setter_list.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/world/city.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/world/weather.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/currency.h"
#include "database/code/records/world/injury.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "database/editor/tests/loaded_editor_test_support.h"
#include "database/editor/tests/page_stops_test_support.h"
#include "tqos/properties/event.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/process.h"
#include "tqos/system/window.h"
#include "tqos/filters/filter_file.h"
#include "tqos/filters/filter_list.h"
#include "tqos/tests/file_test_support.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/modal_menu.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/scrolling_box.h"
#include "ui/controls/table.h"
#include "ui/controls/tree_menu.h"
#include "ui/dialogs/dialog.h"
#include "ui/dialogs/file_select_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/text_dialogs.h"
#include "ui/filters/filter_list_dialog.h"
#include "ui/screen_client_manager.h"
#include "ui/screens/screen_client.h"
#include "ui/tests/dialog_text_fit.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

bool global_flag(SCREEN* screen, const char* name)
{
    return screen->get_global(code_of(name)).as_bool();
}

} // namespace

// [SECTION] Without a database

TEST(EDITOR_SCREEN, without_a_database_every_command_is_impossible)
{
    EDITOR_SCREEN_RIG rig([] { return new EDITOR_SCREEN; });
    auto* screen = dynamic_cast<EDITOR_SCREEN*>(rig.current());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(global_flag(screen, "dbld"));
    EXPECT_TRUE(global_flag(screen, "dbsv"));
    for (const char* impossible : { "edad", "eddl", "edat", "eddt", "edun", "edre", "edrs" }) {
        SCOPED_TRACE(impossible);
        EXPECT_TRUE(global_flag(screen, impossible));
    }
    EXPECT_EQ(plain_text(screen->get_global(four_char_code("addl")).as_string()), "Create People");
    EXPECT_EQ(plain_text(screen->get_global(four_char_code("dell")).as_string()), "Delete People");
    // The screen menu's items wait for a database.
    MENU_ITEM_SOURCE* menu = screen->get_screen_menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->item_count(), 14);
    EXPECT_TRUE(menu->get_item(0)->get(four_char_code("disa")).as_bool());

    // 'SAVE' with nothing loaded saves nothing and leaves no busy pointer.
    EXPECT_FALSE(rig.send(four_char_code("SAVE")));
    EXPECT_EQ(rig.world.editor.get_state(), DATABASE_EDITOR::STATE::IDLE);
    EXPECT_EQ(rig.rig->window->get_mouse_state().get_lock_count(), 0);
    // Closing the load dialog goes back to the info screen.
    rig.send(four_char_code("clok"));
    EXPECT_EQ(rig.current()->get_kind(), 4u);
}

TEST(EDITOR_SCREEN, a_failed_load_leaves_every_menu_off)
{
    EDITOR_SCREEN_RIG rig([] { return new EDITOR_SCREEN; });
    // The database editor ends every load with 'dbld', loaded or not.
    rig.send(DATABASE_EDITOR::EVENT_LOADED);
    SCREEN* screen = rig.current();
    EXPECT_FALSE(global_flag(screen, "dbld"));
    EXPECT_TRUE(global_flag(screen, "edun"));
    auto* editor_screen = dynamic_cast<EDITOR_SCREEN*>(screen);
    EXPECT_TRUE(editor_screen->get_screen_menu()->get_item(0)->get(four_char_code("disa")).as_bool());
}

// [SECTION] Pages and the record list

TEST(EDITOR_SCREEN, shows_the_person_page_with_its_list_after_a_load)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    EDITOR_SCREEN* screen = world.screen();
    EXPECT_EQ(screen->get_current_sub_screen(), EDITOR_SCREEN::PERSON_PAGE);
    EXPECT_TRUE(global_flag(screen, "dbld"));
    EXPECT_FALSE(global_flag(screen, "dbsv"));
    EXPECT_FALSE(global_flag(screen, "eddl")) << "people can be deleted";
    EXPECT_FALSE(global_flag(screen, "edad")) << "and created, as new players";
    DATA_ITEM_PANEL* list = screen->get_record_list();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->get_data_item_list(), world.current_list());
    EXPECT_FALSE(screen->get_screen_menu()->get_item(0)->get(four_char_code("disa")).as_bool());
}

TEST(EDITOR_SCREEN, takes_no_input_from_the_start_of_a_save_to_its_end)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    DATABASE_EDITOR& editor = world.rig.world.editor;
    EXPECT_TRUE(world.screen()->takes_user_input());
    ASSERT_TRUE(editor.start_save());
    std::vector<bool> taken;
    while (editor.get_state() != DATABASE_EDITOR::STATE::IDLE && taken.size() < 100) {
        taken.push_back(world.screen()->takes_user_input());
        editor.tick();
    }
    EXPECT_EQ(taken, std::vector<bool>(taken.size(), false)) << "the tables are reordered under the pages meanwhile";
    EXPECT_TRUE(world.screen()->takes_user_input());
}

TEST(EDITOR_SCREEN, function_keys_pick_the_screen_menus_items_in_order)
{
    LOADED_EDITOR world;
    struct CASE {
        int32_t key;
        uint32_t page;
    };
    const CASE cases[] = {
        { 33, four_char_code("clbp") }, // F2: the second item
        { 32, four_char_code("prsp") }, // F1: the first
        { 32 + 13, four_char_code("wthp") },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.key);
        EVENT key(four_char_code("keyp"), 0);
        key.set(four_char_code("code"), TYPED_VALUE(c.key));
        EXPECT_TRUE(world.screen()->on_key(key));
        EXPECT_EQ(world.screen()->get_current_sub_screen(), c.page);
        EXPECT_EQ(world.screen()->get_record_list()->get_data_item_list(), world.current_list());
    }
    // A key past the menu's items is not the screen's.
    EVENT beyond(four_char_code("keyp"), 0);
    beyond.set(four_char_code("code"), TYPED_VALUE(int32_t(32 + 14)));
    EXPECT_FALSE(world.screen()->on_key(beyond));

    // With a modifier a function key goes on to the client: Alt+F4 quits
    // and Shift+F4 goes back through the screens, neither shows a page.
    for (const uint32_t modifier : { uint32_t(INPUT_EVENT::ALT), uint32_t(INPUT_EVENT::CONTROL), uint32_t(INPUT_EVENT::SHIFT) }) {
        SCOPED_TRACE(modifier);
        EVENT held(four_char_code("keyp"), 0);
        held.set(four_char_code("code"), TYPED_VALUE(int32_t(32 + 3)));
        held.set(four_char_code("mods"), TYPED_VALUE(modifier));
        EXPECT_FALSE(world.screen()->on_key(held));
        EXPECT_EQ(world.screen()->get_current_sub_screen(), four_char_code("wthp"));
    }
}

TEST(EDITOR_SCREEN, reconnecting_the_same_list_only_shows_the_record_again)
{
    LOADED_EDITOR world;
    TABLE* table = world.screen()->get_record_list()->get_table();
    ASSERT_NE(table, nullptr);
    world.rig.rig->settle();
    WIDGET* first_cell = table->get_cell_widget(0, 0);
    ASSERT_NE(first_cell, nullptr);
    DATA_ITEM_LIST* list = world.current_list();
    list->set_current(list->get_or_create_option(3)->id);
    EXPECT_TRUE(world.screen()->connect_record_list(EDITOR_SCREEN::FORCE::NO));
    EXPECT_EQ(table->get_cell_widget(0, 0), first_cell) << "the rows stay";
    EXPECT_EQ(world.rig.world.editor.get_state(), DATABASE_EDITOR::STATE::IDLE);
    // The page shows the list's current record.
    auto* page = dynamic_cast<EDITOR_PANEL*>(world.screen()->get_current_panel());
    WIDGET* heading = page->find_child(EDITOR_PANEL::HEADING);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->get_property_value(four_char_code("ttid")).as_long(),
        world.rig.world.database.get_table(RECORD_TYPE_PERSON)->get_record(list->get_current())->get_unique_id());
}

TEST(EDITOR_SCREEN, an_undone_club_field_shows_that_club)
{
    LOADED_EDITOR world;
    const int32_t club = 5;
    EVENT edited(DATABASE_EDITOR::EVENT_RECORD_EDITED, 0);
    edited.set(four_char_code("type"), TYPED_VALUE(RECORD_TYPE_CLUB));
    edited.set(four_char_code("id  "), TYPED_VALUE(club));
    world.screen()->handle_event(edited);
    EXPECT_EQ(world.screen()->get_current_sub_screen(), four_char_code("clbp"));
    EXPECT_EQ(world.current_list()->get_current(), club);
}

// [SECTION] Questions that carry what they ask about

TEST(EDITOR_SCREEN, a_declined_load_question_changes_nothing)
{
    LOADED_EDITOR world;
    world.rig.world.editor.set_modified(true);
    world.rig.send(four_char_code("OPN?"));
    WIDGET* question = world.rig.top_dialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(plain_text(question->get_property_value(four_char_code("titl")).as_string()), "Database Is Modified");
    world.answer("no  ");
    EXPECT_EQ(world.rig.top_dialog(), nullptr) << "no load dialog";
    EXPECT_TRUE(world.rig.world.editor.is_loaded());
    EXPECT_TRUE(world.rig.world.editor.is_modified());
}

TEST(EDITOR_SCREEN, the_delete_question_deletes_the_record_it_named)
{
    LOADED_EDITOR world;
    world.screen()->show_sub_screen(four_char_code("ctyp"));
    DATA_ITEM_LIST* cities = world.current_list();
    DATABASE_TABLE_BASE* table = world.rig.world.database.get_table(RECORD_TYPE_CITY);
    const int32_t named = cities->get_or_create_option(0)->id;
    const int32_t other = cities->get_or_create_option(1)->id;
    const int32_t named_id = table->get_record(named)->get_unique_id();
    cities->set_current(named);
    world.rig.send(four_char_code("cdti"));
    ASSERT_NE(world.rig.top_dialog(), nullptr);
    // Something else becomes current while the question is open.
    cities->set_current(other);
    world.answer("yes ");
    EXPECT_EQ(table->find_record_by_id(named_id), nullptr) << "the city the question named is gone";
    EXPECT_NE(table->get_record(other), nullptr);
}

TEST(EDITOR_SCREEN, deleting_the_last_record_of_a_type_sets_the_delete_flag)
{
    LOADED_EDITOR world;
    world.screen()->show_sub_screen(four_char_code("wthp"));
    DATA_ITEM_LIST* weather = world.current_list();
    for (int32_t left = weather->get_record_count(); left > 0; --left) {
        SCOPED_TRACE(left);
        EXPECT_FALSE(global_flag(world.screen(), "eddl"));
        weather->set_current(weather->get_or_create_option(0)->id);
        world.rig.send(four_char_code("cdti"));
        world.answer("yes ");
        ASSERT_EQ(weather->get_record_count(), left - 1);
    }
    EXPECT_TRUE(global_flag(world.screen(), "eddl"));
}

// [SECTION] Teams on the club page

namespace {

// The club page of the editor screen, showing the club at the table index
// as the record list shows it, with the menu states that follow.
CLUB_PANEL* show_club(LOADED_EDITOR& world, int32_t index)
{
    world.screen()->show_sub_screen(four_char_code("clbp"));
    auto* clubs = dynamic_cast<CLUB_PANEL*>(world.screen()->get_current_panel());
    if (!clubs)
        return nullptr;
    world.current_list()->set_current(index);
    EVENT pick(EDITOR_PANEL::SELECT_RECORD, 0);
    pick.set(four_char_code("slct"), TYPED_VALUE(index));
    clubs->handle_event(pick);
    world.screen()->update_menu_state();
    return clubs;
}

// The table indices of the sample's clubs with that many teams.
std::vector<int32_t> clubs_with_teams(LOADED_EDITOR& world, int32_t team_count)
{
    std::vector<int32_t> found;
    const DATABASE_TABLE_BASE* table = world.rig.world.database.get_table(RECORD_TYPE_CLUB);
    for (int32_t i = 0; i < table->get_count(); ++i)
        if (auto* club = dynamic_cast<CLUB*>(table->get_record(i)); club && club->get_team_count() == team_count)
            found.push_back(i);
    return found;
}

CLUB* club_at(LOADED_EDITOR& world, int32_t index)
{
    return dynamic_cast<CLUB*>(world.rig.world.database.get_table(RECORD_TYPE_CLUB)->get_record(index));
}

int32_t count_team_menus(const CLUB_PANEL& clubs)
{
    int32_t count = 0;
    for (int32_t i = 0; i < clubs.get_page_menu()->item_count(); ++i)
        count += clubs.get_page_menu()->get_item(i)->get_item_id() == CLUB_PANEL::TEAM_MENU;
    return count;
}

} // namespace

TEST(EDITOR_SCREEN, adds_and_deletes_a_team_from_the_menu_bar_and_undoes_the_deletion)
{
    LOADED_EDITOR world;
    const std::vector<int32_t> single = clubs_with_teams(world, 1);
    ASSERT_FALSE(single.empty());
    CLUB* club = club_at(world, single.front());
    const DATABASE_TABLE_BASE* teams = world.rig.world.database.get_table(RECORD_TYPE_TEAM);
    const int32_t team_count = teams->get_count();
    CLUB_PANEL* clubs = show_club(world, single.front());
    ASSERT_NE(clubs, nullptr);
    EXPECT_FALSE(global_flag(world.screen(), "edat"));
    EXPECT_TRUE(global_flag(world.screen(), "eddt"));

    world.rig.send(four_char_code("adct"));
    ASSERT_EQ(club->get_team_count(), 2);
    EXPECT_EQ(teams->get_count(), team_count + 1);
    EXPECT_EQ(count_team_menus(*clubs), 1);
    EXPECT_FALSE(global_flag(world.screen(), "eddt"));
    EXPECT_EQ(world.current_list()->get_current(), single.front());

    STRING name;
    ASSERT_TRUE(clubs->get_last_team_name(name));
    world.rig.send(four_char_code("cdct"));
    WIDGET* question = world.rig.top_dialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(plain_text(question->get_property_value(four_char_code("titl")).as_string()),
        "Delete " + plain_text(name));
    world.answer("yes ");
    EXPECT_EQ(club->get_team_count(), 1);
    EXPECT_EQ(count_team_menus(*clubs), 0);
    EXPECT_TRUE(global_flag(world.screen(), "eddt"));

    // The undone deletion gives the club page the team's submenu back.
    const auto hearing = world.hear_the_editor();
    world.rig.send(four_char_code("UNDO"));
    EXPECT_EQ(club->get_team_count(), 2);
    EXPECT_EQ(world.current_list()->get_current(), single.front());
    EXPECT_EQ(count_team_menus(*clubs), 1);
    EXPECT_FALSE(global_flag(world.screen(), "eddt"));
}

TEST(EDITOR_SCREEN, an_added_team_is_undone_and_redone_in_one_step_with_the_lists_and_the_club_page)
{
    LOADED_EDITOR world;
    const std::vector<int32_t> single = clubs_with_teams(world, 1);
    ASSERT_FALSE(single.empty());
    CLUB* club = club_at(world, single.front());
    CLUB_PANEL* clubs = show_club(world, single.front());
    ASSERT_NE(clubs, nullptr);
    DATA_ITEM_LIST* list = world.current_list();
    const int32_t listed = list->get_record_count();
    const auto hearing = world.hear_the_editor();
    EXPECT_TRUE(global_flag(world.screen(), "edun"));

    world.rig.send(four_char_code("adct"));
    ASSERT_EQ(club->get_team_count(), 2);
    // The club made with the team counts among the list's records.
    EXPECT_EQ(list->get_record_count(), listed + 1);
    EXPECT_FALSE(global_flag(world.screen(), "edun"));

    const struct {
        const char* command;
        int32_t teams;
    } steps[] = { { "UNDO", 1 }, { "REDO", 2 }, { "UNDO", 1 } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        world.rig.send(code_of(step.command));
        EXPECT_EQ(club->get_team_count(), step.teams);
        EXPECT_EQ(list->get_record_count(), listed + step.teams - 1);
        EXPECT_EQ(count_team_menus(*clubs), step.teams - 1);
        EXPECT_EQ(global_flag(world.screen(), "eddt"), step.teams == 1);
        EXPECT_EQ(world.current_list()->get_current(), single.front());
    }
    EXPECT_TRUE(global_flag(world.screen(), "edun")) << "the add was the only step";
}

namespace {

// The menu bar's Edit menu as the user sees it, once the screen has
// passed its menu states on.
POPUP_BUTTON* edit_menu(LOADED_EDITOR& world)
{
    world.rig.rig->settle();
    auto* bar = dynamic_cast<CONTAINER*>(world.screen()->find_child(code_of("edmb")));
    return bar ? dynamic_cast<POPUP_BUTTON*>(bar->find_child(EDITOR_MENUBAR_PANEL::EDIT_BUTTON)) : nullptr;
}

// Whether the Edit menu offers the item.
bool edit_menu_offers(LOADED_EDITOR& world, const char* id)
{
    POPUP_BUTTON* edit = edit_menu(world);
    MENU_ITEM* item = edit ? edit->find_item(code_of(id)) : nullptr;
    return item && !item->get(code_of("hidn")).as_bool() && !item->get(code_of("disa")).as_bool()
        && !edit->get_property_value(code_of("disa")).as_bool();
}

// The user picks the item of the Edit menu, when the menu offers it.
bool pick_from_edit_menu(LOADED_EDITOR& world, const char* id)
{
    if (!edit_menu_offers(world, id))
        return false;
    POPUP_BUTTON* edit = edit_menu(world);
    edit->choose_item(edit->find_item(code_of(id)), /*quiet=*/false);
    world.rig.rig->settle();
    return true;
}

} // namespace

TEST(EDITOR_SCREEN, delete_team_is_offered_only_for_a_team_it_takes_and_takes_it_with_its_club)
{
    LOADED_EDITOR world;
    const auto hearing = world.hear_the_editor();
    // Two clubs of the sample with a B team each, made as the editor adds
    // teams: with a club of their own that shares their unique id.
    const std::vector<int32_t> pairs = clubs_with_teams(world, 2);
    ASSERT_GE(pairs.size(), 2u);
    const DATABASE_TABLE_BASE* clubs_table = world.rig.world.database.get_table(RECORD_TYPE_CLUB);
    const DATABASE_TABLE_BASE* teams = world.rig.world.database.get_table(RECORD_TYPE_TEAM);
    CLUB* club = club_at(world, pairs[0]);
    const int32_t team_id = club->get_team(1)->get_unique_id();
    ASSERT_NE(clubs_table->find_record_by_id(team_id), nullptr);

    CLUB_PANEL* clubs = show_club(world, pairs[0]);
    ASSERT_NE(clubs, nullptr);
    EXPECT_FALSE(global_flag(world.screen(), "eddt"));
    ASSERT_TRUE(pick_from_edit_menu(world, "eddt"));
    ASSERT_NE(world.rig.top_dialog(), nullptr);
    world.answer("yes ");
    EXPECT_EQ(club->get_team_count(), 1);
    EXPECT_EQ(teams->find_record_by_id(team_id), nullptr) << "the team is gone";
    EXPECT_EQ(clubs_table->find_record_by_id(team_id), nullptr) << "and the club made with it";
    EXPECT_TRUE(global_flag(world.screen(), "eddt"));
    EXPECT_FALSE(edit_menu_offers(world, "eddt"));

    // The other club's B team loses the club made with it, which the user
    // deletes from the club page: the team stays and nothing can take it,
    // so the menu offers no deletion and the command asks nothing.
    CLUB* other = club_at(world, pairs[1]);
    TEAM* kept = other->get_team(1);
    const int32_t twin = clubs_table->find_record_by_id(kept->get_unique_id())->get_table_index();
    ASSERT_NE(show_club(world, twin), nullptr);
    EXPECT_TRUE(global_flag(world.screen(), "eddt")) << "a club without teams";
    ASSERT_TRUE(pick_from_edit_menu(world, "eddl"));
    world.answer("yes ");
    ASSERT_EQ(clubs_table->find_record_by_id(kept->get_unique_id()), nullptr);
    ASSERT_NE(show_club(world, pairs[1]), nullptr);
    EXPECT_EQ(other->get_team_count(), 2);
    EXPECT_TRUE(global_flag(world.screen(), "eddt"));
    EXPECT_FALSE(edit_menu_offers(world, "eddt"));
    world.rig.send(four_char_code("cdct"));
    EXPECT_EQ(world.rig.top_dialog(), nullptr) << "no question names a team that cannot go";
    EXPECT_EQ(other->get_team_count(), 2);
    EXPECT_EQ(teams->find_record_by_id(kept->get_unique_id()), kept);
}

TEST(EDITOR_SCREEN, a_club_with_three_teams_takes_no_fourth)
{
    LOADED_EDITOR world;
    const std::vector<int32_t> full = clubs_with_teams(world, 3);
    ASSERT_FALSE(full.empty());
    CLUB_PANEL* clubs = show_club(world, full.front());
    ASSERT_NE(clubs, nullptr);
    EXPECT_TRUE(global_flag(world.screen(), "edat"));
    const int32_t teams = world.rig.world.database.get_table(RECORD_TYPE_TEAM)->get_count();
    world.rig.send(four_char_code("adct"));
    EXPECT_EQ(club_at(world, full.front())->get_team_count(), 3);
    EXPECT_EQ(world.rig.world.database.get_table(RECORD_TYPE_TEAM)->get_count(), teams);
    // The page's "nothing added" is no club index: the list stays put.
    EXPECT_EQ(world.current_list()->get_current(), full.front());
}

TEST(EDITOR_SCREEN, the_team_question_deletes_the_team_it_named)
{
    struct CASE {
        const char* name;
        // What happens while the question is open.
        std::function<void(LOADED_EDITOR&, int32_t named, int32_t other)> meanwhile;
        bool named_loses_a_team;
    };
    const CASE cases[] = {
        { "another club is shown", [](LOADED_EDITOR& world, int32_t, int32_t other) { show_club(world, other); },
            true },
        { "the team named was replaced by another",
            [](LOADED_EDITOR& world, int32_t named, int32_t) {
                DATABASE_EDITOR& editor = world.rig.world.editor;
                ASSERT_GE(delete_last_team(editor, named), 0);
                ASSERT_NE(add_team_to_club(editor, club_at(world, named)), nullptr);
            },
            false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR world;
        // Two clubs whose second teams play in no division, so either may
        // lose it.
        const std::vector<int32_t> single = clubs_with_teams(world, 1);
        ASSERT_GE(single.size(), 2u);
        const int32_t named = single[0];
        const int32_t other = single[1];
        for (const int32_t index : { named, other })
            ASSERT_NE(add_team_to_club(world.rig.world.editor, club_at(world, index)), nullptr);
        ASSERT_NE(show_club(world, named), nullptr);
        world.rig.send(four_char_code("cdct"));
        ASSERT_NE(world.rig.top_dialog(), nullptr);
        c.meanwhile(world, named, other);
        world.answer("yes ");
        EXPECT_EQ(club_at(world, named)->get_team_count(), c.named_loses_a_team ? 1 : 2);
        EXPECT_EQ(club_at(world, other)->get_team_count(), 2);
    }
}

TEST(EDITOR_SCREEN, a_team_page_keeps_its_team_when_the_club_page_is_shown_again)
{
    LOADED_EDITOR world;
    const std::vector<int32_t> full = clubs_with_teams(world, 3);
    ASSERT_FALSE(full.empty());
    CLUB_PANEL* clubs = show_club(world, full.front());
    ASSERT_NE(clubs, nullptr);
    // The user picks the third team's details in the screen menu.
    MENU_ITEM_SOURCE* page_menu = clubs->get_page_menu();
    MENU_ITEM_SOURCE* third = nullptr;
    for (int32_t i = 0; i < page_menu->item_count(); ++i)
        if (page_menu->get_item(i)->get(four_char_code("indx")).as_long() == 2)
            third = static_cast<MENU_ITEM_SOURCE*>(page_menu->get_item(i));
    ASSERT_NE(third, nullptr);
    MENU_ITEM* details = third->get_item(third->index_of_id(CLUB_PANEL::TEAM_DETAIL_PAGE));
    ASSERT_NE(details, nullptr);
    page_menu->tick_exclusively(details);
    EVENT pick(four_char_code("SUBO"), 0);
    pick.set(four_char_code("id  "), TYPED_VALUE(CLUB_PANEL::TEAM_DETAIL_PAGE));
    pick.set(four_char_code("pase"), TYPED_VALUE(four_char_code("clbp")));
    world.screen()->handle_event(pick);
    WIDGET* team_page = clubs->find_child(CLUB_PANEL::TEAM_DETAIL_PAGE);
    ASSERT_NE(team_page, nullptr);
    EXPECT_EQ(team_page->get_property_value(CLUB_PANEL::TEAM_POSITION).as_long(), 2);

    // Away to the people and back: the third team's entry is ticked
    // again, not the second's of the same page.
    world.screen()->show_sub_screen(four_char_code("prsp"));
    world.rig.send(four_char_code("SUBO"), four_char_code("id  "), TYPED_VALUE(four_char_code("clbp")));
    EXPECT_EQ(world.screen()->get_current_sub_screen(), four_char_code("clbp"));
    const MENU_ITEM* ticked = PAGED_RECORD_PANEL::find_ticked_item(page_menu);
    ASSERT_NE(ticked, nullptr);
    EXPECT_EQ(ticked->get_item_id(), CLUB_PANEL::TEAM_DETAIL_PAGE);
    EXPECT_EQ(ticked->get(four_char_code("indx")).as_long(), 2);
    EXPECT_EQ(team_page->get_property_value(CLUB_PANEL::TEAM_POSITION).as_long(), 2);
}

TEST(EDITOR_SCREEN, undo_and_redo_of_a_team_field_open_its_club)
{
    LOADED_EDITOR world;
    const std::vector<int32_t> full = clubs_with_teams(world, 3);
    ASSERT_FALSE(full.empty());
    CLUB* club = club_at(world, full.front());
    TEAM* team = club->get_team(2);
    const int32_t before = team->reputation;
    TYPED_VALUE reputation(int16_t(before == 500 ? 600 : 500));
    ASSERT_TRUE(set_team_reputation(world.rig.world.editor, team, &reputation, true));
    const int32_t after = team->reputation;
    const auto hearing = world.hear_the_editor();
    for (const char* command : { "UNDO", "REDO" }) {
        SCOPED_TRACE(command);
        world.screen()->show_sub_screen(four_char_code("prsp"));
        world.rig.send(code_of(command));
        EXPECT_EQ(team->reputation, std::string(command) == "UNDO" ? before : after);
        EXPECT_EQ(world.screen()->get_current_sub_screen(), four_char_code("clbp"));
        EXPECT_EQ(world.current_list()->get_current(), full.front());
    }
}

// [SECTION] Quitting saves first

TEST(EDITOR_SCREEN, quitting_with_changes_exits_only_after_a_save_that_succeeded)
{
    for (const bool save_fails : { false, true }) {
        SCOPED_TRACE(save_fails ? "the save fails" : "the save succeeds");
        LOADED_EDITOR world;
        DATABASE_EDITOR& editor = world.rig.world.editor;
        editor.set_modified(true);
        world.rig.send(four_char_code("QUIT"));
        ASSERT_TRUE(world.screen()->is_exit_question_pending());
        // 'dbms' alone never ends the program.
        world.rig.send(DATABASE_EDITOR::EVENT_MODIFIED);
        EXPECT_EQ(world.rig.rig->client->get_quit_state(), 0);
        if (save_fails) {
            // A folder that is not there takes no files.
            const FOLDER missing(STRING((world.scratch.path + "/missing/").c_str()));
            editor.get_database_folder().copy_path(missing);
        }
        world.answer("yes ");
        EXPECT_EQ(editor.get_state(), DATABASE_EDITOR::STATE::SAVING);
        for (int tick = 0; tick < 3; ++tick)
            editor.tick();
        world.rig.send(DATABASE_EDITOR::EVENT_SAVED);
        EXPECT_EQ(world.rig.rig->client->get_quit_state() == SCREEN_CLIENT::EXIT_REQUESTED, !save_fails);
        EXPECT_FALSE(world.screen()->is_exit_question_pending());
        EXPECT_EQ(editor.is_modified(), save_fails) << "a failed save keeps the edits";
    }
}

TEST(EDITOR_SCREEN, the_quit_questions_save_exits_from_the_info_and_options_screens_too)
{
    struct CASE {
        const char* screen;
        std::function<SCREEN*()> make;
        bool save_fails;
    };
    const CASE cases[] = {
        { "info", [] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); }, false },
        { "info", [] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); }, true },
        { "options", [] { return new OPTIONS_SCREEN; }, false },
        { "options", [] { return new OPTIONS_SCREEN; }, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.save_fails ? ", the save fails" : ", the save succeeds"));
        LOADED_EDITOR world(c.make);
        ASSERT_TRUE(world.loaded);
        DATABASE_EDITOR& editor = world.rig.world.editor;
        PERSON* person = world.first_player();
        ASSERT_NE(person, nullptr);
        TYPED_VALUE appearances(int32_t(person->get_international_apps() + 1));
        ASSERT_TRUE(set_person_international_apps(editor, person, &appearances, true));
        ASSERT_TRUE(editor.is_modified());
        world.rig.send(four_char_code("QUIT"));
        EXPECT_EQ(world.question_title(), "Exit Editor - Unsaved Changes");
        if (c.save_fails) {
            const FOLDER missing(STRING((world.scratch.path + "/missing/").c_str()));
            editor.get_database_folder().copy_path(missing);
        }
        world.answer("yes ");
        EXPECT_EQ(editor.get_state(), DATABASE_EDITOR::STATE::SAVING) << "the answer starts the save";
        world.finish_save();
        EXPECT_EQ(world.rig.rig->client->get_quit_state() == SCREEN_CLIENT::EXIT_REQUESTED, !c.save_fails);
        EXPECT_EQ(editor.is_modified(), c.save_fails) << "a failed save keeps the edits";
        if (c.save_fails) {
            EXPECT_TRUE(editor.can_undo()) << "and their history";
        }
        // The files hold the edit only after a save that succeeded; a
        // failed one leaves every file of the folder as loaded.
        EXPECT_EQ(bool(world.folder_as_loaded()), c.save_fails) << world.folder_as_loaded().message();
    }
}

// [SECTION] Save As

TEST(EDITOR_SCREEN, save_as_keeps_the_databases_names_and_asks_before_replacing_another_database)
{
    enum class FOLDER_KIND { LOADED, EMPTY, HOLDING_A_DATABASE };
    struct CASE {
        const char* what;
        const char* typed;
        FOLDER_KIND folder;
        const char* question; // asked, or null
        const char* answer;   // to the question
        bool saves;
    };
    const CASE cases[] = {
        { "another name is refused", "my_copy", FOLDER_KIND::EMPTY, "Unable to save the database", "ok  ", false },
        { "the loaded folder saves at once", "server_db", FOLDER_KIND::LOADED, nullptr, nullptr, true },
        { "an empty folder saves at once, whatever the case", "SERVER_DB", FOLDER_KIND::EMPTY, nullptr, nullptr,
            true },
        { "a folder holding a database asks, and No saves nothing", "server_db", FOLDER_KIND::HOLDING_A_DATABASE,
            "Replace Database?", "no  ", false },
        { "a folder holding a database asks, and Yes saves there", "server_db", FOLDER_KIND::HOLDING_A_DATABASE,
            "Replace Database?", "yes ", true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        DATABASE_EDITOR& editor = world.rig.world.editor;
        SCRATCH_FOLDER other;
        if (c.folder == FOLDER_KIND::HOLDING_A_DATABASE)
            for (const char* name : { "server_db.dat", "people_db.dat" })
                std::ofstream(other.native(name)) << "an older database";
        const bool into_loaded = c.folder == FOLDER_KIND::LOADED;
        const SCRATCH_FOLDER& target = into_loaded ? world.scratch : other;
        EVENT reply(four_char_code("SAVE"), 0);
        reply.set(four_char_code("sfol"), TYPED_VALUE(target.folder()));
        reply.set(four_char_code("sfil"), TYPED_VALUE(c.typed));
        world.screen()->handle_event(reply);
        world.rig.rig->settle();
        if (c.question) {
            EXPECT_EQ(world.question_title(), c.question);
            if (c.folder == FOLDER_KIND::HOLDING_A_DATABASE) {
                // The question names the files it would replace, and only
                // those.
                EXPECT_NE(world.question_text().find("server_db.dat"), std::string::npos) << world.question_text();
                EXPECT_NE(world.question_text().find("people_db.dat"), std::string::npos);
                EXPECT_EQ(world.question_text().find("client_db.dat"), std::string::npos);
            }
            EXPECT_EQ(editor.get_state(), DATABASE_EDITOR::STATE::IDLE)
                << "nothing is saved while the question is open";
            world.answer(c.answer);
        } else {
            EXPECT_EQ(world.rig.top_dialog(), nullptr);
        }
        EXPECT_EQ(editor.get_state() == DATABASE_EDITOR::STATE::SAVING, c.saves);
        world.finish_save();
        EXPECT_EQ(file_bytes(target.native("server_db.dat")).size() > 100, c.saves || into_loaded);
        if (!into_loaded) {
            // What the folder held stays unless the user agreed to replace it.
            const bool kept_old = c.folder == FOLDER_KIND::HOLDING_A_DATABASE && !c.saves;
            EXPECT_EQ(std::filesystem::exists(other.native("client_db.dat")), c.saves);
            if (kept_old) {
                EXPECT_EQ(file_bytes(other.native("server_db.dat")).size(), 17u);
            }
        }
        EXPECT_EQ(editor.get_database_folder().same_path(target.folder()), c.saves || into_loaded)
            << "the database is the one saved last";
    }
}

TEST(EDITOR_SCREEN, save_as_names_every_file_it_would_replace_and_replaces_them_all)
{
    struct CASE {
        const char* what;
        std::vector<const char*> held; // by the folder chosen
    };
    const CASE cases[] = {
        { "another database's playing-history index alone", { "pl_hist_index.dat" } },
        { "a main file and the playing-history files",
            { "server_db.dat", "pl_hist_index.dat", "pl_hist_id.dat", "pl_hist_dt.dat" } },
        { "the history files alone", { "pl_hist_id.dat", "pl_hist_dt.dat" } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder chosen, holding what is left of an older database.
        SCRATCH_FOLDER other;
        for (const char* name : c.held)
            std::ofstream(other.native(name)) << "an older database";
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        DATABASE_EDITOR& editor = world.rig.world.editor;
        EVENT reply(four_char_code("SAVE"), 0);
        reply.set(four_char_code("sfol"), TYPED_VALUE(other.folder()));
        reply.set(four_char_code("sfil"), TYPED_VALUE("server_db"));
        world.screen()->handle_event(reply);
        world.rig.rig->settle();
        ASSERT_EQ(world.question_title(), "Replace Database?");
        const std::string question = world.question_text();
        for (const char* name : { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat", "pl_hist_index.dat",
                 "pl_hist_id.dat", "pl_hist_dt.dat" }) {
            const bool held = std::find_if(c.held.begin(), c.held.end(),
                                  [name](const char* held_name) { return std::string(held_name) == name; })
                != c.held.end();
            EXPECT_EQ(question.find(name) != std::string::npos, held) << name << " in\n" << question;
        }
        EXPECT_EQ(editor.get_state(), DATABASE_EDITOR::STATE::IDLE) << "nothing is saved while the question is open";
        world.answer("yes ");
        world.finish_save();
        ASSERT_TRUE(editor.did_last_save_succeed());
        // Nothing of the older database is left beside the saved one.
        for (const char* name : c.held) {
            SCOPED_TRACE(name);
            EXPECT_NE(file_bytes(other.native(name)).size(), 17u) << "the older file is still there";
        }
    }
}

// [SECTION] Undo All

TEST(EDITOR_SCREEN, undo_all_asks_first_and_then_undoes_every_change)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    DATABASE_EDITOR& editor = world.rig.world.editor;
    // Without a change there is nothing to ask about.
    world.rig.send(four_char_code("rset"));
    EXPECT_EQ(world.rig.top_dialog(), nullptr);
    EXPECT_TRUE(global_flag(world.screen(), "edrs"));

    PERSON* person = world.first_player();
    ASSERT_NE(person, nullptr);
    const uint8_t original = person->get_international_apps();
    for (const int32_t value : { 7, 8, 9 }) {
        TYPED_VALUE typed(value);
        ASSERT_TRUE(set_person_international_apps(editor, person, &typed, true));
    }
    world.rig.send(four_char_code("dbms"));
    EXPECT_FALSE(global_flag(world.screen(), "edrs")) << "the menu item is offered";

    world.rig.send(four_char_code("rset"));
    EXPECT_EQ(world.question_title(), "Undo All");
    EXPECT_NE(world.question_text().find("cannot be redone"), std::string::npos) << world.question_text();
    // Whole in its dialog at the program's size: the last sentence, which
    // says why Redo is greyed afterwards, is not cut at the dialog's edge.
    auto* question = dynamic_cast<DIALOG*>(world.rig.top_dialog());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(world.rig.current()->rectangle().width, 1024);
    EXPECT_EQ(text_fit_fault(*question), "");
    world.answer("no  ");
    EXPECT_EQ(person->get_international_apps(), 9) << "No keeps every change";
    EXPECT_TRUE(editor.can_undo());

    world.rig.send(four_char_code("rset"));
    world.answer("yes ");
    // The database editor's notice of a group of changes.
    world.rig.send(DATABASE_EDITOR::EVENT_RECORDS_CHANGED);
    EXPECT_EQ(person->get_international_apps(), original);
    EXPECT_FALSE(editor.can_undo());
    EXPECT_FALSE(editor.can_redo()) << "undone for good";
    EXPECT_TRUE(global_flag(world.screen(), "edrs"));
}

// [SECTION] Going to the options and info screens and back

TEST(EDITOR_SCREEN, back_from_the_options_screen_it_shows_the_same_record)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    DATA_ITEM_LIST* people = world.current_list();
    const int32_t last = people->get_or_create_option(people->get_entry_count() - 1)->id;
    world.screen()->get_record_list()->select_item(last, DATA_ITEM_PANEL::SCROLL::YES, DATA_ITEM_PANEL::LINK::SEND);
    world.rig.rig->settle();
    ASSERT_EQ(people->get_current(), last);
    const int32_t unique_id = world.rig.world.database.get_table(RECORD_TYPE_PERSON)->get_record(last)->get_unique_id();
    WIDGET* box = world.screen()->find_child(four_char_code("inta"));
    ASSERT_NE(box, nullptr);
    const RECTANGLE where = box->rectangle();
    // A save first, which puts the tables in their stored order.
    world.rig.send(four_char_code("SAVE"));
    world.finish_save();
    world.rig.send(four_char_code("edop"));
    ASSERT_NE(dynamic_cast<OPTIONS_SCREEN*>(world.rig.current()), nullptr);
    world.rig.send(four_char_code("canc"));
    for (int tick = 0; tick < 3; ++tick)
        world.rig.rig->client->tick();
    ASSERT_NE(world.screen(), nullptr);
    EXPECT_EQ(people->get_current(), last);
    EXPECT_EQ(world.screen()->get_record_list()->get_table()->get_first_selected_row_id(), uint32_t(last));
    EXPECT_EQ(world.rig.world.database.get_table(RECORD_TYPE_PERSON)->get_record(last)->get_unique_id(), unique_id);
    box = world.screen()->find_child(four_char_code("inta"));
    ASSERT_NE(box, nullptr);
    // The page is laid out as it was: a click on a box reaches it.
    EXPECT_EQ(box->rectangle(), where);
}

namespace {

std::string code_name(uint32_t code)
{
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8)
        name += char((code >> shift) & 0xFF);
    return name;
}

// The entry of the Records tree reached through the texts of its folders
// and its own; null for none.
MENU_ITEM* records_tree_entry(TREE_MENU& tree, const std::vector<std::string>& path)
{
    MENU_ITEM_SOURCE* level = tree.get_contents();
    MENU_ITEM* found = nullptr;
    for (const std::string& text : path) {
        found = nullptr;
        for (int32_t i = 0; level && i < level->item_count() && !found; ++i)
            if (plain_text(level->get_item(i)->get_text()) == text)
                found = level->get_item(i);
        if (!found)
            return nullptr;
        level = found->has_submenu() ? static_cast<MENU_ITEM_SOURCE*>(found) : nullptr;
    }
    return found;
}

// A click on the name of an entry of the Records tree.
void click_records_tree(USER& user, const std::vector<std::string>& path)
{
    auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
    ASSERT_NE(tree, nullptr);
    MENU_ITEM* entry = records_tree_entry(*tree, path);
    ASSERT_NE(entry, nullptr) << path.back();
    const RECTANGLE relative = tree->get_node_rectangle(entry);
    ASSERT_GT(relative.height, 0) << path.back() << " shows in the tree";
    user.click_at(int16_t(tree->rectangle().left + TREE_MENU::LEFT_MARGIN + relative.left + relative.width / 2),
        int16_t(tree->rectangle().top + relative.top + relative.height / 2));
    user.tick();
}

// The rows the Records tree shows, top to bottom, folders marked "+" when
// folded and "-" when not, the row showing the selection starred.
std::string records_tree_rows(TREE_MENU& tree)
{
    std::string rows;
    const std::function<void(MENU_ITEM_SOURCE&, int32_t)> walk = [&](MENU_ITEM_SOURCE& level, int32_t depth) {
        for (int32_t i = 0; i < level.item_count(); ++i) {
            MENU_ITEM* node = level.get_item(i);
            if (!node->is_visible())
                continue;
            const bool folded = node->get_bool(four_char_code("cola"));
            rows += std::string(size_t(depth) * 2, ' ') + (node->has_submenu() ? (folded ? "+" : "-") : "")
                + plain_text(node->get_text()) + (tree.shows_as_selected(*node) ? " *" : "") + "\n";
            if (node->has_submenu() && !folded)
                walk(static_cast<MENU_ITEM_SOURCE&>(*node), depth + 1);
        }
    };
    if (tree.get_contents())
        walk(*tree.get_contents(), 0);
    return rows;
}

// What the editor screen shows of the page left: the Records tree's rows,
// the record list's heading, the page's heading, the inner page shown (and
// the team a team page shows), and the Cash box.
std::string page_on_screen(USER& user)
{
    auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
    WIDGET* list = user.child(EDITOR_SCREEN::RECORD_LIST);
    WIDGET* list_heading = list ? static_cast<CONTAINER*>(list)->find_child(DATA_ITEM_PANEL::HEADING_BOX) : nullptr;
    EDITOR_PANEL* page = user.screen() ? user.screen()->get_current_panel() : nullptr;
    WIDGET* page_heading = page && shown_to_user(page) ? page->find_child(EDITOR_PANEL::HEADING) : nullptr;
    const uint32_t inner_id = page ? page->get_property_value(PAGED_RECORD_PANEL::SHOWN_PAGE).as_unsigned_long() : 0;
    std::string inner = inner_id != 0 && shown_to_user(page->find_child(inner_id)) ? code_name(inner_id) : "none";
    for (const uint32_t team_page : { CLUB_PANEL::TEAM_DETAIL_PAGE, CLUB_PANEL::TEAM_SQUAD_PAGE }) {
        WIDGET* shown = user.child(team_page);
        if (shown)
            inner += " of team " + std::to_string(shown->get_property_value(CLUB_PANEL::TEAM_POSITION).as_long());
    }
    return (tree ? records_tree_rows(*tree) : std::string("no tree\n")) + "list "
        + (list_heading ? plain_text(list_heading->get_property_value(four_char_code("titl")).as_string()) : "none")
        + "\npage "
        + (page_heading ? plain_text(page_heading->get_property_value(four_char_code("titl")).as_string()) : "none")
        + "\ninner " + inner + "\ncash " + text_in(user.child(four_char_code("cash")));
}

} // namespace

// The user leaves a club's page for the info screen (Editor, Info) and
// comes back, by Back to Editor, by Open Editor and No to the question
// about the unsaved change, or by Open Editor, Yes and Cancel in the load
// dialog and then Back to Editor: the editor shows the page he left, the
// same record type, club, inner page (a team page with its team) and
// Records tree, with the change still there.
TEST(EDITOR_SCREEN, back_from_the_info_screen_it_shows_the_page_left)
{
    enum class WAY { BACK, NO_TO_THE_QUESTION, CANCELLED_LOAD };
    struct CASE {
        const char* what;
        WAY way;
        // The entries of the Records tree clicked, after the club's page.
        std::vector<std::vector<std::string>> inner_page;
    };
    const CASE cases[] = {
        { "Back to Editor", WAY::BACK, { { "Clubs", "Finance" } } },
        { "No to the question", WAY::NO_TO_THE_QUESTION, { { "Clubs", "Finance" } } },
        { "a load cancelled, then Back to Editor", WAY::CANCELLED_LOAD, { { "Clubs", "Finance" } } },
        { "Back to Editor from a team page", WAY::BACK, { { "Clubs", "Corvado Wanderers B" }, { "Clubs", "Corvado Wanderers B", "Squad" } } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        USER user(world);
        // The club's Finance page, a change to its cash, then the club's
        // page the case leaves from.
        click_records_tree(user, { "Clubs" });
        click_records_tree(user, { "Clubs", "Finance" });
        TABLE* rows = user.screen()->get_record_list()->get_table();
        WIDGET* club_row = nullptr;
        for (int32_t row = 0; row < rows->get_row_count() && !club_row; ++row)
            if (text_in(rows->get_cell_widget(0, row)) == "Corvado Wanderers")
                club_row = rows->get_cell_widget(0, row);
        user.click(club_row);
        user.click(user.child(four_char_code("cash")));
        user.chord(u'a', INPUT_EVENT::CONTROL);
        user.type("14500000");
        user.key(INPUT_EVENT::KEY_RETURN);
        ASSERT_TRUE(world.rig.world.editor.is_modified()) << page_on_screen(user);
        for (const std::vector<std::string>& entry : c.inner_page)
            click_records_tree(user, entry);
        const std::string left = page_on_screen(user);
        ASSERT_NE(left.find("page Clubs: Corvado Wanderers"), std::string::npos) << left;

        choose_from_menu_bar(user, four_char_code("edpr"), four_char_code("ibtn"));
        ASSERT_NE(dynamic_cast<INFO_SCREEN*>(world.rig.current()), nullptr);
        const auto info_button = [&](const char* id) {
            return static_cast<CONTAINER*>(world.rig.current())->find_child(code_of(id));
        };
        if (c.way != WAY::BACK) {
            user.click(info_button("open"));
            ASSERT_EQ(world.question_title(), "Database Is Modified");
            if (c.way == WAY::NO_TO_THE_QUESTION) {
                world.answer("no  ");
            } else {
                world.answer("yes ");
                auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(world.rig.top_dialog());
                ASSERT_NE(dialog, nullptr) << "the load dialog";
                user.click(dialog->find_child(four_char_code("canc")));
                user.tick();
                ASSERT_NE(dynamic_cast<INFO_SCREEN*>(world.rig.current()), nullptr);
            }
        }
        if (c.way != WAY::NO_TO_THE_QUESTION) {
            ASSERT_TRUE(shown_to_user(info_button("fini"))) << "the way back is offered";
            user.click(info_button("fini"));
        }
        user.tick();
        ASSERT_NE(world.screen(), nullptr);
        EXPECT_EQ(world.rig.top_dialog(), nullptr);
        EXPECT_EQ(page_on_screen(user), left);
        EXPECT_TRUE(world.rig.world.editor.is_modified());
    }
}

// [SECTION] Keys, choosers and the Records tree, as a user meets them

namespace {

// Fields of the records the typing tests store into, as the pages show them.
double club_year_founded(const DATABASE_RECORD& r) { return static_cast<const CLUB&>(r).year_founded; }
double club_training_facilities(const DATABASE_RECORD& r)
{
    return int8_t(static_cast<const CLUB&>(r).training_facilities);
}
double nation_league_standard(const DATABASE_RECORD& r) { return int8_t(static_cast<const NATION&>(r).league_standard); }
double nation_ranking_points(const DATABASE_RECORD& r)
{
    return int16_t(static_cast<const NATION&>(r).fifa_ranking_points);
}
// The first season's chance of calm.
double weather_calm(const DATABASE_RECORD& r) { return int8_t(*static_cast<const WEATHER&>(r).get_season(0)->get_chance(0)); }

} // namespace

// Two values stored through the international appearances box (typed,
// Return), then Ctrl+Z with the focus where the user left it: one step is
// undone, whichever widget has the focus, and the box shows what the
// record holds; Ctrl+Y brings the step back.
TEST(EDITOR_KEYS, ctrl_z_undoes_one_step_from_every_focus)
{
    struct CASE {
        const char* what;
        std::function<WIDGET*(USER&)> focus; // clicked before Ctrl+Z; null: the box keeps it
    };
    const CASE cases[] = {
        { "the box, after Return", nullptr },
        { "the record list's filter box",
            [](USER& user) { return user.screen()->get_record_list()->find_child(DATA_ITEM_PANEL::FILTER_BOX); } },
        { "the record list's row",
            [](USER& user) {
                TABLE* table = user.screen()->get_record_list()->get_table();
                return table->get_cell_widget(0, table->get_first_selected_row());
            } },
        { "the Records box", [](USER& user) { return user.child(four_char_code("smbx")); } },
    };
    LOADED_EDITOR_FOR_CASES shared_editor;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR& world = shared_editor.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        PERSON* player = world.first_player();
        ASSERT_NE(player, nullptr);
        user.show_person(*player);
        const int32_t original = player->get_international_apps();
        for (const char* value : { "11", "12" }) {
            user.click(user.child(four_char_code("inta")));
            user.chord(u'a', INPUT_EVENT::CONTROL);
            user.type(value);
            user.key(INPUT_EVENT::KEY_RETURN);
        }
        ASSERT_EQ(player->get_international_apps(), 12);
        if (c.focus)
            user.click(c.focus(user));

        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_EQ(player->get_international_apps(), 11) << "one step undone";
        EXPECT_EQ(text_in(user.child(four_char_code("inta"))), "11");
        user.chord(u'y', INPUT_EVENT::CONTROL);
        EXPECT_EQ(player->get_international_apps(), 12) << "one step redone";
        EXPECT_EQ(text_in(user.child(four_char_code("inta"))), "12");
        user.chord(u'z', INPUT_EVENT::CONTROL);
        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_EQ(player->get_international_apps(), original);
        EXPECT_EQ(text_in(user.child(four_char_code("inta"))), std::to_string(original));
    }
}

// The nation chooser of a person's page: it opens beside its button, never
// over it, and closes with Escape, with its button, when another record is
// picked and when another page is shown; each time the button pops out.
TEST(EDITOR_KEYS, a_chooser_keeps_clear_of_its_button_and_closes_with_escape_its_button_a_record_or_a_page)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    USER user(world);
    // A person with a nation, whose chooser button shows.
    const DATABASE_TABLE_BASE* people = world.rig.world.database.get_table(RECORD_TYPE_PERSON);
    WIDGET* button = nullptr;
    for (int32_t i = 0; i < people->get_count() && !button; ++i) {
        auto* person = dynamic_cast<PERSON*>(people->get_record(i));
        if (!person)
            continue;
        user.show_person(*person);
        WIDGET* shown = user.child(four_char_code("ntob"));
        if (shown && shown->is_visible())
            button = shown;
    }
    ASSERT_NE(button, nullptr);
    CONTAINER* page = page_of(button);
    ASSERT_NE(page, nullptr);
    WIDGET* chooser = page->find_child(four_char_code("dtip"));
    ASSERT_NE(chooser, nullptr);
    const auto is_open = [&] { return chooser->is_visible(); };
    const auto pressed = [&] { return button->get_property_value(four_char_code("sltd")).as_bool(); };
    const auto open = [&] {
        user.click(button);
        ASSERT_TRUE(is_open());
        ASSERT_TRUE(pressed());
        EXPECT_FALSE(rectangles_intersect(chooser->rectangle(), button->rectangle())) << "the button stays in sight";
        RECTANGLE within = chooser->rectangle();
        intersect_rectangles(within, page->rectangle());
        EXPECT_EQ(within, chooser->rectangle()) << "inside its page";
        // The page is wider than the room the window gives it and scrolls
        // sideways; the list opens in the part in sight.
        SCROLLING_BOX* scroller = nullptr;
        for (CONTAINER* parent = page->get_parent(); parent && !scroller; parent = parent->get_parent())
            scroller = dynamic_cast<SCROLLING_BOX*>(parent);
        ASSERT_NE(scroller, nullptr);
        RECTANGLE in_sight = chooser->rectangle();
        intersect_rectangles(in_sight, scroller->get_mask()->rectangle());
        EXPECT_EQ(in_sight, chooser->rectangle()) << "in sight";
    };

    open();
    user.key(INPUT_EVENT::KEY_ESCAPE);
    EXPECT_FALSE(is_open()) << "Escape";
    EXPECT_FALSE(pressed());

    open();
    user.click(button);
    EXPECT_FALSE(is_open()) << "its own button";
    EXPECT_FALSE(pressed());

    open();
    TABLE* rows = user.screen()->get_record_list()->get_table();
    const int32_t row = rows->get_first_selected_row();
    ASSERT_GE(row, 0) << "the record list marks the record shown, also when it was shown before";
    // The next row up, in sight as the selected row is.
    user.click(rows->get_cell_widget(0, row > 0 ? row - 1 : row + 1));
    EXPECT_FALSE(is_open()) << "another record";
    EXPECT_FALSE(pressed());

    // Back to a person with a nation.
    user.click(rows->get_cell_widget(0, row));
    ASSERT_TRUE(button->is_visible());
    open();
    user.key(INPUT_EVENT::KEY_F1 + 1);
    EXPECT_EQ(user.screen()->get_current_sub_screen(), four_char_code("clbp"));
    user.key(INPUT_EVENT::KEY_F1);
    EXPECT_FALSE(is_open()) << "another page";
    EXPECT_FALSE(pressed());
}

// A click on the record list's Name heading sorts the person list by name,
// a second click the other way; each shows the names in that order, and
// the list makes the names of the rows that come into view alone, not one
// for every person it holds.
TEST(EDITOR_KEYS, the_name_heading_sorts_the_person_list_both_ways_making_only_the_names_in_view)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    USER user(world);
    user.tick();
    TABLE* rows = user.screen()->get_record_list()->get_table();
    DATA_ITEM_LIST* list = world.current_list();
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->get_record_type(), RECORD_TYPE_PERSON);
    const int32_t count = list->get_entry_count();
    const auto made_entries = [list, count] {
        int32_t made = 0;
        for (int32_t i = 0; i < count; ++i)
            made += list->get(i) ? 1 : 0;
        return made;
    };
    // Each row in view against the entry the order puts there.
    const auto expect_rows_in_order = [rows, list, count](bool ascending) {
        int32_t checked = 0;
        for (int32_t row = 0; row < count; ++row) {
            const WIDGET* cell = rows->get_cell_widget(0, row);
            if (!cell)
                continue;
            const OPTION* entry = list->get_or_create_option(ascending ? row : count - 1 - row);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(plain_text(cell->get_property_value(four_char_code("text")).as_string()), plain_text(entry->text))
                << "row " << row;
            ++checked;
        }
        EXPECT_GT(checked, 2);
    };
    const int32_t in_view = rows->count_rows_with_widgets();
    ASSERT_GT(in_view, 2);
    ASSERT_GT(count, 3 * in_view) << "more persons than rows in view";
    TYPED_VALUE sort_state;
    ASSERT_FALSE(rows->get_sort_state(sort_state)) << "unsorted after the load";

    int32_t made = made_entries();
    user.click(rows->get_cell_widget(0, -1));
    EXPECT_TRUE(rows->get_sort_state(sort_state));
    EXPECT_LE(made_entries(), made + in_view) << "the names of the rows in view, and no more";
    expect_rows_in_order(/*ascending=*/true);

    made = made_entries();
    user.click(rows->get_cell_widget(0, -1));
    EXPECT_LE(made_entries(), made + in_view) << "the names of the rows in view, and no more";
    expect_rows_in_order(/*ascending=*/false);
}

// The Records tree with every folder open is taller than its box: the box
// scrolls so that the keys reach the last entry, the wheel scrolls it back,
// and one row shows the selection at a time.
TEST(EDITOR_KEYS, the_records_tree_scrolls_to_its_last_entry_with_every_folder_open)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    USER user(world);
    auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
    auto* box = dynamic_cast<SCROLLING_BOX*>(user.child(four_char_code("smsc")));
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(box, nullptr);
    // How many entries answer `counts`, over every entry or only over those
    // the open folders show.
    const auto count_entries = [tree](bool shown_only, const std::function<bool(MENU_ITEM&)>& counts) {
        int32_t count = 0;
        std::vector<MENU_ITEM_SOURCE*> levels { tree->get_contents() };
        while (!levels.empty()) {
            MENU_ITEM_SOURCE* level = levels.back();
            levels.pop_back();
            for (int32_t i = 0; i < level->item_count(); ++i) {
                MENU_ITEM* node = level->get_item(i);
                count += counts(*node) ? 1 : 0;
                if (node->has_submenu() && !(shown_only && node->get(four_char_code("cola")).as_bool()))
                    levels.push_back(static_cast<MENU_ITEM_SOURCE*>(node));
            }
        }
        return count;
    };
    const auto selected_rows = [&] {
        return count_entries(/*shown_only=*/true, [tree](MENU_ITEM& node) { return tree->shows_as_selected(node); });
    };
    const auto ticked_entries = [&] {
        return count_entries(
            /*shown_only=*/false, [](MENU_ITEM& node) { return node.get(four_char_code("tick")).as_bool(); });
    };
    // The skin folds every record type's pages away at the start.
    MENU_ITEM_SOURCE* menu = tree->get_contents();
    ASSERT_NE(menu, nullptr);
    for (int32_t i = 0; i < menu->item_count(); ++i) {
        if (menu->get_item(i)->has_submenu()) {
            EXPECT_TRUE(menu->get_item(i)->get(four_char_code("cola")).as_bool()) << i;
        }
    }
    EXPECT_EQ(selected_rows(), 1);

    // Into the tree, then down through every entry, opening each folder on
    // the way with Right.
    const RECTANGLE first = tree->get_node_rectangle(menu->get_item(0));
    user.click_at(int16_t(tree->rectangle().left + TREE_MENU::LEFT_MARGIN + first.left + first.width / 2 + 12),
        int16_t(tree->rectangle().top + first.top + first.height / 2));
    MENU_ITEM* before = nullptr;
    for (int step = 0; step < 200 && tree->get_current_node() != before; ++step) {
        before = tree->get_current_node();
        if (before && before->has_submenu() && before->get(four_char_code("cola")).as_bool())
            user.key(INPUT_EVENT::KEY_RIGHT);
        user.key(INPUT_EVENT::KEY_DOWN);
        EXPECT_EQ(selected_rows(), 1) << "step " << step;
        EXPECT_EQ(ticked_entries(), 1) << "step " << step;
    }
    user.tick();
    MENU_ITEM* last = tree->get_current_node();
    ASSERT_NE(last, nullptr);
    MENU_ITEM* bottom = menu->get_item(menu->item_count() - 1);
    while (bottom->has_submenu()) {
        auto* level = static_cast<MENU_ITEM_SOURCE*>(bottom);
        bottom = level->get_item(level->item_count() - 1);
    }
    EXPECT_EQ(last, bottom) << "Down went to the last entry of the last folder";
    EXPECT_GT(tree->rectangle().height, box->rectangle().height) << "every folder open: taller than the box";
    ASSERT_NE(box->get_vertical_bar(), nullptr);
    EXPECT_TRUE(box->get_vertical_bar()->is_visible());
    const RECTANGLE node = tree->get_node_rectangle(last);
    RECTANGLE shown(tree->rectangle().left, int16_t(tree->rectangle().top + node.top), tree->rectangle().width,
        node.height);
    const RECTANGLE window = box->get_mask()->rectangle();
    EXPECT_GE(shown.top, window.top) << "the last entry is in view";
    EXPECT_LE(shown.wide_bottom(), window.wide_bottom()) << "the last entry is in view";

    // The wheel over the tree scrolls the box back to the top.
    const int32_t scrolled = box->get_vertical_scroll_position();
    EXPECT_GT(scrolled, 0);
    user.rig.move_mouse(int16_t(window.left + 20), int16_t(window.top + 20));
    user.tick(1);
    for (int notch = 0; notch < 40; ++notch) {
        user.rig.window->get_mouse_state().add_wheel(1);
        user.tick(1);
    }
    EXPECT_EQ(box->get_vertical_scroll_position(), 0);
}

namespace {

// The Records tree's row of a record type, by its text; null for none.
MENU_ITEM* records_tree_type(TREE_MENU& tree, const std::string& type)
{
    MENU_ITEM_SOURCE* types = tree.get_contents();
    for (int32_t t = 0; types && t < types->item_count(); ++t)
        if (plain_text(types->get_item(t)->get_text()) == type)
            return types->get_item(t);
    return nullptr;
}

// What the user sees of the record type: the type whose row in the Records
// tree shows the selection (itself, or a page of it), the type the record
// list's heading names, and the title of the record-type page shown.
std::string type_on_screen(USER& user, TREE_MENU& tree)
{
    std::string in_tree = "none";
    MENU_ITEM_SOURCE* types = tree.get_contents();
    for (int32_t t = 0; types && t < types->item_count(); ++t) {
        MENU_ITEM* type = types->get_item(t);
        bool selected = tree.shows_as_selected(*type);
        for (int32_t p = 0; !selected && type->has_submenu() && p < static_cast<MENU_ITEM_SOURCE*>(type)->item_count(); ++p)
            selected = tree.shows_as_selected(*static_cast<MENU_ITEM_SOURCE*>(type)->get_item(p));
        if (selected)
            in_tree = plain_text(type->get_text());
    }
    WIDGET* list = user.child(EDITOR_SCREEN::RECORD_LIST);
    WIDGET* heading = list ? static_cast<CONTAINER*>(list)->find_child(DATA_ITEM_PANEL::HEADING_BOX) : nullptr;
    std::string in_list = heading ? plain_text(heading->get_property_value(four_char_code("titl")).as_string()) : "";
    in_list = in_list.substr(0, in_list.find(':'));
    class SHOWN_PANELS : public WIDGET_ITERATOR {
    public:
        bool visit(WIDGET* widget) override
        {
            if (auto* panel = dynamic_cast<EDITOR_PANEL*>(widget); panel && shown_to_user(panel))
                titles += (titles.empty() ? "" : " and ") + plain_text(panel->get_title());
            return false;
        }
        std::string titles;
    };
    SHOWN_PANELS shown;
    user.screen()->find_widget(shown, CONTAINER::RECURSIVE);
    const std::string page = shown.titles.empty() ? "none" : shown.titles;
    EDITOR_PANEL* current = user.screen()->get_current_panel();
    const bool list_follows = current && user.screen()->get_record_list()
        && user.screen()->get_record_list()->get_data_item_list() == current->get_panel_data_item_list();
    return "tree " + in_tree + ", list " + in_list + ", page " + page + (list_follows ? "" : ", list of another page");
}

} // namespace

// Whatever the user clicks in the Records tree, its name or its mark, the
// record list and the page shown are those of the record type the tree
// shows as picked: a click on the name of a type whose pages are unfolded
// (from an earlier visit) shows that type, not the one shown before.
TEST(EDITOR_KEYS, the_records_tree_shows_the_list_and_page_of_the_type_it_shows_picked)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    USER user(world);
    auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
    ASSERT_NE(tree, nullptr);
    enum class PART { NAME, MARK };
    struct STEP {
        const char* type;
        PART part;
        const char* shown;
        bool unfolded;
    };
    const STEP steps[] = {
        { "Clubs", PART::NAME, "tree Clubs, list Clubs, page Clubs", true },
        { "People", PART::NAME, "tree People, list People, page People", true },
        // Clubs' pages are still unfolded from the first click.
        { "Clubs", PART::NAME, "tree Clubs, list Clubs, page Clubs", true },
        // The type shown folds and unfolds on its name, and stays shown.
        { "Clubs", PART::NAME, "tree Clubs, list Clubs, page Clubs", false },
        { "Clubs", PART::NAME, "tree Clubs, list Clubs, page Clubs", true },
        { "Nations", PART::NAME, "tree Nations, list Nations, page Nations", true },
        // A mark only folds or unfolds.
        { "People", PART::MARK, "tree Nations, list Nations, page Nations", false },
        { "People", PART::MARK, "tree Nations, list Nations, page Nations", true },
        { "People", PART::NAME, "tree People, list People, page People", true },
        { "Nations", PART::NAME, "tree Nations, list Nations, page Nations", true },
        { "Cities", PART::NAME, "tree Cities, list Cities, page Cities", false },
        { "Clubs", PART::NAME, "tree Clubs, list Clubs, page Clubs", true },
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(std::string(step.type) + (step.part == PART::NAME ? " name" : " mark"));
        MENU_ITEM* type = records_tree_type(*tree, step.type);
        ASSERT_NE(type, nullptr);
        const RECTANGLE relative = tree->get_node_rectangle(type);
        const int16_t left = int16_t(tree->rectangle().left + TREE_MENU::LEFT_MARGIN + relative.left);
        user.click_at(step.part == PART::MARK ? int16_t(left + 4) : int16_t(left + relative.width / 2),
            int16_t(tree->rectangle().top + relative.top + relative.height / 2));
        user.tick();
        EXPECT_EQ(type_on_screen(user, *tree), step.shown);
        EXPECT_EQ(type->has_submenu() && !type->get_bool(four_char_code("cola")), step.unfolded);
    }
}

// The user leaves the editor on a club's Details page for the info screen
// (Editor, Info) and opens a database from there, the same folder or
// another: once it is loaded the Records tree, the record list and the page
// all show the people, as after any load, and a click on a type's name in
// the tree shows that type. The editor screen rebuilt from its saved state
// put the tree back as it was left, then the load showed the people without
// telling the tree, which went on showing Clubs > Details.
TEST(EDITOR_KEYS, after_a_load_from_the_info_screen_the_records_tree_the_list_and_the_page_agree)
{
    for (const bool same_folder : { true, false }) {
        SCOPED_TRACE(same_folder ? "the same folder" : "another folder");
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        SCRATCH_FOLDER other;
        for (const char* name : DATABASE_FILES)
            std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + name, other.native(name));
        USER user(world);
        click_records_tree(user, { "Clubs" });
        click_records_tree(user, { "Clubs", "Details" });
        auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(type_on_screen(user, *tree), "tree Clubs, list Clubs, page Clubs");

        choose_from_menu_bar(user, four_char_code("edpr"), four_char_code("ibtn"));
        ASSERT_NE(dynamic_cast<INFO_SCREEN*>(world.rig.current()), nullptr);
        user.click(static_cast<CONTAINER*>(world.rig.current())->find_child(four_char_code("open")));
        user.tick();
        ASSERT_NE(world.screen(), nullptr) << "the load dialog stands on the editor screen";
        const auto hearing = world.hear_the_editor();
        FILE_SELECT_DIALOG* dialog = choose_main_file(world, same_folder ? world.scratch.folder() : other.folder());
        ASSERT_NE(dialog, nullptr);
        user.click(dialog->find_child(four_char_code("slct")));
        if (world.question_title() == "Backup Database")
            user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("no  ")));
        ASSERT_EQ(world.rig.world.editor.get_state(), DATABASE_EDITOR::STATE::LOADING);
        finish_the_pass(world);
        user.tick();
        ASSERT_TRUE(world.rig.world.editor.is_loaded());

        tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(type_on_screen(user, *tree), "tree People, list People, page People");
        click_records_tree(user, { "Clubs" });
        EXPECT_EQ(type_on_screen(user, *tree), "tree Clubs, list Clubs, page Clubs");
        click_records_tree(user, { "People" });
        EXPECT_EQ(type_on_screen(user, *tree), "tree People, list People, page People");
        click_records_tree(user, { "Clubs", "Details" });
        EXPECT_EQ(type_on_screen(user, *tree), "tree Clubs, list Clubs, page Clubs");
    }
}

// The system's request to end (a SIGTERM reaches the screen as the
// window's 'QUIT' with 'sysq') ends the program at once while nothing is
// modified; with unsaved changes it asks, as the close box does.
TEST(EDITOR_SCREEN, the_systems_request_to_end_asks_only_about_unsaved_changes)
{
    for (const bool modified : { false, true }) {
        SCOPED_TRACE(modified ? "modified" : "nothing modified");
        LOADED_EDITOR world;
        world.rig.world.editor.set_modified(modified);
        EVENT quit(four_char_code("QUIT"), 0);
        quit.set(four_char_code("sysq"), TYPED_VALUE(true));
        world.screen()->handle_event(quit);
        world.rig.rig->settle();
        EXPECT_EQ(world.rig.rig->client->get_quit_state() == SCREEN_CLIENT::EXIT_REQUESTED, !modified);
        EXPECT_EQ(world.question_title(), modified ? "Exit Editor - Unsaved Changes" : "");
    }
}

// Tab walks the person page's controls; each one that takes the focus
// shows it: the caret of a box, the frame of every other control.
TEST(EDITOR_KEYS, every_control_tab_reaches_on_the_person_page_shows_the_focus)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    USER user(world);
    PERSON* player = world.first_player();
    ASSERT_NE(player, nullptr);
    user.show_person(*player);
    WIDGET* first = user.child(four_char_code("frst"));
    ASSERT_NE(first, nullptr);
    user.click(first);
    SCREEN* screen = user.screen();
    CONTAINER* page = page_of(first);
    ASSERT_NE(page, nullptr);
    TQ_WINDOW* window = user.rig.window;
    std::vector<std::string> unmarked;
    int32_t controls = 0;
    for (int step = 0; step < 60; ++step) {
        user.key(INPUT_EVENT::KEY_TAB);
        WIDGET* focus = screen->get_focus_widget();
        ASSERT_NE(focus, nullptr);
        if (focus == first)
            break;
        if (page_of(focus) != page || dynamic_cast<EDIT_BOX*>(focus))
            continue;
        ++controls;
        // Drawn with its flags and again without the frame: the two differ.
        IMAGE marked;
        IMAGE plain;
        const RECTANGLE area = focus->rectangle();
        for (IMAGE* image : { &marked, &plain }) {
            image->resize_and_fill(window->get_width(), window->get_height(), COLOUR(0xFFFFFFFF));
            if (image == &plain)
                focus->set_flags(WIDGET::NAVIGATION_MARK | WIDGET::FOCUSED, false);
            focus->draw(*image);
        }
        focus->set_flags(WIDGET::NAVIGATION_MARK | WIDGET::FOCUSED, true);
        bool differs = false;
        for (int16_t y = area.top; y < area.top + area.height && !differs; ++y)
            for (int16_t x = area.left; x < area.left + area.width && !differs; ++x)
                differs = marked.get_pixel(x, y) != plain.get_pixel(x, y);
        if (!differs)
            unmarked.push_back(plain_text(focus->get_class_info().get_class_id_text()) + " "
                + offer_text("", focus->get_id()));
    }
    EXPECT_GE(controls, 4) << "check boxes, pop-ups and chooser buttons are reached";
    EXPECT_TRUE(unmarked.empty()) << testing::PrintToString(unmarked);
}

// A number typed key by key into a record page's number box (a negative
// one, a real, a year) is stored once, whole, on Return or when the focus
// leaves the box. A box that stored at every key refused the lone "-" and
// went on from the stored value ("-12" ended as 112), read "12." as 12 and
// showed "12.00" under the caret before the "5", and left one undo step per
// key.
TEST(EDITOR_KEYS, a_number_typed_key_by_key_is_stored_whole_on_return_or_when_the_box_is_left)
{
    using READ = std::function<double(const DATABASE_RECORD&)>;
    struct CASE {
        const char* panel; // the record type's panel in the Records tree
        const char* page; // the page of the panel; null: the one shown first
        const char* box;
        const char* typed;
        double stored;
        const char* shown; // the box's text afterwards; null: the stored real
        READ read;
    };
    const auto club = [](const DATABASE_RECORD& r) -> const CLUB& { return static_cast<const CLUB&>(r); };
    const auto nation = [](const DATABASE_RECORD& r) -> const NATION& { return static_cast<const NATION&>(r); };
    const CASE cases[] = {
        { "ctyp", nullptr, "lati", "12.5", 12.5, nullptr,
            [](const DATABASE_RECORD& r) { return static_cast<const CITY&>(r).get_latitude(); } },
        { "ctyp", nullptr, "long", "-7.25", -7.25, nullptr,
            [](const DATABASE_RECORD& r) { return static_cast<const CITY&>(r).get_longitude(); } },
        { "ijyp", nullptr, "chnc", "0.75", 0.75, nullptr,
            [](const DATABASE_RECORD& r) { return static_cast<const INJURY&>(r).get_chance(); } },
        { "curp", nullptr, "exra", "12.5", 12.5, nullptr,
            [](const DATABASE_RECORD& r) { return static_cast<const CURRENCY_RECORD&>(r).get_exchange_rate(); } },
        { "wthp", nullptr, "calm", "-12", -12, "-12", weather_calm },
        { "clbp", nullptr, "yefo", "1912", 1912, "1912", club_year_founded },
        { "clbp", nullptr, "rept", "4321", 4321, "4321",
            [club](const DATABASE_RECORD& r) { return int16_t(club(r).get_reputation()); } },
        { "clbp", "cstd", "tfac", "12", 12, "12", club_training_facilities },
        { "clbp", "ccmp", "lpos", "-12", -12, "-12",
            [club](const DATABASE_RECORD& r) {
                return int8_t(club(r).find_team_by_type(TEAM_TYPE_MAIN)->last_position);
            } },
        { "ntnp", nullptr, "rept", "-12", -12, "-12",
            [nation](const DATABASE_RECORD& r) { return int16_t(nation(r).reputation); } },
        { "ntnp", "nsta", "stnd", "-12", -12, "-12", nation_league_standard },
        { "ntnp", "ncoe", "fifa", "-12", -12, "-12", nation_ranking_points },
        { "cmpp", nullptr, "rept", "-12", -12, "-12",
            [](const DATABASE_RECORD& r) { return int16_t(static_cast<const COMP&>(r).reputation); } },
        { "stmp", nullptr, "dcay", "-12", -12, "-12",
            [](const DATABASE_RECORD& r) { return int8_t(static_cast<const STADIUM&>(r).get_decay()); } },
        { "lngp", nullptr, "infl", "-12", -12, "-12",
            [](const DATABASE_RECORD& r) { return int8_t(static_cast<const LANGUAGE&>(r).get_influence()); } },
        { "ctnp", nullptr, "rgns", "-7.25", -7.25, "-7.25",
            [](const DATABASE_RECORD& r) { return static_cast<const CONTINENT&>(r).get_regional_strength(); } },
    };
    LOADED_EDITOR_FOR_CASES shared_editor;
    for (const CASE& c : cases) {
        for (const bool by_tab : { false, true }) {
            SCOPED_TRACE(std::string(c.panel) + " " + (c.page ? c.page : "") + " " + c.box
                + (by_tab ? ", left with Tab" : ", Return"));
            LOADED_EDITOR& world = shared_editor.next_case();
            ASSERT_TRUE(world.loaded);
            const auto hearing = world.hear_the_editor();
            USER user(world);
            EDITOR_PANEL* panel = user.open(c.panel, c.page);
            const DATABASE_RECORD* record = panel->get_current_record();
            ASSERT_NE(record, nullptr);
            WIDGET* box = user.child(code_of(c.box));
            ASSERT_NE(box, nullptr);
            user.scroll_into_sight(box);
            user.click(box);
            user.chord(u'a', INPUT_EVENT::CONTROL);
            user.type(c.typed);
            user.key(by_tab ? INPUT_EVENT::KEY_TAB : INPUT_EVENT::KEY_RETURN);
            EXPECT_EQ(c.read(*record), c.stored);
            EXPECT_EQ(text_in(box), c.shown ? std::string(c.shown) : plain_text(fraction_text(c.stored)));
            // One step: one undo gives the value the record had.
            user.chord(u'z', INPUT_EVENT::CONTROL);
            EXPECT_NE(c.read(*record), c.stored);
            user.chord(u'y', INPUT_EVENT::CONTROL);
            EXPECT_EQ(c.read(*record), c.stored);
        }
    }
}

// A name typed letter by letter is stored once, on Return or when the box
// is left: one undo gives the name back. A box that stored at every key
// made a step per letter, and one more for the empty name while the
// selected name was typed over.
TEST(EDITOR_KEYS, a_name_typed_letter_by_letter_is_one_step_on_return_or_when_the_box_is_left)
{
    using READ = std::function<STRING(const DATABASE_RECORD&)>;
    struct CASE {
        const char* panel;
        const char* box;
        READ read;
    };
    const CASE cases[] = {
        { "wthp", "name", [](const DATABASE_RECORD& r) { return static_cast<const WEATHER&>(r).get_name(); } },
        { "mdap", "url ", [](const DATABASE_RECORD& r) { return static_cast<const MEDIA_SOURCE&>(r).get_url(); } },
        { "curp", "shna",
            [](const DATABASE_RECORD& r) { return static_cast<const CURRENCY_RECORD&>(r).get_short_name(); } },
        { "cmpp", "shnm", [](const DATABASE_RECORD& r) { return static_cast<const COMP&>(r).get_short_name(); } },
        { "ctnp", "name", [](const DATABASE_RECORD& r) { return static_cast<const CONTINENT&>(r).get_name(); } },
    };
    LOADED_EDITOR_FOR_CASES shared_editor;
    for (const CASE& c : cases) {
        for (const bool by_tab : { false, true }) {
            SCOPED_TRACE(std::string(c.panel) + " " + c.box + (by_tab ? ", left with Tab" : ", Return"));
            LOADED_EDITOR& world = shared_editor.next_case();
            ASSERT_TRUE(world.loaded);
            const auto hearing = world.hear_the_editor();
            USER user(world);
            const DATABASE_RECORD* record = user.open(c.panel, nullptr)->get_current_record();
            ASSERT_NE(record, nullptr);
            const std::string before = plain_text(c.read(*record));
            ASSERT_NE(before, "Ab");
            WIDGET* box = user.child(code_of(c.box));
            ASSERT_NE(box, nullptr);
            user.click(box);
            user.chord(u'a', INPUT_EVENT::CONTROL);
            user.type("Ab");
            EXPECT_EQ(plain_text(c.read(*record)), before) << "nothing is stored while the name is typed";
            user.key(by_tab ? INPUT_EVENT::KEY_TAB : INPUT_EVENT::KEY_RETURN);
            EXPECT_EQ(plain_text(c.read(*record)), "Ab");
            EXPECT_EQ(text_in(box), "Ab");
            user.chord(u'z', INPUT_EVENT::CONTROL);
            EXPECT_EQ(plain_text(c.read(*record)), before);
            user.chord(u'y', INPUT_EVENT::CONTROL);
            EXPECT_EQ(plain_text(c.read(*record)), "Ab");
        }
    }
}

// A number typed into a box, then, without Return, another record clicked
// in the record list or another record type in the Records tree: the click
// takes the focus from the box first, so the number is stored, as one step,
// into the record it was typed for, never into the record shown next, whose
// box shows its own value.
TEST(EDITOR_KEYS, a_number_typed_and_left_for_another_record_is_stored_into_its_own_record)
{
    using READ = std::function<double(const DATABASE_RECORD&)>;
    struct CASE {
        const char* panel;
        const char* page; // null: the page shown first
        const char* box;
        READ read;
        int32_t number = 37; // typed; one the box keeps as typed
    };
    const CASE cases[] = {
        { "prsp", nullptr, "inta",
            [](const DATABASE_RECORD& r) { return static_cast<const PERSON&>(r).get_international_apps(); } },
        { "clbp", nullptr, "yefo", club_year_founded },
        { "clbp", "cstd", "tfac", club_training_facilities, 13 }, // a rating: 1 to 20
        { "ntnp", "nsta", "stnd", nation_league_standard },
        { "ntnp", "ncoe", "fifa", nation_ranking_points },
        { "wthp", nullptr, "calm", weather_calm },
    };
    LOADED_EDITOR_FOR_CASES shared_editor;
    for (const CASE& c : cases) {
        for (const bool by_tree : { false, true }) {
            SCOPED_TRACE(std::string(c.panel) + " " + (c.page ? c.page : "") + " " + c.box
                + (by_tree ? ", another record type" : ", another record"));
            LOADED_EDITOR& world = shared_editor.next_case();
            ASSERT_TRUE(world.loaded);
            const auto hearing = world.hear_the_editor();
            USER user(world);
            EDITOR_PANEL* panel = user.open(c.panel, c.page);
            TABLE* rows = world.screen()->get_record_list()->get_table();
            const int32_t first_row = std::max(rows->get_first_selected_row(), 0);
            const int32_t other_row = first_row == 0 ? 1 : 0;
            user.click(rows->get_cell_widget(0, other_row));
            const DATABASE_RECORD* other = panel->get_current_record();
            ASSERT_NE(other, nullptr);
            const double other_before = c.read(*other);
            user.click(rows->get_cell_widget(0, first_row));
            const DATABASE_RECORD* typed_for = panel->get_current_record();
            ASSERT_NE(typed_for, nullptr);
            ASSERT_NE(typed_for, other);
            const double typed_for_before = c.read(*typed_for);
            ASSERT_NE(typed_for_before, c.number);

            WIDGET* box = user.child(code_of(c.box));
            ASSERT_NE(box, nullptr);
            user.click(box);
            user.chord(u'a', INPUT_EVENT::CONTROL);
            user.type(std::to_string(c.number).c_str());
            if (by_tree) {
                auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
                ASSERT_NE(tree, nullptr);
                MENU_ITEM_SOURCE* types = tree->get_contents();
                // The type after the one shown.
                const MENU_ITEM* next = types->get_item((types->index_of_id(code_of(c.panel)) + 1) % types->item_count());
                const RECTANGLE node = tree->get_node_rectangle(next);
                user.click_at(int16_t(tree->rectangle().left + TREE_MENU::LEFT_MARGIN + node.left + node.width / 2),
                    int16_t(tree->rectangle().top + node.top + node.height / 2));
                ASSERT_NE(world.screen()->get_current_panel(), panel) << "the click showed another record type";
            } else {
                user.click(rows->get_cell_widget(0, other_row));
                ASSERT_EQ(panel->get_current_record(), other) << "the click showed the other record";
                EXPECT_EQ(text_in(box), std::to_string(int(other_before)));
            }
            EXPECT_EQ(c.read(*typed_for), c.number);
            EXPECT_EQ(c.read(*other), other_before) << "the typed number reached the record shown next";
            // Tab on from wherever the focus is now: nothing more is stored,
            // and one undo takes the number back out.
            user.key(INPUT_EVENT::KEY_TAB);
            EXPECT_EQ(c.read(*typed_for), c.number);
            user.chord(u'z', INPUT_EVENT::CONTROL);
            EXPECT_EQ(c.read(*typed_for), typed_for_before);
            EXPECT_EQ(c.read(*other), other_before);
        }
    }
}

// [SECTION] Commands while a load or a save runs

namespace {

// The sample in a folder of its own: the database the user opens next.
struct SECOND_DATABASE {
    SECOND_DATABASE()
    {
        for (const char* name : DATABASE_FILES)
            std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + name, scratch.native(name));
        files_as_copied = files_of_folder(scratch.path);
    }
    // Every file of the folder as copied, and nothing more.
    ::testing::AssertionResult unchanged() const
    {
        return same_folder_files(files_of_folder(scratch.path), files_as_copied);
    }
    SCRATCH_FOLDER scratch;
    FOLDER_FILES files_as_copied;
};

} // namespace

TEST(EDITOR_SCREEN, a_save_asked_while_another_database_loads_is_refused_and_the_load_ends_whole)
{
    // Ctrl+S before the load's first tick, and Ctrl+S once the pass has
    // read the files, before its last tick. The screen takes no keys while
    // the pass runs: the key is dropped, not kept for after the load.
    for (const bool during_the_pass : { false, true }) {
        SCOPED_TRACE(during_the_pass ? "pressed while the load runs" : "pressed before the load's tick");
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        DATABASE_EDITOR& editor = world.rig.world.editor;
        const auto hearing = world.hear_the_editor();
        PERSON* person = world.first_player();
        ASSERT_NE(person, nullptr);
        const uint32_t edited_id = uint32_t(person->get_unique_id());
        const uint8_t original = person->get_international_apps();
        TYPED_VALUE edited(int32_t(original + 5));
        ASSERT_TRUE(set_person_international_apps(editor, person, &edited, true));
        world.screen()->show_sub_screen(four_char_code("clbp"));

        SECOND_DATABASE second;
        open_as_a_user(world, second.scratch.folder());
        if (during_the_pass) {
            editor.tick(); // the panel opens
            editor.tick(); // the files are read
            ASSERT_EQ(editor.get_state(), DATABASE_EDITOR::STATE::LOAD_FINISHING);
        }
        const DATABASE_EDITOR::STATE state = editor.get_state();
        forget_last_editor_message();
        USER user(world);
        user.chord(u's', INPUT_EVENT::CONTROL);
        EXPECT_EQ(editor.get_state(), state) << "the key changed nothing";
        EXPECT_FALSE(editor.is_saving());
        EXPECT_EQ(plain_text(get_last_editor_message()), "") << "the key never reached the screen";

        // The save command itself, however it arrives, is refused while
        // the load runs, and the editor starts no save of its own accord.
        world.rig.send(four_char_code("SAVE"));
        EXPECT_EQ(world.question_title(), "Please Wait");
        EXPECT_EQ(plain_text(get_last_editor_message()), "A database is being loaded. Please try again once it has loaded.");
        EXPECT_FALSE(editor.start_save());
        EXPECT_EQ(editor.get_state(), state);
        world.answer("ok  ");

        finish_the_pass(world);
        user.tick(4); // a key kept back would arrive now
        EXPECT_FALSE(editor.is_saving());
        EXPECT_EQ(editor.get_state(), DATABASE_EDITOR::STATE::IDLE);

        EXPECT_TRUE(second.unchanged()) << "the first database was written over the second";
        EXPECT_TRUE(world.folder_as_loaded()) << "the first database's folder";
        EXPECT_TRUE(editor.get_database_folder().same_path(second.scratch.folder()));
        // The load ended with 'dbld': the second database is open on the
        // person page, unmodified, the busy pointer gone.
        EXPECT_EQ(world.screen()->get_current_sub_screen(), EDITOR_SCREEN::PERSON_PAGE);
        EXPECT_TRUE(global_flag(world.screen(), "dbld"));
        EXPECT_FALSE(editor.is_modified());
        EXPECT_EQ(world.rig.rig->window->get_mouse_state().get_lock_count(), 0);
        const auto* reloaded = dynamic_cast<PERSON*>(
            world.rig.world.database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(int32_t(edited_id)));
        ASSERT_NE(reloaded, nullptr);
        EXPECT_EQ(reloaded->get_international_apps(), original);
    }
}

TEST(EDITOR_SCREEN, open_save_as_and_undo_wait_for_the_load_or_save_under_way)
{
    struct CASE {
        const char* command;
        bool during_a_save; // else during a load
    };
    const CASE cases[] = {
        { "UNDO", false }, { "REDO", false }, { "rset", false }, { "SAVA", false }, { "OPN?", false },
        { "UNDO", true }, { "REDO", true }, { "rset", true }, { "SAVA", true }, { "OPN?", true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.during_a_save ? " during a save" : " during a load"));
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        DATABASE_EDITOR& editor = world.rig.world.editor;
        PERSON* person = world.first_player();
        const uint8_t original = person->get_international_apps();
        for (const int32_t value : { original + 1, original + 2 }) {
            TYPED_VALUE typed(value);
            ASSERT_TRUE(set_person_international_apps(editor, person, &typed, true));
        }
        editor.undo(); // something to redo too
        if (c.during_a_save)
            ASSERT_TRUE(editor.start_save());
        else
            ASSERT_TRUE(editor.start_load(world.scratch.folder(), false));
        const DATABASE_EDITOR::STATE state = editor.get_state();
        forget_last_editor_message();

        world.rig.send(code_of(c.command));

        EXPECT_EQ(world.question_title(), "Please Wait");
        EXPECT_EQ(editor.get_state(), state);
        EXPECT_EQ(person->get_international_apps(), original + 1) << "nothing undone or redone";
        EXPECT_TRUE(editor.can_undo());
        EXPECT_TRUE(editor.can_redo());
    }
}

TEST(EDITOR_SCREEN, a_save_asked_during_a_save_follows_it_and_the_quit_question_waits_for_both)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    DATABASE_EDITOR& editor = world.rig.world.editor;
    const auto hearing = world.hear_the_editor();
    PERSON* person = world.first_player();
    const uint8_t original = person->get_international_apps();
    TYPED_VALUE first(int32_t(original + 1));
    ASSERT_TRUE(set_person_international_apps(editor, person, &first, true));
    world.rig.send(four_char_code("SAVE"));
    ASSERT_TRUE(editor.is_saving());
    // The files are written; an edit comes in before the pass has ended,
    // and the user quits, answering Save.
    editor.tick();
    editor.tick();
    ASSERT_EQ(editor.get_state(), DATABASE_EDITOR::STATE::SAVE_FINISHING);
    TYPED_VALUE second(int32_t(original + 2));
    ASSERT_TRUE(set_person_international_apps(editor, person, &second, true));
    world.rig.send(four_char_code("QUIT"));
    ASSERT_EQ(world.question_title(), "Exit Editor - Unsaved Changes");
    forget_last_editor_message();
    world.answer("yes ");
    EXPECT_EQ(plain_text(get_last_editor_message()), "") << "no refusal";

    editor.tick(); // the first save ends: the second starts
    world.rig.rig->settle();
    EXPECT_EQ(world.rig.rig->client->get_quit_state(), 0) << "the program waits for the second save";
    EXPECT_TRUE(editor.is_saving());
    finish_the_pass(world);
    EXPECT_EQ(world.rig.rig->client->get_quit_state(), SCREEN_CLIENT::EXIT_REQUESTED);
    EXPECT_FALSE(editor.is_modified());

    DATABASE saved;
    ASSERT_TRUE(read_the_saved_folder(world, saved));
    const auto* stored = dynamic_cast<PERSON*>(saved.get_table(RECORD_TYPE_PERSON)->find_record_by_id(person->get_unique_id()));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->get_international_apps(), original + 2) << "the edit made during the first save is saved";
}

TEST(EDITOR_SCREEN, the_quit_questions_save_during_a_load_is_refused_and_the_program_stays)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    DATABASE_EDITOR& editor = world.rig.world.editor;
    editor.set_modified(true);
    world.rig.send(four_char_code("QUIT"));
    SECOND_DATABASE second;
    ASSERT_TRUE(editor.start_load(second.scratch.folder(), false));
    world.answer("yes ");
    EXPECT_EQ(plain_text(get_last_editor_message()), "A database is being loaded. Please try again once it has loaded.");
    EXPECT_FALSE(world.screen()->is_exit_question_pending());
    EXPECT_EQ(editor.get_state(), DATABASE_EDITOR::STATE::LOADING);
    finish_the_pass(world);
    EXPECT_EQ(world.rig.rig->client->get_quit_state(), 0);
    EXPECT_TRUE(second.unchanged());
}

// The warning of a load whose playing-history index is cut short, as the
// user meets it after File, Open: a box in the middle of the window, wide
// enough for its whole text.
TEST(EDITOR_SCREEN, a_message_box_stands_in_the_middle_of_the_window_wide_enough_for_its_text)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    SECOND_DATABASE second;
    const std::string index = second.scratch.native("pl_hist_index.dat");
    std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + "pl_hist_index.dat", index);
    std::filesystem::resize_file(index, std::filesystem::file_size(index) - 3);
    open_as_a_user(world, second.scratch.folder());
    finish_the_pass(world);

    auto* box = dynamic_cast<DIALOG*>(world.rig.top_dialog());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(world.question_title(), "Warning");
    EXPECT_EQ(text_fit_fault(*box), "") << "the whole text shows";
    const RECTANGLE window(0, 0, int16_t(world.rig.rig->window->get_width()), int16_t(world.rig.rig->window->get_height()));
    const RECTANGLE& area = box->rectangle();
    EXPECT_LE(std::abs(area.left + area.width / 2 - window.width / 2), 1) << "across the middle";
    EXPECT_LE(std::abs(area.top + area.height / 2 - window.height / 2), 1) << "down the middle";
    RECTANGLE inside = area;
    intersect_rectangles(inside, window);
    EXPECT_EQ(inside, area) << "inside the window";
}

// [SECTION] A refused load or a failed Save As changes nothing

namespace {

// The recent folders the file dialogs offer, by path, oldest first.
std::vector<std::string> recent_folder_paths()
{
    TYPED_VALUE stored;
    std::vector<std::string> paths;
    if (!get_setting(SYMBOL("recent_folders"), stored, TYPED_VALUE(), false, true)
        || stored.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
        return paths;
    const TYPED_VALUE list = stored.as_property_list().get(four_char_code("valu"));
    for (int16_t i = 0; list.type_id() == TYPED_VALUE::TYPE_TYPED_LIST && i < list.as_typed_list().get_count(); ++i) {
        FOLDER folder;
        if (succeeded(folder.resolve(list.as_typed_list().element(i)->as_typed_list(), false)))
            paths.push_back(utf16_to_utf8(folder.get_path().view()));
    }
    return paths;
}

// What a folder holds, entry by entry: a file's bytes, or what else
// stands under the name.
std::map<std::string, std::string> folder_contents(const SCRATCH_FOLDER& folder)
{
    std::map<std::string, std::string> contents;
    for (const std::string& name : folder.names()) {
        const auto status = std::filesystem::symlink_status(folder.native(name));
        if (std::filesystem::is_regular_file(status)) {
            const BYTES bytes = folder.read(name);
            contents[name] = std::string(bytes.begin(), bytes.end());
        } else {
            contents[name] = std::filesystem::is_directory(status) ? "<folder>" : "<not a file>";
        }
    }
    return contents;
}

// What a folder holds, every entry below it by its path from the folder:
// a file's bytes, or what else stands under the name.
std::map<std::string, std::string> tree_contents(const std::string& top)
{
    std::map<std::string, std::string> contents;
    std::error_code failed;
    for (auto entry = std::filesystem::recursive_directory_iterator(top, failed);
         !failed && entry != std::filesystem::recursive_directory_iterator(); entry.increment(failed)) {
        const std::string name = std::filesystem::relative(entry->path(), top).string();
        const auto status = entry->symlink_status();
        if (std::filesystem::is_regular_file(status)) {
            const std::vector<char> bytes = file_bytes(entry->path().string());
            contents[name] = std::string(bytes.begin(), bytes.end());
        } else {
            contents[name] = std::filesystem::is_directory(status) ? "<folder>" : "<not a file>";
        }
    }
    EXPECT_FALSE(failed) << top << ": " << failed.message();
    return contents;
}

// The entries that differ between two looks at a folder, one a line:
// "+" for one come, "-" for one gone, "~" for one changed.
std::string changed_entries(
    const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after)
{
    std::string changed;
    for (const auto& [name, held] : before) {
        const auto now = after.find(name);
        if (now == after.end())
            changed += "- " + name + "\n";
        else if (now->second != held)
            changed += "~ " + name + "\n";
    }
    for (const auto& entry : after)
        if (!before.count(entry.first))
            changed += "+ " + entry.first + "\n";
    return changed;
}

// What the record list shows: its count of records, each row in view by
// its name, the selected one starred.
std::string record_list_on_screen(USER& user)
{
    DATA_ITEM_PANEL* list = user.screen()->get_record_list();
    DATA_ITEM_LIST* records = list ? list->get_data_item_list() : nullptr;
    TABLE* rows = list ? list->get_table() : nullptr;
    if (!records || !rows)
        return "no list";
    std::string shown = std::to_string(records->get_entry_count()) + " records\n";
    const int32_t selected = rows->get_first_selected_row();
    for (int32_t row = 0; row < rows->get_row_count(); ++row) {
        const WIDGET* cell = rows->get_cell_widget(0, row);
        if (cell && shown_to_user(cell))
            shown += text_in(cell) + (row == selected ? " *" : "") + "\n";
    }
    return shown;
}

// The person's international appearances as the folder's files hold them.
int32_t stored_appearances(const SCRATCH_FOLDER& folder, int32_t person_id)
{
    DATABASE saved;
    saved.create_tables();
    FOLDER files = folder.folder();
    if (!DATABASE_READER(saved).load_folder(files, true))
        return -1;
    const auto* person = dynamic_cast<PERSON*>(saved.get_table(RECORD_TYPE_PERSON)->find_record_by_id(person_id));
    return person ? int32_t(person->get_international_apps()) : -1;
}

} // namespace

// The user has changed his database and opens another folder, which is
// refused: either at once, before anything is asked (a pipe or a folder
// where a file of the database should be), or after Yes to the backup,
// once its files are read (a main file cut short) or while the first copy
// is made (the disk full). The database on screen stays with its folder:
// the next Save, by Ctrl+S or by Yes to the quit question, writes into
// the folder it came from, and the refused folder keeps every file as it
// was. The message names the folder refused and the database that stays
// open, the page and record the user had stay on screen (the club's
// Stadium page, reached through the Records tree), with the tree and the
// record list as he had them, its rows and its record (a refused load once
// left the list holding none), the refused folder is no recent folder and
// has no backup, the user folder holds what it held, entry by entry and
// byte for byte (an empty "backup" folder made for the copies was left
// behind; one there before stays), and Ctrl+Z still undoes his change.
TEST(EDITOR_SCREEN, a_save_after_a_refused_load_writes_into_the_databases_own_folder)
{
    enum class DAMAGE { MAIN_FILE_CUT, COPY_ON_FULL_DISK, PIPE_FOR_PEOPLE_FILE, FOLDER_FOR_INDEX };
    struct CASE {
        const char* what;
        DAMAGE damage;
        bool by_quitting; // else Ctrl+S
        const char* title; // of the refusal
        const char* reason; // in the refusal
        bool backup_there = false; // an empty "backup" folder in the user folder
    };
    const char* const NOT_OPENED = "Unable to open the database for editing";
    const CASE cases[] = {
        { "server_db.dat cut short, then Ctrl+S", DAMAGE::MAIN_FILE_CUT, false, NOT_OPENED, "server_db.dat" },
        { "server_db.dat cut short, then Quit and Yes", DAMAGE::MAIN_FILE_CUT, true, NOT_OPENED, "server_db.dat" },
        { "a copy on a full disk beside an empty backup folder, then Ctrl+S", DAMAGE::COPY_ON_FULL_DISK, false,
            "Unable to make a copy of the database",
            "Unable to copy the database file 'client_db.dat' into the backup folder: writing failed: no space is "
            "left on the device.",
            true },
        { "a pipe for people_db.dat, then Ctrl+S", DAMAGE::PIPE_FOR_PEOPLE_FILE, false, NOT_OPENED,
            "The database file 'people_db.dat' cannot be opened for editing: it is a named pipe, not a file." },
        { "a folder for pl_hist_index.dat, then Quit and Yes", DAMAGE::FOLDER_FOR_INDEX, true, NOT_OPENED,
            "The database file 'pl_hist_index.dat' cannot be opened for editing: a folder of that name is in the "
            "way." },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        DATABASE_EDITOR& editor = world.rig.world.editor;
        const auto hearing = world.hear_the_editor();
        USER user(world);
        PERSON* person = world.first_player();
        ASSERT_NE(person, nullptr);
        const int32_t person_id = person->get_unique_id();
        const int32_t original = person->get_international_apps();
        TYPED_VALUE edited(int32_t(original + 3));
        ASSERT_TRUE(set_person_international_apps(editor, person, &edited, true));
        click_records_tree(user, { "Clubs" });
        click_records_tree(user, { "Clubs", "Stadium" });
        const DATABASE_RECORD* club_shown = shown_record(user);
        ASSERT_NE(club_shown, nullptr);
        const std::string screen_before = page_on_screen(user) + "\n" + record_list_on_screen(user);
        const std::map<std::string, std::string> own_files_before = folder_contents(world.scratch);

        SECOND_DATABASE second;
        switch (c.damage) {
        case DAMAGE::MAIN_FILE_CUT:
            std::filesystem::resize_file(second.scratch.native("server_db.dat"),
                std::filesystem::file_size(second.scratch.native("server_db.dat")) / 2);
            break;
        case DAMAGE::PIPE_FOR_PEOPLE_FILE:
            std::filesystem::remove(second.scratch.native("people_db.dat"));
            ASSERT_EQ(mkfifo(second.scratch.native("people_db.dat").c_str(), 0600), 0);
            break;
        case DAMAGE::FOLDER_FOR_INDEX: second.scratch.make_folder("pl_hist_index.dat"); break;
        case DAMAGE::COPY_ON_FULL_DISK: break; // the disk fills once the load has started
        }
        const std::map<std::string, std::string> refused_before = folder_contents(second.scratch);
        const std::string refused_path = utf16_to_utf8(second.scratch.folder().get_path().view());
        const std::string user_folder = utf16_to_utf8(FOLDER(SYMBOL("user_folder")).get_path().view());
        ASSERT_FALSE(user_folder.empty());
        std::filesystem::create_directories(user_folder + (c.backup_there ? "backup" : ""));
        const std::map<std::string, std::string> user_folder_before = tree_contents(user_folder);

        world.rig.send(four_char_code("OPN?"));
        ASSERT_EQ(world.question_title(), "Database Is Modified");
        world.answer("yes ");
        FILE_SELECT_DIALOG* dialog = choose_main_file(world, second.scratch.folder());
        ASSERT_NE(dialog, nullptr);
        EVENT chosen(four_char_code("slct"), 0);
        dialog->handle_event(chosen);
        world.rig.rig->settle();
        if (c.damage == DAMAGE::MAIN_FILE_CUT || c.damage == DAMAGE::COPY_ON_FULL_DISK) {
            // The folder opens; its main file fails only once it is read,
            // a copy once it is written.
            ASSERT_EQ(world.question_title(), "Backup Database");
            std::unique_ptr<SCOPED_WRITE_LIMIT> full;
            if (c.damage == DAMAGE::COPY_ON_FULL_DISK)
                full = std::make_unique<SCOPED_WRITE_LIMIT>(0);
            user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("yes ")));
            finish_the_pass(world);
        } else {
            EXPECT_EQ(editor.get_state(), DATABASE_EDITOR::STATE::IDLE) << "no load starts";
        }
        EXPECT_EQ(world.question_title(), c.title);
        const std::string refusal = world.question_text();
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("The folder '" + refused_path + "' was not opened."), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("The database of '" + utf16_to_utf8(world.scratch.folder().get_path().view()) + "' stays open."),
            std::string::npos)
            << refusal;
        world.answer("ok  ");

        EXPECT_TRUE(editor.get_database_folder().same_path(world.scratch.folder()));
        EXPECT_TRUE(editor.is_loaded());
        EXPECT_TRUE(editor.is_modified());
        EXPECT_EQ(world.screen()->get_current_sub_screen(), code_of("clbp")) << "the page the user was on";
        EXPECT_EQ(shown_record(user), club_shown) << "the record the user was on";
        EXPECT_EQ(page_on_screen(user) + "\n" + record_list_on_screen(user), screen_before)
            << "the Records tree and the record list, its rows and its record, as the user had them";
        const std::vector<std::string> recent = recent_folder_paths();
        EXPECT_EQ(std::count(recent.begin(), recent.end(), refused_path), 0) << "no recent folder";
        EXPECT_FALSE(DATABASE_EDITOR::backup_folder_exists(second.scratch.folder())) << "no backup of it";
        EXPECT_EQ(changed_entries(user_folder_before, tree_contents(user_folder)), "") << "nor a folder for one";
        EXPECT_EQ(folder_contents(second.scratch), refused_before);

        if (c.by_quitting) {
            world.rig.send(four_char_code("QUIT"));
            ASSERT_EQ(world.question_title(), "Exit Editor - Unsaved Changes");
            world.answer("yes ");
            world.finish_save();
            EXPECT_EQ(world.rig.rig->client->get_quit_state(), SCREEN_CLIENT::EXIT_REQUESTED);
        } else {
            user.chord(u's', INPUT_EVENT::CONTROL);
            ASSERT_TRUE(editor.is_saving());
            finish_the_pass(world);
            EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        }
        EXPECT_FALSE(editor.is_modified()) << "the save succeeded";
        EXPECT_EQ(folder_contents(second.scratch), refused_before) << "nothing written into the refused folder";
        EXPECT_NE(folder_contents(world.scratch), own_files_before);
        if (!c.by_quitting) {
            user.chord(u'z', INPUT_EVENT::CONTROL);
            EXPECT_EQ(person->get_international_apps(), original) << "Ctrl+Z undoes the change";
        }
        // Read last: a database read stands in the program's database's
        // place while it lives.
        EXPECT_EQ(stored_appearances(world.scratch, person_id), original + 3) << "the change is in its own folder";
    }
}

// The user opens a folder whose language file the load cannot read whole
// (its count zeroed or cut to one of three, ids of languages the database
// lacks, a block placed beyond the end, a directory that leaves the
// current language's entry in doubt): the load's warning names the file,
// the languages whose names it could not read, and says a save keeps it.
// He changes a person and saves through File, Save: the change is
// written, lang_db.dat stays byte for byte, and so do the main files,
// which never take the names of a language in doubt.
TEST(EDITOR_SCREEN, file_save_leaves_a_language_file_the_load_did_not_read_whole_as_it_was)
{
    const std::vector<char> read = file_bytes(std::string(SAMPLE_DATABASE_FOLDER) + "lang_db.dat");
    const BYTES sample(read.begin(), read.end());
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    DATABASE_EDITOR& editor = world.rig.world.editor;
    const auto hearing = world.hear_the_editor();
    USER user(world);
    for (const DAMAGED_LANGUAGE_DIRECTORY& c : damaged_language_directories(sample)) {
        SCOPED_TRACE(c.what);
        SECOND_DATABASE second;
        second.scratch.write("lang_db.dat", c.file);
        open_as_a_user(world, second.scratch.folder());
        finish_the_pass(world);
        ASSERT_TRUE(editor.is_loaded());
        ASSERT_TRUE(editor.get_database_folder().same_path(second.scratch.folder()));
        ASSERT_EQ(world.question_title(), "Warning");
        const std::string warning = world.question_text();
        EXPECT_NE(warning.find(std::string("lang_db.dat is not read whole: ") + c.said
                      + " A save into this folder keeps the file as it is; one into another folder has "),
            std::string::npos)
            << warning;
        world.answer("ok  ");

        PERSON* person = world.first_player();
        ASSERT_NE(person, nullptr);
        TYPED_VALUE edited(int32_t(person->get_international_apps() + 3));
        ASSERT_TRUE(set_person_international_apps(editor, person, &edited, true));
        FOLDER_FILES before = files_of_folder(second.scratch.path);
        choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::FILE_BUTTON, four_char_code("dbsv"));
        finish_the_pass(world);
        EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        EXPECT_FALSE(editor.is_modified()) << "the save succeeded";
        const FOLDER_FILES saved = files_of_folder(second.scratch.path);
        ASSERT_TRUE(saved.count("people_db.dat") && before.count("people_db.dat"));
        EXPECT_NE(saved.at("people_db.dat"), before.at("people_db.dat")) << "the change is written";
        EXPECT_TRUE(second.scratch.read("lang_db.dat") == c.file) << "the language file as it was";
        before["people_db.dat"] = saved.at("people_db.dat");
        EXPECT_TRUE(same_folder_files(saved, before)) << "every other file of the folder as it was";
    }
}

// The user opens a folder whose language file the load could not read
// whole, and saves it through File, Save As into the same folder by
// another path (a link to it). The language file is one the save keeps:
// the editor's question lists every file the save replaces, and not
// lang_db.dat, which stays byte for byte.
TEST(EDITOR_SCREEN, save_as_into_the_folder_by_another_path_does_not_list_the_language_file_it_keeps)
{
    const std::vector<char> read = file_bytes(std::string(SAMPLE_DATABASE_FOLDER) + "lang_db.dat");
    const std::vector<DAMAGED_LANGUAGE_DIRECTORY> damaged = damaged_language_directories(BYTES(read.begin(), read.end()));
    const DAMAGED_LANGUAGE_DIRECTORY& c = damaged.back();
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    DATABASE_EDITOR& editor = world.rig.world.editor;
    USER user(world);
    SECOND_DATABASE second;
    second.scratch.write("lang_db.dat", c.file);
    const std::string link = second.scratch.path + "_link";
    std::filesystem::create_directory_symlink(second.scratch.path, link);
    open_as_a_user(world, second.scratch.folder());
    finish_the_pass(world);
    ASSERT_TRUE(editor.get_database_folder().same_path(second.scratch.folder()));
    ASSERT_EQ(world.question_title(), "Warning");
    world.answer("ok  ");

    choose_from_menu_bar(user, four_char_code("filo"), four_char_code("a100"));
    auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(world.rig.top_dialog());
    ASSERT_NE(dialog, nullptr) << "the folder dialog";
    dialog->set_property(four_char_code("sfol"), TYPED_VALUE(FOLDER(STRING((link + "/").c_str()))));
    user.click(dialog->find_descendant(four_char_code("slct"), false));
    ASSERT_EQ(world.question_title(), "Replace Existing File?");
    user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("yes ")));
    ASSERT_EQ(world.question_title(), "Replace Database?");
    const std::string question = world.question_text();
    for (const char* name : { "server_db.dat", "client_db.dat", "people_db.dat" })
        EXPECT_NE(question.find(name), std::string::npos) << name << " in\n" << question;
    EXPECT_EQ(question.find("lang_db.dat"), std::string::npos) << question;
    user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("yes ")));
    ASSERT_TRUE(editor.is_saving()) << "nothing else asked: " << world.question_title();
    finish_the_pass(world);
    EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
    EXPECT_TRUE(editor.did_last_save_succeed());
    EXPECT_TRUE(second.scratch.read("lang_db.dat") == c.file) << "the language file as it was";
    std::filesystem::remove(link);
}

// A Save As, through File, Save As and the folder dialog's Save (clicked,
// or Return), into a folder where it cannot write every file fails and
// leaves the database with its own folder: the refusal names what stood in
// the way, the folder it did not save into and the folder the database
// stays with; the next Save writes there, the folder chosen keeps every
// entry as it was, byte for byte, and is no recent folder of the dialogs.
// A folder or a pipe under a database file's name is no file of another
// database: nothing asks to replace it (a folder in pl_hist_index.dat's
// place was announced as a database to replace, listed among its files),
// and an older database's own files beside it are still asked about. A
// Save As that writes every file makes the folder chosen the database's
// own and a recent folder. A save into the database's own folder (File,
// Save) that fails names that folder, which keeps every entry.
TEST(EDITOR_SCREEN, a_save_after_a_failed_save_as_writes_into_the_databases_own_folder)
{
    enum class IN_THE_WAY { NOTHING, FOLDER, PIPE, FULL_DISK };
    enum class ROAD { SAVE_AS_CLICKED, SAVE_AS_RETURN, FILE_SAVE };
    struct CASE {
        const char* what;
        IN_THE_WAY in_the_way;
        const char* name; // of what stands in the way
        std::vector<const char*> older; // files of an older database beside it
        ROAD road;
        const char* reason; // in the refusal; null when the save succeeds
    };
    const CASE cases[] = {
        { "a folder in pl_hist_index.dat's place", IN_THE_WAY::FOLDER, "pl_hist_index.dat", {}, ROAD::SAVE_AS_CLICKED,
            "pl_hist_index.dat: the file could not be created: a folder of that name is in the way" },
        { "a folder in people_db.dat's place", IN_THE_WAY::FOLDER, "people_db.dat", {}, ROAD::SAVE_AS_RETURN,
            "people_db.dat: the file could not be created: a folder of that name is in the way" },
        { "a pipe in lang_db.dat's place", IN_THE_WAY::PIPE, "lang_db.dat", {}, ROAD::SAVE_AS_CLICKED,
            "lang_db.dat: the file could not be created: it is a named pipe, not a file" },
        { "a folder in pl_hist_index.dat's place beside an older main file", IN_THE_WAY::FOLDER,
            "pl_hist_index.dat", { "server_db.dat" }, ROAD::SAVE_AS_CLICKED,
            "pl_hist_index.dat: the file could not be created: a folder of that name is in the way" },
        { "a disk with no room", IN_THE_WAY::FULL_DISK, nullptr, {}, ROAD::SAVE_AS_RETURN,
            "server_db.dat: writing failed: no space is left on the device" },
        { "an empty folder, which takes the database", IN_THE_WAY::NOTHING, nullptr, {}, ROAD::SAVE_AS_CLICKED,
            nullptr },
        { "its own folder, a folder in people_db.dat's place, File, Save", IN_THE_WAY::FOLDER, "people_db.dat", {},
            ROAD::FILE_SAVE, "people_db.dat: the file could not be created: a folder of that name is in the way" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const bool fails = c.reason != nullptr;
        const bool into_own = c.road == ROAD::FILE_SAVE;
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        DATABASE_EDITOR& editor = world.rig.world.editor;
        const auto hearing = world.hear_the_editor();
        USER user(world);
        PERSON* person = world.first_player();
        ASSERT_NE(person, nullptr);
        const int32_t person_id = person->get_unique_id();
        const int32_t original = person->get_international_apps();
        TYPED_VALUE edited(int32_t(original + 2));
        ASSERT_TRUE(set_person_international_apps(editor, person, &edited, true));
        SCRATCH_FOLDER other;
        const SCRATCH_FOLDER& chosen = into_own ? world.scratch : other;
        if (c.in_the_way == IN_THE_WAY::FOLDER || c.in_the_way == IN_THE_WAY::PIPE)
            std::filesystem::remove(chosen.native(c.name));
        if (c.in_the_way == IN_THE_WAY::FOLDER)
            chosen.make_folder(c.name);
        if (c.in_the_way == IN_THE_WAY::PIPE) {
            ASSERT_EQ(mkfifo(chosen.native(c.name).c_str(), 0600), 0);
        }
        for (const char* name : c.older)
            chosen.write(name, "an older database");
        const std::map<std::string, std::string> chosen_before = folder_contents(chosen);
        const std::string chosen_path = utf16_to_utf8(chosen.folder().get_path().view());
        const std::string own_path = utf16_to_utf8(world.scratch.folder().get_path().view());

        std::unique_ptr<SCOPED_WRITE_LIMIT> full;
        if (into_own) {
            choose_from_menu_bar(user, four_char_code("filo"), four_char_code("dbsv"));
        } else {
            choose_from_menu_bar(user, four_char_code("filo"), four_char_code("a100"));
            auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(world.rig.top_dialog());
            ASSERT_NE(dialog, nullptr) << "the folder dialog";
            dialog->set_property(four_char_code("sfol"), TYPED_VALUE(chosen.folder()));
            full = c.in_the_way == IN_THE_WAY::FULL_DISK ? std::make_unique<SCOPED_WRITE_LIMIT>(0) : nullptr;
            if (c.road == ROAD::SAVE_AS_RETURN)
                user.key(INPUT_EVENT::KEY_RETURN);
            else
                user.click(dialog->find_descendant(four_char_code("slct"), false));
        }
        if (!c.older.empty()) {
            // The dialog asks about the main file it names, then the editor
            // about the database: only the older database's own files are
            // offered for replacing.
            ASSERT_EQ(world.question_title(), "Replace Existing File?");
            user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("yes ")));
            ASSERT_EQ(world.question_title(), "Replace Database?");
            const std::string question = world.question_text();
            for (const char* name : c.older)
                EXPECT_NE(question.find(name), std::string::npos) << question;
            EXPECT_EQ(question.find(c.name), std::string::npos) << question;
            user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("yes ")));
        }
        ASSERT_TRUE(editor.is_saving()) << "nothing else asked: " << world.question_title();
        finish_the_pass(world);
        full.reset();
        if (!into_own) {
            const std::vector<std::string> recent = recent_folder_paths();
            EXPECT_EQ(std::count(recent.begin(), recent.end(), chosen_path), fails ? 0 : 1) << "a recent folder";
        }
        if (!fails) {
            EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
            EXPECT_TRUE(editor.get_database_folder().same_path(chosen.folder()));
            EXPECT_EQ(stored_appearances(chosen, person_id), original + 2) << "saved into the folder chosen";
            continue;
        }
        EXPECT_EQ(world.question_title(), "Unable to save the database");
        EXPECT_EQ(world.question_text(),
            std::string(c.reason) + "\n\nThe database was not saved into the folder '" + chosen_path + "'."
                + (into_own ? "" : " It stays with its own folder '" + own_path + "'."));
        user.click(static_cast<CONTAINER*>(world.rig.top_dialog())->find_child(four_char_code("ok  ")));
        EXPECT_EQ(world.rig.top_dialog(), nullptr);
        EXPECT_TRUE(editor.is_modified());
        EXPECT_TRUE(editor.get_database_folder().same_path(world.scratch.folder()));
        EXPECT_EQ(folder_contents(chosen), chosen_before);
        if (into_own)
            continue;

        user.chord(u's', INPUT_EVENT::CONTROL);
        ASSERT_TRUE(editor.is_saving());
        finish_the_pass(world);
        EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_text();
        EXPECT_FALSE(editor.is_modified());
        EXPECT_EQ(stored_appearances(world.scratch, person_id), original + 2) << "saved into its own folder";
        EXPECT_EQ(folder_contents(chosen), chosen_before) << "nothing written into the folder chosen";
    }
}

// [SECTION] A folder that cannot be listed

namespace {

// In the file dialog on top, the row of the folder named by those bytes
// clicked, then Open: the folder entered as the user enters it.
void enter_folder_in_the_dialog(USER& user, const std::string& native_name)
{
    auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(user.world.rig.top_dialog());
    ASSERT_NE(dialog, nullptr) << "the file dialog";
    const STRING name(path_from_native(native_name).c_str());
    int32_t row = -1;
    for (int32_t i = 0; i < dialog->get_entries().get_count(); ++i)
        if (dialog->get_entries().element(i)->name == name)
            row = i;
    ASSERT_GE(row, 0) << "the folder is listed";
    auto* rows = dynamic_cast<TABLE*>(dialog->find_descendant(four_char_code("list"), false));
    ASSERT_NE(rows, nullptr);
    user.click(rows->get_cell_widget(1, row));
    user.click(dialog->find_descendant(four_char_code("open"), false));
    ASSERT_TRUE(dialog->get_current_folder().get_name() == name) << "entered";
}

// The top dialog's button of the id clicked.
void click_button(USER& user, const char* id)
{
    WIDGET* dialog = user.world.rig.top_dialog();
    ASSERT_NE(dialog, nullptr);
    user.click(dialog->find_descendant(code_of(id), false));
}

} // namespace

// The user saves, prints or exports filters into a folder the system cannot
// list (one of mode 0333, or one shut as mode 000 shuts it, where nothing
// inside can be looked at either): through the file dialog of File, Save
// As, of Ctrl+P or of the saved filters' Export, the folder entered and
// Save clicked or Return pressed in the name; or through File, Save or the
// quit question's Yes into the database's own folder. He is told that the
// folder could not be listed and why, in the words of the load, the file
// dialog and the tool, before anything else is asked (the file dialog asked
// "Replace Existing File?" about a name it could not look for, then the
// print said that its file could not be written: permission denied) and
// before anything is written: every folder keeps every entry, byte for
// byte. A file dialog stays open on the folder for another choice, the
// keys back in the name; the database stays with its own folder and its
// change, the program stays, the folder is no recent folder, and once the
// dialogs are closed by clicks the next key (Ctrl+Z, which undoes the
// change) and click (File, Save As opening its dialog) work.
TEST(EDITOR_SCREEN, a_save_print_or_export_into_a_folder_that_cannot_be_listed_says_so_and_writes_nothing)
{
    enum class ROAD { SAVE_AS, FILE_SAVE, QUIT_SAVE, PRINT, EXPORT };
    enum class HAND { CLICK, KEY };
    struct CASE {
        const char* what;
        ROAD road;
        // The folder written into, in the database's own (in the user
        // folder for an export); null for the database's own.
        const char* folder;
        bool holds_a_database;
        // Save clicked, or Return in the name, in a file dialog.
        HAND hand;
        PLATFORM_FILE_FAULT fault;
    };
    constexpr PLATFORM_FILE_FAULT UNLISTED = PLATFORM_FILE_FAULT::LIST;
    constexpr PLATFORM_FILE_FAULT SHUT = PLATFORM_FILE_FAULT::SHUT;
    const CASE cases[] = {
        { "File, Save As, a folder holding a database, Save clicked", ROAD::SAVE_AS, "Locked", true, HAND::CLICK,
            UNLISTED },
        { "File, Save As, a shut folder whose name is not UTF-8, Return", ROAD::SAVE_AS, "Locked\xfe", false,
            HAND::KEY, SHUT },
        { "File, Save, the database's own folder", ROAD::FILE_SAVE, nullptr, false, HAND::CLICK, UNLISTED },
        { "File, Save, the database's own folder shut", ROAD::FILE_SAVE, nullptr, false, HAND::CLICK, SHUT },
        { "Ctrl+Q, Yes to saving, the database's own folder", ROAD::QUIT_SAVE, nullptr, false, HAND::CLICK,
            UNLISTED },
        { "Ctrl+P, a shut folder, Save clicked", ROAD::PRINT, "Locked", false, HAND::CLICK, SHUT },
        { "Ctrl+P, a folder whose name is not UTF-8, Return", ROAD::PRINT, "Locked\xfe", false, HAND::KEY,
            UNLISTED },
        { "Export, a folder whose name is not UTF-8, Save clicked", ROAD::EXPORT, "Locked\xfe", false, HAND::CLICK,
            UNLISTED },
        { "Export, a shut folder, Return", ROAD::EXPORT, "Locked", false, HAND::KEY, SHUT },
    };
    LOADED_EDITOR_FOR_CASES loaded_editor;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR& world = loaded_editor.next_case();
        ASSERT_TRUE(world.loaded);
        DATABASE_EDITOR& editor = world.rig.world.editor;
        const auto hearing = world.hear_the_editor();
        USER user(world);
        const std::vector<std::vector<uint8_t>> loaded = database_bytes(world.rig.world.database);
        PERSON* person = world.first_player();
        ASSERT_NE(person, nullptr);
        TYPED_VALUE edited(int32_t(person->get_international_apps() + 2));
        ASSERT_TRUE(set_person_international_apps(editor, person, &edited, true));
        const std::vector<std::vector<uint8_t>> changed = database_bytes(world.rig.world.database);

        const std::string own = world.scratch.path;
        const FOLDER user_folder(SYMBOL("user_folder"));
        const std::string users = utf16_to_utf8(user_folder.get_path().view());
        // A filter kept, for the export to write out.
        if (c.road == ROAD::EXPORT) {
            FILTER_LIST kept;
            auto* filter = new PERSON_FILTER;
            filter->set_name(STRING("Kept"));
            filter->set_flags(FILTER::EDITABLE);
            kept.add(filter);
            FOLDER folder = user_folder;
            STRING error;
            ASSERT_TRUE(write_filter_file(
                folder, STRING(SAVED_FILTERS::FILE_NAME_TEXT), SAVED_FILTERS::file_type(), kept, error));
            SAVED_FILTERS::get().forget();
        }
        const std::string parent = c.road == ROAD::EXPORT ? users : own;
        std::string chosen = own;
        if (c.folder) {
            chosen = parent + (parent.back() == '/' ? "" : "/") + c.folder;
            std::filesystem::remove_all(chosen);
            std::filesystem::create_directory(chosen);
            if (c.holds_a_database)
                for (const char* name : DATABASE_FILES)
                    std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + name, chosen + "/" + name);
        }
        const std::map<std::string, std::string> own_before = tree_contents(own);
        const std::map<std::string, std::string> users_before = tree_contents(users);
        // The folder entered in the file dialog on top, and its name
        // accepted there by the hand of the case.
        const auto accept_in_the_dialog = [&] {
            ASSERT_NE(dynamic_cast<FILE_SELECT_DIALOG*>(world.rig.top_dialog()), nullptr) << "a file dialog";
            enter_folder_in_the_dialog(user, c.folder);
            if (c.hand == HAND::CLICK) {
                click_button(user, "slct");
            } else {
                click_button(user, "name");
                user.key(INPUT_EVENT::KEY_RETURN);
            }
        };
        set_platform_file_fault(std::filesystem::path(chosen).filename().string(), c.fault, EIO);
        switch (c.road) {
        case ROAD::SAVE_AS:
            choose_from_menu_bar(user, four_char_code("filo"), four_char_code("a100"));
            accept_in_the_dialog();
            // Nothing more asked, and no save begun.
            EXPECT_EQ(editor.get_state(), DATABASE_EDITOR::STATE::IDLE);
            break;
        case ROAD::FILE_SAVE: choose_from_menu_bar(user, four_char_code("filo"), four_char_code("dbsv")); break;
        case ROAD::QUIT_SAVE:
            user.chord(u'q', INPUT_EVENT::CONTROL);
            ASSERT_EQ(world.question_title(), "Exit Editor - Unsaved Changes");
            click_button(user, "yes ");
            break;
        case ROAD::PRINT:
            SYMBOL("print_folder").set_property(four_char_code("savf"), TYPED_VALUE(world.scratch.folder()));
            user.chord(u'p', INPUT_EVENT::CONTROL);
            click_button(user, "ok  ");
            accept_in_the_dialog();
            SYMBOL("print_folder").remove_property(four_char_code("savf"));
            break;
        case ROAD::EXPORT: {
            user.open("prsp", nullptr);
            user.click(user.screen()->get_record_list()->find_child(four_char_code("fdop")));
            click_button(user, "mgfl");
            auto* rows = dynamic_cast<TABLE*>(world.rig.top_dialog()->find_descendant(FILTER_LIST_DIALOG::TABLE_ID,
                false));
            ASSERT_NE(rows, nullptr) << "the saved filters";
            user.click(rows->get_cell_widget(0, 0));
            click_button(user, "expo");
            accept_in_the_dialog();
            break;
        }
        }
        finish_the_pass(world);
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        const bool in_a_dialog = c.road == ROAD::SAVE_AS || c.road == ROAD::PRINT || c.road == ROAD::EXPORT;
        EXPECT_EQ(world.question_title(), in_a_dialog ? "Unable to Save File" : "Unable to save the database");
        // The folder by its own bytes (each carried byte is a unit of its own).
        std::string said
            = "The folder " + chosen + " could not be listed: the device reported an input or output error.";
        if (!in_a_dialog)
            said += "\n\nThe database was not saved into the folder '" + chosen + "/'.";
        EXPECT_EQ(world.question_text(), said);
        EXPECT_EQ(changed_entries(own_before, tree_contents(own)), "") << "nothing written";
        EXPECT_EQ(changed_entries(users_before, tree_contents(users)), "") << "nothing written";
        click_button(user, "ok  ");
        if (in_a_dialog) {
            auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(world.rig.top_dialog());
            ASSERT_NE(dialog, nullptr) << "the file dialog stays";
            EXPECT_TRUE(dialog->get_current_folder().get_path() == STRING(path_from_native(chosen + "/").c_str()));
            EXPECT_EQ(world.screen()->get_focus_widget(), dialog->find_descendant(four_char_code("name"), false))
                << "the keys back in the name";
            click_button(user, "canc");
        }
        if (c.road == ROAD::EXPORT) {
            ASSERT_NE(dynamic_cast<FILTER_LIST_DIALOG*>(world.rig.top_dialog()), nullptr) << "the saved filters";
            click_button(user, "canc");
            click_button(user, "canc");
        }
        EXPECT_EQ(world.rig.top_dialog(), nullptr) << world.question_title();

        EXPECT_EQ(world.rig.rig->client->get_quit_state(), SCREEN_CLIENT::RUNNING) << "the program stays";
        EXPECT_TRUE(editor.get_database_folder().same_path(world.scratch.folder()));
        EXPECT_TRUE(editor.is_modified());
        EXPECT_TRUE(database_bytes(world.rig.world.database) == changed) << "the change kept";
        const std::vector<std::string> recent = recent_folder_paths();
        EXPECT_EQ(std::count(recent.begin(), recent.end(), chosen + "/"), 0) << "no recent folder";
        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_TRUE(database_bytes(world.rig.world.database) == loaded) << "Ctrl+Z undoes the change";
        choose_from_menu_bar(user, four_char_code("filo"), four_char_code("a100"));
        EXPECT_NE(dynamic_cast<FILE_SELECT_DIALOG*>(world.rig.top_dialog()), nullptr) << "File, Save As opens";
        click_button(user, "canc");
        EXPECT_EQ(world.rig.top_dialog(), nullptr);
        if (c.folder)
            std::filesystem::remove_all(chosen);
    }
}

// [SECTION] A person created and deleted

namespace {

// The first-name and second-name records named so, or null.
const DATABASE_RECORD* find_name(const DATABASE& database, int32_t name_record_type, const char* text)
{
    const DATABASE_TABLE_BASE* table = database.get_table(name_record_type);
    for (int32_t i = 0; i < table->get_count(); ++i)
        if (const auto* name = dynamic_cast<const PERSON_NAME*>(table->get_record(i)))
            if (name->get_name() == STRING(text))
                return name;
    return nullptr;
}

} // namespace

TEST(EDITOR_SCREEN, a_person_created_and_deleted_leaves_the_saved_files_as_they_were_and_one_undo_brings_him_back)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    DATABASE_EDITOR& editor = world.rig.world.editor;
    DATABASE& database = world.rig.world.database;
    const auto hearing = world.hear_the_editor();
    auto count = [&](int32_t record_type) { return database.get_table(record_type)->get_count(); };
    const int32_t person_data = count(RECORD_TYPE_PERSON_DATA);
    const int32_t playing_data = count(RECORD_TYPE_PLAYING_DATA);

    world.rig.send(four_char_code("adti"));
    const DATABASE_RECORD* created = world.screen()->get_current_panel()->get_current_record();
    ASSERT_NE(created, nullptr);
    const int32_t created_id = created->get_unique_id();
    ASSERT_NE(find_name(database, RECORD_TYPE_FIRST_NAME, "New"), nullptr);
    world.rig.send(four_char_code("cdti"));
    ASSERT_EQ(world.question_title(), "Delete New Person");
    world.answer("yes ");
    ASSERT_EQ(database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(created_id), nullptr);
    EXPECT_EQ(find_name(database, RECORD_TYPE_FIRST_NAME, "New"), nullptr) << "no one uses the name any more";
    EXPECT_EQ(find_name(database, RECORD_TYPE_SECOND_NAME, "Person"), nullptr);

    // One undo gives him back whole: his names and his data records.
    world.rig.send(four_char_code("UNDO"));
    const auto* back = dynamic_cast<const PERSON*>(database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(created_id));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->get_first_name(0), find_name(database, RECORD_TYPE_FIRST_NAME, "New"));
    EXPECT_NE(back->get_first_name(0), nullptr);
    EXPECT_EQ(back->get_second_name(), find_name(database, RECORD_TYPE_SECOND_NAME, "Person"));
    EXPECT_TRUE(stands_in_table(static_cast<const DATABASE_RECORD*>(back->get_person_data()), RECORD_TYPE_PERSON_DATA));
    ASSERT_NE(back->as_player(), nullptr);
    EXPECT_TRUE(
        stands_in_table(static_cast<const DATABASE_RECORD*>(back->as_player()->get_playing_data()), RECORD_TYPE_PLAYING_DATA));
    // And the redo deletes him again; the save writes what the load read.
    world.rig.send(four_char_code("REDO"));
    EXPECT_EQ(database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(created_id), nullptr);
    world.rig.send(four_char_code("SAVE"));
    world.finish_save();
    ASSERT_TRUE(editor.did_last_save_succeed());
    EXPECT_TRUE(world.folder_as_loaded());
    EXPECT_EQ(count(RECORD_TYPE_PERSON_DATA), person_data);
    EXPECT_EQ(count(RECORD_TYPE_PLAYING_DATA), playing_data);
}

TEST(EDITOR_SCREEN, a_created_persons_names_are_saved_in_unique_id_order_after_the_names_they_tie_with)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    world.rig.send(four_char_code("adti"));
    world.rig.send(four_char_code("SAVE"));
    world.finish_save();
    ASSERT_TRUE(world.rig.world.editor.did_last_save_succeed());

    DATABASE saved;
    ASSERT_TRUE(read_the_saved_folder(world, saved)) << saved.get_file_error().describe().to_utf8();
    for (const auto& [record_type, text] : { std::pair { RECORD_TYPE_FIRST_NAME, "New" },
             std::pair { RECORD_TYPE_SECOND_NAME, "Person" } }) {
        SCOPED_TRACE(text);
        const DATABASE_TABLE_BASE* table = saved.get_table(record_type);
        const DATABASE_RECORD* made = find_name(saved, record_type, text);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made->get_table_index(), 0);
        // Within one owner's run (and among the names without one) the
        // unique ids rise, as the sample's files have them.
        for (int32_t i = 1; i < table->get_count(); ++i) {
            const auto* before = dynamic_cast<const PERSON_NAME*>(table->get_record(i - 1));
            const auto* after = dynamic_cast<const PERSON_NAME*>(table->get_record(i));
            if (before->get_nation() == after->get_nation() && before->get_use_count() == after->get_use_count()) {
                EXPECT_LT(before->get_unique_id(), after->get_unique_id()) << "at " << i;
            }
        }
    }
}

// [SECTION] Undo of a grouped edit

TEST(EDITOR_SCREEN, undoing_a_grouped_edit_shows_its_record_as_every_undo_does)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    DATABASE& database = world.rig.world.database;
    // A deletion is one grouped edit: the person, his names, his data and
    // everything that named him.
    DATA_ITEM_LIST* people = world.current_list();
    const int32_t shown = people->get_or_create_option(2)->id;
    people->set_current(shown);
    world.screen()->connect_record_list(EDITOR_SCREEN::FORCE::YES);
    const int32_t unique_id = database.get_table(RECORD_TYPE_PERSON)->get_record(shown)->get_unique_id();
    world.rig.send(four_char_code("cdti"));
    world.answer("yes ");
    ASSERT_EQ(database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(unique_id), nullptr);
    world.screen()->show_sub_screen(four_char_code("clbp"));

    world.rig.send(four_char_code("UNDO"));
    const DATABASE_RECORD* back = database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(unique_id);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(world.screen()->get_current_sub_screen(), EDITOR_SCREEN::PERSON_PAGE);
    EXPECT_EQ(world.current_list()->get_current(), back->get_table_index());
    EXPECT_EQ(world.screen()->get_current_panel()->get_current_record(), back);
}

// [SECTION] Printing, and every dialog's buttons and keys

namespace {

std::string utf16_file_text(const std::string& path)
{
    const std::vector<char> bytes = file_bytes(path);
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    return utf16_to_utf8(text);
}

// What pdftotext (poppler-utils) reads off the PDF's pages.
std::string pdf_text(const std::string& path)
{
    std::string text;
    if (std::FILE* pipe = popen(("pdftotext -layout -enc UTF-8 '" + path + "' - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, got);
        pclose(pipe);
    }
    return text;
}

std::string trimmed(std::string text)
{
    // Blanks, and the form feed between a PDF's pages.
    const size_t first = text.find_first_not_of(" \r\t\f");
    const size_t last = text.find_last_not_of(" \r\t\f");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The cells of a text table's lines ("| Name   | "), rules left out: the
// form of the text file and of the printer's pages.
std::vector<std::string> text_table_cells(const std::string& text)
{
    std::vector<std::string> cells;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.rfind("| ", 0) != 0 || line.rfind("| -", 0) == 0)
            continue;
        cells.push_back(trimmed(line.substr(2, line.rfind('|') - 2)));
    }
    return cells;
}

std::vector<std::string> html_table_cells(const std::string& page)
{
    std::vector<std::string> cells;
    for (size_t at = page.find("<td>"); at != std::string::npos; at = page.find("<td>", at)) {
        at += 4;
        std::string cell = page.substr(at, page.find("</td>", at) - at);
        for (const auto& [escaped, plain] : { std::pair { "&lt;", "<" }, { "&gt;", ">" }, { "&quot;", "\"" },
                 { "&amp;", "&" } })
            for (size_t found; (found = cell.find(escaped)) != std::string::npos;)
                cell.replace(found, std::string(escaped).size(), plain);
        cells.push_back(cell);
    }
    return cells;
}

// The program's own folder (its backups and caches), where no print goes.
std::string user_folder_path()
{
    std::string path = utf16_to_utf8(FOLDER(SYMBOL("user_folder")).get_path().view());
    return path.ends_with("/") ? path : path + "/";
}

// No folder printed to before in the run, at the start and at the end:
// the print's file dialog starts in the home folder, which the editor's
// rig makes a private one of the test's own (home_path).
struct PRINT_HOME {
    PRINT_HOME() { forget_last_print(); }
    ~PRINT_HOME() { forget_last_print(); }
    PRINT_HOME(const PRINT_HOME&) = delete;
    PRINT_HOME& operator=(const PRINT_HOME&) = delete;
    static void forget_last_print() { SYMBOL("print_folder").remove_property(four_char_code("savf")); }
    // Once the editor's rig is made.
    static std::string path();
};

// The home folder of the test, where the pages are written.
std::string home_path()
{
    const char* home = getenv("HOME");
    return std::string(home ? home : "") + "/";
}

std::string PRINT_HOME::path()
{
    return home_path();
}

} // namespace

namespace {

// What the user sees after pressing something in a dialog: the dialog on
// top (or none), the screen, the people in the database, whether the
// program is to end, and the pages written into the home folder.
std::string what_the_user_sees(LOADED_EDITOR& world)
{
    std::string seen = world.rig.top_dialog() ? world.question_title() : std::string("no dialog");
    SCREEN* screen = world.rig.current();
    seen += dynamic_cast<EDITOR_SCREEN*>(screen) ? "; editor"
        : dynamic_cast<INFO_SCREEN*>(screen)     ? "; info"
                                                 : "; another screen";
    int32_t people = 0;
    const DATABASE_TABLE_BASE* table = world.rig.world.database.get_table(RECORD_TYPE_PERSON);
    for (int32_t i = 0; i < table->get_count(); ++i)
        people += table->get_record(i) != nullptr;
    seen += "; " + std::to_string(people) + " people";
    if (world.rig.rig->client->get_quit_state() != SCREEN_CLIENT::RUNNING)
        seen += "; exit";
    if (world.rig.world.editor.get_state() != DATABASE_EDITOR::STATE::IDLE)
        seen += "; saving";
    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(home_path()))
        if (const std::string extension = entry.path().extension().string();
            extension == ".pdf" || extension == ".html" || extension == ".txt")
            pages.push_back(entry.path().filename().string());
    std::sort(pages.begin(), pages.end());
    for (const std::string& page : pages)
        seen += "; " + page;
    return seen;
}

// Ctrl+P and Return, the print dialog's default form: the file dialog
// that names the print's file, or null.
FILE_SELECT_DIALOG* open_print_file_dialog(USER& user)
{
    user.chord(u'p', INPUT_EVENT::CONTROL);
    user.key(INPUT_EVENT::KEY_RETURN);
    return dynamic_cast<FILE_SELECT_DIALOG*>(user.world.rig.top_dialog());
}

} // namespace

// Ctrl+P on the person list, each form chosen in the print dialog and the
// file named in the file dialog, as a user clicks and types: the file holds
// the list's title and the names the list shows, in its order, after a
// search too.
TEST(EDITOR_PRINTING, ctrl_p_writes_the_person_list_in_the_form_chosen)
{
    struct CASE {
        const char* form;
        int32_t option; // in the print dialog, from the top
        const char* search; // typed into the list's search box first; null: none
        const char* file;
        bool return_for_ok; // Return pressed after the click on the form, in place of a click on OK
    };
    const CASE cases[] = {
        { "printer", 0, nullptr, "people.pdf", false },
        { "web page", 1, nullptr, "people.html", true },
        { "text file", 2, nullptr, "people.txt", false },
        { "text file of a search", 2, "ash", "people.txt", true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.form);
        PRINT_HOME home;
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        USER user(world);
        DATA_ITEM_PANEL* record_list = world.screen()->get_record_list();
        ASSERT_NE(record_list, nullptr);
        if (c.search) {
            user.click(record_list->find_child(DATA_ITEM_PANEL::FILTER_BOX));
            user.type(c.search);
            user.key(INPUT_EVENT::KEY_RETURN);
        }
        DATA_ITEM_LIST* list = world.current_list();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->get_entry_count() < list->get_record_count(), c.search != nullptr);
        std::vector<std::string> shown { "Name" };
        for (int32_t i = 0; i < list->get_entry_count(); ++i)
            shown.push_back(utf16_to_utf8(list->get_or_create_option(i)->text.view()));
        ASSERT_GT(shown.size(), 2u);
        WIDGET* heading_box = record_list->find_child(DATA_ITEM_PANEL::HEADING_BOX);
        ASSERT_NE(heading_box, nullptr);
        const STRING title = heading_box->get_property_value(four_char_code("titl")).as_string();
        const std::string heading = utf16_to_utf8(title.view());

        user.chord(u'p', INPUT_EVENT::CONTROL);
        auto* choice = dynamic_cast<OPTIONS_DIALOG*>(world.rig.top_dialog());
        ASSERT_NE(choice, nullptr);
        auto* options = dynamic_cast<CONTAINER*>(choice->find_descendant(four_char_code("itms"), true));
        ASSERT_NE(options, nullptr);
        ASSERT_EQ(options->child_count(), 3);
        user.click(options->child_at(c.option));
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(options->child_at(i)->get_property_value(four_char_code("valu")).as_long(), i == c.option)
                << "one form at a time";
        if (c.return_for_ok)
            user.key(INPUT_EVENT::KEY_RETURN);
        else
            user.click(choice->find_child(DIALOG::OK));

        auto* files = dynamic_cast<FILE_SELECT_DIALOG*>(world.rig.top_dialog());
        ASSERT_NE(files, nullptr);
        // The name offered ("Untitled") rubbed out and another typed.
        user.click(files->find_child(four_char_code("name")));
        user.key(INPUT_EVENT::KEY_END);
        for (int i = 0; i < 8; ++i)
            user.key(INPUT_EVENT::KEY_BACKSPACE);
        user.type("people");
        user.click(files->find_child(four_char_code("slct")));
        EXPECT_EQ(world.rig.top_dialog(), nullptr);

        const std::string path = home.path() + c.file;
        ASSERT_TRUE(std::filesystem::exists(path)) << path << " / " << what_the_user_sees(world);
        const std::string text = std::string(c.file).ends_with(".pdf") ? pdf_text(path) : utf16_file_text(path);
        const std::vector<std::string> cells
            = std::string(c.file).ends_with(".html") ? html_table_cells(text) : text_table_cells(text);
        EXPECT_EQ(cells, shown);
        EXPECT_NE(text.find(heading), std::string::npos) << "titled " << heading << "\n" << text;
        std::filesystem::remove(path);
    }
}

// The file dialog of a new file takes the keys as it opens, with the name
// it offers selected: the user types a name over it and presses Return,
// as one would in any save dialog, and the print goes under that name.
// Return presses Save as a click would: not while the name is rubbed out
// and Save greyed.
TEST(EDITOR_PRINTING, a_name_typed_over_the_offered_one_and_return_name_the_file)
{
    PRINT_HOME home;
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    USER user(world);
    FILE_SELECT_DIALOG* files = open_print_file_dialog(user);
    ASSERT_NE(files, nullptr);
    WIDGET* save = files->find_child(four_char_code("slct"));
    ASSERT_NE(save, nullptr);
    user.key(INPUT_EVENT::KEY_BACKSPACE);
    EXPECT_EQ(text_in(files->find_child(four_char_code("name"))), "");
    EXPECT_FALSE(save->is_enabled()) << "no name, nothing to save";
    user.key(INPUT_EVENT::KEY_RETURN);
    EXPECT_EQ(world.rig.top_dialog(), files);
    user.type("squad list");
    EXPECT_TRUE(save->is_enabled());
    EXPECT_EQ(text_in(files->find_child(four_char_code("name"))), "squad list");
    user.key(INPUT_EVENT::KEY_RETURN);
    EXPECT_EQ(world.rig.top_dialog(), nullptr);
    EXPECT_EQ(what_the_user_sees(world), "no dialog; editor; 108 people; squad list.html");
}

namespace {

std::string folder_of(const FILE_SELECT_DIALOG& files)
{
    return utf16_to_utf8(files.get_current_folder().get_path().view());
}

} // namespace

// The print's file dialog starts where a user keeps files, the home folder,
// never in the program's own folder of backups and caches; once a print has
// gone into a folder, the next starts there. The recent folders (the rig's
// private settings start with none) then hold the folders printed to and
// nothing else.
TEST(EDITOR_PRINTING, the_file_dialog_starts_at_home_then_where_the_last_print_went)
{
    PRINT_HOME home;
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    std::filesystem::create_directories(home.path() + "Reports");
    USER user(world);
    FILE_SELECT_DIALOG* files = open_print_file_dialog(user);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(folder_of(*files), home.path());
    EXPECT_NE(folder_of(*files), user_folder_path());
    user.key(INPUT_EVENT::KEY_ESCAPE);
    EXPECT_EQ(world.rig.top_dialog(), nullptr);
    EXPECT_TRUE(recent_folder_paths().empty()) << "a folder left with Escape was not used";

    files = open_print_file_dialog(user);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(folder_of(*files), home.path()) << "nothing printed yet";
    files->set_property(four_char_code("sfol"), TYPED_VALUE(FOLDER(STRING((home.path() + "Reports/").c_str()))));
    user.type("squad");
    user.key(INPUT_EVENT::KEY_RETURN);
    EXPECT_EQ(world.rig.top_dialog(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(home.path() + "Reports/squad.html"));
    EXPECT_EQ(recent_folder_paths(), std::vector<std::string> { home.path() + "Reports/" });

    files = open_print_file_dialog(user);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(folder_of(*files), home.path() + "Reports/");
    user.key(INPUT_EVENT::KEY_ESCAPE);

    // A folder printed to that has gone since: home again.
    std::filesystem::remove_all(home.path() + "Reports");
    files = open_print_file_dialog(user);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(folder_of(*files), home.path());
    user.key(INPUT_EVENT::KEY_ESCAPE);
}

// A print into a folder that cannot take the file says why, in the
// system's words, over the file dialog; OK closes only the message, and
// the file dialog stays where it was with the name typed, for another
// folder. The refused folder never joins the recent folders. A file put
// where the folder was refuses every user, root too; so does the
// system's /proc.
TEST(EDITOR_PRINTING, a_print_the_folder_refuses_says_why_and_keeps_the_file_dialog_open)
{
    struct CASE {
        const char* what;
        bool file_in_place; // the chosen folder replaced by a file of its name; else /proc
        const char* reason; // null: whatever the system says
    };
    const CASE cases[] = {
        { "a file where the folder was", true, "a file stands where a folder should be" },
        { "the system's /proc", false, nullptr },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PRINT_HOME home;
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        const std::string refused = c.file_in_place ? home.path() + "Reports/" : std::string("/proc/");
        if (c.file_in_place)
            std::filesystem::create_directories(refused);
        USER user(world);
        FILE_SELECT_DIALOG* files = open_print_file_dialog(user);
        ASSERT_NE(files, nullptr);
        files->set_property(four_char_code("sfol"), TYPED_VALUE(FOLDER(STRING(refused.c_str()))));
        if (c.file_in_place) {
            std::filesystem::remove(home.path() + "Reports");
            std::ofstream(home.path() + "Reports") << "x";
        }
        user.type("squad");
        user.key(INPUT_EVENT::KEY_RETURN);

        auto* message = dynamic_cast<DIALOG*>(world.rig.top_dialog());
        ASSERT_NE(message, nullptr);
        ASSERT_NE(message, files) << "the refusal is told";
        EXPECT_EQ(world.question_title(), "Unable to Print");
        const std::string said = text_in(message->find_child(four_char_code("text")));
        const std::string plain = "The file squad.html could not be written: ";
        ASSERT_EQ(said.substr(0, plain.size()), plain) << said;
        if (c.reason)
            EXPECT_EQ(said, plain + c.reason + ".");
        else
            EXPECT_GT(said.size(), plain.size() + 1) << "a reason follows";
        user.click(message->find_child(DIALOG::OK));
        EXPECT_EQ(world.rig.top_dialog(), files) << "the file dialog stays open";
        EXPECT_EQ(folder_of(*files), refused) << "where it was";
        EXPECT_EQ(text_in(files->find_child(four_char_code("name"))), "squad");
        EXPECT_TRUE(recent_folder_paths().empty());

        // Another folder, and the same name printed there.
        files->set_property(four_char_code("sfol"), TYPED_VALUE(FOLDER(STRING(home.path().c_str()))));
        user.click(files->find_child(four_char_code("slct")));
        EXPECT_EQ(world.rig.top_dialog(), nullptr);
        EXPECT_EQ(what_the_user_sees(world), "no dialog; editor; 108 people; squad.html");
        EXPECT_EQ(recent_folder_paths(), std::vector<std::string> { home.path() });
    }
}

// New Folder in the file dialog asks for the name with the keys in its box
// and the offered name selected: the name typed and Return make the folder
// on the disk, which the dialog enters and then lists from its parent; the
// keys then go back to the file's name, so that the print is named and
// written in the new folder by keys alone.
TEST(EDITOR_DIALOGS, a_new_folder_is_named_by_typing_and_return_in_the_file_dialog)
{
    PRINT_HOME home;
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    USER user(world);
    FILE_SELECT_DIALOG* files = open_print_file_dialog(user);
    ASSERT_NE(files, nullptr);
    const std::string made = home.path() + "Squads";

    user.click(files->find_child(four_char_code("newf")));
    auto* naming = dynamic_cast<TEXT_DIALOG*>(world.rig.top_dialog());
    ASSERT_NE(naming, nullptr);
    EXPECT_EQ(world.question_title(), "New Folder");
    user.type("Squads");
    user.key(INPUT_EVENT::KEY_RETURN);
    EXPECT_EQ(world.rig.top_dialog(), files) << "the name dialog closed, the file dialog stays";
    EXPECT_TRUE(std::filesystem::is_directory(made)) << made;
    EXPECT_FALSE(std::filesystem::exists(home.path() + "Untitled Folder"));
    const STRING entered = files->get_current_folder().get_name();
    EXPECT_EQ(utf16_to_utf8(entered.view()), "Squads") << "entered";

    user.type("squad list");
    user.key(INPUT_EVENT::KEY_RETURN);
    EXPECT_EQ(world.rig.top_dialog(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(made + "/squad list.html"));

    // The next print starts where this one went, and Up lists the new
    // folder in the home folder.
    files = open_print_file_dialog(user);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(utf16_to_utf8(files->get_current_folder().get_path().view()), made + "/");
    user.click(files->find_child(four_char_code("prnt")));
    bool listed = false;
    const FILE_DESC_LIST& entries = files->get_entries();
    for (int32_t i = 0; i < entries.get_count(); ++i)
        listed |= utf16_to_utf8(entries.element(i)->name.view()) == "Squads";
    EXPECT_TRUE(listed);
    user.key(INPUT_EVENT::KEY_ESCAPE);
}

// Every dialog the user meets, opened as the user opens it (a key, or the
// event the menu item sends), answered with each of its buttons and with
// Return and Escape: none of them brings the program down, and each answer
// does what it says.
TEST(EDITOR_DIALOGS, every_dialogs_buttons_and_keys_answer_it)
{
    enum PRESS { YES_BUTTON, NO_BUTTON, RETURN, ESCAPE };
    struct CASE {
        const char* dialog;
        bool on_info_screen;
        std::function<void(USER&)> open;
        // After each press; null where the dialog has no such button.
        const char* seen[4];
    };
    const auto menu = [](uint32_t event) { return [event](USER& user) { user.world.rig.send(event); }; };
    const auto ctrl = [](char16_t letter, uint8_t more = 0) {
        return [letter, more](USER& user) { user.chord(letter, INPUT_EVENT::CONTROL | more); };
    };
    const CASE cases[] = {
        { "the print dialog", false, ctrl(u'p'),
            { "Choose a File; editor; 108 people", "no dialog; editor; 108 people",
                "Choose a File; editor; 108 people", "no dialog; editor; 108 people" } },
        { "the print's file dialog", false,
            [](USER& user) {
                user.chord(u'p', INPUT_EVENT::CONTROL);
                user.key(INPUT_EVENT::KEY_RETURN);
            },
            { "no dialog; editor; 108 people; Untitled.html", "no dialog; editor; 108 people",
                "no dialog; editor; 108 people; Untitled.html", "no dialog; editor; 108 people" } },
        { "nothing to print", true, ctrl(u'p'),
            { "no dialog; info; 108 people", nullptr, "no dialog; info; 108 people",
                "no dialog; info; 108 people" } },
        { "the load dialog", false, menu(four_char_code("OPN?")),
            { "Choose A File; editor; 108 people", "no dialog; info; 108 people", "Choose A File; editor; 108 people",
                "no dialog; info; 108 people" } },
        { "the quit question", false, ctrl(u'q'),
            { "no dialog; editor; 108 people; exit", "no dialog; editor; 108 people",
                "no dialog; editor; 108 people; exit", "no dialog; editor; 108 people" } },
        { "save as", false, ctrl(u's', INPUT_EVENT::SHIFT),
            { "Replace Existing File?; editor; 108 people", "no dialog; editor; 108 people",
                "Replace Existing File?; editor; 108 people", "no dialog; editor; 108 people" } },
        { "the delete question", false, menu(four_char_code("cdti")),
            { "no dialog; editor; 107 people", "no dialog; editor; 108 people", "no dialog; editor; 107 people",
                "no dialog; editor; 108 people" } },
        { "the record list's filter dialog", false,
            [](USER& user) { user.click(user.screen()->get_record_list()->find_child(four_char_code("fdop"))); },
            { "no dialog; editor; 108 people", "no dialog; editor; 108 people", "no dialog; editor; 108 people",
                "no dialog; editor; 108 people" } },
        { "help", false, menu(four_char_code("HELP")),
            { "no dialog; editor; 108 people", nullptr, "no dialog; editor; 108 people",
                "no dialog; editor; 108 people" } },
    };
    // The cases of each screen in turn, on one loaded editor given back as
    // loaded (or loaded again) for each; the pages a case printed are taken
    // away.
    for (const bool on_info_screen : { false, true }) {
        LOADED_EDITOR_FOR_CASES shared_editor(on_info_screen
                ? std::function<SCREEN*()>([] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); })
                : std::function<SCREEN*()>([] { return new EDITOR_SCREEN; }));
        for (const CASE& c : cases) {
            if (c.on_info_screen != on_info_screen)
                continue;
            for (const PRESS press : { YES_BUTTON, NO_BUTTON, RETURN, ESCAPE }) {
                if (!c.seen[press])
                    continue;
                SCOPED_TRACE(std::string(c.dialog) + ", press " + std::to_string(int(press)));
                PRINT_HOME home;
                LOADED_EDITOR& world = shared_editor.next_case();
                ASSERT_TRUE(world.loaded);
                for (const auto& entry : std::filesystem::directory_iterator(home_path()))
                    if (const std::string extension = entry.path().extension().string();
                        extension == ".pdf" || extension == ".html" || extension == ".txt")
                        std::filesystem::remove(entry.path());
                const auto hearing = world.hear_the_editor();
                USER user(world);
                c.open(user);
                auto* dialog = dynamic_cast<DIALOG*>(world.rig.top_dialog());
                ASSERT_NE(dialog, nullptr) << "opened";
                const auto shown_button = [&](std::initializer_list<const char*> ids) -> WIDGET* {
                    for (const char* id : ids)
                        if (WIDGET* button = dialog->find_child(code_of(id)); button && button->is_visible())
                            return button;
                    return nullptr;
                };
                switch (press) {
                case YES_BUTTON: user.click(shown_button({ "ok  ", "yes ", "slct" })); break;
                case NO_BUTTON: user.click(shown_button({ "canc", "no  " })); break;
                case RETURN: user.key(INPUT_EVENT::KEY_RETURN); break;
                case ESCAPE: user.key(INPUT_EVENT::KEY_ESCAPE); break;
                }
                EXPECT_EQ(what_the_user_sees(world), c.seen[press]);
            }
        }
    }
}
