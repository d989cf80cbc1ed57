#include "ui/screens/screen.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/process_message.h"
#include "tqos/system/window.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/dialogs/dialog.h"
#include "ui/screens/next_widget_finder.h"
#include "ui/screens/screen_client.h"
#include "ui/skin/skin.h"
#include "ui/widgets/group_box.h"

#include <algorithm>

static SCREEN* current_screen = nullptr;
static CONTAINER* root_container = nullptr;
static uint32_t next_serial = 0;

static constexpr uint32_t ROOT_ID = four_char_code("root");
static constexpr uint32_t PANELS_ID = four_char_code("pnls");
static constexpr uint32_t SCREEN_AREA_ID = four_char_code("scca");
static constexpr uint32_t MODAL_LAYER_ID = four_char_code("modl");
static constexpr uint32_t SCREEN_ID = four_char_code("scrn");
static constexpr uint32_t SCREEN_KIND = four_char_code("scid");
static constexpr uint32_t GLOBALS_EVENT = four_char_code("updg");
static constexpr uint32_t ALL_GLOBALS = four_char_code("allg");
static constexpr uint32_t LAYOUT_FILE = four_char_code("file");
static constexpr uint32_t GOTO = four_char_code("GOTO");
static constexpr uint32_t HISTORY_INDEX = four_char_code("scin");
static constexpr uint32_t TRUNCATE = four_char_code("clli");
static constexpr uint32_t ID = four_char_code("id  ");

SCREEN* get_current_screen()
{
    return current_screen;
}

void set_current_screen(SCREEN* screen)
{
    current_screen = screen;
}

CONTAINER* get_root_container()
{
    return root_container;
}

void set_root_container(CONTAINER* root)
{
    root_container = root;
}

PROPERTY_VALUE_LIST& get_system_globals()
{
    static PROPERTY_VALUE_LIST globals;
    return globals;
}

STEP_ARRAY<WIDGET*, int32_t, 10>& get_global_watchers()
{
    static STEP_ARRAY<WIDGET*, int32_t, 10> watchers;
    return watchers;
}

SCREEN_TIMINGS get_screen_timings()
{
    SCREEN_TIMINGS timings;
    const SKIN& skin = get_skin();
    if (skin.double_click_time > 0)
        timings.double_click = skin.double_click_time;
    if (skin.hover_time > 0)
        timings.hover = skin.hover_time;
    if (skin.screen_repeat_delay > 0)
        timings.first_repeat = skin.screen_repeat_delay;
    if (skin.screen_repeat_interval > 0)
        timings.repeat = skin.screen_repeat_interval;
    return timings;
}

SCREEN::SCREEN(uint32_t kind)
    : double_click_timer(TIMER::ONE_SHOT, get_screen_timings().double_click),
      hover_timer(0, get_screen_timings().hover), repeat_timer(0, get_screen_timings().first_repeat),
      serial(++next_serial), kind(kind), idle_timer(0, 1000)
{
    set_flags(LATE_LOADING, false);
    create_globals_event();
}

SCREEN::~SCREEN()
{
    delete_pending_widgets();
    delete globals_event;
    if (current_screen == this)
        current_screen = nullptr;
}

// Never registered: the program's screens derive from it.
const PERSISTENT_CLASS_INFO& SCREEN::class_info()
{
    return CLASS_INFO_TEMPLATE<SCREEN>::instance(four_char_code("base"), four_char_code("widg"), "SCREEN");
}

void SCREEN::create_globals_event()
{
    delete globals_event;
    globals_event = new EVENT(GLOBALS_EVENT, EVENT::NO_BUBBLE);
}

// [SECTION] The per-tick step

static bool is_dialog_open()
{
    if (!root_container)
        return false;
    CONTAINER* layer = root_container->find_child_container(MODAL_LAYER_ID);
    return layer && layer->child_count() > 0;
}

