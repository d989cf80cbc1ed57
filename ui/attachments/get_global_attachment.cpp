/*
 * Carries the value of a global into a widget by way of an event. Messages lead to update, which
 * reads the global and drops out on the skip flags; apply_value then decides what to pass on, and
 * send_value fills the stored event and sends it. TEST_GLOBAL_ATTACHMENT replaces the middle step,
 * so it shares the messages, the reading and the sending, but sends true or false in place of the
 * value itself.
 */
#include "ui/attachments/get_global_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/screens/screen.h"
#include "ui/widgets/widget.h"

static constexpr PROPERTY_CODE GLOBAL = four_char_code("getp");
static constexpr PROPERTY_CODE TARGET_PROPERTY = four_char_code("setp");
static constexpr PROPERTY_CODE SKIP_IF_NULL = four_char_code("sknl");
static constexpr PROPERTY_CODE SKIP_IF_RESETTING = four_char_code("skrs");
static constexpr PROPERTY_CODE ACTION_EVENT = four_char_code("acte");
static constexpr PROPERTY_CODE EVENT_FLAGS = four_char_code("evtf");
static constexpr PROPERTY_CODE EVENT_TARGET = four_char_code("evtg");
static constexpr PROPERTY_CODE TEST_VALUES = four_char_code("valu");
static constexpr PROPERTY_CODE MODE = four_char_code("mode");
static constexpr PROPERTY_CODE SKIP_IF_FALSE = four_char_code("skfl");
static constexpr PROPERTY_CODE SKIP_IF_TRUE = four_char_code("sktr");
static constexpr uint32_t INITIALISE = four_char_code("init");
static constexpr uint32_t GLOBALS_CHANGED = four_char_code("updg");
static constexpr PROPERTY_CODE ALL_GLOBALS = four_char_code("allg");

GET_GLOBAL_ATTACHMENT::GET_GLOBAL_ATTACHMENT() : action_event(ACTION_EVENT)
{
    // The starting event; set_property passes 'acte', 'evtf' and 'evtg' on to action_event, so
    // data can change it.
    action_event.set_event(four_char_code("SETP"));
}

GET_GLOBAL_ATTACHMENT::~GET_GLOBAL_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& GET_GLOBAL_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<GET_GLOBAL_ATTACHMENT>::instance(four_char_code("gglb"), four_char_code("atch"),
        "GET_GLOBAL_ATTACHMENT");
}

void GET_GLOBAL_ATTACHMENT::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "get_property", GLOBAL },
        { "set_property", TARGET_PROPERTY },
        { "skip_if_null", SKIP_IF_NULL },
        { "skip_if_resetting", SKIP_IF_RESETTING },
    };
    register_property_words(words);
}

bool GET_GLOBAL_ATTACHMENT::handle_message(uint32_t id, EVENT& event)
{
    if (!is_enabled() || (id != INITIALISE && id != GLOBALS_CHANGED))
        return ATTACHMENT::handle_message(id, event);
    WIDGET* widget = dynamic_cast<WIDGET*>(event.get_current_handler());
    if (!widget)
        return false;
    // At 'init' the value goes out at once, so the widget needn't wait for a change to get its
    // first one.
    if (id == INITIALISE) {
        widget->watch_globals();
        update(widget);
    } else if (event.has(global) || event.has(ALL_GLOBALS)) {
        // A change event names the globals it is about by their codes, or has 'allg' for all of
        // them; one about other globals causes no update.
        update(widget);
    }
    // Left unanswered, so that other attachments of the widget that follow globals can see the
    // same event.
    return false;
}

static bool screen_is_rebuilding()
{
    // Without a current screen this is false, so skip_if_resetting then skips nothing.
    const SCREEN* screen = get_current_screen();
    return screen && (screen->get_screen_flags() & SCREEN::REBUILD) != 0;
}

void GET_GLOBAL_ATTACHMENT::update(WIDGET* widget)
{
    if (skip_if_resetting && screen_is_rebuilding())
        return;
    TYPED_VALUE value;
    const bool found = widget->get_global(global, value);
    // A global that isn't found counts as null. Without skip_if_null either case still goes on to
    // apply_value.
    if ((!found || value.type_id() == TYPED_VALUE::TYPE_NULL) && skip_if_null)
        return;
    apply_value(widget, value);
}

void GET_GLOBAL_ATTACHMENT::send_value(WIDGET* widget, const TYPED_VALUE& value)
{
    // The event is held by action_event and used again for each send, so both fields are written
    // every time.
    EVENT* event = action_event.get_event();
    if (!event)
        return;
    event->set(four_char_code("id  "), TYPED_VALUE(target_property));
    event->set(four_char_code("valu"), value);
    widget->send_event_to_target(*event);
}

