#pragma once
#include "database/code/files/mended_values.h"
#include "database/code/forward.h"
#include "database/code/records/stored_field_blocks.h"
#include "database/code/rules/contract.h"
#include "tqos/text/date.h"
#include "tqos/text/forward.h"

#include <cstdint>
#include <vector>


// One budget entry: two plain values.
class BUDGET {
public:
    int32_t first = 0;
    int32_t second = 0;
};

// BUDGET_LIST: four plain values and a list of budget entries, owned.
//
// Stream form (note the order of the values: 1, 3, 2, 4):
//   i32 value 1, i32 value 3, i32 value 2, i32 value 4
//   i16 count n (below 1: no entries), n times i32 first, i32 second
class BUDGET_LIST {
public:
    // The most entries the 16-bit count can say.
    static constexpr int32_t MAXIMUM_COUNT = 32767;

    BUDGET_LIST() = default;
    BUDGET_LIST(const BUDGET_LIST&) = delete;
    BUDGET_LIST& operator=(const BUDGET_LIST&) = delete;
    ~BUDGET_LIST();

    // Appends an entry read from the stream for every one the count says;
    // false at the first failed read, the entries read so far kept.
    [[nodiscard]] bool read(INPUT_STREAM& stream);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        int16_t count = int16_t(get_count());
        if (!(fields(value_1) && fields(value_3) && fields(value_2) && fields(value_4) && fields(count)))
            return false;
        for (int32_t i = 0; i < count; ++i) {
            BUDGET entry = FIELDS::READING ? BUDGET() : *budgets[size_t(i)];
            if (!fields(entry.first) || !fields(entry.second))
                return false;
            if constexpr (FIELDS::READING)
                add(entry.first, entry.second);
        }
        return true;
    }
    // The four values, then a copy of each of the other's entries appended
    // (the entries already here stay).
    void copy_from(const BUDGET_LIST& other);

    int32_t get_count() const { return int32_t(budgets.size()); }
    // Null outside 0..count - 1.
    const BUDGET* get(int32_t index) const;
    // False, with nothing added, when the list is full.
    bool add(int32_t first, int32_t second);
    // Deletes every entry.
    void clear();

    int32_t value_1 = 0;
    int32_t value_2 = 0;
    int32_t value_3 = 0;
    int32_t value_4 = 0;

private:
    std::vector<BUDGET*> budgets;
};

// CONTRACT_OFFER: an offer made to a person: the offered contract of any
// kind (owned, or none), a set of plain values, a date and an optional
// budget list (owned). The system stores, streams and copies offers and
// computes nothing from their values.
//
// Stream form:
//   u8 contract type code (255 when there is no contract)
//   u8 first byte, u8 second byte, i32 first value, i32 second value
//   the contract's body, when there is a contract
//   u8 third byte
//   six values: six u16 from file version 274, six u8 (sign-extended)
//     before it
//   u32 amount, u8 amount flag
//   offer date (u16 day, u16 year), u16 last word
//   u8 has budget list, then the list when non-zero
// The runtime value and counters are not streamed.
class CONTRACT_OFFER {
public:
    static constexpr uint8_t NO_CONTRACT_CODE = 255;
    static constexpr uint16_t FIRST_VERSION_WITH_WIDE_VALUES = 274;
    static constexpr int32_t SIX_VALUE_COUNT = 6;

    CONTRACT_OFFER() = default;
    CONTRACT_OFFER(const CONTRACT_OFFER&) = delete;
    CONTRACT_OFFER& operator=(const CONTRACT_OFFER&) = delete;
    // Deletes the contract and the budget list.
    virtual ~CONTRACT_OFFER();

