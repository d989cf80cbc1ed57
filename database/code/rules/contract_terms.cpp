/*
 * Settles the base terms of a person's contract: weekly wage, start date, squad status and the two
 * scores derived from it. The public entry points split by contract kind; the full-contract
 * generators come back to the base generators here, then add their own terms. Both base generators
 * first look up the employer, which can link the contract to a team container, and then work out a
 * wage, settle the start date and write the scores. The realistic generator reads the wage, dates
 * and squad status already stored, so those must be filled before the call, while the basic one
 * overwrites the wage and status with fixed starting values.
 */
#include "database/code/rules/contract_terms.h"

#include "database/code/rules/contract.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/full_contract_terms.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/person.h"
#include "database/code/rules/staff_wage.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"

#include <algorithm>

namespace {

// The division whose wages are capped, and the cap.
constexpr int32_t CAPPED_DIVISION_ID = 40;
constexpr float CAPPED_DIVISION_WAGE = 2500.0f;

// Contracts that claim to start later than this are moved back to it.
const TQ_SHORT_DATE LATEST_START_DATE(20, 5, 2005, 0);

// The one manager of a lower side who is paid half.
constexpr int32_t HALF_PAID_MANAGER_ID = 1114;

constexpr uint8_t TRANSFER_STATUS_GENERATED = 4;

// The team types of a club's lower senior sides. The type decides alone:
// the team records give no further test of a side's division or club.
bool is_lower_side(const TEAM_BASE* team)
{
    // A missing team counts as no lower side, so callers may pass the result of a team lookup
    // unchecked.
    if (!team)
        return false;
    switch (team->team_type) {
    case 3:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17: return true;
    default: return false;
    }
}

TQ_DATE database_current_date()
{
    // Without a database the date stays default-constructed, and the callers go on with it.
    const DATABASE* database = get_database();
    return database ? database->get_current_date() : TQ_DATE();
}

TQ_DATE database_season_date()
{
    const DATABASE* database = get_database();
    return database ? database->get_second_header_date() : TQ_DATE();
}

// The first team's reputation, 1500 without a team.
int32_t container_reputation(const TEAM_CONTAINER* container)
{
    // Team 0 is the first team. The fallback of 1500 lies below every reputation step tested in
    // this file, so a container without teams is treated as a small one.
    const TEAM* team = container ? container->get_team(0) : nullptr;
    return team ? team->reputation : 1500;
}

bool plays_in_capped_division(const TEAM* team)
{
    // Without a team or a division there is no cap, rather than a failure.
    const COMP* division = team ? team->get_division() : nullptr;
    return division && division->get_unique_id() == CAPPED_DIVISION_ID;
}

// Earlier year, or the same year and an earlier day.
bool is_earlier(const TQ_SHORT_DATE& first, const TQ_SHORT_DATE& second)
{
    // Equal dates are not earlier, so a contract starting exactly on the latest start date is left
    // alone.
    return first.get_year() < second.get_year()
        || (first.get_year() == second.get_year() && first.get_day_of_year() < second.get_day_of_year());
}

int32_t truncate(float value)
{
    // The fraction is dropped, not rounded: a wage of 99.9 is stored as 99.
    return int32_t(value);
}

} // namespace

namespace {

// Who employs the person under this contract, and through which team.
struct CONTRACT_EMPLOYER {
    // Set whenever the lookup succeeds: the contract's own container, or the one of the person's
    // team.
    TEAM_CONTAINER* employer = nullptr;
    // Null when the employer has no main team or the team found is not a TEAM; the basic terms
    // need it, the realistic ones do without.
    const TEAM* team = nullptr;
    // Null for an employer that is no club, which is how the generators tell a club contract from
    // a national one.
    const CLUB* club = nullptr;
};

} // namespace

