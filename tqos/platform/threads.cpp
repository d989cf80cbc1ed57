/*
 * Runs a function on a POSIX thread: start passes body and argument in a heap record that run_body
 * frees, and join waits, then clears the state so that start can be used again.
 */
#include "tqos/platform/threads.h"

#include <pthread.h>

#include <type_traits>

static_assert(sizeof(pthread_t) <= sizeof(unsigned long) && std::is_integral_v<pthread_t>,
    "a thread handle fits the place kept for it");

namespace {

struct START {
    PLATFORM_THREAD::BODY body;
    void* argument;
};

void* run_body(void* start)
{
    const START* what = static_cast<const START*>(start);
    const START copy = *what;
    // Freed before the body runs, so nothing is left to release afterwards.
    delete what;
    copy.body(copy.argument);
    return nullptr;
}

} // namespace

PLATFORM_THREAD::~PLATFORM_THREAD()
{
    join();
}

bool PLATFORM_THREAD::start(BODY body, void* argument)
{
    if (started || !body)
        return false;
    // On the heap because start may return before the new thread reads it.
    START* what = new START { body, argument };
    pthread_t made {};
    if (pthread_create(&made, nullptr, run_body, what) != 0) {
        delete what;
        return false;
    }
    handle = static_cast<unsigned long>(made);
    started = true;
    return true;
}

void PLATFORM_THREAD::join()
{
    if (!started)
        return;
    (void)pthread_join(static_cast<pthread_t>(handle), nullptr);
    started = false;
    handle = 0;
}
