#include "database/code/files/starting_data.h"

#include "database/code/database.h"
#include "database/code/record_types.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Reads the hand-written bytes, checks what the record holds, writes it
// back and compares, then cuts the bytes and the writer's room short at
// every point. `record_type` names the record's table.
template <typename RECORD>
void check_record_bytes(int32_t record_type, const BYTES& bytes, const std::function<void(const RECORD&)>& check,
    bool server = true)
{
    DATABASE_WITH_TABLES fresh;
    const DATABASE_TABLE_BASE* table = fresh.database.get_table(record_type);
    ASSERT_NE(table, nullptr);
    RECORD* record = read_record_to_its_end<RECORD>(fresh.database, bytes, server);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(table->get_record(0), record) << "put at the table of its record type";
    EXPECT_EQ(record->get_table_index(), 0);
    EXPECT_EQ(record->get_record_type(), RECORD_TYPE_NONE) << "starting data never travels";
    check(*record);
    EXPECT_EQ(written_bytes(*record, server), with_class_byte(bytes));
    expect_every_short_write_fails(*record, server);

    DATABASE_WITH_TABLES other;
    expect_every_truncation_fails<RECORD>(other.database, *other.database.get_table(record_type), bytes, server);
}

} // namespace

// [SECTION] Stream bodies

TEST(STARTING_LOAN, reads_and_writes_its_body)
{
    const BYTES bytes = BYTE_BUILDER()
                            .u32(3) // person
                            .u32(1) // loan team
                            .date(40, 2006)
                            .date(150, 2007)
                            .u8(1) // recall option
                            .u8(2) // squad option
                            .u32(50000) // loan fee
                            .identity(0, 77)
                            .bytes;
    check_record_bytes<STARTING_LOAN>(RECORD_TYPE_STARTING_LOAN, bytes, [](const STARTING_LOAN& loan) {
        EXPECT_EQ(loan.person.get_stored_index(), 3u);
        EXPECT_EQ(loan.loan_team.get_stored_index(), 1u);
        EXPECT_EQ(loan.start_date, TQ_SHORT_DATE(40, 2006));
        EXPECT_EQ(loan.end_date, TQ_SHORT_DATE(150, 2007));
        EXPECT_EQ(loan.recall_option, 1);
        EXPECT_EQ(loan.squad_option, 2);
        EXPECT_EQ(loan.loan_fee, 50000);
        EXPECT_EQ(loan.get_unique_id(), 77);
    });
}

TEST(STARTING_LOAN, file_before_version_259_has_no_fee)
{
    const BYTES body = BYTE_BUILDER().u32(3).u32(1).date(40, 2006).date(150, 2007).u8(1).u8(2).bytes;
    const BYTES bytes = BYTE_BUILDER().append(body).identity(0, 77).bytes;
    DATABASE_WITH_TABLES old(258);
    STARTING_LOAN* loan = read_record_to_its_end<STARTING_LOAN>(old.database, bytes, true);
    ASSERT_NE(loan, nullptr);
    EXPECT_EQ(loan->loan_fee, -1) << "keeps its default";
    EXPECT_EQ(loan->get_unique_id(), 77) << "the identity follows the squad option";
    // Written in the current form: with the fee.
    EXPECT_EQ(written_bytes(*loan), with_class_byte(BYTE_BUILDER().append(body).u32(0xFFFFFFFF).identity(0, 77).bytes));

    DATABASE_WITH_TABLES older(258);
    expect_every_truncation_fails<STARTING_LOAN>(older.database, *older.database.get_starting_loan_table(), bytes);
}

TEST(STARTING_LOAN, new_loan_has_no_fee_and_unset_dates)
{
    const STARTING_LOAN loan;
    EXPECT_EQ(loan.loan_fee, -1);
    EXPECT_EQ(loan.start_date, UNSET_DATE);
    EXPECT_EQ(loan.end_date, UNSET_DATE);
    EXPECT_EQ(loan.person.get(), nullptr);
    EXPECT_EQ(written_bytes(loan),
        with_class_byte(BYTE_BUILDER()
                .u32(0xFFFFFFFF)
                .u32(0xFFFFFFFF)
                .date(0, 1900)
                .date(0, 1900)
                .u8(0)
                .u8(0)
                .u32(0xFFFFFFFF)
                .identity(0xFFFFFFFF, 0xFFFFFFFF)
                .bytes))
        << "a missing reference is written as 0xFFFFFFFF";
}

