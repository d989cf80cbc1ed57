/*
 * Reads hand-built bytes of a stored person, links them to a small set of table records, writes
 * them out and compares; then does so for older files, client files, cut files and values the
 * loader has to mend. The byte builders use fixed table indices, and the fixture fills the tables
 * to match, so the two must be changed together. Mended values are seen as the growth of a counter
 * in the database, which a second load of the saved bytes must leave alone. The later tests set
 * persons up directly and check age, names, languages, take-over and relationships.
 */
#include "database/code/records/people/actual_person.h"

#include "database/code/files/mended_values.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/contract_offer.h"
#include "database/code/database.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/world/language.h"
#include "database/code/rules/loan_contract.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/person_language_links.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/people/person_relationships.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/contract_test_support.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/person_kind_test.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The choices of a hand-written stored-person part.
struct OWN_PART {
    // Decides which of the later items are written. It has to agree with the database's file
    // version when the bytes are read.
    uint16_t version = 299;
    uint16_t birth_year = 1975;
    BYTES contracts;          // the contract items, each with its type code
    // Written as given, not counted from the bytes, so a test can state a count that does not fit
    // them.
    uint8_t contract_count = 0;
    BYTES offers;
    uint8_t offer_count = 0;
    BYTES relationships;      // empty: the presence byte 0
    // Used just when relationships holds bytes; values other than 1 test how the loader treats an
    // odd mark.
    uint8_t relationships_mark = 1; // the presence byte of a list
    uint8_t club_job = 1;
    uint8_t national_job = 0;
};

// Table indices of the fixture's records: name 0 of each name table,
// nation 1, club 0, national team 1, club team 0, person data 0, city 0.
BYTES own_part_bytes(const OWN_PART& part)
{
    BYTE_BUILDER bytes;
    // First and second name are at index 0, and there is no common name. The second index begins
    // at offset 4, where a later test overwrites it in place.
    bytes.u32(0).u32(0).u32(0xFFFFFFFF);
    if (part.version >= 292)
        bytes.text("Kenny Dalglish");
    // Birth date, the female byte, nation 1 and linked club 0.
    bytes.date(120, part.birth_year).u8(0).u32(1).u32(0);
    // International appearances and goals, then the same two for under 21, one byte each. The four
    // numbers differ, so a swapped pair shows.
    bytes.u8(102).u8(30).u8(8).u8(3);
    // National team, job and joining date; the next line holds the same three items for the club.
    // The dates differ in both day and year, so neither can pass for the other.
    bytes.u32(1).u8(part.national_job).date(10, 1990);
    bytes.u32(0).u8(part.club_job).date(200, 1977);
    bytes.u8(7).u32(0).u32(0);
    // A count byte, then that many 32-bit values.
    bytes.u8(2).u32(0xDEADBEEF).u32(5);
    bytes.u32(0x01020304); // extra value
    bytes.u32(0x0B16);     // random seed: one word
    bytes.u8(part.contract_count).append(part.contracts);
    bytes.u8(part.offer_count).append(part.offers);
    // A person without relationships is stored as the single byte 0; with some, the mark comes
    // first and the list follows.
    if (part.relationships.empty())
        bytes.u8(0);
    else
        bytes.u8(part.relationships_mark).append(part.relationships);
    // A 16-bit count and one entry of the clubs list, club 0.
    bytes.u16(1).u32(0);
    // One nick name, followed by the number 8 under which get_nick_name later finds it.
    bytes.u8(1).text("King").u32(8);
    // The last three items came with later file versions and each has its own limit. A file of
    // version 274, for example, holds the end date but neither the flag nor the extra date.
    if (part.version >= 231)
        bytes.date(150, 1990);
    if (part.version >= 275)
        bytes.u8(0x44);
    if (part.version >= 299)
        bytes.date(3, 2001);
    return bytes.bytes;
}

// The PERSON part: its flags are one byte before version 241.
BYTES person_part_bytes(uint16_t version = 299)
{
    // The flag value fits in one byte, so both widths carry the same flags.
    BYTE_BUILDER bytes;
    if (version >= 241)
        bytes.u16(0x0010);
    else
        bytes.u8(0x10);
    return bytes.identity(0, 777).bytes;
}

// The stored-person part stands in front and the PERSON part behind it, both for one version. If
// they differed, the width of the flags would be wrong and the unique id would be read from the
// wrong place.
BYTES whole_body(const OWN_PART& part)
{
    BYTES bytes = own_part_bytes(part);
    const BYTES person = person_part_bytes(part.version);
    bytes.insert(bytes.end(), person.begin(), person.end());
    return bytes;
}

