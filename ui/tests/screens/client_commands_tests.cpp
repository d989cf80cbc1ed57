// The screen client's keyboard shortcuts, the switch to full screen and the
// print commands.

#include "ui/screens/client_commands.h"

#include "tqos/properties/event.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/folder.h"
#include "tqos/system/window.h"
#include "tqos/tests/scoped_environment.h"
#include "tqos/tests/test_support.h"
#include "ui/controls/menu_item.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/screens/client_commands_hooks.h"
#include "ui/screens/screen_state.h"
#include "ui/tests/screen_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Describes a key press by both its key code and its character. The tables pass 0 for whichever
// does not matter, so letters are matched by character and keys such as Insert by code.
EVENT key_event(uint32_t code, char16_t character, uint32_t modifiers)
{
    EVENT key(four_char_code("keyp"), 0);
    key.set(four_char_code("code"), TYPED_VALUE(code));
    key.set(four_char_code("key "), TYPED_VALUE(uint32_t(character)));
    key.set(four_char_code("mods"), TYPED_VALUE(modifiers));
    return key;
}

constexpr uint32_t SHIFT_KEY = INPUT_EVENT::SHIFT;
constexpr uint32_t CTRL_KEY = INPUT_EVENT::CONTROL;
constexpr uint32_t ALT_KEY = INPUT_EVENT::ALT;

struct COMMAND_RIG {
    COMMAND_RIG()
        : screen(new TEST_SCREEN(1, &log)), rig(screen)
    {
        // Only the commands listed here are written to the log, so a shortcut that sends one of
        // them shows up as "screen1:" and its code.
        screen->logged = { four_char_code("PAST"), four_char_code("COPY"), four_char_code("CUT "),
            four_char_code("QUIT"), four_char_code("ALL "), four_char_code("SAVE"), four_char_code("SAVA"),
            four_char_code("REDO"), four_char_code("UNDO") };
        // Settling brings the screen up; the log is emptied afterwards so that it holds only what
        // the test itself causes.
        rig.settle();
        log.clear();
    }

    // The order of these members matters. The screen is given the log's address and the rig is
    // given the screen, so they are built in this order, and the log outlives both.
    OFFERS log;
    TEST_SCREEN* screen;
    CLIENT_RIG rig;
};

} // namespace

