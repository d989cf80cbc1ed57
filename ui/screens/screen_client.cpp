/*
 * Runs one window's screens: the one shown and the one coming in. goto_screen turns a 'GOTO' event
 * into an incoming screen; later ticks enter it in the history and, once it is ready, put it in
 * the shown one's place. delete_widget cuts a widget's ties at once and leaves its destruction to
 * a later tick. The current-screen global is switched around calls into a screen and then put back
 * to the shown one. Tick subscriptions, addressed messages and layouts loaded ahead of use are
 * handled here too.
 */
#include "ui/screens/screen_client.h"

#include "tqos/platform/sdl_window.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/error_report.h"
#include "tqos/system/platform_services.h"
#include "tqos/system/process_message.h"
#include "tqos/system/url.h"
#include "tqos/system/window.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/screen_client_manager.h"
#include "ui/screens/client_commands.h"
#include "ui/screens/screen.h"
#include "ui/widgets/group_box.h"

#include <algorithm>
#include <vector>

static constexpr uint32_t GOTO = four_char_code("GOTO");
static constexpr uint32_t SCREEN_ID = four_char_code("scrn");
static constexpr uint32_t SCREEN_KIND = four_char_code("scid");
static constexpr uint32_t HISTORY_INDEX = four_char_code("scin");
static constexpr uint32_t HISTORY_MATCH = four_char_code("hist");
static constexpr uint32_t TRUNCATE = four_char_code("clli");
static constexpr uint32_t NEW_WINDOW = four_char_code("neww");
// The property under which create_screen leaves the values of the creating event;
// prepare_incoming_screen reads it to tell which remembered options must not be put over them.
static constexpr uint32_t CONSTRUCTION = four_char_code("conp");
static constexpr uint32_t ABORTED = four_char_code("scab");
static constexpr uint32_t KILL = four_char_code("kill");
// The pointer shape tick selects while a screen is coming in. Giving that screen up selects shape
// 0 again.
static constexpr uint32_t BUSY_SHAPE = 7;


// Raised before it is used, so the first client is 1. The number is the client's id in addresses
// (append_address_path).
static uint32_t next_identity = 0;

// Every client that exists, for the widgets that leave their tick lists
// when they are deleted.
static std::vector<SCREEN_CLIENT*>& live_clients()
{
    // Made on the first call, so a client constructed before this file's own statics still finds
    // the list ready.
    static std::vector<SCREEN_CLIENT*> clients;
    return clients;
}

SCREEN_CLIENT::SCREEN_CLIENT() : identity(++next_identity)
{
    live_clients().push_back(this);
}

// A widget does not record which client it subscribed with, so the lists of every live client are
// searched; NO_ID takes it off whatever the event.
void SCREEN_CLIENT::forget_subscriber(WIDGET* widget)
{
    for (SCREEN_CLIENT* client : live_clients())
        client->unsubscribe(widget, WIDGET::NO_ID);
}

SCREEN_CLIENT::~SCREEN_CLIENT()
{
    std::vector<SCREEN_CLIENT*>& clients = live_clients();
    clients.erase(std::remove(clients.begin(), clients.end(), this), clients.end());
    // close_all and delete_widget only queue widgets, so the loop below must run for them to be
    // destroyed. It reads the count again after each batch and so also takes what a destructor
    // queues meanwhile. The window goes last, after the screens that were drawn in it.
    close_all();
    clear_cache();
    while (deletion_list.get_count() > 0)
        delete_waiting_widgets(DELETIONS_PER_TICK);
    clear_subscriptions();
    get_global_watchers().clear();
    if (window) {
        window->close();
        delete window;
        window = nullptr;
    }
}

const PERSISTENT_CLASS_INFO& SCREEN_CLIENT::class_info()
{
    return CLASS_INFO_TEMPLATE<SCREEN_CLIENT>::instance(four_char_code("sccl"), four_char_code("sccl"), "SCREEN_CLIENT");
}

bool SCREEN_CLIENT::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    return false;
}

bool SCREEN_CLIENT::set_property(PROPERTY_CODE, const TYPED_VALUE&)
{
    return false;
}

uint32_t SCREEN_CLIENT::get_class_code() const
{
    return four_char_code("sccl");
}

// [SECTION] Events

