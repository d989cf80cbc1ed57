/*
 * Walks a tree of menu entries in two side-by-side columns, each an ACTION_MENU child fed from a
 * MENU_ITEM_SOURCE. The columns report row changes as 'misl' and chosen rows as 'micl';
 * handle_message turns the first into a preview of the sub-menu and the second into entering it or
 * choosing the entry. focus_right says which column is active, and history keeps the levels that
 * have scrolled off to the left, so go_back can restore them. 'init' takes over the screen's
 * navigation after saving the earlier widget's state; closing, choosing or 'kill' runs
 * detach_from_screen to hand it back.
 */
#include "ui/controls/action_panel.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "ui/controls/action_menu.h"
#include "ui/screens/screen.h"

#include <algorithm>

static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE EXTRA_ITEMS = four_char_code("exti");
static constexpr PROPERTY_CODE ITEM = four_char_code("item");
static constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
static constexpr PROPERTY_CODE AUTO_SELECT_TICK = four_char_code("asti");
static constexpr PROPERTY_CODE SHOW_TICKS = four_char_code("shti");
static constexpr PROPERTY_CODE SHOW_BACK_ARROW = four_char_code("shla");
static constexpr PROPERTY_CODE SELECT_INDEX = four_char_code("seli");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE TITLE = four_char_code("titl");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE TARGET = four_char_code("targ");
static constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
static constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");
static constexpr PROPERTY_CODE LINKED_SUBMENU = four_char_code("lksm");
static constexpr PROPERTY_CODE DONT_CLOSE = four_char_code("dcos");
static constexpr PROPERTY_CODE KEY = four_char_code("key ");
static constexpr PROPERTY_CODE FROM_MENU = four_char_code("sfmd");
static constexpr PROPERTY_CODE OBJECT = four_char_code("objt");
static constexpr PROPERTY_CODE ACTION = four_char_code("acte");
static constexpr PROPERTY_CODE BUTTON = four_char_code("nvBT");
static constexpr uint32_t CANCEL = four_char_code("cncm");
static constexpr uint32_t CHOOSE_SUBMENU = four_char_code("slsm");

static MENU_ITEM* entry_of(EVENT& event)
{
    const TYPED_VALUE* item = event.find(ITEM);
    return item ? MENU_ITEM::from_pointer_value(*item) : nullptr;
}

// Copies a flag down to a sub-menu unless the sub-menu already has a value for it. Presence is
// what counts, so a sub-menu that sets the flag to false keeps false. The copy stays in the
// sub-menu, so a later pass from another parent does not change it.
static void pass_flag(const MENU_ITEM_SOURCE& from, MENU_ITEM_SOURCE& to, PROPERTY_CODE code)
{
    const TYPED_VALUE* value = from.find(code);
    if (value && !to.find(code))
        to.set(code, *value);
}

// [SECTION] Construction

ACTION_PANEL::ACTION_PANEL()
    : root_source(new MENU_ITEM_SOURCE)
    , left_source(new MENU_ITEM_SOURCE)
    , right_source(new MENU_ITEM_SOURCE)
{
    set_flags(0x20000000, true);
    set_property(four_char_code("nvCH"), TYPED_VALUE(true));
    select_event.set_event(four_char_code("itsl"));
    if (EVENT* event = select_event.get_event())
        event->set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_THIS));
    // Both menus get the same two event codes, so a handler cannot tell from the code which column
    // sent it; focus_right decides that. The list is reused for the right menu with the alignment
    // added, while the left one starts with the menu's default.
    PROPERTY_VALUE_LIST properties;
    properties.set(EVENT_LINK::SELECT, TYPED_VALUE(four_char_code("misl")));
    properties.set(EVENT_LINK::CLICK, TYPED_VALUE(four_char_code("micl")));
    left_menu = dynamic_cast<ACTION_MENU*>(create_child(&ACTION_MENU::class_info(), properties));
    properties.set(ALIGNMENT, TYPED_VALUE(int32_t(8)));
    right_menu = dynamic_cast<ACTION_MENU*>(create_child(&ACTION_MENU::class_info(), properties));
}

