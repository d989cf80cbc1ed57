/*
 * Turns mouse, key and navigation input into a button's configured events, and draws the button as
 * a picture with a label over it. Messages enter through handle_message and go to virtual
 * handlers; the click paths meet in on_click, and send_configured_event merges the stored event
 * with the triggering one before sending it to its target. The mouse handlers keep the pressed and
 * hover state in widget flags, which the drawing code hands to the picture to choose its look.
 * Properties are offered to the label and the links before WIDGET.
 */
#include "ui/controls/basic_button.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"
#include "ui/text/font_spec.h"

#include <algorithm>

static constexpr PROPERTY_CODE CODE = four_char_code("code");
static constexpr PROPERTY_CODE CHARACTER = four_char_code("key ");
static constexpr PROPERTY_CODE MODIFIERS = four_char_code("mods");
// Bits tested in 'mods' by is_space_press. Together they make 0x06: a modifier word of 0x01 passes
// the test, 0x05 does not.
static constexpr uint32_t CONTROL_KEY = 0x02;
static constexpr uint32_t ALT_KEY = 0x04;
static constexpr PROPERTY_CODE CURSOR = four_char_code("curs");
static constexpr PROPERTY_CODE DEBUG_INFO = four_char_code("dinf");
static constexpr PROPERTY_CODE LAST_STATE = four_char_code("lsms");
static constexpr PROPERTY_CODE LABEL_HIDDEN = four_char_code("ldis");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE DESCRIPTION = four_char_code("nvDS");

// [SECTION] BASIC_BUTTON

BASIC_BUTTON::BASIC_BUTTON()
{
    set_flags(NAVIGABLE | FOCUSABLE | SELECTABLE | CLICKABLE | 0x400, true);
    const SKIN& skin = get_skin();
    set_width(int16_t(skin.default_control_width));
    set_height(int16_t(skin.default_control_height));
}

BASIC_BUTTON::~BASIC_BUTTON() = default;

bool BASIC_BUTTON::handle_message(uint32_t id, EVENT& event)
{
    // A handler's answer is returned as it is, so a message listed here does not reach
    // WIDGET::handle_message even when the handler says false.
    switch (id) {
    case four_char_code("clic"): return on_click(event);
    case four_char_code("dclc"): return on_double_click(event);
    case four_char_code("keyp"): return on_key_press(event);
    case four_char_code("msdn"): return on_mouse_down(event);
    case four_char_code("msen"): return on_mouse_enter(event);
    case four_char_code("msex"): return on_mouse_exit(event);
    case four_char_code("msup"):
    case four_char_code("msuo"): return on_mouse_up(event);
    }
    return WIDGET::handle_message(id, event);
}

bool BASIC_BUTTON::on_click(EVENT& event)
{
    // Without a configured event the click is refused, so it can go on to the parent. With one it
    // counts as handled, whatever send_configured_event returns.
    if (!click_link.get_event())
        return false;
    send_configured_event(click_link, event);
    return true;
}

bool BASIC_BUTTON::on_double_click(EVENT& event)
{
    // The fallback calls the virtual on_click, so a derived class that overrides clicking also
    // gets the double clicks that have no event of their own.
    if (!double_click_link.get_event())
        return on_click(event);
    send_configured_event(double_click_link, event);
    return true;
}

bool BASIC_BUTTON::on_mouse_down(EVENT&)
{
    set_flags(PRESSED, true);
    invalidate();
    return false;
}

bool BASIC_BUTTON::on_mouse_up(EVENT&)
{
    set_flags(PRESSED, false);
    invalidate();
    return false;
}

bool BASIC_BUTTON::on_mouse_enter(EVENT& event)
{
    // A last state of 2 leaves the hover flag as it was, so no redraw is asked for either.
    if (event.get(LAST_STATE).as_long() != 2) {
        set_flags(MOUSE_OVER, true);
        invalidate();
    }
    return false;
}

bool BASIC_BUTTON::on_mouse_exit(EVENT&)
{
    set_flags(MOUSE_OVER, false);
    invalidate();
    return false;
}

