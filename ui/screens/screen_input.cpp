// The input half of SCREEN: the window's pending event, keyboard and mouse
// polling with the button state machine, the idle count, the pointer shape
// and the tool-tip.

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/window.h"
#include "ui/screens/screen.h"
#include "ui/screens/screen_client.h"
#include "ui/skin/appearance.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/modal_menu.h"
#include "ui/controls/modal_sheet.h"

#include <algorithm>
#include <vector>

static constexpr uint32_t POSITION = four_char_code("posn");
static constexpr uint32_t MODIFIERS = four_char_code("mods");
static constexpr uint32_t BUTTONS = four_char_code("buts");
static constexpr uint32_t BUTTONS_HELD = four_char_code("stbo");
static constexpr uint32_t PREVIOUS_STATE = four_char_code("smsl");
static constexpr uint32_t ITEM = four_char_code("item");
static constexpr uint32_t ITEMS = four_char_code("itms");
static constexpr uint32_t TIME = four_char_code("time");
static constexpr uint32_t POINTER_SHAPE = four_char_code("curs");

// [SECTION] Events and states

void SCREEN::set_pointer_state(int32_t state)
{
    // The shape is chosen again only after a real change of state; setting the same state twice
    // raises no POINTER_UPDATE.
    if (state != pointer_state)
        screen_flags |= POINTER_UPDATE;
    pointer_state = state;
}

// Climbs from the widget to its nearest CLICKABLE ancestor, itself included, and hands the event
// there; without one nothing is sent and the answer is false. `item` is attached for 'msex',
// 'msdo' and 'mssd' and ignored for other ids.
bool SCREEN::send_mouse_event(WIDGET* widget, uint32_t id, WIDGET* item)
{
    while (widget && !(widget->get_flags() & CLICKABLE))
        widget = widget->get_parent();
    if (!widget)
        return false;
    EVENT event(id, 0);
    // A click reports where the button went down, not where it came up: pressed at (10, 10) and
    // released at (12, 11), 'clic' carries (10, 10) while 'msup' carries (12, 11).
    const bool clicks = id == four_char_code("clic") || id == four_char_code("dclc");
    event.set(POSITION, TYPED_VALUE(clicks ? press_position : mouse_position));
    event.set(MODIFIERS, TYPED_VALUE(window ? window->get_mouse_state().get_modifiers() : uint8_t(0)));
    event.set(BUTTONS, TYPED_VALUE(window ? window->get_mouse_state().get_buttons() : uint32_t(0)));
    // Bit 1 is the left button, bit 2 the right, so both give 3. mouse_step stores the flags after
    // its enter, exit and move events, which therefore still carry the buttons of the step before.
    event.set(BUTTONS_HELD, TYPED_VALUE(int32_t((left_down ? 1 : 0) | (right_down ? 2 : 0))));
    event.set(PREVIOUS_STATE, TYPED_VALUE(previous_pointer_state));
    if (id == four_char_code("msex") || id == four_char_code("msdo") || id == four_char_code("mssd"))
        event.set(ITEM, TYPED_VALUE(static_cast<const void*>(item)));
    return widget->handle_event(event);
}

// [SECTION] Keys: where they go

// The topmost sheet of the modal layer that holds the keys; null when none
// does.
static MODAL_SHEET* sheet_holding_keys()
{
    CONTAINER* layer = get_modal_layer_count() > 0 ? get_modal_layer() : nullptr;
    // Children are searched from the last to the first, so with several sheets holding the keys
    // the one added on top wins.
    for (int32_t i = layer ? layer->child_count() - 1 : -1; i >= 0; --i)
        if (auto* sheet = dynamic_cast<MODAL_SHEET*>(layer->child_at(i)); sheet && sheet->holds_keys())
            return sheet;
    return nullptr;
}

