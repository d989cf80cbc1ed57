/*
 * Stores a date as a year and a 0-based day of that year, and converts between that pair, calendar
 * fields, text, packed keys and a running count of days. Arithmetic in days goes through the
 * running count and back, which settles leap years and year ends in one place. Calendar fields,
 * month steps and parsed text end in set_date, which forces them into range. TQ_DATE adds one byte
 * for the quarter-hour and leaves the calendar work to its base class.
 */
#include "tqos/text/date.h"
#include "tqos/text/string.h"

// Index:
//   [SECTION] Calendar tables
//   [SECTION] TQ_SHORT_DATE
//   [SECTION] Parsing
//   [SECTION] TQ_DATE

// [SECTION] Calendar tables

// The day of the year of the day before the 1st of each month, so that the
// day of the year is the entry plus the day of the month.
static constexpr int16_t DAYS_BEFORE_MONTH[2][12] = {
    { -1, 30, 58, 89, 119, 150, 180, 211, 242, 272, 303, 333 },
    { -1, 30, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334 },
};

const TQ_SHORT_DATE UNSET_DATE;

static const int16_t* date_month_table(int32_t year)
{
    return DAYS_BEFORE_MONTH[is_leap_year(year) ? 1 : 0];
}

// Rounds towards minus infinity for a positive divisor, where plain division rounds towards zero:
// -1 by 12 gives -1, not 0. add_months and weekday rely on this to get a remainder that is not
// negative.
static int64_t date_floor_divide(int64_t value, int64_t divisor)
{
    const int64_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

// Days from 1 January of year 0 to 1 January of the year, counting every
// leap year of the proleptic calendar (year 0 is one).
static int64_t date_days_before_year(int64_t year)
{
    return 365 * year + date_floor_divide(year + 3, 4) - date_floor_divide(year + 99, 100)
        + date_floor_divide(year + 399, 400);
}

bool is_leap_year(int32_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t days_in_year(int32_t year)
{
    return is_leap_year(year) ? 366 : 365;
}

int32_t days_in_month(int32_t month, int32_t year)
{
    if (month < 0 || month > 11)
        month = 0;
    const int16_t* table = date_month_table(year);
    // December has no following entry, so the year's last day stands in for it: 364 - 333 = 31 in
    // a common year.
    const int32_t next = month < 11 ? table[month + 1] : days_in_year(year) - 1;
    return next - table[month];
}

// [SECTION] TQ_SHORT_DATE

TQ_SHORT_DATE::TQ_SHORT_DATE(int32_t day_of_month, int32_t month, int32_t year, int32_t weekday)
{
    set_date(day_of_month, month, year, weekday);
}

TQ_SHORT_DATE::~TQ_SHORT_DATE() = default;

const char* TQ_SHORT_DATE::get_kind_name() const
{
    return "date";
}

TQ_SHORT_DATE TQ_SHORT_DATE::assign(const TQ_SHORT_DATE& other)
{
    // Writes only day and year, so when called on a TQ_DATE its time survives; add_days and
    // subtract_days there depend on this.
    day = other.day;
    year = other.year;
    return TQ_SHORT_DATE(day, year);
}

bool TQ_SHORT_DATE::is_unset() const
{
    // A date deliberately set to 1 January 1900 cannot be told from one never set.
    return day == DEFAULT_DAY && year == DEFAULT_YEAR;
}

int32_t TQ_SHORT_DATE::month() const
{
    const int16_t* table = date_month_table(year);
    // Searches from December down for the first month whose preceding day lies before this one.
    // Day 31 is past 30, so it is 1 February; day 30 is not, and falls through to January.
    for (int32_t month = 11; month > 0; --month) {
        if (table[month] < day)
            return month;
    }
    return 0;
}

int32_t TQ_SHORT_DATE::day_of_month() const
{
    return day - date_month_table(year)[month()];
}

int32_t TQ_SHORT_DATE::weekday() const
{
    // 1 January of year 0 was a Saturday, like 1 January 1600: 400 years
    // are a whole number of weeks.
    const int64_t shifted = int64_t(day_number()) + 6;
    // 1 January 1900 is day number 693961; plus 6 it leaves remainder 1 by 7, so the answer is 2,
    // Monday.
    return int32_t(shifted - 7 * date_floor_divide(shifted, 7)) + 1;
}

bool TQ_SHORT_DATE::operator<(const TQ_SHORT_DATE& other) const
{
    // Compares year and day only, so two TQ_DATEs on the same day are equal in this order whatever
    // their times; the packed keys do tell them apart.
    return year < other.year || (year == other.year && day < other.day);
}

int32_t TQ_SHORT_DATE::day_number() const
{
    return int32_t(date_days_before_year(year)) + day;
}

TQ_SHORT_DATE TQ_SHORT_DATE::from_day_number(int64_t number)
{
    const int64_t first = date_days_before_year(FIRST_YEAR);
    const int64_t last = date_days_before_year(int64_t(LAST_YEAR) + 1) - 1;
    // The clamp keeps the year found below within the 16 bits it is cast to.
    number = number < first ? first : number > last ? last : number;

    // An estimate from the mean year of the 400-year cycle, then corrected.
    int64_t found = number * 400 / 146097;
    // The estimate can miss close to a year's start. Day 110668 is 1 January 303, but the division
    // gives 302, and the second loop moves it up.
    while (date_days_before_year(found) > number)
        --found;
    while (date_days_before_year(found + 1) <= number)
        ++found;
    return TQ_SHORT_DATE(int16_t(number - date_days_before_year(found)), uint16_t(found));
}

int32_t TQ_SHORT_DATE::days_between(const TQ_SHORT_DATE& other) const
{
    return day_number() - other.day_number();
}

int32_t TQ_SHORT_DATE::approx_days_between(const TQ_SHORT_DATE& other) const
{
    // Cheap but inexact around leap years: from 31 December 2000 to 1 January 2001 it gives 365 +
    // 0 - 365 = 0.
    return (int32_t(year) - int32_t(other.year)) * 365 + day - other.day;
}

TQ_SHORT_DATE TQ_SHORT_DATE::add_days(int32_t n) const
{
    // Widened to 64 bits before adding, so a huge n reaches the clamp in from_day_number instead
    // of overflowing.
    return from_day_number(int64_t(day_number()) + n);
}

TQ_SHORT_DATE TQ_SHORT_DATE::subtract_days(int32_t n) const
{
    return from_day_number(int64_t(day_number()) - n);
}

void TQ_SHORT_DATE::add_months(int32_t n)
{
    // Counts months from January of year 0, so year ends need no special case. January 2023 less
    // one month is 24275, which splits into year 2022 and month 11.
    const int64_t months = int64_t(year) * 12 + month() + n;
    set_date(day_of_month(), int32_t(months - 12 * date_floor_divide(months, 12)),
        int32_t(date_floor_divide(months, 12)), 0);
}

void TQ_SHORT_DATE::subtract_months(int32_t n)
{
    // INT32_MIN has no positive counterpart in 32 bits, so the nearest count is used.
    add_months(n == INT32_MIN ? INT32_MAX : -n);
}

void TQ_SHORT_DATE::set_date(int32_t day_of_month, int32_t month, int32_t new_year, int32_t weekday)
{
    // Month and year must be in range before the length is looked up: both select table entries,
    // and the length depends on the leap year.
    if (month < 0 || month > 11)
        month = 0;
    new_year = new_year < FIRST_YEAR ? FIRST_YEAR : new_year > LAST_YEAR ? LAST_YEAR : new_year;
    const int32_t length = days_in_month(month, new_year);
    day_of_month = day_of_month < 1 ? 1 : day_of_month > length ? length : day_of_month;

    year = uint16_t(new_year);
    // Day and year must both be stored before move_to_weekday, which starts from them.
    day = int16_t(date_month_table(new_year)[month] + day_of_month);
    if (weekday != 0)
        move_to_weekday(weekday);
}

void TQ_SHORT_DATE::move_to_weekday(int32_t target)
{
    if (target < 1 || target > 7)
        return;
    int32_t back = weekday() - target;
    if (back == 0)
        return;
    // Brings the difference into -3 to 3. From Friday (6) to Monday (2) it is 4, which becomes -3,
    // so the date moves three days forward.
    if (back < -3)
        back += 7;
    else if (back > 3)
        back -= 7;
    const TQ_SHORT_DATE moved = subtract_days(back);
    day = moved.day;
    year = moved.year;
}

// Years from 32768 on lose their top bit: the key keeps 15 bits of year.
uint32_t TQ_SHORT_DATE::to_packed() const
{
    // Nine bits are enough for days 0 to 365; the mask stops a negative day from spilling into the
    // year.
    return ((uint32_t(year) << 9) | (uint32_t(uint16_t(day)) & 0x1FF)) << 8;
}

void TQ_SHORT_DATE::from_packed(uint32_t key)
{
    year = uint16_t(key >> 17);
    day = int16_t((key >> 8) & 0x1FF);
}

// [SECTION] Parsing

static bool is_date_separator(char16_t unit)
{
    return unit == u'/' || unit == u'-' || unit == u'.';
}

static int32_t find_date_separator(const STRING& text, int32_t start)
{
    for (int32_t at = start; at < text.get_length(); ++at) {
        if (is_date_separator(text.char_at(at)))
            return at;
    }
    return -1;
}

// The year part must be a plain number: digits between optional blanks, at
// most LAST_YEAR. Anything else (a four-character code, a sign, a number
// too large for 16 bits) answers -1 rather than a year nobody typed.
static int32_t read_date_year(const STRING& text)
{
    int32_t at = 0;
    const int32_t length = text.get_length();
    while (at < length && text.char_at(at) == u' ')
        ++at;
    int32_t value = 0;
    int32_t digits = 0;
    for (; at < length && text.char_at(at) >= u'0' && text.char_at(at) <= u'9'; ++at, ++digits) {
        // Checking after each digit keeps the value small enough that the next multiplication
        // cannot overflow.
        value = value * 10 + (text.char_at(at) - u'0');
        if (value > TQ_SHORT_DATE::LAST_YEAR)
            return -1;
    }
    while (at < length && text.char_at(at) == u' ')
        ++at;
    // Requiring the end of the text refuses anything after the number, and the digit count refuses
    // blanks alone.
    return digits > 0 && at == length ? value : -1;
}

void TQ_SHORT_DATE::parse(const STRING& text)
{
    // Reset first, so that each early return below leaves the unset date.
    day = DEFAULT_DAY;
    year = DEFAULT_YEAR;

    const int32_t first = find_date_separator(text, 0);
    if (first < 0)
        return;
    const int32_t second = find_date_separator(text, first + 1);
    if (second < 0)
        return;
    int32_t day_of_month = text.substring(0, first - 1).to_long();
    const int32_t month_number = text.substring(first + 1, second - 1).to_long();
    if (month_number < 1 || month_number > 12)
        return;
    const STRING year_text = text.mid(second + 1);
    if (year_text.get_length() < 2)
        return;
    int32_t written_year = read_date_year(year_text);
    if (written_year < 0)
        return;

    const int32_t month = month_number - 1;
    // Checked here because set_date would clamp instead: 31/4/2020 becomes 1 April, not 30 April.
    // Using the year before its century is added is harmless, since 0 to 99 have the same leap
    // years as the years they turn into.
    if (day_of_month < 1 || day_of_month > days_in_month(month, written_year))
        day_of_month = 1;
    // Goes by value, not by the number of digits typed, so 0099 also becomes 1999.
    if (written_year < 100)
        written_year += written_year < 40 ? 2000 : 1900;
    set_date(day_of_month, month, written_year, 0);
}

// [SECTION] TQ_DATE

TQ_DATE::TQ_DATE(int32_t hhmm, int32_t day_of_month, int32_t month, int32_t year, int32_t weekday)
{
    set(hhmm, day_of_month, month, year, weekday);
}

TQ_DATE::~TQ_DATE() = default;

void TQ_DATE::set(int32_t hhmm, int32_t day_of_month, int32_t month, int32_t year, int32_t weekday)
{
    set_time_of_day(hhmm);
    set_date(day_of_month, month, year, weekday);
}

void TQ_DATE::assign_short_date(const TQ_SHORT_DATE& date)
{
    TQ_SHORT_DATE::assign(date);
    time = NO_TIME;
}

int32_t TQ_DATE::time_of_day() const
{
    if (time == NO_TIME)
        return 0;
    const int32_t quarter = time - 1;
    // Time 31 is quarter 30 counted from 06:00: 6 + 7 hours and 2 x 15 minutes, or 1330.
    return (6 + quarter / 4) * 100 + (quarter % 4) * 15;
}

void TQ_DATE::set_time_of_day(int32_t hhmm)
{
    // Past 23:59 is no time of day either; left in, it would count on past
    // midnight and beyond what the byte holds.
    if (hhmm < 600 || hhmm > 2359) {
        time = NO_TIME;
        return;
    }
    // The added 1 keeps 0 free for no time, so 06:00 is stored as 1. For 1344 it is 7 x 4 + 2 + 1
    // = 31.
    time = uint8_t((hhmm / 100 - 6) * 4 + (hhmm % 100) / 15 + 1);
}

TQ_DATE TQ_DATE::add_days(int32_t n) const
{
    TQ_DATE moved(*this);
    moved.TQ_SHORT_DATE::assign(TQ_SHORT_DATE::add_days(n));
    return moved;
}

TQ_DATE TQ_DATE::subtract_days(int32_t n) const
{
    TQ_DATE moved(*this);
    moved.TQ_SHORT_DATE::assign(TQ_SHORT_DATE::subtract_days(n));
    return moved;
}

bool TQ_DATE::read(INPUT_STREAM& stream)
{
    // Read into locals first, so that a failure halfway leaves the date untouched. The order, time
    // before day and year, must match write.
    uint8_t read_time = 0;
    int16_t read_day = 0;
    uint16_t read_year = 0;
    if (!stream.read_byte(read_time) || !stream.read_short(read_day) || !stream.read_unsigned_short(read_year))
        return false;
    time = read_time;
    day = read_day;
    year = read_year;
    return true;
}

uint32_t TQ_DATE::to_packed() const
{
    // The base key leaves its low 8 bits zero, so the time fits there without disturbing the date.
    return TQ_SHORT_DATE::to_packed() | time;
}

void TQ_DATE::from_packed(uint32_t key)
{
    TQ_SHORT_DATE::from_packed(key);
    year &= 0x7FFF;
    time = uint8_t(key & 0xFF);
}