bool SCREEN_CLIENT::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case GOTO: return goto_screen(event);
    case four_char_code("CNWS"): abort_incoming_screen(); return true;
    case four_char_code("EXIT"): quit_state = EXIT_REQUESTED; return true;
    case four_char_code("keyp"): return handle_shortcut(event);
    case four_char_code("OURL"): return open_url(event);
    // The wheel moves through the history only with modifier bit 0x01 held; otherwise false leaves
    // the event unanswered. A 'dlta' below 1 goes back, so 0 and -1 go back and 1 goes forward.
    case four_char_code("whlm"): {
        if (!window || !(window->get_mouse_state().get_modifiers() & 0x01))
            return false;
        EVENT move(GOTO, 0);
        SCREEN::make_history_goto_event(move,
            event.get(four_char_code("dlta")).as_long() < 1 ? SCREEN_STATE_LIST::BACK : SCREEN_STATE_LIST::FORWARD,
            /*truncate=*/false);
        // goto_screen sets the event's values on the screen as properties, and
        // prepare_incoming_screen takes TRUNCATE from there; without it the wheel hands on no such
        // request.
        move.remove(TRUNCATE);
        return goto_screen(move);
    }
    case four_char_code("QUIT"):
        // A screen that does not answer the window's close ends the program.
        quit_state = EXIT_REQUESTED;
        return true;
    }
    // Full screen and printing.
    return handle_client_command(*this, id, event);
}

// Only web addresses are opened, and the opener gets the address as its one
// argument, with no shell between; anything else is refused with a warning.
bool SCREEN_CLIENT::open_url(const EVENT& event)
{
    STRING text = event.get(four_char_code("url ")).as_string();
    // The markers come off before the address is examined, and the same stripped text is what
    // open_link receives, so what was checked is what is opened.
    text.strip_link_markers();
    const URL address(text);
    if (!address.is_web_address()) {
        report_error_text(/*warning=*/true, "SCREEN_CLIENT: only http and https addresses are opened", NO_ERROR_CODE);
        // A refused address still counts as answered, so the event is not left for another
        // handler.
        return true;
    }
    open_link(text, event.get(four_char_code("byct")).as_bool());
    return true;
}

void SCREEN_CLIENT::on_idle() { }

bool SCREEN_CLIENT::handle_shortcut(EVENT& key)
{
    return handle_client_shortcut(*this, key);
}

// Writes the first part of a screen's address; the screen adds its serial and kind after the
// identity. route_addressed_message reads those two ids back in that order.
bool SCREEN_CLIENT::append_address_path(NETWORK_ADDRESS& address)
{
    address.set_process(2);
    address.add_id(identity);
    return true;
}

// Asked by prepare_incoming_screen when the incoming screen has the link of the one shown. False
// drops the newcomer; an override that answers true lets it in, with its state inserted in the
// history rather than pushed.
bool SCREEN_CLIENT::allow_same_screen(SCREEN*, EVENT&)
{
    return false;
}

// [SECTION] Opening and the frame step

int32_t SCREEN_CLIENT::open(SCREEN* first, SCREEN_CLIENT_MANAGER* new_manager, const UI_START_BLOCK& given)
{
    incoming_screen = first;
    manager = new_manager;
    // Must be set before window_settings is called, which takes the sizes and limits from here.
    parameters = given;
    if (!window)
        window = TQ_WINDOW_PLATFORM::create();
    history = new SCREEN_STATE_LIST;
    histories.add(history);
    if (first) {
        if (manager)
            manager->get_menu();
        first->set_client(this);
        first->activate();
        // Activation may leave another screen as the current one; this puts back the shown one, as
        // goto_screen does.
        set_current_screen(current_screen);
    }
    int32_t code = window->open(window_settings(parameters.flags));
    if (code != TQ_WINDOW::OK) {
        // Once more in the other display mode.
        const uint8_t kept = parameters.flags & TQ_WINDOW::KEEP_SCREEN_CHOICE;
        const bool was_windowed = (parameters.flags & TQ_WINDOW::FULL_SCREEN) == 0;
        const uint8_t other = uint8_t(kept | (was_windowed ? TQ_WINDOW::FULL_SCREEN : TQ_WINDOW::SHOW_NORMAL));
        code = window->open(window_settings(other));
        if (code != TQ_WINDOW::OK) {
            report_error_text(/*warning=*/false, TQ_WINDOW::get_error_text(code), int16_t(code));
            return code;
        }
    }
    window->get_mouse_state().select_shape(0);
    return TQ_WINDOW::OK;
}

WINDOW_SETTINGS SCREEN_CLIENT::window_settings(uint32_t flags) const
{
    WINDOW_SETTINGS settings;
    settings.width = parameters.default_width;
    settings.height = parameters.default_height;
    settings.flags = flags;
    settings.limits.minimum_width = parameters.minimum_width;
    settings.limits.minimum_height = parameters.minimum_height;
    settings.limits.maximum_width = parameters.maximum_width;
    settings.limits.maximum_height = parameters.maximum_height;
    return settings;
}

