#pragma once
// The terms a person asks of a full contract: how another contract's terms
// rate against the ones this contract demands for him, and the bonuses,
// lump sum, employment and clauses he would ask for.
#include "database/code/forward.h"

#include <cstdint>

class CONTRACT;
class FULL_CONTRACT;

// The person the terms are weighed for, with what the defaults start from:
// the value of the player to the club, the wage the bonuses are reckoned
// from and his place in the person table. One operation (a comparison, a
// generation) makes its own and drops it when done.
class CONTRACT_TERMS_CONTEXT {
public:
    // The person (null: nobody; the ratings and defaults that need a
    // player then answer 0), the value of the player to the club and the
    // wage the bonus defaults start from. His place in the person table
    // gives the bonus share.
    CONTRACT_TERMS_CONTEXT(const PERSON* person, int32_t player_value, int32_t wage_basis = 0);
    // The wage basis, and a bonus share in place of the one from the
    // person's place.
    void set_basis(int32_t wage_basis, double index_ratio);

    // [SECTION] Term ratings
    //
    // Each answers how much better (positive) or worse (negative) the other
    // contract's value is for the person than the value `contract`
    // demands, in the money of the weekly wage.
    int32_t rate_job(const FULL_CONTRACT& contract, uint8_t other_job) const;
    int32_t rate_squad_status(const FULL_CONTRACT& contract, uint8_t other_status) const;
    int32_t rate_employment(const FULL_CONTRACT& contract, bool other_full_time, int32_t other_weekly_wage) const;
    int32_t rate_appearance_bonus(const FULL_CONTRACT& contract, int32_t other) const;
    int32_t rate_goal_bonus(const FULL_CONTRACT& contract, int32_t other) const;
    int32_t rate_assist_bonus(const FULL_CONTRACT& contract, int32_t other) const;
    int32_t rate_clean_sheet_bonus(const FULL_CONTRACT& contract, int32_t other) const;
    int32_t rate_lump_sum(const FULL_CONTRACT& contract, const CONTRACT& other) const;
    int32_t rate_clause_type_0(const FULL_CONTRACT& contract, const CONTRACT& other) const;
    int32_t rate_clause_type_1(const FULL_CONTRACT& contract, const CONTRACT& other) const;
    int32_t rate_clause_type_2(const FULL_CONTRACT& contract, const CONTRACT& other) const;
    int32_t rate_clause_type_3(const FULL_CONTRACT& contract, const CONTRACT& other) const;
    int32_t rate_clause_type_4(const FULL_CONTRACT& contract, const CONTRACT& other) const;
    int32_t rate_clause_type_5(const FULL_CONTRACT& contract, const CONTRACT& other) const;
    int32_t rate_clause_type_6(const FULL_CONTRACT& contract, const CONTRACT& other) const;

    // [SECTION] Term defaults
    //
    // Each stores in `contract` the value it demands for the person, from
    // its weekly wage and the wage basis.
    void default_employment(FULL_CONTRACT& contract, bool keep_decision) const;
    void default_appearance_bonus(FULL_CONTRACT& contract) const;
    void default_goal_bonus(FULL_CONTRACT& contract) const;
    void default_assist_bonus(FULL_CONTRACT& contract) const;
    void default_clean_sheet_bonus(FULL_CONTRACT& contract) const;
    void default_lump_sum(FULL_CONTRACT& contract) const;
    void default_clause_type_3(FULL_CONTRACT& contract) const;
    void default_clause_type_6(FULL_CONTRACT& contract) const;

private:
    // The person the defaults read: the actual person, else the player.
    const PERSON* asking_person() const;
    // Types 1 and 2 concern a player at a club.
    bool club_clause_applies(const CONTRACT& contract) const;

    int32_t wage_basis = 0;
    const PERSON* actual_person = nullptr;
    const PLAYER* actual_player = nullptr;
    double index_ratio = 0.0;
    int32_t player_value = 0;
};

// The goal bonus a player of the attacker rating would ask for.
int32_t default_goal_bonus(int32_t wage_basis, double index_ratio, int32_t attacker_rating);
// The assist (and clean-sheet) bonus when the player qualifies.
int32_t default_assist_bonus(int32_t wage_basis, double index_ratio);

// Rates the other contract's terms against the ones `demanded` asks for
// the person: a signed score, positive when the other is better for him, 0
// for a small shortfall; `reasons` gets a bit for every term that falls too
// far short (2, the wage, when none does) and `zero` is set to 0. Neither
// contract changes.
int32_t compare_full_terms(const FULL_CONTRACT& demanded, const PERSON* person, const CONTRACT* other,
    int32_t* reasons, int32_t* zero);

// The base terms first (contract_terms.h), then the bonuses, lump sum,
// employment and clauses the person would ask for. The realistic form
// keeps an employment already decided; the basic form decides it afresh.
// Neither adds a clause the contract already has.
void generate_full_realistic_terms(FULL_CONTRACT& contract, PERSON* person);
void generate_full_basic_terms(FULL_CONTRACT& contract, PERSON* person);
