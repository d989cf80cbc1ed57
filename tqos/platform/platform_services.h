#pragma once
#include <string>
#include <string_view>

// Three small services of the desktop: the lock that keeps a second copy of
// the program from running, text on the clipboard, and handing a web
// address to the desktop's opener. None of them reports to the user.

// [SECTION] Single running instance

enum class INSTANCE_LOCK {
    TAKEN,          // this process now holds the lock
    HELD_ELSEWHERE, // another holder has it (another process, or another
                    // lock of this process on the same file)
    UNAVAILABLE,    // no lock file could be made: nothing can be told
};

// An exclusive, non-blocking flock on `file_name` in the runtime folder
// ($XDG_RUNTIME_DIR, else a private folder of this user under $TMPDIR or
// /tmp), created with mode 0600 when missing. The descriptor is closed on
// exec, so a program started from here (a browser) never keeps the lock
// alive, and the system drops the lock when the process ends, however it
// ends. A lock taken while one is held replaces the one held.
INSTANCE_LOCK platform_lock_instance(const char* file_name);
// Drops the lock held, if any. The file stays: removing it could let a
// second copy lock a new file while the first still holds the old one.
void platform_release_instance_lock();

// [SECTION] Clipboard

// The clipboard belongs to the window system, so these need SDL's video
// subsystem; without it there is no clipboard: no text, and setting does
// nothing. Text crosses as UTF-8.
bool platform_clipboard_has_text();
// False, with `out` unchanged, when the clipboard holds no text (or only
// an empty one).
bool platform_get_clipboard_text(std::u16string& out);
// An empty text empties the clipboard. A zero unit ends the text.
bool platform_set_clipboard_text(std::u16string_view text);
// Starts SDL's video on its dummy driver when nothing has started video yet,
// so that the clipboard works without a window: for tests, which must never
// touch the desktop's real clipboard.
bool platform_start_headless_clipboard();

// [SECTION] Web links

// Starts the opener with the address as its one argument: no shell stands
// between, so nothing in the address is ever read as a command. Only an
// address starting "http://" or "https://" (any case) and holding no
// control characters is handed on. The opener runs detached (its own
// session, none of this program's descriptors beyond the standard three)
// and is never waited for, since openers may wait for the browser; it
// leaves no zombie behind. Answers whether the opener was started.
bool platform_open_web_address(const char* address);
// The program that opens addresses: "xdg-open" (found on PATH) unless
// replaced; tests put a recording script here. Null restores the default.
void platform_set_link_opener(const char* program);
