#pragma once
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"
#include "tqos/text/forward.h"
#include "tqos/text/string_client.h"

#include <cstdint>

// Calendar dates of the Gregorian calendar: TQ_SHORT_DATE is a year and a
// 0-based day of that year (0 = 1 January); TQ_DATE adds a time of day to the
// quarter-hour. Both are small values, copied freely, stored in records and
// settings and carried as typed values of type 13.
//
// Months count from 0 (January) to 11; days of the month from 1; weekdays
// from 1 (Sunday) to 7 (Saturday).
//
// Stream forms, each value in the stream's byte order:
//   TQ_SHORT_DATE  day of year (16 bits), year (16 bits)
//   TQ_DATE        time (8 bits), day of year (16 bits), year (16 bits)
//
// Packed key, one sortable 32-bit number: ((year << 9) | day) << 8, with a
// TQ_DATE's time in the low 8 bits, so keys order dates chronologically and
// a date with a time after the same date without one.

bool is_leap_year(int32_t year);
// 365 or 366.
int32_t days_in_year(int32_t year);
// 28 to 31; a month outside 0-11 counts as January.
int32_t days_in_month(int32_t month, int32_t year);

// A date is one vtable pointer and four bytes (five with TQ_DATE's time):
// the stream form is a virtual pair of its own rather than the STREAMABLE
// interfaces, whose two further vtable pointers would double the size of
// every date a record holds, and records hold many.
class TQ_SHORT_DATE : public STRING_CLIENT {
public:
    // Years are kept in 16 bits; calendar arithmetic stops at these ends
    // instead of wrapping round.
    static constexpr int32_t FIRST_YEAR = 0;
    static constexpr int32_t LAST_YEAR = 65535;

    // 1 January 1900, which is also the unset date.
    TQ_SHORT_DATE() = default;
    TQ_SHORT_DATE(int16_t day_of_year, uint16_t year) : day(day_of_year), year(year) { }
    // Through set_date: the day of the month is clamped to the month.
    TQ_SHORT_DATE(int32_t day_of_month, int32_t month, int32_t year, int32_t weekday);
    TQ_SHORT_DATE(const TQ_SHORT_DATE&) = default;
    TQ_SHORT_DATE& operator=(const TQ_SHORT_DATE&) = default;
    ~TQ_SHORT_DATE() override;

    // The date's text for an option word ("short", "long", "month_and_year"
    // ...; the forms are listed in date_text.h, and defined in
    // date_text.cpp); answers 0, dates carrying no grammatical information.
    // A null or empty option is "short"; a word no form knows leaves `out`
    // as it was.
    int8_t render(STRING& out, const char* option) const override;
    // The same, by its own name.
    int8_t to_text(STRING& out, const char* option) const { return render(out, option); }
    // "date".
    const char* get_kind_name() const override;

    // Takes the other date's day and year and answers a copy of the result.
    TQ_SHORT_DATE assign(const TQ_SHORT_DATE& other);

    int16_t get_day_of_year() const { return day; }
    uint16_t get_year() const { return year; }
    // The day and year as TQ_SHORT_DATE::read reads them, taken from a
    // block of fields; the time of a TQ_DATE is kept.
    [[gnu::always_inline]] void take_day_and_year(FIXED_FIELDS& fields)
    {
        day = fields.take<int16_t>();
        year = fields.take<uint16_t>();
    }
    // Whether this is still the unset date (1 January 1900).
    bool is_unset() const;

    // 0-11; 0 for a day before the year's first.
    int32_t month() const;
    // 1-31.
    int32_t day_of_month() const;
    // 1 (Sunday) to 7 (Saturday), for any date of the proleptic calendar.
    int32_t weekday() const;

    bool operator<(const TQ_SHORT_DATE& other) const;
    bool operator==(const TQ_SHORT_DATE& other) const { return day == other.day && year == other.year; }

    // This date minus the other, exactly, in days.
    int32_t days_between(const TQ_SHORT_DATE& other) const;
    // The same with every year counted as 365 days.
    int32_t approx_days_between(const TQ_SHORT_DATE& other) const;

    // New dates n days on or back; this one is left as it is. A negative n
    // goes the other way.
    TQ_SHORT_DATE add_days(int32_t n) const;
    TQ_SHORT_DATE subtract_days(int32_t n) const;

    // These change this date. Moving by months keeps the day of the month,
    // clamped to the new month: 31 January plus one month is 28 February (29
    // in a leap year). A negative count goes the other way.
    void add_months(int32_t n);
    void subtract_months(int32_t n);
    // A day of the month below 1 becomes 1 and above the month's length the
    // last day; a month outside 0-11 counts as January; the year is kept
    // within FIRST_YEAR..LAST_YEAR. A weekday of 1-7 then moves the date to
    // the nearest day with that weekday (move_to_weekday); 0 leaves it.
    void set_date(int32_t day_of_month, int32_t month, int32_t year, int32_t weekday);
    // The nearest date with that weekday, at most 3 days away either way.
    // A weekday outside 1-7 changes nothing.
    void move_to_weekday(int32_t weekday);

