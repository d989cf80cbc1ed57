// End to end: the editor's main road, the program itself on SDL's offscreen
// driver with synthetic input, on a copy of the sample database. From the
// info screen the editor opens, the load dialog picks "server_db", the
// backup is agreed and the load runs under "Loading Database"; each page
// from the screen menu shows its list with the database's counts; a
// person's international appearances change, Ctrl+Z and Ctrl+Y take the
// change back and forth, Ctrl+S saves; a value still in the box is saved by
// Ctrl+S; a last value is typed and, still in the box, Ctrl+Q asks about the
// unsaved changes and Yes saves and ends the run with status 0. The options
// screen is opened from the menu bar's Editor menu and left with Cancel.
//
// The saved files equal those the same edit gives through the database
// editor alone, and the backup holds the files as they were.
#include "database/code/data_item_list.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/database.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_application.h"
#include "database/editor/editor_messages.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/screens/options_screen.h"
#include "database/editor/setters/person_detail_setter_list.h"
#include "database/editor/tests/editor_end_to_end_support.h"
#include "database/editor/tests/folder_files_test_support.h"
#include "database/editor/tests/load_save_test_support.h"
#include "tqos/system/main_loop.h"
#include "tqos/system/standard_folders.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/tests/scoped_environment.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/modal_menu.h"
#include "ui/controls/table.h"
#include "ui/controls/tree_menu.h"
#include "ui/dialogs/file_select_dialog.h"
#include "ui/drawing/image_importer.h"
#include "ui/tests/skin_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace end_to_end;

