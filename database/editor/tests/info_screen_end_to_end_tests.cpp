// End to end: the program itself, on SDL's offscreen driver, in a process
// of its own. It starts on the info screen; clicks played as SDL events show
// each page; the arrows frame a button, and Return and Space press the
// framed one; quitting asks, No stays; the editor opens and asks for a
// database; closing the window asks again, Yes ends the run with status 0.
// The window's back buffer is compared with golden screenshots of each page
// and of the question.
//
// The test starts this test program again with the one disabled test below,
// which runs the program's own entry point and plays the script from the
// main loop's wait (its test seam), writing what it saw and its screenshots
// into a folder the first test reads.
//
// A second script, on a copy of the sample database, goes from the editor
// to the info screen and gives up opening another database: the info
// screen then leads back to the database still loaded.
#include "database/editor/database_editor.h"
#include "database/editor/editor_application.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/tests/editor_end_to_end_support.h"
#include "database/editor/tests/end_to_end_test_support.h"
#include "tqos/platform/clock.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/system/main_loop.h"
#include "tqos/system/standard_folders.h"
#include "tqos/system/window.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/tests/scoped_environment.h"
#include "ui/dialogs/dialog.h"
#include "ui/dialogs/file_select_dialog.h"
#include "ui/drawing/image_importer.h"
#include "ui/screen_client_manager.h"
#include "ui/screens/screen.h"
#include "ui/screens/screen_client.h"
#include "ui/tests/skin_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace end_to_end;

