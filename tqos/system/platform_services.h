#pragma once
#include "tqos/text/forward.h"

// Three services of the desktop the rest of the system reaches through plain
// functions: the guard against a second running copy of the program, text
// on the clipboard, and following a web link. Failures are silent: the
// functions answer false or do nothing.

// [SECTION] Single running instance

// Whether this is the only running copy of the application `name`. An
// empty name answers false. The guard is a lock named after the name with
// every blank made an underscore ("Alpha Beta" and "Alpha_Beta" are the same
// application); it is held until release_single_instance or the end of the
// process, however the process ends. When no lock can be made at all, the
// copy is let run: true.
bool is_single_instance(const STRING& name);
// Gives up the guard; the entry point calls it last.
void release_single_instance();

// [SECTION] Clipboard

bool clipboard_has_text();
// The clipboard's text; false, leaving `out` unchanged, when it holds none.
// Texts longer than a STRING holds are cut.
bool get_clipboard_text(STRING& out);
// Nothing happens for an empty text: the clipboard keeps what it has.
void set_clipboard_text(const STRING& text);

// [SECTION] Web links

// Follows a link the user clicked. The text becomes a URL (trimmed, "http://"
// in front when it names no scheme); `direct` opens that address, otherwise
// the click-through page with it as the target. Only web addresses (http and
// https) are opened, and the desktop's opener receives the address as one
// argument with no shell in between. Answers whether the opener was started;
// callers may ignore it.
bool open_link(const STRING& text, bool direct);
