/*
 * Builds competition records byte by byte and checks how COMP reads, links, renders and writes
 * them, and how COMP_LANG entries lay a language's texts over them. COMP_BYTES serves as input and
 * as expected output: a test sets its fields, reads the bytes of build(), then compares what the
 * record writes with build() again, a class byte put in front. References are first read as table
 * indices and become pointers in a later linking step, which needs the tables filled and the
 * reference mode set. Language entries reach a record only while a COMP_LANGUAGE_INDEX is alive on
 * the database. The tests of texts, colours and fixed rules mostly use a bare COMP on the stack.
 */
#include "database/code/records/competitions/comp.h"

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/files/mended_values.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/record_types.h"
#include "database/code/references/stored_reference.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

namespace {

// The parts of a competition's body as the format's table lays them out.
struct COMP_BYTES {
    // Type 4 is the one value that adds bytes to the body: its two names follow the type and
    // group. For other types the two name fields below are ignored by build().
    uint8_t type = 0;
    // No group is -1 and is stored as the byte 0xFF.
    int8_t group = -1;
    const char* short_name = "";
    const char* name = "";
    // Two bytes the reader skips and the writer sets to 0. A test that puts something here must
    // set it back to 0 before it compares the saved bytes.
    uint16_t discarded = 0;
    bool server = true;
    // Decides only whether build() adds the six kept bytes. The body does not carry its version,
    // so a test of an older layout must also give the same number to DATABASE_WITH_TABLES, or
    // reader and bytes disagree on the length.
    uint16_t version = 299;
    uint32_t continent = 0;
    // All bits set is the stored form of no reference, STORED_REFERENCE::NONE. The 0, 1 and 2 of
    // the other references are table indices, all different so that a mix-up of the fields shows.
    uint32_t nation = 0xFFFFFFFF;
    uint32_t club = 1;
    uint32_t history = 2;
    uint8_t squad_numbers = 1;

    // Puts the fields together in file order. With the defaults the body has 51 bytes: 3 genders,
    // 7 of colours, 4 of reputation and skipped bytes, 2 of type and group, 12 of references, 9 of
    // server fields, 6 kept ones and 8 of identity. A client body lacks the 9 and has 42; one
    // before version 293 lacks the 6 and has 45.
    BYTES build() const
    {
        BYTE_BUILDER bytes;
        bytes.u8(1).u8(2).u8(3);                          // the three gender bytes
        bytes.u16(0x7C00).u16(0x001F).u16(0x03E0).u8(5); // red, blue, green, style 5
        bytes.u16(12).u16(discarded);                     // reputation, two skipped bytes
        bytes.u8(type).u8(uint8_t(group));
        // The short name comes before the full name, and both stand before the references, so
        // reading them wrongly would shift everything after them.
        if (type == 4)
            bytes.text(short_name).text(name);
        bytes.u32(continent).u32(nation).u32(club);
        if (server)
            bytes.u32(history).u32(0x12345678).u8(squad_numbers); // history, seed, whether squad numbers are used
        // Two values carried from load to save. They come after the server fields and outside that
        // condition, so a client body has them too.
        if (version >= 293)
            bytes.u32(0xDEADBEEF).u16(0xCAFE);
        // Table index 0 and unique id 5000, four bytes each, end every body.
        bytes.identity(0, 5000);
        return bytes.bytes;
    }
};

// A record that stands for a nation in the group texts: its nationality
// is "English".
class NATIONALITY_RECORD : public DATABASE_RECORD {
public:
    // Tells the two words apart by option, so a group text that asked for anything but the
    // nationality would read "England". The option must not be null, since strcmp reads it. The 0
    // returned does not reach the group texts, which keep the competition's own gender.
    int8_t render(STRING& out, const char* option) const override
    {
        out = std::strcmp(option, "nationality") == 0 ? "English" : "England";
        return 0;
    }
    const char* get_kind_name() const override { return "nation"; }
};

} // namespace

// [SECTION] The body