void SCREEN::update()
{
    current_screen = this;
    if ((screen_flags & (REBUILD | REBUILD_ROOT)) && !is_dialog_open()) {
        if (saved_state && !(screen_flags & IGNORE_SAVED_STATE))
            saved_state->save(*this);
        EVENT rebuilt(four_char_code("scrs"), EVENT::DOWN | EVENT::ALL | EVENT::NO_BUBBLE);
        rebuilt.set(SCREEN_ID, TYPED_VALUE(static_cast<const void*>(this)));
        handle_event(rebuilt);
        if (CONTAINER* parent = get_parent())
            parent->remove_child(parent->index_of_child(this), /*destroy=*/false);
        create_globals_event();
        globals.clear();
        set_flags(NOT_INITIALISED, true);
        if (screen_flags & REBUILD_ROOT) {
            if (root_container)
                delete_later(root_container);
            root_container = nullptr;
            screen_flags &= ~REBUILD_ROOT;
        }
        open();
        return;
    }
    if (screen_flags & GLOBALS_CHANGED)
        notify_global_watchers(/*all=*/false);
    if (screen_flags & OPENED)
        return;
    if (!(screen_flags & RELAYOUT)) {
        if (client)
            client->send_tick_events();
    } else {
        relayout_all();
    }
    redraw_dirty_rectangles();
    if (!takes_user_input()) {
        drop_user_input();
        if (screen_flags & POINTER_UPDATE)
            update_mouse_pointer();
        return;
    }
    const bool window_event_handled = take_window_event();
    bool mouse_handled = false;
    const bool active = window != nullptr;
    if (pointer_state == POINTER_IDLE && !window_event_handled && active)
        poll_keyboard();
    if ((pointer_state != POINTER_IDLE || !window_event_handled) && active)
        mouse_handled = poll_mouse();
    if (!window_event_handled && !mouse_handled)
        count_idle();
    if (screen_flags & POINTER_UPDATE)
        update_mouse_pointer();
}

bool SCREEN::get_link(EVENT& event)
{
    event.set_id(four_char_code("LINK"));
    event.set(SCREEN_KIND, TYPED_VALUE(kind));
    return true;
}

void SCREEN::save_extra_state(TQOS_MSG&) { }

void SCREEN::go_back()
{
    if (!saved_state)
        return;
    EVENT back(GOTO, 0);
    make_history_goto_event(back, SCREEN_STATE_LIST::BACK, /*truncate=*/true);
    handle_event(back);
    saved_state = nullptr;
}

bool SCREEN::is_ready()
{
    return true;
}

bool SCREEN::spare_link_query(int32_t, int32_t)
{
    return false;
}

int32_t SCREEN::spare_value_query()
{
    return 0;
}

void SCREEN::spare_notification(int32_t) { }

int32_t SCREEN::get_wait_ms()
{
    if (pointer_state == POINTER_CONTEXT || screen_flags != 0)
        return 0;
    if (window && window->get_mouse_state().is_held(MOUSE_STATE::RIGHT))
        return 0;
    return 20;
}

void SCREEN::activate()
{
    current_screen = this;
    send_event(four_char_code("scop"), 0);
}

void SCREEN::on_build() { }

void SCREEN::build_without_layout() { }

void SCREEN::on_unrouted_message(TQOS_MSG&) { }

bool SCREEN::handle_message(uint32_t id, EVENT& event)
{
    // A controller's directions have no other meaning: they are taken
    // whether or not anything moved.
    switch (id) {
    case four_char_code("xUPa"): navigate(NAVIGATE_UP); return true;
    case four_char_code("xDOa"): navigate(NAVIGATE_DOWN); return true;
    case four_char_code("xLEa"): navigate(NAVIGATE_LEFT); return true;
    case four_char_code("xRIa"): navigate(NAVIGATE_RIGHT); return true;
    }
    return CONTAINER::handle_message(id, event);
}

bool SCREEN::describe_navigation_event(const EVENT&, STRING&)
{
    return false;
}

// [SECTION] Opening, restoring, leaving

void SCREEN::open()
{
    current_screen = this;
    focus = selected = mouse_over = last_clicked = navigated = nullptr;
    invalidate_window();
    install_in_root();
    remove_all_children(/*kill=*/true);
    hint_text = STRING();
    on_build();
    if (!load_screen_layout()) {
        relayout_all();
        RECTANGLE placed = rectangle();
        placed.left = 0;
        placed.top = 0;
        set_rectangle(placed);
        build_without_layout();
    }
    send_init();
    send_event(four_char_code("scst"), 0);
    notify_global_watchers(/*all=*/true);
    // A layout asked for while this one runs (a widget that changes with
    // its new size) is kept for the next tick, as every layout's is.
    relayout_all();
    screen_flags |= OPENED;
}

// The dialog lowest on the modal layer, the one that gives the keys back
// to the screen when it closes; null when none is open.
static DIALOG* lowest_open_dialog()
{
    CONTAINER* layer = get_modal_layer();
    for (int32_t i = 0; layer && i < layer->child_count(); ++i)
        if (auto* sheet = dynamic_cast<CONTAINER*>(layer->child_at(i)))
            for (int32_t j = 0; j < sheet->child_count(); ++j)
                if (auto* dialog = dynamic_cast<DIALOG*>(sheet->child_at(j)))
                    return dialog;
    return nullptr;
}

void SCREEN::restore_state()
{
    if (!(screen_flags & IGNORE_SAVED_STATE) && saved_state && (get_flags() & DESCENDANT_SAVES_STATE)) {
        const TYPED_VALUE* embedded = saved_state->get_properties().find(SCREEN_STATE_IMP::EMBEDDED_STATE);
        if (embedded)
            restore_embedded_state(*embedded);
    }
    screen_flags &= ~(REBUILD | OPENED | IGNORE_SAVED_STATE);
    if (saved_state)
        saved_state->update_identity(*this);
    give_keys_back();
    if (window)
        window->get_mouse_state().select_shape(0);
}

