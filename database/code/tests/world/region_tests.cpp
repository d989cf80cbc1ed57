/*
 * Checks a region record, whose body is nothing but the identity fields, and the texts it renders.
 * Those texts come from a built-in table looked up by unique id, with a place name and an
 * adjective for each id from 1 to 14. A record can also carry numbered regionality forms, which an
 * option such as "regionality3" picks. The forms and the stored name arrive through the language
 * entry, which is matched to a record by unique id.
 */
#include "database/code/records/world/region.h"

#include "database/code/tests/world_record_test_support.h"

#include <gtest/gtest.h>

namespace {

class REGION_TEST : public WORLD_RECORD_TEST { };

TEST_F(REGION_TEST, body_is_the_base_fields_in_both_files)
{
    const BYTES body = BYTE_BUILDER().identity(0, 11).bytes;
    // Both passes read into position 0, so on the second the table must hold the new record there
    // and not the first one.
    for (const bool server : { true, false }) {
        REGION* region = read_record<REGION>(body, server);
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(database.get_region_table()->get_record(0), region);
        EXPECT_EQ(region->get_unique_id(), 11);
        EXPECT_EQ(written(*region, server), BYTE_BUILDER().u8(0).append(body).bytes);
    }
    expect_every_truncation_fails<REGION>(body, true, *database.get_region_table());
    expect_every_write_failure_reported(*database.get_region_table()->get(0), true);
}

// The number after "regionality" counts from 1, with or without a space before it: "regionality3"
// gives the third form. With no number, with 0, or with a number past the last form, the built-in
// adjective is used. A number without the word, as in "3", gives the place name.
TEST_F(REGION_TEST, renders_the_built_in_texts_and_its_numbered_forms)
{
    REGION region;
    region.set_unique_id(11);
    struct CASE {
        const char* option;
        const char16_t* text;
    };
    const CASE without_forms[] = {
        { nullptr, u"Scandinavia" },
        { "", u"Scandinavia" },
        { "long", u"Scandinavia" },
        { "regionality", u"Scandinavian" },
        { "regionality3", u"Scandinavian" },
        { "regionality0", u"Scandinavian" },
    };
    for (const CASE& c : without_forms) {
        STRING text;
        EXPECT_EQ(region.render(text, c.option), 0);
        EXPECT_EQ(text_of(text), c.text) << (c.option ? c.option : "(none)");
    }
    region.set_regionality_forms(forms_of({ "one", "two", "three" }));
    const CASE with_forms[] = {
        { "regionality3", u"three" },
        { "regionality 1", u"one" },
        { "regionality0", u"Scandinavian" },
        { "regionality4", u"Scandinavian" },
        { "regionality", u"Scandinavian" },
        { "3", u"Scandinavia" },
    };
    for (const CASE& c : with_forms) {
        STRING text;
        EXPECT_EQ(region.render(text, c.option), 0);
        EXPECT_EQ(text_of(text), c.text) << c.option;
    }
    STRING caribbean;
    region.set_unique_id(3);
    region.render(caribbean, "");
    EXPECT_EQ(text_of(caribbean), u"Caribbean");
    // The three forms are still set here, yet the plain option takes the adjective of the new id,
    // 14, from the table.
    region.set_unique_id(14);
    region.render(caribbean, "regionality");
    EXPECT_EQ(text_of(caribbean), u"UK & Irish");
    EXPECT_STREQ(region.get_kind_name(), "region");
}

TEST_F(REGION_TEST, the_table_names_fourteen_regions)
{
    struct CASE {
        int32_t id;
        const char* place;
        const char* adjective;
    };
    const CASE cases[] = {
        { 1, "Africa", "African" },
        { 7, "Middle East", "Middle Eastern" },
        { 10, "Oceania", "Oceanic" },
        { 14, "UK & Ireland", "UK & Irish" },
    };
    for (const CASE& c : cases) {
        EXPECT_STREQ(region_place_name(c.id), c.place);
        EXPECT_STREQ(region_adjective(c.id), c.adjective);
    }
    EXPECT_EQ(region_place_name(0), nullptr);
    EXPECT_EQ(region_place_name(15), nullptr);
}

// Id 15 is just past the table. The stored name is no substitute for the missing place name, so
// the caller's text stays and render still returns 0.
TEST_F(REGION_TEST, an_unknown_region_leaves_the_text_as_it_was)
{
    REGION region;
    region.set_unique_id(15);
    region.set_name(STRING("Stored"));
    region.set_regionality_forms(forms_of({ "form" }));
    for (const char* option : { "", "long", "regionality", "regionality2" }) {
        STRING text("caller's");
        EXPECT_EQ(region.render(text, option), 0);
        EXPECT_EQ(text_of(text), u"caller's") << option;
    }
}

// [SECTION] The language entry

BYTES region_entry_bytes()
{
    // After the id and the name comes a count byte, then that many forms.
    return BYTE_BUILDER().u32(11).text(u"Nordic").u8(2).text(u"Nordic").text(u"Northern").bytes;
}

TEST_F(REGION_TEST, language_entry_reads_writes_and_applies)
{
    REGION_LANG entry;
    ASSERT_TRUE(read_entry(entry, region_entry_bytes()));
    EXPECT_EQ(entry.get_unique_id(), 11);
    EXPECT_EQ(text_of(entry.get_name()), u"Nordic");
    ASSERT_EQ(entry.get_forms().size(), 2u);
    EXPECT_EQ(entry_bytes(entry), region_entry_bytes());

    REGION* region = new REGION;
    region->set_unique_id(11);
    // The record starts with three forms and the entry brings two. Applying it must replace the
    // list, since overwriting form by form would leave "old three" behind.
    region->set_regionality_forms(forms_of({ "old one", "old two", "old three" }));
    database.get_region_table()->append_record(region);
    EXPECT_TRUE(entry.apply_to_database(&database));
    EXPECT_EQ(text_of(region->get_name()), u"Nordic");
    ASSERT_EQ(region->get_regionality_forms().size(), 2u);
    STRING text;
    region->render(text, "regionality2");
    EXPECT_EQ(text_of(text), u"Northern");

    REGION_LANG saved;
    saved.set_from_record(region);
    EXPECT_EQ(entry_bytes(saved), region_entry_bytes());

    // Reading an entry again starts its forms afresh.
    ASSERT_TRUE(read_entry(saved, BYTE_BUILDER().u32(11).text(u"").u8(0).bytes));
    EXPECT_TRUE(saved.get_forms().empty());
}

TEST_F(REGION_TEST, language_entry_reports_every_failed_read_and_write)
{
    expect_entry_failures_reported<REGION_LANG>(region_entry_bytes());
    // A negative form count is refused.
    REGION_LANG entry;
    // 0xFF is -1 as a signed byte. The rest of the entry is well formed, so the count alone makes
    // the read fail.
    EXPECT_FALSE(read_entry(entry, BYTE_BUILDER().u32(11).text(u"").u8(0xFF).bytes));
}

} // namespace
