/*
 * Checks how a record answers for itself: its table index and unique id in memory and in a stream,
 * and the properties and lists it gives for four-character codes. Several tests join records on
 * the stack by parent pointers and ask the lowest one, so a code it does not know travels up the
 * chain. Tests that need tables or picture folders use a fixture that makes them first. Writes go
 * to a stream in memory, which is compared byte for byte, rewound and read back, or given a limit
 * so that the write fails.
 */
#include "database/code/database_record.h"

#include "database/code/database.h"
#include "database/code/references/database_record_reference.h"
#include "database/code/record_types.h"
#include "database/code/tests/database_test_support.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"

#include <gtest/gtest.h>

namespace {

// The array reference accepts only literals of four characters and the closing zero, so a short
// code such as "id" without its two spaces does not compile.
constexpr PROPERTY_CODE code(const char (&text)[5])
{
    return four_char_code(text);
}

// Makes no copy of its own, so the value passed in has to stay alive and unchanged while the list
// is in use.
const TYPED_LIST& list_of(const TYPED_VALUE& value)
{
    return value.as_typed_list();
}

// A database with its picture folders, as after start-up, for the tests
// that follow parents and resolve references.
class DATABASE_RECORD_WITH_DATABASE : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The write tests append straight to the club and city tables, so these have to exist
        // before a test body runs.
        database.create_tables();
        register_database_picture_folders();
    }
    // The folders are registered by a free function that is not given the database, so they are
    // cleared by hand to keep them from reaching later tests.
    void TearDown() override { clear_picture_folders(); }

    DATABASE database;
};

} // namespace

// [SECTION] Identity and its stream form

TEST(DATABASE_RECORD, starts_without_identity)
{
    const TEST_RECORD record;
    TYPED_VALUE value;
    // Unset is -1 and not 0, because 0 is the index of a table's first record.
    EXPECT_EQ(record.get_unique_id(), -1);
    EXPECT_EQ(record.get_table_index(), -1);
    // A record without identity still answers these codes; it gives -1 and does not report them as
    // unknown.
    ASSERT_TRUE(record.get_property(code("unid"), value));
    EXPECT_EQ(value.as_long(), -1);
    ASSERT_TRUE(record.get_property(code("indx"), value));
    EXPECT_EQ(value.as_long(), -1);
}