// Without a sheet holding the keys this is plain focus sending. With one, a focused or selected
// widget outside the sheet gets nothing, so keys cannot act behind it.
bool SCREEN::send_key(EVENT& key)
{
    MODAL_SHEET* sheet = sheet_holding_keys();
    if (!sheet)
        return send_to_focus(key);
    // The focus is asked before the selection, and the first that is enabled and inside the sheet
    // takes the key.
    for (WIDGET* taker : { focus, selected })
        if (taker && taker->is_enabled() && sheet->holds(taker))
            return taker->send_event_to_target(key);
    // Neither widget qualifies: the key goes to the sheet's first child, or to the sheet itself
    // when it has no children.
    WIDGET* shown = sheet->child_count() > 0 ? sheet->child_at(0) : sheet;
    return shown->send_event_to_target(key);
}

namespace {

// Where a keystroke began: its number, the screen (by its serial) and the
// sheet that held the keys then (0 for none).
struct KEYSTROKE_PLACE {
    uint32_t keystroke = 0;
    uint32_t screen = 0;
    uint32_t sheet = 0;
    bool operator==(const KEYSTROKE_PLACE&) const = default;
};

// One keyboard for the whole program: the keystroke whose beginning the
// widgets were last offered, whichever screen was shown.
KEYSTROKE_PLACE keystroke_begun;

} // namespace

// The rest of a keystroke (its key's repeats, a character that comes after
// the key) goes where its beginning went, or nowhere: a key that answered a
// question or chose from a menu is theirs alone. Held a moment too long, it
// would answer the dialog the answer opened, or reach the box that has the
// keys once the question closed, or the screen the answer went to.
static bool keystroke_goes_on_here(const INPUT_EVENT& key, const SCREEN& screen)
{
    const MODAL_SHEET* sheet = sheet_holding_keys();
    const KEYSTROKE_PLACE here { key.keystroke, screen.get_serial(), sheet ? sheet->get_serial() : 0 };
    // The beginning is noted before the key is sent, since its handler may open a sheet. Keystroke
    // 7 begun on screen 3 without a sheet stores {7, 3, 0}; if it opens sheet 12, its repeat
    // compares as {7, 3, 12} and is refused.
    if (key.begins_keystroke) {
        keystroke_begun = here;
        return true;
    }
    return here == keystroke_begun;
}

// [SECTION] The input phase

bool SCREEN::take_window_event()
{
    // During a press, a drag or a menu the event is left pending in the window and is taken on a
    // later step, once the pointer is idle again.
    if (pointer_state != POINTER_IDLE || !window || !window->has_pending_event())
        return false;
    EVENT taken(window->get_pending_event());
    // Cleared before sending, so that an event the handler makes pending in its turn is not wiped
    // out afterwards.
    window->clear_pending_event();
    return send_to_focus(taken);
}

// Handles at most one input event per call. A change of modifiers is looked at only when no key
// was taken. The answer is false on every path, whether or not a widget consumed the key.
bool SCREEN::poll_keyboard()
{
    if (!window)
        return false;
    const INPUT_EVENT* key = window->peek_input_event();
    if (key && (key->character != 0 || key->key_code != 0)) {
        const bool offered = keystroke_goes_on_here(*key, *this);
        EVENT* event = new EVENT(four_char_code("keyp"), 0);
        event->set(four_char_code("key "), TYPED_VALUE(uint16_t(key->character)));
        event->set(four_char_code("code"), TYPED_VALUE(key->key_code));
        event->set(MODIFIERS, TYPED_VALUE(key->modifiers));
        event->set(four_char_code("inpf"), TYPED_VALUE(key->kind));
        // The values are copied into the event first, because `key` points at the queue's entry.
        // The entry is removed before sending, so a handler that reads the queue does not meet the
        // same key again.
        window->pop_input_event();
        end_idle();
        // A refused key is still removed and still ends the idle count; it just reaches no widget.
        if (offered)
            send_key(*event);
        delete event;
        return false;
    }
    // An entry with neither character nor key code is discarded, and the modifiers are checked in
    // the same call.
    if (key)
        window->pop_input_event();
    const uint8_t now = window->get_current_modifiers();
    if (now == modifiers)
        return false;
    EVENT* event = new EVENT(four_char_code("keym"), 0);
    event->set(MODIFIERS, TYPED_VALUE(now));
    event->set(four_char_code("oldm"), TYPED_VALUE(modifiers));
    // Stored before sending, after the old value went into 'oldm', so that a nested poll does not
    // report the same change twice.
    modifiers = now;
    end_idle();
    send_key(*event);
    delete event;
    return false;
}

