#include "database/code/records/world/weather.h"
#include "database/editor/setters/weather_setter_list.h"
#include "database/editor/tests/reference_setter_test_support.h"

#include <gtest/gtest.h>

using namespace reference_setter_tests;

namespace {

// A weather pattern (27) "Maritime" with the default start days (55, 145,
// 230, 300); every likelihood of season s is 10 + s, except calm in
// season 3, which is 200.
WEATHER* make_weather(EDITOR_WORLD& world)
{
    WEATHER* weather = world.add_record<WEATHER>(RECORD_TYPE_WEATHER, 27);
    weather->set_name("Maritime");
    for (int32_t s = 0; s < WEATHER::SEASON_COUNT; ++s) {
        WEATHER_SEASON* season = weather->get_season(s);
        season->sday = WEATHER::DEFAULT_START_DAYS[s];
        for (int32_t i = 0; i < WEATHER_SEASON::CHANCE_COUNT; ++i)
            *season->get_chance(i) = uint8_t(10 + s);
    }
    weather->get_season(3)->calm = 200;
    return weather;
}

// The value the page passes: the typed number OR (season << 16).
TYPED_VALUE season_value(int32_t season, int32_t number)
{
    return TYPED_VALUE(int32_t(number | season << 16));
}

#define READ_SEASON(SEASON, FIELD) [](const WEATHER& record) { return number(record.get_season(SEASON)->FIELD); }

} // namespace

TEST(WEATHER_SETTERS, store_record_and_undo)
{
    const SETTER_CASE<WEATHER> rows[] = {
        { "name", &set_weather_name, [](const WEATHER& record) { return TYPED_VALUE(record.get_name()); },
            text("Continental"), text("Continental"), 1 },
        { "name unchanged", &set_weather_name, [](const WEATHER& record) { return TYPED_VALUE(record.get_name()); },
            text("Maritime"), text("Maritime"), 0 },
        { "gale of season 2", &set_weather_gale, READ_SEASON(2, gale), season_value(2, 30), number(30), 1 },
        { "calm of season 3, undone to 200", &set_weather_calm, READ_SEASON(3, calm), season_value(3, 40),
            number(40), 1 },
        // Season setters are never compared: the same number is a step.
        { "breezy unchanged still a step", &set_weather_breezy, READ_SEASON(0, breezy), season_value(0, 10),
            number(10), 1 },
        { "bytes keep the low 8 bits", &set_weather_very_hot, READ_SEASON(1, very_hot), season_value(1, 300),
            number(44), 1 },
        // Every day of the year can be a start day, and undo puts back
        // exactly the day there was (145 here).
        { "start day of season 1", &set_weather_sday, READ_SEASON(1, sday), season_value(1, 200), number(200), 1 },
        { "start day of season 3", &set_weather_sday, READ_SEASON(3, sday), season_value(3, 365), number(365), 1 },
        { "gusty", &set_weather_gusty, READ_SEASON(0, gusty), season_value(0, 1), number(1), 1 },
        { "strong", &set_weather_strong, READ_SEASON(1, strong), season_value(1, 2), number(2), 1 },
        { "dry", &set_weather_dry, READ_SEASON(2, dry), season_value(2, 3), number(3), 1 },
        { "wet", &set_weather_wet, READ_SEASON(3, wet), season_value(3, 4), number(4), 1 },
        { "drizzle", &set_weather_drizzle, READ_SEASON(0, drizzle), season_value(0, 5), number(5), 1 },
        { "showers", &set_weather_showers, READ_SEASON(1, showers), season_value(1, 6), number(6), 1 },
        { "downpour", &set_weather_downpour, READ_SEASON(2, downpour), season_value(2, 7), number(7), 1 },
        { "freezing", &set_weather_freezing, READ_SEASON(3, freezing), season_value(3, 8), number(8), 1 },
        { "cold", &set_weather_cold, READ_SEASON(0, cold), season_value(0, 9), number(9), 1 },
        { "mild", &set_weather_mild, READ_SEASON(1, mild), season_value(1, 20), number(20), 1 },
        { "fine", &set_weather_fine, READ_SEASON(2, fine), season_value(2, 21), number(21), 1 },
        { "warm", &set_weather_warm, READ_SEASON(3, warm), season_value(3, 22), number(22), 1 },
        { "hot", &set_weather_hot, READ_SEASON(0, hot), season_value(0, 23), number(23), 1 },
    };
    check_setter_cases(make_weather, RECORD_TYPE_WEATHER, rows);
}

