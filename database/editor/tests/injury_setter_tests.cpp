/*
 * Checks the functions that change one field of an injury record. Most are covered by a table:
 * each row names a setter, a way to read the field back, the value entered, the value the field
 * must then hold, and 1 or 0 for whether that counts as a change. One shared injury is the
 * starting point of the rows, so their expected values depend on what it holds. The oo28 field
 * gets a test of its own that follows its stored byte through undo and redo, and a last test hands
 * the setters a record of another type.
 */
#include "database/code/records/world/injury.h"
#include "database/editor/setters/injury_setter_list.h"
#include "database/editor/tests/reference_setter_test_support.h"

#include <gtest/gtest.h>

using namespace reference_setter_tests;

namespace {

// An injury (60) "Broken Leg" / "a broken leg": flags 1 (phys), oo28 0
// (neither yes nor no), chance 0.25, 30 to 40 days, severity 8.
INJURY* make_injury(EDITOR_WORLD& world)
{
    INJURY* injury = world.add_record<INJURY>(RECORD_TYPE_INJURY, 60);
    // The rows named "unchanged" enter these values again: this name, category 4, chance 0.25,
    // extra days 10 and severity 8. A value altered here must be altered in its row too, or the 0
    // expected there becomes a change.
    injury->set_name("Broken Leg");
    injury->set_sentence_name("a broken leg");
    // One bit set and the others clear lets the rows try both directions: setting a further bit
    // must keep this one, and clearing this one must leave 0.
    injury->set_injury_flags(1);
    injury->set_chance(0.25f);
    injury->set_minimum_days(30);
    // Counted on top of the minimum: 30 + 10 gives the upper end of 40 days.
    injury->set_extra_days(10);
    injury->set_severity(8);
    injury->set_category(4);
    // oo28 and the isco flag are not set here; the rows that enter false for them expect to find
    // 0.
    return injury;
}

// The expression must call its parameter "record", the name the lambda gives it. The lambda
// captures nothing, so an expression cannot use locals of the test.
#define READ_INJURY(EXPRESSION) [](const INJURY& record) { return EXPRESSION; }

} // namespace

