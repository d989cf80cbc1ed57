/*
 * Builds media source bodies byte by byte, then checks that reading one fills the record, that
 * writing gives the expected bytes, and that damaged input is refused. A body goes through the
 * fixture's read_record into position 0 of the database's table and comes back out through
 * written, which includes the class byte. The layout the reader expects depends on the database's
 * file version and on whether the file is a server file, so both must match the bytes built. The
 * last tests cover the language entry, which finds its record by unique id.
 */
#include "database/code/records/world/media_source.h"

#include "database/code/tests/world_record_test_support.h"
#include "tqos/properties/property_value_list.h"

#include <gtest/gtest.h>

namespace {

// A media source body as a file of `version` carries it: the web address
// from 232, the server part in the server file only.
BYTES media_source_body(uint16_t version, bool server, std::u16string_view url = u"https://example.org")
{
    BYTE_BUILDER body;
    body.text(u"Gazette").u8(1).text(u"The Evening Gazette").u8(2).u8(1);
    // The 2 is the list's count byte and the two ids follow it, so adding an id here means raising
    // the count as well.
    body.u8(2).u32(1001).u32(1002);
    if (version >= 232)
        body.text(url);
    if (server)
        body.u8(9).u8(2).i32(4321);
    // The identity closes the body. If a reader skips or adds an optional part before it, these
    // bytes are taken from the wrong place and the read no longer ends where the body does.
    body.identity(0, 55);
    return body.bytes;
}

class MEDIA_SOURCE_TEST : public WORLD_RECORD_TEST { };

TEST_F(MEDIA_SOURCE_TEST, server_body_reads_every_field_and_writes_the_same_bytes)
{
    const BYTES body = media_source_body(299, /*server=*/true);
    MEDIA_SOURCE* source = read_record<MEDIA_SOURCE>(body, true);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(database.get_media_source_table()->get_record(0), source);
    EXPECT_EQ(text_of(source->get_short_name()), u"Gazette");
    EXPECT_EQ(source->get_short_name_gender(), 1);
    EXPECT_EQ(text_of(source->get_name()), u"The Evening Gazette");
    EXPECT_EQ(source->get_name_gender(), 2);
    EXPECT_EQ(source->get_media_type(), 1);
    EXPECT_EQ(source->get_linked_ids(), std::vector<uint32_t>({ 1001, 1002 }));
    EXPECT_EQ(text_of(source->get_url()), u"https://example.org");
    EXPECT_EQ(source->get_period(), 9);
    EXPECT_EQ(source->get_scope(), 2);
    EXPECT_EQ(source->get_area(), 4321);
    EXPECT_EQ(written(*source, true), with_class_byte(body));
}

TEST_F(MEDIA_SOURCE_TEST, client_body_has_no_server_part)
{
    const BYTES body = media_source_body(299, /*server=*/false);
    MEDIA_SOURCE* source = read_record<MEDIA_SOURCE>(body, false);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->get_period(), 0);
    EXPECT_EQ(source->get_scope(), 0);
    // With no server part to read, the area keeps -1 while the period and scope keep 0, so 0 is
    // not the unset value for an area.
    EXPECT_EQ(source->get_area(), -1);
    EXPECT_EQ(written(*source, false), with_class_byte(body));
}

TEST_F(MEDIA_SOURCE_TEST, version_231_has_no_web_address_and_saving_writes_an_empty_one)
{
    // The version has to be set before the read: the bytes carry no version themselves, and a
    // reader expecting an address would take the server part for its count.
    database.set_file_version(231);
    MEDIA_SOURCE* source = read_record<MEDIA_SOURCE>(media_source_body(231, true), true);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->get_url().is_empty());
    // The empty text is its count alone.
    EXPECT_EQ(written(*source, true), with_class_byte(media_source_body(299, true, u"")));
}

// The count byte is signed: 0x80 is -128, and the whole record is refused. A NICK_NAME_ARRAY
// treats the same byte differently and reads it as an empty list.
TEST_F(MEDIA_SOURCE_TEST, a_negative_list_count_is_refused)
{
    BYTE_BUILDER body;
    body.text(u"G").u8(0).text(u"G").u8(0).u8(1).u8(0x80).identity(0, 1);
    EXPECT_EQ(read_record<MEDIA_SOURCE>(body.bytes, false), nullptr);
    EXPECT_EQ(database.get_media_source_table()->get_count(), 0);
}

