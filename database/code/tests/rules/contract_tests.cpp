/*
 * Tests what the contract kinds share: their byte layout, the linking of stored indices to
 * records, date and protection rules, properties, copies, and the factory with its typed form. A
 * contract goes through two stages when loaded: reading fills plain fields and stored indices,
 * then link_references turns the indices into pointers, the employer in the main file pass and the
 * person in the people file pass. Writing works after either stage. The typed form puts a type
 * code before the body, which tells the reader which kind to create. Most tests take their
 * database and records from a CONTRACT_WORLD.
 */
#include "database/code/rules/contract.h"
#include "database/code/rules/full_contract.h"
#include "database/code/records/world/language.h"
#include "database/code/rules/league_contract.h"
#include "database/code/rules/loan_contract.h"
#include "database/code/tests/contract_test_support.h"
#include "database/code/rules/trial_contract.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The base body is read through the trial contract, whose body is the base
// body alone.

// [SECTION] Base body

TEST(CONTRACT, reads_the_base_body_written_by_hand_at_every_version_gate)
{
    // The versions come in pairs on either side of a layout change, 212/213, 244/245 and 255/256,
    // with 299 for the newest layout. A gate that is off by one version would take too many or too
    // few bytes and fail the end-of-stream check.
    for (uint16_t version : { 212, 213, 244, 245, 255, 256, 299 }) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        CONTRACT_WORLD world(version);
        BYTE_BUILDER bytes;
        base_body_bytes(bytes, version);
        BYTES_STREAM stream(bytes.bytes);
        TRIAL_CONTRACT contract;
        ASSERT_TRUE(contract.read_from_stream(stream, &world.database()));
        EXPECT_TRUE(stream.at_end()) << "every byte of the body is taken, and no more";
        expect_base_fields(contract, version);
        // Before linking, only the index from the file is known. Index 1 is the second club, and
        // index 0 on the next line is the first person.
        EXPECT_EQ(contract.get_team_container_reference().get_stored_index(), 1u);
        EXPECT_EQ(contract.get_person_reference().get_stored_index(), version >= 213 ? 0u : STORED_REFERENCE::NONE)
            << "files before 213 carry no person";
    }
}

TEST(CONTRACT, writes_the_newest_layout_byte_for_byte)
{
    // The database has version 212 while the expected bytes are those of 299, so a writer that
    // followed the loaded file's version would be caught.
    CONTRACT_WORLD world(212);
    TRIAL_CONTRACT contract;
    contract.set_person(world.person);
    contract.set_team_container(world.second_club);
    contract.weekly_wage = 2500;
    contract.end_date = TQ_SHORT_DATE(10, 2005);
    contract.squad_status = 3;
    contract.transfer_status = 0x21;
    // One bit lies above the low 32, so a writer that cut the flags to four bytes would lose it.
    contract.contract_flags = 0x0000000100000010u;
    contract.start_date = TQ_SHORT_DATE(40, 2002);
    contract.rating_byte = 77;
    contract.status_score = -5;
    contract.squad_number = -3;
    // The four extra bytes hold four different values, because with equal ones a mix-up in their
    // order would go unnoticed.
    contract.extra_byte_3 = 9;
    contract.extra_byte_2 = 8;
    contract.extra_byte_1 = 7;
    contract.extra_byte_4 = 6;
    BYTE_BUILDER expected;
    base_body_bytes(expected, 299);
    EXPECT_EQ(contract_bytes(contract), expected.bytes) << "the file's version plays no part in writing";
    expect_every_short_contract_write_fails(contract);
}

TEST(CONTRACT, every_truncation_of_the_base_body_fails)
{
    // The layouts differ between versions, so a missing check on a field that only one of them has
    // would slip past a test of a single version.
    for (uint16_t version : { 212, 244, 299 }) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        CONTRACT_WORLD world(version);
        BYTE_BUILDER bytes;
        base_body_bytes(bytes, version);
        expect_every_contract_truncation_fails<TRIAL_CONTRACT>(bytes.bytes, &world.database());
    }
}

TEST(CONTRACT, the_kind_byte_written_is_the_employers_own)
{
    CONTRACT_WORLD world;
    TRIAL_CONTRACT contract;
    contract.set_team_container(world.nation);
    // Set after the employer, so that the wrong value still stands when the contract is written.
    contract.container_kind = -1;
    const BYTES written = contract_bytes(contract);
    // Nine bytes reach through the kind at offset 4 and the four-byte employer index at offsets 5
    // to 8.
    ASSERT_GE(written.size(), 9u);
    EXPECT_EQ(written[4], 1) << "a nation's kind, whatever the contract held";

    BYTES_STREAM stream(written);
    TRIAL_CONTRACT read;
    ASSERT_TRUE(read.read_from_stream(stream, &world.database()));
    EXPECT_EQ(read.container_kind, 1);
    // link_references takes the pass from the database, so the mode has to be set before the call.
    world.database().set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    EXPECT_TRUE(read.link_references(&world.database()));
    EXPECT_EQ(read.get_team_container(), world.nation);
}

