/*
 * Works out what a club's sponsorship deal is worth and how long it runs, and reads, writes and
 * links the stored deal. generate() gathers plain inputs from the club and its nation, division
 * and city, makes the random draws and hands both to generate_from(). There the inputs become a
 * score, the score a base value, the value is adjusted for the nation, and the result sets the
 * length and end date. The steps in between are static and depend only on their arguments, so the
 * same inputs and draws give the same value.
 */
#include "database/code/records/clubs/club_sponsorship_deal.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "tqos/system/random.h"
#include "tqos/system/stream.h"

#include <cmath>
#include <cstdint>

bool CLUB_SPONSOR_DEAL::read(INPUT_STREAM& stream)
{
    return read_part(*this, stream);
}

bool CLUB_SPONSOR_DEAL::write(OUTPUT_STREAM& stream) const
{
    return write_part(*this, stream);
}

bool CLUB_SPONSOR_DEAL::link(DATABASE* database)
{
    // Without a database the sponsor reference stays unresolved, and linking still succeeds.
    if (database)
        link_world_reference(sponsor, database, database->get_sponsor_table());
    return true;
}

// [SECTION] Generating a deal
//
// Every product with a fraction is formed in double precision and
// truncated toward zero; every division is an integer division. A value
// that would not fit an amount stops at the largest one.

static int32_t truncated(double value)
{
    // NaN fails both comparisons below, so it has to be caught first; converting it or an
    // out-of-range double to int32_t is undefined.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return int32_t(value);
}

int32_t CLUB_SPONSOR_DEAL::calculate_score(const SPONSOR_DEAL_INPUTS& inputs, int32_t value_draw)
{
    const int32_t reputation = inputs.reputation;
    int32_t standing = inputs.league_standard;
    // State 1 keeps the full standard, 2 keeps three quarters and the rest keep half: a standard
    // of 7 counts as 7, 5 or 3.
    if (inputs.development_state == 2)
        standing = truncated(double(standing) * 0.75);
    else if (inputs.development_state != 1)
        standing /= 2;
    // Standing is a divisor below, and halving a standard of 1 gives 0.
    if (standing < 1)
        standing = 1;

    int32_t division = 5;
    if (inputs.has_division)
        division = inputs.division_reputation < 1 ? 1 : inputs.division_reputation;

    int64_t strength = standing;
    if (reputation > standing) {
        // The ratio is cut to a whole number before it is multiplied. Reputation 5000, standing
        // 2000 and division 4 give 2 * 4 = 8, then a score of 4 * 5000 * 8 * 0.0025 = 400, which a
        // draw of 0 lifts to 1400.
        strength = int64_t(reputation / standing) * division;
        if (strength > 20)
            strength = 20;
    }

    int32_t score = truncated(double(division) * double(reputation) * double(strength) * 0.0025);
    switch (value_draw) {
    case 0:
        score += 1000;
        break;
    case 1:
        score += 500;
        break;
    // Draws 2 and 3 both land here.
    default:
        score -= 500;
        break;
    }
    if (score < 500)
        score = 500;
    if (score > 12500)
        score = 12500;
    return score;
}

int32_t CLUB_SPONSOR_DEAL::value_for_score(int32_t score)
{
    // The first step ends at 12500 and the second starts at 2550: the
    // game's curve, kept as it is.
    if (score <= 500)
        return 25 * score;
    if (score <= 1500)
        return 50 * score - 22500;
    if (score <= 3000)
        return 100 * score - 87500;
    if (score <= 4250)
        return 250 * (score - 2150);
    if (score <= 5750)
        return 500 * (score - 2575);
    if (score <= 7250)
        return 1000 * score - 4287500;
    // The top score of 12500 gives 13462500, so these int32_t products cannot overflow for a score
    // from calculate_score().
    return 2000 * score - 11537500;
}

// The nations whose deals are damped above 12500.
static bool is_damped_nation(int32_t id)
{
    switch (id) {
    case 801:
    case 1435:
    case 110:
    case 768:
    case 112:
    case 134:
    case 798:
    case 799:
    case 789:
    case 785:
    case 786:
    case 797:
    case 787:
    case 761:
    case 775:
        return true;
    }
    return false;
}