TEST(COMP, reads_the_server_body)
{
    DATABASE_WITH_TABLES holder;
    // The fields left at their defaults are what the checks below expect; only the skipped bytes
    // are given a value, to show that they disturb nothing around them.
    COMP_BYTES layout;
    layout.discarded = 0xBEEF;
    COMP* comp = read_record_to_its_end<COMP>(holder.database, layout.build(), true);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->get_name_gender(), 1);
    EXPECT_EQ(comp->get_short_name_gender(), 2);
    EXPECT_EQ(comp->get_three_letter_name_gender(), 3);
    // The stored colours have five bits a channel and are widened by shifting left three places,
    // with full alpha on top. For red, 0x7C00 holds 31 in its red bits, and 31 * 8 = 248 = 0xF8,
    // which gives 0xFFF80000.
    EXPECT_EQ(comp->colours.foreground_colour.get_word(), 0xFFF80000u);
    EXPECT_EQ(comp->colours.background_colour.get_word(), 0xFF0000F8u);
    EXPECT_EQ(comp->colours.outline_colour.get_word(), 0xFF00F800u);
    EXPECT_EQ(comp->colours.kit_style, 5);
    EXPECT_EQ(comp->reputation, 12);
    EXPECT_EQ(comp->type, 0);
    EXPECT_EQ(comp->group_number, -1);
    EXPECT_TRUE(comp->get_name().is_empty()) << "only type 4 has its names in the main file";
    EXPECT_EQ(comp->get_continent_reference().get_stored_index(), 0u);
    EXPECT_EQ(comp->get_nation_reference().get_stored_index(), STORED_REFERENCE::NONE);
    EXPECT_EQ(comp->get_club_reference().get_stored_index(), 1u);
    EXPECT_EQ(comp->get_history_reference().get_stored_index(), 2u);
    EXPECT_EQ(comp->random_seed, 0x12345678u);
    EXPECT_TRUE(comp->uses_squad_numbers);
    EXPECT_EQ(comp->preserved_long, 0xDEADBEEFu);
    EXPECT_EQ(comp->preserved_short, 0xCAFE);
    EXPECT_EQ(comp->get_unique_id(), 5000);
    EXPECT_EQ(comp->get_record_type(), RECORD_TYPE_COMP);
    EXPECT_EQ(holder.database.get_comp_table()->get(0), comp);
}

// Without the nine server bytes the history, seed and squad numbers stay as a new record has them:
// no reference, all bits set and false. The kept values and the id after them must still come out
// right, which shows the reader did not step over bytes that are not there.
TEST(COMP, reads_the_client_body_without_the_server_fields)
{
    DATABASE_WITH_TABLES holder;
    COMP_BYTES layout;
    layout.server = false;
    COMP* comp = read_record_to_its_end<COMP>(holder.database, layout.build(), false);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->get_history_reference().get_stored_index(), STORED_REFERENCE::NONE);
    EXPECT_EQ(comp->random_seed, 0xFFFFFFFFu);
    EXPECT_FALSE(comp->uses_squad_numbers);
    EXPECT_EQ(comp->preserved_long, 0xDEADBEEFu);
    EXPECT_EQ(comp->get_unique_id(), 5000);
}

TEST(COMP, reads_the_names_of_type_4_short_name_first)
{
    DATABASE_WITH_TABLES holder;
    COMP_BYTES layout;
    layout.type = 4;
    layout.short_name = "Premiership";
    layout.name = "English Premier Division";
    COMP* comp = read_record_to_its_end<COMP>(holder.database, layout.build(), true);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(text_of(comp->get_short_name()), u"Premiership");
    EXPECT_EQ(text_of(comp->get_name()), u"English Premier Division");
    // The round trip shows the writer puts the names back in the same order and place; the reader
    // is given the body without the class byte, the writer adds it.
    EXPECT_EQ(written_bytes(*comp), with_class_byte(layout.build()));
}

TEST(COMP, reads_a_file_before_the_kept_values_as_zero_and_writes_them)
{
    // The database has to be told the version, as the bytes themselves do not say it.
    DATABASE_WITH_TABLES holder(292);
    COMP_BYTES old_layout;
    old_layout.version = 292;
    COMP* comp = read_record_to_its_end<COMP>(holder.database, old_layout.build(), true);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->preserved_long, 0u);
    EXPECT_EQ(comp->preserved_short, 0);

    // A save uses the newest layout whatever version was loaded, so the expected bytes are built
    // at 299 although the input was built at 292. The saved record is therefore six bytes longer
    // than the body it came from.
    COMP_BYTES newest;
    BYTES expected = newest.build();
    // The newest layout, with the two kept values zero.
    const size_t kept_at = expected.size() - 8 - 6;
    // The kept values stand just before the 8 bytes of identity. In this 51-byte body they start
    // at 51 - 8 - 6 = 37 and end at 43; the default layout fills them with other values, which are
    // cleared here.
    std::fill(expected.begin() + std::ptrdiff_t(kept_at), expected.begin() + std::ptrdiff_t(kept_at + 6), 0);
    EXPECT_EQ(written_bytes(*comp), with_class_byte(expected));
}

