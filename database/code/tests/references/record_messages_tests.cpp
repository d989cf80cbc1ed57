/*
 * Checks the messages that carry records between programs, the requests for them, and two other
 * parts of the database: date-bound changes to nations and lists of name-change ids. A record
 * message is a run of code bytes, some followed by an index and an id, with 255 as the end mark.
 * Reading takes one record after another and stops at the end mark, at a failure or when there is
 * no record yet. Tests that call handle_message() choose the sender's machine number, because
 * records from a peer are only looked up while those from this program may be filed.
 */
#include "database/code/references/record_messages.h"

#include "database/code/database.h"
#include "database/code/records/world/continent.h"
#include "database/code/references/database_record_reference.h"
#include "database/code/database_table.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/record_types.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "tqos/system/process_message.h"
#include "tqos/text/date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace {

// Stands for another program. It must differ from NETWORK_ADDRESS::THIS_PROGRAM, because the
// source's machine number decides how a message is treated.
constexpr uint16_t PEER_CONNECTION = 3;

BYTES bytes_of(const TQOS_MSG& message)
{
    return BYTES(message.get_bytes(), message.get_bytes() + message.length());
}

// A message to the database process from this program or from a peer,
// holding the bytes, ready to be read.
TQOS_MSG message_from(uint16_t machine, uint32_t code, const BYTES& bytes)
{
    TQOS_MSG message(code, NETWORK_ADDRESS(DATABASE::PROCESS_ID, machine),
        NETWORK_ADDRESS(DATABASE::PROCESS_ID, NETWORK_ADDRESS::THIS_PROGRAM));
    for (uint8_t byte : bytes)
        EXPECT_TRUE(message.write_byte(byte));
    // Writing leaves the position at the end, so without this the handler would not start at the
    // first byte.
    message.rewind();
    return message;
}

class RECORD_MESSAGES : public ::testing::Test {
protected:
    void SetUp() override { database.create_tables(); }

    DATABASE_TABLE_BASE& clubs() { return *database.get_club_table(); }
    // A club's index is its place in the order of these calls, starting at 0. The byte sequences
    // in the tests count on that.
    TEST_RECORD* add_club(int32_t id)
    {
        TEST_RECORD* record = make_record(id);
        record->record_type = RECORD_TYPE_CLUB;
        clubs().append_record(record);
        return record;
    }
    TEST_RECORD* add_city(int32_t id)
    {
        TEST_RECORD* record = make_record(id);
        record->record_type = RECORD_TYPE_CITY;
        database.get_city_table()->append_record(record);
        return record;
    }

    DATABASE database;
    REPORT_CAPTURE reports;
};

} // namespace

// [SECTION] Writing

TEST_F(RECORD_MESSAGES, a_record_message_names_each_record_once_in_address_order_and_ends_with_255)
{
    TEST_RECORD* first = add_club(100);
    TEST_RECORD* second = add_club(200);
    // second goes in twice, and before first, so the bytes show that a repeat is dropped and that
    // the order of adding does not matter.
    RECORD_MESSAGE_LIST list;
    list.add(second);
    list.add(first);
    list.add(second);
    list.add(nullptr);
    TQOS_MSG message;
    ASSERT_TRUE(build_record_message(database, PEER_CONNECTION, list, message));

    // Either record may have the lower address, so the expected bytes are put together at run
    // time. Each club takes 1 + 4 + 4 = 9 bytes, which makes 19 with the end mark.
    const TEST_RECORD* low = std::min(first, second);
    const TEST_RECORD* high = std::max(first, second);
    const BYTES expected = BYTE_BUILDER()
                               .u8(3).u32(uint32_t(low->get_table_index())).u32(uint32_t(low->get_unique_id()))
                               .u8(3).u32(uint32_t(high->get_table_index())).u32(uint32_t(high->get_unique_id()))
                               .u8(255)
                               .bytes;
    EXPECT_EQ(bytes_of(message), expected);
    EXPECT_EQ(message.get_code(), DATABASE::CODE_RECORDS);
    EXPECT_EQ(message.get_source().get_machine(), NETWORK_ADDRESS::THIS_PROGRAM);
    EXPECT_EQ(message.get_source().get_process(), uint32_t(DATABASE::PROCESS_ID));
    EXPECT_EQ(message.get_destination().get_machine(), PEER_CONNECTION);
    EXPECT_EQ(message.get_destination().get_process(), uint32_t(DATABASE::PROCESS_ID));
}

