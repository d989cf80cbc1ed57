/*
 * Checks a weather record: a name, three preserved bytes, and four seasons, each with a start day
 * and 17 chance bytes. Bodies are built from four start days, read into the table and compared
 * with the fields or written back. Reading can also change data: start days that are all the same
 * are replaced by a default set.
 */
#include "database/code/records/world/weather.h"

#include "database/code/tests/world_record_test_support.h"

#include <gtest/gtest.h>
#include <array>

namespace {

BYTES weather_body(const std::array<int16_t, 4>& start_days)
{
    BYTE_BUILDER body;
    body.text(u"Temperate").u8(1).u8(2).u8(3);
    for (int16_t day : start_days) {
        body.u16(uint16_t(day));
        // Each chance is its position plus the start day modulo 7, so neighbouring fields and
        // neighbouring seasons differ. For day 150 the remainder is 3, and the chances run from 3
        // to 19.
        for (uint8_t chance = 0; chance < 17; ++chance)
            body.u8(uint8_t(chance + day % 7));
    }
    body.identity(0, 14);
    return body.bytes;
}

class WEATHER_TEST : public WORLD_RECORD_TEST { };

TEST_F(WEATHER_TEST, body_reads_every_field_and_writes_the_same_bytes)
{
    const BYTES body = weather_body({ 60, 150, 240, 330 });
    WEATHER* weather = read_record<WEATHER>(body, true);
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(database.get_weather_table()->get_record(0), weather);
    EXPECT_EQ(text_of(weather->get_name()), u"Temperate");
    EXPECT_EQ(weather->get_preserved_byte(2), 3);
    EXPECT_EQ(weather->get_season(1)->sday, 150);
    EXPECT_EQ(weather->get_season(1)->calm, 150 % 7);
    EXPECT_EQ(weather->get_season(1)->very_hot, 16 + 150 % 7);
    // Showers is the ninth chance, at position 8. Season 3 starts on day 330, whose remainder is
    // 1, so the byte is 9.
    EXPECT_EQ(weather->get_season(3)->showers, 8 + 330 % 7);
    EXPECT_EQ(weather->get_season(4), nullptr);
    // 2 + 17 bytes a season.
    EXPECT_EQ(body.size(), 4 + 9 * 2 + 2 + 3 + 4 * 19 + 8u);
    EXPECT_EQ(written(*weather, false), BYTE_BUILDER().u8(0).append(body).bytes);
}

TEST_F(WEATHER_TEST, only_start_days_that_never_change_season_are_replaced)
{
    struct CASE {
        std::array<int16_t, 4> read;
        std::array<int16_t, 4> expected;
    };
    // Four equal days are what gets replaced, whether 0 or 90. Comparing results in a chain goes
    // wrong on 10, 20, 0, 1: 10 == 20 is 0, 0 == 0 is 1, and 1 == 1 is true. The days need not
    // ascend either, as 240, 330, 60, 150 shows.
    const CASE cases[] = {
        { { 0, 0, 0, 0 }, { 55, 145, 230, 300 } },
        { { 90, 90, 90, 90 }, { 55, 145, 230, 300 } },
        { { 60, 150, 240, 330 }, { 60, 150, 240, 330 } },
        // Valid chains that a comparison of the comparisons would take for
        // unset ones.
        { { 10, 20, 0, 1 }, { 10, 20, 0, 1 } },
        { { 100, 100, 1, 1 }, { 100, 100, 1, 1 } },
        { { 240, 330, 60, 150 }, { 240, 330, 60, 150 } },
    };
    for (const CASE& c : cases) {
        WEATHER* weather = read_record<WEATHER>(weather_body(c.read), false);
        ASSERT_NE(weather, nullptr);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(weather->get_season(i)->sday, c.expected[size_t(i)])
                << c.read[0] << "," << c.read[1] << "," << c.read[2] << "," << c.read[3] << " season " << i;
    }
}

TEST_F(WEATHER_TEST, every_truncation_fails_and_every_refused_write_is_reported)
{
    expect_every_truncation_fails<WEATHER>(weather_body({ 60, 150, 240, 330 }), true, *database.get_weather_table());
    WEATHER* weather = read_record<WEATHER>(weather_body({ 60, 150, 240, 330 }), true);
    ASSERT_NE(weather, nullptr);
    expect_every_write_failure_reported(*weather, true);
    STRING text;
    // A weather name has no gender in the body, and render returns 0.
    EXPECT_EQ(weather->render(text, "long"), 0);
    EXPECT_EQ(text_of(text), u"Temperate");
    EXPECT_STREQ(weather->get_kind_name(), "weather");
}

} // namespace
