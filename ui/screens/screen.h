#pragma once
#include "tqos/containers/step_array.h"
#include "tqos/properties/event.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/system/timer.h"
#include "tqos/text/string.h"
#include "ui/screens/drag_record.h"
#include "ui/screens/screen_state.h"
#include "ui/text/multi_line_string.h"
#include "ui/widgets/container.h"
#include "ui/widgets/widget_list.h"

#include <cstdint>
#include <vector>

class SCREEN_CLIENT;
class TQ_WINDOW;
class TQOS_MSG;

// SCREEN: one page of the program, shown in a window inside the screen
// area of the global root container ('root' > 'pnls' > 'scca', where the
// screen sits as 'scrn'; the root also holds the modal layer 'modl').
// It owns what belongs to the page rather than to a widget: the keyboard
// focus, the selection, the widget under the mouse with the button state
// machine, the tool-tip, the idle count, the dirty rectangles and their
// redrawing, its entry in the navigation history, and the globals with
// their watchers.
//
// Each tick its screen client calls update: rebuild when asked, tell the
// global watchers, relayout, redraw the dirty rectangles, then read the
// window's input (screen_input.cpp) and update the pointer shape.
class SCREEN : public CONTAINER {
public:
    // [SECTION] Screen flags
    static constexpr uint32_t REBUILD = 0x01;
    static constexpr uint32_t RELAYOUT = 0x02;
    static constexpr uint32_t NEW = 0x04;
    static constexpr uint32_t REBUILD_ROOT = 0x08;
    static constexpr uint32_t GLOBALS_CHANGED = 0x10;
    static constexpr uint32_t POINTER_UPDATE = 0x20;
    static constexpr uint32_t OPENED = 0x40;
    static constexpr uint32_t IGNORE_SAVED_STATE = 0x80;

    // [SECTION] Pointer states
    static constexpr int32_t POINTER_IDLE = 0;
    static constexpr int32_t POINTER_PRESSED_DRAGGABLE = 1;
    static constexpr int32_t POINTER_DRAGGING = 2;
    static constexpr int32_t POINTER_PRESSED = 3;
    static constexpr int32_t POINTER_CONTEXT = 4;
    static constexpr int32_t POINTER_MENU = 5;

    // The tool-tip's widest wrap and its bounds when a single word is
    // left on the last line.
    static constexpr int32_t HINT_MOST_WIDTH = 200;
    static constexpr int32_t HINT_WIDEST = 220;
    static constexpr int32_t HINT_NARROWEST = 150;

    explicit SCREEN(uint32_t kind = 0);
    ~SCREEN() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    // [SECTION] The screen's own operations
    virtual void update();
    // 'LINK' with 'scid' = the kind.
    virtual bool get_link(EVENT& event);
    virtual void save_extra_state(TQOS_MSG& stream);
    virtual void go_back();
    virtual void open();
    // Once opened: the embedded state saved put back, and the keys to the
    // widget that had them when the screen was left, where they stood in
    // it (WIDGET::KEYS_PLACE), else to the first widget that takes them.
    virtual void restore_state();
    virtual bool is_ready();
    virtual bool spare_link_query(int32_t a, int32_t b);
    virtual int32_t spare_value_query();
    virtual void spare_notification(int32_t a);
    // 0 while the right button is held or asked for, or any flag is set;
    // 20 otherwise.
    virtual int32_t get_wait_ms();
    virtual void redraw_dirty_rectangles();
    virtual void activate();
    virtual void deactivate();
    virtual void on_build();
    virtual void build_without_layout();
    virtual void on_unrouted_message(TQOS_MSG& message);
    // The widget that takes the controller's buttons for the screen; no
    // screen of this program keeps one, so offers are ignored.
    virtual WIDGET* get_action_panel() const { return nullptr; }
    virtual void set_action_panel(WIDGET*) { }
    // A description, for the navigation legend, of an event a link would
    // send (a text asks when the link gives none). No screen of this
    // program describes events.
    virtual bool describe_navigation_event(const EVENT& event, STRING& out);
    // Whether the user's keys and mouse buttons reach the widgets now.
    // While a screen answers false (a long operation runs a step a tick)
    // it still lays out and paints, and what the user types or clicks is
    // let go unseen.
    virtual bool takes_user_input() const { return true; }

