/*
 * Reads the machine's facts and the user's locale once and keeps each as a shared object for the
 * rest of the program. On the first call get_system_information has the platform layer fill a
 * facts record; the LINUX_INFORMATION constructor then parses the kernel release, scales memory to
 * megabytes and rates the machine last, from the fields it has just set. The language half goes
 * from locale string to numeric identifier to an English language name. Both language getters
 * answer one object, so what is changed through one shows through the other.
 */
#include "tqos/system/system_information.h"

#include "tqos/platform/system_information.h"
#include "tqos/platform/utf8.h"

#include <cstring>
#include <string>

// [SECTION] SYSTEM_INFORMATION

SYSTEM_INFORMATION::SYSTEM_INFORMATION(uint8_t platform) : platform(platform) { }

SYSTEM_INFORMATION::~SYSTEM_INFORMATION() = default;

int8_t SYSTEM_INFORMATION::get_os_kind() const
{
    return OS_KIND_UNNAMED;
}

uint32_t SYSTEM_INFORMATION::get_os_version() const
{
    return 0;
}

bool SYSTEM_INFORMATION::has_feature(uint8_t) const
{
    return false;
}

void SYSTEM_INFORMATION::get_os_description(STRING&) const { }

void SYSTEM_INFORMATION::get_platform_name(STRING& out) const
{
    switch (platform) {
    case PLATFORM_WINDOWS: out = "Windows"; return;
    case PLATFORM_MAC: out = "Mac"; return;
    case PLATFORM_LINUX: out = "Linux"; return;
    }
    out = "Unknown";
}

void SYSTEM_INFORMATION::get_version_text(STRING& out) const
{
    out.format_wide(u"Version %ld.%ld.%ld.%ls", major_version, minor_version, service_pack, build.get_chars());
}

uint8_t SYSTEM_INFORMATION::classify_performance(int32_t physical, int32_t virtual_memory, uint32_t processors,
    int32_t speed)
{
    // The sum is compared unsigned and must not wrap.
    const uint64_t total = uint64_t(uint32_t(physical)) + uint64_t(uint32_t(virtual_memory));
    const bool several = processors >= 2;
    // The rules run from strongest to weakest and the first that holds answers, so their order
    // matters. With 1024 MB physical, 1024 MB virtual, two processors and 3200 MHz the total is
    // 2048 and the class is 4.
    if (physical > 512 && total >= 2048 && several && speed > 3100)
        return 4;
    // Several processors make up for speed here, so a machine whose speed stayed at the default
    // 500 can still reach 3.
    if (physical > 256 && total >= 512 && (several || speed > 2900))
        return 3;
    // Adds only single processors above 2100 and up to 2900 MHz, as the rule before has taken the
    // others: 512 MB of each memory at 2400 MHz totals 1024 and gives 3.
    if (physical >= 512 && total >= 1024 && (several || speed > 2100))
        return 3;
    if (physical >= 128 && total >= 512 && speed > 1650)
        return 2;
    if (physical >= 128 && speed >= 1000)
        return 1;
    return 0;
}

// [SECTION] LINUX_INFORMATION

static int32_t megabytes(uint64_t bytes)
{
    // Rounds down to whole megabytes, so 1,048,575 bytes give 0. The shifted value can still
    // exceed 31 bits and is capped, not cut.
    const uint64_t value = bytes >> 20;
    return value > uint64_t(INT32_MAX) ? INT32_MAX : int32_t(value);
}

static uint8_t processor_kind_of(const char* machine)
{
    struct KIND {
        const char* prefix;
        uint8_t kind;
    };
    static const KIND kinds[] = {
        { "x86_64", SYSTEM_INFORMATION::PROCESSOR_X86_64 },
        { "amd64", SYSTEM_INFORMATION::PROCESSOR_X86_64 },
        { "i386", SYSTEM_INFORMATION::PROCESSOR_X86_32 },
        { "i486", SYSTEM_INFORMATION::PROCESSOR_X86_32 },
        { "i586", SYSTEM_INFORMATION::PROCESSOR_X86_32 },
        { "i686", SYSTEM_INFORMATION::PROCESSOR_X86_32 },
        { "ia64", SYSTEM_INFORMATION::PROCESSOR_X86_32 },
        { "ppc", SYSTEM_INFORMATION::PROCESSOR_POWERPC },
        { "powerpc", SYSTEM_INFORMATION::PROCESSOR_POWERPC },
    };
    // Only the start has to match, so "ppc64le" counts as PowerPC. No prefix begins another, so
    // the order of the table does not matter.
    for (const KIND& entry : kinds) {
        if (strncmp(machine, entry.prefix, strlen(entry.prefix)) == 0)
            return entry.kind;
    }
    return SYSTEM_INFORMATION::PROCESSOR_OTHER;
}

