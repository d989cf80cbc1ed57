#pragma once
#include "tqos/text/string.h"

#include <cstdint>

// The decimal digits of a value, with a leading '-' for a negative one, as
// "%d" writes them but without the cost of a format; answers how many
// characters were written (no terminator).
inline constexpr int32_t DECIMAL_TEXT_SIZE = 11;
int32_t format_decimal(int32_t value, char (&digits)[DECIMAL_TEXT_SIZE]);

// The English literals behind the number texts of STRING (assign_ordinal,
// assign_number_words, assign_time_of_day). They are translation keys: a
// language file translates them exactly as written here, comments and all,
// and may move the number ("<%number#1>") or replace the words.

// The ordinal literal for a value: "<%number#1 - eg 1st>st" and its kin.
// The number one has a literal of its own, so a language can give it a
// form of its own.
const char* get_ordinal_literal(int32_t value);

// The number-word literal of 0 ... 100 ("twenty-one<COMMENT - tq_string;
// number (text)>", "One hundred<COMMENT - ...>"), written into `literal`.
// Answers false, writing nothing, for a value above 100.
inline constexpr int32_t NUMBER_WORD_LITERAL_SIZE = 64;
bool make_number_word_literal(uint32_t value, NUMBER_WORD_CASE letter_case, char (&literal)[NUMBER_WORD_LITERAL_SIZE]);

// Hours and minutes, the minutes with at least two digits.
inline constexpr const char* TIME_OF_DAY_LITERAL = "<%number#1 - hours>:<%number#2-02 - minutes>";
