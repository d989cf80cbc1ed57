/*
 * Checks the setters that write one field of a city or a continent from a typed value. Two tests
 * run tables of cases over a sample record: each row names a setter, a way to read the field back,
 * the value entered, the value expected afterwards and the number of steps expected. The third
 * test hands setters a record of another class. The sample builders and the tables belong
 * together: rows called unchanged repeat the builder's values, and reference rows count on the
 * order in which it adds records.
 */
#include "database/code/records/world/city.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/world/weather.h"
#include "database/editor/setters/city_continent_setter_list.h"
#include "database/editor/tests/reference_setter_test_support.h"

#include <gtest/gtest.h>

using namespace reference_setter_tests;

namespace {

// A city (100) "Glasgow" at latitude 51.5 and longitude 0.1 (held in single
// precision), in nation 700 (a second nation, 701, stands ready), with
// weather 900 and no local language (language 950 exists).
CITY* make_city(EDITOR_WORLD& world)
{
    // Added first, so it takes table index 0. The reference rows name records by table index, not
    // by the id 700.
    NATION* nation = world.add_nation(700);
    // Takes table index 1, which the row "nation" enters to move the city away from index 0.
    world.add_nation(701);
    WEATHER* weather = world.add_record<WEATHER>(RECORD_TYPE_WEATHER, 900);
    // The only language, so index 0 names it and index 1 is the first beyond the table. The city
    // starts with none, which is why entering 1 leaves -1 and expects no step.
    world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, 950);
    CITY* city = world.add_city(100);
    city->set_name("Glasgow");
    city->set_citizen_name("Glaswegian");
    city->set_latitude(51.5f);
    // The float nearest 0.1 widens to about 0.1000000015, which differs from the double 0.1 that
    // the longitude row enters.
    city->set_longitude(0.1f);
    city->set_attraction(7);
    city->set_inhabitants(3);
    city->set_altitude(40);
    city->set_nation(nation);
    // Set so that the row "weather none" has a reference to clear; with none here, entering -1
    // would change nothing.
    city->set_weather(weather);
    return city;
}

// A continent (5) "Europe", regional strength 1.5.
CONTINENT* make_continent(EDITOR_WORLD& world)
{
    CONTINENT* continent = world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, 5);
    continent->set_name("Europe");
    continent->set_three_letter_name("EUR");
    continent->set_continentality("European");
    continent->set_federation_name("Union of European Football Associations");
    continent->set_federation_short_name("UEFA");
    // 1.5 has an exact binary form, so the same number entered as a double equals the stored one
    // and expects no step.
    continent->set_regional_strength(1.5f);
    return continent;
}

// Makes a captureless lambda for a row's reader. The expression must call its parameter by the
// name record. A comma in it is fine only inside parentheses, as the preprocessor would otherwise
// split the argument.
#define READ_CITY(EXPRESSION) [](const CITY& record) { return EXPRESSION; }
#define READ_CONTINENT(EXPRESSION) [](const CONTINENT& record) { return EXPRESSION; }

} // namespace

TEST(CITY_CONTINENT_SETTERS, city_store_record_and_undo)
{
    // Entered and expected values differ where storing loses something. Altitude 70000 keeps its
    // low 16 bits, 70000 - 65536 = 4464, and 55.86 comes back as 55.86f. The last figure is 1
    // where a step is expected and 0 where the entry changes nothing.
    const SETTER_CASE<CITY> rows[] = {
        { "name", &set_city_name, READ_CITY(TYPED_VALUE(record.get_name())), text("Edinburgh"), text("Edinburgh"),
            1 },
        { "name unchanged", &set_city_name, READ_CITY(TYPED_VALUE(record.get_name())), text("Glasgow"),
            text("Glasgow"), 0 },
        // Reals: compared as entered, stored in single precision. 51.5 is
        // exact; 0.1 is not, so entering it again still makes a step.
        { "latitude", &set_city_latitude, READ_CITY(real(record.get_latitude())), real(55.86), real(55.86f), 1 },
        { "latitude unchanged", &set_city_latitude, READ_CITY(real(record.get_latitude())), real(51.5),
            real(51.5), 0 },
        { "longitude that only rounds to the stored one", &set_city_longitude,
            READ_CITY(real(record.get_longitude())), real(0.1), real(0.1f), 1 },
        { "longitude", &set_city_longitude, READ_CITY(real(record.get_longitude())), real(-4.25), real(-4.25), 1 },
        { "attraction", &set_city_attraction, READ_CITY(number(record.get_attraction())), number(9), number(9), 1 },
        { "attraction unchanged", &set_city_attraction, READ_CITY(number(record.get_attraction())), number(7),
            number(7), 0 },
        { "inhabitants", &set_city_inhabitants, READ_CITY(number(record.get_inhabitants())), number(5), number(5),
            1 },
        { "citizen name", &set_city_citizen_name, READ_CITY(TYPED_VALUE(record.get_citizen_name())),
            text("Weegie"), text("Weegie"), 1 },
        { "altitude keeps the low 16 bits", &set_city_altitude, READ_CITY(number(record.get_altitude())),
            number(70000), number(4464), 1 },
        { "altitude unchanged", &set_city_altitude, READ_CITY(number(record.get_altitude())), number(40),
            number(40), 0 },
        // References: a table index, -1 or beyond the table for none.
        { "nation", &set_city_nation, READ_CITY(index_of(record.get_nation())), number(1), number(1), 1 },
        { "nation unchanged", &set_city_nation, READ_CITY(index_of(record.get_nation())), number(0), number(0),
            0 },
        { "language", &set_city_language, READ_CITY(index_of(record.get_local_language())), number(0), number(0),
            1 },
        { "language beyond the table on none", &set_city_language,
            READ_CITY(index_of(record.get_local_language())), number(1), number(-1), 0 },
        { "weather none", &set_city_weather, READ_CITY(index_of(record.get_weather())), number(-1), number(-1), 1 },
    };
    // The builder is passed, not a built city, because the expectations of every row start from
    // its values: "latitude unchanged" expects 51.5 although the row before it enters 55.86.
    check_setter_cases(make_city, RECORD_TYPE_CITY, rows);
}