void SCREEN::give_keys_back()
{
    WIDGET* had_keys = saved_state ? find_shown_by_id_path(saved_state->get_focus_path()) : nullptr;
    if (had_keys && !had_keys->is_enabled())
        had_keys = nullptr;
    // A dialog the screen opened as it started (a question) has the keys
    // first: the widget that had them gets them back when it closes. Until
    // then no widget of the screen beneath it has them, as when a dialog
    // opens over the screen: one that had them would be given them back by
    // the dialog the answer opens, in the place of the one that had them
    // when the screen was left.
    DIALOG* dialog = lowest_open_dialog();
    if (dialog) {
        if (had_keys)
            dialog->give_keys_on_closing_to(had_keys);
        if (focus && holds(focus))
            set_focus(nullptr);
    } else if (had_keys && !focus_by_id_path(saved_state->get_focus_path())) {
        had_keys = nullptr;
    }
    if (!dialog && !had_keys)
        move_focus(/*backward=*/false, nullptr, nullptr, 0x01);
    if (had_keys && saved_state->get_focus_place().type_id() != TYPED_VALUE::TYPE_NULL)
        had_keys->set_property(WIDGET::KEYS_PLACE, saved_state->get_focus_place());
}

// Focus, selection and navigation are each a mark one widget at a time
// holds. Taking the mark away tells its holder it lost it (`lost`, sent
// with `event_flags`, and with FOCUS_TAKEN when another widget `taken` it).
static void clear_mark(WIDGET*& holder, uint32_t mark, uint32_t lost, uint32_t event_flags, bool taken = false)
{
    WIDGET* old = holder;
    if (!old)
        return;
    holder = nullptr;
    EVENT told(lost, event_flags);
    if (taken)
        told.set(WIDGET::FOCUS_TAKEN, TYPED_VALUE(true));
    old->handle_event(told);
    old->set_flags(mark, false);
    old->invalidate();
}

// Moving the mark also tells the new holder it gained it (`gained_code`,
// with the old holder's id). A widget without one of the `accepts` flags is
// refused and the mark stays where it is; a null widget clears the mark.
static void move_mark(WIDGET*& holder, WIDGET* widget, uint32_t accepts, uint32_t mark, uint32_t lost,
    uint32_t gained_code, uint32_t event_flags = 0)
{
    if (widget == holder)
        return;
    const bool takes = widget && (widget->get_flags() & accepts) != 0;
    if (widget && !takes)
        return;
    WIDGET* old = holder;
    clear_mark(holder, mark, lost, event_flags, takes);
    if (!takes)
        return;
    EVENT gained(gained_code, event_flags);
    gained.set(ID, TYPED_VALUE(old ? old->get_id() : WIDGET::NO_ID));
    widget->handle_event(gained);
    widget->set_flags(mark, true);
    holder = widget;
    widget->invalidate();
}

void SCREEN::deactivate()
{
    current_screen = this;
    if (root_container) {
        EVENT closing(four_char_code("sccl"), 0);
        closing.set(SCREEN_ID, TYPED_VALUE(static_cast<const void*>(this)));
        root_container->handle_event(closing);
    }
    // The widget with the keys loses them before the state is saved: a
    // box puts its typing aside, and the place kept is where it stands
    // then.
    const std::vector<uint32_t> keys_path = get_focus_id_path();
    clear_mark(focus, FOCUSED, four_char_code("focl"), 0);
    if (saved_state) {
        saved_state->save(*this, keys_path);
        saved_state = nullptr;
    }
    clear_mark(selected, SELECTED, four_char_code("sel-"), 0);
    clear_mark(navigated, NAVIGATION_MARK, four_char_code("nFoL"), EVENT::NO_BUBBLE);
    if (mouse_over) {
        WIDGET* old = mouse_over;
        mouse_over = nullptr;
        send_mouse_event(old, four_char_code("msex"), nullptr);
        screen_flags |= POINTER_UPDATE;
    }
    if (CONTAINER* parent = get_parent())
        parent->remove_child(parent->index_of_child(this), /*destroy=*/false);
    delete globals_event;
    globals_event = nullptr;
    dirty.clear();
}

// The root holds the screen area ('pnls' > 'scca') and the modal layer
// ('modl'); a skin whose global panels lack them gets plain groups.
static CONTAINER* ensure_group(CONTAINER* parent, uint32_t id)
{
    if (CONTAINER* found = parent->find_child_container(id))
        return found;
    GROUP_BOX* group = new GROUP_BOX;
    group->set_id(id);
    group->set_rectangle(parent->rectangle());
    parent->add_child(group, /*initialise=*/true, -1);
    return group;
}

