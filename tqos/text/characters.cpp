#include "tqos/text/characters.h"

#include <cstring>

// [SECTION] Moving and converting runs

void string_move_chars(char16_t* destination, const char16_t* source, int32_t n)
{
    if (n <= 0)
        return;
    memmove(destination, source, size_t(n) * sizeof(char16_t));
}

void string_move_bytes(void* destination, const void* source, int32_t n)
{
    if (n <= 0)
        return;
    memmove(destination, source, size_t(n));
}

static int64_t address_of(const void* pointer)
{
    return int64_t(reinterpret_cast<intptr_t>(pointer));
}

static int64_t clamped(int64_t value, int64_t low, int64_t high)
{
    return value < low ? low : value > high ? high : value;
}

// A widened run is twice as long as its source, so neither a plain forward
// nor a plain backward copy survives every overlap: widening in place (both
// at one address) must run backwards, while a destination that starts a few
// bytes below its source needs its front part forwards. Unit i overwrites
// source bytes 2i - k and 2i - k + 1, where k is how many bytes the source
// lies above the destination; units from k on only overwrite bytes at or
// above their own and go backwards, the units below k only bytes at or below
// their own and go forwards, and the two groups never touch each other's
// bytes.
void string_widen_chars(char16_t* destination, const char* source, int32_t n)
{
    if (n <= 0)
        return;
    const int32_t split = int32_t(clamped(address_of(source) - address_of(destination), 0, n));
    for (int32_t i = n - 1; i >= split; --i)
        destination[i] = char16_t(uint8_t(source[i]));
    for (int32_t i = 0; i < split; ++i)
        destination[i] = char16_t(uint8_t(source[i]));
}

// The mirror image: byte i overwrites source unit (k + i) / 2, where k is how
// many bytes the destination lies above the source. Bytes 0 .. k overwrite
// units at or above their own and go backwards first; the bytes after them
// overwrite only units already read and go forwards.
void string_narrow_chars(char* destination, const char16_t* source, int32_t n)
{
    if (n <= 0)
        return;
    const int64_t above = address_of(destination) - address_of(source);
    const int32_t split = above <= 0 ? 0 : int32_t(clamped(above + 1, 0, n));
    for (int32_t i = split - 1; i >= 0; --i)
        destination[i] = char(uint8_t(source[i]));
    for (int32_t i = split; i < n; ++i)
        destination[i] = char(uint8_t(source[i]));
}

// [SECTION] Hash

static uint32_t hash_step(uint32_t hash, uint32_t character)
{
    return character ^ ((hash << 5) | ((hash >> 26) & 31u));
}

uint32_t string_hash(const char* text, int32_t n)
{
    uint32_t hash = 0;
    for (int32_t i = 0; i < n; ++i)
        hash = hash_step(hash, uint8_t(text[i]));
    return hash;
}

uint32_t string_hash(const char16_t* text, int32_t n)
{
    uint32_t hash = 0;
    for (int32_t i = 0; i < n; ++i)
        hash = hash_step(hash, text[i]);
    return hash;
}

// [SECTION] Three-way comparison of runs

static int32_t compare_units(char16_t a, char16_t b)
{
    return b < a ? -1 : 1;
}

int32_t wide_compare(const char16_t* a, const char16_t* b, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return compare_units(a[i], b[i]);
    return 0;
}

int32_t wide_compare_c_string(const char16_t* a, const char* b, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        const char16_t unit = char16_t(uint8_t(b[i]));
        if (a[i] != unit)
            return compare_units(a[i], unit);
    }
    return 0;
}

int32_t wide_compare_nocase(const char16_t* a, const char16_t* b, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        const char16_t left = to_lower_char(a[i]);
        const char16_t right = to_lower_char(b[i]);
        if (left != right)
            return compare_units(left, right);
    }
    return 0;
}

int32_t wide_compare_c_string_nocase(const char16_t* a, const char* b, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        const char16_t left = to_lower_char(a[i]);
        const char16_t right = to_lower_char(char16_t(uint8_t(b[i])));
        if (left != right)
            return compare_units(left, right);
    }
    return 0;
}

// [SECTION] Single characters

bool is_blank_char(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r';
}

namespace {
struct CASE_PAIR {
    char16_t capital;
    char16_t small;
};
}

// Latin Extended-A letters that have a case partner. The block alternates
// capital and small letters, but not always on the same parity (Ł is 321,
// ł 322), so the pairs are listed rather than computed.
static constexpr CASE_PAIR EXTENDED_PAIRS[] = {
    { 260, 261 }, // Ą ą
    { 262, 263 }, // Ć ć
    { 268, 269 }, // Č č
    { 270, 271 }, // Ď ď
    { 280, 281 }, // Ę ę
    { 282, 283 }, // Ě ě
    { 321, 322 }, // Ł ł
    { 323, 324 }, // Ń ń
    { 327, 328 }, // Ň ň
    { 336, 337 }, // Ő ő
    { 344, 345 }, // Ř ř
    { 346, 347 }, // Ś ś
    { 352, 353 }, // Š š
    { 366, 367 }, // Ů ů
    { 377, 378 }, // Ź ź
    { 379, 380 }, // Ż ż
};

static constexpr char16_t FIRST_EXTENDED = 260;
static constexpr char16_t LAST_EXTENDED = 380;
static constexpr char16_t MULTIPLICATION_SIGN = 215;
static constexpr char16_t DIVISION_SIGN = 247;
static constexpr char16_t CASE_DISTANCE = 32; // a - A, à - À, ø - Ø

static bool is_latin_capital(char16_t unit)
{
    return (unit >= u'A' && unit <= u'Z') || (unit >= 192 && unit <= 222 && unit != MULTIPLICATION_SIGN);
}

static bool is_latin_small(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= 224 && unit <= 254 && unit != DIVISION_SIGN);
}

char16_t to_upper_char(char16_t unit)
{
    if (is_latin_small(unit))
        return char16_t(unit - CASE_DISTANCE);
    if (unit < FIRST_EXTENDED || unit > LAST_EXTENDED)
        return unit;
    for (const CASE_PAIR& pair : EXTENDED_PAIRS)
        if (pair.small == unit)
            return pair.capital;
    return unit;
}

char16_t to_lower_char(char16_t unit)
{
    if (is_latin_capital(unit))
        return char16_t(unit + CASE_DISTANCE);
    if (unit < FIRST_EXTENDED || unit > LAST_EXTENDED)
        return unit;
    for (const CASE_PAIR& pair : EXTENDED_PAIRS)
        if (pair.capital == unit)
            return pair.small;
    return unit;
}

int32_t hex_digit_value(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}
