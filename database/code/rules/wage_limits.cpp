/*
 * Works out what a club's nation and standing do to a weekly wage: a cap by age, a floor, and two
 * adjustments that rewrite the wage in place. Both adjustments start from the same five values,
 * choose a branch by the nation's unique id, compute in double and drop the fraction when writing
 * back. The first matching branch wins, so the order of each chain matters if an id is ever listed
 * twice. Many branches scale the wage first and flatten it above a threshold afterwards, so
 * thresholds apply to the scaled figure.
 */
#include "database/code/rules/wage_limits.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/nation_rules.h"

#include <algorithm>

bool is_coach_job(uint8_t job)
{
    // Clearing bit 0 folds each pair of codes into its even member: 2 and 3 both compare as 2, 34
    // and 35 both as 34.
    const uint8_t without_playing_bit = uint8_t(job & ~1u);
    return without_playing_bit == 2 || without_playing_bit == 34;
}

namespace {

// Above `threshold` only the share `slope` of the excess is kept.
double soft(double value, double threshold, double slope)
{
    // The two pieces meet at the threshold, so the result does not jump there: soft(3000, 2500,
    // 0.25) gives 2500 + 500 * 0.25 = 2625.
    return value > threshold ? (value - threshold) * slope + threshold : value;
}

// The reputation scaled to the league standard's range by the
// single-precision factor the wage rules were tuned with: 5000 gives 99.
int32_t reputation_step(int16_t reputation)
{
    // The float 0.02f lies just below 0.02, so 5000 comes out a hair under 100 and the cast drops
    // it to 99. A double 0.02 would give 100 and could move a club across the comparisons with the
    // league standard.
    return int32_t(double(reputation) * double(0.02f));
}

// `base`, unless the club stands well above its league: then the standing
// over the league, scaled by `divisor` and `base`, at most `upper`.
double standard_factor(double base, double divisor, int32_t q, int32_t standard, int32_t compared_multiple = 10,
    double upper = 1.0)
{
    // With a divisor of 0.1 the scaled factor equals the base at exactly ten times the standard,
    // so it grows from there without a jump.
    if (standard * compared_multiple >= q)
        return base;
    // For base 0.75, divisor 0.1, q 99 and standard 9 this gives 11 * 0.1 * 0.75 = 0.825. Raising
    // the standard to at least 1 avoids a division by zero.
    return std::min(upper, double(q) / double(std::max(standard, 1)) * divisor * base);
}

int32_t competition_reputation(const COMP* competition)
{
    return competition ? int32_t(competition->reputation) : 0;
}

int32_t unique_id_of(const DATABASE_RECORD* record)
{
    // The -1 for a missing record equals none of the ids compared in these rules, so callers can
    // compare without a null test.
    return record ? record->get_unique_id() : -1;
}

// The nations whose clubs share the middle-market wage rule.
constexpr std::initializer_list<int32_t> MIDDLE_MARKET_NATIONS = { 772, 112, 802, 129, 790, 773, 800, 763, 797, 799,
    1649, 45, 787, 786, 768, 788, 761 };

// What both wage adjustments start from: the wage in the single precision
// the rules were tuned with, the club's reputation step, the nation's league
// standard, whether the club is professional and the nation's unique id.
struct WAGE_SETTING {
    // Field order is part of the contract: wage_setting fills the fields by position and both
    // adjustments unpack them by position, so reordering them means changing all three places.
    double wage;
    int32_t reputation_step;
    int32_t league_standard;
    bool professional;
    int32_t nation_id;
};

WAGE_SETTING wage_setting(int32_t wage, const NATION& nation, int16_t reputation, uint8_t status)
{
    // Single precision holds whole numbers exactly only up to 2^24, so larger wages may be rounded
    // here. Professional standing comes from the status argument, not from the club.
    return { double(float(wage)), reputation_step(reputation), nation.league_standard, status == CLUB::PROFESSIONAL,
        nation.get_unique_id() };
}

// A wage rule of three steps: a club that is not professional keeps a
// quarter of the wage above `amateur_threshold`; a professional one keeps,
// above `top_threshold`, the share `top_slope` of the excess on top of
// `top_base`, and below it the share `slope` above `threshold`.
struct STEPPED_WAGE_RULE {
    double amateur_threshold;
    double top_threshold;
    double top_slope;
    // The result at the top threshold itself, stored ready-made. For the middle market, 600 +
    // (5600 - 600) * 0.5 = 3100, so its top step carries on where the lower one ends.
    double top_base;
    double threshold;
    double slope;
};

double stepped_wage(double wage, uint8_t status, const STEPPED_WAGE_RULE& rule)
{
    // Under the middle-market rule a wage of 6000 becomes 500 + 5500 * 0.25 = 1875 at a club that
    // is not professional, and 3100 + 400 * 0.25 = 3200 at a professional one.
    if (status != CLUB::PROFESSIONAL)
        return soft(wage, rule.amateur_threshold, 0.25);
    if (wage > rule.top_threshold)
        return (wage - rule.top_threshold) * rule.top_slope + rule.top_base;
    return soft(wage, rule.threshold, rule.slope);
}

// The middle-market nations share theirs; two nations have their own.
constexpr STEPPED_WAGE_RULE MIDDLE_MARKET_RULE { 500, 5600, 0.25, 3100, 600, 0.5 };
constexpr STEPPED_WAGE_RULE NATION_757_RULE { 500, 6250, 0.25, 3750, 1250, 0.5 };
constexpr STEPPED_WAGE_RULE NATION_135_RULE { 350, 5600, 0.1, 1400, 600, 0.25 };

} // namespace

