/*
 * Checks the setters for a person's starting data (injury, confidence, future transfer, loan, ban,
 * retirement) and for playing-history lines, including adding and removing such a line. Builders
 * make one record with known values, in a world with clubs, teams and injuries where references
 * need them; table rows then give an input, the value read back and the expected number of history
 * steps. What needs most care is when a setter counts a call as a change: some compare by day,
 * some compare the full typed value, and some don't compare. The closing test follows one line
 * through add, undo, redo, edit and removal.
 */
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/files/histories.h"
#include "database/code/records/world/injury.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/setters/playing_history_setter_list.h"
#include "database/editor/setters/starting_data_setter_list.h"
#include "database/editor/tests/player_setter_test_support.h"
#include "database/editor/tests/reference_setter_test_support.h"

#include <gtest/gtest.h>

using namespace reference_setter_tests;

namespace {

// Clubs 300 and 301 with one team each (310, 311), club 302 without a
// team, and injuries 60 and 61.
TEAM* add_club_with_team(EDITOR_WORLD& world, int32_t club_id, int32_t team_id)
{
    // The team is added to the club just made, so the club can be turned into a team, and club_of
    // can go back from the team to the club.
    return world.add_team(world.add_club(club_id), team_id);
}

// Fixes the indexes the rows use: clubs 300, 301 and 302 are 0, 1 and 2, teams 310 and 311 are 0
// and 1, injuries 60 and 61 are 0 and 1. The first team is returned because the transfer, loan and
// season builders start from it.
TEAM* make_world(EDITOR_WORLD& world)
{
    TEAM* team = add_club_with_team(world, 300, 310);
    add_club_with_team(world, 301, 311);
    // A club with no team, for the row where a valid club index still ends in no reference: the
    // record stores a team and there is none to store.
    world.add_club(302);
    world.add_record<INJURY>(RECORD_TYPE_INJURY, 60);
    world.add_record<INJURY>(RECORD_TYPE_INJURY, 61);
    return team;
}

// An injury of kind 60 from day 10 to day 40 of 2024, severity 3.
STARTING_INJURY* make_injury(EDITOR_WORLD& world)
{
    // The injuries must exist before the record can refer to one, so the world is made first.
    make_world(world);
    auto* record = world.add_record<STARTING_INJURY>(RECORD_TYPE_STARTING_INJURY, 1);
    // Index 0 is injury 60. The row "injury unchanged" passes 0 for this reason, and 1 picks
    // injury 61.
    record->injury.set(world.database.get_table(RECORD_TYPE_INJURY)->get_record(0));
    record->start_date = TQ_SHORT_DATE(10, 2024);
    record->end_date = TQ_SHORT_DATE(40, 2024);
    // The future and permanent flags are not set here; the row "future flag equal" passes false
    // and expects 0 to be read back.
    record->severity = 3;
    return record;
}

// Board 50, fans 60.
STARTING_CONFIDENCE* make_confidence(EDITOR_WORLD& world)
{
    // Confidence refers to no other record, so the clubs and injuries are left out.
    auto* record = world.add_record<STARTING_CONFIDENCE>(RECORD_TYPE_STARTING_CONFIDENCE, 2);
    record->board_confidence = 50;
    record->fan_confidence = 60;
    return record;
}

// To club 300 on day 180 of 2024 for 1,000,000 and a wage of 5,000.
STARTING_FUTURE_TRANSFER* make_transfer(EDITOR_WORLD& world)
{
    TEAM* team = make_world(world);
    auto* record = world.add_record<STARTING_FUTURE_TRANSFER>(RECORD_TYPE_STARTING_FUTURE_TRANSFER, 3);
    // The field takes a team although the setter takes a club: club 300 is held as its team 310.
    record->buying_team.set(team);
    // Only the first of the record's two dates is given a value here; the "end date" row writes
    // the other, second_date.
    record->transfer_date = TQ_SHORT_DATE(180, 2024);
    record->fee = 1000000;
    record->wage = 5000;
    return record;
}

// To club 300 from day 200 of 2024 to day 150 of 2025, flags 1, fee 50,000.
STARTING_LOAN* make_loan(EDITOR_WORLD& world)
{
    TEAM* team = make_world(world);
    auto* record = world.add_record<STARTING_LOAN>(RECORD_TYPE_STARTING_LOAN, 4);
    record->loan_team.set(team);
    record->start_date = TQ_SHORT_DATE(200, 2024);
    record->end_date = TQ_SHORT_DATE(150, 2025);
    // Starts with bit 1 set and the recall bit clear. Setting recall must then give 1 + 4 = 5; a
    // setter that overwrote the field would give 4.
    record->recall_option = 1;
    record->loan_fee = 50000;
    return record;
}

// A league ban to day 30 of 2025, 3 matches.
STARTING_BAN* make_ban(EDITOR_WORLD& world)
{
    auto* record = world.add_record<STARTING_BAN>(RECORD_TYPE_STARTING_BAN, 5);
    // The ban's kind has the number 1, which is what the row "type unchanged" passes in.
    record->ban_kind = STARTING_BAN::LEAGUE;
    record->date = TQ_SHORT_DATE(30, 2025);
    record->matches = 3;
    return record;
}

// Retires on day 180 of 2026.
STARTING_RETIREMENT* make_retirement(EDITOR_WORLD& world)
{
    auto* record = world.add_record<STARTING_RETIREMENT>(RECORD_TYPE_STARTING_RETIREMENT, 6);
    record->date = TQ_SHORT_DATE(180, 2026);
    return record;
}

// Reads a stored team back as the index of its club, so a row can compare it with the club index
// it passed in. An empty reference, or one to something that is not a team, fails the cast and
// comes out as no club, which is -1.
TYPED_VALUE club_of(const STORED_REFERENCE& team)
{
    const TEAM_BASE* base = dynamic_cast<const TEAM_BASE*>(team.get());
    return index_of(base ? base->get_club() : nullptr);
}

} // namespace

