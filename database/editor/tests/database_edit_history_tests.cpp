// The undo history: the edits and steps a setter records, undo, redo,
// groups, undo_all, the lock, the key of an edit and the limits.
#include "database/editor/database_edit_history.h"
#include "database/editor/tests/editor_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Wraps the number in the typed value the setter expects. With record_undo off the field is still
// written, but no step is recorded.
bool set_altitude(EDITOR_WORLD& world, CITY* city, int32_t altitude, bool record_undo = true)
{
    TYPED_VALUE value(altitude);
    return set_test_city_altitude(world.editor, city, &value, record_undo);
}

bool set_attraction(EDITOR_WORLD& world, CITY* city, int32_t attraction)
{
    TYPED_VALUE value(attraction);
    return set_test_city_attraction(world.editor, city, &value, true);
}

// The values an edit holds, as numbers.
std::vector<int32_t> values_of(const DATABASE_EDIT& edit)
{
    std::vector<int32_t> values;
    // A slot without a value shows as -99, so a gap appears in the comparison instead of being
    // read through null.
    for (int16_t i = 0; i < edit.get_count(); ++i)
        values.push_back(edit.get(i) ? edit.get(i)->as_long() : -99);
    return values;
}

// For every edit but the group marker: its current value index is the
// number of steps in effect naming it, its value count one more than the
// number of all steps naming it.
testing::AssertionResult holds_the_invariant(const DATABASE_EDIT_HISTORY& history)
{
    // Two tallies per edit: every step naming it, and those up to the step position, which is the
    // index of the last step in effect. After three changes of one field, three undos and one redo
    // the position is 0: one step in effect of three, so the current index must be 1 and the value
    // count 4.
    std::map<int32_t, int32_t> in_effect;
    std::map<int32_t, int32_t> all;
    for (int32_t step = 0; step < history.get_step_count(); ++step) {
        const int32_t edit = history.get_step_edit_index(step);
        ++all[edit];
        if (step <= history.get_step_position())
            ++in_effect[edit];
    }
    for (int32_t i = 0; i < history.get_edit_count(); ++i) {
        const DATABASE_EDIT* edit = history.get_edit(i);
        // The marker edit holds no field's values, and the opening and closing steps of a group
        // both name it, so the rule does not apply to it.
        if (edit->is_group_marker())
            continue;
        // An edit with no steps gets 0 from both maps, and must then hold a single value with
        // index 0.
        if (edit->get_current_value_index() != in_effect[i] || edit->get_count() - 1 != all[i])
            return testing::AssertionFailure()
                << "edit " << i << ": current " << edit->get_current_value_index() << " in effect " << in_effect[i]
                << ", values " << edit->get_count() << " steps " << all[i];
    }
    return testing::AssertionSuccess();
}

// A closed group counts two, its opening and its closing marker.
int32_t marker_step_count(const DATABASE_EDIT_HISTORY& history)
{
    int32_t markers = 0;
    for (int32_t step = 0; step < history.get_step_count(); ++step)
        markers += history.get_edit(history.get_step_edit_index(step))->is_group_marker() ? 1 : 0;
    return markers;
}

} // namespace

// [SECTION] Single steps

TEST(DATABASE_EDIT_HISTORY, a_fresh_history_has_nothing_to_undo_or_redo)
{
    DATABASE_EDIT_HISTORY history;
    // With nothing to take, the history answers null and its position stays at -1, the value for
    // no step in effect.
    EXPECT_EQ(history.take_undo_step(), nullptr);
    EXPECT_EQ(history.take_redo_step(), nullptr);
    EXPECT_EQ(history.get_step_position(), -1);

    EDITOR_WORLD world;
    EXPECT_FALSE(world.editor.can_undo());
    EXPECT_FALSE(world.editor.can_redo());
    EXPECT_FALSE(world.editor.undo());
    EXPECT_FALSE(world.editor.redo());
    // An undo or redo that fails must not tell the screen of a change.
    EXPECT_TRUE(world.screen.notes.empty());
}

