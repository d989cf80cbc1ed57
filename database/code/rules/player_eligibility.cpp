#include "database/code/rules/player_eligibility.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_nationality.h"
#include "database/code/records/people/positions.h"
#include "database/code/records/clubs/team_base.h"

namespace {

constexpr uint16_t GOALKEEPER = POSITION_MASK::GOALKEEPER;
constexpr uint16_t SWEEPER = POSITION_MASK::SWEEPER;
constexpr uint16_t DEFENDER = POSITION_MASK::DEFENDER;
constexpr uint16_t DEFENSIVE_MIDFIELDER = POSITION_MASK::DEFENSIVE_MIDFIELDER;
constexpr uint16_t MIDFIELDER = POSITION_MASK::MIDFIELDER;
constexpr uint16_t ATTACKING_MIDFIELDER = POSITION_MASK::ATTACKING_MIDFIELDER;
constexpr uint16_t ATTACKER = POSITION_MASK::ATTACKER;
constexpr uint16_t LEFT = POSITION_MASK::LEFT_SIDE;
// Any of the three centre bits, not only the one the mask builder sets.
constexpr uint16_t CENTRE = 0x0100 | POSITION_MASK::CENTRE | 0x0400;
constexpr uint16_t RIGHT = POSITION_MASK::RIGHT_SIDE;

// National team types with an age limit, and the limit.
struct AGE_LIMIT {
    int32_t team_type;
    int32_t oldest;
};
constexpr AGE_LIMIT NATIONAL_AGE_LIMITS[] = { { 10, 21 }, { 18, 20 }, { 9, 23 } };

bool competent(int8_t rating)
{
    return rating >= COMPETENT_RATING;
}

// The ratings of a line's three places: its left, its centre and its right.
struct LINE_RATINGS {
    uint16_t position;
    int8_t (PLAYER::*left)() const;
    int8_t (PLAYER::*centre)() const;
    int8_t (PLAYER::*right)() const;
};
constexpr LINE_RATINGS LINES[] = {
    { DEFENDER, &PLAYER::get_left_back_rating, &PLAYER::get_centre_back_rating, &PLAYER::get_right_back_rating },
    { DEFENSIVE_MIDFIELDER, &PLAYER::get_wing_back_left_rating, &PLAYER::get_defensive_midfielder_centre_rating,
        &PLAYER::get_wing_back_right_rating },
    { MIDFIELDER, &PLAYER::get_left_midfielder_rating, &PLAYER::get_central_midfielder_rating,
        &PLAYER::get_right_midfielder_rating },
    { ATTACKING_MIDFIELDER, &PLAYER::get_left_winger_rating, &PLAYER::get_attacking_midfielder_centre_rating,
        &PLAYER::get_right_winger_rating },
};

// The rating of the exact place a mask of one position and one side names;
// false when the mask is not such a place.
bool exact_place_rating(const PLAYER& player, uint16_t mask, int8_t& rating)
{
    const uint16_t side = mask & (LEFT | CENTRE | RIGHT);
    const uint16_t position = mask & ~(LEFT | CENTRE | RIGHT);
    const bool one_side = side == LEFT || side == RIGHT || side == 0x0100 || side == 0x0200 || side == 0x0400;
    if (!one_side)
        return false;
    const bool left = side == LEFT;
    const bool right = side == RIGHT;
    for (const LINE_RATINGS& line : LINES)
        if (line.position == position) {
            rating = (player.*(left ? line.left : (right ? line.right : line.centre)))();
            return true;
        }
    // A striker plays in the centre only.
    if (position != ATTACKER || left || right)
        return false;
    rating = player.get_striker_rating();
    return true;
}

// A position a mask may name and the rating of the place it wants.
struct PLACE_RATING {
    uint16_t positions;
    int8_t (PLAYER::*rating)() const;
};

// Whether the player is competent in every place of the table whose
// positions the mask names.
template <size_t COUNT>
bool competent_in_named_places(const PLAYER& player, uint16_t mask, const PLACE_RATING (&places)[COUNT])
{
    for (const PLACE_RATING& place : places)
        if ((mask & place.positions) && !competent((player.*place.rating)()))
            return false;
    return true;
}

// Each position's own rating, the midfielder's aside (any of the three
// midfield ratings does for him).
constexpr PLACE_RATING POSITION_RATINGS[] = {
    { SWEEPER, &PLAYER::get_sweeper_rating },
    { DEFENDER, &PLAYER::get_defender_rating },
    { DEFENSIVE_MIDFIELDER, &PLAYER::get_defensive_midfielder_rating },
    { ATTACKING_MIDFIELDER, &PLAYER::get_attacking_midfielder_rating },
    { ATTACKER, &PLAYER::get_attacker_rating },
};

// The place in the centre of each position.
constexpr PLACE_RATING CENTRE_RATINGS[] = {
    { SWEEPER | DEFENDER, &PLAYER::get_centre_back_rating },
    { DEFENSIVE_MIDFIELDER, &PLAYER::get_defensive_midfielder_centre_rating },
    { MIDFIELDER, &PLAYER::get_central_midfielder_rating },
    { ATTACKING_MIDFIELDER, &PLAYER::get_attacking_midfielder_centre_rating },
    { ATTACKER, &PLAYER::get_striker_rating },
};

// The ratings of one wing: its full back, its midfielder and its winger,
// and the side as a whole.
struct WING_RATINGS {
    PLACE_RATING places[3];
    int8_t (PLAYER::*side)() const;
};
constexpr WING_RATINGS LEFT_WING = {
    { { DEFENDER, &PLAYER::get_left_back_rating }, { MIDFIELDER, &PLAYER::get_left_midfielder_rating },
        { ATTACKING_MIDFIELDER, &PLAYER::get_left_winger_rating } },
    &PLAYER::get_left_side_rating,
};
constexpr WING_RATINGS RIGHT_WING = {
    { { DEFENDER, &PLAYER::get_right_back_rating }, { MIDFIELDER, &PLAYER::get_right_midfielder_rating },
        { ATTACKING_MIDFIELDER, &PLAYER::get_right_winger_rating } },
    &PLAYER::get_right_side_rating,
};

// No goalkeeper, sweeper or holding midfielder plays on a wing; every other
// position the mask names wants its place on the wing, and the side itself.
bool competent_on_wing(const PLAYER& player, uint16_t mask, const WING_RATINGS& wing)
{
    if (mask & (GOALKEEPER | SWEEPER | DEFENSIVE_MIDFIELDER))
        return false;
    return competent_in_named_places(player, mask, wing.places) && competent((player.*wing.side)());
}

} // namespace

