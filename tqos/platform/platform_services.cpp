// The single-instance lock and the link opener; the clipboard is in
// clipboard.cpp, beside SDL.
#include "tqos/platform/platform_services.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// [SECTION] Single running instance

static int instance_descriptor = -1;

// "first/second" into the buffer; false when it does not fit.
static bool print_path(char* buffer, size_t size, const char* first, const char* second)
{
    const int length = snprintf(buffer, size, "%s/%s", first, second);
    return length > 0 && size_t(length) < size;
}

static bool is_directory(const char* path)
{
    struct stat status {};
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// A folder of this user alone: not a link, owned by us, closed to others.
static bool is_private_folder(const char* path)
{
    struct stat status {};
    return lstat(path, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid()
        && (status.st_mode & 077) == 0;
}

// The folder of the lock file. It must be the same for every run of this
// user, or a second copy would lock a file of its own: so not the run's
// private temporary folder, which is new each run, but $XDG_RUNTIME_DIR, or
// else a folder of this user's own under $TMPDIR (or /tmp).
static bool find_runtime_folder(char* buffer, size_t size)
{
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && is_directory(runtime)) {
        const int length = snprintf(buffer, size, "%s", runtime);
        return length > 0 && size_t(length) < size;
    }
    const char* temporary = getenv("TMPDIR");
    if (!temporary || temporary[0] != '/')
        temporary = "/tmp";
    char name[32];
    snprintf(name, sizeof name, "corvane-%u", unsigned(geteuid()));
    if (!print_path(buffer, size, temporary, name))
        return false;
    if (mkdir(buffer, 0700) != 0 && errno != EEXIST)
        return false;
    // A folder someone else made, or one others can write to, could hold a
    // planted file or link: no lock is better than a lock in the wrong
    // hands.
    return is_private_folder(buffer);
}

static bool is_plain_file_name(const char* name)
{
    return name[0] != 0 && strchr(name, '/') == nullptr && strcmp(name, ".") != 0 && strcmp(name, "..") != 0;
}

INSTANCE_LOCK platform_lock_instance(const char* file_name)
{
    if (!file_name || !is_plain_file_name(file_name))
        return INSTANCE_LOCK::UNAVAILABLE;
    char folder[PATH_MAX];
    char path[PATH_MAX];
    if (!find_runtime_folder(folder, sizeof folder) || !print_path(path, sizeof path, folder, file_name))
        return INSTANCE_LOCK::UNAVAILABLE;

    const int descriptor = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return INSTANCE_LOCK::UNAVAILABLE;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(descriptor);
        return error == EWOULDBLOCK ? INSTANCE_LOCK::HELD_ELSEWHERE : INSTANCE_LOCK::UNAVAILABLE;
    }
    platform_release_instance_lock();
    instance_descriptor = descriptor;
    return INSTANCE_LOCK::TAKEN;
}

void platform_release_instance_lock()
{
    if (instance_descriptor < 0)
        return;
    close(instance_descriptor); // closing the last descriptor drops the lock
    instance_descriptor = -1;
}

// [SECTION] Web links

static constexpr const char* DEFAULT_OPENER = "xdg-open";
static char opener_program[PATH_MAX] = "xdg-open";

void platform_set_link_opener(const char* program)
{
    snprintf(opener_program, sizeof opener_program, "%s", program ? program : DEFAULT_OPENER);
}

// ASCII only, whatever the C library's locale says.
static bool starts_with_ignoring_case(const char* text, const char* prefix)
{
    for (; *prefix; ++text, ++prefix) {
        char character = *text;
        if (character >= 'A' && character <= 'Z')
            character = char(character - 'A' + 'a');
        if (character != *prefix)
            return false;
    }
    return true;
}

static bool is_web_address(const char* address)
{
    size_t scheme_length = 0;
    if (starts_with_ignoring_case(address, "http://"))
        scheme_length = 7;
    else if (starts_with_ignoring_case(address, "https://"))
        scheme_length = 8;
    if (scheme_length == 0 || address[scheme_length] == 0)
        return false;
    for (const char* cursor = address; *cursor; ++cursor) {
        const uint8_t byte = uint8_t(*cursor);
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

static bool is_executable_file(const char* path)
{
    struct stat status {};
    return stat(path, &status) == 0 && S_ISREG(status.st_mode) && access(path, X_OK) == 0;
}

// The program's path: as given when it names a folder, else the first
// executable of that name on PATH. Empty PATH entries (the current folder)
// are skipped: a link must not run whatever lies where the program was
// started.
static bool find_program(const char* program, char* path, size_t size)
{
    if (strchr(program, '/')) {
        const int length = snprintf(path, size, "%s", program);
        return length > 0 && size_t(length) < size && is_executable_file(path);
    }
    const char* search = getenv("PATH");
    if (!search || !*search)
        search = "/usr/local/bin:/usr/bin:/bin";
    while (*search) {
        const char* end = strchr(search, ':');
        const size_t length = end ? size_t(end - search) : strlen(search);
        char folder[PATH_MAX];
        if (length > 0 && length < sizeof folder) {
            memcpy(folder, search, length);
            folder[length] = 0;
            if (print_path(path, size, folder, program) && is_executable_file(path))
                return true;
        }
        if (!end)
            break;
        search = end + 1;
    }
    return false;
}

// In the opener's own process, between fork and exec: only calls that are
// safe there. Anything this program set up for itself is put back: blocked
// and ignored signals, and descriptors beyond the standard three (the
// single-instance lock above all).
[[noreturn]] static void run_opener(const char* program, char* const* arguments, int report)
{
    setsid();
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    for (int signal_number = 1; signal_number < NSIG; ++signal_number)
        sigaction(signal_number, &default_action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    execve(program, arguments, environ);
    const int error = errno;
    if (write(report, &error, sizeof error) < 0) { }
    _exit(127);
}

bool platform_open_web_address(const char* address)
{
    if (!address || !is_web_address(address))
        return false;
    char program[PATH_MAX];
    if (!find_program(opener_program, program, sizeof program))
        return false;
    char* const arguments[] = { program, const_cast<char*>(address), nullptr };

    // The opener is started by a short-lived middle process, so it belongs
    // to no one here and is reaped by the system, and this program never
    // waits for a browser. A pipe closed on exec tells whether the exec
    // worked: it reaches its end with nothing in it once the opener runs.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t middle = fork();
    if (middle < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (middle == 0) {
        close(report[0]);
        const pid_t opener = fork();
        if (opener == 0)
            run_opener(program, arguments, report[1]);
        if (opener < 0) {
            const int error = errno;
            if (write(report[1], &error, sizeof error) < 0) { }
        }
        _exit(0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) { }
    int error = 0;
    ssize_t received;
    do
        received = read(report[0], &error, sizeof error);
    while (received < 0 && errno == EINTR);
    close(report[0]);
    return received == 0;
}
