/*
 * Works out a club's starting balance, wage and transfer budgets, expected match income and
 * attendance, and rolls its finance over into a new season. Calls taking the base finance answer
 * for both kinds: they check for a full finance and hand over to the full_ helpers, or else use a
 * simpler rule or a fixed answer. The full finance's budgets share its balance, wage and grant
 * date fields, and calculate_transfer_budget draws most of them together. Manager grants are used
 * up as they are read, so a budget call can change state even when told not to store. The order of
 * steps in settle_starting_budgets and full_start_new_season matters, since later steps read what
 * earlier ones wrote.
 */
#include "database/code/records/clubs/club_budgets.h"

#include "database/code/records/people/actual_person.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/clubs/season_projection.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/records/people/human_non_player.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/nation_rules.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team.h"
#include "tqos/system/random.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Leagues whose clubs live on smaller incomes than their standing suggests.
constexpr std::initializer_list<int32_t> SMALL_INCOME_NATIONS = { 793, 801, 390, 1435, 110, 768, 772, 111, 112, 791,
    134, 135, 798, 799, 802, 789, 785, 786, 764, 797, 787, 761, 775, 763 };

// Starting balances by reputation band (500 points a band, the first two
// bands together).
constexpr int32_t STARTING_BALANCES[] = { -450000, -375000, -125000, 0, 150000, 350000, 750000, 1000000, 1500000,
    3000000, 5000000, 6000000, 7000000, 8000000, 9000000, 10000000, 12500000, 15000000, 17500000, 22500000,
    27500000 };
// Taken from the table itself, so the index clamp in full_clamp_initial_balance follows when bands
// are added or removed.
constexpr int32_t STARTING_BALANCE_COUNT = int32_t(sizeof(STARTING_BALANCES) / sizeof(STARTING_BALANCES[0]));

// A floor for clubs with a benefactor, applied when the first balance is set and again at the end
// of settle_starting_budgets.
constexpr int32_t BENEFACTOR_MINIMUM_BALANCE = 25000000;
constexpr int32_t DEBT_LIMIT = -35000000;
// A grant date this many days old or younger still counts.
constexpr int32_t GRANT_DAYS = 100;

// Today's date in the database, the unset date without one.
TQ_SHORT_DATE today()
{
    const DATABASE* database = get_database();
    return database ? TQ_SHORT_DATE(database->get_current_date()) : TQ_SHORT_DATE();
}

// NONE and EXPIRED both leave the caller's value and grant date untouched; EXPIRED also means that
// an old grant has just been taken. Only USED means that the value was set.
enum class GRANT_USE { NONE, EXPIRED, USED };

// A budget's part of the grant the club's human manager holds for the
// club. A part already taken counts as no grant. Dated today, the grant
// becomes the value and is taken; more than GRANT_DAYS old, it is only
// taken; otherwise (or dated later) the value is the larger of the grant
// and `compared`. Either use makes today the club's grant date. An entry
// whose two parts are both taken is removed.
GRANT_USE use_manager_grant(const CLUB* club, int32_t BUDGET_GRANT::*part, int32_t compared, int32_t& value,
    TQ_SHORT_DATE& grant_date)
{
    PERSON* manager = club ? club->get_manager() : nullptr;
    if (!manager || !manager->is_human_manager())
        return GRANT_USE::NONE;
    BUDGET_GRANT* entry = manager->find_budget_grant(club);
    // The two parts are taken separately, so an entry may still exist for the wage part when the
    // transfer part is already gone.
    if (!entry || entry->*part == BUDGET_GRANT::GRANT_TAKEN)
        return GRANT_USE::NONE;
    const TQ_SHORT_DATE now = today();
    const int32_t age = now.days_between(entry->date);
    const int32_t grant = entry->*part;
    // A grant 40 days old ends here without being marked as taken, so a later call finds it again.
    // One of 101 days falls through and is taken without touching the value.
    if (age != 0 && age <= GRANT_DAYS) {
        value = std::max(grant, compared);
        grant_date = now;
        return GRANT_USE::USED;
    }
    if (age == 0) {
        value = grant;
        grant_date = now;
    }
    entry->*part = BUDGET_GRANT::GRANT_TAKEN;
    // The entry is not touched after its removal; the return below needs only the local age.
    if (entry->wage_grant == BUDGET_GRANT::GRANT_TAKEN && entry->transfer_grant == BUDGET_GRANT::GRANT_TAKEN)
        manager->remove_budget_grant(club);
    return age == 0 ? GRANT_USE::USED : GRANT_USE::EXPIRED;
}