// The panel registered itself as a dependent of both widgets in attach_to_screen. If
// detach_from_screen has already run, the pointers are null and nothing is left to undo.
ACTION_PANEL::~ACTION_PANEL()
{
    if (previous_panel)
        previous_panel->remove_dependent(this);
    if (navigated_widget)
        navigated_widget->remove_dependent(this);
}

const PERSISTENT_CLASS_INFO& ACTION_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<ACTION_PANEL>::instance(four_char_code("xbap"), four_char_code("widg"), "XBOX_ACTION_PANEL");
}

// [SECTION] The screen

void ACTION_PANEL::attach_to_screen()
{
    SCREEN* screen = get_current_screen();
    if (!screen)
        return;
    // The state is read before the panel takes the navigation: losing it
    // makes a table or a text forget its navigated row or link.
    navigated_widget = screen->get_navigated_widget();
    if (navigated_widget) {
        saved_navigation_state = TYPED_VALUE();
        navigated_widget->get_navigation_state(saved_navigation_state);
        navigated_widget->add_dependent(this);
    }
    // The panel that was active before is remembered so that panels can nest: detaching puts it
    // back. It is watched as a dependent because it may go away first, which 'dpdl' reports.
    previous_panel = screen->get_action_panel();
    if (previous_panel)
        previous_panel->add_dependent(this);
    screen->set_action_panel(this);
    // Sent once the screen already knows this panel as its action panel, but before the panel
    // takes the navigation.
    EVENT attached(four_char_code("xaps"), 0);
    screen->handle_event(attached);
    screen->set_navigated_widget(this);
}

// May run more than once for one panel, for example from choose_item and again on 'kill'. Each
// pointer is cleared when it is used, so a second call finds both null and leaves the screen
// alone.
void ACTION_PANEL::detach_from_screen()
{
    SCREEN* screen = get_current_screen();
    if (previous_panel) {
        previous_panel->remove_dependent(this);
        // The earlier panel is put back only while this one is still the active one; a panel
        // opened on top since then keeps its place.
        if (screen && screen->get_action_panel() == this)
            screen->set_action_panel(previous_panel);
        previous_panel = nullptr;
    }
    if (!navigated_widget)
        return;
    WIDGET* earlier = navigated_widget;
    navigated_widget = nullptr;
    earlier->remove_dependent(this);
    // Only while the panel still holds the navigation: when it has moved on
    // since, that is where it stays.
    if (!screen || screen->get_navigated_widget() != this)
        return;
    earlier->set_navigation_state(saved_navigation_state);
    screen->set_navigated_widget(earlier);
}

// [SECTION] Columns

void ACTION_PANEL::update_menu_states()
{
    // One column is enabled at a time, following focus_right. Call this after changing focus_right
    // or has_submenus, since the menus hold their own copies of these states.
    if (left_menu)
        left_menu->set_property(DISABLED, TYPED_VALUE(focus_right));
    if (right_menu) {
        right_menu->set_property(DISABLED, TYPED_VALUE(!focus_right));
        right_menu->set_property(HIDDEN, TYPED_VALUE(!has_submenus));
    }
}

// An entry with children is itself the source of its sub-menu. Otherwise its 'lksm' value names a
// global that must hold a pointer to an item with children. Returns null when neither leads to a
// sub-menu.
MENU_ITEM_SOURCE* ACTION_PANEL::submenu_of(const MENU_ITEM& entry) const
{
    if (entry.has_submenu())
        return static_cast<MENU_ITEM_SOURCE*>(const_cast<MENU_ITEM*>(&entry));
    const TYPED_VALUE* link = entry.find(LINKED_SUBMENU);
    TYPED_VALUE global;
    if (!link || !get_global(link->as_unsigned_long(), global) || global.type_id() != TYPED_VALUE::TYPE_POINTER)
        return nullptr;
    MENU_ITEM* item = static_cast<MENU_ITEM*>(global.as_pointer());
    return item && item->has_submenu() ? static_cast<MENU_ITEM_SOURCE*>(item) : nullptr;
}

