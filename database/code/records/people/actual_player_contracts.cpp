/*
 * Computes contract outcomes for a player from thresholds and a small table.
 * settle_flagged_contracts changes the player's contracts, while the rating and squad status
 * functions take him as const and return a number. A rating takes two steps, a factor found by
 * status flag and age, then a bonus band for factor plus wage ratio. A squad status comes either
 * from his current contract or from setting his ability and reputation against the club's.
 */
#include "database/code/records/people/actual_player_contracts.h"

#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/full_contract.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_container.h"

#include <algorithm>

namespace {

constexpr int8_t FULL_CONTRACT_TYPE = 0;
constexpr int8_t TRIAL_CONTRACT_TYPE = 2;

// The highest rating a replacement contract inherits.
constexpr int16_t HIGHEST_NEW_CONTRACT_RATING = 80;

// The factor of the new contract's status flag at the player's age.
double status_flag_factor(uint8_t status_flag, int32_t age)
{
    // One row pairs a status flag, a single bit, with its factor in three age bands. A flag
    // without a row, such as 0, ends at 1.0.
    struct ROW {
        uint8_t status_flag;
        double from_32;
        double below_24;
        double from_24_to_31;
    };
    static constexpr ROW rows[] = {
        { 1, 2.0, 1.5, 1.0 },
        { 2, 1.5, 1.5, 1.0 },
        { 4, 2.5, 2.0, 1.5 },
        { 8, 3.0, 3.0, 2.0 },
        { 16, 4.0, 3.5, 2.0 },
        { 32, 5.0, 4.0, 2.0 },
        { 64, 5.0, 4.5, 2.0 },
    };
    for (const ROW& row : rows) {
        if (row.status_flag != status_flag)
            continue;
        // Ages from 32 are taken out first, so the next test only has to split the rest: flag 8
        // gives 3.0 at 33, 2.0 at 27 and 3.0 at 20.
        if (age >= 32)
            return row.from_32;
        return age < 24 ? row.below_24 : row.from_24_to_31;
    }
    return 1.0;
}

int16_t new_contract_bonus(double t)
{
    // The bands run from the top down and exclude their lower bound, so exactly 5.0 gives 15 and
    // 5.1 gives 20.
    if (t > 10.0)
        return 40;
    if (t > 7.5)
        return 30;
    if (t > 5.0)
        return 20;
    if (t > 3.5)
        return 15;
    if (t > 2.0)
        return 10;
    if (t > 1.0)
        return 5;
    return 10;
}

// The squad status a current contract gives, from its own squad status q
// and its status score p.
uint8_t status_from_contract(uint8_t q, int32_t p, int32_t age, int32_t ambition, int32_t loyalty,
    int32_t world_reputation, int32_t current_reputation)
{
    switch (q) {
    case 0:
        if (age > 21) {
            if (p > 75)
                return 1;
            if (p >= 40)
                return 2;
            if (p >= 10)
                return 3;
            return p <= -30 ? 7 : 4;
        }
        if (p > 0)
            return 5;
        if (p > -30)
            return 6;
        return ambition > 5 ? 6 : 7;
    case 1:
        if (p > 45)
            return 1;
        return p > 25 ? 2 : 3;
    case 2:
        // The promotion needs more than the score: ambition 20, loyalty 5 and world reputation
        // 5900 give 500 - 50 + 5900 = 6350, which passes 6250.
        if (p > 75 && age >= 24 && age <= 33 && 25 * ambition - 10 * loyalty + world_reputation > 6250)
            return 1;
        if (p > 25)
            return 2;
        return p > 0 ? 3 : 4;
    case 3:
        if (p > 55 && age >= 24 && age <= 33)
            return 2;
        return p > 0 ? 3 : 4;
    case 4:
        // A player of 23 or younger fails this test even with a score above 65 and keeps 4 through
        // the next one.
        if (p > 65 && age > 23)
            return age > 34 ? 3 : 2;
        if (p > -30)
            return 4;
        return age >= 24 ? 7 : 5;
    case 5:
        if (age > 34)
            return 4;
        // The score counts only from 25 to 34; older players get 4 outright, and younger ones are
        // split by ambition and reputation.
        if (age >= 25) {
            if (p > 75)
                return 2;
            if (p > 0)
                return 3;
            return p <= -30 ? 7 : 4;
        }
        return ambition > 5 && current_reputation > 1250 ? 5 : 6;
    case 6:
        if (age > 23) {
            if (p > 75)
                return 1;
            if (p > 30)
                return 2;
            if (p > 0)
                return 3;
            return p <= -50 ? 7 : 4;
        }
        return current_reputation > 1250 && ambition > 15 ? 5 : 6;
    // A current status of 7 or 8 ends here, so no score lifts the player out of 7 by this route.
    default:
        return 7;
    }
}

} // namespace

