/*
 * Checks how full, league, loan and trial contracts take their defaults, read, write, link and
 * copy themselves, mostly against byte sequences spelled out by hand. A CONTRACT_WORLD supplies
 * the database, whose file version decides which fields a read expects, while a write uses the
 * version 299 layout whatever was read. In a stream the fields of the kind come first and the
 * shared base body after them. Reading keeps employers and teams as table numbers, and
 * link_references turns these into pointers once the database is set to the main file pass.
 */
#include "database/code/files/mended_values.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/league_contract.h"
#include "database/code/rules/loan_contract.h"
#include "database/code/tests/contract_test_support.h"
#include "database/code/rules/trial_contract.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The full contract's own fields by hand, at a file version: employment 0,
// spare byte 1 = 0x51, spare word 0x5253, bonuses 10, 20, 30, 40, lump sum
// 50000, status flag 4, job 0x21, flags 0x03, clauses (3, 2) and
// (0, -700000), spare bytes 3 and 2 = 0x33, 0x22, percentage 60.
BYTE_BUILDER full_own_bytes(uint16_t version)
{
    BYTE_BUILDER bytes;
    // These fixed fields take 27 bytes: 1 + 1 + 2, five 32-bit values, then three single bytes.
    // The truncation test counts on this when it cuts at byte 35, so a change here moves that cut.
    bytes.u8(0).u8(0x51).u16(0x5253).u32(10).u32(20).u32(30).u32(40).u32(50000).u8(4).u8(0x21).u8(0x03);
    // The clause count comes first, then a type byte and a 32-bit value for each clause, 11 bytes
    // in all. The negative second value shows that clause values are signed.
    bytes.u8(2).u8(3).u32(2).u8(0).u32(uint32_t(-700000));
    // Both gates only append after the clauses: the own fields take 38 bytes before version 262,
    // 40 from 262 and 41 from 270.
    if (version >= 262)
        bytes.u8(0x33).u8(0x22);
    if (version >= 270)
        bytes.u8(60);
    return bytes;
}

// A whole full contract as a file holds it: its own fields, then the base
// body.
BYTE_BUILDER full_contract_bytes(uint16_t version)
{
    BYTE_BUILDER bytes = full_own_bytes(version);
    base_body_bytes(bytes, version);
    return bytes;
}

// Copies the clauses out in list order, so that a test can compare a whole list at once. The
// copies stay as they are when the contract later changes its list.
std::vector<CONTRACT_CLAUSE> clauses_of(const CONTRACT& contract)
{
    std::vector<CONTRACT_CLAUSE> clauses;
    for (int32_t i = 0; i < contract.get_clause_count(); ++i)
        clauses.push_back(*contract.get_clause(i));
    return clauses;
}

} // namespace

// [SECTION] FULL_CONTRACT

TEST(FULL_CONTRACT, starts_with_its_defaults)
{
    FULL_CONTRACT contract;
    EXPECT_EQ(contract.rating_byte, 0) << "not the base's 100";
    EXPECT_EQ(contract.get_contract_type(), 0);
    EXPECT_TRUE(contract.is_full_time());
    // Also the value that stays when a file is too old to hold a percentage, as the version test
    // checks for files before 270.
    EXPECT_EQ(contract.get_percentage(), 100);
    EXPECT_EQ(contract.get_squad_status(), 0xFF);
    EXPECT_EQ(contract.get_clause_count(), 0);
    EXPECT_EQ(contract.get_clause(0), nullptr);
}

