/*
 * Lets the coaching attributes of a non-player be read and changed through one table of number
 * fields, which the constructor hands to PERSON_NUMBER_PAGE. A row ties a widget id to the setter
 * that writes the attribute, the entry that names it and the scale that limits it. read_shown
 * turns the stored attribute into the number on the page, and make_stored_value turns a chosen
 * number back into the byte to store. Both work from the entry of the same row, so a row whose
 * setter and entry disagree would show one attribute and change another.
 */
#include "database/editor/panels/people/person_attributes_coaching_panel.h"

#include "database/editor/attribute_scale.h"
#include "database/editor/database_editor.h"
#include "database/editor/setters/coaching_setter_list.h"
#include "database/editor/setters/non_player_formation_setter_list.h"
#include "database/editor/setters/person_setter_parts.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

#include <iterator>

// The lowest value is 0 here, against 1 in RATED_SCALE, because a raw byte is shown as it stands
// and may be 0. Both pairs of limits are the same, so this scale has no wider range for stored
// numbers than for shown ones.
const FIELD_SCALE PERSON_ATTRIBUTES_COACHING_PANEL::RAW_SCALE = { LOWEST_SHOWN_RAW_STAFF_ATTRIBUTE,
    HIGHEST_SHOWN_ATTRIBUTE, LOWEST_SHOWN_RAW_STAFF_ATTRIBUTE, HIGHEST_SHOWN_ATTRIBUTE, 1 };
// A computed rating starts at 1, so 0 is outside this scale though it is a valid raw attribute. A
// row given the wrong one of the two scales would get the wrong lower limit.
const FIELD_SCALE PERSON_ATTRIBUTES_COACHING_PANEL::RATED_SCALE = { LOWEST_SHOWN_ATTRIBUTE, HIGHEST_SHOWN_ATTRIBUTE,
    LOWEST_SHOWN_ATTRIBUTE, HIGHEST_SHOWN_ATTRIBUTE, 1 };

