#pragma once
// What the editor's end-to-end scripts share: the settled editor screen and
// its children, typing, keys, the record list's heading, and the program's
// folder with a copy of the sample database.
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/tests/end_to_end_test_support.h"
#include "database/editor/tests/load_save_test_support.h"
#include "tqos/platform/sdl_window.h"
#include "tqos/tests/private_desktop.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/modal_menu.h"
#include "ui/controls/table.h"
#include "ui/dialogs/file_select_dialog.h"

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace end_to_end {

inline const char* const DATABASE_FILES[] = { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat" };

// The script's side of an editor end-to-end test, in the process the test
// starts: the log goes into the folder the output variable names, the
// program runs on the application folder the application variable names,
// and the script may take up to 8000 passes. Skipped unless the test set
// those and every variable its script reads.
inline void play_the_editor_script(const char* output_variable, const char* application_variable,
    std::initializer_list<const char*> script_variables, const std::function<void()>& write,
    const std::vector<std::string>& extra_arguments = {})
{
    const char* folder = getenv(output_variable);
    const char* application = getenv(application_variable);
    bool all_set = folder && application;
    for (const char* variable : script_variables)
        all_set = all_set && getenv(variable);
    if (!all_set)
        GTEST_SKIP() << "run by the end-to-end test";
    SCRIPT played(folder);
    played.pass_limit = 8000;
    play_the_program(played, application, write, extra_arguments);
}

// The program's words for a window of the size the two variables name,
// with the offscreen desktop made as large, since it is only as large as
// its first mode; no words when they are not set.
inline std::vector<std::string> window_size_words(const char* width_variable, const char* height_variable)
{
    const char* width = getenv(width_variable);
    const char* height = getenv(height_variable);
    if (!width || !height)
        return {};
    set_usable_desktop_size_for_testing(int16_t(std::atoi(width)), int16_t(std::atoi(height)));
    return { std::string("-fullscreen_width=") + width, std::string("-fullscreen_height=") + height };
}

inline EDITOR_SCREEN* editor_screen()
{
    EDITOR_SCREEN* screen = settled<EDITOR_SCREEN>();
    return screen && !top_dialog() ? screen : nullptr;
}

// The editor screen settled with its database saved: nothing modified and
// the database editor at rest.
inline bool saved_and_at_rest()
{
    const DATABASE_EDITOR* editor = get_database_editor();
    return editor_screen() && editor && !editor->is_modified()
        && editor->get_state() == DATABASE_EDITOR::STATE::IDLE;
}

inline WIDGET* editor_child(uint32_t id)
{
    EDITOR_SCREEN* screen = editor_screen();
    return screen ? screen->find_child(id) : nullptr;
}

inline std::string heading_of_record_list()
{
    WIDGET* list = editor_child(EDITOR_SCREEN::RECORD_LIST);
    WIDGET* box = list ? static_cast<CONTAINER*>(list)->find_child(DATA_ITEM_PANEL::HEADING_BOX) : nullptr;
    return box ? narrow(box->get_property_value(four_char_code("titl")).as_string()) : std::string();
}

inline void push_text(const char* text)
{
    SDL_Event event {};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = window_id();
    std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
    SDL_PushEvent(&event);
}

// A key pressed and let go, in two passes.
inline void add_key(SDL_Keycode code, uint16_t modifiers, const std::string& what)
{
    script->steps.push_back([code, modifiers, what] {
        if (!settled<EDITOR_SCREEN>())
            return false;
        script->note("key " + what);
        push_key(code, modifiers, true);
        return true;
    });
    script->steps.push_back([code, modifiers] {
        push_key(code, modifiers, false);
        script->waiting = 10;
        return true;
    });
}

// The International Apps box of the person page, the box the scripts edit.
inline constexpr uint32_t INTERNATIONAL_APPEARANCES = four_char_code("inta");

inline std::string appearances_box_text()
{
    WIDGET* box = editor_child(INTERNATIONAL_APPEARANCES);
    return box ? narrow(box->get_property_value(four_char_code("text")).as_string()) : std::string();
}

// The user clicks into the international appearances, selects what the box
// holds and types the value over it, without Return; the script then
// waits `frames_after` frames (the caret's blink is in the pictures).
inline void add_typing_into_the_box(const char* value, int32_t frames_after = 5)
{
    add_click([] { return editor_child(INTERNATIONAL_APPEARANCES); }, "the international appearances");
    add_key(SDLK_a, KMOD_LCTRL, "Ctrl+A");
    script->steps.push_back([value, frames_after] {
        push_text(value);
        script->waiting = frames_after;
        return true;
    });
}

// The settled info screen's button that opens the editor, clicked; with a
// name, a screenshot of the info screen first.
inline void add_open_editor_from_info(const char* screenshot = nullptr)
{
    add_wait_for_screen<INFO_SCREEN>();
    if (screenshot)
        add_screenshot(screenshot);
    add_click(
        [] {
            INFO_SCREEN* screen = settled<INFO_SCREEN>();
            return screen && !top_dialog() ? screen->find_child(four_char_code("open")) : nullptr;
        },
        "open editor");
}

// The row of the open file dialog's first file (not a folder), or null.
inline WIDGET* first_file_of_load_dialog()
{
    auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(top_dialog());
    auto* table = dialog ? dynamic_cast<TABLE*>(dialog->find_child(four_char_code("list"))) : nullptr;
    if (!table)
        return nullptr;
    for (int32_t i = 0; i < dialog->get_entries().get_count(); ++i)
        if (dialog->get_entries().element(i)->kind != SYMBOL("fold"))
            return table->get_cell_widget(1, i);
    return nullptr;
}

// Where an item of the open pop-up menu lies, once the menu is open.
inline RECTANGLE open_menu_item(uint32_t id)
{
    auto item_of = [id](const MODAL_MENU& menu) -> MENU_ITEM* {
        MENU_ITEM_SOURCE* items = menu.is_closing() ? nullptr : menu.get_contents();
        for (int32_t k = 0; items && k < items->item_count(); ++k)
            if (items->get_item(k)->get(four_char_code("id  ")).as_unsigned_long() == id)
                return items->get_item(k);
        return nullptr;
    };
    MODAL_MENU* menu = top_modal_widget<MODAL_MENU>([&](const MODAL_MENU& menu) { return item_of(menu) != nullptr; });
    return menu ? menu->item_screen_rectangle(*item_of(*menu)) : RECTANGLE();
}

// A click on the widget, then on the item of the menu it opens.
inline void add_menu_choice(
    const std::function<WIDGET*()>& find, const std::string& what, uint32_t item, const std::string& item_name)
{
    add_click(find, what);
    add_click_on_area([item] { return open_menu_item(item); }, item_name);
}

// The load dialog's "server_db", Select and Yes to the backup question
// (asked only while the database has no backup), and the settled editor
// screen after the load, its heading noted as "loaded: ...".
inline void add_load_of_the_sample()
{
    const auto button = [](uint32_t id) -> WIDGET* {
        DIALOG* dialog = top_dialog();
        return dialog && !dynamic_cast<FILE_SELECT_DIALOG*>(dialog) ? dialog->find_child(id) : nullptr;
    };
    add_click(first_file_of_load_dialog, "server_db");
    add_click([] { return top_dialog() ? top_dialog()->find_child(four_char_code("slct")) : nullptr; }, "select");
    script->steps.push_back([button] {
        if (button(four_char_code("yes ")))
            return true;
        const DATABASE_EDITOR* editor = get_database_editor();
        if (!editor || !editor->is_loaded())
            return false;
        script->note("no backup question");
        // Past the three steps of the click on Yes.
        script->next += 3;
        return true;
    });
    add_click([button] { return button(four_char_code("yes ")); }, "yes");
    script->steps.push_back([] {
        const DATABASE_EDITOR* editor = get_database_editor();
        if (!editor || !editor->is_loaded() || heading_of_record_list().empty())
            return false;
        script->note("loaded: " + heading_of_record_list());
        return true;
    });
}

// The program's data folders from the source tree, with a copy of the
// sample database as its "data/db".
inline void make_application_folder(const std::string& root)
{
    namespace fs = std::filesystem;
    fs::create_directories(root + "/data/db");
    for (const char* folder : { "skins", "languages", "help", "graphics" })
        fs::create_directory_symlink(std::string(SOURCE_ROOT "/data/") + folder, root + "/data/" + folder);
    fs::create_directory_symlink(SOURCE_ROOT "/editor data", root + "/editor data");
    // The load dialog shows the files' dates: the pictures need the same
    // ones every day.
    const auto fixed_date = std::chrono::file_clock::from_sys(std::chrono::sys_seconds(
        std::chrono::sys_days(std::chrono::year(2006) / 6 / 1).time_since_epoch() + std::chrono::hours(12)));
    for (const char* name : DATABASE_FILES) {
        fs::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + name, root + "/data/db/" + name);
        fs::last_write_time(root + "/data/db/" + name, fixed_date);
    }
}

// The test's side of a script on the sample: the disabled test of
// database_editor_tests named plays it in a process of its own, on a new
// program folder in `desktop` with a copy of the sample database (its
// "program/data/db" afterwards holds what the script saved); the log it
// wrote, its screenshots beside it in `desktop`'s "script" folder.
inline std::string run_script_on_the_sample(PRIVATE_DESKTOP& desktop, const char* output_variable,
    const char* application_variable, const char* disabled_test)
{
    const std::string folder = desktop.root.path + "/script";
    const std::string application = desktop.root.path + "/program/";
    std::filesystem::create_directories(folder);
    make_application_folder(application);
    SCOPED_VARIABLE driver("SDL_VIDEODRIVER", "offscreen");
    SCOPED_VARIABLE output(output_variable, folder.c_str());
    SCOPED_VARIABLE program_folder(application_variable, application.c_str());
    EXPECT_EQ(run_disabled_test("database_editor_tests", disabled_test), 0);
    return read_text(folder + "/log.txt");
}

inline std::string run_script_on_the_sample(
    const char* output_variable, const char* application_variable, const char* disabled_test)
{
    PRIVATE_DESKTOP desktop;
    return run_script_on_the_sample(desktop, output_variable, application_variable, disabled_test);
}

} // namespace end_to_end
