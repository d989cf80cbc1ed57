/*
 * Works out what a club's finance expects and charges: a match price, a projected change of
 * balance, and the prices for buying and selling a player. The three answers at the end first ask
 * for the full finance behind the base reference and fall back to fixed values without one, while
 * the match price works for every kind. The calculations read the club, its chairman, stadium,
 * division and nation id, and change none of them. Sums are built in double or 64 bits and
 * narrowed to int32_t late, so the order of factors and casts affects the result.
 */
#include "database/code/records/clubs/season_projection.h"

#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/contract.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/nation_rules.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace {

// Flattens the part of a value above the threshold and leaves the rest alone, with no jump at the
// threshold: soft(10, 6, 0.25) is 4 * 0.25 + 6 = 7.
double soft(double value, double threshold, double slope)
{
    return value > threshold ? (value - threshold) * slope + threshold : value;
}

// Null when the club, its chairman or the chairman's non-player data is missing. Callers must test
// for it; the two price functions then leave the price unscaled, and the projection takes a
// default number of weeks.
const NON_PLAYER* chairman_data_of(const CLUB* club)
{
    const PERSON* chairman = club ? club->get_chairman() : nullptr;
    return chairman ? chairman->as_non_player() : nullptr;
}

// The ceiling of any fee a club would pay.
constexpr int32_t FEE_CEILING = 50000000;

// The city whose clubs charge more than the rest of their league.
constexpr int32_t DEARER_CITY_ID = 100023;

} // namespace

// [SECTION] Every finance kind

double get_match_price(const CLUB_FINANCE_BASE& finance, const COMP* competition)
{
    CLUB* club = finance.get_club();
    if (!club)
        return 4.0;
    const double reputation = club->get_reputation();
    // Without a competition only reputation counts: 5000 gives 20, and 250 or less gives the floor
    // of 1. This return skips the nation rules and the additions at the end.
    if (!competition)
        return std::max(1.0, reputation * 0.004);
    const double competition_reputation = competition->reputation;
    const int32_t nation_id = nation_id_of(club);
    // Competition reputation 12 and club reputation 5000 give 6 + 10 = 16. The nation rules below
    // rescale this figure or replace it.
    double price = competition_reputation * 0.5 + reputation * 0.002;
    if (nation_id == 765) {
        price = std::max(competition_reputation * 0.5 + reputation * 0.003, 5.0);
        const TEAM* first_team = club->get_first_team();
        const STADIUM* stadium = first_team ? first_team->get_stadium() : nullptr;
        const CITY* city = stadium ? stadium->get_city() : nullptr;
        if (city && city->get_unique_id() == DEARER_CITY_ID)
            price *= 1.15;
    } else if (nation_id == 796 || nation_id == 788) {
        price = std::max(competition_reputation * 0.5 + reputation * 0.003, 4.0);
    }
    // A price the league holds at a set bound is not lifted to the general
    // floor.
    bool keep_bound = false;
    // Nations 765, 796 and 788, priced above, have no case here, so no price is adjusted twice. A
    // nation added to both places would get both rules.
    switch (nation_id) {
    case 776:
        price = std::max(price, 5.0);
        keep_bound = true;
        break;
    case 797:
        price *= club->professional_status == CLUB::PROFESSIONAL ? 1.5 : 1.15;
        break;
    case 801:
    case 789:
    case 785:
        // The cut comes first, then the flattening, then the floor: 16 becomes 12, then 7.5.
        price = std::max(soft(price * 0.75, 6, 0.25), 1.5);
        break;
    case 802:
        price = soft(price * 0.5, 4, 0.25);
        break;
    case 764:
    case 786:
        price = std::max(price, 7.0);
        break;
    case 763:
    case 134:
    case 125:
        price = soft(price * 0.5, 1, 0.25);
        break;
    case 110:
    case 112:
    case 113:
    case 135:
        // Halfway between the price and 1, so 9 becomes 5 and a price below 1 is raised.
        price = (price + 1.0) * 0.5;
        break;
    case 111:
        price = std::max(price * 1.5, 2.0);
        break;
    case 760:
        price = std::max(price * 0.75, 2.0);
        break;
    case 1651:
        // Here 5 is an upper bound, tested after the cut: 24 becomes 6 and is held at 5, while 16
        // becomes 4 and stays.
        price *= 0.25;
        if (price > 5.0) {
            price = 5.0;
            keep_bound = true;
        }
        break;
    case 390:
        // Here 5 is a lower bound: 10 becomes 3.5 and is lifted to 5, while 20 becomes 7 and
        // stays.
        price *= 0.35;
        if (price < 5.0) {
            price = 5.0;
            keep_bound = true;
        }
        break;
    case 379:
    case 45:
        price = soft(price * 0.5, 3, 0.25);
        if (price < 1.25) {
            price = 1.25;
            keep_bound = true;
        }
        break;
    default:
        break;
    }
    if (!keep_bound)
        price = std::max(price, 1.0);
    // Added after the floors and bounds, so these can be exceeded: a price held at 5 leaves as 9
    // in a competition of reputation 16, and as 7 at 13 to 15.
    if (competition->reputation > 15)
        price += 4.0;
    else if (competition->reputation >= 13)
        price += 2.0;
    return price;
}

