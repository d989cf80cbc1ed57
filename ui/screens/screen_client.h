#pragma once
#include "tqos/containers/step_array.h"
#include "tqos/properties/event.h"
#include "tqos/properties/persistent.h"
#include "tqos/system/kernel.h"
#include "tqos/system/timer.h"
#include "ui/attachable_event_handler.h"
#include "ui/screens/screen_state.h"
#include "ui/widgets/widget_list.h"

#include <cstdint>

struct WINDOW_SETTINGS;

class SCREEN;
class SCREEN_CLIENT_MANAGER;
class TQ_WINDOW;
class GROUP_BOX;
class WIDGET;

// A prebuilt layout: the children and attachments of its description in a
// group, and the description's own properties, which the screen that takes
// the layout receives.
struct SCREEN_CACHE_COPY {
    GROUP_BOX* layout = nullptr;
    PROPERTY_VALUE_LIST properties;
};

// One entry of the screen cache: a layout name, how many prebuilt copies
// are wanted, and the copies (owned).
struct SCREEN_CACHE_ENTRY {
    STRING name;
    int32_t wanted = 0;
    STEP_ARRAY<SCREEN_CACHE_COPY*, int32_t, 4> copies;
};

// One subscribed event id and its widgets, oldest first (not owned).
struct TICK_SUBSCRIPTION {
    uint32_t id = 0;
    STEP_ARRAY<WIDGET*, int32_t, 10> widgets;
};

// SCREEN_CLIENT: one window and the screens shown in it. Once per tick the
// manager calls `tick`: the current screen updates (input, layout, drawing),
// a prepared incoming screen replaces it, and widgets whose deletion was
// asked for are deleted, ten at a time. Events no widget of the screen
// consumed bubble up here: 'GOTO' switches screens through the history,
// 'EXIT' ends the program, 'OURL' opens a web address.
class SCREEN_CLIENT : public ATTACHABLE_EVENT_HANDLER, public PERSISTENT_PROPERTIED {
public:
    // Quit states.
    static constexpr uint8_t RUNNING = 0;
    static constexpr uint8_t EXIT_REQUESTED = 2;
    static constexpr int32_t DELETIONS_PER_TICK = 10;
    static constexpr uint32_t CACHE_REFILL_PERIOD = 4000;

    SCREEN_CLIENT();
    // close_all, the cache cleared, every waiting widget deleted, the
    // subscriptions and the global watchers cleared, the window closed.
    ~SCREEN_CLIENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // [SECTION] Event handler
    bool handle_message(uint32_t id, EVENT& event) override;
    uint32_t get_class_code() const override;

    // [SECTION] The client's own operations
    virtual void on_idle();
    // The client's keyboard shortcuts (focus, history, full screen,
    // printing, the editing commands); see handle_client_shortcut.
    virtual bool handle_shortcut(EVENT& key);
    virtual int32_t get_wait_ms();
    virtual bool append_address_path(NETWORK_ADDRESS& address);
    virtual bool allow_same_screen(SCREEN* screen, EVENT& link);
    virtual SCREEN* handle_history_event(EVENT& event);
    virtual SCREEN* create_screen(EVENT& event);
    virtual SCREEN* create_screen_from_state(const SCREEN_STATE& state);
    virtual void prepare_incoming_screen();
    virtual bool is_current_link(EVENT& link);
    virtual SCREEN_STATE find_history_state(EVENT& link);
    virtual SCREEN_STATE make_screen_state(EVENT& link);
    virtual void history_insert(SCREEN* screen, const SCREEN_STATE& state);
    virtual void history_push(SCREEN* screen, const SCREEN_STATE& state);

    // [SECTION] Life
    //
    // Keeps the first screen as the incoming one and activates it, makes
    // the window and the first history, and opens the window; a failed
    // open is tried once more in the other display mode, and a second
    // failure is reported as an error. Answers the window's code.
    int32_t open(SCREEN* first, SCREEN_CLIENT_MANAGER* manager, const UI_START_BLOCK& parameters);
    // The window to use instead of a platform window (tests); taken over.
    void use_window(TQ_WINDOW* given) { window = given; }
    // The frame step; true once the window has gone.
    bool tick();
    bool goto_screen(EVENT& event);
    void close_all();
    uint8_t get_quit_state() const { return quit_state; }

    // [SECTION] Tick subscriptions, deferred deletion, transitions
    void subscribe(WIDGET* widget, uint32_t event_id);
    // 'NULL' for every id.
    void unsubscribe(WIDGET* widget, uint32_t event_id);
    void clear_subscriptions();
    // Takes the widget off the tick lists of every client there is: a
    // widget deleted while no screen is current (a screen being rebuilt)
    // knows no client to leave.
    static void forget_subscriber(WIDGET* widget);
    void send_tick_events();
    int32_t subscriber_count(uint32_t event_id) const;
    // Once per widget: a widget already waiting is not added again.
    void delete_widget(WIDGET* widget);
    int32_t get_deletion_count() const { return deletion_list.get_count(); }
    void delete_waiting_widgets(int32_t most);
    void begin_transition() { ++running_transitions; }
    void end_transition()
    {
        if (running_transitions > 0)
            --running_transitions;
    }
    int32_t get_running_transitions() const { return running_transitions; }

    // [SECTION] Messages from other processes
    void route_addressed_message(TQOS_MSG& message, int32_t level);

    // [SECTION] Screen cache
    void add_cache_entry(const STRING& name, int32_t wanted);
    bool take_cached_layout(const STRING& name, SCREEN* screen);
    void refill_cache(uint32_t flags);
    void clear_cache();

    // [SECTION] Fields
    TQ_WINDOW* get_window() const { return window; }
    SCREEN* get_current() const { return current_screen; }
    SCREEN* get_incoming() const { return incoming_screen; }
    SCREEN_STATE_LIST* get_history() const { return history; }
    SCREEN_CLIENT_MANAGER* get_manager() const { return manager; }
    const UI_START_BLOCK& get_window_parameters() const { return parameters; }
    // The window parameters' size and limits with `flags` as the opening
    // flags.
    WINDOW_SETTINGS window_settings(uint32_t flags) const;
    uint32_t get_identity() const { return identity; }

private:
    void drop_current_screen();
    void abort_incoming_screen();
    bool open_url(const EVENT& event);
    SCREEN* find_screen_by_serial(uint32_t serial) const;

    // By event id, in the order the ids were first subscribed.
    DEL_STEP_ARRAY<TICK_SUBSCRIPTION*, int32_t, 4> ticks;
    WIDGET_LIST deletion_list;
    int32_t running_transitions = 0;
    TQ_WINDOW* window = nullptr;
    SCREEN* current_screen = nullptr;
    SCREEN* incoming_screen = nullptr;
    SCREEN_CLIENT_MANAGER* manager = nullptr;
    UI_START_BLOCK parameters;
    uint8_t quit_state = RUNNING;
    DEL_STEP_ARRAY<SCREEN_STATE_LIST*, int32_t, 2> histories;
    SCREEN_STATE_LIST* history = nullptr;
    DEL_STEP_ARRAY<SCREEN_CACHE_ENTRY*, int32_t, 4> screen_cache;
    TIMER cache_timer { 0, CACHE_REFILL_PERIOD };
    uint32_t identity = 0;
};