    // [SECTION] Overrides
    bool handle_message(uint32_t id, EVENT& event) override;
    // An event that send_to_focus offers reaches the screen once, whichever
    // receivers' paths climb to it (see send_to_focus).
    bool dispatch_event(EVENT& event) override;
    // A message whose address ends at this level is delivered to the
    // screen itself; otherwise it goes on to the child named next.
    bool route_message(TQOS_MSG& message, int32_t level) override;
    // The client's path, then the serial and the kind; false without a
    // client.
    bool append_address_path(NETWORK_ADDRESS& address) override;

    // [SECTION] Focus and selection
    //
    // Offers an input event to the focus, then to the selection, then to
    // the screen itself, each climbing through its parents, until one
    // answers. The paths meet at the screen: an event that climbed to the
    // screen along one path is not offered to the screen (nor to the
    // client above it) again along the next, so that a command that runs
    // there and does not answer (the editor's undo, a key left to the
    // shortcuts) runs once per key press.
    bool send_to_focus(EVENT& event);
    // A key, offered as send_to_focus offers it; but while a sheet of the
    // modal layer holds the keys (MODAL_SHEET::holds_keys) only what stands
    // on that sheet is offered it: the focus or the selection when either
    // stands there, else the dialog or menu on it. No key reaches a widget
    // beneath the sheet, whatever has the focus.
    bool send_key(EVENT& key);
    void set_focus(WIDGET* widget);
    void select_widget(WIDGET* widget);
    bool move_focus(bool backward, CONTAINER* root, WIDGET* start, uint32_t flags);
    void focus_child(uint32_t child_id);
    WIDGET* get_focus_widget() const { return focus; }
    WIDGET* get_selected() const { return selected; }
    // Kept for the widgets of the modal layer: the focus without 'focl'.
    void set_focus_widget(WIDGET* widget) { focus = widget; }
    // The focus moved by the keyboard (Tab) shows: the navigation frame
    // goes to it, or away when it cannot be navigated to.
    void mark_focus_for_keyboard();
    // The ids from the screen down to the focus, containers without one
    // left out; empty when the focus is not the screen's or has no id.
    // They find it again on the screen rebuilt from its saved state, where
    // hidden pages hold widgets of the same ids.
    std::vector<uint32_t> get_focus_id_path() const;
    // The same for any widget of the screen.
    std::vector<uint32_t> get_id_path(const WIDGET* widget) const;
    // The widget the ids lead to through shown widgets, or null.
    WIDGET* find_shown_by_id_path(const std::vector<uint32_t>& path);
    // The focus to the widget the ids lead to through shown widgets, when
    // it is enabled and takes the keys; false otherwise.
    bool focus_by_id_path(const std::vector<uint32_t>& path);
    // A press on the widget: it takes the focus (set_focus), and a
    // navigation frame on another widget goes away. A widget that takes
    // no focus on a click leaves both where they are.
    void focus_by_pointer(WIDGET* widget);

    // [SECTION] Navigation by direction
    //
    // The navigated widget is where the arrow keys and a controller's
    // directions ('xUPa', 'xDOa', 'xLEa', 'xRIa') rest. It carries
    // NAVIGATION_MARK and is told 'nFoG' on gaining the navigation and
    // 'nFoL' on losing it (a table or a text then forgets its navigated row
    // or link).
    WIDGET* get_navigated_widget() const { return navigated; }
    // Refuses a widget that cannot be navigated to; null clears.
    void set_navigated_widget(WIDGET* widget);
    // One step (1 up, 2 down, 3 left, 4 right): within the navigated widget
    // while it can move that way, else on to the next widget that way
    // (within the top modal layer's widget while one is open, else within
    // the screen); a widget entered so moves within once when it can (a
    // text to its first or last link, a table to its first or last row).
    // The navigation starts from the focus when the frame is not where the
    // keys are: the first step frames the focus itself. False when nothing
    // moved. The widget navigated to takes the focus when it can (a
    // table's cell leaves it with the table), so that Return and Space go
    // where the frame is.
    bool navigate(int32_t direction);