TEST(COMP, writes_the_bytes_it_reads_with_its_class_byte_always)
{
    for (const bool server : { true, false }) {
        SCOPED_TRACE(server ? "server" : "client");
        DATABASE_WITH_TABLES holder;
        COMP_BYTES layout;
        layout.server = server;
        layout.discarded = 0xBEEF;
        COMP* comp = read_whole_record<COMP>(holder.database, layout.build(), server);
        ASSERT_NE(comp, nullptr);
        // The skipped bytes were read as 0xBEEF and are not kept, so the save is expected to hold
        // 0 in their place. Everything else must match the input.
        layout.discarded = 0;
        EXPECT_EQ(written_bytes(*comp, server), with_class_byte(layout.build()));
        BYTES_STREAM whole;
        ASSERT_TRUE(write_record(*comp, whole, CLASS_BYTE_USE::WRITTEN, record_file(server)));
        EXPECT_EQ(whole.bytes, with_class_byte(layout.build()));
    }
}

// Whether a competition uses squad numbers is a byte of 0 or 1: another
// is read as using them, and a save writes 1. The load says so, and what
// was saved reads and saves the same again without a word.
TEST(COMP, a_squad_numbers_byte_other_than_0_or_1_is_read_as_1_and_told)
{
    struct CASE {
        uint8_t stored;
        bool uses;
        uint8_t saved;
        uint32_t told;
    };
    const CASE cases[] = { { 2, true, 1, 1 }, { 255, true, 1, 1 }, { 1, true, 1, 0 }, { 0, false, 0, 0 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << int(c.stored));
        // Counts the repairs of this one flag that a database has noted. The count belongs to the
        // database, so each case needs a fresh one to start from 0.
        const auto told = [](const DATABASE& database) {
            return database.get_mended_values().count_of(MENDED_VALUE::COMP_SQUAD_NUMBERS_FLAG);
        };
        DATABASE_WITH_TABLES holder;
        COMP_BYTES layout;
        layout.squad_numbers = c.stored;
        COMP* comp = read_record_to_its_end<COMP>(holder.database, layout.build(), true);
        ASSERT_NE(comp, nullptr);
        EXPECT_EQ(comp->uses_squad_numbers, c.uses);
        EXPECT_EQ(told(holder.database), c.told);
        layout.squad_numbers = c.saved;
        const BYTES saved = written_bytes(*comp);
        EXPECT_EQ(saved, with_class_byte(layout.build()));
        // Guards the begin() + 1 below, which needs at least the class byte to be there.
        ASSERT_FALSE(saved.empty());

        // A second database, because the first still holds the count from the load of the
        // unrepaired byte.
        DATABASE_WITH_TABLES reloaded;
        COMP* again = read_record_to_its_end<COMP>(reloaded.database, BYTES(saved.begin() + 1, saved.end()), true);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(written_bytes(*again), saved);
        EXPECT_EQ(told(reloaded.database), 0u) << "what was saved holds nothing to tell";
    }
}

// Pins the values of a record that was never read, down to each byte. Two are easy to miss: the
// reputation starts at 1, not 0, and the seed has all bits set, like a missing reference.
TEST(COMP, writes_a_new_record_with_its_constructor_values)
{
    COMP comp;
    const BYTES expected = BYTE_BUILDER()
                               .u8(0)                            // class byte
                               .u8(0).u8(0).u8(0)                // genders
                               .u16(0).u16(0).u16(0).u8(0)       // colours
                               .u16(1).u16(0)                    // reputation 1, skipped bytes
                               .u8(0).u8(0xFF)                   // type 0, no group
                               .u32(0xFFFFFFFF).u32(0xFFFFFFFF).u32(0xFFFFFFFF)
                               .u32(0xFFFFFFFF).u32(0xFFFFFFFF).u8(0) // history, seed, squad numbers
                               .u32(0).u16(0)                    // kept values
                               .identity(0xFFFFFFFF, 0xFFFFFFFF)
                               .bytes;
    EXPECT_EQ(written_bytes(comp), expected);
}

// The record has type 0, so its names are not written while their genders are. After a save and a
// load the texts are empty but gender 1 is still there; the texts have to come from elsewhere,
// such as a language entry.
TEST(COMP, loses_the_names_of_other_types_in_the_main_file)
{
    DATABASE_WITH_TABLES holder;
    COMP comp;
    comp.set_name("Cup of Nations", 1);
    comp.set_short_name("Cup", 2);
    const BYTES bytes = written_bytes(comp);
    COMP* read = read_whole_record<COMP>(holder.database, BYTES(bytes.begin() + 1, bytes.end()));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->get_name().is_empty());
    EXPECT_TRUE(read->get_short_name().is_empty());
    EXPECT_EQ(read->get_name_gender(), 1) << "the genders are in the main file";
}

