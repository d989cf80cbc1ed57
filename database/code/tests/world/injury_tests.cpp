/*
 * Checks the injury record across its three body layouts: the client body, the server body of
 * version 260 and later, and the shorter older server body. The file version set on the database
 * picks the server layout and also decides which repairs a server read makes, so tests set it
 * before reading. A server read then derives six day counts from the two stored ones. Saving uses
 * the current layout whatever version was read. Category texts and the language entry are covered
 * at the end.
 */
#include "database/code/records/world/injury.h"

#include "database/code/tests/world_record_test_support.h"

#include <gtest/gtest.h>

namespace {

// Only the values that tests vary or check against are kept here; the body builders write the rest
// as constants. The defaults pass through a server read unchanged, so the round trip can compare
// bytes.
struct INJURY_VALUES {
    uint8_t category = 3;
    uint8_t cause = 4;
    uint8_t gkpc = 20;
    uint8_t flags = 0x06;
    int16_t minimum_days = 10;
    int16_t extra_days = 5;
    uint32_t id = 77;
};

// The part that client and server bodies share: name and gender, category, then sentence name and
// gender.
BYTES injury_both_files_part(const INJURY_VALUES& values)
{
    return BYTE_BUILDER().text(u"Broken Leg").u8(1).u8(values.category).text(u"a broken leg").u8(2).bytes;
}

// The server body of version 260 and later.
BYTES server_injury_body(const INJURY_VALUES& values = {})
{
    // After the shared part come 19 bytes of server data: two 16-bit day counts, two single bytes
    // and a float make 10, and nine single bytes follow, ending with the flags. The identity
    // closes the body.
    BYTE_BUILDER body;
    body.append(injury_both_files_part(values));
    body.u16(uint16_t(values.minimum_days)).u16(uint16_t(values.extra_days)).u8(6).u8(1).f32(0.25f);
    body.u8(40).u8(values.cause).u8(2).u8(3).u8(1).u8(4).u8(values.gkpc).u8(30).u8(values.flags);
    body.identity(0, values.id);
    return body.bytes;
}

// The server body before version 260: 8 bytes of server part.
BYTES old_server_injury_body(const INJURY_VALUES& values = {})
{
    BYTE_BUILDER body;
    body.append(injury_both_files_part(values));
    // 1 + 2 + 2 + 1 + 1 + 1 = 8 bytes. 0xEE and 0xDD fill the two positions that no field takes,
    // so they would stand out if they were read into one or written back.
    body.u8(0xEE).u16(uint16_t(values.minimum_days)).u16(uint16_t(values.extra_days)).u8(6).u8(1).u8(0xDD);
    body.identity(0, values.id);
    return body.bytes;
}

BYTES client_injury_body(const INJURY_VALUES& values = {})
{
    return BYTE_BUILDER().append(injury_both_files_part(values)).identity(0, values.id).bytes;
}

class INJURY_TEST : public WORLD_RECORD_TEST { };

TEST_F(INJURY_TEST, server_body_reads_every_field_and_writes_the_same_bytes)
{
    const BYTES body = server_injury_body();
    INJURY* injury = read_record<INJURY>(body, true);
    ASSERT_NE(injury, nullptr);
    EXPECT_EQ(database.get_injury_table()->get_record(0), injury);
    EXPECT_EQ(text_of(injury->get_name()), u"Broken Leg");
    EXPECT_EQ(injury->get_name_gender(), 1);
    EXPECT_EQ(injury->get_category(), 3);
    EXPECT_EQ(text_of(injury->get_sentence_name()), u"a broken leg");
    EXPECT_EQ(injury->get_sentence_name_gender(), 2);
    EXPECT_EQ(injury->get_minimum_days(), 10);
    EXPECT_EQ(injury->get_extra_days(), 5);
    EXPECT_EQ(injury->get_inat(), 6);
    EXPECT_EQ(injury->get_isrc_flag(), 1);
    EXPECT_FLOAT_EQ(injury->get_chance(), 0.25f);
    EXPECT_EQ(injury->get_mapc_percentage(), 40);
    EXPECT_EQ(injury->get_cause(), 4);
    EXPECT_EQ(injury->get_oo28(), 2);
    EXPECT_EQ(injury->get_common_season(), 3);
    EXPECT_EQ(injury->get_isco_flag(), 1);
    EXPECT_EQ(injury->get_severity(), 4);
    EXPECT_EQ(injury->get_gkpc_percentage(), 20);
    EXPECT_EQ(injury->get_dcpc_percentage(), 30);
    EXPECT_EQ(injury->get_injury_flags(), 0x06);
    EXPECT_EQ(written(*injury, true), with_class_byte(body));
}

TEST_F(INJURY_TEST, derived_days_are_cut_toward_zero)
{
    struct CASE {
        int16_t minimum;
        int16_t extra;
        int16_t expected[6];
    };
    // The expected counts fit one pattern. For 10 and 5 they are 10 x 1.2 = 12, 10 x 0.2 = 2, 10 x
    // 1.5 = 15, 5 x 1.5 = 7.5 cut to 7, 10 + 5 = 15, and 5 itself. The negative row shows the cut
    // goes toward zero, not down: -3 x 1.2 = -3.6 becomes -3. In the large rows 36000, 45000 and
    // 60000 do not fit in 16 bits and are held at 32767.
    const CASE cases[] = {
        { 10, 5, { 12, 2, 15, 7, 15, 5 } },
        { 3, 0, { 3, 0, 4, 0, 3, 0 } },
        { -3, -1, { -3, 0, -4, -1, -4, -1 } },
        // Past the range of a day count, the count is held at its end.
        { 30000, 30000, { 32767, 6000, 32767, 32767, 32767, 30000 } },
        { -30000, -30000, { -32768, -6000, -32768, -32768, -32768, -30000 } },
    };
    for (const CASE& c : cases) {
        INJURY injury;
        injury.set_minimum_days(c.minimum);
        injury.set_extra_days(c.extra);
        injury.derive_days();
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(injury.get_derived_days(i), c.expected[i]) << c.minimum << "/" << c.extra << " #" << i;
    }
    // A server read derives them; a client read does not.
    INJURY* server = read_record<INJURY>(server_injury_body(), true);
    ASSERT_NE(server, nullptr);
    // The body stores a minimum of 10 days, which gives 12 as in the first row above. The client
    // body has no day counts, so its derived ones stay 0.
    EXPECT_EQ(server->get_derived_days(0), 12);
    INJURY* client = read_record<INJURY>(client_injury_body(), false, 1);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->get_derived_days(0), 0);
}

