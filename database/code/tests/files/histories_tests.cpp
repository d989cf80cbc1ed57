/*
 * Checks three kinds of history record, for playing careers, competitions and person awards, in
 * the two forms in which they are stored and sent. In the file form a record is read with plain
 * table indices, which link_references later turns into pointers during a main or a people pass;
 * outside the server file the first two kinds are tested as an identity alone. The message form is
 * a separate layout that finds its records while reading. The tests compare written bytes with
 * hand-built ones, cut the input at each length, and look at what happens to indices that no table
 * can satisfy.
 */
#include "database/code/files/histories.h"

#include "database/code/records/competitions/award.h"
#include "database/code/database.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Gives the message form, which the record writes without being told about a file. The file form
// comes from written_bytes and has a different layout, so the two results cannot be compared with
// each other.
template <typename RECORD>
BYTES message_bytes(const RECORD& record)
{
    // The write is checked with EXPECT_TRUE because ASSERT_TRUE returns without a value and cannot
    // be used in a function that returns bytes.
    BYTES_STREAM stream;
    EXPECT_TRUE(record.write(stream));
    return stream.bytes;
}

// A database whose competition, team and stadium tables hold the given
// numbers of records, their ids counted from 100, 200 and 300.
struct COMP_HISTORY_WORLD {
    // The id of a record is its index plus the base of its table, so a test can tell from the id
    // which index was followed: competition index 3 has id 103 and team index 10 has id 210.
    COMP_HISTORY_WORLD(int32_t comps, int32_t teams, int32_t stadiums)
    {
        fill_table(database.get_comp_table(), comps, 100);
        fill_table(database.get_team_table(), teams, 200);
        fill_table(database.get_stadium_table(), stadiums, 300);
    }

    DATABASE_WITH_TABLES fresh;
    // Initialised from the member above it, so the two must stay in this order.
    DATABASE& database = fresh.database;
};

// Outside the server file a history is its identity alone: read, then
// written back the same; `check` looks at what the body would have held.
template <typename HISTORY>
void expect_identity_alone_outside_the_server_file(
    int32_t id, const std::function<void(const HISTORY&)>& check = [](const HISTORY&) { })
{
    DATABASE_WITH_TABLES fresh;
    const BYTES bytes = BYTE_BUILDER().identity(0, uint32_t(id)).bytes;
    // The input has no body, so a reader that expected one would run out of bytes. The server flag
    // must be the same here and in the write below for the bytes to match.
    HISTORY* history = read_whole_record<HISTORY>(fresh.database, bytes, /*server=*/false);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->get_unique_id(), id);
    check(*history);
    // Writing puts a class byte in front that the input to the read does not have, which is why it
    // is added to the expected bytes.
    EXPECT_EQ(written_bytes(*history, /*server=*/false), with_class_byte(bytes));
}

// Every shorter prefix of a message form fails to read.
template <typename RECORD>
void expect_every_message_truncation_fails(const BYTES& bytes)
{
    // Each prefix gets a new record, so a failure cannot depend on fields filled by an earlier
    // prefix.
    expect_every_prefix_refused(bytes, [&](BYTES_STREAM& stream) {
        RECORD record;
        return record.read(stream);
    });
}

// A full body of 26 bytes as the server file holds it: 4 + 2 + 4 + 3 + 4 + 1 and 8 for the
// identity. The value differs in each field, so a swap of two fields shows up, and -2 checks that
// the sign survives.
const BYTES PLAYING_HISTORY_BODY = BYTE_BUILDER()
                                       .u32(2) // person
                                       .u16(2004) // year
                                       .u32(1) // team
                                       .u8(30) // three carried bytes
                                       .u8(5)
                                       .u8(0xF0)
                                       .u32(0xFFFFFFFE) // value -2
                                       .u8(3) // sequence
                                       .identity(0, 41)
                                       .bytes;

} // namespace

// [SECTION] PLAYING_HISTORY

