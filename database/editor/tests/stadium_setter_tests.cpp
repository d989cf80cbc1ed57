/*
 * Runs the setters of stadiums and of stadium changes on small worlds built in memory and reads
 * the stored field back. Table rows pair an input with the value expected afterwards and the
 * number of steps expected in the edit history; the two builder functions supply the starting
 * record that those numbers are measured against. The later tests drive the editor by hand,
 * because they look at what a row can't show: several fields moved by one call, and what undo and
 * redo write. References go in and come out as table indexes, so the order in which a builder adds
 * records is part of the expected results.
 */
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/editor/setters/stadium_setter_list.h"
#include "database/editor/tests/reference_setter_test_support.h"

#include <gtest/gtest.h>

using namespace reference_setter_tests;

namespace {

// Two cities (200, 201), two clubs (300, 301) and two stadiums (100, 101);
// the first stadium is the one edited: in city 200, owned by club 300,
// 52,000 places of which 50,000 seated, facility flags 9 (covered, soon),
// a pitch of 100 by 130.
STADIUM* make_stadium(EDITOR_WORLD& world)
{
    // The order of adding fixes the table indexes: city 200 is index 0 and city 201 index 1, and
    // likewise for the clubs. The reference rows rely on this: input 1 must name the other record,
    // 0 the one already held, and 2 must lie beyond the table. A third city here would turn the
    // row "city beyond the table" into a valid pick.
    CITY* city = world.add_city(200);
    world.add_city(201);
    CLUB* club = world.add_club(300);
    world.add_club(301);
    STADIUM* stadium = world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 100);
    // Gives the neighbour row something to point at: index 1 of the stadium table. The edited
    // stadium itself is given no neighbour, which is what the row "neighbour none already" starts
    // from.
    world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 101);
    stadium->set_name("Hampden Park");
    stadium->set_city(city);
    stadium->set_owner(club);
    // These values are written straight to the record, not through the editor's setters, so the
    // history is still empty when a test makes its first call. The "unchanged" rows repeat them,
    // so changing one here means changing its row too.
    stadium->set_capacity(52000);
    stadium->set_seating_capacity(50000);
    stadium->set_used_capacity(40000);
    // 9 is 8 + 1. Two bits set and two of the low four clear lets the flag rows try both
    // directions: adding 4 gives 13, adding 2 gives 11, clearing 1 leaves 8, clearing 8 leaves 1.
    stadium->set_facility_flags(9);
    stadium->set_decay(5);
    // Width and length both start at the top of their range, 100 and 130. Only from there does an
    // input above the range clamp to the value already held, which is where the two setters
    // differ.
    stadium->set_pitch_width(100);
    stadium->set_pitch_length(130);
    stadium->set_pitch_type(1);
    stadium->set_state(2);
    stadium->set_international_use(3);
    return stadium;
}

// A move of the first stadium's club from stadium 100 to 101: 1,000 new
// places, from day 100 of 2024 to day 200 of 2025.
STADIUM_CHANGE* make_stadium_change(EDITOR_WORLD& world)
{
    // The old stadium gets index 0 and stadium 101 index 1, so the row "old stadium equal" passes
    // 0 and the rows that name another stadium pass 1.
    STADIUM* old_stadium = world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 100);
    world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 101);
    STADIUM_CHANGE* change = world.add_record<STADIUM_CHANGE>(RECORD_TYPE_STADIUM_CHANGE, 150);
    change->set_old_stadium(old_stadium);
    // Capacity and start date are the values that the "equal" rows pass in again, to show that
    // these setters record a step even then.
    change->set_new_capacity(1000);
    change->set_start_date(TQ_SHORT_DATE(100, 2024));
    change->set_end_date(TQ_SHORT_DATE(200, 2025));
    return change;
}

// Builds the function that reads one field back for a row. The parameter is called record, so the
// expression must use that name. Being macros, these two are not confined to the unnamed namespace
// around them.
#define READ_STADIUM(EXPRESSION) [](const STADIUM& record) { return EXPRESSION; }
#define READ_CHANGE(EXPRESSION) [](const STADIUM_CHANGE& record) { return EXPRESSION; }

} // namespace

