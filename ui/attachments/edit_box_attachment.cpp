/*
 * Turns a validation event into a call of the virtual is_valid, which the actual checks override.
 * A rejection marks the event and answers it, so later checks aren't asked.
 */
#include "ui/attachments/edit_box_attachment.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"

EDIT_BOX_ATTACHMENT::~EDIT_BOX_ATTACHMENT() = default;

bool EDIT_BOX_ATTACHMENT::handle_message(uint32_t id, EVENT& event)
{
    if (id != VALIDATE || !is_enabled())
        return ATTACHMENT::handle_message(id, event);
    if (is_valid(event.get(four_char_code("text")).as_string()))
        return false;
    event.set(four_char_code("nvld"), TYPED_VALUE(true));
    return true;
}

bool EDIT_BOX_ATTACHMENT::is_valid(const STRING&) const
{
    return true;
}