// Fault: a contract without an employer used to be written through a null
// employer. It is refused, and nothing reaches the stream.
TEST(CONTRACT, writing_a_contract_without_an_employer_fails_and_writes_nothing)
{
    FULL_CONTRACT full;
    LEAGUE_CONTRACT league;
    LOAN_CONTRACT loan;
    TRIAL_CONTRACT trial;
    for (const CONTRACT* contract : std::initializer_list<const CONTRACT*> { &full, &league, &loan, &trial }) {
        SCOPED_TRACE(testing::Message() << "type " << int(contract->get_contract_type()));
        EXPECT_FALSE(contract->has_employer());
        BYTES_STREAM stream;
        EXPECT_FALSE(contract->write_to_stream(stream));
        // The typed form has to refuse before it puts out the type code. Otherwise a lone code
        // byte would stay in the stream, and a reader would take what follows for a contract body.
        // Both calls share one stream, so the empty check covers them together.
        EXPECT_FALSE(write_typed_contract(stream, *contract));
        EXPECT_TRUE(stream.bytes.empty());
    }

    // An employer that left its table is no employer either.
    CLUB removed;
    // The file stores an employer as its index in a table. With index -1 there is none to store,
    // so a pointer that is not null does not make an employer by itself.
    removed.set_table_index(-1);
    full.set_team_container(&removed);
    expect_write_refused_leaving_nothing(full);
}

// has_employer accepts a stored index as well as a linked record. Thus a contract that was read
// but not yet linked can be written again without losing its employer, and the bytes come out the
// same.
TEST(CONTRACT, an_employer_read_but_not_linked_is_written_back_as_read)
{
    CONTRACT_WORLD world;
    BYTE_BUILDER bytes;
    base_body_bytes(bytes, 299);
    BYTES_STREAM stream(bytes.bytes);
    TRIAL_CONTRACT contract;
    ASSERT_TRUE(contract.read_from_stream(stream, &world.database()));
    EXPECT_TRUE(contract.has_employer());
    EXPECT_EQ(contract_bytes(contract), bytes.bytes);
}

// [SECTION] Links

TEST(CONTRACT, links_the_employer_by_kind_and_the_person_in_the_people_pass)
{
    struct CASE {
        uint8_t kind;
        uint32_t index;
        int which; // 0 none, 1 second club, 2 nation
    };
    const CASE cases[] = {
        { 0, 1, 1 },
        { 1, 0, 2 },
        { 7, 0, 2 },          // any kind but 0 is a nation
        { 0, 2, 0 },          // past the end of the club table
        { 0, 0xFFFFFFFF, 0 }, // none
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " index " << c.index);
        CONTRACT_WORLD world;
        BYTE_BUILDER bytes;
        base_body_bytes(bytes, 299);
        bytes.bytes[4] = c.kind;
        // Writes the index low byte first over offsets 5 to 8, the order of a stream that is not
        // swapped. Index 2 becomes 02 00 00 00.
        for (int i = 0; i < 4; ++i)
            bytes.bytes[size_t(5 + i)] = uint8_t(c.index >> (8 * i));
        BYTES_STREAM stream(bytes.bytes);
        TRIAL_CONTRACT contract;
        ASSERT_TRUE(contract.read_from_stream(stream, &world.database()));

        world.database().set_reference_mode(MAIN_FILE_REFERENCE_PASS);
        EXPECT_TRUE(contract.link_references(&world.database()));
        // The casts bring club and nation to one pointer type, which the conditional needs to
        // choose between them.
        const TEAM_CONTAINER* expected = c.which == 1 ? static_cast<TEAM_CONTAINER*>(world.second_club)
            : c.which == 2                            ? static_cast<TEAM_CONTAINER*>(world.nation)
                                                      : nullptr;
        EXPECT_EQ(contract.get_team_container(), expected);
        EXPECT_EQ(contract.get_person(), nullptr) << "people link after the people file";

        // The second pass adds the person and must leave the employer as the first pass set it,
        // also where that is null.
        world.database().set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
        EXPECT_TRUE(contract.link_references(&world.database()));
        EXPECT_EQ(contract.get_person(), world.person);
        EXPECT_EQ(contract.get_team_container(), expected) << "linked once";
    }
}

