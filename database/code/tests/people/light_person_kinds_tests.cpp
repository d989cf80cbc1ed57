/*
 * Checks the small person records against bytes built by hand: placeholder non-players, retired
 * persons and client persons. Most tests compose a body with BYTE_BUILDER, read it through
 * read_placed, write the object back through the written helper and compare byte for byte. Bodies
 * given to read_placed start behind the class byte; for the placeholder and the retired person, a
 * write puts that byte in front when asked. The client person tests are mainly about ownership:
 * names made from texts belong to the person, names found by index belong to the database tables.
 */
#include "database/code/records/people/light_person_kinds.h"

#include "database/code/database.h"
#include "database/code/records/people/person_names.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives the tests that run on the base fixture's database a suite name of their own.
class LIGHT_KINDS : public DATABASE_TABLES_TEST { };

// The PERSON part: u16 flags, u32 table index, u32 unique id.
BYTE_BUILDER& person_part(BYTE_BUILDER& bytes)
{
    // Ten bytes: 2 for the flags, 4 for table index 3 and 4 for the id. Tests below look for
    // 0x0102 and 0x00ABCDEF after a read, so a change here has to be carried over to them.
    return bytes.u16(0x0102).identity(3, 0x00ABCDEF);
}

template <typename KIND>
BYTES written(const KIND& person, bool with_class_byte, bool server)
{
    BYTES_STREAM stream;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so cannot
    // stand in a function that returns BYTES. After a failed write the caller still gets the bytes
    // written so far.
    EXPECT_TRUE(write_record(person, stream, with_class_byte ? CLASS_BYTE_USE::WRITTEN : CLASS_BYTE_USE::OMITTED, record_file(server)));
    return stream.bytes;
}

} // namespace

// [SECTION] The factory

TEST(LIGHT_PERSON_KINDS, the_factory_makes_retired_persons_and_placeholder_non_players)
{
    // The caller owns what the factory returns. Handing it to a unique_ptr at once means an ASSERT
    // that leaves the test early leaks nothing.
    std::unique_ptr<PERSON> retired(create_person(PERSON::CLASS_RETIRED_PERSON));
    ASSERT_NE(retired, nullptr);
    EXPECT_NE(retired->as_retired_person(), nullptr);
    EXPECT_TRUE(retired->is_retired());

    std::unique_ptr<PERSON> placeholder(create_person(PERSON::CLASS_VIRTUAL_NON_PLAYER));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_NE(placeholder->as_virtual_non_player(), nullptr);
    // Both casts must lead to the same object, so code that only knows non-players also accepts a
    // placeholder.
    EXPECT_EQ(placeholder->as_non_player(), placeholder->as_virtual_non_player());
}

// [SECTION] VIRTUAL_NON_PLAYER

TEST(VIRTUAL_NON_PLAYER, answers_three_for_each_formation_and_nothing_else)
{
    VIRTUAL_NON_PLAYER placeholder;
    // Asking through the base reference checks the answers a caller gets who knows only
    // NON_PLAYER.
    const NON_PLAYER& staff = placeholder;
    EXPECT_EQ(staff.get_preferred_formation(), 3);
    EXPECT_EQ(staff.get_second_preferred_formation(), 3);
    EXPECT_EQ(staff.get_defensive_formation(), 3);
    EXPECT_EQ(staff.get_attacking_formation(), 3);
    EXPECT_EQ(staff.get_current_ability(), 0);
    EXPECT_EQ(staff.get_potential_ability(), 0);
    EXPECT_EQ(staff.get_world_reputation(), 0);
    EXPECT_EQ(staff.get_attribute(3), 0);
    EXPECT_EQ(staff.get_coaching_tactical(), 0);
    EXPECT_EQ(staff.get_non_playing_data(), nullptr);
    EXPECT_TRUE(placeholder.is_virtual());
    EXPECT_TRUE(placeholder.is_non_player());
    EXPECT_FALSE(placeholder.is_player());
    EXPECT_EQ(placeholder.get_club_job(), 0);
    // 16 differs from the 0 read just before, so a setter that kept its value would show up in the
    // next check.
    placeholder.set_club_job(16);
    EXPECT_EQ(placeholder.get_club_job(), 0) << "stores nothing";
    STRING name;
    placeholder.get_full_name(name);
    EXPECT_EQ(text_of(name), u"Virtual non player");
}

