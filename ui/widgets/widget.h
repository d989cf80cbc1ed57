#pragma once
#include "tqos/containers/step_array.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/persistent.h"
#include "tqos/system/forward.h"
#include "ui/attachable_event_handler.h"
#include "ui/forward.h"
#include "ui/widgets/forward.h"

#include <cstdint>

// WIDGET: the base of everything on screen. A widget has a rectangle in
// window coordinates (not relative to its parent), a flag word, a
// four-character id ('NULL' for none), extra properties, and dependents
// that are told when it is killed. Widgets are made by class from
// description files and configured one property at a time; they receive
// events by the routing of EVENT_HANDLER and ATTACHABLE_EVENT_HANDLER, with
// one rule added here: an event whose mask names flags the widget lacks
// reaches neither the widget nor its attachments, nor its parent.
//
// Widgets never draw or lay out on the spot: they add dirty rectangles to
// the current screen and request layout, and the screen does both on its
// tick. A widget is not invalidated or laid out until it is initialised
// ('init', sent when it is shown or added to an initialised container).
//
// Layout: 'layo' goes down the tree to visible widgets (mask 2); each
// auto-sized widget adopts its preferred size, and each layout attachment
// places its widget (set_layout_rectangle) or its widget's children.
class WIDGET : public ATTACHABLE_EVENT_HANDLER, public PERSISTENT_PROPERTIED {
public:
    // [SECTION] Flags
    static constexpr uint32_t NOT_INITIALISED = 0x1;
    static constexpr uint32_t VISIBLE = 0x2;
    static constexpr uint32_t ENABLED = 0x4;
    static constexpr uint32_t CHANGED = 0x8;
    static constexpr uint32_t SELECTED = 0x10;
    static constexpr uint32_t FOCUSED = 0x20;
    static constexpr uint32_t PRESSED = 0x40;
    static constexpr uint32_t MOUSE_OVER = 0x80;
    static constexpr uint32_t DRAGGABLE = 0x100;
    static constexpr uint32_t HAS_CONTEXTUAL_ITEMS = 0x200;
    static constexpr uint32_t CLICKABLE = 0x800;
    static constexpr uint32_t HAS_SUBSCRIPTIONS = 0x1000;
    static constexpr uint32_t WATCHES_GLOBALS = 0x2000;
    static constexpr uint32_t SELECTABLE = 0x4000;
    static constexpr uint32_t FOCUSABLE = 0x8000;
    static constexpr uint32_t AUTO_WIDTH = 0x10000;
    static constexpr uint32_t AUTO_HEIGHT = 0x20000;
    static constexpr uint32_t LAST_LAYOUT_SIZING = 0x40000;
    static constexpr uint32_t ENABLE_WITH_PARENT = 0x200000;
    static constexpr uint32_t SAVES_CURRENT_STATE = 0x400000;
    static constexpr uint32_t SAVES_DEFAULT_STATE = 0x800000;
    static constexpr uint32_t DESCENDANT_SAVES_STATE = 0x1000000;
    static constexpr uint32_t EXCLUDED_FROM_LAYOUT = 0x2000000;
    static constexpr uint32_t EMBEDDED_IN_FRAME = 0x4000000;
    static constexpr uint32_t LAYOUT_FILE_LOADED = 0x8000000;
    static constexpr uint32_t LATE_LOADING = 0x10000000;
    static constexpr uint32_t NAVIGABLE = 0x20000000;
    static constexpr uint32_t NO_PART_NAVIGATION = 0x40000000;
    // The same bit marks the screen's navigated widget (its appearance
    // shows the navigated picture): a navigated selection list does not
    // navigate within its step buttons.
    static constexpr uint32_t NAVIGATION_MARK = 0x40000000;

    static constexpr uint32_t NO_ID = 0x4E554C4C; // 'NULL'
    // Where the keys stand within a widget that has them (an edit box's
    // caret and selection, with the text they stand in): read when its
    // screen is left, and given back to the widget that has the keys again
    // on the screen rebuilt. A widget without such a place answers nothing.
    static constexpr uint32_t KEYS_PLACE = 0x6B79706C; // 'kypl'
    // On 'focl': true when another widget of the screen takes the keys
    // (the user moves on), absent when they go to none for a while (a
    // menu or a dialog opening, the screen leaving).
    static constexpr uint32_t FOCUS_TAKEN = 0x6663746B; // 'fctk'

    WIDGET();
    // Ends a running transition, returns the extra properties to their
    // pool and deletes both attachment chains; dependents are not deleted.
    ~WIDGET() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    // [SECTION] Event handler
    bool dispatch_event(EVENT& event) override;
    bool handle_message(uint32_t id, EVENT& event) override;
    uint32_t get_class_code() const override;
    uint32_t get_id() const override { return id; }
    // The class name, the id in quotes when there is one, the address.
    STRING& describe(STRING& out) const override;