TEST(PLAYING_HISTORY, reads_and_writes_its_body)
{
    DATABASE_WITH_TABLES fresh;
    PLAYING_HISTORY* history
        = read_record_to_its_end<PLAYING_HISTORY>(fresh.database, PLAYING_HISTORY_BODY, true);
    ASSERT_NE(history, nullptr);
    // The references still hold the raw indices at this point; the database has no persons or
    // teams to link them to. Writing an unlinked record gives back those same indices.
    EXPECT_EQ(history->get_person_reference().get_stored_index(), 2u);
    EXPECT_EQ(history->year, 2004);
    EXPECT_EQ(history->get_team_reference().get_stored_index(), 1u);
    EXPECT_EQ(history->first_byte, 30);
    EXPECT_EQ(history->second_byte, 5);
    EXPECT_EQ(history->third_byte, 0xF0);
    EXPECT_EQ(history->value, -2);
    EXPECT_EQ(history->sequence, 3);
    EXPECT_EQ(history->get_unique_id(), 41);
    EXPECT_EQ(written_bytes(*history), with_class_byte(PLAYING_HISTORY_BODY));
    expect_every_short_write_fails(*history);

    // The cut reads go to a second database, away from the record read above.
    DATABASE_WITH_TABLES other;
    expect_every_truncation_fails<PLAYING_HISTORY>(
        other.database, *other.database.get_playing_history_table(), PLAYING_HISTORY_BODY);
}

TEST(PLAYING_HISTORY, outside_the_server_file_holds_only_its_identity)
{
    expect_identity_alone_outside_the_server_file<PLAYING_HISTORY>(9);
}

TEST(PLAYING_HISTORY, without_a_team_writes_none_as_its_team_index)
{
    PLAYING_HISTORY history;
    history.year = 1999;
    const BYTES bytes = written_bytes(history);
    // The class byte, person, year, team, three single bytes, value, sequence and identity add up
    // to 27 bytes.
    ASSERT_EQ(bytes.size(), 1u + 4 + 2 + 4 + 3 + 4 + 1 + 8);
    // The team index starts after the class byte, the person and the year, 1 + 4 + 2 = 7, and
    // takes bytes 7 to 10. All bits set means no team.
    EXPECT_EQ(BYTES(bytes.begin() + 7, bytes.begin() + 11), (BYTES { 0xFF, 0xFF, 0xFF, 0xFF }));
    EXPECT_EQ(history.sequence, 0);
    EXPECT_EQ(history.team_id, -1);
}