// Covers the setters one field at a time. A last column of 1 means the call is recorded as a step,
// 0 that the setter saw no change.
TEST(STADIUM_SETTERS, store_clamp_record_and_undo)
{
    // Some expected values follow from arithmetic. Decay 300 is 256 + 44, so its low 8 bits are
    // 44. Width 120 differs from the stored 100 before it is clamped, so it counts as a step
    // though 100 is stored again; length 150 is first clamped to 130, equals the stored 130, and
    // records nothing. The capacity row goes up to 60,000, above the 50,000 seated, because a
    // capacity below the seating moves a second field and takes more than one step.
    const SETTER_CASE<STADIUM> rows[] = {
        { "name", &set_stadium_name, READ_STADIUM(TYPED_VALUE(record.get_name())), text("Ibrox"), text("Ibrox"), 1 },
        { "name unchanged", &set_stadium_name, READ_STADIUM(TYPED_VALUE(record.get_name())), text("Hampden Park"),
            text("Hampden Park"), 0 },
        { "seating", &set_stadium_seating_capacity, READ_STADIUM(number(record.get_seating_capacity())),
            number(30000), number(30000), 1 },
        // The seating setter alone does not look at the capacity.
        { "seating above capacity", &set_stadium_seating_capacity,
            READ_STADIUM(number(record.get_seating_capacity())), number(60000), number(60000), 1 },
        { "seating unchanged", &set_stadium_seating_capacity, READ_STADIUM(number(record.get_seating_capacity())),
            number(50000), number(50000), 0 },
        { "expansion", &set_stadium_expansion_capacity, READ_STADIUM(number(record.get_expansion_capacity())),
            number(2000), number(2000), 1 },
        { "used", &set_stadium_used_capacity, READ_STADIUM(number(record.get_used_capacity())), number(41000),
            number(41000), 1 },
        { "used unchanged", &set_stadium_used_capacity, READ_STADIUM(number(record.get_used_capacity())),
            number(40000), number(40000), 0 },
        // Flags 9 = covered and soon; each setter keeps the other bits.
        { "notu set", &set_stadium_notu_flag, READ_STADIUM(number(record.get_facility_flags())), TYPED_VALUE(true),
            number(13), 1 },
        { "covd cleared", &set_stadium_covd_flag, READ_STADIUM(number(record.get_facility_flags())),
            TYPED_VALUE(false), number(8), 1 },
        { "covd already set", &set_stadium_covd_flag, READ_STADIUM(number(record.get_facility_flags())),
            TYPED_VALUE(true), number(9), 0 },
        { "uslh set", &set_stadium_uslh_flag, READ_STADIUM(number(record.get_facility_flags())), TYPED_VALUE(true),
            number(11), 1 },
        { "soon cleared", &set_stadium_soon_flag, READ_STADIUM(number(record.get_facility_flags())),
            TYPED_VALUE(false), number(1), 1 },
        { "decay keeps the low 8 bits", &set_stadium_decay, READ_STADIUM(number(record.get_decay())), number(300),
            number(44), 1 },
        { "decay unchanged", &set_stadium_decay, READ_STADIUM(number(record.get_decay())), number(5), number(5), 0 },
        // Width: 0 kept, else 45..100, compared before the clamp.
        { "width below the range", &set_stadium_pitch_width, READ_STADIUM(number(record.get_pitch_width())),
            number(30), number(45), 1 },
        { "width 0 kept", &set_stadium_pitch_width, READ_STADIUM(number(record.get_pitch_width())), number(0),
            number(0), 1 },
        { "width inside", &set_stadium_pitch_width, READ_STADIUM(number(record.get_pitch_width())), number(68),
            number(68), 1 },
        { "width above the range at the bound", &set_stadium_pitch_width,
            READ_STADIUM(number(record.get_pitch_width())), number(120), number(100), 1 },
        { "width unchanged", &set_stadium_pitch_width, READ_STADIUM(number(record.get_pitch_width())), number(100),
            number(100), 0 },
        // Length: 0 kept, else 90..130, compared after the clamp.
        { "length below the range", &set_stadium_pitch_length, READ_STADIUM(number(record.get_pitch_length())),
            number(60), number(90), 1 },
        { "length above the range at the bound", &set_stadium_pitch_length,
            READ_STADIUM(number(record.get_pitch_length())), number(150), number(130), 0 },
        { "length 0 kept", &set_stadium_pitch_length, READ_STADIUM(number(record.get_pitch_length())), number(0),
            number(0), 1 },
        { "length inside", &set_stadium_pitch_length, READ_STADIUM(number(record.get_pitch_length())),
            number(105), number(105), 1 },
        { "pitch type", &set_stadium_pitch_type, READ_STADIUM(number(record.get_pitch_type())), number(4),
            number(4), 1 },
        { "state", &set_stadium_state, READ_STADIUM(number(record.get_state())), number(7), number(7), 1 },
        { "state unchanged", &set_stadium_state, READ_STADIUM(number(record.get_state())), number(2), number(2), 0 },
        { "international use", &set_stadium_international_use,
            READ_STADIUM(number(record.get_international_use())), number(1), number(1), 1 },
        { "under-21 international use", &set_stadium_under21_international_use,
            READ_STADIUM(number(record.get_under21_international_use())), number(2), number(2), 1 },
        { "capacity above the seating", &set_stadium_capacity, READ_STADIUM(number(record.get_capacity())),
            number(60000), number(60000), 1 },
        { "capacity unchanged", &set_stadium_capacity, READ_STADIUM(number(record.get_capacity())), number(52000),
            number(52000), 0 },
        // References: a table index; -1 or an index beyond the table is none.
        { "city", &set_stadium_city, READ_STADIUM(index_of(record.get_city())), number(1), number(1), 1 },
        { "city none", &set_stadium_city, READ_STADIUM(index_of(record.get_city())), number(-1), number(-1), 1 },
        { "city beyond the table", &set_stadium_city, READ_STADIUM(index_of(record.get_city())), number(2),
            number(-1), 1 },
        { "city unchanged", &set_stadium_city, READ_STADIUM(index_of(record.get_city())), number(0), number(0), 0 },
        { "owner", &set_stadium_owner, READ_STADIUM(index_of(record.get_owner())), number(1), number(1), 1 },
        { "owner none", &set_stadium_owner, READ_STADIUM(index_of(record.get_owner())), number(-1), number(-1), 1 },
        { "neighbour", &set_stadium_neighbour, READ_STADIUM(index_of(record.get_nearby_stadium())), number(1),
            number(1), 1 },
        { "neighbour none already", &set_stadium_neighbour, READ_STADIUM(index_of(record.get_nearby_stadium())),
            number(-1), number(-1), 0 },
    };
    // The builder is passed as a function, not as a finished record, so the helper can make the
    // starting state itself. The rows count on that state: "covd cleared" expects 8 from the
    // initial 9, not from the 13 that "notu set" leaves.
    check_setter_cases(make_stadium, RECORD_TYPE_STADIUM, rows);
}