// [SECTION] Plain operations

TEST(CONTRACT, decodes_squad_numbers)
{
    struct CASE {
        int8_t stored;
        int8_t decoded;
    };
    const CASE cases[] = { { -1, -1 }, { 0, 0 }, { 12, 12 }, { -2, 0 }, { -3, 1 }, { -128, 126 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(int(c.stored));
        TRIAL_CONTRACT contract;
        contract.squad_number = c.stored;
        EXPECT_EQ(contract.get_squad_number(false), c.decoded);
        EXPECT_EQ(contract.get_squad_number(true), c.stored);
    }
}

TEST(CONTRACT, clamps_the_status_score)
{
    struct CASE {
        int8_t given;
        int8_t stored;
    };
    // Covers the limits themselves, one value just past the lower limit, and -128, which has no
    // positive counterpart in eight bits.
    const CASE cases[] = { { 120, 100 }, { -101, -100 }, { 100, 100 }, { -100, -100 }, { 5, 5 }, { -128, -100 } };
    for (const CASE& c : cases) {
        TRIAL_CONTRACT contract;
        contract.set_status_score(c.given);
        // The cast to int makes the message show a number; an int8_t would be streamed as a
        // character.
        EXPECT_EQ(contract.status_score, c.stored) << int(c.given);
    }
}

// The flag chooses between two ways of counting. With false the true number of days is counted;
// with true each year counts 365 and the difference between the two days of the year is added.
// Days of the year count from 0, so 1 March is day 59, or day 60 in a leap year.
TEST(CONTRACT, counts_days_to_the_end)
{
    TRIAL_CONTRACT contract;
    const TQ_SHORT_DATE first_of_march_2004(1, 2, 2004, 0);
    // No end date has been set yet, and still the null date gives 250 while a real one gives 0.
    // The null date is therefore dealt with before the end date is looked at.
    EXPECT_EQ(contract.days_to_end(nullptr, false), 250);
    EXPECT_EQ(contract.days_to_end(&first_of_march_2004, false), 0) << "end year 1900";
    contract.end_date = TQ_SHORT_DATE(1, 2, 2005, 0);
    EXPECT_EQ(contract.days_to_end(&first_of_march_2004, false), 365);
    EXPECT_EQ(contract.days_to_end(&first_of_march_2004, true), 364) << "a year of 365 days, and day 59 minus day 60";
    contract.end_date = TQ_SHORT_DATE(1, 2, 2004, 0);
    const TQ_SHORT_DATE first_of_march_2003(1, 2, 2003, 0);
    EXPECT_EQ(contract.days_to_end(&first_of_march_2003, false), 366) << "across 29 February";
    EXPECT_EQ(contract.days_to_end(&first_of_march_2003, true), 366) << "365 and day 60 minus day 59";
    EXPECT_EQ(contract.days_to_end(&first_of_march_2004, false), 0);
    const TQ_SHORT_DATE later(1, 2, 2006, 0);
    // An end already past gives a negative count, not 0, so a caller cannot take 0 to mean
    // "ended".
    EXPECT_LT(contract.days_to_end(&later, false), 0);
}

TEST(CONTRACT, ends_within_half_a_year_of_the_current_date)
{
    CONTRACT_WORLD world; // current date 1 July 2003
    TRIAL_CONTRACT contract;
    // 183 days after 1 July 2003 is 31 December 2003. The contract has to end before that day: 30
    // December counts as within half a year, 31 December does not.
    const TQ_SHORT_DATE half_year = TQ_SHORT_DATE(world.database().get_current_date()).add_days(183);
    contract.end_date = half_year.add_days(1);
    EXPECT_FALSE(contract.ends_within_half_year());
    contract.end_date = half_year;
    EXPECT_FALSE(contract.ends_within_half_year()) << "on the day itself";
    contract.end_date = half_year.subtract_days(1);
    EXPECT_TRUE(contract.ends_within_half_year());
}

TEST(CONTRACT, the_protected_period_depends_on_the_start_and_the_age)
{
    struct CASE {
        TQ_SHORT_DATE start;
        TQ_SHORT_DATE birth;
        TQ_SHORT_DATE protected_until;
    };
    // Lies years beyond any two or three year period counted from these starts, so this result can
    // only mean that the contract is protected to its end.
    const TQ_SHORT_DATE end(200, 2010);
    // The first two births are one day apart, which puts the 28th birthday either on the day after
    // the start or on the start itself. The last two rows to compare for the start date are the
    // first and third, with the same birth and starts one day apart.
    const CASE cases[] = {
        // From 1 November 2001 (day 304), aged 27 at the start: the same day
        // of the year three years on (in leap 2004 that is 31 October).
        { TQ_SHORT_DATE(1, 10, 2001, 0), TQ_SHORT_DATE(2, 10, 1973, 0), TQ_SHORT_DATE(304, 2004) },
        // Aged 28: two years.
        { TQ_SHORT_DATE(1, 10, 2001, 0), TQ_SHORT_DATE(1, 10, 1973, 0), TQ_SHORT_DATE(304, 2003) },
        // Started the day before: protected to the end.
        { TQ_SHORT_DATE(31, 9, 2001, 0), TQ_SHORT_DATE(2, 10, 1973, 0), end },
    };
    for (const CASE& c : cases) {
        TRIAL_CONTRACT contract;
        contract.start_date = c.start;
        contract.end_date = end;
        AGED_PERSON person(c.birth);
        EXPECT_EQ(contract.get_protected_period_end(&person), c.protected_until);
    }
}

// One contract and one world are changed from step to step, so each check builds on what the
// earlier ones left behind. Moving or removing a step changes the meaning of those after it.
TEST(CONTRACT, is_protected_step_by_step)
{
    CONTRACT_WORLD world; // current date 1 July 2003; the person born 1 January 1980
    TRIAL_CONTRACT contract;
    contract.set_team_container(world.first_club);
    contract.start_date = TQ_SHORT_DATE(1, 0, 2002, 0);
    contract.end_date = TQ_SHORT_DATE(1, 0, 2007, 0);
    EXPECT_FALSE(contract.is_protected(nullptr)) << "no person";
    contract.set_person(world.person);
    // With a null argument the contract's own person is used. He was 22 at the start, under 28,
    // which gives three years from 1 January 2002.
    EXPECT_TRUE(contract.is_protected(nullptr)) << "protected until 2005, ends in 2007";

    contract.end_date = TQ_SHORT_DATE(1, 1900);
    EXPECT_FALSE(contract.is_protected(nullptr)) << "no end date";
    // 1 September 2003 comes before 31 December 2003, the limit of half a year from the current
    // date.
    contract.end_date = TQ_SHORT_DATE(1, 8, 2003, 0);
    EXPECT_FALSE(contract.is_protected(nullptr)) << "ends within half a year";

    // Only the club's nation changes here, and the same contract that was refused one step earlier
    // is now protected.
    world.nation->set_unique_id(135);
    world.first_club->set_nation(world.nation);
    EXPECT_TRUE(contract.is_protected(nullptr)) << "the clubs of nation 135";
    contract.end_date = TQ_SHORT_DATE(1, 1900);
    EXPECT_FALSE(contract.is_protected(nullptr)) << "the end date is asked first";
    // Takes the club out of nation 135 again, so that the steps below fall under the ordinary
    // rules.
    world.first_club->set_nation(nullptr);

    contract.end_date = TQ_SHORT_DATE(1, 0, 2007, 0);
    // He is 13 on the current date. The person passed in takes the place of the contract's own,
    // who would be old enough.
    AGED_PERSON young(TQ_SHORT_DATE(1, 0, 1990, 0));
    EXPECT_FALSE(contract.is_protected(&young)) << "under 17";
    EXPECT_TRUE(contract.is_person_under_17(&young));
    EXPECT_FALSE(contract.is_person_under_17(nullptr));

    contract.start_date = TQ_SHORT_DATE(1, 0, 2000, 0);
    contract.end_date = TQ_SHORT_DATE(1, 0, 2003, 0);
    EXPECT_FALSE(contract.is_protected(nullptr)) << "an old contract protected to its end, which has passed";
    contract.start_date = TQ_SHORT_DATE(1, 0, 2002, 0);
    contract.end_date = TQ_SHORT_DATE(1, 0, 2009, 0);
    // Protection from 1 January 2002 runs for three years, so 2 January 2005 is just past it. The
    // end in 2009 is far away, which rules out the half-year rule as the reason.
    world.database().set_current_date(TQ_DATE(TQ_SHORT_DATE(2, 0, 2005, 0)));
    EXPECT_FALSE(contract.is_protected(nullptr)) << "the protected period has run out";
}

// [SECTION] Properties

TEST(CONTRACT, answers_its_properties)
{
    CONTRACT_WORLD world;
    FULL_CONTRACT contract;
    contract.weekly_wage = 1234;
    contract.end_date = TQ_SHORT_DATE(1, 1900);
    contract.start_date = TQ_SHORT_DATE(5, 2001);
    contract.squad_status = 2;
    contract.job = 0x81;
    contract.appearance_bonus = 11;
    contract.clean_sheet_bonus = 44;
    TYPED_VALUE value;

    struct LONG_CASE {
        const char* id;
        int32_t expected;
    };
    const LONG_CASE longs[] = {
        { "Cwwa", 1234 }, { "Ctyp", 0 }, { "Csqs", 2 }, { "Cjob", int8_t(0x81) }, { "Ctst", -1 }, { "Clst", -1 },
        { "Ctoo", -1 },   { "Cabo", 11 }, { "Cgbo", 0 }, { "Casb", 0 },          { "Ccsb", 44 },
    };
    for (const LONG_CASE& c : longs) {
        SCOPED_TRACE(c.id);
        // The id is copied into a zeroed array of five characters, the same shape as the string
        // literals passed to four_char_code below; a const char pointer no longer carries its
        // length.
        char code[5] = {};
        for (int i = 0; i < 4; ++i)
            code[i] = c.id[i];
        ASSERT_TRUE(contract.get_property(four_char_code(code), value));
        EXPECT_EQ(value.as_long(), c.expected);
    }
    ASSERT_TRUE(contract.get_property(four_char_code("Ceda"), value));
    EXPECT_TRUE(TQ_SHORT_DATE(value.as_date()) == UNSET_DATE) << "day 1 of 1900 is no end date";
    ASSERT_TRUE(contract.get_property(four_char_code("Csda"), value));
    EXPECT_TRUE(TQ_SHORT_DATE(value.as_date()) == TQ_SHORT_DATE(5, 2001));

    contract.transfer_status = 0x80;
    contract.extra_byte_3 = 3;
    ASSERT_TRUE(contract.get_property(four_char_code("Ctst"), value));
    EXPECT_EQ(value.as_long(), -128) << "a char";
    ASSERT_TRUE(contract.get_property(four_char_code("Ctoo"), value));
    EXPECT_EQ(value.as_long(), 3);

    ASSERT_TRUE(contract.get_property(four_char_code("Cifc"), value));
    EXPECT_TRUE(value.as_bool());
    ASSERT_TRUE(contract.get_property(four_char_code("Cift"), value));
    EXPECT_TRUE(value.as_bool());
    // Cift follows the employment field, while the kind of contract stays what it is.
    contract.employment = 0;
    ASSERT_TRUE(contract.get_property(four_char_code("Cift"), value));
    EXPECT_FALSE(value.as_bool());
    ASSERT_TRUE(contract.get_property(four_char_code("Cilc"), value));
    EXPECT_FALSE(value.as_bool());
    ASSERT_TRUE(contract.get_property(four_char_code("Cilg"), value));
    EXPECT_FALSE(value.as_bool());
    contract.flags = 1;
    ASSERT_TRUE(contract.get_property(four_char_code("Cico"), value));
    EXPECT_TRUE(value.as_bool());

    ASSERT_TRUE(contract.get_property(four_char_code("Ctco"), value));
    EXPECT_EQ(value.type_id(), TYPED_VALUE::TYPE_NULL) << "no employer";
    ASSERT_TRUE(contract.get_property(four_char_code("Ctea"), value));
    EXPECT_EQ(value.type_id(), TYPED_VALUE::TYPE_NULL);
    contract.set_team_container(world.first_club);
    ASSERT_TRUE(contract.get_property(four_char_code("Ctco"), value));
    EXPECT_EQ(value.as_long(), 0);
    ASSERT_TRUE(contract.get_property(four_char_code("Ctea"), value));
    EXPECT_EQ(value.type_id(), TYPED_VALUE::TYPE_NULL) << "a club without teams";
    // Both clubs are of the same kind, so the change of Ctco from 0 to 1 shows that it gives the
    // employer's index in its table, not its kind.
    contract.set_team_container(world.second_club);
    ASSERT_TRUE(contract.get_property(four_char_code("Ctco"), value));
    EXPECT_EQ(value.as_long(), 1);
    ASSERT_TRUE(contract.get_property(four_char_code("Ctea"), value));
    EXPECT_EQ(value.as_long(), 0);

    // A value no refused id would plausibly write, so the check after the loop shows that a
    // refusal leaves the caller's value alone.
    value = TYPED_VALUE(int32_t(77));
    for (const char* id : { "Chwp", "Cote", "Cwpm", "Cwpp", "Cxyz", "Clff" }) {
        char code[5] = {};
        for (int i = 0; i < 4; ++i)
            code[i] = id[i];
        EXPECT_FALSE(contract.get_property(four_char_code(code), value)) << id;
    }
    EXPECT_EQ(value.as_long(), 77) << "left alone";
    // Cwwa can be read but not set: set_property refuses it and the wage stays.
    EXPECT_FALSE(contract.set_property(four_char_code("Cwwa"), TYPED_VALUE(int32_t(1))));
    EXPECT_EQ(contract.weekly_wage, 1234);
}

TEST(CONTRACT_CLAUSE, answers_its_two_properties_and_streams_five_bytes)
{
    CONTRACT_CLAUSE clause(-3, 500000);
    TYPED_VALUE value;
    ASSERT_TRUE(clause.get_property(four_char_code("Ccty"), value));
    EXPECT_EQ(value.as_long(), -3);
    ASSERT_TRUE(clause.get_property(four_char_code("Ccrf"), value));
    EXPECT_EQ(value.as_long(), 500000);
    EXPECT_FALSE(clause.get_property(four_char_code("Cwwa"), value));
    EXPECT_FALSE(clause.set_property(four_char_code("Ccty"), TYPED_VALUE(int32_t(1))));

    BYTES_STREAM out;
    ASSERT_TRUE(clause.write_to_stream(out));
    // One signed byte for the type, -3 being 256 - 3 = 0xFD, then the amount in four bytes.
    EXPECT_EQ(out.bytes, BYTE_BUILDER().u8(0xFD).u32(500000).bytes);
    expect_every_prefix_refused(out.bytes, [&](BYTES_STREAM& in) {
        CONTRACT_CLAUSE read(1, 2);
        const bool answer = read.read_from_stream(in);
        // Holds for every prefix, also one that ends inside the amount after the type byte was
        // read. The clause may therefore only be changed once both parts have arrived.
        EXPECT_TRUE(read == CONTRACT_CLAUSE(1, 2)) << "a failed read changes nothing";
        return answer;
    });
}

// [SECTION] Copies

TEST(CONTRACT, copies_every_field_or_only_the_status)
{
    CONTRACT_WORLD world;
    LOAN_CONTRACT source;
    source.set_person(world.person);
    source.set_team_container(world.nation);
    source.weekly_wage = 900;
    source.start_date = TQ_SHORT_DATE(3, 2002);
    source.end_date = TQ_SHORT_DATE(4, 2004);
    source.status_score = -7;
    source.squad_status = 4;
    source.transfer_status = 0x21;
    source.contract_flags = 0x1234567890u;
    source.rating_byte = 42;
    source.squad_number = 9;
    source.extra_byte_1 = 1;
    source.extra_byte_2 = 2;
    source.extra_byte_3 = 3;
    source.extra_byte_4 = 4;
    source.loan_amount = 5;

    LOAN_CONTRACT copy;
    copy.copy_from(source);
    EXPECT_EQ(copy.get_person(), world.person);
    EXPECT_EQ(copy.get_team_container(), world.nation);
    EXPECT_EQ(copy.container_kind, 1);
    EXPECT_EQ(copy.weekly_wage, 900);
    EXPECT_EQ(copy.start_date, TQ_SHORT_DATE(3, 2002));
    EXPECT_EQ(copy.end_date, TQ_SHORT_DATE(4, 2004));
    EXPECT_EQ(copy.squad_status, 4);
    EXPECT_EQ(copy.contract_flags, 0x1234567890u);
    EXPECT_EQ(copy.extra_byte_1 + copy.extra_byte_2 + copy.extra_byte_3 + copy.extra_byte_4, 10);
    EXPECT_EQ(copy.transfer_status, 0x21) << "a full copy keeps bit 0x20";
    EXPECT_EQ(copy.loan_amount, -1) << "the loan's own fields are not copied";

    TRIAL_CONTRACT status;
    // The status copy works across kinds, here from a loan to a trial contract. It clears bit 0x20
    // of the transfer status, so 0x21 arrives as 0x01, unlike in the full copy above.
    status.copy_status_from(source);
    EXPECT_EQ(status.status_score, -7);
    EXPECT_EQ(status.transfer_status, 0x01);
    EXPECT_EQ(status.rating_byte, 42);
    EXPECT_EQ(status.squad_number, 9);
    EXPECT_EQ(status.weekly_wage, 0) << "nothing else";
    EXPECT_EQ(status.get_team_container(), nullptr);
}

// [SECTION] The factory and the typed form

TEST(CONTRACT, the_factory_makes_one_kind_per_type_code)
{
    struct CASE {
        int8_t code;
        int8_t made; // the type the new contract answers; -2 for none
    };
    // Only 0, 1, 2 and 5 name a kind. The gaps at 3 and 4 matter, because a simple range check
    // from 0 to 5 would let them through.
    const CASE cases[] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 5, 5 }, { 3, -2 }, { 4, -2 }, { 6, -2 }, { -1, -2 },
        { int8_t(255), -2 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(int(c.code));
        std::unique_ptr<CONTRACT> contract(create_contract(c.code));
        // The check and the factory have to agree on each code; a kind added to one of them must
        // be added to the other.
        EXPECT_EQ(is_contract_type_code(c.code), c.made != -2);
        if (c.made == -2) {
            EXPECT_EQ(contract, nullptr);
            continue;
        }
        ASSERT_NE(contract, nullptr);
        EXPECT_EQ(contract->get_contract_type(), c.made);
    }
}

