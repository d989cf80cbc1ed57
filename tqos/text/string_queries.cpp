// The read-only side of STRING and its conversions: searching, comparing,
// case changes, substrings, numbers, codes, accents, link markers, word
// boundaries, clipboard transfer and XML escaping.
#include "tqos/text/string.h"

#include "tqos/system/memory.h"
#include "tqos/system/platform_services.h"
#include "tqos/text/chunk_parser.h"
#include "tqos/text/characters.h"
#include "tqos/text/text_builder.h"

#include <cstdlib>
#include <cstring>
#include <string>

// [SECTION] Helpers

static int32_t smaller(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

// Ordinal order: -1 when a comes first.
static int32_t order_of(char16_t a, char16_t b)
{
    // Equal units would answer 1, so callers come here only after they have found that a and b
    // differ.
    return a < b ? -1 : 1;
}

static bool is_decimal_digit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

namespace {
// A text's units copied and upper-cased, for searches without case.
class UPPER_CASE_COPY {
public:
    // Copies one unit for one unit, so a position found in the copy is the same position in the
    // text. The copy has no terminator; users must bring the length themselves.
    explicit UPPER_CASE_COPY(const STRING& text) : length(text.get_length())
    {
        // A text of exactly 256 units still fits the inline array. Only a longer one goes to the
        // heap.
        if (length > INLINE_COUNT)
            units = static_cast<char16_t*>(allocate_memory(size_t(length) * sizeof(char16_t)));
        for (int32_t i = 0; i < length; ++i)
            units[i] = to_upper_char(text.char_at(i));
    }
    // `units` may point into the object itself. A memberwise copy would point into the other
    // object's array, or release the same heap block twice.
    UPPER_CASE_COPY(const UPPER_CASE_COPY&) = delete;
    UPPER_CASE_COPY& operator=(const UPPER_CASE_COPY&) = delete;
    ~UPPER_CASE_COPY()
    {
        // Only a heap block may be released; the comparison tells it from the inline array, so
        // `units` must not be moved after construction.
        if (units != inline_units)
            release_memory(units);
    }
    const char16_t* get() const { return units; }

private:
    static constexpr int32_t INLINE_COUNT = 256;
    int32_t length;
    char16_t inline_units[INLINE_COUNT];
    char16_t* units = inline_units;
};

// The C library's decimal conversion as the design's 32-bit strtol: blanks
// skipped, an optional sign, digits up to the first other unit, clamped to
// the 32-bit range; no digits give 0.
struct DECIMAL_SCAN {
    int64_t value = 0;
    bool found_digits = false;
};
}

static DECIMAL_SCAN scan_decimal(const char16_t* text, int32_t length, int32_t start, bool allow_plus)
{
    // A sign counts only directly after the leading blanks, and a scan that meets no digit leaves
    // the value at 0. A caller that must tell "0" from no number at all has to look at
    // found_digits.
    DECIMAL_SCAN scan;
    int32_t i = start;
    while (i < length && is_blank_char(text[i]))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == u'-' || (allow_plus && text[i] == u'+'))) {
        negative = text[i] == u'-';
        ++i;
    }
    int64_t magnitude = 0;
    for (; i < length && is_decimal_digit(text[i]); ++i) {
        scan.found_digits = true;
        // Adding stops once the magnitude is past 2147483648, while the loop still runs over the
        // remaining digits. "99999999999" stops growing at 9999999999, which fits 64 bits and is
        // clamped to INT32_MAX below. The + 1 leaves room for the magnitude of INT32_MIN.
        if (magnitude <= int64_t(INT32_MAX) + 1)
            magnitude = magnitude * 10 + int64_t(text[i] - u'0');
    }
    int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX)
        value = INT32_MAX;
    if (value < INT32_MIN)
        value = INT32_MIN;
    scan.value = value;
    return scan;
}