bool BASIC_BUTTON::on_key_press(EVENT& event)
{
    const int32_t code = event.get(CODE).as_long();
    if (code == 4 || code == 5)
        return on_click(event);
    if (is_space_press(event))
        return on_click(event);
    return false;
}

bool BASIC_BUTTON::is_space_press(const EVENT& event)
{
    // Space arrives as a character with code 0; a key with another code is refused whatever its
    // character.
    return event.get(CODE).as_long() == 0 && event.get(CHARACTER).as_unsigned_long() == u' '
        && !(event.get(MODIFIERS).as_unsigned_long() & (CONTROL_KEY | ALT_KEY));
}

bool BASIC_BUTTON::do_navigation_action(const PROPERTY_VALUE_LIST&)
{
    // Navigation brings no triggering event, so a bare 'clic' stands in for it. The action counts
    // as done even when on_click finds nothing to send.
    EVENT click(four_char_code("clic"), 0);
    on_click(click);
    return true;
}

bool BASIC_BUTTON::send_configured_event(const EVENT_LINK& link, const PROPERTY_VALUE_LIST& extra, bool extra_last)
{
    const EVENT* configured = link.get_event();
    if (!configured)
        return false;
    // The list merged last wins. With a configured id of 7 and an extra id of 3, the normal order
    // sends 7 and extra_last sends 3. Merging into a fresh list leaves the stored event unchanged
    // for the next click.
    PROPERTY_VALUE_LIST merged;
    if (extra_last) {
        merged.merge(*configured);
        merged.merge(extra);
    } else {
        merged.merge(extra);
        merged.merge(*configured);
    }
    // The routing words of the triggering event are not the configured
    // event's: only the configured ones travel.
    if (!extra_last) {
        if (!configured->has(EVENT::CODE_FLAGS))
            merged.remove(EVENT::CODE_FLAGS);
        if (!configured->has(EVENT::CODE_MASK))
            merged.remove(EVENT::CODE_MASK);
    }
    EVENT event(merged, 0);
    return send_event_to_target(event);
}

bool BASIC_BUTTON::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (click_link.get_property(code, value) || double_click_link.get_property(code, value))
        return true;
    if (code == CURSOR) {
        // Draggable takes precedence over clickable: idle and pressed give 3 and 4 when draggable,
        // else 1 and 2. A disabled button, or one with neither ability, returns false without
        // asking WIDGET.
        const bool draggable = has_flags(DRAGGABLE);
        if (!is_enabled() || (!draggable && !click_link.get_event()))
            return false;
        const bool pressed = has_flags(PRESSED);
        value = TYPED_VALUE(int32_t(draggable ? (pressed ? 4 : 3) : (pressed ? 2 : 1)));
        return true;
    }
    if (code == DEBUG_INFO) {
        // WIDGET's text comes first and each link that holds an event adds its code=value pairs to
        // it, so the base call must run before value is read.
        WIDGET::get_property(code, value);
        STRING text = value.as_string();
        for (const EVENT_LINK* link : { &click_link, &double_click_link }) {
            TYPED_VALUE description;
            if (link->get_event() && link->get_property(link->get_code(), description)) {
                text += "\n click event: ";
                STRING codes;
                const PROPERTY_VALUE_LIST& list = description.as_property_list();
                for (int16_t i = 0; i < list.get_count(); ++i) {
                    codes += STRING().assign_four_char_code(list.id_at(i));
                    codes += "=";
                    codes += list.value_at(i).as_string();
                    codes += " ";
                }
                text += codes;
            }
        }
        value = TYPED_VALUE(text);
        return true;
    }
    return WIDGET::get_property(code, value);
}

bool BASIC_BUTTON::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (click_link.set_property(code, value) || double_click_link.set_property(code, value))
        return true;
    return WIDGET::set_property(code, value);
}

COMPOSITE_BUTTON::~COMPOSITE_BUTTON() = default;

// [SECTION] LABELLED_BUTTON

LABELLED_BUTTON::LABELLED_BUTTON()
{
    label.set_alignment(ALIGNMENT_FLAGS::CENTRE);
    label.get_font().init_from_skin(FONT_SPEC_FLAGS::CONTROL);
    label.get_font().set_colour(COLOUR::from_named_colour(SYMBOL("menu")));
}