TEST(STARTING_DATA_SETTERS, injury_store_record_and_undo)
{
    using R = STARTING_INJURY;
    // The two kinds of rule sit side by side in one record. Dates and the injury are compared, so
    // an equal value gives 0 steps; the flags and the severity are not, so severity 3 over 3 is
    // still a step. A third argument to date is the time of day: day 10 at time 40 counts as the
    // stored day 10.
    const SETTER_CASE<R> rows[] = {
        { "start date", &set_starting_injury_start_date, [](const R& r) { return short_date(r.start_date); },
            date(20, 2024), date(20, 2024), 1 },
        // Compared by day and year: another time of day is no change.
        { "start date at another time", &set_starting_injury_start_date,
            [](const R& r) { return short_date(r.start_date); }, date(10, 2024, 40), date(10, 2024), 0 },
        { "end date", &set_starting_injury_end_date, [](const R& r) { return short_date(r.end_date); },
            date(90, 2024, 3), date(90, 2024), 1 },
        { "end date unchanged", &set_starting_injury_end_date, [](const R& r) { return short_date(r.end_date); },
            date(40, 2024), date(40, 2024), 0 },
        // Never compared: every call is a step.
        { "future flag", &set_starting_injury_injf_flag, [](const R& r) { return number(r.is_future); },
            TYPED_VALUE(true), number(1), 1 },
        { "future flag equal", &set_starting_injury_injf_flag, [](const R& r) { return number(r.is_future); },
            TYPED_VALUE(false), number(0), 1 },
        { "permanent flag", &set_starting_injury_injp_flag, [](const R& r) { return number(r.is_permanent); },
            TYPED_VALUE(true), number(1), 1 },
        { "severity negative", &set_starting_injury_injv, [](const R& r) { return number(r.severity); },
            number(-3), number(-3), 1 },
        { "severity equal", &set_starting_injury_injv, [](const R& r) { return number(r.severity); }, number(3),
            number(3), 1 },
        { "injury", &set_starting_injury_injury, [](const R& r) { return index_of(r.injury.get()); }, number(1),
            number(1), 1 },
        { "injury unchanged", &set_starting_injury_injury, [](const R& r) { return index_of(r.injury.get()); },
            number(0), number(0), 0 },
    };
    check_setter_cases(make_injury, RECORD_TYPE_STARTING_INJURY, rows);
}

