#include "tqos/platform/message_box.h"

#include "tqos/platform/sdl_window.h"
#include "tqos/platform/utf8.h"

#include <SDL.h>

#include <cstdio>
#include <unistd.h>

MESSAGE_BOX_OBSERVER::~MESSAGE_BOX_OBSERVER() = default;

static MESSAGE_BOX_OBSERVER* observer = nullptr;

void set_message_box_observer(MESSAGE_BOX_OBSERVER* new_observer)
{
    observer = new_observer;
}

static void write_box_to_standard_error(const std::string& title, const std::string& text)
{
    const std::string line = title + ": " + text + "\n";
    fwrite(line.data(), 1, line.size(), stderr);
}

// Every box is a warning box with one button, so the answer is always the
// default one: headless, the text goes to standard error and nothing waits
// for a click.
void platform_show_message_box(std::u16string_view title, std::u16string_view text)
{
    if (observer) {
        observer->message_box_shown(title, text);
        return;
    }
    const std::string utf8_title = utf16_to_utf8(title);
    const std::string utf8_text = utf16_to_utf8(text);
    if (!is_headless_video()) {
        const TQ_WINDOW_PLATFORM* owner = TQ_WINDOW_PLATFORM::get_active_window();
        if (SDL_ShowSimpleMessageBox(
                SDL_MESSAGEBOX_WARNING, utf8_title.c_str(), utf8_text.c_str(), owner ? owner->get_handle() : nullptr)
            == 0)
            return;
    }
    // No window system, or it could not show the box: the text must not be
    // lost.
    write_box_to_standard_error(utf8_title, utf8_text);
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
