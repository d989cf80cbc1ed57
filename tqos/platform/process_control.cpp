#include "tqos/platform/process_control.h"

#include <cfenv>
#include <csignal>

// Requests noted since the watch began (or was cleared), counted to 2.
static volatile sig_atomic_t termination_requests = 0;

static const int WATCHED_SIGNALS[] = { SIGINT, SIGTERM, SIGHUP };

void platform_mask_floating_point_exceptions()
{
    fedisableexcept(FE_ALL_EXCEPT);
}

static void restore_default_handling()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal_number : WATCHED_SIGNALS)
        sigaction(signal_number, &action, nullptr);
}

// Only async-signal-safe work: a count, and sigaction. The run itself ends
// in the main loop, whose closing steps remove what the run made; ending
// the process here would leave its temporary folder behind.
static void note_termination_request(int)
{
    if (termination_requests < 2)
        termination_requests = termination_requests + 1;
    if (termination_requests >= 2)
        restore_default_handling();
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
    restore_default_handling();
}

bool platform_is_termination_requested()
{
    return termination_requests >= 1;
}

bool platform_is_termination_insisted()
{
    return termination_requests >= 2;
}

void platform_clear_termination_request()
{
    termination_requests = 0;
}
