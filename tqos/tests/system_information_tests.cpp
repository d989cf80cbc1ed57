/*
 * Checks what the system and language classes report when their input is known. The
 * LINUX_INFORMATION tests fill a PLATFORM_SYSTEM_FACTS through make_facts, pass it to the
 * constructor and compare the getters, so their results do not depend on the machine. One test
 * reads the real machine through get_system_information and can therefore check little more than
 * lower bounds. The LINUX_LANGUAGE tests start from an identifier, a locale name or the
 * environment variables, and end at the name of a language.
 */
#include "tqos/system/system_information.h"
#include "tqos/platform/system_information.h"
#include "tqos/tests/scoped_environment.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// A machine described by hand: what the kernel would report.
static PLATFORM_SYSTEM_FACTS make_facts(const char* release, const char* machine = "x86_64")
{
    // Only the three names are filled in here. A test that checks a memory or processor figure
    // must set that fact itself before it builds the LINUX_INFORMATION.
    PLATFORM_SYSTEM_FACTS facts;
    snprintf(facts.system_name, sizeof facts.system_name, "Linux");
    snprintf(facts.release, sizeof facts.release, "%s", release);
    snprintf(facts.machine, sizeof facts.machine, "%s", machine);
    return facts;
}

TEST(LINUX_INFORMATION, version_comes_from_the_kernel_release)
{
    struct CASE {
        const char* release;
        int32_t major, minor, patch;
        const char16_t* text;
        uint32_t os_version;
    };
    const CASE cases[] = {
        { "6.1.0-18-amd64", 6, 1, 0, u"Version 6.1.0.18", 0x06010012 },
        { "5.15.146.1-microsoft-standard-WSL2", 5, 15, 146, u"Version 5.15.146.1", 0x050F0001 },
        { "6.5.0-rc3", 6, 5, 0, u"Version 6.5.0.0", 0x06050000 }, // "rc3" is no number
        { "4.19", 4, 19, 0, u"Version 4.19.0.0", 0x04130000 },
        { "6.8.0+", 6, 8, 0, u"Version 6.8.0.0", 0x06080000 },
        { "", 0, 0, 0, u"Version 0.0.0.0", 0 },
        { "generic", 0, 0, 0, u"Version 0.0.0.0", 0 },
        // Oversized parts are capped, and none spills into its neighbour in
        // the packed version.
        { "99999999999.300.7-70000", INT32_MAX, 300, 7, u"Version 2147483647.300.7.70000", 0xFF2C1170 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.release);
        const LINUX_INFORMATION information(make_facts(c.release));
        EXPECT_EQ(information.get_major_version(), c.major);
        EXPECT_EQ(information.get_minor_version(), c.minor);
        // The service pack is the third number of the release. The fourth, such as the 18 in
        // "6.1.0-18-amd64", is checked through the text and the packed version.
        EXPECT_EQ(information.get_service_pack(), c.patch);
        STRING text;
        information.get_version_text(text);
        EXPECT_EQ(text.view(), c.text);
        EXPECT_EQ(information.get_os_version(), c.os_version);
        STRING description;
        information.get_os_description(description);
        EXPECT_EQ(description.view(), u"Linux " + std::u16string(c.text));
    }
}