// A type such as city goes out as its code byte alone, so the receiver learns the type but not
// which record. A type that cannot be packed answers false, yet bytes already written stay in the
// stream, such as 43 and 0 for a fixture. A caller must therefore discard the output after a
// failure.
TEST_F(RECORD_MESSAGES, records_found_by_their_code_alone_carry_nothing_and_others_cannot_be_packed)
{
    struct CASE {
        int32_t type;
        bool packed;
        BYTES expected;
    };
    const CASE cases[] = {
        { RECORD_TYPE_CITY, true, { 2 } },
        { RECORD_TYPE_NATION, true, { 9 } },
        { RECORD_TYPE_FIRST_NAME, true, { 15 } },
        { RECORD_TYPE_APPLICATION, true, { 45 } },
        { RECORD_TYPE_FIXTURE, false, { 43, 0 } },
        { RECORD_TYPE_PLAYING_DATA, false, { 11 } },
        { RECORD_TYPE_STADIUM_CHANGE, false, { 22 } },
    };
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.type);
        TEST_RECORD record(1);
        record.record_type = one.type;
        BYTES_STREAM stream;
        EXPECT_EQ(pack_record_reference(database, &record, stream), one.packed);
        EXPECT_EQ(stream.bytes, one.expected);
    }
    BYTES_STREAM end;
    EXPECT_TRUE(pack_record_reference(database, nullptr, end));
    EXPECT_EQ(end.bytes, BYTES { 255 });
}

TEST_F(RECORD_MESSAGES, a_list_with_a_record_that_cannot_be_packed_sends_nothing)
{
    TEST_RECORD fixture(5);
    fixture.record_type = RECORD_TYPE_FIXTURE;
    RECORD_MESSAGE_LIST list;
    // A good club is in the list too, to show that one bad record fails the whole message.
    list.add(add_club(1));
    list.add(&fixture);
    TQOS_MSG message;
    EXPECT_FALSE(build_record_message(database, PEER_CONNECTION, list, message));
    // The same list answers true below when addressed to this program, so the destination is
    // checked before a packing failure can count.
    EXPECT_FALSE(send_records(database, PEER_CONNECTION, list));

    // To this program itself, or with nothing to send, nothing goes out.
    EXPECT_TRUE(send_records(database, NETWORK_ADDRESS::THIS_PROGRAM, list));
    RECORD_MESSAGE_LIST empty;
    EXPECT_TRUE(send_records(database, PEER_CONNECTION, empty));
}

// [SECTION] Reading

TEST_F(RECORD_MESSAGES, receiving_reads_record_after_record_and_stops_where_the_stream_says)
{
    // The result tells whether reading may go on, not whether a record was found: a city's code
    // answers true and leaves out as it was, while 255 answers false.
    add_club(10);
    add_club(20);
    add_city(1);
    struct CASE {
        const char* name;
        BYTES bytes;
        bool result;
        int32_t found_id;
        size_t read;
    };
    // A club takes 9 bytes; cut after two bytes of its id, it stops at 7. A club that fails sets
    // out to null, whereas an unknown code or a fixture leaves the earlier record, club 10, in
    // place.
    const CASE cases[] = {
        { "club", BYTE_BUILDER().u8(3).u32(1).u32(20).bytes, true, 20, 9 },
        { "city keeps the record", BYTE_BUILDER().u8(2).bytes, true, 10, 1 },
        { "end", BYTE_BUILDER().u8(255).bytes, false, 10, 1 },
        { "code 46", BYTE_BUILDER().u8(46).bytes, false, 10, 1 },
        { "code 4", BYTE_BUILDER().u8(4).bytes, false, 10, 1 },
        { "fixture", BYTE_BUILDER().u8(43).u8(0).bytes, false, 10, 2 },
        { "club cut", BYTE_BUILDER().u8(3).u32(1).u16(20).bytes, false, -99, 7 },
        { "club of an id no record has", BYTE_BUILDER().u8(3).u32(1).u32(999).bytes, false, -99, 9 },
        { "nothing", BYTES(), false, 10, 0 },
    };
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.name);
        BYTES_STREAM stream(one.bytes);
        DATABASE_RECORD* out = clubs().get_record(0);
        EXPECT_EQ(receive_records(database, out, stream), one.result);
        EXPECT_EQ(out ? out->get_unique_id() : -99, one.found_id);
        EXPECT_EQ(stream.cursor, one.read);
    }
}

