/*
 * Checks how STRING reads numbers, searches, compares, changes case, strips or escapes text and
 * trades it with the clipboard. Most tests run a table of inputs and expected answers through one
 * method, so a new edge case is one more row. Text is held in 16-bit units, and 8-bit literals are
 * widened as Latin-1. Positions count from zero, and ranges given as from and to include both
 * ends. The clipboard tests share a fixture that starts a headless clipboard and empties it before
 * each test.
 */
#include "tqos/text/string.h"

#include "tqos/platform/platform_services.h"
#include "tqos/system/platform_services.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies the units into a standard string by length, so a unit of value zero would be compared too
// rather than end the text.
std::u16string text_of(const STRING& text)
{
    return std::u16string(text.view());
}

constexpr uint32_t code_of(char a, char b, char c, char d)
{
    // The first character lands in the highest byte: a, b, c, d gives 0x61626364. Going through
    // uint8_t keeps a negative char from spreading its sign over the bytes above it.
    return uint32_t(uint8_t(a)) << 24 | uint32_t(uint8_t(b)) << 16 | uint32_t(uint8_t(c)) << 8 | uint32_t(uint8_t(d));
}

}

// [SECTION] Numbers and booleans

TEST(STRING, reads_a_long_as_hexadecimal_decimal_or_a_four_character_code)
{
    // A leading 0x means hexadecimal, where 0xffffffff fills all 32 bits and so reads as -1.
    // Decimal reading stops at the first character that does not fit, as in 1-2, and clamps at the
    // 32-bit limits. Other text becomes a code from its first four characters, padded with spaces,
    // and each gives its low byte: U+0141 counts as 0x41. A plus sign does not start a number
    // here, so +5 is a code.
    const struct {
        const char16_t* text;
        int32_t expected;
    } cases[] = {
        { u"0x1F", 31 },
        { u"0xffffffff", -1 },
        { u"0x", 0 }, // no digits: 0, never an unset value
        { u"0xZZ", 0 },
        { u"12", 12 },
        { u" -7 ", -7 },
        { u"1-2", 1 },
        { u"", 0 },
        { u"  ", 0 },
        { u"-", 0 },
        { u"99999999999", 2147483647 },
        { u"-99999999999", -2147483647 - 1 },
        { u"--5", int32_t(code_of('-', '-', '5', ' ')) },
        { u"abcd", int32_t(code_of('a', 'b', 'c', 'd')) },
        { u"abcdef", int32_t(code_of('a', 'b', 'c', 'd')) },
        { u"ab", int32_t(code_of('a', 'b', ' ', ' ')) },
        { u"+5", int32_t(code_of('+', '5', ' ', ' ')) },
        { u"\u0141abc", int32_t(code_of('\x41', 'a', 'b', 'c')) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(STRING(c.text).to_long(), c.expected) << std::u16string(c.text).size();
}

TEST(STRING, reads_64_bit_numbers_and_first_numbers)
{
    // The rules differ from to_long: a lone minus gives -1 rather than 0, a plus sign is accepted,
    // and text without a number gives 0 instead of a code. Values too large clamp to INT64_MAX.
    const struct {
        const char16_t* text;
        int64_t expected;
    } wide_cases[] = {
        { u"-", -1 }, { u"-x", -1 }, { u"x", 0 }, { u"", 0 }, { u" 123", 123 }, { u"-9223372036854775808", INT64_MIN },
        { u"9223372036854775807", INT64_MAX }, { u"99999999999999999999", INT64_MAX }, { u"+12", 12 },
        { u"4294967296", int64_t(1) << 32 },
    };
    for (const auto& c : wide_cases)
        EXPECT_EQ(STRING(c.text).to_int64(), c.expected) << std::u16string(c.text).size();

    // The minus counts when it stands directly before the first digit: a--7b gives -7, while in
    // a-x5 the x comes between and the answer is 5.
    const struct {
        const char16_t* text;
        int32_t expected;
    } first_cases[] = {
        { u"abc-12", -12 }, { u"a--7b", -7 }, { u"a-x5", 5 }, { u"Goals: 15", 15 }, { u"x", 0 }, { u"", 0 },
        { u"-3", -3 }, { u"ab 42", 42 },
    };
    for (const auto& c : first_cases)
        EXPECT_EQ(STRING(c.text).parse_first_number(), c.expected) << std::u16string(c.text).size();
}

TEST(STRING, reads_doubles_and_booleans)
{
    EXPECT_DOUBLE_EQ(STRING("1.5").to_double(), 1.5);
    // Leading spaces are skipped and reading stops at the x, leaving -2.25e1, which is -22.5.
    EXPECT_DOUBLE_EQ(STRING(" -2.25e1x").to_double(), -22.5);
    EXPECT_DOUBLE_EQ(STRING("abc").to_double(), 0.0);
    EXPECT_DOUBLE_EQ(STRING("").to_double(), 0.0);

    // Words must match as a whole and in any case, so "yes please" is false. A number is true when
    // it is not zero, negative ones included.
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        { "Yes", true }, { "TRUE", true }, { "ok", true }, { "2", true }, { "-1", true }, { "0", false },
        { "no", false }, { "", false }, { "yes please", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(STRING(c.text).to_bool(), c.expected) << c.text;
}

// [SECTION] Four-character codes

TEST(STRING, writes_four_character_codes_as_text_or_hexadecimal)
{
    // A code is written as text when its four bytes are printable and free of quotes, backslash,
    // ampersand and angle brackets. One such byte turns the whole code into 0x and eight
    // lower-case digits, zeros in front included, so 1 becomes 0x00000001.
    const struct {
        uint32_t code;
        const char16_t* expected;
    } cases[] = {
        { code_of('v', 'a', 'l', 'u'), u"valu" },
        { code_of('i', 'd', ' ', ' '), u"id  " },
        { code_of('a', '<', 'b', 'c'), u"0x613c6263" },
        { code_of('a', '&', 'b', 'c'), u"0x61266263" },
        { code_of('"', 'x', 'y', 'z'), u"0x2278797a" },
        { code_of('\'', 'x', 'y', 'z'), u"0x2778797a" },
        { code_of('\\', 'x', 'y', 'z'), u"0x5c78797a" },
        { code_of('a', 'b', 'c', '>'), u"0x6162633e" },
        { 1, u"0x00000001" },
        { code_of('a', 'b', 'c', '\x7F'), u"0x6162637f" },
        { code_of('~', ' ', 'a', 'b'), u"~ ab" },
    };
    for (const auto& c : cases) {
        STRING text;
        EXPECT_EQ(text_of(text.assign_four_char_code(c.code)), c.expected) << c.code;
    }
    // The text form reads back as the same code.
    EXPECT_EQ(uint32_t(STRING("valu").to_long()), code_of('v', 'a', 'l', 'u'));
    // The hexadecimal form comes back through the 0x branch of to_long, so both written forms lead
    // to the code they came from.
    EXPECT_EQ(uint32_t(STRING("0x613c6263").to_long()), code_of('a', '<', 'b', 'c'));
}

TEST(STRING, appends_the_bytes_of_a_four_character_code)
{
    STRING text("old");
    string_append_four_char_code(code_of('a', 'b', 0, 'd'), text);
    EXPECT_EQ(text_of(text), u"abd");
    string_append_four_char_code(code_of(0, 'x', 'y', 0), text);
    EXPECT_EQ(text_of(text), u"abdxy");
    string_append_four_char_code(0, text);
    EXPECT_EQ(text_of(text), u"abdxy");
}

// [SECTION] Searching

TEST(STRING, finds_texts_with_and_without_case)
{
    // A start outside the text finds nothing. The empty needle is found at the start itself, which
    // may equal the length 5 but not pass it.
    const STRING hello("hello");
    const struct {
        const char* needle;
        int32_t start;
        bool case_sensitive;
        int32_t expected;
    } cases[] = {
        { "lo", 0, true, 3 }, { "lo", 4, true, -1 }, { "lo", -1, true, -1 }, { "LL", 0, false, 2 },
        { "LL", 0, true, -1 }, { "", 5, true, 5 }, { "", 6, true, -1 }, { "hello!", 0, true, -1 },
        { "hello", 0, true, 0 }, { "o", 4, true, 4 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(hello.find(STRING(c.needle), c.start, c.case_sensitive), c.expected) << c.needle << " " << c.start;
    // Letters outside ASCII must fold as well, and in both directions: the text and the needle
    // hold opposite cases of the same three letters.
    EXPECT_EQ(STRING(u"\u00E9T\u00C9").find(STRING(u"\u00C9t\u00E9"), 0, /*case_sensitive=*/false), 0);
}

TEST(STRING, finds_every_word_of_a_query_in_word_mode)
{
    // Word mode splits the query at white space, tabs and line breaks included, and wants each
    // word somewhere in the text in any order. A query without words matches nothing.
    const STRING text("the quick fox");
    const struct {
        const char* query;
        bool expected;
    } cases[] = {
        { "fox quick", true }, { "fox dog", false }, { "   ", false }, { "", false }, { "QUICK", false },
        { "\tthe\n", true },
        // Words are cut to 29 characters before the search.
        { "quickxxxxxxxxxxxxxxxxxxxxxxxx", false }, { "foxxxxxxxxxxxxxxxxxxxxxxxxxxxYYY", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(text.contains(STRING(c.query), /*word_mode=*/true, /*case_sensitive=*/true), c.expected) << c.query;
    EXPECT_TRUE(text.contains(STRING("FOX"), /*word_mode=*/true, /*case_sensitive=*/false));
    // Without word mode the query is one piece of text, spaces included: "ck f" runs across a word
    // gap and is found, while "fox quick" does not occur in that order.
    EXPECT_TRUE(text.contains(STRING("ck f")));
    EXPECT_FALSE(text.contains(STRING("fox quick")));

    // The 32-character query agrees with this text in its first 29 characters and differs after
    // them, so it matches just because the word is cut there.
    const STRING long_word("abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_TRUE(long_word.contains(STRING("abcdefghijklmnopqrstuvwxyz012XYZ"), /*word_mode=*/true, /*case_sensitive=*/true));
}

TEST(STRING, searches_characters_and_character_sets)
{
    // The semicolons stand at 3 and 4 and the length is 8. A forward search that misses answers
    // the length, a backward one answers -1, so callers must test for the one that fits the
    // direction.
    const STRING text("a,b;;c d");
    EXPECT_EQ(text.find_char(0, ';'), 3);
    EXPECT_EQ(text.find_char(5, ';'), text.get_length());
    EXPECT_EQ(text.find_char(99, u';'), text.get_length());
    EXPECT_EQ(text.find_last_char(7, u';'), 4);
    EXPECT_EQ(text.find_last_char(2, u';'), -1);
    EXPECT_EQ(text.find_last_char(-1, u'a'), -1);
    EXPECT_EQ(text.find_first_of(0, ";, "), 1);
    EXPECT_EQ(text.find_first_of(0, "xyz"), text.get_length());
    EXPECT_EQ(text.find_first_not_of(3, ";"), 5);
    EXPECT_EQ(text.find_last_not_of(4, ";"), 2);
    EXPECT_EQ(STRING(";;").find_last_not_of(1, ";"), -1);
    EXPECT_EQ(STRING(u"\u00E9x").find_first_of(0, "\xE9"), 0);
    // U+01E9 shares its low byte with 0xE9 but is another character. The set is compared with the
    // full unit, so the search misses and answers the length 2.
    EXPECT_EQ(STRING(u"\u01E9x").find_first_of(0, "\xE9"), 2);
    EXPECT_EQ(text.count_char(u';'), 2);
}

TEST(STRING, copies_ranges_into_buffers)
{
    const STRING text(u"ab\u0141d");
    char16_t wide[8] = {};
    char narrow[8] = {};
    EXPECT_EQ(text.copy_to_buffer(1, wide, 2), 2);
    EXPECT_EQ(std::u16string(wide, 2), u"b\u0141");
    // Ten units are asked for but two remain from index 2, and the answer is the number copied.
    // Narrowing keeps the low byte, so U+0141 arrives as 0x41.
    EXPECT_EQ(text.copy_to_buffer(2, narrow, 10), 2);
    // The literal is split because d is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    EXPECT_EQ(std::string(narrow, 2), "\x41" "d");
    // An index at the end of the text or before its start copies nothing and answers 0.
    EXPECT_EQ(text.copy_to_buffer(4, wide, 2), 0);
    EXPECT_EQ(text.copy_to_buffer(-1, wide, 2), 0);
}

// [SECTION] Comparison

TEST(STRING, compares_by_unit_value_with_empty_texts_by_length)
{
    // Two texts that both hold characters give -1, 0 or 1. When one is empty the answer is the
    // difference in length, as in 0 - 3 = -3, so callers should test the sign and not the value.
    // Units compare as unsigned, which puts U+FFFF above a.
    const struct {
        const char16_t* a;
        const char16_t* b;
        bool case_sensitive;
        int32_t expected;
    } cases[] = {
        { u"abc", u"abd", true, -1 }, { u"abd", u"abc", true, 1 }, { u"ab", u"abc", true, -1 },
        { u"abc", u"ab", true, 1 }, { u"", u"abc", true, -3 }, { u"abc", u"", true, 3 }, { u"", u"", true, 0 },
        { u"ABC", u"abc", false, 0 }, { u"ABC", u"abc", true, -1 }, { u"\u0141", u"\u0142", false, 0 },
        { u"\uFFFF", u"a", true, 1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(STRING(c.a).compare(STRING(c.b), c.case_sensitive), c.expected)
            << std::u16string(c.a).size() << " " << std::u16string(c.b).size();
    }
    const STRING shared("same");
    EXPECT_EQ(shared.compare(STRING(shared)), 0);
}

TEST(STRING, compares_with_8_bit_c_strings_as_latin_1)
{
    const STRING text("caf\xE9");
    // The byte 0xE9 has to widen to 0x00E9. Where char is signed, a plain conversion would give
    // 0xFFE9 and the two would never match.
    EXPECT_EQ(text.compare_c_string("caf\xE9"), 0);
    EXPECT_TRUE(text.equals_c_string("caf\xE9"));
    EXPECT_TRUE(text == "caf\xE9");
    EXPECT_FALSE(text.differs_from_c_string("caf\xE9"));
    EXPECT_EQ(text.compare_c_string("cafe"), 1);
    EXPECT_EQ(text.compare_c_string("CAF\xC9", /*case_sensitive=*/false), 0);
    // The empty side makes this a difference in length again: 4 - 0.
    EXPECT_EQ(text.compare_c_string(""), 4);
    EXPECT_TRUE(text.differs_from_c_string("caf"));
    EXPECT_TRUE(text.differs_from_c_string("caf\xE9s"));
    // A null pointer counts as the empty text.
    EXPECT_TRUE(STRING().equals_c_string(nullptr));
    EXPECT_TRUE(STRING(u"x").equals_wide_c_string(u"x"));
    EXPECT_FALSE(STRING(u"x").equals_wide_c_string(u"xy"));
    // The text holds two units, the second of them zero, while the C string ends before its zero.
    // Comparing up to the first zero alone would wrongly call them equal.
    const char16_t with_zero[] = { u'x', 0 };
    EXPECT_FALSE(STRING(with_zero, 2).equals_wide_c_string(u"x"));
}

TEST(STRING, orders_and_compares_prefixes)
{
    EXPECT_TRUE(STRING() < STRING("a"));
    EXPECT_FALSE(STRING("a") < STRING());
    EXPECT_FALSE(STRING() < STRING());
    // Order follows unit values, not a dictionary: Z is 0x5A and a is 0x61, so every capital from
    // A to Z sorts before the small letters.
    EXPECT_TRUE(STRING("Zebra") < STRING("apple"));
    EXPECT_TRUE(STRING("app") < STRING("apple"));
    EXPECT_TRUE(STRING("a") != STRING("b"));
    EXPECT_TRUE(STRING("a") == STRING("a"));

    // The argument is the prefix: 0 means that the text begins with it. Apple begins with app and
    // gives 0, but app is too short to begin with apple and gives -1.
    const struct {
        const char* a;
        const char* b;
        int32_t expected;
    } prefix_cases[] = {
        { "", "", 0 }, { "", "x", -1 }, { "x", "", 0 }, { "app", "apple", -1 }, { "apple", "app", 0 },
        { "apq", "apple", 1 }, { "apk", "apple", -1 },
    };
    for (const auto& c : prefix_cases)
        EXPECT_EQ(STRING(c.a).compare_prefix(STRING(c.b)), c.expected) << c.a << "/" << c.b;

    // At most n characters are compared, and the two sides are not treated alike: when the
    // argument runs out first the answer is 0, as for abc against ab, but when the text itself
    // runs out first it is -1.
    const struct {
        const char* a;
        const char* b;
        int32_t n;
        int32_t expected;
    } first_cases[] = {
        { "abcdef", "abcxyz", 3, 0 }, { "abcdef", "abcxyz", 4, -1 }, { "ab", "abc", 3, -1 }, { "abc", "ab", 3, 0 },
        { "abc", "abd", 0, 0 }, { "", "abc", 1, -1 }, { "abd", "abc", 3, 1 },
    };
    for (const auto& c : first_cases)
        EXPECT_EQ(STRING(c.a).compare_first(STRING(c.b), c.n), c.expected) << c.a << "/" << c.b << "/" << c.n;
}

// [SECTION] Case and substrings

TEST(STRING, changes_case_of_one_character_or_all)
{
    // U+017D stays as it is even in lower case, since the case change does not cover that letter,
    // while its neighbour U+017A does change to U+0179.
    STRING text(u"\u00C6r\u00F8 \u0141\u00F3d\u017A \u017D");
    STRING upper(text);
    upper.to_upper();
    EXPECT_EQ(text_of(upper), u"\u00C6R\u00D8 \u0141\u00D3D\u0179 \u017D");
    STRING lower(text);
    lower.to_lower();
    EXPECT_EQ(text_of(lower), u"\u00E6r\u00F8 \u0142\u00F3d\u017A \u017D");
    STRING one(text);
    one.to_upper(1);
    // An index past the end changes nothing, so just the r at index 1 ends up as a capital.
    one.to_upper(99);
    EXPECT_EQ(text_of(one), u"\u00C6R\u00F8 \u0141\u00F3d\u017A \u017D");
    // The changes were made on copies, and none of them may reach the text they were copied from.
    EXPECT_EQ(text_of(text), u"\u00C6r\u00F8 \u0141\u00F3d\u017A \u017D");
}

TEST(STRING, takes_substrings_within_range_or_answers_empty)
{
    const STRING hello("hello");
    // The end is included, so 0..0 is one character. An end past the text is cut back to it, but a
    // negative start is not moved to 0 and gives the empty text.
    const struct {
        int32_t from;
        int32_t to;
        const char16_t* expected;
    } cases[] = {
        { 2, 100, u"llo" }, { 5, 9, u"" }, { -1, 3, u"" }, { 0, 0, u"h" }, { 3, 2, u"" }, { 6, 9, u"" },
        { 0, 4, u"hello" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(hello.substring(c.from, c.to)), c.expected) << c.from << ".." << c.to;
    // Here the number is a count rather than a last index, so 2 gives the characters at 0 and 1.
    EXPECT_EQ(text_of(hello.left(2)), u"he");
    EXPECT_EQ(text_of(hello.left(9)), u"hello");
    EXPECT_EQ(text_of(hello.left(0)), u"");
    EXPECT_EQ(text_of(hello.mid(3)), u"lo");
    EXPECT_EQ(text_of(hello.mid(5)), u"");
    STRING out("previous");
    hello.substring(9, 10, out);
    // An empty result drops the old text and points to the one shared empty record instead of
    // holding an empty one of its own.
    EXPECT_TRUE(out.shares_record_with(get_empty_string()));
}

// [SECTION] Accents, markers, words, XML

TEST(STRING, replaces_accented_letters_by_their_base_letters)
{
    // One letter can become two, so the result may be longer than the text: U+00C6 gives AE and
    // U+00DF gives ss. Units without a replacement pass through unchanged, among them the signs
    // U+00D7 and U+00F7 and the letters U+00FF, U+0100 and U+017E.
    const struct {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        { u"\u00C6r\u00F8 \u0141\u00F3d\u017A \u017D", u"AEro Lodz \u017D" },
        { u"Stra\u00DFe", u"Strasse" },
        { u"\u00D7\u00F7\u00FF\u0100\u017E", u"\u00D7\u00F7\u00FF\u0100\u017E" },
        { u"\u00DE\u00FE\u0150\u0151\u0170\u0171\u0158\u0159", u"PpOoUuRr" },
        { u"\u00C0\u00C5\u0104\u00E0\u00E5\u0105", u"AAAaaa" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(STRING(c.text).without_accents()), c.expected) << std::u16string(c.text).size();
}

TEST(STRING, strips_the_hidden_part_of_link_markers)
{
    // A 1 opens a hidden part that runs to the next 2, and the shown part after it ends at the
    // next 1. If another 1 comes before any 2, the marker closes with nothing shown, so a later 2
    // is ordinary text and stays. A hidden part that is never closed is cut to the end.
    const struct {
        std::u16string text;
        std::u16string expected;
    } cases[] = {
        { std::u16string(u"\1hidden\2shown\1"), u"shown" },
        { std::u16string(u"\1gone\1"), u"" },
        { std::u16string(u"a\1x\2b\1c\1y\2d\1e"), u"abcde" },
        { std::u16string(u"keep\1cut to end"), u"keep" },
        { std::u16string(u"x\1no shown\1y\2z"), u"xy\2z" },
        { std::u16string(u"plain"), u"plain" },
    };
    for (const auto& c : cases) {
        STRING text(c.text.data(), int32_t(c.text.size()));
        EXPECT_EQ(text_of(text.strip_link_markers()), c.expected) << c.text.size();
    }
}

TEST(STRING, finds_word_boundaries_for_the_caret)
{
    // The words begin at 0, 4 and 9 and the text ends at 14. The start is the nearest word
    // beginning before the caret, so from 4 it goes back to 0. The end is the beginning of the
    // next word, with the spaces between already skipped, so from 4 it goes to 9.
    const STRING text("one two  three");
    const struct {
        int32_t position;
        int32_t start;
        int32_t end;
    } cases[] = {
        { 0, 0, 4 }, { 2, 0, 4 }, { 4, 0, 9 }, { 6, 4, 9 }, { 9, 4, 14 }, { 12, 9, 14 }, { 14, 9, 14 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text.find_word_start(c.position), c.start) << c.position;
        EXPECT_EQ(text.find_word_end(c.position), c.end) << c.position;
    }
    EXPECT_EQ(STRING().find_word_start(3), 0);
    EXPECT_EQ(STRING().find_word_end(0), 0);
    // With no word to stop at, the search runs through the spaces to the beginning of the text.
    EXPECT_EQ(STRING("   ").find_word_start(3), 0);
}

TEST(STRING, escapes_xml_with_the_less_than_sign_doubled)
{
    EXPECT_EQ(text_of(STRING("<a> & 'b' \"c\"").xml_escaped()), u"&lt;&lt;a&gt; &amp; &apos;b&apos; &quot;c&quot;");
    // Text that is already escaped gets escaped again, because its ampersand is treated like any
    // other; callers should escape once.
    EXPECT_EQ(text_of(STRING("&lt;").xml_escaped()), u"&amp;lt;");
    EXPECT_EQ(text_of(STRING("plain").xml_escaped()), u"plain");
}

// [SECTION] Clipboard

// SDL's dummy driver keeps the clipboard inside the process, so the
// desktop's own clipboard is never touched.
class STRING_CLIPBOARD : public testing::Test {
protected:
    // Runs before each test in the fixture. A failed assertion here keeps the test body from
    // running, and clearing the clipboard keeps text from an earlier test out of the next one.
    void SetUp() override
    {
        ASSERT_TRUE(platform_start_headless_clipboard());
        ASSERT_TRUE(platform_set_clipboard_text(u""));
    }
};

TEST_F(STRING_CLIPBOARD, pastes_printable_characters_up_to_the_maximum_length)
{
    // The room is maximum - length - 1: for 12345 and 8 that is 2, so ab goes in. In the next row
    // those two places go to the tab and the a, and one character is inserted. The smallest 32-bit
    // maximum must give no room either, though subtracting from it in 32 bits would overflow. The
    // answer counts units, so a and an emoji make 3.
    const struct {
        const char16_t* text;
        int32_t index;
        int32_t maximum;
        std::u16string clipboard;
        const char16_t* expected;
        int32_t inserted;
    } cases[] = {
        { u"abef", 2, 100, u"cd", u"abcdef", 2 },
        { u"ab", 2, 100, u"cd", u"abcd", 2 },
        { u"", 0, 100, u"x\ty\r\nz\u00E9", u"xyz\u00E9", 4 }, // tabs and line breaks skipped
        // Room for maximum - length - 1 characters: the terminator's place.
        { u"12345", 0, 8, u"abcdef", u"ab12345", 2 },
        // The limit counts the characters looked at, skipped ones included.
        { u"12345", 5, 8, u"\tabc", u"12345a", 1 },
        { u"1234567", 7, 8, u"abc", u"1234567", 0 },
        { u"123456789", 0, 8, u"abc", u"123456789", 0 },
        { u"12", 0, -2147483647 - 1, u"abc", u"12", 0 },
        // A character of two units is not split at the limit.
        { u"", 0, 3, u"a\U0001F600", u"a", 1 },
        { u"", 0, 4, u"a\U0001F600", u"a\U0001F600", 3 },
        // An index outside the text pastes nothing.
        { u"ab", 3, 100, u"cd", u"ab", 0 },
        { u"ab", -1, 100, u"cd", u"ab", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << ", maximum " << c.maximum);
        ASSERT_TRUE(platform_set_clipboard_text(c.clipboard));
        STRING text(c.text);
        EXPECT_EQ(text.paste_clipboard(c.index, c.maximum), c.inserted);
        EXPECT_EQ(text_of(text), c.expected);
    }
}

TEST_F(STRING_CLIPBOARD, pastes_nothing_from_an_empty_clipboard)
{
    STRING text("kept");
    EXPECT_EQ(text.paste_clipboard(2, 100), 0);
    EXPECT_EQ(text_of(text), u"kept");
}

TEST_F(STRING_CLIPBOARD, pastes_no_more_than_a_string_holds)
{
    ASSERT_TRUE(platform_set_clipboard_text(std::u16string(10, u'x')));
    // Four units are free below the limit of the string itself. The maximum passed in is far
    // larger, so that limit is what stops the paste after 4 of the 10 characters.
    STRING text(std::u16string(size_t(MAXIMUM_STRING_LENGTH - 4), u'a').c_str());
    EXPECT_EQ(text.paste_clipboard(0, 2147483647), 4);
    EXPECT_EQ(text.get_length(), MAXIMUM_STRING_LENGTH);

    // Room for one unit is no room for a character of two.
    ASSERT_TRUE(platform_set_clipboard_text(u"\U0001F600"));
    // One unit is free and the emoji needs two. Inserting half of it would leave a broken
    // character, so the text stays one short of full.
    STRING almost_full(std::u16string(size_t(MAXIMUM_STRING_LENGTH - 1), u'a').c_str());
    EXPECT_EQ(almost_full.paste_clipboard(0, 2147483647), 0);
    EXPECT_EQ(almost_full.get_length(), MAXIMUM_STRING_LENGTH - 1);
}

TEST_F(STRING_CLIPBOARD, copies_a_substring_to_the_clipboard)
{
    const STRING text("hello world");
    // The rows depend on their order: the clipboard keeps its text from row to row, and the o
    // copied by 4..4 is what the two empty ranges after it must leave in place.
    const struct {
        int32_t from;
        int32_t to;
        const char16_t* expected;
    } cases[] = {
        { 6, 100, u"world" },
        { 0, 4, u"hello" },
        { 4, 4, u"o" },
        // An empty range leaves the clipboard as it was.
        { 5, 2, u"o" },
        { -1, 3, u"o" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
        text.copy_to_clipboard(c.from, c.to);
        std::u16string on_clipboard;
        ASSERT_TRUE(platform_get_clipboard_text(on_clipboard));
        EXPECT_EQ(on_clipboard, c.expected);
    }
}
