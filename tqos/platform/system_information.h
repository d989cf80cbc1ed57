#pragma once
#include <cstddef>
#include <cstdint>

// What the operating system tells about the machine, gathered in one call at
// start-up. The system information turns these raw facts into its fields;
// keeping them apart lets tests describe any machine by hand.

struct PLATFORM_SYSTEM_FACTS {
    static constexpr size_t TEXT_SIZE = 65;

    char system_name[TEXT_SIZE] = {}; // "Linux"
    char release[TEXT_SIZE] = {};     // the kernel release, "6.1.0-18-amd64"
    char machine[TEXT_SIZE] = {};     // the processor architecture, "x86_64"
    // Bytes. 0 where the system would not say.
    uint64_t physical_memory = 0;
    uint64_t available_physical_memory = 0;
    uint64_t address_space = 0;        // what this process may map in all
    uint64_t address_space_in_use = 0; // what it has mapped now
    uint32_t processor_count = 0;      // processors online
    uint32_t processor_mhz = 0;        // rated speed; 0 when unknown
};

void platform_read_system_facts(PLATFORM_SYSTEM_FACTS& facts);

// The machine's network host name, null-terminated and cut to fit; false
// (and an empty buffer) when there is none.
bool platform_get_computer_name(char* buffer, size_t size);

// The locale the user reads messages in, as the environment names it
// ("de_DE.UTF-8"): LC_ALL, else LC_MESSAGES, else LANG, the first that is
// set and not empty. Null when none is. The program never installs a C
// library locale; this only guesses the user's language.
const char* platform_get_user_locale();
