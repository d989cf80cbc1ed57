/*
 * Supplies the field table of a player's non-technical page and the special handling of its two
 * body measurements. Rows with an entry of 0 or more go through the playing attribute code of the
 * base class. Height and weight carry negative entries instead, and both overrides branch on that
 * sign: one reads the player directly, the other skips the attribute conversion. A new row
 * therefore needs no further code unless its value lives outside the attribute block.
 */
#include "database/editor/panels/people/person_attributes_playing_non_techical_panel.h"

#include "database/code/records/people/actual_player.h"
#include "database/editor/database_editor.h"
#include "database/editor/setters/player_attribute_setter_list.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

#include <iterator>

namespace {

// Height and weight are no entries of the block.
constexpr int32_t HEIGHT = -1;
// The two markers must stay negative and distinct: the sign tells a body measurement from an
// attribute, and the value tells height from weight.
constexpr int32_t WEIGHT = -2;

// A signed 16-bit number of the player; never stepped.
const FIELD_SCALE BODY_SCALE = { 0, 32767, 0, 0, 0 };

// A short name for the base page's scale, which the thirty attribute rows share by address.
const FIELD_SCALE* const SCALE = &PLAYING_ATTRIBUTE_PAGE::SCALE;

// 'long' and 'free' stand for other values on the technical and coaching
// pages: each page finds its ids among its own children.
const NUMBER_FIELD NON_TECHNICAL_FIELDS[] = {
    { four_char_code("left"), &set_player_left_foot, 49, SCALE },
    { four_char_code("rght"), &set_player_right_foot, 50, SCALE },
    { four_char_code("flar"), &set_player_flair, 51, SCALE },
    { four_char_code("corn"), &set_player_corners, 52, SCALE },
    { four_char_code("team"), &set_player_teamwork, 53, SCALE },
    { four_char_code("work"), &set_player_work_rate, 54, SCALE },
    { four_char_code("long"), &set_player_long_throws, 55, SCALE },
    { four_char_code("esnt"), &set_player_eccentricity, 56, SCALE },
    { four_char_code("rush"), &set_player_rushing_out, 57, SCALE },
    { four_char_code("pnch"), &set_player_tendency_to_punch_ball, 58, SCALE },
    { four_char_code("accl"), &set_player_acceleration, 59, SCALE },
    { four_char_code("free"), &set_player_free_kicks, 60, SCALE },
    { four_char_code("srng"), &set_player_strength, 61, SCALE },
    { four_char_code("stmn"), &set_player_stamina, 62, SCALE },
    { four_char_code("pace"), &set_player_pace, 63, SCALE },
    { four_char_code("jump"), &set_player_jumping, 64, SCALE },
    { four_char_code("lead"), &set_player_leadership, 65, SCALE },
    { four_char_code("drty"), &set_player_dirtiness, 66, SCALE },
    { four_char_code("baln"), &set_player_balance, 67, SCALE },
    { four_char_code("brvr"), &set_player_bravery, 68, SCALE },
    { four_char_code("cnst"), &set_player_consistency, 69, SCALE },
    { four_char_code("agrs"), &set_player_aggression, 70, SCALE },
    { four_char_code("aglt"), &set_player_agility, 71, SCALE },
    { four_char_code("impr"), &set_player_important_matches, 72, SCALE },
    { four_char_code("injy"), &set_player_injury_proneness, 73, SCALE },
    { four_char_code("vers"), &set_player_versatility, 74, SCALE },
    { four_char_code("natr"), &set_player_natural_fitness, 75, SCALE },
    { four_char_code("detr"), &set_player_determination, 76, SCALE },
    { four_char_code("cosu"), &set_player_composure, 77, SCALE },
    { four_char_code("conc"), &set_player_concentration, 78, SCALE },
    { four_char_code("heig"), &set_player_height, HEIGHT, &BODY_SCALE },
    { four_char_code("weig"), &set_player_weight, WEIGHT, &BODY_SCALE },
};

} // namespace

// The row count comes from the table itself, so adding or removing a row needs no change here.
PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL::PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL()
    : PLAYING_ATTRIBUTE_PAGE(NON_TECHNICAL_FIELDS, int32_t(std::size(NON_TECHNICAL_FIELDS)))
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL, "papn", "person attrib play non tec")

bool PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL::read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown)
{
    // Attributes go to the base before the player is looked up, so the base alone decides when an
    // attribute can be read.
    if (field.entry >= 0)
        return PLAYING_ATTRIBUTE_PAGE::read_shown(person, field, shown);
    const ACTUAL_PLAYER* player = person.as_actual_player();
    // Returning false leaves the output number unwritten, so a caller must not use it then.
    if (!player)
        return false;
    // The number is read as signed 16 bits: 180 stays 180, while a bit pattern of 65535 would read
    // as -1. A negative entry other than HEIGHT reads the weight.
    shown = int16_t(field.entry == HEIGHT ? player->get_height() : player->get_weight());
    return true;
}

// Turns a shown number into the one handed to the row's setter, splitting on the sign of the entry
// just as read_shown does; the two must split alike or a field would be read one way and written
// another.
bool PERSON_ATTRIBUTES_PLAYING_NON_TECHICAL_PANEL::make_stored_value(PERSON& person, const NUMBER_FIELD& field,
    int32_t shown, TYPED_VALUE& value)
{
    if (field.entry >= 0)
        return PLAYING_ATTRIBUTE_PAGE::make_stored_value(person, field, shown, value);
    // The call names PERSON_NUMBER_PAGE to step over the direct base, whose conversion is meant
    // for attribute entries and not for a height or weight.
    return PERSON_NUMBER_PAGE::make_stored_value(person, field, shown, value);
}