// The first four numbers of a kernel release, each followed by a dot, a
// dash or the end; reading stops at the first field that is not a number
// ("6.5.0-rc3" gives 6, 5, 0). Answers how many were read.
static int32_t read_release_numbers(const char* release, int32_t (&numbers)[4])
{
    // Slots past the count are left untouched, so the caller must fill the array beforehand.
    int32_t count = 0;
    const char* cursor = release;
    while (count < 4 && *cursor >= '0' && *cursor <= '9') {
        int64_t value = 0;
        for (; *cursor >= '0' && *cursor <= '9'; ++cursor) {
            // Growth stops once the value passes INT32_MAX, so a digit run of any length is
            // consumed without overflowing 64 bits.
            if (value <= INT32_MAX)
                value = value * 10 + (*cursor - '0');
        }
        numbers[count++] = value > INT32_MAX ? INT32_MAX : int32_t(value);
        // A number ended by another character is kept but is the last: "6.5.0rc1" gives 6, 5, 0.
        if (*cursor != '.' && *cursor != '-')
            break;
        ++cursor;
    }
    return count;
}

LINUX_INFORMATION::LINUX_INFORMATION(const PLATFORM_SYSTEM_FACTS& facts) : SYSTEM_INFORMATION(PLATFORM_LINUX)
{
    // The length is bounded by the field's size, so a name that fills it without a terminator is
    // not read past its end.
    system_name.assign_c_string(facts.system_name, int32_t(strnlen(facts.system_name, sizeof facts.system_name)));

    // The zeros stand for numbers the release lacks: "6.5.0-rc3" leaves the build at "0".
    int32_t numbers[4] = { 0, 0, 0, 0 };
    read_release_numbers(facts.release, numbers);
    major_version = numbers[0];
    minor_version = numbers[1];
    service_pack = numbers[2];
    build.assign_number_text(numbers[3]);

    physical_memory = megabytes(facts.physical_memory);
    free_physical_memory = megabytes(facts.available_physical_memory);
    virtual_memory = megabytes(facts.address_space);
    // Usage at or above the address space gives 0 free; the unsigned subtraction would otherwise
    // wrap to a huge figure.
    const uint64_t in_use = facts.address_space_in_use;
    free_virtual_memory = megabytes(in_use < facts.address_space ? facts.address_space - in_use : 0);

    processor_kind = processor_kind_of(facts.machine);
    // A count is kept in a byte; a machine with 256 processors or more must
    // not come out as having none.
    if (facts.processor_count > 0)
        processor_count = facts.processor_count > 255 ? 255 : uint8_t(facts.processor_count);
    if (facts.processor_mhz > 0)
        processor_speed = facts.processor_mhz > uint32_t(INT32_MAX) ? INT32_MAX : int32_t(facts.processor_mhz);

    // Has to come last, as it reads the memory, count and speed fields set above.
    performance_class = classify_performance(physical_memory, virtual_memory, processor_count, processor_speed);
}

LINUX_INFORMATION::~LINUX_INFORMATION() = default;

uint32_t LINUX_INFORMATION::get_os_version() const
{
    // Release 6.1.0 with build 18 gives 0x06010012; the patch level is not part of it. The casts
    // come before the shifts so that a major of 128 or more does not shift into a sign bit.
    return (uint32_t(major_version & 0xFF) << 24) | (uint32_t(minor_version & 0xFF) << 16)
        | (uint32_t(build.to_long()) & 0xFFFF);
}

bool LINUX_INFORMATION::has_feature(uint8_t feature) const
{
    return feature == FEATURE_MODERN_SYSTEM && get_os_kind() >= OS_KIND_FIRST_MODERN;
}

void LINUX_INFORMATION::get_os_description(STRING& out) const
{
    STRING name = system_name;
    if (name.is_empty())
        get_platform_name(name);
    STRING version;
    get_version_text(version);
    out.format_wide(u"%ls %ls", name.get_chars(), version.get_chars());
}

// [SECTION] LINUX_LANGUAGE

struct LANGUAGE_CODE {
    const char* code;
    // Goes into the low 10 bits of the identifier, so it must stay below 0x400.
    uint16_t primary;
};

// The languages with a name of their own, and Finnish, which has an
// identifier but no name and so is called English like every other.
static const LANGUAGE_CODE language_codes[] = {
    { "zh", 0x04 }, { "cs", 0x05 }, { "da", 0x06 }, { "de", 0x07 }, { "en", 0x09 }, { "es", 0x0A },
    { "fi", 0x0B }, { "fr", 0x0C }, { "it", 0x10 }, { "ja", 0x11 }, { "ko", 0x12 }, { "nl", 0x13 },
    { "nb", 0x14 }, { "nn", 0x14 }, { "no", 0x14 }, { "pl", 0x15 }, { "pt", 0x16 }, { "ru", 0x19 },
    { "sv", 0x1D },
};

struct ENGLISH_COUNTRY {
    const char* code;
    uint16_t sublanguage;
};

static const ENGLISH_COUNTRY english_countries[] = {
    { "US", 1 }, { "GB", 2 }, { "AU", 3 }, { "CA", 4 }, { "NZ", 5 }, { "IE", 6 }, { "ZA", 7 }, { "IN", 16 },
};

