/*
 * Checks a record that holds an id, a gender number and a list of phrase forms, together with the
 * built-in phrases behind it and the language entry that carries the same data. A phrase comes
 * from the record's forms first, then from the built-in table by id; failing both, the caller's
 * text remains. The fixture puts records into the database's table, where lookups by id and
 * language entries find them.
 */
#include "database/code/records/people/player_type.h"

#include "database/code/records/people/player_type_phrases.h"
#include "database/code/tests/world_record_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class PLAYER_TYPE_TEST : public WORLD_RECORD_TEST {
protected:
    // The record is allocated here and handed to the database's table; the returned pointer is for
    // checks, and the tests do not delete it.
    PLAYER_TYPE* add_player_type(int32_t id, uint8_t gender, std::initializer_list<const char*> forms)
    {
        PLAYER_TYPE* player_type = new PLAYER_TYPE;
        player_type->set_unique_id(id);
        player_type->set_phrase_gender(gender);
        player_type->set_forms(forms_of(forms));
        database.get_player_type_table()->add_record_in_order(player_type);
        return player_type;
    }
};

TEST_F(PLAYER_TYPE_TEST, body_is_the_gender_and_the_base_fields)
{
    const BYTES body = BYTE_BUILDER().u8(2).identity(0, 17).bytes;
    for (const bool server : { true, false }) {
        PLAYER_TYPE* player_type = read_record<PLAYER_TYPE>(body, server);
        ASSERT_NE(player_type, nullptr);
        EXPECT_EQ(database.get_player_type_table()->get_record(0), player_type);
        EXPECT_EQ(player_type->get_phrase_gender(), 2);
        EXPECT_EQ(player_type->get_unique_id(), 17);
        // The written form has one zero byte before the body, which is not part of the bytes given
        // to the read above.
        EXPECT_EQ(written(*player_type, server), BYTE_BUILDER().u8(0).append(body).bytes);
        EXPECT_STREQ(player_type->get_kind_name(), "dbrecord");
    }
    expect_every_truncation_fails<PLAYER_TYPE>(body, true, *database.get_player_type_table());
    expect_every_write_failure_reported(*database.get_player_type_table()->get(0), true);
}

TEST_F(PLAYER_TYPE_TEST, renders_its_forms_and_falls_back_to_the_built_in_phrase)
{
    PLAYER_TYPE* keeper = add_player_type(1, 0, {});
    PLAYER_TYPE* striker = add_player_type(136, 3, { "goal machine", "<note - plural>", "hitmen<note>" });
    struct CASE {
        const PLAYER_TYPE* player_type;
        const char* option;
        const char16_t* text;
    };
    // The option picks a form by its number, counted from 0, and a null or empty option means form
    // 0. So "form 2" gives the third form with its comment removed. The numbers 3 and -1 lie
    // outside the three forms, and the keeper has none, so those rows use the built-in phrase of
    // the id.
    const CASE cases[] = {
        { keeper, "", u"goalkeeper" },
        { keeper, "2", u"goalkeeper" },
        { striker, nullptr, u"goal machine" },
        { striker, "", u"goal machine" },
        { striker, "form 2", u"hitmen" },
        // A form that is only a translator comment counts as empty.
        { striker, "1", u"striker" },
        { striker, "3", u"striker" },
        { striker, "-1", u"striker" },
    };
    for (const CASE& c : cases) {
        STRING text;
        EXPECT_EQ(c.player_type->render(text, c.option), c.player_type->get_phrase_gender());
        EXPECT_EQ(text_of(text), c.text) << c.player_type->get_unique_id() << " " << (c.option ? c.option : "");
    }
}

TEST_F(PLAYER_TYPE_TEST, an_id_without_phrase_leaves_the_callers_text_without_comments)
{
    PLAYER_TYPE* player_type = add_player_type(200, 1, {});
    STRING text("caller's<comment> text");
    // Id 200 has neither forms nor a built-in phrase, so the text passed in is the result, less
    // its comment. The return value is still the record's gender.
    EXPECT_EQ(player_type_text(*player_type, text, 0), 1);
    EXPECT_EQ(text_of(text), u"caller's text");
}