TEST_F(RECORD_MESSAGES, a_client_files_what_its_own_processes_send_and_only_finds_what_a_peer_sends)
{
    // Nine clubs put id 80 at index 7 and id 90 at index 8, away from the sender's indexes 3 and 2
    // used below.
    for (int32_t id = 10; id <= 90; id += 10)
        add_club(id);
    database.set_server(false);
    // Club 90 at the sender's index 2, a city passed over, club 80 at 3.
    const BYTES records = BYTE_BUILDER().u8(3).u32(2).u32(90).u8(2).u8(3).u32(3).u32(80).u8(255).bytes;

    TQOS_MSG from_peer = message_from(PEER_CONNECTION, DATABASE::CODE_RECORDS, records);
    database.handle_message(from_peer, 0);
    EXPECT_EQ(clubs().get_peer_count(), 0) << "a peer files nothing";
    // The flag must be down again once the message is handled; left up, it would keep this
    // program's next message from filing its records.
    EXPECT_FALSE(database.is_reading_peer_input());

    TQOS_MSG from_here = message_from(NETWORK_ADDRESS::THIS_PROGRAM, DATABASE::CODE_RECORDS, records);
    database.handle_message(from_here, 0);
    // The highest index filed is 3, so the array has four entries, 0 to 3. The city between the
    // clubs did not end the reading, because club 90 was still held from the step before.
    ASSERT_EQ(clubs().get_peer_count(), 4);
    EXPECT_EQ(clubs().get_peer_record(2)->get_unique_id(), 90);
    EXPECT_EQ(clubs().get_peer_record(3)->get_unique_id(), 80);
    // Emptied so that the next count shows only what the message beginning with a city does.
    clubs().clear_peer_records();

    // A message that begins with a city ends at once: no record yet.
    const BYTES city_first = BYTE_BUILDER().u8(2).u8(3).u32(2).u32(90).u8(255).bytes;
    TQOS_MSG city_message = message_from(NETWORK_ADDRESS::THIS_PROGRAM, DATABASE::CODE_RECORDS, city_first);
    database.handle_message(city_message, 0);
    EXPECT_EQ(clubs().get_peer_count(), 0);
    EXPECT_TRUE(reports.boxes.empty());
}

// The two entries are bad in different ways, so the reason kept tells which one was reached. An
// unknown id gives the team text; index 7 in a table of two would give the record index text.
TEST_F(RECORD_MESSAGES, a_hostile_peer_message_raises_no_box_and_leaves_its_reason)
{
    add_club(10);
    add_club(20);
    database.set_server(false);
    // Club 999 at index 0: no record has that id. Then a club at an index
    // the table lacks, which the reading never reaches.
    const BYTES records = BYTE_BUILDER().u8(3).u32(0).u32(999).u8(3).u32(7).u32(20).u8(255).bytes;

    for (int i = 0; i < 3; ++i) {
        TQOS_MSG from_peer = message_from(PEER_CONNECTION, DATABASE::CODE_RECORDS, records);
        database.handle_message(from_peer, 0);
    }
    EXPECT_TRUE(reports.boxes.empty()) << "a peer cannot raise boxes";
    EXPECT_STREQ(database.get_last_peer_error(), "Unrecognised team in unpack routine");
    EXPECT_FALSE(database.is_reading_peer_input());
    EXPECT_EQ(clubs().get_peer_count(), 0);

    // The same bytes from this program raise a box, so the silence above is due to the sender
    // alone.
    TQOS_MSG from_here = message_from(NETWORK_ADDRESS::THIS_PROGRAM, DATABASE::CODE_RECORDS, records);
    database.handle_message(from_here, 0);
    EXPECT_EQ(reports.count_of(u"Unrecognised team in unpack routine"), 1u) << "this program's own message warns";
}

