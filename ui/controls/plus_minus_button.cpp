/*
 * Builds a stepper from three child widgets, a main one holding a value and two side buttons, and
 * a drop-down list on the same scheme. The 'new ' message creates the parts from the chosen
 * classes and lays them out, so classes and step size have to be set before it. A side button
 * sends SIDE_CLICKED with a signed amount to handle_message, which calls the virtual step and then
 * on_value_changed. The list overrides both: it moves its pop-up's selection, then enables or
 * disables the side buttons to suit the new value.
 */
#include "ui/controls/plus_minus_button.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/attachments/arrange_attachment.h"
#include "ui/attachments/stick_to_sides_attachment.h"
#include "ui/controls/label.h"
#include "ui/controls/menu_item.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"

static constexpr PROPERTY_CODE PLUS_KIND = four_char_code("+-pk");
static constexpr PROPERTY_CODE MINUS_KIND = four_char_code("+-mk");
static constexpr PROPERTY_CODE MAIN_KIND = four_char_code("+-wk");
static constexpr PROPERTY_CODE STEP_SIZE = four_char_code("+-ss");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE STATE = four_char_code("stat");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE EMBED = four_char_code("einf");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE USE_MENU = four_char_code("umpm");
static constexpr PROPERTY_CODE MINIMUM = four_char_code("minv");
static constexpr PROPERTY_CODE MAXIMUM = four_char_code("maxv");
static constexpr uint32_t WIDGET_KIND = four_char_code("widg");

// [SECTION] INTERNAL_BUTTON

// One repeat timer serves every side button: only one is held at a time.
static TIMER& repeat_timer()
{
    static TIMER timer(0, 500);
    return timer;
}

PLUS_MINUS_BUTTON::INTERNAL_BUTTON::~INTERNAL_BUTTON() = default;

const PERSISTENT_CLASS_INFO& PLUS_MINUS_BUTTON::INTERNAL_BUTTON::class_info()
{
    return CLASS_INFO_TEMPLATE<INTERNAL_BUTTON>::instance(four_char_code("+-ib"), WIDGET_KIND,
        "PLUS_MINUS_BUTTON::INTERNAL_BUTTON");
}

// Repeating works by renaming messages: one rewritten to 'clic' reaches ACTION_BUTTON as an
// ordinary click. A double click is renamed too, so a fast second press counts.
bool PLUS_MINUS_BUTTON::INTERNAL_BUTTON::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("dclc"): id = four_char_code("clic"); break;
    case four_char_code("msdn"):
        // Each press sets the skin's first delay again, replacing the interval left over from an
        // earlier hold.
        repeat_timer().set_period(get_skin().button_repeat_delay);
        break;
    case four_char_code("mssd"):
        // After the first delay the period becomes the repeat interval until the next press. With
        // a delay of 400 and an interval of 100, a held button clicks at about 400, 500 and 600.
        if (repeat_timer().has_expired()) {
            repeat_timer().set_period(get_skin().button_repeat_interval);
            id = four_char_code("clic");
        }
        break;
    }
    return ACTION_BUTTON::handle_message(id, event);
}

// [SECTION] PLUS_MINUS_BUTTON

PLUS_MINUS_BUTTON::PLUS_MINUS_BUTTON()
    : plus_kind(find_class_info_by_name(SYMBOL("selection_plus"))),
      minus_kind(find_class_info_by_name(SYMBOL("selection_minus"))), main_kind(&LABEL::class_info())
{
}

PLUS_MINUS_BUTTON::~PLUS_MINUS_BUTTON() = default;

const PERSISTENT_CLASS_INFO& PLUS_MINUS_BUTTON::class_info()
{
    return CLASS_INFO_TEMPLATE<PLUS_MINUS_BUTTON>::instance(four_char_code("+-bt"), WIDGET_KIND, "PLUS_MINUS_BUTTON");
}

void PLUS_MINUS_BUTTON::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "plus_kind", PLUS_KIND },
        { "minus_kind", MINUS_KIND },
        { "main_kind", MAIN_KIND },
        { "step_size", STEP_SIZE },
    };
    register_property_words(words);
}

bool PLUS_MINUS_BUTTON::handle_message(uint32_t id, EVENT& event)
{
    if (id == SIDE_CLICKED) {
        // The notification follows the step, so that it reads the value the step has left.
        const bool answered = step(event);
        on_value_changed();
        return answered;
    }
    if (id == four_char_code("new ")) {
        create_parts();
        add_part_layout();
    }
    return CONTAINER::handle_message(id, event);
}

