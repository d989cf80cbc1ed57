/*
 * Works out a weekly staff wage as a product of two reputation standings and a league level,
 * divided for the nation's development, then scaled by a share that depends on the job.
 * calculate_staff_wage drives the rest: league_level supplies one factor, rule_for_job the share
 * and the minimums, and get_highest_staff_wage a floor for human managers. The order matters,
 * because the share is applied before that floor and the minimum is tested last, so a product of
 * zero still yields a wage. No state is kept between calls.
 */
#include "database/code/rules/staff_wage.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"

#include <algorithm>

namespace {

// The minimum a professional club pays, and what the others pay, by job.
struct STAFF_WAGE_RULE {
    float share;
    int32_t professional_minimum;
    int32_t other_minimum;
};

constexpr STAFF_WAGE_RULE MANAGER_RULE = { 1.0f, 380, 100 };
constexpr STAFF_WAGE_RULE ASSISTANT_MANAGER_RULE = { 0.3f, 290, 50 };
constexpr STAFF_WAGE_RULE COACH_RULE = { 0.2f, 270, 40 };
constexpr STAFF_WAGE_RULE PHYSIO_RULE = { 0.1f, 270, 30 };
constexpr STAFF_WAGE_RULE OTHER_RULE = { 0.05f, 210, 20 };

// The tests run in order and the first match wins; a job that passes none gets OTHER_RULE. The
// returned reference stays valid because the rules are namespace constants.
const STAFF_WAGE_RULE& rule_for_job(uint8_t job)
{
    if (job_is_manager(job))
        return MANAGER_RULE;
    if (job_is_assistant_manager(job))
        return ASSISTANT_MANAGER_RULE;
    if (job_is_coach(job))
        return COACH_RULE;
    if (job_is_physio(job))
        return PHYSIO_RULE;
    return OTHER_RULE;
}

// The level of the league the work team's club plays in. The competition
// level is kept as its unsigned low byte: a level of 128 or more must not
// turn into a negative wage.
int32_t league_level(const TEAM_BASE* work_team, int16_t reputation)
{
    if (!work_team)
        return reputation / 500;
    const CLUB* club = work_team->get_club();
    if (!club)
        return reputation / 500;
    const TEAM* first_team = club->get_first_team();
    // A division takes precedence over the reputation estimates below. As get_competition_level
    // answers 0, the level is then 0 and so is the product in calculate_staff_wage, leaving the
    // human manager's floor or the minimum to decide.
    if (const COMP* division = first_team ? first_team->get_division() : nullptr)
        return get_competition_level(division) & 0xFF;
    const int32_t from_reputation = int32_t(float(club->get_reputation()) * 0.002f);
    // For a club without a division, reputation 6000 gives 12, and a league standard of 10 then
    // gives 10 * 12 * 0.05 = 6. A standard of 20 leaves the estimate unchanged.
    if (const NATION* nation = work_team->get_nation())
        return int32_t(float(nation->league_standard) * float(from_reputation) * 0.05f);
    return from_reputation;
}

int32_t current_wage(const PERSON* person)
{
    const CONTRACT* contract = person ? person->get_current_contract() : nullptr;
    // The -1 for no person or no contract never wins in get_highest_staff_wage, whose maximum
    // starts at 0.
    return contract ? contract->weekly_wage : -1;
}

} // namespace

int32_t get_competition_level(const COMP*)
{
    return 0;
}

float calculate_staff_wage(uint8_t job, const TEAM_BASE* work_team, const CLUB* club, int16_t reputation,
    bool is_human_manager)
{
    // Integer division would give 0 for a reputation below 200, so the floor of 1 keeps this
    // factor from wiping out the product.
    const int32_t standing = std::max(int32_t(reputation / 200), 1);
    int32_t club_standing = reputation / 250;
    if (const CLUB* work_club = work_team ? work_team->get_club() : nullptr)
        club_standing = work_club->get_reputation() / 200;
    const int32_t level = league_level(work_team, reputation);

    // Poorer nations divide the wage by twice their development level and
    // the minimum by the square of the smaller level of the two nations.
    int32_t divisor = 1;
    int32_t minimum_divisor = 1;
    if (work_team) {
        const NATION* nation = work_team->get_nation();
        const int32_t development = nation ? int32_t(nation->development_state) : 0;
        if (development >= 1) {
            if (development > 1) {
                divisor = 2 * development;
                minimum_divisor = development;
            }
            const NATION* club_nation = club ? club->get_nation() : nullptr;
            // Work nation at development 3 and paying club's nation at 2: the wage is divided by
            // 6, the minimum by 2 * 2 = 4.
            if (club_nation)
                minimum_divisor = std::min(minimum_divisor, int32_t(club_nation->development_state));
        }
    }

    // With reputation 6000 and no work team this is 24 * 30 * 12 = 8640; a coach's share of 0.2
    // makes it 1728.
    float wage = float(club_standing * standing) * float(level) / float(divisor);
    // A null club counts as professional, so the higher minimum applies.
    const bool professional = !club || club->professional_status == CLUB::PROFESSIONAL;
    const STAFF_WAGE_RULE& rule = rule_for_job(job);
    wage *= rule.share;
    if (job_is_manager(job) && is_human_manager) {
        const int32_t highest = get_highest_staff_wage(club);
        if (highest > 0)
            wage = std::max(wage, 1.1f * float(highest));
    }

    const int32_t minimum = professional ? rule.professional_minimum : rule.other_minimum;
    // A nation whose development level is 0 would leave no divisor at all.
    const int32_t square = std::max(minimum_divisor * minimum_divisor, 1);
    // The test uses the whole quotient, the result keeps the fraction: 270 over 4 tests against 67
    // and returns 67.5.
    if (wage < float(minimum / square))
        return float(minimum) / float(square);
    return wage;
}

int32_t get_highest_staff_wage(const CLUB* club)
{
    if (!club)
        return 0;
    int32_t highest = 0;
    for (int32_t index = 0; index < club->get_team_count(); ++index) {
        const TEAM* team = club->get_team(index);
        if (!team)
            continue;
        for (int8_t member = 0; member < team->get_staff_count(); ++member) {
            const PERSON* person = team->get_staff_member(member);
            // Counting the first-team manager would let his own wage raise the 1.1 floor each time
            // it is worked out.
            if (person && person->get_club_job() != JOB_MANAGER)
                highest = std::max(highest, current_wage(person));
        }
        if (team->team_type != TEAM_TYPE_MAIN)
            highest = std::max(highest, current_wage(team->get_manager(/*caretakers_allowed=*/true)));
    }
    return highest;
}