// The capacity the money rules count on: a ground below 500 counts as the
// size the club's reputation would give it, a club without one likewise.
int32_t counted_capacity(const STADIUM* stadium, int32_t reputation)
{
    // Reputation 3000 gives 7500 seats. Reputation 100 gives 250, which a small ground raises to
    // 500 but a club without a stadium keeps.
    const int32_t lifted = int32_t(reputation * 2.5);
    if (!stadium)
        return lifted;
    if (stadium->get_capacity() < 500)
        return std::max(500, lifted);
    return stadium->get_capacity();
}

STADIUM* first_team_stadium(const CLUB* club)
{
    const TEAM* team = club ? club->get_first_team() : nullptr;
    return team ? team->get_stadium() : nullptr;
}

// A person who is neither a non-player nor a player counts as 0, which makes the club look far
// above its manager in get_expected_transfer_budget.
int32_t current_reputation_of(const PERSON* person)
{
    if (const NON_PLAYER* non_player = person->as_non_player())
        return non_player->get_current_reputation();
    if (const PLAYER* player = person->as_player())
        return player->get_current_reputation();
    return 0;
}

// [SECTION] The full finance's side of the rules every finance answers

int32_t full_clamp_initial_balance(CLUB_FINANCE& finance, int32_t amount)
{
    CLUB* club = finance.get_club();
    // The flag works once: it is cleared here, and the amount passes unchanged, without even the
    // benefactor floor. Without the flag, and with a club, the result is built from
    // finance.balance and not from the amount.
    if (finance.keep_given_balance) {
        finance.keep_given_balance = 0;
        return amount;
    }
    if (!club)
        return amount;
    RANDOM& random = get_global_random();
    const int32_t reputation = club->get_reputation();
    const double squared = double(reputation) * reputation;
    int32_t result = 0;
    // An existing balance below three times the squared reputation is kept and only varied by two
    // draws based on a tenth of it. At reputation 1000 the line is 3,000,000: 2,000,000 is varied,
    // while 4,000,000 or 0 is replaced from the table.
    if (finance.balance != 0 && finance.balance < 3 * squared) {
        const int32_t up = random.random(finance.balance / 10);
        const int32_t down = random.random(finance.balance / 10);
        result = finance.balance + up - down;
    } else {
        // Reputation 5000 gives index 9, a start of 3,000,000. Below 1000 the index is held at 0,
        // and from 10500 up it stays on the last entry.
        const int32_t index = std::clamp(reputation / 500 - 1, 0, STARTING_BALANCE_COUNT - 1);
        int32_t value = STARTING_BALANCES[index];
        const NATION* nation = club->get_nation();
        if (!nation) {
            value = 0;
        } else if (value > 0) {
            const double standard = nation->league_standard;
            const double development = std::clamp<int32_t>(nation->development_state, 1, 3);
            // With a table value of 3,000,000, a league standard of 19 and development 1 this
            // gives about 2,850,000; development 2 halves it. The cap of half the squared
            // reputation comes next, and the cut for clubs that are not fully professional last.
            value = int32_t(standard * standard / 19 * (value * 0.05 / development));
            value = std::min(value, int32_t(0.5 * squared));
            if (club->professional_status == CLUB::SEMI_PROFESSIONAL)
                value = int32_t(value / 3.0);
            else if (club->professional_status == CLUB::AMATEUR)
                value = int32_t(value * 0.2);
        }
        // The draw is made only for a negative table value, so clubs in the higher bands do not
        // use up a random number here.
        if (value < 0 && random.random(2) != 0)
            value = 50000;
        const int32_t up = random.random(value / 5);
        const int32_t down = random.random(value / 5);
        result = value + up - down;
    }
    if (nation_id_of(club) == 793 && reputation > 6250 && club->average_attendance > 30000
        && result < -250 * reputation)
        result = 0;
    // Comes last so that neither the random swing nor the reset to 0 above can leave a
    // benefactor's club below the floor.
    if (finance.has_benefactor)
        result = std::max(result, BENEFACTOR_MINIMUM_BALANCE);
    return result;
}