// The window is gone once it holds no back buffer.
static bool is_window_closed(const TQ_WINDOW* window)
{
    return !window || window->get_pixels() == nullptr;
}

// One frame step; true means the window is closed and there is nothing left to run. The shown
// screen is served first and goes on being updated while another is coming in. Deletions and cache
// loading wait for a tick with no incoming screen.
bool SCREEN_CLIENT::tick()
{
    if (is_window_closed(window))
        return true;
    if (window->needs_full_redraw()) {
        if (current_screen) {
            set_current_screen(current_screen);
            current_screen->relayout_all();
            current_screen->invalidate_window();
        } else {
            // With no screen to paint it, the window is filled with opaque black here. The stride
            // is added to a uint32_t pointer, so it counts pixels, not bytes; a null row skips the
            // loops.
            window->resize_and_fill(window->get_width(), window->get_height(), COLOUR(0xFF000000u));
            uint16_t stride = 0;
            const RECTANGLE whole(0, 0, window->get_width(), window->get_height());
            uint32_t* row = window->region_address(whole, stride);
            for (int16_t y = 0; row && y < whole.height; ++y, row += stride)
                for (int16_t x = 0; x < whole.width; ++x)
                    row[x] = 0xFF000000u;
            window->present_dirty();
        }
        window->clear_needs_full_redraw();
    }
    if (current_screen) {
        // A screen just opened is not updated yet. Its global watchers are told first, and its
        // saved state is put back in a tick that finds GLOBALS_CHANGED clear, so the restored
        // state comes after what the watchers changed.
        if (current_screen->get_screen_flags() & SCREEN::OPENED) {
            set_current_screen(current_screen);
            if (current_screen->get_screen_flags() & SCREEN::GLOBALS_CHANGED)
                current_screen->notify_global_watchers(/*all=*/false);
            else
                current_screen->restore_state();
        } else {
            current_screen->update();
        }
    } else {
        // No screen reads the input: it must not pile up, and the window's
        // close ends the program, since nothing shown could answer it.
        while (window->get_input_count() > 0)
            window->pop_input_event();
        if (window->has_pending_event() && window->get_pending_event().get_id() == four_char_code("QUIT")) {
            window->clear_pending_event();
            quit_state = EXIT_REQUESTED;
        }
    }
    if (incoming_screen) {
        window->get_mouse_state().select_shape(BUSY_SHAPE);
        // Preparing takes a tick of its own: it may drop the screen altogether, so incoming_screen
        // has to be looked at afresh on the next tick before is_ready is asked.
        if (incoming_screen->get_screen_flags() & SCREEN::NEW) {
            prepare_incoming_screen();
            return false;
        }
        if (incoming_screen->is_ready()) {
            // The old screen goes while incoming_screen is still set, so that delete_widget also
            // makes the newcomer forget it.
            if (current_screen)
                drop_current_screen();
            current_screen = incoming_screen;
            incoming_screen = nullptr;
            // The history position moves to the state of the screen now shown. Nothing is
            // truncated here; a truncation asked for was done when the screen was prepared.
            if (history && current_screen->get_saved_state())
                history->select(current_screen->get_saved_state(), /*truncate=*/false);
            // The window must be given before open, which starts the screen's life in it.
            current_screen->set_window(window);
            window->set_mode_switch_allowed(true);
            current_screen->open();
        }
        return false;
    }
    delete_waiting_widgets(DELETIONS_PER_TICK);
    refill_cache(0);
    return false;
}

// The milliseconds to wait before the next tick: 20 at rest, 5 with deletions waiting, 1 during a
// transition, 0 with a screen coming in or the window closed, so that tick is reached without
// delay. The first case that holds wins. The shown screen can only shorten the result: 5 for
// deletions and 0 from the screen give 0, while 5 and 20 stay 5.
int32_t SCREEN_CLIENT::get_wait_ms()
{
    int32_t wait = 20;
    if (is_window_closed(window)) {
        wait = 0;
    } else if (running_transitions > 0) {
        wait = 1;
    } else if (incoming_screen) {
        wait = 0;
    } else if (wait > 5 && deletion_list.get_count() > 0) {
        wait = 5;
    }
    if (current_screen) {
        const int32_t screen_wait = current_screen->get_wait_ms();
        if (screen_wait < wait)
            wait = screen_wait;
    }
    return wait;
}

