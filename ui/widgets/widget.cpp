/*
 * Supplies the behaviour widgets share: routing events, answering messages, storing properties,
 * showing and enabling, and passing requests on to the current screen. An event is first checked
 * against the widget's flags, then handle_message turns its code into a call of one of the methods
 * here. The flags are the shared state behind most of it: redraw and layout requests are dropped
 * unless the widget is visible and has had its 'init', so the order in which flags change and
 * requests are made matters. Properties without a field of their own live in extra_properties,
 * created on first use. Drawing, preferred sizes and navigation are mostly empty defaults for
 * subclasses to replace.
 */
#include "ui/widgets/widget.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/process_message.h"
#include "tqos/system/settings.h"
#include "tqos/text/string.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/scrolling_box.h"
#include "ui/screens/screen.h"
#include "ui/screens/screen_client.h"
#include "ui/widgets/container.h"
#include "ui/widgets/widget_transition.h"

#include <cstdio>

// [SECTION] Codes

static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
// Serves both as a property code and as the id of the event hide_now sends.
static constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");
static constexpr PROPERTY_CODE HIDDEN_NO_LAYOUT = four_char_code("hdnl");
static constexpr PROPERTY_CODE LEFT = four_char_code("left");
static constexpr PROPERTY_CODE TOP = four_char_code("top ");
static constexpr PROPERTY_CODE RIGHT = four_char_code("rght");
static constexpr PROPERTY_CODE BOTTOM = four_char_code("botm");
static constexpr PROPERTY_CODE WIDTH = four_char_code("widt");
static constexpr PROPERTY_CODE HEIGHT = four_char_code("heig");
static constexpr PROPERTY_CODE RECTANGLE_CODE = four_char_code("rect");
static constexpr PROPERTY_CODE AUTO_SIZE = four_char_code("asiz");
static constexpr PROPERTY_CODE EMBED_IN_FRAME = four_char_code("einf");
static constexpr PROPERTY_CODE NAVIGATE_CHILDREN = four_char_code("nvCH");
static constexpr PROPERTY_CODE FOCUS_ON_CLICK = four_char_code("foco");
// This code and DEFAULT_STATE are property codes and also the kinds save_state takes.
static constexpr PROPERTY_CODE CURRENT_STATE = four_char_code("csta");
static constexpr PROPERTY_CODE DEFAULT_STATE = four_char_code("defs");
static constexpr PROPERTY_CODE SAVE_CURRENT_STATE = four_char_code("scst");
static constexpr PROPERTY_CODE SAVE_DEFAULT_STATE = four_char_code("sdst");
static constexpr PROPERTY_CODE HINT = four_char_code("hint");
static constexpr PROPERTY_CODE CONTEXTUAL_ITEMS = four_char_code("coni");
static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE CURSOR = four_char_code("curs");
static constexpr PROPERTY_CODE SORT_TEXT = four_char_code("stxt");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE STATE = four_char_code("stat");
static constexpr PROPERTY_CODE STATE_KIND = four_char_code("STTY");
static constexpr PROPERTY_CODE IGNORE_DEFAULT_STATE = four_char_code("igds");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE SIZING = four_char_code("szng");
static constexpr PROPERTY_CODE OFFSET = four_char_code("offs");
static constexpr PROPERTY_CODE TARGET = four_char_code("targ");
static constexpr PROPERTY_CODE OBJECT = four_char_code("objt");
static constexpr PROPERTY_CODE ACTION = four_char_code("acte");
static constexpr PROPERTY_CODE NAVIGATION_DESCRIPTION = four_char_code("nvDS");

static constexpr uint32_t SHOWN = four_char_code("shwn");

// [SECTION] Construction

WIDGET::WIDGET() = default;

WIDGET::~WIDGET()
{
    // A widget deleted directly (not through deferred deletion) must leave
    // no pointer behind in the screen's state or the tick and watcher lists.
    if (SCREEN* screen = get_current_screen(); screen && screen != this)
        screen->drop_references_to(this);
    if (flags.is_set(HAS_SUBSCRIPTIONS))
        SCREEN_CLIENT::forget_subscriber(this);
    if (flags.is_set(WATCHES_GLOBALS)) {
        auto& watchers = get_global_watchers();
        // Walks from the end so that removing an entry does not move one still to be looked at.
        for (int32_t i = watchers.get_count() - 1; i >= 0; --i)
            if (watchers.get(i) == this)
                watchers.remove(i);
    }
    // Counted at the screen client while it ran: uncounted with it.
    end_transition();
    // The list comes from the pool in set_extra_property, so it goes back there instead of through
    // delete.
    PROPERTY_VALUE_LIST::delete_pooled(extra_properties);
}

// WIDGET itself is never registered: skins name its subclasses.
const PERSISTENT_CLASS_INFO& WIDGET::class_info()
{
    return CLASS_INFO_TEMPLATE<WIDGET>::instance(four_char_code("widg"), four_char_code("widg"), "WIDGET");
}

uint32_t WIDGET::get_class_code() const
{
    return get_class_info().get_class_id();
}

// Overwrites out. A TITLED_BOX with the id 'abcd' reads "TITLED_BOX 'abcd' (0x...)"; the quoted
// part is left out for NO_ID. The address is padded to eight digits and grows when it needs more.
STRING& WIDGET::describe(STRING& out) const
{
    out = get_class_info().get_class_name();
    if (id != NO_ID) {
        STRING code;
        code.assign_four_char_code(id);
        out += " '";
        out += code;
        out += "'";
    }
    STRING address;
    address.format(" (0x%08llx)", static_cast<unsigned long long>(uintptr_t(this)));
    out += address;
    return out;
}

