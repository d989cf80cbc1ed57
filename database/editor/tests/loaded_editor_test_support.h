#pragma once
// The editor screen on a copy of the sample database, as a user meets it:
//
//   LOADED_EDITOR     the editor screen in a 1024 x 768 window over a
//                     scratch copy of the sample, loaded and announced; on
//                     a WALK_EDITOR_SCREEN for a walk over every page,
//                     drawn only when the walk asks
//   LOADED_EDITOR_FOR_CASES  one loaded editor for a table of cases, each
//                     case given it back as loaded
//   USER              the user's mouse and keyboard on it: clicks, keys (a
//                     key held until it repeats too), typing, a record
//                     type's page opened through the Records tree, a widget
//                     the user sees found by its id
//   choose_main_file  the load dialog pointed at a folder, its main file
//                     chosen
//   open_as_a_user    File, Open of a folder, as the user answers it
//   finish_the_pass   the database editor's load or save run to its end
//   saves_unchanged_as_it_is  the saved folder loaded and saved unchanged
//                     into another: whether every file is the same
//   choose_from_menu_bar  a button of the menu bar clicked, then an item
//                     of the menu it opens
//   first_shown       the first widget of a class the user sees in a
//                     container
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/record_types.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/person.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "database/editor/tests/folder_files_test_support.h"
#include "database/editor/tests/modal_layer_test_support.h"
#include "tqos/properties/event.h"
#include "tqos/system/process.h"
#include "tqos/system/window.h"
#include "tqos/tests/file_test_support.h"
#include "tqos/tests/test_support.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/modal_menu.h"
#include "ui/controls/scrolling_box.h"
#include "ui/controls/tree_menu.h"
#include "ui/dialogs/file_select_dialog.h"
#include "ui/screen_client_manager.h"
#include "ui/screens/screen_client.h"
#include "ui/tests/toolkit_test_support.h"
#include "ui/widgets/widget_iterator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline const char* const DATABASE_FILES[] = { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat" };

// Whether the user sees the widget: it and every container it stands in
// shown (hidden pages hold widgets of the same ids).
inline bool shown_to_user(const WIDGET* widget)
{
    for (const WIDGET* step = widget; step; step = step->get_parent())
        if (!step->is_visible())
            return false;
    return widget != nullptr;
}

// The first widget of the class the user sees inside the container, but
// the one left out; null for none.
template <typename SHOWN>
SHOWN* first_shown(CONTAINER* where, const WIDGET* left_out = nullptr)
{
    class SHOWN_OF_CLASS : public WIDGET_ITERATOR {
    public:
        explicit SHOWN_OF_CLASS(const WIDGET* left_out) : left_out(left_out) { }
        bool visit(WIDGET* widget) override
        {
            if (widget == left_out || !dynamic_cast<SHOWN*>(widget) || !shown_to_user(widget))
                return false;
            set_result(widget);
            return true;
        }

    private:
        const WIDGET* left_out;
    } finder(left_out);
    if (where)
        where->find_widget(finder, CONTAINER::RECURSIVE);
    return dynamic_cast<SHOWN*>(finder.get_result());
}

// The editor screen of a walk over every page: laid out on every tick, as
// the program lays it out, but drawn only when the walk asks. A walk reads
// what the widgets hold, never pixels, and a layout marks the whole window
// for drawing, so that the window drawn after every key and click was most
// of a walk's time under the sanitizers. The walk asks once a page stands
// as it changes it, so that every page it changes is still drawn.
class WALK_EDITOR_SCREEN : public EDITOR_SCREEN {
public:
    void redraw_dirty_rectangles() override { }
    void draw_now() { EDITOR_SCREEN::redraw_dirty_rectangles(); }
};

// The editor screen on a copy of the sample database, loaded as the database
// editor loads it and announced to the screen with 'dbld'.
struct LOADED_EDITOR {
    static SCREEN* walk_screen() { return new WALK_EDITOR_SCREEN; }