    // [SECTION] Window and drawing
    void set_window(TQ_WINDOW* new_window);
    TQ_WINDOW* get_window() const { return window; }
    // Ignores empty areas; grows the area by 4 on every side, merges every
    // stored rectangle it meets into it (emptying their slots), clips it to
    // the window and stores it in the first emptied slot, else at the end.
    void add_dirty_rectangle(const RECTANGLE& area);
    // The stored rectangles, empty slots left out.
    int32_t dirty_rectangle_count() const;
    RECTANGLE dirty_rectangle_at(int32_t index) const;
    void clear_dirty_rectangles() { dirty.clear(); }
    void invalidate_window();
    void draw_widget_now(WIDGET* widget);

    // [SECTION] Requests
    void request_layout() { screen_flags |= RELAYOUT; }
    bool is_layout_requested() const { return (screen_flags & RELAYOUT) != 0; }
    // Marks the whole window dirty, sizes the root to the window and sends
    // it 'layo' (the screen itself without a root); clears the request.
    void relayout_all();
    void request_rebuild(bool use_saved_state);
    void request_root_rebuild() { screen_flags |= REBUILD_ROOT; }
    void request_pointer_update() { screen_flags |= POINTER_UPDATE; }
    void set_recheck_mouse() { recheck_mouse = true; }
    uint32_t get_screen_flags() const { return screen_flags; }
    void set_screen_flags(uint32_t mask, bool on) { screen_flags = on ? screen_flags | mask : screen_flags & ~mask; }

    // [SECTION] Globals
    //
    // A set records the name in the 'updg' event (told to the watchers on
    // the next tick) and keeps the value on the screen.
    bool has_global(uint32_t name) const { return globals.has(name); }
    const TYPED_VALUE& get_global(uint32_t name) const { return globals.get(name); }
    void set_global(uint32_t name, const TYPED_VALUE& value);
    const EVENT* get_globals_event() const { return globals_event; }
    void add_global_watcher(WIDGET* widget);
    void remove_global_watcher(WIDGET* widget);
    void notify_global_watchers(bool all);

    // [SECTION] Deferred deletion
    //
    // Through the client when there is one; a screen without a client keeps
    // the widgets itself until delete_pending_widgets.
    void delete_later(WIDGET* widget);
    int32_t pending_deletion_count() const { return pending_deletions.get_count(); }
    void delete_pending_widgets();
    // Clears every reference the screen holds to a widget being deleted.
    void forget_widget(WIDGET* widget);
    // The same without any event: for a widget already in its destructor
    // (deleted directly rather than through deferred deletion).
    void drop_references_to(const WIDGET* widget);

    // [SECTION] Root and layout
    void install_in_root();
    bool load_screen_layout();

    // [SECTION] History
    SCREEN_STATE& get_saved_state() { return saved_state; }
    void set_saved_state(const SCREEN_STATE& state) { saved_state = state; }
    void drop_saved_state();
    static void make_goto_event(EVENT& event, SCREEN* screen);
    static void make_history_goto_event(EVENT& event, int32_t index, bool truncate);

    SCREEN_CLIENT* get_client() const { return client; }
    void set_client(SCREEN_CLIENT* new_client) { client = new_client; }
    uint32_t get_serial() const { return serial; }
    uint32_t get_kind() const { return kind; }

    // [SECTION] Input (screen_input.cpp)
    bool take_window_event();
    // One key of the window's queue, offered with send_key. The rest of a
    // keystroke (its repeats, a character that comes after its key) is
    // offered only where its beginning was, on the same screen with the
    // same sheet holding the keys, and let go unseen otherwise.
    bool poll_keyboard();
    bool poll_mouse();
    // The keys and mouse buttons waiting, let go unseen.
    void drop_user_input();
    void count_idle();
    void end_idle();
    void update_mouse_pointer();
    void release_mouse();
    void show_hint(const STRING& text, COORDINATE position, uint32_t alignment);
    void clear_hint();
    void draw_hint();

    int32_t get_pointer_state() const { return pointer_state; }
    WIDGET* get_mouse_over() const { return mouse_over; }
    WIDGET* get_pressed() const { return pressed; }
    DRAG_RECORD* get_drag() const { return drag.get(); }
    const RECTANGLE& get_hint_rectangle() const { return hint_rectangle; }
    const STRING& get_hint_text() const { return hint_text; }
    int32_t get_idle_seconds() const { return idle_seconds; }

private:
    void set_pointer_state(int32_t state);
    bool send_mouse_event(WIDGET* widget, uint32_t id, WIDGET* item);
    void mouse_step(COORDINATE position, bool left, bool right, int32_t wheel_value);
    void button_down();
    void right_button_down();
    void button_up();
    void repeat();
    void start_drag();
    void drop();
    void context_menu();
    void create_globals_event();
    void focus_navigated_widget();
    // The navigation onto the widget, entering it as navigate says.
    bool navigate_onto(WIDGET* next, int32_t direction);
    // The keys to the widget that had them when the screen was left, where
    // they stood in it; while a dialog is open, once it closes.
    void give_keys_back();