// [SECTION] Routing

bool WIDGET::dispatch_event(EVENT& event)
{
    // A mask of 0 sets no condition. Otherwise a widget whose flags fail the test refuses the
    // event before the base class sees it; send_init and relayout rely on this to pick their
    // receivers.
    const uint32_t mask = event.get_mask();
    if (mask != 0 && !has_flags(mask))
        return false;
    return ATTACHABLE_EVENT_HANDLER::dispatch_event(event);
}

// The fixed targets are tried first, then the code is taken as a widget id and searched for from
// the parent upwards. An id nobody has falls back to this widget, while the fixed targets may give
// null, for example without a screen.
EVENT_HANDLER* WIDGET::find_target(uint32_t target, const EVENT& event)
{
    switch (target) {
    case 0:
    case EVENT::TARGET_THIS:
        return this;
    case EVENT::TARGET_PARENT:
        return get_next_handler();
    case EVENT::TARGET_DIRECT:
        return static_cast<EVENT_HANDLER*>(event.get_pointer(EVENT::CODE_DIRECT));
    case EVENT::TARGET_ANCESTOR: {
        EVENT_HANDLER* handler = this;
        // Level 1 is the next handler, level 2 the one after it. Zero or less stays at this
        // widget, and running past the last handler gives null.
        for (int32_t levels = event.get(EVENT::CODE_LEVEL).as_short(); levels > 0 && handler; --levels)
            handler = handler->get_next_handler();
        return handler;
    }
    case EVENT::TARGET_FOCUS: {
        SCREEN* screen = get_current_screen();
        if (screen && screen->get_focus_widget())
            return screen->get_focus_widget();
        return screen;
    }
    case EVENT::TARGET_ROOT:
        return get_root_container();
    case EVENT::TARGET_SCREEN:
        return get_current_screen();
    }
    if (CONTAINER* parent = get_parent())
        if (WIDGET* found = parent->find_child_upwards(target))
            return found;
    return this;
}

bool WIDGET::send_event_to_target(EVENT& event)
{
    // Read before delivery because handling may change the event; the same target is written back
    // afterwards, so the caller can send the event again.
    const uint32_t target = event.get(EVENT::CODE_TARGET).as_unsigned_long();
    EVENT_HANDLER* receiver = find_target(target, event);
    if (!receiver)
        return false;
    const bool answered = receiver->handle_event(event);
    event.set(EVENT::CODE_TARGET, TYPED_VALUE(target));
    return answered;
}

// [SECTION] Messages

bool WIDGET::handle_message(uint32_t message, EVENT& event)
{
    switch (message) {
    case four_char_code("init"):
        // From here on invalidate and request_layout take effect. The ancestors are marked now
        // because set_property leaves that out before 'init'.
        flags.clear(NOT_INITIALISED);
        mark_ancestors_embedded_state();
        return true;
    case four_char_code("enab"): enable(); return true;
    case four_char_code("disa"): disable(); return true;
    case four_char_code("dsla"): flags.set(EXCLUDED_FROM_LAYOUT); return true;
    case four_char_code("enla"): flags.clear(EXCLUDED_FROM_LAYOUT); return true;
    case four_char_code("hide"): hide(); return true;
    case four_char_code("show"): show(); return true;
    case four_char_code("shwx"): show_exclusively(); return true;
    case four_char_code("HIDF"): hide_now(); return true;
    case four_char_code("mshv"): return show_hint(event);
    case four_char_code("TRAN"):
        // While the transition is still running, this message only causes the redraw below.
        if (transition && transition->get_state() == WIDGET_TRANSITION::FINISHED) {
            // The end event and the tick kind are both read before end_transition deletes the
            // object that holds them. Should the handler of the end event end the transition
            // itself, the later call finds none and returns.
            const uint32_t ended = transition->get_end_event();
            unsubscribe(transition->get_tick_kind());
            send_event(ended, EVENT::NO_BUBBLE);
            end_transition();
            if (SCREEN* screen = get_current_screen())
                screen->invalidate_window();
        }
        invalidate();
        return true;
    case four_char_code("kill"): {
        if (transition)
            end_transition();
        if (dependents.is_empty())
            return true;
        EVENT killed(four_char_code("dpdl"), 0);
        killed.set(TARGET, TYPED_VALUE(static_cast<const void*>(this)));
        // Goes backwards so that a dependent which removes itself while handling the event does
        // not shift those still waiting. The list is emptied afterwards, so a second 'kill'
        // notifies nobody.
        for (int32_t i = dependents.get_count() - 1; i >= 0; --i)
            if (WIDGET* dependent = dependents.get(i))
                dependent->handle_event(killed);
        dependents.clear();
        return true;
    }
    case four_char_code("layo"):
        if (is_auto_sized()) {
            // Only the automatic directions are replaced. With automatic width, fixed height,
            // bounds of 50 by 20 and a preferred width of 80, the result is 80 by 20.
            RECTANGLE sized = bounds;
            if (flags.is_set(AUTO_WIDTH)) {
                const int16_t width = get_preferred_width();
                // -1 means no preference, and the present width stays.
                if (width != -1)
                    sized.width = width;
            }
            if (flags.is_set(AUTO_HEIGHT)) {
                const int16_t height = get_preferred_height();
                if (height != -1)
                    sized.height = height;
            }
            // set_rectangle is skipped when the size comes out the same, so a repeated layout does
            // no further work here.
            if (!(sized == bounds))
                set_rectangle(sized);
            flags.set(LAST_LAYOUT_SIZING, event.get(SIZING).as_bool());
        }
        return true;
    case four_char_code("cntx"): return add_contextual_items(event);
    case four_char_code("OFFS"): move_by(event.get(OFFSET).as_coordinate()); return true;
    case four_char_code("SETP"): return set_property(event.get(ID).as_unsigned_long(), event.get(VALUE));
    case four_char_code("GETP"): {
        TYPED_VALUE value;
        const bool answered = get_property(event.get(ID).as_unsigned_long(), value);
        // Stored even when the property was not answered, so the sender has to go by the result,
        // not by the presence of a value.
        event.set(VALUE, value);
        return answered;
    }
    case four_char_code("SETG"): set_global(event.get(ID).as_unsigned_long(), event.get(VALUE)); return true;
    // Always answers true, even without a screen, in which case the value handed back is a default
    // one.
    case four_char_code("GETG"): {
        TYPED_VALUE value;
        get_global(event.get(ID).as_unsigned_long(), value);
        event.set(VALUE, value);
        return true;
    }
    // Goes straight to the system globals, past any value the screen holds under the same name;
    // 'SETG' writes to the screen instead.
    case four_char_code("SETR"): get_system_globals().set(event.get(ID).as_unsigned_long(), event.get(VALUE)); return true;
    case four_char_code("GETR"): event.set(VALUE, get_system_globals().get(event.get(ID).as_unsigned_long())); return true;
    case four_char_code("SETS"): {
        // Settings are kept by symbol, so the four characters of the id are turned into text to
        // form the name.
        STRING name;
        name.assign_four_char_code(event.get(ID).as_unsigned_long());
        set_setting(SYMBOL(name), event.get(VALUE));
        return true;
    }
    case four_char_code("GETS"): {
        STRING name;
        name.assign_four_char_code(event.get(ID).as_unsigned_long());
        TYPED_VALUE value;
        const bool found = get_setting(SYMBOL(name), value, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true);
        event.set(VALUE, value);
        return found;
    }
    }
    // Tells the caller that this class does not know the message, so a subclass can pass on what
    // it does not handle and still return a truthful answer.
    return false;
}