TEST(DATABASE_EDIT_HISTORY, a_field_changed_three_times_undoes_and_redoes_through_its_values)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(7);
    // Set directly, so 10 is the value from before the first recorded change.
    city->set_altitude(10); // a
    for (int32_t altitude : { 20, 30, 40 }) // b, c, d
        ASSERT_TRUE(set_altitude(world, city, altitude));

    const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
    ASSERT_EQ(history.get_edit_count(), 1);
    // The first change stores the old value as well as the new one, so three steps give four
    // values. The index then walks 3, 2, 1, 0 as the steps are undone.
    EXPECT_EQ(values_of(*history.get_edit(0)), (std::vector<int32_t> { 10, 20, 30, 40 }));
    EXPECT_EQ(history.get_edit(0)->get_current_value_index(), 3);
    EXPECT_EQ(history.get_step_count(), 3);

    for (int32_t expected : { 30, 20, 10 }) {
        EXPECT_TRUE(world.editor.undo());
        EXPECT_EQ(city->get_altitude(), expected);
    }
    EXPECT_FALSE(world.editor.can_undo());
    EXPECT_FALSE(world.editor.undo());
    EXPECT_EQ(city->get_altitude(), 10);

    EXPECT_TRUE(world.editor.redo());
    EXPECT_EQ(city->get_altitude(), 20);
    EXPECT_TRUE(holds_the_invariant(history));
}

// After two undos the altitude is back at 20, with the steps to 30 and 40 still waiting for redo.
// A change to a different field drops them too: the redo steps belong to the whole history and not
// to one field.
TEST(DATABASE_EDIT_HISTORY, a_new_change_after_undos_drops_the_redo_steps_and_their_values)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(7);
    city->set_altitude(10);
    for (int32_t altitude : { 20, 30, 40 })
        set_altitude(world, city, altitude);
    world.editor.undo();
    world.editor.undo();
    ASSERT_TRUE(world.editor.can_redo());

    ASSERT_TRUE(set_attraction(world, city, 5));

    const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
    // The values 30 and 40 go with their steps. Kept, they would make the value count disagree
    // with the number of steps naming the edit.
    EXPECT_EQ(values_of(*history.get_edit(0)), (std::vector<int32_t> { 10, 20 }));
    EXPECT_EQ(history.get_step_count(), 2);
    EXPECT_FALSE(world.editor.can_redo());
    EXPECT_FALSE(world.editor.redo());
    EXPECT_TRUE(holds_the_invariant(history));
}

TEST(DATABASE_EDIT_HISTORY, a_field_undone_to_its_first_value_reuses_its_edit)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(7);
    city->set_altitude(10);
    set_altitude(world, city, 20);
    set_altitude(world, city, 30);
    world.editor.undo();
    world.editor.undo();

    // Both steps are undone, so the edit stands at index 0 with 20 and 30 ahead of it. The new
    // change drops those two and puts 50 in their place, without opening a second edit for the
    // field.
    set_altitude(world, city, 50); // e

    const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
    ASSERT_EQ(history.get_edit_count(), 1);
    EXPECT_EQ(values_of(*history.get_edit(0)), (std::vector<int32_t> { 10, 50 }));
    EXPECT_EQ(history.get_edit(0)->get_current_value_index(), 1);
    EXPECT_TRUE(holds_the_invariant(history));
    world.editor.undo();
    EXPECT_EQ(city->get_altitude(), 10);
}