TEST_F(INJURY_TEST, older_server_file_carries_eight_bytes_and_saving_writes_the_full_layout)
{
    // Must come before the read, because the version tells the reader to expect 8 server bytes
    // instead of 19.
    database.set_file_version(259);
    const BYTES old_body = old_server_injury_body();
    EXPECT_EQ(old_body.size(), client_injury_body().size() + 8);
    INJURY* injury = read_record<INJURY>(old_body, true);
    ASSERT_NE(injury, nullptr);
    EXPECT_EQ(injury->get_minimum_days(), 10);
    EXPECT_EQ(injury->get_extra_days(), 5);
    EXPECT_EQ(injury->get_inat(), 6);
    EXPECT_EQ(injury->get_isrc_flag(), 1);
    // From here on the fields are absent from the old body and stay at zero. The flags matter
    // most: a version 260 read turns flags of 0 into 1, but a version 259 read must not.
    EXPECT_EQ(injury->get_chance(), 0.0f);
    EXPECT_EQ(injury->get_cause(), 0);
    EXPECT_EQ(injury->get_injury_flags(), 0);
    EXPECT_EQ(injury->get_derived_days(2), 15);

    BYTE_BUILDER expected;
    expected.u8(0).append(injury_both_files_part({})).u16(10).u16(5).u8(6).u8(1).f32(0.0f);
    // The nine single bytes that end the server part, cause and flags among them, are written as
    // zeros because the old file gave no values for them.
    expected.repeated(0, 9);
    expected.identity(0, 77);
    EXPECT_EQ(written(*injury, true), expected.bytes);
}

TEST_F(INJURY_TEST, server_read_mends_flags_and_hand_injuries_by_version)
{
    struct CASE {
        uint16_t version;
        INJURY_VALUES values;
        uint8_t flags;
        uint8_t cause;
        uint8_t gkpc;
    };
    INJURY_VALUES flags4;
    flags4.flags = 4;
    INJURY_VALUES flags0;
    flags0.flags = 0;
    INJURY_VALUES hand;
    hand.category = 7;
    hand.cause = 0;
    INJURY_VALUES hand_50 = hand;
    hand_50.id = 50;
    INJURY_VALUES hand_with_cause = hand;
    hand_with_cause.cause = 1;
    // At version 260, flags 4 become 5 and 0 become 1 by gaining the lowest bit, while 0x06 stays;
    // at 261 flags 4 are kept. Category 7, the hand injury, is repaired at both versions: a cause
    // of 0 becomes 9, but an existing cause of 1 is kept, and the gkpc percentage rises from 20 to
    // 100. The injury with unique id 50 keeps its 20.
    const CASE cases[] = {
        { 260, flags4, 5, 4, 20 },
        { 260, flags0, 1, 4, 20 },
        { 261, flags4, 4, 4, 20 },
        { 260, hand, 0x06, 9, 100 },
        { 261, hand_50, 0x06, 9, 20 },
        { 261, hand_with_cause, 0x06, 1, 100 },
    };
    for (const CASE& c : cases) {
        // Set anew for each case, since both the layout and the repairs depend on it at the moment
        // of reading.
        database.set_file_version(c.version);
        INJURY* injury = read_record<INJURY>(server_injury_body(c.values), true);
        ASSERT_NE(injury, nullptr);
        EXPECT_EQ(injury->get_injury_flags(), c.flags) << c.version << " id " << c.values.id;
        EXPECT_EQ(injury->get_cause(), c.cause) << c.version << " id " << c.values.id;
        EXPECT_EQ(injury->get_gkpc_percentage(), c.gkpc) << c.version << " id " << c.values.id;
    }
}

