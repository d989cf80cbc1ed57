#pragma once
#include "tqos/properties/property_link.h"

#include <cstdint>

// The select ('sele') and double-click ('dcle') events of a panel that
// shows a list, kept and handed out as the panel's own properties.
struct LIST_EVENT_LINKS {
    LIST_EVENT_LINKS() : select(EVENT_LINK::SELECT) { }
    // An event set from a bare id goes to `select_target`.
    explicit LIST_EVENT_LINKS(uint32_t select_target) : select(EVENT_LINK::SELECT, select_target) { }

    // True for either link's code, `value` its event.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
    {
        return select.get_property(code, value) || double_click.get_property(code, value);
    }
    // Both links see every code. They take 'evtf' and 'evtg' without
    // answering, so that the panel keeps them too: true only for a link's
    // own code.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
    {
        const bool taken_by_select = select.set_property(code, value);
        const bool taken_by_double_click = double_click.set_property(code, value);
        return taken_by_select || taken_by_double_click;
    }

    EVENT_LINK select;
    EVENT_LINK double_click { EVENT_LINK::DOUBLE_CLICK };
};
