/*
 * Checks how the club setters store a value, answer, note the change in the edit history and take
 * it back. The plain fields run as table rows through check_cases, each row carrying its start
 * value, the value given and the value expected. Setters whose value lies outside the club record,
 * on its main team or its finance object, also get tests that arrange the teams or finance by
 * hand. These tests write their start state directly, call the setter, then compare the records
 * and the history's step count before and after undo and redo. The direct writes must come before
 * the setter call, because undo restores what the setter found.
 */
#include "database/editor/setters/club_setter_list.h"
#include "database/editor/tests/team_club_setter_test_support.h"

#include <gtest/gtest.h>

using namespace team_club_setter_tests;

namespace {

// The world's club with basic finance holding a balance.
class CLUB_SETTER_TEST : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test and runs this first, so changes to the balance
    // or the finance object in one test do not reach the next.
    void SetUp() override
    {
        CLUB_FINANCE_BASE* finance = new CLUB_FINANCE_BASE;
        finance->balance = 7000;
        w.club->set_finance(finance);
    }

    TEAM_CLUB_WORLD w;
};

} // namespace

// The fields are described first as pairs of reader and writer, so one checking routine can serve
// numbers of different widths and places.
TEST_F(CLUB_SETTER_TEST, store_clamp_record_and_undo_club_fields)
{
    const NUMBER_FIELD cash = WORLD_NUMBER_FIELD(club, finance->balance, int32_t);
    const NUMBER_FIELD benefactor = WORLD_NUMBER_FIELD(club, finance->has_benefactor, uint8_t);
    const NUMBER_FIELD status = WORLD_NUMBER_FIELD(club, professional_status, uint8_t);
    // This flag is one bit of a shared byte, so its accessors are written out. The writer clears
    // bit 0 and then ors the value in, which keeps the other bits but needs v to be 0 or 1: flags
    // 9 with v 0 gives 8.
    const NUMBER_FIELD plc = NUMBER_FIELD { WORLD_RECORD(club),
        [](TEAM_CLUB_WORLD& w) { return int32_t(w.club->flags & 1); },
        [](TEAM_CLUB_WORLD& w, int32_t v) { w.club->flags = uint8_t((w.club->flags & ~1) | v); } };
    // The value is read from the main team while the record that goes with it is the club, so a
    // setter that looked for the number on the club itself would fail these rows.
    const NUMBER_FIELD last_position = WORLD_HELD_NUMBER_FIELD(club, main_team, last_position, uint8_t);
    const NUMBER_FIELD stcs = WORLD_HELD_NUMBER_FIELD(club, main_team, stcs, uint8_t);
    const NUMBER_FIELD training = WORLD_NUMBER_FIELD(club, training_facilities, uint8_t);
    const NUMBER_FIELD academy = WORLD_NUMBER_FIELD(club, youth_academy, uint8_t);
    const NUMBER_FIELD setup = WORLD_NUMBER_FIELD(club, youth_setup, uint8_t);
    const NUMBER_FIELD reputation = WORLD_HELD_NUMBER_FIELD(club, main_team, reputation, uint16_t);
    const NUMBER_FIELD morale = WORLD_NUMBER_FIELD(club, morale, uint8_t);
    const NUMBER_FIELD founded = WORLD_NUMBER_FIELD(club, year_founded, int16_t);
    const NUMBER_FIELD home_fans = WORLD_NUMBER_FIELD(club, hfpc_percentage, uint8_t);
    const NUMBER_FIELD tefo = WORLD_NUMBER_FIELD(club, tefo_rating, uint8_t);
    // Every row expects the club's record type, also those whose number lies on a team or in the
    // finance object.
    const int32_t code = RECORD_TYPE_CLUB;
    // After the field come the start value, the value given, the expected answer and the value
    // expected in the record. The two flags before the type code are true where the stored value
    // changes and false where it stays; an unchanged value is still answered with true. For home
    // fans, 101 fits a signed byte and is cut to 100, but 150 becomes 150 - 256 = -106 and so ends
    // at 0.
    const NUMBER_SETTER_CASE cases[] = {
        { "cash", &set_club_cash, cash, 7000, 250000, true, 250000, true, true, code },
        { "cash negative", &set_club_cash, cash, 7000, -40000, true, -40000, true, true, code },
        { "cash unchanged", &set_club_cash, cash, 7000, 7000, true, 7000, false, false, code },
        { "benefactor", &set_club_has_benefactor, benefactor, 0, 1, true, 1, true, true, code },
        { "benefactor unchanged", &set_club_has_benefactor, benefactor, 1, 1, true, 1, false, false,
            code },
        { "status", &set_club_professional_status, status, 1, 3, true, 3, true, true, code },
        { "plc", &set_club_plc, plc, 0, 1, true, 1, true, true, code },
        { "plc unchanged", &set_club_plc, plc, 1, 1, true, 1, false, false, code },
        // Kept under the club, written on its main team.
        { "last position", &set_club_last_position, last_position, 4, 12, true, 12, true, true,
            code },
        { "last position unchanged", &set_club_last_position, last_position, 4, 4, true, 4, false,
            false, code },
        { "stcs", &set_club_stcs, stcs, 0, 2, true, 2, true, true, code },
        { "training facilities", &set_club_training_facilities, training, 5, 17, true, 17, true,
            true, code },
        { "youth academy", &set_club_youth_academy, academy, 0, 3, true, 3, true, true, code },
        { "youth setup", &set_club_youth_setup, setup, 2, 19, true, 19, true, true, code },
        { "reputation", &set_club_reputation, reputation, 5000, 6000, true, 6000, true, true,
            code },
        { "reputation unchanged", &set_club_reputation, reputation, 5000, 5000, true, 5000, false,
            false, code },
        { "morale", &set_club_morale, morale, 10, 15, true, 15, true, true, code },
        { "morale above 20", &set_club_morale, morale, 10, 25, true, 20, true, true, code },
        { "morale below 0", &set_club_morale, morale, 10, -3, true, 0, true, true, code },
        { "morale at its top", &set_club_morale, morale, 20, 20, true, 20, false, false, code },
        // Clamped first, then compared.
        { "morale clamped to its value", &set_club_morale, morale, 20, 90, true, 20, false, false,
            code },
        { "year founded", &set_club_year_founded, founded, 1900, 1888, true, 1888, true, true, code },
        { "home fans", &set_club_hfpc_percentage, home_fans, 20, 55, true, 55, true, true, code },
        { "home fans above 100", &set_club_hfpc_percentage, home_fans, 20, 101, true, 100, true, true,
            code },
        // 150 reads as the signed byte -106.
        { "home fans 150", &set_club_hfpc_percentage, home_fans, 20, 150, true, 0, true, true, code },
        { "tefo above 20", &set_club_tefo_rating, tefo, 10, 21, true, 20, true, true, code },
        { "tefo below 0", &set_club_tefo_rating, tefo, 10, -1, true, 0, true, true, code },
    };
    // One world serves all rows, so a row cannot lean on what the one before left: cash starts
    // from 7000 again after the row that stores 250000.
    check_cases(w, cases);
}

