#pragma once
#include <cstdint>

// How SDL's keys, modifiers, buttons and wheel become the system's input:
// pure functions of plain values (SDL's key, modifier and button numbers),
// so the mapping is checked without a window. The window platform
// (sdl_window.cpp) applies them to every SDL event.

// The key code of an SDL key (SDL_Keycode), or 0 for a key without one.
// With Num Lock off the keypad's digit and decimal keys are the navigation
// keys printed on them (keypad 7 is Home, keypad 0 Insert, the decimal
// point Delete, keypad 5 nothing), as the keyboard reports them elsewhere.
// The keypad's Enter is Return; the browser's back and forward keys are
// Left and Right, like the mouse's extra buttons.
uint32_t key_code_for_sdl_key(int32_t sdl_key, bool num_lock);

// The SDL key of a key code (keypad codes give the keypad's digit keys), or
// 0 for a code that names no key.
int32_t sdl_key_for_key_code(uint32_t key_code);

// Shift 1, Control 2, Alt 4, from SDL's modifier bits (SDL_Keymod), left
// and right alike.
uint8_t modifiers_for_sdl_modifiers(uint32_t sdl_modifiers);

// Whether SDL's modifier bits have Num Lock on.
bool num_lock_for_sdl_modifiers(uint32_t sdl_modifiers);

// The character a key-down types that SDL's text input does not deliver:
// Return (and the keypad's Enter) 13, Tab 9, Backspace 8 and Escape 27 with
// neither Control nor Alt held; Control with a letter (Alt not held, Shift
// or not) the letter in lower case, as Control+C gives c. 0 otherwise.
char16_t character_for_sdl_key(int32_t sdl_key, uint8_t modifiers);

// Whether text SDL delivers as typed is taken, from SDL's modifier bits
// (SDL_Keymod) held when its key went down. A chord is a shortcut, not
// typing: with Control held and Alt not, the key-down has already made the
// one character a Control chord types (character_for_sdl_key), and with
// the left Alt held (Control not) the chord types nothing at all, though
// some window systems hand its letter over as text. AltGr types: it
// arrives as the right Alt (or SDL's mode key) on its own, or as Control
// with Alt where the system reports it so, and its text counts ('@', '{').
bool accepts_text_input(uint32_t sdl_modifiers);

// A wheel turn in 120ths of a notch, positive away from the user. SDL's
// precise value is used when it has one (finer wheels and touch pads);
// `flipped` is SDL's report that the system inverts the direction.
int32_t wheel_delta_for_sdl_wheel(int32_t y, float precise_y, bool flipped);

// Whole notches of a delta, truncated toward zero: +240 is 2, -119 is 0.
int32_t wheel_notches(int32_t delta);

// The MOUSE_STATE button bit of an SDL button number (1 left, 2 middle,
// 3 right, 4 and 5 the extra buttons), or 0.
uint32_t mouse_button_for_sdl_button(uint8_t sdl_button);

// The key code an extra button queues when it is let go: 12 for the first,
// 13 for the second; 0 for the other buttons.
uint32_t key_code_for_released_button(uint32_t button);