TEST(STARTING_INJURY, reads_and_writes_its_body)
{
    const BYTES bytes = BYTE_BUILDER()
                            .u32(5) // person
                            .u32(2) // injury
                            .date(10, 2005)
                            .date(20, 2005)
                            .u8(0x81) // future: a flag byte, never sign-extended
                            .u8(0) // permanent
                            .u8(0xFE) // severity -2
                            .identity(0, 900)
                            .bytes;
    check_record_bytes<STARTING_INJURY>(RECORD_TYPE_STARTING_INJURY, bytes, [](const STARTING_INJURY& injury) {
        EXPECT_EQ(injury.person.get_stored_index(), 5u);
        EXPECT_EQ(injury.injury.get_stored_index(), 2u);
        EXPECT_EQ(injury.start_date, TQ_SHORT_DATE(10, 2005));
        EXPECT_EQ(injury.end_date, TQ_SHORT_DATE(20, 2005));
        EXPECT_EQ(injury.is_future, 0x81);
        EXPECT_EQ(injury.is_permanent, 0);
        EXPECT_EQ(injury.severity, -2);
    });
}

TEST(STARTING_CONFIDENCE, reads_and_writes_its_body)
{
    const BYTES bytes = BYTE_BUILDER().u32(7).u16(0xFFF6).u16(300).identity(0, 2).bytes;
    check_record_bytes<STARTING_CONFIDENCE>(RECORD_TYPE_STARTING_CONFIDENCE, bytes,
        [](const STARTING_CONFIDENCE& confidence) {
            EXPECT_EQ(confidence.person.get_stored_index(), 7u);
            EXPECT_EQ(confidence.board_confidence, -10);
            EXPECT_EQ(confidence.fan_confidence, 300);
        });
}

TEST(STARTING_FUTURE_TRANSFER, reads_and_writes_its_body)
{
    const BYTES bytes = BYTE_BUILDER()
                            .u32(8) // person
                            .u32(0xFFFFFFFF) // buying team: none
                            .date(180, 2006)
                            .u32(2500000) // fee
                            .u32(12000) // wage
                            .u8(3) // contract length
                            .date(200, 2006) // second date
                            .identity(0, 5)
                            .bytes;
    check_record_bytes<STARTING_FUTURE_TRANSFER>(RECORD_TYPE_STARTING_FUTURE_TRANSFER, bytes,
        [](const STARTING_FUTURE_TRANSFER& transfer) {
            EXPECT_EQ(transfer.person.get_stored_index(), 8u);
            EXPECT_EQ(transfer.buying_team.get_stored_index(), STORED_REFERENCE::NONE);
            EXPECT_EQ(transfer.transfer_date, TQ_SHORT_DATE(180, 2006));
            EXPECT_EQ(transfer.fee, 2500000);
            EXPECT_EQ(transfer.wage, 12000);
            EXPECT_EQ(transfer.contract_length, 3);
            EXPECT_EQ(transfer.second_date, TQ_SHORT_DATE(200, 2006));
        });
}

TEST(STARTING_FUTURE_TRANSFER, without_second_date_keeps_it_unset)
{
    const TQ_SHORT_DATE when(100, 2006);
    const TQ_SHORT_DATE later(120, 2006);
    const STARTING_FUTURE_TRANSFER without(nullptr, nullptr, when, 1, 2, 3, nullptr);
    EXPECT_EQ(without.second_date, UNSET_DATE);
    const STARTING_FUTURE_TRANSFER with(nullptr, nullptr, when, 1, 2, 3, &later);
    EXPECT_EQ(with.second_date, later);
}