int32_t CLUB_FINANCE_BASE::get_youth_wage_cap(int8_t age) const
{
    // The answer -1 stands for no cap, so callers must test for it before using the result as a
    // limit. A club without a nation also ends here, through the id -1.
    if (!club || unique_id_of(club->get_nation()) != 775)
        return -1;
    return age < 21 ? 270 : -1;
}

int32_t CLUB_FINANCE_BASE::get_minimum_wage(int8_t age) const
{
    const NATION* nation = club ? club->get_nation() : nullptr;
    // This test comes before the amateur one, so a missing club or nation gets the general pair,
    // and the club can be dereferenced below.
    if (!nation)
        return age < 18 ? 30 : 75;
    if (club->professional_status == CLUB::AMATEUR)
        return 0;
    // Amateurs have already returned, so false here covers the remaining statuses.
    const bool professional = club->professional_status == CLUB::PROFESSIONAL;
    // The limit is exclusive: below(18, 30, 75) gives 30 at age 17 and 75 from 18 on.
    const auto below = [age](int32_t limit, int32_t young, int32_t older) { return age < limit ? young : older; };
    switch (nation->get_unique_id()) {
    case 775:
        return below(22, 25, 110);
    case 135:
        return professional ? below(18, 70, 400) : 70;
    case 772:
        return professional ? below(18, 50, 120) : 50;
    case 790:
        return below(18, 35, 60);
    case 758:
        return below(18, 5, 10);
    case 760:
        return below(18, 10, 50);
    case 1649:
        return professional ? below(18, 15, 50) : below(18, 5, 20);
    case 757:
        return professional ? below(18, 50, 250) : below(18, 25, 75);
    case 802:
        return professional ? below(18, 10, 50) : below(18, 5, 20);
    case 769:
        return professional ? below(18, 25, 233) : 25;
    case 113:
        return professional ? 15 : below(18, 5, 10);
    case 793:
        return professional ? below(18, 30, 50) : below(18, 10, 35);
    case 761:
        return professional ? 50 : 5;
    case 111:
    case 134:
        return professional ? below(18, 15, 30) : below(18, 5, 10);
    case 789:
        // Professionals have three age bands here: 30 up to 16, 75 at 17 and 18, and 175 from 19.
        return professional ? (age < 17 ? 30 : below(19, 75, 175)) : below(17, 10, 50);
    case 764:
        return professional ? below(17, 50, 325) : below(17, 50, 160);
    case 765:
        return professional ? (age < 17 ? 30 : below(19, 75, 100)) : below(17, 10, 50);
    default:
        return below(18, 30, 75);
    }
}

