/*
 * Runs the editor's top-level screen: it builds the screen menu, switches between pages, stores
 * and restores the menu's folds and ticks, and leads the user through leaving the program.
 * Messages enter through handle_message, which passes them to these tasks and lets SCREEN see
 * those it does not answer itself. The menu is built on 'init', from child pages or else from a
 * list of options, and its address is then published as a global. Leaving takes several messages:
 * 'QUIT' may ask a question, 'SAVE' starts or joins a save, and EVENT_SAVED finishes the exit,
 * with exit_question_pending linking the steps.
 */
#include "database/editor/screens/global_screen.h"

#include "database/code/data_item_list.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_messages.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/system/kernel.h"
#include "tqos/text/string.h"
#include "ui/dialogs/question_dialogs.h"


using namespace widget_property;

namespace {

constexpr uint32_t SHOW_EXCLUSIVELY = four_char_code("shwx");
// On a 'QUIT': the system asks the program to end (a SIGTERM).
constexpr PROPERTY_CODE SYSTEM_REQUEST = four_char_code("sysq");

} // namespace

// [SECTION] The menu state

PROPERTY_VALUE_LIST get_menu_state(const MENU_ITEM_SOURCE& menu)
{
    // Entries are keyed by position, not by item id. A missing item leaves a gap, so a menu whose
    // item 1 is null yields the keys 0 and 2, and the later items keep their own positions.
    PROPERTY_VALUE_LIST state;
    for (int32_t i = 0; i < menu.item_count(); ++i) {
        const MENU_ITEM* item = menu.get_item(i);
        if (!item)
            continue;
        PROPERTY_VALUE_LIST entry;
        entry.set(COLLAPSED, item->get(COLLAPSED));
        entry.set(TICK, item->get(TICK));
        if (item->has_submenu()) {
            // An item can report a submenu without being a MENU_ITEM_SOURCE itself; it then gets
            // an empty list, so ITEMS is present for each item that has a submenu.
            const auto* submenu = dynamic_cast<const MENU_ITEM_SOURCE*>(item);
            entry.set(ITEMS, TYPED_VALUE(submenu ? get_menu_state(*submenu) : PROPERTY_VALUE_LIST()));
        }
        state.set(uint32_t(i), TYPED_VALUE(entry));
    }
    return state;
}

// The counterpart of get_menu_state. It matches by position, so the menu must have its items in
// the same order as when the state was taken. Items without an entry keep their present values,
// and surplus entries are ignored: with three items, an entry under key 4 is never looked up.
void apply_menu_state(MENU_ITEM_SOURCE& menu, const PROPERTY_VALUE_LIST& state)
{
    for (int32_t i = 0; i < menu.item_count(); ++i) {
        MENU_ITEM* item = menu.get_item(i);
        const TYPED_VALUE* entry = state.find(uint32_t(i));
        if (!item || !entry || entry->type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
            continue;
        const PROPERTY_VALUE_LIST& values = entry->as_property_list();
        auto* submenu = dynamic_cast<MENU_ITEM_SOURCE*>(item);
        const TYPED_VALUE* items = values.find(ITEMS);
        if (submenu && items && items->type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
            apply_menu_state(*submenu, items->as_property_list());
        item->set(COLLAPSED, values.get(COLLAPSED));
        item->set(TICK, values.get(TICK));
    }
}

// [SECTION] GLOBAL_SCREEN

GLOBAL_SCREEN::GLOBAL_SCREEN(uint32_t screen_id) : SCREEN(screen_id) { }

GLOBAL_SCREEN::~GLOBAL_SCREEN() = default;

// A case that ends in break lets SCREEN handle the message as well, after the work here; a case
// that returns keeps it from SCREEN.
bool GLOBAL_SCREEN::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("init"):
        if (const KERNEL* kernel = get_kernel())
            set_global(SUBTITLE, TYPED_VALUE(kernel->get_version_text()));
        build_screen_menu();
        break;
    case SHOW_PAGE: return show_sub_screen(event.get(ITEM_ID).as_unsigned_long());
    case four_char_code("QUIT"): return confirm_exit(event);
    case four_char_code("NOEX"): exit_question_pending = false; break;
    case four_char_code("noxt"): exit_question_pending = false; return true;
    case four_char_code("SAVE"): return save_for_exit();
    case DATABASE_EDITOR::EVENT_SAVED: finish_exit_after_save(); break;
    case four_char_code("scst"):
        // The stored state can only be applied once 'init' has built the menu, and the type check
        // skips it when no property list was ever stored.
        if (stored_menu_state.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST && screen_menu)
            apply_menu_state(*screen_menu, stored_menu_state.as_property_list());
        break;
    }
    return SCREEN::handle_message(id, event);
}