TEST(CLIENT_SHORTCUTS, editing_commands_go_to_the_focus_of_the_screen)
{
    struct CASE {
        const char* name;
        uint32_t code;
        char16_t character;
        uint32_t modifiers;
        const char* offer; // null: nothing sent
        bool handled;
    };
    // Letters are expected in lower case even with Shift, which is read from the modifiers:
    // Ctrl+Shift+Z comes as 'z', while 'Z' matches nothing. Ctrl+Shift+P sends nothing and still
    // counts as handled, unlike the last three rows, where the key stays free for others.
    const CASE cases[] = {
        { "Ctrl+Z undoes", 0, u'z', CTRL_KEY, "screen1:UNDO", true },
        { "Ctrl+Shift+Z redoes", 0, u'z', CTRL_KEY | SHIFT_KEY, "screen1:REDO", true },
        { "Ctrl+Y redoes", 0, u'y', CTRL_KEY, "screen1:REDO", true },
        { "Ctrl+A", 0, u'a', CTRL_KEY, "screen1:ALL ", true },
        { "Ctrl+C", 0, u'c', CTRL_KEY, "screen1:COPY", true },
        { "Ctrl+S", 0, u's', CTRL_KEY, "screen1:SAVE", true },
        { "Ctrl+Shift+S", 0, u's', CTRL_KEY | SHIFT_KEY, "screen1:SAVA", true },
        { "Ctrl+V", 0, u'v', CTRL_KEY, "screen1:PAST", true },
        { "Ctrl+X", 0, u'x', CTRL_KEY, "screen1:CUT ", true },
        { "Ctrl+Q", 0, u'q', CTRL_KEY, "screen1:QUIT", true },
        { "Shift+Insert pastes", INPUT_EVENT::KEY_INSERT, 0, SHIFT_KEY, "screen1:PAST", true },
        { "Ctrl+Insert copies", INPUT_EVENT::KEY_INSERT, 0, CTRL_KEY, "screen1:COPY", true },
        { "Ctrl+Shift+Insert pastes", INPUT_EVENT::KEY_INSERT, 0, CTRL_KEY | SHIFT_KEY, "screen1:PAST", true },
        { "Shift+Delete cuts", INPUT_EVENT::KEY_DELETE, 0, SHIFT_KEY, "screen1:CUT ", true },
        { "Alt+F4 quits", INPUT_EVENT::KEY_F1 + 3, 0, ALT_KEY, "screen1:QUIT", true },
        { "Ctrl+Shift+P is swallowed", 0, u'p', CTRL_KEY | SHIFT_KEY, nullptr, true },
        { "an upper-case letter is no shortcut", 0, u'Z', CTRL_KEY, nullptr, false },
        { "a letter without Ctrl", 0, u'z', 0, nullptr, false },
        { "Insert alone", INPUT_EVENT::KEY_INSERT, 0, 0, nullptr, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        COMMAND_RIG commands;
        EVENT key = key_event(c.code, c.character, c.modifiers);
        EXPECT_EQ(handle_client_shortcut(*commands.rig.client, key), c.handled);
        // Compares the whole log, so a command sent twice or a second command beside the right one
        // fails as well.
        EXPECT_EQ(commands.log, c.offer ? OFFERS { c.offer } : OFFERS {});
    }
}

TEST(CLIENT_SHORTCUTS, shift_function_keys_count_back_from_the_newest_entry_and_go_nowhere_past_the_oldest)
{
    COMMAND_RIG commands;
    SCREEN_STATE_LIST* history = commands.rig.client->get_history();
    ASSERT_NE(history, nullptr);
    // Removes whatever showing the screen has put there, so the three names below are the only
    // entries and their indexes are 0 to 2.
    history->clear();
    for (const char* name : { "D_STATE_A", "D_STATE_B", "D_STATE_C" }) {
        history->push(SCREEN_STATE(new SCREEN_STATE_IMP(SYMBOL(name))));
        history->set_position(history->get_count() - 1);
    }
    ASSERT_EQ(history->get_count(), 3);
    struct CASE {
        int function_key;
        bool goes;
        int32_t index;
    };
    // With three entries, Shift+Fn names index 3 - n: F1 gives 2 and F3 gives 0. From F4 on the
    // result would be negative, so no index may be set.
    for (const CASE c : { CASE { 1, true, 2 }, CASE { 3, true, 0 }, CASE { 4, false, 0 }, CASE { 5, false, 0 },
             CASE { 10, false, 0 } }) {
        SCOPED_TRACE(c.function_key);
        EVENT key = key_event(INPUT_EVENT::KEY_F1 + uint32_t(c.function_key - 1), 0, SHIFT_KEY);
        handle_client_shortcut(*commands.rig.client, key);
        // The chosen index comes back on the key event as 'scin'. Its absence, and not some
        // special number, means that there is nowhere to go.
        EXPECT_EQ(key.has(four_char_code("scin")), c.goes);
        if (c.goes) {
            EXPECT_EQ(key.get(four_char_code("scin")).as_long(), c.index);
        }
    }
    for (const char* name : { "D_STATE_A", "D_STATE_B", "D_STATE_C" })
        remove_setting(SYMBOL(name));
}

TEST(CLIENT_FULL_SCREEN, a_failed_switch_warns_and_reopens_in_the_old_mode)
{
    for (const int failures : { 0, 1 }) {
        SCOPED_TRACE(failures);
        COMMAND_RIG commands;
        FAKE_WINDOW* window = commands.rig.window;
        // The rig has already opened the window once. Clearing the list leaves only the openings
        // made by the switch.
        window->opened_flags.clear();
        window->failures_left = failures;
        REPORT_CAPTURE reports;
        EVENT key = key_event(INPUT_EVENT::KEY_RETURN, 0, ALT_KEY);
        EXPECT_TRUE(handle_client_shortcut(*commands.rig.client, key));
        EXPECT_EQ(TQ_WINDOW::is_full_screen(), failures == 0);
        // A switch that works opens the window once. After a failure there is a second opening,
        // without the full-screen flag, so the user is not left without a window.
        ASSERT_EQ(window->opened_flags.size(), size_t(1 + failures));
        EXPECT_EQ(window->opened_flags[0] & (TQ_WINDOW::FULL_SCREEN | TQ_WINDOW::KEEP_SCREEN_CHOICE),
            TQ_WINDOW::FULL_SCREEN | TQ_WINDOW::KEEP_SCREEN_CHOICE);
        if (failures) {
            EXPECT_EQ(window->opened_flags[1] & TQ_WINDOW::FULL_SCREEN, 0u);
            ASSERT_EQ(reports.boxes.size(), 1u);
            EXPECT_EQ(reports.boxes[0].text,
                u"Changing the screen settings failed. Make sure your system supports the settings.");
        }
        // The mode is kept in TQ_WINDOW itself and not in the rig, so it would carry over into the
        // next round and later tests.
        TQ_WINDOW::set_full_screen(false);
    }
}

TEST(CLIENT_FULL_SCREEN, before_a_screen_is_shown_only_beeps)
{
    CLIENT_RIG rig;
    REPORT_CAPTURE reports;
    rig.window->opened_flags.clear();
    set_client_full_screen(*rig.client, true);
    EXPECT_EQ(reports.beeps, 1);
    // With no screen the request must stop before it touches the window: no opening is tried and
    // the mode stays as it was.
    EXPECT_TRUE(rig.window->opened_flags.empty());
    EXPECT_FALSE(TQ_WINDOW::is_full_screen());
}

// [SECTION] Printing

namespace {

// Takes the place of the file dialog. The members are static because choose is installed as a
// plain function and has no object to keep state in; the test fills folder before each run and
// reads extension after it.
struct PRINT_FLOW {
    static inline std::string extension;
    static inline TEMPORARY_FOLDER* folder = nullptr;

    static void choose(SCREEN_CLIENT& client, const EVENT& print, const STRING&, const STRING& wanted, const FILE_NAME&)
    {
        extension.assign(wanted.view().begin(), wanted.view().end());
        // Starts from a copy of the print event, so whatever it carries stays with it, and adds
        // the folder and the file. The client handles it at once, inside this call, so the page is
        // written before the chooser returns.
        EVENT chosen(print);
        chosen.set(four_char_code("sfol"), TYPED_VALUE(FOLDER(STRING((folder->path + "/").c_str()))));
        // Given without an extension. The test later looks for "page.pdf" and the like, so the
        // ending has to be added on the way to the file.
        chosen.set(four_char_code("sfil"), TYPED_VALUE("page"));
        client.handle_event(chosen);
    }
};

} // namespace

// The options dialog's OK answer ('APCF' with the dialog in 'dlog'), the
// file dialog's choice ('PRNT'), then the page; both events reach the
// client as any unhandled event would.
TEST(CLIENT_PRINTING, the_confirmed_choice_then_the_file_then_the_page)
{
    struct CASE {
        int ticked;
        const char* extension;
        const char* file;
        // The lengths are given because these strings contain zero bytes, where a plain literal
        // would end. The two text formats begin with the UTF-16 little-endian byte order mark: 2
        // bytes plus 6 characters of 2 bytes make 14 for "<html>", and 2 plus 7 times 2 make 16
        // for "Squad" and its line end.
        std::string start; // the file's first bytes
    };
    const CASE cases[] = {
        { 0, ".pdf", "page.pdf", "%PDF-" },
        { 1, ".html", "page.html", std::string("\xFF\xFE<\0h\0t\0m\0l\0>\0", 14) },
        { 2, ".txt", "page.txt", std::string("\xFF\xFE" "S\0q\0u\0a\0d\0\r\0\n\0", 16) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.extension);
        TEMPORARY_FOLDER folder;
        PRINT_FLOW::folder = &folder;
        PRINT_FLOW::extension.clear();
        set_print_file_chooser(&PRINT_FLOW::choose);
        REPORT_CAPTURE reports;
        {
            // The rig and the dialog live only in this inner block, so both are gone before the
            // file is read back.
            COMMAND_RIG commands;
            commands.screen->set_global(four_char_code("subt"), TYPED_VALUE("Squad"));
            OPTIONS_DIALOG dialog;
            MENU_ITEM_SOURCE_REF items(make_print_choice_items());
            // Writes the tick on every item, true for one and false for the rest, so the choice
            // ticked by default does not remain beside the wanted one.
            for (int32_t i = 0; i < items->item_count(); ++i)
                items->get_item(i)->set(four_char_code("tick"), TYPED_VALUE(i == c.ticked));
            dialog.set_property(four_char_code("itms"), items->as_value());
            EVENT confirmed(four_char_code("APCF"), 0);
            // As the dialog names itself in its replies.
            confirmed.set(four_char_code("dlog"), TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(&dialog))));
            EXPECT_TRUE(commands.rig.client->handle_event(confirmed));
        }
        // The chooser is set globally, so it is taken out again before the next case and before
        // other tests print.
        set_print_file_chooser(nullptr);
        EXPECT_EQ(PRINT_FLOW::extension, c.extension);
        const std::string bytes = read_whole_file(folder.file(c.file));
        EXPECT_EQ(bytes.substr(0, c.start.size()), c.start);
        EXPECT_TRUE(reports.boxes.empty());
    }
}