// Nations with a case of their own return from the switch; the others reach the damping test at
// the end.
int32_t CLUB_SPONSOR_DEAL::adjust_for_nation(int32_t value, int32_t score, const SPONSOR_DEAL_INPUTS& inputs)
{
    const double v = value;
    const bool top = inputs.has_division && inputs.top_division;
    switch (inputs.nation_id) {
    case 116:
        return truncated(v * 1.5);
    case 763: {
        int32_t result = value;
        // In each of the three scales the pieces meet at their limits: here 250000 gives 1000000
        // and 1250000 gives 3000000 from either side.
        if (top && inputs.reputation >= 6750) {
            if (value < 250000)
                result = truncated(4.0 * v);
            else if (value < 1250000)
                result = truncated(1000000.0 + 2.0 * (v - 250000.0));
            else
                result = 3000000 + truncated(1.25 * (v - 1250000.0));
        } else if (top) {
            if (value < 250000)
                result = truncated(2.0 * v);
            else if (value < 1250000)
                result = 500000 + truncated(1.5 * (v - 250000.0));
            else
                result = 2000000 + truncated(1.25 * (v - 1250000.0));
        } else if (value < 250000) {
            result = truncated(2.0 * v);
        } else {
            result = 500000 + truncated(1.25 * (v - 250000.0));
        }
        if (inputs.city_id == 1300275)
            result = truncated(double(result) * 1.35);
        return result;
    }
    case 802: {
        int32_t result = value < 200000 ? truncated(v * 1.5) : value + 100000;
        // Each lift closes three quarters of the gap to its target, and the second starts from the
        // first one's result. A value of 100000 becomes 150000, then 525000 in a top division,
        // then 1256250 with the attendance and reputation.
        if (top && result < 650000)
            result += truncated(0.75 * double(650000 - result));
        if (inputs.average_attendance > 7500 && inputs.reputation > 6500 && result < 1500000)
            result += truncated(0.75 * double(1500000 - result));
        return result;
    }
    case 111:
        return value < 15000 ? 30000 : truncated((v - 15000.0) * 1.5) + 30000;
    case 135:
        // Values are drawn toward the band from 17500 to 32500: 2550 rises to 10025 and 52500
        // falls to 34500.
        if (value < 17500)
            return value + truncated(double(17500 - value) * 0.5);
        if (value > 32500)
            return truncated((v - 32500.0) * 0.1) + 32500;
        return value;
    case 791: {
        int32_t result = value;
        if (inputs.city_id == 1301073) {
            result = truncated(double(result) * 1.5);
            // The integer division drops the remainder before the attendance is applied: 78750
            // with 20000 spectators gives 4 * 20000 = 80000.
            if (inputs.average_attendance > 17500)
                result = truncated(double(result / 17500) * double(inputs.average_attendance));
        }
        result = top ? truncated(double(result) * 2.0) : truncated(double(result) * 1.5);
        // Only half of what lies above 4000000 counts, so 5000000 becomes 4500000.
        if (result > 4000000)
            result = 4000000 + truncated(0.5 * double(result - 4000000));
        return result;
    }
    case 757:
        return value > 500000 ? truncated((v - 500000.0) * 0.5) + 500000 : value;
    case 758:
        if (inputs.professional_status != CLUB::PROFESSIONAL)
            return truncated((v - 2500.0) * 4.5) + 2500;
        return truncated((v - 12500.0) * 10.0) + 12500;
    case 772:
        // Low scores bypass the curve, which is why the score is passed in: 1000 gives 100000
        // where the curve gives 27500.
        return score < 1500 ? 50 * score + 50000 : value;
    case 771:
        return truncated(v * 1.05);
    }
    // A tenth of the excess remains: 52500 becomes 16500.
    if (is_damped_nation(inputs.nation_id) && value > 12500)
        return truncated((v - 12500.0) * 0.1) + 12500;
    return value;
}

uint8_t CLUB_SPONSOR_DEAL::years_for_value(int32_t value, int32_t years_draw)
{
    if (value == 0)
        return 0;
    int32_t length = years_draw + 2;
    // The minimum applies before the extra year, so a value of 20000000 with a draw of 0 goes from
    // 2 to 3 to 4 years. The curve alone stays below 15000000; only a nation's adjustment can pass
    // it.
    if (value > 15000000 && length < 3)
        length = 3;
    if (value > 5000000)
        ++length;
    return uint8_t(length);
}

void CLUB_SPONSOR_DEAL::generate_from(const SPONSOR_DEAL_INPUTS& inputs, int32_t value_draw, int32_t years_draw,
    const TQ_SHORT_DATE* base_date)
{
    const int32_t score = calculate_score(inputs, value_draw);
    value = adjust_for_nation(value_for_score(score), score, inputs);
    if (value != 0)
        years = years_for_value(value, years_draw);
    // The end date keeps the base date's day of the year and moves only the year. Without a base
    // date the stored end date is left as it was.
    if (base_date)
        end_date = TQ_SHORT_DATE(base_date->get_day_of_year(), uint16_t(base_date->get_year() + years));
    sponsor.set(nullptr);
}

void CLUB_SPONSOR_DEAL::generate(const CLUB* club, const TQ_SHORT_DATE* base_date)
{
    // Both early returns come before the first draw, so a skipped club uses up no random numbers.
    if (!club)
        return;
    const NATION* nation = club->get_nation();
    if (!nation)
        return;
    SPONSOR_DEAL_INPUTS inputs;
    inputs.reputation = club->get_reputation();
    inputs.league_standard = nation->league_standard;
    inputs.development_state = nation->development_state;
    inputs.nation_id = nation->get_unique_id();
    // A club without a division keeps the defaults, and calculate_score() then counts its division
    // as 5.
    if (const COMP* division = club->get_division()) {
        inputs.has_division = true;
        inputs.division_reputation = division->reputation;
        inputs.top_division = division->group_number <= 0;
    }
    if (const CITY* city = club->get_city())
        inputs.city_id = city->get_unique_id();
    inputs.average_attendance = club->average_attendance;
    inputs.professional_status = club->professional_status;

    // The score's draw comes first, then (for a deal worth anything) the
    // length's.
    GLOBAL_RANDOM& random = get_global_random();
    const int32_t value_draw = random.random(4);
    const int32_t score = calculate_score(inputs, value_draw);
    // The value is worked out here only to decide whether a second draw is due; generate_from()
    // repeats the calculation with the same draw and gets the same result. Changing the number or
    // order of draws shifts what later users of the global generator receive.
    const int32_t deal_value = adjust_for_nation(value_for_score(score), score, inputs);
    const int32_t years_draw = deal_value != 0 ? random.random(4) : 0;
    generate_from(inputs, value_draw, years_draw, base_date);
}
