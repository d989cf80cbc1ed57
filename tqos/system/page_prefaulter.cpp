/*
 * Makes memory pages present in the background, working through a single pending run from `next`
 * to `end`. populate extends or replaces that run under the lock and starts the thread on first
 * use; run takes steps off its front and drops the lock during each system call.
 */
#include "tqos/system/page_prefaulter.h"

#include "tqos/platform/memory_pages.h"

#include <algorithm>

PAGE_PREFAULTER::~PAGE_PREFAULTER()
{
    stop();
}

void PAGE_PREFAULTER::stop()
{
    {
        // Set under the lock, so the thread cannot miss it between testing its condition and
        // falling asleep. The join comes after the lock is dropped, because the thread needs the
        // lock to finish.
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    wake.notify_all();
    idle.notify_all();
    if (thread.joinable())
        thread.join();
}

void PAGE_PREFAULTER::populate(void* start, size_t bytes)
{
    if (!start || bytes == 0)
        return;
    unsigned char* const run_start = static_cast<unsigned char*>(start);
    unsigned char* const run_end = run_start + bytes;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!supported || stopping)
            return;
        // With pages 100 to 200 pending, an ask for 150 to 300 leaves 150 to 300, one for 50 to
        // 250 leaves 100 to 250, and one for 400 to 500 replaces the run.
        const bool continues = next && run_start <= end && run_end >= next;
        if (continues) {
            next = std::max(next, run_start);
            end = std::max(end, run_end);
        } else {
            next = run_start;
            end = run_end;
        }
        if (!thread.joinable())
            thread = std::thread(&PAGE_PREFAULTER::run, this);
    }
    wake.notify_one();
}

void PAGE_PREFAULTER::wait_until_idle()
{
    std::unique_lock<std::mutex> hold(lock);
    // `next` reaches `end` before the last step is carried out, so `working` must be checked as
    // well.
    idle.wait(hold, [this] { return stopping || !supported || (!working && next == end); });
}

bool PAGE_PREFAULTER::is_supported() const
{
    std::lock_guard<std::mutex> hold(lock);
    return supported;
}

void PAGE_PREFAULTER::run()
{
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        wake.wait(hold, [this] { return stopping || next != end; });
        if (stopping)
            return;
        unsigned char* const step_start = next;
        const size_t step = std::min(STEP_BYTES, size_t(end - next));
        // The step is claimed before the lock is dropped, so a populate arriving during the system
        // call changes only what is still to do.
        next += step;
        working = true;
        hold.unlock();
        const PLATFORM_POPULATE_RESULT result = platform_populate_pages(step_start, step);
        hold.lock();
        working = false;
        if (result == PLATFORM_POPULATE_RESULT::UNSUPPORTED) {
            supported = false;
            // Empties the run for good, since populate refuses new ones once `supported` is false.
            next = end = nullptr;
        }
        if (next == end)
            idle.notify_all();
        if (!supported) {
            idle.notify_all();
            return;
        }
    }
}
