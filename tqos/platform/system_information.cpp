#include "tqos/platform/system_information.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

// Copies a text into a fixed field, cutting it to fit.
static void copy_text(char (&field)[PLATFORM_SYSTEM_FACTS::TEXT_SIZE], const char* text)
{
    snprintf(field, sizeof field, "%s", text);
}

// The digits at `text` as a number, ignoring anything after them; 0 when
// there are none. Written out because strtoul and strtod follow the C
// library's locale, which this program never relies on.
static uint64_t read_leading_number(const char* text)
{
    uint64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (value > (UINT64_MAX - 9) / 10)
            return UINT64_MAX;
        value = value * 10 + uint64_t(*text - '0');
    }
    return value;
}

static const char* skip_blanks(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

// Calls `found` with the rest of the first line of a /proc or /sys file
// that starts with `key` (after the key and any blanks and colon). Lines
// longer than the buffer come in pieces; only the first piece of a line is
// looked at, so a key can never be matched in the middle of a long line.
template <typename FOUND>
static bool find_keyed_line(const char* path, const char* key, FOUND found)
{
    FILE* file = fopen(path, "re");
    if (!file)
        return false;
    char line[512];
    bool at_line_start = true;
    bool result = false;
    const size_t key_length = strlen(key);
    while (fgets(line, sizeof line, file)) {
        const bool starts_line = at_line_start;
        at_line_start = strchr(line, '\n') != nullptr;
        if (!starts_line || strncmp(line, key, key_length) != 0)
            continue;
        const char* rest = skip_blanks(line + key_length);
        if (*rest == ':')
            rest = skip_blanks(rest + 1);
        found(rest);
        result = true;
        break;
    }
    fclose(file);
    return result;
}

static uint64_t read_kilobytes_entry(const char* path, const char* key)
{
    uint64_t kilobytes = 0;
    find_keyed_line(path, key, [&](const char* value) { kilobytes = read_leading_number(value); });
    return kilobytes > UINT64_MAX / 1024 ? UINT64_MAX : kilobytes * 1024;
}

static void read_memory(PLATFORM_SYSTEM_FACTS& facts)
{
    const int64_t page_size = sysconf(_SC_PAGESIZE);
    const int64_t pages = sysconf(_SC_PHYS_PAGES);
    if (page_size > 0 && pages > 0)
        facts.physical_memory = uint64_t(pages) * uint64_t(page_size);

    // MemAvailable counts the caches the kernel would give up; free pages
    // alone understate what a program can have.
    facts.available_physical_memory = read_kilobytes_entry("/proc/meminfo", "MemAvailable");
    if (facts.available_physical_memory == 0) {
        const int64_t free_pages = sysconf(_SC_AVPHYS_PAGES);
        if (page_size > 0 && free_pages > 0)
            facts.available_physical_memory = uint64_t(free_pages) * uint64_t(page_size);
    }

    // Without a limit a process may map its whole user address space: 128
    // TiB on the usual 64-bit layouts, 3 GiB on 32-bit ones.
    rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        facts.address_space = uint64_t(limit.rlim_cur);
    else
        facts.address_space = sizeof(void*) >= 8 ? uint64_t(1) << 47 : uint64_t(3) << 30;
    facts.address_space_in_use = read_kilobytes_entry("/proc/self/status", "VmSize");
}

static uint32_t to_mhz(uint64_t value)
{
    return value > UINT32_MAX ? UINT32_MAX : uint32_t(value);
}

// The rated (highest) frequency when the kernel publishes it, else the speed
// the first processor runs at now.
static uint32_t read_processor_mhz()
{
    uint64_t kilohertz = 0;
    if (FILE* file = fopen("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "re")) {
        char text[32] = {};
        if (fgets(text, sizeof text, file))
            kilohertz = read_leading_number(skip_blanks(text));
        fclose(file);
    }
    if (kilohertz >= 1000)
        return to_mhz(kilohertz / 1000);
    uint64_t megahertz = 0;
    find_keyed_line("/proc/cpuinfo", "cpu MHz", [&](const char* value) { megahertz = read_leading_number(value); });
    return to_mhz(megahertz);
}

void platform_read_system_facts(PLATFORM_SYSTEM_FACTS& facts)
{
    facts = PLATFORM_SYSTEM_FACTS();
    utsname names {};
    if (uname(&names) == 0) {
        copy_text(facts.system_name, names.sysname);
        copy_text(facts.release, names.release);
        copy_text(facts.machine, names.machine);
    }
    read_memory(facts);
    const int64_t processors = sysconf(_SC_NPROCESSORS_ONLN);
    if (processors > 0)
        facts.processor_count = processors > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(processors);
    facts.processor_mhz = read_processor_mhz();
}

bool platform_get_computer_name(char* buffer, size_t size)
{
    if (!buffer || size == 0)
        return false;
    buffer[0] = 0;
    char name[256] = {};
    // gethostname may leave a cut name unterminated; the buffer is one
    // longer than it is told.
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == 0)
        return false;
    snprintf(buffer, size, "%s", name);
    return true;
}

const char* platform_get_user_locale()
{
    static const char* const variables[] = { "LC_ALL", "LC_MESSAGES", "LANG" };
    for (const char* variable : variables) {
        const char* value = getenv(variable);
        if (value && *value)
            return value;
    }
    return nullptr;
}