// The setters of a stadium change don't compare the new value with the old one, unlike most
// stadium setters above. The "equal" rows therefore expect 1 in the last column, where the same
// input on a stadium would give 0.
TEST(STADIUM_SETTERS, stadium_changes_record_every_call)
{
    // Index 5 lies beyond the two stadiums, so the reference becomes none and reads back as -1,
    // and the call is still a step. For the first start date the input carries a time of 12, while
    // the expected value is made without one.
    const SETTER_CASE<STADIUM_CHANGE> rows[] = {
        { "new capacity", &set_stadium_change_new_capacity, READ_CHANGE(number(record.get_new_capacity())),
            number(5000), number(5000), 1 },
        { "new capacity equal", &set_stadium_change_new_capacity, READ_CHANGE(number(record.get_new_capacity())),
            number(1000), number(1000), 1 },
        // The time of day is dropped.
        { "start date", &set_stadium_change_start_date, READ_CHANGE(short_date(record.get_start_date())),
            date(50, 2025, 12), date(50, 2025), 1 },
        { "start date equal", &set_stadium_change_start_date, READ_CHANGE(short_date(record.get_start_date())),
            date(100, 2024), date(100, 2024), 1 },
        { "end date", &set_stadium_change_end_date, READ_CHANGE(short_date(record.get_end_date())),
            date(1, 2026), date(1, 2026), 1 },
        { "old stadium", &set_stadium_change_old_stadium, READ_CHANGE(index_of(record.get_old_stadium())),
            number(1), number(1), 1 },
        { "old stadium equal", &set_stadium_change_old_stadium, READ_CHANGE(index_of(record.get_old_stadium())),
            number(0), number(0), 1 },
        { "alternative stadium", &set_stadium_change_alternative_stadium,
            READ_CHANGE(index_of(record.get_alternative_stadium())), number(1), number(1), 1 },
        { "new stadium beyond the table", &set_stadium_change_new_stadium,
            READ_CHANGE(index_of(record.get_new_stadium())), number(5), number(-1), 1 },
    };
    check_setter_cases(make_stadium_change, RECORD_TYPE_STADIUM_CHANGE, rows);
}