void SCREEN::install_in_root()
{
    if (!root_container) {
        GROUP_BOX* root = new GROUP_BOX;
        root->set_property(four_char_code("left"), TYPED_VALUE(int32_t(0)));
        root->set_property(four_char_code("top "), TYPED_VALUE(int32_t(0)));
        root->set_id(ROOT_ID);
        if (window)
            root->set_rectangle(RECTANGLE(0, 0, window->get_width(), window->get_height()));
        root->set_next_handler(client);
        root_container = root;
        load_widget_file(SYMBOL("panels/global panels"), root);
        CONTAINER* panels = ensure_group(root, PANELS_ID);
        ensure_group(panels, SCREEN_AREA_ID);
        ensure_group(root, MODAL_LAYER_ID);
        root->send_init();
    }
    root_container->send_event(four_char_code("scst"), EVENT::DOWN | EVENT::ALL | EVENT::NO_BUBBLE);
    CONTAINER* panels = root_container->find_child_container(PANELS_ID);
    CONTAINER* area = panels ? panels->find_child_container(SCREEN_AREA_ID) : nullptr;
    if (!area)
        return;
    if (CONTAINER* parent = get_parent())
        parent->remove_child(parent->index_of_child(this), /*destroy=*/false);
    area->add_child(this, /*initialise=*/false, -1);
    set_id(SCREEN_ID);
}

bool SCREEN::load_screen_layout()
{
    set_flags(LAYOUT_FILE_LOADED, true);
    const TYPED_VALUE file = get_property_value(LAYOUT_FILE);
    if (file.type_id() == TYPED_VALUE::TYPE_NULL)
        return false;
    const STRING name = file.as_string();
    if (name.is_empty())
        return false;
    const int32_t before = child_count();
    if (client && client->take_cached_layout(name, this))
        return child_count() > before;
    STRING path("screens/");
    path += name;
    load_widget_file(SYMBOL(path), this);
    return child_count() > before;
}

void SCREEN::drop_saved_state()
{
    if (saved_state && saved_state->get_owner())
        saved_state->get_owner()->clear();
    saved_state = nullptr;
}

void SCREEN::make_goto_event(EVENT& event, SCREEN* screen)
{
    event.set_id(GOTO);
    event.set(SCREEN_ID, TYPED_VALUE(static_cast<const void*>(screen)));
}

void SCREEN::make_history_goto_event(EVENT& event, int32_t index, bool truncate)
{
    event.set_id(GOTO);
    event.set(HISTORY_INDEX, TYPED_VALUE(index));
    event.set(TRUNCATE, TYPED_VALUE(truncate));
}

// [SECTION] Messages addressed to the screen

bool SCREEN::route_message(TQOS_MSG& message, int32_t level)
{
    const NETWORK_ADDRESS& address = message.get_destination();
    if (level < 0)
        return false;
    if (level >= address.path_length()) {
        if (deliver_message(message))
            return true;
        on_unrouted_message(message);
        return false;
    }
    return CONTAINER::route_message(message, level);
}

bool SCREEN::append_address_path(NETWORK_ADDRESS& address)
{
    // Without a client no manager can route the path back to this screen.
    if (!client || !client->append_address_path(address))
        return false;
    return address.add_id(serial) && address.add_id(kind);
}

// [SECTION] Focus and selection

bool SCREEN::send_to_focus(EVENT& event)
{
    // An offer made while another is under way (a shortcut's command, sent
    // while its key climbs) is an event of its own; the outer offer goes on
    // afterwards as it stood.
    const EVENT* outer_event = offered_event;
    const bool outer_reached = offered_event_reached;
    offered_event = &event;
    offered_event_reached = false;
    bool answered = focus && focus->is_enabled() && focus->send_event_to_target(event);
    if (!answered && selected && selected != focus && selected->is_enabled())
        answered = selected->send_event_to_target(event);
    if (!answered && !offered_event_reached)
        answered = send_event_to_target(event);
    offered_event = outer_event;
    offered_event_reached = outer_reached;
    return answered;
}

bool SCREEN::dispatch_event(EVENT& event)
{
    if (&event == offered_event) {
        if (offered_event_reached)
            return false;
        offered_event_reached = true;
    }
    return CONTAINER::dispatch_event(event);
}

void SCREEN::set_focus(WIDGET* widget)
{
    move_mark(focus, widget, FOCUSABLE | NAVIGABLE, FOCUSED, four_char_code("focl"), four_char_code("focg"));
}

void SCREEN::select_widget(WIDGET* widget)
{
    move_mark(selected, widget, SELECTABLE, SELECTED, four_char_code("sel-"), four_char_code("sel+"));
}