void SCREEN::drop_user_input()
{
    if (!window)
        return;
    // Taking the buttons as well as emptying the queue throws away a press gathered since the last
    // poll, which would otherwise count as a press on the next step.
    while (window->peek_input_event())
        window->pop_input_event();
    (void)window->get_mouse_state().take_buttons();
}

bool SCREEN::poll_mouse()
{
    if (!window)
        return false;
    MOUSE_STATE& mouse = window->get_mouse_state();
    const COORDINATE position(mouse.get_x(), mouse.get_y());
    // Read once: a press and release between two ticks still counts as a
    // press on this step and a release on the next.
    const uint32_t buttons = mouse.take_buttons();
    const bool left = (buttons & MOUSE_STATE::LEFT) != 0;
    const bool right = (buttons & MOUSE_STATE::RIGHT) != 0;
    // Compared before mouse_step overwrites the stored values. The old button flags are included
    // so that the step of a release counts as a change even when the pointer stands still.
    const bool changed = !(position == mouse_position) || left || right || left_down || right_down
        || mouse.get_wheel() != wheel;
    mouse_step(position, left, right, mouse.get_wheel());
    return changed;
}

// One step of the mouse, in a fixed order: find the widget under the pointer and send exit, enter
// or move; run the button state machine; send the wheel; store the new values. release_mouse also
// calls it with made-up input, so it relies on its arguments for position, buttons and wheel.
void SCREEN::mouse_step(COORDINATE position, bool left, bool right, int32_t wheel_value)
{
    const bool moved = !(position == mouse_position);
    const bool wheel_moved = wheel_value != wheel;
    if (moved)
        hover_timer.restart();
    // The widget tree is searched only when the answer may differ. A wheel turn counts because it
    // may have scrolled another widget under a resting pointer.
    if (moved || recheck_mouse || !mouse_over || wheel_moved) {
        CONTAINER* searched = get_root_container() ? get_root_container() : this;
        WIDGET* found = searched->find_widget_at_point(position, VISIBLE | CLICKABLE, VISIBLE);
        if (found != mouse_over && hint_rectangle.width > 0)
            clear_hint();
        if (found != mouse_over) {
            WIDGET* old = mouse_over;
            mouse_over = found;
            if (old) {
                // send_mouse_event reads mouse_position, so the new position is lent to it for the
                // call. The old one is put back because the drag test below still needs the
                // position of the previous step.
                const COORDINATE kept = mouse_position;
                mouse_position = position;
                send_mouse_event(old, four_char_code("msex"), found);
                mouse_position = kept;
            }
            if (found) {
                const COORDINATE kept = mouse_position;
                mouse_position = position;
                send_mouse_event(found, four_char_code("msen"), nullptr);
                mouse_position = kept;
            }
            screen_flags |= POINTER_UPDATE;
        } else if (mouse_over) {
            // This branch also runs for a recheck or a wheel turn, so 'msmv' may arrive with an
            // unchanged position.
            const COORDINATE kept = mouse_position;
            mouse_position = position;
            send_mouse_event(mouse_over, four_char_code("msmv"), nullptr);
            mouse_position = kept;
        }
        recheck_mouse = false;
    }

    // Events sent by the state machine carry the state this step began in, even after a handler
    // such as button_up has already set the next one.
    previous_pointer_state = pointer_state;
    // The state machine compares the position of the previous step with the
    // press; the new position is stored at the end.
    const COORDINATE earlier = mouse_position;
    const bool no_button = !left && !right;
    left_down = left;
    right_down = right;
    switch (pointer_state) {
    case POINTER_IDLE:
        mouse_position = position;
        // With both buttons down the left one wins, and no context menu is asked for.
        if (left)
            button_down();
        else if (right)
            right_button_down();
        else if (mouse_over)
            send_mouse_event(mouse_over,
                hover_timer.poll(/*restart_when_counting=*/false) > 0 ? four_char_code("mshv") : four_char_code("msov"),
                nullptr);
        break;
    case POINTER_PRESSED_DRAGGABLE: {
        const int32_t dx = int32_t(earlier.x) - press_position.x;
        const int32_t dy = int32_t(earlier.y) - press_position.y;
        mouse_position = position;
        // Squared distance, so a drag needs more than 2 pixels: (2, 0) gives 4 and stays a press,
        // (2, 1) gives 5 and starts. It is tested before the release, so a quick drag whose button
        // is already up still starts here and is dropped on the next step.
        if (dx * dx + dy * dy > 4)
            start_drag();
        else if (no_button)
            button_up();
        else if (repeat_timer.poll(/*restart_when_counting=*/false) > 0)
            repeat();
        break;
    }
    case POINTER_DRAGGING:
        mouse_position = position;
        if (no_button)
            drop();
        else if (drag)
            drag->move(mouse_over, position);
        break;
    case POINTER_CONTEXT:
        mouse_position = position;
        if (!right)
            set_pointer_state(POINTER_IDLE);
        else
            context_menu();
        break;
    // Covers POINTER_PRESSED and POINTER_MENU. A `pressed` that has become null ends the press
    // without a click.
    default:
        mouse_position = position;
        if (!pressed)
            set_pointer_state(POINTER_IDLE);
        else if (no_button)
            button_up();
        else if (repeat_timer.poll(/*restart_when_counting=*/false) > 0)
            repeat();
        break;
    }

    // For the wheel, 'posn' holds the wheel's running value, not a coordinate, and 'dlta' the
    // difference: from 5 to 3 gives -2. The widget under the pointer is asked first, and the focus
    // only if that one is missing, disabled or does not handle it.
    if (wheel_moved) {
        EVENT turned(four_char_code("whlm"), 0);
        turned.set(POSITION, TYPED_VALUE(wheel_value));
        turned.set(four_char_code("dlta"), TYPED_VALUE(int32_t(wheel_value - wheel)));
        turned.set(MODIFIERS, TYPED_VALUE(window ? window->get_mouse_state().get_modifiers() : uint8_t(0)));
        if (!(mouse_over && mouse_over->is_enabled() && mouse_over->handle_event(turned)))
            send_to_focus(turned);
    }
    mouse_position = position;
    wheel = wheel_value;
}

