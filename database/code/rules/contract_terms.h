#pragma once
// The terms a person would hold with his employer, filled into a contract
// of any kind, and how another contract's terms rate against the ones a
// contract asks for. A full contract weighs every term it stores
// (full_contract_terms.h); the other kinds hold the base terms alone.
#include "database/code/forward.h"

#include <cstdint>

class CONTRACT;

// Fill the contract with the terms the person would hold with his
// employer: the base terms, then for a full contract the bonuses, lump
// sum, employment and clauses he would ask for.
void generate_realistic_terms(CONTRACT& contract, PERSON* person);
void generate_basic_terms(CONTRACT& contract, PERSON* person);
// The base terms alone, where every kind's terms start.
void generate_base_realistic_terms(CONTRACT& contract, PERSON* person);
void generate_base_basic_terms(CONTRACT& contract, PERSON* person);

// How the other contract's terms rate against the ones `demanded` asks for
// the person: a full contract weighs every term (compare_full_terms);
// every other kind answers its weekly wage and leaves `reasons` and `zero`
// alone.
int32_t compare_terms(const CONTRACT& demanded, const PERSON* person, const CONTRACT* other, int32_t* reasons,
    int32_t* zero);