// [SECTION] Requests

TEST_F(RECORD_MESSAGES, a_request_collects_the_records_it_names_that_are_held)
{
    TEST_RECORD* club = add_club(10);
    add_club(20);
    // A request is a run of packed references of four bytes each, plus a content where bit 23 is
    // set. One that finds nothing is passed over, so club 1 is still collected after three misses.
    BYTE_BUILDER request;
    request.u32(0x03000000);  // club 0
    request.u32(0x03000009);  // no club 9
    request.u32(0x0F000000);  // first names never travel this way
    request.u32(0x2E000000);  // type 46
    request.u32(0x03000001);  // club 1
    TQOS_MSG message = message_from(PEER_CONNECTION, DATABASE::CODE_REQUEST_RECORDS, request.bytes);
    RECORD_MESSAGE_LIST found;
    collect_requested_records(database, message, found);
    ASSERT_EQ(found.get_count(), 2);
    EXPECT_EQ(found.get(0), club);
    EXPECT_EQ(found.get(1)->get_unique_id(), 20);

    // The answer has the record message form: code 3, index 0, id 10, end mark. The null in the
    // list adds no second 255.
    RECORD_MESSAGE_LIST one;
    one.add(club);
    one.add(nullptr);
    TQOS_MSG answer;
    ASSERT_TRUE(build_record_message(database, PEER_CONNECTION, one, answer));
    EXPECT_EQ(bytes_of(answer), BYTE_BUILDER().u8(3).u32(0).u32(10).u8(255).bytes);
}

// A none type or none index ends the request, unlike a reference that merely finds nothing; club 0
// follows in those cases and must not be collected. 0x03800001 names club 1 but announces a
// content, and as none follows, the club is not taken. A cut word keeps what was collected before
// it.
TEST_F(RECORD_MESSAGES, a_request_stops_at_a_none_reference_or_a_cut_one)
{
    add_club(10);
    add_club(20);
    struct CASE {
        const char* name;
        BYTES bytes;
        int32_t count;
    };
    const CASE cases[] = {
        { "none ends", BYTE_BUILDER().u32(0xFF7FFFFF).u32(0x03000000).bytes, 0 },
        { "type 255 ends", BYTE_BUILDER().u32(0xFF000000).u32(0x03000000).bytes, 0 },
        { "index none ends", BYTE_BUILDER().u32(0x037FFFFF).u32(0x03000000).bytes, 0 },
        { "cut", BYTE_BUILDER().u32(0x03000000).u16(1).bytes, 1 },
        { "content announced, missing", BYTE_BUILDER().u32(0x03800001).bytes, 0 },
        { "empty", BYTES(), 0 },
    };
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.name);
        TQOS_MSG message = message_from(PEER_CONNECTION, DATABASE::CODE_REQUEST_RECORDS, one.bytes);
        RECORD_MESSAGE_LIST found;
        collect_requested_records(database, message, found);
        EXPECT_EQ(found.get_count(), one.count);
    }
    // Handled whole, a request from this program is answered by nothing.
    TQOS_MSG local = message_from(NETWORK_ADDRESS::THIS_PROGRAM, DATABASE::CODE_REQUEST_RECORDS,
        BYTE_BUILDER().u32(0x03000000).bytes);
    database.handle_message(local, 0);
}

// [SECTION] Date fixes

