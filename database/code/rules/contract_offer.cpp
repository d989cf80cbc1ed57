/*
 * Stores, streams and copies an offer's plain values together with two optional owned parts, a
 * contract and a list of number pairs. Reading and writing both run through the transfer_fields
 * templates, so one listing fixes the field order and the reader or writer passed in decides the
 * direction. On reading, the type code creates the contract, which then reads its own body, and a
 * non-zero flag creates the budget list. Links are resolved in a separate step after reading,
 * through the contract.
 */
#include "database/code/rules/contract_offer.h"
#include "database/code/records/owned_part.h"

#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/references/stored_reference.h"
#include "tqos/system/stream.h"
#include "tqos/text/string.h"

#include <cstdio>

// [SECTION] BUDGET_LIST

BUDGET_LIST::~BUDGET_LIST()
{
    clear();
}

void BUDGET_LIST::clear()
{
    for (BUDGET* budget : budgets)
        delete budget;
    budgets.clear();
}

const BUDGET* BUDGET_LIST::get(int32_t index) const
{
    if (index < 0 || index >= get_count())
        return nullptr;
    return budgets[size_t(index)];
}

bool BUDGET_LIST::add(int32_t first, int32_t second)
{
    // The stream count is an int16_t, so a 32768th entry would turn it negative when written.
    if (get_count() >= MAXIMUM_COUNT)
        return false;
    budgets.push_back(new BUDGET { first, second });
    return true;
}

// The list has no version gates: any version reads it.
bool BUDGET_LIST::read(INPUT_STREAM& stream)
{
    RECORD_READER reader(stream, CONTRACT::NEWEST_FILE_VERSION);
    return transfer_fields(reader);
}

bool BUDGET_LIST::write(OUTPUT_STREAM& stream) const
{
    RECORD_WRITER writer(stream);
    return write_fields(*this, writer);
}

void BUDGET_LIST::copy_from(const BUDGET_LIST& other)
{
    // Copying a list onto itself would append to the vector while the loop below walks it,
    // invalidating its iterators.
    if (&other == this)
        return;
    value_1 = other.value_1;
    value_2 = other.value_2;
    value_3 = other.value_3;
    value_4 = other.value_4;
    for (const BUDGET* budget : other.budgets)
        add(budget->first, budget->second);
}

// [SECTION] CONTRACT_OFFER

CONTRACT_OFFER::~CONTRACT_OFFER()
{
    delete contract;
    delete budget_list;
}

void CONTRACT_OFFER::set_contract(CONTRACT* new_contract)
{
    replace_owned_part(contract, new_contract);
}

void CONTRACT_OFFER::set_budget_list(BUDGET_LIST* list)
{
    replace_owned_part(budget_list, list);
}

bool CONTRACT_OFFER::read_from_stream(INPUT_STREAM& stream, const DATABASE* database, STRING* error)
{
    // A held contract takes its version from the same database, so offer and body are read by one
    // layout.
    RECORD_READER reader(stream, database ? database->get_file_version() : CONTRACT::NEWEST_FILE_VERSION);
    return transfer_fields(reader, database, error);
}

void CONTRACT_OFFER::report_unknown_contract_type(uint8_t code, int64_t offset, STRING* error)
{
    // The contract body that follows has no known length: reading on
    // would take its bytes for the offer's next fields.
    if (!error)
        return;
    // The text with a three-digit code and the longest 64-bit offset stays under 80 characters.
    char reason[120];
    std::snprintf(reason, sizeof reason, "contract offer: unknown contract type code %d at offset %lld", int(code),
        (long long)offset);
    *error = reason;
}

bool CONTRACT_OFFER::link_references(const DATABASE* database)
{
    if (contract)
        contract->link_references(database);
    return true;
}

bool CONTRACT_OFFER::write_to_stream(OUTPUT_STREAM& stream) const
{
    // A held contract that cannot be written fails the offer before any of
    // its bytes go out.
    if (contract && !contract->has_employer())
        return false;
    RECORD_WRITER writer(stream);
    // The database and error arguments are null because only the reading branches use them.
    return write_fields(*this, [&](auto& listed) { return listed.transfer_fields(writer, nullptr, nullptr); });
}

void CONTRACT_OFFER::copy_from(const CONTRACT_OFFER& other)
{
    if (&other == this)
        return;
    first_byte = other.first_byte;
    second_byte = other.second_byte;
    first_value = other.first_value;
    second_value = other.second_value;
    runtime_value = other.runtime_value;
    for (int32_t i = 0; i < 3; ++i)
        runtime_counters[i] = other.runtime_counters[i];
    third_byte = other.third_byte;
    for (int32_t i = 0; i < SIX_VALUE_COUNT; ++i)
        six_values[i] = other.six_values[i];
    amount_value = other.amount_value;
    amount_flag = other.amount_flag;
    offer_date = other.offer_date;
    last_word = other.last_word;
    // Both kinds are checked first, so a loan offer copied onto a full one leaves the full
    // contract's terms unchanged.
    if (contract && other.contract && contract->get_contract_type() == CONTRACT::TYPE_FULL
        && other.contract->get_contract_type() == CONTRACT::TYPE_FULL)
        contract->copy_from(*other.contract);
    // Entries are appended, so repeating the copy repeats them: 2 held and 3 copied give 5, then
    // 8.
    if (budget_list && other.budget_list)
        budget_list->copy_from(*other.budget_list);
}
