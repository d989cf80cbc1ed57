// The stored player's contract queries: squad numbers, the flagged and
// listed contracts, loans and trials, the rating a replacement contract
// inherits and the squad status he would have at a club.
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/loan_contract.h"
#include "database/code/records/people/person_relationships.h"
#include "database/code/records/people/player_injuries.h"
#include "database/code/database.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"

#include <algorithm>

namespace {

constexpr int8_t FULL_CONTRACT_TYPE = 0;
constexpr int8_t LOAN_CONTRACT_TYPE = 1;
constexpr int8_t TRIAL_CONTRACT_TYPE = 2;
constexpr uint8_t TRANSFER_LISTED_BITS = 0x01 | 0x08;
constexpr uint8_t TRANSFER_MARKED_BIT = 0x02;
constexpr uint64_t UNPLACED_FUTURE_BIT = 0x80000000u;
constexpr uint16_t LOAN_WORD_PASSED_OVER = 4096;

// The highest rating a replacement contract inherits.
constexpr int16_t HIGHEST_NEW_CONTRACT_RATING = 80;

TEAM_CONTAINER* owner_of(const TEAM_BASE* team)
{
    return team ? team->get_container() : nullptr;
}

// The factor of the new contract's status flag at the player's age.
double status_flag_factor(uint8_t status_flag, int32_t age)
{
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
        if (age >= 32)
            return row.from_32;
        return age < 24 ? row.below_24 : row.from_24_to_31;
    }
    return 1.0;
}

int16_t new_contract_bonus(double t)
{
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
        if (p > 65 && age > 23)
            return age > 34 ? 3 : 2;
        if (p > -30)
            return 4;
        return age >= 24 ? 7 : 5;
    case 5:
        if (age > 34)
            return 4;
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
    default:
        return 7;
    }
}

} // namespace

int8_t ACTUAL_PLAYER::get_club_squad_number(int32_t argument) const
{
    return get_squad_number_with(get_club_team(), argument);
}

int8_t ACTUAL_PLAYER::get_squad_number_with(const TEAM_BASE* team, int32_t argument) const
{
    const TEAM_CONTAINER* container = owner_of(team);
    if (!container)
        return -1;
    for (int32_t i = 0; i < get_contract_count(); ++i)
        if (get_contract(i)->get_team_container() == container)
            return get_contract(i)->get_squad_number(argument != 0);
    return -1;
}

void ACTUAL_PLAYER::set_squad_number_with(const TEAM_BASE* team, uint8_t coded)
{
    const TEAM_CONTAINER* container = owner_of(team);
    if (!container)
        return;
    for (int32_t i = 0; i < get_contract_count(); ++i) {
        if (get_contract(i)->get_team_container() == container) {
            get_contract(i)->squad_number = int8_t(coded);
            return;
        }
    }
}

bool ACTUAL_PLAYER::has_flagged_contract_with(const TEAM_CONTAINER* container) const
{
    for (int32_t i = 0; i < get_contract_count(); ++i)
        if (get_contract(i)->get_team_container() == container && get_contract(i)->get_flags_bit0())
            return true;
    return false;
}

uint8_t ACTUAL_PLAYER::get_flagged_contract_percentage(const TEAM_CONTAINER* container) const
{
    for (int32_t i = 0; i < get_contract_count(); ++i)
        if (get_contract(i)->get_team_container() == container && get_contract(i)->get_flags_bit0())
            return get_contract(i)->get_percentage();
    return 0;
}

bool ACTUAL_PLAYER::get_flagged_contract_clubs(CLUB** out_own, TEAM_CONTAINER** out_other) const
{
    CLUB* own = nullptr;
    TEAM_CONTAINER* other = nullptr;
    const TEAM_BASE* club_team = get_club_team();
    for (int32_t i = 0; i < get_contract_count(); ++i) {
        const CONTRACT* contract = get_contract(i);
        TEAM_CONTAINER* container = contract->get_team_container();
        if (!contract->get_flags_bit0() || !container || !container->is_club())
            continue;
        if (club_team && club_team->get_container() == container)
            own = club_team->get_club();
        else
            other = container;
    }
    if (out_own)
        *out_own = own;
    if (out_other)
        *out_other = other;
    return own && other;
}

bool ACTUAL_PLAYER::has_listed_contract() const
{
    CLUB* own = nullptr;
    TEAM_CONTAINER* other = nullptr;
    if (!get_flagged_contract_clubs(&own, &other)) {
        const CONTRACT* current = get_current_contract();
        return current && (current->transfer_status & TRANSFER_LISTED_BITS) != 0;
    }
    // Either club's first team may hold the listed contract; a club
    // without teams contributes none.
    const TEAM_CONTAINER* listing_clubs[] = { own, other };
    for (const TEAM_CONTAINER* club : listing_clubs) {
        const CONTRACT* contract = get_contract_with(club->get_team(0));
        if (contract && (contract->transfer_status & TRANSFER_LISTED_BITS) != 0)
            return true;
    }
    return false;
}

