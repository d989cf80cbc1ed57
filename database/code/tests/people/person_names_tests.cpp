/*
 * Checks the name records of persons, the stored list of person references and the text made from
 * a person's names. Name records are compared with hand-built bytes: read_placed fills a record
 * and puts it in a table, link_references turns the stored nation index into a pointer, and
 * write_record turns it back. Person lists are runs of 4-byte references closed by an end marker,
 * and reading filters out those that name no person. The last group calls person_name_text with
 * different formats and combinations of names, using a preset text to detect calls that write
 * nothing.
 */
#include "database/code/records/people/person_names.h"

#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/tests/database_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A database with its tables, the process-wide one while it lives.
class PERSON_NAMES : public ::testing::Test {
protected:
    // The name and nation tables must exist before a record can be placed or a nation linked.
    void SetUp() override { database.create_tables(); }

    // A nation at a place of the nation table.
    NATION* add_nation(int32_t unique_id, int32_t position)
    {
        // The place can be chosen freely, even beyond the current end: one test puts its only
        // nation at place 2. This lets a test decide which index the bytes must contain.
        NATION* nation = new NATION;
        nation->set_unique_id(unique_id);
        database.get_nation_table()->put_record_at(nation, position, true);
        return nation;
    }

    DATABASE database;
};

// The body of the first name "Ana" after its class byte: use count, nation
// index, table index 3 and unique id 0x01020304.
BYTES ana_body(uint8_t use_low, uint8_t use_high, uint32_t nation_index)
{
    // The body is 26 bytes long, with the low byte of each number first. The length of 3 does not
    // count the closing 0 unit, so a reader has to take four units, 8 bytes, for the text.
    return {
        0x03, 0x00, 0x00, 0x00, // name: 3 units
        'A', 0x00, 'n', 0x00, 'a', 0x00, 0x00, 0x00, // the units and the 0 unit
        use_low, use_high, // use count
        uint8_t(nation_index), uint8_t(nation_index >> 8), uint8_t(nation_index >> 16),
        uint8_t(nation_index >> 24), // nation index
        0x03, 0x00, 0x00, 0x00, // table index
        0x04, 0x03, 0x02, 0x01, // unique id
    };
}

BYTES with_class_byte(uint8_t class_byte, BYTES body)
{
    body.insert(body.begin(), class_byte);
    return body;
}

} // namespace

// [SECTION] The name record

TEST(PERSON_NAME, kinds_answer_their_codes_and_class_bytes)
{
    const PERSON_NAME base;
    const PERSON_FIRST_NAME first;
    const PERSON_SECOND_NAME second;
    const PERSON_COMMON_NAME common;
    // Two separate codes identify a kind: the record type (15 to 17) and the class byte written to
    // files (13 to 15). A plain PERSON_NAME has neither, and answers -1 and 0.
    EXPECT_EQ(base.get_record_type(), -1);
    EXPECT_EQ(base.get_class_byte(), 0);
    EXPECT_EQ(first.get_record_type(), 15);
    EXPECT_EQ(first.get_class_byte(), 13);
    EXPECT_EQ(second.get_record_type(), 16);
    EXPECT_EQ(second.get_class_byte(), 14);
    EXPECT_EQ(common.get_record_type(), 17);
    EXPECT_EQ(common.get_class_byte(), 15);
    EXPECT_EQ(base.get_use_count(), 0);
    EXPECT_EQ(text_of(base.get_name()), u"");
    EXPECT_EQ(base.get_nation(), nullptr);
}

TEST(PERSON_NAME, fixed_flag_above_zero_makes_a_fixed_use_count)
{
    // A fixed name holds the highest 16-bit count, 0xFFFF. The size of the flag does not matter,
    // only that it is above zero; 0 and -1 both start the count at 0.
    EXPECT_EQ(PERSON_NAME("a", 1, nullptr).get_use_count(), 0xFFFF);
    EXPECT_EQ(PERSON_NAME("a", 7, nullptr).get_use_count(), 0xFFFF);
    EXPECT_EQ(PERSON_NAME("a", 0, nullptr).get_use_count(), 0);
    EXPECT_EQ(PERSON_NAME("a", -1, nullptr).get_use_count(), 0);
}