TEST(STARTING_DATA_SETTERS, confidence_store_record_and_undo)
{
    using R = STARTING_CONFIDENCE;
    // The field holds 16 bits: 70,000 - 65,536 = 4,464. There is no clamp to a confidence range,
    // and negative values such as -20 are kept.
    const SETTER_CASE<R> rows[] = {
        { "board keeps the low 16 bits", &set_starting_confidence_board_confidence,
            [](const R& r) { return number(r.board_confidence); }, number(70000), number(4464), 1 },
        { "board equal", &set_starting_confidence_board_confidence,
            [](const R& r) { return number(r.board_confidence); }, number(50), number(50), 1 },
        { "fans", &set_starting_confidence_fan_confidence, [](const R& r) { return number(r.fan_confidence); },
            number(-20), number(-20), 1 },
    };
    check_setter_cases(make_confidence, RECORD_TYPE_STARTING_CONFIDENCE, rows);
}

TEST(STARTING_DATA_SETTERS, future_transfer_store_record_and_undo)
{
    using R = STARTING_FUTURE_TRANSFER;
    // None of these setters compares, so passing the stored date, wage or club again is a step.
    // For the club rows the input is an index into the club table: 2 is club 302, which exists but
    // has no team, and -1 names no club; both read back as -1.
    const SETTER_CASE<R> rows[] = {
        { "start date equal", &set_starting_future_transfer_start_date,
            [](const R& r) { return short_date(r.transfer_date); }, date(180, 2024), date(180, 2024), 1 },
        { "end date", &set_starting_future_transfer_end_date, [](const R& r) { return short_date(r.second_date); },
            date(1, 2025, 9), date(1, 2025), 1 },
        { "fee", &set_starting_future_transfer_transfer_fee, [](const R& r) { return number(r.fee); },
            number(2500000), number(2500000), 1 },
        { "wage equal", &set_starting_future_transfer_trfs, [](const R& r) { return number(r.wage); },
            number(5000), number(5000), 1 },
        // The club is stored as its first team.
        { "club", &set_starting_future_transfer_club, [](const R& r) { return club_of(r.buying_team); },
            number(1), number(1), 1 },
        { "club equal", &set_starting_future_transfer_club, [](const R& r) { return club_of(r.buying_team); },
            number(0), number(0), 1 },
        { "club without a team", &set_starting_future_transfer_club,
            [](const R& r) { return club_of(r.buying_team); }, number(2), number(-1), 1 },
        { "club none", &set_starting_future_transfer_club, [](const R& r) { return club_of(r.buying_team); },
            number(-1), number(-1), 1 },
    };
    check_setter_cases(make_transfer, RECORD_TYPE_STARTING_FUTURE_TRANSFER, rows);
}