// False when there is nothing to fill.
static bool find_contract_employer(CONTRACT& contract, PERSON& person, CONTRACT_EMPLOYER& out)
{
    // The container already in the contract wins over the person's present team, so terms can be
    // made for an employer he has not joined.
    TEAM_CONTAINER* employer = contract.get_team_container();
    const TEAM_BASE* team = nullptr;
    if (employer)
        team = employer->find_team_by_type(TEAM_TYPE_MAIN);
    else {
        // A club team comes before a national team when someone has both.
        team = person.get_club_team();
        if (!team)
            team = person.get_national_team();
        if (!team)
            return false;
        employer = team->get_container();
        if (!employer)
            return false;
        // The contract is changed here, before any term is written, and keeps this link even if
        // the caller then gives up for lack of a team.
        contract.set_team_container(employer);
    }
    contract.container_kind = int8_t(employer->get_container_kind());
    out.employer = employer;
    out.team = dynamic_cast<const TEAM*>(team);
    out.club = employer->is_club() ? dynamic_cast<const CLUB*>(employer) : nullptr;
    return true;
}

// A start date not yet set becomes the day the person joined his employer;
// one that lies too late is moved back.
static void settle_start_date(TQ_SHORT_DATE& start_date, const PERSON& person, bool at_club)
{
    // The limit applies to a date that was already set. A joining date filled in here is taken as
    // it is, without that comparison.
    if (start_date.is_unset())
        start_date = at_club ? person.get_date_joined_club() : person.get_date_joined_national_team();
    else if (is_earlier(LATEST_START_DATE, start_date))
        start_date = LATEST_START_DATE;
}

static uint8_t base_rating(const PERSON& person, int32_t start)
{
    // Ambition lowers the rating, loyalty and professionalism raise it. With a start of 15,
    // ambition 12, loyalty 8 and professionalism 14 it is 15 - 12 + 8 + 14 = 25.
    return uint8_t(start - person.get_ambition() + person.get_loyalty() + person.get_professionalism());
}

void generate_base_basic_terms(CONTRACT& contract, PERSON* person)
{
    if (!person)
        return;
    CONTRACT_EMPLOYER found;
    // A team is required here, unlike in the realistic terms. The lookup may already have set the
    // container and its kind when this returns.
    if (!find_contract_employer(contract, *person, found) || !found.team)
        return;

    ACTUAL_PLAYER* player = person->as_actual_player();
    // Anyone who is not an actual player keeps this flat wage; the calculation below is for
    // players.
    float wage = 75.0f;
    if (player)
        wage = float(
            contract.calculate_weekly_wage(person, found.employer, 6, person->get_club_job(), 0, nullptr));
    settle_start_date(contract.start_date, *person, found.club != nullptr);
    // The cap must come before the wage is written at the end, and it concerns players alone.
    if (player && plays_in_capped_division(found.team) && wage > CAPPED_DIVISION_WAGE)
        wage = CAPPED_DIVISION_WAGE;

    contract.transfer_status = TRANSFER_STATUS_GENERATED;
    contract.status_score = -25;
    // The start of 15 matches what the realistic terms give squad status 6, which begin at 10 and
    // add 5; the status score of -25 agrees with that case too.
    contract.rating_byte = base_rating(*person, 15);
    contract.squad_status = 6;
    contract.extra_byte_3 = 0;
    contract.extra_byte_4 = 0;
    contract.weekly_wage = truncate(wage);
}

