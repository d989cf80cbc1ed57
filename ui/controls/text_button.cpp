/*
 * Sets up a plain text button and an on-screen key that swaps between two labels. For the key,
 * set_property splits a given text into label and character code, show_key puts such a pair on the
 * button and into the click event, and the globals message 'updg' picks the other pair. The shift
 * is a flag held by the key itself, so keys agree only while they see the same updates.
 */
#include "ui/controls/text_button.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/skin/appearance.h"

static constexpr PROPERTY_CODE KEY_CODE = four_char_code("kbCD");
static constexpr PROPERTY_CODE KEY_ALT_CODE = four_char_code("kbAC");
static constexpr PROPERTY_CODE SHIFT_GLOBAL = four_char_code("kbSH");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");

// [SECTION] TEXT_BUTTON

TEXT_BUTTON::TEXT_BUTTON()
{
    // A function static: the first button makes the picture, later ones share it, and it lives
    // until the program ends.
    static APPEARANCE* const shared = new APPEARANCE(
        STRING("button/text/button"), /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
    appearance_link.set_default(0, shared);
}

TEXT_BUTTON::~TEXT_BUTTON() = default;

const PERSISTENT_CLASS_INFO& TEXT_BUTTON::class_info()
{
    return CLASS_INFO_TEMPLATE<TEXT_BUTTON>::instance(four_char_code("tbtn"), four_char_code("widg"), "TEXT_BUTTON");
}

// [SECTION] KEYBOARD_BUTTON

KEYBOARD_BUTTON::KEYBOARD_BUTTON()
{
    static APPEARANCE* const shared
        = new APPEARANCE(STRING("button/button"), /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/true);
    appearance_link.set_default(0, shared);
    watch_globals();
}

KEYBOARD_BUTTON::~KEYBOARD_BUTTON() = default;

const PERSISTENT_CLASS_INFO& KEYBOARD_BUTTON::class_info()
{
    return CLASS_INFO_TEMPLATE<KEYBOARD_BUTTON>::instance(four_char_code("kbBN"), four_char_code("widg"), "KEYBOARD_BUTTON");
}

void KEYBOARD_BUTTON::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "key_code", KEY_CODE },
        { "key_alt_code", KEY_ALT_CODE },
    };
    register_property_words(words);
}

void KEYBOARD_BUTTON::take_key_text(const TYPED_VALUE& value, STRING& text, uint32_t& code)
{
    text = value.as_string();
    // "abc" gives the code of 'a', 97; an empty text gives 32. The whole text still becomes the
    // label.
    code = text.get_length() > 0 ? uint32_t(text.get_chars()[0]) : uint32_t(' ');
}

void KEYBOARD_BUTTON::show_key(const STRING& text, uint32_t code)
{
    // A key without a click event still changes its label.
    if (EVENT* click = get_click_event())
        click->set(KEY_CODE, TYPED_VALUE(code));
    LABELLED_BUTTON::set_property(TEXT, TYPED_VALUE(text));
}

bool KEYBOARD_BUTTON::handle_message(uint32_t id, EVENT& event)
{
    if (id != four_char_code("updg"))
        return LABELLED_BUTTON::handle_message(id, event);
    // Just the presence of the entry counts; its value is not read, so the shift can't be set to a
    // given state from here.
    if (!event.has(SHIFT_GLOBAL))
        return false;
    shifted = !shifted;
    if (shifted)
        show_key(alt_text, alt_code);
    else
        show_key(normal_text, normal_code);
    return true;
}

void KEYBOARD_BUTTON::get_outline_rectangle(RECTANGLE& out) const
{
    const_cast<KEYBOARD_BUTTON*>(this)->get_label_rectangle(out);
}

bool KEYBOARD_BUTTON::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (click_link.set_property(code, value))
        return true;
    switch (code) {
    case KEY_CODE:
        take_key_text(value, normal_text, normal_code);
        show_key(normal_text, normal_code);
        return true;
    case KEY_ALT_CODE:
        take_key_text(value, alt_text, alt_code);
        // The alternative is stored and its code written into the click event, but the label stays
        // until the next shift shows it.
        if (EVENT* click = get_click_event())
            click->set(KEY_ALT_CODE, TYPED_VALUE(alt_code));
        return true;
    case EVENT::CODE_ID:
        if (EVENT* click = get_click_event())
            click->set_id(value.as_unsigned_long());
        return true;
    }
    return LABELLED_BUTTON::set_property(code, value);
}
