#pragma once
#include <cstdint>

class EVENT_HANDLER;
class EVENT;
class COLOUR;

// A colour dialog a page opens for one of its colour buttons and one
// record. The dialog is modeless, so its reply is taken only from that
// dialog and only while the same record is shown; any other reply is
// dropped.
class COLOUR_REQUEST {
public:
    // Opens the dialog on `colour`, answering `page`. False when no dialog
    // could be shown.
    bool open(EVENT_HANDLER& page, const COLOUR& colour, int32_t button, int32_t record_unique_id);
    // True, with the button it was opened for and the colour chosen, when
    // `reply` comes from the dialog opened last and the record shown is the
    // one it was opened for. The request is answered either way.
    bool take_reply(const EVENT& reply, int32_t shown_unique_id, int32_t& button, COLOUR& colour);

private:
    const void* dialog = nullptr;
    int32_t button_opened = 0;
    int32_t record_id = -1;
};