// The amount is signed, so minus needs no branch: a value of 5 and an amount of -2 give 3. No
// limits apply here; SELECTION_LIST checks them in its override.
bool PLUS_MINUS_BUTTON::step(EVENT& event)
{
    if (main_widget) {
        const int32_t value = main_widget->get_property_value(VALUE).as_long() + event.get(VALUE).as_long();
        main_widget->set_property(VALUE, TYPED_VALUE(value));
    }
    return true;
}

// A null class skips its part. Unless all three parts exist the rest of the set-up is skipped as
// well: no click events, no height, and the extra properties stay with the container.
void PLUS_MINUS_BUTTON::create_parts()
{
    if (main_kind)
        main_widget = create_child(main_kind, PROPERTY_VALUE_LIST());
    if (minus_kind)
        minus_button = create_child(minus_kind, PROPERTY_VALUE_LIST());
    if (plus_kind)
        plus_button = create_child(plus_kind, PROPERTY_VALUE_LIST());
    if (!main_widget || !minus_button || !plus_button)
        return;
    const bool embedded = (get_flags() & EMBEDDED_IN_FRAME) != 0;
    for (WIDGET* part : { main_widget, minus_button, plus_button })
        part->set_property(EMBED, TYPED_VALUE(embedded));
    // The step size is copied into the two events here: with a step size of 5, minus carries -5
    // and plus carries 5.
    EVENT minus(SIDE_CLICKED, VALUE, TYPED_VALUE(-step_size), 0);
    minus_button->set_property(four_char_code("clke"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(minus)));
    EVENT plus(SIDE_CLICKED, VALUE, TYPED_VALUE(step_size), 0);
    plus_button->set_property(four_char_code("clke"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(plus)));
    // The container grows to its tallest part but does not shrink: a height of 20 with parts of
    // 18, 24 and 24 becomes 24.
    int16_t height = rectangle().height;
    for (WIDGET* part : { main_widget, minus_button, plus_button })
        if (part->rectangle().height > height)
            height = part->rectangle().height;
    set_height(height);
    // What was kept as extra properties while there was no main widget is handed over now. The
    // loop reads a copy because the container's own list is emptied before it runs.
    if (PROPERTY_VALUE_LIST* extra = get_extra_properties()) {
        const PROPERTY_VALUE_LIST given(*extra);
        extra->clear();
        for (int16_t i = 0; i < given.get_count(); ++i)
            main_widget->set_property(given.id_at(i), given.value_at(i));
    }
}

// Two attachments place the parts, the one for the sides added ahead of the horizontal row. Both
// are told the same embedding flag as the parts.
void PLUS_MINUS_BUTTON::add_part_layout()
{
    const bool embedded = (get_flags() & EMBEDDED_IN_FRAME) != 0;
    auto* sides = new STICK_TO_SIDES_ATTACHMENT;
    sides->set_property(four_char_code("algn"), TYPED_VALUE(uint32_t(0xc)));
    sides->set_property(EMBED, TYPED_VALUE(embedded));
    add_attachment(sides, /*before=*/false);
    auto* row = new ARRANGE_HORIZONTAL_ATTACHMENT;
    row->set_property(four_char_code("algn"), TYPED_VALUE(uint32_t(0x42)));
    row->set_property(EMBED, TYPED_VALUE(embedded));
    add_attachment(row, /*before=*/false);
}

// A hook with nothing to do here; SELECTION_LIST uses it to refresh its side buttons.
void PLUS_MINUS_BUTTON::on_value_changed() { }

// The direction plays no part: one flag permits or forbids moving among the parts.
int32_t PLUS_MINUS_BUTTON::can_navigate_within(int32_t)
{
    return (get_flags() & NO_PART_NAVIGATION) == 0;
}

// Offers the main widget as the one target. The description is this widget's 'nvDS' if it has one,
// otherwise its text.
bool PLUS_MINUS_BUTTON::add_navigation_actions(TYPED_LIST& actions)
{
    if (!main_widget)
        return true;
    PROPERTY_VALUE_LIST action;
    action.set(four_char_code("objt"), TYPED_VALUE(static_cast<const void*>(main_widget)));
    action.set(four_char_code("acte"), TYPED_VALUE(four_char_code("NULL")));
    const TYPED_VALUE description = get_property_value(four_char_code("nvDS"));
    action.set(four_char_code("nvDS"),
        description.type_id() != TYPED_VALUE::TYPE_NULL ? description : get_property_value(TEXT));
    actions.add_value(TYPED_VALUE(action));
    return true;
}

