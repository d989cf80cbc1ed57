#include "database/editor/editor_messages.h"

#include "ui/dialogs/question_dialogs.h"
#include "ui/screens/screen.h"
#include "tqos/system/error_report.h"
#include "tqos/text/string.h"

static STRING& last_message()
{
    static STRING message;
    return message;
}

STRING translated_text(const char* literal)
{
    STRING text;
    text.assign_translated(literal);
    return text;
}

void show_editor_message(const char* title, const char* text, const STRING* argument, uint32_t reply)
{
    STRING shown_title;
    shown_title.assign_translated(title);
    STRING shown_text;
    shown_text.assign_translated(text);
    if (argument)
        shown_text.substitute_string(1, *argument);
    show_editor_text(shown_title, shown_text, reply);
}

void show_editor_text(const STRING& title, const STRING& text, uint32_t reply)
{
    last_message() = text;
    // Asked first: a dialog made without a screen would load its layout
    // for nothing, and a tool without a skin would report that instead.
    if (get_current_screen() && show_ok_dialog(title, text, reply))
        return;
    show_message_box(title, text);
}

STRING get_last_editor_message()
{
    return last_message();
}

void forget_last_editor_message()
{
    last_message() = STRING();
}
