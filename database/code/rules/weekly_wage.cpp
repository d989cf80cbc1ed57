/*
 * Works out what an employer would pay a person per week. calculate_weekly_wage gathers person,
 * club, finance and current contract into one WAGE_CONTEXT, then branches by job: staff roles
 * return early with a staff wage, while players go through player_wage, which turns reputation and
 * ability into a score and the score into money on weekly_wage_curve. player_wage must run before
 * the reputation floor and the contract steps, because it stores the squad status they read.
 * Finance adjustments, minimum wages, loyalty and caps follow in that order, so a later limit can
 * override an earlier one.
 */
#include "database/code/rules/weekly_wage.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_nationality.h"
#include "database/code/rules/player_eligibility.h"
#include "database/code/rules/staff_wage.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/people/actual_player_contracts.h"
#include "tqos/system/error_report.h"

#include <algorithm>

namespace {

// The division whose clubs are paid as amateurs, whatever their status.
constexpr int32_t AMATEUR_DIVISION_ID = 40;
// Nations with wage rules of their own.
constexpr int32_t GOALKEEPER_NATION_IDS[] = { 769, 776 };
constexpr int32_t LOWER_DEVELOPMENT_NATION_ID = 379;
constexpr int32_t SOFT_CAP_NATION_IDS[] = { 765, 796, 776 };
constexpr int32_t MINIMUM_WAGE_NATION_ID = 1435;
constexpr int32_t NATION_MINIMUM_WAGE = 650;

constexpr float INSANE_WAGE = 250000.0f;
constexpr float SANE_WAGE = 50000.0f;

// A flag of the person record: a non-player whose player job pays as a
// coach's.
constexpr uint16_t PERSON_FLAG_PAID_AS_COACH = 0x0001;
// A flag of a club contract: the player is not wanted there.
constexpr uint64_t CONTRACT_FLAG_UNWANTED = 0x10;

constexpr uint8_t SQUAD_STATUS_NOT_NEEDED = 7;

// The cast drops the fraction towards zero, so 149.9 becomes 149; the value must fit an int32_t,
// as the conversion is undefined otherwise.
int32_t truncate(float value)
{
    return int32_t(value);
}

bool has_unique_id(const DATABASE_RECORD* record, int32_t id)
{
    return record && record->get_unique_id() == id;
}

template <size_t N>
bool has_one_of_ids(const DATABASE_RECORD* record, const int32_t (&ids)[N])
{
    return record && std::find(std::begin(ids), std::end(ids), record->get_unique_id()) != std::end(ids);
}

// What the calculation reads once and the steps share.
struct WAGE_CONTEXT {
    PERSON* person = nullptr;
    ACTUAL_PLAYER* player = nullptr;
    ACTUAL_NON_PLAYER* non_player = nullptr;
    const TEAM* first_team = nullptr;
    const CLUB* club = nullptr;
    const CLUB_FINANCE_BASE* finance = nullptr;
    // The club the person is at now, or null; comparing it with club tells a renewal from a move.
    const CLUB* person_club = nullptr;
    const CONTRACT* club_contract = nullptr;
    int32_t team_reputation = 0;
    // Age on the date asked for, which picks base amounts, floors and minimums; age_now is the age
    // today and drives the score cut and the renewal limit. A null date makes them equal.
    int32_t age = 0;
    int32_t age_now = 0;
    bool youth = false;
    // Stays 0 when no status is given, until player_wage derives one.
    int32_t squad_status = 0;

    bool club_is(uint8_t status) const { return club && club->professional_status == status; }

    // Whether the person belongs to the club's nation: through his own
    // club when he has one, else through his nationality.
    bool is_domestic() const
    {
        const NATION* nation = club ? club->get_nation() : nullptr;
        if (!nation)
            return false;
        if (person_club)
            return person_club->get_nation() == nation;
        return person->get_nation() == nation;
    }

    // Must be true before either adjusted wage below is asked for, since both dereference finance,
    // club and first_team. A person who does not count as domestic keeps the unadjusted wage.
    bool finance_applies() const { return finance && club && first_team && club->get_nation() && is_domestic(); }

