// CASH and the currency table: conversion into the display currency,
// rounding to a readable step, the short and long text forms, stepping by
// one displayed step, and the reading of typed amounts.
//
// Index:
//   [SECTION] The currency table
//   [SECTION] The display currency
//   [SECTION] The setting "Currency"
//   [SECTION] Display values and rounding
//   [SECTION] Text forms
//   [SECTION] Stepping
//   [SECTION] Conversion and parsing
#include "tqos/text/money.h"

#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/settings.h"
#include "tqos/text/text_builder.h"

#include <cstring>

// [SECTION] The currency table

namespace {
// A row as written here. The texts are English literals, translated when
// the currency is selected; a null text is empty.
struct CURRENCY_DEFINITION {
    const char* name;
    const char* prefix;
    const char* suffix;
    double rate;
    double approximate_rate;
    double unit;
    char16_t thousands_separator;
    char16_t decimal_separator;
    uint8_t short_thousands;
    uint8_t group_size;
};

// £ and ¥ are written as their Latin-1 bytes: literals are widened byte for
// byte.
constexpr CURRENCY_DEFINITION CURRENCY_DEFINITIONS[CURRENCY_COUNT] = {
    { "UK Pound Sterling", "\xA3<comment UK Pound Sterling>", nullptr, 1.0, 1.0, 1.0, u',', u'.', 0, 3 },
    { "Argentine Peso", "$<comment Argentine Peso>", nullptr, 4.779, 5.0, 1.0, u'.', u'.', 0, 3 },
    { "Australian Dollar", "$Au<comment Australian Dollar>", nullptr, 2.0, 2.0, 1.0, u',', u'.', 0, 3 },
    { "Belgian Franc", nullptr, " BEF<comment Belgain Franc>", 63.37, 50.0, 100.0, u'.', u'.', 0, 3 },
    { "Brazilian Real", "R$<comment Brazilain Real>", nullptr, 5.7, 5.0, 1.0, u'.', u',', 0, 3 },
    { "Croatian Kuna", nullptr, " Kn<comment Croatian Kuna>", 11.27, 10.0, 10.0, u'.', u',', 1, 3 },
    { "Danish Kroner", "DKK<comment Croatian Kuna>", nullptr, 11.66, 10.0, 10.0, u'.', u',', 0, 3 },
    // The euro sign is not translated; the table writes it in below.
    { "Euro", nullptr, nullptr, 1.5, 1.5, 1.0, u',', u'.', 0, 3 },
    { "Finnish Markka", nullptr, " mk<comment Finnish Markka>", 9.47, 10.0, 10.0, u',', u'.', 1, 3 },
    { "French Franc<comment French Franc>", nullptr, " FF<comment French Franc>", 10.31, 10.0, 10.0, u'.', u',', 1,
        3 },
    { "Deutschmark", nullptr, " DM<comment Deutschmark>", 3.11, 3.0, 1.0, u'.', u',', 1, 3 },
    { "Dutch Guilder", "f <comment Dutch Guilder currency_data.prefix>", ",-<comment Dutch Guilder suffix>", 3.47,
        3.0, 1.0, u'.', u'.', 0, 3 },
    { "Greek Drachma", nullptr, " Dr<comment Greek Drachma>", 534.43, 550.0, 100.0, u',', u',', 0, 3 },
    { "Irish Pound", "IR\xA3<comment Irish Pounds>", nullptr, 1.25, 1.0, 1.0, u',', u'.', 0, 3 },
    { "Italian Lira", nullptr, " Lit.<comment Italian Lira>", 3086.0, 3000.0, 1000.0, u'.', u',', 0, 3 },
    { "Japanese Yen", "\xA5<comment Japanese Yen>", "<comment Japanese Yen>", 157.94, 150.0, 100.0, u',', u'.', 0,
        3 },
    { "Norwegian Kroner", "Kr <comment Norwegian Kroner>", nullptr, 13.08, 15.0, 10.0, u',', u',', 0, 3 },
    { "Polish Zloty", nullptr, " zl<comment Polish Zloty>", 6.25, 5.0, 10.0, u'.', u'.', 0, 3 },
    // No currency: without a rate it cannot be selected.
    { nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, 0, 0, 0, 3 },
    { "Russian Ruble", nullptr, " R<comment Russian Ruble>", 50.5, 50.0, 10.0, u',', u'.', 0, 3 },
    { "Spanish Peseta", nullptr, " Ptas.<comment Spanish Peseta>", 261.41, 250.0, 100.0, u'.', u'.', 0, 3 },
    { "Svenska Kronor", nullptr, " :-<comment Swedish Kronor>", 14.7, 15.0, 10.0, u' ', u',', 0, 3 },
    { "Swiss Franc", nullptr, " CHF<comment Swiss Franc>", 2.23481, 2.5, 1.0, u' ', u',', 1, 3 },
    { "Turkish Lira", nullptr, " TL<comment Turksih Lira>", 2500000.0, 2000000.0, 1000000.0, u'.', u'.', 0, 3 },
    { "U.S. Dollar", "$<comment US Dollar>", nullptr, 1.78, 2.0, 2.0, u',', u'.', 0, 3 },
    { "South Korean Won", nullptr, " Won<comment South Korean Won>", 1900.0, 2000.0, 1000.0, u',', u'.', 0, 4 },
    { "Austrian Schilling", nullptr, " ATS<comment Austrian Schilling>", 21.61, 20.0, 10.0, u' ', u',', 1, 3 },
    { "Belarus Ruble", nullptr, " Br<comment Belarus Ruble>", 2910.0, 3000.0, 1000.0, u' ', u',', 1, 3 },
    { "Chilean Peso", "$<comment Chilean Peso>", nullptr, 1120.39, 1100.0, 1000.0, u',', u'.', 0, 3 },
    { "Colombian Peso", "$<comment Colombian Peso>", nullptr, 4768.86, 4500.0, 1000.0, u',', u'.', 0, 3 },
    { "Peruvian Nuevo Sol", "$<comment Peruvian Nuevo Sol>", nullptr, 5.82924, 6.0, 1.0, u',', u'.', 0, 3 },
    { "Uruguayan Peso", "$", nullptr, 45.4429, 50.0, 10.0, u',', u'.', 0, 3 },
    { "Bulgarian Lev", nullptr, " BGN<comment Bulgarian Lev>", 2.933745, 3.0, 1.0, u' ', u',', 1, 3 },
    { "Chinese Yuan", nullptr, " RMB<comment Chinese Yuan>", 13.12, 13.0, 10.0, u',', u'.', 0, 3 },
    { "Czech Koruna", nullptr, " Kc<comment Czech Koruna>", 48.25, 50.0, 10.0, u' ', u',', 1, 3 },
    { "Hong Kong Dollar", "HK$<comment Hong Kong Dollar>", nullptr, 12.34, 12.0, 10.0, u',', u'.', 0, 3 },
    { "Hungarian Forint", nullptr, " Ft<comment Hungarian Forint>", 375.495, 375.0, 100.0, u' ', u',', 1, 3 },
    // The empty suffix is plain, not a translated literal.
    { "Indonesian Rupiah", "Rp. <comment Indonesian Rupiah>", nullptr, 14358.2, 15000.0, 10000.0, u',', u'.', 0,
        3 },
    { "Indian Rupees", "Rs <comment Indian Rupee>", nullptr, 76.26, 76.0, 10.0, u',', u'.', 0, 3 },
    { "Icelandic Kronur", nullptr, " ISK<comment Icelandic Kronur>", 135.0, 135.0, 100.0, u'.', u',', 1, 3 },
    { "New Israeli Shekel", nullptr, " NIS<comment Iraeli Shekel>", 8.0, 8.0, 1.0, u',', u'.', 0, 3 },
    { "Malaysian Ringgit", "RM<comment Malaysian Ringgit>", nullptr, 6.1, 6.0, 1.0, u',', u'.', 0, 3 },
    { "Mexican Peso", "$<comment Mexican Peso>", nullptr, 15.0, 15.0, 10.0, u',', u'.', 0, 3 },
    { "Romanian Leu", nullptr, " ROL<comment Romainian Leu>", 53374.0, 50000.0, 10000.0, u'.', u'.', 0, 3 },
    { "South African Rand", "R<comment South African Rand>", nullptr, 10.0, 10.0, 10.0, u',', u'.', 0, 3 },
    { "Singapore Dollar", "S$ <comment Singapore Dollar>", nullptr, 2.79, 3.0, 1.0, u',', u'.', 0, 3 },
    { "Slovakian Koruna", nullptr, " Sk<comment Slovakian Koruna>", 65.702, 65.0, 10.0, u' ', u',', 1, 3 },
    { "Slovenian Tolar", nullptr, " SIT<comment Slovenian Tolar>", 360.0, 360.0, 100.0, u'.', u'.', 1, 3 },
    { "Thai Baht", "Bt <comment Thai Baht>", nullptr, 68.73, 69.0, 10.0, u',', u'.', 0, 3 },
    { "Serbian Dinar", nullptr, " Din<comment Yugoslav Dinar>", 95.9956, 96.0, 100.0, u'.', u',', 1, 3 },
    { "Albanian Lek", nullptr, " Lek<comment Albanian Lek>", 224.5552, 225.0, 100.0, u'.', u',', 1, 3 },
    { "Bosnian Convertible Marka", nullptr, " KM<comment Bosnian Marka>", 3.11, 3.0, 1.0, u'.', u',', 1, 3 },
    { "Macedonian (FYROM) Denar", nullptr, " MKD Den<comment Macedonian Denar>", 95.9101, 95.0, 100.0, u'.', u',', 1,
        3 },
};

constexpr int32_t EURO = 7;
// The euro sign itself: the fonts have no glyph for its old code-page byte.
constexpr char16_t EURO_SIGN[] = u"\u20AC";

constexpr const char* MARKER_LITERALS[4] = {
    "K<comment Thousands Marker 1,000>",
    "M<comment Millions Marker 1,000,000>",
    "B<comment Billions Marker 1,000,000,000>",
    "T<comment Trillions Marker 1,000,000,000,000>",
};

// The English text of a literal, without its translator comments.
STRING english_text(const char* literal)
{
    STRING text(literal);
    return text.strip_comments();
}

STRING translated_text(const char* literal)
{
    STRING text;
    return text.assign_translated(literal);
}
}