// The screen is deactivated while it is still the shown one. current_screen is cleared before
// delete_widget, which would otherwise ask the leaving screen to forget itself.
void SCREEN_CLIENT::drop_current_screen()
{
    SCREEN* leaving = current_screen;
    leaving->deactivate();
    current_screen = nullptr;
    set_current_screen(nullptr);
    delete_widget(leaving);
}

// Tells a screen that never came to be shown that it is given up (as the
// current screen while it hears so), then deletes it.
static void abort_screen(SCREEN_CLIENT& client, SCREEN* aborted)
{
    set_current_screen(aborted);
    aborted->send_event(ABORTED, 0);
    set_current_screen(client.get_current());
    client.delete_widget(aborted);
}

void SCREEN_CLIENT::abort_incoming_screen()
{
    if (!incoming_screen)
        return;
    SCREEN* aborted = incoming_screen;
    // Cleared before the screen hears that it is given up, so a screen that its handler asks for
    // is not taken for the aborted one and stays in place.
    incoming_screen = nullptr;
    abort_screen(*this, aborted);
    if (window)
        window->get_mouse_state().select_shape(0);
}

// Answers false when the event leads to no screen; the shown and incoming screens then stay as
// they were. Otherwise the screen becomes the incoming one, or goes to another client when a new
// window is asked for. The history entry is not made here but in prepare_incoming_screen.
bool SCREEN_CLIENT::goto_screen(EVENT& event)
{
    // Saved before the history is searched, so that the entry of the page being left is up to date
    // even when the event leads back to that same entry.
    if (current_screen && current_screen->get_saved_state())
        current_screen->get_saved_state()->save(*current_screen);
    SCREEN* screen = handle_history_event(event);
    if (!screen)
        return false;
    // The event's own code and flags are not properties of the screen; what remains is set on it
    // one by one, after construction.
    PROPERTY_VALUE_LIST applied(event);
    applied.remove(EVENT::CODE_ID);
    applied.remove(EVENT::CODE_FLAGS);
    for (int16_t i = 0; i < applied.get_count(); ++i)
        screen->set_property(applied.id_at(i), applied.value_at(i));
    if (event.get(NEW_WINDOW).as_bool() && manager) {
        // The manager takes the screen over, and this client's shown and incoming screens are left
        // alone. Without a manager the request is ignored and the screen opens here.
        manager->open_client(screen);
        return true;
    }
    // There is room for one incoming screen, so an unfinished navigation gives way to the newer
    // one.
    if (incoming_screen) {
        SCREEN* replaced = incoming_screen;
        incoming_screen = nullptr;
        abort_screen(*this, replaced);
    }
    incoming_screen = screen;
    screen->set_client(this);
    // Code run by activate works on the current screen, so the newcomer is made current for the
    // call and the shown one is put back afterwards.
    set_current_screen(screen);
    screen->activate();
    set_current_screen(current_screen);
    return true;
}

// Queues the client's screens and the global root for deletion. The shown screen goes first:
// delete_widget detaches it from the screen area, so the loop below does not meet it again.
void SCREEN_CLIENT::close_all()
{
    if (current_screen) {
        SCREEN* leaving = current_screen;
        leaving->deactivate();
        current_screen = nullptr;
        delete_widget(leaving);
    }
    if (CONTAINER* root = get_root_container()) {
        // Screens of other clients in the screen area stay theirs.
        CONTAINER* panels = root->find_child_container(four_char_code("pnls"));
        if (CONTAINER* area = panels ? panels->find_child_container(four_char_code("scca")) : nullptr)
            for (int32_t i = area->child_count() - 1; i >= 0; --i)
                if (dynamic_cast<SCREEN*>(area->child_at(i)))
                    area->remove_child(i, /*destroy=*/false);
        set_root_container(nullptr);
        delete_widget(root);
    }
    if (incoming_screen) {
        SCREEN* leaving = incoming_screen;
        incoming_screen = nullptr;
        delete_widget(leaving);
    }
    set_current_screen(nullptr);
}

// [SECTION] History (the client's part)