// Selects and focuses the widget before 'msdn', so its handler already finds itself chosen. The
// state becomes pressed only afterwards.
void SCREEN::button_down()
{
    end_idle();
    if (mouse_over && mouse_over->is_enabled()) {
        WIDGET* widget = mouse_over;
        select_widget(widget);
        focus_by_pointer(widget);
        send_mouse_event(widget, four_char_code("msdn"), nullptr);
        if (mouse_over != widget)
            return; // the press closed or replaced the widget
        pressed = widget;
        press_position = mouse_position;
        set_pointer_state(widget->is_draggable() ? POINTER_PRESSED_DRAGGABLE : POINTER_PRESSED);
    }
    // Tells the selected and the focused widget that the press fell elsewhere, for instance on
    // empty ground or a disabled widget. The second test keeps a widget that is both from hearing
    // it twice.
    if (selected && selected != mouse_over)
        send_mouse_event(selected, four_char_code("msdo"), mouse_over);
    if (focus && focus != mouse_over && focus != selected)
        send_mouse_event(focus, four_char_code("msdo"), mouse_over);
    // The first wait; repeat() sets the period for the later ones.
    repeat_timer.set_period(get_screen_timings().first_repeat);
}

// Only an enabled widget with contextual items enters POINTER_CONTEXT; anywhere else the right
// button presses like the left one, and 'stbo' tells them apart.
void SCREEN::right_button_down()
{
    if (mouse_over && mouse_over->is_enabled() && (mouse_over->get_flags() & HAS_CONTEXTUAL_ITEMS)) {
        focus_by_pointer(mouse_over);
        pressed = mouse_over;
        press_position = mouse_position;
        context_asked = false;
        set_pointer_state(POINTER_CONTEXT);
        return;
    }
    button_down();
}