static CURRENCY_INFO* build_currency_rows()
{
    // Never destroyed: money may still be shown while the program winds
    // down.
    CURRENCY_INFO* rows = new CURRENCY_INFO[CURRENCY_COUNT];
    for (int32_t index = 0; index < CURRENCY_COUNT; ++index) {
        const CURRENCY_DEFINITION& definition = CURRENCY_DEFINITIONS[index];
        CURRENCY_INFO& row = rows[index];
        row.group_size = 3;
        row.rate = definition.rate;
        row.approximate_rate = definition.approximate_rate;
        row.unit = definition.unit;
        row.name = english_text(definition.name);
        row.prefix = english_text(definition.prefix);
        row.suffix = english_text(definition.suffix);
        row.thousands_separator = definition.thousands_separator;
        row.decimal_separator = definition.decimal_separator;
        row.short_thousands = definition.short_thousands;
        for (int32_t marker = 0; marker < 4; ++marker)
            row.markers[marker] = english_text(MARKER_LITERALS[marker]);
        row.group_size = definition.group_size;
    }
    rows[EURO].prefix = EURO_SIGN;
    return rows;
}

static CURRENCY_INFO* currency_rows()
{
    static CURRENCY_INFO* rows = build_currency_rows();
    return rows;
}

void cash_build_currency_table()
{
    (void)currency_rows();
}