TEST(FULL_CONTRACT, reads_bytes_written_by_hand_at_every_version_gate)
{
    // The versions stand on both sides of each gate: 261 and 262 differ by the two spare bytes,
    // 269 and 270 by the percentage.
    for (uint16_t version : { 255, 261, 262, 269, 270, 299 }) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        CONTRACT_WORLD world(version);
        BYTE_BUILDER bytes = full_contract_bytes(version);
        BYTES_STREAM stream(bytes.bytes);
        FULL_CONTRACT contract;
        ASSERT_TRUE(contract.read_from_stream(stream, &world.database()));
        // The end position matters as much as the values: a gate taken wrongly would leave bytes
        // over or make the base body start at the wrong place.
        EXPECT_TRUE(stream.at_end());
        EXPECT_EQ(contract.employment, 0);
        EXPECT_FALSE(contract.is_full_time());
        EXPECT_EQ(contract.spare_byte_1, 0x51);
        EXPECT_EQ(contract.spare_word, 0x5253);
        EXPECT_EQ(contract.get_bonus_abo(), 10);
        EXPECT_EQ(contract.get_bonus_gbo(), 20);
        EXPECT_EQ(contract.get_bonus_asb(), 30);
        EXPECT_EQ(contract.get_bonus_csb(), 40);
        EXPECT_EQ(contract.get_extra_amount(), 50000);
        EXPECT_EQ(contract.get_status_flag(), 4);
        EXPECT_EQ(contract.get_job(), 0x21);
        EXPECT_TRUE(contract.get_flags_bit0());
        EXPECT_EQ(contract.flags, 0x03);
        // The extra parentheses keep the macro from splitting its argument at the commas inside
        // the braces.
        EXPECT_EQ(clauses_of(contract), (std::vector<CONTRACT_CLAUSE> { { 3, 2 }, { 0, -700000 } }));
        // Spare byte 3 comes before spare byte 2 in the stream, and their different values would
        // show the two exchanged.
        EXPECT_EQ(contract.spare_byte_3, version >= 262 ? 0x33 : 0);
        EXPECT_EQ(contract.spare_byte_2, version >= 262 ? 0x22 : 0);
        EXPECT_EQ(contract.get_percentage(), version >= 270 ? 60 : 100);
        expect_base_fields(contract, version);
    }
}

TEST(FULL_CONTRACT, writes_every_item_and_reads_back_whole)
{
    CONTRACT_WORLD world(299);
    BYTE_BUILDER bytes = full_contract_bytes(299);
    BYTES_STREAM stream(bytes.bytes);
    FULL_CONTRACT contract;
    ASSERT_TRUE(contract.read_from_stream(stream, &world.database()));
    // Equality with the input holds because the bytes were built for version 299, the layout a
    // write uses.
    EXPECT_EQ(contract_bytes(contract), bytes.bytes);
    expect_every_short_contract_write_fails(contract);

    // Read from an old file, the contract is written in the newest layout.
    CONTRACT_WORLD old_world(261);
    BYTE_BUILDER old_bytes = full_contract_bytes(261);
    BYTES_STREAM old_stream(old_bytes.bytes);
    FULL_CONTRACT old;
    ASSERT_TRUE(old.read_from_stream(old_stream, &old_world.database()));
    // The fields of the 261 file, followed by the defaults for what that file lacked: 0 and 0 for
    // the two spare bytes and 100 for the percentage. The base body is the version 299 one as
    // well.
    BYTE_BUILDER expected;
    expected.u8(0).u8(0x51).u16(0x5253).u32(10).u32(20).u32(30).u32(40).u32(50000).u8(4).u8(0x21).u8(0x03);
    expected.u8(2).u8(3).u32(2).u8(0).u32(uint32_t(-700000)).u8(0).u8(0).u8(100);
    base_body_bytes(expected, 299);
    EXPECT_EQ(contract_bytes(old), expected.bytes);
}

