#pragma once
#include "tqos/properties/four_char_code.h"

#include <cstdint>

class STRING;

// The boxes the editor shows the user when an operation of its own (open,
// save, a move the database cannot take) meets a problem.
//
// Each is the widget library's OK dialog on the current screen: it returns
// at once, and its button sends the reply event ('NONE' by default) to
// the screen. Without a screen to show it on (a command-line tool, a
// test) the platform's message box shows it, which headless writes to
// standard error and waits for nobody. The last text shown is kept for
// the editor's callers (and tests) to read.

// The literal in the user's language: the text every box, menu and filter
// rule of the editor shows for it.
STRING translated_text(const char* literal);

constexpr uint32_t EDITOR_MESSAGE_NO_REPLY = four_char_code("NONE");

// The translated title and the translated text, with "[%string#1]"
// replaced by the argument when one is given.
void show_editor_message(
    const char* title, const char* text, const STRING* argument, uint32_t reply = EDITOR_MESSAGE_NO_REPLY);
// A title and text made ready by the caller.
void show_editor_text(const STRING& title, const STRING& text, uint32_t reply = EDITOR_MESSAGE_NO_REPLY);
// The text of the last box shown; empty before the first.
STRING get_last_editor_message();
void forget_last_editor_message();
