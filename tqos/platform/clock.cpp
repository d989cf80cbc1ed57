/*
 * Reads the time from the system and hands out the one clock in use: get_clock returns whatever
 * set_clock last stored, and the system clock until then.
 */
#include "tqos/platform/clock.h"

#include <ctime>
#include <sys/time.h>

CLOCK::~CLOCK() = default;
MANUAL_CLOCK::~MANUAL_CLOCK() = default;

uint32_t CLOCK::tick_count()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Summed in 64 bits and cut only at the end: 5 s and 250000000 ns give 5250.
    const uint64_t milliseconds = uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u;
    return uint32_t(milliseconds); // wraps like the counter it stands for
}

LOCAL_DATE_TIME CLOCK::local_time()
{
    timeval now {};
    gettimeofday(&now, nullptr);
    const time_t seconds = now.tv_sec;
    tm parts {};
    localtime_r(&seconds, &parts);

    LOCAL_DATE_TIME result;
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.day_of_week = parts.tm_wday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    result.millisecond = int32_t(now.tv_usec / 1000);
    return result;
}

static CLOCK system_clock;
static CLOCK* current_clock = &system_clock;

CLOCK& get_clock()
{
    return *current_clock;
}

void set_clock(CLOCK* clock)
{
    // Only the pointer is kept, so a replacement must outlive its use here.
    current_clock = clock ? clock : &system_clock;
}
