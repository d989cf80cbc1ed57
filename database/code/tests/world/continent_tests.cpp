/*
 * Checks the continent record in the three forms it takes: the fixed binary body, the in-memory
 * record in the database table, and the language entry that carries its texts. Body checks build
 * bytes by hand, read them into the table and compare what is written back. Rendering and sorting
 * are checked on records filled through setters. The language entry is read on its own and reaches
 * a continent only when it is applied to the database, which looks the continent up by unique id.
 */
#include "database/code/records/world/continent.h"
#include "database/code/tests/database_test_support.h"

#include "database/code/references/database_record_reference.h"
#include "database/code/record_types.h"
#include "database/code/tests/world_record_test_support.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"

#include <gtest/gtest.h>

namespace {

// Body layout: three one-byte genders, a four-byte float, one preserved byte, then the identity,
// here with unique id 4. The body holds no texts; those arrive with the language entry. The
// genders 1, 2 and 3 differ so that a swapped read shows up.
BYTES continent_body()
{
    return BYTE_BUILDER().u8(1).u8(2).u8(3).f32(1.5f).u8(0x5A).identity(0, 4).bytes;
}

// Gives the record only a unique id and a name. It is not in a table yet; the callers append it to
// the continent table themselves.
CONTINENT* make_continent(int32_t id, const char* name)
{
    CONTINENT* continent = new CONTINENT;
    continent->set_unique_id(id);
    continent->set_name(STRING(name));
    return continent;
}

class CONTINENT_TEST : public WORLD_RECORD_TEST { };

TEST_F(CONTINENT_TEST, body_reads_every_field_and_writes_the_same_bytes)
{
    const BYTES body = continent_body();
    // The layout is the same for client and server files, so one body serves both passes. The
    // second pass reads into index 0 again, and the table must then answer with the newer record.
    for (const bool server : { false, true }) {
        CONTINENT* continent = read_record<CONTINENT>(body, server);
        ASSERT_NE(continent, nullptr);
        EXPECT_EQ(database.get_continent_table()->get_record(0), continent);
        EXPECT_EQ(continent->get_name_gender(), 1);
        EXPECT_EQ(continent->get_federation_name_gender(), 2);
        EXPECT_EQ(continent->get_federation_short_name_gender(), 3);
        EXPECT_FLOAT_EQ(continent->get_regional_strength(), 1.5f);
        EXPECT_EQ(continent->get_preserved_byte(), 0x5A);
        // A written record starts with a zero byte that the body passed to the reader does not
        // have, so it is put in front before comparing.
        EXPECT_EQ(written(*continent, server), BYTE_BUILDER().u8(0).append(body).bytes);
    }
}

TEST_F(CONTINENT_TEST, only_a_server_read_clears_the_inherited_value)
{
    // One record goes through both reads, client first. The 99 must outlive the client read so
    // that the server read has something to clear; in the opposite order the client read would
    // start from 0 and prove nothing.
    CONTINENT* continent = new CONTINENT;
    continent->set_inherited_value(99);
    BYTES_STREAM client(continent_body());
    ASSERT_TRUE(read_placed(*continent, client, RECORD_PARTS::WHOLE, &database, 0, 0, RECORD_FILE::MAIN));
    EXPECT_EQ(continent->get_inherited_value(), 99u);
    BYTES_STREAM server(continent_body());
    ASSERT_TRUE(read_placed(*continent, server, RECORD_PARTS::WHOLE, &database, 0, 0, RECORD_FILE::SERVER));
    EXPECT_EQ(continent->get_inherited_value(), 0u);
}

TEST_F(CONTINENT_TEST, every_truncation_fails_and_every_refused_write_is_reported)
{
    // The helper cuts the body short and refuses writes. The table is passed along because the
    // reads place their records in it.
    expect_cut_reads_and_refused_writes_fail<CONTINENT>(continent_body(), true, *database.get_continent_table());
}

TEST_F(CONTINENT_TEST, renders_by_the_first_matching_option_word)
{
    CONTINENT continent;
    continent.set_unique_id(1);
    continent.set_texts({ .name = STRING("Europe"),
        .name_gender = 1,
        .three_letter_name = STRING("EUR"),
        .continentality = STRING("European"),
        .federation_name = STRING("Union of Associations"),
        .federation_name_gender = 2,
        .federation_short_name = STRING("UOA"),
        .federation_short_name_gender = 3 });
    // Two forms are stored, so continentality1 and continentality2 pick forms 0 and 1. Numbers
    // past the end, such as 3 and 7, fall back to the plain continentality text.
    TEXT_FORMS forms;
    forms.push_back(STRING("first form"));
    forms.push_back(STRING("second form"));
    continent.set_continentality_forms(forms);

    // The last column is the gender that rendering returns: 1 for the name, 2 and 3 for the
    // federation names, 0 for texts that store none. Two rows guard the precedence of option
    // words: "federation_short" must not be taken for "federation", and "long federation" gives
    // the continent's name. A null, empty or unknown option gives the name as well.
    const RENDER_CASE cases[] = {
        { nullptr, u"Europe", 1 },
        { "", u"Europe", 1 },
        { "long", u"Europe", 1 },
        { "continentality", u"European", 0 },
        { "continentality1", u"first form", 0 },
        { "continentality2", u"second form", 0 },
        { "continentality3", u"European", 0 },
        { "continentality7", u"European", 0 },
        { "3letter", u"EUR", 0 },
        { "federation_short", u"UOA", 3 },
        { "federation", u"Union of Associations", 2 },
        { "long federation", u"Europe", 1 },
        { "something", u"Europe", 1 },
    };
    expect_renders(continent, cases);
}

TEST_F(CONTINENT_TEST, the_world_continent_is_always_called_world)
{
    CONTINENT continent;
    // The unique id alone makes this the world continent. The stored name "Planet" must never
    // show, while the three-letter name, continentality and federation name are still rendered as
    // stored.
    continent.set_unique_id(CONTINENT::WORLD_ID);
    continent.set_name(STRING("Planet"));
    continent.set_three_letter_name(STRING("WLD"));
    continent.set_continentality(STRING("worldwide"));
    continent.set_federation_name(STRING("World Federation"));
    struct CASE {
        const char* option;
        const char16_t* text;
    };
    const CASE cases[] = { { "", u"World" }, { "long", u"World" }, { "other", u"World" }, { "3letter", u"WLD" },
        { "continentality", u"worldwide" }, { "federation", u"World Federation" } };
    for (const CASE& c : cases) {
        STRING text;
        continent.render(text, c.option);
        EXPECT_EQ(text_of(text), c.text) << c.option;
    }
}

TEST_F(CONTINENT_TEST, relates_to_every_continent_and_exposes_no_properties)
{
    DATABASE_TABLE<CONTINENT>* table = database.get_continent_table();
    table->append_record(make_continent(1, "Europe"));
    table->append_record(make_continent(2, "Africa"));
    table->append_record(make_continent(3, "Asia"));
    TYPED_LIST list;
    // The continent at index 1 is asked, and the list still has three entries, so a continent
    // lists itself too. The references carry table indexes 0 to 2, not the unique ids 1 to 3.
    table->get(1)->add_related_references(list);
    ASSERT_EQ(list.get_count(), 3);
    for (int16_t i = 0; i < 3; ++i) {
        const DATABASE_RECORD_REFERENCE reference(*list.get(i));
        EXPECT_EQ(reference.get_record_type_byte(), RECORD_TYPE_CONTINENT);
        EXPECT_EQ(reference.get_index(), i);
    }
    EXPECT_TRUE(table->get(0)->omits_related_items());
    // Starts at 5 so that a refused property request can be seen to leave the caller's value
    // untouched.
    TYPED_VALUE value(int32_t(5));
    EXPECT_FALSE(table->get(0)->get_property(four_char_code("unid"), value));
    EXPECT_EQ(value.as_long(), 5);
}

TEST_F(CONTINENT_TEST, names_sort_exactly)
{
    DATABASE_TABLE<CONTINENT>* table = database.get_continent_table();
    // Two names differ only in case. The expected order Asia, Europe, europe puts the capital
    // first, so a comparison that ignores case would not settle the order of ids 2 and 1.
    table->append_record(make_continent(1, "europe"));
    table->append_record(make_continent(2, "Europe"));
    table->append_record(make_continent(3, "Asia"));
    table->sort_records(compare_continent_names, /*renumber=*/true);
    EXPECT_EQ(ids_of(*table), std::vector<int32_t>({ 3, 2, 1 }));
}

// [SECTION] The language entry

BYTES continent_entry_bytes()
{
    // Entry layout: unique id, name and its gender, three-letter name, continentality, federation
    // name and gender, short federation name and gender, then a count of 2 followed by that many
    // continentality forms.
    BYTE_BUILDER entry;
    entry.u32(4).text(u"Europe").u8(1).text(u"EUR").text(u"European").text(u"Union of Associations").u8(2);
    entry.text(u"UOA").u8(3).u8(2).text(u"first").text(u"second");
    return entry.bytes;
}

TEST_F(CONTINENT_TEST, language_entry_reads_writes_and_applies)
{
    const CONTINENT_LANG entry = entry_read_from<CONTINENT_LANG>(continent_entry_bytes());

    CONTINENT* continent = make_continent(4, "old");
    // The continent has unique id 4 but sits at index 0, so applying the entry works only if the
    // id, not the index, finds it. The old name shows that applying overwrites existing text.
    database.get_continent_table()->append_record(continent);
    EXPECT_TRUE(entry.apply_to_database(&database));
    EXPECT_EQ(text_of(continent->get_name()), u"Europe");
    EXPECT_EQ(continent->get_name_gender(), 1);
    EXPECT_EQ(text_of(continent->get_three_letter_name()), u"EUR");
    EXPECT_EQ(text_of(continent->get_continentality()), u"European");
    EXPECT_EQ(text_of(continent->get_federation_name()), u"Union of Associations");
    EXPECT_EQ(continent->get_federation_name_gender(), 2);
    EXPECT_EQ(text_of(continent->get_federation_short_name()), u"UOA");
    EXPECT_EQ(continent->get_federation_short_name_gender(), 3);
    ASSERT_EQ(continent->get_continentality_forms().size(), 2u);
    EXPECT_EQ(text_of(continent->get_continentality_forms()[1]), u"second");

    // The opposite direction: an entry taken from the updated continent must give the bytes the
    // first entry was read from, including the count of forms.
    EXPECT_EQ(entry_bytes_taken_from<CONTINENT_LANG>(continent), continent_entry_bytes());
}

TEST_F(CONTINENT_TEST, language_entry_reports_every_failed_read_and_write)
{
    expect_entry_failures_reported<CONTINENT_LANG>(continent_entry_bytes());
}

} // namespace
