/*
 * Translates between a player's attribute bytes and the numbers a field shows, read_shown in one
 * direction and make_stored_value in the other, both for the entry the field names.
 */
#include "database/editor/panels/people/playing_attribute_page.h"

#include "database/code/records/people/actual_player.h"
#include "database/editor/attribute_scale.h"
#include "tqos/properties/typed_value.h"

const FIELD_SCALE PLAYING_ATTRIBUTE_PAGE::SCALE = { LOWEST_SHOWN_ATTRIBUTE, HIGHEST_SHOWN_ATTRIBUTE,
    LOWEST_SHOWN_ATTRIBUTE, HIGHEST_SHOWN_ATTRIBUTE, 1 };

PLAYING_ATTRIBUTE_PAGE::~PLAYING_ATTRIBUTE_PAGE() = default;

bool PLAYING_ATTRIBUTE_PAGE::read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown)
{
    const ACTUAL_PLAYER* player = person.as_actual_player();
    if (!player || !player->get_playing_data())
        return false;
    shown = shown_attribute(*player, field.entry);
    return true;
}

bool PLAYING_ATTRIBUTE_PAGE::make_stored_value(PERSON& person, const NUMBER_FIELD& field, int32_t shown,
    TYPED_VALUE& value)
{
    const ACTUAL_PLAYER* player = person.as_actual_player();
    int8_t byte = 0;
    // A refusal leaves value untouched: the person is no stored player, or stored_attribute_byte
    // gives no byte for the number chosen.
    if (!player || !stored_attribute_byte(*player, field.entry, shown, byte))
        return false;
    value = TYPED_VALUE(int32_t(byte));
    return true;
}