TEST(LINUX_INFORMATION, memory_processors_and_speed)
{
    PLATFORM_SYSTEM_FACTS facts = make_facts("6.1.0");
    facts.physical_memory = uint64_t(8) << 30;
    // Facts are in bytes and the getters answer in whole megabytes, so the extra 12345 bytes
    // vanish and 3072 is left.
    facts.available_physical_memory = (uint64_t(3) << 30) + 12345; // rounds down
    // 2^47 bytes are 2^27 = 134217728 MB. The free figure is this less the space in use, which is
    // 2^30 bytes or 1024 MB.
    facts.address_space = uint64_t(1) << 47;
    facts.address_space_in_use = uint64_t(1) << 30;
    facts.processor_count = 4;
    facts.processor_mhz = 3400;
    const LINUX_INFORMATION information(facts);
    EXPECT_EQ(information.get_physical_memory(), 8192);
    EXPECT_EQ(information.get_free_physical_memory(), 3072);
    EXPECT_EQ(information.get_virtual_memory(), 134217728);
    EXPECT_EQ(information.get_free_virtual_memory(), 134217728 - 1024);
    EXPECT_EQ(information.get_processor_count(), 4);
    EXPECT_EQ(information.get_processor_speed(), 3400);
    EXPECT_EQ(information.get_performance_class(), 4);

    // Facts the system would not give keep the defaults; figures too large
    // for their fields are capped rather than wrapped.
    PLATFORM_SYSTEM_FACTS odd = make_facts("6.1.0");
    // This is about 2^44 MB, more than an int32_t can hold, so INT32_MAX is expected.
    odd.physical_memory = UINT64_MAX;
    odd.address_space = uint64_t(1) << 30;
    // An unsigned subtraction would wrap here and report a huge free space; the expected answer is
    // 0.
    odd.address_space_in_use = uint64_t(2) << 30; // more than the space
    odd.processor_count = 0;
    odd.processor_mhz = 0;
    const LINUX_INFORMATION defaults(odd);
    EXPECT_EQ(defaults.get_physical_memory(), INT32_MAX);
    EXPECT_EQ(defaults.get_free_virtual_memory(), 0);
    EXPECT_EQ(defaults.get_processor_count(), 1);
    EXPECT_EQ(defaults.get_processor_speed(), SYSTEM_INFORMATION::DEFAULT_PROCESSOR_SPEED);
    EXPECT_EQ(defaults.get_build().view(), u"0");
}

TEST(LINUX_INFORMATION, processor_count_never_wraps_to_zero)
{
    // The count is capped at 255. Cutting it to its low byte instead would turn 256 into 0
    // processors and 300 into 44. 255 itself is the largest count that passes unchanged.
    const uint32_t counts[] = { 255, 256, 300, 100000 };
    for (const uint32_t count : counts) {
        SCOPED_TRACE(count);
        PLATFORM_SYSTEM_FACTS facts = make_facts("6.1.0");
        facts.processor_count = count;
        EXPECT_EQ(LINUX_INFORMATION(facts).get_processor_count(), 255);
    }
}

TEST(LINUX_INFORMATION, processor_kind_from_architecture)
{
    struct CASE {
        const char* machine;
        uint8_t kind;
    };
    // Names that match no listed family, the empty one included, give PROCESSOR_OTHER.
    const CASE cases[] = {
        { "x86_64", SYSTEM_INFORMATION::PROCESSOR_X86_64 },
        { "i686", SYSTEM_INFORMATION::PROCESSOR_X86_32 },
        { "ia64", SYSTEM_INFORMATION::PROCESSOR_X86_32 },
        { "ppc64le", SYSTEM_INFORMATION::PROCESSOR_POWERPC },
        { "aarch64", SYSTEM_INFORMATION::PROCESSOR_OTHER },
        { "", SYSTEM_INFORMATION::PROCESSOR_OTHER },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.machine);
        EXPECT_EQ(LINUX_INFORMATION(make_facts("6.1.0", c.machine)).get_processor_kind(), c.kind);
    }
}