SCREEN* SCREEN_CLIENT::handle_history_event(EVENT& event)
{
    if (SCREEN* given = static_cast<SCREEN*>(event.get_pointer(SCREEN_ID)))
        return given;
    if (event.has(SCREEN_KIND) && event.has(HISTORY_MATCH)) {
        if (!history)
            return nullptr;
        PROPERTY_VALUE_LIST wanted;
        const TYPED_VALUE& match = event.get(HISTORY_MATCH);
        if (match.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
            wanted = match.as_property_list();
        // Set last, so the kind asked for replaces one that the match list may carry.
        wanted.set(SCREEN_KIND, event.get(SCREEN_KIND));
        SCREEN_STATE found = history->find_matching(wanted);
        return found ? create_screen_from_state(found) : nullptr;
    }
    // An index of -1 counts as no index.
    if (event.has(HISTORY_INDEX) && event.get(HISTORY_INDEX).as_long() != -1 && history) {
        SCREEN_STATE found = history->get_at(event.get(HISTORY_INDEX).as_long());
        if (found)
            if (SCREEN* rebuilt = create_screen_from_state(found))
                return rebuilt;
    }
    if (event.has(SCREEN_KIND))
        return create_screen(event);
    return nullptr;
}

// Builds a screen from its kind and keeps the whole event on it as CONSTRUCTION. It has no saved
// state yet, which is how prepare_incoming_screen knows to make a history entry for it.
SCREEN* SCREEN_CLIENT::create_screen(EVENT& event)
{
    PROPERTY_VALUE_LIST none;
    SCREEN* screen = build_screen(event.get(SCREEN_KIND).as_unsigned_long(), &none, nullptr);
    if (screen)
        screen->set_property(CONSTRUCTION, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(event)));
    return screen;
}

SCREEN* SCREEN_CLIENT::create_screen_from_state(const SCREEN_STATE& state)
{
    if (!state)
        return nullptr;
    SCREEN* screen = nullptr;
    // A state with an empty stream was not written out by a screen, so the screen is built from
    // its link and given the link's values as properties. Otherwise the stream itself rebuilds it.
    if (state->get_stream().length() == 0) {
        const PROPERTY_VALUE_LIST& link = state->get_link();
        screen = build_screen(link.get(SCREEN_KIND).as_unsigned_long(), &link, nullptr);
        if (screen)
            for (int16_t i = 0; i < link.get_count(); ++i)
                if (link.id_at(i) != EVENT::CODE_ID && link.id_at(i) != EVENT::CODE_FLAGS)
                    screen->set_property(link.id_at(i), link.value_at(i));
    } else {
        // The stream may stand anywhere after being written or read, and the same entry can be
        // revisited, so reading starts from its beginning.
        state->get_stream().rewind();
        screen = build_screen(state->get_link().get(SCREEN_KIND).as_unsigned_long(), nullptr, &state->get_stream());
    }
    if (screen)
        screen->set_saved_state(state);
    return screen;
}

bool SCREEN_CLIENT::is_current_link(EVENT& link)
{
    if (!current_screen)
        return false;
    EVENT own(four_char_code("NONE"), 0);
    if (!current_screen->get_link(own))
        return false;
    // Compared both ways, so the answer does not hang on which of the two events is asked.
    return own.equals(link) && link.equals(own);
}

SCREEN_STATE SCREEN_CLIENT::find_history_state(EVENT& link)
{
    return history ? history->find_link(link) : SCREEN_STATE();
}

SCREEN_STATE SCREEN_CLIENT::make_screen_state(EVENT& link)
{
    const char* name = screen_class_name(link.get(SCREEN_KIND).as_unsigned_long());
    // A kind without a class name gets the plain name "SCREEN".
    return SCREEN_STATE(new SCREEN_STATE_IMP(SYMBOL(name ? name : "SCREEN")));
}

void SCREEN_CLIENT::history_insert(SCREEN* screen, const SCREEN_STATE& state)
{
    if (history)
        history->insert(state);
    // The screen keeps its state even when there is no history to hold it, here and in
    // history_push.
    screen->set_saved_state(state);
}

void SCREEN_CLIENT::history_push(SCREEN* screen, const SCREEN_STATE& state)
{
    if (history)
        history->push(state);
    screen->set_saved_state(state);
}