bool GLOBAL_SCREEN::is_ready()
{
    ready_state = 2;
    return ready_state == 2;
}

bool GLOBAL_SCREEN::takes_user_input() const
{
    // Input is refused only while the editor is running a pass; without an editor it is accepted.
    const DATABASE_EDITOR* editor = get_database_editor();
    return !(editor && editor->is_running_pass());
}

bool GLOBAL_SCREEN::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == LAYOUT_FILE) {
        get_layout_name(value);
        return true;
    }
    if (code == MENU_STATE) {
        // Reading gives the state of the live menu, not the value last stored. Before a menu
        // exists the property counts as absent.
        if (!screen_menu)
            return false;
        value = TYPED_VALUE(get_menu_state(*screen_menu));
        return true;
    }
    return SCREEN::get_property(code, value);
}

bool GLOBAL_SCREEN::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == MENU_STATE) {
        // The value is only kept here, since the menu may not be built yet; it reaches the items
        // on 'scst'.
        stored_menu_state = value;
        return true;
    }
    return SCREEN::set_property(code, value);
}

bool GLOBAL_SCREEN::get_sub_options(SUB_OPTIONS&)
{
    return false;
}

bool GLOBAL_SCREEN::show_sub_screen(uint32_t page_id)
{
    if (WIDGET* page = find_child(page_id)) {
        page->send_event(SHOW_EXCLUSIVELY, 0);
        TYPED_VALUE subtitle;
        if (page->get_property(SUBTITLE, subtitle))
            set_global(SUBTITLE, subtitle);
        set_global(CURRENT_PAGE, TYPED_VALUE(page_id));
    }
    // The id is remembered even if no such child was found. If this happens before 'init',
    // build_screen_menu finds a nonzero id and does not fall back to FIRST_PAGE.
    current_sub_screen = page_id;
    return true;
}

static void set_items_disabled(MENU_ITEM_SOURCE& menu, bool disabled)
{
    for (int32_t i = 0; i < menu.item_count(); ++i) {
        MENU_ITEM* item = menu.get_item(i);
        if (!item)
            continue;
        // The item that opens a submenu gets the flag too, before the recursion reaches the items
        // inside it.
        item->set(DISABLED, TYPED_VALUE(disabled));
        if (auto* submenu = dynamic_cast<MENU_ITEM_SOURCE*>(item))
            set_items_disabled(*submenu, disabled);
    }
}

void GLOBAL_SCREEN::update_screen_menu(bool enabled)
{
    if (screen_menu)
        set_items_disabled(*screen_menu, !enabled);
}

bool GLOBAL_SCREEN::confirm_exit(const EVENT& quit)
{
    const DATABASE_EDITOR* editor = get_database_editor();
    const bool modified = editor && editor->is_modified();
    // A system request skips the question only when nothing would be lost; with unsaved changes
    // the user is still asked.
    if (!modified && quit.get(SYSTEM_REQUEST).as_bool()) {
        send_event(four_char_code("EXIT"), 0);
        return true;
    }
    if (modified) {
        show_yes_no_cancel_dialog(translated_text("Exit Editor - Unsaved Changes"),
            translated_text("Do you wish to save before leaving the editor?"), four_char_code("SAVE"),
            four_char_code("EXIT"), four_char_code("NOEX"));
        // Only the question about unsaved changes sets this flag. The plain one below involves no
        // save, so EVENT_SAVED has nothing to finish for it.
        exit_question_pending = true;
        return true;
    }
    ask_question(translated_text("Exit Editor?"), translated_text("Are you sure you want to exit?"),
        four_char_code("EXIT"), four_char_code("NOEX"));
    return true;
}

// Returns true when the editor is busy and the user has been told so; the caller must then give up
// its action. No editor counts as not busy.
bool GLOBAL_SCREEN::refuse_while_busy()
{
    const DATABASE_EDITOR* editor = get_database_editor();
    if (!editor || editor->is_idle())
        return false;
    if (editor->is_loading())
        show_editor_message("Please Wait", "A database is being loaded. Please try again once it has loaded.", nullptr);
    else
        show_editor_message("Please Wait", "The database is being saved. Please try again once it has been saved.",
            nullptr);
    return true;
}

bool GLOBAL_SCREEN::save_for_exit()
{
    DATABASE_EDITOR* editor = get_database_editor();
    if (!editor || !editor->is_loaded()) {
        // The exit is called off here, so that a later, unrelated save does not end the program.
        exit_question_pending = false;
        return false;
    }
    // Nothing can change the database on this screen: the save under way
    // writes it all, and its 'dbsv' ends the program.
    if (editor->is_saving())
        return true;
    if (refuse_while_busy()) {
        exit_question_pending = false;
        return false;
    }
    return editor->start_save();
}

