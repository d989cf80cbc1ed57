#pragma once
#include "tqos/properties/forward.h"
#include "ui/screens/forward.h"

#include <cstdint>

class MENU_ITEM_SOURCE;

// The commands a SCREEN_CLIENT carries out for events that reach it
// unhandled: keyboard shortcuts, the switch between a window and full
// screen, and printing the current screen.

//
// Shortcuts ('keyp': 'code', 'key ', 'mods' 0x01 Shift, 0x02 Ctrl,
// 0x04 Alt):
//   Tab (Shift+Tab)        focus to the next (previous) widget
//   Backspace, Left        back; Right forward
//   Alt+Return, Ctrl+F     full screen on or off
//   Shift+Insert           paste; Ctrl+Insert copy; Shift+Delete cut
//   Alt+F4, Ctrl+Q         quit
//   Ctrl+A C S V X Y Z     all, copy, save (Shift: save as), paste, cut,
//                          redo, undo (Shift: redo)
//   Ctrl+P                 the print choice; Ctrl+Shift+P is swallowed
//   Shift+F1 ... F10       the newest ... tenth newest history entry; a
//                          key past the history's length goes nowhere
bool handle_client_shortcut(SCREEN_CLIENT& client, EVENT& key);
// The editing command of a key among those shortcuts, which the focused
// text box carries out: 'ALL ', 'COPY', 'CUT ', 'PAST' or 'UNDO'; 0 for
// any other key.
uint32_t edit_command_of_key(const EVENT& key);

// 'FULL', 'mupi', 'APRN', 'APCF' and 'PRNT'; false for any other id.
bool handle_client_command(SCREEN_CLIENT& client, uint32_t id, EVENT& event);

// Re-opens the window in the other display mode. A failed switch is
// reported as a warning and the old mode is restored; when even that fails
// the error ends the program. Before a screen has been shown it only
// beeps.
void set_client_full_screen(SCREEN_CLIENT& client, bool full);

// The print destinations of the print choice, by the position of the
// ticked item: 1 printer (a PDF file), 2 web page, 3 text file.
uint32_t print_mode_of_choice(const MENU_ITEM_SOURCE& items);
// The print choice's items: "Printer" 1, "Web Page" 2 (ticked),
// "Text File" 3, one tick at a time.
MENU_ITEM_SOURCE* make_print_choice_items();