// A weaker test than submenu_of: a link counts even when its global is unset or has no children.
// So callers must still check submenu_of for null, and clicking a row with such a link does
// nothing instead of choosing it.
bool ACTION_PANEL::leads_to_submenu(const MENU_ITEM& entry) const
{
    return entry.has_submenu() || entry.find(LINKED_SUBMENU) != nullptr;
}

void ACTION_PANEL::rebuild()
{
    if (!root_source || !left_menu || !right_menu)
        return;
    // One entry with a sub-menu at the root is enough to show the second column, so the scan stops
    // at the first. The result also picks the left menu's alignment: 4 beside a second column, 3
    // when it stands alone.
    has_submenus = false;
    for (int32_t i = 0; i < root_source->item_count() && !has_submenus; ++i)
        has_submenus = leads_to_submenu(*root_source->get_item(i));
    focus_right = false;
    left_menu->set_property(ALIGNMENT, TYPED_VALUE(int32_t(has_submenus ? 4 : 3)));
    update_menu_states();
    // The source, the flags and the menu states are settled before the items are handed over,
    // because a select event raised by the new rows would run preview_submenu, which reads them.
    left_source = root_source;
    left_menu->set_property(SHOW_BACK_ARROW, TYPED_VALUE(false));
    left_menu->set_property(ITEMS, left_source->as_value());
}

// Fills the right column with the sub-menu of the row now current on the left, without moving the
// focus there.
void ACTION_PANEL::preview_submenu(MENU_ITEM* entry)
{
    // Row changes in the right column arrive here too. The focus_right test keeps them from
    // replacing the very list the user is moving through.
    if (!entry || !has_submenus || focus_right || !left_source || left_source->item_count() == 0 || !right_menu)
        return;
    if (!leads_to_submenu(*entry)) {
        right_menu->set_property(HIDDEN, TYPED_VALUE(true));
        return;
    }
    // A sub-menu that cannot be resolved or is empty leaves the right column as it was, whereas a
    // plain row hides it.
    MENU_ITEM_SOURCE* submenu = submenu_of(*entry);
    if (!submenu || submenu->item_count() == 0)
        return;
    pass_flag(*left_source, *submenu, SHOW_TICKS);
    pass_flag(*left_source, *submenu, AUTO_SELECT_TICK);
    right_source = submenu;
    right_menu->set_property(ITEMS, right_source->as_value());
    right_menu->set_property(HIDDEN, TYPED_VALUE(false));
    if (const TYPED_VALUE* text = entry->find(TEXT))
        right_menu->set_property(TITLE, *text);
}

void ACTION_PANEL::on_item_clicked(MENU_ITEM* entry)
{
    if (!entry)
        return;
    if (leads_to_submenu(*entry))
        enter_submenu(entry);
    else
        choose_item(entry);
}

// From the left column only the focus moves right. From the right column both columns shift one
// level: with A on the left and B on the right, entering C from B saves A in history and shows B
// and C, with the focus still on the right.
void ACTION_PANEL::enter_submenu(MENU_ITEM* entry)
{
    if (!entry || !left_menu || !right_menu)
        return;
    // Held by reference because the column sources are reassigned below while the sub-menu is
    // still needed.
    MENU_ITEM_SOURCE_REF submenu = submenu_of(*entry);
    if (!submenu || submenu->item_count() == 0)
        return;
    MENU_ITEM_SOURCE* focused = focus_right ? right_source.get() : left_source.get();
    if (focused) {
        pass_flag(*focused, *submenu, SHOW_TICKS);
        pass_flag(*focused, *submenu, AUTO_SELECT_TICK);
    }
    if (focus_right) {
        // A full history keeps the columns where they are: dropping the
        // oldest level would leave no way back to the root.
        if (int32_t(history.size()) >= MAX_HISTORY)
            return;
        auto level = std::make_unique<ACTION_MENU_SOURCE>();
        level->saved_index = left_menu->get_current_index();
        level->source = left_source;
        history.push_back(std::move(level));
        // Must be read before the right menu gets its new items. It is then set on the left menu,
        // so the row just entered stays current in its list after the shift.
        const int32_t entered = right_menu->get_current_index();
        left_source = right_source;
        right_source = submenu;
        left_menu->set_property(SHOW_BACK_ARROW, TYPED_VALUE(true));
        left_menu->set_property(ITEMS, left_source->as_value());
        left_menu->set_property(SELECT_INDEX, TYPED_VALUE(entered));
        right_menu->set_property(ITEMS, right_source->as_value());
        return;
    }
    // Set before the items change, so a select event from the new rows is ignored by
    // preview_submenu.
    focus_right = true;
    update_menu_states();
    right_source = submenu;
    right_menu->set_property(ITEMS, right_source->as_value());
}

