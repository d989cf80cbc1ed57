#pragma once
#include "tqos/text/string.h"
#include "tqos/text/system_language.h"

#include <cstdint>

struct PLATFORM_SYSTEM_FACTS;

// The machine the program runs on and the language its user works in. Both
// are described once, at first use, and never change afterwards; the memory
// figures are those of that moment.
//
// Other parts choose behaviour by the operating-system kind, compared by
// number: below 7 the old systems without the modern calls, 7 and above
// every current system (and every system without a name of its own), above
// 5 the systems with extra mouse buttons. This program runs on Linux, which
// answers kind 13, so all the modern paths are taken.

class SYSTEM_INFORMATION {
public:
    // Platforms, named by get_platform_name.
    static constexpr uint8_t PLATFORM_WINDOWS = 1;
    static constexpr uint8_t PLATFORM_MAC = 2;
    static constexpr uint8_t PLATFORM_LINUX = 3;

    static constexpr uint8_t PROCESSOR_OTHER = 0;
    static constexpr uint8_t PROCESSOR_X86_64 = 1;
    static constexpr uint8_t PROCESSOR_X86_32 = 2; // also Itanium
    static constexpr uint8_t PROCESSOR_POWERPC = 3;

    static constexpr int8_t OS_KIND_FIRST_MODERN = 7;
    // A system the kind table has no name for.
    static constexpr int8_t OS_KIND_UNNAMED = 13;

    // has_feature: the system is of kind 7 or above.
    static constexpr uint8_t FEATURE_MODERN_SYSTEM = 0;

    static constexpr int32_t DEFAULT_PROCESSOR_SPEED = 500;

    explicit SYSTEM_INFORMATION(uint8_t platform);
    virtual ~SYSTEM_INFORMATION();

    // Answers of a system the program knows nothing about: kind 13, version
    // 0, no feature, no description.
    virtual int8_t get_os_kind() const;
    virtual uint32_t get_os_version() const;
    virtual bool has_feature(uint8_t feature) const;
    // Leaves `out` alone in the base.
    virtual void get_os_description(STRING& out) const;

    // "Windows", "Mac", "Linux"; "Unknown" for any other platform.
    void get_platform_name(STRING& out) const;
    // "Version 6.1.0.18": major, minor, service pack (or patch level) and
    // build.
    void get_version_text(STRING& out) const;

    uint8_t get_platform() const { return platform; }
    // 0 (weakest) to 4.
    uint8_t get_performance_class() const { return performance_class; }
    int32_t get_major_version() const { return major_version; }
    int32_t get_minor_version() const { return minor_version; }
    int32_t get_service_pack() const { return service_pack; }
    const STRING& get_build() const { return build; }
    // Megabytes.
    int32_t get_physical_memory() const { return physical_memory; }
    int32_t get_virtual_memory() const { return virtual_memory; }
    int32_t get_free_physical_memory() const { return free_physical_memory; }
    int32_t get_free_virtual_memory() const { return free_virtual_memory; }
    uint8_t get_processor_kind() const { return processor_kind; }
    uint8_t get_processor_count() const { return processor_count; }
    // MHz.
    int32_t get_processor_speed() const { return processor_speed; }

    // The coarse class of a machine with `physical` and `virtual_memory`
    // megabytes, `processors` processors and `speed` MHz: the first rule
    // that holds wins, 4 for a strong machine down to 0.
    static uint8_t classify_performance(int32_t physical, int32_t virtual_memory, uint32_t processors, int32_t speed);

protected:
    uint8_t platform;
    uint8_t performance_class = 0;
    int32_t major_version = 0;
    int32_t minor_version = 0;
    int32_t service_pack = 0;
    STRING build = "0";
    int32_t physical_memory = 0;
    int32_t virtual_memory = 0;
    int32_t free_physical_memory = 0;
    int32_t free_virtual_memory = 0;
    uint8_t processor_kind = PROCESSOR_OTHER;
    uint8_t processor_count = 1;
    int32_t processor_speed = DEFAULT_PROCESSOR_SPEED;
};

// The system information of a Linux machine. The kernel release gives the
// version: "6.1.0-18-amd64" is major 6, minor 1, patch level 0 (in the
// service-pack field) and build 18, the first four numbers separated by
// dots or dashes. A fact the system would not give leaves its default.
class LINUX_INFORMATION : public SYSTEM_INFORMATION {
public:
    explicit LINUX_INFORMATION(const PLATFORM_SYSTEM_FACTS& facts);
    ~LINUX_INFORMATION() override;

    int8_t get_os_kind() const override { return OS_KIND_UNNAMED; }
    // Major in the top byte, minor in the next, the build number's low 16
    // bits below; each is cut to its bits so one never spills into another.
    uint32_t get_os_version() const override;
    bool has_feature(uint8_t feature) const override;
    // "Linux Version 6.1.0.18".
    void get_os_description(STRING& out) const override;

private:
    STRING system_name;
};

// The language of the user, in the identifiers the rest of the system
// expects of a keyboard layout: the primary language in the low 10 bits
// (0x11 Japanese, which turns on input-method composition), the
// sublanguage above. Linux has no per-thread keyboard layout to ask, so the
// locale environment stands for it.
class LINUX_LANGUAGE : public SYSTEM_LANGUAGE {
public:
    static constexpr uint16_t PRIMARY_JAPANESE = 0x11;

    // From the user's locale environment.
    LINUX_LANGUAGE();
    explicit LINUX_LANGUAGE(uint16_t language_identifier);

    // "de_DE.UTF-8" gives 0x0407, "en_GB" 0x0809. Only the languages the
    // program can name have an identifier; any other language, "C",
    // "POSIX", an empty or a null locale give 0. English keeps its country
    // (US 1, GB 2, ...; 0 without one or for a country not listed); another
    // language with a country gets sublanguage 1, without one 0.
    static uint16_t language_identifier_from_locale(const char* locale);

    ~LINUX_LANGUAGE() override;

    // The plain, untranslated name of the language: "German", "English
    // (US)" for American English, "English" for every other English and
    // for every language not in the table. The language system compares it
    // with the names of its language files.
    void get_preferred_language_name(STRING& out) const override;

    uint16_t get_language_identifier() const { return language_identifier; }
    uint16_t get_primary_language() const { return primary_language; }
    uint16_t get_sublanguage() const { return sublanguage; }

private:
    uint16_t language_identifier;
    uint16_t primary_language;
    uint16_t sublanguage;
};

const SYSTEM_INFORMATION& get_system_information();
// The user's language as the window platform needs it (primary language):
// the same object get_system_language answers.
const LINUX_LANGUAGE& get_keyboard_language();

// The machine's name on the network; false (and `out` unchanged) when the
// system has none.
bool get_computer_name(STRING& out);
