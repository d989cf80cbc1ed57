#pragma once
#include <cstdint>

// A millisecond timer on the system tick count (get_tick_count, which wraps
// at 2^32). It keeps the tick at which its current period ends and answers
// whether, or how often, that period has run out. A small value object: it
// owns nothing and may be copied freely.
//
// Three kinds, by flags:
// - periodic (no flag): each due poll answers 1 and moves the end on by one
//   period, so a timer that fell behind reports once per poll until it has
//   caught up;
// - ONE_SHOT: once due it stays due until restarted;
// - COUNTING: a due poll answers how many whole periods have passed (at most
//   30000), and starts a new period only when asked to.
//
// A timer with period 0 is always due. While paused every query answers 0;
// restarting or setting the period resumes it.
class TIMER {
public:
    static constexpr uint32_t ONE_SHOT = 1u << 0;
    static constexpr uint32_t COUNTING = 1u << 1;
    static constexpr int16_t MOST_PERIODS_COUNTED = 30000;

    // Period 0: always due.
    explicit TIMER(uint32_t flags);
    TIMER(uint32_t flags, uint32_t period);

    // Starts a new period from now; answers the tick at which it ends.
    uint32_t restart();
    // A period of 0 becomes 1 ms; then restarts.
    void set_period(uint32_t milliseconds);
    void pause() { paused = true; }

    // Milliseconds since the last (re)start.
    int32_t elapsed() const;
    // How much of the period has passed: 0 at the start, 1 at its end, more
    // once overdue.
    double fraction_elapsed() const;

    // 0 while not due; see the kinds above for the answers when due.
    int16_t poll(bool restart_when_counting);
    // A poll that starts a new period when counting: whether it was due.
    bool has_expired() { return poll(/*restart_when_counting=*/true) > 0; }

    uint32_t get_flags() const { return flags; }
    uint32_t get_period() const { return period; }
    uint32_t get_due() const { return due; }
    bool is_paused() const { return paused; }

private:
    uint32_t flags = 0;
    uint32_t due = 0;
    uint32_t period = 0;
    bool paused = false;
};