    // The finance's own figures for the wage: the first with a player's
    // adjustment, the second with a staff member's.
    int32_t adjusted_player_wage(int32_t wage) const
    {
        finance->adjust_wage_for_budget(wage, first_team->get_division(), club->get_nation(),
            int16_t(team_reputation), club->professional_status, int8_t(age), is_foreign());
        return wage;
    }

    int32_t adjusted_staff_wage(int32_t wage) const
    {
        finance->adjust_wage_for_nation(wage, first_team->get_division(), club->get_nation(),
            int16_t(team_reputation), club->professional_status, is_foreign());
        return wage;
    }

    bool is_foreign() const { return is_foreign_at_club(*person, club, /*strict=*/true, /*apply_rules=*/true); }
};

bool competent(const WAGE_CONTEXT& context, uint16_t mask)
{
    return context.player && is_competent_in_positions(*context.player, mask);
}

bool competent_in_midfield(const WAGE_CONTEXT& context)
{
    return competent(context, WAGE_POSITION_DEFENSIVE_MIDFIELDER)
        || competent(context, WAGE_POSITION_ATTACKING_MIDFIELDER) || competent(context, WAGE_POSITION_MIDFIELDER);
}

// The first rule that fits decides, so the order matters. With a team reputation of 6000, a
// current reputation of 4800 beats 75% of it, 4500, and gives status 2 at age 22 but 3 at age 20.
int32_t derive_squad_status(const WAGE_CONTEXT& context, int32_t current_reputation, int32_t potential)
{
    const float team = float(context.team_reputation);
    const int32_t age = context.age;
    if (!context.club)
        return 7;
    if (current_reputation > context.team_reputation && age >= 24 && age < 34)
        return 1;
    if (float(current_reputation) > 0.75f * team && age >= 21)
        return 2;
    if (float(current_reputation) > 0.75f * team && age >= 19)
        return 3;
    if (float(current_reputation) > 0.5f * team && age >= 17)
        return 4;
    if (age > 24)
        return 4;
    // Potential times 50 is compared on the reputation scale: against a team of 6000, potential
    // 100 counts as 5000, passes 4500 and gives 5, while 90 only equals it and gives 6.
    if (float(potential * 50) > 0.75f * team)
        return 5;
    return 6;
}

// The result is the money weekly_wage_curve pays at a score of 10000, so it sets the height of the
// curve and is not itself a wage. Early returns rank the cases: youngsters under contract, then
// the wage tier, then age and status, then position.
int32_t base_amount(const WAGE_CONTEXT& context, uint8_t job_given, uint8_t wage_tier)
{
    const ACTUAL_PLAYER& player = *context.player;
    const int32_t current = player.get_current_reputation();
    const int32_t world = player.get_world_reputation();
    const int32_t loyalty = context.person->get_loyalty();
    if (context.age < 17 && context.club_contract) {
        int32_t amount = 2500;
        switch (context.club_contract->get_squad_status()) {
        case 1: amount = 7500; break;
        case 2:
        case 3: amount = 5000; break;
        case 4:
        case 5: amount = 3750; break;
        default: break;
        }
        // Status 1 with potential 150 and ability 80 gives 7500 + 150 * 80 / 20 = 8100.
        return amount + player.get_potential_ability() * player.get_current_ability() / 20;
    }
    if (wage_tier == 1) {
        if (loyalty < 15 && context.person->get_pressure() > 15)
            return 87500;
        return context.youth ? 75000 : 65000;
    }
    if (wage_tier == 2)
        return 65000;

    const int32_t status = context.squad_status;
    if ((job_given == 21 || job_given == 3) && context.age > 35)
        return 10000;
    if ((status == 5 || status == 6) && current < 2500)
        return 2500;
    if ((status == 5 || status == 6) && current < 6250)
        return 5000;
    const bool high
        = (loyalty < 6 && context.person->get_professionalism() < 6 && world > 6250) || world > 7250;
    // The first position that fits sets the price, so a player competent in attack and midfield is
    // priced as an attacker.
    if (competent(context, WAGE_POSITION_ATTACKER)) {
        if (current > 6750)
            return high ? (context.youth ? 80000 : 65000) : (context.youth ? 65000 : 55000);
        return world < 1750 ? 18750 : 25000;
    }
    if (competent_in_midfield(context)) {
        if (current > 7250)
            return high ? (context.youth ? 75000 : 57500) : (context.youth ? 57500 : 45000);
        return world < 1750 ? 15000 : 20000;
    }
    if (competent(context, WAGE_POSITION_GOALKEEPER)) {
        if (world > 7750 && loyalty < 3)
            return 25000;
        if (has_one_of_ids(context.first_team->get_nation(), GOALKEEPER_NATION_IDS))
            return world < 1750 ? 15000 : 20000;
        return world < 1750 ? 9375 : 12500;
    }
    if ((competent(context, WAGE_POSITION_SWEEPER) || competent(context, WAGE_POSITION_DEFENDER)) && world > 7500
        && loyalty < 6)
        return 30000;
    return world < 1750 ? 11250 : 15000;
}

// The club's standing scales the score of players at lower clubs down.
int32_t scale_for_club(const WAGE_CONTEXT& context, int32_t score)
{
    const CLUB* club = context.club;
    const TEAM* main_team = club->find_team_by_type(TEAM_TYPE_MAIN);
    const COMP* division = main_team ? main_team->get_division() : nullptr;
    const bool amateur_division = has_unique_id(division, AMATEUR_DIVISION_ID);
    const float w = float(score);
    // A player at another professional club keeps his full score, so a lower club has to meet his
    // standing; an amateur division cancels this.
    if (context.person_club && context.person_club != club && !amateur_division
        && context.person_club->professional_status == CLUB::PROFESSIONAL)
        return score;
    // The pieces join without a jump: 1500 gives 750 and 3000 gives 1125 by either formula, after
    // which 10 further points add only 1.
    if (club->professional_status == CLUB::AMATEUR || amateur_division) {
        if (score <= 1500)
            return truncate(w * 0.5f);
        if (score <= 3000)
            return truncate((w - 1500.0f) * 0.25f + 750.0f);
        return truncate((w - 3000.0f) * 0.1f + 1125.0f);
    }
    if (club->professional_status == CLUB::SEMI_PROFESSIONAL) {
        const bool small_crowd = club->average_attendance < 1250;
        if (score <= 2000)
            return truncate(w * (small_crowd ? 0.35f : 0.5f));
        if (score <= 4500)
            return truncate((w - 2000.0f) * 0.25f + (small_crowd ? 700.0f : 1000.0f));
        return truncate((w - 4500.0f) * 0.1f + 1625.0f);
    }
    return score;
}

// The share of three times the team reputation a player of this standing
// is paid at least; negative for none.
float floor_share(const WAGE_CONTEXT& context, int32_t status, int32_t current, int32_t world)
{
    const int32_t age = context.age;
    // Without the youth flag only age counts and squad status is not looked at, so even status 7
    // gets a floor here.
    if (!context.youth)
        return age < 17 ? 0.01f : (age < 24 ? 0.02f : 0.05f);
    auto first_status_share = [age] { return age < 20 ? 0.6f : (age < 24 ? 1.25f : (age > 34 ? 0.3f : 1.5f)); };
    auto second_status_share = [age] { return age < 20 ? 0.3f : (age < 24 ? 0.6f : (age > 34 ? 0.3f : 1.0f)); };
    switch (status) {
    // player_wage replaces 0 by a derived status, so 0 arrives here only for a player record whose
    // job is neither a player's nor a staff role.
    case 0:
        if (current + 1250 > context.team_reputation && current > 5750 && world > 3750) {
            if (context.person->get_international_apps() > 5)
                return first_status_share();
            return age < 17 ? 0.01f : second_status_share();
        }
        return -1.0f;
    case 1: return first_status_share();
    case 2: return second_status_share();
    case 3: return age < 20 ? 0.3f : (age < 24 ? 0.3f : (age > 34 ? 0.25f : 0.6f));
    case 4: return age < 17 ? 0.05f : (age < 20 ? 0.1f : (age < 24 ? 0.15f : (age > 34 ? 0.1f : 0.3f)));
    case 5: return age < 17 ? 0.02f : 0.05f;
    case 6: return age < 17 ? 0.01f : 0.02f;
    default: return -1.0f;
    }
}

// Goes only halfway to the floor: 1000 with a floor of 3000 becomes 2000, so a low wage stays
// below it.
float raise_to_floor(float wage, float floor)
{
    return wage < floor ? (wage + floor) / 2.0f : wage;
}

float apply_reputation_floor(const WAGE_CONTEXT& context, float wage)
{
    const CLUB* club = context.club;
    const int32_t team = context.team_reputation;
    const double factor = club->professional_status == CLUB::PROFESSIONAL ? 0.00017 : (team > 2250 ? 0.00012 : 0.0001);
    // The sixth power makes the floor fade quickly for smaller teams: at a professional club,
    // reputation 5000 gives 0.85 to the sixth, about 0.38, while 6000 already reaches the limit of
    // 1.0.
    const float power = float(std::min(power_int(double(team) * factor, 6), 1.0));
    const int32_t current = context.player->get_current_reputation();
    const int32_t world = context.player->get_world_reputation();
    const float share = floor_share(context, context.squad_status, current, world);
    if (share < 0.0f)
        return wage;
    // Team reputation 6000 at a professional club gives 18000; with the youth flag, status 1 and
    // age 28 the floor is 1.5 times that, 27000, and a wage of 15000 rises to 21000.
    const float base = 3.0f * float(team) * power;
    // Young squad-status-3 players are raised towards a lower floor first.
    if (context.youth && context.squad_status == 3 && context.age < 20)
        wage = raise_to_floor(wage, base * 0.25f);
    return raise_to_floor(wage, base * share);
}

// Steps that turn the player's standing into a wage: base amount, score,
// club scaling, spread, foreign bonus, curve and the caps that follow.
float player_wage(WAGE_CONTEXT& context, int8_t squad_status_given, uint8_t job_given, uint8_t wage_tier)
{
    const ACTUAL_PLAYER& player = *context.player;
    const int32_t current = player.get_current_reputation();
    const int32_t world = player.get_world_reputation();
    const int32_t home = player.get_home_reputation();
    const int32_t ability = player.get_current_ability();
    const int32_t potential = player.get_potential_ability();
    const CLUB* club = context.club;

    context.squad_status
        = squad_status_given > 0 ? squad_status_given : derive_squad_status(context, current, potential);
    const int32_t base = base_amount(context, job_given, wage_tier);

    const NATION* nation = context.person->get_nation();
    // A league standard of 20 counts home reputation in full, 0.375 + 0.625; a person without a
    // nation gets 0.65.
    const float home_share = nation ? 0.375f + 0.03125f * float(nation->league_standard) : 0.65f;
    const int32_t home_score = truncate(float(home) * home_share);
    int32_t reputation = std::max({ current, home_score, world });
    if (wage_tier == 1)
        reputation = std::max(reputation, 7250);
    else if (wage_tier == 2)
        reputation = std::max(reputation, 6750);

    if (wage_tier == 0 && context.club_contract) {
        const TEAM_BASE* club_team = context.person->get_club_team();
        if (club_team && club_team != context.first_team
            && context.club_contract->get_squad_status() == SQUAD_STATUS_NOT_NEEDED) {
            TQ_SHORT_DATE today;
            if (const DATABASE* database = get_database())
                today = database->get_current_date();
            const int32_t days = context.club_contract->days_to_end(&today, /*approximate=*/false);
            // The window shrinks as pressure grows: pressure 10 leaves 415 - 100 = 315 days to the
            // contract's end.
            if (days < 415 - 10 * context.person->get_pressure() && context.age < 25 && reputation < 5000) {
                // A player under 20 at 1250 or less falls through to the next test, so a
                // 19-year-old with reputation 1000 loses 250, not 500.
                if (context.age < 20 && reputation > 1250)
                    reputation -= 500;
                else if (context.age < 23) {
                    if (reputation > 750)
                        reputation -= 250;
                } else if (reputation > 750)
                    reputation -= 125;
            }
        }
    }

    // A weighted mean of nine parts: 50 lifts ability to the reputation scale, and the best
    // reputation counts four times. Potential 150, ability 140, current and best reputation 6000,
    // world 5000 and home score 5500 give 55000 / 9 = 6111.
    int32_t score = (50 * (potential + ability) + current + world + 4 * reputation + home_score) / 9;
    if (context.age_now > 36)
        score = truncate(float(score) * 0.8f);
    else if (context.age_now > 33 || context.age_now < 20)
        score = truncate(float(score) * 0.9f);

    if (club)
        score = scale_for_club(context, score);

    // A spread by the person's place in the table keeps equal players from
    // being paid the same to the pound.
    const int32_t index = context.person->get_table_index();
    const float place = float(index > 0 ? index % 40 : 0);
    const float spread = context.club_is(CLUB::SEMI_PROFESSIONAL) ? 4.0f : 8.0f;
    // Odd ids move up, even ids down. Table index 45 gives place 5, which is 40 points at 8 a
    // place, or 20 at a semi-professional club; the move stops at 10000 above and 1 below.
    if (context.person->get_unique_id() & 1)
        score = std::min(score + truncate(spread * place), 10000);
    else
        score = std::max(score - truncate(spread * place), 1);

    const NATION* team_nation = context.first_team->get_nation();
    if (nation && team_nation && nation->get_region() != team_nation->get_region()) {
        const NATION* club_nation = context.person_club ? context.person_club->get_nation() : nullptr;
        // The bonus goes to someone coming from outside the team's region; a foreigner already at
        // a club inside it gets none. A score of 1400 rises to 1500, and 2000 to about 2100.
        if (!context.person_club || (club_nation && club_nation->get_region() != team_nation->get_region()))
            score = score < 1500 ? 1500 : truncate(float(score) * 1.05f);
    }
    score = std::max(score, 1);

    float wage = weekly_wage_curve(base, score);

    const int32_t fixed_minimum_adult = context.person_club && !(context.club_is(CLUB::SEMI_PROFESSIONAL)
                                                                   && context.person_club->professional_status
                                                                       == CLUB::SEMI_PROFESSIONAL)
        ? 175
        : 90;
    const int32_t fixed_minimum_young = fixed_minimum_adult == 175 ? 75 : 15;
    const int32_t minimum = context.finance
        ? context.finance->get_minimum_wage(int8_t(context.age))
        : (context.age >= 18 ? fixed_minimum_adult : fixed_minimum_young);
    wage = std::max(wage, float(minimum));

    int32_t development = 3;
    if (const NATION* club_nation = context.person_club ? context.person_club->get_nation() : nullptr)
        development = club_nation->development_state;
    else if (current > 5750)
        development = 1;
    else if (nation)
        development = nation->development_state;
    // Teams in this nation take a milder cut: state 2 keeps the full wage and states other than 1
    // and 2 pay 75%, where elsewhere those figures are 75% and 50%.
    if (has_unique_id(team_nation, LOWER_DEVELOPMENT_NATION_ID)) {
        if (development != 1 && development != 2)
            wage *= 0.75f;
    } else if (development == 2)
        wage *= 0.75f;
    else if (development != 1)
        wage *= 0.5f;

    const int32_t team = context.team_reputation;
    // Each 500 points of team reputation make a band: 6200 gives 13. A club below professional
    // status drops one band and stays between 1 and 4, which limits the wage to 7000 below.
    int32_t band = team / 500 + 1;
    if (club && club->professional_status != CLUB::PROFESSIONAL)
        band = std::clamp(band - 1, 1, 4);
    if (team != 0) {
        // Measures the player against the band: reputation 6000 in band 13 gives 6000 / 6500,
        // about 0.92, so the wage loses 8%. A world reputation above 7750 rules out a cut, and the
        // clamp keeps the effect within 15% either way.
        float ratio = team < 2500 ? float(current) * 0.0004f : float(current) / float(500 * band);
        if (ratio < 1.0f && world > 7750)
            ratio = 1.0f;
        wage *= std::clamp(ratio, 0.85f, 1.15f);
    }

    if (band < 10)
        wage = std::min(wage, 1750.0f * float(band));
    else if (band < 15)
        wage = std::min(wage, 2750.0f * float(band));
    else if (has_one_of_ids(team_nation, SOFT_CAP_NATION_IDS)) {
        // This cap bends instead of cutting: band 16 with the club flag unset gives 80000, and a
        // wage of 100000 becomes 82000.
        const float cap = float((club && (club->flags & 0x01) ? 3250 : 5000) * band);
        if (wage > cap)
            wage = cap + (wage - cap) * 0.1f;
    } else
        wage = std::min(wage, 3250.0f * float(band));

    // Tests run from the highest cap down, so the best one applies; someone competent in none of
    // these roles stays at 40000. A fifth of the excess survives: an attacker at 110000 gets
    // 90000.
    float position_cap = 40000.0f;
    if (competent(context, WAGE_POSITION_ATTACKER))
        position_cap = 85000.0f;
    else if (competent(context, WAGE_POSITION_ATTACKING_MIDFIELDER) || competent(context, WAGE_POSITION_MIDFIELDER))
        position_cap = 75000.0f;
    else if (competent(context, WAGE_POSITION_DEFENSIVE_MIDFIELDER))
        position_cap = 65000.0f;
    else if (competent(context, WAGE_POSITION_DEFENDER))
        position_cap = 50000.0f;
    if (wage > position_cap)
        wage = position_cap + (wage - position_cap) * 0.2f;
    return wage;
}

} // namespace