TEST(STARTING_CLUB_DEBT, writes_the_lender_after_the_second_amount)
{
    const BYTES bytes = BYTE_BUILDER()
                            .u32(2) // team
                            .u32(1000000) // amount
                            .u16(24) // months
                            .u32(0xFFFFFF9C) // second amount -100
                            .u8(STARTING_CLUB_DEBT::LENDER_CHAIRMAN)
                            .identity(0, 31)
                            .bytes;
    check_record_bytes<STARTING_CLUB_DEBT>(RECORD_TYPE_STARTING_CLUB_DEBT, bytes, [](const STARTING_CLUB_DEBT& debt) {
        EXPECT_EQ(debt.team.get_stored_index(), 2u);
        EXPECT_EQ(debt.amount, 1000000);
        EXPECT_EQ(debt.months, 24);
        EXPECT_EQ(debt.second_amount, -100);
        EXPECT_EQ(debt.lender, STARTING_CLUB_DEBT::LENDER_CHAIRMAN);
    });
}

TEST(STARTING_MANAGER_HOF_RECORD, reads_and_writes_its_body)
{
    const BYTES bytes = BYTE_BUILDER()
                            .u8(STARTING_MANAGER_HOF_RECORD::LEVEL_CONTINENTAL)
                            .u32(0xFFFFFFFF) // no person
                            .text("Bob")
                            .text("Paisley")
                            .text("")
                            .date(20, 1919)
                            .u32(4) // nationality
                            .text("Liverpool")
                            .u32(9) // team
                            .u32(4) // nation
                            .u32(1) // continent
                            .u8(3)
                            .u8(6)
                            .identity(0, 44)
                            .bytes;
    check_record_bytes<STARTING_MANAGER_HOF_RECORD>(RECORD_TYPE_STARTING_MANAGER_HOF_RECORD, bytes,
        [](const STARTING_MANAGER_HOF_RECORD& record) {
            EXPECT_EQ(record.level, STARTING_MANAGER_HOF_RECORD::LEVEL_CONTINENTAL);
            EXPECT_EQ(record.person.get_stored_index(), STORED_REFERENCE::NONE);
            EXPECT_EQ(text_of(record.first_name), u"Bob");
            EXPECT_EQ(text_of(record.second_name), u"Paisley");
            EXPECT_EQ(text_of(record.common_name), u"");
            EXPECT_EQ(record.date_of_birth, TQ_SHORT_DATE(20, 1919));
            EXPECT_EQ(record.nationality.get_stored_index(), 4u);
            EXPECT_EQ(text_of(record.team_name), u"Liverpool");
            EXPECT_EQ(record.team.get_stored_index(), 9u);
            EXPECT_EQ(record.nation.get_stored_index(), 4u);
            EXPECT_EQ(record.continent.get_stored_index(), 1u);
            EXPECT_EQ(record.first_count, 3);
            EXPECT_EQ(record.second_count, 6);
        });
}

TEST(STARTING_CLUB_HISTORY, reads_and_writes_its_body_in_the_server_file)
{
    const BYTES bytes = BYTE_BUILDER()
                            .u32(6) // competition
                            .u32(12) // team
                            .u16(1998) // season
                            .u8(2)
                            .u8(38)
                            .u8(22)
                            .u8(9)
                            .u8(7)
                            .u16(70)
                            .u16(31)
                            .u16(75)
                            .identity(0, 1234)
                            .bytes;
    check_record_bytes<STARTING_CLUB_HISTORY>(RECORD_TYPE_STARTING_CLUB_HISTORY, bytes,
        [](const STARTING_CLUB_HISTORY& history) {
            EXPECT_EQ(history.competition.get_stored_index(), 6u);
            EXPECT_EQ(history.team.get_stored_index(), 12u);
            EXPECT_EQ(history.season_year, 1998);
            EXPECT_EQ(history.position, 2);
            EXPECT_EQ(history.played, 38);
            EXPECT_EQ(history.won, 22);
            EXPECT_EQ(history.drawn, 9);
            EXPECT_EQ(history.lost, 7);
            EXPECT_EQ(history.goals_for, 70);
            EXPECT_EQ(history.goals_against, 31);
            EXPECT_EQ(history.points, 75);
        });
}