TEST(SYSTEM_INFORMATION, performance_class_rules_in_order)
{
    // The rules look at physical memory alone and at the sum with virtual memory. 513 + 1534 is
    // 2047, one short of 2048, which costs class 4; 128 + 383 is 511 and gives class 1, where 128
    // + 384 = 512 gives class 2.
    struct CASE {
        int32_t physical, virtual_memory;
        uint32_t processors;
        int32_t speed;
        uint8_t performance_class;
    };
    // With 257 MB and 512 MB in all, two processors reach class 3 even at 1000 MHz, while one has
    // to run faster than 2900 MHz. At 128 MB, 1000 MHz is just enough for class 1. The last row
    // shows that eight fast processors do not make up for 127 MB.
    const CASE cases[] = {
        { 1024, 2048, 2, 3200, 4 },
        { 1024, 2048, 1, 3200, 3 }, // one processor is never class 4
        { 512, 2048, 2, 3200, 3 },  // class 4 needs more than 512 MB
        { 513, 1534, 2, 3200, 3 },  // and 2048 MB in all
        { 257, 255, 2, 1000, 3 },
        { 257, 255, 1, 2901, 3 },
        { 257, 255, 1, 2900, 2 },
        { 512, 512, 1, 2101, 3 }, // the third rule
        { 511, 513, 1, 2101, 2 },
        { 128, 384, 1, 1651, 2 },
        { 128, 383, 1, 1651, 1 },
        { 128, 0, 1, 1000, 1 },
        { 128, 0, 1, 999, 0 },
        { 127, 4096, 8, 5000, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.physical << " MB, " << c.virtual_memory << " MB, " << c.processors
                                        << " x " << c.speed << " MHz");
        EXPECT_EQ(SYSTEM_INFORMATION::classify_performance(c.physical, c.virtual_memory, c.processors, c.speed),
            c.performance_class);
    }
}

TEST(SYSTEM_INFORMATION, kinds_features_and_names)
{
    struct CASE {
        uint8_t platform;
        const char16_t* name;
    };
    const CASE cases[] = {
        { 1, u"Windows" }, { 2, u"Mac" }, { 3, u"Linux" }, { 0, u"Unknown" }, { 9, u"Unknown" },
    };
    for (const CASE& c : cases) {
        // The cast prints a number; a uint8_t would be streamed as a character.
        SCOPED_TRACE(int(c.platform));
        STRING name;
        SYSTEM_INFORMATION(c.platform).get_platform_name(name);
        EXPECT_EQ(name.view(), c.name);
    }

    const SYSTEM_INFORMATION unknown(0);
    // Kind 13 lies above the first modern kind, yet the unknown system has no feature 0. Code that
    // asks for the kind and code that asks for the feature can get different answers.
    EXPECT_EQ(unknown.get_os_kind(), 13);
    EXPECT_FALSE(unknown.has_feature(0));
    // The text put in beforehand shows that the argument is left alone, not cleared, when there is
    // no description.
    STRING untouched("before");
    unknown.get_os_description(untouched);
    EXPECT_EQ(untouched.view(), u"before");

    // Linux takes every modern path: kind 7 and above, feature 0.
    const LINUX_INFORMATION linux_machine(make_facts("6.1.0"));
    EXPECT_GE(linux_machine.get_os_kind(), SYSTEM_INFORMATION::OS_KIND_FIRST_MODERN);
    EXPECT_TRUE(linux_machine.has_feature(SYSTEM_INFORMATION::FEATURE_MODERN_SYSTEM));
    EXPECT_FALSE(linux_machine.has_feature(1));
}

TEST(SYSTEM_INFORMATION, describes_this_machine)
{
    const SYSTEM_INFORMATION& information = get_system_information();
    // Both calls must return the same object, so a reference to it can be kept and compared.
    EXPECT_EQ(&information, &get_system_information());
    EXPECT_EQ(information.get_platform(), SYSTEM_INFORMATION::PLATFORM_LINUX);
    EXPECT_GT(information.get_physical_memory(), 0);
    EXPECT_GT(information.get_virtual_memory(), 0);
    EXPECT_GE(information.get_processor_count(), 1);
    EXPECT_GT(information.get_major_version(), 0);
    STRING description;
    information.get_os_description(description);
    EXPECT_EQ(description.view().substr(0, 14), u"Linux Version ");

    STRING computer("before");
    // A machine may have no name to give, so both outcomes pass. What is fixed is the contract:
    // true comes with a name, false leaves the argument as it was.
    if (get_computer_name(computer))
        EXPECT_FALSE(computer.is_empty());
    else
        EXPECT_EQ(computer.view(), u"before");
}

