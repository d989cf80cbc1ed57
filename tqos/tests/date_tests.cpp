/*
 * Checks calendar dates stored as a zero-based day of the year plus a year, and the longer TQ_DATE
 * that adds a time of day in quarter hours. The case tables write dates as day, month and year;
 * make_date turns these into TQ_SHORT_DATE, and expect_date compares the result with what the
 * class computed. The stream tests work in memory on BYTES_STREAM, comparing exact bytes and then
 * reading the same bytes back. Each test builds its own objects, so the tests do not depend on the
 * order they run in.
 */
#include "tqos/text/date.h"
#include "tqos/tests/test_support.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BYTES = std::vector<uint8_t>;

// A calendar date written the way people write it: month 1-12.
struct DAY_MONTH_YEAR {
    int32_t day;
    int32_t month;
    int32_t year;
};

// The class counts months from 0, so the written month drops by one here and describe adds it
// back. The final 0 is the weekday argument and asks for no move to another weekday.
static TQ_SHORT_DATE make_date(DAY_MONTH_YEAR date)
{
    return TQ_SHORT_DATE(date.day, date.month - 1, date.year, 0);
}

// The day of the year is printed beside the calendar date, so a mismatch shows both the stored
// value and the month and day derived from it. For 31 December 2004 the text is "31/12/2004 (day
// 365)".
static std::string describe(const TQ_SHORT_DATE& date)
{
    return std::to_string(date.day_of_month()) + "/" + std::to_string(date.month() + 1) + "/"
        + std::to_string(date.get_year()) + " (day " + std::to_string(date.get_day_of_year()) + ")";
}

// Comparing text rather than objects makes a failure readable. It also means that a TQ_DATE passed
// here is judged by its day alone, so tests that care about the time must check get_time
// separately.
static void expect_date(const TQ_SHORT_DATE& actual, DAY_MONTH_YEAR expected)
{
    EXPECT_EQ(describe(actual), describe(make_date(expected)));
}

TEST(TQ_SHORT_DATE, default_is_the_unset_date)
{
    const TQ_SHORT_DATE date;
    EXPECT_EQ(date.get_day_of_year(), 0);
    EXPECT_EQ(date.get_year(), 1900);
    EXPECT_EQ(date.month(), 0);
    EXPECT_EQ(date.day_of_month(), 1);
    EXPECT_EQ(date.weekday(), 2) << "1 January 1900 was a Monday";
    EXPECT_TRUE(date.is_unset());
    EXPECT_TRUE(date == UNSET_DATE);
    // The two-argument constructor takes a day of the year, so this is 2 January 1900. The first
    // of January 1900 is itself the unset value and cannot be told apart from it.
    EXPECT_FALSE(TQ_SHORT_DATE(1, 1900).is_unset());
    EXPECT_TRUE(TQ_DATE() == TQ_DATE(UNSET_DATE));
}

TEST(TQ_SHORT_DATE, is_a_string_client_of_kind_date)
{
    const TQ_DATE date;
    const STRING_CLIENT& client = date;
    EXPECT_STREQ(client.get_kind_name(), "date");
    PROPERTY_VALUE_LIST links;
    // A date offers no links: the call answers false and must also leave the caller's list empty.
    EXPECT_FALSE(client.get_link_properties(links, 0));
    EXPECT_TRUE(links.is_empty());
}

