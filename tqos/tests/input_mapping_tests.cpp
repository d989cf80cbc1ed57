/*
 * Checks the conversions between SDL's numbers and the program's own input codes: keys, modifiers,
 * typed characters, wheel turns and mouse buttons. The functions are called directly with plain
 * numbers, so no window or SDL start is needed and the tests share nothing but the constants. Key
 * codes are tested in both directions, first from SDL with both states of Num Lock, then back from
 * each code. Characters reach the program by two ways, from the key itself or as text input, and
 * two of the tests settle which way applies to a given set of modifiers.
 */
#include "tqos/platform/input_mapping.h"

#include "tqos/system/mouse_state.h"
#include "tqos/system/window.h"

#include <gtest/gtest.h>

// SDL's own numbers, written out: only the platform layer includes SDL.
namespace {

constexpr int32_t SDL_SPECIAL = 1 << 30; // keys without a character: scancode | this
constexpr int32_t SDLK_RETURN = 13;
constexpr int32_t SDLK_ESCAPE = 27;
constexpr int32_t SDLK_BACKSPACE = 8;
constexpr int32_t SDLK_TAB = 9;
constexpr int32_t SDLK_DELETE = 127;
// SDL numbers a character key by its unshifted character, so the key stays 'a' with Shift held.
// That is why the character test can expect a small letter for Control and Shift.
constexpr int32_t SDLK_a = 'a';
constexpr int32_t SDLK_c = 'c';
constexpr int32_t SDLK_z = 'z';
constexpr int32_t SDLK_1 = '1';
// Scancode 58 with bit 30 set, 0x4000003A. The bit keeps such keys apart from those numbered by
// their character, since 58 alone would be ':'.
constexpr int32_t SDLK_F1 = SDL_SPECIAL | 58;
constexpr int32_t SDLK_F12 = SDL_SPECIAL | 69;
constexpr int32_t SDLK_INSERT = SDL_SPECIAL | 73;
constexpr int32_t SDLK_HOME = SDL_SPECIAL | 74;
constexpr int32_t SDLK_PAGEDOWN = SDL_SPECIAL | 78;
constexpr int32_t SDLK_RIGHT = SDL_SPECIAL | 79;
constexpr int32_t SDLK_LEFT = SDL_SPECIAL | 80;
constexpr int32_t SDLK_DOWN = SDL_SPECIAL | 81;
constexpr int32_t SDLK_UP = SDL_SPECIAL | 82;
constexpr int32_t SDLK_NUMLOCKCLEAR = SDL_SPECIAL | 83;
constexpr int32_t SDLK_KP_DIVIDE = SDL_SPECIAL | 84;
constexpr int32_t SDLK_KP_PLUS = SDL_SPECIAL | 87;
constexpr int32_t SDLK_KP_ENTER = SDL_SPECIAL | 88;
constexpr int32_t SDLK_KP_1 = SDL_SPECIAL | 89;
constexpr int32_t SDLK_KP_5 = SDL_SPECIAL | 93;
constexpr int32_t SDLK_KP_7 = SDL_SPECIAL | 95;
constexpr int32_t SDLK_KP_0 = SDL_SPECIAL | 98;
constexpr int32_t SDLK_KP_PERIOD = SDL_SPECIAL | 99;
constexpr int32_t SDLK_AC_BACK = SDL_SPECIAL | 270;
constexpr int32_t SDLK_AC_FORWARD = SDL_SPECIAL | 271;

// Left and right keys have bits of their own. A check for Shift has to cover both, 0x0001 and
// 0x0002.
constexpr uint32_t KMOD_LSHIFT = 0x0001;
constexpr uint32_t KMOD_RSHIFT = 0x0002;
constexpr uint32_t KMOD_LCTRL = 0x0040;
constexpr uint32_t KMOD_RCTRL = 0x0080;
constexpr uint32_t KMOD_LALT = 0x0100;
constexpr uint32_t KMOD_RALT = 0x0200;
constexpr uint32_t KMOD_NUM = 0x1000;
constexpr uint32_t KMOD_CAPS = 0x2000;
constexpr uint32_t KMOD_MODE = 0x4000;

constexpr uint8_t SHIFT = INPUT_EVENT::SHIFT;
constexpr uint8_t CONTROL = INPUT_EVENT::CONTROL;
constexpr uint8_t ALT = INPUT_EVENT::ALT;

} // namespace