// The same ten bytes serve for both files, since the record has no field that only one of them
// holds. A retired person differs in this.
TEST_F(LIGHT_KINDS, a_placeholder_non_player_is_its_class_byte_and_the_person_part_in_both_files)
{
    BYTE_BUILDER body;
    person_part(body);
    for (bool server : { true, false }) {
        SCOPED_TRACE(server ? "server" : "client");
        BYTES_STREAM stream(body.bytes);
        VIRTUAL_NON_PLAYER placeholder;
        ASSERT_TRUE(read_placed(placeholder, stream, RECORD_PARTS::WHOLE, &database, 0, -1, record_file(server)));
        // The cursor at the end proves that the read took every byte; one left over would put the
        // next record of a file out of step.
        EXPECT_EQ(stream.cursor, body.bytes.size());
        EXPECT_EQ(placeholder.get_flags(), 0x0102);
        EXPECT_EQ(placeholder.get_unique_id(), 0x00ABCDEF);

        BYTE_BUILDER expected;
        expected.u8(6);
        person_part(expected);
        EXPECT_EQ(written(placeholder, true, server), expected.bytes);
        // Omitting the class byte drops the person part as well, so the result is empty and not
        // the bare ten bytes.
        EXPECT_TRUE(written(placeholder, false, server).empty());

        // A new stream, because the first one is already at its end and could not show whether
        // this read took anything.
        BYTES_STREAM untouched(body.bytes);
        EXPECT_TRUE(read_placed(placeholder, untouched, RECORD_PARTS::OWN, &database, 0, -1, record_file(server)));
        EXPECT_EQ(untouched.cursor, 0u) << "without the bases nothing is read";
    }
    VIRTUAL_NON_PLAYER placeholder;
}

// [SECTION] RETIRED_PERSON

TEST_F(LIGHT_KINDS, a_retired_person_reads_and_writes_names_and_byte_only_in_the_server_file)
{
    BYTE_BUILDER server_body;
    // The record's own fields come first (two texts and a byte), and the person part follows them.
    server_body.text("Johan").text("Cruyff").u8(0x5A);
    person_part(server_body);
    BYTES_STREAM stream(server_body.bytes);
    RETIRED_PERSON retired;
    ASSERT_TRUE(read_placed(retired, stream, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::SERVER));
    EXPECT_EQ(stream.cursor, server_body.bytes.size());
    EXPECT_EQ(text_of(retired.retired_first_name), u"Johan");
    EXPECT_EQ(text_of(retired.retired_second_name), u"Cruyff");
    EXPECT_EQ(retired.retired_byte, 0x5A);
    EXPECT_EQ(retired.get_unique_id(), 0x00ABCDEF);

    BYTE_BUILDER server_form;
    server_form.u8(5).text("Johan").text("Cruyff").u8(0x5A);
    person_part(server_form);
    EXPECT_EQ(written(retired, true, true), server_form.bytes);

    // Written from the same object, which still holds both names and the byte: the file kind alone
    // decides that they are left out. What remains is 1 + 10 = 11 bytes.
    BYTE_BUILDER client_form;
    client_form.u8(5);
    person_part(client_form);
    EXPECT_EQ(written(retired, true, false), client_form.bytes);

    BYTE_BUILDER client_body;
    person_part(client_body);
    BYTES_STREAM client_stream(client_body.bytes);
    // A fresh object, since in one that was already filled the check for an empty name could not
    // tell a skipped field from a kept one.
    RETIRED_PERSON from_client;
    ASSERT_TRUE(read_placed(from_client, client_stream, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::MAIN));
    EXPECT_EQ(client_stream.cursor, client_body.bytes.size());
    EXPECT_TRUE(from_client.retired_first_name.is_empty());
}

TEST_F(LIGHT_KINDS, every_truncation_of_a_retired_person_fails)
{
    BYTE_BUILDER body;
    body.text("Jo").text("C").u8(1);
    person_part(body);
    // Each attempt reads into its own RETIRED_PERSON, so nothing left by one prefix can help the
    // next.
    expect_every_prefix_refused(body.bytes, [&](BYTES_STREAM& stream) {
        RETIRED_PERSON retired;
        return read_placed(retired, stream, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::SERVER);
    });
    RETIRED_PERSON retired;
    retired.retired_first_name = "Jo";
    // Measured with the class byte and for the server file, exactly as the lambda below writes.
    // With other choices the size would not be the room that write needs.
    const BYTES whole = written(retired, true, true);
    expect_every_short_room_refused(whole.size(), [&](BYTES_STREAM& stream) {
        return write_record(retired, stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER);
    });
}