// Both curves reach base_amount at score 10000, and the cubic falls away faster below it. Up to
// 5000 the two are blended, the cubic's weight being score / 50 percent, so the blend meets the
// pure cubic at 5000 without a jump. Base 15000 and score 2500 give half of 234 plus half of
// 937.5, about 586.
float weekly_wage_curve(int32_t base_amount, int32_t score)
{
    const float base = float(base_amount);
    const float w = float(score);
    const float cubic = base * 1e-12f * (w * w * w);
    if (score > 5000)
        return cubic;
    const int32_t weight = score / 50;
    const float quadratic = base * 1e-8f * (w * w);
    return (float(weight) * cubic + float(100 - weight) * quadratic) * 0.01f;
}

// Returns 0 without a person, employer or first team, and WEEKLY_WAGE_ERROR for a person with
// neither record, so callers must tell both from a wage.
int32_t CONTRACT::calculate_weekly_wage(PERSON* person, const TEAM_CONTAINER* employer, int8_t squad_status_given,
    uint8_t job_given, uint8_t wage_tier, const TQ_DATE* date) const
{
    if (!person || !employer || employer->get_team_count() <= 0 || !employer->get_team(0))
        return 0;

    WAGE_CONTEXT context;
    context.person = person;
    context.player = person->as_actual_player();
    context.non_player = person->as_actual_non_player();
    context.first_team = employer->get_team(0);
    context.club = context.first_team->get_club();
    context.finance = context.club ? context.club->finance : nullptr;
    const TEAM_BASE* club_team = person->get_club_team();
    context.person_club = club_team ? club_team->get_club() : nullptr;
    context.club_contract = person->get_current_contract();
    context.team_reputation = context.first_team->reputation;
    context.age = person->get_age(date);
    context.age_now = person->get_age(nullptr);
    context.youth = person->get_youth_intake_group() != 0;
    context.squad_status = squad_status_given > 0 ? squad_status_given : 0;

    uint8_t job = person->get_club_job();
    if (job == 0)
        job = job_given;
    if (job_is_player(job) && context.non_player && (person->get_flags() & PERSON_FLAG_PAID_AS_COACH))
        job = JOB_COACH;
    if (!context.player && !context.non_player) {
        // A warning, not an error: the caller decides what a wage that
        // cannot be calculated means, and the program goes on.
        report_error_text(/*warning=*/true, "calculate_weekly_wage() - Neither a player or non-player", NO_ERROR_CODE);
        return WEEKLY_WAGE_ERROR;
    }

    const CLUB* club = context.club;
    float wage = 0.0f;
    if (!job_is_player(job)) {
        if (job_has_staff_role(job)) {
            const int16_t reputation = context.non_player ? context.non_player->get_current_reputation() : 0;
            wage = calculate_staff_wage(job, club_team, club, reputation, person->is_human_manager());
            if (context.finance_applies()) {
                // Both figures start from 0, so a person under 36 with a player record and a club
                // gets the better of the two finance figures, and the role's wage above is
                // dropped.
                if (context.player && context.person_club && context.age < 36)
                    wage = float(std::max(context.adjusted_player_wage(0), context.adjusted_staff_wage(0)));
                else
                    wage = float(context.adjusted_staff_wage(truncate(wage)));
            }
            // Staff leave here, so the reputation floor, contract steps, minimums and caps below
            // do not touch their wage.
            return truncate(wage);
        }
        wage = 120.0f;
    } else if (!context.player) {
        // Someone in a player's job without a player record: a small fixed
        // amount by his place in the table, never a division by zero.
        const int32_t index = person->get_table_index();
        const int32_t place = std::max(index > 0 ? index % 40 : 0, 1);
        wage = 5000.0f / (80.0f * float(place));
    } else
        wage = player_wage(context, squad_status_given, job_given, wage_tier);

    if (club && context.player)
        wage = apply_reputation_floor(context, wage);

    const CONTRACT* club_contract = context.club_contract;
    const float current_wage = club_contract ? float(club_contract->weekly_wage) : 0.0f;
    if (club_contract) {
        if (club != context.person_club && (club_contract->contract_flags & CONTRACT_FLAG_UNWANTED)) {
            // For a move away from a club that flagged him unwanted, the expected role changes the
            // price: status 1 or 2 takes about two thirds, while 4 to 6 ask for 2.5 to 7.5 times
            // the wage.
            switch (context.squad_status) {
            case 1:
            case 2: wage *= 0.67f; break;
            case 3: wage *= 0.85f; break;
            case 4: wage *= 2.5f; break;
            case 5: wage *= 3.5f; break;
            case 6: wage *= 7.5f; break;
            default: break;
            }
        } else if (club && club == context.person_club && club_contract->contract_flags == 0
            && club_contract->status_score < person->get_loyalty() + 25 && context.age_now < 24 && context.player
            && wage > current_wage) {
            // Holds back a raise at the person's own club: from 2000 to 5000, status 4 or 5 gets
            // 2600 and status 6 gets 2300. The status is worked out afresh here, not taken from
            // the context.
            const uint8_t status = calculate_squad_status(*context.player, context.person_club);
            if (status == 4 || status == 5)
                wage = current_wage + (wage - current_wage) * 0.2f;
            else if (status == 6)
                wage = current_wage + (wage - current_wage) * 0.1f;
        }
        // Runs after the multipliers above, so even a wage multiplied by 7.5 ends no higher than
        // the current one.
        if (context.player && context.person_club && context.person_club != club
            && club_contract->get_squad_status() == SQUAD_STATUS_NOT_NEEDED)
            wage = std::min(wage, current_wage);
    }

    if (context.finance) {
        if (context.finance_applies()) {
            const int32_t given = truncate(wage);
            wage = float(context.player ? context.adjusted_player_wage(given) : context.adjusted_staff_wage(given));
        }
        // The minimum applies with any finance, whereas the adjustment above needs a domestic
        // person; taking it afterwards keeps an adjusted wage from ending below it.
        wage = std::max(wage, float(context.finance->get_minimum_wage(int8_t(context.age))));
    } else if (club && club->professional_status != CLUB::PROFESSIONAL) {
        float floor = 50.0f;
        // Age is tested first: a 17-year-old at a team of reputation 3000 gets a floor of 30,
        // though 3000 is above 2250 too.
        if (context.team_reputation < 3250 && context.age < 18)
            floor = 30.0f;
        else if (context.team_reputation > 2250)
            floor = 75.0f;
        wage = std::max(wage, floor);
    } else
        wage = std::max(wage, context.age < 20 ? 75.0f : 100.0f);

    // Loyalty decides how much of a pay cut he takes: at 0 he keeps the current wage, at 20 he
    // accepts the lower one. Loyalty 5 with 10000 now and 6000 worked out gives 9000.
    if (context.player && club && context.person_club && club_contract && current_wage > wage) {
        const float loyalty = float(person->get_loyalty());
        wage = ((20.0f - loyalty) * current_wage + loyalty * wage) / 20.0f;
    }

    if (context.player && club && has_unique_id(club->get_nation(), MINIMUM_WAGE_NATION_ID)
        && !has_unique_id(person->get_nation(), MINIMUM_WAGE_NATION_ID))
        wage = std::max(wage, float(NATION_MINIMUM_WAGE));

    if (context.finance) {
        // Comes after the minimums, so the cap wins where they clash; a negative value means no
        // cap.
        const int32_t maximum = context.finance->get_youth_wage_cap(int8_t(context.age));
        if (maximum >= 0)
            wage = std::min(wage, float(maximum));
    }
    // An extreme wage is replaced, not clamped: 260000 becomes 50000, while 249000 passes
    // unchanged.
    if (wage > INSANE_WAGE)
        wage = SANE_WAGE;
    return truncate(wage);
}