namespace {

// Twelve nations start with membership 1 on continent 3. Ten are expected to gain membership 2,
// nation 700 is checked to stay at 1, and 1435 is the one whose continent moves.
class DATE_FIXES : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.create_tables();
        for (int32_t id : { 2, 3 })
            append_with_id<CONTINENT>(database.get_continent_table(), id);
        // The continents must be in their table by now, since each nation looks up continent 3
        // here.
        for (int32_t id : { 700, 762, 763, 766, 773, 777, 779, 782, 787, 794, 795, 1435 }) {
            NATION* nation = new NATION;
            nation->set_unique_id(id);
            nation->set_group_membership(1);
            nation->set_continent(database.get_continent_table()->find(3));
            database.get_nation_table()->append_record(nation);
        }
    }

    NATION* nation(int32_t id) { return database.get_nation_table()->find(id); }
    int32_t nations_in_full_membership()
    {
        int32_t count = 0;
        for (int32_t i = 0; i < database.get_nation_table()->get_count(); ++i)
            count += database.get_nation_table()->get(i)->get_group_membership() == 2;
        return count;
    }
    void send_date_fixes(uint16_t machine)
    {
        // The message has no bytes. Its code asks for the fixes; the database's date and server
        // flag and the sender's machine decide what changes.
        TQOS_MSG message = message_from(machine, DATABASE::CODE_DATE_FIXES, BYTES());
        database.handle_message(message, 0);
    }

    DATABASE database;
};

} // namespace

TEST_F(DATE_FIXES, the_first_of_april_2004_gives_ten_nations_full_membership_on_a_server_only)
{
    // Months and days of the year both count from 0, so month 3 is April and its first day is 31 +
    // 29 + 31 = 91.
    ASSERT_EQ(TQ_SHORT_DATE(1, 3, 2004, 0).get_day_of_year(), 91) << "1 April of a leap year";
    struct CASE {
        const char* name;
        TQ_DATE date;
        bool server;
        uint16_t machine;
        int32_t full;
    };
    // Each later case changes one condition of the first, and that is enough to stop the
    // memberships. The time of day counts too: 5 instead of 0 on the right date does nothing.
    const CASE cases[] = {
        { "server", TQ_DATE(91, 2004, 0), true, NETWORK_ADDRESS::THIS_PROGRAM, 10 },
        { "client", TQ_DATE(91, 2004, 0), false, NETWORK_ADDRESS::THIS_PROGRAM, 0 },
        { "time of day", TQ_DATE(91, 2004, 5), true, NETWORK_ADDRESS::THIS_PROGRAM, 0 },
        { "next day", TQ_DATE(92, 2004, 0), true, NETWORK_ADDRESS::THIS_PROGRAM, 0 },
        { "asked by a peer", TQ_DATE(91, 2004, 0), true, PEER_CONNECTION, 0 },
    };
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.name);
        // The server case raises ten nations to 2, so memberships go back to 1 before each case.
        for (int32_t i = 0; i < database.get_nation_table()->get_count(); ++i)
            database.get_nation_table()->get(i)->set_group_membership(1);
        database.set_current_date(one.date);
        database.set_server(one.server);
        send_date_fixes(one.machine);
        EXPECT_EQ(nations_in_full_membership(), one.full);
        EXPECT_EQ(nation(700)->get_group_membership(), 1);
        EXPECT_EQ(nation(1435)->get_continent()->get_unique_id(), 3);
    }
}

// Day 0 is 1 January. Neither a time of day of 7 nor being a client holds this change back, unlike
// the memberships of 2004; a request from a peer still does.
TEST_F(DATE_FIXES, new_year_2006_moves_nation_1435_to_continent_2_when_this_program_asks)
{
    database.set_server(false);
    database.set_current_date(TQ_DATE(0, 2006, 7));
    send_date_fixes(PEER_CONNECTION);
    EXPECT_EQ(nation(1435)->get_continent()->get_unique_id(), 3) << "a peer changes nothing";
    send_date_fixes(NETWORK_ADDRESS::THIS_PROGRAM);
    EXPECT_EQ(nation(1435)->get_continent()->get_unique_id(), 2);
    EXPECT_EQ(nation(762)->get_continent()->get_unique_id(), 3);
    EXPECT_EQ(nations_in_full_membership(), 0);
}

