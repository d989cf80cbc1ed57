/*
 * Runs every coaching setter through the same checks, driven by one table that pairs a widget tag
 * with a setter. The tag is looked up in the staff record's own table to find the byte the setter
 * ought to write, so a setter wired to the wrong byte shows up. The tests cover writing with undo
 * and redo, a person who is both player and staff, and people who must be refused. Each row gets a
 * new world, so histories and records do not mix between setters.
 */
#include "database/editor/setters/coaching_setter_list.h"
#include "database/editor/tests/person_setter_test_support.h"
#include "tqos/properties/four_char_code.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Each coaching setter with the page widget that calls it: the staff
// record names its bytes by those widgets, so the byte a setter must write
// is found from the record's own table, not from the setters' list.
struct COACHING_CASE {
    uint32_t widget;
    FIELD_SETTER setter;
    // What the setter returns when the given value equals the stored one. No step is noted in
    // either case.
    bool unchanged_answer;
};

// The set_non_player_coaching_ setters at the end answer true to an unchanged value, the others
// false; a new row has to state which of the two its setter does.
const COACHING_CASE coaching_cases[] = {
    { four_char_code("attk"), &set_non_player_attacking, false },
    { four_char_code("buss"), &set_non_player_business, false },
    { four_char_code("tchq"), &set_non_player_technique, false },
    { four_char_code("drct"), &set_non_player_directness, false },
    { four_char_code("free"), &set_non_player_free_roles, false },
    { four_char_code("intr"), &set_non_player_interference, false },
    { four_char_code("mark"), &set_non_player_marking, false },
    { four_char_code("offs"), &set_non_player_offside, false },
    { four_char_code("patn"), &set_non_player_patience, false },
    { four_char_code("prss"), &set_non_player_pressing, false },
    { four_char_code("rsrs"), &set_non_player_resources, false },
    { four_char_code("yung"), &set_non_player_youngsters, false },
    { four_char_code("detr"), &set_non_player_determination, false },
    { four_char_code("buyg"), &set_non_player_buying_players, false },
    { four_char_code("mind"), &set_non_player_mind_games, false },
    { four_char_code("sitg"), &set_non_player_sit_back, false },
    { four_char_code("uply"), &set_non_player_use_playmaker, false },
    { four_char_code("subs"), &set_non_player_use_substitutes, false },
    { four_char_code("dept"), &set_non_player_depth, false },
    { four_char_code("flam"), &set_non_player_flamboyance, false },
    { four_char_code("flex"), &set_non_player_flexibility, false },
    { four_char_code("hatr"), &set_non_player_hard_tackling, false },
    { four_char_code("sqro"), &set_non_player_squad_rotation, false },
    { four_char_code("temp"), &set_non_player_tempo, false },
    { four_char_code("widt"), &set_non_player_width, false },
    { four_char_code("cchg"), &set_non_player_cchg, false },
    { four_char_code("chgk"), &set_non_player_chgk, false },
    { four_char_code("judg"), &set_non_player_judging_ability, false },
    { four_char_code("potn"), &set_non_player_judging_potential, false },
    { four_char_code("manh"), &set_non_player_man_management, false },
    { four_char_code("motv"), &set_non_player_motivation, false },
    { four_char_code("phys"), &set_non_player_physiotherapy, false },
    { four_char_code("tcts"), &set_non_player_tactics, false },
    { four_char_code("coat"), &set_non_player_coaching_attacking, true },
    { four_char_code("code"), &set_non_player_coaching_defending, true },
    { four_char_code("cofi"), &set_non_player_coaching_fitness, true },
    { four_char_code("come"), &set_non_player_coaching_mental, true },
    { four_char_code("cota"), &set_non_player_coaching_tactical, true },
};

int32_t byte_of(const COACHING_CASE& row)
{
    // The result is used as an index into the record's values; the first test checks that it is
    // not negative.
    return BASE_NON_PLAYING_DATA::find_value_by_tag(row.widget);
}

// Every byte a different value, none of them the values the tests write.
void fill_distinct(NON_PLAYING_DATA& record)
{
    // Byte 0 holds 1, byte 1 holds 2 and so on, so a write to a neighbouring byte or a wrong old
    // value in the history can be told apart.
    for (int32_t i = 0; i < BASE_NON_PLAYING_DATA::VALUE_COUNT; ++i)
        record.values[i] = uint8_t(i + 1);
}

} // namespace