// [SECTION] Rectangles

void WIDGET::set_rectangle(const RECTANGLE& new_rectangle)
{
    // Only stores the bounds. Callers that need a redraw or a new layout ask for it themselves.
    bounds = new_rectangle;
}

void WIDGET::get_rectangle(RECTANGLE& out) const
{
    out = bounds;
}

void WIDGET::set_content_rectangle(const RECTANGLE& new_rectangle)
{
    set_rectangle(new_rectangle);
}

void WIDGET::get_outline_rectangle(RECTANGLE& out) const
{
    // Two pixels are added on each side: left 10 and width 30 become left 8 and width 34. The sums
    // are made in 32 bits and narrowed only at the end.
    out = RECTANGLE(RECTANGLE::narrow(int32_t(bounds.left) - 2), RECTANGLE::narrow(int32_t(bounds.top) - 2),
        RECTANGLE::narrow(int32_t(bounds.width) + 4), RECTANGLE::narrow(int32_t(bounds.height) + 4));
}

void WIDGET::set_layout_rectangle(const RECTANGLE& new_rectangle)
{
    set_rectangle(new_rectangle);
}

// Marks both the place the widget leaves and the one it reaches. The bounds are changed directly,
// without going through set_rectangle.
void WIDGET::move_by(COORDINATE delta)
{
    invalidate();
    bounds.left = RECTANGLE::narrow(int32_t(bounds.left) + delta.x);
    bounds.top = RECTANGLE::narrow(int32_t(bounds.top) + delta.y);
    invalidate();
}

// -1 makes the 'layo' message leave the width alone; a subclass that can size itself returns a
// real width here.
int16_t WIDGET::get_preferred_width()
{
    return -1;
}

int16_t WIDGET::get_preferred_height()
{
    return -1;
}

uint32_t WIDGET::query_parent(uint32_t)
{
    return 0;
}

SCREEN* WIDGET::get_screen() const
{
    return get_current_screen();
}

bool WIDGET::is_draggable() const
{
    return flags.is_set(DRAGGABLE);
}

void WIDGET::set_width(int16_t width)
{
    RECTANGLE sized = bounds;
    sized.width = width;
    set_rectangle(sized);
}

void WIDGET::set_height(int16_t height)
{
    RECTANGLE sized = bounds;
    sized.height = height;
    set_rectangle(sized);
}

// [SECTION] Requests to the screen

void WIDGET::invalidate()
{
    SCREEN* screen = get_current_screen();
    // A request that fails one of these tests is dropped, not kept for later. Code that hides a
    // widget must therefore call this while it is still visible.
    if (!screen || !is_visible() || !is_initialised() || bounds.width <= 0 || bounds.height <= 0)
        return;
    screen->add_dirty_rectangle(bounds);
}

void WIDGET::request_layout()
{
    SCREEN* screen = get_current_screen();
    // Needs the widget visible as well, which is why hide_now asks for the layout before it clears
    // the flag.
    if (screen && is_visible() && is_initialised())
        screen->request_layout();
}