// Four changes, but only three pairs of record and field: the two altitudes of the first city
// share one edit, which therefore holds two steps.
TEST(DATABASE_EDIT_HISTORY, one_edit_per_field_of_each_record)
{
    EDITOR_WORLD world;
    CITY* first = world.add_city(1);
    CITY* second = world.add_city(2);
    set_altitude(world, first, 100);
    set_altitude(world, first, 200);
    set_altitude(world, second, 100);
    set_attraction(world, first, 3);

    const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
    EXPECT_EQ(history.get_edit_count(), 3);
    EXPECT_EQ(history.get_step_count(), 4);
    // The setter is part of the key, which is how altitude and attraction of one city stay apart.
    // The record's table index is kept beside the key and is not part of it.
    EXPECT_EQ(history.get_edit(0)->get_key(),
        (DATABASE_EDIT_KEY { RECORD_TYPE_CITY, 1, nullptr, &set_test_city_altitude }));
    EXPECT_EQ(history.get_edit(0)->get_record_index(), 0);
    EXPECT_EQ(history.get_edit(1)->get_unique_id(), 2);
}

// [SECTION] Groups

TEST(DATABASE_EDIT_HISTORY, a_group_undoes_and_redoes_as_one_step)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(7);
    city->set_altitude(100);
    city->set_attraction(9);
    TYPED_VALUE altitude(int32_t(2500));
    // This setter changes two fields under one group: altitude 2500 also makes the attraction 25.
    // That gives four steps: marker, altitude, attraction, marker.
    ASSERT_TRUE(set_test_city_altitude_and_attraction(world.editor, city, &altitude, true));
    EXPECT_EQ(city->get_attraction(), 25);

    const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
    ASSERT_EQ(history.get_step_count(), 4);
    const DATABASE_EDIT* marker = history.get_edit(history.get_step_edit_index(0));
    EXPECT_TRUE(marker->is_group_marker());
    EXPECT_EQ(marker->get_record_type(), 0);
    EXPECT_EQ(marker->get_record_index(), -1);
    // The opening and the closing step name the same marker edit.
    EXPECT_EQ(history.get_step_edit_index(3), history.get_step_edit_index(0));

    // Building the group has already sent notes; they are cleared so that only those of the undo
    // are compared.
    world.screen.notes.clear();
    EXPECT_TRUE(world.editor.undo());
    EXPECT_EQ(city->get_altitude(), 100);
    EXPECT_EQ(city->get_attraction(), 9);
    EXPECT_EQ(history.get_step_position(), -1);
    // Replayed in state 9: no 'dbms' or 'dbed' on the way; at the end one
    // 'dbrs', then the 'dbed' every other undo sends, for the city.
    EXPECT_EQ(world.screen.notes,
        (std::vector<SCREEN_NOTE> { { DATABASE_EDITOR::EVENT_RECORDS_CHANGED, -99, -99 },
            { DATABASE_EDITOR::EVENT_RECORD_EDITED, RECORD_TYPE_CITY, city->get_table_index() } }));
    // The replay runs in a state of its own, and the editor has to be back in the idle state once
    // it ends.
    EXPECT_EQ(world.editor.get_state(), DATABASE_EDITOR::STATE::IDLE);

    EXPECT_TRUE(world.editor.redo());
    EXPECT_EQ(city->get_altitude(), 2500);
    EXPECT_EQ(city->get_attraction(), 25);
    EXPECT_EQ(history.get_step_position(), 3);
    EXPECT_TRUE(holds_the_invariant(history));
}

// Groups may nest, but only the outermost guard writes steps, so one undo takes back everything
// done inside it.
TEST(DATABASE_EDIT_HISTORY, only_the_outermost_guard_writes_markers)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(7);
    DATABASE_EDIT_HISTORY* history = world.editor.get_history();
    {
        // The inner block matters: the closing marker is written when the guard goes out of scope.
        EDIT_GROUP_MARKER outer(history, true);
        EXPECT_EQ(get_edit_group_depth(), 1);
        TYPED_VALUE altitude(int32_t(3000));
        set_test_city_altitude_and_attraction(world.editor, city, &altitude, true); // an inner group
        set_altitude(world, city, 4000);
    }
    EXPECT_EQ(get_edit_group_depth(), 0);
    // Opening marker, altitude 3000, its attraction, altitude 4000 and closing marker make five.
    // Markers from the inner group would have made seven.
    EXPECT_EQ(history->get_step_count(), 5);
    EXPECT_EQ(marker_step_count(*history), 2);

    // A guard made with record off (as in a replay) writes nothing.
    {
        EDIT_GROUP_MARKER replayed(history, false);
    }
    EXPECT_EQ(history->get_step_count(), 5);

    EXPECT_TRUE(world.editor.undo());
    EXPECT_EQ(city->get_altitude(), 0);
    EXPECT_EQ(city->get_attraction(), 0);
}