TEST(DATABASE_RECORD, identity_is_written_as_table_index_then_unique_id)
{
    // The four bytes of the id all differ, so a wrong byte order or two exchanged fields cannot
    // pass unnoticed.
    TEST_RECORD record(0x01020304);
    record.set_table_index(7);
    BYTES_STREAM stream;
    ASSERT_TRUE(write_record(record, stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
    const BYTES expected = {
        0x07, 0x00, 0x00, 0x00, // table index
        0x04, 0x03, 0x02, 0x01, // unique id
    };
    EXPECT_EQ(stream.bytes, expected);

    BYTES_STREAM swapped;
    // Swapping turns round the bytes inside each number, not the order of the fields: index 7
    // changes from 07 00 00 00 to 00 00 00 07 and still comes first.
    swapped.set_swapped(true);
    ASSERT_TRUE(write_record(record, swapped, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
    const BYTES expected_swapped = { 0x00, 0x00, 0x00, 0x07, 0x01, 0x02, 0x03, 0x04 };
    EXPECT_EQ(swapped.bytes, expected_swapped);
}

// Reading an id that is not below the counter sets the counter to one more, so it stays clear of
// the ids already loaded: with 10 as the next id, reading 41 gives 42. The largest id has no
// successor in 32 bits, so there the counter stops at the id itself.
TEST(DATABASE_RECORD, reading_an_id_raises_the_next_unique_id)
{
    struct CASE {
        int32_t next_before;
        int32_t id_read;
        int32_t next_after;
    };
    const CASE cases[] = {
        { 10, 41, 42 },
        { 42, 5, 42 },    // a lower id leaves it
        { 200, 500, 501 },
        { 501, 100, 501 },
        { 7, 7, 8 },      // equal: not above, so raised
        { 0, -5, 0 },     // signed comparison
        { 0, 0x7FFFFFFF, 0x7FFFFFFF }, // never wraps to a negative id
    };
    DATABASE database;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.id_read);
        // One database serves all the cases, so the counter is set afresh and no case depends on
        // the one before.
        database.set_next_unique_id(c.next_before);
        BYTES_STREAM stream;
        // Laid out by hand in the order a record is written, table index first, then rewound
        // because writing leaves the position at the end.
        ASSERT_TRUE(stream.write_long(3) && stream.write_long(c.id_read));
        stream.seek(0);
        TEST_RECORD record;
        ASSERT_TRUE(read_placed(record, stream, RECORD_PARTS::WHOLE, &database, 0, 0, RECORD_FILE::SERVER));
        EXPECT_EQ(record.get_unique_id(), c.id_read);
        EXPECT_EQ(record.get_table_index(), 3);
        EXPECT_EQ(database.get_next_unique_id(), c.next_after);
    }
}

// A field is taken over only when all four of its bytes arrived, yet the read as a whole fails.
// From 05 00 00 00 63 00 the index becomes 5, while the id, with two bytes present, stays -1.
TEST(DATABASE_RECORD, a_short_stream_fails_and_keeps_what_was_whole)
{
    DATABASE database;
    database.set_next_unique_id(10);
    struct CASE {
        BYTES bytes;
        int32_t table_index;
        int32_t unique_id;
    };
    const CASE cases[] = {
        { {}, -1, -1 },
        { { 0x05, 0x00 }, -1, -1 },                         // a torn table index is not kept
        { { 0x05, 0x00, 0x00, 0x00, 0x63, 0x00 }, 5, -1 }, // the index came whole
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        BYTES_STREAM stream(c.bytes);
        TEST_RECORD record;
        EXPECT_FALSE(read_placed(record, stream, RECORD_PARTS::WHOLE, &database, 0, 0, RECORD_FILE::SERVER));
        EXPECT_EQ(record.get_table_index(), c.table_index);
        EXPECT_EQ(record.get_unique_id(), c.unique_id);
    }
    // Had the torn id 0x63 been counted, the next id would now be 100.
    EXPECT_EQ(database.get_next_unique_id(), 10);

    TEST_RECORD record;
    BYTES_STREAM full;
    // The identity takes eight bytes, so a limit of 4 leaves room for the index alone, and the
    // failure of the second field has to reach the caller.
    full.write_limit = 4;
    EXPECT_FALSE(write_record(record, full, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
}

// [SECTION] References

TEST(DATABASE_RECORD, makes_a_reference_of_its_type_and_table_index)
{
    // The unique id 99 must not show up below: a reference is made from the record type and the
    // table index.
    TEST_RECORD record(99);
    record.set_table_index(12);
    DATABASE_RECORD_REFERENCE reference;
    record.record_type = RECORD_TYPE_CLUB;
    // The type sits in the top byte and the index below it: a club is type 3 and index 12 is 0x0C,
    // which gives 0x0300000C.
    EXPECT_EQ(record.make_reference(reference).get_packed(), 0x0300000Cu);
    // A class that keeps type -1 packs as the none type with its index.
    record.record_type = RECORD_TYPE_NONE;
    EXPECT_EQ(record.make_reference(reference).get_packed(), 0xFF00000Cu);
    // The reference still carries index 12, but with the none type its content is null.
    EXPECT_EQ(reference.get_content().type_id(), TYPED_VALUE::TYPE_NULL);
}

// [SECTION] Properties

TEST(DATABASE_RECORD, answers_its_identity_under_every_code)
{
    // The two numbers differ so that a code answering with the wrong one is caught.
    TEST_RECORD record(1234);
    record.set_table_index(56);
    struct CASE {
        PROPERTY_CODE code;
        int32_t value;
    };
    const CASE cases[] = {
        { code("unid"), 1234 },
        { code("duni"), 1234 },
        { code("id  "), 1234 },
        { code("indx"), 56 },
        { code("dsha"), 56 }, // the table index, not the unique id
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.code);
        TYPED_VALUE value;
        ASSERT_TRUE(record.get_property(c.code, value));
        EXPECT_EQ(value.as_long(), c.value);
    }
}

TEST(DATABASE_RECORD, unknown_codes_go_up_the_parent_chain)
{
    TEST_RECORD top(1);
    TEST_RECORD middle(2);
    TEST_RECORD bottom(3);
    // The parent is a plain pointer to a record on this stack. Each ancestor knows a different
    // code, so "size" is found one step up and "colr" two steps up.
    middle.parent = &top;
    bottom.parent = &middle;
    top.own_properties.set(code("colr"), TYPED_VALUE(int32_t(7)));
    middle.own_properties.set(code("size"), TYPED_VALUE(int32_t(8)));

    TYPED_VALUE value;
    ASSERT_TRUE(bottom.get_property(code("colr"), value));
    EXPECT_EQ(value.as_long(), 7);
    ASSERT_TRUE(bottom.get_property(code("size"), value));
    EXPECT_EQ(value.as_long(), 8);
    EXPECT_FALSE(bottom.get_property(code("none"), value)) << "no record of the chain knows it";
    // The identity codes are the record's own, never its parent's.
    ASSERT_TRUE(bottom.get_property(code("unid"), value));
    EXPECT_EQ(value.as_long(), 3);
}

TEST(DATABASE_RECORD, own_picture_codes_fall_back_in_turn)
{
    TEST_RECORD record(1);
    TYPED_VALUE value;
    // With none of the picture codes set the request fails; it does not succeed with an empty
    // text.
    EXPECT_FALSE(record.get_property(code("cpwn"), value));
    record.own_properties.set(code("cpnm"), TYPED_VALUE("by name"));
    record.own_properties.set(code("mnpc"), TYPED_VALUE("by other name"));
    ASSERT_TRUE(record.get_property(code("cpwn"), value));
    EXPECT_EQ(text_of(value.as_string()), u"by name");
    ASSERT_TRUE(record.get_property(code("nwpc"), value));
    EXPECT_EQ(text_of(value.as_string()), u"by other name");
    // Set last, yet it wins: "port" is tried before "cpnm" for "cpwn", and before "mnpc" for
    // "nwpc".
    record.own_properties.set(code("port"), TYPED_VALUE("portrait"));
    ASSERT_TRUE(record.get_property(code("cpwn"), value));
    EXPECT_EQ(text_of(value.as_string()), u"portrait");
    ASSERT_TRUE(record.get_property(code("nwpc"), value));
    EXPECT_EQ(text_of(value.as_string()), u"portrait");
}

TEST(DATABASE_RECORD, is_not_changed_through_properties)
{
    TEST_RECORD record(5);
    // Refused with false and without effect. The identity changes through its own setters or by
    // reading a stream.
    EXPECT_FALSE(record.set_property(code("unid"), TYPED_VALUE(int32_t(6))));
    EXPECT_EQ(record.get_unique_id(), 5);
}

// An ordinary code is answered by the first record that knows it, but a picture tag gathers a path
// from each record up the chain, the asked one first. A path is made of the kind name and the
// unique id, so the team with id 77 gives pictures/team/77/logo.
TEST_F(DATABASE_RECORD_WITH_DATABASE, a_picture_tag_answers_one_path_per_record_of_the_chain)
{
    TEST_RECORD nation(20);
    TEST_RECORD club(1234);
    TEST_RECORD team(77);
    nation.kind_name = "nation";
    club.kind_name = "club";
    team.kind_name = "team";
    club.parent = &nation;
    team.parent = &club;

    TYPED_VALUE value;
    ASSERT_TRUE(team.get_property(code("logo"), value));
    const TYPED_LIST& paths = list_of(value);
    ASSERT_EQ(paths.get_count(), 3);
    EXPECT_EQ(text_of(paths.value_at(0).as_string()), u"pictures/team/77/logo");
    EXPECT_EQ(text_of(paths.value_at(1).as_string()), u"pictures/club/1234/logo");
    EXPECT_EQ(text_of(paths.value_at(2).as_string()), u"pictures/nation/20/logo");

    // This refills value, so the paths reference taken from it above is not used again. The tag is
    // not copied into the path as it stands: "kit2" becomes kits/away.
    ASSERT_TRUE(nation.get_property(code("kit2"), value));
    ASSERT_EQ(list_of(value).get_count(), 1);
    EXPECT_EQ(text_of(list_of(value).value_at(0).as_string()), u"pictures/nation/20/kits/away");
}

// [SECTION] Breadcrumbs and context

TEST(DATABASE_RECORD, breadcrumb_lists_own_entries_up_to_the_outermost)
{
    TEST_RECORD continent(1);
    TEST_RECORD nation(2);
    TEST_RECORD club(3);
    continent.record_type = RECORD_TYPE_CONTINENT;
    nation.record_type = RECORD_TYPE_NATION;
    club.record_type = RECORD_TYPE_CLUB;
    continent.set_table_index(4);
    nation.set_table_index(5);
    club.set_table_index(6);
    nation.parent = &continent;
    club.parent = &nation;
    // Gives the nation something to list, so that its missing items below can come only from
    // omits_related and not from an empty list.
    nation.related.push_back(&club);
    nation.omits_related = true; // as continents and nations do
    club.related.push_back(&continent);

    TYPED_VALUE value;
    ASSERT_TRUE(club.get_property(code("bcmb"), value));
    const TYPED_LIST& entries = list_of(value);
    ASSERT_EQ(entries.get_count(), 3);
    // Type in the top byte, table index below, from the asked record outwards: club 3 with index
    // 6, nation 9 with index 5, continent 5 with index 4.
    const uint32_t expected_packed[] = { 0x03000006, 0x09000005, 0x05000004 };
    for (int16_t i = 0; i < 3; ++i) {
        const PROPERTY_VALUE_LIST& entry = entries.value_at(i).as_property_list();
        // Inside an entry "id  " holds a packed reference, not the unique id that a record gives
        // for the same code.
        EXPECT_EQ(DATABASE_RECORD_REFERENCE(entry.get(code("id  "))).get_packed(), expected_packed[i]);
    }
    // Only the club has related records it does not omit.
    const PROPERTY_VALUE_LIST& own = entries.value_at(0).as_property_list();
    ASSERT_TRUE(own.has(code("itms")));
    EXPECT_EQ(own.get(code("itms")).as_typed_list().get_count(), 1);
    EXPECT_FALSE(entries.value_at(1).as_property_list().has(code("itms"))) << "omitted";
    EXPECT_FALSE(entries.value_at(2).as_property_list().has(code("itms"))) << "nothing related";
}

TEST(DATABASE_RECORD, context_properties_need_a_screen_code)
{
    TEST_RECORD top(1);
    TEST_RECORD record(2);
    record.parent = &top;
    TYPED_VALUE value;
    // Nothing in the chain answers the codes set below, so the request fails and no empty list is
    // handed out.
    EXPECT_FALSE(record.get_property(code("subo"), value));

    // Two of the codes are put on the parent and one on the record itself, to show that the
    // context is put together over the whole chain.
    top.own_properties.set(code("rsub"), TYPED_VALUE(code("Tsec")));
    top.own_properties.set(code("osub"), TYPED_VALUE(code("Osub")));
    record.own_properties.set(code("xsub"), TYPED_VALUE(code("Xsub")));
    ASSERT_TRUE(record.get_property(code("subo"), value));
    const PROPERTY_VALUE_LIST& context = value.as_property_list();
    ASSERT_EQ(context.get_count(), 3);
    // The value found as "rsub" is stored under "id  ", while "xsub" and "osub" keep their codes.
    // The order is fixed by the lookup: "osub" was set before "xsub" but comes after it.
    EXPECT_EQ(context.id_at(0), code("id  "));
    EXPECT_EQ(context.value_at(0).as_unsigned_long(), code("Tsec"));
    EXPECT_EQ(context.id_at(1), code("xsub"));
    EXPECT_EQ(context.id_at(2), code("osub"));
    // A code that no record answers is left out of the list, so readers have to test for it with
    // has.
    EXPECT_FALSE(context.has(code("hsub")));
}

TEST(DATABASE_RECORD, display_references_are_the_related_ones)
{
    TEST_RECORD other(9);
    other.record_type = RECORD_TYPE_PERSON;
    other.set_table_index(3);
    TEST_RECORD record(1);
    record.related.push_back(&other);
    TYPED_VALUE value;
    // Related records are kept as pointers but answered as packed references: person type 1 with
    // index 3 gives 0x01000003.
    ASSERT_TRUE(record.get_property(code("lnks"), value));
    ASSERT_EQ(list_of(value).get_count(), 1);
    EXPECT_EQ(DATABASE_RECORD_REFERENCE(list_of(value).value_at(0)).get_packed(), 0x01000003u);
}

// [SECTION] Text forms

TEST(DATABASE_RECORD, renders_as_an_unknown_record_without_links)
{
    const TEST_RECORD record(3);
    // Starts with other text to show that the placeholder is written even though the call returns
    // false; the result says there is no real name, not that text was left alone.
    STRING text("old");
    EXPECT_FALSE(record.get_name_text(text, "short"));
    EXPECT_EQ(text_of(text), u"Unknown Record");
    STRING rendered;
    STRING_CLIENT::to_string(record, rendered, "long");
    EXPECT_EQ(text_of(rendered), u"Unknown Record");
    // The qualified call bypasses virtual dispatch, so this checks the base class's own answer and
    // not an override in the test record.
    EXPECT_STREQ(record.DATABASE_RECORD::get_kind_name(), "dbrecord");

    PROPERTY_VALUE_LIST links;
    // Without a click link the call returns false and adds nothing to the list.
    EXPECT_FALSE(record.get_link_properties(links, 0));
    EXPECT_TRUE(links.is_empty());
    EXPECT_EQ(record.get_filter_tag(), code("srch"));
    EXPECT_EQ(record.get_class_info().get_class_id(), code("dbrc"));
    EXPECT_EQ(record.get_class_info().get_base_kind(), code("dbrc"));
}

TEST(DATABASE_RECORD, link_properties_carry_a_link_event_when_asked)
{
    // Overriding this one answer is enough to get both links; the rest is inherited.
    class LINKED_RECORD : public TEST_RECORD {
    public:
        bool has_click_link() const override { return true; }
    };
    LINKED_RECORD record;
    record.record_type = RECORD_TYPE_COMP;
    record.set_table_index(2);
    PROPERTY_VALUE_LIST links;
    ASSERT_TRUE(record.get_link_properties(links, 0));
    // The context link follows the click link unless a class says otherwise.
    ASSERT_TRUE(links.has(code("clke")));
    ASSERT_TRUE(links.has(code("conx")));
    const PROPERTY_VALUE_LIST& click = links.get(code("clke")).as_property_list();
    EXPECT_EQ(click.get(EVENT::CODE_ID).as_unsigned_long(), code("LINK"));
    EXPECT_EQ(click.get(EVENT::CODE_TARGET).as_unsigned_long(), code("scrn"));
    EXPECT_FALSE(click.has(code("sect")));
    // The event names its record by packed reference, type 0x19 and index 2, so the link depends
    // on the table index being set.
    EXPECT_EQ(DATABASE_RECORD_REFERENCE(click.get(code("dref"))).get_packed(), 0x19000002u);
    EXPECT_EQ(links.get(code("conx")).as_property_list().get(EVENT::CODE_ID).as_unsigned_long(), code("GETA"));
}

// [SECTION] Writing properties

namespace {

// Keeps the ids in a list in order of visit, so a record visited twice would show as two entries.
class COLLECTING_VISITOR : public RECORD_VISITOR {
public:
    void visit(DATABASE_RECORD& record) override { visited.push_back(record.get_unique_id()); }
    std::vector<int32_t> visited;
};

} // namespace

TEST_F(DATABASE_RECORD_WITH_DATABASE, write_properties_writes_the_named_ones_and_visits_their_records)
{
    // Stand-ins of the right types in the registered tables.
    TEST_RECORD* club = make_record(300);
    club->record_type = RECORD_TYPE_CLUB;
    database.get_table(RECORD_TYPE_CLUB)->append_record(club);
    TEST_RECORD* city = make_record(400);
    city->record_type = RECORD_TYPE_CITY; // not a kind that is visited
    database.get_table(RECORD_TYPE_CITY)->append_record(city);

    TEST_RECORD record(5);
    DATABASE_RECORD_REFERENCE club_reference;
    DATABASE_RECORD_REFERENCE city_reference;
    PROPERTY_VALUE_LIST nested;
    // A reference is built from the table index, which append_record sets, so the records are
    // appended before this point. The club is placed one list deeper to show that nested lists are
    // searched for records too.
    nested.set(code("Tclb"), club->make_reference(club_reference).to_property_value());
    record.own_properties.set(code("nest"), TYPED_VALUE(nested));
    record.own_properties.set(code("city"), city->make_reference(city_reference).to_property_value());

    // Names the properties to write, so the written list has exactly these three entries.
    TYPED_LIST ids;
    ids.add_value(TYPED_VALUE(code("unid")));
    ids.add_value(TYPED_VALUE(code("nest")));
    ids.add_value(TYPED_VALUE(code("city")));
    // Any entry will do here: the context only has to be non-empty for the check after the write
    // to mean something.
    PROPERTY_VALUE_LIST context(code("Ttea"), TYPED_VALUE(int32_t(1)));

    BYTES_STREAM stream;
    COLLECTING_VISITOR visitor;
    ASSERT_TRUE(record.write_properties(stream, ids, context, &visitor));
    // The club is reached through the nested list. The city is passed over because of its type,
    // and the written record 5 does not visit itself.
    EXPECT_EQ(visitor.visited, std::vector<int32_t> { 300 });
    EXPECT_TRUE(get_current_context().is_empty()) << "the context lasts only for the write";

    stream.seek(0);
    PROPERTY_VALUE_LIST written;
    ASSERT_TRUE(written.read(stream));
    ASSERT_EQ(written.get_count(), 3);
    EXPECT_EQ(written.get(code("unid")).as_long(), 5);

    BYTES_STREAM failing;
    // Three bytes are too few for even one 32-bit number. The context has to be taken down on this
    // failing path as well, or it would leak into the next write.
    failing.write_limit = 3;
    EXPECT_FALSE(record.write_properties(failing, ids, context, &visitor));
    EXPECT_TRUE(get_current_context().is_empty());
}

TEST_F(DATABASE_RECORD_WITH_DATABASE, context_record_is_found_during_a_write)
{
    TEST_RECORD* club = make_record(300);
    club->record_type = RECORD_TYPE_CLUB;
    database.get_table(RECORD_TYPE_CLUB)->append_record(club);

    // Reports from inside a property request which record the context holds, as its unique id or
    // -1 for none, so that the written stream shows what was current during the write.
    class CONTEXT_READER : public TEST_RECORD {
    public:
        bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override
        {
            // The parameter named code hides the helper of that name, so four_char_code is called
            // directly in this class.
            if (code != four_char_code("ctxt"))
                return TEST_RECORD::get_property(code, value);
            const DATABASE_RECORD* record = get_context_record(four_char_code("Ttea"));
            value = TYPED_VALUE(int32_t(record ? record->get_unique_id() : -1));
            return true;
        }
    };
    CONTEXT_READER record;
    DATABASE_RECORD_REFERENCE reference;
    const PROPERTY_VALUE_LIST context(code("Ttea"), club->make_reference(reference).to_property_value());
    TYPED_LIST ids;
    ids.add_value(TYPED_VALUE(code("ctxt")));
    BYTES_STREAM stream;
    // A null visitor is allowed: the properties are written and no record is visited.
    ASSERT_TRUE(record.write_properties(stream, ids, context, nullptr));
    stream.seek(0);
    PROPERTY_VALUE_LIST written;
    ASSERT_TRUE(written.read(stream));
    EXPECT_EQ(written.get(code("ctxt")).as_long(), 300);
    EXPECT_EQ(get_context_record(code("Ttea")), nullptr) << "outside a write";
}