namespace {

constexpr const char* OUTPUT_VARIABLE = "CORVANE_INFO_SCRIPT_OUTPUT";
constexpr const char* WAY_BACK_OUTPUT_VARIABLE = "CORVANE_INFO_WAY_BACK_SCRIPT_OUTPUT";
constexpr const char* WAY_BACK_APPLICATION_VARIABLE = "CORVANE_INFO_WAY_BACK_SCRIPT_APPLICATION";
constexpr const char* SCREENSHOTS[] = { "info_about", "info_disclaimer", "info_legal", "info_quit_question" };

WIDGET* info_child(uint32_t id)
{
    INFO_SCREEN* screen = settled<INFO_SCREEN>();
    return screen && !top_dialog() ? screen->find_child(id) : nullptr;
}

void add_page_check(uint32_t page, const std::string& name)
{
    script->steps.push_back([page, name] {
        INFO_SCREEN* screen = settled<INFO_SCREEN>();
        if (!screen)
            return false;
        std::string visible;
        for (const uint32_t id : { INFO_SCREEN::ABOUT, INFO_SCREEN::DISCLAIMER, INFO_SCREEN::LEGAL })
            if (screen->find_child(id)->is_visible())
                visible += id == page ? name : "another page";
        script->note("shown " + visible);
        return true;
    });
}

// A key pressed and let go on the settled info screen, with the text it
// types (as SDL gives a character key's text apart from the key).
void add_info_key(SDL_Keycode code, const std::string& name, const char* typed = nullptr)
{
    script->steps.push_back([code, name, typed] {
        if (!settled<INFO_SCREEN>())
            return false;
        script->note("key " + name);
        push_key(code, 0, true);
        if (typed) {
            SDL_Event text {};
            text.type = SDL_TEXTINPUT;
            text.text.windowID = window_id();
            std::snprintf(text.text.text, sizeof text.text.text, "%s", typed);
            SDL_PushEvent(&text);
        }
        return true;
    });
    script->steps.push_back([code] {
        push_key(code, 0, false);
        script->waiting = 10;
        return true;
    });
}

std::string code_name(const WIDGET* widget)
{
    std::string name;
    for (int shift = 24; widget && shift >= 0; shift -= 8)
        name += char((widget->get_id() >> shift) & 0xFF);
    return widget ? name : "nothing";
}

WIDGET* dialog_button(uint32_t id)
{
    DIALOG* dialog = top_dialog();
    return dialog ? dialog->find_child(id) : nullptr;
}

void write_the_script()
{
    add_wait_for_screen<INFO_SCREEN>("started on the info screen");
    add_page_check(INFO_SCREEN::ABOUT, "about");
    add_screenshot("info_about");
    add_click([] { return info_child(four_char_code("bdsc")); }, "disclaimer");
    add_page_check(INFO_SCREEN::DISCLAIMER, "disclaimer");
    add_screenshot("info_disclaimer");
    add_click([] { return info_child(four_char_code("blgl")); }, "legal notices");
    add_page_check(INFO_SCREEN::LEGAL, "legal notices");
    add_screenshot("info_legal");
    add_click([] { return info_child(four_char_code("babt")); }, "about");
    add_page_check(INFO_SCREEN::ABOUT, "about");

    // The keyboard: the arrows move the frame and the focus together, and
    // Return and Space press the framed button.
    add_info_key(SDLK_DOWN, "Down");
    add_info_key(SDLK_DOWN, "Down");
    script->steps.push_back([] {
        INFO_SCREEN* screen = settled<INFO_SCREEN>();
        if (!screen)
            return false;
        script->note("framed " + code_name(screen->get_navigated_widget()) + ", focused "
            + code_name(screen->get_focus_widget()));
        return true;
    });
    add_info_key(SDLK_RETURN, "Return");
    add_page_check(INFO_SCREEN::DISCLAIMER, "disclaimer");
    add_info_key(SDLK_DOWN, "Down");
    add_info_key(SDLK_SPACE, "Space", " ");
    add_page_check(INFO_SCREEN::LEGAL, "legal notices");

    add_click([] { return info_child(four_char_code("exit")); }, "exit");
    script->steps.push_back([] {
        if (!top_dialog())
            return false;
        const bool titled = !top_dialog()->get_property_value(four_char_code("titl")).as_string().is_empty();
        script->note(titled ? "asked the quit question" : "asked nothing");
        return true;
    });
    add_screenshot("info_quit_question");
    add_click([] { return dialog_button(four_char_code("no  ")); }, "no");
    script->steps.push_back([] {
        if (top_dialog() || !settled<INFO_SCREEN>())
            return false;
        script->note("still on the info screen");
        return true;
    });

    add_click([] { return info_child(four_char_code("open")); }, "open editor");
    script->steps.push_back([] {
        EDITOR_SCREEN* editor = settled<EDITOR_SCREEN>();
        if (!editor || !dynamic_cast<FILE_SELECT_DIALOG*>(top_dialog()))
            return false;
        script->note("the editor screen, asking for a database");
        // The window closed: the load dialog takes the keys, Ctrl+Q too.
        push_window_close();
        return true;
    });
    script->steps.push_back([] {
        if (!top_dialog() || dynamic_cast<FILE_SELECT_DIALOG*>(top_dialog()))
            return false;
        script->note("asked again");
        script->waiting = 20;
        return true;
    });
    add_click([] { return dialog_button(four_char_code("yes ")); }, "yes");
}

// [SECTION] The way back to a loaded database

// The sample loaded and one value changed; the info screen from the
// Editor menu; Open Editor, Yes to the unsaved changes and Cancel in the
// load dialog: the database and its change are still loaded, so the info
// screen offers the way back to them, which leads to the editor as it was.
void write_the_way_back_script()
{
    add_open_editor_from_info();
    add_load_of_the_sample();
    add_typing_into_the_box("42", 0);
    add_key(SDLK_RETURN, 0, "Return");
    add_click([] { return editor_child(four_char_code("edpr")); }, "Editor");
    add_click_on_area([] { return open_menu_item(four_char_code("ibtn")); }, "Info");
    add_wait_for_screen<INFO_SCREEN>("the info screen");
    add_click([] { return info_child(four_char_code("open")); }, "open editor");
    add_click([] { return dialog_button(four_char_code("yes ")); }, "yes to the unsaved changes");
    add_click(
        [] {
            auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(top_dialog());
            return dialog ? dialog->find_child(four_char_code("canc")) : nullptr;
        },
        "cancel");
    add_wait_for_screen<INFO_SCREEN>("the info screen again");
    script->steps.push_back([] {
        WIDGET* back = info_child(INFO_SCREEN::FINISHED);
        if (!back)
            return false;
        script->note(back->is_visible() ? "the way back is offered" : "no way back");
        return true;
    });
    add_click(
        [] {
            WIDGET* back = info_child(INFO_SCREEN::FINISHED);
            return back && back->is_visible() ? back : nullptr;
        },
        "back to editor");
    script->steps.push_back([] {
        const DATABASE_EDITOR* editor = get_database_editor();
        if (!editor_screen() || !editor || heading_of_record_list().empty() || appearances_box_text().empty())
            return false;
        script->note("back in the editor: " + heading_of_record_list() + ", "
            + (editor->is_modified() ? "modified" : "unmodified") + ", the box shows " + appearances_box_text());
        return true;
    });
    add_key(SDLK_q, KMOD_LCTRL, "Ctrl+Q");
    add_click([] { return dialog_button(four_char_code("no  ")); }, "no");
}

} // namespace

