/*
 * Takes a PLATFORM_THREAD through start, a refused second start, join and restart, counting the
 * runs of the body in an atomic.
 */
#include "tqos/platform/threads.h"

#include <gtest/gtest.h>

#include <atomic>

TEST(PLATFORM_THREAD, runs_the_body_once_and_joins)
{
    // Declared ahead of both threads, so it outlives every body that counts through its address.
    std::atomic<int> runs { 0 };
    PLATFORM_THREAD thread;
    EXPECT_FALSE(thread.is_started());
    ASSERT_TRUE(thread.start([](void* count) { ++*static_cast<std::atomic<int>*>(count); }, &runs));
    EXPECT_TRUE(thread.is_started());
    EXPECT_FALSE(thread.start([](void*) { }, nullptr)) << "one thread at a time";
    thread.join();
    EXPECT_FALSE(thread.is_started());
    EXPECT_EQ(runs.load(), 1);
    thread.join(); // nothing left to wait for

    // Started again after the join; the destructor waits for it.
    {
        PLATFORM_THREAD again;
        ASSERT_TRUE(again.start([](void* count) { ++*static_cast<std::atomic<int>*>(count); }, &runs));
    }
    EXPECT_EQ(runs.load(), 2);
    // A null body is refused although the thread is joined and free again.
    EXPECT_FALSE(thread.start(nullptr, nullptr));
}