void CLUB_FINANCE_BASE::adjust_wage_for_nation(int32_t& wage, const COMP* competition, const NATION* nation,
    int16_t reputation, uint8_t status, bool flag) const
{
    // Leaves the caller's wage untouched, since no rule can be chosen without a nation.
    if (!club || !nation)
        return;
    const auto [w, q, standard, professional, id] = wage_setting(wage, *nation, reputation, status);
    double r = w;
    if (id == 116 || id == 390) {
        // Both formulas give 5000 at 12500, because 2500 + 10000 * 0.25 = 5000; a wage of 20000
        // becomes 5000 + 750 = 5750.
        if (w > 12500)
            r = (w - 12500) * 0.1 + 5000;
        else
            r = soft(w, 2500, 0.25);
    } else if (id_in(id, { 765, 776, 796 })) {
        r = w;
    } else if (id == 793) {
        double f = 0.65;
        if (standard * 10 < q) {
            // For q 99 and standard 9 this is 11 * 0.2 * 0.65 = 1.43, which the limit below brings
            // down to 1.
            f = double(q) / double(std::max(standard, 1)) * 0.2 * 0.65;
            if (club->average_attendance > 35000)
                f *= 1.5;
            f = std::min(f, 1.0);
            const int32_t c_rep = competition_reputation(competition);
            // A weak competition limits the factor to a tenth of its reputation, so 6 allows at
            // most 0.6. The null test matters because a missing competition also reads as 0 and
            // would wipe out the wage.
            if (competition && c_rep < 10 && f > 0.25)
                f = std::min(f, c_rep * 0.1);
        }
        r = soft(w * f, 20000, 0.25);
    } else if (id == 769) {
        r = soft(w * standard_factor(0.75, 0.1, q, standard), 12500, 0.25);
    } else if (id == 771) {
        r = soft(w * standard_factor(0.75, 0.1, q, standard), 20000, 0.25);
    } else if (id == 784) {
        r = soft(w * standard_factor(0.75, 0.1, q, standard), 15000, 0.25);
    } else if (id == 791) {
        r = soft(w * standard_factor(0.65, 0.1, q, standard), 3200, 0.25);
    } else if (id == 134) {
        // The scaling comes before the threshold: 400 becomes 260, then 125 + 135 * 0.25 = 158.75,
        // stored as 158.
        r = soft(w * 0.65, 125, 0.25);
    } else if (id == 111) {
        r = soft(w * 0.65, 150, 0.25);
    } else if (id_in(id, { 801, 789, 785, 1435 })) {
        r = professional ? soft(w, 1200, 0.5) : soft(w, 500, 0.25);
    } else if (id_in(id, MIDDLE_MARKET_NATIONS)) {
        r = stepped_wage(w, status, MIDDLE_MARKET_RULE);
    } else if (id == 757) {
        r = stepped_wage(w, status, NATION_757_RULE);
    } else if (id == 135) {
        r = stepped_wage(w, status, NATION_135_RULE);
    } else if (id == 775) {
        // The quarter is taken first, so a professional club's 10000 enters the rule as 2500 and
        // leaves as 600 + 1900 * 0.5 = 1550.
        r = stepped_wage(w * 0.25, status, MIDDLE_MARKET_RULE);
    } else if (id == 1651) {
        // Professional wages from 200 to 600 match no branch and keep the starting value.
        if (!professional)
            r = soft(w, 500, 0.25);
        else if (w > 5600)
            r = (w - 5600) * 0.35 + 3850;
        else if (w > 600)
            r = (w - 600) * 0.75 + 700;
        else if (w < 200)
            r = w * 1.5;
    } else if (id == 110) {
        r = soft(w * 0.95, 15000, 0.25);
    } else if (id == 125) {
        // With the flag set the bands meet: 250 gives 625 by either formula, and 15000 gives
        // 15375. The offers in wage_offers.cpp pass true when the person's nation differs from the
        // club's.
        if (!flag)
            r = soft(w * 0.925, 15000, 0.25);
        else if (w < 250)
            r = w * 2.5;
        else if (w <= 15000)
            r = w + 375;
        else
            r = (w - 15000) * 0.25 + 15375;
    } else if (id == 764) {
        const int32_t competition_id = unique_id_of(competition);
        const DATABASE_RECORD* parent = competition ? competition->get_geographic_parent(0) : nullptr;
        // Here the wage is replaced, not scaled. With q 99 and standard 5 the result is 99 + 1000
        // = 1099, and the flag adds q again for 1198. Wages up to 1500 stay as they are.
        if (competition_id == 7 && w > 1500) {
            r = q + (standard * 10 < q ? 1000 : 750) + (flag ? q : 0);
        } else if ((unique_id_of(parent) == 8 || competition_id == 8) && w > 750) {
            // The competition's own reputation takes the place of the league standard: a
            // professional club with q 99 in a competition of reputation 12 compares 120 with 99
            // and gets 99 + 200 = 299.
            const int32_t t = competition_reputation(competition) * 10;
            int32_t step = 0;
            if (professional)
                step = t < q ? 300 : 200;
            else
                step = t < q ? 200 : 100;
            r = q + step + (flag ? q : 0);
        } else if (competition_id == 6) {
            r = soft(w * 0.95, 15000, 0.25);
        }
    } else {
        r = soft(w * 0.5, 15000, 0.25);
    }
    wage = int32_t(r);
}