int32_t full_soften_debt(int32_t amount)
{
    // A debt of 45,000,000 is 10,000,000 over the limit; 1,500,000 of that stays, giving
    // -36,500,000. Smaller debts and positive amounts pass unchanged.
    if (amount >= DEBT_LIMIT)
        return amount;
    // Only 15 % of the debt beyond the limit remains.
    return DEBT_LIMIT - int32_t((double(DEBT_LIMIT) - amount) * 0.15);
}

int32_t full_recalculate_wage_bill(CLUB_FINANCE& finance)
{
    CLUB* club = finance.get_club();
    // An empty club stores a bill of 0 but returns 1000, so the return value and the stored bill
    // differ in this case alone.
    if (!club || club->count_players(/*all=*/true) == 0) {
        finance.wage_bill = 0;
        finance.wage_figure_a = 0;
        return 1000;
    }
    int32_t total = 0;
    for (int32_t t = club->get_team_count() - 1; t >= 0; --t) {
        const TEAM* team = club->get_team(t);
        if (!team)
            continue;
        for (int32_t p = team->get_player_count() - 1; p >= 0; --p) {
            const PERSON* person = team->get_player(int16_t(p));
            const ACTUAL_PERSON* actual = person ? person->as_actual_person() : nullptr;
            if (actual)
                total += actual->get_weekly_wage_paid_by(club);
        }
    }
    finance.wage_bill = total;
    return finance.wage_bill;
}

// What a transfer budget is judged against: `share` of the club's squared
// reputation, scaled by its division's reputation out of 18.
int32_t transfer_budget_limit(const CLUB& club, double share)
{
    // At reputation 6000 a share of 0.025 gives 900,000, and a division of reputation 9 halves
    // that to 450,000. A missing division, or one of reputation 0, leaves the limit unscaled.
    const double reputation = club.get_reputation();
    const int32_t limit = int32_t(reputation * reputation * share);
    const COMP* competition = club.get_division();
    if (competition && competition->reputation != 0)
        return int32_t(limit * (competition->reputation / 18.0));
    return limit;
}

bool full_transfer_budget_below_small_limit(const CLUB_FINANCE& finance)
{
    CLUB* club = finance.get_club();
    if (!club)
        return false;
    // An empty budget or finance level -2 counts as small whatever the limit. The large test
    // answers false for the same cases, so the two never both hold.
    if (finance.transfer_budget <= 0 || club->get_finance_level() == -2)
        return true;
    return finance.transfer_budget < transfer_budget_limit(*club, 0.025);
}

bool full_transfer_budget_above_large_limit(const CLUB_FINANCE& finance)
{
    CLUB* club = finance.get_club();
    if (!club || finance.transfer_budget <= 0 || club->get_finance_level() == -2)
        return false;
    return finance.transfer_budget > transfer_budget_limit(*club, 0.2);
}

