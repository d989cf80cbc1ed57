/*
 * Translates SDL key, modifier, wheel and button numbers into the program's own codes, and key
 * codes back into SDL keys. Both directions of the key lookup share two constant tables, with
 * arithmetic for the function keys, and search the keypad table before the general one. The
 * modifier functions turn SDL's bits into the Num Lock flag and the modifier byte that the key and
 * character lookups take as arguments. Nothing here keeps state between calls, and 0 stands for a
 * key or button without a mapping.
 */
#include "tqos/platform/input_mapping.h"

#include "tqos/system/mouse_state.h"
#include "tqos/system/window.h"

#include <SDL.h>

namespace {

struct KEY_PAIR {
    int32_t sdl_key;
    uint32_t key_code;
};

// One row per key code, in code order; the reverse mapping takes the first
// row of a code.
constexpr KEY_PAIR key_table[] = {
    { SDLK_ESCAPE, INPUT_EVENT::KEY_ESCAPE },
    { SDLK_TAB, INPUT_EVENT::KEY_TAB },
    { SDLK_BACKSPACE, INPUT_EVENT::KEY_BACKSPACE },
    { SDLK_RETURN, INPUT_EVENT::KEY_RETURN },
    { SDLK_KP_ENTER, INPUT_EVENT::KEY_RETURN },
    { SDLK_INSERT, INPUT_EVENT::KEY_INSERT },
    { SDLK_DELETE, INPUT_EVENT::KEY_DELETE },
    { SDLK_HOME, INPUT_EVENT::KEY_HOME },
    { SDLK_END, INPUT_EVENT::KEY_END },
    { SDLK_PAGEUP, INPUT_EVENT::KEY_PAGE_UP },
    { SDLK_PAGEDOWN, INPUT_EVENT::KEY_PAGE_DOWN },
    { SDLK_LEFT, INPUT_EVENT::KEY_LEFT },
    { SDLK_AC_BACK, INPUT_EVENT::KEY_LEFT },
    { SDLK_RIGHT, INPUT_EVENT::KEY_RIGHT },
    { SDLK_AC_FORWARD, INPUT_EVENT::KEY_RIGHT },
    { SDLK_UP, INPUT_EVENT::KEY_UP },
    { SDLK_DOWN, INPUT_EVENT::KEY_DOWN },
    { SDLK_NUMLOCKCLEAR, INPUT_EVENT::KEY_NUM_LOCK },
    { SDLK_KP_DIVIDE, INPUT_EVENT::KEY_KEYPAD_DIVIDE },
    { SDLK_KP_MULTIPLY, INPUT_EVENT::KEY_KEYPAD_MULTIPLY },
    { SDLK_KP_MINUS, INPUT_EVENT::KEY_KEYPAD_SUBTRACT },
    { SDLK_KP_PLUS, INPUT_EVENT::KEY_KEYPAD_ADD },
};

// The keypad keys that change with Num Lock: the code with it on, the code
// with it off (0: none).
struct KEYPAD_KEY {
    int32_t sdl_key;
    uint32_t with_num_lock;
    uint32_t without_num_lock;
};

constexpr KEYPAD_KEY keypad_table[] = {
    { SDLK_KP_0, INPUT_EVENT::KEY_KEYPAD_0 + 0, INPUT_EVENT::KEY_INSERT },
    { SDLK_KP_1, INPUT_EVENT::KEY_KEYPAD_0 + 1, INPUT_EVENT::KEY_END },
    { SDLK_KP_2, INPUT_EVENT::KEY_KEYPAD_0 + 2, INPUT_EVENT::KEY_DOWN },
    { SDLK_KP_3, INPUT_EVENT::KEY_KEYPAD_0 + 3, INPUT_EVENT::KEY_PAGE_DOWN },
    { SDLK_KP_4, INPUT_EVENT::KEY_KEYPAD_0 + 4, INPUT_EVENT::KEY_LEFT },
    { SDLK_KP_5, INPUT_EVENT::KEY_KEYPAD_0 + 5, 0 },
    { SDLK_KP_6, INPUT_EVENT::KEY_KEYPAD_0 + 6, INPUT_EVENT::KEY_RIGHT },
    { SDLK_KP_7, INPUT_EVENT::KEY_KEYPAD_0 + 7, INPUT_EVENT::KEY_HOME },
    { SDLK_KP_8, INPUT_EVENT::KEY_KEYPAD_0 + 8, INPUT_EVENT::KEY_UP },
    { SDLK_KP_9, INPUT_EVENT::KEY_KEYPAD_0 + 9, INPUT_EVENT::KEY_PAGE_UP },
    { SDLK_KP_PERIOD, INPUT_EVENT::KEY_KEYPAD_DECIMAL, INPUT_EVENT::KEY_DELETE },
};

// Both key lookups rely on F1 to F12 being consecutive in SDL's numbering and in the key codes;
// SDL's F13 does not follow F12, so raising this count would map wrong keys.
constexpr int32_t function_key_count = 12;

} // namespace