// An empty group must leave no trace. A step recorded after an undo drops the redo steps, so an
// opening marker written as soon as the guard is made would already lose them here.
TEST(DATABASE_EDIT_HISTORY, a_group_that_records_nothing_leaves_no_step_and_keeps_the_redo_steps)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(7);
    set_altitude(world, city, 100);
    set_altitude(world, city, 200);
    ASSERT_TRUE(world.editor.undo());
    DATABASE_EDIT_HISTORY* history = world.editor.get_history();
    const int32_t steps = history->get_step_count();
    {
        EDIT_GROUP_MARKER group(history, true);
        // A change to the value the field holds records nothing.
        set_altitude(world, city, 100);
    }
    EXPECT_EQ(history->get_step_count(), steps);
    EXPECT_EQ(marker_step_count(*history), 0);
    EXPECT_TRUE(world.editor.can_redo()) << "the redo step is still there";

    // Every undo changes something: the next one is the first change.
    world.screen.notes.clear();
    EXPECT_TRUE(world.editor.undo());
    EXPECT_EQ(city->get_altitude(), 0);
    // The step undone is a single one and not a group, so the screen gets no 'dbrs', only the edit
    // of the one city.
    EXPECT_EQ(world.screen.count(DATABASE_EDITOR::EVENT_RECORDS_CHANGED), 0);
    ASSERT_FALSE(world.screen.notes.empty());
    EXPECT_EQ(world.screen.notes.back(), (SCREEN_NOTE { DATABASE_EDITOR::EVENT_RECORD_EDITED, RECORD_TYPE_CITY, 0 }));
}

// The steps mix groups and single changes, with a single one last and others between the groups.
// Whatever their order, the whole run counts as one change for the screen.
TEST(DATABASE_EDIT_HISTORY, undo_all_across_groups_tells_the_screen_once_at_its_end)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(7);
    CITY* other = world.add_city(8);
    TYPED_VALUE altitude(int32_t(900));
    set_test_city_altitude_and_attraction(world.editor, other, &altitude, true);
    set_altitude(world, city, 20);
    set_attraction(world, other, 50);
    set_test_city_altitude_and_attraction(world.editor, city, &altitude, true);
    set_altitude(world, other, 30);
    world.screen.notes.clear();

    EXPECT_TRUE(world.editor.undo_all());
    EXPECT_EQ(world.screen.notes, (std::vector<SCREEN_NOTE> { { DATABASE_EDITOR::EVENT_RECORDS_CHANGED, -99, -99 } }))
        << "no 'dbed' or 'dbms' for the steps undone after a group";
    EXPECT_EQ(city->get_altitude(), 0);
    EXPECT_EQ(other->get_attraction(), 0);
}