TEST_F(INJURY_TEST, client_body_carries_the_texts_only)
{
    const BYTES body = client_injury_body();
    INJURY* injury = read_record<INJURY>(body, false);
    ASSERT_NE(injury, nullptr);
    EXPECT_EQ(injury->get_minimum_days(), 0);
    EXPECT_EQ(written(*injury, false), with_class_byte(body));
}

TEST_F(INJURY_TEST, every_truncation_fails_and_every_refused_write_is_reported)
{
    expect_every_truncation_fails<INJURY>(server_injury_body(), true, *database.get_injury_table());
    expect_every_truncation_fails<INJURY>(client_injury_body(), false, *database.get_injury_table());
    // Switched only after the current server body has been checked; at version 259 that body would
    // be read with the old layout.
    database.set_file_version(259);
    expect_every_truncation_fails<INJURY>(old_server_injury_body(), true, *database.get_injury_table());
    INJURY* injury = read_record<INJURY>(old_server_injury_body(), true);
    ASSERT_NE(injury, nullptr);
    // A record that came from an old file is used for the write checks, once with the server
    // layout and once with the client layout.
    expect_every_write_failure_reported(*injury, true);
    expect_every_write_failure_reported(*injury, false);
}

TEST_F(INJURY_TEST, texts_of_the_record_and_its_categories)
{
    INJURY injury;
    injury.set_name(STRING("Sprain"));
    injury.set_name_gender(2);
    STRING text;
    // Rendering returns the gender of the name, here 2.
    EXPECT_EQ(injury.render(text, "long"), 2);
    EXPECT_EQ(text_of(text), u"Sprain");
    EXPECT_STREQ(injury.get_kind_name(), "injury");

    struct CASE {
        int32_t category;
        const char16_t* text;
    };
    // Categories outside the known range, such as 13 and -1, get the general word instead of
    // failing. As with the other texts here, the false result does not mean that no text was set.
    const CASE cases[] = { { 0, u"Internal injury" }, { 3, u"Knee injury" }, { 7, u"Hand injury" },
        { 12, u"Rehabilitation" }, { 13, u"Injury" }, { -1, u"Injury" } };
    for (const CASE& c : cases) {
        STRING category;
        EXPECT_FALSE(injury_category_text(c.category, category));
        EXPECT_EQ(text_of(category), c.text);
    }
}

// [SECTION] The language entry

BYTES injury_entry_bytes()
{
    // Entry layout: unique id, name and gender, sentence name and gender. Category and day counts
    // are not part of it.
    return BYTE_BUILDER().u32(77).text(u"Sprain").u8(1).text(u"a sprain").u8(3).bytes;
}

TEST_F(INJURY_TEST, language_entry_reads_writes_and_applies)
{
    const INJURY_LANG entry = entry_read_from<INJURY_LANG>(injury_entry_bytes());

    INJURY* injury = append_with_id<INJURY>(database.get_injury_table(), 77);
    EXPECT_TRUE(entry.apply_to_database(&database));
    EXPECT_EQ(text_of(injury->get_name()), u"Sprain");
    EXPECT_EQ(injury->get_name_gender(), 1);
    EXPECT_EQ(text_of(injury->get_sentence_name()), u"a sprain");
    EXPECT_EQ(injury->get_sentence_name_gender(), 3);

    EXPECT_EQ(entry_bytes_taken_from<INJURY_LANG>(injury), injury_entry_bytes());

    // With the id moved to 78, no injury matches the entry for 77. Applying it must still succeed
    // and leave the other injury's name alone. The table has to be told about the changed id
    // before the next look-up.
    injury->set_unique_id(78);
    database.get_injury_table()->note_unique_ids_changed();
    injury->set_name(STRING("kept"));
    EXPECT_TRUE(entry.apply_to_database(&database));
    EXPECT_EQ(text_of(injury->get_name()), u"kept");
}

TEST_F(INJURY_TEST, language_entry_reports_every_failed_read_and_write)
{
    expect_entry_failures_reported<INJURY_LANG>(injury_entry_bytes());
}

} // namespace