void GLOBAL_SCREEN::finish_exit_after_save()
{
    // With no exit pending this was an ordinary save, and the editor stays open.
    if (!exit_question_pending)
        return;
    const DATABASE_EDITOR* editor = get_database_editor();
    // A save asked during the one that ended runs now: the program waits
    // for its end.
    if (editor && editor->is_saving())
        return;
    // Cleared before the result is checked, so after a failed save the next successful one does
    // not close the editor by itself.
    exit_question_pending = false;
    // A failed save has told the user which file failed; the edits and
    // their history stay, and so does the program.
    if (!editor || !editor->did_last_save_succeed())
        return;
    EVENT leave(four_char_code("EXIT"), 0);
    handle_event(leave);
}

// [SECTION] Building the screen menu

void GLOBAL_SCREEN::build_screen_menu()
{
    const uint32_t pages_id = get_property_value(PAGE_CONTAINER).as_unsigned_long();
    CONTAINER* pages = nullptr;
    // PAGE_CONTAINER selects the source of the menu: the screen's own children, a named container,
    // or the options if the id is 0 or no such container is found.
    if (pages_id == THE_SCREEN_ITSELF)
        pages = this;
    else if (pages_id != 0)
        pages = find_child_container(pages_id);
    if (pages) {
        // Zero means no page has been chosen yet; a page chosen earlier is kept. This must be
        // settled before the pages are walked, because the id decides which one is shown and
        // ticked.
        if (current_sub_screen == 0)
            current_sub_screen = get_property_value(FIRST_PAGE).as_unsigned_long();
        build_menu_from_pages(*pages);
    } else {
        build_menu_from_options();
    }
    // The global holds a bare address while screen_menu holds the menu itself, so it has to be set
    // again whenever the menu is replaced.
    if (screen_menu)
        set_global(SCREEN_MENU, TYPED_VALUE(static_cast<const void*>(screen_menu.get())));
}

bool GLOBAL_SCREEN::build_menu_from_pages(CONTAINER& pages)
{
    screen_menu = MENU_ITEM_SOURCE_REF(new MENU_ITEM_SOURCE);
    // A single page is not worth a menu.
    if (pages.child_count() <= 1)
        return true;
    for (int32_t i = 0; i < pages.child_count(); ++i) {
        WIDGET* page = pages.child_at(i);
        if (!page)
            continue;
        const uint32_t page_id = page->get_id();
        const STRING title = page->get_property_value(TITLE).as_string();
        const bool current = page_id == current_sub_screen;
        auto* panel = dynamic_cast<EDITOR_PANEL*>(page);
        if (panel && panel->has_several_pages()) {
            MENU_ITEM_SOURCE* submenu = screen_menu->add_submenu(title, page_id);
            submenu->set(COLLAPSED, TYPED_VALUE(true));
            // Its pages are listed before it is shown: showing a page for
            // the first time starts it on its first page, the others
            // hidden, and a hidden page is one the skin does not offer.
            panel->build_page_menu(screen_menu.get(), submenu);
            current ? page->show() : page->hide();
            // A panel may have listed no pages, so item 0 exists only after this check. The first
            // entry is ticked because the panel starts on its first page.
            if (submenu->item_count() > 0) {
                submenu->set(PAGE_SELECTED, TYPED_VALUE(page_id));
                if (current)
                    submenu->get_item(0)->set(TICK, TYPED_VALUE(true));
            }
            continue;
        }
        current ? page->show() : page->hide();
        MENU_ITEM* item = screen_menu->add_item(title, page_id);
        item->set(SELECT_EVENT, TYPED_VALUE(SHOW_PAGE));
        if (current) {
            item->set(TICK, TYPED_VALUE(true));
            page->send_event(SHOW_EXCLUSIVELY, 0);
        }
    }
    return true;
}

void GLOBAL_SCREEN::build_menu_from_options()
{
    SUB_OPTIONS options;
    // Without options the method leaves screen_menu and current_sub_screen as they were.
    if (!get_sub_options(options))
        return;
    // get_current gives a position in the list, while current_sub_screen holds an id. If position
    // 2 is current and its option has id 7, then 7 is stored, and the loop below ticks the item
    // with id 7.
    if (const OPTION* selected = options.get_or_create_option(options.get_current()))
        current_sub_screen = uint32_t(selected->id);
    screen_menu = MENU_ITEM_SOURCE_REF(new MENU_ITEM_SOURCE);
    for (int32_t i = 0; i < options.get_count(); ++i) {
        const OPTION* option = options.get_or_create_option(i);
        if (!option)
            continue;
        MENU_ITEM* item = screen_menu->add_item(option->text, uint32_t(option->id));
        item->set(DISABLED, TYPED_VALUE(option->enabled == 0));
        item->set(TICK, TYPED_VALUE(uint32_t(option->id) == current_sub_screen));
    }
}
