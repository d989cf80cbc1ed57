/*
 * Checks that the setters of a nation's numbers and names store a value, can be undone, and refuse
 * records of another type. Most of it is tables: a row pairs a setter with the field it should
 * write, and check_cases from the shared support code runs the rows. The last test works by hand
 * on one TEAM_CLUB_WORLD instead, because it is about the order of several steps in one undo
 * history. There the world must forget its preparation before the first setter runs.
 */
#include "database/editor/setters/nation_setter_list.h"
#include "database/editor/tests/team_club_setter_test_support.h"

#include <gtest/gtest.h>

using namespace team_club_setter_tests;

TEST(NATION_SETTERS, store_record_and_undo_nation_fields)
{
    // Each entry names the field a row reads back and the type it is read as. The type matters for
    // the expected number: staff_count is read as int32_t, so the row that sets -1 can expect -1
    // and not a large unsigned number.
    const NUMBER_FIELD reputation = WORLD_NUMBER_FIELD(nation, reputation, uint16_t);
    const NUMBER_FIELD clubs = WORLD_NUMBER_FIELD(nation, club_count, uint16_t);
    const NUMBER_FIELD staff = WORLD_NUMBER_FIELD(nation, staff_count, int32_t);
    const NUMBER_FIELD supd = WORLD_NUMBER_FIELD(nation, supd_value, uint8_t);
    const NUMBER_FIELD group = WORLD_NUMBER_FIELD(nation, group_membership, uint8_t);
    const NUMBER_FIELD importance = WORLD_NUMBER_FIELD(nation, importance, uint8_t);
    const NUMBER_FIELD development = WORLD_NUMBER_FIELD(nation, development_state, uint8_t);
    const NUMBER_FIELD standard = WORLD_NUMBER_FIELD(nation, league_standard, uint8_t);
    const NUMBER_FIELD economy = WORLD_NUMBER_FIELD(nation, economic_factor, uint8_t);
    const NUMBER_FIELD youth = WORLD_NUMBER_FIELD(nation, youth_generation, uint8_t);
    const NUMBER_FIELD fifa = WORLD_NUMBER_FIELD(nation, fifa_ranking_points, uint16_t);
    const int32_t code = RECORD_TYPE_NATION;
    // A row gives the number stored beforehand, the number set and the number expected afterwards.
    // In the first row 300 is stored, 9000 set and 9000 expected. Where the number set equals the
    // stored one, as with 300 over 300, the two flags before the record type are false: no undo
    // step and no modified mark.
    const NUMBER_SETTER_CASE cases[] = {
        { "reputation", &set_nation_reputation, reputation, 300, 9000, true, 9000, true, true, code },
        { "reputation unchanged", &set_nation_reputation, reputation, 300, 300, true, 300, false,
            false, code },
        // Every statistics field is one undoable step and an equal value
        // changes nothing, the modified mark included.
        { "club count", &set_nation_club_count, clubs, 3, 40, true, 40, true, true, code },
        { "club count equal", &set_nation_club_count, clubs, 12, 12, true, 12, false, false, code },
        { "staff count -1", &set_nation_staff_count, staff, 20, -1, true, -1, true, true, code },
        { "staff count equal", &set_nation_staff_count, staff, 20, 20, true, 20, false, false, code },
        { "supd", &set_nation_supd_value, supd, 4, 9, true, 9, true, true, code },
        { "supd equal", &set_nation_supd_value, supd, 4, 4, true, 4, false, false, code },
        { "group membership", &set_nation_group_membership, group, 0, 2, true, 2, true, true, code },
        { "group membership equal", &set_nation_group_membership, group, 2, 2, true, 2, false, false,
            code },
        { "importance equal", &set_nation_importance, importance, 9, 9, true, 9, false, false, code },
        { "importance", &set_nation_importance, importance, 9, 14, true, 14, true, true, code },
        { "development state", &set_nation_development_state, development, 1, 3, true, 3, true,
            true, code },
        { "league standard", &set_nation_league_standard, standard, 5, 6, true, 6, true, true,
            code },
        { "economic factor", &set_nation_economic_factor, economy, 5, 11, true, 11, true, true,
            code },
        { "economic factor unchanged", &set_nation_economic_factor, economy, 5, 5, true, 5, false,
            false, code },
        // The stored byte (0: the nation's default, 4 for this nation) is
        // compared and put back by undo.
        { "youth generation from the default", &set_nation_youth_generation, youth, 0, 7, true, 7,
            true, true, code },
        { "youth generation to the default's value", &set_nation_youth_generation, youth, 0, 4, true,
            4, true, true, code },
        { "youth generation unchanged", &set_nation_youth_generation, youth, 6, 6, true, 6, false,
            false, code },
        { "fifa points", &set_nation_fifa_ranking_points, fifa, 0, 1234, true, 1234, true, true,
            code },
    };
    check_cases(cases);
}