bool ACTUAL_PLAYER::is_current_contract_marked() const
{
    if (has_loan_contract())
        return false;
    const CONTRACT* current = get_current_contract();
    return current && (current->transfer_status & TRANSFER_MARKED_BIT) != 0;
}

bool ACTUAL_PLAYER::has_loan_contract() const
{
    if (!get_club_team())
        return false;
    for (int32_t i = 0; i < get_contract_count(); ++i)
        if (get_contract(i)->get_contract_type() == LOAN_CONTRACT_TYPE)
            return true;
    return false;
}

bool ACTUAL_PLAYER::has_trial_contract() const
{
    if (!get_club_team())
        return false;
    for (int32_t i = 0; i < get_contract_count(); ++i)
        if (get_contract(i)->get_contract_type() == TRIAL_CONTRACT_TYPE)
            return true;
    return false;
}

bool ACTUAL_PLAYER::has_loan_contract_not_4096() const
{
    if (!get_club_team())
        return false;
    for (int32_t i = 0; i < get_contract_count(); ++i) {
        const auto* loan = dynamic_cast<const LOAN_CONTRACT*>(get_contract(i));
        if (loan && loan->get_contract_type() == LOAN_CONTRACT_TYPE
            && uint16_t(loan->loan_word) != LOAN_WORD_PASSED_OVER)
            return true;
    }
    return false;
}

int8_t ACTUAL_PLAYER::get_current_contract_score() const
{
    const CONTRACT* current = get_current_contract();
    return current ? current->status_score : 0;
}

bool ACTUAL_PLAYER::has_unplaced_future_contract() const
{
    const CONTRACT* contract = get_current_or_league_contract();
    return contract && (contract->contract_flags & UNPLACED_FUTURE_BIT) != 0;
}

void ACTUAL_PLAYER::settle_flagged_contracts()
{
    const TEAM_BASE* club_team = get_club_team();
    for (int32_t i = get_contract_count(); i-- > 0;) {
        CONTRACT* contract = get_contract(i);
        const TEAM_CONTAINER* container = contract->get_team_container();
        if (contract->get_contract_type() != FULL_CONTRACT_TYPE || !container || !container->is_club()
            || !contract->get_flags_bit0())
            continue;
        if (club_team && club_team->get_container() != container) {
            remove_contract(contract);
            continue;
        }
        if (auto* full = dynamic_cast<FULL_CONTRACT*>(contract))
            full->flags = uint8_t(full->flags & ~1u);
    }
}

int16_t ACTUAL_PLAYER::calculate_new_contract_rating(const CONTRACT* old_contract, const CONTRACT* new_contract) const
{
    if (!old_contract || !new_contract)
        return -1;
    const int16_t base = int8_t(old_contract->rating_byte);
    // A contract without a wage would divide by nothing: the new wage is
    // then measured against one unit.
    const int32_t old_wage = old_contract->weekly_wage > 0 ? old_contract->weekly_wage : 1;
    const double ratio = double(new_contract->weekly_wage) / double(old_wage);
    const double factor = status_flag_factor(new_contract->get_status_flag(), get_age(nullptr));
    const int16_t sum = int16_t(base + new_contract_bonus(factor + ratio));
    return std::min(sum, HIGHEST_NEW_CONTRACT_RATING);
}

uint8_t ACTUAL_PLAYER::calculate_squad_status(const TEAM_CONTAINER* club) const
{
    if (!club)
        return 7;
    const int32_t age = get_age(nullptr);
    const CONTRACT* current = get_current_contract();
    const bool on_loan_here = has_loan_contract() && get_club() == club;
    if (!on_loan_here) {
        if (current && current->get_contract_type() == TRIAL_CONTRACT_TYPE)
            return 8;
        const TEAM* first_team = club->get_team_count() > 0 ? club->get_team(0) : nullptr;
        const bool manager_runs_first_team = first_team && first_team->check_manager_eligibility(false);
        if (current && get_club() == club && !manager_runs_first_team)
            return status_from_contract(current->get_squad_status(), current->status_score, age, get_ambition(),
                get_loyalty(), world_reputation, current_reputation);
    }
    const auto* as_club = dynamic_cast<const CLUB*>(club);
    const float reputation = float(as_club ? as_club->get_reputation() : 0);
    const float ability = float(50 * int32_t(current_ability));
    const float reputation_now = float(current_reputation);
    const float potential = float(50 * int32_t(potential_ability));
    if (ability > 8000.0f && 0.95f * reputation < ability)
        return 1;
    if (1.25f * reputation < reputation_now && reputation_now > 4250.0f && 0.95f * reputation < ability)
        return 1;
    if (1.6f * reputation < ability)
        return 1;
    if (1.8f * reputation < reputation_now + ability)
        return 2;
    if (1.7f * reputation < reputation_now + ability)
        return 3;
    if (age >= 22)
        return 4;
    if (1.8f * reputation < ability + potential)
        return 5;
    return 6;
}