// Sends 'msup' to the widget under the pointer, then 'msuo' to the pressed one if that is another,
// then the click. State and `pressed` are reset first, so handlers find the press already over.
void SCREEN::button_up()
{
    end_idle();
    set_pointer_state(POINTER_IDLE);
    WIDGET* was_pressed = pressed;
    pressed = nullptr;
    if (mouse_over)
        send_mouse_event(mouse_over, four_char_code("msup"), nullptr);
    if (was_pressed && was_pressed != mouse_over)
        send_mouse_event(was_pressed, four_char_code("msuo"), nullptr);
    // The click needs the release inside the pressed widget's rectangle; dragging off the widget
    // before letting go cancels it.
    if (!was_pressed || !was_pressed->rectangle().contains(mouse_position))
        return;
    // A second click on the same widget before the period ends gives 'dclc' in place of 'clic'.
    // The timer is not set again here, so a third click within that period is another 'dclc'.
    if (was_pressed == last_clicked && double_click_timer.poll(/*restart_when_counting=*/false) == 0) {
        send_mouse_event(was_pressed, four_char_code("dclc"), nullptr);
        return;
    }
    last_clicked = was_pressed;
    double_click_timer.set_period(get_screen_timings().double_click);
    send_mouse_event(was_pressed, four_char_code("clic"), nullptr);
}

// While the button is held, the pressed widget gets 'mssd' with the widget under the pointer as
// its item, and the latter gets 'msdv'. They may be the same widget, which then receives both.
void SCREEN::repeat()
{
    if (pressed)
        send_mouse_event(pressed, four_char_code("mssd"), mouse_over);
    if (mouse_over)
        send_mouse_event(mouse_over, four_char_code("msdv"), nullptr);
    repeat_timer.set_period(get_screen_timings().repeat);
}

void SCREEN::start_drag()
{
    end_idle();
    const MOUSE_STATE* mouse = window ? &window->get_mouse_state() : nullptr;
    DRAG_HANDLE record(new DRAG_RECORD(pressed, mouse ? mouse->get_modifiers() : uint8_t(0),
        mouse ? mouse->get_buttons() : uint32_t(0)));
    if (record->begin(mouse_position)) {
        drag = record;
        set_pointer_state(POINTER_DRAGGING);
    } else {
        // A refused drag goes on as an ordinary press, so the distance is not tested again and the
        // release can still click.
        set_pointer_state(POINTER_PRESSED);
    }
}

void SCREEN::drop()
{
    end_idle();
    set_pointer_state(POINTER_IDLE);
    // The local handle keeps the record in use to the end of the function, while `drag` is already
    // null for handlers called on the way.
    DRAG_HANDLE record = drag;
    drag = nullptr;
    pressed = nullptr;
    if (!record)
        return;
    if (mouse_over)
        record->drop(mouse_over, mouse_position);
    // button_up is not run after a drag, so the source is told of the release here and gets no
    // click.
    if (WIDGET* source = record->get_source())
        send_mouse_event(source, four_char_code("msup"), nullptr);
    record->invalidate_image();
}