CURRENCY_INFO* cash_currency_record(int32_t index)
{
    if (index < 0 || index >= CURRENCY_COUNT)
        return nullptr;
    return &currency_rows()[index];
}

// A row that can be the display currency: in the table and with a rate.
static const CURRENCY_INFO* selectable_row(int32_t index)
{
    const CURRENCY_INFO* row = cash_currency_record(index);
    return row && row->rate > 0.0 ? row : nullptr;
}

bool cash_get_currency_name(STRING& out, int32_t index)
{
    if (!selectable_row(index)) {
        out = STRING();
        return false;
    }
    out.assign_translated(CURRENCY_DEFINITIONS[index].name);
    return true;
}

// [SECTION] The display currency

namespace {
struct DISPLAY_CURRENCY {
    int8_t index = -1;
    // Whether `info` holds the texts of a currency yet: before any
    // selection, the pound's, made on first use.
    bool has_texts = false;
    CURRENCY_INFO info;
};

DISPLAY_CURRENCY& display_currency()
{
    static DISPLAY_CURRENCY* display = new DISPLAY_CURRENCY();
    return *display;
}

// A copy of the row with its texts in the active language.
void copy_translated(CURRENCY_INFO& copy, int32_t index)
{
    const CURRENCY_DEFINITION& definition = CURRENCY_DEFINITIONS[index];
    copy = currency_rows()[index];
    if (definition.prefix)
        copy.prefix = translated_text(definition.prefix);
    if (definition.suffix)
        copy.suffix = translated_text(definition.suffix);
    if (definition.name)
        copy.name = translated_text(definition.name);
    for (int32_t marker = 0; marker < 4; ++marker)
        copy.markers[marker] = translated_text(MARKER_LITERALS[marker]);
}
}