TEST(WEATHER_SETTERS, a_season_edit_leaves_the_other_seasons_alone)
{
    EDITOR_WORLD world;
    WEATHER* weather = make_weather(world);
    TYPED_VALUE value = season_value(2, 30);
    ASSERT_TRUE(set_weather_gale(world.editor, weather, &value, true));
    EXPECT_EQ(weather->get_season(0)->gale, 10);
    EXPECT_EQ(weather->get_season(1)->gale, 11);
    EXPECT_EQ(weather->get_season(2)->gale, 30);
    EXPECT_EQ(weather->get_season(3)->gale, 13);
    EXPECT_EQ(weather->get_season(2)->strong, 12);
}

// The packing lets a number of 65536 or more, or a negative one, reach the
// season bits: such a value names no season and is refused.
TEST(WEATHER_SETTERS, a_value_naming_no_season_is_refused)
{
    const int32_t values[] = { 4 << 16 | 5, -5, 65536 * 7 + 1, int32_t(0x80 << 16) };
    for (const int32_t raw : values) {
        SCOPED_TRACE(raw);
        EDITOR_WORLD world;
        WEATHER* weather = make_weather(world);
        TYPED_VALUE value(raw);
        EXPECT_FALSE(set_weather_calm(world.editor, weather, &value, true));
        EXPECT_FALSE(set_weather_sday(world.editor, weather, &value, true));
        EXPECT_EQ(world.editor.get_history()->get_step_count(), 0);
        EXPECT_FALSE(world.editor.is_modified());
    }
}

TEST(WEATHER_SETTERS, the_same_number_twice_is_two_steps)
{
    EDITOR_WORLD world;
    WEATHER* weather = make_weather(world);
    TYPED_VALUE value = season_value(1, 50);
    ASSERT_TRUE(set_weather_fine(world.editor, weather, &value, true));
    ASSERT_TRUE(set_weather_fine(world.editor, weather, &value, true));
    EXPECT_EQ(world.editor.get_history()->get_step_count(), 2);
    EXPECT_EQ(world.editor.get_history()->get_edit_count(), 1);
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(weather->get_season(1)->fine, 50);
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(weather->get_season(1)->fine, 11);
}

// One edit serves a field in all four seasons. A change in season 3 after
// one in season 0 must not lose season 3's old value: each undo restores
// its own season, and redo brings both changes back.
TEST(WEATHER_SETTERS, changes_in_two_seasons_each_undo_their_own_season)
{
    EDITOR_WORLD world;
    WEATHER* weather = make_weather(world);
    DATABASE_EDITOR& editor = world.editor;
    TYPED_VALUE spring = season_value(0, 1);
    TYPED_VALUE winter = season_value(3, 2);
    ASSERT_TRUE(set_weather_calm(editor, weather, &spring, true));
    ASSERT_TRUE(set_weather_calm(editor, weather, &winter, true));
    EXPECT_EQ(editor.get_history()->get_edit_count(), 2); // the field's edit and the group marker
    // Changing season 3 again follows on without another group.
    TYPED_VALUE winter_again = season_value(3, 3);
    const int32_t steps = editor.get_history()->get_step_count();
    ASSERT_TRUE(set_weather_calm(editor, weather, &winter_again, true));
    EXPECT_EQ(editor.get_history()->get_step_count(), steps + 1);

    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(weather->get_season(3)->calm, 2);
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(weather->get_season(3)->calm, 200);
    EXPECT_EQ(weather->get_season(0)->calm, 1);
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(weather->get_season(0)->calm, 10);
    EXPECT_FALSE(editor.can_undo());

    ASSERT_TRUE(editor.redo());
    ASSERT_TRUE(editor.redo());
    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(weather->get_season(0)->calm, 1);
    EXPECT_EQ(weather->get_season(3)->calm, 3);
}

TEST(WEATHER_SETTERS, refuse_records_of_another_class)
{
    EDITOR_WORLD world;
    check_refused(world, { WEATHER_SETTER_LIST(SETTER_OF_ROW) }, world.add_city(1));
}