// [SECTION] Navigation by direction

void SCREEN::set_navigated_widget(WIDGET* widget)
{
    // Told to the widget alone: a table whose cell loses the navigation
    // to the next cell keeps its own.
    move_mark(navigated, widget, NAVIGABLE, NAVIGATION_MARK, four_char_code("nFoL"), four_char_code("nFoG"),
        EVENT::NO_BUBBLE);
}

// Where navigation moves: the top of the modal layer while a dialog or a
// sheet is open, so that it never leaves the dialog, else the screen.
static CONTAINER* navigation_scope(SCREEN& screen)
{
    if (get_modal_layer_count() > 0)
        if (CONTAINER* layer = get_modal_layer())
            if (auto* top = dynamic_cast<CONTAINER*>(layer->child_at(layer->child_count() - 1)))
                return top;
    return &screen;
}

static bool is_inside(const WIDGET* widget, const CONTAINER* scope)
{
    for (const CONTAINER* parent = widget ? widget->get_parent() : nullptr; parent; parent = parent->get_parent())
        if (parent == scope)
            return true;
    return false;
}

static bool is_within(const WIDGET* widget, const WIDGET* ancestor)
{
    for (const WIDGET* step = widget; step; step = step->get_parent())
        if (step == ancestor)
            return true;
    return false;
}

static bool can_start_navigation(const WIDGET* widget, const CONTAINER* scope)
{
    return widget && widget->has_flags(WIDGET::VISIBLE | WIDGET::ENABLED) && is_inside(widget, scope);
}

bool SCREEN::navigate(int32_t direction)
{
    if (direction < NAVIGATE_UP || direction > NAVIGATE_RIGHT)
        return false;
    CONTAINER* scope = navigation_scope(*this);
    WIDGET* from = can_start_navigation(navigated, scope) ? navigated : nullptr;
    // The navigation starts where the keys are. With the frame elsewhere
    // (a click put the keys into another widget) or nowhere, the first
    // step frames the widget that has them, so that the frame never jumps
    // away from where Return goes; one that cannot be framed is where the
    // walk moves on from. The frame on a part of the widget with the keys
    // (a table's cell), or on a widget holding them, is where they are.
    if (WIDGET* keys = can_start_navigation(focus, scope) ? focus : nullptr;
        keys && !(from && (is_within(keys, from) || is_within(from, keys)))) {
        if (keys->get_flags() & NAVIGABLE)
            return navigate_onto(keys, direction);
        from = keys;
    }
    if (from && from->can_navigate_within(direction) == 1) {
        from->navigate_within(direction);
        from->scroll_enclosing_to_show(direction);
        from->invalidate();
        return true;
    }
    // A table's walk through its rows and cells moves its navigated row or
    // cell as it goes; when the navigation stays where it is, so do they.
    CONTAINER* parent = from ? from->get_parent() : nullptr;
    const bool walks_parts = parent && parent->get_navigate_children();
    WIDGET* holder = walks_parts ? parent : from;
    TYPED_VALUE kept;
    const bool keeps_state = holder && holder->get_navigation_state(kept);
    // A container that navigates its children ('nvCH', a table of cells)
    // walks on from the part it holds; when it has none further that way,
    // the navigation leaves it.
    if (walks_parts) {
        NAVIGATION_FINDER within(nullptr, direction);
        parent->find_visible_widget(within, direction);
        if (WIDGET* next = within.get_result(); next && next != from) {
            set_navigated_widget(next);
            next->scroll_enclosing_to_show(direction);
            return true;
        }
        from = parent;
    }
    NAVIGATION_FINDER finder(from, direction);
    scope->find_visible_widget(finder, direction);
    WIDGET* next = finder.get_result();
    if (!next || next == from) {
        if (keeps_state)
            holder->set_navigation_state(kept);
        return false;
    }
    return navigate_onto(next, direction);
}

bool SCREEN::navigate_onto(WIDGET* next, int32_t direction)
{
    // Asked before the widget holds the navigation: a menu that always
    // shows a current row moves it only once it is navigated.
    const bool enters = next->can_navigate_within(direction) == 1;
    set_navigated_widget(next);
    if (navigated != next)
        return false;
    focus_navigated_widget();
    if (enters)
        next->navigate_within(direction);
    next->scroll_enclosing_to_show(direction);
    next->invalidate();
    return true;
}

// The frame the arrow keys move and the focus Return and Space go to are
// one mark for the user: the navigated widget takes the focus when it can.
// A part that its container walks (a table's cell) leaves the focus with
// the container.
void SCREEN::focus_navigated_widget()
{
    if (!navigated)
        return;
    WIDGET* taker = navigated;
    if (CONTAINER* parent = navigated->get_parent(); parent && parent->get_navigate_children())
        taker = parent;
    if (taker->get_flags() & FOCUSABLE)
        set_focus(taker);
}