// Works in two steps. With B and C shown, A in history and the focus on C, the first call only
// moves the focus to B; the second shows A and B again. A third finds the history empty and does
// nothing.
void ACTION_PANEL::go_back()
{
    if (focus_right) {
        focus_right = false;
        update_menu_states();
        return;
    }
    if (history.empty() || !left_menu || !right_menu)
        return;
    std::unique_ptr<ACTION_MENU_SOURCE> level = std::move(history.back());
    history.pop_back();
    right_source = left_source;
    left_source = level->source;
    // Tested after the pop, so the arrow goes away once the root level is back on the left.
    left_menu->set_property(SHOW_BACK_ARROW, TYPED_VALUE(!history.empty()));
    left_menu->set_property(ITEMS, left_source->as_value());
    // The saved index refers to the restored list, so it can only be applied after the items. The
    // right menu is filled last, from whatever right_source is by then, as a preview may have
    // replaced it.
    left_menu->set_property(SELECT_INDEX, TYPED_VALUE(level->saved_index));
    right_menu->set_property(ITEMS, right_source->as_value());
}

// [SECTION] Choosing and closing

MENU_ITEM_SOURCE* ACTION_PANEL::find_item_root(const MENU_ITEM& entry) const
{
    // Climbs from the focused column to the outermost source that still contains the one below it.
    // With A in history and B and C shown, an entry of C gives A. A linked sub-menu that is not an
    // item of its parent breaks the chain: null if that is between the two columns, otherwise the
    // last source reached.
    MENU_ITEM_SOURCE* root = nullptr;
    if (focus_right) {
        if (!right_source || right_source->index_of_item(&entry) < 0 || !left_source
            || left_source->index_of_item(right_source.get()) < 0)
            return nullptr;
        root = left_source.get();
    } else {
        if (!left_source || left_source->index_of_item(&entry) < 0)
            return nullptr;
        root = left_source.get();
    }
    // Newest level first, since the last one pushed is the parent of the left column.
    for (auto level = history.rbegin(); level != history.rend(); ++level) {
        MENU_ITEM_SOURCE* outer = (*level)->source.get();
        if (!outer || outer->index_of_item(root) < 0)
            break;
        root = outer;
    }
    return root;
}