TEST(INPUT_MAPPING, keys_map_to_the_systems_codes)
{
    struct CASE {
        const char* name;
        int32_t sdl_key;
        // In these rows the state matters for the keypad digits and the decimal key. Enter, divide
        // and plus are listed with one state each.
        bool num_lock;
        // 0 means that the key has no code, so it cannot stand for a real key.
        uint32_t code;
    };
    const CASE cases[] = {
        { "escape", SDLK_ESCAPE, true, 1 },
        { "tab", SDLK_TAB, true, 2 },
        { "backspace", SDLK_BACKSPACE, true, 3 },
        { "return", SDLK_RETURN, true, 5 },
        { "keypad enter is return", SDLK_KP_ENTER, false, 5 },
        { "insert", SDLK_INSERT, true, 6 },
        { "delete", SDLK_DELETE, true, 7 },
        { "home", SDLK_HOME, false, 8 },
        { "page down", SDLK_PAGEDOWN, false, 11 },
        { "left", SDLK_LEFT, true, 12 },
        { "right", SDLK_RIGHT, true, 13 },
        { "up", SDLK_UP, true, 14 },
        { "down", SDLK_DOWN, true, 15 },
        { "browser back", SDLK_AC_BACK, true, 12 },
        { "browser forward", SDLK_AC_FORWARD, true, 13 },
        { "num lock", SDLK_NUMLOCKCLEAR, false, 16 },
        { "keypad divide", SDLK_KP_DIVIDE, false, 17 },
        { "keypad add", SDLK_KP_PLUS, true, 20 },
        { "keypad decimal", SDLK_KP_PERIOD, true, 21 },
        { "keypad 0", SDLK_KP_0, true, 22 },
        { "keypad 7", SDLK_KP_7, true, 29 },
        { "F1", SDLK_F1, true, 32 },
        { "F12", SDLK_F12, true, 43 },
        // Without Num Lock the keypad is the navigation printed on it.
        { "keypad 7 is home", SDLK_KP_7, false, 8 },
        { "keypad 1 is end", SDLK_KP_1, false, 9 },
        { "keypad 0 is insert", SDLK_KP_0, false, 6 },
        { "keypad decimal is delete", SDLK_KP_PERIOD, false, 7 },
        { "keypad 5 is nothing", SDLK_KP_5, false, 0 },
        // Keys that type characters have no code.
        { "letter", SDLK_a, true, 0 },
        { "digit", SDLK_1, true, 0 },
        { "F13 is not in the table", SDL_SPECIAL | 104, true, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(key_code_for_sdl_key(c.sdl_key, c.num_lock), c.code);
    }
}

TEST(INPUT_MAPPING, every_code_maps_back_to_a_key_that_gives_it)
{
    // 43 is F12, the highest code in the table above.
    for (uint32_t code = 1; code <= 43; ++code) {
        SCOPED_TRACE(code);
        const int32_t sdl_key = sdl_key_for_key_code(code);
        if (code == 4) { // the code no key has
            EXPECT_EQ(sdl_key, 0);
            continue;
        }
        // An ASSERT, because a code without a key would make the round trip below meaningless.
        ASSERT_NE(sdl_key, 0);
        // Num Lock has to be on here. With it off, the key for code 29, the keypad's 7, would come
        // back as 8, which is Home.
        EXPECT_EQ(key_code_for_sdl_key(sdl_key, /*num_lock=*/true), code);
    }
    // The first number past the table has to give 0.
    EXPECT_EQ(sdl_key_for_key_code(44), 0);
    EXPECT_EQ(sdl_key_for_key_code(INPUT_EVENT::KEY_LEFT), SDLK_LEFT); // the key, not the browser command
}

TEST(INPUT_MAPPING, modifiers_left_and_right_alike)
{
    struct CASE {
        uint32_t sdl;
        uint8_t modifiers;
    };
    const CASE cases[] = {
        { 0, 0 },
        { KMOD_LSHIFT, SHIFT },
        { KMOD_RSHIFT, SHIFT },
        { KMOD_RCTRL, CONTROL },
        { KMOD_LALT | KMOD_LCTRL, CONTROL | ALT },
        { KMOD_RALT | KMOD_RSHIFT, SHIFT | ALT },
        { KMOD_NUM | KMOD_CAPS, 0 }, // locks are no modifiers
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.sdl);
        EXPECT_EQ(modifiers_for_sdl_modifiers(c.sdl), c.modifiers);
    }
    // Num Lock is no modifier for the program, so it is read by a function of its own. Its result
    // is what key_code_for_sdl_key needs as second argument.
    EXPECT_TRUE(num_lock_for_sdl_modifiers(KMOD_NUM | KMOD_LSHIFT));
    EXPECT_FALSE(num_lock_for_sdl_modifiers(KMOD_CAPS));
}

