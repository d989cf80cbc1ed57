/*
 * Asks yes/no questions whose answers go to a page, and matches a later yes to the record it was
 * asked about. Asking opens the dialog first and remembers the question only if that worked, so a
 * failed attempt leaves an earlier question pending. There is one place for a question: a new one
 * replaces the last.
 */
#include "database/editor/panels/shared/page_question.h"

#include "database/code/database_record.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/dialogs/question_dialogs.h"
#include "ui/widgets/container.h"

namespace {

constexpr uint32_t NO_REPLY = four_char_code("NONE");

} // namespace

YES_NO_DIALOG* ask_page_question(EVENT_HANDLER& page, const STRING& title, const STRING& text, uint32_t yes_reply)
{
    YES_NO_DIALOG* question = ask_question(title, text, yes_reply, NO_REPLY);
    if (question)
        question->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(&page)));
    return question;
}

bool PAGE_QUESTION::ask(CONTAINER& page, const STRING& title, const STRING& text, uint32_t yes_reply,
    const DATABASE_RECORD& record, int32_t choice)
{
    YES_NO_DIALOG* question = ask_page_question(page, title, text, yes_reply);
    if (!question)
        return false;
    question->set_property(four_char_code("slct"), TYPED_VALUE(choice));
    remember(yes_reply, record, choice);
    return true;
}

void PAGE_QUESTION::remember(uint32_t yes_reply, const DATABASE_RECORD& record, int32_t choice)
{
    reply_id = yes_reply;
    record_type = record.get_record_type();
    // The record is kept by type and unique id, not by pointer, so a record deleted meanwhile is
    // never dereferenced.
    unique_id = record.get_unique_id();
    pending_choice = choice;
}

bool PAGE_QUESTION::take_reply(uint32_t reply, const DATABASE_RECORD* shown, int32_t& choice)
{
    // Zero means that no question is pending, so a reply of 0 must not match it.
    if (reply == 0 || reply != reply_id)
        return false;
    // Cleared before the record is compared: a yes that arrives while another record is shown uses
    // the question up, and the same reply later gives false even with the first record back.
    reply_id = 0;
    if (!shown || shown->get_record_type() != record_type || shown->get_unique_id() != unique_id)
        return false;
    choice = pending_choice;
    return true;
}
