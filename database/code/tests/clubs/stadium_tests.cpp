/*
 * Checks the stadium record and its language entry against bytes written out by hand. The two body
 * builders give the server layout, with capacities, pitch and owner, and the short client layout,
 * with name gender, city and nearby stadium. Tests read a body, compare the fields, link the
 * stored indices to records in the tables and write the bytes again. The language tests go the
 * other way round as well: an entry finds its stadium by unique id, sets the name, and can later
 * be refilled from the record.
 */
#include "database/code/records/clubs/stadium.h"
#include "database/code/tests/database_test_support.h"

#include "database/code/records/world/city.h"
#include "database/code/references/stored_reference.h"
#include "database/code/tests/world_record_test_support.h"

#include <gtest/gtest.h>

namespace {

// These are the values that some test changes. The rest of the body is constant, so a test can
// override one member and compare the whole output.
struct STADIUM_VALUES {
    int32_t capacity = 40000;
    int32_t seating_capacity = 35000;
    uint8_t under21_use = 3;
};

// The server body of the newest layout, written field by field.
BYTES server_stadium_body(const STADIUM_VALUES& values = {}, bool with_under21_byte = true)
{
    BYTE_BUILDER body;
    body.i32(values.capacity).i32(values.seating_capacity).i32(52000); // expansion
    body.u8(0x05);                                                      // facility flags
    body.u32(1);                                                        // owner
    body.u8(7);                                                         // decay
    body.i32(30000);                                                    // used capacity
    body.u16(105).u16(68);                                              // pitch
    body.u8(2).u8(3).u8(0xA5).u8(1);                                    // type, state, kept, international
    // Files of version 250 do not have this byte. The name gender then follows the international
    // use directly.
    if (with_under21_byte)
        body.u8(values.under21_use);
    body.u8(2).u32(0).u32(1); // name gender, city, nearby stadium
    body.identity(0, 300);
    return body.bytes;
}

BYTES client_stadium_body()
{
    // Name gender 1, city index 0, nearby stadium index 1, then the identity (0, 301).
    return BYTE_BUILDER().u8(1).u32(0).u32(1).identity(0, 301).bytes;
}

class STADIUM_TEST : public WORLD_RECORD_TEST { };

TEST_F(STADIUM_TEST, server_body_reads_every_field_and_writes_the_same_bytes)
{
    const BYTES body = server_stadium_body();
    STADIUM* stadium = read_record<STADIUM>(body, true);
    ASSERT_NE(stadium, nullptr);
    EXPECT_EQ(database.get_stadium_table()->get_record(0), stadium);
    EXPECT_EQ(stadium->get_unique_id(), 300);
    EXPECT_EQ(stadium->get_capacity(), 40000);
    EXPECT_EQ(stadium->get_seating_capacity(), 35000);
    EXPECT_EQ(stadium->get_expansion_capacity(), 52000);
    EXPECT_EQ(stadium->get_facility_flags(), 0x05);
    // Nothing has been linked yet, so the references still answer with the raw indices from the
    // body. The write at the end gives those same indices back.
    EXPECT_EQ(stadium->get_owner_reference().get_stored_index(), 1u);
    EXPECT_EQ(stadium->get_decay(), 7);
    EXPECT_EQ(stadium->get_used_capacity(), 30000);
    EXPECT_EQ(stadium->get_pitch_length(), 105);
    EXPECT_EQ(stadium->get_pitch_width(), 68);
    EXPECT_EQ(stadium->get_pitch_type(), 2);
    EXPECT_EQ(stadium->get_state(), 3);
    // 0xA5 is a byte the record carries along unchanged, and it has to come out again for the
    // round trip to match.
    EXPECT_EQ(stadium->get_preserved_byte(), 0xA5);
    EXPECT_EQ(stadium->get_international_use(), 1);
    EXPECT_EQ(stadium->get_under21_international_use(), 3);
    EXPECT_EQ(stadium->get_name_gender(), 2);
    EXPECT_EQ(stadium->get_city_reference().get_stored_index(), 0u);
    EXPECT_EQ(stadium->get_nearby_stadium_reference().get_stored_index(), 1u);
    EXPECT_EQ(written(*stadium, true), with_class_byte(body));
}

TEST_F(STADIUM_TEST, version_250_has_no_under_21_byte_and_saving_adds_it)
{
    // The version must be set before the read, because it decides whether the under-21 byte is
    // expected. Writing does not follow it: the byte is added with the value 0.
    database.set_file_version(250);
    STADIUM* stadium = read_record<STADIUM>(server_stadium_body({}, false), true);
    ASSERT_NE(stadium, nullptr);
    EXPECT_EQ(stadium->get_under21_international_use(), 0);
    STADIUM_VALUES values;
    values.under21_use = 0;
    EXPECT_EQ(written(*stadium, true), with_class_byte(server_stadium_body(values)));
}

TEST_F(STADIUM_TEST, reading_the_server_file_mends_the_capacity)
{
    struct CASE {
        int32_t capacity;
        int32_t seating_capacity;
        int32_t expected_capacity;
    };
    // A capacity below the seating is raised to it, so 400 with 500 seats becomes 500. The totals
    // 300 and 0 become 750, while 400 with 400 seats is left alone. The seating itself does not
    // change.
    const CASE cases[] = { { 400, 500, 500 }, { 300, 300, 750 }, { 400, 400, 400 }, { 0, 0, 750 } };
    for (const CASE& c : cases) {
        STADIUM_VALUES values;
        values.capacity = c.capacity;
        values.seating_capacity = c.seating_capacity;
        STADIUM* stadium = read_record<STADIUM>(server_stadium_body(values), true);
        ASSERT_NE(stadium, nullptr);
        EXPECT_EQ(stadium->get_capacity(), c.expected_capacity) << c.capacity << "/" << c.seating_capacity;
        EXPECT_EQ(stadium->get_seating_capacity(), c.seating_capacity);
    }
}

TEST_F(STADIUM_TEST, client_body_carries_no_server_part_and_links_no_owner)
{
    // The client body names city 0 and nearby stadium 1, so both must be in their tables before
    // linking. Index 0 of the stadium table stays free for the stadium being read.
    CITY* city = new CITY;
    database.get_city_table()->put_record_at(city, 0, true);
    STADIUM* other = new STADIUM;
    database.get_stadium_table()->put_record_at(other, 1, true);

    const BYTES body = client_stadium_body();
    STADIUM* stadium = read_record<STADIUM>(body, false);
    ASSERT_NE(stadium, nullptr);
    // The client file has no decay or capacity, so these are the starting values of a new record:
    // 5 and 0.
    EXPECT_EQ(stadium->get_decay(), 5);
    EXPECT_EQ(stadium->get_capacity(), 0);
    EXPECT_EQ(stadium->get_name_gender(), 1);

    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    EXPECT_TRUE(stadium->link_references(RECORD_LINKER(&database, RECORD_FILE::MAIN), RECORD_PARTS::WHOLE));
    EXPECT_EQ(stadium->get_city(), city);
    EXPECT_EQ(stadium->get_nearby_stadium(), other);
    // The owner belongs to the server part, so after a client read there is no index to link.
    EXPECT_EQ(stadium->get_owner(), nullptr);
    EXPECT_EQ(written(*stadium, false), with_class_byte(body));
}

TEST_F(STADIUM_TEST, server_link_resolves_the_owner_and_indices_beyond_the_tables_link_to_none)
{
    TEST_RECORD* club = make_record(9);
    // The body gives owner index 1, which is where the club goes. The stadium itself will be the
    // sole entry of its table, at index 0, so nearby stadium 1 is out of range.
    database.get_club_table()->put_record_at(club, 1, true);
    // City 0 and nearby stadium 1 do not exist: the tables are too short.
    STADIUM* stadium = read_record<STADIUM>(server_stadium_body(), true, 0);
    ASSERT_NE(stadium, nullptr);
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    EXPECT_TRUE(stadium->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(stadium->get_owner(), club);
    EXPECT_EQ(stadium->get_city(), nullptr);
    EXPECT_EQ(stadium->get_nearby_stadium(), nullptr);
    // The nation is taken from the city, and without a city there is none.
    EXPECT_EQ(stadium->get_nation(), nullptr);
    // None is written back as 0xFFFFFFFF.
    const BYTES bytes = written(*stadium, true);
    // The last 16 bytes are city (4), nearby stadium (4) and identity (8). Cutting from 16 to 8
    // before the end leaves the two references.
    const BYTES tail(bytes.end() - 16, bytes.end() - 8);
    EXPECT_EQ(tail, BYTES({ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }));
}

TEST_F(STADIUM_TEST, every_truncation_fails_and_every_refused_write_is_reported)
{
    expect_every_truncation_fails<STADIUM>(server_stadium_body(), true, *database.get_stadium_table());
    expect_every_truncation_fails<STADIUM>(client_stadium_body(), false, *database.get_stadium_table());
    STADIUM* stadium = read_record<STADIUM>(server_stadium_body(), true);
    ASSERT_NE(stadium, nullptr);
    expect_every_write_failure_reported(*stadium, true);
    expect_every_write_failure_reported(*stadium, false);
}

TEST_F(STADIUM_TEST, renders_its_name_for_every_option_and_takes_the_nation_of_its_city)
{
    STADIUM* stadium = new STADIUM;
    database.get_stadium_table()->put_record_at(stadium, 0, true);
    stadium->set_name(STRING("Home Park"));
    stadium->set_name_gender(3);
    // The option makes no difference for a stadium, not even a null one. Text already in the
    // output is replaced, and the answer is the gender of the name.
    for (const char* option : { "short", "long", "", static_cast<const char*>(nullptr) }) {
        STRING text("previous");
        EXPECT_EQ(stadium->render(text, option), 3);
        EXPECT_EQ(text_of(text), u"Home Park");
    }
    EXPECT_STREQ(stadium->get_kind_name(), "stadium");

    EXPECT_EQ(stadium->get_nation(), nullptr);
    CITY* city = new CITY;
    database.get_city_table()->put_record_at(city, 0, true);
    TEST_RECORD nation(44);
    city->set_nation(&nation);
    stadium->set_city(city);
    EXPECT_EQ(stadium->get_nation(), &nation);
}

// [SECTION] The language entry

BYTES stadium_entry_bytes()
{
    // An entry is the unique id, the name and the name gender, in that order.
    return BYTE_BUILDER().u32(300).text(u"Home Park").u8(2).bytes;
}

TEST_F(STADIUM_TEST, language_entry_reads_writes_and_applies)
{
    STADIUM_LANG entry;
    ASSERT_TRUE(read_entry(entry, stadium_entry_bytes()));
    EXPECT_EQ(entry.get_unique_id(), 300);
    EXPECT_EQ(text_of(entry.get_name(0)), u"Home Park");
    EXPECT_EQ(entry.get_name_gender(0), 2);
    EXPECT_EQ(entry_bytes(entry), stadium_entry_bytes());

    // Applying looks for a stadium with unique id 300, so the record has to be in the table
    // beforehand.
    STADIUM* stadium = append_with_id<STADIUM>(database.get_stadium_table(), 300);
    EXPECT_TRUE(entry.apply_to_database(&database));
    EXPECT_EQ(text_of(stadium->get_name()), u"Home Park");
    EXPECT_EQ(stadium->get_name_gender(), 2);

    // Saving the language copies the record back into an entry.
    stadium->set_name(STRING("New Ground"));
    STADIUM_LANG saved;
    saved.set_from_record(stadium);
    // A null record leaves the entry as it was, so the bytes still show "New Ground".
    saved.set_from_record(nullptr);
    EXPECT_EQ(entry_bytes(saved), BYTE_BUILDER().u32(300).text(u"New Ground").u8(2).bytes);
}

TEST_F(STADIUM_TEST, language_entry_of_a_missing_stadium_changes_nothing)
{
    STADIUM* stadium = new STADIUM;
    // The entry is for id 300 and the table holds only id 1. Finding no match counts as success
    // and leaves the record alone.
    stadium->set_unique_id(1);
    stadium->set_name(STRING("Kept"));
    database.get_stadium_table()->append_record(stadium);
    STADIUM_LANG entry;
    ASSERT_TRUE(read_entry(entry, stadium_entry_bytes()));
    EXPECT_TRUE(entry.apply_to_database(&database));
    EXPECT_EQ(text_of(stadium->get_name()), u"Kept");
}

TEST_F(STADIUM_TEST, language_entry_reports_every_failed_read_and_write)
{
    expect_entry_failures_reported<STADIUM_LANG>(stadium_entry_bytes());
}

} // namespace