static int32_t decimal_value(const STRING& text, int32_t start = 0)
{
    // The scan has already clamped the value to 32 bits, so the cast loses nothing.
    return int32_t(scan_decimal(text.get_chars(), text.get_length(), start, /*allow_plus=*/true).value);
}

// [SECTION] Access and searching

int32_t STRING::count_char(char16_t character) const
{
    int32_t count = 0;
    for (int32_t i = 0; i < get_length(); ++i)
        count += char_at(i) == character;
    return count;
}

int32_t STRING::copy_to_buffer(int32_t from, char16_t* buffer, int32_t n) const
{
    // A bad start or count copies nothing and leaves the buffer untouched. Otherwise the result is
    // the number of units written, which is less than n near the end of the text.
    if (from < 0 || from >= get_length() || n <= 0)
        return 0;
    const int32_t count = smaller(get_length() - from, n);
    // No terminator is added; the caller must use the returned count to know where the copied text
    // ends.
    memcpy(buffer, get_chars() + from, size_t(count) * sizeof(char16_t));
    return count;
}

int32_t STRING::copy_to_buffer(int32_t from, char* buffer, int32_t n) const
{
    if (from < 0 || from >= get_length() || n <= 0)
        return 0;
    const int32_t count = smaller(get_length() - from, n);
    string_narrow_chars(buffer, get_chars() + from, count);
    return count;
}

int32_t STRING::find(const STRING& needle, int32_t start, bool case_sensitive) const
{
    const int32_t needle_length = needle.get_length();
    // The last position where the needle still fits: 3 for "lo" in "hello". It is negative when
    // the needle is longer than the text, and then the next test refuses any start.
    const int32_t last = get_length() - needle_length;
    if (start < 0 || start > last)
        return -1;
    // An empty needle is found at the start itself, even when that is the end of the text.
    if (needle_length == 0)
        return start;
    if (case_sensitive) {
        const char16_t* text = get_chars();
        const char16_t* units = needle.get_chars();
        for (int32_t p = start; p <= last; ++p)
            if (memcmp(text + p, units, size_t(needle_length) * sizeof(char16_t)) == 0)
                return p;
        return -1;
    }
    // Both sides are upper-cased once before the loop, so each position costs only a memory
    // comparison.
    const UPPER_CASE_COPY text(*this);
    const UPPER_CASE_COPY units(needle);
    for (int32_t p = start; p <= last; ++p)
        if (memcmp(text.get() + p, units.get(), size_t(needle_length) * sizeof(char16_t)) == 0)
            return p;
    return -1;
}

bool STRING::contains(const STRING& query, bool word_mode, bool case_sensitive) const
{
    // Without word mode the query is one piece, blanks included, and an empty query is contained
    // in every text. In word mode a query without words answers false.
    if (!word_mode)
        return find(query, 0, case_sensitive) != -1;
    static constexpr int32_t LONGEST_WORD = 29;
    bool found_any = false;
    const int32_t length = query.get_length();
    // Each word between blanks must occur somewhere in the text, in whatever order and also inside
    // a longer word: "lo he" is contained in "hello". The first word that is missing ends the
    // search.
    for (int32_t i = 0; i < length;) {
        if (is_blank_char(query.char_at(i))) {
            ++i;
            continue;
        }
        int32_t end = i;
        while (end < length && !is_blank_char(query.char_at(end)))
            ++end;
        // Of a word longer than 29 units only the first 29 are looked for, but `i` moves on to the
        // real end, so the rest is not taken for another word.
        const STRING word(query.get_chars() + i, smaller(end - i, LONGEST_WORD));
        if (find(word, 0, case_sensitive) == -1)
            return false;
        found_any = true;
        i = end;
    }
    return found_any;
}

// [SECTION] Comparison

