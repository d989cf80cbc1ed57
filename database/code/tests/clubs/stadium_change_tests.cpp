/*
 * Checks the record that describes a planned move or rebuilding of a stadium: its two file
 * layouts, its links to a team and stadiums, and its four-character property codes. The fixture
 * fills the team and stadium tables first, because a record read from bytes holds bare table
 * indices until link_references turns them into pointers. Bodies are built by hand, read, linked
 * and written again, and the output is compared byte for byte. The server layout carries the whole
 * change, while the client layout holds nothing but the identity.
 */
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/tests/database_test_support.h"

#include "database/code/records/clubs/stadium.h"
#include "database/code/references/stored_reference.h"
#include "database/code/tests/world_record_test_support.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/date.h"

#include <gtest/gtest.h>

namespace {

// The indices match what SetUp places: team 0, old stadium 1, new stadium 2. The body ends with
// the identity, table index 0 and unique id 21, which is also the whole of the client layout.
BYTES server_change_body()
{
    BYTE_BUILDER body;
    body.u32(0).u32(1).u32(2);       // team, old stadium, new stadium
    body.u16(40).u16(2025);          // start date: day 40 of 2025
    body.u16(200).u16(2026);         // end date
    body.i32(45000).u8(1).u32(0xFFFFFFFF); // new capacity, move, no alternative
    body.identity(0, 21);
    return body.bytes;
}

class STADIUM_CHANGE_TEST : public WORLD_RECORD_TEST {
protected:
    void SetUp() override
    {
        WORLD_RECORD_TEST::SetUp();
        team = make_record(500);
        database.get_team_table()->put_record_at(team, 0, true);
        // Filling indices 0 to 2 makes 3 the first index beyond the table, which the property test
        // relies on. The records are handed to their tables and not deleted here.
        for (int32_t i = 0; i < 3; ++i) {
            stadiums[i] = new STADIUM;
            stadiums[i]->set_unique_id(600 + i);
            database.get_stadium_table()->put_record_at(stadiums[i], i, true);
        }
    }