void WIDGET::request_screen_close(bool use_saved_state)
{
    if (SCREEN* screen = get_current_screen())
        screen->request_rebuild(use_saved_state);
}

void WIDGET::request_screen_release()
{
    if (SCREEN* screen = get_current_screen())
        screen->request_root_rebuild();
}

void WIDGET::request_pointer_update()
{
    if (SCREEN* screen = get_current_screen())
        screen->request_pointer_update();
}

void WIDGET::watch_globals()
{
    if (SCREEN* screen = get_current_screen())
        screen->add_global_watcher(this);
}

// [SECTION] Drawing

void WIDGET::draw(IMAGE_BASE& image)
{
    if (!is_visible())
        return;
    // A transition stands in for the whole widget: content, children and highlight are not drawn
    // separately while it is set.
    if (transition) {
        transition->draw(image);
        return;
    }
    // The order decides what covers what: the overlay lies over the content but under the
    // children, and the highlight comes last.
    draw_content(image);
    draw_overlay(image);
    draw_children(image);
    if (flags.is_set(SELECTED | FOCUSED))
        draw_highlight(image);
}

void WIDGET::draw_children(IMAGE_BASE&) { }

void WIDGET::draw_content(IMAGE_BASE&) { }

void WIDGET::draw_overlay(IMAGE_BASE&) { }

void WIDGET::draw_highlight(IMAGE_BASE&) { }

// Draws content and children whatever the visibility or transition, and leaves out the overlay and
// the highlight.
void WIDGET::render_to_image(IMAGE_BASE& image, bool resize)
{
    if (resize)
        image.resize_and_fill(bounds.width, bounds.height, COLOUR(0));
    const COORDINATE earlier_origin = image.get_origin();
    // Moves the widget's corner to 0,0 of the image: for bounds at 40,25 the origin becomes
    // -40,-25. The earlier origin is put back at the end, so the image can go on being used.
    image.set_origin(COORDINATE(int16_t(-bounds.left), int16_t(-bounds.top)));
    draw_content(image);
    draw_children(image);
    image.set_origin(earlier_origin);
}

// [SECTION] State

bool WIDGET::save_state(TYPED_VALUE& out, uint32_t kind)
{
    // The two known kinds each have a flag that turns saving on and a property that may list what
    // to save. For another kind the flag stays 0, which skips the opt-in test, and the kind itself
    // is looked up as the listing.
    uint32_t flag = 0;
    PROPERTY_CODE listing = kind;
    if (kind == CURRENT_STATE) {
        flag = SAVES_CURRENT_STATE;
        listing = SAVE_CURRENT_STATE;
    } else if (kind == DEFAULT_STATE) {
        flag = SAVES_DEFAULT_STATE;
        listing = SAVE_DEFAULT_STATE;
    }
    // A widget that does not save this kind still answers true but leaves out untouched.
    if (flag != 0 && !flags.is_set(flag))
        return true;
    PROPERTY_VALUE_LIST state;
    TYPED_VALUE listed;
    // A typed list names the properties to save. Without one, the single STATE value is saved
    // together with its kind, which restore_state needs to recognise a default state.
    if (get_property(listing, listed) && listed.type_id() == TYPED_VALUE::TYPE_TYPED_LIST) {
        get_properties(state, listed.as_typed_list());
    } else {
        state.add(STATE, get_property_value(STATE));
        state.add(STATE_KIND, TYPED_VALUE(flag));
    }
    out = TYPED_VALUE(state);
    return true;
}

