#include "tqos/system/timer.h"

#include "tqos/platform/clock.h"

// The tick count wraps every 49.7 days, so "has now passed due" is read from
// the signed distance between the two, never from an unsigned comparison of
// the raw ticks: a timer started just before the wrap would otherwise stay
// quiet until the counter came round again. The price is that an end more
// than 2^31 ms (24.8 days) away reads as passed, far beyond any period the
// system uses.
static bool has_passed(uint32_t now, uint32_t due)
{
    return int32_t(now - due) > 0;
}

TIMER::TIMER(uint32_t flags) : flags(flags), due(get_tick_count()) { }

TIMER::TIMER(uint32_t flags, uint32_t period) : flags(flags), due(get_tick_count() + period), period(period) { }

uint32_t TIMER::restart()
{
    due = get_tick_count() + period;
    paused = false;
    return due;
}

void TIMER::set_period(uint32_t milliseconds)
{
    period = milliseconds == 0 ? 1 : milliseconds;
    restart();
}

int32_t TIMER::elapsed() const
{
    if (paused)
        return 0;
    return int32_t(get_tick_count() + period - due);
}

double TIMER::fraction_elapsed() const
{
    if (paused)
        return 0.0;
    // A timer without a period is always due (poll answers 1), so its period
    // has always run out in full. Callers that draw progress clamp at 1 and
    // show the finished state, which is what an instant transition means.
    if (period == 0)
        return 1.0;
    return double(uint32_t(get_tick_count() + period - due)) / double(period);
}

int16_t TIMER::poll(bool restart_when_counting)
{
    if (paused)
        return 0;
    const uint32_t now = get_tick_count();
    if (period == 0)
        return 1;
    if (!has_passed(now, due))
        return 0;
    if (flags & ONE_SHOT)
        return 1; // due stays where it is: due until restarted
    if (flags & COUNTING) {
        const uint64_t periods = uint64_t(now - due) / period + 1;
        const int16_t result = periods > uint64_t(MOST_PERIODS_COUNTED) ? MOST_PERIODS_COUNTED : int16_t(periods);
        if (restart_when_counting)
            restart();
        return result;
    }
    due += period;
    return 1;
}