    TEST_RECORD* team = nullptr;
    STADIUM* stadiums[3] = {};
};

TEST_F(STADIUM_CHANGE_TEST, server_body_reads_links_and_writes_the_same_bytes)
{
    const BYTES body = server_change_body();
    STADIUM_CHANGE* change = read_record<STADIUM_CHANGE>(body, true);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(database.get_stadium_change_table()->get_record(0), change);
    EXPECT_EQ(change->get_start_date().get_day_of_year(), 40);
    EXPECT_EQ(change->get_start_date().get_year(), 2025);
    EXPECT_EQ(change->get_end_date().get_day_of_year(), 200);
    EXPECT_EQ(change->get_new_capacity(), 45000);
    EXPECT_EQ(change->get_change_type(), STADIUM_CHANGE::CHANGE_MOVE);

    // The reference pass must be chosen before linking. Until then the record holds the indices 0,
    // 1 and 2 from the body instead of pointers.
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    EXPECT_TRUE(change->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(change->get_team(), team);
    EXPECT_EQ(change->get_old_stadium(), stadiums[1]);
    EXPECT_EQ(change->get_new_stadium(), stadiums[2]);
    EXPECT_EQ(change->get_alternative_stadium(), nullptr);
    // The hand-built body has no class byte but the written record starts with one, so
    // with_class_byte has to add it before the two can be compared.
    EXPECT_EQ(written(*change, true), with_class_byte(body));
}

TEST_F(STADIUM_CHANGE_TEST, client_file_carries_only_the_base_fields)
{
    const BYTES body = BYTE_BUILDER().identity(0, 21).bytes;
    STADIUM_CHANGE* change = read_record<STADIUM_CHANGE>(body, false);
    ASSERT_NE(change, nullptr);
    // The client layout says nothing of these fields, so they show their initial values: -1 for
    // the capacity, 0 for the type and an unset date.
    EXPECT_EQ(change->get_new_capacity(), -1);
    EXPECT_EQ(change->get_change_type(), 0);
    EXPECT_TRUE(change->get_start_date().is_unset());
    EXPECT_TRUE(change->link_references(RECORD_LINKER(&database, RECORD_FILE::MAIN), RECORD_PARTS::WHOLE));
    EXPECT_EQ(change->get_team(), nullptr);
    EXPECT_EQ(written(*change, false), with_class_byte(body));

    // A change read from the server file still writes a client file short.
    STADIUM_CHANGE* full = read_record<STADIUM_CHANGE>(server_change_body(), true, 1);
    // The body says table index 0 but the record was read into index 1. The expected identity (1,
    // 21) shows that the place in the table wins over the index in the file.
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(written(*full, false), with_class_byte(BYTE_BUILDER().identity(1, 21).bytes));
}

TEST_F(STADIUM_CHANGE_TEST, every_truncation_fails_and_every_refused_write_is_reported)
{
    expect_every_truncation_fails<STADIUM_CHANGE>(server_change_body(), true,
        *database.get_stadium_change_table());
    expect_every_truncation_fails<STADIUM_CHANGE>(BYTE_BUILDER().identity(0, 21).bytes, false,
        *database.get_stadium_change_table());
    STADIUM_CHANGE* change = read_record<STADIUM_CHANGE>(server_change_body(), true);
    ASSERT_NE(change, nullptr);
    // The file kind passed to the writer picks the layout, not the way the record was read, so one
    // server record can exercise both write paths.
    expect_every_write_failure_reported(*change, true);
    expect_every_write_failure_reported(*change, false);
}

TEST_F(STADIUM_CHANGE_TEST, exposes_its_eight_fields_as_properties)
{
    STADIUM_CHANGE* change = new STADIUM_CHANGE;
    database.get_stadium_change_table()->put_record_at(change, 0, true);
    TYPED_VALUE value;
    // A reference that points at nothing is reported as index -1.
    ASSERT_TRUE(change->get_property(four_char_code("Sold"), value));
    EXPECT_EQ(value.as_long(), -1);

    struct CASE {
        uint32_t code;
        int32_t index;
    };
    const CASE references[] = { { four_char_code("Smot"), 0 }, { four_char_code("Sold"), 1 },
        { four_char_code("Snew"), 2 }, { four_char_code("Salt"), 0 } };
    // References go in and out as table indices. "Sold" is left at 1 here and not touched again,
    // which the last check of the test depends on.
    for (const CASE& c : references) {
        EXPECT_TRUE(change->set_property(c.code, TYPED_VALUE(c.index)));
        ASSERT_TRUE(change->get_property(c.code, value));
        EXPECT_EQ(value.as_long(), c.index) << c.code;
    }
    EXPECT_EQ(change->get_team(), team);
    EXPECT_EQ(change->get_new_stadium(), stadiums[2]);
    // -1 and an index beyond the table store none.
    for (const int32_t index : { -1, 3, 1000 }) {
        EXPECT_TRUE(change->set_property(four_char_code("Snew"), TYPED_VALUE(index)));
        EXPECT_EQ(change->get_new_stadium(), nullptr) << index;
    }

    // The time part 17 does not survive: the date comes back with day 45, year 2030 and time 0.
    EXPECT_TRUE(change->set_property(four_char_code("Slea"), TYPED_VALUE(TQ_DATE(45, 2030, 17))));
    ASSERT_TRUE(change->get_property(four_char_code("Slea"), value));
    EXPECT_EQ(value.as_date().get_day_of_year(), 45);
    EXPECT_EQ(value.as_date().get_year(), 2030);
    EXPECT_EQ(value.as_date().get_time(), 0);
    EXPECT_TRUE(change->set_property(four_char_code("Ssta"), TYPED_VALUE(TQ_DATE(99, 2031, 5))));
    EXPECT_EQ(change->get_end_date().get_day_of_year(), 99);

    EXPECT_TRUE(change->set_property(four_char_code("Scap"), TYPED_VALUE(int32_t(52000))));
    ASSERT_TRUE(change->get_property(four_char_code("Scap"), value));
    EXPECT_EQ(value.as_long(), 52000);
    // The type travels as a char, and 2 is CHANGE_EXPANSION, where the server body above uses 1
    // for CHANGE_MOVE.
    EXPECT_TRUE(change->set_property(four_char_code("Styp"), TYPED_VALUE(char(2))));
    ASSERT_TRUE(change->get_property(four_char_code("Styp"), value));
    EXPECT_EQ(value.as_char(), 2);
    EXPECT_EQ(change->get_change_type(), STADIUM_CHANGE::CHANGE_EXPANSION);

    // Any other code answers false and changes nothing.
    TYPED_VALUE untouched(int32_t(77));
    EXPECT_FALSE(change->get_property(four_char_code("unid"), untouched));
    EXPECT_EQ(untouched.as_long(), 77);
    EXPECT_FALSE(change->set_property(four_char_code("Sxxx"), TYPED_VALUE(int32_t(1))));
    EXPECT_EQ(change->get_new_capacity(), 52000);
    EXPECT_EQ(change->get_old_stadium(), stadiums[1]);
}

} // namespace
