/*
 * Weighs another contract against a demanded full contract, and fills a full contract with the
 * terms a person would ask for by default. Both jobs go through CONTRACT_TERMS_CONTEXT, which
 * holds the person, his value to the club, a wage to base bonuses on and his place in the person
 * table. The comparison adds one rating for each term, in units of weekly wage where a negative
 * figure is a shortfall, and collects bits for the serious ones. The generation sets the job, lets
 * the base generator settle wage and squad status, and only then builds the context, because the
 * term defaults depend on both.
 */
#include "database/code/rules/full_contract_terms.h"

#include "database/code/rules/contract_terms.h"
#include "database/code/rules/full_contract.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/nation_rules.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/clubs/team.h"

#include <algorithm>
#include <climits>

namespace {

// x computed in double precision, truncated toward zero (kept within
// 32 bits, where a wild stored amount would otherwise overflow).
int32_t trunc_of(double value)
{
    // Clamping comes before the cast because converting a double outside the range of int32_t is
    // undefined. Both limits are exact as doubles.
    return int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

int32_t clamped(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t fraction_of(int32_t wage, double factor)
{
    // The fraction is cut toward zero, so a loss is never rounded up: 1005 * -0.1 is -100.5 and
    // gives -100.
    return trunc_of(double(wage) * factor);
}

bool rating_at_least_15(int32_t rating)
{
    return rating >= 15;
}

int32_t age_of(const PERSON* person)
{
    return person->get_age(nullptr);
}

// A staff member whose own job byte also marks him as a player stays out
// of the fee clauses.
bool is_playing_non_player(const PERSON* person)
{
    return person->is_non_player() && (person->get_club_job() & 1) != 0;
}

// The weight a bonus of a scoring part is rated with, by the first role the
// player is rated at least 15 for, in this order; `other_role` for none.
struct ROLE_FACTORS {
    // Callers fill these by position, as in { 0.5, 0.3, 0.2, 0.0, 0.03 }, so reordering the
    // members would silently swap the weights.
    double attacker;
    double attacking_midfielder;
    double midfielder;
    double goalkeeper;
    double other_role;
};

// The difference between the other bonus and the contract's, weighed by
// the player's role; 0 without a player.
int32_t rate_bonus_by_role(const PLAYER* player, int32_t bonus, int32_t other, const ROLE_FACTORS& factors)
{
    // The player pointer comes from the context and is null for anyone who is not an actual
    // player.
    if (!player)
        return 0;
    double factor = factors.other_role;
    // The first match decides, so a player good both in attack and in midfield is weighed as an
    // attacker.
    if (rating_at_least_15(player->get_attacker_rating()))
        factor = factors.attacker;
    else if (rating_at_least_15(player->get_attacking_midfielder_rating()))
        factor = factors.attacking_midfielder;
    else if (rating_at_least_15(player->get_midfielder_rating()))
        factor = factors.midfielder;
    else if (rating_at_least_15(player->get_goalkeeper_rating()))
        factor = factors.goalkeeper;
    // For an attacker with a weight of 0.5, an offer of 600 against a demand of 1000 rates (600 -
    // 1000) * 0.5 = -200. Subtracting as doubles keeps extreme amounts from overflowing.
    return trunc_of((double(other) - double(bonus)) * factor);
}

} // namespace

// [SECTION] The calculation context

CONTRACT_TERMS_CONTEXT::CONTRACT_TERMS_CONTEXT(const PERSON* person, int32_t value_to_club, int32_t basis)
    : wage_basis(basis)
{
    // Without a person, only the wage basis is set; the value passed in is dropped as well.
    if (!person)
        return;
    PERSON* mutable_person = const_cast<PERSON*>(person);
    actual_person = mutable_person->as_actual_person() ? person : nullptr;
    // Set for an actual player alone. The rating methods use this pointer as their test for
    // whether player terms count at all.
    actual_player = mutable_person->as_actual_player() ? person->as_player() : nullptr;
    const DATABASE* database = get_database();
    const int32_t count = database && database->get_person_table() ? database->get_person_table()->get_count() : 0;
    // The person's position in the table as a share: index 2500 of 10000 gives 0.25. It varies the
    // bonuses from person to person while giving the same one the same result while the table
    // stays as it is.
    index_ratio = count > 0 ? double(person->get_table_index()) / double(count) : 0.0;
    player_value = value_to_club;
}

void CONTRACT_TERMS_CONTEXT::set_basis(int32_t basis, double ratio)
{
    wage_basis = basis;
    index_ratio = ratio;
}

const PERSON* CONTRACT_TERMS_CONTEXT::asking_person() const
{
    // Can be null when the person is neither. Where actual_player has been checked first the
    // result is not null, and some methods rely on that.
    return actual_person ? actual_person : actual_player;
}

int32_t default_goal_bonus(int32_t wage_basis, double index_ratio, int32_t attacker_rating)
{
    if (!rating_at_least_15(attacker_rating))
        return 0;
    // A basis of 2000 and a ratio of 0.5 give 50 + 25 + 100 = 175. The basis is divided by 20 as
    // an integer before it is widened.
    const int32_t bonus
        = trunc_of(double(wage_basis) * index_ratio * 0.05 + 25.0 + double(wage_basis / 20));
    // The flat 25 weighs heavily on small wages, so the bonus is held to a tenth of the basis:
    // with 400 and a ratio of 0.5 the sum is 55 and the result 40.
    return std::min(std::min(bonus, wage_basis / 10), 5000);
}

int32_t default_assist_bonus(int32_t wage_basis, double index_ratio)
{
    // Half the rates of the goal bonus, but the same flat 25. With a basis of 4000 and a ratio of
    // 0.5 the sum is 50 + 25 + 100 = 175, below the cap of 200. Clean-sheet bonuses use this
    // formula too.
    const int32_t bonus
        = trunc_of(double(wage_basis) * index_ratio * 0.025 + 25.0 + double(wage_basis / 40));
    return std::min(std::min(bonus, wage_basis / 20), 5000);
}

// [SECTION] Term ratings

int32_t CONTRACT_TERMS_CONTEXT::rate_job(const FULL_CONTRACT& contract, uint8_t other_job) const
{
    // A different job never rates above zero; the only question is how much it costs.
    if (other_job == contract.job)
        return 0;
    // Moving between two player jobs is a small matter, and half as costly after the age of 30. A
    // change to or from any other job costs half the wage.
    if (job_is_player(contract.job) && job_is_player(other_job)) {
        if (actual_player && age_of(actual_player) > 30)
            return fraction_of(contract.weekly_wage, -0.05);
        return fraction_of(contract.weekly_wage, -0.1);
    }
    return fraction_of(contract.weekly_wage, -0.5);
}

int32_t CONTRACT_TERMS_CONTEXT::rate_squad_status(const FULL_CONTRACT& contract, uint8_t other_status) const
{
    // The codes are compared as they stand, without the reordering that compare_squad_status
    // applies.
    const int8_t own = int8_t(contract.squad_status);
    const int8_t other = int8_t(other_status);
    if (!actual_player || other == own)
        return 0;
    // A lower code is the better status. It earns a twentieth of the wage with an ambition above
    // 15, and nothing otherwise.
    if (other < own) {
        return asking_person()->get_ambition() > 15 ? fraction_of(contract.weekly_wage, 0.05) : 0;
    }
    // By the own status 1 to 6: the factor when the other status is the
    // next one, and when it is further on.
    struct STEP_FACTORS {
        double one_step;
        double further;
    };
    // Indexed by the own status minus one. With own status 4, an offer of 5 costs a tenth of the
    // wage and an offer of 6 a quarter.
    static constexpr STEP_FACTORS BY_OWN_STATUS[] = { { -0.25, -0.4 }, { -0.25, -0.4 }, { -0.25, -0.4 },
        { -0.1, -0.25 }, { -0.25, -0.5 }, { -0.5, -0.5 } };
    // Used when the own status lies outside 1 to 6, where the table has no row.
    double factor = -0.4;
    if (own >= 1 && own <= 6) {
        const STEP_FACTORS& step = BY_OWN_STATUS[own - 1];
        factor = other == own + 1 ? step.one_step : step.further;
    }
    return fraction_of(contract.weekly_wage, factor);
}

int32_t CONTRACT_TERMS_CONTEXT::rate_employment(
    const FULL_CONTRACT& contract, bool other_full_time, int32_t other_weekly_wage) const
{
    const bool own_full_time = contract.employment == 1;
    if (own_full_time == other_full_time)
        return 0;
    // Full time where part time was asked does no harm from a wage of 150 up. Below that the gap
    // to 150 is the cost, so an offer of 120 rates -30.
    if (other_full_time)
        return other_weekly_wage < 150 ? clamped(int64_t(other_weekly_wage) - 150) : 0;
    // Part time where full time was asked costs twice the demanded wage, more than even a matching
    // wage could make up. The product is formed in 64 bits so that it cannot overflow.
    return clamped(-2 * int64_t(contract.weekly_wage));
}

int32_t CONTRACT_TERMS_CONTEXT::rate_appearance_bonus(const FULL_CONTRACT& contract, int32_t other) const
{
    if (!actual_player)
        return 0;
    const double difference = double(other) - double(contract.appearance_bonus);
    // The bonus matters to squad statuses 4 to 6 alone. At status 5, an offer of 100 against 200
    // asked rates -50; at status 4 it rates -80.
    switch (contract.squad_status) {
    case 5:
    case 6:
        return trunc_of(difference * 0.5);
    case 4:
        return trunc_of(difference * 0.8);
    default:
        return 0;
    }
}

int32_t CONTRACT_TERMS_CONTEXT::rate_goal_bonus(const FULL_CONTRACT& contract, int32_t other) const
{
    // The weights go in the member order of ROLE_FACTORS. A goalkeeper who reaches 15 in no
    // earlier role ignores this bonus.
    return rate_bonus_by_role(actual_player, contract.goal_bonus, other, { 0.5, 0.3, 0.2, 0.0, 0.03 });
}

int32_t CONTRACT_TERMS_CONTEXT::rate_assist_bonus(const FULL_CONTRACT& contract, int32_t other) const
{
    return rate_bonus_by_role(actual_player, contract.assist_bonus, other, { 0.5, 0.4, 0.3, 0.0, 0.1 });
}

int32_t CONTRACT_TERMS_CONTEXT::rate_clean_sheet_bonus(const FULL_CONTRACT& contract, int32_t other) const
{
    const PLAYER* player = actual_player;
    if (!player)
        return 0;
    // Anyone below 15 as a goalkeeper gets a weight of zero, so a clean-sheet bonus neither helps
    // nor hurts an offer to him.
    const double factor = rating_at_least_15(player->get_goalkeeper_rating()) ? 0.3 : 0.0;
    return trunc_of((double(other) - double(contract.clean_sheet_bonus)) * factor);
}

// The lump sum spread over the contract's weeks; 0 for a contract of no
// length.
static int32_t lump_sum_per_week(int32_t lump_sum, const CONTRACT& contract)
{
    // The span runs from start to end, so both dates must be set for the figure to mean anything.
    const int32_t days = contract.get_end_date().approx_days_between(contract.get_start_date());
    // Guards the division below; such a contract's lump sum then counts for nothing in the
    // comparison.
    if (days == 0)
        return 0;
    // A sum of 52000 over 364 days, which is 52 weeks, comes to about 1000 a week.
    return trunc_of(double(lump_sum) / (double(days) * (1.0 / 7.0)));
}

int32_t CONTRACT_TERMS_CONTEXT::rate_lump_sum(const FULL_CONTRACT& contract, const CONTRACT& other) const
{
    if (!actual_player)
        return 0;
    // Each sum is spread over its own contract's length, so the same amount rates lower when the
    // other contract runs longer.
    return clamped(
        int64_t(lump_sum_per_week(other.get_extra_amount(), other)) - lump_sum_per_week(contract.lump_sum, contract));
}

int32_t CONTRACT_TERMS_CONTEXT::rate_clause_type_0(const FULL_CONTRACT& contract, const CONTRACT& other) const
{
    const PERSON* person = actual_person;
    // The clause counts for players aged 19 or more; those who also hold a playing non-player job
    // are left out.
    if (!actual_player || !person || is_playing_non_player(person) || age_of(person) < 19)
        return 0;
    const CONTRACT_CLAUSE* own = contract.find_clause(0);
    const CONTRACT_CLAUSE* theirs = other.find_clause(0);
    if (!own && !theirs)
        return 0;
    // An offer that has the clause unasked is welcome and earns a tenth of the wage.
    if (!own)
        return fraction_of(contract.weekly_wage, 0.1);
    if (!theirs)
        return fraction_of(contract.weekly_wage, own->clause_value < 500000 ? -0.1 : -0.25);
    // For this type a lower figure in the offer is the better one. The subtraction is done in 64
    // bits because two extreme values could overflow 32.
    const int64_t difference = int64_t(own->clause_value) - int64_t(theirs->clause_value);
    if (difference > 0)
        return fraction_of(contract.weekly_wage, 0.1);
    // A figure up to 500 above the demand passes as equal.
    if (difference >= -500)
        return 0;
    // From here the offer's figure is too high. With 1000000 asked and 1400000 offered the excess
    // is 400000, which costs a fifth of the wage.
    const int64_t excess = -difference;
    if (excess < 100000)
        return fraction_of(contract.weekly_wage, -0.1);
    if (excess < 1000000)
        return fraction_of(contract.weekly_wage, -0.2);
    return fraction_of(contract.weekly_wage, -0.25);
}

bool CONTRACT_TERMS_CONTEXT::club_clause_applies(const CONTRACT& contract) const
{
    const TEAM_CONTAINER* container = contract.get_team_container();
    // actual_player is tested first because asking_person may be null without it. The demanded
    // contract's container decides whether a club is involved; the other contract's is not looked
    // at.
    return actual_player && container && container->is_club() && !is_playing_non_player(asking_person());
}

int32_t CONTRACT_TERMS_CONTEXT::rate_clause_type_1(const FULL_CONTRACT& contract, const CONTRACT& other) const
{
    if (!club_clause_applies(contract))
        return 0;
    const CONTRACT_CLAUSE* own = contract.find_clause(1);
    const CONTRACT_CLAUSE* theirs = other.find_clause(1);
    if (!own && !theirs)
        return 0;
    // A clause that was not asked for counts as a gain, worth twice as much when its figure is
    // below a million.
    if (!own)
        return fraction_of(contract.weekly_wage, theirs->clause_value < 1000000 ? 0.05 : 0.025);
    if (!theirs)
        return fraction_of(contract.weekly_wage, own->clause_value < 1000000 ? -0.1 : -0.2);
    // For this type a higher figure in the offer is the better one, the reverse of type 0.
    const int64_t difference = int64_t(own->clause_value) - int64_t(theirs->clause_value);
    if (difference < 0)
        return fraction_of(contract.weekly_wage, 0.025);
    // The bands run from the largest shortfall down, so the order must stay. With 1000000 asked,
    // an offer of 700000 costs 0.15 of the wage, 850000 costs 0.05, and 960000 costs nothing.
    if (difference > trunc_of(double(own->clause_value) * 0.25))
        return fraction_of(contract.weekly_wage, -0.15);
    if (difference > trunc_of(double(own->clause_value) * 0.1))
        return fraction_of(contract.weekly_wage, -0.05);
    if (difference > trunc_of(double(own->clause_value) * 0.05))
        return fraction_of(contract.weekly_wage, -0.025);
    return 0;
}

int32_t CONTRACT_TERMS_CONTEXT::rate_clause_type_2(const FULL_CONTRACT& contract, const CONTRACT& other) const
{
    if (!club_clause_applies(contract))
        return 0;
    const CONTRACT_CLAUSE* own = contract.find_clause(2);
    const CONTRACT_CLAUSE* theirs = other.find_clause(2);
    if (!own && !theirs)
        return 0;
    if (!own)
        return fraction_of(contract.weekly_wage, 0.05);
    if (!theirs) {
        // Leaving the clause out costs more the larger the figure asked for: 0.2 of the wage below
        // 500000, then 0.3, and 0.4 from 2500000.
        if (own->clause_value < 500000)
            return fraction_of(contract.weekly_wage, -0.2);
        return fraction_of(contract.weekly_wage, own->clause_value < 2500000 ? -0.3 : -0.4);
    }
    const int64_t difference = int64_t(own->clause_value) - int64_t(theirs->clause_value);
    if (difference < 500000)
        return fraction_of(contract.weekly_wage, -0.05);
    return fraction_of(contract.weekly_wage, own->clause_value < 2500000 ? -0.1 : -0.2);
}

static bool status_flag_is_1_or_2(uint8_t flag)
{
    return flag == 1 || flag == 2;
}

int32_t CONTRACT_TERMS_CONTEXT::rate_clause_type_3(const FULL_CONTRACT& contract, const CONTRACT& other) const
{
    if (!actual_player)
        return 0;
    const CONTRACT_CLAUSE* own = contract.find_clause(3);
    const CONTRACT_CLAUSE* theirs = other.find_clause(3);
    if (!own && !theirs)
        return 0;
    // Whether an unasked clause is good or bad depends on the offer's own status flag: with 1 or 2
    // it counts slightly against the offer, otherwise slightly for it.
    if (!own)
        return fraction_of(contract.weekly_wage, status_flag_is_1_or_2(other.get_status_flag()) ? -0.025 : 0.025);
    if (theirs) {
        // Falling short of the figure costs twice what exceeding it earns.
        if (own->clause_value > theirs->clause_value)
            return fraction_of(contract.weekly_wage, -0.05);
        if (own->clause_value < theirs->clause_value)
            return fraction_of(contract.weekly_wage, 0.025);
        return 0;
    }
    // Only the demand has the clause. The cost follows the demanded contract's own status flag,
    // from nothing for 1 and 2 up to a tenth of the wage for values not listed.
    switch (contract.status_flag) {
    case 1:
    case 2:
        return 0;
    case 4:
        return fraction_of(contract.weekly_wage, -0.025);
    case 8:
        return fraction_of(contract.weekly_wage, -0.05);
    case 16:
        return fraction_of(contract.weekly_wage, -0.075);
    default:
        return fraction_of(contract.weekly_wage, -0.1);
    }
}

// Types 4 and 5 are rated in the other contract's weekly wage; type 5
// costs nothing when only this contract has it.
static int32_t rate_wage_clause(const FULL_CONTRACT& own_contract, const CONTRACT& other, int8_t clause_type,
    bool rate_own_alone)
{
    const int32_t other_wage = other.weekly_wage;
    const CONTRACT_CLAUSE* own = own_contract.find_clause(clause_type);
    const CONTRACT_CLAUSE* theirs = other.find_clause(clause_type);
    if (!own && !theirs)
        return 0;
    if (!own)
        return fraction_of(other_wage, status_flag_is_1_or_2(other.get_status_flag()) ? -0.025 : 0.025);
    if (theirs) {
        // A smaller figure in the offer costs half its weekly wage, while a larger one earns a
        // quarter.
        if (own->clause_value > theirs->clause_value)
            return fraction_of(other_wage, -0.5);
        if (own->clause_value < theirs->clause_value)
            return fraction_of(other_wage, 0.25);
        return 0;
    }
    // Type 5 ends here with no cost; type 4 goes on to a cost set by the demanded contract's
    // status flag.
    if (!rate_own_alone)
        return 0;
    switch (own_contract.status_flag) {
    case 1:
    case 2:
        return 0;
    case 4:
        return fraction_of(other_wage, -0.025);
    case 8:
        return fraction_of(other_wage, -0.5);
    case 16:
        return fraction_of(other_wage, -0.075);
    default:
        return fraction_of(other_wage, -0.1);
    }
}

int32_t CONTRACT_TERMS_CONTEXT::rate_clause_type_4(const FULL_CONTRACT& contract, const CONTRACT& other) const
{
    return actual_player ? rate_wage_clause(contract, other, 4, /*rate_own_alone=*/true) : 0;
}

int32_t CONTRACT_TERMS_CONTEXT::rate_clause_type_5(const FULL_CONTRACT& contract, const CONTRACT& other) const
{
    return actual_player ? rate_wage_clause(contract, other, 5, /*rate_own_alone=*/false) : 0;
}

int32_t CONTRACT_TERMS_CONTEXT::rate_clause_type_6(const FULL_CONTRACT& contract, const CONTRACT& other) const
{
    const bool own = contract.find_clause(6) != nullptr;
    const bool theirs = other.find_clause(6) != nullptr;
    // This clause concerns non-players, so a person without that side rates zero whatever the
    // contracts hold.
    if ((!own && !theirs) || !actual_person || !actual_person->as_non_player())
        return 0;
    if (own && theirs)
        return 0;
    // Its presence alone is weighed, never its value.
    return fraction_of(contract.weekly_wage, own ? -0.4 : 0.4);
}

// [SECTION] The comparison

int32_t compare_full_terms(const FULL_CONTRACT& demanded, const PERSON* person, const CONTRACT* other,
    int32_t* reasons, int32_t* zero)
{
    // Both outputs are optional and are cleared before the early return, so a caller without
    // another contract still reads zeros.
    if (reasons)
        *reasons = 0;
    if (zero)
        *zero = 0;
    // A small shortfall (t0, a tenth of the wage) counts as agreement; a
    // term falling short by more than the threshold is a reason.
    const int32_t t0 = trunc_of(double(-demanded.weekly_wage) * double(0.1f));
    // The least shortfall that counts as a reason, which keeps small wages from raising one over
    // trifles. A wage of 200 has a tenth of 20 but a threshold of -50; a wage of 40000 stops at
    // -2500 instead of -4000.
    const int32_t upper = demanded.weekly_wage < 150 ? -20 : demanded.weekly_wage < 300 ? -50 : -100;
    const int32_t threshold = std::clamp(t0, -2500, upper);
    // The value is 0 and no wage basis is given because the ratings use neither; those serve the
    // defaults.
    const CONTRACT_TERMS_CONTEXT terms(person, 0);
    if (!other)
        return 0;

    // Summed in 64 bits, since several ratings near the 32-bit limits could overflow before the
    // final clamp.
    int64_t total = 0;
    int32_t bits = 0;
    // Each rating enters the total, even where the bit is 0; such a term can lower the result
    // without being named as a reason.
    const auto add = [&](int64_t rating, int32_t bit) {
        total += rating;
        if (bit && rating < threshold)
            bits |= bit;
    };
    add(terms.rate_job(demanded, other->get_job()), 0x1);
    // The wage gap counts in full, one for one, which sets the scale for the other terms.
    add(int64_t(other->weekly_wage) - demanded.weekly_wage, 0x2);
    add(terms.rate_squad_status(demanded, other->squad_status), 0x4);
    add(0, 0x8);
    add(terms.rate_appearance_bonus(demanded, other->get_bonus_abo()), 0x10);
    add(terms.rate_goal_bonus(demanded, other->get_bonus_gbo()), 0x20);
    add(terms.rate_assist_bonus(demanded, other->get_bonus_asb()), 0x40);
    add(terms.rate_clean_sheet_bonus(demanded, other->get_bonus_csb()), 0x80);
    add(terms.rate_lump_sum(demanded, *other), 0x100);
    const int32_t employment_rating = terms.rate_employment(demanded, other->is_full_time(), other->weekly_wage);
    add(employment_rating, 0);
    // Any employment mismatch that costs something is a reason, without regard to the threshold.
    // The bit tells which way it went: 0x4000 for full time offered against part time, 0x200 for
    // the reverse.
    if (employment_rating < 0)
        bits |= other->is_full_time() ? 0x4000 : 0x200;
    // Named as a reason only when the offer lacks the clause. One with a poorer figure lowers the
    // total without setting the bit; type 3 below works the same way.
    add(terms.rate_clause_type_0(demanded, *other), other->find_clause(0) ? 0 : 0x400);
    add(terms.rate_clause_type_1(demanded, *other), 0x800);
    add(terms.rate_clause_type_6(demanded, *other), 0x2000);
    add(terms.rate_clause_type_2(demanded, *other), 0x1000);
    add(terms.rate_clause_type_3(demanded, *other), other->find_clause(3) ? 0 : 0x10000);
    add(terms.rate_clause_type_4(demanded, *other), 0x20000);
    add(terms.rate_clause_type_5(demanded, *other), 0x40000);

    // When no term stands out, the wage bit is given, so after a comparison the reasons are never
    // zero, even for a good offer.
    if (reasons)
        *reasons = bits ? bits : 2;
    const int32_t result = int32_t(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    // With a demanded wage of 1000, a total of -60 becomes 0, while -100 is no longer above the
    // limit and is returned as it is.
    if (result < 0 && result > t0)
        return 0;
    return result;
}

// [SECTION] Term defaults

namespace {

// The competition whose clubs ask for no default clauses.
constexpr int32_t PLAIN_TERMS_COMPETITION_ID = 40;

const CLUB* container_club(const CONTRACT& contract)
{
    const TEAM_CONTAINER* container = contract.get_team_container();
    // The static_cast is valid only because is_club has been checked first.
    return container && container->is_club() ? static_cast<const CLUB*>(container) : nullptr;
}

} // namespace

void CONTRACT_TERMS_CONTEXT::default_employment(FULL_CONTRACT& contract, bool keep_decision) const
{
    const TEAM_CONTAINER* container = contract.get_team_container();
    // The tests run from the strongest to the weakest, and the first that applies decides. A wage
    // below 125 means part time whatever the employer.
    if (contract.weekly_wage < 125 || !container) {
        contract.employment = 0;
        return;
    }
    const TEAM* first = container->get_team_count() > 0 ? container->get_team(0) : nullptr;
    // A container whose first team belongs to no club, or that has no team, gives full time.
    if (!first || !first->get_club()) {
        contract.employment = 1;
        return;
    }
    // Stands before the wage test so that a boy under 17 without an end date stays part time even
    // on a high wage.
    if (contract.end_date.is_unset() && actual_player && age_of(actual_player) < 17) {
        contract.employment = 0;
        return;
    }
    if (wage_basis > 1000) {
        contract.employment = 1;
        return;
    }
    // The realistic terms pass true and keep an employment already decided; the value 4 is the one
    // that still gets worked out.
    if (keep_decision && contract.employment != 4)
        return;
    const TEAM* main_team = container->find_team_by_type(TEAM_TYPE_MAIN);
    const CLUB* club = main_team ? main_team->get_club() : nullptr;
    // What is left follows the club: full time at a professional one, part time otherwise or
    // without a main team's club.
    contract.employment = club && club->professional_status == CLUB::PROFESSIONAL ? 1 : 0;
}

void CONTRACT_TERMS_CONTEXT::default_appearance_bonus(FULL_CONTRACT& contract) const
{
    // Cleared first, so that each early return below means no bonus.
    contract.appearance_bonus = 0;
    const PERSON* person = asking_person();
    if (!actual_player || !person)
        return;
    double high = 0.0;
    double disloyal = 0.0;
    double other = 0.0;
    // Players further from the first team ask for a larger share for each match, and status 4 for
    // a smaller one. Other statuses ask for none.
    if (contract.squad_status == 5 || contract.squad_status == 6) {
        high = 0.5;
        disloyal = 0.25;
        other = 0.35;
    } else if (contract.squad_status == 4) {
        high = 0.15;
        disloyal = 0.05;
        other = 0.1;
    } else
        return;
    double factor = other;
    // Pressure or ambition above 10 wins over low loyalty. At status 5 and a wage of 1000 that
    // makes 500; a calm player with loyalty 5 asks for 250, and others for 350.
    if (person->get_pressure() > 10 || person->get_ambition() > 10)
        factor = high;
    else if (person->get_loyalty() < 6)
        factor = disloyal;
    contract.appearance_bonus = fraction_of(contract.weekly_wage, factor);
}

void CONTRACT_TERMS_CONTEXT::default_goal_bonus(FULL_CONTRACT& contract) const
{
    const PLAYER* player = actual_player;
    // The leading colons are needed: without them the name would find this member function instead
    // of the free one.
    contract.goal_bonus = player ? ::default_goal_bonus(wage_basis, index_ratio, player->get_attacker_rating()) : 0;
}

void CONTRACT_TERMS_CONTEXT::default_assist_bonus(FULL_CONTRACT& contract) const
{
    const PLAYER* player = actual_player;
    contract.assist_bonus = 0;
    // One rating of 15 in midfield, attacking midfield or attack is enough. A goalkeeper without
    // any gets no assist bonus.
    if (player
        && (rating_at_least_15(player->get_midfielder_rating())
            || rating_at_least_15(player->get_attacking_midfielder_rating())
            || rating_at_least_15(player->get_attacker_rating())))
        contract.assist_bonus = ::default_assist_bonus(wage_basis, index_ratio);
}

void CONTRACT_TERMS_CONTEXT::default_clean_sheet_bonus(FULL_CONTRACT& contract) const
{
    const PLAYER* player = actual_player;
    contract.clean_sheet_bonus = 0;
    if (player && rating_at_least_15(player->get_goalkeeper_rating()))
        contract.clean_sheet_bonus = ::default_assist_bonus(wage_basis, index_ratio);
}

void CONTRACT_TERMS_CONTEXT::default_lump_sum(FULL_CONTRACT& contract) const
{
    const PLAYER* player = actual_player;
    const PERSON* person = asking_person();
    if (!player || !person) {
        contract.lump_sum = 0;
        return;
    }
    // Matters when there is no club: the stored sum is then kept and merely raised to zero if
    // negative. With a club it is computed afresh below.
    if (contract.lump_sum < 0)
        contract.lump_sum = 0;
    const CLUB* club = container_club(contract);
    if (!club)
        return;
    // Each call works on the current sum and cuts the fraction, so the steps below multiply up and
    // their order affects the result.
    const auto scale = [&contract](double factor) { contract.lump_sum = trunc_of(double(contract.lump_sum) * factor); };
    // Above the knee only the given share of the excess counts.
    const auto soften = [&contract](int32_t knee, double share) {
        // With a knee of 50000 and a share of 0.25, a sum of 90000 becomes 40000 * 0.25 + 50000 =
        // 60000. The knee itself is left alone, so there is no jump.
        if (contract.lump_sum > knee)
            contract.lump_sum = trunc_of(double(contract.lump_sum - knee) * share + double(knee));
    };

    const int32_t club_reputation = club->get_reputation();
    const int32_t value = player_value;
    // The larger the club, the larger the share of the player's value: 3000000 gives 120000 below
    // a reputation of 1500 and 300000 from 4750 up.
    if (club_reputation < 1500)
        contract.lump_sum = value / 25;
    else if (club_reputation < 3000)
        contract.lump_sum = value / 20;
    else if (club_reputation < 4750)
        contract.lump_sum = value / 15;
    else
        contract.lump_sum = value / 10;

    int32_t age = age_of(person);
    // A goalkeeper is treated as three years younger in all the age tests that follow.
    if (rating_at_least_15(player->get_goalkeeper_rating()))
        age -= 3;
    const int32_t reputation = player->get_current_reputation();
    const CONTRACT* current = person->get_current_contract();
    if (player->get_world_reputation() > 4250 && age > 21 && current) {
        // Widened because five times a large stored wage might not fit 32 bits.
        const int64_t wage = current->weekly_wage;
        int64_t floor = 3 * wage;
        // A known player asks for several weeks' wages at least: five under 30 or on less than
        // 35000, four below 50000 and three above. At 32 on 40000 that is 160000.
        if (age < 30 || wage < 35000)
            floor = 5 * wage;
        else if (wage < 50000)
            floor = 4 * wage;
        if (contract.lump_sum < floor)
            contract.lump_sum = clamped(floor);
    }

    // Runs after the minimum above, so a less known player can still end below it. With a
    // reputation of 4000, a sum of 200000 is halved to 100000 and then softened to 62500.
    if (!current && reputation < 2750 && club_reputation < 4250) {
        scale(0.25);
        soften(5000, 0.1);
    } else if (reputation < 4250) {
        scale(0.5);
        soften(50000, 0.25);
    } else if (reputation < 5750) {
        scale(0.75);
        soften(100000, 0.25);
    }

    const NATION* nation = club->get_nation();
    if (nation && !is_contract_exception_nation(*nation))
        scale(0.5);

    const TEAM_CONTAINER* other_container = current ? current->get_team_container() : nullptr;
    const CLUB* other_club
        = other_container && other_container->is_club() ? static_cast<const CLUB*>(other_container) : nullptr;
    // Joining from elsewhere ends here. The loyalty and squad status steps further down are for a
    // player whose current contract is with this same club.
    if (other_club != club) {
        // A player without a current club keeps the sum as it stands.
        if (!other_club)
            return;
        // Both cuts can apply: from a small club in a nation with a low second factor an eighth of
        // the sum remains.
        if (other_club->get_reputation() < 4250)
            scale(0.5);
        const NATION* other_nation = other_club->get_nation();
        if (other_nation && other_nation->get_second_factor() < 12)
            scale(0.25);
        return;
    }

    const int32_t loyalty = person->get_loyalty();
    const int32_t pressure = person->get_pressure();
    // From here he is renewing with his own club. The very young and little known get nothing, and
    // the cases after that are tried in order, the first match deciding.
    if (age < 19 && reputation < 3750)
        contract.lump_sum = 0;
    else if (age < 21 && reputation < (loyalty + 85) * 50) {
        // Reached below the age of 21 when his reputation is under (loyalty + 85) * 50, which is
        // 4750 for a loyalty of 10. Loyal youngsters thus stay in this cheaper case for longer.
        if (reputation < 3250 && pressure < 15)
            scale(0.25);
        else if (pressure < 10)
            scale(0.35);
        else
            scale(0.5);
    } else if (reputation < 3500 && club_reputation < 4250)
        scale(0.4);
    else if (age >= 23 && age <= 31 && (reputation < 4250 || loyalty > 15))
        scale(0.75);
    else if (loyalty < 6 && age < 32)
        scale(1.05);
    else
        scale(0.9);

    // Only status 1 raises the sum; status 5 and beyond, like 0, leave a quarter.
    switch (contract.squad_status) {
    case 1: scale(1.1); break;
    case 2: scale(0.85); break;
    case 3: scale(0.75); break;
    case 4: scale(0.35); break;
    default: scale(0.25); break;
    }
    if (nation && nation->get_second_factor() < 12)
        scale(0.25);
}

void CONTRACT_TERMS_CONTEXT::default_clause_type_3(FULL_CONTRACT& contract) const
{
    const PLAYER* player = actual_player;
    const PERSON* person = asking_person();
    // A status flag of 1 or 2 or a wage above 35000 means that no such clause is asked for.
    if (!player || !person || contract.status_flag == 1 || contract.status_flag == 2
        || contract.weekly_wage > 35000)
        return;
    const int32_t pressure = person->get_pressure();
    const bool promising = pressure > 15 || player->get_potential_ability() > 140;
    // This starting value is all that counts after the age of 23; the age bands below replace it
    // for anyone younger.
    int32_t value
        = contract.squad_status == 1 && person->get_loyalty() < 10 && person->get_ambition() > 12 ? 10 : 0;
    const int32_t age = age_of(person);
    // With a pressure of 12 and a potential of 130, a player of 17 asks for 15 and one of 20 for
    // 10. Promising ones ask for 25 and 15.
    if (age < 18) {
        if (promising)
            value = 25;
        else if (pressure < 6)
            value = 5;
        else if (pressure >= 10)
            value = 15;
        else
            value = 10;
    } else if (age <= 23) {
        if (promising)
            value = 15;
        else if (pressure >= 6)
            value = 10;
        else
            value = 5;
    }
    // may_add_clause refuses a second type 3 clause, so generating the terms again does not pile
    // them up.
    if (value != 0 && contract.may_add_clause(3))
        contract.add_clause(3, value);
}

void CONTRACT_TERMS_CONTEXT::default_clause_type_6(FULL_CONTRACT& contract) const
{
    const PERSON* person = asking_person();
    // A second clause of the type would be counted twice in every rating.
    if (!person || contract.find_clause(6))
        return;
    PERSON* mutable_person = const_cast<PERSON*>(person);
    const int32_t age = age_of(person);
    bool wanted = false;
    if (const PLAYER* player = actual_player) {
        // The table index adds 0 to 9, a spread that is fixed for each place in the table. At 35
        // with 15, 14 and 16 and an index ending in 7 the sum is 87 - 28 = 59, above the 45
        // needed.
        const int32_t sum = age + person->get_professionalism() + person->get_ambition()
            + person->get_determination() + person->get_table_index() % 10 - 28;
        // The unique id lets about one in three qualify, and the same person always gets the same
        // answer from that test.
        wanted = age > 32 && player->get_current_reputation() > 3250 && person->get_unique_id() % 3 == 0 && sum > 45;
    }
    // A second way in for someone who is also a non-player: a coach or assistant manager over 32
    // with a good name, high ambition and at least 50 international appearances.
    if (!wanted && mutable_person->as_actual_non_player()) {
        const NON_PLAYER* non_player = mutable_person->as_non_player();
        const uint8_t club_job = person->get_club_job();
        wanted = non_player && age > 32 && non_player->get_current_reputation() > 3250
            && person->get_ambition() >= 15 && (job_is_coach(club_job) || job_is_assistant_manager(club_job))
            && person->get_international_apps() >= 50;
    }
    // The value is 0 because the rating looks at presence alone. No conflict test is needed: type
    // 6 conflicts just with itself, and that was ruled out at the start.
    if (wanted)
        contract.add_clause(6, 0);
}

// [SECTION] Generating the terms

namespace {

void generate_full_terms(FULL_CONTRACT& contract, PERSON* person, bool realistic)
{
    if (!person)
        return;
    TEAM_CONTAINER* container = contract.get_team_container();
    // Remembered now because the base generator may link the contract to a container later on.
    const bool had_container = container != nullptr;
    const TEAM_BASE* team = nullptr;
    if (container) {
        team = container->find_team_by_type(TEAM_TYPE_MAIN);
        // The stored job is replaced by the one he holds with this kind of employer. Only when no
        // container and no team is found does the old one stay.
        contract.job = container->is_club() ? person->get_club_job() : person->get_national_job();
    } else if ((team = person->get_club_team()) != nullptr)
        contract.job = person->get_club_job();
    else if ((team = person->get_national_team()) != nullptr)
        contract.job = person->get_national_job();
    const CLUB* club_of_team = nullptr;
    if (!had_container && team) {
        container = team->get_container();
        club_of_team = team->get_club();
    }

    int32_t player_value = 0;
    const PLAYER* player = person->as_actual_player() ? static_cast<const PERSON*>(person)->as_player() : nullptr;
    // The value feeds the lump sum alone. Without a club it stays 0.
    if (player && container && container->is_club())
        player_value = player->calculate_value(static_cast<const CLUB*>(container), /*value_without_contract=*/true,
            -1, 0);

    // The bonuses are reset, but the clauses and the lump sum are not; the clause defaults check
    // for what is already in the list.
    contract.spare_byte_1 = 0;
    contract.spare_word = 0;
    contract.appearance_bonus = 0;
    contract.goal_bonus = 0;
    contract.assist_bonus = 0;
    contract.clean_sheet_bonus = 0;
    if (realistic) {
        contract.spare_byte_2 = 0;
        contract.spare_byte_3 = 0;
        contract.percentage = 100;
        // Employment is left as stored up to this point because the base generator asks
        // is_full_time when it judges a low wage. The basic path sets it to 1 instead.
        generate_base_realistic_terms(contract, person);
    } else {
        contract.employment = 1;
        generate_base_basic_terms(contract, person);
    }

    const COMP* linked = club_of_team ? club_of_team->get_competition() : nullptr;
    const bool plain_terms_club = linked && linked->get_unique_id() == PLAIN_TERMS_COMPETITION_ID;

    // Must follow the base generator, since the wage is copied into the context as the basis for
    // bonuses. If that generator found no employer and returned early, the defaults still run on
    // the contract as it stands.
    const CONTRACT_TERMS_CONTEXT terms(person, player_value, contract.weekly_wage);
    // The realistic path keeps an employment already decided, and the basic one works it out anew.
    terms.default_employment(contract, realistic);
    terms.default_lump_sum(contract);
    terms.default_appearance_bonus(contract);
    terms.default_goal_bonus(contract);
    terms.default_assist_bonus(contract);
    terms.default_clean_sheet_bonus(contract);
    terms.default_clause_type_6(contract);
    // The release-fee and club clauses start from a fee estimate this
    // program does not make: a zero estimate adds no clause, so of the
    // clause defaults only the sell-on (type 3) one can add anything.
    if (!plain_terms_club)
        terms.default_clause_type_3(contract);
}

} // namespace

void generate_full_realistic_terms(FULL_CONTRACT& contract, PERSON* person)
{
    generate_full_terms(contract, person, /*realistic=*/true);
}

void generate_full_basic_terms(FULL_CONTRACT& contract, PERSON* person)
{
    generate_full_terms(contract, person, /*realistic=*/false);
}