int32_t STRING::compare(const STRING& other, bool case_sensitive) const
{
    const int32_t length = get_length();
    const int32_t other_length = other.get_length();
    // With an empty side the result is the difference of the lengths, not -1 or 1: an empty text
    // against "abc" gives -3. Callers should test the sign only.
    if (length == 0 || other_length == 0)
        return length - other_length;
    if (get_chars() == other.get_chars())
        return 0;
    const int32_t common = smaller(length, other_length);
    const char16_t* text = get_chars();
    const char16_t* other_text = other.get_chars();
    for (int32_t i = 0; i < common; ++i) {
        char16_t a = text[i];
        char16_t b = other_text[i];
        if (a == b)
            continue;
        if (!case_sensitive) {
            // Folding to lower case also decides the order against units between the two letter
            // ranges. "Z" (90) comes before "_" (95) with case, but after it without case, as "z"
            // is 122.
            a = to_lower_char(a);
            b = to_lower_char(b);
            if (a == b)
                continue;
        }
        return order_of(a, b);
    }
    // The common part is equal, so the shorter text comes first.
    if (length == other_length)
        return 0;
    return length < other_length ? -1 : 1;
}

int32_t STRING::compare_c_string(const char* text, bool case_sensitive) const
{
    const int32_t length = get_length();
    int32_t other_length = 0;
    // A null pointer counts as an empty text. Counting gives up one past MAXIMUM_STRING_LENGTH,
    // which bounds the scan of a text without a terminator.
    while (text && text[other_length] && other_length <= MAXIMUM_STRING_LENGTH)
        ++other_length;
    if (length == 0 || other_length == 0)
        return length - other_length;
    const int32_t common = smaller(length, other_length);
    for (int32_t i = 0; i < common; ++i) {
        char16_t a = char_at(i);
        // The step through uint8_t keeps bytes from 128 up positive where char is signed. Without
        // it the byte 0xE9 would become the unit 0xFFE9 and never match 0x00E9.
        char16_t b = char16_t(uint8_t(text[i]));
        if (!case_sensitive) {
            a = to_lower_char(a);
            b = to_lower_char(b);
        }
        if (a != b)
            return order_of(a, b);
    }
    if (length == other_length)
        return 0;
    return length < other_length ? -1 : 1;
}

bool STRING::operator==(const STRING& other) const
{
    return equals(other.get_chars(), other.get_length());
}

bool STRING::equals_c_string(const char* text) const
{
    const int32_t length = get_length();
    if (!text)
        return length == 0;
    // The test for 0 comes first so that the loop never reads past the terminator, even when this
    // text holds a 0 unit of its own.
    for (int32_t i = 0; i < length; ++i)
        if (text[i] == 0 || char_at(i) != char16_t(uint8_t(text[i])))
            return false;
    // Reached only when the first `length` bytes are not 0, so this byte still belongs to the
    // text. It must be the terminator, or the other text is longer.
    return text[length] == 0;
}

bool STRING::equals_wide_c_string(const char16_t* text) const
{
    const int32_t length = get_length();
    if (!text)
        return length == 0;
    for (int32_t i = 0; i < length; ++i)
        if (text[i] == 0 || char_at(i) != text[i])
            return false;
    return text[length] == 0;
}

bool STRING::operator<(const STRING& other) const
{
    // An empty side is settled by length alone: an empty text comes before any other, and two
    // empty ones are not less than each other.
    if (is_empty() || other.is_empty())
        return get_length() < other.get_length();
    return compare(other, /*case_sensitive=*/true) < 0;
}

// The C library's wide comparison of n units: it stops at a 0 unit the two
// texts share.
static int32_t compare_wide_prefix(const char16_t* a, const char16_t* b, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return order_of(a[i], b[i]);
        if (a[i] == 0)
            return 0;
    }
    return 0;
}

int32_t STRING::compare_prefix(const STRING& other) const
{
    const int32_t common = smaller(get_length(), other.get_length());
    const int32_t result = compare_wide_prefix(get_chars(), other.get_chars(), common);
    if (result != 0)
        return result;
    // A longer text that begins with `other` answers 0, a shorter one -1: "abcd" against "abc"
    // gives 0, "ab" against "abc" gives -1. The result is therefore no full ordering and does not
    // replace compare.
    return get_length() < other.get_length() ? -1 : 0;
}

