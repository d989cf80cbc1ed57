#pragma once
#include "database/editor/forward.h"

// Rows, in one of two shapes:
//   SETTER(name, FIELD, ...)  the columns of DEFINE_FIELD_SETTER; the
//                             holders are reached through the helpers of
//                             contract_setters.h: the stored-person part, or
//                             the contract the person holds with his club
//                             or with the nation of his national team
//   SETTER(name, BY_HAND)     defined by hand in contract_setters.cpp
#define CONTRACT_SETTER_LIST(SETTER) \
    SETTER(player_squad_number, BY_HAND) \
    SETTER(person_club_joined_date, FIELD, PERSON, record.as_actual_person(), short_date_of(holder.get_date_joined_club()), \
        holder.set_date_joined_club(TQ_DATE(value)), DATE_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(person_nation_joined_date, FIELD, PERSON, record.as_actual_person(), \
        short_date_of(holder.get_date_joined_national_team()), holder.set_date_joined_national_team(TQ_DATE(value)), \
        DATE_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(person_club_contract_option_byte, FIELD, PERSON, club_contract_of(record), int8_t(holder.get_squad_status()), \
        holder.set_squad_status(uint8_t(value)), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(person_club_wage, FIELD, PERSON, club_contract_of(record), holder.weekly_wage, holder.weekly_wage = value, \
        LONG_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(person_national_wage, FIELD, PERSON, national_contract_of(record), holder.weekly_wage, \
        holder.weekly_wage = value, LONG_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(person_club_contract_futi, FIELD, PERSON, full_club_contract_of(record), holder.is_full_time(), \
        holder.employment = value ? 1 : 0, FLAG_KIND, NO_CLAMP, UNCHANGED_FALSE, UNDO_YES) \
    SETTER(person_club_contract_mire, FIELD, PERSON, full_club_contract_of(record), type_0_clause_amount(holder), \
        set_type_0_clause_amount(holder, value), LONG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)

CONTRACT_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