int32_t full_start_new_season(CLUB_FINANCE& finance, int32_t* out_a, int32_t* out_b)
{
    CLUB* club = finance.get_club();
    // The copy must come before the reset: calculate_transfer_budget below reads last season's
    // transfer fees from it.
    finance.last_season = finance.this_season;
    finance.this_season.reset();
    bool benefactor_left = false;
    if (finance.has_benefactor) {
        RANDOM& random = get_global_random();
        const PERSON* chairman = club ? club->get_chairman() : nullptr;
        const DATABASE* database = get_database();
        const bool after_2008 = database && database->get_current_date().get_year() > 2008;
        // The draw is last in the condition, so it is made only when the other tests pass. A
        // benefactor who leaves pays nothing in that season.
        if (chairman && (chairman->get_flags() & 0x08) && after_2008 && random.random(10) == 0) {
            finance.has_benefactor = 0;
            benefactor_left = true;
        } else if (finance.balance < 10000000) {
            const int32_t first = random.random(6);
            const int32_t second = random.random(6);
            // Draws of 3 and 4 give 9 * 2,500,000 = 22,500,000; two draws of 0 still give
            // 5,000,000.
            finance.post_benefactor_injection((2 + first + second) * 2500000);
        }
    }
    // The wage budget has to be renewed first, because the transfer budget call also updates the
    // reinvest percentage, which compares wage budget and wage bill.
    update_wage_budget(finance, /*store=*/true);
    uint32_t reasons = 0;
    finance.season_transfer_budget = calculate_transfer_budget(finance, &reasons, out_b, /*store=*/true);
    // out_a receives the reason bits and out_b, passed on above, the reinvest percentage; either
    // may be null.
    if (out_a)
        *out_a = int32_t(reasons);
    finance.committed_attendance_ratio = 0.0;
    finance.committed_attendance = 0;
    return benefactor_left ? -1 : 0;
}

} // namespace

// [SECTION] Every finance kind

int32_t get_healthy_balance_level(const CLUB_FINANCE_BASE& finance)
{
    CLUB* club = finance.get_club();
    if (!club)
        return 0;
    const int32_t reputation = club->get_reputation();
    const COMP* competition = club->get_division();
    if (reputation <= 5250 || !competition)
        return 0;
    // Reputation 6000 in a division of reputation 17 gives 1000 * 17 * 200 / 17 = 200,000. The
    // halving for small incomes follows the 50,000 floor, so the level can drop to 25,000.
    int32_t level = int32_t(double(reputation - 5000) * competition->reputation * 200 / 17);
    level = std::max(level, 50000);
    if (club->average_attendance < 12500 && id_in(nation_id_of(club), SMALL_INCOME_NATIONS))
        level = int32_t(level * 0.5);
    return level;
}

int32_t get_expected_transfer_budget(const CLUB_FINANCE_BASE& finance, bool boost_small)
{
    CLUB* club = finance.get_club();
    if (!club)
        return 15000000;
    const int32_t reputation = club->get_reputation();
    // Reputation 6000 starts at 15,000,000; finance level 1 makes it 15,750,000, and the default
    // nation factor 14,962,500.
    double expected = 2500.0 * reputation;
    switch (club->get_finance_level()) {
    case -2: expected *= 0.25; break;
    case -1: expected *= 0.5; break;
    case 1: expected *= 1.05; break;
    case 2: expected *= 1.25; break;
    default: break;
    }
    switch (nation_id_of(club)) {
    case 765: expected *= 1.1; break;
    case 769: expected *= 0.75; break;
    case 771: expected *= 0.8; break;
    case 776: expected *= 1.2; break;
    case 796: expected *= 1.15; break;
    default: expected *= 0.95; break;
    }
    const int32_t e = int32_t(expected);
    // A modest budget is lifted by half; `judged` decides what counts as
    // modest.
    const auto boosted = [boost_small](int32_t value, int32_t judged) {
        return boost_small && judged < 15000000 ? int32_t(value * 1.5) : value;
    };
    // A club that can pay the sum from its balance skips the manager comparison. Above 100,000,000
    // the surplus is added in full: an expected 15,000,000 with a balance of 130,000,000 becomes
    // 45,000,000.
    if (e <= finance.balance) {
        if (finance.balance < 100000001)
            return boosted(e, e);
        const int32_t rich = e + (finance.balance - 100000000);
        return boosted(rich, rich);
    }
    const PERSON* manager = club->get_manager_checked();
    if (!manager)
        return boosted(e, e);
    const int32_t difference = reputation - current_reputation_of(manager);
    // The halved sum is judged by its value before halving, so halving alone does not make a
    // budget modest.
    if (difference > 2500)
        return boosted(int32_t(e * 0.5), e);
    if (difference < -499)
        return boosted(e, e);
    // The steps run from the largest gap down, and the first match wins. A club of 7000 with a
    // manager of 5800 has a gap of 1200 and gets 0.8; gaps from -499 to 0 keep 0.95.
    double factor = 0.95;
    if (difference > 1750)
        factor = 0.65;
    else if (difference > 1000)
        factor = 0.8;
    else if (difference > 500)
        factor = 0.85;
    else if (difference > 0)
        factor = 0.9;
    const int32_t result = int32_t(e * factor);
    return boosted(result, result);
}

