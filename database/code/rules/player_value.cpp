/*
 * Prices a player in money, either as a given club sees him or, without a club, from his
 * reputation. CLUB_VALUATION answers the valuation's questions from a club record, so the
 * calculation itself works on the PLAYER_VALUATION_CLUB interface. A rating is built first,
 * adjusted for fame and the club's finances, then cubed and scaled by the base value of his
 * position. Age, the club's share, a cap and a floor follow, and the nation's market rules come
 * after them. The contract has the last word: it can turn the result into 0 or into a release fee.
 * The order of these steps matters, since each works on the result of the one before.
 */
#include "database/code/rules/player_value.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_staff.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/team_container.h"
#include "tqos/text/date.h"

#include <algorithm>
#include <cmath>

// [SECTION] CLUB_VALUATION

PLAYER_VALUATION_CLUB::~PLAYER_VALUATION_CLUB() = default;

CLUB_VALUATION::~CLUB_VALUATION() = default;

const CLUB* CLUB_VALUATION::get_club() const
{
    return &club;
}

int32_t CLUB_VALUATION::get_reputation() const
{
    return club.get_reputation();
}

bool CLUB_VALUATION::has_division() const
{
    return club.get_division() != nullptr;
}

int16_t CLUB_VALUATION::get_division_reputation() const
{
    const COMP* division = club.get_division();
    return division ? int16_t(division->reputation) : 0;
}

int8_t CLUB_VALUATION::get_division_standing() const
{
    // The competition's group byte: -1 until a group is set, which counts
    // as no standing.
    const COMP* division = club.get_division();
    // A club without a division gives -1 as well; counts_as_league_of_standing treats 0 and below
    // alike, and asks has_division first to tell the two cases apart.
    return division ? division->get_group_number() : -1;
}

bool CLUB_VALUATION::has_nation() const
{
    return club.get_nation() != nullptr;
}

int32_t CLUB_VALUATION::get_nation_id() const
{
    const NATION* nation = club.get_nation();
    // The -1 stands for no nation; the valuation asks has_nation before it uses the id.
    return nation ? nation->get_unique_id() : -1;
}

int8_t CLUB_VALUATION::get_nation_league_standard() const
{
    const NATION* nation = club.get_nation();
    return nation ? int8_t(nation->league_standard) : 0;
}

int8_t CLUB_VALUATION::get_nation_grade() const
{
    // The nation record keeps no grade byte, so every nation reads as
    // grade 3, the grade the valuation takes for any value outside 1-3.
    return 3;
}

uint8_t CLUB_VALUATION::get_professional_status() const
{
    return club.professional_status;
}

int8_t CLUB_VALUATION::get_financial_state() const
{
    // A club without a finance record reads as 0, a state that apply_financial_state leaves
    // unchanged.
    return club.finance ? club.finance->get_finance_level() : 0;
}

int32_t CLUB_VALUATION::get_first_figure() const
{
    return club.average_attendance;
}

int16_t CLUB_VALUATION::judge_ability(const PERSON& person) const
{
    // A result of 0 counts as no judgement: club_rating then works from the player's current
    // ability times 50.
    return get_decision_maker_rating(club, &person, 1);
}

int16_t CLUB_VALUATION::judge_potential(const PLAYER& player, int16_t judged_ability) const
{
    return int16_t(get_decision_maker_judgement(club, &player, 1, judged_ability));
}

int8_t CLUB_VALUATION::get_favourite_staff_level(const PERSON& person) const
{
    return club.get_type1_relationship_level(&person);
}

int8_t CLUB_VALUATION::get_disliked_staff_level(const PERSON& person) const
{
    return club.get_type2_relationship_level(&person);
}

// [SECTION] The valuation