bool WIDGET::restore_state(const TYPED_VALUE& state)
{
    // Anything but a property list holds no state to apply; it is ignored and still counts as
    // handled.
    if (state.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
        return true;
    const PROPERTY_VALUE_LIST& list = state.as_property_list();
    if (get_property_value(IGNORE_DEFAULT_STATE).as_bool() && list.get(STATE_KIND).as_unsigned_long() == SAVES_DEFAULT_STATE)
        return true;
    // A copy: a property may replace what the state value points into.
    const PROPERTY_VALUE_LIST copy(list);
    apply_properties(copy);
    return true;
}

void WIDGET::mark_ancestors_embedded_state()
{
    if (!flags.is_set(SAVES_CURRENT_STATE | SAVES_DEFAULT_STATE))
        return;
    for (CONTAINER* container = get_parent(); container; container = container->get_parent()) {
        // An ancestor that is already marked had its own ancestors marked in the same walk, so the
        // rest of the way up can be skipped.
        if (container->has_flags(DESCENDANT_SAVES_STATE))
            return;
        container->set_flags(DESCENDANT_SAVES_STATE, true);
    }
}

// [SECTION] Search and navigation

WIDGET* WIDGET::find_descendant(uint32_t, bool)
{
    return nullptr;
}

int32_t WIDGET::can_navigate_within(int32_t)
{
    return 0;
}

void WIDGET::navigate_within(int32_t) { }

bool WIDGET::is_navigable()
{
    return true;
}

// Only a widget with a navigation description offers an action. The entry holds a bare pointer to
// this widget, so it must not be used after the widget is gone.
bool WIDGET::add_navigation_actions(TYPED_LIST& actions)
{
    TYPED_VALUE description;
    if (!get_property(NAVIGATION_DESCRIPTION, description))
        return false;
    PROPERTY_VALUE_LIST action;
    action.add(OBJECT, TYPED_VALUE(static_cast<const void*>(this)));
    action.add(ACTION, TYPED_VALUE(NO_ID));
    action.add(NAVIGATION_DESCRIPTION, description);
    actions.add_value(TYPED_VALUE(action));
    return true;
}

bool WIDGET::do_navigation_action(const PROPERTY_VALUE_LIST&)
{
    return false;
}

bool WIDGET::get_navigation_state(TYPED_VALUE&)
{
    return false;
}

bool WIDGET::set_navigation_state(const TYPED_VALUE&)
{
    return false;
}

// [SECTION] Properties

TYPED_VALUE WIDGET::get_property_value(PROPERTY_CODE code) const
{
    // The answer flag is dropped here; callers such as show_hint recognise a missing property by
    // the null type of the value.
    TYPED_VALUE value;
    get_property(code, value);
    return value;
}

bool WIDGET::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case ID: value = TYPED_VALUE(id); return true;
    case DISABLED: value = TYPED_VALUE(!is_enabled()); return true;
    case HIDDEN: value = TYPED_VALUE(!is_visible()); return true;
    // Gives the stored position, whereas set_property takes one relative to the parent: with the
    // parent at left 100, setting 20 reads back as 120.
    case LEFT: value = TYPED_VALUE(bounds.left); return true;
    case TOP: value = TYPED_VALUE(bounds.top); return true;
    case WIDTH: value = TYPED_VALUE(bounds.width); return true;
    case HEIGHT: value = TYPED_VALUE(bounds.height); return true;
    case RECTANGLE_CODE: value = TYPED_VALUE(bounds); return true;
    case NAVIGATE_CHILDREN: value = TYPED_VALUE(navigate_children); return true;
    case FOCUS_ON_CLICK: value = TYPED_VALUE(focus_on_click); return true;
    case CURRENT_STATE:
    case DEFAULT_STATE:
        // Reading a state builds it on the spot. save_state is not const, hence the cast.
        return const_cast<WIDGET*>(this)->save_state(value, code);
    case CURSOR: {
        // Leaves the shape undecided for a widget that is disabled or not clickable.
        if (!is_enabled() || !flags.is_set(CLICKABLE))
            return false;
        const bool pressed = flags.is_set(PRESSED);
        // 1 and 2 are the shapes for a clickable widget at rest and pressed, 3 and 4 the same pair
        // for a draggable one.
        const int32_t shape = is_draggable() ? (pressed ? 4 : 3) : (pressed ? 2 : 1);
        value = TYPED_VALUE(shape);
        return true;
    }
    case SORT_TEXT:
        // A sort text set explicitly wins; otherwise the widget sorts by its TEXT property.
        if (extra_properties && extra_properties->has(SORT_TEXT)) {
            value = extra_properties->get(SORT_TEXT);
            return true;
        }
        return get_property(TEXT, value);
    }
    if (!extra_properties)
        return false;
    const TYPED_VALUE* extra = extra_properties->find(code);
    // An extra property stored as null counts as absent, so setting null takes a property back.
    if (!extra || extra->type_id() == TYPED_VALUE::TYPE_NULL)
        return false;
    value = *extra;
    return true;
}

void WIDGET::set_extra_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    // The list is created with the first extra property, so other code here has to expect a null
    // pointer.
    if (!extra_properties)
        extra_properties = PROPERTY_VALUE_LIST::new_pooled(PROPERTY_VALUE_LIST());
    extra_properties->set(code, value);
}

// Takes coordinates in the same space as bounds, with any parent offset already added. An
// unchanged position causes no redraw.
void WIDGET::move_to(int32_t x, int32_t y)
{
    if (x == bounds.left && y == bounds.top)
        return;
    RECTANGLE moved = bounds;
    moved.left = RECTANGLE::narrow(x);
    moved.top = RECTANGLE::narrow(y);
    set_rectangle(moved);
    invalidate();
}