    // [SECTION] Rectangles and size
    virtual void set_rectangle(const RECTANGLE& new_rectangle);
    virtual void get_rectangle(RECTANGLE& out) const;
    virtual void set_content_rectangle(const RECTANGLE& new_rectangle);
    // Grown by 2 on every side.
    virtual void get_outline_rectangle(RECTANGLE& out) const;
    // How layout attachments place a widget.
    virtual void set_layout_rectangle(const RECTANGLE& new_rectangle);
    virtual void move_by(COORDINATE delta);
    // -1: no preference.
    virtual int16_t get_preferred_width();
    virtual int16_t get_preferred_height();
    virtual uint32_t query_parent(uint32_t argument);
    virtual SCREEN* get_screen() const;
    virtual bool is_draggable() const;

    // [SECTION] Requests to the screen
    //
    // All do nothing without a current screen.

    // A visible, initialised widget with a width and height above 0 adds its
    // rectangle to the screen's dirty list.
    virtual void invalidate();
    // Marks the screen for layout when this widget is visible and
    // initialised.
    virtual void request_layout();
    virtual void request_screen_close(bool use_saved_state);
    virtual void request_screen_release();
    virtual void request_pointer_update();
    virtual void watch_globals();

    // [SECTION] Drawing
    //
    // draw: when visible, the content, the overlay, the children and, when
    // selected or focused, the highlight.
    virtual void draw(IMAGE_BASE& image);
    virtual void draw_children(IMAGE_BASE& image);
    virtual void draw_content(IMAGE_BASE& image);
    virtual void draw_overlay(IMAGE_BASE& image);
    // The widget drawn with its top-left corner at the image's (0, 0).
    virtual void render_to_image(IMAGE_BASE& image, bool resize);
    virtual void draw_highlight(IMAGE_BASE& image);

    // [SECTION] State
    //
    // save_state for kind 'csta' needs flag SAVES_CURRENT_STATE and
    // property 'scst', for 'defs' SAVES_DEFAULT_STATE and 'sdst'; any other
    // kind reads the property of that code. The state is the listed
    // properties, or 'stat' with 'STTY' (which kind saved it).
    virtual bool restore_state(const TYPED_VALUE& state);
    virtual bool save_state(TYPED_VALUE& out, uint32_t kind);

    // [SECTION] Addressed messages
    //
    // A message's destination path names a client, a screen and then one
    // address id per container level down to the widget meant. A widget
    // takes the message itself; containers pass it down the path.
    virtual bool route_message(TQOS_MSG& message, int32_t depth);
    // Writes the path that reaches this widget: the parent's path (or, at
    // the top, the current screen's client's part), then get_address_id.
    // False when a container on the way fails or there is no screen or
    // client at the top.
    virtual bool append_address_path(NETWORK_ADDRESS& address);
    // A message made from an event is read back into that event (a body
    // that cannot be read is dropped); any other becomes an event with the
    // message's code as id and 'mesg' pointing at the message. Answers
    // whether handle_event took it.
    bool deliver_message(TQOS_MSG& message);

    // [SECTION] Search and navigation
    //
    // Navigation by direction (arrow keys, a controller's directions)
    // moves through the parts of the screen's navigated widget (a table's
    // rows, a text's links, a menu's rows) before it moves on to the next
    // widget that way. Directions 2 and 4 are the forward ones.
    static constexpr int32_t NAVIGATE_UP = 1;
    static constexpr int32_t NAVIGATE_DOWN = 2;
    static constexpr int32_t NAVIGATE_LEFT = 3;
    static constexpr int32_t NAVIGATE_RIGHT = 4;
    static bool is_forward(int32_t direction) { return direction == NAVIGATE_DOWN || direction == NAVIGATE_RIGHT; }

    virtual WIDGET* find_descendant(uint32_t wanted_id, bool containers_only);
    // 0: navigation that way leaves the widget; 1: it moves within; 2: it
    // would stay on the part it is on. Nothing moves within a plain widget.
    virtual int32_t can_navigate_within(int32_t direction);
    virtual void navigate_within(int32_t direction);
    virtual bool get_navigate_children() const { return navigate_children; }
    // Whether a click gives the widget the keys ('foco', true unless the
    // layout says otherwise). A command button (a menu bar's pop-up, a
    // tool button) leaves them in the box being typed in, as a desktop's
    // menus and tool buttons do; Tab still reaches it.
    bool takes_focus_on_click() const { return focus_on_click; }
    virtual bool is_navigable();
    // Offers {'objt', 'acte' = 'NULL', 'nvDS'} when the widget has a
    // navigation description.
    virtual bool add_navigation_actions(TYPED_LIST& actions);
    virtual bool do_navigation_action(const PROPERTY_VALUE_LIST& action);
    virtual bool get_navigation_state(TYPED_VALUE& out);
    virtual bool set_navigation_state(const TYPED_VALUE& state);
    // Scrolls the nearest enclosing scrolling box with 'sEtS' set until
    // this widget's rows show (aligned at the bottom for the directions 2
    // and 4, at the top otherwise), then that box in its own enclosing box,
    // outwards while each box has 'sEtS' set.
    virtual void scroll_enclosing_to_show(int32_t direction);

