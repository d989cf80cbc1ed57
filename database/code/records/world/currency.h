#pragma once
#include "database/code/records/listed_record.h"
#include "database/code/records/stored_fields.h"
#include "tqos/text/string.h"

#include <cstdint>

// CURRENCY_RECORD: one currency of the database: its names, code, symbol
// and three exchange values. Record type 41; the main file carries the
// table from file version 259. Reading a currency record also feeds its
// exchange values to the matching display currency (tqos/text/money.h).
//
// Body (after the class byte; both files, every version): name, short
// name, three-letter code, symbol (texts), the three exchange values
// (floats), then the base fields.
class CURRENCY_RECORD : public LISTED_RECORD<CURRENCY_RECORD> {
public:
    static constexpr int32_t RECORD_TYPE = RECORD_TYPE_CURRENCY;
    static constexpr const char* KIND_NAME = "currency";
    // currency_table_position's answer for an id that feeds no display
    // currency.
    static constexpr uint8_t NO_DISPLAY_POSITION = 255;

    // Once read, feeds the display currency.
    void finish_reading(const RECORD_READER&) const { update_display_currency(); }
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // The short name for an option that holds "short" but not "long"; the
    // name otherwise. Rendered with gender 0.
    bool get_name_text(STRING& out, const char* option) const override;

    // Sets the rate, approximate rate and unit of the display currency the
    // unique id names to the three exchange values; nothing for an id that
    // names none. Later edits reach the display currency only when the
    // record is read again.
    void update_display_currency() const;

    const STRING& get_name() const { return name; }
    void set_name(const STRING& text) { name = text; }
    const STRING& get_short_name() const { return short_name; }
    void set_short_name(const STRING& text) { short_name = text; }
    const STRING& get_three_letter_code() const { return three_letter_code; }
    void set_three_letter_code(const STRING& text) { three_letter_code = text; }
    const STRING& get_symbol() const { return symbol; }
    void set_symbol(const STRING& text) { symbol = text; }
    float get_exchange_rate() const { return exchange_rate; }
    void set_exchange_rate(float value) { exchange_rate = value; }
    float get_second_exchange_rate() const { return second_exchange_rate; }
    void set_second_exchange_rate(float value) { second_exchange_rate = value; }
    float get_third_exchange_rate() const { return third_exchange_rate; }
    void set_third_exchange_rate(float value) { third_exchange_rate = value; }

private:
    STRING name;
    STRING short_name;
    STRING three_letter_code;
    STRING symbol;
    float exchange_rate = 0.0f;
    float second_exchange_rate = 0.0f;
    float third_exchange_rate = 0.0f;
};
extern template class LISTED_RECORD<CURRENCY_RECORD>;

// The display-currency position (0-52) of a currency record's unique id, or
// CURRENCY_RECORD::NO_DISPLAY_POSITION.
uint8_t currency_table_position(int32_t unique_id);