TEST(STARTING_DATA_SETTERS, loan_store_record_and_undo)
{
    using R = STARTING_LOAN;
    // Here the rule changes from field to field: the start date and the fee are compared, the
    // recall flag is not, so clearing a clear flag is a step that leaves 1. A fee of -1 is stored
    // as it is. Club index 3 is one past the last of the three clubs and gives none.
    const SETTER_CASE<R> rows[] = {
        { "start date", &set_starting_loan_start_date, [](const R& r) { return short_date(r.start_date); },
            date(210, 2024), date(210, 2024), 1 },
        { "start date unchanged", &set_starting_loan_start_date, [](const R& r) { return short_date(r.start_date); },
            date(200, 2024, 5), date(200, 2024), 0 },
        { "end date", &set_starting_loan_end_date, [](const R& r) { return short_date(r.end_date); },
            date(160, 2025), date(160, 2025), 1 },
        // Bit 2 of the flags; the other bits stay.
        { "recall set", &set_starting_loan_locr_flag, [](const R& r) { return number(r.recall_option); },
            TYPED_VALUE(true), number(5), 1 },
        { "recall cleared already", &set_starting_loan_locr_flag, [](const R& r) { return number(r.recall_option); },
            TYPED_VALUE(false), number(1), 1 },
        { "fee none", &set_starting_loan_fee, [](const R& r) { return number(r.loan_fee); }, number(-1),
            number(-1), 1 },
        { "fee unchanged", &set_starting_loan_fee, [](const R& r) { return number(r.loan_fee); }, number(50000),
            number(50000), 0 },
        { "squad option", &set_starting_loan_losq, [](const R& r) { return number(r.squad_option); }, number(2),
            number(2), 1 },
        { "club", &set_starting_loan_club, [](const R& r) { return club_of(r.loan_team); }, number(1), number(1),
            1 },
        { "club beyond the table", &set_starting_loan_club, [](const R& r) { return club_of(r.loan_team); },
            number(3), number(-1), 1 },
    };
    check_setter_cases(make_loan, RECORD_TYPE_STARTING_LOAN, rows);
}

// Two record classes in one test, each with its own builder, because the row type is tied to the
// class whose field it reads.
TEST(STARTING_DATA_SETTERS, ban_and_retirement_store_record_and_undo)
{
    // Day 30 of 2025 with a time of 8 is stored as the same short date that was there, yet counts
    // as a step. The injury and loan start dates treat such an input as no change, so date
    // comparison can't be merged into one shared rule without changing these results.
    const SETTER_CASE<STARTING_BAN> ban_rows[] = {
        { "type", &set_starting_ban_type, [](const STARTING_BAN& r) { return number(r.ban_kind); }, number(2),
            number(2), 1 },
        { "type unchanged", &set_starting_ban_type, [](const STARTING_BAN& r) { return number(r.ban_kind); },
            number(1), number(1), 0 },
        { "end date", &set_starting_ban_end_date, [](const STARTING_BAN& r) { return short_date(r.date); },
            date(60, 2025), date(60, 2025), 1 },
        { "end date unchanged", &set_starting_ban_end_date,
            [](const STARTING_BAN& r) { return short_date(r.date); }, date(30, 2025), date(30, 2025), 0 },
        // Compared as typed values: the same day with a time is a step.
        { "end date with a time", &set_starting_ban_end_date,
            [](const STARTING_BAN& r) { return short_date(r.date); }, date(30, 2025, 8), date(30, 2025), 1 },
        { "matches", &set_starting_ban_bnmb, [](const STARTING_BAN& r) { return number(r.matches); }, number(5),
            number(5), 1 },
        { "matches unchanged", &set_starting_ban_bnmb, [](const STARTING_BAN& r) { return number(r.matches); },
            number(3), number(3), 0 },
    };
    check_setter_cases(make_ban, RECORD_TYPE_STARTING_BAN, ban_rows);

    // Same comparison as for the ban's end date: the plain day 180 of 2026 is no change, the same
    // day with a time of 1 is a step.
    const SETTER_CASE<STARTING_RETIREMENT> retirement_rows[] = {
        { "date", &set_starting_retirement_date, [](const STARTING_RETIREMENT& r) { return short_date(r.date); },
            date(1, 2027), date(1, 2027), 1 },
        { "date unchanged", &set_starting_retirement_date,
            [](const STARTING_RETIREMENT& r) { return short_date(r.date); }, date(180, 2026), date(180, 2026), 0 },
        { "date with a time", &set_starting_retirement_date,
            [](const STARTING_RETIREMENT& r) { return short_date(r.date); }, date(180, 2026, 1), date(180, 2026), 1 },
    };
    check_setter_cases(make_retirement, RECORD_TYPE_STARTING_RETIREMENT, retirement_rows);
}

