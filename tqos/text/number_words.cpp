// The text forms of numbers: decimal, two decimals, ordinals, number words
// and times of day. Whatever a language says differently (suffixes, words,
// the time pattern) comes from translated literals; the digits are always
// the Western ones.
#include "tqos/text/number_words.h"

#include <cstdio>
#include <cstring>

// [SECTION] Shared decimal texts

int32_t format_decimal(int32_t value, char (&digits)[DECIMAL_TEXT_SIZE])
{
    // Unsigned, so that the most negative value has a magnitude too.
    uint32_t magnitude = value < 0 ? uint32_t(0) - uint32_t(value) : uint32_t(value);
    char reversed[DECIMAL_TEXT_SIZE];
    int32_t count = 0;
    do {
        reversed[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int32_t length = 0;
    if (value < 0)
        digits[length++] = '-';
    while (count > 0)
        digits[length++] = reversed[--count];
    return length;
}

namespace {
// The numbers shown most (small counts, scores, ages, recent years) share
// one read-only text each instead of being formatted every time.
struct SHARED_NUMBER_TEXTS {
    static constexpr int32_t SMALLEST = -99;
    static constexpr int32_t LARGEST = 99;
    static constexpr int32_t FIRST_YEAR = 1950;
    static constexpr int32_t LAST_YEAR = 2010;

    SHARED_NUMBER_TEXTS()
    {
        for (int32_t value = SMALLEST; value <= LARGEST; ++value)
            make(small[value - SMALLEST], value);
        for (int32_t year = FIRST_YEAR; year <= LAST_YEAR; ++year)
            make(years[year - FIRST_YEAR], year);
    }

    static void make(STRING& text, int32_t value)
    {
        char digits[DECIMAL_TEXT_SIZE];
        text.assign_c_string(digits, format_decimal(value, digits));
        text.intern();
    }

    const STRING* find(int32_t value) const
    {
        if (value >= SMALLEST && value <= LARGEST)
            return &small[value - SMALLEST];
        if (value >= FIRST_YEAR && value <= LAST_YEAR)
            return &years[value - FIRST_YEAR];
        return nullptr;
    }

    STRING small[LARGEST - SMALLEST + 1];
    STRING years[LAST_YEAR - FIRST_YEAR + 1];
};

const SHARED_NUMBER_TEXTS& shared_number_texts()
{
    static const SHARED_NUMBER_TEXTS texts;
    return texts;
}
}

STRING& STRING::assign_number_text(int32_t value)
{
    if (const STRING* shared = shared_number_texts().find(value)) {
        *this = *shared;
        return *this;
    }
    char digits[DECIMAL_TEXT_SIZE];
    return assign_c_string(digits, format_decimal(value, digits));
}

// [SECTION] Two decimals

// The hundredths are rounded half away from zero, then written as whole
// and fraction from the integer, so no second rounding can disagree with
// the first. They are counted in 64 bits: a 32-bit count overflows above
// 21474836.47, which wage and fee totals reach.
STRING& STRING::assign_two_decimals(double value)
{
    double hundredths = value * 100.0;
    hundredths += value > 0 ? 0.5 : -0.5;
    if (!(hundredths > -9223372036854775808.0 && hundredths < 9223372036854775808.0))
        return format("%.2f", value);
    const int64_t whole = int64_t(hundredths);
    const uint64_t magnitude = whole < 0 ? uint64_t(0) - uint64_t(whole) : uint64_t(whole);
    char digits[32];
    const int written = snprintf(digits, sizeof digits, "%s%llu.%02u", whole < 0 ? "-" : "",
        static_cast<unsigned long long>(magnitude / 100), unsigned(magnitude % 100));
    return assign_c_string(digits, written);
}

// [SECTION] Ordinals

// The remainders are those of signed division, so every negative value
// takes the last row.
const char* get_ordinal_literal(int32_t value)
{
    if (value == 1)
        return "<%number#1 - 1st for number 1>st";
    const int32_t last_digit = value % 10;
    const int32_t last_two = value % 100;
    if (last_digit == 1 && last_two != 11)
        return "<%number#1 - eg 1st>st";
    if (last_digit == 2 && last_two != 12)
        return "<%number#1 - eg 2nd>nd";
    if (last_digit == 3 && last_two != 13)
        return "<%number#1 - eg 3rd>rd";
    return "<%number#1 - eg 4th>th";
}

STRING& STRING::assign_ordinal(int32_t value)
{
    assign_translated(get_ordinal_literal(value));
    return substitute_number(1, value);
}

// [SECTION] Number words

namespace {
const char* const UNIT_WORDS[20] = { "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
    "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen" };
const char* const TENS_WORDS[10]
    = { "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety" };
constexpr const char* NUMBER_WORD_COMMENT = "<COMMENT - tq_string; number (text)>";

class LITERAL_WRITER {
public:
    explicit LITERAL_WRITER(char (&literal)[NUMBER_WORD_LITERAL_SIZE]) : literal(literal) { }
    void put(const char* text)
    {
        for (; *text && length < NUMBER_WORD_LITERAL_SIZE - 1; ++text)
            literal[length++] = *text;
        literal[length] = 0;
    }

private:
    char (&literal)[NUMBER_WORD_LITERAL_SIZE];
    int32_t length = 0;
};
}

// 0 to 20 are plain words; 21 to 99 carry the comment; "one hundred" has
// none in lower case but has it capitalised. The keys must be exactly these
// or no language file's translation would be found.
bool make_number_word_literal(uint32_t value, NUMBER_WORD_CASE letter_case, char (&literal)[NUMBER_WORD_LITERAL_SIZE])
{
    if (value > 100)
        return false;
    const bool capitalised = letter_case == NUMBER_WORD_CASE::CAPITALISED;
    LITERAL_WRITER writer(literal);
    if (value == 100) {
        writer.put(capitalised ? "One hundred" : "one hundred");
        if (capitalised)
            writer.put(NUMBER_WORD_COMMENT);
    } else if (value < 20) {
        writer.put(UNIT_WORDS[value]);
    } else {
        writer.put(TENS_WORDS[value / 10]);
        if (value % 10 != 0) {
            writer.put("-");
            writer.put(UNIT_WORDS[value % 10]);
        }
        if (value > 20)
            writer.put(NUMBER_WORD_COMMENT);
    }
    if (capitalised && literal[0] >= 'a' && literal[0] <= 'z')
        literal[0] = char(literal[0] - 'a' + 'A');
    return true;
}

STRING& STRING::assign_number_words(uint32_t value, NUMBER_WORD_CASE letter_case)
{
    char literal[NUMBER_WORD_LITERAL_SIZE];
    if (!make_number_word_literal(value, letter_case, literal))
        return assign_number_text(int32_t(value));
    return assign_translated(literal);
}

// [SECTION] Time of day

// Each part is cut to a signed byte: a value that is no time of day gives
// small nonsense rather than a long text.
STRING& STRING::assign_time_of_day(int16_t hhmm)
{
    const int8_t hours = int8_t(hhmm / 100);
    const int8_t minutes = int8_t(hhmm % 100);
    assign_translated(TIME_OF_DAY_LITERAL);
    substitute_number(1, hours);
    return substitute_number(2, minutes);
}