TEST_F(CLUB_SETTER_TEST, store_and_undo_club_names)
{
    const int32_t code = RECORD_TYPE_CLUB;
    // The columns are start text, new text and whether that is a change. Setting "Rovers FC" over
    // "Rovers FC" is the row that expects none.
    const TEXT_SETTER_CASE cases[] = {
        { "name", &set_club_name, WORLD_TEXT_FIELD(club, name), u"Rovers FC", u"Rovers AFC", true,
            code },
        { "name unchanged", &set_club_name, WORLD_TEXT_FIELD(club, name), u"Rovers FC",
            u"Rovers FC", false, code },
        { "short name", &set_club_short_name, WORLD_TEXT_FIELD(club, short_name), u"Rovers United",
            u"Rovers", true, code },
        { "six letter name", &set_club_six_letter_name, WORLD_TEXT_FIELD(club, six_letter_name),
            u"ROVUTD", u"ROVERS", true, code },
        { "nickname", &set_club_nickname, WORLD_TEXT_FIELD(club, nickname), u"", u"The Robins", true,
            code },
        { "second nickname emptied", &set_club_second_nickname,
            WORLD_TEXT_FIELD(club, second_nickname), u"The Reds", u"", true, code },
    };
    check_cases(w, cases);
}

// A setter takes a general record, so it has to find out for itself whether that is a club and
// whether the club has the part that holds the value.
TEST_F(CLUB_SETTER_TEST, refuse_other_records_and_missing_parts)
{
    TEAM_CLUB_WORLD& world = w;
    // A club without finance and without a main team.
    CLUB* bare = world.world.add_club(60);
    (void)world.add_team(bare, 61, TEAM_TYPE_RESERVES);
    // A static local can be used in a lambda without a capture, which keeps bare_record
    // convertible to a plain function pointer.
    static CLUB* bare_club;
    // Assigned apart from the declaration, since a static's initializer runs once per process
    // while a repeated test makes a new club.
    bare_club = bare;
    auto bare_record = [](TEAM_CLUB_WORLD&) -> DATABASE_RECORD* { return bare_club; };
    // Three kinds of refusal: a record of another type, no record at all, and a real club without
    // the finance or main team the setter needs.
    const WRONG_RECORD_CASE cases[] = {
        { "name of a nation", &set_club_name, WORLD_RECORD(nation) },
        { "short name of a team", &set_club_short_name, WORLD_RECORD(main_team) },
        { "morale of a competition", &set_club_morale, WORLD_RECORD(competition) },
        { "reputation of a nation", &set_club_reputation, WORLD_RECORD(nation) },
        { "keep balance of a nation", &set_club_keep_given_balance, WORLD_RECORD(nation) },
        { "plc of nothing", &set_club_plc, no_record },
        { "cash without finance", &set_club_cash, bare_record },
        { "keep balance without finance", &set_club_keep_given_balance, bare_record },
        { "benefactor without finance", &set_club_has_benefactor, bare_record },
        { "last position without a main team", &set_club_last_position, bare_record },
        { "stcs without a main team", &set_club_stcs, bare_record },
    };
    check_cases(w, cases);
    // The first row aimed a club name at this nation; a refusal must come before anything is
    // written.
    EXPECT_EQ(text_of(w.nation->name), u"Republic of Testland");
}