// A setter gets its record as a general database record, so it has to check the class before it
// writes. These cases hand it records of the wrong class.
TEST(STADIUM_SETTERS, refuse_records_of_another_class)
{
    EDITOR_WORLD world;
    // The list macro expands to the setters it names, so a setter added to that list is tried here
    // with no change to the test. A city is neither a stadium nor a stadium change.
    check_refused(world, { STADIUM_SETTER_LIST(SETTER_OF_ROW) }, world.add_city(1));

    // A stadium is not a stadium change, nor the other way round.
    STADIUM* stadium = world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 2);
    // The two classes are closely related by name and by some fields, such as a capacity, so a few
    // setters of one are tried on a record of the other as well.
    STADIUM_CHANGE* change = world.add_record<STADIUM_CHANGE>(RECORD_TYPE_STADIUM_CHANGE, 3);
    const FIELD_SETTER change_setters[] = { &set_stadium_change_new_capacity,
        &set_stadium_change_start_date, &set_stadium_change_old_stadium };
    check_refused(world, change_setters, stadium);
    const FIELD_SETTER stadium_setters[] = { &set_stadium_capacity,
        &set_stadium_pitch_width, &set_stadium_name };
    check_refused(world, stadium_setters, change);
}

// Lowering the capacity below the seating lowers the seating in the same
// group: one undo restores both, one redo lowers both again.
TEST(STADIUM_SETTERS, capacity_below_the_seating_lowers_it_in_one_group)
{
    EDITOR_WORLD world;
    STADIUM* stadium = make_stadium(world);
    DATABASE_EDITOR& editor = world.editor;
    DATABASE_EDIT_HISTORY& history = *editor.get_history();

    // 45,000 is below the starting seating of 50,000, so this one call has to write both fields.
    // The last argument, true, asks for the change to be recorded.
    TYPED_VALUE capacity(int32_t(45000));
    ASSERT_TRUE(set_stadium_capacity(editor, stadium, &capacity, true));
    EXPECT_EQ(stadium->get_capacity(), 45000);
    EXPECT_EQ(stadium->get_seating_capacity(), 45000);
    // Opening marker, capacity, seating, closing marker.
    EXPECT_EQ(history.get_step_count(), 4);
    // Four steps but three edits: an edit can own more than one step, as the test of a date set
    // twice also shows.
    EXPECT_EQ(history.get_edit_count(), 3);

    // One call must take back the whole group between the markers. Stopping after one field would
    // leave 45,000 seats beside a capacity of 52,000.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(stadium->get_capacity(), 52000);
    EXPECT_EQ(stadium->get_seating_capacity(), 50000);
    // Position -1 means that no step is applied any more: the undo went back past the opening
    // marker, not just past the two field changes.
    EXPECT_EQ(history.get_step_position(), -1);
    // The screen is told once for the group, though two fields were written back.
    EXPECT_EQ(world.screen.count(DATABASE_EDITOR::EVENT_RECORDS_CHANGED), 1);

    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(stadium->get_capacity(), 45000);
    EXPECT_EQ(stadium->get_seating_capacity(), 45000);
    // The redo walks over the existing steps again. A higher count would mean that it had recorded
    // its own writes as new changes.
    EXPECT_EQ(history.get_step_count(), 4);

    // Unrecorded (as in a replay), the seating still follows the capacity.
    TYPED_VALUE lower(int32_t(20000));
    // 20,000 is below the present 45,000 seated, so the seating drops with it. With false as the
    // last argument the history keeps its four steps.
    ASSERT_TRUE(set_stadium_capacity(editor, stadium, &lower, false));
    EXPECT_EQ(stadium->get_seating_capacity(), 20000);
    EXPECT_EQ(history.get_step_count(), 4);
}

