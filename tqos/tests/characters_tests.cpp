#include "tqos/text/characters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// [SECTION] Moving and converting runs

TEST(CHARACTER_RUNS, move_chars_survives_overlap_both_ways)
{
    char16_t buffer[8] = { u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h' };
    string_move_chars(buffer + 2, buffer, 5); // up: must run backwards
    EXPECT_EQ(std::u16string(buffer, 8), u"ababcdeh");

    char16_t other[8] = { u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h' };
    string_move_chars(other, other + 2, 5); // down: must run forwards
    EXPECT_EQ(std::u16string(other, 8), u"cdefgfgh");
}

TEST(CHARACTER_RUNS, move_bytes_survives_overlap_both_ways)
{
    char buffer[9] = "abcdefgh";
    string_move_bytes(buffer + 3, buffer, 4);
    EXPECT_STREQ(buffer, "abcabcdh");
    string_move_bytes(buffer, buffer + 1, 6);
    EXPECT_STREQ(buffer, "bcabcddh");
}

TEST(CHARACTER_RUNS, counts_below_one_move_nothing)
{
    char16_t units[2] = { u'x', u'y' };
    char bytes[2] = { 'x', 'y' };
    for (int32_t n : { 0, -1, -100 }) {
        string_move_chars(units, units + 1, n);
        string_move_bytes(bytes, bytes + 1, n);
        string_widen_chars(units, bytes + 1, n);
        string_narrow_chars(bytes, units + 1, n);
    }
    EXPECT_EQ(units[0], u'x');
    EXPECT_EQ(bytes[0], 'x');
}

TEST(CHARACTER_RUNS, widen_zero_extends_and_narrow_keeps_the_low_byte)
{
    const char bytes[] = { 'A', char(0xE9), char(0x80), char(0xFF), 0 };
    char16_t units[5] = {};
    string_widen_chars(units, bytes, 5);
    EXPECT_EQ(std::u16string(units, 5), std::u16string(u"A\u00E9\u0080\u00FF\0", 5));

    const char16_t wide[] = { u'A', 0x00E9, 0x0141, 0x1234, 0xFFFF };
    char narrow[5] = {};
    string_narrow_chars(narrow, wide, 5);
    const char expected[] = { 'A', char(0xE9), char(0x41), char(0x34), char(0xFF) };
    EXPECT_EQ(memcmp(narrow, expected, 5), 0);
}

// Every placement of a widened or narrowed run inside one buffer, in place
// included, must give what a copy through a separate buffer gives.
TEST(CHARACTER_RUNS, widen_and_narrow_survive_every_overlap)
{
    constexpr int32_t UNITS = 24;
    constexpr int32_t N = 8;
    auto fill = [](char16_t* buffer) {
        for (int32_t i = 0; i < UNITS; ++i)
            buffer[i] = char16_t(0xA000 + i * 0x0111 + 0x80); // every byte distinct and non-zero
    };

    for (int32_t destination = 0; destination + N <= UNITS; ++destination) {
        for (int32_t source_byte = 0; source_byte + N <= UNITS * 2; ++source_byte) {
            SCOPED_TRACE("widen to unit " + std::to_string(destination) + " from byte " + std::to_string(source_byte));
            char16_t buffer[UNITS];
            fill(buffer);
            const char* bytes = reinterpret_cast<const char*>(buffer);
            char16_t expected[N];
            for (int32_t i = 0; i < N; ++i)
                expected[i] = char16_t(uint8_t(bytes[source_byte + i]));
            string_widen_chars(buffer + destination, bytes + source_byte, N);
            ASSERT_EQ(std::u16string(buffer + destination, N), std::u16string(expected, N));
        }
    }

    for (int32_t source = 0; source + N <= UNITS; ++source) {
        for (int32_t destination_byte = 0; destination_byte + N <= UNITS * 2; ++destination_byte) {
            SCOPED_TRACE("narrow from unit " + std::to_string(source) + " to byte " + std::to_string(destination_byte));
            char16_t buffer[UNITS];
            fill(buffer);
            char expected[N];
            for (int32_t i = 0; i < N; ++i)
                expected[i] = char(uint8_t(buffer[source + i]));
            char* bytes = reinterpret_cast<char*>(buffer);
            string_narrow_chars(bytes + destination_byte, buffer + source, N);
            ASSERT_EQ(std::string(bytes + destination_byte, N), std::string(expected, N));
        }
    }
}

// [SECTION] Hash

TEST(STRING_HASH, follows_the_shift_and_fold)
{
    struct CASE {
        const char* text;
        int32_t n;
        uint32_t hash;
    };
    const CASE cases[] = {
        { "", 0, 0 },
        { "abc", 0, 0 },
        { "abc", -3, 0 },
        { "q", 1, uint32_t('q') },
        { "\x01\x02", 2, 34 },
        // Eight characters push bits past 31: a true rotation would give
        // 0x40731798.
        { "abcdefgh", 8, 0x407312A8 },
        // Bytes above 0x7F enter as 0x80 .. 0xFF, never sign-extended.
        { "\xE9\xFF\x41\x80\x7F\x20\x09", 7, 0xBA51F87E },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(string_hash(c.text, c.n), c.hash);
    }
}

TEST(STRING_HASH, eight_bit_and_wide_forms_agree)
{
    const char* narrow = "abc\xE9\xFF Zürich";
    const int32_t n = int32_t(strlen(narrow));
    std::vector<char16_t> wide(size_t(n) + 1);
    string_widen_chars(wide.data(), narrow, n);
    EXPECT_EQ(string_hash(wide.data(), n), string_hash(narrow, n));
    EXPECT_EQ(string_hash(u"abc", 3), string_hash("abc", 3));
    EXPECT_EQ(string_hash(u"\u0141", 1), 0x141u); // units above 0xFF enter whole
}

// [SECTION] Three-way comparison

TEST(WIDE_COMPARE, answers_minus_one_when_the_second_run_is_smaller)
{
    struct CASE {
        const char16_t* a;
        const char16_t* b;
        int32_t n;
        int32_t result;
    };
    const CASE cases[] = {
        { u"abc", u"abc", 3, 0 },
        { u"abd", u"abc", 3, -1 }, // b smaller at the decisive position
        { u"abc", u"abd", 3, 1 },
        { u"abx", u"aby", 2, 0 }, // differences past n do not count
        { u"a", u"b", 0, 0 },
        { u"a", u"b", -1, 0 },
        { u"\xFFFF", u"a", 1, -1 }, // units compare unsigned
        { u"B", u"a", 1, 1 }, // case matters
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(wide_compare(cases[i].a, cases[i].b, cases[i].n), cases[i].result);
    }
}

TEST(WIDE_COMPARE, c_string_bytes_count_as_zero_to_255)
{
    EXPECT_EQ(wide_compare_c_string(u"\u00E9", "\xE9", 1), 0);
    EXPECT_EQ(wide_compare_c_string(u"\u0100", "\xFF", 1), -1); // 0xFF is 255, not -1
    EXPECT_EQ(wide_compare_c_string(u"a", "\x80", 1), 1);
    EXPECT_EQ(wide_compare_c_string(u"abc", "abd", 3), 1);
    EXPECT_EQ(wide_compare_c_string(u"abc", "abd", 0), 0);
}

TEST(WIDE_COMPARE, nocase_folds_with_the_case_tables)
{
    EXPECT_EQ(wide_compare_nocase(u"HELLO", u"hello", 5), 0);
    EXPECT_EQ(wide_compare_nocase(u"\u00C6\u0141\u017B", u"\u00E6\u0142\u017C", 3), 0); // ÆŁŻ æłż
    EXPECT_EQ(wide_compare_nocase(u"B", u"a", 1), -1); // folded: b against a
    EXPECT_EQ(wide_compare_nocase(u"a", u"B", 1), 1);
    EXPECT_EQ(wide_compare_nocase(u"\u0164", u"\u0165", 1), 1); // Ť ť are not in the tables

    EXPECT_EQ(wide_compare_c_string_nocase(u"\u00C9COLE", "\xE9" "cole", 5), 0);
    EXPECT_EQ(wide_compare_c_string_nocase(u"Z", "\xDE", 1), 1); // z (122) against þ (254)
    EXPECT_EQ(wide_compare_c_string_nocase(u"x", "Y", 1), 1);
}

// [SECTION] Single characters

TEST(CHARACTER_CASE, blank_characters)
{
    for (char16_t unit : { u' ', u'\t', u'\n', u'\r' })
        EXPECT_TRUE(is_blank_char(unit)) << int(unit);
    for (char16_t unit : { u'\0', u'\v', u'\f', u'a', char16_t(0xA0), char16_t(0x3000), char16_t(0x0120) })
        EXPECT_FALSE(is_blank_char(unit)) << int(unit);
}

TEST(CHARACTER_CASE, maps_the_listed_letters)
{
    struct CASE {
        char16_t unit;
        char16_t upper;
        char16_t lower;
    };
    const CASE cases[] = {
        { u'q', u'Q', u'q' },
        { u'Q', u'Q', u'q' },
        { 198, 198, 230 }, // Æ
        { 230, 198, 230 }, // æ
        { 192, 192, 224 }, // À, first of the range
        { 222, 222, 254 }, // Þ, last of the range
        { 216, 216, 248 }, // Ø
        { 215, 215, 215 }, // ×, not a letter
        { 247, 247, 247 }, // ÷, not a letter
        { 223, 223, 223 }, // ß has no capital here
        { 255, 255, 255 }, // ÿ is not in the tables
        { 181, 181, 181 }, // µ
        { 380, 379, 380 }, // ż
        { 336, 336, 337 }, // Ő
        { 321, 321, 322 }, // Ł: capital on an odd unit
        { 322, 321, 322 }, // ł
        { 260, 260, 261 }, // Ą, first pair
        { 357, 357, 357 }, // ť, not in the tables
        { 381, 381, 381 }, // Ž, not in the tables
        { 376, 376, 376 }, // Ÿ
        { 0x0410, 0x0410, 0x0410 }, // Cyrillic А: the C locale knows no case there
        { u'@', u'@', u'@' },
        { u'[', u'[', u'[' },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(int(c.unit));
        EXPECT_EQ(to_upper_char(c.unit), c.upper);
        EXPECT_EQ(to_lower_char(c.unit), c.lower);
    }
}

// Over the whole UTF-16 range: the mappings change exactly the 72 letters of
// the tables and ASCII, each into its partner and back, so no unit gains a
// case partner the tables do not list.
TEST(CHARACTER_CASE, changes_only_the_letters_of_the_tables)
{
    int32_t raised = 0;
    int32_t lowered = 0;
    for (uint32_t value = 0; value <= 0xFFFF; ++value) {
        const char16_t unit = char16_t(value);
        const char16_t upper = to_upper_char(unit);
        const char16_t lower = to_lower_char(unit);
        ASSERT_FALSE(upper != unit && lower != unit) << value;
        if (upper != unit) {
            ++raised;
            ASSERT_EQ(to_lower_char(upper), unit) << value;
        }
        if (lower != unit) {
            ++lowered;
            ASSERT_EQ(to_upper_char(lower), unit) << value;
        }
    }
    EXPECT_EQ(raised, 26 + 30 + 16);
    EXPECT_EQ(lowered, 26 + 30 + 16);
}
