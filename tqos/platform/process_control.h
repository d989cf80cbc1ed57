#pragma once
#include <string_view>

// What the entry point asks of the operating system for the process as a
// whole: quiet floating-point arithmetic, and a polite end on request.

// Masks every floating-point exception, so that a division by zero or an
// overflow gives infinity or not-a-number instead of a trap.
void platform_mask_floating_point_exceptions();

// From now on SIGINT, SIGTERM and SIGHUP only note that the user asked the
// program to end; the main loop sees it at its next pass and ends the run
// as if the user had quit, so that settings are kept and temporary folders
// removed. A second such signal insists: the main loop ends the run at its
// next pass without waiting for the user interface, still through the
// closing steps. A third ends a program that no longer answers (or is slow
// in its closing steps) at once, as the system's default would, but first
// removes the folder given to platform_remove_on_forced_end, which the
// closing steps would have removed.
void platform_watch_termination_signals();
// The run's private folder (a full path), removed with everything in it
// when a third request ends the run at once; the empty path removes
// nothing. Links inside are removed, never followed.
void platform_remove_on_forced_end(std::u16string_view folder);
// Puts the system's default handling back.
void platform_stop_watching_termination_signals();
bool platform_is_termination_requested();
// A second request came while the first was still waiting.
bool platform_is_termination_insisted();
// Test seam: forgets a request that was noted.
void platform_clear_termination_request();