// Fills the tables so that the indices in own_part_bytes have records to link to. The order of
// appending counts: nation 1 and national team 1 are the second records added.
class ACTUAL_PERSON_TEST : public PERSON_KIND_TEST<ACTUAL_PERSON> {
protected:
    void SetUp() override
    {
        database.set_current_date(TQ_DATE(0, 1, 6, 2005, 0));
        for (int32_t i = 0; i < 2; ++i) {
            // The ids 50 and 51 differ from the indices 0 and 1, so code that mixes up the two
            // does not pass.
            nations[i] = append_with_id<NATION>(database.get_nation_table(), 50 + i);
            teams[i] = append_new<TEAM>(database.get_team_table());
            languages[i] = append_new<LANGUAGE>(database.get_language_table());
        }
        // A third language that no nation here speaks, for levels that can come from a link alone.
        languages[2] = append_new<LANGUAGE>(database.get_language_table());
        club = append_new<CLUB>(database.get_club_table());
        // Team 0 belongs to the club, so a person in that team has the club as his own. Team 1
        // gets no container and serves as the national team.
        teams[0]->set_container(club);
        // The two names belong to different nations, so a nation taken from a name tells which
        // name it came from.
        first_name = append_new<PERSON_FIRST_NAME>(database.get_first_name_table(), STRING("Kenny"), 0, nations[0]);
        second_name = append_new<PERSON_SECOND_NAME>(
            database.get_second_name_table(), STRING("Dalglish"), 0, nations[1]);
        person_data = append_new<PERSON_DATA>(database.get_person_data_table());
        city = append_new<CITY>(database.get_city_table());
    }

    // Takes the contract over and deletes it: the caller passes a new one and gets back its bytes,
    // type code first, ready for OWN_PART::contracts.
    BYTES contract_item(CONTRACT* contract, TEAM_CONTAINER* employer)
    {
        contract->set_team_container(employer);
        BYTES_STREAM stream;
        EXPECT_TRUE(write_typed_contract(stream, *contract));
        delete contract;
        return stream.bytes;
    }

    NATION* nations[2] {};
    TEAM* teams[2] {};
    LANGUAGE* languages[3] {};
    CLUB* club = nullptr;
    PERSON_FIRST_NAME* first_name = nullptr;
    PERSON_SECOND_NAME* second_name = nullptr;
    PERSON_DATA* person_data = nullptr;
    CITY* city = nullptr;
};

} // namespace

// [SECTION] Stream body

TEST_F(ACTUAL_PERSON_TEST, reads_hand_written_bytes_links_them_and_writes_them_back)
{
    const BYTES bytes = whole_body(OWN_PART());
    auto person = read_to_its_end(bytes);
    ASSERT_NE(person, nullptr);
    // Has to come before the checks, since names, nation, teams, clubs, person data and city are
    // stored as indices and become pointers here.
    link(*person);

    EXPECT_EQ(person->get_first_name(), first_name);
    EXPECT_EQ(person->get_second_name(), second_name);
    EXPECT_EQ(person->get_common_name(), nullptr);
    EXPECT_EQ(text_of(person->get_full_name_field()), u"Kenny Dalglish");
    EXPECT_EQ(person->get_date_of_birth().get_day_of_year(), 120);
    EXPECT_EQ(person->get_date_of_birth().get_year(), 1975);
    EXPECT_FALSE(person->is_female());
    EXPECT_EQ(person->get_nation(), nations[1]);
    EXPECT_EQ(person->get_linked_club(), club);
    EXPECT_EQ(person->get_international_apps(), 102);
    EXPECT_EQ(person->get_international_goals(), 30);
    EXPECT_EQ(person->get_u21_international_apps(), 8);
    EXPECT_EQ(person->get_u21_international_goals(), 3);
    EXPECT_EQ(person->get_national_team(), teams[1]);
    EXPECT_EQ(person->get_date_joined_national_team().get_year(), 1990);
    EXPECT_EQ(person->get_club_team(), teams[0]);
    EXPECT_EQ(person->get_club(), club);
    EXPECT_EQ(person->get_club_job(), 1);
    EXPECT_EQ(person->get_date_joined_club().get_day_of_year(), 200);
    EXPECT_EQ(person->club_language_level, 7);
    EXPECT_EQ(person->get_person_data(), person_data);
    EXPECT_EQ(person->get_city_of_birth(), city);
    ASSERT_EQ(person->get_value_count(), 2);
    EXPECT_EQ(*person->get_value_list()->get_first()->item, 0xDEADBEEFu);
    EXPECT_EQ(person->extra_value, 0x01020304u);
    EXPECT_EQ(person->random_seed, 0x0B16u);
    EXPECT_EQ(person->get_relationship_list(false), nullptr);
    EXPECT_EQ(person->get_club_list_entry(0), club);
    STRING nick;
    EXPECT_TRUE(person->get_nick_name(8, nick));
    EXPECT_EQ(text_of(nick), u"King");
    EXPECT_EQ(person->get_contract_end_date().get_day_of_year(), 150);
    EXPECT_EQ(person->get_international_flag(), 0x44);
    EXPECT_EQ(person->extra_date.get_year(), 2001);
    EXPECT_EQ(person->get_unique_id(), 777);
    EXPECT_EQ(person->get_flags(), 0x0010);

    BYTES expected = { 2 };
    expected.insert(expected.end(), bytes.begin(), bytes.end());
    BYTES_STREAM stream;
    // Leaving out the class byte also leaves out the PERSON part, so this output is compared with
    // the own part and the last one with the whole body.
    ASSERT_TRUE(write_record(*person, stream, CLASS_BYTE_USE::OMITTED, RECORD_FILE::SERVER));
    EXPECT_EQ(stream.bytes, own_part_bytes(OWN_PART())) << "without the class byte flag: the own part alone";
    EXPECT_EQ(written(*person), bytes);
}

