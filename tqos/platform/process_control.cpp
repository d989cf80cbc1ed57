#include "tqos/platform/process_control.h"

#include <cfenv>
#include <csignal>
#include <unistd.h>

static volatile sig_atomic_t termination_requested = 0;

static const int WATCHED_SIGNALS[] = { SIGINT, SIGTERM, SIGHUP };

void platform_mask_floating_point_exceptions()
{
    fedisableexcept(FE_ALL_EXCEPT);
}

// Only async-signal-safe work: a flag, and _exit for the second request.
static void note_termination_request(int)
{
    if (termination_requested)
        _exit(1);
    termination_requested = 1;
}

void platform_watch_termination_signals()
{
    struct sigaction action {};
    action.sa_handler = note_termination_request;
    sigemptyset(&action.sa_mask);
    // The main loop never waits longer than 20 ms, so it notices the flag
    // soon enough without interrupted calls to restart.
    action.sa_flags = SA_RESTART;
    for (int signal_number : WATCHED_SIGNALS)
        sigaction(signal_number, &action, nullptr);
}

void platform_stop_watching_termination_signals()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal_number : WATCHED_SIGNALS)
        sigaction(signal_number, &action, nullptr);
}

bool platform_is_termination_requested()
{
    return termination_requested != 0;
}

void platform_clear_termination_request()
{
    termination_requested = 0;
}