TEST(CITY_CONTINENT_SETTERS, continent_store_record_and_undo)
{
    // The reals here, 0.75 and 1.5, are exact in single precision, so entered and expected values
    // are written alike without a float suffix.
    const SETTER_CASE<CONTINENT> rows[] = {
        { "name", &set_continent_name, READ_CONTINENT(TYPED_VALUE(record.get_name())), text("Africa"),
            text("Africa"), 1 },
        { "name unchanged", &set_continent_name, READ_CONTINENT(TYPED_VALUE(record.get_name())), text("Europe"),
            text("Europe"), 0 },
        { "three-letter name", &set_continent_three_letter_name,
            READ_CONTINENT(TYPED_VALUE(record.get_three_letter_name())), text("AFR"), text("AFR"), 1 },
        { "continentality", &set_continent_continentality,
            READ_CONTINENT(TYPED_VALUE(record.get_continentality())), text("African"), text("African"), 1 },
        { "federation name", &set_continent_federation_name,
            READ_CONTINENT(TYPED_VALUE(record.get_federation_name())), text("Confederation of African Football"),
            text("Confederation of African Football"), 1 },
        { "federation short name", &set_continent_federation_short_name,
            READ_CONTINENT(TYPED_VALUE(record.get_federation_short_name())), text("CAF"), text("CAF"), 1 },
        { "federation short name unchanged", &set_continent_federation_short_name,
            READ_CONTINENT(TYPED_VALUE(record.get_federation_short_name())), text("UEFA"), text("UEFA"), 0 },
        { "regional strength", &set_continent_regional_strength,
            READ_CONTINENT(real(record.get_regional_strength())), real(0.75), real(0.75), 1 },
        { "regional strength unchanged", &set_continent_regional_strength,
            READ_CONTINENT(real(record.get_regional_strength())), real(1.5), real(1.5), 0 },
    };
    check_setter_cases(make_continent, RECORD_TYPE_CONTINENT, rows);
}

TEST(CITY_CONTINENT_SETTERS, refuse_records_of_another_class)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(1);
    CONTINENT* continent = world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, 2);
    // Expanded from the setter list of the included header, so a setter added to that list joins
    // the nation check below without an edit here. The two arrays after it are written by hand.
    const FIELD_SETTER city_setters[] = { CITY_CONTINENT_SETTER_LIST(SETTER_OF_ROW) };
    const FIELD_SETTER continent_setters[] = { &set_continent_name,
        &set_continent_three_letter_name, &set_continent_continentality,
        &set_continent_federation_name, &set_continent_federation_short_name,
        &set_continent_regional_strength };
    check_refused(world, continent_setters, city);
    // Covers the kinds of value a city takes: a text, a real, a whole number and two references.
    const FIELD_SETTER city_only_setters[] = { &set_city_name, &set_city_latitude,
        &set_city_altitude, &set_city_nation, &set_city_weather };
    check_refused(world, city_only_setters, continent);
    // A nation is neither a city nor a continent, so it suits the whole list, whichever of the two
    // classes a setter is for.
    check_refused(world, city_setters, world.add_nation(3));
}