namespace {

// Attribute indexes of the block that the valuation reads.
constexpr int8_t FINISHING = 27;
constexpr int8_t VISION = 35;
constexpr int8_t FLAIR = 51;
constexpr int8_t PACE = 63;
constexpr int8_t LEADERSHIP = 65;

// The values has_natural_position takes as its position argument; its switch answers false for any
// other number.
enum NATURAL_POSITION : int8_t {
    NATURAL_GOALKEEPER = 0,
    NATURAL_SWEEPER = 1,
    NATURAL_DEFENDER = 2,
    NATURAL_DEFENSIVE_MIDFIELDER = 3,
    NATURAL_MIDFIELDER = 4,
    NATURAL_ATTACKING_MIDFIELDER = 5,
    NATURAL_ATTACKER = 6,
};

// The share of the value a player keeps by age, indexed by 10 minus the
// years past his peak (held within the table).
constexpr int8_t AGE_PERCENTAGES[20] = { 10, 15, 20, 35, 50, 70, 80, 90, 95, 100, 100, 98, 96, 92, 88, 84, 79, 75,
    70, 65 };

// Nations with market rules of their own, by unique id.
constexpr int32_t GROUP_A_NATIONS[] = { 801, 789, 134, 785 };
constexpr int32_t GROUP_B_NATIONS[] = { 790, 764, 786, 757, 761, 768, 797, 575 };

template <size_t N>
bool is_in_group(const int32_t (&group)[N], int32_t id)
{
    return std::find(std::begin(group), std::end(group), id) != std::end(group);
}

// What a position is worth at a rating of 10000, before the later shares, and the age from which
// decline is counted.
struct POSITION_BASE {
    float base_value;
    int32_t peak_age;
};

// Tested from the most valuable position down, so a player natural in
// several positions is valued at the best of them.
POSITION_BASE position_base(const PLAYER& player)
{
    if (has_natural_position(player, NATURAL_ATTACKER))
        return { 16000000.0f, 28 };
    if (has_natural_position(player, NATURAL_ATTACKING_MIDFIELDER))
        return { 14000000.0f, 29 };
    if (has_natural_position(player, NATURAL_MIDFIELDER))
        return { 12000000.0f, 29 };
    if (has_natural_position(player, NATURAL_DEFENSIVE_MIDFIELDER))
        return { 10000000.0f, 29 };
    if (has_natural_position(player, NATURAL_GOALKEEPER))
        return { 7500000.0f, 33 };
    // Defenders and sweepers end here, and so does a player who is natural in none of the
    // positions tested above.
    return { 8500000.0f, 29 };
}

float attribute_factor(const PLAYER& player, int8_t index)
{
    return float(player.get_attribute(index, /*scaled=*/true, /*clamped=*/false));
}

// How much of his worth the player's age, attributes and fitness leave:
// about 1, held within 0.01 and a cap that world reputation raises.
float form_factor(const PLAYER& player, int32_t age, int32_t peak_age, bool goalkeeper)
{
    float factor = player_value_age_factor(age, peak_age);
    if (!goalkeeper) {
        // Finishing and vision add to the factor from zero up, while flair, pace and leadership
        // are neutral at 15: there a 20 gives about 1.067 and a 5 about 0.867. Goalkeepers skip
        // all five.
        factor *= 1.0f + attribute_factor(player, FINISHING) * 0.005f;
        factor *= 1.0f + (attribute_factor(player, FLAIR) - 15.0f) / 75.0f;
        factor *= 1.0f + attribute_factor(player, VISION) / 300.0f;
        factor *= 1.0f + (attribute_factor(player, PACE) - 15.0f) / 75.0f;
        factor *= 1.0f + (attribute_factor(player, LEADERSHIP) - 15.0f) / 75.0f;
    }
    const float proneness = float(player.get_injury_susceptibility(/*with_condition=*/false));
    // Proneness counts by its square, 0.0017 for each unit of it: 0 gives 1.33, 10 gives 1.16 and
    // 20 gives 0.65.
    factor *= 1.33f - proneness * proneness * 0.05f * 0.034f;
    // The cap stays at 1.1 up to a world reputation of 2790 and grows from there: 6000 allows
    // 2.17.
    const float cap = std::max(1.1f, float(player.get_world_reputation()) / 3000.0f + 0.17f);
    if (factor < 0.01f)
        return 0.01f;
    return std::min(factor, cap);
}

// The rating the value grows from, on the ability scale x 50.
int32_t club_rating(const PLAYER& player, const PLAYER_VALUATION_CLUB& club, int32_t age, float factor,
    int16_t ability_figure, int32_t& judged_ability)
{
    // Handed back to the caller as judged, a 0 included, because club_share reads it later; the
    // fallback below changes only the local ability.
    judged_ability = club.judge_ability(player);
    const int16_t ability
        = judged_ability != 0 ? int16_t(judged_ability) : int16_t(player.get_current_ability() * 50);
    int16_t potential16 = ability_figure != NO_ABILITY_FIGURE ? ability_figure : club.judge_potential(player, ability);
    // The judgements are 16-bit figures; a large one wraps as it always has.
    potential16 = int16_t(potential16 * 50);
    int32_t potential = potential16;
    // Under 27, the part above 8000 is multiplied by the years left to 27, at most 5: 9000 becomes
    // 11000 at age 24 and 13000 at age 20.
    if (potential < 0)
        potential = 0;
    else if (age < 27 && potential > 8000)
        potential = 8000 + (potential - 8000) * std::min(27 - age, 5);
    // Ability counts twice, but the form factor touches only its first 5000. Potential 8000,
    // ability 7000 and factor 1 give 20000 / 3, a rating of 6666.
    const float sum = float(potential) + float(ability) + float(std::min<int32_t>(ability, 5000)) * factor;
    const int32_t rating = int32_t(sum / 3.0f);
    return std::clamp(rating, 1, 12000);
}

// Famous players are worth their fame, young or at their peak.
int32_t apply_world_reputation(int32_t rating, int32_t world_reputation, int32_t age, int32_t peak_age)
{
    // The maximum means fame can raise a rating but not lower it. The second step starts from the
    // result of the first: at peak age, reputation 9000 lifts a rating of 6000 to 9500 and then to
    // 12500.
    if (world_reputation > 5000 && age < peak_age + 4)
        rating = std::max(rating, world_reputation + rating / 2 - 2500);
    if (world_reputation > 8000 && age <= peak_age)
        rating = std::max(rating, int32_t(float(world_reputation) * 2.25f + float(rating / 2) - 12500.0f));
    return rating;
}

int32_t apply_financial_state(int32_t rating, int8_t state, int32_t club_reputation)
{
    // Money trouble costs a club below reputation 5250 more: 15 or 35 percent of the rating,
    // against 10 or 25 percent for the others.
    const bool small_club = club_reputation < 5250;
    if (state == -1)
        return int32_t(float(rating) * (small_club ? 0.85f : 0.9f));
    if (state == -2)
        return int32_t(float(rating) * (small_club ? 0.65f : 0.75f));
    return rating;
}

// International caps bring a young player's age towards the peak, never
// past it; past the peak each year counts one more, and half as much again
// for a goalkeeper.
float age_share(const PLAYER& player, int32_t age, int32_t peak_age, bool goalkeeper)
{
    int32_t effective_age = age;
    const NATION* nation = player.get_nation();
    const uint8_t apps = player.get_international_apps();
    if (apps != 0 && nation) {
        // Caps weigh by the nation's reputation: 9 caps at reputation 8 give 72 / 18 = 4 years.
        // With a peak of 28, a player of 20 then counts as 24 and keeps 88 percent instead of 70.
        // Past the peak the outer maximum holds the gain at 0.
        const int32_t experience = int32_t(apps) * int16_t(nation->reputation) / 18;
        effective_age = age + std::max(0, std::min(experience, peak_age - age));
    }
    float years_past = float(effective_age - peak_age);
    if (effective_age > peak_age) {
        years_past += 1.0f;
        if (goalkeeper)
            years_past *= 1.5f;
    }
    // Two years past the peak count as 3, index 7, so 90 percent remains; for a goalkeeper they
    // count as 4.5, index 5, and leave 70. The clamp keeps very young and very old players inside
    // the table.
    const int32_t index = std::clamp(int32_t(10.0f - years_past), 0, 19);
    return float(AGE_PERCENTAGES[index]) * 0.01f;
}

// Whether the club's division lets the value rest on the player's rating
// rather than on the club's standing.
bool counts_as_league_of_standing(const PLAYER& player, const PLAYER_VALUATION_CLUB& club,
    const PLAYER_VALUATION_CLUB* own_club)
{
    if (!club.has_division())
        return true;
    if (club.get_division_standing() <= 0)
        return false;
    // A loan from a bigger club whose own division has no standing.
    return !(player.has_loan_contract() && own_club && own_club->get_reputation() > club.get_reputation()
        && own_club->has_division() && own_club->get_division_standing() <= 0);
}

float standing_ratio(const PLAYER_VALUATION_CLUB& club)
{
    if (!club.has_nation())
        return 1.0f;
    const int8_t grade = club.get_nation_grade();
    // The divisor: a larger one means a weaker standing. Being in a division moves the grade
    // halfway towards 1, so 3 becomes 2; semi-professional and amateur clubs then multiply it.
    float n = grade >= 1 && grade <= 3 ? float(grade) : 3.0f;
    const bool division = club.has_division();
    if (division)
        n = (n + 1.0f) * 0.5f;
    if (club.get_professional_status() == CLUB::SEMI_PROFESSIONAL)
        n *= 2.0f;
    else if (club.get_professional_status() == CLUB::AMATEUR)
        n *= 7.5f;
    const float level = division ? float(club.get_division_reputation()) : float(club.get_nation_league_standard());
    // A professional club of reputation 6000 in a division of reputation 20, with divisor 2, gets
    // (6000 + 10000) / 2000 = 8. As an amateur club it has divisor 15 and gets about 1.07.
    return (float(club.get_reputation()) + level * level * 25.0f) / (n * 1000.0f);
}

float club_share(const PLAYER& player, const PLAYER_VALUATION_CLUB& club, const PLAYER_VALUATION_CLUB* own_club,
    float ratio, bool of_standing, int32_t judged_ability)
{
    // The share is 1 at a ratio of 20 and falls with the square of the distance on either side: 8
    // gives 0.424, and 5 gives the minimum of 0.1.
    float q = std::clamp(1.0f - (20.0f - ratio) * (20.0f - ratio) * 0.2f * 0.02f, 0.1f, 1.1f);
    if (!of_standing) {
        // Where the division has no standing, the player's judged ability sets a lower limit for
        // the share, one ten-thousandth per point: 6000 gives at least 0.6, and 8000 or more gives
        // 0.8.
        q = std::max(q, float(std::min(judged_ability, 8000)) * 0.0001f);
    } else if (own_club && own_club->has_division() && own_club->get_division_reputation() > 8) {
        // The limit also depends on the division he comes from: reputation 12 gives a ceiling of
        // 4000, so his ability can secure a share of at most 0.4.
        const int32_t ceiling = (own_club->get_division_reputation() - 4) * 500;
        q = std::max(q, float(std::min(ceiling, judged_ability)) * 0.0001f);
    }
    const CLUB* record = club.get_club();
    q += float(player.get_favourite_club_level(record)) * 0.0025f;
    q -= float(player.get_disliked_club_level(record)) * 0.0025f;
    q += float(club.get_favourite_staff_level(player)) * 0.0025f;
    q -= float(club.get_disliked_staff_level(player)) * 0.0025f;
    // Takes off a quarter, but no more than half of the share: 0.8 becomes 0.55 and 0.4 becomes
    // 0.2.
    if (of_standing)
        q = std::max(q / 2.0f, q - 0.25f);
    return q;
}

float value_floor(const PLAYER_VALUATION_CLUB* club, float ratio)
{
    // The ratio is 1 in both of these cases, so the floor is 1000.
    if (!club || !club->has_nation())
        return ratio * 1000.0f;
    if (is_in_group(GROUP_A_NATIONS, club->get_nation_id()))
        return ratio * 500.0f;
    if (club->get_professional_status() == CLUB::PROFESSIONAL)
        return ratio * 5000.0f;
    return ratio * 1000.0f;
}

// Above a threshold only a share of the value counts.
float above(float value, float threshold, float share, float base)
{
    // The base is what the threshold itself contributes. With threshold and base 750000 and share
    // 0.8, a value of 1000000 becomes 950000.
    return value > threshold ? (value - threshold) * share + base : value;
}

} // namespace