// Codes the container keeps for itself once the main widget exists. A new widget-level property
// has to be listed here, or it would be set on the main widget instead of on the whole control.
static bool is_container_property(PROPERTY_CODE code)
{
    switch (code) {
    case four_char_code("sdst"):
    case four_char_code("scst"):
    case four_char_code("hidn"):
    case four_char_code("id  "):
    case four_char_code("heig"):
    case four_char_code("widt"):
    case four_char_code("rect"):
    case four_char_code("csta"):
    case four_char_code("defs"):
    case four_char_code("disa"):
    case four_char_code("file"): return true;
    }
    return false;
}

bool PLUS_MINUS_BUTTON::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    // The state of the whole control is the main widget's value, so 'stat' is translated to 'valu'
    // here and in get_property.
    case STATE:
        if (main_widget && main_widget->set_property(VALUE, value))
            on_value_changed();
        return true;
    case PLUS_KIND:
    case MINUS_KIND:
    case MAIN_KIND: {
        const PERSISTENT_CLASS_INFO* found = find_class_info(value, WIDGET_KIND);
        // A class that is not found leaves the earlier kind in place. The conditional yields the
        // member to assign: MINUS_KIND fails the first test, passes the second and so picks
        // minus_kind.
        if (found)
            (code == PLUS_KIND ? plus_kind : code == MINUS_KIND ? minus_kind : main_kind) = found;
        return true;
    }
    case STEP_SIZE: step_size = value.as_long(); return true;
    }
    // Until 'new ' has made the main widget, whatever was not handled above goes to the container.
    if (is_container_property(code) || !main_widget)
        return CONTAINER::set_property(code, value);
    const bool taken = main_widget->set_property(code, value);
    // A new text is not a new value, so it brings no notification.
    if (taken && code != TEXT)
        on_value_changed();
    return taken;
}

bool PLUS_MINUS_BUTTON::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case STEP_SIZE: value = TYPED_VALUE(step_size); return true;
    case STATE: return main_widget && main_widget->get_property(VALUE, value);
    }
    // The id is treated unevenly on purpose of the test: setting it names the container, while
    // reading it gives the main widget's id once there is one.
    if ((code != four_char_code("id  ") && is_container_property(code)) || !main_widget)
        return CONTAINER::get_property(code, value);
    return main_widget->get_property(code, value);
}

// [SECTION] SELECTION_LIST

SELECTION_LIST::SELECTION_POPUP::~SELECTION_POPUP() = default;

// The list's own looks, shared by every list: "selection/button" closed,
// "selection/showing" while its menu is open. A look named on the pop-up
// ('aprn') is the pop-up button's business.
APPEARANCE* SELECTION_LIST::SELECTION_POPUP::get_appearance()
{
    if (has_named_appearance)
        return POPUP_BUTTON::get_appearance();
    static APPEARANCE* pictures[2] = {};
    static const char* const names[2] = { "selection/button", "selection/showing" };
    const int index = get_open_menu() ? 1 : 0;
    // Filled on first use and then kept, since lists created later draw with the same two entries.
    if (!pictures[index])
        pictures[index]
            = new APPEARANCE(STRING(names[index]), /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
    if (!pictures[index]->is_loaded())
        pictures[index]->load_images();
    return pictures[index];
}

bool SELECTION_LIST::SELECTION_POPUP::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    // Nothing clears this again: once a look has been named, the base class chooses the picture.
    if (code == four_char_code("aprn"))
        has_named_appearance = true;
    return POPUP_BUTTON::set_property(code, value);
}

bool SELECTION_LIST::SELECTION_POPUP::handle_message(uint32_t id, EVENT& event)
{
    // The base class goes first, so that the list reads the new selection and not the old one.
    const bool answered = POPUP_BUTTON::handle_message(id, event);
    if (id == four_char_code("mits") || id == four_char_code("whlm"))
        if (auto* list = dynamic_cast<SELECTION_LIST*>(get_parent()))
            list->on_value_changed();
    return answered;
}

const PERSISTENT_CLASS_INFO& SELECTION_LIST::SELECTION_POPUP::class_info()
{
    return CLASS_INFO_TEMPLATE<SELECTION_POPUP>::instance(four_char_code("+-sp"), WIDGET_KIND,
        "SELECTION_LIST::SELECTION_POPUP");
}