TEST(COMP, fails_cleanly_on_short_input_and_output)
{
    struct CASE {
        const char* name;
        bool server;
        uint16_t version;
        uint8_t type;
    };
    // Each case after the first differs from it in one optional part of the body: no server
    // fields, no kept values, or the two names added. Cutting each one at every length covers the
    // ends of those parts too.
    const CASE cases[] = {
        { "server", true, 299, 0 },
        { "client", false, 299, 0 },
        { "old server", true, 292, 0 },
        { "named type 4", true, 299, 4 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        DATABASE_WITH_TABLES holder(c.version);
        COMP_BYTES layout;
        layout.server = c.server;
        layout.version = c.version;
        layout.type = c.type;
        layout.short_name = "Cup";
        layout.name = "The Cup";
        expect_every_truncation_fails<COMP>(holder.database, *holder.database.get_comp_table(), layout.build(),
            c.server);
        // The uncut bytes must still load after all the failed reads, in the same database.
        COMP* comp = read_whole_record<COMP>(holder.database, layout.build(), c.server);
        ASSERT_NE(comp, nullptr);
        expect_every_short_write_fails(*comp, c.server);
    }
    DATABASE_WITH_TABLES holder;
    COMP comp;
}

// [SECTION] Links

TEST(COMP, links_its_references_by_table_index)
{
    DATABASE_WITH_TABLES holder;
    DATABASE& database = holder.database;
    // The records are made with numbers unlike their positions in the tables, so a link made by
    // unique id instead of index would not find them.
    TEST_RECORD* continent = make_record(70);
    TEST_RECORD* nation = make_record(80);
    TEST_RECORD* club_0 = make_record(90);
    TEST_RECORD* club_1 = make_record(91);
    TEST_RECORD* history_0 = make_record(100);
    ASSERT_TRUE(database.get_continent_table()->append_record(continent));
    ASSERT_TRUE(database.get_nation_table()->append_record(nation));
    ASSERT_TRUE(database.get_club_table()->append_record(club_0));
    ASSERT_TRUE(database.get_club_table()->append_record(club_1));
    ASSERT_TRUE(database.get_comp_history_table()->append_record(history_0));
    // Set once the tables are filled: the linker turns an index into a pointer by looking in them.
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);

    struct CASE {
        const char* name;
        bool server;
        uint32_t nation_index;
        uint32_t history_index;
        DATABASE_RECORD* expected_nation;
        DATABASE_RECORD* expected_history;
    };
    // Continent 0 and club 1 come from the defaults and are found in all three cases. Nation index
    // 1 lies just past a table of one record and becomes null, and linking still answers true: a
    // reference that cannot be found is not an error. The client case asks for history 0, which
    // exists, but its body has no history field, so the result is null.
    const CASE cases[] = {
        { "all found", true, 0, 0, nation, history_0 },
        { "index beyond the table", true, 1, 5, nullptr, nullptr },
        { "client file: no history", false, 0xFFFFFFFF, 0, nullptr, nullptr },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        COMP_BYTES layout;
        layout.server = c.server;
        layout.nation = c.nation_index;
        layout.history = c.history_index;
        BYTES_STREAM stream(layout.build());
        COMP comp;
        // Read outside the table so the table's contents stay.
        ASSERT_TRUE(read_placed(comp, stream, RECORD_PARTS::WHOLE, &database, 0, 0, record_file(c.server)));
        // The competition is a local that dies at the end of each round, so slot 0 must not be
        // left pointing at it.
        database.get_comp_table()->put_record_at(nullptr, 0, false);
        EXPECT_TRUE(comp.link_references(RECORD_LINKER(&database, record_file(c.server)), RECORD_PARTS::WHOLE));
        EXPECT_EQ(comp.get_continent(), continent);
        EXPECT_EQ(comp.get_club(), club_1);
        EXPECT_EQ(comp.get_nation(), c.expected_nation);
        EXPECT_EQ(comp.get_history(), c.expected_history);
        comp.set_table_index(-1);
    }
}

