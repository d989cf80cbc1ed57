#pragma once
#include "ui/event_handler.h"
#include "ui/forward.h"

// ATTACHABLE_EVENT_HANDLER: a handler that carries attachments (widgets and
// the screen client). Two chains of attachments hang on it:
//
//   before-chain   offered every event before the handler itself; an
//                  answer there hides the event from the handler
//   after-chain    offered what the handler left unanswered
//
// Each chain is linked through the attachments' own next_handler, so an
// attachment's base dispatch passes an unanswered event on to the next one
// of its chain, and the last has none. With ALL every stage runs and the
// result is that of the last stage. NO_ATTACHMENTS skips both chains.
class ATTACHABLE_EVENT_HANDLER : public EVENT_HANDLER {
public:
    ATTACHABLE_EVENT_HANDLER() = default;
    // Deletes both chains.
    ~ATTACHABLE_EVENT_HANDLER() override;

    // The chains around dispatch_to_self. The handler that runs is the
    // event's current handler for the duration, then the earlier one again.
    bool dispatch_event(EVENT& event) override;
    // The base dispatch: the handler's own handle_message, then its parent.
    virtual bool dispatch_to_self(EVENT& event);

    // Puts the attachment at the head of the chain (so within a chain the
    // attachment added last is offered events first), and owns it.
    void add_attachment(ATTACHMENT* attachment, bool before);
    // Deletes every attachment of both chains.
    void delete_attachments();
    // Hands both chains to `to` (whose own chains are deleted first) and
    // keeps none.
    void take_attachments(ATTACHABLE_EVENT_HANDLER& to);

    ATTACHMENT* get_before_attachments() const { return before_attachments; }
    ATTACHMENT* get_after_attachments() const { return after_attachments; }

private:
    static bool run_chain(ATTACHMENT* chain, EVENT& event);
    static void delete_chain(ATTACHMENT*& chain);

    ATTACHMENT* before_attachments = nullptr;
    ATTACHMENT* after_attachments = nullptr;
};