// Run only by the test below, in a process of its own.
TEST(INFO_SCREEN_END_TO_END, DISABLED_the_way_back_played_by_its_script)
{
    play_the_editor_script(WAY_BACK_OUTPUT_VARIABLE, WAY_BACK_APPLICATION_VARIABLE, {}, write_the_way_back_script);
}

TEST(INFO_SCREEN_END_TO_END, a_load_given_up_keeps_the_way_back_to_the_database_loaded)
{
    EXPECT_EQ(run_script_on_the_sample(WAY_BACK_OUTPUT_VARIABLE, WAY_BACK_APPLICATION_VARIABLE,
                  "INFO_SCREEN_END_TO_END.DISABLED_the_way_back_played_by_its_script"),
        "click open editor\n"
        "click server_db\n"
        "click select\n"
        "click yes\n"
        "loaded: People: (108 of 108)\n"
        "click the international appearances\n"
        "key Ctrl+A\n"
        "key Return\n"
        "click Editor\n"
        "click Info\n"
        "the info screen\n"
        "click open editor\n"
        "click yes to the unsaved changes\n"
        "click cancel\n"
        "the info screen again\n"
        "the way back is offered\n"
        "click back to editor\n"
        "back in the editor: People: (108 of 108), modified, the box shows 42\n"
        "key Ctrl+Q\n"
        "click no\n"
        "the script ran to its end\n");
}

// Run only by the test below, in a process of its own.
TEST(INFO_SCREEN_END_TO_END, DISABLED_the_program_played_by_its_script)
{
    const char* folder = getenv(OUTPUT_VARIABLE);
    if (!folder)
        GTEST_SKIP() << "run by the end-to-end test";
    SCRIPT played(folder);
    // The program's data is the source tree's.
    play_the_program(played, SOURCE_ROOT "/", write_the_script);
}

TEST(INFO_SCREEN_END_TO_END, the_program_starts_on_the_info_screen_and_asks_before_it_ends)
{
    PRIVATE_DESKTOP desktop;
    const std::string folder = desktop.root.path + "/script";
    std::filesystem::create_directories(folder);
    SCOPED_VARIABLE driver("SDL_VIDEODRIVER", "offscreen");
    SCOPED_VARIABLE output(OUTPUT_VARIABLE, folder.c_str());
    EXPECT_EQ(
        run_disabled_test("database_editor_tests", "INFO_SCREEN_END_TO_END.DISABLED_the_program_played_by_its_script"),
        0);

    const std::string log = read_text(folder + "/log.txt");
    EXPECT_EQ(log,
        "started on the info screen\n"
        "shown about\n"
        "screenshot info_about\n"
        "click disclaimer\n"
        "shown disclaimer\n"
        "screenshot info_disclaimer\n"
        "click legal notices\n"
        "shown legal notices\n"
        "screenshot info_legal\n"
        "click about\n"
        "shown about\n"
        "key Down\n"
        "key Down\n"
        "framed bdsc, focused bdsc\n"
        "key Return\n"
        "shown disclaimer\n"
        "key Down\n"
        "key Space\n"
        "shown legal notices\n"
        "click exit\n"
        "asked the quit question\n"
        "screenshot info_quit_question\n"
        "click no\n"
        "still on the info screen\n"
        "click open editor\n"
        "the editor screen, asking for a database\n"
        "asked again\n"
        "click yes\n"
        "the script ran to its end\n");
    expect_golden_screenshots(folder, SCREENSHOTS);
}
