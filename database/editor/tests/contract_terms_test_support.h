#pragma once
// A person's contracts as the move tests compare them: every term each
// holds, in one line per contract, and the line a contract should read
// once a move has carried it to a club.
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/person.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/league_contract.h"
#include "database/code/rules/loan_contract.h"
#include "tqos/text/date.h"

#include <cstdint>
#include <string>
#include <vector>

inline std::string date_text(const TQ_SHORT_DATE& date)
{
    return std::to_string(date.get_day_of_year()) + "/" + std::to_string(date.get_year());
}

inline std::string unique_id_of(const DATABASE_RECORD* record)
{
    return record ? std::to_string(record->get_unique_id()) : "none";
}

// What a move changes of a contract it carries: the employer, the team a
// league contract plays for (the employer's main team), a full contract's
// job (the one he holds at the club he joins) and, where the move starts
// the contract anew, its start (the day of the move).
struct MOVED_TO {
    const CLUB* club;
    uint8_t job;
    const TQ_SHORT_DATE* start;
};

// Every term a contract holds, its employer by unique id: the kind's own
// terms with those every kind shares; as moved, the terms it should hold
// once carried to the club.
inline std::string terms_of(const CONTRACT& contract, const MOVED_TO* moved = nullptr)
{
    const DATABASE_RECORD* employer = moved ? moved->club : contract.get_team_container();
    const TQ_SHORT_DATE start = moved && moved->start ? *moved->start : contract.start_date;
    const auto* full = dynamic_cast<const FULL_CONTRACT*>(&contract);
    const int32_t job = moved && full ? moved->job : contract.get_job();
    std::string terms = "kind " + std::to_string(contract.get_contract_type()) + " employer "
        + unique_id_of(employer) + " wage " + std::to_string(contract.weekly_wage) + " from " + date_text(start)
        + " to " + date_text(contract.end_date) + " squad status " + std::to_string(contract.squad_status)
        + " number " + std::to_string(contract.squad_number) + " status " + std::to_string(contract.transfer_status)
        + "/" + std::to_string(contract.status_score) + "/" + std::to_string(contract.rating_byte) + "/"
        + std::to_string(contract.contract_flags) + " job " + std::to_string(job);
    if (full) {
        terms += " employment " + std::to_string(full->employment) + " flags " + std::to_string(full->flags)
            + " bonuses " + std::to_string(full->appearance_bonus) + "/" + std::to_string(full->goal_bonus) + "/"
            + std::to_string(full->assist_bonus) + "/" + std::to_string(full->clean_sheet_bonus) + " lump sum "
            + std::to_string(full->lump_sum) + " percentage " + std::to_string(full->percentage) + " clauses";
        for (uint8_t i = 0; i < full->get_clause_count(); ++i)
            terms += " " + std::to_string(full->get_clause(i)->clause_type) + ":"
                + std::to_string(full->get_clause(i)->clause_value);
    }
    if (const auto* loan = dynamic_cast<const LOAN_CONTRACT*>(&contract))
        terms += " loan " + std::to_string(loan->loan_amount) + "/" + std::to_string(loan->loan_byte) + "/"
            + std::to_string(loan->loan_word);
    if (const auto* league = dynamic_cast<const LEAGUE_CONTRACT*>(&contract)) {
        const DATABASE_RECORD* plays_for = moved ? moved->club->get_main_team() : league->get_playing_team();
        terms += " league " + std::to_string(league->full_time) + "/" + std::to_string(league->status_flag) + "/"
            + std::to_string(league->spare_byte) + " plays for " + unique_id_of(plays_for);
    }
    return terms;
}

inline std::vector<std::string> contract_terms(const PERSON& person)
{
    std::vector<std::string> contracts;
    const ACTUAL_PERSON* actual = person.as_actual_person();
    for (int32_t i = 0; actual && i < actual->get_contract_count(); ++i)
        contracts.push_back(terms_of(*actual->get_contract(i)));
    return contracts;
}

inline int32_t club_contract_count(const PERSON& person)
{
    int32_t count = 0;
    const ACTUAL_PERSON* actual = person.as_actual_person();
    for (int32_t i = 0; actual && i < actual->get_contract_count(); ++i)
        if (const TEAM_CONTAINER* employer = actual->get_contract(i)->get_team_container())
            count += employer->is_club() ? 1 : 0;
    return count;
}

// The contracts he should hold once moved: the one with the club he left
// gone, and after the others the same contract as moved to the club.
inline std::vector<std::string> contracts_once_moved(const PERSON& person, const CONTRACT& held, const MOVED_TO& moved)
{
    std::vector<std::string> expected;
    const ACTUAL_PERSON* actual = person.as_actual_person();
    for (int32_t i = 0; i < actual->get_contract_count(); ++i)
        if (actual->get_contract(i) != &held)
            expected.push_back(terms_of(*actual->get_contract(i)));
    expected.push_back(terms_of(held, &moved));
    return expected;
}