// The order of choice is the nation, then the competition's own continent, then a default one. The
// default here is the record made with 7, although another continent stands before it in the
// table. Each setter below adds a stronger choice without removing the weaker one.
TEST(COMP, answers_its_geographic_parent)
{
    DATABASE_WITH_TABLES holder;
    TEST_RECORD* other_continent = make_record(3);
    TEST_RECORD* default_continent = make_record(7);
    ASSERT_TRUE(holder.database.get_continent_table()->append_record(other_continent));
    ASSERT_TRUE(holder.database.get_continent_table()->append_record(default_continent));
    TEST_RECORD nation(44);

    COMP comp;
    EXPECT_EQ(comp.get_geographic_parent(0), default_continent);
    comp.set_continent(other_continent);
    EXPECT_EQ(comp.get_geographic_parent(0), other_continent);
    comp.set_nation(&nation);
    EXPECT_EQ(comp.get_geographic_parent(0), &nation);
}

// [SECTION] Texts

TEST(COMP, generates_the_texts_of_its_type)
{
    struct CASE {
        uint8_t type;
        const char16_t* title;
        const char16_t* sentence;
        const char16_t* three_letters;
    };
    // A cup has a title of its own but shares the sentence and three-letter texts of its plain
    // type: 8 goes with 2, 9 with 3, 10 with 5, 11 with 6 and 12 with 7. Type 13 also uses the
    // under 19s texts. The types absent here have no generated text and are checked after this
    // loop.
    const CASE cases[] = {
        { 2, u"Reserves", u"reserves", u"Res" },
        { 3, u"Under 19s", u"under 19s", u"U19" },
        { 5, u"Under 21s", u"under 21s", u"U21" },
        { 6, u"Under 18s", u"under 18s", u"U18" },
        { 7, u"Under 20s", u"under 20s", u"U20" },
        { 8, u"Reserve Cup", u"reserves", u"Res" },
        { 9, u"Under 19s Cup", u"under 19s", u"U19" },
        { 10, u"Under 21s Cup", u"under 21s", u"U21" },
        { 11, u"Under 18s Cup", u"under 18s", u"U18" },
        { 12, u"Under 20s Cup", u"under 20s", u"U20" },
        { 13, u"Youth Cup", u"under 19s", u"U19" },
        { 14, u"Friendly Cup", u"friendly", u"FRN" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type));
        COMP comp;
        comp.type = c.type;
        // The generated title wins over this name, yet the gender given with it is the one every
        // text answers.
        comp.set_name("Own Name", 6);
        const RENDER_CASE renders[] = {
            { "", c.title, 6 },
            { "long", c.title, 6 },
            { "short", c.title, 6 },
            { "sentence", c.sentence, 6 },
            { "3letter", c.three_letters, 6 },
            { "3letters", c.title, 6 }, // compared exactly
        };
        expect_renders(comp, renders);
    }
    for (const uint8_t type : { 0, 1, 4, 15, 255 }) {
        SCOPED_TRACE(testing::Message() << "type " << int(type));
        COMP comp;
        comp.type = type;
        // Values no text would give, so that a false answer is seen to leave both outputs
        // untouched.
        STRING out = "untouched";
        uint8_t gender = 9;
        EXPECT_FALSE(comp.get_generated_name(out, "", gender));
        EXPECT_EQ(text_of(out), u"untouched");
        EXPECT_EQ(gender, 9);
    }
}

// A group text is made of the nation's nationality, the title of the type and the group number;
// the short form keeps only the group and the three-letter form only the type. The number is
// changed for a moment while the text is made, so it has to be restored before render returns.
TEST(COMP, renders_group_texts)
{
    NATIONALITY_RECORD nation;
    COMP comp;
    comp.type = 3;
    comp.group_number = 2;
    comp.set_name("", 4);
    comp.set_nation(&nation);
    const RENDER_CASE with_nation[] = {
        { "", u"English Under 19s Group 2", 4 },
        { "long", u"English Under 19s Group 2", 4 },
        { "sentence", u"English Under 19s Group 2", 4 },
        { "short", u"Group 2", 4 },
        { "3letter", u"U19", 4 },
        { "short2lines", u"English Under 19s Group 2", 4 }, // "short" is compared exactly here
    };
    expect_renders(comp, with_nation);
    EXPECT_EQ(comp.group_number, 2) << "the group number is back after the text";

    // Without a nation the text starts at the title, with no gap left in front.
    comp.set_nation(nullptr);
    const RENDER_CASE without_nation[] = { { "long", u"Under 19s Group 2", 4 } };
    expect_renders(comp, without_nation);

    // No group texts for the friendly cup, nor below group 1.
    comp.type = 14;
    const RENDER_CASE friendly[] = { { "long", u"Friendly Cup", 4 } };
    expect_renders(comp, friendly);
    comp.type = 3;
    // Groups count from 1. At 0 and -1 the plain texts of the type return, and "sentence" is in
    // lower case again, which it is not in a group text.
    for (const int8_t group : { 0, -1 }) {
        SCOPED_TRACE(testing::Message() << "group " << int(group));
        comp.group_number = group;
        const RENDER_CASE no_group[] = { { "long", u"Under 19s", 4 }, { "sentence", u"under 19s", 4 } };
        expect_renders(comp, no_group);
    }
}

