#pragma once
#include "tqos/text/forward.h"

#include <cstdint>

class CONTAINER;
class DATABASE_RECORD;
class EVENT;
class EVENT_HANDLER;
class YES_NO_DIALOG;

// A yes/no question answered to the page: the yes sends `yes_reply`, the
// no 'NONE', which no page handles. Null when no dialog could be shown.
YES_NO_DIALOG* ask_page_question(EVENT_HANDLER& page, const STRING& title, const STRING& text, uint32_t yes_reply);

// A yes/no question a page asks about one of its records, modeless: the
// page stays usable while the question is open. The page keeps which
// record it asked about and what the yes stands for, so that a yes reaches
// only that record (another record shown meanwhile, or the record gone,
// and the reply is dropped) and counts once.
class PAGE_QUESTION {
public:
    // Asks; the dialog answers the page with `yes_reply` and carries the
    // choice in its 'slct'. False when no dialog could be shown.
    bool ask(CONTAINER& page, const STRING& title, const STRING& text, uint32_t yes_reply,
        const DATABASE_RECORD& record, int32_t choice);
    // The question now open is about the record and stands for the choice.
    void remember(uint32_t yes_reply, const DATABASE_RECORD& record, int32_t choice);
    // True, with the choice, when `reply` is the yes of the question asked
    // last and `shown` the record it was asked about; the question is then
    // answered. False otherwise.
    bool take_reply(uint32_t reply, const DATABASE_RECORD* shown, int32_t& choice);
    bool is_pending() const { return reply_id != 0; }

private:
    uint32_t reply_id = 0;
    int32_t record_type = -1;
    int32_t unique_id = -1;
    int32_t pending_choice = 0;
};