TEST(TQ_SHORT_DATE, calendar_of_months)
{
    EXPECT_TRUE(is_leap_year(2004));
    EXPECT_TRUE(is_leap_year(2000));
    // 1900 divides by 100 but not by 400, so it has no leap day, while 2000 does. Testing only for
    // division by 4 would fail here.
    EXPECT_FALSE(is_leap_year(1900));
    EXPECT_FALSE(is_leap_year(2005));

    const int32_t common[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    for (int32_t month = 0; month < 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(days_in_month(month, 2005), common[month]);
        EXPECT_EQ(days_in_month(month, 2004), common[month] + (month == 1 ? 1 : 0));
    }

    // Every day of a leap and a common year maps to its month and day of
    // the month and back.
    for (int32_t year : { 2004, 2005 }) {
        // Runs on across the months without being reset, so after the loops it must equal the
        // length of the year: 366 for 2004, 365 for 2005.
        int32_t day_of_year = 0;
        for (int32_t month = 0; month < 12; ++month) {
            for (int32_t day = 1; day <= days_in_month(month, year); ++day, ++day_of_year) {
                // The two-argument form takes the day of the year, the four-argument form below
                // takes day, month, year and weekday. The casts are needed because braces refuse a
                // narrowing conversion from int32_t.
                const TQ_SHORT_DATE date { int16_t(day_of_year), uint16_t(year) };
                // ASSERT stops at the first wrong day; one slip in the month table would otherwise
                // report a failure for every later day of the year.
                ASSERT_EQ(date.month(), month) << year << " day " << day_of_year;
                ASSERT_EQ(date.day_of_month(), day) << year << " day " << day_of_year;
                ASSERT_EQ(TQ_SHORT_DATE(day, month, year, 0), date);
            }
        }
        EXPECT_EQ(day_of_year, days_in_year(year));
    }
}

TEST(TQ_SHORT_DATE, weekdays)
{
    struct CASE {
        DAY_MONTH_YEAR date;
        // Weekdays run from 1 for Sunday to 7 for Saturday, which leaves 0 free to mean no
        // weekday.
        int32_t weekday;
    };
    const CASE cases[] = {
        { { 6, 4, 2005 }, 4 }, // Wednesday
        { { 29, 2, 2000 }, 3 },
        { { 31, 12, 2004 }, 6 },
        { { 2, 1, 1600 }, 1 },
        // Before 2 January 1600 too: the calendar runs back unchanged.
        { { 1, 1, 1600 }, 7 },
        { { 1, 1, 1500 }, 2 },
        { { 1, 1, 1 }, 2 },
    };
    for (const CASE& c : cases) {
        const TQ_SHORT_DATE date = make_date(c.date);
        SCOPED_TRACE(describe(date));
        EXPECT_EQ(date.weekday(), c.weekday);
    }
}

TEST(TQ_SHORT_DATE, set_date_clamps_day_and_month)
{
    struct CASE {
        int32_t day;
        // Counted from 0 here, unlike the month in expected: 1 is February, so day 0 of month 1
        // comes out as 1 February.
        int32_t month;
        int32_t year;
        DAY_MONTH_YEAR expected;
    };
    const CASE cases[] = {
        { 0, 1, 2005, { 1, 2, 2005 } },
        { 31, 3, 2005, { 30, 4, 2005 } },
        { 30, 1, 2004, { 29, 2, 2004 } },
        { 5, 12, 2005, { 5, 1, 2005 } }, // a month past December counts as January
        { 5, -1, 2005, { 5, 1, 2005 } },
        { 40, 12, 2005, { 31, 1, 2005 } }, // clamped to January's length
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "/" << c.month << "/" << c.year);
        TQ_SHORT_DATE date;
        date.set_date(c.day, c.month, c.year, 0);
        expect_date(date, c.expected);
    }
}

TEST(TQ_SHORT_DATE, move_to_weekday_takes_the_nearest)
{
    struct CASE {
        // The shift is the wanted weekday less the current one. From Wednesday, 4, Saturday is 7 -
        // 4 = 3 days on, giving 9 April, and Sunday is 1 - 4 = -3, giving 3 April.
        int32_t weekday;
        DAY_MONTH_YEAR expected;
    };
    // From Wednesday 6 April 2005.
    const CASE cases[] = {
        { 4, { 6, 4, 2005 } },
        { 2, { 4, 4, 2005 } },
        { 7, { 9, 4, 2005 } },
        { 1, { 3, 4, 2005 } }, // Sunday before, not Sunday after
        { 5, { 7, 4, 2005 } },
        { 0, { 6, 4, 2005 } },
        { 8, { 6, 4, 2005 } }, // no such weekday: unchanged
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.weekday);
        TQ_SHORT_DATE date = make_date({ 6, 4, 2005 });
        date.move_to_weekday(c.weekday);
        expect_date(date, c.expected);
    }

    // Through set_date's weekday argument.
    expect_date(TQ_SHORT_DATE(6, 3, 2005, 7), { 9, 4, 2005 });
}

