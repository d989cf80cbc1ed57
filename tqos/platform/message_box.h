#pragma once
#include <string_view>

// The platform's modal message box, its warning sound and immediate
// termination. With no window system (headless runs, tests, CI) the box
// goes to standard error and the default answer is taken, so nothing ever
// waits for a click.

// Sees every box shown and every beep instead of the user; tests install
// one to check what was reported.
class MESSAGE_BOX_OBSERVER {
public:
    virtual ~MESSAGE_BOX_OBSERVER();
    virtual void message_box_shown(std::u16string_view title, std::u16string_view text) = 0;
    virtual void warning_beep() { }
    virtual void log_line_written(std::u16string_view) { }
};

// Null removes the observer.
void set_message_box_observer(MESSAGE_BOX_OBSERVER* observer);

void platform_show_message_box(std::u16string_view title, std::u16string_view text);
// The same for an error that ends the run: the text always goes to
// standard error too, and the box is shown as well when a window system is
// there.
void platform_show_error_box(std::u16string_view title, std::u16string_view text);
void platform_warning_beep();
// The program's log: a line on standard error, for what the user need not
// be asked about but may want to know afterwards (a cache made again).
void platform_write_log_line(std::u16string_view line);
[[noreturn]] void platform_terminate_now();