uint32_t key_code_for_sdl_key(int32_t sdl_key, bool num_lock)
{
    // The offset from F1 carries over: SDLK_F5 is SDLK_F1 + 4 and becomes KEY_F1 + 4.
    if (sdl_key >= SDLK_F1 && sdl_key < SDLK_F1 + function_key_count)
        return INPUT_EVENT::KEY_F1 + uint32_t(sdl_key - SDLK_F1);
    for (const KEYPAD_KEY& key : keypad_table) {
        // A match ends the search even when the code is 0, as for keypad 5 without Num Lock.
        if (key.sdl_key == sdl_key)
            return num_lock ? key.with_num_lock : key.without_num_lock;
    }
    for (const KEY_PAIR& pair : key_table) {
        if (pair.sdl_key == sdl_key)
            return pair.key_code;
    }
    return 0;
}

int32_t sdl_key_for_key_code(uint32_t key_code)
{
    if (key_code >= INPUT_EVENT::KEY_F1 && key_code < INPUT_EVENT::KEY_F1 + function_key_count)
        return SDLK_F1 + int32_t(key_code - INPUT_EVENT::KEY_F1);
    // Only the Num Lock column is compared, so KEY_HOME passes this loop and finds SDLK_HOME
    // below, not keypad 7.
    for (const KEYPAD_KEY& key : keypad_table) {
        if (key.with_num_lock == key_code)
            return key.sdl_key;
    }
    for (const KEY_PAIR& pair : key_table) {
        if (pair.key_code == key_code)
            return pair.sdl_key;
    }
    return 0;
}

uint8_t modifiers_for_sdl_modifiers(uint32_t sdl_modifiers)
{
    uint8_t modifiers = 0;
    if (sdl_modifiers & KMOD_SHIFT)
        modifiers |= INPUT_EVENT::SHIFT;
    if (sdl_modifiers & KMOD_CTRL)
        modifiers |= INPUT_EVENT::CONTROL;
    if (sdl_modifiers & KMOD_ALT)
        modifiers |= INPUT_EVENT::ALT;
    return modifiers;
}

bool num_lock_for_sdl_modifiers(uint32_t sdl_modifiers)
{
    return (sdl_modifiers & KMOD_NUM) != 0;
}

static bool is_control_chord(uint8_t modifiers)
{
    return (modifiers & INPUT_EVENT::CONTROL) && !(modifiers & INPUT_EVENT::ALT);
}

char16_t character_for_sdl_key(int32_t sdl_key, uint8_t modifiers)
{
    // SDL numbers letter keys by their lower-case ASCII value, so the cast alone gives the
    // character. This test comes before the switch, so Control+Return gives 0 rather than 13.
    if (is_control_chord(modifiers))
        return sdl_key >= SDLK_a && sdl_key <= SDLK_z ? char16_t(sdl_key) : char16_t(0);
    // Control on its own has already returned, which leaves Alt with or without Control.
    if (modifiers & (INPUT_EVENT::CONTROL | INPUT_EVENT::ALT))
        return 0;
    switch (sdl_key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_TAB:
        return 9;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_ESCAPE:
        return 27;
    }
    return 0;
}

bool accepts_text_input(uint32_t sdl_modifiers)
{
    const bool control = (sdl_modifiers & KMOD_CTRL) != 0;
    const bool alt = (sdl_modifiers & KMOD_ALT) != 0;
    if (control)
        return alt;
    // Testing KMOD_LALT rather than KMOD_ALT is what lets the right Alt type on its own.
    return (sdl_modifiers & KMOD_LALT) == 0;
}

int32_t wheel_delta_for_sdl_wheel(int32_t y, float precise_y, bool flipped)
{
    // Whole-notch wheels report precise_y equal to y; SDL versions without
    // the precise value leave it 0.
    const bool has_precise = precise_y != 0.0f || y == 0;
    // With y 1 and precise_y 0 the whole notch counts, giving 120; with precise_y 0.25 the result
    // is 30 whatever y is.
    double notches = has_precise ? double(precise_y) : double(y);
    if (flipped)
        notches = -notches;
    const double delta = notches * 120.0;
    // The limits are checked while the value is still a double, because converting one outside the
    // range of int32_t is undefined.
    if (delta >= 2147483647.0)
        return INT32_MAX;
    if (delta <= -2147483648.0)
        return INT32_MIN;
    // The cast truncates toward zero, so half a unit is added away from zero first to round to
    // nearest: -36.7 becomes -37.2 and then -37.
    return int32_t(delta < 0 ? delta - 0.5 : delta + 0.5);
}

int32_t wheel_notches(int32_t delta)
{
    // The remainder is dropped, so two separate deltas of 60 give 0 each, while their sum gives 1.
    return delta / 120;
}

uint32_t mouse_button_for_sdl_button(uint8_t sdl_button)
{
    switch (sdl_button) {
    case SDL_BUTTON_LEFT:
        return MOUSE_STATE::LEFT;
    case SDL_BUTTON_MIDDLE:
        return MOUSE_STATE::MIDDLE;
    case SDL_BUTTON_RIGHT:
        return MOUSE_STATE::RIGHT;
    case SDL_BUTTON_X1:
        return MOUSE_STATE::FIRST_EXTRA;
    case SDL_BUTTON_X2:
        return MOUSE_STATE::SECOND_EXTRA;
    }
    return 0;
}

uint32_t key_code_for_released_button(uint32_t button)
{
    if (button == MOUSE_STATE::FIRST_EXTRA)
        return INPUT_EVENT::KEY_LEFT;
    if (button == MOUSE_STATE::SECOND_EXTRA)
        return INPUT_EVENT::KEY_RIGHT;
    return 0;
}