TEST(PERSON_NAME, family_name_first_nations_are_named_by_unique_id)
{
    for (int32_t id : { 110, 111, 124, 135, 145 })
        EXPECT_TRUE(PERSON_NAME::is_family_name_first_nation(id)) << id;
    // These ids lie right beside the accepted ones, such as 109 and 112 around 110 and 111, so a
    // check that used a range would fail.
    for (int32_t id : { -1, 0, 109, 112, 125, 146 })
        EXPECT_FALSE(PERSON_NAME::is_family_name_first_nation(id)) << id;
}

TEST(PERSON_NAME, writes_its_class_byte_whatever_the_caller_asks)
{
    struct CASE {
        std::unique_ptr<PERSON_NAME> name;
        uint8_t class_byte;
    };
    CASE cases[3];
    cases[0] = { std::make_unique<PERSON_FIRST_NAME>("Ana", 1, nullptr), 13 };
    cases[1] = { std::make_unique<PERSON_SECOND_NAME>("Ana", 1, nullptr), 14 };
    cases[2] = { std::make_unique<PERSON_COMMON_NAME>("Ana", 1, nullptr), 15 };
    for (CASE& c : cases) {
        // Index and id are set to the values fixed in ana_body. The use count of 0xFFFF comes from
        // the fixed flag 1, and the null nation is written as 0xFFFFFFFF.
        c.name->set_table_index(3);
        c.name->set_unique_id(0x01020304);
        for (bool class_byte_asked : { false, true }) {
            SCOPED_TRACE(testing::Message() << int(c.class_byte) << ' ' << with_class_byte);
            BYTES_STREAM stream;
            // Both settings must give the same 27 bytes. Whoever reads a name back therefore has
            // to step over one leading byte, even after asking for it to be omitted.
            ASSERT_TRUE(write_record(*c.name, stream, class_byte_asked ? CLASS_BYTE_USE::WRITTEN : CLASS_BYTE_USE::OMITTED, RECORD_FILE::SERVER));
            EXPECT_EQ(stream.bytes, with_class_byte(c.class_byte, ana_body(0xFF, 0xFF, 0xFFFFFFFF)));
        }
    }
}

TEST(PERSON_NAME, a_failed_write_at_any_byte_answers_false)
{
    PERSON_SECOND_NAME name("Ana", 0, nullptr);
    // Only the size is used here, 27 bytes. Index and id of the name are left unset, which changes
    // the values written but not their width.
    const size_t full = with_class_byte(14, ana_body(0, 0, 0xFFFFFFFF)).size();
    expect_every_short_room_refused(full, [&](BYTES_STREAM& stream) {
        return write_record(name, stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER);
    });
}

TEST_F(PERSON_NAMES, reads_hand_written_bytes_into_the_table_the_caller_names)
{
    struct CASE {
        int32_t table_value;
        DATABASE_TABLE_BASE* table;
    };
    const CASE cases[] = {
        { RECORD_TYPE_FIRST_NAME, database.get_first_name_table() },
        { RECORD_TYPE_SECOND_NAME, database.get_second_name_table() },
        { RECORD_TYPE_COMMON_NAME, database.get_common_name_table() },
        { 99, database.get_first_name_table() }, // anything else: first names
    };
    int32_t position = 0;
    // The table value picks the table, not the class of the record: the same PERSON_FIRST_NAME
    // type lands in the second and common name tables as well. The position rises with each case,
    // so the fourth record does not displace the first, which is in the same table.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.table_value);
        auto* name = new PERSON_FIRST_NAME;
        BYTES_STREAM stream(ana_body(0x34, 0x12, 0xFFFFFFFF));
        ASSERT_TRUE(read_placed(*name, stream, RECORD_PARTS::WHOLE, &database, c.table_value, position, RECORD_FILE::SERVER));
        EXPECT_TRUE(stream.at_end());
        EXPECT_EQ(c.table->get_record(position), name);
        EXPECT_EQ(name->get_table_index(), position) << "the place, not the index read";
        EXPECT_EQ(name->get_unique_id(), 0x01020304);
        EXPECT_EQ(text_of(name->get_name()), u"Ana");
        EXPECT_EQ(name->get_use_count(), 0x1234);
        ++position;
    }
    // Reading a record moves the next free id past the one it brought, 0x01020304 + 1. Otherwise a
    // new record could receive an id that is already taken.
    EXPECT_EQ(database.get_next_unique_id(), 0x01020305);
}

