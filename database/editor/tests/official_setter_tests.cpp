/*
 * Checks the setters that write a number or a flag into an official's record. One table gives each
 * setter a field reader, a value to set and the value expected back, and two of the tests walk
 * that same table, so a new row is covered for writing and for refusal at once. The third test
 * follows a single flag through set, clear and undo, with its own world of people and its own edit
 * history.
 */
#include "database/editor/setters/official_setter_list.h"
#include "database/editor/tests/person_setter_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using KIND = PERSON_KIND;
using W = PERSON_SETTER_WORLD;

// Nothing is clamped (250 is above the page's hint of 0-200); a flag is
// stored as 1; every row answers true for an unchanged value.
const NUMBER_FIELD_CASE official_cases[] = {
    { "current ability", &set_official_current_ability, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.official->current_ability); }, 250, 250, true },
    { "potential ability", &set_official_potential_ability, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.official->potential_ability); }, 190, 190, true },
    { "reputation", &set_official_reputation, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.official->current_reputation); }, 9000, 9000, true },
    { "flow", &set_official_flow, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.official->flow); }, 14, 14, true },
    { "discipline", &set_official_discipline, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.official->discipline); }, 200, -56, true },
    { "important matches", &set_official_important_matches, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.official->importance); }, 18, 18, true },
    { "pressure", &set_official_pressure, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.official->pressure); }, 7, 7, true },
    { "refereeing", &set_official_refereeing, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.official->refereeing); }, 16, 16, true },
    { "line", &set_official_line, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.official->line); }, 12, 12, true },
    { "time", &set_official_time, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.official->time); }, -4, -4, true },
    { "fifa", &set_official_fifa, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.official->fifa_flag); }, 5, 1, true },
    { "continental", &set_official_continental, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.official->coff_flag); }, 1, 1, true },
    { "assistant", &set_official_assistant, KIND::OFFICIAL,
        [](W& w) { return int32_t(w.official->asst_flag); }, -1, 1, true },
};

} // namespace

// The value read back can differ from the one given, since the field's width decides what
// survives: discipline keeps 200 as a signed byte, 200 - 256 = -56, while current ability holds
// 250 unchanged.
TEST(OFFICIAL_SETTERS, write_record_and_undo_each_field)
{
    check_number_field_cases(official_cases);
}

TEST(OFFICIAL_SETTERS, refuse_everyone_but_an_official)
{
    // Written out by hand, so a kind added to PERSON_KIND goes untested here until it is listed.
    // OFFICIAL must stay out, as the setters accept it.
    const PERSON_KIND not_officials[] = { PERSON_KIND::PLAYER, PERSON_KIND::STAFF, PERSON_KIND::BOTH,
        PERSON_KIND::MANAGER, PERSON_KIND::YOUTH, PERSON_KIND::PLACEHOLDER, PERSON_KIND::RETIRED };
    for (const NUMBER_FIELD_CASE& row : official_cases) {
        // Names the row in a failure message, because the same check runs for every setter.
        SCOPED_TRACE(row.name);
        check_refused_for_kinds(row.setter, not_officials);
    }
}

TEST(OFFICIAL_SETTERS, a_flag_set_and_cleared_stores_one_and_zero)
{
    PERSON_SETTER_WORLD people;
    DATABASE_EDITOR& editor = people.editor();
    TYPED_VALUE five(int32_t(5));
    TYPED_VALUE zero(int32_t(0));
    ASSERT_TRUE(set_official_fifa(editor, people.official, &five, true));
    EXPECT_EQ(people.official->fifa_flag, 1);
    ASSERT_TRUE(set_official_fifa(editor, people.official, &zero, true));
    EXPECT_EQ(people.official->fifa_flag, 0);
    // Setting and clearing are separate steps, so one undo takes back only the clearing and the
    // flag returns to 1, not to the 5 passed in.
    EXPECT_EQ(people.history().get_step_count(), 2);
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(people.official->fifa_flag, 1);
}