// Uses a real NATION whose two names differ: the text must take "Scottish", not "Scotland".
TEST(COMP, names_its_nation_by_nationality_in_the_group_text)
{
    NATION nation;
    nation.name = "Scotland";
    nation.nationality_name = "Scottish";
    COMP comp;
    comp.type = 5;
    comp.group_number = 1;
    comp.set_nation(&nation);
    const RENDER_CASE cases[] = { { "long", u"Scottish Under 21s Group 1", 0 } };
    expect_renders(comp, cases);
}

TEST(COMP, renders_its_names_by_option)
{
    COMP comp;
    comp.set_name("Scottish Premier League", 1);
    comp.set_short_name("SPL", 2);
    comp.set_three_letter_name("SPR");
    comp.set_three_letter_name_gender(3);
    // Options that select the short name include "short2lines", "capital_short" and "breadcrumb";
    // one that is not known, such as "longer", gives the full name, as does a null option. The
    // three-letter name answers gender 0 although its own gender was set to 3.
    const RENDER_CASE cases[] = {
        { nullptr, u"Scottish Premier League", 1 },
        { "", u"Scottish Premier League", 1 },
        { "long", u"Scottish Premier League", 1 },
        { "short", u"SPL", 2 },
        { "short2lines", u"SPL", 2 },
        { "capital_short", u"SPL", 2 },
        { "3letter", u"SPR", 0 },
        { "breadcrumb", u"SPL", 2 },
        { "sentence", u"Scottish Premier League", 1 },
        { "longer", u"Scottish Premier League", 1 },
    };
    expect_renders(comp, cases);

    // An empty name gives way to the other.
    COMP cup;
    cup.set_short_name("Cup", 2);
    cup.set_name("", 1);
    // The gender follows the name that was asked for, not the one shown. "long" finds the full
    // name empty and shows "Cup", but answers the full name's gender 1 and not the short name's 2.
    // In the same way the league's "short" shows "League" with 0, the gender of its unset short
    // name.
    const RENDER_CASE cup_cases[] = {
        { "long", u"Cup", 1 },
        { "anything", u"Cup", 1 },
        { "short", u"Cup", 2 },
    };
    expect_renders(cup, cup_cases);
    COMP league;
    league.set_name("League", 1);
    const RENDER_CASE league_cases[] = { { "short", u"League", 0 }, { "breadcrumb", u"League", 0 } };
    expect_renders(league, league_cases);
    EXPECT_STREQ(comp.get_kind_name(), "comp");
}

TEST(COMP, names_two_shipped_competitions_without_names_for_good)
{
    struct CASE {
        int32_t unique_id;
        const char16_t* name;
        const char16_t* short_name;
    };
    const CASE cases[] = {
        { 149300, u"Swiss First League", u"First League" },
        { 100000022, u"English Regional Divisions", u"Regional Divisions" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.unique_id);
        COMP comp;
        comp.set_unique_id(c.unique_id);
        STRING out;
        // Rendering an unnamed competition with one of these ids also stores both names in the
        // record, as the getters show afterwards.
        comp.render(out, "long");
        EXPECT_EQ(text_of(out), c.name);
        EXPECT_EQ(text_of(comp.get_name()), c.name);
        EXPECT_EQ(text_of(comp.get_short_name()), c.short_name);
    }
    // One of the same ids, but with a name already set. The short text falls back to that name,
    // and the built-in short name is not filled in.
    COMP named;
    named.set_unique_id(149300);
    named.set_name("Challenge League", 0);
    STRING out;
    named.render(out, "short");
    EXPECT_EQ(text_of(out), u"Challenge League");
    EXPECT_TRUE(named.get_short_name().is_empty()) << "a named competition keeps its names";
}

TEST(COMP, answers_no_property)
{
    COMP comp;
    comp.set_unique_id(5);
    // The 77 must survive: had the id been answered, the value would be 5.
    TYPED_VALUE value(int32_t(77));
    EXPECT_FALSE(comp.get_property(four_char_code("unid"), value));
    EXPECT_EQ(value.as_long(), 77);
}

// [SECTION] Colours

