/*
 * Holds a dialog that asks for a name and password, and one that sets a screen area with the
 * keyboard. The first adds the typed values to events on their way to the base dialog. The second
 * keeps position and size in members; each accepted key changes them, writes them into one stored
 * answer event and applies them to the dialog itself. It goes through three steps, position, size
 * and confirmation, and the Yes button sends the stored answer.
 */
#include "ui/dialogs/small_dialogs.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/screens/screen.h"

#include <algorithm>

static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE USER_NAME = four_char_code("usrt");
static constexpr PROPERTY_CODE PASSWORD = four_char_code("pswt");
static constexpr PROPERTY_CODE DIALOG_EVENT = four_char_code("dlev");
static constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");

// [SECTION] USERNAME_PASSWORD_DIALOG

USERNAME_PASSWORD_DIALOG::USERNAME_PASSWORD_DIALOG() : DIALOG(0)
{
    set_rectangle(RECTANGLE(0, 0, 350, 350));
    set_centre(false);
    DIALOG::set_property(four_char_code("file"), TYPED_VALUE("username password"));
}

USERNAME_PASSWORD_DIALOG::~USERNAME_PASSWORD_DIALOG() = default;

const PERSISTENT_CLASS_INFO& USERNAME_PASSWORD_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<USERNAME_PASSWORD_DIALOG>::instance(four_char_code("updl"), four_char_code("widg"),
        "USERNAME_PASSWORD_DIALOG");
}

bool USERNAME_PASSWORD_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("init")) {
        // The base dialog handles 'init' first, so that the children set below can be found.
        const bool answer = DIALOG::handle_message(id, event);
        for (uint32_t child : { OK, CANCEL, USER_NAME, PASSWORD })
            set_child_property(child, HIDDEN, TYPED_VALUE(false));
        // The password box never shows what is typed.
        set_child_property(PASSWORD, four_char_code("hdtx"), TYPED_VALUE(true));
        return answer;
    }
    WIDGET* name = find_child(USER_NAME);
    // A missing box sets an empty value, so the event does not keep an older one under this code.
    event.set(USER_NAME, name ? name->get_property_value(TEXT) : TYPED_VALUE());
    // The name goes on every message after 'init', the password only on events marked 'dlev', the
    // dialog's answers.
    if (event.get_bool(DIALOG_EVENT)) {
        WIDGET* password = find_child(PASSWORD);
        event.set(PASSWORD, password ? password->get_property_value(TEXT) : TYPED_VALUE());
    }
    return DIALOG::handle_message(id, event);
}

// [SECTION] SCREEN_RESIZE_DIALOG

SCREEN_RESIZE_DIALOG::SCREEN_RESIZE_DIALOG() : answer(four_char_code("NULL"), 0)
{
    // Set once here, as later updates change only the id and the geometry of this event.
    answer.set(DIALOG_EVENT, TYPED_VALUE(true));
    set_centre(false);
    DIALOG::set_property(four_char_code("file"), TYPED_VALUE("screen_resize_dialog"));
}

SCREEN_RESIZE_DIALOG::~SCREEN_RESIZE_DIALOG() = default;

const PERSISTENT_CLASS_INFO& SCREEN_RESIZE_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<SCREEN_RESIZE_DIALOG>::instance(four_char_code("SRdg"), four_char_code("widg"),
        "SCREEN_RESIZE_DIALOG");
}

void SCREEN_RESIZE_DIALOG::start(const RECTANGLE& area, uint32_t reply)
{
    top = area.top;
    left = area.left;
    // Height and width are raised to at least 1, so 0 or -5 becomes 1. Top and left may be
    // negative.
    height = std::max<int32_t>(area.height, 1);
    width = std::max<int32_t>(area.width, 1);
    reply_id = reply;
    // Must follow the assignments above, as it copies the reply id and the area into the answer.
    update_answer();
    apply_geometry();
}

RECTANGLE SCREEN_RESIZE_DIALOG::get_area() const
{
    // The members are wider than the fields of RECTANGLE, so each is narrowed on the way out.
    return RECTANGLE(RECTANGLE::narrow(left), RECTANGLE::narrow(top), RECTANGLE::narrow(width), RECTANGLE::narrow(height));
}

CONTAINER* SCREEN_RESIZE_DIALOG::panel(int32_t index)
{
    static constexpr uint32_t ids[4]
        = { four_char_code("ulcP"), four_char_code("lrcP"), four_char_code("ccCN"), four_char_code("btns") };
    // A failed search is remembered too, so a call before the layout is loaded would leave that
    // panel null for good. The first call therefore comes from 'init', after the base dialog has
    // handled it. The index must be 0 to 3.
    if (!looked_up[index]) {
        looked_up[index] = true;
        panels[index] = dynamic_cast<CONTAINER*>(find_child(ids[index]));
    }
    return panels[index];
}

