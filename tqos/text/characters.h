#pragma once
#include <cstdint>

// The small routines under STRING, the common-string heaps and the text
// searches: moving and converting runs of characters, the text hash, three-
// way comparison of runs, the blank test and case mapping of one UTF-16 unit.
//
// Text units are char16_t. 8-bit text is Latin-1: a byte widens to the unit
// of the same value (0xE9 becomes U+00E9) and narrowing keeps the low byte.
// Every count is a number of characters; a count of 0 or less does nothing
// (and compares or hashes as 0).

// [SECTION] Moving and converting runs
//
// Source and destination may overlap in any way, including a widening or a
// narrowing in place (destination and source at the same address): the
// result is always what a copy through a separate buffer would give.
void string_move_chars(char16_t* destination, const char16_t* source, int32_t n);
void string_move_bytes(void* destination, const void* source, int32_t n);
void string_widen_chars(char16_t* destination, const char* source, int32_t n);
void string_narrow_chars(char* destination, const char16_t* source, int32_t n);

// [SECTION] Hash
//
// h = c XOR ((h << 5) OR ((h >> 26) AND 31)) over the characters, in 32-bit
// unsigned arithmetic. Not a rotation: bit 31 is dropped at each step. Only
// character values enter, so a Latin-1 text hashes the same in its 8-bit and
// its UTF-16 form; the interned heaps and the translation table rely on it.
uint32_t string_hash(const char* text, int32_t n);
uint32_t string_hash(const char16_t* text, int32_t n);

// [SECTION] Three-way comparison of runs
//
// The first position where a and b differ decides. Note the sign: the answer
// is -1 when b's character is the smaller there and 1 when a's is, the
// opposite of strcmp. 0 when all n characters are equal. Bytes of b count as
// 0..255. The _nocase forms pass both characters through to_lower_char.
int32_t wide_compare(const char16_t* a, const char16_t* b, int32_t n);
int32_t wide_compare_c_string(const char16_t* a, const char* b, int32_t n);
int32_t wide_compare_nocase(const char16_t* a, const char16_t* b, int32_t n);
int32_t wide_compare_c_string_nocase(const char16_t* a, const char* b, int32_t n);

// [SECTION] Single characters

// Space, tab, line feed and carriage return.
bool is_blank_char(char16_t unit);

// The value of a hexadecimal digit (either case), or -1.
int32_t hex_digit_value(char16_t unit);

// ASCII letters, the Latin-1 letters (not the signs 215 and 247, not ÿ) and
// the Latin Extended-A letters of the languages the system supports (Polish,
// Czech, Hungarian ...). Every other unit comes back unchanged; the C
// library's locale is never consulted.
char16_t to_upper_char(char16_t unit);
char16_t to_lower_char(char16_t unit);
