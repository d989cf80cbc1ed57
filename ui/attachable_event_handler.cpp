/*
 * Sends an event through up to three stages, the before-chain, the handler itself and the
 * after-chain, and owns the attachments of both chains. dispatch_event decides which stages run;
 * run_chain enters a chain at its head. Each chain is a linked list held by one head pointer, null
 * when empty, so adding, deleting and handing over are pointer moves.
 */
#include "ui/attachable_event_handler.h"

#include "ui/attachments/attachment.h"

ATTACHABLE_EVENT_HANDLER::~ATTACHABLE_EVENT_HANDLER()
{
    delete_attachments();
}

// An attachment chain is entered with NO_BUBBLE cleared, so that what one
// attachment leaves unanswered walks on to the next.
bool ATTACHABLE_EVENT_HANDLER::run_chain(ATTACHMENT* chain, EVENT& event)
{
    const uint32_t flags = event.get_flags();
    event.set_flags(flags & ~EVENT::NO_BUBBLE);
    const bool answered = chain->dispatch_event(event);
    // Gives the next stage the caller's own NO_BUBBLE again; flag changes made inside the chain
    // are dropped with it.
    event.set_flags(flags);
    return answered;
}

bool ATTACHABLE_EVENT_HANDLER::dispatch_event(EVENT& event)
{
    EVENT_HANDLER* const earlier_handler = event.get_current_handler();
    event.set_current_handler(this);

    const bool with_attachments = event.attachments_allowed();
    bool answered = false;
    bool before_ran = false;
    if (with_attachments && before_attachments) {
        answered = run_chain(before_attachments, event);
        before_ran = true;
    }
    if (!before_ran || !answered || event.goes_to_all())
        answered = dispatch_to_self(event);
    if (with_attachments && after_attachments && (!answered || event.goes_to_all()))
        answered = run_chain(after_attachments, event);

    event.set_current_handler(earlier_handler);
    return answered;
}

bool ATTACHABLE_EVENT_HANDLER::dispatch_to_self(EVENT& event)
{
    return EVENT_HANDLER::dispatch_event(event);
}

void ATTACHABLE_EVENT_HANDLER::add_attachment(ATTACHMENT* attachment, bool before)
{
    if (!attachment)
        return;
    // A reference to the member itself, so the assignment below moves the real head: adding A and
    // then B leaves B linked to A.
    ATTACHMENT*& chain = before ? before_attachments : after_attachments;
    attachment->set_next_handler(chain);
    chain = attachment;
}

void ATTACHABLE_EVENT_HANDLER::delete_chain(ATTACHMENT*& chain)
{
    while (chain) {
        // The link is read before the delete because it lives in the attachment being freed. The
        // cast relies on the chain holding attachments only.
        ATTACHMENT* next = static_cast<ATTACHMENT*>(chain->get_next_handler());
        delete chain;
        chain = next;
    }
}

void ATTACHABLE_EVENT_HANDLER::delete_attachments()
{
    delete_chain(before_attachments);
    delete_chain(after_attachments);
}

void ATTACHABLE_EVENT_HANDLER::take_attachments(ATTACHABLE_EVENT_HANDLER& to)
{
    // Handing over to itself would delete the very chains that are to be kept.
    if (&to == this)
        return;
    to.delete_attachments();
    to.before_attachments = before_attachments;
    to.after_attachments = after_attachments;
    // Ownership has moved; a head kept here would have the attachments deleted twice.
    before_attachments = nullptr;
    after_attachments = nullptr;
}