TEST(DATABASE_EDIT_HISTORY, undo_all_restores_everything_and_empties_the_history)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(7);
    CITY* other = world.add_city(8);
    // Starting values other than 0 show that undo_all restores what was there and does not merely
    // clear the fields.
    city->set_altitude(10);
    other->set_attraction(4);
    set_altitude(world, city, 20);
    TYPED_VALUE altitude(int32_t(900));
    set_test_city_altitude_and_attraction(world.editor, other, &altitude, true);
    set_altitude(world, city, 30);
    set_attraction(world, other, 50);
    // One step is already undone, so undo_all has to start at the step position and not at the
    // last step. The attraction goes from 50 back to the group's value here, and then to 4.
    world.editor.undo();
    world.screen.notes.clear();

    EXPECT_TRUE(world.editor.undo_all());

    EXPECT_EQ(city->get_altitude(), 10);
    EXPECT_EQ(other->get_altitude(), 0);
    EXPECT_EQ(other->get_attraction(), 4);
    const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
    // Unlike single undos, which keep their steps for redo, undo_all ends with an empty history,
    // so nothing can be redone afterwards.
    EXPECT_EQ(history.get_edit_count(), 0);
    EXPECT_EQ(history.get_step_count(), 0);
    EXPECT_EQ(history.get_step_position(), -1);
    EXPECT_FALSE(world.editor.redo());
    EXPECT_EQ(world.editor.get_state(), DATABASE_EDITOR::STATE::IDLE);
    ASSERT_FALSE(world.screen.notes.empty());
    EXPECT_EQ(world.screen.notes.back().event_id, DATABASE_EDITOR::EVENT_RECORDS_CHANGED);
}

// [SECTION] Recording switched off

TEST(DATABASE_EDIT_HISTORY, a_locked_history_or_record_undo_off_records_nothing_but_writes)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(7);
    DATABASE_EDIT_HISTORY* history = world.editor.get_history();

    // A lock stops the recording, not the writing: the setter still answers true and changes the
    // field.
    history->set_locked(true);
    EXPECT_TRUE(set_altitude(world, city, 100));
    {
        // While the history is locked, a guard made with record on writes no markers either.
        EDIT_GROUP_MARKER group(history, true);
    }
    // Unlocked again, so that the next call shows the effect of record_undo alone.
    history->set_locked(false);
    EXPECT_TRUE(set_altitude(world, city, 200, /*record_undo=*/false));

    EXPECT_EQ(city->get_altitude(), 200);
    // The modified flag goes up even though nothing can be undone, since the data did change.
    EXPECT_TRUE(world.editor.is_modified());
    EXPECT_EQ(history->get_edit_count(), 0);
    EXPECT_EQ(history->get_step_count(), 0);
}

// [SECTION] The key: record type and unique id

TEST(DATABASE_EDIT_HISTORY, a_club_and_a_nation_at_the_same_index_keep_their_own_edits)
{
    EDITOR_WORLD world;
    // Index, id and setter are all the same for club and nation; only the record type tells their
    // edits apart. Without it in the key, both changes would land in one edit and undo could write
    // one record's value into the other.
    CLUB* club = world.add_club(500);
    NATION* nation = world.add_nation(500); // same index 0, even the same id
    ASSERT_EQ(club->get_table_index(), nation->get_table_index());
    club->attacking = 1;
    nation->attacking = 2;

    TYPED_VALUE club_value(int32_t(11));
    TYPED_VALUE nation_value(int32_t(12));
    set_test_container_attacking(world.editor, club, &club_value, true);
    set_test_container_attacking(world.editor, nation, &nation_value, true);

    const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
    ASSERT_EQ(history.get_edit_count(), 2);
    EXPECT_EQ(history.get_edit(0)->get_record_type(), RECORD_TYPE_CLUB);
    EXPECT_EQ(history.get_edit(1)->get_record_type(), RECORD_TYPE_NATION);

    world.editor.undo();
    EXPECT_EQ(nation->attacking, 2);
    EXPECT_EQ(club->attacking, 11);
    world.editor.undo();
    EXPECT_EQ(club->attacking, 1);
}