static constexpr uint16_t PRIMARY_ENGLISH = 0x09;

// Leaves everything outside A to Z alone, whatever C locale is set, which tolower would not
// promise.
static char ascii_lower(char character)
{
    return character >= 'A' && character <= 'Z' ? char(character - 'A' + 'a') : character;
}

// Whether the `length` characters at `text` are `code`, ignoring ASCII case.
static bool is_code(const char* text, size_t length, const char* code)
{
    // Equal lengths are required first, so "eng" does not match "en" and the loop stays inside
    // both texts.
    if (strlen(code) != length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (ascii_lower(text[i]) != ascii_lower(code[i]))
            return false;
    }
    return true;
}

uint16_t LINUX_LANGUAGE::language_identifier_from_locale(const char* locale)
{
    if (!locale)
        return 0;
    // language[_COUNTRY][.codeset][@modifier]
    const size_t language_length = strcspn(locale, "_.@");
    uint16_t primary = 0;
    for (const LANGUAGE_CODE& entry : language_codes) {
        if (is_code(locale, language_length, entry.code)) {
            primary = entry.primary;
            break;
        }
    }
    if (primary == 0)
        return 0;
    // Without a country the sublanguage stays 0: "de.UTF-8" gives 0x0007.
    if (locale[language_length] != '_')
        return primary;
    const char* country = locale + language_length + 1;
    const size_t country_length = strcspn(country, ".@");
    // Other languages do not tell countries apart: "de_AT" and "de_DE" both give 0x0407.
    uint16_t sublanguage = 1;
    if (primary == PRIMARY_ENGLISH) {
        // Cleared so that an unlisted country is not taken for the US: "en_SG" gives 0x0009.
        sublanguage = 0;
        for (const ENGLISH_COUNTRY& entry : english_countries) {
            if (is_code(country, country_length, entry.code)) {
                sublanguage = entry.sublanguage;
                break;
            }
        }
    }
    return uint16_t(sublanguage << 10 | primary);
}

LINUX_LANGUAGE::LINUX_LANGUAGE() : LINUX_LANGUAGE(language_identifier_from_locale(platform_get_user_locale())) { }

// Splits the identifier the way language_identifier_from_locale packs it: 0x0409 gives primary
// 0x09 and sublanguage 1.
LINUX_LANGUAGE::LINUX_LANGUAGE(uint16_t language_identifier)
    : language_identifier(language_identifier)
    , primary_language(language_identifier & 0x3FF)
    , sublanguage(language_identifier >> 10)
{
}

LINUX_LANGUAGE::~LINUX_LANGUAGE() = default;

void LINUX_LANGUAGE::get_preferred_language_name(STRING& out) const
{
    switch (primary_language) {
    case 0x04: out = "Chinese (Simplified)"; return;
    case 0x05: out = "Czech"; return;
    case 0x06: out = "Danish"; return;
    case 0x07: out = "German"; return;
    // Plain "en" has sublanguage 0 and so is "English", not the US form.
    case 0x09: out = sublanguage == 1 ? "English (US)" : "English"; return;
    case 0x0A: out = "Spanish"; return;
    case 0x0C: out = "French"; return;
    case 0x10: out = "Italian"; return;
    case 0x11: out = "Japanese"; return;
    case 0x12: out = "Korean"; return;
    case 0x13: out = "Dutch"; return;
    case 0x14: out = "Norwegian"; return;
    case 0x15: out = "Polish"; return;
    case 0x16: out = "Portuguese"; return;
    case 0x19: out = "Russian"; return;
    case 0x1D: out = "Swedish"; return;
    }
    out = "English";
}

// [SECTION] Globals

const SYSTEM_INFORMATION& get_system_information()
{
    // The lambda runs once, on the first call, and C++ makes other threads wait for it. The facts
    // must be read before the constructor uses them.
    static const LINUX_INFORMATION information = [] {
        PLATFORM_SYSTEM_FACTS facts;
        platform_read_system_facts(facts);
        return LINUX_INFORMATION(facts);
    }();
    return information;
}

// One object is both the keyboard language and the language system, as the
// user's language decides which installed language is preferred.
static LINUX_LANGUAGE& user_language()
{
    // The locale is read at the first call of either getter; later changes to the environment have
    // no effect. Not const, because get_system_language hands out a mutable reference.
    static LINUX_LANGUAGE language;
    return language;
}

const LINUX_LANGUAGE& get_keyboard_language()
{
    return user_language();
}

SYSTEM_LANGUAGE& get_system_language()
{
    return user_language();
}

bool get_computer_name(STRING& out)
{
    char name[256];
    if (!platform_get_computer_name(name, sizeof name))
        return false;
    // The length passed on counts UTF-16 units, which can differ from the bytes in the name.
    const std::u16string text = utf8_to_utf16(name);
    out.assign(text.data(), int32_t(text.size()));
    return true;
}
