#pragma once
#include "tqos/text/forward.h"

#include <cstdint>

// The text forms of dates: the names of days and months, and the user's
// choice of day or month first in the numeric forms. The forms themselves
// are what TQ_SHORT_DATE::render and TQ_DATE::render write for an option
// word (date_text.cpp holds them):
//
//   (none), "short"                5.6.2005 (6.5.2005 month first)
//   "short_reversed"               2005.6.5
//   "short_reversed_leading_zero"  2005.06.05
//   "shortest"                     5.6.05
//   "short_day"                    Sun, 5.6.2005
//   "day", "month"                 Sunday, June
//   "short_month_and_year"         Jun 2005
//   "month_and_year", "month_year" June 2005
//   "long_no_day"                  5th June 2005
//   "long"                         Sunday 5th June 2005
//   "medium_no_year"               Sunday 5th June
//   "short_no_year"                5th Jun
//   "shortest_no_year"             5.6
//   "shortest_no_year_leading_zero" 05.06
//   "month_date_only"              June 5th
//   "short_day_month"              Sun 5th Jun
// and, for a TQ_DATE only:
//   "time"                         13:30
//   "time_am_pm"                   PM
//   "three_line"                   Sunday / 5 Jun 2005 / 13:30 on three lines
//   "short_time_reverse_leading_zero" 2005.06.05 1330
//
// Every form is an English literal translated into the active language, so
// a language orders the words and writes the ordinals its own way. Option
// words are compared exactly ("Short" is no form); a word that no form
// knows leaves the text as it was.

// The date format: which comes first in the numeric forms. Any other value
// reads like day first, except in the "shortest_no_year" forms, which have
// a literal of their own for it.
inline constexpr uint8_t DATE_FORMAT_DAY_FIRST = 0;
inline constexpr uint8_t DATE_FORMAT_MONTH_FIRST = 1;

uint8_t get_date_format();
// For this run only.
void select_date_format(uint8_t format);
// Selects the format and keeps it in the setting "Date Format": the options
// screen calls this when the user picks one.
void set_date_format(uint8_t format);
// Selects the format kept in the setting "Date Format", unchecked, or day
// first when there is none; the database editor calls it when it starts.
void read_date_format_setting();

enum class NAME_FORM : uint8_t { FULL, SHORT };

// "Sunday" ... "Saturday" or "Sun" ... "Sat" in the active language, for a
// weekday of 1 (Sunday) to 7; any other weekday answers false and leaves
// `out` as it was.
bool day_name(STRING& out, int32_t weekday, NAME_FORM form);
// "January" ... "December" or "Jan" ... "Dec" in the active language, for
// a month of 0 to 11; any other month answers false and leaves `out` as it
// was.
bool month_name(STRING& out, int32_t month, NAME_FORM form);
// At least two digits: "00", "07", "10"; a negative number as it is.
STRING& two_digit_number_text(STRING& out, int32_t n);