void SCREEN::mark_focus_for_keyboard()
{
    set_navigated_widget(focus && (focus->get_flags() & NAVIGABLE) ? focus : nullptr);
}

void SCREEN::focus_by_pointer(WIDGET* widget)
{
    // A command button leaves the keys in the box being typed in: the menu
    // or the dialog it opens takes them from the box, telling it, and gives
    // them back when it closes.
    if (widget && !widget->takes_focus_on_click())
        return;
    set_focus(widget);
    // A frame left elsewhere would tell the keyboard's user that Return
    // presses a widget it no longer goes to.
    if (navigated && focus == widget && !is_within(widget, navigated))
        set_navigated_widget(nullptr);
}

bool SCREEN::move_focus(bool backward, CONTAINER* root, WIDGET* start, uint32_t flags)
{
    if (!start && !(flags & 0x01))
        start = focus;
    NEXT_WIDGET_FINDER finder(start, NEXT_WIDGET_FINDER::FOCUS_REQUIRED, NEXT_WIDGET_FINDER::FOCUS_EXCLUDED);
    CONTAINER* searched = root ? root : this;
    if (backward)
        searched->find_visible_widget_backward(finder);
    else
        searched->find_visible_widget_forward(finder);
    if (!finder.found_any())
        return false;
    set_focus(finder.get_result());
    return true;
}

void SCREEN::focus_child(uint32_t child_id)
{
    set_focus(find_child(child_id));
}

std::vector<uint32_t> SCREEN::get_focus_id_path() const
{
    return get_id_path(focus);
}

std::vector<uint32_t> SCREEN::get_id_path(const WIDGET* widget) const
{
    std::vector<uint32_t> path;
    if (!widget || widget->get_id() == NO_ID)
        return path;
    const WIDGET* step = widget;
    for (; step && step != this; step = step->get_parent())
        if (step->get_id() != NO_ID)
            path.push_back(step->get_id());
    if (step != this)
        return {};
    std::reverse(path.begin(), path.end());
    return path;
}

// The shown widget below `from` at the end of the ids, each found below
// the one before through shown widgets alone.
static WIDGET* find_shown_by_ids(CONTAINER& from, const uint32_t* ids, size_t count)
{
    for (int32_t i = 0; i < from.child_count(); ++i) {
        WIDGET* child = from.child_at(i);
        if (!child || !child->is_visible())
            continue;
        auto* inner = dynamic_cast<CONTAINER*>(child);
        if (child->get_id() == ids[0]) {
            if (count == 1)
                return child;
            if (WIDGET* found = inner ? find_shown_by_ids(*inner, ids + 1, count - 1) : nullptr)
                return found;
        }
        if (WIDGET* found = inner ? find_shown_by_ids(*inner, ids, count) : nullptr)
            return found;
    }
    return nullptr;
}

WIDGET* SCREEN::find_shown_by_id_path(const std::vector<uint32_t>& path)
{
    return path.empty() ? nullptr : find_shown_by_ids(*this, path.data(), path.size());
}

bool SCREEN::focus_by_id_path(const std::vector<uint32_t>& path)
{
    WIDGET* found = find_shown_by_id_path(path);
    if (!found || !found->is_enabled())
        return false;
    set_focus(found);
    return focus == found;
}

// [SECTION] Window and drawing

void SCREEN::set_window(TQ_WINDOW* new_window)
{
    window = new_window;
    if (window)
        wheel = window->get_mouse_state().get_wheel();
}

void SCREEN::add_dirty_rectangle(const RECTANGLE& area)
{
    if (area.width <= 0 || area.height <= 0)
        return;
    RECTANGLE grown(RECTANGLE::narrow(int32_t(area.left) - 4), RECTANGLE::narrow(int32_t(area.top) - 4),
        RECTANGLE::narrow(int32_t(area.width) + 8), RECTANGLE::narrow(int32_t(area.height) + 8));
    int32_t empty_slot = -1;
    for (int32_t i = 0; i < dirty.get_count(); ++i) {
        const RECTANGLE other = dirty.get(i);
        if (other.width <= 0 || other.height <= 0) {
            if (empty_slot < 0)
                empty_slot = i;
            continue;
        }
        if (!rectangles_intersect(grown, other))
            continue;
        const int32_t left = grown.left < other.left ? grown.left : other.left;
        const int32_t top = grown.top < other.top ? grown.top : other.top;
        const int32_t right = grown.wide_right() > other.wide_right() ? grown.wide_right() : other.wide_right();
        const int32_t bottom = grown.wide_bottom() > other.wide_bottom() ? grown.wide_bottom() : other.wide_bottom();
        grown = RECTANGLE(RECTANGLE::narrow(left), RECTANGLE::narrow(top), RECTANGLE::narrow(right - left + 1),
            RECTANGLE::narrow(bottom - top + 1));
        dirty.set(RECTANGLE(), i);
        if (empty_slot < 0)
            empty_slot = i;
    }
    if (window) {
        intersect_rectangles(grown, RECTANGLE(0, 0, window->get_width(), window->get_height()));
        if (grown.width <= 0 || grown.height <= 0)
            return;
    }
    if (empty_slot >= 0)
        dirty.set(grown, empty_slot);
    else
        dirty.add(grown);
}