bool WIDGET::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    const CONTAINER* parent = get_parent();
    // Positions arrive relative to the parent and are stored with its corner added; without a
    // parent they are taken as they are.
    const int32_t parent_x = parent ? parent->rectangle().left : 0;
    const int32_t parent_y = parent ? parent->rectangle().top : 0;
    switch (code) {
    case ID: id = value.as_unsigned_long(); return true;
    case LEFT: move_to(value.as_short() + parent_x, bounds.top); return true;
    case TOP: move_to(bounds.left, value.as_short() + parent_y); return true;
    case RIGHT: {
        // The right edge is the last column inside the widget, hence the + 1 below: for a width of
        // 50 and an edge at 149, left becomes 100. BOTTOM works the same way with rows.
        const int32_t right = value.as_short() + parent_x;
        if (right != bounds.wide_right())
            move_to(right - bounds.width + 1, bounds.top);
        return true;
    }
    case BOTTOM: {
        const int32_t bottom = value.as_short() + parent_y;
        if (bottom != bounds.wide_bottom())
            move_to(bounds.left, bottom - bounds.height + 1);
        return true;
    }
    case WIDTH:
    case HEIGHT: {
        const int16_t size = value.as_short();
        if (size == (code == WIDTH ? bounds.width : bounds.height))
            return true;
        code == WIDTH ? set_width(size) : set_height(size);
        invalidate();
        return true;
    }
    case RECTANGLE_CODE: {
        RECTANGLE placed = value.as_rectangle();
        // Only the corner is shifted by the parent's position; width and height are used as given.
        placed.left = RECTANGLE::narrow(placed.left + parent_x);
        placed.top = RECTANGLE::narrow(placed.top + parent_y);
        set_rectangle(placed);
        invalidate();
        return true;
    }
    case DISABLED: value.as_bool() ? disable() : enable(); return true;
    case HIDDEN: value.as_bool() ? hide() : show(); return true;
    case HIDDEN_NO_LAYOUT:
        // A widget shown before its 'init' has to go through show, which sends that message. In
        // the other cases only the flag changes, with no event, redraw or layout request.
        if (!is_initialised() && !value.as_bool())
            show();
        else
            flags.set(VISIBLE, !value.as_bool());
        return true;
    case AUTO_SIZE: {
        LAYOUT_FLAGS sizing;
        sizing.from_typed_value(value);
        // A direction becomes automatic only when its whole mask is present; a value with part of
        // the bits leaves that size fixed.
        flags.set(AUTO_WIDTH, (sizing.get_bits() & LAYOUT_FLAGS::HORIZONTAL) == LAYOUT_FLAGS::HORIZONTAL);
        flags.set(AUTO_HEIGHT, (sizing.get_bits() & LAYOUT_FLAGS::VERTICAL) == LAYOUT_FLAGS::VERTICAL);
        return true;
    }
    case EMBED_IN_FRAME: flags.set(EMBEDDED_IN_FRAME, value.as_bool()); return true;
    case NAVIGATE_CHILDREN: navigate_children = value.as_bool(); return true;
    case FOCUS_ON_CLICK: focus_on_click = value.as_bool(); return true;
    case CURRENT_STATE: return restore_state(value);
    case SAVE_CURRENT_STATE:
    case SAVE_DEFAULT_STATE: {
        const uint32_t flag = code == SAVE_CURRENT_STATE ? SAVES_CURRENT_STATE : SAVES_DEFAULT_STATE;
        const int32_t type = value.type_id();
        // A list turns saving on and is also kept, since save_state looks it up under this same
        // code. A plain value only switches the flag.
        if (type == TYPED_VALUE::TYPE_TYPED_LIST || type == TYPED_VALUE::TYPE_PROPERTY_LIST) {
            flags.set(flag);
            set_extra_property(code, value);
        } else {
            flags.set(flag, value.as_bool());
        }
        // Before 'init' the marking is left to the handler of that message, which runs it for the
        // flags set up to then.
        if (is_initialised())
            mark_ancestors_embedded_state();
        return true;
    }
    case HINT:
        // The tool tip on show is this widget's when the mouse is over it.
        if (SCREEN* screen = get_current_screen())
            if (screen->get_mouse_over() == this && screen->get_hint_rectangle().width > 0)
                screen->clear_hint();
        // A hint makes the widget clickable, so while it is enabled get_property also answers
        // CURSOR for it.
        flags.set(CLICKABLE);
        set_extra_property(code, value);
        return true;
    case CONTEXTUAL_ITEMS:
        flags.set(CLICKABLE | HAS_CONTEXTUAL_ITEMS);
        set_extra_property(code, value);
        return true;
    }
    // Any other code is accepted and stored, so get_property can return it later. For that reason
    // this method never reports an unknown property.
    set_extra_property(code, value);
    return true;
}

// [SECTION] Showing and enabling

void WIDGET::show()
{
    if (is_visible())
        return;
    // Set first, because the mask of send_init includes VISIBLE and request_layout ignores a
    // hidden widget.
    flags.set(VISIBLE);
    // The first showing sends 'init' in place of the shown event; later ones send the shown event.
    if (is_initialised())
        send_event(SHOWN, EVENT::NO_BUBBLE);
    else
        send_init();
    if (SCREEN* screen = get_current_screen())
        screen->set_recheck_mouse();
    request_layout();
}

void WIDGET::hide()
{
    if (!is_visible())
        return;
    // Has to come before hide_now, which clears VISIBLE and would turn this request into nothing.
    // Calling hide_now alone therefore leaves the area unmarked.
    invalidate();
    hide_now();
}

void WIDGET::hide_now()
{
    // Asked for while the widget still counts as visible, as request_layout requires.
    request_layout();
    flags.clear(VISIBLE);
    send_event(HIDDEN, EVENT::NO_BUBBLE);
    if (SCREEN* screen = get_current_screen())
        screen->set_recheck_mouse();
}

// The siblings are hidden before this widget is shown. Without a parent this is the same as show.
void WIDGET::show_exclusively()
{
    if (CONTAINER* parent = get_parent()) {
        for (int32_t i = 0; i < parent->child_count(); ++i) {
            WIDGET* sibling = parent->child_at(i);
            if (sibling && sibling != this)
                sibling->hide();
        }
    }
    show();
}

void WIDGET::enable()
{
    if (is_enabled())
        return;
    const CONTAINER* parent = get_parent();
    // A widget is not enabled inside a disabled parent. The wish is recorded in ENABLE_WITH_PARENT
    // instead, and no event is sent.
    if (parent && !parent->is_enabled()) {
        flags.set(ENABLE_WITH_PARENT);
        return;
    }
    flags.set(ENABLED);
    invalidate();
    send_event(four_char_code("enbd"), EVENT::NO_BUBBLE);
}