namespace {

// The rows hold the address of a scale and not a copy, so a change to RAW_SCALE or RATED_SCALE
// reaches all rows that use it.
const FIELD_SCALE* const RAW = &PERSON_ATTRIBUTES_COACHING_PANEL::RAW_SCALE;
const FIELD_SCALE* const RATED = &PERSON_ATTRIBUTES_COACHING_PANEL::RATED_SCALE;

// In page order; 'mark', 'free' and 'detr' stand for playing attributes on
// the playing pages.
const NUMBER_FIELD COACHING_FIELDS[] = {
    { four_char_code("attk"), &set_non_player_attacking, STAFF_ATTACKING, RAW },
    { four_char_code("tchq"), &set_non_player_technique, STAFF_TECHNIQUE, RAW },
    { four_char_code("free"), &set_non_player_free_roles, STAFF_FREE_ROLES, RAW },
    { four_char_code("mark"), &set_non_player_marking, STAFF_MARKING, RAW },
    { four_char_code("offs"), &set_non_player_offside, STAFF_OFFSIDE, RAW },
    { four_char_code("prss"), &set_non_player_pressing, STAFF_PRESSING, RAW },
    { four_char_code("uply"), &set_non_player_use_playmaker, STAFF_USE_PLAYMAKER, RAW },
    { four_char_code("subs"), &set_non_player_use_substitutes, STAFF_USE_SUBSTITUTES, RAW },
    { four_char_code("cchg"), &set_non_player_cchg, STAFF_CCHG, RATED },
    { four_char_code("chgk"), &set_non_player_chgk, STAFF_CHGK, RATED },
    { four_char_code("phys"), &set_non_player_physiotherapy, STAFF_PHYSIOTHERAPY, RATED },
    { four_char_code("tcts"), &set_non_player_tactics, STAFF_TACTICS, RATED },
    { four_char_code("buss"), &set_non_player_business, STAFF_BUSINESS, RAW },
    { four_char_code("drct"), &set_non_player_directness, STAFF_DIRECTNESS, RAW },
    { four_char_code("intr"), &set_non_player_interference, STAFF_INTERFERENCE, RAW },
    { four_char_code("patn"), &set_non_player_patience, STAFF_PATIENCE, RAW },
    { four_char_code("rsrs"), &set_non_player_resources, STAFF_RESOURCES, RAW },
    { four_char_code("yung"), &set_non_player_youngsters, STAFF_YOUNGSTERS, RAW },
    { four_char_code("detr"), &set_non_player_determination, STAFF_DETERMINATION, RAW },
    { four_char_code("buyg"), &set_non_player_buying_players, STAFF_BUYING_PLAYERS, RAW },
    { four_char_code("mind"), &set_non_player_mind_games, STAFF_MIND_GAMES, RAW },
    { four_char_code("sitg"), &set_non_player_sit_back, STAFF_SIT_BACK, RAW },
    { four_char_code("judg"), &set_non_player_judging_ability, STAFF_JUDGING_ABILITY, RATED },
    { four_char_code("potn"), &set_non_player_judging_potential, STAFF_JUDGING_POTENTIAL, RATED },
    { four_char_code("manh"), &set_non_player_man_management, STAFF_MAN_MANAGEMENT, RATED },
    { four_char_code("motv"), &set_non_player_motivation, STAFF_MOTIVATION, RATED },
    { four_char_code("dcpl"), &set_non_player_discipline, STAFF_DISCIPLINE, RAW },
    { four_char_code("dept"), &set_non_player_depth, STAFF_DEPTH, RAW },
    { four_char_code("flam"), &set_non_player_flamboyance, STAFF_FLAMBOYANCE, RAW },
    { four_char_code("flex"), &set_non_player_flexibility, STAFF_FLEXIBILITY, RAW },
    { four_char_code("hatr"), &set_non_player_hard_tackling, STAFF_HARD_TACKLING, RAW },
    { four_char_code("sqro"), &set_non_player_squad_rotation, STAFF_SQUAD_ROTATION, RAW },
    { four_char_code("temp"), &set_non_player_tempo, STAFF_TEMPO, RAW },
    { four_char_code("widt"), &set_non_player_width, STAFF_WIDTH, RAW },
    { four_char_code("coat"), &set_non_player_coaching_attacking, STAFF_COACHING_ATTACKING, RATED },
    { four_char_code("code"), &set_non_player_coaching_defending, STAFF_COACHING_DEFENDING, RATED },
    { four_char_code("cofi"), &set_non_player_coaching_fitness, STAFF_COACHING_FITNESS, RATED },
    { four_char_code("come"), &set_non_player_coaching_mental, STAFF_COACHING_MENTAL, RATED },
    { four_char_code("cota"), &set_non_player_coaching_tactical, STAFF_COACHING_TACTICAL, RATED },
};

} // namespace

// The length is taken from the table itself, so a row can be added or removed without changing a
// count here. The table has static storage and outlives the pages built on it.
PERSON_ATTRIBUTES_COACHING_PANEL::PERSON_ATTRIBUTES_COACHING_PANEL()
    : PERSON_NUMBER_PAGE(COACHING_FIELDS, int32_t(std::size(COACHING_FIELDS)))
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_COACHING_PANEL, "pach", "person attributes coaching")

bool PERSON_ATTRIBUTES_COACHING_PANEL::read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown)
{
    // The result is passed on as it is: when shown_staff_attribute fails, the page is told that
    // there is no number to show.
    return shown_staff_attribute(person, field.entry, shown);
}

// For a rated attribute the number chosen is not the byte kept, so it is converted here, and the
// person is needed for that as well as the entry.
bool PERSON_ATTRIBUTES_COACHING_PANEL::make_stored_value(PERSON& person, const NUMBER_FIELD& field, int32_t shown,
    TYPED_VALUE& value)
{
    int8_t byte = 0;
    // On failure value is left untouched and false is returned, so a number without a matching
    // byte is not passed on as something to store.
    if (!stored_staff_attribute_byte(person, field.entry, shown, byte))
        return false;
    // The byte is widened with its sign: -56 goes on as -56, not as 200.
    value = TYPED_VALUE(int32_t(byte));
    return true;
}