TEST(STARTING_CLUB_HISTORY, outside_the_server_file_holds_only_its_identity)
{
    const BYTES bytes = BYTE_BUILDER().identity(0, 99).bytes;
    check_record_bytes<STARTING_CLUB_HISTORY>(
        RECORD_TYPE_STARTING_CLUB_HISTORY, bytes,
        [](const STARTING_CLUB_HISTORY& history) {
            EXPECT_EQ(history.get_unique_id(), 99);
            EXPECT_EQ(history.season_year, 0);
        },
        /*server=*/false);
}

TEST(STARTING_BAN, reads_matches_from_version_284)
{
    const BYTES bytes = BYTE_BUILDER()
                            .u32(1) // person
                            .date(300, 2005)
                            .u8(STARTING_BAN::CONTINENTAL)
                            .u8(STARTING_BAN::RUNS_TO_DATE)
                            .identity(0, 8)
                            .bytes;
    check_record_bytes<STARTING_BAN>(RECORD_TYPE_STARTING_BAN, bytes, [](const STARTING_BAN& ban) {
        EXPECT_EQ(ban.person.get_stored_index(), 1u);
        EXPECT_EQ(ban.date, TQ_SHORT_DATE(300, 2005));
        EXPECT_EQ(ban.ban_kind, STARTING_BAN::CONTINENTAL);
        EXPECT_EQ(ban.matches, STARTING_BAN::RUNS_TO_DATE);
    });
}

TEST(STARTING_BAN, file_of_version_283_keeps_the_matches_byte_and_writes_it)
{
    const BYTES body = BYTE_BUILDER().u32(1).date(300, 2005).u8(STARTING_BAN::CUP).bytes;
    DATABASE_WITH_TABLES old(283);
    BYTES_STREAM stream(BYTE_BUILDER().append(body).identity(0, 8).bytes);
    STARTING_BAN* ban = new STARTING_BAN(nullptr, 0, UNSET_DATE, 4);
    ASSERT_TRUE(read_placed(*ban, stream, RECORD_PARTS::WHOLE, &old.database, 0, 0, RECORD_FILE::SERVER));
    EXPECT_EQ(ban->matches, 4) << "kept";
    EXPECT_EQ(ban->ban_kind, STARTING_BAN::CUP);
    EXPECT_EQ(written_bytes(*ban), with_class_byte(BYTE_BUILDER().append(body).u8(4).identity(0, 8).bytes));
}

TEST(STARTING_AVERAGE_POINTS, writes_games_then_points)
{
    const BYTES bytes = BYTE_BUILDER()
                            .u32(4) // team
                            .u32(777) // competition id
                            .u8(3) // games
                            .u8(38)
                            .u8(46)
                            .u8(200)
                            .u8(3) // points
                            .u16(80)
                            .u16(0xFFFF) // -1
                            .u16(61)
                            .identity(0, 3)
                            .bytes;
    check_record_bytes<STARTING_AVERAGE_POINTS>(RECORD_TYPE_STARTING_AVERAGE_POINTS, bytes,
        [](const STARTING_AVERAGE_POINTS& points) {
            EXPECT_EQ(points.team.get_stored_index(), 4u);
            EXPECT_EQ(points.competition_id, 777);
            ASSERT_EQ(points.get_season_count_of_games(), 3);
            ASSERT_EQ(points.get_season_count_of_points(), 3);
            EXPECT_EQ(points.get_games(0), 38);
            EXPECT_EQ(points.get_games(2), 200) << "a games count is unsigned";
            EXPECT_EQ(points.get_points(0), 80);
            EXPECT_EQ(points.get_points(1), -1);
            EXPECT_EQ(points.get_points(2), 61);
            EXPECT_EQ(points.get_games(3), 0) << "outside the array";
        });
}

