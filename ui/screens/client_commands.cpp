#include "ui/screens/client_commands.h"

#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/error_report.h"
#include "tqos/system/file_name.h"
#include "tqos/system/folder.h"
#include "tqos/system/window.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/table.h"
#include "ui/dialogs/file_select_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/question_dialogs.h"
#include "ui/printing/print_manager.h"
#include "ui/screens/client_commands_hooks.h"
#include "ui/screens/screen.h"
#include "ui/screens/screen_client.h"
#include "ui/screens/screen_state.h"

static constexpr PROPERTY_CODE CODE = four_char_code("code");
static constexpr PROPERTY_CODE CHARACTER = four_char_code("key ");
static constexpr PROPERTY_CODE MODIFIERS = four_char_code("mods");
static constexpr PROPERTY_CODE HISTORY_INDEX = four_char_code("scin");
static constexpr PROPERTY_CODE MODE = four_char_code("mode");
static constexpr PROPERTY_CODE FOLDER_CODE = four_char_code("sfol");
static constexpr PROPERTY_CODE FILE_CODE = four_char_code("sfil");
static constexpr uint32_t GOTO = four_char_code("GOTO");
static constexpr uint32_t PRINT_CHOICE = four_char_code("APRN");
static constexpr uint32_t PRINT_CONFIRMED = four_char_code("APCF");
static constexpr uint32_t PRINT = four_char_code("PRNT");

// [SECTION] Hooks for the dialogs

static PRINT_FILE_CHOOSER print_file_chooser = nullptr;

void set_print_file_chooser(PRINT_FILE_CHOOSER chooser)
{
    print_file_chooser = chooser;
}

// [SECTION] Shortcuts

// A new event with the id and nothing else, to the focus of the screen.
static bool send_command(SCREEN_CLIENT& client, uint32_t id)
{
    SCREEN* screen = client.get_current();
    if (!screen)
        return true;
    EVENT command(id, 0);
    screen->send_to_focus(command);
    return true;
}

uint32_t edit_command_of_key(const EVENT& key)
{
    const uint32_t modifiers = key.get(MODIFIERS).as_unsigned_long();
    const bool shift = (modifiers & INPUT_EVENT::SHIFT) != 0;
    const bool control = (modifiers & INPUT_EVENT::CONTROL) != 0;
    switch (key.get(CODE).as_unsigned_long()) {
    case 0: break;
    case INPUT_EVENT::KEY_INSERT:
        return shift ? four_char_code("PAST") : control ? four_char_code("COPY") : 0;
    case INPUT_EVENT::KEY_DELETE: return shift ? four_char_code("CUT ") : 0;
    default: return 0;
    }
    if (!control)
        return 0;
    switch (key.get(CHARACTER).as_unsigned_long()) {
    case 'a': return four_char_code("ALL ");
    case 'c': return four_char_code("COPY");
    case 'v': return four_char_code("PAST");
    case 'x': return four_char_code("CUT ");
    case 'z': return shift ? 0 : four_char_code("UNDO");
    }
    return 0;
}

static bool go_in_history(SCREEN_CLIENT& client, int32_t index)
{
    EVENT go(GOTO, 0);
    go.set(HISTORY_INDEX, TYPED_VALUE(index));
    return client.goto_screen(go);
}

static bool toggle_full_screen(SCREEN_CLIENT& client)
{
    set_client_full_screen(client, !TQ_WINDOW::is_full_screen());
    return true;
}