void WIDGET::disable()
{
    if (is_enabled()) {
        invalidate();
        flags.clear(ENABLED);
        send_event(four_char_code("dsbd"), EVENT::NO_BUBBLE);
        return;
    }
    // Already disabled: if the parent is disabled too, an earlier wish to be enabled along with it
    // is withdrawn.
    const CONTAINER* parent = get_parent();
    if (parent && !parent->is_enabled())
        flags.clear(ENABLE_WITH_PARENT);
}

void WIDGET::send_init()
{
    EVENT event(four_char_code("init"), EVENT::BROADCAST);
    // The mask aims the broadcast at widgets that are visible and still waiting for their 'init';
    // dispatch_event applies it to this widget as well.
    event.set(EVENT::CODE_MASK, TYPED_VALUE(uint32_t(NOT_INITIALISED | VISIBLE)));
    handle_event(event);
}

void WIDGET::relayout()
{
    EVENT event(four_char_code("layo"), EVENT::BROADCAST);
    event.set(EVENT::CODE_MASK, TYPED_VALUE(uint32_t(VISIBLE)));
    // Reaches the 'layo' handler, which records it in LAST_LAYOUT_SIZING for automatically sized
    // widgets.
    event.set(SIZING, TYPED_VALUE(true));
    handle_event(event);
}

// Always marks the widget for redrawing. A layout is requested only for an automatically sized
// widget, and not when forced is set.
void WIDGET::relayout_if_needed(bool forced)
{
    invalidate();
    if (!forced && is_auto_sized())
        request_layout();
}

// [SECTION] Family

CONTAINER* WIDGET::get_parent() const
{
    // Null at the top of the tree, where the next handler is missing or is not a CONTAINER.
    return dynamic_cast<CONTAINER*>(get_next_handler());
}

// Packs the text into a code with its first character in the highest byte: index 7 gives "#007",
// that is 0x23303037. The codes are distinct for indexes 0 to 999, which is what three digits can
// hold.
uint32_t WIDGET::make_index_id(int32_t index)
{
    char text[16];
    snprintf(text, sizeof text, "#%03d", int(index));
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8
        | uint32_t(uint8_t(text[3]));
}

// Without an id of its own the widget is addressed by its place among its siblings, so that
// address changes when they are reordered. No parent, or an index below zero, counts as place 0.
uint32_t WIDGET::get_address_id() const
{
    if (id != NO_ID)
        return id;
    const CONTAINER* parent = get_parent();
    const int32_t index = parent ? parent->index_of_child(this) : 0;
    return make_index_id(index < 0 ? 0 : index);
}

// Keeps a bare pointer and does not look for duplicates. A dependent has to be taken out before it
// is deleted, or the 'kill' message will still call it.
void WIDGET::add_dependent(WIDGET* dependent)
{
    dependents.add(dependent);
}

void WIDGET::remove_dependent(WIDGET* dependent)
{
    // Removes every entry for this dependent, from the end so that the indexes still to come stay
    // valid.
    for (int32_t i = dependents.get_count() - 1; i >= 0; --i)
        if (dependents.get(i) == dependent)
            dependents.remove(i);
}

bool WIDGET::add_contextual_items(EVENT& event)
{
    const TYPED_VALUE* items = extra_properties ? extra_properties->find(CONTEXTUAL_ITEMS) : nullptr;
    auto* menu = dynamic_cast<MENU_ITEM_SOURCE*>(MENU_ITEM::from_pointer_value(event.get(ITEMS)));
    // Both are needed: items stored on this widget and a menu in the event to receive them.
    if (!items || !menu)
        return false;
    MENU_ITEM* ours = MENU_ITEM_SOURCE::from_value(*items);
    if (!ours)
        return false;
    // A source contributes its items one by one, while a single item is appended itself. Either
    // way this method's own hold on it is released afterwards.
    if (auto* source = dynamic_cast<MENU_ITEM_SOURCE*>(ours))
        menu->copy_items_from(*source);
    else
        menu->append_item(ours);
    ours->release();
    return true;
}

// The redraw request comes first because it needs the bounds. The parent is then told to destroy
// this widget, so no member may be used after the call.
void WIDGET::remove_from_parent()
{
    invalidate();
    if (CONTAINER* parent = get_parent())
        parent->remove_child(parent->index_of_child(this), /*destroy=*/true);
}

// False means there was no screen to take the widget over, so it has not been scheduled for
// deletion.
bool WIDGET::delete_deferred()
{
    SCREEN* screen = get_current_screen();
    if (!screen)
        return false;
    screen->delete_later(this);
    return true;
}

void WIDGET::redraw_now()
{
    SCREEN* screen = get_current_screen();
    if (!screen || !is_visible() || !is_initialised())
        return;
    // With a window the widget is drawn at once; otherwise it is only marked and waits for the
    // next drawing.
    if (screen->get_window())
        screen->draw_widget_now(this);
    else
        invalidate();
}

void WIDGET::take_focus()
{
    if (SCREEN* screen = get_current_screen())
        screen->set_focus(this);
}

// [SECTION] Globals and subscriptions

bool WIDGET::get_global(uint32_t name, TYPED_VALUE& out) const
{
    const SCREEN* screen = get_current_screen();
    if (!screen)
        return false;
    // A global of the screen hides a system one of the same name. Without a screen, out is left
    // untouched.
    out = screen->has_global(name) ? screen->get_global(name) : get_system_globals().get(name);
    return true;
}