void ACTION_PANEL::choose_item(MENU_ITEM* entry)
{
    // The entry and this panel may both go with the host; hold the entry.
    MENU_ITEM_REF held = entry;
    const bool closes = !entry->get_bool(DONT_CLOSE);
    // Done before the event goes out, so whoever handles it can move the navigation or open
    // another panel without this one undoing that afterwards.
    if (closes)
        detach_from_screen();
    // An entry with its own click event replaces the panel's select event entirely, and the target
    // is not sent the choice.
    const TYPED_VALUE* own_click = entry->find(EVENT_LINK::CLICK);
    if (own_click && own_click->type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
        EVENT clicked(own_click->as_property_list(), 0);
        send_event_to_target(clicked);
    } else if (const EVENT* configured = select_event.get_event()) {
        // Works on a copy, so the path properties of one choice do not linger in the configured
        // event.
        EVENT chosen(*configured);
        if (MENU_ITEM_SOURCE* root = find_item_root(*entry)) {
            PROPERTY_VALUE_LIST path;
            root->collect_path_properties(entry, path);
            chosen.merge(path);
            chosen.read_id();
        }
        // Set after the merge, so properties collected along the path cannot override the entry
        // that was chosen.
        chosen.set(SELECTION, TYPED_VALUE(entry->get_item_id()));
        chosen.set(ITEM, entry->as_value());
        if (target) {
            target->handle_event(chosen);
            EVENT note(four_char_code("mits"), 0);
            note.set(SELECTION, TYPED_VALUE(entry->get_item_id()));
            note.set(ITEM, entry->as_value());
            // Checked again because handling the first event may have cleared or changed the
            // target.
            if (target)
                target->handle_event(note);
        } else if (SCREEN* screen = get_current_screen()) {
            screen->send_event_to_target(chosen);
        } else {
            send_event_to_target(chosen);
        }
    }
    if (closes) {
        // Passes false because the panel has already detached above. A target that is still set
        // gets 'mcan' here too, after a choice as well as after a cancel.
        close(false);
        return;
    }
    ACTION_MENU* focused = get_focused_menu();
    const int32_t index = focused ? focused->get_current_index() : -1;
    rebuild();
    focused = get_focused_menu();
    if (focused && index != -1)
        focused->set_property(SELECT_INDEX, TYPED_VALUE(index));
}

void ACTION_PANEL::close(bool detach)
{
    if (target) {
        // Cleared before the event is sent, so a handler that closes the panel again does not get
        // a second 'mcan'.
        WIDGET* told = target;
        target = nullptr;
        EVENT cancelled(four_char_code("mcan"), 0);
        cancelled.set(FROM_MENU, TYPED_VALUE(true));
        told->handle_event(cancelled);
    }
    if (detach)
        detach_from_screen();
    // The whole host container is removed, not just this panel, so members should not be used
    // after this.
    if (CONTAINER* host = get_parent())
        host->remove_from_parent();
}

// [SECTION] Messages and navigation

void ACTION_PANEL::place_menus()
{
    // Each menu centres its box on its own rectangle; both share the
    // panel's, so they meet at its centre line.
    RECTANGLE area;
    get_rectangle(area);
    for (ACTION_MENU* menu : { left_menu, right_menu })
        if (menu)
            menu->set_rectangle(area);
}

bool ACTION_PANEL::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("micl"): on_item_clicked(entry_of(event)); return true;
    case four_char_code("misl"): preview_submenu(entry_of(event)); return true;
    case four_char_code("kill"): detach_from_screen(); return CONTAINER::handle_message(id, event);
    case four_char_code("dpdl"): {
        // A watched widget is going away. Forgetting it here keeps detach_from_screen and the
        // destructor from calling into it later.
        const TYPED_VALUE* gone = event.find(TARGET);
        WIDGET* widget = gone ? static_cast<WIDGET*>(const_cast<void*>(gone->as_pointer())) : nullptr;
        if (widget && widget == navigated_widget)
            navigated_widget = nullptr;
        else if (widget && widget == previous_panel)
            previous_panel = nullptr;
        return true;
    }
    case four_char_code("init"): attach_to_screen(); return CONTAINER::handle_message(id, event);
    case four_char_code("layo"): place_menus(); return CONTAINER::handle_message(id, event);
    case four_char_code("keyp"): {
        // The whole character is compared: a character outside ASCII whose
        // low byte happens to be one of the button letters is typed as usual.
        const uint32_t key = event.get(KEY).as_unsigned_long() & 0xFFFF;
        static const char16_t buttons[] = u"cfghimnprtuvxyz";
        for (const char16_t* button = buttons; *button; ++button)
            if (key == *button)
                return true;
        break;
    }
    }
    return CONTAINER::handle_message(id, event);
}

