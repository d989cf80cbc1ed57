// The editor screen on the default skin's "editor" layout: its pages, the
// record list that follows them, the menu states, and the commands whose
// answers come back later (questions, the database editor's notices).
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "tqos/properties/event.h"
#include "tqos/tests/file_test_support.h"
#include "ui/controls/table.h"
#include "ui/dialogs/dialog.h"
#include "ui/screens/screen_client.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const char* const DATABASE_FILES[] = { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat" };

bool global_flag(SCREEN* screen, const char* name)
{
    return screen->get_global(code_of(name)).as_bool();
}

// The editor screen on a copy of the sample database, loaded as the database
// editor loads it and announced to the screen with 'dbld'.
struct LOADED_EDITOR {
    LOADED_EDITOR()
    {
        for (const char* name : DATABASE_FILES)
            std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + name, scratch.native(name));
        FOLDER folder = scratch.folder();
        DATABASE_EDITOR& editor = rig.world.editor;
        editor.get_database_folder().copy_location(folder);
        editor.get_database_folder().copy_path(folder);
        loaded = rig.world.database.load_database_folder(folder, true)
            && editor.prepare_loaded_database(/*by_name=*/true, /*with_people=*/true);
        editor.set_loaded(loaded);
        rig.send(DATABASE_EDITOR::EVENT_LOADED);
    }
    EDITOR_SCREEN* screen() const { return dynamic_cast<EDITOR_SCREEN*>(rig.current()); }
    DATA_ITEM_LIST* current_list() const
    {
        EDITOR_PANEL* page = screen()->get_current_panel();
        return page ? page->get_panel_data_item_list() : nullptr;
    }
    // The top dialog's button pressed.
    void answer(const char* button)
    {
        WIDGET* dialog = rig.top_dialog();
        ASSERT_NE(dialog, nullptr);
        WIDGET* pressed = static_cast<CONTAINER*>(dialog)->find_child(code_of(button));
        ASSERT_NE(pressed, nullptr);
        EVENT click(four_char_code("clic"), 0);
        pressed->handle_event(click);
        rig.rig->settle();
    }

    SCRATCH_FOLDER scratch;
    EDITOR_SCREEN_RIG rig { [] { return new EDITOR_SCREEN; } };
    bool loaded = false;
};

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
    EXPECT_EQ(rig.world.editor.get_state(), 0);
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
    EXPECT_EQ(world.rig.world.editor.get_state(), 0);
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
        EXPECT_EQ(editor.get_state(), DATABASE_EDITOR::STATE_SAVING);
        for (int tick = 0; tick < 3; ++tick)
            editor.tick();
        world.rig.send(DATABASE_EDITOR::EVENT_SAVED);
        EXPECT_EQ(world.rig.rig->client->get_quit_state() == SCREEN_CLIENT::EXIT_REQUESTED, !save_fails);
        EXPECT_FALSE(world.screen()->is_exit_question_pending());
        EXPECT_EQ(editor.is_modified(), save_fails) << "a failed save keeps the edits";
    }
}