TEST(CLIENT_PRINTING, ctrl_p_shows_the_print_choice)
{
    COMMAND_RIG commands;
    if (!get_modal_layer())
        GTEST_SKIP() << "no modal layer on this screen";
    const int32_t before = get_modal_layer_count();
    EVENT key = key_event(0, u'p', CTRL_KEY);
    EXPECT_TRUE(handle_client_shortcut(*commands.rig.client, key));
    EXPECT_EQ(get_modal_layer_count(), before + 1);
}

TEST(CLIENT_PRINTING, the_default_choice_is_the_web_page_and_the_menu_item_needs_a_printable_screen)
{
    MENU_ITEM_SOURCE_REF items(make_print_choice_items());
    // Nothing has been ticked since the items were made, so this reads the choice they start with.
    EXPECT_EQ(print_mode_of_choice(*items), 2u);

    COMMAND_RIG commands;
    for (const auto& [printable, disabled] : { std::pair { 0, true }, std::pair { 1, false } }) {
        commands.screen->set_global(four_char_code("sinp"), TYPED_VALUE(int32_t(printable)));
        MENU_ITEM_SOURCE_REF menu(new MENU_ITEM_SOURCE);
        MENU_ITEM* item = menu->add_item(STRING("Print"), four_char_code("APRN"));
        EVENT update(four_char_code("mupi"), 0);
        update.set(four_char_code("id  "), TYPED_VALUE(four_char_code("APRN")));
        // The event carries a bare pointer to the item, and the handler writes 'disa' straight
        // onto it. The menu must therefore stay alive until the item has been read below. A 'sinp'
        // of 0 disables the item and 1 enables it.
        update.set(four_char_code("item"), TYPED_VALUE(static_cast<const void*>(item)));
        EXPECT_TRUE(handle_client_command(*commands.rig.client, four_char_code("mupi"), update));
        EXPECT_EQ(item->get(four_char_code("disa")).as_bool(), disabled);
    }
    EVENT other(four_char_code("mupi"), 0);
    other.set(four_char_code("id  "), TYPED_VALUE(four_char_code("SAVE")));
    // An update for another menu item is not claimed, so the answer is false and other handlers
    // can still deal with it.
    EXPECT_FALSE(handle_client_command(*commands.rig.client, four_char_code("mupi"), other));
}