// The bonuses, lump sum and spare word are read as one run with the base
// body's: in the other byte order each still comes back whole.
TEST(FULL_CONTRACT, a_swapped_stream_reads_back_what_a_swapped_write_wrote)
{
    CONTRACT_WORLD world(299);
    BYTE_BUILDER bytes = full_contract_bytes(299);
    BYTES_STREAM stream(bytes.bytes);
    FULL_CONTRACT contract;
    ASSERT_TRUE(contract.read_from_stream(stream, &world.database()));
    // Four different bytes, so that a wrong byte order inside the value, or a mix-up with its
    // neighbour, changes the result.
    contract.appearance_bonus = 0x01020304;

    BYTES_STREAM swapped_out;
    swapped_out.set_swapped(true);
    ASSERT_TRUE(contract.write_to_stream(swapped_out));
    // Offsets 2 to 7. The employment byte and spare byte 1 stand before them and, being single
    // bytes, have no order to swap.
    EXPECT_EQ(BYTES(swapped_out.bytes.begin() + 2, swapped_out.bytes.begin() + 8),
        (BYTES { 0x52, 0x53, 1, 2, 3, 4 }))
        << "the spare word and the first bonus, big-endian";
    BYTES_STREAM swapped_in(swapped_out.bytes);
    swapped_in.set_swapped(true);
    FULL_CONTRACT again;
    ASSERT_TRUE(again.read_from_stream(swapped_in, &world.database()));
    EXPECT_TRUE(swapped_in.at_end());
    EXPECT_EQ(again.get_bonus_abo(), 0x01020304);
    EXPECT_EQ(again.get_extra_amount(), 50000);
    // Both contracts are written unswapped here, so equal bytes cover the remaining streamed
    // fields, beyond the two checked above.
    EXPECT_EQ(contract_bytes(again), contract_bytes(contract));
}

TEST(FULL_CONTRACT, every_truncation_fails_and_keeps_the_clauses_read)
{
    // Once below both gates and once above them, so that cuts also fall among the gated fields.
    for (uint16_t version : { 261, 299 }) {
        CONTRACT_WORLD world(version);
        BYTE_BUILDER bytes = full_contract_bytes(version);
        expect_every_contract_truncation_fails<FULL_CONTRACT>(bytes.bytes, &world.database());
    }
    // Cut inside the second clause: the first stays.
    BYTE_BUILDER bytes = full_own_bytes(299);
    // Byte 35 is reached after 27 bytes of fixed fields, the count, 5 bytes for clause (3, 2),
    // then the second clause's type and the first of its four value bytes. The cut comes before
    // the version gates and the base body, and the read gets no database.
    BYTES_STREAM stream(BYTES(bytes.bytes.begin(), bytes.bytes.begin() + 35));
    FULL_CONTRACT contract;
    EXPECT_FALSE(contract.read_from_stream(stream, nullptr));
    // A failed read does not roll back: what came before the cut stays in the contract, so a
    // caller has to go by the returned result and not by the contents.
    EXPECT_EQ(clauses_of(contract), (std::vector<CONTRACT_CLAUSE> { { 3, 2 } }));
}

TEST(FULL_CONTRACT, clause_conflicts_follow_the_table)
{
    // One row of the table: the type to be added and the types already present that stand in its
    // way.
    struct CASE {
        uint8_t new_type;
        std::vector<uint8_t> conflicting;
    };
    // The relation is not symmetric: a new 13 conflicts with an existing 0, but a new 0 does not
    // conflict with an existing 13. The order of the arguments to clauses_conflict therefore
    // matters. Types 7, 11, 16 and 255 have empty rows, so they do not even conflict with
    // themselves.
    const CASE cases[] = {
        { 0, { 0, 1, 2, 12, 14, 15 } },
        { 1, { 0, 1, 2 } },
        { 2, { 0, 1, 2 } },
        { 3, { 3 } },
        { 4, { 4 } },
        { 5, { 5 } },
        { 6, { 6 } },
        { 7, {} },
        { 11, {} },
        { 12, { 0, 12 } },
        { 13, { 0, 13 } },
        { 14, { 0, 14, 15 } },
        { 15, { 0, 14, 15 } },
        { 16, {} },
        { 255, {} },
    };
    for (const CASE& c : cases) {
        // Each row is tried against all 256 byte values, so pairs absent from the table are
        // checked to be free of conflict. The counter is an int because a uint8_t would wrap from
        // 255 to 0 and never end the loop.
        for (int existing = 0; existing < 256; ++existing) {
            bool expected = false;
            for (uint8_t type : c.conflicting)
                expected = expected || type == existing;
            EXPECT_EQ(FULL_CONTRACT::clauses_conflict(c.new_type, uint8_t(existing)), expected)
                << "new " << int(c.new_type) << ", existing " << existing;
        }
    }
}

