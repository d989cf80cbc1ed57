/*
 * Lists a player's position ratings as rows of widget id, setter, entry number and scale, and
 * leaves all work on them to the base class. The ratings are edited by the same code as the
 * technical attributes; only the table differs.
 */
#include "database/editor/panels/people/person_attributes_position_panel.h"

#include "database/editor/database_editor.h"
#include "database/editor/setters/position_rating_setter_list.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

#include <iterator>

namespace {

// Shortens the rows below; the scale itself belongs to the base page.
const FIELD_SCALE* const SCALE = &PLAYING_ATTRIBUTE_PAGE::SCALE;

// The entry number, not the place in the table, says which rating a row means: the eleventh row
// holds entry 11 and the twelfth entry 10, so the numbers must not be rewritten to follow the row
// order. The ids 'left', 'rght' and 'free' also occur on the non-technical page, where they mean
// feet and free kicks, so an id is unique within its page but not across pages.
const NUMBER_FIELD POSITION_FIELDS[] = {
    { four_char_code("goal"), &set_player_rating_goalkeeper, 0, SCALE },
    { four_char_code("swep"), &set_player_rating_sweeper, 1, SCALE },
    { four_char_code("defn"), &set_player_rating_defender, 2, SCALE },
    { four_char_code("defm"), &set_player_rating_defensive_midfielder, 3, SCALE },
    { four_char_code("midf"), &set_player_rating_midfielder, 4, SCALE },
    { four_char_code("atkm"), &set_player_rating_attacking_midfielder, 5, SCALE },
    { four_char_code("attk"), &set_player_rating_attacker, 6, SCALE },
    { four_char_code("wing"), &set_player_rating_wing_back, 7, SCALE },
    { four_char_code("free"), &set_player_rating_free_role, 8, SCALE },
    { four_char_code("rght"), &set_player_rating_right_side, 9, SCALE },
    { four_char_code("cent"), &set_player_rating_central, 11, SCALE },
    { four_char_code("left"), &set_player_rating_left_side, 10, SCALE },
    { four_char_code("defl"), &set_player_rating_left_back, 12, SCALE },
    { four_char_code("defc"), &set_player_rating_centre_back, 13, SCALE },
    { four_char_code("defr"), &set_player_rating_right_back, 14, SCALE },
    { four_char_code("demc"), &set_player_rating_defensive_midfielder_centre, 15, SCALE },
    { four_char_code("midl"), &set_player_rating_left_midfielder, 16, SCALE },
    { four_char_code("midc"), &set_player_rating_central_midfielder, 17, SCALE },
    { four_char_code("midr"), &set_player_rating_right_midfielder, 18, SCALE },
    { four_char_code("atml"), &set_player_rating_left_winger, 19, SCALE },
    { four_char_code("atmc"), &set_player_rating_attacking_midfielder_centre, 20, SCALE },
    { four_char_code("atmr"), &set_player_rating_right_winger, 21, SCALE },
    { four_char_code("attc"), &set_player_rating_attacker_centre, 22, SCALE },
    { four_char_code("wbls"), &set_player_rating_left_wing_back, 23, SCALE },
    { four_char_code("wbrs"), &set_player_rating_right_wing_back, 24, SCALE },
};

} // namespace

// Passing the size taken from the table keeps the count right when a rating is added or removed.
PERSON_ATTRIBUTES_POSITION_PANEL::PERSON_ATTRIBUTES_POSITION_PANEL()
    : PLAYING_ATTRIBUTE_PAGE(POSITION_FIELDS, int32_t(std::size(POSITION_FIELDS)))
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_POSITION_PANEL, "paps", "person attributes position")
