/*
 * Runs the award setters against a small database built afresh by make_award, and checks what each
 * one stores and how many undo steps it leaves. The main test is a table: each row pairs a setter
 * with a reader of the same field, the value entered, the value expected afterwards and the
 * expected step count, and one shared helper works through the rows. Two further tests cover what
 * a row can't show: that changing one colour leaves the rest of the colour set alone, and that the
 * listed setters refuse a record of another class.
 */
#include "database/code/records/competitions/award.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/clubs/nation.h"
#include "database/editor/setters/award_setter_list.h"
#include "database/editor/tests/reference_setter_test_support.h"

#include <gtest/gtest.h>

using namespace reference_setter_tests;

namespace {

// An award (500) "Player of the Year" / "POTY" of category 3, dated day 140
// of 2024, for players up to 23, with a continent (600), a nation (700)
// and a competition (800) besides; a second continent (601) and nation
// (701) stand ready. Its own colours: red on white.
AWARD* make_award(EDITOR_WORLD& world)
{
    // The order of creation matters, because the reference cases name records by table index and
    // not by id: 600 takes index 0 and 601 index 1. Entering 1 therefore moves the award to the
    // second continent, while entering 0 is no change.
    CONTINENT* continent = world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, 600);
    world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, 601);
    world.add_nation(700);
    world.add_nation(701);
    // The only competition, so index 0 is valid and index 1 lies past the end. The award is linked
    // to the continent alone; its nation and competition stay unset, which is why an index past
    // the end reads as none and makes no step.
    world.add_record<COMP>(RECORD_TYPE_COMP, 800);
    AWARD* award = world.add_record<AWARD>(RECORD_TYPE_AWARD, 500);
    award->set_name("Player of the Year");
    award->set_short_name("POTY");
    // The "unchanged" rows enter these same values again (category 3, reputation 5000, home
    // reputation 100, age 23, day 140 of 2024). Change one here and its row must change too, or it
    // will record a step.
    award->set_category(3);
    award->set_reputation(5000);
    award->set_home_reputation(100);
    award->set_award_date(TQ_SHORT_DATE(140, 2024));
    award->set_maximum_age(23);
    award->set_continent(continent);
    DB_COLOUR_PAIR colours;
    // Red as the files keep it; white as a skin names it, which the files
    // cannot keep (their colours have five bits a channel).
    colours.foreground_colour = COLOUR(0xFFF80000);
    colours.background_colour = COLOUR(0xFFFFFFFF);
    // The outline and the kit style have no row in the table; they are set to known values so that
    // the colour test can see whether a setter disturbs them.
    colours.outline_colour = COLOUR(0xFF000000);
    colours.kit_style = 4;
    award->set_colours(colours);
    return award;
}

// Wraps an expression in a captureless lambda. The expression must call the award "record", and a
// comma outside parentheses would split the macro argument.
#define READ_AWARD(EXPRESSION) [](const AWARD& record) { return EXPRESSION; }

} // namespace