void SCREEN::context_menu()
{
    if (!pressed) {
        set_pointer_state(POINTER_IDLE);
        return;
    }
    if (context_asked)
        return;
    // mouse_step comes here on every step while the right button is held; the flag makes it one
    // request per press.
    context_asked = true;
    REFERENCE_COUNTER<MENU_ITEM_SOURCE> items(new MENU_ITEM_SOURCE);
    EVENT request(four_char_code("cntx"), 0);
    request.set(POSITION, TYPED_VALUE(mouse_position));
    request.set(ITEMS, items->as_value());
    request.set(MODIFIERS, TYPED_VALUE(window ? window->get_mouse_state().get_modifiers() : uint8_t(0)));
    request.set(BUTTONS, TYPED_VALUE(window ? window->get_mouse_state().get_buttons() : uint32_t(0)));
    // A widget that does not handle the request gets an ordinary press instead. If it handles it
    // but adds no items, nothing opens and the state lasts until the release.
    if (!pressed->handle_event(request)) {
        set_pointer_state(POINTER_IDLE);
        button_down();
        return;
    }
    if (items->item_count() == 0)
        return;
    PROPERTY_VALUE_LIST menu;
    menu.set(ITEMS, items->as_value());
    menu.set(four_char_code("targ"), TYPED_VALUE(static_cast<const void*>(mouse_over)));
    menu.set(four_char_code("mode"), TYPED_VALUE(uint32_t(0x10000)));
    menu.set(POSITION, TYPED_VALUE(press_position));
    menu.set(four_char_code("sele"), TYPED_VALUE(four_char_code("NONE")));
    // A square of 17 by 17 centred on the pointer: at (100, 50) it starts at (92, 42) and reaches
    // 8 pixels to each side.
    menu.set(four_char_code("tbnd"),
        TYPED_VALUE(RECTANGLE(RECTANGLE::narrow(int32_t(mouse_position.x) - 8),
            RECTANGLE::narrow(int32_t(mouse_position.y) - 8), 17, 17)));
    WIDGET* opened = MODAL_MENU::open_popup(menu);
    if (!opened)
        return;
    // The menu takes over as the pressed widget, so repeats and the release of the held button are
    // reported to it and not to the widget that asked.
    pressed = opened;
    set_pointer_state(POINTER_MENU);
}

// [SECTION] Idle count and pointer shape

void SCREEN::count_idle()
{
    // Periods missed during a slow step are made up one by one, each with its own 'IDLE' event and
    // count.
    while (idle_timer.poll(/*restart_when_counting=*/false) > 0) {
        ++idle_seconds;
        EVENT idle(four_char_code("IDLE"), four_char_code("time"), TYPED_VALUE(idle_seconds), 0);
        handle_event(idle);
    }
}

void SCREEN::end_idle()
{
    idle_timer.restart();
    if (idle_seconds <= 0)
        return;
    EVENT busy(four_char_code("!IDL"), TIME, TYPED_VALUE(idle_seconds), 0);
    // Reset before sending, so that a handler which ends the idle count again sends no second
    // '!IDL'. The event keeps the old count.
    idle_seconds = 0;
    handle_event(busy);
}

void SCREEN::update_mouse_pointer()
{
    screen_flags &= ~POINTER_UPDATE;
    if (!window)
        return;
    const int32_t shape = mouse_over ? mouse_over->get_property_value(POINTER_SHAPE).as_long() : 0;
    window->get_mouse_state().select_shape(shape);
}

// Two steps without buttons: the first ends a press or drag where the pointer is, the second moves
// far off so that the widget under it gets its exit event. A drag only starting in the first step
// is dropped in the second.
void SCREEN::release_mouse()
{
    mouse_step(mouse_position, /*left=*/false, /*right=*/false, wheel);
    mouse_step(COORDINATE(-64, -64), /*left=*/false, /*right=*/false, wheel);
    pressed = nullptr;
    select_widget(nullptr);
    set_focus(nullptr);
}

// [SECTION] The tool-tip
//
// The hint is laid out in the skin's "hint" font group and drawn over the
// skin's "hints/hint" picture. Without a loaded font (no skin) a fixed
// measure stands in, HINT_CHARACTER_WIDTH per character and
// HINT_LINE_HEIGHT per line, so that placement still works.

static constexpr int32_t HINT_CHARACTER_WIDTH = 7;
static constexpr int32_t HINT_LINE_HEIGHT = 15;
static constexpr uint32_t HINT_FONT_GROUP = 0x10;

