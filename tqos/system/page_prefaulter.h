#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

// Makes fresh pages present ahead of their first use, on a thread of its
// own. Filling a few hundred megabytes of new memory (loading a large
// database) otherwise stops on a page fault at every page, and the kernel
// zeroes each page in the way of the work that fills it; here the zeroing
// runs on another processor, a little ahead.
//
// The thread only asks the system to make pages present; it never reads or
// writes them, so the owner may use any page at any time, before, during or
// after its turn. The owner keeps the pages mapped for as long as this
// object lives.
//
// Cost model: populate takes a lock and returns at once. The thread starts
// on the first ask and waits, idle, between asks. Where the system cannot
// make pages present, the first attempt says so and every later ask is
// ignored.
class PAGE_PREFAULTER {
public:
    PAGE_PREFAULTER() = default;
    // Stops, then waits for the thread.
    ~PAGE_PREFAULTER();
    PAGE_PREFAULTER(const PAGE_PREFAULTER&) = delete;
    PAGE_PREFAULTER& operator=(const PAGE_PREFAULTER&) = delete;

    // Asks for the pages of the run to be made present. The run must start
    // on a page. A run that meets or overlaps the one still pending extends
    // it, skipping what lies before its start; any other run replaces it.
    void populate(void* start, size_t bytes);

    // Waits for the step under way; every later ask is ignored. The owner
    // calls it before it unmaps pages it may have asked for.
    void stop();
    // For tests: blocks until nothing asked is left to do.
    void wait_until_idle();
    // False once the system has said it cannot make pages present.
    bool is_supported() const;

    // The pages are made present this many bytes at a time, so that a
    // later ask is taken up soon.
    static constexpr size_t STEP_BYTES = size_t(256) * 1024;

private:
    void run();

    mutable std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::thread thread;
    unsigned char* next = nullptr;
    unsigned char* end = nullptr;
    bool working = false;
    bool stopping = false;
    bool supported = true;
};