TEST(RETIRED_PERSON, fills_a_given_name_record_and_names_itself_a_retired_player)
{
    RETIRED_PERSON retired;
    retired.retired_first_name = "Marco";
    retired.retired_second_name = "van Basten";
    // A retired person keeps its names as plain texts, not as name records. Without a record to
    // fill there is nothing to return, and get_first_name gives null even though the text is set.
    EXPECT_EQ(retired.fill_first_name(nullptr), nullptr);
    EXPECT_EQ(retired.get_first_name(), nullptr);
    PERSON_NAME record;
    EXPECT_EQ(retired.fill_first_name(&record), &record);
    EXPECT_EQ(text_of(record.get_name()), u"Marco");
    // The same record is filled again, so the second name must replace "Marco" and not be added to
    // it.
    EXPECT_EQ(retired.fill_second_name(&record), &record);
    EXPECT_EQ(text_of(record.get_name()), u"van Basten");
    STRING name;
    retired.get_full_name(name);
    // The full name is a fixed text and does not use the two stored names.
    EXPECT_EQ(text_of(name), u"Retired player");
    TYPED_VALUE value;
    EXPECT_FALSE(retired.get_property(four_char_code("pnam"), value));
}

// [SECTION] CLIENT_PERSON

TEST_F(LIGHT_KINDS, a_client_person_from_texts_owns_its_names_and_takes_the_nick_names)
{
    NICK_NAME_ARRAY nicks;
    nicks.set(4, "Il Divin Codino");
    // The constructor takes the nick names out of the array it is pointed to, so a caller must not
    // count on them afterwards.
    CLIENT_PERSON person(0, "Roberto", "", "Baggio", &nicks);
    EXPECT_TRUE(person.owns_names());
    ASSERT_NE(person.get_first_name(), nullptr);
    EXPECT_EQ(text_of(person.get_first_name()->get_name()), u"Roberto");
    EXPECT_EQ(person.get_second_name(), nullptr) << "an empty text gives no name";
    ASSERT_NE(person.get_common_name(), nullptr);
    EXPECT_EQ(nicks.get_count(), 0) << "the nick names were moved";
    EXPECT_TRUE(person.has_nick_name(4));
    EXPECT_EQ(person.as_client_person(), &person);

    // Again: the names of the first call are deleted (the sanitizers see a
    // leak or a double free otherwise).
    person.set_names_from_text("Dino", "Zoff", "", nullptr);
    EXPECT_EQ(text_of(person.get_second_name()->get_name()), u"Zoff");
    // Each call replaces all three names: the empty third text removes "Baggio" and does not leave
    // it standing.
    EXPECT_EQ(person.get_common_name(), nullptr);
    EXPECT_FALSE(person.has_nick_names()) << "the old nick names go";
}

TEST_F(LIGHT_KINDS, a_client_person_by_index_takes_table_names_and_never_deletes_them)
{
    PERSON_FIRST_NAME* first = append_new<PERSON_FIRST_NAME>(
        database.get_first_name_table(), STRING("Gigi"), 0, nullptr);
    PERSON_COMMON_NAME* common = append_new<PERSON_COMMON_NAME>(
        database.get_common_name_table(), STRING("Buffon"), 0, nullptr);
    {
        // After the leading 0 come the indexes of the first, second and common name. The common
        // name table holds one record, at index 0, so index 1 misses it and gives null just as -1
        // does.
        CLIENT_PERSON person(0, 0, -1, 1);
        EXPECT_FALSE(person.owns_names());
        EXPECT_EQ(person.get_first_name(), first);
        EXPECT_EQ(person.get_second_name(), nullptr);
        EXPECT_EQ(person.get_common_name(), nullptr) << "one past the table's end";
        // Turns the choice around: the first name is dropped and the common name is now found, so
        // old pointers do not survive the call.
        person.set_names_by_index(-1, -1, 0);
        EXPECT_EQ(person.get_first_name(), nullptr);
        EXPECT_EQ(person.get_common_name(), common);
    }
    // The person's destructor has run by now. Had it deleted the table's record, the text read
    // through this pointer would be freed memory.
    EXPECT_EQ(database.get_first_name_table()->get_record(0), first);
    EXPECT_EQ(text_of(first->get_name()), u"Gigi") << "still alive after the client person went";
}

TEST(CLIENT_PERSON, has_no_stream_body_of_its_own)
{
    CLIENT_PERSON person(0, "A", "B", "C", nullptr);
    person.set_flags(0x0304);
    BYTES_STREAM stream;
    ASSERT_TRUE(write_record(person, stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
    BYTE_BUILDER expected;
    // A person that was never placed has all bits set in both index and id. No class byte stands
    // in front although one was asked for, and none of the three names is stored.
    expected.u16(0x0304).identity(0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_EQ(stream.bytes, expected.bytes);
    // Linking succeeds although the linker gets a null pointer, so a client person needs nothing
    // from it.
    EXPECT_TRUE(person.link_references(RECORD_LINKER(nullptr, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
}
