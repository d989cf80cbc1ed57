#pragma once
#include "database/code/rules/contract.h"
#include "database/code/forward.h"

#include <cstdint>
#include <vector>

// FULL_CONTRACT: a contract that stores every negotiable term: employment,
// job, four match bonuses, a lump sum, a status flag, a percentage and a
// list of clauses held by value, in the order they were added.
//
// Stream body (the base body follows, contract.h):
//   u8 employment, u8 spare byte 1, u16 spare word
//   i32 appearance, goal, assist and clean-sheet bonuses, i32 lump sum
//   u8 status flag, u8 job, u8 flags
//   u8 clause count n, n clauses (u8 type, i32 value)
//   u8 spare byte 3, u8 spare byte 2          from file version 262
//   u8 percentage                             from file version 270
class FULL_CONTRACT : public CONTRACT {
public:
    static constexpr uint16_t FIRST_VERSION_WITH_SPARE_BYTES = 262;
    static constexpr uint16_t FIRST_VERSION_WITH_PERCENTAGE = 270;
    // The clause count travels as a signed byte.
    static constexpr int32_t MAXIMUM_CLAUSES = 127;

    // The base defaults, except a rating byte of 0.
    FULL_CONTRACT();
    ~FULL_CONTRACT() override;

    [[nodiscard]] bool read_from_stream(INPUT_STREAM& stream, const DATABASE* database) override;
    [[nodiscard]] bool write_to_stream(OUTPUT_STREAM& stream) const override;
    // The fixed fields and the clause count go out as one block, the
    // clauses one by one, then the version-gated bytes and the base body as
    // another block. A contract that does not read whole is thrown away by
    // its reader; clauses read so far stay in the list when a later one
    // fails.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        int8_t count = int8_t(clauses.size());
        return fixed_run<HEAD_RUN_SIZE>(fields, [&](auto& run) { return transfer_head_run(run, count); })
            && transfer_clauses(fields, count)
            && one_block<3 + BASE_BODY_SIZE>(fields, [this](auto& tail) {
                   return tail.since(FIRST_VERSION_WITH_SPARE_BYTES, spare_byte_3)
                       && tail.since(FIRST_VERSION_WITH_SPARE_BYTES, spare_byte_2)
                       && tail.since(FIRST_VERSION_WITH_PERCENTAGE, percentage) && transfer_base_body(tail);
               });
    }

    // The base fields, then every own field; the clauses become a copy of
    // the other's when it is a full contract.
    void copy_from(const CONTRACT& other) override;
    bool is_full_time() const override;
    uint8_t get_job() const override;
    int8_t get_contract_type() const override;
    uint8_t get_status_flag() const override;
    // The rank of `status` minus the rank of this contract's squad status,
    // as a signed byte; ranks are the codes except 8 -> 9, 0 -> 10, 7 -> 11.
    int32_t compare_squad_status(uint8_t status) const override;
    int32_t get_bonus_abo() const override;
    int32_t get_bonus_gbo() const override;
    int32_t get_bonus_asb() const override;
    int32_t get_bonus_csb() const override;
    int32_t get_extra_amount() const override;
    void set_extra_amount(int32_t amount) override;
    const CONTRACT_CLAUSE* get_clause(int32_t index) const override;
    uint8_t get_clause_count() const override;
    const CONTRACT_CLAUSE* find_clause(int8_t clause_type) const override;
    // Every clause of the type; the others keep their order.
    void remove_clauses(int8_t clause_type) override;
    // Of types 0, 9 and 10 the smallest value; the earlier on a tie.
    const CONTRACT_CLAUSE* find_lowest_value_clause() const override;
    bool get_flags_bit0() const override;
    uint8_t get_percentage() const override;
    void set_job(uint8_t new_job) override;
    // Sets (never clears) flag bit 0 when the other is a full contract that
    // has it; then the base copy.
    void copy_status_from(const CONTRACT& other) override;

    // Appends without a conflict test; false when the list is full.
    bool add_clause(uint8_t clause_type, int32_t value);
    // False when a clause of the type exists or one in the list conflicts
    // with it.
    bool may_add_clause(uint8_t clause_type) const;
    // Whether a clause of new_type may not join a list that holds one of
    // existing_type (not symmetric).
    static bool clauses_conflict(uint8_t new_type, uint8_t existing_type);

    uint16_t spare_word = 0;
    uint8_t employment = 1;
    uint8_t spare_byte_1 = 0;
    uint8_t flags = 0;
    int32_t lump_sum = 0;
    uint8_t status_flag = 0;
    uint8_t job = 0;
    uint8_t spare_byte_2 = 0;
    uint8_t spare_byte_3 = 0;
    uint8_t percentage = 100;
    int32_t appearance_bonus = 0;
    int32_t goal_bonus = 0;
    int32_t assist_bonus = 0;
    int32_t clean_sheet_bonus = 0;

private:
    static constexpr int32_t HEAD_RUN_SIZE = 28;
    template <typename RUN>
    [[gnu::always_inline]] bool transfer_head_run(RUN& run, int8_t& clause_count)
    {
        return run(employment) && run(spare_byte_1) && run(spare_word) && run(appearance_bonus) && run(goal_bonus)
            && run(assist_bonus) && run(clean_sheet_bonus) && run(lump_sum) && run(status_flag) && run(job)
            && run(flags) && run(clause_count);
    }
    // `count` clauses: read and added one by one, or every clause written.
    template <typename FIELDS>
    bool transfer_clauses(FIELDS& fields, int8_t count)
    {
        if constexpr (FIELDS::READING) {
            for (int32_t i = 0; i < count; ++i) {
                CONTRACT_CLAUSE clause;
                if (!fields(clause))
                    return false;
                add_clause(uint8_t(clause.clause_type), clause.clause_value);
            }
        } else {
            for (const CONTRACT_CLAUSE& clause : clauses)
                if (!fields(clause))
                    return false;
        }
        return true;
    }

    // Clauses are values with a virtual table, so they live in a vector
    // that constructs them rather than in a block moved as raw bytes.
    std::vector<CONTRACT_CLAUSE> clauses;
};

// The full contract behind `contract`, null for the other kinds: the terms
// rules (contract_terms.h) weigh a full contract's every term and answer
// plainly for the rest.
inline const FULL_CONTRACT* as_full_contract(const CONTRACT& contract)
{
    return dynamic_cast<const FULL_CONTRACT*>(&contract);
}
inline FULL_CONTRACT* as_full_contract(CONTRACT& contract)
{
    return dynamic_cast<FULL_CONTRACT*>(&contract);
}