bool WIDGET::set_global(uint32_t name, const TYPED_VALUE& value)
{
    SCREEN* screen = get_current_screen();
    if (!screen)
        return false;
    // Writes only to the screen, so a system global of the same name keeps its value but is hidden
    // from get_global.
    screen->set_global(name, value);
    return true;
}

// A screen without a client (a test's) only keeps the flag.
void WIDGET::subscribe(uint32_t kind)
{
    SCREEN* screen = get_current_screen();
    if (!screen)
        return;
    if (SCREEN_CLIENT* client = screen->get_client())
        client->subscribe(this, kind);
    else
        flags.set(HAS_SUBSCRIPTIONS);
}

void WIDGET::unsubscribe(uint32_t kind)
{
    SCREEN* screen = get_current_screen();
    if (!screen)
        return;
    // Without a client the flag does not tell kinds apart, so only NO_ID, which names no single
    // kind, clears it.
    if (SCREEN_CLIENT* client = screen->get_client())
        client->unsubscribe(this, kind);
    else if (kind == NO_ID)
        flags.clear(HAS_SUBSCRIPTIONS);
}

bool WIDGET::show_hint(EVENT& event)
{
    SCREEN* screen = get_current_screen();
    const TYPED_VALUE hint = get_property_value(HINT);
    // Answers true even with nothing to show, so the message counts as handled.
    if (!screen || hint.type_id() == TYPED_VALUE::TYPE_NULL)
        return true;
    const TYPED_VALUE alignment = get_property_value(four_char_code("hnta"));
    screen->show_hint(hint.as_string(), event.get(four_char_code("posn")).as_coordinate(),
        alignment.type_id() == TYPED_VALUE::TYPE_NULL ? 3u : alignment.as_unsigned_long());
    return true;
}

// [SECTION] Transitions

void WIDGET::set_transition(WIDGET_TRANSITION* new_transition)
{
    // Takes ownership of new_transition, which must not be the one already held, since that is
    // deleted first; null just ends the present one. Each transition is reported to the client
    // once when it begins and once when it ends, which keeps the client's count even.
    SCREEN* screen = get_current_screen();
    SCREEN_CLIENT* client = screen ? screen->get_client() : nullptr;
    if (transition) {
        delete transition;
        transition = nullptr;
        if (client)
            client->end_transition();
    }
    if (client && new_transition)
        client->begin_transition();
    transition = new_transition;
    invalidate();
}

void WIDGET::end_transition()
{
    // Lets the destructor, 'kill' and 'TRAN' call this freely: without a transition the client is
    // not told of an end a second time.
    if (!transition)
        return;
    delete transition;
    transition = nullptr;
    SCREEN* screen = get_current_screen();
    if (SCREEN_CLIENT* client = screen ? screen->get_client() : nullptr)
        client->end_transition();
}

// [SECTION] Addressed messages

bool WIDGET::route_message(TQOS_MSG& message, int32_t) { return deliver_message(message); }

// Recurses to the top before adding anything, so the address starts with the client's part and
// runs down through the ancestors to this widget. A failure at one level makes all those below it
// fail, and what was added so far stays in the address.
bool WIDGET::append_address_path(NETWORK_ADDRESS& address)
{
    if (CONTAINER* parent = get_parent()) {
        if (!parent->append_address_path(address))
            return false;
    } else {
        SCREEN* screen = get_current_screen();
        SCREEN_CLIENT* client = screen ? screen->get_client() : nullptr;
        if (!client || !client->append_address_path(address))
            return false;
    }
    return address.add_id(get_address_id());
}

bool WIDGET::deliver_message(TQOS_MSG& message)
{
    EVENT event(four_char_code("NONE"), 0);
    if (message.get_flags().is_set(TQOS_MSG::FROM_EVENT)) {
        // A body that is not the event it claims to be reaches no widget.
        if (!message.to_event(event))
            return false;
    } else {
        event.set_id(message.get_code());
        // The event carries a bare pointer to the message, which handlers must not keep beyond the
        // caller's use of it.
        event.set(four_char_code("mesg"), TYPED_VALUE(static_cast<const void*>(&message)));
    }
    return handle_event(event);
}

// [SECTION] Scrolling into view

void WIDGET::scroll_enclosing_to_show(int32_t direction)
{
    const bool align_bottom = direction == 2 || direction == 4;
    // Starts as this widget and becomes each box that has been scrolled, so an outer box is moved
    // to show the inner box, not the widget deep inside it.
    const WIDGET* shown = this;
    for (CONTAINER* parent = get_parent(); parent; parent = parent->get_parent()) {
        SCROLLING_BOX* box = dynamic_cast<SCROLLING_BOX*>(parent);
        if (!box)
            continue;
        // A box without this property ends the walk altogether, so the boxes around it do not
        // scroll either.
        if (!box->get_property_value(four_char_code("sEtS")).as_bool())
            return;
        // In the content's rows: the widget's offset from the content's top,
        // which moves with the scrolling.
        const WIDGET* content = box->get_content();
        // For a widget at top 60 in content scrolled to top -40, the row is 100; with a height of
        // 20, rows 100 to 119 are to be shown. Without content the box's own top is the base.
        const int32_t top = shown->rectangle().top - (content ? content->rectangle().top : box->rectangle().top);
        box->scroll_to_show(top, top + shown->rectangle().height - 1, align_bottom);
        shown = box;
    }
}
