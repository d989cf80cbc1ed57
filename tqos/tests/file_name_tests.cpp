/*
 * Checks how a file name is repaired, compared, streamed and allocated, and how a reserved device
 * name is replaced. Most tests walk a table of cases and label failures with the case's own text.
 * A name is built from a text, changed in place, and then compared with the wanted text and with
 * the text it came from, because the two may share one record until a repair has to write.
 */
#include "tqos/system/file_name.h"
#include "tqos/system/object_pool.h"
#include "tqos/tests/file_test_support.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>
#include <string>

TEST(FILE_NAME, make_legal_replaces_what_a_name_may_not_hold)
{
    struct CASE {
        std::u16string name;
        std::u16string repaired;
    };
    const CASE cases[] = {
        { u"a:b/c?.txt", u"a_b_c_.txt" },
        { u"\\\"*<>|", u"______" },
        { u"", u"" },
        { u"Server_DB.dat", u"Server_DB.dat" }, // case and length stay
        // The parent and the folder itself cannot be named by a repaired
        // name; other runs of dots are ordinary names.
        { u"..", u"__" },
        { u".", u"_" },
        { u"...", u"..." },
        { u"a..b", u"a..b" },
        // A null unit would cut the name short at the system's edge.
        { std::u16string(u"a\0b", 3), u"a_b" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(utf16_to_utf8(c.name));
        // The length goes in beside the pointer, so the three units of a, null, b arrive whole; a
        // pointer alone would say nothing of what follows the null.
        FILE_NAME name(STRING(c.name.data(), int32_t(c.name.size())));
        name.make_legal();
        EXPECT_EQ(wide_text(name), c.repaired);
    }
}

TEST(FILE_NAME, make_legal_copies_a_shared_text_only_when_it_changes)
{
    const STRING clean("people_db");
    FILE_NAME kept(clean);
    kept.make_legal();
    EXPECT_TRUE(kept.shares_record_with(clean));

    const STRING dirty("a?b");
    FILE_NAME repaired(dirty);
    repaired.make_legal();
    EXPECT_EQ(wide_text(dirty), u"a?b") << "the text it was made from stays";
    EXPECT_EQ(wide_text(repaired), u"a_b");
}

TEST(FILE_NAME, compares_without_regard_to_case)
{
    struct CASE {
        const char16_t* a;
        const char16_t* b;
        bool equal;
    };
    const CASE cases[] = {
        { u"Server_DB", u"server_db", true },
        { u"server_db", u"server_db2", false },
        { u"\u00C4RGER", u"\u00E4rger", true }, // the system's own tables fold Latin-1 letters
        { u"", u"", true },
        { u"a", u"", false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(utf16_to_utf8(c.a));
        EXPECT_EQ(FILE_NAME(c.a) == STRING(c.b), c.equal);
        // With a name on only one side the operand order picks a different comparison, and both
        // must ignore case.
        EXPECT_EQ(STRING(c.b) == FILE_NAME(c.a), c.equal) << "with the name on the right";
        EXPECT_EQ(FILE_NAME(c.a) == FILE_NAME(c.b), c.equal);
        EXPECT_EQ(FILE_NAME(c.a) != FILE_NAME(c.b), !c.equal);
    }
}

TEST(FILE_NAME, streams_as_a_string)
{
    BYTES_STREAM stream;
    ASSERT_TRUE(FILE_NAME("ab").write(stream));
    // The count 2 in four little-endian bytes, two UTF-16 units, then a closing null unit that the
    // count leaves out: ten bytes.
    EXPECT_EQ(stream.bytes, (BYTES { 2, 0, 0, 0, 'a', 0, 'b', 0, 0, 0 }));

    ASSERT_TRUE(stream.seek(0));
    FILE_NAME back;
    ASSERT_TRUE(back.read(stream));
    EXPECT_EQ(wide_text(back), u"ab");
}

TEST(FILE_NAME, comes_from_the_string_pool)
{
    // Counts are compared with this starting value, since other strings may be alive already.
    const int32_t live_before = get_string_pool().get_live_count();
    FILE_NAME* name = new FILE_NAME("config");
    EXPECT_EQ(get_string_pool().get_live_count(), live_before + 1);
    delete name; // the text is released first; the sanitizers see a leak
    EXPECT_EQ(get_string_pool().get_live_count(), live_before);
}

TEST(FILE_NAME, replaces_the_reserved_device_name)
{
    struct CASE {
        const char* name;
        const char* after;
        bool replaced;
    };
    // The whole name must match, in whatever case, so auxiliary and AUX1 stay; the replacement is
    // lower case even for AUX.
    const CASE cases[] = {
        { "aux", "aux0", true },
        { "Aux", "aux0", true },
        { "AUX", "aux0", true },
        { "auxiliary", "auxiliary", false },
        { "AUX1", "AUX1", false },
        { "", "", false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        STRING name(c.name);
        EXPECT_EQ(replace_reserved_device_name(name), c.replaced);
        EXPECT_TRUE(name.equals_c_string(c.after));
    }
}