void SCREEN_RESIZE_DIALOG::show_step()
{
    // Step 0 shows 'ulcP', step 1 'lrcP', and step 2 both 'ccCN' and 'btns'. In step 1, for
    // example, the flags are true, false, true, true.
    const bool hidden[4] = { step != 0, step != 1, step != 2, step != 2 };
    for (int32_t i = 0; i < 4; ++i)
        if (CONTAINER* shown = panel(i))
            shown->set_property(HIDDEN, TYPED_VALUE(hidden[i]));
    request_layout();
}

void SCREEN_RESIZE_DIALOG::update_answer()
{
    answer.set(EVENT::CODE_ID, TYPED_VALUE(reply_id));
    // The id was changed as a property, so the event has to read it again.
    answer.read_id();
    answer.set(four_char_code("widt"), TYPED_VALUE(width));
    answer.set(four_char_code("heig"), TYPED_VALUE(height));
    answer.set(four_char_code("top "), TYPED_VALUE(top));
    answer.set(four_char_code("left"), TYPED_VALUE(left));
    // The button gets the address of the member, so the answer must stay where it is while the
    // button can be clicked. Before the layout is loaded there may be no button, and 'init' calls
    // this again.
    if (WIDGET* yes = find_child(YES))
        yes->set_property(four_char_code("clke"), TYPED_VALUE(static_cast<const void*>(&answer)));
}

void SCREEN_RESIZE_DIALOG::apply_geometry()
{
    // The dialog itself takes the chosen area, so the user sees the result of each key.
    set_property(four_char_code("widt"), TYPED_VALUE(width));
    set_property(four_char_code("heig"), TYPED_VALUE(height));
    set_property(four_char_code("top "), TYPED_VALUE(top));
    set_property(four_char_code("left"), TYPED_VALUE(left));
}

bool SCREEN_RESIZE_DIALOG::handle_key(EVENT& event)
{
    // In the last step keys are left alone, which also keeps 'j' from raising step past 2.
    if (step > 1)
        return false;
    const uint16_t key = event.get(four_char_code("key ")).as_unsigned_short();
    // A size stays at least 1: a window of no size cannot be grown back.
    int32_t& across = step == 0 ? left : width;
    int32_t& down = step == 0 ? top : height;
    // A position has no lower limit but that of its type.
    const int32_t least = step == 0 ? INT32_MIN : 1;
    // Kept because 'j' raises step in the switch. The 'j' that ends step 0 still counts as step 0
    // below and leaves the action panel alone.
    const int32_t read_in_step = step;
    switch (key) {
    // Worked out in 64 bits, so the lowest or highest int32_t stays put instead of overflowing.
    // With a width of 1, 'a' gives 0, which the limit lifts back to 1; with a left of 0 it gives
    // -1.
    case 'a': across = std::max(least, int32_t(std::max<int64_t>(int64_t(across) - 1, INT32_MIN))); break;
    case 'd': across = int32_t(std::min<int64_t>(int64_t(across) + 1, INT32_MAX)); break;
    case 'w': down = std::max(least, int32_t(std::max<int64_t>(int64_t(down) - 1, INT32_MIN))); break;
    case 's': down = int32_t(std::min<int64_t>(int64_t(down) + 1, INT32_MAX)); break;
    case 'j':
        ++step;
        show_step();
        break;
    default: return false;
    }
    // Reached by 'j' too, which writes the same numbers again. An unknown key has already returned
    // false.
    update_answer();
    apply_geometry();
    request_layout();
    // From the sizing step on, the button row takes the controller's
    // buttons.
    if (read_in_step == 1)
        if (SCREEN* screen = get_current_screen())
            screen->set_action_panel(find_child(four_char_code("btns")));
    return true;
}

bool SCREEN_RESIZE_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("init"): {
        // The base goes first so that the children exist. show_step then looks up its panels, and
        // update_answer ties the answer to a Yes button that start may not have found.
        const bool answer_given = YES_NO_DIALOG::handle_message(id, event);
        show_step();
        update_answer();
        return answer_given;
    }
    // The result is returned directly, so key presses do not reach the base dialog, even those not
    // used here.
    case four_char_code("keyp"): return handle_key(event);
    }
    return YES_NO_DIALOG::handle_message(id, event);
}