void settle_flagged_contracts(ACTUAL_PLAYER& player)
{
    const TEAM_BASE* club_team = player.get_club_team();
    // Walking from the end keeps the indexes still to be visited valid when remove_contract
    // shortens the list.
    for (int32_t i = player.get_contract_count(); i-- > 0;) {
        CONTRACT* contract = player.get_contract(i);
        const TEAM_CONTAINER* container = contract->get_team_container();
        if (contract->get_contract_type() != FULL_CONTRACT_TYPE || !container || !container->is_club()
            || !contract->get_flags_bit0())
            continue;
        // Without a club team nothing is removed and the flag is just cleared. The contract is
        // deleted by the removal, so the loop must move on without touching it.
        if (club_team && club_team->get_container() != container) {
            player.remove_contract(contract);
            continue;
        }
        // The flags field is reached through FULL_CONTRACT, so the cast must succeed as well as
        // the type code match; only bit 0 changes.
        if (auto* full = dynamic_cast<FULL_CONTRACT*>(contract))
            full->flags = uint8_t(full->flags & ~1u);
    }
}

int16_t calculate_new_contract_rating(
    const ACTUAL_PLAYER& player, const CONTRACT* old_contract, const CONTRACT* new_contract)
{
    if (!old_contract || !new_contract)
        return -1;
    // The byte is read as signed, so a stored 255 counts as -1 in the sum.
    const int16_t base = int8_t(old_contract->rating_byte);
    // A contract without a wage would divide by nothing: the new wage is
    // then measured against one unit.
    const int32_t old_wage = old_contract->weekly_wage > 0 ? old_contract->weekly_wage : 1;
    // With wages of 1000 and then 3000 the ratio is 3.0. Flag 8 at age 33 adds 3.0, the total of
    // 6.0 earns 20, and an old rating of 70 would reach 90 but is held at 80.
    const double ratio = double(new_contract->weekly_wage) / double(old_wage);
    const double factor = status_flag_factor(new_contract->get_status_flag(), player.get_age(nullptr));
    const int16_t sum = int16_t(base + new_contract_bonus(factor + ratio));
    return std::min(sum, HIGHEST_NEW_CONTRACT_RATING);
}

uint8_t calculate_squad_status(const ACTUAL_PLAYER& player, const TEAM_CONTAINER* club)
{
    if (!club)
        return 7;
    const int32_t age = player.get_age(nullptr);
    const CONTRACT* current = player.get_current_contract();
    // A player on loan at this club skips the contract route below and is judged by ability and
    // reputation.
    const bool on_loan_here = player.has_loan_contract() && player.get_club() == club;
    if (!on_loan_here) {
        if (current && current->get_contract_type() == TRIAL_CONTRACT_TYPE)
            return 8;
        const TEAM* first_team = club->get_team_count() > 0 ? club->get_team(0) : nullptr;
        const bool manager_runs_first_team = first_team
            && first_team->check_manager_eligibility(/*skip_availability=*/false);
        // The contract decides only at his own club, and only while there is no first team or its
        // manager eligibility check fails.
        if (current && player.get_club() == club && !manager_runs_first_team)
            return status_from_contract(current->get_squad_status(), current->status_score, age, player.get_ambition(),
                player.get_loyalty(), player.world_reputation, player.current_reputation);
    }
    const auto* as_club = dynamic_cast<const CLUB*>(club);
    // A container that is not a CLUB counts as reputation 0, so any positive ability then gives 1.
    const float reputation = float(as_club ? as_club->get_reputation() : 0);
    const float ability = float(50 * int32_t(player.current_ability));
    const float reputation_now = float(player.current_reputation);
    const float potential = float(50 * int32_t(player.potential_ability));
    if (ability > 8000.0f && 0.95f * reputation < ability)
        return 1;
    if (1.25f * reputation < reputation_now && reputation_now > 4250.0f && 0.95f * reputation < ability)
        return 1;
    if (1.6f * reputation < ability)
        return 1;
    // The factor of 50 puts ability on the reputation scale. Ability 150 becomes 7500, and with
    // reputation 5000 the sum is 12500: a club of 6000 needs 10800 and gives 2, while a club of
    // 7000 needs 12600 here but 11900 in the next test and gives 3.
    if (1.8f * reputation < reputation_now + ability)
        return 2;
    if (1.7f * reputation < reputation_now + ability)
        return 3;
    // Potential is weighed only below 22; from that age on, a player who failed the tests above
    // gets 4.
    if (age >= 22)
        return 4;
    if (1.8f * reputation < ability + potential)
        return 5;
    return 6;
}
