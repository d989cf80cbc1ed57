/*
 * Holds one of three states and shows it by handing the matching picture to the button code it
 * inherits. A click and a set of 'stat' both end in send_state_event, while 'sltd', 'slct' and
 * 'valu' change the same state with a repaint and no event. The picture's width also feeds the
 * label's place and the preferred width, so the three must agree.
 */
#include "ui/controls/check_box.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"
#include "ui/text/font_spec.h"

static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE STATE = four_char_code("stat");
static constexpr PROPERTY_CODE SELECTED_CODE = four_char_code("sltd");
static constexpr PROPERTY_CODE CURSOR = four_char_code("curs");

// The three shared state pictures, made once.
static APPEARANCE* default_state_picture(int32_t state)
{
    static APPEARANCE* pictures[3] = {};
    static const char* const names[3] = { "checkbox/off", "checkbox/on", "checkbox/mixed" };
    if (state < 0 || state > 2)
        return nullptr;
    if (!pictures[state])
        pictures[state]
            = new APPEARANCE(STRING(names[state]), /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
    return pictures[state];
}

CHECK_BOX::CHECK_BOX()
{
    set_flags(SELECTABLE | CLICKABLE, true);
    for (int32_t i = 0; i < 3; ++i)
        state_links.set_default(i, default_state_picture(i));
    const SKIN& skin = get_skin();
    set_width(int16_t(skin.default_control_width));
    set_height(int16_t(skin.default_control_height));
    label.get_font().init_from_skin(FONT_SPEC_FLAGS::TEXT);
    label.set_alignment(ALIGNMENT_FLAGS::LEFT);
}

CHECK_BOX::~CHECK_BOX() = default;

const PERSISTENT_CLASS_INFO& CHECK_BOX::class_info()
{
    return CLASS_INFO_TEMPLATE<CHECK_BOX>::instance(four_char_code("cbox"), four_char_code("widg"), "CHECK_BOX");
}

void CHECK_BOX::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "value", VALUE },
        { "selection", SELECTION },
        { "state", STATE },
        { "selected", SELECTED_CODE },
        { "cursor", CURSOR },
    };
    register_property_words(words);
}

APPEARANCE* CHECK_BOX::get_appearance() { return state_links.get(state); }

// Measured on the picture of the current state and always in its ENABLED form, so disabling the
// box does not move the label. A state without a picture counts as 0 wide.
int16_t CHECK_BOX::picture_width()
{
    APPEARANCE* appearance = get_appearance();
    return appearance ? appearance->get_width(ENABLED) : int16_t(0);
}

void CHECK_BOX::get_label_rectangle(RECTANGLE& out)
{
    LABELLED_BUTTON::get_label_rectangle(out);
    // The label gives up on its left what the picture and gap take, and its right edge stays put.
    // With a picture 16 wide and the gap of 4, a label at left 10 and width 100 moves to left 30
    // and width 80.
    const int16_t shift = int16_t(picture_width() + picture_gap);
    out.left = int16_t(out.left + shift);
    out.width = int16_t(out.width - shift);
}

int16_t CHECK_BOX::get_preferred_width()
{
    // Adds the same gap and picture width that get_label_rectangle takes away, so the text keeps
    // its full width.
    return int16_t(LABELLED_BUTTON::get_preferred_width() + picture_gap + picture_width());
}

bool CHECK_BOX::on_click(EVENT&)
{
    // Mixed goes to on, as off does. The state changes even when no event is configured; the
    // result tells only whether one was sent.
    state = state == ON ? OFF : ON;
    invalidate();
    return send_state_event();
}

bool CHECK_BOX::send_state_event()
{
    EVENT* configured = click_link.get_event();
    if (!configured)
        return false;
    // The values are written into the link's own event, and a copy of it is sent. A mixed box
    // sends 'valu' 2, 'slct' 2 and 'sltd' false.
    configured->set(VALUE, TYPED_VALUE(state));
    configured->set(SELECTED_CODE, TYPED_VALUE(state == ON));
    configured->set(SELECTION, TYPED_VALUE(state));
    EVENT event(*configured);
    send_event_to_target(event);
    return true;
}

bool CHECK_BOX::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case SELECTED_CODE: value = TYPED_VALUE(state == ON); return true;
    case CURSOR:
        // A disabled box answers false here without asking the base class.
        if (!is_enabled())
            return false;
        value = TYPED_VALUE(int32_t(has_flags(PRESSED) ? 2 : 1));
        return true;
    case STATE:
    case SELECTION:
    case VALUE: value = TYPED_VALUE(state); return true;
    }
    return LABELLED_BUTTON::get_property(code, value);
}

bool CHECK_BOX::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    bool changed = false;
    // The picture links see each code first, so a code they accept never reaches the switch below.
    if (state_links.set_property(code, value, changed)) {
        if (changed)
            invalidate();
        return true;
    }
    switch (code) {
    case STATE: {
        const int32_t wanted = value.as_long();
        // Numbers outside 0 to 2 and the current state are ignored but still answered as handled,
        // so setting the same state twice sends one event.
        if (wanted >= OFF && wanted <= MIXED && wanted != state) {
            state = wanted;
            send_state_event();
        }
        return true;
    }
    case SELECTED_CODE: {
        // A mixed box always changes here, to 1 for true or 0 for false, since neither equals 2.
        const int32_t wanted = value.as_bool() ? ON : OFF;
        if (wanted != state) {
            state = wanted;
            invalidate();
        }
        return true;
    }
    case SELECTION:
    case VALUE: {
        const int32_t wanted = value.as_long();
        if (wanted >= OFF && wanted <= MIXED && wanted != state) {
            state = wanted;
            invalidate();
        }
        return true;
    }
    }
    return LABELLED_BUTTON::set_property(code, value);
}
