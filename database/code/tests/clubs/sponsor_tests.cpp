/*
 * Checks that a sponsor record survives a round trip from bytes to object and back, in both server
 * and non-server mode, and that broken input or output is reported as a failure.
 */
#include "database/code/records/clubs/sponsor.h"

#include "database/code/tests/world_record_test_support.h"

#include <gtest/gtest.h>

namespace {

// Fields must follow the order in which the record is read: each name is followed by its gender
// byte, then come the extra byte and the identity.
BYTES sponsor_body()
{
    return BYTE_BUILDER().text(u"Acme").u8(1).text(u"Acme Holdings").u8(2).u8(0x33).identity(0, 8).bytes;
}

class SPONSOR_TEST : public WORLD_RECORD_TEST { };

TEST_F(SPONSOR_TEST, body_reads_renders_and_writes_the_same_bytes)
{
    const BYTES body = sponsor_body();
    for (const bool server : { true, false }) {
        SPONSOR* sponsor = read_record<SPONSOR>(body, server);
        ASSERT_NE(sponsor, nullptr);
        EXPECT_EQ(database.get_sponsor_table()->get_record(0), sponsor);
        EXPECT_EQ(text_of(sponsor->get_name()), u"Acme");
        EXPECT_EQ(sponsor->get_name_gender(), 1);
        EXPECT_EQ(text_of(sponsor->get_second_name()), u"Acme Holdings");
        EXPECT_EQ(sponsor->get_second_name_gender(), 2);
        EXPECT_EQ(sponsor->get_extra_byte(), 0x33);
        // The written form carries one leading zero byte that the body given to read_record does
        // not have.
        EXPECT_EQ(written(*sponsor, server), BYTE_BUILDER().u8(0).append(body).bytes);
        STRING text;
        EXPECT_EQ(sponsor->render(text, "short"), 1);
        EXPECT_EQ(text_of(text), u"Acme");
    }
    EXPECT_STREQ(SPONSOR().get_kind_name(), "sponsor");
}

TEST_F(SPONSOR_TEST, every_truncation_fails_and_every_refused_write_is_reported)
{
    expect_every_truncation_fails<SPONSOR>(sponsor_body(), true, *database.get_sponsor_table());
    // Reads the whole body again, since the write check needs a complete record.
    SPONSOR* sponsor = read_record<SPONSOR>(sponsor_body(), true);
    ASSERT_NE(sponsor, nullptr);
    expect_every_write_failure_reported(*sponsor, true);
}

} // namespace
