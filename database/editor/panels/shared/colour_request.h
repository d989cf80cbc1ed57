#pragma once
#include "database/editor/forward.h"
#include "tqos/properties/colour.h"

#include <cstdint>

class DATABASE_RECORD;
class EVENT_HANDLER;
class EVENT;

// A colour dialog a page opens for one of its colour buttons and one
// record. The dialog is modeless, so its reply is taken only from that
// dialog and only while the same record is shown; any other reply is
// dropped.
class COLOUR_REQUEST {
public:
    // Opens the dialog on `colour`, answering `page`, choosing a colour as
    // the record's files keep it (16 bits). False when no dialog could be
    // shown.
    bool open(EVENT_HANDLER& page, const COLOUR& colour, int32_t button, int32_t record_unique_id);
    // True, with the button it was opened for and the colour chosen, when
    // `reply` comes from the dialog opened last and the record shown is the
    // one it was opened for. The request is answered either way.
    bool take_reply(const EVENT& reply, int32_t shown_unique_id, int32_t& button, COLOUR& colour);

    // A record with two colours, each behind a button of its own: the
    // dialog opens on the first colour for `first_button`, on the second
    // for any other.
    template <typename RECORD>
    bool open_on_colour_pair(EVENT_HANDLER& page, const RECORD& record, int32_t button, int32_t first_button)
    {
        COLOUR colour;
        if (button == first_button)
            record.get_colour_first(colour);
        else
            record.get_colour_second(colour);
        return open(page, colour, button, record.get_unique_id());
    }
    // The colour chosen for such a record, stored through the setter of
    // the button's colour as one undoable edit; false, storing nothing, for
    // a reply take_reply refuses.
    bool store_colour_pair_reply(const EVENT& reply, DATABASE_RECORD& record, int32_t first_button,
        FIELD_SETTER first_setter, FIELD_SETTER second_setter);

private:
    const void* dialog = nullptr;
    int32_t button_opened = 0;
    int32_t record_id = -1;
};
