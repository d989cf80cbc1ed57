#pragma once

// A thread of the system's, for the few pieces of work the program runs
// beside its own (making pages present, writing a file's buffers, making a
// part of a file). Starting one can fail when the system has no room for
// another: the answer is false, and the caller does the work itself.
class PLATFORM_THREAD {
public:
    using BODY = void (*)(void* argument);

    PLATFORM_THREAD() = default;
    // Waits for a thread still running.
    ~PLATFORM_THREAD();
    PLATFORM_THREAD(const PLATFORM_THREAD&) = delete;
    PLATFORM_THREAD& operator=(const PLATFORM_THREAD&) = delete;

    // Runs body(argument) on a new thread. False, starting nothing, when
    // the system cannot, or when this one was started and not joined.
    [[nodiscard]] bool start(BODY body, void* argument);
    // Waits for the thread to end; nothing for one never started.
    void join();
    bool is_started() const { return started; }

private:
    unsigned long handle = 0;
    bool started = false;
};
