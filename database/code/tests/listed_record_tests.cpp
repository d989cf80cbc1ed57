/*
 * Checks how LISTED_RECORD builds a record's bytes from a chain of classes: an optional class
 * byte, the fields of the most derived class, those of its bases, then the identity. OWNER stands
 * on PART to show that order and the class byte rules, while CHECKED adds hooks around a read and
 * a rendered name. The tests write records and compare the bytes with hand-built ones, or read
 * such bytes back and look at the fields and the stream's cursor. Bodies cut at every shorter
 * length must fail to read.
 */
#include "database/code/records/listed_record.h"

#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A listed part another listed record stands on, as a club's or a nation's
// team container: its field follows the owner's, and it never writes a class
// byte of its own.
class PART : public LISTED_RECORD<PART, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_OMITTED> {
public:
    // The one field list serves both reading and writing, with FIELDS deciding the direction. Its
    // result has to be returned, as it tells the caller whether the transfer worked.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(part_value);
    }

    uint16_t part_value = 0;
};

// The rule is a template parameter, so each rule makes a class of its own. PART stays
// ALWAYS_OMITTED beneath all of them, which shows that the outermost class's rule decides.
template <CLASS_BYTE_RULE RULE>
class OWNER : public LISTED_RECORD<OWNER<RULE>, PART, RULE> {
public:
    static constexpr int32_t RECORD_TYPE = 17;
    static constexpr const char* KIND_NAME = "owner";

    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(own_value);
    }

    uint8_t own_value = 0;
};

// The owner's body after any class byte: its own field, the part's, the
// identity.
BYTES owner_body()
{
    // The fields have different widths and values, so a swapped order changes the bytes: one byte
    // A5, two bytes for 1234, then table index 3 and unique id 77.
    return BYTE_BUILDER().u8(0xA5).u16(0x1234).identity(3, 77).bytes;
}

// Must set the same values as owner_body, which the callers compare the result with.
template <CLASS_BYTE_RULE RULE>
BYTES written_owner(CLASS_BYTE_USE asked)
{
    OWNER<RULE> owner;
    owner.own_value = 0xA5;
    owner.part_value = 0x1234;
    owner.set_table_index(3);
    owner.set_unique_id(77);
    BYTES_STREAM stream;
    // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns bytes.
    EXPECT_TRUE(write_record(owner, stream, asked, RECORD_FILE::SERVER));
    return stream.bytes;
}

TEST(LISTED_RECORD_TEST, the_class_byte_goes_before_the_body_as_the_rule_says_whoever_asks)
{
    struct CASE {
        const char* what;
        // The owners under different rules are unrelated types, so the table holds a pointer to
        // the matching written_owner, which has the same signature for each rule.
        BYTES (*write)(CLASS_BYTE_USE);
        CLASS_BYTE_USE asked;
        bool class_byte;
    };
    const CASE cases[] = {
        { "as asked, asked for", written_owner<CLASS_BYTE_RULE::AS_ASKED>, CLASS_BYTE_USE::WRITTEN, true },
        { "as asked, left out", written_owner<CLASS_BYTE_RULE::AS_ASKED>, CLASS_BYTE_USE::OMITTED, false },
        { "always written, asked for", written_owner<CLASS_BYTE_RULE::ALWAYS_WRITTEN>, CLASS_BYTE_USE::WRITTEN, true },
        { "always written, left out", written_owner<CLASS_BYTE_RULE::ALWAYS_WRITTEN>, CLASS_BYTE_USE::OMITTED, true },
        { "always omitted, asked for", written_owner<CLASS_BYTE_RULE::ALWAYS_OMITTED>, CLASS_BYTE_USE::WRITTEN, false },
        { "always omitted, left out", written_owner<CLASS_BYTE_RULE::ALWAYS_OMITTED>, CLASS_BYTE_USE::OMITTED, false },
    };
    for (const CASE& c : cases) {
        // OWNER declares no CLASS_BYTE, and the byte written for it is 0. With "always written,
        // left out" the result is therefore 0 and then the body, although the caller asked for no
        // byte.
        const BYTES expected = c.class_byte ? BYTE_BUILDER().u8(0).append(owner_body()).bytes : owner_body();
        EXPECT_EQ(c.write(c.asked), expected) << c.what;
    }
}

TEST(LISTED_RECORD_TEST, a_read_takes_the_own_fields_then_the_part_then_the_identity)
{
    const BYTES body = owner_body();
    OWNER<CLASS_BYTE_RULE::AS_ASKED> owner;
    BYTES_STREAM stream(body);
    RECORD_READER reader(stream, 299, RECORD_FILE::SERVER);
    ASSERT_TRUE(owner.read_from_database(reader, RECORD_PARTS::WHOLE));
    // The cursor at the end shows that the read took the whole body and no class byte, which this
    // body lacks.
    EXPECT_EQ(stream.cursor, body.size());
    EXPECT_EQ(owner.own_value, 0xA5);
    EXPECT_EQ(owner.part_value, 0x1234);
    EXPECT_EQ(owner.get_table_index(), 3);
    EXPECT_EQ(owner.get_unique_id_field(), 77);

    // Runs from the empty input to one byte short of the body, so the cut falls in each field and
    // in the identity in turn.
    for (size_t length = 0; length < body.size(); ++length) {
        OWNER<CLASS_BYTE_RULE::AS_ASKED> cut;
        BYTES_STREAM short_stream(BYTES(body.begin(), body.begin() + std::ptrdiff_t(length)));
        RECORD_READER short_reader(short_stream, 299, RECORD_FILE::SERVER);
        EXPECT_FALSE(cut.read_from_database(short_reader, RECORD_PARTS::WHOLE)) << "first " << length << " bytes";
    }
}

