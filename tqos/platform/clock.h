#pragma once
#include <cstdint>

// The one source of time of the whole system: a millisecond tick count that
// wraps at 2^32 (compared as unsigned 32-bit values, like the counter it
// stands for) and the local date and time. Tests replace it with a clock
// whose time they set by hand.

struct LOCAL_DATE_TIME {
    int32_t year = 0;
    int32_t month = 0;       // 1 .. 12
    int32_t day = 0;         // 1 .. 31
    int32_t day_of_week = 0; // 0 Sunday .. 6 Saturday
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t millisecond = 0;
};

class CLOCK {
public:
    virtual ~CLOCK();
    virtual uint32_t tick_count();
    virtual LOCAL_DATE_TIME local_time();
};

// A clock that stands still until it is moved.
class MANUAL_CLOCK : public CLOCK {
public:
    ~MANUAL_CLOCK() override;
    uint32_t tick_count() override { return ticks; }
    LOCAL_DATE_TIME local_time() override { return date_time; }

    void set_ticks(uint32_t value) { ticks = value; }
    void advance(uint32_t milliseconds) { ticks += milliseconds; }
    void set_local_time(const LOCAL_DATE_TIME& value) { date_time = value; }

private:
    uint32_t ticks = 0;
    LOCAL_DATE_TIME date_time;
};

CLOCK& get_clock();
// Makes `clock` the system's clock; null puts the real clock back.
void set_clock(CLOCK* clock);

inline uint32_t get_tick_count() { return get_clock().tick_count(); }