    // Day first: day, month (1-12) and year separated by '/', '-' or '.'.
    // A two-digit year below 40 is 20xx, else 19xx; an impossible day of the
    // month becomes 1. Text that does not read as a date (a separator
    // missing, a month outside 1-12, a year of fewer than two characters or
    // one that is not a plain number that fits) leaves the unset date. A
    // TQ_DATE keeps its time of day.
    void parse(const STRING& text);

    // Both answer false when a single write or read fails. A failed read
    // leaves the date as it was. Both are defined here: records read and
    // write hundreds of thousands of dates, and a record handling a date
    // field of its own (whose type the compiler knows) then moves the four
    // bytes straight through the stream's window.
    virtual bool write(OUTPUT_STREAM& stream) const
    {
        return stream.write_short(day) && stream.write_unsigned_short(year);
    }
    virtual bool read(INPUT_STREAM& stream)
    {
        int16_t read_day = 0;
        uint16_t read_year = 0;
        if (!stream.read_short(read_day) || !stream.read_unsigned_short(read_year))
            return false;
        day = read_day;
        year = read_year;
        return true;
    }
    bool write_to_stream(OUTPUT_STREAM& stream) const { return write(stream); }
    // The day and year as TQ_SHORT_DATE::write writes them (a TQ_DATE's
    // time is left out), for a writer that puts its fields in a block.
    static constexpr int32_t DAY_AND_YEAR_SIZE = 4;
    template <int32_t CAPACITY>
    [[gnu::always_inline]] void put_day_and_year(FIELD_BLOCK<CAPACITY>& block) const
    {
        block.put_short(day);
        block.put_unsigned_short(year);
    }
    bool read_from_stream(INPUT_STREAM& stream) { return read(stream); }

    virtual uint32_t to_packed() const;
    virtual void from_packed(uint32_t key);

protected:
    // 1 January 1900.
    static constexpr int16_t DEFAULT_DAY = 0;
    static constexpr uint16_t DEFAULT_YEAR = 1900;

    // Days since 1 January of year 0.
    int32_t day_number() const;
    static TQ_SHORT_DATE from_day_number(int64_t number);

    int16_t day = DEFAULT_DAY;
    uint16_t year = DEFAULT_YEAR;
};

// 1 January 1900: code compares a date with it to see whether the date was
// ever set.
extern const TQ_SHORT_DATE UNSET_DATE;

class TQ_DATE : public TQ_SHORT_DATE {
public:
    // Time 0 stands for no time of day; t >= 1 is the quarter-hour that
    // starts at 06:00 + (t - 1) x 15 minutes, up to 72 for 23:45.
    static constexpr uint8_t NO_TIME = 0;

    TQ_DATE() = default;
    // Explicit: a date without time must not slip into a comparison that
    // counts the time.
    explicit TQ_DATE(const TQ_SHORT_DATE& date) : TQ_SHORT_DATE(date) { }
    TQ_DATE(int16_t day_of_year, uint16_t year, uint8_t time) : TQ_SHORT_DATE(day_of_year, year), time(time) { }
    // Through set.
    TQ_DATE(int32_t hhmm, int32_t day_of_month, int32_t month, int32_t year, int32_t weekday);
    TQ_DATE(const TQ_DATE&) = default;
    TQ_DATE& operator=(const TQ_DATE&) = default;
    ~TQ_DATE() override;

    // The time from hhmm, then set_date.
    void set(int32_t hhmm, int32_t day_of_month, int32_t month, int32_t year, int32_t weekday);
    // Day and year from the date, time 0.
    void assign_short_date(const TQ_SHORT_DATE& date);

    uint8_t get_time() const { return time; }
    void set_time(uint8_t new_time) { time = new_time; }
    // Hours x 100 + minutes: 600 for time 1, 2345 for time 72, 0 without a
    // time.
    int32_t time_of_day() const;
    // Times before 06:00 cannot be kept and give no time; minutes are cut to
    // the quarter (1344 gives 13:30).
    void set_time_of_day(int32_t hhmm);

    // The time counts: a date with a time differs from the same date
    // without one.
    bool operator==(const TQ_DATE& other) const { return time == other.time && TQ_SHORT_DATE::operator==(other); }

    // Keep the time of day.
    TQ_DATE add_days(int32_t n) const;
    TQ_DATE subtract_days(int32_t n) const;

    // Adds the forms with a time of day ("time", "time_am_pm", "three_line",
    // "short_time_reverse_leading_zero"); a date without time shows 0:00.
    int8_t render(STRING& out, const char* option) const override;

    bool write(OUTPUT_STREAM& stream) const override
    {
        return stream.write_byte(time) && TQ_SHORT_DATE::write(stream);
    }
    bool read(INPUT_STREAM& stream) override;

    uint32_t to_packed() const override;
    void from_packed(uint32_t key) override;

private:
    uint8_t time = NO_TIME;
};