float player_value_age_factor(int32_t age, int32_t peak_age)
{
    // Full worth holds from 16 years before the peak up to the peak. After it the loss grows with
    // the square of the years: 3 years past leave 0.75 and 6 leave 0. Later ages go negative,
    // which form_factor lifts to 0.01.
    const int32_t years_to_peak = peak_age - age;
    const float x = years_to_peak > 5 ? 8.0f - 0.5f * float(years_to_peak) : float(years_to_peak);
    return x < 0.0f ? 1.0f - x * x / 36.0f : 1.0f;
}

float apply_player_value_nation_rules(float value, int32_t nation, int32_t club_first_figure)
{
    if (nation == 788) {
        // The share climbs from 0.3 to 0.9 as the value nears 6000000, where it meets the flat
        // rate: 3000000 keeps 0.6 and becomes 1800000.
        if (value < 6000000.0f)
            return std::max(5000.0f, value * (0.3f + 0.6f * value / 6000000.0f));
        return value * 0.9f;
    }
    if (nation == 379)
        return above(value, 750000.0f, 0.8f, 750000.0f);
    if (nation == 769)
        return value * 0.8f;
    // Here and in the groups below, the threshold is compared with the value already scaled down:
    // 400000 is halved to 200000, then becomes 100000 * 0.2 + 50000 = 70000.
    if (nation == 758)
        return above(value * 0.5f, 100000.0f, 0.2f, 50000.0f);
    if (is_in_group(GROUP_A_NATIONS, nation))
        return above(value * 0.5f, 50000.0f, 0.1f, 25000.0f);
    if (is_in_group(GROUP_B_NATIONS, nation))
        return above(value * 0.65f, 750000.0f, 0.25f, 375000.0f);
    if (nation == 793 && club_first_figure < 30000)
        return above(value * 0.65f, 750000.0f, 0.25f, 750000.0f);
    return value;
}

