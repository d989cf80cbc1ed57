/*
 * Checks a version number in three respects: its text for display, its comparison by inequality,
 * and its nine-byte stream form. The stream tests write and read through an in-memory stream that
 * can swap byte order and can stop early, so both byte orders and cut-off data are covered.
 */
#include "tqos/system/version.h"
#include "tqos/tests/test_support.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <vector>

using BYTES = std::vector<uint8_t>;
using STAGE = VERSION::STAGE_DISPLAY;
using MINOR = VERSION::MINOR_DISPLAY;

// A revision of 0 is left out, so 3.1.0 shows as "3.1a7". A shifted minor shows 2 as 4, turning
// 1.2.3 into "1.4.3". An unknown stage such as 7 gets a blank for its letter, and an unknown kind
// such as 9 adds no word. The build 4000000000 is above the signed 32-bit maximum, so it must be
// printed unsigned.
TEST(VERSION, text_forms)
{
    struct CASE {
        VERSION version;
        STAGE stage;
        MINOR minor;
        const char16_t* text;
    };
    const VERSION release(2, 0, 0, VERSION::STAGE_RELEASE, 700, VERSION::KIND_FULL);
    const VERSION beta(1, 2, 3, VERSION::STAGE_BETA, 45, VERSION::KIND_TEST);
    const CASE cases[] = {
        { release, STAGE::UNLESS_RELEASE, MINOR::PLAIN, u"2.0" },
        { release, STAGE::ALWAYS, MINOR::PLAIN, u"2.0 700" }, // a release has a blank for a letter
        { beta, STAGE::UNLESS_RELEASE, MINOR::PLAIN, u"1.2.3b45 Test" },
        { beta, STAGE::UNLESS_RELEASE, MINOR::SHIFTED, u"1.4.3b45 Test" },
        { VERSION(), STAGE::UNLESS_RELEASE, MINOR::PLAIN, u"0.0d0 Test" },
        { VERSION(3, 1, 0, VERSION::STAGE_ALPHA, 7, VERSION::KIND_DEMO), STAGE::UNLESS_RELEASE, MINOR::PLAIN,
            u"3.1a7 Demo" },
        { VERSION(3, 1, 9, VERSION::STAGE_FINAL_CANDIDATE, 4000000000u, 9), STAGE::UNLESS_RELEASE, MINOR::PLAIN,
            u"3.1.9f4000000000" },
        { VERSION(1, 0, 0, 7, 12, VERSION::KIND_FULL), STAGE::UNLESS_RELEASE, MINOR::PLAIN, u"1.0 12" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.version.get_major()) << "." << int(c.version.get_minor()) << "."
                                        << int(c.version.get_revision()) << " stage "
                                        << int(c.version.get_stage()));
        // The old content must be replaced, not added to. The returned reference and the string
        // itself are both checked, since callers may use either.
        STRING out("previous");
        EXPECT_EQ(c.version.to_text(out, c.stage, c.minor).view(), c.text);
        EXPECT_EQ(out.view(), c.text);
    }
}

TEST(VERSION, any_differing_field_makes_versions_differ)
{
    // Every row below changes one field of this base, so a field forgotten in the comparison fails
    // its own row.
    const VERSION base(1, 2, 3, 2, 45, 0);
    const VERSION others[] = {
        VERSION(9, 2, 3, 2, 45, 0),
        VERSION(1, 9, 3, 2, 45, 0),
        VERSION(1, 2, 9, 2, 45, 0),
        VERSION(1, 2, 3, 9, 45, 0),
        VERSION(1, 2, 3, 2, 46, 0),
        VERSION(1, 2, 3, 2, 45, 1),
    };
    for (const VERSION& other : others)
        EXPECT_TRUE(base != other);
    EXPECT_FALSE(base != VERSION(1, 2, 3, 2, 45, 0));
}

TEST(VERSION, stream_form_in_both_byte_orders)
{
    // The four bytes of the build number differ from one another, so a wrong order shows. The
    // native row expects 04 first, which is the layout of a little-endian machine.
    const VERSION version(1, 2, 3, VERSION::STAGE_BETA, 0x01020304, VERSION::KIND_DEMO);
    for (bool swap : { false, true }) {
        SCOPED_TRACE(swap ? "swapped" : "native");
        // major, minor, revision, stage, build (32 bits), kind.
        const BYTES expected = swap ? BYTES { 1, 2, 3, 2, 0x01, 0x02, 0x03, 0x04, 1 }
                                    : BYTES { 1, 2, 3, 2, 0x04, 0x03, 0x02, 0x01, 1 };
        BYTES_STREAM output;
        output.set_swapped(swap);
        ASSERT_TRUE(version.write(output));
        EXPECT_EQ(output.bytes, expected);

        BYTES_STREAM input(expected);
        input.set_swapped(swap);
        VERSION read;
        ASSERT_TRUE(read.read(input));
        EXPECT_FALSE(read != version);
    }
}

TEST(VERSION, failed_stream_operations_answer_false)
{
    const VERSION version(1, 2, 3, VERSION::STAGE_BETA, 0x01020304, VERSION::KIND_DEMO);
    const BYTES complete = { 1, 2, 3, 2, 0x04, 0x03, 0x02, 0x01, 1 };
    // Tries the lengths 0 to 8 of a nine-byte record; 5 to 7 cut through the middle of the build
    // number.
    for (size_t available = 0; available < complete.size(); ++available) {
        SCOPED_TRACE(available);
        BYTES_STREAM input(BYTES(complete.begin(), complete.begin() + ptrdiff_t(available)));
        VERSION read;
        EXPECT_FALSE(read.read(input));
        EXPECT_FALSE(read != VERSION()) << "a failed read leaves the version as it was";

        BYTES_STREAM output;
        output.write_limit = available;
        EXPECT_FALSE(version.write(output));
    }
}