// Fault: type code 5 used to make a full contract, which then read the
// league contract's body as a full one. A league contract now travels
// through its code and comes back as itself.
TEST(CONTRACT, a_league_contract_written_with_code_5_reads_back_as_a_league_contract)
{
    CONTRACT_WORLD world;
    LEAGUE_CONTRACT league;
    league.set_team_container(world.first_club);
    league.set_playing_team(world.first_team);
    // These two fields and the playing team are checked again after the read, since a contract
    // made as another kind could still get the shared base fields right.
    league.full_time = 0;
    league.status_flag = 4;
    league.weekly_wage = 3000;
    league.squad_status = 2;
    BYTES_STREAM out;
    ASSERT_TRUE(write_typed_contract(out, league));
    EXPECT_EQ(out.bytes[0], 5);
    out.bytes.push_back(0xAB); // the next item of the owner

    BYTES_STREAM in(out.bytes);
    CONTRACT* read = nullptr;
    ASSERT_TRUE(read_typed_contract(in, &world.database(), read));
    // Takes ownership before the first ASSERT below, which would leave the test early and leak the
    // contract.
    std::unique_ptr<CONTRACT> owned(read);
    ASSERT_NE(dynamic_cast<LEAGUE_CONTRACT*>(read), nullptr);
    EXPECT_EQ(read->get_contract_type(), CONTRACT::TYPE_LEAGUE);
    EXPECT_FALSE(read->is_full_time());
    EXPECT_EQ(read->get_status_flag(), 4);
    EXPECT_EQ(read->weekly_wage, 3000);
    uint8_t next = 0;
    ASSERT_TRUE(in.read_byte(next));
    EXPECT_EQ(next, 0xAB) << "in step with the owner's next item";

    // The playing team is linked in the same pass as the employer.
    world.database().set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    read->link_references(&world.database());
    EXPECT_EQ(static_cast<LEAGUE_CONTRACT*>(read)->get_playing_team(), world.first_team);
    BYTES_STREAM again;
    ASSERT_TRUE(write_typed_contract(again, *read));
    // The range leaves out the marker byte added after writing, which belongs to the owner and not
    // to the contract.
    EXPECT_EQ(again.bytes, BYTES(out.bytes.begin(), out.bytes.end() - 1)) << "a load and save changes nothing";
}