int32_t SCREEN::dirty_rectangle_count() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < dirty.get_count(); ++i)
        if (dirty.get(i).width > 0 && dirty.get(i).height > 0)
            ++count;
    return count;
}

RECTANGLE SCREEN::dirty_rectangle_at(int32_t index) const
{
    for (int32_t i = 0; i < dirty.get_count(); ++i) {
        const RECTANGLE r = dirty.get(i);
        if (r.width <= 0 || r.height <= 0)
            continue;
        if (index-- == 0)
            return r;
    }
    return RECTANGLE();
}

void SCREEN::invalidate_window()
{
    if (window)
        add_dirty_rectangle(RECTANGLE(0, 0, window->get_width(), window->get_height()));
}

void SCREEN::redraw_dirty_rectangles()
{
    if (!window || dirty.get_count() == 0)
        return;
    const RECTANGLE earlier_clip = window->get_clip_rectangle();
    for (int32_t i = 0; i < dirty.get_count(); ++i) {
        const RECTANGLE area = dirty.get(i);
        if (area.width <= 0 || area.height <= 0)
            continue;
        window->set_clip_rectangle(area);
        // Nothing lies behind the window: a widget that blends over its
        // place (a frame's rounded corner) is laid over black each time, not
        // over its own earlier drawing.
        window->fill_rectangle_alpha(area, COLOUR(0xFF000000u), 255);
        if (root_container)
            root_container->draw_children(*window);
        else
            draw(*window);
        draw_hint();
        if (drag)
            drag->draw(*window);
        window->present_dirty();
    }
    window->set_clip_rectangle(earlier_clip);
    dirty.clear();
}

void SCREEN::draw_widget_now(WIDGET* widget)
{
    if (!window || !widget)
        return;
    const RECTANGLE earlier_clip = window->get_clip_rectangle();
    window->set_clip_rectangle(widget->rectangle());
    widget->draw(*window);
    window->set_clip_rectangle(earlier_clip);
    window->present_dirty();
}

void SCREEN::relayout_all()
{
    screen_flags &= ~RELAYOUT;
    // A layout places widgets without invalidating them (a widget shown
    // for the first time moves from its empty rectangle into place, a page
    // whose contents never change would stay undrawn): the whole window is
    // drawn again.
    invalidate_window();
    WIDGET* target = root_container ? static_cast<WIDGET*>(root_container) : this;
    if (window && root_container)
        root_container->set_rectangle(RECTANGLE(0, 0, window->get_width(), window->get_height()));
    EVENT event(four_char_code("layo"), EVENT::BROADCAST);
    event.set(EVENT::CODE_MASK, TYPED_VALUE(uint32_t(VISIBLE)));
    target->handle_event(event);
    // Widgets made or moved under a pointer at rest: the next step looks
    // again for the one under it, which a still pointer would never ask
    // for (a row made again beneath it kept the clicks going to its table).
    recheck_mouse = true;
}

void SCREEN::request_rebuild(bool use_saved_state)
{
    screen_flags |= REBUILD;
    if (!use_saved_state)
        screen_flags |= IGNORE_SAVED_STATE;
}

// [SECTION] Globals

void SCREEN::set_global(uint32_t name, const TYPED_VALUE& value)
{
    if (globals_event)
        globals_event->set(name, TYPED_VALUE(true));
    globals.set(name, value);
    screen_flags |= GLOBALS_CHANGED;
}

void SCREEN::add_global_watcher(WIDGET* widget)
{
    if (!widget || (widget->get_flags() & WATCHES_GLOBALS))
        return;
    get_global_watchers().add(widget);
    widget->set_flags(WATCHES_GLOBALS, true);
}

void SCREEN::remove_global_watcher(WIDGET* widget)
{
    auto& watchers = get_global_watchers();
    for (int32_t i = watchers.get_count() - 1; i >= 0; --i)
        if (watchers.get(i) == widget)
            watchers.remove(i);
    if (widget)
        widget->set_flags(WATCHES_GLOBALS, false);
}

