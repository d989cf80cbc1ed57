#include "tqos/platform/process_control.h"

#include "tqos/platform/utf8.h"

#include <atomic>
#include <cfenv>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

// Requests noted since the watch began (or was cleared), counted to 2.
static volatile sig_atomic_t termination_requests = 0;

// [SECTION] The folder a forced end removes
//
// Two buffers, so that the handler always finds one whole path: a change
// is written into the one it does not read, then made current.
static char forced_end_folders[2][4096];
static std::atomic<int> current_forced_end_folder { 0 };

void platform_remove_on_forced_end(std::u16string_view folder)
{
    // A folder no name on the system is: none is removed, rather than
    // another one.
    std::string path;
    if (!path_to_native(folder, path))
        path.clear();
    const int next = 1 - current_forced_end_folder.load();
    const bool fits = path.size() < sizeof forced_end_folders[next];
    memcpy(forced_end_folders[next], path.data(), fits ? path.size() : 0);
    forced_end_folders[next][fits ? path.size() : 0] = 0;
    current_forced_end_folder.store(next);
}

// Only system calls a signal handler may make: the entries are read with
// getdents64 into a buffer on the stack, never through the C library's
// directory streams, which allocate. A link is removed as a file.
static bool remove_entry_now(int parent, const char* name, int depth)
{
    if (unlinkat(parent, name, 0) == 0)
        return true;
    constexpr int DEEPEST = 16;
    if (depth >= DEEPEST)
        return false;
    const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    alignas(8) char entries[2048];
    for (;;) {
        const long length = syscall(SYS_getdents64, folder, entries, sizeof entries);
        if (length <= 0)
            break;
        for (long at = 0; at < length;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            const char* entry_name = entry->d_name;
            if (strcmp(entry_name, ".") != 0 && strcmp(entry_name, "..") != 0)
                (void)remove_entry_now(folder, entry_name, depth + 1);
        }
    }
    close(folder);
    return unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

static void remove_forced_end_folder()
{
    const char* folder = forced_end_folders[current_forced_end_folder.load()];
    if (folder[0] == '/')
        (void)remove_entry_now(AT_FDCWD, folder, 0);
}

// [SECTION] Requests to end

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

// Only async-signal-safe work. The run itself ends in the main loop, whose
// closing steps remove what the run made; a third request ends the process
// here, as the default handling would, with its private folder removed
// first.
static void note_termination_request(int signal_number)
{
    if (termination_requests < 2) {
        termination_requests = termination_requests + 1;
        return;
    }
    remove_forced_end_folder();
    restore_default_handling();
    // Delivered as the handler returns, with the default action: the
    // process ends by the signal, as it would have without this handler.
    raise(signal_number);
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
