#pragma once
#include "database/editor/forward.h"

// The person setters with steps of their own (person_field_setters.cpp):
// place of birth, nationality, the three shared names, an official's
// competition, a player's co-owning club and the dates, wage status and
// flag of the contracts with the person's club and nation. Every row is
// written by hand; only its name is read.
#define PERSON_FIELD_SETTER_LIST(SETTER) \
    SETTER(person_place_of_birth) \
    SETTER(person_nationality) \
    SETTER(official_competition) \
    SETTER(person_first_name) \
    SETTER(person_second_name) \
    SETTER(person_common_name) \
    SETTER(person_co_owner_club) \
    SETTER(person_club_contract_start) \
    SETTER(person_club_contract_end) \
    SETTER(person_nation_contract_start) \
    SETTER(person_nation_contract_end) \
    SETTER(person_club_contract_status) \
    SETTER(person_club_contract_flag)

PERSON_FIELD_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