    // False at the first item that cannot be read, what was read kept (a
    // contract or budget list already made stays in the offer). A type code
    // that is neither 255 nor a kind of contract fails the read, since the
    // body after it cannot be measured; `error`, when given, receives the
    // reason.
    [[nodiscard]] virtual bool read_from_stream(INPUT_STREAM& stream, const DATABASE* database, STRING* error);
    [[nodiscard]] bool read_from_stream(INPUT_STREAM& stream, const DATABASE* database)
    {
        return read_from_stream(stream, database, nullptr);
    }
    // The contract's links, when there is one. True.
    virtual bool link_references(const DATABASE* database);
    // False when a held contract cannot be written (it has no employer).
    [[nodiscard]] virtual bool write_to_stream(OUTPUT_STREAM& stream) const;
    // The offer's fields, listed once. Reading makes the contract of the
    // type code read (with the file version of `database`) and the budget
    // list when the flag says there is one, noting a flag other than 0 or 1
    // in `database`; `error`, when given, receives why an unknown type code
    // stops the read.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields, const DATABASE* database, STRING* error)
    {
        uint8_t code = contract ? uint8_t(contract->get_contract_type()) : NO_CONTRACT_CODE;
        uint8_t has_budget_list = budget_list ? 1 : 0;
        const int64_t offset = FIELDS::READING ? fields.stream().position() : 0;
        if (!(fields(code) && fields(first_byte) && fields(second_byte) && fields(first_value) && fields(second_value)))
            return false;
        if (code != NO_CONTRACT_CODE && !transfer_contract(fields, code, database, offset, error))
            return false;
        if (!fields(third_byte))
            return false;
        for (int16_t& value : six_values)
            if (!sign_widened_since<int8_t>(fields, FIRST_VERSION_WITH_WIDE_VALUES, value))
                return false;
        if (!(fields(amount_value) && fields(amount_flag) && fields(offer_date) && fields(last_word)
                && fields(has_budget_list)))
            return false;
        if (has_budget_list == 0)
            return true;
        // Another byte than 1 marks the list as there, and a save writes 1.
        if (FIELDS::READING && has_budget_list > 1)
            note_mended_value(database, MENDED_VALUE::PERSON_PRESENCE_FLAG);
        if constexpr (FIELDS::READING)
            set_budget_list(new BUDGET_LIST);
        return fields(*budget_list);
    }

    // The plain values, the runtime ones included; the contract's terms only
    // when both offers hold a full contract (type 0); the budget list's
    // content only when both have one. Nothing gains a contract or list.
    void copy_from(const CONTRACT_OFFER& other);

    CONTRACT* get_contract() const { return contract; }
    // Takes ownership; the contract held before is deleted.
    void set_contract(CONTRACT* new_contract);
    BUDGET_LIST* get_budget_list() const { return budget_list; }
    // Takes ownership; the list held before is deleted.
    void set_budget_list(BUDGET_LIST* list);

    uint8_t first_byte = 1;
    uint8_t second_byte = 0;
    int32_t first_value = -1;
    int32_t second_value = 0;
    int32_t runtime_value = -9999999;
    int32_t runtime_counters[3] = { -11, -11, -11 };
    uint8_t third_byte = 0;
    int16_t six_values[SIX_VALUE_COUNT] = {};
    int32_t amount_value = 0;
    uint8_t amount_flag = 0;
    TQ_SHORT_DATE offer_date;
    uint16_t last_word = 0;

private:
    // The held contract's body: read into a new contract of the type code,
    // kept in the offer even when its read fails.
    template <typename FIELDS>
    bool transfer_contract(FIELDS& fields, uint8_t code, const DATABASE* database, int64_t offset, STRING* error)
    {
        if constexpr (FIELDS::READING) {
            CONTRACT* offered = create_contract(int8_t(code));
            if (!offered) {
                report_unknown_contract_type(code, offset, error);
                return false;
            }
            set_contract(offered);
            return offered->read_from_stream(fields.stream(), database);
        } else {
            return contract->write_to_stream(fields.stream());
        }
    }
    static void report_unknown_contract_type(uint8_t code, int64_t offset, STRING* error);

    CONTRACT* contract = nullptr;
    BUDGET_LIST* budget_list = nullptr;
};