// Every row counts from the injury as make_injury leaves it, not from the row before: "inje set"
// ends at 5, yet "phys already set" right after it expects 1.
TEST(INJURY_SETTERS, store_record_and_undo)
{
    // The flag results are sums of bits: 1 + 4 = 5 for inje, 1 + 2 = 3 for spec, 1 + 8 = 9 for
    // isol. For the extra days, 70000 - 65536 = 4464 is what 16 bits keep.
    const SETTER_CASE<INJURY> rows[] = {
        { "name", &set_injury_name, READ_INJURY(TYPED_VALUE(record.get_name())), text("Torn Ligament"),
            text("Torn Ligament"), 1 },
        { "name unchanged", &set_injury_name, READ_INJURY(TYPED_VALUE(record.get_name())), text("Broken Leg"),
            text("Broken Leg"), 0 },
        { "sentence name", &set_injury_sentence_name, READ_INJURY(TYPED_VALUE(record.get_sentence_name())),
            text("a torn ligament"), text("a torn ligament"), 1 },
        { "category", &set_injury_category, READ_INJURY(number(record.get_category())), number(7), number(7), 1 },
        { "category unchanged", &set_injury_category, READ_INJURY(number(record.get_category())), number(4),
            number(4), 0 },
        { "cause", &set_injury_cause, READ_INJURY(number(record.get_cause())), number(9), number(9), 1 },
        { "common season", &set_injury_common_season, READ_INJURY(number(record.get_common_season())), number(2),
            number(2), 1 },
        // Flags 1: each flag setter keeps the other bits.
        { "inje set", &set_injury_inje_flag, READ_INJURY(number(record.get_injury_flags())), TYPED_VALUE(true),
            number(5), 1 },
        { "phys already set", &set_injury_phys_flag, READ_INJURY(number(record.get_injury_flags())),
            TYPED_VALUE(true), number(1), 0 },
        { "phys cleared", &set_injury_phys_flag, READ_INJURY(number(record.get_injury_flags())),
            TYPED_VALUE(false), number(0), 1 },
        { "spec set", &set_injury_spec_flag, READ_INJURY(number(record.get_injury_flags())), TYPED_VALUE(true),
            number(3), 1 },
        { "isol set", &set_injury_isol_flag, READ_INJURY(number(record.get_injury_flags())), TYPED_VALUE(true),
            number(9), 1 },
        { "isol already clear", &set_injury_isol_flag, READ_INJURY(number(record.get_injury_flags())),
            TYPED_VALUE(false), number(1), 0 },
        { "isco", &set_injury_isco_flag, READ_INJURY(number(record.get_isco_flag())), TYPED_VALUE(true),
            number(1), 1 },
        { "isco unchanged", &set_injury_isco_flag, READ_INJURY(number(record.get_isco_flag())),
            TYPED_VALUE(false), number(0), 0 },
        // The chance is compared as entered against the stored single
        // precision value: 0.25 is exact, 0.1 is not.
        { "chance", &set_injury_chance, READ_INJURY(real(record.get_chance())), real(0.5), real(0.5), 1 },
        { "chance unchanged", &set_injury_chance, READ_INJURY(real(record.get_chance())), real(0.25), real(0.25),
            0 },
        { "chance rounded", &set_injury_chance, READ_INJURY(real(record.get_chance())), real(0.1), real(0.1f), 1 },
        { "minimum days", &set_injury_minimum_days, READ_INJURY(number(record.get_minimum_days())), number(45),
            number(45), 1 },
        { "extra days keep the low 16 bits", &set_injury_extra_days,
            READ_INJURY(number(record.get_extra_days())), number(70000), number(4464), 1 },
        { "extra days unchanged", &set_injury_extra_days, READ_INJURY(number(record.get_extra_days())),
            number(10), number(10), 0 },
        { "inat", &set_injury_inat, READ_INJURY(number(record.get_inat())), number(3), number(3), 1 },
        { "isrc", &set_injury_isrc_flag, READ_INJURY(number(record.get_isrc_flag())), TYPED_VALUE(true),
            number(1), 1 },
        { "severity", &set_injury_severity, READ_INJURY(number(record.get_severity())), number(12), number(12),
            1 },
        { "severity unchanged", &set_injury_severity, READ_INJURY(number(record.get_severity())), number(8),
            number(8), 0 },
        { "mapc", &set_injury_mapc_percentage, READ_INJURY(number(record.get_mapc_percentage())), number(50),
            number(50), 1 },
        { "gkpc", &set_injury_gkpc_percentage, READ_INJURY(number(record.get_gkpc_percentage())), number(25),
            number(25), 1 },
        { "dcpc", &set_injury_dcpc_percentage, READ_INJURY(number(record.get_dcpc_percentage())), number(75),
            number(75), 1 },
        // oo28 holds 1 for yes and 2 for no; 0 already reads as no.
        { "oo28 no on 0", &set_injury_oo28, READ_INJURY(number(record.get_oo28())), TYPED_VALUE(false), number(0),
            0 },
        { "oo28 yes", &set_injury_oo28, READ_INJURY(number(record.get_oo28())), TYPED_VALUE(true), number(1), 1 },
    };
    // The function is passed, not a finished record, so the injury can be built inside the check.
    check_setter_cases(make_injury, RECORD_TYPE_INJURY, rows);
}

// oo28 holds 1 for yes and 2 for no; undo gives the field back the very
// byte it held, a 0 included.
TEST(INJURY_SETTERS, oo28_writes_1_for_yes_and_2_for_no_and_undo_restores_0)
{
    EDITOR_WORLD world;
    INJURY* injury = make_injury(world);
    TYPED_VALUE yes(true);
    TYPED_VALUE no(false);
    ASSERT_TRUE(set_injury_oo28(world.editor, injury, &yes, true));
    EXPECT_EQ(injury->get_oo28(), 1);
    // The yes has to come first: on the initial 0 a no changes nothing, and 2 would never be
    // written.
    ASSERT_TRUE(set_injury_oo28(world.editor, injury, &no, true));
    EXPECT_EQ(injury->get_oo28(), 2);
    // 2 already reads as no.
    ASSERT_TRUE(set_injury_oo28(world.editor, injury, &no, true));
    // Three calls but two steps: the repeated no succeeds without recording one. With a third
    // step, the first undo below would still leave 2.
    EXPECT_EQ(world.editor.get_history()->get_step_count(), 2);
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(injury->get_oo28(), 1);
    ASSERT_TRUE(world.editor.undo());
    // Reading the raw byte matters, since 0 and 2 both mean no: an undo that merely entered no
    // again would leave 2 here.
    EXPECT_EQ(injury->get_oo28(), 0);
    ASSERT_TRUE(world.editor.redo());
    ASSERT_TRUE(world.editor.redo());
    // Both steps are replayed in their first order, 0 to 1 and then 1 to 2.
    EXPECT_EQ(injury->get_oo28(), 2);
}

// The setters come from the shared list, so one added there is tried here without an edit, while
// its stored value still needs a row in the table above.
TEST(INJURY_SETTERS, refuse_records_of_another_class)
{
    EDITOR_WORLD world;
    check_refused(world, { INJURY_SETTER_LIST(SETTER_OF_ROW) }, world.add_city(1));
}