// Nations without a rule of their own take the rule of the nation their
// wages are adjusted with (the middle market takes 772's, 775 its quarter of
// it); every other nation takes the general rule.
void CLUB_FINANCE_BASE::adjust_wage_for_budget(int32_t& wage, const COMP* competition, const NATION* nation,
    int16_t reputation, uint8_t status, int8_t age, bool) const
{
    if (!club || !nation)
        return;
    const auto [w, q, standard, professional, id] = wage_setting(wage, *nation, reputation, status);
    // Finance level 2 lets a club keep a larger share of the excess in the flattened branches
    // below.
    const bool richest = club->get_finance_level() == 2;
    // The bindings are copied into the lambda by name: clang before 16
    // refuses a lambda that captures a structured binding.
    const auto middle_market = [&, q = q, standard = standard](double value) {
        double f = 0.375;
        if (standard * 10 < q) {
            // For q 99 and standard 9 the factor is 11 * 0.2 * 0.375 = 0.825; a crowd above 10000
            // lifts it to 1.03, which is then limited to 1.
            f = double(q) / double(std::max(standard, 1)) * 0.2 * 0.375;
            if (club->average_attendance > 35000)
                f *= 1.5;
            else if (club->average_attendance > 10000)
                f *= 1.25;
            f = std::min(f, 1.0);
            const int32_t c_rep = competition_reputation(competition);
            if (competition && c_rep < 5 && f > 0.25)
                f = std::min(f, c_rep * 0.2);
        }
        const double r = value * f;
        const double s = richest ? 0.33 : 0.25;
        // The first two terms are the softened value of 40000, so the curve continues there with
        // 0.4 of the slope. At s 0.25, 50000 becomes 4375 + 22500 + 1000 = 27875.
        if (r > 40000)
            return s * 17500 + 22500 + s * 0.4 * (r - 40000);
        return soft(r, 22500, s);
    };
    double r = w;
    if (id == 116 || id == 390) {
        // The ceiling grows with the square of the club's step: q 20 allows 4000, q 40 allows
        // 16000.
        const double q_cap = double(q) * double(q) * 10;
        r = std::min(w, q_cap);
        const double s = richest ? 0.5 : 0.25;
        const double low = id == 116 ? 2500 : 1000;
        const double high = id == 116 ? 12500 : 5000;
        if (r > high)
            r = s * (high - low) + low + s * 0.4 * (r - high);
        else
            r = soft(r, low, s);
    } else if (id == 758) {
        // The age cut is applied to the factor, so a player under 18 is halved before the
        // threshold of 150 is tested.
        double f = standard_factor(0.25, 0.1, q, standard);
        if (age < 18)
            f *= 0.5;
        r = soft(w * f, 150, richest ? 0.25 : 0.175);
    } else if (id_in(id, { 765, 776, 796 })) {
        r = (age < 18 && !professional) ? w * 0.5 : w;
    } else if (id_in(id, MIDDLE_MARKET_NATIONS)) {
        r = middle_market(w);
    } else if (id == 775) {
        r = middle_market(w * 0.25);
    } else if (id == 769) {
        r = w * standard_factor(0.95, 0.1, q, standard);
        if (r < 1000)
            r *= 1.25;
        if (r > 17500)
            r = (r - 17500) * (richest ? 0.5 : 0.25) + 17750;
    } else if (id == 771) {
        if (w > 25000)
            r = (w - 25000) * (richest ? 0.5 : 0.35) + 25000;
    } else if (id == 760) {
        r = w * 0.3;
        // Two bends in a row: 20000 scales to 6000, the inner one gives 500 + 5500 * 0.25 = 1875,
        // and the outer one 1000 + 875 * 0.1 = 1087.5, stored as 1087.
        if (r > 500)
            r = soft(soft(r, 500, richest ? 0.33 : 0.25), 1000, 0.1);
    } else if (id == 795) {
        r = soft(w * 0.25, 500, richest ? 0.33 : 0.25);
    } else {
        r = soft(w * 0.3, 15000, richest ? 0.33 : 0.25);
    }
    wage = int32_t(r);
}
