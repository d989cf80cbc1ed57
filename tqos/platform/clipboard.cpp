// The clipboard half of the platform services: SDL's clipboard, which holds
// UTF-8 text.
#include "tqos/platform/platform_services.h"

#include "tqos/platform/utf8.h"

#include <SDL.h>
#include <string>

// SDL keeps the clipboard with its video subsystem; asking it before the
// window platform has started video only sets SDL's error text.
static bool is_clipboard_available()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool platform_clipboard_has_text()
{
    return is_clipboard_available() && SDL_HasClipboardText() == SDL_TRUE;
}

bool platform_get_clipboard_text(std::u16string& out)
{
    if (!platform_clipboard_has_text())
        return false;
    char* text = SDL_GetClipboardText(); // "" when there is none; never null in practice
    if (!text)
        return false;
    const bool has_text = text[0] != 0;
    if (has_text)
        out = utf8_to_utf16(text);
    SDL_free(text);
    return has_text;
}

bool platform_set_clipboard_text(std::u16string_view text)
{
    if (!is_clipboard_available())
        return false;
    // A zero unit ends the text for every reader of the clipboard.
    const std::u16string_view up_to_end = text.substr(0, text.find(u'\0'));
    return SDL_SetClipboardText(utf16_to_utf8(up_to_end).c_str()) == 0;
}

bool platform_start_headless_clipboard()
{
    if (is_clipboard_available())
        return true;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
