// The attribute blocks of the people: a player's position ratings and
// playing attributes, a member of staff's staff attributes, and the
// playing-history index that finds each person's career lines.
#include "tools/database_generator/database_generator.h"

#include "database/code/records/people/base_playing_data.h"
#include "database/code/database.h"
#include "database/code/files/histories.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"
#include "database/code/files/playing_history_index.h"

#include <algorithm>
#include <set>

namespace {

// Value indexes of the block.
enum : int32_t {
    GOALKEEPER = 0, SWEEPER = 1, DEFENDER = 2, DEFENSIVE_MIDFIELDER = 3, MIDFIELDER = 4, ATTACKING_MIDFIELDER = 5,
    ATTACKER = 6, WING_BACK = 7, RIGHT_SIDE = 9, LEFT_SIDE = 10, CENTRE = 11, DEFENDER_LEFT = 12,
    DEFENDER_CENTRE = 13, DEFENDER_RIGHT = 14, DEFENSIVE_MIDFIELDER_CENTRE = 15, MIDFIELDER_LEFT = 16,
    MIDFIELDER_CENTRE = 17, MIDFIELDER_RIGHT = 18, ATTACKING_MIDFIELDER_LEFT = 19,
    ATTACKING_MIDFIELDER_CENTRE = 20, ATTACKING_MIDFIELDER_RIGHT = 21, ATTACKER_CENTRE = 22, WING_BACK_LEFT = 23,
    WING_BACK_RIGHT = 24,
    CROSSING = 25, DRIBBLING = 26, FINISHING = 27, HEADING = 28, LONG_SHOTS = 29, MARKING = 30, OFF_THE_BALL = 31,
    PASSING = 32, TACKLING = 34, VISION = 35, LEFT_FOOT = 49, RIGHT_FOOT = 50, FLAIR = 51, WORK_RATE = 54,
    ACCELERATION = 59, STRENGTH = 61, STAMINA = 62, PACE = 63, JUMPING = 64, BRAVERY = 68,
};

// The goalkeeping attributes: handling, aerial reach, command of area,
// communication, kicking, throwing, one on ones, reflexes, rushing out,
// punching.
constexpr int32_t GOALKEEPING[] = { 36, 37, 38, 39, 40, 41, 44, 46, 57, 58 };

struct ROLE {
    // Rated 20, then 11-16.
    int32_t natural[3];
    int32_t secondary[3];
    // Attributes raised above the player's general level.
    int32_t strengths[5];
};

constexpr ROLE ROLES[] = {
    { { GOALKEEPER, CENTRE, -1 }, { -1, -1, -1 }, { -1, -1, -1, -1, -1 } },
    { { DEFENDER, CENTRE, DEFENDER_CENTRE }, { SWEEPER, DEFENSIVE_MIDFIELDER_CENTRE, -1 },
        { MARKING, TACKLING, HEADING, STRENGTH, JUMPING } },
    { { DEFENDER, RIGHT_SIDE, DEFENDER_RIGHT }, { WING_BACK, WING_BACK_RIGHT, MIDFIELDER_RIGHT },
        { TACKLING, MARKING, PACE, STAMINA, CROSSING } },
    { { MIDFIELDER, CENTRE, MIDFIELDER_CENTRE }, { DEFENSIVE_MIDFIELDER, DEFENSIVE_MIDFIELDER_CENTRE,
        ATTACKING_MIDFIELDER_CENTRE }, { PASSING, VISION, WORK_RATE, STAMINA, TACKLING } },
    { { ATTACKING_MIDFIELDER, LEFT_SIDE, ATTACKING_MIDFIELDER_LEFT }, { MIDFIELDER, MIDFIELDER_LEFT, WING_BACK_LEFT },
        { CROSSING, DRIBBLING, PACE, ACCELERATION, FLAIR } },
    { { ATTACKER, CENTRE, ATTACKER_CENTRE }, { ATTACKING_MIDFIELDER, ATTACKING_MIDFIELDER_CENTRE,
        ATTACKING_MIDFIELDER_RIGHT }, { FINISHING, OFF_THE_BALL, HEADING, LONG_SHOTS, BRAVERY } },
};

uint8_t capped(int32_t value) { return uint8_t(std::clamp(value, 1, 20)); }

} // namespace

PLAYING_DATA* make_playing_data(GENERATOR_RANDOM& random, int32_t number)
{
    // A squad's mix: one keeper in six, the rest across the outfield.
    const ROLE& role = ROLES[size_t(number) % std::size(ROLES)];
    const bool keeper = role.natural[0] == GOALKEEPER;
    PLAYING_DATA* data = new PLAYING_DATA;
    for (int32_t position = 0; position < BASE_PLAYING_DATA::POSITION_COUNT; ++position)
        data->values[position] = 1;
    for (int32_t position : role.natural)
        if (position >= 0)
            data->values[position] = 20;
    for (int32_t position : role.secondary)
        if (position >= 0)
            data->values[position] = uint8_t(random.between(11, 16));

    const int32_t level = random.between(7, 14);
    for (int32_t attribute = BASE_PLAYING_DATA::FIRST_ATTRIBUTE; attribute <= BASE_PLAYING_DATA::LAST_ATTRIBUTE;
         ++attribute)
        data->values[attribute] = capped(level + random.between(-4, 4));
    for (int32_t attribute : GOALKEEPING)
        data->values[attribute] = keeper ? capped(level + random.between(1, 6)) : uint8_t(random.between(1, 4));
    for (int32_t attribute : role.strengths)
        if (attribute >= 0)
            data->values[attribute] = capped(level + random.between(3, 7));
    // One strong foot, the other weaker; now and then both.
    const bool left_footed = number % 5 == 4;
    data->values[left_footed ? LEFT_FOOT : RIGHT_FOOT] = 20;
    data->values[left_footed ? RIGHT_FOOT : LEFT_FOOT] = uint8_t(number % 7 == 0 ? 18 : random.between(4, 12));
    return data;
}

NON_PLAYING_DATA* make_non_playing_data(GENERATOR_RANDOM& random)
{
    NON_PLAYING_DATA* data = new NON_PLAYING_DATA;
    const int32_t level = random.between(6, 15);
    for (int32_t index = 0; index < BASE_NON_PLAYING_DATA::VALUE_COUNT; ++index)
        if (BASE_NON_PLAYING_DATA::get_value_tag(index) != 0)
            data->values[index] = capped(level + random.between(-5, 5));
    return data;
}

void generate_playing_history_index(DATABASE& database)
{
    // An entry per person with career lines, in ascending person-id order,
    // as the lookup needs. The lines travel in the people file and the
    // folder has no history pair, so no entry names a list of one: the
    // editor gives a person his first list when his history is written.
    std::set<int32_t> people;
    DATABASE_TABLE<PLAYING_HISTORY>& histories = *database.get_playing_history_table();
    for (int32_t i = 0; i < histories.get_count(); ++i) {
        const PLAYING_HISTORY* history = histories.get(i);
        const DATABASE_RECORD* person = history ? history->get_person() : nullptr;
        if (person)
            people.insert(person->get_unique_id());
    }
    for (const int32_t person_id : people)
        database.get_playing_history_index().add(
            PERSON_PLAYING_HISTORY_INDEX(person_id, PERSON_PLAYING_HISTORY_INDEX::NO_VALUE));
}