TEST(FULL_CONTRACT, may_add_a_clause_unless_it_repeats_or_conflicts)
{
    FULL_CONTRACT contract;
    EXPECT_TRUE(contract.may_add_clause(13)) << "an empty list";
    contract.add_clause(13, 1);
    EXPECT_TRUE(contract.may_add_clause(0)) << "type 0 does not conflict with 13";
    FULL_CONTRACT with_zero;
    with_zero.add_clause(0, 1);
    EXPECT_FALSE(with_zero.may_add_clause(13)) << "but 13 with 0 does";
    // Type 7 has an empty row in the conflict table, so the refusal below comes from the check for
    // a repeated type alone.
    FULL_CONTRACT with_seven;
    EXPECT_TRUE(with_seven.may_add_clause(7));
    with_seven.add_clause(7, 1);
    EXPECT_FALSE(with_seven.may_add_clause(7)) << "a repeated type";
    EXPECT_TRUE(with_seven.may_add_clause(8));
}

TEST(FULL_CONTRACT, finds_removes_and_picks_the_lowest_clause)
{
    FULL_CONTRACT contract;
    // add_clause takes type 3 a second time, so the rule against repeats holds only where a caller
    // asks may_add_clause first. With two entries, find_clause gives the first and remove_clauses
    // takes out both.
    contract.add_clause(3, 1);
    contract.add_clause(3, 2);
    contract.add_clause(5, 3);
    EXPECT_EQ(contract.find_clause(3)->clause_value, 1);
    EXPECT_EQ(contract.find_clause(4), nullptr);
    contract.remove_clauses(3);
    EXPECT_EQ(clauses_of(contract), (std::vector<CONTRACT_CLAUSE> { { 5, 3 } }));
    EXPECT_EQ(contract.find_lowest_value_clause(), nullptr) << "type 5 is not a candidate";

    // Type 4 holds the smallest value, 1, but is passed over, which leaves types 9, 0 and 10 to
    // choose from. Of these, 0 and 10 tie at 500000, and index 1 wins over index 2.
    FULL_CONTRACT values;
    values.add_clause(9, 1000000);
    values.add_clause(0, 500000);
    values.add_clause(10, 500000);
    values.add_clause(4, 1);
    const CONTRACT_CLAUSE* lowest = values.find_lowest_value_clause();
    ASSERT_NE(lowest, nullptr);
    // Compares addresses: the result points into the contract's own list and is not a copy.
    EXPECT_EQ(lowest, values.get_clause(1)) << "the earlier of two equal values";

    // Type 7 is accepted again and again, so only the full list can cause the refusal at the end.
    // The refused clause leaves the count at 127, the largest signed byte.
    FULL_CONTRACT full;
    for (int32_t i = 0; i < FULL_CONTRACT::MAXIMUM_CLAUSES; ++i)
        ASSERT_TRUE(full.add_clause(7, i));
    EXPECT_FALSE(full.add_clause(7, 0)) << "the count is a signed byte";
    EXPECT_EQ(full.get_clause_count(), 127);
}

// The result is the rank of the given status minus the rank of the contract's own, cut to a signed
// byte. Codes 7, 8 and 0 rank 11, 9 and 10, while the other codes used here rank as their own
// number. The cut can turn the sign: 200 - 10 is 190, and 190 - 256 gives -66.
TEST(FULL_CONTRACT, compares_squad_statuses_by_rank)
{
    struct CASE {
        uint8_t own;
        uint8_t given;
        int32_t expected;
    };
    const CASE cases[] = {
        { 1, 3, 2 },   // 3 - 1
        { 3, 1, -2 },  //
        { 1, 7, 10 },  // 7 ranks 11
        { 1, 8, 8 },   // 8 ranks 9
        { 1, 0, 9 },   // 0 ranks 10
        { 7, 8, -2 },  // 9 - 11
        { 0, 200, -66 }, // unchanged codes above 8: 200 - 10 as a signed byte
        { 255, 1, 2 }, // 1 - 255 = -254, as a signed byte 2
    };
    for (const CASE& c : cases) {
        FULL_CONTRACT contract;
        contract.squad_status = c.own;
        EXPECT_EQ(contract.compare_squad_status(c.given), c.expected) << int(c.own) << " " << int(c.given);
    }
}