// [SECTION] Through the client

// Keys typed into the window reach the client through the screen, which
// leaves them unhandled.
TEST(CLIENT_SHORTCUTS, typed_keys_reach_the_client_through_the_screen)
{
    struct CASE {
        const char* name;
        uint32_t code;
        char16_t character;
        uint8_t modifiers;
        OFFERS sent;
    };
    const CASE cases[] = {
        { "Ctrl+Z undoes", 0, u'z', INPUT_EVENT::CONTROL, { "screen1:UNDO" } },
        { "Ctrl+Shift+Z redoes", 0, u'z', INPUT_EVENT::CONTROL | INPUT_EVENT::SHIFT, { "screen1:REDO" } },
        { "Ctrl+Y redoes", 0, u'y', INPUT_EVENT::CONTROL, { "screen1:REDO" } },
        { "Ctrl+Shift+P is consumed silently", 0, u'p', INPUT_EVENT::CONTROL | INPUT_EVENT::SHIFT, {} },
        { "Shift+Delete cuts", INPUT_EVENT::KEY_DELETE, 0, INPUT_EVENT::SHIFT, { "screen1:CUT " } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        COMMAND_RIG commands;
        REPORT_CAPTURE reports;
        const int32_t layers = get_modal_layer_count();
        // One press is queued as the key, its character and the end of the keystroke. The shortcut
        // must act once on the whole, not once for each part.
        commands.rig.window->queue_key(c.code, c.modifiers);
        commands.rig.window->queue_character(c.character, c.modifiers, INPUT_EVENT::TYPED, true);
        commands.rig.window->end_keystroke();
        for (int i = 0; i < 3; ++i)
            commands.rig.client->tick();
        // The queue must be empty after the ticks; otherwise an expected empty log might only mean
        // that the key had not been read yet.
        EXPECT_EQ(commands.rig.window->get_input_count(), 0);
        EXPECT_EQ(commands.log, c.sent);
        EXPECT_EQ(get_modal_layer_count(), layers) << "no print choice";
        EXPECT_TRUE(reports.boxes.empty());
        EXPECT_EQ(reports.beeps, 0);
    }
}

// A command that the screen carries out without answering (as the editor
// does its undo) still runs once for the key, whether the focus and the
// selection are two widgets, one, or none: the paths from each to the
// client meet at the screen, which the command reaches only once.
TEST(CLIENT_SHORTCUTS, one_key_press_runs_its_command_once_wherever_the_focus_is)
{
    struct CASE {
        const char* what;
        bool focus;
        bool selection;
        bool selection_is_focus;
    };
    const CASE cases[] = {
        { "a focus and another selected widget", true, true, false },
        { "the focus selected too", true, true, true },
        { "a focus alone", true, false, false },
        { "a selected widget alone", false, true, false },
        { "neither", false, false, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        OFFERS log;
        TEST_SCREEN* screen = new TEST_SCREEN(1, &log);
        std::vector<LOGGING_WIDGET*> widgets;
        // Runs when the screen is built, which the settling below brings about, so widgets is
        // filled before it is indexed. The lambda holds references to locals that are declared
        // before the rig.
        screen->build = [&](TEST_SCREEN& built) {
            // Two branches: the widgets stand in containers of their own.
            for (int i = 0; i < 2; ++i) {
                auto* branch = new LOGGING_CONTAINER("branch" + std::to_string(i), log);
                branch->set_rectangle(RECTANGLE(int16_t(10 + 100 * i), 10, 90, 40));
                branch->logged = { four_char_code("UNDO"), four_char_code("SAVE") };
                built.add_child(branch, true, -1);
                const std::string name = "widget" + std::to_string(i);
                LOGGING_WIDGET* widget = place_widget(*branch, name.c_str(), log, RECTANGLE(int16_t(15 + 100 * i), 15, 40, 20),
                    WIDGET::FOCUSABLE | WIDGET::SELECTABLE | WIDGET::NAVIGABLE);
                widget->logged = { four_char_code("UNDO"), four_char_code("SAVE") };
                widgets.push_back(widget);
            }
        };
        screen->logged = { four_char_code("UNDO"), four_char_code("SAVE") };
        CLIENT_RIG rig(screen);
        rig.settle();
        // Widget 0 is the focus where there is one. The selection is the same widget or widget 1
        // in the other branch, so the two routes share nothing below the screen.
        screen->set_focus(c.focus ? widgets[0] : nullptr);
        screen->select_widget(c.selection ? widgets[c.selection_is_focus ? 0 : 1] : nullptr);
        // Setting the focus and the selection may leave entries of their own, so the log is
        // emptied just before the keys.
        log.clear();
        for (const char16_t letter : { u'z', u's' }) {
            rig.window->queue_character(letter, INPUT_EVENT::CONTROL, INPUT_EVENT::TYPED, false);
            rig.window->end_keystroke();
            rig.client->tick();
        }
        // Holds for every row, including the one with neither focus nor selection, where the
        // command still has to reach the screen.
        EXPECT_EQ(std::count(log.begin(), log.end(), "screen1:UNDO"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "screen1:SAVE"), 1);
        // Each widget on the way sees the command once too.
        for (const char* seen : { "widget0:UNDO", "branch0:UNDO", "widget1:UNDO", "branch1:UNDO" })
            EXPECT_LE(std::count(log.begin(), log.end(), seen), 1) << seen;
    }
}

namespace {

// Kinds 1 to 3, each remembered in the history by its kind.
void shortcut_history_factory(SCREEN_FACTORY_CALL& call)
{
    // The first name is a filler, so a kind from 1 to 3 can be used as the index directly. The
    // check below keeps other kinds out of the array and leaves their call unanswered.
    static const char* const names[] = { "", "F_SCREEN_A", "F_SCREEN_B", "F_SCREEN_C" };
    if (call.kind < 1 || call.kind > 3)
        return;
    call.exists = true;
    call.class_name = names[call.kind];
    // Other operations only ask about the kind. They get its name and the word that it exists, but
    // no screen is made for them.
    if (call.operation != SCREEN_FACTORY_CALL::BUILD_FROM_PROPERTIES
        && call.operation != SCREEN_FACTORY_CALL::BUILD_FROM_STREAM)
        return;
    call.screen = new TEST_SCREEN(call.kind);
}

} // namespace

// Three screens shown: Shift+F1 is the newest entry (2), Shift+F3 the
// oldest (0), and Shift+F4 names no entry and leaves the screen alone.
TEST(CLIENT_SHORTCUTS, shift_function_keys_through_the_client_show_history_entries)
{
    set_global_screen_factory(shortcut_history_factory);
    {
        CLIENT_RIG rig;
        for (const uint32_t kind : { 1u, 2u, 3u }) {
            // Each visit is settled before the next one begins, so the history gets one entry per
            // screen, in the order 1, 2, 3.
            EVENT go(four_char_code("GOTO"), four_char_code("scid"), TYPED_VALUE(kind), 0);
            ASSERT_TRUE(rig.client->handle_event(go));
            rig.settle();
        }
        ASSERT_EQ(rig.client->get_history()->get_count(), 3);
        struct CASE {
            int function_key;
            uint32_t shown_kind;
            int32_t position;
        };
        // Each step starts where the one before left.
        for (const CASE c : { CASE { 3, 1, 0 }, CASE { 1, 3, 2 }, CASE { 2, 2, 1 }, CASE { 4, 2, 1 },
                 CASE { 10, 2, 1 } }) {
            SCOPED_TRACE(c.function_key);
            // The entry is 3 - n again, and the kind is one more than its index: F3 shows kind 1
            // at 0, F1 kind 3 at 2 and F2 kind 2 at 1. F4 and F10 name nothing, so kind 2 stays.
            rig.window->queue_key(INPUT_EVENT::KEY_F1 + uint32_t(c.function_key - 1), INPUT_EVENT::SHIFT);
            rig.window->end_keystroke();
            rig.settle();
            rig.settle();
            ASSERT_NE(rig.client->get_current(), nullptr);
            EXPECT_EQ(rig.client->get_current()->get_kind(), c.shown_kind);
            EXPECT_EQ(rig.client->get_history()->get_position(), c.position);
            // Moving through the history must neither add an entry nor cut off the newer ones, or
            // the following steps would count from the wrong end.
            EXPECT_EQ(rig.client->get_history()->get_count(), 3);
        }
    }
    // Reset only after the inner block has destroyed the rig, so the client has the factory for as
    // long as it lives, and later tests do not inherit it.
    set_global_screen_factory(nullptr);
}