// Fault: an unknown type code used to be skipped with no body read, so the
// body's bytes were taken for the owner's next items. It fails the read.
TEST(CONTRACT, an_unknown_type_code_fails_the_read_with_a_clear_error)
{
    CONTRACT_WORLD world;
    for (uint8_t code : { 3, 4, 6, 127, 200, 255 }) {
        SCOPED_TRACE(int(code));
        BYTE_BUILDER bytes;
        // The leading byte puts the type code at offset 1, so the expected message shows that the
        // position of the code is reported, not simply 0.
        bytes.u8(0x11).u8(code);
        base_body_bytes(bytes, 299);
        BYTES_STREAM in(bytes.bytes);
        uint8_t lead = 0;
        ASSERT_TRUE(in.read_byte(lead));
        // A pointer that is not null at the start proves that a failed read sets it to null. The
        // object lives on the stack, so read_typed_contract must overwrite the pointer without
        // deleting what it points to.
        TRIAL_CONTRACT sentinel;
        CONTRACT* read = &sentinel; // overwritten with null
        STRING error;
        EXPECT_FALSE(read_typed_contract(in, &world.database(), read, &error));
        EXPECT_EQ(read, nullptr);
        // The code is named as an unsigned number: 255 appears as 255, although the factory takes
        // the same bits as -1.
        const std::string expected = "contract: unknown type code " + std::to_string(code) + " at offset 1";
        EXPECT_EQ(text_of(error), std::u16string(expected.begin(), expected.end()));
    }
}