LABELLED_BUTTON::~LABELLED_BUTTON() = default;

APPEARANCE* LABELLED_BUTTON::get_appearance() { return appearance_link.get(0); }

void LABELLED_BUTTON::get_label_rectangle(RECTANGLE& out)
{
    out = rectangle();
    if (APPEARANCE* appearance = get_appearance())
        appearance->get_content_rectangle(get_flags(), out, /*inward=*/true, /*apply_fixed=*/false);
}

void LABELLED_BUTTON::draw_label(IMAGE_BASE& image)
{
    // The clip belongs to the image, which other widgets draw to as well, so it is put back at the
    // end.
    const RECTANGLE saved = image.get_clip_rectangle();
    RECTANGLE area;
    get_label_rectangle(area);
    // The text is placed in the whole label and only cut by the clip: a
    // redraw of part of the label (a neighbour's dirty rectangle) must draw
    // the same pixels there as a full one.
    RECTANGLE clip = area;
    image.clip_rectangle(clip);
    image.set_clip_rectangle(clip);
    label.draw(image, area, is_enabled());
    image.set_clip_rectangle(saved);
}

// The cap keeps the cast from turning negative: a text 40000 wide gives 32000, where a plain cast
// would give -25536. It also leaves 767 for the borders that get_preferred_width adds.
int16_t LABELLED_BUTTON::get_label_width() { return int16_t(std::min<int32_t>(label.measure_text_width(), 32000)); }

void LABELLED_BUTTON::draw_appearance(IMAGE_BASE& image)
{
    if (APPEARANCE* appearance = get_appearance())
        appearance->draw(image, rectangle(), get_flags());
}

int16_t LABELLED_BUTTON::get_preferred_width()
{
    APPEARANCE* appearance = get_appearance();
    int16_t borders[6] = {};
    int16_t picture = 0;
    if (appearance) {
        // Measured with ENABLED, not the current flags, so hovering or pressing does not change
        // the preferred size. borders[0] and borders[2] are the horizontal ones: a label 80 wide
        // with borders of 6 and 6 gives 92 and beats a picture 90 wide.
        appearance->get_borders(ENABLED, borders);
        picture = appearance->get_width(ENABLED);
    }
    return std::max<int16_t>(picture, int16_t(get_label_width() + borders[0] + borders[2]));
}

int16_t LABELLED_BUTTON::get_preferred_height()
{
    APPEARANCE* appearance = get_appearance();
    int16_t borders[6] = {};
    int16_t picture = 0;
    if (appearance) {
        appearance->get_borders(ENABLED, borders);
        picture = appearance->get_height(ENABLED);
    }
    if (label_hidden)
        return picture;
    // Text height depends on the width the lines are broken to, so the label is laid out in the
    // button's present rectangle first. Set the width before asking for the height.
    RECTANGLE area;
    get_label_rectangle(area);
    label.layout_if_needed(area);
    return std::max<int16_t>(picture, int16_t(label.get_text_height() + borders[1] + borders[3]));
}

// Whether the picture has a look of its own for the keyboard's mark.
static bool shows_navigation(APPEARANCE* appearance)
{
    if (!appearance)
        return false;
    appearance->load_images();
    return !appearance->get_image(APPEARANCE::NAVIGATED).is_empty();
}

// The frame of a button whose picture has no look for the keyboard's mark
// (a link's text with no picture at all): the skin's frame of a clickable
// label.
static APPEARANCE* focus_frame()
{
    // Made on the first call and never deleted; the buttons that need the frame share it.
    static APPEARANCE* const frame
        = new APPEARANCE(STRING("clickable_label"), /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/false);
    return frame;
}

