#include "database/code/rules/full_contract.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/clubs/team.h"

#include <algorithm>
#include <climits>

// [SECTION] The calculation context
//
// The person the terms are rated for, shared by the rules of one compare
// (or generate) operation; the program runs them on its one thread.

namespace {

struct CALCULATION_CONTEXT {
    int32_t wage_basis = 0;
    const PERSON* actual_person = nullptr;
    const PLAYER* actual_player = nullptr;
    double index_ratio = 0.0;
    int32_t player_value = 0;
};

CALCULATION_CONTEXT context;

// x computed in double precision, truncated toward zero (kept within
// 32 bits, where a wild stored amount would otherwise overflow).
int32_t trunc_of(double value)
{
    return int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

int32_t clamped(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t fraction_of(int32_t wage, double factor)
{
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

} // namespace

void FULL_CONTRACT::set_calculation_context(const PERSON* person, int32_t player_value)
{
    if (!person) {
        context.actual_person = nullptr;
        context.actual_player = nullptr;
        return;
    }
    PERSON* mutable_person = const_cast<PERSON*>(person);
    context.actual_person = mutable_person->as_actual_person() ? person : nullptr;
    context.actual_player = mutable_person->as_actual_player() ? person->as_player() : nullptr;
    const DATABASE* database = get_database();
    const int32_t count = database && database->get_person_table() ? database->get_person_table()->get_count() : 0;
    context.index_ratio = count > 0 ? double(person->get_table_index()) / double(count) : 0.0;
    context.player_value = player_value;
}

void FULL_CONTRACT::set_calculation_basis(int32_t wage_basis, double index_ratio)
{
    context.wage_basis = wage_basis;
    context.index_ratio = index_ratio;
}

int32_t FULL_CONTRACT::default_goal_bonus(int32_t wage_basis, double index_ratio, int32_t attacker_rating)
{
    if (!rating_at_least_15(attacker_rating))
        return 0;
    const int32_t bonus
        = trunc_of(double(wage_basis) * index_ratio * 0.05 + 25.0 + double(wage_basis / 20));
    return std::min(std::min(bonus, wage_basis / 10), 5000);
}

int32_t FULL_CONTRACT::default_assist_bonus(int32_t wage_basis, double index_ratio)
{
    const int32_t bonus
        = trunc_of(double(wage_basis) * index_ratio * 0.025 + 25.0 + double(wage_basis / 40));
    return std::min(std::min(bonus, wage_basis / 20), 5000);
}

// [SECTION] Term ratings

int32_t FULL_CONTRACT::rate_job(uint8_t other_job) const
{
    if (other_job == job)
        return 0;
    if (job_is_player(job) && job_is_player(other_job)) {
        if (context.actual_player && age_of(context.actual_player) > 30)
            return fraction_of(weekly_wage, -0.05);
        return fraction_of(weekly_wage, -0.1);
    }
    return fraction_of(weekly_wage, -0.5);
}

int32_t FULL_CONTRACT::rate_squad_status(uint8_t other_status) const
{
    const int8_t own = int8_t(squad_status);
    const int8_t other = int8_t(other_status);
    if (!context.actual_player || other == own)
        return 0;
    if (other < own) {
        const PERSON* person = context.actual_person ? context.actual_person : context.actual_player;
        return person->get_ambition() > 15 ? fraction_of(weekly_wage, 0.05) : 0;
    }
    double factor = -0.4;
    switch (own) {
    case 1:
        factor = other == 2 ? -0.25 : -0.4;
        break;
    case 2:
        factor = other == 3 ? -0.25 : -0.4;
        break;
    case 3:
        factor = other == 4 ? -0.25 : -0.4;
        break;
    case 4:
        factor = other == 5 ? -0.1 : -0.25;
        break;
    case 5:
        factor = other == 6 ? -0.25 : -0.5;
        break;
    case 6:
        factor = -0.5;
        break;
    default:
        factor = -0.4;
        break;
    }
    return fraction_of(weekly_wage, factor);
}

int32_t FULL_CONTRACT::rate_employment(bool other_full_time, int32_t other_weekly_wage) const
{
    const bool own_full_time = employment == 1;
    if (own_full_time == other_full_time)
        return 0;
    if (other_full_time)
        return other_weekly_wage < 150 ? clamped(int64_t(other_weekly_wage) - 150) : 0;
    return clamped(-2 * int64_t(weekly_wage));
}

int32_t FULL_CONTRACT::rate_appearance_bonus(int32_t other) const
{
    if (!context.actual_player)
        return 0;
    const double difference = double(other) - double(appearance_bonus);
    switch (squad_status) {
    case 5:
    case 6:
        return trunc_of(difference * 0.5);
    case 4:
        return trunc_of(difference * 0.8);
    default:
        return 0;
    }
}

int32_t FULL_CONTRACT::rate_goal_bonus(int32_t other) const
{
    const PLAYER* player = context.actual_player;
    if (!player)
        return 0;
    double factor = 0.03;
    if (rating_at_least_15(player->get_attacker_rating()))
        factor = 0.5;
    else if (rating_at_least_15(player->get_attacking_midfielder_rating()))
        factor = 0.3;
    else if (rating_at_least_15(player->get_midfielder_rating()))
        factor = 0.2;
    else if (rating_at_least_15(player->get_goalkeeper_rating()))
        factor = 0.0;
    return trunc_of((double(other) - double(goal_bonus)) * factor);
}

int32_t FULL_CONTRACT::rate_assist_bonus(int32_t other) const
{
    const PLAYER* player = context.actual_player;
    if (!player)
        return 0;
    double factor = 0.1;
    if (rating_at_least_15(player->get_attacker_rating()))
        factor = 0.5;
    else if (rating_at_least_15(player->get_attacking_midfielder_rating()))
        factor = 0.4;
    else if (rating_at_least_15(player->get_midfielder_rating()))
        factor = 0.3;
    else if (rating_at_least_15(player->get_goalkeeper_rating()))
        factor = 0.0;
    return trunc_of((double(other) - double(assist_bonus)) * factor);
}

int32_t FULL_CONTRACT::rate_clean_sheet_bonus(int32_t other) const
{
    const PLAYER* player = context.actual_player;
    if (!player)
        return 0;
    const double factor = rating_at_least_15(player->get_goalkeeper_rating()) ? 0.3 : 0.0;
    return trunc_of((double(other) - double(clean_sheet_bonus)) * factor);
}

// The lump sum spread over the contract's weeks; 0 for a contract of no
// length.
static int32_t lump_sum_per_week(int32_t lump_sum, const CONTRACT& contract)
{
    const int32_t days = contract.get_end_date().approx_days_between(contract.get_start_date());
    if (days == 0)
        return 0;
    return trunc_of(double(lump_sum) / (double(days) * (1.0 / 7.0)));
}

int32_t FULL_CONTRACT::rate_lump_sum(const CONTRACT& other) const
{
    if (!context.actual_player)
        return 0;
    return clamped(int64_t(lump_sum_per_week(other.get_extra_amount(), other)) - lump_sum_per_week(lump_sum, *this));
}

int32_t FULL_CONTRACT::rate_clause_type_0(const CONTRACT& other) const
{
    const PERSON* person = context.actual_person;
    if (!context.actual_player || !person || is_playing_non_player(person) || age_of(person) < 19)
        return 0;
    const CONTRACT_CLAUSE* own = find_clause(0);
    const CONTRACT_CLAUSE* theirs = other.find_clause(0);
    if (!own && !theirs)
        return 0;
    if (!own)
        return fraction_of(weekly_wage, 0.1);
    if (!theirs)
        return fraction_of(weekly_wage, own->clause_value < 500000 ? -0.1 : -0.25);
    const int64_t difference = int64_t(own->clause_value) - int64_t(theirs->clause_value);
    if (difference > 0)
        return fraction_of(weekly_wage, 0.1);
    if (difference >= -500)
        return 0;
    const int64_t excess = -difference;
    if (excess < 100000)
        return fraction_of(weekly_wage, -0.1);
    if (excess < 1000000)
        return fraction_of(weekly_wage, -0.2);
    return fraction_of(weekly_wage, -0.25);
}

// Types 1 and 2 concern a player at a club.
static bool club_clause_applies(const CONTRACT& contract)
{
    const PERSON* person = context.actual_person ? context.actual_person : context.actual_player;
    const TEAM_CONTAINER* container = contract.get_team_container();
    return context.actual_player && container && container->is_club() && !is_playing_non_player(person);
}

int32_t FULL_CONTRACT::rate_clause_type_1(const CONTRACT& other) const
{
    if (!club_clause_applies(*this))
        return 0;
    const CONTRACT_CLAUSE* own = find_clause(1);
    const CONTRACT_CLAUSE* theirs = other.find_clause(1);
    if (!own && !theirs)
        return 0;
    if (!own)
        return fraction_of(weekly_wage, theirs->clause_value < 1000000 ? 0.05 : 0.025);
    if (!theirs)
        return fraction_of(weekly_wage, own->clause_value < 1000000 ? -0.1 : -0.2);
    const int64_t difference = int64_t(own->clause_value) - int64_t(theirs->clause_value);
    if (difference < 0)
        return fraction_of(weekly_wage, 0.025);
    if (difference > trunc_of(double(own->clause_value) * 0.25))
        return fraction_of(weekly_wage, -0.15);
    if (difference > trunc_of(double(own->clause_value) * 0.1))
        return fraction_of(weekly_wage, -0.05);
    if (difference > trunc_of(double(own->clause_value) * 0.05))
        return fraction_of(weekly_wage, -0.025);
    return 0;
}

int32_t FULL_CONTRACT::rate_clause_type_2(const CONTRACT& other) const
{
    if (!club_clause_applies(*this))
        return 0;
    const CONTRACT_CLAUSE* own = find_clause(2);
    const CONTRACT_CLAUSE* theirs = other.find_clause(2);
    if (!own && !theirs)
        return 0;
    if (!own)
        return fraction_of(weekly_wage, 0.05);
    if (!theirs) {
        if (own->clause_value < 500000)
            return fraction_of(weekly_wage, -0.2);
        return fraction_of(weekly_wage, own->clause_value < 2500000 ? -0.3 : -0.4);
    }
    const int64_t difference = int64_t(own->clause_value) - int64_t(theirs->clause_value);
    if (difference < 500000)
        return fraction_of(weekly_wage, -0.05);
    return fraction_of(weekly_wage, own->clause_value < 2500000 ? -0.1 : -0.2);
}

static bool status_flag_is_1_or_2(uint8_t flag)
{
    return flag == 1 || flag == 2;
}

int32_t FULL_CONTRACT::rate_clause_type_3(const CONTRACT& other) const
{
    if (!context.actual_player)
        return 0;
    const CONTRACT_CLAUSE* own = find_clause(3);
    const CONTRACT_CLAUSE* theirs = other.find_clause(3);
    if (!own && !theirs)
        return 0;
    if (!own)
        return fraction_of(weekly_wage, status_flag_is_1_or_2(other.get_status_flag()) ? -0.025 : 0.025);
    if (theirs) {
        if (own->clause_value > theirs->clause_value)
            return fraction_of(weekly_wage, -0.05);
        if (own->clause_value < theirs->clause_value)
            return fraction_of(weekly_wage, 0.025);
        return 0;
    }
    switch (status_flag) {
    case 1:
    case 2:
        return 0;
    case 4:
        return fraction_of(weekly_wage, -0.025);
    case 8:
        return fraction_of(weekly_wage, -0.05);
    case 16:
        return fraction_of(weekly_wage, -0.075);
    default:
        return fraction_of(weekly_wage, -0.1);
    }
}

// Types 4 and 5 are rated in the other contract's weekly wage; type 5
// costs nothing when only this contract has it.
static int32_t rate_wage_clause(const FULL_CONTRACT& own_contract, const CONTRACT& other, int8_t clause_type,
    bool rate_own_alone)
{
    if (!context.actual_player)
        return 0;
    const int32_t other_wage = other.weekly_wage;
    const CONTRACT_CLAUSE* own = own_contract.find_clause(clause_type);
    const CONTRACT_CLAUSE* theirs = other.find_clause(clause_type);
    if (!own && !theirs)
        return 0;
    if (!own)
        return fraction_of(other_wage, status_flag_is_1_or_2(other.get_status_flag()) ? -0.025 : 0.025);
    if (theirs) {
        if (own->clause_value > theirs->clause_value)
            return fraction_of(other_wage, -0.5);
        if (own->clause_value < theirs->clause_value)
            return fraction_of(other_wage, 0.25);
        return 0;
    }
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

int32_t FULL_CONTRACT::rate_clause_type_4(const CONTRACT& other) const
{
    return rate_wage_clause(*this, other, 4, true);
}

int32_t FULL_CONTRACT::rate_clause_type_5(const CONTRACT& other) const
{
    return rate_wage_clause(*this, other, 5, false);
}

int32_t FULL_CONTRACT::rate_clause_type_6(const CONTRACT& other) const
{
    const bool own = find_clause(6) != nullptr;
    const bool theirs = other.find_clause(6) != nullptr;
    if ((!own && !theirs) || !context.actual_person || !context.actual_person->as_non_player())
        return 0;
    if (own && theirs)
        return 0;
    return fraction_of(weekly_wage, own ? -0.4 : 0.4);
}

// [SECTION] The comparison

int32_t FULL_CONTRACT::compare_terms(const PERSON* person, const CONTRACT* other, int32_t*, int32_t* reasons,
    int32_t* zero) const
{
    if (reasons)
        *reasons = 0;
    if (zero)
        *zero = 0;
    // A small shortfall (t0, a tenth of the wage) counts as agreement; a
    // term falling short by more than the threshold is a reason.
    const int32_t t0 = trunc_of(double(-weekly_wage) * double(0.1f));
    const int32_t upper = weekly_wage < 150 ? -20 : weekly_wage < 300 ? -50 : -100;
    const int32_t threshold = std::clamp(t0, -2500, upper);
    set_calculation_context(person, 0);
    if (!other)
        return 0;

    int64_t total = 0;
    int32_t bits = 0;
    const auto add = [&](int64_t rating, int32_t bit) {
        total += rating;
        if (bit && rating < threshold)
            bits |= bit;
    };
    add(rate_job(other->get_job()), 0x1);
    add(int64_t(other->weekly_wage) - weekly_wage, 0x2);
    add(rate_squad_status(other->squad_status), 0x4);
    add(0, 0x8);
    add(rate_appearance_bonus(other->get_bonus_abo()), 0x10);
    add(rate_goal_bonus(other->get_bonus_gbo()), 0x20);
    add(rate_assist_bonus(other->get_bonus_asb()), 0x40);
    add(rate_clean_sheet_bonus(other->get_bonus_csb()), 0x80);
    add(rate_lump_sum(*other), 0x100);
    const int32_t employment_rating = rate_employment(other->is_full_time(), other->weekly_wage);
    add(employment_rating, 0);
    if (employment_rating < 0)
        bits |= other->is_full_time() ? 0x4000 : 0x200;
    add(rate_clause_type_0(*other), other->find_clause(0) ? 0 : 0x400);
    add(rate_clause_type_1(*other), 0x800);
    add(rate_clause_type_6(*other), 0x2000);
    add(rate_clause_type_2(*other), 0x1000);
    add(rate_clause_type_3(*other), other->find_clause(3) ? 0 : 0x10000);
    add(rate_clause_type_4(*other), 0x20000);
    add(rate_clause_type_5(*other), 0x40000);

    if (reasons)
        *reasons = bits ? bits : 2;
    const int32_t result = int32_t(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    if (result < 0 && result > t0)
        return 0;
    return result;
}

// [SECTION] Term defaults

namespace {

// The competition whose clubs ask for no default clauses.
constexpr int32_t PLAIN_TERMS_COMPETITION_ID = 40;

// The person the defaults read: the actual person, else the player.
const PERSON* context_person()
{
    return context.actual_person ? context.actual_person : context.actual_player;
}

const CLUB* container_club(const CONTRACT& contract)
{
    const TEAM_CONTAINER* container = contract.get_team_container();
    return container && container->is_club() ? static_cast<const CLUB*>(container) : nullptr;
}

} // namespace

void FULL_CONTRACT::default_employment(bool keep_decision)
{
    const TEAM_CONTAINER* container = get_team_container();
    if (weekly_wage < 125 || !container) {
        employment = 0;
        return;
    }
    const TEAM* first = container->get_team_count() > 0 ? container->get_team(0) : nullptr;
    if (!first || !first->get_club()) {
        employment = 1;
        return;
    }
    if (end_date.is_unset() && context.actual_player && age_of(context.actual_player) < 17) {
        employment = 0;
        return;
    }
    if (context.wage_basis > 1000) {
        employment = 1;
        return;
    }
    if (keep_decision && employment != 4)
        return;
    const TEAM* main_team = container->find_team_by_type(TEAM_TYPE_MAIN);
    const CLUB* club = main_team ? main_team->get_club() : nullptr;
    employment = club && club->professional_status == CLUB::PROFESSIONAL ? 1 : 0;
}

void FULL_CONTRACT::default_appearance_bonus()
{
    appearance_bonus = 0;
    const PERSON* person = context_person();
    if (!context.actual_player || !person)
        return;
    double high = 0.0;
    double disloyal = 0.0;
    double other = 0.0;
    if (squad_status == 5 || squad_status == 6) {
        high = 0.5;
        disloyal = 0.25;
        other = 0.35;
    } else if (squad_status == 4) {
        high = 0.15;
        disloyal = 0.05;
        other = 0.1;
    } else
        return;
    double factor = other;
    if (person->get_pressure() > 10 || person->get_ambition() > 10)
        factor = high;
    else if (person->get_loyalty() < 6)
        factor = disloyal;
    appearance_bonus = fraction_of(weekly_wage, factor);
}

void FULL_CONTRACT::default_goal_bonus()
{
    const PLAYER* player = context.actual_player;
    goal_bonus = player ? default_goal_bonus(context.wage_basis, context.index_ratio, player->get_attacker_rating()) : 0;
}

void FULL_CONTRACT::default_assist_bonus()
{
    const PLAYER* player = context.actual_player;
    assist_bonus = 0;
    if (player
        && (rating_at_least_15(player->get_midfielder_rating())
            || rating_at_least_15(player->get_attacking_midfielder_rating())
            || rating_at_least_15(player->get_attacker_rating())))
        assist_bonus = default_assist_bonus(context.wage_basis, context.index_ratio);
}

void FULL_CONTRACT::default_clean_sheet_bonus()
{
    const PLAYER* player = context.actual_player;
    clean_sheet_bonus = 0;
    if (player && rating_at_least_15(player->get_goalkeeper_rating()))
        clean_sheet_bonus = default_assist_bonus(context.wage_basis, context.index_ratio);
}

void FULL_CONTRACT::default_lump_sum()
{
    const PLAYER* player = context.actual_player;
    const PERSON* person = context_person();
    if (!player || !person) {
        lump_sum = 0;
        return;
    }
    if (lump_sum < 0)
        lump_sum = 0;
    const CLUB* club = container_club(*this);
    if (!club)
        return;
    const auto scale = [this](double factor) { lump_sum = trunc_of(double(lump_sum) * factor); };
    // Above the knee only the given share of the excess counts.
    const auto soften = [this](int32_t knee, double share) {
        if (lump_sum > knee)
            lump_sum = trunc_of(double(lump_sum - knee) * share + double(knee));
    };

    const int32_t club_reputation = club->get_reputation();
    const int32_t value = context.player_value;
    if (club_reputation < 1500)
        lump_sum = value / 25;
    else if (club_reputation < 3000)
        lump_sum = value / 20;
    else if (club_reputation < 4750)
        lump_sum = value / 15;
    else
        lump_sum = value / 10;

    int32_t age = age_of(person);
    if (rating_at_least_15(player->get_goalkeeper_rating()))
        age -= 3;
    const int32_t reputation = player->get_current_reputation();
    const CONTRACT* current = person->get_current_contract();
    if (player->get_world_reputation() > 4250 && age > 21 && current) {
        const int64_t wage = current->weekly_wage;
        int64_t floor = 3 * wage;
        if (age < 30 || wage < 35000)
            floor = 5 * wage;
        else if (wage < 50000)
            floor = 4 * wage;
        if (lump_sum < floor)
            lump_sum = clamped(floor);
    }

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
    if (nation && !nation->is_in_fixed_nation_set())
        scale(0.5);

    const TEAM_CONTAINER* other_container = current ? current->get_team_container() : nullptr;
    const CLUB* other_club
        = other_container && other_container->is_club() ? static_cast<const CLUB*>(other_container) : nullptr;
    if (other_club != club) {
        if (!other_club)
            return;
        if (other_club->get_reputation() < 4250)
            scale(0.5);
        const NATION* other_nation = other_club->get_nation();
        if (other_nation && other_nation->get_second_factor() < 12)
            scale(0.25);
        return;
    }

    const int32_t loyalty = person->get_loyalty();
    const int32_t pressure = person->get_pressure();
    if (age < 19 && reputation < 3750)
        lump_sum = 0;
    else if (age < 21 && reputation < (loyalty + 85) * 50) {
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

    switch (squad_status) {
    case 1: scale(1.1); break;
    case 2: scale(0.85); break;
    case 3: scale(0.75); break;
    case 4: scale(0.35); break;
    default: scale(0.25); break;
    }
    if (nation && nation->get_second_factor() < 12)
        scale(0.25);
}

void FULL_CONTRACT::default_clause_type_3()
{
    const PLAYER* player = context.actual_player;
    const PERSON* person = context_person();
    if (!player || !person || status_flag == 1 || status_flag == 2 || weekly_wage > 35000)
        return;
    const int32_t pressure = person->get_pressure();
    const bool promising = pressure > 15 || player->get_potential_ability() > 140;
    int32_t value = squad_status == 1 && person->get_loyalty() < 10 && person->get_ambition() > 12 ? 10 : 0;
    const int32_t age = age_of(person);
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
    if (value != 0 && may_add_clause(3))
        add_clause(3, value);
}

void FULL_CONTRACT::default_clause_type_6()
{
    const PERSON* person = context_person();
    // A second clause of the type would be counted twice in every rating.
    if (!person || find_clause(6))
        return;
    PERSON* mutable_person = const_cast<PERSON*>(person);
    const int32_t age = age_of(person);
    bool wanted = false;
    if (const PLAYER* player = context.actual_player) {
        const int32_t sum = age + person->get_professionalism() + person->get_ambition()
            + person->get_determination() + person->get_table_index() % 10 - 28;
        wanted = age > 32 && player->get_current_reputation() > 3250 && person->get_unique_id() % 3 == 0 && sum > 45;
    }
    if (!wanted && mutable_person->as_actual_non_player()) {
        const NON_PLAYER* non_player = mutable_person->as_non_player();
        const uint8_t club_job = person->get_club_job();
        wanted = non_player && age > 32 && non_player->get_current_reputation() > 3250
            && person->get_ambition() >= 15 && (job_is_coach(club_job) || job_is_assistant_manager(club_job))
            && person->get_international_apps() >= 50;
    }
    if (wanted)
        add_clause(6, 0);
}

// [SECTION] Generating the terms

void FULL_CONTRACT::generate_realistic_terms(PERSON* person)
{
    generate_full_terms(person, true);
}

void FULL_CONTRACT::generate_basic_terms(PERSON* person)
{
    generate_full_terms(person, false);
}

void FULL_CONTRACT::generate_full_terms(PERSON* person, bool realistic)
{
    if (!person)
        return;
    TEAM_CONTAINER* container = get_team_container();
    const bool had_container = container != nullptr;
    const TEAM_BASE* team = nullptr;
    if (container) {
        team = container->find_team_by_type(TEAM_TYPE_MAIN);
        job = container->is_club() ? person->get_club_job() : person->get_national_job();
    } else if ((team = person->get_club_team()) != nullptr)
        job = person->get_club_job();
    else if ((team = person->get_national_team()) != nullptr)
        job = person->get_national_job();
    const CLUB* club_of_team = nullptr;
    if (!had_container && team) {
        container = team->get_container();
        club_of_team = team->get_club();
    }

    int32_t player_value = 0;
    const PLAYER* player = person->as_actual_player() ? static_cast<const PERSON*>(person)->as_player() : nullptr;
    if (player && container && container->is_club())
        player_value = player->calculate_value(static_cast<const CLUB*>(container), true, -1, 0);

    spare_byte_1 = 0;
    spare_word = 0;
    appearance_bonus = 0;
    goal_bonus = 0;
    assist_bonus = 0;
    clean_sheet_bonus = 0;
    if (realistic) {
        spare_byte_2 = 0;
        spare_byte_3 = 0;
        percentage = 100;
        CONTRACT::generate_realistic_terms(person);
    } else {
        employment = 1;
        CONTRACT::generate_basic_terms(person);
    }

    const COMP* linked = club_of_team ? club_of_team->get_first_team_linked_comp() : nullptr;
    const bool plain_terms_club = linked && linked->get_unique_id() == PLAIN_TERMS_COMPETITION_ID;

    set_calculation_context(person, player_value);
    context.wage_basis = weekly_wage;
    default_employment(realistic);
    default_lump_sum();
    default_appearance_bonus();
    default_goal_bonus();
    default_assist_bonus();
    default_clean_sheet_bonus();
    default_clause_type_6();
    // The release-fee and club clauses start from a fee estimate this
    // program does not make: a zero estimate adds no clause, so of the
    // clause defaults only the sell-on (type 3) one can add anything.
    if (!plain_terms_club)
        default_clause_type_3();
    set_calculation_context(nullptr, 0);
}
