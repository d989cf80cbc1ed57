#pragma once
#include "tqos/text/string.h"
#include "tqos/text/string_client.h"

#include <cstdint>

// Money. Every amount in the database is a whole number in the base
// currency (the UK pound, rate 1). It is shown in the user's display
// currency, one of CURRENCY_COUNT built-in currencies, through that
// currency's rate, rounded to a readable step and, in the short form, with
// a thousands, millions, billions or trillions marker: 12345 pounds show as
// "£12.34K", or "£12,345" in the long form.
//
// Display values are 64-bit: a 32-bit amount times the largest rate does
// not fit in 32 bits. Values beyond MAXIMUM_DISPLAY_VALUE (which only a
// currency record's absurd rate can ask for) stop there.

inline constexpr int32_t CURRENCY_COUNT = 53;
inline constexpr int64_t MAXIMUM_DISPLAY_VALUE = (int64_t(1) << 62) - 1;

// Option bits of display_value, round_to_display and the steps. Without
// CASH_ROUND_LARGE or CASH_ROUND_SMALL, values round to thousands.
inline constexpr uint8_t CASH_ROUND_LARGE = 0x04;
inline constexpr uint8_t CASH_ROUND_SMALL = 0x08;
inline constexpr uint8_t CASH_ROUND_TINY = 0x10;
inline constexpr uint8_t CASH_NO_ROUNDING = 0x20;

// One currency of the table.
struct CURRENCY_INFO {
    // Display units per base unit.
    double rate = 0.0;
    // A whole figure near the rate, kept for the database's currency
    // records; nothing here reads it.
    double approximate_rate = 0.0;
    // Scales every step of the rounding ladders.
    double unit = 0.0;
    STRING prefix;
    STRING suffix;
    // Between digit groups in the long form.
    char16_t thousands_separator = 0;
    // In the short form.
    char16_t decimal_separator = 0;
    // Set: in the short form, an amount of two digit groups whose digit
    // count is no multiple of the group size is written in full, with the
    // decimal separator between the groups and no marker ("12,345 Kn").
    uint8_t short_thousands = 0;
    STRING name;
    // Thousands, millions, billions and trillions.
    STRING markers[4];
    // Digits per group: 3, or 4 for the South Korean Won.
    uint8_t group_size = 3;
};

// An amount of money that renders itself in the display currency.
//
// Option words of render, looked for anywhere in the option text:
//   "prefixonly", "appendonly"   the currency's prefix or suffix alone
//   "roundlarge", "roundsmall", "roundtiny"   the rounding; none of them
//                                means exact ("roundnone" too)
//   "numberonly"                 the digits alone, without a sign
//   "long"                       "£12,345"
//   anything else ("short")      "£12.34K"
// A value of more than five digit groups has no short form: render answers
// -1 and leaves `out` as it was.
class CASH : public STRING_CLIENT {
public:
    explicit CASH(int32_t amount = 0) : amount(amount) { }
    ~CASH() override;

    int8_t render(STRING& out, const char* option) const override;
    // "cash".
    const char* get_kind_name() const override;

    int32_t get_amount() const { return amount; }
    void set_amount(int32_t new_amount) { amount = new_amount; }

    // The amount in the display currency, rounded as the bits say.
    int64_t display_value(uint8_t bits) const;
    // Makes the amount the base amount of what is displayed, and answers
    // it. Without a usable rate the amount stays as it is.
    int32_t round_to_display(uint8_t bits);
    // Move the amount until what is displayed (with the same bits) changes,
    // for the plus and minus buttons of money fields, and answer it. Where
    // no amount within 32 bits changes the display (or there is no usable
    // rate) the amount stays as it is.
    int32_t step_up(uint8_t bits);
    int32_t step_down(uint8_t bits);

private:
    // Direction 1 is up, -1 down.
    int32_t step_until_display_changes(uint8_t bits, int32_t direction);

    int32_t amount;
};

// [SECTION] The currency table
//
// The table is built on first use and lives until exit. The display
// currency is a copy of one row whose texts (prefix, suffix, name, markers)
// are translated into the active language when it is selected; its rate
// and unit are always the row's own, so a currency record linked later
// takes effect at once. Until a currency is selected money shows in pounds.

void cash_build_currency_table();
// Refuses (false, nothing changed) an index outside 0 ... CURRENCY_COUNT - 1
// and a row whose rate is not above 0.
bool cash_select_currency(int32_t index);
// -1 until a currency is selected.
int32_t cash_get_currency_index();
// Forgets the selection: the index is -1 and money shows in pounds again.
void cash_deselect_currency();
// The row itself, for the database's currency records to write their rate,
// approximate rate and unit into; null outside the table.
CURRENCY_INFO* cash_currency_record(int32_t index);
// The translated name, for the options screen's list. A row that cannot be
// selected, or an index outside the table, gives the empty text and false.
bool cash_get_currency_name(STRING& out, int32_t index);

// The step `value` (in display units of the display currency) rounds to
// under the bits; at least 1.
int64_t cash_rounding_step(int64_t value, uint8_t bits);
// The amount in display units of one currency expressed in display units of
// another, unrounded (truncated). The display currency is not touched. A
// currency that cannot be selected gives 0.
int64_t cash_convert(int64_t amount, int32_t from_index, int32_t to_index);
// The number in a typed money text: the signs at the very start stay, every
// later character that is not a digit goes ("-£1,200" is -1200, "1.5m"
// 15), and the rest is read as STRING::to_int64 reads it.
int64_t cash_parse_text(const STRING& text);

// [SECTION] The setting "Currency"

// Selects the currency kept in the setting "Currency" when there is one and
// its index is in the table; the database editor calls it when it starts.
void cash_read_currency_setting();
// Selects the currency and, when that succeeds, keeps its index in the
// setting "Currency".
bool cash_set_currency(int32_t index);