// The rate and unit come from the row each time: the database's currency
// records write theirs into the row when they are linked, which is after
// the display currency was chosen at start-up, and the user may edit them.
static const CURRENCY_INFO& current_currency()
{
    DISPLAY_CURRENCY& display = display_currency();
    const int32_t index = display.index < 0 ? 0 : display.index;
    if (!display.has_texts) {
        copy_translated(display.info, index);
        display.has_texts = true;
    }
    const CURRENCY_INFO& row = currency_rows()[index];
    display.info.rate = row.rate;
    display.info.approximate_rate = row.approximate_rate;
    display.info.unit = row.unit;
    return display.info;
}

bool cash_select_currency(int32_t index)
{
    if (!selectable_row(index))
        return false;
    DISPLAY_CURRENCY& display = display_currency();
    copy_translated(display.info, index);
    display.index = int8_t(index);
    display.has_texts = true;
    return true;
}

int32_t cash_get_currency_index()
{
    return display_currency().index;
}

void cash_deselect_currency()
{
    DISPLAY_CURRENCY& display = display_currency();
    display.index = -1;
    display.has_texts = false;
}

// [SECTION] The setting "Currency"

void cash_read_currency_setting()
{
    TYPED_VALUE value;
    if (!get_setting(SYMBOL("Currency"), value, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true))
        return;
    const uint8_t index = value.as_unsigned_char();
    if (index < CURRENCY_COUNT)
        cash_select_currency(index);
}

bool cash_set_currency(int32_t index)
{
    if (!cash_select_currency(index))
        return false;
    set_setting(SYMBOL("Currency"), TYPED_VALUE(uint8_t(index)));
    return true;
}

// [SECTION] Display values and rounding

namespace {
// Truncates toward zero, holding the result within the display range; not
// a number gives 0. Values stay small enough that the sum of two never
// overflows.
int64_t to_display_range(double value)
{
    if (!(value == value))
        return 0;
    if (value >= double(MAXIMUM_DISPLAY_VALUE))
        return MAXIMUM_DISPLAY_VALUE;
    if (value <= -double(MAXIMUM_DISPLAY_VALUE))
        return -MAXIMUM_DISPLAY_VALUE;
    return int64_t(value);
}

int64_t add_in_display_range(int64_t first, int64_t second)
{
    const int64_t sum = first + second;
    if (sum > MAXIMUM_DISPLAY_VALUE)
        return MAXIMUM_DISPLAY_VALUE;
    return sum < -MAXIMUM_DISPLAY_VALUE ? -MAXIMUM_DISPLAY_VALUE : sum;
}

// Whole base units, or false when the value does not fit in 32 bits.
bool base_amount_of(int64_t value, double rate, int32_t& amount)
{
    if (value == 0) {
        amount = 0;
        return true;
    }
    const double base = double(value) / rate;
    if (!(base > -2147483649.0 && base < 2147483648.0))
        return false;
    amount = int32_t(base);
    return true;
}

// One rung of a rounding ladder: values up to `bound` units round to
// `step` units.
struct RUNG {
    double bound;
    double step;
};

constexpr RUNG LARGE_LADDER[] = {
    { 10000, 1000 },
    { 30000, 2000 },
    { 100000, 5000 },
    { 250000, 10000 },
    { 1000000, 25000 },
    { 5000000, 100000 },
    { 20000000, 250000 },
    { 50000000, 500000 },
};

constexpr RUNG SMALL_LADDER[] = {
    { 100, 5 },
    { 250, 10 },
    { 1000, 25 },
    { 5000, 100 },
    { 20000, 250 },
    { 50000, 500 },
    { 100000, 5000 },
    { 250000, 10000 },
    { 1000000, 25000 },
    { 5000000, 100000 },
    { 20000000, 250000 },
    { 50000000, 500000 },
};

constexpr double TOP_STEP = 1000000;
constexpr int64_t PLAIN_STEP = 1000;
// A step is at least 1 (a unit of 0 from a currency record must not divide
// by zero) and small enough to add to any display value.
constexpr int64_t LARGEST_STEP = int64_t(1) << 52;

int64_t step_of(double units)
{
    if (!(units >= 1.0))
        return 1;
    return units >= double(LARGEST_STEP) ? LARGEST_STEP : int64_t(units);
}

template <size_t N>
int64_t climb(const RUNG (&ladder)[N], int64_t value, double unit)
{
    for (const RUNG& rung : ladder) {
        if (double(value) <= rung.bound * unit)
            return step_of(rung.step * unit);
    }
    return step_of(TOP_STEP * unit);
}

// A negative value is below every bound, so it always takes the first rung.
int64_t rounding_step_in(int64_t value, uint8_t bits, double unit)
{
    if (bits & CASH_ROUND_LARGE)
        return climb(LARGE_LADDER, value, unit);
    if (bits & CASH_ROUND_SMALL)
        return climb(SMALL_LADDER, value, unit);
    return PLAIN_STEP;
}

// Currencies of very many units to the pound show only whole hundred
// thousands, after half a pound's worth is added away from zero, and their
// finest rounding is the small ladder. Nothing is added to nothing: no
// money stays 0 rather than showing as half a pound, and a debt shows as
// the same figure as the credit.
constexpr double COARSE_RATE = 15000.0;
constexpr int64_t COARSE_STEP = 100000;

int64_t display_value_in(const CURRENCY_INFO& currency, int64_t base, uint8_t bits)
{
    const double rate = currency.rate;
    int64_t value = to_display_range(double(base) * rate);
    if (rate > COARSE_RATE) {
        const int64_t half_rate = to_display_range(rate / 2);
        if (value > 0)
            value = add_in_display_range(value, half_rate) / COARSE_STEP * COARSE_STEP;
        else if (value < 0)
            value = add_in_display_range(value, -half_rate) / COARSE_STEP * COARSE_STEP;
        if (bits == CASH_ROUND_TINY)
            bits = CASH_ROUND_SMALL;
    }
    if (bits & CASH_NO_ROUNDING)
        return value;
    const int64_t step = rounding_step_in(value, bits, currency.unit);
    if (value > 0)
        return (value + step / 2) / step * step;
    if (value < 0)
        return (value - step / 2) / step * step;
    return 0;
}
}

