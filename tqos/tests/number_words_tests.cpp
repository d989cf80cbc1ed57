/*
 * Checks how STRING writes numbers as text: plain decimals, two-decimal values, English ordinals,
 * number words and times of day. Most tests run a table of inputs through a STRING constructor or
 * assign method, copy the result out with text_of and compare it with the expected UTF-16 text.
 * Ordinals, words and times use their English literal as a key into one global translation table.
 * The fixture empties that table around each test, so an added translation does not reach the next
 * one.
 */
#include "tqos/text/number_words.h"

#include "tqos/text/common_string_heap.h"
#include "tqos/text/string.h"
#include "tqos/text/translation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Copies the characters out, so the result outlives a temporary STRING passed in by an assign
// call.
std::u16string text_of(const STRING& text)
{
    return std::u16string(text.view());
}

// Starts and ends with an empty table: English everywhere.
class NUMBER_TEXT : public ::testing::Test {
protected:
    // The table belongs to the whole process: clearing here drops entries left by earlier code,
    // and clearing in the destructor keeps this test's entries from later tests.
    NUMBER_TEXT() { get_translation_table().clear(); }
    ~NUMBER_TEXT() override { get_translation_table().clear(); }

    static void translate_as(std::u16string_view key, std::u16string_view text)
    {
        COMMON_STRING_DICTIONARY<char16_t>& table = get_translation_table();
        // The key goes in first, because add_variant needs the value add_key returns to attach the
        // text to it. Sizes count char16_t units, not bytes.
        table.add_variant(table.add_key(key.data(), int32_t(key.size())), text.data(), int32_t(text.size()), 1);
    }
};

}

// [SECTION] Decimal text