TEST(AWARD_SETTERS, store_clamp_record_and_undo)
{
    const TYPED_VALUE red(COLOUR(0xFFF80000));
    const TYPED_VALUE blue(COLOUR(0xFF0000FF));
    // Five bits a channel clear the low three bits: 0xFF becomes 0xF8. Red is already 0xF8, so it
    // comes through unaltered.
    const TYPED_VALUE blue_kept(COLOUR(0xFF0000F8));
    // Each expected value is worked out from the entry. The national reputation keeps 16 bits, so
    // 70000 - 65536 gives 4464. An age of 255 is read as -1, which is not the exempt 0, and so
    // rises to 16.
    const SETTER_CASE<AWARD> rows[] = {
        { "name", &set_award_name, READ_AWARD(TYPED_VALUE(record.get_name())), text("Golden Boot"),
            text("Golden Boot"), 1 },
        { "name unchanged", &set_award_name, READ_AWARD(TYPED_VALUE(record.get_name())),
            text("Player of the Year"), text("Player of the Year"), 0 },
        { "short name", &set_award_short_name, READ_AWARD(TYPED_VALUE(record.get_short_name())), text("GB"),
            text("GB"), 1 },
        { "reputation", &set_award_reputation, READ_AWARD(number(record.get_reputation())), number(9000),
            number(9000), 1 },
        { "reputation unchanged", &set_award_reputation, READ_AWARD(number(record.get_reputation())),
            number(5000), number(5000), 0 },
        { "national reputation", &set_award_national_reputation,
            READ_AWARD(number(record.get_national_reputation())), number(70000), number(4464), 1 },
        // Read unsigned: 200 stays 200.
        { "home reputation", &set_award_home_reputation, READ_AWARD(number(record.get_home_reputation())),
            number(200), number(200), 1 },
        { "home reputation unchanged", &set_award_home_reputation,
            READ_AWARD(number(record.get_home_reputation())), number(100), number(100), 0 },
        { "world reputation", &set_award_world_reputation, READ_AWARD(number(record.get_world_reputation())),
            number(250), number(250), 1 },
        { "voting", &set_award_voting, READ_AWARD(number(record.get_voting())), number(2), number(2), 1 },
        // Colours are never compared: the stored colour again is a step.
        // Each is stored as the files keep it, five bits a channel; undone,
        // the white they cannot keep comes back as it was.
        { "first colour", &set_award_first_colour,
            READ_AWARD(TYPED_VALUE(record.get_colours().foreground_colour)), blue, blue_kept, 1 },
        { "first colour equal", &set_award_first_colour,
            READ_AWARD(TYPED_VALUE(record.get_colours().foreground_colour)), red, red, 1 },
        { "second colour", &set_award_second_colour,
            READ_AWARD(TYPED_VALUE(record.get_colours().background_colour)), blue, blue_kept, 1 },
        { "category", &set_award_category, READ_AWARD(number(record.get_category())), number(5), number(5), 1 },
        { "category unchanged", &set_award_category, READ_AWARD(number(record.get_category())), number(3),
            number(3), 0 },
        { "date rule", &set_award_date_rule, READ_AWARD(number(record.get_date_rule())), number(2), number(2), 1 },
        { "award date", &set_award_award_date, READ_AWARD(short_date(record.get_award_date())), date(150, 2025),
            date(150, 2025), 1 },
        // Compared by day and year: another time of day is no change.
        { "award date at another time", &set_award_award_date, READ_AWARD(short_date(record.get_award_date())),
            date(140, 2024, 30), date(140, 2024), 0 },
        { "run by", &set_award_run_by, READ_AWARD(number(record.get_run_by())), number(1), number(1), 1 },
        { "based rule", &set_award_based_rule, READ_AWARD(number(record.get_based_rule())), number(2), number(2),
            1 },
        { "side rule", &set_award_side_rule, READ_AWARD(number(record.get_side_rule())), number(1), number(1), 1 },
        { "formation", &set_award_formation, READ_AWARD(number(record.get_formation())), number(3), number(3), 1 },
        // Maximum age: 0 kept, else 16..40; the byte is read signed.
        { "maximum age below the range", &set_award_maximum_age, READ_AWARD(number(record.get_maximum_age())),
            number(12), number(16), 1 },
        { "maximum age above the range", &set_award_maximum_age, READ_AWARD(number(record.get_maximum_age())),
            number(45), number(40), 1 },
        { "maximum age 255 reads as -1", &set_award_maximum_age, READ_AWARD(number(record.get_maximum_age())),
            number(255), number(16), 1 },
        { "maximum age 0 kept", &set_award_maximum_age, READ_AWARD(number(record.get_maximum_age())), number(0),
            number(0), 1 },
        { "maximum age at the bounds", &set_award_maximum_age, READ_AWARD(number(record.get_maximum_age())),
            number(40), number(40), 1 },
        { "maximum age unchanged", &set_award_maximum_age, READ_AWARD(number(record.get_maximum_age())),
            number(23), number(23), 0 },
        // Scope references: a table index, -1 for none.
        { "continent", &set_award_continent, READ_AWARD(index_of(record.get_continent())), number(1), number(1),
            1 },
        { "continent unchanged", &set_award_continent, READ_AWARD(index_of(record.get_continent())), number(0),
            number(0), 0 },
        { "nation", &set_award_nation, READ_AWARD(index_of(record.get_nation())), number(1), number(1), 1 },
        { "competition", &set_award_competition, READ_AWARD(index_of(record.get_competition())), number(0),
            number(0), 1 },
        { "competition beyond the table", &set_award_competition, READ_AWARD(index_of(record.get_competition())),
            number(1), number(-1), 0 },
    };
    // The builder is passed, not a finished award, since each row assumes the starting values:
    // "name unchanged" expects no step although an earlier row enters another name.
    check_setter_cases(make_award, RECORD_TYPE_AWARD, rows);
}

TEST(AWARD_SETTERS, a_colour_setter_keeps_the_rest_of_the_set)
{
    EDITOR_WORLD world;
    AWARD* award = make_award(world);
    TYPED_VALUE green(COLOUR(0xFF00FF00));
    // An assertion that stops the test, as the colour checks below mean nothing if the setter
    // refused the award.
    ASSERT_TRUE(set_award_second_colour(world.editor, award, &green, true));
    EXPECT_EQ(award->get_colours().foreground_colour, COLOUR(0xFFF80000));
    // Green 0xFF drops to 0xF8, while the alpha stays 0xFF.
    EXPECT_EQ(award->get_colours().background_colour, COLOUR(0xFF00F800)) << "as the files keep it";
    EXPECT_EQ(award->get_colours().outline_colour, COLOUR(0xFF000000));
    EXPECT_EQ(award->get_colours().kit_style, 4);
}

TEST(AWARD_SETTERS, refuse_records_of_another_class)
{
    EDITOR_WORLD world;
    // The setters take a plain record pointer, so a city compiles and must be turned away at run
    // time. Expanding the setter list itself brings a newly added row under this check without an
    // edit here.
    check_refused(world, { AWARD_SETTER_LIST(SETTER_OF_ROW) }, world.add_city(1));
}