    // The screen to start on: the editor's unless another is given
    // (`walk_screen` for a walk); files of the sample besides the four
    // database files copied too (the playing-history index).
    explicit LOADED_EDITOR(const std::function<SCREEN*()>& make_first = [] { return new EDITOR_SCREEN; },
        const std::vector<std::string>& more_files = {})
        : rig(make_first, 1024, 768)
    {
        for (const char* name : DATABASE_FILES)
            std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + name, scratch.native(name));
        for (const std::string& name : more_files)
            std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + name, scratch.native(name));
        files_as_loaded = files_of_folder(scratch.path);
        FOLDER folder = scratch.folder();
        DATABASE_EDITOR& editor = rig.world.editor;
        editor.get_database_folder().copy_location(folder);
        editor.get_database_folder().copy_path(folder);
        loaded = DATABASE_READER(rig.world.database).load_folder(folder, true)
            && editor.prepare_loaded_database(/*by_name=*/true, /*with_people=*/true);
        editor.set_loaded(loaded);
        rig.send(DATABASE_EDITOR::EVENT_LOADED);
    }
    EDITOR_SCREEN* screen() const { return dynamic_cast<EDITOR_SCREEN*>(rig.current()); }
    // Whether the folder holds every file as it was loaded, and nothing
    // more: what a save of the database undone back to its load leaves.
    ::testing::AssertionResult folder_as_loaded() const
    {
        return same_folder_files(files_of_folder(scratch.path), files_as_loaded);
    }
    // The window drawn where it changed since the screen last drew: a
    // walk's screen draws only then (any other draws on every tick).
    void draw_window() const
    {
        if (auto* walk = dynamic_cast<WALK_EDITOR_SCREEN*>(rig.current()))
            walk->draw_now();
    }
    // While it lives, the database editor's notices ('dbed', 'dbrs' after
    // an undo ...) go to the editor screen, as in the program.
    struct HEARING {
        explicit HEARING(EVENT_HANDLER* screen)
            : manager(dynamic_cast<SCREEN_CLIENT_MANAGER*>(get_process(SCREEN_CLIENT_MANAGER::PROCESS_ID)))
        {
            if (manager)
                manager->set_current_screen_handler(screen);
        }
        ~HEARING()
        {
            if (manager)
                manager->set_current_screen_handler(nullptr);
        }
        SCREEN_CLIENT_MANAGER* manager;
    };
    std::unique_ptr<HEARING> hear_the_editor() { return std::make_unique<HEARING>(screen()); }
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

    // The top dialog's title and text.
    std::string question_title() const
    {
        WIDGET* dialog = rig.top_dialog();
        return dialog ? plain_text(dialog->get_property_value(four_char_code("titl")).as_string()) : std::string();
    }
    std::string question_text() const
    {
        auto* dialog = static_cast<CONTAINER*>(rig.top_dialog());
        WIDGET* text = dialog ? dialog->find_child(four_char_code("text")) : nullptr;
        return text ? plain_text(text->get_property_value(four_char_code("text")).as_string()) : std::string();
    }
    // The database editor's save run to its end and announced.
    void finish_save()
    {
        DATABASE_EDITOR& editor = rig.world.editor;
        for (int tick = 0; tick < 3 && editor.get_state() != DATABASE_EDITOR::STATE::IDLE; ++tick)
            editor.tick();
        rig.send(DATABASE_EDITOR::EVENT_SAVED);
    }
    // The first person who keeps international appearances of his own.
    PERSON* first_player() const
    {
        const DATABASE_TABLE_BASE* people = rig.world.database.get_table(RECORD_TYPE_PERSON);
        for (int32_t i = 0; i < people->get_count(); ++i)
            if (auto* person = dynamic_cast<ACTUAL_PERSON*>(people->get_record(i)))
                return person;
        return nullptr;
    }

    SCRATCH_FOLDER scratch;
    // Every file of the folder as the database was loaded from it.
    FOLDER_FILES files_as_loaded;
    EDITOR_SCREEN_RIG rig;
    bool loaded = false;
};

// Every table of the database as a save writes its records, in the
// order the table holds them: what tells a database from the loaded one.
inline std::vector<std::vector<uint8_t>> database_bytes(const DATABASE& database)
{
    std::vector<std::vector<uint8_t>> tables;
    for (int32_t type = 0; type < database.get_registry_count(); ++type) {
        BYTES_STREAM written;
        // The application's record is no file's: what it answers follows
        // the program (a question once asked), not the database.
        if (type == RECORD_TYPE_APPLICATION) {
            tables.emplace_back();
            continue;
        }
        if (const DATABASE_TABLE_BASE* table = database.get_table(type)) {
            if (!DATABASE_WRITER::write_records(*table, written, /*server=*/true))
                written.bytes.push_back(0xFF); // a table that cannot be written differs
        }
        tables.push_back(std::move(written.bytes));
    }
    return tables;
}