TEST_F(CLUB_SETTER_TEST, plc_keeps_the_other_flags)
{
    // 9 is bits 0 and 3. Clearing bit 0 must leave 8; a setter that stored the value over the
    // whole byte would leave 0.
    w.club->flags = 9;
    w.forget();
    TYPED_VALUE clear{ false };
    ASSERT_TRUE(set_club_plc(w.editor(), w.club, &clear, true));
    EXPECT_EQ(w.club->flags, 8);
    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(w.club->flags, 9);
}

TEST_F(CLUB_SETTER_TEST, stcs_keeps_the_main_teams_competition)
{
    // The competition is in place before the setter runs, so the check below shows that writing
    // stcs does not disturb it.
    w.main_team->set_competition(w.competition, 1);
    TYPED_VALUE value{ int32_t(4) };
    ASSERT_TRUE(set_club_stcs(w.editor(), w.club, &value, true));
    EXPECT_EQ(w.main_team->stcs, 4);
    EXPECT_EQ(w.main_team->get_competition(), w.competition);
    // Another team of the same club must not take the value.
    EXPECT_EQ(w.reserves->stcs, 0);
}

// The step is kept under the club: undo writes into whichever team is the
// club's main team at the time of the undo.
TEST_F(CLUB_SETTER_TEST, undone_last_position_goes_to_the_main_team_of_the_time)
{
    w.main_team->last_position = 3;
    TYPED_VALUE value{ int32_t(9) };
    ASSERT_TRUE(set_club_last_position(w.editor(), w.club, &value, true));
    // The main team steps down before the reserves step up, so the club has no two main teams at
    // once. The old value 3 then lands on the former reserves, and the former main team keeps the
    // 9 it was given.
    w.main_team->team_type = TEAM_TYPE_C;
    w.reserves->team_type = TEAM_TYPE_MAIN;
    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(w.reserves->last_position, 3);
    EXPECT_EQ(w.main_team->last_position, 9);
}