bool is_competent_in_positions(const PLAYER& player, uint16_t mask)
{
    if ((mask & GOALKEEPER) && !competent(player.get_goalkeeper_rating()))
        return false;
    int8_t exact = 0;
    if (exact_place_rating(player, mask, exact) && competent(exact))
        return true;

    if (!competent_in_named_places(player, mask, POSITION_RATINGS))
        return false;
    if ((mask & MIDFIELDER) && !competent(player.get_midfielder_rating())
        && !competent(player.get_defensive_midfielder_rating()) && !competent(player.get_attacking_midfielder_rating()))
        return false;

    if ((mask & LEFT) && !competent_on_wing(player, mask, LEFT_WING))
        return false;
    if ((mask & RIGHT) && !competent_on_wing(player, mask, RIGHT_WING))
        return false;
    if (mask & CENTRE) {
        if (mask & GOALKEEPER)
            return false;
        if (!competent_in_named_places(player, mask, CENTRE_RATINGS) || !competent(player.get_central_rating()))
            return false;
    }
    if (mask & POSITION_MASK::FLAGGED)
        return player.get_playing_data_flag_byte() != 0;
    return true;
}

bool is_eligible_for_national_team(const PLAYER& player, const TEAM_BASE* team)
{
    if (player.has_default_relationship())
        return false;
    const NATION* team_nation = team ? team->get_nation() : nullptr;
    if (const TEAM_BASE* current = player.get_national_team())
        if (current->get_nation() != team_nation)
            return false;
    if (team) {
        const int32_t age = player.get_age(nullptr);
        for (const AGE_LIMIT& limit : NATIONAL_AGE_LIMITS)
            if (team->team_type == limit.team_type && age > limit.oldest)
                return false;
    }
    if (team_nation && player.get_nation() == team_nation)
        return true;
    if (player.is_player_byte_flag() || player.get_international_apps() != 0)
        return false;
    return team_nation && player.holds_nationality(team_nation->get_unique_id());
}

int32_t is_non_eec_player(const PLAYER* player, const CLUB* club)
{
    if (!player)
        return 0;
    const NATION* nation = club ? club->get_nation() : nullptr;
    return is_eec_national_for(*player, nation) ? 0 : 1;
}