TEST_F(ACTUAL_PERSON_TEST, older_files_lack_the_later_items)
{
    struct CASE {
        uint16_t version;
        bool full_name;
        bool own_end_date;
        uint8_t international_flag;
        uint16_t extra_year;
    };
    // The rows stand on both sides of each limit: 299 and 298 for the extra date, 292 and 291 for
    // the full name, 275 and 274 for the flag, 231 and 230 for the end date.
    const CASE cases[] = {
        { 299, true, true, 0x44, 2001 },
        { 298, true, true, 0x44, 1900 },
        { 292, true, true, 0x44, 1900 },
        { 291, false, true, 0x44, 1900 },
        { 275, false, true, 0x44, 1900 },
        { 274, false, true, 0, 1900 },
        { 231, false, true, 0, 1900 },
        { 230, false, false, 0, 1900 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        database.set_file_version(c.version);
        OWN_PART part;
        part.version = c.version;
        const BYTES bytes = whole_body(part);
        // Reading to the exact end shows that nothing was taken for an item the older file does
        // not hold. Versions 231 and 230 also have the PERSON flags in one byte.
        auto person = read_to_its_end(bytes);
        ASSERT_NE(person, nullptr);
        EXPECT_EQ(person->get_full_name_field().is_empty(), !c.full_name);
        if (c.own_end_date) {
            EXPECT_EQ(person->get_contract_end_date().get_day_of_year(), 150);
        } else {
            // Without an end date in the file, the date of joining the club stands in for it, here
            // day 200 of 1977.
            EXPECT_EQ(person->get_contract_end_date(), person->get_date_joined_club());
        }
        EXPECT_EQ(person->get_international_flag(), c.international_flag);
        EXPECT_EQ(person->extra_date.get_year(), c.extra_year);
        // A date the file does not hold stays at day 0 of 1900.
        EXPECT_EQ(person->extra_date.get_day_of_year(), c.extra_year == 1900 ? 0 : 3);
    }
}

TEST_F(ACTUAL_PERSON_TEST, a_birth_year_before_1900_becomes_thirty_years_before_the_current_date)
{
    // 1899 and 0 both become 2005 - 30 = 1975 and keep day 120. 1900 is the first year taken as it
    // stands.
    for (uint16_t year : { 1899, 1900, 0 }) {
        OWN_PART part;
        part.birth_year = year;
        auto person = read(whole_body(part));
        ASSERT_NE(person, nullptr);
        EXPECT_EQ(person->get_date_of_birth().get_year(), year < 1900 ? 1975 : 1900) << year;
        EXPECT_EQ(person->get_date_of_birth().get_day_of_year(), 120);
    }
}

TEST_F(ACTUAL_PERSON_TEST, the_client_file_holds_none_of_the_stored_person)
{
    auto person = read(whole_body(OWN_PART()));
    ASSERT_NE(person, nullptr);
    BYTES_STREAM own_only;
    // The own part of this class belongs to the server file alone, so with the PERSON part left
    // out nothing remains to write.
    ASSERT_TRUE(write_record(*person, own_only, CLASS_BYTE_USE::OMITTED, RECORD_FILE::MAIN));
    EXPECT_TRUE(own_only.bytes.empty());
    EXPECT_EQ(written(*person, true, /*server=*/false), person_part_bytes());

    // Reading the client file leaves the stored fields at their starting values: no relationship
    // list, no values, no job.
    auto from_client = read_to_its_end(person_part_bytes(), false);
    ASSERT_NE(from_client, nullptr);
    EXPECT_EQ(from_client->get_relationship_list(false), nullptr);
    EXPECT_EQ(from_client->get_value_count(), 0);
    EXPECT_EQ(from_client->get_club_job(), 0);
}

TEST_F(ACTUAL_PERSON_TEST, every_truncation_fails_and_every_short_write_fails)
{
    OWN_PART part;
    // One entry of kind 0, type 10 and level 100 without a target; the 32-bit 0 and the 0xFF close
    // a list that has no secondary entries.
    part.relationships = BYTE_BUILDER().u8(1).u8(0).u8(10).u8(100).u8(0).u32(0xFFFFFFFF).u32(0).u8(0xFF).bytes;
    // The offer's own writer supplies the bytes, so this test need not know their layout. The
    // lambda is called at once.
    part.offers = [] {
        CONTRACT_OFFER offer;
        BYTES_STREAM stream;
        EXPECT_TRUE(offer.write_to_stream(stream));
        return stream.bytes;
    }();
    part.offer_count = 1;
    // The default club job accounts for a club contract, so it is not dropped on reading and its
    // bytes take part in the cuts below.
    part.contracts = contract_item(new LOAN_CONTRACT, club);
    part.contract_count = 1;
    const BYTES bytes = whole_body(part);
    auto whole = read(bytes);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->get_contract_count(), 1);
    EXPECT_EQ(whole->get_contract_offers().get_count(), 1);
    EXPECT_EQ(whole->get_relationship_count(), 1);
    EXPECT_EQ(written(*whole), bytes) << "contracts, offers and relationships write back as read";

    // Tries lengths from 0 to one byte short of the whole. Each goes into a new person, so nothing
    // left by one failed read can help the next.
    for (size_t length = 0; length < bytes.size(); ++length) {
        BYTES_STREAM stream(BYTES(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        ACTUAL_PERSON person;
        EXPECT_FALSE(read_placed(person, stream, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::SERVER)) << length;
    }
    // The same from the writing side: with less room than the whole body needs, the write must
    // answer false and not leave a cut record as if it were complete.
    expect_every_short_room_refused(bytes.size(), [&](BYTES_STREAM& stream) {
        return write_record(*whole, stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER);
    });
}

TEST_F(ACTUAL_PERSON_TEST, contracts_the_holders_jobs_do_not_account_for_are_dropped)
{
    struct CASE {
        const char* name;
        bool with_nation;
        uint8_t club_job;
        uint8_t national_job;
        bool kept;
    };
    // A club contract is kept for a player or a coach but not for a chairman; a nation's contract
    // is kept for a national manager but not for a national coach.
    const CASE cases[] = {
        { "a player's club contract", false, JOB_PLAYER, 0, true },
        { "a coach's club contract", false, JOB_COACH, 0, true },
        { "a chairman's club contract", false, JOB_CHAIRMAN, 0, false },
        { "a national manager's contract", true, 0, JOB_MANAGER, true },
        { "a national coach's contract", true, 0, JOB_COACH, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        OWN_PART part;
        part.club_job = c.club_job;
        part.national_job = c.national_job;
        // The two pointers are of different classes, so one must be cast to the shared base for
        // the conditional expression to have a type.
        TEAM_CONTAINER* employer = c.with_nation ? static_cast<TEAM_CONTAINER*>(nations[0]) : club;
        part.contracts = contract_item(new LOAN_CONTRACT, employer);
        part.contract_count = 1;
        // The counter runs on through all the rows, so each row compares it with its value before
        // the read.
        const auto told = [&] { return database.get_mended_values().count_of(MENDED_VALUE::CONTRACT_WITHOUT_JOB); };
        const uint32_t told_before = told();
        // The bytes of a dropped contract still have to be read to their end, or the offers behind
        // it would be read from the wrong place.
        auto person = read_to_its_end(whole_body(part));
        ASSERT_NE(person, nullptr);
        EXPECT_EQ(person->get_contract_count(), c.kept ? 1 : 0);
        EXPECT_EQ(told() - told_before, c.kept ? 0u : 1u) << "a contract dropped is told";
        const BYTES saved = written(*person);
        // The second load shows that one save settles the matter: what was dropped is gone from
        // the bytes, and the same bytes come out again.
        auto again = read_to_its_end(saved);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(written(*again), saved);
        EXPECT_EQ(told() - told_before, c.kept ? 0u : 1u) << "what was saved holds nothing to tell";
    }
}

// A contract's employer kind byte that is neither a club's (0) nor a
// nation's (1) links the contract to a nation, whose own kind a save
// writes. Read as a nation's from the first, the contract is kept or
// dropped by the holder's national job at the first load as at every later
// one; the first load kept it whatever his job, and the load of what it
// saved dropped it from a person without a national manager's job.
TEST_F(ACTUAL_PERSON_TEST, a_contract_kind_of_neither_a_club_nor_a_nation_is_kept_or_dropped_as_a_nations)
{
    struct CASE {
        const char* name;
        uint8_t kind;
        uint8_t national_job;
        int32_t kept;
        uint32_t noted;
    };
    const CASE cases[] = {
        { "kind 64, a national manager", 64, JOB_MANAGER, 1, 1 },
        { "kind 64, no national job", 64, 0, 0, 1 },
        { "kind 255, no national job", 255, 0, 0, 1 },
        { "kind 1, a national manager", 1, JOB_MANAGER, 1, 0 },
        { "kind 1, no national job", 1, 0, 0, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const auto noted = [&] { return database.get_mended_values().count_of(MENDED_VALUE::CONTRACT_EMPLOYER_KIND); };
        const uint32_t noted_before = noted();
        OWN_PART part;
        // The club job keeps its default, which accounts for a club contract. A contract mistaken
        // for a club's would therefore be kept in the rows without a national job, and those rows
        // would fail.
        part.national_job = c.national_job;
        // A trial contract, its base body alone, with nation 1 for employer.
        BYTE_BUILDER contract;
        // The type code goes in front, then the base body with the kind byte under test.
        contract.u8(uint8_t(CONTRACT::TYPE_TRIAL));
        base_body_bytes(contract, 299, c.kind);
        part.contracts = contract.bytes;
        part.contract_count = 1;
        auto first = read_to_its_end(whole_body(part));
        ASSERT_NE(first, nullptr);
        // Kinds 64 and 255 are noted once each, even where the contract is then dropped; kind 1 is
        // regular and is not noted.
        EXPECT_EQ(noted() - noted_before, c.noted);
        link(*first);
        ASSERT_EQ(first->get_contract_count(), c.kept);
        if (c.kept == 1) {
            EXPECT_EQ(first->get_contract(0)->get_team_container(), nations[1]);
            // A kind of 64 has become 1 by now. That is the value the save writes, which is why
            // the second load finds nothing to note.
            EXPECT_EQ(first->get_contract(0)->container_kind, 1);
        }
        const BYTES saved = written(*first);

        auto again = read_to_its_end(saved);
        ASSERT_NE(again, nullptr);
        link(*again);
        EXPECT_EQ(again->get_contract_count(), c.kept) << "the load of what was saved keeps what the first kept";
        EXPECT_EQ(written(*again), saved);
        EXPECT_EQ(noted() - noted_before, c.noted) << "what was saved holds nothing to mend";
    }
}

TEST_F(ACTUAL_PERSON_TEST, a_contract_count_or_type_code_that_cannot_be_right_fails_the_read)
{
    REPORT_CAPTURE reports;
    OWN_PART part;
    // The item is a bare type code without a body.
    part.contracts = BYTES { 3 };
    part.contract_count = 1;
    EXPECT_EQ(read(whole_body(part)), nullptr) << "type code 3 names no contract";
    part.contracts.clear();
    // 0x80 is 128, the first count past the largest signed byte. No contract bytes follow it, so
    // nothing but the count is unusual in this body.
    part.contract_count = 0x80;
    EXPECT_EQ(read(whole_body(part)), nullptr) << "a contract count above 127";
}

// A relationship list marked as there by another byte than 1 is written
// with 1, and a relationship whose kind names no table loses its target:
// the load says so, and what was saved reads and saves the same again.
TEST_F(ACTUAL_PERSON_TEST, a_relationship_byte_the_writer_writes_otherwise_is_told)
{
    // One entry of the kind, type 10, level 100, the target; no secondary
    // entries.
    const auto list = [](uint8_t kind, uint32_t target) {
        // Builds both the bytes read and the bytes expected back, so a row shows at a glance
        // whether its target changes.
        return BYTE_BUILDER().u8(1).u8(kind).u8(10).u8(100).u8(0).u32(target).u32(0).u8(0xFF).bytes;
    };
    struct CASE {
        const char* what;
        uint8_t mark;
        BYTES read;
        BYTES saved;
        MENDED_VALUE told;
        uint32_t count;
    };
    // The first three rows differ in the mark alone. Kinds 0 and 40 name no table, so a target
    // under them is replaced by 0xFFFFFFFF and told; where it was none already, there is nothing
    // to lose and nothing to tell.
    const CASE cases[] = {
        { "marked by 2", 2, list(0, 0xFFFFFFFF), list(0, 0xFFFFFFFF), MENDED_VALUE::PERSON_PRESENCE_FLAG, 1 },
        { "marked by 255", 255, list(0, 0xFFFFFFFF), list(0, 0xFFFFFFFF), MENDED_VALUE::PERSON_PRESENCE_FLAG, 1 },
        { "marked by 1", 1, list(0, 0xFFFFFFFF), list(0, 0xFFFFFFFF), MENDED_VALUE::PERSON_PRESENCE_FLAG, 0 },
        { "kind 0 with a target", 1, list(0, 3), list(0, 0xFFFFFFFF), MENDED_VALUE::PERSON_RELATIONSHIP_TARGET, 1 },
        { "kind 40 with a target", 1, list(40, 0), list(40, 0xFFFFFFFF), MENDED_VALUE::PERSON_RELATIONSHIP_TARGET,
            1 },
        { "kind 40 without a target", 1, list(40, 0xFFFFFFFF), list(40, 0xFFFFFFFF),
            MENDED_VALUE::PERSON_RELATIONSHIP_TARGET, 0 },
        { "a plain value", 1, list(6, 3), list(6, 3), MENDED_VALUE::PERSON_RELATIONSHIP_TARGET, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts just the kind of mended value that the row names.
        const auto told = [&] { return database.get_mended_values().count_of(c.told); };
        const uint32_t told_before = told();
        OWN_PART part;
        part.relationships_mark = c.mark;
        part.relationships = c.read;
        auto person = read_to_its_end(whole_body(part));
        ASSERT_NE(person, nullptr);
        link(*person);
        // Compared after the link, so that anything the read or the link tells is in the count.
        EXPECT_EQ(told() - told_before, c.count);
        const BYTES saved = written(*person);
        // The mark stays at its default 1, which is what the writer puts for 2 and 255 alike.
        OWN_PART written_part;
        written_part.relationships = c.saved;
        EXPECT_EQ(saved, whole_body(written_part));
        auto again = read_to_its_end(saved);
        ASSERT_NE(again, nullptr);
        link(*again);
        EXPECT_EQ(written(*again), saved);
        EXPECT_EQ(told() - told_before, c.count) << "what was saved holds nothing to tell";
    }
}

// [SECTION] Linking

TEST_F(ACTUAL_PERSON_TEST, relationship_entries_whose_targets_are_gone_stay_through_the_persons_link)
{
    // Two entries: kind 3, type 1, level 40 with index 9, which has no record here, and kind 2,
    // type 7 with nation 0.
    OWN_PART part;
    part.relationships =
        BYTE_BUILDER().u8(2).u8(3).u8(1).u8(40).u8(0).u32(9).u8(2).u8(7).u8(100).u8(0).u32(0).u32(0).u8(0xFF).bytes;
    auto person = read(whole_body(part));
    ASSERT_NE(person, nullptr);
    link(*person);
    // Both entries remain: the one without a record keeps its level and has a null target, so code
    // that walks the list must expect null.
    ASSERT_EQ(person->get_relationship_count(), 2);
    EXPECT_EQ(person->get_relationship(0)->get_target(), nullptr);
    EXPECT_EQ(person->get_relationship(0)->level, 40);
    // Nationality 0 is the person's own nation, so the first nation from the relationships comes
    // at 1.
    EXPECT_EQ(person->get_nationality(1), nations[0]);
}

TEST_F(ACTUAL_PERSON_TEST, files_before_298_lose_repeated_nationalities_when_linked)
{
    for (uint16_t version : { 297, 298 }) {
        SCOPED_TRACE(version);
        database.set_file_version(version);
        OWN_PART part;
        part.version = version;
        BYTE_BUILDER list;
        // Three nation entries: types 7 and 9 both name nation 0, type 8 names nation 1.
        list.u8(3);
        list.u8(2).u8(7).u8(100).u8(0).u32(0);
        list.u8(2).u8(9).u8(100).u8(0).u32(0);
        list.u8(2).u8(8).u8(100).u8(0).u32(1);
        list.u32(0).u8(0xFF);
        part.relationships = list.bytes;
        auto person = read(whole_body(part));
        ASSERT_NE(person, nullptr);
        link(*person);
        // In a file of 297 one of the two entries for nation 0 goes. The entry for nation 1 stays
        // although it is the person's own nation as well, so repeats are looked for among the
        // entries and not against that nation.
        EXPECT_EQ(person->get_relationship_count(), version < 298 ? 2 : 3);
        // One more than the entries, for the person's own nation: 2 + 1 or 3 + 1.
        EXPECT_EQ(person->get_nationality_count(), version < 298 ? 3 : 4);
        EXPECT_EQ(person->get_declared_nation(), nations[1]);
    }
}

TEST_F(ACTUAL_PERSON_TEST, a_person_without_nationality_takes_the_nation_of_a_name_when_the_header_says_so)
{
    struct CASE {
        uint8_t header_flag;
        uint32_t second_name;
        NATION* expected;
    };
    // The second name's nation is taken first, then the first name's; with the header flag 0 the
    // person stays without one. The rows trace as 11, 10 and 1.
    for (const CASE& c : { CASE { 1, 0, nations[1] }, CASE { 1, 0xFFFFFFFF, nations[0] }, CASE { 0, 0, nullptr } }) {
        SCOPED_TRACE(int(c.header_flag) * 10 + int(c.second_name == 0));
        database.set_header_flag(c.header_flag);
        BYTES bytes = whole_body(OWN_PART());
        // The nation index (after the names, the full name, birth date and
        // the female byte) becomes none; the second name as the case says.
        const size_t nation_at = 12 + 4 + 2 * 14 + 4 + 1;
        // nation_at comes to 49: 12 bytes for three name indices, 4 + 28 for the length and 14
        // two-byte characters, 4 for the date, 1 for the female byte. A change to the full name or
        // to the fields before the nation moves it. The index of the second name is stored lowest
        // byte first.
        for (size_t i = 0; i < 4; ++i) {
            bytes[nation_at + i] = 0xFF;
            bytes[4 + i] = uint8_t(c.second_name >> (8 * i));
        }
        auto person = read(bytes);
        ASSERT_NE(person, nullptr);
        link(*person);
        EXPECT_EQ(person->get_nation(), c.expected);
    }
}

// [SECTION] Age, names and languages

TEST(ACTUAL_PERSON, age_counts_whole_years_by_calendar_day_across_leap_years)
{
    struct CASE {
        const char* name;
        int birth_day, birth_month, birth_year;
        int day, month, year;
        int age;
    };
    // Months count from 0, so 1, 2, 2000 is 1 March 2000. Day numbers would mislead: 1 March is
    // one day later in a leap year, so comparing numbers would deny the birthday on 1 March 2001.
    // Someone born on 29 February turns a year older on 1 March in a common year.
    const CASE cases[] = {
        { "born 1 March of a leap year, on 1 March of a common year", 1, 2, 2000, 1, 2, 2001, 1 },
        { "the day before that birthday", 28, 1, 2000, 28, 1, 2001, 1 },
        { "born 1 March of a leap year, on 28 February", 1, 2, 2000, 28, 1, 2001, 0 },
        { "born 1 March of a common year, on 1 March of a leap year", 1, 2, 2003, 1, 2, 2004, 1 },
        { "born 1 March of a common year, on 29 February of a leap year", 1, 2, 2003, 29, 1, 2004, 0 },
        { "born 29 February, on 28 February of a common year", 29, 1, 2000, 28, 1, 2003, 2 },
        { "born 29 February, on 1 March of a common year", 29, 1, 2000, 1, 2, 2003, 3 },
        { "born 29 February, on 29 February", 29, 1, 2000, 29, 1, 2004, 4 },
        { "born 31 December, on 30 December", 31, 11, 1980, 30, 11, 2005, 24 },
        { "born 31 December of a leap year, on 31 December", 31, 11, 1980, 31, 11, 2005, 25 },
        { "born 1 January, on 1 January", 1, 0, 1990, 1, 0, 2005, 15 },
    };
    for (const CASE& c : cases) {
        ACTUAL_PERSON person;
        person.set_date_of_birth(TQ_DATE(0, c.birth_day, c.birth_month, c.birth_year, 0));
        const TQ_DATE on(0, c.day, c.month, c.year, 0);
        EXPECT_EQ(person.get_age(&on), c.age) << c.name;
    }
}

TEST_F(ACTUAL_PERSON_TEST, age_without_a_date_is_at_the_current_date)
{
    ACTUAL_PERSON person;
    // Born on 2 July 1980, so the 25th birthday is still one day away.
    person.set_date_of_birth(TQ_DATE(0, 2, 6, 1980, 0));
    EXPECT_EQ(person.get_age(nullptr), 24) << "the current date is 1 July 2005";
}

TEST_F(ACTUAL_PERSON_TEST, the_full_name_joins_first_and_second_else_takes_one)
{
    PERSON_COMMON_NAME* common = append_new<PERSON_COMMON_NAME>(
        database.get_common_name_table(), STRING("Kaka"), 0, nullptr);
    struct CASE {
        bool first, second, common;
        const char16_t* expected;
    };
    // First and second name together win even over a common name. If one of them is missing the
    // common name comes next, and without that the single name there is.
    const CASE cases[] = {
        { true, true, true, u"Kenny Dalglish" },
        { true, false, true, u"Kaka" },
        { false, true, false, u"Dalglish" },
        { true, false, false, u"Kenny" },
        { false, false, false, u"unchanged" },
    };
    for (const CASE& c : cases) {
        ACTUAL_PERSON person;
        person.set_first_name(c.first ? first_name : nullptr);
        person.set_second_name(c.second ? second_name : nullptr);
        person.set_common_name(c.common ? common : nullptr);
        // Filled beforehand to show that a person with no names leaves the caller's string as it
        // was.
        STRING out = "unchanged";
        person.get_full_name(out);
        EXPECT_EQ(text_of(out), c.expected);
    }
}

TEST_F(ACTUAL_PERSON_TEST, language_levels_follow_nationality_then_links)
{
    // Nation 0 speaks language 0 first and language 1 second.
    for (int32_t i = 0; i < 2; ++i) {
        // The order of adding makes language 0 the first and language 1 the second.
        NATION_LANGUAGE entry;
        entry.language.set(languages[i]);
        nations[0]->languages.add(entry);
    }
    ACTUAL_PERSON* person = append_new<ACTUAL_PERSON>(database.get_person_table());
    person->set_nation(nations[0]);
    PERSON_LANGUAGE_LINK_LIST& links = database.get_person_language_links();

    EXPECT_EQ(person->get_language_level(nullptr, false), 0);
    // The first language of the nation gives 10 without any link, the second 5.
    EXPECT_EQ(person->get_language_level(languages[0], false), 10);
    EXPECT_EQ(person->get_language_level(languages[1], false), 5) << "the second language without a link";
    EXPECT_EQ(person->get_language_level(languages[2], false), 0);

    // The linked level 2 lies below the 5 that the nation's second language gives, so the 5
    // counts.
    links.add(person, languages[1], 2, /*keep_sorted=*/true);
    links.add(person, languages[2], -1, /*keep_sorted=*/true);
    EXPECT_EQ(person->get_language_level(languages[1], false), 5) << "at least 5 for the second language";
    EXPECT_EQ(person->get_language_level(languages[2], false), 0) << "-1 gives 0";
    // Removes both links of the person; otherwise language 2 would have the old -1 beside the new
    // 3.
    links.remove_person(person);
    links.add(person, languages[2], 3, /*keep_sorted=*/true);
    EXPECT_EQ(person->get_language_level(languages[2], false), 3);

    person->set_club_team(teams[0]);
    // Called after the team is set, because the level is worked out from the club's nation. The
    // fixture's club has none, so the 7 that other tests read from bytes has no counterpart here.
    person->update_club_language_level();
    EXPECT_EQ(person->club_language_level, 0) << "the club has no nation";
}

// [SECTION] Taking over another person

TEST_F(ACTUAL_PERSON_TEST, taking_over_moves_the_lists_and_drops_the_player_bit_of_a_non_player)
{
    auto old_person = read(whole_body(OWN_PART()));
    ASSERT_NE(old_person, nullptr);
    link(*old_person);
    // Adds a relationship, a contract and an offer to the two values, the nick name and the club
    // that came from the bytes, so each list has something to move.
    old_person->add_default_relationship();
    old_person->add_owned_entry(new LOAN_CONTRACT);
    old_person->get_contract_offers().append(new CONTRACT_OFFER);
    // The job codes are joined as bits, so the take-over can remove the player's and leave the
    // coach's.
    old_person->set_club_job(JOB_PLAYER | JOB_COACH);

    ACTUAL_PERSON successor;
    // One value is there beforehand, so the count shows whether the lists are joined or replaced:
    // 1 + 2 = 3.
    successor.add_value(99);
    successor.take_over_from(*old_person);
    EXPECT_EQ(successor.get_unique_id(), 777);
    EXPECT_EQ(successor.get_first_name(), first_name);
    EXPECT_EQ(successor.get_nation(), nations[1]);
    EXPECT_EQ(successor.get_club_team(), teams[0]);
    EXPECT_EQ(successor.get_club_job(), JOB_COACH) << "not a player kind";
    EXPECT_EQ(successor.get_relationship_count(), 1);
    EXPECT_EQ(successor.get_contract_count(), 1);
    // A contract points back to its holder. Moving it has to turn that pointer to the successor,
    // or it would lead to the old person after his end.
    EXPECT_EQ(successor.get_contract(0)->get_person(), &successor);
    EXPECT_EQ(successor.get_contract_offers().get_count(), 1);
    EXPECT_EQ(successor.get_value_count(), 3) << "the other's values are appended";
    EXPECT_EQ(text_of(successor.get_full_name_field()), u"Kenny Dalglish");
    // A change of kind loses nothing: what the person is comes over too.
    EXPECT_TRUE(successor.has_nick_names());
    EXPECT_FALSE(old_person->has_nick_names()) << "moved, not copied";
    EXPECT_EQ(successor.female, old_person->female);
    ASSERT_NE(old_person->get_linked_club(), nullptr);
    EXPECT_EQ(successor.get_linked_club(), old_person->get_linked_club());
    EXPECT_EQ(successor.u21_international_apps, 8);
    EXPECT_EQ(successor.u21_international_goals, 3);
    EXPECT_EQ(successor.get_club_list_count(), 1);
    EXPECT_EQ(old_person->get_club_list_count(), 0) << "the clubs list moves";

    // The lists have left the old person, so destroying him deletes nothing that the successor now
    // owns.
    EXPECT_EQ(old_person->get_relationship_list(false), nullptr);
    EXPECT_EQ(old_person->get_contract_count(), 0);
    EXPECT_EQ(old_person->get_contract_offers().get_count(), 0);
    EXPECT_EQ(old_person->get_value_count(), 0);
    EXPECT_EQ(old_person->get_nation(), nations[1]) << "the old person keeps its scalar fields";
}

// [SECTION] Relationships through the person

TEST_F(ACTUAL_PERSON_TEST, the_relationship_list_comes_when_needed_and_goes_when_empty)
{
    ACTUAL_PERSON person;
    // Asking with false does not make the list, so the queries that follow have to work without
    // one.
    EXPECT_EQ(person.get_relationship_list(false), nullptr);
    EXPECT_EQ(person.get_relationship_count(), 0);
    EXPECT_EQ(person.get_declared_nation(), nullptr);
    EXPECT_FALSE(person.remove_disliked_staff(nullptr));

    person.set_declared_nation(nations[0]);
    person.set_declared_nation(nations[0]);
    EXPECT_EQ(person.get_relationship_count(), 1) << "a nation held as type 9 is not added twice";
    EXPECT_EQ(person.get_declared_nation(), nations[0]);
    // 50 is the nation's id, not its table index, which is 0.
    EXPECT_TRUE(person.holds_nationality(50));
    EXPECT_TRUE(person.holds_nationality_of(nations[0]));
    EXPECT_FALSE(person.holds_nationality_of(nullptr));
    // The second nation is held as type 7, beside the first as type 9, to see which of them the
    // next call removes.
    person.get_relationship_list(/*create=*/true)->add_entry(nations[1], 7, 100, RELATIONSHIP::KIND_NATION);
    // Null withdraws the declaration: the type 9 entry goes.
    person.set_declared_nation(nullptr);
    EXPECT_EQ(person.get_relationship_count(), 1) << "type 7 stays";
    EXPECT_EQ(person.get_nationality(1), nations[1]);

    person.remove_relationship(1);
    EXPECT_EQ(person.get_relationship_count(), 1) << "an index equal to the count changes nothing";
    // Removing the last entry also deletes the list, and the person is back in the state that is
    // stored as the single presence byte 0.
    person.remove_relationship(0);
    EXPECT_EQ(person.get_relationship_list(false), nullptr) << "deleted once empty";

    // Makes the list anew, after it was deleted just above.
    EXPECT_TRUE(person.add_favourite_club(club, 30));
    EXPECT_EQ(person.get_favourite_club_level(club), 30);
    EXPECT_TRUE(person.add_disliked_club(club, 50));
    // The level as a favourite less the level as disliked: 30 - 50 = -20.
    EXPECT_EQ(person.get_club_relationship_level(club), -20);
    person.add_team_relationship(teams[0], 1, 1);
    EXPECT_EQ(person.find_team_entry_index(teams[0]), 1);
    // Starts at 0, so the 1 checked below must have been written by the call.
    int32_t kind = 0;
    EXPECT_EQ(person.get_team_entry(0, &kind), teams[0]);
    EXPECT_EQ(kind, 1);
}