TEST(STARTING_AVERAGE_POINTS, count_byte_of_128_or_more_reads_as_empty_and_in_step)
{
    // A writer that once held 128 seasons wrote the count byte alone.
    const BYTES bytes = BYTE_BUILDER().u32(4).u32(777).u8(0x80).u8(1).u16(9).identity(0, 3).bytes;
    DATABASE_WITH_TABLES fresh;
    STARTING_AVERAGE_POINTS* points
        = read_record_to_its_end<STARTING_AVERAGE_POINTS>(fresh.database, bytes, true);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->get_season_count_of_games(), 0);
    ASSERT_EQ(points->get_season_count_of_points(), 1);
    EXPECT_EQ(points->get_points(0), 9);
    EXPECT_EQ(points->get_unique_id(), 3);
}

TEST(STARTING_AVERAGE_POINTS, refuses_the_128th_season_with_a_warning)
{
    REPORT_CAPTURE capture;
    STARTING_AVERAGE_POINTS points(nullptr, nullptr);
    EXPECT_EQ(points.competition_id, -1);
    for (int32_t season = 0; season < STARTING_AVERAGE_POINTS::MAXIMUM_SEASONS; ++season) {
        ASSERT_EQ(points.add_games(uint8_t(season)), season);
        ASSERT_EQ(points.add_points(int16_t(season * 2)), season);
    }
    EXPECT_TRUE(capture.boxes.empty());
    EXPECT_EQ(points.add_games(1), -1);
    EXPECT_EQ(points.add_points(1), -1);
    EXPECT_EQ(capture.count_of(u"Average points: no room for another season (127 at most)"), 2u);
    EXPECT_EQ(points.get_season_count_of_games(), 127);

    // What it holds survives a save and a load.
    DATABASE_WITH_TABLES fresh;
    const BYTES written = written_bytes(points);
    STARTING_AVERAGE_POINTS* copy
        = read_whole_record<STARTING_AVERAGE_POINTS>(fresh.database, BYTES(written.begin() + 1, written.end()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_season_count_of_games(), 127);
    EXPECT_EQ(copy->get_points(126), 252);
}

TEST(STARTING_INTERNATIONAL_FRIENDLY, writes_the_stadium_before_the_date)
{
    const BYTES bytes = BYTE_BUILDER()
                            .u32(1) // home
                            .u32(2) // away
                            .u32(0xFFFFFFFF) // no stadium
                            .date(220, 2006)
                            .identity(0, 61)
                            .bytes;
    check_record_bytes<STARTING_INTERNATIONAL_FRIENDLY>(RECORD_TYPE_STARTING_INTERNATIONAL_FRIENDLY, bytes,
        [](const STARTING_INTERNATIONAL_FRIENDLY& friendly) {
            EXPECT_EQ(friendly.home_nation.get_stored_index(), 1u);
            EXPECT_EQ(friendly.away_nation.get_stored_index(), 2u);
            EXPECT_EQ(friendly.stadium.get_stored_index(), STORED_REFERENCE::NONE);
            EXPECT_EQ(friendly.date, TQ_SHORT_DATE(220, 2006));
        });
}

TEST(STARTING_RETIREMENT, keeps_the_person_id_not_a_reference)
{
    const BYTES bytes = BYTE_BUILDER().u32(123456).date(150, 2007).identity(0, 12).bytes;
    check_record_bytes<STARTING_RETIREMENT>(RECORD_TYPE_STARTING_RETIREMENT, bytes,
        [](const STARTING_RETIREMENT& retirement) {
            EXPECT_EQ(retirement.person_id, 123456);
            EXPECT_EQ(retirement.date, TQ_SHORT_DATE(150, 2007));
        });

    TEST_RECORD person(555);
    const STARTING_RETIREMENT retirement(&person, TQ_SHORT_DATE(1, 2007));
    EXPECT_EQ(retirement.person_id, 555);
    EXPECT_EQ(STARTING_RETIREMENT(nullptr, UNSET_DATE).person_id, -1);
    EXPECT_EQ(STARTING_RETIREMENT().person_id, -1);
}

// [SECTION] Linking

TEST(STARTING_DATA, persons_link_in_the_people_pass_and_world_records_in_either)
{
    DATABASE_WITH_TABLES fresh;
    DATABASE& database = fresh.database;
    fill_table(database.get_person_table(), 4, 100);
    fill_table(database.get_team_table(), 2, 200);

    STARTING_LOAN loan;
    loan.person.set_stored_index(3);
    loan.loan_team.set_stored_index(1);

    database.set_reference_mode(0);
    loan.link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE);
    EXPECT_FALSE(loan.person.is_linked()) << "no pass: left alone";
    EXPECT_FALSE(loan.loan_team.is_linked());

    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    EXPECT_TRUE(loan.link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_FALSE(loan.person.is_linked()) << "persons wait for the people file";
    EXPECT_EQ(loan.person.get_file_index(), 3u) << "and write back what was read";
    EXPECT_EQ(loan.loan_team.get(), database.get_team_table()->get_record(1));

    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    EXPECT_TRUE(loan.link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(loan.person.get(), database.get_person_table()->get_record(3));
    EXPECT_EQ(loan.loan_team.get(), database.get_team_table()->get_record(1)) << "linked once";
}

TEST(STARTING_DATA, index_beyond_the_table_or_none_links_to_none)
{
    struct CASE {
        uint32_t index;
        bool found;
    };
    const CASE cases[] = {
        { 0, true },
        { 2, true },
        { 3, false }, // the count
        { 4, false },
        { 0x7FFFFFFF, false },
        { 0x80000000, false }, // negative as a signed index
        { 0xFFFFFFFF, false },
    };
    DATABASE_WITH_TABLES fresh;
    DATABASE& database = fresh.database;
    fill_table(database.get_person_table(), 3, 10);
    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    REPORT_CAPTURE capture;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.index);
        STARTING_BAN ban;
        ban.person.set_stored_index(c.index);
        EXPECT_TRUE(ban.link_references(RECORD_LINKER(&database, RECORD_FILE::MAIN), RECORD_PARTS::OWN));
        EXPECT_TRUE(ban.person.is_linked());
        EXPECT_EQ(ban.person.get() != nullptr, c.found);
        EXPECT_EQ(ban.person.get_file_index(), c.found ? c.index : 0xFFFFFFFFu);
    }
    EXPECT_TRUE(capture.boxes.empty()) << "nothing reported";
}