int32_t settle_season_balance(CLUB_FINANCE_BASE& finance, int32_t*, int32_t*)
{
    CLUB* club = finance.get_club();
    if (!club || !club->get_first_team())
        return 0;
    // The budget contribution that would be added back here is always 0.
    if (finance.balance >= get_healthy_balance_level(finance))
        finance.balance = int32_t(finance.balance * 0.85);
    finance.clear_flag_c();
    return finance.balance;
}

int32_t clamp_initial_balance(CLUB_FINANCE_BASE& finance, int32_t amount)
{
    if (CLUB_FINANCE* full = as_full_finance(finance))
        return full_clamp_initial_balance(*full, amount);
    CLUB* club = finance.get_club();
    if (!club)
        return amount;
    const double reputation = club->get_reputation();
    // At reputation 1000 the limit is 1,500,000, which caps the amount above; a stored balance
    // below -1,500,000 gives exactly that figure.
    const int32_t limit = int32_t(1.5 * reputation * reputation);
    int32_t result = std::min(amount, limit);
    if (finance.balance < -limit)
        result = -limit;
    if (finance.has_benefactor)
        result = std::max(result, BENEFACTOR_MINIMUM_BALANCE);
    return result;
}

int32_t soften_debt(const CLUB_FINANCE_BASE& finance, int32_t amount)
{
    return as_full_finance(finance) ? full_soften_debt(amount) : amount;
}

int32_t recalculate_wage_bill(CLUB_FINANCE_BASE& finance)
{
    CLUB_FINANCE* full = as_full_finance(finance);
    return full ? full_recalculate_wage_bill(*full) : 1000;
}

bool transfer_budget_below_small_limit(const CLUB_FINANCE_BASE& finance)
{
    const CLUB_FINANCE* full = as_full_finance(finance);
    // A finance that is not a full one answers false here and in the large limit test, so it
    // counts as neither small nor large.
    return full && full_transfer_budget_below_small_limit(*full);
}

bool transfer_budget_above_large_limit(const CLUB_FINANCE_BASE& finance)
{
    const CLUB_FINANCE* full = as_full_finance(finance);
    return full && full_transfer_budget_above_large_limit(*full);
}

int32_t start_new_season(CLUB_FINANCE_BASE& finance, int32_t* out_a, int32_t* out_b)
{
    if (CLUB_FINANCE* full = as_full_finance(finance))
        return full_start_new_season(*full, out_a, out_b);
    // This path leaves out_a and out_b unwritten, so callers must set them beforehand if they read
    // them.
    finance.balance = settle_season_balance(finance, out_a, out_b);
    return 0;
}

// [SECTION] The full finance's own budgets