bool has_natural_position(const PLAYER& player, int8_t position)
{
    int8_t rating = 0;
    switch (position) {
    case NATURAL_GOALKEEPER: rating = player.get_goalkeeper_rating(); break;
    case NATURAL_SWEEPER: rating = player.get_sweeper_rating(); break;
    case NATURAL_DEFENDER: rating = player.get_defender_rating(); break;
    case NATURAL_DEFENSIVE_MIDFIELDER: rating = player.get_defensive_midfielder_rating(); break;
    case NATURAL_MIDFIELDER: rating = player.get_midfielder_rating(); break;
    case NATURAL_ATTACKING_MIDFIELDER: rating = player.get_attacking_midfielder_rating(); break;
    case NATURAL_ATTACKER: rating = player.get_attacker_rating(); break;
    default: return false;
    }
    return rating >= NATURAL_POSITION_RATING;
}

TQ_SHORT_DATE& first_of_july_this_year(TQ_SHORT_DATE& out)
{
    // Months count from 0 here. Without a database the year is 1900; otherwise it is the current
    // year, even when the first of July has already passed.
    constexpr int32_t JULY = 6;
    const DATABASE* database = get_database();
    const int32_t year = database ? database->get_current_date().get_year() : 1900;
    out = TQ_SHORT_DATE(1, JULY, year, 0);
    return out;
}