namespace {

constexpr const char* OUTPUT_VARIABLE = "CORVANE_EDITOR_SCRIPT_OUTPUT";
constexpr const char* APPLICATION_VARIABLE = "CORVANE_EDITOR_SCRIPT_APPLICATION";
constexpr const char* SCREENSHOTS[] = { "editor_info", "editor_load_dialog", "editor_backup_question",
    "editor_progress", "editor_loaded", "editor_edited", "editor_options", "editor_unsaved_question" };

// [SECTION] The script, in the program's process

PERSON* shown_person()
{
    EDITOR_SCREEN* screen = settled<EDITOR_SCREEN>();
    EDITOR_PANEL* page = screen ? screen->get_current_panel() : nullptr;
    DATA_ITEM_LIST* list = page ? page->get_panel_data_item_list() : nullptr;
    DATABASE* database = get_database();
    if (!list || !database)
        return nullptr;
    return dynamic_cast<PERSON*>(database->get_table(RECORD_TYPE_PERSON)->get_record(list->get_current()));
}

// Notes the shown person's value and what the box shows, once the screen
// has settled.
// The record list's second row (the first is the person shown, whom a
// click would unselect), or its selected row.
WIDGET* record_list_row(bool selected)
{
    EDITOR_SCREEN* screen = editor_screen();
    DATA_ITEM_PANEL* list_panel = screen ? screen->get_record_list() : nullptr;
    TABLE* table = list_panel ? list_panel->get_table() : nullptr;
    if (!table)
        return nullptr;
    const int32_t row = selected ? table->get_first_selected_row() : 1;
    return row >= 0 ? table->get_cell_widget(0, row) : nullptr;
}

WIDGET* second_row()
{
    return record_list_row(false);
}

WIDGET* selected_row()
{
    return record_list_row(true);
}

void add_value_check(const std::string& when)
{
    script->steps.push_back([when] {
        PERSON* person = shown_person();
        if (!editor_screen() || !person)
            return false;
        script->note(when + ": " + std::to_string(person->get_international_apps()) + ", the box shows "
            + appearances_box_text());
        return true;
    });
}

WIDGET* dialog_button(uint32_t id)
{
    DIALOG* dialog = top_dialog();
    return dialog ? dialog->find_child(id) : nullptr;
}

void add_question_check(const std::string& name)
{
    script->steps.push_back([name] {
        DIALOG* dialog = top_dialog();
        if (!dialog || dynamic_cast<FILE_SELECT_DIALOG*>(dialog))
            return false;
        script->note("asked \"" + narrow(dialog->get_property_value(four_char_code("titl")).as_string()) + "\"");
        script->waiting = 5;
        return true;
    });
    add_screenshot(name);
}

// The options screen from the menu bar's Editor menu, its picture, and back
// to the editor with Cancel.
void add_options_visit()
{
    add_click([] { return editor_child(four_char_code("edpr")); }, "Editor");
    add_click_on_area([] { return open_menu_item(four_char_code("edop")); }, "Options...");
    add_wait_for_screen<OPTIONS_SCREEN>("the options screen");
    add_screenshot("editor_options");
    add_click(
        [] {
            OPTIONS_SCREEN* screen = settled<OPTIONS_SCREEN>();
            return screen ? screen->find_child(four_char_code("cncl")) : nullptr;
        },
        "Cancel");
    script->steps.push_back([] {
        if (!editor_screen() || !shown_person())
            return false;
        script->note("back in the editor: " + heading_of_record_list());
        // The rebuilt screen is laid out and drawn before the user goes on.
        script->waiting = 10;
        return true;
    });
}

// The pages from the screen menu, each clicked in the tree.
void add_page_tour()
{
    auto index = std::make_shared<int32_t>(0);
    auto centre = std::make_shared<COORDINATE>();
    const size_t first = script->steps.size();
    script->steps.push_back([index, centre] {
        auto* tree = dynamic_cast<TREE_MENU*>(editor_child(four_char_code("smen")));
        MENU_ITEM_SOURCE* menu = tree ? tree->get_contents() : nullptr;
        if (!menu)
            return false;
        if (*index >= menu->item_count()) {
            script->next += 3;
            return true;
        }
        const RECTANGLE node = tree->get_node_rectangle(menu->get_item(*index));
        const RECTANGLE& area = tree->rectangle();
        *centre = COORDINATE(int16_t(area.left + TREE_MENU::LEFT_MARGIN + node.left + node.width / 2),
            int16_t(area.top + node.top + node.height / 2));
        push_mouse(centre->x, centre->y, 0);
        return true;
    });
    script->steps.push_back([centre] {
        push_mouse(centre->x, centre->y, 1);
        return true;
    });
    script->steps.push_back([centre] {
        push_mouse(centre->x, centre->y, -1);
        script->waiting = 20;
        return true;
    });
    script->steps.push_back([index, first] {
        EDITOR_SCREEN* screen = editor_screen();
        if (!screen)
            return false;
        script->note("page " + heading_of_record_list());
        // Fold the record type away again, as a user does, so the ones
        // below it stay inside the tree's box.
        auto* tree = dynamic_cast<TREE_MENU*>(editor_child(four_char_code("smen")));
        MENU_ITEM_SOURCE* menu = tree ? tree->get_contents() : nullptr;
        MENU_ITEM* visited = menu ? menu->get_item(*index) : nullptr;
        if (visited && visited->has_submenu() && !visited->get_bool(four_char_code("cola")))
            tree->toggle(visited);
        ++*index;
        script->next = first - 1;
        return true;
    });
}

void write_the_script()
{
    add_open_editor_from_info("editor_info");

    // The load dialog lists the database's main file alone.
    script->steps.push_back([] {
        auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(top_dialog());
        if (!dialog || dialog->get_entries().get_count() == 0)
            return false;
        std::string files;
        for (int32_t i = 0; i < dialog->get_entries().get_count(); ++i)
            if (dialog->get_entries().element(i)->kind != SYMBOL("fold"))
                files += narrow(dialog->get_entries().element(i)->name) + " ";
        script->note("the load dialog offers " + files);
        script->waiting = 5;
        return true;
    });
    add_screenshot("editor_load_dialog");
    add_click(first_file_of_load_dialog, "server_db");
    add_click([] { return dialog_button(four_char_code("slct")); }, "select");
    add_question_check("editor_backup_question");
    // The load starts at once: the next step watches for its panel.
    add_click([] { return dialog_button(four_char_code("yes ")); }, "yes", 0);

    // The progress panel while the load runs.
    script->steps.push_back([] {
        EDITOR_SCREEN* screen = settled<EDITOR_SCREEN>();
        WIDGET* panel = screen ? screen->find_child(four_char_code("prgp")) : nullptr;
        const DATABASE_EDITOR* editor = get_database_editor();
        if (panel && !panel->is_visible() && editor && editor->is_loaded()) {
            script->note("no progress shown");
            script->next += 1;
            return true;
        }
        if (!panel || !panel->is_visible())
            return false;
        script->note("progress " + narrow(static_cast<CONTAINER*>(panel)
                                              ->find_child(four_char_code("prgb"))
                                              ->get_property_value(four_char_code("titl"))
                                              .as_string()));
        // The panel shows only while the pass runs: the picture is taken at
        // once.
        return take_screenshot("editor_progress");
    });
    script->steps.push_back([] {
        const DATABASE_EDITOR* editor = get_database_editor();
        if (!editor_screen() || !editor || !editor->is_loaded() || !shown_person())
            return false;
        script->note("loaded: " + heading_of_record_list());
        return true;
    });
    add_options_visit();
    add_page_tour();
    add_key(SDLK_F1, 0, "F1");
    // The user picks the second row, goes to the end of the list with End
    // and up from there to a player.
    add_click(second_row, "the second row of the record list");
    add_key(SDLK_END, 0, "End");
    script->steps.push_back([] {
        if (!editor_screen())
            return false;
        PERSON* person = shown_person();
        STRING name;
        if (person)
            person->render(name, "");
        if (dynamic_cast<ACTUAL_PERSON*>(person) && !name.is_empty() && person->get_international_apps() < 40) {
            script->note("chose " + narrow(name));
            return true;
        }
        push_key(SDLK_UP, 0, true);
        push_key(SDLK_UP, 0, false);
        script->waiting = 5;
        return false;
    });
    add_value_check("before the edit");
    add_screenshot("editor_loaded");

    // The edit: the box's text replaced by 42 and Return.
    add_typing_into_the_box("42", 0);
    add_key(SDLK_RETURN, 0, "Return");
    add_value_check("after the edit");
    add_screenshot("editor_edited");
    // The user moves on from the box: the record list's row again.
    add_click(selected_row, "the player again");
    add_key(SDLK_z, KMOD_LCTRL, "Ctrl+Z");
    add_value_check("after the undo");
    add_key(SDLK_y, KMOD_LCTRL, "Ctrl+Y");
    add_value_check("after the redo");
    add_key(SDLK_s, KMOD_LCTRL, "Ctrl+S");
    script->steps.push_back([] {
        if (!saved_and_at_rest())
            return false;
        script->note("saved");
        return true;
    });

    // A value still being typed when the user saves with Ctrl+S.
    add_typing_into_the_box("44");
    add_key(SDLK_s, KMOD_LCTRL, "Ctrl+S");
    script->steps.push_back([] {
        if (!saved_and_at_rest())
            return false;
        PERSON* person = shown_person();
        script->note("saved while typing: " + std::to_string(person ? person->get_international_apps() : -1));
        return true;
    });

    // A last value, still being typed when the user quits.
    add_typing_into_the_box("43");
    add_key(SDLK_q, KMOD_LCTRL, "Ctrl+Q");
    add_question_check("editor_unsaved_question");
    script->steps.push_back([] {
        PERSON* person = shown_person();
        script->note("typed value taken: " + std::to_string(person ? person->get_international_apps() : -1));
        script->note("unique id " + std::to_string(person ? person->get_unique_id() : -1));
        return true;
    });
    add_click([] { return dialog_button(four_char_code("yes ")); }, "yes");
}

} // namespace