TEST(DATABASE_EDIT_HISTORY, a_sort_between_change_and_undo_still_undoes_the_changed_record)
{
    EDITOR_WORLD world;
    CITY* low = world.add_city(10);
    CITY* high = world.add_city(20);
    low->set_altitude(1);
    high->set_altitude(2);
    // The step remembers index 1, but the sort below moves this city to index 0 and puts the other
    // one at 1. An undo that trusted the index would write 2 into the wrong city, so the record
    // has to be found by its unique id.
    set_altitude(world, high, 222); // recorded at index 1

    // Descending ids: the two swap places and are renumbered.
    sort_by_descending_unique_id(*world.database.get_city_table());
    ASSERT_EQ(high->get_table_index(), 0);
    world.screen.notes.clear();

    EXPECT_TRUE(world.editor.undo());
    EXPECT_EQ(high->get_altitude(), 2);
    EXPECT_EQ(low->get_altitude(), 1);
    // The screen hears of the record where it is now.
    EXPECT_EQ(world.screen.notes.back(), (SCREEN_NOTE { DATABASE_EDITOR::EVENT_RECORD_EDITED, RECORD_TYPE_CITY, 0 }));

    EXPECT_TRUE(world.editor.redo());
    EXPECT_EQ(high->get_altitude(), 222);
    EXPECT_EQ(low->get_altitude(), 1);
}

TEST(DATABASE_EDIT_HISTORY, a_step_of_a_record_no_longer_in_its_table_changes_nothing_else)
{
    EDITOR_WORLD world;
    CITY* gone = world.add_city(10);
    CITY* stays = world.add_city(20);
    set_altitude(world, gone, 50);
    // The cast gives the value a plain pointer type. Storing this null empties the city's slot,
    // and with recording off that adds no step.
    TYPED_VALUE none(static_cast<const void*>(nullptr));
    ASSERT_TRUE(world.editor.store_city(gone, &none, false));
    // Closing the gap puts the remaining city at index 0, where the vanished one stood when its
    // step was recorded. Undo must answer false rather than write into whatever stands there now.
    world.database.get_city_table()->remove_empty_slots(); // stays moves to index 0
    ASSERT_EQ(stays->get_table_index(), 0);

    EXPECT_FALSE(world.editor.undo());
    EXPECT_EQ(stays->get_altitude(), 0);
    EXPECT_EQ(gone->get_altitude(), 50);
}

// [SECTION] Limits

TEST(DATABASE_EDIT_HISTORY, at_the_step_limit_the_oldest_steps_go_and_the_rest_still_undo)
{
    EDITOR_WORLD world;
    // A city for every change gives each step its own edit, so what the limit dropped can be read
    // from the cities afterwards.
    const int32_t city_count = DATABASE_EDIT_HISTORY::MAXIMUM_STEPS + 10;
    std::vector<CITY*> cities;
    for (int32_t i = 0; i < city_count; ++i)
        cities.push_back(world.add_city(1000 + i));
    // A group across the place where the batch cut falls must go whole.
    const int32_t cut = DATABASE_EDIT_HISTORY::STEPS_DROPPED_AT_LIMIT;
    // These cut - 2 single steps make the group below take the steps cut - 2 to cut + 1. A batch
    // of exactly cut steps would end in its middle, leaving a closing marker without an opening
    // one.
    for (int32_t i = 0; i < cut - 2; ++i)
        set_altitude(world, cities[size_t(i)], 1);
    TYPED_VALUE grouped(int32_t(4400));
    set_test_city_altitude_and_attraction(world.editor, cities[size_t(cut - 2)], &grouped, true); // 4 steps
    // Starts at cut - 1, the city after the group's, so no city is changed twice.
    for (int32_t i = cut - 1; i < city_count; ++i)
        set_altitude(world, cities[size_t(i)], 1);

    const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
    EXPECT_LE(history.get_step_count(), DATABASE_EDIT_HISTORY::MAXIMUM_STEPS);
    EXPECT_EQ(history.get_step_position(), history.get_step_count() - 1);
    EXPECT_TRUE(holds_the_invariant(history));
    EXPECT_EQ(marker_step_count(history), 0); // the group went with the batch, whole
    // In all (cut - 2) + 4 + (city_count - cut + 1) = city_count + 3 steps are recorded. The batch
    // of cut steps grows by two to take in the rest of the group, so cut + 2 are gone.
    EXPECT_EQ(history.get_step_count(), city_count + 3 - (cut + 2));

    world.editor.undo_all();
    EXPECT_EQ(cities.back()->get_altitude(), 0);
    EXPECT_EQ(cities[size_t(cut + 1)]->get_altitude(), 0);
    EXPECT_EQ(cities[0]->get_altitude(), 1); // its step was dropped
    // The group's steps were dropped, so its city keeps 4400 even after undo_all.
    EXPECT_EQ(cities[size_t(cut - 2)]->get_altitude(), 4400);
}