TEST(FULL_CONTRACT, copies_its_terms_and_sets_but_never_clears_flag_bit_0)
{
    FULL_CONTRACT source;
    source.employment = 0;
    source.job = 9;
    source.lump_sum = 77;
    source.percentage = 40;
    source.spare_byte_2 = 2;
    source.goal_bonus = 5;
    source.add_clause(1, 10);
    source.add_clause(6, 0);
    source.weekly_wage = 1000;
    source.flags = 0x01;

    FULL_CONTRACT copy;
    // A clause that the source lacks: if copying appended instead of replacing, (4, 4) would still
    // be in the list afterwards.
    copy.add_clause(4, 4);
    copy.copy_from(source);
    EXPECT_EQ(copy.weekly_wage, 1000);
    EXPECT_EQ(copy.employment, 0);
    EXPECT_EQ(copy.job, 9);
    EXPECT_EQ(copy.lump_sum, 77);
    EXPECT_EQ(copy.percentage, 40);
    EXPECT_EQ(copy.spare_byte_2, 2);
    EXPECT_EQ(copy.goal_bonus, 5);
    EXPECT_EQ(clauses_of(copy), clauses_of(source)) << "the list is replaced";

    FULL_CONTRACT status;
    status.copy_status_from(source);
    EXPECT_TRUE(status.get_flags_bit0());
    // The first copy has already set the bit in status. Now the source has it clear, and a second
    // copy must leave it set.
    source.flags = 0;
    status.copy_status_from(source);
    EXPECT_TRUE(status.get_flags_bit0()) << "never cleared";
    // The status can come from another kind of contract too. A full contract starts with rating
    // byte 0 and the trial has 100, so the 100 shows that the copy took place although the flag
    // stays clear.
    TRIAL_CONTRACT trial;
    FULL_CONTRACT other;
    other.copy_status_from(trial);
    EXPECT_FALSE(other.get_flags_bit0());
    EXPECT_EQ(other.rating_byte, 100) << "the trial's rating byte came with the status";
}

// [SECTION] LEAGUE_CONTRACT

namespace {

// A competition whose league body is the world's first club.
struct LEAGUE_WORLD : CONTRACT_WORLD {
    // The CONTRACT_WORLD base is built before this body runs, so the first club and the database
    // are there to be used.
    LEAGUE_WORLD()
    {
        competition = new COMP;
        competition->set_club(first_club);
        database().get_comp_table()->append_record(competition);
    }
    COMP* competition = nullptr;
};

} // namespace