    // [SECTION] Properties
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    // The value, or the null value when the widget does not answer.
    TYPED_VALUE get_property_value(PROPERTY_CODE code) const;

    // [SECTION] Showing, enabling and the broadcasts
    void show();
    void hide();
    void hide_now();
    void set_shown(bool shown) { shown ? show() : hide(); }
    // Hides every other child of the parent, then shows this one.
    void show_exclusively();
    // Inside a disabled container a widget only notes that it is to be
    // enabled with the container.
    void enable();
    void disable();
    // 'init' down the subtree, to visible widgets not yet initialised.
    void send_init();
    // 'layo' down the subtree, to visible widgets, with 'szng' true.
    void relayout();
    void relayout_if_needed(bool forced);

    // [SECTION] Flags and fields
    uint32_t get_flags() const { return flags.get_bits(); }
    bool has_flags(uint32_t mask) const { return (flags.get_bits() & mask) == mask; }
    void set_flags(uint32_t mask, bool on) { flags.set(mask, on); }
    bool is_visible() const { return flags.is_set(VISIBLE); }
    bool is_enabled() const { return flags.is_set(ENABLED); }
    bool is_initialised() const { return !flags.is_set(NOT_INITIALISED); }
    bool is_auto_sized() const { return flags.is_set(AUTO_WIDTH | AUTO_HEIGHT); }
    void set_id(uint32_t new_id) { id = new_id; }
    const RECTANGLE& rectangle() const { return bounds; }
    void set_width(int16_t width);
    void set_height(int16_t height);

    // The parent when it is a container.
    CONTAINER* get_parent() const;
    // The id, or for a widget without one '#nnn' of its index in the
    // parent (index 0 without a parent container).
    uint32_t get_address_id() const;
    static uint32_t make_index_id(int32_t index);

    // [SECTION] Dependents, deletion, globals, subscriptions
    void add_dependent(WIDGET* dependent);
    // Every occurrence goes; the others keep their order.
    void remove_dependent(WIDGET* dependent);
    int32_t get_dependent_count() const { return dependents.get_count(); }
    // The parent removes and deletes this widget.
    void remove_from_parent();
    // Hands the widget to the current screen for deletion after the tick;
    // false without a screen.
    bool delete_deferred();
    void redraw_now();
    void take_focus();
    bool get_global(uint32_t name, TYPED_VALUE& out) const;
    bool set_global(uint32_t name, const TYPED_VALUE& value);
    void subscribe(uint32_t kind);
    void unsubscribe(uint32_t kind);
    bool show_hint(EVENT& event);
    // [SECTION] Transitions
    //
    // Deletes a running transition (one ended at the screen client), then
    // keeps the new one (one begun) and invalidates. Without a current
    // screen with a client nothing is counted.
    void set_transition(WIDGET_TRANSITION* new_transition);
    void end_transition();
    WIDGET_TRANSITION* get_transition() const { return transition; }
    void mark_ancestors_embedded_state();
    // Delivery to the receiver the event's 'evtg' names; 'evtg' is put back
    // afterwards, whatever the receiver did with it.
    bool send_event_to_target(EVENT& event);

protected:
    PROPERTY_VALUE_LIST* get_extra_properties() const { return extra_properties; }

private:
    void set_extra_property(PROPERTY_CODE code, const TYPED_VALUE& value);
    // Sets x or y (the rectangle properties), invalidating when it moves.
    void move_to(int32_t x, int32_t y);
    EVENT_HANDLER* find_target(uint32_t target, const EVENT& event);
    // 'cntx': the items of 'coni' appended to the menu contents in 'itms'.
    bool add_contextual_items(EVENT& event);

    WIDGET_FLAGS flags { VISIBLE | ENABLED | NOT_INITIALISED };
    uint32_t id = NO_ID;
    RECTANGLE bounds;
    PROPERTY_VALUE_LIST* extra_properties = nullptr;
    STEP_ARRAY<WIDGET*, int32_t, 4> dependents;
    bool navigate_children = false;
    bool focus_on_click = true;
    WIDGET_TRANSITION* transition = nullptr;
};