TEST_F(PLAYER_TYPE_TEST, phrase_by_id_falls_back_to_player)
{
    add_player_type(9, 2, { "schemer" });
    struct CASE {
        int32_t id;
        const char16_t* text;
        int8_t gender;
    };
    // Just id 9 has a record. The other ids must overwrite the old text with player and give
    // gender 0, where the call on a record above keeps the caller's text.
    const CASE cases[] = { { 9, u"schemer", 2 }, { -1, u"player", 0 }, { 10, u"player", 0 }, { 15, u"player", 0 } };
    for (const CASE& c : cases) {
        STRING text("before");
        EXPECT_EQ(player_type_phrase(c.id, text, 0), c.gender) << c.id;
        EXPECT_EQ(text_of(text), c.text) << c.id;
    }
}

TEST(PLAYER_TYPE_PHRASES, the_table_holds_its_phrases_in_five_groups)
{
    struct CASE {
        int32_t id;
        const char* phrase;
    };
    // Several rows sit at the edges of a group, such as 136 and 137 or 1067 and 1068, where a
    // shifted table would show. Phrases come back raw, with their percent markers unreplaced.
    const CASE cases[] = {
        { 1, "goalkeeper" },
        { 14, "utility player" },
        { 15, "player" },
        { 78, "centre-back" },
        { 136, "striker" },
        { 137, nullptr },
        { 399, nullptr },
        { 400, "defence" },
        { 402, "attack" },
        { 403, nullptr },
        { 500, "wily old manager" },
        { 514, "current manager" },
        { 515, nullptr },
        { 700, "crisis club" },
        { 709, "<%comp#1-short> surprise package" },
        { 744, "<%nation#1-nationality> <%comp#1-short> team" },
        { 763, "<%continent#1-federation_short> nation" },
        { 764, "<%continent#1-continentality> side" },
        { 765, nullptr },
        { 999, nullptr },
        { 1000, "evening" },
        { 1047, "fine summer's evening" },
        { 1048, "hard and bouncy surface" },
        { 1049, "fine summer's afternoon" },
        { 1067, "scorching hot afternoon" },
        { 1068, nullptr },
        { 0, nullptr },
        { -1, nullptr },
    };
    for (const CASE& c : cases) {
        const char* phrase = player_type_built_in_phrase(c.id);
        if (!c.phrase)
            EXPECT_EQ(phrase, nullptr) << c.id;
        else
            EXPECT_STREQ(phrase, c.phrase) << c.id;
    }
    int32_t count = 0;
    // Scans past both ends of the ids above, so a phrase missing or added between the listed rows
    // changes the count.
    for (int32_t id = -10; id < 1200; ++id)
        if (const char* phrase = player_type_built_in_phrase(id)) {
            ++count;
            EXPECT_NE(std::strlen(phrase), 0u) << id;
        }
    EXPECT_EQ(count, PLAYER_TYPE_PHRASE_COUNT);
}

// [SECTION] The language entry

BYTES player_type_entry_bytes()
{
    // Id, gender and number of forms, then the forms themselves.
    return BYTE_BUILDER().u32(136).u8(3).u8(2).text(u"goal machine").text(u"goal machines").bytes;
}

TEST_F(PLAYER_TYPE_TEST, language_entry_reads_writes_and_applies)
{
    PLAYER_TYPE_LANG entry;
    ASSERT_TRUE(read_entry(entry, player_type_entry_bytes()));
    EXPECT_EQ(entry.get_unique_id(), 136);
    EXPECT_EQ(entry.get_phrase_gender(), 3);
    ASSERT_EQ(entry.get_forms().size(), 2u);
    EXPECT_EQ(entry_bytes(entry), player_type_entry_bytes());

    // The record starts with gender 0 and three forms, so the checks show that applying replaces
    // the whole list instead of overwriting the first two.
    PLAYER_TYPE* player_type = add_player_type(136, 0, { "a", "b", "c" });
    EXPECT_TRUE(entry.apply_to_database(&database));
    EXPECT_EQ(player_type->get_phrase_gender(), 3);
    ASSERT_EQ(player_type->get_forms().size(), 2u);
    STRING text;
    player_type->render(text, "1");
    EXPECT_EQ(text_of(text), u"goal machines");

    EXPECT_EQ(entry_bytes_taken_from<PLAYER_TYPE_LANG>(player_type), player_type_entry_bytes());

    // No record has id 5 here; the entry carries gender 1 and zero forms.
    apply_entry_of_no_record<PLAYER_TYPE_LANG>(database, BYTE_BUILDER().u32(5).u8(1).u8(0).bytes);
}

TEST_F(PLAYER_TYPE_TEST, language_entry_reports_every_failed_read_and_write)
{
    expect_entry_failures_reported<PLAYER_TYPE_LANG>(player_type_entry_bytes());
}

} // namespace