// One loaded editor for a table of cases, where each case would otherwise
// load its own (the skin and the screen built again, three seconds under
// the sanitizers). Each case gets the editor as loaded: what the case
// before changed undone whole, the history emptied and nothing modified,
// as a load leaves it. Should a case have left more than undo gives back
// (a record written otherwise than loaded, a file of the folder otherwise
// than loaded, or one added, the database saved into another folder, a
// dialog or menu open, another screen shown, the program asked to end), the
// next case gets a fresh load instead, so that no case starts where another
// left.
class LOADED_EDITOR_FOR_CASES {
public:
    explicit LOADED_EDITOR_FOR_CASES(std::function<SCREEN*()> make_first = [] { return new EDITOR_SCREEN; },
        std::vector<std::string> more_files = {})
        : make_first(std::move(make_first)), more_files(std::move(more_files))
    {
    }
    LOADED_EDITOR& next_case()
    {
        if (!world || !back_as_loaded()) {
            world.reset();
            world = std::make_unique<LOADED_EDITOR>(make_first, more_files);
            if (loaded_bytes.empty())
                loaded_bytes = database_bytes(world->rig.world.database);
        }
        return *world;
    }

private:
    bool back_as_loaded()
    {
        LOADED_EDITOR& loaded = *world;
        DATABASE_EDITOR& editor = loaded.rig.world.editor;
        if (!loaded.screen() || loaded.rig.rig->client->get_incoming()
            || loaded.rig.rig->client->get_quit_state() != SCREEN_CLIENT::RUNNING
            || top_modal_widget<WIDGET>([](const WIDGET&) { return true; }) || editor.get_state() != DATABASE_EDITOR::STATE::IDLE
            || !editor.is_loaded() || !editor.get_database_folder().same_path(loaded.scratch.folder()))
            return false;
        // The screen hears the undo, as in the program, so that what it
        // shows follows the records back.
        const auto hearing = loaded.hear_the_editor();
        loaded.screen()->set_focus(nullptr);
        loaded.rig.rig->settle();
        editor.undo_all();
        loaded.rig.rig->settle();
        if (database_bytes(loaded.rig.world.database) != loaded_bytes || !loaded.folder_as_loaded())
            return false;
        editor.set_modified(false);
        loaded.rig.rig->settle();
        return true;
    }

    std::function<SCREEN*()> make_first;
    std::vector<std::string> more_files;
    std::unique_ptr<LOADED_EDITOR> world;
    std::vector<std::vector<uint8_t>> loaded_bytes;
};

// The user's hands on the loaded editor: the mouse and the keyboard of the
// window, each step followed by the ticks that carry it out.
struct USER {
    explicit USER(LOADED_EDITOR& world) : world(world), rig(*world.rig.rig) { }