bool handle_client_shortcut(SCREEN_CLIENT& client, EVENT& key)
{
    const uint32_t code = key.get(CODE).as_unsigned_long();
    const uint32_t modifiers = key.get(MODIFIERS).as_unsigned_long();
    const bool shift = (modifiers & INPUT_EVENT::SHIFT) != 0;
    const bool control = (modifiers & INPUT_EVENT::CONTROL) != 0;
    const bool alt = (modifiers & INPUT_EVENT::ALT) != 0;
    if (const uint32_t command = edit_command_of_key(key))
        return send_command(client, command);

    switch (code) {
    case INPUT_EVENT::KEY_TAB:
        if (SCREEN* screen = client.get_current(); screen && screen->move_focus(shift, get_root_container(), nullptr, 0))
            screen->mark_focus_for_keyboard();
        return true;
    case INPUT_EVENT::KEY_UP:
    case INPUT_EVENT::KEY_DOWN:
    case INPUT_EVENT::KEY_PAGE_UP:
    case INPUT_EVENT::KEY_PAGE_DOWN:
        if (SCREEN* screen = client.get_current()) {
            // A box being typed in keeps Up, Down, Page Up and Page Down:
            // they neither end the typing nor take the keys elsewhere. Page
            // Up and Page Down left here would be offered to the screen's
            // selected widget next: the row of a record list clicked before
            // the box, which stays selected when a click gives the box the
            // keys, and whose table takes them as a move through the list.
            if (dynamic_cast<EDIT_BOX*>(screen->get_focus_widget()))
                return true;
            // The navigation walks the screen in its order, in which the
            // next widget may stand beside the box, not below it.
            if (code == INPUT_EVENT::KEY_UP || code == INPUT_EVENT::KEY_DOWN)
                return screen->navigate(code == INPUT_EVENT::KEY_UP ? WIDGET::NAVIGATE_UP : WIDGET::NAVIGATE_DOWN);
        }
        break;
    case INPUT_EVENT::KEY_LEFT:
    case INPUT_EVENT::KEY_RIGHT:
        // Sideways within and between navigated widgets once Up or Down has
        // put the navigation somewhere; until then back and forward through
        // the screens.
        if (SCREEN* screen = client.get_current(); screen && screen->get_navigated_widget()) {
            screen->navigate(code == INPUT_EVENT::KEY_LEFT ? WIDGET::NAVIGATE_LEFT : WIDGET::NAVIGATE_RIGHT);
            return true;
        }
        return go_in_history(
            client, code == INPUT_EVENT::KEY_LEFT ? SCREEN_STATE_LIST::BACK : SCREEN_STATE_LIST::FORWARD);
    case INPUT_EVENT::KEY_BACKSPACE: return go_in_history(client, SCREEN_STATE_LIST::BACK);
    case INPUT_EVENT::KEY_RETURN:
        if (alt)
            return toggle_full_screen(client);
        break;
    case INPUT_EVENT::KEY_F1 + 3:
        if (alt)
            return send_command(client, four_char_code("QUIT"));
        break;
    }

    if (code == 0 && control) {
        switch (key.get(CHARACTER).as_unsigned_long()) {
        case 'f': return toggle_full_screen(client);
        case 'p':
            if (!shift) {
                EVENT choice(PRINT_CHOICE, 0);
                handle_client_command(client, PRINT_CHOICE, choice);
            }
            return true;
        case 'q': return send_command(client, four_char_code("QUIT"));
        case 's': return send_command(client, shift ? four_char_code("SAVA") : four_char_code("SAVE"));
        case 'y': return send_command(client, four_char_code("REDO"));
        case 'z': return send_command(client, four_char_code("REDO")); // with Shift: Ctrl+Z is the undo above
        }
    }

    if (shift && code >= INPUT_EVENT::KEY_F1 && code <= INPUT_EVENT::KEY_F1 + 9) {
        // F1 is the newest entry. A key past the history's length would give
        // a negative index, which a 'GOTO' reads as back, forward, first,
        // last or current: it goes nowhere instead.
        const int32_t count = client.get_history() ? client.get_history()->get_count() : 0;
        const int32_t index = count - int32_t(code - (INPUT_EVENT::KEY_F1 - 1));
        if (index < 0)
            return true;
        key.set(HISTORY_INDEX, TYPED_VALUE(index));
        return client.goto_screen(key);
    }
    return false;
}

// [SECTION] Full screen

void set_client_full_screen(SCREEN_CLIENT& client, bool full)
{
    if (TQ_WINDOW::is_full_screen() == full)
        return;
    TQ_WINDOW* window = client.get_window();
    if (!window || !client.get_current()) {
        play_warning_beep();
        return;
    }
    const UI_START_BLOCK& block = client.get_window_parameters();
    const uint32_t kept = (block.flags & ~TQ_WINDOW::FULL_SCREEN) | TQ_WINDOW::KEEP_SCREEN_CHOICE;
    int32_t code = window->open(client.window_settings(kept | (full ? TQ_WINDOW::FULL_SCREEN : 0)));
    if (code == TQ_WINDOW::OK) {
        TQ_WINDOW::set_full_screen(full);
        return;
    }
    STRING message;
    message.assign_translated("Changing the screen settings failed. Make sure your system supports the settings."
                              "<COMMENT: screen_client; error message displayed when user attempts to change the "
                              "screen settings>");
    report_error(/*warning=*/true, &message, NO_ERROR_CODE);
    code = window->open(client.window_settings(kept | (full ? 0 : TQ_WINDOW::FULL_SCREEN)));
    if (code != TQ_WINDOW::OK)
        report_error_text(/*warning=*/false, TQ_WINDOW::get_error_text(code), int16_t(code));
}