TEST(LEAGUE_CONTRACT, is_made_from_the_players_contract)
{
    LEAGUE_WORLD world;
    FULL_CONTRACT source;
    source.set_person(world.person);
    source.set_team_container(world.second_club);
    source.employment = 0;
    source.status_flag = 8;
    source.weekly_wage = 2000;
    source.start_date = TQ_SHORT_DATE(1, 2002);
    source.end_date = TQ_SHORT_DATE(2, 2006);
    source.status_score = -9;
    source.transfer_status = 0x21;
    source.contract_flags = 0x10;
    source.rating_byte = 55;
    source.squad_status = 3;
    source.squad_number = -5;
    // Differs from the 0 expected in the league contract, which shows that this byte is left
    // behind.
    source.extra_byte_1 = 7;

    // The two clubs change roles here: the second, which employs him in the source, becomes the
    // playing club, and the competition's own club becomes the employer.
    LEAGUE_CONTRACT league(world.competition, source);
    EXPECT_EQ(league.get_contract_type(), CONTRACT::TYPE_LEAGUE);
    EXPECT_EQ(league.get_playing_team(), world.first_team);
    EXPECT_EQ(league.get_playing_club(), world.second_club);
    EXPECT_EQ(league.get_team_container(), world.first_club) << "the league body employs him";
    EXPECT_EQ(league.container_kind, 0);
    EXPECT_FALSE(league.is_full_time());
    EXPECT_EQ(league.get_status_flag(), 8);
    EXPECT_EQ(league.weekly_wage, 2000);
    EXPECT_EQ(league.start_date, TQ_SHORT_DATE(1, 2002));
    EXPECT_EQ(league.end_date, TQ_SHORT_DATE(2, 2006));
    EXPECT_EQ(league.status_score, -9);
    EXPECT_EQ(league.transfer_status, 0x21);
    EXPECT_EQ(league.contract_flags, 0x10u);
    EXPECT_EQ(league.rating_byte, 55);
    EXPECT_EQ(league.squad_status, 3);
    EXPECT_EQ(league.squad_number, 3) << "decoded";
    EXPECT_EQ(league.get_person(), nullptr) << "the person is not copied";
    EXPECT_EQ(league.extra_byte_1, 0);
    EXPECT_EQ(league.spare_byte, 0);
    EXPECT_FALSE(league.is_protected(world.person));

    TRIAL_CONTRACT trial;
    trial.set_team_container(world.first_club);
    LEAGUE_CONTRACT from_trial(world.competition, trial);
    // A trial contract reports status 8 whatever its stored byte, and the league contract ends up
    // with that same value.
    EXPECT_EQ(from_trial.squad_status, 8);
    EXPECT_EQ(from_trial.get_playing_team(), nullptr) << "the first club has no team";
    EXPECT_EQ(from_trial.get_playing_club(), nullptr);
    // Offsets 1 to 4 hold the playing team's table number, after the employment byte. A missing
    // team is written as 0xFFFFFFFF, because 0 is the number of a real team.
    const BYTES written = contract_bytes(from_trial);
    EXPECT_EQ(BYTES(written.begin() + 1, written.begin() + 5), BYTE_BUILDER().u32(0xFFFFFFFF).bytes);
}

TEST(LEAGUE_CONTRACT, reads_and_writes_its_body_by_hand)
{
    LEAGUE_WORLD world;
    BYTE_BUILDER bytes;
    // Seven own bytes: employment, the playing team's number in 32 bits, the status flag and the
    // spare byte. Number 0 is the world's first team.
    bytes.u8(0).u32(0).u8(6).u8(0x99);
    base_body_bytes(bytes, 299);
    BYTES_STREAM stream(bytes.bytes);
    LEAGUE_CONTRACT league;
    ASSERT_TRUE(league.read_from_stream(stream, &world.database()));
    EXPECT_TRUE(stream.at_end());
    EXPECT_FALSE(league.is_full_time());
    EXPECT_EQ(league.get_status_flag(), 6);
    EXPECT_EQ(league.spare_byte, 0x99);
    expect_base_fields(league, 299);
    EXPECT_EQ(contract_bytes(league), bytes.bytes);
    expect_every_short_contract_write_fails(league);
    expect_every_contract_truncation_fails<LEAGUE_CONTRACT>(bytes.bytes, &world.database());

    // The mode is set before linking, which then looks up team 0 and the employer number from the
    // base body, the second club.
    world.database().set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    EXPECT_TRUE(league.link_references(&world.database()));
    EXPECT_EQ(league.get_playing_team(), world.first_team);
    EXPECT_EQ(league.get_team_container(), world.second_club);

    BYTES beyond = bytes.bytes;
    // Offset 1 is the low byte of the team number, so 0 becomes 5. The read accepts it, and
    // linking also reports success while leaving the playing team null, so code that uses the team
    // has to allow for null.
    beyond[1] = 5; // past the team table
    BYTES_STREAM beyond_stream(beyond);
    LEAGUE_CONTRACT lost;
    ASSERT_TRUE(lost.read_from_stream(beyond_stream, &world.database()));
    EXPECT_TRUE(lost.link_references(&world.database()));
    EXPECT_EQ(lost.get_playing_team(), nullptr);
}