TEST(NATION_SETTERS, store_and_undo_nation_names)
{
    const int32_t code = RECORD_TYPE_NATION;
    // The first text is stored beforehand and the second is set. Setting "Testland" over
    // "Testland" has false before the record type, as nothing changes. The nationality row starts
    // from an empty text, so undo has to bring back an empty name too.
    const TEXT_SETTER_CASE cases[] = {
        { "name", &set_nation_name, WORLD_TEXT_FIELD(nation, name), u"Republic of Testland",
            u"Testland Republic", true, code },
        { "name unchanged", &set_nation_name, WORLD_TEXT_FIELD(nation, name), u"Testland",
            u"Testland", false, code },
        { "short name", &set_nation_short_name, WORLD_TEXT_FIELD(nation, short_name), u"Testland",
            u"Test", true, code },
        { "three letter name", &set_nation_three_letter_name,
            WORLD_TEXT_FIELD(nation, three_letter_name), u"TST", u"TES", true, code },
        { "nationality", &set_nation_nationality_name, WORLD_TEXT_FIELD(nation, nationality_name),
            u"", u"Testish", true, code },
    };
    check_cases(cases);
}

TEST(NATION_SETTERS, refuse_what_is_not_a_nation)
{
    // The records are of types that resemble a nation or share a field name with it, such as a
    // national team's reputation or a club's name, and the last row passes no record at all.
    const WRONG_RECORD_CASE cases[] = {
        { "name of a club", &set_nation_name, WORLD_RECORD(club) },
        { "reputation of a national team", &set_nation_reputation, WORLD_RECORD(national_team) },
        { "club count of a club", &set_nation_club_count, WORLD_RECORD(club) },
        { "staff count of a competition", &set_nation_staff_count, WORLD_RECORD(competition) },
        { "importance of nothing", &set_nation_importance, no_record },
    };
    // Made here and handed to check_cases, so that the same club can be looked at after the rows
    // have run.
    TEAM_CLUB_WORLD w;
    check_cases(w, cases);
    // A club has a name of its own, so a refusal has to leave that text as it was, not just give
    // the right answer.
    EXPECT_EQ(text_of(w.club->name), u"Rovers FC");
}

// The statistics counts are undone in turn with the other fields of the
// nation.
TEST(NATION_SETTERS, undo_gives_back_the_statistics_counts_in_turn)
{
    TEAM_CLUB_WORLD w;
    // Written straight into the record, past the setters, to give undo known numbers to return to.
    // The call to forget() then clears the history; without that, can_undo() at the end could
    // still find something.
    w.nation->club_count = 12;
    w.nation->reputation = 300;
    w.forget();
    TYPED_VALUE clubs{ int32_t(30) }, reputation{ int32_t(400) };
    ASSERT_TRUE(set_nation_club_count(w.editor(), w.nation, &clubs, true));
    ASSERT_TRUE(set_nation_reputation(w.editor(), w.nation, &reputation, true));
    // The last change goes first: the reputation returns from 400 to 300 while the club count
    // keeps its new 30. The second undo takes 30 back to 12, and with two setters called the
    // history is then empty.
    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(w.nation->reputation, 300);
    EXPECT_EQ(w.nation->club_count, 30);
    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(w.nation->club_count, 12);
    EXPECT_FALSE(w.editor().can_undo());
}
