#include "database/code/rules/loan_contract.h"

#include "database/code/database.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"

LOAN_CONTRACT::LOAN_CONTRACT() = default;

LOAN_CONTRACT::~LOAN_CONTRACT() = default;

bool LOAN_CONTRACT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case four_char_code("Cled"): value = TYPED_VALUE(int32_t(loan_word)); return true;
    case four_char_code("Clff"): value = TYPED_VALUE(loan_amount); return true;
    case four_char_code("Clfl"): value = TYPED_VALUE(int32_t(int8_t(loan_byte))); return true;
    }
    return CONTRACT::get_property(code, value);
}

bool LOAN_CONTRACT::read_from_stream(INPUT_STREAM& stream, const DATABASE* database)
{
    if (!read_field(stream, loan_amount) || !read_field(stream, loan_byte) || !read_field(stream, loan_word))
        return false;
    return read_base_body(stream, database);
}

bool LOAN_CONTRACT::write_to_stream(OUTPUT_STREAM& stream) const
{
    if (!has_employer())
        return false;
    FIELD_BLOCK<7 + BASE_BODY_SIZE> block(stream);
    block.put_long(loan_amount);
    block.put_byte(loan_byte);
    block.put_short(loan_word);
    put_base_body(block);
    return block.write_to(stream);
}

int8_t LOAN_CONTRACT::get_contract_type() const
{
    return TYPE_LOAN;
}

uint8_t LOAN_CONTRACT::get_status_flag() const
{
    return 0;
}
