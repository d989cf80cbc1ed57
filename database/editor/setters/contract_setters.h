#pragma once
#include "database/code/forward.h"
#include "tqos/text/date.h"

#include <cstdint>

// The holders the contract setters write (rows in contract_setter_list.h)
// and the tidying of a player's contracts when the club operation moves him.

// The stored-player part of a person who has a club and a contract with it
// (the contract his squad number lives in); null otherwise.
ACTUAL_PLAYER* player_with_club_contract(PERSON& person);
// The contract with the club of the person's club team; null without club
// or contract.
CONTRACT* club_contract_of(PERSON& person);
// The same, when it is a FULL_CONTRACT.
FULL_CONTRACT* full_club_contract_of(PERSON& person);
// The contract with the nation of the person's national team; null
// without national team, nation or contract.
CONTRACT* national_contract_of(PERSON& person);

// A squad number of 0 means none (-1).
int8_t squad_number_or_none(int8_t number);
TQ_SHORT_DATE short_date_of(const TQ_DATE& date);

// The amount of the contract's first clause of type 0; 0 without one.
int32_t type_0_clause_amount(const FULL_CONTRACT& contract);
// Leaves one clause of type 0 holding the amount when it is above 0, none
// otherwise.
void set_type_0_clause_amount(FULL_CONTRACT& contract, int32_t amount);

// Whether the player holds two contracts or more, every one of them
// co-owned. False for none.
bool all_contracts_co_owned(const ACTUAL_PLAYER* player);
// Of the player's contracts with his club keeps only the last, then settles
// the co-owned ones that remain (settle_flagged_contracts).
// Nothing for none, without a club, or with fewer than two contracts.
// Never recorded for undo: the club operation that calls it records its
// own changes.
void keep_one_contract_with_club(ACTUAL_PLAYER* player);
