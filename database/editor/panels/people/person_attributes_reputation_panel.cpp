/*
 * Edits the reputations and abilities of a person who may be a player, a non-player or both. One
 * table covers both parts, and the entry number carries the part as well as the value: the
 * non-player rows are shifted by NON_PLAYER_PART. read_shown undoes that shift to pick the part
 * and the getter. make_stored_value applies the player's reputation caps before the setter runs,
 * and set_record shows the group of each part the person has.
 */
#include "database/editor/panels/people/person_attributes_reputation_panel.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/editor/database_editor.h"
#include "database/editor/setters/person_detail_setter_list.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

#include <iterator>

namespace {

// The five values of a part, and the part: entries below NON_PLAYER_PART
// are the player part's.
enum REPUTATION_VALUE : int32_t { HOME, CURRENT_REPUTATION, WORLD, CURRENT_ABILITY, POTENTIAL_ABILITY };
// Any shift above the largest value, 4, keeps the two ranges apart. Entry 13 is the non-player
// part with 13 - 10 = 3, his current ability; entry 3 is the player's.
constexpr int32_t NON_PLAYER_PART = 10;

const FIELD_SCALE REPUTATION_SCALE = { 1, 10000, 1, 10000, 1 };
const FIELD_SCALE ABILITY_SCALE = { 0, 200, 0, 200, 1 };

const NUMBER_FIELD REPUTATION_FIELDS[] = {
    { four_char_code("home"), &set_player_home_reputation, HOME, &REPUTATION_SCALE },
    { four_char_code("crpt"), &set_player_current_reputation, CURRENT_REPUTATION,
        &REPUTATION_SCALE },
    { four_char_code("wrld"), &set_player_world_reputation, WORLD, &REPUTATION_SCALE },
    { four_char_code("curr"), &set_player_current_ability, CURRENT_ABILITY, &ABILITY_SCALE },
    { four_char_code("potn"), &set_player_potential_ability, POTENTIAL_ABILITY, &ABILITY_SCALE },
    { four_char_code("nhme"), &set_non_player_home_reputation, NON_PLAYER_PART + HOME,
        &REPUTATION_SCALE },
    { four_char_code("ncrt"), &set_non_player_current_reputation,
        NON_PLAYER_PART + CURRENT_REPUTATION, &REPUTATION_SCALE },
    { four_char_code("nwld"), &set_non_player_world_reputation, NON_PLAYER_PART + WORLD,
        &REPUTATION_SCALE },
    { four_char_code("ncur"), &set_non_player_current_ability, NON_PLAYER_PART + CURRENT_ABILITY,
        &ABILITY_SCALE },
    { four_char_code("nptn"), &set_non_player_potential_ability,
        NON_PLAYER_PART + POTENTIAL_ABILITY, &ABILITY_SCALE },
};

// A template because the player and non-player parts are separate types that offer getters of the
// same names.
template <typename PART>
int32_t value_of(const PART& part, int32_t value)
{
    switch (value) {
    case HOME: return part.get_home_reputation();
    case CURRENT_REPUTATION: return part.get_current_reputation();
    case WORLD: return part.get_world_reputation();
    case CURRENT_ABILITY: return part.get_current_ability();
    // Potential ability is the default so that every path returns a number.
    default: return part.get_potential_ability();
    }
}

} // namespace

PERSON_ATTRIBUTES_REPUTATION_PANEL::PERSON_ATTRIBUTES_REPUTATION_PANEL()
    : PERSON_NUMBER_PAGE(REPUTATION_FIELDS, int32_t(std::size(REPUTATION_FIELDS)))
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_REPUTATION_PANEL, "parp", "person attributes rept")

bool PERSON_ATTRIBUTES_REPUTATION_PANEL::set_record(const TYPED_VALUE& record)
{
    // The base must take the record first, since get_person below has to give the new person and
    // not the previous one.
    PERSON_NUMBER_PAGE::set_record(record);
    const PERSON* person = get_person();
    show_widget(playing_group.find(*this, four_char_code("plyg")), person && person->is_player());
    show_widget(non_playing_group.find(*this, four_char_code("nonp")), person && person->is_non_player());
    return true;
}

bool PERSON_ATTRIBUTES_REPUTATION_PANEL::read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown)
{
    if (field.entry >= NON_PLAYER_PART) {
        const ACTUAL_NON_PLAYER* staff = person.as_actual_non_player();
        // A person without this part has no value to give, and the output is left unwritten.
        if (!staff)
            return false;
        shown = value_of(*staff, field.entry - NON_PLAYER_PART);
        return true;
    }
    const ACTUAL_PLAYER* player = person.as_actual_player();
    if (!player)
        return false;
    shown = value_of(*player, field.entry);
    return true;
}

// Works out what will really be stored for a typed or stepped number. Abilities, home reputations
// and all non-player values pass through unchanged.
bool PERSON_ATTRIBUTES_REPUTATION_PANEL::make_stored_value(PERSON& person, const NUMBER_FIELD& field, int32_t shown,
    TYPED_VALUE& value)
{
    int32_t stored = shown;
    const ACTUAL_PLAYER* player = person.as_actual_player();
    // The entry is compared unshifted, so a person who is both kinds has his player value capped,
    // while his non-player world reputation, entry 12, is not.
    if (player && field.entry == WORLD)
        stored = player->capped_world_reputation(shown);
    if (player && field.entry == CURRENT_REPUTATION)
        stored = player->capped_current_reputation(shown);
    // With 5000 shown, a raise to 6000 that the cap turns into 4800 is refused. Lowering to 4000
    // passes whatever the cap gives, and so does a raise that ends at exactly 5000. If the old
    // value cannot be read, no comparison is made.
    int32_t before = 0;
    // A raise that the caps would turn into a fall is refused.
    if (read_shown(person, field, before) && shown > before && stored < before)
        return false;
    value = TYPED_VALUE(stored);
    return true;
}