TEST(INPUT_MAPPING, characters_keys_type_without_text_input)
{
    struct CASE {
        const char* name;
        int32_t sdl_key;
        uint8_t modifiers;
        // 0 means that the key types nothing by itself; plain letters arrive as text input
        // instead.
        char16_t character;
    };
    // Control with a letter gives the letter itself and not a control character: Control and C
    // give 'c', not 3. Shift makes no difference for Return or for letters held with Control. Once
    // Alt joins Control the answer is 0, because on many layouts that pair types a character,
    // which then comes as text.
    const CASE cases[] = {
        { "return", SDLK_RETURN, 0, 13 },
        { "shift return", SDLK_RETURN, SHIFT, 13 },
        { "keypad enter", SDLK_KP_ENTER, 0, 13 },
        { "tab", SDLK_TAB, SHIFT, 9 },
        { "backspace", SDLK_BACKSPACE, 0, 8 },
        { "escape", SDLK_ESCAPE, 0, 27 },
        { "control c is c", SDLK_c, CONTROL, u'c' },
        { "control shift a is a", SDLK_a, CONTROL | SHIFT, u'a' },
        { "control z", SDLK_z, CONTROL, u'z' },
        { "control digit is nothing", SDLK_1, CONTROL, 0 },
        { "control return is nothing", SDLK_RETURN, CONTROL, 0 },
        { "alt return is nothing", SDLK_RETURN, ALT, 0 },
        { "control alt c is the layout's", SDLK_c, CONTROL | ALT, 0 },
        { "plain letter comes as text", SDLK_a, 0, 0 },
        { "arrow", SDLK_LEFT, 0, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(character_for_sdl_key(c.sdl_key, c.modifiers), c.character);
    }
}

// A shortcut chord must not type into a focused edit box; AltGr is how
// many layouts type '@' and '{'.
TEST(INPUT_MAPPING, text_is_dropped_for_shortcut_chords_and_kept_for_altgr)
{
    struct CASE {
        const char* name;
        // SDL's own mask and not the program's modifiers, which no longer tell the left Alt from
        // the right one.
        uint32_t sdl_modifiers;
        bool accepted;
    };
    // Control alone or the left Alt alone marks a shortcut. The right Alt or the mode key alone
    // counts as AltGr, and so does Control with either Alt, which is how some systems report
    // AltGr. A left Alt without Control refuses the text even when the right Alt or the mode key
    // is held too.
    const CASE cases[] = {
        { "no modifier", 0, true },
        { "shift", KMOD_LSHIFT, true },
        { "caps lock and num lock", KMOD_CAPS | KMOD_NUM, true },
        { "control", KMOD_LCTRL, false },
        { "right control and shift", KMOD_RCTRL | KMOD_RSHIFT, false },
        { "alt", KMOD_LALT, false },
        { "alt and shift", KMOD_LALT | KMOD_LSHIFT, false },
        { "both alts", KMOD_LALT | KMOD_RALT, false },
        { "alt with the mode key", KMOD_LALT | KMOD_MODE, false },
        { "altgr as the right alt", KMOD_RALT, true },
        { "altgr as the right alt, with shift", KMOD_RALT | KMOD_LSHIFT, true },
        { "altgr as the mode key", KMOD_MODE, true },
        { "altgr as control and right alt", KMOD_LCTRL | KMOD_RALT, true },
        { "control and alt", KMOD_LCTRL | KMOD_LALT, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accepts_text_input(c.sdl_modifiers), c.accepted);
    }
}

TEST(INPUT_MAPPING, wheel_turns_in_120ths_of_a_notch)
{
    struct CASE {
        const char* name;
        int32_t y;
        float precise_y;
        bool flipped;
        int32_t delta;
    };
    // The precise value wins when it is not 0: 0.25 of a notch times 120 is 30, although the
    // whole-notch count is 0. Without it the whole count is used, 3 times 120 being 360. The
    // flipped flag reverses the sign.
    const CASE cases[] = {
        { "one notch away", 1, 1.0f, false, 120 },
        { "two notches toward", -2, -2.0f, false, -240 },
        { "flipped", 1, 1.0f, true, -120 },
        { "a touch pad's fraction", 0, 0.25f, false, 30 },
        { "no precise value", 3, 0.0f, false, 360 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wheel_delta_for_sdl_wheel(c.y, c.precise_y, c.flipped), c.delta);
    }
    // The division drops the rest toward zero, so -119 is still no notch; rounding down would
    // already scroll one step back.
    EXPECT_EQ(wheel_notches(240), 2);
    EXPECT_EQ(wheel_notches(-119), 0);
    EXPECT_EQ(wheel_notches(-120), -1);
    EXPECT_EQ(wheel_notches(359), 2);
}

TEST(INPUT_MAPPING, mouse_buttons_and_the_keys_of_extra_buttons)
{
    // SDL counts the middle button as 2 and the right one as 3, so the number cannot be used as a
    // bit position for left, right and middle in that order.
    EXPECT_EQ(mouse_button_for_sdl_button(1), MOUSE_STATE::LEFT);
    EXPECT_EQ(mouse_button_for_sdl_button(2), MOUSE_STATE::MIDDLE);
    EXPECT_EQ(mouse_button_for_sdl_button(3), MOUSE_STATE::RIGHT);
    EXPECT_EQ(mouse_button_for_sdl_button(4), MOUSE_STATE::FIRST_EXTRA);
    EXPECT_EQ(mouse_button_for_sdl_button(5), MOUSE_STATE::SECOND_EXTRA);
    // A button the program does not know gives 0 and not a neighbouring one.
    EXPECT_EQ(mouse_button_for_sdl_button(6), 0u);
    // Releasing an extra button acts like the left or right arrow key, the same codes the
    // browser's back and forward keys give. The main buttons have no key.
    EXPECT_EQ(key_code_for_released_button(MOUSE_STATE::FIRST_EXTRA), INPUT_EVENT::KEY_LEFT);
    EXPECT_EQ(key_code_for_released_button(MOUSE_STATE::SECOND_EXTRA), INPUT_EVENT::KEY_RIGHT);
    EXPECT_EQ(key_code_for_released_button(MOUSE_STATE::LEFT), 0u);
}