TEST(PLAYING_HISTORY, links_its_person_in_the_people_pass_only_with_the_server_file)
{
    DATABASE_WITH_TABLES fresh;
    DATABASE& database = fresh.database;
    // Indices run from 0 to 2 for persons and 0 to 1 for teams, so person 2 and team 1 in the body
    // are the last record of each table.
    fill_table(database.get_person_table(), 3, 100);
    fill_table(database.get_team_table(), 2, 200);
    PLAYING_HISTORY* history = read_whole_record<PLAYING_HISTORY>(database, PLAYING_HISTORY_BODY);
    ASSERT_NE(history, nullptr);

    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    // Having nothing to link is a success, so the result alone does not tell whether the person
    // was linked.
    EXPECT_TRUE(history->link_references(RECORD_LINKER(&database, RECORD_FILE::MAIN), RECORD_PARTS::WHOLE));
    EXPECT_FALSE(history->get_person_reference().is_linked()) << "only the server file carries the body";

    EXPECT_TRUE(history->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(history->get_person(), database.get_person_table()->get_record(2));
    EXPECT_EQ(history->get_team(), database.get_team_table()->get_record(1))
        << "a people-file record links its team in the people pass";
    // Once linked, the record still writes 2 and 1: going from index to pointer and back does not
    // change the file form.
    EXPECT_EQ(written_bytes(*history), with_class_byte(PLAYING_HISTORY_BODY));
}

// Sends a record with all its fields set, then reads it into an empty one. The person and the
// sequence are left out of the bytes, so the reader finds them at their defaults and whoever
// receives the record must supply them.
TEST(PLAYING_HISTORY, message_form_carries_the_team_by_id_and_neither_person_nor_sequence)
{
    DATABASE_WITH_TABLES fresh;
    DATABASE& database = fresh.database;
    // Ids start at 555, so the team at index 2 has id 557. The large base makes it plain whether
    // an id or an index was sent.
    fill_table(database.get_team_table(), 3, 555);
    TEST_RECORD person(7);

    PLAYING_HISTORY history;
    history.set_person(&person);
    history.set_team(database.get_team_table()->get_record(2));
    history.year = 2001;
    history.first_byte = 1;
    history.second_byte = 2;
    history.third_byte = 3;
    history.value = 100000;
    history.sequence = 9;
    // Year, three bytes, value and team id make 13 bytes. There is no identity either.
    const BYTES expected = BYTE_BUILDER().u16(2001).u8(1).u8(2).u8(3).u32(100000).u32(557).bytes;
    EXPECT_EQ(message_bytes(history), expected);

    PLAYING_HISTORY copy;
    BYTES_STREAM stream(expected);
    ASSERT_TRUE(copy.read(stream));
    EXPECT_EQ(copy.get_team(), database.get_team_table()->get_record(2)) << "found by its unique id";
    EXPECT_EQ(copy.team_id, 557);
    EXPECT_EQ(copy.year, 2001);
    EXPECT_EQ(copy.value, 100000);
    EXPECT_EQ(copy.get_person(), nullptr);
    EXPECT_EQ(copy.sequence, 0);

    // An id that no team has reads as no team; without a team the kept id
    // travels.
    BYTES_STREAM unknown(BYTE_BUILDER().u16(2001).u8(1).u8(2).u8(3).u32(5).u32(999).bytes);
    // The copy already points to team 557 from the read before. An unknown id must clear that
    // pointer and not leave the old team in place.
    ASSERT_TRUE(copy.read(unknown));
    EXPECT_EQ(copy.get_team(), nullptr);
    // The id 999 is written back although no team was found, so passing a record on does not lose
    // a team that this database lacks.
    EXPECT_EQ(message_bytes(copy), BYTE_BUILDER().u16(2001).u8(1).u8(2).u8(3).u32(5).u32(999).bytes);

    expect_every_message_truncation_fails<PLAYING_HISTORY>(expected);
}

// Puts the records in the wrong order on purpose, sorts the table and reads back the order. The
// comparison uses the person's index from the file, so sorting works before any references are
// linked.
TEST(PLAYING_HISTORY, sorts_by_person_then_year_then_sequence_three_ways)
{
    struct LINE {
        uint32_t person; // stored index; 0xFFFFFFFF none
        uint16_t year;
        uint8_t sequence;
    };
    // Indices far apart, and none: a difference of unsigned indices would
    // put these in the wrong order.
    const LINE lines[] = {
        { 0xFFFFFFFF, 2000, 0 },
        { 0x80000001, 2000, 0 },
        { 1, 2003, 0 },
        { 1, 2001, 2 },
        { 1, 2001, 1 },
        { 1, 65535, 0 }, // year not set: by sequence against the others
        { 0, 1999, 5 },
    };
    DATABASE_WITH_TABLES fresh;
    DATABASE_TABLE_BASE* table = fresh.database.get_playing_history_table();
    for (const LINE& line : lines) {
        auto* history = new PLAYING_HISTORY;
        // Just the four bytes of a person index, which is all that the reference reads.
        BYTES_STREAM stream(BYTE_BUILDER().u32(line.person).bytes);
        history->year = line.year;
        history->sequence = line.sequence;
        // The person as read from a file, not yet linked.
        ASSERT_TRUE(history->get_person_reference().read(stream));
        table->append_record(history);
    }
    // Renumbering makes the index kept in each record agree with its new position; the last check
    // of the test depends on it.
    table->sort_records(compare_playing_histories, /*renumber=*/true);

    std::vector<std::pair<uint32_t, uint16_t>> order;
    for (int32_t i = 0; i < table->get_count(); ++i) {
        const auto* history = static_cast<const PLAYING_HISTORY*>(table->get_record(i));
        // The sequence is not part of the pair, so the two lines for 2001 look alike here. The
        // check on record 2 below settles which of them came first.
        order.emplace_back(history->get_person_reference().get_file_index(), history->year);
    }
    const std::vector<std::pair<uint32_t, uint16_t>> expected = {
        { 0, 1999 },
        { 1, 65535 }, // sequence 0
        { 1, 2001 }, // sequence 1
        { 1, 2001 }, // sequence 2
        { 1, 2003 },
        { 0x80000001, 2000 },
        { 0xFFFFFFFF, 2000 },
    };
    // The line without a year comes before both 2001 lines because its sequence 0 is below their 1
    // and 2; compared by year, 65535 would have put it last for that person. The line without a
    // person sorts behind all the others, as 0xFFFFFFFF is the largest index.
    ASSERT_EQ(order, expected);
    const auto* second = static_cast<const PLAYING_HISTORY*>(table->get_record(2));
    EXPECT_EQ(second->sequence, 1);
    EXPECT_TRUE(indices_match_positions(*table));
}

// Calls the comparison directly, through pointers to record pointers as the sort does. Neither
// record has a person, so that step ties, and sequence 1 against 4 decides.
TEST(PLAYING_HISTORY, year_not_set_sorts_by_sequence_only)
{
    PLAYING_HISTORY unset;
    unset.year = PLAYING_HISTORY::YEAR_NOT_SET;
    unset.sequence = 1;
    PLAYING_HISTORY early;
    early.year = 1990;
    early.sequence = 4;
    DATABASE_RECORD* a = &unset;
    DATABASE_RECORD* b = &early;
    EXPECT_LT(compare_playing_histories(&a, &b), 0) << "by sequence, though 65535 is the later year";
    EXPECT_GT(compare_playing_histories(&b, &a), 0);
    EXPECT_EQ(compare_playing_histories(&a, &a), 0);
    // A table slot may be null while sorting, so the comparison has to check for that before it
    // looks at a field.
    DATABASE_RECORD* empty = nullptr;
    EXPECT_LT(compare_playing_histories(&empty, &a), 0) << "an empty slot sorts first";
}

// [SECTION] COMP_HISTORY

TEST(COMP_HISTORY, version_207_added_the_fifth_team_and_the_stadium)
{
    // The part both versions share: 22 bytes for the competition, the year and four teams. The
    // third team is none, to show that a gap does not move the later teams forward.
    const BYTES start = BYTE_BUILDER()
                            .u32(3) // comp
                            .u16(1996)
                            .u32(10) // first to fourth team
                            .u32(11)
                            .u32(0xFFFFFFFF)
                            .u32(13)
                            .bytes;
    // Eight bytes are added between the fourth team and the identity, 38 in total against 30 in
    // the older form. Nothing in the record marks the difference, so a reader must go by the file
    // version: under 207, the identity of an old record would be taken for a team and a stadium.
    const BYTES current = BYTE_BUILDER().append(start).u32(14).u32(2).identity(0, 70).bytes;
    const BYTES old = BYTE_BUILDER().append(start).identity(0, 70).bytes;

    DATABASE_WITH_TABLES fresh(207);
    COMP_HISTORY* history = read_record_to_its_end<COMP_HISTORY>(fresh.database, current, true);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->get_comp_reference().get_stored_index(), 3u);
    EXPECT_EQ(history->year, 1996);
    const uint32_t teams[] = { 10, 11, 0xFFFFFFFF, 13, 14 };
    for (int32_t place = 0; place < COMP_HISTORY::PLACED_TEAM_COUNT; ++place)
        EXPECT_EQ(history->get_team_reference(place).get_stored_index(), teams[place]) << place;
    EXPECT_EQ(history->get_stadium_reference().get_stored_index(), 2u);
    EXPECT_EQ(written_bytes(*history), with_class_byte(current));
    expect_every_short_write_fails(*history);

    // The last version without the two fields. They become none, while the identity is read
    // straight after the fourth team.
    DATABASE_WITH_TABLES old_file(206);
    COMP_HISTORY* older = read_record_to_its_end<COMP_HISTORY>(old_file.database, old, true);
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->get_team_reference(4).get_file_index(), STORED_REFERENCE::NONE);
    EXPECT_EQ(older->get_stadium_reference().get_file_index(), STORED_REFERENCE::NONE);
    EXPECT_EQ(older->get_unique_id(), 70);
    // There is one written form whatever version was read. The record grows by eight bytes, all
    // set to 0xFF, so it can no longer be read back as version 206.
    EXPECT_EQ(written_bytes(*older),
        with_class_byte(BYTE_BUILDER().append(start).u32(0xFFFFFFFF).u32(0xFFFFFFFF).identity(0, 70).bytes))
        << "written in the current form";

    // Each version is cut against its own full length, since the 30 bytes that are complete under
    // 206 are a cut record under 207.
    DATABASE_WITH_TABLES cut(207);
    expect_every_truncation_fails<COMP_HISTORY>(cut.database, *cut.database.get_comp_history_table(), current);
    DATABASE_WITH_TABLES cut_old(206);
    expect_every_truncation_fails<COMP_HISTORY>(cut_old.database, *cut_old.database.get_comp_history_table(), old);
}