TEST(CONTRACT, a_typed_read_that_ends_early_fails_and_keeps_nothing)
{
    CONTRACT_WORLD world;
    FULL_CONTRACT full;
    full.set_team_container(world.first_club);
    // A clause makes the body longer, so that some of the prefixes end within the clause data.
    full.add_clause(3, 2);
    BYTES_STREAM out;
    ASSERT_TRUE(write_typed_contract(out, full));
    expect_every_prefix_refused(out.bytes, [&](BYTES_STREAM& in) {
        CONTRACT* read = nullptr;
        STRING error;
        const bool answer = read_typed_contract(in, &world.database(), read, &error);
        // After a failure the caller has nothing to free, and the error text must say something
        // for each possible length.
        EXPECT_EQ(read, nullptr);
        EXPECT_FALSE(error.is_empty());
        return answer;
    });
}

// [SECTION] Helpers

TEST(CONTRACT, power_int_and_weeks_before)
{
    struct CASE {
        double x;
        int32_t n;
        double expected;
    };
    const CASE cases[] = { { 2.0, 10, 1024.0 }, { 2.0, -2, 0.25 }, { 3.0, 0, 1.0 }, { 1.5, 3, 3.375 },
        { -2.0, 3, -8.0 }, { 10.0, -1, 0.1 } };
    for (const CASE& c : cases)
        EXPECT_DOUBLE_EQ(power_int(c.x, c.n), c.expected) << c.x << "^" << c.n;
    // The negation of INT32_MIN does not fit in 32 bits, so the exponent cannot simply be negated
    // in its own type. The true result is far below the smallest double and becomes 0.
    EXPECT_EQ(power_int(2.0, INT32_MIN), 0.0) << "no overflow in the exponent";

    const TQ_DATE date(TQ_SHORT_DATE(10, 2004));
    TQ_DATE timed(date.get_day_of_year(), date.get_year(), 12);
    // Two weeks before day 10 is day -4, which has to be carried into the year before. The time of
    // day is kept.
    const TQ_DATE earlier = weeks_before(timed, 2);
    EXPECT_TRUE(TQ_SHORT_DATE(earlier) == TQ_SHORT_DATE(361, 2003)) << "2003 is not a leap year: 365 - 4";
    EXPECT_EQ(earlier.get_time(), 12);
}