// Runs while the incoming screen has NEW set, and clears that flag unless it drops the screen. It
// compares the screen's link with the shown one's, settles the history entry and puts remembered
// options on the screen.
void SCREEN_CLIENT::prepare_incoming_screen()
{
    SCREEN* screen = incoming_screen;
    if (!screen)
        return;
    EVENT link(four_char_code("NONE"), 0);
    if (!screen->get_link(link)) {
        // Without a link the screen stays out of the history, but it is
        // still shown.
        screen->set_screen_flags(SCREEN::NEW, false);
        return;
    }
    const bool same = is_current_link(link);
    // A link to the page already shown is dropped unless allow_same_screen permits it. No history
    // entry has been made by then, so none needs undoing.
    if (same && !allow_same_screen(screen, link)) {
        incoming_screen = nullptr;
        delete_widget(screen);
        set_current_screen(current_screen);
        if (window)
            window->get_mouse_state().select_shape(0);
        return;
    }
    SCREEN_STATE found = find_history_state(link);
    // Empty for a screen that create_screen did not build; then no remembered option is held back.
    const PROPERTY_VALUE_LIST construction = screen->get_property_value(CONSTRUCTION).type_id()
            == TYPED_VALUE::TYPE_PROPERTY_LIST
        ? screen->get_property_value(CONSTRUCTION).as_property_list()
        : PROPERTY_VALUE_LIST();
    if (!screen->get_saved_state()) {
        // An earlier visit to the same link lends its state as a copy, so the new entry starts
        // with the remembered options while the old one keeps its own state. The copy belongs to
        // no owner until one is set.
        SCREEN_STATE state = found ? SCREEN_STATE(new SCREEN_STATE_IMP(*found)) : make_screen_state(link);
        state->set_owner(nullptr);
        // Reached with same set only when allow_same_screen agreed. The state is then inserted,
        // provided the history has a position (-1 means none); other links are pushed.
        if (same && history && history->get_position() != -1)
            history_insert(screen, state);
        else
            history_push(screen, state);
        const TYPED_VALUE& options = state->get_properties().get(SCREEN_STATE_IMP::OPTIONS);
        if (options.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
            const PROPERTY_VALUE_LIST& list = options.as_property_list();
            // What the creating event gave wins over what was remembered: if the options hold a
            // value of 1 and the event gave 2 under the same id, the screen keeps 2.
            for (int16_t i = 0; i < list.get_count(); ++i)
                if (!construction.has(list.id_at(i)))
                    screen->set_property(list.id_at(i), list.value_at(i));
        }
    } else {
        // Going back or forward moves to the existing entry. Here the saved options are set
        // without exception, over values goto_screen has already applied under the same ids.
        if (history)
            history->select(screen->get_saved_state(), screen->get_property_value(TRUNCATE).as_bool());
        const TYPED_VALUE& options = screen->get_saved_state()->get_properties().get(SCREEN_STATE_IMP::OPTIONS);
        if (options.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
            const PROPERTY_VALUE_LIST& list = options.as_property_list();
            for (int16_t i = 0; i < list.get_count(); ++i)
                screen->set_property(list.id_at(i), list.value_at(i));
        }
    }
    screen->set_screen_flags(SCREEN::NEW, false);
}

// [SECTION] Tick subscriptions

void SCREEN_CLIENT::subscribe(WIDGET* widget, uint32_t event_id)
{
    if (!widget)
        return;
    widget->set_flags(WIDGET::HAS_SUBSCRIPTIONS, true);
    TICK_SUBSCRIPTION* found = nullptr;
    for (int32_t i = 0; i < ticks.get_count() && !found; ++i)
        if (ticks.get(i)->id == event_id)
            found = ticks.get(i);
    if (!found) {
        found = new TICK_SUBSCRIPTION;
        found->id = event_id;
        ticks.add(found);
    }
    for (int32_t i = 0; i < found->widgets.get_count(); ++i)
        if (found->widgets.get(i) == widget)
            return;
    found->widgets.add(widget);
}

// NO_ID stands for every event. A record left without widgets stays in the list, so the indices
// send_tick_events is walking do not shift. The flag is cleared only for NO_ID, since after
// leaving one event the widget may still be listed under another.
void SCREEN_CLIENT::unsubscribe(WIDGET* widget, uint32_t event_id)
{
    for (int32_t i = 0; i < ticks.get_count(); ++i) {
        TICK_SUBSCRIPTION* subscription = ticks.get(i);
        if (event_id != WIDGET::NO_ID && subscription->id != event_id)
            continue;
        for (int32_t j = subscription->widgets.get_count() - 1; j >= 0; --j)
            if (subscription->widgets.get(j) == widget)
                subscription->widgets.remove(j);
    }
    if (event_id == WIDGET::NO_ID && widget)
        widget->set_flags(WIDGET::HAS_SUBSCRIPTIONS, false);
}

void SCREEN_CLIENT::clear_subscriptions()
{
    ticks.clear(/*delete_elements=*/true, /*free_memory=*/true);
}

int32_t SCREEN_CLIENT::subscriber_count(uint32_t event_id) const
{
    for (int32_t i = 0; i < ticks.get_count(); ++i)
        if (ticks.get(i)->id == event_id)
            return ticks.get(i)->widgets.get_count();
    return 0;
}