// A ground out of use keeps its seating under a negative capacity. The
// capacity turned round is one step, the seating below it; its undo and
// redo write the capacity alone, the seating kept (a replay that lowered
// the seating to the negative capacity would lose it for good).
TEST(STADIUM_SETTERS, an_undone_capacity_leaves_the_seating_as_it_was)
{
    EDITOR_WORLD world;
    STADIUM* stadium = make_stadium(world);
    DATABASE_EDITOR& editor = world.editor;
    // Set on the record directly, so the negative capacity is the starting state and not a step
    // that an undo could reach.
    stadium->set_capacity(-52000);
    TYPED_VALUE capacity(int32_t(52000));
    ASSERT_TRUE(set_stadium_capacity(editor, stadium, &capacity, true));
    // 50,000 seated is within the new 52,000, so nothing has to be lowered and no group is opened:
    // the capacity stands alone as one edit.
    EXPECT_EQ(editor.get_history()->get_edit_count(), 1) << "the seating is below the capacity";

    // The undo writes -52,000 back. The lower of 50,000 and -52,000 is -52,000, so applying the
    // seating rule here would overwrite the seating, and the redo could not bring 50,000 back
    // because no step holds it. A direct unrecorded call does apply the rule, as the test before
    // this one shows; both behaviours have to be kept.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(stadium->get_capacity(), -52000);
    EXPECT_EQ(stadium->get_seating_capacity(), 50000);
    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(stadium->get_capacity(), 52000);
    EXPECT_EQ(stadium->get_seating_capacity(), 50000);
}

// Shows how the history stores repeated changes of one field: the calls share an edit, and each
// keeps its own step.
TEST(STADIUM_SETTERS, a_change_date_set_twice_makes_two_steps_of_one_edit)
{
    EDITOR_WORLD world;
    STADIUM_CHANGE* change = make_stadium_change(world);
    DATABASE_EDITOR& editor = world.editor;
    TYPED_VALUE first(TQ_DATE(30, 2025, 0));
    ASSERT_TRUE(set_stadium_change_start_date(editor, change, &first, true));
    // The same date again. This setter doesn't compare, so the second call adds a step though the
    // stored date stays day 30 of 2025.
    ASSERT_TRUE(set_stadium_change_start_date(editor, change, &first, true));
    EXPECT_EQ(editor.get_history()->get_edit_count(), 1);
    EXPECT_EQ(editor.get_history()->get_step_count(), 2);
    // Two steps need three values: day 100 of 2024 from before, then the date stored by the first
    // call and the one stored by the second.
    EXPECT_EQ(editor.get_history()->get_edit(0)->get_count(), 3);
    ASSERT_TRUE(editor.undo());
    // The first undo goes from day 30 of 2025 to the same day; only the second reaches day 100 of
    // 2024.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(change->get_start_date(), TQ_SHORT_DATE(100, 2024));
}