TEST(CONTRACT, the_current_language_id_is_minus_1_without_a_language)
{
    CONTRACT_WORLD world;
    EXPECT_EQ(world.database().get_current_language_id(), -1);
    LANGUAGE english;
    english.set_unique_id(8);
    world.database().set_current_language(&english);
    EXPECT_EQ(world.database().get_current_language_id(), 8);
    // The language is declared after the world and is destroyed first, so the database must let go
    // of the pointer before the test ends.
    world.database().set_current_language(nullptr);
}

TEST(CONTRACT, a_swapped_stream_reverses_every_multi_byte_field)
{
    CONTRACT_WORLD world;
    TRIAL_CONTRACT contract;
    contract.set_team_container(world.second_club);
    // Four different bytes, so that their order in the stream can be read off directly.
    contract.weekly_wage = 0x01020304;
    contract.contract_flags = 0x1112131415161718u;
    BYTES_STREAM out;
    out.set_swapped(true);
    ASSERT_TRUE(contract.write_to_stream(out));
    EXPECT_EQ(BYTES(out.bytes.begin() + 5, out.bytes.begin() + 13), (BYTES { 0, 0, 0, 1, 1, 2, 3, 4 }))
        << "employer index 1 and the wage, big-endian";
    // The flags are reversed as one eight-byte field. Swapping two halves of four bytes each would
    // put 0x15 first instead of 0x11.
    EXPECT_EQ(BYTES(out.bytes.begin() + 19, out.bytes.begin() + 27),
        (BYTES { 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18 }));

    BYTES_STREAM in(out.bytes);
    // The swap setting belongs to the stream and is not recorded in the bytes, so the reader has
    // to be told as well.
    in.set_swapped(true);
    TRIAL_CONTRACT read;
    ASSERT_TRUE(read.read_from_stream(in, &world.database()));
    EXPECT_EQ(read.weekly_wage, 0x01020304);
    EXPECT_EQ(read.contract_flags, 0x1112131415161718u);
    EXPECT_EQ(read.get_team_container_reference().get_stored_index(), 1u);
}
