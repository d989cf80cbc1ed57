/*
 * Holds the terms of a full contract and answers for them through the CONTRACT interface, so that
 * callers with a base reference can read bonuses, job and clauses without knowing the kind. The
 * stream order is given once, by transfer_fields in the header, for reading and writing alike.
 * Copying runs the base part for whatever contract it gets and takes the extra terms only from
 * another full one. Clauses enter through add_clause, which checks just for room; a caller that
 * cares about conflicts must ask may_add_clause first.
 */
#include "database/code/rules/full_contract.h"

#include "database/code/database.h"
#include "tqos/system/stream.h"

#include <initializer_list>

FULL_CONTRACT::FULL_CONTRACT()
{
    // rating_byte belongs to the base class, so it cannot stand in an initializer list and is
    // overwritten after the base has set its own default.
    rating_byte = 0;
}

FULL_CONTRACT::~FULL_CONTRACT() = default;

// [SECTION] Stream body

bool FULL_CONTRACT::read_from_stream(INPUT_STREAM& stream, const DATABASE* database)
{
    return read_listed(*this, stream, database);
}

bool FULL_CONTRACT::write_to_stream(OUTPUT_STREAM& stream) const
{
    return write_listed(*this, stream);
}

// [SECTION] The contract interface

void FULL_CONTRACT::copy_from(const CONTRACT& other)
{
    if (&other == this)
        return;
    // The base fields are taken from any kind of contract. If the other is not a full one, the
    // terms below keep their present values.
    CONTRACT::copy_from(other);
    const FULL_CONTRACT* full = dynamic_cast<const FULL_CONTRACT*>(&other);
    if (!full)
        return;
    spare_word = full->spare_word;
    employment = full->employment;
    spare_byte_1 = full->spare_byte_1;
    flags = full->flags;
    lump_sum = full->lump_sum;
    status_flag = full->status_flag;
    job = full->job;
    spare_byte_2 = full->spare_byte_2;
    spare_byte_3 = full->spare_byte_3;
    percentage = full->percentage;
    appearance_bonus = full->appearance_bonus;
    goal_bonus = full->goal_bonus;
    assist_bonus = full->assist_bonus;
    clean_sheet_bonus = full->clean_sheet_bonus;
    clauses = full->clauses;
}

bool FULL_CONTRACT::is_full_time() const
{
    // Every value other than 1 counts as not full time, including the 4 that default_employment
    // treats as undecided.
    return employment == 1;
}

uint8_t FULL_CONTRACT::get_job() const
{
    return job;
}

int8_t FULL_CONTRACT::get_contract_type() const
{
    return TYPE_FULL;
}

uint8_t FULL_CONTRACT::get_status_flag() const
{
    return status_flag;
}

namespace {

// Trial (8), none (0) and the lowest rank (7) order after the ranks 1-6.
int32_t squad_status_rank(uint8_t status)
{
    switch (status) {
    case 8: return 9;
    case 0: return 10;
    case 7: return 11;
    }
    return status;
}

} // namespace

int32_t FULL_CONTRACT::compare_squad_status(uint8_t status) const
{
    // With a squad status of 2 here, asking about 8 gives 9 - 2 = 7; a negative answer means the
    // asked status ranks ahead.
    return int8_t(squad_status_rank(status) - squad_status_rank(get_squad_status()));
}

int32_t FULL_CONTRACT::get_bonus_abo() const
{
    return appearance_bonus;
}

int32_t FULL_CONTRACT::get_bonus_gbo() const
{
    return goal_bonus;
}

int32_t FULL_CONTRACT::get_bonus_asb() const
{
    return assist_bonus;
}

int32_t FULL_CONTRACT::get_bonus_csb() const
{
    return clean_sheet_bonus;
}

int32_t FULL_CONTRACT::get_extra_amount() const
{
    return lump_sum;
}

void FULL_CONTRACT::set_extra_amount(int32_t amount)
{
    lump_sum = amount;
}