// Run only by the test below, in a process of its own.
TEST(EDITOR_END_TO_END, DISABLED_the_program_played_by_its_script)
{
    play_the_editor_script(OUTPUT_VARIABLE, APPLICATION_VARIABLE, {}, write_the_script);
}

TEST(EDITOR_END_TO_END, the_main_road_loads_edits_undoes_saves_and_quits)
{
    FOLDER_FILES saved;
    std::vector<FOLDER_FILES> backups;
    int32_t unique_id = -1;
    {
        PRIVATE_DESKTOP desktop;
        const std::string folder = desktop.root.path + "/script";
        const std::string application = desktop.root.path + "/program/";
        const std::string log = run_script_on_the_sample(desktop, OUTPUT_VARIABLE, APPLICATION_VARIABLE,
            "EDITOR_END_TO_END.DISABLED_the_program_played_by_its_script");
        const size_t id_at = log.find("unique id ");
        ASSERT_NE(id_at, std::string::npos) << log;
        unique_id = std::atoi(log.c_str() + id_at + 10);
        std::string expected_start = "screenshot editor_info\n"
                                     "click open editor\n"
                                     "the load dialog offers server_db \n"
                                     "screenshot editor_load_dialog\n"
                                     "click server_db\n"
                                     "click select\n"
                                     "asked \"Backup Database\"\n"
                                     "screenshot editor_backup_question\n"
                                     "click yes\n"
                                     "progress Loading Database\n"
                                     "screenshot editor_progress\n"
                                     "loaded: People: (108 of 108)\n"
                                     "click Editor\n"
                                     "click Options...\n"
                                     "the options screen\n"
                                     "screenshot editor_options\n"
                                     "click Cancel\n"
                                     "back in the editor: People: (108 of 108)\n"
                                     "page People: (108 of 108)\n"
                                     "page Clubs: (18 of 28)\n"
                                     "page Nations: (6 of 6)\n"
                                     "page Competitions: (14 of 14)\n"
                                     "page Awards: (4 of 4)\n"
                                     "page Cities: (24 of 24)\n"
                                     "page Stadium: (24 of 24)\n"
                                     "page Continents: (2 of 2)\n"
                                     "page Languages: (3 of 3)\n"
                                     "page Currencies: (6 of 6)\n"
                                     "page Injuries: (5 of 5)\n"
                                     "page Media Source: (3 of 3)\n"
                                     "page Sponsors: (6 of 6)\n"
                                     "page Weather: (3 of 3)\n"
                                     "key F1\n"
                                     "click the second row of the record list\n"
                                     "key End\n";
        EXPECT_EQ(log.substr(0, expected_start.size()), expected_start);
        const size_t chosen = log.find("before the edit: ");
        ASSERT_NE(chosen, std::string::npos) << log;
        const size_t before_value = log.find(", the box shows ", chosen);
        const std::string original = log.substr(chosen + 17, before_value - chosen - 17);
        const std::string expected_end = "before the edit: " + original + ", the box shows " + original + "\n"
            "screenshot editor_loaded\n"
            "click the international appearances\n"
            "key Ctrl+A\n"
            "key Return\n"
            "after the edit: 42, the box shows 42\n"
            "screenshot editor_edited\n"
            "click the player again\n"
            "key Ctrl+Z\n"
            "after the undo: " + original + ", the box shows " + original + "\n"
            "key Ctrl+Y\n"
            "after the redo: 42, the box shows 42\n"
            "key Ctrl+S\n"
            "saved\n"
            "click the international appearances\n"
            "key Ctrl+A\n"
            "key Ctrl+S\n"
            "saved while typing: 44\n"
            "click the international appearances\n"
            "key Ctrl+A\n"
            "key Ctrl+Q\n"
            "asked \"Exit Editor - Unsaved Changes\"\n"
            "screenshot editor_unsaved_question\n"
            "typed value taken: 43\n"
            "unique id " + std::to_string(unique_id) + "\n"
            "click yes\n"
            "the script ran to its end\n";
        EXPECT_EQ(log.substr(chosen), expected_end);
        expect_golden_screenshots(folder, SCREENSHOTS);
        saved = files_of_folder(application + "data/db");
        // The backup: the user folder's copies of this database folder.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(desktop.root.path))
            if (entry.path().filename() == "server_db.dat"
                && entry.path().parent_path().parent_path().filename() == "backup")
                backups.push_back(files_of_folder(entry.path().parent_path().string()));
    }

    // The folder the program loaded: the sample's files it was given.
    FOLDER_FILES loaded;
    for (const char* name : DATABASE_FILES)
        loaded[name] = file_bytes(std::string(SAMPLE_DATABASE_FOLDER) + name);
    ASSERT_EQ(backups.size(), 1u) << "one backup of the database";
    EXPECT_TRUE(same_folder_files(backups[0], loaded)) << "the backup holds the files as they were";

    // The same edit through the database editor alone, on a folder of the
    // same files.
    LOAD_SAVE_WORLD world;
    world.scratch.make_folder("db");
    for (const char* name : DATABASE_FILES)
        std::filesystem::copy_file(
            std::string(SAMPLE_DATABASE_FOLDER) + name, world.scratch.native("db/" + std::string(name)));
    world.run_load(world.folder("db"));
    ASSERT_TRUE(world.editor.is_loaded());
    DATABASE_RECORD* person = world.database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(unique_id);
    ASSERT_NE(person, nullptr);
    TYPED_VALUE appearances(int32_t(43));
    ASSERT_TRUE(set_person_international_apps(world.editor, person, &appearances, true));
    world.run_save();
    EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.native("db")), saved))
        << "the program saved what the database editor saves";
}