int16_t player_value_ability_figure(const PLAYER& player)
{
    // Each quotient is cut to a whole number before adding: world reputation 7500, potential 150
    // and ability 120 give 100 + 25 + 40 = 165. This is the scale that club_rating multiplies by
    // 50.
    return int16_t(player.get_world_reputation() / 75 + player.get_potential_ability() / 6
        + player.get_current_ability() / 3);
}

int32_t calculate_player_value(const PLAYER& player, const PLAYER_VALUATION_CLUB* club,
    const PLAYER_VALUATION_CLUB* own_club, const PLAYER_VALUATION_CONTRACT& contract, bool value_without_contract,
    int16_t ability_figure)
{
    const int8_t financial_state = club ? club->get_financial_state() : 0;
    const POSITION_BASE base = position_base(player);
    const bool goalkeeper = has_natural_position(player, NATURAL_GOALKEEPER);
    const int32_t age = player.get_age(nullptr);
    const float factor = form_factor(player, age, base.peak_age, goalkeeper);

    // Without a club nobody judges him, so his current reputation serves as the rating.
    int32_t judged_ability = player.get_current_reputation();
    int32_t rating = player.get_current_reputation();
    if (club)
        rating = club_rating(player, *club, age, factor, ability_figure, judged_ability);
    rating = apply_world_reputation(rating, player.get_world_reputation(), age, base.peak_age);
    if (club)
        rating = apply_financial_state(rating, financial_state, club->get_reputation());
    // Halves what lies above 9000 before the cube magnifies it: 11000 becomes 10000.
    if (rating > 9000)
        rating = 9000 + (rating - 9000) / 2;

    // Computed in double because the cube outgrows 32 bits. A rating of 10000 gives exactly the
    // base value, and 5000 an eighth of it: 2000000 for an attacker.
    const double cube = double(rating) * double(rating) * double(rating);
    float value = float(std::trunc(cube * double(base.base_value) * 1e-12));
    value *= age_share(player, age, base.peak_age, goalkeeper);

    const float ratio = club ? standing_ratio(*club) : 1.0f;
    if (club) {
        const bool of_standing = counts_as_league_of_standing(player, *club, own_club);
        value *= club_share(player, *club, own_club, ratio, of_standing, judged_ability);
        // Below a ratio of 16 the club's standing caps the price: reputation 6000 at ratio 8
        // allows 6240000.
        if (ratio < 16.0f)
            value = std::min(value, float(club->get_reputation()) * ratio * 130.0f);
    }
    // The floor comes after the cap and so wins over it, but the nation rules below may still take
    // the value under the floor.
    value = std::max(value, value_floor(club, ratio));
    if (value != 0.0f && club && club->has_nation())
        value = apply_player_value_nation_rules(value, club->get_nation_id(), club->get_first_figure());

    if (!value_without_contract && !contract.exists)
        return 0;
    // A release clause can only lower the price: its fee is returned when it is below the value,
    // even if the caller asked for a value without contract.
    if (contract.exists && contract.has_release_clause && float(contract.release_clause_fee) < value)
        return contract.release_clause_fee;
    return int32_t(value);
}