TEST(LISTED_RECORD_TEST, a_class_answers_its_declared_type_and_kind_and_otherwise_its_bases)
{
    const OWNER<CLASS_BYTE_RULE::AS_ASKED> owner;
    EXPECT_EQ(owner.get_record_type(), 17);
    EXPECT_STREQ(owner.get_kind_name(), "owner");

    // PART declares neither RECORD_TYPE nor KIND_NAME, so the answers come from the base.
    const PART part;
    EXPECT_EQ(part.get_record_type(), RECORD_TYPE_NONE);
    EXPECT_STREQ(part.get_kind_name(), "dbrecord");
}

// A record with a class byte of its own, a check before each read, a step
// after each whole read and a name text that is what it renders.
class CHECKED : public LISTED_RECORD<CHECKED> {
public:
    static constexpr uint8_t CLASS_BYTE = 9;
    static constexpr bool NAME_TEXT_RENDERED = true;

    // Runs before any byte is taken; returning false ends the read there. The count goes up first,
    // so a refused read is counted too.
    bool start_reading(const RECORD_READER&)
    {
        ++checks;
        return accept;
    }
    // Keeps the id as it stands during this step. Looking at the id only after the read could not
    // show whether the identity came before the step or after it.
    void finish_reading(const RECORD_READER&)
    {
        ++finishes;
        id_when_finished = get_unique_id_field();
    }
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(value);
    }
    // Gives back the option as the text, so a test can tell that the name came from here.
    int8_t render(STRING& out, const char* option) const override
    {
        out = option;
        return 2;
    }

    // Has to be set before the read, as start_reading returns it.
    bool accept = true;
    int32_t checks = 0;
    int32_t finishes = 0;
    // Starts at -1, which tells a step that never ran from one that saw id 2.
    int32_t id_when_finished = -1;
    uint8_t value = 0;
};

TEST(LISTED_RECORD_TEST, a_class_byte_of_the_records_own_goes_before_the_body_when_asked_for)
{
    CHECKED checked;
    checked.value = 0x5A;
    checked.set_table_index(1);
    checked.set_unique_id(2);
    const BYTES body = BYTE_BUILDER().u8(0x5A).identity(1, 2).bytes;
    // CHECKED names no rule, and under the default the byte follows the request: 9 and the body
    // when asked for, the body alone when not.
    for (const CLASS_BYTE_USE asked : { CLASS_BYTE_USE::WRITTEN, CLASS_BYTE_USE::OMITTED }) {
        BYTES_STREAM stream;
        ASSERT_TRUE(write_record(checked, stream, asked, RECORD_FILE::SERVER));
        const bool with_byte = asked == CLASS_BYTE_USE::WRITTEN;
        EXPECT_EQ(stream.bytes, with_byte ? BYTE_BUILDER().u8(9).append(body).bytes : body) << with_byte;
    }
}

TEST(LISTED_RECORD_TEST, a_read_the_record_refuses_takes_nothing_and_one_it_accepts_reads_the_body)
{
    const BYTES body = BYTE_BUILDER().u8(0x5A).identity(1, 2).bytes;
    for (const bool accept : { false, true }) {
        CHECKED checked;
        checked.accept = accept;
        BYTES_STREAM stream(body);
        RECORD_READER reader(stream, 299, RECORD_FILE::SERVER);
        EXPECT_EQ(checked.read_from_database(reader, RECORD_PARTS::WHOLE), accept) << accept;
        EXPECT_EQ(checked.checks, 1) << accept;
        // A refusal leaves the cursor at 0, the value at its initial 0 and the later step
        // uncalled, though the bytes were there to read.
        EXPECT_EQ(stream.cursor, accept ? body.size() : 0u) << accept;
        EXPECT_EQ(checked.value, accept ? 0x5A : 0) << accept;
        EXPECT_EQ(checked.finishes, accept ? 1 : 0) << accept;
    }
}

TEST(LISTED_RECORD_TEST, the_step_after_a_read_runs_once_the_base_part_is_in_and_never_after_a_cut_read)
{
    const BYTES body = BYTE_BUILDER().u8(0x5A).identity(1, 2).bytes;
    CHECKED whole;
    BYTES_STREAM stream(body);
    RECORD_READER reader(stream, 299, RECORD_FILE::SERVER);
    ASSERT_TRUE(whole.read_from_database(reader, RECORD_PARTS::WHOLE));
    EXPECT_EQ(whole.finishes, 1);
    EXPECT_EQ(whole.id_when_finished, 2) << "the identity is read before the step";

    for (size_t length = 0; length < body.size(); ++length) {
        CHECKED cut;
        BYTES_STREAM short_stream(BYTES(body.begin(), body.begin() + std::ptrdiff_t(length)));
        RECORD_READER short_reader(short_stream, 299, RECORD_FILE::SERVER);
        EXPECT_FALSE(cut.read_from_database(short_reader, RECORD_PARTS::WHOLE)) << "first " << length << " bytes";
        // Even a cut inside the identity, after the record's own value has been read, must keep
        // the step from running.
        EXPECT_EQ(cut.finishes, 0) << "first " << length << " bytes";
    }
}

TEST(LISTED_RECORD_TEST, a_rendered_name_text_is_what_the_record_renders_and_otherwise_the_bases)
{
    const CHECKED checked;
    STRING text;
    EXPECT_TRUE(checked.get_name_text(text, "long"));
    EXPECT_EQ(text_of(text), u"long");

    // PART declares no rendered name, so the call answers false yet still fills the text,
    // replacing the "long" left from the call above.
    const PART part;
    EXPECT_FALSE(part.get_name_text(text, "long"));
    EXPECT_EQ(text_of(text), u"Unknown Record");
}

} // namespace