void settle_starting_budgets(CLUB_FINANCE& finance)
{
    CLUB* club = finance.get_club();
    if (!club)
        return;
    // Must come first, as the ground's decay, the transfer budget and the finance level below all
    // depend on this balance.
    finance.balance = clamp_initial_balance(finance, finance.balance);
    finance.transfer_restriction = 0;
    finance.wage_bill = 0;
    finance.wage_figure_a = 0;
    finance.wage_budget = 0;
    finance.expected_match_income = get_expected_match_income(finance);
    // A ground too small to count is given the size the money rules count
    // it at; the attendance query itself never writes to the stadium.
    if (STADIUM* stadium = first_team_stadium(club); stadium && stadium->get_capacity() < 500)
        stadium->set_capacity(counted_capacity(stadium, club->get_reputation()));
    finance.committed_attendance = get_expected_attendance(finance, finance.committed_attendance_ratio);
    if (finance.committed_attendance > 0) {
        // The count and its ratio are quartered together so that they stay in step.
        finance.committed_attendance /= 4;
        finance.committed_attendance_ratio /= 4;
    }
    // A transfer budget given beforehand is kept; only 0 asks for a calculated one.
    if (finance.transfer_budget == 0)
        finance.transfer_budget = calculate_transfer_budget(finance, nullptr, nullptr, /*store=*/true);
    finance.season_transfer_budget = finance.transfer_budget;
    if (STADIUM* stadium = first_team_stadium(club))
        stadium->set_decay(finance.balance > 2500000 ? 0 : finance.balance > 0 ? 5 : 10);
    if (!club->sponsor_deal)
        club->create_sponsor_deal();
    finance.balance = soften_debt(finance, finance.balance);
    update_sale_reinvest_percent(finance);
    // The first clamp skips the benefactor floor when keep_given_balance is set, so it is applied
    // here too. The transfer budget is then drawn again, because a share of the balance is its
    // minimum.
    if (finance.has_benefactor && finance.balance < BENEFACTOR_MINIMUM_BALANCE) {
        finance.balance = BENEFACTOR_MINIMUM_BALANCE;
        finance.wage_budget = 0;
        finance.transfer_budget = calculate_transfer_budget(finance, nullptr, nullptr, /*store=*/true);
        finance.season_transfer_budget = finance.transfer_budget;
    }
    club->finance_level = finance.get_finance_level();
}

int32_t update_wage_budget(CLUB_FINANCE& finance, bool store)
{
    CLUB* club = finance.get_club();
    // The wage budget grant of a finance is always 0.
    int32_t value = 0;
    // Takes the grant and moves the grant date even when store is false.
    const GRANT_USE use = use_manager_grant(club, &BUDGET_GRANT::wage_grant, value, value, finance.budget_grant_date);
    // With no grant left but a grant date within the last 100 days, the stored wage budget lives
    // on. Otherwise, unless a grant was used, the value stays 0.
    if (use == GRANT_USE::NONE && !finance.budget_grant_date.is_unset()
        && today().days_between(finance.budget_grant_date) <= GRANT_DAYS)
        value = std::max(value, finance.wage_budget);
    if (store)
        finance.wage_budget = value;
    return value;
}