TEST(COMP_HISTORY, outside_the_server_file_holds_only_its_identity)
{
    // The year stays at its starting value of 0, which shows that the missing body was not read
    // from somewhere else.
    expect_identity_alone_outside_the_server_file<COMP_HISTORY>(
        12, [](const COMP_HISTORY& history) { EXPECT_EQ(history.year, 0); });
}

TEST(COMP_HISTORY, links_each_reference_through_its_own_table)
{
    // The sizes leave indices 0 to 3 for competitions, 0 to 14 for teams and 0 to 2 for stadiums.
    // Team index 15 in the bytes is thus the first one beyond its table.
    COMP_HISTORY_WORLD world(4, 15, 3);
    DATABASE& database = world.database;
    const BYTES bytes
        = BYTE_BUILDER().u32(3).u16(1996).u32(10).u32(11).u32(0xFFFFFFFF).u32(13).u32(15).u32(2).identity(0, 1).bytes;
    COMP_HISTORY* history = read_whole_record<COMP_HISTORY>(database, bytes);
    ASSERT_NE(history, nullptr);
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    // The main pass alone links all the references of this record. An index beyond a table does
    // not make linking fail; that reference just ends up without a record.
    EXPECT_TRUE(history->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(history->get_comp()->get_unique_id(), 103);
    EXPECT_EQ(history->get_team(0)->get_unique_id(), 210);
    EXPECT_EQ(history->get_team(1)->get_unique_id(), 211);
    EXPECT_EQ(history->get_team(2), nullptr);
    EXPECT_EQ(history->get_team(3)->get_unique_id(), 213);
    EXPECT_EQ(history->get_team(4), nullptr) << "15 is beyond the table";
    // There are five places, 0 to 4. Asking for place 5 gives null instead of reading past the
    // last one.
    EXPECT_EQ(history->get_team(5), nullptr);
    EXPECT_EQ(history->get_stadium()->get_unique_id(), 302);
}

TEST(COMP_HISTORY, message_form_carries_table_indices)
{
    // Small tables on purpose: index 4 is beyond the teams and index 2 beyond the stadiums, which
    // the odd message further down makes use of.
    COMP_HISTORY_WORLD world(2, 4, 2);
    DATABASE& database = world.database;
    COMP_HISTORY history;
    history.set_comp(database.get_comp_table()->get_record(1));
    history.year = 2002;
    history.set_team(0, database.get_team_table()->get_record(3));
    history.set_team(4, database.get_team_table()->get_record(0));
    history.set_stadium(database.get_stadium_table()->get_record(1));
    // Same order as the file form but without the identity. Places 1 to 3 were not set and are
    // sent as 0xFFFFFFFF, so a message has the same length however many teams it names.
    const BYTES expected = BYTE_BUILDER()
                               .u32(1)
                               .u16(2002)
                               .u32(3)
                               .u32(0xFFFFFFFF)
                               .u32(0xFFFFFFFF)
                               .u32(0xFFFFFFFF)
                               .u32(0)
                               .u32(1)
                               .bytes;
    EXPECT_EQ(message_bytes(history), expected);

    COMP_HISTORY copy;
    BYTES_STREAM stream(expected);
    ASSERT_TRUE(copy.read(stream));
    EXPECT_EQ(copy.get_comp(), history.get_comp());
    EXPECT_EQ(copy.get_team(0), history.get_team(0));
    EXPECT_EQ(copy.get_team(1), nullptr);
    EXPECT_EQ(copy.get_team(4), history.get_team(4));
    EXPECT_EQ(copy.get_stadium(), history.get_stadium());
    EXPECT_EQ(copy.year, 2002);

    // Negative indices other than -1 and indices beyond a table are none.
    BYTES_STREAM odd(BYTE_BUILDER().u32(0xFFFFFFFE).u16(1).u32(4).u32(0x80000000).u32(0).u32(0).u32(0).u32(2).bytes);
    // Read into the copy that still holds the earlier records, so each bad index must also clear
    // what was there. The competition is -2, team 0 is one past the table, team 1 is negative and
    // the stadium is one past its table; team 2, with index 0, is valid. The message as a whole
    // still counts as read.
    ASSERT_TRUE(copy.read(odd));
    EXPECT_EQ(copy.get_comp(), nullptr);
    EXPECT_EQ(copy.get_team(0), nullptr);
    EXPECT_EQ(copy.get_team(1), nullptr);
    EXPECT_EQ(copy.get_team(2), database.get_team_table()->get_record(0));
    EXPECT_EQ(copy.get_stadium(), nullptr);

    expect_every_message_truncation_fails<COMP_HISTORY>(expected);
}

// [SECTION] PERSON_AWARD_HISTORY

TEST(PERSON_AWARD_HISTORY, new_record_has_no_award_year_or_winners)
{
    // Zero is a real value for a year, a place or an index here, so the unset state uses the
    // highest value of each field instead: 65535 for the year and 255 for a place.
    const PERSON_AWARD_HISTORY history;
    EXPECT_EQ(history.get_award(), nullptr);
    EXPECT_EQ(history.year, 65535);
    for (int32_t which = 0; which < PERSON_AWARD_HISTORY::WINNER_COUNT; ++which) {
        EXPECT_EQ(history.get_winner(which).person.get(), nullptr);
        EXPECT_EQ(history.get_winner(which).place, 255);
        EXPECT_TRUE(history.get_winner(which).text.is_empty());
    }
}

TEST(PERSON_AWARD_HISTORY, reads_and_writes_its_body_with_texts)
{
    // The winners are stored field by field and not one after another: three persons, then three
    // places, then three texts. A reader that handled one winner at a time would go wrong at the
    // second person.
    const BYTES bytes = BYTE_BUILDER()
                            .u32(4) // award
                            .u16(2005)
                            .u32(0) // persons
                            .u32(7)
                            .u32(0xFFFFFFFF)
                            .u8(1) // places
                            .u8(2)
                            .u8(255)
                            .text("Best") // texts
                            .text("")
                            .text("n/a")
                            .identity(0, 88)
                            .bytes;
    DATABASE_WITH_TABLES fresh(233);
    PERSON_AWARD_HISTORY* history = read_record_to_its_end<PERSON_AWARD_HISTORY>(fresh.database, bytes, true);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->get_award_reference().get_stored_index(), 4u);
    EXPECT_EQ(history->year, 2005);
    EXPECT_EQ(history->get_winner(0).person.get_stored_index(), 0u) << "from version 233, 0 is the first person";
    EXPECT_EQ(history->get_winner(1).person.get_stored_index(), 7u);
    // A missing person in the middle of the format is still four bytes long, and its place and
    // text are present too.
    EXPECT_EQ(history->get_winner(2).person.get_stored_index(), STORED_REFERENCE::NONE);
    EXPECT_EQ(history->get_winner(0).place, 1);
    EXPECT_EQ(history->get_winner(2).place, 255);
    EXPECT_EQ(text_of(history->get_winner(0).text), u"Best");
    EXPECT_EQ(text_of(history->get_winner(2).text), u"n/a");
    EXPECT_EQ(written_bytes(*history), with_class_byte(bytes));
    expect_every_short_write_fails(*history);

    DATABASE_WITH_TABLES cut(233);
    expect_every_truncation_fails<PERSON_AWARD_HISTORY>(
        cut.database, *cut.database.get_person_award_history_table(), bytes);
}