// A setter that doesn't compare can record a step that changes nothing. This fixes what the user
// then gets: such a step takes an undo of its own.
TEST(STARTING_DATA_SETTERS, an_uncompared_setter_twice_undoes_one_call_at_a_time)
{
    EDITOR_WORLD world;
    STARTING_CONFIDENCE* confidence = make_confidence(world);
    TYPED_VALUE value(int32_t(80));
    ASSERT_TRUE(set_starting_confidence_board_confidence(world.editor, confidence, &value, true));
    // Board confidence is already 80 here, so this step goes from 80 to 80.
    ASSERT_TRUE(set_starting_confidence_board_confidence(world.editor, confidence, &value, true));
    // Both calls changed the same field of the same record, so they share one edit; the steps are
    // counted separately.
    EXPECT_EQ(world.editor.get_history()->get_edit_count(), 1);
    EXPECT_EQ(world.editor.get_history()->get_step_count(), 2);
    ASSERT_TRUE(world.editor.undo());
    // Still 80: this undo took back the second call only, whose earlier value was 80. The next one
    // returns to the 50 of the builder.
    EXPECT_EQ(confidence->board_confidence, 80);
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(confidence->board_confidence, 50);
}

TEST(STARTING_DATA_SETTERS, refuse_records_of_another_class)
{
    // Bare records are enough, since a refused call must not get as far as using their fields.
    EDITOR_WORLD world;
    auto* injury = world.add_record<STARTING_INJURY>(RECORD_TYPE_STARTING_INJURY, 1);
    auto* loan = world.add_record<STARTING_LOAN>(RECORD_TYPE_STARTING_LOAN, 2);
    const FIELD_SETTER loan_setters[] = { &set_starting_loan_start_date,
        &set_starting_loan_end_date, &set_starting_loan_locr_flag,
        &set_starting_loan_fee, &set_starting_loan_losq,
        &set_starting_loan_club };
    // The loan and injury records both have start and end dates, so a mix-up between the two would
    // be easy to miss without this check.
    check_refused(world, loan_setters, injury);
    // The full list of starting-data setters, taken from its macro so that a new row is covered
    // too, tried on a record that is no starting data at all.
    const FIELD_SETTER setters[] = { STARTING_DATA_SETTER_LIST(SETTER_OF_ROW) };
    check_refused(world, setters, world.add_city(3));
    const FIELD_SETTER injury_setters[] = { &set_starting_injury_start_date,
        &set_starting_injury_injf_flag, &set_starting_injury_injury };
    check_refused(world, injury_setters, loan);
}

// [SECTION] A person's playing-history lines

namespace {

// Season 2010 for team 310 (index 0 of the team table; 311 is index 1), a
// fee of 5,000, not on loan, 20 appearances and 3 goals.
PLAYING_HISTORY* make_season(EDITOR_WORLD& world)
{
    // Gives teams 310 and 311 the indexes 0 and 1 that the team rows below depend on. Unlike the
    // transfer and loan setters, the one for a season takes a team index and not a club index.
    TEAM* team = make_world(world);
    auto* record = world.add_record<PLAYING_HISTORY>(RECORD_TYPE_PLAYING_HISTORY, 7);
    record->year = 2010;
    record->set_team(team);
    // The fee. The generic names stand for the fields that the rows below read: value is the fee,
    // second_byte the appearances and third_byte the goals; first_byte, the loan flag, is left at
    // its initial 0.
    record->value = 5000;
    record->second_byte = 20;
    record->third_byte = 3;
    return record;
}

} // namespace