// The player's club contract (his current contract) and the cheapest of
// its release clauses.
static PLAYER_VALUATION_CONTRACT club_contract_of(const PLAYER& player)
{
    PLAYER_VALUATION_CONTRACT contract;
    const CONTRACT* held = player.get_current_contract();
    contract.exists = held != nullptr;
    // Without a contract or a clause, the release fields keep their initial values.
    if (const CONTRACT_CLAUSE* clause = held ? held->find_lowest_value_clause() : nullptr) {
        contract.has_release_clause = true;
        contract.release_clause_fee = clause->clause_value;
    }
    return contract;
}

// Wraps the club records for the calculation above. A CLUB_VALUATION needs a real club, so each
// mix of present and missing clubs has its own branch, and the wrappers live on the stack until
// the call returns.
int32_t calculate_player_value(const PLAYER& player, const CLUB* club, bool value_without_contract,
    int16_t ability_figure)
{
    const CLUB* own = player.get_club();
    if (club && own) {
        const CLUB_VALUATION valuing(*club);
        const CLUB_VALUATION own_valuation(*own);
        return calculate_player_value(player, &valuing, &own_valuation, club_contract_of(player),
            value_without_contract, ability_figure);
    }
    if (club) {
        const CLUB_VALUATION valuing(*club);
        return calculate_player_value(player, &valuing, nullptr, club_contract_of(player), value_without_contract,
            ability_figure);
    }
    if (own) {
        const CLUB_VALUATION own_valuation(*own);
        return calculate_player_value(player, nullptr, &own_valuation, club_contract_of(player),
            value_without_contract, ability_figure);
    }
    return calculate_player_value(player, nullptr, nullptr, club_contract_of(player), value_without_contract,
        ability_figure);
}