namespace {

struct HINT_LAYOUT {
    int32_t widest = 0;
    int32_t height = 0;
    // The width of the last line's only word, 0 when it has more.
    int32_t single_last_word = 0;
};

bool has_blank(const STRING& line)
{
    // Only the plain space counts; has_blank decides whether the last line is a single word.
    for (int32_t i = 0; i < line.get_length(); ++i)
        if (line.char_at(i) == u' ')
            return true;
    return false;
}

// The fixed stand-in: words split at blanks, lines at line breaks; a word
// wider than the width stands on a line of its own.
HINT_LAYOUT lay_out_fixed(const STRING& text, int32_t width)
{
    HINT_LAYOUT layout;
    std::vector<std::vector<int32_t>> paragraphs(1);
    int32_t word = 0;
    for (int32_t i = 0; i < text.get_length(); ++i) {
        const char16_t c = text.char_at(i);
        if (c == u' ' || c == u'\n' || c == u'\r') {
            if (word > 0)
                paragraphs.back().push_back(word);
            word = 0;
            // A line break starts a new paragraph even after another break, and an empty paragraph
            // still takes one line of height below.
            if (c != u' ')
                paragraphs.emplace_back();
            continue;
        }
        ++word;
    }
    if (word > 0)
        paragraphs.back().push_back(word);
    const int32_t space = HINT_CHARACTER_WIDTH;
    int32_t lines = 0;
    for (const auto& words : paragraphs) {
        int32_t line = 0;
        int32_t words_on_line = 0;
        int32_t last_word = 0;
        for (int32_t w : words) {
            const int32_t wide = w * HINT_CHARACTER_WIDTH;
            // The first word of a line is never wrapped, however wide. With a width of 70, words
            // of 5 and 4 characters fit (35 + 7 + 28 = 70); two of 5 need 77 and are split.
            if (words_on_line > 0 && line + space + wide > width) {
                layout.widest = std::max(layout.widest, line);
                ++lines;
                line = 0;
                words_on_line = 0;
            }
            line += (words_on_line > 0 ? space : 0) + wide;
            ++words_on_line;
            last_word = wide;
        }
        layout.widest = std::max(layout.widest, line);
        ++lines;
        // Overwritten for each paragraph, so what remains describes the last line of the whole
        // text.
        layout.single_last_word = words_on_line == 1 ? last_word : 0;
    }
    layout.height = lines * HINT_LINE_HEIGHT;
    return layout;
}

HINT_LAYOUT lay_out_in_font(MULTI_LINE_STRING& lines, const RECTANGLE& area)
{
    HINT_LAYOUT layout;
    lines.layout(area);
    for (int32_t i = 0; i < lines.line_count(); ++i)
        layout.widest = std::max(layout.widest, lines.line_width(i));
    layout.height = lines.get_text_height();
    const int32_t last = lines.line_count() - 1;
    if (last >= 0 && !has_blank(lines.line_text(last)))
        layout.single_last_word = lines.line_width(last);
    return layout;
}

} // namespace

