#pragma once
#include "tqos/text/forward.h"

#include <cstdint>
#include <string_view>

// The single place where a message reaches the user: a modal box titled
// "Error" or "Warning". An error (not a warning) is written to standard
// error as well, asks the main loop to end the program after its current
// pass and makes the program's exit status 1.

// A report with no code: only the title and the message are shown. Any
// other code is shown in the title as " 0x%04X" and the text becomes that
// title, ": " and the message. A null message counts as empty.
inline constexpr int16_t NO_ERROR_CODE = 0;

void report_error(bool warning, const STRING* message, int16_t code);

// The same with the message as a UTF-16 view.
void report_error_message(bool warning, std::u16string_view message, int16_t code);

// An 8-bit text, widened byte for byte and shown untranslated. The container
// bounds checks report through it as warnings.
void report_error_text(bool warning, const char* text, int16_t code);

// Shows nothing when either text is empty.
void show_message_box(std::u16string_view title, std::u16string_view text);
void show_message_box(const STRING& title, const STRING& text);
// Literals would otherwise match both of the above equally well.
void show_message_box(const char16_t* title, const char16_t* text);
void play_warning_beep();

void request_quit();
bool is_quit_requested();
// An error was reported in this run: the program ends with status 1.
bool is_error_reported();
// Test seam: the flags are never cleared in a run, but tests share a
// process.
void clear_quit_request();
