#include "tqos/system/error_report.h"

#include "tqos/platform/message_box.h"
#include "tqos/text/string.h"

#include <cstdio>
#include <string>

static bool quit_requested = false;
static bool error_reported = false;

void request_quit()
{
    quit_requested = true;
}

bool is_quit_requested()
{
    return quit_requested;
}

void clear_quit_request()
{
    quit_requested = false;
    error_reported = false;
}

bool is_error_reported()
{
    return error_reported;
}

void show_message_box(std::u16string_view title, std::u16string_view text)
{
    if (title.empty() || text.empty())
        return;
    platform_show_message_box(title, text);
}

void show_message_box(const STRING& title, const STRING& text)
{
    show_message_box(title.view(), text.view());
}

void show_message_box(const char16_t* title, const char16_t* text)
{
    show_message_box(std::u16string_view(title ? title : u""), std::u16string_view(text ? text : u""));
}

void play_warning_beep()
{
    platform_warning_beep();
}

// The title in the active language. A report can come after the string
// heaps were torn down at exit (a destructor that finds something wrong);
// no text can be made then, so the English word stands.
static std::u16string title_of(bool warning)
{
    const char* word = warning ? "Warning" : "Error";
    if (wide_string_family && !wide_string_family->is_alive())
        return warning ? u"Warning" : u"Error";
    const STRING title = STRING().assign_translated(word);
    return std::u16string(title.view());
}

void report_error_message(bool warning, std::u16string_view message, int16_t code)
{
    // The message may be a view of a STRING's characters, which move when
    // the title is made: it is copied first.
    std::u16string text(message);
    std::u16string title = title_of(warning);
    if (code != NO_ERROR_CODE) {
        char formatted[16];
        snprintf(formatted, sizeof formatted, " 0x%04X", unsigned(int32_t(code)));
        for (const char* c = formatted; *c; ++c)
            title += char16_t(uint8_t(*c));
        text = title + u": " + text;
    }

    play_warning_beep();
    if (warning) {
        show_message_box(title, text);
        return;
    }
    // An error ends the run: it is told on the terminal too, where a user
    // who started the program from a shell looks for why it ended.
    if (!title.empty() && !text.empty())
        platform_show_error_box(title, text);
    error_reported = true;
    request_quit();
}

void report_error(bool warning, const STRING* message, int16_t code)
{
    report_error_message(warning, message ? message->view() : std::u16string_view(), code);
}

void report_error_text(bool warning, const char* text, int16_t code)
{
    std::u16string message;
    for (const char* c = text ? text : ""; *c; ++c)
        message += char16_t(uint8_t(*c));
    report_error_message(warning, message, code);
}