void SCREEN_CLIENT::send_tick_events()
{
    // One event object serves all the records and gets each one's id in turn. NO_BUBBLE keeps it
    // from climbing to the widget's parents.
    static EVENT tick_event(four_char_code("NONE"), EVENT::NO_BUBBLE);
    for (int32_t i = 0; i < ticks.get_count(); ++i) {
        TICK_SUBSCRIPTION* subscription = ticks.get(i);
        tick_event.set_id(subscription->id);
        // Newest first; the count is read again before each delivery, so a
        // widget may leave the list while it is served.
        for (int32_t j = subscription->widgets.get_count() - 1; j >= 0; --j) {
            // With three widgets, if the one at index 2 takes itself and another off while served,
            // the count falls to 1: index 1 is skipped and index 0 still gets its event.
            if (j >= subscription->widgets.get_count())
                continue;
            if (WIDGET* widget = subscription->widgets.get(j))
                widget->handle_event(tick_event);
        }
    }
}

// [SECTION] Deferred deletion

void SCREEN_CLIENT::delete_widget(WIDGET* widget)
{
    if (!widget)
        return;
    // A widget handed over twice is deleted once.
    for (int32_t i = 0; i < deletion_list.get_count(); ++i)
        if (deletion_list.get(i) == widget)
            return;
    static EVENT kill(KILL, EVENT::NO_BUBBLE);
    if (current_screen)
        current_screen->forget_widget(widget);
    // The incoming screen may be the widget itself; it is not asked to forget itself.
    if (incoming_screen && incoming_screen != widget)
        incoming_screen->forget_widget(widget);
    if (widget->get_flags() & WIDGET::HAS_SUBSCRIPTIONS)
        unsubscribe(widget, WIDGET::NO_ID);
    if (widget->get_flags() & WIDGET::WATCHES_GLOBALS) {
        auto& watchers = get_global_watchers();
        for (int32_t i = watchers.get_count() - 1; i >= 0; --i)
            if (watchers.get(i) == widget)
                watchers.remove(i);
        widget->set_flags(WIDGET::WATCHES_GLOBALS, false);
    }
    // Sent while the widget still has its parent and next handler, so its handler sees the tree as
    // it was.
    widget->handle_event(kill);
    if (CONTAINER* parent = widget->get_parent())
        parent->remove_child(parent->index_of_child(widget), /*destroy=*/false);
    widget->set_next_handler(nullptr);
    deletion_list.add(widget);
}

// Destroys up to the given number, oldest first; tick limits the number so that a large page is
// spread over several ticks. The widget leaves the list before its destructor runs, so code called
// from there does not find it in the list.
void SCREEN_CLIENT::delete_waiting_widgets(int32_t most)
{
    for (int32_t n = 0; n < most && deletion_list.get_count() > 0; ++n) {
        WIDGET* widget = deletion_list.get(0);
        deletion_list.remove(0, false);
        delete widget;
    }
}

// [SECTION] Addressed messages

SCREEN* SCREEN_CLIENT::find_screen_by_serial(uint32_t serial) const
{
    if (current_screen && current_screen->get_serial() == serial)
        return current_screen;
    if (incoming_screen && incoming_screen->get_serial() == serial)
        return incoming_screen;
    return nullptr;
}

// Takes a message whose address is read from the given level on. 'root' leads to the global root
// container; two ids are a screen's serial and kind; otherwise the message is for the shown
// screen, or the incoming one when none is shown. A serial that belongs to neither screen drops
// the message.
void SCREEN_CLIENT::route_addressed_message(TQOS_MSG& message, int32_t level)
{
    const NETWORK_ADDRESS& address = message.get_destination();
    if (level < 0 || level > address.path_length())
        return;
    const uint32_t first = address.id_at(level);
    const uint32_t second = address.id_at(level + 1);
    SCREEN* screen = current_screen ? current_screen : incoming_screen;
    const bool update_after = message.get_flags().is_set(TQOS_MSG::UPDATE_AFTER_DELIVERY);
    if (first == four_char_code("root") && screen) {
        if (CONTAINER* root = get_root_container()) {
            set_current_screen(screen);
            root->route_message(message, level + 1);
            if (update_after)
                screen->update();
            set_current_screen(current_screen);
        }
        return;
    }
    SCREEN* target = nullptr;
    int32_t next_level = level;
    if (first != WIDGET::NO_ID && second != WIDGET::NO_ID) {
        target = find_screen_by_serial(first);
        if (!target)
            return;
        // Skips serial and kind: with level 1, ids 1 and 2 name the screen and routing goes on
        // from level 3.
        next_level = level + 2;
    } else {
        // The end of the path as level tells the screen that the message is for itself, not for a
        // child.
        next_level = address.path_length();
        target = screen;
        // The incoming screen gets its copy first, and only when another screen is shown; with
        // none shown it is the target already and would be served twice.
        if (target == current_screen && incoming_screen && message.get_flags().is_set(TQOS_MSG::ALSO_TO_INCOMING_SCREEN)) {
            set_current_screen(incoming_screen);
            incoming_screen->route_message(message, next_level);
        }
    }
    if (!target)
        return;
    set_current_screen(target);
    target->route_message(message, next_level);
    // A screen just opened is left to tick, which must restore its state before it is updated.
    if (update_after && !(target->get_screen_flags() & SCREEN::OPENED))
        target->update();
    set_current_screen(current_screen);
}