TEST_F(MEDIA_SOURCE_TEST, every_truncation_fails_and_every_refused_write_is_reported)
{
    expect_every_truncation_fails<MEDIA_SOURCE>(media_source_body(299, true), true,
        *database.get_media_source_table());
    expect_every_truncation_fails<MEDIA_SOURCE>(media_source_body(299, false), false,
        *database.get_media_source_table());
    MEDIA_SOURCE* source = read_record<MEDIA_SOURCE>(media_source_body(299, true), true);
    ASSERT_NE(source, nullptr);
    // One record is written in both layouts, because the server form has extra bytes at which a
    // write can fail.
    expect_every_write_failure_reported(*source, true);
    expect_every_write_failure_reported(*source, false);
}

// The option makes no difference here: the short name and its gender, 3, come back even for
// "long", although a long name is set.
TEST_F(MEDIA_SOURCE_TEST, renders_its_short_name_without_a_link)
{
    MEDIA_SOURCE source;
    source.set_short_name(STRING("Gazette"));
    source.set_short_name_gender(3);
    source.set_name(STRING("The Evening Gazette"));
    for (const char* option : { "", "long", "short" }) {
        STRING text;
        EXPECT_EQ(source.render(text, option), 3);
        EXPECT_EQ(text_of(text), u"Gazette");
    }
    PROPERTY_VALUE_LIST links;
    EXPECT_FALSE(source.get_link_properties(links, 0));
    EXPECT_TRUE(links.is_empty());
    EXPECT_STREQ(source.get_kind_name(), "media_source");
}

// Both functions return false even when they set a text, so the result does not tell whether the
// value was known. A value without a text leaves the string alone: 8 gives "Injury Sponsor" as a
// type but keeps the caller's text as a scope.
TEST_F(MEDIA_SOURCE_TEST, type_and_scope_texts)
{
    struct CASE {
        int32_t value;
        const char16_t* type;
        const char16_t* scope;
    };
    const CASE cases[] = {
        { 0, u"kept", u"kept" },
        { 1, u"Newspaper", u"Club" },
        { 2, u"Magazine", u"Local" },
        { 5, u"TV Programme", u"Continental" },
        { 7, u"Bookmaker", u"Competition" },
        { 8, u"Injury Sponsor", u"kept" },
        { 9, u"Kit Sponsor", u"kept" },
        { 10, u"kept", u"kept" },
    };
    for (const CASE& c : cases) {
        STRING type("kept");
        STRING scope("kept");
        EXPECT_FALSE(media_source_type_text(c.value, type));
        EXPECT_FALSE(media_source_scope_text(c.value, scope));
        EXPECT_EQ(text_of(type), c.type) << c.value;
        EXPECT_EQ(text_of(scope), c.scope) << c.value;
    }
}

// [SECTION] The language entry

BYTES media_source_entry_bytes()
{
    // Unlike the body, an entry starts with the unique id, and it holds just the two names with
    // their genders.
    return BYTE_BUILDER().u32(55).text(u"Gazette").u8(1).text(u"The Evening Gazette").u8(2).bytes;
}

TEST_F(MEDIA_SOURCE_TEST, language_entry_reads_writes_and_applies)
{
    const MEDIA_SOURCE_LANG entry = entry_read_from<MEDIA_SOURCE_LANG>(media_source_entry_bytes());

    MEDIA_SOURCE* source = append_with_id<MEDIA_SOURCE>(database.get_media_source_table(), 55);
    EXPECT_TRUE(entry.apply_to_database(&database));
    EXPECT_EQ(text_of(source->get_short_name()), u"Gazette");
    EXPECT_EQ(source->get_short_name_gender(), 1);
    EXPECT_EQ(text_of(source->get_name()), u"The Evening Gazette");
    EXPECT_EQ(source->get_name_gender(), 2);

    EXPECT_EQ(entry_bytes_taken_from<MEDIA_SOURCE_LANG>(source), media_source_entry_bytes());

    // No record has id 56, so applying this entry must leave the record with id 55 as it was.
    apply_entry_of_no_record<MEDIA_SOURCE_LANG>(database,
        BYTE_BUILDER().u32(56).text(u"x").u8(0).text(u"y").u8(0).bytes);
    EXPECT_EQ(text_of(source->get_short_name()), u"Gazette");
}

TEST_F(MEDIA_SOURCE_TEST, language_entry_reports_every_failed_read_and_write)
{
    expect_entry_failures_reported<MEDIA_SOURCE_LANG>(media_source_entry_bytes());
}

} // namespace
