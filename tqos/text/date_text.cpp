// The text forms of TQ_SHORT_DATE and TQ_DATE, the names of days and
// months, and the date format the numeric forms follow.
//
// Index:
//   [SECTION] Date format
//   [SECTION] Names
//   [SECTION] Forms
//   [SECTION] Rendering
//
// render (option word)
//     │ find the form of the word (TQ_DATE's own forms first)
//     ▼
// render_date_form ── translate the literal for the date format
//                     fill the numbers, then the names (substitute_*)
#include "tqos/text/date_text.h"

#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/settings.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <cstring>

// [SECTION] Date format

static uint8_t date_format = DATE_FORMAT_DAY_FIRST;

// The write in set_date_format and the read in read_date_format_setting both take their key from
// here, so the two cannot drift apart. Changing the literal would leave values stored under the
// old key unread, and the format would fall back to day first.
static SYMBOL date_format_setting_name()
{
    return SYMBOL("Date Format");
}

uint8_t get_date_format()
{
    return date_format;
}

void select_date_format(uint8_t format)
{
    date_format = format;
}

void set_date_format(uint8_t format)
{
    // No range check is made here, because choose_literal has an answer for any uint8_t. The
    // static is what rendering reads, so the new format holds from the next render on, without the
    // setting being read back.
    date_format = format;
    set_setting(date_format_setting_name(), TYPED_VALUE(format));
}

void read_date_format_setting()
{
    TYPED_VALUE value;
    // `value` is used only when the lookup reports success. A missing setting therefore gives day
    // first and does not depend on what an empty TYPED_VALUE converts to.
    const bool found = get_setting(date_format_setting_name(), value, TYPED_VALUE(), /*write_default=*/false,
        /*use_store=*/true);
    date_format = found ? value.as_unsigned_char() : DATE_FORMAT_DAY_FIRST;
}

// [SECTION] Names