// [SECTION] Printing

MENU_ITEM_SOURCE* make_print_choice_items()
{
    auto* items = new MENU_ITEM_SOURCE;
    // One form at a time: the dialog shows the source's items as radio
    // buttons.
    items->set(four_char_code("tkex"), TYPED_VALUE(true));
    items->add_item(STRING("Printer"), 1);
    items->add_item(STRING("Web Page"), 2)->set(four_char_code("tick"), TYPED_VALUE(true));
    items->add_item(STRING("Text File"), 3);
    for (int32_t i = 0; i < items->item_count(); ++i)
        items->get_item(i)->set(four_char_code("tkex"), TYPED_VALUE(true));
    return items;
}

uint32_t print_mode_of_choice(const MENU_ITEM_SOURCE& items)
{
    for (int32_t i = 0; i < items.item_count(); ++i) {
        const MENU_ITEM* item = items.get_item(i);
        if (!item || !item->get(four_char_code("tick")).as_bool())
            continue;
        if (i <= 2)
            return uint32_t(i + 1);
        report_error_text(/*warning=*/true,
            "SCREEN_CLIENT::handle_event: EVENT_PRINT default case reached on destination setting, this will be "
            "printed to text",
            NO_ERROR_CODE);
        return 3;
    }
    return 0;
}

// A global of the current screen, or of the whole program.
static TYPED_VALUE screen_global(const SCREEN* screen, uint32_t name)
{
    if (screen && screen->has_global(name))
        return screen->get_global(name);
    return get_system_globals().get(name);
}

// Whether a printable table with rows is in view on the screen: only such
// a table answers the print event, so without one every form would write
// a page with nothing in it.
static bool shows_printable_table(const CONTAINER* container)
{
    for (int32_t i = 0; container && i < container->child_count(); ++i) {
        const WIDGET* child = container->child_at(i);
        if (!child || !child->is_visible())
            continue;
        if (const auto* table = dynamic_cast<const TABLE*>(child)) {
            if (table->is_printable_now())
                return true;
        } else if (shows_printable_table(dynamic_cast<const CONTAINER*>(child))) {
            return true;
        }
    }
    return false;
}

// The symbol on which the file dialog keeps the folder printed to last.
static const SYMBOL PRINT_FOLDER("print_folder");

// Where the print's file dialog starts: the folder printed to last in this
// run, else the user's home folder. Both are the user's own places; the
// user folder, the last resort, is the program's (its backups and caches).
static FOLDER print_start_folder()
{
    const TYPED_VALUE& kept = PRINT_FOLDER.get_property(four_char_code("savf"));
    if (kept.type_id() == TYPED_VALUE::TYPE_FOLDER) {
        // Unless it has gone since.
        FOLDER last = kept.as_folder();
        if (succeeded(last.set_path(last.get_path())))
            return last;
    }
    FOLDER home;
    if (succeeded(home.go_to_home_folder()))
        return home;
    return FOLDER(SYMBOL("user_folder"));
}

static bool confirm_print_choice(SCREEN_CLIENT& client, EVENT& event)
{
    // A dialog names itself in its replies as a widget.
    const auto* dialog = static_cast<const WIDGET*>(event.get(four_char_code("dlog")).as_pointer());
    TYPED_VALUE items_value;
    if (!dialog || !dialog->get_property(four_char_code("itms"), items_value))
        return true;
    MENU_ITEM* held = MENU_ITEM_SOURCE::from_value(items_value);
    if (!held)
        return true;
    const uint32_t mode = held->has_submenu() ? print_mode_of_choice(*static_cast<MENU_ITEM_SOURCE*>(held)) : 0;
    held->release();
    if (mode == 0)
        return true;

    STRING title = screen_global(client.get_current(), four_char_code("titl")).as_string();
    title.strip_link_markers();
    FILE_NAME name(title);
    name.make_legal();
    if (name.is_empty())
        name = "Untitled";
    EVENT print(PRINT, 0);
    print.set(four_char_code("evtg"), TYPED_VALUE(four_char_code("scrn")));
    print.set(MODE, TYPED_VALUE(mode));
    // Every destination is a file here: the printer's pages are a PDF.
    static const char* const extensions[] = { ".pdf", ".html", ".txt" };
    if (print_file_chooser) {
        print_file_chooser(client, print, STRING("Choose a File"), STRING(extensions[mode - 1]), name);
        return true;
    }
    // Choosing the file sends the print event, with the folder and the name.
    if (FILE_SELECT_DIALOG* dialog = open_file_select_dialog(STRING(), print_start_folder(), name,
            SYMBOL(extensions[mode - 1]), print)) {
        STRING title;
        title.assign_translated("Choose a File");
        dialog->set_property(four_char_code("titl"), TYPED_VALUE(title));
        dialog->set_property(four_char_code("rmbr"), TYPED_VALUE(PRINT_FOLDER));
    }
    return true;
}

