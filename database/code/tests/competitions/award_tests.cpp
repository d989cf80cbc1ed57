/*
 * Exercises the AWARD record and its AWARD_LANG language entry through Google Test. Most tests
 * build raw bytes with award_body, read them into the fixture's database with read_record, then
 * compare getters, rendered text or rewritten bytes. The body layout depends on a file version, so
 * a test that builds an older body first sets the same version on the database. RULE_BLOCK
 * supplies both the rule data put into a body and the values expected back. Other tests construct
 * an AWARD directly and set only the fields that a naming, colour or parent rule depends on.
 */
#include "database/code/records/competitions/award.h"
#include "database/code/tests/database_test_support.h"

#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/references/stored_reference.h"
#include "database/code/tests/world_record_test_support.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"

#include <gtest/gtest.h>

namespace {

// The initialisers are the values a freshly constructed AWARD holds, so a default RULE_BLOCK
// doubles as the expected result when a file carries no rule data.
struct RULE_BLOCK {
    int32_t values[9] = { 2, -1, -1, -1, -1, -1, -1, -1, -1 };
    uint8_t bytes[3] = { 3, 2, 17 };
};

// Fills the block with 1000 to 1008 and 7, 8, 9. No entry equals its default, so a field that was
// skipped on reading cannot pass for one that was read.
RULE_BLOCK set_rules()
{
    RULE_BLOCK rules;
    for (int32_t i = 0; i < 9; ++i)
        rules.values[i] = 1000 + i;
    rules.bytes[0] = 7;
    rules.bytes[1] = 8;
    rules.bytes[2] = 9;
    return rules;
}

// An award body as a file of `version` carries it: the rule values and
// the first two rule bytes from 205, the third from 211.
BYTES award_body(uint16_t version, const RULE_BLOCK& rules = set_rules())
{
    // Fields are appended in file order and at file width. The round-trip test compares whole byte
    // strings, so a reordered or resized field here breaks it even if every getter still agrees.
    BYTE_BUILDER body;
    body.u8(1).u8(2).u8(6);                        // genders, voting
    body.u16(0x7C00).u16(0x03E0).u16(0x001F).u8(4); // colours
    body.u16(500).u16(300).u8(6).u8(2);            // reputations, category, date rule
    body.u16(120).u16(2024);                       // award date
    // Continent 0 is the first row of the continent table, and all bits set means no nation; the
    // linking test relies on both.
    body.u32(0).u32(0xFFFFFFFF);                   // continent, nation
    body.u8(3).u8(4).u8(23).u8(5).u8(6);           // run by, formation, maximum age, reputations
    body.u32(0xFFFFFFFF);                          // competition
    body.u8(1).u8(2);                              // based rule, side rule
    if (version >= 205) {
        for (int32_t value : rules.values)
            body.i32(value);
        body.u8(rules.bytes[0]).u8(rules.bytes[1]);
    }
    if (version >= 211)
        body.u8(rules.bytes[2]);
    // The 31 is the id by which the language entry tests find this award again.
    body.identity(0, 31);
    return body.bytes;
}

// A competition that renders a fixed name.
class NAMED_RECORD : public TEST_RECORD {
public:
    explicit NAMED_RECORD(const char* name) : name(name) { }
    bool get_name_text(STRING& out, const char*) const override
    {
        out = name;
        return true;
    }
    STRING name;
};

// Adds nothing to the base fixture, which supplies the database and the read and write helpers; it
// gives these tests their own suite name.
class AWARD_TEST : public WORLD_RECORD_TEST { };

TEST_F(AWARD_TEST, body_reads_every_field_and_writes_the_same_bytes)
{
    const BYTES body = award_body(299);
    // Both the server and the non-server form must read the same body and write it back unchanged.
    for (const bool server : { true, false }) {
        AWARD* award = read_record<AWARD>(body, server);
        ASSERT_NE(award, nullptr);
        EXPECT_EQ(database.get_award_table()->get_record(0), award);
        EXPECT_EQ(award->get_name_gender(), 1);
        EXPECT_EQ(award->get_short_name_gender(), 2);
        EXPECT_EQ(award->get_voting(), 6);
        EXPECT_EQ(award->get_colours().kit_style, 4);
        EXPECT_EQ(award->get_reputation(), 500);
        EXPECT_EQ(award->get_national_reputation(), 300);
        EXPECT_EQ(award->get_category(), 6);
        EXPECT_EQ(award->get_date_rule(), 2);
        EXPECT_EQ(award->get_award_date().get_day_of_year(), 120);
        EXPECT_EQ(award->get_award_date().get_year(), 2024);
        EXPECT_EQ(award->get_run_by(), 3);
        EXPECT_EQ(award->get_formation(), 4);
        EXPECT_EQ(award->get_maximum_age(), 23);
        EXPECT_EQ(award->get_home_reputation(), 5);
        EXPECT_EQ(award->get_world_reputation(), 6);
        EXPECT_EQ(award->get_based_rule(), 1);
        EXPECT_EQ(award->get_side_rule(), 2);
        // Rule values and bytes are numbered from 1, so value 9 is the last array element, 1000 +
        // 8.
        EXPECT_EQ(award->get_rule_value(1), 1000);
        EXPECT_EQ(award->get_rule_value(9), 1008);
        EXPECT_EQ(award->get_rule_byte(3), 9);
        // The written record carries a class byte that the body passed to read_record lacks, so it
        // is added before comparing.
        EXPECT_EQ(written(*award, server), with_class_byte(body));
    }
}

TEST_F(AWARD_TEST, older_files_keep_the_constructed_rule_block_and_saving_writes_it)
{
    struct CASE {
        uint16_t version;
        size_t bytes_fewer;
        RULE_BLOCK expected;
    };
    // Version 210 has the first two rule bytes but not the third, so 7 and 8 come from the file
    // while the third stays at the constructed 17.
    RULE_BLOCK version_210 = set_rules();
    version_210.bytes[2] = 17;
    // A 204 body lacks nine 4-byte values and three single bytes, 36 + 3 = 39 bytes; a 210 body
    // lacks just the last byte.
    const CASE cases[] = { { 204, 39, RULE_BLOCK() }, { 210, 1, version_210 } };
    for (const CASE& c : cases) {
        // Must come before the read, because the database's file version decides which rule fields
        // are expected in the body.
        database.set_file_version(c.version);
        const BYTES old_body = award_body(c.version);
        EXPECT_EQ(award_body(299).size() - old_body.size(), c.bytes_fewer);
        AWARD* award = read_record<AWARD>(old_body, true);
        ASSERT_NE(award, nullptr);
        for (int32_t i = 1; i <= 9; ++i)
            EXPECT_EQ(award->get_rule_value(i), c.expected.values[i - 1]) << c.version << " value " << i;
        for (int32_t i = 1; i <= 3; ++i)
            EXPECT_EQ(award->get_rule_byte(i), c.expected.bytes[i - 1]) << c.version << " byte " << i;
        // Saving uses the full layout whatever version was loaded, so the defaults that filled the
        // gaps become stored data.
        EXPECT_EQ(written(*award, true), with_class_byte(award_body(299, c.expected)));
    }
}

TEST_F(AWARD_TEST, a_new_award_starts_with_the_games_defaults)
{
    AWARD award;
    EXPECT_EQ(award.get_maximum_age(), 255);
    EXPECT_EQ(award.get_rule_value(1), 2);
    EXPECT_EQ(award.get_rule_value(5), -1);
    EXPECT_EQ(award.get_rule_byte(1), 3);
    EXPECT_EQ(award.get_rule_byte(2), 2);
    EXPECT_EQ(award.get_rule_byte(3), 17);
    EXPECT_TRUE(award.get_award_date().is_unset());
    TEST_RECORD scope(1);
    // These four fields are moved off their initial values so that reset_fields has something
    // visible to clear.
    award.set_nation(&scope);
    award.set_category(4);
    award.set_date_rule(2);
    award.set_voting(3);
    award.reset_fields();
    EXPECT_EQ(award.get_nation(), nullptr);
    EXPECT_EQ(award.get_category(), 0);
    EXPECT_EQ(award.get_date_rule(), 0);
    EXPECT_EQ(award.get_voting(), 0);
    // Preloaded with 3 to show that a failed property lookup leaves the caller's value untouched.
    TYPED_VALUE value(int32_t(3));
    EXPECT_FALSE(award.get_property(four_char_code("unid"), value));
    EXPECT_EQ(value.as_long(), 3);
}

TEST_F(AWARD_TEST, links_its_scope_and_finds_its_geographic_parent)
{
    CONTINENT* world = new CONTINENT;
    world->set_unique_id(CONTINENT::WORLD_ID);
    // Europe is appended before the world record so that it takes row 0, the continent number in
    // the body. Its id is 1, which shows that the link goes by row and not by id.
    CONTINENT* europe = append_with_id<CONTINENT>(database.get_continent_table(), 1);
    database.get_continent_table()->append_record(world);

    AWARD* award = read_record<AWARD>(award_body(299), true);
    ASSERT_NE(award, nullptr);
    // Set before linking, since the pass selects how the stored references are resolved.
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    EXPECT_TRUE(award->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(award->get_continent(), europe);
    EXPECT_EQ(award->get_nation(), nullptr);
    EXPECT_EQ(award->get_geographic_parent(0), europe);

    TEST_RECORD nation(2);
    TEST_RECORD competition(3);
    // The scopes are added from weakest to strongest without clearing the earlier ones: nation
    // overrides continent, and competition overrides nation.
    award->set_nation(&nation);
    EXPECT_EQ(award->get_geographic_parent(0), &nation);
    award->set_competition(&competition);
    EXPECT_EQ(award->get_geographic_parent(0), &competition);

    // With no competition, nation or continent, the parent falls back to the world continent
    // appended above.
    AWARD unscoped;
    EXPECT_EQ(unscoped.get_geographic_parent(0), world);
}

TEST_F(AWARD_TEST, renders_its_names_by_option)
{
    AWARD award;
    award.set_name(STRING("Player of the Year"));
    award.set_name_gender(1);
    award.set_short_name(STRING("POTY"));
    award.set_short_name_gender(2);
    // The last column is the gender that rendering returns, which follows the name chosen. When an
    // option holds both a long and a short word, the long name wins in either order; an unknown
    // option also gives the long name.
    const RENDER_CASE cases[] = {
        { nullptr, u"Player of the Year", 1 },
        { "", u"Player of the Year", 1 },
        { "short", u"POTY", 2 },
        { "breadcrumb", u"POTY", 2 },
        { "short long", u"Player of the Year", 1 },
        { "full short", u"Player of the Year", 1 },
        { "other", u"Player of the Year", 1 },
    };
    expect_renders(award, cases);
    EXPECT_STREQ(award.get_kind_name(), "award");
}

TEST_F(AWARD_TEST, goal_awards_are_named_after_their_competition)
{
    NAMED_RECORD competition("Premier Division");
    AWARD award;
    award.set_category(AWARD::CATEGORY_GOAL);
    award.set_name_gender(1);
    award.set_short_name(STRING("GOTM"));
    award.set_short_name_gender(2);
    award.set_competition(&competition);
    struct CASE {
        uint8_t date_rule;
        const char* name;
        const char* option;
        const char16_t* text;
        int8_t gender;
    };
    // With date rule 2 the name is generated only while the stored long name is empty, which is
    // why "short" gives "Goal of the Month" in one row and GOTM in another. With rule 3 the
    // generated name replaces even a stored one. An unrecognised option skips generation and gives
    // the stored long name, empty or not.
    const CASE cases[] = {
        { 2, "", "", u"Premier Division Goal of the Month", 1 },
        { 2, "", "long", u"Premier Division Goal of the Month", 1 },
        { 2, "", "short", u"Goal of the Month", 2 },
        { 2, "", "other", u"", 1 },
        { 2, "Stored", "", u"Stored", 1 },
        { 2, "Stored", "short", u"GOTM", 2 },
        { 3, "Stored", "full", u"Premier Division Goal of the Season", 1 },
        { 3, "Stored", "breadcrumb", u"Goal of the Season", 2 },
        { 3, "Stored", "other", u"Stored", 1 },
    };
    for (const CASE& c : cases) {
        award.set_date_rule(c.date_rule);
        award.set_name(STRING(c.name));
        STRING text;
        EXPECT_EQ(award.render(text, c.option), c.gender) << int(c.date_rule) << " " << c.option;
        EXPECT_EQ(text_of(text), c.text) << int(c.date_rule) << " " << c.option;
    }
    // A goal of the season without a competition keeps its stored names.
    award.set_competition(nullptr);
    award.set_date_rule(3);
    award.set_name(STRING("Stored"));
    STRING text;
    award.render(text, "");
    EXPECT_EQ(text_of(text), u"Stored");
    award.render(text, "short");
    EXPECT_EQ(text_of(text), u"GOTM");
}

TEST_F(AWARD_TEST, category_and_period_texts)
{
    struct CASE {
        int32_t date_rule;
        int32_t category;
        const char16_t* text;
    };
    // The text is the category followed by the period. Rule 4 has no period, leaving "Player"
    // alone, while category 0 with rule 7 keeps the separating space at the front.
    const CASE cases[] = {
        { 2, 3, u"Manager Of The Month" },
        { 4, 6, u"Player" },
        { 1, 1, u"Team Of The Week" },
        { 8, 36, u"Most Improved Manager Of The Opening Or Closing Season" },
        { 5, 32, u"100th League Goal Of The Year" },
        { 0, 0, u"" },
        { 6, 37, u"" },
        { 7, 0, u" Of The Round" },
    };
    for (const CASE& c : cases) {
        // Starts non-empty to prove that the text is replaced or cleared, not appended to. The
        // function returns false even when it produces text, so callers cannot use the result as a
        // sign of success.
        STRING text("before");
        EXPECT_FALSE(award_category_text(c.date_rule, c.category, text));
        EXPECT_EQ(text_of(text), c.text) << c.date_rule << "/" << c.category;
    }
    STRING period("before");
    EXPECT_FALSE(award_period_text(3, period));
    EXPECT_EQ(text_of(period), u"Of The Season");
    EXPECT_FALSE(award_period_text(4, period));
    EXPECT_EQ(text_of(period), u"");
}

TEST_F(AWARD_TEST, colours_come_from_the_competition_then_the_nation_then_its_own)
{
    AWARD* award = read_record<AWARD>(award_body(299), true);
    ASSERT_NE(award, nullptr);
    const COLOUR own_first = award->get_colours().foreground_colour;
    const COLOUR own_second = award->get_colours().background_colour;
    // Guards the comparisons below: a zero colour could match one that was never filled in.
    ASSERT_NE(own_first.get_word(), 0u);
    COLOUR colour;
    EXPECT_EQ(award->get_colour_first(colour), own_first);
    EXPECT_EQ(award->get_colour_second(colour), own_second);

    NATION* nation = append_new<NATION>(database.get_nation_table());
    award->set_nation(nation);
    COLOUR expected;
    EXPECT_EQ(award->get_colour_first(colour), nation->get_kit_first_colour(expected, 0, false));
    EXPECT_EQ(award->get_colour_second(colour), nation->get_kit_second_colour(expected, 0, false));
    // At this point the nation has supplied the colour. Were it equal to the award's own, the
    // checks above could not tell which source was used.
    EXPECT_NE(colour, own_second);

    COMP* competition = append_new<COMP>(database.get_comp_table());
    award->set_competition(competition);
    EXPECT_EQ(award->get_colour_first(colour), competition->get_colour_first(expected));
    EXPECT_EQ(award->get_colour_second(colour), competition->get_colour_second(expected));

    // With no competition, nation or colours of its own, an award falls back to black and white.
    AWARD plain;
    EXPECT_EQ(plain.get_colour_first(colour), COLOUR::from_named_colour(SYMBOL("black")));
    EXPECT_EQ(plain.get_colour_second(colour), COLOUR::from_named_colour(SYMBOL("white")));
}

TEST_F(AWARD_TEST, every_truncation_fails_and_every_refused_write_is_reported)
{
    expect_every_truncation_fails<AWARD>(award_body(299), true, *database.get_award_table());
    // The short body counts as complete only under version 204; a later version would expect the
    // rule data after it.
    database.set_file_version(204);
    expect_every_truncation_fails<AWARD>(award_body(204), false, *database.get_award_table());
    AWARD* award = read_record<AWARD>(award_body(204), true);
    ASSERT_NE(award, nullptr);
    expect_every_write_failure_reported(*award, true);
}

// [SECTION] The language entry

BYTES award_entry_bytes()
{
    // Layout: award id, long name and its gender, short name and its gender. Id 31 matches the
    // identity written by award_body.
    return BYTE_BUILDER().u32(31).text(u"Player of the Year").u8(1).text(u"POTY").u8(2).bytes;
}

TEST_F(AWARD_TEST, language_entry_reads_writes_and_applies)
{
    const AWARD_LANG entry = entry_read_from<AWARD_LANG>(award_entry_bytes());

    AWARD* award = read_record<AWARD>(award_body(299), true);
    ASSERT_NE(award, nullptr);
    EXPECT_TRUE(entry.apply_to_database(&database));
    EXPECT_EQ(text_of(award->get_name()), u"Player of the Year");
    EXPECT_EQ(award->get_name_gender(), 1);
    EXPECT_EQ(text_of(award->get_short_name()), u"POTY");
    EXPECT_EQ(award->get_short_name_gender(), 2);

    // Taking an entry back from the updated record must reproduce the original bytes, which checks
    // the opposite direction to applying.
    EXPECT_EQ(entry_bytes_taken_from<AWARD_LANG>(award), award_entry_bytes());

    // Id 32 belongs to no award, so applying this entry must leave the existing award's names
    // alone.
    apply_entry_of_no_record<AWARD_LANG>(database, BYTE_BUILDER().u32(32).text(u"x").u8(0).text(u"y").u8(0).bytes);
    EXPECT_EQ(text_of(award->get_short_name()), u"POTY");
}

TEST_F(AWARD_TEST, language_entry_reports_every_failed_read_and_write)
{
    expect_entry_failures_reported<AWARD_LANG>(award_entry_bytes());
}

} // namespace
