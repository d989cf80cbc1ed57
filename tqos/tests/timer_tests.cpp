#include "tqos/system/timer.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

TEST(TIMER, without_a_period_is_always_due)
{
    SCOPED_CLOCK clock;
    TIMER timer(0);
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 1);
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/false), 1);
    TIMER counting(TIMER::COUNTING);
    EXPECT_EQ(counting.poll(/*restart_when_counting=*/true), 1);
}

TEST(TIMER, periodic_answers_once_per_period_and_catches_up)
{
    SCOPED_CLOCK clock;
    TIMER timer(0, 100);
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 0);
    clock.advance(100);
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 0); // due at 1100, not yet past it
    clock.advance(1);
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 1);
    EXPECT_EQ(timer.get_due(), 1200u); // moved on by exactly one period
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 0);

    clock.set_ticks(1450); // fell behind by three periods
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 1);
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 1);
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 1);
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 0);
    EXPECT_EQ(timer.get_due(), 1500u);
}

TEST(TIMER, one_shot_stays_due_until_restarted)
{
    SCOPED_CLOCK clock;
    TIMER timer(TIMER::ONE_SHOT, 100);
    clock.advance(101);
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 1);
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 1);
    EXPECT_TRUE(timer.has_expired());
    EXPECT_TRUE(timer.has_expired());
    EXPECT_EQ(timer.get_due(), 1100u);
    EXPECT_EQ(timer.restart(), 1201u);
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 0);
}

TEST(TIMER, counting_answers_whole_periods_passed)
{
    SCOPED_CLOCK clock;
    TIMER restarting(TIMER::COUNTING, 100);
    TIMER keeping(TIMER::COUNTING, 100);
    clock.advance(350);
    EXPECT_EQ(restarting.poll(/*restart_when_counting=*/true), 3);
    EXPECT_EQ(restarting.get_due(), 1450u); // a new period from now
    EXPECT_EQ(restarting.poll(/*restart_when_counting=*/true), 0);

    EXPECT_EQ(keeping.poll(/*restart_when_counting=*/false), 3);
    clock.advance(100);
    EXPECT_EQ(keeping.poll(/*restart_when_counting=*/false), 4); // still counted from the same due
}

TEST(TIMER, counting_is_capped_at_30000)
{
    struct CASE {
        uint32_t period;
        uint32_t later;
        int16_t periods;
    };
    const CASE cases[] = {
        { 1, 29999, 29999 }, // 29998 ms past due: 29998 whole periods and the current one
        { 1, 30001, 30000 },
        { 1, 40000, 30000 },
        { 1, 0x7FFFFFFF, 30000 }, // too many for 32 signed bits: still the cap, not 0
        { 1000, 40000000, 30000 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.later);
        SCOPED_CLOCK clock;
        TIMER timer(TIMER::COUNTING, c.period);
        clock.advance(c.later);
        EXPECT_EQ(timer.poll(/*restart_when_counting=*/false), c.periods);
    }
}

TEST(TIMER, has_expired_restarts_a_counting_timer)
{
    SCOPED_CLOCK clock;
    TIMER timer(TIMER::COUNTING, 100);
    EXPECT_FALSE(timer.has_expired());
    clock.advance(250);
    EXPECT_TRUE(timer.has_expired());
    EXPECT_EQ(timer.get_due(), 1350u);
    EXPECT_FALSE(timer.has_expired());
}

TEST(TIMER, set_period_of_zero_means_one_millisecond)
{
    SCOPED_CLOCK clock;
    TIMER timer(0);
    timer.set_period(0);
    EXPECT_EQ(timer.get_period(), 1u);
    EXPECT_EQ(timer.get_due(), 1001u);
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 0); // no longer the always-due timer
    clock.advance(2);
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 1);
}

TEST(TIMER, elapsed_counts_from_the_last_restart)
{
    SCOPED_CLOCK clock;
    TIMER timer(0, 500);
    clock.advance(70);
    EXPECT_EQ(timer.elapsed(), 70);
    timer.restart();
    EXPECT_EQ(timer.elapsed(), 0);
    clock.advance(1);
    EXPECT_EQ(timer.elapsed(), 1);
    clock.advance(1);
    EXPECT_EQ(timer.elapsed(), 2);
}

TEST(TIMER, fraction_elapsed)
{
    SCOPED_CLOCK clock;
    TIMER timer(0, 200);
    EXPECT_EQ(timer.fraction_elapsed(), 0.0);
    clock.advance(50);
    EXPECT_EQ(timer.fraction_elapsed(), 0.25);
    clock.advance(250);
    EXPECT_EQ(timer.fraction_elapsed(), 1.5);
}

// Without a period there is nothing to divide by: the period counts as run
// out, never as infinity or not-a-number.
TEST(TIMER, fraction_elapsed_without_a_period_is_one)
{
    SCOPED_CLOCK clock;
    TIMER timer(0);
    EXPECT_EQ(timer.fraction_elapsed(), 1.0); // elapsed 0: once 0 / 0
    clock.advance(40);
    EXPECT_EQ(timer.fraction_elapsed(), 1.0);
}

TEST(TIMER, paused_answers_nothing_until_restarted)
{
    SCOPED_CLOCK clock;
    TIMER timer(0, 100);
    TIMER always(0);
    clock.advance(150);
    timer.pause();
    always.pause();
    EXPECT_TRUE(timer.is_paused());
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 0);
    EXPECT_EQ(always.poll(/*restart_when_counting=*/true), 0);
    EXPECT_FALSE(timer.has_expired());
    EXPECT_EQ(timer.elapsed(), 0);
    EXPECT_EQ(timer.fraction_elapsed(), 0.0);
    EXPECT_EQ(always.fraction_elapsed(), 0.0);

    timer.restart();
    EXPECT_FALSE(timer.is_paused());
    clock.advance(101);
    EXPECT_EQ(timer.poll(/*restart_when_counting=*/true), 1);

    always.set_period(10);
    EXPECT_FALSE(always.is_paused());
}

// The tick count wraps every 49.7 days; a timer across the wrap must keep
// its period, neither falling silent nor firing early.
TEST(TIMER, keeps_time_across_the_counter_wrap)
{
    struct CASE {
        uint32_t flags;
        uint32_t start;
        uint32_t later;
        int16_t answer;
    };
    const CASE cases[] = {
        { 0, 0xFFFFFF00u, 300, 1 }, // due before the wrap, polled after it
        { TIMER::ONE_SHOT, 0xFFFFFF00u, 300, 1 },
        { TIMER::COUNTING, 0xFFFFFF00u, 300, 3 },
        { 0, 0xFFFFFFF0u, 15, 0 }, // due after the wrap, polled before it
        { 0, 0xFFFFFFF0u, 100, 0 }, // exactly at due
        { 0, 0xFFFFFFF0u, 101, 1 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " " << c.start << " +" << c.later);
        SCOPED_CLOCK clock(c.start);
        TIMER timer(c.flags, 100);
        clock.advance(c.later);
        EXPECT_EQ(timer.elapsed(), int32_t(c.later));
        EXPECT_EQ(timer.poll(/*restart_when_counting=*/false), c.answer);
    }
}
