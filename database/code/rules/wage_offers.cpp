/*
 * Works out the weekly wage a club offers a person for a job and squad status. The entry point at
 * the end uses the full calculation when the finance object is a full one and the basic one
 * otherwise. The basic path turns club reputation straight into a wage and trims it by age,
 * position, fame and status. The full path builds a fractional wage level, reads a table with it,
 * then applies the chairman, the nation's rules, the budget and the status. Both hand the figure
 * to the finance object's adjustments and finish on its minimum wage, though several early returns
 * skip those steps.
 */
#include "database/code/rules/wage_offers.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/positions.h"
#include "database/code/rules/staff_wage.h"
#include "database/code/records/clubs/team.h"

#include <algorithm>

namespace {

double soft(double value, double threshold, double slope)
{
    return value > threshold ? (value - threshold) * slope + threshold : value;
}

// Above `threshold` a wage keeps only `rate` of the club's `scale` times the
// rest.
double damped(double wage, double threshold, double scale, double rate)
{
    // The scale works only on the part above the threshold: damped(12000, 10000, 2, 0.25) gives
    // 10000 + 2000 * 0.5 = 11000.
    return wage > threshold ? threshold + (wage - threshold) * scale * rate : wage;
}

// Multiplies and drops the fraction, as every step of an offer does.
int32_t times(int32_t value, double factor)
{
    // Since each call truncates, merging two factors into one can change the result: 333 * 0.75 is
    // stored as 249 before the next step sees it.
    return int32_t(value * factor);
}

int32_t soft_capped(int32_t value, double threshold, double slope)
{
    return int32_t(soft(value, threshold, slope));
}

bool rated_at_least_15(const PLAYER* player, int8_t position)
{
    return player->get_attribute(position, /*scaled=*/false, /*clamped=*/false) >= COMPETENT_RATING;
}

// The division whose clubs pay every squad member a set wage.
constexpr int32_t FLAT_WAGE_DIVISION_ID = 40;

// The set wage of a squad status in that division.
int32_t flat_division_wage(uint8_t squad_status)
{
    switch (squad_status) {
    case 1: return 2500;
    case 2: return 2250;
    case 3: return 2000;
    case 4: return 1750;
    case 5: return 1500;
    // Covers status 6 and also values outside the known range, because both offers call this
    // before any status is replaced.
    default: return 750;
    }
}

int32_t person_age(const PERSON* person)
{
    const DATABASE* database = get_database();
    return person->get_age(database ? &database->get_current_date() : nullptr);
}

// The basic finance reads the offer off the club's standing and the
// person's alone.
int32_t basic_wage_offer(const CLUB_FINANCE_BASE& finance, const PERSON* person, uint8_t job, uint8_t squad_status)
{
    CLUB* club = finance.get_club();
    // No person means an offer of 0, ahead of the minimum-wage floor at the end.
    if (!person)
        return 0;
    const PLAYER* player = person->as_player();
    const NON_PLAYER* non_player = person->as_non_player();
    if (!club) {
        // Without a club the offer rests on the person's reputation alone, and the player side is
        // asked first: a player's reputation of 300 gives 1500.
        if (player)
            return player->get_current_reputation() * 5;
        if (non_player)
            return non_player->get_current_reputation() * 2;
        return 5000;
    }
    const int32_t club_reputation = club->get_reputation();
    // Only this local copy is raised and clamped. The staff wage and the budget adjustment further
    // down get the club's own reputation, without the benefactor's 1250.
    const int32_t reputation = std::clamp(club_reputation + (finance.has_benefactor ? 1250 : 0), 4250, 10000);
    const int8_t level = club->get_finance_level();
    // Staff jobs return from this block, so neither the age and position steps nor the minimum
    // wage touch them.
    if (job_has_staff_role(job)) {
        // The person may have no club, in which case a null team is passed on.
        const CLUB* own_club = person->get_club();
        double wage = calculate_staff_wage(job, own_club ? own_club->get_first_team() : nullptr, club,
            int16_t(club_reputation), person->is_human_manager());
        switch (level) {
        case 1: wage *= 1.1; break;
        case 2: wage *= 1.2; break;
        case -1: wage *= 0.9; break;
        case -2: wage *= 0.8; break;
        default: break;
        }
        return int32_t(wage);
    }
    // A person who is neither player nor non-player gets a set figure, since there is no
    // reputation to work from.
    if (!player && !non_player)
        return 3200;
    const COMP* division = club->get_division();
    if (division && division->get_unique_id() == FLAT_WAGE_DIVISION_ID)
        return flat_division_wage(squad_status);
    const int32_t age = person_age(person);
    int32_t wage = 0;
    // Bit 0 marks a playing job, and the person must have player data too. If either is missing
    // the wage stays 0 and the minimum wage becomes the offer.
    if ((job & 1) != 0 && player) {
        const int32_t current = player->get_current_reputation();
        const int32_t world = player->get_world_reputation();
        // The upper bands join without a jump: at 6750 the neighbouring formulas both give 20675,
        // and at 8250 both give 35675. The highest clamped reputation, 10000, gives 150000 - 88075
        // = 61925.
        if (reputation < 1500)
            wage = times(reputation, 0.25) + 250;
        else if (reputation < 3250)
            wage = reputation - 875;
        else if (reputation < 5250)
            wage = 5 * reputation - 13575;
        else if (reputation < 6750)
            wage = 7 * reputation - 26575;
        else if (reputation < 8250)
            wage = 10 * reputation - 46825;
        else
            wage = 15 * reputation - 88075;

        // Three age groups: under 20 the wage can be halved or cut to three quarters, at 20 to 22
        // and from 35 on it can only lose a quarter, and from 23 to 34 age changes nothing.
        if (age < 20) {
            if (current < 3750 || player->get_potential_ability() < 140 || squad_status == 6)
                wage = times(wage, 0.5);
            else if (world < 3750 && current + 750 < reputation)
                wage = times(wage, 0.75);
        } else if (age <= 22 || age > 34) {
            if (current < 3750 || (world < 5750 && current + 750 < reputation))
                wage = times(wage, 0.75);
        }

        // The order of these tests decides for a player who is competent in several positions: an
        // attacker who can also defend stops at the empty branch and escapes the defender's bend.
        // Removing that branch would send attackers into the later tests.
        if (rated_at_least_15(player, POSITION_ATTACKER)) {
            // Goals are paid for without a ceiling.
        } else if (rated_at_least_15(player, POSITION_DEFENSIVE_MIDFIELDER)) {
            // The limit bends the wage and does not cut it off: 65000 becomes 45000 + 20000 * 0.25
            // = 50000.
            wage = soft_capped(wage, 45000, 0.25);
        } else if (rated_at_least_15(player, POSITION_MIDFIELDER)
            || rated_at_least_15(player, POSITION_ATTACKING_MIDFIELDER)) {
            wage = soft_capped(wage, 55000, 0.25);
        } else if (rated_at_least_15(player, POSITION_DEFENDER) || rated_at_least_15(player, POSITION_SWEEPER)
            || rated_at_least_15(player, POSITION_GOALKEEPER)) {
            wage = soft_capped(wage, 35000, 0.25);
        }

        if (club->professional_status != CLUB::PROFESSIONAL)
            wage = times(wage, 0.75);
        // The two fame bonuses add up: a player above 7250 in both reputations goes from 1000 to
        // 1100 and then to 1375.
        if (world > 7250)
            wage = times(wage, 1.1);
        if (current > 7250)
            wage = times(wage, 1.25);
        else if (current > 4750)
            wage = times(wage, 1.1);

        // A status pays more, but a player who stands well below the club
        // is kept near the status's usual ceiling.
        const auto below_club = [&](int32_t margin) { return world < 5250 && current + margin < reputation; };
        // Statuses 1 to 3 bend only for a player well below the club, while 4 to 6 bend for
        // everyone. The status factor comes first, so for status 1 a wage of 50000 becomes 62500
        // and, if bent, 50000 + 12500 * 0.25 = 53125.
        switch (squad_status) {
        case 1:
            wage = times(wage, 1.25);
            if (below_club(1250))
                wage = soft_capped(wage, 50000, 0.25);
            break;
        case 2:
            wage = times(wage, 1.1);
            if (below_club(1500))
                wage = soft_capped(wage, 42500, 0.25);
            break;
        case 3:
            wage = times(wage, 1.05);
            if (below_club(1750))
                wage = soft_capped(wage, 35000, 0.25);
            break;
        case 4:
            wage = soft_capped(times(wage, 0.9), 20000, 0.25);
            break;
        case 5:
            wage = soft_capped(times(wage, 0.85), 7500, 0.25);
            break;
        case 6:
            wage = soft_capped(times(wage, 0.75), 3200, 0.2);
            break;
        default:
            break;
        }

        // This cut comes before the nation's thresholds are applied, so moving it after the
        // adjustment would change which band a wage falls in.
        wage = times(wage, 0.75);
        const NATION* nation = club->get_nation();
        finance.adjust_wage_for_budget(wage, division, nation, int16_t(club_reputation), club->professional_status,
            int8_t(age), person->get_nation() != nation);
    }
    // The floor is applied last, so no earlier cut can take a player's offer below the minimum
    // wage.
    return std::max(wage, finance.get_minimum_wage(int8_t(age)));
}

} // namespace