TEST(PLAYING_HISTORY_SETTERS, season_fields_store_record_and_undo_and_an_equal_value_records_nothing)
{
    using R = PLAYING_HISTORY;
    // Short readers shared by the rows. The year is read as a signed 16-bit number, which is how
    // 70,000 comes back as 70,000 - 65,536 = 4,464.
    const auto year = [](const R& r) { return number(int16_t(r.year)); };
    const auto team = [](const R& r) { return index_of(r.get_team()); };
    const auto fee = [](const R& r) { return number(r.value); };
    const auto on_loan = [](const R& r) { return number(r.first_byte); };
    const auto appearances = [](const R& r) { return number(r.second_byte); };
    const auto goals = [](const R& r) { return number(r.third_byte); };
    // Each input differs from what the builder stored, so the last column is 1 throughout. The fee
    // of 2,000,000,000 is near the top of a signed 32-bit number and has to come back whole, -1
    // stands for a fee not given, and 255 for appearances not given.
    const SETTER_CASE<R> rows[] = {
        { "year", &set_playing_history_year, year, number(2011), number(2011), 1 },
        // No range of its own: the low 16 bits, as the page's validator
        // keeps typed years to 0-9999.
        { "year beyond 16 bits", &set_playing_history_year, year, number(70000), number(4464), 1 },
        { "another team", &set_playing_history_team, team, number(1), number(1), 1 },
        { "no team", &set_playing_history_team, team, number(-1), number(-1), 1 },
        { "index outside the team table", &set_playing_history_team, team, number(9), number(-1), 1 },
        { "fee", &set_playing_history_fee, fee, number(2000000000), number(2000000000), 1 },
        { "fee not given", &set_playing_history_fee, fee, number(-1), number(-1), 1 },
        { "on loan", &set_playing_history_on_loan, on_loan, TYPED_VALUE(true), number(1), 1 },
        { "appearances not given", &set_playing_history_appearances, appearances, number(255), number(255), 1 },
        { "goals", &set_playing_history_goals, goals, number(0), number(0), 1 },
    };
    // Covers the changed values with the shared helper. The unchanged ones follow by hand below,
    // because they also look at the setter's answer and at the modified mark.
    check_setter_cases(make_season, RECORD_TYPE_PLAYING_HISTORY, rows);

    // The value the field holds: answered false, nothing recorded or marked.
    struct UNCHANGED {
        const char* name;
        FIELD_SETTER setter;
        TYPED_VALUE in;
    };
    // These are the builder's own numbers: season 2010, team index 0, fee 5,000, not on loan, 20
    // appearances, 3 goals. A change to make_season has to be repeated here, or the setter would
    // see a real change.
    const UNCHANGED same[] = {
        { "year", &set_playing_history_year, number(2010) },
        { "team", &set_playing_history_team, number(0) },
        { "fee", &set_playing_history_fee, number(5000) },
        { "on loan", &set_playing_history_on_loan, TYPED_VALUE(false) },
        { "appearances", &set_playing_history_appearances, number(20) },
        { "goals", &set_playing_history_goals, number(3) },
    };
    for (const UNCHANGED& row : same) {
        SCOPED_TRACE(row.name);
        // A new world for each row, so the step count of 0 and the clear modified mark can only
        // come from this row's call.
        EDITOR_WORLD world;
        PLAYING_HISTORY* record = make_season(world);
        // The setter takes a pointer to its value, so it gets a copy and the const table stays out
        // of its reach.
        TYPED_VALUE in(row.in);
        // False means that nothing changed. Recording is switched on, so the empty history below
        // is the setter's decision and not the effect of the last argument.
        EXPECT_FALSE(row.setter(world.editor, record, &in, true));
        EXPECT_EQ(world.editor.get_history()->get_step_count(), 0);
        EXPECT_FALSE(world.editor.is_modified());
        // Year and fee are spot checks that the record was left alone, whichever field the row was
        // about.
        EXPECT_EQ(record->year, 2010);
        EXPECT_EQ(record->value, 5000);
    }
}

TEST(PLAYING_HISTORY_SETTERS, refuse_records_of_another_class)
{
    EDITOR_WORLD world;
    const FIELD_SETTER setters[] = { PLAYING_HISTORY_SETTER_LIST(SETTER_OF_ROW) };
    // A ban belongs to a person's starting data too, but it is not a playing-history line, so the
    // setters in the list must refuse it.
    check_refused(world, setters, world.add_record<STARTING_BAN>(RECORD_TYPE_STARTING_BAN, 5));
}