// Kept apart from send_value so that TEST_GLOBAL_ATTACHMENT can replace this step and still use
// the sending.
void GET_GLOBAL_ATTACHMENT::apply_value(WIDGET* widget, const TYPED_VALUE& value)
{
    send_value(widget, value);
}

bool GET_GLOBAL_ATTACHMENT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case GLOBAL: value = TYPED_VALUE(global); return true;
    case TARGET_PROPERTY: value = TYPED_VALUE(target_property); return true;
    case SKIP_IF_NULL: value = TYPED_VALUE(skip_if_null); return true;
    case SKIP_IF_RESETTING: value = TYPED_VALUE(skip_if_resetting); return true;
    case ACTION_EVENT: return action_event.get_property(code, value);
    }
    return ATTACHMENT::get_property(code, value);
}

bool GET_GLOBAL_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case GLOBAL: global = value.as_unsigned_long(); return true;
    case TARGET_PROPERTY: target_property = value.as_unsigned_long(); return true;
    case SKIP_IF_NULL: skip_if_null = value.as_bool(); return true;
    case SKIP_IF_RESETTING: skip_if_resetting = value.as_bool(); return true;
    case ACTION_EVENT:
    case EVENT_FLAGS:
    case EVENT_TARGET:
        action_event.set_property(code, value);
        return true;
    }
    return ATTACHMENT::set_property(code, value);
}

// [SECTION] TEST_GLOBAL_ATTACHMENT

TEST_GLOBAL_ATTACHMENT::~TEST_GLOBAL_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& TEST_GLOBAL_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<TEST_GLOBAL_ATTACHMENT>::instance(four_char_code("tglb"), four_char_code("atch"),
        "TEST_GLOBAL_ATTACHMENT");
}

void TEST_GLOBAL_ATTACHMENT::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "skip_if_false", SKIP_IF_FALSE },
        { "skip_if_true", SKIP_IF_TRUE },
    };
    register_property_words(words);
}

void TEST_GLOBAL_ATTACHMENT::apply_value(WIDGET* widget, const TYPED_VALUE& value)
{
    bool match = false;
    // Without test values the test is for null. It can succeed only with skip_if_null off, because
    // update otherwise returns early on a null.
    if (test_values.get_count() == 0) {
        match = value.type_id() == TYPED_VALUE::TYPE_NULL;
    } else {
        for (int16_t i = 0; i < test_values.get_count() && !match; ++i)
            if (const TYPED_VALUE* test = test_values.element(i))
                match = *test == value;
    }
    // Only mode 1 inverts the match; other modes leave it as it is.
    const bool result = mode == 1 ? !match : match;
    // The flags count only when they differ; both set is the same as neither. With test values 3
    // and 5, mode 1 and the global at 5, the result is false: skip_if_false alone sends nothing,
    // both flags together send false.
    if (skip_if_false != skip_if_true) {
        if (skip_if_false && !result)
            return;
        if (skip_if_true && result)
            return;
    }
    send_value(widget, TYPED_VALUE(result));
}

bool TEST_GLOBAL_ATTACHMENT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case TEST_VALUES: value = TYPED_VALUE(test_values); return true;
    case MODE: value = TYPED_VALUE(mode); return true;
    case SKIP_IF_FALSE: value = TYPED_VALUE(skip_if_false); return true;
    case SKIP_IF_TRUE: value = TYPED_VALUE(skip_if_true); return true;
    }
    return GET_GLOBAL_ATTACHMENT::get_property(code, value);
}

bool TEST_GLOBAL_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case TEST_VALUES:
        if (value.type_id() == TYPED_VALUE::TYPE_TYPED_LIST)
            test_values = value.as_typed_list();
        else {
            // A single value replaces the whole list as its one element, so 5 and a list holding
            // just 5 test alike. The old elements are deleted first, and the new one is allocated
            // for the list to hold.
            test_values.clear(/*delete_elements=*/true, /*free_memory=*/true);
            test_values.add(new TYPED_VALUE(value));
        }
        return true;
    case MODE: mode = value.as_unsigned_long(); return true;
    case SKIP_IF_FALSE: skip_if_false = value.as_bool(); return true;
    case SKIP_IF_TRUE: skip_if_true = value.as_bool(); return true;
    }
    return GET_GLOBAL_ATTACHMENT::set_property(code, value);
}
