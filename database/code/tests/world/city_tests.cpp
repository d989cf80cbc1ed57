/*
 * Tests how a city is read, linked, rendered and written, and how its language entry carries names
 * to and from it. Most cases start from bytes that city_body lays out for a chosen file version,
 * turn them into a CITY in the fixture's database and compare its getters or the bytes it writes.
 * References hold plain indexes after reading and become records only in the linking pass. The
 * language cases work with a CITY_LANG entry, which finds its city by unique id.
 */
#include "database/code/records/world/city.h"
#include "database/code/tests/database_test_support.h"

#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/references/stored_reference.h"
#include "database/code/tests/world_record_test_support.h"
#include "database/code/records/world/weather.h"

#include <gtest/gtest.h>

namespace {

// A city body as a file of `version` carries it: the inhabitants byte from
// 207, the language reference from 286.
BYTES city_body(uint16_t version, uint32_t nation_index = 0, uint32_t id = 120)
{
    BYTE_BUILDER body;
    // The name's gender comes first, but the name itself isn't in the body. After the coordinates
    // and the attraction come the nation and weather indexes.
    body.u8(1).f32(51.5f).f32(-0.125f).u8(9).u32(nation_index).u32(0);
    body.text(u"Londoner").u8(2).u16(35);
    if (version >= 207)
        body.u8(11);
    if (version >= 286)
        body.u32(0);
    // Table index and unique id, four bytes each, end the body in every version, so the gated
    // fields can be found by counting back from the end.
    body.identity(0, id);
    return body.bytes;
}

class CITY_TEST : public WORLD_RECORD_TEST { };

TEST_F(CITY_TEST, body_reads_every_field_and_writes_the_same_bytes)
{
    const BYTES body = city_body(299);
    CITY* city = read_record<CITY>(body, true);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(database.get_city_table()->get_record(0), city);
    EXPECT_EQ(city->get_unique_id(), 120);
    EXPECT_EQ(city->get_name_gender(), 1);
    // Both coordinates have an exact binary form, so the bytes written can be compared one for
    // one.
    EXPECT_FLOAT_EQ(city->get_latitude(), 51.5f);
    EXPECT_FLOAT_EQ(city->get_longitude(), -0.125f);
    EXPECT_EQ(city->get_attraction(), 9);
    // Nothing has been linked yet, so the references still give the index from the file.
    EXPECT_EQ(city->get_nation_reference().get_stored_index(), 0u);
    EXPECT_EQ(city->get_weather_reference().get_stored_index(), 0u);
    EXPECT_EQ(text_of(city->get_citizen_name()), u"Londoner");
    EXPECT_EQ(city->get_citizen_name_gender(), 2);
    EXPECT_EQ(city->get_altitude(), 35);
    EXPECT_EQ(city->get_inhabitants(), 11);
    EXPECT_EQ(city->get_local_language_reference().get_stored_index(), 0u);
    // The server flag changes nothing.
    EXPECT_EQ(written(*city, true), with_class_byte(body));
    EXPECT_EQ(written(*city, false), with_class_byte(body));
}

TEST_F(CITY_TEST, older_files_lack_the_gated_fields_and_saving_writes_them)
{
    struct CASE {
        uint16_t version;
        uint8_t inhabitants;
    };
    // Each version is the last one before a gate: 206 has neither gated field and 285 has the
    // inhabitants but no language.
    for (const CASE c : { CASE { 206, 0 }, CASE { 285, 11 } }) {
        database.set_file_version(c.version);
        CITY* city = read_record<CITY>(city_body(c.version), false);
        ASSERT_NE(city, nullptr) << c.version;
        EXPECT_EQ(city->get_inhabitants(), c.inhabitants);
        EXPECT_EQ(city->get_local_language_reference().get_stored_index(), STORED_REFERENCE::NONE);
        // Counted from the end, the identity takes the last 8 bytes, the language the 4 before
        // them and the inhabitants the byte at 13. For version 206 that byte becomes 0 and for 285
        // it stays 11; the language becomes four 0xFF bytes, which is the index for none.
        BYTES expected = city_body(299);
        // The newest layout, with what the old file gave.
        expected[expected.size() - 13] = c.inhabitants;
        for (size_t i = expected.size() - 12; i < expected.size() - 8; ++i)
            expected[i] = 0xFF;
        EXPECT_EQ(written(*city, false), with_class_byte(expected)) << c.version;
    }
}

TEST_F(CITY_TEST, linking_resolves_its_references_and_counts_each_city_once_for_its_nation)
{
    // Nation, weather and language each go in at index 0, the index that the bodies below hold for
    // all three.
    NATION* nation = new NATION;
    database.get_nation_table()->put_record_at(nation, 0, true);
    WEATHER* weather = new WEATHER;
    database.get_weather_table()->put_record_at(weather, 0, true);
    LANGUAGE* language = new LANGUAGE;
    database.get_language_table()->put_record_at(language, 0, true);

    CITY* first = read_record<CITY>(city_body(299, 0, 1), true, 0);
    CITY* second = read_record<CITY>(city_body(299, 0, 2), true, 1);
    // This city names no nation, so it must link without one and must not be counted.
    CITY* homeless = read_record<CITY>(city_body(299, STORED_REFERENCE::NONE, 3), true, 2);
    ASSERT_TRUE(first && second && homeless);

    // The mode decides whether a call to link_references does anything for a city, so it has to be
    // set before the loop.
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    for (CITY* city : { first, second, homeless })
        EXPECT_TRUE(city->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    // The people file's pass leaves the cities alone.
    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    for (CITY* city : { first, second, homeless })
        EXPECT_TRUE(city->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));

    EXPECT_EQ(first->get_nation(), nation);
    EXPECT_EQ(first->get_weather(), weather);
    EXPECT_EQ(first->get_local_language(), language);
    EXPECT_EQ(homeless->get_nation(), nullptr);
    // Two and not three, because homeless has no nation; and not four, because the second pass
    // counted nothing again.
    EXPECT_EQ(nation->get_city_count(), 2u);
}

TEST_F(CITY_TEST, every_truncation_fails_and_every_refused_write_is_reported)
{
    expect_every_truncation_fails<CITY>(city_body(299), true, *database.get_city_table());
    // The version must match the bytes that follow. Under a later one the reader would look for
    // fields that a body of version 206 doesn't have.
    database.set_file_version(206);
    expect_every_truncation_fails<CITY>(city_body(206), false, *database.get_city_table());
    CITY* city = read_record<CITY>(city_body(206), false);
    ASSERT_NE(city, nullptr);
    expect_every_write_failure_reported(*city, true);
}

TEST_F(CITY_TEST, renders_its_name_for_every_option)
{
    CITY city;
    city.set_name(STRING("Leeds"));
    city.set_name_gender(4);
    // The option makes no difference, not even an empty one: the text is the plain name and the
    // result is the name's gender, 4.
    for (const char* option : { "short", "long", "" }) {
        STRING text;
        EXPECT_EQ(city.render(text, option), 4);
        EXPECT_EQ(text_of(text), u"Leeds");
    }
    EXPECT_STREQ(city.get_kind_name(), "city");
}

// [SECTION] The language entry

BYTES city_entry_bytes(std::u16string_view citizen_name)
{
    // The unique id leads, then come the name and the citizen name, each followed by its gender.
    return BYTE_BUILDER().u32(120).text(u"London").u8(1).text(citizen_name).u8(2).bytes;
}

TEST_F(CITY_TEST, language_entry_reads_writes_and_applies)
{
    const CITY_LANG entry = entry_read_from<CITY_LANG>(city_entry_bytes(u"Londoner"));

    CITY* city = new CITY;
    // The entry carries the id 120, and the city must have the same one for the names to reach it.
    city->set_unique_id(120);
    city->set_citizen_name(STRING("old"));
    database.get_city_table()->append_record(city);
    EXPECT_TRUE(entry.apply_to_database(&database));
    EXPECT_EQ(text_of(city->get_name()), u"London");
    EXPECT_EQ(city->get_name_gender(), 1);
    EXPECT_EQ(text_of(city->get_citizen_name()), u"Londoner");
    EXPECT_EQ(city->get_citizen_name_gender(), 2);

    // An empty citizen name in the language empties the city's.
    const CITY_LANG empty = entry_read_from<CITY_LANG>(city_entry_bytes(u""));
    EXPECT_TRUE(empty.apply_to_database(&database));
    EXPECT_TRUE(city->get_citizen_name().is_empty());

    // Now the other way round: an entry taken from the city gives back the names just applied. The
    // citizen name is empty by now, but its gender is still 2.
    EXPECT_EQ(entry_bytes_taken_from<CITY_LANG>(city), city_entry_bytes(u""));

    // No city has the id 999, so the entry must leave the one city there is untouched.
    apply_entry_of_no_record<CITY_LANG>(database,
        BYTE_BUILDER().u32(999).text(u"Nowhere").u8(0).text(u"").u8(0).bytes);
    EXPECT_EQ(text_of(city->get_name()), u"London");
}

TEST_F(CITY_TEST, language_entry_reports_every_failed_read_and_write)
{
    expect_entry_failures_reported<CITY_LANG>(city_entry_bytes(u"Londoner"));
}

} // namespace