// [SECTION] LOAN_CONTRACT and TRIAL_CONTRACT

TEST(LOAN_CONTRACT, reports_its_loan_values_sign_extended)
{
    struct CASE {
        int32_t amount;
        uint8_t byte;
        int16_t word;
        int32_t clff, clfl, cled;
    };
    // The second row goes beyond the signed ranges: 200 as a signed byte is 200 - 256 = -56, and
    // 40000 as a signed 16-bit value is 40000 - 65536 = -25536.
    const CASE cases[] = {
        { -1, 3, 4, -1, 3, 4 }, // a new loan's values
        { 7, 200, int16_t(40000), 7, -56, -25536 },
    };
    for (const CASE& c : cases) {
        LOAN_CONTRACT loan;
        // The amount -1 marks the row whose loan is left untouched, so that row checks the values
        // a new loan starts with.
        if (c.amount != -1) {
            loan.loan_amount = c.amount;
            loan.loan_byte = c.byte;
            loan.loan_word = c.word;
        }
        TYPED_VALUE value;
        ASSERT_TRUE(loan.get_property(four_char_code("Clff"), value));
        EXPECT_EQ(value.as_long(), c.clff);
        ASSERT_TRUE(loan.get_property(four_char_code("Clfl"), value));
        EXPECT_EQ(value.as_long(), c.clfl);
        ASSERT_TRUE(loan.get_property(four_char_code("Cled"), value));
        EXPECT_EQ(value.as_long(), c.cled);
        ASSERT_TRUE(loan.get_property(four_char_code("Cilc"), value)) << "the base's ids still answer";
        EXPECT_TRUE(value.as_bool());
    }
    LOAN_CONTRACT loan;
    EXPECT_EQ(loan.get_contract_type(), 1);
    EXPECT_EQ(loan.get_status_flag(), 0);
    EXPECT_TRUE(loan.is_full_time());
    EXPECT_EQ(loan.rating_byte, 100) << "the base defaults";
}

TEST(LOAN_CONTRACT, reads_and_writes_its_body_by_hand)
{
    CONTRACT_WORLD world;
    BYTE_BUILDER bytes;
    // The amount, the byte and the word fill 7 bytes before the base body. Read straight from the
    // field the byte stays 200, while get_property reports it as -56.
    bytes.u32(uint32_t(-250000)).u8(200).u16(40000);
    base_body_bytes(bytes, 299);
    BYTES_STREAM stream(bytes.bytes);
    LOAN_CONTRACT loan;
    ASSERT_TRUE(loan.read_from_stream(stream, &world.database()));
    EXPECT_TRUE(stream.at_end());
    EXPECT_EQ(loan.loan_amount, -250000);
    EXPECT_EQ(loan.loan_byte, 200);
    EXPECT_EQ(loan.loan_word, int16_t(40000));
    expect_base_fields(loan, 299);
    EXPECT_EQ(contract_bytes(loan), bytes.bytes);
    expect_every_short_contract_write_fails(loan);
    expect_every_contract_truncation_fails<LOAN_CONTRACT>(bytes.bytes, &world.database());
}

TEST(TRIAL_CONTRACT, always_reports_squad_status_8)
{
    TRIAL_CONTRACT trial;
    // A status other than 8, so that the getter and the Csqs property can be seen to ignore the
    // stored byte.
    trial.squad_status = 2;
    EXPECT_EQ(trial.get_squad_status(), 8);
    EXPECT_EQ(trial.squad_status, 2) << "the stored byte is streamed as it is";
    EXPECT_EQ(trial.get_contract_type(), 2);
    EXPECT_EQ(trial.get_status_flag(), 0);
    EXPECT_EQ(trial.get_job(), 1);
    EXPECT_EQ(trial.get_percentage(), 100);
    TYPED_VALUE value;
    ASSERT_TRUE(trial.get_property(four_char_code("Csqs"), value));
    EXPECT_EQ(value.as_long(), 8);
}

