#pragma once
// The rules that single out nations of the shipped database by unique id.
// The numbers are data identities: a database whose nations carry other ids
// gets the general case of every rule.
#include "database/code/forward.h"

#include <cstdint>
#include <initializer_list>

// Whether `id` is one of `ids`: how these rules and the club's money rules
// (club_budgets.h, season_projection.h) name the nations they single out.
inline bool id_in(int32_t id, std::initializer_list<int32_t> ids)
{
    for (const int32_t candidate : ids)
        if (candidate == id)
            return true;
    return false;
}
// The unique id of the club's nation; -1 without a club or a nation.
int32_t nation_id_of(const CLUB* club);

// The youth generation of a nation that stores none.
uint8_t default_youth_generation(int32_t nation_id);
bool team_types_equivalent(const NATION& nation, int32_t type_a, int32_t type_b);
bool unique_id_is_not_135(const NATION& nation);
// Whether `other` is foreign to the nation; with `apply_rules`, the nations
// the nation admits as its own are not. False for no other nation.
bool is_foreign(const NATION& nation, const NATION* other, bool apply_rules);
// can_represent_nation (person_nationality.h) of this nation, without the
// nation rules.
bool can_be_represented_by(const NATION& nation, const PERSON* person, bool further_checks);
// Whether the nation counts `other` as a member of its group (the EEC
// status of a nationality).
bool counts_as_group_member(const NATION& nation, const NATION* other);
bool is_contract_exception_nation(const NATION& nation);
bool is_staff_exception_nation(const NATION& nation);