TEST(COMP, takes_its_colours_from_its_nation_its_own_or_the_skin)
{
    // Gives the two fallback colours values that no other source in this test uses. Symbols are
    // shared by name across the program, so the properties are removed at the end; the checks are
    // EXPECTs, which carry on after a failure and so still reach the removal.
    SYMBOL("black").set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF010101)));
    SYMBOL("white").set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFFFEFEFE)));
    COLOUR out;

    COMP comp;
    EXPECT_EQ(comp.get_colour_first(out).get_word(), 0xFF010101u);
    EXPECT_EQ(comp.get_colour_second(out).get_word(), 0xFFFEFEFEu);

    // Setting one of the two own colours is enough to leave the fallback for both. The foreground
    // then answers its plain 0 instead of the colour of "black".
    comp.colours.background_colour = COLOUR(0xFF00FF00);
    EXPECT_EQ(comp.get_colour_first(out).get_word(), 0u) << "a set background makes the foreground 0 count";
    EXPECT_EQ(comp.get_colour_second(out).get_word(), 0xFF00FF00u);

    NATION nation;
    DB_COLOUR_PAIR home;
    home.foreground_colour = COLOUR(0xFF112233);
    home.background_colour = COLOUR(0xFF445566);
    nation.colour_pairs.add(home);
    // The nation's colours go before the competition's own, which are still set.
    comp.set_nation(&nation);
    EXPECT_EQ(comp.get_colour_first(out).get_word(), 0xFF112233u);
    EXPECT_EQ(comp.get_colour_second(out).get_word(), 0xFF445566u);
    // The nation was declared after the competition and is destroyed before it, so the pointer is
    // taken away first.
    comp.set_nation(nullptr);

    SYMBOL("black").remove_property(four_char_code("colr"));
    SYMBOL("white").remove_property(four_char_code("colr"));
}

// [SECTION] The fixed rules

TEST(COMP, answers_the_fixed_competition_rules)
{
    COMP comp;
    EXPECT_FALSE(comp.passes_display_test(1));
    EXPECT_FALSE(comp.is_b_team_competition());
    EXPECT_EQ(comp.get_group_number(), -1);
    comp.group_number = 3;
    EXPECT_EQ(comp.get_group_number(), 3);

    for (const int32_t id : { 20, 104551, 108530, 114553, 114554, 115064, 150716, 150785, 150919, 150988, 1301432 }) {
        comp.set_unique_id(id);
        EXPECT_TRUE(comp.is_listed_competition()) << id;
    }
    // The listed ids are single values, not ranges: 21 and 150989 are direct neighbours of listed
    // ones and are refused.
    for (const int32_t id : { -1, 0, 21, 150989 }) {
        comp.set_unique_id(id);
        EXPECT_FALSE(comp.is_listed_competition()) << id;
    }

    CLUB club;
    club.professional_status = CLUB::AMATEUR;
    EXPECT_EQ(comp.get_club_professional_status(&club), CLUB::AMATEUR);

    TEST_RECORD nation(1);
    TEST_RECORD stale(2);
    ARRAY<DATABASE_RECORD*, int32_t> list;
    // An entry left over from earlier use. The lists are emptied before they are filled, so the
    // count is 0 here; with a nation set it is 1 and the nation stands at position 0, where the
    // stale entry was.
    list.add(&stale);
    EXPECT_EQ(comp.list_nations(list), 0);
    EXPECT_EQ(comp.list_continents(list), 0);
    comp.set_nation(&nation);
    list.add(&stale);
    EXPECT_EQ(comp.list_nations(list), 1);
    EXPECT_EQ(list.get(0), &nation);
}

// [SECTION] COMP_LANG

namespace {

// The names a language entry carries, each gendered one with its gender,
// as one value to compare.
using TEXTS_SEEN = std::tuple<std::u16string, int, std::u16string, int, std::u16string>;

// Lets one comparison cover all five values. The gender of the three-letter name is not among
// them, as an entry does not carry it.
TEXTS_SEEN seen(const COMP_TEXTS& texts)
{
    return { text_of(texts.name), texts.name_gender, text_of(texts.short_name), texts.short_name_gender,
        text_of(texts.three_letter_name) };
}

// One entry in stored order: unique id, name and its gender, short name and its gender, then the
// three-letter name with no gender after it. The two genders differ so that swapping them shows.
BYTES comp_entry()
{
    return BYTE_BUILDER()
        .u32(5000)
        .text("Coupe de la Ligue")
        .u8(2)
        .text("Coupe")
        .u8(3)
        .text("CDL")
        .bytes;
}

} // namespace

TEST(COMP_LANG, reads_and_writes_the_entry)
{
    const COMP_LANG entry = entry_read_from<COMP_LANG>(comp_entry());
    EXPECT_EQ(entry.get_unique_id(), 5000);
    EXPECT_EQ(seen(entry.texts), TEXTS_SEEN(u"Coupe de la Ligue", 2, u"Coupe", 3, u"CDL"));
}

