#include "tqos/platform/message_box.h"

#include "tqos/platform/sdl_window.h"
#include "tqos/platform/utf8.h"

#include <SDL.h>

#include <cstdio>
#include <string>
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

// Every box has one button, so the answer is always the default one:
// headless, nothing is shown and nothing waits for a click. True when the
// window system showed the box and the user closed it.
static bool show_box_in_window(const std::string& title, const std::string& text, uint32_t kind)
{
    if (is_headless_video())
        return false;
    const TQ_WINDOW_PLATFORM* owner = TQ_WINDOW_PLATFORM::get_active_window();
    return SDL_ShowSimpleMessageBox(kind, title.c_str(), text.c_str(), owner ? owner->get_handle() : nullptr) == 0;
}

enum class BOX_KIND { WARNING, ERROR };

// A warning goes to standard error only when no window can show it, so
// that the text is never lost; an error always goes there too.
static void show_box(std::u16string_view title, std::u16string_view text, BOX_KIND kind)
{
    if (observer) {
        observer->message_box_shown(title, text);
        return;
    }
    const std::string utf8_title = utf16_to_utf8(title);
    const std::string utf8_text = utf16_to_utf8(text);
    if (kind == BOX_KIND::ERROR) {
        write_box_to_standard_error(utf8_title, utf8_text);
        fflush(stderr);
    }
    const bool shown = show_box_in_window(
        utf8_title, utf8_text, kind == BOX_KIND::ERROR ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING);
    if (!shown && kind == BOX_KIND::WARNING)
        write_box_to_standard_error(utf8_title, utf8_text);
}

void platform_show_message_box(std::u16string_view title, std::u16string_view text)
{
    show_box(title, text, BOX_KIND::WARNING);
}

void platform_show_error_box(std::u16string_view title, std::u16string_view text)
{
    show_box(title, text, BOX_KIND::ERROR);
}

void platform_warning_beep()
{
    if (observer)
        observer->warning_beep();
}

void platform_write_log_line(std::u16string_view line)
{
    if (observer) {
        observer->log_line_written(line);
        return;
    }
    const std::string text = utf16_to_utf8(line) + "\n";
    fwrite(text.data(), 1, text.size(), stderr);
    fflush(stderr);
}

void platform_terminate_now()
{
    fflush(stderr);
    _exit(-1);
}