int32_t STRING::compare_first(const STRING& other, int32_t n) const
{
    const int32_t common = smaller(n, smaller(get_length(), other.get_length()));
    const int32_t result = compare_wide_prefix(get_chars(), other.get_chars(), common);
    if (result != 0)
        return result;
    return get_length() < n ? -1 : 0;
}

// [SECTION] Case and substrings

STRING& STRING::to_lower(int32_t index)
{
    // A negative index stands for the whole text. The text is changed in place, unit by unit, so
    // its length stays the same.
    if (index >= 0) {
        set_char(index, to_lower_char(char_at(index)));
        return *this;
    }
    for (int32_t i = 0; i < get_length(); ++i)
        set_char(i, to_lower_char(char_at(i)));
    return *this;
}

STRING& STRING::to_upper(int32_t index)
{
    if (index >= 0) {
        set_char(index, to_upper_char(char_at(index)));
        return *this;
    }
    for (int32_t i = 0; i < get_length(); ++i)
        set_char(i, to_upper_char(char_at(i)));
    return *this;
}

void STRING::substring(int32_t from, int32_t to, STRING& out) const
{
    const int32_t length = get_length();
    // `from` may equal the length, which gives an empty text through the count of 0 below. Other
    // ranges that make no sense also give an empty text, not an error.
    if (from < 0 || from > length || from > to) {
        out = get_empty_string();
        return;
    }
    // `to` is inclusive and is cut to the last unit. In "hello", 1 to 3 gives "ell", and 1 to 99
    // ends at 4 and gives "ello".
    const int32_t last = smaller(to, length - 1);
    // `out` may be this string: assign reads a source inside its own
    // storage before it changes anything.
    out.assign(get_chars() + from, last - from + 1);
}

STRING STRING::substring(int32_t from, int32_t to) const
{
    STRING out;
    substring(from, to, out);
    return out;
}

void STRING::left(int32_t n, STRING& out) const
{
    // The - 1 turns a count into an inclusive end: left(3) is 0 to 2. An n of 0 or less ends
    // before 0, which substring answers with an empty text.
    substring(0, smaller(n, get_length()) - 1, out);
}

STRING STRING::left(int32_t n) const
{
    STRING out;
    left(n, out);
    return out;
}

void STRING::mid(int32_t from, STRING& out) const
{
    // A start at or past the end gives an empty text, and so does a negative one; it is not moved
    // up to 0.
    substring(from, get_length() - 1, out);
}

STRING STRING::mid(int32_t from) const
{
    STRING out;
    mid(from, out);
    return out;
}

// [SECTION] Numbers and booleans

static bool is_decimal_text(const STRING& text)
{
    // The minus sign is counted, not placed: "12-3" passes, and the conversion then stops at the
    // sign and gives 12. An empty text passes too and converts to 0.
    int32_t minus_signs = 0;
    for (int32_t i = 0; i < text.get_length(); ++i) {
        const char16_t unit = text.char_at(i);
        if (unit == u'-')
            ++minus_signs;
        else if (!is_decimal_digit(unit) && !is_blank_char(unit))
            return false;
    }
    return minus_signs <= 1;
}


int32_t STRING::to_long() const
{
    const int32_t length = get_length();
    // Only a lower-case x at the very start marks a hexadecimal number.
    if (length >= 2 && char_at(0) == u'0' && char_at(1) == u'x') {
        // Starts at 0: "0x" with no digits after it answers 0.
        uint32_t value = 0;
        for (int32_t i = 2; i < length; ++i) {
            const int32_t digit = hex_digit_value(char_at(i));
            if (digit < 0)
                break;
            // Each digit pushes the earlier ones up by four bits, so of more than eight digits the
            // last eight remain. The value is unsigned until the end: "0xFFFFFFFF" returns -1.
            value = (value << 4) | uint32_t(digit);
        }
        return int32_t(value);
    }
    if (is_decimal_text(*this))
        return decimal_value(*this);
    // Text that is no number becomes a code of its first four units, the first in the highest
    // byte, with blanks filling a short text. "ab" gives 0x61622020. Only the low 8 bits of a unit
    // count.
    uint32_t code = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const char16_t unit = i < length ? char_at(i) : u' ';
        code = (code << 8) | uint32_t(uint8_t(unit));
    }
    return int32_t(code);
}