int32_t calculate_transfer_budget(CLUB_FINANCE& finance, uint32_t* reasons, int32_t* percent, bool store)
{
    CLUB* club = finance.get_club();
    if (!club)
        return 0;
    finance.keep_given_balance = 0;
    const int32_t reputation = club->get_reputation();
    // The reason bits and the percentage are handed out only when storing; otherwise the caller's
    // variables stay as they were.
    if (store) {
        uint32_t found = 0;
        const int32_t spent = finance.last_season.categories[FINANCE_RECORD::TRANSFER_FEES_PAID]
            - finance.last_season.categories[FINANCE_RECORD::TRANSFER_FEES_RECEIVED];
        const PERSON* manager = club->get_manager_checked();
        // Both limits must be passed: at reputation 2000 net spending has to exceed 5,500,000, at
        // reputation 1000 the fixed 5,000,000.
        if (spent > 5000000 && spent > 2750 * reputation && manager
            && manager->get_days_at_club(/*approximate=*/false, /*season_reference=*/false) > 365)
            found |= 0x01;
        switch (club->get_finance_level()) {
        case 2: found |= 0x02; break;
        case 1: found |= 0x04; break;
        case 0: found |= 0x08; break;
        case -1: found |= 0x10; break;
        case -2: found |= 0x20; break;
        default: break;
        }
        finance.budget_reasons = found;
        if (reasons)
            *reasons = found;
        if (finance.transfer_budget < 0)
            finance.transfer_budget = 0;
    }
    const int32_t current = finance.transfer_budget;
    // The budget contribution of a finance is always 0.
    int32_t granted = 0;
    bool formula = true;
    // The grant is compared with the current budget, so one from an earlier day can raise that
    // budget but not lower it, while one dated today replaces it outright.
    const GRANT_USE use
        = use_manager_grant(club, &BUDGET_GRANT::transfer_grant, current, granted, finance.budget_grant_date);
    if (use == GRANT_USE::USED)
        formula = false;
    else if (use == GRANT_USE::NONE && !finance.budget_grant_date.is_unset()
        && today().days_between(finance.budget_grant_date) <= GRANT_DAYS && granted < current) {
        granted = current;
        formula = false;
    }
    const int32_t projected = project_season_result(finance);
    double weight_granted = 0.45;
    double weight_current = 0.85;
    // The first match wins, from the worst case down. With reputation 6000, balance 1,000,000 and
    // a projected loss of 3,000,000, an ordinary club keeps 0.65 of its budget and one in a strict
    // nation nothing.
    if (double(finance.balance) + projected <= -500.0 * reputation
        || (is_strict_budget_nation(finance) && finance.balance < -projected)) {
        weight_granted = 1.0;
        weight_current = 0.0;
    } else if (finance.balance < -projected) {
        weight_granted = 0.35;
        weight_current = 0.65;
    } else if (current < get_healthy_balance_level(finance)) {
        weight_granted = 1.0;
        weight_current = 1.0;
    } else if (current > get_expected_transfer_budget(finance, /*boost_small=*/false)) {
        weight_granted = 0.25;
        weight_current = 0.85;
    }
    if (!store)
        weight_current = 1.0;
    // When the formula applies, granted is still 0, so the current budget's weight alone decides:
    // 10,000,000 at 0.85 gives 8,500,000, and without storing the full 10,000,000.
    int32_t budget = formula ? int32_t(granted * weight_granted + current * weight_current) : granted;
    if (finance.transfer_restriction == 1)
        budget = 0;
    else if (finance.transfer_restriction == 2)
        budget = get_healthy_balance_level(finance);
    if (store) {
        finance.season_transfer_budget = budget;
        const int32_t cap = get_nation_transfer_cap(finance);
        if (cap > 0 && cap < budget)
            finance.season_transfer_budget = cap;
    }
    if (finance.balance > 50000) {
        const int8_t level = club->get_finance_level();
        const double share = level == 1 ? 0.15 : level == 2 ? 0.2 : 0.1;
        // The balance sets a minimum: 20,000,000 allows 3,000,000 at level 1, 4,000,000 at level 2
        // and 2,000,000 at the others.
        budget = std::max(budget, int32_t(finance.balance * share));
    }
    if (store) {
        finance.season_transfer_budget = budget;
        finance.transfer_budget = budget;
        const int32_t reinvest = update_sale_reinvest_percent(finance);
        if (percent)
            *percent = reinvest;
    }
    return budget;
}

int32_t update_sale_reinvest_percent(CLUB_FINANCE& finance)
{
    CLUB* club = finance.get_club();
    if (!club)
        return 100;
    const int32_t reputation = club->get_reputation();
    const auto by_reputation = [reputation](int32_t low, int32_t middle, int32_t high) {
        return reputation < 3250 ? low : reputation < 5750 ? middle : high;
    };
    int32_t percent = 80;
    if (finance.balance < 0)
        percent = by_reputation(25, 50, 65);
    else if (finance.balance < 1000000)
        percent = by_reputation(50, 65, 80);
    if (finance.wage_budget < finance.wage_bill)
        percent -= 10;
    const PERSON* chairman = club->get_chairman();
    const NON_PLAYER* chairman_data = chairman ? chairman->as_non_player() : nullptr;
    if (!chairman_data) {
        percent -= 10;
    } else {
        // A base of 50 less 10 for wages, with a business value of 13, gives 66, rounded down to
        // 65.
        percent += 2 * chairman_data->get_business();
        percent -= percent % 5;
        percent = std::min(percent, 100);
    }
    const TEAM* first_team = club->get_first_team();
    const int32_t nation_id = nation_id_of(club);
    // For these clubs only a quarter of the part above 50 counts: 90 becomes 60.
    if ((nation_id == 764 || nation_id == 786) && first_team && !first_team->get_division()
        && !first_team->get_second_division() && percent > 50)
        percent = 50 + (percent - 50) / 4;
    if (!first_team || !first_team->check_manager_eligibility(/*skip_availability=*/true))
        percent = std::min(percent, 90);
    finance.sale_reinvest_percent = percent;
    return percent;
}