// A print that could not be written: the user is told why, and the file
// dialog that sent it, learning of the refusal from the event, stays open
// for another folder or name.
static void refuse_print(EVENT& event, const STRING& failure)
{
    event.set(FILE_SELECT_DIALOG::CHOICE_REFUSED, TYPED_VALUE(true));
    STRING title;
    title.assign_translated("Unable to Print");
    if (!show_ok_dialog(title, failure, four_char_code("NONE")))
        report_error(/*warning=*/true, &failure, NO_ERROR_CODE);
}

static bool print_screen(SCREEN_CLIENT& client, EVENT& event)
{
    const uint32_t mode = event.get(MODE).as_unsigned_long();
    EVENT print(PRINT, 0);
    print.set(MODE, TYPED_VALUE(mode));
    print.set(four_char_code("evfl"), TYPED_VALUE(uint32_t(7)));
    print.set(four_char_code("mask"), TYPED_VALUE(uint32_t(2)));
    print.set(four_char_code("evtg"), TYPED_VALUE(four_char_code("scrn")));
    SCREEN* screen = client.get_current();
    if (!screen)
        return true;
    STRING title = screen_global(screen, four_char_code("subt")).as_string();
    title.strip_link_markers();

    PRINT_MANAGER& manager = get_print_manager();
    FOLDER folder;
    if (event.get(FOLDER_CODE).type_id() == TYPED_VALUE::TYPE_FOLDER)
        folder = event.get(FOLDER_CODE).as_folder();
    const FILE_NAME name(event.get(FILE_CODE).as_string());
    bool written = true;
    switch (mode) {
    case 1: manager.begin_printer_job(folder, name, title); break;
    case 2: written = manager.begin_html_page(folder, name, title); break;
    case 3: written = manager.begin_text_page(folder, name, title); break;
    default:
        report_error_text(/*warning=*/true,
            "SCREEN_CLIENT::handle_event: EVENT_PRINT default case reached on rendering, nothing will be printed",
            NO_ERROR_CODE);
        break;
    }
    screen->send_event_to_target(print);
    switch (mode) {
    case 1: written = manager.end_printer_job() && written; break;
    case 2: written = manager.end_html_page() && written; break;
    case 3: written = manager.end_text_page() && written; break;
    }
    if (!written)
        refuse_print(event, manager.get_failure());
    return true;
}

bool handle_client_command(SCREEN_CLIENT& client, uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("FULL"): return toggle_full_screen(client);
    case four_char_code("mupi"): {
        if (event.get(four_char_code("id  ")).as_unsigned_long() != PRINT_CHOICE)
            return false;
        auto* item = static_cast<MENU_ITEM*>(event.get(four_char_code("item")).as_pointer());
        if (item)
            item->set(four_char_code("disa"),
                TYPED_VALUE(screen_global(client.get_current(), four_char_code("sinp")).as_long() < 1));
        return true;
    }
    case PRINT_CHOICE: {
        if (!shows_printable_table(client.get_current())) {
            STRING title;
            title.assign_translated("Print");
            STRING text;
            text.assign_translated("There is no list on this screen to print.");
            show_ok_dialog(title, text, four_char_code("NONE"));
            return true;
        }
        MENU_ITEM_SOURCE_REF items(make_print_choice_items());
        show_options_dialog(STRING("Print"), STRING("How would you like to print?"), items.get(), PRINT_CONFIRMED,
            four_char_code("canc"));
        return true;
    }
    case PRINT_CONFIRMED: return confirm_print_choice(client, event);
    case PRINT: return print_screen(client, event);
    }
    return false;
}