// [SECTION] Screen cache

void SCREEN_CLIENT::add_cache_entry(const STRING& name, int32_t wanted)
{
    SCREEN_CACHE_ENTRY* entry = new SCREEN_CACHE_ENTRY;
    entry->name = name;
    entry->wanted = wanted;
    screen_cache.add(entry);
}

// Moves a layout loaded ahead into the screen and answers true; false means no copy of that name
// is ready. The copy is used up, and refill_cache makes another in time.
bool SCREEN_CLIENT::take_cached_layout(const STRING& name, SCREEN* screen)
{
    for (int32_t i = 0; i < screen_cache.get_count(); ++i) {
        SCREEN_CACHE_ENTRY* entry = screen_cache.get(i);
        if (!(entry->name == name) || entry->copies.get_count() == 0)
            continue;
        SCREEN_CACHE_COPY* copy = entry->copies.get(entry->copies.get_count() - 1);
        entry->copies.remove(entry->copies.get_count() - 1);
        GROUP_BOX* layout = copy->layout;
        // The first child is taken until none is left, which keeps their order. They must be out
        // of the box before it is deleted below.
        while (layout->child_count() > 0) {
            WIDGET* child = layout->child_at(0);
            layout->remove_child(0, /*destroy=*/false);
            screen->add_child(child, /*initialise=*/false, -1);
        }
        layout->take_attachments(*screen);
        screen->apply_properties(copy->properties);
        delete layout;
        delete copy;
        // Starts the wait again, so that refill_cache does not load a replacement while the new
        // screen is still being put up.
        cache_timer.restart();
        return true;
    }
    return false;
}

// Loads missing copies. Bit 0x01 skips the timer; bit 0x02 goes on to the other entries instead of
// stopping after one copy. Tick passes 0, so a tick loads one file at most. A call adds no more
// than one copy to an entry: with 2 wanted and none there, two calls are needed even with both
// bits.
void SCREEN_CLIENT::refill_cache(uint32_t flags)
{
    if (screen_cache.get_count() == 0)
        return;
    if (!(flags & 0x01) && cache_timer.poll(/*restart_when_counting=*/false) == 0)
        return;
    for (int32_t i = 0; i < screen_cache.get_count(); ++i) {
        SCREEN_CACHE_ENTRY* entry = screen_cache.get(i);
        if (entry->copies.get_count() >= entry->wanted)
            continue;
        SCREEN_CACHE_COPY* copy = new SCREEN_CACHE_COPY;
        copy->layout = new GROUP_BOX;
        STRING path("screens/");
        path += entry->name;
        const SYMBOL name(path);
        if (load_widget_file(name, copy->layout))
            if (const PROPERTY_VALUE_LIST* description = read_widget_description(name))
                copy->properties = description->get(four_char_code("prop")).as_property_list();
        entry->copies.add(copy);
        if (!(flags & 0x02))
            return;
    }
}

// The cached layouts stand on no screen, so they are deleted directly rather than through
// delete_widget. Layouts and copies go before their entries, which hold the pointers to them.
void SCREEN_CLIENT::clear_cache()
{
    for (int32_t i = 0; i < screen_cache.get_count(); ++i) {
        SCREEN_CACHE_ENTRY* entry = screen_cache.get(i);
        for (int32_t j = 0; j < entry->copies.get_count(); ++j) {
            delete entry->copies.get(j)->layout;
            delete entry->copies.get(j);
        }
        entry->copies.clear();
    }
    screen_cache.clear(/*delete_elements=*/true, /*free_memory=*/true);
}