void ACTION_PANEL::navigate_within(int32_t direction)
{
    ACTION_MENU* focused = get_focused_menu();
    switch (direction) {
    case UP_DIRECTION:
    case DOWN_DIRECTION:
        if (focused)
            focused->navigate_within(direction);
        return;
    // Back is handled by the panel itself, because it may change the focus or both columns, which
    // a single menu cannot do.
    case BACK_DIRECTION: go_back(); return;
    case ENTER_DIRECTION:
        if (focused) {
            // Enter goes through the focused menu instead of calling enter_submenu, as the menu
            // knows its current row. A row it chooses comes back as a click event and reaches
            // on_item_clicked.
            PROPERTY_VALUE_LIST action;
            action.set(ACTION, TYPED_VALUE(CHOOSE_SUBMENU));
            focused->do_navigation_action(action);
        }
        return;
    }
}

bool ACTION_PANEL::add_navigation_actions(TYPED_LIST& actions)
{
    PROPERTY_VALUE_LIST action;
    action.set(ACTION, TYPED_VALUE(CANCEL));
    // Converted to WIDGET first, because a void pointer loses its type and must be cast back to
    // the same class it was made from.
    action.set(OBJECT, TYPED_VALUE(static_cast<const void*>(static_cast<const WIDGET*>(this))));
    action.set(BUTTON, TYPED_VALUE(four_char_code("xRDa")));
    actions.add_value(TYPED_VALUE(action));
    if (ACTION_MENU* focused = get_focused_menu())
        focused->add_navigation_actions(actions);
    return true;
}

// Handles cancel alone and returns false for other actions, including those the focused menu added
// to the list.
bool ACTION_PANEL::do_navigation_action(const PROPERTY_VALUE_LIST& action)
{
    if (action.get(ACTION).as_unsigned_long() != CANCEL)
        return false;
    close(true);
    return true;
}

// [SECTION] Properties

bool ACTION_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case ITEMS: value = root_source->as_value(); return true;
    case EVENT_LINK::SELECT: return select_event.get_property(code, value);
    case EXTRA_ITEMS: {
        // Both menus are given the same extra items in set_property, so either can answer.
        const ACTION_MENU* menu = left_menu ? left_menu : right_menu;
        return menu && menu->get_property(code, value);
    }
    case SELECT_INDEX:
    case SELECTION: {
        const ACTION_MENU* menu = get_focused_menu();
        return menu && menu->get_property(code, value);
    }
    }
    return CONTAINER::get_property(code, value);
}

bool ACTION_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case ITEMS: {
        // The reference that comes with the item is released below, after root_source has taken
        // hold of it. An item without children leaves the root unchanged, though the columns are
        // still rebuilt.
        MENU_ITEM* item = MENU_ITEM_SOURCE::from_value(value);
        if (item && item->has_submenu())
            root_source = static_cast<MENU_ITEM_SOURCE*>(item);
        if (item)
            item->release();
        rebuild();
        return true;
    }
    case EVENT_LINK::SELECT: select_event.set_property(code, value); return true;
    case SELECT_INDEX:
    case SELECTION:
        if (ACTION_MENU* menu = get_focused_menu())
            menu->set_property(code, value);
        return true;
    case TARGET: target = static_cast<WIDGET*>(const_cast<void*>(value.as_pointer())); return true;
    // Goes to the left column only; the right one takes its title from the previewed entry's text.
    case TITLE:
        if (left_menu)
            left_menu->set_property(code, value);
        return true;
    case SHOW_TICKS:
    case AUTO_SELECT_TICK:
    case EXTRA_ITEMS:
        for (ACTION_MENU* menu : { left_menu, right_menu })
            if (menu)
                menu->set_property(code, value);
        return true;
    case four_char_code("evtf"):
    // Breaks instead of returning, so these two reach the container as well as the select event.
    case four_char_code("evtg"): select_event.set_property(code, value); break;
    }
    return CONTAINER::set_property(code, value);
}
