/*
 * Ties a modeless colour dialog to the button and record it was opened for, and checks each reply
 * against them. Opening notes all three, take_reply compares and forgets the dialog, and
 * store_colour_pair_reply passes an accepted colour to one of two setters. One dialog is
 * remembered at a time, so opening another makes the earlier one's reply void.
 */
#include "database/editor/panels/shared/colour_request.h"

#include "database/code/database_record.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/colour_dialog.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"

using namespace widget_property;

bool COLOUR_REQUEST::open(EVENT_HANDLER& page, const COLOUR& colour, int32_t button, int32_t record_unique_id)
{
    // A record's colours are kept by the files in 16 bits (DB_COLOUR_PAIR).
    COLOUR_DIALOG* opened = open_colour_dialog(colour, COLOUR_DIALOG::KEEPS::STREAM_FORM);
    if (!opened)
        return false;
    opened->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(&page)));
    // Replies are matched by bare address, so the address kept is that of the WIDGET base.
    dialog = static_cast<const void*>(static_cast<WIDGET*>(opened));
    button_opened = button;
    record_id = record_unique_id;
    return true;
}

bool COLOUR_REQUEST::take_reply(const EVENT& reply, int32_t shown_unique_id, int32_t& button, COLOUR& colour)
{
    const void* from = reply.get(DIALOG_VALUE).as_pointer();
    const void* expected = dialog;
    // Forgotten before the checks, so that a refused reply uses up the request too.
    dialog = nullptr;
    if (!from || from != expected || shown_unique_id != record_id)
        return false;
    button = button_opened;
    colour = reply.get(COLOUR_VALUE).as_colour();
    return true;
}

bool COLOUR_REQUEST::store_colour_pair_reply(const EVENT& reply, DATABASE_RECORD& record, int32_t first_button,
    FIELD_SETTER first_setter, FIELD_SETTER second_setter)
{
    int32_t button = first_button;
    COLOUR chosen;
    DATABASE_EDITOR* editor = get_database_editor();
    if (!take_reply(reply, record.get_unique_id(), button, chosen) || !editor)
        return false;
    TYPED_VALUE colour(chosen);
    (button == first_button ? first_setter : second_setter)(*editor, &record, &colour, /*record_undo=*/true);
    return true;
}