void SCREEN::notify_global_watchers(bool all)
{
    if (!globals_event)
        return;
    if (all)
        globals_event->set(ALL_GLOBALS, TYPED_VALUE(true));
    auto& watchers = get_global_watchers();
    // A watcher may leave the list while it is told.
    for (int32_t i = 0; i < watchers.get_count(); ++i)
        if (WIDGET* watcher = watchers.get(i))
            watcher->handle_event(*globals_event);
    const uint32_t id = globals_event->get_id();
    const uint32_t flags = globals_event->get_flags();
    globals_event->clear();
    globals_event->add_id(id);
    globals_event->set(EVENT::CODE_FLAGS, TYPED_VALUE(flags));
    screen_flags &= ~GLOBALS_CHANGED;
}

// [SECTION] Deferred deletion

void SCREEN::delete_later(WIDGET* widget)
{
    if (!widget)
        return;
    if (client) {
        client->delete_widget(widget);
        return;
    }
    forget_widget(widget);
    if (CONTAINER* parent = widget->get_parent())
        parent->remove_child(parent->index_of_child(widget), /*destroy=*/false);
    for (int32_t i = 0; i < pending_deletions.get_count(); ++i)
        if (pending_deletions.get(i) == widget)
            return;
    if (widget->get_flags() & WATCHES_GLOBALS)
        remove_global_watcher(widget);
    pending_deletions.add(widget);
}

void SCREEN::delete_pending_widgets()
{
    // Deleting a widget may hand over more.
    while (pending_deletions.get_count() > 0) {
        WIDGET* widget = pending_deletions.get(0);
        pending_deletions.remove(0, false);
        if (!widget)
            continue;
        widget->send_event(four_char_code("kill"), EVENT::NO_BUBBLE);
        delete widget;
    }
}

void SCREEN::forget_widget(WIDGET* widget)
{
    if (!widget)
        return;
    if (mouse_over == widget)
        mouse_over = nullptr;
    if (selected == widget)
        selected = nullptr;
    if (last_clicked == widget)
        last_clicked = nullptr;
    if (pressed == widget) {
        if (pointer_state == POINTER_CONTEXT)
            release_mouse();
        pressed = nullptr;
    }
    if (focus == widget)
        focus = nullptr;
    if (navigated == widget)
        navigated = nullptr;
    if (root_container == widget)
        root_container = nullptr;
    if (drag && (drag->get_source() == widget || drag->get_target() == widget)) {
        set_pointer_state(POINTER_IDLE);
        drag->invalidate_image();
        drag = nullptr;
    }
}

void SCREEN::drop_references_to(const WIDGET* widget)
{
    if (mouse_over == widget)
        mouse_over = nullptr;
    if (selected == widget)
        selected = nullptr;
    if (last_clicked == widget)
        last_clicked = nullptr;
    if (focus == widget)
        focus = nullptr;
    if (navigated == widget)
        navigated = nullptr;
    if (pressed == widget) {
        pressed = nullptr;
        if (pointer_state != POINTER_IDLE && pointer_state != POINTER_DRAGGING)
            set_pointer_state(POINTER_IDLE);
    }
    if (drag && drag->get_source() == widget)
        drag->forget_source();
    if (drag && drag->get_target() == widget)
        drag->forget_target();
}

// [SECTION] Helpers on the current screen

void invalidate_rectangle(const RECTANGLE& area)
{
    if (current_screen)
        current_screen->add_dirty_rectangle(area);
}

CONTAINER* get_modal_layer()
{
    if (!root_container)
        return nullptr;
    if (CONTAINER* layer = root_container->find_child_container(MODAL_LAYER_ID))
        return layer;
    return root_container;
}

WIDGET* create_on_modal_layer(const PERSISTENT_CLASS_INFO* info, const PROPERTY_VALUE_LIST& properties)
{
    CONTAINER* layer = get_modal_layer();
    if (!current_screen || !layer)
        return nullptr;
    WIDGET* widget = create_widget_from_class(info, properties);
    if (!widget)
        return nullptr;
    current_screen->release_mouse();
    current_screen->set_focus_widget(nullptr);
    layer->add_child(widget, /*initialise=*/true, -1);
    widget->invalidate();
    return widget;
}

CONTAINER* create_container_on_modal_layer(const PERSISTENT_CLASS_INFO* info, const PROPERTY_VALUE_LIST& properties)
{
    return dynamic_cast<CONTAINER*>(create_on_modal_layer(info, properties));
}

void close_top_modal()
{
    CONTAINER* layer = get_modal_layer();
    if (!current_screen || !layer || layer->child_count() == 0)
        return;
    const int32_t top = layer->child_count() - 1;
    layer->child_at(top)->invalidate();
    layer->remove_child(top, /*destroy=*/true);
}

int32_t get_modal_layer_count()
{
    const CONTAINER* layer = current_screen ? get_modal_layer() : nullptr;
    return layer ? layer->child_count() : 0;
}

bool send_event_to_screen(EVENT& event)
{
    return current_screen && current_screen->handle_event(event);
}