void SCREEN::show_hint(const STRING& text, COORDINATE position, uint32_t alignment)
{
    // The same text again changes nothing, so a shown hint stays where it was placed even if the
    // pointer has moved.
    if (!window || text == hint_text)
        return;
    invalidate_rectangle(hint_rectangle);
    COORDINATE hot_spot(0, 0);
    COORDINATE size(0, 0);
    window->get_mouse_state().get_pointer_metrics(hot_spot, size);
    // Just below the pointer's picture: at y 100 with a picture 32 high and its hot spot at 4, the
    // top is 128.
    const int32_t top = int32_t(position.y) + size.y - hot_spot.y;
    hint_text = text;
    hint_alignment = alignment;
    if (text.is_empty()) {
        hint_rectangle = RECTANGLE();
        return;
    }
    hint_lines.get_font().init_from_skin(HINT_FONT_GROUP);
    hint_lines.set_alignment(alignment);
    hint_lines.set_text(text);
    const int32_t font_natural = hint_lines.measure_text_width();
    // A measured width of zero means that no font is loaded, and everything below then uses the
    // fixed measure.
    const bool in_font = font_natural > 0;
    const int32_t natural = in_font ? font_natural : lay_out_fixed(text, 0x7FFFFFFF).widest;
    const int32_t window_height = window->get_height();
    const auto lay_out = [&](int32_t width) {
        const RECTANGLE area(RECTANGLE::narrow(int32_t(position.x) - width / 2), RECTANGLE::narrow(top),
            RECTANGLE::narrow(width), RECTANGLE::narrow(std::max(1, window_height - top)));
        return in_font ? lay_out_in_font(hint_lines, area) : lay_out_fixed(text, width);
    };
    int32_t width = natural;
    // The natural width is divided by 2, 3, 4 and so on until it is within the limit: 900 is tried
    // as 450, 300, 225. This aims at lines of similar length.
    for (int32_t divisor = 2; width > HINT_MOST_WIDTH; ++divisor)
        width = natural / divisor;
    HINT_LAYOUT layout = lay_out(width);
    // A lone word on the last line: widen to take it up, else narrow so
    // that the lines even out; a few tries at most.
    for (int32_t tries = 0; layout.single_last_word > 0 && tries < 8; ++tries) {
        // With a width of 200 and a lone word of 30, 230 is tried if it is below HINT_WIDEST,
        // otherwise 140 if it is above HINT_NARROWEST. A try that changes neither height nor lone
        // word ends the loop, as with a hint of one word.
        const int32_t lone = layout.single_last_word;
        if (width + lone < HINT_WIDEST)
            width += lone;
        else if (width - 2 * lone > HINT_NARROWEST)
            width -= 2 * lone;
        else
            break;
        const HINT_LAYOUT again = lay_out(width);
        const bool settled = again.height == layout.height && again.single_last_word == layout.single_last_word;
        layout = again;
        if (settled)
            break;
    }
    RECTANGLE placed(RECTANGLE::narrow(int32_t(position.x) - layout.widest / 2), RECTANGLE::narrow(top),
        RECTANGLE::narrow(layout.widest), RECTANGLE::narrow(layout.height));
    const int32_t window_width = window->get_width();
    // The right edge is corrected before the left, so a hint wider than the window starts at 0 and
    // runs out on the right.
    if (placed.wide_right() >= window_width)
        placed.left = RECTANGLE::narrow(window_width - placed.width);
    if (placed.left < 0)
        placed.left = 0;
    if (placed.wide_bottom() >= window_height) {
        // Too low: above the pointer instead.
        placed.top = RECTANGLE::narrow(int32_t(position.y) - placed.height - hot_spot.y + 1);
    }
    if (placed.top < 0)
        placed.top = 0;
    hint_rectangle = placed;
    // The tries laid the lines out in their trial areas; they must be laid out once more in the
    // final place, which draw_hint uses.
    if (in_font)
        hint_lines.layout(hint_rectangle);
    if (hint_rectangle.width > 0 && hint_rectangle.height > 0)
        invalidate_rectangle(hint_rectangle);
}

void SCREEN::clear_hint()
{
    // Invalidated before it is emptied, or the old hint would stay on the screen. Emptying the
    // text lets show_hint bring up the same one again.
    invalidate_rectangle(hint_rectangle);
    hint_text = STRING();
    hint_rectangle = RECTANGLE();
}

void SCREEN::draw_hint()
{
    if (!window || hint_rectangle.width <= 0 || hint_rectangle.height <= 0
        || !rectangles_intersect(hint_rectangle, window->get_clip_rectangle()))
        return;
    // The picture reaches 3 pixels past the text at each side and 2 above and below: a text of 80
    // by 30 gets a panel of 86 by 34.
    const RECTANGLE panel(RECTANGLE::narrow(int32_t(hint_rectangle.left) - 3),
        RECTANGLE::narrow(int32_t(hint_rectangle.top) - 2), RECTANGLE::narrow(int32_t(hint_rectangle.width) + 6),
        RECTANGLE::narrow(int32_t(hint_rectangle.height) + 4));
    // Made on the first draw, shared by all screens and kept until the program ends.
    static APPEARANCE* const picture
        = new APPEARANCE(STRING("hints/hint"), /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/false);
    picture->load_images();
    picture->draw(*window, panel, ENABLED);
    hint_lines.draw(*window, hint_rectangle, true);
}