int64_t STRING::to_int64() const
{
    const int32_t length = get_length();
    int64_t value = char_at(0) == u'-' ? -1 : 0;
    int32_t i = 0;
    while (i < length && is_blank_char(char_at(i)))
        ++i;
    bool negative = false;
    if (i < length && (char_at(i) == u'-' || char_at(i) == u'+')) {
        negative = char_at(i) == u'-';
        ++i;
    }
    if (i >= length || !is_decimal_digit(char_at(i)))
        return value;
    uint64_t magnitude = 0;
    // The negative side reaches one further than the positive one, so the limit depends on the
    // sign.
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    for (; i < length && is_decimal_digit(char_at(i)); ++i) {
        const uint64_t digit = uint64_t(char_at(i) - u'0');
        // The test is made before multiplying, so the product cannot wrap. With the positive
        // limit, 922337203685477580 may still take a 7 but not an 8. Once at the limit, the
        // magnitude stays there for all further digits.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (!negative)
        return int64_t(magnitude);
    // The magnitude of INT64_MIN does not fit int64_t, so it cannot be made by negating and is
    // returned directly.
    return magnitude == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(magnitude);
}

int32_t STRING::parse_first_number() const
{
    bool negative = false;
    for (int32_t i = 0; i < get_length(); ++i) {
        const char16_t unit = char_at(i);
        // The first digit or blank settles the answer. A blank is handed to the conversion, which
        // skips it and reads a sign itself: "x -5" gives -5. If no number follows the blank, the
        // result is 0, even if one comes later: "a b 7" gives 0.
        if (is_decimal_digit(unit) || is_blank_char(unit)) {
            const int32_t value = decimal_value(*this, i);
            // Negating as unsigned keeps INT32_MIN from overflowing; it comes out as itself.
            return negative ? int32_t(0u - uint32_t(value)) : value;
        }
        // Remembers only whether the unit just passed was a minus, so "abc-12" gives -12 but
        // "-abc12" gives 12.
        negative = unit == u'-';
    }
    return 0;
}

double STRING::to_double() const
{
    // strtod reads the C locale's 8-bit number; units that are not ASCII
    // end it just as they would end the C library's wide scan.
    const int32_t length = get_length();
    char digits[256];
    // One place is kept for the terminator, so at most the first 255 units take part in the
    // conversion.
    const int32_t n = smaller(length, int32_t(sizeof digits) - 1);
    for (int32_t i = 0; i < n; ++i) {
        const char16_t unit = char_at(i);
        // A 0 unit is replaced too. The question mark stops strtod, as it belongs to no number.
        digits[i] = unit > 0 && unit < 0x80 ? char(unit) : '?';
    }
    digits[n] = 0;
    char* end = nullptr;
    const double value = strtod(digits, &end);
    return end == digits ? 0.0 : value;
}

bool STRING::to_bool() const
{
    // Any number other than 0 at the start is enough: "12abc" is true. The words below must match
    // the whole text, so " yes" with a blank in front is false.
    if (decimal_value(*this) != 0)
        return true;
    STRING lower(*this);
    lower.to_lower();
    return lower == "yes" || lower == "true" || lower == "ok";
}

// [SECTION] Accents

namespace {
// Both ends of the range are inclusive. The base may be more than one letter, so replacing a unit
// can lengthen the text.
struct ACCENT_RULE {
    char16_t first;
    char16_t last;
    const char* base;
};
}

// The codes 215 and 247, the multiplication and division signs, are left out of the ranges and
// stay as they are.
static constexpr ACCENT_RULE ACCENT_RULES[] = {
    { 192, 197, "A" }, { 198, 198, "AE" }, { 199, 199, "C" }, { 200, 203, "E" }, { 204, 207, "I" },
    { 208, 208, "D" }, { 209, 209, "N" }, { 210, 214, "O" }, { 216, 216, "O" }, { 217, 220, "U" },
    { 221, 221, "Y" }, { 222, 222, "P" }, { 223, 223, "ss" }, { 224, 229, "a" }, { 230, 230, "ae" },
    { 231, 231, "c" }, { 232, 235, "e" }, { 236, 239, "i" }, { 240, 240, "d" }, { 241, 241, "n" },
    { 242, 246, "o" }, { 248, 248, "o" }, { 249, 252, "u" }, { 253, 253, "y" }, { 254, 254, "p" },
    { 260, 260, "A" }, { 261, 261, "a" }, { 262, 262, "C" }, { 263, 263, "c" }, { 268, 268, "C" },
    { 269, 269, "c" }, { 270, 270, "D" }, { 271, 271, "d" }, { 280, 280, "E" }, { 281, 281, "e" },
    { 282, 282, "E" }, { 283, 283, "e" }, { 321, 321, "L" }, { 322, 322, "l" }, { 323, 323, "N" },
    { 324, 324, "n" }, { 327, 327, "N" }, { 328, 328, "n" }, { 336, 336, "O" }, { 337, 337, "o" },
    { 344, 344, "R" }, { 345, 345, "r" }, { 346, 346, "S" }, { 347, 347, "s" }, { 352, 352, "S" },
    { 353, 353, "s" }, { 366, 366, "U" }, { 367, 367, "u" }, { 368, 368, "U" }, { 369, 369, "u" },
    { 377, 377, "Z" }, { 378, 378, "z" }, { 379, 379, "Z" }, { 380, 380, "z" },
};

static const char* base_letters_of(char16_t unit)
{
    // Spares most texts the walk through the table. These bounds must be widened together with the
    // table when a rule below 192 or above 380 is added.
    if (unit < 192 || unit > 380)
        return nullptr;
    for (const ACCENT_RULE& rule : ACCENT_RULES)
        if (unit >= rule.first && unit <= rule.last)
            return rule.base;
    return nullptr;
}

STRING STRING::without_accents() const
{
    // Most texts have no accented letter: they are shared as they are.
    const int32_t length = get_length();
    const char16_t* units = get_chars();
    int32_t first = 0;
    while (first < length && !base_letters_of(units[first]))
        ++first;
    if (first == length)
        return *this;
    // The part before the first accented letter is taken over unchanged. For "Straße" that is
    // "Stra"; then come "ss" and "e", seven units from six.
    std::u16string bare(units, size_t(first));
    bare.reserve(size_t(length) + 8);
    for (int32_t i = first; i < length; ++i) {
        if (const char* base = base_letters_of(units[i]))
            for (; *base; ++base)
                bare += char16_t(*base);
        else
            bare += units[i];
    }
    return STRING(bare.data(), int32_t(bare.size()));
}

// [SECTION] Text utilities

STRING& STRING::strip_link_markers()
{
    static constexpr char16_t LINK_MARK = 1;
    static constexpr char16_t SHOWN_MARK = 2;
    int32_t position = 0;
    for (;;) {
        const int32_t open = find_char(position, LINK_MARK);
        if (open >= get_length())
            return *this;
        // Marks are taken in pairs. An opening mark without a partner cuts off the text from there
        // on.
        const int32_t close = find_char(open + 1, LINK_MARK);
        if (close >= get_length()) {
            truncate(open);
            return *this;
        }
        const int32_t shown = find_char(open + 1, SHOWN_MARK);
        if (shown < close) {
            // The closing mark goes first, because removing the front part would shift its
            // position.
            remove_at(close);
            remove_range(open, shown);
            // Continues behind the shown text that was kept. With marks at 0, 3 and 6, two shown
            // units remain and the search goes on at 2.
            position = open + (close - shown - 1);
        } else {
            // Without a shown part the link has nothing to display, so it disappears whole, and
            // the search resumes where it stood.
            remove_range(open, close);
            position = open;
        }
    }
}

int32_t STRING::find_word_start(int32_t position) const
{
    // Looks from the unit before the position, so that a position at the start of a word leads to
    // the word before. In "one two", position 5 gives 4, and position 4 gives 0.
    const int32_t from = smaller(position, get_length() - 1) - 1;
    if (from < 0)
        return 0;
    const int32_t last_letter = find_last_not_of(from, " ");
    if (last_letter < 0)
        return 0;
    return find_last_char(last_letter, u' ') + 1;
}

int32_t STRING::find_word_end(int32_t position) const
{
    // The blanks after the word are skipped as well, so the result is where the next word begins:
    // 4 for position 1 in "one two".
    const int32_t space = find_char(position, u' ');
    return find_first_not_of(space, " ");
}

// At most `limit` of the first `length` units, one fewer when the cut would
// split a character of two units: half of one is no text anyone can show or
// save.
static int32_t whole_characters(const char16_t* units, int32_t length, int64_t limit)
{
    if (limit >= length)
        return length;
    if (limit <= 0)
        return 0;
    const int32_t count = int32_t(limit);
    const char16_t last = units[count - 1];
    // Units from 0xD800 to 0xDBFF are the first half of a pair. If one stands last before the cut,
    // its other half would be lost, so it is dropped too.
    return last >= 0xD800 && last < 0xDC00 ? count - 1 : count;
}

int32_t STRING::paste_clipboard(int32_t index, int32_t maximum_length)
{
    if (index < 0 || index > get_length())
        return 0;
    STRING pasted;
    if (!get_clipboard_text(pasted))
        return 0;
    // The limit is taken in 64 bits, as the subtraction may go far below 0. With a maximum of 10
    // and 4 units present, 5 are examined. Units dropped below still use up this allowance.
    const int32_t examined
        = whole_characters(pasted.get_chars(), pasted.get_length(), int64_t(maximum_length) - get_length() - 1);
    TEXT_BUILDER kept;
    for (int32_t i = 0; i < examined; ++i) {
        const char16_t unit = pasted.char_at(i);
        // Control units, tabs and line breaks among them, are left out.
        if (unit >= 32)
            kept.append_unit(unit);
    }
    // A second limit holds whatever maximum the caller gave: the text may not grow past
    // MAXIMUM_STRING_LENGTH. The result is what was really inserted, which can be less than the
    // clipboard held.
    const int32_t inserted
        = whole_characters(kept.get_units(), kept.get_length(), MAXIMUM_STRING_LENGTH - get_length());
    insert(index, kept.get_units(), inserted);
    return inserted;
}

void STRING::copy_to_clipboard(int32_t from, int32_t to) const
{
    // Both ends are inclusive, as in substring, and a range that makes no sense hands over an
    // empty text.
    set_clipboard_text(substring(from, to));
}

STRING STRING::xml_escaped() const
{
    STRING result;
    // A single pass reads this text and writes to another, so the ampersands it adds are not
    // escaped again.
    for (int32_t i = 0; i < get_length(); ++i) {
        const char16_t unit = char_at(i);
        switch (unit) {
        case u'<': result.append_c_string("&lt;&lt;"); break;
        case u'>': result.append_c_string("&gt;"); break;
        case u'&': result.append_c_string("&amp;"); break;
        case u'\'': result.append_c_string("&apos;"); break;
        case u'"': result.append_c_string("&quot;"); break;
        default: result += unit; break;
        }
    }
    return result;
}

bool STRING::parse_with(CHUNK_PARSER& parser) const
{
    // The leading colons are needed: inside the class the plain name finds this method and hides
    // the free function.
    return ::parse_with(*this, parser);
}