// The realistic wage of a player, after it has been computed: adjusted for
// his age and standing and for a rise of his team to a higher division.
static float adjust_player_wage(float wage, const PERSON& person, const ACTUAL_PLAYER& player,
    const CONTRACT_EMPLOYER& found)
{
    const int32_t age = person.get_age(nullptr);
    const int32_t current = player.get_current_reputation();
    // The margin of 500 lets a player slightly below his team's level count: with a reputation of
    // 5000 he is strong in a team of 5400, as 5500 is above 5400. Without a team nobody is.
    const bool strong = found.team && player.get_world_reputation() > 4250 && current + 500 > found.team->reputation;
    // A strong player gains up to the age of 33 and is unchanged from 34 on. The others lose from
    // 29: the factor is 0.95 at 30 and 0.85 at 34, then a flat 0.75 beyond that.
    if (strong) {
        if (age < 28)
            wage *= 1.15f;
        else if (age < 34)
            wage *= 1.05f;
    } else if (age > 34)
        wage *= 0.75f;
    else if (age > 28)
        wage *= 1.0f - 0.025f * float(age - 28);
    else if (wage > 350.0f && age < 24) {
        // Gifted or well-known youngsters lose half as much for each year they are short of 24.
        const float step = (current > 4750 || player.get_current_ability() > 120) ? 0.05f : 0.1f;
        // At 18 with a step of 0.1 the factor is 1 - 6 * 0.1 = 0.4. At 16 it would be 0.2, so the
        // floor of 0.25 takes over.
        const float factor = std::max(1.0f - float(24 - age) * step, 0.25f);
        // Only the part above 350 shrinks, so the cut cannot push a wage below 350: 1350 with a
        // factor of 0.4 becomes 1000 * 0.4 + 350 = 750.
        wage = (wage - 350.0f) * factor + 350.0f;
    }

    // Someone who came within the last year is left out of the adjustment for his team's rise.
    if (person.get_days_at_club(/*approximate=*/true, /*season_reference=*/false) > 365) {
        const TEAM* first_team = found.employer->get_team(0);
        const COMP* division = first_team ? first_team->get_division() : nullptr;
        const COMP* last_division = first_team ? first_team->get_last_division() : nullptr;
        if (division && last_division && division != last_division
            && get_competition_level(last_division) < get_competition_level(division)) {
            // The team's reputation in steps of 500 is set against the level it now plays at. A
            // reputation of 5400 gives 10; at level 12 the difference is -2 and the wage is
            // multiplied by 0.8.
            const int8_t difference = int8_t(first_team->reputation / 500 - get_competition_level(division));
            wage *= std::max(1.0f + 0.1f * float(difference), 0.25f);
        }
    }
    return wage;
}

// The tier and the date a player's club wage is asked with: players in
// demand are paid as such.
static void choose_wage_tier(const PERSON& person, const PLAYER& player, const CONTRACT_EMPLOYER& found,
    uint8_t& tier, TQ_DATE& date)
{
    const int32_t days = person.get_days_at_club(/*approximate=*/true, /*season_reference=*/false);
    const int32_t value = player.get_value();
    tier = 0;
    // The season date is the default; the second case alone switches to the current date.
    date = database_season_date();
    // The order matters: a player worth 13 million after 500 days fails this test on the days but
    // still passes the next one, and gets tier 2 instead of 1.
    if (value > 12500000 && days < 450)
        tier = 1;
    else if (value > 8500000 && days < 675) {
        tier = 2;
        date = database_current_date();
    } else if (found.club && player.get_current_reputation() > 6750 && player.get_current_ability() > 140
        && player.get_potential_ability() > 160 && container_reputation(found.employer) > 6750 && days < 450)
        tier = 2;
}

// A squad status the wage cannot pay for is lowered at professional clubs.
static uint8_t squad_status_for_wage(uint8_t status, float wage, int32_t club_reputation, int32_t age)
{
    // The two fallback statuses: under 24 they are 5 and 6, from 24 on both are 4.
    const uint8_t young = age < 24 ? 5 : 4;
    const uint8_t fringe = age < 24 ? 6 : 4;
    if (club_reputation > 5250) {
        switch (status) {
        // At 26, a status of 1 with a wage of 12000 drops to 2, while a wage of 9000 drops it
        // straight to 4.
        case 1: return wage < 10000.0f ? young : (wage < 17500.0f ? 2 : status);
        case 2: return wage < 5000.0f ? young : (wage < 12500.0f ? 3 : status);
        case 3: return wage < 2100.0f ? fringe : (wage < 7500.0f ? young : status);
        // For the remaining codes the check works the other way: a wage above 12500 moves a status
        // such as 6 to 4, or to 5 under the age of 24.
        default: return wage > 12500.0f ? young : status;
        }
    }
    if (club_reputation > 3250) {
        switch (status) {
        case 1:
        case 2: return wage < 500.0f ? fringe : (wage < 2100.0f ? young : (wage < 3200.0f ? 3 : status));
        case 3: return wage < 500.0f ? fringe : (wage < 2100.0f ? young : status);
        default: return wage > 2100.0f ? young : status;
        }
    }
    return status;
}

