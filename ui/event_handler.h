#pragma once
#include "tqos/properties/event.h"
#include "tqos/properties/forward.h"
#include "tqos/text/forward.h"

#include <cstdint>

// EVENT_HANDLER: everything in the user interface that reacts to events
// (widgets, containers, screens, the screen client, attachments). Events
// are handed to a handler and handled at once; there is no queue.
//
// Delivery:
//   handle_event(event)      the entry point of every delivery: makes this
//                            handler the sender, loads the routing flags and
//                            the mask from the event's list, dispatches
//   dispatch_event(event)    the routing; the base rule:
//     1. offer the event to this handler (handle_message), unless SKIP_SELF
//        is set without DOWN (a handler without children handles even a
//        SKIP_SELF event that goes down, since there is nobody below);
//        an answer ends the delivery
//     2. otherwise pass it to the next handler (the parent) unless
//        NO_BUBBLE is set: its dispatch, not its handle_event, so the
//        sender stays; SKIP_SELF is cleared for the pass and put back
//        afterwards
//   handle_message(id, event) the handler's own switch over the ids it
//                            knows; true when it answered
//
// Because the flags and the mask are read from the list on every
// handle_event, a handler that changes 'evfl' or 'mask' in the list and
// calls handle_event again re-routes the event.
//
// Delivery is re-entrant: a handler may send further events while it
// handles one, and may change the event's properties.
class EVENT_HANDLER {
public:
    EVENT_HANDLER() = default;
    virtual ~EVENT_HANDLER();
    EVENT_HANDLER(const EVENT_HANDLER&) = delete;
    EVENT_HANDLER& operator=(const EVENT_HANDLER&) = delete;

    // An event made from the id, a copy of the properties and the flags,
    // handed to this handler's own handle_event; it lives for the call.
    virtual bool send_event_with_properties(uint32_t id, const PROPERTY_VALUE_LIST& properties, uint32_t flags);
    // The same with an event of the id and flags alone.
    virtual bool send_event(uint32_t id, uint32_t flags);
    virtual bool handle_event(EVENT& event);
    // The base rule (steps 1 and 2 above). Attachments run it as it is, so
    // that what one leaves unanswered passes to the next of its chain;
    // widgets and containers add their mask test, attachments and children
    // around it.
    virtual bool dispatch_event(EVENT& event);
    virtual bool handle_message(uint32_t id, EVENT& event) = 0;
    // Widgets answer the code of their registered class.
    virtual uint32_t get_class_code() const = 0;
    // 0 here; widgets answer their id.
    virtual uint32_t get_id() const;
    // Debug text: replaces `out` and answers it. Here "unknown event
    // handler (...)" with the handler's address in hexadecimal.
    virtual STRING& describe(STRING& out) const;

    // For a widget its parent container, for an attachment the next
    // attachment of its chain; null at the top. Not owned.
    EVENT_HANDLER* get_next_handler() const { return next_handler; }
    void set_next_handler(EVENT_HANDLER* handler) { next_handler = handler; }


private:
    EVENT_HANDLER* next_handler = nullptr;
};