TEST(STARTING_DATA, every_reference_links_through_its_own_table)
{
    DATABASE_WITH_TABLES fresh;
    DATABASE& database = fresh.database;
    fill_table(database.get_person_table(), 3, 100);
    fill_table(database.get_team_table(), 3, 200);
    fill_table(database.get_nation_table(), 3, 300);
    fill_table(database.get_continent_table(), 3, 400);
    fill_table(database.get_stadium_table(), 3, 500);
    fill_table(database.get_injury_table(), 3, 600);
    fill_table(database.get_comp_table(), 3, 700);

    STARTING_MANAGER_HOF_RECORD hof;
    hof.person.set_stored_index(0);
    hof.nationality.set_stored_index(1);
    hof.team.set_stored_index(2);
    hof.nation.set_stored_index(0);
    hof.continent.set_stored_index(1);
    STARTING_INJURY injury;
    injury.injury.set_stored_index(2);
    STARTING_INTERNATIONAL_FRIENDLY friendly;
    friendly.home_nation.set_stored_index(2);
    friendly.away_nation.set_stored_index(0);
    friendly.stadium.set_stored_index(1);
    STARTING_CLUB_HISTORY history;
    history.competition.set_stored_index(1);
    history.team.set_stored_index(0);
    STARTING_AVERAGE_POINTS points;
    points.team.set_stored_index(2);
    points.competition_id = 1;

    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    DATABASE_RECORD* records[] = { &hof, &injury, &friendly, &points };
    for (DATABASE_RECORD* record : records)
        EXPECT_TRUE(record->link_references(RECORD_LINKER(&database, RECORD_FILE::MAIN), RECORD_PARTS::OWN));
    EXPECT_TRUE(history.link_references(RECORD_LINKER(&database, RECORD_FILE::MAIN), RECORD_PARTS::OWN));
    EXPECT_FALSE(history.team.is_linked()) << "a club history links only with the server file";
    EXPECT_TRUE(history.link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::OWN));

    EXPECT_EQ(hof.person.get()->get_unique_id(), 100);
    EXPECT_EQ(hof.nationality.get()->get_unique_id(), 301);
    EXPECT_EQ(hof.team.get()->get_unique_id(), 202);
    EXPECT_EQ(hof.nation.get()->get_unique_id(), 300);
    EXPECT_EQ(hof.continent.get()->get_unique_id(), 401);
    EXPECT_EQ(injury.injury.get()->get_unique_id(), 602);
    EXPECT_EQ(friendly.home_nation.get()->get_unique_id(), 302);
    EXPECT_EQ(friendly.away_nation.get()->get_unique_id(), 300);
    EXPECT_EQ(friendly.stadium.get()->get_unique_id(), 501);
    EXPECT_EQ(history.competition.get()->get_unique_id(), 701);
    EXPECT_EQ(history.team.get()->get_unique_id(), 200);
    EXPECT_EQ(points.team.get()->get_unique_id(), 202);
    EXPECT_EQ(points.competition_id, 1) << "an id, not a reference";
}