void generate_base_realistic_terms(CONTRACT& contract, PERSON* person)
{
    if (!person)
        return;
    CONTRACT_EMPLOYER found;
    // A missing team is no obstacle here; the later steps check for it themselves.
    if (!find_contract_employer(contract, *person, found))
        return;

    ACTUAL_PLAYER* player = person->as_actual_player();
    ACTUAL_NON_PLAYER* non_player = person->as_actual_non_player();
    const int32_t age_now = person->get_age(nullptr);
    const TQ_DATE season_date = database_season_date();
    float wage = 0.0f;

    if (player) {
        // A plausible stored wage is kept; a part-time wage at a club is
        // not plausible for an adult under a full-time contract.
        const int32_t standing = std::max(int32_t(player->get_current_reputation()),
            found.team ? int32_t(found.team->reputation) : 0);
        // Zeroing the wage sends it through the calculation below and lets the last step store the
        // new figure.
        if (contract.weekly_wage < 150 && found.club && contract.is_full_time()
            && person->get_age(&season_date) >= 17)
            contract.weekly_wage = 0;
        bool computed = false;
        // The limit grows with the higher of the player's and the team's reputation: a standing of
        // 4000 accepts a stored wage of up to 60000.
        if (contract.weekly_wage > 0 && contract.weekly_wage <= 15 * standing)
            wage = float(contract.weekly_wage);
        else {
            // A player who also works as a non-player for a national side is paid for the national
            // job, without the demand tiers.
            if (non_player && person->get_national_job() != 0) {
                wage = float(contract.calculate_weekly_wage(
                    person, found.employer, 0, person->get_national_job(), 0, &season_date));
            } else {
                uint8_t tier = 0;
                TQ_DATE date;
                choose_wage_tier(*person, *player, found, tier, date);
                wage = float(contract.calculate_weekly_wage(
                    person, found.employer, 0, person->get_club_job(), tier, &date));
            }
            computed = true;
        }
        if (computed)
            wage = adjust_player_wage(wage, *person, *player, found);
    } else if (!non_player)
        wage = -1.0f;
    else {
        if (const CLUB* club = person->get_club())
            non_player->set_reserved_value(club->get_unique_id());
        if (person->get_national_job() != 0)
            wage = float(contract.calculate_weekly_wage(
                person, found.employer, 0, person->get_national_job(), 0, &season_date));
        else {
            const float computed = float(contract.calculate_weekly_wage(
                person, found.employer, 0, person->get_club_job(), 0, &season_date));
            const float stored = float(contract.weekly_wage);
            // The stored wage survives while it lies strictly between 0.7 and 1.7 times the
            // computed one: for 1000 that means above 700 and below 1700.
            if (0.7f * computed < stored && stored < 1.7f * computed)
                wage = stored;
            else {
                // Cleared so that the last step, which fills an empty wage alone, stores the
                // computed one.
                contract.weekly_wage = 0;
                wage = computed;
            }
            if (is_lower_side(person->get_club_team()) && person->get_club_job() == JOB_MANAGER
                && person->get_unique_id() == HALF_PAID_MANAGER_ID)
                wage *= 0.5f;
        }
    }

    // Must run before the renewal check below, which measures the contract's age from this date.
    settle_start_date(contract.start_date, *person, found.club != nullptr);

    if (player && plays_in_capped_division(found.team) && wage > CAPPED_DIVISION_WAGE)
        wage = CAPPED_DIVISION_WAGE;

    // An old contract is taken to have been renewed: it keeps at most a few
    // years of its past.
    int32_t longest_days = 1825;
    // The better known the player, the sooner a contract counts as old: five years by default,
    // then four, three and two.
    if (player) {
        const int32_t world = player->get_world_reputation();
        if (found.club && container_reputation(found.employer) > 7250 && world > 7750)
            longest_days = 730;
        else if (world > 5250)
            longest_days = 1095;
        else if (world > 3750)
            longest_days = 1460;
    }
    const TQ_DATE today = database_current_date();
    if (today.approx_days_between(contract.start_date) > longest_days) {
        // The new start lies within the limit that was exceeded: 156 weeks are 1092 days against
        // at least 1095, and 104 weeks are 728 against 730. Being under 21 is tested first and
        // outweighs a high reputation.
        uint8_t weeks = 156;
        if (age_now < 21)
            weeks = 52;
        else if (age_now > 28 || (player && player->get_world_reputation() > 5750))
            weeks = 104;
        contract.start_date = weeks_before(today, weeks);
        const TQ_SHORT_DATE& joined = person->get_date_joined_club();
        // The renewed contract may not begin before he joined the club.
        if (is_earlier(contract.start_date, joined))
            contract.start_date = joined;
    }

    contract.status_score = 0;
    contract.transfer_status = TRANSFER_STATUS_GENERATED;
    contract.rating_byte = base_rating(*person, 10);
    // The scores follow the squad status as stored on entry; the wage check further down may still
    // change that status afterwards. With a base rating of 20, status 2 gives 45 and a status
    // score of 55.
    switch (contract.squad_status) {
    case 1:
        contract.rating_byte = uint8_t(contract.rating_byte + 40);
        contract.status_score = 70;
        break;
    case 2:
        contract.rating_byte = uint8_t(contract.rating_byte + 25);
        contract.status_score = 55;
        break;
    case 3:
        contract.rating_byte = uint8_t(contract.rating_byte + 15);
        contract.status_score = 25;
        break;
    case 4:
    case 5: contract.rating_byte = uint8_t(contract.rating_byte + 10); break;
    case 6:
        contract.rating_byte = uint8_t(contract.rating_byte + 5);
        contract.status_score = -25;
        break;
    case 7: contract.status_score = -20; break;
    default: break;
    }

    if (found.club && found.club->professional_status == CLUB::PROFESSIONAL)
        contract.squad_status = squad_status_for_wage(
            contract.squad_status, wage, container_reputation(found.employer), age_now);

    contract.extra_byte_3 = 0;
    contract.extra_byte_4 = 0;
    // A wage still in the contract is left untouched. Someone who is neither player nor non-player
    // and has none stored gets -1.
    if (contract.weekly_wage == 0)
        contract.weekly_wage = truncate(wage);
}

// [SECTION] By contract kind

void generate_realistic_terms(CONTRACT& contract, PERSON* person)
{
    // The full generator calls generate_base_realistic_terms on the same contract. The base
    // function must therefore never call back here, or the two would recurse without end.
    if (FULL_CONTRACT* full = as_full_contract(contract))
        generate_full_realistic_terms(*full, person);
    else
        generate_base_realistic_terms(contract, person);
}

void generate_basic_terms(CONTRACT& contract, PERSON* person)
{
    if (FULL_CONTRACT* full = as_full_contract(contract))
        generate_full_basic_terms(*full, person);
    else
        generate_base_basic_terms(contract, person);
}

int32_t compare_terms(const CONTRACT& demanded, const PERSON* person, const CONTRACT* other, int32_t* reasons,
    int32_t* zero)
{
    // Both contracts may be of different kinds: the kind of the demanded one alone decides how
    // they are weighed.
    if (const FULL_CONTRACT* full = as_full_contract(demanded))
        return compare_full_terms(*full, person, other, reasons, zero);
    return demanded.weekly_wage;
}