TEST_F(CLUB_SETTER_TEST, keep_given_balance_gives_the_club_full_finance)
{
    CLUB_FINANCE_BASE* basic = w.club->get_finance();
    basic->has_benefactor = 1;
    basic->carried_amount = 55;
    basic->carried_date = TQ_SHORT_DATE(40, 2001);
    w.forget();
    TYPED_VALUE off{ false }, on{ true };
    // Basic finance has no such flag and counts as off. Switching it off is therefore no change:
    // the answer is true, no step is noted and the same finance object stays in place.
    EXPECT_TRUE(set_club_keep_given_balance(w.editor(), w.club, &off, true)) << "basic finance reads as clear";
    EXPECT_EQ(w.history().get_step_count(), 0);
    EXPECT_EQ(w.club->get_finance(), basic);

    // Switching the flag on replaces the finance object by one of the derived type, so the old
    // figures must be carried over. From here on the finance is fetched from the club again after
    // each change, because undo and redo exchange it too.
    ASSERT_TRUE(set_club_keep_given_balance(w.editor(), w.club, &on, true));
    CLUB_FINANCE* full = dynamic_cast<CLUB_FINANCE*>(w.club->get_finance());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->get_club(), w.club);
    EXPECT_EQ(full->keep_given_balance, 1);
    EXPECT_EQ(full->get_balance(), 7000);
    EXPECT_EQ(full->has_benefactor, 1);
    EXPECT_EQ(full->carried_amount, 55);
    EXPECT_EQ(full->carried_date, TQ_SHORT_DATE(40, 2001));
    // The exchange and all its copied figures count as a single step.
    EXPECT_EQ(w.history().get_step_count(), 1);
    EXPECT_TRUE(w.editor().is_modified());

    // Undo gives the club its basic finance back, every figure as it was;
    // redo the full finance with the flag.
    EXPECT_TRUE(w.editor().undo());
    const CLUB_FINANCE_BASE* back = w.club->get_finance();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->get_kind(), CLUB_FINANCE_KIND_BASIC);
    EXPECT_EQ(back->get_club(), w.club);
    EXPECT_EQ(back->balance, 7000);
    EXPECT_EQ(back->has_benefactor, 1);
    EXPECT_EQ(back->carried_amount, 55);
    EXPECT_EQ(back->carried_date, TQ_SHORT_DATE(40, 2001));
    EXPECT_TRUE(w.editor().redo());
    full = dynamic_cast<CLUB_FINANCE*>(w.club->get_finance());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->keep_given_balance, 1);
    EXPECT_EQ(full->get_balance(), 7000);
    EXPECT_EQ(full->carried_amount, 55);
}

// The main and the A team take the new reputation; an A team whose own
// reputation differed from the first team's gets it back from one undo.
TEST_F(CLUB_SETTER_TEST, reputation_undo_restores_each_team)
{
    w.a_team->reputation = 3000;
    w.reserves->reputation = 800;
    w.forget();
    TYPED_VALUE value{ int32_t(6000) };
    ASSERT_TRUE(set_club_reputation(w.editor(), w.club, &value, true));
    EXPECT_EQ(w.main_team->reputation, 6000);
    EXPECT_EQ(w.a_team->reputation, 6000);
    EXPECT_EQ(w.reserves->reputation, 800);
    // The A team needs a step of its own: the club's step holds one old number and could not give
    // back both 5000 and 3000.
    EXPECT_EQ(w.history().get_step_count(), 4) << "marker, A team, club, marker";

    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(w.main_team->reputation, 5000);
    EXPECT_EQ(w.a_team->reputation, 3000);
    // Nothing is left to undo, so the one call above took back the whole group between the markers
    // and not just its last step.
    EXPECT_FALSE(w.editor().can_undo());
    EXPECT_TRUE(w.editor().redo());
    EXPECT_EQ(w.main_team->reputation, 6000);
    EXPECT_EQ(w.a_team->reputation, 6000);
}

// With no team to read from, the club's reputation counts as 1500, and that is what the setter
// compares with.
TEST_F(CLUB_SETTER_TEST, reputation_of_a_club_without_teams_is_compared_with_1500)
{
    CLUB* empty = w.world.add_club(70);
    w.forget();
    TYPED_VALUE same{ int32_t(1500) }, lower{ int32_t(1400) };
    EXPECT_TRUE(set_club_reputation(w.editor(), empty, &same, true));
    EXPECT_EQ(w.history().get_step_count(), 0);
    EXPECT_FALSE(w.editor().is_modified());
    // 1400 differs from 1500, so a step is noted and the database is marked as modified even
    // though no team takes the value.
    EXPECT_TRUE(set_club_reputation(w.editor(), empty, &lower, true));
    EXPECT_EQ(w.history().get_step_count(), 1);
    EXPECT_TRUE(w.editor().is_modified());
    // Value 0 of an edit is the old one, here the 1500 that stands in for the absent teams.
    EXPECT_EQ(w.history().get_edit(0)->get(0)->as_long(), 1500);
    EXPECT_EQ(empty->get_reputation(), 1500) << "no team to change";
}