void LABELLED_BUTTON::draw_content(IMAGE_BASE& image)
{
    APPEARANCE* const picture = get_appearance();
    // The focus the keyboard moved here shows on every button.
    if (has_flags(NAVIGATION_MARK) && !shows_navigation(picture))
        focus_frame()->draw(image, rectangle(), ENABLED | NAVIGATION_MARK);
    if (APPEARANCE* appearance = picture) {
        RECTANGLE area = rectangle();
        // A single or horizontal strip picture behind a vertically centred label keeps its own
        // height and is centred too. In a button at top 10 with height 40, pieces 24 high give top
        // 10 + 20 - 12 = 18 and height 24. Other pictures get the full rectangle.
        const int32_t kind = appearance->select_state_image(get_flags()).get_kind();
        if ((label.get_alignment() & ALIGNMENT_FLAGS::CENTRE_Y) != 0 && (kind == COMPOSITE_IMAGE::SINGLE || kind == COMPOSITE_IMAGE::HORIZONTAL_STRIP)) {
            const int16_t height = appearance->select_state_image(get_flags()).get_max_piece_height();
            area.top = int16_t(area.top + area.height / 2 - height / 2);
            area.height = height;
        }
        appearance->draw(image, area, get_flags());
    }
    if (!label_hidden)
        draw_label(image);
}

bool LABELLED_BUTTON::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("new ")) {
        // Applies the picture's fixed size to the new button, then lets BASIC_BUTTON see the
        // message too. set_property repeats this step when the picture changes later.
        if (APPEARANCE* appearance = get_appearance()) {
            RECTANGLE area = rectangle();
            appearance->apply_fixed_size(ENABLED, area);
            set_rectangle(area);
        }
    }
    return BASIC_BUTTON::handle_message(id, event);
}

bool LABELLED_BUTTON::add_navigation_actions(TYPED_LIST& actions)
{
    PROPERTY_VALUE_LIST action;
    // The pointer is cast to WIDGET before it loses its type, so a reader must cast it back to
    // WIDGET and not to the derived class.
    action.set(four_char_code("objt"), TYPED_VALUE(static_cast<const void*>(static_cast<const WIDGET*>(this))));
    action.set(four_char_code("acte"), TYPED_VALUE(NO_ID));
    TYPED_VALUE description;
    if (!get_property(DESCRIPTION, description))
        get_property(TEXT, description);
    action.set(DESCRIPTION, description);
    actions.add_value(TYPED_VALUE(action));
    return true;
}

bool LABELLED_BUTTON::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (label.get_property(code, value))
        return true;
    if (code == LABEL_HIDDEN) {
        value = TYPED_VALUE(label_hidden);
        return true;
    }
    return BASIC_BUTTON::get_property(code, value);
}

bool LABELLED_BUTTON::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    bool label_changed = false;
    bool needs_layout = false;
    if (label.set_property(code, value, label_changed, needs_layout)) {
        // Layout is asked for in place of a plain redraw; a value that changes nothing causes
        // neither.
        if (needs_layout)
            request_layout();
        else if (label_changed)
            invalidate();
        return true;
    }
    if (code == LABEL_HIDDEN) {
        if (value.as_bool() != label_hidden) {
            label_hidden = value.as_bool();
            invalidate();
        }
        return true;
    }
    bool changed = false;
    if (appearance_link.set_property(code, value, changed)) {
        if (changed) {
            if (APPEARANCE* appearance = get_appearance()) {
                RECTANGLE area = rectangle();
                appearance->apply_fixed_size(ENABLED, area);
                set_rectangle(area);
            }
            invalidate();
        }
        return true;
    }
    return BASIC_BUTTON::set_property(code, value);
}

CLICKABLE_LABEL::CLICKABLE_LABEL()
{
    // Shared by every clickable label, made with the first and kept.
    static APPEARANCE* const picture
        = new APPEARANCE(STRING("clickable_label"), /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/false);
    // The base constructor has already set up the label for centred control text, and the lines
    // below replace that. The picture is a default for slot 0, the one get_appearance reads, so
    // one set by property can take its place.
    appearance_link.set_default(0, picture);
    label.set_multiline(false);
    label.set_alignment(ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::CENTRE_Y);
    label.get_font().init_from_skin(FONT_SPEC_FLAGS::TEXT);
}

CLICKABLE_LABEL::~CLICKABLE_LABEL() = default;

const PERSISTENT_CLASS_INFO& CLICKABLE_LABEL::class_info()
{
    return CLASS_INFO_TEMPLATE<CLICKABLE_LABEL>::instance(four_char_code("clkl"), four_char_code("widg"), "CLICKABLE_LABEL");
}