TEST(COMP_LANG, reports_a_short_read_or_write)
{
    expect_entry_failures_reported<COMP_LANG>(comp_entry());
}

TEST(COMP_LANG, applies_only_while_a_language_is_applied)
{
    DATABASE_WITH_TABLES holder;
    DATABASE& database = holder.database;
    COMP* comp = new COMP;
    comp->set_unique_id(5000);
    // A value the entry cannot supply, set beforehand to show that applying it leaves this field
    // alone.
    comp->set_three_letter_name_gender(7);
    ASSERT_TRUE(database.get_comp_table()->append_record(comp));

    COMP_LANG entry;
    ASSERT_TRUE(read_entry(entry, comp_entry()));

    // With no index on the database the entry changes nothing and still answers true, so the
    // answer does not tell whether a record was found.
    EXPECT_TRUE(entry.apply_to_database(&database));
    EXPECT_TRUE(comp->get_name().is_empty()) << "no index outside an application";

    {
        // The index registers itself with the database when it is made and takes itself off when
        // the scope ends. It therefore has to live as long as entries are applied and must not
        // outlive the database.
        const COMP_LANGUAGE_INDEX index(database);
        EXPECT_EQ(database.get_comp_language_index(), &index);
        EXPECT_TRUE(entry.apply_to_database(&database));
    }
    EXPECT_EQ(database.get_comp_language_index(), nullptr);
    EXPECT_EQ(seen(comp->get_texts()), TEXTS_SEEN(u"Coupe de la Ligue", 2, u"Coupe", 3, u"CDL"));
    EXPECT_EQ(comp->get_three_letter_name_gender(), 7) << "the entry carries no three-letter gender";

    // An id that no competition has is passed over: the answer is true and the existing texts
    // stay. A null database is accepted the same way.
    COMP_LANG stranger;
    stranger.set_unique_id(4999);
    stranger.texts.name = "Nobody";
    const COMP_LANGUAGE_INDEX index(database);
    EXPECT_TRUE(stranger.apply_to_database(&database));
    EXPECT_EQ(text_of(comp->get_name()), u"Coupe de la Ligue");
    EXPECT_TRUE(stranger.apply_to_database(nullptr));
}

TEST(COMP_LANG, is_filled_from_its_record)
{
    COMP comp;
    comp.set_unique_id(12);
    comp.set_name("Liga", 1);
    comp.set_short_name("L", 2);
    comp.set_three_letter_name("LIG");
    COMP_LANG entry;
    EXPECT_TRUE(entry.set_from_record(&comp));
    EXPECT_EQ(entry.get_unique_id(), 12);
    EXPECT_EQ(seen(entry.texts), TEXTS_SEEN(u"Liga", 1, u"L", 2, u"LIG"));
    // Null is answered with true and leaves the entry as filled from the last record.
    EXPECT_TRUE(entry.set_from_record(nullptr));
    EXPECT_EQ(entry.get_unique_id(), 12);
}

TEST(COMP_LANGUAGE_INDEX, keeps_the_competitions_in_rising_id_order)
{
    DATABASE_WITH_TABLES holder;
    DATABASE_TABLE<COMP>* table = holder.database.get_comp_table();
    COMP* comps[5];
    // Going through the table in order, 10 and 30 are taken, 20 is below 30 and is skipped, 40 is
    // taken, and the second 40 is not above the first and is skipped too. That leaves three.
    const int32_t ids[5] = { 10, 30, 20, 40, 40 };
    for (int32_t i = 0; i < 5; ++i) {
        comps[i] = new COMP;
        comps[i]->set_unique_id(ids[i]);
        ASSERT_TRUE(table->put_record_at(comps[i], i, true));
    }
    const COMP_LANGUAGE_INDEX index(holder.database);
    // 20 after 30 and the second 40 are left out: the index is searched
    // by halving and must rise strictly.
    EXPECT_EQ(index.get_count(), 3);
    EXPECT_EQ(index.find(10), comps[0]);
    EXPECT_EQ(index.find(30), comps[1]);
    // The table still holds this competition; only the index lacks it, so a search by id does not
    // reach it. Of the two with id 40, the earlier one is found.
    EXPECT_EQ(index.find(20), nullptr);
    EXPECT_EQ(index.find(40), comps[3]);
    EXPECT_EQ(index.find(41), nullptr);
    EXPECT_EQ(index.find(-1), nullptr);
}
