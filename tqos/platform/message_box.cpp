#include "tqos/platform/message_box.h"

#include "tqos/platform/utf8.h"

#include <cstdio>
#include <unistd.h>

MESSAGE_BOX_OBSERVER::~MESSAGE_BOX_OBSERVER() = default;

static MESSAGE_BOX_OBSERVER* observer = nullptr;

void set_message_box_observer(MESSAGE_BOX_OBSERVER* new_observer)
{
    observer = new_observer;
}

void platform_show_message_box(std::u16string_view title, std::u16string_view text)
{
    if (observer) {
        observer->message_box_shown(title, text);
        return;
    }
    // FIXME: the SDL message box of the window platform replaces this when a
    // window system is present; until then every box goes to standard error.
    const std::string line = utf16_to_utf8(title) + ": " + utf16_to_utf8(text) + "\n";
    fwrite(line.data(), 1, line.size(), stderr);
}

void platform_warning_beep()
{
    if (observer)
        observer->warning_beep();
}

void platform_terminate_now()
{
    fflush(stderr);
    _exit(-1);
}