// [SECTION] The full finance
//
// A basic finance projects nothing, would pay any fee up to the ceiling and
// sells nobody.

namespace {

int32_t full_season_result(const CLUB_FINANCE& finance)
{
    CLUB* club = finance.get_club();
    if (!club)
        return 0;
    const int32_t reputation = club->get_reputation();
    const int32_t nation_id = nation_id_of(club);
    const NON_PLAYER* chairman = chairman_data_of(club);
    // The number of weeks scales most terms below, costs and income alike. Business 10 gives 18
    // weeks, the same as no chairman, and 15 or more gives 23.
    int64_t weeks = chairman ? std::min<int32_t>(chairman->get_business(), 15) + 8 : 18;
    if (nation_id == 771 || nation_id == 769)
        weeks += 8;
    if (finance.balance < 125000)
        weeks += 2;
    const auto product = [](double value) { return int64_t(value); };
    // Widened before the multiplication, so a large wage bill cannot overflow 32 bits.
    int64_t result = -int64_t(finance.wage_bill) * weeks;

    const TEAM* first_team = club->get_first_team();
    const STADIUM* stadium = first_team ? first_team->get_stadium() : nullptr;
    // Also false without a stadium, which halves the commercial income further down.
    const bool owns_ground = stadium && stadium->get_owner() == club;
    if (!stadium) {
        result -= 2500 * weeks;
    } else {
        const double capacity = stadium->get_capacity();
        // One unit per place and week, doubled for a club that does not own the ground. With 20000
        // places and 20 weeks an owner of reputation 6000 pays 400000 * 1.25 = 500000, a tenant
        // 800000.
        double ground = capacity * double(weeks);
        if (!owns_ground)
            ground *= 2;
        else if (reputation >= 5751)
            ground *= 1.25;
        else if (reputation >= 4251)
            ground *= 1.15;
        else if (reputation >= 1251 && club->professional_status == CLUB::PROFESSIONAL)
            ground *= 1.05;
        result -= product(ground);
    }

    // Three bands with their own formulas: level 5 costs 250 a week, level 6 costs 437.5 and level
    // 20 costs 4000.
    const int32_t facilities = club->training_facilities;
    if (facilities < 6)
        result -= product(facilities * double(weeks) * 200 * 0.25);
    else if (facilities < 16)
        result -= product((750.0 * facilities - 2750) * double(weeks) * 0.25);
    else
        result -= product((facilities - 12) * double(weeks) * 2000 * 0.25);

    // A single charge, not scaled by weeks: at reputation 4000 a balance below 100000 costs 50000.
    if (reputation < 5250 && finance.balance < 25 * reputation)
        result -= product(reputation * 12.5);

    const double gate_rate = reputation < 4000 ? 0.0005 : 0.001;
    const int64_t gate = product(double(reputation) * club->average_attendance * double(weeks) * gate_rate);
    result = result - 5 * int64_t(reputation) * weeks + gate;

    if (const COMP* competition = club->get_division()) {
        // Held in 64 bits because the fourth power grows fast: reputation 20 gives 160000, or
        // 8000000 at rate 50. It is added once, whatever the weeks.
        const int64_t r = competition->reputation;
        int64_t prize_rate = 10;
        if (id_in(nation_id, { 765, 776, 796 }))
            prize_rate = 50;
        else if (nation_id == 771 || nation_id == 769)
            prize_rate = 25;
        result += r * r * r * r * prize_rate;
    }

    double commercial = double(reputation) * reputation * double(weeks) * (owns_ground ? 0.001 : 0.0005);
    if (club->get_nation()) {
        // The cut to a quarter needs a listed nation and either a low reputation or a low
        // attendance. Nation 110 is not in the list, so it takes 0.35 at any size.
        if ((reputation < 6250 || club->average_attendance < 8500)
            && id_in(nation_id, { 793, 801, 390, 1435, 768, 772, 111, 112, 791, 134, 135, 798, 799, 802, 789,
                785, 786, 764, 797, 787, 761, 775, 763 }))
            commercial *= 0.25;
        else if (nation_id == 110)
            commercial *= 0.35;
    }
    result += product(commercial);

    const int64_t received = finance.running_totals[FINANCE_RECORD::TRANSFER_FEES_RECEIVED];
    const int64_t paid = finance.running_totals[FINANCE_RECORD::TRANSFER_FEES_PAID];
    // Only a net gain is charged, at a tenth: 3000000 received and 1000000 paid take off 200000.
    if (received > paid)
        result -= product(double(received - paid) * 0.1);
    // Clamped before the cast, so an extreme sum stops at the int32_t limit and does not wrap
    // round.
    return int32_t(std::clamp<int64_t>(result, INT32_MIN, INT32_MAX));
}

int32_t full_buying_price(const CLUB_FINANCE& finance, const PERSON* person)
{
    CLUB* club = finance.get_club();
    const PLAYER* player = person ? person->as_player() : nullptr;
    if (!player)
        return FEE_CEILING;
    const CLUB* selling_club = person->get_club();
    // A player without a club costs nothing, and this returns before the selling club's chairman
    // is needed.
    if (!selling_club)
        return 0;
    double value = FEE_CEILING;
    // Applies only when both reputations pass their limits. A world reputation of 6000 gives a
    // factor of 0.9, so 45000000.
    if (club && club->get_reputation() > 7750 && player->get_world_reputation() > 5000)
        value = player->get_world_reputation() * value * 0.00015;
    int32_t price = int32_t(value);
    if (const NON_PLAYER* chairman = chairman_data_of(selling_club)) {
        // The selling club's chairman moves the price: business 10 and resources 10 are both about
        // neutral, and higher values raise it. The result is cut to a whole number after each
        // factor.
        const float business_factor = float(chairman->get_business()) * 0.02f + 0.8f;
        const int32_t inner = int32_t(float(price) * business_factor);
        price = int32_t(inner * (chairman->get_resources() * 0.01 + 0.9));
    }
    const CONTRACT* contract = person->get_current_contract();
    const uint8_t percentage = contract ? contract->get_percentage() : 0;
    // A missing contract counts as 0. Up to 25 adds nothing, 26 to 65 adds a tenth, and more adds
    // a fifth.
    if (percentage > 65)
        price = int32_t(price * 1.2);
    else if (percentage > 25)
        price = int32_t(price * 1.1);
    return price;
}

int32_t full_selling_price(const CLUB_FINANCE& finance, const PERSON* person)
{
    CLUB* club = finance.get_club();
    const PLAYER* player = person ? person->as_player() : nullptr;
    // A price needs a player who belongs to this very club and has a club team; otherwise the
    // answer is 0.
    if (!club || !player || person->get_club() != club || !person->get_club_team())
        return 0;
    // The lower of the value and the player's minimum fee. A fee of 0 is
    // no minimum fee at all, not a price of nothing: taken as it stands it
    // would let the club sell every player for nothing.
    int32_t value = player->calculate_value(club, /*value_without_contract=*/true, -1, 0);
    if (const int32_t minimum_fee = player->calculate_minimum_fee(club); minimum_fee > 0)
        value = std::min(value, minimum_fee);
    double price = value;
    if (const NON_PLAYER* chairman = chairman_data_of(club))
        price *= chairman->get_business() * 0.01 + 0.8;
    // Levels on either side of 0 lower the price alike. A value of 1000000 with business 10 is
    // 900000, then 720000 at level 1 or -1 and 540000 at 2 or -2.
    switch (club->get_finance_level()) {
    case -2:
    case 2:
        price *= 0.6;
        break;
    case -1:
    case 1:
        price *= 0.8;
        break;
    default:
        break;
    }
    return int32_t(price);
}

} // namespace

// [SECTION] The answers, by finance kind

int32_t project_season_result(const CLUB_FINANCE_BASE& finance)
{
    const CLUB_FINANCE* full = as_full_finance(finance);
    return full ? full_season_result(*full) : 0;
}

int32_t get_buying_price(const CLUB_FINANCE_BASE& finance, const PERSON* person)
{
    const CLUB_FINANCE* full = as_full_finance(finance);
    return full ? full_buying_price(*full, person) : FEE_CEILING;
}

int32_t get_selling_price(const CLUB_FINANCE_BASE& finance, const PERSON* person)
{
    const CLUB_FINANCE* full = as_full_finance(finance);
    return full ? full_selling_price(*full, person) : 0;
}