SELECTION_LIST::SELECTION_LIST()
{
    // Replaces the LABEL chosen by the base constructor, in time for the parts to be created on
    // 'new '.
    main_kind = &SELECTION_POPUP::class_info();
}

SELECTION_LIST::~SELECTION_LIST() = default;

const PERSISTENT_CLASS_INFO& SELECTION_LIST::class_info()
{
    return CLASS_INFO_TEMPLATE<SELECTION_LIST>::instance(four_char_code("slst"), WIDGET_KIND, "SELECTION_LIST");
}

void SELECTION_LIST::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = { { "use_menu_for_plus_minus", USE_MENU } };
    register_property_words(words);
}

// Null before the parts exist, and also when 'main_kind' names a class that is no pop-up button,
// so callers have to check.
POPUP_BUTTON* SELECTION_LIST::get_popup() const
{
    return dynamic_cast<POPUP_BUTTON*>(main_widget);
}

// The side buttons are refreshed because one more item can give plus something to step to. Returns
// null when there is no pop-up to add to.
MENU_ITEM* SELECTION_LIST::add_item(const STRING& text, uint32_t id)
{
    POPUP_BUTTON* popup = get_popup();
    MENU_ITEM* item = popup ? popup->add_item(text, id) : nullptr;
    on_value_changed();
    return item;
}

bool SELECTION_LIST::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    // These three are caught here because the base class would pass them on to the pop-up.
    case USE_MENU: use_menu_for_plus_minus = value.as_bool(); return true;
    case MINIMUM: minimum = value.as_long(); return true;
    case MAXIMUM: maximum = value.as_long(); return true;
    case SELECTION:
        // A number stepped to with the side buttons is seldom one of the
        // menu's: it is shown all the same, as the value it is.
        if (!use_menu_for_plus_minus && get_popup()) {
            show_number(value.as_long(), /*quiet=*/true);
            on_value_changed();
            return true;
        }
        break;
    }
    return PLUS_MINUS_BUTTON::set_property(code, value);
}

// The number doubles as the selection id. The cast keeps its bits, so -1 is stored as 4294967295
// and a signed cast gives -1 back. The pop-up must exist; both callers check that first.
void SELECTION_LIST::show_number(int32_t value, bool quiet)
{
    STRING text("<%number#1>");
    text.substitute_number(1, value);
    get_popup()->select_item(text, uint32_t(value), quiet);
}

bool SELECTION_LIST::step(EVENT& event)
{
    POPUP_BUTTON* popup = get_popup();
    if (!popup)
        return true;
    const int32_t by = event.get(VALUE).as_long();
    if (use_menu_for_plus_minus) {
        popup->step_selection(by);
        return true;
    }
    const int32_t value = popup->get_property_value(SELECTION).as_long() + by;
    // A step that would leave the range is dropped, not clamped: with a maximum of 10, a value of
    // 8 stepped by 5 stays 8.
    if (value >= minimum && value <= maximum) {
        show_number(value, /*quiet=*/false);
        on_value_changed();
    }
    return true;
}

// Works everything out from the present selection and items instead of from what changed, so it
// can be called after any change, even twice in a row.
void SELECTION_LIST::on_value_changed()
{
    POPUP_BUTTON* popup = get_popup();
    if (!popup || !minus_button || !plus_button)
        return;
    const bool enabled = is_enabled();
    auto set_enabled = [](WIDGET* widget, bool on) { on ? widget->enable() : widget->disable(); };
    const uint32_t selected = popup->get_property_value(SELECTION).as_unsigned_long();
    if (use_menu_for_plus_minus) {
        const MENU_ITEM_SOURCE* items = popup->get_items();
        const int32_t count = items ? items->item_count() : 0;
        const int32_t index = items ? items->index_of_id(selected) : -1;
        // With three items, index 0 leaves only plus enabled and index 2 only minus. A selection
        // that is not in the menu has index -1, which enables plus and disables minus.
        set_enabled(minus_button, enabled && index > 0);
        set_enabled(plus_button, enabled && count > 0 && (index == -1 || index < count - 1));
        set_enabled(popup, enabled && count > 1);
        // A list of one item or none has nothing to step to.
        if (count <= 1) {
            set_enabled(minus_button, false);
            set_enabled(plus_button, false);
        }
        return;
    }
    // The id is compared as a signed number so that negative values order correctly. In a range of
    // 0 to 5, a value of 5 disables plus and 0 disables minus.
    set_enabled(minus_button, int32_t(selected) > minimum);
    set_enabled(plus_button, int32_t(selected) < maximum);
}