TEST(STARTING_DATA, linked_reference_writes_the_target_s_current_index)
{
    DATABASE_WITH_TABLES fresh;
    DATABASE& database = fresh.database;
    fill_table(database.get_team_table(), 3, 200);
    STARTING_CLUB_DEBT debt(database.get_team_table()->get_record(2), 5, 6, 1, 7);
    EXPECT_EQ(written_bytes(debt)[1], 2);
    // The team moves to the front of its table.
    database.get_team_table()->sort_records(
        [](const void* a, const void* b) { return -compare_records_by_unique_id(a, b); }, /*renumber=*/true);
    EXPECT_EQ(written_bytes(debt)[1], 0);
}

// [SECTION] Order of the club histories

TEST(STARTING_CLUB_HISTORY, sorts_by_team_id_then_season_three_ways)
{
    DATABASE_WITH_TABLES fresh;
    DATABASE& database = fresh.database;
    DATABASE_TABLE_BASE* teams = database.get_team_table();
    // Ids far apart: their difference does not fit in 32 bits.
    teams->append_record(make_record(2000000000));
    teams->append_record(make_record(-2000000000));
    teams->append_record(make_record(5));

    struct LINE {
        int32_t team; // position in the team table, -1 none
        uint16_t season;
    };
    const LINE lines[] = { { 0, 2001 }, { 2, 1999 }, { -1, 2005 }, { 1, 1990 }, { 0, 1999 }, { 2, 1998 } };
    DATABASE_TABLE_BASE* histories = database.get_starting_club_history_table();
    for (const LINE& line : lines) {
        auto* history = new STARTING_CLUB_HISTORY;
        history->team.set(line.team < 0 ? nullptr : teams->get_record(line.team));
        history->season_year = line.season;
        histories->append_record(history);
    }
    histories->sort_records(compare_starting_club_histories, /*renumber=*/true);

    std::vector<std::pair<int32_t, uint16_t>> order;
    for (int32_t i = 0; i < histories->get_count(); ++i) {
        const auto* history = static_cast<const STARTING_CLUB_HISTORY*>(histories->get_record(i));
        order.emplace_back(history->team.get() ? history->team.get()->get_unique_id() : -1, history->season_year);
    }
    const std::vector<std::pair<int32_t, uint16_t>> expected
        = { { -2000000000, 1990 }, { -1, 2005 }, { 5, 1998 }, { 5, 1999 }, { 2000000000, 1999 }, { 2000000000, 2001 } };
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(indices_match_positions(*histories));
}
