// Keyboard, text, icon and action buttons: key texts and codes, the click
// event, the shift that every update naming 'kbSH' flips, and the looks.
#include "ui/controls/icon_button.h"
#include "ui/controls/text_button.h"

#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/skin/appearance.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

namespace {

// Drives the buttons through properties and messages alone, then reads back the label text, the
// click event and the appearance. The keyboard cases share two helpers, one that sends an update
// naming a single global and one that reads a code out of the click event. The order of the
// property calls matters: a key text puts its code into a click event that already exists, while
// an event set later starts without one.
constexpr PROPERTY_CODE KEY_CODE = four_char_code("kbCD");
constexpr PROPERTY_CODE KEY_ALT_CODE = four_char_code("kbAC");

// The global's code is itself the key of the entry. The result tells whether the button took the
// update for its own.
bool update(KEYBOARD_BUTTON& button, uint32_t global)
{
    EVENT event(four_char_code("updg"), 0);
    event.set(global, TYPED_VALUE(true));
    return button.handle_message(four_char_code("updg"), event);
}

// -1 covers both a button without a click event and an event that lacks the code.
int32_t click_code(const KEYBOARD_BUTTON& button, PROPERTY_CODE code = KEY_CODE)
{
    const TYPED_VALUE* value = button.get_click_event() ? button.get_click_event()->find(code) : nullptr;
    return value ? value->as_long() : -1;
}

} // namespace

TEST(KEYBOARD_BUTTON_TEST, a_key_code_is_the_first_unit_of_its_text_or_a_space)
{
    struct CASE {
        const char* text;
        uint32_t code;
    };
    // For the empty text the code falls back to 32, yet the label has to stay empty.
    const CASE cases[] = { { "a", 'a' }, { "", 32 }, { "Shift", 'S' }, { "7", '7' } };
    for (const CASE& c : cases) {
        KEYBOARD_BUTTON button;
        button.set_property(four_char_code("clke"), TYPED_VALUE(code_of("kdIC")));
        button.set_property(KEY_CODE, TYPED_VALUE(c.text));
        EXPECT_EQ(button.get_normal_code(), c.code) << c.text;
        EXPECT_TRUE(button.get_label_text() == c.text);
        EXPECT_EQ(click_code(button), int32_t(c.code));
    }
}

TEST(KEYBOARD_BUTTON_TEST, only_updates_naming_the_shift_global_flip_the_key)
{
    KEYBOARD_BUTTON button;
    button.set_property(KEY_CODE, TYPED_VALUE("a"));
    button.set_property(KEY_ALT_CODE, TYPED_VALUE("A"));
    // The click event set after the texts carries no code yet.
    button.set_property(four_char_code("clke"), TYPED_VALUE(code_of("kdIC")));
    EXPECT_EQ(click_code(button), -1);
    EXPECT_FALSE(update(button, four_char_code("allg")));
    EXPECT_FALSE(update(button, code_of("othr")));
    EXPECT_FALSE(button.is_shifted());
    // Both this update and the later one carry true, so the button flips on the name alone and
    // does not copy its state from the value.
    EXPECT_TRUE(update(button, code_of("kbSH")));
    EXPECT_TRUE(button.is_shifted());
    EXPECT_TRUE(button.get_label_text() == "A");
    EXPECT_EQ(click_code(button), 'A');
    // A normal text set while shifted shows at once; the shift stays.
    button.set_property(KEY_CODE, TYPED_VALUE("b"));
    EXPECT_TRUE(button.get_label_text() == "b");
    EXPECT_EQ(click_code(button), 'b');
    EXPECT_TRUE(button.is_shifted());
    button.set_property(KEY_ALT_CODE, TYPED_VALUE("B"));
    // The alternate text's code has its own entry, apart from 'kbCD', which has followed the text
    // on show.
    EXPECT_EQ(click_code(button, KEY_ALT_CODE), 'B');
    EXPECT_TRUE(update(button, code_of("kbSH")));
    EXPECT_TRUE(button.get_label_text() == "b");
    EXPECT_EQ(click_code(button), 'b');
    // 'evid' renames the click event.
    button.set_property(four_char_code("evid"), TYPED_VALUE(code_of("kdXX")));
    EXPECT_EQ(button.get_click_event()->get_id(), code_of("kdXX"));
}

TEST(TEXT_BUTTON_TEST, the_default_look_is_the_text_button_picture)
{
    TEXT_BUTTON button;
    ASSERT_NE(button.get_appearance(), nullptr);
    EXPECT_TRUE(button.get_appearance()->get_name() == "button/text/button");
}

TEST(ICON_BUTTON_TEST, without_a_picture_an_icon_button_is_32_pixels_square)
{
    ICON_BUTTON button;
    EXPECT_EQ(button.rectangle().width, 32);
    EXPECT_EQ(button.rectangle().height, 32);
    // A name without a picture must leave the 32 pixel fallback in place, not a size of zero.
    button.set_property(four_char_code("file"), TYPED_VALUE("icons/no such icon"));
    EXPECT_EQ(button.get_preferred_width(), 32);
    EXPECT_EQ(button.get_preferred_height(), 32);
}

TEST(ACTION_BUTTON_TEST, the_default_look_is_the_shared_button_picture)
{
    ACTION_BUTTON button;
    ASSERT_NE(button.get_appearance(), nullptr);
    EXPECT_TRUE(button.get_appearance()->get_name() == "button/button");
}
