/*
 * Gives a contract three loan values of its own, which can be read as properties and are stored
 * ahead of the base fields. Its own property codes are answered first and the rest go to CONTRACT.
 */
#include "database/code/rules/loan_contract.h"

#include "database/code/database.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/stream.h"

LOAN_CONTRACT::LOAN_CONTRACT() = default;

LOAN_CONTRACT::~LOAN_CONTRACT() = default;

bool LOAN_CONTRACT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case four_char_code("Cled"): value = TYPED_VALUE(int32_t(loan_word)); return true;
    case four_char_code("Clff"): value = TYPED_VALUE(loan_amount); return true;
    // The byte is unsigned, so it passes through int8_t to get its sign: 255 is reported as -1.
    case four_char_code("Clfl"): value = TYPED_VALUE(int32_t(int8_t(loan_byte))); return true;
    }
    return CONTRACT::get_property(code, value);
}

bool LOAN_CONTRACT::read_from_stream(INPUT_STREAM& stream, const DATABASE* database)
{
    return read_listed(*this, stream, database);
}

bool LOAN_CONTRACT::write_to_stream(OUTPUT_STREAM& stream) const
{
    return write_listed(*this, stream);
}

int8_t LOAN_CONTRACT::get_contract_type() const
{
    return TYPE_LOAN;
}

uint8_t LOAN_CONTRACT::get_status_flag() const
{
    return 0;
}