// Two separate version limits are tested on both sides: texts begin with 207, and from 233 a
// person index of 0 means the first person. Between them, in 207 and 232, a record has texts but 0
// still means nobody.
TEST(PERSON_AWARD_HISTORY, older_files_have_no_texts_and_zero_for_no_person)
{
    struct CASE {
        uint16_t version;
        bool has_texts;
        // What the stored 0 for the first and third winner turns into after reading.
        uint32_t first_person; // as read
    };
    const CASE cases[] = {
        { 206, false, 0xFFFFFFFF },
        { 207, true, 0xFFFFFFFF },
        { 232, true, 0xFFFFFFFF },
        { 233, true, 0 },
        { 299, true, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        BYTE_BUILDER builder;
        // Index 3 in the middle must stay 3 in all versions. This shows that older indices are not
        // shifted by one, although 0 had a meaning of its own.
        builder.u32(4).u16(1990).u32(0).u32(3).u32(0).u8(1).u8(2).u8(3);
        if (c.has_texts)
            builder.text("a").text("b").text("c");
        builder.identity(0, 5);
        DATABASE_WITH_TABLES fresh(c.version);
        PERSON_AWARD_HISTORY* history
            = read_record_to_its_end<PERSON_AWARD_HISTORY>(fresh.database, builder.bytes, true);
        ASSERT_NE(history, nullptr);
        EXPECT_EQ(history->get_winner(0).person.get_stored_index(), c.first_person);
        EXPECT_EQ(history->get_winner(1).person.get_stored_index(), 3u) << "only 0 changes";
        EXPECT_EQ(history->get_winner(2).person.get_stored_index(), c.first_person);
        EXPECT_EQ(history->get_winner(2).place, 3);
        // Without texts in the file the text stays empty, and the identity has to be found right
        // after the places.
        EXPECT_EQ(text_of(history->get_winner(1).text), c.has_texts ? u"b" : u"");
        EXPECT_EQ(history->get_unique_id(), 5);
        DATABASE_WITH_TABLES cut(c.version);
        expect_every_truncation_fails<PERSON_AWARD_HISTORY>(
            cut.database, *cut.database.get_person_award_history_table(), builder.bytes);
    }
}

TEST(PERSON_AWARD_HISTORY, links_award_in_either_pass_and_winners_in_the_people_pass)
{
    DATABASE_WITH_TABLES fresh;
    DATABASE& database = fresh.database;
    // Award index 4 is the last of five and person index 7 the last of eight, so person index 8 is
    // just out of range.
    fill_table(database.get_award_table(), 5, 100);
    fill_table(database.get_person_table(), 8, 200);
    const BYTES bytes = BYTE_BUILDER()
                            .u32(4)
                            .u16(2005)
                            .u32(0)
                            .u32(7)
                            .u32(8)
                            .u8(1)
                            .u8(2)
                            .u8(3)
                            .text("")
                            .text("")
                            .text("")
                            .identity(0, 88)
                            .bytes;
    PERSON_AWARD_HISTORY* history = read_whole_record<PERSON_AWARD_HISTORY>(database, bytes);
    ASSERT_NE(history, nullptr);
    // The order matters: the winners are persons, and they stay unlinked until the people pass.
    // The same record is therefore linked twice, and the second call must leave the award from the
    // first one alone.
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    EXPECT_TRUE(history->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(history->get_award()->get_unique_id(), 104);
    EXPECT_FALSE(history->get_winner(0).person.is_linked());
    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    EXPECT_TRUE(history->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(history->get_winner(0).person.get()->get_unique_id(), 200);
    EXPECT_EQ(history->get_winner(1).person.get()->get_unique_id(), 207);
    EXPECT_EQ(history->get_winner(2).person.get(), nullptr) << "8 is beyond the table";
    // The third winner was read as 8 and is written as none. Linking replaces an index that has no
    // record, so saving afterwards does not bring the bad number back.
    EXPECT_EQ(written_bytes(*history), with_class_byte(BYTE_BUILDER()
                                                          .u32(4)
                                                          .u16(2005)
                                                          .u32(0)
                                                          .u32(7)
                                                          .u32(0xFFFFFFFF)
                                                          .u8(1)
                                                          .u8(2)
                                                          .u8(3)
                                                          .text("")
                                                          .text("")
                                                          .text("")
                                                          .identity(0, 88)
                                                          .bytes));
}

namespace {

// A database with three awards (ids 100-102) and three persons (200-202),
// and an award history of award 2 in 2003 whose first winner is person 1.
struct AWARD_HISTORY_WORLD {
    // Fills the tables before the history, because the history takes pointers to their records.
    // The second winner is left untouched, and the third gets a place but no person, so the
    // messages cover a full, an empty and a half-filled winner.
    AWARD_HISTORY_WORLD()
    {
        for (int32_t i = 0; i < 3; ++i) {
            append_with_id<AWARD>(database().get_award_table(), 100 + i);
            append_with_id<PERSON>(database().get_person_table(), 200 + i);
        }
        history.set_award(database().get_award_table()->get_record(2));
        history.year = 2003;
        history.get_winner(0).person.set(database().get_person_table()->get_record(1));
        history.get_winner(0).place = 1;
        history.get_winner(0).text = "winner";
        history.get_winner(2).place = 3;
    }
    DATABASE& database() { return fresh.database; }

    // Declared ahead of the history, so it is built first and destroyed last; the records the
    // history points to outlive it.
    DATABASE_WITH_TABLES fresh;
    PERSON_AWARD_HISTORY history;
};

} // namespace

// The layout depends on whether the database is a server. Here records are named by index alone,
// which works as long as both sides hold the same tables. In contrast to the file form, each
// winner is sent whole: person, kind, place and text, then the next.
TEST(PERSON_AWARD_HISTORY, message_form_names_award_and_winners_in_the_database_forms)
{
    AWARD_HISTORY_WORLD world;
    world.database().set_server(false);
    // A client database sends the award by index, type and its flag 0, and
    // each winner by index and kind 0.
    const BYTES expected = BYTE_BUILDER()
                               .u16(2).u8(0).u8(0) // award: index, type, sender's server flag
                               .u16(2003)
                               .u32(1).u8(0).u8(1).text("winner") // person 1, kind 0; place; text
                               .u32(0xFFFFFFFF).u8(0).u8(255).text("")
                               .u32(0xFFFFFFFF).u8(0).u8(3).text("")
                               .bytes;
    EXPECT_EQ(message_bytes(world.history), expected);

    PERSON_AWARD_HISTORY copy;
    // The copy is read with the same database in place, so equal indices must lead to the same
    // record pointers.
    ASSERT_TRUE(read_all_of(copy, expected));
    EXPECT_EQ(copy.get_award(), world.history.get_award());
    EXPECT_EQ(copy.year, 2003);
    EXPECT_EQ(copy.get_winner(0).person.get(), world.history.get_winner(0).person.get());
    EXPECT_EQ(copy.get_winner(0).place, 1);
    EXPECT_EQ(text_of(copy.get_winner(0).text), u"winner");
    EXPECT_EQ(copy.get_winner(1).person.get(), nullptr);
    EXPECT_EQ(copy.get_winner(2).place, 3);
    expect_every_message_truncation_fails<PERSON_AWARD_HISTORY>(expected);
}

TEST(PERSON_AWARD_HISTORY, a_server_sends_the_award_with_its_id_and_the_winners_in_full)
{
    AWARD_HISTORY_WORLD world;
    world.database().set_server(true);
    // A winner without a person has no id or names after the kind byte, which makes it five bytes
    // long even from a server.
    const BYTES winner_none = BYTE_BUILDER().u32(0xFFFFFFFF).u8(16).bytes; // kind 0 raised to 16
    // The flag after the award type is 1 and tells the reader that a 32-bit id follows; with 0, as
    // a client sends it, the year would come next. The person has kind 20 instead of 16 and brings
    // id 201, three texts and two bytes along before the place.
    const BYTES expected = BYTE_BUILDER()
                               .u16(2).u8(0).u8(1).u32(102) // award: index, type, flag 1, unique id
                               .u16(2003)
                               .u32(1).u8(20).u32(201) // person 1: kind 16 with its id
                               .text("").text("").text("") // no names
                               .u8(0) // no nick names
                               .u8(0) // the last byte
                               .u8(1).text("winner")
                               .append(winner_none).u8(255).text("")
                               .append(winner_none).u8(3).text("")
                               .bytes;
    EXPECT_EQ(message_bytes(world.history), expected);

    PERSON_AWARD_HISTORY copy;
    // The extra ids and names must be read past correctly for the following winners to be found,
    // and the records are still the ones in the database.
    ASSERT_TRUE(read_all_of(copy, expected));
    EXPECT_EQ(copy.get_award(), world.history.get_award());
    EXPECT_EQ(copy.get_winner(0).person.get(), world.history.get_winner(0).person.get());
}

// No database is created in this test. Award and winners are named by their position in its
// tables, so there is nothing to write them from, and the write must report that instead of
// sending a message with gaps.
TEST(PERSON_AWARD_HISTORY, message_form_fails_without_a_database)
{
    PERSON_AWARD_HISTORY history;
    BYTES_STREAM out;
    EXPECT_FALSE(history.write(out));
    BYTES_STREAM in(BYTE_BUILDER().u16(0xFFFF).u16(2003).bytes);
    EXPECT_FALSE(history.read(in));
}

// The two records live on the stack and outlast the list in the inner block. A list that deleted
// what it holds would free memory that was not allocated with new.
TEST(HISTORY_LISTS, hold_records_without_owning_them)
{
    PLAYING_HISTORY first;
    PLAYING_HISTORY second;
    {
        PLAYING_HISTORY_LIST list;
        // Adding returns the position of the new entry, counted from 0.
        EXPECT_EQ(list.add(&first), 0);
        EXPECT_EQ(list.add(&second), 1);
        EXPECT_EQ(list.get_capacity(), 2) << "grows by one";
    }
    first.year = 1; // still alive
    COMP_HISTORY_LIST comps;
    AWARD_HISTORY_LIST awards;
    EXPECT_EQ(comps.get_count(), 0);
    EXPECT_EQ(awards.get_count(), 0);
}
