#include "tqos/system/platform_services.h"

#include "tqos/platform/sdl_window.h"

#include "tqos/platform/platform_services.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/url.h"
#include "tqos/text/string.h"

#include <string>

// [SECTION] Single running instance

// The lock file's name: the application's name with blanks made
// underscores. A slash or a zero cannot stand in a file name and become
// underscores too.
static std::string instance_lock_file_name(const STRING& name)
{
    STRING file_name = name;
    for (int32_t i = 0; i < file_name.get_length(); ++i) {
        const char16_t unit = file_name.char_at(i);
        if (unit == u' ' || unit == u'/' || unit == 0)
            file_name.set_char(i, u'_');
    }
    return utf16_to_utf8(file_name.view()) + ".lock";
}

bool is_single_instance(const STRING& name)
{
    if (name.is_empty())
        return false;
    return platform_lock_instance(instance_lock_file_name(name).c_str()) != INSTANCE_LOCK::HELD_ELSEWHERE;
}

void release_single_instance()
{
    platform_release_instance_lock();
}

// [SECTION] Clipboard

bool clipboard_has_text()
{
    return platform_clipboard_has_text();
}

bool get_clipboard_text(STRING& out)
{
    std::u16string text;
    if (!platform_get_clipboard_text(text))
        return false;
    size_t length = text.size();
    if (length > size_t(MAXIMUM_STRING_LENGTH)) {
        // Cut whole characters: half of a surrogate pair is no character.
        length = size_t(MAXIMUM_STRING_LENGTH);
        if (text[length - 1] >= 0xD800 && text[length - 1] < 0xDC00)
            --length;
    }
    out.assign(text.data(), int32_t(length));
    return true;
}

void set_clipboard_text(const STRING& text)
{
    if (text.is_empty())
        return;
    platform_set_clipboard_text(text.view());
}

// [SECTION] Web links

// Links open only while the program shows a window: a program running
// without one (a console server) never starts a browser.
static bool has_active_window()
{
    const TQ_WINDOW_PLATFORM* window = TQ_WINDOW_PLATFORM::get_active_window();
    return window && window->is_open();
}

bool open_link(const STRING& text, bool direct)
{
    if (!has_active_window())
        return false;
    const URL url(text);
    if (!url.is_web_address())
        return false;
    STRING address = url;
    if (!direct)
        url.get_click_through_address(address);
    return platform_open_web_address(utf16_to_utf8(address.view()).c_str());
}
