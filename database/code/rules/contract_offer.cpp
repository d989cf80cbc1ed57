#include "database/code/rules/contract_offer.h"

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
    if (get_count() >= MAXIMUM_COUNT)
        return false;
    budgets.push_back(new BUDGET { first, second });
    return true;
}

bool BUDGET_LIST::read(INPUT_STREAM& stream)
{
    int16_t count = 0;
    if (!read_field(stream, value_1) || !read_field(stream, value_3) || !read_field(stream, value_2)
        || !read_field(stream, value_4) || !read_field(stream, count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t first = 0;
        int32_t second = 0;
        if (!read_field(stream, first) || !read_field(stream, second))
            return false;
        add(first, second);
    }
    return true;
}

bool BUDGET_LIST::write(OUTPUT_STREAM& stream) const
{
    if (!stream.write_long(value_1) || !stream.write_long(value_3) || !stream.write_long(value_2)
        || !stream.write_long(value_4) || !stream.write_short(int16_t(get_count())))
        return false;
    for (const BUDGET* budget : budgets)
        if (!stream.write_long(budget->first) || !stream.write_long(budget->second))
            return false;
    return true;
}

void BUDGET_LIST::copy_from(const BUDGET_LIST& other)
{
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
    if (new_contract == contract)
        return;
    delete contract;
    contract = new_contract;
}

void CONTRACT_OFFER::set_budget_list(BUDGET_LIST* list)
{
    if (list == budget_list)
        return;
    delete budget_list;
    budget_list = list;
}

bool CONTRACT_OFFER::read_from_stream(INPUT_STREAM& stream, const DATABASE* database, STRING* error)
{
    const int32_t offset = stream.position();
    uint8_t code = 0;
    if (!stream.read_byte(code) || !read_field(stream, first_byte) || !read_field(stream, second_byte)
        || !read_field(stream, first_value) || !read_field(stream, second_value))
        return false;
    if (code != NO_CONTRACT_CODE) {
        CONTRACT* offered = create_contract(int8_t(code));
        if (!offered) {
            // The contract body that follows has no known length: reading
            // on would take its bytes for the offer's next fields.
            if (error) {
                char reason[120];
                std::snprintf(reason, sizeof reason, "contract offer: unknown contract type code %d at offset %d",
                    int(code), int(offset));
                *error = reason;
            }
            return false;
        }
        set_contract(offered);
        if (!offered->read_from_stream(stream, database))
            return false;
    }
    if (!read_field(stream, third_byte))
        return false;
    const bool wide = (database ? database->get_file_version() : CONTRACT::NEWEST_FILE_VERSION)
        >= FIRST_VERSION_WITH_WIDE_VALUES;
    for (int16_t& value : six_values) {
        if (wide) {
            if (!read_field(stream, value))
                return false;
            continue;
        }
        int8_t narrow = 0;
        if (!read_field(stream, narrow))
            return false;
        value = narrow;
    }
    uint8_t has_budget_list = 0;
    if (!read_field(stream, amount_value) || !read_field(stream, amount_flag) || !offer_date.read(stream)
        || !read_field(stream, last_word) || !read_field(stream, has_budget_list))
        return false;
    if (has_budget_list == 0)
        return true;
    BUDGET_LIST* list = new BUDGET_LIST;
    set_budget_list(list);
    return list->read(stream);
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
    const uint8_t code = contract ? uint8_t(contract->get_contract_type()) : NO_CONTRACT_CODE;
    if (!stream.write_byte(code) || !stream.write_byte(first_byte) || !stream.write_byte(second_byte)
        || !stream.write_long(first_value) || !stream.write_long(second_value))
        return false;
    if (contract && !contract->write_to_stream(stream))
        return false;
    if (!stream.write_byte(third_byte))
        return false;
    for (int16_t value : six_values)
        if (!stream.write_short(value))
            return false;
    if (!stream.write_long(amount_value) || !stream.write_byte(amount_flag) || !offer_date.write(stream)
        || !stream.write_unsigned_short(last_word) || !stream.write_byte(budget_list ? 1 : 0))
        return false;
    return !budget_list || budget_list->write(stream);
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
    if (contract && other.contract && contract->get_contract_type() == CONTRACT::TYPE_FULL
        && other.contract->get_contract_type() == CONTRACT::TYPE_FULL)
        contract->copy_from(*other.contract);
    if (budget_list && other.budget_list)
        budget_list->copy_from(*other.budget_list);
}