// [SECTION] The employer's kind, every kind of contract

// Linking takes every employer kind but a club's (0) for a nation, and a
// save writes the nation's own kind (1): whatever its type, a contract
// reads a kind byte that is neither as a nation's, so that what the load
// took is what the save writes, and the database it is read into notes the
// change for the load's warnings.
TEST(CONTRACT_KINDS, an_employer_kind_of_neither_a_club_nor_a_nation_is_read_as_the_save_writes_it)
{
    struct TYPE {
        int8_t code;
        BYTES own; // the kind's own fields before the base body, by hand
    };
    const TYPE types[] = {
        { CONTRACT::TYPE_FULL, full_own_bytes(299).bytes },
        { CONTRACT::TYPE_LOAN, BYTE_BUILDER().u32(uint32_t(-250000)).u8(200).u16(40000).bytes },
        { CONTRACT::TYPE_TRIAL, BYTES() },
        { CONTRACT::TYPE_LEAGUE, BYTE_BUILDER().u8(0).u32(0).u8(6).u8(0x99).bytes },
    };
    struct KIND {
        uint8_t stored;
        int8_t read;
    };
    // Kinds 0 and 1 stay as they are and the others become 1. From 0x80 on the byte is negative
    // when taken as signed, and it must still fall under the rule: 0xFF is -1 and is read as 1.
    const KIND kinds[] = { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 64, 1 }, { 0x7F, 1 }, { 0x80, 1 }, { 0xFF, 1 } };
    for (const TYPE& type : types) {
        for (const KIND& kind : kinds) {
            SCOPED_TRACE(testing::Message() << "type " << int(type.code) << ", kind byte " << int(kind.stored));
            // Each pair of type and kind gets a new world, so the count of mended values starts
            // afresh and shows this one read alone.
            CONTRACT_WORLD world;
            // Employer 1: the second club, or a second nation.
            world.database().get_nation_table()->append_record(new NATION);
            // Builds a whole typed contract: type code, own fields, then the base body with the
            // given kind byte. It serves both for the bytes to read and for those the save must
            // give, so the two can differ in the kind byte alone.
            const auto item = [&](uint8_t kind_byte) {
                BYTE_BUILDER bytes;
                bytes.u8(uint8_t(type.code)).append(type.own);
                return base_body_bytes(bytes, 299, kind_byte).bytes;
            };
            BYTES_STREAM stream(item(kind.stored));
            CONTRACT* read = nullptr;
            ASSERT_TRUE(read_typed_contract(stream, &world.database(), read));
            // read_typed_contract hands back a bare pointer; from here the unique_ptr deletes the
            // contract, also when a later ASSERT leaves the test early.
            const std::unique_ptr<CONTRACT> contract(read);
            EXPECT_EQ(contract->container_kind, kind.read);
            // Compared as bytes: a stored 0 or 1 equals what was read and counts nothing, while
            // 0x80 against 1 counts as one mended value.
            const bool mended = kind.stored != uint8_t(kind.read);
            EXPECT_EQ(world.database().get_mended_values().count_of(MENDED_VALUE::CONTRACT_EMPLOYER_KIND),
                mended ? 1u : 0u);

            world.database().set_reference_mode(MAIN_FILE_REFERENCE_PASS);
            EXPECT_TRUE(contract->link_references(&world.database()));
            // The kind picks the table, and number 1 then leads to the second club or the second
            // nation. The cast gives both branches of the conditional one pointer type.
            EXPECT_EQ(contract->get_team_container(),
                kind.read == 0 ? static_cast<TEAM_CONTAINER*>(world.second_club)
                               : world.database().get_nation_table()->get_record(1));
            BYTES_STREAM saved;
            ASSERT_TRUE(write_typed_contract(saved, *contract));
            EXPECT_EQ(saved.bytes, item(uint8_t(kind.read)));
        }
    }
}