TEST(TQ_SHORT_DATE, adding_and_subtracting_days)
{
    struct CASE {
        DAY_MONTH_YEAR from;
        // May be negative. Every row is also run backwards, so add_days and subtract_days must
        // each accept both signs. For example, 1900 to 2005 is 105 * 365 + 26 leap days = 38351.
        int32_t days;
        DAY_MONTH_YEAR expected;
    };
    const CASE cases[] = {
        { { 31, 12, 2004 }, 1, { 1, 1, 2005 } },
        { { 1, 1, 2005 }, -1, { 31, 12, 2004 } },
        { { 28, 2, 2004 }, 1, { 29, 2, 2004 } },
        { { 28, 2, 2005 }, 1, { 1, 3, 2005 } },
        { { 1, 1, 1900 }, 38351, { 1, 1, 2005 } },
        { { 20, 7, 1999 }, 2051, { 1, 3, 2005 } },
        // Beyond what 16-bit day arithmetic could hold.
        { { 1, 1, 2000 }, 40000, { 8, 7, 2109 } },
    };
    for (const CASE& c : cases) {
        const TQ_SHORT_DATE from = make_date(c.from);
        SCOPED_TRACE(describe(from) + " + " + std::to_string(c.days));
        expect_date(from.add_days(c.days), c.expected);
        expect_date(make_date(c.expected).subtract_days(c.days), c.from);
        expect_date(make_date(c.expected).add_days(-c.days), c.from);
        // The count is the receiver less the argument, so a later receiver gives a positive
        // number.
        EXPECT_EQ(make_date(c.expected).days_between(from), c.days);
        EXPECT_EQ(from.days_between(make_date(c.expected)), -c.days);
    }

    // add_days returns a new date and leaves its receiver alone, unlike add_months and
    // move_to_weekday, which change the object they are called on.
    const TQ_SHORT_DATE start = make_date({ 31, 12, 2004 });
    (void)start.add_days(10);
    expect_date(start, { 31, 12, 2004 });
}

TEST(TQ_SHORT_DATE, day_counts_between_dates)
{
    const TQ_SHORT_DATE first_2004 = make_date({ 1, 1, 2004 });
    const TQ_SHORT_DATE first_2005 = make_date({ 1, 1, 2005 });
    EXPECT_EQ(first_2005.days_between(first_2004), 366);
    EXPECT_EQ(first_2004.days_between(first_2005), -366);
    // The approximate count does not see the leap day of 2004: it answers 365 where the exact
    // count above is 366.
    EXPECT_EQ(first_2005.approx_days_between(first_2004), 365);
    EXPECT_EQ(first_2004.approx_days_between(first_2005), -365);
    EXPECT_EQ(make_date({ 5, 6, 2005 }).days_between(make_date({ 1, 6, 2005 })), 4);
}

TEST(TQ_SHORT_DATE, arithmetic_stops_at_the_ends_of_the_16_bit_years)
{
    // Years run from 0 to 65535. A step past either end leaves the date where it was instead of
    // wrapping round to the other end.
    expect_date(make_date({ 1, 1, 0 }).subtract_days(1), { 1, 1, 0 });
    expect_date(make_date({ 31, 12, 65535 }).add_days(1), { 31, 12, 65535 });
    TQ_SHORT_DATE late = make_date({ 15, 6, 65535 });
    // A month step that would leave the range is dropped whole: the date stays on 15 June and does
    // not slide to the last day of the year.
    late.add_months(12);
    expect_date(late, { 15, 6, 65535 });
}