const CONTRACT_CLAUSE* FULL_CONTRACT::get_clause(int32_t index) const
{
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. The pointer returned refers into the vector and goes stale once clauses are added or
    // removed.
    if (index < 0 || index >= int32_t(clauses.size()))
        return nullptr;
    return &clauses[size_t(index)];
}

uint8_t FULL_CONTRACT::get_clause_count() const
{
    // add_clause stops at 127 entries, so the size fits the byte.
    return uint8_t(clauses.size());
}

const CONTRACT_CLAUSE* FULL_CONTRACT::find_clause(int8_t clause_type) const
{
    // The first match is returned. add_clause accepts a second clause of a type, and that one
    // would not be seen here.
    for (const CONTRACT_CLAUSE& clause : clauses)
        if (clause.clause_type == clause_type)
            return &clause;
    return nullptr;
}

void FULL_CONTRACT::remove_clauses(int8_t clause_type)
{
    std::erase_if(clauses, [clause_type](const CONTRACT_CLAUSE& clause) { return clause.clause_type == clause_type; });
}

const CONTRACT_CLAUSE* FULL_CONTRACT::find_lowest_value_clause() const
{
    const CONTRACT_CLAUSE* lowest = nullptr;
    for (const CONTRACT_CLAUSE& clause : clauses) {
        // Types other than 0, 9 and 10 do not compete; a list without any of these gives null.
        if (clause.clause_type != 0 && clause.clause_type != 9 && clause.clause_type != 10)
            continue;
        if (!lowest || clause.clause_value < lowest->clause_value)
            lowest = &clause;
    }
    return lowest;
}

bool FULL_CONTRACT::get_flags_bit0() const
{
    return (flags & 1) != 0;
}

uint8_t FULL_CONTRACT::get_percentage() const
{
    return percentage;
}

void FULL_CONTRACT::set_job(uint8_t new_job)
{
    job = new_job;
}

void FULL_CONTRACT::copy_status_from(const CONTRACT& other)
{
    if (const FULL_CONTRACT* full = dynamic_cast<const FULL_CONTRACT*>(&other); full && full->get_flags_bit0())
        flags = uint8_t(flags | 1);
    CONTRACT::copy_status_from(other);
}

// [SECTION] Clauses

bool FULL_CONTRACT::add_clause(uint8_t clause_type, int32_t value)
{
    if (int32_t(clauses.size()) >= MAXIMUM_CLAUSES)
        return false;
    clauses.emplace_back(int8_t(clause_type), value);
    return true;
}

bool FULL_CONTRACT::may_add_clause(uint8_t clause_type) const
{
    for (const CONTRACT_CLAUSE& clause : clauses) {
        // Clauses store their type as a signed byte, while the conflict table works with unsigned
        // ones, so it is converted before the tests.
        const uint8_t existing = uint8_t(clause.clause_type);
        if (existing == clause_type || clauses_conflict(clause_type, existing))
            return false;
    }
    return true;
}

bool FULL_CONTRACT::clauses_conflict(uint8_t new_type, uint8_t existing_type)
{
    const auto in = [existing_type](std::initializer_list<uint8_t> types) {
        for (uint8_t type : types)
            if (type == existing_type)
                return true;
        return false;
    };
    // An example of the asymmetry: a new 13 is refused beside a 0, but a new 0 may join a list
    // that holds a 13.
    switch (new_type) {
    case 0: return in({ 0, 1, 2, 12, 14, 15 });
    case 1:
    case 2: return in({ 0, 1, 2 });
    case 3:
    case 4:
    case 5:
    case 6: return existing_type == new_type;
    case 12: return in({ 0, 12 });
    case 13: return in({ 0, 13 });
    case 14:
    case 15: return in({ 0, 14, 15 });
    }
    // The types not listed conflict with nothing here; may_add_clause still refuses a second one
    // of the same type.
    return false;
}