int32_t get_expected_match_income(const CLUB_FINANCE& finance)
{
    CLUB* club = finance.get_club();
    if (!club)
        return 250;
    const int32_t reputation = club->get_reputation();
    const PERSON* chairman = club->get_chairman();
    const NON_PLAYER* chairman_data = chairman ? chairman->as_non_player() : nullptr;
    // Without a chairman's data a business value of 10 is assumed, adding 250. The standing only
    // chooses the income band below; the income itself uses the plain reputation.
    double standing = reputation + 25.0 * (chairman_data ? chairman_data->get_business() : 10);
    if (const NATION* nation = club->get_nation()) {
        // A rating of 20 leaves the standing as it is and 10 halves it. A rating of 0 would wipe
        // it out, so it counts like 9.
        const auto scale = [](double value, uint8_t by) { return by == 0 ? value * 0.45 : value * by * 0.05; };
        standing = scale(standing, nation->importance);
        standing = scale(standing, nation->league_standard);
        if (nation->development_state == 2)
            standing *= 0.65;
        else if (nation->development_state == 3)
            standing *= 0.25;
        else if (nation->development_state != 1)
            standing *= 0.75;
    }
    const double attendance = club->average_attendance;
    double income = 0;
    // Reputation 6000 and an attendance of 20,000 give about 15,000 in the lowest band and 69,000
    // in the highest.
    if (standing < 1251)
        income = reputation * attendance * 0.000125;
    else if (standing < 4001)
        income = reputation * attendance * 0.00025;
    else if (standing < 5501)
        income = reputation * attendance * 0.000375;
    else
        income = reputation * attendance * 0.000575;
    const int32_t nation_id = nation_id_of(club);
    if (id_in(nation_id, { 801, 789, 785, 786, 764, 797, 757 }))
        income *= 0.25;
    else if (nation_id == 793) {
        if (attendance < 10000)
            income *= 0.2;
        else if (attendance < 20000)
            income *= 0.35;
    }
    return int32_t(income);
}

int32_t get_expected_attendance(const CLUB_FINANCE& finance, double& ratio)
{
    CLUB* club = finance.get_club();
    // Cleared before the early return, so the caller's ratio is defined on every path.
    ratio = 0.0;
    if (!club || nation_id_of(club) == 111)
        return 0;
    const int32_t reputation = club->get_reputation();
    const int32_t capacity = counted_capacity(first_team_stadium(club), reputation);
    const double share = std::clamp(reputation * 0.0001, 0.05, 1.0);
    // At reputation 6000 an average of 20,000 counts as 12,000, but a ground of 15,000 holds the
    // result to 11,484.
    const int32_t expected
        = std::min(int32_t(club->average_attendance * share), int32_t(capacity * 0.875 * 0.875));
    if (capacity > 0)
        ratio = std::min(finance.committed_attendance / (capacity * 0.875), 0.875);
    return expected;
}

int32_t get_nation_transfer_cap(const CLUB_FINANCE& finance)
{
    CLUB* club = finance.get_club();
    // 0 stands for no cap. A negative balance gives a negative figure here, which
    // calculate_transfer_budget ignores by testing for more than 0.
    return nation_id_of(club) == 1435 ? int32_t(finance.balance * 0.4) : 0;
}

bool is_strict_budget_nation(const CLUB_FINANCE& finance)
{
    CLUB* club = finance.get_club();
    // A club whose nation is unknown is held to the strict rule, so a projected loss larger than
    // its balance brings its weighted budget to 0.
    if (!club || !club->get_nation())
        return true;
    const int32_t id = nation_id_of(club);
    return id == 769 || id == 771;
}
