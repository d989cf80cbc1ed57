// The setter pattern, through the test editor's rows: class check, read,
// clamp, compare, record, write, modified mark, for each value kind and
// rule the machinery offers.
#include "database/editor/field_setter.h"
#include "database/editor/tests/editor_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct NATIONS_AND_CITY {
    NATION* first;
    NATION* second;
    CITY* city;
};

// Two nations (30 and 31) and a city (5) of the first.
NATIONS_AND_CITY add_city_of_the_first_of_two_nations(EDITOR_WORLD& world)
{
    NATIONS_AND_CITY records { world.add_nation(30), world.add_nation(31), world.add_city(5) };
    records.city->set_nation(records.first);
    return records;
}

} // namespace

TEST(FIELD_SETTER, numbers_are_clamped_compared_recorded_and_written_by_the_rules_of_their_row)
{
    struct CASE {
        const char* name;
        FIELD_SETTER setter;
        double value;
        bool answer;
        double stored;  // what the field holds afterwards
        int32_t steps;  // recorded
        bool modified;
        std::function<double(const CITY&)> field;
    };
    auto altitude = [](const CITY& city) { return double(city.get_altitude()); };
    auto attraction = [](const CITY& city) { return double(city.get_attraction()); };
    auto inhabitants = [](const CITY& city) { return double(city.get_inhabitants()); };
    auto latitude = [](const CITY& city) { return double(city.get_latitude()); };
    // The city starts at altitude 1000, attraction 7, inhabitants 3,
    // latitude 10.
    const CASE cases[] = {
        { "a new value", &set_test_city_altitude, 1200, true, 1200, 1, true, altitude },
        { "above the range", &set_test_city_altitude, 6000, true, 5000, 1, true, altitude },
        { "at the top of the range", &set_test_city_altitude, 5000, true, 5000, 1, true, altitude },
        { "below the range", &set_test_city_latitude, -95.5, true, -90, 1, true, latitude },
        { "above a real range", &set_test_city_latitude, 90.25, true, 90, 1, true, latitude },
        { "unchanged, answer true", &set_test_city_altitude, 1000, true, 1000, 0, false, altitude },
        { "unchanged, answer false", &set_test_city_attraction, 7, false, 7, 0, false, attraction },
        { "unchanged, not compared", &set_test_city_inhabitants, 3, true, 3, 1, true, inhabitants },
        { "no undo", &set_test_city_attraction_unrecorded, 9, true, 9, 0, true, attraction },
        { "no undo, no mark", &set_test_city_attraction_unmarked, 9, true, 9, 0, false, attraction },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EDITOR_WORLD world;
        CITY* city = world.add_city(5);
        city->set_altitude(1000);
        city->set_attraction(7);
        city->set_inhabitants(3);
        city->set_latitude(10);
        const TYPED_VALUE value = c.value == double(int32_t(c.value)) ? TYPED_VALUE(int32_t(c.value))
                                                                     : TYPED_VALUE(c.value);
        TYPED_VALUE passed(value);

        EXPECT_EQ(c.setter(world.editor, city, &passed, true), c.answer);
        EXPECT_EQ(c.field(*city), c.stored);
        EXPECT_EQ(world.editor.get_history()->get_step_count(), c.steps);
        EXPECT_EQ(world.editor.is_modified(), c.modified);
        EXPECT_EQ(world.screen.count(DATABASE_EDITOR::EVENT_MODIFIED), c.modified ? 1 : 0);
        EXPECT_TRUE(passed == value); // the caller's value is only read
    }
}

TEST(FIELD_SETTER, the_clamped_value_is_what_is_recorded)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(5);
    city->set_altitude(1000);
    TYPED_VALUE too_high(int32_t(9000));
    set_test_city_altitude(world.editor, city, &too_high, true);

    const DATABASE_EDIT* edit = world.editor.get_history()->get_edit(0);
    ASSERT_EQ(edit->get_count(), 2);
    EXPECT_EQ(edit->get(0)->as_long(), 1000);
    EXPECT_EQ(edit->get(1)->as_long(), 5000);
    world.editor.undo();
    EXPECT_EQ(city->get_altitude(), 1000);
    world.editor.redo();
    EXPECT_EQ(city->get_altitude(), 5000);
}

TEST(FIELD_SETTER, a_record_of_another_class_or_none_changes_nothing)
{
    EDITOR_WORLD world;
    CLUB* club = world.add_club(5);
    CITY* city = world.add_city(6);
    TYPED_VALUE value(int32_t(12));
    const FIELD_SETTER setters[] = { &set_test_city_altitude, &set_test_city_inhabitants,
        &set_test_city_name, &set_test_city_nation,
        &set_test_city_altitude_and_attraction };
    for (FIELD_SETTER setter : setters) {
        EXPECT_FALSE(setter(world.editor, club, &value, true));
        EXPECT_FALSE(setter(world.editor, nullptr, &value, true));
    }
    EXPECT_FALSE(set_test_container_attacking(world.editor, city, &value, true));
    EXPECT_EQ(world.editor.get_history()->get_step_count(), 0);
    EXPECT_EQ(world.editor.get_history()->get_edit_count(), 0);
    EXPECT_FALSE(world.editor.is_modified());
    EXPECT_TRUE(world.screen.notes.empty());
}