// Adding and removing work on the whole record, not on a field of it, so the undo has to bring
// back or take out the line together with its contents.
TEST(PLAYING_HISTORY_SETTERS, a_line_added_or_removed_is_one_step_that_marks_the_database)
{
    EDITOR_WORLD world;
    DATABASE_EDITOR& editor = world.editor;
    DATABASE_EDIT_HISTORY& history = *editor.get_history();
    ACTUAL_PLAYER* person = add_person<ACTUAL_PLAYER>(world, 40);
    DATABASE_TABLE_BASE* table = world.database.get_table(RECORD_TYPE_PLAYING_HISTORY);

    // Without a person there is nobody to add a line to, and without a line nothing to remove.
    // Both calls come first, while the history is empty, so that a stray step or modified mark
    // would show.
    EXPECT_EQ(add_playing_history_line(editor, nullptr), nullptr);
    EXPECT_FALSE(remove_playing_history_line(editor, nullptr));
    EXPECT_EQ(history.get_step_count(), 0);
    EXPECT_FALSE(editor.is_modified());

    PLAYING_HISTORY* line = add_playing_history_line(editor, person);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->get_person(), person);
    // A new line starts from fixed values: year 1900, no team, a fee of -1 for not given, and not
    // on loan.
    EXPECT_EQ(line->year, 1900);
    EXPECT_EQ(line->get_team(), nullptr);
    EXPECT_EQ(line->value, -1);
    EXPECT_EQ(line->first_byte, 0);
    // Filling in the person and the starting values is part of the same step, so one undo is
    // enough to remove the line.
    EXPECT_EQ(history.get_step_count(), 1);
    EXPECT_TRUE(editor.is_modified());
    ASSERT_EQ(table->get_count(), 1);
    EXPECT_EQ(table->get_record(0), line);

    // An undo takes the new line out; a redo puts it back.
    ASSERT_TRUE(editor.undo());
    // After the undo the table gives null at index 0, so code that walks these lines has to expect
    // that.
    EXPECT_EQ(table->get_record(0), nullptr);
    ASSERT_TRUE(editor.redo());
    ASSERT_EQ(table->get_count(), 1);
    // The line is fetched from the table again and the old pointer is not used after the undo, so
    // the test doesn't depend on the redo giving back the same object.
    auto* again = dynamic_cast<PLAYING_HISTORY*>(table->get_record(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->get_person(), person);

    // A removed line, edited first, comes back whole with one undo.
    TYPED_VALUE year(int32_t(1998));
    TYPED_VALUE goals(int32_t(12));
    // Year and goals are moved away from the starting values, so that a line restored from those
    // values instead of from its last state would be noticed.
    ASSERT_TRUE(set_playing_history_year(editor, again, &year, true));
    ASSERT_TRUE(set_playing_history_goals(editor, again, &goals, true));
    // The mark is already set by the adding and the edits. Clearing it here makes the check after
    // the removal speak for the removal alone.
    editor.set_modified(false);
    ASSERT_TRUE(remove_playing_history_line(editor, again));
    EXPECT_EQ(table->get_record(0), nullptr);
    EXPECT_TRUE(editor.is_modified());
    // Takes back the removal and stops there: the two field edits before it are steps of their own
    // and must stay applied.
    ASSERT_TRUE(editor.undo());
    ASSERT_EQ(table->get_count(), 1);
    // Looked up again after the removal for the same reason as after the redo.
    auto* back = dynamic_cast<PLAYING_HISTORY*>(table->get_record(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->get_person(), person);
    // 1998 and 12 are the edited values; 1900 would mean that the undo had rebuilt a fresh line.
    // The fee was never edited, so it is still -1.
    EXPECT_EQ(back->year, 1998);
    EXPECT_EQ(back->third_byte, 12);
    EXPECT_EQ(back->value, -1);
}