    void tick(int count = 3)
    {
        for (int i = 0; i < count; ++i)
            rig.client->tick();
    }
    void click_at(int16_t x, int16_t y)
    {
        rig.move_mouse(x, y);
        tick(1);
        rig.press(true);
        tick(1);
        rig.press(false);
        tick(2);
        // Long enough that the next click is no double click.
        rig.clock.advance(1000);
    }
    void click(const WIDGET* widget)
    {
        ASSERT_NE(widget, nullptr);
        const RECTANGLE& area = widget->rectangle();
        click_at(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
    }
    void key(uint32_t code, uint8_t modifiers = 0)
    {
        rig.window->queue_key(code, modifiers);
        rig.window->end_keystroke();
        tick(2);
    }
    // A key as a hand gives it at its worst: pressed, the character it
    // types coming only once its key has been taken, held until it
    // repeats, then let go. What the key down answered has the whole of it.
    void hold_key(uint32_t code, char16_t character)
    {
        rig.window->queue_key(code, 0, TQ_WINDOW::KEY_DOWN::PRESSED);
        tick(2);
        rig.window->queue_character(character, 0, INPUT_EVENT::TYPED, /*replace=*/true);
        tick(2);
        for (int repeat = 0; repeat < 2; ++repeat) {
            rig.window->queue_key(code, 0, TQ_WINDOW::KEY_DOWN::REPEATED);
            rig.window->queue_character(character, 0, INPUT_EVENT::TYPED, /*replace=*/true);
            tick(2);
        }
        rig.window->end_keystroke();
        tick(1);
    }
    // A letter with Ctrl or Alt: the chord the window queues.
    void chord(char16_t letter, uint8_t modifiers)
    {
        rig.window->queue_character(letter, modifiers, INPUT_EVENT::TYPED, /*replace=*/false);
        rig.window->end_keystroke();
        tick(2);
    }
    void type(const char* text)
    {
        for (const char* c = text; *c; ++c) {
            rig.window->queue_character(char16_t(*c), 0, INPUT_EVENT::TYPED, /*replace=*/false);
            rig.window->end_keystroke();
            tick(1);
        }
    }
    EDITOR_SCREEN* screen() const { return world.screen(); }
    // The widget of the id that the user sees: it and every container it
    // stands in shown (the hidden pages hold widgets of the same ids).
    WIDGET* child(uint32_t id) const
    {
        class SHOWN_FINDER : public WIDGET_ITERATOR {
        public:
            explicit SHOWN_FINDER(uint32_t id) : id(id) { }
            bool visit(WIDGET* widget) override
            {
                if (widget->get_id() != id || !shown_to_user(widget))
                    return false;
                set_result(widget);
                return true;
            }

        private:
            uint32_t id;
        };
        SHOWN_FINDER finder(id);
        if (screen())
            screen()->find_widget(finder, CONTAINER::RECURSIVE);
        return finder.get_result();
    }
    // A page of the record type shown, clicked in the Records tree, its
    // type's folder opened by its mark first if need be: the first type's
    // that has a page of the id, or the page of the type given (the
    // record-type page's id), where several types name a page alike.
    void show_page(uint32_t page, uint32_t type_id = 0)
    {
        auto* tree = dynamic_cast<TREE_MENU*>(child(four_char_code("smen")));
        ASSERT_NE(tree, nullptr);
        const auto click_node = [&](const MENU_ITEM* node, bool mark) {
            const RECTANGLE relative = tree->get_node_rectangle(node);
            const RECTANGLE& area = tree->rectangle();
            const int16_t left = int16_t(area.left + TREE_MENU::LEFT_MARGIN + relative.left);
            click_at(mark ? int16_t(left + 4) : int16_t(left + relative.width / 2),
                int16_t(area.top + relative.top + relative.height / 2));
        };
        MENU_ITEM_SOURCE* types = tree->get_contents();
        for (int32_t t = 0; t < types->item_count(); ++t) {
            MENU_ITEM* type = types->get_item(t);
            if (!type || !type->has_submenu() || (type_id != 0 && type->get_item_id() != type_id))
                continue;
            auto* pages = static_cast<MENU_ITEM_SOURCE*>(type);
            const int32_t index = pages->index_of_id(page);
            if (index < 0)
                continue;
            if (type->get_bool(four_char_code("cola")))
                click_node(type, /*mark=*/true);
            click_node(pages->get_item(index), /*mark=*/false);
            tick();
            return;
        }
        FAIL() << "no page " << page << " in the Records tree";
    }
    // The record type's panel, as the F keys show it, on the page of its
    // own clicked in the Records tree (null: the page shown first).
    EDITOR_PANEL* open(const char* panel, const char* page)
    {
        screen()->show_sub_screen(code_of(panel));
        tick();
        if (page)
            show_page(code_of(page));
        tick();
        return screen()->get_current_panel();
    }
    // The page scrolled sideways, by clicks on its scroll bars' tracks,
    // until the widget is wholly in the window and not behind the record
    // list at its left (the club's competitions page is wider than the
    // room beside the record list, and a box further right may have
    // scrolled the page before), nor behind the tree beside a box of pages
    // that scrolls on its own (a person's attributes): each box it stands
    // in, the outermost first, then the outermost again.
    void scroll_into_sight(const WIDGET* widget)
    {
        std::vector<SCROLLING_BOX*> boxes;
        for (CONTAINER* parent = widget->get_parent(); parent; parent = parent->get_parent())
            if (auto* box = dynamic_cast<SCROLLING_BOX*>(parent); box && shown_to_user(box))
                boxes.insert(boxes.begin(), box);
        if (!boxes.empty())
            boxes.push_back(boxes.front());
        for (SCROLLING_BOX* box : boxes) {
            WIDGET* track = box->find_child(four_char_code("HBAR"));
            if (!track || !track->is_visible())
                continue;
            const int32_t left = box->rectangle().left;
            const int32_t right = std::min<int32_t>(1024, box->rectangle().left + box->rectangle().width);
            const int16_t y = int16_t(track->rectangle().top + track->rectangle().height / 2);
            for (int step = 0; step < 10 && widget->rectangle().left < left; ++step)
                click_at(int16_t(track->rectangle().left + 24), y);
            for (int step = 0; step < 10 && widget->rectangle().left + widget->rectangle().width > right; ++step)
                click_at(int16_t(track->rectangle().left + track->rectangle().width - 24), y);
        }
    }
    // The person on the person page, picked in the record list.
    void show_person(const PERSON& person)
    {
        screen()->get_record_list()->select_item(
            person.get_table_index(), DATA_ITEM_PANEL::SCROLL::YES, DATA_ITEM_PANEL::LINK::SEND);
        tick();
    }

    LOADED_EDITOR& world;
    CLIENT_RIG& rig;
};

inline std::string text_in(const WIDGET* box)
{
    return box ? plain_text(box->get_property_value(four_char_code("text")).as_string()) : std::string();
}

// The record page (not the record-type panel) a widget stands on.
inline CONTAINER* page_of(WIDGET* widget)
{
    for (CONTAINER* parent = widget ? widget->get_parent() : nullptr; parent; parent = parent->get_parent())
        if (dynamic_cast<EDITOR_DATA_PANEL*>(parent) && !dynamic_cast<EDITOR_PANEL*>(parent))
            return parent;
    return nullptr;
}

// The load dialog on top, in the folder, with the folder's main database
// file chosen (not yet confirmed).
inline FILE_SELECT_DIALOG* choose_main_file(LOADED_EDITOR& world, const FOLDER& folder)
{
    auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(world.rig.top_dialog());
    EXPECT_NE(dialog, nullptr) << "the load dialog";
    if (!dialog)
        return nullptr;
    dialog->set_property(four_char_code("sfol"), TYPED_VALUE(folder));
    int32_t main_file = -1;
    for (int32_t i = 0; i < dialog->get_entries().get_count(); ++i)
        if (dialog->get_entries().get(i)->name == STRING("server_db"))
            main_file = i;
    EXPECT_GE(main_file, 0) << "the folder's main file is offered";
    if (main_file < 0)
        return nullptr;
    dialog->select_entry(main_file);
    return dialog;
}

// File, Open as the user does it: the modified question answered, the
// folder chosen in the file dialog, the backup question answered No. The
// load has started; its first tick has not come.
inline void open_as_a_user(LOADED_EDITOR& world, const FOLDER& folder)
{
    world.rig.send(four_char_code("OPN?"));
    if (world.question_title() == "Database Is Modified")
        world.answer("yes ");
    FILE_SELECT_DIALOG* dialog = choose_main_file(world, folder);
    ASSERT_NE(dialog, nullptr);
    EVENT chosen(four_char_code("slct"), 0);
    dialog->handle_event(chosen);
    world.rig.rig->settle();
    ASSERT_EQ(world.question_title(), "Backup Database");
    world.answer("no  ");
    ASSERT_EQ(world.rig.world.editor.get_state(), DATABASE_EDITOR::STATE::LOADING);
}

// The database editor's pass run to its end, its notices heard.
inline void finish_the_pass(LOADED_EDITOR& world)
{
    for (int tick = 0; tick < 4 && world.rig.world.editor.get_state() != DATABASE_EDITOR::STATE::IDLE; ++tick)
        world.rig.world.editor.tick();
    world.rig.rig->settle();
}

// The editor's folder read into a database of the test's, as a new load
// reads the files saved there.
inline bool read_the_saved_folder(LOADED_EDITOR& world, DATABASE& saved)
{
    saved.create_tables();
    FOLDER folder = world.scratch.folder();
    return DATABASE_READER(saved).load_folder(folder, /*server=*/true);
}

// The editor's folder loaded into a database of its own and saved from it,
// unchanged, into another folder: whether every file is the same.
inline ::testing::AssertionResult saves_unchanged_as_it_is(LOADED_EDITOR& world)
{
    DATABASE loaded;
    const bool read = read_the_saved_folder(world, loaded);
    SCRATCH_FOLDER again;
    FOLDER into = again.folder();
    const bool saved = read && DATABASE_WRITER(loaded).save_folder(into);
    register_process(&world.rig.world.database);
    if (!saved)
        return ::testing::AssertionFailure() << "the folder did not load and save";
    return same_folder_files(files_of_folder(again.path), files_of_folder(world.scratch.path));
}

// A click on the menu bar's button, then on the item of the menu it opens,
// which must be offered.
inline void choose_from_menu_bar(USER& user, uint32_t button, uint32_t item)
{
    user.click(user.child(button));
    MODAL_MENU* menu = top_modal_widget<MODAL_MENU>([](const MODAL_MENU& open) { return !open.is_closing(); });
    ASSERT_NE(menu, nullptr) << "the menu opened";
    MENU_ITEM_SOURCE* items = menu->get_contents();
    const int32_t index = items ? items->index_of_id(item) : -1;
    ASSERT_GE(index, 0) << "the menu offers the item";
    const MENU_ITEM* chosen = items->get_item(index);
    ASSERT_FALSE(chosen->get_bool(four_char_code("disa"))) << "the item is offered";
    const RECTANGLE area = menu->item_screen_rectangle(*chosen);
    user.click_at(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
    user.tick();
}
