#pragma once
#include "tqos/text/forward.h"

#include <cstdint>

// The argument markup of translated texts, filled by the STRING::substitute_
// operations (declared with STRING).
//
// A tag is an opening bracket ('<' or '['), '%', the key (a kind name, '#'
// and the argument number: "number#1", "club#2"), optionally a separator
// and an option word ("<%club#1-short>", "[%date#1-short_no_year]"),
// optionally a comment from a blank on ("<%number#2-02 - minutes>"), and
// the matching closing bracket ('>' for '<', ']' for '['). The key must not
// run on into a digit, so "number#1" leaves "<%number#12>" alone.
//
// Grammar blocks in braces go with the value to the inflection: "{an}" right
// before a tag, "{s}" right after one.
//
// Option words are narrowed to 8 bits and are at most
// MAXIMUM_OPTION_LENGTH characters: a tag with a longer one shows "error"
// in place of its value (kinds whose value reads no option excepted).

inline constexpr int32_t MAXIMUM_OPTION_LENGTH = 51;

// What a tag's value is, and how its option word is read.
enum class ARGUMENT_KIND : int32_t {
    // A 32-bit number. Options: "nth" (1st), "text" (one), "Text" (One),
    // "time" (hhmm as 9:05), "02" (at least two digits); any other, or none,
    // the plain decimal text.
    NUMBER = 1,
    // Without an option, two decimals. An option of printf flags ("-+ 0#"),
    // a width and a '.' with a precision (".1", "08.3"; width and precision
    // at most 99) shows the value as "%" option "lf" would; any other option
    // is refused and shows "error", so a word from a language file never
    // reaches a format string.
    FRACTION = 2,
    // A STRING, shown as it is.
    STRING = 3,
    // An 8-bit C string, widened.
    C_STRING = 4,
    // A STRING_CLIENT, rendered for the option word (or the override).
    CLIENT = 5,
};

// The value of one argument; the kind says which field is read. A null
// text, C string or client shows as the empty text.
struct ARGUMENT_VALUE {
    int32_t number = 0;
    double fraction = 0.0;
    const STRING* text = nullptr;
    const char* c_string = nullptr;
    const STRING_CLIENT* client = nullptr;
};