TEST_F(NUMBER_TEXT, shares_the_texts_of_small_numbers_and_recent_years)
{
    // The rows sit on both sides of each limit: -99 to 99 and 1950 to 2010 are shared, while 100,
    // -100, 1949 and 2011 are not. INT32_MIN matters because its magnitude, 2147483648, does not
    // fit in an int32_t.
    const struct {
        int32_t value;
        const char16_t* expected;
        // True when two strings made from the same value hold one record, not just equal
        // characters.
        bool shared;
    } cases[] = {
        { 0, u"0", true },
        { -99, u"-99", true },
        { 99, u"99", true },
        { 1950, u"1950", true },
        { 2010, u"2010", true },
        { 100, u"100", false },
        { -100, u"-100", false },
        { 1949, u"1949", false },
        { 2011, u"2011", false },
        { INT32_MIN, u"-2147483648", false },
        { INT32_MAX, u"2147483647", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const STRING first(c.value);
        // One string comes from the constructor and the other from the assign method, so sharing
        // is also checked across the two routes.
        const STRING second = STRING().assign_number_text(c.value);
        EXPECT_EQ(text_of(first), c.expected);
        EXPECT_EQ(first.shares_record_with(second), c.shared);
    }
    // The shorter constructors go the same way.
    EXPECT_TRUE(STRING(int16_t(42)).shares_record_with(STRING(uint16_t(42))));
}

// [SECTION] Two decimals

TEST_F(NUMBER_TEXT, rounds_hundredths_half_away_from_zero_in_64_bits)
{
    // 0.125 is exact in binary and gives 12.5 hundredths, so it tells rounding away from zero (13)
    // from rounding to even (12). 21474836.47 gives 2147483647 hundredths, the int32_t maximum,
    // and -5e15 gives -5e17, which still fits in 64 bits. Infinity has no count of hundredths and
    // comes out as a word.
    const struct {
        double value;
        const char16_t* expected;
    } cases[] = {
        { 0.125, u"0.13" },
        { -0.125, u"-0.13" },
        { 0.0, u"0.00" },
        { -0.004, u"0.00" }, // rounds to zero hundredths: no minus sign
        { -0.005, u"-0.01" },
        { 1.5, u"1.50" },
        { 21474836.47, u"21474836.47" }, // the largest count of 32 bits
        { 21474836.48, u"21474836.48" }, // one more: overflowed before
        { -21474836.49, u"-21474836.49" },
        { 1000000000000.5, u"1000000000000.50" },
        { -5e15, u"-5000000000000000.00" },
        { std::numeric_limits<double>::infinity(), u"inf" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(STRING().assign_two_decimals(c.value)), c.expected) << c.value;
}

// [SECTION] Ordinals

TEST_F(NUMBER_TEXT, writes_english_ordinals)
{
    // The last two digits decide before the last one: 111 ends in 11 and takes "th", while 101
    // takes "st" and 1002 takes "nd". In C++ -21 % 10 is -1, not 1, hence "-21th".
    const struct {
        int32_t value;
        const char16_t* expected;
    } cases[] = {
        { 1, u"1st" }, { 2, u"2nd" }, { 3, u"3rd" }, { 4, u"4th" }, { 0, u"0th" },
        { 11, u"11th" }, { 12, u"12th" }, { 13, u"13th" }, { 21, u"21st" }, { 22, u"22nd" },
        { 23, u"23rd" }, { 101, u"101st" }, { 111, u"111th" }, { 112, u"112th" }, { 1002, u"1002nd" },
        { -1, u"-1th" }, { -21, u"-21th" }, { -3, u"-3th" }, // negative remainders: always "th"
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(STRING().assign_ordinal(c.value)), c.expected) << c.value;
}

// The number one has its own key, so a language can set it apart.
TEST_F(NUMBER_TEXT, ordinals_follow_the_translation_of_their_literal)
{
    // Keys must match the English literal exactly, including the note after the dash. 21 uses the
    // "eg 1st" key and becomes "21e", not "21er", since only the number 1 uses the first key. A
    // translation may also put text before the number, as "der 2." does.
    translate_as(u"<%number#1 - 1st for number 1>st", u"<%number#1>er");
    translate_as(u"<%number#1 - eg 1st>st", u"<%number#1>e");
    translate_as(u"<%number#1 - eg 4th>th", u"<%number#1>e");
    translate_as(u"<%number#1 - eg 2nd>nd", u"der <%number#1>.");
    EXPECT_EQ(text_of(STRING().assign_ordinal(1)), u"1er");
    EXPECT_EQ(text_of(STRING().assign_ordinal(21)), u"21e");
    EXPECT_EQ(text_of(STRING().assign_ordinal(4)), u"4e");
    EXPECT_EQ(text_of(STRING().assign_ordinal(2)), u"der 2.");
    EXPECT_EQ(text_of(STRING().assign_ordinal(3)), u"3rd"); // untranslated
}

// [SECTION] Number words

TEST_F(NUMBER_TEXT, number_word_keys_are_the_exact_literals)
{
    // The comment suffix is part of the key and follows no simple pattern: "one hundred" lacks it
    // but "One hundred" has it, and "Twenty" lacks it but "thirty" has it. Making the literals
    // uniform would break the match with existing translation keys.
    const struct {
        uint32_t value;
        NUMBER_WORD_CASE letter_case;
        const char* key;
    } cases[] = {
        { 0, NUMBER_WORD_CASE::LOWER, "zero" },
        { 0, NUMBER_WORD_CASE::CAPITALISED, "Zero" },
        { 13, NUMBER_WORD_CASE::LOWER, "thirteen" },
        { 20, NUMBER_WORD_CASE::CAPITALISED, "Twenty" },
        { 21, NUMBER_WORD_CASE::LOWER, "twenty-one<COMMENT - tq_string; number (text)>" },
        { 30, NUMBER_WORD_CASE::LOWER, "thirty<COMMENT - tq_string; number (text)>" },
        { 77, NUMBER_WORD_CASE::CAPITALISED, "Seventy-seven<COMMENT - tq_string; number (text)>" },
        { 99, NUMBER_WORD_CASE::LOWER, "ninety-nine<COMMENT - tq_string; number (text)>" },
        { 100, NUMBER_WORD_CASE::LOWER, "one hundred" },
        { 100, NUMBER_WORD_CASE::CAPITALISED, "One hundred<COMMENT - tq_string; number (text)>" },
    };
    for (const auto& c : cases) {
        char key[NUMBER_WORD_LITERAL_SIZE];
        // A failed call may leave the buffer unset, so the test stops here before reading it.
        ASSERT_TRUE(make_number_word_literal(c.value, c.letter_case, key)) << c.key;
        EXPECT_STREQ(key, c.key);
    }
    // 101 is the first value without a literal. The preset text would reveal even a terminator
    // written by the refused call.
    char key[NUMBER_WORD_LITERAL_SIZE] = "untouched";
    EXPECT_FALSE(make_number_word_literal(101, NUMBER_WORD_CASE::LOWER, key));
    EXPECT_STREQ(key, "untouched");
}

TEST_F(NUMBER_TEXT, spells_zero_to_one_hundred_and_writes_digits_beyond)
{
    // The comment suffix of a key must not show in the text: 21 gives plain "twenty-one". Beyond
    // 100 the digits are those of a signed 32-bit number, so 4294967295 reads "-1".
    const struct {
        uint32_t value;
        NUMBER_WORD_CASE letter_case;
        const char16_t* expected;
    } cases[] = {
        { 0, NUMBER_WORD_CASE::LOWER, u"zero" },
        { 21, NUMBER_WORD_CASE::LOWER, u"twenty-one" },
        { 45, NUMBER_WORD_CASE::CAPITALISED, u"Forty-five" },
        { 100, NUMBER_WORD_CASE::LOWER, u"one hundred" },
        { 100, NUMBER_WORD_CASE::CAPITALISED, u"One hundred" },
        { 101, NUMBER_WORD_CASE::LOWER, u"101" },
        { uint32_t(-1), NUMBER_WORD_CASE::LOWER, u"-1" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(STRING().assign_number_words(c.value, c.letter_case)), c.expected) << c.value;

    // Added after the loop, which expects the English word for 21.
    translate_as(u"twenty-one<COMMENT - tq_string; number (text)>", u"einundzwanzig");
    EXPECT_EQ(text_of(STRING().assign_number_words(21, NUMBER_WORD_CASE::LOWER)), u"einundzwanzig");
}

// [SECTION] Times of day

TEST_F(NUMBER_TEXT, writes_times_of_day_with_two_digit_minutes)
{
    // The value is hours times 100 plus minutes: 905 splits into 9 and 5, and only the minutes are
    // padded, giving "9:05". In the last row 30000 / 100 is 300, and 300 - 256 leaves 44.
    const struct {
        int16_t hhmm;
        const char16_t* expected;
    } cases[] = {
        { 1545, u"15:45" },
        { 905, u"9:05" },
        { 0, u"0:00" },
        { 2359, u"23:59" },
        { 30000, u"44:00" }, // 300 hours, cut to a signed byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(STRING().assign_time_of_day(c.hhmm)), c.expected) << c.hhmm;

    // The "-02" in the placeholder asks for two digits, so a translation has to keep it for 5
    // minutes to read "05".
    translate_as(u"<%number#1 - hours>:<%number#2-02 - minutes>", u"<%number#1>h<%number#2-02>");
    EXPECT_EQ(text_of(STRING().assign_time_of_day(905)), u"9h05");
}