// [SECTION] The full finance's offer
//
// The club's standing becomes a wage level from 0 to 31 whose wage is read
// from one of two fixed tables, then the club's money and the squad status
// shape the figure.

namespace {

// The index is the wage level. The entries rise throughout, and index 31 is the last, so every
// lookup has to be clamped to 0 to 31. Level 20 reads 30000 here and 2500 in the staff table.
constexpr int32_t PLAYER_WAGE_TABLE[32] = { 10, 30, 50, 75, 100, 250, 300, 450, 600, 700, 800, 1000, 1500, 2500,
    5000, 8000, 13250, 18000, 21000, 25000, 30000, 35000, 42500, 50000, 57500, 65000, 75000, 85000, 90000, 105000,
    120000, 135000 };
constexpr int32_t STAFF_WAGE_TABLE[32] = { 30, 50, 75, 100, 150, 200, 250, 325, 400, 500, 600, 700, 800, 950, 1100,
    1300, 1500, 1750, 2000, 2250, 2500, 3000, 3750, 4000, 4250, 4500, 4750, 5250, 5750, 6500, 7250, 8500 };

// All tests against this use a strict comparison, so a balance of exactly this amount does not
// count as rich.
constexpr int32_t RICH_BALANCE = 10000000;

// Nations whose clubs pay on a lower scale whatever their standing.
constexpr int32_t MODEST_WAGE_NATIONS[] = { 801, 390, 1435, 110, 768, 772, 111, 112, 791, 134, 135, 798, 799, 802,
    789, 785, 786, 797, 787, 761, 775, 379 };

// Rich leagues, whose crowds and big clubs pull every wage up; middling
// leagues, which pay a little more than their standing suggests; and small
// leagues that only lift their lowest wages. Any other nation gets the
// smallest step.
constexpr int32_t RICH_WAGE_NATIONS[] = { 1649, 135, 129, 793 };
constexpr int32_t MIDDLING_WAGE_NATIONS[] = { 761, 757, 110, 45, 768 };
constexpr int32_t SMALL_WAGE_NATIONS[] = { 765, 796, 788, 776 };

template <size_t N> bool listed(const int32_t (&list)[N], int32_t id)
{
    return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

// One rung of a ladder: the value given while the input is past the bound.
struct RUNG {
    double bound;
    double value;
};

// The value of the first rung whose bound the input is below, or the last
// value where it is below none.
template <size_t N> double below_first(const RUNG (&rungs)[N], double input, double otherwise)
{
    // The first match wins, so the rungs must be listed with rising bounds; a larger bound placed
    // early would hide the smaller ones after it.
    for (const RUNG& rung : rungs)
        if (input < rung.bound)
            return rung.value;
    return otherwise;
}

// The value of the first rung whose bound the input reaches, or the last
// value where it reaches none.
template <size_t N> double at_least_first(const RUNG (&rungs)[N], double input, double otherwise)
{
    // The opposite order from the function above: bounds must fall, or a low bound placed first
    // would catch every higher input.
    for (const RUNG& rung : rungs)
        if (input >= rung.bound)
            return rung.value;
    return otherwise;
}

// The higher the level already is, the less a push adds.
double level_step(double level)
{
    // A level of 16 passes 12 and 14 and gets 0.5; from 32 on nothing is added.
    static constexpr RUNG LADDER[] = { { 12, 1.0 }, { 14, 0.75 }, { 17, 0.5 }, { 22, 0.375 }, { 27, 0.25 }, { 32, 0.125 } };
    return below_first(LADDER, level, 0.0);
}

double attendance_step(int32_t attendance)
{
    static constexpr RUNG LADDER[] = { { 50000, 1.0 }, { 35000, 0.75 }, { 32500, 0.5 }, { 25000, 0.375 }, { 17500, 0.25 } };
    return at_least_first(LADDER, attendance, 0.0);
}

double reputation_step(int32_t reputation)
{
    static constexpr RUNG LADDER[] = { { 6250, 0.5 }, { 4750, 0.25 } };
    return at_least_first(LADDER, reputation, 0.0);
}

// The increment a nation's wage market adds to the level (0.125 to 2.5).
double nation_wage_level_increment(int32_t nation_id, double level, int32_t attendance, int32_t reputation)
{
    // For level 16, a crowd of 40000 and reputation 5000 the sum is 0.5 + 0.75 + 0.25 = 1.5. The
    // floor of 0.125 matches what an unlisted nation gets.
    if (listed(RICH_WAGE_NATIONS, nation_id))
        return std::max(0.125, level_step(level) + attendance_step(attendance) + reputation_step(reputation));
    if (listed(MIDDLING_WAGE_NATIONS, nation_id))
        return std::max(0.125, level_step(level) + (attendance >= 25000 ? 0.25 : 0.0));
    if (listed(SMALL_WAGE_NATIONS, nation_id))
        return level < 12 ? 0.5 : 0.125;
    return 0.125;
}

// The push a key player in a respected competition gets (1 to 2.5).
double key_player_wage_level_increment(double level)
{
    static constexpr RUNG LADDER[] = { { 12, 2.5 }, { 14, 2.0 }, { 17, 1.5 } };
    // Level 13 gets 2.0, and from 17 on the push stays at 1.
    return below_first(LADDER, level, 1.0);
}

} // namespace

bool is_modest_wage_market(const CLUB_FINANCE_BASE& finance)
{
    const CLUB* club = finance.get_club();
    if (!club)
        return false;
    // Status is tested before the nation, so a club that is not professional counts as modest even
    // when it has no nation. A missing club, or a professional club without a nation, does not
    // count.
    if (club->professional_status != CLUB::PROFESSIONAL)
        return true;
    const NATION* nation = club->get_nation();
    if (!nation)
        return false;
    const int32_t id = nation->get_unique_id();
    if (listed(MODEST_WAGE_NATIONS, id))
        return true;
    // For these two nations the crowd decides; a club with 17500 or more still goes through the
    // development test below.
    if ((id == 763 || id == 764) && club->average_attendance < 17500)
        return true;
    return nation->development_state != 1;
}

namespace {

int32_t full_wage_offer(const CLUB_FINANCE& finance, const PERSON* person, uint8_t job, uint8_t squad_status)
{
    CLUB* club = finance.get_club();
    // Returns 0 without applying the minimum wage. It also guarantees a club and a nation for
    // everything below, whereas the person may still be null and is tested at each use.
    if (!club || club->professional_status == CLUB::AMATEUR || !club->get_nation())
        return 0;
    const NATION* nation = club->get_nation();
    const int32_t club_reputation = club->get_reputation();
    const int8_t level = club->get_finance_level();
    const COMP* division = club->get_division();
    const PLAYER* player = person ? person->as_player() : nullptr;
    const bool semi_professional = club->professional_status == CLUB::SEMI_PROFESSIONAL;
    const int32_t attendance = club->average_attendance;
    const bool at_this_club = person && person->get_club() == club;
    const CONTRACT* contract = person ? person->get_current_contract() : nullptr;

    // Staff jobs are priced on their own and return here, before wage levels, budget limits and
    // the minimum wage.
    if (job_has_staff_role(job)) {
        const CLUB* own_club = person ? person->get_club() : nullptr;
        double wage = calculate_staff_wage(job, own_club ? own_club->get_first_team() : nullptr, club,
            int16_t(club_reputation), person && person->is_human_manager());
        switch (level) {
        case 1: wage *= 1.1; break;
        case 2: {
            wage *= 1.2;
            // A rich club at finance level 2 pays at least a share of its balance: 40,000,000
            // gives a manager at least 40,000,000 / 5000 = 8000.
            if (finance.balance > RICH_BALANCE) {
                const double divisor = job == JOB_MANAGER ? 5000.0
                    : job == JOB_ASSISTANT_MANAGER      ? 7500.0
                    : job == JOB_COACH                  ? 15000.0
                                                        : 25000.0;
                wage = std::max(wage, finance.balance / divisor);
            }
            break;
        }
        case -1: wage *= 0.9; break;
        case -2: wage *= 0.8; break;
        default: break;
        }
        // Someone already under contract at this club is not offered less than the present wage.
        if (contract && at_this_club)
            wage = std::max(wage, double(contract->weekly_wage));
        return int32_t(wage);
    }
    if (division && division->get_unique_id() == FLAT_WAGE_DIVISION_ID)
        return flat_division_wage(squad_status);

    const int32_t age = person ? person_age(person) : (squad_status == 5 ? 21 : squad_status == 6 ? 17 : 28);
    // A status outside 1 to 6 is replaced before the level is built, because later steps branch on
    // it. A player aged 23 or more with ability 120 gets status 2 while the club's reputation is
    // below 6000, otherwise 4.
    if (squad_status < 1 || squad_status > 6) {
        // The first team's squad rankings would move the status further,
        // but they answer nothing here.
        if (player && age < 23)
            squad_status = 6;
        else if (player && player->get_current_ability() > 100
            && club_reputation < 50 * player->get_current_ability())
            squad_status = 2;
        else
            squad_status = 4;
    }

    // The benefactor's bonus raises this working figure but not club_reputation, which later steps
    // use unchanged.
    int32_t standing = std::min(club_reputation + (finance.has_benefactor ? 1250 : 0), 10000);
    const int32_t league_standard = nation->league_standard;
    if (!division)
        standing /= 2;
    else if (division->reputation < league_standard - 3)
        standing = standing / 2 + 75 * league_standard + 175 * division->reputation;
    else
        standing = standing / 2 + 125 * (league_standard + division->reputation);
    // The floor comes after the halving, so even a club without a division starts from 1500, or
    // from 4750 with a rich balance.
    standing = std::max(standing, finance.balance > RICH_BALANCE ? 4750 : 1500);

    const bool plays = job_is_player(job);
    // A standing of 6750 gives 13.5 + 2 = 15.5, and the next line makes it 16.5. A benefactor then
    // lifts that to 19, and to at least 17 for a weaker club.
    double wage_level = standing * 0.002 + 2;
    wage_level += 1;
    if (finance.has_benefactor)
        wage_level = std::max(wage_level + 2.5, 17.0);
    // From here on 17 is the usual dividing line: levels below it tend to get the larger steps,
    // because the table climbs steeply above it.
    switch (level) {
    case -2: wage_level *= 0.8; break;
    case -1: wage_level *= 0.9; break;
    case 0:
        if (wage_level < 17)
            wage_level += semi_professional && attendance < 1250 ? 0.75 : 0.5;
        break;
    case 1: wage_level += wage_level < 17 ? 1.5 : 1.0; break;
    case 2: wage_level += wage_level < 17 || attendance > 35000 ? 2.0 : 1.5; break;
    default: break;
    }

    {
        // Adding 0.5 rounds to the nearest entry, so level 16.5 reads index 17, which is 18000.
        // The wage serves only to choose a correction; the offer is read from the table later,
        // once the level is final.
        const int32_t table_wage = PLAYER_WAGE_TABLE[std::clamp(int32_t(wage_level + 0.5), 0, 24)];
        double x = 0.0;
        if (table_wage > 65000) {
            x = 6.5 - attendance * 0.0001;
        } else if (table_wage > 40000) {
            x = 6.0 - attendance / 7000.0;
        } else if (table_wage > 20000) {
            if (standing > 500 * league_standard)
                wage_level += 1;
            x = 4.0 - attendance * 0.0001;
        }
        // A high level with a modest crowd is pulled down, less so the richer the club is. With x
        // at 4 and a balance of 15,000,000, y is 4 - 5,000,000 * 0.0000002 = 3, so the level drops
        // by 3.
        if (x > 0 && finance.balance > RICH_BALANCE) {
            const double y = x - (finance.balance - double(RICH_BALANCE)) * 0.0000002;
            if (y > 0)
                wage_level -= y;
        }
    }

    switch (nation->development_state) {
    case 2: wage_level -= wage_level > 17 ? 0.5 : 0.25; break;
    case 3: wage_level -= wage_level > 17 ? 1.0 : 0.5; break;
    default:
        if (wage_level < 12 && !semi_professional)
            wage_level += 0.25;
        break;
    }

    if (semi_professional) {
        if (plays) {
            wage_level -= wage_level <= 12 ? 0.5 : 1.0;
            wage_level = std::min(wage_level, 17.0);
            // Very low levels are settled by status: 5 and 6 keep their level but not below 2, and
            // the others are set to 5 or 6 depending on the crowd.
            if (wage_level < 6) {
                if (squad_status == 5 || squad_status == 6)
                    wage_level = std::max(wage_level, 2.0);
                else
                    wage_level = attendance < 1250 ? 5.0 : 6.0;
            }
        } else {
            wage_level = std::max(wage_level, 7.0);
        }
    } else {
        // With the quarter added just below, professional clubs leave this block at 12.75 or
        // higher.
        wage_level = std::max(wage_level, 12.5);
        if (wage_level < 17)
            wage_level += 0.25;
    }

    if (job_is_scout(job) || job_is_physio(job))
        wage_level += wage_level < 12 ? 0.5 : 0.25;
    else if (job == JOB_ASSISTANT_MANAGER)
        wage_level += wage_level < 12 ? 1.0 : 0.75;
    else if (job_is_coach(job))
        wage_level += wage_level < 12 ? 1.5 : 1.0;

    if (squad_status == 1 && division && division->reputation > 10) {
        // Both additions can push the level past the end of the tables, which is why the lookup
        // clamps. Level 16.5 gets 1.5, and a balance of 22,500,000 adds another 2.
        wage_level += key_player_wage_level_increment(wage_level);
        if (finance.balance > 12500000)
            wage_level += (finance.balance - 12500000.0) * 0.0000002;
    }

    if (plays)
        wage_level -= 0.25;

    // A wage bill of 0 is left out because any positive balance would then pass the largest test.
    // Levels of 30 and more get no further push.
    if (finance.wage_bill != 0 && wage_level < 30) {
        const double bill = finance.wage_bill;
        // Reads the level afresh at each call, so one push can shrink the next. At 16.5, with a
        // balance of 30,000,000 and a bill of 250,000, the level goes to 17.5; a last profit of
        // 3,000,000 then adds 0.25 instead of 0.5.
        const auto step = [&](double low, double high) { wage_level += wage_level < 17 ? low : high; };
        if (finance.balance > 156 * bill)
            wage_level += wage_level < 10 ? 2.0 : wage_level < 17 ? 1.5 : 1.0;
        else if (finance.balance > 104 * bill)
            step(1.0, 0.5);
        else if (finance.balance > 52 * bill)
            step(0.5, 0.25);
        if (finance.balance > 0) {
            const double last_profit = finance.last_season.get_profit();
            if (last_profit > 26 * bill)
                step(1.0, 0.5);
            else if (last_profit > 10 * bill)
                step(0.5, 0.25);
            else if (last_profit > 0)
                step(0.25, 0.125);
            const double this_profit = finance.this_season.get_profit();
            if (this_profit > 25 * bill)
                step(0.5, 0.25);
            else if (this_profit > 10 * bill)
                step(0.25, 0.125);
        }
    }

    // Uses the level as it stands after all earlier pushes, so moving this line would select other
    // rungs.
    wage_level += nation_wage_level_increment(nation->get_unique_id(), wage_level, attendance, club_reputation);

    double wage = 0.0;
    {
        // Working in tenths lets a player's wage fall between two entries: level 16.5 gives index
        // 16 and fraction 5, so (5 * 13250 + 5 * 18000) / 10 = 15625. Negative levels count as 0,
        // which keeps the fraction from going negative. Staff use the whole level, so 16.5 reads
        // entry 16, or 1500.
        const int32_t tenths = std::max(int32_t(wage_level * 10), 0);
        const int32_t index = std::clamp(tenths / 10, 0, 30);
        const int32_t fraction = tenths % 10;
        const int32_t next = std::clamp(index + 1, 1, 31);
        const int32_t whole = std::clamp(int32_t(wage_level), 0, 31);
        if (plays && job_has_staff_role(job))
            wage = 0.75 * PLAYER_WAGE_TABLE[whole] + 0.25 * STAFF_WAGE_TABLE[whole];
        else if (plays)
            wage = ((10 - fraction) * PLAYER_WAGE_TABLE[index] + fraction * PLAYER_WAGE_TABLE[next]) / 10;
        else
            wage = STAFF_WAGE_TABLE[whole];
    }

    const PERSON* chairman = club->get_chairman();
    if (const NON_PLAYER* chairman_data = chairman ? chairman->as_non_player() : nullptr) {
        const double base = semi_professional && attendance < 1250 ? 0.8 : 1.0;
        // Resources of 10 give 0.25 + 1 = 1.25 times the wage. Without a chairman, or without his
        // non-player data, the wage stays as read.
        wage *= chairman_data->get_resources() * 0.025 + base;
    }

    int32_t offer = int32_t(wage);
    const bool foreign = person && person->get_nation() != nation;
    // Playing jobs go through the budget rules, which also take the age, and other jobs through
    // the nation rules. Each rewrites the offer in place and gets the club's own reputation, not
    // the working standing.
    if (plays)
        finance.adjust_wage_for_budget(offer, division, nation, int16_t(club_reputation), club->professional_status,
            int8_t(age), foreign);
    else
        finance.adjust_wage_for_nation(
            offer, division, nation, int16_t(club_reputation), club->professional_status, foreign);

    // The two limits meet at a budget of 32000, a tenth of which is 3200. Below that a benefactor
    // lifts the limit entirely.
    const auto budget_cap = [&](int32_t value) {
        if (finance.wage_budget > 32000)
            return std::min(value, int32_t(finance.wage_budget * 0.1));
        if (!finance.has_benefactor)
            return std::min(value, 3200);
        return value;
    };
    if (plays) {
        offer = budget_cap(offer);
        if (squad_status == 1) {
            const bool modest = is_modest_wage_market(finance) || nation->get_unique_id() == 769
                || nation->get_unique_id() == 771;
            // Raises a key player after the cap: a budget of 500000 gives at least 5000 in a
            // modest market and 10000 elsewhere, both under the tenth of 50000 that the cap
            // allows.
            offer = std::max(offer, finance.wage_budget / (modest ? 100 : 50));
        }
    }

    // The lower the club's reputation, the larger the uplift: 1000 becomes 1250, 1125 or 1100.
    if (finance.get_flag_c()) {
        if (club_reputation < 3250)
            offer = times(offer, 1.25);
        else if (club_reputation < 5250)
            offer = times(offer, 1.125);
        else
            offer = times(offer, 1.1);
    }

    if (!plays) {
        if (job_is_coach(job)) {
            // Coaches are paid the level's wage as it stands.
        } else if (job == JOB_ASSISTANT_MANAGER)
            offer = times(offer, 1.25);
        else if (job_is_manager(job))
            offer = times(offer, 1.75);
        else if (job_is_physio(job) || job_is_scout(job))
            offer = times(offer, 0.5);
    } else {
        // The multiplier depends on the money left after the wage bill, and only then on finance
        // level 2. It scales the status curves below, mostly above their fixed starting points.
        const double m = finance.wage_budget - finance.wage_bill > 1000000 ? 2.0 : level == 2 ? 1.5 : 1.0;
        double w = offer;
        switch (squad_status) {
        case 1:
            // With m at 1 the first three bands join: 1000 gives 1250 and 10000 gives 11150 by
            // either neighbouring formula.
            if (w < 1000)
                w = w * m * 1.25;
            else if (w < 10000)
                w = 1250 + (w - 1000) * m * 1.1;
            else if (w < 70000)
                w = 11150 + (w - 10000) * m;
            else
                w = 71150 + (w - 17500) * m * 0.65;
            break;
        case 2:
            if (w < 10000)
                w = w * m * 0.95;
            else if (w < 55000)
                w = 9500 + (w - 10000) * m * 0.85;
            else
                w = 47750 + (w - 13750) * m * 0.25;
            break;
        case 3:
            w = w < 40000 ? w * m * 0.75 : 30000 + (w - 10000) * m * 0.25;
            break;
        case 4:
            // With m at 1, 50000 becomes 650 + 12250 = 12900, and the next line bends it to 10000
            // + 2900 * 0.25 = 10725.
            w = w < 1000 ? w * m * 0.65 : 650 + (w - 1000) * m * 0.25;
            w = damped(w, 10000, m, 0.25);
            break;
        case 5:
            // The inner call runs first, so the 5000 threshold sees a wage that is already
            // reduced: with m at 1, 2150 becomes 650 and passes the outer call unchanged.
            w = damped(damped(w, 150, m, 0.25), 5000, m, 0.25);
            break;
        case 6:
            if (w > 100)
                w = 100 + (w - 25) * m * 0.2;
            w = damped(w, 500, m, 0.1);
            break;
        default: w = 50; break;
        }
        offer = int32_t(w);
        // A man already here on better terms is offered a step toward them.
        if (at_this_club && contract && (contract->get_status_flag() == 1 || contract->get_status_flag() == 2)
            && contract->weekly_wage > offer) {
            double raised = offer;
            if (raised < 3200)
                raised *= 1.5;
            else if (raised < 10000)
                raised = 4800 + (raised - 800) * 1.25;
            else
                raised = 13300 + (raised - 2500) * 1.15;
            // The step stops at the present wage: an offer of 2000 to someone earning 2500 rises
            // to 3000 and is held at 2500.
            offer = std::min(int32_t(raised), contract->weekly_wage);
        }
    }

    // The status curves can lift an offer past the earlier budget cap, so a tenth of the budget is
    // enforced again, this time for every job that gets here: a budget of 10000 allows 1000.
    if (finance.wage_budget > 5000)
        offer = std::min(offer, int32_t(finance.wage_budget * 0.1));
    // Comes after the budget limit, so where the two conflict the minimum wage wins.
    return std::max(offer, finance.get_minimum_wage(int8_t(age)));
}

} // namespace

int32_t calculate_wage_offer(const CLUB_FINANCE_BASE& finance, const PERSON* person, uint8_t job, uint8_t squad_status)
{
    // A null result means the object is not a full finance, and the basic calculation takes over
    // with the same arguments.
    if (const CLUB_FINANCE* full = as_full_finance(finance))
        return full_wage_offer(*full, person, job, squad_status);
    return basic_wage_offer(finance, person, job, squad_status);
}