TEST_F(PERSON_NAMES, links_the_nation_by_its_stored_index)
{
    add_nation(500, 0);
    NATION* korea = add_nation(124, 1);

    auto* name = new PERSON_SECOND_NAME;
    BYTES_STREAM stream(ana_body(0, 0, 1));
    // Place 3 equals the table index in ana_body, so the later writes can be compared with the
    // same body.
    ASSERT_TRUE(read_placed(*name, stream, RECORD_PARTS::WHOLE, &database, RECORD_TYPE_SECOND_NAME, 3, RECORD_FILE::SERVER));
    EXPECT_EQ(name->get_nation(), nullptr) << "not before linking";

    BYTES_STREAM unlinked;
    ASSERT_TRUE(write_record(*name, unlinked, CLASS_BYTE_USE::OMITTED, RECORD_FILE::SERVER));
    EXPECT_EQ(unlinked.bytes, with_class_byte(14, ana_body(0, 0, 1))) << "the index read is kept until linked";

    ASSERT_TRUE(name->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(name->get_nation(), korea);
    // Only possible after linking, since the answer depends on the unique id of the nation, 124,
    // and not on its place, 1.
    EXPECT_TRUE(name->has_family_name_first_nation());

    // The nation moves: the name follows it, and linking again changes nothing.
    database.get_nation_table()->put_record_at(nullptr, 1, false);
    // The nation was taken out with false, so the same object can go back in at place 4. The name
    // keeps its pointer, and the index written below is taken from the nation's current place.
    database.get_nation_table()->put_record_at(korea, 4, true);
    // The index once read, 1, now names an empty slot. Resolving it again would lose the nation,
    // so a second linking must leave an existing link alone.
    ASSERT_TRUE(name->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(name->get_nation(), korea);
    BYTES_STREAM moved;
    ASSERT_TRUE(write_record(*name, moved, CLASS_BYTE_USE::OMITTED, RECORD_FILE::SERVER));
    EXPECT_EQ(moved.bytes, with_class_byte(14, ana_body(0, 0, 4)));
}

TEST_F(PERSON_NAMES, a_missing_or_unknown_nation_links_to_none)
{
    add_nation(500, 0);
    // With one nation at place 0, these are the stored form of none, the first index past the end,
    // the largest signed value, and one that turns negative as a signed number. None of them makes
    // linking fail.
    for (uint32_t index : { 0xFFFFFFFFu, 1u, 0x7FFFFFFFu, 0x80000000u }) {
        SCOPED_TRACE(index);
        // The name can live on the stack because position -1 keeps it out of the tables. It also
        // keeps the table index it read, 3, as the bytes compared below require.
        PERSON_COMMON_NAME name;
        BYTES_STREAM stream(ana_body(0, 0, index));
        ASSERT_TRUE(read_placed(name, stream, RECORD_PARTS::WHOLE, &database, RECORD_TYPE_COMMON_NAME, -1, RECORD_FILE::SERVER));
        ASSERT_TRUE(name.link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
        EXPECT_EQ(name.get_nation(), nullptr);
        BYTES_STREAM out;
        ASSERT_TRUE(write_record(name, out, CLASS_BYTE_USE::OMITTED, RECORD_FILE::SERVER));
        // Once linking has run, an index that matched no nation is not preserved: 1 goes in and
        // 0xFFFFFFFF comes out.
        EXPECT_EQ(out.bytes, with_class_byte(15, ana_body(0, 0, 0xFFFFFFFF)));
    }
    EXPECT_EQ(database.get_common_name_table()->get_count(), 0) << "position -1 stores nothing";
}

TEST_F(PERSON_NAMES, a_truncated_body_fails_at_every_point_and_stores_nothing)
{
    const BYTES body = ana_body(0, 0, 0xFFFFFFFF);
    for (size_t length = 0; length < body.size(); ++length) {
        SCOPED_TRACE(length);
        BYTES_STREAM stream(BYTES(body.begin(), body.begin() + long(length)));
        // This is a local object read for place 0, so a failed read must not have stored it: the
        // table would be left pointing to a name that no longer exists.
        PERSON_FIRST_NAME name;
        EXPECT_FALSE(read_placed(name, stream, RECORD_PARTS::WHOLE, &database, RECORD_TYPE_FIRST_NAME, 0, RECORD_FILE::SERVER));
        EXPECT_EQ(database.get_first_name_table()->get_count(), 0);
    }
    PERSON_FIRST_NAME name;
}

TEST_F(PERSON_NAMES, round_trip_keeps_every_field)
{
    NATION* nation = add_nation(135, 2);
    // The letters lie outside the one-byte range, so both bytes of each text unit have to survive.
    // The flag is 0, because a fixed name would start at 0xFFFF instead of a count set by hand.
    PERSON_COMMON_NAME original(u"Ронал", 0, nation);
    original.set_use_count(77);
    original.set_table_index(9);
    original.set_unique_id(4242);
    BYTES_STREAM stream;
    ASSERT_TRUE(write_record(original, stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));

    ASSERT_TRUE(stream.seek(1)); // the loader reads the class byte
    auto* copy = new PERSON_COMMON_NAME;
    ASSERT_TRUE(read_placed(*copy, stream, RECORD_PARTS::WHOLE, &database, RECORD_TYPE_COMMON_NAME, 0, RECORD_FILE::SERVER));
    ASSERT_TRUE(copy->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(text_of(copy->get_name()), u"Ронал");
    EXPECT_EQ(copy->get_use_count(), 77);
    EXPECT_EQ(copy->get_nation(), nation);
    EXPECT_EQ(copy->get_unique_id(), 4242);
}

// [SECTION] Order

TEST(PERSON_NAME, sorts_by_nation_place_then_by_falling_use)
{
    NATION low_nation;
    low_nation.set_unique_id(1);
    low_nation.set_table_index(2);
    NATION high_nation;
    high_nation.set_unique_id(2);
    // Set directly, without a table: the order uses the nation's table index, and names without a
    // nation come before those with one.
    high_nation.set_table_index(0x7FFFFFF0); // far apart: a difference would overflow

    PERSON_FIRST_NAME none_a("none a", 0, nullptr);
    PERSON_FIRST_NAME none_b("none b", 0, nullptr);
    PERSON_FIRST_NAME low_rare("low rare", 0, &low_nation);
    low_rare.set_use_count(3);
    PERSON_FIRST_NAME low_fixed("low fixed", 1, &low_nation);
    PERSON_FIRST_NAME high("high", 0, &high_nation);

    struct CASE {
        const PERSON_NAME* a;
        const PERSON_NAME* b;
        int expected;
    };
    const CASE cases[] = {
        { &none_a, &none_b, 0 },
        { &none_a, &low_rare, -1 },
        { &high, &none_b, 1 },
        { &low_rare, &high, -1 },
        { &high, &low_rare, 1 },
        { &low_fixed, &low_rare, -1 }, // 0xFFFF uses before 3
        { &low_rare, &low_fixed, 1 },
        { &low_rare, &low_rare, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // The comparison function receives pointers to table slots, as qsort passes them. The
        // names are therefore first stored as base pointers, whose addresses have the right type.
        const DATABASE_RECORD* a = c.a;
        const DATABASE_RECORD* b = c.b;
        EXPECT_EQ(compare_person_names_by_nation(&a, &b), c.expected);
    }

    // Empty slots must go to the end, behind the highest nation. No two entries compare equal,
    // which matters because qsort promises no order among equals.
    std::vector<DATABASE_RECORD*> slots = { &high, nullptr, &low_rare, &none_a, &low_fixed };
    std::qsort(slots.data(), slots.size(), sizeof(DATABASE_RECORD*), compare_person_names_by_nation);
    EXPECT_EQ(slots, (std::vector<DATABASE_RECORD*> { &none_a, &low_fixed, &low_rare, &high, nullptr }));
}

// [SECTION] The person list

namespace {

class PERSON_STEP_ARRAY_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.create_tables();
        for (int32_t i = 0; i < 3; ++i) {
            persons[i] = new PERSON;
            // Ids 100 to 102 differ from the places 0 to 2, so a reference holding an id in place
            // of an index would be noticed.
            persons[i]->set_unique_id(100 + i);
            database.get_person_table()->put_record_at(persons[i], i, true);
        }
    }

    DATABASE database;
    PERSON* persons[3] = {};
};

// A reference is three bytes of index, low byte first, and then one byte of type. Here the index
// is 0x7FFFFF, meaning none, and the type is 255.
const BYTES terminator = { 0xFF, 0xFF, 0x7F, 0xFF };

BYTES person_reference(uint8_t index)
{
    // The last byte, 1, is the type of a person. One index byte is enough for the small tables
    // used here.
    return { index, 0x00, 0x00, 0x01 };
}

BYTES joined(std::initializer_list<BYTES> parts)
{
    BYTES all;
    for (const BYTES& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

TEST_F(PERSON_STEP_ARRAY_TEST, an_empty_list_writes_only_the_terminator_and_reads_back_empty)
{
    PERSON_STEP_ARRAY list;
    BYTES_STREAM stream;
    ASSERT_TRUE(list.write(stream));
    EXPECT_EQ(stream.bytes, terminator);

    PERSON_STEP_ARRAY read;
    read.add(persons[0]); // reading empties the list first
    // Writing left the position at the end of the stream, so it has to return to the start before
    // reading.
    ASSERT_TRUE(stream.seek(0));
    ASSERT_TRUE(read.read(stream));
    EXPECT_EQ(read.get_count(), 0);
}

TEST_F(PERSON_STEP_ARRAY_TEST, writes_each_person_reference_skipping_null_elements)
{
    PERSON_STEP_ARRAY list;
    list.add(persons[2]);
    list.add(nullptr);
    list.add(persons[0]);
    BYTES_STREAM stream;
    ASSERT_TRUE(list.write(stream));
    // Three elements give 12 bytes: two references and the terminator. The order is that of the
    // list, not of the table, and the null element leaves no gap, so a list with nulls reads back
    // shorter.
    EXPECT_EQ(stream.bytes, joined({ person_reference(2), person_reference(0), terminator }));

    expect_every_short_room_refused(stream.bytes.size(), [&](BYTES_STREAM& failing) { return list.write(failing); });
}

TEST_F(PERSON_STEP_ARRAY_TEST, reading_keeps_only_references_that_name_persons)
{
    auto* name = new PERSON_FIRST_NAME("Ana", 0, nullptr);
    // The name sits at index 0 so that its reference does lead to a record. It must be rejected
    // because of its type, 0x0F or 15, and not because nothing was found.
    database.get_first_name_table()->put_record_at(name, 0, true);
    database.get_person_table()->put_record_at(nullptr, 1, true); // a deleted person

    BYTES_STREAM stream(joined({
        person_reference(2),
        person_reference(1), // the deleted person's slot
        { 0x00, 0x00, 0x00, 0x0F }, // the first name: not a person
        person_reference(9), // beyond the table
        person_reference(0),
        terminator,
        person_reference(2), // after the terminator: not read
    }));
    PERSON_STEP_ARRAY list;
    ASSERT_TRUE(list.read(stream));
    ASSERT_EQ(list.get_count(), 2);
    EXPECT_EQ(list.get(0), persons[2]);
    EXPECT_EQ(list.get(1), persons[0]);
    // Six references of 4 bytes were consumed: five entries and the terminator. The stream stops
    // right behind the marker, so whatever follows the list can be read next.
    EXPECT_EQ(stream.position(), 24);
}

TEST_F(PERSON_STEP_ARRAY_TEST, stops_at_any_form_of_the_end_marker)
{
    // Either half of a reference is enough to end the list: type 255 with a usable index of 0, or
    // the index for none with the type of a person.
    const BYTES markers[] = {
        terminator,
        { 0x00, 0x00, 0x00, 0xFF }, // type 255
        { 0xFF, 0xFF, 0x7F, 0x01 }, // index none
    };
    for (const BYTES& marker : markers) {
        BYTES_STREAM stream(joined({ person_reference(1), marker, person_reference(2) }));
        PERSON_STEP_ARRAY list;
        ASSERT_TRUE(list.read(stream));
        ASSERT_EQ(list.get_count(), 1);
        EXPECT_EQ(list.get(0), persons[1]);
    }
}

TEST_F(PERSON_STEP_ARRAY_TEST, a_list_cut_short_fails_instead_of_looping)
{
    const BYTES whole = joined({ person_reference(0), person_reference(1), terminator });
    // At length 8 both persons are complete and only the terminator is missing, which is still a
    // failure. At length 7 the second reference is cut, so one person stays: 7 / 4 = 1.
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        BYTES_STREAM stream(BYTES(whole.begin(), whole.begin() + long(length)));
        PERSON_STEP_ARRAY list;
        EXPECT_FALSE(list.read(stream));
        EXPECT_EQ(list.get_count(), int32_t(length / 4)) << "what was read before stays";
    }
}

// [SECTION] Name formats

namespace {

struct NAME_CASE {
    const char* format;
    bool family_name_first;
    // Null where a test compares the rendered text itself; render_name does not use it.
    const char16_t* expected;
};

std::u16string render_name(const NAME_CASE& c, const STRING* first, const STRING* second, const STRING* common,
    const STRING* nick)
{
    // The preset text shows whether the call wrote anything. The answer cannot show it, since it
    // is false both when a text is produced and when the old one is left in place.
    STRING out = "unchanged";
    EXPECT_FALSE(person_name_text(out, first, second, common, nick, c.format, c.family_name_first));
    return text_of(out);
}

} // namespace

TEST(PERSON_NAME_TEXT, formats_a_first_and_a_second_name)
{
    const STRING first = "Ana";
    const STRING second = "Lima";
    // The initial is the bare first letter, without a full stop. When the family name comes first,
    // the reversed formats lose their comma and "surname" gives both names, while "first" and
    // "initial_surname" stay as they were.
    const NAME_CASE cases[] = {
        { "", false, u"Ana Lima" },
        { "full", false, u"Ana Lima" },
        { "full-no_nick_name", false, u"Ana Lima" },
        { "reversed", false, u"Lima, Ana" },
        { "reversed_nocomma", false, u"Lima Ana" },
        { "reversed_nocomma_full", false, u"Lima Ana" },
        { "reversed_initial", false, u"Lima, A" },
        { "initial_surname", false, u"A Lima" },
        { "surname", false, u"Lima" },
        { "short", false, u"Lima" },
        { "first", false, u"Ana" },
        { "two_line", false, u"Ana\n Lima" },
        { "long", false, u"Ana Lima" },
        // Family name first.
        { "full", true, u"Lima Ana" },
        { "", true, u"Lima Ana" },
        { "reversed", true, u"Lima Ana" },
        { "reversed_initial", true, u"Lima Ana" },
        { "surname", true, u"Lima Ana" },
        { "first", true, u"Ana" },
        { "initial_surname", true, u"A Lima" },
    };
    for (const NAME_CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.format << "\" " << c.family_name_first);
        EXPECT_EQ(render_name(c, &first, &second, nullptr, nullptr), c.expected);
    }
}

TEST(PERSON_NAME_TEXT, a_lone_name_shows_in_every_format)
{
    const char* formats[] = { "", "full", "reversed", "reversed_nocomma", "reversed_nocomma_full",
        "reversed_initial", "initial_surname", "surname", "short", "first", "two_line", "no_nick_name" };
    const STRING name = u"Pelé";
    const STRING empty;
    for (const char* format : formats) {
        for (bool family_name_first : { false, true }) {
            SCOPED_TRACE(testing::Message() << '"' << format << "\" " << family_name_first);
            const NAME_CASE c = { format, family_name_first, nullptr };
            EXPECT_EQ(render_name(c, nullptr, nullptr, &name, nullptr), u"Pelé") << "common name";
            EXPECT_EQ(render_name(c, &name, nullptr, nullptr, nullptr), u"Pelé") << "first name";
            // An empty text has to count as absent, just like a null pointer. If it were taken as
            // a name, the empty common name or nick name would win over the first name.
            EXPECT_EQ(render_name(c, &name, &empty, &empty, &empty), u"Pelé") << "empty texts are missing";
            // A lone second name is the one combination for which no result is expected under
            // "first".
            if (std::string(format) != "first") {
                EXPECT_EQ(render_name(c, nullptr, &name, nullptr, nullptr), u"Pelé") << "second name";
            }
        }
    }
}

TEST(PERSON_NAME_TEXT, the_common_name_wins_except_in_the_full_forms)
{
    const STRING first = "Edson";
    const STRING second = "Nascimento";
    const STRING common = u"Pelé";
    // Even "first" and "initial_surname" give the common name whole, without cutting it to a part
    // or an initial. The full forms skip it only when other names are present: a lone common name
    // is shown there too.
    const NAME_CASE cases[] = {
        { "", false, u"Pelé" },
        { "reversed", false, u"Pelé" },
        { "surname", false, u"Pelé" },
        { "first", false, u"Pelé" },
        { "initial_surname", false, u"Pelé" },
        { "full", false, u"Edson Nascimento" },
        { "reversed_nocomma_full", false, u"Nascimento Edson" },
    };
    for (const NAME_CASE& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(render_name(c, &first, &second, &common, nullptr), c.expected);
    }
}

TEST(PERSON_NAME_TEXT, a_nick_name_wins_unless_the_format_leaves_it_out)
{
    const STRING first = "Ana";
    const STRING second = "Lima";
    const STRING nick = "Aninha";
    // The nick name is stronger than the common name, since it replaces the text in "full" as
    // well. Only the no_nick_name part of a format turns it off, and the rest of the format then
    // applies as usual.
    const char* formats[] = { "", "full", "reversed", "surname", "first", "two_line", "reversed_initial" };
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        const NAME_CASE c = { format, false, nullptr };
        EXPECT_EQ(render_name(c, &first, &second, nullptr, &nick), u"Aninha");
    }
    const NAME_CASE left_out = { "full-no_nick_name", false, nullptr };
    EXPECT_EQ(render_name(left_out, &first, &second, nullptr, &nick), u"Ana Lima");
}

TEST(PERSON_NAME_TEXT, without_any_name_only_the_plain_format_empties_the_text)
{
    const STRING empty;
    const NAME_CASE plain = { "", false, nullptr };
    EXPECT_EQ(render_name(plain, nullptr, nullptr, nullptr, nullptr), u"");
    EXPECT_EQ(render_name(plain, &empty, &empty, &empty, &empty), u"");
    // In these formats the output keeps its former content when there is nothing to show. A caller
    // that reuses a text must clear it first, or the previous person's name stays in it.
    const char* formats[] = { "full", "reversed", "surname", "first", "two_line", "initial_surname" };
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        const NAME_CASE c = { format, false, nullptr };
        EXPECT_EQ(render_name(c, nullptr, nullptr, nullptr, nullptr), u"unchanged");
    }
}