TEST(FIELD_SETTER, a_reference_takes_a_table_index_and_anything_else_is_none)
{
    EDITOR_WORLD world;
    const auto [first, second, city] = add_city_of_the_first_of_two_nations(world);
    struct CASE {
        int32_t index;
        NATION* stored;
        int32_t steps; // in all so far
    };
    const CASE cases[] = {
        { 1, second, 1 },
        { 1, second, 1 },  // the same record: unchanged
        { -1, nullptr, 2 },
        { 2, nullptr, 2 }, // the table's count: none, already none
        { 0, first, 3 },
        { -7, nullptr, 4 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.index);
        TYPED_VALUE index(c.index);
        EXPECT_TRUE(set_test_city_nation(world.editor, city, &index, true));
        EXPECT_EQ(city->get_nation(), c.stored);
        EXPECT_EQ(world.editor.get_history()->get_step_count(), c.steps);
    }
    // The history holds indices: first 0, then 1, none, 0, none (-7 too is
    // recorded as none).
    const DATABASE_EDIT* edit = world.editor.get_history()->get_edit(0);
    ASSERT_EQ(edit->get_count(), 5);
    EXPECT_EQ(edit->get(0)->as_long(), 0);
    EXPECT_EQ(edit->get(1)->as_long(), 1);
    EXPECT_EQ(edit->get(2)->as_long(), -1);
    const NATION* undone[] = { first, nullptr, second, first };
    for (const NATION* expected : undone) {
        EXPECT_TRUE(world.editor.undo());
        EXPECT_EQ(city->get_nation(), expected);
    }
    EXPECT_FALSE(world.editor.can_undo());
    EXPECT_EQ(city->get_nation(), first);
}

TEST(FIELD_SETTER, texts_are_compared_by_their_characters)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(5);
    city->set_name(STRING("Leeds"));
    TYPED_VALUE same(STRING("Leeds"));
    TYPED_VALUE other(STRING("York"));
    EXPECT_TRUE(set_test_city_name(world.editor, city, &same, true));
    EXPECT_EQ(world.editor.get_history()->get_step_count(), 0);
    EXPECT_TRUE(set_test_city_name(world.editor, city, &other, true));
    EXPECT_EQ(plain_text(city->get_name()), "York");
    world.editor.undo();
    EXPECT_EQ(plain_text(city->get_name()), "Leeds");
}

TEST(FIELD_SETTER, a_replay_writes_and_marks_but_records_nothing)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(5);
    TYPED_VALUE value(int32_t(300));
    EXPECT_TRUE(set_test_city_altitude(world.editor, city, &value, false));
    EXPECT_EQ(city->get_altitude(), 300);
    EXPECT_TRUE(world.editor.is_modified());
    EXPECT_EQ(world.editor.get_history()->get_edit_count(), 0);
}

TEST(FIELD_SETTER, a_reference_undone_after_a_sort_names_the_same_record)
{
    EDITOR_WORLD world;
    const auto [first, second, city] = add_city_of_the_first_of_two_nations(world);
    TYPED_VALUE index(int32_t(1));
    set_test_city_nation(world.editor, city, &index, true);
    ASSERT_EQ(city->get_nation(), second);

    // Descending ids: the nations swap places.
    sort_by_descending_unique_id(*world.database.get_nation_table());
    ASSERT_EQ(first->get_table_index(), 1);

    EXPECT_TRUE(world.editor.undo());
    EXPECT_EQ(city->get_nation(), first);
    EXPECT_TRUE(world.editor.redo());
    EXPECT_EQ(city->get_nation(), second);
}

// Records without a unique id (-1, as a season read from the history pair
// or a record of a damaged file has) are reached by a step, and named by a
// step's value, wherever their tables moved them: the city's nation
// changed, then the city table's slot before it closed up (as a save
// closes them) and the nations swapped; Ctrl+Z gives that city its first
// nation back and touches no other city, Ctrl+Y its second. The step once
// found its record, and the value its nation, by the table index they had.
TEST(FIELD_SETTER, a_step_reaches_records_without_unique_ids_wherever_their_tables_moved_them)
{
    EDITOR_WORLD world;
    NATION* first = world.add_nation(-1);
    NATION* second = world.add_nation(-1);
    CITY* before = world.add_city(-1);
    CITY* city = world.add_city(-1);
    before->set_nation(second);
    city->set_nation(first);
    TYPED_VALUE index(int32_t(1));
    ASSERT_TRUE(set_test_city_nation(world.editor, city, &index, true));
    ASSERT_EQ(city->get_nation(), second);

    // The slot before the city emptied and closed up; the nations swapped.
    DATABASE_TABLE_BASE& cities = *world.database.get_table(RECORD_TYPE_CITY);
    cities.put_record_at(nullptr, 0, /*delete_replaced=*/false);
    cities.remove_empty_slots();
    ASSERT_EQ(city->get_table_index(), 0);
    DATABASE_TABLE_BASE& nations = *world.database.get_table(RECORD_TYPE_NATION);
    ASSERT_TRUE(nations.restore_order({ second, first }));
    ASSERT_EQ(first->get_table_index(), 1);

    EXPECT_TRUE(world.editor.undo());
    EXPECT_EQ(city->get_nation(), first);
    EXPECT_EQ(before->get_nation(), second) << "the city out of the table untouched";
    EXPECT_TRUE(world.editor.redo());
    EXPECT_EQ(city->get_nation(), second);
    delete before;
}