TEST(LINUX_LANGUAGE, names_the_language_of_an_identifier)
{
    // The low 10 bits of an identifier are the primary language and the bits above them the
    // sublanguage. 0x0409 splits into 9 and 1, 0x0809 into 9 and 2: the same language, but only
    // the first is named "English (US)".
    struct CASE {
        uint16_t identifier;
        const char16_t* name;
    };
    const CASE cases[] = {
        { 0x0409, u"English (US)" },
        { 0x0809, u"English" },
        { 0x0009, u"English" },
        { 0x0407, u"German" },
        { 0x0413, u"Dutch" },
        { 0x040B, u"English" }, // Finnish has no name of its own
        { 0x0411, u"Japanese" },
        { 0x0804, u"Chinese (Simplified)" },
        { 0x0000, u"English" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.identifier);
        const LINUX_LANGUAGE language(c.identifier);
        STRING name("before");
        language.get_preferred_language_name(name);
        EXPECT_EQ(name.view(), c.name);
        EXPECT_EQ(language.get_primary_language(), c.identifier & 0x3FF);
        EXPECT_EQ(language.get_sublanguage(), c.identifier >> 10);
    }
}

TEST(LINUX_LANGUAGE, identifier_from_locale_names)
{
    struct CASE {
        const char* locale;
        uint16_t identifier;
        const char16_t* name;
    };
    // What follows a dot or an @ does not affect the result. fi_FI keeps its own identifier
    // although its name falls back to English, whereas names that yield no identifier, null among
    // them, give 0.
    const CASE cases[] = {
        { "en_US.UTF-8", 0x0409, u"English (US)" },
        { "en_GB.UTF-8", 0x0809, u"English" },
        { "EN_us", 0x0409, u"English (US)" }, // case does not matter
        { "en", 0x0009, u"English" },
        { "en_ZW.UTF-8", 0x0009, u"English" }, // a country not listed
        { "de_DE.UTF-8", 0x0407, u"German" },
        { "de_AT@euro", 0x0407, u"German" },
        { "nl_NL", 0x0413, u"Dutch" },
        { "fi_FI.UTF-8", 0x040B, u"English" },
        { "ja_JP.eucJP", 0x0411, u"Japanese" },
        { "nb_NO.UTF-8", 0x0414, u"Norwegian" },
        { "pt_BR.UTF-8", 0x0416, u"Portuguese" },
        { "sv", 0x001D, u"Swedish" },
        { "eo.UTF-8", 0, u"English" }, // a language without an identifier
        { "ende_DE", 0, u"English" },  // a code must match whole
        { "C.UTF-8", 0, u"English" },
        { "POSIX", 0, u"English" },
        { "", 0, u"English" },
        { nullptr, 0, u"English" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.locale ? c.locale : "(null)");
        EXPECT_EQ(LINUX_LANGUAGE::language_identifier_from_locale(c.locale), c.identifier);
        STRING name;
        LINUX_LANGUAGE(LINUX_LANGUAGE::language_identifier_from_locale(c.locale)).get_preferred_language_name(name);
        EXPECT_EQ(name.view(), c.name);
    }
}

TEST(LINUX_LANGUAGE, locale_variables_in_their_order_of_precedence)
{
    struct CASE {
        const char* all;
        const char* messages;
        const char* lang;
        const char16_t* name;
    };
    const CASE cases[] = {
        { "de_DE.UTF-8", "fr_FR.UTF-8", "nl_NL.UTF-8", u"German" },
        { nullptr, "fr_FR.UTF-8", "nl_NL.UTF-8", u"French" },
        { "", "", "nl_NL.UTF-8", u"Dutch" }, // empty counts as unset
        { nullptr, nullptr, "ja_JP.UTF-8", u"Japanese" },
        { nullptr, nullptr, nullptr, u"English" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
                                        << (c.lang ? c.lang : "-"));
        // The variables must be set before the LINUX_LANGUAGE below is built and stay set until
        // its name is read. Named objects live to the end of the row; unnamed ones would be gone
        // at their own semicolon.
        const SCOPED_VARIABLE all("LC_ALL", c.all);
        const SCOPED_VARIABLE messages("LC_MESSAGES", c.messages);
        const SCOPED_VARIABLE lang("LANG", c.lang);
        STRING name;
        LINUX_LANGUAGE().get_preferred_language_name(name);
        EXPECT_EQ(name.view(), c.name);
    }
}