// The literals are the translation keys, comments included.
static constexpr const char* DAY_NAMES[2][7] = {
    { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" },
    { "Sun<short for Sunday>", "Mon<short for Monday>", "Tue<short for Tuesday>", "Wed<short for Wednesday>",
        "Thu<short for Thursday>", "Fri<short for Friday>", "Sat<short for Saturday>" },
};

// Row 0 holds the full names and row 1 the short ones, as the index in month_name expects. "May"
// is spelled alike in both forms, so the bracketed remark in its short entry is what keeps the two
// translation keys apart.
static constexpr const char* MONTH_NAMES[2][12] = {
    { "January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
        "December" },
    { "Jan<short for January>", "Feb<short for February>", "Mar<short for March>", "Apr<short for April>",
        "May<short name for May>", "Jun<short for June>", "Jul<short for July>", "Aug<short for August>",
        "Sep<short for September>", "Oct<short for October>", "Nov<short for November>", "Dec<short for December>" },
};

bool day_name(STRING& out, int32_t weekday, NAME_FORM form)
{
    // Weekdays count from 1, months below from 0. The check guards the table index: 1 reads column
    // 0, "Sunday", and 7 reads column 6, "Saturday".
    if (weekday < 1 || weekday > 7)
        return false;
    out.assign_translated(DAY_NAMES[form == NAME_FORM::SHORT ? 1 : 0][weekday - 1]);
    return true;
}

bool month_name(STRING& out, int32_t month, NAME_FORM form)
{
    // The month is the column index itself, so 5 is June and 12 is already out of range. A caller
    // holding a 1-12 month has to subtract one first.
    if (month < 0 || month > 11)
        return false;
    out.assign_translated(MONTH_NAMES[form == NAME_FORM::SHORT ? 1 : 0][month]);
    return true;
}

STRING& two_digit_number_text(STRING& out, int32_t n)
{
    if (n == 0) {
        out = "00";
        return out;
    }
    // The padding zero belongs to the literal, not to the number: 7 picks the literal with the
    // leading "0" and gives "07", while 12 goes in bare and gives "12". Numbers above 99 are not
    // cut, so a caller that wants two digits takes the remainder first, as text_of does.
    out = n >= 1 && n <= 9 ? "0<%number#1>" : "<%number#1>";
    return out.substitute_number(1, n);
}

// [SECTION] Forms

namespace {
// What fills one numbered argument of a form.
enum class DATE_FIELD : uint8_t {
    // Must stay the first enumerator. Forms list fewer fields than their arrays hold, the slots
    // left out are zero-initialised, and render_date_form skips them because zero means NONE.
    NONE,
    DAY_OF_MONTH,
    MONTH_NUMBER, // 1-12
    YEAR,
    TWO_DIGIT_YEAR, // the year's last two digits as text: "05"
    TIME_OF_DAY,    // hhmm, 0 without a time
    DAY_NAME,
    SHORT_DAY_NAME,
    MONTH_NAME,
    SHORT_MONTH_NAME,
};

// One text form. The literal chosen follows the date format: `day_first`
// for 0, `month_first` for 1 (null: the same as day first) and `other` for
// any other value (null: day first). A form without a literal is its
// first string alone.
struct DATE_FORM {
    const char* option;
    const char* day_first;
    const char* month_first;
    const char* other;
    // Slot n fills the argument numbered n + 1, wherever that argument stands in the literal.
    // Month-first literals simply place number#2 ahead of number#1, so one field list serves every
    // literal of the form.
    DATE_FIELD numbers[3];
    // Numbered like `numbers`, but separately from it. "long_no_day" starts with NONE because its
    // literals use string#2 and have no string#1.
    DATE_FIELD strings[2];
};

using enum DATE_FIELD;

// The literal of the default form, and of "medium_no_year" which
// "short_day_month" shares with short names.
constexpr const char* SHORT_DAY_FIRST = "<%number#1 day of month>.<%number#2 month>.<%number#3 year>";
constexpr const char* SHORT_MONTH_FIRST = "<%number#2 month>.<%number#1 day of month>.<%number#3 year>";
constexpr const char* MEDIUM_NO_YEAR_DAY_FIRST
    = "<%string#1 day of month> <%number#1-nth day of month> <%string#2 month>";
constexpr const char* MEDIUM_NO_YEAR_MONTH_FIRST
    = "<%string#1 day of month> <%string#2 month> <%number#1-nth day of month>";
constexpr const char* SHORT_REVERSED_LEADING_ZERO
    = "<%number#1 year>.<%number#2-02 month>.<%number#3-02 day>[COMMENT: date string, reversed short format WITH "
      "leading zeroes for values less than ten (01,02,etc): yyyy.mm.dd e.g 2005.06.05]";

// Both render methods search this table, TQ_SHORT_DATE directly and TQ_DATE once its own words
// have failed. No form here may use TIME_OF_DAY, since the short date passes 0 for it. For 5 June
// 2005, "shortest" fills 5, 6 and the text "05", which gives "5.6.05", or "6.5.05" with the month
// first.
constexpr DATE_FORM SHORT_DATE_FORMS[] = {
    { "short", SHORT_DAY_FIRST, SHORT_MONTH_FIRST, nullptr, { DAY_OF_MONTH, MONTH_NUMBER, YEAR }, {} },
    { "short_reversed",
        "<%number#1 year>.<%number#2 month>.<%number#3 day>[COMMENT: date string, reversed short format without "
        "leading zeroes for values less than ten (1,2,etc): yyyy.mm.dd e.g. 2005.6.10]",
        nullptr, nullptr, { YEAR, MONTH_NUMBER, DAY_OF_MONTH }, {} },
    { "short_reversed_leading_zero", SHORT_REVERSED_LEADING_ZERO, nullptr, nullptr,
        { YEAR, MONTH_NUMBER, DAY_OF_MONTH }, {} },
    { "shortest", "<%number#1 day of month>.<%number#2 month>.<%string#1 year>",
        "<%number#2 month>.<%number#1 day of month>.<%string#1 year>", nullptr, { DAY_OF_MONTH, MONTH_NUMBER },
        { TWO_DIGIT_YEAR } },
    { "short_day", "<%string#1 - day>, <%number#1 day of month>.<%number#2 month>.<%number#3 year>",
        "<%string#1 - day>, <%number#2 month>.<%number#1 day of month>.<%number#3 year>", nullptr,
        { DAY_OF_MONTH, MONTH_NUMBER, YEAR }, { SHORT_DAY_NAME } },
    { "day", nullptr, nullptr, nullptr, {}, { DAY_NAME } },
    { "month", nullptr, nullptr, nullptr, {}, { MONTH_NAME } },
    { "short_month_and_year", "<%string#1 - short month(e.g.Nov)> <%number#1 - year>", nullptr, nullptr, { YEAR },
        { SHORT_MONTH_NAME } },
    { "month_and_year", "<%string#1 - month(e.g.November)> <%number#1 - year>", nullptr, nullptr, { YEAR },
        { MONTH_NAME } },
    { "long_no_day", "<%number#1-nth day of month> <%string#2 month> <%number#2 year>",
        "<%string#2 month> <%number#1-nth day of month> <%number#2 year>", nullptr, { DAY_OF_MONTH, YEAR },
        { NONE, MONTH_NAME } },
    { "long", "<%string#1 day of month> <%number#1-nth day of month> <%string#2 month> <%number#2 year>",
        "<%string#1 day of month> <%string#2 month> <%number#1-nth day of month> <%number#2 year>", nullptr,
        { DAY_OF_MONTH, YEAR }, { DAY_NAME, MONTH_NAME } },
    { "medium_no_year", MEDIUM_NO_YEAR_DAY_FIRST, MEDIUM_NO_YEAR_MONTH_FIRST, nullptr, { DAY_OF_MONTH },
        { DAY_NAME, MONTH_NAME } },
    { "short_no_year", "<%number#1-nth day of month> <%string#2 month>",
        "<%string#2 month> <%number#1-nth day of month>", nullptr, { DAY_OF_MONTH }, { NONE, SHORT_MONTH_NAME } },
    { "shortest_no_year", "<%number#1 day of month>.<%number#2 month><COMMENT: date_format; day.month e.g. 3.12>",
        "<%number#2 month>.<%number#1 day of month><COMMENT: date_format; month.day e.g. 10.5>",
        "<%number#1 day of month>.<%number#2 month>[COMMENT: date format, day.month, e.g. 23.5]",
        { DAY_OF_MONTH, MONTH_NUMBER }, {} },
    { "shortest_no_year_leading_zero",
        "<%number#1-02 day of month>.<%number#2-02 month><COMMENT: date_format; day.month with leading zero: e.g. "
        "23.05>",
        "<%number#2-02 month>.<%number#1-02 day of month><COMMENT: date_format; month.day with leading zero: e.g. "
        "10.05>",
        "<%number#1-02 day of month>.<%number#2-02 month>[COMMENT: date format with leading zero: day.month, e.g. "
        "23.05]",
        { DAY_OF_MONTH, MONTH_NUMBER }, {} },
    { "month_date_only", "<%string#1 month> <%number#1-nth day of month>", nullptr, nullptr, { DAY_OF_MONTH },
        { MONTH_NAME } },
    { "month_year", "<%string#1 month> <%number#1 year><COMMENT: - date string used for date#1-month_year format>",
        nullptr, nullptr, { YEAR }, { MONTH_NAME } },
    { "short_day_month", MEDIUM_NO_YEAR_DAY_FIRST, MEDIUM_NO_YEAR_MONTH_FIRST, nullptr, { DAY_OF_MONTH },
        { SHORT_DAY_NAME, SHORT_MONTH_NAME } },
};

// The forms only a date with a time of day has.
constexpr DATE_FORM TIME_FORMS[] = {
    { "three_line",
        "<%string#1 - day>\n<%number#1 day of month> <%string#2 month> <%number#2 year>\n<%number#3-time - e.g. "
        "13:30>",
        "<%string#1 - day>\n<%string#2 month> <%number#1 day of month> <%number#2 year>\n<%number#3-time - e.g. "
        "13:30>",
        nullptr, { DAY_OF_MONTH, YEAR, TIME_OF_DAY }, { DAY_NAME, SHORT_MONTH_NAME } },
    { "time", "<%number#1-time - e.g. 13:30>", nullptr, nullptr, { TIME_OF_DAY }, {} },
};

// Everything a form may ask of the date, worked out once.
struct DATE_PARTS {
    int32_t day_of_month;
    int32_t month; // 0-11
    // Handed to day_name unchanged, so 1 has to mean Sunday. A value outside 1 to 7 leaves the
    // name in the text empty.
    int32_t weekday;
    int32_t year;
    // Hours times 100 plus minutes: 13:30 is 1330 and noon is 1200, the value "time_am_pm"
    // compares with.
    int32_t time_of_day;
};

// The table size is deduced from the array, so a new row needs no count changed elsewhere. The
// result points into a constant table and stays valid; null means that no row has this exact word.
template <size_t N>
const DATE_FORM* find_date_form(const DATE_FORM (&forms)[N], const char* option)
{
    for (const DATE_FORM& form : forms) {
        if (strcmp(form.option, option) == 0)
            return &form;
    }
    return nullptr;
}

const char* choose_literal(const DATE_FORM& form)
{
    if (date_format == DATE_FORMAT_DAY_FIRST)
        return form.day_first;
    // Forms that read the same in both orders, such as "short_reversed", leave the month-first
    // literal null and get the day-first one. The result is null just for a form without any
    // literal ("day", "month"), which render_date_form takes as the sign to write the name alone.
    if (date_format == DATE_FORMAT_MONTH_FIRST)
        return form.month_first ? form.month_first : form.day_first;
    // With a format of 2, "shortest_no_year" takes its third literal, while "short" has none and
    // reads day first.
    return form.other ? form.other : form.day_first;
}

int32_t number_of(DATE_FIELD field, const DATE_PARTS& parts)
{
    switch (field) {
    case DAY_OF_MONTH: return parts.day_of_month;
    // The parts keep the month from 0, as month_name needs it; the numeric forms show it from 1,
    // so June is stored as 5 and written as 6.
    case MONTH_NUMBER: return parts.month + 1;
    case YEAR: return parts.year;
    case TIME_OF_DAY: return parts.time_of_day;
    // Reached by no row of the tables: their number slots hold number fields or NONE, and
    // render_date_form skips NONE before calling.
    default: return 0;
    }
}

// A name that cannot be made leaves the argument empty.
STRING text_of(DATE_FIELD field, const DATE_PARTS& parts)
{
    STRING text;
    switch (field) {
    // Passed as text because a plain number would lose its zero: 2005 % 100 is 5 and becomes "05",
    // and 2000 becomes "00".
    case TWO_DIGIT_YEAR: two_digit_number_text(text, parts.year % 100); break;
    case DAY_NAME: day_name(text, parts.weekday, NAME_FORM::FULL); break;
    case SHORT_DAY_NAME: day_name(text, parts.weekday, NAME_FORM::SHORT); break;
    case MONTH_NAME: month_name(text, parts.month, NAME_FORM::FULL); break;
    case SHORT_MONTH_NAME: month_name(text, parts.month, NAME_FORM::SHORT); break;
    default: break;
    }
    return text;
}
}

// [SECTION] Rendering

// The numbers go in before the names, so that a translated name is never
// read as markup.
static void render_date_form(STRING& out, const DATE_FORM& form, const DATE_PARTS& parts)
{
    const char* literal = choose_literal(form);
    if (!literal) {
        // Without a literal there are no arguments to fill, so the first string field is the whole
        // result: "month" gives "June" for month 5.
        out = text_of(form.strings[0], parts);
        return;
    }
    // The text is built apart and assigned at the end, so `out` keeps its old content until every
    // argument has been filled.
    STRING text;
    text.assign_translated(literal);
    // Slots count from 0 and arguments from 1. For "long" slot 0 puts the day into number#1, slot
    // 1 the year into number#2, and slot 2 is NONE and skipped.
    for (int16_t n = 0; n < 3; ++n) {
        if (form.numbers[n] != NONE)
            text.substitute_number(int16_t(n + 1), number_of(form.numbers[n], parts));
    }
    for (int16_t n = 0; n < 2; ++n) {
        if (form.strings[n] != NONE)
            text.substitute_string(int16_t(n + 1), text_of(form.strings[n], parts));
    }
    out = text;
}

static DATE_PARTS date_parts(const TQ_SHORT_DATE& date, int32_t time_of_day)
{
    // Filled by position, so the order must follow the fields of DATE_PARTS. All five are int32_t,
    // and swapped values would compile without complaint.
    return { date.day_of_month(), date.month(), date.weekday(), date.get_year(), time_of_day };
}

// A null or empty option is the default form.
static const char* option_word(const char* option)
{
    return option && option[0] ? option : "short";
}

int8_t TQ_SHORT_DATE::render(STRING& out, const char* option) const
{
    // A word that is not in the table leaves `out` untouched, and the return value is 0 in either
    // case, so a caller cannot tell the two apart by it.
    if (const DATE_FORM* form = find_date_form(SHORT_DATE_FORMS, option_word(option)))
        render_date_form(out, *form, date_parts(*this, 0));
    return 0;
}

int8_t TQ_DATE::render(STRING& out, const char* option) const
{
    const char* word = option_word(option);
    const DATE_PARTS parts = date_parts(*this, time_of_day());
    // Handled apart from the tables because the literal depends on the time and not on the date
    // format. 1200 is already PM, and midnight, 0, is AM.
    if (strcmp(word, "time_am_pm") == 0) {
        out.assign_translated(parts.time_of_day >= 1200 ? "PM[comment - time, afternoon]"
                                                        : "AM[comment - time, morning]");
        return 0;
    }
    if (strcmp(word, "short_time_reverse_leading_zero") == 0) {
        // The result is used unchecked because the row is known to be in SHORT_DATE_FORMS.
        // Renaming that row without changing this word would end in a null pointer here.
        const DATE_FORM* form = find_date_form(SHORT_DATE_FORMS, "short_reversed_leading_zero");
        STRING text;
        render_date_form(text, *form, parts);
        // Appended after the date has been rendered, when the form's own number#1, the year, is
        // already replaced, so the argument can be numbered 1 again. The time goes in as a plain
        // number: 13:30 gives "2005.06.05 1330".
        text.append_c_string(" <%number#1>");
        out = text.substitute_number(1, parts.time_of_day);
        return 0;
    }
    if (const DATE_FORM* form = find_date_form(TIME_FORMS, word)) {
        render_date_form(out, *form, parts);
        return 0;
    }
    // The original `option` is passed on, null included, since the base method applies option_word
    // itself. The time is dropped on this path, which no form of the short table needs.
    return TQ_SHORT_DATE::render(out, option);
}
