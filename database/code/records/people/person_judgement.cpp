// How a person judges other people: the ratings a club's judge gives.
#include "database/code/records/people/person_judgement.h"

#include "database/code/records/people/person.h"

#include <algorithm>

namespace {

// Abilities are rated on the ability scale times this.
constexpr int32_t ABILITY_RATING_SCALE = 50;
constexpr int32_t HIGHEST_JUDGED_VALUE = 10000;
constexpr uint8_t JUDGE_POTENTIAL = 1;

}

int16_t get_judgement_rating(const PERSON&, const PERSON* person, uint8_t)
{
    if (!person)
        return 0;
    // The records keep nothing of a judge's own eye for ability, so every
    // judge sees the current ability as it stands.
    int32_t ability = 0;
    if (const PLAYER* player = person->as_player())
        ability = player->get_current_ability();
    else if (const NON_PLAYER* staff = person->as_non_player())
        ability = staff->get_current_ability();
    return int16_t(ability * ABILITY_RATING_SCALE);
}

int32_t judge_value(const PERSON&, const PLAYER* player, uint8_t kind, int32_t value)
{
    if (!player)
        return 0;
    // As in get_judgement_rating, every judge sees alike: half the ability
    // judged plus the rating it builds on / 100, as a club without a judge
    // reckons.
    const int32_t ability = kind == JUDGE_POTENTIAL ? player->get_potential_ability() : player->get_current_ability();
    return ability / 2 + std::min(value, HIGHEST_JUDGED_VALUE) / 100;
}
