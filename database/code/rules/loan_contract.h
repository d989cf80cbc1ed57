#pragma once
#include "database/code/rules/contract.h"
#include "database/code/forward.h"

#include <cstdint>

// LOAN_CONTRACT: the contract of a player on loan (type code 1), with three
// loan values reported as properties.
//
// Stream body (the base body follows, contract.h):
//   i32 loan amount, u8 loan byte, u16 loan word
class LOAN_CONTRACT : public CONTRACT {
public:
    LOAN_CONTRACT();
    ~LOAN_CONTRACT() override;

    // 'Cled' the loan word, 'Clff' the amount, 'Clfl' the loan byte, each a
    // sign-extended long; every other id as the base.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    [[nodiscard]] bool read_from_stream(INPUT_STREAM& stream, const DATABASE* database) override;
    [[nodiscard]] bool write_to_stream(OUTPUT_STREAM& stream) const override;
    // Its own fields and the base body, written as one block.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return one_block<7 + BASE_BODY_SIZE>(fields, [this](auto& body) {
            return body(loan_amount) && body(loan_byte) && body(loan_word) && transfer_base_body(body);
        });
    }
    int8_t get_contract_type() const override;
    uint8_t get_status_flag() const override;

    int32_t loan_amount = -1;
    uint8_t loan_byte = 3;
    int16_t loan_word = 4;
};