TEST(TQ_SHORT_DATE, adding_and_subtracting_months)
{
    struct CASE {
        DAY_MONTH_YEAR from;
        // Whole years carry over: May is month 4, and 4 + 127 = 131 is 10 years and month 11, so
        // December 2010. Going back, 4 - 127 = -123 is 11 years back and month 9, October 1989. A
        // day the target month lacks is cut to its last day, so 31 January becomes 28 or 29
        // February.
        int32_t months; // negative: subtract_months
        DAY_MONTH_YEAR expected;
    };
    const CASE cases[] = {
        { { 31, 1, 2005 }, 1, { 28, 2, 2005 } },
        { { 31, 1, 2004 }, 1, { 29, 2, 2004 } },
        { { 31, 3, 2004 }, -1, { 29, 2, 2004 } },
        { { 15, 11, 2004 }, 3, { 15, 2, 2005 } },
        { { 15, 1, 2005 }, -1, { 15, 12, 2004 } },
        { { 15, 12, 2004 }, 1, { 15, 1, 2005 } },
        { { 10, 5, 2000 }, 127, { 10, 12, 2010 } },
        { { 10, 5, 2000 }, -127, { 10, 10, 1989 } },
        { { 10, 5, 2000 }, 0, { 10, 5, 2000 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(describe(make_date(c.from)) + " + " + std::to_string(c.months) + " months");
        TQ_SHORT_DATE date = make_date(c.from);
        if (c.months >= 0)
            date.add_months(c.months);
        else
            date.subtract_months(-c.months);
        expect_date(date, c.expected);

        // The other operation with the negated count does the same.
        TQ_SHORT_DATE other = make_date(c.from);
        // Zero takes this branch too, so both operations are checked to do nothing for a count of
        // 0.
        if (c.months >= 0)
            other.subtract_months(-c.months);
        else
            other.add_months(c.months);
        expect_date(other, c.expected);
    }
}

TEST(TQ_SHORT_DATE, ordering)
{
    EXPECT_TRUE(make_date({ 31, 12, 2004 }) < make_date({ 1, 1, 2005 }));
    EXPECT_TRUE(make_date({ 1, 1, 2005 }) < make_date({ 2, 1, 2005 }));
    EXPECT_FALSE(make_date({ 1, 1, 2005 }) < make_date({ 1, 1, 2005 }));
    // The year decides before the day: the first day of 2006 is not less than the second day of
    // 2005, although its day of the year is smaller.
    EXPECT_FALSE(make_date({ 1, 1, 2006 }) < make_date({ 2, 1, 2005 }));
    EXPECT_TRUE(make_date({ 1, 1, 2006 }) != make_date({ 2, 1, 2005 }));
}

TEST(TQ_SHORT_DATE, parses_day_first_text)
{
    struct CASE {
        const char* text;
        // Two-digit years up to 39 fall in the 2000s and from 40 in the 1900s, as the rows for 39
        // and 40 show. A bad day is replaced by 1, but a bad month or year leaves the whole date
        // unset.
        DAY_MONTH_YEAR expected; // 1/1/1900: left unset
    };
    const CASE cases[] = {
        { "5/6/04", { 5, 6, 2004 } },
        { "5-6-39", { 5, 6, 2039 } },
        { "5.6.40", { 5, 6, 1940 } },
        { "5/6/2004", { 5, 6, 2004 } },
        { "05.06/99", { 5, 6, 1999 } }, // separators may be mixed
        { "31/12/2004", { 31, 12, 2004 } },
        { "29/2/2004", { 29, 2, 2004 } },
        { "31/2/2005", { 1, 2, 2005 } }, // an impossible day becomes 1
        { "0/3/2005", { 1, 3, 2005 } },
        { "/3/2005", { 1, 3, 2005 } },
        { "5/6/ 2004 ", { 5, 6, 2004 } },
        { "5/13/2005", { 1, 1, 1900 } },
        { "5/0/2005", { 1, 1, 1900 } },
        { "5/6/7", { 1, 1, 1900 } }, // the year needs two characters
        { "5/6/", { 1, 1, 1900 } },
        { "5/6", { 1, 1, 1900 } },
        { "5 June 2004", { 1, 1, 1900 } },
        { "", { 1, 1, 1900 } },
        // A year that is no plain number stays unset rather than becoming
        // a year nobody typed.
        { "5/6/-4", { 1, 1, 1900 } },
        { "5/6/x4", { 1, 1, 1900 } },
        { "5/6/04x", { 1, 1, 1900 } },
        { "5/6/70000", { 1, 1, 1900 } },
        { "1/1/65535", { 1, 1, 65535 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from a real date so that a rejected text is seen to reset it. Starting from an
        // unset date would also pass if parse merely left the old value in place.
        TQ_SHORT_DATE date = make_date({ 17, 8, 2010 });
        date.parse(STRING(c.text));
        expect_date(date, c.expected);
    }
}

TEST(TQ_SHORT_DATE, stream_form_in_both_byte_orders)
{
    const TQ_SHORT_DATE date = make_date({ 31, 12, 2004 }); // day 365 = 0x016D, 2004 = 0x07D4
    for (bool swap : { false, true }) {
        SCOPED_TRACE(swap ? "swapped" : "native");
        BYTES_STREAM stream;
        stream.set_swapped(swap);
        ASSERT_TRUE(date.write(stream));
        // The day comes before the year, two bytes each. Swapping reverses the bytes inside each
        // field but not the order of the fields.
        const BYTES expected = swap ? BYTES { 0x01, 0x6D, 0x07, 0xD4 } : BYTES { 0x6D, 0x01, 0xD4, 0x07 };
        EXPECT_EQ(stream.bytes, expected);

        BYTES_STREAM input(expected);
        input.set_swapped(swap);
        TQ_SHORT_DATE read;
        ASSERT_TRUE(read.read(input));
        EXPECT_EQ(read, date);
    }
}

TEST(TQ_DATE, stream_form_in_both_byte_orders)
{
    // Day 152 counts from 0: January to May of a leap year hold 31 + 29 + 31 + 30 + 31 = 152 days,
    // so it is 1 June. Time 31 is (13 - 6) * 4 + 2 + 1.
    const TQ_DATE date(int16_t(152), uint16_t(2004), uint8_t(31)); // 1 June 2004, 13:30
    for (bool swap : { false, true }) {
        SCOPED_TRACE(swap ? "swapped" : "native");
        BYTES_STREAM stream;
        stream.set_swapped(swap);
        ASSERT_TRUE(stream.write_object(date));
        // Time first, then day 152 = 0x0098 and 2004 = 0x07D4.
        const BYTES expected
            = swap ? BYTES { 0x1F, 0x00, 0x98, 0x07, 0xD4 } : BYTES { 0x1F, 0x98, 0x00, 0xD4, 0x07 };
        EXPECT_EQ(stream.bytes, expected);

        BYTES_STREAM input(expected);
        input.set_swapped(swap);
        TQ_DATE read;
        ASSERT_TRUE(input.read_object(read));
        EXPECT_EQ(read, date);
        // Reading must use up all five bytes, or whatever follows the date in a stream would be
        // read from the wrong place.
        EXPECT_TRUE(input.at_end());
    }

    // Through a reference to the short date the full form is written.
    const TQ_SHORT_DATE& as_short = date;
    BYTES_STREAM stream;
    ASSERT_TRUE(as_short.write(stream));
    EXPECT_EQ(stream.bytes.size(), 5u);
}

TEST(TQ_DATE, failed_stream_operations_answer_false)
{
    const TQ_DATE original(int16_t(10), uint16_t(2005), uint8_t(3));
    // Cuts the five-byte form at every possible point, including inside a field. read may
    // therefore change the date only once all the fields have arrived.
    for (size_t available = 0; available < 5; ++available) {
        SCOPED_TRACE(available);
        BYTES_STREAM input(BYTES { 0x1F, 0x98, 0x00, 0xD4, 0x07 });
        input.bytes.resize(available);
        TQ_DATE date = original;
        EXPECT_FALSE(date.read(input));
        EXPECT_EQ(date, original) << "a failed read leaves the date as it was";

        BYTES_STREAM output;
        output.write_limit = available;
        EXPECT_FALSE(original.write(output));
    }
    // The short form is four bytes, so the cuts run from 0 to 3.
    for (size_t available = 0; available < 4; ++available) {
        SCOPED_TRACE(available);
        BYTES_STREAM input(BYTES { 0x6D, 0x01, 0xD4, 0x07 });
        input.bytes.resize(available);
        TQ_SHORT_DATE date = UNSET_DATE;
        EXPECT_FALSE(date.read(input));
        EXPECT_TRUE(date.is_unset());

        BYTES_STREAM output;
        output.write_limit = available;
        EXPECT_FALSE(make_date({ 1, 2, 2003 }).write(output));
    }
}

TEST(TQ_DATE, time_of_day_in_quarter_hours)
{
    struct CASE {
        int32_t hhmm;
        // Quarter hours since 06:00 plus one, with 0 kept for no time. 23:45 gives (23 - 6) * 4 +
        // 3 + 1 = 72, the highest value; 13:44 gives 7 * 4 + 2 + 1 = 31, which reads back as 1330.
        uint8_t time;
        int32_t reads_back;
    };
    const CASE cases[] = {
        { 600, 1, 600 },
        { 615, 2, 615 },
        { 1330, 31, 1330 },
        { 1344, 31, 1330 }, // minutes cut to the quarter
        { 2345, 72, 2345 },
        { 2359, 72, 2345 },
        { 559, 0, 0 }, // before 06:00: no time
        { 0, 0, 0 },
        { -100, 0, 0 },
        // No time of day either; the byte would count on past midnight.
        { 2400, 0, 0 },
        { 9999, 0, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.hhmm);
        TQ_DATE date;
        date.set_time_of_day(c.hhmm);
        EXPECT_EQ(date.get_time(), c.time);
        EXPECT_EQ(date.time_of_day(), c.reads_back);
    }

    // The time comes first as hhmm, then day, zero-based month, year and weekday, so month 5 is
    // June. 15:00 gives (15 - 6) * 4 + 1 = 37.
    const TQ_DATE kick_off(1500, 5, 5, 2005, 0);
    EXPECT_EQ(kick_off.get_time(), 37);
    expect_date(kick_off, { 5, 6, 2005 });
}

TEST(TQ_DATE, equality_counts_the_time)
{
    const TQ_DATE no_time(int16_t(152), uint16_t(2004), uint8_t(0));
    const TQ_DATE with_time(int16_t(152), uint16_t(2004), uint8_t(1));
    EXPECT_FALSE(no_time == with_time);
    EXPECT_TRUE(no_time != with_time);
    EXPECT_TRUE(with_time == TQ_DATE(int16_t(152), uint16_t(2004), uint8_t(1)));
    // As short dates they are the same day.
    EXPECT_TRUE(static_cast<const TQ_SHORT_DATE&>(no_time) == static_cast<const TQ_SHORT_DATE&>(with_time));

    TQ_DATE assigned = with_time;
    // Taking over a short date clears the time already held; the old quarter hour does not carry
    // over to the new day.
    assigned.assign_short_date(make_date({ 2, 1, 2003 }));
    EXPECT_EQ(assigned.get_time(), 0);
    expect_date(assigned, { 2, 1, 2003 });
}

TEST(TQ_DATE, moving_by_days_keeps_the_time)
{
    // Day 365 is 31 December in a leap year, so one day more crosses into day 0 of 2005. The
    // result is a TQ_DATE that still holds time 9.
    const TQ_DATE date(int16_t(365), uint16_t(2004), uint8_t(9));
    const TQ_DATE later = date.add_days(1);
    EXPECT_EQ(later, TQ_DATE(int16_t(0), uint16_t(2005), uint8_t(9)));
    const TQ_DATE earlier = later.subtract_days(1);
    EXPECT_EQ(earlier, date);
}

TEST(TQ_DATE, packed_keys)
{
    const TQ_DATE date(int16_t(152), uint16_t(2004), uint8_t(1));
    // The time fills the low 8 bits, the day of the year the next 9, since 365 is below 512, and
    // the year lies above them. Here the key is 262707201.
    EXPECT_EQ(date.to_packed(), ((2004u << 9) | 152u) << 8 | 1u);
    const TQ_SHORT_DATE& as_short = date;
    EXPECT_EQ(as_short.to_packed(), date.to_packed()) << "the key is virtual";
    // Naming the class bypasses the virtual call and gives the short date's own key, which has the
    // same layout with the time bits left at zero.
    EXPECT_EQ(as_short.TQ_SHORT_DATE::to_packed(), ((2004u << 9) | 152u) << 8);

    TQ_DATE unpacked;
    unpacked.from_packed(date.to_packed());
    EXPECT_EQ(unpacked, date);
    TQ_SHORT_DATE short_unpacked;
    // A short date accepts a key that carries a time and drops those low bits.
    short_unpacked.from_packed(date.to_packed());
    EXPECT_EQ(short_unpacked, TQ_SHORT_DATE(int16_t(152), uint16_t(2004)));

    // Keys order chronologically; a time comes after no time on the day.
    const TQ_DATE ordered[] = {
        TQ_DATE(int16_t(365), uint16_t(2003), uint8_t(72)),
        TQ_DATE(int16_t(0), uint16_t(2004), uint8_t(0)),
        TQ_DATE(int16_t(0), uint16_t(2004), uint8_t(1)),
        TQ_DATE(int16_t(1), uint16_t(2004), uint8_t(0)),
    };
    for (size_t i = 1; i < std::size(ordered); ++i)
        EXPECT_LT(ordered[i - 1].to_packed(), ordered[i].to_packed()) << i;
}