// [SECTION] Relationship queries: each forwards to the relationship list.

bool ACTUAL_PLAYER::find_team_key_entry(const TEAM_BASE* team, int8_t key, RELATIONSHIP** out) const
{
    if (out)
        *out = nullptr;
    PERSON_RELATIONSHIPS* list = const_cast<ACTUAL_PLAYER*>(this)->get_relationship_list(false);
    return list && list->find_team_key_entry(team, key, out);
}

void ACTUAL_PLAYER::set_team_key_entry(TEAM_BASE* team, int8_t key, uint8_t type, uint8_t extra)
{
    if (PERSON_RELATIONSHIPS* list = get_relationship_list(true))
        list->set_team_key_entry(team, key, type, extra);
}

void ACTUAL_PLAYER::release_team_key_entries(TEAM_BASE* team, int8_t key, int8_t mode)
{
    if (PERSON_RELATIONSHIPS* list = get_relationship_list(false))
        list->release_team_key_entries(team, key, mode);
}

bool ACTUAL_PLAYER::has_default_relationship() const
{
    const PERSON_RELATIONSHIPS* list = const_cast<ACTUAL_PLAYER*>(this)->get_relationship_list(false);
    return list && list->has_default_entry();
}

bool ACTUAL_PLAYER::has_relationship_type_70_with(const DATABASE_RECORD* target) const
{
    const PERSON_RELATIONSHIPS* list = const_cast<ACTUAL_PLAYER*>(this)->get_relationship_list(false);
    return list && list->find(70, target) != nullptr;
}

int8_t ACTUAL_PLAYER::get_relationship_legacy_byte() const
{
    const PERSON_RELATIONSHIPS* list = const_cast<ACTUAL_PLAYER*>(this)->get_relationship_list(false);
    return list ? list->get_legacy_byte() : int8_t(-1);
}

// [SECTION] Injuries and squad status

bool ACTUAL_PLAYER::is_injured() const
{
    return injuries_and_bans && injuries_and_bans->injury_count() != 0;
}

int16_t ACTUAL_PLAYER::get_injury_days_left() const
{
    if (!is_injured())
        return -1;
    int16_t largest = 0;
    for (int32_t i = 0; i < injuries_and_bans->injury_count(); ++i)
        if (const PLAYER_INJURY* injury = injuries_and_bans->injury_at(i))
            largest = std::max(largest, int16_t(injury->recovery_days));
    return largest;
}

int16_t ACTUAL_PLAYER::get_injury_days_total() const
{
    if (!is_injured())
        return -1;
    int16_t largest = 0;
    for (int32_t i = 0; i < injuries_and_bans->injury_count(); ++i)
        if (const PLAYER_INJURY* injury = injuries_and_bans->injury_at(i))
            largest = std::max(largest, int16_t(injury->days_out));
    return largest;
}

PLAYER_INJURY* ACTUAL_PLAYER::get_injury_record() const
{
    if (!is_injured())
        return nullptr;
    // Visited from the last: on equal recovery the later injury stays.
    PLAYER_INJURY* worst = nullptr;
    for (int32_t i = injuries_and_bans->injury_count(); i-- > 0;) {
        PLAYER_INJURY* injury = injuries_and_bans->injury_at(i);
        if (injury && (!worst || injury->recovery_days > worst->recovery_days))
            worst = injury;
    }
    return worst;
}

uint8_t ACTUAL_PLAYER::get_injury_status() const
{
    const PLAYER_INJURY* worst = get_injury_record();
    if (!worst)
        return 0;
    if (worst->injury_bytes[2] == 4)
        return 1;
    const DATABASE* database = get_database();
    const int32_t days = database ? database->get_current_date().approx_days_between(worst->date) : 0;
    if (worst->injury_bytes[0] == 2 && worst->recovery_days <= 5)
        return 1;
    return days < int32_t(worst->days_out) ? 2 : 1;
}

uint16_t ACTUAL_PLAYER::get_squad_status() const
{
    const PLAYER_EXTRA_DATA* extra = const_cast<ACTUAL_PLAYER*>(this)->get_or_create_extra_data();
    return extra ? extra->squad_status : 0;
}