// The widget's byte and no other is written, recorded, kept on an
// unchanged value with the row's answer, and undone and redone; the value
// is not clamped (200 is stored as the byte 200, -56 read signed).
TEST(COACHING_SETTERS, each_setter_writes_its_own_byte_and_undoes)
{
    for (const COACHING_CASE& row : coaching_cases) {
        // All rows share the same assertions, so the byte's index is added to a failure message to
        // tell which row it came from.
        SCOPED_TRACE(byte_of(row));
        const int32_t index = byte_of(row);
        ASSERT_GE(index, 0);
        // A new world for each row lets the checks below use absolute history positions, such as
        // edit 0 and position -1.
        PERSON_SETTER_WORLD people;
        NON_PLAYING_DATA& record = people.staff_records[0];
        fill_distinct(record);
        DATABASE_EDITOR& editor = people.editor();

        // 200 lies above the signed byte range, so it shows both that nothing is clamped and how
        // the history reads the byte: 200 - 256 = -56.
        TYPED_VALUE value(int32_t(200));
        ASSERT_TRUE(row.setter(editor, people.staff, &value, true));
        for (int32_t i = 0; i < BASE_NON_PLAYING_DATA::VALUE_COUNT; ++i)
            EXPECT_EQ(record.values[i], i == index ? 200 : i + 1) << "byte " << i;
        // Stops here on a wrong count, as the lines below use the first edit.
        ASSERT_EQ(people.history().get_step_count(), 1);
        const DATABASE_EDIT* edit = people.history().get_edit(0);
        EXPECT_EQ(edit->get_record_type(), RECORD_TYPE_PERSON);
        // An edit keeps the old value first and the new one second. For index 3 the old value is
        // 4, from the fill above.
        EXPECT_EQ(edit->get(0)->as_long(), index + 1);
        EXPECT_EQ(edit->get(1)->as_long(), -56);

        // -56 and 200 are the same byte, so this must count as unchanged and leave the history at
        // one step.
        TYPED_VALUE same(int32_t(-56));
        EXPECT_EQ(row.setter(editor, people.staff, &same, true), row.unchanged_answer);
        EXPECT_EQ(people.history().get_step_count(), 1);

        // Cleared by hand so that the check after undo proves that undo itself marks the database
        // as modified.
        editor.set_modified(false);
        ASSERT_TRUE(editor.undo());
        EXPECT_EQ(record.values[index], index + 1);
        EXPECT_TRUE(editor.is_modified());
        // -1 lies before the first step: the step is undone but still there for redo.
        EXPECT_EQ(people.history().get_step_position(), -1);
        ASSERT_TRUE(editor.redo());
        EXPECT_EQ(record.values[index], 200);
    }
}

TEST(COACHING_SETTERS, a_player_who_holds_a_staff_job_is_edited_through_his_staff_part)
{
    for (const COACHING_CASE& row : coaching_cases) {
        SCOPED_TRACE(byte_of(row));
        PERSON_SETTER_WORLD people;
        TYPED_VALUE value(int32_t(11));
        ASSERT_TRUE(row.setter(people.editor(), people.both, &value, true));
        // This person's staff data is the second staff record, where the first belongs to
        // people.staff. Just the setter's own byte is looked at here.
        EXPECT_EQ(people.staff_records[1].values[byte_of(row)], 11);
    }
}

TEST(COACHING_SETTERS, refuse_people_without_a_staff_record)
{
    // These kinds have no staff part, so there is no byte to write and every setter must refuse
    // them.
    const PERSON_KIND without_staff_part[] = { PERSON_KIND::PLAYER, PERSON_KIND::OFFICIAL, PERSON_KIND::YOUTH,
        PERSON_KIND::PLACEHOLDER, PERSON_KIND::RETIRED };
    for (const COACHING_CASE& row : coaching_cases) {
        SCOPED_TRACE(byte_of(row));
        check_refused_for_kinds(row.setter, without_staff_part);
        PERSON_SETTER_WORLD people;
        // This person is of the staff type but is given no staff record here, so the type alone
        // must not be enough for a setter to go ahead.
        check_refused(people, row.setter, people.world.add_record<ACTUAL_NON_PLAYER>(RECORD_TYPE_PERSON, 2000));
    }
}