    SCREEN_STATE saved_state;
    SCREEN_CLIENT* client = nullptr;
    WIDGET* mouse_over = nullptr;
    bool recheck_mouse = true;
    // The context request is made once per right-button press.
    bool context_asked = false;
    int32_t pointer_state = POINTER_IDLE;
    int32_t previous_pointer_state = POINTER_IDLE;
    WIDGET* pressed = nullptr;
    WIDGET* last_clicked = nullptr;
    COORDINATE mouse_position { -1, -1 };
    COORDINATE press_position;
    bool left_down = false;
    bool right_down = false;
    int32_t wheel = 0;
    TIMER double_click_timer;
    TIMER hover_timer;
    TIMER repeat_timer;
    uint8_t modifiers = 0;
    WIDGET* focus = nullptr;
    WIDGET* navigated = nullptr;
    // The event send_to_focus is offering, and whether it has reached the
    // screen yet.
    const EVENT* offered_event = nullptr;
    bool offered_event_reached = false;
    STRING hint_text;
    uint32_t hint_alignment = 3;
    // The hint laid out in the skin's "hint" font group.
    MULTI_LINE_STRING hint_lines;
    RECTANGLE hint_rectangle;
    uint32_t serial = 0;
    uint32_t kind = 0;
    TQ_WINDOW* window = nullptr;
    int32_t idle_seconds = 0;
    TIMER idle_timer;
    uint32_t screen_flags = NEW | GLOBALS_CHANGED;
    EVENT* globals_event = nullptr;
    WIDGET* selected = nullptr;
    DRAG_HANDLE drag;
    // Merged entries leave empty (zero-sized) slots.
    STEP_ARRAY<RECTANGLE, int32_t, 100> dirty;
    PROPERTY_VALUE_LIST globals;
    WIDGET_LIST pending_deletions;
};

// The screen whose code runs; null when there is none.
SCREEN* get_current_screen();
void set_current_screen(SCREEN* screen);
// The global container that holds the screens ('root'); null without one.
CONTAINER* get_root_container();
void set_root_container(CONTAINER* root);
// The user interface's own globals (the screen client manager's), the
// fallback of every screen's.
PROPERTY_VALUE_LIST& get_system_globals();
// The widgets told of changed globals, in the order they asked.
STEP_ARRAY<WIDGET*, int32_t, 10>& get_global_watchers();

// [SECTION] Skin timings
//
// The skin's double-click ('mtcd'), hover ('hvtm'), first repeat ('sdin')
// and repeat ('sdiv') periods in milliseconds; a skin that gives none (or
// no skin) leaves these defaults.
struct SCREEN_TIMINGS {
    uint32_t double_click = 500;
    uint32_t hover = 600;
    uint32_t first_repeat = 400;
    uint32_t repeat = 100;
};
SCREEN_TIMINGS get_screen_timings();

// [SECTION] Helpers on the current screen
//
// Each does nothing, or answers null or 0, without a current screen (and,
// for the modal layer, without a root container).

// Adds the rectangle to the current screen's dirty list.
void invalidate_rectangle(const RECTANGLE& area);
// The root container's child container 'modl', else the root itself.
CONTAINER* get_modal_layer();
// A widget of the class with the properties, made the last child of the
// modal layer (initialised) and invalidated; the mouse is released and the
// focus cleared first.
WIDGET* create_on_modal_layer(const PERSISTENT_CLASS_INFO* info, const PROPERTY_VALUE_LIST& properties);
CONTAINER* create_container_on_modal_layer(const PERSISTENT_CLASS_INFO* info, const PROPERTY_VALUE_LIST& properties);
// Removes and deletes the modal layer's last child.
void close_top_modal();
int32_t get_modal_layer_count();
bool send_event_to_screen(EVENT& event);