int64_t cash_rounding_step(int64_t value, uint8_t bits)
{
    return rounding_step_in(value, bits, current_currency().unit);
}

CASH::~CASH() = default;

const char* CASH::get_kind_name() const
{
    return "cash";
}

int64_t CASH::display_value(uint8_t bits) const
{
    return display_value_in(current_currency(), amount, bits);
}

int32_t CASH::round_to_display(uint8_t bits)
{
    const double rate = current_currency().rate;
    if (!(rate > 0.0))
        return amount;
    const int64_t value = display_value(bits);
    if (!base_amount_of(value, rate, amount))
        amount = value > 0 ? INT32_MAX : INT32_MIN;
    return amount;
}

// [SECTION] Text forms

namespace {
// The decimal digits of a magnitude, most significant first.
struct DIGITS {
    char16_t units[24];
    int32_t count = 0;

    explicit DIGITS(uint64_t magnitude)
    {
        char16_t reversed[24];
        do {
            reversed[count++] = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        for (int32_t i = 0; i < count; ++i)
            units[i] = reversed[count - 1 - i];
    }
};

void append_text(TEXT_BUILDER& out, const STRING& text)
{
    out.append(text.get_chars(), text.get_length());
}

uint8_t rounding_bits_of(const char* option)
{
    if (strstr(option, "roundlarge"))
        return CASH_ROUND_LARGE;
    if (strstr(option, "roundsmall"))
        return CASH_ROUND_SMALL;
    if (strstr(option, "roundtiny"))
        return CASH_ROUND_TINY;
    return CASH_NO_ROUNDING;
}

// "12,345": separators between groups counted from the right.
void append_long_form(TEXT_BUILDER& out, const DIGITS& digits, int32_t group, char16_t separator)
{
    for (int32_t i = 0; i < digits.count; ++i) {
        out.append_unit(digits.units[i]);
        const int32_t left = digits.count - 1 - i;
        if (left > 0 && left % group == 0)
            out.append_unit(separator);
    }
}

// "12.34K", "12K", "999", or "12,345" for a currency that writes two groups
// in full. False when the value has more groups than there are markers.
bool append_short_form(TEXT_BUILDER& out, const DIGITS& digits, int32_t group, const CURRENCY_INFO& currency)
{
    const int32_t groups = (digits.count + group - 1) / group;
    const int32_t lead = digits.count % group;
    if (groups > 5)
        return false;
    const char16_t* units = digits.units;
    if (groups == 1) {
        out.append(units, digits.count);
        return true;
    }
    if (groups == 2 && currency.short_thousands && lead != 0) {
        out.append(units, lead);
        out.append_unit(currency.decimal_separator);
        out.append(units + lead, group);
        return true;
    }
    if (lead == 0) {
        out.append(units, group);
    } else {
        // Two decimals at most, without trailing zeros: 12.34K, 12.3K, 12K.
        out.append(units, lead);
        if (units[lead + 1] != u'0') {
            out.append_unit(currency.decimal_separator);
            out.append(units + lead, 2);
        } else if (units[lead] != u'0') {
            out.append_unit(currency.decimal_separator);
            out.append_unit(units[lead]);
        }
    }
    append_text(out, currency.markers[groups - 2]);
    return true;
}
}

int8_t CASH::render(STRING& out, const char* option) const
{
    const char* words = option ? option : "";
    const CURRENCY_INFO& currency = current_currency();
    if (strstr(words, "prefixonly")) {
        out = currency.prefix;
        return 0;
    }
    if (strstr(words, "appendonly")) {
        out = currency.suffix;
        return 0;
    }
    const int64_t value = display_value(rounding_bits_of(words));
    const bool negative = value < 0;
    const DIGITS digits(negative ? uint64_t(0) - uint64_t(value) : uint64_t(value));

    if (strstr(words, "numberonly")) {
        // The bare digits, without sign or symbols; a caller that needs the
        // sign asks for the amount itself.
        out.assign(digits.units, digits.count);
        return 0;
    }

    TEXT_BUILDER text;
    if (negative)
        text.append_unit(u'-');
    const int32_t group = currency.group_size > 0 ? currency.group_size : 3;
    append_text(text, currency.prefix);
    if (strstr(words, "long"))
        append_long_form(text, digits, group, currency.thousands_separator);
    else if (!append_short_form(text, digits, group, currency))
        return -1;
    append_text(text, currency.suffix);
    out.assign(text.get_units(), text.get_length());
    return 0;
}

// [SECTION] Stepping

// Stepping adds one rounding step at a time and usually changes the display
// in one or two rounds; a currency of many units to the pound shown exactly
// may need a few thousand. Past this many rounds the amount stays.
static constexpr int32_t MAXIMUM_STEP_ROUNDS = 1 << 16;

int32_t CASH::step_until_display_changes(uint8_t bits, int32_t direction)
{
    const double rate = current_currency().rate;
    if (!(rate > 0.0))
        return amount;
    const int32_t original = amount;
    const int64_t shown = display_value(bits);
    int64_t value = shown;
    for (int32_t round = 0; round < MAXIMUM_STEP_ROUNDS; ++round) {
        // Up, the step is the one of the value just above; down, the one of
        // the value itself, so that both cross the same ladder bounds.
        if (direction > 0)
            value = add_in_display_range(value, cash_rounding_step(value + 1, bits));
        else
            value = add_in_display_range(value, -cash_rounding_step(value, bits));
        if (!base_amount_of(value, rate, amount))
            break;
        // Only an amount on the step's side counts: with an absurd rate the
        // display saturates, and the first amount that shows differently
        // could lie the wrong way.
        const bool moved = direction > 0 ? amount > original : amount < original;
        if (moved && display_value(bits) != shown)
            return amount;
    }
    amount = original;
    return amount;
}

int32_t CASH::step_up(uint8_t bits)
{
    return step_until_display_changes(bits, 1);
}

int32_t CASH::step_down(uint8_t bits)
{
    return step_until_display_changes(bits, -1);
}

// [SECTION] Conversion and parsing

int64_t cash_convert(int64_t amount, int32_t from_index, int32_t to_index)
{
    const CURRENCY_INFO* from = selectable_row(from_index);
    const CURRENCY_INFO* to = selectable_row(to_index);
    if (!from || !to)
        return 0;
    const int64_t base = amount == 0 ? 0 : to_display_range(double(amount) / from->rate);
    return display_value_in(*to, base, CASH_NO_ROUNDING);
}

int64_t cash_parse_text(const STRING& text)
{
    TEXT_BUILDER kept;
    const int32_t length = text.get_length();
    int32_t i = 0;
    for (; i < length && (text.char_at(i) == u'+' || text.char_at(i) == u'-'); ++i)
        kept.append_unit(text.char_at(i));
    for (; i < length; ++i) {
        const char16_t unit = text.char_at(i);
        if (unit >= u'0' && unit <= u'9')
            kept.append_unit(unit);
    }
    return STRING(kept.get_units(), kept.get_length()).to_int64();
}
