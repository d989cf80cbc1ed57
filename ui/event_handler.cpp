/*
 * Builds short-lived events and carries each one up the chain of next handlers by recursion, until
 * a handler answers, bubbling is barred or the chain ends.
 */
#include "ui/event_handler.h"

#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"

EVENT_HANDLER::~EVENT_HANDLER() = default;

bool EVENT_HANDLER::send_event_with_properties(uint32_t id, const PROPERTY_VALUE_LIST& properties, uint32_t flags)
{
    EVENT event(id, properties, flags);
    return handle_event(event);
}

bool EVENT_HANDLER::send_event(uint32_t id, uint32_t flags)
{
    EVENT event(id, flags);
    return handle_event(event);
}

bool EVENT_HANDLER::handle_event(EVENT& event)
{
    event.set_sender(this);
    event.set_flags(event.get(EVENT::CODE_FLAGS).as_unsigned_long());
    event.set_mask(event.get(EVENT::CODE_MASK).as_unsigned_long());
    return dispatch_event(event);
}

bool EVENT_HANDLER::dispatch_event(EVENT& event)
{
    if (event.offer_to_self() || event.goes_down()) {
        if (handle_message(event.get_id(), event))
            return true;
    }
    // Tested after handle_message, so a handler that declines the event can still change whether
    // it bubbles.
    if (!next_handler || !event.may_bubble())
        return false;
    const uint32_t flags = event.get_flags();
    // SKIP_SELF concerns only the handler where delivery began; left set, it would make the parent
    // pass over itself too.
    event.set_flags(flags & ~EVENT::SKIP_SELF);
    const bool answered = next_handler->dispatch_event(event);
    // Undoes flag changes made further up, so the caller sees the flags as they stood after this
    // handler's own turn.
    event.set_flags(flags);
    return answered;
}

uint32_t EVENT_HANDLER::get_id() const
{
    return 0;
}

STRING& EVENT_HANDLER::describe(STRING& out) const
{
    // The whole address: cut to 32 bits it would not tell two handlers
    // apart.
    return out.format("unknown event handler (%08llx)", static_cast<unsigned long long>(uintptr_t(this)));
}