TEST(DATABASE_EDIT_HISTORY, an_edit_full_of_values_gives_up_its_oldest)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(7);
    const int32_t changes = DATABASE_EDIT_HISTORY::MAXIMUM_VALUES + 5;
    // Neighbouring values always differ, also where 4999 is followed by 0, so each pass is a real
    // change and records a step.
    for (int32_t i = 1; i <= changes; ++i)
        ASSERT_TRUE(set_altitude(world, city, i % 5000));

    const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
    ASSERT_EQ(history.get_edit_count(), 1);
    EXPECT_LE(history.get_edit(0)->get_count(), DATABASE_EDIT_HISTORY::MAXIMUM_VALUES);
    // Values are dropped together with the steps that led to them; otherwise the two counts would
    // no longer agree.
    EXPECT_TRUE(holds_the_invariant(history));
    // The index has to move down along with the dropped values, so that it still points at the
    // newest one.
    EXPECT_EQ(history.get_edit(0)->get(history.get_edit(0)->get_current_value_index())->as_long(), changes % 5000);
    world.editor.undo();
    EXPECT_EQ(city->get_altitude(), (changes - 1) % 5000);
    EXPECT_TRUE(holds_the_invariant(history));
}

// Here the limit is reached while the group is still open, so it cannot be dropped whole. Its
// oldest changes go, and what is left must still be framed by two markers to undo and redo as one.
TEST(DATABASE_EDIT_HISTORY, a_group_longer_than_the_limit_keeps_its_rest_as_one_group)
{
    EDITOR_WORLD world;
    const int32_t city_count = DATABASE_EDIT_HISTORY::MAXIMUM_STEPS + 10;
    std::vector<CITY*> cities;
    for (int32_t i = 0; i < city_count; ++i)
        cities.push_back(world.add_city(1000 + i));
    CITY* before = world.add_city(5);
    // This step is older than the group and is dropped at the limit before any of the group's own,
    // which is why the altitude stays 77 below.
    set_altitude(world, before, 77);
    {
        EDIT_GROUP_MARKER group(world.editor.get_history(), true);
        for (CITY* city : cities)
            set_altitude(world, city, 1);
    }

    const DATABASE_EDIT_HISTORY& history = *world.editor.get_history();
    EXPECT_LE(history.get_step_count(), DATABASE_EDIT_HISTORY::MAXIMUM_STEPS);
    EXPECT_EQ(marker_step_count(history), 2);
    // An opening marker has to stand at the front of the remaining steps; without it undo could
    // not tell where the group begins.
    EXPECT_TRUE(history.get_edit(history.get_step_edit_index(0))->is_group_marker());
    EXPECT_TRUE(holds_the_invariant(history));

    world.screen.notes.clear();
    EXPECT_TRUE(world.editor.undo());
    // One undo runs through all that is left of the group, down to the position before the first
    // step.
    EXPECT_EQ(history.get_step_position(), -1);
    EXPECT_EQ(cities.back()->get_altitude(), 0);
    EXPECT_EQ(cities.front()->get_altitude(), 1); // its step went at the limit
    EXPECT_EQ(before->get_altitude(), 77);
    // However many cities the group covers, the screen hears of them in a single note.
    EXPECT_EQ(world.screen.count(DATABASE_EDITOR::EVENT_RECORDS_CHANGED), 1);

    EXPECT_TRUE(world.editor.redo());
    EXPECT_EQ(history.get_step_position(), history.get_step_count() - 1);
    EXPECT_EQ(cities.back()->get_altitude(), 1);
    EXPECT_TRUE(holds_the_invariant(history));
}