// Needs a suite of its own: GoogleTest allows one fixture class per suite, and DATE_FIXES would
// create the records that must be absent here.
TEST(DATE_FIXES_WITHOUT_RECORDS, missing_nations_and_continents_change_nothing)
{
    DATABASE database;
    database.create_tables();
    NATION* moved = append_with_id<NATION>(database.get_nation_table(), 1435);
    database.set_current_date(TQ_DATE(0, 2006, 0));
    TQOS_MSG message = message_from(NETWORK_ADDRESS::THIS_PROGRAM, DATABASE::CODE_DATE_FIXES, BYTES());
    database.handle_message(message, 0);
    EXPECT_EQ(moved->get_continent(), nullptr) << "no continent 2: the nation is left without one";

    // Here even create_tables() has not been called. Nothing is compared; the handler just has to
    // return.
    DATABASE bare;
    TQOS_MSG again = message_from(NETWORK_ADDRESS::THIS_PROGRAM, DATABASE::CODE_DATE_FIXES, BYTES());
    bare.handle_message(again, 0);
}

// [SECTION] Name-change id lists

TEST(NAME_CHANGE_IDS, each_test_looks_in_the_list_of_its_own_kind)
{
    DATABASE database;
    // No record type is set, so the list looked in depends on the function called and not on the
    // record.
    TEST_RECORD record(8);
    using TEST = bool (DATABASE::*)(const DATABASE_RECORD*) const;
    // GoogleTest's TEST is a function-like macro, expanded only before an opening parenthesis, so
    // the type name TEST is left alone.
    struct CASE {
        DATABASE::NAME_CHANGE_KIND kind;
        TEST test;
    };
    const CASE cases[] = {
        { DATABASE::CLUB_NAMES, &DATABASE::id_list_lacks_club },
        { DATABASE::NATION_NAMES, &DATABASE::id_list_lacks_nation },
        { DATABASE::COMP_NAMES, &DATABASE::id_list_lacks_comp },
        { DATABASE::STADIUM_NAMES, &DATABASE::id_list_lacks_stadium },
        { DATABASE::AWARD_NAMES, &DATABASE::id_list_lacks_award },
        { DATABASE::CITY_NAMES, &DATABASE::id_list_lacks_city },
    };
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.kind);
        EXPECT_TRUE((database.*one.test)(&record)) << "empty lists lack every record";
        EXPECT_FALSE((database.*one.test)(nullptr)) << "no record is never lacked";
    }
    for (const CASE& named : cases) {
        // Ids left from an earlier round would make other kinds answer false as well. Of the 36
        // pairs of list and test, just the six that match may find id 8.
        database.clear_id_lists();
        database.add_name_change_id(DATABASE::NAME_CHANGE_KIND(named.kind), 3);
        database.add_name_change_id(named.kind, 8);
        for (const CASE& one : cases) {
            SCOPED_TRACE(testing::Message() << "named in " << named.kind << ", tested as " << one.kind);
            EXPECT_EQ((database.*one.test)(&record), one.kind != named.kind);
        }
    }
}

TEST(NAME_CHANGE_IDS, sorting_keeps_repeats_and_orders_by_signed_value)
{
    DATABASE database;
    // Refers to the database's own list, so it follows the adding, sorting and clearing below.
    STEP_ARRAY<int32_t, int16_t, 50>& clubs = database.get_name_change_ids(DATABASE::CLUB_NAMES);
    for (int32_t id : { 7, -1, 3, 7 })
        database.add_name_change_id(DATABASE::CLUB_NAMES, id);
    database.add_name_change_id(DATABASE::CITY_NAMES, 5);
    // Signed order gives -1, 3, 7, 7. Compared as unsigned, -1 would be the largest value and come
    // last.
    database.sort_id_lists();
    ASSERT_EQ(clubs.get_count(), 4);
    EXPECT_EQ(clubs.get(0), -1);
    EXPECT_EQ(clubs.get(1), 3);
    EXPECT_EQ(clubs.get(2), 7);
    EXPECT_EQ(clubs.get(3), 7);
    EXPECT_EQ(database.get_name_change_ids(DATABASE::CITY_NAMES).get(0), 5);
    TEST_RECORD seven(7);
    EXPECT_FALSE(database.id_list_lacks_club(&seven));

    database.clear_id_lists();
    EXPECT_EQ(clubs.get_count(), 0);
    EXPECT_TRUE(database.id_list_lacks_club(&seven));
}
